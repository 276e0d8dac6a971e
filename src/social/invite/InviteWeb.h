#pragma once
// The invitation calls' HTTP side: requests to the web back-end (no time-out
// of their own: a call waits for the engine's HTTP client to finish), the
// account's access token in the "Authorization" header (never in the
// address), path pieces percent-encoded, JSON bodies; and the reading of an
// answer that logs a failure (an error status or a lost connection) by the
// call's name only, never with its body or the token.
//
// Threads: main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class WebRequest;
}

namespace InviteWeb {

// The open id of the account's login token; without a token, the account
// name of the last login request.
std::string OpenId();
// The web back-end's base address followed by `path` and the escaped pieces,
// each after a "/".
std::string Address(const std::string& path, const std::vector<std::string>& pieces = {});
std::shared_ptr<engine::WebRequest> Get(const std::string& address);
std::shared_ptr<engine::WebRequest> Post(const std::string& address, std::string json);
// The body of a finished request, or nothing (logged with `call`).
std::optional<std::string> Body(engine::WebRequest& request, const char* call);

}  // namespace InviteWeb
