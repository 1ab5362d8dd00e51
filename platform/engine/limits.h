// How long the engine's mechanisms wait, and how much they take in, where that
// is the product's choice rather than the mechanism's. The BrowserClient of the
// main process gives the one set, which lasts as long as the process; the
// engine only applies it. UI thread.

#pragma once

#include <chrono>
#include <cstddef>

namespace engine {

struct Limits {
  // How long a renderer started ahead of any page, the spare one and the one of
  // the next page's view alike, waits for a page to take it.
  std::chrono::seconds unused_renderer_lifetime;

  // How long a renderer may keep the spelling turn before the other pages'
  // edits go on.
  std::chrono::seconds spelling_turn;

  // How long a page's unload handlers may hold its closing up when it has no
  // say in the matter.
  std::chrono::seconds unload_patience;

  // What saving a page fetches: how many resources, each how large and within
  // how long.
  size_t saved_page_resources;
  size_t saved_resource_size;
  std::chrono::seconds saved_resource_time;

  // A notification's icon that is larger, or takes longer, is left out.
  size_t notification_icon_size;
  std::chrono::seconds notification_icon_time;

  // The location service's answer, beyond which it is as good as none.
  size_t location_answer_size;
  std::chrono::seconds location_answer_time;

  // How long a device service may take to list its capture devices before it
  // counts as having none.
  std::chrono::seconds capture_device_listing_time;

  // How long the copy of a selection or a frame that is printed may take to
  // load.
  std::chrono::seconds print_copy_load_time;

  // How long clearing an origin's storage may take before it is given up.
  std::chrono::seconds storage_clearing_time;

  // How long a trace waits for the events of each renderer.
  std::chrono::seconds renderer_trace_time;
};

}  // namespace engine
