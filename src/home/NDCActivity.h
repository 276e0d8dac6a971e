#pragma once
// NDCActivity (stand-in): the activity controller as far as the HUD's
// activity entries read it, registered under its NDCType name while the
// activity family's own controller is not built. It keeps the dynamic
// activities in arrival order and passes the time-limited notices to its
// views by their handler names; its peers (the activity family, the tests)
// feed it through the Rec* calls below. The list request is counted and
// logged, not sent: its message id comes with the activity family.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "home/ApplyChatActivity.h"

#include "net/NetDataController.h"

namespace Model {
class DynamicActivity;
}
namespace Pb {
class Activity_Open_Notify;
class Activity_Closed_Notify;
class Activity_GetOpenDatas_Response;
}  // namespace Pb

class NDCActivity : public NetDataController {
 public:
  NDCActivity();
  static constexpr const char* kInitDynamicActivity = "InitDynamicActivity";
  static constexpr const char* kTimelimitActivityOpen = "TimelimitActivityOpen";
  static constexpr const char* kTimelimitActivityClose = "TimelimitActivityClose";
  static constexpr const char* kTimelimitActivityRecvAll = "TimelimitActivityRecvAll";

  // Registers the stand-in under "NDCActivity" unless a controller class of
  // that name is registered already.
  static void Register();
  // The controller in the manager, or none.
  static NDCActivity* Instance();

  // The dynamic activities in the order they were added.
  std::vector<std::shared_ptr<Model::DynamicActivity>> dynamicActivities;
  std::shared_ptr<Model::DynamicActivity> FindDynamicActivity(int32_t id) const;

  // New activities (notice 240002): added (an id already there is
  // replaced in place), then the views rebuild.
  void RecNewDynamicActivities(const std::vector<std::shared_ptr<Model::DynamicActivity>>& activities);
  // A removal (notice 240005).
  void RecRemoveDynamicActivity(int32_t id);
  void RecTimelimitActivityOpen(const Pb::Activity_Open_Notify& notice);
  void RecTimelimitActivityClose(const Pb::Activity_Closed_Notify& notice);
  void RecActivityDatas(const Pb::Activity_GetOpenDatas_Response& response);

  // Whether an activity has something to claim, as the activity family's
  // objects report it by kind: the seven-day road, all together, carve
  // diamond, accumulated recharge, and one award of a continuous recharge.
  bool CheckTrainRoadActivity(int32_t id) const { return Claimable(id); }
  bool CheckAllTogetherActivity(int32_t id) const { return Claimable(id); }
  bool GetCarveDiamondActivityOrRed(int32_t id) const { return Claimable(id); }
  bool CheckRechargeOrRed(int32_t id) const { return Claimable(id); }
  bool CheckRechargeRedPoint(int32_t id, int32_t rechargeId) const { return Claimable(id, rechargeId); }
  // The recharge ids of a continuous-recharge activity's awards, in their
  // stored order (none for an unknown activity).
  std::vector<int32_t> ContinuousRechargeIds(int32_t id) const;
  // The stand-in's answers, filled by its peers: (activity id, recharge id
  // or 0) pairs that can be claimed, and each continuous recharge's awards.
  std::set<std::pair<int32_t, int32_t>> claimable;
  std::map<int32_t, std::vector<int32_t>> rechargeAwards;

  // The family battle's state and end (server seconds), which the
  // notification row asks for by name (ApplyChatBattleTimes); filled by the
  // activity family's notices once it comes.
  ApplyChatBattleTimes guildBattle;
  void AnswerGuildBattleTimes(ApplyChatBattleTimes* times) const;

  // The time-limited list request (230003, empty body).
  void SendGetTimelimitActivity();
  int listRequests = 0;

  // Whether `closed` names the activity of `open`: same kind (at most 35);
  // 24, 27, 29 and 35 by kind alone, the world boss (21) by boss id, the air
  // drop (25) by NPC id; other kinds never match.
  static bool CompareLimitActivity(const Pb::Activity_Open_Notify& open, const Pb::Activity_Closed_Notify& closed);
  // The same for two open notices (a repeated notice of one activity).
  static bool CompareLimitActivity(const Pb::Activity_Open_Notify& shown, const Pb::Activity_Open_Notify& again);

 private:
  bool Claimable(int32_t id, int32_t rechargeId = 0) const { return claimable.count({id, rechargeId}) > 0; }
};
