#include "Embelishments.h"

const char* Embelishments::gridPattern() { return "Images/6_DecorationScene/Emblishment/%s_grid.png"; }
const char* Embelishments::inGamePattern() { return "Images/6_DecorationScene/Emblishment/%s.png"; }
