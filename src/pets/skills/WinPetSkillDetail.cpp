/*
 * Fills a popup with one skill's figures and its description. OnInit unpacks the opening parameter
 * into the fields of one of two modes, and Start later reads those fields to pick the skill row
 * and level, so OnInit has to run first. Start then writes the labels and fits the text's height
 * to the description built by the static Description.
 */
#include "pets/skills/WinPetSkillDetail.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "pets/skills/SkillPageParts.h"
#include "qz/Logger.h"
#include "qz/Format.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using SkillKindOf = Config::SkillInfoItem::SkillType;

// No separators, at most two decimals, no trailing zeros.
std::string DetailNumber(double v) { return Qz::FormatArg(v).ToString("#####0.##"); }

}  // namespace

void WinPetSkillDetail::OnInit(std::any param) {
  // A parameter of another type, or an empty list, leaves the defaults: mode Pet_Skill with an
  // empty id, which Start treats as a missing skill.
  const auto* args = engine::ParamCast<std::vector<std::any>>(&param);
  if (!args || args->empty()) return;
  if (const auto* mode = engine::ParamCast<MenuType>(&(*args)[0])) menuType = *mode;
  if (menuType == MenuType::Pet_Skill && args->size() >= 2) {
    if (const auto* skill = engine::ParamCast<Model::Pet::PetSkill*>(&(*args)[1]); skill && *skill) {
      // Id and level are copied out, so the window does not keep the pet's skill pointer after
      // this call.
      petSkillId = (*skill)->Id;
      petSkillLv = (*skill)->Lv;
    }
  } else if (menuType == MenuType::Pet_Equip && args->size() >= 2) {
    if (const auto* row = engine::ParamCast<Config::Ptr<Config::SkillInfoItem>>(&(*args)[1])) skillInfoItem = *row;
    if (args->size() >= 3)
      if (const auto* level = engine::ParamCast<int32_t>(&(*args)[2])) lv = *level;
  }
}

std::string WinPetSkillDetail::Description(const Config::SkillInfoItem& row, int32_t level) {
  if (row.stateparams.empty()) return SkillPageParts::Text(row.info);
  std::vector<std::string> values;
  for (size_t k = 0; k < row.stateparams.size(); ++k) {
    // levelparams runs parallel to stateparams: only a 1 at the same index scales the value, and a
    // missing entry means fixed. With stateparams {20, 3}, levelparams {0, 1} and level 5 the
    // texts are "20" and "15".
    const bool scaled = k < row.levelparams.size() && row.levelparams[k] == 1;
    values.push_back(DetailNumber(row.stateparams[k] * (scaled ? level : 1)));
  }
  std::vector<Qz::FormatArg> args(values.begin(), values.end());
  return Qz::FormatArgs(row.info, args);
}

void WinPetSkillDetail::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  // The close is bound before the skill is looked for: bound after the stop
  // for a missing skill, it would leave a window that no click can close.
  AddEventCallBack(
      root, engine::EventTriggerType::PointerClick,
      UIPointerCallback(engine::Ref<WinPetSkillDetail>(this), [this](engine::PointerEventData&) { Close(); }),
      UIType::CommonButton);
  Config::Ptr<Config::SkillInfoItem> row;
  int32_t level = 0;
  if (menuType == MenuType::Pet_Equip) {
    // The cast only gives both modes one variable type; the row is read and never written below.
    row = std::const_pointer_cast<Config::SkillInfoItem>(skillInfoItem);
    level = lv;
  } else if (!petSkillId.empty()) {
    row = Config::SkillInfoItem::GetItem(petSkillId);
    level = petSkillLv;
  }
  if (!row) {
    Qz::Logger::Log("技能为null");
    return;
  }
  const bool passive = row->skill_type == static_cast<int32_t>(SkillKindOf::被动技能);
  engine::SceneObject* img = root->Find("bg/bg1/img");
  templateparts::Show(img, row->skill_depa != 0);
  // Passive skills share the sprite S_P_0, while another skill with skill_depa 3 gets S_P_3. With
  // skill_depa 0 the image is hidden and no sprite is requested.
  if (row->skill_depa != 0) SkillPageParts::Sprite(this, Localization::GetLangBundle(), fmt::format("S_P_{}", passive ? 0 : row->skill_depa), img);
  templateparts::SetLabel(root->Find("bg/bg1/title"), row->name);
  templateparts::SetLabel(root->Find("bg/bg1/lv"), fmt::format("Lv:{}", level));
  templateparts::Show(root->Find("bg/bg1/lv"), menuType == MenuType::Pet_Skill);
  templateparts::SetLabel(root->Find("bg/bg2/0/item0/Text1"), fmt::format("{}%", row->skill_power));
  templateparts::SetLabel(root->Find("bg/bg2/0/item1/Text1"), SkillPageParts::Text(row->range == 1 ? "-400358" : "-400359"));
  templateparts::SetLabel(root->Find("bg/bg2/0/item2/Text1"),
           SkillPageParts::Text(row->skill_type == 1 ? "-400355" : row->skill_type == 2 ? "-400356" : "-400357"));
  templateparts::SetLabel(root->Find("bg/bg2/0/item3/Text1"), std::to_string(row->pp));
  // A passive skill shows a fixed text in place of its cooldown.
  templateparts::SetLabel(
      root->Find("bg/bg2/0/item4/Text1"),
      passive ? SkillPageParts::Text("-300111") : Localization::StrFormat("-400481", static_cast<float>(row->cd)));
  engine::SceneObject* scroll = root->Find("bg/bg3/scroll");
  engine::SceneObject* text = scroll ? scroll->FindChild("Text1") : nullptr;
  templateparts::SetLabel(text, Description(*row, level));
  // The rebuild follows the label change and precedes the height reading, so the measurement
  // belongs to the new text. A preferred height of 118 gives a height of 120, with the width kept.
  if (auto* rect = scroll ? scroll->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  auto* textRect = text ? text->GetComponent<engine::RectTransform>() : nullptr;
  auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
  if (textRect && label) textRect->SetSizeDelta({textRect->sizeDelta().x, label->preferredHeight() + 2});
}
