/*
 * Keeps the list behind the family windows' close-all chain and ties each window to it. JoinChain
 * stores the shared chain in the window and adds the window to it; OnDestroy takes the window off
 * before the base class tears down. The free functions are null-tolerant lookups, so a missing
 * node, HUD, player or scene yields an empty or zero result instead of a crash.
 */
#include "family/FamilyParts.h"

#include <algorithm>

#include "actors/HomeWindow.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/Family.h"
#include "model/User.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "protocol/family/NDCFamily.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

void FamilyCloseChain::Add(MainWin* window) {
  if (!window) return;
  for (const auto& held : windows_)
    if (held.get() == window) return;
  windows_.emplace_back(window);
}

void FamilyCloseChain::Remove(MainWin* window) {
  // Sweeps out references that have gone empty as well as the window asked for, so dead entries do
  // not pile up on a long-lived chain.
  std::erase_if(windows_, [window](const engine::Ref<MainWin>& held) { return !held || held.get() == window; });
}

void FamilyCloseChain::Invoke() {
  // The loop walks a copy because closing a window can lead to its OnDestroy and so to Remove,
  // which erases from windows_ and would invalidate the iteration.
  const std::vector<engine::Ref<MainWin>> now = windows_;
  for (const auto& held : now)
    if (MainWin* window = held.get()) window->Close();
}

namespace familyparts {

std::string TextOfId(const std::string& id) { return Localization::GetString(id).value_or(id); }

std::string Inert(std::string_view text) { return engine::RichText::Escape(text); }

engine::Text* TextOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Text>() : nullptr; }

std::string TextIn(engine::SceneObject* node) {
  engine::Text* label = TextOf(node);
  // A missing label and an empty one both read as "", so callers cannot tell them apart.
  return label ? label->text() : std::string();
}

MainWin* Home() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow("WinHome") : nullptr;
}

void OpenGuildMain(std::vector<std::any> parameters) {
  if (MainWin* home = Home()) home->Invoke("OpenGuildMain", std::move(parameters));
}

void ShowHome() {
  if (Home()) HomeWindow::ControlHomeActive(true, false);
}

void SetWidth(engine::SceneObject* node, float width) {
  auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  auto size = rect->sizeDelta();
  size.x = width;
  rect->SetSizeDelta(size);
}

int64_t MyRoleId() { return Model::User::Me ? Model::User::Me->ID : 0; }

int32_t MyPosition() {
  const Model::User* me = Model::User::Me.get();
  // Family data may exist with FamilyID 0; that counts as no family, whatever member type it still
  // holds.
  if (!me || !me->m_FamilyData || me->m_FamilyData->FamilyID == 0) return 0;
  return static_cast<int32_t>(me->m_FamilyData->m_GuildMemberType);
}

int32_t CurrentCity() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  return scene ? scene->nowCityId : 0;
}

void OnPlainTap(engine::Component* owner, engine::SceneObject* node, std::function<void()> action) {
  templateparts::OnTap(owner, node, std::move(action), UIPointerEventTrigger::UIType::Other,
                       templateparts::EarlierTaps::Replace);
}

}  // namespace familyparts

void FamilyWin::JoinChain(CloseChain chain) {
  if (!chain) return;
  chain_ = std::move(chain);
  chain_->Add(this);
}

NDCFamily* FamilyWin::Family() { return NDCFamily::Instance(); }

void FamilyWin::OnDestroy() {
  if (chain_) chain_->Remove(this);
  MainWin::OnDestroy();
}
