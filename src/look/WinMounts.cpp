/*
 * Runs a window that lists the mounts of the mount table, previews the picked one as a turning 3D
 * model, and shows its price, properties and level. Awake finds the nodes, builds the texture that
 * carries the preview camera's picture to the screen, and binds the messages; Start then fills the
 * list, picks a mount and wires the buttons. A pick travels as a mount id through
 * DisplayMountModel, which loads the model and refreshes price and buy button, while the list
 * position lives in _recordClickNum. Ownership comes from the player's mount container and the
 * level from a snapshot shared between window instances. Server notices refresh both, and closing
 * releases the camera and texture.
 */
#include "look/WinMounts.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "look/LookParts.h"
#include "look/MountParts.h"
#include "look/MountCells.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/NDCMounts.h"
#include "protocol/shop/NDCShop.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "tables/BattleTables.h"
#include "tables/ItemTables.h"
#include "tables/MountTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using mountparts::Container;
using mountparts::MyActor;
using mountparts::Owns;
using mountparts::OwnsAny;
using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;
using templateparts::Tip;

// The same names find the arrow nodes in FindControls and turn a pressed node back into its kind
// in ClickChangeMount, so renaming a node means changing this table too.
constexpr const char* kArrowNames[] = {"BT_ChangeMountsLeft", "BT_ChangeMountsRight"};
// Compared with the first value of a shop row's sale entry, which says what the second value is
// paid in.
constexpr int kGoldCurrency = 1, kDiamondCurrency = 2;
// Returned by GetMountIDIndex for an id the table lacks. Real positions start at 0, so it can't be
// mistaken for one, and CellAt turns it into null.
constexpr int kNoIndex = -2147483648;

// Gives null for an id without a row, so callers test the result before reading it.
std::shared_ptr<Config::MountsMainData> MountRow(int64_t id) {
  const auto* row = Config::MountsMainData::MountsMainDataConfigDic.Find(static_cast<int32_t>(id));
  return row ? *row : nullptr;
}

void MoveLocalY(engine::SceneObject* panel, float y, float seconds, engine::Ease ease = engine::Ease::Unset) {
  if (panel) engine::DOLocalMoveY(panel, y, seconds).SetEase(ease);
}

}  // namespace

// --- the level snapshot ---

WinMounts::SaveMountData& WinMounts::SaveMountData::Instance() {
  // One snapshot serves the whole process, so the stored level outlives any single window.
  static SaveMountData snapshot;
  // A role login makes a new Me: the last role's level is not this one's.
  if (snapshot.owner_.lock() != Model::User::Me) {
    // The fresh snapshot also clears owner_, so the owner has to be written after it. In the other
    // order the next call would see a foreign owner and wipe the level again.
    snapshot = SaveMountData();
    snapshot.owner_ = Model::User::Me;
  }
  return snapshot;
}

// --- registration and lookup ---

void WinMounts::Register() { engine::ComponentRegistry::Register<WinMounts>(kClassName); }

// Gives null when there is no window manager or when the window found under this name is not a
// WinMounts.
WinMounts* WinMounts::Open() {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? dynamic_cast<WinMounts*>(manager->GetWindow(kClassName)) : nullptr;
}

// These accessors hand out plain pointers that can be null, for example before Awake has run or
// before the first model has arrived, so callers test them.
NDCMounts* WinMounts::Mounts() const { return _NDCMounts.get(); }
NDCShop* WinMounts::Shop() const { return mNDCShop.get(); }
WinMountsInforSingle* WinMounts::CurrentMount() const { return _currentMount.get(); }
UICharacterModel* WinMounts::CurrentZuoji() const { return _currentZuoji.get(); }
engine::Camera* WinMounts::MountModelCamera() const { return _mountModelCamera.get(); }

// --- creation ---

void WinMounts::Awake() {
  MainWin::Awake();
  auto& controllers = NetDataControllerManager::Singleton();
  _NDCMounts = engine::Ref<NDCMounts>(controllers.GetModel<NDCMounts>());
  _NDCBag = engine::Ref<NDCBag>(controllers.GetModel<NDCBag>());
  _NDCAccount = engine::Ref<NDCAccount>(controllers.GetModel<NDCAccount>());
  mNDCShop = engine::Ref<NDCShop>(controllers.GetModel<NDCShop>());
  // The controls come before the texture, because the texture is handed to the image and the
  // camera found here.
  FindControls();
  FindFosterControls();
  // The preview camera draws into this texture and the RawImage on the left panel shows it. The
  // window keeps a share until OnDestroy, which unhooks both ends before releasing it.
  _texture = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize, 24);
  _texture->SetAntiAliasing(2);
  _texture->SetName(kTextureName);
  if (engine::SceneObject* image = _displayMountImage.get())
    if (auto* raw = image->GetComponent<engine::RawImage>()) raw->SetTexture(_texture);
  if (engine::Camera* camera = _mountModelCamera.get()) camera->SetTargetTexture(_texture);
  // Receive ties a message name to a handler. For the controllers' messages this is one half of
  // the wiring; Start adds the window's root as a view under the same names.
  Receive(kUpdateMyMount, &WinMounts::UpdateMyMount);
  Receive(kModelCameraActive, &WinMounts::ModelCameraActive);
  Receive(NDCMounts::kOnMountFoster, &WinMounts::OnMountFoster);
  Receive(NDCMounts::kOnMountLevelUp, &WinMounts::OnMountLevelUp);
  Receive(NDCMounts::kOnMountFullLv, &WinMounts::OnMountFullLv);
  Receive(NDCMounts::kNotLevelUpMount, &WinMounts::NotLevelUpMount);
  Receive(NDCBag::kRecBagItemChangeNotify, &WinMounts::RecBagItemChangeNotify);
  Receive(NDCAccount::kNDC_DiamondsChange, &WinMounts::NDC_DiamondsChange);
}

// Can run a second time through GetRight, so it does nothing but look up nodes and hide the
// template. Work that must happen once belongs in Awake or Start.
void WinMounts::FindControls() {
  engine::SceneObject* root = gameObject();
  _backBtn = NodeRef(root, "BT_Back");
  _currencyAnchor = NodeRef(root, "CurrencyAnchor");
  _left = NodeRef(root, "Left");
  _right = NodeRef(root, "Right");
  _down = NodeRef(root, "Down");
  if (engine::SceneObject* down = _down.get()) _downGroup = engine::Ref<engine::CanvasGroup>(down->GetComponent<engine::CanvasGroup>());
  engine::SceneObject* left = _left.get();
  for (size_t i = 0; i < ChangeMountBtnArray.size(); ++i) ChangeMountBtnArray[i] = NodeRef(left, kArrowNames[i]);
  _displayMountImage = NodeRef(left, "DisplayMountImage");
  // The camera is still below the image at this point. The reference is kept because loading a
  // model moves the camera elsewhere, where this path no longer leads to it.
  if (engine::SceneObject* camera = Child(_displayMountImage.get(), "Camera"))
    _mountModelCamera = engine::Ref<engine::Camera>(camera->GetComponent<engine::Camera>());
  engine::SceneObject* property = Child(left, "Property");
  _originalPrice = NodeRef(property, "Price/OriginalPrice");
  _currentPrice = NodeRef(property, "Price/CurrentPrice");
  _priceArea = NodeRef(property, "Price");
  _acquisitionText = NodeRef(property, "AcquisitionText");
  _descText = NodeRef(property, "DescText");
  _propertyLines[0] = NodeRef(property, "PropertyLine1");
  _propertyLines[1] = NodeRef(property, "PropertyLine2");
  _propertyBtn = NodeRef(property, "BT_Property");
  engine::SceneObject* down = _down.get();
  _buyBtn = NodeRef(down, "BT_Buy");
  _cellRow = NodeRef(down, "Scroll/Mask/Content");
  _cellTemplate = NodeRef(down, "CellTemplate");
  // The template only serves as the source for copies; IniteMyMounts switches every copy on by
  // itself.
  Show(_cellTemplate.get(), false);
  _ruleBtn = NodeRef(_right.get(), "Title/BT_Rule");
  _rideSpeedText = NodeRef(_right.get(), "RideSpeed/Text");
}

void WinMounts::OnInitCurrency() {
  MainWin::OnInitCurrency();
  // WinCurrency::CT_None: the bar shows its default line.
  BorrowCurrency(_currencyAnchor.get(), 0);
}

// --- first activation ---

void WinMounts::Start() {
  MainWin::Start();
  EntryAnimation();
  // This panel has to be there before the first preview, since DisplayMountModel passes the picked
  // id to it through WinAllMountsInforList::Instance.
  if (engine::SceneObject* node = Child(_left.get(), "Mounts")) node->AddComponent<WinAllMountsInforList>();
  _recordClickNum = 0;
  // Fills _recordMountIDList, the cells and the level snapshot. The two calls after it read them,
  // so it has to come first.
  IniteMyMounts();
  DisplayMyMountsData();
  DisplayMyCurrentMountModel();
  RegisterButtons();
  RegisterFosterButtons();
  engine::SceneObject* root = gameObject();
  if (NDCMounts* mounts = Mounts()) {
    // These names match the ones bound with Receive in Awake. A new controller message needs a
    // line in both places.
    mounts->AddView(NDCMounts::kOnMountFoster, root);
    mounts->AddView(NDCMounts::kOnMountLevelUp, root);
    mounts->AddView(NDCMounts::kOnMountFullLv, root);
    mounts->AddView(NDCMounts::kNotLevelUpMount, root);
  }
  if (NDCBag* bag = _NDCBag.get()) bag->AddView(NDCBag::kRecBagItemChangeNotify, root);
  if (NDCAccount* account = _NDCAccount.get()) account->AddView(NDCAccount::kNDC_DiamondsChange, root);
  RegisterRPPEvents();
  if (Model::MountContainer* mounts = Container()) mounts->RPPClearNew();
}

// The side panels take 0.5 s to bounce in, and the lower bar grows to 1.5 and back to 1 within 1
// s, while its fade runs for 1.5 s. The fade therefore ends last, and Update waits for that end.
void WinMounts::EntryAnimation() {
  if (engine::SceneObject* left = _left.get())
    engine::DOLocalMoveX(left, -280, 0.5f).SetEase(engine::Ease::OutBounce);
  if (engine::SceneObject* right = _right.get())
    engine::DOLocalMoveX(right, 330, 0.5f).SetEase(engine::Ease::OutBounce);
  if (engine::SceneObject* down = _down.get())
    engine::DOTween::Sequence().Append(engine::DOScale(down, 1.5f, 0.5f)).Append(engine::DOScale(down, 1.0f, 0.5f));
  if (engine::CanvasGroup* group = _downGroup.get()) engine::DOFade(group, 1, 1.5f);
  // Arms the one-time scroll reset in Update.
  _isCanResetPos = true;
}

void WinMounts::RegisterButtons() {
  const engine::Ref<WinMounts> self(this);
  using engine::EventTriggerType;
  for (const auto& arrow : ChangeMountBtnArray) {
    // Every arrow's handler holds its own reference, so one function can serve both and tell them
    // apart by the node's name.
    engine::Ref<engine::SceneObject> pressed = arrow;
    AddEventCallBack(arrow.get(), EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, pressed](engine::PointerEventData&) { ClickChangeMount(pressed.get()); }),
                     UIType::Tab);
  }
  AddEventCallBack(_buyBtn.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickGoToBuy(); }), UIType::UIOpenButton);
  AddEventCallBack(_propertyBtn.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickProperty(); }), UIType::CommonButton);
  AddEventCallBack(_ruleBtn.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenRuleDic(); }), UIType::CommonButton);
  AddEventCallBack(_backBtn.get(), EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickClose(); }), UIType::UICloseButton);
  // Any click the controls leave hides the property explanation.
  AddEventCallBack(gameObject(), EventTriggerType::PointerClick, UIPointerCallback(self, [this](engine::PointerEventData&) {
                     // The flag and the panel change together, so the flag keeps telling whether
                     // the explanation is open.
                     _isClickPropertyExplain = false;
                     Show(_propertyExplainPanel.get(), false);
                   }),
                   UIType::Other);
}

// --- the list ---

void WinMounts::IniteMyMounts() {
  SaveMountData& snapshot = SaveMountData::Instance();
  if (const Model::MountContainer* mounts = Container())
    for (int32_t id : mounts->MountsIDList) {
      // Level and experience belong to the container, not to a single mount, so each round writes
      // the same two values and only ID changes. With owned ids 3 and 7 the snapshot ends with ID
      // 7. An empty list leaves the snapshot as it was.
      snapshot.ID = id;
      snapshot.CurLv = mounts->CurLv;
      snapshot.CurExp = mounts->CurExp;
    }
  engine::SceneObject* row = _cellRow.get();
  engine::SceneObject* tpl = _cellTemplate.get();
  for (const auto& [id, data] : Config::MountsMainData::MountsMainDataConfigDic) {
    // The n-th recorded id belongs to the n-th child of the row; GetMountIDIndex and CellAt depend
    // on that. The row node must therefore start without children, and cells must not be reordered
    // or removed on their own.
    _recordMountIDList.push_back(id);
    if (!row || !tpl) continue;
    engine::SceneObject* copy = engine::Instantiate(tpl, row, false);
    copy->SetName(std::to_string(id));
    copy->SetActive(true);
    copy->SetLocalPosition(engine::Vector3{});
    copy->SetLocalEulerAngles(engine::Vector3{});
    copy->SetLocalScale(engine::Vector3::one());
    copy->AddComponent<WinMountsInforSingle>()->InitData(data);
  }
}

int WinMounts::CellCount() const { return _cellRow ? _cellRow->childCount() : 0; }

// A negative index, kNoIndex included, gives null without reaching GetChild.
WinMountsInforSingle* WinMounts::CellAt(int index) const {
  engine::SceneObject* row = _cellRow.get();
  engine::SceneObject* cell = row && index >= 0 ? row->GetChild(index) : nullptr;
  return cell ? cell->GetComponent<WinMountsInforSingle>() : nullptr;
}

// Searches in table order and compares in 64 bits, so a large id is not cut down to a false match.
// With ids {11, 12, 13}, id 12 gives 1 and id 20 gives kNoIndex.
int32_t WinMounts::GetMountIDIndex(int64_t id) const {
  for (size_t i = 0; i < _recordMountIDList.size(); ++i)
    if (_recordMountIDList[i] == id) return static_cast<int32_t>(i);
  return kNoIndex;
}

// Fills the right panel from the first owned mount, independent of which mount is being previewed.
void WinMounts::DisplayMyMountsData() {
  const Model::MountContainer* mounts = Container();
  if (mounts && !mounts->MountsIDList.empty()) {
    const int32_t id = mounts->MountsIDList.front();
    int index = GetMountIDIndex(id);
    if (index == kNoIndex) {
      // A mount the table does not know: the first cell stands in for it.
      Qz::Logger::LogErrorFormat("坐骑表没有坐骑{0}，以第一个坐骑代替", id);
      // With an empty table there is no first cell to fall back on.
      if (_recordMountIDList.empty()) return;
      index = 0;
    }
    DisplayData(_recordMountIDList[static_cast<size_t>(index)], CellAt(index));
    return;
  }
  // Without an owned mount there is no level to show. The panel is hidden and parked at height
  // 700, from where RefreshData drops it to 54 once a mount is gained.
  Show(_right.get(), false);
  MoveLocalY(_right.get(), 700, 0.1f);
}

// Picks the mount for the first preview: the table's first if none is owned, else the one being
// ridden, else the first owned one in list order, else the table's first again.
void WinMounts::DisplayMyCurrentMountModel() {
  if (_recordMountIDList.empty()) return;
  if (!OwnsAny()) {
    DisplayMountModelAndChooseMount(_recordMountIDList.front(), false);
    return;
  }
  if (Player* me = MyActor(); me && me->IsRideMount()) {
    if (GetMountIDIndex(me->Horse) != kNoIndex) {
      DisplayMountModelAndChooseMount(me->Horse, true);
      return;
    }
    Qz::Logger::LogErrorFormat("坐骑表没有坐骑{0}，以第一个坐骑代替", me->Horse);
  }
  // Goes through the cells rather than the container's list, so the mount furthest to the front of
  // the row wins and is sure to have a cell to mark.
  for (int i = 0; i < CellCount(); ++i)
    if (WinMountsInforSingle* cell = CellAt(i); cell && Owns(cell->MountId())) {
      DisplayMountModelAndChooseMount(cell->MountId(), true);
      return;
    }
  // Every owned mount is unknown to the table.
  DisplayMountModelAndChooseMount(_recordMountIDList.front(), false);
}

// --- preview ---

void WinMounts::DisplayMountModelAndChooseMount(int32_t id, bool owned) {
  DisplayMountModel(id);
  // When owned is false the mark goes to position 0, which fits because the callers then pass the
  // table's first id.
  const int index = owned ? GetMountIDIndex(id) : 0;
  // The arrows step on from this position, so kNoIndex must not end up here.
  _recordClickNum = index == kNoIndex ? 0 : index;
  ResetChooseBorder();
  UpdateChooseBorder(_recordClickNum);
  UpdateMountProperty_Price(id);
}

void WinMounts::DisplayMountModel(int32_t id) {
  if (WinAllMountsInforList* panel = WinAllMountsInforList::Instance.get()) panel->SetID(id);
  const auto row = MountRow(id);
  engine::Camera* camera = _mountModelCamera.get();
  // Without a row, a model name or a camera the previous model stays, but price and properties
  // below still follow the new id.
  if (row && !row->prop_model.empty() && camera) {
    engine::Vector3 pos{0, -1, 6};
    float scale = 0;
    if (const auto* unit = Config::UnitItem::UnitConfigDic.Find(id); unit && *unit)
      scale = (*unit)->UI_scale;
    else
      pos = engine::Vector3{};
    // The load can finish after the window has gone, so the callback holds a reference it can test
    // instead of relying on this.
    const engine::Ref<WinMounts> self(this);
    UICharacterModel::CreateUIModel(
        "mount_model", row->prop_model, "mountModel", camera->gameObject(), pos, engine::Vector3{0, -135, 0},
        engine::Vector3{scale, scale, scale}, false,
        [self, id](UICharacterModel* model) {
          // If the window is gone, nobody takes over the loaded model, so the callback destroys it
          // itself.
          if (WinMounts* window = self.get())
            window->OnModelArrived(id, model);
          else if (model)
            engine::Destroy(model->gameObject());
        },
        0, false);
  }
  // Does not wait for the model, so the texts change at once even when loading takes a while.
  UpdateMountProperty_Price(id);
  if (WinAllMountsInforList* panel = WinAllMountsInforList::Instance.get()) panel->CheckIsHaveMount(id);
}

// Takes over a loaded model and removes what else hangs below the camera. After several quick
// arrow presses, every arriving model replaces the one before it.
void WinMounts::OnModelArrived(int32_t id, UICharacterModel* model) {
  if (!model) return;
  _currentZuoji = engine::Ref<UICharacterModel>(model);
  // Publishes the model through a static reference, so code without access to this window can
  // reach it.
  UICharacterModel::Mount = _currentZuoji;
  model->SetMountID(id);
  // A table position needs three values; it then replaces the position given to CreateUIModel.
  // Shorter entries leave that one in place.
  if (const auto row = MountRow(id); row && row->pet_ui_position.size() >= 3)
    model->gameObject()->SetPosition(
        engine::Vector3{row->pet_ui_position[0], row->pet_ui_position[1], row->pet_ui_position[2]});
  engine::Camera* camera = _mountModelCamera.get();
  if (!camera) return;
  engine::SceneObject* holder = camera->gameObject();
  // Runs backwards because DestroyImmediate shortens the child list at once. Going forwards over
  // {old1, old2, new}, removing old1 would move old2 to place 0 while the loop went on to place 1,
  // and old2 would survive.
  for (int i = holder->childCount() - 1; i >= 0; --i)
    if (engine::SceneObject* other = holder->GetChild(i); other && other != model->gameObject()) engine::DestroyImmediate(other);
}

// The model hangs below the camera object, so switching that object switches both.
void WinMounts::ModelCameraActive(bool active) {
  if (engine::Camera* camera = _mountModelCamera.get()) camera->gameObject()->SetActive(active);
}

// May be asked for before the controls have been looked up, in which case the lookup is made here.
engine::SceneObject* WinMounts::GetRight() {
  if (!_right) FindControls();
  return _right.get();
}

// Leaves _recordClickNum alone; the caller has to have set it to the same index.
void WinMounts::ChangeMountsAndInitData(int index) {
  // Guard: an index outside the list names no mount.
  if (index < 0 || index >= static_cast<int>(_recordMountIDList.size())) return;
  DisplayMountModel(_recordMountIDList[static_cast<size_t>(index)]);
  UpdateChooseBorder(index);
}

// Sets every border in one pass, so at most one stays lit. An index that fits no cell leaves them
// all dark.
void WinMounts::UpdateChooseBorder(int index) {
  const int count = CellCount();
  if (count == 0) return;
  for (int i = 0; i < count; ++i)
    if (WinMountsInforSingle* cell = CellAt(i)) Show(cell->ChooseBorder(), i == index);
}

void WinMounts::ResetChooseBorder() {
  for (int i = 0; i < CellCount(); ++i)
    if (WinMountsInforSingle* cell = CellAt(i)) Show(cell->ChooseBorder(), false);
}

void WinMounts::ClickChangeMount(engine::SceneObject* pressed) {
  if (!pressed) return;
  // A node whose name is not in kArrowNames yields no kind, and the press is ignored.
  const auto kind = lookparts::KindOfName<ChangeMountButtonType>(pressed->name(), kArrowNames);
  if (!kind) return;
  const int count = static_cast<int>(_recordMountIDList.size());
  if (*kind == ChangeMountButtonType::BT_ChangeMountsRight) {
    // The position changes only after the end check. With three mounts the last position is 2: a
    // press to the right there shows the tip and the position stays 2. An empty list shows the tip
    // for either arrow.
    if (_recordClickNum >= count - 1) return Tip("-300388", 2);
    ++_recordClickNum;
  } else {
    if (_recordClickNum <= 0) return Tip("-300387", 2);
    --_recordClickNum;
  }
  ChangeMountsAndInitData(_recordClickNum);
}

// --- touch turning ---

void WinMounts::LateUpdate() {
  MainWin::LateUpdate();
  TurnByTouch();
}

// Turns the model with one finger: the sideways distance since the last reading, in pixels, is
// added to the y angle as degrees.
void WinMounts::TurnByTouch() {
  engine::SceneObject* image = _displayMountImage.get();
  if (!image || !_isCanTouchMoveMountModel || engine::Input::touchCount() != 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  // A new touch sets the starting point first. Otherwise the first move would be measured from
  // where the previous touch ended, and the model would jump.
  if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Ended) {
    _touchX = touch.position.x;
    return;
  }
  if (touch.phase != engine::TouchPhase::Moved) return;
  WindowManager* manager = WindowManager::Instance().get();
  engine::Camera* uiCamera = manager ? manager->UICamera.get() : nullptr;
  if (!uiCamera) return;
  engine::RaycastHit hit;
  // The ray comes from the UI camera, not the preview camera, because the finger touches the flat
  // image and not the model.
  if (!engine::Physics::Raycast(uiCamera->ScreenPointToRay({touch.position.x, touch.position.y, 0}), hit)) return;
  engine::Camera* camera = _mountModelCamera.get();
  if (hit.transform() == image && camera && camera->gameObject()->childCount() > 0) {
    // The model is child 0 because OnModelArrived clears the other children away.
    engine::SceneObject* model = camera->gameObject()->GetChild(0);
    engine::Vector3 angles = model->localEulerAngles();
    // With 300 stored and the finger now at 280, the angle grows by 20; moving right lowers it.
    angles.y += _touchX - touch.position.x;
    model->SetLocalEulerAngles(angles);
  }
  // Also updated when the ray hit something other than the image, so dragging from there back onto
  // the image does not add the whole distance at once.
  _touchX = touch.position.x;
}

// --- price and properties ---

void WinMounts::UpdateMountProperty_Price(int32_t id) {
  // Shop rows are keyed by mount id. Having a row decides between the price area and the text on
  // how else to get the mount.
  const auto* shop = Config::ShopContentItem::ShopConfigDic.Find(id);
  if (shop && *shop) {
    Show(_acquisitionText.get(), false);
    Show(_priceArea.get(), true);
    const auto& sale = (*shop)->sale;
    // A sale entry is {currency, price}. For {2, 500} both icons are hidden first, then "Money/2"
    // is shown and 500 becomes the current price; the original price is worked out from that same
    // 500.
    if (sale.size() >= 2) {
      const std::string icon = "Money/" + std::to_string(sale[0]);
      for (engine::SceneObject* node : {_originalPrice.get(), _currentPrice.get()}) {
        Show(Child(node, "Money/1"), false);
        Show(Child(node, "Money/2"), false);
        Show(Child(node, icon.c_str()), true);
      }
      SetLabel(Child(_originalPrice.get(), "Text"), TextOfId("-300129") + std::to_string(lookparts::OriginalPrice(sale[1])));
      SetLabel(Child(_currentPrice.get(), "Text"), TextOfId("-300130") + std::to_string(sale[1]));
    }
  } else {
    Show(_priceArea.get(), false);
    Show(_acquisitionText.get(), true);
    const auto row = MountRow(id);
    SetLabel(_acquisitionText.get(), TextOfId("-300138") + (row ? TextOfId(row->Acquisition_mode) : std::string()));
  }
  SetMountProperty(id);
  // An owned mount can't be bought again. ClickGoToBuy reads this flag as its ownership test, so
  // this has to run whenever the shown mount or its ownership changes.
  if (engine::SceneObject* buy = _buyBtn.get())
    if (auto* button = buy->GetComponent<engine::Button>()) button->SetInteractable(!Owns(id));
}

void WinMounts::SetMountProperty(int32_t id) {
  const auto row = MountRow(id);
  if (!row) return;
  // Remembers the shown mount; ClickGoToBuy buys this one and UpdateMyMount refreshes it. An id
  // without a row returns earlier and leaves the last known mount in place.
  _currentMountsMainData = row;
  SetLabel(_descText.get(), TextOfId(row->prop_explain));
  for (size_t i = 0; i < _propertyLines.size(); ++i) {
    // An entry needs three values: how the number is written, the property, and the number itself.
    // Shorter ones are passed over.
    if (i >= row->add_prop.size() || row->add_prop[i].size() < 3) continue;
    const auto& entry = row->add_prop[i];
    SetLabel(_propertyLines[i].get(),
            Localization::StrFormat("-300139", Config::ClothesMainData::GetPropertyDes(entry[1]),
                                    GetMountPropertyValue(std::vector<int32_t>(entry.begin(), entry.end()))));
  }
}

// A leading 0 marks a plain number, anything else a percentage: {0, 5, 120} gives "120" and {1, 5,
// 12} gives "12%".
std::string WinMounts::GetMountPropertyValue(const std::vector<int32_t>& entry) {
  if (entry.size() < 3) return {};
  return entry[0] == 0 ? std::to_string(entry[2]) : Qz::Format("{0}%", entry[2]);
}

void WinMounts::DisplayData(int32_t id, WinMountsInforSingle* cell) {
  _currentMount = engine::Ref<WinMountsInforSingle>(cell);
  _currentMountID = id;
  if (const auto row = MountRow(id)) SetLabel(_rideSpeedText.get(), Localization::StrFormat("-1001512", row->Speed / 100));
  // Reads the snapshot, not the container, so IniteMyMounts or RefreshData must have copied the
  // current level before this call.
  const int32_t level = SaveMountData::Instance().CurLv;
  if (const auto* row = Config::MountsLevelData::MountsLevelDataConfigDic.Find(level); row && *row)
    RefreshMountData(**row, nullptr);
}

// --- buying, property total, rules ---

void WinMounts::ClickGoToBuy() {
  engine::SceneObject* buy = _buyBtn.get();
  auto* button = buy ? buy->GetComponent<engine::Button>() : nullptr;
  // The click arrives through the window's own callback and not through the Button, so its
  // interactable state has to be checked by hand.
  if ((button && !button->interactable()) || !_currentMountsMainData) return;
  if (SDKInterface::banShuReview) return Tip("-300106", 5);
  const int32_t id = _currentMountsMainData->Mounts_id;
  const auto* shop = Config::ShopContentItem::ShopConfigDic.Find(id);
  if (!shop || !*shop) {
    // A mount that is not in the shop leads to where it can be obtained: the first value of the
    // item's first fragment_reward entry names an acquire method, whose link opens the window. A
    // gap anywhere in that chain ends the click quietly.
    const auto* item = Config::PropData::PropConfigDic.Find(id);
    if (!item || !*item || (*item)->fragment_reward.empty() || (*item)->fragment_reward[0].empty()) return;
    const auto* method = Config::AcquireMethod::AcquireMethodConfigDic.Find((*item)->fragment_reward[0][0]);
    if (!method || !*method) return;
    HyperLinkManager::Instance().OpenWindow((*method)->link_id, 0, HyperLinkManager::Action());
    return;
  }
  const auto& sale = (*shop)->sale;
  const int code = sale.size() >= 2 ? sale[0] : 0;
  const int64_t price = sale.size() >= 2 ? sale[1] : 0;
  // The currency that is not asked for gets price 0, so one condition covers both. For {2, 500}
  // with 0 gold and 600 diamonds it checks 0 >= 0 and 600 >= 500 and goes on to buy.
  const int64_t goldPrice = code == kGoldCurrency ? price : 0;
  const int64_t diamondPrice = code == kDiamondCurrency ? price : 0;
  const auto& me = Model::User::Me;
  // Without a logged-in user both balances count as 0.
  const int64_t gold = me ? me->Gold : 0, diamonds = me ? me->Diamond : 0;
  if (gold >= goldPrice && diamonds >= diamondPrice) {
    if (NDCShop* shopController = Shop()) {
      // Only sends the request. Cells, price and buy button change later, when the change notice
      // reaches UpdateMyMount.
      Pb::Shop_BuyMount request;
      request.set_mountid(id);
      shopController->BuyMount(request);
    }
    return;
  }
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // At least one balance is too low here, so if it is not gold it must be diamonds.
  if (gold < goldPrice) {
    manager->CloseAllTips();
    manager->ShowTip("-300045", 2);
  } else {
    manager->CloseAllTips();
    manager->DiamondShortageJumpRecharge();
  }
}

void WinMounts::ClickProperty() {
  if (!OwnsAny()) return Tip("-300131", 5);
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::shop_ui, MainWinFile::PropertyDetial, "WinProperty")->SetShowCoverBack(false).SetParam(int32_t{2}).Open();
}

void WinMounts::OpenRuleDic() {
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic")
        ->SetShowCoverBack(false)
        .SetParam(std::any(std::vector<std::any>{int32_t{0}, TextOfId("-1004309")}))
        .Open();
}

// --- change notices ---

void WinMounts::UpdateMyMount(const Pb::Mount_MountChanged_Notify& notice) {
  const Model::MountContainer* mounts = Container();
  if (CellCount() > 0 && mounts && !mounts->NewMountIDList.empty()) {
    // Works on a copy, so the loop stays valid even if updating a cell changes the container's
    // list.
    const std::vector<int32_t> gained = mounts->NewMountIDList;
    for (int32_t id : gained) {
      const int index = GetMountIDIndex(id);
      if (WinMountsInforSingle* cell = index == kNoIndex ? nullptr : CellAt(index)) cell->UpdateData(notice.changedtype());
    }
    // Cells first, then the snapshot and the right panel, which may have been hidden until this
    // first mount.
    RefreshData();
  }
  // Runs even when the notice brought no new mount, so the buy button follows the current
  // ownership.
  if (_currentMountsMainData) UpdateMountProperty_Price(_currentMountsMainData->Mounts_id);
}

void WinMounts::RefreshData() {
  // The snapshot is brought up to date before DisplayMyMountsData, which takes the level from it.
  SaveMountData& snapshot = SaveMountData::Instance();
  if (const Model::MountContainer* mounts = Container())
    for (int32_t id : mounts->MountsIDList) {
      snapshot.ID = id;
      snapshot.CurLv = mounts->CurLv;
      snapshot.CurExp = mounts->CurExp;
    }
  Show(_right.get(), true);
  MoveLocalY(_right.get(), 54, 1, engine::Ease::OutBounce);
  DisplayMyMountsData();
}

// --- frame ---

void WinMounts::Update() {
  MainWin::Update();
  // Waits for the entry fade to reach full alpha, then scrolls the row to its start once. Without
  // the flag it would repeat every frame and undo the player's own scrolling.
  if (_isCanResetPos && _downGroup && _downGroup->alpha() == 1) {
    if (engine::SceneObject* row = _cellRow.get())
      if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(engine::Vector2{0, 0});
    _isCanResetPos = false;
  }
  AutoLevelUp();
}

// --- closing ---

void WinMounts::ClickClose() {
  if (_closing) return;  // Guard: a second press while closing would close twice
  // Set before the routine starts and not cleared here, since the window does not come back from
  // closing.
  _closing = true;
  StartRoutine(CloseRoutine());
}

engine::Routine WinMounts::CloseRoutine() {
  // Stopped first, because Update keeps running during the half second of sliding out and would go
  // on levelling.
  StopAutoLevelUp();
  if (engine::SceneObject* left = _left.get()) engine::DOLocalMoveX(left, 1000, 0.5f).SetEase(engine::Ease::InFlash);
  if (engine::SceneObject* right = _right.get()) engine::DOLocalMoveX(right, -950, 0.5f).SetEase(engine::Ease::InFlash);
  if (engine::CanvasGroup* group = _downGroup.get()) engine::DOFade(group, 0, 1.5f);
  // Matches the 0.5 s of the side panels. The 1.5 s fade is longer, so the window closes while the
  // lower bar is still fading.
  static const engine::WaitForSeconds wait{0.5f};
  co_await wait;
  if (engine::Camera* camera = _mountModelCamera.get()) engine::Destroy(camera->gameObject());
  MainWin::Close();
}

// Closes at once, without the slide; the animated way out is ClickClose.
void WinMounts::Close() { MainWin::Close(); }

void WinMounts::OnDestroy() {
  // Repeated here because a window closed or destroyed directly never passes through CloseRoutine.
  StopAutoLevelUp();
  // The model loader lifts the camera out of the window; it goes with it.
  if (engine::Camera* camera = _mountModelCamera.get()) {
    // The camera and the image let go of the texture before it is released, so neither still
    // points at it afterwards.
    camera->SetTargetTexture(nullptr);
    // CloseRoutine may already have destroyed the camera object; the check avoids a second
    // Destroy.
    if (!camera->gameObject()->isBeingDestroyed()) engine::Destroy(camera->gameObject());
  }
  if (engine::SceneObject* image = _displayMountImage.get())
    if (auto* raw = image->GetComponent<engine::RawImage>()) raw->SetTexture(nullptr);
  // Release frees the graphics memory, and the reset then gives up this window's share of the
  // object.
  if (_texture) _texture->Release();
  _texture.reset();
  MainWin::OnDestroy();
}
