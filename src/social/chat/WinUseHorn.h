#pragma once
// WinUseHorn ("chat_ui"/"use_horn"): the loudspeaker chooser, a small panel
// that slides up from 300 units below. The big and the small loudspeaker
// buttons mark the chosen one; the backdrop closes it, sliding the panel
// back down. Nothing opens it yet; it is registered by class name, and its
// send button sends nothing (the world chat's loudspeaker toggle on the chat
// page is what marks a loudspeaker message).
//
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

class WinUseHorn : public MainWin {
 public:
  static constexpr const char* kClassName = "WinUseHorn";
  static constexpr float kSlide = 300;
  static constexpr float kSlideSeconds = 1;
  enum class type_btn : int32_t { bgBtn = 0, bigHornBtn = 1, smallHornBtn = 2, sendBtn = 3, COUNT = 4 };

  static void Register();

  engine::Ref<engine::SceneObject> bg, bigHornBtn, smallHornBtn;

  void Close() override;
  void OnClick(type_btn button);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine CloseIE();
};
