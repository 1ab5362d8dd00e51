/*
 * Works through a queue of print requests whose head stays in `waiting_` until it is answered.
 * PrintNext prints the page's own view, or first loads the request's HTML into a related copy.
 * Print then has WebKit write a PDF to a temporary file, and OnFinished sends its contents or an
 * error text to the renderer and starts the next request. The operation, file and error members
 * serve whichever request is at the head, so only one may print at a time.
 */
#include "platform/engine/internal/document_print_requests.h"

#include <unistd.h>

#include <charconv>

#include "platform/base/files.h"
#include "platform/base/internal/async.h"
#include "platform/base/temporary_files.h"
#include "platform/engine/browser_client.h"

namespace engine {
namespace {

// The counter is shared by all callers in the process, so prints of different pages get different
// names too.
std::string NewPrintFile() {
  static int last_number = 0;
  return base::GetTemporaryFilePrefix() + "print-" +
         std::to_string(++last_number) + ".pdf";
}

// In CSS, whatever the locale's decimal separator.
std::string Points(double value) {
  // Three decimals, rounded: 841.8898 becomes "841.890pt".
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value,
                                 std::chars_format::fixed, 3);
  return std::string(text, end.ptr) + "pt";
}

}  // namespace

DocumentPrintRequests::DocumentPrintRequests(ipc::Channel& channel,
                                             WebKitWebView* view)
    : channel_(channel), view_(view) {
  // The engine's own printing of window.print(), with its dialog; the
  // renderer prints the page itself, through the product's print jobs.
  dialog_signals_.Connect(view_, "print",
                          [](WebKitPrintOperation*) { return true; });
}

DocumentPrintRequests::~DocumentPrintRequests() {
  // The handlers use this object, so they go first. `file_` is set only from Print until
  // OnFinished, so a name left here belongs to a print under way.
  dialog_signals_.DisconnectAll();
  signals_.DisconnectAll();
  RemoveImposedSetup();
  if (!file_.empty()) unlink(file_.c_str());
}

bool DocumentPrintRequests::OnMessage(const ipc::Message& message) {
  return RendererHostMsg_PrintDocument::Dispatch(
      message, [this](int id, const DocumentPrintSetup& setup) {
        waiting_.push_back({id, setup});
        // A size of 1 means that nothing was printing. Otherwise OnFinished gets to the new
        // request in its turn.
        if (waiting_.size() == 1) PrintNext();
      });
}

void DocumentPrintRequests::PrintNext() {
  if (waiting_.empty()) return;
  const DocumentPrintSetup& setup = waiting_.front().setup;
  // Put as a negation so that NaN is refused too, since it compares false with 0. The refused
  // request is answered with an empty document and the queue moves on.
  if (!(setup.paper_width > 0 && setup.paper_height > 0)) {
    channel_.Send(RendererMsg_DocumentPrinted::Create(
        waiting_.front().id, {}, "The paper size is not positive"));
    waiting_.pop_front();
    return PrintNext();
  }

  if (setup.html.empty()) return Print(view_);

  // Related, so that it shares the page's renderer, which leaves it alone.
  copy_.reset(WEBKIT_WEB_VIEW(
      g_object_ref_sink(webkit_web_view_new_with_related_view(view_))));
  // Its own settings, since a related view shares those of the page.
  base::GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  webkit_settings_set_enable_javascript(settings.get(), false);
  webkit_settings_set_print_backgrounds(settings.get(),
                                        setup.print_backgrounds);
  webkit_web_view_set_settings(copy_.get(), settings.get());
  signals_.Connect(copy_.get(), "load-changed", [this](WebKitLoadEvent event) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    signals_.DisconnectAll();
    copy_deadline_.Stop();
    Print(copy_.get());
  });
  // A copy that is still loading then is printed as it stands: the engine
  // prints no view that is loading, so the load ends first.
  copy_deadline_.Start(BrowserClient::Get().GetLimits().print_copy_load_time,
                       [this] {
                         // Disconnected before the load is stopped: stopping ends the load, and
                         // the handler above would then print the copy a second time.
                         signals_.DisconnectAll();
                         webkit_web_view_stop_loading(copy_.get());
                         Print(copy_.get());
                       });
  webkit_web_view_load_html(
      copy_.get(), setup.html.c_str(),
      setup.base_url.empty() ? nullptr : setup.base_url.c_str());
}

void DocumentPrintRequests::Print(WebKitWebView* view) {
  const DocumentPrintSetup& setup = waiting_.front().setup;
  base::GObjectPtr<GtkPrintSettings> settings(gtk_print_settings_new());
  // GTK's own backend that writes files; it needs no printer and no server.
  gtk_print_settings_set_printer(settings.get(),
                                 g_dgettext("gtk30", "Print to File"));
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT,
                         "pdf");
  file_ = NewPrintFile();
  base::GCharPtr uri(g_filename_to_uri(file_.c_str(), nullptr, nullptr));
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI,
                         uri.get());
  const auto orientation = setup.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                           : GTK_PAGE_ORIENTATION_PORTRAIT;
  gtk_print_settings_set_orientation(settings.get(), orientation);

  base::GObjectPtr<GtkPageSetup> page_setup(gtk_page_setup_new());
  // The paper keeps its upright sides here even for landscape, because the orientation set below
  // turns it.
  GtkPaperSize* paper =
      gtk_paper_size_new_custom("vantorin", "vantorin", setup.paper_width,
                                setup.paper_height, GTK_UNIT_POINTS);
  gtk_page_setup_set_paper_size(page_setup.get(), paper);
  // The page setup holds its own copy.
  gtk_paper_size_free(paper);
  gtk_page_setup_set_orientation(page_setup.get(), orientation);
  gtk_page_setup_set_top_margin(page_setup.get(), setup.margin_top,
                                GTK_UNIT_POINTS);
  gtk_page_setup_set_right_margin(page_setup.get(), setup.margin_right,
                                  GTK_UNIT_POINTS);
  gtk_page_setup_set_bottom_margin(page_setup.get(), setup.margin_bottom,
                                   GTK_UNIT_POINTS);
  gtk_page_setup_set_left_margin(page_setup.get(), setup.margin_left,
                                 GTK_UNIT_POINTS);

  WebKitSettings* view_settings = webkit_web_view_get_settings(view_);
  // Kept for OnFinished to put back, since the page's view goes on using these settings after the
  // print. A copy has settings of its own, made in PrintNext.
  backgrounds_before_ = webkit_settings_get_print_backgrounds(view_settings);
  webkit_settings_set_print_backgrounds(view_settings, setup.print_backgrounds);

  ImposeSetup(view, setup);
  operation_.reset(webkit_print_operation_new(view));
  webkit_print_operation_set_print_settings(operation_.get(), settings.get());
  webkit_print_operation_set_page_setup(operation_.get(), page_setup.get());
  // OnFinished takes an empty text for success, so the last request's error must not linger.
  error_.clear();
  // "finished" follows "failed" too.
  signals_.Connect(operation_.get(), "failed", [this](GError* error) {
    error_ = error ? error->message : "Printing failed";
  });
  signals_.Connect(operation_.get(), "finished", [this] { OnFinished(); });
  // The renderer takes the imposed sheet before a script of the page that is
  // sent after it, and the document prints once that script has run; printing
  // at once raced the sheet, and laid the document out inside its own margins.
  base::CallAsync(webkit_web_view_evaluate_javascript, view_, "void 0",
                  gssize(-1), static_cast<const char*>(nullptr),
                  static_cast<const char*>(nullptr),
                  static_cast<GCancellable*>(nullptr))(
      [weak = weak_factory_.GetWeakPtr(), print = ++prints_](GAsyncResult*) {
        // The script's answer may come after this object has gone, after the operation has ended
        // or during a later print. The number settles the last case: an answer for print 3 does
        // nothing once `prints_` is 4.
        if (weak && weak->prints_ == print && weak->operation_)
          webkit_print_operation_print(weak->operation_.get());
      });
}

void DocumentPrintRequests::ImposeSetup(WebKitWebView* view,
                                        const DocumentPrintSetup& setup) {
  RemoveImposedSetup();
  // CSS takes the sides as they finally lie, so landscape swaps them: paper of 595 by 842 points
  // gives "size: 842.000pt 595.000pt".
  const double width = setup.landscape ? setup.paper_height : setup.paper_width;
  const double height =
      setup.landscape ? setup.paper_width : setup.paper_height;
  const std::string rule =
      "@page { size: " + Points(width) + " " + Points(height) +
      " !important; margin: " + Points(setup.margin_top) + " " +
      Points(setup.margin_right) + " " + Points(setup.margin_bottom) + " " +
      Points(setup.margin_left) + " !important }";
  // An important rule at user level outranks the page's own @page rules, even important ones.
  imposed_.reset(webkit_user_style_sheet_new(
      rule.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr));
  // Remembered because the sheet must be removed from the manager it was added to, which depends
  // on the view that prints. The pointer is borrowed.
  imposed_on_ = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_add_style_sheet(imposed_on_, imposed_.get());
}

void DocumentPrintRequests::RemoveImposedSetup() {
  // Makes a second call harmless, as ImposeSetup and the destructor call this whether or not a
  // sheet is in place.
  if (!imposed_) return;
  webkit_user_content_manager_remove_style_sheet(imposed_on_, imposed_.get());
  imposed_.reset();
  imposed_on_ = nullptr;
}

void DocumentPrintRequests::OnFinished() {
  signals_.DisconnectAll();
  // Done before `copy_` is released, while the view whose manager holds the sheet is still there.
  RemoveImposedSetup();
  operation_.reset();
  copy_.reset();
  webkit_settings_set_print_backgrounds(webkit_web_view_get_settings(view_),
                                        backgrounds_before_);
  auto pdf = base::ReadFileToString(file_);
  unlink(file_.c_str());
  file_.clear();
  // An error from the operation is kept over this one. Past this check an empty `error_` also
  // means that `pdf` holds a document, which the lines below rely on when they dereference it.
  if (error_.empty() && (!pdf || pdf->empty()))
    error_ = "The engine wrote no document";
  // The rest of the message needs room too.
  if (error_.empty() && pdf->size() > ipc::Channel::kMaxPayloadSize - 4096)
    error_ = "The document is too large to hand over";
  // The id is read before its request is popped, and the pop comes before PrintNext, which would
  // otherwise print the same request again.
  const int id = waiting_.front().id;
  waiting_.pop_front();
  channel_.Send(RendererMsg_DocumentPrinted::Create(
      id, error_.empty() ? std::move(*pdf) : std::string(), error_));
  PrintNext();
}

}  // namespace engine
