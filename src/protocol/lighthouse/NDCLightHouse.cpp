/*
 * Sends the light-house requests and turns their answers into view calls. Start binds message ids
 * to handlers, and the request methods send under those same ids, so a request and its answer
 * share one id. Four handlers run through Pass, which stops at a refusal or a failed decode and
 * otherwise hands the views a shared message. The challenge answer stops at the refusal check.
 */
#include "protocol/lighthouse/NDCLightHouse.h"

#include "engine/core/ComponentRegistry.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/LightHouseIds.h"
#include "protocol/lighthouse/light_house.pb.h"

namespace {
namespace M = PbID::Message;
constexpr float kTipSeconds = 3;
}  // namespace

void NDCLightHouse::Register() { engine::ComponentRegistry::Register<NDCLightHouse>("NDCLightHouse"); }

NDCLightHouse* NDCLightHouse::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCLightHouse>(); }

void NDCLightHouse::Start() {
  NetDataController::Start();
  using Handler = void (NDCLightHouse::*)(const Packet&);
  // LightHouseBattleFinish is the one id here that no method sends. StartChallengeLightHouse_Req,
  // despite its suffix, handles the answer to StartChallengeLightHouse.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::GetLightHousePageData, &NDCLightHouse::GetLightHousePageData_Resp},
      {M::GetLightHouseFirstPassInfo, &NDCLightHouse::GetLightHouseFirstPassInfo_Resp},
      {M::LightHouseBattleFinish, &NDCLightHouse::OnLIghtHouseBattleFinish},
      {M::GetLightHouseRank, &NDCLightHouse::GetLightHouseRank_Resp},
      {M::StartChallengeLightHouse, &NDCLightHouse::StartChallengeLightHouse_Req},
  };
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCLightHouse::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
  // Emptied only after unregistering, which needs the entries to know what to remove.
  commands.clear();
}

void NDCLightHouse::GetLightHousePageData_Req() {
  ClientNetManager::SendPB(ClientType::Game, M::GetLightHousePageData, Pb::GetLightHousePageData_Req());
}

void NDCLightHouse::GetLightHouseFirstPassInfo_Req(int32_t layer) {
  Pb::GetLightHouseFirstPassInfo_Req msg;
  msg.set_layer(layer);
  ClientNetManager::SendPB(ClientType::Game, M::GetLightHouseFirstPassInfo, msg);
}

void NDCLightHouse::StartChallengeLightHouse() {
  ClientNetManager::SendPB(ClientType::Game, M::StartChallengeLightHouse, Pb::StartChallengeLightHouse());
}

void NDCLightHouse::GetLightHouseRank_Req() {
  ClientNetManager::SendPB(ClientType::Game, M::GetLightHouseRank, Pb::GetLightHouseRank_Req());
}

// The refusal test comes before the decode, so an error answer's body is never read. The template
// can be defined here because its four uses are all in this source file.
template <class T>
void NDCLightHouse::Pass(const Packet& packet, const char* handler,
                         const engine::MessageKey<std::shared_ptr<T>>& view) {
  if (Refused(packet, kTipSeconds)) return;
  const auto msg = Net::DecodeOrLog<T>(packet, handler);
  if (!msg) return;
  // msg is local to this call; the shared copy lets a view keep the answer after the handler
  // returns.
  UpdateView(view, std::make_shared<T>(*msg));
}

void NDCLightHouse::GetLightHousePageData_Resp(const Packet& packet) {
  Pass<Pb::GetLightHousePageData_Resp>(packet, "GetLightHousePageData_Resp", kGetLightHousePageInfo_Resp);
}

void NDCLightHouse::GetLightHouseFirstPassInfo_Resp(const Packet& packet) {
  // The decode label is taken from the view key where key and handler share a name. The page and
  // rank handlers spell theirs out because their keys differ, as with GetLightHouseRank_Response.
  Pass<Pb::GetLightHouseFirstPassInfo_Resp>(packet, kGetLightHouseFirstPassInfo_Resp.name.data(),
                                            kGetLightHouseFirstPassInfo_Resp);
}

void NDCLightHouse::OnLIghtHouseBattleFinish(const Packet& packet) {
  Pass<Pb::OnLIghtHouseBattleFinish>(packet, kOnLIghtHouseBattleFinish.name.data(), kOnLIghtHouseBattleFinish);
}

void NDCLightHouse::GetLightHouseRank_Resp(const Packet& packet) {
  Pass<Pb::GetLightHouseRank_Resp>(packet, "GetLightHouseRank_Resp", kGetLightHouseRank_Response);
}

// A refusal is only a tip: the window stays hidden until the light house's
// NPC entry or the HUD's after-battle step shows it again.
void NDCLightHouse::StartChallengeLightHouse_Req(const Packet& packet) { Refused(packet, kTipSeconds); }
