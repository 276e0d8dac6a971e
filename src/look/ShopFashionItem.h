#pragma once
// ShopFashionItem ("FashionItem" by class name): one cell of the shop's
// fashion list (a copy of the shop's "ItemCell", one per fashion row of
// either sex). It shows the fashion's icon, frame and name, whether the
// player owns it ("-300143" for good, or the time left), a wear label (owned
// "-300140", worn "-300141", tried on "-300146") and the choice mark.
//
// Choices are kept per body part in the shop's own maps (the FashionItem
// base): one for the player's sex, worn by the preview's own model, one for
// the other sex (looked at for giving). A tap on an owned fashion of the
// player's sex that is not worn sends the wear request (40002) at once; the
// cell shows it worn when the equip notice (40004) names it. Any other tap
// chooses it for trying on. Every choice fires OnTryFashion, which the shop
// passes to its detail panel and preview.
//
// The shop's maps and current cells are weak: a destroyed cell leaves them.
// StartShop empties the maps when a shop window starts, and the bag's
// fashion centre empties them when it starts.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "look/FashionState.h"
#include "ui/models/ModelServices.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct ClothesMainData;
}
namespace Pb {
class FashionDress_GetNew_Notify;
class FashionDress_EquipChanged_Notify;
}  // namespace Pb
class NDCShop;

class ShopFashionItem : public WinBase, public FashionItem {
 public:
  static constexpr const char* kClassName = "FashionItem";
  // The shop's named call that drops a part's accessory from its preview
  // (argument: the row as std::shared_ptr<Config::ClothesMainData>).
  static constexpr const char* kDischargeAdorn = "DischargeAdorn";
  static constexpr const char* kShopWindow = "WinShop";

  // The current cell of the player's sex and of the other sex.
  static inline engine::Ref<ShopFashionItem> CurrentCell;
  static inline engine::Ref<ShopFashionItem> ZengsongCurrentCell;

  static void Register();
  // A shop window starts: its maps and current cells start empty.
  static void StartShop();
  // The cell of fashion `id` in the shop's maps, when it still lives.
  static ShopFashionItem* CellOf(int32_t id);

  ShopFashionItem();
  ShopFashionItem(const ShopFashionItem& other);

  void InitFashionCell(std::shared_ptr<Config::ClothesMainData> SI);
  void SetDefaultEquip();
  void UpdateState();
  void ChangeWearState(FashionState wear);
  void ChangeSelectState();
  void SetFashionDefault();
  void OnZengsongDefault();
  void SetZengsongDefault() override;
  void OnNotSelected() override;
  void OnDischarge();
  void OnTimeOut();
  void OnRecFashionDressGetNewNotify(const Pb::FashionDress_GetNew_Notify& notice);
  void OnRecFashionDressEquipChangedNotify(const Pb::FashionDress_EquipChanged_Notify& notice);
  // Taps the cell (as the pointer does).
  void OnPointerClick();

  // Fired with the cell on every choice; the shop sets it.
  std::function<void(ShopFashionItem*)> OnTryFashion;

  bool IsHaveThisFashion = false;
  FashionState State() const { return mFashionState; }
  const std::shared_ptr<Config::ClothesMainData>& Row() const { return _row; }
  int32_t MainPart() const;
  bool Chosen() const;
  bool CountingDown() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void IntObj();
  void SetMark(bool shown);
  void FireTry();
  bool MySex() const;
  void StopCountDown();
  void StartCountDown(int64_t expiredTime);

  bool _looked = false;
  engine::Ref<engine::SceneObject> ItemNomal, ItemChoose, ItemLock, ItemName, OwnStateText, WearText, PropIcon;
  engine::Ref<NDCShop> _NDCShop;
  std::shared_ptr<Config::ClothesMainData> _row;
  FashionState mFashionState = FashionState::Non;
  engine::RoutineHandle TimeLoop;
};
