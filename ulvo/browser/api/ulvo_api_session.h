// The script object of a browser context. There is at most one for a context,
// and it keeps that context alive. It announces the context's downloads.

#pragma once

#include "platform/base/task_runner.h"
#include "ulvo/browser/api/trackable_object.h"
#include "ulvo/browser/ulvo_browser_context.h"

namespace ulvo::api {

class Session : public TrackableObject<Session>,
                private engine::DownloadManagerObserver {
 public:
  static constexpr char kClassName[] = "Session";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<Session> builder);

  static fenk::Handle<Session> FromPartition(v8::Isolate* isolate,
                                             const std::string& partition,
                                             bool in_memory);

  explicit Session(std::shared_ptr<UlvoBrowserContext> context);
  ~Session() override;

  const std::shared_ptr<UlvoBrowserContext>& browser_context() const {
    return browser_context_;
  }

 private:
  void SetProxy(const std::string& config, const base::Closure& done);
  void ResolveProxy(const base::Url& url,
                    const std::function<void(std::string)>& done);
  void SetCertVerifyProc(v8::Local<v8::Value> value, fenk::Arguments* args);
  void SetDownloadPath(const std::filesystem::path& path);

  // engine::DownloadManagerObserver, in ulvo_api_session_downloads.cc:
  void OnDownloadCreated(engine::DownloadManager& manager,
                         engine::DownloadItem& item) override;

  v8::Local<v8::Value> GetCookies(v8::Isolate* isolate);

  void ClearCache(const std::function<void(int)>& done);
  void ClearStorageData(fenk::Arguments* args);

  void EnableNetworkEmulation(const fenk::Dictionary& options);
  void DisableNetworkEmulation();

  const std::shared_ptr<UlvoBrowserContext> browser_context_;
  // Made when first asked for.
  v8::Global<v8::Value> cookies_;
};

}  // namespace ulvo::api
