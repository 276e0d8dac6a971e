// SDKInterface, plug-in half: requests to the store channel's plug-in and
// the handlers of its answers.

#include "boot/sdk/SDKInterface.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "boot/sdk/ClientJson.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKPlugin.h"
#include "boot/sdk/SecretRedaction.h"
#include "boot/sdk/ServerAddresses.h"
#include "engine/android/JavaNames.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "net/Messenger.h"
#include "qz/Logger.h"

// A null handle until Init fills it, and null again when Init refuses the SDK id.
engine::JavaClass SDKInterface::_SDKInterface;
// Set by a login answer with code 0; emptied by a failed login, an exit answer, an account change
// and ClearLoginData.
std::optional<nlohmann::ordered_json> SDKInterface::LoginData;
_SDKRoleInfo SDKInterface::SDKRoleInfo;

namespace {

// The static lives inside the function, so it is built at first use and does not depend on the
// start-up order of other files' statics. The reference lets Init and ResetForTesting assign to
// it.
engine::Ref<SDKInterface>& ListenerRef() {
  static engine::Ref<SDKInterface> listener;
  return listener;
}

// Returns a narrower view of the same characters without copying, so the caller's text must
// outlive the result.
std::string_view TrimView(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads a result code that must fill the whole text. std::from_chars takes neither leading blanks
// nor a plus sign, so both are removed first: " +7 " gives 7, while "", "7x" and a number too
// large for int give none.
std::optional<int> ParseCode(std::string_view text) {
  text = TrimView(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so "12a" would pass as 12
  // without the check that it reached the end.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The text of one value of a JSON record, as the plug-in wants it.
std::string TextOf(const nlohmann::ordered_json& value) {
  // Strings are taken bare because dump() would wrap them in quotes. Null becomes "", and the
  // number 12.5 becomes "12.5".
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump();
}

// Names the message for a log line without showing what it carries.
void LogDropped(const char* handler) {
  // Only the handler's name is logged, since even a malformed message may hold an authorization
  // code.
  Qz::Logger::LogWarningFormat("{0}: message without a result code, dropped", handler);
}

}  // namespace

// Ties each message name of the plug-in to a receiver; the receivers only forward to the static
// *_Do handlers, which can therefore also be called without a component.
SDKInterface::SDKInterface() {
  Receive(SDKPlugin::kLoginCallback, &SDKInterface::LoginCallback);
  Receive(SDKPlugin::kLogoutCallback, &SDKInterface::LogoutCallback);
  Receive(SDKPlugin::kPayCallback, &SDKInterface::PayCallback);
  Receive(SDKPlugin::kExitCallback, &SDKInterface::ExitCallback);
  Receive(SDKPlugin::kChangeUserCallback, &SDKInterface::ChangeUserCallback);
  Receive(SDKPlugin::kSavePhotoCallback, &SDKInterface::SavePhotoCallback);
  Receive(SDKPlugin::kPhotoAuthorizationCallback, &SDKInterface::PhotoAuthorizationCallback);
}

// Binds the same seven names as SDKInterface; a message added there needs its line here too.
InnerInterface::InnerInterface() {
  Receive(SDKPlugin::kLoginCallback, &InnerInterface::LoginCallback);
  Receive(SDKPlugin::kLogoutCallback, &InnerInterface::LogoutCallback);
  Receive(SDKPlugin::kPayCallback, &InnerInterface::PayCallback);
  Receive(SDKPlugin::kExitCallback, &InnerInterface::ExitCallback);
  Receive(SDKPlugin::kChangeUserCallback, &InnerInterface::ChangeUserCallback);
  Receive(SDKPlugin::kSavePhotoCallback, &InnerInterface::SavePhotoCallback);
  Receive(SDKPlugin::kPhotoAuthorizationCallback, &InnerInterface::PhotoAuthorizationCallback);
}

// ---------------- Requests ----------------

void SDKInterface::Init() {
  engine::Ref<SDKInterface>& listener = ListenerRef();
  // A repeated Init keeps the existing listener and only renews the class handle below, so answers
  // are not received twice.
  if (!listener) {
    engine::SceneObject* object = engine::SceneObject::Create(engine::JavaNames::kSdkListenerObject);
    // Without this the object would go with its scene, and later answers would find no receiver.
    engine::DontDestroyOnLoad(object);
    listener = object->AddComponent<SDKInterface>();
  }
  // The first use of the id also triggers the reading of the channel files.
  std::string sdkId = SDK_Id();
  try {
    _SDKInterface = SDKPlugin::SDKInterfaceClass(sdkId);
  } catch (const engine::JavaException&) {
    // The id comes from a file the updater may rewrite from a download; it
    // must never choose an arbitrary Java class.
    _SDKInterface = engine::JavaClass();
    Qz::Logger::LogErrorFormat("SDK id refused, not a plain identifier: \"{0}\"; the plug-in stays closed", sdkId);
  }
}

engine::Ref<SDKInterface> SDKInterface::Listener() { return ListenerRef(); }

// Returns before the login is decided; the outcome arrives later as a message to LoginCallback.
void SDKInterface::Login() { _SDKInterface.CallStatic(SDKPlugin::kLogin, true); }

void SDKInterface::Logout() { _SDKInterface.CallStatic(SDKPlugin::kLogout); }

// Translates the back-end's order into the plug-in's payment record, with every value turned into
// text. For example, an order's "app_order_id" of 55 goes out as "order_id":"55". The whole record
// is built before anything is logged or sent, so an incomplete order leaves no trace.
void SDKInterface::Pay(const nlohmann::ordered_json& data) {
  // Pairs of the plug-in's key and the order's key it is filled from.
  static constexpr std::pair<const char*, const char*> kFields[] = {
      {"serial", "serial"},           {"amount", "amount"},     {"subject", "app_subject"},
      {"description", "app_description"}, {"ext1", "app_ext1"}, {"ext2", "app_ext2"},
      {"order_id", "app_order_id"},   {"user_id", "app_user_id"}};
  if (!data.is_object()) throw std::invalid_argument("Pay: the order is not a JSON object");
  nlohmann::ordered_json payment = nlohmann::ordered_json::object();
  for (const auto& [key, source] : kFields) {
    auto it = data.find(source);
    // Only an absent key is an error; a key that is present with null passes as "".
    if (it == data.end()) throw std::invalid_argument(std::string("Pay: the order has no \"") + source + "\"");
    payment[key] = TextOf(*it);
  }
  for (const auto& [key, source] : kFields) {
    (void)source;
    // The mask is chosen by the plug-in's key, not the order's key, so a renamed field must still
    // be known to SecretRedaction under its new name.
    const std::string shown =
        SecretRedaction::IsSecretKey(key) ? SecretRedaction::kMask : payment[key].get<std::string>();
    Qz::Logger::LogFormat(std::string(key) + ":{0}", shown);
  }
  // From here on a failure ends as a log line, whereas a bad order above throws to the caller.
  try {
    _SDKInterface.CallStatic(SDKPlugin::kPay, ClientJson::Write(payment));
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("Pay: the plug-in call failed: {0}", e.what());
  }
}

void SDKInterface::Exit() {
  // During this review mode the plug-in is not asked, so this request leads to no exit answer and
  // no quit.
  if (IsBanShuReview()) return;
  _SDKInterface.CallStatic(SDKPlugin::kExit);
}

// The SDK type decides the form of the call: "Dvr" gets the whole record as JSON, "Dvrh5" gets
// server id, open id and numeric role id, and other types get only the log line. SDKRoleInfo must
// be filled beforehand.
void SDKInterface::SetRoleInfo() {
  const std::string json = SDKRoleInfo.ToJsonText();
  Qz::Logger::LogFormat("统计 SetRoleInfo:{0}", json);
  const std::string type = SDK_Type();
  if (type == "Dvr") {
    _SDKInterface.CallStatic(SDKPlugin::kSetRoleInfo, json);
  } else if (type == "Dvrh5") {
    // The server id is a required argument here, so a missing server throws before the plug-in is
    // called.
    auto server = SDKHooks::ServerInfo();
    if (!server) throw std::runtime_error("SetRoleInfo: no server chosen");
    int64_t roleId = 0;
    const std::string& id = SDKRoleInfo.accountid;
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), roleId);
    // The complete text has to be a decimal number that fits 64 bits: "1024" passes, while "" and
    // "12a" throw instead of sending 0 or a cut-off id.
    if (id.empty() || error != std::errc() || end != id.data() + id.size())
      throw std::invalid_argument("SetRoleInfo: the role id is not a number: \"" + id + "\"");
    // With the hook unset an empty open id is sent; unlike the server and the role id, it does not
    // stop the call.
    const std::string openId = SDKHooks::openId ? SDKHooks::openId() : std::string();
    _SDKInterface.CallStatic(SDKPlugin::kSetRoleInfo, static_cast<int32_t>(server->id), openId, roleId);
  }
}

// Sends the JSON form whatever the SDK type is, unlike SetRoleInfo.
void SDKInterface::UpdateRoleInfo() {
  const std::string json = SDKRoleInfo.ToJsonText();
  Qz::Logger::LogFormat("统计 UpdateRoleInfo:{0}", json);
  _SDKInterface.CallStatic(SDKPlugin::kUpdateRoleInfo, json);
}

// Writes the record to the log only; the plug-in is not called.
void SDKInterface::SubmitGameRoleData() {
  Qz::Logger::LogFormat("统计 SubmitGameRoleData:{0}", SDKRoleInfo.ToJsonText());
}

void SDKInterface::SubmitDownloadData() {
  Qz::Logger::LogFormat("统计 SubmitDownloadData:{0}", SDKRoleInfo.ToJsonText());
}

std::string SDKInterface::GetCountry() { return _SDKInterface.CallStatic<std::string>(SDKPlugin::kGetCountry); }

std::string SDKInterface::GetLanguage() { return _SDKInterface.CallStatic<std::string>(SDKPlugin::kGetLanguage); }

// Gives text in every case: "" without login data or without the key, and the JSON text of a value
// that is not a string.
std::string SDKInterface::LoginAuthorizationCode() {
  if (!LoginData || !LoginData->is_object()) return {};
  auto it = LoginData->find("authorization_code");
  return it == LoginData->end() ? std::string() : TextOf(*it);
}

// Statistics never disturb the game: every failure of the call is dropped.
void SDKInterface::CallStatistic(const char* method) {
  try {
    _SDKInterface.CallStatic(method);
  } catch (...) {
  }
}

void SDKInterface::Stat_GameUserCompleteTutorial() { CallStatistic(SDKPlugin::kStatTutorial); }
void SDKInterface::Stat_PlayGame5Min() { CallStatistic(SDKPlugin::kStatPlayGame5Min); }
void SDKInterface::Stat_StartDownLoad() { CallStatistic(SDKPlugin::kStatStartDownLoad); }
void SDKInterface::Stat_EndDownLoad() { CallStatistic(SDKPlugin::kStatEndDownLoad); }

void SDKInterface::Stat_CreateRoleSuc(int level, const std::string& serverID, const std::string& roleID,
                                      const std::string& roleName) {
  // Has its own try block because CallStatistic passes on a method name without arguments; the
  // rule is the same, a failed statistic is dropped silently.
  try {
    _SDKInterface.CallStatic(SDKPlugin::kStatCreateRoleSuc, level, serverID, roleID, roleName);
  } catch (...) {
  }
}

void SDKInterface::Stat_GameUserLevel(int level, const std::string& serverID, const std::string& roleID,
                                      const std::string& roleName) {
  try {
    _SDKInterface.CallStatic(SDKPlugin::kStatGameUserLevel, level, serverID, roleID, roleName);
  } catch (...) {
  }
}

void SDKInterface::Stat_Custom(const std::string& eventName, const std::string& json_data) {
  try {
    // The JSON text is handed on as it came, neither parsed nor checked here.
    _SDKInterface.CallStatic(SDKPlugin::kStatCustom, eventName, json_data);
  } catch (...) {
  }
}

// ---------------- Messages from the plug-in ----------------

std::optional<SDKInterface::CallBackData> SDKInterface::ParseCallBackData(const std::string& data) {
  // Only the first bar separates code and rest; later bars belong to the rest, so "0|a|b" gives
  // code 0 and "a|b".
  size_t bar = data.find('|');
  if (bar == std::string::npos) return std::nullopt;
  std::optional<int> code = ParseCode(std::string_view(data).substr(0, bar));
  if (!code) return std::nullopt;
  CallBackData result;
  result.code = *code;
  const std::string rest = data.substr(bar + 1);
  // The false turns exceptions off: text that is not JSON comes back as a discarded value, which
  // is an expected case here.
  auto parsed = nlohmann::ordered_json::parse(rest, nullptr, false);
  // The object test matters too: a bare 123 is valid JSON but has no fields, so it takes the path
  // for bare values below.
  if (!parsed.is_discarded() && parsed.is_object()) {
    result.record = std::move(parsed);
    return result;
  }

  // Not a JSON object: some channels answer with bare values.
  Qz::Logger::Log(SecretRedaction::MessageText(data));
  result.record = nlohmann::ordered_json::object();
  const std::string type = SDK_Type();
  // This type answers with code and user name split by bars. For the rest "abc|joe|x" the bars are
  // at 3 and 7, so the code is "abc", the name is the 3 characters from 4, "joe", and "x" is
  // ignored.
  if (type == "Dvrios") {
    size_t second = rest.find('|');
    // Without a second bar the position is npos, and substr then takes the entire rest as the
    // code.
    result.record["authorization_code"] = rest.substr(0, second);
    if (second != std::string::npos) {
      size_t third = rest.find('|', second + 1);
      result.record["userName"] =
          rest.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    }
    Qz::Logger::Log("pair:", result.code, SecretRedaction::JsonText(result.record));
  } else if (type == "Dvriosh5") {
    // The entire rest is the code, including any bars in it.
    result.record["authorization_code"] = rest;
    Qz::Logger::Log(std::string("authorization_code:") + SecretRedaction::kMask);
  } else {
    // Kept under a neutral key, so LoginAuthorizationCode returns "" for such an answer.
    result.record["data"] = rest;
  }
  return result;
}

// Stores a successful login, then tells at most one waiting window. A message without a code
// changes neither the login data nor the button.
void SDKInterface::LoginCallback_Do(const std::string& data) {
  auto parsed = ParseCallBackData(data);
  if (!parsed) return LogDropped("LoginCallback_Do");
  Qz::Logger::LogFormat("LoginCallback:{0},{1}", parsed->code, SecretRedaction::JsonText(parsed->record));
  if (parsed->code != 0) {
    // The button has to take presses again, or the player could not retry after a failed or
    // cancelled login.
    if (SDKHooks::LoginWindowOpen() && SDKHooks::setLoginButtonPressable) SDKHooks::setLoginButtonPressable(true);
    Qz::Logger::Log("登录失败或取消");
    LoginData.reset();
    return;
  }
  // Stored before the calls and broadcasts below, because LoginAuthorizationCode and the listeners
  // may read it at once.
  LoginData = std::move(parsed->record);

  // This type's plug-in is also told of the login, but only when a server is already chosen, since
  // the call needs its id.
  if (SDK_Type() == "Dvrh5") {
    if (auto server = SDKHooks::ServerInfo())
      _SDKInterface.CallStatic(SDKPlugin::kOnUserLogin, static_cast<int32_t>(server->id), LoginAuthorizationCode());
  }

  // The server-choice window goes first: while it waits for the role list, the login window's
  // event is not sent.
  if (SDKHooks::isWaitingForUserList && SDKHooks::isWaitingForUserList()) {
    // An open login window whose button is blocked is taken as a login under way. If the button
    // still takes presses, or its hook is unset, the data is just kept and nothing is broadcast.
    Messenger::Broadcast(kGotOpenIdEvent);
  } else if (SDKHooks::LoginWindowOpen() && SDKHooks::isLoginButtonPressable &&
             !SDKHooks::isLoginButtonPressable()) {
    Messenger::Broadcast(kLoginDataReadyEvent);
  }
}

// Parsed only for the log line; no state changes.
void SDKInterface::LogoutCallback_Do(const std::string& data) {
  auto parsed = ParseCallBackData(data);
  if (!parsed) return LogDropped("LogoutCallback_Do");
  Qz::Logger::LogFormat("LogoutCallback_Do:{0},{1}", parsed->code, SecretRedaction::JsonText(parsed->record));
}

// Like the logout answer, it is logged with its secrets masked and changes nothing here.
void SDKInterface::PayCallback_Do(const std::string& data) {
  auto parsed = ParseCallBackData(data);
  if (!parsed) return LogDropped("PayCallback_Do");
  Qz::Logger::LogFormat("PayCallback_Do:{0},{1}", parsed->code, SecretRedaction::JsonText(parsed->record));
}

void SDKInterface::ExitCallback_Do(const std::string& data) {
  // Cleared before parsing, so the login data is gone whatever the answer says, even with a
  // nonzero code that keeps the client running.
  LoginData.reset();
  auto parsed = ParseCallBackData(data);
  if (!parsed) {
    Qz::Logger::LogError("ExitCallback_Do: message without a result code; quitting");
    engine::Application::Quit();
    return;
  }
  if (parsed->code == 0) engine::Application::Quit();
}

// Any message with a readable code counts as a switch; the value of the code is logged but not
// tested.
void SDKInterface::ChangeUserCallback_Do(const std::string& data) {
  auto parsed = ParseCallBackData(data);
  if (!parsed) return LogDropped("ChangeUserCallback_Do");
  Qz::Logger::LogFormat("ChangeUserCallback_Do:{0},{1},{2}", SecretRedaction::MessageText(data), parsed->code,
                        SecretRedaction::JsonText(parsed->record));
  // Cleared before the broadcast, so that listeners going back to the login screen do not find the
  // former account's data.
  LoginData.reset();
  Messenger::Broadcast(kAccountChangedEvent);
}

// The message is passed on whole, without splitting off a code; reading it is up to the listener.
// The photo permission answer below works the same way.
void SDKInterface::SavePhotoCallback_Do(const std::string& data) {
  Messenger::Broadcast(kSavePhotoEvent, data);
}

void SDKInterface::PhotoAuthorizationCallback_Do(const std::string& data) {
  Messenger::Broadcast(kPhotoAuthorizationEvent, data);
}

// Besides the class names, this registers pairs of a reset function and a check that the state is
// back at its start, for this class and for the hooks, tracking events and server addresses.
void SDKInterface::RegisterTypes() {
  engine::ComponentRegistry::Register<SDKInterface>("SDKInterface");
  engine::ComponentRegistry::Register<InnerInterface>("InnerInterface");
  // The channel configuration, the login data and the listener belong to
  // one start of the client; the hooks to the layers that installed them.
  engine::RegisterStaticReset("SDKInterface", &ResetForTesting, [] {
    // Must mirror ResetForTesting value for value: a static reset there but not tested here could
    // stay dirty unseen, and a differing default would make the check fail. The role record is
    // compared through its JSON text.
    return !banShuReview && !review && !_channelReaded && PUBLISH_ChannelName == "Dvr" && PUBLISH_SDKType == "Dvr" &&
           PUBLISH_SDKId == "zintu_cn" && PUBLISH_Currency == "RMB" && PUBLISH_ServerGroup == "test" &&
           Currenys == std::map<std::string, int>{{"RMB", 1}, {"USD", 2}} && _SDKInterface.IsNull() &&
           !LoginData && SDKRoleInfo.ToJsonText() == _SDKRoleInfo{}.ToJsonText() && !ListenerRef();
  });
  engine::RegisterStaticReset("SDKHooks", &SDKHooks::Reset, &SDKHooks::AtDefault);
  // The tracking events' queue and once-flag, the server addresses read.
  engine::RegisterStaticReset("GMEvent", &GMEvent::ResetForTesting, [] {
    return GMEvent::eventData.empty() && !GMEvent::PlayerPrefsLoaded && !GMEvent::SendOnceAlready;
  });
  engine::RegisterStaticReset("ServerAddresses", &ServerAddresses::Reset, &ServerAddresses::AtDefault);
}

// The literals repeat the start values of the channel statics and must be changed together with
// those and with the check in RegisterTypes.
void SDKInterface::ResetForTesting() {
  banShuReview = false;
  review = false;
  // Makes the next channel getter read the files again, which may replace the defaults set below.
  _channelReaded = false;
  PUBLISH_ChannelName = "Dvr";
  PUBLISH_SDKType = "Dvr";
  PUBLISH_SDKId = "zintu_cn";
  PUBLISH_Currency = "RMB";
  PUBLISH_ServerGroup = "test";
  Currenys = {{"RMB", 1}, {"USD", 2}};
  _SDKInterface = engine::JavaClass();
  LoginData.reset();
  SDKRoleInfo = _SDKRoleInfo{};
  // With the reference empty, the next Init creates a new listener object.
  ListenerRef() = nullptr;
}
