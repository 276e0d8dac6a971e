#pragma once
// Model::UserCampData: the current player's camp membership (camp, prestige,
// experience task, escort in hand and the pet conversion scores saved for
// the camp exchange). Model::User::m_CampData holds it while the player's
// record carries a camp part; the camp controller keeps it current.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "protocol/camp/camp_records.pb.h"
#include "tables/OrderedDict.h"

namespace Model {

class UserCampData {
 public:
  enum class CampType : int32_t { 勇气 = 1, 神秘 = 2, 天才 = 3 };

  struct UserCampPrestigueData {
    explicit UserCampPrestigueData(const Pb::UserCampPrestigueData& record) : Prestigue(record.prestigue()) {}
    int32_t Prestigue = 0;
  };

  struct UserCampTaskData {
    explicit UserCampTaskData(const Pb::UserCampTaskData& record) { FormPB(record); }
    // Count is the number of the current task: the tasks finished plus 1.
    void FormPB(const Pb::UserCampTaskData& record);
    int32_t Count = 0;
    int32_t Star = 0;
    int32_t TaskId = 0;
  };

  struct UserCampTransportData {
    int32_t Count = 0;
    int32_t Star = 0;
    int32_t TransId = 0;  // 0: no escort in progress
    int32_t RefreshCount = 0;
    int64_t AcceptTime = 0;
    int32_t BeRobedCount = 0;
    int64_t SafeEndTime = 0;
    int32_t IntegrityRate = 0;
    int64_t AbortPenalty = 0;
    int32_t TransLineID = 0;
    Config::OrderedDict<int32_t, int64_t> ExReward;  // in arrival order
  };

  // Called after each change of the escort record: the HUD's task tracker
  // and escort panel look at the escort again. Installed by the camp
  // windows' registration (CampWindows::Register).
  static inline std::function<void()> checkCampTransportation;

  explicit UserCampData(const Pb::UserCampData& record);

  // The role-login fill; also sets the current player's camp score.
  void FormPB(const Pb::UserCampData& record);
  // Joining a camp: the escort is reset, the camp score left alone.
  void RefreshCampData(const Pb::UserCampData& record);
  void RefreshCampTransportData(const Pb::UserCampTransportData& record);
  void RefreshRobbreyData(const Pb::UserCampTransportData* data);
  // A given map replaces the saved scores; the exchange event is broadcast
  // whether or not a map is given.
  void SetConvertConsumeSave(const google::protobuf::Map<int32_t, int32_t>* save);
  // Keeps the route and the abandon penalty.
  void ResetCampTransportData();
  void ResrtCampData();
  void ResrtCampTaskData();
  void ResrtCampPrestigueData();

  // Whether the pet may be given up for the exchange: not a lent-out
  // unidentified pet, not in a line-up, not the follow pet.
  static bool IsThisPetCanConsume(int64_t petId);
  static bool IsThisPetCanSave(int32_t kind);

  int32_t Campid = 0;
  int64_t UpdateTime = 0;
  std::unique_ptr<UserCampPrestigueData> PrestigueData;
  std::unique_ptr<UserCampTaskData> CampTaskData;
  std::unique_ptr<UserCampTransportData> CampTransportData;
  std::map<int32_t, int32_t> ConvertConsumeSave;
};

}  // namespace Model
