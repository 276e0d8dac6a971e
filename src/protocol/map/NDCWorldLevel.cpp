/*
 * Registers a handler for the world-level message on the game connection, keeps the decoded answer
 * and passes it to the views. A view that opens later can be served from the kept answer through
 * UpdateWorldLevelState, without a new request. No answer reaches the handler until Start has
 * registered the command list.
 */
#include "protocol/map/NDCWorldLevel.h"

#include "engine/core/ComponentRegistry.h"
#include "net/ClientNetManager.h"
#include "net/NetClient.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"

namespace {
constexpr ClientType kGame = ClientType::Game;
}

void NDCWorldLevel::Register() { engine::ComponentRegistry::Register<NDCWorldLevel>("NDCWorldLevel"); }

void NDCWorldLevel::Start() {
  NetDataController::Start();
  ClientNetManager& net = ClientNetManager::Singleton();
  // Plain assignment: this replaces any close handler set on the game client before. The client
  // must already exist when the controller starts.
  net.GetClient(kGame)->CloseEvent = engine::Delegate<void(Net::NetClient&)>(&net, &ClientNetManager::OnGameClientClose);
  using Handler = void (NDCWorldLevel::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::WorldLevelGetInfo, &NDCWorldLevel::OnWorldLevelGetInfo},
  };
  ClientNetManager::AppendCommands(_commandList, kGame, this, table);
  ClientNetManager::RegisterCommands(_commandList);
}

void NDCWorldLevel::OnWorldLevelGetInfo(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::WorldLevel_GetInfo_Response>(packet, "OnWorldLevelGetInfo");
  if (!response) return;
  // A new object for every answer, so a view still holding the earlier pointer goes on reading an
  // unchanged record.
  WorldLevelGetInfoResponse = std::make_shared<Pb::WorldLevel_GetInfo_Response>(*response);
  UpdateView(kViewName, WorldLevelGetInfoResponse);
}

void NDCWorldLevel::SendGetWorldLevelInfo() {
  ClientNetManager::SendPB(kGame, PbID::Message::WorldLevelGetInfo, Pb::WorldLevel_GetInfo());
}

void NDCWorldLevel::UpdateWorldLevelState() { UpdateView(kViewName, WorldLevelGetInfoResponse); }
