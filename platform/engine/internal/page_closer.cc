/*
 * Closes a page after its beforeunload and unload handlers have had their turn, and answers the
 * page's script dialogs. RequestClose dispatches beforeunload by script, OnBeforeUnloadDone puts
 * an objection to the dialog manager and then dispatches unload, and Finish tells the delegate to
 * close. One timer serves both stages, against a renderer that does not answer. is_closing_ keeps
 * a second request from starting while one is being carried out.
 */
#include "platform/engine/internal/page_closer.h"

#include "platform/base/internal/async.h"
#include "platform/engine/browser_client.h"
#include "platform/engine/internal/dispatch_unload.js.h"
#include "platform/engine/javascript_dialog_manager.h"

namespace engine {
namespace {

constexpr char kWorld[] = "vantorinClose";

JavaScriptDialogManager* GetDialogManager(Page& page) {
  return page.delegate() ? page.delegate()->GetJavaScriptDialogManager()
                         : nullptr;
}

}  // namespace

PageCloser::PageCloser(Page& page, WebKitWebView* view, FrameScripts& scripts)
    : page_(page), view_(view) {
  scripts.OnReport("close", [this](const base::Value&) { RequestClose(); });
  signals_.Connect(view, "script-dialog", [this](WebKitScriptDialog* dialog) {
    OnScriptDialog(dialog);
    return true;
  });
}

void PageCloser::RequestClose() {
  if (std::exchange(is_closing_, true)) return;
  // Nothing has been loaded, so there are no handlers to run. The timer puts Finish off until
  // RequestClose has returned.
  if (!webkit_web_view_get_uri(view_)) {
    return timeout_.Start({}, [this] { Finish(); });
  }
  timeout_.Start(BrowserClient::Get().GetLimits().unload_patience,
                 [this] { CloseIfNothingToAsk(); });
  // Its answer shows that the renderer has got round to the handlers.
  Dispatch("nothing", [this](JSCValue*) { timeout_.Stop(); });
  // The answer to the dispatch above has stopped the timer by then, so a slow handler is not taken
  // for a hang.
  Dispatch("beforeunload",
           [this](JSCValue* objection) { OnBeforeUnloadDone(objection); });
}

// `done` gets null if the script could not run, as when the renderer is gone.
void PageCloser::Dispatch(const char* event,
                          std::function<void(JSCValue*)> done) {
  // For "unload" the format gives {'type': <'unload'>}; WebKit takes arguments as such a
  // dictionary of boxed values.
  base::CallAsync(webkit_web_view_call_async_javascript_function, view_,
                  embedded::kDispatchUnloadJs, -1,
                  g_variant_new_parsed("{'type': <%s>}", event), kWorld,
                  nullptr,
                  nullptr)([alive = weak_factory_.GetWeakPtr(),
                            done = std::move(done)](GAsyncResult* result) {
    if (!alive) return;
    const base::GObjectPtr<JSCValue> answer(
        webkit_web_view_call_async_javascript_function_finish(alive->view_,
                                                              result, nullptr));
    done(answer.get());
  });
}

void PageCloser::OnBeforeUnloadDone(JSCValue* objection) {
  if (objection && jsc_value_is_string(objection)) {
    // Cleared before asking, so that after a refusal the page can be asked to close again.
    is_closing_ = false;
    const base::GCharPtr message(jsc_value_to_string(objection));
    if (!MayUnload(message.get())) return;
    is_closing_ = true;
  }
  // Timer or answer, whichever comes first, ends in Finish, which invalidates the weak pointers so
  // that a late answer does nothing.
  timeout_.Start(BrowserClient::Get().GetLimits().unload_patience,
                 [this] { Finish(); });
  Dispatch("unload", [this](JSCValue*) { Finish(); });
}

// The renderer is busy. WebKit knows whether its page has any handlers, and
// shows that by closing at once if it has none.
void PageCloser::CloseIfNothingToAsk() {
  bool has_handlers = true;
  // It must not outlive this call, since the handler refers to a local variable.
  base::Signals signals;
  signals.Connect(view_, "close", [&] { has_handlers = false; });
  webkit_web_view_try_close(view_);
  if (!has_handlers) Finish();
}

void PageCloser::Finish() {
  is_closing_ = false;
  timeout_.Stop();
  weak_factory_.InvalidateWeakPtrs();
  // Comes after the state is reset, so a delegate that keeps the page can be sent another request.
  if (page_.delegate()) page_.delegate()->CloseContents(page_);
}

void PageCloser::OnScriptDialog(WebKitScriptDialog* dialog) {
  const std::string message = webkit_script_dialog_get_message(dialog);
  const auto type = webkit_script_dialog_get_dialog_type(dialog);
  if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    return webkit_script_dialog_confirm_set_confirmed(dialog,
                                                      MayUnload(message));
  }
  JavaScriptDialogManager* const manager = GetDialogManager(page_);
  const bool accepted = manager && manager->RunJavaScriptDialog(message);
  // Without a manager a confirm is answered with no, while MayUnload lets the page go.
  if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, accepted);
  }
}

bool PageCloser::MayUnload(const std::string& message) {
  JavaScriptDialogManager* const manager = GetDialogManager(page_);
  if (!manager || manager->RunBeforeUnloadDialog(message)) return true;
  // Navigator hears this and gives up its pending load, which also stops its probe.
  page_.observers().Notify(&PageObserver::BeforeUnloadCancelled);
  return false;
}

}  // namespace engine
