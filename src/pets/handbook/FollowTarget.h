#pragma once
// FollowTarget: keeps its object at a target's world position plus an
// offset, set in late update so that it follows wherever the target went in
// the frame (a card above the player's hand bone). Without a target it logs
// "目标为空！！！" instead.
//
// Threads: main thread only.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class FollowTarget : public engine::Component {
 public:
  FollowTarget() = default;
  FollowTarget(const FollowTarget& other) : engine::Component(other), target(other.target), offset(other.offset) {}
  static constexpr const char* kNoTarget = "目标为空！！！";

  engine::Ref<engine::SceneObject> target;
  engine::Vector3 offset;

  static void Register();

 protected:
  void LateUpdate() override;
};
