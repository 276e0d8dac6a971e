#pragma once
// TaskRunBtns: three buttons that start a ring task of one of the three ring
// types, each gated by the player level of its accept limit. It is opened
// with the NPC that offers the rings as its parameter; no menu of the client
// opens it yet (the NPC dialogue starts rings by the same rule).
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class NPC;

class TaskRunBtns : public MainWin {
 public:
  static constexpr const char* kClassName = "TaskRunBtns";
  static constexpr const char* kLevelTip = "-300334";
  static constexpr float kTipSeconds = 2;

  // The value is the ring type.
  enum class Btn_type : int32_t { firstBtn = 1, secendBtn = 2, threadBtn = 3, COUNT = 4 };
  // A button's object name as its type; none for another name.
  static std::optional<Btn_type> ParseBtnType(std::string_view name);

  static void Register();

  engine::Ref<NPC> owner;
  engine::Ref<engine::SceneObject> firstBtn, secendBtn, threadBtn;
  std::array<engine::Ref<engine::SceneObject>, 3> btnsArray;

  void OnInit(std::any param) override;
  void ShowUI(engine::SceneObject* clicked);
  void OnClick(Btn_type buttonType);
  static void SendTaskStartRing(int32_t ringType);

 protected:
  void Start() override;
};
