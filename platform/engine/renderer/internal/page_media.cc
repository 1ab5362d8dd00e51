#include "platform/engine/renderer/internal/page_media.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/base/strings.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/internal/page_media.js.h"

namespace engine {
namespace {

const std::u16string* TextAt(std::span<ScriptValue> arguments, size_t i) {
  return i < arguments.size() ? std::get_if<std::u16string>(&arguments[i])
                              : nullptr;
}

std::optional<int> NumberAt(std::span<ScriptValue> arguments, size_t i) {
  const double* number =
      i < arguments.size() ? std::get_if<double>(&arguments[i]) : nullptr;
  if (!number || !(*number >= INT_MIN && *number <= INT_MAX))
    return std::nullopt;
  return int(*number);
}

}  // namespace

PageMedia::PageMedia(RenderView& view) : view_(view) {
  view_.observers().AddObserver(this);
}

PageMedia::~PageMedia() { view_.observers().RemoveObserver(this); }

void PageMedia::Install(const ScriptContext& context) {
  const auto request = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    const auto* answer =
        arguments.empty() ? nullptr : std::get_if<ScriptObject>(&arguments[0]);
    const auto* origin = TextAt(arguments, 1);
    const auto* gesture =
        arguments.size() > 2 ? std::get_if<bool>(&arguments[2]) : nullptr;
    const auto audio_type = NumberAt(arguments, 3);
    const auto video_type = NumberAt(arguments, 4);
    const auto* audio_id = TextAt(arguments, 5);
    const auto* video_id = TextAt(arguments, 6);
    if (!answer || !origin || !gesture || !audio_type || !video_type ||
        !audio_id || !video_id)
      return {};
    const int number = ++last_number_;
    answers_.emplace(number, *answer);
    view_.channel().Send(RendererHostMsg_RequestMediaAccess::Create(
        number, base::Utf16ToUtf8(*origin), *gesture, *audio_type, *video_type,
        base::Utf16ToUtf8(*audio_id), base::Utf16ToUtf8(*video_id)));
    return {};
  };
  const auto capture = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    const auto* deliver =
        arguments.empty() ? nullptr : std::get_if<ScriptObject>(&arguments[0]);
    const auto* source = TextAt(arguments, 1);
    const auto max_width = NumberAt(arguments, 2);
    const auto max_height = NumberAt(arguments, 3);
    if (!deliver || !source || !max_width || !max_height) return {};
    const int number = ++last_number_;
    Capture& added =
        captures_
            .emplace(number, Capture{*deliver, base::Utf16ToUtf8(*source),
                                     *max_width, *max_height})
            .first->second;
    view_.channel().Send(RendererHostMsg_CaptureDesktopFrame::Create(
        number, added.source, added.max_width, added.max_height));
    return double(number);
  };
  const auto take = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    const auto number = NumberAt(arguments, 0);
    const auto* buffer = arguments.size() > 1
                             ? std::get_if<ScriptMemory>(&arguments[1])
                             : nullptr;
    const auto found = number ? captures_.find(*number) : captures_.end();
    if (!buffer || found == captures_.end() ||
        buffer->bytes.size() != found->second.pixels.size())
      return false;
    std::memcpy(buffer->bytes.data(), found->second.pixels.data(),
                buffer->bytes.size());
    found->second.pixels.clear();
    return true;
  };
  const auto next = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    const auto number = NumberAt(arguments, 0);
    const auto found = number ? captures_.find(*number) : captures_.end();
    if (found != captures_.end()) {
      view_.channel().Send(RendererHostMsg_CaptureDesktopFrame::Create(
          *number, found->second.source, found->second.max_width,
          found->second.max_height));
    }
    return {};
  };
  const auto stop = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    const auto number = NumberAt(arguments, 0);
    if (number && captures_.erase(*number))
      view_.channel().Send(RendererHostMsg_StopDesktopCapture::Create(*number));
    return {};
  };
  if (const auto install =
          context.Evaluate(embedded::kPageMediaJs, "vantorin:media")) {
    context.Call(std::get<ScriptObject>(*install),
                 {context.CreateFunction(request),
                  context.CreateFunction(capture), context.CreateFunction(take),
                  context.CreateFunction(next), context.CreateFunction(stop)});
  }
}

// What the old document captured ends with it.
void PageMedia::DidCreateScriptContext() {
  for (const auto& [number, capture] : std::exchange(captures_, {}))
    view_.channel().Send(RendererHostMsg_StopDesktopCapture::Create(number));
  answers_.clear();
}

void PageMedia::OnMessageReceived(const ipc::Message& message) {
  RendererMsg_MediaAccessAnswer::Dispatch(
      message, std::bind_front(&PageMedia::Answer, this)) ||
      RendererMsg_DesktopFrame::Dispatch(
          message, std::bind_front(&PageMedia::Deliver, this));
}

void PageMedia::Answer(int number, int result,
                       const std::vector<MediaDeviceGrant>& devices) {
  const auto found = answers_.find(number);
  if (found == answers_.end()) return;
  const ScriptObject answer = found->second;
  answers_.erase(found);
  nlohmann::json list = nlohmann::json::array();
  for (const MediaDeviceGrant& device : devices) {
    list.push_back(
        {{"type", device.type}, {"id", device.id}, {"name", device.name}});
  }
  ScriptContext::Of(answer).Call(
      answer, {double(result),
               base::Utf8ToUtf16(list.dump(
                   -1, ' ', false, nlohmann::json::error_handler_t::replace))});
}

void PageMedia::Deliver(int number, int width, int height, std::string pixels) {
  const auto found = captures_.find(number);
  if (found == captures_.end()) return;
  const bool whole = width > 0 && height > 0 &&
                     pixels.size() == size_t(width) * size_t(height) * 4;
  if (!whole) width = height = 0;
  found->second.pixels = whole ? std::move(pixels) : std::string();
  const ScriptObject deliver = found->second.deliver;
  ScriptContext::Of(deliver).Call(deliver, {double(width), double(height)});
}

}  // namespace engine
