#include "pel/platform/Application.h"

namespace pel {

namespace {
Application* g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

Application::Application() { g_application = this; }

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

bool Application::run() { return applicationDidFinishLaunching(); }

}  // namespace pel
