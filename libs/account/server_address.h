#pragma once
// Where the account and document server is, and which addresses may carry the login.
#include <string>
#include <string_view>

#include "core/util/result.h"

namespace velk {

// The product's own server; VELK_SERVER, when set and not empty, names another one (a shop's own
// server, tests).
inline constexpr std::string_view builtin_server = "https://account.velk.example";
std::string account_server();

// The address without Unicode white space at either end and without any "/" at its end.
std::string base_address(std::string_view server);

// Only an https:// address may carry the token, or an http:// address of this computer
// (127.0.0.0/8, ::1); anything else is refused with a message naming it.
Status check_server_address(std::string_view url);

}  // namespace velk
