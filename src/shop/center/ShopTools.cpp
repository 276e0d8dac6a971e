/*
 * Runs the shop's selectable tool cells and the detail panel where a count is chosen and bought.
 * The PropItem cells share CurrentCell; a click moves the marker to the clicked cell and hands
 * that cell to WinShop, and a bag change hands over the current cell again. The panel is filled
 * from an id by InitToolDetail, which looks up its nodes on first use. From then on the buttons
 * and the slider change m_CurrentCount, and Buy sends it together with ToolID.
 */
#include "shop/center/ShopTools.h"

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/AnyParam.h"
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
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

engine::Image* PiImage(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

}  // namespace

// --- PropItem ---

void PropItem::Register() {
  engine::ComponentRegistry::Register<PropItem>(kClassName);
  // The bag's change notice: the selected tool shows again (its held count
  // follows the bag, the chooser goes back to 1).
  NDCBag::Hooks::PropItem_UpdateCurrentCell = [] {
    // The cell is looked up when the notice comes, not when the hook is set, so the hook follows
    // the selection and does nothing while no cell is current.
    if (PropItem* cell = CurrentCell.get()) cell->UpdateState();
  };
}

// The nodes are looked up before the null check, so a cell without a content row still has them.
// Icon and quality are only stored here; Start loads the sprites from them, so this has to run
// before Start for the pictures to appear.
void PropItem::InitItemCell(std::shared_ptr<Config::ShopContentItem> SI, int32_t DefaultID) {
  SceneObject* root = gameObject();
  ItemNomal = templateparts::NodeRef(root, "ItemNomal");
  PropIcon = templateparts::NodeRef(root, "ItemNomal/Icon");
  ItemChoose = templateparts::NodeRef(root, "ItemChoose");
  ItemLock = templateparts::NodeRef(root, "LockIcon");
  ItemName = templateparts::NodeRef(root, "Text");
  _shopcontent = std::move(SI);
  if (!_shopcontent) return;
  if (const auto item = Config::PropData::GetItem(_shopcontent->prop_id)) {
    templateparts::SetLabel(ItemName.get(), item->prop_name());
    Icon = item->prop_icon;
    prop_quality = item->prop_quality;
  }
  // The marker is cleared before the default is chosen, as SetDefault may turn it on.
  templateparts::Show(ItemChoose.get(), false);
  const bool sold = Config::ShopContentItem::GetItem(DefaultID) != nullptr;
  const auto first = Config::ShopContentItem::GetFirstTool();
  // DefaultID decides when the shop has a row for it; otherwise the first tool does. With a
  // DefaultID of 7 and no row 7, the cell whose prop_id equals the first tool's becomes the
  // default.
  if ((sold && DefaultID == _shopcontent->prop_id) || (!sold && first && first->prop_id == _shopcontent->prop_id))
    SetDefault();
}

void PropItem::Start() {
  WinBase::Start();
  if (!Icon.empty()) ChangeSpriteAsync("prop_icon", Icon, PiImage(PropIcon.get()));
  // Quality 0 loads nothing; quality 3 loads the sprite "p_3".
  if (prop_quality) ChangeSpriteAsync("prop_quality", "p_" + std::to_string(prop_quality), PiImage(ItemNomal.get()));
}

bool PropItem::Chosen() const { return ItemChoose && ItemChoose->activeSelf(); }

// The first cell to ask wins: while a cell is current, later calls change nothing. Unlike a click,
// this neither runs the callback nor tells WinShop.
void PropItem::SetDefault() {
  if (CurrentCell) return;
  CurrentCell = engine::Ref<PropItem>(this);
  templateparts::Show(ItemChoose.get(), true);
}

void PropItem::OnPointerClick(engine::PointerEventData&) { OnPointerClick(); }

void PropItem::OnPointerClick() {
  // The old marker goes off before the new one comes on. In this order a click on the current cell
  // still leaves its marker showing.
  if (PropItem* previous = CurrentCell.get()) templateparts::Show(previous->ItemChoose.get(), false);
  CurrentCell = engine::Ref<PropItem>(this);
  templateparts::Show(ItemChoose.get(), true);
  if (callback) callback();
  if (WinShop* shop = WinShop::Instance.get()) shop->UpdateToolDetail(this);
}

void PropItem::UpdateState() {
  if (WinShop* shop = WinShop::Instance.get()) shop->UpdateToolDetail(this);
}

// --- ShopToolDetailAdpter ---

void ShopToolDetailAdpter::Register() { engine::ComponentRegistry::Register<ShopToolDetailAdpter>(kClassName); }

// A parameter of another type leaves ID as it was, and Start takes an ID of 0 as nothing to show.
void ShopToolDetailAdpter::OnInit(std::any param) {
  if (const auto* id = engine::ParamCast<int32_t>(&param)) ID = *id;
}

void ShopToolDetailAdpter::Start() {
  MainWin::Start();
  if (ID != 0) InitToolDetail(ID);
}

// An id without a shop row falls back to the first tool; with no first tool either, the panel
// stays as it is.
void ShopToolDetailAdpter::Initialize(int32_t id) {
  if (Config::ShopContentItem::GetItem(id)) {
    InitToolDetail(id);
    return;
  }
  if (const auto first = Config::ShopContentItem::GetFirstTool()) InitToolDetail(first->prop_id);
}

// InitToolDetail runs this once, guarded by IsInit, since a second run would add the slider
// listener again.
void ShopToolDetailAdpter::Init() {
  IsInit = true;
  mNDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
  SceneObject* root = gameObject();
  m_Icon = templateparts::NodeRef(root, "PropIcon/Icon");
  m_Image = templateparts::NodeRef(root, "PropIcon/Icon/Image");
  m_ToolName = templateparts::NodeRef(root, "PropIcon/ToolName");
  m_Get = templateparts::NodeRef(root, "PropIcon/Get");
  m_ToolCount = templateparts::NodeRef(root, "PropIcon/ToolCount");
  m_PropDescribe = templateparts::NodeRef(root, "PropDescribe/Text");
  m_OriginalPrice = templateparts::NodeRef(root, "Price/OriginalPrice/Text");
  m_CurrentPrice = templateparts::NodeRef(root, "Price/CurrentPrice/Text");
  m_OriginalImage = templateparts::NodeRef(root, "Price/OriginalPrice/Image");
  m_CurrentImage = templateparts::NodeRef(root, "Price/CurrentPrice/Image");
  m_MinusButton = templateparts::NodeRef(root, "ToolCountCtrl/Minus");
  m_BuyCount = templateparts::NodeRef(root, "ToolCountCtrl/BuyCount/Count");
  m_PlugButton = templateparts::NodeRef(root, "ToolCountCtrl/Plug");
  ToolCountSlider = templateparts::NodeRef(root, "ToolCountSlider");
  // The slider's parts are looked up below ToolCountSlider, so that node has to be found first.
  CountSlider = templateparts::NodeRef(ToolCountSlider.get(), "Slider");
  CountDisplay = templateparts::NodeRef(ToolCountSlider.get(), "Count");
  m_MaxButton = templateparts::NodeRef(ToolCountSlider.get(), "MaxButton");
  m_MinButton = templateparts::NodeRef(ToolCountSlider.get(), "MinButton");
  m_BuyButton = templateparts::NodeRef(root, "Buy");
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
  templateparts::Show(ToolCountSlider.get(), false);
}

// Each call puts the count back to 1 and hides the slider, also when the same id is shown again,
// so a count picked before is dropped.
void ShopToolDetailAdpter::InitToolDetail(int32_t id) {
  if (!IsInit) Init();
  m_CurrentCount = 1;
  templateparts::Show(ToolCountSlider.get(), false);
  WriteCount();
  SetToolSliderValue(1);
  ToolID = id;
  const auto item = Config::PropData::GetItem(id);
  templateparts::SetLabel(m_ToolName.get(), item ? item->prop_name() : std::string());
  const Model::User* me = Model::User::Me.get();
  // Without a user or a pile of this item the held count reads 0.
  const auto stack = me ? me->FindPileItems(id) : nullptr;
  templateparts::SetLabel(m_ToolCount.get(), stack ? std::to_string(stack->Num) : "0");
  templateparts::SetLabel(m_PropDescribe.get(), item ? item->prop_explain() : std::string());
  const auto row = Config::ShopContentItem::GetItem(id);
  if (row && row->sale.size() >= 2) {
    const std::string currency = std::to_string(row->sale[0]);
    ChangeSpriteAsync("prop_icon", currency, PiImage(m_OriginalImage.get()));
    ChangeSpriteAsync("prop_icon", currency, PiImage(m_CurrentImage.get()));
    // The first entry of sale names the currency icon and the second is the price. The original
    // price is worked back from it as p / 0.8, rounded down: for a price of 10, 12.5 gives 12.
    const int32_t p = row->sale[1];
    templateparts::SetLabel(m_OriginalPrice.get(),
             Localization::StrFormat("-300129") + std::to_string(static_cast<int64_t>(std::floor(p / 0.8))));
    templateparts::SetLabel(m_CurrentPrice.get(), Localization::StrFormat("-300130") + std::to_string(p));
  } else {
    // Not sold for good: no price to show.
    templateparts::SetLabel(m_OriginalPrice.get(), "");
    templateparts::SetLabel(m_CurrentPrice.get(), "");
  }
  if (item) {
    ChangeSpriteAsync("prop_icon", item->prop_icon, PiImage(m_Image.get()));
    ChangeSpriteAsync("prop_quality", "p_" + std::to_string(item->prop_quality), PiImage(m_Icon.get()));
  }
  SwitchButtons(false);
}

void ShopToolDetailAdpter::WriteCount() {
  templateparts::SetLabel(m_BuyCount.get(), Localization::StrFormat("{0}/999", m_CurrentCount));
}

// The slider is set without notifying, so a count changed by a button does not come back through
// OnSlider.
void ShopToolDetailAdpter::SetToolSliderValue(int32_t value) {
  if (auto* slider = CountSlider ? CountSlider->GetComponent<engine::Slider>() : nullptr)
    slider->SetValueWithoutNotify(static_cast<float>(value));
  templateparts::SetLabel(CountDisplay.get(), std::to_string(value));
}

// At the top the min button offers the way back; elsewhere the max button.
void ShopToolDetailAdpter::SwitchButtons(bool atMax) {
  templateparts::Show(m_MinButton.get(), atMax);
  templateparts::Show(m_MaxButton.get(), !atMax);
}

// The count can go down to 0, while Min goes back to 1. Each press also brings the slider into
// view.
void ShopToolDetailAdpter::MinusCount() {
  if (m_CurrentCount >= 1)
    --m_CurrentCount;
  else
    SwitchButtons(false);
  WriteCount();
  SetToolSliderValue(m_CurrentCount);
  templateparts::Show(ToolCountSlider.get(), true);
}

void ShopToolDetailAdpter::Plug() {
  // At one below kMaxCount the press still counts and reaches it; after that the count stays put.
  if (m_CurrentCount <= PropItem::kMaxCount - 1)
    ++m_CurrentCount;
  else
    SwitchButtons(true);
  WriteCount();
  SetToolSliderValue(m_CurrentCount);
  templateparts::Show(ToolCountSlider.get(), true);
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

void ShopToolDetailAdpter::BuyCount() { templateparts::Show(ToolCountSlider.get(), true); }

void ShopToolDetailAdpter::OnSlider(float value) {
  // The cast drops the fraction, so 4.7 counts as 4. The slider already stands at its value, so
  // only the two count labels are written.
  m_CurrentCount = static_cast<int32_t>(value);
  templateparts::SetLabel(CountDisplay.get(), std::to_string(m_CurrentCount));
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
  // The parameter is set before Open, and nothing is opened when no window could be created.
  if (auto info = windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay"))
    info->SetShowCoverBack(true).SetParam(std::any(std::vector<int32_t>{ToolID})).Open();
}
