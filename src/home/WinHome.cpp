#include "home/WinHome.h"

#include "actors/HomeWindow.h"
#include "battle/dungeon/WinCopyBattle.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "items/WinNewBag.h"
#include "net/Messenger.h"
#include "pets/roster/WinPet.h"
#include "tables/MapTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "world/MapSceneManager.h"
#include "world/MapStandIns.h"
#include "world/WinMinMap.h"

namespace {

constexpr const char* kNoPetText = "-1005687";
constexpr float kNoPetTipSeconds = 2;

engine::Ref<engine::SceneObject> Child(engine::SceneObject* parent, const char* path) {
  return engine::Ref<engine::SceneObject>(parent ? parent->Find(path) : nullptr);
}

}  // namespace

void WinHome::Register() {
  engine::ComponentRegistry::Register<WinHome>("WinHome");
  // The plug the HUD adds on every map.
  engine::ComponentRegistry::Register<WinMinMap>("WinMinMap");
}

void WinHome::Awake() {
  MainWin::Awake();
  OpenedHome = engine::Ref<WinHome>(this);
  // What the layers below ask of the open HUD by name (actors/HomeWindow.h).
  Receive(HomeWindow::kControlHomeActive, &WinHome::ControlHomeActiveCall);
  Receive(HomeWindow::kBattleStart, &WinHome::BattleStart);
  Receive(HomeWindow::kBattleEnd, &WinHome::BattleEnd);
  Receive(HomeWindow::kLeaveCopy, &WinHome::LeaveCopy);
  Receive(HomeWindow::kOpenWinPetPage, &WinHome::OpenWinPetPage);
  Receive(WinPet::kShowNoPetTip, &WinHome::ShowNoPetTip);
  engine::SceneObject* root = gameObject();
  _masterControl = Child(root, "MasterControl");
  _rightDownGroup = Child(_masterControl.get(), "RightDown");
  _switchButtonGroup = Child(_rightDownGroup.get(), "Mask/ButtonGroup");
  _pet_Btn = Child(_rightDownGroup.get(), "Mask/ButtonGroup/BT_Pet");
  _backpack_Btn = Child(_rightDownGroup.get(), "Mask/ButtonGroup/BT_Bag");
  _copyBattlePos = Child(_masterControl.get(), "CopyBattlePos");
  _minMapUIPos = Child(root, "MinMapPos");
}

void WinHome::OnInit(std::any param) {
  if (const auto* type = std::any_cast<int32_t>(&param)) _mapType = static_cast<MapScene::MapType>(*type);
}

void WinHome::Start() {
  MainWin::Start();
  _openPetTip = Localization::GetString(kNoPetText).value_or(kNoPetText);
  const engine::Ref<WinHome> self(this);
  SetUpPages();
  if (_pet_Btn)
    AddEventCallBack(_pet_Btn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { ClickPet(); }),
                     UIType::UIOpenButton);
  if (_backpack_Btn)
    AddEventCallBack(_backpack_Btn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { ClickBackpack(); }),
                     UIType::UIOpenButton);
}

void WinHome::OnDestroy() {
  if (OpenedHome.get() == this) {
    OpenedHome = {};
  }
  MainWin::OnDestroy();
}

void WinHome::ClickPet() { OpenWinPetPage(); }

void WinHome::ClickBackpack() { WinNewBag::Open(WinNewBag::Type_open::Goods); }

bool WinHome::OpenWinPetPage(std::any objs) { return WinPet::OpenWinPetPage(std::move(objs)); }

void WinHome::SetUpPages() {
  // The corner map on every map: it also finds the player's city.
  if (!GetWinPlug<WinMinMap>()) AddWinPlug<WinMinMap>(BundlePath::map_ui, PlugWinFile::MinMap, _minMapUIPos.get());
  if (_mapType == MapScene::MapType::Copy) {
    // Not waited for: the page fills itself from the map scene's wave notice.
    if (!GetWinPlug<WinCopyBattle>())
      AddWinPlug<WinCopyBattle>(BundlePath::gamecopy_ui, PlugWinFile::CopyBattle, _copyBattlePos.get());
  } else if (WinCopyBattle* page = GetWinPlug<WinCopyBattle>()) {
    page->Close();
  }
}

MapScene::MapType WinHome::CurrentMapType() const {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->mapConfig) return static_cast<MapScene::MapType>(scene->mapConfig->map_type);
  return _mapType;
}

bool WinHome::ShowRefused(bool isDaramOpen) {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->IsInBattle()) return true;
  WindowManager* manager = WindowManager::Instance().get();
  if (manager && manager->GetWindow("WinNpcDialog")) return true;
  return !isDaramOpen && MapDramas::MyDrama();
}

void WinHome::ControlHomeActive(bool show, bool isDaramOpen) {
  if (show && ShowRefused(isDaramOpen)) return;
  if (_masterControl) _masterControl->SetActive(show);
  Messenger::Broadcast("WinhomeUIShowOrHide", show);
  const MapScene::MapType type = CurrentMapType();
  if (type == MapScene::MapType::Global || type == MapScene::MapType::Copy)
    if (WinMinMap* map = GetWinPlug<WinMinMap>()) map->SetMiniMapActive(show);
  SetActiveOrHideCopyBattle(show);
}

void WinHome::SetActiveOrHideCopyBattle(bool show) {
  if (WinCopyBattle* page = GetWinPlug<WinCopyBattle>()) page->ShowCopyBattlePage(show);
}

void WinHome::ControlHomeActiveCall(HomeWindow::ActiveSwitch change) { ControlHomeActive(change.show, change.isDaramOpen); }

void WinHome::BattleStart() {
  ControlHomeActive(false, false);
  if (WinCopyBattle* page = GetWinPlug<WinCopyBattle>()) page->SetPageVisible(false);
}

void WinHome::LeaveCopy() {
  if (WinCopyBattle* page = GetWinPlug<WinCopyBattle>()) page->OnExit();
}

void WinHome::ShowNoPetTip() {
  // Before the first frame the tip's text is not read yet: no tip.
  WindowManager* manager = WindowManager::Instance().get();
  if (manager && !_openPetTip.empty()) manager->ShowTip(_openPetTip, kNoPetTipSeconds, false, false);
}

void WinHome::BattleEnd() {
  ControlHomeActive(WinPet::Find() == nullptr, false);
  if (CurrentMapType() != MapScene::MapType::Copy) return;
  if (WinCopyBattle* page = GetWinPlug<WinCopyBattle>()) page->SetPageVisible(true);
}
