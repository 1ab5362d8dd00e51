// Tells the gateway which page made a request, and goes no further.
//
// It is a directive of the Pragma header. The engine hides that header from
// service workers, and passing on any other would cost them a CORS preflight.

#pragma once

#include <cstdint>
#include <string>

#include "platform/net/http_headers.h"

namespace net {

inline constexpr char kPageTagHeader[] = "Pragma";

std::string MakePageTag(uint64_t page_id);

// Removes the tags from `headers` and answers the last one's id, or else 0.
uint64_t TakePageTag(HttpHeaders* headers);

}  // namespace net
