#include "protocol/family/NDCFamily.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RichText.h"
#include "model/Family.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/FamilyIds.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;

constexpr const char* kDissolvedText = "-300415";
constexpr const char* kQuitText = "-300426";
constexpr const char* kPosChangedText = "-300427";
constexpr const char* kJoinedText = "-300428";
constexpr const char* kPutOutByText = "-300429";
constexpr const char* kLeftText = "-300430";
constexpr const char* kNobodyText = "-200158";
constexpr const char* kYou = "您";
constexpr int32_t kExpelled = 6;

void Tip(const std::string& text, float seconds) {
  if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip(text, seconds);
}

// A refused answer: the code's tip; true when the handler stops there.
bool Refused(const NDCFamily::Packet& pkt) {
  if (!pkt) return true;
  if (pkt->errcode() == 0) return false;
  Tip(std::to_string(pkt->errcode()), NDCFamily::kErrorTipSeconds);
  return true;
}

int64_t MyId() { return Model::User::Me ? Model::User::Me->ID : 0; }

// A player's or family's name as a tip argument: it must not bring markup.
std::string Inert(const std::string& name) { return engine::RichText::Escape(name); }

void SetPosition(Model::FamilyTab& family, int32_t position) {
  family.m_GuildMemberType = static_cast<Model::FamilyTab::GuildMemberType>(position);
}

void Send(PbID::MessageId id, const google::protobuf::Message& request) {
  ClientNetManager::SendPB(ClientType::Game, id, request);
}

}  // namespace

void NDCFamily::Register() { engine::ComponentRegistry::Register<NDCFamily>("NDCFamily"); }

NDCFamily* NDCFamily::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCFamily>(); }

Model::FamilyTab* NDCFamily::Family() {
  Model::User* me = Model::User::Me.get();
  if (!me) return nullptr;
  if (!me->m_FamilyData) me->m_FamilyData = std::make_shared<Model::FamilyTab>();
  return me->m_FamilyData.get();
}

void NDCFamily::Start() {
  NetDataController::Start();
  using Handler = void (NDCFamily::*)(const Packet&);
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
      {M::FamilyRename, &NDCFamily::RevFamilyRenameResponse},
      {M::FamilyAllNotify, &NDCFamily::RevFamilyAllNotify},
  };
  ClientNetManager::AppendCommands(_commandsList, ClientType::Game, this, game);
  ClientNetManager::RegisterCommands(_commandsList);
}

void NDCFamily::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_commandsList);
}

// --- Requests ---

void NDCFamily::SendFamily_Request(FamilyRequestId id) {
  Send(PbID::MessageId{static_cast<uint32_t>(id)}, Pb::Family_Request());
}

void NDCFamily::SendFamilyListItemExtendRequest(const Pb::Family_List_Item_Extend_Request& request) {
  Send(M::FamilyListItemExtGet, request);
}
void NDCFamily::SendFamilyCreateRequest(const Pb::Family_Create_Request& request) { Send(M::FamilyCreate, request); }
void NDCFamily::SendFamilyJoinRequest(const Pb::Family_Join_Request& request) { Send(M::FamilyJoin, request); }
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
  pendingRenames_.push_back(request.name());
  Send(M::FamilyRename, request);
}

// --- Model steps shared by handlers ---

void NDCFamily::TakeFamilyAll(const Pb::Family_All& all) {
  Model::FamilyTab* family = Family();
  if (!family) return;
  family->FamilyMemberList.assign(all.memberlist().item().begin(), all.memberlist().item().end());
  if (all.has_applylist()) family->Applys.assign(all.applylist().item().begin(), all.applylist().item().end());
  const Pb::Family_Info& info = all.info();
  family->SetData(info.fid(), info.name(), info.icon(), info.notice(), info.level(), info.myposition());
}

void NDCFamily::LeaveFamily() {
  Model::FamilyTab* family = Family();
  if (!family) return;
  family->SetData(0, "", 0, "", 0, 0);
  family->FamilyMemberList.clear();
}

void NDCFamily::ApplyMemberItems(std::vector<Pb::Family_Member_list_Item>& list,
                                 const Pb::Family_MemberItem_Change_Notify& notice) {
  const int32_t type = notice.changetype();
  if (type != 1 && type != 2 && type != 3) return;
  for (const auto& item : notice.memberitems()) {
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
    if (auto msg = Net::DecodeOrLog<Pb::Type>(pkt, #Handler)) UpdateView(#Handler, *msg); \
  }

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
  if (Model::FamilyTab* family = Family()) {
    const Pb::Family_All& all = msg->info();
    family->FamilyMemberList.assign(all.memberlist().item().begin(), all.memberlist().item().end());
    const Pb::Family_Info& info = all.info();
    family->SetData(info.fid(), info.name(), info.icon(), info.notice(), info.level(), info.myposition());
  }
  UpdateView("RevFamilyCreateResponse", *msg);
}

void NDCFamily::RevFamilyUserBaseInfoChangedNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_UserBaseInfoChanged_Notify>(pkt, "RevFamilyUserBaseInfoChangedNotify");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) family->HasTakeWelfare = msg->hastakewelfare();
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_今日领取福利);
}

void NDCFamily::RevFamilyTakeWelfareResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_TakeWelfare_Response>(pkt, "RevFamilyTakeWelfareResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) family->HasTakeWelfare = msg->hastakewelfare();
  Messenger::Broadcast(GlobalEvent_Type::家族_福利_今日领取福利);
  UpdateView("RevFamilyTakeWelfareResponse", *msg);
}

void NDCFamily::RevFamilyAll(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_All>(pkt, "RevFamilyAll");
  if (!msg) return;
  TakeFamilyAll(*msg);
  UpdateView("RevFamilyAll", *msg);
}

void NDCFamily::RevFamilyAllNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_All>(pkt, "RevFamilyAllNotify");
  if (!msg) return;
  TakeFamilyAll(*msg);
  UpdateView("RevFamilyAllNotify", *msg);
}

void NDCFamily::RevFamilyMemberPositionSetResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Member_Position_Set_Response>(pkt, "RevFamilyMemberPositionSetResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) {
    const bool mine = msg->roleid() == MyId();
    if (mine && msg->position() == kExpelled) {
      // Expelled by an answer naming the player: out of the family.
      LeaveFamily();
    } else {
      if (mine) SetPosition(*family, msg->position());
      auto& list = family->FamilyMemberList;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.roleid() == msg->roleid(); });
      if (it != list.end()) {
        if (msg->position() == kExpelled)
          list.erase(it);
        else
          it->set_position(msg->position());
      }
    }
  }
  UpdateView("RevFamilyMemberPositionSetResponse", *msg);
}

void NDCFamily::RevFamilyNoticeSetResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Notice_Set_Response>(pkt, "RevFamilyNoticeSetResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) family->Notice = msg->data();
  UpdateView("RevFamilyNoticeSetResponse", *msg);
}

void NDCFamily::RevFamilyIconSetResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Icon_Set_Response>(pkt, "RevFamilyIconSetResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) family->FamilyImage = msg->icon();
  UpdateView("RevFamilyIconSetResponse", *msg);
}

void NDCFamily::RevFamilyLevelUpResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Level_Up_Response>(pkt, "RevFamilyLevelUpResponse");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) family->FamliyLv = msg->level();
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_升级);
  UpdateView("RevFamilyLevelUpResponse", *msg);
}

void NDCFamily::RevFamilyDissolvedResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Dissolved_Response>(pkt, "RevFamilyDissolvedResponse");
  if (!msg) return;
  if (Family()) LeaveFamily();
  Tip(Localization::StrFormat(kDissolvedText), kTextTipSeconds);
  UpdateView("RevFamilyDissolvedResponse", *msg);
}

void NDCFamily::RevFamilyQuitResponse(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Quit_Response>(pkt, "RevFamilyQuitResponse");
  if (!msg) return;
  if (Family()) LeaveFamily();
  Tip(Localization::StrFormat(kQuitText), kTextTipSeconds);
  UpdateView("RevFamilyQuitResponse", *msg);
}

void NDCFamily::RevFamilyRenameResponse(const Packet& pkt) {
  // Answers come in the order the renames were sent.
  std::optional<std::string> sent;
  if (!pendingRenames_.empty()) {
    sent = std::move(pendingRenames_.front());
    pendingRenames_.erase(pendingRenames_.begin());
  }
  if (Refused(pkt)) return;
  if (!sent) return;
  if (Model::FamilyTab* family = Family()) family->FamilyName = *sent;
  UpdateView(kRenameView, *sent);
}

void NDCFamily::RevFamilyMemberListChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_MemberList_Change_Notify>(pkt, "RevFamilyMemberListChangeNotify");
  if (!msg) return;
  if (Model::FamilyTab* family = Family())
    family->FamilyMemberList.assign(msg->fmemberlist().item().begin(), msg->fmemberlist().item().end());
  UpdateView("RevFamilyMemberListChangeNotify", *msg);
}

void NDCFamily::RevFamilyFMemberApplyListChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg =
      Net::DecodeOrLog<Pb::Family_FMemberApplyList_Change_Notify>(pkt, "RevFamilyFMemberApplyListChangeNotify");
  if (!msg) return;
  if (Model::FamilyTab* family = Family())
    family->Applys.assign(msg->fmapplylist().item().begin(), msg->fmapplylist().item().end());
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_获取申请消息);
  UpdateView("RevFamilyFMemberApplyListChangeNotify", *msg);
}

void NDCFamily::RevFamilyNewApplyItemChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_ApplyItem_Change_Notify>(pkt, "RevFamilyNewApplyItemChangeNotify");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) ApplyApplyItems(family->Applys, *msg);
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_获取申请消息);
  UpdateView("RevFamilyNewApplyItemChangeNotify", *msg);
}

void NDCFamily::RevFamilyMemberItemChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_MemberItem_Change_Notify>(pkt, "RevFamilyMemberItemChangeNotify");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) ApplyMemberItems(family->FamilyMemberList, *msg);
  UpdateView("RevFamilyMemberItemChangeNotify", *msg);
}

void NDCFamily::RevFamilyMemberPosChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_MemberPos_Change_Notify>(pkt, "RevFamilyMemberPosChangeNotify");
  if (!msg) return;
  if (Model::FamilyTab* family = Family()) {
    const int64_t me = MyId();
    const bool actedOn = msg->bedealedid() == me;
    const bool acted = msg->dealid() == me;
    if (actedOn) SetPosition(*family, msg->position());
    if (acted) SetPosition(*family, msg->dealposition());
    for (auto& member : family->FamilyMemberList) {
      if (member.roleid() == msg->bedealedid()) member.set_position(msg->position());
      if (member.roleid() == msg->dealid()) member.set_position(msg->dealposition());
    }
    if (actedOn) {
      SetPosition(*family, msg->position());
      family->ClearFamilyJoinRedPoint();
    }
    Tip(Localization::StrFormat(kPosChangedText, acted ? std::string(kYou) : Inert(msg->dealname()),
                                actedOn ? std::string(kYou) : Inert(msg->bedealedname()),
                                Model::FamilyTab::GetGuildMemberName(msg->position())),
        kTextTipSeconds);
  }
  UpdateView("RevFamilyMemberPosChangeNotify", *msg);
}

void NDCFamily::RevFamilyJoinNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Join_Notify>(pkt, "RevFamilyJoinNotify");
  if (!msg) return;
  if (msg->type() == 1) {
    if (Model::FamilyTab* family = Family()) {
      const Pb::Family_All& all = msg->familyinfo();
      family->FamilyMemberList.assign(all.memberlist().item().begin(), all.memberlist().item().end());
      const Pb::Family_Info& info = all.info();
      family->SetData(msg->fid(), msg->fname(), info.icon(), info.notice(), info.level(), info.myposition());
      Tip(Localization::StrFormat(kJoinedText, Inert(msg->fname())), kTextTipSeconds);
    }
  }
  UpdateView("RevFamilyJoinNotify", *msg);
}

void NDCFamily::RevFamilyOutNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<Pb::Family_Out_Notify>(pkt, "RevFamilyOutNotify");
  if (!msg) return;
  if (Family()) {
    LeaveFamily();
    if (msg->result() == 1)
      Tip(Localization::StrFormat(kPutOutByText, Inert(msg->dealname())), kTextTipSeconds);
    else if (msg->result() == 2)
      Tip(Localization::StrFormat(kLeftText, Inert(msg->dealname())), kTextTipSeconds);
    else
      Tip(Localization::StrFormat(kLeftText, Localization::GetString(kNobodyText).value_or(kNobodyText)),
          kTextTipSeconds);
  }
  UpdateView("RevFamilyOutNotify", *msg);
}
