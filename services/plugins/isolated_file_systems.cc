#include "services/plugins/isolated_file_systems.h"

#include <cstdio>
#include <random>

namespace plugins {

IsolatedFileSystems& IsolatedFileSystems::Get() {
  static auto* const file_systems = new IsolatedFileSystems;
  return *file_systems;
}

std::string IsolatedFileSystems::RegisterPluginPrivate(
    const std::string& root_name) {
  std::random_device random;
  std::string id;
  do {
    id.clear();
    for (int i = 0; i < 4; ++i) {
      char word[9];
      std::snprintf(word, sizeof word, "%08X", random());
      id += word;
    }
  } while (root_names_.contains(id));
  root_names_.emplace(id, root_name);
  return id;
}

void IsolatedFileSystems::GrantFullAccess(int render_process_id,
                                          const std::string& id) {
  if (root_names_.contains(id)) grants_[render_process_id].insert(id);
}

void IsolatedFileSystems::RevokeAll(int render_process_id) {
  grants_.erase(render_process_id);
}

}  // namespace plugins
