/*
 * Carries friend and challenge traffic between two connections, the user's friend data and the
 * windows. Most friend packets pass through `FriendBody`, which drops refused or undecodable ones;
 * a handler then changes its list before it calls `UpdateView`, so the views read the new state.
 * Answers that need no more than that share `Acknowledge`. On the map side a challenge becomes a
 * message box whose buttons call `Answer`, and a failed robbery becomes a tip. In the other
 * direction the static button methods run their checks first and can send without a controller
 * instance.
 */
#include "protocol/social/NDCSocial.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/common/account.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/friend.pb.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

namespace M = PbID::Message;

// The own team's captain, 0 without a team.
int64_t OwnCaptain() {
  const Model::User* me = Model::User::Me.get();
  return me && me->m_TeamInfoData ? me->m_TeamInfoData->CaptainID : 0;
}

// The `captain > 0` test matters for a player without a team: `OwnCaptain` then gives 0, and a
// target whose leader id is also 0 would otherwise count as a team mate. Own captain 77 and target
// 77 give true; 0 and 0 give false.
bool SameTeam(const Pb::UserBaseInfo& target) {
  const int64_t captain = OwnCaptain();
  return captain > 0 && target.teamleaderid() == captain;
}

// Whole seconds from the server clock to `end` (truncated).
int64_t SecondsUntil(int64_t end) { return static_cast<int64_t>(std::trunc(static_cast<double>(end) - Qz::Tools::ServerTime())); }

// Creates the data on first use, so null means that there is no user, and a notice can be filed
// even if nothing has filled the lists yet. The pointer is borrowed from `m_FriendsData`.
Model::FriendsData* Friends() {
  Model::User* me = Model::User::Me.get();
  if (!me) return nullptr;
  if (!me->m_FriendsData) me->m_FriendsData = std::make_shared<Model::FriendsData>();
  return me->m_FriendsData.get();
}

// The friend list or the blacklist, as a notice's `isFriend` names it.
Model::FriendDic* ListOf(bool isFriend) {
  // The result points into the friend data object, so it is good only as long as that object
  // lives. Look it up again for each packet, as the handlers do.
  Model::FriendsData* data = Friends();
  if (!data) return nullptr;
  return isFriend ? &data->friends : &data->blackList;
}

// Both challenge buttons end here, with `kSparring` or `kForcedFight` as `type`. The two branches
// send the same message id on the same connection, so a missing controller does not lose the
// request.
void SendCompete(int64_t userId, int32_t type) {
  Pb::WorldMap_Compete request;
  request.set_userid(userId);
  request.set_competetype(type);
  if (NDCSocial* social = NDCSocial::Instance()) social->SendCompeteRequest(request);
  else ClientNetManager::SendPB(ClientType::Map, M::MapCompeteRequest, request);
}

}  // namespace

void NDCSocial::Register() { engine::ComponentRegistry::Register<NDCSocial>("NDCSocial"); }

NDCSocial* NDCSocial::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCSocial>(); }

void NDCSocial::Start() {
  NetDataController::Start();
  using Handler = void (NDCSocial::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::FriendApplyAdd, &NDCSocial::RecFriend_ApplyAdd_Response},
      {M::FriendApplyReqAdded, &NDCSocial::RecFriend_ApplyReqAdded_Notify},
      {M::FriendReplyAddApply, &NDCSocial::RecFriend_ReplyAddApply_Response},
      {M::FriendReplyAddApplyMul, &NDCSocial::RecFriend_ReplyAddApplyMul_Response},
      {M::FriendApplyReqRemoved, &NDCSocial::RecFriend_ApplyReqRemoved_Notify},
      {M::FriendBeAdded, &NDCSocial::RecFriend_BeAdded_Notify},
      {M::FriendRemove, &NDCSocial::RecFriend_Remove_Response},
      {M::FriendBeRemoved, &NDCSocial::RecFriend_BeRemoved_Notify},
      {M::FriendAddBlackList, &NDCSocial::RecFriend_AddBlackList_Response},
      {M::FriendRemoveBlackList, &NDCSocial::RecFriend_RemoveBlackList_Response},
      {M::FriendBlackListRemoved, &NDCSocial::RecFriend_BlackListRemoved_Notify},
      {M::FriendOnline, &NDCSocial::RecFriend_Online_Notify},
      {M::FriendOffline, &NDCSocial::RecFriend_Offline_Notify},
      {M::FriendDataChanged, &NDCSocial::RecFriend_DataChanged_Notify},
      {M::GetOtherUserInfoByName, &NDCSocial::RecGetOtherUserInfoByName},
      {M::FriendGetRecommend, &NDCSocial::RecFriendGetRecommend},
      {M::FriendFavorChanged, &NDCSocial::RecFriendFavorChanged},
  };
  const std::pair<PbID::MessageId, Handler> map[] = {
      {M::MapCompeteRequest, &NDCSocial::RecPlayerCompete},
      {M::MapRobAirDrop, &NDCSocial::RecPlayerSeizer},
  };
  // The connection type is given per table, so a new handler has to go into the table of the
  // connection its message arrives on. Both tables end up in one list, which lets a single
  // register and a single unregister call cover them.
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, game);
  ClientNetManager::AppendCommands(commands, ClientType::Map, this, map);
  ClientNetManager::RegisterCommands(commands);
}

void NDCSocial::OnDestroy() {
  NetDataController::OnDestroy();
  // The commands were built with `this`, so they have to leave the registry before the controller
  // is gone.
  ClientNetManager::UnRegisterCommands(commands);
}

// --- Sends (game connection) ---

void NDCSocial::Friend_ApplyAdd(const Pb::Friend_ApplyAdd& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FriendApplyAdd, request);
}

void NDCSocial::Friend_ReplyAddApply(const Pb::Friend_ReplyAddApply& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FriendReplyAddApply, request);
}

void NDCSocial::Friend_ReplyAddApplyMul(const Pb::Friend_ReplyAddApplyMul& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FriendReplyAddApplyMul, request);
}

void NDCSocial::Friend_Remove(const Pb::Friend_Remove& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FriendRemove, request);
}

void NDCSocial::Friend_AddBlackList(const Pb::Friend_AddBlackList& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FriendAddBlackList, request);
}

void NDCSocial::Friend_RemoveBlackList(const Pb::Friend_RemoveBlackList& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FriendRemoveBlackList, request);
}

void NDCSocial::GetOtherUserInfoByName(const Pb::GetOtherUserInfoByName& request) {
  ClientNetManager::SendPB(ClientType::Game, M::GetOtherUserInfoByName, request);
}

void NDCSocial::FriendGetRecommend(const Pb::Friend_GetRecommend& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FriendGetRecommend, request);
}

// --- Sends (map connection) ---

void NDCSocial::SendCompeteRequest(const Pb::WorldMap_Compete& request) {
  ClientNetManager::SendPB(ClientType::Map, M::MapCompeteRequest, request);
}

void NDCSocial::SendSeizerRequest(const Pb::Map_Rob_AirDrop& request) {
  ClientNetManager::SendPB(ClientType::Map, M::MapRobAirDrop, request);
}

// --- Handlers (game connection) ---

template <class T>
std::optional<T> NDCSocial::FriendBody(const Packet& pkt, const engine::MessageKey<T>& view, float errorSeconds) {
  // The code is tested before decoding, so under an error code the body is never looked at and the
  // caller just sees an empty result.
  if (Refused(pkt, errorSeconds)) return std::nullopt;
  // The view's name doubles as the label for the log. The temporary string provides a terminated C
  // string and lives until the call has returned.
  return Net::DecodeOrLog<T>(pkt, std::string(view.name).c_str());
}

// Serves answers that only confirm a request. The list change comes with a separate notice: the
// answer to a removal leaves `friends` alone, and `RecFriend_BeRemoved_Notify` erases the entry.
// The template is defined in this source file, so it can be instantiated only from here.
template <class T>
void NDCSocial::Acknowledge(const Packet& pkt, const engine::MessageKey<T>& view) {
  if (auto answer = FriendBody<T>(pkt, view)) UpdateView(view, *answer);
}

// `T` must offer `isfriend()` and `data()`, as the online and data-changed notices do. The entry
// gets a new object instead of changed fields, so code that kept the old `shared_ptr` goes on
// seeing the old record and has to look the id up again. The views are told even when the id is
// not listed.
template <class T>
void NDCSocial::ReplaceListed(const Packet& pkt, const engine::MessageKey<T>& view) {
  auto notice = FriendBody<T>(pkt, view);
  if (!notice) return;
  if (auto* list = ListOf(notice->isfriend())) {
    const int64_t id = notice->data().id();
    if (auto it = list->find(id); it != list->end()) it->second = std::make_shared<Model::Friend>(notice->data());
  }
  UpdateView(view, *notice);
}

void NDCSocial::RecFriend_ApplyAdd_Response(const Packet& pkt) {
  auto answer = FriendBody<Pb::Friend_ApplyAdd_Response>(pkt, kRecFriend_ApplyAdd_Response);
  if (!answer) return;
  templateparts::Tip(kAppliedText, 2);
  UpdateView(kRecFriend_ApplyAdd_Response, *answer);
}

void NDCSocial::RecFriend_ApplyReqAdded_Notify(const Packet& pkt) {
  auto notice = FriendBody<Pb::Friend_ApplyReqAdded_Notify>(pkt, kRecFriend_ApplyReqAdded_Notify);
  if (!notice) return;
  // A zeroed record would list an application from nobody and light its notice.
  if (!notice->has_req()) {
    Qz::Logger::LogWarning("RecFriend_ApplyReqAdded_Notify: without its application, ignored");
    return;
  }
  // A repeated application keeps the entry already listed.
  if (Model::FriendsData* data = Friends())
    data->friendApplyReqs.try_emplace(notice->req().senderid(), std::make_shared<Model::FriendApplyReq>(notice->req()));
  // Both calls also run for a repeated application, when the list has not grown, so a receiver
  // should count the list and not the notices.
  UpdateView(kRecFriend_ApplyReqAdded_Notify, *notice);
  Messenger::Broadcast(GlobalEvent_Type::消息通知_好友申请);
}

void NDCSocial::RecFriend_ReplyAddApply_Response(const Packet& pkt) {
  Acknowledge<Pb::Friend_ReplyAddApply_Response>(pkt, kRecFriend_ReplyAddApply_Response);
}

void NDCSocial::RecFriend_ReplyAddApplyMul_Response(const Packet& pkt) {
  Acknowledge<Pb::Friend_ReplyAddApplyMul_Response>(pkt, kRecFriend_ReplyAddApplyMul_Response);
}

void NDCSocial::RecFriend_ApplyReqRemoved_Notify(const Packet& pkt) {
  auto notice = FriendBody<Pb::Friend_ApplyReqRemoved_Notify>(pkt, kRecFriend_ApplyReqRemoved_Notify);
  if (!notice) return;
  if (Model::FriendsData* data = Friends())
    for (int64_t id : notice->ids()) data->friendApplyReqs.erase(id);
  // The views and the event come once, after the whole batch, so a recount sees the finished list.
  // Ids that were not listed are passed over by `erase`.
  UpdateView(kRecFriend_ApplyReqRemoved_Notify, *notice);
  Messenger::Broadcast(GlobalEvent_Type::消息通知_好友申请);
}

void NDCSocial::RecFriend_BeAdded_Notify(const Packet& pkt) {
  auto notice = FriendBody<Pb::Friend_BeAdded_Notify>(pkt, kRecFriend_BeAdded_Notify);
  if (!notice) return;
  if (Model::FriendsData* data = Friends()) {
    for (const Pb::Friend& added : notice->friends()) {
      // A friend already listed keeps its entry; a stranger becomes a friend.
      data->friends.try_emplace(added.id(), std::make_shared<Model::Friend>(added));
      // Runs whether or not `try_emplace` inserted anything, so an id named in the notice does not
      // stay behind among the strangers.
      data->strangers.erase(added.id());
    }
  }
  UpdateView(kRecFriend_BeAdded_Notify, *notice);
}

void NDCSocial::RecFriend_Remove_Response(const Packet& pkt) {
  Acknowledge<Pb::Friend_Remove_Response>(pkt, kRecFriend_Remove_Response);
}

void NDCSocial::RecFriend_BeRemoved_Notify(const Packet& pkt) {
  auto notice = FriendBody<Pb::Friend_BeRemoved_Notify>(pkt, kRecFriend_BeRemoved_Notify);
  if (!notice) return;
  // The friend data and the chat data can be missing independently, so the loop tests each
  // pointer: a user without chat data still has the friends erased.
  Model::FriendsData* data = Friends();
  Model::User* me = Model::User::Me.get();
  Model::ChatMessageManager* chat = me ? me->m_ChatData.get() : nullptr;
  for (int64_t id : notice->ids()) {
    if (data) data->friends.erase(id);
    if (chat) chat->FriendChatMSG.erase(id);
  }
  UpdateView(kRecFriend_BeRemoved_Notify, *notice);
  // Must follow the loop: the threads of the removed friends are gone by now, so a recount of
  // unread private messages no longer includes them.
  Messenger::Broadcast(GlobalEvent_Type::消息通知_未读私聊消息);
}

void NDCSocial::RecFriend_AddBlackList_Response(const Packet& pkt) {
  auto answer = FriendBody<Pb::Friend_AddBlackList_Response>(pkt, kRecFriend_AddBlackList_Response);
  if (!answer) return;
  // A zeroed record would blacklist a player 0 and tip a success for nobody.
  if (!answer->has_black()) {
    Qz::Logger::LogWarning("RecFriend_AddBlackList_Response: without its player, ignored");
    return;
  }
  // The blacklist is filled from this answer itself, without waiting for a notice. `[]` overwrites
  // an entry already listed, unlike the `try_emplace` used for friends, so the newest record wins.
  // `friends` is not touched here; entries leave it in `RecFriend_BeRemoved_Notify`.
  const Pb::Friend& black = answer->black();
  if (Model::FriendsData* data = Friends()) {
    data->blackList[black.id()] = std::make_shared<Model::Friend>(black);
    data->strangers.erase(black.id());
  }
  UpdateView(kRecFriend_AddBlackList_Response, *answer);
  // The name is another player's text, so it is escaped before it goes into a tip; markup in it
  // would otherwise be taken as formatting.
  templateparts::Tip(Localization::StrFormat(kBlackListAddedText, engine::RichText::Escape(black.name())), 5);
}

void NDCSocial::RecFriend_RemoveBlackList_Response(const Packet& pkt) {
  Acknowledge<Pb::Friend_RemoveBlackList_Response>(pkt, kRecFriend_RemoveBlackList_Response);
}

void NDCSocial::RecFriend_BlackListRemoved_Notify(const Packet& pkt) {
  auto notice = FriendBody<Pb::Friend_BlackListRemoved_Notify>(pkt, kRecFriend_BlackListRemoved_Notify, 5);
  if (!notice) return;
  if (Model::FriendsData* data = Friends())
    for (int64_t id : notice->ids()) data->blackList.erase(id);
  UpdateView(kRecFriend_BlackListRemoved_Notify, *notice);
  templateparts::Tip(kBlackListRemovedText, 5);
}

void NDCSocial::RecFriend_Online_Notify(const Packet& pkt) {
  ReplaceListed<Pb::Friend_Online_Notify>(pkt, kRecFriend_Online_Notify);
}

void NDCSocial::RecFriend_Offline_Notify(const Packet& pkt) {
  auto notice = FriendBody<Pb::Friend_Offline_Notify>(pkt, kRecFriend_Offline_Notify);
  if (!notice) return;
  // This notice brings an id and no full record, so the flag is changed on the listed object
  // itself. Holders of the same pointer see it, in contrast to the online notice, which puts a new
  // object in the list.
  if (auto* list = ListOf(notice->isfriend()))
    if (auto it = list->find(notice->id()); it != list->end() && it->second) it->second->isOnline = false;
  UpdateView(kRecFriend_Offline_Notify, *notice);
}

void NDCSocial::RecFriend_DataChanged_Notify(const Packet& pkt) {
  ReplaceListed<Pb::Friend_DataChanged_Notify>(pkt, kRecFriend_DataChanged_Notify);
}

// Neither `Refused` nor a decode runs here, so this controller shows no tip for a failed lookup;
// the receiver of the packet has to handle every code.
void NDCSocial::RecGetOtherUserInfoByName(const Packet& pkt) {
  // The add-friend window reads the code and the body itself.
  UpdateView(kRecGetOtherUserInfoByName, pkt);
}

// Tests the code itself instead of calling `Refused`, so the player gets one fixed text for
// whatever code arrives. The views hear nothing of a failure, so a window must not wait for this
// update to end a loading state.
void NDCSocial::RecFriendGetRecommend(const Packet& pkt) {
  if (pkt->errcode() != 0) {
    templateparts::Tip(kRecommendFailedText, 5);
    return;
  }
  auto answer = Net::DecodeOrLog<Pb::Friend_GetRecommend_Response>(pkt, "RecFriendGetRecommend");
  if (answer) UpdateView(kRecFriendGetRecommend, *answer);
}

void NDCSocial::RecFriendFavorChanged(const Packet& pkt) {
  if (pkt->errcode() != 0) {
    templateparts::Tip(kFavorFailedText, 5);
    return;
  }
  auto notice = Net::DecodeOrLog<Pb::Friend_FavorChanged_Notify>(pkt, "RecFriendFavorChanged");
  if (!notice) return;
  if (auto* list = ListOf(true)) {
    if (auto it = list->find(notice->friendid()); it != list->end() && it->second) {
      // `favor` replaces the stored value and `addfavor` serves the tip alone: a notice with favor
      // 120 and addfavor 20 stores 120 and shows 20. Adding the two would count the gain twice.
      it->second->favor = notice->favor();
      templateparts::Tip(Localization::StrFormat(kFavorRoseText, engine::RichText::Escape(it->second->name), notice->addfavor()), 5);
    }
  }
  // Sent even if the friend is not listed, in which case neither the stored value nor a tip has
  // come before it.
  UpdateView(kRecFriendFavorChanged, *notice);
}

// --- Handlers (map connection) ---

void NDCSocial::RecPlayerCompete(const Packet& pkt) {
  if (Refused(pkt, 5)) return;
  auto notice = Net::DecodeOrLog<Pb::WorldMap_Compete>(pkt, "NDCSocial.RecPlayerCompete");
  if (!notice) return;
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  const std::string challenger = engine::RichText::Escape(notice->username());
  MessageBox* box = windows->ShowMessageBox(std::string(kCompeteTitle), Localization::StrFormat(kCompeteQuestion, challenger),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  // Without a window manager or a box no answer goes out at all, neither an acceptance nor a
  // refusal.
  if (!box) return;
  // Copied out because the decoded notice ends with this method while the callbacks run later, at
  // the click. Each pair of callbacks holds its own `userId` and `asked`, so with several boxes
  // open every click answers the right challenger and closes its own box.
  const int64_t userId = notice->userid();
  const engine::Ref<MessageBox> asked(box);
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<NDCSocial>(this), [this, userId, asked] {
                          Answer(userId, kAccept);
                          if (MessageBox* b = asked.get()) b->CloseDialog();
                        }));
  box->SetButtonMessage(MessageBox::IDCANCEL, Dialog::ClickCallback(engine::Ref<NDCSocial>(this), [this, userId, asked] {
                          Answer(userId, kRefuse);
                          if (MessageBox* b = asked.get()) b->CloseDialog();
                        }));
}

void NDCSocial::RecPlayerSeizer(const Packet& pkt) {
  // Decoded before the code is tested, because the end of the protection is read from the body of
  // a failed answer. A body that does not decode counts as end 0 and leads to the plain code tip
  // below.
  auto response = Net::DecodeOrLog<Pb::Map_Rob_AirDrop_Response>(pkt, "NDCSocial.RecPlayerSeizer");
  if (pkt->errcode() == 0) return;  // the robbery goes on as a battle
  const int64_t protectEnd = response ? response->protectendtime() : 0;
  if (protectEnd > 0) {
    // Example: an end of 1000 at server time 940.5 leaves 59.5, truncated to 59, and the tip names
    // 59 seconds. At 999.4 the result is 0, so the tip with the error code is shown instead.
    if (const int64_t left = SecondsUntil(protectEnd); left > 0) {
      templateparts::Tip(Localization::StrFormat("-1005016", left), 2);
      return;
    }
  }
  templateparts::Tip(std::to_string(pkt->errcode()), 5);
}

// `userId` is the challenger's id from the notice, not the player's own, and `code` is `kAccept`
// or `kRefuse`. The answer travels under `MapCompeteResponse`, a different id from the challenge.
void NDCSocial::Answer(int64_t userId, int32_t code) {
  Pb::WorldMap_Compete_Response answer;
  answer.set_userid(userId);
  answer.set_operatorcode(code);
  ClientNetManager::SendPB(ClientType::Map, M::MapCompeteResponse, answer);
}

// --- The panel's buttons ---

bool NDCSocial::ClickStudy(const Pb::UserBaseInfo& target) {
  if (SameTeam(target)) {
    templateparts::Tip("-300267", 3);
    return false;
  }
  SendCompete(target.roleid(), kSparring);
  return true;
}

bool NDCSocial::ClickForcePK(const Pb::UserBaseInfo& target) {
  if (SameTeam(target)) {
    templateparts::Tip("-300268", 3);
    return false;
  }
  // Without a config row the limit is 0, so the level check turns away no target of level 0 or
  // above.
  const auto row = Config::PKConstantData::GetPKConstantData();
  const int32_t protectLv = row ? row->Pk_protectLv : 0;
  // With a limit of 30 a target of level 29 is refused and one of level 30 is challenged. This
  // refusal returns true, unlike the one for a team mate, so the panel closes although nothing was
  // sent.
  if (target.lv() < protectLv) {
    templateparts::Tip(Localization::StrFormat("-300271", engine::RichText::Escape(target.nick())), 5);
    return true;
  }
  SendCompete(target.roleid(), kForcedFight);
  return true;
}

bool NDCSocial::TryRob(int64_t robedUserId, bool viaSocial) {
  // The test is needed because calling an empty `std::function` throws. The 0 used instead lies
  // far before the server clock, so the seconds left come out negative and the check below passes.
  const int64_t limit = airDropAttLimitTime ? airDropAttLimitTime() : 0;
  // Blocks only while a full second is left: a limit of 500 at server time 497.2 gives 2 and
  // refuses, while at 499.5 the rest is truncated to 0 and the request goes out.
  if (const int64_t left = SecondsUntil(limit); left >= 1) {
    templateparts::Tip(Localization::StrFormat("-1005016", left), 2);
    return false;
  }
  Pb::Map_Rob_AirDrop request;
  request.set_robeduserid(robedUserId);
  // A missing instance is treated like `viaSocial` being false, and both ways send the same
  // message on the map connection. The true returned afterwards says only that the request left; a
  // refusal by the server arrives later in `RecPlayerSeizer`.
  NDCSocial* social = viaSocial ? Instance() : nullptr;
  if (social) social->SendSeizerRequest(request);
  else ClientNetManager::SendPB(ClientType::Map, M::MapRobAirDrop, request);
  return true;
}
