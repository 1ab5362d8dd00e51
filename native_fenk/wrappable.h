// The base of every native object that script can hold.
//
// Such an object has one script object, its wrapper, and the wrapper owns it:
// it is deleted when the wrapper is collected, or earlier by Destroy. It lives
// on the thread of its isolate. script_class.h shows how to declare a class.

#pragma once

#include <v8.h>

namespace fenk {

class Wrappable {
 public:
  Wrappable(const Wrappable&) = delete;
  Wrappable& operator=(const Wrappable&) = delete;
  virtual ~Wrappable();

  // Null until InitWith.
  v8::Isolate* isolate() const { return isolate_; }

  // Empty before InitWith, and once the wrapper has been collected.
  v8::Local<v8::Object> GetWrapper() const;

  // Hands this object to `wrapper`, calls the wrapper's "_init" if it has one,
  // then AfterInit. "_init" may destroy the object.
  void InitWith(v8::Isolate* isolate, v8::Local<v8::Object> wrapper);

  // From now on script sees this object as destroyed. It can still emit.
  void MarkDestroyed();

  // Marks the object destroyed before deleting it, so that script run by a
  // destructor cannot reach it.
  void Destroy();

 protected:
  Wrappable() = default;

  virtual void AfterInit(v8::Isolate* isolate) {}

 private:
  struct Link;

  v8::Isolate* isolate_ = nullptr;
  Link* link_ = nullptr;
};

// The native object of `value`; null unless it is a live instance of `type`.
Wrappable* UnwrapWrappable(v8::Local<v8::Value> value,
                           v8::Local<v8::FunctionTemplate> type);

}  // namespace fenk
