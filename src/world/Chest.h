#pragma once
// Chest: an exploration chest standing at its row's place of the map. The
// map cells add the component when they load the chest's object and destroy
// it (keeping the object in their pool) when they unload. Near a closed
// chest the hand of WinEnterChest floats over it; its tap opens the detail
// window ("WinChestDetail", by class name: it lives with the bag's windows
// above the map and receives the chest as an engine::Ref<Chest>), whose
// confirmation walks the player up
// (ReadyToOpen), dismounts (the opening is given up, stick and camera
// back, when the map server has not dismounted it within 5 s), plays the opening while a 2 s bar fills, shows
// the chest's opened pose and effect and sends ProbeOpenChest (30504).
// A chest already opened (state 2 in the role's exploration record) shows
// its opened pose and never offers the hand.
//
// ChestDiction lists the closed chests placed so far by chest id, weakly:
// an entry is replaced by the next chest of its id, never removed, and
// names no chest once its component is destroyed.
//
// Proximity checks run on frames whose number modulo 6 is the chest id
// modulo 6.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "tables/RewardTables.h"
#include "ui/windows/HideFlag.h"
#include "ui/windows/MainWin.h"
#include "world/WinEnterButton.h"

class NDCProbe;
class WinChestProcess;
class WinEnterChest;

class Chest : public engine::Component {
 public:
  static constexpr float ChestRange = 3.0f;
  static constexpr float kClickRange = 15;

  Config::Ptr<Config::ChestItem> config;
  engine::Ref<NDCProbe> _NDCProbe;
  engine::Ref<engine::SceneObject> ChestFxNormal;
  engine::Ref<engine::SceneObject> ChestOpen;
  engine::Ref<WinEnterChest> enterChes;
  static inline std::map<int32_t, engine::Ref<Chest>> ChestDiction;
  static inline bool isPause = false;
  bool inautorange = false;
  engine::Ref<WinChestProcess> winChestProcess;
  engine::Vector3 BeginVect;
  float InitDeep = 0;

  void Init(Config::Ptr<Config::ChestItem> row);
  void OnClick();
  void ReadyToOpen();
  void OpenChest();
  void OpenWinEnterCallBack(MainWin* window);
  void CreatChestProcess(MainWin* window);
  // The row's chest is opened in the role's exploration record.
  bool Opened() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadIdleEffect();
  engine::Routine Opening();
  engine::Routine FinishOpening();
  void ZoomCamera();
  // The stick shown again and the follow camera back at its distance.
  void ReturnCamera();
  void ShowOpenedPose();
  void CloseHeldButton();
};

// The hand over the nearest closed chest, at (50, 70); hidden while
// `ishide` is set, the chest's idle effect is not loaded or gone, or an NPC
// dialogue is open.
class WinEnterChest : public WinEnterButton {
 public:
  static inline HideFlag ishide;
  engine::Ref<Chest> chest;

  void OnInit(std::any param) override;
  void ResetNpcData(Chest* target);
  Chest* Target() const { return chest.get(); }

 protected:
  engine::SceneObject* TargetObject() const override;
  void OnHand() override;
  bool HiddenByClass() const override;
};
