#pragma once
// The Java side of a build that runs without the store channel's SDK and
// without an Android device: it answers the plug-in's classes as a channel
// without SDK would, and the handful of Android classes the client uses as a
// plain device would.
//
// The plug-in ("com.qz.sdk.mirvale.<SDK id>.SDKInterface" for any SDK id):
//   Login(boolean)   answers "SDKListener".LoginCallback
//                    "0|{"authorization_code":<Settings::authorizationCode>}"
//   Logout()         answers LogoutCallback "0|{}"
//   Pay(String)      answers PayCallback "1|{}" (no payment without an SDK)
//   Exit()           answers ExitCallback "0|{}" (the client quits)
//   GetCountry(), GetLanguage()  Settings::country, Settings::language
//   SetRoleInfo, UpdateRoleInfo, onUserLogin, the floating ball and the
//   statistics do nothing.
// "....<SDK id>.Share": ShareImage(String), ShareText(String) return true.
// "com.qz.sdk.mirvale.PermissionGranter": grantPermission(String) answers
//   "QzPlugin_listener".permissionRequestCallbackInternal "PERMISSION_GRANTED".
// Answers are posted, so they arrive on the next frame.
//
// The device: the player class's "currentActivity" (getFilesDir,
// getPackageName, getPackageManager, getSystemService "clipboard"/"alarm",
// getWindow, getContentResolver, startActivity, finish, runOnUiThread),
// java.io.File, Intent and its constants, PendingIntent, AlarmManager,
// System.currentTimeMillis, android.os.Process (killProcess is logged and
// ignored), ClipData and the clipboard, Uri.fromFile,
// FileProvider.getUriForFile and Build$VERSION.SDK_INT.
//
// The screen: the activity's one window, whose attributes
// (WindowManager$LayoutParams, "screenBrightness" -1 for the system's own)
// take effect when written back with setAttributes (WindowBrightness).
// Settings$System.getInt and getFloat read Settings::systemSettings; a name
// not there, or a value of the wrong kind, fails with
// android.provider.Settings$SettingNotFoundException.
//
// The gallery: MediaStore$Images$Media.EXTERNAL_CONTENT_URI is a table of
// rows "_id" and "_data" (a file path). MediaScannerConnection.scanFile adds
// a row for each existing file not yet in it; ContentResolver.query answers
// a cursor (moveToFirst, getColumnIndex, getInt, close) over the rows whose
// column equals the argument ("_data=?" or "_id=?"), or all rows without a
// selection; ContentResolver.insert with
// ContentValues (put) adds a row and answers its address
// "content://media/external/images/media/<id>". Other addresses answer null,
// as a missing content provider does.
//
// Every method has a fixed signature: a call whose arguments do not match it
// (an int where a long is declared) fails with java.lang.NoSuchMethodError, a
// class it does not know with java.lang.ClassNotFoundException, as they would
// on a device. Instance fields not named above read and write the object's own
// fields.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/android/AndroidBridge.h"

namespace engine {

class DefaultAndroidBridge : public AndroidBridge {
 public:
  struct Settings {
    std::string country = "CN";
    std::string language = "zh";
    // What the login answer carries as the authorization code.
    std::string authorizationCode = "guest";
    int sdkInt = 30;
    std::string packageName = "com.qz.mirvale";
    // The app's internal files folder; empty: "mirvale/files" in the system's
    // temporary folder.
    std::string filesDir;
    int pid = 1000;
    // The device's system settings, as Android keeps them: texts by name.
    // Manual brightness at about half.
    std::map<std::string, std::string> systemSettings = {
        {"screen_brightness_mode", "0"}, {"screen_brightness", "128"}, {"screen_auto_brightness_adj", "0.0"}};
  };

  DefaultAndroidBridge();
  explicit DefaultAndroidBridge(Settings settings);

  JavaValue Invoke(const JavaCall& call) override;

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  const JavaObject& Activity() const { return activity_; }
  // The text of the clip last put on the clipboard, "" when none.
  std::string ClipboardText() const;
  // The screen brightness the window's attributes last set (setAttributes);
  // -1: the system's own.
  float WindowBrightness() const;
  // The gallery's file paths, in the order their rows were added.
  std::vector<std::string> GalleryPaths() const;

 protected:
  // The device's own answer to `call`.
  JavaValue DefaultAnswer(const JavaCall& call);

 private:
  using Handler = std::function<JavaValue(const JavaCall&)>;
  struct Overload {
    std::vector<JavaType> params;
    Handler handler;
  };
  void Static(const std::string& cls, const std::string& method, std::vector<JavaType> params, Handler handler);
  void Method(const std::string& cls, const std::string& method, std::vector<JavaType> params, Handler handler);
  void Constructor(const std::string& cls, std::vector<JavaType> params, Handler handler);
  void Field(const std::string& cls, const std::string& field, JavaValue value);
  void FieldFrom(const std::string& cls, const std::string& field, std::function<JavaValue()> read);
  void RegisterPlugin();
  void RegisterDevice();
  void RegisterScreen();
  void RegisterGallery();
  const Overload* Find(const std::string& key, const JavaCall& call) const;

  Settings settings_;
  std::map<std::string, std::vector<Overload>> overloads_;  // "S:" / "I:" / "N:" + class + "#" + member
  std::map<std::string, std::function<JavaValue()>> staticFields_;  // class + "#" + field
  std::map<std::string, bool> classes_;                    // every class it knows
  JavaObject activity_;
  JavaObject clipboard_;
  JavaObject window_;
  float windowBrightness_ = -1;
  JavaObject resolver_;
  JavaObject imagesUri_;
  struct GalleryRow {
    int64_t id = 0;
    std::string data;
  };
  std::vector<GalleryRow> gallery_;
  int64_t nextGalleryId_ = 1;
};

}  // namespace engine
