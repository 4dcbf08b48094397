#include "Character.h"

const char* Character::gridPattern() { return "Images/2_CharacterSelection/%s_grid.png"; }
const char* Character::inGamePattern() { return "Images/2_CharacterSelection/%s.png"; }
pel::String* Character::getUndressCharacter() const { return formatImage("Images/2_CharacterSelection/%s_undress.png"); }
pel::String* Character::getModeImage() const { return formatImage("Images/2_CharacterSelection/%s_mode.png"); }
