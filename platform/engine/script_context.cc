/*
 * Carries values and calls between C++ and JavaScriptCore's C interface. Arguments go in through
 * ToEngine, and results come out through FromEngine. Strings are copied, array buffers share their
 * bytes, and other objects cross as handles to a Root that keeps them from being collected.
 * Evaluate() and Call() log an exception and return nothing, while the evaluator function passes
 * it on to the calling script.
 */
#include "platform/engine/script_context.h"

#include <glib.h>

#include <algorithm>
#include <vector>

#include "platform/base/glib_ptr.h"
#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "platform/engine/internal/script_context_impl.h"

namespace engine {

// Holds one reference to the global context, released with the last owner of the Impl, so a
// ScriptContext can outlast the document it came from.
struct ScriptContext::Impl {
  base::CPtr<OpaqueJSContext, JSGlobalContextRelease> context;
};

namespace {

using StringPtr = base::CPtr<OpaqueJSString, JSStringRelease>;

StringPtr MakeString(const char* utf8) {
  return StringPtr(JSStringCreateWithUTF8CString(utf8));
}

// Zero is kept off the ASCII path because it would end the C string early: u"a\0b" would arrive as
// "a". An empty text takes that path, and a text with u'é' (233) goes as UTF-16.
StringPtr MakeString(const std::u16string& text) {
  // Only this way does the engine store ASCII in one byte a character.
  if (std::ranges::all_of(text, [](char16_t c) { return c > 0 && c < 128; })) {
    return MakeString(std::string(text.begin(), text.end()).c_str());
  }
  return StringPtr(JSStringCreateWithCharacters(
      reinterpret_cast<const JSChar*>(text.data()), text.size()));
}

// Copies by length, so zeros inside the text survive and the result does not depend on the
// engine's string.
std::u16string ToUtf16(const StringPtr& text) {
  return {
      reinterpret_cast<const char16_t*>(JSStringGetCharactersPtr(text.get())),
      JSStringGetLength(text.get())};
}

// Hides an object, and its context, from the garbage collector.
class Root {
 public:
  // Retains the global context rather than the one passed in, which may be that of a single
  // callback, so that the destructor still has a context to unprotect with.
  Root(JSContextRef context, JSObjectRef object)
      : context_(JSGlobalContextRetain(JSContextGetGlobalContext(context))),
        object_(object) {
    JSValueProtect(context, object);
  }
  // Runs before `context_` is released, as unprotecting needs a live context.
  ~Root() { JSValueUnprotect(context_.get(), object_); }

  // The handle has lost its type, so the cast holds only for a ScriptObject that Keep() made; an
  // empty handle must not get here.
  static JSObjectRef Of(const ScriptObject& object) {
    return static_cast<Root*>(object.handle.get())->object_;
  }
  static JSGlobalContextRef ContextOf(const ScriptObject& object) {
    return static_cast<Root*>(object.handle.get())->context_.get();
  }

  // The last copy of a ScriptMemory may go on another thread, or while the collector frees a
  // buffer made by ToEngine. Unprotecting has to wait for the main loop in both cases.
  static void DeleteOnMainThread(Root* root) {
    g_idle_add_once([](void* root) { delete static_cast<Root*>(root); }, root);
  }

 private:
  const base::CPtr<OpaqueJSContext, JSGlobalContextRelease> context_;
  const JSObjectRef object_;
};

// Each call protects the object once more. The engine counts these, so two handles to one object
// can go in either order.
ScriptObject Keep(JSContextRef context, JSObjectRef object) {
  return {std::make_shared<Root>(context, object)};
}

ScriptValue FromArrayBuffer(JSContextRef context, JSObjectRef buffer) {
  // This pins the bytes. It refuses those of a WebAssembly memory, which move.
  JSValueRef refusal = nullptr;
  void* const data = JSObjectGetArrayBufferBytesPtr(context, buffer, &refusal);
  // A refused buffer still reaches the caller, as a plain object without access to its bytes.
  if (refusal) return Keep(context, buffer);
  // No bytes are copied: C++ and script see each other's writes. The Root keeps the buffer alive
  // until the last copy of the ScriptMemory is gone.
  return ScriptMemory{
      {static_cast<std::byte*>(data),
       JSObjectGetArrayBufferByteLength(context, buffer, nullptr)},
      {new Root(context, buffer), Root::DeleteOnMainThread}};
}

ScriptValue FromEngine(JSContextRef context, JSValueRef value) {
  switch (JSValueGetType(context, value)) {
    case kJSTypeBoolean:
      return JSValueToBoolean(context, value);
    case kJSTypeNumber:
      return JSValueToNumber(context, value, nullptr);
    case kJSTypeString: {
      const StringPtr text(JSValueToStringCopy(context, value, nullptr));
      if (!text) return {};
      return ToUtf16(text);
    }
    case kJSTypeObject: {
      const JSObjectRef object = JSValueToObject(context, value, nullptr);
      // Matches an ArrayBuffer itself; a view such as a Uint8Array is kept as an object.
      if (JSValueGetTypedArrayType(context, value, nullptr) ==
          kJSTypedArrayTypeArrayBuffer) {
        return FromArrayBuffer(context, object);
      }
      return Keep(context, object);
    }
    // Null, undefined and symbols all come out as the empty value, so a null does not survive a
    // round trip.
    default:
      return {};
  }
}

// A null result means that the script threw. If the exception cannot be turned into a string
// either, nothing is logged, but the caller still gets nullopt.
std::optional<ScriptValue> FromResult(JSContextRef context, JSValueRef result,
                                      JSValueRef exception) {
  if (result) return FromEngine(context, result);
  if (const StringPtr text{JSValueToStringCopy(context, exception, nullptr)})
    LOG(ERROR) << "Exception in the page: " << base::Utf16ToUtf8(ToUtf16(text));
  return std::nullopt;
}

// The values it makes are not protected. A caller must keep them on the stack or protect them, as
// Call() does.
struct ToEngine {
  JSValueRef operator()(std::monostate) const {
    return JSValueMakeUndefined(context);
  }
  JSValueRef operator()(bool value) const {
    return JSValueMakeBoolean(context, value);
  }
  JSValueRef operator()(double value) const {
    return JSValueMakeNumber(context, value);
  }
  JSValueRef operator()(const std::u16string& text) const {
    return JSValueMakeString(context, MakeString(text).get());
  }
  JSValueRef operator()(const ScriptMemory& memory) const {
    // To the engine, a buffer without an address is a detached one.
    static std::byte nothing;
    // The buffer uses the memory in place. The copy of the ScriptMemory on the heap keeps the
    // bytes alive until the engine frees the buffer and calls the deleter.
    return JSObjectMakeArrayBufferWithBytesNoCopy(
        context, memory.bytes.empty() ? &nothing : memory.bytes.data(),
        memory.bytes.size(),
        [](void*, void* memory) { delete static_cast<ScriptMemory*>(memory); },
        new ScriptMemory(memory), nullptr);
  }
  JSValueRef operator()(const ScriptObject& object) const {
    return Root::Of(object);
  }

  JSContextRef context;
};

// Only for objects of GetFunctionClass(), whose private data CreateFunction() sets.
ScriptContext::Function* GetFunction(JSObjectRef object) {
  return static_cast<ScriptContext::Function*>(JSObjectGetPrivate(object));
}

// Converts the arguments, runs the C++ function and converts its answer. The vector holds the
// handles, so object arguments stay alive throughout the call.
JSValueRef CallFunction(JSContextRef context, JSObjectRef function, JSObjectRef,
                        size_t count, const JSValueRef values[], JSValueRef*) {
  std::vector<ScriptValue> arguments;
  for (JSValueRef value : std::span(values, count)) {
    arguments.push_back(FromEngine(context, value));
  }
  return std::visit(ToEngine{context}, (*GetFunction(function))(arguments));
}

// One class serves all functions. The script object owns its Function, and `finalize` deletes it
// when the object is collected.
JSClassRef GetFunctionClass() {
  static const JSClassDefinition kDefinition = {
      .attributes = kJSClassAttributeNoAutomaticPrototype,
      .className = "Function",
      .finalize = [](JSObjectRef object) { delete GetFunction(object); },
      .callAsFunction = CallFunction};
  static const JSClassRef kClass = JSClassCreate(&kDefinition);
  return kClass;
}

JSValueRef CallEvaluator(JSContextRef context, JSObjectRef, JSObjectRef,
                         size_t count, const JSValueRef values[],
                         JSValueRef* exception) {
  if (count < 2) return JSValueMakeUndefined(context);
  const StringPtr source(JSValueToStringCopy(context, values[0], exception));
  const StringPtr url(JSValueToStringCopy(context, values[1], exception));
  // A conversion that failed has already set `exception`, so returning null makes the calling
  // script see the throw.
  if (!source || !url) return nullptr;
  return JSEvaluateScript(context, source.get(), nullptr, url.get(), 1,
                          exception);
}

}  // namespace

ScriptContext WrapScriptContext(JSGlobalContextRef context) {
  auto impl = std::make_shared<ScriptContext::Impl>();
  impl->context.reset(JSGlobalContextRetain(context));
  return ScriptContext(std::move(impl));
}

ScriptContext ScriptContext::Of(const ScriptObject& object) {
  return WrapScriptContext(Root::ContextOf(object));
}

// An engaged but empty result means the script gave undefined or null; nullopt means it threw or
// did not parse. Lines in error reports count from 1.
std::optional<ScriptValue> ScriptContext::Evaluate(const char* source,
                                                   const char* url) const {
  const JSContextRef context = impl_->context.get();
  JSValueRef exception = nullptr;
  const JSValueRef result =
      JSEvaluateScript(context, MakeString(source).get(), nullptr,
                       MakeString(url).get(), 1, &exception);
  return FromResult(context, result, exception);
}

std::optional<ScriptValue> ScriptContext::Call(
    const ScriptObject& function,
    std::initializer_list<ScriptValue> arguments) const {
  const JSContextRef context = impl_->context.get();
  // The collector scans the stack but not a vector.
  std::vector<JSValueRef> values;
  for (const ScriptValue& argument : arguments) {
    values.push_back(std::visit(ToEngine{context}, argument));
    // Protected at once, since converting the next argument can set off a collection. Protection
    // is counted, so the same object passed twice is protected and unprotected twice.
    JSValueProtect(context, values.back());
  }
  JSValueRef exception = nullptr;
  const JSValueRef result =
      JSObjectCallAsFunction(context, Root::Of(function), nullptr,
                             values.size(), values.data(), &exception);
  for (JSValueRef value : values) JSValueUnprotect(context, value);
  return FromResult(context, result, exception);
}

// A missing property reads as undefined and so gives the empty value.
ScriptValue ScriptContext::Get(const ScriptObject& object,
                               const char* key) const {
  const JSContextRef context = impl_->context.get();
  return FromEngine(context,
                    JSObjectGetProperty(context, Root::Of(object),
                                        MakeString(key).get(), nullptr));
}

// May run a setter of the object's; an exception from it is dropped, and the caller is not told.
void ScriptContext::Set(const ScriptObject& object, const char* key,
                        const ScriptValue& value) const {
  const JSContextRef context = impl_->context.get();
  JSObjectSetProperty(context, Root::Of(object), MakeString(key).get(),
                      std::visit(ToEngine{context}, value),
                      kJSPropertyAttributeNone, nullptr);
}

ScriptObject ScriptContext::CreateFunction(Function function) const {
  const JSContextRef context = impl_->context.get();
  return Keep(context, JSObjectMake(context, GetFunctionClass(),
                                    new Function(std::move(function))));
}

ScriptObject ScriptContext::CreateEvaluator() const {
  const JSContextRef context = impl_->context.get();
  return Keep(context, JSObjectMakeFunctionWithCallback(context, nullptr,
                                                        CallEvaluator));
}

ScriptObject ScriptContext::CreateRecord(
    std::initializer_list<std::pair<const char*, ScriptValue>> members) const {
  const JSContextRef context = impl_->context.get();
  ScriptObject record = Keep(context, JSObjectMake(context, nullptr, nullptr));
  // Done before the members are set, so that neither names nor setters that the page has put on
  // Object.prototype can interfere with them.
  JSObjectSetPrototype(context, Root::Of(record), JSValueMakeNull(context));
  for (const auto& [key, value] : members) Set(record, key, value);
  return record;
}

}  // namespace engine
