/*
 * Checks three parts that the developer tools' window relies on. Messages from the frontend go
 * through a dispatcher, which checks the name and the JSON arguments before it calls a recording
 * delegate. The resizing strategy is given bounds and a view and must place the inspected page
 * inside it. The data source derives a content type from a file's path once the query and fragment
 * are cut off.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quellmark/browser/devtools_contents_resizing_strategy.h"
#include "quellmark/browser/devtools_embedder_message_dispatcher.h"
#include "quellmark/browser/devtools_ui.h"

namespace quellmark {
namespace {

// Records the last call, as the method's name and its arguments in JSON.
using DispatchCallback = DevToolsEmbedderMessageDispatcher::DispatchCallback;

// The overrides that the cases reach write what they received into `last`. The others are empty
// only because the interface asks for them, so a message sent to one of them by mistake leaves
// `last` blank and fails the comparison.
class RecordingDelegate : public DevToolsEmbedderMessageDispatcher::Delegate {
 public:
  std::string last;

  void BringToFront() override { last = "bringToFront"; }
  void CloseWindow() override {}
  void LoadCompleted() override {}
  void SetInspectedPageBounds(const base::Rect& r) override {
    last = "bounds " + base::Value({r.x, r.y, r.width, r.height}).dump();
  }
  void InspectElementCompleted() override {}
  void InspectedURLChanged(const std::string& url) override {}
  void SetIsDocked(const DispatchCallback& callback, bool docked) override {
    last = std::string("docked ") + (docked ? "true" : "false");
    // Answers at once and with null, which the test counts as an acknowledgement.
    callback(nullptr);
  }
  void OpenInNewTab(const std::string& url) override {}
  void SaveToFile(const std::string& url, const std::string& content,
                  bool save_as) override {
    last = "save " + base::Value({url, content, save_as}).dump();
  }
  void AppendToFile(const std::string&, const std::string&) override {}
  void RequestFileSystems() override {}
  void AddFileSystem() override {}
  void RemoveFileSystem(const std::string&) override {}
  void UpgradeDraggedFileSystemPermissions(const std::string&) override {}
  void IndexPath(int request_id, const std::string& path) override {
    last = "index " + base::Value({request_id, path}).dump();
  }
  void StopIndexing(int) override {}
  void LoadNetworkResource(const DispatchCallback&, const std::string&,
                           const std::string&, int) override {}
  void SearchInPath(int, const std::string&, const std::string&) override {}
  void SetWhitelistedShortcuts(const std::string&) override {}
  void ZoomIn() override { last = "zoomIn"; }
  void ZoomOut() override {}
  void ResetZoom() override {}
  void SetDevicesUpdatesEnabled(bool) override {}
  void SendMessageToBrowser(const std::string&) override {}
  void RecordActionUMA(const std::string&, int) override {}
  void SendJsonRequest(const DispatchCallback&, const std::string&,
                       const std::string&) override {}
  void GetPreferences(const DispatchCallback&) override {}
  void SetPreference(const std::string&, const std::string&) override {}
  void RemovePreference(const std::string&) override {}
  void ClearPreferences() override {}
};

TEST(DevToolsEmbedderMessageDispatcherTest,
     TakesExactlyTheParametersOfEachMethod) {
  struct Case {
    const char* method;
    const char* params;
    // Empty when the message is refused.
    const char* call;
  };
  // Names are matched with their case and the number of arguments must be exact. Nothing is
  // converted: "true" and 0 are no bools, and 1.5 is no int. A rectangle needs all four of its
  // fields, but a negative width is accepted and becomes 0.
  const Case kCases[] = {
      {"zoomIn", "[]", "zoomIn"},
      {"zoomIn", "[1]", ""},
      {"ZoomIn", "[]", ""},
      {"setIsDocked", "[true]", "docked true"},
      {"setIsDocked", "[\"true\"]", ""},
      {"indexPath", "[1, \"/a\"]", "index [1,\"/a\"]"},
      {"indexPath", "[1.5, \"/a\"]", ""},
      {"save", "[\"u\", \"c\", false]", "save [\"u\",\"c\",false]"},
      {"save", "[\"u\", \"c\"]", ""},
      {"save", "[\"u\", \"c\", 0]", ""},
      {"setInspectedPageBounds",
       "[{\"x\": 10, \"y\": 20, \"width\": -5, \"height\": 30}]",
       "bounds [10,20,0,30]"},
      {"setInspectedPageBounds", "[{\"x\": 10, \"y\": 20, \"width\": 5}]", ""},
  };
  RecordingDelegate delegate;
  // The dispatcher is given a pointer to the delegate, which is declared first and so outlives it.
  const auto dispatcher =
      DevToolsEmbedderMessageDispatcher::CreateForDevToolsFrontend(&delegate);
  for (const Case& each : kCases) {
    // Without this, a refused message would still show the call of the case before it.
    delegate.last.clear();
    // Only a null result adds one, so an answer that carries a value would count as none.
    int acknowledged = 0;
    const bool ran = dispatcher->Dispatch(
        [&](const base::Value* result) { acknowledged += !result; },
        each.method, base::Value::parse(each.params).get<base::ListValue>());
    EXPECT_EQ(ran, *each.call != '\0') << each.method << each.params;
    EXPECT_EQ(delegate.last, each.call) << each.method << each.params;
    // Only the shapes with a callback answer.
    EXPECT_EQ(acknowledged, delegate.last.starts_with("docked") ? 1 : 0);
  }
}

TEST(DevToolsContentsResizingStrategyTest, PlacesThePageWithinTheView) {
  struct Case {
    base::Rect bounds;
    base::Rect page;
  };
  // An all-zero rectangle leaves the page no area, while an empty one at another origin lets it
  // fill the view. Other bounds are cut to the view: from (100, 50) in 800 by 600, 700 by 550
  // remain. An x of 900 is pulled back to 800, where no width is left.
  const Case kCases[] = {
      // No bounds yet: the page fills the view.
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{5, 0, 0, 0}, {0, 0, 800, 600}},
      {{100, 50, 2000, 2000}, {100, 50, 700, 550}},
      {{900, 0, 100, 100}, {800, 0, 0, 100}},
  };
  const base::Size view = {800, 600};
  for (const Case& each : kCases) {
    const auto layout = ApplyDevToolsContentsResizingStrategy(
        DevToolsContentsResizingStrategy(each.bounds), view);
    EXPECT_EQ(layout.contents, each.page) << each.bounds.x << each.bounds.width;
    // The tools get the whole view whatever the bounds are; the page's rectangle lies within
    // theirs.
    EXPECT_EQ(layout.devtools, (base::Rect{0, 0, 800, 600}));
  }
  // A strategy made without bounds fills the view, unlike one that is given the all-zero
  // rectangle.
  EXPECT_EQ(ApplyDevToolsContentsResizingStrategy({}, view).contents,
            (base::Rect{0, 0, 800, 600}));
}

TEST(FrontendDataSourceTest, NamesTheTypeOfEachFile) {
  // The query or fragment is cut before the ending is looked at, and the ending's case doesn't
  // matter. A name without an ending counts as HTML.
  const std::pair<const char*, const char*> kCases[] = {
      {"inspector.html?x=1", "text/html"},
      {"Images/a.PNG", "image/png"},
      {"Main.js#part", "application/javascript"},
      {"a.manifest", "text/cache-manifest"},
      {"no-ending", "text/html"},
  };
  for (const auto& [path, type] : kCases)
    EXPECT_EQ(FrontendDataSource::GetMimeType(path), type) << path;
  // The cut is made at the first ? or #, so everything after it goes at once.
  EXPECT_EQ(FrontendDataSource::PathWithoutParams("a/b.css?x#y"), "a/b.css");
}

}  // namespace
}  // namespace quellmark
