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
// Writing: Take renders the screen at once (the picture is of that frame)
// and hands the pixels to a writer thread of its own, which compresses
// and writes them, in the order taken, while the frames go on. A file is
// complete once Flush has returned, and all of them once the object is
// destroyed (which waits for the writer): read them only then.
//
// Threads: every member on the main thread; the writer thread touches
// nothing but the pixels it was handed and its file.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ScreenSnapshots {
 public:
  // Throws std::runtime_error when the folder cannot be created.
  explicit ScreenSnapshots(std::filesystem::path folder);
  // Waits until every picture taken is written.
  ~ScreenSnapshots();
  ScreenSnapshots(const ScreenSnapshots&) = delete;
  ScreenSnapshots& operator=(const ScreenSnapshots&) = delete;

  // Renders the screen and queues it for writing. The file it goes to, or
  // an empty path when the picture could not be made (the reason is
  // logged). A file that then cannot be written is logged and leaves
  // files() by the next Take or Flush.
  std::filesystem::path Take(std::string_view name);
  // Waits until every picture taken so far is written.
  void Flush();

  const std::filesystem::path& folder() const { return folder_; }
  // The pictures taken, in order (those written, after Flush).
  const std::vector<std::filesystem::path>& files() const { return files_; }

 private:
  class Writer;
  void DropFailed();

  std::filesystem::path folder_;
  std::vector<std::filesystem::path> files_;
  std::unique_ptr<Writer> writer_;
};

}  // namespace engine
