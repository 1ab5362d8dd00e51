/*
 * Turns a method name and a list of JSON parameters into a typed call of the delegate. Bind
 * deduces the parameter types from the delegate method's own signature, so a changed signature
 * also changes what the front end must send. CallWith converts the whole list before it calls
 * anything, so one bad value leaves the delegate untouched. Dispatch finds the handler by name and
 * passes on its verdict.
 */
#include "quellmark/browser/devtools_embedder_message_dispatcher.h"

#include <tuple>
#include <utility>

namespace quellmark {
namespace {

using DispatchCallback = DevToolsEmbedderMessageDispatcher::DispatchCallback;
using Delegate = DevToolsEmbedderMessageDispatcher::Delegate;

// Only a value of that very type fits; 1.0 is no int.
template <typename T>
std::optional<T> Convert(const base::Value& value) {
  return base::GetAs<T>(value);
}

// A rectangle is an object with four int members, and one that is missing or of another type
// rejects it. Negative sizes become 0 while the position keeps its sign: x -5, y 0, width -1,
// height 20 gives -5, 0, 0, 20.
template <>
std::optional<base::Rect> Convert(const base::Value& value) {
  const auto x = base::Find<int>(value, "x");
  const auto y = base::Find<int>(value, "y");
  const auto width = base::Find<int>(value, "width");
  const auto height = base::Find<int>(value, "height");
  if (!x || !y || !width || !height) return std::nullopt;
  return base::Rect{*x, *y, std::max(*width, 0), std::max(*height, 0)};
}

template <typename... Args, size_t... kIndex>
bool CallWith(const base::ListValue& params, const auto& call,
              std::index_sequence<kIndex...>) {
  // Must come before the indexing below. Surplus parameters are refused just as missing ones are.
  if (params.size() != sizeof...(Args)) return false;
  // For a method without parameters the packs are empty: nothing reads the tuple, and the check
  // below is true.
  [[maybe_unused]] const std::tuple<std::optional<Args>...> values(
      Convert<Args>(params[kIndex])...);
  if (!(std::get<kIndex>(values) && ...)) return false;
  call(*std::get<kIndex>(values)...);
  return true;
}

// Strips the reference and const from a parameter such as const std::string&, since std::optional
// cannot hold a reference.
template <typename T>
using Plain = std::remove_cvref_t<T>;

// One parser for each shape of parameters.
template <typename... Args>
auto Bind(Delegate* delegate, void (Delegate::*method)(Args...)) {
  // The callback is dropped here, so a method bound this way has no means to answer through it.
  return [=](const DispatchCallback&, const base::ListValue& params) {
    return CallWith<Plain<Args>...>(
        params,
        [&](const Plain<Args>&... values) { (delegate->*method)(values...); },
        std::index_sequence_for<Args...>());
  };
}

// Chosen over the overload above when the method's first parameter is the callback, because it is
// the more specialized. The callback does not count as a parameter: loadNetworkResource takes a
// list of three, the url, the headers and the stream id.
template <typename... Args>
auto Bind(Delegate* delegate,
          void (Delegate::*method)(const DispatchCallback&, Args...)) {
  return [=](const DispatchCallback& callback, const base::ListValue& params) {
    return CallWith<Plain<Args>...>(
        params,
        [&](const Plain<Args>&... values) {
          (delegate->*method)(callback, values...);
        },
        std::index_sequence_for<Args...>());
  };
}

}  // namespace

std::unique_ptr<DevToolsEmbedderMessageDispatcher>
DevToolsEmbedderMessageDispatcher::CreateForDevToolsFrontend(
    Delegate* delegate) {
  auto dispatcher = std::make_unique<DevToolsEmbedderMessageDispatcher>();
  auto& handlers = dispatcher->handlers_;
  const auto add = [&](const char* name, auto method) {
    handlers[name] = Bind(delegate, method);
  };
  add("bringToFront", &Delegate::BringToFront);
  add("closeWindow", &Delegate::CloseWindow);
  add("loadCompleted", &Delegate::LoadCompleted);
  add("setInspectedPageBounds", &Delegate::SetInspectedPageBounds);
  add("inspectElementCompleted", &Delegate::InspectElementCompleted);
  add("inspectedURLChanged", &Delegate::InspectedURLChanged);
  add("setIsDocked", &Delegate::SetIsDocked);
  add("openInNewTab", &Delegate::OpenInNewTab);
  add("save", &Delegate::SaveToFile);
  add("append", &Delegate::AppendToFile);
  add("requestFileSystems", &Delegate::RequestFileSystems);
  add("addFileSystem", &Delegate::AddFileSystem);
  add("removeFileSystem", &Delegate::RemoveFileSystem);
  add("upgradeDraggedFileSystemPermissions",
      &Delegate::UpgradeDraggedFileSystemPermissions);
  add("indexPath", &Delegate::IndexPath);
  add("loadNetworkResource", &Delegate::LoadNetworkResource);
  add("stopIndexing", &Delegate::StopIndexing);
  add("searchInPath", &Delegate::SearchInPath);
  add("setWhitelistedShortcuts", &Delegate::SetWhitelistedShortcuts);
  add("zoomIn", &Delegate::ZoomIn);
  add("zoomOut", &Delegate::ZoomOut);
  add("resetZoom", &Delegate::ResetZoom);
  add("setDevicesUpdatesEnabled", &Delegate::SetDevicesUpdatesEnabled);
  add("sendMessageToBrowser", &Delegate::SendMessageToBrowser);
  add("recordActionUMA", &Delegate::RecordActionUMA);
  add("sendJsonRequest", &Delegate::SendJsonRequest);
  add("getPreferences", &Delegate::GetPreferences);
  add("setPreference", &Delegate::SetPreference);
  add("removePreference", &Delegate::RemovePreference);
  add("clearPreferences", &Delegate::ClearPreferences);
  return dispatcher;
}

bool DevToolsEmbedderMessageDispatcher::Dispatch(
    const DispatchCallback& callback, const std::string& method,
    const base::ListValue& params) const {
  const auto handler = handlers_.find(method);
  // True means that the delegate was called, not that its work succeeded.
  return handler != handlers_.end() && handler->second(callback, params);
}

}  // namespace quellmark
