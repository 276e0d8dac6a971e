#pragma once
// WinWarNewspaper: the arena's battle reports ("duelcenter_ui"/
// "WarNewspaper"), opened with the player's battle records. One row
// (battleRecordGrid) per record, the last record on top. Closing tells the
// server the reports were read (90022), once, and only when one was unread.
//
// battleRecordGrid: one report row: the outcome from the player's side,
// who fought whom, how long ago (days, hours, minutes or under a minute,
// against the server clock) and the player's rank change.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/Arena.h"
#include "ui/windows/MainWin.h"

class battleRecordGrid : public WinBase {
 public:
  static constexpr const char* kClassName = "battleRecordGrid";
  // The age text of a record `seconds` old.
  static std::string AgeText(int64_t seconds);

  std::optional<Model::ArenaBattleRecord> battleRecord;
  engine::Ref<engine::SceneObject> isWin, isFail, Describe, LastTime, isRise, isDecline, ranking;

 protected:
  void Start() override;

 private:
  void Draw();
};

class WinWarNewspaper : public MainWin {
 public:
  static constexpr const char* kClassName = "WinWarNewspaper";
  enum class WarNewspaper_btn_type : int32_t { bgBtn = 0 };

  static void Register();

  engine::Ref<engine::SceneObject> bgRect, bgBtn, Content, info_clone;
  std::vector<Model::ArenaBattleRecord> battleRecords;

  void OnInit(std::any param) override;
  void WinClose();
  // The rows in order, top first.
  std::vector<engine::SceneObject*> Rows() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::RoutineHandle closing_;  // the close routine
  // The player's arena data the reports came with: its records, which the
  // controller keeps current while the window is open, decide the read notice.
  std::shared_ptr<const Model::ArenaUserData> arenaData_;
};
