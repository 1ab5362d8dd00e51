// What the engine asks of the product in a renderer, on its main thread.

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/renderer/media_file.h"
#include "platform/engine/renderer/render_view.h"
#include "platform/engine/renderer/speech_synthesizer.h"

namespace engine {

class RenderView;

class RendererClient {
 public:
  virtual ~RendererClient() = default;

  // Asked before the page engine starts, unless the renderer was launched
  // ahead of its page, which always shares. Array buffers over memory that the
  // engine has not allocated itself cost it one of its hardening measures.
  virtual bool SharesMemoryWithPages() const = 0;
  // Null for a path that the media player can open as it is. Called on one of
  // the player's threads.
  virtual std::unique_ptr<MediaFile> OpenMediaFile(
      const std::filesystem::path& path) const {
    return nullptr;
  }

  // Asked once, when a page first speaks or asks for voices. Without one,
  // pages have voices but never speak.
  virtual std::unique_ptr<SpeechSynthesizer> OverrideSpeechSynthesizer(
      RenderView& view, SpeechSynthesizerClient& client) {
    return nullptr;
  }

  // The plug-ins of the page, made with its view, before its first document,
  // which owns them; they hear the view as one of its observers. Null for
  // none.
  virtual std::unique_ptr<RenderViewObserver> CreatePagePlugins(
      RenderView& view) {
    return nullptr;
  }

  // Called once, when the command line has its page's switches: as the page
  // engine starts, or, for a renderer launched ahead, when they come. The
  // page's view and its first document follow.
  virtual void DidReceiveSwitches() {}

  // The view lasts as long as the process.
  virtual void RenderViewCreated(RenderView& view) = 0;
};

}  // namespace engine
