/*
 * Tests the parts of the game that use the network: the page behind the MoreApps button, the check
 * for a connection and the request for a rating. A small web server on its own thread stands in
 * for the real site and notes which pages were requested. The Online fixture points the game to
 * that server in connect(), and a test that skips this call sees the game as it is shipped. Since
 * answers arrive in real time, soon() keeps stepping the game while it waits for them.
 */
#include <netinet/in.h>
#include <poll.h>

#include <atomic>
#include <mutex>

#include "persistence/DataFolder.h"
#include "platform/Engine.h"
#include "platform/system/Reachability.h"
#include "platform/system/System.h"
#include "shell/Menus.h"
#include "shell/MoreApps.h"
#include "shell/Rating.h"
#include "shell/SceneLoader.h"
#include "support/Process.h"
#include "world/Utils.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

/// A web site on the loopback address. "/" always answers; any other path gets `reply`, or nothing if that is empty.
class Site {
 public:
  Site() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The port was left at 0, so the system picks a free one, and getsockname then writes it into
    // the address for the host name. A nonzero result from one of the calls means failure.
    if (bind(listener_, generic, size) || listen(listener_, 8) || getsockname(listener_, generic, &size)) {
      throw std::runtime_error("cannot listen");
    }
    host_ = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
    server_ = std::thread([this] { serve(); });
  }
  ~Site() {
    closing_ = true;
    // The thread still uses the sockets, so it has to end before they are closed. It looks at the
    // flag at least every 50 milliseconds while no request is being handled.
    server_.join();
    for (const int socket : open_) close(socket);
  }

  const std::string& host() const { return host_; }
  void setReply(std::string reply) {
    const std::scoped_lock lock(mutex_);
    reply_ = std::move(reply);
  }
  std::vector<std::string> pagesAskedFor() {
    const std::scoped_lock lock(mutex_);
    return pages_;
  }

 private:
  static bool readable(int socket, int milliseconds) {
    pollfd waiting{socket, POLLIN};
    return poll(&waiting, 1, milliseconds) > 0;
  }

  void serve() {
    while (!closing_) {
      if (!readable(listener_, 50)) continue;
      // The client stays open until the Site is destroyed. That is what makes an unanswered
      // request hang instead of failing at once.
      const int client = open_.emplace_back(accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
      // One byte fewer than the buffer is read, so the request stays zero-terminated, and the 255
      // characters of the path leave room for its own zero.
      char request[4096] = {}, path[256] = {};
      if (!readable(client, 2000) || read(client, request, sizeof request - 1) <= 0) continue;
      std::sscanf(request, "GET %255s", path);

      const std::scoped_lock lock(mutex_);
      // Connection checks ask for "/" and are not noted, so the tests count page visits alone.
      if (std::string_view(path).starts_with("/MoreApps")) pages_.emplace_back(path);
      const std::string reply = path == std::string("/") ? "HTTP/1.0 200 OK\r\n\r\n" : reply_;
      if (reply.empty()) continue;
      // Without MSG_NOSIGNAL, a client that has already hung up would end the test process with
      // SIGPIPE.
      send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      // No length is sent, so closing the sending side tells the client that the reply is
      // complete.
      shutdown(client, SHUT_WR);
    }
  }

  int listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Starts with the listener, so the destructor closes it along with the clients. It has to be
  // declared after listener_, from which it is initialised.
  std::vector<int> open_{listener_};
  std::string host_, reply_;
  std::vector<std::string> pages_;
  std::mutex mutex_;
  std::atomic<bool> closing_ = false;
  std::thread server_;
};

class Online : public Menus {
 protected:
  Site site;

  // Keeps a proxy set in the environment from taking the requests meant for the loopback address.
  Online() { setenv("no_proxy", "127.0.0.1", 1); }
  ~Online() override {
    // Both are static and would otherwise carry over into the next test.
    WebView::helper.clear();
    System::linkCatcher = {};
  }

  /// Steps slowly, because the answer comes in real time.
  bool soon(const std::function<bool()>& condition) {
    return eventually([&] {
      play.step(3);
      return condition();
    });
  }
  void connect() {
    UI::instance->host = site.host();
    AppRatingManager::instance->popupRating->storeIdentifier = "org.example.ringland";
    NetworkStatus::instance->reachabilityChecker->address = site.host() + "/";
    ASSERT_TRUE(soon(NetworkStatus::isOnline));
  }
  // The screen is 1280 wide, so a button at or beyond that is out of sight.
  static bool buttonInSight() { return Point("MoreAppsButton").pixel().x < 1280; }
  void tapMoreApps() {
    await(UI::State::Startpage);
    play.wait(1s);
    ASSERT_TRUE(buttonInSight());
    play.tap("MoreAppsButton");
    EXPECT_FALSE(play.find("StartpageButton"));
  }
  void expectStartpageBack() {
    // These are seconds of game time, enough for the game to give up by itself on a page that
    // never answers.
    EXPECT_TRUE(play.waitUntil([] { return !SceneLoader::instance; }, 32s));
    play.wait(1s);
    EXPECT_FALSE(WebViewManager::webView);
    EXPECT_TRUE(play.find("StartpageButton"));
    EXPECT_TRUE(buttonInSight());
  }
};

std::ptrdiff_t openSockets() {
  return std::ranges::count_if(fs::directory_iterator("/proc/self/fd"),
                               [](const auto& file) { return file.is_socket(); });
}

TEST_F(Online, AsShippedTheGameOpensNoConnectionAndAsksForNothing) {
  const auto before = openSockets();
  // The test's own Site already has a listening socket, so what matters is that the number does
  // not change.
  EXPECT_FALSE(play.waitUntil([before] { return openSockets() != before; }, 10s));
  EXPECT_EQ(NetworkStatus::instance->reachabilityChecker->address, "");
  EXPECT_FALSE(buttonInSight());
  openWheel();
  enterWorld();
  play.wait(1s);
  EXPECT_EQ(AppRatingManager::data->sessionCount, 1);
}

TEST_F(Online, ThePageLoadsClosesItselfFailsOrHangs) {
  const VirtualScreen screen(play.dataFolder());
  setenv("DISPLAY", screen.display().c_str(), 1);
  connect();

  // The page is hidden until the iris has opened, and closes itself once it is shown.
  site.setReply(
      "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<script>setInterval(() => webkit.messageHandlers.ringland"
      ".postMessage(document.hidden ? 'hello' : 'close?now=1'), 100)</script>");
  tapMoreApps();
  ASSERT_TRUE(soon([] { return !SceneLoader::instance; }));
  ASSERT_TRUE(soon([] { return !WebViewManager::webView; }));
  expectStartpageBack();

  site.setReply("HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\nno");
  tapMoreApps();
  ASSERT_TRUE(soon([] { return !WebViewManager::webView; }));
  expectStartpageBack();

  // An empty reply makes the site take the request and stay silent. The wait below for the third
  // page proves that the request got there before the game gave up.
  site.setReply("");
  tapMoreApps();
  ASSERT_TRUE(soon([&] { return site.pagesAskedFor().size() == 3; }));
  expectStartpageBack();

  const auto pages = site.pagesAskedFor();
  EXPECT_THAT(pages, testing::Each(testing::MatchesRegex("/MoreApps/index.html\\?id=[0-9a-f-]{36}")));
  // Each visit carries a new id, so two visits cannot be linked by it.
  EXPECT_NE(pages[0], pages[1]);
}

TEST_F(Online, ThePageLeadsNowhereButToItsOwnSite) {
  const VirtualScreen screen(play.dataFolder());
  setenv("DISPLAY", screen.display().c_str(), 1);
  connect();
  // Notes the pages asked of it, so an empty list proves that no attempt to leave got through.
  Site elsewhere;
  elsewhere.setReply("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nThe open web");

  // A page that tries every way off its site, and asks to be closed once it is shown and still there.
  const std::string away = elsewhere.host() + "/MoreApps/away";
  // The page tries a frame, a new window, a clicked link and a change of location, all within 200
  // milliseconds. Its request to close comes at 1500 at the earliest, so it arrives only if the
  // page has survived them all.
  site.setReply(
      fmt::format("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<a id='link' href='{0}'>away</a><iframe src='{0}'>"
                  "</iframe><script>window.open('{0}'); setTimeout(() => document.getElementById('link').click(), 100);"
                  "setTimeout(() => location = '{0}', 200); setInterval(() => document.hidden ||"
                  " webkit.messageHandlers.ringland.postMessage('close'), 1500)</script>",
                  away));
  tapMoreApps();
  ASSERT_TRUE(soon([] { return !SceneLoader::instance; }));
  ASSERT_TRUE(soon([] { return !WebViewManager::webView; }));
  expectStartpageBack();
  EXPECT_THAT(elsewhere.pagesAskedFor(), IsEmpty());

  // Sent straight on to another site, it never gets there.
  site.setReply(fmt::format("HTTP/1.0 302 Found\r\nLocation: {}\r\n\r\n", away));
  tapMoreApps();
  expectStartpageBack();
  EXPECT_THAT(elsewhere.pagesAskedFor(), IsEmpty());
}

TEST_F(Online, TheAppGoesOnWhenTheWebHelperIsMissingOrDies) {
  connect();
  // The first program does not exist, and the second starts but ends at once with a failure. In
  // both cases the view must go away and the start page return.
  for (const char* helper : {"/nowhere/ringland-web", "/bin/false"}) {
    WebView::helper = helper;
    await(UI::State::Startpage);
    play.wait(1s);
    play.tap("MoreAppsButton");
    ASSERT_TRUE(soon([] { return !WebViewManager::webView; }));
    expectStartpageBack();
  }
  site.setReply("HTTP/1.0 500 Sorry\r\n\r\n");
  EXPECT_TRUE(Utils::checkInternetConnection(site.host() + "/"));
  // The server answers here too, but with status 500, so a reply alone does not count as a
  // connection.
  EXPECT_FALSE(Utils::checkInternetConnection(site.host() + "/broken"));
}

TEST_F(Online, TheThirdSessionAsksForARatingAndNoLaterOneDoes) {
  std::vector<std::string> links;
  System::linkCatcher = [&links](const std::string& link) { links.push_back(link); };
  std::ofstream(DataFolder::path(AppRatingManager::file)) << "scribble";

  for (int session = 1; session <= 2; ++session) {
    play.restart("");
    connect();
    openWheel();
    enterWorld();
    backToWheel();
    enterWorld();
    play.wait(1s);
    EXPECT_FALSE(play.find("RatingPopup"));
    // The world was entered twice in this round, yet the count rises by one: 2 after the first
    // restart and 3 after the second.
    EXPECT_EQ(DataFolder::load<RatingData>(AppRatingManager::file)->sessionCount, session + 1);
  }
  // Coming back to the game brings up the popup the first time. Once the rate button has been
  // tapped, the next return must not.
  for (const bool asks : {true, false}) {
    play.focus(false);
    play.focus(true);
    play.wait(0.3s);
    ASSERT_EQ(play.find("RatingPopup") != nullptr, asks);
    if (asks) play.tap("RateButton");
  }
  EXPECT_THAT(links, ElementsAre("market://details?id=org.example.ringland"));
  EXPECT_TRUE(DataFolder::load<RatingData>(AppRatingManager::file)->rated);
}

}  // namespace
}  // namespace ringland
