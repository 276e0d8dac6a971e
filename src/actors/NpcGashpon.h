#pragma once
// NpcGashpon: the two capsule machines of the gacha NPC's model flash
// random pet icons on their screens: capsules on, 1.9 s, two icons drawn
// from the pet icon list (the last entry is never drawn), 3 s, capsules off,
// 0.1 s, again. Each screen shows exactly its sprite's area of the atlas
// through its own material's main-texture offset and scale.
//
// Enabling runs the set-up (find the machines under the model) unless it
// already ran; disabling stops both routines and forgets the set-up, so the
// next enabling finds the objects again and starts with an empty sprite
// cache. Threads: main thread only.

#include <cstdint>
#include <memory>

#include "actors/NpcPlug.h"

namespace engine {
class Sprite;
}

class NpcGashpon : public NpcPlug {
 public:
  static constexpr const char* kIconBundle = "prop_icon";

  // Shows `sprite` on `screen`'s own material.
  static void ApplySprite(engine::SceneObject* screen, const engine::Sprite& sprite);

  engine::SceneObject* Screen(int machine) const { return (machine == 1 ? GashaponScreen_1 : GashaponScreen_2).get(); }
  engine::SceneObject* Capsules(int machine) const { return (machine == 1 ? FX_1 : FX_2).get(); }
  int32_t maxCount() const { return MaxCount; }
  bool isInitialize() const { return IsInitialize; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine SetUp();
  engine::Routine Display();
  void SetCapsules(bool on);

  engine::Ref<engine::SceneObject> GashaponScreen_1;
  engine::Ref<engine::SceneObject> GashaponScreen_2;
  engine::Ref<engine::SceneObject> FX_1;
  engine::Ref<engine::SceneObject> FX_2;
  engine::Ref<engine::SceneObject> suduxian_1;
  engine::Ref<engine::SceneObject> suduxian_2;
  int32_t MaxCount = 0;
  bool IsInitialize = false;
  engine::RoutineHandle coroutineScreen;
  engine::RoutineHandle coroutineInit;
};
