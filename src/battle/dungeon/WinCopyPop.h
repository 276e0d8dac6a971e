#pragma once
// WinCopyPop: the compact entrance pop-up. It names the entrance's dungeon,
// offers the group's first three difficulties (a difficulty above the
// player's level shows its suggested level and is never the default, but
// can be chosen), shows the chosen one's progress or runs left, enters at
// once (no trial, no level gate) and resets. The chosen cell is this
// pop-up's own.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "model/DungeonModel.h"
#include "ui/windows/MainWin.h"

class GameCopyTrigger;
class NDCGameCopy;

class WinCopyPop : public MainWin {
 public:
  static constexpr int kShownCells = 3;

  engine::Ref<GameCopyTrigger> gameCopyTrigger;
  engine::Ref<engine::SceneObject> mMask, Title, Content, BottomDescribe, EnterCopy, Reset;
  std::vector<engine::Ref<engine::SceneObject>> Golist;
  engine::Ref<engine::SceneObject> currentItem;
  int32_t copyID = 0;
  std::optional<Model::CopyProcess> currentCopyProcess;

  void OnInit(std::any param) override;
  void Init();
  void SetDefaultDifficult(engine::SceneObject* cell);
  void OnDifficult(engine::SceneObject* cell);
  void UpdateCopyProcess();
  void UpdateDisplay(const std::optional<Model::CopyProcess>& process);
  void OnEntryCopy();
  void OnResetCopy();
  void CloseByMask();
  int32_t Group() const;

  void RecFb_ProcessChanged_Notify(std::any message);
  void OnRecFb_GetFbProcess_Response(std::any message);
  void OnRecFb_ResetProcess_Response(std::any message);

 protected:
  void Awake() override;
  void Start() override;

 private:
  NDCGameCopy* ndc_ = nullptr;
};
