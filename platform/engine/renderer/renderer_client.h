// What the engine asks of the product in a renderer, on its main thread.

#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/renderer/media_file.h"

namespace engine {

class RenderView;

class RendererClient {
 public:
  virtual ~RendererClient() = default;

  // Asked before the page engine starts. Array buffers over memory that it has
  // not allocated itself cost it one of its hardening measures.
  virtual bool SharesMemoryWithPages() const = 0;
  // Null for a path that the media player can open as it is. Called on one of
  // the player's threads.
  virtual std::unique_ptr<MediaFile> OpenMediaFile(
      const std::filesystem::path& path) const {
    return nullptr;
  }

  // The view lasts as long as the process.
  virtual void RenderViewCreated(RenderView& view) = 0;
};

}  // namespace engine
