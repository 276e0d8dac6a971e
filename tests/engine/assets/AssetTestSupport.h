#pragma once
// Helpers of the asset tests: a temporary folder, file writing, a real
// small PNG, and a fixture that starts and ends with no bundle open.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/statics/EngineStatics.h"

namespace engine::test {

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void WriteFile(const std::filesystem::path& path, std::string_view text) { WriteFile(path, Bytes(text)); }

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A valid PNG of the given size, all pixels opaque red.
inline std::vector<uint8_t> TinyPng(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto put32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  };
  std::vector<uint8_t> ihdr;
  put32(ihdr, width);
  put32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk("IHDR", ihdr);
  std::vector<uint8_t> raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    for (uint32_t x = 0; x < width; ++x) raw.insert(raw.end(), {255, 0, 0, 255});
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> idat(size);
  compress(idat.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  idat.resize(size);
  chunk("IDAT", idat);
  chunk("IEND", {});
  return png;
}

// A temporary folder, removed afterwards; bundles and pending loads are
// cleared before and after, and the engine's statics (the frame clock at
// frame 0 among them) are back at their defaults.
class AssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("mirvale_assets_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Clear();
  }
  void TearDown() override {
    Clear();
    std::filesystem::remove_all(dir_);
  }
  // Ends the frame and starts the next one, pumping loads as the runtime does.
  void NextFrame() {
    Time::Writer::BeginFrame(0.1f);
    AssetBundle::PumpAll();
  }
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

  std::filesystem::path dir_;

 private:
  void Clear() {
    AssetBundle::UnloadAllAssetBundles(false);
    for (int i = 0; i < 4 && AssetBundle::PendingOperations() > 0; ++i) {
      Time::Writer::BeginFrame(0.1f);
      ScopedLogCapture quiet;
      AssetBundle::PumpAll();
    }
    AssetBundle::UnloadAllAssetBundles(false);
    RegisterEngineStatics();
    engine::ResetStatics();
  }
};

}  // namespace engine::test
