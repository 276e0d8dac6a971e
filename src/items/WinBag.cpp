/*
 * Runs the bag window on top of BagWindow: it takes the tab to open, slides its panels in and out,
 * and decides which buttons an item's tip offers. OnInit stores the tab, which Start uses once the
 * parts are found, the buttons bound and the bag built. OnFilterApplied refreshes the empty-bag
 * tip, the selection and the empty cells together. The kind number prop_type2 steers both
 * InitTipBtnShow and ChooseUseByKind. WinClose goes through Closing, which moves the panels before
 * the real Close.
 */
#include "items/WinBag.h"

#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "items/BagGrid.h"
#include "net/Messenger.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"

namespace {
using engine::SceneObject;
}  // namespace

void WinBag::OnInit(std::any param) {
  // The tab may come bare or as the first slot of a list, and as the enum or a plain int32_t. An
  // empty list leaves the tab unchanged.
  const std::any* value = &param;
  if (const auto* slots = engine::ParamCast<std::vector<std::any>>(&param)) {
    if (slots->empty()) return;
    value = &slots->front();
  }
  if (const auto* type = engine::ParamCast<Bag_BtnType>(value)) curr_BtnType = *type;
  if (const auto* type = engine::ParamCast<int32_t>(value)) curr_BtnType = static_cast<Bag_BtnType>(*type);
}

void WinBag::OnInitCurrency() {
  if (SceneObject* anchor = gameObject()->Find("CurrencyPos")) BorrowCurrency(anchor, 0);
}

void WinBag::Awake() {
  BagWindow::Awake();
  WindowManager::ShowLeftBlack();
  top = engine::Ref<SceneObject>(gameObject()->Find("bg/topBtn"));
  right = engine::Ref<SceneObject>(gameObject()->Find("bg/Right"));
  horn = engine::Ref<SceneObject>(gameObject()->Find("bg/Right/Top/horn"));
  DoMoveUI({0, -100}, top.get(), true, 1);
  DoMoveUI({600, 0}, right.get(), true, 1);
}

void WinBag::OnDestroy() {
  WindowManager::HideLeftBlack();
  BagWindow::OnDestroy();
}

void WinBag::Start() {
  BagWindow::Start();
  FindParts();
  curr_item_type = ITEM_TYPE::all;
  ItemShowNum = 0;
  BindButtons();
  InitBag();
  StartRoutine(SelectFirstLater());
  // COUNT means no tab was asked for, so only the empty cells are laid out.
  if (curr_BtnType != Bag_BtnType::COUNT) OnClick(curr_BtnType);
  else LayoutEmptyCells();
  if (WindowHooks::IsBanShuReview())
    if (SceneObject* mark = horn.get()) mark->SetActive(false);
}

bool WinBag::IsItemVisible() const {
  SceneObject* root = gridRoot.get();
  // Without a grid the answer is true, so ShowMessageTips takes the same branch as for a filled
  // bag.
  if (!root) {
    Qz::Logger::LogError(kGridNull);
    return true;
  }
  return !ShownCells().empty();
}

void WinBag::ShowMessageTips(bool have) {
  (void)have;
  if (IsItemVisible())
    Downtweener = SlideTip(kTipIn, false);
  else
    Uptweener = SlideTip(kTipOut, true);
}

void WinBag::OnFilterApplied() {
  ShowMessageTips(IsItemVisible());
  SelecetFirstGrid();
  LayoutEmptyCells();
}

void WinBag::OnTipQuality(SceneObject* icon, int32_t quality) {
  // Quality counts from 1 and children from 0: quality 3 lights child 2, and quality 0 lights
  // none.
  for (int i = 0; i < item_level; ++i)
    if (SceneObject* frame = icon->GetChild(i)) frame->SetActive(i == quality - 1);
}

int32_t WinBag::GetWayId() const { return itemdate ? itemdate->ConfigID : 0; }

void WinBag::InitTipBtnShow(const Model::ItemPtr& item) {
  if (!item) return;
  auto set = [this](size_t index, bool on) {
    if (SceneObject* button = tipBtns[index].get()) button->SetActive(on);
  };
  const auto& row = item->configData;
  const int32_t type2 = row ? row->prop_type2 : 0;
  // The ticket is tested before the kind, so its prop_type2 has no say in its buttons.
  if (item->ConfigID == kGachaTicket) {
    set(0, false), set(2, true);
  } else if (type2 == 0) {
    set(0, false), set(2, row && row->interface_jump.size() > 0);
  } else if (type2 == 1 || type2 == 2) {
    set(0, true), set(2, true);
  } else if (type2 == 12) {
    set(0, false), set(2, false), set(4, true);
    set(3, false);
    // Returning here keeps button 4 on; the shared lines at the end would switch it off.
    return;
  } else if (type2 == 13) {
    set(0, false), set(2, true);
  } else if (row && row->sell.size() > 0) {
    set(0, false), set(2, true);
  } else {
    set(2, false);
  }
  set(3, false);
  set(4, false);
}

void WinBag::ChooseUseByKind(const Model::ItemPtr& item) {
  // An item without a config row counts as kind 0, which does nothing here.
  switch (item->configData ? item->configData->prop_type2 : 0) {
    case 1: case 2: case 9: case 10: case 11: case 13:
      UseItem(item);
      break;
    case 3: case 4: case 5: case 7:
      OpenPetPage();
      break;
    case 6:
      OpenMounts();
      break;
    default:
      break;
  }
}

void WinBag::WinClose() {
  StartRoutine(Closing());
}

engine::Routine WinBag::Closing() {
  DoMoveUI({0, 100}, top.get(), false, 1);
  DoMoveUI({-600, 0}, right.get(), false, 1);
  if (SceneObject* tip = showTip.get())
    if (auto* rect = tip->GetComponent<engine::RectTransform>())
      engine::DOAnchorPosY(rect, kTipClosing, 1).SetEase(engine::Ease::InOutBack);
  // The wait is half of the tip's one-second slide, so Close comes while the tip is still moving.
  co_await engine::WaitForSeconds(0.5f);
  Close();
}
