#include "ulvo/browser/ulvo_browser_client.h"

#include "platform/base/strings.h"
#include "services/plugins/browser_pepper_host_factory.h"
#include "services/plugins/pepper_isolated_file_system_message_filter.h"
#include "services/printing/printing_message_filter.h"
#include "services/speech/tts_message_filter.h"
#include "ulvo/browser/native_window.h"
#include "ulvo/browser/owner_window_link.h"
#include "ulvo/browser/ulvo_access_token_store.h"
#include "ulvo/browser/ulvo_browser_context.h"
#include "ulvo/browser/ulvo_browser_main_parts.h"
#include "ulvo/browser/web_contents_preferences.h"
#include "ulvo/common/switches.h"

namespace ulvo {
namespace {

// Joined by ",", as the renderers take them.
std::string g_custom_schemes;
std::string g_application_folder;

}  // namespace

void UlvoBrowserClient::SetCustomSchemes(
    const std::vector<std::string>& schemes) {
  g_custom_schemes = base::JoinStrings(schemes, ",");
}

void UlvoBrowserClient::SetApplicationFolder(const std::string& folder) {
  g_application_folder = folder;
}

std::unique_ptr<engine::BrowserMainParts>
UlvoBrowserClient::CreateBrowserMainParts() {
  return std::make_unique<UlvoBrowserMainParts>();
}

void UlvoBrowserClient::RenderProcessWillLaunch(
    engine::RenderProcessHost& host) {
  host.AddFilter(
      std::make_unique<printing::PrintingMessageFilter>(host.GetID()));
  host.AddFilter(std::make_unique<speech::TtsMessageFilter>(host));
  host.AddFilter(
      std::make_unique<plugins::IsolatedFileSystemGrants>(host.GetID()));
}

void UlvoBrowserClient::DidCreatePpapiPlugin(plugin::BrowserPpapiHost& host) {
  host.AddHostFactoryFilter(
      std::make_unique<plugins::BrowserPepperHostFactory>(host));
}

void UlvoBrowserClient::AppendRendererSwitches(
    base::CommandLine& command_line) {
  const auto& inherited = base::CommandLine::ForCurrentProcess();
  for (const char* name : {switches::kEnableLogging, switches::kJsFlags}) {
    if (inherited.HasSwitch(name))
      command_line.AppendSwitch(name, inherited.GetSwitchValue(name));
  }
}

void UlvoBrowserClient::AppendUtilitySwitches(base::CommandLine& command_line) {
  if (base::CommandLine::ForCurrentProcess().HasSwitch(
          switches::kEnableLogging))
    command_line.AppendSwitch(switches::kEnableLogging);
}

void UlvoBrowserClient::AppendExtraCommandLineSwitches(
    engine::Page& page, base::CommandLine& command_line) {
  AppendRendererSwitches(command_line);
  if (!g_custom_schemes.empty()) {
    command_line.AppendSwitch(switches::kRegisterStandardSchemes,
                              g_custom_schemes);
  }
  if (!g_application_folder.empty())
    command_line.AppendSwitch(switches::kAppPath, g_application_folder);
  if (auto* own = WebContentsPreferences::FromWebContents(page)) {
    own->AppendExtraCommandLineSwitches(command_line);
  }
  // Finding the regions takes work, which no other page need do.
  const auto* owner = OwnerWindowLink::FromWebContents(page);
  if (owner && owner->window && owner->window->page() == &page &&
      !owner->window->has_frame()) {
    command_line.AppendSwitch(switches::kDraggableRegions);
  }
}

void UlvoBrowserClient::OverrideWebkitPrefs(
    engine::Page& page, engine::WebPreferences& preferences) {
  // An application's pages are trusted further than a browser's.
  preferences.javascript_can_open_windows_automatically = true;
  preferences.javascript_can_access_clipboard = true;
  preferences.allow_file_access_from_file_urls = true;
  preferences.allow_universal_access_from_file_urls = true;
  if (auto* own = WebContentsPreferences::FromWebContents(page)) {
    own->OverrideWebkitPrefs(preferences);
  }
}

std::string UlvoBrowserClient::GetApplicationName() const {
  return Browser::Get().GetName();
}

std::shared_ptr<quellmark::BrowserContext>
UlvoBrowserClient::CreateBrowserContext(const std::string& partition,
                                        bool in_memory) {
  return std::make_shared<UlvoBrowserContext>(partition, in_memory);
}

std::unique_ptr<engine::AccessTokenStore>
UlvoBrowserClient::CreateAccessTokenStore() {
  return std::make_unique<UlvoAccessTokenStore>();
}

}  // namespace ulvo
