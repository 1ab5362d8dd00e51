// What a utility process and its host say of the process itself. The work that
// a utility process does has messages of its own, with the code that asks for
// it.

#pragma once

#include "platform/ipc/message.h"

// Main process to utility process: answered at once with ProcessStarted.
using ChromeUtilityMsg_StartupPing = ipc::AsyncMessage<0x2D0059>;
// Utility process to main process.
using ChromeUtilityHostMsg_ProcessStarted = ipc::AsyncMessage<0x2D009B>;
