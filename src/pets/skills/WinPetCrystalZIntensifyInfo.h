#pragma once
// WinPetCrystalZIntensifyInfo: the intensify window. It lists the player's
// other crystals as material (free crystals first, then the weakest first),
// lets the player pick them one by one or every free crystal of a star
// count at once, previews the level, experience and main-property growth
// the target would reach and the gold it would cost, refuses picks the gold
// or the levels do not allow, and sends the picks in one request (30021).
// The answer ("RevPetZcrystalUpLv") refills it from the crystal's new state.
//
// A pick is refused when the target's provisional level has reached the
// level bound of the target's own row.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "pets/skills/WinPetCrystalZ.h"
#include "ui/windows/MainWin.h"

class VerticalScrollRect;

namespace Config {
struct ZCrystalLvl;
struct ZCrystalMain;
}  // namespace Config

class WinPetCrystalZIntensifyInfo : public MainWin {
 public:
  using ItemPtr = WinPetCrystalZ::ItemPtr;
  struct Args {
    WinPetCrystalZ::BagRecord record;
    int64_t petId = 0;
    WinPetCrystalZ::SharedRecords objs;  // the bag's records; none from the detail
  };
  struct ZCrystalItemInfo {
    ItemPtr itemBase;
    bool ischoose = false;
  };
  static constexpr int kStarToggles = 4;

  WinPetCrystalZIntensifyInfo() = default;
  WinPetCrystalZIntensifyInfo(const WinPetCrystalZIntensifyInfo& other) : MainWin(other) {}

  WinPetCrystalZ::BagRecord save_crystalZBagData;
  int64_t save_pet = 0;
  WinPetCrystalZ::SharedRecords save_item_bags;
  std::vector<ZCrystalItemInfo> ZCrystalItemsList;
  std::map<int32_t, ItemPtr> ZCrystalItems;
  int32_t TempExp = 0;
  int32_t TempLv = 0;
  int64_t TempGold = 0;
  WinPetCrystalZ::CrystalZItemData saveCrystalZItemData;
  bool IsDestroy = false;
  std::unique_ptr<WinPetParent> winPetParent;
  engine::Ref<VerticalScrollRect> scroll;
  std::array<engine::Ref<engine::SceneObject>, kStarToggles> toggles;

  static void Register();
  void OnInit(std::any param) override;
  // Restarts from the crystal's real state and redraws everything.
  void InitData();
  void Close() override;

  static int32_t GetLvlExp(const Config::ZCrystalLvl* row, const Config::ZCrystalMain* target);
  static int32_t GetDevourLvlExp(const Config::ZCrystalLvl* row, const Config::ZCrystalMain* material);
  // Picks or unpicks row `index`; false when refused (the row unchanged).
  bool RefreshZCrystalItemProperty(bool pick, int index, engine::SceneObject* cell, bool showTip);
  bool PreviewExp(int32_t delta, const Model::ItemBase& material, bool add, bool showTip);
  void OnMaterialClick(int index, engine::SceneObject* cell);
  // Applies toggle k's (1 to 4 stars) new state to every free crystal of k
  // stars in list order; the first refusal stops and switches it off.
  void OnStarToggle(int stars, bool on);
  void OnIntensify();
  ItemPtr Target() const { return save_crystalZBagData ? save_crystalZBagData->item : nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Setup();
  void BuildList();
  void DrawCell(int index, engine::SceneObject* cell);
  void Inspect(int index, engine::SceneObject* cell);
  void ShowGrowth();
  void ShowGold();
  void Answer(std::any);
  engine::SceneObject* VisibleCell(int index) const;
  bool setUp_ = false;
};
