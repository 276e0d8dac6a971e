/*
 * Carries one ride at a time from BusOrShipTransfer to the stored continuation. The start stop's
 * type picks the lead-in (ferry window, bus show or none), and every lead-in that finishes meets
 * in AnimationCompalte, which opens the mask, asks for the move and waits for the arrival event.
 * Mask, bus and streaming callbacks can outlive their ride, so each keeps the ride number it began
 * with and does nothing once ride_ has moved on.
 */
#include "world/MapTransferBusShip.h"

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/HomeWindow.h"
#include "actors/MapBlackMask.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MainMapScene.h"
#include "world/MapBusStation.h"
#include "world/MapPath.h"
#include "world/MapSceneManager.h"
#include "world/MapShip.h"
#include "world/WinJoyStick.h"

namespace {

// A row with fewer than three values gives the default vector instead of an out-of-range read.
engine::Vector3 Point(const Config::Array<float>& a) {
  return a.size() >= 3 ? engine::Vector3{a[0], a[1], a[2]} : engine::Vector3{};
}

MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }

Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

// Returns the pointer by reference so that Singleton can fill it and ResetForTesting can empty it,
// while Exists looks without creating.
MapTransferBusShip*& Instance() {
  static MapTransferBusShip* instance = nullptr;
  return instance;
}

}  // namespace

MapTransferBusShip& MapTransferBusShip::Singleton() {
  if (!Instance()) Instance() = new MapTransferBusShip();
  return *Instance();
}

bool MapTransferBusShip::Exists() { return Instance() != nullptr; }

void MapTransferBusShip::ResetForTesting() {
  if (!Instance()) return;
  Instance()->listener.RemoveAllListener();
  delete Instance();
  Instance() = nullptr;
}

// Raising the number is what cancels pending steps: a callback that captured 4 finds 5 and
// returns. The ports and the continuation are left in place, which TransferComplate relies on.
void MapTransferBusShip::EndRide() {
  listener.RemoveAllListener();
  running_ = false;
  ++ride_;
}

void MapTransferBusShip::BusOrShipTransfer(std::shared_ptr<Config::TeleportData> start,
                                           std::shared_ptr<Config::TeleportData> end, MoveComplateCallBack callBack) {
  // Guard: a ride already under way is replaced: its steps still pending find
  // another ride number and stop. Left running, the old ride's arrival
  // would call the new ride's continuation (sending the player on from the
  // wrong stop) and its bus show would open a second mask and transfer.
  EndRide();
  startPort = std::move(start);
  endPort = std::move(end);
  complateCallBack = std::move(callBack);
  curZone.reset();
  Player* me = Me();
  // Without an own character the ride never counts as running and the continuation is not called.
  if (!me) return;
  running_ = true;
  if (me->m_ftControl) me->m_ftControl->StopMove(true);
  const int32_t type = startPort ? startPort->type : 0;
  if (type == Config::TeleportData::码头) {
    if (WindowManager* manager = WindowManager::Instance().get()) {
      auto info = manager->CreateWindow<WinSailingFerries>(BundlePath::teleport_ui, MainWinFile::SailingFerries);
      info->SetShowCoverBack(false);
      info->Open();
    }
  } else if (type == Config::TeleportData::车站) {
    auto* main = dynamic_cast<MainMapScene*>(Scene());
    BusStationTrigger* station = main ? main->GetNearBusStation() : nullptr;
    if (!station) {
      // No station to ride from: the journey ends here.
      EndRide();
      return;
    }
    // Copied now, because the member may have moved on by the time the bus show ends.
    const uint64_t ride = ride_;
    station->CreateBusAnimation([this, ride] {
      if (ride == ride_) AnimationCompalte();
    });
  } else {
    AnimationCompalte();
  }
}

engine::Vector3 MapTransferBusShip::GetEndPos() const { return endPort ? Point(endPort->bus_point) : engine::Vector3{}; }

void MapTransferBusShip::AnimationCompalte() {
  MapScene* scene = Scene();
  if (scene && endPort && scene->world) scene->world->PreloadTerrainMesh(GetEndPos(), 1);
  const uint64_t ride = ride_;
  MapBlackMask::Open([this, ride](bool autoNavigate) {
    if (ride == ride_) BlackMaskCallBack(autoNavigate);
  });
  // Clears what the earlier steps registered, so one arrival is handled once. BlackMaskCallBack
  // adds the reconnect listener, which has to come after this clear to survive.
  listener.RemoveAllListener();
  listener.AddListener<engine::Vector3>(Player::kTransferDoneEvent, {this, &MapTransferBusShip::TransferComplate});
}

void MapTransferBusShip::BlackMaskCallBack(bool) {
  Player* me = Me();
  if (me && me->m_ftControl) me->m_ftControl->UnitTransfer(GetEndPos(), me->forward(), 0);
  listener.AddListener<>(CharacterManager::kAutoMoveReconnectEvent, {this, &MapTransferBusShip::AutoMoveReconnect});
}

// Repeats the request with the facing of the moment. EndRide drops this registration, so a
// reconnect after arrival sends nothing.
void MapTransferBusShip::AutoMoveReconnect() {
  Player* me = Me();
  if (me && me->m_ftControl) me->m_ftControl->UnitTransfer(GetEndPos(), me->forward(), 0);
}

void MapTransferBusShip::TransferComplate(engine::Vector3) {
  // The ride ends before the continuation runs, because the continuation may start the next ride
  // and ending afterwards would cancel that one.
  EndRide();
  if (complateCallBack) {
    // A copy is called, since a new ride started inside it overwrites complateCallBack while it is
    // still executing.
    auto next = complateCallBack;
    next();
  }
}

// Listens for the cutscene's end and preloads the arrival area meanwhile. curZone is set only when
// PreLoadBigObj returns true; otherwise ShipCGFinish has nothing to wait for.
void MapTransferBusShip::StartShipMove() {
  listener.AddListener<int>(GlobalEvent_Type::剧情结束, {this, &MapTransferBusShip::ShipCGFinish});
  MapScene* scene = Scene();
  if (scene && scene->world) {
    if (scene->world->PreLoadBigObj(GetEndPos(), 0))
      curZone = GetEndPos();
    else
      curZone.reset();
  }
}

void MapTransferBusShip::Shown() {
  if (CharacterManager::Exists()) CharacterManager::Singleton().ShowOrHidePlayerAndNpc(true, false);
  HomeWindow::ControlHomeActive(true);
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(true);
  AnimationCompalte();
}

void MapTransferBusShip::ShipCGFinish(int32_t dramaId) {
  if (dramaId != MapPath::shipDramaId) return;
  // Removed before any waiting, so a second end event cannot start a second wait.
  listener.RemoveListener<int>(GlobalEvent::GetString(GlobalEvent_Type::剧情结束), {this, &MapTransferBusShip::ShipCGFinish});
  MapScene* scene = Scene();
  if (curZone && scene && scene->world && !scene->world->IsStreamerLoaded(*curZone)) {
    const uint64_t ride = ride_;
    // The lambda captures nothing: a coroutine keeps its parameters, but captures would vanish
    // with the closure when this method returns.
    auto wait = [](MapTransferBusShip* self, uint64_t number) -> engine::Routine {
      static const engine::WaitForSeconds kPoll{0.1f};
      while (true) {
        co_await kPoll;
        if (number != self->ride_) co_return;
        MapScene* s = Scene();
        if (!s || !s->world) co_return;
        if (!self->curZone || s->world->IsStreamerLoaded(*self->curZone)) break;
      }
      self->curZone.reset();
      self->Shown();
    };
    scene->StartRoutine(wait(this, ride));
    return;
  }
  curZone.reset();
  Shown();
}

// The continuation is not called, so the journey does not go on from here.
void MapTransferBusShip::PlayerCancelShip() {
  Player* me = Me();
  if (me && me->m_ftControl) me->m_ftControl->StopMove(true);
  EndRide();
}
