/*
 * Places gathering points from table rows, offers a hand button when the player comes within
 * range, and runs the timed gathering that ends in a report to the server. Control passes along a
 * chain of routines: Update offers the button, its tap calls OnCollection, which dismounts if
 * needed and starts Gathering, and a full bar starts FinishGathering. isCanCollection then hands
 * the point back to Update, which cools it down or destroys it. The static isPause is shared by
 * the points, so one gathering suspends the range checks of the others. Stop events can cancel the
 * chain until the request is sent.
 */
#include "engine/core/AnyParam.h"
#include "net/BattleKeys.h"
#include "world/Collection.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/PbID.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/windows/WindowManager.h"
#include "world/EnterButtonOffer.h"
#include "world/MapGround.h"
#include "world/MapObjectHooks.h"
#include "world/MapTravel.h"
#include "world/WinChestProcess.h"
#include "world/WinJoyStick.h"

using engine::Vector3;

namespace {
// With 5 and 2 the range check runs on frames 2, 7, 12 and so on. The phase is the same for all
// points, so they test on the same frame.
constexpr int kCheckEvery = 5;
constexpr int kCheckPhase = 2;
const engine::WaitForSeconds kDismountPoll{0.1f};
const engine::WaitForSeconds kAfterDismount{0.2f};
const engine::WaitForSeconds kBeforeGathering{0.2f};
const engine::WaitForSeconds kBeforeReport{1};
// Length handed to the character's gathering animation. The bar's length comes from the row's
// collection_time instead, so changing one does not change the other.
constexpr int64_t kGatherActionMs = 3000;

// The asset's template as loaded (none when nothing arrived).
std::shared_ptr<engine::SceneObjectTemplate> AsTemplate(const std::shared_ptr<engine::Asset>& asset) {
  // The cast gives null both for a missing asset and for one of another type, so callers need a
  // single check.
  return std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
}
}  // namespace

// --- creation and placing ------------------------------------------------------

Collection* Collection::CreateCollection(const Config::Ptr<Config::CollectionData>& row, int32_t index) {
  // Returns null without a row. SaveID_Index has to be set before Init, which uses it to pick the
  // region entry. isCanCollection starts false and must be true before the first Update, which
  // would otherwise start a cooldown or destroy the new point.
  if (!row) return nullptr;
  auto* object = engine::SceneObject::Create(row->collection_model);
  auto* point = object->AddComponent<Collection>();
  point->SaveID_Index = index;
  point->Init(row);
  point->InitModel(row);
  point->isCanCollection = true;
  return point;
}

// Tops the list up and never removes live points. With four region entries, index 3 in use and a
// count of 3, it creates indices 2 and 1 and stops. When the entries run out first, the list stays
// shorter than count.
void Collection::CreateCollectionsUpTo(const Config::Ptr<Config::CollectionData>& row, int32_t count) {
  if (!row) return;
  auto& list = mapCollections[row->collection_id];
  // Dead references go first: they would count towards the size, and the loop below dereferences
  // each one that is left.
  std::erase_if(list, [](const engine::Ref<Collection>& p) { return !p; });
  if (static_cast<int32_t>(list.size()) >= count) return;
  std::set<int32_t> used;
  for (const auto& point : list) used.insert(point->SaveID_Index);
  for (int32_t index = static_cast<int32_t>(row->region.size()) - 1; index >= 0; --index) {
    if (static_cast<int32_t>(list.size()) >= count) break;
    if (used.count(index)) continue;
    Collection* point = CreateCollection(row, index);
    mapCollections[row->collection_id].emplace_back(point);
    // Sent after the point is listed, so a listener can already find it in mapCollections.
    Messenger::Broadcast(kCreatedEvent, point);
  }
}

void Collection::Awake() { Qz::Tools::ChangeLayers(gameObject(), Qz::Tools::Layers().RoleModel); }

// Copies the row into the point's own fields and places the object. Needs SaveID_Index; an index
// outside region, or an entry with fewer than three numbers, leaves pos at its default.
void Collection::Init(const Config::Ptr<Config::CollectionData>& row) {
  collection = row;
  collection_id = row->collection_id;
  collection_name = row->collection_name;
  task_id = row->task_id;
  collection_icon = row->collection_icon;
  collection_model = row->collection_model;
  describe = row->describe;
  Scenes = row->Scenes;
  copy_main_id.assign(row->copy_main_id.begin(), row->copy_main_id.end());
  region.clear();
  for (const auto& entry : row->region) region.emplace_back(entry.begin(), entry.end());
  time = row->time;
  describing = row->describing;
  refuerbish = row->refuerbish;
  Vector3 pos;
  if (SaveID_Index >= 0 && SaveID_Index < static_cast<int32_t>(region.size()) && region[SaveID_Index].size() >= 3) {
    const auto& entry = region[SaveID_Index];
    pos = {entry[0], entry[1], entry[2]};
  }
  // A height of exactly 0 in the table means "stand on the ground"; any other height is used as
  // given.
  if (pos.y == 0) pos.y = MapGround::GetGroundPos(pos, true);
  gameObject()->SetPosition(pos);
  collection_pos = pos;
}

// Starts the model load unless one is already running, so a repeated call does not add a second
// model. A scale with fewer than three numbers falls back to 1, 1, 1.
void Collection::InitModel(const Config::Ptr<Config::CollectionData>& row) {
  if (Creat_Routine.IsRunning() || !row) return;
  Vector3 scale{1, 1, 1};
  if (row->collection_scale.size() >= 3)
    scale = {row->collection_scale[0], row->collection_scale[1], row->collection_scale[2]};
  Creat_Routine = StartRoutine(LoadModel(row->collection_model, scale));
}

// assetName is taken by value because the routine outlives the caller's string across the wait.
// The answer sits in a shared holder that the callback owns too, so a load finishing after this
// routine has ended still writes into live memory.
engine::Routine Collection::LoadModel(std::string assetName, Vector3 scale) {
  auto answer = std::make_shared<std::shared_ptr<engine::Asset>>();
  auto store = [answer](std::shared_ptr<engine::Asset> asset) { *answer = std::move(asset); };
  auto load = BundleLoader::LoadAssetAsync("collection_model", assetName, store,
                                           engine::AssetKind::SceneObjectTemplate);
  co_await load;
  auto tmpl = AsTemplate(*answer);
  // Without a template the point stays in the scene with no model, and ShowCollection has nothing
  // to switch.
  if (!tmpl) {
    Qz::Logger::Log(Qz::Format(" {0} 未找到！！", assetName));
    co_return;
  }
  engine::SceneObject* model = engine::Instantiate(*tmpl, gameObject());
  CollectionOpen = engine::Ref<engine::SceneObject>(model);
  model->AddComponent<engine::BoxCollider>();
  model->SetLocalScale(scale);
  // Read after the scale is set, so the name position matches the model at its final size.
  if (engine::SceneObject* hud = model->Find("HUD")) Name_HUD_POS = hud->position();
  Creat_Routine = {};
}

void Collection::Start() {
  // A running effect load also skips the registrations below, which keeps the listeners from being
  // added twice.
  if (CreatFX_Routine.IsRunning()) return;
  CreatFX_Routine = StartRoutine(LoadEffect());
  // StopCollectionAct has three overloads, so each cast names the one whose parameters fit its
  // event.
  const auto stop = static_cast<void (Collection::*)()>(&Collection::StopCollectionAct);
  const auto stopPath = static_cast<void (Collection::*)(bool)>(&Collection::StopCollectionAct);
  const auto stopRide = static_cast<void (Collection::*)(Player*)>(&Collection::StopCollectionAct);
  _listener.AddListener(battlekeys::kCreatBattle, Messenger::Callback<>(this, stop));
  _listener.AddListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>(this, stop));
  _listener.AddListener<>(GlobalEvent_Type::控制移动_开始, Messenger::Callback<>(this, stop));
  _listener.AddListener<bool>(GlobalEvent_Type::寻路_开始, Messenger::Callback<bool>(this, stopPath));
  _listener.AddListener<Player*>(GlobalEvent_Type::坐骑_骑乘, Messenger::Callback<Player*>(this, stopRide));
}

// Besides its looks, the effect gates the button: WinEnterCollection stays hidden while
// CollectionFxNormal is empty, so a failed load leaves the point without a visible hand.
engine::Routine Collection::LoadEffect() {
  auto answer = std::make_shared<std::shared_ptr<engine::Asset>>();
  auto store = [answer](std::shared_ptr<engine::Asset> asset) { *answer = std::move(asset); };
  auto load = BundleLoader::LoadAssetAsync("chest_model", "FX_caijiwu", store, engine::AssetKind::SceneObjectTemplate);
  co_await load;
  auto tmpl = AsTemplate(*answer);
  if (!tmpl) {
    Qz::Logger::LogError(Qz::Format("特效 {0} 未找到！！", "FX_caijiwu"));
    co_return;
  }
  CollectionFxNormal = engine::Ref<engine::SceneObject>(engine::Instantiate(*tmpl, gameObject()));
}

// Does nothing before the model is loaded; the effect is then left as it is too.
void Collection::ShowCollection(bool show) {
  engine::SceneObject* model = CollectionOpen.get();
  if (!model) return;
  model->SetActive(show);
  if (engine::SceneObject* fx = CollectionFxNormal.get()) fx->SetActive(show);
}

void Collection::DestroyCollection() { engine::Destroy(gameObject()); }

// --- the proximity check -----------------------------------------------------------

void Collection::Update() {
  // False only after a finished gathering or before creation is complete. Update runs every frame
  // here, so the IsRunning test keeps it from starting a new cooldown each time. A refuerbish
  // other than 0 or 1 leaves the point idle.
  if (!isCanCollection) {
    if (refuerbish == 1) {
      CloseHeldButton();
      if (!cooldown_.IsRunning()) cooldown_ = StartRoutine(Cooldown());
    } else if (refuerbish == 0) {
      engine::Destroy(gameObject());
    }
    return;
  }
  if (engine::Time::frameCount() % kCheckEvery != kCheckPhase) return;
  Player* me = MapObjectHooks::Me();
  // During a gathering this return also skips the closing branch, so walking out of range does not
  // close a held button until isPause is cleared.
  if (!me || isPause) return;
  const float distance = Vector3::Distance(gameObject()->position(), me->gameObject()->position());
  if (distance < kRange) {
    // Made once: the check runs for every point in range.
    static const std::string kBundle = "collection_model", kTemplate = "collectionnames";
    OfferEnterButton<WinEnterCollection, Collection>(this, enterCollection, inautorange, kBundle, kTemplate,
                                                     &Collection::OpenWinEnterCallBack);
  } else {
    CloseHeldButton();
  }
}

void Collection::CloseHeldButton() {
  if (WinEnterCollection* win = enterCollection.get()) win->Close();
  enterCollection = {};
}

// Receives the button window once it is open. If the point was switched off in the meantime, both
// the point and the window go. A window of another class leaves enterCollection empty.
void Collection::OpenWinEnterCallBack(MainWin* window) {
  if (!gameObject() || !gameObject()->activeInHierarchy() || !enabled()) {
    engine::Destroy(gameObject());
    if (window) window->Close();
    return;
  }
  enterCollection = engine::Ref<WinEnterCollection>(dynamic_cast<WinEnterCollection*>(window));
  inautorange = false;
}

// Waits `time` seconds, then makes the point collectable and visible in the same step, which also
// ends Update's cooldown branch.
engine::Routine Collection::Cooldown() {
  const engine::WaitForSeconds wait(static_cast<float>(time));
  co_await wait;
  isCanCollection = true;
  ShowCollection(true);
}

// --- gathering -------------------------------------------------------------------

void Collection::OnCollection() {
  Player* me = MapObjectHooks::Me();
  if (!me) return;
  if (me->IsCampTrans()) {
    MapObjectHooks::Tip("-300317", 5);
    return;
  }
  // RideOff may finish at once or take time, hence the second test. If still mounted,
  // WaitRideOffRun takes over, replacing any earlier wait; otherwise gathering restarts
  // immediately.
  if (me->IsRideMount()) {
    me->RideOff();
    if (me->IsRideMount()) {
      WaitRideoff.Stop();
      WaitRideoff = StartRoutine(WaitRideOffRun());
      return;
    }
    MapObjectHooks::HideAutoFight();
    StopGathering();
    StartGathering();
    return;
  }
  MapObjectHooks::HideAutoFight();
  // The handle stays set through the bar and the final second, until FinishGathering clears it, so
  // repeated taps on foot do not start a second gathering.
  if (!OnCollectionRoutine.empty()) return;
  StartGathering();
}

// Polls every 0.1 s until the dismount is complete, then waits 0.2 s more before gathering. It
// gives up only when the player is gone.
engine::Routine Collection::WaitRideOffRun() {
  while (true) {
    Player* me = MapObjectHooks::Me();
    if (!me) co_return;
    if (me->RideOffComplate()) break;
    co_await kDismountPoll;
  }
  co_await kAfterDismount;
  MapObjectHooks::HideAutoFight();
  StopGathering();
  StartGathering();
}

void Collection::StartGathering() { OnCollectionRoutine = StartRoutine(Gathering()); }

// Ends the bar stage only. The final step in starCollection and the shared isPause are reset by
// StopCollectionAct.
void Collection::StopGathering() {
  OnCollectionRoutine.Stop();
  OnCollectionRoutine = {};
  CloseBar();
}

void Collection::CloseBar() {
  if (WinChestProcess* bar = winChestProcess.get()) bar->CloseBar();
  winChestProcess = {};
}

engine::Routine Collection::Gathering() {
  co_await kBeforeGathering;
  Player* me = MapObjectHooks::Me();
  if (!me) co_return;
  Vector3 direction = gameObject()->position() - me->gameObject()->position();
  // Flattened so the character turns without tilting. Standing exactly on the point gives a zero
  // vector, which has no direction, so the rotation is then skipped.
  direction.y = 0;
  if (direction.sqrMagnitude() > 0) me->gameObject()->SetRotation(engine::Quaternion::LookRotation(direction.normalized()));
  me->PlayNotInterruptAni(collection ? collection->action_id : std::string(), kGatherActionMs, true);

  WindowManager* manager = WindowManager::Instance().get();
  auto tmpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("explore_ui", "ChestProcess");
  engine::SceneObject* parent = manager ? manager->NormalUI.get() : nullptr;
  WinChestProcess* bar = nullptr;
  if (tmpl && parent) {
    engine::SceneObject* object = engine::Instantiate(*tmpl, parent);
    bar = object->AddComponent<WinChestProcess>();
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({0, 0});
      rect->SetOffsetMax({1, 1});
      rect->SetOffsetMin({0, 0});
      object->SetLocalScale({1, 1, 1});
    }
  }
  if (!bar) {
    Qz::Logger::LogError("创建进度条为空，不能继续了");
    // Cleared so that a later tap can try again.
    OnCollectionRoutine = {};
    co_return;
  }
  winChestProcess = engine::Ref<WinChestProcess>(bar);
  bar->SetDescribe(describing);
  Messenger::Broadcast(GlobalEvent_Type::地图_正在采集物品);
  // Set only once the bar exists, so the early exits above cannot leave the range checks
  // suspended.
  isPause = true;
  const float total = collection ? static_cast<float>(collection->collection_time) : 0;
  float elapsed = 0;
  // With a total of 3 and 3.2 elapsed, the ratio of about 1.07 is capped at 1. A total of 0 skips
  // the loop, and with it the division.
  while (elapsed < total) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    if (WinChestProcess* live = winChestProcess.get()) live->SetValue(std::min(elapsed / total, 1.0f));
  }
  CloseBar();
  starCollection = StartRoutine(FinishGathering());
}

// A stop during the opening wait cancels the gathering before anything is sent. After that wait
// there is no further suspension, so the request and the state changes run as one step.
engine::Routine Collection::FinishGathering() {
  co_await kBeforeReport;
  MapObjectHooks::EndHeldAction(MapObjectHooks::Me());
  Pb::Task_GatherItem gather;
  gather.set_itemid(collection_id);
  gather.set_count(1);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::TaskGatherItem, gather);
  isPause = false;
  isCanCollection = false;
  RecoverCamera();
  if (refuerbish == 1) {
    ShowCollection(false);
  } else if (refuerbish == 0) {
    // The lines below still use the point's members, so they count on the object outliving this
    // call.
    engine::Destroy(gameObject());
  }
  MapObjectHooks::MainRoleStopMove();
  OnCollectionRoutine = {};
  CloseBar();
  starCollection = {};
  Messenger::Broadcast(kFinishedEvent);
}

void Collection::RecoverCamera() {
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(true);
  if (ThirdCamera* camera = FirstControl::thirdCamera.get()) {
    camera->IsAutoMove = false;
    camera->_isFollowTarget = true;
    engine::DOLocalRotate(gameObject(), BeginVect, 0.5f).SetEase(engine::Ease::Linear);
  }
}

// Cancels both stages: the final step first, then the bar. Nothing is sent to the server.
void Collection::StopCollectionAct() {
  starCollection.Stop();
  starCollection = {};
  StopGathering();
  isCanCollection = true;
  isPause = false;
}

// Exists to match the path-finding event's bool argument; the value does not matter.
void Collection::StopCollectionAct(bool) { StopCollectionAct(); }

// The mount event carries the rider, so only the own role's mounting stops a gathering.
void Collection::StopCollectionAct(Player* player) {
  if (player && Model::User::Me && player->id == Model::User::Me->ID) StopCollectionAct();
}

// The listeners hold a raw pointer to this point and must be removed here. The event goes out
// before the point leaves mapCollections, so its handlers can still look it up there.
void Collection::OnDestroy() {
  _listener.RemoveAllListener();
  StopGathering();
  if (WinChestProcess* bar = winChestProcess.get()) bar->CloseBar();
  Messenger::Broadcast(kDestroyedEvent, this);
  auto list = mapCollections.find(collection_id);
  if (list != mapCollections.end()) {
    std::erase_if(list->second, [this](const engine::Ref<Collection>& p) { return !p || p.get() == this; });
    if (list->second.empty()) mapCollections.erase(list);
  }
}

// --- WinEnterCollection -----------------------------------------------------------

void WinEnterCollection::OnInit(std::any param) {
  // A parameter of another type leaves the reference empty or unchanged.
  if (auto* point = engine::ParamCast<engine::Ref<Collection>>(&param)) collection = *point;
}

void WinEnterCollection::ResetNpcData(Collection* target) {
  collection = engine::Ref<Collection>(target);
  InitNpcEnter();
}

engine::SceneObject* WinEnterCollection::TargetObject() const {
  Collection* point = collection.get();
  return point ? point->gameObject() : nullptr;
}

void WinEnterCollection::OnHand() {
  if (Collection* point = collection.get()) point->OnCollection();
}

bool WinEnterCollection::HiddenByClass() const {
  Collection* point = collection.get();
  return ishide || !point || !point->CollectionFxNormal || NpcDialogOpen();
}

// Reports whether the window still has a point to sit over. When the point is gone it closes
// itself, and closedOrClosing prevents a second Close.
bool WinEnterCollection::BeforePlacement() {
  if (collection) return true;
  if (!closedOrClosing) Close();
  return false;
}
