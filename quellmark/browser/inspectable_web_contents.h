// Owns a page that the product manages, and can open developer tools for it:
// WebKit's inspector front end in a page of its own, docked beside the page in
// its window or in a window of its own. As the front end's embedder it carries
// the protocol between the front end and the page's agent, carries out the
// front end's embedder messages, keeps the tools' window bounds, zoom and
// settings in the preferences of the page's browser context, and passes file
// saves and workspaces to its delegate. UI thread only.

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/base/weak_ptr.h"
#include "platform/desktop/view.h"
#include "platform/engine/devtools_agent_host.h"
#include "platform/engine/devtools_frontend_host.h"
#include "platform/engine/page.h"
#include "quellmark/browser/devtools_embedder_message_dispatcher.h"
#include "quellmark/browser/inspectable_web_contents_view.h"
#include "quellmark/browser/pref_service.h"

namespace quellmark {

// Answers the front end later, through CallClientFunction.
class InspectableWebContentsDelegate {
 public:
  virtual void DevToolsSaveToFile(const std::string& url,
                                  const std::string& content, bool save_as) {}
  virtual void DevToolsAppendToFile(const std::string& url,
                                    const std::string& content) {}
  // An empty path lets the user choose a folder.
  virtual void DevToolsAddFileSystem(const std::filesystem::path& path) {}
  virtual void DevToolsRemoveFileSystem(const std::filesystem::path& path) {}

 protected:
  ~InspectableWebContentsDelegate() = default;
};

class InspectableWebContents final
    : private engine::DevToolsFrontendHost::Delegate,
      private engine::DevToolsAgentHostClient,
      private engine::PageDelegate,
      private DevToolsEmbedderMessageDispatcher::Delegate {
 public:
  static void RegisterPrefs(PrefRegistry& registry);

  explicit InspectableWebContents(std::unique_ptr<engine::Page> page);
  ~InspectableWebContents() override;

  // The inspected page: the engine's, not its script object.
  engine::Page* GetWebContents() const { return page_.get(); }
  // The page of the tools' front end. Null while the tools are closed.
  engine::Page* GetDevToolsWebContents() const { return devtools_page_.get(); }
  // The desktop view that holds the page and the docked tools, to place in a
  // window; view() is the object that lays them out.
  desktop::View* GetView() const { return view_->GetView(); }
  InspectableWebContentsView& view() const { return *view_; }

  void SetDelegate(InspectableWebContentsDelegate* delegate) {
    delegate_ = delegate;
  }
  InspectableWebContentsDelegate* GetDelegate() const { return delegate_; }
  // Read when the tools next open.
  void SetCanDock(bool can_dock) { can_dock_ = can_dock; }

  void ShowDevTools();
  void CloseDevTools();
  bool IsDevToolsViewShowing() const;
  // Points the tools at another target, such as a worker.
  void AttachTo(std::shared_ptr<engine::DevToolsAgentHost> host);
  void Detach();
  // Selects the element at a point of the page once the tools have loaded.
  void InspectElement(int x, int y);

  // Runs `name`(first, second, third) in the front end; the arguments pass as
  // JSON, and trailing absent ones are left out.
  void CallClientFunction(const std::string& name,
                          const base::Value* first = nullptr,
                          const base::Value* second = nullptr,
                          const base::Value* third = nullptr);

  base::Rect GetDevToolsBounds() const { return devtools_bounds_; }
  void SaveDevToolsBounds(const base::Rect& bounds);
  double GetDevToolsZoomLevel() const;
  void UpdateDevToolsZoomLevel(double level);
  // A key that the tools' page had no use for in a window of its own: the
  // inspected page's delegate handles it, so the page's window answers its
  // accelerators there too. Docked tools share the page's window anyway.
  void HandleDevToolsKey(const desktop::KeyEvent& event);

 private:
  PrefService& prefs() const;
  void SendMessageAck(int request_id, const base::Value* result);
  void SetZoomLevel(double level);
  void LoadFrontend();
  void AttachWhenLoaded();
  // Takes the tools' page and what serves it out of use, and deletes them
  // soon: the call may come from within one of their own notifications.
  void DiscardDevToolsPage();

  // engine::DevToolsFrontendHost::Delegate:
  void HandleMessageFromDevToolsFrontend(const std::string& message) override;
  void HandleMessageFromDevToolsFrontendToBackend(
      const std::string& message) override;

  // engine::DevToolsAgentHostClient:
  void DispatchProtocolMessage(engine::DevToolsAgentHost& host,
                               const std::string& message) override;
  void AgentHostClosed(engine::DevToolsAgentHost& host) override;

  // engine::PageDelegate, of the tools' page:
  bool OpenURLFromTab(engine::Page& page, const base::Url& url,
                      engine::WindowOpenDisposition disposition) override {
    return false;
  }
  void CloseContents(engine::Page& page) override { CloseDevTools(); }
  bool AddMessageToConsole(engine::Page& page,
                           const engine::ConsoleMessage& message) override;

  // DevToolsEmbedderMessageDispatcher::Delegate:
  using DispatchCallback = DevToolsEmbedderMessageDispatcher::DispatchCallback;
  void BringToFront() override;
  void CloseWindow() override;
  void LoadCompleted() override;
  void SetInspectedPageBounds(const base::Rect& rect) override;
  void InspectElementCompleted() override {}
  void InspectedURLChanged(const std::string& url) override;
  void SetIsDocked(const DispatchCallback& callback, bool docked) override;
  void OpenInNewTab(const std::string& url) override {}
  void SaveToFile(const std::string& url, const std::string& content,
                  bool save_as) override;
  void AppendToFile(const std::string& url,
                    const std::string& content) override;
  void RequestFileSystems() override;
  void AddFileSystem() override;
  void RemoveFileSystem(const std::string& file_system_path) override;
  void UpgradeDraggedFileSystemPermissions(
      const std::string& file_system_url) override {}
  void IndexPath(int request_id, const std::string& file_system_path) override {
  }
  void StopIndexing(int request_id) override {}
  void LoadNetworkResource(const DispatchCallback& callback,
                           const std::string& url, const std::string& headers,
                           int stream_id) override;
  void SearchInPath(int request_id, const std::string& file_system_path,
                    const std::string& query) override {}
  void SetWhitelistedShortcuts(const std::string& message) override {}
  void ZoomIn() override;
  void ZoomOut() override;
  void ResetZoom() override;
  void SetDevicesUpdatesEnabled(bool enabled) override {}
  void SendMessageToBrowser(const std::string& message) override;
  void RecordActionUMA(const std::string& name, int action) override {}
  void SendJsonRequest(const DispatchCallback& callback,
                       const std::string& browser_id,
                       const std::string& url) override;
  void GetPreferences(const DispatchCallback& callback) override;
  void SetPreference(const std::string& name,
                     const std::string& value) override;
  void RemovePreference(const std::string& name) override;
  void ClearPreferences() override;

  const std::unique_ptr<engine::Page> page_;
  std::unique_ptr<engine::Page> devtools_page_;
  std::unique_ptr<engine::DevToolsFrontendHost> frontend_host_;
  std::unique_ptr<DevToolsEmbedderMessageDispatcher> dispatcher_;
  std::shared_ptr<engine::DevToolsAgentHost> agent_host_;
  bool frontend_loaded_ = false;
  bool can_dock_ = true;
  base::Rect devtools_bounds_;
  DevToolsContentsResizingStrategy strategy_;
  InspectableWebContentsDelegate* delegate_ = nullptr;
  // Held until the front end has loaded, which drops earlier messages.
  std::optional<base::Point> inspect_point_;
  class NetworkResourceLoader;
  std::map<int, std::unique_ptr<NetworkResourceLoader>> pending_requests_;
  int next_request_ = 0;
  std::unique_ptr<InspectableWebContentsView> view_;
  base::WeakPtrFactory<InspectableWebContents> weak_factory_{this};
};

}  // namespace quellmark
