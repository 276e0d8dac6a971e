#pragma once
// WinFamilyBattleResult: the family battle's standings in the current city
// and, while the own character waits to revive, the revive panel
// ("camp_ui"/"FamilyBattleResult", no parameter). It keeps the battle's
// families from 2030407 (a handle that ends with the window) and once a
// second lists them as the battle panel does, the first three with their
// medals. The revive panel counts the seconds to the revive time down
// (whole seconds, cut); its paid button sends the empty 2030410 at most
// once a second, and once the time has come the free button closes the
// window.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "family/FamilyParts.h"
#include "family/WinGuildBattle.h"
#include "net/CommandInfo.h"
#include "protocol/family/family_battle.pb.h"

class WinFamilyBattleResult : public FamilyWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<> kInitPlayerReliveInfo{"InitPlayerReliveInfo"};
  static constexpr const char* kClassName = "WinFamilyBattleResult";
  static constexpr float kRefreshSeconds = 1;
  static constexpr float kPaidReviveGap = 1;

  static void Register();
  // The countdown's whole seconds to the revive time (cut), 0 once passed.
  static int64_t ReviveSecondsLeft(double now, int64_t reviveTime);
  // The battleground's name: the city name's first two characters (code
  // points) and the battleground word.
  static std::string BattlegroundName(const std::string& cityName);
  // Shows the rank marks of `rows` by the number in their "score" text,
  // highest first: medals for the first three, places after them, the
  // background on even places.
  template <class Rows>
  void ShowRankMarks(const Rows& rows);

  void InitPlayerReliveInfo();
  void OnPBFamilyDatas(const std::shared_ptr<Net::NetPacket>& packet);
  void PressPaidRevive();
  void PressFreeRevive();
  void SelectTab(bool families);
  void Refresh();

  std::map<int64_t, Pb::Family_Battle_FamilyInfo> familyDatas;
  int64_t reviveTime = 0;
  bool waiting = false;
  bool familiesTab = true;
  // The city the icons and the battleground name show (0 at first).
  int32_t shownCity = 0;
  // The city the rankings count in: the corner map's, as last seen.
  int32_t cityId = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Countdown();
  void ShowCity();

  std::vector<CommandInfo> commands_;
  WinGuildBattle::GuildRows guildRows_;
  WinGuildBattle::PlayerRows playerRows_;
  float nextRefresh_ = 0;
  float nextCountdown_ = 0;
  float lastPaidPress_ = -1000;
};
