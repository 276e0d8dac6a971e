#pragma once
// What the name plates read of their actors. The actor layer implements
// these views; tests use fakes. The current player is Model::User::Me.

#include <cstdint>
#include <memory>
#include <string>

#include "tables/Rows.h"

namespace Config {
struct CollectionData;
struct NPCData;
}  // namespace Config

namespace NamePlates {

// A character of the map: a player or another character.
class PlateCharacter {
 public:
  virtual ~PlateCharacter() = default;
  virtual int64_t Id() const = 0;
  virtual std::string NickName() const = 0;
  virtual int32_t HonourId() const { return 0; }
  virtual int64_t TitleId() const { return 0; }
  virtual bool IsPlayer() const { return false; }
  // Of players only.
  virtual int32_t CampId() const { return 0; }
  virtual bool InCampBattle() const { return false; }
  virtual bool InFamilyBattle() const { return false; }
  virtual int64_t FamilyBattleScore() const { return 0; }
  virtual int64_t FamilyId() const { return 0; }
  virtual std::string FamilyName() const { return ""; }
  virtual int32_t FamilyPosition() const { return 0; }
  virtual int64_t CaptainId() const { return 0; }
  // The decoration id worn in a decoration slot (4: the team logo); 0 for none.
  virtual int32_t Decoration(int32_t slot) const {
    (void)slot;
    return 0;
  }
  virtual int32_t EscortStarLevel() const { return 0; }
};

class PlateNpc {
 public:
  virtual ~PlateNpc() = default;
  virtual Config::Ptr<Config::NPCData> Row() const = 0;
  virtual int32_t Level() const = 0;
};

class PlateCollection {
 public:
  virtual ~PlateCollection() = default;
  virtual Config::Ptr<Config::CollectionData> Row() const = 0;
};

// A player figure on display.
class PlateFigure {
 public:
  virtual ~PlateFigure() = default;
  virtual std::string NickName() const = 0;
  virtual std::string FamilyName() const = 0;
  virtual int32_t HallId() const { return 0; }
};

class PlateFollower {
 public:
  virtual ~PlateFollower() = default;
  virtual std::string NickName() const = 0;
};

// A wild pet of the map.
class PlateWildPet {
 public:
  virtual ~PlateWildPet() = default;
  // Its capture area (a battle_field id).
  virtual int32_t FieldId() const = 0;
};


}  // namespace NamePlates
