// What the two halves of the engine layer say to each other.

#pragma once

#include "platform/base/trace_event.h"
#include "platform/desktop/clipboard.h"
#include "platform/ipc/message.h"

namespace engine {

// The first message to a renderer: the switches that complete its command line.
// WebKit launches the process before it says which page that is for.
using RendererMsg_Switches =
    ipc::AsyncMessage<0x010001, std::vector<std::string>>;

// The renderer has a new main document, so it is the one that shows the page.
using RendererHostMsg_DidCreateDocument = ipc::AsyncMessage<0x010002>;

// Whether the items are for the selection clipboard, and the items.
using RendererHostMsg_WriteClipboard =
    ipc::SyncMessage<0x010101, /*reply*/ bool, bool, desktop::ClipboardItems>;

// The "accept" attribute of a file input that is about to ask for a chooser,
// and whether it wants a folder. It blocks so that WebKit's request cannot
// overtake it.
using RendererHostMsg_DescribeFileInput =
    ipc::SyncMessage<0x010102, /*reply*/ bool, std::string, bool>;

// A renderer sends its trace events in batches. Told what to trace from now on,
// it sends those that it has, and then confirms.
using RendererHostMsg_TraceEvents =
    ipc::AsyncMessage<0x010701, std::vector<base::TraceEvent>>;
using RendererMsg_SetTracing =
    ipc::AsyncMessage<0x010702, base::TraceCategories>;
using RendererHostMsg_DidSetTracing = ipc::AsyncMessage<0x010703>;

// Audio and video that the media player reads from the schemes of the job
// factory, through the main process. First the schemes to claim, whenever they
// change.
using RendererMsg_MediaSchemes =
    ipc::AsyncMessage<0x010801, std::vector<std::string>>;
// A request of the renderer's own number for a URL's bytes from an offset on,
// and room for that many more pieces of its body.
using RendererHostMsg_OpenMedia =
    ipc::AsyncMessage<0x010802, int, std::string, uint64_t>;
using RendererHostMsg_ReadMedia = ipc::AsyncMessage<0x010803, int, int>;
using RendererHostMsg_CloseMedia = ipc::AsyncMessage<0x010804, int>;
// The status; the first byte and the total size that a Content-Range gives,
// else -1; the length of the body, -1 if unknown.
using RendererMsg_MediaResponse =
    ipc::AsyncMessage<0x010805, int, int, int64_t, int64_t, int64_t>;
// One piece of the body; an empty one ends it.
using RendererMsg_MediaData = ipc::AsyncMessage<0x010806, int, std::string>;
// The network error that ends the request.
using RendererMsg_MediaFailed = ipc::AsyncMessage<0x010807, int, int>;

// A page's notification, under a number of its renderer's choosing: the
// document's origin, the title, the body, the tag and the icon's URL.
using RendererHostMsg_ShowNotification =
    ipc::AsyncMessage<0x010901, int, std::string, std::string, std::string,
                      std::string, std::string>;
using RendererHostMsg_CloseNotification = ipc::AsyncMessage<0x010902, int>;
// What became of it, one of these. Every one but the first ends it.
enum NotificationEvent {
  kNotificationShown,
  kNotificationClicked,
  kNotificationClosed,
  kNotificationFailed
};
using RendererMsg_NotificationEvent = ipc::AsyncMessage<0x010903, int, int>;

// A page's getUserMedia, under a number of its renderer's choosing: the
// document's origin, whether a user gesture started it, the audio and video
// MediaStreamTypes, and the ids of the devices that it names, or empty ones.
using RendererHostMsg_RequestMediaAccess =
    ipc::AsyncMessage<0x010a01, int, std::string, bool, int, int, std::string,
                      std::string>;
struct MediaDeviceGrant {
  int type;
  std::string id;
  std::string name;

  static constexpr std::tuple kFields{
      &MediaDeviceGrant::type, &MediaDeviceGrant::id, &MediaDeviceGrant::name};
};
// The MediaStreamResult and the devices.
using RendererMsg_MediaAccessAnswer =
    ipc::AsyncMessage<0x010a02, int, int, std::vector<MediaDeviceGrant>>;
// The next picture of a screen or window that a page captures, under a number
// of the renderer's choosing: the source's desktop media id and the largest
// width and height. The answer is the width, the height and the pixels, as
// base::Bitmap has them; none means that the source is gone.
using RendererHostMsg_CaptureDesktopFrame =
    ipc::AsyncMessage<0x010a03, int, std::string, int, int>;
using RendererMsg_DesktopFrame =
    ipc::AsyncMessage<0x010a04, int, int, int, std::string>;
// The page captures it no more.
using RendererHostMsg_StopDesktopCapture = ipc::AsyncMessage<0x010a05, int>;

// Spelling. WebKit checks each edit as it is made, from the main process and
// word by word, and cannot wait for a page. So a renderer whose page checks
// its own spelling first has WebKit's checks turned on; then before each edit
// it sends the text that the edit leaves and which of its words are
// misspelled. Both block, so that the edit cannot overtake them. Once the
// task that made the edits is over, so are their checks, and it says so.
using RendererHostMsg_StartSpelling =
    ipc::SyncMessage<0x010c01, /*reply*/ bool>;
using RendererHostMsg_SpellingVerdicts =
    ipc::SyncMessage<0x010c02, /*reply*/ bool, std::u16string,
                     std::vector<std::u16string>>;
using RendererHostMsg_SpellingDone = ipc::AsyncMessage<0x010c08>;
// The page has another checker, or none: the verdicts so far no longer count.
using RendererHostMsg_ForgetSpelling = ipc::AsyncMessage<0x010c06>;

// The zoom factor of the page, which the main process sets and answers with
// the factor in effect.
using RendererHostMsg_GetZoomFactor =
    ipc::SyncMessage<0x010c03, /*reply*/ double>;
using RendererHostMsg_SetZoomFactor =
    ipc::SyncMessage<0x010c04, /*reply*/ double, double>;
// A URL scheme whose documents count as secure, as https does, for the
// renderer's page from now on.
using RendererHostMsg_RegisterSecureScheme =
    ipc::SyncMessage<0x010c05, /*reply*/ bool, std::string>;
// A URL scheme that the content security policies of the page's documents
// let past, for those that load from now on.
using RendererHostMsg_ExemptSchemeFromCsp =
    ipc::SyncMessage<0x010c07, /*reply*/ bool, std::string>;

// An element of an embedder's document that shows a guest page, under an
// instance id of the embedder renderer's choosing: it asks for the guest that
// the main process registered for it, and tells where it is in the view and
// what part of that shows, in CSS pixels; then it goes.
using RendererHostMsg_AttachGuest = ipc::AsyncMessage<0x010d01, int>;
using RendererHostMsg_PlaceGuest =
    ipc::AsyncMessage<0x010d02, int, bool, base::Rect, base::Rect>;
using RendererHostMsg_DetachGuest = ipc::AsyncMessage<0x010d03, int>;
// A frame other than the main one has a new document from this URL.
using RendererHostMsg_DidCommitSubframe =
    ipc::AsyncMessage<0x010d04, std::string>;
// A guest's renderer reports the size of its document within the width and
// height limits, minimum and maximum, from now on; or no more.
using RendererMsg_EnableAutoResize =
    ipc::AsyncMessage<0x010d05, int, int, int, int>;
using RendererMsg_DisableAutoResize = ipc::AsyncMessage<0x010d06>;
using RendererHostMsg_DidAutoResize = ipc::AsyncMessage<0x010d07, int, int>;

// The screen that a page's documents report: its width, height and scale
// factor in CSS pixels, until the next message says otherwise.
using RendererMsg_EnableDeviceEmulation =
    ipc::AsyncMessage<0x010e01, int, int, double>;
// The documents report the real screen again.
using RendererMsg_DisableDeviceEmulation = ipc::AsyncMessage<0x010e02>;

// The level, the text, the line and the source of a ConsoleMessage.
using RendererHostMsg_AddMessageToConsole =
    ipc::AsyncMessage<0x010010, int, std::string, int, std::string>;

// Only script that the main process evaluates counts as a user gesture. A
// renderer that needs one sends this message of WebKit's, and the main process
// answers after it has called the global function of the same name, which lives
// in a script world of that name too.
inline constexpr char kUserGesture[] = "vantorinUserGesture";

// This message of WebKit's goes ahead of each injected key press that must not
// do all that a press does, on the connection that carries the press itself.
// Its parameters are (kind, key code).
inline constexpr char kInjectedKey[] = "vantorinInjectedKey";
enum InjectedKeyKind { kInjectedRawKeyDown = 1, kInjectedChar = 2 };

// Printing. The engine prints whole documents, and only from the main process,
// so a renderer asks for a PDF of its page laid out for a page setup (sizes in
// points), and gets it later under the number of its request.
struct DocumentPrintSetup {
  double paper_width = 0;
  double paper_height = 0;
  bool landscape = false;
  double margin_top = 0;
  double margin_right = 0;
  double margin_bottom = 0;
  double margin_left = 0;
  bool print_backgrounds = true;
  // When not empty, a document to print in place of the page's: a copy of
  // its selection, with the page's address as its base. Its scripts do not
  // run.
  std::string html;
  std::string base_url;

  static constexpr std::tuple kFields{
      &DocumentPrintSetup::paper_width,  &DocumentPrintSetup::paper_height,
      &DocumentPrintSetup::landscape,    &DocumentPrintSetup::margin_top,
      &DocumentPrintSetup::margin_right, &DocumentPrintSetup::margin_bottom,
      &DocumentPrintSetup::margin_left,  &DocumentPrintSetup::print_backgrounds,
      &DocumentPrintSetup::html,         &DocumentPrintSetup::base_url};
};
using RendererHostMsg_PrintDocument =
    ipc::AsyncMessage<0x010f01, int, DocumentPrintSetup>;
// The PDF, or nothing and the reason.
using RendererMsg_DocumentPrinted =
    ipc::AsyncMessage<0x010f02, int, std::string, std::string>;

}  // namespace engine
