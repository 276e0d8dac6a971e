/*
 * Masks secret values in JSON records and plug-in messages so that they can be logged. JsonText
 * and MessageText both rely on Redact, which works on a copy and leaves the caller's record
 * intact.
 */
#include "boot/sdk/SecretRedaction.h"

#include <array>

#include "boot/sdk/ClientJson.h"

namespace {

// "Access_Token" becomes "accesstoken". Entries of kExact must be written in this form, or they
// never match.
std::string Normalize(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    if (c == '_' || c == '-') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

void RedactInPlace(nlohmann::ordered_json& value) {
  if (value.is_object()) {
    for (auto& [key, item] : value.items()) {
      // The whole value is replaced, even an object or array, so nothing beneath a secret key is
      // visited.
      if (SecretRedaction::IsSecretKey(key)) item = SecretRedaction::kMask;
      else RedactInPlace(item);
    }
  } else if (value.is_array()) {
    for (auto& item : value) RedactInPlace(item);
  }
}

}  // namespace

bool SecretRedaction::IsSecretKey(std::string_view key) {
  static constexpr std::array<std::string_view, 22> kExact = {
      "authorizationcode", "authcode", "code",   "token",     "accesstoken", "refreshtoken", "openid", "password",
      "passwd",            "pwd",      "secret", "sign",      "signature",   "session",      "sessionid",
      "ticket",            "serial",   "orderid", "userid",   "uid",         "ext1",         "ext2"};
  std::string k = Normalize(key);
  for (auto exact : kExact)
    if (k == exact) return true;
  // These three match anywhere in the key, so "access_token_v2" is masked; "code" matches only as
  // a whole key, so "errorcode" is not.
  return k.find("token") != std::string::npos || k.find("secret") != std::string::npos ||
         k.find("password") != std::string::npos;
}

nlohmann::ordered_json SecretRedaction::Redact(const nlohmann::ordered_json& record) {
  nlohmann::ordered_json copy = record;
  RedactInPlace(copy);
  return copy;
}

std::string SecretRedaction::JsonText(const nlohmann::ordered_json& record) { return ClientJson::Write(Redact(record)); }

std::string SecretRedaction::MessageText(std::string_view message) {
  size_t bar = message.find('|');
  if (bar == std::string_view::npos) return message.empty() ? std::string() : std::string(kMask);
  std::string out(message.substr(0, bar + 1));
  std::string_view rest = message.substr(bar + 1);
  if (rest.empty()) return out;
  // With false as the last argument, malformed text gives a discarded value instead of an
  // exception. "0|abc" therefore ends up as "0|***".
  auto parsed = nlohmann::ordered_json::parse(rest, nullptr, false);
  if (!parsed.is_discarded() && parsed.is_object()) return out + JsonText(parsed);
  return out + kMask;
}
