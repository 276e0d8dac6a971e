#pragma once
// The engine's headless video player as a component of a scene object: the
// component owns one engine::VideoPlayer and steps it once a frame with the
// frame's real seconds. Registered as "VideoPlayer", so window templates
// carry it with the fields "url" (a source set when the object is created)
// and "isLooping".
//
// Threads: main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/media/VideoPlayer.h"

class VideoPlayerComponent : public engine::Component {
 public:
  VideoPlayerComponent() = default;
  // A copy made by Instantiate starts without a clip (the player is not
  // copyable): it takes the template fields only.
  VideoPlayerComponent(const VideoPlayerComponent& other);

  engine::VideoPlayer& player() { return player_; }
  const engine::VideoPlayer& player() const { return player_; }

  // Template fields.
  std::string url;
  bool isLooping = true;

  // Registers "VideoPlayer". Idempotent.
  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::VideoPlayer player_;
};
