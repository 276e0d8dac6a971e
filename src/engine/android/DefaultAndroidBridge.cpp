/*
 * Answers Java calls on a machine without Java, from a table of C++ handlers. The constructor
 * fills the table through the four Register methods; after that Invoke leads to DefaultAnswer,
 * which checks the class, then reads or writes a field or lets Find pick the handler whose
 * parameter types fit the arguments. Java objects are JavaInstance records whose named fields hold
 * their state, and copies of a handle share one record, so a change made through one is seen
 * through the others. Handlers that answer by callback post a message to the bridge's queue
 * instead of calling the receiver. Clipboard, window and gallery state lives in members that
 * outlast the calls.
 */
#include "engine/android/DefaultAndroidBridge.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/android/JavaNames.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using T = JavaType;

// The names take Java's binary form, in which $ parts a nested class from its outer one. Lookups
// compare whole strings, so callers must spell a nested class the same way.
constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kContext = "android.content.Context";
constexpr const char* kFile = "java.io.File";
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kPackageManager = "android.content.pm.PackageManager";
constexpr const char* kPendingIntent = "android.app.PendingIntent";
constexpr const char* kAlarmManager = "android.app.AlarmManager";
constexpr const char* kClipData = "android.content.ClipData";
constexpr const char* kClipboardManager = "android.content.ClipboardManager";
constexpr const char* kUri = "android.net.Uri";
constexpr const char* kFileProvider = "android.support.v4.content.FileProvider";
constexpr const char* kWindow = "android.view.Window";
constexpr const char* kLayoutParams = "android.view.WindowManager$LayoutParams";
constexpr const char* kSettingsSystem = "android.provider.Settings$System";
constexpr const char* kSettingNotFound = "android.provider.Settings$SettingNotFoundException";
constexpr const char* kContentResolver = "android.content.ContentResolver";
constexpr const char* kContentValues = "android.content.ContentValues";
constexpr const char* kCursor = "android.database.Cursor";
constexpr const char* kMediaImages = "android.provider.MediaStore$Images$Media";
constexpr const char* kMediaScanner = "android.media.MediaScannerConnection";
// Serves both as the text by which isImages knows the image collection and as the front part of
// the address of an inserted row.
constexpr const char* kImagesAddress = "content://media/external/images/media";
constexpr const char* kIdColumn = "_id";
constexpr const char* kDataColumn = "_data";

// The plug-in classes live in a package per SDK id; the table keeps one entry
// for all ids.
std::string TableClass(const std::string& cls) {
  const std::string prefix = std::string(JavaNames::kPluginPackage) + ".";
  if (!cls.starts_with(prefix)) return cls;
  // Behind the package, the id "a1" with "a1.SDKInterface" gives dot 2, id "a1" and simple
  // "SDKInterface", and the id is then replaced by "*". A name already registered with "*" comes
  // out unchanged, so registration and lookup can both pass through here.
  std::string_view rest = std::string_view(cls).substr(prefix.size());
  size_t dot = rest.find('.');
  if (dot == std::string_view::npos) return cls;
  std::string_view id = rest.substr(0, dot), simple = rest.substr(dot + 1);
  if (!JavaNames::IsIdentifier(id) || (simple != "SDKInterface" && simple != "Share")) return cls;
  return prefix + "*." + std::string(simple);
}

// The kind letter keeps static methods (S), instance methods (I) and constructors (N) of one class
// apart. currentTimeMillis is found under "S:java.lang.System#currentTimeMillis".
std::string Key(char kind, const std::string& cls, const std::string& member) {
  return std::string(1, kind) + ":" + TableClass(cls) + "#" + member;
}

// Types must agree exactly, position by position. Nothing is widened as Java would do it: an Int
// argument does not fit a Long parameter.
bool Matches(const std::vector<JavaType>& params, const std::vector<JavaValue>& args) {
  if (params.size() != args.size()) return false;
  for (size_t i = 0; i < params.size(); ++i) {
    JavaType got = TypeOf(args[i]);
    if (got == params[i]) continue;
    // null fits every reference type
    bool reference = params[i] == T::String || params[i] == T::StringArray || params[i] == T::Object ||
                     params[i] == T::Runnable;
    if (got == T::Void && reference) continue;
    return false;
  }
  return true;
}

// Lists the types of the arguments given, not of a registered overload, for use in the error text
// when none fits.
std::string Signature(const JavaCall& call) {
  std::string out = call.member + "(";
  for (size_t i = 0; i < call.args.size(); ++i) out += (i ? ", " : "") + std::string(JavaTypeName(TypeOf(call.args[i])));
  return out + ")";
}

// A null or a value of another kind reads as empty text. The reference points into value, so a
// caller that passes a temporary has to use or copy the text within the same expression.
const std::string& Text(const JavaValue& value) {
  static const std::string empty;
  auto* text = std::get_if<std::string>(&value);
  return text ? *text : empty;
}

// Gives a null object for any other kind, which FieldOf then accepts, so nested reads need no
// checks between the steps.
JavaObject Object(const JavaValue& value) {
  auto* object = std::get_if<JavaObject>(&value);
  return object ? *object : JavaObject();
}

// Every call makes a new record with its own id; the fields are copied in from the list.
JavaObject NewWith(const char* cls, std::initializer_list<std::pair<const char*, JavaValue>> fields) {
  JavaObject object = AndroidBridge::MakeObject(cls);
  for (auto& [name, value] : fields) object.Instance()->fields[name] = value;
  return object;
}

// Returns a copy. A null object and an absent field both give the empty value, so the two cases
// look alike to the caller.
JavaValue FieldOf(const JavaObject& object, const char* name) {
  if (object.IsNull()) return {};
  auto it = object.Instance()->fields.find(name);
  return it == object.Instance()->fields.end() ? JavaValue() : it->second;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

const JavaStringArray& Texts(const JavaValue& value) {
  static const JavaStringArray empty;
  auto* texts = std::get_if<JavaStringArray>(&value);
  return texts ? *texts : empty;
}

std::string Trimmed(std::string_view text) {
  // Only blanks are cut, not tabs or line ends. In "  _id " the first kept position is 2 and the
  // last is 4, so 4 - 2 + 1 = 3 characters remain.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A whole text as an int or a float, as Settings$System reads its texts.
std::optional<int32_t> ParseInt(const std::string& text) {
  int32_t value = 0;
  // from_chars skips no leading blanks and stops at the first character that does not fit, so the
  // end is compared with the end of the text. "12" gives 12, while "12a", " 12", an empty text and
  // a number beyond 32 bits give none.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Follows the same whole-text rule. "128" is accepted here as 128.0, while ParseInt refuses "0.5"
// because it stops at the point.
std::optional<float> ParseFloat(const std::string& text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Marked as not returning, so code behind a call to it can rely on the argument being there.
[[noreturn]] void ThrowNullArgument(const JavaCall& call) {
  throw JavaException("java.lang.NullPointerException", call.className + "." + call.member + ": null argument");
}

}  // namespace

DefaultAndroidBridge::DefaultAndroidBridge() : DefaultAndroidBridge(Settings{}) {}

DefaultAndroidBridge::DefaultAndroidBridge(Settings settings) : settings_(std::move(settings)) {
  if (settings_.filesDir.empty()) {
    // The error_code form keeps a machine without a usable temporary folder from throwing; /tmp is
    // used then. The folder is only named here, not created.
    std::error_code ec;
    auto temp = std::filesystem::temp_directory_path(ec);
    settings_.filesDir = ((ec ? std::filesystem::path("/tmp") : temp) / "mirvale" / "files").string();
  }
  // Made before the Register methods run, because RegisterDevice stores this handle as the value
  // of the current activity field. Created later, the field would hold a null object.
  activity_ = AndroidBridge::MakeObject(kActivity);
  clipboard_ = AndroidBridge::MakeObject(kClipboardManager);
  RegisterPlugin();
  RegisterDevice();
  RegisterScreen();
  RegisterGallery();
}

// Also enters the class in classes_, so that DefaultAnswer can tell an unknown class from an
// unknown method. Overloads of one name are kept in the order of registration, and the first that
// fits wins.
void DefaultAndroidBridge::Static(const std::string& cls, const std::string& method, std::vector<JavaType> params,
                                  Handler handler) {
  classes_[TableClass(cls)] = true;
  overloads_[Key('S', cls, method)].push_back({std::move(params), std::move(handler)});
}

void DefaultAndroidBridge::Method(const std::string& cls, const std::string& method, std::vector<JavaType> params,
                                  Handler handler) {
  classes_[TableClass(cls)] = true;
  overloads_[Key('I', cls, method)].push_back({std::move(params), std::move(handler)});
}

void DefaultAndroidBridge::Constructor(const std::string& cls, std::vector<JavaType> params, Handler handler) {
  // The member part of the key is empty, as it is in the JavaCall that java_detail::New builds;
  // the two must agree for the constructor to be found.
  classes_[TableClass(cls)] = true;
  overloads_[Key('N', cls, "")].push_back({std::move(params), std::move(handler)});
}

void DefaultAndroidBridge::Field(const std::string& cls, const std::string& field, JavaValue value) {
  // The value is fixed at registration and handed out again at each read. For an object that means
  // the same shared record each time.
  FieldFrom(cls, field, [value = std::move(value)] { return value; });
}

void DefaultAndroidBridge::FieldFrom(const std::string& cls, const std::string& field, std::function<JavaValue()> read) {
  classes_[TableClass(cls)] = true;
  // The function runs at each read, so the answer follows the state at that time. Registering a
  // field again replaces the earlier function, unlike methods, which add an overload.
  staticFields_[TableClass(cls) + "#" + field] = std::move(read);
}

// Follows the fields that setPrimaryClip and newPlainText leave behind, from clipboard to clip to
// text. Empty until a clip has been set.
std::string DefaultAndroidBridge::ClipboardText() const { return Text(FieldOf(Object(FieldOf(clipboard_, "clip")), "text")); }

float DefaultAndroidBridge::WindowBrightness() const { return windowBrightness_; }

std::vector<std::string> DefaultAndroidBridge::GalleryPaths() const {
  std::vector<std::string> paths;
  for (const auto& row : gallery_) paths.push_back(row.data);
  return paths;
}

void DefaultAndroidBridge::RegisterPlugin() {
  const std::string sdk = std::string(JavaNames::kPluginPackage) + ".*.SDKInterface";
  const std::string share = std::string(JavaNames::kPluginPackage) + ".*.Share";
  // Makes a handler that returns nothing and posts its reply, so the listener hears it in a later
  // delivery and not inside the call. text runs when the method is called, not when it is
  // registered, and thus sees the settings of that time.
  auto answer = [](const char* method, std::function<std::string()> text) {
    return [method, text = std::move(text)](const JavaCall&) -> JavaValue {
      AndroidBridge::PostMessage(JavaNames::kSdkListenerObject, method, text());
      return {};
    };
  };
  auto nothing = [](const JavaCall&) -> JavaValue { return {}; };

  Static(sdk, "Login", {T::Bool}, answer("LoginCallback", [this] {
           // The reply is a number, a bar and a JSON object. dump with -1 keeps the object on one
           // line, and the last argument escapes characters outside ASCII, so the text stays plain
           // ASCII whatever the code holds.
           nlohmann::json record = {{"authorization_code", settings_.authorizationCode}};
           return "0|" + record.dump(-1, ' ', true);
         }));
  Static(sdk, "Logout", {}, answer("LogoutCallback", [] { return std::string("0|{}"); }));
  Static(sdk, "Pay", {T::String}, answer("PayCallback", [] { return std::string("1|{}"); }));
  Static(sdk, "Exit", {}, answer("ExitCallback", [] { return std::string("0|{}"); }));
  // Two overloads under one name: the number and types of the arguments decide between them, and a
  // call that fits neither raises NoSuchMethodError.
  Static(sdk, "SetRoleInfo", {T::String}, nothing);
  Static(sdk, "SetRoleInfo", {T::Int, T::String, T::Long}, nothing);
  Static(sdk, "UpdateRoleInfo", {T::String}, nothing);
  Static(sdk, "onUserLogin", {T::Int, T::String}, nothing);
  // Registered without parameters, so a call with an argument does not match and raises.
  for (const char* method : {"EnableFloatBall", "DisableFloatBall", "ShowFloat", "CloseFloat",
                             "Stat_GameUserCompleteTutorial", "Stat_PlayGame5Min", "Stat_StartDownLoad",
                             "Stat_EndDownLoad"})
    Static(sdk, method, {}, nothing);
  Static(sdk, "Stat_CreateRoleSuc", {T::Int, T::String, T::String, T::String}, nothing);
  Static(sdk, "Stat_GameUserLevel", {T::Int, T::String, T::String, T::String}, nothing);
  Static(sdk, "Stat_Custom", {T::String, T::String}, nothing);
  Static(sdk, "GetCountry", {}, [this](const JavaCall&) -> JavaValue { return settings_.country; });
  Static(sdk, "GetLanguage", {}, [this](const JavaCall&) -> JavaValue { return settings_.language; });

  Static(share, "ShareImage", {T::String}, [](const JavaCall&) -> JavaValue { return true; });
  Static(share, "ShareText", {T::String}, [](const JavaCall&) -> JavaValue { return true; });

  // The permission asked for is not looked at; each request gets the same granted reply through
  // the queue.
  Static(JavaNames::kPermissionGranterClass, "grantPermission", {T::String}, [](const JavaCall&) -> JavaValue {
    AndroidBridge::PostMessage(JavaNames::kPermissionListenerObject, "permissionRequestCallbackInternal",
                               "PERMISSION_GRANTED");
    return {};
  });
}

void DefaultAndroidBridge::RegisterDevice() {
  // Returns the object the method was called on, which lets Intent calls be chained as in Java.
  auto self = [](const JavaCall& call) -> JavaValue { return call.target; };
  auto nothing = [](const JavaCall&) -> JavaValue { return {}; };
  auto newFile = [](std::string path) { return NewWith(kFile, {{"path", JavaValue(std::move(path))}}); };

  Field(JavaNames::kPlayerClass, JavaNames::kCurrentActivityField, activity_);

  // The table knows no inheritance: in Java an Activity has the constants of Context, but here a
  // lookup goes by the exact class name, so both classes need their own entries.
  for (const char* cls : {kActivity, kContext}) {
    Field(cls, "CLIPBOARD_SERVICE", std::string("clipboard"));
    Field(cls, "ALARM_SERVICE", std::string("alarm"));
  }
  Method(kActivity, "getFilesDir", {}, [this, newFile](const JavaCall&) -> JavaValue { return newFile(settings_.filesDir); });
  Method(kActivity, "getPackageName", {}, [this](const JavaCall&) -> JavaValue { return settings_.packageName; });
  Method(kActivity, "getPackageManager", {}, [](const JavaCall&) -> JavaValue {
    return AndroidBridge::MakeObject(kPackageManager);
  });
  // The clipboard is the one kept in clipboard_, so a clip set through any handle is seen by
  // ClipboardText. The alarm manager holds no state here and is made new each time. Other names,
  // and null, give null.
  Method(kActivity, "getSystemService", {T::String}, [this](const JavaCall& call) -> JavaValue {
    const std::string& name = Text(call.args[0]);
    if (name == "clipboard") return clipboard_;
    if (name == "alarm") return AndroidBridge::MakeObject(kAlarmManager);
    return {};
  });
  Method(kActivity, "startActivity", {T::Object}, nothing);
  Method(kActivity, "finish", {}, nothing);
  Method(kActivity, "runOnUiThread", {T::Runnable}, [](const JavaCall& call) -> JavaValue {
    // The work is queued even though the call comes on the main thread, so it has not run yet when
    // runOnUiThread returns. A null runnable passes Matches and is dropped here.
    if (auto* work = std::get_if<JavaRunnable>(&call.args[0])) AndroidBridge::PostRunnable(*work);
    return {};
  });

  Constructor(kFile, {T::String}, [newFile](const JavaCall& call) -> JavaValue { return newFile(Text(call.args[0])); });
  auto path = [](const JavaCall& call) -> JavaValue { return FieldOf(call.target, "path"); };
  Method(kFile, "getPath", {}, path);
  Method(kFile, "getAbsolutePath", {}, path);
  // Asks the real file system of the machine. With the error_code form a path that cannot be
  // examined counts as absent instead of throwing.
  Method(kFile, "exists", {}, [](const JavaCall& call) -> JavaValue {
    std::error_code ec;
    return std::filesystem::exists(Text(FieldOf(call.target, "path")), ec);
  });

  Method(kPackageManager, "getLaunchIntentForPackage", {T::String}, [](const JavaCall& call) -> JavaValue {
    return NewWith(kIntent, {{"package", call.args[0]}, {"flags", JavaValue(int32_t{0})}});
  });

  Field(kIntent, "ACTION_VIEW", std::string("android.intent.action.VIEW"));
  Field(kIntent, "FLAG_ACTIVITY_NEW_TASK", int32_t{0x10000000});
  Field(kIntent, "FLAG_GRANT_READ_URI_PERMISSION", int32_t{0x00000001});
  Constructor(kIntent, {}, [](const JavaCall&) -> JavaValue { return NewWith(kIntent, {{"flags", JavaValue(int32_t{0})}}); });
  Constructor(kIntent, {T::String}, [](const JavaCall& call) -> JavaValue {
    return NewWith(kIntent, {{"action", call.args[0]}, {"flags", JavaValue(int32_t{0})}});
  });
  Method(kIntent, "setFlags", {T::Int}, [self](const JavaCall& call) -> JavaValue {
    call.target.Instance()->fields["flags"] = call.args[0];
    return self(call);
  });
  Method(kIntent, "addFlags", {T::Int}, [self](const JavaCall& call) -> JavaValue {
    // Adds bits to those already set, where setFlags replaces them all: 0x10000000 with 0x00000001
    // added becomes 0x10000001. A missing or differently typed field counts as 0.
    auto* flags = std::get_if<int32_t>(&call.target.Instance()->fields["flags"]);
    int32_t now = flags ? *flags : 0;
    call.target.Instance()->fields["flags"] = JavaValue(int32_t(now | std::get<int32_t>(call.args[0])));
    return self(call);
  });
  Method(kIntent, "getFlags", {}, [](const JavaCall& call) -> JavaValue {
    auto value = FieldOf(call.target, "flags");
    // A Set from outside can store any kind under this name, so a value that is not an Int is
    // answered as 0 to keep the result type.
    return std::holds_alternative<int32_t>(value) ? value : JavaValue(int32_t{0});
  });
  Method(kIntent, "setDataAndType", {T::Object, T::String}, [self](const JavaCall& call) -> JavaValue {
    call.target.Instance()->fields["data"] = call.args[0];
    call.target.Instance()->fields["type"] = call.args[1];
    return self(call);
  });

  // Keeps only the third argument, the intent; the context, request code and flags are not stored.
  Static(kPendingIntent, "getActivity", {T::Object, T::Int, T::Object, T::Int}, [](const JavaCall& call) -> JavaValue {
    return NewWith(kPendingIntent, {{"intent", call.args[2]}});
  });
  // Accepts the alarm and drops it, so the pending intent is not started later.
  Method(kAlarmManager, "set", {T::Int, T::Long, T::Object}, nothing);

  Static("java.lang.System", "currentTimeMillis", {}, [](const JavaCall&) -> JavaValue {
    // Has to be a 64-bit value: milliseconds since 1970 are far beyond the range of an int, and
    // Java declares the result as long.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  });
  Static("android.os.Process", "myPid", {}, [this](const JavaCall&) -> JavaValue { return int32_t(settings_.pid); });
  Static("android.os.Process", "killProcess", {T::Int}, [](const JavaCall& call) -> JavaValue {
    Log::Info(fmt::format("[android] killProcess({}) ignored: no Android process to end", std::get<int32_t>(call.args[0])));
    return {};
  });

  Static(kClipData, "newPlainText", {T::String, T::String}, [](const JavaCall& call) -> JavaValue {
    return NewWith(kClipData, {{"label", call.args[0]}, {"text", call.args[1]}});
  });
  Method(kClipboardManager, "setPrimaryClip", {T::Object}, [](const JavaCall& call) -> JavaValue {
    call.target.Instance()->fields["clip"] = call.args[0];
    return {};
  });

  Static(kUri, "fromFile", {T::Object}, [](const JavaCall& call) -> JavaValue {
    return NewWith(kUri, {{"text", JavaValue("file://" + Text(FieldOf(Object(call.args[0]), "path")))}});
  });
  Static(kFileProvider, "getUriForFile", {T::Object, T::String, T::Object}, [](const JavaCall& call) -> JavaValue {
    // Only the last part of the path goes behind the authority. /data/app/x.apk with the authority
    // docs ends in docs/x.apk, so the folder does not show. A null file gives an empty name.
    std::string name = FileName(Text(FieldOf(Object(call.args[2]), "path")));
    return NewWith(kUri, {{"text", JavaValue("content://" + Text(call.args[1]) + "/" + name)}});
  });
  Method(kUri, "toString", {}, [](const JavaCall& call) -> JavaValue { return FieldOf(call.target, "text"); });

  FieldFrom("android.os.Build$VERSION", "SDK_INT", [this] { return JavaValue(int32_t(settings_.sdkInt)); });
}

void DefaultAndroidBridge::RegisterScreen() {
  // The window's own attributes: what getAttributes hands out is the live
  // record, and a change takes effect only once written back.
  classes_[kLayoutParams] = true;  // its fields only: read and written as the object's own
  // The value must be a float, since setAttributes takes over the brightness only from a float
  // field.
  window_ = NewWith(kWindow, {{"attributes", JavaValue(NewWith(kLayoutParams, {{"screenBrightness", JavaValue(-1.0f)}}))}});
  Method(kActivity, "getWindow", {}, [this](const JavaCall&) -> JavaValue { return window_; });
  Method(kWindow, "getAttributes", {}, [](const JavaCall& call) -> JavaValue { return FieldOf(call.target, "attributes"); });
  Method(kWindow, "setAttributes", {T::Object}, [this](const JavaCall& call) -> JavaValue {
    JavaObject params = Object(call.args[0]);
    if (params.IsNull()) ThrowNullArgument(call);
    // Storing the handle makes later getAttributes calls return this very record. After a caller
    // sets screenBrightness to 0.5f on it, WindowBrightness still gives the old value until
    // setAttributes runs again.
    call.target.Instance()->fields["attributes"] = params;
    // A named copy, because get_if needs the address of a value that outlives the test. A record
    // without the field, or with another kind in it, leaves windowBrightness_ as it was.
    const JavaValue brightness = FieldOf(params, "screenBrightness");
    if (auto* value = std::get_if<float>(&brightness)) windowBrightness_ = *value;
    return {};
  });

  // Settings$System reads the device's texts; a missing name or a text of
  // the wrong kind is a missing setting, as on a device.
  auto setting = [this](const JavaCall& call) -> const std::string& {
    // Shared by getInt and getFloat. The reference returned points into the settings map, so it
    // stays good while the caller parses it. A null name reads as empty text and is looked up as
    // such.
    if (Object(call.args[0]).IsNull()) ThrowNullArgument(call);
    const std::string& name = Text(call.args[1]);
    auto it = settings_.systemSettings.find(name);
    if (it == settings_.systemSettings.end()) throw JavaException(kSettingNotFound, name);
    return it->second;
  };
  // The handler keeps its own copy of setting, as the local one ends with RegisterScreen. A stored
  // "128" gives 128; a stored "0.5" raises the not-found exception here but is read by getFloat.
  Static(kSettingsSystem, "getInt", {T::Object, T::String}, [setting](const JavaCall& call) -> JavaValue {
    auto value = ParseInt(setting(call));
    if (!value) throw JavaException(kSettingNotFound, Text(call.args[1]));
    return *value;
  });
  Static(kSettingsSystem, "getFloat", {T::Object, T::String}, [setting](const JavaCall& call) -> JavaValue {
    auto value = ParseFloat(setting(call));
    if (!value) throw JavaException(kSettingNotFound, Text(call.args[1]));
    return *value;
  });
}

void DefaultAndroidBridge::RegisterGallery() {
  resolver_ = AndroidBridge::MakeObject(kContentResolver);
  imagesUri_ = NewWith(kUri, {{"text", JavaValue(std::string(kImagesAddress))}});
  Method(kActivity, "getContentResolver", {}, [this](const JavaCall&) -> JavaValue { return resolver_; });
  FieldFrom(kMediaImages, "EXTERNAL_CONTENT_URI", [this] { return JavaValue(imagesUri_); });
  // Compares the text and not the object, so any Uri with the same text passes. The address of a
  // single row has "/" and an id behind it and does not match, so a query on it gives null.
  auto isImages = [](const JavaValue& uri) { return Text(FieldOf(Object(uri), "text")) == kImagesAddress; };
  auto addRow = [this](std::string path) {
    // Ids are handed out in rising order and rows are appended, so the list stays sorted by id.
    // The number returned is the one just stored, not the next.
    gallery_.push_back({nextGalleryId_++, std::move(path)});
    return gallery_.back().id;
  };

  // The scanner indexes the files that are there; a file it knows already
  // keeps its row.
  Static(kMediaScanner, "scanFile", {T::Object, T::StringArray, T::StringArray, T::Object},
         [this, addRow](const JavaCall& call) -> JavaValue {
           // Only a null path list raises. Null MIME types are accepted, and the callback in the
           // fourth argument is not called.
           if (std::holds_alternative<std::monostate>(call.args[1])) ThrowNullArgument(call);
           for (const std::string& path : Texts(call.args[1])) {
             std::error_code ec;
             // Folders, missing files and files that cannot be examined are passed over without an
             // error, and the scan goes on with the next path.
             if (!std::filesystem::is_regular_file(path, ec)) continue;
             const bool known = std::any_of(gallery_.begin(), gallery_.end(), [&](const GalleryRow& row) { return row.data == path; });
             if (!known) addRow(path);
           }
           return {};
         });

  Method(kContentResolver, "query", {T::Object, T::StringArray, T::String, T::StringArray, T::String},
         [this, isImages](const JavaCall& call) -> JavaValue {
           if (!isImages(call.args[0])) return {};
           // A copy, since null columns are replaced by both known ones and the list later moves
           // into the cursor. An empty list that is not null stays empty: rows are then counted
           // but have no cells.
           JavaStringArray columns = Texts(call.args[1]);
           if (std::holds_alternative<std::monostate>(call.args[1])) columns = {kIdColumn, kDataColumn};
           for (const std::string& column : columns)
             if (column != kIdColumn && column != kDataColumn)
               throw JavaException("java.lang.IllegalArgumentException", "Invalid column " + column);
           // No selection: every row; else one "column=?" with its argument.
           const std::string selection = Trimmed(Text(call.args[2]));
           std::string whereColumn, whereValue;
           if (!selection.empty()) {
             const JavaStringArray& values = Texts(call.args[3]);
             // "_data=?" and "_data =?" both give "_data": the last two characters go and the rest
             // is trimmed. "_data = ?" has a blank inside the ending, leaves whereColumn empty and
             // raises, as does any number of values other than one.
             whereColumn = selection.ends_with("=?") ? Trimmed(selection.substr(0, selection.size() - 2)) : "";
             if ((whereColumn != kIdColumn && whereColumn != kDataColumn) || values.size() != 1)
               throw JavaException("java.lang.IllegalArgumentException", "unsupported selection " + selection);
             whereValue = values[0];
           }
           // Cells are stored flat, row after row. With the columns _id and _data and two files
           // the list is "1", "/a.png", "2", "/b.png".
           JavaStringArray cells;
           int32_t rows = 0;
           for (const GalleryRow& row : gallery_) {
             const std::string id = std::to_string(row.id);
             // Ids are compared as decimal text, so the argument "7" finds row 7 and "07" finds
             // nothing.
             if (!whereColumn.empty() && (whereColumn == kIdColumn ? id : row.data) != whereValue) continue;
             for (const std::string& column : columns) cells.push_back(column == kIdColumn ? id : row.data);
             ++rows;
           }
           // The cursor holds a snapshot of the texts; rows added to the gallery later do not show
           // in it. Position -1 stands before the first row, so getInt raises until moveToFirst
           // has been called.
           return NewWith(kCursor, {{"columns", JavaValue(std::move(columns))},
                                    {"cells", JavaValue(std::move(cells))},
                                    {"rows", JavaValue(rows)},
                                    {"position", JavaValue(int32_t{-1})}});
         });
  Method(kCursor, "moveToFirst", {}, [](const JavaCall& call) -> JavaValue {
    // Set to 0 even without rows. The result is then false, and getInt still raises because
    // position 0 is not below a row count of 0.
    call.target.Instance()->fields["position"] = JavaValue(int32_t{0});
    return std::get<int32_t>(FieldOf(call.target, "rows")) > 0;
  });
  Method(kCursor, "getColumnIndex", {T::String}, [](const JavaCall& call) -> JavaValue {
    // Copied, because Texts returns a reference into the temporary value that FieldOf gives.
    const JavaStringArray columns = Texts(FieldOf(call.target, "columns"));
    auto it = std::find(columns.begin(), columns.end(), Text(call.args[0]));
    // The index counts within the columns of this query, not of the gallery: a query for _data
    // alone puts it at 0. The -1 for an unknown name is refused by getInt.
    return int32_t(it == columns.end() ? -1 : it - columns.begin());
  });
  Method(kCursor, "getInt", {T::Int}, [](const JavaCall& call) -> JavaValue {
    const JavaStringArray columns = Texts(FieldOf(call.target, "columns"));
    const JavaStringArray cells = Texts(FieldOf(call.target, "cells"));
    const int32_t rows = std::get<int32_t>(FieldOf(call.target, "rows"));
    const int32_t position = std::get<int32_t>(FieldOf(call.target, "position"));
    const int32_t column = std::get<int32_t>(call.args[0]);
    // Both numbers are checked before the index is worked out, so a negative one is never turned
    // into a huge size_t.
    if (position < 0 || position >= rows || column < 0 || column >= static_cast<int32_t>(columns.size()))
      throw JavaException("android.database.CursorIndexOutOfBoundsException",
                          fmt::format("row {} of {}, column {} of {}", position, rows, column, columns.size()));
    // The cell lies at position * columns + column: row 1, column 0 of a two-column cursor is cell
    // 2.
    auto value = ParseInt(cells[static_cast<size_t>(position) * columns.size() + static_cast<size_t>(column)]);
    return value ? *value : int32_t{0};  // a text column reads as 0, as SQLite converts it
  });
  Method(kCursor, "close", {}, [](const JavaCall&) -> JavaValue { return {}; });

  Constructor(kContentValues, {}, [](const JavaCall&) -> JavaValue { return NewWith(kContentValues, {}); });
  Method(kContentValues, "put", {T::String, T::String}, [](const JavaCall& call) -> JavaValue {
    // Field names are the column names, so insert finds the path under _data. Putting the same
    // name twice keeps the last value.
    call.target.Instance()->fields[Text(call.args[0])] = call.args[1];
    return {};
  });
  Method(kContentResolver, "insert", {T::Object, T::Object}, [isImages, addRow](const JavaCall& call) -> JavaValue {
    if (!isImages(call.args[0])) return {};
    const JavaObject values = Object(call.args[1]);
    if (values.IsNull()) ThrowNullArgument(call);
    // Unlike scanFile this looks neither at the disk nor for a row with the same path, so each
    // insert adds a row. Values without a _data text give a row with an empty path. For id 7 the
    // Uri returned ends in "/7".
    const int64_t id = addRow(Text(FieldOf(values, kDataColumn)));
    return NewWith(kUri, {{"text", JavaValue(std::string(kImagesAddress) + "/" + std::to_string(id))}});
  });
}

// The pointer leads into the overload list and holds until another overload is registered under
// the same key. Null covers both an unknown name and arguments that fit no overload.
const DefaultAndroidBridge::Overload* DefaultAndroidBridge::Find(const std::string& key, const JavaCall& call) const {
  auto it = overloads_.find(key);
  if (it == overloads_.end()) return nullptr;
  for (const auto& overload : it->second)
    if (Matches(overload.params, call.args)) return &overload;
  return nullptr;
}

JavaValue DefaultAndroidBridge::Invoke(const JavaCall& call) { return DefaultAnswer(call); }

JavaValue DefaultAndroidBridge::DefaultAnswer(const JavaCall& call) {
  const std::string cls = TableClass(call.className);
  // Checked first, so that a missing class is reported as such and not as a missing member. The
  // message carries the name the caller used, with its own id, not the table form.
  if (!classes_.contains(cls)) throw JavaException("java.lang.ClassNotFoundException", call.className);

  switch (call.kind) {
    case JavaCall::Kind::GetStatic: {
      auto it = staticFields_.find(cls + "#" + call.member);
      if (it == staticFields_.end())
        throw JavaException("java.lang.NoSuchFieldError", call.className + "." + call.member);
      return it->second();
    }
    case JavaCall::Kind::Get: {
      // Instance fields come from the object's own record, not from the class table. The target is
      // used without a test because java_detail::Get and Set refuse a null one before the call is
      // built.
      auto& fields = call.target.Instance()->fields;
      auto it = fields.find(call.member);
      if (it == fields.end()) throw JavaException("java.lang.NoSuchFieldError", call.className + "." + call.member);
      return it->second;
    }
    case JavaCall::Kind::Set:
      // Creates the field when it is absent, so a Set of an unknown name succeeds and a later Get
      // finds it. Without an argument the field becomes null.
      call.target.Instance()->fields[call.member] = call.args.empty() ? JavaValue() : call.args[0];
      return {};
    case JavaCall::Kind::CallStatic:
    case JavaCall::Kind::Call:
    case JavaCall::Kind::New: {
      // The letters must match those used by Static, Method and Constructor. Key shortens the
      // class name itself, so the caller's full name goes in.
      char kind = call.kind == JavaCall::Kind::CallStatic ? 'S' : call.kind == JavaCall::Kind::Call ? 'I' : 'N';
      const Overload* overload = Find(Key(kind, call.className, call.member), call);
      if (!overload) {
        // A constructor has an empty member, so the signature is just the types in brackets and
        // "<init>", Java's own name for constructors, is put in front.
        const std::string what = call.kind == JavaCall::Kind::New ? "<init>" + Signature(call).substr(call.member.size())
                                                                  : Signature(call);
        throw JavaException("java.lang.NoSuchMethodError", call.className + "." + what);
      }
      return overload->handler(call);
    }
  }
  return {};
}

}  // namespace engine
