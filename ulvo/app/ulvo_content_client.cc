#include "ulvo/app/ulvo_content_client.h"

#include "platform/base/command_line.h"
#include "platform/base/strings.h"
#include "ulvo/common/switches.h"
#include "ulvo/common/ulvo_version.h"

namespace ulvo {
namespace {

constexpr char kFlashPluginName[] = "Shockwave Flash";
// Every permission the engine knows.
constexpr uint32_t kAllPermissions = 63;

}  // namespace

engine::PluginInfo CreatePepperFlashInfo(const std::filesystem::path& path,
                                         const std::string& version) {
  std::vector<std::string> parts;
  for (const std::string& part : base::SplitString(version, '.')) {
    const auto trimmed = base::TrimWhitespace(part);
    if (!trimmed.empty()) parts.emplace_back(trimmed);
  }
  if (parts.empty()) parts.emplace_back("11");
  if (parts.size() < 2) parts.emplace_back("2");
  if (parts.size() < 3) parts.emplace_back("999");
  if (parts.size() < 4) parts.emplace_back("999");
  engine::PluginInfo info;
  info.is_out_of_process = true;
  info.name = kFlashPluginName;
  info.path = path;
  info.description =
      info.name + " " + parts[0] + "." + parts[1] + " r" + parts[2];
  info.version = base::JoinStrings(parts, ".");
  info.mime_types = {
      {"application/x-shockwave-flash", "swf", "Shockwave Flash"},
      {"application/futuresplash", "spl", "FutureSplash Player"}};
  info.permissions = kAllPermissions;
  return info;
}

std::string UlvoContentClient::GetProduct() const {
  return std::string("Chrome/") + kChromeVersion;
}

std::string UlvoContentClient::GetUserAgent() const {
  return engine::BuildUserAgentFromProduct(GetProduct() + ' ' + kProductName +
                                           '/' + kProductVersion);
}

void UlvoContentClient::AddPepperPlugins(
    std::vector<engine::PluginInfo>* plugins) {
  const auto& command_line = base::CommandLine::ForCurrentProcess();
  const std::filesystem::path path =
      command_line.GetSwitchValue(switches::kPpapiFlashPath);
  if (path.empty()) return;
  plugins->push_back(CreatePepperFlashInfo(
      path, command_line.GetSwitchValue(switches::kPpapiFlashVersion)));
}

}  // namespace ulvo
