/*
 * Hands out one live context for each partition and kind of storage, and picks its folder on disk.
 * From keeps only weak pointers, so a context ends with its last holder and a later call builds a
 * new one. A new context is made by the product's client, gets its folder while it is constructed,
 * and reads its preferences in a second step.
 */
#include "quellmark/browser/browser_context.h"

#include <map>

#include "platform/base/browser_threads.h"
#include "platform/base/path_service.h"
#include "platform/base/strings.h"
#include "quellmark/browser/browser_client.h"
#include "quellmark/browser/inspectable_web_contents.h"
#include "quellmark/browser/paths.h"

namespace quellmark {
namespace {

// A relative path that stays inside the folder which it is appended to. Names
// that mean the same folder give the same path.
std::filesystem::path GetPartitionFolder(const std::string& partition) {
  std::string name =
      base::PercentEscape(base::ToLowerAscii(partition), " \"#%:<>?[]\\^`{}|");
  // The first slash is kept as text, so "/Mail" becomes "%2Fmail" and stays apart from "mail". A
  // typed percent sign is escaped above, so it cannot imitate this.
  if (name.starts_with('/')) name.replace(0, 1, "%2F");
  std::filesystem::path folder;
  for (const std::string& segment : base::SplitString(name, '/')) {
    // A ".." taken as it is would climb out of the folder.
    const bool is_dots = segment == "." || segment == "..";
    folder /= is_dots ? base::PercentEscape(segment, ".") : segment;
  }
  return folder;
}

std::filesystem::path GetContextPath(const std::string& partition,
                                     bool in_memory) {
  auto user_data = GetUserDataDirOrDefault();
  base::PathService::Override(kUserDataDir, user_data);
  if (in_memory || partition.empty()) return user_data;
  return user_data / "Partitions" / GetPartitionFolder(partition);
}

}  // namespace

std::shared_ptr<BrowserContext> BrowserContext::From(
    const std::string& partition, bool in_memory) {
  static std::map<std::pair<std::string, bool>, std::weak_ptr<BrowserContext>>
      contexts;
  // Two contexts must never write to one folder.
  const std::string name =
      in_memory ? partition : GetPartitionFolder(partition).native();
  // On disk the key is the folder, so "Mail" and "mail" share a context; in memory they are two.
  std::weak_ptr<BrowserContext>& entry = contexts[{name, in_memory}];
  if (auto context = entry.lock()) return context;
  auto context =
      BrowserClient::Get().CreateBrowserContext(partition, in_memory);
  // Not in the constructor, where the virtual RegisterPrefs would not yet reach the product's
  // override.
  context->InitPrefs();
  entry = context;
  return context;
}

BrowserContext::BrowserContext(const std::string& partition, bool in_memory)
    : engine::BrowserContext(GetContextPath(partition, in_memory), in_memory) {}

BrowserContext::~BrowserContext() {
  // Its timers belong to the IO thread.
  base::IoThread()->PostTask([controller = std::move(network_controller_)] {});
}

std::filesystem::path BrowserContext::GetClientCertificateFolder() const {
  return GetUserDataDirOrDefault() / "Client Certificates";
}

void BrowserContext::InitPrefs() {
  PrefRegistry registry;
  InspectableWebContents::RegisterPrefs(registry);
  RegisterPrefs(registry);
  prefs_.emplace(std::move(registry), GetPath() / "Preferences",
                 /*persistent=*/!IsOffTheRecord());
}

}  // namespace quellmark
