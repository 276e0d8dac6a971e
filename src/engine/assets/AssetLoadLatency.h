#pragma once
// AssetLoadLatency: how long an asynchronous asset load takes, per asset, so
// that tests can hold a load back (timing cases) or never finish it (a
// model that never arrives). Unset, every load completes on the next frame.
//
//   engine::AssetLoadLatency::frames = [](const std::string& bundle, const std::string& asset) {
//     return asset == "103" ? engine::AssetLoadLatency::kNever : 0;
//   };
//
// The answer is the number of frames added to the usual one; kNever (any
// negative number) leaves the request unfinished. Tests reset it to none.
//
// Threads: main thread only.

#include <functional>
#include <string>

namespace engine {

struct AssetLoadLatency {
  static constexpr int kNever = -1;
  static inline std::function<int(const std::string& bundle, const std::string& asset)> frames;
};

}  // namespace engine
