#pragma once
// The libcurl client: one call time-out of 900 s, every status handed back, no redirects, answers
// capped at 10 MiB. Keys travel only over https or plain http to this computer.
#include <memory>
#include <string_view>

#include "assistant/transport.h"

namespace velk::assistant {

std::shared_ptr<HttpClient> new_curl_client();

// True for https, and for plain http to a loopback host (a local model server).
bool address_may_carry_key(std::string_view url);

}  // namespace velk::assistant
