// The script engine of a process: its isolate, locked and entered, and its main
// context, entered too. It lives on the main thread, though a renderer makes
// it on a thread of its own and then hands it over.

#pragma once

#include <node.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ulvo {

class JavascriptEnvironment {
 public:
  // Initialises Node.js and the engine, with the flags of "js-flags". Called
  // once, before the constructor. The result holds `arguments` sorted into
  // Node.js's own options and the rest, or says that the process should end.
  // Every environment then runs bootstrap.js first, unless `with_bootstrap` is
  // false.
  static const node::InitializationResult& Initialize(
      const std::vector<std::string>& arguments,
      std::initializer_list<node::ProcessInitializationFlags::Flags> flags,
      bool with_bootstrap = true);

  // A renderer does without a main context: each document brings its own.
  explicit JavascriptEnvironment(bool has_main_context = true);
  JavascriptEnvironment(const JavascriptEnvironment&) = delete;
  ~JavascriptEnvironment();

  // The thread that holds the isolate lets it go, and then another takes it.
  void Release();
  void TakeOver();

  static node::MultiIsolatePlatform* platform();
  v8::Isolate* isolate() const { return isolate_; }
  node::IsolateData* isolate_data() const { return isolate_data_.get(); }
  v8::Local<v8::Context> context() const { return context_.Get(isolate_); }

 private:
  // Never disposed of: tasks that are dropped as the process ends may still
  // release handles into it.
  v8::Isolate* const isolate_;
  std::optional<v8::Locker> locker_;
  std::optional<v8::Isolate::Scope> isolate_scope_;
  std::unique_ptr<node::IsolateData, void (*)(node::IsolateData*)>
      isolate_data_;
  v8::Global<v8::Context> context_;
};

}  // namespace ulvo
