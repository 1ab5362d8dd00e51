// Owners for C resources. The header names no type of GLib, but only code in
// platform/ has a use for it.

#pragma once

#include <memory>

extern "C" void g_free(void* memory);
extern "C" void g_object_unref(void* object);

namespace base {

template <auto kFree>
struct FreeWith {
  void operator()(auto* resource) const { kFree(resource); }
};

// For example CPtr<GUri, g_uri_unref>.
template <typename T, auto kFree>
using CPtr = std::unique_ptr<T, FreeWith<kFree>>;

// Adopts one reference to a GObject.
template <typename T>
using GObjectPtr = CPtr<T, g_object_unref>;

using GCharPtr = CPtr<char, g_free>;

// Lends an owner to a function that answers through a pointer argument:
//
//   CPtr<GError, g_error_free> error;
//   g_file_trash(file, nullptr, OutPtr(error));
template <typename Owner>
class OutPtr {
 public:
  explicit OutPtr(Owner& owner) : owner_(owner) {}
  OutPtr(const OutPtr&) = delete;
  ~OutPtr() { owner_.reset(resource_); }

  operator typename Owner::pointer *() { return &resource_; }

 private:
  Owner& owner_;
  typename Owner::pointer resource_ = nullptr;
};

}  // namespace base
