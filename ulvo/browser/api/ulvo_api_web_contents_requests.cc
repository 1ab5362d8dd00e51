// The page object as the delegate of its page: script hears of what the page
// asks for, and may have a say.

#include "ulvo/browser/api/ulvo_api_web_contents.h"
#include "ulvo/browser/native_window.h"
#include "ulvo/common/native_fenk_converters/geometry_converter.h"

namespace ulvo::api {
namespace {

using engine::WindowOpenDisposition;

// In the order of WindowOpenDisposition.
constexpr const char* kDispositionNames[] = {"default", "foreground-tab",
                                             "background-tab", "new-window"};

}  // namespace

bool WebContents::OpenURLFromTab(engine::Page& page, const base::Url& url,
                                 WindowOpenDisposition disposition) {
  if (disposition != WindowOpenDisposition::kCurrentTab) {
    EmitNewWindow(url, "", disposition);
    return false;
  }
  const auto alive = page.GetWeakPtr();
  return !Emit("will-navigate", url) && alive &&
         CommonWebContentsDelegate::OpenURLFromTab(page, url, disposition);
}

void WebContents::NewWindowRequested(engine::Page& page, const base::Url& url,
                                     const std::string& frame_name) {
  EmitNewWindow(url, frame_name, WindowOpenDisposition::kNewForegroundTab);
}

void WebContents::EmitNewWindow(const base::Url& url,
                                const std::string& frame_name,
                                WindowOpenDisposition disposition) {
  Emit(type_ == BROWSER_WINDOW ? "-new-window" : "new-window", url, frame_name,
       kDispositionNames[static_cast<size_t>(disposition)]);
}

void WebContents::CloseContents(engine::Page& page) {
  EmitAndTellWindow("close", &NativeWindow::CloseContents);
}

void WebContents::HandleKeyboardEvent(engine::Page& source,
                                      const desktop::KeyEvent& event) {
  if (type_ == BROWSER_WINDOW) {
    if (NativeWindow* const window = GetOwnerWindow())
      window->HandleKeyboardEvent(event);
  } else if (type_ == WEB_VIEW && guest_delegate()) {
    // A guest's keys are its embedder's.
    engine::Page* const embedder = guest_delegate()->GetOwnerWebContents();
    if (embedder && embedder->delegate())
      embedder->delegate()->HandleKeyboardEvent(source, event);
  }
}

void WebContents::MoveContents(engine::Page& page, const base::Rect& bounds) {
  Emit("move", bounds);
}

void WebContents::EnterFullscreenModeForTab(engine::Page& page) {
  const auto alive = weak_factory_.GetWeakPtr();
  CommonWebContentsDelegate::EnterFullscreenModeForTab(page);
  if (alive) Emit("enter-html-full-screen");
}

void WebContents::ExitFullscreenModeForTab(engine::Page& page) {
  const auto alive = weak_factory_.GetWeakPtr();
  CommonWebContentsDelegate::ExitFullscreenModeForTab(page);
  if (alive) Emit("leave-html-full-screen");
}

void WebContents::RendererUnresponsive(engine::Page& page) {
  EmitAndTellWindow("unresponsive", &NativeWindow::RendererUnresponsive);
}

void WebContents::RendererResponsive(engine::Page& page) {
  EmitAndTellWindow("responsive", &NativeWindow::RendererResponsive);
}

void WebContents::EmitAndTellWindow(const char* name,
                                    void (NativeWindow::*method)()) {
  const auto alive = weak_factory_.GetWeakPtr();
  Emit(name);
  if (alive && type_ == BROWSER_WINDOW && GetOwnerWindow())
    (GetOwnerWindow()->*method)();
}

bool WebContents::AddMessageToConsole(engine::Page& page,
                                      const engine::ConsoleMessage& message) {
  if (type_ == BROWSER_WINDOW) return false;
  Emit("console-message", message.level, message.text, message.line,
       message.source_id);
  return true;
}

}  // namespace ulvo::api
