/*
 * Places the object at its target's position plus the offset in each late update; without a target
 * it stays put and a message is logged every time.
 */
#include "pets/handbook/FollowTarget.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "qz/Logger.h"

void FollowTarget::Register() { engine::ComponentRegistry::Register<FollowTarget>("FollowTarget"); }

void FollowTarget::LateUpdate() {
  engine::SceneObject* followed = target.get();
  if (!followed) {
    Qz::Logger::Log(kNoTarget);
    return;
  }
  gameObject()->SetPosition(followed->position() + offset);
}
