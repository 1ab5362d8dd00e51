// Turns the developer-tools front end's embedder messages into calls of its
// delegate, the inspectable page that hosts the front end: it finds the
// method's handler and checks that the parameters are exactly the ones that the
// method takes. The inspectable page owns it. UI thread.

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/base/value.h"

namespace quellmark {

class DevToolsEmbedderMessageDispatcher {
 public:
  // Answers the front end; a null result is no result.
  using DispatchCallback = std::function<void(const base::Value* result)>;

  class Delegate {
   public:
    virtual ~Delegate() = default;

    virtual void BringToFront() = 0;
    virtual void CloseWindow() = 0;
    virtual void LoadCompleted() = 0;
    virtual void SetInspectedPageBounds(const base::Rect& rect) = 0;
    virtual void InspectElementCompleted() = 0;
    virtual void InspectedURLChanged(const std::string& url) = 0;
    virtual void SetIsDocked(const DispatchCallback& callback, bool docked) = 0;
    virtual void OpenInNewTab(const std::string& url) = 0;
    virtual void SaveToFile(const std::string& url, const std::string& content,
                            bool save_as) = 0;
    virtual void AppendToFile(const std::string& url,
                              const std::string& content) = 0;
    virtual void RequestFileSystems() = 0;
    virtual void AddFileSystem() = 0;
    virtual void RemoveFileSystem(const std::string& file_system_path) = 0;
    virtual void UpgradeDraggedFileSystemPermissions(
        const std::string& file_system_url) = 0;
    virtual void IndexPath(int request_id,
                           const std::string& file_system_path) = 0;
    virtual void StopIndexing(int request_id) = 0;
    virtual void LoadNetworkResource(const DispatchCallback& callback,
                                     const std::string& url,
                                     const std::string& headers,
                                     int stream_id) = 0;
    virtual void SearchInPath(int request_id,
                              const std::string& file_system_path,
                              const std::string& query) = 0;
    virtual void SetWhitelistedShortcuts(const std::string& message) = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    virtual void ResetZoom() = 0;
    virtual void SetDevicesUpdatesEnabled(bool enabled) = 0;
    virtual void SendMessageToBrowser(const std::string& message) = 0;
    virtual void RecordActionUMA(const std::string& name, int action) = 0;
    virtual void SendJsonRequest(const DispatchCallback& callback,
                                 const std::string& browser_id,
                                 const std::string& url) = 0;
    virtual void GetPreferences(const DispatchCallback& callback) = 0;
    virtual void SetPreference(const std::string& name,
                               const std::string& value) = 0;
    virtual void RemovePreference(const std::string& name) = 0;
    virtual void ClearPreferences() = 0;
  };

  // The delegate must outlive the dispatcher.
  static std::unique_ptr<DevToolsEmbedderMessageDispatcher>
  CreateForDevToolsFrontend(Delegate* delegate);

  // False if the method is unknown or its parameters do not fit; then nothing
  // runs, and the callback neither.
  bool Dispatch(const DispatchCallback& callback, const std::string& method,
                const base::ListValue& params) const;

 private:
  using Handler = std::function<bool(const DispatchCallback& callback,
                                     const base::ListValue& params)>;

  std::map<std::string, Handler> handlers_;
};

}  // namespace quellmark
