#pragma once
// What the shared and personal challenge-club windows share: a club row's
// head (picture "Club{hall}", "hall — NPC" name, level), the first
// selection (the last club whose NPC stands within 5 units) and the scroll
// that shows it, the holder of a club's city, the boss-monster and
// last-blow reward panels, and the club NPC lookups of the challenge.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
namespace Config {
struct ClubBattleData;
}
namespace Pb {
class UserBaseInfo;
}
class NPC;
class NDCMap;
class WinBase;

namespace clubparts {

inline constexpr float kNearUnits = 5;
inline constexpr int kVisibleRows = 5;
inline constexpr int32_t kWorldMap = 1;

int32_t ParseId(const std::string& name);
std::string HallName(const Config::ClubBattleData& row);
std::string NpcName(const Config::ClubBattleData& row);
// The club NPC on the current map, or none (logged as the game logs it).
NPC* ClubNpc(const Config::ClubBattleData& row, bool logMissing);
// The distance from the own body to the NPC (infinite without a body).
float DistanceToMe(NPC* npc);
// When the club's NPC stands `kNearUnits` or more away and its table row
// places it, walks there, calls `arrived` at the end of the walk and answers
// true; false when it is near (or not placed).
bool WalkToClubNpc(NPC* npc, const Config::ClubBattleData& row, std::function<void()> arrived);
// True on a world map; else the tip "-400782".
bool OnWorldMap();
// The price of a shared-boss entry without a shared attempt.
inline constexpr int64_t kPaidEntryDiamonds = 200;
// Enters the shared boss of `row` next to its NPC (180001, boss type 2):
// straight in with a shared attempt left, else after the OK of the
// paid-entry box (the recharge offer below the price).
void EnterSharedBoss(std::shared_ptr<const Config::ClubBattleData> row);

// A copy of `templ` under `content` named by the boss id, shown, with its
// picture, name and level.
engine::SceneObject* BuildRow(engine::SceneObject* templ, engine::SceneObject* content,
                              const Config::ClubBattleData& row);
// Lays the rows or cells below `node` out now.
void Relayout(engine::SceneObject* node);
// The first selection: the first row's boss, or the last club whose NPC
// stands within 5 units.
int32_t FirstSelection(engine::SceneObject* content, const std::vector<std::pair<int32_t, engine::Ref<NPC>>>& npcs);
// Scrolls `content` so that the selected row shows: k rows of the
// template's height, k the selected row's place, or n - 5 once that place
// is within five rows of the end (negative for fewer than five rows).
void ScrollTo(engine::SceneObject* content, engine::SceneObject* templ,
              const std::vector<engine::Ref<engine::SceneObject>>& rows, int32_t selected);

// The leader of the family that holds the club's city, or none.
std::shared_ptr<Pb::UserBaseInfo> Holder(const NDCMap* map, const Config::ClubBattleData& row);
void ShowMonster(WinBase* win, engine::SceneObject* panel, const Config::ClubBattleData& row);
// Rebuilds the last-blow reward's cells beside `templ`.
void ShowReward(engine::SceneObject* templ, const Config::ClubBattleData& row);
// The same, with the cells made under `parent` instead of beside the
// template.
void ShowReward(engine::SceneObject* templ, engine::SceneObject* parent, const Config::ClubBattleData& row);

}  // namespace clubparts
