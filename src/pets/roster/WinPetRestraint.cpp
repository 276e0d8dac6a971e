/*
 * Shows how pet types fare against each other, drawing both windows from the factor table
 * Config::PetDepa. In the tip panel, Start wires the buttons and calls UpdateBossRestrainTip,
 * which empties both blocks, sorts each type's factors into groups 1 to 3 through Factor, GroupOf
 * and AddIcon, then sizes the blocks and rebuilds the layout at the end of the frame. The pet
 * travels through the static currentPet, so it has to be set before the window starts. In the full
 * table, each button press runs InitData again, which clears and refills six lists with copies of
 * the type buttons.
 */
#include "pets/roster/WinPetRestraint.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// The child of the first group's list that AddIcon copies for all three groups. ClearBlock spares
// it by this name, since without it no further icon could be made.
constexpr const char* kTemplate = "attributeItem";

// The factor of type a attacking type d (types from 1).
// Guard: a type outside the factors reads as 0, which is never listed.
float Factor(int a, int d) {
  // Rows are attackers and columns defenders, both shifted down by one: Factor(3, 5) reads
  // t[2][4]. Swapping the arguments asks the opposite question.
  const auto& t = Config::PetDepa::ConfigArray;
  if (a < 1 || d < 1 || static_cast<size_t>(a) > t.size()) return 0;
  const auto& row = t[static_cast<size_t>(a - 1)];
  return static_cast<size_t>(d) <= row.size() ? row[static_cast<size_t>(d - 1)] : 0;
}

// The name serves twice: as the sprite to load and as the name of the icon object, which AddIcon
// searches to spot duplicates.
std::string Icon(int type) { return fmt::format("S_P_{}", type); }

}  // namespace

// These strings must match the class names given to CreateWindow in ShowPetRestraint and in the
// btn_all handler.
void WinPetRestraint::Register() {
  engine::ComponentRegistry::Register<WinPetRestraint>("WinPetRestraint");
  engine::ComponentRegistry::Register<WinPetPropertyRestraintTable>("WinPetPropertyRestraintTable");
}

// The id is stored before the window is created because Start reads it to fill the panel. A null
// pet stores 0 and the window is still opened.
void WinPetRestraint::ShowPetRestraint(Model::Pet* pet) {
  currentPet = pet ? pet->Id : 0;
  auto manager = WindowManager::Instance();
  if (!manager) return;
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_Restraint, "WinPetRestraint")
      ->SetParam(std::vector<std::any>{engine::Vector3{20, 260, 0}})
      .SetShowCoverBack(false)
      .Open();
}

void WinPetRestraint::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  // A parameter of another shape, or an empty list, leaves pos at its default. Start applies pos
  // once, so a value arriving after it would not move the panel.
  if (!slots || slots->empty()) return;
  if (const auto* p = engine::ParamCast<engine::Vector3>(&(*slots)[0])) pos = *p;
}

// Exact comparison works because 1.5, 0.5 and 0.25 have exact binary forms. A table value must
// equal one of them to be listed; a factor of 1 gives 0, which AddIcon drops.
int WinPetRestraint::GroupOf(float factor) {
  if (factor == kStrong) return 1;
  if (factor == kWeak) return 2;
  if (factor == kVeryWeak) return 3;
  return 0;
}

float WinPetRestraint::BlockHeight(int c1, int c2, int c3) {
  // Each count includes one template, which is taken off here, and the tallest group decides.
  // Counts 4, 2 and 1 mean 3, 1 and 0 icons: most is 3, ceil(1.5) is 2 rows, and the height is 2 *
  // 25 + 34 = 84. With no icons the 0 keeps the height at 34.
  const int most = std::max({c1 - 1, 0, c2 - 1, c3 - 1});
  return std::ceil(static_cast<float>(most) * 0.5f) * 25.0f + 34.0f;
}

void WinPetRestraint::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  Restraint = engine::Ref<SceneObject>(root->Find("Restraint"));
  Mask = engine::Ref<SceneObject>(root->Find("Mask"));
  btn_all = engine::Ref<SceneObject>(root->Find("Restraint/Top/all"));
  AddEventCallBack(Mask.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetRestraint>(this), [this](engine::PointerEventData&) { Close(); }),
                   UIType::Other);
  AddEventCallBack(btn_all.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetRestraint>(this),
                                     [](engine::PointerEventData&) {
                                       if (auto manager = WindowManager::Instance())
                                         manager
                                             ->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_restraint_table,
                                                            "WinPetPropertyRestraintTable")
                                             ->SetShowCoverBack(false)
                                             .Open();
                                     }),
                   UIType::Other);
  // The panel, not the window root, is moved, so Mask keeps its own place.
  if (SceneObject* panel = Restraint.get()) panel->SetLocalPosition(pos);
  UpdateBossRestrainTip();
}

void WinPetRestraint::UpdateBossRestrainTip() {
  SceneObject* panel = Restraint.get();
  Model::Pet* pet = RosterShared::MyPet(currentPet);
  // Leaving here, or for a kind without a row, happens before anything is cleared, so the panel
  // keeps its present contents.
  if (!panel || !pet) return;
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  if (!kind) return;
  if (auto* name = panel->Find("Top/BossName") ? panel->Find("Top/BossName")->GetComponent<engine::Text>() : nullptr)
    name->SetText(Localization::GetString(kind->pet_name).value_or(""));
  SceneObject* cause = panel->Find("Bottom/Cause");
  SceneObject* bear = panel->Find("Bottom/Bear");
  // Both blocks are emptied once, before the loop, because the two types add to the same lists.
  // Clearing inside the loop would lose the first type's icons.
  ClearBlock(cause);
  ClearBlock(bear);
  const std::pair<int32_t, const char*> types[] = {{kind->pet_depa_1, "Top/attribute/MainAttribute"},
                                                   {kind->pet_depa_2, "Top/attribute/SideAttribute"}};
  // Type 0 means the slot is unused: its icon is hidden and it adds no relations. A pet with types
  // 3 and 0 shows only the main icon and the relations of type 3.
  for (const auto& [type, path] : types) {
    SceneObject* icon = panel->Find(path);
    templateparts::Show(icon, type != 0);
    if (type == 0) continue;
    ChangeSpriteAsync(Localization::GetLangBundle(), Icon(type), icon ? icon->GetComponent<engine::Image>() : nullptr,
                      true, false);
    ShowRestrainTip(cause, type);
    ShowbearTip(bear, type);
  }
  // Sizes come from the child counts, so this has to follow the last AddIcon of both types.
  UpdateRect(bear);
  UpdateRect(cause);
  StartRoutine(UpdateLayout(engine::Ref<SceneObject>(panel)));
}

void WinPetRestraint::ClearBlock(SceneObject* root) {
  if (!root) return;
  for (int g = 1; g <= 3; ++g) {
    SceneObject* list = root->Find(fmt::format("root/{}/attributelist", g));
    if (!list) continue;
    // Counting down keeps the remaining indexes valid as children go. Removal is immediate because
    // AddIcon and UpdateRect look at the same lists right afterwards: a leftover icon would pass
    // for a duplicate and be counted.
    for (int i = list->childCount() - 1; i >= 0; --i)
      if (list->GetChild(i)->name() != kTemplate) engine::DestroyImmediate(list->GetChild(i));
  }
}

void WinPetRestraint::AddIcon(SceneObject* root, int group, int type) {
  if (!root || group == 0) return;
  SceneObject* list = root->Find(fmt::format("root/{}/attributelist", group));
  // The template comes from group 1 whichever group is being filled, as the other lists have none.
  // The duplicate check below covers one list only, so a type hit at 1.5 by one of the pet's types
  // and at 0.5 by the other appears in groups 1 and 2.
  SceneObject* item = root->Find(std::string("root/1/attributelist/") + kTemplate);
  if (!list || !item) return;
  // A type reached through both of the pet's types is listed once.
  if (list->FindChild(Icon(type))) return;
  SceneObject* copy = engine::Instantiate(item, list, false);
  copy->SetName(Icon(type));
  ChangeSpriteAsync(Localization::GetLangBundle(), Icon(type), copy->GetComponent<engine::Image>(), true, false);
  // The copy takes over the template's active state, so it is switched on explicitly.
  copy->SetActive(true);
}

void WinPetRestraint::ShowRestrainTip(SceneObject* root, int attri) {
  // The pet's type is the attacker here and d the defender. A d beyond the table gives factor 0,
  // hence group 0 and no icon.
  for (int d = 1; d <= 18; ++d) AddIcon(root, GroupOf(Factor(attri, d)), d);
}

void WinPetRestraint::ShowbearTip(SceneObject* root, int attri) {
  // The roles are turned round: each table key attacks and the pet's type defends.
  for (const auto& [id, row] : Config::PetDepa::PetDepaConfigDic) {
    const int k = static_cast<int>(id);
    AddIcon(root, GroupOf(Factor(k, attri)), k);
  }
}

void WinPetRestraint::UpdateRect(SceneObject* root) {
  if (!root) return;
  int counts[3] = {0, 0, 0};
  for (int g = 1; g <= 3; ++g) {
    SceneObject* list = root->Find(fmt::format("root/{}/attributelist", g));
    // The raw count is kept, template included for group 1, because BlockHeight below expects it.
    // With only the template present, icons is 0 and "None" shows.
    counts[g - 1] = list ? list->childCount() : 0;
    // Only the first list holds the template. Taking one child off the
    // others too would show "None" beside a lone icon there, and leave the
    // block a row short of its icons: each list counts its icons.
    const int icons = g == 1 ? counts[0] - 1 : counts[g - 1];
    templateparts::Show(root->Find(fmt::format("root/{}/None", g)), icons < 1);
  }
  // Lists 2 and 3 hold no template: counted as the first one is, with it.
  const float height = BlockHeight(counts[0], counts[1] + 1, counts[2] + 1);
  if (auto* rect = root->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({0, height});
}

engine::Routine WinPetRestraint::UpdateLayout(engine::Ref<SceneObject> rect) {
  // The wait lets the new icons and sizes settle before the rebuild. The panel may be destroyed
  // meanwhile, so it is held by reference and checked again. Bottom is rebuilt first because the
  // panel's own layout depends on its size.
  co_await engine::WaitForEndOfFrame();
  SceneObject* panel = rect.get();
  if (!panel) co_return;
  if (auto* bottom = panel->Find("Bottom") ? panel->Find("Bottom")->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(bottom);
  if (auto* own = panel->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
}

// --- The table ---

void WinPetPropertyRestraintTable::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  def_name = find("bg/bg1/menu0/name");
  att_name = find("bg/bg1/menu1/name");
  curr_name = find("bg/bg1/name");
  // The order is fixed by InitData, which addresses these by index: 0 to 2 for attacks on the
  // chosen type, 3 to 5 for attacks by it.
  const char* lists[6] = {"bg/bg1/menu0/list/def_times_2/list",   "bg/bg1/menu0/list/def_times_1/list",
                          "bg/bg1/menu0/list/def_times_1_2/list", "bg/bg1/menu1/list/att_times_1_2/list",
                          "bg/bg1/menu1/list/att_times_1/list",   "bg/bg1/menu1/list/att_times_2/list"};
  for (int i = 0; i < 6; ++i) times[static_cast<size_t>(i)] = find(lists[i]);
  menu_btn_list = find("bg/bg2/list");
  menubtn.clear();
  for (int i = 0; menu_btn_list && i < menu_btn_list->childCount(); ++i) {
    SceneObject* button = menu_btn_list->FindChild("item" + std::to_string(i));
    // A button that is not found still takes a place, so that index i keeps standing for type i +
    // 1. CloneObj skips such empty entries.
    menubtn.emplace_back(button);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(this, &WinPetPropertyRestraintTable::OnClickMenu));
  }
  AddEventCallBack(
      root->Find("bg/bg0/close"), engine::EventTriggerType::PointerClick,
      UIPointerCallback(engine::Ref<WinPetPropertyRestraintTable>(this), [this](engine::PointerEventData&) {
        if (WinPet* hub = WinPet::Find()) hub->SetPetRightDetailActive(true);
        Close();
      }));
  // Type 1 is selected at first. This needs the lists and buttons found above.
  InitData(1);
}

void WinPetPropertyRestraintTable::InitData(int id) {
  for (const auto& list : times)
    if (SceneObject* l = list.get())
      for (int i = l->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(l->GetChild(i));
  const std::string name = Config::PetDepa::GetPetDepaName(id);
  auto set = [](const engine::Ref<SceneObject>& object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->SetText(text);
  };
  set(def_name, Localization::StrFormat("-1001456", name));
  set(att_name, Localization::StrFormat("-1001457", name));
  set(curr_name, name);
  // The mark is taken off the previous button before the new one gets it; save_tran remembers
  // which button that was between calls.
  if (SceneObject* before = save_tran.get()) templateparts::Show(before->FindChild("choose"), false);
  if (id >= 1 && static_cast<size_t>(id) <= menubtn.size()) {
    save_tran = menubtn[static_cast<size_t>(id - 1)];
    if (SceneObject* now = save_tran.get()) templateparts::Show(now->FindChild("choose"), true);
  }
  const auto& t = Config::PetDepa::ConfigArray;
  // Guard: a type outside the table would be read out of range.
  if (id < 1 || static_cast<size_t>(id) > t.size()) return;
  for (size_t r = 0; r < t.size(); ++r) {
    // Walks down one column: every type r + 1 attacking id. With id 4, r = 0 reads the factor of
    // type 1 against type 4. Factors other than the three constants give -1 and are left out.
    const float f = Factor(static_cast<int>(r) + 1, id);
    const int list = f == WinPetRestraint::kStrong ? 0 : f == WinPetRestraint::kVeryWeak ? 1 : f == WinPetRestraint::kWeak ? 2 : -1;
    if (list >= 0) CloneObj(static_cast<int>(r), times[static_cast<size_t>(list)].get());
  }
  // Walks along one row: id attacking every type c + 1. The list order is mirrored against the
  // first half, so weak comes first and strong last.
  const auto& row = t[static_cast<size_t>(id - 1)];
  for (size_t c = 0; c < row.size(); ++c) {
    const float f = row[c];
    const int list = f == WinPetRestraint::kWeak ? 3 : f == WinPetRestraint::kVeryWeak ? 4 : f == WinPetRestraint::kStrong ? 5 : -1;
    if (list >= 0) CloneObj(static_cast<int>(c), times[static_cast<size_t>(list)].get());
  }
}

void WinPetPropertyRestraintTable::CloneObj(int index, SceneObject* parent) {
  // Guard: a type outside the buttons would be read out of range.
  if (!parent || index < 0 || static_cast<size_t>(index) >= menubtn.size() || !menubtn[static_cast<size_t>(index)]) return;
  SceneObject* copy = engine::Instantiate(menubtn[static_cast<size_t>(index)].get(), parent, false);
  copy->SetLocalScale({1, 1, 1});
  if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  // InitData marks the chosen button before copying, so a copy of that button would carry the mark
  // along.
  templateparts::Show(copy->FindChild("choose"), false);
  // Without its trigger the copy is a plain icon and no longer reacts as the button it was made
  // from.
  if (auto* trigger = copy->GetComponent<UIPointerEventTrigger>()) engine::DestroyImmediate(trigger);
}

void WinPetPropertyRestraintTable::OnClickMenu(engine::PointerEventData& eventData) {
  // The press may land on a child such as a label, so the search climbs the parents until a button
  // matches. Index i selects type i + 1; if nothing matches, the selection stays.
  SceneObject* clicked = eventData.pointerPress.get();
  for (SceneObject* at = clicked; at; at = at->parent())
    for (size_t i = 0; i < menubtn.size(); ++i)
      if (menubtn[i].get() == at) {
        InitData(static_cast<int>(i) + 1);
        return;
      }
}
