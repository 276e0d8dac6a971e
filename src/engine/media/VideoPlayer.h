#pragma once
// A headless video player: a file source, preparation, playback into a target
// texture, looping and the end-of-clip event, with no decoding.
//
// Preparation. Prepare() opens the source: a source file that does not exist
// reports an error (errorReceived, logged) and the player never becomes
// prepared. Otherwise the player becomes prepared during the prepareFrames-th
// Step after the request (DefaultPrepareFrames() unless set per player).
// Play() before the player is prepared asks for preparation and starts
// playing once it is prepared.
//
// Playback. While playing, each Step(seconds) advances time() by the seconds
// given (real seconds: the clip runs at its own pace, not the game's time
// scale). When time reaches the clip's length, loopPointReached fires; a
// looping player carries on from the start, any other stops at the end.
// Clip lengths are not read from the files: SetClipLength(url, seconds) gives
// one, DefaultClipLength() stands for every other source.
//
// The owner calls Step once a frame (a component wrapping the player does);
// callbacks run inside Step on the main thread and may change the player.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class RenderTexture;

class VideoPlayer {
 public:
  VideoPlayer() = default;
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  // Changing the source drops the current clip (not prepared, not playing).
  void SetUrl(std::string url);
  const std::string& url() const { return url_; }

  void Prepare();
  bool isPrepared() const { return prepared_; }
  void Play();
  void Pause();
  bool isPlaying() const { return playing_; }

  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }

  void SetLooping(bool looping) { looping_ = looping; }
  bool isLooping() const { return looping_; }

  // Seconds into the clip, and the clip's length (0 until prepared).
  double time() const { return time_; }
  double length() const { return prepared_ ? length_ : 0.0; }

  void SetPrepareFrames(int frames) { prepareFrames_ = frames < 1 ? 1 : frames; }
  int prepareFrames() const { return prepareFrames_ > 0 ? prepareFrames_ : DefaultPrepareFrames(); }

  // One frame of the player's life; `seconds` is the frame's real duration.
  void Step(float seconds);

  std::function<void(VideoPlayer&)> prepareCompleted;
  std::function<void(VideoPlayer&)> loopPointReached;
  std::function<void(VideoPlayer&, const std::string& message)> errorReceived;

  static int DefaultPrepareFrames();
  static void SetDefaultPrepareFrames(int frames);
  static double DefaultClipLength();
  static void SetDefaultClipLength(double seconds);
  static void SetClipLength(const std::string& url, double seconds);
  // Restores the defaults and forgets every clip length (tests).
  static void ResetClipTable();

 private:
  void Fail(const std::string& message);

  std::string url_;
  std::shared_ptr<RenderTexture> targetTexture_;
  bool looping_ = false;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  int framesPreparing_ = 0;
  int prepareFrames_ = 0;  // 0: the default
  double time_ = 0;
  double length_ = 0;
};

}  // namespace engine
