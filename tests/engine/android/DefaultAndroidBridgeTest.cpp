#include "engine/android/DefaultAndroidBridge.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BridgeFixture.h"

namespace engine {
namespace {

// The scripted bridge with nothing scripted answers as the default does.
using DefaultAndroidBridgeTest = BridgeTest;

TEST_F(DefaultAndroidBridgeTest, PluginAnswersAsAChannelWithoutSdk) {
  bridge_->settings().authorizationCode = "guest-\"1\"";
  JavaClass sdk(sdkClass_);
  sdk.CallStatic("Login", true);
  sdk.CallStatic("Logout");
  sdk.CallStatic("Pay", R"({"serial":"1"})");
  sdk.CallStatic("Exit");
  EXPECT_TRUE(received_.empty());
  AndroidBridge::DeliverPending();
  ASSERT_EQ(received_.size(), 4u);
  EXPECT_EQ(received_[0].objectName, "SDKListener");
  EXPECT_EQ(received_[0].method, "LoginCallback");
  ASSERT_TRUE(received_[0].arg.starts_with("0|"));
  auto record = nlohmann::json::parse(received_[0].arg.substr(2));
  EXPECT_EQ(record.at("authorization_code"), "guest-\"1\"");
  EXPECT_EQ(received_[1], (Received{"SDKListener", "LogoutCallback", "0|{}", false}));
  EXPECT_EQ(received_[2], (Received{"SDKListener", "PayCallback", "1|{}", false}));
  EXPECT_EQ(received_[3], (Received{"SDKListener", "ExitCallback", "0|{}", false}));

  EXPECT_EQ(sdk.CallStatic<std::string>("GetCountry"), "CN");
  EXPECT_EQ(sdk.CallStatic<std::string>("GetLanguage"), "zh");
  EXPECT_NO_THROW(sdk.CallStatic("Stat_GameUserLevel", 12, "3", "77", "name"));
  EXPECT_NO_THROW(sdk.CallStatic("onUserLogin", 3, "code"));
  EXPECT_NO_THROW(sdk.CallStatic("UpdateRoleInfo", "{}"));
  JavaClass share(JavaNames::PluginClass("other_id", "Share"));
  EXPECT_TRUE(share.CallStatic<bool>("ShareText", "hello"));
  EXPECT_TRUE(share.CallStatic<bool>("ShareImage", "content://media/external/images/media/5"));
}

TEST_F(DefaultAndroidBridgeTest, PermissionRequestIsGrantedThroughTheListener) {
  JavaClass(JavaNames::kPermissionGranterClass).CallStatic("grantPermission", "android.permission.CAMERA");
  AndroidBridge::DeliverPending();
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0],
            (Received{"QzPlugin_listener", "permissionRequestCallbackInternal", "PERMISSION_GRANTED", false}));
}

TEST_F(DefaultAndroidBridgeTest, WrongSignaturesAndUnknownClassesFailAsOnADevice) {
  JavaClass sdk(sdkClass_);
  struct Case {
    std::function<void()> call;
    const char* javaClass;
  };
  const Case cases[] = {
      {[&] { sdk.CallStatic("SetRoleInfo", 3, "open", 77); }, "java.lang.NoSuchMethodError"},  // int for long
      {[&] { sdk.CallStatic("Login"); }, "java.lang.NoSuchMethodError"},
      {[&] { sdk.CallStatic("Login", 1); }, "java.lang.NoSuchMethodError"},
      {[&] { sdk.CallStatic("NoSuchThing"); }, "java.lang.NoSuchMethodError"},
      {[] { JavaClass("com.example.Missing").CallStatic("x"); }, "java.lang.ClassNotFoundException"},
      {[] { JavaClass("android.os.Build$VERSION").GetStatic<int32_t>("RELEASE_X"); }, "java.lang.NoSuchFieldError"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "expected " << c.javaClass;
    } catch (const JavaException& ex) {
      EXPECT_EQ(ex.javaClass(), c.javaClass) << ex.what();
    }
  }
  EXPECT_NO_THROW(sdk.CallStatic("SetRoleInfo", 3, "open", int64_t{77}));
  EXPECT_NO_THROW(sdk.CallStatic("SetRoleInfo", "{\"accountid\":\"1\"}"));
}

TEST_F(DefaultAndroidBridgeTest, DeviceAnswersTheActivityFilesAndClipboard) {
  bridge_->settings().filesDir = "/data/user/0/com.qz.mirvale/files";
  JavaObject activity = JavaClass(JavaNames::kPlayerClass).GetStatic<JavaObject>("currentActivity");
  ASSERT_FALSE(activity.IsNull());
  EXPECT_EQ(activity.Call<JavaObject>("getFilesDir").Call<std::string>("getPath"),
            "/data/user/0/com.qz.mirvale/files");
  EXPECT_EQ(activity.Call<std::string>("getPackageName"), "com.qz.mirvale");

  std::string service = activity.GetStatic<std::string>("CLIPBOARD_SERVICE");
  JavaObject clipboard = activity.Call<JavaObject>("getSystemService", service);
  JavaObject clip = JavaClass("android.content.ClipData").CallStatic<JavaObject>("newPlainText", "text", "复制的文字");
  clipboard.Call("setPrimaryClip", clip);
  EXPECT_EQ(bridge_->ClipboardText(), "复制的文字");
}

TEST_F(DefaultAndroidBridgeTest, IntentsUrisAndFieldsKeepTheirState) {
  JavaClass intentClass("android.content.Intent");
  JavaObject intent = JavaObject::New("android.content.Intent", intentClass.GetStatic<std::string>("ACTION_VIEW"));
  intent.Call<JavaObject>("setFlags", intentClass.GetStatic<int32_t>("FLAG_ACTIVITY_NEW_TASK"));
  intent.Call<JavaObject>("addFlags", intentClass.GetStatic<int32_t>("FLAG_GRANT_READ_URI_PERMISSION"));
  EXPECT_EQ(intent.Call<int32_t>("getFlags"), 0x10000001);

  JavaObject file = JavaObject::New("java.io.File", "/sdcard/mirvale_1.2.apk");
  JavaObject content = JavaClass("android.support.v4.content.FileProvider")
                           .CallStatic<JavaObject>("getUriForFile", JavaObject(), "com.qz.mirvale.fileprovider", file);
  EXPECT_EQ(content.Call<std::string>("toString"), "content://com.qz.mirvale.fileprovider/mirvale_1.2.apk");
  EXPECT_EQ(JavaClass("android.net.Uri").CallStatic<JavaObject>("fromFile", file).Call<std::string>("toString"),
            "file:///sdcard/mirvale_1.2.apk");

  JavaObject params = AndroidBridge::MakeObject("android.app.Activity");
  params.Set("screenBrightness", 0.5f);
  EXPECT_FLOAT_EQ(params.Get<float>("screenBrightness"), 0.5f);
  EXPECT_GT(JavaClass("java.lang.System").CallStatic<int64_t>("currentTimeMillis"), 0);
}

TEST_F(DefaultAndroidBridgeTest, UiThreadWorkRunsBetweenFramesNotInsideTheCall) {
  JavaObject activity = JavaClass(JavaNames::kPlayerClass).GetStatic<JavaObject>("currentActivity");
  bool ran = false;
  bool ranInsideCall = true;
  activity.Call("runOnUiThread", [&] {
    ran = true;
    ranInsideCall = AndroidBridge::InCall();
  });
  EXPECT_FALSE(ran);
  EXPECT_EQ(AndroidBridge::DeliverPending(), 1u);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(ranInsideCall);
}

TEST(DefaultAndroidBridgeInstallTest, TheDefaultIsInstalledUntilAnotherIs) {
  AndroidBridge::Install(nullptr);
  EXPECT_NE(dynamic_cast<DefaultAndroidBridge*>(&AndroidBridge::Current()), nullptr);
  EXPECT_EQ(JavaClass(JavaNames::PluginClass("zintu_cn", "SDKInterface")).CallStatic<std::string>("GetLanguage"), "zh");
}

}  // namespace
}  // namespace engine
