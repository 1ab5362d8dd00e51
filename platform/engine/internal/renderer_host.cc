/*
 * Gives each renderer launched for one view an id, a channel and a set of helpers, kept in maps
 * under that id. A socket arrives through OnLaunched, or through WillLoad if the renderer was
 * launched ahead, and Connect makes the entries; OnMessage offers messages to them in turn, and
 * OnClosed removes them. The current id changes only in MakeCurrent, when another renderer creates
 * the page's document. The end of a renderer can show both as a closed channel and as a WebKit
 * signal, and three flags keep the two from being told as separate ends.
 */
#include "platform/engine/internal/renderer_host.h"

#include "platform/base/internal/async.h"
#include "platform/engine/browser_client.h"
#include "platform/engine/clipboard.h"
#include "platform/engine/hooks/web_process.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/internal/page_impl.h"

namespace engine {
namespace {

// WebKit hears of a crash on a connection of its own, which it may read after
// ours. It tells of an end that it brought about before we notice it.
constexpr std::chrono::seconds kTimeForNewsOfEnd(1);

// One count for all pages, starting at 1, so that no two renderers share an id. These are not the
// system's process ids.
int NewProcessId() {
  static int last_id = 0;
  return ++last_id;
}

}  // namespace

// The id is set aside before any renderer has connected, so process_id() has a value from the
// start.
RendererHost::RendererHost(Page& page, WebKitWebView* view,
                           base::ScopedFd launched)
    : page_(page),
      view_(view),
      process_id_(NewProcessId()),
      launched_ahead_(std::move(launched)) {
  signals_.Connect(webkit_web_view_get_context(view),
                   "initialize-web-extensions", [this] { OnLaunched(); });
  signals_.Connect(
      view, "web-process-terminated",
      [this](WebKitWebProcessTerminationReason) { OnTerminated(); });
  signals_.Connect(
      view, "user-message-received", [this](WebKitUserMessage* message) {
        if (!g_str_equal(webkit_user_message_get_name(message), kUserGesture))
          return false;
        ProvideUserGesture(message);
        return true;
      });
  for (const char* signal :
       {"key-press-event", "button-press-event", "focus-in-event"}) {
    // Returning false lets the event go on to the view.
    signals_.Connect(view, signal, [this](GdkEvent*) {
      WillEdit();
      return false;
    });
  }
}

RendererHost::~RendererHost() {
  // Renderers whose channels closed earlier are no longer in the map; OnClosed has told the client
  // of those.
  for (const auto& [id, process] : processes_)
    BrowserClient::Get().RenderProcessGone(id);
}

bool RendererHost::Send(ipc::Message message) {
  // False while the current renderer has no channel, either not yet or no longer.
  const auto channel = channels_.find(process_id_);
  return channel != channels_.end() && channel->second.Send(std::move(message));
}

void RendererHost::WillLoad() {
  if (launched_ahead_.is_valid()) Connect(std::move(launched_ahead_));
}

void RendererHost::OnLaunched() {
  Connect(hooks::TakeSocketOfLaunchedWebProcess());
}

void RendererHost::Connect(base::ScopedFd socket) {
  if (!socket.is_valid()) return;
  // The first renderer takes the id that the constructor set aside, and later ones get new ids. If
  // 7 was set aside, the first is 7 and the next might be 8, but process_id_ stays 7 until 8
  // creates a document.
  const int id =
      std::exchange(was_launched_, true) ? NewProcessId() : process_id_;
  // The id is bound by value, so messages stay tied to their sender when process_id_ changes.
  ipc::Channel::Listener listener = {
      .on_message = std::bind_front(&RendererHost::OnMessage, this, id),
      .on_closed = [this, id] { OnClosed(id); }};
  ipc::Channel& channel =
      channels_
          .try_emplace(id, std::move(socket), ipc::Channel::Side::kParent,
                       std::move(listener))
          .first->second;

  base::CommandLine switches({});
  BrowserClient::Get().AppendExtraCommandLineSwitches(page_, switches);
  // Goes out before the client hears of the process, so that the switches precede whatever the
  // client may send it.
  channel.Send(RendererMsg_Switches::Create(switches.argv()));
  BrowserClient::Get().RenderProcessWillLaunch(
      processes_.try_emplace(id, id, page_.browser_context(), channel)
          .first->second);
  tracers_.try_emplace(id, channel);
  media_.try_emplace(id, channel, page_.browser_context(),
                     webkit_web_view_get_page_id(view_));
  media_access_.try_emplace(id, channel, page_, id,
                            webkit_web_view_get_page_id(view_));
  notifications_.try_emplace(id, channel, page_.browser_context(),
                             webkit_web_view_get_page_id(view_));
  spelling_.try_emplace(id, view_);
  frame_requests_.try_emplace(id, view_);
  guests_.try_emplace(id, page_, id);
  document_printing_.try_emplace(id, channel, view_);
  base::TraceInstant(base::TraceCategory::kLoading, "LaunchRenderer");
  // What WebKit tells from now on is of this renderer.
  told_of_end_itself_ = false;
  // A further renderer may never show the page, so its readiness is announced by MakeCurrent
  // instead.
  if (id == process_id_) {
    has_news_of_end_ = false;
    page_.observers().Notify(&PageObserver::RenderViewReady);
  }
}

void RendererHost::OnClosed(int process_id) {
  // The client is told while the process's entry still exists. The channel is erased last because
  // helpers, such as the tracer, hold a reference to it.
  BrowserClient::Get().RenderProcessGone(process_id);
  processes_.erase(process_id);
  document_printing_.erase(process_id);
  frame_requests_.erase(process_id);
  spelling_.erase(process_id);
  guests_.erase(process_id);
  notifications_.erase(process_id);
  media_access_.erase(process_id);
  media_.erase(process_id);
  tracers_.erase(process_id);
  channels_.erase(process_id);
  if (channels_.empty() && !has_news_of_end_)
    news_of_end_timer_.Start(kTimeForNewsOfEnd,
                             [this] { OnLastRendererEnded(); });
}

void RendererHost::OnLastRendererEnded() {
  // During the wait a new renderer may have connected, or WebKit may have told of the end itself.
  if (!channels_.empty() || has_news_of_end_) return;
  if (page_.impl().navigator().RetryUncommittedLoad()) return;
  // Set before the signal goes out. is_telling_of_end_ has OnTerminated ignore our own emission,
  // while told_of_end_itself_ stays set to catch a late one from WebKit.
  has_news_of_end_ = told_of_end_itself_ = true;
  is_telling_of_end_ = true;
  // A handler may destroy the page, after which no member may be touched.
  const auto alive = page_.GetWeakPtr();
  g_signal_emit_by_name(view_, "web-process-terminated",
                        WEBKIT_WEB_PROCESS_CRASHED);
  if (alive) is_telling_of_end_ = false;
}

void RendererHost::OnTerminated() {
  if (is_telling_of_end_) return;
  // The page has heard of that end already.
  if (std::exchange(told_of_end_itself_, false))
    return g_signal_stop_emission_by_name(view_, "web-process-terminated");
  has_news_of_end_ = true;
}

void RendererHost::OnMessage(int process_id, const ipc::Message& message) {
  // Comes first, so that the sender is already current when its later messages are handled. Below,
  // the first to recognise a message ends the search, and what nobody claims goes to the page's
  // observers.
  if (RendererHostMsg_DidCreateDocument::Dispatch(
          message, [&] { MakeCurrent(process_id); }))
    return;
  if (DispatchClipboardMessage(message)) return;
  if (processes_.at(process_id).OnMessageReceived(message)) return;
  if (BrowserClient::Get().OnRendererMessage(page_, processes_.at(process_id),
                                             message))
    return;
  if (tracers_.at(process_id).OnMessage(message)) return;
  if (media_.at(process_id).OnMessage(message)) return;
  if (media_access_.at(process_id).OnMessage(message)) return;
  if (notifications_.at(process_id).OnMessage(message)) return;
  if (spelling_.at(process_id).OnMessage(message)) return;
  if (frame_requests_.at(process_id).OnMessage(message)) return;
  if (guests_.at(process_id).OnMessage(message)) return;
  if (RendererHostMsg_DidCommitSubframe::Dispatch(
          message, [this](const std::string& url) {
            page_.observers().Notify(
                &PageObserver::DidCommitProvisionalLoadForFrame, base::Url(url),
                false);
          }))
    return;
  if (document_printing_.at(process_id).OnMessage(message)) return;
  page_.observers().Notify(&PageObserver::OnMessageReceived, message);
}

void RendererHost::MakeCurrent(int process_id) {
  if (process_id == process_id_) return;
  // Whatever was known of an end concerned the previous renderer.
  has_news_of_end_ = told_of_end_itself_ = false;
  const auto alive = page_.GetWeakPtr();
  // The exchange takes effect before observers run: on a change from 7 to 8 they are told that 7
  // is gone, and process_id() already gives 8.
  page_.observers().Notify(&PageObserver::RenderViewDeleted,
                           std::exchange(process_id_, process_id));
  if (alive) page_.observers().Notify(&PageObserver::RenderViewReady);
}

void RendererHost::WillEdit() {
  const auto spelling = spelling_.find(process_id_);
  // With no renderer connected there are no verdicts to use, and those of another page must not
  // stay current.
  if (spelling == spelling_.end()) return SpellingVerdicts::ClearCurrent();
  spelling->second.MakeCurrent();
}

void RendererHost::Edit(std::function<void()> edit) {
  const auto spelling = spelling_.find(process_id_);
  // The edit is made even without a renderer.
  if (spelling == spelling_.end()) {
    SpellingVerdicts::ClearCurrent();
    return edit();
  }
  spelling->second.Edit(std::move(edit));
}

void RendererHost::ProvideUserGesture(WebKitUserMessage* request) {
  const std::string script = std::string(kUserGesture) + "()";
  // Runs in the script world named by kUserGesture, apart from the page's own script. The request
  // is kept referenced until the script ends, and the reply is sent whether or not it succeeded.
  base::CallAsync(webkit_web_view_evaluate_javascript, view_, script.c_str(),
                  -1, kUserGesture, nullptr,
                  nullptr)([request = base::GObjectPtr<WebKitUserMessage>(
                                g_object_ref(request))](GAsyncResult*) {
    webkit_user_message_send_reply(
        request.get(), webkit_user_message_new(kUserGesture, nullptr));
  });
}

}  // namespace engine
