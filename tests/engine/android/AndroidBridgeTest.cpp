/*
 * Exercises the bridge between C++ and Java in both directions with no device. Calls go out
 * through JavaClass and JavaObject to the scripted bridge, which records them and answers from its
 * script or from its defaults. Messages come back through PostMessage, wait in a queue and reach
 * the sink only when DeliverPending runs, so the tests post first, deliver next and then look at
 * received_. The remaining tests pin down exceptions, result conversion, null targets and the
 * bridge's lifetime during a call.
 */
#include "engine/android/AndroidBridge.h"

#include <gtest/gtest.h>

#include <thread>

#include "BridgeFixture.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using AndroidBridgeTest = BridgeTest;

TEST_F(AndroidBridgeTest, ScriptedLoginAnswerReachesTheListenerOnTheNextDeliveryNotDuringTheCall) {
  const std::string answer = R"(0|{"authorization_code":"abc123"})";
  // Starts at a value other than the expected 0, so the check after the call also proves that the
  // scripted body ran.
  size_t deliveredInsideCall = 99;
  bridge_->ScriptOnce(sdkClass_, "Login", [&](const JavaCall& call) -> JavaValue {
    AndroidBridge::PostMessage("SDKListener", "LoginCallback", answer);
    // A frame step that happened to run inside the call delivers nothing.
    deliveredInsideCall = AndroidBridge::DeliverPending();
    EXPECT_TRUE(AndroidBridge::InCall());
    EXPECT_EQ(call.DescribeArgs(), "true");
    return {};
  });

  JavaClass(sdkClass_).CallStatic("Login", true);
  EXPECT_EQ(deliveredInsideCall, 0u);
  EXPECT_TRUE(received_.empty()) << "nothing reaches a receiver inside the call";
  // The delivery attempted inside the call left the message in the queue instead of dropping it.
  EXPECT_EQ(AndroidBridge::PendingCount(), 1u);

  EXPECT_EQ(AndroidBridge::DeliverPending(), 1u);
  ASSERT_EQ(received_.size(), 1u);
  // The final false says that the sink ran with no bridge call in progress.
  EXPECT_EQ(received_[0], (Received{"SDKListener", "LoginCallback", answer, false}));
  EXPECT_EQ(AndroidBridge::DeliverPending(), 0u);
}

TEST_F(AndroidBridgeTest, MessagePostedDuringDeliveryWaitsForTheNextOne) {
  // A standing script, so a Login made from inside the receiver is answered by posting a message
  // too.
  bridge_->Script(sdkClass_, "Login",
                  ScriptedAndroidBridge::PostAnswer("SDKListener", "LoginCallback", "1|"));
  // The receiver logs in again at once, as a retry would.
  onReceive_ = [this] {
    // The sink records a message before it calls this hook, so the size is 1 only for
    // LogoutCallback. Without the check, each LoginCallback would start another login and the
    // queue would never run dry.
    if (received_.size() == 1) JavaClass(sdkClass_).CallStatic("Login", true);
  };
  AndroidBridge::PostMessage("SDKListener", "LogoutCallback", "0|{}");
  // One, although the receiver's login queued a second message meanwhile: a delivery handles only
  // what was waiting when it began. Otherwise a receiver that keeps retrying could hold up the
  // frame forever.
  EXPECT_EQ(AndroidBridge::DeliverPending(), 1u);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(AndroidBridge::PendingCount(), 1u);
  EXPECT_EQ(AndroidBridge::DeliverPending(), 1u);
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_EQ(received_[1].method, "LoginCallback");
}

TEST_F(AndroidBridgeTest, MessagesFromOtherThreadsArriveInPostingOrder) {
  std::thread java([] {
    for (int i = 0; i < 200; ++i) AndroidBridge::PostMessage("QzPlugin_listener", "m", std::to_string(i));
  });
  // Joining before the delivery makes the count exact; with the thread still posting, any number
  // up to 200 could be waiting.
  java.join();
  EXPECT_EQ(AndroidBridge::DeliverPending(), 200u);
  ASSERT_EQ(received_.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(received_[i].arg, std::to_string(i));
}

TEST_F(AndroidBridgeTest, ReceiverFailureIsLoggedAndLaterMessagesStillArrive) {
  ScopedLogCapture log;
  onReceive_ = [this] {
    // Thrown after the sink has stored the message, so the failed one still counts in received_.
    // The second message sees a size of 2 and passes.
    if (received_.size() == 1) throw std::runtime_error("receiver broke");
  };
  AndroidBridge::PostMessage("SDKListener", "PayCallback", "0|{}");
  AndroidBridge::PostMessage("SDKListener", "ExitCallback", "2|{}");
  EXPECT_EQ(AndroidBridge::DeliverPending(), 2u);
  EXPECT_EQ(received_.size(), 2u);
  EXPECT_TRUE(log->Contains("receiver broke"));
}

TEST_F(AndroidBridgeTest, WithoutASinkMessagesAreDroppedWithAWarning) {
  ScopedLogCapture log;
  // With the sink gone, a delivery still takes the message off the queue and counts it, so nothing
  // is saved up for a sink set later.
  AndroidBridge::SetMessageSink(nullptr);
  AndroidBridge::PostMessage("SDKListener", "LoginCallback", "0|{}");
  EXPECT_EQ(AndroidBridge::DeliverPending(), 1u);
  EXPECT_TRUE(log->Contains("no receiver for SDKListener.LoginCallback"));
  EXPECT_EQ(AndroidBridge::PendingCount(), 0u);
}

TEST_F(AndroidBridgeTest, RecordsEveryCallWithItsArguments) {
  JavaClass sdk(sdkClass_);
  // The third argument has to be a 64-bit integer to be logged as 77L; a plain int is logged
  // without the suffix, like the 3.
  sdk.CallStatic("SetRoleInfo", 3, "open-1", int64_t{77});
  sdk.CallStatic("Stat_CreateRoleSuc", 1, "3", "77", "名字");
  JavaObject file = JavaObject::New("java.io.File", "/data/files");
  EXPECT_EQ(file.Call<std::string>("getPath"), "/data/files");
  EXPECT_EQ(JavaClass("android.os.Build$VERSION").GetStatic<int32_t>("SDK_INT"), 30);

  // The log names an object by its class and id. The id is given at run time, so the expected text
  // is built from the object itself.
  const std::string f = "java.io.File@" + std::to_string(file.Id());
  EXPECT_EQ(bridge_->CallLog(), (std::vector<std::string>{
                                    sdkClass_ + R"(.SetRoleInfo(3, "open-1", 77L))",
                                    sdkClass_ + R"(.Stat_CreateRoleSuc(1, "3", "77", "名字"))",
                                    R"(new java.io.File("/data/files"))",
                                    f + ".getPath()",
                                    "android.os.Build$VERSION.SDK_INT",
                                }));
  auto calls = bridge_->CallsTo(sdkClass_, "SetRoleInfo");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, JavaCall::Kind::CallStatic);
  // std::get throws if the variant holds another type, so this also checks that the argument was
  // kept as a 64-bit value.
  EXPECT_EQ(std::get<int64_t>(calls[0].args[2]), 77);
  EXPECT_EQ(bridge_->CallsTo("java.io.File", "getPath")[0].target, file);
}

TEST_F(AndroidBridgeTest, OnceAnswersComeFirstThenTheStandingOneThenTheDefault) {
  bridge_->ReturnOnce(sdkClass_, "GetCountry", std::string("TW"));
  bridge_->ReturnOnce(sdkClass_, "GetCountry", std::string("HK"));
  JavaClass sdk(sdkClass_);
  EXPECT_EQ(sdk.CallStatic<std::string>("GetCountry"), "TW");
  EXPECT_EQ(sdk.CallStatic<std::string>("GetCountry"), "HK");
  EXPECT_EQ(sdk.CallStatic<std::string>("GetCountry"), "CN") << "the default answer";
  bridge_->Return(sdkClass_, "GetCountry", std::string("US"));
  // Queued after the standing US answer, yet used before it: JP comes once, then US for each later
  // call.
  bridge_->ReturnOnce(sdkClass_, "GetCountry", std::string("JP"));
  EXPECT_EQ(sdk.CallStatic<std::string>("GetCountry"), "JP");
  EXPECT_EQ(sdk.CallStatic<std::string>("GetCountry"), "US");
  EXPECT_EQ(sdk.CallStatic<std::string>("GetCountry"), "US");
  bridge_->Unscript(sdkClass_, "GetCountry");
  EXPECT_EQ(sdk.CallStatic<std::string>("GetCountry"), "CN");
}

TEST_F(AndroidBridgeTest, ScriptedFailuresAndStrictModeThrowJavaExceptions) {
  bridge_->Throw(sdkClass_, "Stat_PlayGame5Min", "java.lang.IllegalStateException", "not ready");
  try {
    JavaClass(sdkClass_).CallStatic("Stat_PlayGame5Min");
    FAIL() << "expected a JavaException";
  } catch (const JavaException& ex) {
    EXPECT_EQ(ex.javaClass(), "java.lang.IllegalStateException");
    EXPECT_STREQ(ex.what(), "java.lang.IllegalStateException: not ready");
  }
  bridge_->SetStrict(true);
  // GetCountry has no script here and would normally answer CN; in strict mode the missing script
  // is an error.
  EXPECT_THROW(JavaClass(sdkClass_).CallStatic<std::string>("GetCountry"), JavaException);
  EXPECT_EQ(bridge_->CallsTo(sdkClass_, "GetCountry").size(), 1u) << "failed calls are recorded too";
}

TEST_F(AndroidBridgeTest, ResultsConvertOnlyToTheirOwnOrAWiderType) {
  // The stored 32-bit 7 may be read as a 64-bit integer or a float, but not as text or bool.
  bridge_->Return("com.test.Values", "anInt", int32_t{7});
  bridge_->Return("com.test.Values", "nothing", JavaValue());
  JavaClass values("com.test.Values");
  EXPECT_EQ(values.CallStatic<int64_t>("anInt"), 7);
  EXPECT_FLOAT_EQ(values.CallStatic<float>("anInt"), 7.0f);
  EXPECT_EQ(values.CallStatic<std::string>("nothing"), "") << "a null text reads as empty";
  EXPECT_TRUE(values.CallStatic<JavaObject>("nothing").IsNull());
  try {
    values.CallStatic<std::string>("anInt");
    FAIL() << "expected a JavaException";
  } catch (const JavaException& ex) {
    EXPECT_EQ(ex.javaClass(), "java.lang.ClassCastException");
  }
  EXPECT_THROW(values.CallStatic<bool>("anInt"), JavaException);
}

TEST_F(AndroidBridgeTest, CallsOnNullReachNoBridge) {
  // A default-constructed object or class is null. Failed calls are normally recorded as well, so
  // the empty call list at the end shows that these were refused before reaching the bridge.
  JavaObject none;
  EXPECT_THROW(none.Call("finish"), JavaException);
  EXPECT_THROW(none.Get<int32_t>("x"), JavaException);
  EXPECT_THROW(none.GetStatic<std::string>("CLIPBOARD_SERVICE"), JavaException);
  EXPECT_THROW(JavaClass().CallStatic("Login", true), JavaException);
  EXPECT_TRUE(bridge_->Calls().empty());
}

TEST_F(AndroidBridgeTest, BridgeReplacedDuringItsOwnCallFinishesTheCall) {
  bridge_->Script("com.test.Swap", "swap", [](const JavaCall&) -> JavaValue {
    AndroidBridge::Install(nullptr);
    return std::string("done");
  });
  std::weak_ptr<ScriptedAndroidBridge> weak = bridge_;
  // From here only the installed reference keeps the bridge alive, and the script drops that one
  // in the middle of the call. The call must hold its own reference until it returns, or the
  // running lambda would be destroyed under it. The expired weak pointer then shows that this
  // reference was released.
  bridge_.reset();
  EXPECT_EQ(JavaClass("com.test.Swap").CallStatic<std::string>("swap"), "done");
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace engine
