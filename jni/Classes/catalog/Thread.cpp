#include "Thread.h"

const char* Thread::gridPattern() { return "Images/5_ChalkSewingCutting/Threads/%s.png"; }
const char* Thread::inGamePattern() { return "%s.png"; }
