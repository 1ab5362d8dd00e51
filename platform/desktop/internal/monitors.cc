#include "platform/desktop/internal/monitors.h"

#include <xcb/randr.h>

namespace desktop {
namespace {

int GetRotationDegrees(const XcbConnection& x,
                       const xcb_randr_monitor_info_t& monitor) {
  if (monitor.nOutput == 0) return 0;
  const auto output =
      x.Ask(xcb_randr_get_output_info, xcb_randr_get_output_info_reply,
            *xcb_randr_monitor_info_outputs(&monitor), XCB_CURRENT_TIME);
  if (!output) return 0;
  const auto crtc =
      x.Ask(xcb_randr_get_crtc_info, xcb_randr_get_crtc_info_reply,
            output->crtc, XCB_CURRENT_TIME);
  if (!crtc) return 0;
  // RandR counts anticlockwise.
  if (crtc->rotation & XCB_RANDR_ROTATION_ROTATE_90) return 270;
  if (crtc->rotation & XCB_RANDR_ROTATION_ROTATE_180) return 180;
  if (crtc->rotation & XCB_RANDR_ROTATION_ROTATE_270) return 90;
  return 0;
}

std::vector<Monitor> GetRandrMonitors(const XcbConnection& x) {
  const auto* extension = xcb_get_extension_data(x.get(), &xcb_randr_id);
  if (!extension || !extension->present) return {};
  const auto reply = x.Ask(xcb_randr_get_monitors, xcb_randr_get_monitors_reply,
                           x.root(), /*get_active=*/true);
  if (!reply) return {};

  std::vector<Monitor> monitors;
  for (auto each = xcb_randr_get_monitors_monitors_iterator(reply.get());
       each.rem > 0; xcb_randr_monitor_info_next(&each)) {
    const xcb_randr_monitor_info_t& info = *each.data;
    monitors.insert(info.primary ? monitors.begin() : monitors.end(),
                    {info.name,
                     {info.x, info.y, info.width, info.height},
                     GetRotationDegrees(x, info)});
  }
  return monitors;
}

}  // namespace

std::vector<Monitor> GetMonitors(const XcbConnection& x) {
  if (auto monitors = GetRandrMonitors(x); !monitors.empty()) return monitors;
  const auto root = x.Ask(xcb_get_geometry, xcb_get_geometry_reply, x.root());
  if (!root) return {};
  return {{.bounds = {0, 0, root->width, root->height}}};
}

}  // namespace desktop
