#include "services/printing/print_view_manager_basic.h"

namespace printing {

void PrintViewManagerBasic::CreateForWebContents(engine::Page& page) {
  if (!page.GetUserData<PrintViewManagerBasic>())
    page.EmplaceUserData<PrintViewManagerBasic>(page);
}

PrintViewManagerBasic* PrintViewManagerBasic::FromWebContents(
    engine::Page& page) {
  return page.GetUserData<PrintViewManagerBasic>();
}

}  // namespace printing
