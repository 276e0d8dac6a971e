#pragma once
// WinCampTrials: the camp trials ("camp_ui"/"CampTrials"), opened by the task
// tracker when the cutscene 43 ends. A player without a camp picks one of
// the camps (one WinCampTrialsInforSingle cell per camp base row, shown by
// camp id with its leader, guard pet and departments) and asks for that
// camp's trial task (220007, sent straight on the game connection). The
// window has no close button: the task controller's answer
// ("RecCampReceiveJoinCampTaskReq", success or refusal) closes it. Every
// tap sends, answered or not.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "family/FamilyParts.h"
#include "tables/Rows.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct CampBaseData;
}

class WinCampTrialsInforSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinCampTrialsInforSingle";
  WinCampTrialsInforSingle() = default;
  WinCampTrialsInforSingle(const WinCampTrialsInforSingle& other) : WinBase(other) {}

  // The last tapped cell (none once it is gone).
  static inline engine::Ref<WinCampTrialsInforSingle> CurrentCamp;

  void InitData(Config::Ptr<Config::CampBaseData> row);
  void LoadImage();
  void ClickCamp();
  const Config::Ptr<Config::CampBaseData>& CampData() const { return campData_; }
  engine::SceneObject* ChooseBorder() const;

 private:
  engine::Routine LoadProperties();
  Config::Ptr<Config::CampBaseData> campData_;
};

class WinCampTrials : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampTrials";

  WinCampTrials() = default;
  WinCampTrials(const WinCampTrials& other) : FamilyWin(other) {}

  engine::Ref<WinCampTrialsInforSingle> CurrentChooseCamp;

  void ResetChooseBorder();
  void RefreshChooseCampData(WinCampTrialsInforSingle* cell);
  void ClickTrials();
  void RecCampReceiveJoinCampTaskReq();
  void ClickClose();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Fill();
  engine::SceneObject* Group() const { return templateparts::Child(gameObject(), "BG/Broder/CampGroup"); }
};

namespace CampTrials {
void Register();
}
