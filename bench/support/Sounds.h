#pragma once
// The sound banks a benchmark's fixture loads for the events its paths play,
// as the client's banks hold them (a missing event is a warning on each
// play). Header only.

#include "engine/audio/AudioSystem.h"

namespace bench {

// The footsteps every walking body plays.
inline void LoadFootsteps() {
  engine::AudioSystem::LoadBank("footsteps", R"({"events": [{"path": "event:/player/footsteps", "length": 300}]})",
                                false);
}

// The ambience the window manager starts with the UI root.
inline void LoadAmbience() {
  engine::AudioSystem::LoadBank("Ambience", R"({"events": [{"path": "event:/amb/open", "length": 4000, "sustain": 1000}]})",
                                false);
}

}  // namespace bench
