#pragma once
// BagWindow: the goods page the two bag windows share, WinNewBag
// ("bag_ui"/"NewBag", WinNewBag.h) and the older WinBag ("bag_ui"/"bag",
// WinBag.h): the grid of BagGrid cells, the four kind filters, the sliding
// item tip with its six buttons, and the item actions those buttons start.
//
// The grid is rebuilt from the player's stacks at every load: n + 30 cells
// follow the template (n = every stack of the item store), filled in config
// id order with the goods (prop_type 2) only; a cell already named after
// its item only updates its count. Then the empty cells are laid out: at
// least 30 cells show, above 30 the last row of six is completed (and a
// whole empty row added when the row is full).
//
// Item actions (ChooseUseBtn, UseItem, one-key use and the whole-stack
// senders) pick by the item's kind between a request through NDCBag, a
// dialog (the use-count dialog, the reward choice, the mounts window), a
// jump (the item's link, the pet window, the alchemy tab) or a walk (a
// treasure map to its dig spot, a gacha ticket to the nearest gacha NPC).
// A level-locked item tips 160004 and sends nothing. The walks outlive the
// bag: their arrival holds no handle to it.
//
// Where the two windows differ (paths, the item filter, the tip's button
// table, the use kind tables, the slides) the subclass answers the virtual
// members below.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "model/ItemBase.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

class NDCBag;
class NDCPyrats;
namespace Config {
struct PropData;
}

class BagWindow : public MainWin {
 public:
  // WinNewBag.Type_open: the bag's tab.
  enum class Type_open : int32_t { Goods = 0, Alchemy = 1, Fashion = 2 };
  // The kind filter.
  enum class ITEM_TYPE : int32_t { all = 0, item = 10, skill = 11, other = 12 };
  // The buttons, decoded from the clicked object's name.
  enum class Bag_BtnType : int32_t {
    allBtn = 0,
    itemBtn = 1,
    skillBtn = 2,
    otherBtn = 3,
    OnekeyuseBtn = 4,
    getBtn = 5,
    useBtn = 6,
    sellBtn = 7,
    composeBtn = 8,
    lianjieBtn = 9,
    exitBtn = 10,
    COUNT = 11,
  };

  static constexpr const char* kUseLimitTip = "160004";
  static constexpr const char* kNoItemTip = "-100689";
  static constexpr const char* kNoOneKeyTip = "-300402";
  static constexpr const char* kLevelLineText = "-300622";
  static constexpr const char* kTreasurePlaceText = "-100690";
  static constexpr const char* kVisibleNull = "SetItemVisible tran or item is null! ";
  static constexpr int32_t kGachaTicket = 10050101;
  static constexpr int32_t kGachaTicket2 = 10050102;
  static constexpr int32_t kGachaShopType = 5;
  static constexpr int32_t kGoodsPropType = 2;
  static constexpr int32_t kLimitKindLevel = 4;
  static constexpr int kMinCells = 30;
  static constexpr int kRowCells = 6;
  static constexpr float kTipIn = -25;
  static constexpr float kTipOut = 700;
  static constexpr float kTipClosing = 694;

  BagWindow() = default;
  BagWindow(const BagWindow& other) : MainWin(other) {}

  // Registers both windows, the cell, the use, sell, use-info, synthesis
  // and submit dialogs.
  static void Register();

  // The level an item needs, when it is level-locked by its use limit
  // (its limit row's first condition is of the player-level kind); none
  // otherwise. A limit row without conditions is logged.
  static std::optional<int32_t> RequiredLevel(const Config::PropData& row);
  // Whether a player of `level` may use the item (no lock, or reached).
  static bool UseLimitPasses(const Model::ItemBase& item, int32_t level);
  // Whether the filter shows an item of that kind; `withChoiceChest` lets
  // the item filter show the chosen-reward chests (the newer bag).
  static bool FilterAdmits(ITEM_TYPE filter, int32_t type2, bool withChoiceChest);
  static std::optional<Bag_BtnType> ParseButton(std::string_view name);
  // The tip's treasure-map place: the city's name, else the map's.
  static std::string TreasurePlace(const Model::PyratsItem& spot);

  // --- State (the names are the window's own) ---
  Model::ItemPtr itemdate;
  std::shared_ptr<Config::PropData> TipitemConfig;
  Model::ItemPtr CurrShowTipItem;
  int ItemShowNum = 0;
  bool IsInitialized = false;
  bool ShowTipisMove = false;
  ITEM_TYPE curr_item_type = ITEM_TYPE::all;
  Bag_BtnType curr_BtnType = Bag_BtnType::allBtn;
  engine::Tween Uptweener, Downtweener;

  // --- Goods page ---
  // The Goods load (WinBag.InitBag).
  void LoadGoods();
  void OnClick(Bag_BtnType button);
  void LayoutEmptyCells();
  void SelecetFirstGrid();
  void SelectGrid(int32_t configId);
  void ShowSelectItemInfo(engine::SceneObject* cell);
  void ShowTipItemInfo(const Model::ItemPtr& item);
  // The tip from an item row (a product or material of the alchemy page):
  // its texts with the player's count of it, no action buttons, no chosen
  // stack behind it.
  void ShowTipByConfig(const std::shared_ptr<Config::PropData>& row);
  // The cell named after the config id, moved to sibling index 1, or none.
  engine::SceneObject* GetThisProp(int32_t configId);

  // --- Item actions ---
  // False (and the tip 160004) for a level-locked item.
  bool ShowUseLimitTip(const Model::ItemPtr& item);
  virtual void ChooseUseBtn(const Model::ItemPtr& item);
  virtual void UseItem(const Model::ItemPtr& item);
  void SendItemOpenChest(const Model::ItemPtr& item);
  void SendUseDressItem(const Model::ItemPtr& item);
  void SendUseMountItem(const Model::ItemPtr& item);
  void SendUseDecorateItem(const Model::ItemPtr& item);
  void SendUseItemRequset(const Model::ItemPtr& item, int64_t count);
  void OnClickOnekeyUse(const Model::ItemPtr& item);
  // The gacha walk's arrival: the gacha window, whether or not a bag lives.
  static void MoveGashapon();
  // The closing routine.
  virtual void WinClose() = 0;

  // --- Views for the road and the tests ---
  const Model::ItemPtr& ChosenItem() const { return itemdate; }
  // The active cells that hold an item, in grid order.
  std::vector<engine::SceneObject*> ShownCells() const;
  int ShownCellCount() const { return static_cast<int>(ShownCells().size()); }
  // Every active cell after the template, empty ones included.
  int VisibleCellCount() const;
  engine::SceneObject* GridRoot() const { return gridRoot.get(); }

  engine::Ref<engine::SceneObject> gridRoot, gridTemplate, showTip, tipIcon, tipName, tipNum, tipPrice, tipDescribe,
      tipLimit, tipPyrats, exitBtn, currencyPos;
  std::array<engine::Ref<engine::SceneObject>, 4> filterBtns;
  // OnekeyuseBtn, getBtn, useBtn, sellBtn, composeBtn, lianjieBtn.
  std::array<engine::Ref<engine::SceneObject>, 6> tipBtns;

 protected:
  // Paths and differences of the two windows.
  virtual std::string GridRootPath() const = 0;
  virtual std::string FilterRootPath() const = 0;
  virtual bool WithChoiceChest() const = 0;
  virtual void InitTipBtnShow(const Model::ItemPtr& item) = 0;
  // The tip slides in (true) or out.
  virtual void ShowMessageTips(bool have) = 0;
  // SelecetFirstGrid found no shown cell holding an item: the tip slides out.
  virtual void OnNoItemToSelect() { ShowMessageTips(false); }
  // Loads the page again after a result or a focus change.
  virtual void Reload() = 0;
  // One-key use of itemdate.
  virtual void OneKeyUse();
  // The get-way window's argument.
  virtual int32_t GetWayId() const;
  // ChooseUseBtn's kind table, after the lock, ticket and link steps.
  virtual void ChooseUseByKind(const Model::ItemPtr& item) = 0;
  // UseItem's alchemy step; true when it took the item.
  virtual bool UseAlchemyItem(int32_t type2) { (void)type2; return false; }
  // Steps of the Goods load and the filter where the windows differ.
  virtual void OnGoodsLoadStarts() {}
  virtual void OnGoodsFilled() {}
  virtual void OnFilterApplied();
  // The tip's quality frame for an item of that quality.
  virtual void OnTipQuality(engine::SceneObject* icon, int32_t quality);
  // After the tip's texts were written.
  virtual void OnTipShown() {}
  // Whether a focus change to the bubble tip or the get-way window reloads.
  virtual bool ReloadOnAnyFocus() const { return false; }
  // Whether the exit button lays out the empty cells after starting the close.
  virtual bool LayoutAfterExit() const { return false; }
  void FillTipTexts(Config::PropData& row, int64_t count);
  void OpenRewardChoice(int32_t id, int64_t count);
  static void OpenPetPage();
  static void OpenMounts();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The parts under the window, the tip hidden.
  void FindParts();
  void BindButtons();
  void RegisterResults();
  engine::Tween SlideTip(float y, bool deactivateAtEnd);
  engine::Routine SelectFirstLater();
  static void OpenDialog(const char* bundle, const char* templ, std::any param, const char* type);
  void OnFocusChanged();
  void OnResult(std::any);
  void ApplyVisibility(engine::SceneObject* cell, const Model::ItemPtr& item);
  void StartGachaWalk();

  engine::Ref<NDCBag> modelBag;
  engine::Ref<NDCPyrats> _NDCPyrats;
  MessengerListener listener;

 private:
  struct Ordered {
    int32_t config;
    uint32_t order;
    Model::ItemPtr item;
  };
  std::vector<Ordered> sorted_;
};
