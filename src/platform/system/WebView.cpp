/*
 * Runs the helper on one end of a socket pair and turns the lines it sends into callbacks. `load`
 * starts it, `update` collects bytes without waiting and hands each whole line to `receive`. The
 * end of the socket is turned into such a line as well, so a helper that dies takes the same path
 * as one that reports.
 */
#include "platform/system/WebView.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>

#include "platform/App.h"

// The helper's standard input and output are one socket. It is told "show", and says "loaded", "failed REASON" or
// "message TEXT", a line each. It ends when the socket closes.
namespace ringland {

WebView::~WebView() {
  if (socket_ >= 0) close(socket_);
  if (process_ <= 0) return;
  kill(process_, SIGKILL);
  // Collects the killed child, which would otherwise stay a zombie while the game runs.
  waitpid(process_, nullptr, 0);
}

void WebView::load(const std::string& address) {
  listening_ = true;
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  socket_ = ends[0];

  std::string program = helper.empty() ? (App::programFolder() / "ringland-web").string() : helper;
  std::string page = address;
  std::string margins = fmt::format("{},{},{},{}", insets.top, insets.left, insets.bottom, insets.right);
  char* arguments[] = {program.data(), page.data(), margins.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  if (posix_spawn(&process_, program.c_str(), &actions, nullptr, arguments, environ) != 0) process_ = 0;
  posix_spawn_file_actions_destroy(&actions);
  // Only the helper may hold this end: with a copy open here, `recv` would not report that it has
  // gone. After a failed spawn nobody holds it, so `update` finds the socket closed and reports
  // the failure.
  close(ends[1]);
}

// Without MSG_NOSIGNAL, writing to a helper that is gone would raise SIGPIPE, which by default
// ends the game.
void WebView::show() const { send(socket_, "show\n", 5, MSG_NOSIGNAL | MSG_DONTWAIT); }

void WebView::update() {
  if (!listening_) return;
  char buffer[1024];
  const ssize_t count = recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
  if (count > 0) {
    received_.append(buffer, count);
  } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
    listening_ = false;
    received_ = loaded_ ? "message close\n" : "failed the web view's helper has ended\n";
  }
  // A callback may destroy this component, so that is asked before each line. Half a line stays in
  // `received_` until the rest comes.
  for (std::size_t end; !destroyed() && (end = received_.find('\n')) != std::string::npos;) {
    const std::string line = received_.substr(0, end);
    received_.erase(0, end + 1);
    receive(line);
  }
}

void WebView::receive(const std::string& line) {
  const std::string text = line.substr(line.find(' ') + 1);
  if (line.starts_with("message ")) {
    if (onMessage) onMessage(text.substr(0, text.find('?')));
  } else if (onLoadComplete && (line == "loaded" || line.starts_with("failed "))) {
    loaded_ = line == "loaded";
    // The callback is taken out before it is called, so a second outcome finds none.
    std::exchange(onLoadComplete, {})(loaded_, loaded_ ? "" : text);
  }
}

}  // namespace ringland
