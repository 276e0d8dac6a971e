#pragma once
// HideFlag: a class-wide "keep this kind of floating prompt hidden" switch
// that several screens may want at once. Assigning true or false is the one
// shared switch (cutscenes, battles, the interface switch); Hold and Release
// count the screens that hide the prompts for their whole life (photo mode),
// so one of them ending never shows a prompt that another still hides.
//
// Threads: main thread only.

class HideFlag {
 public:
  HideFlag& operator=(bool hidden) {
    switched_ = hidden;
    return *this;
  }
  operator bool() const { return switched_ || holders_ > 0; }
  void Hold() { ++holders_; }
  void Release() {
    if (holders_ > 0) --holders_;
  }
  int holders() const { return holders_; }

 private:
  bool switched_ = false;
  int holders_ = 0;
};
