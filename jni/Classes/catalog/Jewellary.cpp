#include "Jewellary.h"

const char* Jewellary::gridPattern() { return "Images/7_TryRoom/Jewellery/%s_grid.png"; }
const char* Jewellary::inGamePattern() { return "Images/7_TryRoom/Jewellery/%s.png"; }
