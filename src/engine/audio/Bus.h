#pragma once
// A mixing bus of the audio middleware, by path ("Bus:/" is the master bus).
// Obtained from AudioSystem::GetBus, which fails for a path that is neither
// the master bus nor declared by a loaded bank. The layer is silent: a mute is
// remembered and recorded, nothing else.

#include <string>

namespace engine {

class Bus {
 public:
  Bus() = default;

  bool IsValid() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

  void SetMute(bool mute);
  bool Mute() const;

 private:
  friend class AudioSystem;
  explicit Bus(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace engine
