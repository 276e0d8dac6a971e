#pragma once
// WinChestProcess: the progress bar shown while the player gathers, opens a
// chest or picks up a box: a fraction on its child "Slider" and a line of
// text on its child "Text". The map objects close it through CloseBar; the
// same close runs when its object is destroyed by anything else.
//
// Threads: main thread only.

#include <string>

#include "ui/windows/MainWin.h"

class WinChestProcess : public MainWin {
 public:
  // 0 to 1.
  void SetValue(float fraction);
  void SetDescribe(const std::string& text);
  float value() const { return value_; }
  const std::string& describe() const { return describe_; }
  // The window's destroy handler: closes it.
  void CloseBar();

 protected:
  void OnDestroy() override;

 private:
  float value_ = 0;
  std::string describe_;
};
