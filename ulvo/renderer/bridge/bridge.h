// The synchronous bridge between a document's script context, in the page's
// engine, and a Node.js context in V8. Each side sees the other's objects as if
// they were its own; docs/node-in-pages.md tells how far that goes.
//
// Nearly all of it is the scripts in this folder, and the same ones run in both
// engines. Each adds its part to the record `end`, which is all the state of
// one end. This class gives them what script cannot do: memory that both
// engines map, a call into the other engine, and parcels, in which long strings
// are copied and array buffers are shared.
//
// A PageEnvironment owns it, on the renderer's main thread. Once it is gone,
// every stand-in throws.

#pragma once

#include <v8.h>

#include <unordered_map>

#include "native_fenk/dictionary.h"
#include "platform/base/weak_ptr.h"
#include "platform/engine/script_context.h"

namespace ulvo {

class Bridge {
 public:
  // Captures the page's built-ins, so it must precede the page's scripts. A
  // guarded bridge does not trust them, and must also connect before they run.
  Bridge(engine::ScriptContext page, bool is_guarded);

  // Sets up both ends, the Node.js one in the current context, and answers what
  // `open` in node_end.js does. `library` has Node.js's "require" and the hook
  // "inspectProxy"; `host` will be seen there as `page.host`. Empty if the
  // stack has run out, or on a second call.
  v8::Local<v8::Value> Connect(const fenk::Dictionary& library,
                               const engine::ScriptValue& host);

  // Whether Node.js is in a call to the page.
  bool IsCallingPage() const { return calls_to_page_ > 0; }

 private:
  bool ConnectPageEnd(const engine::ScriptMemory& wire,
                      const engine::ScriptValue& host);
  engine::ScriptObject CreatePageNatives(const engine::ScriptMemory& wire);
  fenk::Dictionary CreateNodeNatives(const engine::ScriptMemory& wire);

  // False if the other engine has run out of stack.
  bool CrossToNode();
  bool CrossToPage();
  // Runs the ticks and microtasks that the page's calls have left in Node.js.
  void RunTicks();

  double WrapParcel(engine::ScriptValue content);
  engine::ScriptValue UnwrapParcel(double number);

  const engine::ScriptContext page_;
  const bool is_guarded_;
  engine::ScriptObject page_end_;
  engine::ScriptObject page_serve_;

  v8::Isolate* isolate_ = nullptr;
  v8::Global<v8::Context> node_context_;
  v8::Global<v8::Function> node_serve_;

  std::unordered_map<double, engine::ScriptValue> parcels_;
  double last_parcel_ = 0;
  int calls_to_page_ = 0;

  base::WeakPtrFactory<Bridge> weak_factory_{this};
};

}  // namespace ulvo
