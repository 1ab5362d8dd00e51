// Temporary files that do not outlive the process.

#pragma once

#include <string>

namespace base {

// The start of a path in the temporary folder, unique to this process. Files
// whose paths start with it are removed when the process exits, and just after
// it has crashed or been killed.
const std::string& GetTemporaryFilePrefix();

}  // namespace base
