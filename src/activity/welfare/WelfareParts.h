#pragma once
// What the welfare pages share: their controller, the player's welfare
// model, the online seconds, the unlock minutes of a limit row, a reward's
// items with nested rewards expanded, and the window kit's tips, taps and
// labels.
//
// Threads: main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <functional>

#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine
namespace Model {
class Welfare;
class User;
}  // namespace Model
class NDCWelfare;

namespace welfareparts {

// A nested reward (kind 3) deeper than this is not followed: a guard, as a
// reward row that names itself would recurse until the stack overflows.
constexpr int kMaxRewardDepth = 8;
constexpr int32_t kNestedRewardKind = 3;

NDCWelfare* Controller();
Model::User* Me();
Model::Welfare* Welfare();

// The role's online seconds: the server's count plus the seconds since the
// role logged in.
int64_t OnlineSeconds();
// The second value of the first condition of a limit row (the unlock
// minutes of a wheel or fortune-cat stage); none without the row or value.
std::optional<int32_t> LimitMinutes(int32_t limitId);

// The items of a reward row in order, each nested reward (kind 3) listed in
// its place, at most kMaxRewardDepth deep; a missing row is skipped and
// logged.
std::vector<std::vector<int32_t>> RewardItems(int32_t rewardId);
// The first item of a reward that is not a nested reward, following nested
// rewards; none when there is none.
std::optional<std::vector<int32_t>> FirstRealItem(int32_t rewardId);

using templateparts::OnTap;
using templateparts::SetLabel;
using templateparts::Tip;
void SetInteractable(engine::SceneObject* node, bool interactable);
bool Interactable(engine::SceneObject* node);
// "m:ss": whole minutes and two-digit seconds.
std::string Countdown(int64_t seconds);

}  // namespace welfareparts
