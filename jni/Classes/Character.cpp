#include "Character.h"

Character* Character::create() { return makeEmpty<Character>(); }

Character* Character::create(const std::string& name, const std::string& category, const std::string& imageName,
                 const pel::Color3B& colour) {
    Character* item = make<Character>(name, category, imageName, colour);
    return item;
}

pel::String* Character::getGridImageName() { return formatImage("Images/2_CharacterSelection/%s_grid.png"); }
pel::String* Character::getInGameImageName() { return formatImage("Images/2_CharacterSelection/%s.png"); }
pel::String* Character::getUndressCharacter() const { return formatImage("Images/2_CharacterSelection/%s_undress.png"); }
pel::String* Character::getModeImage() const { return formatImage("Images/2_CharacterSelection/%s_mode.png"); }
