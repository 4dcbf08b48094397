#include "Clothe.h"

Clothe* Clothe::create() { return makeEmpty<Clothe>(); }

Clothe* Clothe::create(const std::string& name, const std::string& category, const std::string& imageName,
                 const pel::Color3B& colour) {
    Clothe* item = make<Clothe>(name, category, imageName, colour);
    return item;
}

pel::String* Clothe::getGridImageName() { return formatImage("Images/3_ClothSelection/Clothes/%s.png"); }
pel::String* Clothe::getInGameImageName() { return formatImage("%s.png"); }
pel::String* Clothe::getDressImageName() const { return formatImage("Images/3_ClothSelection/Clothes/%s_dress.png"); }
