#include <gmock/gmock.h>

#include "platform/system/WebAddress.h"

namespace ringland {
namespace {

TEST(WebAddress, APageIsOnTheSiteOnlyWithTheSameSchemeHostAndPort) {
  const struct {
    const char *address, *site;
    bool on;
  } cases[] = {
      {"https://example.org/MoreApps/index.html?id=1", "https://example.org", true},
      {"HTTPS://Example.ORG:443/other#top", "https://example.org/", true},
      {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080", true},
      {"http://[::1]:8080/", "http://[::1]:8080/MoreApps/index.html", true},
      {"http://user:secret@example.org/", "http://example.org", true},
      // Another site, or one that only looks like it.
      {"http://example.org/", "https://example.org", false},
      {"https://example.org:8443/", "https://example.org", false},
      {"http://127.0.0.1:8081/", "http://127.0.0.1:8080", false},
      {"https://example.org.example.net/", "https://example.org", false},
      {"https://example.net/?https://example.org", "https://example.org", false},
      {"https://example.org@example.net/", "https://example.org", false},
      {"https://example.net\\@example.org/", "https://example.org", false},
      {"https://example.org:443:1/", "https://example.org", false},
      {"https://exam ple.org/", "https://example.org", false},
      // What is not a page of a site at all.
      {"javascript:location='https://example.net'", "https://example.org", false},
      {"about:blank", "https://example.org", false},
      {"data:text/html,hello", "https://example.org", false},
      {"file:///etc/passwd", "https://example.org", false},
      {"https:///example.org/", "https://example.org", false},
      {"https://example.org/", "", false},
      {"", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOnSite(c.address, c.site), c.on) << c.address << " on " << c.site;
}

}  // namespace
}  // namespace ringland
