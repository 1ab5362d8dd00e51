/*
 * Carries a print from its settings to a finished PDF in a file or a CUPS queue. The settings come
 * from one of three places, the default queue, the GTK dialog or a job dictionary, and land in
 * settings_. A document then goes through NewDocument, NewPage, PageDone and DocumentDone in that
 * order, with each page drawn through the writer that context() lends while the page is open.
 * DocumentDone writes the bytes to output_file if one is set and otherwise submits them as a job.
 * Cancel sets a flag that these steps look at first.
 */
#include "platform/print/printing_context.h"

#include <fcntl.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/base/logging.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/print/internal/cups_functions.h"
#include "platform/print/job_settings.h"
#include "platform/print/pdf_document_writer.h"

namespace print {
namespace {

// A4, in points.
constexpr double kA4Width = 595.2756;
constexpr double kA4Height = 841.8898;
// CUPS gives lengths in hundredths of a millimetre.
constexpr double kPointsPerHundredthMm = 72 / 2540.0;
// What is written to CUPS at a time, between looks at a cancel.
constexpr size_t kWriteChunk = 64 * 1024;

// GLib returns null for text that isn't valid UTF-16, such as a lone surrogate, and the result is
// then empty.
std::string ToUtf8(const std::u16string& text) {
  std::string out;
  if (gchar* converted = g_utf16_to_utf8(
          reinterpret_cast<const gunichar2*>(text.data()),
          static_cast<glong>(text.size()), nullptr, nullptr, nullptr)) {
    out = converted;
    g_free(converted);
  }
  return out;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  size_t written = 0;
  // A write may take fewer bytes than it was given, so the loop goes on from where it stopped. A
  // failure breaks out instead of returning, since the descriptor still has to be closed.
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += n;
  }
  // Closing can report a write error that was held back, so it counts towards success.
  return close(fd) == 0 && written == bytes.size();
}

// The user's choice in the dialog, after they pressed Print.
PrintingContext::Result SettingsFromDialog(GtkPrintUnixDialog* dialog,
                                           int margin_type,
                                           PrintSettings* out) {
  // The printer and the page setup stay the dialog's; `chosen` is a new reference, which each way
  // out has to release.
  GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
  GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(dialog);
  GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(dialog);
  if (!printer || !chosen || !setup) {
    if (chosen) g_object_unref(chosen);
    return PrintingContext::FAILED;
  }

  // Filled in locally and moved to `out` only at the end, so a failure leaves the caller's
  // settings as they were.
  PrintSettings settings;
  settings.margin_type = margin_type;
  if (gtk_printer_is_virtual(printer)) {
    // Print to File: GTK names the file by a URI.
    const char* uri =
        gtk_print_settings_get(chosen, GTK_PRINT_SETTINGS_OUTPUT_URI);
    gchar* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    if (!path) {
      LOG(ERROR) << "The print dialog named no file to print to";
      g_object_unref(chosen);
      return PrintingContext::FAILED;
    }
    settings.output_file = path;
    g_free(path);
  } else {
    settings.device_name = gtk_printer_get_name(printer);
  }

  const GtkPageOrientation orientation = gtk_page_setup_get_orientation(setup);
  settings.landscape = orientation == GTK_PAGE_ORIENTATION_LANDSCAPE ||
                       orientation == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
  if (GtkPaperSize* paper = gtk_page_setup_get_paper_size(setup))
    settings.paper_name = gtk_paper_size_get_name(paper);
  // These follow the orientation already.
  settings.page_setup_device_units = MakeDevicePageSetup(
      gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS),
      gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS),
      {gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS),
       gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS),
       gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS),
       gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS)},
      margin_type, settings.dpi);

  switch (gtk_print_settings_get_print_pages(chosen)) {
    case GTK_PRINT_PAGES_RANGES: {
      gint count = 0;
      GtkPageRange* ranges = gtk_print_settings_get_page_ranges(chosen, &count);
      for (gint i = 0; i < count; ++i) {
        // GTK counts from 0 too, and leaves `end` at -1 for an open end.
        const int from = std::max(ranges[i].start, 0);
        // An open end from index 4 becomes {4, 10000}, which keeps the range finite.
        const int to = ranges[i].end < 0 ? kMaxPageNumber : ranges[i].end;
        if (to >= from) settings.ranges.push_back({from, to});
      }
      g_free(ranges);
      break;
    }
    case GTK_PRINT_PAGES_SELECTION:
      settings.selection_only = true;
      break;
    default:
      break;
  }
  settings.copies = std::max(gtk_print_settings_get_n_copies(chosen), 1);
  settings.collate = gtk_print_settings_get_collate(chosen);
  switch (gtk_print_settings_get_duplex(chosen)) {
    case GTK_PRINT_DUPLEX_HORIZONTAL:
      settings.duplex = Duplex::kLongEdge;
      break;
    case GTK_PRINT_DUPLEX_VERTICAL:
      settings.duplex = Duplex::kShortEdge;
      break;
    default:
      settings.duplex = Duplex::kSimplex;
  }
  g_object_unref(chosen);
  *out = std::move(settings);
  return PrintingContext::OK;
}

}  // namespace

// The print dialog while it is open.
struct PrintingContext::Dialog {
  PrintingContext* context;
  GtkWidget* widget = nullptr;
  ResultCallback callback;
  gulong destroy_handler = 0;

  // Runs the callback once and lets the widget go.
  void Finish(Result result) {
    // The handlers are disconnected before the widget is destroyed, or its "destroy" signal would
    // reach a handler that expects the context still to hold this dialog. Both members are emptied
    // before use, and the callback comes last because it may destroy the context.
    GtkWidget* dying = std::exchange(widget, nullptr);
    if (dying) {
      g_signal_handlers_disconnect_by_data(dying, this);
      gtk_widget_destroy(dying);
    }
    if (ResultCallback done = std::exchange(callback, nullptr)) done(result);
  }
};

struct PrintingContext::Document {
  std::string title;
  PdfDocumentWriter writer;
  bool in_page = false;
  int pages = 0;
};

PrintingContext::PrintingContext(Delegate* delegate) : delegate_(delegate) {}

PrintingContext::~PrintingContext() {
  // A dialog still open answers as if cancelled.
  if (dialog_) {
    // Taken out of the member first, so the callback doesn't find a dialog still open.
    std::unique_ptr<Dialog> dialog = std::move(dialog_);
    dialog->Finish(CANCEL);
  }
}

void PrintingContext::set_margin_type(int margin_type) {
  // Kept twice because default and dialog settings both start from a blank PrintSettings and take
  // the type from margin_type_. A layout already worked out doesn't change, so set the type before
  // asking for settings.
  margin_type_ = margin_type;
  settings_.margin_type = margin_type;
}

PrintingContext::Result PrintingContext::UseDefaultSettings() {
  // Cleared before anything can fail, so a FAILED result leaves an empty device_name and not the
  // previous queue.
  settings_.Clear();
  settings_.margin_type = margin_type_;
  const internal::CupsFunctions* cups =
      base::GetFunctions<internal::CupsFunctions>();
  if (!cups) return FAILED;
  cups_dest_t* dest =
      cups->cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!dest) {
    LOG(ERROR) << "No default printer: " << cups->cupsLastErrorString();
    return FAILED;
  }
  settings_.device_name = dest->name;

  // A4 without hardware margins holds unless CUPS gives a default size with positive sides.
  double width = kA4Width, height = kA4Height;
  PageMargins hardware;
  settings_.paper_name = "iso_a4";
  if (cups_dinfo_t* info = cups->cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
    cups_size_t size;
    if (cups->cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0,
                                      &size) &&
        size.width > 0 && size.length > 0) {
      // A CUPS width of 21000 becomes 21000 * 72 / 2540 = 595.28 points.
      width = size.width * kPointsPerHundredthMm;
      height = size.length * kPointsPerHundredthMm;
      hardware = {size.top * kPointsPerHundredthMm,
                  size.left * kPointsPerHundredthMm,
                  size.bottom * kPointsPerHundredthMm,
                  size.right * kPointsPerHundredthMm};
      settings_.paper_name = size.media;
    }
    cups->cupsFreeDestInfo(info);
  }
  cups->cupsFreeDests(1, dest);
  settings_.page_setup_device_units =
      MakeDevicePageSetup(width, height, hardware, margin_type_, settings_.dpi);
  return OK;
}

void PrintingContext::AskUserForSettings(int max_pages, bool has_selection,
                                         bool is_scripted,
                                         ResultCallback callback) {
  if (dialog_) {
    // One dialog at a time: a second question is refused at once.
    callback(CANCEL);
    return;
  }
  GtkWindow* parent = nullptr;
  if (desktop::View* view = delegate_ ? delegate_->GetParentView() : nullptr) {
    GtkWidget* toplevel = gtk_widget_get_toplevel(desktop::ToWidget(view));
    // A widget outside a window is returned as its own toplevel, so its kind is checked before the
    // cast.
    if (gtk_widget_is_toplevel(toplevel)) parent = GTK_WINDOW(toplevel);
  }

  dialog_ = std::make_unique<Dialog>();
  Dialog* dialog = dialog_.get();
  dialog->context = this;
  dialog->callback = std::move(callback);
  dialog->widget = gtk_print_unix_dialog_new(nullptr, parent);
  GtkPrintUnixDialog* unix_dialog = GTK_PRINT_UNIX_DIALOG(dialog->widget);
  // Names what the application takes on itself; GTK offers other choices only where the printing
  // system handles them.
  gtk_print_unix_dialog_set_manual_capabilities(
      unix_dialog, GtkPrintCapabilities(GTK_PRINT_CAPABILITY_PAGE_SET |
                                        GTK_PRINT_CAPABILITY_COPIES |
                                        GTK_PRINT_CAPABILITY_COLLATE |
                                        GTK_PRINT_CAPABILITY_GENERATE_PDF));
  gtk_print_unix_dialog_set_embed_page_setup(unix_dialog, TRUE);
  gtk_print_unix_dialog_set_support_selection(unix_dialog, TRUE);
  gtk_print_unix_dialog_set_has_selection(unix_dialog, has_selection);
  // Without a parent the dialog isn't modal. With one, closing the parent destroys the dialog too,
  // which the "destroy" handler below answers with CANCEL.
  if (parent) {
    gtk_window_set_modal(GTK_WINDOW(dialog->widget), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog->widget), TRUE);
  }

  g_signal_connect(
      dialog->widget, "response",
      G_CALLBACK(+[](GtkDialog* widget, gint response, gpointer data) {
        auto* dialog = static_cast<Dialog*>(data);
        PrintingContext* context = dialog->context;
        Result result = CANCEL;
        // Only OK reads the dialog; other responses, closing the window included, stay CANCEL. The
        // settings must be read before Finish, which destroys the widget.
        if (response == GTK_RESPONSE_OK)
          result =
              SettingsFromDialog(GTK_PRINT_UNIX_DIALOG(widget),
                                 context->margin_type_, &context->settings_);
        // Finish may destroy the context, so the dialog leaves it first.
        std::unique_ptr<Dialog> owned = std::move(context->dialog_);
        owned->Finish(result);
      }),
      dialog);
  // Closed without an answer, as with its parent window.
  g_signal_connect(
      dialog->widget, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
        auto* dialog = static_cast<Dialog*>(data);
        // The widget is already going, so Finish must neither disconnect from it nor destroy it
        // again.
        dialog->widget = nullptr;
        std::unique_ptr<Dialog> owned = std::move(dialog->context->dialog_);
        owned->Finish(CANCEL);
      }),
      dialog);
  gtk_widget_show(dialog->widget);
}

PrintingContext::Result PrintingContext::UpdatePrintSettings(
    const base::Value& job_settings) {
  std::string error;
  // Replaces all of the settings or none: on an error the previous ones stay. margin_type_ isn't
  // touched, so later defaults still use the type given to set_margin_type.
  std::optional<PrintSettings> settings = ReadJobSettings(job_settings, &error);
  if (!settings) {
    LOG(ERROR) << "Invalid print settings: " << error;
    return FAILED;
  }
  settings_ = std::move(*settings);
  return OK;
}

PrintingContext::Result PrintingContext::NewDocument(
    const std::u16string& document_name) {
  if (canceled_) return CANCEL;
  // A document still open from before is dropped with its pages.
  document_ = std::make_unique<Document>();
  document_->title = ToUtf8(document_name);
  return OK;
}

PrintingContext::Result PrintingContext::NewPage() {
  if (canceled_) return CANCEL;
  if (!document_ || document_->in_page) return FAILED;
  document_->in_page = true;
  return OK;
}

// Exactly one page has to be drawn between NewPage and PageDone, because the pages ended must
// equal the pages in the writer. At the end of the second page the count becomes 2, and a writer
// still at 1 or already at 3 gives FAILED.
PrintingContext::Result PrintingContext::PageDone() {
  if (canceled_) return CANCEL;
  if (!document_ || !document_->in_page) return FAILED;
  document_->in_page = false;
  // The page must have been drawn.
  if (document_->writer.page_count() != ++document_->pages) return FAILED;
  return OK;
}

PrintingContext::Result PrintingContext::DocumentDone() {
  if (canceled_) return CANCEL;
  if (!document_ || document_->in_page) return FAILED;
  // Leaves the member at once, so whatever follows, even a failure, the next print has to begin
  // with NewDocument.
  std::unique_ptr<Document> document = std::move(document_);
  const std::string pdf = document->writer.Finish();
  if (pdf.empty()) {
    LOG(ERROR) << "The printed document has no page";
    return FAILED;
  }
  if (!settings_.output_file.empty()) {
    if (!WriteFile(settings_.output_file, pdf)) {
      PLOG(ERROR) << "Cannot write the printed document";
      return FAILED;
    }
    return OK;
  }
  return SubmitJob(document->title, pdf);
}

PrintingContext::Result PrintingContext::SubmitJob(const std::string& title,
                                                   const std::string& pdf) {
  const std::string& queue = settings_.device_name;
  if (queue.empty()) {
    LOG(ERROR) << "No printer to print on";
    return FAILED;
  }
  const internal::CupsFunctions* cups =
      base::GetFunctions<internal::CupsFunctions>();
  if (!cups) return FAILED;
  http_t* http =
      cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr,
                         AF_UNSPEC, cups->cupsEncryption(), 1, 30000, nullptr);
  if (!http) {
    LOG(ERROR) << "Cannot reach CUPS: " << cups->cupsLastErrorString();
    return FAILED;
  }
  cups_option_t* options = nullptr;
  int option_count = 0;
  option_count = cups->cupsAddIntegerOption("copies", settings_.copies,
                                            option_count, &options);
  option_count = cups->cupsAddOption(
      "multiple-document-handling",
      settings_.collate ? "separate-documents-collated-copies"
                        : "separate-documents-uncollated-copies",
      option_count, &options);
  const char* sides =
      settings_.duplex == Duplex::kLongEdge    ? "two-sided-long-edge"
      : settings_.duplex == Duplex::kShortEdge ? "two-sided-short-edge"
                                               : "one-sided";
  option_count = cups->cupsAddOption("sides", sides, option_count, &options);

  const int job = cups->cupsCreateJob(http, queue.c_str(), title.c_str(),
                                      option_count, options);
  cups->cupsFreeOptions(option_count, options);
  // CUPS returns 0 when no job was created, so there is nothing to cancel and only the connection
  // to close.
  if (job <= 0) {
    LOG(ERROR) << "CUPS refused the print job: " << cups->cupsLastErrorString();
    cups->httpClose(http);
    return FAILED;
  }
  // The job exists from here on, so a failure no longer returns early but falls through to the
  // cancel at the end. The final 1 marks this as the job's last document, so CUPS waits for no
  // more.
  bool sent = !canceled_ && cups->cupsStartDocument(
                                http, queue.c_str(), job, title.c_str(),
                                CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
  // A PDF of 150000 bytes goes out as 65536, 65536 and 18928, with canceled_ looked at before
  // each; the first failure ends the loop.
  for (size_t offset = 0; sent && offset < pdf.size(); offset += kWriteChunk) {
    sent = !canceled_ && cups->cupsWriteRequestData(
                             http, pdf.data() + offset,
                             std::min(kWriteChunk, pdf.size() - offset)) ==
                             HTTP_STATUS_CONTINUE;
  }
  Result result = FAILED;
  if (sent && !canceled_) {
    // IPP success codes run from 0 up to this one, so a document accepted with some options
    // ignored still counts as taken.
    if (cups->cupsFinishDocument(http, queue.c_str()) <=
        IPP_STATUS_OK_EVENTS_COMPLETE) {
      result = OK;
    } else {
      LOG(ERROR) << "CUPS did not take the document: "
                 << cups->cupsLastErrorString();
    }
  } else if (!canceled_) {
    LOG(ERROR) << "Cannot send the document to CUPS: "
               << cups->cupsLastErrorString();
  }
  // A document cut short is dropped with its connection; the job that waits
  // for it is cancelled, so that nothing of it prints.
  cups->httpClose(http);
  // A cancel that comes after CUPS took the document doesn't change OK; before that, it is told
  // apart from a failure here. The connection is closed by now, so the job is cancelled over the
  // default one.
  if (result != OK) {
    if (canceled_) result = CANCEL;
    cups->cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
  }
  return result;
}

void PrintingContext::Cancel() { canceled_ = true; }

PdfDocumentWriter* PrintingContext::context() const {
  // Null between pages, so drawing can only happen inside one. The pointer leads into the current
  // document and must not be kept beyond it.
  return document_ && document_->in_page ? &document_->writer : nullptr;
}

}  // namespace print
