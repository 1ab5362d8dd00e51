// A unit of browsing state: the cookies, cache and storage that its pages
// share. It is shared by whoever uses it, its pages included, on the UI thread.
//
// The engine's base (engine::BrowserContext).
// quellmark/browser/browser_context.h is the shell's, one for each partition,
// which every context of the product is.

#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/base/observer_list.h"
#include "platform/base/user_data.h"
#include "platform/engine/download_manager.h"
#include "platform/engine/guest_delegate.h"
#include "platform/engine/permission_manager.h"
#include "platform/net/network_prompts.h"
#include "platform/net/url_request_context.h"

namespace engine {

class SchemeObserver {
 public:
  virtual void OnSchemeAdded(const std::string& scheme) = 0;

 protected:
  ~SchemeObserver() = default;
};

class BrowserContext : public base::SupportsUserData,
                       public std::enable_shared_from_this<BrowserContext> {
 public:
  class Impl;

  virtual ~BrowserContext();

  const std::filesystem::path& GetPath() const { return path_; }
  // Such a context keeps nothing on disk.
  bool IsOffTheRecord() const { return in_memory_; }

  virtual const PermissionManager& GetPermissionManager() const = 0;
  // Whether an origin may fill the disk, with nothing evicted to make room.
  virtual bool IsStorageUnlimited() const = 0;

  virtual bool IsHttpCacheEnabled() const = 0;
  // Holds a PEM file for each client certificate, with its key.
  virtual std::filesystem::path GetClientCertificateFolder() const = 0;
  // Whether the user's own sign-on may be offered to the server of `url`.
  virtual bool AllowNTLMForDomain(const base::Url& url) const = 0;

  // Every load of its pages goes through this.
  virtual const std::shared_ptr<net::URLRequestContext>&
  GetRequestContext() = 0;
  // The schemes that the job factory of that request context handles.
  const std::set<std::string>& GetSchemes();

  // The downloads of its pages.
  DownloadManager& GetDownloadManager() { return download_manager_; }
  // Decides where they are saved. Without one, they are cancelled.
  virtual DownloadManagerDelegate* GetDownloadManagerDelegate() {
    return nullptr;
  }
  // Finds the guests of its pages' elements. Null if there are none.
  virtual GuestManager* GetGuestManager() { return nullptr; }
  // Starts a renderer now for the next page that shares memory with script, so
  // that the page need not wait for one to start.
  void PrepareRenderer();

  // For the platform layer.
  base::ObserverList<SchemeObserver>& scheme_observers() {
    return scheme_observers_;
  }
  Impl& impl();

 protected:
  BrowserContext(std::filesystem::path path, bool in_memory);

  // The parts of a request context that lead back to the engine.
  std::unique_ptr<net::NetworkPrompts> NewNetworkPrompts();
  std::unique_ptr<net::CookieStore> NewCookieStore();
  // What the job factory calls, on any thread, when it gains or loses a scheme.
  std::function<void(const std::string& scheme, bool handled)>
  NewSchemeCallback();

 private:
  void SetSchemeHandled(const std::string& scheme, bool handled);

  const std::filesystem::path path_;
  const bool in_memory_;
  std::set<std::string> schemes_;
  base::ObserverList<SchemeObserver> scheme_observers_;
  std::unique_ptr<Impl> impl_;
  // Before WebKit's side goes, which its downloads use.
  DownloadManager download_manager_{*this};
  base::WeakPtrFactory<BrowserContext> weak_factory_{this};
};

}  // namespace engine
