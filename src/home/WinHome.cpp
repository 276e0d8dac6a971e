#include "home/WinHome.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "items/WinNewBag.h"
#include "pets/roster/WinPet.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kNoPetText = "-1005687";
constexpr float kNoPetTipSeconds = 2;

engine::Ref<engine::SceneObject> Child(engine::SceneObject* parent, const char* path) {
  return engine::Ref<engine::SceneObject>(parent ? parent->Find(path) : nullptr);
}

}  // namespace

void WinHome::Register() { engine::ComponentRegistry::Register<WinHome>("WinHome"); }

void WinHome::Awake() {
  MainWin::Awake();
  OpenedHome = engine::Ref<WinHome>(this);
  engine::SceneObject* root = gameObject();
  _masterControl = Child(root, "MasterControl");
  _rightDownGroup = Child(_masterControl.get(), "RightDown");
  _switchButtonGroup = Child(_rightDownGroup.get(), "Mask/ButtonGroup");
  _pet_Btn = Child(_rightDownGroup.get(), "Mask/ButtonGroup/BT_Pet");
  _backpack_Btn = Child(_rightDownGroup.get(), "Mask/ButtonGroup/BT_Bag");
}

void WinHome::OnInit(std::any param) {
  if (const auto* type = std::any_cast<int32_t>(&param)) _mapType = static_cast<MapScene::MapType>(*type);
}

void WinHome::Start() {
  MainWin::Start();
  _openPetTip = Localization::GetString(kNoPetText).value_or(kNoPetText);
  const engine::Ref<WinHome> self(this);
  // The pet window's own openers (bag, tasks, result windows) show this
  // HUD's tip when there is no pet to show.
  WinPet::homeNoPetTip = [self] {
    WinHome* home = self.get();
    WindowManager* manager = WindowManager::Instance().get();
    if (home && manager) manager->ShowTip(home->_openPetTip, kNoPetTipSeconds, false, false);
  };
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
    WinPet::homeNoPetTip = nullptr;
  }
  MainWin::OnDestroy();
}

void WinHome::ClickPet() { OpenWinPetPage(); }

void WinHome::ClickBackpack() { WinNewBag::Open(WinNewBag::Type_open::Goods); }

bool WinHome::OpenWinPetPage(std::any objs) { return WinPet::OpenWinPetPage(std::move(objs)); }
