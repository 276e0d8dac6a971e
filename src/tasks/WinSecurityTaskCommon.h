#pragma once
// What the security, camp and family task windows share:
//
// - the automatic continuation: 1 s after each full refresh a window whose
//   task the tracker pursues hands it in or walks on to it;
// - opening a window by class name with or without the cover, the
//   instant-finish cost cell of the `Police_quick` item and the texts.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/WindowFilesFwd.h"

namespace engine {
class SceneObject;
}
class WinBase;

namespace specialtask {

inline constexpr float kContinueAfter = 1.0f;
inline constexpr int32_t kRoleExpItem = 100;
inline constexpr int32_t kPetExpItem = 101;

// A text by id, or the id itself when the language file lacks it.
std::string TextOf(const std::string& id);
// Opens `type` from `bundle`/`asset` by class name.
void OpenWindow(BundlePath bundle, MainWinFile asset, const std::string& type, bool cover, std::any param = {});
// The get-way window of one item, with the cover.
void OpenGetWay(int32_t itemId);
// Whether a window of that class is open.
bool IsOpen(const std::string& type);
// The held count of a pile item (none counts as 0).
int64_t Held(int32_t itemId);
// `Police_quick` of the default constant row: [?, item, count] (0 where missing).
int32_t QuickItem();
int32_t QuickNeed();
// Fills a cost cell's "Image" with the item's icon and "Text" with
// held/needed, red below the need and green otherwise; true when enough.
bool ShowQuickCost(WinBase* owner, engine::SceneObject* cell, int32_t itemId, int32_t need);
// Loads the item's `prop_icon` into the image of `node`.
void ShowItemIcon(WinBase* owner, engine::SceneObject* node, int32_t itemId);
// Removes the children of `parent` from index `keep` on.
void RemoveChildrenFrom(engine::SceneObject* parent, size_t keep);
// The tracker's selected task, when it is of `type`.
bool SelectedTaskIs(int32_t type);
void ClearSelectedTask();
// Tracks the player's task of `type` in the HUD's tracker, when it is open.
void TrackTaskOfType(int32_t type);
// A new-reward tip of one item.
void RewardTip(int32_t itemId, int64_t count);

}  // namespace specialtask
