// Prints a renderer's page to PDF files for the renderer, one request after
// the other, through WebKit's print operation with no dialog and no printer.
// It lives as long as the channel to that renderer; a print under way when it
// goes is finished and thrown away. The engine's own print dialog never shows.
// UI thread.

#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <string>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/signals.h"
#include "platform/base/timer.h"
#include "platform/base/weak_ptr.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/ipc/channel.h"

namespace engine {

class DocumentPrintRequests {
 public:
  DocumentPrintRequests(ipc::Channel& channel, WebKitWebView* view);
  DocumentPrintRequests(const DocumentPrintRequests&) = delete;
  ~DocumentPrintRequests();

  // Answers whether the message is such a request.
  bool OnMessage(const ipc::Message& message);

 private:
  struct Request {
    int id = 0;
    DocumentPrintSetup setup;
  };

  void PrintNext();
  // Prints the request at the head of `waiting_` from `view`.
  void Print(WebKitWebView* view);
  void OnFinished();
  // The engine lays a document out inside its own @page margins and then
  // scales it to the setup's; the setup, which already holds what the rules
  // may ask, takes their place while the document prints.
  void ImposeSetup(WebKitWebView* view, const DocumentPrintSetup& setup);
  void RemoveImposedSetup();

  ipc::Channel& channel_;
  WebKitWebView* const view_;
  std::deque<Request> waiting_;
  // Of the request at the head of `waiting_`, while it prints.
  base::GObjectPtr<WebKitPrintOperation> operation_;
  // The scriptless view of a selection's copy, while it loads and prints.
  base::GObjectPtr<WebKitWebView> copy_;
  base::Timer copy_deadline_;
  std::string file_;
  std::string error_;
  bool backgrounds_before_ = true;
  // Counts the documents sent to print, so that a late start is of its own.
  int prints_ = 0;
  WebKitUserContentManager* imposed_on_ = nullptr;
  base::CPtr<WebKitUserStyleSheet, webkit_user_style_sheet_unref> imposed_;
  base::Signals signals_;
  base::Signals dialog_signals_;
  base::WeakPtrFactory<DocumentPrintRequests> weak_factory_{this};
};

}  // namespace engine
