#pragma once
// What the exploration, air-drop and offline-income windows share: the
// template steps, tips and taps, texts by id, the server clock in whole
// seconds, and the reward display of an item list. Tips here show the text as
// looked up (the lookup is not repeated).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"

class WinBase;
class WindowManager;

namespace exploreparts {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::OnTap;
using templateparts::RegisterOnce;
using templateparts::SetLabel;
using templateparts::Show;
using templateparts::Tip;
using UIType = UIPointerEventTrigger::UIType;

// The language's text of `id`, or the id when it has none.
std::string TextOf(std::string_view id);
WindowManager* Windows();
int64_t ServerNow();
// Item id -> count, in the order given.
using ItemCounts = std::span<const std::pair<int32_t, int64_t>>;
void ShowItems(ItemCounts items);

}  // namespace exploreparts
