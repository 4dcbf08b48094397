#include "Taira.h"

const char* Taira::gridPattern() { return "Images/7_TryRoom/Tiara/%s_grid.png"; }
const char* Taira::inGamePattern() { return "Images/7_TryRoom/Tiara/%s.png"; }
