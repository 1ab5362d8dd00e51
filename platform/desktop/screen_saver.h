// The desktop's screen saver. Main thread.

#pragma once

namespace desktop {

// Starts the countdown to the screen saver again, as user input would. False
// if the server's screen-saver settings cannot be read; nothing is changed
// then.
bool RestartScreenSaverCountdown();

}  // namespace desktop
