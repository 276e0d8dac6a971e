/*
 * Draws the bonds of the pet the hub currently shows, one row per bond, with the pets a bond asks
 * for, its bonuses and an optional panel of skill combinations. OnInit connects the page to its
 * hub and templates and must succeed before a draw can show anything; after that the redraw event
 * leads through InitPetLoveData to DrawBond for the rows. The ownership grid of the bond drawn
 * last stays in petLoveListData, which InitPetLoveData reads straight after DrawBond to decide
 * whether the bond is active. Clicks on a row's head go through ToggleBond, which fills or closes
 * that row's panel alone. In the lists child 0 is the template, so data item i sits at child i +
 * 1. Row and cell names hold numeric ids that the click handlers parse, so they must stay numeric.
 */
#include "pets/roster/WinPetMainLove.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/PetPageRedraw.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using Role = WinPetMainLove::SaveSkillComboPetInfo::PetType;

// A string id without a translation is returned as it is, so a missing text shows up as its id
// instead of a blank.
std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

// Yields 0 for a null object or one without a RectTransform, so a missing part adds nothing to the
// height sums in FillCombos and Resize.
float Height(SceneObject* object) {
  auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->sizeDelta().y : 0.0f;
}

void SetHeight(SceneObject* object, float h) {
  if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

void SetHeadColour(SceneObject* row, engine::Color colour) {
  SceneObject* head = row ? row->FindChild("bg0") : nullptr;
  if (auto* image = head ? head->GetComponent<engine::Image>() : nullptr) image->SetColor(colour);
}

// Removes every child of `list` but its first (the template), at once.
void ClearBlocks(SceneObject* list) {
  while (list && list->childCount() > 1) engine::DestroyImmediate(list->GetChild(list->childCount() - 1));
}

// An unknown kind gives an empty name.
std::string PetName(int32_t kind) {
  const auto row = Config::PetData::GetPetData(kind);
  return row ? TextOf(row->pet_name) : std::string();
}

// The one condition for showing a row's arrow and hint label and for letting its panel open, so
// the three agree.
bool HasCombos(const Config::PetPredestined& bond) { return !bond.combo_skill.empty(); }

}  // namespace

void WinPetMainLove::Register() { engine::ComponentRegistry::Register<WinPetMainLove>("WinPetMainLove"); }

void WinPetMainLove::Awake() {
  WinPlug::Awake();
  // A redraw that arrives before OnInit has set winPet finds no pet, logs the error and leaves the
  // page alone.
  Receive(PetPages::kRedraw, &WinPetMainLove::Redraw);
}

void WinPetMainLove::OnInit(std::any param) {
  // The parameter must hold a MainWin pointer whose object is a WinPet. With anything else the
  // page stays unconnected and draws nothing.
  auto* const* host = engine::ParamCast<MainWin*>(&param);
  auto* hub = host ? dynamic_cast<WinPet*>(*host) : nullptr;
  if (!hub) return;
  winPet = engine::Ref<WinPet>(hub);
  // Enters this page in the hub's table of detail pages, under the slot of its menu button.
  hub->pet_menu_detail[static_cast<size_t>(WinPet::PET_MENU::btn_love)] = engine::Ref<SceneObject>(gameObject());
  SceneObject* root = gameObject();
  _rule_love_btn = engine::Ref<SceneObject>(root->Find("bg/tittle_bg/Rule"));
  love_item_list = engine::Ref<SceneObject>(root->Find("bg/scroll/list"));
  love_item_clone = engine::Ref<SceneObject>(root->Find("bg/scroll/list/item"));
  if (SceneObject* list = love_item_list.get())
    love_item_list_fitter = engine::Ref<engine::ContentSizeFitter>(list->GetComponent<engine::ContentSizeFitter>());
  if (SceneObject* clone = love_item_clone.get()) {
    // The templates are nested: the row holds a combination block, which holds a participant cell.
    // All three are hidden here, since they serve only as sources for clones.
    SceneObject* block = clone->Find("bg1/list/item");
    templateparts::Show(block ? block->Find("list/item") : nullptr, false);
    templateparts::Show(block, false);
    clone->SetActive(false);
  }
  engine::Ref<WinPetMainLove> self(this);
  AddEventCallBack(_rule_love_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [](engine::PointerEventData&) {
                                       if (auto manager = WindowManager::Instance())
                                         manager
                                             ->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little,
                                                            "WinRuleDic")
                                             ->SetParam(std::vector<std::any>{0, TextOf("-1004305")})
                                             .SetShowCoverBack(false)
                                             .Open();
                                     }));
  // Comes last because the draw needs the hub, the list and the row template stored above.
  InitPetLoveData();
}

void WinPetMainLove::OnDestroy() {
  // A ReLayout may still be waiting for its frames, so it is stopped before the base class tears
  // the window down.
  StopAllRoutines();
  WinPlug::OnDestroy();
}

void WinPetMainLove::Redraw(std::any) { InitPetLoveData(); }

// Gives one {kind, owned} pair per group of the bond, in group order. The first kind of the group
// that the player owns wins; if none is owned, the group's first kind stands in with 0. With kinds
// 102 and 103 owned, the group {101, 102, 103} gives {102, 1}; with none owned it gives {101, 0}.
WinPetMainLove::ActivationGrid WinPetMainLove::TestPetLoveActivate(const Config::PetPredestined& bond) const {
  // An empty group keeps {0, 0}. It therefore counts as not owned and keeps its bond from becoming
  // active.
  ActivationGrid grid(bond.pet_id.size(), {0, 0});
  std::vector<int32_t> owned;
  if (const WinPet* hub = winPet.get())
    for (const auto& held : hub->GetShowPetList())
      if (const Model::Pet* pet = RosterShared::MyPet(held.SavePetId)) owned.push_back(pet->ProtoId);
  for (size_t i = 0; i < bond.pet_id.size(); ++i) {
    const auto& group = bond.pet_id[i];
    if (group.empty()) continue;
    grid[i] = {group.front(), 0};
    for (int32_t kind : group)
      if (std::find(owned.begin(), owned.end(), kind) != owned.end()) {
        grid[i] = {kind, 1};
        break;
      }
  }
  return grid;
}

// Looks for a pet of the grid that can learn one of the skills and stops at the first match.
// Skills are the outer loop, so an earlier skill beats an earlier group: with skills {A, B}, group
// 0 learning B and group 1 learning A, the result is group 1 with A. Ownership in row[1] is not
// looked at, so a pet the player lacks can be named too. Without a match `out` is left unchanged,
// so only a true result makes it usable.
bool WinPetMainLove::FindParticipant(const std::vector<std::string>& skills, const ActivationGrid& grid, Role role,
                                     SaveSkillComboPetInfo& out) {
  for (const std::string& skill : skills)
    for (const auto& row : grid) {
      const auto kind = Config::PetData::GetPetData(row[0]);
      if (!kind) continue;
      for (const auto& learnable : kind->study_skill)
        if (learnable == skill) {
          out = {role, row[0], skill};
          return true;
        }
    }
  return false;
}

void WinPetMainLove::InitPetLoveData() {
  WinPet* hub = winPet.get();
  Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  if (!pet) {
    Qz::Logger::LogError("InitPetLoveData pet is null!!!");
    return;
  }
  // Panels stay open when the same pet is redrawn, and close for another pet or on the first draw,
  // when up_pet is still 0.
  const bool collapse = up_pet == 0 || up_pet != pet->Id;
  up_pet = pet->Id;
  // Cleared before the broadcast, so that whoever reacts to it reads the new value. This happens
  // on a hidden page's redraw as well.
  pet->IsActiveLove = false;
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_羁绊);

  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  std::vector<int32_t> bonds;
  if (kind) bonds.assign(kind->pet_predestined.begin(), kind->pet_predestined.end());
  SceneObject* list = love_item_list.get();
  if (!list) return;
  InitListData(list, love_item_clone.get(), static_cast<int>(bonds.size()), 1);
  // Guard: each bond goes back into the row that showed it, in table order:
  // the last redraw moved the active bonds' rows to the top, and drawn by
  // position a bond would take over another bond's row and its open
  // combination panel.
  for (size_t i = 0; i < bonds.size(); ++i) {
    const std::string name = std::to_string(bonds[i]);
    // The search starts at the target position, so rows already placed are not disturbed. Example:
    // the table has 5, 7, 9 and the last draw put active 9 on top, giving 9, 5, 7. Bond 5 moves to
    // child 1 (5, 9, 7), then 7 to child 2 (5, 7, 9), and 9 is in place.
    for (int c = static_cast<int>(i) + 1; c < list->childCount(); ++c)
      if (list->GetChild(c)->name() == name) {
        list->GetChild(c)->SetSiblingIndex(static_cast<int>(i) + 1);
        break;
      }
  }
  // Active rows are only collected during the loop. Moving them at once would shift the children
  // that GetChild(i + 1) relies on for the bonds still to be drawn.
  std::vector<engine::Ref<SceneObject>> active;
  for (size_t i = 0; i < bonds.size(); ++i) {
    SceneObject* row = list->GetChild(static_cast<int>(i) + 1);
    const auto bond = Config::PetPredestined::GetItem(bonds[i]);
    if (!row || !bond) continue;
    row->SetName(std::to_string(bonds[i]));
    DrawBond(row, *bond, collapse);
    // Every group owned: a bond without groups is active as well.
    bool all = true;
    for (const auto& g : petLoveListData) all = all && g[1] == 1;
    if (all) active.emplace_back(row);
  }
  LayOut();
  // Guard: the pet window also redraws this page while the bag page hides
  // it, when no routine can start on it; the list is laid out above.
  if (gameObject()->activeInHierarchy()) StartRoutine(ReLayout());
  const engine::Color gold(kActiveColour[0], kActiveColour[1], kActiveColour[2], kActiveColour[3]);
  // Every row goes to child 1, pushing the earlier ones down, so active bonds end up in reverse
  // table order: with A and C active among A, B, C the list becomes C, A, B. Index 1 keeps the
  // template at child 0.
  for (const auto& row : active) {
    if (!row) continue;
    row->SetSiblingIndex(1);
    SetHeadColour(row.get(), gold);
  }
}

void WinPetMainLove::DrawBond(SceneObject* row, const Config::PetPredestined& bond, bool collapse) {
  // Overwrites the member for each bond; the caller has to read it before the next row is drawn.
  petLoveListData = TestPetLoveActivate(bond);
  // Rows are reused between draws, so the gold of a formerly active bond has to be reset.
  // InitPetLoveData colours the active ones again at the end.
  SetHeadColour(row, engine::Color::white());
  const std::string feel = TextOf(bond.feel_name);
  templateparts::SetLabel(row->Find("bg0/dir0"), fmt::format("[{}]", feel));
  templateparts::SetLabel(row->Find("bg0/dir2"), TextOf("-1006074"));

  SceneObject* members = row->Find("bg0/scroll/list");
  SceneObject* memberClone = members ? members->FindChild("item") : nullptr;
  templateparts::Show(memberClone, false);
  InitListData(members, memberClone, static_cast<int>(petLoveListData.size()), 1);
  const WinPet* hub = winPet.get();
  std::string names;
  engine::Ref<WinPetMainLove> self(this);
  for (size_t g = 0; members && g < petLoveListData.size(); ++g) {
    SceneObject* cell = members->GetChild(static_cast<int>(g) + 1);
    const auto [kindId, owned] = petLoveListData[g];
    if (!cell) continue;
    if (hub && hub->winPetParent)
      hub->winPetParent->RefreshItemIcon(kindId, cell, WinPetParent::LoadImgType::竖版, false, "icon");
    templateparts::Show(cell->FindChild("hui"), owned == 0);
    if (g > 0) names += ",";
    names += owned ? fmt::format("<color=#3bb654>{}</color>", PetName(kindId))
                   : fmt::format("<color=#f9654f>{}</color>", PetName(kindId));
    // The cell carries its kind's id as its name: a row drawn again for
    // other kinds keeps its one click handler.
    cell->SetName(std::to_string(kindId));
    // The trigger component doubles as the mark that a handler is attached; without this test a
    // reused cell would get another handler on each redraw and open the window several times per
    // click.
    if (!cell->GetComponent<UIPointerEventTrigger>()) {
      engine::Ref<SceneObject> cellRef(cell);
      AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self,
                                         [cellRef](engine::PointerEventData&) {
                                           SceneObject* c = cellRef.get();
                                           auto manager = WindowManager::Instance();
                                           if (!c || !manager) return;
                                           manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
                                               ->SetParam(std::vector<int32_t>{std::stoi(c->name())})
                                               .SetShowCoverBack(true)
                                               .Open();
                                         }));
    }
  }

  std::string bonuses;
  for (const auto& entry : bond.star_4) {
    // Guard: an entry of fewer than 2 values would be read out of range.
    if (entry.size() < 2) continue;
    const std::string value = Config::GameConstant::GetPropertyValueInfo(
        &entry, static_cast<int32_t>(Config::GameConstant::PROPERTY_MULTIPLE_TYPE2::OWN), 1,
        static_cast<int32_t>(Config::GameConstant::PROPERTY_MULTIPLE_TYPE::NONE));
    bonuses += Localization::StrFormat("-1000218", Config::PetCharacter::GetPetPropertyName(entry[1]), value);
  }
  templateparts::SetLabel(row->Find("bg0/dir1"), Localization::StrFormat("-1000219", feel, names, bonuses));

  SceneObject* panel = row->FindChild("bg1");
  if (collapse) templateparts::Show(panel, false);
  // FillCombos appends clones, so the old blocks have to go first or a redraw would show them
  // twice.
  ClearBlocks(panel ? panel->FindChild("list") : nullptr);
  templateparts::Show(row->Find("bg0/arrow"), HasCombos(bond));
  templateparts::Show(row->Find("bg0/dir2"), HasCombos(bond));
  // An open panel is refilled only when it was open before this draw and the pet is unchanged. A
  // closed one stays empty until ToggleBond fills it.
  const bool open = HasCombos(bond) && !collapse && panel && panel->activeSelf();
  const float h = open ? FillCombos(row, bond, petLoveListData) : 0.0f;
  Resize(row, open, h);

  SceneObject* head = row->FindChild("bg0");
  if (head && !head->GetComponent<UIPointerEventTrigger>()) {
    engine::Ref<SceneObject> rowRef(row);
    AddEventCallBack(head, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, rowRef](engine::PointerEventData&) {
                       SceneObject* r = rowRef.get();
                       if (!r) return;
                       // The row carries its bond's id as its name.
                       ToggleBond(r, std::stoi(r->name()));
                     }));
  }
}

void WinPetMainLove::ToggleBond(SceneObject* row, int32_t bondId) {
  const auto bond = Config::PetPredestined::GetItem(bondId);
  SceneObject* panel = row ? row->FindChild("bg1") : nullptr;
  if (!bond || !panel) return;
  // A bond without combinations stays shut however often its head is clicked.
  const bool open = !panel->activeSelf() && HasCombos(*bond);
  panel->SetActive(open);
  float h = 0;
  if (open) {
    // Closing a panel only hides it, so blocks from the last opening may still be there.
    ClearBlocks(panel->FindChild("list"));
    // The grid is computed anew because petLoveListData belongs to the bond drawn last, which need
    // not be the one clicked.
    h = FillCombos(row, *bond, TestPetLoveActivate(*bond));
  }
  // The row must have its new height before LayOut places the rows, or those below would be
  // positioned for the old one.
  Resize(row, open, h);
  LayOut();
  StartRoutine(ReLayout());
}

// Adds one block per combination and returns the sum of their heights, which Resize adds to the
// row's head. The caller must have cleared the old blocks. Returns 0 when the block template is
// missing.
float WinPetMainLove::FillCombos(SceneObject* row, const Config::PetPredestined& bond, const ActivationGrid& grid) {
  SceneObject* blocks = row->Find("bg1/list");
  SceneObject* blockClone = blocks ? blocks->FindChild("item") : nullptr;
  if (!blockClone) return 0;
  const WinPet* hub = winPet.get();
  float h = 0;
  int position = 0;
  for (int32_t comboId : bond.combo_skill) {
    const auto combo = Config::SkillCombo::GetSkillComboDataBYId(comboId);
    std::vector<SaveSkillComboPetInfo> found;
    SaveSkillComboPetInfo info;
    if (combo) {
      // The order of the three searches is the order of the cells: main pet first, then the two
      // partners. The grid is not reduced between them, so one pet can fill more than one role. A
      // combination id without a table row skips all three and so ends the panel like one without
      // participants.
      if (FindParticipant({combo->Main_Pet.begin(), combo->Main_Pet.end()}, grid, Role::主宠, info)) found.push_back(info);
      if (FindParticipant({combo->Relation_Pet1.begin(), combo->Relation_Pet1.end()}, grid, Role::协同宠物, info))
        found.push_back(info);
      if (FindParticipant({combo->Relation_Pet2.begin(), combo->Relation_Pet2.end()}, grid, Role::协同宠物, info))
        found.push_back(info);
    }
    // A combination nobody takes part in ends the panel.
    if (found.empty()) break;
    SceneObject* block = Clone(blockClone, false, true);
    templateparts::SetLabel(block->FindChild("name"), Localization::StrFormat("-1006071", ++position));
    SceneObject* cells = block->FindChild("list");
    SceneObject* cellClone = cells ? cells->FindChild("item") : nullptr;
    InitListData(cells, cellClone, static_cast<int>(found.size()), 1);
    // Counts partners so that only the first one gets the partner label and a second one's label
    // stays blank. This holds without a main pet too: the first partner found is still the
    // labelled one.
    int partners = 0;
    for (size_t i = 0; cells && i < found.size(); ++i) {
      SceneObject* cell = cells->GetChild(static_cast<int>(i) + 1);
      if (!cell) continue;
      const auto& who = found[i];
      std::string label;
      if (who.pet_type == Role::主宠)
        label = TextOf("-1006072");
      else if (partners++ == 0)
        label = TextOf("-1006073");
      templateparts::SetLabel(cell->FindChild("pet_name"), label);
      if (hub && hub->winPetParent)
        hub->winPetParent->RefreshItemIcon(who.pet_config_id, cell->FindChild("pet_icon_bg"),
                                           WinPetParent::LoadImgType::竖版, false, "icon");
      const auto skill = Config::SkillInfoItem::GetItem(who.pet_skill_config_id);
      // Skill types 1 to 3 map to icon0 to icon2, so type 2 shows icon1 and hides the others. Only
      // type 1 also has its sprite chosen, by the skill's pp value. If the skill is unknown, all
      // three are hidden.
      for (int j = 0; j < 3; ++j) {
        SceneObject* icon = cell->Find(fmt::format("skill_type_bg/icon{}", j));
        templateparts::Show(icon, skill && skill->skill_type == j + 1);
        if (skill && skill->skill_type == 1 && j == 0)
          if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr)
            WinBase::ChangeSpriteAsync("pet_skill_type_icon", fmt::format("icon_{}", skill->pp), image, this, true, false);
      }
      templateparts::SetLabel(cell->FindChild("skill_name"), skill ? TextOf(skill->name) : std::string());
    }
    // The template cell's height is used for every participant, plus 10 per block. With cells 80
    // high, three participants give 250 and two give 170, so a panel with both blocks returns 420.
    const float blockHeight = Height(cellClone) * static_cast<float>(found.size()) + 10;
    SetHeight(block, blockHeight);
    h += blockHeight;
  }
  return h;
}

// The arrow turns over time, but the row takes its height at once. With a head of 100 and h of 420
// an open row is 520 high; a closed one is 100, whatever h is.
void WinPetMainLove::Resize(SceneObject* row, bool open, float h) {
  if (SceneObject* arrow = row->Find("bg0/arrow"))
    engine::DOLocalRotate(arrow, {0, 0, open ? 180.0f : 0.0f}, kArrowSeconds);
  const float head = Height(row->FindChild("bg0"));
  SetHeight(row, open ? head + h : head);
}

// Forces the layout within the current call, so changed row heights take effect without waiting
// for the next layout pass.
void WinPetMainLove::LayOut() {
  if (SceneObject* list = love_item_list.get())
    if (auto* rect = list->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Switches the list's size fitter off for two frames and then on again. The reference is read anew
// after the waits, because the fitter may be gone by then.
engine::Routine WinPetMainLove::ReLayout() {
  if (auto* fitter = love_item_list_fitter.get()) fitter->SetEnabled(false);
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (auto* fitter = love_item_list_fitter.get()) fitter->SetEnabled(true);
}
