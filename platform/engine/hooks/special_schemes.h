// WebKitGTK refuses a handler for the schemes that URLs treat specially, such
// as "file", and offers no other way to serve them without changing a page's
// address. The refusal is one call into libjavascriptcoregtk, and a definition
// of that function in the executable wins over the library's.

#pragma once

#include <functional>

namespace engine::hooks {

// Runs `registration`, which registers one scheme handler, without the refusal.
void WithoutSpecialSchemeCheck(const std::function<void()>& registration);

}  // namespace engine::hooks
