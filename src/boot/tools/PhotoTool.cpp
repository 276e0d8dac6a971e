#include "boot/tools/PhotoTool.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/android/JavaClass.h"
#include "engine/android/JavaNames.h"
#include "engine/platform/Application.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/system/DateTime.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMediaStoreImages = "android.provider.MediaStore$Images$Media";
constexpr const char* kMediaScanner = "android.media.MediaScannerConnection";
constexpr const char* kIdColumn = "_id";
constexpr const char* kDataColumn = "_data";

engine::JavaObject CurrentActivity() {
  return engine::JavaClass(engine::JavaNames::kPlayerClass)
      .GetStatic<engine::JavaObject>(engine::JavaNames::kCurrentActivityField);
}

// Writes the bytes; false (logged) when the file cannot be written.
bool WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    Qz::Logger::LogErrorFormat("PhotoTool: cannot write {0}", file.string());
    return false;
  }
  return true;
}

bool MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    Qz::Logger::LogErrorFormat("PhotoTool: cannot create {0}: {1}", folder.string(), error.message());
    return false;
  }
  return true;
}

// Whether `path` names a file below `folder` (after resolving "." and "..").
bool IsInside(const fs::path& path, const fs::path& folder) {
  if (folder.empty()) return false;
  const fs::path file = fs::weakly_canonical(path);
  const fs::path root = fs::weakly_canonical(folder);
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return rootEnd == root.end() && fileAt != file.end();
}

}  // namespace

std::string PhotoTool::PhotoName(int year, int month, int day, int hour, int minute, int second) {
  // Plain decimal numbers, no leading zeros; two moments whose numbers run
  // together (1:11:5 and 11:1:5, 11 January and 1 November) get one name.
  // Writing the later picture over the earlier would delete a photo the
  // player saved: SavePhoto keeps it apart with FreeName.
  return Qz::Format("Mirvale_{0}{1}{2}_{3}{4}{5}.jpg", year, month, day, hour, minute, second);
}

bool PhotoTool::IsPhotoName(const std::string& name) {
  static constexpr std::string_view prefix = "Mirvale_";
  static constexpr std::string_view extension = ".jpg";
  if (name.size() <= prefix.size() + extension.size() || !name.starts_with(prefix) || !name.ends_with(extension))
    return false;
  const std::string_view stamp(name.data() + prefix.size(), name.size() - prefix.size() - extension.size());
  const size_t bar = stamp.find('_');
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == stamp.size()) return false;
  for (size_t i = 0; i < stamp.size(); ++i)
    if (i != bar && (stamp[i] < '0' || stamp[i] > '9')) return false;
  return true;
}

std::string PhotoTool::FreeName(const std::string& folder, const std::string& name) {
  const fs::path wanted(name);
  const std::string stem = wanted.stem().string();
  const std::string extension = wanted.extension().string();
  std::error_code error;
  std::string candidate = name;
  for (int n = 1; fs::exists(fs::path(folder) / candidate, error); ++n)
    candidate = stem + "_" + std::to_string(n) + extension;
  return candidate;
}

std::string PhotoTool::SaveImage(const engine::PixelTexture2D& texture, const std::string& imageName,
                                 const std::string& albumPath) {
  fs::path folder = albumPath;
  if (albumPath.empty()) {
    const int64_t roleId = Model::User::Me ? Model::User::Me->ID : 0;
    folder = fs::path(engine::Application::persistentDataPath()) / std::to_string(roleId);
  }
  if (!MakeFolder(folder)) return "";
  const std::string path = folder.string() + "/" + imageName;
  if (!WriteFile(path, texture.EncodeToJPG(90))) return "";
  ScanFile({path});
  return path;
}

bool PhotoTool::SavePhoto(const engine::PixelTexture2D& photo, const std::string& photoName,
                          const std::string& albumPath) {
  std::string name = photoName;
  if (name.empty()) {
    const engine::DateTime now = engine::DateTime::Now();
    name = PhotoName(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
  }
  const std::string folder = albumPath.empty() ? ALBUM_PATH : albumPath;
  if (!MakeFolder(folder)) return false;
  // Guard: a time-stamped name may be another moment's (see PhotoName): it
  // takes the first free name. Any other name is the caller's own file (a
  // postcard's "{id}.jpg" that Share sends) and is written over.
  Path_save = folder + "/" + (IsPhotoName(name) ? FreeName(folder, name) : name);
  if (!WriteFile(Path_save, photo.EncodeToJPG(100))) return false;
  ScanFile({Path_save});
  return true;
}

bool PhotoTool::SavePhoto(const std::string& path, const std::string& albumPath) {
  if (!fs::exists(path)) {
    Qz::Logger::Log(path + "  文件不存在");
    return false;
  }
  Qz::Logger::Log(path + "  文件存在");
  const fs::path folder = albumPath.empty() ? ALBUM_PATH : albumPath;
  if (!MakeFolder(folder)) return false;
  // Under its own name: a file of that name already in the album fails the
  // copy.
  const fs::path copy = folder / fs::path(path).filename();
  std::error_code error;
  fs::copy_file(path, copy, fs::copy_options::none, error);
  if (error) {
    Qz::Logger::LogErrorFormat("PhotoTool: cannot copy {0} to {1}: {2}", path, copy.string(), error.message());
    return false;
  }
  Path_save = copy.string();
  ScanFile({Path_save});
  return true;
}

void PhotoTool::ScanFile(const std::vector<std::string>& paths) {
  try {
    engine::JavaClass(kMediaScanner).CallStatic("scanFile", CurrentActivity(), paths, nullptr, nullptr);
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
  }
}

std::string PhotoTool::getImageContentUri(const std::string& path) {
  try {
    engine::JavaObject resolver = CurrentActivity().Call<engine::JavaObject>("getContentResolver");
    engine::JavaObject images = engine::JavaClass(kMediaStoreImages).GetStatic<engine::JavaObject>("EXTERNAL_CONTENT_URI");
    engine::JavaObject cursor =
        resolver.Call<engine::JavaObject>("query", images, engine::JavaStringArray{kIdColumn},
                                          std::string(kDataColumn) + "=? ", engine::JavaStringArray{path}, nullptr);
    if (cursor && cursor.Call<bool>("moveToFirst")) {
      const int32_t column = cursor.Call<int32_t>("getColumnIndex", kIdColumn);
      const int32_t id = cursor.Call<int32_t>("getInt", column);
      cursor.Call("close");
      return std::string(kMediaUriBase) + "/" + std::to_string(id);
    }
    if (cursor) cursor.Call("close");
    if (!fs::exists(path)) return "";
    engine::JavaObject values = engine::JavaObject::New("android.content.ContentValues");
    values.Call("put", kDataColumn, path);
    engine::JavaObject inserted = resolver.Call<engine::JavaObject>("insert", images, values);
    return inserted ? inserted.Call<std::string>("toString") : "";
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
    return "";
  }
}

void PhotoTool::SavePhotoCallback(const std::string& photoPath) {
  if (photoPath.empty()) {
    templateparts::Tip(kTipSaveFailed, 5);
    return;
  }
  templateparts::Tip(kTipSaved, 5);
  // A path that contains "Mirvale" is the game's own copy and is removed.
  // Guard: the path comes from the platform plug-in, so only a file inside
  // the app's own folders (persistent, cache) is ever deleted; the album's
  // copy in "DCIM/Mirvale", the photo just saved, stays.
  const bool appFile = IsInside(photoPath, engine::Application::persistentDataPath()) ||
                       IsInside(photoPath, engine::Application::temporaryCachePath());
  if (photoPath.find("Mirvale") != std::string::npos && appFile && fs::exists(photoPath)) {
    Qz::Logger::Log("删除持久化目录下的照片");
    Qz::Logger::Log("photoPath: " + photoPath);
    std::error_code error;
    fs::remove(photoPath, error);
  }
}

void PhotoTool::PhotoAuthorizationCallback(const std::string& result) {
  Qz::Logger::Log("result:  " + result);
  Qz::Logger::Log(result.empty() ? "授权失败" : "授权成功");
}

int PhotoTool::GetSDKLevel() { return engine::JavaClass("android.os.Build$VERSION").GetStatic<int32_t>("SDK_INT"); }
