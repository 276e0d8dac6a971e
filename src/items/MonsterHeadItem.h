#pragma once
// MonsterHeadItem: a component of the bag's family with no state and no
// behaviour. It is registered by class name so that a template can carry
// it; nothing in the game adds it.
//
// Threads: main thread only.

#include "engine/core/Component.h"

class MonsterHeadItem : public engine::Component {
 public:
  static constexpr const char* kClassName = "MonsterHeadItem";
};
