// A WebKitGTK window and nothing else. It shows the URL that it is given,
// prints "loaded" and every title, and answers the script message "echo".
// With "--ignore-tls-errors" after the URL it takes any certificate, as a
// benchmark's own server needs.

#include <string.h>
#include <webkit2/webkit2.h>

static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event) {
  if (event == WEBKIT_LOAD_FINISHED) g_print("loaded\n");
}

static void OnTitleChanged(WebKitWebView* view) {
  g_print("title %s\n", webkit_web_view_get_title(view));
}

static gboolean OnEcho(WebKitUserContentManager* manager, JSCValue* value,
                       WebKitScriptMessageReply* reply) {
  webkit_script_message_reply_return_value(reply, value);
  return TRUE;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), NULL);
  g_signal_connect(view, "notify::title", G_CALLBACK(OnTitleChanged), NULL);

  WebKitUserContentManager* manager =
      webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, "echo", NULL);
  g_signal_connect(manager, "script-message-with-reply-received",
                   G_CALLBACK(OnEcho), NULL);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);
  if (argc > 2 && strcmp(argv[2], "--ignore-tls-errors") == 0) {
    webkit_website_data_manager_set_tls_errors_policy(
        webkit_web_view_get_website_data_manager(view),
        WEBKIT_TLS_ERRORS_POLICY_IGNORE);
  }
  webkit_web_view_load_uri(view, argv[1]);
  gtk_main();
}
