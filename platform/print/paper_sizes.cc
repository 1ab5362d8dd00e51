#include "platform/print/paper_sizes.h"

#include <gtk/gtk.h>

namespace print {

std::optional<PageSize> PaperSizeNamed(const std::string& name) {
  std::optional<PageSize> size;
  // Looked up in GTK's list first: for a name outside it, GTK would warn and
  // make up a size.
  GList* sizes = gtk_paper_size_get_paper_sizes(false);
  for (GList* each = sizes; each; each = each->next) {
    auto* paper = static_cast<GtkPaperSize*>(each->data);
    if (!size && name == gtk_paper_size_get_name(paper)) {
      size = PageSize{gtk_paper_size_get_width(paper, GTK_UNIT_POINTS),
                      gtk_paper_size_get_height(paper, GTK_UNIT_POINTS)};
    }
    gtk_paper_size_free(paper);
  }
  g_list_free(sizes);
  return size;
}

}  // namespace print
