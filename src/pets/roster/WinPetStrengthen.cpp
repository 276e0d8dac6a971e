/*
 * Compares the player's line-up with what the tables recommend and leads to the places where it
 * can grow. Start computes the power and its grade, builds the page menu and draws the first page;
 * a menu click calls DrawPage, which fills the detail cells from Config::Strength rows, and a
 * cell's button calls Jump. Progress, Target and Face supply the numbers and the button look for
 * one row. The second window is a plain list of hint texts whose rows open the pet window through
 * the same HUD call that Jump uses.
 */
#include "pets/roster/WinPetStrengthen.h"

#include <cmath>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "tables/ConstantTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "ui/windows/TemplateParts.h"
#include "world/MapPath.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using Model::Pet;
using Model::User;

// A text id without an entry gives an empty label instead of showing the id.
std::string Text(const std::string& id) { return Localization::GetString(id).value_or(""); }

// A pet's value for one growth condition.
int64_t ConditionValue(int32_t condition, const Pet& pet) {
  // Progress adds these values over the line-up, so each case must return a plain count, with 0
  // for a missing table row or an unknown condition.
  switch (condition) {
    // The sum comes from the tables of the pet's kind alone, so two pets of one kind count the
    // same. Second numbers of 2 and 3 in pet_evo1 give 1 + 2, and a 1 in pet_evo2 gives 3, for a
    // total of 6.
    case 1: {
      const auto kind = Config::PetData::GetPetData(pet.ProtoId);
      if (!kind) return 0;
      int64_t v = 0;
      // Guard: an evolution row of fewer than two numbers would be read out of range.
      for (const auto& row : kind->pet_evo1)
        if (row.size() >= 2) v += row[1] - 1;
      for (const auto& row : kind->pet_evo2)
        if (row.size() >= 2) v += row[1] + 2;
      return v;
    }
    // The first characteristic level counts as no growth: level 1 gives 0, level 4 gives 3.
    case 2: {
      const auto row = Config::PetCharacteristic::GetItem(pet.Characteristic);
      return row ? row->characteristic_lv - 1 : 0;
    }
    case 3: return pet.GetSelfValue();
    // battleSkillPos and BattleSkills run in parallel: entry k of the first says whether skill k
    // counts. The levels of the counted skills are added, and a skill the pet cannot find adds
    // nothing.
    case 4: {
      int64_t v = 0;
      for (size_t k = 0; k < pet.battleSkillPos.size(); ++k) {
        // Guard: a position past the pet's skills would be read out of range.
        if (!pet.battleSkillPos[k] || k >= pet.BattleSkills.size()) continue;
        if (const auto* skill = pet.GetSkill(pet.BattleSkills[k])) v += skill->Lv;
      }
      return v;
    }
    case 5: return pet.StarLv;
    case 6: return pet.AwakeLv;
    default: return 0;
  }
}

// Where a resource entry leads: the task window, the wild-monster search.
constexpr int32_t kJumpTask = 101;
constexpr int32_t kJumpMeetMonster = 102;
constexpr const char* kTaskBundle = "task_ui";
constexpr const char* kTaskPanelFile = "TaskPanel";

// Asks the open HUD to open the pet window (its pet button's opener); without
// the HUD nothing opens.
void OpenPetWindow(std::any param) {
  // The HUD is reached by window name and the opener by method name, so both strings must match
  // the names registered there.
  WindowManager* windows = WindowManager::Instance().get();
  if (MainWin* home = windows ? windows->GetWindow("WinHome") : nullptr) home->Invoke("OpenWinPetPage", param);
}

}  // namespace

void WinPetStrengthen::Register() {
  engine::ComponentRegistry::Register<WinPetStrengthen>("WinPetStrengthen");
  engine::ComponentRegistry::Register<WinPetPromote>("WinPetPromote");
}

std::string WinPetStrengthen::Grade(int64_t P, int64_t R) {
  const float ratio = static_cast<float>(P) / static_cast<float>(R);
  // 0 against 0 is not a number, and such a value fails every comparison below; without this test
  // it would fall through to "S". The limits belong to the better grade: 700 of 1000 is already
  // "B" and 850 of 1000 is "A".
  if (std::isnan(ratio) || ratio < 0.7f) return "C";
  if (ratio < 0.85f) return "B";
  if (ratio < 1.05f) return "A";
  return "S";
}

// Returns the second number of the first entry whose level is not below the player's, so the
// entries have to stand in rising level order. With {10, 5} and {20, 9}, level 10 gives 5 and
// level 12 gives 9; level 25 is past the list and takes the last entry, again 9. A row without
// entries gives 0.
int32_t WinPetStrengthen::Target(const Config::Strength& row, int32_t level) {
  if (row.strength_lvl.empty()) return 0;
  // Guard: a row of fewer than two numbers would be read out of range.
  for (const auto& entry : row.strength_lvl)
    if (entry.size() >= 2 && entry[0] >= level) return entry[1];
  const auto& last = row.strength_lvl.back();
  return last.size() >= 2 ? last[1] : 0;
}

// Ids in the line-up that lead to no pet, such as an unfilled slot, add nothing. Without a user or
// battle data the progress is 0.
int64_t WinPetStrengthen::Progress(const Config::Strength& row) {
  if (!User::Me || !User::Me->m_PetBattleContainerData) return 0;
  int64_t v = 0;
  for (int64_t id : User::Me->m_PetBattleContainerData->BattlePetsList)
    if (const Pet* pet = RosterShared::MyPet(id)) v += ConditionValue(row.strength_condition, *pet);
  return v;
}

const char* WinPetStrengthen::Face(int64_t v, int32_t m) {
  // Against a target of 0 the fraction is infinite or not a number: neither
  // is below a half or one, so the full face.
  const float bar = static_cast<float>(v) / static_cast<float>(m);
  // The limits are exclusive: 4 of 10 shows "btn1", 5 of 10 shows "btn2", and 10 of 10 or more
  // shows "btn3".
  if (bar < 0.5f) return "btn1";
  if (bar < 1.0f) return "btn2";
  return "btn3";
}

void WinPetStrengthen::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  infos.clear();
  // An entry is added even when its object is not found, so infos has three entries and the fixed
  // indexes below stay in range.
  for (int i = 0; i < 3; ++i) infos.emplace_back(root->Find("bg/center/bg0/info" + std::to_string(i) + "/text"));
  int64_t P = 0;
  if (User::Me && User::Me->m_PetBattleContainerData)
    for (const auto& [id, power] : User::Me->m_PetBattleContainerData->PetPowersData) P += power.Power;
  // Without a user or a table row for the level, the recommended power is 0.
  const auto lv = User::Me ? Config::PlayerLv::GetItem(User::Me->Lv()) : nullptr;
  const int64_t R = lv ? lv->recommend_capability : 0;
  templateparts::SetLabel(infos[0].get(), std::to_string(P));
  templateparts::SetLabel(infos[1].get(), std::to_string(R));
  templateparts::SetLabel(infos[2].get(), Grade(P, R));
  AddEventCallBack(
      root->Find("bg/top/close"), engine::EventTriggerType::PointerClick,
      UIPointerCallback(engine::Ref<WinPetStrengthen>(this), [this](engine::PointerEventData&) { Close(); }));
  menu_list = engine::Ref<SceneObject>(root->Find("bg/left/scroll/list"));
  menu_list_item_clone = engine::Ref<SceneObject>(menu_list ? menu_list->FindChild("item") : nullptr);
  detail_list = engine::Ref<SceneObject>(root->Find("bg/center/scroll/list"));
  detail_list_item_clone = engine::Ref<SceneObject>(detail_list ? detail_list->FindChild("item") : nullptr);
  templateparts::Show(menu_list_item_clone.get(), false);
  templateparts::Show(detail_list_item_clone.get(), false);
  const auto& pages = Config::Strength::StrengthList;
  if (!menu_list) return;
  InitListData(menu_list.get(), menu_list_item_clone.get(), static_cast<int>(pages.size()), 1);
  for (size_t p = 0; p < pages.size(); ++p) {
    // The hidden template stands in front of the cells, so page p is child p + 1. DrawPage and the
    // hint list count their children in the same way.
    SceneObject* cell = menu_list->GetChild(static_cast<int>(p) + 1);
    if (!cell) continue;
    // A page takes its name from the page_sign of its first row; an empty page gets an empty name
    // rather than reading a row it does not have.
    const std::string name = pages[p].empty() ? "" : Config::Strength::GetSortOutName(pages[p].front()->page_sign);
    templateparts::SetLabel(cell->Find("no/Text"), name);
    templateparts::SetLabel(cell->Find("yes/Text"), name);
    templateparts::Show(cell->FindChild("yes"), p == 0);
    const engine::Ref<SceneObject> ref(cell);
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<WinPetStrengthen>(this), [this, p, ref](engine::PointerEventData&) {
                       // The old mark is cleared before the new one is set. In the other order, a
                       // click on the page already chosen would leave it without a mark.
                       if (SceneObject* before = save_menu_list_item.get())
                         templateparts::Show(before->FindChild("yes"), false);
                       save_menu_list_item = ref;
                       if (SceneObject* now = ref.get()) templateparts::Show(now->FindChild("yes"), true);
                       DrawPage(p);
                     }));
    // The first page counts as clicked: its cell is remembered, so that the next click can clear
    // its mark, and its rows are drawn.
    if (p == 0) {
      save_menu_list_item = ref;
      DrawPage(0);
    }
  }
}

// Runs again at each page change over the same list, so a cell may still carry the look of a row
// from another page. Both branches therefore set the backgrounds, the button face and the button
// text in full.
void WinPetStrengthen::DrawPage(size_t page) {
  const auto& pages = Config::Strength::StrengthList;
  // Guard: a page outside the list would be read out of range.
  if (page >= pages.size() || !detail_list) return;
  const auto& rows = pages[page];
  InitListData(detail_list.get(), detail_list_item_clone.get(), static_cast<int>(rows.size()), 1);
  const int32_t level = User::Me ? User::Me->Lv() : 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    SceneObject* cell = detail_list->GetChild(static_cast<int>(i) + 1);
    const auto row = rows[i];
    if (!cell || !row) continue;
    cell->SetActive(true);
    if (SceneObject* icon = cell->Find("icon_bg/icon"))
      ChangeSpriteAsync("unlock_icon", row->strength_icon, icon->GetComponent<engine::Image>());
    SceneObject* button = cell->FindChild("btn_progress");
    SceneObject* bg0 = cell->FindChild("bg0");
    SceneObject* bg1 = cell->FindChild("bg1");
    // Shows the one face whose name equals the argument and hides the other two. The comparison
    // goes through string_view to compare the characters, not the pointers.
    auto faces = [button](const char* shown) {
      for (const char* face : {"btn1", "btn2", "btn3"})
        templateparts::Show(button ? button->FindChild(face) : nullptr, std::string_view(face) == shown);
    };
    // Type 1 rows measure the line-up and show a bar with numbers; other rows are hints with an
    // explanation and stars.
    if (row->strength_type == 1) {
      templateparts::SetLabel(button ? button->Find("btn3/Text") : nullptr, Text("-100621"));
      templateparts::Show(bg0, true);
      templateparts::Show(bg1, false);
      templateparts::SetLabel(bg0 ? bg0->FindChild("info0") : nullptr, Text(row->strength_name));
      const int64_t v = Progress(*row);
      const int32_t m = Target(*row, level);
      // Guard: against a target of 0 the fraction would be infinite or not a
      // number; the bar stays empty.
      if (auto* slider = bg0 && bg0->FindChild("Slider") ? bg0->FindChild("Slider")->GetComponent<engine::Slider>() : nullptr)
        slider->SetValueWithoutNotify(m == 0 ? 0.0f : static_cast<float>(v) / static_cast<float>(m));
      // The label shows the raw numbers, so progress beyond the target reads like 12/10.
      templateparts::SetLabel(bg0 ? bg0->FindChild("Text") : nullptr, Localization::StrFormat("{0}/{1}", v, m));
      faces(Face(v, m));
    } else {
      faces("btn3");
      templateparts::SetLabel(button ? button->Find("btn3/Text") : nullptr, Text("-200329"));
      templateparts::Show(bg0, false);
      templateparts::Show(bg1, true);
      templateparts::SetLabel(bg1 ? bg1->FindChild("info0") : nullptr, Text(row->strength_name));
      templateparts::SetLabel(bg1 ? bg1->FindChild("info2") : nullptr, Text(row->strength_explain));
      if (SceneObject* stars = bg1 ? bg1->FindChild("stars") : nullptr)
        for (int s = 0; s < stars->childCount(); ++s) stars->GetChild(s)->SetActive(s < row->strength_star);
    }
    if (button) {
      // The click of the row drawn here before must go first, or one press would run Jump for both
      // rows. The new callback keeps its own copy of the row pointer.
      RemoveAllEventCallBack(button, engine::EventTriggerType::PointerClick);
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(engine::Ref<WinPetStrengthen>(this),
                                         [this, row](engine::PointerEventData&) { Jump(*row); }));
    }
  }
}

void WinPetStrengthen::Jump(const Config::Strength& row) {
  using Menu = WinPet::PET_MENU;
  // Rows with page_sign 1 lead into the pet window, where strength_jump picks the menu; a value
  // without a case opens the property menu at its first part. In other rows strength_jump is one
  // of the two codes defined above.
  if (row.page_sign == 1) {
    Menu menu = Menu::btn_property;
    int32_t property = 0;  // SX
    int32_t lock = 0;
    const char* tip = "";
    switch (row.strength_jump) {
      case 1: menu = Menu::btn_evolvement, lock = WinPet::kLockEvolvement, tip = "-300090"; break;
      case 3: property = 2; break;  // GTZ
      case 4: menu = Menu::btn_skill; break;
      case 5: menu = Menu::btn_star, lock = WinPet::kLockStar, tip = "-300089"; break;
      case 6: menu = Menu::btn_awake, lock = WinPet::kLockAwake, tip = "-300091"; break;
      default: break;
    }
    // A menu that is still locked gives its tip and returns before Close, so the guide stays open.
    // A lock of 0 means that the menu needs no check.
    if (lock != 0 && !User::IsOpenPetMenu(lock)) {
      templateparts::Tip(tip, 2);
      return;
    }
    OpenPetWindow(std::vector<std::any>{menu, property, 0, 0, WinPet::JUMP_PAGE::NONE});
  } else if (row.strength_jump == kJumpMeetMonster) {
    // The open HUD starts its automatic monster search; without a HUD the
    // hook does nothing.
    if (MapPath::Hooks::clickAutoMeetMonster) MapPath::Hooks::clickAutoMeetMonster();
  } else if (row.strength_jump == kJumpTask) {
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow(kTaskBundle, kTaskPanelFile, "WinTaskPanel")->SetShowCoverBack(true).Open();
  }
  // Reached by each jump that was not stopped by a lock, including a code that matches neither
  // constant.
  Close();
}

// --- Hints ---

void WinPetPromote::OnInit(std::any param) {
  // A parameter of another type leaves item_names empty, and Start then builds no rows.
  if (const auto* names = engine::ParamCast<std::vector<std::string>>(&param)) item_names = *names;
}

void WinPetPromote::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  item_list = engine::Ref<SceneObject>(root->Find("bg/scroll/list"));
  item_list_clone = engine::Ref<SceneObject>(item_list ? item_list->FindChild("item") : nullptr);
  templateparts::Show(item_list_clone.get(), false);
  if (item_list && !item_names.empty()) {
    InitListData(item_list.get(), item_list_clone.get(), static_cast<int>(item_names.size()), 1);
    for (size_t i = 0; i < item_names.size(); ++i) {
      SceneObject* row = item_list->GetChild(static_cast<int>(i) + 1);
      if (!row) continue;
      row->SetActive(true);
      templateparts::SetLabel(row->FindChild("text"), item_names[i]);
      RemoveAllEventCallBack(row, engine::EventTriggerType::PointerClick);
      AddEventCallBack(row, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(engine::Ref<WinPetPromote>(this), [this](engine::PointerEventData&) {
                         OpenPetWindow({});
                         Close();
                       }));
    }
  }
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetPromote>(this), [this](engine::PointerEventData& e) {
                     // Clicks on objects inside the window can arrive here too; the window closes
                     // only if the press landed on the root object itself.
                     if (e.pointerPress.get() == gameObject()) Close();
                   }),
                   UIType::Other);
}
