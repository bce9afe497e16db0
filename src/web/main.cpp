// Shows one web page for the game: see platform/system/WebView.cpp for what the two say to each other.
#include <glib-unix.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/system/WebAddress.h"

namespace {

using ringland::isOnSite;

/// The page stays on the site of the address that it was opened at.
struct Page {
  // The window that holds the view owns it; this is only a pointer to it.
  WebKitWebView* view;
  std::string site;
};

// Each message to the game is one line of at most 500 bytes before the line end.
void say(std::string line) {
  line.resize(std::min<std::size_t>(line.size(), 500));
  std::ranges::replace(line, '\n', ' ');  // A page must not be able to write lines of its own.
  std::puts(line.c_str());
  // Output to a pipe is buffered in blocks, so without this the reader would wait for the line.
  std::fflush(stdout);
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, void*) {
  // This event also comes after an error, which is why the status decides what is reported.
  if (event != WEBKIT_LOAD_FINISHED) return;
  WebKitWebResource* page = webkit_web_view_get_main_resource(view);
  WebKitURIResponse* response = page ? webkit_web_resource_get_response(page) : nullptr;
  const unsigned status = response ? webkit_uri_response_get_status_code(response) : 0;
  // A 304 counts as loaded, a 404 becomes "failed status 404", and a page without a response is
  // reported with status 0.
  say(status >= 200 && status < 400 ? "loaded" : "failed status " + std::to_string(status));
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, char*, GError* error, void*) {
  say(std::string("failed ") + error->message);
  // TRUE marks the failure as handled, which keeps WebKit's own error page from showing.
  return TRUE;
}

// Whatever a page of another site would take a child to, in this view or a new window, stays closed.
gboolean onDecision(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, void* page) {
  // Response decisions are of another class, which has no navigation action, so they must leave
  // before the cast below. FALSE hands them to WebKit's default handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // An address that is missing is ignored like one of another site.
  if (address && isOnSite(address, static_cast<const Page*>(page)->site)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void onMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, void* data) {
  const auto* page = static_cast<const Page*>(data);
  // What counts is the address that the view shows now, not the one it was opened at.
  const char* shown = webkit_web_view_get_uri(page->view);
  if (!shown || !isOnSite(shown, page->site)) return;
  g_autofree char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  say(std::string("message ") + (text ? text : ""));
}

// The content of a command is not looked at: any input brings up the window. A read of 0 means
// that the other end has closed the pipe, and it ends the program, as an error does. Input longer
// than the buffer calls this again, which only repeats the showing.
gboolean onCommand(int input, GIOCondition, void* window) {
  char command[64];
  if (read(input, command, sizeof command) <= 0) {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }
  gtk_window_fullscreen(GTK_WINDOW(window));
  gtk_widget_show_all(GTK_WIDGET(window));
  return G_SOURCE_CONTINUE;
}

void inset(GtkWidget* widget, const char* margins) {
  int top = 0, left = 0, bottom = 0, right = 0;
  // Numbers that cannot be read stay 0, so "10,20" insets the top by 10 and the left by 20.
  std::sscanf(margins, "%d,%d,%d,%d", &top, &left, &bottom, &right);
  g_object_set(widget, "margin-top", top, "margin-start", left, "margin-bottom", bottom, "margin-end", right, nullptr);
}

}  // namespace

int main(int count, char** arguments) {
  // Needs the address and the margins as arguments. Without a display gtk_init_check returns
  // false, and the program ends without a line of output.
  if (count != 3 || !gtk_init_check(nullptr, nullptr)) return 1;
  const std::optional<std::string> site = ringland::siteOf(arguments[1]);
  if (!site) {
    say("failed the page is not on a web site");
    return 1;
  }

  GtkWidget* view = webkit_web_view_new_with_context(webkit_web_context_new_ephemeral());
  // The signal handlers keep a pointer to this, so it has to live as long as the main loop, which
  // ends before main does.
  Page page{WEBKIT_WEB_VIEW(view), *site};
  WebKitUserContentManager* scripts = webkit_web_view_get_user_content_manager(page.view);
  // Connected before the name is registered, so that no early message is lost. The part after the
  // colons must match that name.
  g_signal_connect(scripts, "script-message-received::ringland", G_CALLBACK(onMessage), &page);
  webkit_user_content_manager_register_script_message_handler(scripts, "ringland");
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecision), &page);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), nullptr);
  g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), nullptr);
  // Without its web process the view would stay blank, so the program ends with it.
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(gtk_main_quit), nullptr);
  inset(view, arguments[2]);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Ringland");
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 720);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  // The window is not shown until the first input arrives, while the page already loads.
  g_unix_fd_add(STDIN_FILENO, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), onCommand, window);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), arguments[1]);
  gtk_main();
}
