// A renderer started with the main process, before WebKit asks for one, so
// that loading and relocating its libraries overlaps the main process's own
// start instead of following it. The executable launches the spares first of
// all (spare_handover.h), and the main process adopts them once it runs.
// WebKit's network process, which a renderer's start waits for, has a spare the
// same way: the executable runs it, as it runs WebKit's web process.
//
// WebKit launches each web process itself and keeps the GIO process for it.
// So when it launches one while a spare waits, our hook launches a stand-in
// instead: the executable, which loads none of our libraries, hands its
// command line, environment and descriptors to the spare over the spare's
// socket and then lives exactly as long as the spare does. The spare puts the
// descriptors where the stand-in had them, takes the command line, the
// environment and the working folder as its own, and goes on as the renderer
// that WebKit launched; it ends when the stand-in does, so that WebKit ending
// the stand-in ends it too. A spare that cannot take them refuses, and the
// stand-in becomes the renderer itself, as it would have been without a spare.

#pragma once

#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "platform/base/scoped_fd.h"
#include "platform/engine/hooks/spare_handover.h"

namespace engine::hooks {

// In the spare: its end of the socket.
inline constexpr char kSpareSwitch[] = "spare";
// In the stand-in: the main process's end of the spare's socket.
inline constexpr char kStandInSwitch[] = "stand-in-for";

// In the main process, on the main thread: takes over the spares that the
// executable launched, to be taken in their order. Each ends unless WebKit
// launches a process of its role within `time_to_take`.
void AdoptSpares(std::span<const LaunchedSpare> spares,
                 std::chrono::seconds time_to_take);

// In the main process: the main process's end of the socket of the first spare
// that waits for `role`, if one does, for the next such process that WebKit
// launches. Each can be taken once.
base::ScopedFd TakeSpare(SpareRole role);

// In the main process: ends the spare renderers that still wait.
void DiscardSpareRenderers();

// In the spare: waits to be taken, and answers the command line that the
// stand-in was given. Ends the process if the main process lets it go.
std::vector<std::string> WaitToBeTaken(int socket);

// In a process that may be a spare, which its switch says: waits to be taken,
// and then adds the stand-in's command line to the process's own.
void WaitIfSpare();

}  // namespace engine::hooks
