#include "services/printing/printer_query.h"

#include <atomic>

namespace printing {

int NewDocumentCookie() {
  static std::atomic<int> last_cookie = 0;
  return ++last_cookie;
}

}  // namespace printing
