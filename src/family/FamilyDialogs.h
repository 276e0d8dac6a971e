#pragma once
// The hall's small dialogs ("guild_ui", cover shown), each on the hall's
// close-all chain:
//
// - WinGuildUpgrade (guild_upgrade, [Pb::Family_Info, chain]): the current
//   and the next level's caps side by side, the fund against the cost; the
//   button asks for the level-up when a next level exists and the fund
//   reaches the cost, and the answer closes the dialog. At the top level
//   only the current column shows.
// - WinGuildNameModify (guild_name_modify, [Pb::Family_Info, chain]): the
//   leader's rename; at most 5 characters, blanks alone refused, the cost
//   tested, the name sent as typed and the dialog closed.
// - WinGuildNoticeModify (guild_notice_modify, the chain): the notice; the
//   answer closes it.
// - WinGuildJoinLvLimit (guild_join_lv_limit, [chain, Pb::Family_Info]): the
//   automatic admission's lowest level from the table's list or typed; OK
//   sends it and closes (a text that is not a whole number is logged and
//   sent as level 0), cancel puts the hall's toggle back.
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <optional>

#include "family/FamilyParts.h"
#include "protocol/family/family.pb.h"

class WinPetParent;

class WinGuildUpgrade : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinGuildUpgrade";
  void OnInit(std::any param) override;
  void InitData();
  void Upgrade();
  void RevFamilyLevelUpResponse(const Pb::Family_Level_Up_Response&);
  Pb::Family_Info family_Info;

 protected:
  void Awake() override;
  void Start() override;
};

class WinGuildNameModify : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinGuildNameModify";
  static constexpr int kNameLimit = 5;
  WinGuildNameModify();
  ~WinGuildNameModify() override;
  void OnInit(std::any param) override;
  void Confirm();
  Pb::Family_Info family_Info;

 protected:
  void Start() override;

 private:
  // Draws the cost's item picture as the pet windows draw an item.
  std::unique_ptr<WinPetParent> parent_;
};

class WinGuildNoticeModify : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinGuildNoticeModify";
  void OnInit(std::any param) override;
  void Confirm();
  void RevFamilyNoticeSetResponse(const Pb::Family_Notice_Set_Response&);

 protected:
  void Awake() override;
  void Start() override;
};

class WinGuildJoinLvLimit : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinGuildJoinLvLimit";
  void OnInit(std::any param) override;
  void InitData();
  void Confirm();
  void Cancel();
  void TogglePanel();
  Pb::Family_Info family_Info;

 protected:
  void Start() override;

 private:
  void SetArrow(float degrees);
};

namespace FamilyDialogs {
void Register();
}
