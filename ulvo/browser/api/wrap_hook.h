// The script library's function that completes each new object of class T, by
// giving it "emit" and its script-side methods.

#pragma once

#include "native_fenk/callback.h"
#include "native_fenk/script_class.h"

namespace ulvo::api {

template <typename T>
class WrapHook {
 public:
  using Function = std::function<void(v8::Local<v8::Object>)>;

  // Exported to script as "_setWrap" and the name of the class.
  static void Set(Function function) { Get() = std::move(function); }

  // Like fenk::CreateHandle, and then calls the function if there is one.
  static fenk::Handle<T> CreateHandle(v8::Isolate* isolate,
                                      std::unique_ptr<T> object) {
    const auto handle = fenk::CreateHandle(isolate, std::move(object));
    // A copy, since the function may replace itself.
    if (const Function wrap = Get(); wrap && handle) wrap(handle.ToV8());
    return handle;
  }

 private:
  static Function& Get() {
    static auto* const function = new Function;
    return *function;
  }
};

}  // namespace ulvo::api
