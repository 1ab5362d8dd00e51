// The operations of Browser that present the application to the desktop.

#include "platform/desktop/process_windows.h"
#include "platform/desktop/recent_documents.h"
#include "ulvo/browser/browser.h"

namespace ulvo {

void Browser::Focus() { desktop::FocusTopmostWindow(); }

const std::string& Browser::GetAppUserModelID() {
  if (app_user_model_id_.empty())
    SetAppUserModelID("vantorin.app." + GetName());
  return app_user_model_id_;
}

void Browser::SetAppUserModelID(const std::string& id) {
  app_user_model_id_ = id;
  if (!id.empty()) desktop::SetWindowClass(id);
}

void Browser::AddRecentDocument(const std::filesystem::path& path) {
  if (!path.empty()) desktop::AddRecentDocument(GetAppUserModelID(), path);
}

void Browser::ClearRecentDocuments() {
  desktop::ClearRecentDocuments(GetAppUserModelID());
}

void Browser::SetUserTasks(const std::vector<UserTask>& tasks) {
  desktop::SetLauncherActions(GetAppUserModelID(), GetName(), tasks);
}

}  // namespace ulvo
