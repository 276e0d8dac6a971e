#pragma once
// WinRewardChoice ("bag_ui"/"RewardChoice"): the self-choice chest. The
// chest's prop_use is [n, group, group, ...]: the player picks n of the
// offered reward groups (each row shows its group's first entry), a pick
// beyond n lets go of the latest pick, and confirm sends the picks' positions
// in prop_use (Pb::UseSelectChest_Req, selectIndex) with the chest id and the
// number of chests. The bag controller closes the window on the answer
// ("WinClose") and hands the granted items to the reward manager.
//
// Parameter: std::vector<std::any>{int32 chest item id, int32 chests}.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class NDCBag;

class WinRewardChoice : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<> kWinClose{"WinClose"};
  static constexpr const char* kClassName = "WinRewardChoice";
  // The heading and the counter share this text; the heading passes two
  // arguments to a text made for three, so its format fails and the heading
  // shows the id.
  static constexpr const char* kCountText = "-300807";
  static constexpr const char* kTooFewTip = "-100689";
  static constexpr const char* kShortColour = "f50000";
  static constexpr const char* kDoneColour = "16bd40";

  WinRewardChoice() = default;
  WinRewardChoice(const WinRewardChoice& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> bg, top_text, down_text, Content, iten_clone, nextBtn, enterBtn;
  int32_t ID = 0;
  int32_t Num = 0;
  std::vector<int32_t> item_IDs;
  std::vector<engine::Ref<engine::SceneObject>> clone_list;
  std::vector<engine::Ref<engine::SceneObject>> choose_Tran;
  bool isCanChoose = false;
  engine::Ref<NDCBag> _NDCBag;

  void OnInit(std::any param) override;
  void InitShow();
  void WinClose() { Close(); }
  void Toggle(engine::SceneObject* row);
  void Confirm();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowCount();
};
