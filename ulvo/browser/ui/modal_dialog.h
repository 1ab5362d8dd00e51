// The two ways to show a dialog for a window, which may be null. Meanwhile the
// window counts as having a modal dialog. If it closes, so does the dialog, as
// if cancelled. UI thread.

#pragma once

#include <memory>

#include "platform/desktop/dialog.h"

namespace ulvo {

class NativeWindow;

// Returns once the dialog has closed. Native events reach script meanwhile, and
// may destroy anything; libuv's work waits.
void RunModalDialog(desktop::Dialog& dialog, NativeWindow* parent);

// Returns at once. `on_closed` runs later, as a task of its own.
void ShowModalDialog(const std::shared_ptr<desktop::Dialog>& dialog,
                     NativeWindow* parent, base::Closure on_closed);

}  // namespace ulvo
