// The methods of the page object that inject input into the page, record its
// frames, print it and save it.

#include <node_buffer.h>

#include "native_fenk/callback.h"
#include "services/printing/print_preview_message_handler.h"
#include "services/printing/print_view_manager_basic.h"
#include "ulvo/browser/api/frame_subscriber.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"
#include "ulvo/common/native_fenk_converters/input_event_converter.h"

namespace ulvo::api {
namespace {

template <typename Event>
bool SendAs(engine::Page& page, v8::Isolate* isolate,
            v8::Local<v8::Value> value) {
  Event event;
  if (!fenk::ConvertFromV8(isolate, value, &event)) return false;
  page.SendInputEvent(event);
  return true;
}

}  // namespace

void WebContents::SendInputEvent(v8::Isolate* isolate,
                                 v8::Local<v8::Value> value) {
  if (!page()) return;
  const int type = fenk::InputEventTypeFromV8(isolate, value);
  const bool sent =
      engine::InputEvent::IsMouseType(type)
          ? SendAs<engine::MouseEvent>(*page(), isolate, value)
      : type == engine::InputEvent::kMouseWheel
          ? SendAs<engine::MouseWheelEvent>(*page(), isolate, value)
      : engine::InputEvent::IsKeyboardType(type)
          ? SendAs<engine::KeyboardEvent>(*page(), isolate, value)
          : false;
  if (!sent) {
    isolate->ThrowException(v8::Exception::Error(
        fenk::StringToV8(isolate, "Invalid event object")));
  }
}

void WebContents::BeginFrameSubscription(
    v8::Isolate* isolate, const FrameSubscriber::Callback& callback) {
  if (!page()) return;
  page()->BeginFrameSubscription(
      [subscriber = std::make_shared<FrameSubscriber>(
           isolate, page()->GetViewSize(), callback)](
          const base::Bitmap& frame) { subscriber->OnFrame(frame); });
}

void WebContents::EndFrameSubscription() {
  if (page()) page()->EndFrameSubscription();
}

bool WebContents::SavePage(const std::filesystem::path& path,
                           engine::SaveType type,
                           const std::function<void(SavePageOutcome)>& done) {
  if (!page()) return false;
  // Beside page.html, the folder page_files.
  const std::filesystem::path resources =
      path.parent_path() / (path.stem().native() + "_files");
  return page()->SavePage(path, resources, type,
                          [done](bool saved) { done({saved}); });
}

void WebContents::Print(fenk::Arguments* args) {
  bool silent = false;
  bool print_background = false;
  // Options count only when they are the one argument.
  if (args->Length() == 1) {
    fenk::Dictionary options;
    if (!args->GetNext(&options)) return args->ThrowError();
    options.Get("silent", &silent);
    options.Get("printBackground", &print_background);
  }
  if (!page()) return;
  if (auto* manager = printing::PrintViewManagerBasic::FromWebContents(*page()))
    manager->PrintNow(silent, print_background);
}

void WebContents::PrintToPDF(v8::Isolate* isolate, const base::Value& settings,
                             v8::Local<v8::Function> callback) {
  if (!page()) return;
  printing::PrintPreviewMessageHandler::FromPage(*page()).PrintToPDF(
      settings, [isolate,
                 context = std::make_shared<v8::Global<v8::Context>>(
                     isolate, isolate->GetCurrentContext()),
                 callback = std::make_shared<v8::Global<v8::Function>>(
                     isolate, callback)](std::optional<std::string> pdf) {
        fenk::Locker locker(isolate);
        const auto local_context = context->Get(isolate);
        v8::Context::Scope scope(local_context);
        v8::Local<v8::Value> arguments[2] = {v8::Null(isolate),
                                             v8::Null(isolate)};
        v8::Local<v8::Object> buffer;
        if (pdf && node::Buffer::Copy(isolate, pdf->data(), pdf->size())
                       .ToLocal(&buffer)) {
          arguments[1] = buffer;
        } else {
          arguments[0] = v8::Exception::Error(
              fenk::StringToV8(isolate, "Fail to generate PDF"));
        }
        fenk::CallScript(isolate, callback->Get(isolate),
                         local_context->Global(), arguments);
      });
}

}  // namespace ulvo::api
