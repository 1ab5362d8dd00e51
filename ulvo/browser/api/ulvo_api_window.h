// The script class BrowserWindow. It owns a native window and the page object
// shown in it, and turns what happens to the window into events.

#pragma once

#include <map>

#include "ulvo/browser/api/trackable_object.h"
#include "ulvo/browser/native_window.h"

namespace ulvo::api {

class WebContents;

class Window : public TrackableObject<Window>, private NativeWindowObserver {
 public:
  static constexpr char kClassName[] = "BrowserWindow";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<Window> builder);
  static std::unique_ptr<Window> New(fenk::Arguments* args);

  Window(WebContents& contents, const fenk::Dictionary& options);
  // Closes the window, without asking.
  ~Window() override;

  NativeWindow* window() const { return window_.get(); }

 private:
  // Gets the two parameters of a message, as buffers.
  using MessageCallback =
      std::function<void(v8::Local<v8::Value>, v8::Local<v8::Value>)>;

  // A script method that is no more than `kMethod` of the native window.
  template <auto kMethod, typename... Args>
  auto Forward(Args... args);
  // The same for a size or a point, which script has as two numbers.
  template <auto kMethod>
  std::vector<int> GetPair();
  template <auto kMethod>
  void SetDimensions(int width, int height);
  // A method for something that this desktop has no notion of.
  template <typename... Args>
  void Ignore(Args...) {}
  template <typename T>
  T GetDefault() {
    return {};
  }

  void SetPosition(int x, int y) { window_->SetPosition({x, y}); }
  void CapturePage(fenk::Arguments* args);
  bool SetProgressBar(double progress) {
    return window_->taskbar_host().SetProgressBar(progress);
  }
  void SetOverlayIcon(const base::Image& overlay, const std::string& text) {
    window_->taskbar_host().SetOverlayIcon(overlay, text);
  }
  bool SetThumbarButtons(
      const std::vector<TaskbarHost::ThumbarButton>& buttons) {
    return window_->taskbar_host().SetThumbarButtons(buttons);
  }
  // A Menu, which the window keeps for as long as it shows it, or null.
  void SetMenu(v8::Local<v8::Value> value, fenk::Arguments* args);
  bool HookWindowMessage(uint32_t message, const MessageCallback& callback);
  bool IsWindowMessageHooked(uint32_t message) const {
    return messages_callback_map_.contains(message);
  }
  void UnhookWindowMessage(uint32_t message) {
    messages_callback_map_.erase(message);
  }
  void UnhookAllWindowMessages() { messages_callback_map_.clear(); }
  int32_t GetID() const { return weak_map_id(); }
  // The script object of the window's page, not the engine's page.
  v8::Local<v8::Object> GetWebContents(v8::Isolate* isolate) const {
    return web_contents_.Get(isolate);
  }

  void DestroyPage();

  // NativeWindowObserver:
  void OnWindowClose(bool* prevent_default) override {
    *prevent_default = Emit("close");
  }
  void OnWindowClosed() override;
  void OnWindowBlur() override { Emit("blur"); }
  void OnWindowFocus() override { Emit("focus"); }
  void OnWindowMaximize() override { Emit("maximize"); }
  void OnWindowUnmaximize() override { Emit("unmaximize"); }
  void OnWindowMinimize() override { Emit("minimize"); }
  void OnWindowRestore() override { Emit("restore"); }
  void OnWindowResize() override { Emit("resize"); }
  void OnWindowMove() override { Emit("move"); }
  void OnWindowEnterFullScreen() override { Emit("enter-full-screen"); }
  void OnWindowLeaveFullScreen() override { Emit("leave-full-screen"); }
  void OnWindowEnterHtmlFullScreen() override {
    Emit("enter-html-full-screen");
  }
  void OnWindowLeaveHtmlFullScreen() override {
    Emit("leave-html-full-screen");
  }
  void OnWindowMessage(const desktop::WindowMessage& message) override;
  void OnExecuteAppCommand(std::string_view command) override {
    Emit("app-command", command);
  }
  void OnRendererUnresponsive() override { Emit("unresponsive"); }
  void OnRendererResponsive() override { Emit("responsive"); }

  std::map<uint32_t, MessageCallback> messages_callback_map_;
  v8::Global<v8::Object> web_contents_;
  v8::Global<v8::Object> menu_;
  std::unique_ptr<NativeWindow> window_;
  bool has_emitted_closed_ = false;
  base::WeakPtrFactory<Window> weak_factory_{this};
};

// Null if `window` is, or if it has closed.
v8::Local<v8::Value> NativeWindowToScriptObject(v8::Isolate* isolate,
                                                NativeWindow* window);

}  // namespace ulvo::api
