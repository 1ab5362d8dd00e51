// The messages between a page's renderer and the main process. Those with
// "Host" in their names go to the main process.

#pragma once

#include "platform/ipc/message.h"

namespace ulvo {

// A part of a page that drags its window, or is exempt from doing so.
struct DraggableRegion {
  bool draggable = false;
  base::Rect bounds;

  static constexpr std::tuple kFields{&DraggableRegion::draggable,
                                      &DraggableRegion::bounds};
};

// Script's messages: a channel name and the arguments.
using UlvoViewHostMsg_Message =
    ipc::AsyncMessage<0x32001A, std::u16string, base::ListValue>;
using UlvoViewHostMsg_Message_Sync =
    ipc::SyncMessage<0x32001F, /*reply*/ std::u16string, std::u16string,
                     base::ListValue>;
using UlvoViewMsg_Message =
    ipc::AsyncMessage<0x320029, std::u16string, base::ListValue>;

// The zoom level of a page, which its guests follow.
using UlvoViewHostMsg_ZoomLevelChanged = ipc::AsyncMessage<0x320022, double>;
using UlvoViewMsg_SetZoomLevel = ipc::AsyncMessage<0x320025, double>;

// The code, and whether to run it as a user gesture.
using UlvoViewMsg_ExecuteJavaScript =
    ipc::AsyncMessage<0x32002D, std::u16string, bool>;

// Always the complete list.
using UlvoViewHostMsg_UpdateDraggableRegions =
    ipc::AsyncMessage<0x320031, std::vector<DraggableRegion>>;

}  // namespace ulvo
