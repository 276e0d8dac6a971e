/*
 * Simulates video playback as a small state machine driven by Step: idle, preparing, prepared,
 * playing. Play and Prepare only record requests or start the countdown, and Step does the
 * counting, advances the time and fires the events. All players share one clip table for default
 * lengths, per-source lengths and the preparation time.
 */
#include "engine/media/VideoPlayer.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kDefaultPrepareFrames = 3;
constexpr double kDefaultClipLengthSeconds = 10.0;

struct ClipTable {
  int prepareFrames = kDefaultPrepareFrames;
  double defaultLength = kDefaultClipLengthSeconds;
  std::map<std::string, double> lengths;
};

ClipTable& Clips() {
  static ClipTable table;
  return table;
}

}  // namespace

int VideoPlayer::DefaultPrepareFrames() { return Clips().prepareFrames; }
void VideoPlayer::SetDefaultPrepareFrames(int frames) { Clips().prepareFrames = frames < 1 ? 1 : frames; }
double VideoPlayer::DefaultClipLength() { return Clips().defaultLength; }
void VideoPlayer::SetDefaultClipLength(double seconds) { Clips().defaultLength = seconds < 0 ? 0 : seconds; }
void VideoPlayer::SetClipLength(const std::string& url, double seconds) { Clips().lengths[url] = seconds < 0 ? 0 : seconds; }
void VideoPlayer::ResetClipTable() { Clips() = ClipTable{}; }

void VideoPlayer::SetUrl(std::string url) {
  // Giving the same source again keeps the position and the prepared state.
  if (url == url_) return;
  url_ = std::move(url);
  preparing_ = prepared_ = playing_ = playWhenPrepared_ = false;
  framesPreparing_ = 0;
  time_ = 0;
  length_ = 0;
}

void VideoPlayer::Prepare() {
  if (prepared_ || preparing_) return;
  std::error_code ec;
  // With the error_code overload, a file system error counts as a missing file instead of
  // throwing.
  if (url_.empty() || !std::filesystem::is_regular_file(url_, ec)) {
    Fail(fmt::format("[video] cannot open source \"{}\"", url_));
    return;
  }
  preparing_ = true;
  framesPreparing_ = 0;
}

void VideoPlayer::Play() {
  if (prepared_) {
    if (time_ >= length_) time_ = 0;  // a clip that played to its end starts over
    playing_ = true;
    return;
  }
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  playing_ = false;
  playWhenPrepared_ = false;
}

void VideoPlayer::Fail(const std::string& message) {
  Log::Error(message);
  // Cleared before the callback, so a Play request made inside it is not lost.
  playWhenPrepared_ = false;
  if (errorReceived) errorReceived(*this, message);
}

void VideoPlayer::Step(float seconds) {
  if (seconds < 0) seconds = 0;
  if (preparing_) {
    // With 3 frames, the first two Steps only count and the third one prepares the clip.
    if (++framesPreparing_ >= prepareFrames()) {
      preparing_ = false;
      prepared_ = true;
      time_ = 0;
      auto it = Clips().lengths.find(url_);
      // The length is copied here, so a later SetClipLength does not reach a clip already
      // prepared.
      length_ = it != Clips().lengths.end() ? it->second : Clips().defaultLength;
      if (playWhenPrepared_) {
        playWhenPrepared_ = false;
        playing_ = true;
      }
      if (prepareCompleted) prepareCompleted(*this);
    }
    // Preparation takes the whole frame; playback starts with the next one.
    return;
  }
  if (!playing_) return;
  time_ += seconds;
  if (time_ < length_) return;
  if (looping_) {
    // The overshoot is kept: at length 10, a time of 10.2 becomes 0.2. A clip of length 0 stays at
    // 0 and reports its end on each Step while it plays.
    time_ = length_ > 0 ? std::fmod(time_, length_) : 0;
  } else {
    time_ = length_;
    playing_ = false;
  }
  if (loopPointReached) loopPointReached(*this);
}

}  // namespace engine
