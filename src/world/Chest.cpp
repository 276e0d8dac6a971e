/*
 * Runs a map chest from placement to opening, together with the button offered near it. Init
 * places the chest and starts its idle effect; Update then offers or closes the button by
 * distance. A press goes through OnClick to the detail window, while ReadyToOpen walks the player
 * to the chest and starts OpenChest. Opening and FinishOpening run one after the other as
 * routines: dismount, progress bar, opened pose, then the request to the server. ChestFxNormal
 * doubles as the sign that the chest can still be opened, since the button hides without it.
 */
#include "world/Chest.h"

#include <string>

#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "model/Explore.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "protocol/activity/ExploreControllers.h"
#include "world/EnterButtonOffer.h"
#include "world/MapGround.h"
#include "world/MapObjectHooks.h"
#include "world/MapTravel.h"
#include "world/WinChestProcess.h"
#include "world/WinJoyStick.h"

using engine::Vector3;

namespace {
const engine::WaitForSeconds kBeforeOpening{0.5f};
const engine::WaitForSeconds kOpenedPoseShows{1};
// Tied to the factor 0.5 in Opening: 2 s times 0.5 fills the bar to 1. Change both together.
constexpr float kBarSeconds = 2;
// Matches the 2 s bar plus the 1 s for which the opened pose shows.
constexpr int64_t kOpeningActionMs = 3000;
// How long an opening waits for the map server to take the character off
// its mount.
constexpr float kDismountGiveUpSeconds = 5;
constexpr const char* kDetailClass = "WinChestDetail";

// Null for a failed load as well as for an asset of another kind, so callers need one test.
std::shared_ptr<engine::SceneObjectTemplate> AsTemplate(const std::shared_ptr<engine::Asset>& asset) {
  return std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
}

Model::ChestInfo* Chests() {
  Model::Explore* explore = Model::User::Me ? Model::User::Me->m_ExploreData.get() : nullptr;
  return explore ? explore->chestInfo.get() : nullptr;
}
}  // namespace

void Chest::Awake() { Qz::Tools::ChangeLayers(gameObject(), Qz::Tools::Layers().Effect); }

// State 2 counts as opened. Missing user data, a missing row or an unlisted chest all read as not
// opened.
bool Chest::Opened() const {
  Model::ChestInfo* chests = Chests();
  if (!chests || !config) return false;
  auto state = chests->AlreadyOpList.find(config->chest_id);
  return state != chests->AlreadyOpList.end() && state->second == 2;
}

void Chest::Init(Config::Ptr<Config::ChestItem> row) {
  config = std::move(row);
  // Without a row the chest stays inert: Update also returns while config is null.
  if (!config) return;
  engine::SceneObject* object = gameObject();
  const float x = config->region.size() > 0 ? config->region[0] : 0;
  const float z = config->region.size() > 1 ? config->region[1] : 0;
  // The row gives x and z only; the height comes from the ground at that point. Missing numbers
  // count as 0.
  object->SetLocalPosition({x, MapGround::GetGroundPos({x, 0, z}, false), z});
  if (config->rotation.size() >= 3)
    object->SetLocalEulerAngles({config->rotation[0], config->rotation[1], config->rotation[2]});
  object->SetName(std::to_string(config->chest_id));
  // Any existing collider is kept; the box is a fallback.
  if (!object->GetComponent<engine::Collider>()) object->AddComponent<engine::BoxCollider>();
  _NDCProbe = engine::Ref<NDCProbe>(NetDataControllerManager::Singleton().GetModel<NDCProbe>());
  // Tested before Opened, which would answer false without this data and make the chest look
  // closed.
  if (!Model::User::Me || !Model::User::Me->m_ExploreData) {
    Qz::Logger::LogError("Model.User.Me.explore数据为空！");
    return;
  }
  // An opened chest gets no idle effect and no ChestDiction entry. Update still runs for it, but
  // its button stays hidden because ChestFxNormal is empty.
  if (Opened()) {
    ShowOpenedPose();
    return;
  }
  // An effect already in the model is used as it is; otherwise it is loaded from the bundle.
  if (engine::SceneObject* fx = object->FindChild("FX_baoxiang")) {
    ChestFxNormal = engine::Ref<engine::SceneObject>(fx);
    Qz::Tools::AddIOClod(fx, 0);
  } else {
    StartRoutine(LoadIdleEffect());
  }
  ChestDiction[config->chest_id] = engine::Ref<Chest>(this);
}

engine::Routine Chest::LoadIdleEffect() {
  // Shared between callback and routine, so the callback has a valid place to write even if the
  // routine has ended by then.
  auto answer = std::make_shared<std::shared_ptr<engine::Asset>>();
  BundleLoader::AssetCallback store = [answer](std::shared_ptr<engine::Asset> asset) { *answer = std::move(asset); };
  auto load = BundleLoader::LoadAssetAsync("chest_model", "FX_baoxiang", store, engine::AssetKind::SceneObjectTemplate);
  co_await load;
  auto tmpl = AsTemplate(*answer);
  if (!tmpl) {
    Qz::Logger::LogError(Qz::Format("特效 {0} 未找到！！", "FX_baoxiang"));
    co_return;
  }
  engine::SceneObject* fx = engine::Instantiate(*tmpl, gameObject());
  fx->SetName("FX_baoxiang");
  ChestFxNormal = engine::Ref<engine::SceneObject>(fx);
  Qz::Tools::AddIOClod(fx, 0);
}

void Chest::ShowOpenedPose() {
  if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>(true)) {
    animator->SetInteger("actionType", 2);
    animator->SetBool("interrupt", false);
  }
}

// --- the proximity check ------------------------------------------------------------

void Chest::Update() {
  if (!config) return;
  // Spreads the distance checks over six frames by id: chest 13 gets phase 1. The second remainder
  // handles negative ids, as -7 % 6 is -1 in C++ and becomes 5.
  const int32_t phase = ((config->chest_id % 6) + 6) % 6;
  if (engine::Time::frameCount() % 6 != phase) return;
  Player* me = MapObjectHooks::Me();
  if (!me || isPause) return;
  const float distance = Vector3::Distance(gameObject()->position(), me->gameObject()->position());
  if (distance < ChestRange) {
    OfferEnterButton<WinEnterChest, Chest>(this, enterChes, inautorange, "chest_model", "chestEnter",
                                           &Chest::OpenWinEnterCallBack);
  } else {
    CloseHeldButton();
  }
}

void Chest::CloseHeldButton() {
  if (WinEnterChest* win = enterChes.get()) win->Close();
  // Emptied so that a button already told to close is not held or closed again.
  enterChes = {};
}

void Chest::OpenWinEnterCallBack(MainWin* window) {
  // The window may arrive after the chest was switched off; it is then closed instead of being
  // held.
  if (!gameObject() || !gameObject()->activeInHierarchy() || !enabled()) {
    engine::Destroy(gameObject());
    if (window) window->Close();
    return;
  }
  enterChes = engine::Ref<WinEnterChest>(dynamic_cast<WinEnterChest*>(window));
  inautorange = false;
}

// --- opening ---------------------------------------------------------------------

void Chest::OnClick() {
  Player* me = MapObjectHooks::Me();
  // Repeats the distance test at the moment of the press, since the player may have moved since
  // the button appeared.
  if (!me || Vector3::Distance(gameObject()->position(), me->gameObject()->position()) >= kClickRange) return;
  if (Opened()) {
    MapObjectHooks::Tip("-300245", 5);
    return;
  }
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto info = manager->CreateWindow(BundlePath::explore_ui, MainWinFile::ChestDetail, kDetailClass);
  info->SetParam(engine::Ref<Chest>(this)).SetShowCoverBack(false);
  info->Open();
}

void Chest::ReadyToOpen() {
  Player* me = MapObjectHooks::Me();
  if (!me) return;
  // A player who is escorting a transport is refused before any walking starts.
  if (me->IsCampTrans()) {
    MapObjectHooks::Tip("-300317", 5);
    return;
  }
  FirstControl* control = me->m_ftControl.get();
  if (!control) return;
  // The walk takes time and the chest may be destroyed meanwhile, so the callback holds a
  // reference and tests it on arrival.
  engine::Ref<Chest> self(this);
  control->MoveToDestination(
      gameObject()->position(),
      [self] {
        if (Chest* chest = self.get()) chest->OpenChest();
      },
      ChestRange);
}

// Hides the stick and moves the camera in before the routine starts. Each normal end of the
// opening must go through ReturnCamera to undo both.
void Chest::OpenChest() {
  ZoomCamera();
  StartRoutine(Opening());
}

void Chest::ZoomCamera() {
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(false);
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  if (!camera) return;
  const float d0 = camera->InitialDistance;
  // Kept for ReturnCamera, as the loop below overwrites InitialDistance.
  InitDeep = d0;
  float b = d0;
  // The whole zoom happens within this call. For d0 = 10 each step covers 0.2 of the gap to 3: 10,
  // 8.6, 7.48 and so on, ending after nine steps at about 3.94, the first value not above 4.
  // Aiming at 0.3 but stopping at 0.4 guarantees an end, as the steps only approach their target.
  while (b > 0.4f * d0) {
    b = engine::Mathf::Lerp(b, 0.3f * d0, 0.02f * d0);
    camera->InitialDistance = b;
  }
}

engine::Routine Chest::Opening() {
  co_await MapObjectHooks::Dismount(kDismountGiveUpSeconds);
  // Guard: the stick (and its ride button) is hidden and the camera moved
  // in while the opening waits; a map server that never answers the
  // dismount would leave the player riding without them for good. The
  // opening is given up instead, the chest stays closed and both come back.
  if (Player* me = MapObjectHooks::Me(); me && me->IsRideMount()) {
    ReturnCamera();
    co_return;
  }
  co_await kBeforeOpening;
  if (Player* me = MapObjectHooks::Me()) me->PlayNotInterruptAni("collection", kOpeningActionMs, true);
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) co_return;
  auto info = manager->CreateWindow<WinChestProcess>(BundlePath::explore_ui, MainWinFile::ChestProcess);
  // The window opens asynchronously; CreatChestProcess stores it, and the wait below ends when
  // that reference is set.
  info->SetShowCoverBack(false).SetOpenWindowCallBack(WindowManager::Winopencallback(this, &Chest::CreatChestProcess));
  info->Open();
  while (!winChestProcess) co_await engine::NextFrame{};
  float elapsed = 0;
  while (elapsed < kBarSeconds) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    // The reference is read anew each frame because the bar can vanish; the time runs on without
    // it.
    if (WinChestProcess* bar = winChestProcess.get()) bar->SetValue(elapsed * 0.5f);
  }
  if (WinChestProcess* bar = winChestProcess.get()) bar->CloseBar();
  // Emptied so that a later opening waits for its own bar and OnDestroy does not close this one
  // again.
  winChestProcess = {};
  StartRoutine(FinishOpening());
}

void Chest::CreatChestProcess(MainWin* window) {
  winChestProcess = engine::Ref<WinChestProcess>(dynamic_cast<WinChestProcess*>(window));
}

engine::Routine Chest::FinishOpening() {
  ShowOpenedPose();
  if (engine::SceneObject* fx = ChestFxNormal.get()) engine::Destroy(fx);
  // Emptying the reference hides the enter button at once, through WinEnterChest::HiddenByClass.
  ChestFxNormal = {};
  auto answer = std::make_shared<std::shared_ptr<engine::Asset>>();
  // The load can outlive the chest, so the callback checks this reference before it attaches the
  // effect.
  engine::Ref<Chest> self(this);
  BundleLoader::AssetCallback store = [answer, self](std::shared_ptr<engine::Asset> asset) {
    Chest* chest = self.get();
    auto tmpl = AsTemplate(asset);
    if (!tmpl) {
      Qz::Logger::LogError(Qz::Format("特效 {0} 未找到！！", "FX_baoxiang_2"));
      return;
    }
    if (!chest) return;
    engine::SceneObject* fx = engine::Instantiate(*tmpl, chest->gameObject());
    chest->ChestOpen = engine::Ref<engine::SceneObject>(fx);
    Qz::Tools::AddIOClod(fx, 0);
  };
  // Not awaited: the second for the pose starts now, however long the load takes.
  BundleLoader::VoidLoadAssetAsync("chest_model", "FX_baoxiang_2", store, engine::AssetKind::SceneObjectTemplate);
  co_await kOpenedPoseShows;
  if (engine::SceneObject* fx = ChestOpen.get()) engine::Destroy(fx);
  ChestOpen = {};
  MapObjectHooks::EndHeldAction(MapObjectHooks::Me());
  // The server hears of the opening only after the pose has been shown. Without a row the id sent
  // is 0.
  if (NDCProbe* probe = _NDCProbe.get()) probe->ProbeOpenChest(config ? config->chest_id : 0);
  ReturnCamera();
}

// Counterpart of ZoomCamera. Stick and camera are handled separately, so a missing one does not
// keep the other from coming back.
void Chest::ReturnCamera() {
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(true);
  if (ThirdCamera* camera = FirstControl::thirdCamera.get()) camera->InitialDistance = InitDeep;
}

void Chest::OnDestroy() {
  // Withdraws the idle effect from the registration that AddIOClod made for it.
  if (engine::SceneObject* fx = ChestFxNormal.get()) Qz::Tools::RemoveIOClod(fx);
  CloseHeldButton();
  if (WinChestProcess* bar = winChestProcess.get()) bar->CloseBar();
}

// --- WinEnterChest ----------------------------------------------------------------

void WinEnterChest::OnInit(std::any param) {
  // A parameter of another type leaves the target as it was.
  if (auto* target = engine::ParamCast<engine::Ref<Chest>>(&param)) chest = *target;
}

// Points an open button at another chest and sets it up again, so the window can be reused.
void WinEnterChest::ResetNpcData(Chest* target) {
  chest = engine::Ref<Chest>(target);
  InitNpcEnter();
}

engine::SceneObject* WinEnterChest::TargetObject() const {
  Chest* target = chest.get();
  return target ? target->gameObject() : nullptr;
}

void WinEnterChest::OnHand() {
  // Goes through OnClick, so a press gets the same distance and opened checks as any other click
  // on the chest.
  if (Chest* target = chest.get()) target->OnClick();
}

bool WinEnterChest::HiddenByClass() const {
  Chest* target = chest.get();
  // The target is tested before its effect is read, so a destroyed chest hides the button without
  // being touched.
  return ishide || !target || !target->ChestFxNormal || NpcDialogOpen();
}
