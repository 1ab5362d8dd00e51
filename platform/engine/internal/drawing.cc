#include "platform/engine/internal/drawing.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

bool HasGpu() {
  std::error_code ignored;
  return std::filesystem::exists("/dev/dri", ignored);
}

void ChooseDrawing() {
  if (HasGpu()) return;
  // Both are WebKitGTK's documented switches for this.
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", /*overwrite=*/false);
  setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", /*overwrite=*/false);
}

}  // namespace engine
