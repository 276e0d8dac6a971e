#pragma once
// WinPetMainEvolvement: the evolution page of the pet window.
//
// Threads: main thread only.

#include <cstdint>

#include "ui/windows/WinPlug.h"

namespace engine {
class SceneObject;
}

class WinPetMainEvolvement : public WinPlug {
 public:
  WinPetMainEvolvement() = default;
  WinPetMainEvolvement(const WinPetMainEvolvement& other) : WinPlug(other) {}

  // The evolution-stage label of a kind: "<color={0}>{1}</color>" with the
  // stage's first colour of pet_depaCol and its name of evoStageName.
  static void GetPetJHName(int64_t ProtoId, engine::SceneObject* text);
};
