#pragma once

namespace desktop {

// Connects the widget toolkit to the display, unless that has been done. False
// if there is no display. Main thread only.
bool InitializeToolkit();

}  // namespace desktop
