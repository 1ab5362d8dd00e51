#include "platform/engine/internal/drawing.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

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
  // WebKit's override of the GPU's render node. Without it, the main process
  // would look for one through EGL, which loads Mesa's software driver.
  setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null", /*overwrite=*/false);
}

void LoadSoftwareOpenGlAhead() {
  // Mesa would look for its drivers where the variable says.
  if (HasGpu() || std::getenv("LIBGL_DRIVERS_PATH")) return;
  std::thread([] {
    // What Mesa's EGL loads for a display without a GPU. The handles are kept,
    // as WebKit keeps the libraries for the life of the process.
    void* const egl = dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
    char folder[PATH_MAX];
    if (!egl || dlinfo(egl, RTLD_DI_ORIGIN, folder) != 0) return;
    const auto driver = std::filesystem::path(folder) / "dri/swrast_dri.so";
    dlopen(driver.c_str(), RTLD_LAZY | RTLD_LOCAL);
  }).detach();
}

}  // namespace engine
