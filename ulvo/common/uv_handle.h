// The owner of a libuv handle. libuv uses a handle until its close has gone
// through the loop, so the memory is freed from there.

#pragma once

#include <uv.h>

namespace ulvo {

template <typename Handle>
class UvHandle {
 public:
  // For example `UvHandle<uv_async_t>(uv_async_init, loop, callback)`.
  template <typename Init, typename... Args>
  UvHandle(Init init, uv_loop_t* loop, Args... args) : handle_(new Handle()) {
    init(loop, handle_, args...);
  }
  UvHandle(const UvHandle&) = delete;
  ~UvHandle() {
    uv_close(reinterpret_cast<uv_handle_t*>(handle_), [](uv_handle_t* handle) {
      delete reinterpret_cast<Handle*>(handle);
    });
  }

  Handle* get() const { return handle_; }
  Handle* operator->() const { return handle_; }

  // The handle no longer keeps its loop alive.
  void Unref() { uv_unref(reinterpret_cast<uv_handle_t*>(handle_)); }

 private:
  Handle* const handle_;
};

}  // namespace ulvo
