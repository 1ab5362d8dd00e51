// The shell's keys of base::PathService. Neither has a value until it is set.

#pragma once

#include <filesystem>

namespace quellmark {

enum PathKey {
  // The first browser context sets it, unless the application has.
  kUserDataDir = 1000,
  kUserCacheDir = 1001,
};

// The value of kUserDataDir, or the one that the first context would give it
// now. UI thread only.
std::filesystem::path GetUserDataDirOrDefault();

}  // namespace quellmark
