/*
 * Loads an empty document at the origin's address in a page of its own, runs a script there that
 * clears the chosen kinds of storage, and then deletes itself. Start creates the object,
 * DidFinishLoad runs the script once, and Finish ends it all. A failed load, a lost renderer, the
 * deadline and the script's answer all lead to Finish, where the first one counts. The callback is
 * not told which it was.
 */
#include "platform/engine/internal/origin_storage_cleaner.h"

#include "platform/base/internal/async.h"
#include "platform/engine/browser_client.h"
#include "platform/engine/internal/origin_storage.js.h"
#include "platform/engine/internal/page_impl.h"

namespace engine {
void OriginStorageCleaner::Start(BrowserContext& context,
                                 const base::Url& origin, Kinds kinds,
                                 std::function<void()> done) {
  auto* const cleaner =
      new OriginStorageCleaner(context, kinds, std::move(done));
  // A blank document that no server is asked for, at the origin's address.
  webkit_web_view_load_html(cleaner->page_->impl().view(), "<!doctype html>",
                            origin.Resolve("/").spec().c_str());
}

OriginStorageCleaner::OriginStorageCleaner(BrowserContext& context, Kinds kinds,
                                           std::function<void()> done)
    : kinds_(kinds),
      done_(std::move(done)),
      page_(std::make_unique<Page>(context.shared_from_this(),
                                   /*shares_memory=*/false)) {
  Observe(page_.get());
  // Started before the load, so that it covers the load and the script together.
  deadline_.Start(BrowserClient::Get().GetLimits().storage_clearing_time,
                  [this] { Finish(); });
}

void OriginStorageCleaner::DidFinishLoad(bool is_main_frame) {
  // The order keeps a subframe from setting started_ and so using up the one run.
  if (!is_main_frame || std::exchange(started_, true)) return;
  // WebKit passes no booleans to a function, but numbers.
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
  for (const auto& [name, clear] :
       {std::pair{"clearLocalStorage", kinds_.local_storage},
        {"clearIndexedDB", kinds_.indexed_db},
        {"clearServiceWorkers", kinds_.service_workers}}) {
    // Each name becomes a variable in the script, so a kind that is not wanted is passed too, as
    // 0.
    g_variant_builder_add(&arguments, "{sv}", name, g_variant_new_int32(clear));
  }
  WebKitWebView* const view = page_->impl().view();
  base::CallAsync(webkit_web_view_call_async_javascript_function, view,
                  embedded::kOriginStorageJs, gssize{-1},
                  g_variant_builder_end(&arguments),
                  static_cast<const char*>(nullptr), "origin_storage.js",
                  static_cast<GCancellable*>(nullptr))(
      [view, alive = weak_factory_.GetWeakPtr()](GAsyncResult* result) {
        // The view lives as long as its call does.
        const base::GObjectPtr<JSCValue> value(
            webkit_web_view_call_async_javascript_function_finish(view, result,
                                                                  nullptr));
        // A script that failed ends the work as well. The pointer is empty if the deadline came
        // first and the object is gone.
        if (alive) alive->Finish();
      });
}

void OriginStorageCleaner::Finish() {
  if (std::exchange(finished_, true)) return;
  Observe(nullptr);
  deadline_.Stop();
  if (auto done = std::exchange(done_, nullptr)) done();
  // Not now: the page may be in the middle of telling its observers.
  base::TaskRunner::Current()->PostTask([this] { delete this; });
}

}  // namespace engine
