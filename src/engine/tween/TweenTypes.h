#pragma once
// Small types shared by the tweening classes.

namespace engine {

// What a tween does when one loop ends and another begins.
enum class LoopType {
  Restart,      // each loop runs from the start value to the end value
  Yoyo,         // loops alternate: forwards, then backwards (time reversed)
  Incremental,  // each loop continues from where the last one ended
};

// How a rotation tween reaches its end angles.
enum class RotateMode {
  Fast,           // the shortest way per axis; never a whole turn or more
  FastBeyond360,  // straight from start to end angles, whole turns included
};

// What the tweening library itself logs. Exceptions thrown by callbacks are
// always logged.
enum class LogBehaviour {
  Default,     // warnings and errors
  Verbose,     // also information
  ErrorsOnly,  // errors only
};

}  // namespace engine
