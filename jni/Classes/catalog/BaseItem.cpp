#include "BaseItem.h"

pel::String* BaseItem::getInGameImageName() { return pel::String::create(""); }
pel::String* BaseItem::getGridImageName() { return pel::String::create(""); }

void BaseItem::setStrings(const std::string& name, const std::string& category, const std::string& imageName) {
    name_ = pel::String::create(name);
    category_ = pel::String::create(category);
    imageName_ = pel::String::create(imageName);
}

pel::String* BaseItem::formatImage(const char* pattern) const {
    // The patterns hold exactly one %s; the base name is data, never a format.
    std::string out(pattern);
    size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, imageText());
    return pel::String::create(out);
}
