#pragma once
// WinShopCenter: the main store ("shop_ui"/"ShopCenter", with cover). The
// left menu lists the stores of the shop-centre panel (4) in table order,
// then the lucky draw; the right side shows the selected store's goods as
// cells, filtered by the item-type tabs. Each store's last answer is cached
// while the window lives; a purchase asks again. Opened with nothing or with
// {store type, item id, draw page}: an item id opens its purchase dialog as
// soon as a list of a store selling it is shown.
//
// The lucky draw is a page of this same window: fourteen prize cells in a
// ring, draws of one or five that the server decides, a highlight that runs
// around the ring and slows until it stops on each prize in turn, the water
// of the lucky value and five boxes per wheel. A draw answer is applied to
// the wheel it was asked for; prize numbers outside that wheel, and any past
// the fifth, are dropped with a log line, so the highlight stops on every
// prize it keeps.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "protocol/activity/activity_records.pb.h"
#include "ui/windows/MainWin.h"

namespace engine {
class SceneObject;
}
namespace Model {
class Turntable;
}
namespace Config {
struct StoreShopData;
}
namespace Pb {
class Store_List_Response;
class Store_Refreash_Response;
class Store_ItemBuy_Response;
class TurnTableRsp;
class OpenTurnTableTreasureBoxRsp;
}  // namespace Pb
class NDCShop;
class NDCAccount;

class WinShopCenter : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<int64_t> kGoSelectPropPanel{"GoSelectPropPanel"};
  static constexpr engine::MessageKey<> kOnClickIntegralBtn{"OnClickIntegralBtn"};
  static constexpr engine::MessageKey<> kOnClickDiamondBtn{"OnClickDiamondBtn"};
  static constexpr const char* kClassName = "WinShopCenter";
  static constexpr const char* kRed = "<color=#ff4443>";
  // The panel and the store types the window names.
  static constexpr int32_t PT_Shop = 4;
  static constexpr int32_t Tehui_Gift = 201, Prop = 202, Treasure = 203;
  enum Prop_type : int32_t { All = 0, Orvelqiu = 1, PetCultivate = 2, Zjiejing = 3 };
  static constexpr int kCells = 14;
  // The ring positions of the highlight and the flash, clockwise from one
  // cell below the top-left corner.
  static const float kRing[kCells][2];

  static void Register();

  WinShopCenter();

  void OnInit(std::any param) override;
  void OnInitCurrency() override;
  // Fills a goods cell from its store row. The crystal shop's cells
  // (`crystal`) always word the discount as the text id does and keep the
  // template's limit label.
  static void FillGoodsCell(engine::SceneObject* cell, const Config::StoreShopData& row, bool crystal);
  // Jumps to the tools store with `id`'s purchase dialog pending.
  void GoSelectPropPanel(int32_t id);

  // --- Answers of the shop controller ---
  void OnStore_List_Response(const Pb::Store_List_Response& response);
  void OnStore_Refreash_Response(const Pb::Store_Refreash_Response& response);
  void OnStore_ItemBuy_Response(const Pb::Store_ItemBuy_Response& response);
  void OnItemLuckLottery(const Pb::TurnTableRsp& response);
  void OnOpenBox(const Pb::OpenTurnTableTreasureBoxRsp& response);

  // --- What the player does ---
  void OnShopMenue(engine::SceneObject* button);
  void OnPropType(engine::SceneObject* tab);
  void OnOpenBuyItem(engine::SceneObject* cell);
  void OnClickRaidersBtn();
  void OnClickIntegralBtn();
  void OnClickDiamondBtn();
  void OncikOnceBtn();
  void OnclickFiveTimesBtn();
  void OnClickBtnQues(int32_t category);
  void OnClickBonusReward(engine::SceneObject* box);
  void OnClickOpenBox(engine::SceneObject* box);
  void OnClickItem(engine::SceneObject* icon);
  void OnClickHelpBtn();
  void OnClickCrystalShopBtn();

  // The draw's lap count, 1 or 2 (uniform unless replaced, e.g. by tests).
  std::function<int32_t()> drawRandoms;

  // --- For the tests and the benchmark ---
  int32_t currentSaleType() const { return _currentSaleType; }
  int32_t currentPropType() const { return _currentPropType; }
  int32_t initializeToolID() const { return _initializeToolID; }
  int32_t diamond() const { return _diamond; }
  int ringIndex() const { return _i; }
  int stepsTaken() const { return _steps; }
  const std::vector<int>& stops() const { return _stopSteps; }
  const std::deque<int64_t>& queue() const { return _allIndianaIds; }
  bool buttonsBound() const { return _buttonsBound; }
  bool drawing() const { return _running; }
  int drawAnswers() const { return _drawAnswers; }
  const std::map<int32_t, Pb::MysteryStoreRefresh>& storeList() const { return _storeList; }
  std::vector<engine::SceneObject*> ShownCells() const;
  engine::SceneObject* Snatch() const { return _snatch.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Store side.
  void CreateLeftMenue();
  void SetSelectShopTab(int32_t type);
  void SetSelectPropTab(int32_t type);
  void UpdateShopProp();
  void SendShopList();
  void ApplyAnswer(const Pb::MysteryStoreRefresh& data);
  void InitShop(const Pb::MysteryStoreRefresh& data);
  void OpenBuyItem(int32_t rowId);
  void ShowStoreSide();
  void OnGoSelectPropPanel(int64_t id);
  // Draw page.
  void InitSnatch();
  void GetItemInfo();
  void SetItem();
  void SetBtn(int32_t once, int32_t five);
  void SwitchPage(int32_t diamond);
  void SetHangover();
  void SetAddedBonus(int32_t first);
  void DrawBox(int k, int32_t state);
  void AddAllClickEvent();
  void RemoveAllClickEvent();
  void WheelRotation();
  void StepRing();
  void FinishRun();
  void DrawCountdown();
  Model::Turntable* Record(int32_t diamond) const;
  int32_t FirstBox() const { return _diamond == 0 ? 1 : 6; }
  void Prompt(const std::string& text, std::function<void()> ok);
  engine::Routine WaiteForAnimation(std::map<int32_t, int64_t> items, float seconds);

  engine::Ref<NDCShop> _NDCShop;
  engine::Ref<NDCAccount> _NDCAccount;
  int32_t _currentSaleType = Tehui_Gift;
  int32_t _shopBigType = PT_Shop;
  int32_t _currentPropType = All;
  int32_t _initializeToolID = 0;
  int32_t _initTreasuertype = -1;
  bool _started = false;
  std::map<int32_t, Pb::MysteryStoreRefresh> _storeList;
  std::map<int32_t, engine::Ref<engine::SceneObject>> _leftMenueDic;
  engine::Ref<engine::SceneObject> _raidersBtn;
  std::vector<engine::Ref<engine::SceneObject>> _normalHadInstanced;
  std::vector<engine::Ref<engine::SceneObject>> _propTabs;
  engine::Ref<engine::SceneObject> _root, _close, _coinPos, _rightContent, _normalSale, _cellContent, _cellTemplate,
      _saleTip, _leftContent, _menuTemplate;

  // Draw page state.
  int32_t _diamond = 0;
  bool _snatchBuilt = false;
  int _i = 0;
  int _steps = 0;
  std::vector<int> _stopSteps;
  std::deque<int64_t> _allIndianaIds;
  int32_t _randoms = 0;
  float _waitTime = 0.1f, _waitTimeDelay = 0.03f;
  int _indianIdIndex = 0;
  std::map<int32_t, int64_t> _items;
  float _lastLuckyValue = 0;
  bool _buttonsBound = false;
  bool _running = false;
  int _drawAnswers = 0;
  // The wheel the pending draw was asked for.
  std::optional<int32_t> _pendingDraw;
  engine::RoutineHandle _closing;
  std::vector<int32_t> _integralId, _integralNum, _integralLable, _diamondId, _diamondNum, _diamondLable;
  std::vector<engine::Ref<engine::SceneObject>> _propArray, _addedBonusBtn, _go, _sixButtons;
  engine::Ref<engine::SceneObject> _snatch, _onceBtn, _fiveBtn, _integralBtn, _diamondBtn, _crystalBtn, _helpBtn, _trgImg,
      _orgImg, _selectImg, _noSelectImg, _highlight, _water, _flash, _awardsShow, _awardsBg, _awardsItem, _luckyValue,
      _timeRemaining, _aggregateValue;
  float _waterY = 0;
};
