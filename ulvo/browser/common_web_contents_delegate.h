// The delegate of every page that Vantorin creates, and its owner. It is a base
// of the page's script object. UI thread only.

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "quellmark/browser/default_web_contents_delegate.h"
#include "quellmark/browser/inspectable_web_contents.h"
#include "ulvo/browser/ulvo_javascript_dialog_manager.h"

namespace ulvo {

class NativeWindow;

class CommonWebContentsDelegate
    : public quellmark::DefaultWebContentsDelegate,
      public quellmark::InspectableWebContentsDelegate,
      public quellmark::InspectableWebContentsViewDelegate {
 public:
  void InitWithWebContents(std::unique_ptr<engine::Page> page);
  void DestroyWebContents();

  // Both are null before InitWithWebContents and after DestroyWebContents.
  // The owner of the page and of its developer tools.
  quellmark::InspectableWebContents* managed_web_contents() const {
    return web_contents_.get();
  }
  // The engine's page, which this script object drives.
  engine::Page* GetWebContents() const;
  // The page of the developer tools' front end. Null while they are closed.
  engine::Page* GetDevToolsWebContents() const;

  // The second form is for a page that this object does not own.
  void SetOwnerWindow(NativeWindow* window) {
    SetOwnerWindow(*GetWebContents(), window);
  }
  void SetOwnerWindow(engine::Page& page, NativeWindow* window);
  // Null if there is none, or no longer.
  NativeWindow* GetOwnerWindow() const { return owner_window_.get(); }

 protected:
  ~CommonWebContentsDelegate() override { DestroyWebContents(); }

  // quellmark::DefaultWebContentsDelegate:
  engine::JavaScriptDialogManager* GetJavaScriptDialogManager() override {
    return &dialog_manager_;
  }
  void RunFileChooser(engine::Page& page,
                      const engine::FileChooserParams& params,
                      engine::FileChooserCallback callback) override;
  std::unique_ptr<engine::ColorChooser> OpenColorChooser(
      engine::Page& page, base::Rgb initial,
      engine::ColorChooser::Callback callback) override;

  // quellmark::InspectableWebContentsDelegate:
  void DevToolsSaveToFile(const std::string& url, const std::string& content,
                          bool save_as) override;
  void DevToolsAppendToFile(const std::string& url,
                            const std::string& content) override;
  void DevToolsAddFileSystem(const std::filesystem::path& path) override;
  void DevToolsRemoveFileSystem(const std::filesystem::path& path) override;

  // quellmark::InspectableWebContentsViewDelegate:
  base::Image GetDevToolsWindowIcon() override;

  bool OpenURLFromTab(engine::Page& page, const base::Url& url,
                      engine::WindowOpenDisposition disposition) override {
    return true;
  }
  bool RequestToLockMouse(engine::Page& page) override { return true; }
  void EnterFullscreenModeForTab(engine::Page& page) override;
  void ExitFullscreenModeForTab(engine::Page& page) override;

 private:
  void SetHtmlApiFullscreen(bool enter);
  void SaveDevToolsFile(const std::string& url,
                        const std::filesystem::path& path,
                        const std::string& content);
  void CallDevToolsFunction(const std::string& name, const base::Value& first,
                            const base::Value* second = nullptr);

  base::WeakPtr<NativeWindow> owner_window_;
  // The window was in full screen before the page asked, and so stays in it.
  bool native_fullscreen_ = false;
  UlvoJavaScriptDialogManager dialog_manager_;
  // The page, with its developer tools.
  std::unique_ptr<quellmark::InspectableWebContents> web_contents_;
  // Where the developer tools last saved each URL.
  std::map<std::string, std::filesystem::path> saved_files_;
  // The workspace folders of the developer tools, by file-system id.
  std::map<std::string, std::filesystem::path> saved_paths_;
  base::WeakPtrFactory<CommonWebContentsDelegate> weak_factory_{this};
};

}  // namespace ulvo
