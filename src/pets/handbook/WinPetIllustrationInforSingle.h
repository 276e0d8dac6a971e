#pragma once
// WinPetIllustrationInforSingle: a capture area's marker on the world map,
// showing the area's core pet. On the world map it is lit once the player
// has captured in an area of that pet, dimmed otherwise, and a click opens
// the pet's item details; on the offline-income map every marker is lit,
// an area that cannot be chosen for idle capture is faded, and a click
// picks the area (a faded one tips): the offline-income window
// ("WinOffLineIncome", by its class name, when open) gets the area through
// its named call SetBattleId, and the offline-income map closes.
//
// Its four sprite loads run on the marker; the look is applied once all four
// have answered (a waiting routine polls every 0.1 s).
//
// Threads: main thread only.

#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"
#include "ui/windows/WinBase.h"
#include "world/HandbookOnMap.h"

class WinPetIllustrationInforSingle : public WinBase {
 public:
  static constexpr const char* kOfflineIncomeWindow = "WinOffLineIncome";
  // Argument: the chosen area's battle id (int64_t).
  static constexpr const char* kSetBattleId = "SetBattleId";
  static constexpr const char* kMissingPet =
      "#图鉴# 配置有误！！！battle_field.json中core_pet字段“{0}” 在pet_main.json中找不到！！！";

  // The world maps set a marker up by name (HandbookOnMap).
  WinPetIllustrationInforSingle() {
    Receive(HandbookOnMap::kInitData, &WinPetIllustrationInforSingle::InitHabitat);
    Receive(HandbookOnMap::kSetBoolValue, &WinPetIllustrationInforSingle::SetBoolValue);
  }
  WinPetIllustrationInforSingle(const WinPetIllustrationInforSingle& other) : WinBase(other) {}

  int32_t _evolveType1 = 0, _evolveType2 = 0;
  Config::Ptr<Config::PetData> _petData_Config;
  Config::Ptr<Config::BattleField> _battleField_Config;
  engine::Ref<engine::SceneObject> _unLockPetIcon, _unLockPetBorder, _lockPetIcon, _lockPetBorder, _unLock, _lock;
  std::array<bool, 4> _isLoadDone{};
  bool _isOpenInOfflineIncome = false;
  engine::RoutineHandle _waitLoadDone;

  static void Register();
  int32_t EvolveType1() const { return _evolveType1; }
  int32_t EvolveType2() const { return _evolveType2; }
  const Config::Ptr<Config::PetData>& PetData_Config() const { return _petData_Config; }
  const Config::Ptr<Config::BattleField>& BattleField_Config() const { return _battleField_Config; }

  void InitData(Config::Ptr<Config::BattleField> battleField, bool flag);
  void InitHabitat(HandbookOnMap::HabitatMarker marker) { InitData(std::move(marker.field), marker.owned); }
  void SetBoolValue(bool value) { _isOpenInOfflineIncome = value; }
  void CheckOwnPetIllustration(bool flag);
  void ClickPetIllustration();

 private:
  void LoadImages(bool flag);
};
