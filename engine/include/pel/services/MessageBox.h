// The native message box. On a desktop it logs the box and, in a window, shows
// it through SDL; in headless runs it is only recorded, so tests can read it.
#pragma once

#include <string>
#include <vector>

namespace pel {

void showMessageBox(const char* message, const char* title);

namespace messagebox {
struct Shown { std::string title, message; };
const std::vector<Shown>& shown();  // every box shown since the last clear()
void clear();
// When true, boxes also pop up as real SDL message boxes (windowed desktop).
void setInteractive(bool on);
}  // namespace messagebox

}  // namespace pel
