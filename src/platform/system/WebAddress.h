#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ringland {

/// The site of a web address: its scheme, host and port as "https://example.org" or "http://127.0.0.1:8080", in lower
/// case and without a default port. None for anything but an http or https address with a host, and for an address
/// with spaces or control characters in it.
std::optional<std::string> siteOf(std::string_view address);

/// Whether the page at `address` belongs to `site`, itself given as a site or as any address on it.
bool isOnSite(std::string_view address, std::string_view site);

}  // namespace ringland
