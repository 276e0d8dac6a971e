#pragma once
// Where the loader takes table texts from.
//
// The loader reads through the one source set with ConfigManager::SetSource.
// The client's start-up sets the bundle source (text assets of the bundle
// "json") when it was started through the launcher; it sets none otherwise,
// and with no source set every table answers "no such asset". The loose-file
// source below (FolderTableSource, "<folder>/<asset>.json") is set only by
// the tests. Every source answers "no such asset" with none.
//
// LoadTextAsync completes on a later frame in the bundle source; the default
// answers at once. Its callback runs on the main thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Config {

class TableSource {
 public:
  virtual ~TableSource() = default;

  // The bundle name reported in the loader's log lines.
  virtual std::string BundleName() const { return "json"; }

  // The text of the named asset, or none when there is no such asset.
  virtual std::optional<std::string> LoadText(std::string_view assetName) = 0;

  // The same text written into `text` (none: false, `text` unchanged). The
  // synchronous table loads read every asset into one buffer this way, so
  // that the start-up load's texts take the same room one after the other
  // instead of leaving a freed block of each behind; a source that copies
  // its text anyway writes it there, reusing the room.
  virtual bool LoadTextInto(std::string_view assetName, std::string& text);

  using TextCallback = std::function<void(std::optional<std::string> text)>;
  virtual void LoadTextAsync(std::string_view assetName, TextCallback done) {
    done(LoadText(assetName));
  }
};

// Loose files: <folder>/<asset>.json. ForDataFolder takes the folder
// "Res/configs" under a data folder.
class FolderTableSource : public TableSource {
 public:
  explicit FolderTableSource(std::filesystem::path configsFolder);
  static std::shared_ptr<FolderTableSource> ForDataFolder(const std::filesystem::path& dataFolder);

  std::optional<std::string> LoadText(std::string_view assetName) override;

  // The file an asset is read from.
  std::filesystem::path PathOf(std::string_view assetName) const;

 private:
  std::filesystem::path configs_;
};

// Reads a whole file into a string with room for the JSON reader's padding;
// none when the file cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace Config
