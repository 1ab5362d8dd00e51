#include "services/plugins/pepper_flash_browser_host.h"

#include <cmath>
#include <ctime>

#include "platform/desktop/screen_saver.h"
#include "platform/plugin/vantorin_plugin.h"

namespace plugins {
namespace {

// The player's local data is never restricted.
constexpr int32_t kNoRestrictions = 1;

}  // namespace

double GetLocalTimeZoneOffset(double time) {
  if (!std::isfinite(time) || std::abs(time) > 1e15) return 0;
  const time_t moment = static_cast<time_t>(time);
  tm local, utc;
  if (!localtime_r(&moment, &local) || !gmtime_r(&moment, &utc)) return 0;
  // Both read back as if they were UTC.
  local.tm_isdst = 0;
  const time_t local_seconds = timegm(&local);
  const time_t utc_seconds = timegm(&utc);
  if (local_seconds == -1 || utc_seconds == -1) return 0;
  return static_cast<double>(local_seconds - utc_seconds);
}

int32_t PepperFlashBrowserHost::OnResourceMessage(
    const plugin::HostMessage& message, plugin::ReplyContext& context) {
  using plugin::On;
  return plugin::Dispatch(
      message, On<VT_FLASH_UPDATE_ACTIVITY>([] {
        desktop::RestartScreenSaverCountdown();
        return VT_OK;
      }),
      On<VT_FLASH_GET_LOCAL_TIME_ZONE_OFFSET, double>([&](double time) {
        context.reply = plugin::WriteParams(GetLocalTimeZoneOffset(time));
        return VT_OK;
      }),
      On<VT_FLASH_GET_LOCAL_DATA_RESTRICTIONS>([&] {
        context.SendReply(VT_OK, plugin::WriteParams(kNoRestrictions));
        return VT_PENDING;
      }));
}

}  // namespace plugins
