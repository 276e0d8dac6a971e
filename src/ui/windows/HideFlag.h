#pragma once
// HideFlag: a class-wide "keep this kind of floating prompt hidden" switch.
// Whoever hides the prompts (cutscenes, battles, the interface switch,
// photo mode) sets it and clears it again; the last assignment holds.
//
// Threads: main thread only.

class HideFlag {
 public:
  HideFlag& operator=(bool hidden) {
    switched_ = hidden;
    return *this;
  }
  operator bool() const { return switched_; }

 private:
  bool switched_ = false;
};
