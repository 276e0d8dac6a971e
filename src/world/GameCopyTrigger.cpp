/*
 * Places a solid capsule at a dungeon entrance and opens the dungeon window when the player
 * touches it. Awake sets the layer and connects the contact and enter-game events; Init then takes
 * the entrance row and builds the body. OnTriggerEnter checks who touched it before it sets
 * IsTrigger, which blocks further openings until OnEntryGame clears it.
 */
#include "world/GameCopyTrigger.h"

#include <any>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "qz/Tools.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

// A member of a team who follows its captain (state 2) leaves the entrance
// to the captain.
bool FollowsCaptain() {
  // No user, no team, team id 0 or being the captain all count as not following; otherwise the
  // player's own teammate entry decides.
  const Model::User* me = Model::User::Me.get();
  const Model::TeamInfo* team = me ? me->m_TeamInfoData.get() : nullptr;
  if (!team || team->TeamID == 0 || team->CaptainID == me->ID) return false;
  const auto own = team->GetTeammateInfor(me->ID);
  return own && own->TeammateFollowState == 2;
}

}  // namespace

void GameCopyTrigger::Register() { engine::ComponentRegistry::Register<GameCopyTrigger>("GameCopyTrigger"); }

void GameCopyTrigger::Awake() {
  Qz::Tools::ChangeLayers(gameObject(), "RoleModel");
  listener.AddListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>(this, &GameCopyTrigger::OnEntryGame));
  Receive(engine::Physics::kOnTriggerEnter, &GameCopyTrigger::OnTriggerEnter);
}

// Removes the callback bound to this object, which must not be called once the object is gone.
void GameCopyTrigger::OnDestroy() { listener.RemoveAllListener(); }

void GameCopyTrigger::Init(const Config::CopyData& CD) {
  copyData = CD;
  const auto& p = copyData.copy_point;
  // A coordinate missing from the row counts as 0: a point of two numbers gets z 0.
  gameObject()->SetLocalPosition({p.size() > 0 ? p[0] : 0, p.size() > 1 ? p[1] : 0, p.size() > 2 ? p[2] : 0});
  auto* capsule = gameObject()->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(kRadius);
  capsule->SetHeight(kHeight);
  capsule->SetIsTrigger(false);
  auto* body = gameObject()->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
}

void GameCopyTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player") || IsTrigger) return;
  if (FollowsCaptain()) return;
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // Set after all the checks, so a following teammate or an absent window manager does not use up
  // the one opening.
  IsTrigger = true;
  const std::string bundle = WindowFileNames::BundlePathName(static_cast<int>(BundlePath::gamecopy_ui)).value_or("");
  const std::string file = WindowFileNames::MainWinFileName(static_cast<int>(MainWinFile::Copy)).value_or("");
  auto info = manager->CreateWindow(bundle, file, "WinCopy");
  // The window receives a list in fixed order: the way it was opened, then a reference to this
  // entrance.
  info->SetParam(std::any(std::vector<std::any>{std::any(kWindowFromTrigger), std::any(engine::Ref<GameCopyTrigger>(this))}));
  info->Open();
}
