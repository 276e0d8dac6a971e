#pragma once
// Where the loader takes table texts from.
//
// In the running client the tables are text assets of the bundle "json";
// a development run that was not started through the launcher reads loose
// files "Res/configs/<asset>.json" under the data folder instead (the unit
// tests take that road). Both answer "no such asset" with none.
//
// LoadAsync completes on a later frame in the bundle road; the default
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

// Loose files: <folder>/<asset>.json. The development road reads
// "Res/configs" under the application's data folder (ForDataFolder).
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
