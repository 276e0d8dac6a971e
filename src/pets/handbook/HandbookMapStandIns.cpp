#include "pets/handbook/HandbookMapStandIns.h"

#include "engine/core/ComponentRegistry.h"
#include "pets/handbook/WinIllustration.h"
#include "pets/handbook/WinPetIllustrationInforSingle.h"
#include "pets/handbook/WinPetIllustrationScreenEvolveType.h"
#include "world/MapStandIns.h"
#include "world/WinWorldMap.h"
#include "world/WinWorldMapOfflineIncome.h"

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

void OfflineIncomeHooks::BindPicker() {
  mapOpen = [] { return WinWorldMapOfflineIncome::Open() != nullptr; };
  CheackIsCanHangup = [](int64_t id) {
    WinWorldMapOfflineIncome* picker = WinWorldMapOfflineIncome::Open();
    return picker && picker->CheackIsCanHangup(id);
  };
  closeMap = [] {
    if (WinWorldMapOfflineIncome* picker = WinWorldMapOfflineIncome::Open()) picker->Close();
  };
  // The offline-income window is a later part: the pick is recorded.
  if (!SetBattleId) SetBattleId = [](int64_t id) { MapStandIns::Record("SetBattleId " + std::to_string(id)); };
}

namespace HandbookMapStandIns {

void Register() {
  if (!engine::ComponentRegistry::Find("WinWorldMap"))
    engine::ComponentRegistry::Register<WinWorldMap>("WinWorldMap");
  if (!engine::ComponentRegistry::Find("WinWorldMapOfflineIncome"))
    engine::ComponentRegistry::Register<WinWorldMapOfflineIncome>("WinWorldMapOfflineIncome");
  if (!engine::ComponentRegistry::Find("WInRewardItemInfo"))
    engine::ComponentRegistry::Register<WInRewardItemInfoStandIn>("WInRewardItemInfo");
  OfflineIncomeHooks::BindPicker();
}

}  // namespace HandbookMapStandIns
