// The top-level windows of a process, taken together. Main thread only.

#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace desktop {

// Gives this process's windows, present and future, the class by which docks
// group them and find their desktop entry.
void SetWindowClass(const std::string& name);

// Asks for the keyboard focus for the topmost window of this process.
void FocusTopmostWindow();

// A minimised window counts as shown. No answer if there is no display.
std::optional<bool> ProcessShowsWindow(pid_t pid);

}  // namespace desktop
