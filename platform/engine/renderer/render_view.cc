/*
 * Ties the renderer's side of a page to the documents that come and go in its frames. The
 * constructor makes the helpers and connects one signal handler; for each new document it hears
 * of, that handler installs the helpers, tells the observers and reports to the main process. It
 * also notes the frame in a list, which the search for the focused frame walks later. The
 * remaining methods run script in the main frame or send requests over the channel.
 */
#include "platform/engine/renderer/render_view.h"

#include "platform/base/internal/async.h"
#include "platform/base/strings.h"
#include "platform/base/task_runner.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/internal/script_context_impl.h"
#include "platform/engine/renderer/internal/color_inputs.js.h"
#include "platform/engine/renderer/internal/console_messages.h"
#include "platform/engine/renderer/internal/device_emulation.h"
#include "platform/engine/renderer/internal/execute_script.js.h"
#include "platform/engine/renderer/internal/file_inputs.h"
#include "platform/engine/renderer/internal/guest_auto_resize.h"
#include "platform/engine/renderer/internal/holds_focus.js.h"
#include "platform/engine/renderer/internal/injected_keys.h"
#include "platform/engine/renderer/internal/page_media.h"
#include "platform/engine/renderer/internal/page_notifications.h"
#include "platform/engine/renderer/internal/page_print.js.h"
#include "platform/engine/renderer/internal/page_speech.h"
#include "platform/engine/renderer/internal/page_spelling.h"
#include "platform/engine/renderer/internal/render_frame_impl.h"
#include "platform/engine/renderer/internal/render_view_impl.h"
#include "platform/engine/renderer/internal/renderer_process.h"
#include "platform/engine/renderer/internal/request_tags.h"
#include "platform/engine/renderer/renderer_client.h"

namespace engine {
namespace {

using ValuePtr = base::GObjectPtr<JSCValue>;

// The closure moves to the heap and belongs to the script function: JavaScriptCore runs the
// deleter once the function is gone. The caller owns only the returned reference.
ValuePtr NewFunction(JSCContext* context, base::Closure closure) {
  return ValuePtr(jsc_value_new_function(
      context, nullptr,
      G_CALLBACK(+[](base::Closure* closure) { (*closure)(); }),
      new base::Closure(std::move(closure)),
      [](gpointer closure) { delete static_cast<base::Closure*>(closure); },
      G_TYPE_NONE, 0));
}

void TraceLoads(RenderView::Impl& view) {
  constexpr auto kCategory = base::TraceCategory::kLoading;
  view.signals().Connect(view.page(), "send-request",
                         [](WebKitURIRequest* request, WebKitURIResponse*) {
                           base::TraceInstant(
                               kCategory, "SendRequest",
                               webkit_uri_request_get_uri(request));
                           // False lets WebKit go on with the request; true would stop it.
                           return false;
                         });
  view.signals().Connect(view.page(), "document-loaded", [] {
    base::TraceInstant(kCategory, "DocumentLoaded");
  });
}

// WrapScriptContext() retains the context, so the result stays usable after the frame has moved on
// to another document.
ScriptContext GetFrameContext(WebKitFrame* frame) {
  // Its replacement cannot share memory with script.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return WrapScriptContext(webkit_frame_get_javascript_global_context(frame));
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// The first, empty document of a frame is no load of its own.
void ReportSubframeCommit(ipc::Channel& channel, WebKitFrame* frame) {
  // The comparison is exact: a null or empty address and "about:blank" send nothing, while
  // "about:blank#a" is reported.
  const char* const url = webkit_frame_get_uri(frame);
  if (url && *url && g_strcmp0(url, "about:blank") != 0)
    channel.Send(RendererHostMsg_DidCommitSubframe::Create(url));
}

// The frame's own RenderFrame, which it is known by from then on.
std::unique_ptr<RenderViewObserver> CreatePagePlugins(RenderView& view) {
  RendererClient* const client = RendererProcess::GetClient();
  return client ? client->CreatePagePlugins(view) : nullptr;
}

// Drops the entries whose WebKitFrame is gone, then looks for `frame` by pointer and adds it if it
// is new. A frame thus keeps one entry through all its documents.
RenderFrame FrameOf(std::vector<RenderFrame>& frames, WebKitFrame* frame) {
  std::erase_if(frames, [](const RenderFrame& known) {
    return !base::GObjectPtr<WebKitFrame>(known.impl().Get());
  });
  for (const RenderFrame& known : frames) {
    if (base::GObjectPtr<WebKitFrame>(known.impl().Get()).get() == frame)
      return known;
  }
  // Returned as a copy that shares its Impl with the stored entry, so it stays valid when the
  // vector grows or loses entries.
  return frames.emplace_back(std::make_shared<RenderFrame::Impl>(frame));
}

}  // namespace

// The helpers and plug-ins get the view while it is still being built. By the order of the
// members, its channel, observers and Impl are ready by then, but `frames_` and `weak_factory_`
// are not, so their constructors must not call what uses those.
RenderView::RenderView(ipc::Channel& channel, std::unique_ptr<Impl> impl)
    : channel_(channel),
      impl_(std::move(impl)),
      notifications_(std::make_unique<PageNotifications>(*this)),
      media_(std::make_unique<PageMedia>(*this)),
      speech_(std::make_unique<PageSpeech>(*this)),
      injected_keys_(std::make_unique<InjectedKeys>(*this)),
      spelling_(std::make_unique<PageSpelling>(*this)),
      auto_resize_(std::make_unique<GuestAutoResize>(*this)),
      device_emulation_(std::make_unique<DeviceEmulation>(*this)),
      plugins_(CreatePagePlugins(*this)) {
  TraceLoads(*impl_);
  TagRequests(impl_->page(), impl_->signals());
  // Until a frame has had a script context, WebKit announces none of its
  // documents, and those without scripts would go unnoticed.
  impl_->GetContext();
  ForwardConsoleMessages(*impl_, channel_);
  // Connected after GetContext() above, so that the context of the empty first document does not
  // pass through here as a new one.
  impl_->signals().Connect(
      webkit_script_world_get_default(), "window-object-cleared",
      [this](WebKitWebPage*, WebKitFrame* frame) {
        const ScriptContext context = GetFrameContext(frame);
        WatchFileInputs(context, channel_);
        context.Evaluate(embedded::kColorInputsJs, "vantorin:color-inputs");
        notifications_->Install(context);
        media_->Install(context);
        speech_->Install(context);
        injected_keys_->Install(context);
        spelling_->Install(context);
        device_emulation_->Install(context);
        // Noted before the observers are told, so that GetFocusedFrame() can already find this
        // frame when one of them asks.
        const RenderFrame render_frame = FrameOf(frames_, frame);
        InstallPrint(context, render_frame);
        // For the main frame this comes before OnWindowObjectCleared(), which drops the spell
        // checker. A client set in DidClearWindowObject() would be lost again; one set in
        // DidCreateScriptContext() stays.
        observers_.Notify(&RenderViewObserver::DidClearWindowObject,
                          render_frame);
        if (webkit_frame_is_main_frame(frame)) {
          OnWindowObjectCleared();
        } else {
          ReportSubframeCommit(channel_, frame);
        }
      });
}

// Defined here because the header only declares the helper classes, and unique_ptr needs them
// complete. The plug-ins go first, then the helpers, then the Impl they were built on.
RenderView::~RenderView() = default;

ScriptContext RenderView::GetScriptContext() const {
  return GetFrameContext(impl_->GetMainFrame());
}

// Does not look in `frames_`, so it shares no Impl with the RenderFrame that observers were given
// for the same frame.
RenderFrame RenderView::GetMainFrame() const {
  return RenderFrame(
      std::make_shared<RenderFrame::Impl>(impl_->GetMainFrame()));
}

// Asks the frames in the order in which they were first noted and takes the first that answers
// true. A frame that has left the page, a script that throws and an answer that is no boolean all
// count as no.
std::optional<RenderFrame> RenderView::GetFocusedFrame() const {
  for (const RenderFrame& frame : frames_) {
    const auto context = frame.GetScriptContext();
    const auto focused =
        context ? context->Evaluate(embedded::kHoldsFocusJs, "vantorin:focus")
                : std::nullopt;
    if (focused && std::holds_alternative<bool>(*focused) &&
        std::get<bool>(*focused))
      return frame;
  }
  return std::nullopt;
}

void RenderView::InstallPrint(const ScriptContext& context,
                              const RenderFrame& frame) {
  const auto print = [weak = weak_factory_.GetWeakPtr(),
                      frame](std::span<ScriptValue>) -> ScriptValue {
    // Printing asks the main process and waits for it; the script does not.
    base::TaskRunner::Current()->PostTask([weak, frame] {
      if (weak) weak->observers_.Notify(&RenderViewObserver::PrintPage, frame);
    });
    return {};
  };
  // The embedded script evaluates to a function, which is then called with the native one. If
  // evaluating it throws, nothing is installed.
  if (const auto install =
          context.Evaluate(embedded::kPagePrintJs, "vantorin:print")) {
    context.Call(std::get<ScriptObject>(*install),
                 {context.CreateFunction(print)});
  }
}

// The embedded function gets an evaluator, the code and the address. Evaluate() would merely log
// an exception, whereas the evaluator hands it on to the script that called it.
void RenderView::ExecuteScript(const std::u16string& code) {
  const base::TraceScope trace(base::TraceCategory::kScript, "ExecuteScript");
  const ScriptContext context = GetScriptContext();
  // Under the document's own address, or the page would not be told the error.
  const char* url = webkit_frame_get_uri(impl_->GetMainFrame());
  if (const auto execute = context.Evaluate(embedded::kExecuteScriptJs, url)) {
    context.Call(std::get<ScriptObject>(*execute),
                 {context.CreateEvaluator(), code, base::Utf8ToUtf16(url)});
  }
}

// Puts a function into a script world of its own and sends the view a message of the same name, so
// that the function can be called there as part of a gesture. That call or the reply to the
// message runs `action`, whichever comes first.
void RenderView::RunWithUserGesture(base::Closure action) {
  const auto run_once =
      [pending = std::make_shared<base::Closure>(std::move(action))] {
        // Both copies of the lambda share `pending`. Emptying it before the call means that a
        // second call, even one from within `action`, finds nothing to run.
        if (const base::Closure action = std::exchange(*pending, nullptr))
          action();
      };
  static WebKitScriptWorld* const world =
      webkit_script_world_new_with_name(kUserGesture);
  const auto context = impl_->GetContext(world);
  jsc_context_set_value(context.get(), kUserGesture,
                        NewFunction(context.get(), run_once).get());

  // Paused before the message leaves and resumed only after run_once(), so that no channel message
  // is handled ahead of `action`. The callback also comes when sending fails, so the channel does
  // not stay paused.
  channel_.Pause();
  base::CallAsync(webkit_web_page_send_message_to_view, impl_->page(),
                  webkit_user_message_new(kUserGesture, nullptr),
                  nullptr)([this, run_once](GAsyncResult*) {
    run_once();  // Without the gesture, if a navigation took the function away.
    channel_.Resume();
  });
}

void RenderView::SetMainFrameName(const std::string& name) {
  // A world of our own sees the frame's name, but not what the page has put
  // in its place.
  static WebKitScriptWorld* const world =
      webkit_script_world_new_with_name("vantorin:frame-name");
  const auto context = impl_->GetContext(world);
  const ValuePtr global(jsc_context_get_global_object(context.get()));
  const ValuePtr value(jsc_value_new_string(context.get(), name.c_str()));
  // Worlds have separate script objects but share the window beneath, so the page reads this value
  // in its own world.
  jsc_value_object_set_property(global.get(), "name", value.get());
}

double RenderView::GetZoomFactor() {
  return RendererHostMsg_GetZoomFactor::Call(channel_).value_or(1);
}

double RenderView::SetZoomFactor(double factor) {
  // Without an answer the result is 1, whatever was asked for: SetZoomFactor(1.5) then returns 1.
  return RendererHostMsg_SetZoomFactor::Call(channel_, factor).value_or(1);
}

void RenderView::RegisterSecureScheme(const std::string& scheme) {
  RendererHostMsg_RegisterSecureScheme::Call(channel_, scheme);
}

void RenderView::ExemptSchemeFromCsp(const std::string& scheme) {
  RendererHostMsg_ExemptSchemeFromCsp::Call(channel_, scheme);
}

// The pointer is borrowed: a new client or a new main document can end its life, so ask again
// rather than keep it.
SpellCheckClient* RenderView::spell_check_client() const {
  return spelling_->client();
}

void RenderView::SetSpellCheckClient(std::shared_ptr<SpellCheckClient> client) {
  spelling_->SetClient(std::move(client));
}

void RenderView::OnWindowObjectCleared() {
  const base::TraceScope trace(base::TraceCategory::kLoading, "CreateDocument");
  // It answers from the scripts of the document that goes.
  spelling_->SetClient(nullptr);
  // Sent before the observers run, so that whatever they send about the document follows the news
  // of it.
  channel_.Send(RendererHostMsg_DidCreateDocument::Create());
  observers_.Notify(&RenderViewObserver::DidCreateScriptContext);
}

}  // namespace engine
