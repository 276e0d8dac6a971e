/*
 * Fills the dye window for one fashion and turns a colour toggle into a tip and a requirement
 * line. InitPanel keeps the table row and its icon name; Start then finds the nodes, wires the
 * mask and the toggles, and loads the icon. A toggle switched on leads through
 * OnSelectFashionColor, which asks the toggle group which one is on, to OnSelectColor, which
 * writes the texts from the toggle's node name.
 */
#include "look/WinDye.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "look/LookParts.h"
#include "tables/AppearanceTables.h"
#include "ui/models/ModelServices.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;
using lookparts::TextOfId;

}  // namespace

void WinDye::Register() { engine::ComponentRegistry::Register<WinDye>(kClassName); }

void WinDye::InitPanel(const FashionItem& FI) {
  const auto* row = Config::ClothesMainData::ClothesMainDataConfigDic.Find(FI.Clothcontent);
  // An id the table does not know leaves _row null: the name label is not written, and
  // OnSelectColor then shows an amount of 0.
  _row = row ? *row : nullptr;
  if (!_row) return;
  Icon = _row->prop_icon;
  SetLabel(Child(gameObject(), "Bg/FashionInfo/FashionName"), _row->Clothes_name);
}

void WinDye::Start() {
  MainWin::Start();
  engine::SceneObject* bg = Child(gameObject(), "Bg");
  _mask = NodeRef(gameObject(), "Mask");
  _icon = NodeRef(bg, "FashionInfo/ItemNomal/Icon");
  _name = NodeRef(bg, "FashionInfo/FashionName");
  _colorPanel = NodeRef(bg, "ColorPanel");
  _requirement = NodeRef(bg, "SpecifyColor/Text");
  const engine::Ref<WinDye> self(this);
  AddEventCallBack(_mask.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::Other);
  if (engine::SceneObject* panel = _colorPanel.get()) {
    auto* group = panel->GetComponent<engine::ToggleGroup>();
    for (int i = 0; i < panel->childCount(); ++i) {
      engine::SceneObject* child = panel->GetChild(i);
      auto* toggle = child && child->activeSelf() ? child->GetComponent<engine::Toggle>() : nullptr;
      if (!toggle) continue;
      // A toggle that already has a group keeps it, but OnSelectFashionColor searches the group on
      // the colour panel and no other.
      if (group && !toggle->group()) toggle->SetGroup(group);
      toggle->onValueChanged.AddListener([self](bool on) {
        if (WinDye* panel = self.get()) panel->OnSelectFashionColor(on);
      });
    }
  }
  if (auto* image = _icon ? _icon->GetComponent<engine::Image>() : nullptr; image && !Icon.empty())
    ChangeSpriteAsync("prop_icon", Icon, image);
}

void WinDye::OnSelectFashionColor(bool isOn) {
  // Changing colour also reports the toggle going off; that call is dropped so one choice gives
  // one tip.
  if (!isOn) return;
  engine::SceneObject* panel = _colorPanel.get();
  auto* group = panel ? panel->GetComponent<engine::ToggleGroup>() : nullptr;
  if (!group) return;
  for (engine::Toggle* toggle : group->ActiveToggles())
    if (toggle && toggle->isOn()) return OnSelectColor(toggle->gameObject()->name());
}

void WinDye::OnSelectColor(const std::string& current) {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(TextOfId("-300486") + current, 2);
  // A toggle named "红" on a row with dyeing_num 3 gives "需要：红*3".
  SetLabel(_requirement.get(), "需要：" + current + "*" + std::to_string(_row ? _row->dyeing_num : 0));
}
