#pragma once
// engine::GC: the full garbage collections the game asks for. Memory is
// freed when its last owner lets go, so a collection has nothing to do;
// the calls are counted so that their rhythm can be checked.
//
// Threads: main thread only.

#include <cstdint>

namespace engine {

class GC {
 public:
  static void Collect() { ++collections_; }
  static int64_t collections() { return collections_; }
  static void Reset() { collections_ = 0; }

 private:
  static inline int64_t collections_ = 0;
};

}  // namespace engine
