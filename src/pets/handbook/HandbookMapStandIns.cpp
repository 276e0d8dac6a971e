#include "pets/handbook/HandbookMapStandIns.h"

#include "engine/core/ComponentRegistry.h"
#include "pets/handbook/WinIllustration.h"

void WinWorldMapStandIn::Awake() {
  MainWin::Awake();
  _petAreaGroup = engine::Ref<engine::SceneObject>(gameObject()->Find("PetAreaGroup"));
}

void WinWorldMapStandIn::OnInit(std::any p) {
  MainWin::OnInit(p);
  if (const auto* row = std::any_cast<Config::Ptr<Config::PetData>>(&p)) param = *row;
}

void WinWorldMapStandIn::Close() {
  if (WinIllustration* handbook = WinIllustration::Open()) handbook->ClickClose();
  MainWin::Close();
}

void WInRewardItemInfoStandIn::OnInit(std::any p) {
  MainWin::OnInit(p);
  if (const auto* ids = std::any_cast<std::vector<int32_t>>(&p)) param = *ids;
}

void OfflineIncomeHooks::Reset() {
  mapOpen = nullptr;
  CheackIsCanHangup = nullptr;
  SetBattleId = nullptr;
  closeMap = nullptr;
}

namespace HandbookMapStandIns {

void Register() {
  if (!engine::ComponentRegistry::Find("WinWorldMap"))
    engine::ComponentRegistry::Register<WinWorldMapStandIn>("WinWorldMap");
  if (!engine::ComponentRegistry::Find("WInRewardItemInfo"))
    engine::ComponentRegistry::Register<WInRewardItemInfoStandIn>("WInRewardItemInfo");
}

}  // namespace HandbookMapStandIns
