// The SDK bridge: the listener object, the plug-in class and its id check,
// requests with their argument types, the plug-in's answers delivered
// between frames, and secrets kept out of the log.

#include <gtest/gtest.h>

#include <ostream>

#include "SdkTestSupport.h"
#include "engine/android/JavaNames.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "net/Messenger.h"

namespace sdktest {
namespace {

using engine::ScriptedAndroidBridge;

// Fixture for the bridge in both directions. Calls made through SDKInterface are recorded by the
// scripted Android bridge; answers come back either as posted messages, delivered by the next
// Step, or by calling a _Do handler directly, which needs no frame. The hooks read and write the
// fields below, so a test steers the login window by setting them and reads the outcome from the
// counters.
class SDKBridgeTest : public SdkTest {
 protected:
  // A channel of `type`, the bridge opened, and a login window whose button
  // the player has pressed (not pressable until an answer comes).
  void OpenBridge(const std::string& type = "Dvr", const std::string& id = "zintu_cn") {
    // The channel must be written before Init, which builds the plug-in class name from its SDK
    // id.
    WriteChannel("chan", type, id);
    SDKInterface::Init();
    // Drops whatever Init itself called, so a test's call list starts empty.
    bridge().ClearCalls();
    SDKHooks::isLoginWindowOpen = [this] { return loginOpen; };
    SDKHooks::isLoginButtonPressable = [this] { return buttonPressable; };
    SDKHooks::setLoginButtonPressable = [this](bool on) { buttonPressable = on; };
    // A second OpenBridge in one test must not add the listeners again, or each event would be
    // counted twice.
    if (!listening) {
      // What Main hears of the bridge in the running client.
      Messenger::AddGlobalListener<>(SDKInterface::kLoginDataReadyEvent, Messenger::Callback<>([this] { ++connects; }));
      Messenger::AddGlobalListener<>(SDKInterface::kAccountChangedEvent, Messenger::Callback<>([this] { ++returns; }));
      listening = true;
    }
  }

  // Answers the next Login with `message` to "SDKListener".LoginCallback.
  void ScriptLoginAnswer(const std::string& message) {
    // Scripted for one call only. The answer is posted as a message, so it lands in a later Step
    // and not inside Login.
    bridge().ScriptOnce(kPluginClass, "Login",
                        ScriptedAndroidBridge::PostAnswer("SDKListener", "LoginCallback", message));
  }

  // An open window with an unpressable button is how the bridge recognises that the player has
  // pressed login and is waiting.
  bool loginOpen = true;
  bool buttonPressable = false;
  int connects = 0;
  int returns = 0;
  bool listening = false;
};

TEST_F(SDKBridgeTest, InitMakesOneKeptListenerAndThePlugInClassOfTheSdkId) {
  WriteChannel("chan", "Dvr", "my_sdk");
  SDKInterface::Init();
  // The second Init must reuse the first listener; otherwise the count of kept root objects below
  // would be 2.
  SDKInterface::Init();
  engine::SceneObject* listener = engine::SceneObject::FindInScene("SDKListener");
  ASSERT_NE(listener, nullptr);
  EXPECT_TRUE(listener->keptAcrossLoads());
  EXPECT_NE(listener->GetComponent<SDKInterface>(), nullptr);
  EXPECT_EQ(SDKInterface::Listener().get(), listener->GetComponent<SDKInterface>());
  EXPECT_EQ(runtime().scene().keptRootCount(), 1);
  // The SDK id forms the package level just before the class name, which is why its characters
  // matter in the refusal tests below.
  EXPECT_EQ(SDKInterface::_SDKInterface.Name(), "com.qz.sdk.mirvale.my_sdk.SDKInterface");
}

class RefusedSdkIdTest : public SDKBridgeTest, public ::testing::WithParamInterface<const char*> {};

// A refused id leaves the class null. Login then throws to its caller, while the statistics call
// swallows the same condition, and neither reaches the bridge.
TEST_P(RefusedSdkIdTest, AnSdkIdThatIsNotAnIdentifierNeverNamesAClass) {
  WriteChannel("chan", "Dvr", GetParam());
  // Announced before Init, because Init is what logs the error.
  ExpectError("SDK id refused, not a plain identifier");
  SDKInterface::Init();
  EXPECT_TRUE(SDKInterface::_SDKInterface.IsNull());
  EXPECT_THROW(SDKInterface::Login(), engine::JavaException);
  SDKInterface::Stat_PlayGame5Min();  // swallowed
  EXPECT_TRUE(bridge().Calls().empty()) << "no call reached the bridge";
}

// Each value breaks the identifier rule differently: a dot would add a package level, then come a
// path, a blank, an empty id, a leading digit, and a valid id with more text after a semicolon.
INSTANTIATE_TEST_SUITE_P(Ids, RefusedSdkIdTest,
                         ::testing::Values("evil.Payload", "../x", "a b", "", "1abc", "zintu_cn;rm"));

// Follows the whole round trip: Login reaches the plug-in, the scripted answer waits in the queue,
// Step hands it to the listener, the record is stored, and the ready event raises connects.
TEST_F(SDKBridgeTest, LoginAnswerArrivesOnTheNextFrameAndConnectsWhenTheButtonWasPressed) {
  OpenBridge();
  ScriptLoginAnswer(R"(0|{"authorization_code":"abc123","extra":1})");
  SDKInterface::Login();
  EXPECT_EQ(PluginCalls(), std::vector<std::string>{kPluginClass + ".Login(true)"});
  EXPECT_FALSE(SDKInterface::LoginData.has_value()) << "answers never arrive inside the call";
  Step();
  ASSERT_TRUE(SDKInterface::LoginData.has_value());
  EXPECT_EQ(SDKInterface::LoginAuthorizationCode(), "abc123");
  EXPECT_EQ((*SDKInterface::LoginData)["extra"], 1);
  EXPECT_EQ(connects, 1);
  // Only the value of the code is masked; the key and the harmless extra field stay readable.
  EXPECT_TRUE(log().Contains("LoginCallback:0,{\"authorization_code\":\"***\",\"extra\":1}"));
}

TEST_F(SDKBridgeTest, LoginAnswerDoesNotConnectUnlessThePlayerPressedLogin) {
  OpenBridge();
  // A pressable button means no login is pending, so the answer is stored without connecting.
  buttonPressable = true;
  SDKInterface::LoginCallback_Do(R"(0|{"authorization_code":"c"})");
  // Now the other condition alone: the button is as after a press, but the window is closed.
  loginOpen = false;
  buttonPressable = false;
  SDKInterface::LoginCallback_Do(R"(0|{"authorization_code":"c"})");
  EXPECT_EQ(connects, 0);
  // Not connecting does not mean dropping the answer; the record is kept in both cases.
  EXPECT_EQ(SDKInterface::LoginAuthorizationCode(), "c");
}

TEST_F(SDKBridgeTest, FailedOrCancelledLoginReenablesTheButtonAndForgetsTheRecord) {
  OpenBridge();
  // An older record is planted so that the failed answer has something to forget.
  SDKInterface::LoginData = nlohmann::ordered_json{{"authorization_code", "old"}};
  // Code 1 with an empty payload: any record it parses to must not end up in LoginData.
  ScriptLoginAnswer("1|");
  SDKInterface::Login();
  Step();
  EXPECT_TRUE(buttonPressable);
  EXPECT_FALSE(SDKInterface::LoginData.has_value());
  EXPECT_EQ(connects, 0);
  EXPECT_TRUE(log().Contains("登录失败或取消"));
}

TEST_F(SDKBridgeTest, LoginWhileTheServerWindowWaitsForRolesBroadcastsInsteadOfConnecting) {
  OpenBridge();
  // The window and button are in the state that would normally connect, so this hook is what
  // diverts the answer to the open-id event.
  SDKHooks::isWaitingForUserList = [] { return true; };
  int got = 0;
  auto handler = [&got] { ++got; };
  Messenger::AddGlobalListener<>(SDKInterface::kGotOpenIdEvent, Messenger::Callback<>(handler));
  SDKInterface::LoginCallback_Do(R"(0|{"authorization_code":"c"})");
  EXPECT_EQ(got, 1);
  EXPECT_EQ(connects, 0);
}

TEST_F(SDKBridgeTest, H5LoginTellsThePlugInTheServerAndCode) {
  OpenBridge("Dvrh5");
  SDKInterface::LoginCallback_Do(R"(0|{"authorization_code":"h5code"})");
  // The login is handled, but without a server there is no id to hand to onUserLogin, so the call
  // is left out.
  EXPECT_TRUE(PluginCalls().empty()) << "no server chosen yet";
  SDKHooks::serverInfo = [] { return std::optional<SDKServerInfo>(SDKServerInfo{2001, "s1", "10.0.0.1", 7000}); };
  SDKInterface::LoginCallback_Do(R"(0|{"authorization_code":"h5code"})");
  // The server id goes out as a number and the code as text. The list holds this one call, so the
  // earlier answer was not passed on late.
  EXPECT_EQ(PluginCalls(), std::vector<std::string>{kPluginClass + ".onUserLogin(2001, \"h5code\")"});
}

// The number before the first bar is the result code, with blanks around it allowed. On "Dvr" an
// object after the bar is the record, and other text is wrapped under "data"; 12345 is valid JSON
// but no object, so it becomes the string "12345". On "Dvriosh5" the bare text is the code itself,
// and on "Dvrios" a second bar may add a user name.
TEST_F(SDKBridgeTest, CallbackTextsParseByChannelType) {
  struct Case {
    const char* type;
    const char* text;
    // Dropped are texts with no bar, with an empty or non-numeric code, or with one out of range:
    // 99999999999 exceeds the 32-bit limit of 2147483647.
    std::optional<int> code;  // none: dropped
    const char* record;
  } cases[] = {
      {"Dvr", R"(0|{"authorization_code":"x"})", 0, R"({"authorization_code":"x"})"},
      {"Dvr", " 12 |{}", 12, "{}"},
      {"Dvr", "-3|plain", -3, R"({"data":"plain"})"},
      {"Dvr", "1|", 1, R"({"data":""})"},
      {"Dvr", "0|12345", 0, R"({"data":"12345"})"},
      {"Dvriosh5", "0|barecode", 0, R"({"authorization_code":"barecode"})"},
      {"Dvrios", "0|code|user", 0, R"({"authorization_code":"code","userName":"user"})"},
      {"Dvrios", "0|code", 0, R"({"authorization_code":"code"})"},
      {"Dvr", "no bar", std::nullopt, ""},
      {"Dvr", "x|{}", std::nullopt, ""},
      {"Dvr", "|{}", std::nullopt, ""},
      {"Dvr", "99999999999|{}", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.text);
    WriteChannel("chan", c.type);
    // Parsing depends on the channel type, so each row must load its own channel before its text
    // is parsed.
    SDKInterface::ReloadChannelConfig();
    auto parsed = SDKInterface::ParseCallBackData(c.text);
    // Fatal on purpose: past this line both optionals are known to agree, so one check covers the
    // two dereferences below.
    ASSERT_EQ(parsed.has_value(), c.code.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->code, *c.code);
    EXPECT_EQ(parsed->record.dump(), c.record);
  }
}

TEST_F(SDKBridgeTest, MessagesWithoutACodeChangeNothing) {
  OpenBridge();
  SDKInterface::LoginData = nlohmann::ordered_json{{"authorization_code", "kept"}};
  // One text has no bar at all; the other has a bar but no number before it.
  for (const char* text : {"garbage", "x|{}"}) {
    SDKInterface::LoginCallback_Do(text);
    SDKInterface::ChangeUserCallback_Do(text);
    SDKInterface::LogoutCallback_Do(text);
  }
  // The planted record survives all three handlers for both texts.
  EXPECT_EQ(SDKInterface::LoginAuthorizationCode(), "kept");
  EXPECT_EQ(returns, 0);
  // Still unpressable: an unreadable login answer is not treated as a failed login, which would
  // enable the button again.
  EXPECT_FALSE(buttonPressable);
}

struct ExitAnswer {
  const char* text;
  bool quits;
  // Lets gtest print the message text as the parameter; without it the struct would be shown as
  // raw bytes.
  friend void PrintTo(const ExitAnswer& c, std::ostream* os) { *os << c.text; }
};

class ExitAnswerTest : public SDKBridgeTest, public ::testing::WithParamInterface<ExitAnswer> {};

TEST_P(ExitAnswerTest, QuitsOnlyOnSuccessAndAlwaysForgetsTheLogin) {
  const ExitAnswer& c = GetParam();
  OpenBridge();
  SDKInterface::LoginData = nlohmann::ordered_json{{"authorization_code", "c"}};
  // The std::string makes this a comparison of contents; two const char pointers would be compared
  // by address. Only this answer logs an error.
  if (std::string(c.text) == "unreadable") ExpectError("ExitCallback_Do: message without a result code");
  // Sent through the bridge by object and method name, so the listener's own entry point is
  // exercised and a Step is needed.
  engine::AndroidBridge::PostMessage("SDKListener", "ExitCallback", c.text);
  Step();
  EXPECT_FALSE(SDKInterface::LoginData.has_value());
  EXPECT_EQ(engine::Application::quitRequested(), c.quits);
}

// Code 2 keeps the game running and code 0 quits. A text without a code also quits, unlike the
// login, switch and logout handlers, which ignore such a text.
INSTANTIATE_TEST_SUITE_P(Answers, ExitAnswerTest,
                         ::testing::Values(ExitAnswer{"2|{}", false}, ExitAnswer{"0|{}", true},
                                           ExitAnswer{"unreadable", true}));

TEST_F(SDKBridgeTest, ExitIsSilentUnderPublicationReview) {
  OpenBridge();
  SDKInterface::SetBanShuReview(true);
  // Exit returns without calling the plug-in while the review flag is on.
  SDKInterface::Exit();
  EXPECT_TRUE(PluginCalls().empty());
  SDKInterface::SetBanShuReview(false);
  SDKInterface::Exit();
  // Exactly one call: the suppressed Exit was not saved up and replayed once the flag was cleared.
  EXPECT_EQ(PluginCalls(), std::vector<std::string>{kPluginClass + ".Exit()"});
}

TEST_F(SDKBridgeTest, ChangeUserForgetsTheLoginAndReturnsToLoginWhateverTheCode) {
  OpenBridge();
  for (const char* text : {"0|{}", "5|{\"token\":\"t\"}"}) {
    // Planted anew for each message, because the one before has just cleared it.
    SDKInterface::LoginData = nlohmann::ordered_json{{"authorization_code", "c"}};
    engine::AndroidBridge::PostMessage("SDKListener", "ChangeUserCallback", text);
    Step();
    EXPECT_FALSE(SDKInterface::LoginData.has_value()) << text;
  }
  // One return to login for each message, for code 0 and for code 5 alike.
  EXPECT_EQ(returns, 2);
}

TEST_F(SDKBridgeTest, InnerInterfaceAndPhotoMessagesReachTheirHandlers) {
  OpenBridge();
  std::vector<std::string> photos;
  Messenger::AddGlobalListener<std::string>(
      SDKInterface::kSavePhotoEvent, Messenger::Callback<std::string>([&](std::string s) { photos.push_back("save:" + s); }));
  Messenger::AddGlobalListener<std::string>(
      SDKInterface::kPhotoAuthorizationEvent,
      Messenger::Callback<std::string>([&](std::string s) { photos.push_back("auth:" + s); }));
  // The component is added by its name below, which works only once the type has been registered.
  SDKInterface::RegisterTypes();
  ASSERT_NE(engine::SceneObject::Create("Inner")->AddComponent("InnerInterface"), nullptr);
  engine::AndroidBridge::PostMessage("Inner", "SavePhotoCallback", "/dcim/p.jpg");
  engine::AndroidBridge::PostMessage("SDKListener", "PhotoAuthorizationCallback", "");
  // A login answer addressed to the "Inner" object must end up in the same shared LoginData as one
  // sent to "SDKListener".
  engine::AndroidBridge::PostMessage("Inner", "LoginCallback", R"(0|{"authorization_code":"inner"})");
  Step();
  // Both messages are delivered in one Step and in the order they were posted; an empty text is
  // passed on rather than dropped.
  EXPECT_EQ(photos, (std::vector<std::string>{"save:/dcim/p.jpg", "auth:"}));
  EXPECT_EQ(SDKInterface::LoginAuthorizationCode(), "inner");
}

// The order is rebuilt rather than forwarded: keys lose their "app_" prefix, the number 600
// becomes the text "600", "extra" is left out, and non-ASCII text is escaped. The output order is
// fixed too, since user_id comes first in the input but last in the result.
TEST_F(SDKBridgeTest, PayPassesTheOrderAsJsonInItsKeyOrder) {
  OpenBridge();
  auto order = nlohmann::ordered_json::parse(R"({"app_user_id":"u9","serial":"S-1","amount":600,
      "app_subject":"钻石","app_description":"d","app_ext1":"e1","app_ext2":"","app_order_id":"O-7","extra":"x"})");
  SDKInterface::Pay(order);
  auto calls = bridge().CallsTo(kPluginClass, "Pay");
  // Must be fatal, as the next check indexes the first call.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(std::get<std::string>(calls[0].args[0]),
            R"({"serial":"S-1","amount":"600","subject":"\u94bb\u77f3","description":"d","ext1":"e1","ext2":"",)"
            R"("order_id":"O-7","user_id":"u9"})");
  // The log keeps the amount but masks the order id.
  EXPECT_TRUE(log().Contains("amount:600"));
  EXPECT_TRUE(log().Contains("order_id:***"));
}

TEST_F(SDKBridgeTest, PayWithAMissingKeyFailsBeforeThePlugInAndPlugInErrorsAreSwallowed) {
  OpenBridge();
  // The order lacks only app_user_id, so that key alone causes the exception.
  auto order = nlohmann::ordered_json::parse(R"({"serial":"S","amount":"1","app_subject":"s",
      "app_description":"d","app_ext1":"","app_ext2":"","app_order_id":"O"})");
  // A missing key is the caller's error and is thrown, before anything reaches the plug-in.
  EXPECT_THROW(SDKInterface::Pay(order), std::invalid_argument);
  EXPECT_TRUE(PluginCalls().empty());

  order["app_user_id"] = "u";
  bridge().Throw(kPluginClass, "Pay", "java.lang.IllegalStateException", "no session");
  ExpectError("Pay: the plug-in call failed");
  // With the order complete, the exception comes from the plug-in instead; it is logged and does
  // not reach the caller.
  EXPECT_NO_THROW(SDKInterface::Pay(order));
}

TEST_F(SDKBridgeTest, RoleDataGoesToThePlugInByChannelType) {
  OpenBridge();
  // The values are assigned by position, so their order must match the order of the struct's
  // fields; the JSON below shows where each one goes.
  SDKInterface::SDKRoleInfo = {"9000000001", "2001", "服1", "Ann", "12", "0", "300", "40", "训练家"};
  const std::string json =
      R"({"accountid":"9000000001","serverid":"2001","servername":"\u670d1","rolename":"Ann","rolelv":"12",)"
      R"("rolevip":"0","gold":"300","diamond":"40","profession":"\u8bad\u7ec3\u5bb6"})";
  SDKInterface::SetRoleInfo();
  SDKInterface::UpdateRoleInfo();
  // Two calls in total, so each of the two methods reached the plug-in once with the same JSON.
  ASSERT_EQ(bridge().Calls().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& call = bridge().Calls()[i];
    EXPECT_EQ(call.member, i == 0 ? "SetRoleInfo" : "UpdateRoleInfo");
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_EQ(std::get<std::string>(call.args[0]), json);
  }
  EXPECT_TRUE(log().Contains("统计 SetRoleInfo:" + json));

  // On this type the same method takes three plain arguments instead of one JSON text.
  WriteChannel("chan", "Dvrh5");
  SDKInterface::ReloadChannelConfig();
  SDKHooks::serverInfo = [] { return std::optional<SDKServerInfo>(SDKServerInfo{2001, "s1", "10.0.0.1", 7000}); };
  SDKHooks::openId = [] { return std::string("open-1"); };
  bridge().ClearCalls();
  SDKInterface::SetRoleInfo();
  auto calls = bridge().CallsTo(kPluginClass, "SetRoleInfo");
  ASSERT_EQ(calls.size(), 1u);
  // The account id, held as text in SDKRoleInfo, goes out as a Java long; 9000000001 would not fit
  // an int.
  EXPECT_EQ(calls[0].DescribeArgs(), "2001, \"open-1\", 9000000001L");

  // Without an SDK the plug-in is left alone, but the statistics line is still logged.
  WriteChannel("chan", "NoSDK");
  SDKInterface::ReloadChannelConfig();
  bridge().ClearCalls();
  SDKInterface::SetRoleInfo();
  SDKInterface::SubmitGameRoleData();
  EXPECT_TRUE(PluginCalls().empty());
  EXPECT_TRUE(log().Contains("统计 SubmitGameRoleData:" + json));
}

TEST_F(SDKBridgeTest, StatisticsAndDeviceQueriesUseThePlugInSignatures) {
  OpenBridge();
  bridge().Return(kPluginClass, "GetCountry", std::string("TW"));
  EXPECT_EQ(SDKInterface::GetCountry(), "TW");
  EXPECT_EQ(SDKInterface::GetLanguage(), "zh");
  // The two queries above are dropped, so the list below holds statistics calls only.
  bridge().ClearCalls();
  SDKInterface::Stat_CreateRoleSuc(1, "2001", "77", "Ann");
  SDKInterface::Stat_GameUserLevel(5, "2001", "77", "Ann");
  SDKInterface::Stat_Custom("evt", "{}");
  SDKInterface::Stat_GameUserCompleteTutorial();
  SDKInterface::Stat_StartDownLoad();
  SDKInterface::Stat_EndDownLoad();
  // The recorded text shows argument types as well as values: numbers stand bare and strings are
  // quoted, so a level passed as text would fail here.
  EXPECT_EQ(PluginCalls(), (std::vector<std::string>{
                               kPluginClass + ".Stat_CreateRoleSuc(1, \"2001\", \"77\", \"Ann\")",
                               kPluginClass + ".Stat_GameUserLevel(5, \"2001\", \"77\", \"Ann\")",
                               kPluginClass + ".Stat_Custom(\"evt\", \"{}\")",
                               kPluginClass + ".Stat_GameUserCompleteTutorial()",
                               kPluginClass + ".Stat_StartDownLoad()",
                               kPluginClass + ".Stat_EndDownLoad()",
                           }));
  // The default plug-in checks signatures, so these calls match the plug-in's.
  bridge().Throw(kPluginClass, "Stat_PlayGame5Min", "java.lang.RuntimeException");
  // A statistics failure inside the plug-in must not disturb the game, so the exception stops in
  // the bridge.
  EXPECT_NO_THROW(SDKInterface::Stat_PlayGame5Min());
}

TEST_F(SDKBridgeTest, SecretsNeverReachTheLog) {
  // Each marker is a distinct text that occurs nowhere else, so a hit in the log tells which kind
  // of value leaked.
  const std::string secrets[] = {"SECRET-AUTH-1", "SECRET-TOKEN-2", "SECRET-OPEN-3", "SECRET-BARE-4",
                                 "SECRET-ORDER-5", "SECRET-USER-6", "SECRET-SERIAL-7"};
  OpenBridge();
  // Login answers of every shape, and an account switch carrying tokens.
  SDKInterface::LoginCallback_Do(R"(0|{"authorization_code":"SECRET-AUTH-1","nested":{"access_token":"SECRET-TOKEN-2"},"openId":"SECRET-OPEN-3"})");
  SDKInterface::ChangeUserCallback_Do(R"(0|{"authorization_code":"SECRET-AUTH-1","refreshToken":"SECRET-TOKEN-2"})");
  SDKInterface::PayCallback_Do(R"(0|{"order_id":"SECRET-ORDER-5"})");
  SDKInterface::LogoutCallback_Do(R"(1|{"token":"SECRET-TOKEN-2"})");
  // On these types the code arrives as bare text with no key beside it, so masking cannot rely on
  // finding a key name in the raw message.
  for (const char* type : {"Dvriosh5", "Dvrios"}) {
    WriteChannel("chan", type);
    SDKInterface::ReloadChannelConfig();
    SDKInterface::LoginCallback_Do("0|SECRET-BARE-4|player-8");
    SDKInterface::ChangeUserCallback_Do("0|SECRET-BARE-4");
  }
  // Serial, both ext fields, order id and user id carry markers here; each has to be masked in the
  // logged order.
  SDKInterface::Pay(nlohmann::ordered_json::parse(
      R"({"serial":"SECRET-SERIAL-7","amount":"6","app_subject":"s","app_description":"d","app_ext1":"SECRET-AUTH-1",
          "app_ext2":"SECRET-TOKEN-2","app_order_id":"SECRET-ORDER-5","app_user_id":"SECRET-USER-6"})"));

  // Guards against an empty pass: with hardly any lines captured, the search below would prove
  // nothing.
  ASSERT_GT(log().Lines().size(), 10u);
  for (const auto& line : log().Lines())
    for (const auto& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  // The checks from here on make sure the lines were masked and not simply left out of the log.
  EXPECT_TRUE(log().Contains("ChangeUserCallback_Do:0|{\"authorization_code\":\"***\",\"refreshToken\":\"***\"}"));
  EXPECT_TRUE(log().Contains("authorization_code:***"));
  EXPECT_TRUE(log().Contains(R"("authorization_code":"***","userName":"player-8")")) << "names are no secret";
}

}  // namespace
}  // namespace sdktest
