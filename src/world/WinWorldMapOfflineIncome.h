#pragma once
// A reduced world map on which the player picks the capture area where
// offline income is earned: the habitats of the pet species the player owns
// in the handbook, on the current map; the areas offline income allows are
// bright and can be picked (the choice goes to the offline-income window and
// the picker closes), the others are dimmed and tip. No lists, bosses,
// travel buttons or player marker.
//
// Opened from bundle "map_ui", template "WorldMapOfflineIncome", with a
// two-element parameter: the pet picked last (int) and the allowed area ids
// (a collection of int).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class WinWorldMapOfflineIncome : public MainWin {
 public:
  WinWorldMapOfflineIncome() = default;
  WinWorldMapOfflineIncome(const WinWorldMapOfflineIncome& other) : MainWin(other) {}

  static WinWorldMapOfflineIncome* Open();

  int32_t _recordLastClickPetIllstrationID = 0;
  std::vector<int64_t> _battleList;
  std::vector<int32_t> _petIDList;

  // The opening parameter: std::vector<std::any>{int, std::vector<int>}
  // (or of int64_t ids).
  void OnInit(std::any param) override;
  bool CheackIsCanHangup(int64_t id) const;
  void ClickClose() { Close(); }
  engine::SceneObject* GetPetAreaGroup() const { return _petAreaGroup.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::SceneObject> _back, _legendBossBtn, _showNpcBtn, _map, _petAreaGroup, _petAreaMarker;

  void InitPetIllustrationArea();
};
