#include "items/BagWindow.h"

#include <string>
#include <utility>

#include "protocol/common/NDCBag.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "model/Chat.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/item.pb.h"
#include "protocol/social/chat_records.pb.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "protocol/pyrats/NDCPyrats.h"

namespace {

using engine::SceneObject;

// The controller's answers after which the bag draws its page again.
constexpr const char* kRedrawViews[] = {"RecUseItemRequset", "RecSellItemRequest", "RecItemOpenChest",
                                        "RecUseDressItem",   "RecUseMountItem",    "RecUseDecorateItem"};

void SetLabel(SceneObject* object, const std::string& text) {
  if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

void Tip(const char* text) {
  if (auto manager = WindowManager::Instance()) manager->ShowTip(text);
}

const char* PageTitle(BagWindow::Type_open type) {
  switch (type) {
    case BagWindow::Type_open::Goods: return "道具";
    case BagWindow::Type_open::Alchemy: return "炼金";
    case BagWindow::Type_open::Fashion: return "时装";
  }
  return "";
}

}  // namespace

bool BagWindow::UseLimitPasses(const Model::ItemBase& item, int32_t level) {
  const auto& row = item.configData;
  if (!row || row->use_limit == 0) return true;
  const auto limit = Config::GameLimitItem::GetItem(row->use_limit);
  if (!limit || limit->limit_condit.size() == 0) return true;
  const auto& first = limit->limit_condit[0];
  if (first.size() < 2 || first[0] != kLimitKindLevel) return true;
  return level >= first[1];
}

void BagWindow::OnInit(std::any param) {
  const std::any* value = &param;
  if (const auto* slots = std::any_cast<std::vector<std::any>>(&param)) {
    if (slots->empty()) return;
    value = &slots->front();
  }
  if (const auto* type = std::any_cast<Type_open>(value)) _type = *type;
  if (const auto* type = std::any_cast<int32_t>(value)) _type = static_cast<Type_open>(*type);
}

void BagWindow::Awake() {
  MainWin::Awake();
  Receive("ShowInitBagFunc", &BagWindow::ShowInitBagFunc);
  for (const char* view : kRedrawViews) Receive(view, &BagWindow::OnBagAnswer);
}

void BagWindow::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  grid = find("bg/grid");
  cellTemplate = find("bg/grid/item");
  btn_use = find("bg/info/btn_use");
  btn_share = find("bg/info/btn_share");
  btn_link = find("bg/info/btn_link");
  btn_back = find("bg/top/btn_back");
  chosenName = find("bg/info/name");
  chosenExplain = find("bg/info/explain");
  pageTitle = find("bg/top/title");
  if (SceneObject* cell = cellTemplate.get()) cell->SetActive(false);

  const engine::Ref<BagWindow> self(this);
  auto click = [&](const engine::Ref<SceneObject>& button, void (BagWindow::*action)()) {
    AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, action](engine::PointerEventData&) { (this->*action)(); }),
                     UIType::Other);
  };
  click(btn_use, &BagWindow::OnClickUse);
  click(btn_share, &BagWindow::OnClickShare);
  click(btn_link, &BagWindow::OnClick);
  click(btn_back, &BagWindow::Close);

  _bag = engine::Ref<NDCBag>(NetDataControllerManager::Singleton().GetModel<NDCBag>());
  if (NDCBag* bag = _bag.get())
    for (const char* view : kRedrawViews) bag->AddView(view, gameObject());
  Redraw();
}

void BagWindow::OnDestroy() {
  if (NDCBag* bag = _bag.get()) bag->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void BagWindow::ShowInitBagFunc(int type) {
  _type = static_cast<Type_open>(type);
  Redraw();
}

void BagWindow::OnBagAnswer(std::any) { Redraw(); }

void BagWindow::Redraw() {
  SetLabel(pageTitle.get(), std::string("背包 · ") + PageTitle(_type));
  SceneObject* list = grid.get();
  SceneObject* templ = cellTemplate.get();
  if (!list || !templ) return;
  for (int i = list->childCount() - 1; i >= 0; --i)
    if (SceneObject* child = list->GetChild(i); child != templ) engine::DestroyImmediate(child);

  Model::User* me = Model::User::Me.get();
  bool chosenHeld = false;
  if (me && _type == Type_open::Goods) {
    for (const auto& [instance, item] : me->PileItemsDic) {
      if (!item || item->Num <= 0) continue;
      SceneObject* cell = engine::Instantiate(templ, list);
      cell->SetName(std::to_string(item->ConfigID));
      cell->SetActive(true);
      BindCell(cell, item);
      chosenHeld = chosenHeld || item == _chosen;
    }
  }
  if (!chosenHeld) _chosen = nullptr;
  ShowChosen();
}

void BagWindow::BindCell(SceneObject* cell, const Model::ItemPtr& item) {
  const auto& row = item->configData;
  if (row) {
    // A row without an icon name shows the cell's own colour.
    if (auto* icon = cell->Find("Icon"); icon && icon->GetComponent<engine::Image>() && !row->prop_icon.empty())
      ChangeSpriteAsync("prop_icon", row->prop_icon, icon->GetComponent<engine::Image>());
    if (auto* frame = cell->Find("Broder"); frame && frame->GetComponent<engine::Image>())
      ChangeSpriteAsync("prop_quality", "p_" + std::to_string(row->prop_quality), frame->GetComponent<engine::Image>());
    SetLabel(cell->Find("Name"), row->prop_name());
  }
  SetLabel(cell->Find("Num"), std::to_string(item->Num));
  const engine::Ref<BagWindow> self(this);
  const std::weak_ptr<Model::ItemBase> held = item;
  AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this, held](engine::PointerEventData&) {
                     if (auto chosen = held.lock()) ChooseItem(chosen);
                   }),
                   UIType::Other);
}

std::vector<SceneObject*> BagWindow::ShownCells() const {
  std::vector<SceneObject*> cells;
  SceneObject* list = grid.get();
  for (int i = 0; list && i < list->childCount(); ++i) {
    SceneObject* child = list->GetChild(i);
    if (child != cellTemplate.get() && !child->isBeingDestroyed() && child->activeSelf()) cells.push_back(child);
  }
  return cells;
}

int BagWindow::ShownCellCount() const { return static_cast<int>(ShownCells().size()); }

SceneObject* BagWindow::GetThisProp(int32_t configId) {
  SceneObject* list = grid.get();
  SceneObject* cell = list ? list->Find(std::to_string(configId)) : nullptr;
  if (!cell || cell->parent() != list) return nullptr;
  cell->SetSiblingIndex(1);
  return cell;
}

void BagWindow::ChooseItem(const Model::ItemPtr& item) {
  _chosen = item;
  ShowChosen();
}

void BagWindow::ShowChosen() {
  SceneObject* list = grid.get();
  const std::string chosenCell = _chosen ? std::to_string(_chosen->ConfigID) : std::string();
  for (int i = list ? list->childCount() - 1 : -1; i >= 0; --i) {
    SceneObject* cell = list->GetChild(i);
    if (SceneObject* mark = cell->Find("choose")) mark->SetActive(cell->name() == chosenCell);
  }
  const auto row = _chosen ? _chosen->configData : nullptr;
  SetLabel(chosenName.get(), row ? row->prop_name() : "");
  SetLabel(chosenExplain.get(), row ? row->prop_explain() : "");
}

void BagWindow::OnClickUse() {
  if (_chosen) UseItem(_chosen);
}

void BagWindow::ChooseUseBtn(const Model::ItemPtr& item) {
  if (item) UseItem(item);
}

void BagWindow::UseItem(const Model::ItemPtr& item) {
  Model::User* me = Model::User::Me.get();
  if (!item || !me) return;
  if (!UseLimitPasses(*item, me->Lv())) {
    Tip(kUseLimitTip);
    return;
  }
  if (item->configData && item->configData->prop_type2 == kTreasureMapType2) {
    if (NDCPyrats* pyrats = NDCPyrats::Instance())
      pyrats->GotoWabao(item);
    else
      Qz::Logger::LogWarningFormat("藏宝图 没有挖宝控制器 {0}", item->ConfigID);
    Close();
    return;
  }
  const int32_t type2 = item->configData ? item->configData->prop_type2 : 0;
  if (type2 == kChoiceChestType2) {
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow("bag_ui", "RewardChoice", "WinRewardChoice")
          ->SetParam(std::any(std::vector<std::any>{std::any(item->ConfigID), std::any(item->Num)}))
          .SetFullScreen(true)
          .SetShowCoverBack(true)
          .Open();
    return;
  }
  if (item->Num == 1 && (type2 == kChestType2 || type2 == kCardType2)) {
    Pb::ItemOpenChest request;
    request.set_itemprotoid(item->ConfigID);
    request.set_num(item->Num);
    if (NDCBag* bag = _bag.get()) bag->SendItemOpenChest(request);
    return;
  }
  Pb::UseItem request;
  request.set_id(item->ConfigID);
  request.set_num(item->Num);
  request.set_instanceid(item->InstanceID);
  if (NDCBag* bag = _bag.get()) bag->SendUseItemRequset(request);
}

void BagWindow::OnClickShare() { OpenChatWithChosen(); }

void BagWindow::OnClick() { OpenChatWithChosen(); }

void BagWindow::OpenChatWithChosen() {
  if (!_chosen) {
    Tip(kNoItemTip);
    return;
  }
  Pb::ChatAttachItem attach;
  attach.set_id(_chosen->InstanceID);
  attach.set_protoid(_chosen->ConfigID);
  std::vector<std::any> param{static_cast<int32_t>(Model::Chat::ChatType::WORLD),
                              static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_ITEM), attach};
  // The chat page: [chat type, attachment type, Pb::ChatAttachItem].
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow("chat_ui", "chat_page", "WinChatPage")->SetParam(std::move(param)).SetShowCoverBack(true).Open();
}
