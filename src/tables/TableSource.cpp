/*
 * Reads table texts from JSON files in a configs folder and makes copies with spare capacity for
 * the JSON reader. LoadText maps an asset name to a path and reads that file whole, and
 * LoadTextInto moves the result into the caller's string.
 */
#include "tables/TableSource.h"

#include <cstdio>

#include "tables/PaddedText.h"

namespace Config {

namespace {
// simdjson reads up to 64 bytes past the end of a text.
constexpr size_t kReaderPadding = 64;
}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    long size = std::ftell(file);
    // The size only sets the initial capacity; the loop below reads until the end whatever was
    // reported.
    if (size > 0) text.reserve(static_cast<size_t>(size) + kReaderPadding);
    std::fseek(file, 0, SEEK_SET);
  }
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return text;
}

std::string PaddedCopy(std::string_view text) {
  std::string copy;
  PaddedCopyInto(text, copy);
  return copy;
}

// The text must not point into out, whose buffer may be replaced first. For 100 bytes a capacity
// of 164 is enough to reuse it.
void PaddedCopyInto(std::string_view text, std::string& out) {
  if (out.capacity() < text.size() + kReaderPadding) {
    out.clear();
    out.reserve(text.size() + kReaderPadding);
  }
  out.assign(text.data(), text.size());
}

bool TableSource::LoadTextInto(std::string_view assetName, std::string& text) {
  auto loaded = LoadText(assetName);
  // On failure the caller's string keeps its old content.
  if (!loaded) return false;
  text = std::move(*loaded);
  return true;
}

FolderTableSource::FolderTableSource(std::filesystem::path configsFolder) : configs_(std::move(configsFolder)) {}

std::shared_ptr<FolderTableSource> FolderTableSource::ForDataFolder(const std::filesystem::path& dataFolder) {
  return std::make_shared<FolderTableSource>(dataFolder / "Res" / "configs");
}

std::filesystem::path FolderTableSource::PathOf(std::string_view assetName) const {
  return configs_ / (std::string(assetName) + ".json");
}

std::optional<std::string> FolderTableSource::LoadText(std::string_view assetName) {
  std::error_code ec;
  auto path = PathOf(assetName);
  // The error_code overload reports failures without throwing, so a missing file simply yields no
  // text.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return ReadWholeFile(path);
}

}  // namespace Config
