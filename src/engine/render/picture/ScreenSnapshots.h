#pragma once
// engine::ScreenSnapshots: pictures of the screen (PictureRenderer::
// RenderScreen) written as PNG files into one folder, named
// "NNN-<name>.png" with NNN counting 001, 002, ... in the order taken.
//
// Opening a folder creates it and removes the pictures an earlier run left
// there (files named by that pattern; nothing else is touched), so each run
// replaces its pictures. Names are window or moment names; characters other
// than letters, digits, '_', '-' and '.' become '_', so a name never
// leaves the folder.
//
// Threads: main thread only.

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

class ScreenSnapshots {
 public:
  // Throws std::runtime_error when the folder cannot be created.
  explicit ScreenSnapshots(std::filesystem::path folder);

  // Renders the screen and writes it. The file written, or an empty path
  // when the picture could not be made or written (the reason is logged).
  std::filesystem::path Take(std::string_view name);

  const std::filesystem::path& folder() const { return folder_; }
  const std::vector<std::filesystem::path>& files() const { return files_; }

 private:
  std::filesystem::path folder_;
  std::vector<std::filesystem::path> files_;
};

}  // namespace engine
