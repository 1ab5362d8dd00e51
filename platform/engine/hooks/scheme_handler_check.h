// WebKitGTK refuses a handler for the schemes that its URL parser keeps for
// itself, such as "file", and offers no other way to serve them without
// changing a page's address. The refusal rests on one function of
// libjavascriptcoregtk, and a definition of it in the executable wins over the
// library's.

#pragma once

#include <functional>

namespace engine::hooks {

// Runs `registration`, which registers one scheme handler, without the
// refusal.
void WithoutSchemeHandlerCheck(const std::function<void()>& registration);

}  // namespace engine::hooks
