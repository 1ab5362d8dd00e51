#include "native_fenk/wrappable.h"

#include <tuple>

#include "native_fenk/dictionary.h"
#include "native_fenk/worker_cleanup.h"
#include "platform/base/logging.h"

namespace fenk {

// The weak handle of a wrapper. Collection takes two passes, and the object may
// be destroyed between them, so the passes share this rather than the object.
struct Wrappable::Link {
  using WeakInfo = v8::WeakCallbackInfo<Link>;

  static void OnCollected(const WeakInfo& info) {
    Link* const link = info.GetParameter();
    link->wrapper.Reset();
    if (link->cleanup) link->cleanup->Remove(link);
    info.SetSecondPassCallback([](const WeakInfo& info) {
      Link* link = info.GetParameter();
      delete link->object;
      delete link;
    });
  }

  // For an environment that has ended: the object goes as if destroyed.
  static void Release(void* link) {
    static_cast<Link*>(link)->object->Destroy();
  }

  Wrappable* object;
  v8::Global<v8::Object> wrapper;
  internal::WorkerCleanup* cleanup = nullptr;
};

Wrappable::~Wrappable() {
  if (!link_) return;
  if (link_->wrapper.IsEmpty()) {
    link_->object = nullptr;  // The second pass is still to come or under way.
  } else {
    MarkDestroyed();
    if (link_->cleanup) link_->cleanup->Remove(link_);
    delete link_;
  }
}

v8::Local<v8::Object> Wrappable::GetWrapper() const {
  return link_ ? link_->wrapper.Get(isolate_) : v8::Local<v8::Object>();
}

void Wrappable::InitWith(v8::Isolate* isolate, v8::Local<v8::Object> wrapper) {
  CHECK(!link_);
  isolate_ = isolate;
  link_ = new Link{this, {isolate, wrapper}};
  link_->wrapper.SetWeak(link_, Link::OnCollected,
                         v8::WeakCallbackType::kParameter);
  link_->cleanup = internal::WorkerCleanup::ForCurrentThread(isolate);
  if (link_->cleanup) link_->cleanup->Add(link_, Link::Release);
  wrapper->SetAlignedPointerInInternalField(0, this);

  v8::Local<v8::Function> init;
  if (Dictionary(isolate, wrapper).Get("_init", &init)) {
    std::ignore = init->Call(isolate->GetCurrentContext(), wrapper, 0, nullptr);
  }
  if (wrapper->GetAlignedPointerFromInternalField(0)) AfterInit(isolate);
}

void Wrappable::MarkDestroyed() {
  if (!link_ || link_->wrapper.IsEmpty()) return;
  v8::HandleScope scope(isolate_);
  GetWrapper()->SetAlignedPointerInInternalField(0, nullptr);
}

void Wrappable::Destroy() {
  MarkDestroyed();
  delete this;
}

Wrappable* UnwrapWrappable(v8::Local<v8::Value> value,
                           v8::Local<v8::FunctionTemplate> type) {
  if (!type->HasInstance(value)) return nullptr;
  return static_cast<Wrappable*>(
      value.As<v8::Object>()->GetAlignedPointerFromInternalField(0));
}

}  // namespace fenk
