// The script context of one document, in the page's engine. Copies refer to the
// same context and keep it alive. Everything here belongs to the renderer's
// main thread, unless it says otherwise.

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace engine {

// Keeps an object of the page alive.
struct ScriptObject {
  std::shared_ptr<void> handle;
};

// The bytes of an array buffer, shared rather than copied. They stay valid for
// as long as `owner` is held, which may be dropped on any thread.
//
// Script can be given memory from outside only while the engine's cage is off.
struct ScriptMemory {
  std::span<std::byte> bytes;
  std::shared_ptr<void> owner;
};

// The first alternative is undefined. It also stands for null, symbols and big
// integers. An array buffer whose bytes cannot be lent comes as an object.
using ScriptValue = std::variant<std::monostate, bool, double, std::u16string,
                                 ScriptMemory, ScriptObject>;

class ScriptContext {
 public:
  struct Impl;
  // The garbage collector destroys it, so it must not hold a ScriptObject.
  using Function = std::function<ScriptValue(std::span<ScriptValue> arguments)>;

  // See internal/script_context_impl.h.
  explicit ScriptContext(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

  // The context that made the object.
  static ScriptContext Of(const ScriptObject& object);

  // Both log an exception and answer nothing. Neither is subject to the page's
  // content security policy, and neither runs the page's microtasks.
  std::optional<ScriptValue> Evaluate(const char* source,
                                      const char* url) const;
  std::optional<ScriptValue> Call(
      const ScriptObject& function,
      std::initializer_list<ScriptValue> arguments = {}) const;

  // For plain objects: what a getter or a setter throws is ignored.
  ScriptValue Get(const ScriptObject& object, const char* key) const;
  void Set(const ScriptObject& object, const char* key,
           const ScriptValue& value) const;

  ScriptObject CreateFunction(Function function) const;
  // Evaluate for script to call: a function of (source, url) that answers the
  // script's value or throws its exception.
  ScriptObject CreateEvaluator() const;
  // An object without a prototype.
  ScriptObject CreateRecord(
      std::initializer_list<std::pair<const char*, ScriptValue>> members) const;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
