#pragma once
// WinOpenPostCard ("explore_ui"/"OpenPostCard"): a one-button window over a
// postcard spot (its parameter, an engine::Ref<PostcardTrigger>); a click
// anywhere on it asks the spot to make its postcard (or to unlock it on the
// server first). Nothing in the game opens it; it is registered by class
// name.
//
// Threads: main thread only.

#include <any>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class PostcardTrigger;

class WinOpenPostCard : public MainWin {
 public:
  static constexpr const char* kClassName = "WinOpenPostCard";
  engine::Ref<PostcardTrigger> postcard;

  void OnInit(std::any param) override;
  void OnClick();

 protected:
  void Start() override;
};
