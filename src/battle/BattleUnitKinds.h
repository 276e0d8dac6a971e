#pragma once
// The three kinds of battle unit:
// - Pet: a fighting pet, the own player's or another's. Its model, its tap
//   collider, its halo (the ground ring that tells the controlled, own,
//   allied and hostile pets apart), its heterochrome material, the tap that
//   takes control of an own living pet, and the "ServerAIMove" move block
//   that the server's move frames hold until their stop.
// - Monster: a wild creature or boss: its model and its red halo.
// - Trap: a unit placed where the server says, with the model of its unit
//   row (none, silently, without a row).
// A unit without its table row logs and stays without a body.
//
// Threads: main thread only.

#include <memory>
#include <string>

#include "battle/FightCharacter.h"
#include "engine/core/Math.h"
#include "tables/BattleTables.h"
#include "tables/PetTables.h"

namespace engine {
class Asset;
class SceneObjectTemplate;
}  // namespace engine
class PetFormationMoveControl;

class Pet : public FightCharacter {
 public:
  static constexpr const char* kServerAIMove = "ServerAIMove";
  static constexpr const char* kHaloControlled = "FX_guangquan_green";
  static constexpr const char* kHaloOwn = "FX_guangquan_green_2";
  static constexpr const char* kHaloAlly = "FX_guangquan_bule_2";
  static constexpr const char* kHaloEnemy = "FX_guangquan_red";

  engine::Ref<Character> owner;
  int32_t standPlace = 0;
  Config::Ptr<Config::PetData> config;
  engine::Ref<PetFormationMoveControl> petMoveControl;

  void Init(const Pb::Battle_UnitData& R) override;
  void OnUnitMove(const Pb::Map_UnitMove& msg) override;
  void OnUnitStop(const Pb::Map_UnitStop& msg) override;
  // A tap on the pet (its collider).
  void OnPointerClick() { OnPointerClick_Do(); }
  // An own living pet becomes the controlled one.
  void OnPointerClick_Do();
  void ChangeGuangQuan(const std::string& resName);
  // The halo this pet gets by owner, team and control.
  std::string HaloName() const;
  bool IsOwn() const;
  engine::Vector3 guangquanScale() const { return guangquanScale_; }
  // The halo's asset name, once shown.
  const std::string& haloName() const { return haloName_; }

 protected:
  void CheckFormationPlace() override;

 private:
  engine::Routine LoadModel(std::string modelName, bool heterochrome, bool hasBossShield);
  void PlaceHalo(const std::shared_ptr<engine::Asset>& asset, const std::string& name);

  engine::Vector3 guangquanScale_ = engine::Vector3::one();
  std::string haloName_;
};

class Monster : public FightCharacter {
 public:
  engine::Ref<Character> owner;
  Config::Ptr<Config::MonsterData> monsterConfig;

  void Init(const Pb::Battle_UnitData& R) override;
  const std::string& haloName() const { return haloName_; }

 private:
  engine::Routine LoadModel(std::string modelName, bool hasBossShield);
  std::string haloName_;
};

class Trap : public FightCharacter {
 public:
  void Init(const Pb::Battle_UnitData& R) override;
};

// Gives a loaded body template to the unit: the instance under the unit at
// local position zero on "RoleModel", its scale the row's scale times the
// template's (or the row's alone, when `rowScaleOnly`); answers the halo
// scale (row scale over the template's x).
engine::Vector3 PlaceUnitBody(FightCharacter& unit, const engine::SceneObjectTemplate& tpl, const Config::UnitItem& row,
                              bool rowScaleOnly = false);
