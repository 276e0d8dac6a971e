#pragma once
// The reward road as a test meets it: the reward manager's object made as
// the client's main object makes it (an object named after the registered
// class, carrying that class), and the item reward window read as the
// player sees it. A fixture calls Rewards::Register() (the reward road's own
// registration, which the app's makes too) before MakeRewardManager(), and
// loads the rows the window reads (LoadRewardWindowTables) unless it loads
// them itself.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/PackageTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace engine::testing {

inline constexpr const char* kRewardManagerClass = "RewardManager";
inline constexpr const char* kItemRewardWindow = "WinItemReward";

// The reward manager's object, kept across scenes; none when the class is
// not registered. Made once: a second call finds the first object.
inline SceneObject* MakeRewardManager() {
  if (!ComponentRegistry::Find(kRewardManagerClass)) return nullptr;
  if (SceneObject* held = SceneObject::FindRootByPath(kRewardManagerClass)) return held;
  SceneObject* holder = SceneObject::Create(kRewardManagerClass);
  DontDestroyOnLoad(holder);
  holder->AddComponent(kRewardManagerClass);
  return holder;
}

// The package's rows the item reward window reads beside the items' own:
// the quality colours of the game constants and the chat's line of a
// granted item. The fixture clears the table source when it ends.
inline void LoadRewardWindowTables() {
  UsePackageTables();
  Config::ConfigManager::Load<Config::GameConstant>(false);
  Config::ConfigManager::Load<Config::MessageContent>(false);
}

// One cell of the item reward window: the item id it is named after and
// the count its label shows.
struct RewardCell {
  std::string item;
  std::string count;
  bool operator==(const RewardCell&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const RewardCell& cell) {
  return out << cell.item << " x" << cell.count;
}

// The cells the open item reward window shows, in order; empty while no
// such window is open or before it has built its cells.
inline std::vector<RewardCell> RewardCellsShown() {
  std::vector<RewardCell> cells;
  auto manager = WindowManager::Instance();
  MainWin* win = manager ? manager->GetWindow(kItemRewardWindow) : nullptr;
  SceneObject* list = win && win->gameObject()->activeInHierarchy() ? win->gameObject()->Find("bg/scroll/mid") : nullptr;
  for (int i = 0; list && i < list->childCount(); ++i) {
    SceneObject* cell = list->GetChild(i);
    if (!cell->activeSelf()) continue;
    SceneObject* num = cell->Find("num");
    auto* label = num ? num->GetComponent<Text>() : nullptr;
    cells.push_back({cell->name(), label ? label->text() : std::string("<none>")});
  }
  return cells;
}

// Closes the open item reward windows (a grant while one is open is not
// shown, so a test that looks at the next grant closes the last first).
inline void CloseRewardWindows() {
  auto manager = WindowManager::Instance();
  while (MainWin* win = manager ? manager->GetWindow(kItemRewardWindow) : nullptr) win->Close();
}

}  // namespace engine::testing
