#pragma once
// The windows that lead a player into the camp battle (templates of
// "camp_ui"):
//
// - WinCampBattleAd ("CampBattleAd"): the advert, two dates counted from
//   the server's opening and the battle's hours; its go button ends the
//   advert queue and takes the player to the battle's activity.
// - WinCampFightJoin ("CampFightJoin"): the rewards of the battle's
//   activity and the join button.
// - WinCampFightStart ("CampStart"): the call to arms when the battle
//   opens, with the player's camp name in its colour.
// - WinCampFightTip (plug "CampFightTip" on the HUD): the preparation's
//   countdown after the player joined.
//
// The join buttons go through the camp battle controller (NDCType 30) and
// close their window whatever it answers.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "family/FamilyParts.h"
#include "net/EventKey.h"
#include "ui/windows/WinPlug.h"

class NDCCampFight;

class WinCampBattleAd : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampBattleAd";
  static constexpr int32_t kActivityRow = 35;
  // Asks the activity centre to go to an activity: (row id, the callback
  // it runs before it takes the player there).
  static constexpr EventKey<int32_t, std::function<void()>> kGoJoinEvent{"CampBattleAdGoJoin"};
  // "{year}.{month}.{day}" of the local date of a Unix time, no leading zeros.
  static std::string GetTime(int64_t unixTime);
  void OnGoChallenge();
  void OnGoCallback();

 protected:
  void Start() override;
};

class WinCampFightJoin : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampFightJoin";
  engine::Ref<engine::SceneObject> rewardObj;

 protected:
  void Start() override;
};

class WinCampFightStart : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampFightStart";
  // The camp's name in its colour; empty outside camps 1 to 3.
  static std::string CampName(int32_t campId);

 protected:
  void Start() override;
};

class WinCampFightTip : public WinPlug {
 public:
  static constexpr const char* kClassName = "WinCampFightTip";
  engine::Ref<NDCCampFight> ndcCampFight;
  engine::Ref<engine::SceneObject> killTipObj;
  engine::Ref<engine::SceneObject> countDownObj;
  engine::Ref<engine::SceneObject> countDown;

  void CampFightPrepareCountDown(int32_t seconds);
  void CampFightStart();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
