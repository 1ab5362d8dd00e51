// What a page's renderer, the main process and the utility process that turns
// PDF pages into page metafiles say of printing.
//
// Lengths in PrintParams are in device units: dots at the settings' dpi.
// Bytes that the renderer hands over travel once, as a section: it sends them
// with PrintHostMsg_DuplicateSection, the main process keeps them for that
// renderer and answers with a handle, and later messages name the handle.
// Files for the utility process are named by their paths, inside a private
// folder that the main process made for the conversion.

#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/value.h"
#include "platform/ipc/message.h"

namespace printing {

// A section that the main process keeps for a renderer; 0 names none.
using SectionHandle = int;

// How pages are fitted to the paper.
enum PrintScalingOption {
  kScalingNone = 0,
  kFitToPrintableArea = 1,
  kSourceSize = 2,
};

// 0 default margins, 1 none, 2 those of the printable area, 3 custom.
enum MarginType {
  kDefaultMargins = 0,
  kNoMargins = 1,
  kPrintableAreaMargins = 2,
  kCustomMargins = 3,
};

struct PrintParams {
  base::Size page_size;
  base::Size content_size;
  base::Rect printable_area;
  int margin_top = 0;
  int margin_left = 0;
  double dpi = 0;
  double min_shrink = 0;
  double max_shrink = 0;
  int desired_dpi = 0;
  int document_cookie = 0;
  bool selection_only = false;
  bool supports_alpha_blend = false;
  int print_scaling_option = kSourceSize;
  std::u16string title;
  std::u16string url;
  bool should_print_backgrounds = false;

  bool IsWellFormed() const {
    return print_scaling_option >= 0 && print_scaling_option <= 2;
  }

  static constexpr std::tuple kFields{&PrintParams::page_size,
                                      &PrintParams::content_size,
                                      &PrintParams::printable_area,
                                      &PrintParams::margin_top,
                                      &PrintParams::margin_left,
                                      &PrintParams::dpi,
                                      &PrintParams::min_shrink,
                                      &PrintParams::max_shrink,
                                      &PrintParams::desired_dpi,
                                      &PrintParams::document_cookie,
                                      &PrintParams::selection_only,
                                      &PrintParams::supports_alpha_blend,
                                      &PrintParams::print_scaling_option,
                                      &PrintParams::title,
                                      &PrintParams::url,
                                      &PrintParams::should_print_backgrounds};
};

// The settings, and the pages asked for, from 0; none means all of them.
struct PrintPagesParams {
  PrintParams params;
  std::vector<int> pages;

  static constexpr std::tuple kFields{&PrintPagesParams::params,
                                      &PrintPagesParams::pages};
};

struct ScriptedPrintParams {
  int cookie = 0;
  int expected_pages_count = 0;
  bool has_selection = false;
  int margin_type = kDefaultMargins;

  bool IsWellFormed() const { return margin_type >= 0 && margin_type <= 3; }

  static constexpr std::tuple kFields{
      &ScriptedPrintParams::cookie, &ScriptedPrintParams::expected_pages_count,
      &ScriptedPrintParams::has_selection, &ScriptedPrintParams::margin_type};
};

struct DidPrintPageParams {
  SectionHandle metafile_data_handle = 0;
  uint32_t data_size = 0;
  int document_cookie = 0;
  int page_number = 0;
  double actual_shrink = 0;
  base::Size page_size;
  base::Rect content_area;

  static constexpr std::tuple kFields{&DidPrintPageParams::metafile_data_handle,
                                      &DidPrintPageParams::data_size,
                                      &DidPrintPageParams::document_cookie,
                                      &DidPrintPageParams::page_number,
                                      &DidPrintPageParams::actual_shrink,
                                      &DidPrintPageParams::page_size,
                                      &DidPrintPageParams::content_area};
};

struct MetafileReadyForPrintingParams {
  SectionHandle metafile_data_handle = 0;
  uint32_t data_size = 0;
  int document_cookie = 0;
  int expected_pages_count = 0;
  bool modifiable = false;
  int preview_request_id = 0;

  static constexpr std::tuple kFields{
      &MetafileReadyForPrintingParams::metafile_data_handle,
      &MetafileReadyForPrintingParams::data_size,
      &MetafileReadyForPrintingParams::document_cookie,
      &MetafileReadyForPrintingParams::expected_pages_count,
      &MetafileReadyForPrintingParams::modifiable,
      &MetafileReadyForPrintingParams::preview_request_id};
};

// How the utility process draws PDF pages: the area in device units at `dpi`.
struct PdfRenderSettings {
  base::Rect area;
  int dpi = 0;
  bool autorotate = false;

  static constexpr std::tuple kFields{&PdfRenderSettings::area,
                                      &PdfRenderSettings::dpi,
                                      &PdfRenderSettings::autorotate};
};

struct UpdatePrintSettingsReply {
  PrintPagesParams settings;
  bool canceled = false;

  static constexpr std::tuple kFields{&UpdatePrintSettingsReply::settings,
                                      &UpdatePrintSettingsReply::canceled};
};

// Main process to renderer.

// Silent, print backgrounds.
using PrintMsg_PrintPages = ipc::AsyncMessage<0x2700DA, bool, bool>;
// Success.
using PrintMsg_PrintingDone = ipc::AsyncMessage<0x2700DE, bool>;
// The job-settings dictionary; its "requestID" names the request.
using PrintMsg_PrintPreview = ipc::AsyncMessage<0x2700E4, base::Value>;

// Renderer to main process.

// The section's bytes; the reply is its handle, 0 if it was refused.
using PrintHostMsg_DuplicateSection =
    ipc::SyncMessage<0x2700ED, /*reply*/ SectionHandle, std::string>;
// Document cookie, page count.
using PrintHostMsg_DidGetPrintedPagesCount =
    ipc::AsyncMessage<0x2700F4, int, int>;
// Document cookie. Nothing sends it.
using PrintHostMsg_DidGetDocumentCookie = ipc::AsyncMessage<0x2700F8, int>;
// Declared for completeness; nothing sends or handles it.
using PrintHostMsg_DidShowPrintDialog = ipc::AsyncMessage<0x2700F9>;
using PrintHostMsg_DidPrintPage =
    ipc::AsyncMessage<0x270101, DidPrintPageParams>;
using PrintHostMsg_GetDefaultPrintSettings =
    ipc::SyncMessage<0x270105, /*reply*/ PrintParams>;
// Document cookie, job settings.
using PrintHostMsg_UpdatePrintSettings =
    ipc::SyncMessage<0x27010D, /*reply*/ UpdatePrintSettingsReply, int,
                     base::Value>;
using PrintHostMsg_ScriptedPrint =
    ipc::SyncMessage<0x270116, /*reply*/ PrintPagesParams, ScriptedPrintParams>;
using PrintHostMsg_ShowInvalidPrinterSettingsError =
    ipc::AsyncMessage<0x270119>;
// Document cookie.
using PrintHostMsg_PrintingFailed = ipc::AsyncMessage<0x27011D, int>;
using PrintHostMsg_MetafileReadyForPrinting =
    ipc::AsyncMessage<0x270123, MetafileReadyForPrintingParams>;
// Document cookie, request id.
using PrintHostMsg_PrintPreviewFailed = ipc::AsyncMessage<0x270127, int, int>;

// Main process to utility process.

// The path of the PDF file, and how to draw its pages.
using ChromeUtilityMsg_RenderPDFPagesToMetafiles =
    ipc::AsyncMessage<0x27012F, std::string, PdfRenderSettings>;
// The page number, from 0, and the path of the file to write its metafile to.
using ChromeUtilityMsg_RenderPDFPagesToMetafiles_GetPage =
    ipc::AsyncMessage<0x270134, int, std::string>;
using ChromeUtilityMsg_RenderPDFPagesToMetafiles_Stop =
    ipc::AsyncMessage<0x270137>;

// Utility process to main process.

// The page count; 0 for any failure.
using ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageCount =
    ipc::AsyncMessage<0x27013C, int>;
// Success, scale factor.
using ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageDone =
    ipc::AsyncMessage<0x270141, bool, float>;

}  // namespace printing
