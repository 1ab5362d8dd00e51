// Serves an ordinary file or a member of an archive, streamed from where it
// lies. It lives on the IO thread and reads on the worker pool.

#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/weak_ptr.h"
#include "platform/net/url_request_job.h"
#include "ulvo/browser/net/zarn/file_body.h"

namespace zarn {

class URLRequestZarnJob : public net::URLRequestJob {
 public:
  using net::URLRequestJob::URLRequestJob;

  // Precedes Start.
  void Initialize(std::filesystem::path path) { file_path_ = std::move(path); }

  // net::URLRequestJob:
  void Start() override;
  void Read() override;

 private:
  struct ReadResult {
    int error;
    std::string piece;
  };

  void DidOpen(int error);
  void DidRead(ReadResult result);

  std::filesystem::path file_path_;
  // Shared with the work under way, which may outlive the job.
  const std::shared_ptr<FileBody> body_ = std::make_shared<FileBody>();
  base::WeakPtrFactory<URLRequestZarnJob> weak_factory_{this};
};

}  // namespace zarn
