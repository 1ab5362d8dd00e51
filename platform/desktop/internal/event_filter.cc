#include "platform/desktop/internal/event_filter.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <list>

namespace desktop {

void AddEventFilter(EventFilter filter) {
  // A list, because a filter may come to add another.
  static auto* const filters = new std::list<EventFilter>;
  if (std::ranges::count(*filters, filter) == 0) filters->push_back(filter);
  gdk_event_handler_set(
      [](GdkEvent* event, gpointer) {
        for (const EventFilter filter : *filters) {
          if (filter(event)) return;
        }
        gtk_main_do_event(event);
      },
      nullptr, nullptr);
}

}  // namespace desktop
