// The renderer's side of injected key presses. The main process says ahead of
// each press whether it is a raw key down, which must not type, or a
// character, which must type without a keydown; a listener that runs before
// any of the document's own hides what the press must not do. It lives as long
// as the RenderView, on the renderer's main thread.

#pragma once

#include <deque>

#include "platform/base/internal/signals.h"
#include "platform/engine/renderer/render_view.h"
#include "platform/engine/script_context.h"

namespace engine {

class InjectedKeys {
 public:
  explicit InjectedKeys(RenderView& view);
  InjectedKeys(const InjectedKeys&) = delete;
  ~InjectedKeys();

  // In each new document of the page's frames, before its own scripts.
  void Install(const ScriptContext& context);

 private:
  struct Mark {
    int kind;
    int key_code;
  };

  // The kind of the press that fired a keydown of this key code, or 0 if it
  // was not marked. Marks that a press never used are dropped on the way.
  int Take(int key_code);

  std::deque<Mark> marks_;
  base::Signals signals_;
};

}  // namespace engine
