#pragma once
// WinExchange ("exchange_ui"/"Exchange", full screen): the trading house.
// Two pages chosen by the toggles "ToggleButton/0" (buy: the market) and
// "ToggleButton/1" (sell: the player's own shelves); the tab column "Left"
// is built from the trading-house table; the right side shows one of six
// panels ("Book", "Sell", "ItemTypeList", "ItemInfoList", "SellItemList",
// "SellPetList"). It talks only to NDCExchange and redraws from its answers;
// the server decides every deal.
//
// Rows keep their listing, booking or cell data beside them (rowData_),
// so a listing id containing "_" is never split back out of a row name.
//
// Listing answers do not name their page: each is drawn as it arrives,
// under the page shown then.
//
// Countdowns (ClockInfo) hold weak handles to their cells and are pruned on
// every redraw; every listing handed over gets one, however soon it ends,
// so its row's buttons go when it does; a finish action asks again every
// time it runs.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/ui/Text.h"
#include "model/Exchange.h"
#include "tables/OrderedDict.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ExchangeConstantData;
struct PetRebornConst;
}  // namespace Config
namespace Pb {
class ExChange_GetSelfBookItems_Response;
class ExChange_ShelfUp_Response;
class ExChange_Buy_Response;
class ExChange_GetSubTypeInfos_Response;
class ExChange_GetItemInfos_Response;
class ExChange_CancelBook_Response;
class ExChange_ShelfDown_Response;
class ExChange_BuyShelfPos_Response;
class ExChange_GetSelfShelfItems_Response;
class ExChange_Book_Response;
}  // namespace Pb
class NDCExchange;
class NDCAccount;
class WinPetParent;

class WinExchange : public MainWin {
 public:
  static constexpr const char* kClassName = "WinExchange";
  static constexpr float kPageGapSeconds = 0.5f;

  enum class ExchangeType : int32_t { All = -1, BuyOrSell = 0, Item = 1, Pet = 2 };
  using ClockCallBack = std::function<void(engine::SceneObject*)>;
  struct ClockInfo {
    ClockInfo(engine::SceneObject* tran, engine::Text* text, std::shared_ptr<Model::ExChangeSaleItem> data,
              ClockCallBack del)
        : tran(tran), text(text), data(std::move(data)), del(std::move(del)) {}
    engine::Ref<engine::SceneObject> tran;
    engine::Ref<engine::Text> text;
    std::shared_ptr<Model::ExChangeSaleItem> data;
    ClockCallBack del;
  };
  using Listing = std::shared_ptr<Model::ExChangeSaleItem>;

  static void Register();

  // --- State ---
  int32_t Select = 0;
  int32_t InitSelect = -1;
  ExchangeType exchange_type = ExchangeType::All;
  std::vector<int32_t> currSubType;
  int32_t currItemId = 0;
  int32_t itemPage = 1;
  int32_t totalPage = 1;
  bool isAllitemResponse = true;
  bool isShow = true;
  std::map<int32_t, std::array<int32_t, 2>> _sort_list;
  std::shared_ptr<Config::ExchangeConstantData> configExchangeConstantData;
  std::vector<ClockInfo> clockInfoList;
  Config::OrderedDict<std::string, Listing> book_list;
  Config::OrderedDict<std::string, Listing> sell_list;
  std::map<int32_t, std::vector<Model::ExChangeGroupSimpleInfo>> subtype_list;
  std::map<int32_t, std::vector<Listing>> item_list;
  std::vector<int64_t> CanSellPets;
  float datatime = -1000;
  std::vector<std::vector<engine::Ref<engine::SceneObject>>> sub_tab_list;
  std::unique_ptr<WinPetParent> winPetParent;

  WinExchange();
  ~WinExchange() override;

  void OnInit(std::any param) override;
  void Close() override;

  // --- Frame (tabs, bookings, clocks) ---
  void OnClickChangeBuySellTable(engine::SceneObject* pressed);
  void InitExchangeTypeTips();
  void InitExchangeSubTypeTips(int32_t type);
  void OnClickSelectTypeTable(engine::SceneObject* pressed);
  void OnClickSelectSubTypeTable(engine::SceneObject* pressed);
  void OnExChangeGetSelfBookItems(const Pb::ExChange_GetSelfBookItems_Response& answer);
  void LoadBookList();
  void OnClickCancelBook(engine::SceneObject* row);
  void OnExChangeCancelBook(const Pb::ExChange_CancelBook_Response& answer);
  void OnBookClockFinish(engine::SceneObject* cell);
  void NDC_GoldChange();
  void ClearGrid(engine::SceneObject* panel);
  void AddClock(engine::SceneObject* cell, engine::Text* text, Listing data, ClockCallBack del);
  // One pass of the countdowns (the routine runs it once a second).
  void TickClocks();
  void ClearClock() { clockInfoList.clear(); }

  // --- Market ---
  void LoadCatalogAll();
  void LoadCatalog();
  void SendSubTypeCatalog();
  void CloneCatalog(const std::vector<Model::ExChangeGroupSimpleInfo>& list);
  void OnExChangeGetSubTypeInfos(const Pb::ExChange_GetSubTypeInfos_Response& answer);
  void OnExChangeGetItemInfos(const Pb::ExChange_GetItemInfos_Response& answer);
  void CloneItem(int32_t page);
  void OnClickShowProp(bool isOn);
  void OnClickLoadItemList(int32_t kind);
  void OnClickOnReturn();
  void OnClickOpenSortSelect();
  void OnClickSortSelect(engine::SceneObject* pressed);
  void OnClickLastPage();
  void OnClickNextPage();
  void OnClickOpenItemInfoUI(engine::SceneObject* row, const std::string& button);
  void OnItemClockFinish(engine::SceneObject* cell);
  void OnExChangeBuy(const Pb::ExChange_Buy_Response& answer);
  void OnExChangeBook(const Pb::ExChange_Book_Response& answer);

  // --- Own shelves ---
  void DrawCounters();
  void OnExChangeGetSelfShelfItems(const Pb::ExChange_GetSelfShelfItems_Response& answer);
  void LoadSellList();
  void OnClickCancelItem(engine::SceneObject* row);
  void OnExChangeShelfDown(const Pb::ExChange_ShelfDown_Response& answer);
  void OnExChangeShelfUp(const Pb::ExChange_ShelfUp_Response& answer);
  void OnExChangeBuyShelfPos(const Pb::ExChange_BuyShelfPos_Response& answer);
  void LoadShelfUpItem();
  void LoadShelfUpPet();
  std::vector<int64_t> CleanNoSellPet(const std::vector<int64_t>& ids) const;
  void OnClickShelfUpItem(engine::SceneObject* cell);
  void OnClickShelfUpPet(engine::SceneObject* cell);
  void OnClickAddColumn();
  void OnSellClockFinisf(engine::SceneObject* cell);

  // The rows of a panel's list, in order (the template excluded).
  std::vector<engine::SceneObject*> Rows(const std::string& panel) const;
  engine::SceneObject* Part(const std::string& path) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // What a row stands for, kept beside its cell.
  struct RowData {
    engine::Ref<engine::SceneObject> cell;
    Listing listing;
    int32_t kind = 0;
    int64_t instance = 0;
  };
  engine::Routine OpenClock();
  const RowData* DataOf(engine::SceneObject* cell) const;
  void Keep(engine::SceneObject* cell, RowData data);
  engine::SceneObject* NewRow(engine::SceneObject* panel, const std::string& templateName, const std::string& name);
  void SetTabChosen(engine::SceneObject* tab, bool chosen, bool checkmark);
  engine::SceneObject* TabNamed(const std::string& name) const;
  void ShowSubTab(int32_t type);
  void ShowOnly(std::initializer_list<const char*> shown);
  void SendItemQuery(int32_t mainType, int32_t subType, int32_t kind, int32_t order, bool asc, int32_t page);
  void SendUnsortedQuery();
  void SendKindQuery();
  // Draws a listing on its row; a fresh row also gets its taps and loads its
  // pictures (a kept row already shows the same ones).
  // The row parts a listing's sale state and clock show or hide, and what
  // each shows before the draw (the template's state).
  static constexpr std::array<const char*, 5> kClockParts{"Text", "Buy", "BuyAll", "Book", "Tip"};
  enum ClockPart : size_t { kClockText, kClockBuy, kClockBuyAll, kClockBook, kClockTip };
  using ClockParts = std::array<bool, kClockParts.size()>;
  void DrawListingRow(engine::SceneObject* row, const Listing& listing, bool fresh, ClockParts shows);
  void OpenPetContrast(Model::Pet* pet);
  void BindClick(engine::SceneObject* button, int kind, std::function<void()> action);
  int32_t MainTypeIndex() const;

  NDCExchange* exchange() const;
  std::vector<RowData> rowData_;
  // The line-up record an open pet comparison reads.
  std::shared_ptr<void> contrastInfo_;
  bool started_ = false;
};
