/*
 * Drives three pop-up dialogs: one uses some of an item stack, one sells some of it, and one shows
 * an item cell and amount with a confirm button. The use and sell dialogs share a base that takes
 * the item as the window parameter, finds the controls in Start, steps the count on button clicks,
 * and leaves drawing the count and acting on it to the derived class. Using an item sends a
 * request chosen by its type or opens a choice window; the dialog closes when one of the bag's
 * result views comes back, whereas selling closes at once. Panels slide in during Awake, and
 * closing starts a routine that slides them out before the window goes.
 */
#include "items/ItemDialogs.h"

#include <string>
#include <utility>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "items/BagWindow.h"
#include "items/RewardCells.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/NetClient.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/item.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// The position in this table is cast straight to Bag_useBtnType, so the order must match the
// enum's. The strings must also equal the scene object names, because clicks are resolved by name.
constexpr const char* kDialogButtons[] = {"closelBtn", "useBtn", "maxBtn", "minBtn", "addBtn", "reduceBtn", "COUNT"};
// The use dialog's results, each followed by RecInfo.
constexpr std::string_view kUseResults[] = {NDCBag::kRecItemOpenChest.name, NDCBag::kRecUseDressItem.name,
                                            NDCBag::kRecUseMountItem.name, NDCBag::kRecUseDecorateItem.name,
                                            NDCBag::kRecUseItemRequset.name};
// Used with opposite signs on entry and exit, so the panel leaves the way it came.
constexpr float kSlide = 500;

// An id without a table row gives an empty name, so labels go blank instead of failing.
std::string ItemNameOf(int32_t id) {
  const auto row = Config::PropData::GetItem(id);
  return row ? row->prop_name() : std::string();
}

// The panel drops in from `kSlide` above.
void SlideIn(WinBase& window, SceneObject* panel) { window.DoMoveUI({0, -kSlide}, panel, true, 1); }

}  // namespace

// --- ItemCountDialog ---

std::optional<ItemCountDialog::Bag_useBtnType> ItemCountDialog::ParseButton(std::string_view name) {
  // A linear search whose index becomes the enum value: "maxBtn" is at index 2 and so yields the
  // enumerator with value 2. A name outside the table gives nullopt, and the click is then
  // ignored.
  for (size_t i = 0; i < std::size(kDialogButtons); ++i)
    if (name == kDialogButtons[i]) return static_cast<Bag_useBtnType>(i);
  return std::nullopt;
}

// Computes the new count without touching the dialog. With 5 owned, add turns 4 into 5 but leaves
// 5 alone, and reduce turns 2 into 1 and 1 into 0; a further reduce at 0 is logged and keeps 0.
int64_t ItemCountDialog::NextCount(Bag_useBtnType button, int64_t count, int64_t owned) {
  switch (button) {
    case Bag_useBtnType::maxBtn: return owned;
    case Bag_useBtnType::minBtn: return 1;
    case Bag_useBtnType::addBtn:
      if (count < 0 || count >= owned) {
        Qz::Logger::Log(kOverBag);
        return count;
      }
      return count + 1;
    case Bag_useBtnType::reduceBtn:
      if (count < 1 || count > owned) {
        Qz::Logger::Log(kUnderOne);
        return count;
      }
      return count - 1;
    default: return count;
  }
}

// A parameter of another type leaves itemdate as it was; the later steps check for a null item
// before using it.
void ItemCountDialog::OnInit(std::any param) {
  if (const auto* item = engine::ParamCast<Model::ItemPtr>(&param)) itemdate = *item;
}

void ItemCountDialog::Awake() {
  MainWin::Awake();
  useTip = engine::Ref<SceneObject>(gameObject()->Find("showTip"));
  SlideIn(*this, useTip.get());
}

// Derived Start methods call this first and then Init, since Init draws into the objects found
// here and WinUseItem also needs modelBag from here.
void ItemCountDialog::Start() {
  MainWin::Start();
  currUseNum = StartCount();
  modelBag = engine::Ref<NDCBag>(NetDataControllerManager::Singleton().GetModel<NDCBag>());
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  closelBtn = find("showTip/downBtns/closelBtn");
  useBtn = find("showTip/downBtns/useBtn");
  maxBtn = find("showTip/downBtns/bg/maxBtn");
  minBtn = find("showTip/downBtns/bg/minBtn");
  addBtn = find("showTip/downBtns/bg/addBtn");
  reduceBtn = find("showTip/downBtns/bg/reduceBtn");
  itemName = find("showTip/gridInfo/name");
  showTip_icon = find("showTip/gridInfo/icon/grid");
  // The callback is given a reference to the dialog along with the lambda, which uses the bare
  // this pointer.
  const engine::Ref<ItemCountDialog> self(this);
  auto bind = [&](SceneObject* button, UIType type) {
    if (!button) return;
    // The button's name is copied when binding and parsed at click time, so one handler serves all
    // six buttons.
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self,
                                       [this, name = button->name()](engine::PointerEventData&) {
                                         if (const auto parsed = ParseButton(name)) OnClick(*parsed);
                                       }),
                     type);
  };
  for (SceneObject* button : {useBtn.get(), maxBtn.get(), minBtn.get(), addBtn.get(), reduceBtn.get()})
    bind(button, UIType::CommonButton);
  bind(closelBtn.get(), UIType::UICloseButton);
}

// Fills the name, count and icon once Start has found the controls. DrawCounts is resolved in the
// derived dialog, as each lays out its numbers differently.
void ItemCountDialog::Init() {
  if (!itemdate) {
    Qz::Logger::LogError(kNoItem);
    return;
  }
  templateparts::SetLabel(itemName.get(), ItemNameOf(itemdate->ConfigID));
  DrawCounts();
  DrawIcon();
}

void ItemCountDialog::DrawIcon() {
  SceneObject* cell = showTip_icon.get();
  if (!cell || !itemdate) return;
  const auto row = Config::PropData::GetItem(itemdate->ConfigID);
  if (!row) return;
  // The sprite arrives through a callback, so the image is held by a reference and tested again
  // there. When no sprite is found the image is cleared, so it doesn't keep a picture that belongs
  // to something else.
  if (SceneObject* icon = cell->Find("Item"))
    if (auto* image = icon->GetComponent<engine::Image>())
      ItemCell::LoadSprite(this, ItemCell::kIconBundle, row->prop_icon, image, std::to_string(itemdate->ConfigID),
                           [image = engine::Ref<engine::Image>(image)](bool found) {
                             if (!found && image) image->SetSprite(nullptr);
                           });
  if (SceneObject* frame = cell->Find("quality"))
    ChangeSpriteSync(ItemCell::kFrameBundle, ItemCell::FrameName(row->prop_quality), frame->GetComponent<engine::Image>());
}

// Close and use return early; only the four count buttons reach the code below the switch, which
// needs an item because its Num is the upper bound.
void ItemCountDialog::OnClick(Bag_useBtnType button) {
  switch (button) {
    case Bag_useBtnType::closelBtn: WinClose(); return;
    case Bag_useBtnType::useBtn: OnUse(); return;
    case Bag_useBtnType::COUNT: return;
    default: break;
  }
  if (!itemdate) return;
  currUseNum = NextCount(button, currUseNum, itemdate->Num);
  DrawCounts();
}

void ItemCountDialog::WinClose() {
  // Each close slides the panel out; the window closes once however many
  // slides end.
  StartRoutine(SlideOut());
}

// Close runs half a second after the slide starts, so the panel is seen moving before the window
// goes.
engine::Routine ItemCountDialog::SlideOut() {
  DoMoveUI({0, kSlide}, useTip.get(), false, 1);
  co_await engine::WaitForSeconds(0.5f);
  Close();
}

// --- WinUseItem ---

void WinUseItem::Awake() {
  // Binds message names to methods. All five use results lead to RecInfo, so the dialog reacts the
  // same way whichever request was sent.
  ItemCountDialog::Awake();
  Receive(kInit, &WinUseItem::Init);
  Receive(kCloseWin, &WinUseItem::CloseWin);
  for (std::string_view view : kUseResults) Receive(std::string(view), &WinUseItem::RecInfo);
}

void WinUseItem::Start() {
  ItemCountDialog::Start();
  // Registers this object as a view for each result name handled in Awake; OnDestroy removes it
  // again. A result added to kUseResults is picked up in both places.
  if (NDCBag* bag = modelBag.get())
    for (std::string_view view : kUseResults) bag->AddView(std::string(view), gameObject());
  frontNum = engine::Ref<SceneObject>(gameObject()->Find("showTip/downBtns/bg/num/Text (1)"));
  backNum = engine::Ref<SceneObject>(gameObject()->Find("showTip/downBtns/bg/num/Text (2)"));
  // Must come after the two number labels are found, because Init draws the counts into them.
  Init();
}

void WinUseItem::OnDestroy() {
  if (NDCBag* bag = modelBag.get()) bag->RemoveView(gameObject());
  ItemCountDialog::OnDestroy();
}

void WinUseItem::DrawCounts() {
  templateparts::SetLabel(frontNum.get(), Qz::Format("{0}", currUseNum));
  templateparts::SetLabel(backNum.get(), Qz::Format("{0}", itemdate ? itemdate->Num : 0));
}

void WinUseItem::OnUse() {
  // Every press sends, a count of 0 too; the server decides.
  if (!itemdate) return;
  NDCBag* bag = modelBag.get();
  const int32_t id = itemdate->ConfigID;
  const auto count = static_cast<int32_t>(currUseNum);
  // An item without config data counts as type 0 and so takes the default branch.
  const int32_t type2 = itemdate->configData ? itemdate->configData->prop_type2 : 0;
  // Fills any request type that has an item id and a count, which spares repeating the two setters
  // for each kind of item.
  auto whole = [&](auto request) {
    request.set_itemprotoid(id);
    request.set_num(count);
    return request;
  };
  switch (type2) {
    case 1:
    case 19:
      if (bag) bag->SendItemOpenChest(whole(Pb::ItemOpenChest{}));
      return;
    case 9:
      if (bag) bag->SendUseDressItem(whole(Pb::UseDressItem{}));
      return;
    case 10:
      if (bag) bag->SendUseMountItem(whole(Pb::UseMountItem{}));
      return;
    case 11:
      if (bag) bag->SendUseDecorateItem(whole(Pb::UseDecorateItem{}));
      return;
    // This type sends nothing from here. The choice window gets a two-slot list, the item id first
    // and then the count, both as int32_t, and this dialog stays open until a result arrives.
    case 21:
      if (auto manager = WindowManager::Instance())
        manager->CreateWindow(BundlePath::bag_ui, MainWinFile::RewardChoice, "WinRewardChoice")
            ->SetParam(std::any(std::vector<std::any>{std::any(id), std::any(count)}))
            .SetFullScreen(true)
            .SetShowCoverBack(true)
            .Open();
      return;
    // The plain use request is the only one here that also carries the instance id, so it names
    // one particular stack and not just the kind of item.
    default: {
      Pb::UseItem request;
      request.set_id(id);
      request.set_num(count);
      request.set_instanceid(itemdate->InstanceID);
      if (bag) bag->SendUseItemRequset(request);
      return;
    }
  }
}

// Runs on any use result. The bag window keeps the item selected only if fewer were used than Num
// says at this moment: 3 of 5 keeps it, 5 of 5 clears it.
void WinUseItem::RecInfo(std::any) {
  if (auto manager = WindowManager::Instance()) {
    if (auto* bag = dynamic_cast<BagWindow*>(manager->GetWindow("WinNewBag"))) {
      if (itemdate && currUseNum < itemdate->Num)
        bag->itemdate = itemdate;
      else
        bag->itemdate = nullptr;
    }
  }
  WinClose();
  // WinClose only starts the slide, so listeners get this event while the dialog still exists.
  Messenger::Broadcast(kItemUsedEvent);
}

// --- WinSellItem ---

void WinSellItem::Start() {
  ItemCountDialog::Start();
  Init();
}

void WinSellItem::DrawCounts() {
  // Looked up on the first draw, because Start calls Init without finding this label beforehand.
  if (!itemNum) itemNum = engine::Ref<SceneObject>(gameObject()->Find("showTip/downBtns/bg/num/Text"));
  templateparts::SetLabel(itemNum.get(), Qz::Format("{0}/{1}", currUseNum, itemdate ? itemdate->Num : 0));
}

void WinSellItem::OnUse() {
  // A count of 0 is sent too; the server decides. Without an item nothing
  // is sent, and the dialog closes as after a sale.
  RecSellItemRequest(itemdate, currUseNum);
  WinClose();
}

// The instance id goes along with the config id, so the sale applies to the stack that was opened.
void WinSellItem::RecSellItemRequest(const Model::ItemPtr& item, int64_t num) {
  if (!item) return;
  Pb::SellItem request;
  request.set_id(item->ConfigID);
  request.set_num(static_cast<int32_t>(num));
  request.set_instanceid(item->InstanceID);
  if (NDCBag* bag = modelBag.get()) bag->SendSellItemRequest(request);
}

// --- WinUseSpecialInfo ---

void WinUseSpecialInfo::OnInit(std::any param) {
  // Expects a list with the item id as int32_t and then the amount as int64_t. The types must
  // match exactly: an amount passed as int32_t is skipped and itemNum keeps its earlier value.
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  if (!slots || slots->size() < 2) return;
  if (const auto* type = engine::ParamCast<int32_t>(&(*slots)[0])) itemtype = *type;
  if (const auto* amount = engine::ParamCast<int64_t>(&(*slots)[1])) itemNum = *amount;
}

void WinUseSpecialInfo::Awake() {
  MainWin::Awake();
  useTip = engine::Ref<SceneObject>(gameObject()->Find("showTip"));
  SlideIn(*this, useTip.get());
}

void WinUseSpecialInfo::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  grid_tran = engine::Ref<SceneObject>(root->Find("showTip/gridInfo/icon/grid"));
  EnterBtn = engine::Ref<SceneObject>(root->Find("showTip/downBtns/EnterBtn"));
  itemName = engine::Ref<SceneObject>(root->Find("showTip/gridInfo/name"));
  if (SceneObject* grid = grid_tran.get()) {
    // The reward cell is created at run time on the empty grid object, and its id and amount are
    // handed over right after it is added.
    if (auto* cell = grid->AddComponent<ShowRewardGridData>()) {
      cell->game_prop_id = itemtype;
      cell->ActualNum = itemNum;
    }
  }
  const std::string currency = ItemNameOf(itemtype);
  templateparts::SetLabel(itemName.get(), Qz::Format("{0}", currency));
  // The text names the item just used, read from a static on NDCBag, and then the item shown. That
  // static has to be set before this window starts, since the label is written only once.
  templateparts::SetLabel(root->Find("showTip/downBtns/Text"),
                    Localization::StrFormat(kInfoText, ItemNameOf(NDCBag::WinUseSpecialInfo_CurrUseItem), currency));
  const engine::Ref<WinUseSpecialInfo> self(this);
  AddEventCallBack(EnterBtn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { WinClose(); }), UIType::CommonButton);
}

void WinUseSpecialInfo::WinClose() {
  // Each close slides the panel out; the window closes once however many
  // slides end.
  StartRoutine(SlideOut());
}

engine::Routine WinUseSpecialInfo::SlideOut() {
  DoMoveUI({0, kSlide}, useTip.get(), false, 1);
  co_await engine::WaitForSeconds(0.5f);
  Close();
}

// Makes the three dialogs creatable by class name. The shared base isn't registered, as it is only
// used through the derived dialogs.
void ItemDialogs::Register() {
  engine::ComponentRegistry::Register<WinUseItem>(WinUseItem::kClassName);
  engine::ComponentRegistry::Register<WinSellItem>(WinSellItem::kClassName);
  engine::ComponentRegistry::Register<WinUseSpecialInfo>(WinUseSpecialInfo::kClassName);
}
