#pragma once
// WinDPS: the battle's statistics page (battle_ui/DPS), a page of the
// battle window's statistics panel. For the pets of the player and the
// team mates it shows the damage dealt, taken or healed (the units' running
// records) as bars and as numbers or shares, with a total line, and
// redraws on every "UnitHPUpdate".
//
// The page collects its owners and pets once, when it first shows (its
// panel starts hidden) and knows its host window; a destroyed
// pet keeps its row and drops out of the sums. Shares are of absolute sums,
// so a pet's share passes 100 % when its record and the sum differ in sign.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "ui/windows/WinPlug.h"

class Character;
class FightCharacter;
class WinBattle;

class WinDPS : public WinPlug {
 public:
  enum class DataType : int32_t { Damage = 0, BeDamage = 1, Treat = 2, Count = 3 };
  enum class DataUser : int32_t { Me = 0, Teammate_1 = 1, Teammate_2 = 2, all = 3 };

  WinDPS() = default;
  WinDPS(const WinDPS& other) : WinPlug(other) {}

  engine::Ref<WinBattle> winBattle;
  DataType DataShowType = DataType::Damage;
  DataUser NowUser = DataUser::Me;
  bool IsShowPercent = false;
  int64_t currentShowUserID = 0;
  std::vector<int64_t> group;
  // Rows by pet unit id, in the order made.
  std::vector<std::pair<int64_t, engine::Ref<engine::SceneObject>>> petsInfo;
  std::vector<engine::Ref<FightCharacter>> MyTeamPetFormation;

  // The host hands itself over.
  void OnAddDPS(WinBattle* host);
  void InitPanel();
  void CheckPet();
  void UpdateThisPet(FightCharacter& pet);
  void UpdatePetShow();
  void UpdatePanel(DataType type, int64_t owner);
  void OnTypeUpdate();
  int64_t GetUserAllPetFightValue(DataType type, int64_t owner) const;
  int64_t GetAllPetFightValue(DataType type) const;
  int64_t GetOwnerID(int64_t unitId) const;
  void OnPetHPChange(Character* unit);
  void OnDamage() { ChooseType(DataType::Damage, "damage"); }
  void OnBear() { ChooseType(DataType::BeDamage, "bear"); }
  void OnTreat() { ChooseType(DataType::Treat, "treat"); }
  void OnShowType();
  void OnMe();
  void OnTeamMate_1();
  void OnTeamMate_2();
  void OnAll();
  // own / total, 0 for a total of 0; above 1 when own passes total.
  static float Share(int64_t own, int64_t total);
  // Appends a share as the page shows it: a percentage with one decimal and
  // grouped thousands, a tie rounded away from zero ("12.3%" for 0.1225,
  // "1,500.0%" for 15).
  static void AppendPercent(std::string& out, float share);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* Node(const char* path) const;
  void Mark(const char* parent, const char* chosen);
  void ChooseType(DataType type, const char* tab);
  void ChooseUser(DataUser user, int64_t owner, const char* tab);
  int64_t MyId() const;
  // Writes `value`, or `share` as a percentage when shares are shown, after
  // what text_ holds.
  void AppendValue(int64_t value, float share);

  MessengerListener listener;
  void Build();
  bool built_ = false;
  bool started_ = false;
  // The text being made for a label, kept so that its room is reused.
  std::string text_;
};
