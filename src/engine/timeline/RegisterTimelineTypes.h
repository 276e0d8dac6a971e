#pragma once
// Registers the timeline area: the PlayableDirector component by class name
// with its fields (a template names its timeline by asset name, see
// PlayableDirector.h), the bundle decoder of timelines, and the built-in
// clip asset classes (PlayableAsset.h).

namespace engine {
void RegisterTimelineTypes();
}
