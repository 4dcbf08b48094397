#include "Stone.h"

const char* Stone::gridPattern() { return "Images/6_DecorationScene/Stones/%s_grid.png"; }
const char* Stone::inGamePattern() { return "Images/6_DecorationScene/Stones/%s.png"; }
