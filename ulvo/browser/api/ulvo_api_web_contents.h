// The script object of a page. It turns what happens to the page into events,
// and outlives it: once the page is gone, its methods do nothing.

#pragma once

#include "platform/engine/page_observer.h"
#include "ulvo/browser/api/frame_subscriber.h"
#include "ulvo/browser/api/save_page_handler.h"
#include "ulvo/browser/api/trackable_object.h"
#include "ulvo/browser/common_web_contents_delegate.h"
#include "ulvo/browser/web_view_guest_delegate.h"
#include "ulvo/common/api/api_messages.h"

namespace ulvo::api {

class Session;

class WebContents : public TrackableObject<WebContents>,
                    public CommonWebContentsDelegate,
                    public engine::PageObserver {
 public:
  enum Type {
    BROWSER_WINDOW,  // Owns a page that is meant for a window.
    WEB_VIEW,        // Owns a guest page.
    REMOTE,          // Only observes somebody else's page.
  };

  static constexpr char kClassName[] = "WebContents";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<WebContents> builder);

  // With a new page, whose web preferences are `options`.
  static fenk::Handle<WebContents> Create(v8::Isolate* isolate,
                                          const fenk::Dictionary& options);
  // The object that `page` already has, or else a new REMOTE one.
  static fenk::Handle<WebContents> CreateFrom(v8::Isolate* isolate,
                                              engine::Page& page);

  WebContents(Session& session, const fenk::Dictionary& options);
  explicit WebContents(engine::Page& page);
  ~WebContents() override;

  // Null once it is gone.
  using PageObserver::page;
  bool IsGuest() const { return type_ == WEB_VIEW; }
  // Only for a guest.
  WebViewGuestDelegate* guest_delegate() const { return guest_delegate_.get(); }

 private:
  void StandFor(engine::Page& page);

  // Calls a method of the page. Once that is gone, it answers false, 0 or "".
  template <auto kMethod, typename... Args>
  auto CallPage(Args... args) const {
    using Result = decltype((page()->*kMethod)(args...));
    return page() ? (page()->*kMethod)(args...) : std::decay_t<Result>();
  }
  template <auto kMethod, auto kArgument>
  void CallPageWith() const {
    CallPage<kMethod>(kArgument);
  }

  int GetID() const { return CallPage<&engine::Page::GetRenderProcessId>(); }
  bool Equal(WebContents* other) const { return GetID() == other->GetID(); }
  void LoadURL(const base::Url& url, const fenk::Dictionary& options);
  void DownloadURL(const base::Url& url);
  void SetUserAgent(const std::string& user_agent);
  template <auto kMethod>
  void AskServiceWorkers(engine::Page::BoolCallback callback);
  void SetSize(const fenk::Dictionary& options);
  void SetAllowTransparency(bool allow);
  v8::Local<v8::Value> GetWebPreferences(v8::Isolate* isolate) const;
  v8::Local<v8::Value> GetOwnerBrowserWindow(v8::Isolate* isolate) const;
  v8::Local<v8::Object> GetSession(v8::Isolate* isolate) const {
    return session_.Get(isolate);
  }

  // Input, frames and saving, in ulvo_api_web_contents_input.cc.
  void SendInputEvent(v8::Isolate* isolate, v8::Local<v8::Value> value);
  void BeginFrameSubscription(v8::Isolate* isolate,
                              const FrameSubscriber::Callback& callback);
  void EndFrameSubscription();
  bool SavePage(const std::filesystem::path& path, engine::SaveType type,
                const std::function<void(SavePageOutcome)>& done);
  // Calls back with (null, a Buffer of the PDF) or (an Error, null).
  void Print(fenk::Arguments* args);
  void PrintToPDF(v8::Isolate* isolate, const base::Value& settings,
                  v8::Local<v8::Function> callback);

  // Messages, in ulvo_api_web_contents_messages.cc.
  bool SendIPCMessage(const std::u16string& channel,
                      const base::ListValue& arguments);
  void ExecuteJavaScript(const std::u16string& code, bool has_user_gesture);
  void OnMessageReceived(const ipc::Message& message) override;
  void OnRendererMessage(const std::u16string& channel,
                         const base::ListValue& arguments);
  // A plug-in's own menu, in ulvo_api_web_contents_plugins.cc.
  void PluginMenuAction(int32_t request_id, uint32_t action);

  void OnRendererMessageSync(const std::u16string& channel,
                             const base::ListValue& arguments,
                             UlvoViewHostMsg_Message_Sync::Reply reply);

  // engine::PageDelegate, in ulvo_api_web_contents_requests.cc:
  bool OpenURLFromTab(engine::Page& page, const base::Url& url,
                      engine::WindowOpenDisposition disposition) override;
  void NewWindowRequested(engine::Page& page, const base::Url& url,
                          const std::string& frame_name) override;
  void ActivateContents(engine::Page& page) override { Emit("activate"); }
  void CloseContents(engine::Page& page) override;
  void MoveContents(engine::Page& page, const base::Rect& bounds) override;
  void EnterFullscreenModeForTab(engine::Page& page) override;
  void ExitFullscreenModeForTab(engine::Page& page) override;
  void RendererUnresponsive(engine::Page& page) override;
  void RendererResponsive(engine::Page& page) override;
  bool AddMessageToConsole(engine::Page& page,
                           const engine::ConsoleMessage& message) override;
  void ShowPluginContextMenu(engine::Page& page,
                             const engine::PluginContextMenu& menu) override;
  void HandleKeyboardEvent(engine::Page& source,
                           const desktop::KeyEvent& event) override;
  // Emits `name`, and then passes the same news to the page's own window.
  void EmitAndTellWindow(const char* name, void (NativeWindow::*method)());
  void EmitNewWindow(const base::Url& url, const std::string& frame_name,
                     engine::WindowOpenDisposition disposition);

  // Developer tools, in ulvo_api_web_contents_devtools.cc.
  void OpenDevTools(fenk::Arguments* args);
  void CloseDevTools();
  bool IsDevToolsOpened() const;
  void ToggleDevTools();
  void InspectElement(int x, int y);
  void InspectServiceWorker();
  void AddWorkSpace(fenk::Arguments* args, const std::filesystem::path& path);
  void RemoveWorkSpace(fenk::Arguments* args,
                       const std::filesystem::path& path);
  void EnableDeviceEmulation(fenk::Arguments* args,
                             const fenk::Dictionary& parameters);
  void DisableDeviceEmulation();
  v8::Local<v8::Value> GetDevToolsWebContentsObject(v8::Isolate* isolate) const;
  // quellmark::InspectableWebContentsViewDelegate:
  void OnDevToolsFocused() override { Emit("devtools-focused"); }
  void OnDevToolsOpened() override;
  void OnDevToolsClosed() override;

  // engine::PageObserver, in ulvo_api_web_contents_events.cc:
  void DidStartLoading() override { Emit("did-start-loading"); }
  void DidStopLoading() override { Emit("did-stop-loading"); }
  void NavigationEntryCommitted(const base::Url& url, bool is_in_page,
                                bool did_replace_entry) override;
  void DidNavigateToDifferentPage() override;
  void DomReady() override { Emit("dom-ready"); }
  void DidFinishLoad(bool is_main_frame) override;
  void DidFailProvisionalLoad(const engine::LoadError& error) override;
  void DidFailLoad(const engine::LoadError& error) override;
  void DidGetRedirect(const engine::ResourceResponse& redirect,
                      const base::Url& new_url) override;
  void DidGetResponse(const engine::ResourceResponse& response) override;
  void DidUpdateFaviconURL(const std::vector<base::Url>& urls) override;
  void TitleWasSet(const std::string& title, bool explicit_set) override;
  void RenderProcessGone() override { Emit("crashed"); }
  void PluginCrashed(const std::filesystem::path& plugin_path,
                     int pid) override;
  void RenderViewDeleted(int process_id) override;
  void PageDestroyed() override;

  const Type type_;
  v8::Global<v8::Object> session_;
  std::unique_ptr<WebViewGuestDelegate> guest_delegate_;
  // Kept while the developer tools are open.
  v8::Global<v8::Object> devtools_web_contents_;
  bool emulating_device_ = false;
  double zoom_before_emulation_ = 1;
  base::WeakPtrFactory<WebContents> weak_factory_{this};
};

}  // namespace ulvo::api
