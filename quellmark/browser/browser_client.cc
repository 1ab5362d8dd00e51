#include "quellmark/browser/browser_client.h"

namespace quellmark {

using std::chrono::seconds;

const engine::Limits& BrowserClient::GetLimits() const {
  static constexpr engine::Limits kLimits{
      // An application that opens no window soon has no use for a renderer.
      .unused_renderer_lifetime = seconds(10),
      // A renderer that keeps the turn longer, as one whose page hangs, loses
      // it, so that the other pages' edits go on.
      .spelling_turn = seconds(2),
      .unload_patience = seconds(1),
      .saved_page_resources = 2000,
      .saved_resource_size = 256 << 20,
      .saved_resource_time = seconds(60),
      .notification_icon_size = 4 << 20,
      .notification_icon_time = seconds(5),
      // Far more than any answer of position and accuracy; a service that says
      // nothing for this long is as good as none.
      .location_answer_size = 64 * 1024,
      .location_answer_time = seconds(10),
      .capture_device_listing_time = seconds(5),
      .print_copy_load_time = seconds(10),
      .storage_clearing_time = seconds(20),
      // Only a renderer that hangs takes this long.
      .renderer_trace_time = seconds(5),
  };
  return kLimits;
}

}  // namespace quellmark
