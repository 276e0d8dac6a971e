/*
 * Runs the collecting of a box on the client as one coroutine: dismount, tell the server, play the
 * animation, open the progress bar and fill it over the configured time. The box's NPC type picks
 * the route for both the start request and the cancel, and a type other than the two named here
 * sends nothing. The progress window arrives through a callback, so the coroutine waits on
 * winChestProcess before it counts time. Cancelling comes from outside the coroutine: input
 * events, the cancel event and the movement check in Update close the bar, and Drop also removes
 * the component.
 */
#include "world/OpenAirDrop.h"

#include <string>

#include "actors/Npc.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/map/map_feature_records.pb.h"
#include "tables/ActivityTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "protocol/activity/ExploreControllers.h"
#include "world/MapObjectHooks.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/WinChestProcess.h"

using engine::Vector3;

namespace {
constexpr int32_t kAirDrop = 9;
constexpr int32_t kTransportDrop = 12;

MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }
NDCAirDrop* AirDrop() { return NetDataControllerManager::Singleton().GetModel<NDCAirDrop>(); }
// Zero when the constants row is missing; Pickup then skips its fill loop, so the bar opens but
// gets no value.
float PickupSeconds() {
  auto row = Config::AirDropConstant::GetItem();
  return row ? static_cast<float>(row->collection_time) : 0;
}
}  // namespace

void OpenAirDrop::OpenBox(NPC* npc) {
  if (!npc || !npc->gameObject()) return;
  auto* opener = npc->gameObject()->GetComponent<OpenAirDrop>();
  if (!opener) opener = npc->gameObject()->AddComponent<OpenAirDrop>();
  opener->Open(npc);
}

void OpenAirDrop::Start() {
  // The reference point for the movement limit is taken once, when the component starts; Update
  // measures later positions against it.
  if (Player* me = MapObjectHooks::Me()) playerPos = me->gameObject()->position();
  listener.AddListener<>(GlobalEvent_Type::控制移动_开始, Messenger::Callback<>(this, &OpenAirDrop::InterruptCollection));
  listener.AddListener<>(GlobalEvent_Type::自动寻路_开始, Messenger::Callback<>(this, &OpenAirDrop::InterruptCollection));
  listener.AddListener<int32_t>(NDCAirDrop::kCancelEvent, Messenger::Callback<int32_t>(this, &OpenAirDrop::CancelCarryAirDrop));
}

void OpenAirDrop::Open(NPC* npc) {
  // Set ahead of the check below, so a repeated call still renews the NPC that NpcType reads.
  _NPC = engine::Ref<NPC>(npc);
  // One pickup per component: the handle is never cleared.
  if (!collectCroutine.empty()) return;
  collectCroutine = StartRoutine(Pickup(npc ? npc->gamenpc_id : 0));
}

// Read afresh at each call. Once the NPC is gone the answer is 0, which matches neither box type,
// so InterruptCollection then sends nothing.
int32_t OpenAirDrop::NpcType() const {
  NPC* npc = _NPC.get();
  return npc && npc->config ? npc->config->npc_type : 0;
}

engine::Routine OpenAirDrop::Pickup(int64_t npcId) {
  co_await MapObjectHooks::Dismount();
  const float total = PickupSeconds();
  const int32_t type = NpcType();
  if (type == kTransportDrop) {
    if (MapScene* scene = Scene()) {
      Pb::Map_CollectCampTransDrop request;
      request.set_npcid(npcId);
      scene->SendUserCollectCampTransDrop(1, request);
    }
  } else if (type == kAirDrop) {
    if (NDCAirDrop* airDrop = AirDrop()) airDrop->SendAirDropCarryDrop(npcId);
  }
  // The animation length is passed in milliseconds: a collection time of 5 seconds gives 5000.
  if (Player* me = MapObjectHooks::Me())
    me->PlayNotInterruptAni("collection", static_cast<int64_t>(total * 1000), true);
  // Clears winChestProcess for the wait below, which would otherwise take an earlier bar for the
  // new one.
  CloseBar();
  if (WindowManager* manager = WindowManager::Instance().get()) {
    auto info = manager->CreateWindow<WinChestProcess>(BundlePath::explore_ui, MainWinFile::ChestProcess);
    info->SetShowCoverBack(false).SetOpenWindowCallBack(
        WindowManager::Winopencallback(this, &OpenAirDrop::CreatChestProcess));
    info->Open();
  }
  while (!winChestProcess) co_await engine::NextFrame{};
  Messenger::Broadcast(GlobalEvent_Type::地图_正在采集物品);
  float elapsed = 0;
  while (elapsed < total) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    // With 5 seconds in total, 2 elapsed seconds give 0.4. The bar is fetched again each frame
    // because a cancel may close it while the count goes on.
    if (WinChestProcess* bar = winChestProcess.get()) bar->SetValue(total > 0 ? elapsed / total : 1);
  }
  // The server completes the pickup; until then the full bar stays.
}

void OpenAirDrop::CreatChestProcess(MainWin* window) {
  winChestProcess = engine::Ref<WinChestProcess>(dynamic_cast<WinChestProcess*>(window));
}

void OpenAirDrop::CloseBar() {
  if (WinChestProcess* bar = winChestProcess.get()) bar->CloseBar();
  winChestProcess = {};
}

void OpenAirDrop::EndPickup() {
  CloseBar();
  MapObjectHooks::InterruptAction(MapObjectHooks::Me());
}

void OpenAirDrop::Drop() {
  EndPickup();
  engine::Destroy(this);
}

void OpenAirDrop::Update() {
  Player* me = MapObjectHooks::Me();
  if (!me) return;
  const bool moved = Vector3::Distance(me->gameObject()->position(), playerPos) > kMoveLimit;
  NDCAirDrop* airDrop = AirDrop();
  // While the activity runs, movement or battle ends the pickup for either box type; the check
  // after this block covers a transport drop outside the activity.
  if (airDrop && airDrop->isOpen) {
    MapScene* scene = Scene();
    if (moved || (scene && scene->IsInBattle())) return Drop();
  }
  if (NpcType() == kTransportDrop && moved) Drop();
}

void OpenAirDrop::InterruptCollection() {
  const int32_t type = NpcType();
  if (type == kTransportDrop) {
    if (MapScene* scene = Scene()) scene->SendUserCancelCollectCampDrop();
    EndPickup();
  } else if (type == kAirDrop) {
    if (NDCAirDrop* airDrop = AirDrop()) airDrop->SendCancelAirDropCollection();
  }
}

void OpenAirDrop::CancelCarryAirDrop(int32_t) { EndPickup(); }

void OpenAirDrop::OnDestroy() {
  // The listener holds callbacks bound to this component, so they are removed before it goes.
  CloseBar();
  listener.RemoveAllListener();
}
