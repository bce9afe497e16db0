/*
 * Reduces a web address to a normal form, so that two can be compared as plain strings. `siteOf`
 * splits off the scheme, cuts away the path, the user name and the port in that order, checks what
 * is left as a host and joins the parts again. `isOnSite` compares two such results.
 */
#include "platform/system/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace ringland {
namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

/// Null for a port that is not a number a port can have.
std::optional<unsigned> portNumber(std::string_view digits) {
  constexpr unsigned highest = 65535;

  unsigned number = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, number);
  // "80x" stops early and "99999" is above the range, so both give nothing. "080" is read as 80
  // and written back without its zero.
  if (error != std::errc() || stop != end || number > highest) return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::string> siteOf(std::string_view address) {
  if (std::ranges::any_of(address, [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return std::nullopt;
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string scheme = lowerCase(address.substr(0, colon));
  std::string_view rest = address.substr(colon + 1);
  if ((scheme != "http" && scheme != "https") || !rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);

  // Read as a browser reads it: a backslash ends the host as a slash does, and the host follows the last "@".
  std::string_view host = rest.substr(0, rest.find_first_of("/?#\\"));
  // The path is already cut off, so an "@" in it does not count: "a/@b" has the host "a", but
  // "a@b/" has the host "b".
  if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  std::string_view port;
  // A colon inside brackets belongs to the host: "[a:b]:81" has the port 81, "[a:b]" has none.
  if (const std::size_t portColon = host.rfind(':');
      portColon != std::string_view::npos && host.find(']', portColon) == std::string_view::npos) {
    port = host.substr(portColon + 1);
    host = host.substr(0, portColon);
  }
  const bool bracketed = host.starts_with('[');
  if (host.empty() || bracketed != host.ends_with(']') || (!bracketed && host.find(':') != std::string_view::npos)) {
    return std::nullopt;
  }

  std::string site = scheme + "://" + lowerCase(host);
  if (port.empty()) return site;
  const std::optional<unsigned> number = portNumber(port);
  if (!number) return std::nullopt;
  if (*number != (scheme == "http" ? 80U : 443U)) site += ":" + std::to_string(*number);
  return site;
}

bool isOnSite(std::string_view address, std::string_view site) {
  const std::optional<std::string> page = siteOf(address);
  // Two addresses without a site would compare equal, hence the look at `page` first.
  return page && page == siteOf(site);
}

}  // namespace ringland
