#pragma once
// The family battle's forts on the main map.
//
// FamilyBattleFort: a fort's flag with its fort row. Once a second it
// measures the distance to the own character: closer than 8 units it opens
// the fort's floating tip and keeps its record (one tip at a time: while
// another fort's tip is open, the record opens nothing and, kept until the
// player leaves this fort, opens nothing when that tip closes either), 8
// units or more closes its tip and drops the record. It joins the map
// scene's fort list while it lives.
//
// WinFamilyBattleFortTip ("objects_building"/"FamilyBattleFort", scene
// layer): the entry-button window over the fort, 1.5 units above it; its
// "hand" opens the family battle's map. It is placed on odd frames only,
// hidden behind the follow camera, while an NPC dialogue is open, or while
// `ishide` is set (the HUD and cutscenes hiding the interface).
//
// Threads: main thread only.

#include <any>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tables/FamilyTables.h"
#include "tables/Rows.h"
#include "ui/windows/HideFlag.h"
#include "world/WinEnterButton.h"

class MapScene;
class WindowInfo;

class FamilyBattleFort : public engine::Component {
 public:
  static constexpr float kReach = 8;

  Config::Ptr<Config::FamilyBattle> fort;
  engine::Ref<MapScene> scene;
  std::shared_ptr<WindowInfo> tipRecord;
  float nextCheck = 0;

  // Opens the family battle's map.
  static void OnClickInfo();
  // One distance check (the once-a-second schedule calls it).
  void CheckDistance();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

class WinFamilyBattleFortTip : public WinEnterButton {
 public:
  static constexpr const char* kClassName = "WinFamilyBattleFortTip";
  static inline HideFlag ishide;

  engine::Ref<FamilyBattleFort> fort;

  static void Register();
  // The base's OnInit, then the owning fort.
  void OnInit(std::any param) override;
  // Makes the tip belong to `target` and shows its hand.
  void ResetNpcData(FamilyBattleFort* target);

 protected:
  engine::SceneObject* TargetObject() const override;
  void OnHand() override { FamilyBattleFort::OnClickInfo(); }
  bool HiddenByClass() const override;
  engine::Vector2 Offset() const override { return {0, 0}; }
  engine::Vector3 AnchorOf(const engine::SceneObject& target) const override;
  // The hide flag hides the tip; otherwise it is placed on odd frames only.
  bool BeforePlacement() override;
};
