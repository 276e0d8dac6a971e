#pragma once
// WinNewNationalChallengeClub: the shared challenge-club bosses
// ("challengeclub_ui"/"NewNationalChallengeClub"). One row per boss of the
// latest 190001 answer in ascending boss id (club picture "Club{hall}",
// name, level, HP percentage and players in the room, or the count-down to
// the boss's return); for the selected club the holder of its city (the
// family leader's dressed figure with its follow pet, or the club NPC),
// the boss monster, the last-blow reward, the description and the shared
// attempts left. The first selection is the last club whose NPC stands
// within 5 units of the player; the list scrolls so that it shows.
//
// Challenge needs a world map (type 1): from 5 units or more the player
// walks to the club NPC and the window closes (the arrival works on what
// it kept of the selection: the boss id, its row and its data); near the
// NPC it enters the boss map (180001), or, without a shared attempt, asks
// to pay 200 diamonds first. The record button opens the clubs' kill
// record.
//
// One count-down runs at a time (the beaten boss filled last). When it
// reaches 0 it asks the server again (190001); a boss already due is asked
// about at once, its text left as it was. Below the unlock level of feature
// row 14 nothing is asked. A role that enters the
// game again (reconnection) rebuilds the list with the same two figures.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "pvp/ClubHallParts.h"
#include "pvp/ClubWindow.h"

namespace Pb {
class CommonBossInfo;
class RoadHall_GetInfos_Response;
class RoadHall_GlobalDareCountChanged_Notify;
class UserBaseInfo;
}  // namespace Pb
namespace Config {
struct ClubBattleData;
}
class NPC;
class NDCClubBoss;
class NDCMap;

class WinNewNationalChallengeClub : public ClubWindow {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<> kSendGetClubBossInfor{"SendGetClubBossInfor"};
  static constexpr engine::MessageKey<> kLoginFromDisconnection{"LoginFromDisconnection"};
  static constexpr const char* kClassName = "WinNewNationalChallengeClub";
  static constexpr const char* kBundle = "challengeclub_ui";
  static constexpr const char* kTemplate = "NewNationalChallengeClub";
  // The price of an entry without a shared attempt.
  static constexpr int64_t kPaidEntryDiamonds = clubparts::kPaidEntryDiamonds;
  static constexpr int32_t kUnlockRow = 14;

  static void Register();

  WinNewNationalChallengeClub();
  ~WinNewNationalChallengeClub() override;

  void OnInit(std::any param) override;

  void SendGetClubBossInfor();
  void LoginFromDisconnection();
  void OnGetClubBossInfor(std::shared_ptr<Pb::RoadHall_GetInfos_Response> answer);
  void OnClubBossAttackCountChangeNotify(std::shared_ptr<Pb::RoadHall_GlobalDareCountChanged_Notify> notice);

  void ClickClubItem(engine::SceneObject* row);
  void ClickChallenge();
  void ClickChallengeRecord();
  void ClickClose();
  void BeClose();

  engine::Ref<engine::SceneObject> challengeRecord_btn, residualNumberText, refreshCountText;

  std::map<int32_t, std::shared_ptr<Pb::CommonBossInfo>> NationalClubBossInforDic;
  std::shared_ptr<Pb::UserBaseInfo> _userBaseInfo;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Walk;
  void StartUp();
  void Rebuild();
  engine::Routine WaitClubItem();
  engine::Routine SetClubItem();
  engine::Routine WaitReconnection();
  engine::Routine CountDown(int32_t seconds, engine::Ref<engine::SceneObject> text);
  void InitialSetUp();
  void ChooseFirstSelection();
  void ShowClub(int32_t bossId);
  void Highlight(int32_t bossId);
  void UpdateCaptureState(int32_t bossId);
  void ShowChallengeState(int32_t bossId);
  void SetChallengeNumAndHpSingle(engine::SceneObject* row, const Pb::CommonBossInfo& info);
  void SetAttemptText(int32_t attempts);
  void BindButtons(bool bind);
  void RegisterViews();
  static void Enter(const Walk& walk);
  static void EndFindLoad(const Walk& walk);

  NDCClubBoss* _NDCClubBoss = nullptr;
  NDCMap* _NDCMap = nullptr;
  engine::RoutineHandle setClubItem, waitClubItem, loginFromDisconnection, _countDowm;
  bool closing_ = false;
};
