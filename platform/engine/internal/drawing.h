// How WebKit draws pages, chosen once for every process of ours before WebKit
// starts.

#pragma once

namespace engine {

// Whether the machine has a device for drawing with OpenGL.
bool HasGpu();

// Without a GPU, WebKit would still set up an emulated OpenGL in the main
// process and in each renderer, to share the page's pixels between them. That
// is slower and larger than drawing and sharing them in plain memory. Nor
// does WebKit need to look for a GPU's render node then: to find that there is
// none, the main process would load Mesa's software driver, some 40 ms on the
// main thread, when it launches its first renderer. Child processes inherit
// the choice. A choice made in the environment stays.
void ChooseDrawing();

// Even so, WebKit sets up OpenGL in each renderer, and Mesa's software driver
// takes a renderer's main thread about 30 ms to load. Without a GPU this loads
// that driver on a thread of its own while WebKit starts, so that it is there
// when WebKit asks for it.
void LoadSoftwareOpenGlAhead();

}  // namespace engine
