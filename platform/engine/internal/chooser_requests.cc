/*
 * Turns WebKit's two chooser signals into calls on the page's delegate and carries the answers
 * back to the WebKit request. A file request uses the renderer's description of the input where
 * there is one, and otherwise what the request itself tells. The answering callbacks hold a
 * reference to their request, so an answer may come after the signal handler has returned. A
 * request that meets no delegate is ended at once rather than left open.
 */
#include "platform/engine/internal/chooser_requests.h"

#include "platform/base/internal/gdk_color.h"
#include "platform/base/strings.h"
#include "platform/engine/internal/engine_messages.h"

namespace engine {
namespace {

using Mode = FileChooserParams::Mode;

// Adds a reference that the deleter drops again, so that copies of a callback can share one hold
// on the request.
template <typename Request>
std::shared_ptr<Request> Share(Request* request) {
  return {g_object_ref(request), g_object_unref};
}

void AnswerWithFiles(WebKitFileChooserRequest* request,
                     const std::vector<std::filesystem::path>& paths) {
  if (paths.empty()) return webkit_file_chooser_request_cancel(request);
  // WebKit unescapes the names, and would read "aA" for a file named "a%41".
  std::vector<std::string> escaped;
  escaped.reserve(paths.size());
  for (const auto& path : paths)
    escaped.push_back(base::PercentEscape(path.native(), "%"));
  // These pointers borrow from `escaped`, so they are gathered only once it has stopped growing.
  // The extra place is for the null pointer that ends the list.
  std::vector<const char*> names;
  names.reserve(escaped.size() + 1);
  for (const std::string& name : escaped) names.push_back(name.c_str());
  names.push_back(nullptr);
  webkit_file_chooser_request_select_files(request, names.data());
}

void AnswerWithColor(WebKitColorChooserRequest* request,
                     std::optional<base::Rgb> color) {
  // Without a colour the request finishes with the one it already has.
  if (color) {
    const GdkRGBA rgba = base::ToGdkRgba(*color);
    webkit_color_chooser_request_set_rgba(request, &rgba);
  }
  webkit_color_chooser_request_finish(request);
}

}  // namespace

ChooserRequests::ChooserRequests(Page& page, WebKitWebView* view) {
  Observe(&page);
  signals_.Connect(view, "run-file-chooser",
                   [this](WebKitFileChooserRequest* request) {
                     OnFileRequest(request);
                     return true;
                   });
  signals_.Connect(view, "run-color-chooser",
                   [this](WebKitColorChooserRequest* request) {
                     OnColorRequest(request);
                     return true;
                   });
}

void ChooserRequests::OnMessageReceived(const ipc::Message& message) {
  RendererHostMsg_DescribeFileInput::Dispatch(
      message,
      [this](const std::string& accept, bool folder, const auto& reply) {
        described_input_ = {folder ? Mode::kUploadFolder : Mode::kOpen,
                            base::SplitString(accept, ',')};
        reply(true);
      });
}

void ChooserRequests::OnFileRequest(WebKitFileChooserRequest* request) {
  // A description serves one request: emptying the member keeps a later, undescribed request from
  // inheriting it.
  std::optional<FileChooserParams> params = std::exchange(described_input_, {});
  if (!params) {
    params.emplace();
    for (auto* type = webkit_file_chooser_request_get_mime_types(request);
         type && *type; ++type) {
      params->accept_types.push_back(*type);
    }
  }
  // The description tells only folders from files, so the request decides between one file and
  // several. A folder upload keeps its mode.
  if (params->mode == Mode::kOpen &&
      webkit_file_chooser_request_get_select_multiple(request)) {
    params->mode = Mode::kOpenMultiple;
  }
  if (!page()->delegate()) return AnswerWithFiles(request, {});
  page()->delegate()->RunFileChooser(
      *page(), *params,
      [page = page()->GetWeakPtr(), request = Share(request)](
          const std::vector<std::filesystem::path>& paths) {
        if (page) AnswerWithFiles(request.get(), paths);
      });
}

void ChooserRequests::OnColorRequest(WebKitColorChooserRequest* request) {
  GdkRGBA initial;
  webkit_color_chooser_request_get_rgba(request, &initial);
  std::unique_ptr<ColorChooser> chooser;
  if (PageDelegate* delegate = page()->delegate()) {
    chooser = delegate->OpenColorChooser(
        *page(), base::RgbFromGdk(initial),
        [request = Share(request)](std::optional<base::Rgb> color) {
          AnswerWithColor(request.get(), color);
        });
  }
  if (!chooser) return AnswerWithColor(request, std::nullopt);
  color_chooser_ = std::move(chooser);
  // The earlier request's "finished" must no longer arrive, or it would close the chooser just
  // stored.
  color_signals_.DisconnectAll();
  color_signals_.Connect(request, "finished",
                         [this] { color_chooser_.reset(); });
}

}  // namespace engine
