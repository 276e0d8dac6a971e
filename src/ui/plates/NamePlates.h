#pragma once
// The name plates and speech bubbles above the actors of a map scene. Each
// kind is a record that fills one plate object (made from the kind's
// template) from its actor and releases it again; the scene-name overlay
// keeps a pool per kind, reuses a plate whose isUsing is false, and places,
// scales and orders the plates in use every frame.
//
// Plate elements are children of the plate object found by path ("name",
// "Up/TeamLogo", "talk/content", ...); a missing element is left alone.
// Logos and title pictures load asynchronously through the bundle loader; a
// logo that arrives after its plate was released or reused joins the holder
// only while it is still empty.
//
// Speech bubbles draw their line uniformly from every line of the NPC or the
// capture area (through Config::TableHooks::RandomRange).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/plates/PlateActors.h"
#include "ui/windows/tips/WorldUIObject.h"

namespace engine {
class Asset;
}  // namespace engine

namespace NamePlates {

// Clones a loaded team-logo template into `holder` at its origin while the
// holder is still there and empty; a logo for a holder filled or gone
// meanwhile is dropped.
void AttachTeamLogo(const engine::Ref<engine::SceneObject>& holder, const std::shared_ptr<engine::Asset>& asset);

// The shared colours of the plates (Qz.Tools.Colors).
struct Colors {
  static constexpr engine::Color32 red{255, 84, 55, 255};
  static constexpr engine::Color32 green{1, 206, 1, 255};
  static constexpr engine::Color32 blue{60, 143, 252, 255};
  static constexpr engine::Color32 white{255, 255, 255, 255};
};

// The common base: the plate object and its scale when made.
class PlateRecord : public WorldUIObject {
 public:
  explicit PlateRecord(engine::SceneObject* plate);
  bool isUsing = false;

 protected:
  engine::SceneObject* Element(const std::string& path) const;
  void SetText(const std::string& path, const std::string& text) const;
  void SetTextColor(const std::string& path, engine::Color32 color) const;
  void SetShown(const std::string& path, bool shown) const;
  void ShowPlate(bool shown) const;
};

class RoleNameData : public PlateRecord {
 public:
  RoleNameData(std::shared_ptr<PlateCharacter> character, engine::SceneObject* plate);
  std::shared_ptr<PlateCharacter> ch;
  float nametextLength = 0;

  void SetName(std::shared_ptr<PlateCharacter> character);
  void UpdateScore();
  void ChangeNameColor();
  void CleanName();

  // "<size=16>{rank}</size>  {nickname}" with the rank name coloured by
  // honour band; the bare nickname below honour 1. The nickname is the
  // player's own choice and goes in escaped.
  static std::string NameText(int32_t honourId, const std::string& nickName);
};

class NpcNameData : public PlateRecord {
 public:
  NpcNameData(std::shared_ptr<PlateNpc> npc, engine::SceneObject* plate);
  std::shared_ptr<PlateNpc> ch;
  engine::SceneObject* nametext = nullptr;
  float speakTime = 0;
  bool isSpeaking = false;

  void SetName(std::shared_ptr<PlateNpc> npc);
  void SetSpeak();
  void CleanSpeak();
  void CleanName();
  void LateCleanNpcName(const std::string& time);

  // The name colour of an NPC of that type and level seen by a player of that level.
  static engine::Color32 NameColor(int32_t npcType, int32_t npcLevel, int32_t playerLevel);
};

class RideGoodNameData : public PlateRecord {
 public:
  RideGoodNameData(std::shared_ptr<PlateCharacter> owner, engine::SceneObject* plate, engine::SceneObject* good);
  std::shared_ptr<PlateCharacter> ch;
  engine::Ref<engine::SceneObject> anchorGood;

  void SetName(std::shared_ptr<PlateCharacter> owner, engine::SceneObject* good);
  void CleanName();
};

class CollectionNameData : public PlateRecord {
 public:
  CollectionNameData(std::shared_ptr<PlateCollection> point, engine::SceneObject* plate);
  std::shared_ptr<PlateCollection> ch;
  void SetName(std::shared_ptr<PlateCollection> point);
  void CleanName();
};

class MapPlayerShowNameData : public PlateRecord {
 public:
  MapPlayerShowNameData(std::shared_ptr<PlateFigure> figure, engine::SceneObject* plate);
  std::shared_ptr<PlateFigure> ch;
  void SetName(std::shared_ptr<PlateFigure> figure);
  void CleanName();
};

class FollowSummonNameData : public PlateRecord {
 public:
  FollowSummonNameData(std::shared_ptr<PlateFollower> follower, engine::SceneObject* plate);
  std::shared_ptr<PlateFollower> ch;
  void SetName(std::shared_ptr<PlateFollower> follower);
  void CleanName();
};

class MapUnitSpeakData : public PlateRecord {
 public:
  MapUnitSpeakData(std::shared_ptr<PlateWildPet> pet, engine::SceneObject* plate);
  std::shared_ptr<PlateWildPet> ch;
  float speakTime = 0;
  void SetSpeak(std::shared_ptr<PlateWildPet> pet);
  void CleanName();
};

}  // namespace NamePlates
