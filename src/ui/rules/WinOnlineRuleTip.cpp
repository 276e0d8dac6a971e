/*
 * Start does all the work in one pass: it resolves the nodes, with lookups below "Bg" tolerating a
 * missing parent, then copies the configuration into them, and last binds the mask click, which
 * needs no configuration row.
 */
#include "ui/rules/WinOnlineRuleTip.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "qz/Format.h"
#include "tables/ActivityTables.h"

namespace {

// A rule with fewer than two entries still gets its row: {"a"} yields "a:" and an empty value
// instead of a read past the end.
std::string_view At(const Config::Array<Config::Text>& line, size_t i) {
  return i < line.size() ? line[i].view() : std::string_view();
}

}  // namespace

void WinOnlineRuleTip::Start() {
  engine::SceneObject* self = gameObject();
  BG = self->FindChild("Bg");
  mMask = self->FindChild("Mask");
  engine::SceneObject* bg = BG.get();
  Content = bg ? bg->Find("Center/ViewPort/Content") : nullptr;
  RowTemplate = Content ? Content->FindChild("PropItem") : nullptr;
  engine::SceneObject* desc = bg ? bg->FindChild("RuleDesc") : nullptr;
  RuleDesc = desc ? desc->GetComponent<engine::Text>() : nullptr;

  if (Config::Ptr<Config::ActivityConstant> row = Config::ActivityConstant::ActivityConstantDic.Get(1)) {
    if (auto* text = RuleDesc.get()) text->SetText(Qz::Format("{0}", row->online_reward_rules2));
    for (const auto& line : row->online_reward_rules) {
      engine::SceneObject* copy = Clone(RowTemplate.get(), RowTemplate && RowTemplate->activeSelf(), true);
      // Each pass clones the same template, so one failed copy ends the loop.
      if (!copy) break;
      engine::SceneObject* label = copy->FindChild("Text");
      if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
        text->SetText(Qz::Format(kRowFormat, At(line, 0), At(line, 1)));
    }
  }
  AddEventCallBack(mMask.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinOnlineRuleTip::OnClickMask));
}

void WinOnlineRuleTip::OnClickMask(engine::PointerEventData& data) {
  (void)data;
  Close();
}
