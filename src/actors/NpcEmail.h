#pragma once
// NpcEmail: the mailbox NPC shows its notice effect while the player has
// unread mail and the mailbox is on screen. The mailbox mesh and the effect
// are found and loaded once, when the plug starts.
// Threads: main thread only.

#include "actors/NpcPlug.h"

class NpcEmail : public NpcPlug {
 public:
  static constexpr const char* kMailbox = "daoju_a_04";
  static constexpr const char* kEffectBundle = "fx_tip";
  static constexpr const char* kEffectAsset = "youxiang";

  void OnObjVisible();
  void OnObjInvisible();
  engine::SceneObject* Effect() const { return mailFX.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine FindMailbox();

  engine::Ref<engine::SceneObject> mailObj;
  engine::Ref<engine::SceneObject> mailFX;
};
