/*
 * Finds the configured server and decides whether an address may carry the login. libcurl splits
 * the address into scheme and host: https passes with whatever host it names, while http also
 * needs a host that is_loopback_host accepts. An address that does not parse, or lacks either
 * part, is refused.
 */
#include "account/server_address.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <strings.h>

#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "core/i18n/message.h"
#include "core/util/utf8.h"

namespace velk {

namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlTextDeleter {
  void operator()(char* p) const { curl_free(p); }
};
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

// Null when the part is missing or libcurl reports an error; otherwise the text is libcurl's
// allocation and must be released with curl_free.
CurlText url_part(CURLU* url, CURLUPart what) {
  char* text = nullptr;
  if (curl_url_get(url, what, &text, 0) != CURLUE_OK) return nullptr;
  return CurlText(text);
}

bool is_loopback_host(std::string host) {
  // The name of this computer for every resolver (curl never asks DNS for it).
  if (::strcasecmp(host.c_str(), "localhost") == 0) return true;
  in_addr v4{};
  if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  // libcurl gives an IPv6 host in brackets, which inet_pton does not take: “[::1]” becomes “::1”.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  in6_addr v6{};
  return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

}  // namespace

std::string account_server() {
  // An empty VELK_SERVER, as a shell's `VELK_SERVER=` leaves it, names no server.
  if (const char* server = ::getenv("VELK_SERVER"); server != nullptr && !trim_white_space(server).empty()) return server;
  return std::string(builtin_server);
}

std::string base_address(std::string_view server) {
  std::string_view s = trim_white_space(server);
  while (!s.empty() && s.back() == '/') s.remove_suffix(1);
  return std::string(s);
}

Status check_server_address(std::string_view address) {
  auto refused = [&] {
    return fail(fmt::format(
        msg("the server address “{}” is refused: the login travels only over https:// (http:// only to this computer)"),
        address));
  };
  // libcurl's own parser decides, so the host judged here is the host it would connect to.
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  // With no flags set libcurl guesses no scheme, so a bare “shop.example” is refused here.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK) return refused();
  CurlText scheme = url_part(url.get(), CURLUPART_SCHEME);
  CurlText host = url_part(url.get(), CURLUPART_HOST);
  if (!scheme || !host) return refused();
  if (::strcasecmp(scheme.get(), "https") == 0) return {};
  if (::strcasecmp(scheme.get(), "http") == 0 && is_loopback_host(host.get())) return {};
  return refused();
}

}  // namespace velk
