// WebKitGTK's own print to a PDF file, with no window: it loads the URL that it
// is given, prints the page to the file that follows it on A4 with GTK's file
// backend, and prints "title" and the milliseconds that printing took.

#include <webkit2/webkit2.h>

static const char* output;
static gint64 started;

static void OnFinished(WebKitPrintOperation* operation) {
  g_print("title %.1f\n", (g_get_monotonic_time() - started) / 1000.0);
  gtk_main_quit();
}

static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings,
                                 g_dgettext("gtk30", "Print to File"));
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT,
                         "pdf");
  gchar* uri = g_filename_to_uri(output, NULL, NULL);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  GtkPageSetup* setup = gtk_page_setup_new();
  GtkPaperSize* paper = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  gtk_page_setup_set_paper_size(setup, paper);
  gtk_paper_size_free(paper);
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  webkit_print_operation_set_print_settings(operation, settings);
  webkit_print_operation_set_page_setup(operation, setup);
  g_signal_connect(operation, "finished", G_CALLBACK(OnFinished), NULL);
  started = g_get_monotonic_time();
  webkit_print_operation_print(operation);
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  output = argv[2];
  WebKitWebView* view =
      WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new()));
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), NULL);
  webkit_web_view_load_uri(view, argv[1]);
  gtk_main();
  return 0;
}
