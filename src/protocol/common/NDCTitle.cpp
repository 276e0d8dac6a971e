/*
 * Sends title requests on the game connection and applies the answers to the current player's worn
 * title and owned list. Requests change nothing locally: the model moves only when a packet has
 * passed the error test, been decoded and found a player. The views are told after the model has
 * changed.
 */
#include "protocol/common/NDCTitle.h"

#include <algorithm>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/common/title.pb.h"
#include "protocol/ids/CommonIds.h"
#include "qz/Logger.h"

namespace {

constexpr ClientType kGame = ClientType::Game;
using Packet = NDCTitle::Packet;

// A guard: the title messages come only after a role entered, and one that
// came before would otherwise write through a null player.
Model::User* CurrentPlayer(const char* handler) {
  if (!Model::User::Me) Qz::Logger::LogErrorFormat("{0}: no current player; packet dropped", handler);
  // One return serves both cases: the log line does not end the function, and callers must test
  // for null.
  return Model::User::Me.get();
}

}  // namespace

void NDCTitle::Register() { engine::ComponentRegistry::Register<NDCTitle>("NDCTitle"); }

void NDCTitle::Start() {
  NetDataController::Start();
  using Handler = void (NDCTitle::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::TitleAdorn, &NDCTitle::OnTitleAdorn},
      {PbID::Message::TitleGetNew, &NDCTitle::OnTitleGetNew},
      {PbID::Message::TitleRemoved, &NDCTitle::OnTitleRemoved},
  };
  // Fills the list with handlers bound to this object; it must come before RegisterCommands, and
  // OnDestroy passes the same list to unregister them.
  ClientNetManager::AppendCommands(commands, kGame, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCTitle::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

void NDCTitle::SendTitleAdornRequest(int32_t titleID) {
  Pb::Title_Adorn message;
  message.set_id(titleID);
  ClientNetManager::SendPB(kGame, PbID::Message::TitleAdorn, message);
}

// The same message type travels both ways: the request sent here and the packet read in
// OnTitleRemoved.
void NDCTitle::SendTitleRemoveRequest(int32_t titleID) {
  Pb::Title_Removed message;
  message.set_titleid(titleID);
  ClientNetManager::SendPB(kGame, PbID::Message::TitleRemoved, message);
}

void NDCTitle::SendTitleGetNewRequest(int32_t titleID) {
  Pb::Title_GetNew_Notify message;
  message.set_titleid(titleID);
  ClientNetManager::SendPB(kGame, PbID::Message::TitleGetNew, message);
}

void NDCTitle::OnTitleAdorn(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::Title_Adorn_Response>(pkt, "Title_Adorn_Response");
  if (!response) return;
  Model::User* me = CurrentPlayer("OnTitleAdorn");
  if (!me) return;
  // Takes the worn title from the answer rather than from the id that was requested, so the model
  // follows the server.
  me->Title = response->id();
  UpdateView(kOnTitleAdorn, *response);
}

void NDCTitle::OnTitleGetNew(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto notice = Net::DecodeOrLog<Pb::Title_GetNew_Notify>(pkt, "Title_GetNew_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("OnTitleGetNew");
  if (!me) return;
  auto& owned = me->TitlesList;
  // A title already owned is not added twice: with 3 and 5 owned, a notice for 5 leaves the list
  // as it is and one for 8 makes it 3, 5, 8. The view is told in both cases.
  if (std::find(owned.begin(), owned.end(), notice->titleid()) == owned.end()) owned.push_back(notice->titleid());
  UpdateView(kOnTitleGetNew, *notice);
}

void NDCTitle::OnTitleRemoved(const Packet& pkt) {
  if (Refused(pkt, kTipSeconds)) return;
  const auto message = Net::DecodeOrLog<Pb::Title_Removed>(pkt, "Title_Removed");
  if (!message) return;
  Model::User* me = CurrentPlayer("OnTitleRemoved");
  if (!me) return;
  // Zero stands for no worn title, so the first test keeps a message with id 0 from matching a
  // player who wears none. With 5 worn, removal of 5 clears it and tells the view; removal of 3
  // does neither.
  if (me->Title != 0 && me->Title == message->titleid()) {
    me->Title = 0;
    UpdateView(kOnTitleRemoved, *message);
  }
}
