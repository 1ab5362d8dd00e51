// The private file systems of plug-ins: each has a random id, and the renderer
// processes that may use it. A renderer's grants end with it. UI thread.

#pragma once

#include <map>
#include <set>
#include <string>

namespace plugins {

class IsolatedFileSystems {
 public:
  static IsolatedFileSystems& Get();

  // A new file system of plug-in private storage under `root_name`; its id.
  std::string RegisterPluginPrivate(const std::string& root_name);
  // Create, read and write.
  void GrantFullAccess(int render_process_id, const std::string& id);
  void RevokeAll(int render_process_id);

 private:
  IsolatedFileSystems() = default;

  std::map<std::string, std::string> root_names_;
  std::map<int, std::set<std::string>> grants_;
};

}  // namespace plugins
