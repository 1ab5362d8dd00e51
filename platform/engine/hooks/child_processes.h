// Ends WebKit's child processes before the main process ends. WebKitGTK has no
// call for that: left alone, they notice the loss afterwards, and a network
// process writes its storage while a restarted application already reads it.
// Main thread only.

#pragma once

#include <gio/gio.h>
#include <sys/types.h>

namespace engine::hooks {

// Told of every process that is launched through GIO, with its program.
void TrackChildProcess(GSubprocess* process, const char* program);
// Told of a renderer that we launch ourselves: it is reaped from now on.
void TrackRendererProcess(pid_t process);
// Likewise of a network process, which may save its data before it ends.
void TrackServiceProcess(pid_t process);

// Kills the renderers that are left, then has the network processes save their
// data and waits for them. It does not run the main context.
void EndChildProcesses();

}  // namespace engine::hooks
