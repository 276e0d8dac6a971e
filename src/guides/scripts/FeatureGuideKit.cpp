/*
 * Stateless lookups that read the window manager, the current map or the player afresh on each
 * call, so a guide can repeat them every frame; a missing window, scene or player comes back as
 * null, false, -1 or id 0.
 */
#include "guides/scripts/FeatureGuideKit.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "home/WinHome.h"
#include "model/User.h"
#include "tables/MapTables.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace FeatureGuideKit {

WinHome* HudOnTop(WinHome* home) {
  engine::SceneObject* master = home ? home->GetHomeMasterControl() : nullptr;
  return master && master->activeInHierarchy() && Focused(home) ? home : nullptr;
}

engine::SceneObject* Under(const WinBase* win, const std::string& path) {
  engine::SceneObject* root = win ? win->gameObject() : nullptr;
  return root ? root->Find(path) : nullptr;
}

MainWin* Opened(const char* className) {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow(className) : nullptr;
}

bool Focused(const MainWin* win) {
  WindowManager* windows = WindowManager::Instance().get();
  // Without the test of win, a null window would match a null focus and count as focused.
  return win && windows && windows->FocusNormalWin() == win;
}

void MarkForPlayer(const char* prefix) {
  const Model::User* me = Model::User::Me.get();
  // For player 42 the prefix "FirstGashapon" writes the key "FirstGashapon42"; without a player
  // the key ends in 0.
  engine::PlayerPrefs::SetInt(std::string(prefix) + std::to_string(me ? me->ID : 0), 1);
}

int32_t MapType() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  return scene && scene->mapConfig ? scene->mapConfig->map_type : -1;
}

}  // namespace FeatureGuideKit
