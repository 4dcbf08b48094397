#include "pel/services/MessageBox.h"

#include "pel/base/Log.h"
#include "pel/platform/Backends.h"
#include "pel/services/MessageBoxDisplay.h"

namespace pel {

namespace {
std::vector<messagebox::Shown> g_shown;
bool g_interactive = false;
}  // namespace

void showMessageBox(const char* message, const char* title) {
    std::string t = title ? title : "";
    std::string m = message ? message : "";
    log("message box: [%s] %s", t.c_str(), m.c_str());
    g_shown.push_back({t, m});
    if (!g_interactive) return;
    if (MessageBoxDisplay* display = backends::messageBoxes()) display->show(t, m);
}

namespace messagebox {
const std::vector<Shown>& shown() { return g_shown; }
void clear() { g_shown.clear(); }
void setInteractive(bool on) { g_interactive = on; }
}  // namespace messagebox

}  // namespace pel
