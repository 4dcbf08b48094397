// Whether this run of the game asks the configuration server, and which one:
// off by default (start-up is the plain one, the game needs no server); on
// through the build setting, or for a development server named at start-up
// (the desktop host's --config-server URL), which puts the client in dev
// mode at that address. On, the game starts on the loading scene, which
// asks the server and goes on to the main menu, and the main menu shows the
// icons banner of the promoted games.
#pragma once

#include <string>

namespace pel {
class Layer;
class Scene;
}  // namespace pel

namespace ServerEntry {

// The configuration flow runs in this process.
bool enabled();

// Dev mode with `url` as the development base URL (no trailing '/'), and
// the flow on.
void useDevelopmentServer(const std::string& url);

// The first scene, once the game manager exists: the main menu, or (flow
// on) the loading scene before it, with the request marked as due.
pel::Scene* firstScene();

// The main menu's icons banner (flow on, and a list that is not empty). A
// banner made from the built-in list while the server's icons are still on
// their way is replaced once they have all arrived (checked each second for
// a while), as is one made before the server's list arrived.
void addIconsBanner(pel::Layer* scene);

// Back to off (tests).
void resetForTesting();

}  // namespace ServerEntry
