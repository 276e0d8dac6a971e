#include "pets/handbook/HandbookMapStandIns.h"

#include "engine/core/ComponentRegistry.h"
#include "pets/handbook/WinIllustration.h"
#include "pets/handbook/WinPetIllustrationInforSingle.h"
#include "pets/handbook/WinPetIllustrationScreenEvolveType.h"
#include "world/WinWorldMap.h"
#include "world/WinWorldMapOfflineIncome.h"

void WInRewardItemInfoStandIn::OnInit(std::any p) {
  MainWin::OnInit(p);
  if (const auto* ids = std::any_cast<std::vector<int32_t>>(&p)) param = *ids;
}

namespace HandbookMapStandIns {

void Register() {
  if (!engine::ComponentRegistry::Find("WinWorldMap"))
    engine::ComponentRegistry::Register<WinWorldMap>("WinWorldMap");
  if (!engine::ComponentRegistry::Find("WinWorldMapOfflineIncome"))
    engine::ComponentRegistry::Register<WinWorldMapOfflineIncome>("WinWorldMapOfflineIncome");
  if (!engine::ComponentRegistry::Find("WInRewardItemInfo"))
    engine::ComponentRegistry::Register<WInRewardItemInfoStandIn>("WInRewardItemInfo");
  WorldMapHooks::initHabitatMarker = [](engine::SceneObject* marker, Config::Ptr<Config::BattleField> field,
                                        bool owned) {
    marker->AddComponent<WinPetIllustrationInforSingle>()->InitData(std::move(field), owned);
  };
  WorldMapHooks::setOfflineIncomeMode = [](engine::SceneObject* marker) {
    if (auto* cell = marker->GetComponent<WinPetIllustrationInforSingle>()) cell->SetBoolValue(true);
  };
  WorldMapHooks::addHabitatFilter = [](engine::SceneObject* parent) {
    if (!parent->GetComponent<WinPetIllustrationScreenEvolveType>())
      parent->AddComponent<WinPetIllustrationScreenEvolveType>();
  };
  WorldMapHooks::screenEvolve = [](engine::SceneObject* parent, int kind) {
    if (auto* filter = parent->GetComponent<WinPetIllustrationScreenEvolveType>()) filter->ScreenEvolve(kind);
  };
  WorldMapHooks::closeHandbook = [] {
    if (WinIllustration* handbook = WinIllustration::Open()) handbook->ClickClose();
  };
}

}  // namespace HandbookMapStandIns
