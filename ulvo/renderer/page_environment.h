// Node.js in one top-level document: its globals, its environment once that has
// started, and the bridge between the two. UlvoRendererClient owns it, on the
// main thread, from before the document's first script until the next document.

#pragma once

#include "platform/engine/renderer/render_view.h"
#include "ulvo/renderer/bridge/bridge.h"

namespace ulvo {

class PageEnvironment {
 public:
  // Without integration, the globals are only for the preload script.
  PageEnvironment(engine::RenderView& view, bool has_integration);
  ~PageEnvironment();

  // That of the current document; null if it cannot reach Node.js.
  static PageEnvironment* Current();
  // That of the running script. Null in a worker thread, or for a script of an
  // earlier document.
  static PageEnvironment* From(v8::Isolate* isolate);

  engine::RenderView& view() const { return view_; }
  base::WeakPtr<PageEnvironment> GetWeakPtr() const {
    return weak_factory_.GetWeakPtr();
  }
  // It must not be destroyed while Node.js has script on the stack.
  bool IsRunningScript() const { return bridge_.IsCallingPage(); }

  // Runs the script library, and through it the preload script. Without this
  // call, that happens when the page first reads one of the globals.
  void Start();

  // See Bridge::Connect.
  v8::Local<v8::Value> ConnectBridge(const fenk::Dictionary& library);

  // Emits a message of the main process on the hidden object "ipc". Dropped if
  // there is none, as before the start, when nothing can be listening.
  void EmitMessage(const std::u16string& channel,
                   const base::ListValue& arguments);

 private:
  engine::RenderView& view_;
  Bridge bridge_;
  // The result of page_globals.js.
  engine::ScriptValue globals_;
  v8::Global<v8::Context> context_;

  base::WeakPtrFactory<PageEnvironment> weak_factory_{this};
};

}  // namespace ulvo
