/*
 * Carries the family traffic between the server and the client's family model. Requests leave
 * through thin senders that change no local state; answers and notices come back through the
 * handlers that Start ties to message ids. A typical handler drops a refused packet, decodes the
 * rest, updates the FamilyTab that Family() returns, broadcasts an event where other screens
 * depend on the data, and then passes the message to the views. That order matters, since
 * listeners and views may read the model as soon as they are told. Battle cities are held in the
 * controller itself, not in the model, and are cleared at logout. The boss and help pages are
 * cached in the model, and many partial updates apply only once such a page is there.
 */
#include "protocol/family/NDCFamily.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RichText.h"
#include "model/Chat.h"
#include "model/Family.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/dungeon/dungeon_records.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "protocol/social/NDCChat.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/FamilyTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/tips/TipHooks.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;

// These strings are text keys for Localization, not text to show. Each key goes with a fixed
// argument list at its call: kPosChangedText takes three arguments, kJoinedText one and
// kDissolvedText none, so changing a key means checking the arguments too.
constexpr const char* kDissolvedText = "-300415";
constexpr const char* kQuitText = "-300426";
constexpr const char* kPosChangedText = "-300427";
constexpr const char* kJoinedText = "-300428";
constexpr const char* kPutOutByText = "-300429";
constexpr const char* kLeftText = "-300430";
constexpr const char* kNobodyText = "-200158";
// Shown as it stands, not looked up: it takes the place of a role's name in the position tip when
// that role is the player.
constexpr const char* kYou = "您";
// In a position-set answer this position means the member is gone, so the row is erased instead of
// being given the value.
constexpr int32_t kExpelled = 6;
constexpr const char* kFeedText = "-1005547";
constexpr const char* kDuelWonText = "-1005541";
constexpr const char* kDuelLostText = "-1005542";
constexpr const char* kHelpAnnounceText = "-300639";
constexpr float kDuelTipSeconds = 4;

// Gives 0 while no user is loaded. The handlers that compare it with a role id do so only after
// Family() has returned a model, which already requires a user; the duel result has no such check
// and then looks for a score under id 0.
int64_t MyId() { return Model::User::Me ? Model::User::Me->ID : 0; }

// A player's or family's name as a tip argument: it must not bring markup.
std::string Inert(const std::string& name) { return engine::RichText::Escape(name); }

// The server's number is cast without a range check, so a value outside the enum's named members
// is stored as it comes.
void SetPosition(Model::FamilyTab& family, int32_t position) {
  family.m_GuildMemberType = static_cast<Model::FamilyTab::GuildMemberType>(position);
}

// Fixes the connection to Game. The duel request must not go through here, because it is sent on
// the Map connection.
void Send(PbID::MessageId id, const google::protobuf::Message& request) {
  ClientNetManager::SendPB(ClientType::Game, id, request);
}

// Gives the first record with this help id, or end(). The list is taken by non-const reference so
// that the iterator found can be assigned through or handed to erase.
template <typename List>
auto FindHelp(List& list, int64_t helpId) {
  return std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.helpid() == helpId; });
}

}  // namespace

void NDCFamily::Register() {
  // The hooks set below capture nothing and ask for Instance() on each call. They can therefore be
  // installed before a controller exists, and they never hold a pointer to one that has since been
  // replaced.
  engine::ComponentRegistry::Register<NDCFamily>("NDCFamily");
  // The family model's page requests, its territory test and the city
  // tip's holder reach this controller.
  Model::FamilyTab::Hooks::sendFamilyBossReq = [] {
    // Without a controller the request is dropped silently; the model gets no sign that nothing
    // was sent.
    if (NDCFamily* family = Instance()) family->SendFamilyBossReq(Pb::FamilyBossReq());
  };
  Model::FamilyTab::Hooks::sendFamilyHelpRequest = [] {
    if (NDCFamily* family = Instance()) family->SendFamilyHelpRequest(Pb::Family_Help_Request());
  };
  Model::FamilyTab::Hooks::familyBattleCityHeld = [] {
    NDCFamily* family = Instance();
    if (!family) return false;
    // An entry in the map does not mean a held city: a city with family id 0 is stored as well and
    // must not count. With two cities owned by 0 and 7 the answer is true, with both at 0 it is
    // false, and so it is for an empty map.
    return std::any_of(family->familyBattleCitysDic.begin(), family->familyBattleCitysDic.end(),
                       [](const auto& city) { return city.second.familyid() != 0; });
  };
  // Gives no value both for a city the last map notice did not list and for one without an owner,
  // so the caller cannot tell these two apart.
  TipHooks::cityOccupier = [](int32_t cityId) -> std::optional<std::string> {
    NDCFamily* family = Instance();
    if (!family) return std::nullopt;
    auto it = family->familyBattleCitysDic.find(cityId);
    if (it == family->familyBattleCitysDic.end() || it->second.familyid() <= 0) return std::nullopt;
    return it->second.familyname();
  };
}

NDCFamily* NDCFamily::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCFamily>(); }

// Returns a borrowed pointer owned by the user's m_FamilyData, creating an empty tab on first use.
// It is null only when no user is loaded, so a non-null result does not mean the player is in a
// family. Handlers that get null skip the model step, and most still update their view.
Model::FamilyTab* NDCFamily::Family() {
  Model::User* me = Model::User::Me.get();
  if (!me) return nullptr;
  if (!me->m_FamilyData) me->m_FamilyData = std::make_shared<Model::FamilyTab>();
  return me->m_FamilyData.get();
}

void NDCFamily::Start() {
  NetDataController::Start();
  // These two bindings let a family join or a duel be asked for by key with just an id, and the
  // methods bound here build the request message themselves.
  Receive(kSendFamilyJoinRequest, &NDCFamily::SendFamilyJoinById);
  Receive(kSendFamilyBattleFight, &NDCFamily::SendFamilyBattleFight);
  using Handler = void (NDCFamily::*)(const Packet&);
  // Each row ties a message id to the handler that decodes its body, so a new handler does nothing
  // until it has a row. The names do not always match: FamilyHelpPageChangeNotify goes to
  // RevFamilyHelpAllChangeNotify. The shared Handler type forces one signature on all rows.
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::FamilyList, &NDCFamily::RevFamilyList},
      {M::FamilyListItemExtGet, &NDCFamily::RevFamilyListItemExtend},
      {M::FamilyCreate, &NDCFamily::RevFamilyCreateResponse},
      {M::FamilyJoin, &NDCFamily::RevFamilyJoinResponse},
      {M::FamilyUserBaseInfoChanged, &NDCFamily::RevFamilyUserBaseInfoChangedNotify},
      {M::FamilyTakeWelfare, &NDCFamily::RevFamilyTakeWelfareResponse},
      {M::FamilyAll, &NDCFamily::RevFamilyAll},
      {M::FamilyApplyDeal, &NDCFamily::RevFamilyApplyDealResponse},
      {M::FamilyPositionDeal, &NDCFamily::RevFamilyMemberPositionSetResponse},
      {M::FamilySetNotice, &NDCFamily::RevFamilyNoticeSetResponse},
      {M::FamilySetIcon, &NDCFamily::RevFamilyIconSetResponse},
      {M::FamilyLevelUp, &NDCFamily::RevFamilyLevelUpResponse},
      {M::FamilyDissolved, &NDCFamily::RevFamilyDissolvedResponse},
      {M::FamilyOptionChange, &NDCFamily::RevFamilyOptionChangeNotify},
      {M::FamilyQuit, &NDCFamily::RevFamilyQuitResponse},
      {M::FamilyFamilyListChangeNotify, &NDCFamily::RevFamilyFamilyListChangeNotify},
      {M::FamilyMemberListChangeNotify, &NDCFamily::RevFamilyMemberListChangeNotify},
      {M::FamilyFmemberApplyListChangeNotify, &NDCFamily::RevFamilyFMemberApplyListChangeNotify},
      {M::FamilyApplyItemChangeNotify, &NDCFamily::RevFamilyNewApplyItemChangeNotify},
      {M::FamilyMemberItemChangeNotify, &NDCFamily::RevFamilyMemberItemChangeNotify},
      {M::FamilyMemberPosChangeNotify, &NDCFamily::RevFamilyMemberPosChangeNotify},
      {M::FamilyJoinNotify, &NDCFamily::RevFamilyJoinNotify},
      {M::FamilyOutNotify, &NDCFamily::RevFamilyOutNotify},
      {M::FamilyAllNotify, &NDCFamily::RevFamilyAllNotify},
      {M::FamilyBossActivity, &NDCFamily::RevFamilyBossResponse},
      {M::FamilyBossFeed, &NDCFamily::RevFamilyBossFeedResponse},
      {M::FamilyBossGetInfos, &NDCFamily::RevFamilyBossGetBossInfosResponse},
      {M::FamilyBossContributionRank, &NDCFamily::RevFamilyBossContributionRank},
      {M::FamilyBossHarmRank, &NDCFamily::RevFamilyBossHarmRank},
      {M::FamilyBossPageChangeNotify, &NDCFamily::RevFamilyBossPageChangeNotify},
      {M::FamilyBossOpenSummon, &NDCFamily::RevFamilyBossSummonResp},
      {M::FamilyHelpPage, &NDCFamily::RevFamilyHelpPageResponse},
      {M::FamilyHelpApplyIdentify, &NDCFamily::RevFamilyHelpApplyIdentifyResponse},
      {M::FamilyHelpReceive, &NDCFamily::RevFamilyHelpReceiveResponse},
      {M::FamilyHelpCancel, &NDCFamily::RevFamilyHelpCancelResponse},
      {M::FamilyHelpIdentify, &NDCFamily::RevFamilyHelpIdentifyResponse},
      {M::FamilyHelpListChangeNotify, &NDCFamily::RevFamilyHelpListChangeNotify},
      {M::FamilyHelpPageChangeNotify, &NDCFamily::RevFamilyHelpAllChangeNotify},
      {M::FamilyBattleJoin, &NDCFamily::RevFamilyBattleJoinResponse},
      {M::FamilyBattleMap, &NDCFamily::OnFamilyBattleMap},
      {M::FamilyBattleFight, &NDCFamily::RevFamilyBattleFightResponse},
      {M::FamilyBattleFightResult, &NDCFamily::RevFamilyBattleFightResultNotify},
      {M::FamilyBattleClearReviveCd, &NDCFamily::OnFamilyBattleReliveResponse},
  };
  // The duel goes out on the map connection; its answer comes on the game
  // connection.
  ClientNetManager::AppendCommands(_commandsList, ClientType::Game, this, game);
  ClientNetManager::RegisterCommands(_commandsList);
}

// Unregisters through the same _commandsList that Start filled, so the list has to stay unchanged
// in between; a row lost from it would leave a handler bound to a destroyed controller.
void NDCFamily::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_commandsList);
}

// What the last role held goes with it: the next role learns its family's
// battle cities from its own notices.
void NDCFamily::OnRoleLogout() { familyBattleCitysDic.clear(); }

// --- Requests ---

void NDCFamily::SendFamily_Request(FamilyRequestId id) {
  // The enum value is itself the message id, so every FamilyRequestId member must equal the id of
  // a message whose body is an empty Family_Request.
  Send(PbID::MessageId{static_cast<uint32_t>(id)}, Pb::Family_Request());
}

// This sender and those like it only pair a request with its id. They leave the model alone, so a
// refused request needs no rollback: what changes locally comes from the answer or a notice.
void NDCFamily::SendFamilyListItemExtendRequest(const Pb::Family_List_Item_Extend_Request& request) {
  Send(M::FamilyListItemExtGet, request);
}
void NDCFamily::SendFamilyCreateRequest(const Pb::Family_Create_Request& request) { Send(M::FamilyCreate, request); }
void NDCFamily::SendFamilyJoinRequest(const Pb::Family_Join_Request& request) { Send(M::FamilyJoin, request); }

// The form for joining one family by id, with isonekey set to false. A caller that needs the flag
// set has to build the request and use SendFamilyJoinRequest.
void NDCFamily::SendFamilyJoinById(int64_t familyId) {
  Pb::Family_Join_Request request;
  request.set_fid(familyId);
  request.set_isonekey(false);
  SendFamilyJoinRequest(request);
}
void NDCFamily::SendFamilyTakeWelfare(const Pb::Family_TakeWelfare& request) { Send(M::FamilyTakeWelfare, request); }
void NDCFamily::SendFamilyApplyDealRequest(const Pb::Family_Apply_Deal_Request& request) {
  Send(M::FamilyApplyDeal, request);
}
void NDCFamily::SendFamilyMemberPositionSetRequest(const Pb::Family_Member_Position_Set_Request& request) {
  Send(M::FamilyPositionDeal, request);
}
void NDCFamily::SendFamilyNoticeSet(const Pb::Family_Notice_Set_Request& request) { Send(M::FamilySetNotice, request); }
void NDCFamily::SendFamilyIconSet(const Pb::Family_Icon_Set_Request& request) { Send(M::FamilySetIcon, request); }
void NDCFamily::SendFamilyLevelUpRequest(const Pb::Family_Request& request) { Send(M::FamilyLevelUp, request); }
void NDCFamily::SendFamilyDissolvedRequest(const Pb::Family_Request& request) { Send(M::FamilyDissolved, request); }
void NDCFamily::SendFamilyOptionChange(const Pb::Family_OptionChange& request) {
  Send(M::FamilyOptionChange, request);
}
void NDCFamily::SendFamilyQuitRequest(const Pb::Family_Request& request) { Send(M::FamilyQuit, request); }
void NDCFamily::SendFamilyRename(const Pb::Family_Rename_Req& request) {
  Send(M::FamilyRename, request);
}

void NDCFamily::SendFamilyBossReq(const Pb::FamilyBossReq& request) { Send(M::FamilyBossActivity, request); }
void NDCFamily::SendFamilyBossFeedRequest(const Pb::FamilyBoss_Feed_Request& request) {
  Send(M::FamilyBossFeed, request);
}
void NDCFamily::SendFamilyBossGetBossInfosRequest(const Pb::Family_Boss_GetBossInfos_Request& request) {
  Send(M::FamilyBossGetInfos, request);
}
void NDCFamily::SendFamilyBossContributionRank(const Pb::Family_Boss_ContributionRank_Request& request) {
  Send(M::FamilyBossContributionRank, request);
}
void NDCFamily::SendFamilyBossHarmRank(const Pb::Family_Boss_HarmRank_Request& request) {
  Send(M::FamilyBossHarmRank, request);
}
void NDCFamily::SendFamilyBossSummonReq(const Pb::Family_Boss_Summon_Req& request) {
  Send(M::FamilyBossOpenSummon, request);
}
void NDCFamily::SendFamilyHelpRequest(const Pb::Family_Help_Request& request) { Send(M::FamilyHelpPage, request); }
void NDCFamily::SendFamilyHelpApplyIdentifyRequest(const Pb::Family_Help_Apply_Identify_Request& request) {
  Send(M::FamilyHelpApplyIdentify, request);
}
void NDCFamily::SendFamilyHelpReceiveRequest(const Pb::Family_Help_Receive_Request& request) {
  Send(M::FamilyHelpReceive, request);
}
void NDCFamily::SendFamilyHelpCancelRequest(const Pb::Family_Help_Cancel_Request& request) {
  Send(M::FamilyHelpCancel, request);
}
void NDCFamily::SendFamilyHelpIdentifyRequest(const Pb::Family_Help_Identify_Request& request) {
  Send(M::FamilyHelpIdentify, request);
}
// Bypasses Send because of the connection. The points do not come with the direct answer, whose
// handler reads no body, but with RevFamilyBattleFightResultNotify.
void NDCFamily::SendFamilyBattleFight(int64_t targetId) {
  Pb::Family_Battle_Fight fight;
  fight.set_targetid(targetId);
  ClientNetManager::SendPB(ClientType::Map, M::FamilyBattleFight, fight);
}
void NDCFamily::SendFamilyBattleRelive() { Send(M::FamilyBattleClearReviveCd, Pb::Family_Battle_ClearReviveCd()); }

// --- Model steps shared by handlers ---

void NDCFamily::TakeFamilyAll(const Pb::Family_All& all) {
  // Shared by the requested full data and the pushed one, so both leave the model in the same
  // state. Members are replaced as a whole, never merged.
  Model::FamilyTab* family = Family();
  if (!family) return;
  family->FamilyMemberList.assign(all.memberlist().item().begin(), all.memberlist().item().end());
  // Applications are replaced only when the message carries that part. Without the check, a
  // message that leaves it out would empty the list, as an absent protobuf submessage reads as an
  // empty one.
  if (all.has_applylist()) family->Applys.assign(all.applylist().item().begin(), all.applylist().item().end());
  const Pb::Family_Info& info = all.info();
  family->SetData(info.fid(), info.name(), info.icon(), info.notice(), info.level(), info.myposition());
}

// Sets the family id, name, icon, notice, level and position back to zero or empty in one call.
// The tab object itself stays, so pointers to it remain valid.
void NDCFamily::LeaveFamily() {
  Model::FamilyTab* family = Family();
  if (!family) return;
  // The member list stays as it was until the next full data.
  family->SetData(0, "", 0, "", 0, 0);
}

void NDCFamily::ApplyMemberItems(std::vector<Pb::Family_Member_list_Item>& list,
                                 const Pb::Family_MemberItem_Change_Notify& notice) {
  const int32_t type = notice.changetype();
  // Any other type leaves the list untouched. Types 1 and 3 are handled alike below: both replace
  // the row if the role is there and append it if not. Only type 2 removes.
  if (type != 1 && type != 2 && type != 3) return;
  for (const auto& item : notice.memberitems()) {
    // Rows are matched by role id, which keeps one row per role even when a notice is repeated.
    // With roles 10 and 11 in the list, a type 1 notice for 11 and 12 replaces 11 where it stands
    // and appends 12; a type 2 notice for 12 would then take it out, and a second one would do
    // nothing.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.roleid() == item.roleid(); });
    if (type == 2) {
      if (it != list.end()) list.erase(it);
    } else if (it != list.end()) {
      *it = item;
    } else {
      list.push_back(item);
    }
  }
}

void NDCFamily::ApplyApplyItems(std::vector<Pb::Family_Apply_list_Item>& list,
                                const Pb::Family_ApplyItem_Change_Notify& notice) {
  // Old rows for the named roles are removed whether the notice adds or not, so an added
  // application does not sit beside its older version. With roles 10 and 11 held, a notice for 10
  // gives 11, 10 when add is set and only 11 when it is not. A renewed application thus moves to
  // the end.
  for (const auto& item : notice.applyitems()) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.roleid() == item.roleid(); });
    if (it != list.end()) list.erase(it);
  }
  if (notice.add()) list.insert(list.end(), notice.applyitems().begin(), notice.applyitems().end());
}

// --- Handlers that only pass the answer on ---

#define FAMILY_PASS_ON(Handler, Type)                                    \
  void NDCFamily::Handler(const Packet& pkt) {                           \
    if (Refused(pkt)) return;                                            \
    if (auto msg = Net::DecodeOrLog<Pb::Type>(pkt, #Handler)) UpdateView(k##Handler, *msg); \
  }

// The macro derives everything from the handler's name: it is the label given to the decoder and,
// with a k in front, the view key. Renaming a handler here therefore requires the matching
// constant to be renamed too. These handlers store nothing in the model, so the view has to take
// what it needs from the message.
FAMILY_PASS_ON(RevFamilyList, Family_List)
FAMILY_PASS_ON(RevFamilyListItemExtend, Family_List_Item_Extend)
FAMILY_PASS_ON(RevFamilyJoinResponse, Family_Join_Response)
FAMILY_PASS_ON(RevFamilyApplyDealResponse, Family_Apply_Deal_Response)
FAMILY_PASS_ON(RevFamilyFamilyListChangeNotify, Family_FamilyList_Change_Notify)
FAMILY_PASS_ON(RevFamilyOptionChangeNotify, Family_OptionChangeNotify)

#undef FAMILY_PASS_ON

// --- Handlers with a model step ---

void NDCFamily::RevFamilyCreateResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Create_Response>(pkt, "RevFamilyCreateResponse");
  if (!msg) return;
  // Fills the model much as TakeFamilyAll does but does not touch the application list, even if
  // the message carries one.
  if (Model::FamilyTab* family = Family()) {
    const Pb::Family_All& all = msg->info();
    family->FamilyMemberList.assign(all.memberlist().item().begin(), all.memberlist().item().end());
    const Pb::Family_Info& info = all.info();
    family->SetData(info.fid(), info.name(), info.icon(), info.notice(), info.level(), info.myposition());
  }
  UpdateView(kRevFamilyCreateResponse, *msg);
}

void NDCFamily::RevFamilyUserBaseInfoChangedNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_UserBaseInfoChanged_Notify>(pkt, "RevFamilyUserBaseInfoChangedNotify");
  if (!msg) return;
  // The flag is stored before the broadcast so that a listener reading the model sees the new
  // state. The event goes out even without a model, and this notice has no view update of its own.
  if (Model::FamilyTab* family = Family()) family->HasTakeWelfare = msg->hastakewelfare();
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_今日领取福利);
}

void NDCFamily::RevFamilyTakeWelfareResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_TakeWelfare_Response>(pkt, "RevFamilyTakeWelfareResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) family->HasTakeWelfare = msg->hastakewelfare();
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_今日领取福利);
  UpdateView(kRevFamilyTakeWelfareResponse, *msg);
}

void NDCFamily::RevFamilyAll(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_All>(pkt, "RevFamilyAll");
  if (!msg) return;
  // The same step as in the pushed variant that follows; the two differ only in the view key,
  // which lets a view tell an answer it asked for from a push.
  TakeFamilyAll(*msg);
  UpdateView(kRevFamilyAll, *msg);
}

void NDCFamily::RevFamilyAllNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_All>(pkt, "RevFamilyAllNotify");
  if (!msg) return;
  TakeFamilyAll(*msg);
  UpdateView(kRevFamilyAllNotify, *msg);
}

void NDCFamily::RevFamilyMemberPositionSetResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Member_Position_Set_Response>(pkt, "RevFamilyMemberPositionSetResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) {
    // An answer naming the player stores its position as it comes, 6 too;
    // the family itself is left by the out notice.
    if (msg->roleid() == MyId()) SetPosition(*family, msg->position());
    // The list is corrected separately from the player's own position, since the answer may name
    // any member. A role that is not listed is passed over, and the iterator is not used again
    // after the erase.
    auto& list = family->FamilyMemberList;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.roleid() == msg->roleid(); });
    if (it != list.end()) {
      if (msg->position() == kExpelled)
        list.erase(it);
      else
        it->set_position(msg->position());
    }
  }
  UpdateView(kRevFamilyMemberPositionSetResponse, *msg);
}

void NDCFamily::RevFamilyNoticeSetResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Notice_Set_Response>(pkt, "RevFamilyNoticeSetResponse");
  if (!msg) return;
  // The text stored is the one the answer carries, not the one that was sent, so the model follows
  // what the server accepted.
  if (Model::FamilyTab* family = Family()) family->Notice = msg->data();
  UpdateView(kRevFamilyNoticeSetResponse, *msg);
}

void NDCFamily::RevFamilyIconSetResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Icon_Set_Response>(pkt, "RevFamilyIconSetResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) family->FamilyImage = msg->icon();
  UpdateView(kRevFamilyIconSetResponse, *msg);
}

void NDCFamily::RevFamilyLevelUpResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Level_Up_Response>(pkt, "RevFamilyLevelUpResponse");
  if (!msg) return;
  // The level has to be in place before the red point event, whose listeners may work it out from
  // the model.
  if (Model::FamilyTab* family = Family()) family->FamliyLv = msg->level();
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_升级);
  UpdateView(kRevFamilyLevelUpResponse, *msg);
}

void NDCFamily::RevFamilyDissolvedResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Dissolved_Response>(pkt, "RevFamilyDissolvedResponse");
  if (!msg) return;
  // Without a user there is no model to reset, yet the tip and the view update still follow. The
  // quit answer works the same way, whereas the out notice shows its tip only when a model exists.
  if (Family()) LeaveFamily();
  templateparts::Tip(Localization::StrFormat(kDissolvedText), kTextTipSeconds);
  UpdateView(kRevFamilyDissolvedResponse, *msg);
}

void NDCFamily::RevFamilyQuitResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Quit_Response>(pkt, "RevFamilyQuitResponse");
  if (!msg) return;
  if (Family()) LeaveFamily();
  templateparts::Tip(Localization::StrFormat(kQuitText), kTextTipSeconds);
  UpdateView(kRevFamilyQuitResponse, *msg);
}

void NDCFamily::RevFamilyMemberListChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_MemberList_Change_Notify>(pkt, "RevFamilyMemberListChangeNotify");
  if (!msg) return;
  // Replaces the whole list, so a member the notice leaves out disappears. Single changes arrive
  // through RevFamilyMemberItemChangeNotify instead.
  if (Model::FamilyTab* family = Family())
    family->FamilyMemberList.assign(msg->fmemberlist().item().begin(), msg->fmemberlist().item().end());
  UpdateView(kRevFamilyMemberListChangeNotify, *msg);
}

void NDCFamily::RevFamilyFMemberApplyListChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg =
      Net::DecodeOrLog<Pb::Family_FMemberApplyList_Change_Notify>(pkt, "RevFamilyFMemberApplyListChangeNotify");
  if (!msg) return;
  if (Model::FamilyTab* family = Family())
    family->Applys.assign(msg->fmapplylist().item().begin(), msg->fmapplylist().item().end());
  // Sent after the list has been replaced, because the red point concerns the applications now
  // held.
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_获取申请消息);
  UpdateView(kRevFamilyFMemberApplyListChangeNotify, *msg);
}

void NDCFamily::RevFamilyNewApplyItemChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_ApplyItem_Change_Notify>(pkt, "RevFamilyNewApplyItemChangeNotify");
  if (!msg) return;
  // Unlike the full list notice above, this one edits the rows it names and leaves the other
  // applications in place.
  if (Model::FamilyTab* family = Family()) ApplyApplyItems(family->Applys, *msg);
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_获取申请消息);
  UpdateView(kRevFamilyNewApplyItemChangeNotify, *msg);
}

void NDCFamily::RevFamilyMemberItemChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_MemberItem_Change_Notify>(pkt, "RevFamilyMemberItemChangeNotify");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) ApplyMemberItems(family->FamilyMemberList, *msg);
  UpdateView(kRevFamilyMemberItemChangeNotify, *msg);
}

void NDCFamily::RevFamilyMemberPosChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_MemberPos_Change_Notify>(pkt, "RevFamilyMemberPosChangeNotify");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) {
    const int64_t me = MyId();
    // One notice carries two new positions: position belongs to bedealedid, the role acted on, and
    // dealposition to dealid, the role acting. If role 10 acts on role 20 with position 1 and
    // dealposition 4, the row of 20 becomes 1 and the row of 10 becomes 4. The player may be
    // either of them or neither.
    const bool actedOn = msg->bedealedid() == me;
    const bool acted = msg->dealid() == me;
    if (actedOn) SetPosition(*family, msg->position());
    if (acted) SetPosition(*family, msg->dealposition());
    for (auto& member : family->FamilyMemberList) {
      if (member.roleid() == msg->bedealedid()) member.set_position(msg->position());
      if (member.roleid() == msg->dealid()) member.set_position(msg->dealposition());
    }
    // The position is stored once more because the acting branch may have written dealposition
    // after it. This matters only when the player fills both parts; position then ends up as the
    // player's own value.
    if (actedOn) {
      SetPosition(*family, msg->position());
      family->ClearFamilyJoinRedPoint();
    }
    // Shown for any such notice, also when the player is neither role. Names from the server pass
    // through Inert because the tip text reads markup, while kYou is a fixed literal and needs no
    // escaping.
    templateparts::Tip(Localization::StrFormat(kPosChangedText, acted ? std::string(kYou) : Inert(msg->dealname()),
                                actedOn ? std::string(kYou) : Inert(msg->bedealedname()),
                                Model::FamilyTab::GetGuildMemberName(msg->position())),
        kTextTipSeconds);
  }
  UpdateView(kRevFamilyMemberPosChangeNotify, *msg);
}

void NDCFamily::RevFamilyJoinNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Join_Notify>(pkt, "RevFamilyJoinNotify");
  if (!msg) return;
  // Only type 1 puts the player's own model into a family; other types go to the view alone. The
  // family id and name come from the notice itself and the remaining fields from the nested info,
  // so both parts have to be filled for type 1.
  if (msg->type() == 1) {
    if (Model::FamilyTab* family = Family()) {
      const Pb::Family_All& all = msg->familyinfo();
      family->FamilyMemberList.assign(all.memberlist().item().begin(), all.memberlist().item().end());
      const Pb::Family_Info& info = all.info();
      family->SetData(msg->fid(), msg->fname(), info.icon(), info.notice(), info.level(), info.myposition());
      templateparts::Tip(Localization::StrFormat(kJoinedText, Inert(msg->fname())), kTextTipSeconds);
    }
  }
  UpdateView(kRevFamilyJoinNotify, *msg);
}

void NDCFamily::RevFamilyOutNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Out_Notify>(pkt, "RevFamilyOutNotify");
  if (!msg) return;
  if (Family()) {
    LeaveFamily();
    if (msg->result() == 1)
      templateparts::Tip(Localization::StrFormat(kPutOutByText, Inert(msg->dealname())), kTextTipSeconds);
    else if (msg->result() == 2)
      templateparts::Tip(Localization::StrFormat(kLeftText, Inert(msg->dealname())), kTextTipSeconds);
    else
      templateparts::Tip(Localization::StrFormat(kLeftText, Localization::GetString(kNobodyText).value_or(kNobodyText)),
          kTextTipSeconds);
  }
  UpdateView(kRevFamilyOutNotify, *msg);
}

// --- The family boss ---

void NDCFamily::RevFamilyBossResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Boss_Response>(pkt, "RevFamilyBossResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) {
    family->BossSpecies = msg->bossspecies();
    family->StrongStatus = msg->feedinfo().strongstatus();
    // This is where the cached boss page first comes into being. The feed, info and page-change
    // handlers update it only if it is already there, so until this answer arrives they have no
    // page to change.
    family->family_Boss_Response = *msg;
  }
  Messenger::Broadcast(GlobalEvent_Type::家族_活动_家族守护_boss普通喂养);
  Messenger::Broadcast(GlobalEvent_Type::家族_活动_家族守护_boss挑战);
  UpdateView(kRevFamilyBossResponse, *msg);
}

void NDCFamily::RevFamilyBossFeedResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::FamilyBoss_Feed_Response>(pkt, "RevFamilyBossFeedResponse");
  if (!msg) return;
  // A feed that used up a daily ordinary feed moved the page's count: kind
  // 1; an unchanged count means an advanced feed.
  int32_t kind = kAdvancedFeed;
  if (Model::FamilyTab* family = Family()) {
    family->StrongStatus = msg->strongstatus();
    if (auto& page = family->family_Boss_Response) {
      // The comparison must come before set_feedcount, which overwrites the old count. With a held
      // count of 2, an answer of 3 is an ordinary feed and an answer of 2 an advanced one. With no
      // page held there is nothing to compare, and the kind stays advanced.
      if (page->feedcount() != msg->feedtimes()) kind = kNormalFeed;
      page->mutable_feedinfo()->set_bossexp(msg->bossexp());
      page->set_feedcount(msg->feedtimes());
      page->mutable_feedinfo()->set_strongstatus(msg->strongstatus());
    }
  }
  const Config::Ptr<Config::FamilyActiyBossFeed> row = Config::FamilyActiyBossFeed::GetItem(kind);
  // The tip shows the contribution from the table row of that kind. A missing row costs only the
  // tip: the model is already updated, and the event and view update still follow.
  if (row) templateparts::Tip(Localization::StrFormat(kFeedText, row->Feed_contribution), kTextTipSeconds);
  else Qz::Logger::LogWarning("NDCFamily: no boss feed row " + std::to_string(kind));
  Messenger::Broadcast(GlobalEvent_Type::家族_活动_家族守护_boss普通喂养);
  UpdateView(kRevFamilyBossFeedResponse, *msg);
}

void NDCFamily::RevFamilyBossGetBossInfosResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Boss_GetBossInfos_Response>(pkt, "RevFamilyBossGetBossInfosResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) {
    // Merges the boss infos into the cached page and leaves its other parts alone. With no page
    // held the model stays unchanged, but the view still gets the message.
    if (auto& page = family->family_Boss_Response) {
      *page->mutable_traininfo()->mutable_infos() = msg->infos();
      page->mutable_traininfo()->set_challestatus(msg->challestatus());
    }
  }
  UpdateView(kRevFamilyBossGetBossInfosResponse, *msg);
}

// Neither rank is kept in the model, here or in the harm rank below, so a view that needs one
// again has to hold it or ask anew.
void NDCFamily::RevFamilyBossContributionRank(const Packet& pkt) {
  if (Refused(pkt)) return;
  if (auto msg = Net::DecodeOrLog<Pb::Family_Boss_ContributionRank_Response>(pkt, "RevFamilyBossContributionRank"))
    UpdateView(kRevFamilyBossContributionRank, *msg);
}

void NDCFamily::RevFamilyBossHarmRank(const Packet& pkt) {
  if (Refused(pkt)) return;
  if (auto msg = Net::DecodeOrLog<Pb::Family_Boss_HarmRank_Response>(pkt, "RevFamilyBossHarmRank"))
    UpdateView(kRevFamilyBossHarmRank, *msg);
}

void NDCFamily::RevFamilyBossPageChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Boss_GetAllPage_Notify>(pkt, "RevFamilyBossPageChangeNotify");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) {
    family->BossSpecies = msg->resp().bossspecies();
    family->StrongStatus = msg->resp().feedinfo().strongstatus();
    // A page never fetched stays unfetched.
    if (family->family_Boss_Response) family->family_Boss_Response = msg->resp();
  }
  Messenger::Broadcast(GlobalEvent_Type::家族_活动_家族守护_boss普通喂养);
  UpdateView(kRevFamilyBossPageChangeNotify, *msg);
}

namespace {

// The summoner the HUD held, put back to -1 there; none without a HUD.
std::optional<int64_t> TakeSaveOriginatorId(MainWin* home) {
  // No value means there was no window to ask, while -1 means the window held no summoner or did
  // not call back. The callback writes to a local by reference, so the window has to run it inside
  // Invoke; a call made later would write to a dead variable.
  if (!home) return std::nullopt;
  int64_t saved = -1;
  home->Invoke(NDCFamily::kTakeSaveOriginatorId, std::function<void(int64_t)>([&saved](int64_t id) { saved = id; }));
  return saved;
}

}  // namespace

void NDCFamily::RevFamilyBossSummonResp(const Packet& pkt) {
  // The packet is dereferenced below for its error code, so a null one must leave here first.
  if (!pkt) return;
  WindowManager* windows = WindowManager::Instance().get();
  MainWin* home = windows ? windows->GetWindow("WinHome") : nullptr;
  // A refusal other than the cool-down leaves the HUD's summoner as it was.
  if (Refused(pkt, kErrorTipSeconds)) {
    // A cool-down refusal differs from the others in that its body is still decoded, since it
    // carries the end time the model needs.
    if (pkt->errcode() != kSummonCoolingDown) return;
    auto msg = Net::DecodeOrLog<Pb::Family_Boss_Summon_Resp>(pkt, "RevFamilyBossSummonResp");
    if (!msg) return;
    if (Model::FamilyTab* family = Family())
      family->familyBossCallTogetherCDTime = static_cast<double>(msg->cdendtime());
    // Called only for its side effect of resetting the HUD's summoner; the id returned is of no
    // use for a summons that did not take place.
    TakeSaveOriginatorId(home);
    // No message goes along, so the view has to read the end time from the model, which is why
    // that is stored first.
    UpdateView(kSummonCooldownView);
    return;
  }
  auto msg = Net::DecodeOrLog<Pb::Family_Boss_Summon_Resp>(pkt, "RevFamilyBossSummonResp");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) family->familyBossCallTogetherCDTime = static_cast<double>(msg->cdendtime());
  // The summoner is not invited to their own summons.
  const std::optional<int64_t> summoner = TakeSaveOriginatorId(home);
  // Skips only the view update. The cool-down time is already stored and the HUD's summoner
  // already reset, so the player's own summons leaves no stale id behind for the next one. Without
  // a HUD there is no id to compare, and the view is updated.
  if (summoner && Model::User::Me && *summoner == Model::User::Me->ID) return;
  UpdateView(kRevFamilyBossSummonResp, *msg);
}

// --- Family help ---

void NDCFamily::RevFamilyHelpPageResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Help_Page_Response>(pkt, "RevFamilyHelpPageResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) {
    // The page brings the family level with it, so the model's level follows this answer as well
    // as the level-up one.
    family->FamliyLv = msg->flevel();
    family->family_Help_Page_Response = *msg;
  }
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_家族帮助_自己);
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_家族帮助_他人);
  UpdateView(kRevFamilyHelpPageResponse, *msg);
}

// Unlike the pushed boss page, a pushed help page is stored even if none was fetched before, so it
// alone is enough to make the later partial updates take effect.
void NDCFamily::RevFamilyHelpAllChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_HelpAll_Change_Notify>(pkt, "RevFamilyHelpAllChangeNotify");
  if (!msg) return;
  // The family level is not taken from a pushed page.
  if (Model::FamilyTab* family = Family()) family->family_Help_Page_Response = msg->resp();
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_家族帮助_自己);
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_家族帮助_他人);
  UpdateView(kRevFamilyHelpAllChangeNotify, *msg);
}

// Removes the player's own record with this id, whatever the name suggests; it fetches nothing.
// Without a page or a matching record it does nothing, so a repeated answer does no harm.
void NDCFamily::RefreshMySelfHelpData(int64_t helpId) {
  Model::FamilyTab* family = Family();
  if (!family || !family->family_Help_Page_Response) return;
  // The page has a submessage myself, which in turn has a repeated field of the same name, hence
  // the doubled call. The mutable accessor creates an absent submessage, so no null check is
  // needed and the list is simply empty.
  auto* own = family->family_Help_Page_Response->mutable_myself()->mutable_myself();
  auto it = FindHelp(*own, helpId);
  if (it != own->end()) own->erase(it);
}

void NDCFamily::RevFamilyHelpApplyIdentifyResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Help_Apply_Identify_Response>(pkt, "RevFamilyHelpApplyIdentifyResponse");
  if (!msg) return;
  // An absent record reads as the empty one, as the server sent it.
  Model::FamilyTab* family = Family();
  if (family && family->family_Help_Page_Response) {
    auto* own = family->family_Help_Page_Response->mutable_myself()->mutable_myself();
    // Replacing the record when its id is already listed keeps a repeated answer from showing the
    // same request twice.
    auto it = FindHelp(*own, msg->helpmyselfrecord().helpid());
    if (it != own->end())
      *it = msg->helpmyselfrecord();
    else
      *own->Add() = msg->helpmyselfrecord();
    Messenger::Broadcast(GlobalEvent_Type::家族_福利_家族帮助_自己);
  }
  UpdateView(kRevFamilyHelpApplyIdentifyResponse, *msg);
}

void NDCFamily::RevFamilyHelpReceiveResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Help_Receive_Response>(pkt, "RevFamilyHelpReceiveResponse");
  if (!msg) return;
  Model::FamilyTab* family = Family();
  if (family && family->family_Help_Page_Response) {
    // The count is taken as the server gives it rather than added up here, and the record received
    // is then removed from the player's own list. Only the event for the own list is sent, as the
    // others' list has not changed.
    family->family_Help_Page_Response->set_comcount(msg->comcount());
    RefreshMySelfHelpData(msg->helpid());
    Messenger::Broadcast(GlobalEvent_Type::家族_福利_家族帮助_自己);
  }
  UpdateView(kRevFamilyHelpReceiveResponse, *msg);
}

void NDCFamily::RevFamilyHelpCancelResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Help_Cancel_Response>(pkt, "RevFamilyHelpCancelResponse");
  if (!msg) return;
  Model::FamilyTab* family = Family();
  if (family && family->family_Help_Page_Response) {
    RefreshMySelfHelpData(msg->helpid());
    Messenger::Broadcast(GlobalEvent_Type::家族_福利_家族帮助_自己);
  }
  UpdateView(kRevFamilyHelpCancelResponse, *msg);
}

void NDCFamily::RevFamilyHelpIdentifyResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Help_Identify_Response>(pkt, "RevFamilyHelpIdentifyResponse");
  if (!msg) return;
  Model::FamilyTab* family = Family();
  if (family && family->family_Help_Page_Response) {
    // Only the player's help count changes here. The state of the request that was helped arrives
    // separately through the list change notice.
    family->family_Help_Page_Response->set_helpnum(msg->helpcount());
    Messenger::Broadcast(GlobalEvent_Type::家族_福利_家族帮助_他人);
  }
  UpdateView(kRevFamilyHelpIdentifyResponse, *msg);
}

// Applies one change to the page passed in and reports what the caller must follow up: which of
// the two lists was meant, and whether a new own request was added. It sends nothing itself.
NDCFamily::HelpChange NDCFamily::ApplyHelpChange(Pb::Family_Help_Page_Response& page,
                                                 const Pb::Family_HelpList_Change_Notify& change) {
  HelpChange result;
  result.own = change.selfflage();
  auto* list = change.selfflage() ? page.mutable_myself()->mutable_myself() : page.mutable_others()->mutable_others();
  const Pb::Family_Help_Record& record = change.record();
  auto it = FindHelp(*list, record.helpid());
  const bool present = it != list->end();
  switch (change.changetype()) {
    case 1:
      // A type 1 change for a record already listed replaces it and is not reported as appended,
      // so a repeated notice does not announce the same request in chat again.
      if (present) {
        *it = record;
      } else {
        *list->Add() = record;
        result.appendedOwn = change.selfflage();
      }
      break;
    case 2:
      if (present) list->erase(it);
      break;
    case 3:
      // An update never adds a record: one that is not listed is ignored.
      if (!present) break;
      // On the others' list a request stays only while it still needs help: with 5 needed, 4 keeps
      // the record and 5 removes it. The player's own request is kept at 5 of 5 too, and goes when
      // it is received or cancelled, or on a type 2 change.
      if (change.selfflage() || record.helpnum() < record.needhelpnum())
        *it = record;
      else
        list->erase(it);  // a fully helped request leaves the others' list
      break;
    default:
      break;
  }
  return result;
}

void NDCFamily::RevFamilyHelpListChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_HelpList_Change_Notify>(pkt, "RevFamilyHelpListChangeNotify");
  if (!msg) return;
  Model::FamilyTab* family = Family();
  if (family && family->family_Help_Page_Response) {
    const HelpChange change = ApplyHelpChange(*family->family_Help_Page_Response, *msg);
    // Only a newly appended own request is announced, so updates, removals and other members'
    // requests send no chat message. Without a cached page no change is applied, and nothing is
    // announced either.
    if (change.appendedOwn) AnnounceHelpRequest(msg->record());
    Messenger::Broadcast(change.own ? GlobalEvent_Type::家族_福利_家族帮助_自己 : GlobalEvent_Type::家族_福利_家族帮助_他人);
  }
  UpdateView(kRevFamilyHelpListChangeNotify, *msg);
}

void NDCFamily::AnnounceHelpRequest(const Pb::Family_Help_Record& record) {
  NDCChat* chat = NetDataControllerManager::Singleton().GetModel<NDCChat>();
  // Without a chat controller the announcement is dropped, while the help list keeps its change.
  if (!chat) return;
  std::string item;
  // An item id missing from the table leaves the name empty, and the message is sent all the same.
  if (Config::Ptr<Config::PropData> prop = Config::PropData::GetItem(record.protoid())) item = prop->prop_name();
  Pb::ChatRequest request;
  request.set_chatcontent(Localization::StrFormat(kHelpAnnounceText, record.name(), item, record.needhelpnum()));
  request.set_chattype(static_cast<int64_t>(Model::Chat::ChatType::FAMILY));
  request.set_senderid(MyId());
  // The attachment kind marks the message as a help announcement; the Fb_Enter passed with it is a
  // default one with no field set.
  NDCChat::PackAttachTo(request, Pb::Fb_Enter(), kHelpAnnounceAttach);
  chat->SendChatMsgRequest(request);
}

// --- The family battle ---

#define FAMILY_CODE_ONLY(Handler) \
  void NDCFamily::Handler(const Packet& pkt) { Refused(pkt); }

// Refused is called for its own effect and its result is ignored, as no step follows. Nothing is
// decoded, so any data these answers carry is not used here.
FAMILY_CODE_ONLY(RevFamilyBattleJoinResponse)
FAMILY_CODE_ONLY(RevFamilyBattleFightResponse)
FAMILY_CODE_ONLY(OnFamilyBattleReliveResponse)

#undef FAMILY_CODE_ONLY

void NDCFamily::OnFamilyBattleMap(const Packet& pkt) {
  auto msg = Net::DecodeOrLog<Pb::Family_Battle_Map>(pkt, "OnFamilyBattleMap");
  // A message that fails to decode returns before the clear, so the last good map stays in use.
  if (!msg) return;
  // Each notice is a full map: clearing first drops cities it no longer lists, which would
  // otherwise keep their old owner. If a city id occurs twice, the later entry wins.
  familyBattleCitysDic.clear();
  for (const auto& city : msg->cities()) familyBattleCitysDic[city.cityid()] = city;
  // The same event as for the daily welfare, so its listeners run on every battle map as well and
  // cannot take it to mean that HasTakeWelfare has changed.
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_今日领取福利);
  Messenger::Broadcast(kBattleMapEvent);
}

// A role without an entry scores 0. The ceiling rounds towards positive infinity, so a fraction
// favours the player on both sides: 2.1 becomes 3 and -2.9 becomes -2, while -0.4 becomes 0 and
// counts as no result.
int32_t NDCFamily::DuelPoints(const Pb::Family_Battle_FightResult& result, int64_t me) {
  auto it = result.scores().find(me);
  const float score = it == result.scores().end() ? 0.0f : static_cast<float>(it->second);
  return static_cast<int32_t>(std::ceil(score));
}

void NDCFamily::RevFamilyBattleFightResultNotify(const Packet& pkt) {
  auto msg = Net::DecodeOrLog<Pb::Family_Battle_FightResult>(pkt, "RevFamilyBattleFightResultNotify");
  if (!msg) return;
  const int32_t points = DuelPoints(*msg, MyId());
  // Zero stands for both no entry and no points, and shows neither a tip nor a chat line.
  if (points == 0) return;
  // The sign stays in the text: 3 points give 3 with the winning text, and -3 gives -3 with the
  // losing one.
  const std::string text = std::to_string(points);
  const bool won = points > 0;
  templateparts::Tip(Localization::StrFormat(won ? kDuelWonText : kDuelLostText, text), kDuelTipSeconds);
  // The tip disappears after a few seconds, so the same points also go into a system chat entry,
  // with the notice id chosen by the same won flag to keep the two in agreement.
  Model::Chat::CreateChat(static_cast<int32_t>(Model::Chat::ChatType::SYSTEM),
                          static_cast<int32_t>(won ? Model::Chat::Chat_Notice_id::FamilyBattleWin : Model::Chat::Chat_Notice_id::FamilyBattleLose),
                          std::vector<std::string>{text}, "", true);
}
