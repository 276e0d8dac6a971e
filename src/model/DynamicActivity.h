#pragma once
// Model::DynamicActivity: one operations activity that the game server
// defines at run time, the base of every kind. Built from the server's
// definition record: its common client configuration (JSON text) gives the
// icon, the display group, the advert id and the activity's own text table,
// through which the name and description are translated. The activity
// controller owns the records (its registry) and hands every later change
// to them through the virtual slots below; the kinds with more data derive
// from it and read their own configuration from the record's extra data.
//
// A definition whose common configuration (or a kind's own) is not valid
// JSON leaves `configError` set; the controller then does not register it.
// A fault inside the text table is logged and keeps the texts read before
// it; the activity is built all the same.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/DynamicActivityTables.h"
#include "tables/Rows.h"

namespace Config {
struct Task;
struct TaskLimit;
}  // namespace Config

namespace Pb {
class DynamicActivity;
class DynamicActivityGlobalState;
class DynamicActivityUserState;
class DynamicActivity_TaskStateChanged_Notify;
class DynamicActivity_7Day_BuySaleItem_Response;
class FamilyUnitySubmitItem_Resp;
class FamilyUnityAward_Resp;
class GetFamilyUnityInfo_Res;
}  // namespace Pb

namespace Model {

class DynamicActivity {
 public:
  enum class State : int32_t { Idle = 0, Shown = 1, Start = 2, End = 3, Remove = 4 };
  enum class ModuleType : int32_t { Task = 1, Buy = 2 };
  using ActivityConfig = Config::DynamicActivityRecords::ActivityConfig;
  using Activitylocalization = Config::DynamicActivityRecords::Activitylocalization;
  using ActivityModuleConfig = Config::DynamicActivityRecords::ActivityModuleConfig;
  using TaskIds = Config::DynamicActivityRecords::TaskIds;
  using BuyItem = Config::DynamicActivityRecords::BuyItem;
  using Sale = Config::DynamicActivityRecords::Sale;

  // A record made by hand (tests): every field at its default.
  DynamicActivity() = default;
  explicit DynamicActivity(const Pb::DynamicActivity& record);
  virtual ~DynamicActivity() = default;
  DynamicActivity(const DynamicActivity&) = delete;
  DynamicActivity& operator=(const DynamicActivity&) = delete;

  // The text of `key` in the activity's text table, else the key itself.
  std::string GetLangStr(std::string_view key) const;
  // Rebuilds the text table from config.localization in the current
  // language. A key that comes twice stops the rebuild: the texts before it
  // stay, and the fault is returned (empty: none).
  std::string InitActivityLocalization(const ActivityConfig& config);

  // --- The slots, in order ---
  // 1: name, description and times as sent (no text lookup); icon and
  // display group from the configuration when it reads.
  virtual void UpdateActivity(const Pb::DynamicActivity& record);
  // 2: the global phase and its stamp.
  virtual void UpdateGlobalState(const Pb::DynamicActivityGlobalState& state);
  // 3: the player's stamp.
  virtual void UpdateUserState(const Pb::DynamicActivityUserState& state);
  // 4 to 8: nothing in the base.
  virtual void UpdateActivityTaskState(const Pb::DynamicActivity_TaskStateChanged_Notify& notice);
  virtual void UpdateAcivitySaleItem(const Pb::DynamicActivity_7Day_BuySaleItem_Response& response);
  virtual void UpdateUnitySubmitItem(const Pb::FamilyUnitySubmitItem_Resp& response);
  virtual void UpdateUnityTakeAward(const Pb::FamilyUnityAward_Resp& response);
  virtual void UpdateFamilyUnityInfo(const Pb::GetFamilyUnityInfo_Res& response);
  // 9, 10: the task definitions of the activity's own tasks; none in the
  // base.
  virtual Config::Ptr<Config::Task> GetTaskById(int32_t id) const;
  virtual Config::Ptr<Config::TaskLimit> GetTaskLimitById(int32_t id) const;
  // Whether the player can claim something here now; `part` names a piece
  // of the activity (a continuous recharge's tier), 0 the whole. The kinds
  // with their own claims answer; false in the base.
  virtual bool HasClaimable(int32_t part) const;
  // The pieces HasClaimable answers for, in order; none in the base.
  virtual std::vector<int32_t> ClaimableParts() const;

  int32_t id = 0;
  // The kind (which class, which window a click opens).
  int32_t type = 0;
  std::string name;
  std::string desc;
  // Unix seconds of the server clock.
  int64_t startTime = 0;
  int64_t endTime = 0;
  int64_t removeTime = 0;
  State state = State::Idle;
  int64_t globalUpdateTime = 0;
  int64_t userUpdateTime = 0;
  // The icon's address on the resource server.
  std::string icon;
  // The display group: 1 carnival, 2 sale, 3 a button of its own, others
  // the notification row.
  int32_t activityType = 0;
  int32_t adId = 0;
  // Text key to the text in the current language.
  std::map<std::string, std::string, std::less<>> taskLangStr;
  // Why the definition could not be read (empty: it was).
  std::string configError;
};

// The turntable kind: the base and the configuration's score rate.
class LuckyWheelActivity : public DynamicActivity {
 public:
  using LuckyWheelActivityConfig = Config::DynamicActivityRecords::LuckyWheelActivityConfig;
  explicit LuckyWheelActivity(const Pb::DynamicActivity& record);
  LuckyWheelActivityConfig config;
};

}  // namespace Model
