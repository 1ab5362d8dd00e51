// Decides what a page asks for. Any call may destroy the page.

#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/base/url.h"
#include "platform/desktop/key_event.h"
#include "platform/engine/choosers.h"
#include "platform/engine/media_stream.h"
#include "platform/engine/plugin_menu.h"

namespace engine {

class JavaScriptDialogManager;
class Page;

enum class WindowOpenDisposition {
  kCurrentTab,
  kNewForegroundTab,
  kNewBackgroundTab,
  kNewWindow,
};

struct ConsoleMessage {
  enum Level { kDebug = -1, kLog, kWarning, kError };

  int level;
  std::string text;
  int line;
  std::string source_id;
};

class PageDelegate {
 public:
  // The page wants to GET `url`: into its main frame, or elsewhere because of
  // how a link was clicked. True lets the navigation go on in the page itself.
  virtual bool OpenURLFromTab(Page& page, const base::Url& url,
                              WindowOpenDisposition disposition) = 0;
  // By window.open or the target of a link. The page is given no window.
  virtual void NewWindowRequested(Page& page, const base::Url& url,
                                  const std::string& frame_name) {}

  virtual void ActivateContents(Page& page) {}
  virtual void MoveContents(Page& page, const base::Rect& bounds) {}
  virtual void EnterFullscreenModeForTab(Page& page) {}
  virtual void ExitFullscreenModeForTab(Page& page) {}
  virtual bool RequestToLockMouse(Page& page) { return false; }

  virtual void RendererUnresponsive(Page& page) {}
  virtual void RendererResponsive(Page& page) {}

  // False has the message logged.
  virtual bool AddMessageToConsole(Page& page, const ConsoleMessage& message) {
    return false;
  }

  // The page has closed itself. It stays usable until its owner destroys it.
  virtual void CloseContents(Page& page) {}
  // Without one, dialogs are dismissed and no handler can keep its page.
  virtual JavaScriptDialogManager* GetJavaScriptDialogManager() {
    return nullptr;
  }

  // Which capture devices a request of the page gets. The callback may run
  // later, but must run once.
  virtual void RequestMediaAccessPermission(Page& page,
                                            const MediaStreamRequest& request,
                                            MediaResponseCallback callback) {
    callback({}, MediaStreamResult::kInvalidState);
  }
  // Whether the origin may capture at all.
  virtual bool CheckMediaAccessPermission(Page& page,
                                          const std::string& security_origin,
                                          MediaStreamType type) {
    return false;
  }

  virtual void RunFileChooser(Page& page, const FileChooserParams& params,
                              FileChooserCallback callback) {
    callback({});
  }
  // Null refuses. It must neither destroy the page nor run `callback` itself.
  virtual std::unique_ptr<ColorChooser> OpenColorChooser(
      Page& page, base::Rgb initial, ColorChooser::Callback callback) {
    return nullptr;
  }

  // Closes as it returns.
  virtual void ShowPluginContextMenu(Page& page,
                                     const PluginContextMenu& menu) {}

  // A key that `source`, a page in a window other than this page's own, had
  // no use for; this page's window handles it as one of its own.
  virtual void HandleKeyboardEvent(Page& source,
                                   const desktop::KeyEvent& event) {}

 protected:
  virtual ~PageDelegate() = default;
};

}  // namespace engine
