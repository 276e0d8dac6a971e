/*
 * Drives a detail panel that shows either a fashion or a mount and offers the actions for it.
 * ShowFashion and InitZuojiDetail are the two ways in: each runs Init if needed, sets ToolType,
 * stores its row in _fashion or _mount, switches the groups, and fills text, icons, price and
 * buttons. The click handlers then work on the stored row or on the list's current cell. The shop
 * window is reached by name and may be absent. Ride buttons are also corrected by mount notices
 * and by a routine that waits for the preview model.
 */
#include "look/FashionDetialAdpter.h"

#include <algorithm>
#include <any>

#include "actors/Player.h"
#include "actors/RideMount.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "look/LookParts.h"
#include "look/MountParts.h"
#include "look/ShopFashionItem.h"
#include "look/ZuojiItem.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCMounts.h"
#include "protocol/common/mount.pb.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/shop/shop.pb.h"
#include "tables/AppearanceTables.h"
#include "tables/MapTables.h"
#include "tables/MountTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "qz/Tools.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;
using templateparts::Tip;
using mountparts::MyActor;

constexpr int32_t kDetailFlyingMount = 2;

int32_t DetailMainPart(const Config::ClothesMainData& row) { return row.clothes.empty() ? 0 : row.clothes[0]; }

// Parts count from 1, so part 3 reads Fashions[2]. Part 0 wraps to a huge slot, but the test for
// part >= 1 stops before it is used. The result is 0 for no user, an unknown part or an empty
// slot.
int32_t DetailWornIn(int32_t part) {
  const auto& me = Model::User::Me;
  const auto slot = static_cast<size_t>(part - 1);
  return me && part >= 1 && slot < me->Fashions.size() ? me->Fashions[slot] : 0;
}

// A missing entry and an entry holding a null pointer both come back as null, and callers take
// that as "not sold". The table keeps ownership of the row.
const Config::ShopContentItem* DetailShopRow(int32_t id) {
  const auto* shop = Config::ShopContentItem::ShopConfigDic.Find(id);
  return shop && *shop ? shop->get() : nullptr;
}

MainWin* DetailShopWindow() {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? manager->GetWindow(ShopFashionItem::kShopWindow) : nullptr;
}

std::shared_ptr<Config::ClothesMainData> DetailClothRow(int32_t id) {
  const auto* row = Config::ClothesMainData::ClothesMainDataConfigDic.Find(id);
  return row ? *row : nullptr;
}

std::shared_ptr<Config::MountsMainData> DetailMountRow(int32_t id) {
  const auto* row = Config::MountsMainData::MountsMainDataConfigDic.Find(id);
  return row ? *row : nullptr;
}

// The first number chooses the unit and the third is the amount: {0, 4, 50} gives "50" and {1, 4,
// 50} gives "50%". The entry must hold three numbers; ShowProperties drops shorter ones
// beforehand.
std::string DetailPropertyAmount(const Config::Array<int32_t>& entry) {
  return entry[0] == 0 ? std::to_string(entry[2]) : std::to_string(entry[2]) + "%";
}

}  // namespace

void FashionDetialAdpter::Register() { engine::ComponentRegistry::Register<FashionDetialAdpter>(kClassName); }

FashionDetialAdpter::FashionDetialAdpter() {
  _NDCMounts = engine::Ref<NDCMounts>(NetDataControllerManager::Singleton().GetModel<NDCMounts>());
  // The handlers are bound at construction, before Init has looked up the nodes. That is why the
  // methods that fill the panel test ifInit first.
  Receive(kInitializeFashion, &FashionDetialAdpter::InitializeFashion);
  Receive(kInitializeMount, &FashionDetialAdpter::InitializeMount);
  Receive(kSetNewFashion, &FashionDetialAdpter::SetNewFashion);
  Receive(kInitFashionDetail, &FashionDetialAdpter::InitFashionDetail);
  Receive(kInitZuojiDetail, &FashionDetialAdpter::InitZuojiDetail);
  Receive(kSetNewMount, &FashionDetialAdpter::SetNewMount);
  Receive(kOnQicheng, &FashionDetialAdpter::OnQicheng);
  Receive(NDCMounts::kOnMountRideChange, &FashionDetialAdpter::OnMountRideChange);
}

FashionDetialAdpter::FashionDetialAdpter(const FashionDetialAdpter& other) : MainWin(other) {}

// Clicks are bound to the nodes through AddEventCallBack and not to the Button component, so each
// action asks here whether its button is on. A node without a Button counts as off.
bool FashionDetialAdpter::ButtonOn(engine::SceneObject* node) {
  auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
  return button && button->interactable();
}

void FashionDetialAdpter::SetButton(engine::SceneObject* node, bool on) {
  if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) button->SetInteractable(on);
}

bool FashionDetialAdpter::Waiting() const { return _wait.IsRunning(); }

void FashionDetialAdpter::Init() {
  ToolType = 0;
  // Set so that Init runs once; a second run would add every click listener again.
  ifInit = true;
  mNDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
  engine::SceneObject* root = gameObject();
  m_Icon = NodeRef(root, "PropIcon/Icon");
  m_Image = NodeRef(root, "PropIcon/Icon/Image");
  m_ToolName = NodeRef(root, "PropIcon/ToolName");
  m_PropDescribe = NodeRef(root, "PropDescribe/Text");
  Price = NodeRef(root, "Type/Price");
  m_OriginalPrice = NodeRef(root, "Type/Price/OriginalPrice");
  m_CurrentPrice = NodeRef(root, "Type/Price/CurrentPrice");
  m_VIP = NodeRef(root, "Type/VIP");
  FashionGroup = NodeRef(root, "Fashion");
  m_ShichuanButton = NodeRef(root, "Fashion/Shichuan/Button");
  m_XiexiaButton = NodeRef(root, "Fashion/Xiexia/Button");
  m_ZengsongButton = NodeRef(root, "Fashion/Zengsong/Button");
  m_GoumaiButton = NodeRef(root, "Fashion/Goumai/Buy");
  ZuojiGroup = NodeRef(root, "Zuoji");
  ZuojiZhengsong = NodeRef(root, "Zuoji/Zengsong/Button");
  BuyOrQicheng = NodeRef(root, "Zuoji/BuyOrQicheng");
  // These three paths start at BuyOrQicheng, so that node has to be looked up before them.
  Buy = NodeRef(BuyOrQicheng.get(), "Buy");
  Qicheng = NodeRef(BuyOrQicheng.get(), "Qicheng");
  Buxing = NodeRef(BuyOrQicheng.get(), "Buxing");
  Property_1 = NodeRef(root, "PropDescribe/Property/Property_1");
  Property_2 = NodeRef(root, "PropDescribe/Property/Property_2");
  PropertyBtn = NodeRef(root, "PropDescribe/Property/PropertyBtn");
  const engine::Ref<FashionDetialAdpter> self(this);
  // The outer lambda borrows Init's locals and is used only inside Init. The inner one outlives
  // this call and therefore copies the handler pointer.
  auto click = [&](engine::SceneObject* node, void (FashionDetialAdpter::*handler)()) {
    AddEventCallBack(node, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                     UIType::CommonButton);
  };
  click(Buy.get(), &FashionDetialAdpter::OnMountBuy);
  click(PropertyBtn.get(), &FashionDetialAdpter::OnPropertyBtn);
  click(Qicheng.get(), &FashionDetialAdpter::OnQichengClick);
  click(Buxing.get(), &FashionDetialAdpter::OnBuxing);
  click(m_GoumaiButton.get(), &FashionDetialAdpter::OnFashionBuy);
  click(m_XiexiaButton.get(), &FashionDetialAdpter::OnFashionXiexia);
  click(m_ShichuanButton.get(), &FashionDetialAdpter::OnGoumaiShichuan);
  click(m_ZengsongButton.get(), &FashionDetialAdpter::OnZengsong);
  // Needed for ride notices to reach this panel; OnDestroy takes the view away again with the same
  // node.
  if (NDCMounts* mounts = _NDCMounts.get()) mounts->AddView(NDCMounts::kOnMountRideChange, root);
}

// --- the first subject ---

void FashionDetialAdpter::InitializeFashion(int32_t ParamID) {
  // Shows what the player wears in the main part of the asked fashion, not the asked fashion
  // itself. If ParamID is a fashion of part 3, the panel opens on the one worn in part 3. An
  // unknown id falls back to part 1. With nothing worn there, the panel hides.
  std::shared_ptr<Config::ClothesMainData> row;
  if (const auto asked = DetailClothRow(ParamID))
    row = DetailClothRow(DetailWornIn(DetailMainPart(*asked)));
  else
    row = DetailClothRow(DetailWornIn(1));
  if (row)
    UpdateFashionDetail(row);
  else
    gameObject()->SetActive(false);
}

// Tries three mounts in turn: the asked one, the first the player owns, and the first in the
// table. The panel is left as it is only when none of them gives a row.
void FashionDetialAdpter::InitializeMount(int32_t ParamID) {
  auto row = DetailMountRow(ParamID);
  if (!row)
    if (const Model::MountContainer* mounts = mountparts::Container(); mounts && !mounts->MountsIDList.empty())
      row = DetailMountRow(static_cast<int32_t>(mounts->MountsIDList.front()));
  if (!row && !Config::MountsMainData::MountsMainDataConfigDic.empty())
    row = Config::MountsMainData::MountsMainDataConfigDic.begin()->second;
  if (row) InitZuojiDetail(row);
}

// --- fashions ---

void FashionDetialAdpter::InitFashionDetail(engine::Ref<ShopFashionItem> item) {
  ShopFashionItem* cell = item.get();
  if (!cell || !cell->Row()) return;
  fashionitem = item;
  // Passing the cell lets ShowFashion take the ownership from it; the other callers pass null and
  // the player's data decides.
  ShowFashion(cell->Row(), cell);
}

void FashionDetialAdpter::UpdateFashionDetail(std::shared_ptr<Config::ClothesMainData> clothesMainData) {
  if (clothesMainData) ShowFashion(clothesMainData, nullptr);
}

void FashionDetialAdpter::SetNewFashion(std::shared_ptr<Config::ClothesMainData> clothes) {
  UpdateFashionDetail(std::move(clothes));
}

void FashionDetialAdpter::ShowFashion(const std::shared_ptr<Config::ClothesMainData>& row, ShopFashionItem* cell) {
  if (!ifInit) Init();
  ToolType = 1;
  _fashion = row;
  Show(FashionGroup.get(), true);
  Show(ZuojiGroup.get(), false);
  SetLabel(m_ToolName.get(), TextOfId(row->Clothes_name));
  SetLabel(m_PropDescribe.get(), TextOfId(row->prop_explain));
  if (engine::SceneObject* image = m_Image.get()) image->SetLocalScale({1, 1, 1});
  ShowProperties(*row);
  LoadIcons(row->prop_icon, row->prop_quality);
  ShowPrice(row->Clothes_id, row->Acquisition_mode, false);
  // A first setting for a sold fashion, which UpdataBuyFashionState below mostly overrides. It
  // stands only for an owned fashion of the player's sex in part 7 or above with something worn in
  // that part. There the part is not below 7, so the button is on.
  if (DetailShopRow(row->Clothes_id)) {
    const bool recorded = Model::User::Me && Model::User::Me->IsContainsFashion(row->Clothes_id);
    SetButton(m_XiexiaButton.get(), !(recorded && DetailMainPart(*row) < 7));
  }
  const bool owned = cell ? cell->IsHaveThisFashion
                          : Model::User::Me && Model::User::Me->IsHaveThisFashion(row->Clothes_id);
  // Has to come last, since it builds on the button state set just above.
  UpdataBuyFashionState(*row, owned);
}

void FashionDetialAdpter::UpdataBuyFashionState(const Config::ClothesMainData& row, bool owned) {
  const bool sold = DetailShopRow(row.Clothes_id) != nullptr;
  // Set before the sex check on purpose of order: giving depends only on the shop row, so a sold
  // fashion of the other sex can still be given away while its other three buttons are off.
  SetButton(m_ZengsongButton.get(), sold);
  if (!Model::User::Me || row.sex != Model::User::Me->Sex()) {
    SetButton(m_XiexiaButton.get(), false);
    SetButton(m_GoumaiButton.get(), false);
    SetButton(m_ShichuanButton.get(), false);
    return;
  }
  SetButton(m_ShichuanButton.get(), true);
  const int32_t m = DetailMainPart(row);
  if (owned) {
    // Parts below 7 cannot be taken off once owned, and from part 7 up there must be something
    // worn. Otherwise the button keeps the state ShowFashion gave it.
    if (m < 7 || DetailWornIn(m) == 0) SetButton(m_XiexiaButton.get(), false);
    SetButton(m_GoumaiButton.get(), false);
  } else {
    Show(m_GoumaiButton.get(), true);
    // Buying needs a shop row; a fashion that is not sold shows the button switched off.
    SetButton(m_GoumaiButton.get(), sold);
    // Undoes the try-on.
    SetButton(m_XiexiaButton.get(), true);
  }
}

// --- shared by both kinds ---

void FashionDetialAdpter::ShowPrice(int32_t id, const std::string& acquisition, bool isMount) {
  // A shop row decides between the price block and the text on how the item is obtained, and only
  // one of the two is shown.
  if (const Config::ShopContentItem* shop = DetailShopRow(id)) {
    Show(m_VIP.get(), false);
    Show(Price.get(), true);
    const auto& sale = shop->sale;
    // A sale entry is the currency followed by the price. Mounts accept any currency number, while
    // a fashion with currency 0 leaves the price lines unfilled.
    const bool applies = sale.size() >= 2 && (isMount || sale[0] != 0);
    if (!applies) return;
    const std::string icon = "Money/" + std::to_string(sale[0]);
    // Both currency icons are hidden first because the item shown before may have used the other
    // one. For a sale of {2, 300} only "Money/2" is shown again.
    for (engine::SceneObject* group : {m_OriginalPrice.get(), m_CurrentPrice.get()}) {
      Show(Child(group, "Money/1"), false);
      Show(Child(group, "Money/2"), false);
      Show(Child(group, icon.c_str()), true);
    }
    // The original price is not read from the shop row but worked out by lookparts::OriginalPrice
    // from the current one.
    SetLabel(Child(m_OriginalPrice.get(), "Text"), TextOfId("-300129") + std::to_string(lookparts::OriginalPrice(sale[1])));
    SetLabel(Child(m_CurrentPrice.get(), "Text"), TextOfId("-300130") + std::to_string(sale[1]));
  } else {
    Show(m_VIP.get(), true);
    SetLabel(m_VIP.get(), TextOfId("-300138") + TextOfId(acquisition));
    Show(Price.get(), false);
  }
}

// Serves fashion and mount rows alike; a row type needs only an add_prop list of number entries.
template <class RowT>
void FashionDetialAdpter::ShowProperties(const RowT& row) {
  std::vector<std::string> lines;
  for (const auto& entry : row.add_prop) {
    if (entry.size() < 3) continue;
    lines.push_back(Localization::StrFormat("-300139", Config::ClothesMainData::GetPropertyDes(entry[1]), DetailPropertyAmount(entry)));
    // The panel has two lines, so later valid entries are dropped. Skipped short entries do not
    // use up a line.
    if (lines.size() == 2) break;
  }
  // One row shows on the second line, under an empty first one.
  if (lines.size() == 1) lines.insert(lines.begin(), std::string());
  // Pads an empty list to two blank lines, which makes the two reads below valid and clears the
  // text of the item shown before.
  lines.resize(2);
  SetLabel(Property_1.get(), lines[0]);
  SetLabel(Property_2.get(), lines[1]);
}

// The item's picture goes on the inner node and the quality frame on the outer one. Quality 4
// loads "p_4", and an empty icon name starts no load.
void FashionDetialAdpter::LoadIcons(const std::string& icon, int32_t quality) {
  if (auto* image = m_Image ? m_Image->GetComponent<engine::Image>() : nullptr; image && !icon.empty())
    ChangeSpriteAsync("prop_icon", icon, image, true);
  if (auto* frame = m_Icon ? m_Icon->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync("prop_quality", "p_" + std::to_string(quality), frame, true);
}

// --- mounts ---

void FashionDetialAdpter::SetNewMount(std::shared_ptr<Config::MountsMainData> mount) { InitZuojiDetail(std::move(mount)); }

void FashionDetialAdpter::InitZuojiDetail(std::shared_ptr<Config::MountsMainData> item) {
  if (!item) return;
  if (!ifInit) Init();
  ToolType = 2;
  _mount = item;
  Show(FashionGroup.get(), false);
  Show(ZuojiGroup.get(), true);
  SetLabel(m_ToolName.get(), TextOfId(item->Mounts_name));
  SetLabel(m_PropDescribe.get(), TextOfId(item->prop_explain));
  ShowProperties(*item);
  LoadIcons(item->prop_icon, item->prop_quality);
  const int32_t id = item->Mounts_id;
  const bool owned = mountparts::Owns(id);
  // Buy and ride exclude each other by ownership. The walk button starts hidden and appears later,
  // once the preview or a ride notice calls for it.
  Show(Buy.get(), !owned);
  Show(Qicheng.get(), owned);
  Show(Buxing.get(), false);
  ShowPrice(id, item->Acquisition_mode, true);
  // Sold with a price: both buttons on; not sold: both off; sold without a
  // price leaves them as they were.
  if (const Config::ShopContentItem* shop = DetailShopRow(id); !shop || !shop->sale.empty()) {
    SetButton(ZuojiZhengsong.get(), shop != nullptr);
    SetButton(Buy.get(), shop != nullptr);
  }
  const Model::MountContainer* mounts = mountparts::Container();
  Player* me = MyActor();
  // Only when the player is riding and the shown mount is the default one does the shop window
  // preview the ride. The walk button then waits for that preview's model.
  if (mounts && mounts->DefaultMountID == id && me && me->IsRideMount()) {
    if (MainWin* shopWin = DetailShopWindow()) shopWin->Invoke("OnQicheng", int32_t{1});
    WaitForPreviewMount();
  }
}

void FashionDetialAdpter::WaitForPreviewMount() {
  // The preview loads its mount model later; the walk button shows once the
  // model of the shown mount is there. The wait runs on Main, so a hidden
  // panel does not pause it; it ends with the panel.
  auto wait = [](engine::Ref<FashionDetialAdpter> panel) -> engine::Routine {
    // The panel is fetched anew on each pass, so nothing is touched after it is destroyed. It
    // comes in as a parameter because a capture would not outlive this function.
    while (FashionDetialAdpter* self = panel.get()) {
      const UICharacterModel* model = UICharacterModel::Mount.get();
      // _mount is read on each pass, so if the panel moves to another mount the wait follows that
      // one instead of reacting to the old model.
      if (model && self->_mount && model->rideid == self->_mount->Mounts_id) {
        Show(self->Qicheng.get(), false);
        Show(self->Buxing.get(), true);
        co_return;
      }
      co_await Qz::Tools::waitEndOfFrame;
    }
  };
  // Ends an earlier wait, so that at most one routine of this panel switches the buttons.
  _wait.Stop();
  _wait = WindowManager::StartOnMain(wait(engine::Ref<FashionDetialAdpter>(this)));
}

// Runs through the reasons against mounting, and the first that applies ends the click. Some show
// a tip; a missing actor, a missing cell and IsInWater end it silently. Only when none applies
// does OnQicheng do the work.
void FashionDetialAdpter::OnQichengClick() {
  if (!ButtonOn(Qicheng.get())) return;
  Player* me = MyActor();
  if (!me) return;
  if (me->IsCampTrans()) return Tip("-300132", 2);
  // The limit of 2 passengers applies only while the player is already riding, since changing
  // mounts would affect those on board.
  if (me->IsRideMount() && me->m_RideMount && me->m_RideMount->PassengersCount() >= 2) return Tip("-300133", 2);
  ZuojiItem* cell = ZuojiItem::CurrentCell.get();
  if (!cell || !cell->MountsContent()) return;
  const int32_t flyType = cell->MountsContent()->Fly_Type;
  if (me->IsInWater(flyType)) return;
  const bool airborne = me->moveType == Character::MoveType::Fly || me->moveType == Character::MoveType::LandFromSky;
  // While flying or landing from the sky, only a mount whose Fly_Type is 2 is accepted; on the
  // ground the type does not matter here.
  if (airborne && flyType != kDetailFlyingMount) return Tip("-300134", 3);
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->mapConfig) {
    const int32_t type = scene->mapConfig->map_type;
    // Map types 2, 3 and 4 refuse mounting, while 1 and 5 pass. Without a scene or its map row the
    // check is skipped.
    if (type >= 2 && type <= 4) return Tip("-300135", 2);
  }
  OnQicheng(1);
}

// Also bound to the kOnQicheng message, which comes straight here and so skips the checks of
// OnQichengClick. The mount is taken from the list's current cell, not from _mount.
void FashionDetialAdpter::OnQicheng(int32_t count) {
  ZuojiItem* cell = ZuojiItem::CurrentCell.get();
  if (!cell || !cell->MountsContent()) return;
  cell->OnQicheng();
  if (MainWin* shop = DetailShopWindow()) shop->Invoke("OnQicheng", count);
  // The shop preview above runs for a mount that is not owned too, but the buttons change to
  // walking only for an owned one.
  if (mountparts::Owns(cell->MountsContent()->Mounts_id)) {
    Show(Qicheng.get(), false);
    Show(Buxing.get(), true);
  }
}

void FashionDetialAdpter::OnBuxing() {
  if (!ButtonOn(Buxing.get())) return;
  // The buttons change at once, before the server answers; a later ride notice sets them again
  // from the actual state.
  Show(Qicheng.get(), true);
  Show(Buxing.get(), false);
  if (MainWin* shop = DetailShopWindow()) shop->Invoke("OnBuxing");
  if (NDCMounts* mounts = _NDCMounts.get()) {
    Pb::MountRide request;
    // Id 0 is sent in place of a mount's id, so no mount stays the default.
    request.set_id(0);
    mounts->SendSetDefaultMount(request);
  }
}

// The walk button needs all of it at once: the id is the shown mount, it is the default, and the
// player is riding. If the player rides mount 12 while the panel shows 15, the ride button
// appears.
void FashionDetialAdpter::UpdateQichengButtonState(int64_t ID) {
  const Model::MountContainer* mounts = mountparts::Container();
  Player* me = MyActor();
  const bool rides = _mount && ID == _mount->Mounts_id && mounts && ID == mounts->DefaultMountID && me && me->IsRideMount();
  Show(Qicheng.get(), !rides);
  Show(Buxing.get(), rides);
}

void FashionDetialAdpter::OnMountRideChange() {
  // A notice that comes while the mount group is hidden is ignored; InitZuojiDetail sets the
  // buttons afresh when a mount is shown.
  if (!ZuojiGroup || !ZuojiGroup->activeInHierarchy()) return;
  Player* me = MyActor();
  // On foot the id is passed as 0, and the riding test fails as well, so the ride button comes
  // back.
  UpdateQichengButtonState(me && me->IsRideMount() ? me->Horse : 0);
}

void FashionDetialAdpter::OnMountBuy() {
  if (!ButtonOn(Buy.get()) || !_mount) return;
  const Config::ShopContentItem* shop = DetailShopRow(_mount->Mounts_id);
  if (!shop || shop->sale.size() < 2) return;
  const int64_t kind = shop->sale[0], price = shop->sale[1];
  // Splits the price by currency so that one comparison covers both. A sale of {2, 300} gives a
  // gold price of 0 and a diamond price of 300, and a balance of exactly 300 is enough.
  const int64_t goldPrice = kind == 1 ? price : 0, diamondPrice = kind == 2 ? price : 0;
  const auto& me = Model::User::Me;
  const int64_t gold = me ? me->Gold : 0, diamonds = me ? me->Diamond : 0;
  if (gold >= goldPrice && diamonds >= diamondPrice) {
    if (NDCShop* controller = mNDCShop.get()) {
      // Only asks the server; neither the balance nor the buttons change here.
      Pb::Shop_BuyMount request;
      request.set_mountid(_mount->Mounts_id);
      controller->BuyMount(request);
    }
    return;
  }
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CloseAllTips();
  // Gold is checked first: a shortage of gold gives only a tip, while a shortage of diamonds leads
  // on to recharging.
  if (gold < goldPrice)
    manager->ShowTip("-300045", 2);
  else
    manager->DiamondShortageJumpRecharge();
}

// --- fashion actions ---

void FashionDetialAdpter::OnFashionBuy() {
  if (!ButtonOn(m_GoumaiButton.get()) || !_fashion) return;
  fashionorders::FashionBuyOrder order;
  // The order is keyed by main part, the same form in which the tried-on list is handed over
  // below.
  order.items[DetailMainPart(*_fashion)] = {_fashion->Clothes_id, 1};
  OpenBuyPanel(std::move(order));
}

void FashionDetialAdpter::OnGoumaiShichuan() {
  if (!ButtonOn(m_ShichuanButton.get())) return;
  TryList list;
  // The shop window fills the local list through the pointer, so the call has to finish before the
  // next line reads it. Without a shop window the list stays empty and the tip appears.
  if (MainWin* shop = DetailShopWindow()) shop->Invoke("CheckTryFashionList", &list);
  if (list.empty()) return Tip("-300137", 2);
  fashionorders::FashionBuyOrder order;
  order.items = std::move(list);
  OpenBuyPanel(std::move(order));
}

void FashionDetialAdpter::OnFashionXiexia() {
  if (!ButtonOn(m_XiexiaButton.get())) return;
  // Works on the list's current cell and not on _fashion, so it does nothing when the panel was
  // filled without a cell being current.
  ShopFashionItem* cell = ShopFashionItem::CurrentCell.get();
  if (!cell) return;
  // From part 7 up the button goes off right away; for lower parts it stays as it is.
  if (cell->MainPart() >= 7) SetButton(m_XiexiaButton.get(), false);
  cell->OnDischarge();
}

void FashionDetialAdpter::OnZengsong() {
  if (!ButtonOn(m_ZengsongButton.get()) || !_fashion) return;
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::givefashion_ui, MainWinFile::GiveFashion, "WinGiveFashion")->SetParam(std::any(_fashion)).SetShowCoverBack(false).Open();
}

void FashionDetialAdpter::OnPropertyBtn() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // Any ToolType other than 1 counts as mounts here, and a player who owns none gets a tip instead
  // of an empty window. The window's parameter is 1 for fashions and 2 for mounts.
  if (ToolType != 1 && !mountparts::OwnsAny()) return Tip("-300131", 5);
  manager->CreateWindow(BundlePath::shop_ui, MainWinFile::PropertyDetial, "WinProperty")
      ->SetShowCoverBack(false)
      .SetParam(int32_t{ToolType == 1 ? 1 : 2})
      .Open();
}

// The order travels in the callback as a copy, because the window may open after this function has
// returned and its own parameter is gone.
void FashionDetialAdpter::OpenBuyPanel(fashionorders::FashionBuyOrder order) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(fashionorders::kBuyPanelBundle, fashionorders::kBuyPanelAsset, fashionorders::kBuyPanelClass)
      ->SetOpenWindowCallBack(WindowManager::Winopencallback([order](MainWin* win) {
        if (win) win->Invoke(fashionorders::kInitPanelCall, order);
      }))
      .SetShowCoverBack(true)
      .Open();
}

void FashionDetialAdpter::OnDestroy() {
  // Stops the wait along with the panel and takes back the view added in Init, before the base
  // class cleans up.
  _wait.Stop();
  if (NDCMounts* mounts = _NDCMounts.get()) mounts->RemoveView(gameObject());
  MainWin::OnDestroy();
}
