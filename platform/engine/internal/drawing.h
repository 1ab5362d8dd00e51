// How WebKit draws pages, chosen once for every process of ours before WebKit
// starts.

#pragma once

namespace engine {

// Whether the machine has a device for drawing with OpenGL.
bool HasGpu();

// Without a GPU, WebKit would still set up an emulated OpenGL in the main
// process and in each renderer, to share the page's pixels between them. That
// is slower and larger than drawing and sharing them in plain memory. Child
// processes inherit the choice. A choice made in the environment stays.
void ChooseDrawing();

}  // namespace engine
