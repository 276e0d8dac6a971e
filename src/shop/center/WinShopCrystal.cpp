/*
 * Shows two tabs of crystal goods and sends a click on a cell to the purchase dialog, a tip or a
 * message box. Awake finds the nodes, reads both row lists and fills the first tab. From then on
 * SwitchTab changes _flag, which selects the rows, the sprites, the crystal that is counted and
 * the way a shortage is handled. The cells on screen are held in _goList, which SwitchTab empties
 * before InitShop appends the new ones. A bag change redraws only the counter, not the cells.
 */
#include "shop/center/WinShopCrystal.h"

#include <any>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/item.pb.h"
#include "shop/center/WinShopCenter.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

engine::Image* CrystalImage(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }
// Does nothing when either node or its image is missing, so a template without that part keeps the
// sprite it has.
void CrystalSprite(SceneObject* from, SceneObject* to) {
  engine::Image* source = CrystalImage(from);
  engine::Image* target = CrystalImage(to);
  if (source && target) target->SetSprite(source->sprite());
}
WindowManager* CrystalWindows() { return WindowManager::Instance().get(); }

}  // namespace

void WinShopCrystal::Register() { engine::ComponentRegistry::Register<WinShopCrystal>(kClassName); }

// Ties the bag's change notice to the handler; Awake registers this window's object with the bag
// under the same key.
WinShopCrystal::WinShopCrystal() { Receive(NDCBag::kRecBagItemChangeNotify, &WinShopCrystal::RecBagItemChangeNotify); }

void WinShopCrystal::Awake() {
  MainWin::Awake();
  SceneObject* root = gameObject();
  _normalSale = templateparts::NodeRef(root, "ShopCenterRoot/Bg/RightContent/NormalSale");
  // The template may hold the content with or without the ShopCenterRoot level, so each lookup
  // from the root has a second path.
  if (!_normalSale) _normalSale = templateparts::NodeRef(root, "Bg/RightContent/NormalSale");
  SceneObject* sale = _normalSale.get();
  _selectImg = templateparts::NodeRef(sale, "SelectBtnImg");
  _orgImg = templateparts::NodeRef(sale, "OrgBtnImg");
  _acmeImg = templateparts::NodeRef(sale, "AcmeStoreImg");
  _timeImg = templateparts::NodeRef(sale, "TimeStoreImg");
  _icon = templateparts::NodeRef(sale, "bg/Icon");
  _number = templateparts::NodeRef(sale, "bg/Number");
  _acmeBtn = templateparts::NodeRef(sale, "bg/AcmeStoreBtn");
  _timeBtn = templateparts::NodeRef(sale, "bg/TimeStoreBtn");
  _content = templateparts::NodeRef(sale, "bg/SaleProp/ViewPort/Content");
  _template = templateparts::NodeRef(_content.get(), "Prop");
  // The template cell stays hidden and serves only as the source for Clone; InitShop activates
  // each copy.
  if (SceneObject* cell = _template.get()) cell->SetActive(false);
  _close = templateparts::NodeRef(root, "ShopCenterRoot/Bg/CloseBtn");
  if (!_close) _close = templateparts::NodeRef(root, "Bg/CloseBtn");
  _NDCBag = engine::Ref<NDCBag>(NetDataControllerManager::Singleton().GetModel<NDCBag>());
  // Paired with RemoveView in OnDestroy, so the bag does not keep an entry for a destroyed window.
  if (NDCBag* bag = _NDCBag.get()) bag->AddView(NDCBag::kRecBagItemChangeNotify, gameObject());
  const engine::Ref<WinShopCrystal> self(this);
  auto bind = [&](SceneObject* button, void (WinShopCrystal::*fn)()) {
    if (button)
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, fn](engine::PointerEventData&) { (this->*fn)(); }), UIType::Other);
  };
  bind(_close.get(), &WinShopCrystal::Close);
  bind(_acmeBtn.get(), &WinShopCrystal::OnClickAcmeStore);
  bind(_timeBtn.get(), &WinShopCrystal::OnClickTimeStoreBtn);
  // Both lists are read once and kept, so a tab change redraws from them. They must be loaded
  // before the InitShop call below.
  _acmeStoreData = Config::StoreShopData::GetStoreListForType(AcmeStore);
  _timeStoreData = Config::StoreShopData::GetStoreListForType(TimeStore);
  InitShop(_acmeStoreData);
}

void WinShopCrystal::OnDestroy() {
  if (NDCBag* bag = _NDCBag.get()) bag->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Leaves out references whose object is already gone, so the result can be shorter than _goList.
std::vector<SceneObject*> WinShopCrystal::Cells() const {
  std::vector<SceneObject*> cells;
  for (const auto& cell : _goList)
    if (SceneObject* live = cell.get()) cells.push_back(live);
  return cells;
}

// Appends one cell per row and never clears, so a caller that replaces a list must empty _goList
// first. Null rows are skipped. A failed clone ends the loop, but the counter is still refreshed.
void WinShopCrystal::InitShop(const Config::Rows<Config::StoreShopData>& rows) {
  const engine::Ref<WinShopCrystal> self(this);
  for (const auto& row : rows) {
    if (!row) continue;
    SceneObject* cell = Clone(_template.get(), false, true);
    if (!cell) break;
    _goList.emplace_back(cell);
    cell->SetActive(true);
    // The name carries the id: OnOpenBuyItem parses it back to find the store row, so renaming a
    // cell breaks its click.
    cell->SetName(std::to_string(row->item_id));
    WinShopCenter::FillGoodsCell(cell, *row, true);
    // The callback holds the cell by Ref because SwitchTab destroys cells; OnOpenBuyItem returns
    // when the reference has become null.
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, target = engine::Ref<SceneObject>(cell)](engine::PointerEventData&) {
                       OnOpenBuyItem(target.get());
                     }),
                     UIType::CommonButton);
  }
  UpdateGoodNum();
}

// Counts the crystal of the current tab, chosen by _flag, and shows 0 while there is no user.
void WinShopCrystal::UpdateGoodNum() {
  const Model::User* me = Model::User::Me.get();
  const int32_t held = me ? me->GetPileItemsCount(_flag == 1 ? kAcmeCrystal : kTimeCrystal) : 0;
  if (auto* label = _number ? _number->GetComponent<engine::Text>() : nullptr) label->SetText(std::to_string(held));
}

void WinShopCrystal::RecBagItemChangeNotify(const Pb::BagItemChange_Notify&) { UpdateGoodNum(); }

void WinShopCrystal::OnClickAcmeStore() { SwitchTab(1); }
void WinShopCrystal::OnClickTimeStoreBtn() { SwitchTab(2); }

void WinShopCrystal::SwitchTab(int32_t flag) {
  // Set before InitShop runs, because UpdateGoodNum at its end reads _flag to pick the crystal.
  _flag = flag;
  for (auto& cell : _goList)
    if (SceneObject* live = cell.get()) engine::Destroy(live);
  _goList.clear();
  // The chosen tab's button takes the selected sprite and the other button the ordinary one; the
  // icon beside the counter follows the tab.
  CrystalSprite(_selectImg.get(), flag == 1 ? _acmeBtn.get() : _timeBtn.get());
  CrystalSprite(_orgImg.get(), flag == 1 ? _timeBtn.get() : _acmeBtn.get());
  CrystalSprite(flag == 1 ? _acmeImg.get() : _timeImg.get(), _icon.get());
  InitShop(flag == 1 ? _acmeStoreData : _timeStoreData);
}

void WinShopCrystal::OnOpenBuyItem(SceneObject* cell) {
  if (!cell) return;
  int32_t id = 0;
  // std::stoi throws on a name that does not start with a number or does not fit an int; such a
  // click is ignored.
  try {
    id = std::stoi(cell->name());
  } catch (const std::exception&) {
    return;
  }
  if (id == 0) return;
  const auto table = Config::StoreShopData::GetStoreData(id);
  if (!table || table->cost.size() < 2) return;
  // A copy of the row, shared by the dialog parameter or the message box callback, so it lives as
  // long as either holds it.
  auto row = std::make_shared<Config::StoreShopData>(*table);
  const int64_t balance = Config::StoreShopData::GetCurrCoin(row->cost[0], row->cost[1]);
  const int32_t price = Config::StoreShopData::GetPrice(*row);
  WindowManager* windows = CrystalWindows();
  if (!windows) return;
  // With a price of 50, a balance of 50 opens the dialog and 49 does not, unless the limit is used
  // up: limit_num 5 with buy_num 0 opens it at any balance. A limit_num of 0 means the limit is
  // not tested.
  if (balance >= price || (row->limit_num != 0 && row->buy_num <= 0)) {
    windows->CreateWindow(BundlePath::mysteryshop_ui, MainWinFile::ToolStoreItem, "WinMysteryShopItemInforSingle")
        ->SetShowCoverBack(true)
        .SetParam(std::any(row))
        .Open();
    return;
  }
  const auto item = Config::PropData::GetItem(row->cost[1]);
  const std::string name = item ? item->prop_name() : std::string();
  if (_flag == 2) {
    windows->ShowTip(Localization::StrFormat("-300474", name), 3);
    return;
  }
  MessageBox* box = windows->ShowMessageBox(Localization::StrFormat("-300016"), Localization::StrFormat("-300602", name),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  box->SetButtonMessage(MessageBox::IDOK,
                        Dialog::ClickCallback(engine::Ref<WinShopCrystal>(this), [this, row] { ShortageAction(row); }));
}

// Runs when the shortage box is confirmed. It does nothing while the recharge window is already
// open, so a second one is not created.
void WinShopCrystal::ShortageAction(std::shared_ptr<Config::StoreShopData> row) {
  WindowManager* windows = CrystalWindows();
  if (!windows || windows->GetWindow("WinReCharge")) return;
  // Only the cost pair 1, 2 leads to recharge, and this window then stays open beneath it. Other
  // costs go back to the draw and close it.
  if (row->cost.size() > 1 && row->cost[0] == 1 && row->cost[1] == 2) {
    windows->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge")->SetShowCoverBack(true).Open();
    return;
  }
  // The store window is asked to change its page before this one closes; if it is not open,
  // closing is all that happens.
  if (MainWin* centre = windows->GetWindow(WinShopCenter::kClassName))
    centre->Invoke(_flag == 2 ? WinShopCenter::kOnClickDiamondBtn : WinShopCenter::kOnClickIntegralBtn);
  Close();
}
