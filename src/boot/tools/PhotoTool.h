#pragma once
// PhotoTool: writes pictures as JPEG files, registers them with the phone's
// gallery (the media scanner) and finds their gallery addresses (the media
// store's external images table), through the Java bridge of the current
// Android activity.
//
// The album is a folder setting (ALBUM_PATH); the photo windows pass their
// own folder or none. Callbacks of the plug-in (saved photo, photo access)
// reach SavePhotoCallback and PhotoAuthorizationCallback through the SDK
// bridge's events (SDKInterface::kSavePhotoEvent and
// kPhotoAuthorizationEvent), which Main hears.
//
// Threads: main thread only.

#include <string>
#include <vector>

namespace engine {
class PixelTexture2D;
}

class PhotoTool {
 public:
  static constexpr const char* kDefaultAlbum = "/storage/emulated/0/DCIM/Mirvale";
  // The album folder used when a caller gives none.
  static inline std::string ALBUM_PATH = kDefaultAlbum;
  static constexpr const char* kDefaultSharePath = "/storage/emulated/0/Mirvale/Photo";
  // The folder of the picture handed to the SDK's share.
  static inline std::string SHARE_PATH = kDefaultSharePath;
  // The full path of the last picture written by SavePhoto.
  static inline std::string Path_save;

  static constexpr const char* kTipSaveFailed = "-300433";
  static constexpr const char* kTipSaved = "-300432";
  static constexpr const char* kMediaUriBase = "content://media/external/images/media";

  // JPEG at quality 90 into `albumPath`, or without one into the persistent
  // folder's folder of the current role's id; the full path, or "" when the
  // file was not written (logged).
  static std::string SaveImage(const engine::PixelTexture2D& texture, const std::string& imageName,
                               const std::string& albumPath);
  // JPEG at quality 100; an empty name becomes PhotoName of the local time.
  // A time-stamped name (IsPhotoName) never replaces a file: the picture
  // takes the first free name of FreeName (Path_save tells which); any other
  // name replaces the file of that name.
  static bool SavePhoto(const engine::PixelTexture2D& photo, const std::string& photoName,
                        const std::string& albumPath);
  // Copies an existing file into the album under its own name; false
  // (logged) for a missing file or a failed copy, among them a file of that
  // name already in the album.
  static bool SavePhoto(const std::string& path, const std::string& albumPath);
  // The media scanner indexes the files; errors are logged.
  static void ScanFile(const std::vector<std::string>& paths);
  // The picture's gallery address; "" when there is none (errors logged).
  static std::string getImageContentUri(const std::string& path);
  static std::string getPath(const std::string& path) { return getImageContentUri(path); }

  // The plug-in saved a photo (its path) or failed (""): a tip; the saved
  // file is deleted when its path contains "Mirvale" and it lies inside the
  // app's own folders (persistent, cache).
  static void SavePhotoCallback(const std::string& photoPath);
  static void PhotoAuthorizationCallback(const std::string& result);
  static int GetSDKLevel();

  // The gallery name of a local date and time: "Mirvale_{y}{M}{d}_{h}{m}{s}.jpg",
  // each number in plain decimal without leading zeros.
  static std::string PhotoName(int year, int month, int day, int hour, int minute, int second);
  // Whether `name` has the form of PhotoName ("Mirvale_{digits}_{digits}.jpg").
  static bool IsPhotoName(const std::string& name);
  // `name` when `folder` holds no such file, else "stem_1.ext", "stem_2.ext"...
  static std::string FreeName(const std::string& folder, const std::string& name);
};
