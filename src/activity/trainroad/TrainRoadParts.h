#pragma once
// What the three windows of this folder share: the template steps, tips and
// taps, texts by id, pictures from a bundle onto a node's image, the reward
// window for a reward row or a list of items as received, the server clock in
// whole seconds, and the time-of-day forms the windows write.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"

namespace Config {
struct Game_Reward;
}
class WinBase;
class WindowManager;

namespace trainroadparts {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::OnTap;
using templateparts::RegisterOnce;
using templateparts::SetLabel;
using templateparts::Show;
using templateparts::Tip;

// The language's text of `id`, or the id when it has none.
std::string TextOf(std::string_view id);
WindowManager* Windows();
// The server clock in whole seconds.
int64_t ServerNow();
// The picture `name` of `bundle` on the node's image (nothing without one).
void Picture(WinBase* runner, engine::SceneObject* node, const std::string& bundle, const std::string& name,
             bool nativeSize = false);
// The rows of a reward ([kind, item id, count, ...]) as the reward window
// shows them.
void ShowRewardRows(const Config::Game_Reward& reward);
// Item id and count pairs in the reward window, in the order given.
void ShowItems(const std::vector<std::pair<int32_t, int64_t>>& items);
// Local date and time of a server stamp: "MM-dd HH:mm:ss" parts.
std::string MonthDayTime(int64_t seconds);
// "yyyy-MM-dd HH:mm:ss" of a server stamp.
std::string DateTime(int64_t seconds);

}  // namespace trainroadparts
