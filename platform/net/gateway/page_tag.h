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

// The directives of a Pragma header's value, without the tags. The engine
// strips what a page wrote itself before it adds the page's own tag, so that
// a page cannot pass for another, whatever order the headers travel in.
std::string RemovePageTags(std::string_view pragma);

}  // namespace net
