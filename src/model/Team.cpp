/*
 * Copies team records and notices from the server into the player's team object and answers
 * lookups on it. Members and join requests sit in two dictionaries keyed by user id, as shared
 * objects that the lookups hand out. A full record rebuilds the member set, while single notices
 * add, refill or drop one entry. Paths that bring in join requests end in one broadcast, sent
 * after the dictionary has changed, so that a listener reading it finds the new requests.
 */
#include "model/Team.h"

#include <set>

#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "ui/localization/Localization.h"

namespace Model {

namespace {
void AnnounceRequests() { Messenger::Broadcast(GlobalEvent_Type::消息通知_队伍申请); }
}  // namespace

void TeamInfo::TeamMember::FormPB(const Pb::TeamMember* record) {
  if (!record) return;
  TeammateID = record->userid();
  // A member played by the server carries a text id as its name.
  TeammateName = record->userid() < 0 ? Localization::GetString(record->name()).value_or("") : record->name();
  TeammateLevel = record->lv();
  TeammateFollowState = record->followstate();
  TeammatePower = record->power();
  TeammateNetstat = record->isonline();
  TeammateDecorateDic = std::map<int32_t, int32_t>(record->decorate().begin(), record->decorate().end());
  TeammateDresses.assign(record->dresses().begin(), record->dresses().end());
  TeammateBattlePets.clear();
  for (const auto& pet : record->battlepets()) TeammateBattlePets.push_back(pet.id());
}

void TeamInfo::TeamApplyReq::FormPB(const Pb::TeamApplyReq* record) {
  if (!record) return;
  ApplyerID = record->userid();
  ApplyerName = record->username();
  ApplyerLevel = record->userlv();
  ApplyerGuildName = record->guildname();
  ApplyJoinTeamRequestTime = record->reqtime();
  ApplyDecorateDic = std::map<int32_t, int32_t>(record->decorate().begin(), record->decorate().end());
}

TeamInfo::TeamInfo(const Pb::TeamInfo* record) : TeamApplyInfo(std::make_shared<TeamApplyReq>()) {
  FormPB(record);
  // Set after FormPB, because a null record goes through ResetTeamInfor, which empties this list.
  RecordTeamInforList = {this};
}

void TeamInfo::FormPB(const Pb::TeamInfo* record) {
  if (!record) {
    ResetTeamInfor();
    return;
  }
  TeamID = record->id();
  TeamTargetName = record->teamgoalname();
  TeamLevelLimitMin = record->levellimitmin();
  TeamLevelLimitMax = record->levellimitmax();
  TeamTarget = record->goalfbid();
  CaptainID = record->leaderid();
  // Members are refilled in place, so a pointer handed out by GetTeammateInfor sees the new
  // values. With 1, 2 and 3 held and a record listing 2 and 4, 2 is refilled, 4 is created, and 1
  // and 3 are erased below.
  std::set<int64_t> listed;
  for (const auto& member : record->members()) {
    listed.insert(member.userid());
    auto& slot = RecordTeammateSimpleInforDic[member.userid()];
    if (!slot) slot = std::make_shared<TeamMember>();
    slot->FormPB(&member);
  }
  for (auto it = RecordTeammateSimpleInforDic.begin(); it != RecordTeammateSimpleInforDic.end();) {
    it = listed.count(it->first) ? std::next(it) : RecordTeammateSimpleInforDic.erase(it);
  }
  // A record without requests leaves the held ones as they are and broadcasts nothing.
  if (record->applyreqs_size() == 0) return;
  ReplaceRequests(record->applyreqs());
  AnnounceRequests();
}

void TeamInfo::ReplaceRequests(const google::protobuf::RepeatedPtrField<Pb::TeamApplyReq>& list) {
  RecordTeamApplyReqInforDic.clear();
  for (const auto& req : list) {
    auto made = std::make_shared<TeamApplyReq>();
    made->FormPB(&req);
    // Ends up as the last request of the list, even when its applicant is a repeat and the
    // dictionary keeps the earlier one.
    TeamApplyInfo = made;
    RecordTeamApplyReqInforDic.emplace(made->ApplyerID, made);
  }
}

Config::Ptr<Config::TeamData> TeamInfo::TeamTargetData() {
  // The cached row is served only while its CloneID matches TeamTarget, so a changed goal is
  // looked up on the next call without an explicit reset.
  if (_TeamTargetData && _TeamTargetData->CloneID == TeamTarget) return _TeamTargetData;
  _TeamTargetData = Config::TeamData::GetTeamData(TeamTarget);
  if (!_TeamTargetData) _TeamTargetData = Config::TeamData::FreeTarget;
  return _TeamTargetData;
}

bool TeamInfo::SetIsCaptainCallDown(engine::Vector3 captainPos, engine::Vector3 ownPos) {
  _capatinCallPos = captainPos;
  // The limit itself does not count: a distance of 0.5 gives false, while (0, 0, 0) and (3, 0, 4)
  // are 5 apart and give true.
  _sICaptainCallDown = engine::Vector3::Distance(captainPos, ownPos) > 0.5f;
  return _sICaptainCallDown;
}

void TeamInfo::ResetTeamInfor() {
  TeamID = 0;
  CaptainID = 0;
  TeamTarget = 0;
  TeamLevelLimitMin = 0;
  TeamLevelLimitMax = 0;
  TeamTargetName.clear();
  RecordTeamInforList.clear();
  RecordTeamApplyReqInforDic.clear();
  RecordTeammateSimpleInforDic.clear();
}

// Asks the team of User::Me, not a particular object; a missing user or team answers false.
bool TeamInfo::IsHaveTeamApplyReq() {
  return User::Me && User::Me->m_TeamInfoData && !User::Me->m_TeamInfoData->RecordTeamApplyReqInforDic.empty();
}

void TeamInfo::UpdateTeamInfor(const Pb::TeamMember& record) {
  // A member already in the team is refilled from the newer record.
  auto& slot = RecordTeammateSimpleInforDic[record.userid()];
  if (!slot) slot = std::make_shared<TeamMember>();
  slot->FormPB(&record);
}

void TeamInfo::RemoveTeamInfor(int64_t userId) { RecordTeammateSimpleInforDic.erase(userId); }

std::shared_ptr<TeamInfo::TeamMember> TeamInfo::GetTeammateInfor(int64_t userId) const {
  auto it = RecordTeammateSimpleInforDic.find(userId);
  return it == RecordTeammateSimpleInforDic.end() ? nullptr : it->second;
}

void TeamInfo::UpdateTeammateInfor(const Pb::TeamMember& record) {
  auto member = GetTeammateInfor(record.userid());
  // An unknown member is ignored here, whereas UpdateTeamInfor creates one.
  if (!member) return;
  member->TeammateBattlePets.clear();
  for (const auto& pet : record.battlepets()) member->TeammateBattlePets.push_back(pet.id());
  member->TeammateDresses.assign(record.dresses().begin(), record.dresses().end());
  // Merged slot by slot: {1: 10, 2: 20} held and {2: 25} received give {1: 10, 2: 25}.
  // TeamMember::FormPB replaces the whole map instead.
  for (const auto& [slot, id] : record.decorate()) member->TeammateDecorateDic[slot] = id;
  member->TeammateID = record.userid();
  member->TeammateLevel = record.lv();
  member->TeammateFollowState = record.followstate();
  member->TeammateName = record.name();
  member->TeammateNetstat = record.isonline();
  member->TeammatePower = record.power();
}

void TeamInfo::UpdateTeammateFollowState(const Pb::Team_FollowStateChanged_Notify& notice) {
  for (const auto& [id, state] : notice.followstates()) {
    if (auto member = GetTeammateInfor(id)) member->TeammateFollowState = state;
  }
}

void TeamInfo::TransferCaptainChangeTeamData(const Pb::Team_LeaderChanged_Notify& notice) {
  CaptainID = notice.leaderid();
  // The list is taken over whole, so an empty one clears the held requests, and the broadcast goes
  // out either way.
  ReplaceRequests(notice.applyreqs());
  AnnounceRequests();
}

void TeamInfo::AddTeamApplyInfo(const Pb::TeamApplyReq& record) {
  // The first request of an applicant stands; a repeat changes nothing and broadcasts nothing.
  if (RecordTeamApplyReqInforDic.count(record.userid())) return;
  auto made = std::make_shared<TeamApplyReq>();
  made->FormPB(&record);
  TeamApplyInfo = made;
  RecordTeamApplyReqInforDic.emplace(made->ApplyerID, made);
  AnnounceRequests();
}

void TeamInfo::RemoveTeamApplyInfo(int64_t userId) { RecordTeamApplyReqInforDic.erase(userId); }

std::shared_ptr<TeamInfo::TeamApplyReq> TeamInfo::GetTeamApplyReqInfor(int64_t userId) const {
  auto it = RecordTeamApplyReqInforDic.find(userId);
  return it == RecordTeamApplyReqInforDic.end() ? nullptr : it->second;
}

}  // namespace Model
