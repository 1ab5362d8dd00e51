#include "quellmark/browser/devtools_manager_delegate.h"

#include <memory>

#include "platform/base/browser_threads.h"
#include "platform/engine/page.h"
#include "quellmark/browser/browser_context.h"
#include "quellmark/browser/net/devtools_network_conditions.h"
#include "quellmark/browser/net/devtools_network_controller.h"
#include "quellmark/browser/net/devtools_network_transaction.h"

namespace quellmark {
namespace {

base::Value Failure(int id, const std::string& parameter) {
  return {{"id", id},
          {"error",
           {{"code", -32602},
            {"message", "Missing or Invalid '" + parameter + "' parameter"}}}};
}

// `applied` runs on this thread once the requests of the page hear of it.
void UpdateNetworkState(engine::DevToolsAgentHost& host,
                        std::unique_ptr<DevToolsNetworkConditions> conditions,
                        base::Closure applied = nullptr) {
  engine::Page* const page = host.GetPage();
  if (!page) {
    if (applied) applied();
    return;
  }
  auto& context = static_cast<BrowserContext&>(page->browser_context());
  base::IoThread()->PostTaskAndReply(
      [controller = context.GetNetworkController(),
       client = DevToolsNetworkTransaction::ClientIdForPage(host.GetPageId()),
       conditions = std::shared_ptr<DevToolsNetworkConditions>(
           std::move(conditions))]() mutable {
        controller->SetNetworkState(
            client, conditions ? std::make_unique<DevToolsNetworkConditions>(
                                     *conditions)
                               : nullptr);
      },
      applied ? std::move(applied) : [] {});
}

}  // namespace

std::optional<base::Value> DevToolsManagerDelegate::HandleCommand(
    engine::DevToolsAgentHost& host, const base::Value& command,
    base::Closure applied) {
  const auto id = base::Find<int>(command, "id");
  const auto method = base::Find<std::string>(command, "method");
  if (!id || *id < 0 || !method) return std::nullopt;
  const auto found = command.find("params");
  const base::Value params = found != command.end() && found->is_object()
                                 ? *found
                                 : base::Value::object();

  if (*method == "Network.canEmulateNetworkConditions")
    return base::Value{{"id", *id}, {"result", {{"result", true}}}};
  if (*method != "Network.emulateNetworkConditions") return std::nullopt;

  const auto offline = base::Find<bool>(params, "offline");
  if (!offline) return Failure(*id, "offline");
  double numbers[3];
  const char* const names[] = {"latency", "downloadThroughput",
                               "uploadThroughput"};
  for (int i = 0; i < 3; ++i) {
    const auto number = base::Find<double>(params, names[i]);
    if (!number) return Failure(*id, names[i]);
    numbers[i] = std::max(*number, 0.0);
  }
  UpdateNetworkState(host,
                     std::make_unique<DevToolsNetworkConditions>(
                         *offline, numbers[0], numbers[1], numbers[2]),
                     std::move(applied));
  return std::nullopt;
}

void DevToolsManagerDelegate::ClearNetworkState(
    engine::DevToolsAgentHost& host) {
  UpdateNetworkState(host, nullptr);
}

}  // namespace quellmark
