// What X11 and the window manager say about a top-level window, right now.
// GDK knows the same only once the events have come through the main loop.
// Every window passed here is realised. UI thread.

#pragma once

#include <gdk/gdk.h>

#include <optional>

#include "platform/base/geometry.h"
#include "platform/desktop/window_placement.h"

namespace desktop::window_manager {

// Waits until the window manager has dealt with all requests made so far.
// False if it does not answer; a stalled one is waited for only once.
bool Sync();

// The frame around a managed window, or the one that an unmapped window would
// get. Zero if there is no window manager, or one that does not tell.
FrameExtents GetFrame(GdkWindow* window);
FrameExtents PredictFrame(GdkWindow* window);

// In screen coordinates, without the frame.
base::Rect GetClientBounds(GdkWindow* window);

// Empty unless a window manager is managing the window.
std::optional<WindowState> GetState(GdkWindow* window);

// Unlike GTK's answer, this one holds while a menu has grabbed the keyboard.
bool HasInputFocus(GdkWindow* window);

void Activate(GdkWindow* window);

// Ends a move or resize by the pointer, if one is under way.
void CancelDrag(GdkWindow* window);

// Sets a numeric property of the window, or removes it.
void SetHint(GdkWindow* window, const char* name, std::optional<long> value);

}  // namespace desktop::window_manager
