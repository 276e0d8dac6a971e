#pragma once
// What the exploration, air-drop and offline-income windows share: the
// template steps, texts by id, tips, the server clock in whole seconds,
// clicks bound to a window's life, and the reward display of an item map.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"

class WinBase;
class WindowManager;

namespace exploreparts {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::RegisterOnce;
using templateparts::SetLabel;
using templateparts::Show;
using UIType = UIPointerEventTrigger::UIType;

// The language's text of `id`, or the id when it has none.
std::string TextOf(std::string_view id);
WindowManager* Windows();
void Tip(std::string_view textId, float seconds = 3);
int64_t ServerNow();
// A click on `button` runs `action` while `owner` lives.
void Bind(WinBase* owner, engine::SceneObject* button, UIType kind, std::function<void()> action);
void ShowItems(const std::map<int32_t, int64_t>& items);

}  // namespace exploreparts
