// The script object `app`. The module holds the one instance.

#pragma once

#include "native_fenk/event_emitter.h"
#include "native_fenk/script_class.h"
#include "services/single_instance/process_singleton.h"
#include "ulvo/browser/browser_observer.h"
#include "ulvo/browser/certificate_delegate.h"

namespace ulvo::api {

class App : public fenk::EventEmitter,
            public BrowserObserver,
            public CertificateDelegate {
 public:
  static constexpr char kClassName[] = "App";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<App> builder);

  App();
  ~App() override;

 private:
  static std::filesystem::path GetPath(fenk::Arguments* args,
                                       const std::string& name);
  static void SetPath(fenk::Arguments* args, const std::string& name,
                      const std::filesystem::path& path);

  using InstanceCallback = std::function<void(const std::vector<std::string>&,
                                              const std::filesystem::path&)>;
  // True if another instance is running, and this one should quit.
  bool MakeSingleInstance(const InstanceCallback& callback);

  // BrowserObserver:
  void OnWillFinishLaunching() override { Emit("will-finish-launching"); }
  void OnReady() override { Emit("ready"); }
  void OnWindowAllClosed() override { Emit("window-all-closed"); }
  void OnBeforeQuit(bool* prevent_default) override {
    *prevent_default = Emit("before-quit");
  }
  void OnWillQuit(bool* prevent_default) override {
    *prevent_default = Emit("will-quit");
  }
  void OnQuit() override;
  void OnLogin(const std::shared_ptr<LoginHandler>& handler) override;

  // CertificateDelegate:
  void AllowCertificateError(engine::Page* page, const base::Url& url,
                             int error, const net::Certificate& certificate,
                             std::function<void(bool)> done) override;
  void SelectClientCertificate(
      engine::Page* page, const net::HostPort& server,
      const std::vector<net::Certificate>& certificates,
      net::ClientCertificateCallback done) override;

  // Only while this is the first instance.
  std::unique_ptr<single_instance::ProcessSingleton> process_singleton_;
};

}  // namespace ulvo::api
