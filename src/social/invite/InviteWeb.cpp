/*
 * Builds the invitation calls' addresses and requests and reads their answers. Get and Post only
 * prepare a request with the account's token attached; the caller sends it, waits, and then hands
 * it to Body. Without an access token the request carries no Authorization header.
 */
#include "social/invite/InviteWeb.h"

#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/web/WebRequest.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/common/NDCAccount.h"
#include "qz/Logger.h"

namespace InviteWeb {

namespace {

const Pb::PayToken* Token() {
  auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>();
  return account && account->Token() ? account->Token().get() : nullptr;
}

void Authorize(engine::WebRequest& request) {
  if (const Pb::PayToken* token = Token(); token && !token->accesstoken().empty())
    request.SetRequestHeader("Authorization", "Bearer " + token->accesstoken());
}

}  // namespace

std::string OpenId() {
  const Pb::PayToken* token = Token();
  return token ? token->openid() : Main::userName;
}

std::string Address(const std::string& path, const std::vector<std::string>& pieces) {
  std::string address = SDKInterface::GMUrlBase() + path;
  for (const std::string& piece : pieces) {
    // The slash is added only where none ends the address yet: "x" and "x/" with the piece "5"
    // both give "x/5". Escaping covers the pieces, not `path`.
    if (address.empty() || address.back() != '/') address += '/';
    address += engine::WebRequest::EscapeURL(piece);
  }
  return address;
}

std::shared_ptr<engine::WebRequest> Get(const std::string& address) {
  auto request = engine::WebRequest::Get(address);
  Authorize(*request);
  return request;
}

std::shared_ptr<engine::WebRequest> Post(const std::string& address, std::string json) {
  auto request = engine::WebRequest::Post(address, std::move(json), "application/json");
  Authorize(*request);
  return request;
}

std::optional<std::string> Body(engine::WebRequest& request, const char* call) {
  if (request.isNetworkError() || request.isHttpError() || request.result() != engine::WebRequestResult::Success) {
    Qz::Logger::LogErrorFormat("邀请 {0} failed: {1}", call, request.error());
    request.Dispose();
    return std::nullopt;
  }
  // The text is taken before Dispose, which runs on both outcomes, so a request is passed to Body
  // once.
  std::string body = request.text();
  request.Dispose();
  return body;
}

}  // namespace InviteWeb
