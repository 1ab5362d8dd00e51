// The main process's end of a page's renderer processes. A page gets a new one
// after a crash, and WebKit may launch more: for a document that asks for
// isolation, or for a service worker.
//
// WebKit ends a renderer on its own for some reasons that it tells the view
// nothing of (the network process refusing a request, say), and reloads the
// page only once it is shown, which a page without a window never is. The end
// of the page's last renderer is therefore news of its own: a load that had
// not committed is asked for once more, and otherwise the view hears that its
// renderer has crashed, as from WebKit.

#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <map>

#include "platform/base/internal/signals.h"
#include "platform/base/scoped_fd.h"
#include "platform/base/timer.h"
#include "platform/engine/internal/document_print_requests.h"
#include "platform/engine/internal/frame_requests.h"
#include "platform/engine/internal/guest_attachments.h"
#include "platform/engine/internal/media_access_requests.h"
#include "platform/engine/internal/media_requests.h"
#include "platform/engine/internal/notification_requests.h"
#include "platform/engine/internal/renderer_tracer.h"
#include "platform/engine/internal/spelling_verdicts.h"
#include "platform/engine/page.h"
#include "platform/engine/render_process_host.h"
#include "platform/ipc/channel.h"

namespace engine {

class RendererHost {
 public:
  // `launched` is our end of the socket pair of a renderer that was launched
  // for the view ahead of its page, if one was.
  RendererHost(Page& page, WebKitWebView* view, base::ScopedFd launched);
  ~RendererHost();

  int process_id() const { return process_id_; }
  // Whether the page has the renderer, or is to.
  bool HasProcess(int id) const {
    return id == process_id_ || processes_.contains(id);
  }
  bool Send(ipc::Message message);

  // Before each load. A renderer launched ahead learns its switches at the
  // first, as one that WebKit launches for that load would.
  void WillLoad();

  // WebKit's spelling checks from now on are for this page, as after a key,
  // a click or focus.
  void WillEdit();
  // Makes an edit of the product's in the page, whose checks are the page's.
  void Edit(std::function<void()> edit);

 private:
  void OnLaunched();
  void Connect(base::ScopedFd socket);
  void OnClosed(int process_id);
  void OnLastRendererEnded();
  void OnTerminated();
  void OnMessage(int process_id, const ipc::Message& message);
  void MakeCurrent(int process_id);
  void ProvideUserGesture(WebKitUserMessage* request);

  Page& page_;
  WebKitWebView* const view_;
  // Of the process that shows the page, or is to.
  int process_id_;
  bool was_launched_ = false;
  // Whether WebKit has told of the end of the page's renderer since it last
  // started, or we have in its place.
  bool has_news_of_end_ = false;
  bool told_of_end_itself_ = false;
  bool is_telling_of_end_ = false;
  base::Timer news_of_end_timer_;
  base::ScopedFd launched_ahead_;
  std::map<int, ipc::Channel> channels_;
  std::map<int, RenderProcessHost> processes_;
  std::map<int, RendererTracer> tracers_;
  std::map<int, MediaRequests> media_;
  std::map<int, MediaAccessRequests> media_access_;
  std::map<int, NotificationRequests> notifications_;
  std::map<int, SpellingVerdicts> spelling_;
  std::map<int, FrameRequests> frame_requests_;
  std::map<int, GuestAttachments> guests_;
  std::map<int, DocumentPrintRequests> document_printing_;
  base::Signals signals_;
};

}  // namespace engine
