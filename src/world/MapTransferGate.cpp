/*
 * Moves the own player through a gate by one of two routes that share the mask and the transfer
 * request. By hand, the trigger opens the button window and its tap reaches OnClickTransfer. On an
 * auto-path, Update notices the agent on a navigation link while the player is inside the trigger
 * and calls AutoTransfer, which also listens for the arrival so that AutoPathToDes can resume the
 * walk. Init has to run before a gate is usable, as it sets the destination and adds the link.
 */
#include "world/MapTransferGate.h"

#include <cmath>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/MapBlackMask.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavRuntimeLinks.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "net/Messenger.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapRoom.h"
#include "world/MapTravel.h"
#include "world/MapTravelHooks.h"
#include "world/MapTravelSite.h"

namespace {

using engine::Vector3;

Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

// Snaps a point to the navigation mesh within 5 units; with no mesh or no hit the point comes back
// unchanged.
Vector3 NearestNode(Vector3 p) {
  const auto& mesh = engine::NavMesh::active();
  engine::NavHit hit;
  if (mesh && mesh->SamplePosition(p, 5, engine::NavMesh::kAllAreas, &hit)) return hit.position;
  return p;
}

// A member following a captain other than itself gets no gate button.
bool FollowsAnother(const Player& p) {
  // An id of 0 or the player's own id never counts as following, so a captain still gets the
  // button.
  return p.FollowCaptainID != 0 && p.FollowCaptainID != p.id && p.m_FollowState == 2;
}

WindowManager* Manager() { return WindowManager::Instance().get(); }

}  // namespace

MapTransferGate* MapTransferGate::Create() {
  MapTravelSite* site = MapTravelSite::Current();
  if (!site) return nullptr;
  auto* object = engine::SceneObject::Create("TransferGate", site->MapTransferGateHolder());
  return object->AddComponent<MapTransferGate>();
}

// The row's length selects the form: 6 values give a one-way gate that keeps the player's facing,
// 7 add a facing, and 8 or more make the link two-way, whatever the eighth value is. A facing of
// 180 turns (0, 0, 1) into (0, 0, -1).
MapTransferGate* MapTransferGate::FromCopyRow(const std::vector<float>& point) {
  // Guard: a row without its six place values would be read out of range.
  if (point.size() < 6) return nullptr;
  MapTransferGate* gate = Create();
  if (!gate) return nullptr;
  const Vector3 pos{point[0], point[1], point[2]};
  const Vector3 des{point[3], point[4], point[5]};
  if (point.size() > 6)
    gate->Init(pos, des, true, engine::Quaternion::Euler({0, point[6], 0}) * Vector3{0, 0, 1}, point.size() < 8);
  else
    gate->Init(pos, des, false, {}, true);
  return gate;
}

void MapTransferGate::Awake() {
  Qz::Tools::ChangeLayers(gameObject(), "RoleModel");
  if (MapTravelSite* site = MapTravelSite::Current()) {
    site->transferGates.emplace_back(this);
    // Kept so that OnDestroy leaves the list of the site it joined, even if another site is
    // current by then.
    scene = engine::Ref<MapTravelSite>(site);
  }
  Receive(engine::Physics::kOnTriggerEnter, &MapTransferGate::OnTriggerEnter);
  Receive(engine::Physics::kOnTriggerExit, &MapTransferGate::OnTriggerExit);
}

// Room gates are one-way and set the facing. The room is only stored here; its ids are read when a
// transfer starts.
void MapTransferGate::Init(Vector3 pos, Vector3 des, Vector3 dir, GateType type, MapRoom* room) {
  aboutRoom = room;
  routeType = type;
  Init(pos, des, true, dir, true);
}

void MapTransferGate::Init(Vector3 pos, Vector3 des, bool endDirSet, Vector3 dir, bool oneWayLink) {
  gameObject()->SetPosition(pos);
  auto* capsule = gameObject()->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(1.2f);
  capsule->SetHeight(10);
  capsule->SetIsTrigger(false);
  desPos = des;
  endDir = dir;
  hasEndDir = endDirSet;
  oneWay = oneWayLink;
  // Last, because the link is built from the position, desPos and oneWay set above.
  AddLink();
}

// The link's ends are children snapped to the mesh, so paths can join it, while desPos stays as
// given for the transfer itself. A nonzero id means the link exists, which makes a second call
// harmless.
void MapTransferGate::AddLink() {
  if (link != 0) return;
  auto* start = engine::SceneObject::Create("startpos", gameObject());
  start->SetPosition(NearestNode(gameObject()->position()));
  auto* end = engine::SceneObject::Create("endpos", gameObject());
  end->SetPosition(NearestNode(desPos));
  link = engine::NavRuntimeLinks::Add(start->position(), end->position(), !oneWay, gameObject()->GetPath());
}

void MapTransferGate::RemoveLink() {
  if (link == 0) return;
  engine::NavRuntimeLinks::Remove(link);
  // Back to 0 so that AddLink can build the link again; the old end objects go at once, so the
  // names are free for the new ones.
  link = 0;
  for (const char* name : {"startpos", "endpos"})
    if (engine::SceneObject* child = gameObject()->FindChild(name)) engine::DestroyImmediate(child);
}

void MapTransferGate::Update() {
  // The distance is tested on every fifth frame (10, 15, 20). Both calls may repeat: loading
  // returns early when an effect exists or is on its way, and destroying copes with having none.
  if (engine::Time::frameCount() % 5 == 0) {
    engine::Camera* camera = engine::Camera::main();
    if (camera && Vector3::Distance(camera->gameObject()->position(), gameObject()->position()) < kEffectRange)
      LoadEffect();
    else
      DestroyEffect();
  }
  Player* player = enterPlayer.get();
  if (!player) return;
  engine::NavAgent* agent = player->moveAI.get();
  if (!agent || player->m_ftControl.get() == nullptr) {
    // A player without agent or control is forgotten until the next trigger entry.
    enterPlayer = {};
    return;
  }
  // nextPos is read here as the goal of the walk, before AutoTransfer overwrites it. AutoTransfer
  // also clears enterPlayer, so one crossing starts one transfer.
  if (agent->enabled() && agent->traversingOffMeshLink()) AutoTransfer(player, player->nextPos());
}

void MapTransferGate::LoadEffect() {
  if (!loadEffectRun.empty() || FX_Tp) return;
  engine::Ref<MapTransferGate> self(this);
  // The load runs on Main, so a gate hidden while it loads still gets its
  // answer and does not stay marked as loading.
  loadEffectRun = Main::RunOnMain(BundleLoader::LoadAssetAsync(
      "fx_tip", "FX_TP_effect",
      [self](std::shared_ptr<engine::Asset> asset) {
        MapTransferGate* gate = self.get();
        if (!gate) return;
        // Cleared before the asset is checked, so that a failed load does not block later
        // attempts.
        gate->loadEffectRun = {};
        auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
        if (!tmpl) {
          Qz::Logger::LogError(Qz::Format("特效 {0} 未找到！！", "FX_jiepin"));
          return;
        }
        engine::SceneObject* fx = engine::Instantiate(*tmpl, gate->gameObject());
        fx->SetLocalPosition(Vector3::zero());
        gate->FX_Tp = engine::Ref<engine::SceneObject>(fx);
        // The gate with its new effect joins the occlusion culling.
        Qz::Tools::AddIOClod(gate->gameObject(), 0);
      },
      engine::AssetKind::SceneObjectTemplate));
}

// Stops a pending load too; otherwise its answer could attach an effect after the camera has left
// the range.
void MapTransferGate::DestroyEffect() {
  if (!loadEffectRun.empty()) {
    loadEffectRun.Stop();
    loadEffectRun = {};
  }
  if (FX_Tp) engine::Destroy(FX_Tp.get());
  FX_Tp = {};
}

// Remembers the own player for Update and points the button window at this gate. An open window is
// retargeted, one the manager knows but has not yet produced gets a new parameter, and otherwise
// one is created. A follower returns before being remembered, so neither route starts here.
void MapTransferGate::OnTriggerEnter(engine::Collider* other) {
  Player* me = Me();
  if (!other || !me || other->gameObject() != me->gameObject()) return;
  if (FollowsAnother(*me)) return;
  enterPlayer = engine::Ref<Player>(me);
  Messenger::Broadcast(kEnterEvent);
  WindowManager* manager = Manager();
  if (!manager) return;
  if (auto* win = manager->GetWindow<WinEnterMapTransfer>()) {
    win->MapTransferTrigger = {};
    win->ResetNpcData(this);
    return;
  }
  if (auto info = manager->GetWinInfo<WinEnterMapTransfer>()) {
    info->SetParam(engine::Ref<MapTransferGate>(this));
    info->Set_Callback(WindowManager::Winopencallback(this, &MapTransferGate::OpenWinEnterCallBack));
    return;
  }
  auto info = manager->CreateWindow<WinEnterMapTransfer>(BundlePath::collection_model, MainWinFile::FBMapTransferEnter);
  info->SetParam(engine::Ref<MapTransferGate>(this))
      .SetLayer(WindowManager::WindowLayer::SceneUI)
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(WindowManager::Winopencallback(this, &MapTransferGate::OpenWinEnterCallBack));
  info->Open();
}

// The gate may have been hidden or disabled between the request and the window's opening; its
// object is then destroyed and the window closed.
void MapTransferGate::OpenWinEnterCallBack(MainWin* win) {
  if (!gameObject() || !gameObject()->activeInHierarchy() || !enabled()) {
    engine::Destroy(gameObject());
    if (win) win->Close();
  }
}

void MapTransferGate::OnTriggerExit(engine::Collider* other) {
  Player* me = Me();
  if (!other || !me || other->gameObject() != me->gameObject()) return;
  enterPlayer = {};
  WindowManager* manager = Manager();
  if (!manager) return;
  if (auto* win = manager->GetWindow<WinEnterMapTransfer>()) {
    // Gates can overlap: after entering B and then leaving A, the window belongs to B and must
    // stay open.
    if (win->MapTransferTrigger.get() == this) win->Close();
  } else if (auto info = manager->GetWinInfo<WinEnterMapTransfer>()) {
    // The window is not there yet, so its parameter tells which gate it is meant for.
    auto* param = engine::ParamCast<engine::Ref<MapTransferGate>>(&info->Param());
    if (param && param->get() == this) info->Close();
  }
}

// Entering sends the room's own id and leaving sends the config's `room` value: with roomId 7 and
// room 3, 7 goes in and 3 goes out. A Common gate, or one without a room config, leaves desRoomId
// as it is.
void MapTransferGate::SetRoomDestination(bool preload) {
  if (!aboutRoom || !aboutRoom->roomConfig) return;
  if (routeType == GateType::EnterRoom) {
    desRoomId = aboutRoom->roomConfig->roomId;
    if (preload) aboutRoom->PreCheckRoomObj();
  } else if (routeType == GateType::OutRoom) {
    desRoomId = aboutRoom->roomConfig->room;
  }
}

void MapTransferGate::OpenMask() {
  // Held as a Ref, so a gate destroyed while the mask is opening sends no request.
  engine::Ref<MapTransferGate> self(this);
  MapBlackMask::Open([self](bool autoNavigate) {
    if (MapTransferGate* gate = self.get()) gate->BlackMaskCallBack(autoNavigate);
  });
}

void MapTransferGate::OnClickTransfer() {
  // After a tap accepted at 10.0, one at 11.5 is still refused and one at 11.6 passes.
  const double now = engine::Time::time();
  // Stepped clocks add up frame times: 1.5 s counts as 1.5 s.
  if (now - lastTriggerTime <= kTapSpacing + 1e-4) return;
  if (MapTravelHooks::HandbookBlocks()) {
    Qz::Logger::Log("#图鉴# 图鉴展示未清除");
    return;
  }
  // Set after the handbook check, so a tap blocked there does not start the spacing.
  lastTriggerTime = now;
  if (!scene) return;
  SetRoomDestination(true);
  OpenMask();
}

// Shared by both routes; desRoomId must already be chosen by SetRoomDestination. Without a set
// facing the player keeps the current one.
void MapTransferGate::BlackMaskCallBack(bool) {
  Player* me = Me();
  if (!me || !me->m_ftControl) return;
  me->m_ftControl->UnitTransfer(desPos, hasEndDir ? endDir : me->forward(), desRoomId);
}

void MapTransferGate::AutoTransfer(Player* player, Vector3 des) {
  engine::NavAgent* agent = player ? player->moveAI.get() : nullptr;
  if (!agent) return;
  // Keeps the agent from crossing the link by itself while the mask opens; AutoPathToDes switches
  // it on again.
  agent->SetEnabled(false);
  enterPlayer = {};
  // The final goal of the walk, not the gate's destination: BlackMaskCallBack sends desPos, and
  // the path goes on to this point afterwards.
  autoPathPos = des;
  SetRoomDestination(false);
  player->SetnextPos(player->position());
  OpenMask();
  listener.RemoveAllListener();
  // Registered on the automatic route only, so a transfer by hand starts no walk.
  listener.AddListener<Vector3>(Player::kTransferDoneEvent, {this, &MapTransferGate::TransferComplate});
}

void MapTransferGate::TransferComplate(Vector3) {
  listener.RemoveAllListener();
  StartRoutine(AutoPathToDes(engine::Ref<Player>(Me())));
}

// After arrival in a room (RoomID 1 or more) the walk waits until the room's model is shown, or
// until the room can no longer be found. Player, site and room are looked up again after each
// wait, since they may be gone or changed by then.
engine::Routine MapTransferGate::AutoPathToDes(engine::Ref<Player> player) {
  static const engine::WaitForSeconds kPoll{0.1f};
  Player* p = player.get();
  if (!p) co_return;
  if (p->RoomID >= 1) {
    while (true) {
      MapTravelSite* site = scene.get();
      MapRoom* room = site ? site->GetMapRoom(p->RoomID) : nullptr;
      if (!room || room->ModelShown()) break;
      co_await kPoll;
      p = player.get();
      if (!p) co_return;
    }
  }
  // The agent goes on first, because AutoTransfer left it disabled and the destination needs it.
  if (p->moveAI && !p->moveAI->enabled()) p->moveAI->SetEnabled(true);
  p->SetnextPos(autoPathPos);
  p->SetDestination(autoPathPos);
}

void MapTransferGate::OnDestroy() {
  listener.RemoveAllListener();
  // A link left behind would keep routing paths through a gate that no longer exists.
  RemoveLink();
  if (MapTravelSite* site = scene.get())
    std::erase_if(site->transferGates, [this](const engine::Ref<MapTransferGate>& g) { return !g || g.get() == this; });
  if (WindowManager* manager = Manager())
    if (auto info = manager->GetWinInfo<WinEnterMapTransfer>()) info->Close();
}

// --- WinEnterMapTransfer ------------------------------------------------------------

void WinEnterMapTransfer::OnInit(std::any param) {
  // A parameter of another type leaves the target as it was.
  if (auto* gate = engine::ParamCast<engine::Ref<MapTransferGate>>(&param)) MapTransferTrigger = *gate;
}

// Lets an already open window serve another gate without reopening: the target changes first, then
// the button is set up again and shown.
void WinEnterMapTransfer::ResetNpcData(MapTransferGate* n) {
  MapTransferTrigger = engine::Ref<MapTransferGate>(n);
  InitNpcEnter();
  ShowOrHideUI(true);
}

engine::SceneObject* WinEnterMapTransfer::TargetObject() const {
  MapTransferGate* gate = MapTransferTrigger.get();
  return gate ? gate->gameObject() : nullptr;
}

void WinEnterMapTransfer::OnHand() {
  // The target is looked up at the tap, so a gate destroyed meanwhile makes the tap do nothing.
  if (MapTransferGate* gate = MapTransferTrigger.get()) gate->OnClickTransfer();
}

bool WinEnterMapTransfer::HiddenByClass() const { return ishide || NpcDialogOpen(); }
