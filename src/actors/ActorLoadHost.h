#pragma once
// Where the actors' asset loads run: on the kept loader object, so a load
// outlives the deactivation of the actor that asked for it (the callback
// checks its owner); without one (an actor alone in a test) on `fallback`.
// Threads: main thread only.

#include "boot/loader/BundleLoader.h"

inline engine::Component* ActorLoadHost(engine::Component* fallback) {
  if (BundleLoader* loader = BundleLoader::Instance.get()) return loader;
  return fallback;
}
