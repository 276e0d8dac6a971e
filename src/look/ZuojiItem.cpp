/*
 * Runs one cell of a mount list: its name, icon and wear label, and its part in a choice shared by
 * all cells. InitItemCell has to run first, as it finds the nodes, stores the table row and
 * picture names that Start loads from, and settles the initial choice. CurrentCell and ZuojiItems
 * belong to the class, so a click on one cell unmarks another. The current cell hands itself to
 * the shop window, which is asked to show its details.
 */
#include "look/ZuojiItem.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "look/LookParts.h"
#include "look/MountParts.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCMounts.h"
#include "protocol/common/mount.pb.h"
#include "tables/MountTables.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using mountparts::Container;
using mountparts::Owns;
using mountparts::Rides;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;

// An empty name leaves the picture as it is in the prefab.
void LoadCellSprite(WinBase* runner, const char* bundle, const std::string& name, engine::SceneObject* node) {
  auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
  if (image && !name.empty()) runner->ChangeSpriteAsync(bundle, name, image);
}

}  // namespace

// Can be called again: the listener is added only while the event has none.
void ZuojiItem::Register() {
  engine::ComponentRegistry::Register<ZuojiItem>(kClassName);
  // Class-wide, as CurrentCell is: one listener for whichever cell is current.
  if (Messenger::ListenerCount(kUpdateCurrentCellEvent) == 0)
    Messenger::AddGlobalListener<>(kUpdateCurrentCellEvent, Messenger::Callback<>([] {
                                     if (ZuojiItem* current = CurrentCell.get()) current->UpdateState();
                                   }));
}

// Must precede any use of the nodes. Its AddView is paired with the RemoveView in OnDestroy.
void ZuojiItem::IntObj() {
  _NDCMounts = engine::Ref<NDCMounts>(NetDataControllerManager::Singleton().GetModel<NDCMounts>());
  engine::SceneObject* root = gameObject();
  _itemNomal = NodeRef(root, "ItemNomal");
  _itemChoose = NodeRef(root, "ItemChoose");
  _itemLock = NodeRef(root, "LockIcon");
  _itemName = NodeRef(root, "Text");
  _propIcon = NodeRef(root, "ItemNomal/Icon");
  _m_Wear = NodeRef(root, "ItemNomal/Wear");
  if (NDCMounts* mounts = _NDCMounts.get()) mounts->AddView(NDCMounts::kOnMountRideChange, root);
  Receive(NDCMounts::kOnMountRideChange, &ZuojiItem::OnMountRideChange);
  const engine::Ref<ZuojiItem> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnPointerClick(); }));
}

void ZuojiItem::InitItemCell(std::shared_ptr<Config::MountsMainData> SI, int32_t DefaultID) {
  if (!SI) return;
  IntObj();
  _mountsContent = std::move(SI);
  const int32_t id = _mountsContent->Mounts_id;
  SetLabel(_itemName.get(), TextOfId(_mountsContent->Mounts_name));
  _prop_quality = _mountsContent->prop_quality;
  _icon = _mountsContent->prop_icon;
  UpdateWearState();
  // The first cell of an id keeps its place in the map; a later one takes it only when that Ref no
  // longer holds a cell.
  if (!ZuojiItems.count(id) || !ZuojiItems[id]) ZuojiItems[id] = engine::Ref<ZuojiItem>(this);
  // The initial choice.
  const auto& table = Config::MountsMainData::MountsMainDataConfigDic;
  // Each cell decides for itself whether it is the one. A DefaultID found in the table wins, then
  // the first owned mount, then the first table row. With an unknown DefaultID and owned {12, 5},
  // only the cell of mount 12 is chosen.
  bool chosen = false;
  if (table.ContainsKey(DefaultID)) {
    chosen = DefaultID == id;
  } else if (const Model::MountContainer* mounts = Container(); mounts && !mounts->MountsIDList.empty()) {
    chosen = mounts->MountsIDList.front() == id;
  } else if (!table.empty()) {
    chosen = table.begin()->first == id;
  }
  if (chosen) Select();
}

// Marks this cell but does not unmark the previous one; OnPointerClick does that before calling
// it.
void ZuojiItem::Select() {
  CurrentCell = engine::Ref<ZuojiItem>(this);
  Show(_itemChoose.get(), true);
}

void ZuojiItem::Start() {
  WinBase::Start();
  LoadCellSprite(this, "prop_icon", _icon, _propIcon.get());
  // The quality picks the frame by name: 3 loads "p_3".
  LoadCellSprite(this, "prop_quality", "p_" + std::to_string(_prop_quality), _itemNomal.get());
}

void ZuojiItem::OnPointerClick() {
  if (ZuojiItem* current = CurrentCell.get()) {
    // A second click on the current cell changes nothing and does not call the shop again.
    if (current == this) return;
    Show(current->ItemChoose(), false);
  }
  Select();
  UpdateState();
}

void ZuojiItem::ShowInShop() {
  WindowManager* manager = WindowManager::Instance().get();
  if (MainWin* shop = manager ? manager->GetWindow(kShopWindow) : nullptr)
    shop->Invoke(kUpdateZuojiDetail, engine::Ref<ZuojiItem>(this));
}

void ZuojiItem::UpdateState() {
  UpdateWearState();
  ShowInShop();
}

// Ownership and riding are read afresh for an owned mount; one not owned keeps the state it had.
void ZuojiItem::UpdateWearState() {
  if (!_mountsContent) return;
  const int32_t id = _mountsContent->Mounts_id;
  if (Owns(id)) {
    IsHaveThisMount = true;
    _mMountState = Rides(id) ? FashionState::HaveAndWearing : FashionState::Have;
  }
  ChangeWearState(_mMountState);
}

void ZuojiItem::ChangeWearState(FashionState wear) {
  switch (wear) {
    case FashionState::Have: return SetLabel(_m_Wear.get(), TextOfId("-300140"));
    case FashionState::HaveAndWearing: return SetLabel(_m_Wear.get(), TextOfId("-300156"));
    case FashionState::Try: return SetLabel(_m_Wear.get(), TextOfId("-300157"));
    default: return SetLabel(_m_Wear.get(), "");
  }
}

// Shows the current cell's details, whichever cell this is called on; only when none is current
// does this one take the choice.
void ZuojiItem::SetDefault() {
  if (ZuojiItem* current = CurrentCell.get()) {
    current->ShowInShop();
    return;
  }
  Select();
  ShowInShop();
}

void ZuojiItem::OnMountToggleOn() {
  if (CurrentCell.get() == this) ShowInShop();
}

// Only asks for the ride, and only for an owned mount. The label follows when OnMountRideChange
// reads the state again.
void ZuojiItem::OnQicheng() {
  if (!_mountsContent || !Owns(_mountsContent->Mounts_id)) return;
  if (NDCMounts* mounts = _NDCMounts.get()) {
    Pb::MountRide request;
    request.set_id(_mountsContent->Mounts_id);
    mounts->SendSetDefaultMount(request);
  }
}

void ZuojiItem::OnMountRideChange() { UpdateWearState(); }

// Changes only the state and label of this cell; no request is sent.
void ZuojiItem::DownRide() {
  _mMountState = FashionState::Have;
  ChangeWearState(_mMountState);
}

void ZuojiItem::OnDestroy() {
  // Empties the map and the choice for the whole class, not just this cell's part, so cells that
  // share them have to go together.
  ZuojiItems.clear();
  CurrentCell = {};
  if (NDCMounts* mounts = _NDCMounts.get()) mounts->RemoveView(gameObject());
  WinBase::OnDestroy();
}
