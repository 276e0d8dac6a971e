#include "engine/render/picture/ScreenSnapshots.h"

#include <cairo.h>
#include <libdeflate.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/picture/PictureRenderer.h"
#include "engine/render/picture/PictureScreen.h"
#include "engine/render/picture/PictureSurfaces.h"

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

// The PNG chunk `type` with `data`, its length and check sum.
void AppendChunk(std::vector<uint8_t>& png, const char* type, const uint8_t* data, size_t size) {
  const auto be32 = [&png](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(v >> shift));
  };
  be32(static_cast<uint32_t>(size));
  const size_t at = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data, data + size);
  be32(libdeflate_crc32(0, png.data() + at, size + 4));
}

// The screen as a PNG file's bytes: RGB where every pixel is opaque (a
// screen is, as a rule), else RGBA; rows unfiltered and compressed at the
// fastest level, since a picture is written once and compared or looked at
// a few times, so a quick file beats a small one. `rows` is scratch.
bool EncodePng(const std::vector<uint32_t>& pixels, int w, int h, libdeflate_compressor* compressor,
               std::vector<uint8_t>& rows, std::vector<uint8_t>* png) {
  uint32_t all = 0xff000000u;
  for (uint32_t p : pixels) all &= p;
  const bool opaque = (all & 0xff000000u) == 0xff000000u;
  const size_t channels = opaque ? 3 : 4, line = 1 + channels * static_cast<size_t>(w);
  rows.resize(line * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    uint8_t* out = rows.data() + line * static_cast<size_t>(y);
    *out++ = 0;  // no filter
    const uint32_t* in = pixels.data() + static_cast<size_t>(y) * w;
    if (opaque) {
      for (int x = 0; x < w; ++x, out += 3) {
        out[0] = static_cast<uint8_t>(in[x] >> 16);
        out[1] = static_cast<uint8_t>(in[x] >> 8);
        out[2] = static_cast<uint8_t>(in[x]);
      }
    } else {
      picture::UnpremultiplyRow(in, w, reinterpret_cast<Color32*>(out));
    }
  }
  std::vector<uint8_t> deflated(libdeflate_zlib_compress_bound(compressor, rows.size()));
  const size_t size = libdeflate_zlib_compress(compressor, rows.data(), rows.size(), deflated.data(), deflated.size());
  if (size == 0) return false;
  png->clear();
  png->reserve(size + 64);
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png->insert(png->end(), kSignature, kSignature + 8);
  uint8_t header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<uint8_t>(static_cast<uint32_t>(w) >> (24 - 8 * i));
    header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(h) >> (24 - 8 * i));
  }
  header[8] = 8;                  // bits per channel
  header[9] = opaque ? 2 : 6;     // RGB or RGBA; compression, filter and interlace methods 0
  AppendChunk(*png, "IHDR", header, sizeof header);
  AppendChunk(*png, "IDAT", deflated.data(), size);
  AppendChunk(*png, "IEND", nullptr, 0);
  return true;
}

bool WriteFile(const std::vector<uint8_t>& bytes, const fs::path& file, std::string* error) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    *error = std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (!written) *error = std::strerror(errno);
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
// oldest, so a burst of windows cannot heap up memory. The buffers come
// back for the next pictures, and a picture the same as the one before it
// (a window that opened over nothing new) is written as that one's bytes
// without compressing it again.
class ScreenSnapshots::Writer {
 public:
  static constexpr size_t kMaxWaiting = 3;

  // A screen as drawn: premultiplied ARGB32, rows from the top.
  struct Screenful {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
  };

  Writer() : compressor_(libdeflate_alloc_compressor(1)), thread_([this] { Run(); }) {
    if (!compressor_) throw std::bad_alloc();
  }
  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    libdeflate_free_compressor(compressor_);
  }

  // A buffer for a screen of `pixels` pixels (one given back, when there is one).
  std::vector<uint32_t> Buffer(size_t pixels) {
    std::vector<uint32_t> buffer;
    {
      std::lock_guard lock(mutex_);
      if (!spare_.empty()) {
        buffer = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    buffer.resize(pixels);
    return buffer;
  }
  void Queue(Screenful screen, fs::path file) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < kMaxWaiting; });
    queue_.push_back({std::move(screen), std::move(file)});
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
    Screenful screen;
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
      const bool written = Write(job, &error);
      lock.lock();
      // The previous picture's buffer is free now; this one is kept to
      // compare the next with.
      if (!previous_.pixels.empty()) spare_.push_back(std::move(previous_.pixels));
      previous_ = std::move(job.screen);
      busy_ = false;
      if (!written) failures_.emplace_back(std::move(job.file), std::move(error));
      changed_.notify_all();
    }
  }
  // The writer thread's own: encodes unless the picture is the previous one.
  bool Write(const Job& job, std::string* error) {
    const bool same = haveBytes_ && job.screen.width == previous_.width && job.screen.height == previous_.height &&
                      job.screen.pixels == previous_.pixels;
    if (!same) {
      haveBytes_ = EncodePng(job.screen.pixels, job.screen.width, job.screen.height, compressor_, rows_, &bytes_);
      if (!haveBytes_) {
        *error = "the picture does not compress";
        return false;
      }
    }
    return WriteFile(bytes_, job.file, error);
  }

  libdeflate_compressor* compressor_;
  // The writer thread's: the last picture, its file bytes, scratch rows.
  Screenful previous_;
  std::vector<uint8_t> bytes_, rows_;
  bool haveBytes_ = false;
  // Under the mutex.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::vector<std::vector<uint32_t>> spare_;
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
    Writer::Screenful screen;
    screen.width = picture::ScreenWidth();
    screen.height = picture::ScreenHeight();
    screen.pixels = writer_->Buffer(static_cast<size_t>(screen.width) * screen.height);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(screen.pixels.data()), CAIRO_FORMAT_ARGB32,
                                            screen.width, screen.height, screen.width * 4);
    try {
      picture::RenderScreenOnto(surface);
    } catch (...) {
      cairo_surface_destroy(surface);
      throw;
    }
    cairo_surface_destroy(surface);
    writer_->Queue(std::move(screen), file);
  } catch (const std::exception& e) {
    Log::Error(std::string("snapshots: ") + e.what());
    return {};
  }
  files_.push_back(file);
  return file;
}

}  // namespace engine
