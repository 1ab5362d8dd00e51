#pragma once

namespace desktop {

// A widget that can be placed in a window, such as the one that shows a page.
// Above the platform layer it is only passed around, by pointer; whoever made
// it owns it.
struct View;

}  // namespace desktop
