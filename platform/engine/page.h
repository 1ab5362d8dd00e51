// One web page, with its view, its history and a renderer process of its own.
// It lives on the UI thread and may be destroyed from within any of its
// notifications.

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/bitmap.h"
#include "platform/base/observer_list.h"
#include "platform/base/url.h"
#include "platform/base/user_data.h"
#include "platform/desktop/view.h"
#include "platform/engine/browser_context.h"
#include "platform/engine/guest_delegate.h"
#include "platform/engine/input_event.h"
#include "platform/engine/page_delegate.h"
#include "platform/engine/page_observer.h"

namespace engine {

enum class EditCommand {
  kUndo,
  kRedo,
  kCut,
  kCopy,
  kPaste,
  kPasteAndMatchStyle,
  kDelete,
  kSelectAll,
  kUnselect,
};

enum class SaveType { kHtmlOnly, kHtmlComplete, kMhtml };

class Page : public base::SupportsUserData {
 public:
  class Impl;

  struct LoadParams {
    base::Url url;
    base::Url referrer;
    // Lines of the form "Name: value". Others are ignored.
    std::string extra_headers;
  };

  // `shares_memory` says whether its renderer is to share memory with script
  // (RendererClient::SharesMemoryWithPages). Only such a page can take the
  // renderer that BrowserContext::PrepareRenderer started.
  Page(std::shared_ptr<BrowserContext> context, bool shares_memory);
  ~Page();

  BrowserContext& browser_context() const { return *context_; }
  // The page keeps it, and takes it out of its window when it is destroyed.
  desktop::View* GetView() const;

  void Focus();
  void FocusThroughTabTraversal(bool reverse);
  void Blur();
  bool IsFocusedInWindow() const;
  // How many pixels of the view a CSS pixel covers.
  double GetZoomFactor() const;
  void SetZoomFactor(double factor);
  // What shows where the document paints nothing; it may be transparent.
  void SetBackgroundColor(uint32_t argb);
  // Copies `area` of the view, or all of it if `area` is empty, in the pixels
  // of its display. The callback always runs; a failure gives an empty bitmap.
  void Capture(const base::Rect& area,
               std::function<void(const base::Bitmap&)> callback);

  // Input that the page takes for the user's. While the view is in no window,
  // nothing happens.
  void SendInputEvent(const MouseEvent& event);
  void SendInputEvent(const MouseWheelEvent& event);
  void SendInputEvent(const KeyboardEvent& event);

  // The size of the view in the pixels of its display.
  base::Size GetViewSize() const;
  // Hands on each new frame that the view shows, in the pixels of its display,
  // from the one showing now until the subscription ends or another replaces
  // it. A frame equal to the one before is not handed on. Either call may come
  // from within the callback.
  void BeginFrameSubscription(
      std::function<void(const base::Bitmap&)> callback);
  void EndFrameSubscription();

  // Runs the before-unload handlers. Later either the observers hear that they
  // refused, or the unload handlers have run too and the delegate is told.
  void RequestClose();

  // May be null.
  PageDelegate* delegate() const { return delegate_; }
  void SetDelegate(PageDelegate* delegate) { delegate_ = delegate; }

  // Makes the page a guest, which draws in software: clipped pages are not
  // painted otherwise. Null for any other page.
  GuestDelegate* guest_delegate() const { return guest_delegate_; }
  void SetGuestDelegate(GuestDelegate* delegate);

  void LoadURL(const LoadParams& params);
  // Saves what the URL answers, by the downloads of the context.
  void DownloadURL(const base::Url& url);
  void Stop();
  // Within the history; 0 reloads.
  void GoToOffset(int offset);

  // That of the pending load, if there is one.
  base::Url GetURL() const;
  std::string GetTitle() const;
  bool IsLoading() const;
  bool IsWaitingForResponse() const;
  // From the death of the renderer until the next load starts.
  bool IsCrashed() const;

  const std::string& GetUserAgentOverride() const { return user_agent_; }
  void SetUserAgentOverride(const std::string& user_agent);

  // Makes sure that the delegate is offered console messages. A session in
  // memory needs the page's console wrapped for that. Call it once.
  void CaptureConsole();

  // For the current document only.
  void InsertCSS(const std::string& css);

  // Both act on the focused frame.
  void Edit(EditCommand command);
  void ReplaceSelection(const std::string& text);

  bool IsAudioMuted() const;
  void SetAudioMuted(bool muted);

  // Both answer later, and with false if the page has no document.
  using BoolCallback = std::function<void(bool)>;
  void HasServiceWorker(BoolCallback callback);
  // The one whose scope is the address of the document.
  void UnregisterServiceWorker(BoolCallback callback);

  // Saves the document at `path`: WebKit's MHTML, the document's own bytes, or
  // the document as it is now, whose resources go into the folder `resources`
  // and are linked by its name. False, without a call, if there is no document;
  // otherwise `done` runs once, later, with whether the document was saved,
  // also when the page goes first.
  bool SavePage(const std::filesystem::path& path,
                const std::filesystem::path& resources, SaveType type,
                BoolCallback done);

  // The page's documents report a screen of `size` CSS pixels and
  // `scale_factor`, until disabled; 0 leaves the real value.
  void EnableDeviceEmulation(const base::Size& size, double scale_factor);
  void DisableDeviceEmulation();

  // Numbers the renderers of all pages. Each new one has a new id.
  int GetRenderProcessId() const;
  // The page that one of whose renderers has the id, or null.
  static Page* FromRenderProcessId(int render_process_id);
  // To the page's RenderView. False if there is no renderer to take it.
  bool Send(ipc::Message message);

  base::WeakPtr<Page> GetWeakPtr() const { return weak_factory_.GetWeakPtr(); }

  // For the platform layer.
  Impl& impl() const { return *impl_; }
  base::ObserverList<PageObserver>& observers() { return observers_; }

 private:
  const std::shared_ptr<BrowserContext> context_;
  PageDelegate* delegate_ = nullptr;
  GuestDelegate* guest_delegate_ = nullptr;
  std::string user_agent_;
  base::ObserverList<PageObserver> observers_;
  base::WeakPtrFactory<Page> weak_factory_{this};
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
