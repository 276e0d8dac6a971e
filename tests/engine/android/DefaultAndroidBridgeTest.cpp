/*
 * Checks what the bridge answers when nothing is scripted: a device whose channel plug-in has no
 * SDK behind it. Plug-in calls queue their callbacks, which arrive at the next DeliverPending,
 * while Android classes such as the activity, files, settings and gallery answer at once and keep
 * state between calls. The tests change that state through settings() or through Java calls and
 * read it back through the bridge's accessors or further calls. One long table repeats the
 * client's own calls to prove that each has an answer.
 */
#include "engine/android/DefaultAndroidBridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BridgeFixture.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// The scripted bridge with nothing scripted answers as the default does.
using DefaultAndroidBridgeTest = BridgeTest;

TEST_F(DefaultAndroidBridgeTest, PluginAnswersAsAChannelWithoutSdk) {
  // The quotes inside the code would break the answer's JSON if they were not escaped; parsing it
  // below has to give back the same text.
  bridge_->settings().authorizationCode = "guest-\"1\"";
  JavaClass sdk(sdkClass_);
  sdk.CallStatic("Login", true);
  sdk.CallStatic("Logout");
  sdk.CallStatic("Pay", R"({"serial":"1"})");
  sdk.CallStatic("Exit");
  // The four calls only queued their answers. One delivery then brings all four, in call order.
  EXPECT_TRUE(received_.empty());
  AndroidBridge::DeliverPending();
  ASSERT_EQ(received_.size(), 4u);
  EXPECT_EQ(received_[0].objectName, "SDKListener");
  EXPECT_EQ(received_[0].method, "LoginCallback");
  ASSERT_TRUE(received_[0].arg.starts_with("0|"));
  // Skips the two characters of "0|", since only the rest is JSON.
  auto record = nlohmann::json::parse(received_[0].arg.substr(2));
  EXPECT_EQ(record.at("authorization_code"), "guest-\"1\"");
  EXPECT_EQ(received_[1], (Received{"SDKListener", "LogoutCallback", "0|{}", false}));
  // Pay is the one of these four calls that answers with 1 instead of 0.
  EXPECT_EQ(received_[2], (Received{"SDKListener", "PayCallback", "1|{}", false}));
  EXPECT_EQ(received_[3], (Received{"SDKListener", "ExitCallback", "0|{}", false}));

  EXPECT_EQ(sdk.CallStatic<std::string>("GetCountry"), "CN");
  EXPECT_EQ(sdk.CallStatic<std::string>("GetLanguage"), "zh");
  // These calls have no result to compare; it is enough that the method exists with these argument
  // types.
  EXPECT_NO_THROW(sdk.CallStatic("Stat_GameUserLevel", 12, "3", "77", "name"));
  EXPECT_NO_THROW(sdk.CallStatic("onUserLogin", 3, "code"));
  EXPECT_NO_THROW(sdk.CallStatic("UpdateRoleInfo", "{}"));
  // Built with another plug-in id, so the answers must not depend on zintu_cn.
  JavaClass share(JavaNames::PluginClass("other_id", "Share"));
  EXPECT_TRUE(share.CallStatic<bool>("ShareText", "hello"));
  EXPECT_TRUE(share.CallStatic<bool>("ShareImage", "content://media/external/images/media/5"));
}

TEST_F(DefaultAndroidBridgeTest, PermissionRequestIsGrantedThroughTheListener) {
  // The call itself returns nothing. The outcome comes as a queued message, addressed to
  // QzPlugin_listener and not to SDKListener as the plug-in's answers are.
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
  // Methods are found by name and exact argument types, as Java's native interface does it. A
  // plain 77 is a 32-bit int and does not match the long that SetRoleInfo takes, while int64_t{77}
  // further down does. Likewise Login wants a bool, so neither no argument nor the int 1 will do.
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
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "expected " << c.javaClass;
    } catch (const JavaException& ex) {
      EXPECT_EQ(ex.javaClass(), c.javaClass) << ex.what();
    }
  }
  EXPECT_NO_THROW(sdk.CallStatic("SetRoleInfo", 3, "open", int64_t{77}));
  // SetRoleInfo has a second form that takes a single text, so both argument lists must be
  // accepted.
  EXPECT_NO_THROW(sdk.CallStatic("SetRoleInfo", "{\"accountid\":\"1\"}"));
}

TEST_F(DefaultAndroidBridgeTest, DeviceAnswersTheActivityFilesAndClipboard) {
  // Set before the call, since getFilesDir has to report the folder configured here.
  bridge_->settings().filesDir = "/data/user/0/com.qz.mirvale/files";
  JavaObject activity = JavaClass(JavaNames::kPlayerClass).GetStatic<JavaObject>("currentActivity");
  ASSERT_FALSE(activity.IsNull());
  EXPECT_EQ(activity.Call<JavaObject>("getFilesDir").Call<std::string>("getPath"),
            "/data/user/0/com.qz.mirvale/files");
  EXPECT_EQ(activity.Call<std::string>("getPackageName"), "com.qz.mirvale");

  // A static field read through an instance. Its value is passed on unchanged, so the test does
  // not depend on the service's name.
  std::string service = activity.GetStatic<std::string>("CLIPBOARD_SERVICE");
  JavaObject clipboard = activity.Call<JavaObject>("getSystemService", service);
  JavaObject clip = JavaClass("android.content.ClipData").CallStatic<JavaObject>("newPlainText", "text", "复制的文字");
  // The clip travels as an object: newPlainText makes it, and the manager must take the text out
  // of it for ClipboardText to see it.
  clipboard.Call("setPrimaryClip", clip);
  EXPECT_EQ(bridge_->ClipboardText(), "复制的文字");
}

TEST_F(DefaultAndroidBridgeTest, IntentsUrisAndFieldsKeepTheirState) {
  JavaClass intentClass("android.content.Intent");
  JavaObject intent = JavaObject::New("android.content.Intent", intentClass.GetStatic<std::string>("ACTION_VIEW"));
  intent.Call<JavaObject>("setFlags", intentClass.GetStatic<int32_t>("FLAG_ACTIVITY_NEW_TASK"));
  // addFlags has to combine with what setFlags stored: 0x10000000 and 0x1 give 0x10000001.
  // Replacing the flags would leave only 0x1.
  intent.Call<JavaObject>("addFlags", intentClass.GetStatic<int32_t>("FLAG_GRANT_READ_URI_PERMISSION"));
  EXPECT_EQ(intent.Call<int32_t>("getFlags"), 0x10000001);

  JavaObject file = JavaObject::New("java.io.File", "/sdcard/mirvale_1.2.apk");
  JavaObject content = JavaClass("android.support.v4.content.FileProvider")
                           .CallStatic<JavaObject>("getUriForFile", JavaObject(), "com.qz.mirvale.fileprovider", file);
  // A provider address keeps only the file's name after the authority, so /sdcard is gone;
  // fromFile below keeps the whole path.
  EXPECT_EQ(content.Call<std::string>("toString"), "content://com.qz.mirvale.fileprovider/mirvale_1.2.apk");
  EXPECT_EQ(JavaClass("android.net.Uri").CallStatic<JavaObject>("fromFile", file).Call<std::string>("toString"),
            "file:///sdcard/mirvale_1.2.apk");

  JavaObject params = AndroidBridge::MakeObject("android.app.Activity");
  // A field that was set stays with its object and reads back with the same type.
  params.Set("screenBrightness", 0.5f);
  EXPECT_FLOAT_EQ(params.Get<float>("screenBrightness"), 0.5f);
  EXPECT_GT(JavaClass("java.lang.System").CallStatic<int64_t>("currentTimeMillis"), 0);
}

TEST_F(DefaultAndroidBridgeTest, UiThreadWorkRunsBetweenFramesNotInsideTheCall) {
  JavaObject activity = JavaClass(JavaNames::kPlayerClass).GetStatic<JavaObject>("currentActivity");
  bool ran = false;
  // Starts as true so that the false expected at the end can only come from the function having
  // run.
  bool ranInsideCall = true;
  // The function captures locals by reference and runs later, so it must be delivered before this
  // test returns.
  activity.Call("runOnUiThread", [&] {
    ran = true;
    ranInsideCall = AndroidBridge::InCall();
  });
  EXPECT_FALSE(ran);
  // Work for the UI thread waits in the same queue as messages and counts as one entry.
  EXPECT_EQ(AndroidBridge::DeliverPending(), 1u);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(ranInsideCall);
}

// Every call the client makes into Java, shaped as the client makes it (the
// same classes, members and argument types), is answered by a device
// without the channel's SDK: none fails.
TEST_F(DefaultAndroidBridgeTest, EveryCallTheClientMakesIsAnswered) {
  const JavaClass sdk(sdkClass_);
  const JavaClass share(JavaNames::PluginClass("zintu_cn", "Share"));
  const JavaClass intentClass("android.content.Intent");
  // A function, not a stored object, so each use asks Java for the current activity again.
  const auto activity = [] { return JavaClass(JavaNames::kPlayerClass).GetStatic<JavaObject>("currentActivity"); };
  const JavaObject apk = JavaObject::New("java.io.File", "/sdcard/Download/mirvale.apk");
  const std::filesystem::path folder = engine::testing::MakeTempFolder("bridge-calls");
  ASSERT_FALSE(folder.empty());
  const std::string picture = (folder / "shot.jpg").string();
  // The scan and the query below need a file that really exists, because a missing one gets no
  // gallery row.
  std::ofstream(picture) << "jpeg";
  struct Call {
    const char* who;
    std::function<void()> call;
  };
  // The entries share one bridge and run from top to bottom, so later ones can build on what
  // earlier ones left behind.
  const Call calls[] = {
      // The store channel's plug-in.
      {"login", [&] { sdk.CallStatic("Login", true); }},
      {"logout", [&] { sdk.CallStatic("Logout"); }},
      {"pay", [&] { sdk.CallStatic("Pay", std::string(R"({"serial":"1"})")); }},
      {"exit", [&] { sdk.CallStatic("Exit"); }},
      {"role info", [&] { sdk.CallStatic("SetRoleInfo", std::string("{}")); }},
      {"role info (h5)", [&] { sdk.CallStatic("SetRoleInfo", int32_t{3}, std::string("open"), int64_t{77}); }},
      {"role update", [&] { sdk.CallStatic("UpdateRoleInfo", std::string("{}")); }},
      {"user login", [&] { sdk.CallStatic("onUserLogin", int32_t{3}, std::string("code")); }},
      {"float ball", [&] {
         for (const char* m : {"EnableFloatBall", "DisableFloatBall", "ShowFloat", "CloseFloat"}) sdk.CallStatic(m);
       }},
      {"country and language", [&] { (void)sdk.CallStatic<std::string>("GetCountry"), (void)sdk.CallStatic<std::string>("GetLanguage"); }},
      {"statistics", [&] {
         for (const char* m : {"Stat_GameUserCompleteTutorial", "Stat_PlayGame5Min", "Stat_StartDownLoad", "Stat_EndDownLoad"})
           sdk.CallStatic(m);
         sdk.CallStatic("Stat_CreateRoleSuc", 1, std::string("3"), std::string("77"), std::string("name"));
         sdk.CallStatic("Stat_GameUserLevel", 2, std::string("3"), std::string("77"), std::string("name"));
         sdk.CallStatic("Stat_Custom", std::string("event"), std::string("{}"));
       }},
      {"share", [&] { (void)share.CallStatic<bool>("ShareText", std::string("t")), (void)share.CallStatic<bool>("ShareImage", std::string("content://x")); }},
      {"permission", [] { JavaClass(JavaNames::kPermissionGranterClass).CallStatic("grantPermission", std::string("android.permission.CAMERA")); }},
      // The updater: files folder, SDK level, package install.
      {"files folder", [&] { (void)activity().Call<JavaObject>("getFilesDir").Call<std::string>("getPath"); }},
      {"sdk level", [] { (void)JavaClass("android.os.Build$VERSION").GetStatic<int32_t>("SDK_INT"); }},
      {"install intent", [&] {
         JavaObject intent = JavaObject::New("android.content.Intent", intentClass.GetStatic<std::string>("ACTION_VIEW"));
         intent.Call<JavaObject>("setFlags", intentClass.GetStatic<int32_t>("FLAG_ACTIVITY_NEW_TASK"));
         // Gives com.qz.mirvale.file_provider for the default package name.
         const std::string authority = activity().Call<std::string>("getPackageName") + ".file_provider";
         JavaObject uri = JavaClass("android.support.v4.content.FileProvider")
                              .CallStatic<JavaObject>("getUriForFile", activity(), authority, apk);
         intent.Call<JavaObject>("addFlags", intentClass.GetStatic<int32_t>("FLAG_GRANT_READ_URI_PERMISSION"));
         // Replaces the provider address, so both ways of addressing the package are called while
         // the intent carries the second.
         uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("fromFile", apk);
         intent.Call<JavaObject>("setDataAndType", uri, std::string("application/vnd.android.package-archive"));
         activity().Call("startActivity", intent);
       }},
      // The restart after native code came.
      {"restart", [&] {
         JavaObject intent = activity().Call<JavaObject>("getPackageManager")
                                 .Call<JavaObject>("getLaunchIntentForPackage", activity().Call<std::string>("getPackageName"));
         intent.Call<JavaObject>("setFlags", int32_t{536870912});
         JavaObject pending = JavaClass("android.app.PendingIntent")
                                  .CallStatic<JavaObject>("getActivity", activity(), 0, intent, int32_t{134217728});
         JavaObject alarm = activity().Call<JavaObject>("getSystemService", std::string("alarm"));
         const int64_t now = JavaClass("java.lang.System").CallStatic<int64_t>("currentTimeMillis");
         // The time must be passed as a long. Adding 1000 to the current milliseconds sets the
         // alarm one second ahead.
         alarm.Call("set", int32_t{1}, now + int64_t{1000}, pending);
         activity().Call("finish");
         JavaClass process("android.os.Process");
         // The bridge has to answer this without ending the process, or the test would stop here.
         process.CallStatic("killProcess", process.CallStatic<int32_t>("myPid"));
       }},
      // The text copy tool.
      {"clipboard", [&] {
         JavaObject manager = activity().Call<JavaObject>("getSystemService", activity().GetStatic<std::string>("CLIPBOARD_SERVICE"));
         manager.Call("setPrimaryClip", JavaClass("android.content.ClipData").CallStatic<JavaObject>("newPlainText", "text", std::string("t")));
       }},
      // The battery saver's screen brightness, read and written.
      {"brightness read", [&] {
         JavaObject resolver = activity().Call<JavaObject>("getContentResolver");
         JavaClass settings("android.provider.Settings$System");
         (void)settings.CallStatic<int32_t>("getInt", resolver, std::string("screen_brightness_mode"));
         (void)settings.CallStatic<float>("getFloat", resolver, std::string("screen_auto_brightness_adj"));
         (void)settings.CallStatic<int32_t>("getInt", resolver, std::string("screen_brightness"));
       }},
      {"brightness write", [&] {
         // Only queues the function; nothing in it has run when this call returns.
         activity().Call("runOnUiThread", [&] {
           JavaObject window = activity().Call<JavaObject>("getWindow");
           JavaObject attributes = window.Call<JavaObject>("getAttributes");
           attributes.Set("screenBrightness", 0.5f);
           window.Call("setAttributes", attributes);
         });
         // Runs the queued brightness work now, inside this entry. It also delivers the callbacks
         // that the plug-in entries above left in the queue.
         AndroidBridge::DeliverPending();
       }},
      // The photo tool's gallery.
      {"gallery scan", [&] {
         // The two nulls stand where Android takes the MIME types and the completion listener; the
         // bridge must accept null for both.
         JavaClass("android.media.MediaScannerConnection")
             .CallStatic("scanFile", activity(), JavaStringArray{picture}, nullptr, nullptr);
       }},
      {"gallery address", [&] {
         JavaObject resolver = activity().Call<JavaObject>("getContentResolver");
         JavaObject images = JavaClass("android.provider.MediaStore$Images$Media").GetStatic<JavaObject>("EXTERNAL_CONTENT_URI");
         // The question mark is filled from the following array, so the row is looked up by the
         // picture's path.
         JavaObject cursor = resolver.Call<JavaObject>("query", images, JavaStringArray{"_id"}, std::string("_data=? "),
                                                       JavaStringArray{picture}, nullptr);
         // The scan entry above has already given the picture a row, so moveToFirst succeeds and
         // the column reads are exercised too.
         if (cursor && cursor.Call<bool>("moveToFirst"))
           (void)cursor.Call<int32_t>("getInt", cursor.Call<int32_t>("getColumnIndex", "_id"));
         cursor.Call("close");
         JavaObject values = JavaObject::New("android.content.ContentValues");
         values.Call("put", "_data", picture);
         (void)resolver.Call<JavaObject>("insert", images, values).Call<std::string>("toString");
       }},
  };
  for (const Call& c : calls) {
    // Catching per entry lets one run report every call that fails, each under its own name.
    try {
      c.call();
    } catch (const JavaException& e) {
      ADD_FAILURE() << c.who << ": " << e.what();
    }
  }
  std::filesystem::remove_all(folder);
}

// The screen brightness as the battery saver reads and writes it: the
// system's settings through the content resolver, the window's attributes,
// which apply once written back.
TEST_F(DefaultAndroidBridgeTest, BrightnessReadsTheSystemSettingsAndAppliesWrittenAttributes) {
  JavaObject activity = JavaClass(JavaNames::kPlayerClass).GetStatic<JavaObject>("currentActivity");
  JavaObject resolver = activity.Call<JavaObject>("getContentResolver");
  JavaClass settings("android.provider.Settings$System");
  EXPECT_EQ(settings.CallStatic<int32_t>("getInt", resolver, std::string("screen_brightness_mode")), 0);
  EXPECT_EQ(settings.CallStatic<int32_t>("getInt", resolver, std::string("screen_brightness")), 128);
  // Settings are stored as text and converted when read, here from "-0.25" to -0.25f.
  bridge_->settings().systemSettings["screen_auto_brightness_adj"] = "-0.25";
  EXPECT_FLOAT_EQ(settings.CallStatic<float>("getFloat", resolver, std::string("screen_auto_brightness_adj")), -0.25f);
  // A missing setting and one of the wrong kind are missing, as on a device.
  bridge_->settings().systemSettings["screen_brightness"] = "bright";
  // The first name has no value at all, the second holds "bright", which cannot be read as an int.
  // Both must raise the same exception.
  for (const char* name : {"no_such_setting", "screen_brightness"}) {
    try {
      (void)settings.CallStatic<int32_t>("getInt", resolver, std::string(name));
      ADD_FAILURE() << name;
    } catch (const JavaException& e) {
      EXPECT_EQ(e.javaClass(), "android.provider.Settings$SettingNotFoundException") << name;
    }
  }

  // The value before any attributes were written; getAttributes reports the same -1 below.
  EXPECT_EQ(bridge_->WindowBrightness(), -1);
  JavaObject window = activity.Call<JavaObject>("getWindow");
  // Asking again must give the same window, otherwise attributes written to one would be lost to
  // the next caller.
  EXPECT_EQ(activity.Call<JavaObject>("getWindow"), window);
  JavaObject attributes = window.Call<JavaObject>("getAttributes");
  EXPECT_EQ(attributes.Get<float>("screenBrightness"), -1);
  // Changes only the attributes object in hand. The window takes the value over in setAttributes,
  // and a fresh getAttributes then shows it.
  attributes.Set("screenBrightness", 0.3f);
  EXPECT_EQ(bridge_->WindowBrightness(), -1) << "not written back yet";
  window.Call("setAttributes", attributes);
  EXPECT_FLOAT_EQ(bridge_->WindowBrightness(), 0.3f);
  EXPECT_FLOAT_EQ(window.Call<JavaObject>("getAttributes").Get<float>("screenBrightness"), 0.3f);
}

// The gallery: a scanned file gets a row once, a query finds its id by path,
// an insert adds a row and answers its address; other tables answer null.
TEST_F(DefaultAndroidBridgeTest, GalleryIndexesScannedFilesAndAnswersQueriesAndInserts) {
  const std::filesystem::path folder = engine::testing::MakeTempFolder("gallery");
  ASSERT_FALSE(folder.empty());
  const std::string shot = (folder / "shot.jpg").string(), other = (folder / "other.jpg").string();
  std::ofstream(shot) << "jpeg";
  std::ofstream(other) << "jpeg";
  JavaObject activity = JavaClass(JavaNames::kPlayerClass).GetStatic<JavaObject>("currentActivity");
  JavaClass scanner("android.media.MediaScannerConnection");
  // gone.jpg is never created, so the scan skips it and indexes only shot.jpg.
  scanner.CallStatic("scanFile", activity, JavaStringArray{shot, (folder / "gone.jpg").string()}, nullptr, nullptr);
  // A second scan of the same path must not add a second row, so the list still holds one entry.
  scanner.CallStatic("scanFile", activity, JavaStringArray{shot}, nullptr, nullptr);
  EXPECT_EQ(bridge_->GalleryPaths(), (std::vector<std::string>{shot}));

  JavaObject resolver = activity.Call<JavaObject>("getContentResolver");
  JavaObject images = JavaClass("android.provider.MediaStore$Images$Media").GetStatic<JavaObject>("EXTERNAL_CONTENT_URI");
  EXPECT_EQ(images.Call<std::string>("toString"), "content://media/external/images/media");
  // Looks a path up as the client does and gives its row id, or -1 when moveToFirst finds no row.
  const auto idOf = [&](const std::string& path) -> int32_t {
    JavaObject cursor = resolver.Call<JavaObject>("query", images, JavaStringArray{"_id"}, std::string("_data=? "),
                                                  JavaStringArray{path}, nullptr);
    EXPECT_FALSE(cursor.IsNull());
    const int32_t id = cursor.Call<bool>("moveToFirst") ? cursor.Call<int32_t>("getInt", cursor.Call<int32_t>("getColumnIndex", "_id")) : -1;
    cursor.Call("close");
    return id;
  };
  EXPECT_EQ(idOf(shot), 1);
  // The file is on disk but was not scanned, so it has no row; existing alone is not enough.
  EXPECT_EQ(idOf(other), -1);

  JavaObject values = JavaObject::New("android.content.ContentValues");
  values.Call("put", "_data", other);
  // The answer is the table's address followed by the new row's id: shot.jpg has 1, so this one
  // gets 2, and the lookup below must agree.
  EXPECT_EQ(resolver.Call<JavaObject>("insert", images, values).Call<std::string>("toString"),
            "content://media/external/images/media/2");
  EXPECT_EQ(idOf(other), 2);

  // Reading a cursor that has no row fails as on a device; another table
  // has no provider.
  JavaObject empty = resolver.Call<JavaObject>("query", images, JavaStringArray{"_id"}, std::string("_data=?"),
                                               JavaStringArray{"/none"}, nullptr);
  // No row matches /none, yet the query gives a cursor and not null. Only reading from it throws.
  EXPECT_FALSE(empty.Call<bool>("moveToFirst"));
  EXPECT_THROW((void)empty.Call<int32_t>("getInt", 0), JavaException);
  // A file address does not belong to the images table, so the query answers null instead of a
  // cursor or an exception.
  JavaObject elsewhere = JavaClass("android.net.Uri").CallStatic<JavaObject>("fromFile", JavaObject::New("java.io.File", shot));
  EXPECT_TRUE(resolver.Call<JavaObject>("query", elsewhere, JavaStringArray{"_id"}, nullptr, nullptr, nullptr).IsNull());
  std::filesystem::remove_all(folder);
}

// Uses no fixture, because BridgeTest would install the scripted bridge first.
TEST(DefaultAndroidBridgeInstallTest, TheDefaultIsInstalledUntilAnotherIs) {
  // Installing null puts the default bridge back, so Current() still has a bridge to refer to
  // afterwards.
  AndroidBridge::Install(nullptr);
  // The pointer form of dynamic_cast gives null for an object of another type, so this checks the
  // installed bridge's real type.
  EXPECT_NE(dynamic_cast<DefaultAndroidBridge*>(&AndroidBridge::Current()), nullptr);
  EXPECT_EQ(JavaClass(JavaNames::PluginClass("zintu_cn", "SDKInterface")).CallStatic<std::string>("GetLanguage"), "zh");
}

}  // namespace
}  // namespace engine
