#include "ulvo/browser/common_web_contents_delegate.h"

#include <fstream>

#include "platform/base/browser_threads.h"
#include "services/color_chooser/color_chooser.h"
#include "services/printing/print_preview_message_handler.h"
#include "services/printing/print_view_manager_basic.h"
#include "ulvo/browser/native_window.h"
#include "ulvo/browser/owner_window_link.h"
#include "ulvo/browser/ui/file_dialog.h"
#include "ulvo/browser/web_dialog_helper.h"

namespace ulvo {

void CommonWebContentsDelegate::InitWithWebContents(
    std::unique_ptr<engine::Page> page) {
  page->SetDelegate(this);
  printing::PrintViewManagerBasic::CreateForWebContents(*page);
  printing::PrintPreviewMessageHandler::FromPage(*page);
  web_contents_ =
      std::make_unique<quellmark::InspectableWebContents>(std::move(page));
  web_contents_->SetDelegate(this);
}

void CommonWebContentsDelegate::DestroyWebContents() {
  // Taken out first: the page's last notification may destroy this object.
  if (const auto doomed = std::move(web_contents_))
    doomed->GetWebContents()->SetDelegate(nullptr);
}

void CommonWebContentsDelegate::SetOwnerWindow(engine::Page& page,
                                               NativeWindow* window) {
  owner_window_ = window->GetWeakPtr();
  page.EmplaceUserData<OwnerWindowLink>().window = owner_window_;
}

engine::Page* CommonWebContentsDelegate::GetWebContents() const {
  return web_contents_ ? web_contents_->GetWebContents() : nullptr;
}

engine::Page* CommonWebContentsDelegate::GetDevToolsWebContents() const {
  return web_contents_ ? web_contents_->GetDevToolsWebContents() : nullptr;
}

void CommonWebContentsDelegate::CallDevToolsFunction(
    const std::string& name, const base::Value& first,
    const base::Value* second) {
  if (web_contents_) web_contents_->CallClientFunction(name, &first, second);
}

void CommonWebContentsDelegate::DevToolsSaveToFile(const std::string& url,
                                                   const std::string& content,
                                                   bool save_as) {
  if (const auto saved = saved_files_.find(url);
      saved != saved_files_.end() && !save_as) {
    return SaveDevToolsFile(url, saved->second, content);
  }
  // Not a dialog that blocks: the request comes from within the tools' page,
  // and script keeps running while the user chooses.
  file_dialog::ShowSaveDialog(
      {.parent = GetOwnerWindow(), .title = url, .default_path = url},
      [weak = weak_factory_.GetWeakPtr(), url, content](
          bool chosen, const std::filesystem::path& path) {
        if (!weak) return;
        if (!chosen)
          return weak->CallDevToolsFunction("DevToolsAPI.canceledSaveURL", url);
        weak->SaveDevToolsFile(url, path, content);
      });
}

void CommonWebContentsDelegate::SaveDevToolsFile(
    const std::string& url, const std::filesystem::path& path,
    const std::string& content) {
  saved_files_[url] = path;
  base::FileThread()->PostTaskAndReply(
      [path, content] {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
      },
      [weak = weak_factory_.GetWeakPtr(), url] {
        if (weak) weak->CallDevToolsFunction("DevToolsAPI.savedURL", url);
      });
}

void CommonWebContentsDelegate::DevToolsAppendToFile(
    const std::string& url, const std::string& content) {
  const auto saved = saved_files_.find(url);
  if (saved == saved_files_.end()) return;
  base::FileThread()->PostTaskAndReply(
      [path = saved->second, content] {
        std::ofstream(path, std::ios::binary | std::ios::app) << content;
      },
      [weak = weak_factory_.GetWeakPtr(), url] {
        if (weak) weak->CallDevToolsFunction("DevToolsAPI.appendedToURL", url);
      });
}

void CommonWebContentsDelegate::DevToolsAddFileSystem(
    const std::filesystem::path& chosen) {
  if (chosen.empty()) {
    return file_dialog::ShowOpenDialog(
        {.parent = GetOwnerWindow()}, file_dialog::kOpenDirectory,
        [weak = weak_factory_.GetWeakPtr()](bool chosen,
                                            const file_dialog::Paths& paths) {
          if (weak && chosen && !paths.empty())
            weak->DevToolsAddFileSystem(paths.front());
        });
  }
  const std::filesystem::path& folder = chosen;
  if (!GetDevToolsWebContents()) return;
  // The same folder keeps its id, so that adding it again changes nothing.
  char id_text[17];
  snprintf(id_text, sizeof id_text, "%016zx",
           std::hash<std::string>()(folder.native()));
  const std::string id = id_text;
  if (!saved_paths_.emplace(id, folder).second) return;
  const std::string name = folder.filename().native();
  const base::Value file_system = {
      {"fileSystemName", "isolated_" + id},
      {"rootURL",
       "filesystem:chrome-devtools://devtools/isolated/" + id + "/" + name},
      {"fileSystemPath", folder.native()}};
  CallDevToolsFunction("DevToolsAPI.fileSystemAdded", "", &file_system);
}

void CommonWebContentsDelegate::DevToolsRemoveFileSystem(
    const std::filesystem::path& folder) {
  if (!web_contents_) return;
  for (auto entry = saved_paths_.begin(); entry != saved_paths_.end();
       ++entry) {
    if (entry->second != folder) continue;
    saved_paths_.erase(entry);
    break;
  }
  CallDevToolsFunction("DevToolsAPI.fileSystemRemoved", folder.native());
}

base::Image CommonWebContentsDelegate::GetDevToolsWindowIcon() {
  return owner_window_ ? owner_window_->icon() : base::Image();
}

void CommonWebContentsDelegate::RunFileChooser(
    engine::Page& page, const engine::FileChooserParams& params,
    engine::FileChooserCallback callback) {
  ShowFileChooser(page, GetOwnerWindow(), params, std::move(callback));
}

std::unique_ptr<engine::ColorChooser>
CommonWebContentsDelegate::OpenColorChooser(
    engine::Page& page, base::Rgb initial,
    engine::ColorChooser::Callback callback) {
  return color_chooser::ShowColorChooser(page, initial, std::move(callback));
}

void CommonWebContentsDelegate::EnterFullscreenModeForTab(engine::Page& page) {
  const auto window = owner_window_;
  if (window) SetHtmlApiFullscreen(true);
  if (window) window->NotifyWindowEnterHtmlFullScreen();
}

void CommonWebContentsDelegate::ExitFullscreenModeForTab(engine::Page& page) {
  const auto window = owner_window_;
  if (window) SetHtmlApiFullscreen(false);
  if (window) window->NotifyWindowLeaveHtmlFullScreen();
}

void CommonWebContentsDelegate::SetHtmlApiFullscreen(bool enter) {
  if (enter) native_fullscreen_ = owner_window_->IsFullScreen();
  if (!native_fullscreen_) owner_window_->SetFullScreen(enter);
}

}  // namespace ulvo
