#include "ulvo/common/native_fenk_converters/input_event_converter.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "native_fenk/dictionary.h"
#include "platform/base/strings.h"
#include "ulvo/common/accelerator_util.h"

namespace fenk {
namespace {

using engine::InputEvent;
using engine::MouseEvent;

using Name = std::pair<std::string_view, int>;

constexpr Name kTypes[] = {
    {"mousedown", InputEvent::kMouseDown},
    {"mouseup", InputEvent::kMouseUp},
    {"mousemove", InputEvent::kMouseMove},
    {"mouseenter", InputEvent::kMouseEnter},
    {"mouseleave", InputEvent::kMouseLeave},
    {"contextmenu", InputEvent::kContextMenu},
    {"mousewheel", InputEvent::kMouseWheel},
    {"keydown", InputEvent::kRawKeyDown},
    {"keyup", InputEvent::kKeyUp},
    {"char", InputEvent::kChar},
    {"touchstart", InputEvent::kTouchStart},
    {"touchmove", InputEvent::kTouchMove},
    {"touchend", InputEvent::kTouchEnd},
    {"touchcancel", InputEvent::kTouchCancel},
};

constexpr Name kModifiers[] = {
    {"shift", InputEvent::kShiftKey},
    {"control", InputEvent::kControlKey},
    {"ctrl", InputEvent::kControlKey},
    {"alt", InputEvent::kAltKey},
    {"meta", InputEvent::kMetaKey},
    {"command", InputEvent::kMetaKey},
    {"cmd", InputEvent::kMetaKey},
    {"iskeypad", InputEvent::kIsKeyPad},
    {"isautorepeat", InputEvent::kIsAutoRepeat},
    {"leftbuttondown", InputEvent::kLeftButtonDown},
    {"middlebuttondown", InputEvent::kMiddleButtonDown},
    {"rightbuttondown", InputEvent::kRightButtonDown},
    {"capslock", InputEvent::kCapsLockOn},
    {"numlock", InputEvent::kNumLockOn},
    {"left", InputEvent::kIsLeft},
    {"right", InputEvent::kIsRight},
};

constexpr Name kButtons[] = {
    {"left", MouseEvent::kLeft},
    {"middle", MouseEvent::kMiddle},
    {"right", MouseEvent::kRight},
};

// Whatever the value is, as lower-case text, looked up in `table`.
std::optional<int> Lookup(v8::Isolate* isolate, v8::Local<v8::Value> value,
                          std::span<const Name> table) {
  const std::string name = base::ToLowerAscii(V8ToString(isolate, value));
  for (const auto& [entry, number] : table) {
    if (entry == name) return number;
  }
  return std::nullopt;
}

bool GetFields(v8::Isolate* isolate, v8::Local<v8::Value> value,
               Dictionary* fields) {
  return ConvertFromV8(isolate, value, fields);
}

// Leaves the type as it was for a name it does not know.
bool ConvertInputEvent(v8::Isolate* isolate, const Dictionary& fields,
                       InputEvent* out) {
  v8::Local<v8::Value> type;
  if (!fields.Get("type", &type) || type->IsUndefined()) return false;
  if (const auto number = Lookup(isolate, type, kTypes)) out->type = *number;
  if (std::vector<v8::Local<v8::Value>> names;
      fields.Get("modifiers", &names)) {
    for (const auto name : names) {
      out->modifiers |= Lookup(isolate, name, kModifiers).value_or(0);
    }
  }
  return true;
}

bool ConvertMouseEvent(v8::Isolate* isolate, const Dictionary& fields,
                       MouseEvent* out) {
  if (!ConvertInputEvent(isolate, fields, out) || !fields.Get("x", &out->x) ||
      !fields.Get("y", &out->y)) {
    return false;
  }
  if (v8::Local<v8::Value> button; fields.Get("button", &button)) {
    out->button = Lookup(isolate, button, kButtons).value_or(out->button);
  }
  fields.Get("globalX", &out->global_x);
  fields.Get("globalY", &out->global_y);
  fields.Get("movementX", &out->movement_x);
  fields.Get("movementY", &out->movement_y);
  fields.Get("clickCount", &out->click_count);
  return true;
}

}  // namespace

int InputEventTypeFromV8(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  Dictionary fields;
  v8::Local<v8::Value> type;
  if (!GetFields(isolate, value, &fields) || !fields.Get("type", &type) ||
      type->IsUndefined()) {
    return InputEvent::kUndefined;
  }
  return Lookup(isolate, type, kTypes).value_or(InputEvent::kUndefined);
}

bool Converter<engine::MouseEvent>::FromV8(v8::Isolate* isolate,
                                           v8::Local<v8::Value> value,
                                           engine::MouseEvent* out) {
  Dictionary fields;
  return GetFields(isolate, value, &fields) &&
         ConvertMouseEvent(isolate, fields, out);
}

bool Converter<engine::MouseWheelEvent>::FromV8(v8::Isolate* isolate,
                                                v8::Local<v8::Value> value,
                                                engine::MouseWheelEvent* out) {
  Dictionary fields;
  if (!GetFields(isolate, value, &fields) ||
      !ConvertMouseEvent(isolate, fields, out)) {
    return false;
  }
  fields.Get("deltaX", &out->delta_x);
  fields.Get("deltaY", &out->delta_y);
  fields.Get("wheelTicksX", &out->wheel_ticks_x);
  fields.Get("wheelTicksY", &out->wheel_ticks_y);
  fields.Get("accelerationRatioX", &out->acceleration_ratio_x);
  fields.Get("accelerationRatioY", &out->acceleration_ratio_y);
  fields.Get("hasPreciseScrollingDeltas", &out->has_precise_scrolling_deltas);
  fields.Get("canScroll", &out->can_scroll);
  return true;
}

bool Converter<engine::KeyboardEvent>::FromV8(v8::Isolate* isolate,
                                              v8::Local<v8::Value> value,
                                              engine::KeyboardEvent* out) {
  Dictionary fields;
  v8::Local<v8::Value> key;
  if (!GetFields(isolate, value, &fields) ||
      !ConvertInputEvent(isolate, fields, out) ||
      !fields.Get("keyCode", &key) || !key->IsString()) {
    return false;
  }
  const std::u16string text = base::Utf8ToUtf16(V8ToString(isolate, key));
  if (text.size() == 1) {
    const desktop::Accelerator accelerator =
        ulvo::KeyCodeFromCharacter(text[0]);
    out->key_code = accelerator.key_code;
    if (accelerator.modifiers) out->modifiers |= InputEvent::kShiftKey;
    if (out->type == InputEvent::kRawKeyDown ||
        out->type == InputEvent::kChar) {
      out->text = out->unmodified_text = text;
    }
  } else {
    out->key_code =
        ulvo::KeyCodeFromKeyName(base::ToLowerAscii(V8ToString(isolate, key)));
  }
  fields.Get("skipInBrowser", &out->skip_in_browser);
  return true;
}

}  // namespace fenk
