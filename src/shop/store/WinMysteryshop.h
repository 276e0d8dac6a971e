#pragma once
// WinMysteryshop: the store window ("mysteryshop_ui"/"Mysteryshop", full
// screen with cover) of four panels: the mystery shop (the mysterious shop
// with its paid refresh and countdown, beside the gold, achievement, arena,
// club and hunting shops), the camp store (prices lowered by the player's
// prestige), the family store and a plain shop panel. Opened with
// [PanelType, ShopType] (WindowManager::CreateMysteryshop); no parameter
// opens the gold shop, a shorter array the mysterious shop.
//
// The left menu lists the panel's shop types in table order; the centre
// shows the selected type's goods, whose names, prices, limits and order
// come from the store table and whose counts left come from the server.
// The window keeps the last answer of each shop type while it lives; each
// answer is filed under the shop type selected when it arrives. Every list
// answer restarts the home screen's refresh countdown. Goods cells are
// kept and reused from answer to answer. A cell opens the purchase dialog
// WinMysteryShopItemInforSingle with a copy of its row.
//
// The mysterious shop's countdown asks for the list again when it reaches
// 0, at once when an answer already says 0.
// An answer without goods state changes nothing.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "protocol/activity/activity_records.pb.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/MysteryshopTypes.h"

namespace Config {
struct StoreShopData;
}
namespace Pb {
class Store_List_Response;
class Store_Refreash_Response;
class Store_ItemBuy_Response;
}  // namespace Pb
class NDCShop;

class WinMysteryshop : public MainWin, public MysteryshopTypes {
 public:
  static constexpr const char* kClassName = "WinMysteryshop";
  static constexpr const char* kRed = "<color=#ff4443>";
  static constexpr float kTipSeconds = 2;

  static void Register();

  WinMysteryshop();

  void OnInit(std::any param) override;
  void Close() override;

  // --- Answers of the shop controller ---
  void OnStore_List_Response(const Pb::Store_List_Response& response);
  void OnStore_Refreash_Response(const Pb::Store_Refreash_Response& response);
  void OnStore_ItemBuy_Response(const Pb::Store_ItemBuy_Response& response);

  // --- What the player does ---
  void OnClickSelectShop(engine::SceneObject* button);
  void OnClickUpdateList();
  void OnOpenBuyItem(int32_t itemId);
  void OnDiamondsChange();

  // --- For the tests and the benchmark ---
  int32_t panelType() const { return _panelType; }
  int32_t shopType() const { return _shopType; }
  int32_t currCost() const { return _currCost; }
  int32_t currTime() const { return _currTime; }
  const std::map<int32_t, Pb::MysteryStoreRefresh>& storeList() const { return _storeList; }
  // The goods cells shown, in order.
  std::vector<engine::SceneObject*> ShownCells() const;
  // Files an answer's goods as a list answer for `mode` does.
  void ApplyList(int32_t mode, const Pb::MysteryStoreRefresh& data);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckShopType();
  void SelectShop(int32_t type);
  void ShowBlocks();
  void DrawTitle();
  void SendList();
  void LoadShopList();
  void SetDataAndClone(const Pb::MysteryStoreRefresh& data);
  void FillCell(engine::SceneObject* cell, const Config::StoreShopData& row, int32_t campDiscount);
  engine::SceneObject* CellAt(size_t index);
  struct CellSprites {
    std::string border, icon, currency, ribbon;
  };
  // What a cell was last filled from; a cell whose goods, item row, camp
  // discount and player level are unchanged is left as it is.
  struct CellFill {
    Config::Ptr<Config::StoreShopData> row;
    std::shared_ptr<const void> item;
    int32_t campDiscount = 0;
    int32_t level = 0;
  };
  void LoadCellSprite(std::string& shown, const char* bundle, const std::string& name, engine::SceneObject* node);
  void InitCampStore();
  void OpenRuleDic();
  void OnClickCoinAdd();
  void OnClickGoldsAdd();
  void DrawCountdown();
  void DrawCoinImage();
  engine::Routine UpdateTime();

  engine::Ref<NDCShop> _NDCShop;
  MessengerListener listener;
  int32_t _panelType = PT_Mysteryshop;
  int32_t _initType = Qz_Gold;
  int32_t _shopType = 0;
  std::map<int32_t, Pb::MysteryStoreRefresh> _storeList;
  std::map<int32_t, engine::Ref<engine::SceneObject>> _leftMenueDic;
  std::vector<int32_t> _currCoinType;
  int32_t _currCost = 0;
  int32_t _currTime = 0;
  bool _isStartTime = true;
  engine::RoutineHandle _countdown;
  std::vector<engine::Ref<engine::SceneObject>> _cells;
  // The sprite names each cell was given (cells live as long as the window).
  std::unordered_map<const engine::SceneObject*, CellSprites> _cellSprites;
  std::unordered_map<const engine::SceneObject*, CellFill> _cellFills;
  engine::Ref<engine::SceneObject> _bg0, _bg, _close, _titleText, _rule, _content, _template, _leftContent,
      _menuTemplate, _update, _updateCost, _updateTime, _camp, _campDetail, _prestige, _discount, _coin, _coinAdd,
      _coinText, _coinImage, _golds, _goldsAdd, _goldsText;
};
