#include "engine/render/picture/ScreenSnapshots.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csetjmp>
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

// libpng's writer at zlib's fastest level without row filters: a picture
// is written once and compared or looked at a few times, so a quick file
// beats a small one (it comes out a little larger than at the default).
// Rows are flipped to the file's order (top first).
bool WritePng(const PixelBuffer& pixels, const fs::path& file, std::string* error) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    *error = std::strerror(errno);
    return false;
  }
  struct Failure {
    std::string message;
  } failure;
  png_structp png = png_create_write_struct(
      PNG_LIBPNG_VER_STRING, &failure,
      [](png_structp p, png_const_charp message) {
        static_cast<Failure*>(png_get_error_ptr(p))->message = message;
        png_longjmp(p, 1);
      },
      [](png_structp, png_const_charp) {});
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (png && info) {
    if (setjmp(png_jmpbuf(png)) == 0) {
      png_init_io(png, out);
      png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width()), static_cast<png_uint_32>(pixels.height()), 8,
                   PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                   PNG_FILTER_TYPE_DEFAULT);
      png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
      png_set_compression_level(png, 1);
      png_write_info(png, info);
      const Color32* rows = pixels.data().data();
      for (int y = pixels.height() - 1; y >= 0; --y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(rows + static_cast<size_t>(y) * pixels.width()));
      png_write_end(png, nullptr);
      written = true;
    } else {
      *error = failure.message;
    }
  } else {
    *error = "out of memory";
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  if (std::fclose(out) != 0 && written) {
    *error = std::strerror(errno);
    written = false;
  }
  if (!written) {
    std::error_code ec;
    fs::remove(file, ec);
  }
  return written;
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
