#include "shop/center/ShopTools.h"

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCBag.h"
#include "protocol/shop/NDCShop.h"
#include "shop/center/WinShop.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

engine::Ref<SceneObject> PiNode(SceneObject* parent, const char* path) {
  return engine::Ref<SceneObject>(parent ? parent->Find(path) : nullptr);
}
void PiText(SceneObject* node, const std::string& words) {
  if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetText(words);
}
engine::Image* PiImage(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }
void PiShow(SceneObject* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

// --- PropItem ---

void PropItem::Register() {
  engine::ComponentRegistry::Register<PropItem>(kClassName);
  // The bag's change notice: the selected tool shows again (its held count
  // follows the bag, the chooser goes back to 1).
  NDCBag::Hooks::PropItem_UpdateCurrentCell = [] {
    if (PropItem* cell = CurrentCell.get()) cell->UpdateState();
  };
}

void PropItem::InitItemCell(std::shared_ptr<Config::ShopContentItem> SI, int32_t DefaultID) {
  SceneObject* root = gameObject();
  ItemNomal = PiNode(root, "ItemNomal");
  PropIcon = PiNode(root, "ItemNomal/Icon");
  ItemChoose = PiNode(root, "ItemChoose");
  ItemLock = PiNode(root, "LockIcon");
  ItemName = PiNode(root, "Text");
  _shopcontent = std::move(SI);
  if (!_shopcontent) return;
  if (const auto item = Config::PropData::GetItem(_shopcontent->prop_id)) {
    PiText(ItemName.get(), item->prop_name());
    Icon = item->prop_icon;
    prop_quality = item->prop_quality;
  }
  PiShow(ItemChoose.get(), false);
  const bool sold = Config::ShopContentItem::GetItem(DefaultID) != nullptr;
  const auto first = Config::ShopContentItem::GetFirstTool();
  if ((sold && DefaultID == _shopcontent->prop_id) || (!sold && first && first->prop_id == _shopcontent->prop_id))
    SetDefault();
  const engine::Ref<PropItem> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnPointerClick(); }),
                   UIType::CommonButton);
}

void PropItem::Start() {
  WinBase::Start();
  if (!Icon.empty()) ChangeSpriteAsync("prop_icon", Icon, PiImage(PropIcon.get()));
  if (prop_quality) ChangeSpriteAsync("prop_quality", "p_" + std::to_string(prop_quality), PiImage(ItemNomal.get()));
}

bool PropItem::Chosen() const { return ItemChoose && ItemChoose->activeSelf(); }

void PropItem::SetDefault() {
  if (CurrentCell) return;
  CurrentCell = engine::Ref<PropItem>(this);
  PiShow(ItemChoose.get(), true);
}

void PropItem::OnPointerClick() {
  if (PropItem* previous = CurrentCell.get()) PiShow(previous->ItemChoose.get(), false);
  CurrentCell = engine::Ref<PropItem>(this);
  PiShow(ItemChoose.get(), true);
  if (callback) callback();
  if (WinShop* shop = WinShop::Instance.get()) shop->UpdateToolDetail(this);
}

void PropItem::UpdateState() {
  if (WinShop* shop = WinShop::Instance.get()) shop->UpdateToolDetail(this);
}

// --- ShopToolDetailAdpter ---

void ShopToolDetailAdpter::Register() { engine::ComponentRegistry::Register<ShopToolDetailAdpter>(kClassName); }

void ShopToolDetailAdpter::OnInit(std::any param) {
  if (const auto* id = std::any_cast<int32_t>(&param)) ID = *id;
}

void ShopToolDetailAdpter::Start() {
  MainWin::Start();
  if (ID != 0) InitToolDetail(ID);
}

void ShopToolDetailAdpter::Initialize(int32_t id) {
  if (Config::ShopContentItem::GetItem(id)) {
    InitToolDetail(id);
    return;
  }
  if (const auto first = Config::ShopContentItem::GetFirstTool()) InitToolDetail(first->prop_id);
}

void ShopToolDetailAdpter::Init() {
  IsInit = true;
  mNDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
  SceneObject* root = gameObject();
  m_Icon = PiNode(root, "PropIcon/Icon");
  m_Image = PiNode(root, "PropIcon/Icon/Image");
  m_ToolName = PiNode(root, "PropIcon/ToolName");
  m_Get = PiNode(root, "PropIcon/Get");
  m_ToolCount = PiNode(root, "PropIcon/ToolCount");
  m_PropDescribe = PiNode(root, "PropDescribe/Text");
  m_OriginalPrice = PiNode(root, "Price/OriginalPrice/Text");
  m_CurrentPrice = PiNode(root, "Price/CurrentPrice/Text");
  m_OriginalImage = PiNode(root, "Price/OriginalPrice/Image");
  m_CurrentImage = PiNode(root, "Price/CurrentPrice/Image");
  m_MinusButton = PiNode(root, "ToolCountCtrl/Minus");
  m_BuyCount = PiNode(root, "ToolCountCtrl/BuyCount/Count");
  m_PlugButton = PiNode(root, "ToolCountCtrl/Plug");
  ToolCountSlider = PiNode(root, "ToolCountSlider");
  CountSlider = PiNode(ToolCountSlider.get(), "Slider");
  CountDisplay = PiNode(ToolCountSlider.get(), "Count");
  m_MaxButton = PiNode(ToolCountSlider.get(), "MaxButton");
  m_MinButton = PiNode(ToolCountSlider.get(), "MinButton");
  m_BuyButton = PiNode(root, "Buy");
  const engine::Ref<ShopToolDetailAdpter> self(this);
  auto bind = [&](SceneObject* button, void (ShopToolDetailAdpter::*fn)()) {
    if (button)
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, fn](engine::PointerEventData&) { (this->*fn)(); }),
                       UIType::CommonButton);
  };
  bind(m_Get.get(), &ShopToolDetailAdpter::OnGet);
  bind(m_MinusButton.get(), &ShopToolDetailAdpter::MinusCount);
  bind(m_BuyCount.get(), &ShopToolDetailAdpter::BuyCount);
  bind(m_PlugButton.get(), &ShopToolDetailAdpter::Plug);
  bind(m_MaxButton.get(), &ShopToolDetailAdpter::Max);
  bind(m_MinButton.get(), &ShopToolDetailAdpter::Min);
  bind(m_BuyButton.get(), &ShopToolDetailAdpter::Buy);
  if (auto* slider = CountSlider ? CountSlider->GetComponent<engine::Slider>() : nullptr)
    slider->onValueChanged.AddListener(engine::Delegate<void(float)>(self, [this](float value) { OnSlider(value); }));
  PiShow(ToolCountSlider.get(), false);
}

void ShopToolDetailAdpter::InitToolDetail(int32_t id) {
  if (!IsInit) Init();
  m_CurrentCount = 1;
  PiShow(ToolCountSlider.get(), false);
  WriteCount();
  SetToolSliderValue(1);
  ToolID = id;
  const auto item = Config::PropData::GetItem(id);
  PiText(m_ToolName.get(), item ? item->prop_name() : std::string());
  const Model::User* me = Model::User::Me.get();
  const auto stack = me ? me->FindPileItems(id) : nullptr;
  PiText(m_ToolCount.get(), stack ? std::to_string(stack->Num) : "0");
  PiText(m_PropDescribe.get(), item ? item->prop_explain() : std::string());
  const auto row = Config::ShopContentItem::GetItem(id);
  if (row && row->sale.size() >= 2) {
    const std::string currency = std::to_string(row->sale[0]);
    ChangeSpriteAsync("prop_icon", currency, PiImage(m_OriginalImage.get()));
    ChangeSpriteAsync("prop_icon", currency, PiImage(m_CurrentImage.get()));
    const int32_t p = row->sale[1];
    PiText(m_OriginalPrice.get(),
             Localization::StrFormat("-300129") + std::to_string(static_cast<int64_t>(std::floor(p / 0.8))));
    PiText(m_CurrentPrice.get(), Localization::StrFormat("-300130") + std::to_string(p));
  } else {
    // Not sold for good: no price to show.
    PiText(m_OriginalPrice.get(), "");
    PiText(m_CurrentPrice.get(), "");
  }
  if (item) {
    ChangeSpriteAsync("prop_icon", item->prop_icon, PiImage(m_Image.get()));
    ChangeSpriteAsync("prop_quality", "p_" + std::to_string(item->prop_quality), PiImage(m_Icon.get()));
  }
  SwitchButtons(false);
}

void ShopToolDetailAdpter::WriteCount() {
  PiText(m_BuyCount.get(), Localization::StrFormat("{0}/999", m_CurrentCount));
}

void ShopToolDetailAdpter::SetToolSliderValue(int32_t value) {
  if (auto* slider = CountSlider ? CountSlider->GetComponent<engine::Slider>() : nullptr)
    slider->SetValueWithoutNotify(static_cast<float>(value));
  PiText(CountDisplay.get(), std::to_string(value));
}

// At the top the min button offers the way back; elsewhere the max button.
void ShopToolDetailAdpter::SwitchButtons(bool atMax) {
  PiShow(m_MinButton.get(), atMax);
  PiShow(m_MaxButton.get(), !atMax);
}

void ShopToolDetailAdpter::MinusCount() {
  if (m_CurrentCount >= 1)
    --m_CurrentCount;
  else
    SwitchButtons(false);
  WriteCount();
  SetToolSliderValue(m_CurrentCount);
  PiShow(ToolCountSlider.get(), true);
}

void ShopToolDetailAdpter::Plug() {
  if (m_CurrentCount <= PropItem::kMaxCount - 1)
    ++m_CurrentCount;
  else
    SwitchButtons(true);
  WriteCount();
  SetToolSliderValue(m_CurrentCount);
  PiShow(ToolCountSlider.get(), true);
}

void ShopToolDetailAdpter::Max() {
  m_CurrentCount = PropItem::kMaxCount;
  SwitchButtons(true);
  WriteCount();
  SetToolSliderValue(m_CurrentCount);
}

void ShopToolDetailAdpter::Min() {
  m_CurrentCount = 1;
  SwitchButtons(false);
  WriteCount();
  SetToolSliderValue(m_CurrentCount);
}

void ShopToolDetailAdpter::BuyCount() { PiShow(ToolCountSlider.get(), true); }

void ShopToolDetailAdpter::OnSlider(float value) {
  m_CurrentCount = static_cast<int32_t>(value);
  PiText(CountDisplay.get(), std::to_string(m_CurrentCount));
  WriteCount();
  if (m_CurrentCount == PropItem::kMaxCount) SwitchButtons(true);
  if (m_CurrentCount == 0) SwitchButtons(false);
}

void ShopToolDetailAdpter::Buy() {
  const auto row = Config::ShopContentItem::GetItem(ToolID);
  // A row without a permanent price cannot be bought here.
  if (m_CurrentCount != 0 && (!row || row->sale.size() < 2)) return;
  if (Model::User* me = Model::User::Me.get()) me->BuyItem(ToolID, m_CurrentCount);
}

void ShopToolDetailAdpter::OnGet() {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  if (auto info = windows->CreateWindow("getway_ui", "GetWay", "WinGetWay"))
    info->SetShowCoverBack(true).SetParam(std::any(std::vector<int32_t>{ToolID})).Open();
}
