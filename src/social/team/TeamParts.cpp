/*
 * Gives the team windows null-tolerant shortcuts to the player model, the scene tree and the
 * window manager. The standing checks build on Team and MyId, which read Model::User::Me afresh on
 * each call, so nothing is cached across a change of role or team. The window helpers go through
 * WindowManager and do nothing when it is absent. LoadSprite is the one asynchronous helper: its
 * result arrives in a callback after the call has returned.
 */
#include "social/team/TeamParts.h"

#include <charconv>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/Team.h"
#include "model/User.h"
#include "protocol/social/NDCTeam.h"
#include "tables/FamilyTables.h"
#include "tables/MapTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace teamparts {

// Returns a snapshot, so a caller may destroy the children while looping over it without shifting
// the indices still to be visited.
std::vector<engine::SceneObject*> Children(engine::SceneObject* parent) {
  std::vector<engine::SceneObject*> out;
  for (int i = 0; parent && i < parent->childCount(); ++i)
    if (engine::SceneObject* child = parent->GetChild(i); child && !child->isBeingDestroyed()) out.push_back(child);
  return out;
}

std::string LabelOf(engine::SceneObject* node) {
  auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
  return label ? label->text() : std::string();
}

std::string TextOf(std::string_view id) { return Localization::GetString(id).value_or(std::string(id)); }

std::string Escaped(std::string_view text) { return engine::RichText::Escape(text); }

int64_t NameNumber(const engine::SceneObject* node, int64_t fallback) {
  if (!node) return fallback;
  const std::string& name = node->name();
  int64_t value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole name has to be a number: "12" gives 12, while "12a", an empty name or a value too
  // large for int64_t gives the fallback.
  return error == std::errc() && end == name.data() + name.size() ? value : fallback;
}

Model::TeamInfo* Team() { return Model::User::Me ? Model::User::Me->m_TeamInfoData.get() : nullptr; }

int64_t MyId() { return Model::User::Me ? Model::User::Me->ID : 0; }

// A team record can exist while the player has no team, so a TeamID of 0 counts as no team.
bool InTeam() {
  const Model::TeamInfo* team = Team();
  return team && team->TeamID != 0;
}

bool IAmCaptain() {
  const Model::TeamInfo* team = Team();
  // The TeamID test comes first because without a role MyId is 0, which would equal an unset
  // CaptainID.
  return team && team->TeamID != 0 && team->CaptainID == MyId();
}

int32_t MapType() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  return scene && scene->mapConfig ? scene->mapConfig->map_type : 0;
}

NDCTeam* Controller() { return NDCTeam::Instance(); }

void Open(BundlePath bundle, MainWinFile asset, const char* type, bool cover, std::any param) {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  auto info = windows->CreateWindow(bundle, asset, type);
  info->SetShowCoverBack(cover);
  // The parameter has to be on the info before Open; an empty one is not passed on at all.
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

void Open(MainWinFile asset, const char* type, bool cover, std::any param) {
  Open(BundlePath::team_ui, asset, type, cover, std::move(param));
}

engine::SceneObject* OpenWindowObject(std::string_view type) {
  WindowManager* windows = WindowManager::Instance().get();
  MainWin* window = windows ? windows->GetWindow(type) : nullptr;
  return window ? window->gameObject() : nullptr;
}

void CloseWindow(std::string_view type) {
  WindowManager* windows = WindowManager::Instance().get();
  if (MainWin* window = windows ? windows->GetWindow(type) : nullptr) window->Close();
}

void LoadSprite(engine::Component* runner, std::string bundle, std::string name, engine::Image* image,
                std::function<void(engine::Image*)> done) {
  if (!runner || !image) return;
  // The load can outlive the picture, so the callback holds a Ref and looks the image up again
  // instead of keeping the raw pointer.
  const engine::Ref<engine::Image> target(image);
  runner->StartRoutine(BundleLoader::LoadAssetAsync(
      std::move(bundle), std::move(name),
      [target, done = std::move(done)](std::shared_ptr<engine::Asset> asset) {
        engine::Image* picture = target.get();
        if (!picture) return;
        picture->SetSprite(std::dynamic_pointer_cast<engine::Sprite>(asset));
        if (done) done(picture);
      },
      engine::AssetKind::Sprite));
}

int32_t Capacity(int32_t goal) {
  const auto row = Config::TeamData::GetTeamData(goal);
  return row ? row->MaxUserNum : 3;
}

int32_t FreePlaces(int32_t members) { return 3 - members; }

}  // namespace teamparts
