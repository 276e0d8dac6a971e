/*
 * Turns the camp level table into one list row per level. Start looks up the nodes, wires the
 * closing tap and calls Fill a single time; Fill copies the template row for each table entry and
 * writes its labels. The text helpers depend only on the level passed in, so they work without a
 * window, while PaintName changes the scene directly.
 */
#include "look/PrestigeDetial.h"

#include <cstdio>
#include <string>

#include "engine/core/ColorUtility.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "look/LookParts.h"
#include "tables/CampTables.h"
#include "ui/controls/TextEffects.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;

// The colour of a table's colour string ("RRGGBB" or "RRGGBBAA"); a string
// that does not parse leaves `color` as it was.
void ParseTableColor(const std::string& hex, engine::Color& color) {
  engine::ColorUtility::TryParseHtmlString("#" + hex, color);
}

// Two or more colours give a gradient, of which the first two count; the text's own colour is then
// left alone. Exactly one colour goes to the text itself, and none leaves the text colour as the
// template has it.
void PaintName(engine::SceneObject* name, const Config::CampData& level) {
  engine::Text* text = lookparts::TextOf(name);
  if (!text) return;
  auto* gradient = name->GetComponent<QzGradient>();
  const auto& colors = level.prestige_color;
  if (colors.size() > 1) {
    if (!gradient) gradient = name->AddComponent<QzGradient>();
    // The gradient's present colours are the starting values, so a string that fails to parse
    // keeps that end as it was.
    engine::Color top = engine::Color32{gradient->topColor}.ToColor();
    engine::Color bottom = engine::Color32{gradient->bottomColor}.ToColor();
    ParseTableColor(colors[0], top);
    ParseTableColor(colors[1], bottom);
    gradient->topColor = engine::Color32::FromColor(top);
    gradient->bottomColor = engine::Color32::FromColor(bottom);
    gradient->SetEnabled(true);
    return;
  }
  // A copied row may bring a gradient along, which would tint the plain colour.
  if (gradient) gradient->SetEnabled(false);
  if (colors.empty()) return;
  engine::Color color = text->color();
  ParseTableColor(colors[0], color);
  text->SetColor(color);
}

}  // namespace

void PrestigeDetial::Register() { engine::ComponentRegistry::Register<PrestigeDetial>(kClassName); }

// A maximum below 1 means the level is open upwards.
std::string PrestigeDetial::UpperBound(const Config::CampData& level) {
  return level.prestige_max < 1 ? "~" : std::to_string(level.prestige_max);
}

std::string PrestigeDetial::CaptureBonus(const Config::CampData& level) {
  // Per ten thousand, shown in per cent: 150 is 1.5, 200 is 2.
  const int32_t value = level.capture_add;
  std::string number = std::to_string(value / 100);
  // Integer division would drop the fraction, so only values that are not whole per cents go
  // through the floating-point format.
  if (value % 100 != 0) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value / 100.0);
    number = buffer;
  }
  return "+" + number + "%";
}

// The table value is per ten thousand of the price: 8500 is shown as 85, and 9000, a multiple of
// 1000, as the single digit 9. Values from 10000 to 10099 count as the full price.
std::string PrestigeDetial::Discount(const Config::CampData& level) {
  const int32_t d = level.shop_discount;
  if (d / 100 == 100) return "-";
  return Localization::StrFormat(kDiscountText, d % 1000 != 0 ? d / 100 : d / 1000);
}

void PrestigeDetial::Start() {
  MainWin::Start();
  // Without this guard a second Start would append all the rows again.
  if (_filled) return;
  _filled = true;
  engine::SceneObject* root = gameObject();
  Content = NodeRef(root, "bg/Property/ViewPort/Content");
  PropertyItem = NodeRef(Content.get(), "PropertyItem");
  mMask = NodeRef(root, "mask");
  const engine::Ref<PrestigeDetial> self(this);
  AddEventCallBack(mMask.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::UICloseButton);
  Fill();
}

void PrestigeDetial::Fill() {
  engine::SceneObject* list = Content.get();
  engine::SceneObject* item = PropertyItem.get();
  if (!list || !item) return;
  for (const auto& [id, level] : Config::CampData::CampDataConfigDic) {
    if (!level) continue;
    engine::SceneObject* row = engine::Instantiate(item, list);
    row->SetName(std::to_string(level->prestige_lvl));
    SetLabel(Child(row, "prestige_lvl"), std::to_string(level->prestige_lvl));
    SetLabel(Child(row, "prestige_name"), level->prestige_name);
    PaintName(Child(row, "prestige_name"), *level);
    SetLabel(Child(row, "prestige_min"), std::to_string(level->prestige_min));
    SetLabel(Child(row, "prestige_max"), UpperBound(*level));
    SetLabel(Child(row, "capture_add"), CaptureBonus(*level));
    SetLabel(Child(row, "shop_discount"), Discount(*level));
    // Activated last, so a template kept inactive still yields visible rows, already filled.
    row->SetActive(true);
  }
}
