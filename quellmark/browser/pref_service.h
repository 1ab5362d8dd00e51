// The preferences of a browser context, kept in one JSON file. A key such as
// "download.default_directory" is a path through its dictionaries, and must be
// registered. The context owns the service. UI thread only.

#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "platform/base/value.h"

namespace quellmark {

// The default of each key, which also fixes its type. Paths are strings.
using PrefRegistry = std::map<std::string, base::Value>;

class PrefService {
 public:
  // Reads `file` at once; one that is missing or damaged counts as empty.
  // Unless `persistent`, changes stay in memory.
  PrefService(PrefRegistry registry, std::filesystem::path file,
              bool persistent);
  // Waits until the file is written, since a successor may read it next.
  ~PrefService();

  // The default, unless a value of its type is stored. Valid until a change.
  const base::Value& Get(const std::string& key) const;
  // A value of the wrong type is dropped.
  void Set(const std::string& key, base::Value value);

  std::filesystem::path GetFilePath(const std::string& key) const {
    return Get(key).get<std::string>();
  }
  void SetFilePath(const std::string& key, const std::filesystem::path& path) {
    Set(key, path.native());
  }

 private:
  bool HasTypeOf(const std::string& key, const base::Value& value) const;
  void ScheduleWrite();

  const PrefRegistry registry_;
  const std::filesystem::path file_;
  const bool persistent_;
  // Includes the keys that this version does not know.
  base::Value values_;

  // Of the writes that queue up on the FILE thread, only the last is done.
  std::atomic<int> queued_writes_ = 0;
  std::future<void> last_write_;
};

}  // namespace quellmark
