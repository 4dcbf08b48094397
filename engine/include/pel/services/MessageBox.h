// The native message box. It logs the box and, when switched to interactive
// (a desktop window), shows it through the platform's MessageBoxDisplay; in
// headless runs it is only recorded, so tests can read it.
#pragma once

#include <string>
#include <vector>

namespace pel {

void showMessageBox(const char* message, const char* title);

namespace messagebox {
struct Shown { std::string title, message; };
const std::vector<Shown>& shown();  // every box shown since the last clear()
void clear();
// When true, boxes also pop up on screen (windowed desktop).
void setInteractive(bool on);
}  // namespace messagebox

}  // namespace pel
