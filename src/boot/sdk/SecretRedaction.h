#pragma once
// What the SDK bridge may write to the log of the texts it handles. Login
// answers carry authorization codes and tokens, payment orders carry order
// and user numbers and the channel's extension fields; none of those values
// ever reaches a log line. Log lines show the record with each such value
// replaced by kMask (its key stays, so the line still says what arrived).
//
// A key is secret when, compared without case and without "_" or "-", it is
// one of: authorizationcode, authcode, code, token, accesstoken,
// refreshtoken, openid, password, passwd, pwd, secret, sign, signature,
// session, sessionid, ticket, serial, orderid, userid, uid, ext1, ext2;
// or when it contains "token", "secret" or "password". Nested objects and
// arrays are searched too.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class SecretRedaction {
 public:
  static constexpr const char* kMask = "***";

  static bool IsSecretKey(std::string_view key);
  // A copy of `record` with every secret value replaced by kMask.
  static nlohmann::ordered_json Redact(const nlohmann::ordered_json& record);
  // ClientJson text of Redact(record).
  static std::string JsonText(const nlohmann::ordered_json& record);
  // A plug-in message "code|rest" for the log: the code as it stands; the
  // rest as redacted JSON when it is a JSON object, else kMask (a rest that
  // is not JSON is a bare code or a "code|name" pair). An empty rest stays
  // empty; a text without "|" is masked whole.
  static std::string MessageText(std::string_view message);
};
