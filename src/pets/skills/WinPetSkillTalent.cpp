/*
 * Finds the nodes of a two-tab page at start and switches tabs by comparing each array index with
 * menu_Type. SetMenuBtns works on the arrays that Start fills, so it has an effect only after
 * Start.
 */
#include "pets/skills/WinPetSkillTalent.h"

#include "engine/core/SceneObject.h"
#include "pets/skills/SkillPageParts.h"
#include "ui/windows/TemplateParts.h"

namespace {

// A null root gives an empty Ref, so a missing page also leaves its list and item empty instead of
// being dereferenced.
engine::Ref<engine::SceneObject> NodeAt(engine::SceneObject* root, const char* path) {
  return engine::Ref<engine::SceneObject>(root ? root->Find(path) : nullptr);
}

}  // namespace

void WinPetSkillTalent::Start() {
  WinPlug::Start();
  engine::SceneObject* root = gameObject();
  // The order must follow Menu_Type, CHARGE at 0 and MAJOR at 1, because SetMenuBtns uses the enum
  // value as the index.
  menu_btns = {NodeAt(root, "bg/menu/btn_charge_talent"), NodeAt(root, "bg/menu/btn_major_talent")};
  menu_pages = {NodeAt(root, "bg/charge_talent_item"), NodeAt(root, "bg/major_talent_item")};
  // Searched inside the page nodes, so menu_pages has to be filled first.
  charge_talent_item_list = NodeAt(menu_pages[0].get(), "list");
  charge_talent_item_clone = NodeAt(menu_pages[0].get(), "list/item");
  major_talent_item_list = NodeAt(menu_pages[1].get(), "list");
  major_talent_item_clone = NodeAt(menu_pages[1].get(), "list/item");
  major_talent_list_btn = NodeAt(root, "bg/menu/btn_major_talent_list");
}

void WinPetSkillTalent::SetMenuBtns() {
  const size_t shown = static_cast<size_t>(menu_Type);
  for (size_t k = 0; k < menu_btns.size(); ++k) {
    // With MAJOR, shown is 1: index 0 is hidden and index 1 is shown.
    templateparts::Show(menu_btns[k].get(), k == shown);
    templateparts::Show(menu_pages[k].get(), k == shown);
  }
}

void WinPetSkillTalent::InitData() {}

void WinPetSkillTalent::InitChargeTalentData() {}

void WinPetSkillTalent::InitMajorTalentData() {}

void WinPetSkillTalent::InitChargeTalentItemData(engine::SceneObject* item) {
  if (!item) return;
  // The upgrade and max actions have no behaviour yet; the rows keep no
  // stale clicks from an earlier fill.
  templateparts::OnTap(this, item->Find("unlock/btn_upgrade"), [] {}, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, item->Find("unlock/btn_max"), [] {}, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
}
