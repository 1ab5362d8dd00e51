/*
 * Builds the function template behind a script class and checks the receivers of its methods. The
 * template's call handler runs a factory and hands the native object to the new script object
 * through internal field 0, which InitWith fills and destruction clears. Receiver checks read that
 * field, where null means there is no live native object.
 */
#include "native_fenk/script_class.h"

namespace fenk::internal {
namespace {

void Construct(Factory factory, Arguments* args) {
  if (!args->IsConstructCall()) {
    return args->ThrowError("Requires constructor call");
  }
  // Script can see the new object before it has a native one, or without.
  args->GetHolder()->SetAlignedPointerInInternalField(0, nullptr);
  if (!factory) return args->ThrowTypeError("Illegal constructor");

  std::unique_ptr<Wrappable> object;
  {
    v8::TryCatch try_catch(args->isolate());
    object = factory(args);
    if (try_catch.HasCaught()) {
      // A factory can throw and still return an object, which is deleted before the exception goes
      // on to script.
      object.reset();
      try_catch.ReThrow();
      return;
    }
  }
  if (!object) return args->ThrowError();
  object.release()->InitWith(args->isolate(), args->GetHolder());
}

}  // namespace

v8::Local<v8::FunctionTemplate> CreateClassTemplate(v8::Isolate* isolate,
                                                    std::string_view name,
                                                    Factory factory) {
  const auto type =
      CreateFunctionTemplate(isolate, std::bind_front(Construct, factory));
  type->SetClassName(StringToInternalizedV8(isolate, name));
  type->InstanceTemplate()->SetInternalFieldCount(1);
  return type;
}

bool IsDestroyed(Arguments* args, v8::Local<v8::FunctionTemplate> type) {
  const auto holder = args->GetHolder();
  return type->HasInstance(holder) ? !UnwrapWrappable(holder, type)
                                   : holder->InternalFieldCount() == 0;
}

Wrappable* GetReceiver(Arguments* args, v8::Local<v8::FunctionTemplate> type) {
  if (Wrappable* object = UnwrapWrappable(args->GetHolder(), type)) {
    return object;
  }
  // A wrapper of another class has an internal field, so it does not count as destroyed and gets
  // the plain error.
  if (IsDestroyed(args, type)) {
    args->ThrowError("Object has been destroyed");
  } else {
    args->ThrowError();
  }
  return nullptr;
}

}  // namespace fenk::internal
