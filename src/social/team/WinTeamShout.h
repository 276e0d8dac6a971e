#pragma once
// WinTeamShout ("team_ui"/"TeamShout"): the captain's advert of the team.
// Three lines composed once from what the team window shows (target, level
// range, members and free places), sent to the group channel with the
// team's target attached, or to the family channel with a family call.
// Without a family the family shout shows a tip and the window stays.
// Free places are three seats less the members. A custom target is sent
// as typed; only its label shows it made safe for rich text.
//
// Also here: the captain's list of join applications WinControlApplyList
// ("ApplyList") and its row WinApplyInforSingle. Rows leave only when the
// server reports the application gone; agree-all never agrees beyond the
// team's free places.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "model/Team.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class Team_ApplyRemoved_Notify;
}
class PlayerIcon;

class WinTeamShout : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTeamShout";
  enum ShoutType { ST_TeamShout = 0, ST_FamilyShout = 1, ST_Count = 2 };

  void SetTeamShout();
  void SendShout(ShoutType type);
  // The three lines as shown, joined by ", ": what a shout sends.
  std::string Content() const;

 protected:
  void Start() override;

 private:
  static constexpr const char* kLinePaths[] = {"BG/TeamTargeText", "BG/LvLimitText", "BG/ContentText"};
  // The lines as the player reads them (the labels hold their escaped form).
  std::array<std::string, 3> lines_;
};

class WinApplyInforSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinApplyInforSingle";
  using Apply = Model::TeamInfo::TeamApplyReq;

  void SetApplyData(std::shared_ptr<Apply> data);
  const std::shared_ptr<Apply>& ApplyData() const { return apply_; }
  void Agree();
  void Ignore();

 private:
  std::shared_ptr<Apply> apply_;
  engine::Ref<PlayerIcon> icon_;
};

class WinControlApplyList : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<int64_t> kUpdateApplyList{"UpdateApplyList"};
  static constexpr const char* kClassName = "WinControlApplyList";
  enum ButtonType { BT_RefuseAll = 0, BT_AgreeAll = 1, BT_Count = 2 };

  void UpdateApplyList(int64_t id);
  void OnTeamApplyRemoved(const Pb::Team_ApplyRemoved_Notify& notice);
  void Bulk(ButtonType type);
  size_t rowCount() const { return rows_.size(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void AddRow(const std::shared_ptr<WinApplyInforSingle::Apply>& apply);

  engine::Ref<engine::SceneObject> group_, template_, noApply_;
  std::map<int64_t, engine::Ref<WinApplyInforSingle>> rows_;
};
