#include "Clothe.h"

const char* Clothe::gridPattern() { return "Images/3_ClothSelection/Clothes/%s.png"; }
const char* Clothe::inGamePattern() { return "%s.png"; }
pel::String* Clothe::getDressImageName() const { return formatImage("Images/3_ClothSelection/Clothes/%s_dress.png"); }
