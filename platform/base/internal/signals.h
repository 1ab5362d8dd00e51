// Connects lambdas to GObject signals, and disconnects them when destroyed.
// A lambda takes the parameters of the signal without the emitting instance:
//
//   signals_.Connect(view, "load-changed", [this](WebKitLoadEvent event)
//   {...});
//
// It may destroy its Signals, and the instance may be finalised first.

#pragma once

#include <glib-object.h>

#include <functional>
#include <vector>

#include "platform/base/glib_ptr.h"

namespace base {

class Signals {
 public:
  template <typename Handler>
  void Connect(gpointer instance, const char* signal, Handler handler,
               bool after = false) {
    GClosure* closure = NewClosure(std::function(std::move(handler)));
    closures_.emplace_back(g_closure_ref(closure));
    g_signal_connect_closure(instance, signal, closure, after);
  }

  void DisconnectAll() { closures_.clear(); }

 private:
  template <typename Result, typename... Args>
  static GClosure* NewClosure(std::function<Result(Args...)> handler) {
    using Function = decltype(handler);
    // GLib reads a whole gboolean, of which a bool fills one byte.
    using CResult =
        std::conditional_t<std::is_same_v<Result, bool>, gboolean, Result>;
    CResult (*const call)(gpointer, Args..., gpointer) =
        [](gpointer, Args... args, gpointer function) -> CResult {
      return (*static_cast<Function*>(function))(args...);
    };
    return g_cclosure_new(G_CALLBACK(call), new Function(std::move(handler)),
                          [](gpointer function, GClosure*) {
                            delete static_cast<Function*>(function);
                          });
  }

  static void Disconnect(GClosure* closure) {
    g_closure_invalidate(closure);
    g_closure_unref(closure);
  }

  std::vector<CPtr<GClosure, Disconnect>> closures_;
};

}  // namespace base
