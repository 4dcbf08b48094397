#include "Patterns.h"

const char* Patterns::gridPattern() { return "Images/6_DecorationScene/Patterns/%s_grid.png"; }
const char* Patterns::inGamePattern() { return "Images/6_DecorationScene/Patterns/%s.png"; }
