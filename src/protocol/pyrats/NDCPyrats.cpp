/*
 * Runs a treasure dig as a chain of routines and reports its stages to the views. GotoWabao (after
 * a walk) and SendPyratsOpen (on the spot) both end in OnCollection, which gets the actor off its
 * mount; StartDig then runs WaiteForCollection, and that hands over to WaiteForCollectionAction,
 * which sends the request. Curr_item is the trip's map and can outlast many digs; MapItemId is set
 * before a dig and read again when the answer comes. The listeners added in Start stop the dig,
 * drop Curr_item or restart the trip.
 */
#include "protocol/pyrats/NDCPyrats.h"

#include <cmath>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/FirstControl.h"
#include "actors/NpcDialogPlug.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "engine/core/Routine.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "protocol/battle/Battle.h"
#include "protocol/battle/BattleRequests.h"
#include "net/RoleReset.h"
#include "protocol/common/NDCBag.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/PyratsIds.h"
#include "protocol/pyrats/ErrorCodes.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "protocol/NetPacket.h"
#include "world/WinChestProcess.h"
#include "world/WinJoyStick.h"

namespace {

namespace M = PbID::Message;

// Gives null both without a CharacterManager and without an own character, so one null test covers
// both cases for the callers.
Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

void HideAutoFight() {
  if (NDCPyrats::Hooks::hideAutoFight) NDCPyrats::Hooks::hideAutoFight();
}

}  // namespace

// Leaves each hook empty, which is the state that the check passed to RegisterStaticReset tests
// for. A new hook has to be added here and to that check.
void NDCPyrats::Hooks::Reset() {
  hideAutoFight = nullptr;
  mainRoleStopMove = nullptr;
  showHomeUseItem = nullptr;
  closeHomeUseItem = nullptr;
  showItemReward = nullptr;
}

void NDCPyrats::Register() {
  engine::ComponentRegistry::Register<NDCPyrats>("NDCPyrats");
  // The treasure map being used is the role's.
  RoleReset::Add("NDCPyrats.Curr_item", RoleReset::Scope::Role, [] { Curr_item = nullptr; });
  // The dig's progress bar opens as a window of its own.
  engine::ComponentRegistry::Register<WinChestProcess>("WinChestProcess");
  engine::RegisterStaticReset("NDCPyrats::Hooks", &Hooks::Reset, [] {
    return !Hooks::hideAutoFight && !Hooks::mainRoleStopMove && !Hooks::showHomeUseItem && !Hooks::closeHomeUseItem &&
           !Hooks::showItemReward;
  });
}

NDCPyrats* NDCPyrats::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCPyrats>(); }

void NDCPyrats::Start() {
  NetDataController::Start();
  using Handler = void (NDCPyrats::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::PyratsSynthesis, &NDCPyrats::OnPyratsSynthesis},
      {M::PyratsOpen, &NDCPyrats::OnPyratsOpen},
  };
  // The attack goes out on the map connection and its answer is bound there, so it needs a table
  // apart from the game one: each AppendCommands call takes a single client type.
  const std::pair<PbID::MessageId, Handler> map[] = {{M::MapPyratsAttackMine, &NDCPyrats::OnMapPyratsAttackMine}};
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, game);
  ClientNetManager::AppendCommands(commands, ClientType::Map, this, map);
  ClientNetManager::RegisterCommands(commands);
  // The treasure guards' attacks come here by name.
  Receive(NpcDialogPlug::kAttackPyratsMine, &NDCPyrats::SendMapPyratsAttackMine);

  _listener.AddListener(Battle::kCreatBattle,
                        Messenger::Callback<>(engine::Ref<NDCPyrats>(this), [this] { StopCollectionAct(); }));
  // Steering by hand ends the trip as well as the dig. The battle listener above keeps Curr_item
  // so that EndBattle can resume the trip, and the path listener below keeps it because MoveToMid
  // needs it on arrival.
  _listener.AddListener<>(GlobalEvent_Type::控制移动_开始, Messenger::Callback<>(engine::Ref<NDCPyrats>(this), [this] {
                            StopCollectionAct();
                            Curr_item = nullptr;
                          }));
  _listener.AddListener<bool>(GlobalEvent_Type::寻路_开始,
                              Messenger::Callback<bool>(engine::Ref<NDCPyrats>(this), [this](bool) { StopCollectionAct(); }));
  _listener.AddListener<Player*>(GlobalEvent_Type::坐骑_骑乘, Messenger::Callback<Player*>(this, &NDCPyrats::OnOwnRide));
  _listener.AddListener(BattleRequests::kBattleFinishNotify,
                        Messenger::Callback<int32_t, bool>(this, &NDCPyrats::EndBattle));
  // The bag lets go of the map in hand: a notice that lowers a stack of its
  // item, or that takes any stack out of the bag.
  _listener.AddListener(
      NDCBag::kStackShrinkEvent,
      Messenger::Callback<Model::ItemPtr, int32_t>(engine::Ref<NDCPyrats>(this), [](Model::ItemPtr stack, int32_t) {
        // The match is by ConfigID and not by InstanceID, so a shrinking stack of the same item
        // counts even when it is not the very instance in hand.
        if (Curr_item && stack && Curr_item->ConfigID == stack->ConfigID) Curr_item = nullptr;
      }));
  _listener.AddListener(
      NDCBag::kStackRemovedEvent,
      Messenger::Callback<Model::ItemPtr>(engine::Ref<NDCPyrats>(this), [](Model::ItemPtr) { Curr_item = nullptr; }));
}

void NDCPyrats::OnDestroy() {
  // Listeners go first, so no event can reach the controller while the dig is being stopped. The
  // static Curr_item is left as it is; the role reset registered in Register clears it.
  _listener.RemoveAllListener();
  StopCollectionAct();
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

// --- Trips ---

void NDCPyrats::GotoWabao(const Model::ItemPtr& item) {
  // An item without treasure data has no spot to walk to; it is ignored before Curr_item is
  // touched, so a trip already going on keeps its map.
  if (!item || !item->pyratsItem) return;
  Curr_item = item;
  const auto& spot = *item->pyratsItem;
  // A trip the path refuses keeps its map: the end of the next battle
  // tries it again.
  TrackMapModle(spot.mapId, {spot.posX, spot.posY, spot.posZ}, [this] { MoveToMid(); });
  ShowHomeUseItme(Curr_item);
}

bool NDCPyrats::TrackMapModle(int32_t mapId, engine::Vector3 pos, std::function<void()> arrived) {
  engine::Ref<NDCPyrats> self(this);
  // The callback may run after this controller is gone, so it holds a Ref and tests it before
  // calling arrived, which may itself be empty.
  auto path = MapPath::CreatePath(pos, [self, arrived = std::move(arrived)] {
    if (self.get() && arrived) arrived();
  });
  path->SetMapId(mapId);
  return path->Go();
}

void NDCPyrats::MoveToMid() {
  // The map may have been given up during the walk, for example when its stack left the bag;
  // arriving then starts no dig.
  if (!Curr_item) return;
  Pb::PyratsOpen request;
  request.set_pyratsid(Curr_item->InstanceID);
  // A second hold on the map: the bag listeners can clear Curr_item in mid-dig without stopping
  // the dig, and OnPyratsOpen still needs the item to refresh the plug.
  MapItemId = Curr_item;
  OnCollection(request);
}

void NDCPyrats::SendPyratsOpen(const Model::ItemPtr& item, const Pb::PyratsOpen& request) {
  // Curr_item is not set here, so a dig started this way makes no trip for EndBattle to resume.
  MapItemId = item;
  OnCollection(request);
}

void NDCPyrats::OnCollection(const Pb::PyratsOpen& request) {
  Player* me = Me();
  if (!me) return;
  if (me->IsRideMount()) {
    me->RideOff();
    // RideOff may not take effect at once. If the actor is still mounted, a routine polls for the
    // dismount and starts the dig itself; otherwise the dig starts right away.
    if (me->IsRideMount()) {
      // The earlier wait is stopped, so only the newest request digs once the actor is on foot.
      waitRideoff_.Stop();
      waitRideoff_ = StartRoutine(WaitPlayerRideOFF(request));
      return;
    }
    HideAutoFight();
    StartDig(request);
    return;
  }
  HideAutoFight();
  // A dig under way (its final step included) drops the new request.
  if (digRoutine_.IsRunning() || starCollection_.IsRunning()) return;
  StartDig(request);
}

// The dig's routines run on this controller, which outlives scenes: a map
// change mid-dig does not end the dig.
void NDCPyrats::StartDig(const Pb::PyratsOpen& request) {
  // Both stages are stopped, because an older dig left in either of them would go on to send its
  // own request.
  digRoutine_.Stop();
  starCollection_.Stop();
  digRoutine_ = StartRoutine(WaiteForCollection(request));
}

// The request is taken by value, as in the two routines below: a coroutine outlives the call that
// started it, and a reference could dangle after the first wait.
engine::Routine NDCPyrats::WaitPlayerRideOFF(Pb::PyratsOpen request) {
  static const engine::WaitForSeconds poll{0.1f};
  static const engine::WaitForSeconds settle{0.2f};
  for (;;) {
    Player* me = Me();
    // Guard: the wait outlives a map change; with no own character (gone
    // with the old map, or not loaded yet) polling its mount would read a
    // missing actor, so the wait ends and no dig starts.
    if (!me) co_return;
    // The actor counts as mounted until the mount's object is gone too, not just until the riding
    // flag clears.
    const bool mounted = me->IsRideMount() || (me->m_RideMount && me->m_RideMount->MainObj.get());
    if (!mounted) break;
    co_await poll;
  }
  // A dismount noticed by the poll at 0.3 s therefore leads to StartDig at about 0.5 s.
  co_await settle;
  HideAutoFight();
  StartDig(request);
}

engine::Routine NDCPyrats::WaiteForCollection(Pb::PyratsOpen request) {
  // Counted from StartDig, the request leaves after about 4.5 s: 0.5 s here, 3 s of progress bar
  // and 1 s in WaiteForCollectionAction, plus the frames spent waiting for the window.
  static const engine::WaitForSeconds start{kStartDelay};
  co_await start;
  Player* me = Me();
  // Guard: the dig outlives a map change; with no own character after the
  // start delay, facing the spot and playing the dig would use a missing
  // actor, so the dig is dropped and its handle cleared for the next one.
  if (!me) {
    digRoutine_ = {};
    co_return;
  }
  // The dig faces its spot.
  if (MapItemId && MapItemId->pyratsItem) {
    // Height is left out so that the actor turns on the ground plane without tilting. With the
    // actor at x 7, z 0 and the spot at x 10, z 4 the vector is (3, 0, 4), and the forward becomes
    // (0.6, 0, 0.8).
    engine::Vector3 to{MapItemId->pyratsItem->posX - me->position().x, 0, MapItemId->pyratsItem->posZ - me->position().z};
    // An actor within about 0.001 units of the spot keeps its facing, since so short a vector
    // gives no usable direction.
    if (to.sqrMagnitude() > 1e-6f) me->SetForward(to.normalized());
  }
  me->PlayNotInterruptAni("collection", kDigSeconds * 1000, true);
  WindowManager* windows = WindowManager::Instance().get();
  if (windows) {
    auto info = windows->CreateWindow<WinChestProcess>(BundlePath::explore_ui, MainWinFile::ChestProcess);
    engine::Ref<NDCPyrats> self(this);
    // The window is handed over by this callback, and setting winChestProcess is what ends the
    // frame-by-frame wait below. The Ref covers a controller destroyed before the window opens.
    info->SetOpenWindowCallBack(WindowManager::Winopencallback(self, [self](MainWin* win) {
          if (NDCPyrats* ndc = self.get()) ndc->winChestProcess = engine::Ref<WinChestProcess>(dynamic_cast<WinChestProcess*>(win));
        }))
        .SetShowCoverBack(false);
    info->Open();
  }
  while (!winChestProcess.get()) co_await engine::NextFrame{};
  winChestProcess.get()->SetDescribe(kDigText);
  Messenger::Broadcast(GlobalEvent_Type::地图_正在采集物品);
  float elapsed = 0;
  while (elapsed < kDigSeconds) {
    elapsed += engine::Time::deltaTime();
    // The bar is fetched again each frame because it can vanish between frames; the dig then runs
    // on without it. The last value may pass 1: 2.98 s plus a 0.05 s frame gives 3.03 / 3 = 1.01.
    if (WinChestProcess* bar = winChestProcess.get()) bar->SetValue(elapsed / kDigSeconds);
    co_await engine::NextFrame{};
  }
  if (WinChestProcess* bar = winChestProcess.get()) bar->CloseBar();
  // Cleared so that the next dig waits for its own window instead of finding this closed one.
  winChestProcess = nullptr;
  // The last stage has its own handle, so StopCollectionAct can still cancel the request during
  // the final delay.
  starCollection_ = StartRoutine(WaiteForCollectionAction(request));
}

engine::Routine NDCPyrats::WaiteForCollectionAction(Pb::PyratsOpen request) {
  static const engine::WaitForSeconds wait{kRequestDelay};
  co_await wait;
  // A missing actor skips only this step; unlike in WaiteForCollection, the request is still sent.
  if (Player* me = Me(); me && me->motionManager) me->motionManager->Setinterrupt(true);
  RecoverCamera();
  if (Hooks::mainRoleStopMove) Hooks::mainRoleStopMove();
  // Only the first stage's handle is cleared: starCollection_ is the handle of the routine running
  // here.
  digRoutine_.Stop();
  digRoutine_ = {};
  ClientNetManager::SendPB(ClientType::Game, M::PyratsOpen, request);
  // Tells the views that the request has gone out; the server's answer follows separately as
  // kOnPyratsOpen.
  UpdateView(kSendPyratsOpen, request);
}

void NDCPyrats::RecoverCamera() {
  // The stick is brought back before the camera test, so it returns even when there is no camera.
  if (WinJoyStick* stick = WinJoyStick::Instance.get()) stick->ShowOrHideUI(true);
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  if (!camera) {
    Qz::Logger::LogWarning("没有找到主相机？！");
    return;
  }
  camera->IsAutoMove = false;
  camera->SetIsFollowTarget(true);
}

// The dismount wait goes on: once dismounted it still digs.
void NDCPyrats::StopCollectionAct() {
  starCollection_.Stop();
  starCollection_ = {};
  digRoutine_.Stop();
  digRoutine_ = {};
  // A stopped routine no longer reaches its own CloseBar, so the bar has to be closed from here.
  // With no dig running and no bar held, the call changes nothing visible.
  if (WinChestProcess* bar = winChestProcess.get()) bar->CloseBar();
  winChestProcess = nullptr;
}

void NDCPyrats::OnOwnRide(Player* player) {
  const Model::User* me = Model::User::Me.get();
  // The event carries whichever player mounted; other players' rides must not stop this dig.
  if (player && me && player->id == me->ID) StopCollectionAct();
}

void NDCPyrats::EndBattle(int32_t, bool) {
  // Both arguments are ignored, so a lost battle resumes the trip just as a won one does.
  if (Curr_item) GotoWabao(Curr_item);
}

// --- Quick-use plug ---

void NDCPyrats::ShowHomeUseItme(const Model::ItemPtr& item) {
  if (!item) return;
  const Model::User* me = Model::User::Me.get();
  const Model::ItemPtr stack = me ? me->GetPileItemByConfig(item->ConfigID) : nullptr;
  const auto noPlug = [] { Qz::Logger::LogWarning("WinHomeUseItem为null"); };
  // Tested before the stack, so a missing plug is logged even when the bag holds none of the item.
  if (!Hooks::showHomeUseItem || !Hooks::closeHomeUseItem) return noPlug();
  if (!stack) return;
  // Without a plug on the HUD nothing changes: the item keeps its count.
  const int32_t held = item->Num;
  // The count is written first because the hook is given the item itself. With 3 on the item and 2
  // in the bag it shows 2, and a false from the hook puts 3 back; a count of 0 closes the plug
  // instead.
  item->Num = stack->Num;
  const bool plugged = item->Num < 1 ? Hooks::closeHomeUseItem() : Hooks::showHomeUseItem(item);
  if (plugged) return;
  item->Num = held;
  noPlug();
}

// --- Sends ---

void NDCPyrats::SendPyratsSynthesis(const Pb::PyratsSynthesisReq& request) {
  ClientNetManager::SendPB(ClientType::Game, M::PyratsSynthesis, request);
}

void NDCPyrats::SendMapPyratsAttackMine(const Pb::Map_PyratsAttackMonster& request) {
  ClientNetManager::SendPB(ClientType::Map, M::MapPyratsAttackMine, request);
}

bool NDCPyrats::TrySynthesis(const Config::PyratsSynthesis& recipe) {
  const Model::User* me = Model::User::Me.get();
  for (const auto& cost : recipe.cost_items) {
    // A cost is read as an item id followed by a count; a shorter row is passed over and demands
    // nothing.
    if (cost.size() < 2) continue;
    const Model::ItemPtr held = me ? me->GetPileItemByConfig(cost[0]) : nullptr;
    // A cost of {5001, 3} with only 2 held stops here, and nothing is sent. Without a user each
    // lookup gives null, so the first full row refuses.
    if (!held || held->Num < cost[1]) {
      templateparts::Tip("-100697", 2);
      return false;
    }
  }
  Pb::PyratsSynthesisReq request;
  request.set_qualityid(recipe.Id);
  request.set_num(1);
  SendPyratsSynthesis(request);
  return true;
}

// --- Handlers ---

bool NDCPyrats::RefusedByName(const Packet& pkt) {
  // A missing packet counts as refused but has no code to tip. Returning true here lets the
  // handlers use pkt freely after their test.
  if (!pkt) return true;
  if (pkt->errcode() == 0) return false;
  Messenger::Broadcast(kRefusalTipEvent, ErrorCodeText(pkt->errcode()), kRefusalTipSeconds);
  return true;
}

void NDCPyrats::OnPyratsSynthesis(const Packet& pkt) {
  if (RefusedByName(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::PyratsSynthesisResp>(pkt, "NDCPyrats.OnPyratsSynthesis");
  if (!msg) return;
  // The synthesis window tips each map made and draws its recipes again.
  UpdateView(kOnPyratsSynthesis, std::move(*msg));
}

void NDCPyrats::OnPyratsOpen(const Packet& pkt) {
  if (RefusedByName(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::PyratsOpenResult>(pkt, "NDCPyrats.OnPyratsOpen");
  if (!msg) return;
  if (msg->getitems_size() > 0) {
    std::map<int32_t, int64_t> goods;
    // A key that comes twice keeps its last amount; the two are not added up.
    for (const auto& entry : msg->getitems()) goods[entry.key()] = entry.value();
    if (Hooks::showItemReward) Hooks::showItemReward(goods, kRewardCloseSeconds);
  }
  if (MapItemId) ShowHomeUseItme(MapItemId);
  else Qz::Logger::LogWarning("MapItemId为null");
  // The message is moved away here, so this has to stay its last use.
  UpdateView(kOnPyratsOpen, std::move(*msg));
}

// The battle itself comes with the battle-start notice.
void NDCPyrats::OnMapPyratsAttackMine(const Packet& pkt) { RefusedByName(pkt); }
