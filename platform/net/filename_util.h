// The name under which a download is saved, from what its server said. It is
// always a plain name, never a path, so it cannot lead out of a folder.

#pragma once

#include <string>

#include "platform/base/url.h"

namespace net {

// The first usable of: the Content-Disposition's file name, `suggested_name`,
// the last segment of the URL's path, its host, and "download".
std::string GenerateFileName(const base::Url& url,
                             const std::string& content_disposition,
                             const std::string& suggested_name);

}  // namespace net
