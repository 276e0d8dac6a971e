/*
 * Fills a popup that presents one dress, and wires the buttons of a second, plainer popup. For the
 * dress, OnInit stores the id, Start finds the parts and hooks the taps, and Init looks up the
 * row, writes the name and hands over to ShowImage for the icon and quality frame. Start therefore
 * relies on OnInit having stored the id first. Both popups also send taps to a handler that only
 * parses the button's name; closing the dress popup goes through Exit.
 */
#include "items/RewardPopups.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "ui/localization/Localization.h"

namespace {

using engine::SceneObject;

// The button a tap landed on, read from its name; -1 for none.
int ButtonOf(const engine::PointerEventData& eventData) {
  SceneObject* pressed = eventData.pointerPress.get();
  if (!pressed) return -1;
  char* end = nullptr;
  // strtol leaves end at the start when no digit leads the name, so "ConfirmBtn" gives -1, while
  // "1" gives 1 and "2x" gives 2.
  const long value = std::strtol(pressed->name().c_str(), &end, 10);
  return end == pressed->name().c_str() ? -1 : static_cast<int>(value);
}

}  // namespace

// --- WinFashionReward ---

void WinFashionReward::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (const auto* dress = engine::ParamCast<int32_t>(&param)) id = *dress;
}

void WinFashionReward::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  FashionName = root->Find("bg/top/Text");
  attribute = root->Find("bg/info/Text");
  grids = root->Find("bg/mid/grid");
  icon = grids ? grids->Find("Item") : nullptr;
  ConfirmBtn = root->Find("bg/down/ConfirmBtn");
  ShareBtn = root->Find("bg/down/ShareBtn");
  MaskUI = root->Find("bgBtn");
  btnsArray = {ConfirmBtn, ShareBtn};
  const engine::Ref<WinFashionReward> self(this);
  for (const auto& button : btnsArray)
    AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, &WinFashionReward::ShowMenuUI), UIType::Other);
  // ConfirmBtn is already in btnsArray, so a tap on it reaches both ShowMenuUI and Exit; the mask
  // has Exit alone.
  for (SceneObject* closer : {MaskUI.get(), ConfirmBtn.get()})
    AddEventCallBack(closer, engine::EventTriggerType::PointerClick, UIPointerCallback(self, &WinFashionReward::Exit),
                     UIType::Other);
  Init();
}

void WinFashionReward::Init() {
  // 0 is the default that stays when OnInit got no int32_t; the popup then keeps its template's
  // text and picture.
  if (id == 0) return;
  fashinBas = Config::ClothesMainData::GetClothData(id);
  if (!fashinBas) {
    Qz::Logger::LogErrorFormat("WinFashionReward: 时装 {0} 不存在", id);
    return;
  }
  const std::string name = Localization::GetString(fashinBas->Clothes_name).value_or(fashinBas->Clothes_name);
  if (auto* label = FashionName ? FashionName->GetComponent<engine::Text>() : nullptr)
    label->SetText(Qz::Format("<color=#FCD22A>{0}</color>", name));
  ShowImage();
}

void WinFashionReward::ShowImage() {
  if (!fashinBas) return;
  const int32_t quality = fashinBas->prop_quality;
  const engine::Ref<SceneObject> grid = grids;
  auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
  const std::string name = Localization::GetString(fashinBas->Clothes_name).value_or(fashinBas->Clothes_name);
  // The callback may run after the popup is gone, so it holds the grid by weak reference and the
  // quality by value instead of this. With 8 children and quality 3, children 0 to 5 are visited,
  // 3 alone is left on, and 6 and 7 stay untouched.
  ItemCell::LoadSprite(this, ItemCell::kIconBundle, fashinBas->prop_icon, image, name, [grid, quality](bool) {
    SceneObject* frames = grid.get();
    if (!frames) return;
    // Only the first six children are quality frames; a quality beyond
    // them shows none.
    const int frameCount = std::min(frames->childCount(), kQualityChildren);
    for (int i = 0; i < frameCount; ++i) frames->GetChild(i)->SetActive(i == quality);
  });
}

void WinFashionReward::Exit(engine::PointerEventData&) { Close(); }

void WinFashionReward::ShowMenuUI(engine::PointerEventData& eventData) {
  // The name is parsed and goes no further: the share button has no action.
  (void)ButtonOf(eventData);
}

// --- WinReward ---

void WinReward::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  enterBtn = root->Find("enterBtn");
  UseBtn = root->Find("UseBtn");
  bgBtn = root->Find("bgBtn");
  btnsArray = {enterBtn, UseBtn, bgBtn};
  const engine::Ref<WinReward> self(this);
  for (const auto& button : btnsArray)
    AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, &WinReward::ShowBagUI), UIType::Other);
}

void WinReward::ShowBagUI(engine::PointerEventData& eventData) { (void)ButtonOf(eventData); }
