#pragma once
// WinCampMateriel: the supply escort's dialogue at an NPC ("camp_ui"/
// "CampMateriel"), opened with its mode as parameter (an int32, alone or
// first in an object array):
//
// - receive (MT_Receive): at the accept NPC of the player's escort line. It
//   shows the offered task (its star level, rewards, and the refresh and
//   accept costs); the refresh raises the star level for an item, the
//   accept starts the escort for gold once the player may take one (no
//   give-up penalty running, the count within the limit, not a following
//   team member, not riding).
// - submit (MT_Submit): at the commit NPC. It shows the running task and
//   hands it in; the rewards are shown and the HUD's escort view is hidden.
//
// The window asks the camp controller for the task on offer on its first
// frame and redraws on every information or refresh answer. A refused
// request is the controller's tip; the window stays as it was.
//
// Threads: main thread only.

#include <any>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "family/FamilyParts.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"

namespace Config {
struct CampEscortConstantData;
struct CampEscortTaskData;
}  // namespace Config

class Player;

class WinCampMateriel : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampMateriel";
  enum class MaterielType : int32_t { MT_None = 0, MT_Receive = 1, MT_Submit = 2 };

  static constexpr float kShortTipSeconds = 3;
  static constexpr float kTipSeconds = 5;
  static constexpr int32_t kTopStar = 5;
  // The star cells a count from the server makes: at most kTopStar (a
  // larger count is logged as a warning).
  static int32_t ShownStars(int32_t star);
  // From this star level on the task pays its extra rewards too.
  static constexpr int32_t kExtraStar = 4;

  WinCampMateriel() = default;
  WinCampMateriel(const WinCampMateriel& other) : FamilyWin(other) {}

  void OnInit(std::any param) override;

  MaterielType mode() const { return materielType_; }
  int32_t campEscortTaskID = 0;
  int32_t campEscortTaskStartLv = 0;
  // The offered task's extra rewards: item id to count, in arrival order.
  Config::OrderedDict<int32_t, int64_t> excessiveRecordDic;

  void ClickRefresh();
  void ClickAccept();
  void ClickSubmit();
  void ClickClose();
  // Slides the panel up and closes at once.
  void Close() override;

  // Answers (named calls from the camp controller, the account and the bag).
  void CampTransInfo(std::any message);
  void CampTransRefresh(std::any message);
  void CampTransAppect();
  void CampTransCommitNotify(std::any message);
  void NDC_GoldChange();
  void RecBagItemChangeNotify();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Fill();
  void FillCosts();
  // The mount step and the gold step of the accept; false while a dismount
  // is still awaited.
  bool AcceptMounted(Player& me);
  void AcceptGold(bool cover);
  engine::Routine LoadRewards(int32_t star, Config::Ptr<Config::CampEscortTaskData> task);
  engine::Routine WaitCharacter();
  engine::Routine WaitRideOff();
  bool UsesModel() const { return materielType_ != MaterielType::MT_Receive; }

  MaterielType materielType_ = MaterielType::MT_None;
  Config::Ptr<Config::CampEscortConstantData> constants_;
  engine::RoutineHandle rideOffWait_, characterWait_, rewardLoad_;
};

namespace CampMateriel {
void Register();
}
