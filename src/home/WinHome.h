#pragma once
// WinHome: the heads-up display of every map scene, opened by the map
// scene's start routine from "homeui"/"home" with the map's type as its
// parameter. At most one exists; while it does, OpenedHome refers to it.
//
// Built so far: the map type, the lower-right button row's pet button
// ("MasterControl/RightDown/Mask/ButtonGroup/BT_Pet"), which opens the pet
// window when the player owns an identified pet and otherwise shows the
// no-pet tip (text -1005687, 2 s), and the backpack button beside it
// ("MasterControl/RightDown/Mask/ButtonGroup/BT_Bag"), which opens the bag
// (WinNewBag) on its goods page. Of its plug pages, the mini map (WinMinMap,
// added at "MinMapPos" on every map; it decides the player's city) and the
// dungeon battle page (WinCopyBattle): added at "MasterControl/CopyBattlePos"
// when the HUD starts on a dungeon map (type 2), closed on any other map,
// shown again when a battle ends. The show/hide of its content
// (MasterControl) with the mini map and the dungeon page: hidden when a
// battle takes the screen, shown again when it ends unless the pet window is
// open. The layers below (the map's gates, rooms, rides and objects, the NPC
// dialogue, the dramas, the battle session, path travel) find the open HUD
// by its class name and call ControlHomeActive, BattleStart, BattleEnd,
// LeaveCopy and OpenWinPetPage by name (actors/HomeWindow.h). The HUD's
// other groups, buttons, plug windows and reactions are not built yet.
//
// Threads: main thread only.

#include <any>
#include <string>

#include "actors/HomeWindow.h"
#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"
#include "world/MapScene.h"

class WinHome : public MainWin {
 public:
  WinHome() = default;
  WinHome(const WinHome& other) : MainWin(other) {}

  // The HUD while it exists, else none.
  static inline engine::Ref<WinHome> OpenedHome;

  static void Register();

  // A boxed int32 map type; none keeps the world map.
  void OnInit(std::any param) override;
  MapScene::MapType MapType() const { return _mapType; }

  // The pet button.
  void ClickPet();
  // Opens the pet window on the page the parameters name (as WinPet's
  // OnInit reads them; none for its default page) when the player owns an
  // identified pet, else the no-pet tip. True when the window opens.
  bool OpenWinPetPage(std::any objs = {});
  // The backpack button.
  void ClickBackpack();
  // The backpack button's object, where items fly to; none without it.
  engine::SceneObject* GetBackpackButton() const { return _backpack_Btn.get(); }

  // Shows or hides the HUD's content, its mini map (on the open world and
  // dungeon maps) and its dungeon page. A show is
  // refused, changing nothing, while the current map scene is in a battle,
  // while the NPC dialogue window is open, or while the player's cutscene
  // plays unless isDaramOpen (the cutscene itself asks). A hide always runs.
  // Broadcasts "WinhomeUIShowOrHide" with `show` when not refused.
  void ControlHomeActive(bool show, bool isDaramOpen);
  // ControlHomeActive as the layers below call it by name.
  void ControlHomeActiveCall(HomeWindow::ActiveSwitch change);
  // A battle takes the screen: the HUD's content and its dungeon page hide.
  void BattleStart();
  // A walk to another map from inside a dungeon: the dungeon page, when the
  // HUD has it, asks whether to leave.
  void LeaveCopy();
  // Shows or hides the dungeon battle page's panel, when the HUD has it.
  void SetActiveOrHideCopyBattle(bool show);
  // After a battle: the HUD shows again unless the pet window is open; on a
  // dungeon map the dungeon battle page shows again.
  void BattleEnd();
  // The pet window's openers (bag, tasks, result windows) ask the open HUD
  // by name (WinPet::kShowNoPetTip) when there is no pet to show.
  void ShowNoPetTip();

  engine::Ref<engine::SceneObject> _masterControl, _rightDownGroup, _switchButtonGroup, _pet_Btn, _backpack_Btn;
  engine::Ref<engine::SceneObject> _copyBattlePos, _minMapUIPos;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The plug pages of the map type: the mini map on every map, the dungeon
  // battle page on a dungeon map only.
  void SetUpPages();
  // The current map scene's type, else the one the HUD was opened with.
  MapScene::MapType CurrentMapType() const;
  // Whether ControlHomeActive refuses a show now.
  static bool ShowRefused(bool isDaramOpen);

  MapScene::MapType _mapType = MapScene::MapType::Global;
  std::string _openPetTip;
};
