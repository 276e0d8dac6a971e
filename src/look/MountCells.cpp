/*
 * Runs the cells of the mount list and the riding panel that goes with them. A cell takes its
 * table row in InitData, loads its pictures and, when clicked, becomes CurrentMounts and has the
 * open WinMounts show its data and model. The panel publishes itself as Instance in Awake, which
 * is how cells and the joystick hook reach it. What it shows as ridden follows from the
 * container's default mount and the player's riding state. A ride press either mounts the default
 * at once or asks the server model to change the default.
 */
#include "look/MountCells.h"

#include <algorithm>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "actors/RideMount.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "look/LookParts.h"
#include "look/MountParts.h"
#include "look/WinMounts.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCMounts.h"
#include "tables/MapTables.h"
#include "tables/MountTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/WinJoyStick.h"

namespace {

using mountparts::Container;
using mountparts::MyActor;
using mountparts::Owns;
using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;
using templateparts::Tip;

// The order matters: KindOfName turns the index of the matching name straight into a ButtonType.
constexpr const char* kSeatNames[] = {"BT_One", "BT_Double"};
// The change kinds UpdateData acts on; other values leave the cell as it is.
constexpr int32_t kChangeGained = 1, kChangeGainedTemporary = 2, kChangeLost = 3;
constexpr int32_t kFlyingMount = 2;
constexpr float kAirborneHeight = 0.5f;

// Loads a sprite into `image`, on `runner`; a missing one leaves no sprite.
void LoadSprite(WinBase* runner, const char* bundle, const std::string& name, engine::SceneObject* node) {
  auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  // The load can finish after the image is gone, so the callback holds a Ref and checks it again
  // instead of keeping the raw pointer.
  const engine::Ref<engine::Image> target(image);
  runner->StartRoutine(BundleLoader::LoadAssetAsync(
      bundle, name,
      [target](std::shared_ptr<engine::Asset> asset) {
        engine::Image* shown = target.get();
        if (!shown) return;
        // A failed load or an asset of another kind casts to null, which clears the previous
        // sprite.
        shown->SetSprite(std::dynamic_pointer_cast<engine::Sprite>(asset));
        shown->SetColor(engine::Color{1, 1, 1, 1});
      },
      engine::AssetKind::Sprite));
}

}  // namespace

// --- the cell ---

int32_t WinMountsInforSingle::MountId() const { return _mountData ? _mountData->Mounts_id : 0; }

// A null row leaves the cell untouched, with no click handler. Ownership is read from the row
// before the row is moved into _mountData.
void WinMountsInforSingle::InitData(std::shared_ptr<Config::MountsMainData> row) {
  if (!row) return;
  _isCanClick = Owns(row->Mounts_id);
  engine::SceneObject* root = gameObject();
  _nameText = NodeRef(root, "Name/Text");
  _borderIcon = NodeRef(root, "Border");
  _mountsIcon = NodeRef(root, "Icon");
  _lockIcon = NodeRef(root, "Lock");
  _maskIcon = NodeRef(root, "Mask");
  _chooseBorder = NodeRef(root, "ChooseBorder");
  _starLevelGroup = NodeRef(root, "StarLevelGroup");
  // Must be set before the Init calls below, since the name, border and icon steps dereference
  // _mountData without a check.
  _mountData = std::move(row);
  InitText();
  InitBorderImage();
  InitMountsImage();
  InitLockImage(_isCanClick);
  const engine::Ref<WinMountsInforSingle> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickMyMount(); }), UIType::CommonButton);
}

void WinMountsInforSingle::InitText() { SetLabel(_nameText.get(), TextOfId(_mountData->Mounts_name)); }

void WinMountsInforSingle::InitBorderImage() {
  LoadSprite(this, "prop_quality", "p_" + std::to_string(_mountData->prop_quality), _borderIcon.get());
}

void WinMountsInforSingle::InitMountsImage() {
  LoadSprite(this, "prop_icon", std::to_string(_mountData->Mounts_id), _mountsIcon.get());
}

void WinMountsInforSingle::InitLockImage(bool owned) {
  Show(_lockIcon.get(), !owned);
  Show(_maskIcon.get(), !owned);
}

// Clones the "Start" child _startNum times into the star group; zero gives no stars. Copies from
// an earlier call are not removed, so a second call adds to them.
void WinMountsInforSingle::InitStartLevel() {
  engine::SceneObject* star = Child(gameObject(), "Start");
  engine::SceneObject* group = _starLevelGroup.get();
  if (!star || !group) return;
  for (int i = 0; i < _startNum; ++i) {
    engine::SceneObject* copy = engine::Instantiate(star, group, false);
    copy->SetActive(true);
    copy->SetLocalPosition(engine::Vector3{});
    copy->SetLocalEulerAngles(engine::Vector3{});
    copy->SetLocalScale(engine::Vector3::one());
  }
}

// Applies an ownership change to this cell: a gain of either kind unlocks it and has the window
// choose this mount, while a loss locks it and returns the window to the player's current mount.
// The cell itself is updated even when no window is open.
void WinMountsInforSingle::UpdateData(int32_t changedType) {
  WinMounts* window = WinMounts::Open();
  if (changedType == kChangeGained || changedType == kChangeGainedTemporary) {
    _isCanClick = true;
    InitLockImage(true);
    if (window) window->DisplayMountModelAndChooseMount(MountId(), true);
    if (changedType == kChangeGainedTemporary)
      if (WinAllMountsInforList* panel = WinAllMountsInforList::Instance.get()) panel->ChangeTemporaryMountTextState(false);
  } else if (changedType == kChangeLost) {
    _isCanClick = false;
    InitLockImage(false);
    if (window) window->DisplayMyCurrentMountModel();
  }
}

// Pressing the cell that is already chosen does nothing, so the model is not reloaded. Without an
// open window the cell still becomes the chosen one and shows its border, but nothing else is
// displayed.
void WinMountsInforSingle::ClickMyMount() {
  if (CurrentMounts.get() == this) return;
  WinMounts* window = WinMounts::Open();
  if (window) {
    // Clears the borders before this cell turns its own on; in the reverse order the reset could
    // hide the new one.
    window->ResetChooseBorder();
    if (engine::SceneObject* right = window->GetRight()) engine::DOLocalMoveY(right, 65, 0.5f);
  }
  CurrentMounts = engine::Ref<WinMountsInforSingle>(this);
  Show(_chooseBorder.get(), true);
  if (!window) return;
  const int32_t id = MountId();
  window->DisplayData(id, this);
  window->DisplayMountModel(id);
  window->SetRecordClickNum(window->GetMountIDIndex(id));
}

// --- the riding panel ---

void WinAllMountsInforList::Register() {
  engine::ComponentRegistry::Register<WinMountsInforSingle>(WinMountsInforSingle::kClassName);
  engine::ComponentRegistry::Register<WinAllMountsInforList>(kClassName);
  // Looks up Instance at each call, so the hook does nothing while no panel exists. The mount id 0
  // tells SetMountRideActive to leave the temporary label alone.
  WinJoyStick::Hooks::setMountRideActive = [](bool riding) {
    if (WinAllMountsInforList* panel = Instance.get()) panel->SetMountRideActive(riding, 0);
  };
}

void WinAllMountsInforList::Awake() {
  WinBase::Awake();
  Instance = engine::Ref<WinAllMountsInforList>(this);
  _NDCMounts = engine::Ref<NDCMounts>(NetDataControllerManager::Singleton().GetModel<NDCMounts>());
  engine::SceneObject* root = gameObject();
  _lockPanel = NodeRef(root, "LockPanel");
  _unLockPanel = NodeRef(root, "UnLockPanel");
  _preview_btn = NodeRef(_lockPanel.get(), "BT_Preview");
  _levelToUnLockText = NodeRef(_lockPanel.get(), "LevelToUnLock/Text");
  engine::SceneObject* unlocked = _unLockPanel.get();
  _ride_Btn = NodeRef(unlocked, "BT_Ride");
  _riding_Btn = NodeRef(unlocked, "BT_Riding");
  _one_Btn = NodeRef(unlocked, "OneOrDouble/BT_One");
  _double_Btn = NodeRef(unlocked, "OneOrDouble/BT_Double");
  BtnArray = {_one_Btn, _double_Btn};
  _ridingText = NodeRef(unlocked, "RidingText");
  _temporaryText = NodeRef(unlocked, "TemporaryText");
  const engine::Ref<WinAllMountsInforList> self(this);
  using engine::EventTriggerType;
  for (const auto& seat : BtnArray) {
    // Each handler captures its own copy of the button's Ref, so ClickOneOrDouble learns which
    // seat button was pressed.
    engine::Ref<engine::SceneObject> pressed = seat;
    AddEventCallBack(seat.get(), EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, pressed](engine::PointerEventData&) { ClickOneOrDouble(pressed.get()); }),
                     UIType::CommonButton);
  }
  AddEventCallBack(_ride_Btn.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickRideMount(); }), UIType::CommonButton);
  AddEventCallBack(_preview_btn.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickRidePreview(); }), UIType::CommonButton);
  AddEventCallBack(_riding_Btn.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickNoRideMount(); }), UIType::CommonButton);
  if (const Model::MountContainer* mounts = Container()) {
    // Walks a copy, so a change to the container's list during the loop cannot invalidate the
    // iteration.
    const std::vector<int32_t> owned = mounts->MountsIDList;
    for (int32_t id : owned) CheckMountRideState(id);
  }
}

void WinAllMountsInforList::OnDestroy() {
  // Clears Instance only if it still points here; a newer panel that has already taken the place
  // keeps it.
  if (Instance.get() == this) Instance = {};
  WinBase::OnDestroy();
}

// A mount counts as ridden only if it is the default one and the player is mounted. With default 7
// and the player riding, id 7 shows the riding state and id 8 shows the ride button.
void WinAllMountsInforList::CheckMountRideState(int32_t id) {
  const Model::MountContainer* mounts = Container();
  Player* me = MyActor();
  SetMountRideActive(mounts && id == mounts->DefaultMountID && me && me->IsRideMount(), id);
}

// Swaps the ride button for the riding button and text. An id of 0 means only the riding state is
// known, so the temporary label keeps its current state.
void WinAllMountsInforList::SetMountRideActive(bool riding, int64_t mountId) {
  if (mountId != 0) {
    Model::MountContainer* mounts = Container();
    ChangeTemporaryMountTextState(mounts && mounts->IsTemporaryMountByMountID(mountId));
  }
  Show(_ride_Btn.get(), !riding);
  Show(_riding_Btn.get(), riding);
  Show(_ridingText.get(), riding);
}

void WinAllMountsInforList::CheckIsHaveMount(int32_t id) {
  if (Owns(id)) {
    SetLockPanelActive(true);
    CheckMountRideState(id);
  } else {
    SetLockPanelActive(false);
  }
}

// Shows either the unlocked or the locked half, never both. The locked half's text on how to
// obtain the mount comes from _id, not from the id given to CheckIsHaveMount, so _id must already
// name the mount on show. A missing row leaves the old text.
void WinAllMountsInforList::SetLockPanelActive(bool owned) {
  if (WinMounts* window = WinMounts::Open()) window->SetIsCanTouchMoveMountModel(true);
  Show(_unLockPanel.get(), owned);
  Show(_lockPanel.get(), !owned);
  if (owned) return;
  if (const auto* row = Config::MountsMainData::MountsMainDataConfigDic.Find(_id); row && *row)
    SetLabel(_levelToUnLockText.get(), TextOfId((*row)->Acquisition_mode));
}

void WinAllMountsInforList::ChangeTemporaryMountTextState(bool shown) { Show(_temporaryText.get(), shown); }

void WinAllMountsInforList::SendSetDefaultMount() {
  if (NDCMounts* mounts = _NDCMounts.get()) {
    Pb::MountRide request;
    request.set_id(_id);
    mounts->SendSetDefaultMount(request);
  }
}

// Checks run from the general to the specific, and the first that fails ends the press: battle,
// map types 2 to 4, a ridden mount with two or more passengers, then water. Only after these does
// it choose between mounting and changing the default.
void WinAllMountsInforList::ClickRideMount() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->IsInBattle()) return Tip("-300244", 2);
  if (scene && scene->mapConfig) {
    const int32_t type = scene->mapConfig->map_type;
    if (type >= 2 && type <= 4) return Tip("-300135", 2);
  }
  Player* me = MyActor();
  if (!me) return;
  if (me->IsRideMount() && me->m_RideMount && me->m_RideMount->PassengersCount() >= 2) return Tip("-300133", 2);
  const auto* row = Config::MountsMainData::MountsMainDataConfigDic.Find(_id);
  // A mount without a table row gets fly type 0, so it is not treated as a flying mount.
  const int32_t flyType = row && *row ? (*row)->Fly_Type : 0;
  if (me->IsInWater(flyType)) return;
  const Model::MountContainer* mounts = Container();
  // The default mount needs no request: the player gets on directly, and the height check below is
  // skipped.
  if (mounts && _id == mounts->DefaultMountID) {
    me->RideOn();
    return;
  }
  bool airborne = me->moveType == Character::MoveType::LandFromSky;
  // Flying close to the ground does not count as airborne. At ground height 10, a player at 10.4
  // is 0.4 above it and may switch to any mount, while one at 10.6 is over the 0.5 limit. Landing
  // from the sky counts as airborne at any height.
  if (me->moveType == Character::MoveType::Fly) {
    const engine::Vector3 at = me->gameObject()->position();
    airborne = at.y - ActorWorld::Get().GetGroundPos(at, false) > kAirborneHeight;
  }
  // In the air only a flying mount may become the default; others get the tip and no request is
  // sent.
  if (!airborne || flyType == kFlyingMount) return SendSetDefaultMount();
  Tip("-300134", 3);
}

void WinAllMountsInforList::ClickNoRideMount() {
  if (Player* me = MyActor()) me->RideOff();
}

// Each press flips isShow, which decides whether the preview character gets on or off the model.
void WinAllMountsInforList::ClickRidePreview() {
  WinMounts* window = WinMounts::Open();
  if (UICharacterModel* model = window ? window->CurrentZuoji() : nullptr) {
    if (!isShow)
      model->UpRideByMountsPanel();
    else
      model->DownRideByMountsPanel();
  }
  isShow = !isShow;
}

// The button is recognised by its node name; an unknown name is ignored. The pressed seat is
// passed as the front one.
void WinAllMountsInforList::ClickOneOrDouble(engine::SceneObject* pressed) {
  if (!pressed) return;
  const auto kind = lookparts::KindOfName<ButtonType>(pressed->name(), kSeatNames);
  if (!kind) return;
  if (*kind == ButtonType::BT_Double)
    SwitchOneOrDouble(_one_Btn.get(), _double_Btn.get());
  else
    SwitchOneOrDouble(_double_Btn.get(), _one_Btn.get());
}

// Places the chosen seat button after the other in sibling order, then slides and scales both over
// half a second. Pressing BT_Double sends BT_One to (12, -10) at scale 1 and brings BT_Double to
// (-10, 8) at scale 1.2.
void WinAllMountsInforList::SwitchOneOrDouble(engine::SceneObject* back, engine::SceneObject* front) {
  if (!back || !front) return;
  back->SetSiblingIndex(0);
  front->SetSiblingIndex(1);
  engine::DOLocalMove(back, engine::Vector3{12, -10, 0}, 0.5f);
  engine::DOScale(back, 1.0f, 0.5f);
  engine::DOLocalMove(front, engine::Vector3{-10, 8, 0}, 0.5f);
  engine::DOScale(front, 1.2f, 0.5f);
}
