// What the host asks of the game library it is linked with: the Java frame
// hook and the house ads. Defined next to the game (GameHooks.cpp); a host
// built without the game passes its own hooks or none.
#pragma once

#include "Host.h"

namespace pel::host {

Host::Hooks gameHooks();

}  // namespace pel::host
