/*
 * Runs each save as a chain of asynchronous steps that ends in PageSaves::Finish. MHTML and plain
 * HTML take their bytes from WebKit and write one file. A complete save has a script return the
 * document's text and a list of resources, fetches and writes these in turn, and writes the
 * document last. A weak pointer guards each continuation, so none runs once the save has stopped.
 * PageSaves owns the saves, and both the report to the caller and the deletion of a finished save
 * are posted as tasks.
 */
#include "platform/engine/internal/page_saves.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/async.h"
#include "platform/base/logging.h"
#include "platform/base/task_runner.h"
#include "platform/base/weak_ptr.h"
#include "platform/engine/browser_client.h"
#include "platform/engine/internal/serialize_page.js.h"
#include "platform/net/body_fetcher.h"

namespace engine {
namespace {

// A script world apart from the page's: the serialiser sees the same document, but not the globals
// that the page's scripts have changed.
constexpr char kWorld[] = "vantorinSavePage";

using BytesPtr = base::CPtr<GBytes, g_bytes_unref>;
using ErrorPtr = base::CPtr<GError, g_error_free>;

// Names come from the page's addresses, so they are checked again here.
bool IsSafeFileName(const std::string& name) {
  // The whole name must match: 1 to 80 characters, no slash, and no dot at the start. "a-1.png"
  // passes, while "../a" and ".a" do not.
  static const std::regex kSafe("[A-Za-z0-9_()-][A-Za-z0-9._()-]{0,79}");
  return std::regex_match(name, kSafe);
}

// The escaped form that the document's links use.
std::string EscapedName(const std::filesystem::path& folder) {
  // Uses the last part of the path alone, and escapes all but unreserved characters: "/tmp/My
  // page_files" gives "My%20page_files".
  const base::GCharPtr escaped(
      g_uri_escape_string(folder.filename().c_str(), nullptr, false));
  return escaped.get();
}

}  // namespace

// One save, which goes through its steps once. It reaches the page and view through its owner, so
// no step may run after the owner is gone; Stop sees to that.
class PageSaves::Save {
 public:
  Save(PageSaves& owner, const std::filesystem::path& path,
       const std::filesystem::path& resources, SaveType type,
       Page::BoolCallback done)
      : owner_(owner),
        path_(path),
        resources_(resources),
        type_(type),
        done_(std::move(done)),
        cancellable_(g_cancellable_new()) {}
  // A finished save is deleted by a posted task, perhaps after its owner, so nothing here may
  // touch `owner_`.
  ~Save() { g_cancellable_cancel(cancellable_.get()); }

  // Ends the save: nothing that it started goes on.
  Page::BoolCallback Stop() {
    // The weak pointers go first, so that a callback set off by the cancelling finds no save.
    // Taking `done_` out leaves it empty, and a second Stop therefore returns nothing to call.
    weak_factory_.InvalidateWeakPtrs();
    g_cancellable_cancel(cancellable_.get());
    fetcher_.reset();
    return std::exchange(done_, nullptr);
  }

  void Start() {
    switch (type_) {
      case SaveType::kMhtml:
        return SaveMhtml();
      case SaveType::kHtmlOnly:
        return SaveHtmlOnly();
      case SaveType::kHtmlComplete:
        return Serialize();
    }
  }

 private:
  struct Resource {
    base::Url url;
    std::string name;
  };

  WebKitWebView* view() const { return owner_.view_; }

  // Each step below runs its continuation only while the save goes on.
  template <typename Continuation>
  auto Then(Continuation continuation) {
    // GIO calls back for a cancelled operation too, hence the check when the callback arrives. The
    // continuation gets the save as its first argument.
    return [save = weak_factory_.GetWeakPtr(),
            continuation = std::move(continuation)](auto&&... args) mutable {
      if (save) continuation(*save, std::forward<decltype(args)>(args)...);
    };
  }

  // Stops the save, so callers return straight after it.
  void Fail(const char* step, const GError* error = nullptr) {
    LOG(WARNING) << "Saving the page failed at " << step
                 << (error ? std::string(": ") + error->message : "");
    owner_.Finish(*this, false);
  }

  void SaveMhtml() {
    base::CallAsync(
        webkit_web_view_save, view(), WEBKIT_SAVE_MODE_MHTML,
        cancellable_.get())(Then([](Save& save, GAsyncResult* result) {
      ErrorPtr error;
      const base::GObjectPtr<GInputStream> stream(webkit_web_view_save_finish(
          save.view(), result, base::OutPtr(error)));
      if (!stream) return save.Fail("MHTML", error.get());
      base::GObjectPtr<GOutputStream> memory(
          g_memory_output_stream_new_resizable());
      // The continuation takes `memory` over, so the call gets its pointer from here.
      GOutputStream* const target = memory.get();
      // The splice closes the target as well, because its bytes may be stolen only from a closed
      // stream.
      base::CallAsync(
          g_output_stream_splice_async, target, stream.get(),
          GOutputStreamSpliceFlags(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE |
                                   G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
          G_PRIORITY_DEFAULT, save.cancellable_.get())(save.Then(
          [memory = std::move(memory)](Save& save, GAsyncResult* result) {
            ErrorPtr error;
            if (g_output_stream_splice_finish(memory.get(), result,
                                              base::OutPtr(error)) < 0) {
              return save.Fail("MHTML", error.get());
            }
            save.WriteDocument(BytesPtr(g_memory_output_stream_steal_as_bytes(
                G_MEMORY_OUTPUT_STREAM(memory.get()))));
          }));
    }));
  }

  void SaveHtmlOnly() {
    WebKitWebResource* const resource =
        webkit_web_view_get_main_resource(view());
    if (!resource) return Fail("finding the document");
    // The continuation holds its own reference, so the resource is still there to finish the call
    // if the page has moved on to another document.
    base::CallAsync(webkit_web_resource_get_data, resource, cancellable_.get())(
        Then([resource = base::GObjectPtr<WebKitWebResource>(
                  WEBKIT_WEB_RESOURCE(g_object_ref(resource)))](
                 Save& save, GAsyncResult* result) {
          ErrorPtr error;
          gsize length = 0;
          guchar* const data = webkit_web_resource_get_data_finish(
              resource.get(), result, &length, base::OutPtr(error));
          if (!data) return save.Fail("reading the document", error.get());
          // Takes the buffer over without copying it.
          save.WriteDocument(BytesPtr(g_bytes_new_take(data, length)));
        }));
  }

  void Serialize() {
    // The embedded script is a function expression. This body calls it and returns its result,
    // with `folder` bound to the argument passed below, so the name needs no quoting as script.
    const std::string body =
        std::string("return (") + embedded::kSerializePageJs + ")(folder);";
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(
        &arguments, "{sv}", "folder",
        g_variant_new_string(EscapedName(resources_).c_str()));
    base::CallAsync(
        webkit_web_view_call_async_javascript_function, view(), body.c_str(),
        gssize(-1), g_variant_builder_end(&arguments), kWorld,
        static_cast<const char*>(nullptr),
        cancellable_.get())(Then([](Save& save, GAsyncResult* result) {
      ErrorPtr error;
      const base::GObjectPtr<JSCValue> value(
          webkit_web_view_call_async_javascript_function_finish(
              save.view(), result, base::OutPtr(error)));
      if (!value || !jsc_value_is_string(value.get()))
        return save.Fail("serialising", error.get());
      const base::GCharPtr text(jsc_value_to_string(value.get()));
      // Parsing throws nothing here: text that is not JSON gives a discarded value, which
      // OnSerialized turns away as no object.
      save.OnSerialized(nlohmann::json::parse(text.get(), nullptr, false));
    }));
  }

  void OnSerialized(const nlohmann::json& serialised) {
    if (!serialised.is_object() || !serialised["html"].is_string() ||
        !serialised["resources"].is_array()) {
      return Fail("serialising");
    }
    html_ = serialised["html"].get<std::string>();
    // The page chose these addresses, and one from elsewhere may not read the
    // user's files.
    const bool may_read_files = owner_.page_.GetURL().scheme() == "file";
    for (const auto& entry : serialised["resources"]) {
      // Counts the entries accepted so far, not those looked at. With a limit of 2, one refused
      // entry followed by three good ones still yields two resources.
      if (resources_to_fetch_.size() ==
          BrowserClient::Get().GetLimits().saved_page_resources)
        break;
      if (!entry.is_object() || !entry["url"].is_string() ||
          !entry["name"].is_string()) {
        continue;
      }
      Resource resource = {base::Url(entry["url"].get<std::string>()),
                           entry["name"].get<std::string>()};
      if (resource.url.is_valid() && IsSafeFileName(resource.name) &&
          (may_read_files || resource.url.scheme() != "file")) {
        resources_to_fetch_.push_back(std::move(resource));
      }
    }
    std::error_code error;
    // Only beside the document, whose folder must be there already.
    std::filesystem::create_directory(resources_, error);
    // A folder that exists already is no error, so saving again to the same place goes on. A
    // missing parent is one, and ends the save.
    if (error) {
      LOG(WARNING) << "Cannot create " << resources_ << ": " << error.message();
      return owner_.Finish(*this, false);
    }
    FetchNext();
  }

  // One at a time, so that a page of many resources does not flood a server.
  void FetchNext() {
    // The document is written after its resources, or at once if there are none.
    if (next_resource_ == resources_to_fetch_.size()) {
      return WriteDocument(BytesPtr(g_bytes_new(html_.data(), html_.size())));
    }
    // The index moves on before the fetch, so a resource that fails is passed over, not tried
    // again. With two resources it goes from 0 to 2, and the next call writes the document.
    const Resource& resource = resources_to_fetch_[next_resource_++];
    Page& page = owner_.page_;
    // Assigning destroys the previous fetcher, so FetchNext must not be called from within that
    // fetcher's callback.
    fetcher_ = std::make_unique<net::BodyFetcher>(
        page.browser_context().GetRequestContext(),
        net::RequestInfo{.url = resource.url,
                         .referrer = page.GetURL().spec(),
                         .page_id = webkit_web_view_get_page_id(view()),
                         .decode_content = true},
        BrowserClient::Get().GetLimits().saved_resource_size,
        BrowserClient::Get().GetLimits().saved_resource_time,
        Then([name = resource.name, url = resource.url](
                 Save& save, net::BodyFetcher::Result result) {
          // A complete answer with status 404 is left out, since its body is not the resource.
          // Status 0 is let through.
          const bool ok =
              result.outcome == net::BodyFetcher::Result::Outcome::kComplete &&
              (result.status == 0 ||
               (result.status >= 200 && result.status <= 299));
          // The document still saves without what its server no longer gives.
          if (!ok) {
            LOG(WARNING) << "Saving the page without " << url.spec();
            // Posted because the fetcher that FetchNext replaces is still on the stack. After a
            // successful fetch, the asynchronous write puts the same distance between them.
            return base::TaskRunner::Current()->PostTask(
                save.Then([](Save& save) { save.FetchNext(); }));
          }
          std::string& body = result.body;
          // Unlike a failed fetch, a failed write ends the whole save.
          save.Write(save.resources_ / name,
                     BytesPtr(g_bytes_new(body.data(), body.size())),
                     [](Save& save) { save.FetchNext(); });
        }));
  }

  // The last step of all three kinds, and the one place that reports success.
  void WriteDocument(BytesPtr bytes) {
    Write(path_, std::move(bytes),
          [](Save& save) { save.owner_.Finish(save, true); });
  }

  // Into a file beside the target that then takes its place.
  void Write(const std::filesystem::path& path, BytesPtr bytes,
             void (*then)(Save&)) {
    const base::GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
    // The operation keeps its own reference to the bytes, so `bytes` may go when this function
    // returns.
    base::CallAsync(g_file_replace_contents_bytes_async, file.get(),
                    bytes.get(), static_cast<const char*>(nullptr), FALSE,
                    G_FILE_CREATE_REPLACE_DESTINATION, cancellable_.get())(
        Then([file = base::GObjectPtr<GFile>(G_FILE(g_object_ref(file.get()))),
              then](Save& save, GAsyncResult* result) {
          ErrorPtr error;
          if (!g_file_replace_contents_finish(file.get(), result, nullptr,
                                              base::OutPtr(error))) {
            return save.Fail("writing", error.get());
          }
          then(save);
        }));
  }

  PageSaves& owner_;
  const std::filesystem::path path_;
  const std::filesystem::path resources_;
  const SaveType type_;
  Page::BoolCallback done_;
  // Shared by the WebKit and GIO calls of all steps. The fetcher does not get it, and is stopped
  // by being destroyed.
  const base::GObjectPtr<GCancellable> cancellable_;
  std::string html_;
  std::vector<Resource> resources_to_fetch_;
  size_t next_resource_ = 0;
  std::unique_ptr<net::BodyFetcher> fetcher_;
  base::WeakPtrFactory<Save> weak_factory_{this};
};

PageSaves::PageSaves(Page& page, WebKitWebView* view)
    : page_(page), view_(view) {}

// Callers still waiting hear false from a posted task, not from inside this destructor.
PageSaves::~PageSaves() {
  for (const auto& save : saves_) {
    if (auto done = save->Stop())
      base::TaskRunner::Current()->PostTask(std::bind_front(done, false));
  }
}

bool PageSaves::Start(const std::filesystem::path& path,
                      const std::filesystem::path& resources, SaveType type,
                      Page::BoolCallback done) {
  // Without a document `done` is dropped uncalled, and the return value is the whole answer.
  if (!webkit_web_view_get_main_resource(view_)) return false;
  // Listed before it starts, because Start can fail at once, and Finish then looks for the save
  // here and removes it.
  saves_.push_back(
      std::make_unique<Save>(*this, path, resources, type, std::move(done)));
  saves_.back()->Start();
  return true;
}

void PageSaves::Finish(Save& save, bool saved) {
  if (auto done = save.Stop())
    base::TaskRunner::Current()->PostTask(std::bind_front(done, saved));
  // Not now: the save may be on the stack.
  const auto found = std::ranges::find_if(
      saves_, [&save](const auto& entry) { return entry.get() == &save; });
  if (found == saves_.end()) return;
  // The task does nothing but own the save, which is deleted along with it. The entry erased below
  // is by then an empty pointer.
  base::TaskRunner::Current()->PostTask(
      [doomed = std::shared_ptr<Save>(std::move(*found))] {});
  saves_.erase(found);
}

}  // namespace engine
