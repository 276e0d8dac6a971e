#pragma once
// What the gacha windows share: the template steps, tips and taps, a text
// by id (the id itself when the language has none), boxes, the pool rows and
// payment kinds, the mystery power bar and the skip-animation preference.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "tables/RechargeTables.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"

class WinBase;
class WindowManager;
namespace Model {
class Gashapon;
class MysteryGashaponInfo;
}  // namespace Model

namespace gachaparts {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::OnTap;
using templateparts::RegisterOnce;
using templateparts::SetLabel;
using templateparts::Show;
using templateparts::Tip;

// Binds a tap with no click kind, so no click sound: the gacha windows'
// controls take their taps so.
inline void OnPlainTap(engine::Component* owner, engine::SceneObject* node, std::function<void()> action) {
  templateparts::OnTap(owner, node, std::move(action), UIPointerEventTrigger::UIType::Other);
}

inline constexpr const char* kBundle = "gashapon_ui";
inline constexpr const char* kSkipPref = "SkipGashaponAnimation";
inline constexpr const char* kCostConfigError = "待消耗物品配置出错！";
inline constexpr int32_t kGoldId = 1;
inline constexpr int32_t kMysteryTicket = 10050102;
inline constexpr int kMysterySlots = 3;
// WinCurrency's types shown in the gacha.
inline constexpr int kCurrencyVoucher = 6;
inline constexpr int kCurrencyMystery = 8;

std::string TextOf(std::string_view id);
WindowManager* Windows();
// An OK/Cancel box of localized title and text; OK runs `onOk` while
// `owner` lives.
void AskOkCancel(WinBase* owner, std::string_view titleId, const std::string& text, std::function<void()> onOk);

// The player's gacha state and its mystery part, or none.
Model::Gashapon* State();
Model::MysteryGashaponInfo* Mystery();
int32_t OpenPoolCount();
int32_t FullPower();

// The mystery power bar and its open button, as both gacha windows draw
// them: more than two open pools hide both; below full power the bar shows;
// else the button.
void DrawPower(engine::SceneObject* bar, engine::SceneObject* openButton);

// The stored skip-animation choice (false when none is stored).
bool SkipAnimationStored();
void StoreSkipAnimation(bool skip);

}  // namespace gachaparts
