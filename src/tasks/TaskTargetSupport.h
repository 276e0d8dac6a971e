#pragma once
// What the pursuit of a task (TaskGotoPath.cpp) and its arrivals
// (TaskTargetArrival.cpp) share: the task types, NPC functions, shop panels
// and unlock rows they name, the window-wait starts kept per task, and the
// small lookups of the player, the scene, the windows and a target's
// condition. Internal to the tasks library.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "tables/Rows.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

class MainWin;
class MapScene;
class Player;
namespace Config {
struct CampBaseData;
}
namespace Model {
class TaskTargetState;
}

namespace TaskTargetSupport {

// Task types handed in at an NPC of their function.
inline constexpr int32_t kSecurityType = 7;
inline constexpr int32_t kTrialType = 12;
inline constexpr int32_t kFamilyType = 13;
// NPC functions (NPC::NpcShopType).
inline constexpr int32_t kShopArena = 1;
inline constexpr int32_t kShopRunning = 2;
inline constexpr int32_t kShopSecurity = 3;
inline constexpr int32_t kShopAppraisal = 4;
inline constexpr int32_t kShopGashapon = 5;
inline constexpr int32_t kShopPepsihouse = 16;
inline constexpr int32_t kShopTransport = 23;
inline constexpr int32_t kShopFamilyTask = 25;
inline constexpr int32_t kCopyMapType = 2;
// The unlock rows of the arena and the clubs.
inline constexpr int32_t kArenaUnlockRow = 5;
inline constexpr int32_t kPersonalClubRow = 13;
inline constexpr int32_t kNationalClubRow = 14;
// Window waits: the family window's follow-up, and the clubs' (which ends
// after its first wait).
inline constexpr int32_t kGuildWaitType = 26;
inline constexpr int32_t kClubWaitType = 23;

Player* Me();
MapScene* Scene();
WindowManager* Windows();
// A table text with its arguments; shown as it stands when it cannot be
// formatted.
template <class... Args>
void TipFormatted(const char* id, float seconds, const Args&... args) {
  const std::string text = Localization::GetString(id).value_or(id);
  templateparts::Tip(Localization::StrFormat(text, args...), seconds, false);
}
int32_t Param(const Config::Array<int32_t>& condition, size_t index);
// The condition row a target names; none when the limit lacks it.
const Config::Array<int32_t>* ConditionOf(const Model::TaskTargetState& target);
// `win` is the open window of that class.
bool OpenWindowNamed(MainWin* win, const char* className);
// Opens a window by its class name.
void Open(BundlePath bundle, MainWinFile asset, const char* className, bool cover, bool fullScreen = false,
          std::any param = {});
// The camp row of the player's camp; none without a camp.
Config::Ptr<Config::CampBaseData> MyCamp();

}  // namespace TaskTargetSupport
