/*
 * Runs a bag window: it lays out the own player's stacks as cells, shows the chosen one in a tip
 * and turns button taps into requests or dialogs. LoadGoods fills the grid from PileItemsDic and
 * restores the selection. ShowSelectItemInfo sets itemdate, the stack that the use, sell, compose
 * and link buttons act on. Requests leave through NDCBag, and its answers arrive in OnResult,
 * which reloads the page. The grid's child 0 is the hidden template and filled cells run from
 * child 1 to ItemShowNum, an order that loading, filtering and empty-cell layout share.
 */
#include "items/BagWindow.h"

#include <algorithm>
#include <string>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/BagGrid.h"
#include "items/ItemDialogs.h"
#include "items/MonsterHeadItem.h"
#include "items/RewardCells.h"
#include "model/Chat.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/item.pb.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "protocol/social/chat_records.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;

// The controller's answers after which the bag loads its page again.
constexpr std::string_view kBagResults[] = {NDCBag::kRecItemOpenChest.name,  NDCBag::kRecUseDressItem.name,
                                            NDCBag::kRecUseMountItem.name,   NDCBag::kRecUseDecorateItem.name,
                                            NDCBag::kRecUseItemRequset.name, NDCBag::kRecSellItemRequest.name};
// The position is the index into filterBtns and also the Bag_BtnType value of the button; OnClick
// uses one number for both.
constexpr const char* kFilterNames[] = {"allBtn", "itemBtn", "skillBtn", "otherBtn"};
// The position is the index into tipBtns. ShowTipByConfig hides buttons by these numbers and
// leaves out 1, the get-way button, so a change of order must be made there too.
constexpr const char* kTipButtonNames[] = {"OnekeyuseBtn", "getBtn", "useBtn", "sellBtn", "composeBtn", "lianjieBtn"};
// The position is the Bag_BtnType value, because ParseButton casts the index. A name added or
// moved here needs the same change in the enum.
constexpr const char* kButtonNames[] = {"allBtn",  "itemBtn",    "skillBtn",   "otherBtn",   "OnekeyuseBtn", "getBtn",
                                        "useBtn",  "sellBtn",    "composeBtn", "lianjieBtn", "exitBtn",      "COUNT"};

// A stack without a table row counts as kind 0, which the item filter admits.
int32_t Type2(const Model::ItemBase& item) { return item.configData ? item.configData->prop_type2 : 0; }

// 0 while there is no user model, so level locks hold until one exists.
int32_t PlayerLevel() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

}  // namespace

// --- Rules ---

std::optional<int32_t> BagWindow::RequiredLevel(const Config::PropData& row) {
  // An empty result means that no level is needed. It covers a row without a limit, a limit id
  // without a table row, an empty condition list (logged, as the table is at fault) and a first
  // condition of another kind.
  if (row.use_limit == 0) return std::nullopt;
  const auto limit = Config::GameLimitItem::GetItem(row.use_limit);
  if (!limit) return std::nullopt;
  if (limit->limit_condit.size() == 0) {
    Qz::Logger::LogErrorFormat("道具限制没有条件 {0} 道具 {1}", row.use_limit, row.prop_id);
    return std::nullopt;
  }
  // Only the first condition counts. If it is the pair kLimitKindLevel and 30, the result is 30; a
  // level condition in second place would not be seen.
  const auto& first = limit->limit_condit[0];
  if (first.size() < 2 || first[0] != kLimitKindLevel) return std::nullopt;
  return first[1];
}

// The needed level itself passes: with 30 needed, 30 may use the item and 29 may not. A stack
// without a table row has no lock.
bool BagWindow::UseLimitPasses(const Model::ItemBase& item, int32_t level) {
  if (!item.configData) return true;
  const auto needed = RequiredLevel(*item.configData);
  return !needed || level >= *needed;
}

// Kinds not listed here, such as 9, 10 or 11, appear under the all filter alone. Kind 21 joins the
// item filter only when the caller handles choice chests.
bool BagWindow::FilterAdmits(ITEM_TYPE filter, int32_t type2, bool withChoiceChest) {
  switch (filter) {
    case ITEM_TYPE::all: return true;
    case ITEM_TYPE::item:
      switch (type2) {
        case 0: case 1: case 4: case 5: case 6: case 7: case 12: case 13: return true;
        case 21: return withChoiceChest;
        default: return false;
      }
    case ITEM_TYPE::skill: return type2 == 3;
    case ITEM_TYPE::other: return type2 == 2 || type2 == 8;
  }
  return false;
}

// Turns a node name into its enum value by position: "useBtn" is at index 6 and becomes the value
// 6. An unknown name gives nothing, and the tap is then ignored.
std::optional<BagWindow::Bag_BtnType> BagWindow::ParseButton(std::string_view name) {
  for (size_t i = 0; i < std::size(kButtonNames); ++i)
    if (name == kButtonNames[i]) return static_cast<Bag_BtnType>(i);
  return std::nullopt;
}

// The city is tried first, and the map's name is used when the spot has no known city. With
// neither found the place stays empty.
std::string BagWindow::TreasurePlace(const Model::PyratsItem& spot) {
  if (const auto city = Config::CityData::GetCityData(spot.cityId)) return Localization::StrFormat(city->city_name);
  if (const auto map = Config::MapData::GetMapItem(spot.mapId)) return Localization::StrFormat(map->map_name);
  return "";
}

// --- Life ---

void BagWindow::Awake() {
  // Names OnResult as the handler of the bag answers. RegisterResults does the other half in
  // Start, entering this object as their view at the controller. Both walk kBagResults, so a new
  // answer has to be added only there.
  MainWin::Awake();
  for (std::string_view view : kBagResults) Receive(std::string(view), &BagWindow::OnResult);
}

void BagWindow::Start() {
  MainWin::Start();
  // Has to be set before RegisterResults, which does nothing without a controller.
  modelBag = engine::Ref<NDCBag>(NetDataControllerManager::Singleton().GetModel<NDCBag>());
  _NDCPyrats = engine::Ref<NDCPyrats>(NDCPyrats::Instance());
  RegisterResults();
  const engine::Ref<BagWindow> self(this);
  listener.AddListener<>(WindowManager::kFocusChangedEvent, Messenger::Callback<>(self, [this] { OnFocusChanged(); }));
  // The use dialog reports through this event, so the bag reloads without knowing the dialog.
  listener.AddListener<>(WinUseItem::kItemUsedEvent, Messenger::Callback<>(self, [this] { Reload(); }));
}

// Takes back what Start registered, so that neither the messenger nor the bag controller keeps an
// entry for a destroyed window.
void BagWindow::OnDestroy() {
  listener.RemoveAllListener();
  if (NDCBag* bag = modelBag.get()) bag->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void BagWindow::RegisterResults() {
  if (NDCBag* bag = modelBag.get())
    for (std::string_view view : kBagResults) bag->AddView(std::string(view), gameObject());
}

// The answer's content is ignored: the page is read afresh from the user model, which is why one
// handler serves the different answers.
void BagWindow::OnResult(std::any) { Reload(); }

void BagWindow::OnFocusChanged() {
  if (ReloadOnAnyFocus()) {
    Reload();
    return;
  }
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // All three may be null, so the test below asks for a focused window first. Comparing directly
  // would take no focus and no bubble for a match and skip the reload while the ways-to-get window
  // is open.
  MainWin* focused = manager->FocusNormalWin();
  MainWin* bubble = manager->GetWindow("WinBubbleComponent");
  MainWin* getWay = manager->GetWindow("WinGetWay");
  // The bubble tip and the ways-to-get window sit over the bag without
  // changing what it shows; with no window in focus and neither of them
  // open there is nothing to reload for either.
  if (focused ? (focused == bubble || focused == getWay) : (!bubble && !getWay)) return;
  Reload();
}

// Has to run before BindButtons and LoadGoods, which use the handles stored here. A path that
// isn't found leaves an empty handle, and the users of the handles test for that.
void BagWindow::FindParts() {
  SceneObject* root = gameObject();
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  gridRoot = find(GridRootPath());
  gridTemplate = gridRoot ? engine::Ref<SceneObject>(gridRoot->GetChild(0)) : engine::Ref<SceneObject>();
  // The template stays in the grid as child 0 and inactive, which is why the cell loops start at 1
  // and why the first-item search passes over it.
  if (SceneObject* templ = gridTemplate.get()) templ->SetActive(false);
  for (size_t i = 0; i < filterBtns.size(); ++i) filterBtns[i] = find(FilterRootPath() + kFilterNames[i]);
  showTip = find("bg/showTip");
  for (size_t i = 0; i < tipBtns.size(); ++i)
    tipBtns[i] = find(std::string("bg/showTip/downBtns/") + kTipButtonNames[i]);
  tipIcon = find("bg/showTip/gridInfo/icon/grid");
  tipName = find("bg/showTip/top/Text");
  tipNum = find("bg/showTip/gridInfo/num/Text");
  tipPrice = find("bg/showTip/gridInfo/price/Text");
  tipDescribe = find("bg/showTip/gridInfo/describe/Text");
  tipLimit = find("bg/showTip/gridInfo/limit_tip");
  tipPyrats = find("bg/showTip/gridInfo/describe/Pyrats");
  exitBtn = find("bg/topBtn/exitBtn");
  currencyPos = find("CurrencyPos");
  // Both start hidden whatever state the template was saved in. The treasure block comes back in
  // ShowTipItemInfo when a map with a dig spot is shown.
  if (SceneObject* tip = showTip.get()) tip->SetActive(false);
  if (SceneObject* block = tipPyrats.get()) block->SetActive(false);
}

void BagWindow::BindButtons() {
  const engine::Ref<BagWindow> self(this);
  // One handler serves the filter, tip and exit buttons: the node's name is captured at binding
  // time and decides the action at the tap. Renaming a node in the template therefore changes or
  // disables its button.
  auto bind = [&](SceneObject* button, UIType type) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self,
                                       [this, name = button->name()](engine::PointerEventData&) {
                                         if (const auto parsed = ParseButton(name)) OnClick(*parsed);
                                       }),
                     type);
  };
  for (const auto& button : filterBtns) bind(button.get(), UIType::Tab);
  for (const auto& button : tipBtns) bind(button.get(), UIType::CommonButton);
  bind(exitBtn.get(), UIType::UICloseButton);
}

// --- Goods load ---

void BagWindow::LoadGoods() {
  // Fills the grid in four steps: make enough cells, sort the stacks, write them from child 1 on,
  // and empty the cells left over. Then it restores the selection and lays out the empty cells.
  // Without a grid or template it returns early and IsInitialized is not set.
  SceneObject* root = gridRoot.get();
  if (!root || !gridTemplate) return;
  ItemShowNum = 0;
  Model::User* me = Model::User::Me.get();
  const int n = me ? static_cast<int>(me->PileItemsDic.Count()) : 0;
  // Asks for a cell per stack plus kMinCells spare ones, so that LayoutEmptyCells finds empty
  // cells behind the filled ones.
  InitListData(root, gridTemplate.get(), n + kMinCells, 1, BagGrid::kClassName);
  OnGoodsLoadStarts();

  // Config id order; equal ids keep the store's order. (A plain sort on
  // the pair: a stable sort would take a buffer at every reload.)
  sorted_.clear();
  // The size of the list before the push serves as the stack's rank in the store, which breaks
  // ties in the sort.
  if (me)
    for (const auto& [instance, item] : me->PileItemsDic)
      if (item) sorted_.push_back({item->ConfigID, static_cast<uint32_t>(sorted_.size()), item});
  // Stacks with config ids 7, 3, 7 come out as 3, then the first 7, then the second.
  std::sort(sorted_.begin(), sorted_.end(), [](const Ordered& a, const Ordered& b) {
    return a.config != b.config ? a.config < b.config : a.order < b.order;
  });
  // A 32-bit number needs at most 11 characters and the end mark. The shared buffer lets an
  // unchanged cell's name be compared without building a string.
  char name[24];
  for (const Ordered& entry : sorted_) {
    const Model::ItemPtr& item = entry.item;
    // Skipped stacks don't raise ItemShowNum, so the filled cells stay without gaps.
    if (item->ConfigID == 0 || !item->configData || item->configData->prop_type != kGoodsPropType) continue;
    // Raised before the lookup because child 0 is the template: the first stack goes to child 1.
    ++ItemShowNum;
    SceneObject* cellObject = root->GetChild(ItemShowNum);
    BagGrid* cell = cellObject ? cellObject->GetComponent<BagGrid>() : nullptr;
    if (!cell) continue;
    const int length = std::snprintf(name, sizeof(name), "%d", item->ConfigID);
    // The same config id means the same icon and frame, so the stack and its count are enough. The
    // itemData test keeps an empty cell from taking this short way.
    if (cellObject->name() == std::string_view(name, static_cast<size_t>(length)) && cell->itemData) {
      // The cell takes the model's stack: a stack of the same config id may
      // have replaced the one it held, and a use from the cell would send
      // the gone stack's instance id.
      cell->itemData = item;
      cell->UpdateNum(item->Num);
      continue;
    }
    // The name is more than a label: the next load compares it, and the restored selection and
    // GetThisProp find cells by it.
    cellObject->SetName(std::string(name, static_cast<size_t>(length)));
    cell->itemData = item;
    ApplyVisibility(cellObject, item);
    cell->UpdateShow();
  }
  sorted_.clear();  // keeps no stack alive; the capacity stays for the next load
  // Cells after the filled ones hold nothing any more.
  for (int i = ItemShowNum + 1; i < root->childCount(); ++i) {
    SceneObject* cellObject = root->GetChild(i);
    BagGrid* cell = cellObject->GetComponent<BagGrid>();
    if (cell && cell->itemData) {
      // Undoes what a later load would rely on: the name no longer matches a config id and the
      // remembered quality is cleared, so the next stack put here is drawn in full.
      cell->itemData = nullptr;
      cellObject->SetName("grid");
      cell->prop_quality = 0;
      cell->Init();
    }
  }
  OnGoodsFilled();
  // The selection is found again by config id, not by instance, so it survives when the chosen
  // stack was replaced by another of the same kind.
  SceneObject* chosen = itemdate ? root->FindChild(std::to_string(itemdate->ConfigID)) : nullptr;
  BagGrid* chosenCell = chosen ? chosen->GetComponent<BagGrid>() : nullptr;
  if (chosenCell && chosenCell->itemData) {
    // Takes the cell's stack, because the old handle may point to one that the model has dropped.
    itemdate = chosenCell->itemData;
    BagGrid::show(chosen);
    ShowTipItemInfo(itemdate);
  } else {
    // Guard: the chosen stack has no cell any more (it was used up), so
    // the first shown item is chosen instead.
    itemdate = nullptr;
    SelecetFirstGrid();
  }
  // Comes last, as it counts the cells that the steps above left active.
  LayoutEmptyCells();
  IsInitialized = true;
}

void BagWindow::ApplyVisibility(SceneObject* cell, const Model::ItemPtr& item) {
  if (!cell || !item) {
    Qz::Logger::LogError(kVisibleNull);
    return;
  }
  // A stack with a count below 1 is hidden under every filter, though its cell still counts
  // towards ItemShowNum.
  cell->SetActive(item->Num >= 1 && FilterAdmits(curr_item_type, Type2(*item), WithChoiceChest()));
}

// Pads the grid with empty cells after the filled ones. Cells hidden by the filter are not counted
// as filled, yet they keep their places, so the empty ones start at ItemShowNum + 1.
void BagWindow::LayoutEmptyCells() {
  SceneObject* root = gridRoot.get();
  if (!root) return;
  int filled = 0;
  for (int i = 1; i < root->childCount(); ++i) {
    SceneObject* child = root->GetChild(i);
    if (!child) return;
    const BagGrid* cell = child->GetComponent<BagGrid>();
    if (child->activeSelf() && cell && cell->itemData) ++filled;
  }
  // All spare cells go off first, so a call with fewer empties than the last one leaves none
  // behind.
  for (int i = ItemShowNum + 1; i < root->childCount(); ++i) root->GetChild(i)->SetActive(false);
  // Up to kMinCells the grid is filled to that number, beyond it to the end of the row. If
  // kMinCells were 20 and kRowCells 5, 12 shown stacks would get 8 empties, 22 would get 3, and 25
  // a whole extra row of 5.
  const int empties = filled <= kMinCells ? kMinCells - filled : kRowCells - filled % kRowCells;
  for (int k = 0; k < empties; ++k)
    if (SceneObject* child = root->GetChild(ItemShowNum + 1 + k)) child->SetActive(true);
}

// Cases that break go on to the empty-cell layout at the end; those that return skip it.
void BagWindow::OnClick(Bag_BtnType button) {
  switch (button) {
    case Bag_BtnType::allBtn:
    case Bag_BtnType::itemBtn:
    case Bag_BtnType::skillBtn:
    case Bag_BtnType::otherBtn: {
      static constexpr ITEM_TYPE kFilters[] = {ITEM_TYPE::all, ITEM_TYPE::item, ITEM_TYPE::skill, ITEM_TYPE::other};
      const int index = static_cast<int>(button);
      // Kept in the window, so cells filled by later loads follow the same filter.
      curr_item_type = kFilters[index];
      for (int i = 0; i < 4; ++i)
        if (SceneObject* filter = filterBtns[static_cast<size_t>(i)].get())
          if (SceneObject* yes = filter->Find("yes")) yes->SetActive(i == index);
      SceneObject* root = gridRoot.get();
      Model::User* me = Model::User::Me.get();
      for (int i = 1; root && me && i < root->childCount(); ++i) {
        // An exception from one cell is logged and the loop goes on with the next, so the other
        // cells still follow the filter.
        try {
          SceneObject* child = root->GetChild(i);
          BagGrid* cell = child->GetComponent<BagGrid>();
          if (!cell || !cell->itemData) continue;
          // Visibility is judged by the model's present stack, looked up by instance id. If the
          // model no longer has it, the cell stays as it is until the next load.
          if (Model::ItemPtr now = me->GetPileItem(cell->itemData->InstanceID)) ApplyVisibility(child, now);
        } catch (const std::exception& error) {
          Qz::Logger::LogError(error.what());
        }
      }
      OnFilterApplied();
      break;
    }
    case Bag_BtnType::OnekeyuseBtn:
      OneKeyUse();
      break;
    case Bag_BtnType::getBtn:
      // The parameter is a list of config ids, here with a single entry.
      OpenDialog("getway_ui", "GetWay", std::any(std::vector<int32_t>{GetWayId()}), "WinGetWay");
      break;
    case Bag_BtnType::useBtn:
      if (!itemdate) return;
      ChooseUseBtn(itemdate);
      break;
    case Bag_BtnType::sellBtn:
      if (itemdate) OpenDialog("bag_ui", "sell", std::any(itemdate), "WinSellItem");
      break;
    case Bag_BtnType::composeBtn:
      if (itemdate) OpenDialog("bag_ui", "Synthesis", std::any(itemdate), "WinSynthesis");
      break;
    case Bag_BtnType::lianjieBtn: {
      if (!itemdate) {
        templateparts::Tip(kNoItemTip, 2);
        return;
      }
      // The link names the stack twice, by instance id and by config id. The chat page gets a list
      // in the fixed order channel, attachment kind, attachment.
      Pb::ChatAttachItem attach;
      attach.set_id(itemdate->InstanceID);
      attach.set_protoid(itemdate->ConfigID);
      OpenDialog("chat_ui", "chat_page",
                 std::any(std::vector<std::any>{static_cast<int32_t>(Model::Chat::ChatType::WORLD),
                                                static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_ITEM),
                                                attach}),
                 "WinChatPage");
      break;
    }
    case Bag_BtnType::exitBtn:
      WinClose();
      // LayoutAfterExit decides whether the grid is still laid out after the window was told to
      // close.
      if (!LayoutAfterExit()) return;
      break;
    case Bag_BtnType::COUNT:
      break;
  }
  LayoutEmptyCells();
}

// The chosen stack may be hidden under the new filter, so the first one still showing is selected.
void BagWindow::OnFilterApplied() {
  SelecetFirstGrid();
  LayoutEmptyCells();
}

int32_t BagWindow::GetWayId() const {
  // Guard: the get-way button keeps its template state, so it can be tapped
  // before any row filled the tip.
  return TipitemConfig ? TipitemConfig->prop_id : 0;
}

// Does nothing without a window manager. The type inside param must be the one that the opened
// window reads.
void BagWindow::OpenDialog(const char* bundle, const char* templ, std::any param, const char* type) {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(bundle, templ, type)->SetParam(std::move(param)).SetShowCoverBack(true).Open();
}

// --- Selection and tip ---

void BagWindow::SelecetFirstGrid() {
  SceneObject* root = gridRoot.get();
  // Starts at 0, but the template is inactive and so never matches. activeInHierarchy also looks
  // at the parents: if the grid itself is hidden, no cell qualifies and OnNoItemToSelect runs.
  for (int i = 0; root && i < root->childCount(); ++i) {
    SceneObject* child = root->GetChild(i);
    const BagGrid* cell = child->GetComponent<BagGrid>();
    if (child->activeInHierarchy() && cell && cell->itemData) {
      BagGrid::show(child);
      ShowSelectItemInfo(child);
      return;
    }
  }
  OnNoItemToSelect();
}

// Searches the shown cells only, so an item hidden by the filter, or not held, leaves the
// selection as it was. ShownCells returns cells with a component and a stack, so both can be used
// here without a test.
void BagWindow::SelectGrid(int32_t configId) {
  for (SceneObject* cell : ShownCells()) {
    if (cell->GetComponent<BagGrid>()->itemData->ConfigID != configId) continue;
    BagGrid::show(cell);
    ShowSelectItemInfo(cell);
    return;
  }
}

// Makes the cell's stack the current one and fills the tip from it. It doesn't move the mark;
// callers do that with BagGrid::show. An empty cell changes nothing.
void BagWindow::ShowSelectItemInfo(SceneObject* cellObject) {
  BagGrid* cell = cellObject ? cellObject->GetComponent<BagGrid>() : nullptr;
  if (!cell || !cell->itemData) return;
  itemdate = cell->itemData;
  const auto& row = itemdate->configData;
  if (SceneObject* icon = tipIcon.get(); icon && row) {
    // The callback holds a handle, as the picture may be gone when the load ends. A failed load
    // clears the picture, so the icon of the item shown before doesn't stay under the new name.
    if (SceneObject* picture = icon->Find("Item"))
      if (auto* image = picture->GetComponent<engine::Image>())
        ItemCell::LoadSprite(this, ItemCell::kIconBundle, row->prop_icon, image, cellObject->name(),
                             [image = engine::Ref<engine::Image>(image)](bool found) {
                               if (!found && image) image->SetSprite(nullptr);
                             });
    OnTipQuality(icon, row->prop_quality);
  }
  ShowTipItemInfo(itemdate);
  InitTipBtnShow(itemdate);
  // Remembered for the get-way button, which works from a table row and not from a stack.
  TipitemConfig = row;
}

void BagWindow::OnTipQuality(SceneObject* icon, int32_t quality) {
  if (SceneObject* frame = icon->Find("quality"))
    ChangeSpriteSync(ItemCell::kFrameBundle, ItemCell::FrameName(quality), frame->GetComponent<engine::Image>());
}

void BagWindow::ShowTipItemInfo(const Model::ItemPtr& item) {
  if (!item) return;
  // When the tip already shows this config id, a reload costs one label: after using 1 of 5, just
  // the number changes to 4.
  if (CurrShowTipItem && CurrShowTipItem->ConfigID == item->ConfigID) {
    templateparts::SetLabel(tipNum.get(), std::to_string(item->Num));
  } else if (const auto& row = item->configData) {
    FillTipTexts(*row, item->Num);
    SceneObject* block = tipPyrats.get();
    // Guard: a treasure map without its dig spot shows no block.
    if (block && row->prop_type2 == 13 && item->pyratsItem) {
      const auto& spot = *item->pyratsItem;
      block->SetActive(true);
      templateparts::SetLabel(block, Qz::Format("{0}：<color=#1663ca>{1}</color>", Localization::StrFormat(kTreasurePlaceText),
                                          TreasurePlace(spot)));
      // The casts drop the fraction: a position of 12.7 reads 12.
      templateparts::SetLabel(block->Find("coordinate"),
                        Qz::Format("(<color=#ff9d00>{0}</color>,<color=#ff9d00>{1}</color>,<color=#ff9d00>{2}</color>)",
                                   static_cast<int>(spot.posX), static_cast<int>(spot.posY), static_cast<int>(spot.posZ)));
    } else if (block) {
      block->SetActive(false);
    }
  }
  CurrShowTipItem = item;
  OnTipShown();
}

// Shows an item that the player need not own; the count is then 0. itemdate is not changed, so the
// tip can show one item while the chosen stack is another.
void BagWindow::ShowTipByConfig(const std::shared_ptr<Config::PropData>& row) {
  if (!row) return;
  const Model::User* me = Model::User::Me.get();
  const Model::ItemPtr held = me ? me->GetPileItemByConfig(row->prop_id) : nullptr;
  FillTipTexts(*row, held ? held->Num : 0);
  // A table row has no dig spot: left shown, the last treasure map's place
  // would stand under another item's description.
  if (SceneObject* block = tipPyrats.get()) block->SetActive(false);
  if (SceneObject* icon = tipIcon.get()) {
    if (SceneObject* picture = icon->Find("Item"))
      ChangeSpriteSync(ItemCell::kIconBundle, row->prop_icon, picture->GetComponent<engine::Image>());
    OnTipQuality(icon, row->prop_quality);
  }
  TipitemConfig = row;
  // One-key, use, sell, compose and link; the get-way button stays.
  for (size_t index : {0u, 2u, 3u, 4u, 5u})
    if (SceneObject* button = tipBtns[index].get()) button->SetActive(false);
  // Forgets the stack shown before. Otherwise selecting that same item next would refresh the
  // count alone and leave this row's texts standing.
  CurrShowTipItem = nullptr;
  OnTipShown();
}

void BagWindow::FillTipTexts(Config::PropData& row, int64_t count) {
  // The price is the second entry of the list; with fewer than two entries the label is cleared.
  templateparts::SetLabel(tipPrice.get(), row.prop_price.size() > 1 ? Qz::Format("{0}", row.prop_price[1]) : "");
  templateparts::SetLabel(tipName.get(), row.prop_name());
  templateparts::SetLabel(tipDescribe.get(), row.prop_explain());
  templateparts::SetLabel(tipNum.get(), std::to_string(count));
  if (SceneObject* line = tipLimit.get()) {
    // The line appears only while the player is below the needed level: with 30 needed it shows at
    // 29 and is gone at 30.
    const auto needed = RequiredLevel(row);
    const bool locked = needed && PlayerLevel() < *needed;
    line->SetActive(locked);
    if (locked) templateparts::SetLabel(line, Qz::Format("{0}:{1}", Localization::StrFormat(kLevelLineText), *needed));
  }
}

// Moves the tip to height y in half a second. The panel is switched on before a slide in and off
// only after a slide out, so it can be seen during both. Without a tip or its rect the result is
// an empty tween.
engine::Tween BagWindow::SlideTip(float y, bool deactivateAtEnd) {
  SceneObject* tip = showTip.get();
  auto* rect = tip ? tip->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return {};
  if (!deactivateAtEnd) tip->SetActive(true);
  const engine::Ref<SceneObject> panel(tip);
  return engine::DOAnchorPosY(rect, y, 0.5f)
      .SetEase(engine::Ease::InOutBack)
      .OnComplete(tip, [panel, deactivateAtEnd] {
        if (SceneObject* p = panel.get()) p->SetActive(!deactivateAtEnd);
      });
}

// Puts the cell first, right behind the template. The next load writes in config id order again,
// finds names that don't match and redraws those cells.
SceneObject* BagWindow::GetThisProp(int32_t configId) {
  SceneObject* root = gridRoot.get();
  SceneObject* cell = root ? root->FindChild(std::to_string(configId)) : nullptr;
  if (!cell) return nullptr;
  cell->SetSiblingIndex(1);
  return cell;
}

// Filled cells the filter lets through, in grid order. Each returned object has a BagGrid with a
// stack, which SelectGrid depends on.
std::vector<SceneObject*> BagWindow::ShownCells() const {
  std::vector<SceneObject*> cells;
  SceneObject* root = gridRoot.get();
  for (int i = 1; root && i < root->childCount(); ++i) {
    SceneObject* child = root->GetChild(i);
    const BagGrid* cell = child->GetComponent<BagGrid>();
    if (child->activeSelf() && cell && cell->itemData) cells.push_back(child);
  }
  return cells;
}

// Unlike ShownCells this also counts the active empty cells.
int BagWindow::VisibleCellCount() const {
  int shown = 0;
  SceneObject* root = gridRoot.get();
  for (int i = 1; root && i < root->childCount(); ++i) shown += root->GetChild(i)->activeSelf() ? 1 : 0;
  return shown;
}

engine::Routine BagWindow::SelectFirstLater() {
  // The handle lives in the routine across the wait. The window may be destroyed in that tenth of
  // a second, so it is asked again before the call.
  const engine::Ref<BagWindow> self(this);
  co_await engine::WaitForSeconds(0.1f);
  if (BagWindow* bag = self.get()) bag->SelecetFirstGrid();
}

// --- Item actions ---

bool BagWindow::ShowUseLimitTip(const Model::ItemPtr& item) {
  // Returns whether the use may go on: false means that the tip was shown. A null item passes, so
  // callers test for that themselves.
  if (item && !UseLimitPasses(*item, PlayerLevel())) {
    templateparts::Tip(kUseLimitTip, 2);
    return false;
  }
  return true;
}

// The order decides: the level lock comes before everything, then the gacha tickets, then a jump
// named in the table row. What is left goes to ChooseUseByKind.
void BagWindow::ChooseUseBtn(const Model::ItemPtr& item) {
  if (!item || !ShowUseLimitTip(item)) return;
  if (item->ConfigID == kGachaTicket || item->ConfigID == kGachaTicket2) {
    StartGachaWalk();
    return;
  }
  const auto& row = item->configData;
  if (row && row->interface_jump.size() > 0) {
    HyperLinkManager::Instance().OpenWindow(row->interface_jump[0], item->ConfigID, {});
    return;
  }
  ChooseUseByKind(item);
}

void BagWindow::OpenPetPage() { HomeWindow::OpenWinPetPage(); }

void BagWindow::OpenMounts() {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::mounts_ui, MainWinFile::Mounts, "WinMounts")->SetShowCoverBack(false).Open();
}

void BagWindow::StartGachaWalk() {
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  // Without a character the search for the NPC starts from the zero vector.
  const engine::Vector3 from = me ? me->nextPos() : engine::Vector3{};
  const auto npc = Config::NPCData::GetNpcAndPosByShopType(from, kGachaShopType);
  if (!npc || !scene || !scene->mapConfig) {
    // Without a gacha NPC here there is nowhere to walk to.
    Qz::Logger::LogWarningFormat("本地图没有扭蛋NPC {0}", scene && scene->mapConfig ? scene->mapConfig->map_id : 0);
    return;
  }
  // MoveGashapon uses no member of the window, so it can still run after the WinClose below.
  if (NDCPyrats* pyrats = _NDCPyrats.get())
    pyrats->TrackMapModle(scene->mapConfig->map_id, npc->position, &BagWindow::MoveGashapon);
  WinClose();
}

void BagWindow::MoveGashapon() {
  if (auto manager = WindowManager::Instance()) manager->OpenGashapon();
}

void BagWindow::UseItem(const Model::ItemPtr& item) {
  if (!item) return;
  if (auto manager = WindowManager::Instance())
    if (MainWin* dialog = manager->GetWindow("WinUseItem")) {
      // An open use dialog is set up again instead of opening a second one on top.
      dialog->Invoke(WinUseItem::kInit);
      return;
    }
  const int32_t type2 = Type2(*item);
  // True means the item was dealt with there, and nothing further is sent.
  if (UseAlchemyItem(type2)) return;
  if (type2 == 13) {
    if (NDCPyrats* pyrats = _NDCPyrats.get())
      pyrats->GotoWabao(item);
    else
      Qz::Logger::LogWarningFormat("藏宝图 没有挖宝控制器 {0}", item->ConfigID);
    WinClose();
    return;
  }
  // Any count other than 1 goes to the dialog: a stack of 3 stops here. The sends below therefore
  // deal with a single item, even those that send the whole stack.
  if (item->Num != 1) {
    OpenDialog("bag_ui", "use", std::any(item), "WinUseItem");
    return;
  }
  switch (type2) {
    case 1:
    case 19: SendItemOpenChest(item); return;
    case 9: SendUseDressItem(item); return;
    case 10: SendUseMountItem(item); return;
    case 11: SendUseDecorateItem(item); return;
    case 21:
      if (WithChoiceChest()) {
        OpenRewardChoice(item->ConfigID, item->Num);
        return;
      }
      // Without choice chests in this window, kind 21 falls through to the ordinary use request.
      break;
    default: break;
  }
  SendUseItemRequset(item, 1);
}

// The parameter is a list of two int32_t values, the config id and then the count, which is
// narrowed from 64 bits.
void BagWindow::OpenRewardChoice(int32_t id, int64_t count) {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::bag_ui, MainWinFile::RewardChoice, "WinRewardChoice")
        ->SetParam(std::any(std::vector<std::any>{std::any(id), std::any(static_cast<int32_t>(count))}))
        .SetFullScreen(true)
        .SetShowCoverBack(true)
        .Open();
}

// Sends the whole stack without asking for a number, where UseItem would open the dialog for more
// than one. Kinds outside this switch, treasure maps among them, get just the tip.
void BagWindow::OneKeyUse() {
  if (!itemdate) return;
  switch (Type2(*itemdate)) {
    case 1:
    case 19: SendItemOpenChest(itemdate); return;
    case 9: SendUseDressItem(itemdate); return;
    case 10: SendUseMountItem(itemdate); return;
    case 11: SendUseDecorateItem(itemdate); return;
    case 21:
      if (WithChoiceChest()) {
        OpenRewardChoice(itemdate->ConfigID, itemdate->Num);
        return;
      }
      break;
    default: break;
  }
  templateparts::Tip(kNoOneKeyTip, 5);
}

namespace {

// Fits the request types with an itemprotoid and a num field. Pb::UseItem names its fields
// differently and is filled by hand in SendUseItemRequset. The count is narrowed to 32 bits.
template <class Message>
Message WholeStack(const Model::ItemBase& item) {
  Message request;
  request.set_itemprotoid(item.ConfigID);
  request.set_num(static_cast<int32_t>(item.Num));
  return request;
}

}  // namespace

void BagWindow::SendItemOpenChest(const Model::ItemPtr& item) {
  if (!item || !ShowUseLimitTip(item)) return;
  if (NDCBag* bag = modelBag.get()) bag->SendItemOpenChest(WholeStack<Pb::ItemOpenChest>(*item));
  // The whole stack was sent, so the selection is dropped and the next load chooses the first
  // item. This must stay the last step: OneKeyUse passes itemdate itself by reference, so item is
  // empty from here on.
  itemdate = nullptr;
}

void BagWindow::SendUseDressItem(const Model::ItemPtr& item) {
  if (!item || !ShowUseLimitTip(item)) return;
  if (NDCBag* bag = modelBag.get()) bag->SendUseDressItem(WholeStack<Pb::UseDressItem>(*item));
  // Last for the same reason as in SendItemOpenChest: item may be a reference to itemdate.
  itemdate = nullptr;
}

void BagWindow::SendUseMountItem(const Model::ItemPtr& item) {
  if (!item || !ShowUseLimitTip(item)) return;
  if (NDCBag* bag = modelBag.get()) bag->SendUseMountItem(WholeStack<Pb::UseMountItem>(*item));
  itemdate = nullptr;
}

void BagWindow::SendUseDecorateItem(const Model::ItemPtr& item) {
  if (!item || !ShowUseLimitTip(item)) return;
  if (NDCBag* bag = modelBag.get()) bag->SendUseDecorateItem(WholeStack<Pb::UseDecorateItem>(*item));
  itemdate = nullptr;
}

// Names the exact stack by instance id, beside the config id. The selection is kept, because a use
// of 1 out of 5 leaves a stack that should stay chosen after the reload.
void BagWindow::SendUseItemRequset(const Model::ItemPtr& item, int64_t count) {
  if (!item || !ShowUseLimitTip(item)) return;
  Pb::UseItem request;
  request.set_id(item->ConfigID);
  request.set_num(static_cast<int32_t>(count));
  request.set_instanceid(item->InstanceID);
  if (NDCBag* bag = modelBag.get()) bag->SendUseItemRequset(request);
}

void BagWindow::OnClickOnekeyUse(const Model::ItemPtr& item) {
  // A locked item keeps the selection: the check tips and nothing else runs.
  if (!item || !ShowUseLimitTip(item)) return;
  // The count is read and sent before itemdate is cleared, since item may refer to it. The lock is
  // tested above because SendUseItemRequset doesn't report whether it sent anything.
  SendUseItemRequset(item, item->Num);
  itemdate = nullptr;
}

// --- Registration ---

#include "engine/core/ComponentRegistry.h"
#include "items/ChestWindows.h"
#include "items/WinBag.h"
#include "items/WinNewBag.h"
#include "items/WinSubmitItem.h"
#include "items/WinRewardDetail.h"
#include "items/WinSynthesis.h"

// Registers the bag windows, the cells and the item dialogs by class name. These names must match
// the strings given to OpenDialog, CreateWindow and InitListData, and the registration has to come
// before the first of those calls.
void BagWindow::Register() {
  engine::ComponentRegistry::Register<WinNewBag>("WinNewBag");
  engine::ComponentRegistry::Register<WinBag>("WinBag");
  BagGrid::Register();
  engine::ComponentRegistry::Register<MonsterHeadItem>(MonsterHeadItem::kClassName);
  ItemDialogs::Register();
  engine::ComponentRegistry::Register<WinSynthesis>(WinSynthesis::kClassName);
  engine::ComponentRegistry::Register<WinSubmitItem>(WinSubmitItem::kClassName);
  engine::ComponentRegistry::Register<WinRewardDetail>(WinRewardDetail::kClassName);
  ChestWindows::Register();
}
