#include "native_fenk/function_template.h"

#include "native_fenk/worker_cleanup.h"

namespace fenk {
namespace {

// Owns the translator of a script function, and deletes itself when the engine
// collects the External that the function carries as its data.
class CallbackHolder {
 public:
  static v8::Local<v8::External> Create(v8::Isolate* isolate,
                                        Translator translator) {
    auto* holder = new CallbackHolder(std::move(translator));
    const auto data = v8::External::New(isolate, holder);
    holder->data_.Reset(isolate, data);
    holder->data_.SetWeak(holder, OnCollected,
                          v8::WeakCallbackType::kParameter);
    holder->cleanup_ = internal::WorkerCleanup::ForCurrentThread(isolate);
    if (holder->cleanup_) holder->cleanup_->Add(holder, Release);
    return data;
  }

  static void Dispatch(const v8::FunctionCallbackInfo<v8::Value>& info) {
    Arguments args(info);
    static_cast<CallbackHolder*>(info.Data().As<v8::External>()->Value())
        ->translator_(&args);
  }

 private:
  using WeakInfo = v8::WeakCallbackInfo<CallbackHolder>;

  explicit CallbackHolder(Translator translator)
      : translator_(std::move(translator)) {}

  static void OnCollected(const WeakInfo& info) {
    CallbackHolder* const holder = info.GetParameter();
    holder->data_.Reset();
    if (holder->cleanup_) holder->cleanup_->Remove(holder);
    // What the translator owns may use the engine, which only this pass allows.
    info.SetSecondPassCallback(
        [](const WeakInfo& info) { delete info.GetParameter(); });
  }

  // For an environment that has ended: no script can call it any more.
  static void Release(void* holder) {
    delete static_cast<CallbackHolder*>(holder);
  }

  const Translator translator_;
  v8::Global<v8::External> data_;
  internal::WorkerCleanup* cleanup_ = nullptr;
};

}  // namespace

v8::Local<v8::FunctionTemplate> CreateFunctionTemplate(v8::Isolate* isolate,
                                                       Translator translator) {
  return v8::FunctionTemplate::New(
      isolate, CallbackHolder::Dispatch,
      CallbackHolder::Create(isolate, std::move(translator)));
}

v8::Local<v8::Function> CreateFunction(v8::Isolate* isolate,
                                       Translator translator) {
  return v8::Function::New(
             isolate->GetCurrentContext(), CallbackHolder::Dispatch,
             CallbackHolder::Create(isolate, std::move(translator)))
      .FromMaybe(v8::Local<v8::Function>());
}

}  // namespace fenk
