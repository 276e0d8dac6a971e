#pragma once
// The player's current team: id, goal and level range, captain, members
// with their cards and follow states, the join requests the team received,
// and where a captain's call summons the player.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "model/Dictionary.h"
#include "protocol/social/team.pb.h"
#include "protocol/social/team_records.pb.h"
#include "tables/FamilyTables.h"

namespace Model {

class TeamInfo {
 public:
  class TeamMember {
   public:
    void FormPB(const Pb::TeamMember* record);
    int64_t TeammateID = 0;
    std::string TeammateName;
    int64_t TeammatePower = 0;
    int32_t TeammateLevel = 0;
    int32_t TeammateFollowState = 0;
    bool TeammateNetstat = false;
    std::vector<int32_t> TeammateDresses;
    std::vector<int32_t> TeammateBattlePets;
    std::map<int32_t, int32_t> TeammateDecorateDic;
  };

  class TeamApplyReq {
   public:
    void FormPB(const Pb::TeamApplyReq* record);
    int64_t ApplyerID = 0;
    std::string ApplyerName;
    int32_t ApplyerLevel = 0;
    std::string ApplyerGuildName;
    int64_t ApplyJoinTeamRequestTime = 0;
    std::map<int32_t, int32_t> ApplyDecorateDic;
  };

  explicit TeamInfo(const Pb::TeamInfo* record);
  TeamInfo(const TeamInfo&) = delete;
  TeamInfo& operator=(const TeamInfo&) = delete;

  // Fills the team from a record, or resets it for none.
  void FormPB(const Pb::TeamInfo* record);
  // The goal's row; the free-target row for a goal without row.
  Config::Ptr<Config::TeamData> TeamTargetData();
  engine::Vector3 CapatinCallPos() const { return _capatinCallPos; }
  void SetCapatinCallPos(engine::Vector3 pos) { _capatinCallPos = pos; }
  bool IsICaptainCallDown() const { return _sICaptainCallDown; }
  void SetIsICaptainCallDown(bool down) { _sICaptainCallDown = down; }
  bool SetIsCaptainCallDown(engine::Vector3 captainPos, engine::Vector3 ownPos);
  void ResetTeamInfor();
  static bool IsHaveTeamApplyReq();
  void UpdateTeamInfor(const Pb::TeamMember& record);
  void RemoveTeamInfor(int64_t userId);
  std::shared_ptr<TeamMember> GetTeammateInfor(int64_t userId) const;
  void UpdateTeammateInfor(const Pb::TeamMember& record);
  void UpdateTeammateFollowState(const Pb::Team_FollowStateChanged_Notify& notice);
  void TransferCaptainChangeTeamData(const Pb::Team_LeaderChanged_Notify& notice);
  void AddTeamApplyInfo(const Pb::TeamApplyReq& record);
  void RemoveTeamApplyInfo(int64_t userId);
  std::shared_ptr<TeamApplyReq> GetTeamApplyReqInfor(int64_t userId) const;

  int32_t TeamID = 0;
  std::string TeamTargetName;
  int32_t TeamLevelLimitMin = 0;
  int32_t TeamLevelLimitMax = 0;
  int32_t TeamTarget = 0;
  int64_t CaptainID = 0;
  std::shared_ptr<TeamApplyReq> TeamApplyInfo;
  // Holds this team itself after construction (not owning).
  std::vector<TeamInfo*> RecordTeamInforList;
  // In the order the game's dictionaries keep (Dictionary.h): the team
  // windows list them so.
  Dictionary<int64_t, std::shared_ptr<TeamMember>> RecordTeammateSimpleInforDic;
  Dictionary<int64_t, std::shared_ptr<TeamApplyReq>> RecordTeamApplyReqInforDic;

 private:
  // Refills the requests from a list, the first request of an applicant kept.
  void ReplaceRequests(const google::protobuf::RepeatedPtrField<Pb::TeamApplyReq>& list);

  Config::Ptr<Config::TeamData> _TeamTargetData;
  engine::Vector3 _capatinCallPos;
  bool _sICaptainCallDown = false;
};

}  // namespace Model
