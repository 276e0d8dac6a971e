/*
 * Handles map entry, battle start and city occupation messages. An entry drops the held battle
 * packet and passes the message to the gotoMap hook, with a callback that closes the login-stage
 * windows. A battle start goes straight to the createBattle hook when a map scene exists, and
 * otherwise waits in createBattlePacket.
 */
#include "protocol/map/NDCMap.h"

#include "boot/login/WinChoose.h"
#include "boot/login/WinLogin.h"
#include "boot/update/WinNotice.h"
#include "engine/core/ComponentRegistry.h"
#include "net/ClientNetManager.h"
#include "net/PacketDecode.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbID.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "qz/Logger.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {
constexpr ClientType kGame = ClientType::Game;
}

void NDCMap::Register() { engine::ComponentRegistry::Register<NDCMap>("NDCMap"); }

void NDCMap::Start() {
  NetDataController::Start();
  using Handler = void (NDCMap::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::MapEnter, &NDCMap::OnUserEnterMap},
      {PbID::Message::BattleStarted, &NDCMap::OnCreateBattle},
      {PbID::Message::CityOccInfos, &NDCMap::OnCityOccInfo},
  };
  ClientNetManager::AppendCommands(commands, kGame, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCMap::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

void NDCMap::OnUserEnterMap(const Packet& packet) {
  Qz::Logger::Log("OnUserEnterMap");
  const auto message = Net::DecodeOrLog<Pb::Map_Enter>(packet, "OnUserEnterMap");
  if (!message) return;
  Qz::Logger::LogFormat("OnUserEnterMap,{0},{1}", ExtendPB::ToText(message->address()), message->mapinstid());
  // Cleared before the map change is requested, so a battle packet held from before this entry
  // does not carry over into the new map.
  createBattlePacket = nullptr;
  if (!Hooks::gotoMap) {
    Qz::Logger::LogError("OnUserEnterMap: no map-scene manager");
    return;
  }
  Hooks::gotoMap(*message, WindowManager::Winopencallback(this, &NDCMap::OnMapWindowOpen));
}

void NDCMap::OnMapWindowOpen(MainWin* win) {
  (void)win;
  // Closed before the manager is looked up, so a missing manager skips only the notice and choose
  // windows.
  if (WinLogin* login = WinLogin::Instance.get()) login->Close();
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  if (auto info = manager->GetWinInfo<WinNotice>()) info->Close();
  if (auto info = manager->GetWinInfo<WinChoose>()) info->Close();
}

void NDCMap::OnCreateBattle(const Packet& packet) {
  if (Hooks::hasMapScene && Hooks::hasMapScene()) {
    if (Hooks::createBattle) Hooks::createBattle(packet);
    return;
  }
  // One slot: a second battle start without a scene replaces the first. An unset hasMapScene hook
  // counts as no scene.
  createBattlePacket = packet;
}

void NDCMap::OnCityOccInfo(const Packet& packet) {
  const auto message = Net::DecodeOrLog<Pb::CityOccInfos_Notify>(packet, "OnCityOccInfo");
  if (!message) return;
  // Each message is a full replacement: if cities 1 and 2 were stored and the new one lists only
  // 2, city 1 is gone. Clearing after the decode keeps the old maps when the body is unreadable.
  cityFamilyIds.clear();
  familyLeaders.clear();
  for (const auto& [city, family] : message->city2familyids()) cityFamilyIds[city] = family;
  for (const auto& [family, leader] : message->family2leaders()) familyLeaders[family] = leader;
}
