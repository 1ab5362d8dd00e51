#include "quellmark/browser/devtools_ui.h"

#include "platform/engine/devtools_frontend_host.h"
#include "platform/net/net_errors.h"
#include "platform/net/url_request_simple_job.h"

namespace quellmark {
namespace {

constexpr char kBundledPrefix[] = "bundled/";
// The engine's front end names its main document differently.
constexpr char kMainDocument[] = "inspector.html";
constexpr char kEngineMainDocument[] = "Main.html";

bool EndsWithIgnoringCase(const std::string& text, std::string_view ending) {
  return text.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

class FrontendJob : public net::URLRequestSimpleJob {
 public:
  using URLRequestSimpleJob::URLRequestSimpleJob;

  void Start() override {
    const base::Url& url = request().url;
    std::string path = url.path();
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    const bool bundled =
        url.host() == "devtools" && path.size() >= 8 &&
        std::equal(path.begin(), path.begin() + 8, kBundledPrefix,
                   [](char a, char b) {
                     return std::tolower(static_cast<unsigned char>(a)) == b;
                   });
    // Remote and custom front ends are not served.
    if (!bundled) return NotifyFailed(net::ERR_FILE_NOT_FOUND);
    const std::string name = path.substr(8);
    Respond({.mime_type = FrontendDataSource::GetMimeType(name)},
            FrontendDataSource::GetResource(name).value_or(""));
  }
};

}  // namespace

std::string FrontendDataSource::PathWithoutParams(const std::string& path) {
  return path.substr(0, path.find_first_of("?#"));
}

std::optional<std::string> FrontendDataSource::GetResource(
    const std::string& path) {
  std::string name = PathWithoutParams(path);
  if (name == kMainDocument) name = kEngineMainDocument;
  return engine::DevToolsFrontendHost::GetFrontendResource(name);
}

std::string FrontendDataSource::GetMimeType(const std::string& path) {
  const std::string file = PathWithoutParams(path);
  constexpr std::pair<std::string_view, const char*> kTypes[] = {
      {".html", "text/html"},
      {".css", "text/css"},
      {".js", "application/javascript"},
      {".png", "image/png"},
      {".gif", "image/gif"},
      {".svg", "image/svg+xml"},
      {".manifest", "text/cache-manifest"},
  };
  for (const auto& [ending, type] : kTypes) {
    if (EndsWithIgnoringCase(file, ending)) return type;
  }
  return "text/html";
}

std::unique_ptr<net::URLRequestJob> FrontendDataSource::MaybeCreateJob(
    net::URLRequest* request) const {
  return std::make_unique<FrontendJob>(request);
}

}  // namespace quellmark
