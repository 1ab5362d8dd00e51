/*
 * Copies value trees into script values and back. Towards script, ToV8Value picks a converter by
 * the kind of value, and the list and dictionary converters come back to it for their children.
 * From script, FromV8Value starts a TreeReader, which walks the value depth first and remembers
 * the objects it has met, so cycles end. The list and dictionary converters read a whole tree
 * first, then take it only if its root is of their kind.
 */
#include "native_fenk/v8_value_converter.h"

#include <node_buffer.h>

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "native_fenk/dictionary.h"
#include "platform/base/logging.h"

namespace fenk {
namespace {

// The root is at depth 1, so a value at depth 100 is still read and one at 101 is dropped.
constexpr int kMaxDepth = 100;

// One conversion from script.
class TreeReader {
 public:
  explicit TreeReader(v8::Local<v8::Context> context)
      : isolate_(context->GetIsolate()), context_(context) {}

  std::optional<base::Value> Read(v8::Local<v8::Value> value, int depth) {
    if (depth > kMaxDepth || value->IsUndefined() || value->IsFunction()) {
      return std::nullopt;
    }
    if (value->IsNull()) return base::Value();
    if (value->IsBoolean()) return value->IsTrue();
    // Tested before IsNumber, which is true for integers as well: 3 is passed on as an int32_t,
    // 3.5 as a double.
    if (value->IsInt32()) return value.As<v8::Int32>()->Value();
    if (value->IsNumber()) return value.As<v8::Number>()->Value();
    if (value->IsString()) return V8ToString(isolate_, value);
    // Buffers are objects too, so this test comes before the object branches. They skip the
    // uniqueness check, and a buffer that occurs twice is copied twice.
    if (node::Buffer::HasInstance(value)) return ReadBuffer(value);
    if (!value->IsObject()) {
      LOG(ERROR) << "Unexpected v8 value type encountered.";
      return std::nullopt;
    }
    // A repeat gives a null value rather than nothing, so its key stays: {a: x, b: x} with one
    // object x becomes a copy under a and null under b.
    if (!UpdateAndCheckUniqueness(value.As<v8::Object>())) return base::Value();
    if (value->IsArray()) return ReadArray(value.As<v8::Array>(), depth);
    return ReadObject(value.As<v8::Object>(), depth);
  }

 private:
  static base::Value ReadBuffer(v8::Local<v8::Value> buffer) {
    const char* const data = node::Buffer::Data(buffer);
    return base::Value::binary(
        std::vector<uint8_t>(data, data + node::Buffer::Length(buffer)));
  }

  base::Value ReadArray(v8::Local<v8::Array> array, int depth) {
    base::ListValue list;
    for (uint32_t i = 0; i < array->Length(); ++i) {
      if (!array->HasRealIndexedProperty(context_, i).FromMaybe(false)) {
        continue;
      }
      const auto element =
          Get(array, v8::Integer::NewFromUnsigned(isolate_, i), "index");
      // Nothing becomes null here, whereas a hole adds no element: [1, , undefined, 4] becomes [1,
      // null, 4].
      list.push_back(Read(element, depth + 1).value_or(nullptr));
    }
    return list;
  }

  base::Value ReadObject(v8::Local<v8::Object> object, int depth) {
    base::DictionaryValue dictionary;
    // A proxy may throw when asked for its keys. The exception stops here, and the object becomes
    // an empty dictionary.
    v8::TryCatch proxy_trap(isolate_);
    v8::Local<v8::Array> names;
    // Index keys such as 0 arrive as strings, which the cast to v8::Name below relies on.
    if (!object
             ->GetOwnPropertyNames(
                 context_,
                 v8::PropertyFilter(v8::ONLY_ENUMERABLE | v8::SKIP_SYMBOLS),
                 v8::KeyConversionMode::kConvertToString)
             .ToLocal(&names)) {
      return dictionary;
    }
    for (uint32_t i = 0; i < names->Length(); ++i) {
      const auto name = Get(names, v8::Integer::New(isolate_, i), "index");
      if (object->HasRealNamedCallbackProperty(context_, name.As<v8::Name>())
              .FromMaybe(false)) {
        continue;
      }
      // A child that is nothing leaves its key out, while a null child keeps it: {a: undefined, b:
      // null} becomes {b: null}.
      if (auto child = Read(Get(object, name, "property"), depth + 1)) {
        dictionary.emplace(V8ToString(isolate_, name), std::move(*child));
      }
    }
    return dictionary;
  }

  // Null if the read throws.
  v8::Local<v8::Value> Get(v8::Local<v8::Object> object,
                           v8::Local<v8::Value> key, const char* kind) {
    // Each read has its own TryCatch, so a throwing getter costs one value and the walk goes on.
    v8::TryCatch try_catch(isolate_);
    v8::Local<v8::Value> value;
    if (object->Get(context_, key).ToLocal(&value)) return value;
    LOG(ERROR) << "Getter for " << kind << ' '
               << *v8::String::Utf8Value(isolate_, key)
               << " threw an exception.";
    return v8::Null(isolate_);
  }

  bool UpdateAndCheckUniqueness(v8::Local<v8::Object> object) {
    const int hash = object->GetIdentityHash();
    // Different objects can share an identity hash, so the hash only narrows the search and
    // comparing the handles decides. Entries stay after the walk has left an object, so a sibling
    // counts as a repeat just as a cycle does.
    const auto [first, last] = visited_.equal_range(hash);
    if (std::any_of(first, last, [&](auto& e) { return e.second == object; })) {
      return false;
    }
    visited_.emplace(hash, object);
    return true;
  }

  v8::Isolate* const isolate_;
  const v8::Local<v8::Context> context_;
  // These local handles stay valid because FromV8Value keeps its handle scope open for as long as
  // the reader lives.
  std::unordered_multimap<int, v8::Local<v8::Object>> visited_;
};

// Converts a value tree, and takes the result if it is a `Container`.
template <typename Container>
bool ReadContainer(v8::Isolate* isolate, v8::Local<v8::Value> value,
                   Container* out) {
  base::Value tree;
  if (!ConvertFromV8(isolate, value, &tree)) return false;
  // Null if the root is of another kind. An array read as a dictionary answers false and leaves
  // `out` as it was.
  Container* container = tree.get_ptr<Container*>();
  if (container) *out = std::move(*container);
  return container != nullptr;
}

}  // namespace

v8::Local<v8::Value> V8ValueConverter::ToV8Value(
    const base::Value& value, v8::Local<v8::Context> context) {
  v8::Isolate* const isolate = context->GetIsolate();
  // The converters of children ask the isolate for the current context, so `context` has to be
  // entered before they run.
  v8::Context::Scope scope(context);
  if (value.is_boolean()) return ConvertToV8(isolate, value.get<bool>());
  if (value.is_number()) return ConvertToV8(isolate, value.get<double>());
  if (auto* text = value.get_ptr<const std::string*>()) {
    return ConvertToV8(isolate, *text);
  }
  if (auto* list = value.get_ptr<const base::ListValue*>()) {
    return ConvertToV8(isolate, *list);
  }
  if (auto* dictionary = value.get_ptr<const base::DictionaryValue*>()) {
    return ConvertToV8(isolate, *dictionary);
  }
  if (auto* bytes = value.get_ptr<const base::Value::binary_t*>()) {
    const auto* data = reinterpret_cast<const char*>(bytes->data());
    return ConvertToV8(isolate, node::Buffer::Copy(isolate, data, bytes->size())
                                    .FromMaybe(v8::Local<v8::Object>()));
  }
  return v8::Null(isolate);
}

std::optional<base::Value> V8ValueConverter::FromV8Value(
    v8::Local<v8::Value> value, v8::Local<v8::Context> context) {
  v8::HandleScope handle_scope(context->GetIsolate());
  v8::Context::Scope scope(context);
  // The reader is new for each call, so an object met in an earlier call is not a repeat in this
  // one.
  return TreeReader(context).Read(value, 1);
}

v8::Local<v8::Value> Converter<base::Value>::ToV8(v8::Isolate* isolate,
                                                  const base::Value& value) {
  return V8ValueConverter::ToV8Value(value, isolate->GetCurrentContext());
}

bool Converter<base::Value>::FromV8(v8::Isolate* isolate,
                                    v8::Local<v8::Value> value,
                                    base::Value* out) {
  auto tree =
      V8ValueConverter::FromV8Value(value, isolate->GetCurrentContext());
  if (tree) *out = std::move(*tree);
  return tree.has_value();
}

v8::Local<v8::Value> Converter<base::ListValue>::ToV8(
    v8::Isolate* isolate, const base::ListValue& value) {
  std::vector<v8::Local<v8::Value>> elements;
  for (const auto& item : value) elements.push_back(ConvertToV8(isolate, item));
  return ConvertToV8(isolate, elements);
}

bool Converter<base::ListValue>::FromV8(v8::Isolate* isolate,
                                        v8::Local<v8::Value> value,
                                        base::ListValue* out) {
  return ReadContainer(isolate, value, out);
}

v8::Local<v8::Value> Converter<base::DictionaryValue>::ToV8(
    v8::Isolate* isolate, const base::DictionaryValue& value) {
  const auto object = Dictionary::CreateSimple(isolate).GetHandle();
  for (const auto& [key, child] : value) {
    // Defined rather than assigned: a key like "__proto__" is only data.
    std::ignore = object->CreateDataProperty(isolate->GetCurrentContext(),
                                             StringToV8(isolate, key),
                                             ConvertToV8(isolate, child));
  }
  return object;
}

bool Converter<base::DictionaryValue>::FromV8(v8::Isolate* isolate,
                                              v8::Local<v8::Value> value,
                                              base::DictionaryValue* out) {
  // A proxy whose keys cannot be listed still answers true, with an empty dictionary.
  return ReadContainer(isolate, value, out);
}

}  // namespace fenk
