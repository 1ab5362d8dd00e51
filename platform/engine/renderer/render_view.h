// The page as its renderer sees it. A renderer has one, on its main thread.

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/observer_list.h"
#include "platform/base/weak_ptr.h"
#include "platform/engine/renderer/render_frame.h"
#include "platform/engine/script_context.h"
#include "platform/ipc/channel.h"

namespace engine {

class DeviceEmulation;
class InjectedKeys;
class GuestAutoResize;
class PageMedia;
class PageSpeech;
class PageNotifications;
class PageSpelling;
class SpellCheckClient;

class RenderViewObserver {
 public:
  // The main frame has a new document, none of whose scripts has run yet. The
  // empty document that a page starts with does not count.
  virtual void DidCreateScriptContext() {}
  virtual void OnMessageReceived(const ipc::Message& message) {}
  // A script of the frame's document called window.print(). Told soon after
  // the call, which has returned by then.
  virtual void PrintPage(const RenderFrame& frame) {}
  // A frame, the main one or another, has a new document, none of whose
  // scripts has run yet.
  virtual void DidClearWindowObject(const RenderFrame& frame) {}

  virtual ~RenderViewObserver() = default;
};

class RenderView {
 public:
  class Impl;

  RenderView(ipc::Channel& channel, std::unique_ptr<Impl> impl);
  ~RenderView();

  // To the Page in the main process.
  ipc::Channel& channel() const { return channel_; }
  base::ObserverList<RenderViewObserver>& observers() { return observers_; }

  // Of the main frame's current document.
  ScriptContext GetScriptContext() const;

  RenderFrame GetMainFrame() const;
  // The frame that holds the page's focus itself, if one does.
  std::optional<RenderFrame> GetFocusedFrame() const;

  // Runs a script in the main frame. The page reports an exception as its own.
  void ExecuteScript(const std::u16string& code);

  // Soon runs `action` as if the user had caused it. Messages wait until then.
  void RunWithUserGesture(base::Closure action);

  // The name of the main frame, as script sees it in `window.name`.
  void SetMainFrameName(const std::string& name);

  // The page's zoom, which the main process sets: 1 for none. Setting answers
  // the factor in effect, which the page sees once it has laid itself out.
  double GetZoomFactor();
  double SetZoomFactor(double factor);

  // Documents of the scheme count as secure, in every frame from now on.
  void RegisterSecureScheme(const std::string& scheme);
  // The content security policies of documents that load from now on let the
  // scheme past; those of the documents that are there stay as they are.
  void ExemptSchemeFromCsp(const std::string& scheme);

  // The page's own spell checker, which from now on decides which words its
  // editables underline; null for none. A new main document drops it.
  SpellCheckClient* spell_check_client() const;
  void SetSpellCheckClient(std::shared_ptr<SpellCheckClient> client);

  // For the platform layer.
  Impl& impl() const { return *impl_; }

 private:
  void OnWindowObjectCleared();
  void InstallPrint(const ScriptContext& context, const RenderFrame& frame);

  ipc::Channel& channel_;
  base::ObserverList<RenderViewObserver> observers_;
  const std::unique_ptr<Impl> impl_;
  const std::unique_ptr<PageNotifications> notifications_;
  const std::unique_ptr<PageMedia> media_;
  const std::unique_ptr<PageSpeech> speech_;
  const std::unique_ptr<InjectedKeys> injected_keys_;
  const std::unique_ptr<PageSpelling> spelling_;
  const std::unique_ptr<GuestAutoResize> auto_resize_;
  const std::unique_ptr<DeviceEmulation> device_emulation_;
  // The product's, if it has any.
  const std::unique_ptr<RenderViewObserver> plugins_;
  // Those that have had a document; the gone ones are dropped now and then.
  std::vector<RenderFrame> frames_;
  base::WeakPtrFactory<RenderView> weak_factory_{this};
};

}  // namespace engine
