// --autoplay in the host: the autoplay player's finger goes through the host
// as the mouse's does, and its screenshots are the host's frames.
#pragma once

#include <memory>

#include "Host.h"
#include "HostOptions.h"

namespace pel::host {

// Exit statuses of an autoplay run.
constexpr int kAutoplayDone = 0, kAutoplayStuck = 3, kAutoplayCutShort = 4;

std::unique_ptr<Host::Driver> makeAutoplayDriver(const Options& options);

}  // namespace pel::host
