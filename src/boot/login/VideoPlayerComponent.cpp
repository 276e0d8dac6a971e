/*
 * Hands the template's url and loop flag to the owned video player when the object wakes, then
 * advances that player on each update.
 */
#include "boot/login/VideoPlayerComponent.h"

#include "engine/assets/SerializedFields.h"
#include "engine/core/Time.h"

VideoPlayerComponent::VideoPlayerComponent(const VideoPlayerComponent& other)
    : engine::Component(other), url(other.url), isLooping(other.isLooping) {}

void VideoPlayerComponent::Awake() {
  player_.SetLooping(isLooping);
  // An empty url leaves the player without a source until one is set through player().
  if (!url.empty()) player_.SetUrl(url);
}

void VideoPlayerComponent::Update() { player_.Step(engine::Time::unscaledDeltaTime()); }

void VideoPlayerComponent::Register() {
  if (engine::ComponentRegistry::Find("VideoPlayer")) return;
  engine::SerializedFields::Register<VideoPlayerComponent>("VideoPlayer")
      .Field("url", &VideoPlayerComponent::url)
      .Field("isLooping", &VideoPlayerComponent::isLooping);
}
