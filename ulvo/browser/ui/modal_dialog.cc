#include "ulvo/browser/ui/modal_dialog.h"

#include "platform/base/nested_loop.h"
#include "ulvo/browser/native_window.h"

namespace ulvo {
namespace {

// `on_closed` may run in the middle of the parent's destruction.
void Show(desktop::Dialog& dialog, NativeWindow* parent,
          base::Closure on_closed) {
  if (!parent) return dialog.Show(nullptr, std::move(on_closed));
  if (parent->IsClosed()) return on_closed();
  parent->SetModalDialogRunning(true);
  dialog.Show(parent->GetNativeWindow().view(),
              [parent = parent->GetWeakPtr(), on_closed] {
                if (parent) parent->SetModalDialogRunning(false);
                on_closed();
              });
}

}  // namespace

void RunModalDialog(desktop::Dialog& dialog, NativeWindow* parent) {
  base::NestedLoop loop;
  Show(dialog, parent, [&loop] { loop.Quit(); });
  loop.Run();
}

void ShowModalDialog(const std::shared_ptr<desktop::Dialog>& dialog,
                     NativeWindow* parent, base::Closure on_closed) {
  // The callback keeps the dialog for as long as that is open.
  Show(*dialog, parent, [dialog, on_closed = std::move(on_closed)] {
    base::TaskRunner::Current()->PostTask(on_closed);
  });
}

}  // namespace ulvo
