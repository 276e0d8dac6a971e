#include "engine/render/picture/ScreenSnapshots.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/picture/PictureRenderer.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// "NNN-....png"
bool IsSnapshotName(const std::string& name) {
  return name.size() > 8 && std::isdigit(static_cast<unsigned char>(name[0])) &&
         std::isdigit(static_cast<unsigned char>(name[1])) && std::isdigit(static_cast<unsigned char>(name[2])) &&
         name[3] == '-' && name.ends_with(".png");
}

std::string Clean(std::string_view name) {
  std::string out;
  for (char c : name)
    out += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ? c : '_';
  if (out.empty() || out.find_first_not_of('.') == std::string::npos) out = "screen";
  return out;
}

// One pass of libpng's simplified writer, rows flipped to the file's order.
bool WritePng(const PixelBuffer& pixels, const fs::path& file, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width());
  image.height = static_cast<png_uint_32>(pixels.height());
  image.format = PNG_FORMAT_RGBA;
  image.flags = PNG_IMAGE_FLAG_FAST;  // a quick picture beats a small one here
  const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (png_image_write_to_file(&image, file.c_str(), 0, pixels.data().data(), -stride, nullptr)) return true;
  *error = image.message;
  return false;
}

}  // namespace

// One thread writing the queued pictures in order. A few pictures may wait
// (each is a whole screen of pixels); a Take beyond that waits for the
// oldest, so a burst of windows cannot heap up memory.
class ScreenSnapshots::Writer {
 public:
  static constexpr size_t kMaxWaiting = 3;

  Writer() : thread_([this] { Run(); }) {}
  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

  void Queue(PixelBuffer pixels, fs::path file) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < kMaxWaiting; });
    queue_.push_back({std::move(pixels), std::move(file)});
    changed_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }
  // The files that could not be written since the last call, with why.
  std::vector<std::pair<fs::path, std::string>> TakeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
  }

 private:
  struct Job {
    PixelBuffer pixels;
    fs::path file;
  };
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      Job job = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      changed_.notify_all();
      lock.unlock();
      std::string error;
      const bool written = WritePng(job.pixels, job.file, &error);
      job.pixels = {};  // freed before the lock is taken again
      lock.lock();
      busy_ = false;
      if (!written) failures_.emplace_back(std::move(job.file), std::move(error));
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::vector<std::pair<fs::path, std::string>> failures_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

ScreenSnapshots::ScreenSnapshots(fs::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (!fs::is_directory(folder_, ec))
    throw std::runtime_error("snapshots: cannot create the folder " + folder_.string());
  for (const auto& entry : fs::directory_iterator(folder_, ec))
    if (entry.is_regular_file(ec) && IsSnapshotName(entry.path().filename().string())) fs::remove(entry.path(), ec);
  writer_ = std::make_unique<Writer>();
}

ScreenSnapshots::~ScreenSnapshots() {
  writer_->Wait();
  DropFailed();
}

void ScreenSnapshots::Flush() {
  writer_->Wait();
  DropFailed();
}

void ScreenSnapshots::DropFailed() {
  for (auto& [file, error] : writer_->TakeFailures()) {
    Log::Error("snapshots: cannot write " + file.string() + ": " + error);
    std::erase(files_, file);
  }
}

fs::path ScreenSnapshots::Take(std::string_view name) {
  DropFailed();
  char number[16];
  std::snprintf(number, sizeof number, "%03zu-", files_.size() + 1);
  const fs::path file = folder_ / (number + Clean(name) + ".png");
  try {
    writer_->Queue(PictureRenderer::RenderScreen(), file);
  } catch (const std::exception& e) {
    Log::Error(std::string("snapshots: ") + e.what());
    return {};
  }
  files_.push_back(file);
  return file;
}

}  // namespace engine
