#pragma once
// Frame time as the game reads it. The values are written by engine::Runtime
// at the start of every frame and read from the main thread; a fresh process
// (or a test without a runtime) reads frame 0 and zero durations.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds the last frame took (0 while timeScale is 0).
  static float deltaTime() { return delta_time_; }
  static float unscaledDeltaTime() { return unscaled_delta_time_; }
  // Scaled seconds since the runtime started.
  static double time() { return time_; }
  static double unscaledTime() { return unscaled_time_; }
  // Real seconds since the runtime started, read from the runtime's clock.
  static double realtimeSinceStartup();
  static int64_t frameCount() { return frame_count_; }
  static float timeScale() { return time_scale_; }
  static void SetTimeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }

  // Written by the runtime only.
  struct Writer;

 private:
  friend struct Writer;
  static inline float delta_time_ = 0;
  static inline float unscaled_delta_time_ = 0;
  static inline double time_ = 0;
  static inline double unscaled_time_ = 0;
  static inline int64_t frame_count_ = 0;
  static inline float time_scale_ = 1;
  static inline double (*realtime_source_)() = nullptr;
};

struct Time::Writer {
  static void BeginFrame(float unscaled_delta) {
    unscaled_delta_time_ = unscaled_delta;
    delta_time_ = unscaled_delta * time_scale_;
    unscaled_time_ += unscaled_delta;
    time_ += delta_time_;
    ++frame_count_;
  }
  static void Reset() {
    delta_time_ = unscaled_delta_time_ = 0;
    time_ = unscaled_time_ = 0;
    frame_count_ = 0;
    time_scale_ = 1;
  }
  static void SetRealtimeSource(double (*source)()) { realtime_source_ = source; }
};

}  // namespace engine
