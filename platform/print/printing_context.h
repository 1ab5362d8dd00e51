// The printer access of one document. It takes its settings from the default
// CUPS queue, from the user in GTK's print dialog, or from a job-settings
// dictionary; then it gathers the document's pages, each a page metafile, into
// one vector PDF and, at the document's end, submits that to the CUPS queue as
// one job, or writes it to the file that the user chose. Nothing reaches the
// printer before the document is done, so a cancelled job prints nothing.
//
// Settings work runs on the UI thread; the document work may run on another,
// one thread at a time. Cancel may be called from any thread.

#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/desktop/view.h"
#include "platform/print/print_settings.h"

namespace print {

class PdfDocumentWriter;

class PrintingContext {
 public:
  enum Result { OK = 0, CANCEL = 1, FAILED = 2 };

  class Delegate {
   public:
    virtual ~Delegate() = default;
    // The view, such as a page's, whose window the print dialog belongs to,
    // or null. UI thread.
    virtual desktop::View* GetParentView() = 0;
    virtual std::string GetAppLocale() = 0;
  };

  using ResultCallback = std::function<void(Result)>;

  // `delegate` outlives the context.
  explicit PrintingContext(Delegate* delegate);
  PrintingContext(const PrintingContext&) = delete;
  ~PrintingContext();

  // UI thread.
  void set_margin_type(int margin_type);
  // The default queue of CUPS and its default paper; FAILED without one.
  Result UseDefaultSettings();
  // Shows the dialog, which does not block, and answers once it is closed:
  // OK with the user's settings, CANCEL if they cancelled it.
  void AskUserForSettings(int max_pages, bool has_selection, bool is_scripted,
                          ResultCallback callback);
  // Settings computed from a job-settings dictionary, needing no printer.
  Result UpdatePrintSettings(const base::Value& job_settings);

  const PrintSettings& settings() const { return settings_; }

  // The document's work.
  Result NewDocument(const std::u16string& document_name);
  Result NewPage();
  Result PageDone();
  Result DocumentDone();
  void Cancel();

  // What a page is drawn into between NewPage and PageDone; null otherwise.
  PdfDocumentWriter* context() const;

 private:
  struct Dialog;
  struct Document;

  // Sends the finished document to the CUPS queue as one job.
  Result SubmitJob(const std::string& title, const std::string& pdf);

  Delegate* const delegate_;
  PrintSettings settings_;
  int margin_type_ = 0;
  std::unique_ptr<Dialog> dialog_;
  std::unique_ptr<Document> document_;
  std::atomic<bool> canceled_ = false;
};

}  // namespace print
