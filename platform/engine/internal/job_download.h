// A download of a scheme that only the job factory serves, such as a file in
// an archive, which WebKit's downloads cannot reach. A request of the context
// fetches it on the IO thread, and the FILE thread writes it, a piece at a
// time, so pausing is simply not reading on.

#pragma once

#include <memory>

#include "platform/base/url.h"
#include "platform/base/weak_ptr.h"
#include "platform/engine/internal/download_item_impl.h"

namespace engine {

class JobDownload final : public DownloadItem::Impl {
 public:
  // Whether `url` needs one: WebKit's downloads fail where only its scheme
  // handlers lead, to the schemes of the job factory other than those that it
  // reaches itself.
  static bool IsNeeded(BrowserContext& context, const base::Url& url);
  static void Start(Page& page, const base::Url& url);

  ~JobDownload() override;

  // DownloadItem::Impl:
  void SetTarget(const std::filesystem::path& target) override;
  void SetPaused(bool paused) override;
  void Cancel() override;

 private:
  class Fetch;

  explicit JobDownload(DownloadManager& manager) : Impl(manager) {}

  // From the fetch.
  void OnResponse(DownloadItem::Details details);
  void OnProgress(uint64_t received_bytes);
  void OnEnded(bool complete, uint64_t received_bytes);

  void StopFetch();

  std::shared_ptr<Fetch> fetch_;
  base::WeakPtrFactory<JobDownload> weak_factory_{this};
};

}  // namespace engine
