// WinPetMainSkill: controls, tabs, the battle-skill tab, the study tab and
// the level-up checks. The esoteric tab is in WinPetMainSkillEsoteric.cpp.
#include "pets/skills/WinPetMainSkill.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <tuple>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/PetPageRedraw.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/SkillPageParts.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "pets/skills/WinPetSkillDetail.h"

namespace {

using engine::SceneObject;
using Model::Pet;
using SkillEvent = GlobalEvent_Type;
using SkillKindOf = Config::SkillInfoItem::SkillType;

// Both arrays are indexed by tab: 0 battle skills, 1 study, 2 esoteric. Buttons, pages and the tab
// number in InitPetSkillMenu share this order, so an entry must be moved in both arrays and there.
constexpr const char* kMenuPaths[3] = {"bg/menu/btn_skill", "bg/menu/btn_skill_study", "bg/menu/btn_esoteric"};
constexpr const char* kPagePaths[3] = {"bg/skill_item", "bg/skill_study_item", "bg/esoteric_item"};

// The slots are compared by skill id, so a skill counts as in battle whichever slot holds it.
bool InBattleSlot(const Pet& pet, const std::string& id) {
  return std::find(pet.BattleSkills.begin(), pet.BattleSkills.end(), id) != pet.BattleSkills.end();
}

// The first slot holding `id`, -1 for none.
int SearchReplaceSkillIndex(const Pet& pet, const std::string& id) {
  for (size_t i = 0; i < pet.BattleSkills.size(); ++i)
    if (pet.BattleSkills[i] == id) return static_cast<int>(i);
  return -1;
}

// An empty id and one made up only of spaces, tabs or line breaks both mean an unused slot.
bool BlankSkillId(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The price of a level is stored in the row of the level reached: at level 9 the gold of row 10 is
// shown. Without such a row the word "max" stands in its place.
std::string NextLevelGold(int32_t lv) {
  const auto next = Config::SkillLvl::GetItem(lv + 1);
  return next ? std::to_string(next->skill_gold) : std::string("max");
}

// The element picture "list/img0" under `base` (hidden without an element).
// Loaded on Main, as the type icons are: the pet window redraws this page
// also while the bag page hides it.
void ElementPicture(engine::Component* owner, SceneObject* base, const Config::SkillInfoItem& row, bool powerShown) {
  SceneObject* list = base->Find("list");
  templateparts::Show(list, row.skill_depa != 0);
  // The picture number is the skill's element, or 0 when no power is shown: element 3 loads S_P_3
  // for a skill with power and S_P_0 for one without.
  if (row.skill_depa != 0)
    SkillPageParts::SpriteOnMain(owner, Localization::GetLangBundle(),
                                 fmt::format("S_P_{}", powerShown ? row.skill_depa : 0), base->Find("list/img0"));
}

}  // namespace

void WinPetMainSkill::Awake() {
  WinPlug::Awake();
  Receive(PetPages::kRedraw, &WinPetMainSkill::Redraw);
}

// The tab number is kept in the pet window, so a redraw fills the tab that was open. The event's
// argument is not needed.
void WinPetMainSkill::Redraw(std::any) { InitPetSkillMenu(); }

// The pet is asked for anew at each call, because the pet window can change it while this page
// stays alive. The result is null once the window is gone or shows no pet.
Pet* WinPetMainSkill::Shown() const {
  const WinPet* hub = winPet.get();
  return hub ? hub->GetCurrShowPet() : nullptr;
}

// The page works only inside the pet window: with any other host it returns before anything is set
// up. The window reference must be stored before the menu is drawn, since both the tab number and
// the shown pet come from it.
void WinPetMainSkill::OnInit(std::any param) {
  auto* const* host = engine::ParamCast<MainWin*>(&param);
  auto* hub = host ? dynamic_cast<WinPet*>(*host) : nullptr;
  if (!hub) return;
  winPet = engine::Ref<WinPet>(hub);
  // The pet window gets a reference to this page under its skill menu entry.
  hub->pet_menu_detail[static_cast<size_t>(WinPet::PET_MENU::btn_skill)] = engine::Ref<SceneObject>(gameObject());
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  BuildControls();
  InitPetSkillMenu();
}

// All objects are looked up once and kept as references, so this has to run before
// InitPetSkillMenu uses them. A path that is absent from the template leaves an empty reference,
// which later code has to test.
void WinPetMainSkill::BuildControls() {
  SceneObject* root = gameObject();
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  for (size_t i = 0; i < 3; ++i) {
    skillMenuBtn[i] = find(kMenuPaths[i]);
    skillMenuInfo[i] = find(kPagePaths[i]);
  }
  if (WindowHooks::IsBanShuReview()) templateparts::Show(skillMenuBtn[1].get(), false);

  // The red-point checks run later, on events, so they hold a reference to the page and test it;
  // without the page the answer is false.
  const engine::Ref<WinPetMainSkill> self(this);
  SkillPageParts::RedPoint(skillMenuBtn[0].get(), {SkillEvent::红点_宠物_技能可升级, SkillEvent::红点_宠物_刷新宠物}, [self] {
    const Pet* pet = self ? self->Shown() : nullptr;
    return pet && pet->RPPCheckBattleSkillUpgrade();
  });
  // The study and esoteric marks also require isBaby, matching OnTabClick, which refuses these two
  // tabs to a pet without it.
  SkillPageParts::RedPoint(skillMenuBtn[1].get(), {SkillEvent::红点_宠物_技能可解锁, SkillEvent::红点_宠物_刷新宠物}, [self] {
    const Pet* pet = self ? self->Shown() : nullptr;
    return pet && pet->isBaby && pet->RPPCheckSkillUnlock();
  });
  SkillPageParts::RedPoint(skillMenuBtn[2].get(), {SkillEvent::红点_宠物_秘传更新, SkillEvent::红点_宠物_刷新宠物}, [self] {
    const Pet* pet = self ? self->Shown() : nullptr;
    return pet && pet->isBaby && pet->RPPCheckEsoteric();
  });

  for (int i = 0; i < kSlots; ++i)
    petSkillTrans[static_cast<size_t>(i)] = find(fmt::format("{}/item{}", kPagePaths[0], i));
  skill_study_bg = find("bg/skill_study_item/bg");
  skill_study_tip = engine::Ref<SceneObject>(skill_study_bg ? skill_study_bg->FindChild("tips") : nullptr);
  skill_study_item_list = find("bg/skill_study_item/list");
  skill_study_item_clone =
      engine::Ref<SceneObject>(skill_study_item_list ? skill_study_item_list->FindChild("item") : nullptr);
  // The template row stays in the list as the model for the copies and is hidden so that it does
  // not appear as a skill.
  templateparts::Show(skill_study_item_clone.get(), false);
  esoteric_item_clone_list = find("bg/esoteric_item/bg/scroll/list");
  esoteric_item_clone =
      engine::Ref<SceneObject>(esoteric_item_clone_list ? esoteric_item_clone_list->FindChild("item") : nullptr);
  templateparts::Show(esoteric_item_clone.get(), false);
  esoteric_unlock_item_num = find("bg/esoteric_item/bg/num");

  for (const auto& button : skillMenuBtn) {
    // Each handler keeps its own reference to its button, which OnTabClick compares with the
    // stored buttons to find the tab.
    engine::Ref<SceneObject> target = button;
    if (!button) continue;
    WinBase::AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                              UIPointerCallback(self, [this, target](engine::PointerEventData&) {
                                OnTabClick(target.get());
                              }),
                              UIType::Tab);
  }
  // The background is shown while a replacement is being chosen. A tap on it abandons the choice
  // and draws the study tab again.
  templateparts::OnTap(this, skill_study_bg.get(), [this] {
    templateparts::Show(skill_study_bg.get(), false);
    if (WinPet* hub = winPet.get()) hub->currPetSkillMenuType = static_cast<int32_t>(MenuType::SKILL_STUDY);
    InitPetSkillMenu();
  }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  // This only sets the lock picture; OnTabClick asks for the lock again at the tap and does not
  // rely on it.
  if (skillMenuBtn[2]) templateparts::Show(skillMenuBtn[2]->FindChild("lock"), IsSkillEsotericMenuBtnLocked());
}

// One tab is marked, its page shown and only that page filled, so the other two keep old content
// until they are opened. Each change of the tab number has to be followed by a call to this
// method.
void WinPetMainSkill::InitPetSkillMenu() {
  WinPet* hub = winPet.get();
  if (!hub) return;
  int tab = hub->currPetSkillMenuType;
  // Whatever is neither 0 nor 1 counts as the esoteric tab, so the index stays within the arrays;
  // a stored 5 opens tab 2.
  if (tab != 0 && tab != 1) tab = 2;
  for (int i = 0; i < 3; ++i) {
    if (SceneObject* button = skillMenuBtn[static_cast<size_t>(i)].get()) templateparts::Show(button->FindChild("yes"), i == tab);
    templateparts::Show(skillMenuInfo[static_cast<size_t>(i)].get(), i == tab);
  }
  if (tab == 0)
    InitPetSkillData();
  else if (tab == 1)
    InitSkillStudyData("");
  else
    InitSkillEsotericData();
  // The lock sign for a wild pet goes on the study and esoteric buttons only. Without a pet
  // neither button carries it.
  const Pet* pet = Shown();
  const bool wild = pet && !pet->isBaby;
  for (size_t i : {size_t{1}, size_t{2}})
    if (SceneObject* button = skillMenuBtn[i].get()) templateparts::Show(button->FindChild("fs_lock"), wild);
}

// Refused tabs leave currPetSkillMenuType unchanged, so the open tab stays as it is and only a tip
// appears.
void WinPetMainSkill::OnTabClick(SceneObject* clicked) {
  WinPet* hub = winPet.get();
  if (!hub || !clicked) return;
  const Pet* pet = Shown();
  // Without a shown pet the tab is not refused here; the filling method deals with the missing
  // pet.
  const bool baby = !pet || pet->isBaby;
  if (clicked == skillMenuBtn[0].get()) {
    hub->currPetSkillMenuType = static_cast<int32_t>(MenuType::SKILL);
    InitPetSkillMenu();
  } else if (clicked == skillMenuBtn[1].get()) {
    if (baby) {
      hub->currPetSkillMenuType = static_cast<int32_t>(MenuType::SKILL_STUDY);
      InitPetSkillMenu();
    } else {
      templateparts::Tip(Localization::StrFormat("-1000212", SkillPageParts::Text("-1000207")), 2);
    }
  } else if (clicked == skillMenuBtn[2].get()) {
    // The wild test comes before the lock test, so a wild pet gets its own tip even while the tab
    // is locked as well.
    if (!baby) {
      templateparts::Tip(Localization::StrFormat("-1000212", SkillPageParts::Text("-1000208")), 2);
    } else if (IsSkillEsotericMenuBtnLocked()) {
      templateparts::Tip(GetSkillEsotericMenuBtnLockedTip(), 2);
    } else {
      hub->currPetSkillMenuType = static_cast<int32_t>(MenuType::ESOTERIC);
      InitPetSkillMenu();
    }
  }
}

// --- Battle-skill tab ---

void WinPetMainSkill::InitPetSkillData() {
  Pet* pet = Shown();
  if (!pet) {
    Qz::Logger::Log("InitPetSkillData pet is null!!!");
    return;
  }
  // battleSkillPos says for each slot whether it is open, and its length also limits the loop. The
  // second bound keeps the index inside petSkillTrans.
  for (size_t i = 0; i < pet->battleSkillPos.size() && i < static_cast<size_t>(kSlots); ++i) {
    SceneObject* slot = petSkillTrans[i].get();
    if (!slot) continue;  // guard: a template without this slot
    // The cover is hidden first because SetPetSkillData shows it again only for a closed slot, and
    // a blank slot never gets that far.
    templateparts::Show(slot->FindChild("open_limit_bg"), false);
    // guard: a shorter BattleSkills reads as a blank entry
    const std::string id = i < pet->BattleSkills.size() ? pet->BattleSkills[i] : std::string();
    if (BlankSkillId(id)) {
      templateparts::Show(slot->FindChild("bg"), false);
      continue;
    }
    templateparts::Show(slot->FindChild("bg"), true);
    // The slot's open state goes along with the skill, as a closed slot can hold a skill too.
    SetPetSkillData(slot, *pet, id, static_cast<int>(i), pet->battleSkillPos[i]);
  }
}

// The work falls into two parts: the skill's picture, name and numbers, drawn when both record and
// table row exist, and the slot's state, which is set in either case. An open slot gets its detail
// and level-up handlers, a closed one the condition that opens it.
void WinPetMainSkill::SetPetSkillData(SceneObject* slot, const Pet& pet, const std::string& skillId, int index,
                                      bool open) {
  const Pet::PetSkill* skill = pet.GetSkill(skillId);
  const auto row = Config::SkillInfoItem::GetItem(skillId);
  SceneObject* bg = slot->FindChild("bg");
  if (!bg) return;     // guard: a slot without its "bg"
  if (row && skill) {  // guard: a skill id without its record or table row
    const auto kind = Config::PetData::GetPetData(pet.ProtoId);
    // A skill is a super skill only for a pet with isOri set whose kind lists it; the same skill
    // on another pet is drawn by its type.
    bool super = false;
    if (kind && pet.isOri)
      super = std::find(kind->super_skill.begin(), kind->super_skill.end(), skillId) != kind->super_skill.end();
    int shownBg = 0;
    bool powerShown = true;
    // Background 2 marks a super skill, 1 a 主动技能 and 0 the rest. The super test comes first, so a
    // 被动技能 that is super gets background 2 and still shows its power, while an ordinary one hides
    // it.
    if (super)
      shownBg = 2;
    else if (row->skill_type == static_cast<int32_t>(SkillKindOf::主动技能))
      shownBg = 1;
    else
      powerShown = row->skill_type != static_cast<int32_t>(SkillKindOf::被动技能);
    for (int k = 0; k < 3; ++k) templateparts::Show(bg->FindChild(fmt::format("bg{}", k)), k == shownBg);
    // The slot's button lights the shown background when pressed.
    if (auto* press = slot->FindChild("bg_btn") ? slot->FindChild("bg_btn")->GetComponent<engine::Button>() : nullptr)
      if (SceneObject* shown = bg->FindChild(fmt::format("bg{}", shownBg)))
        press->SetTargetGraphic(shown->GetComponent<engine::Image>());
    templateparts::Show(bg->FindChild("power"), powerShown);
    SetPetSkillTypeIcon(row.get(), bg->Find("name0/icon_type_bg"), this);
    templateparts::SetLabel(bg->Find("name0/text"), row->name);
    ElementPicture(this, bg, *row, powerShown);
    templateparts::SetLabel(bg->FindChild("lv"), fmt::format("LV{}", skill->Lv));
    templateparts::SetLabel(bg->FindChild("power"), Localization::StrFormat("-1000215", row->skill_power));
    templateparts::SetLabel(bg->Find("unlock/gold/text"), NextLevelGold(skill->Lv));
  }
  SceneObject* button = slot->FindChild("bg_btn");
  // The handlers keep the ids and fetch the pet again when they run. A pointer kept from now could
  // refer to a pet that no longer exists by then.
  const int64_t petId = pet.Id;
  const engine::Ref<WinPetMainSkill> self(this);
  if (open) {
    templateparts::Show(slot->FindChild("open_limit_bg"), false);
    // A skill without a record is treated as locked.
    const bool unlocked = skill && skill->unlock;
    templateparts::Show(bg->FindChild("unlock"), unlocked);
    templateparts::Show(bg->FindChild("lock"), !unlocked);
    if (!unlocked)
      templateparts::SetLabel(bg->Find("lock/unlock_text"),
               Localization::StrFormat("-1000214", SkillPageParts::FirstLimitValue(row ? row->skill_limit : -1)));
    templateparts::OnTap(this, button, [this, petId, skillId] {
      if (const Pet* p = Model::User::Me ? Model::User::Me->GetPet(petId) : nullptr) OpenDetail(*p, skillId);
    }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
    // The two buttons differ only in what they send, so they share the set-up; the path tells
    // which one is being built.
    for (const char* path : {"unlock/btn_upgrade", "unlock/btn_max"}) {
      SceneObject* b = bg->Find(path);
      if (!b) continue;
      templateparts::Show(b->FindChild("fs_lock"), !pet.isBaby);
      // The comparison goes through string_view because comparing two plain character pointers
      // would compare addresses and not text.
      const bool max = std::string_view(path) == "unlock/btn_max";
      SkillPageParts::RedPoint(b, {SkillEvent::红点_宠物_技能可升级, SkillEvent::红点_宠物_刷新宠物}, [petId, skillId] {
        const Pet* p = Model::User::Me ? Model::User::Me->GetPet(petId) : nullptr;
        const Pet::PetSkill* s = p ? p->GetSkill(skillId) : nullptr;
        return p && p->isBaby && s && s->RPPCheckUpgrade();
      });
      templateparts::OnTap(this, b, [this, petId, skillId, max] {
        const Pet* p = Model::User::Me ? Model::User::Me->GetPet(petId) : nullptr;
        if (!p) return;
        // The button stays tappable for a wild pet and answers with a tip, since the lock sign
        // over it is only a picture.
        if (!p->isBaby) {
          templateparts::Tip(Localization::StrFormat("-1000212", SkillPageParts::Text("-200330")), 2);
        } else if (max) {
          SendPetUpgradeSkillMax(*p, skillId);
        } else {
          SendPetUpgradeSkill(*p, skillId);
        }
      }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
    }
  } else {
    templateparts::Show(slot->FindChild("open_limit_bg"), true);
    templateparts::Show(bg->FindChild("unlock"), false);
    templateparts::Show(bg->FindChild("lock"), false);
    // The slot objects are reused when another pet is shown, so an empty handler takes the place
    // of the one an open slot had set.
    templateparts::OnTap(this, button, nullptr, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
    const auto kind = Config::PetData::GetPetData(pet.ProtoId);
    // The condition is looked up by slot, not by skill. If the kind lists three conditions, slot
    // index 3 has none and the limit becomes -1.
    const int32_t limit = kind && index < static_cast<int>(kind->skillpos_limit.size())
                              ? kind->skillpos_limit[static_cast<size_t>(index)]
                              : -1;
    // Without a limit, or with one that has no conditions, there is no value to print, and a fixed
    // text is shown.
    const bool none = limit < 0 || pet.GetLimitCondits(limit).empty();
    templateparts::SetLabel(slot->Find("open_limit_bg/open_limit"),
             none ? SkillPageParts::Text("-400321") : Localization::StrFormat("-1000214", SkillPageParts::FirstLimitValue(limit)));
  }
}

// --- Study tab ---

int32_t WinPetMainSkill::GetPetSkillSortValue(const Pet& pet, const std::string& skillId) {
  // Smaller values come first: 0 for a skill that can be unlocked now, 1 for one in a battle slot,
  // 2 for another unlocked one, and 3 for one that is still out of reach or has no record.
  const Pet::PetSkill* skill = pet.GetSkill(skillId);
  if (!skill) return 3;
  if (!skill->unlock) {
    const auto row = Config::SkillInfoItem::GetItem(skillId);
    // Both checks are made, as the unlock red point makes them.
    const bool limits = pet.TestLimitCondits(row ? row->skill_limit : -1);
    const bool cost = row && Model::User::Me &&
                      Model::User::Me->IsReachConsumeItem(&pet, row->skill_spend, Model::User::CONSUME_PETS);
    // Meeting the limit alone is not enough: a skill whose cost cannot be paid stays at 3, at the
    // end of the list.
    return limits && cost ? 0 : 3;
  }
  return InBattleSlot(pet, skillId) ? 1 : 2;
}

// Skills are ordered by sort value and then by table index. Entries (1, 7), (0, 9) and (1, 2) come
// out as (0, 9), (1, 2), (1, 7). The values are worked out once per skill beforehand, so the limit
// and cost checks are not repeated for each comparison.
std::vector<std::string> WinPetMainSkill::SortedSkills(const Pet& pet) {
  struct Entry {
    int32_t value;
    int32_t index;
    std::string id;
  };
  std::vector<Entry> entries;
  for (const auto& [id, skill] : pet.Skills) {
    // Empty records are left out, so the list has no row for them.
    if (!skill) continue;
    const auto row = Config::SkillInfoItem::GetItem(id);
    entries.push_back({GetPetSkillSortValue(pet, id), row ? row->Index : INT32_MAX, id});
  }
  // A skill without a row goes after its value's others. Letting such a
  // skill compare equal to every other would not be a strict weak order, and
  // sorting with one is undefined (it may read past the range or loop).
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.value, a.index) < std::tie(b.value, b.index);
  });
  std::vector<std::string> out;
  out.reserve(entries.size());
  // The ids are moved out, so the entries must not be read after this loop.
  for (auto& e : entries) out.push_back(std::move(e.id));
  return out;
}

// An empty replaceSkillId gives the plain study list. With an id the same list offers the skills
// that could take that skill's slot, in front of the background.
void WinPetMainSkill::InitSkillStudyData(const std::string& replaceSkillId) {
  Pet* pet = Shown();
  if (!pet) {
    Qz::Logger::Log("InitSkillStudyData pet is null!!!");
    return;
  }
  SceneObject* list = skill_study_item_list.get();
  if (!list) return;  // guard: a template without the list
  const std::vector<std::string> sorted = SortedSkills(*pet);
  // Child 0 is the hidden template, so skill k is drawn in child k + 1: the first skill is in
  // child 1. Loops over the rows therefore start at 1.
  WinBase::InitListData(list, skill_study_item_clone.get(), static_cast<int>(sorted.size()), 1);
  for (size_t k = 0; k < sorted.size(); ++k) {
    SceneObject* row = list->GetChild(static_cast<int>(k) + 1);
    // A row that cannot be filled is passed over without shifting the others, which keep their
    // places.
    if (!row || !pet->GetSkill(sorted[k])) {
      Qz::Logger::Log("InitSkillStudyData tran or petSkill is null !!!");
      continue;
    }
    SetSkillStudyData(row, *pet, sorted[k], replaceSkillId);
  }
  if (replaceSkillId.empty()) {
    templateparts::Show(skill_study_bg.get(), false);
    return;
  }
  templateparts::Show(skill_study_bg.get(), true);
  // The rows have to be filled before this, because filling decides which of them are hidden. If
  // none is left visible, the tip takes their place.
  bool any = false;
  for (int k = 1; k < list->childCount(); ++k) any = any || list->GetChild(k)->activeSelf();
  templateparts::Show(skill_study_tip.get(), !any);
}

// The skill's record has to exist, because it is read without a test; InitSkillStudyData checks
// this before the call. A missing table row is allowed and only leaves the name, type and power
// undrawn.
void WinPetMainSkill::SetSkillStudyData(SceneObject* row, const Pet& pet, const std::string& skillId,
                                        const std::string& replaceSkillId) {
  const Pet::PetSkill* skill = pet.GetSkill(skillId);
  const auto info = Config::SkillInfoItem::GetItem(skillId);
  if (info) {  // guard: a skill without its table row
    SetPetSkillTypeIcon(info.get(), row->Find("name0/icon_type_bg"), this);
    templateparts::SetLabel(row->Find("name0/text"), info->name);
    const bool powerShown = info->skill_type != static_cast<int32_t>(SkillKindOf::被动技能);
    templateparts::Show(row->FindChild("power"), powerShown);
    templateparts::SetLabel(row->FindChild("power"), Localization::StrFormat("-1000215", info->skill_power));
    ElementPicture(this, row, *info, powerShown);
  }
  templateparts::SetLabel(row->FindChild("lv"), fmt::format("LV{}", skill->Lv));
  SceneObject* showbtn = row->FindChild("showbtn");
  const bool inBattle = InBattleSlot(pet, skillId);
  const bool replacing = !replaceSkillId.empty();
  if (!replacing) {
    row->SetActive(true);
    templateparts::Show(showbtn, true);
  } else {
    // Only an unlocked skill that is not yet in a slot can replace another. The rest are hidden
    // and not removed, so that rows and skills keep the same numbering.
    row->SetActive(skill->unlock && !inBattle);
    templateparts::Show(showbtn, false);
  }
  // The state is an index into kStates, whose names need care: 0 is in a battle slot, 1 is
  // unlocked but not in one, 2 is locked, and 3 is locked by the pet's level. Locked is the
  // starting value.
  int state = 2;
  int32_t lockValue = 0;
  if (skill->unlock) {
    state = inBattle ? 0 : 1;
  } else if (info) {
    // State 3 is used only if the limit is a single condition of type 1 that the pet's level does
    // not reach. With a required 20, a pet at level 12 gets state 3 and the number 20, a pet at
    // level 20 stays at state 2. Limits with several conditions stay at state 2 as well.
    const auto limit = Config::PetLimit::GetItem(info->skill_limit);
    if (limit && limit->ConditionList.size() == 1 && limit->ConditionList[0].conditionType == 1 &&
        !limit->ConditionList[0].conditioParams.empty() && pet.Lv < limit->ConditionList[0].conditioParams[0]) {
      state = 3;
      lockValue = limit->ConditionList[0].conditioParams[0];
    }
  }
  static constexpr const char* kStates[4] = {"using", "lock_ok", "lock_stay", "unlock"};
  for (int k = 0; k < 4; ++k) templateparts::Show(showbtn ? showbtn->FindChild(kStates[k]) : nullptr, k == state);
  const int64_t petId = pet.Id;
  // The pet is looked up by id whenever a handler runs, so each handler has to test the result for
  // null.
  auto mine = [petId]() -> Pet* { return Model::User::Me ? Model::User::Me->GetPet(petId) : nullptr; };
  templateparts::OnTap(
      this, row,
      [this, mine, skillId, replaceSkillId] {
        const Pet* p = mine();
        if (!p) return;
        // The same tap has two meanings: in the plain list it opens the details, while during a
        // replacement it sends the chosen skill.
        if (replaceSkillId.empty()) {
          OpenDetail(*p, skillId);
          return;
        }
        Pb::Pet_ReplaceBattleSkill msg;
        msg.set_id(static_cast<int32_t>(p->Id));
        // The slot is searched at the tap and not when the row is built, as the pet's slots can
        // change in between.
        msg.set_index(SearchReplaceSkillIndex(*p, replaceSkillId));
        msg.set_skillid(skillId);
        if (NDCPet* controller = modelPet.get()) controller->SendPetReplaceBattleSkill(msg);
      },
      UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  if (!showbtn) return;  // guard: a row without its state area still answers its own click
  if (state == 1) templateparts::SetLabel(showbtn->Find("lock_ok/gold/text"), NextLevelGold(skill->Lv));
  if (state == 3) templateparts::SetLabel(showbtn->Find("unlock/unlock_text"), Localization::StrFormat("-1000214", lockValue));

  SceneObject* unlockBtn = showbtn->Find("lock_stay/btn_unlock");
  SkillPageParts::RedPoint(unlockBtn, {SkillEvent::红点_宠物_技能可解锁, SkillEvent::红点_宠物_刷新宠物}, [mine, skillId] {
    const Pet* p = mine();
    const Pet::PetSkill* s = p ? p->GetSkill(skillId) : nullptr;
    return s && s->RPPCheckUnlock();
  });
  templateparts::OnTap(this, showbtn->Find("using/btn_change"), [this, mine, skillId] {
    const Pet* p = mine();
    if (!p) return;
    const int index = SearchReplaceSkillIndex(*p, skillId);
    // A skill in a slot that is not open cannot be exchanged, so the tap ends with a tip before
    // the list changes its mode.
    if (index >= 0 && static_cast<size_t>(index) < p->battleSkillPos.size() && !p->battleSkillPos[index]) {
      templateparts::Tip(SkillPageParts::Text("-300469"), 2);
      return;
    }
    // The same list is filled again, now with this skill as the one to be replaced; no other
    // window opens.
    InitSkillStudyData(skillId);
  }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, showbtn->Find("lock_ok/btn_upgrade"), [this, mine, skillId] {
    if (const Pet* p = mine()) SendPetUpgradeSkill(*p, skillId);
  }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, showbtn->Find("lock_ok/btn_max"), [this, mine, skillId] {
    if (const Pet* p = mine()) SendPetUpgradeSkillMax(*p, skillId);
  }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, unlockBtn,
      [this, mine, skillId] {
        // Affordability is not tested here; the tap hands the pet and the skill to the unlock
        // window.
        if (Pet* p = mine()) OpenUnlock(*p, skillId);
      },
      UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
}

// --- Windows ---

void WinPetMainSkill::OpenDetail(const Pet& pet, const std::string& skillId) {
  Pet::PetSkill* skill = pet.GetSkill(skillId);
  auto manager = WindowManager::Instance();
  if (!skill || !manager) return;
  // The window receives the menu type and a pointer to the pet's own skill record, not a copy, so
  // the record has to stay alive while the window uses it.
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_skill_detail, "WinPetSkillDetail")
      ->SetParam(std::any(std::vector<std::any>{WinPetSkillDetail::MenuType::Pet_Skill, skill}))
      .SetShowCoverBack(true)
      .Open();
}

// The pet is taken as non-const because its address is stored in a std::any, which keeps the exact
// type: a const Pet pointer would not be found by a cast to a plain one.
void WinPetMainSkill::OpenUnlock(Pet& pet, const std::string& skillId) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_skill_unlock, "WinPetSkillUnlock")
      ->SetParam(std::any(std::vector<std::any>{&pet, skillId}))
      .SetShowCoverBack(false)
      .Open();
}

// --- Type icon ---

void WinPetMainSkill::SetPetSkillTypeIcon(const Config::SkillInfoItem* row, SceneObject* target,
                                          engine::Component* owner) {
  if (!row || !target) return;
  // One of the three icons is shown: icon0 for a 主动技能, with a picture chosen by pp (15 loads
  // icon_15), icon1 for an AI技能, and icon2 for the rest.
  SceneObject* icons[3] = {target->FindChild("icon0"), target->FindChild("icon1"), target->FindChild("icon2")};
  // On Main: a page redrawn while hidden still gets its pictures.
  SkillPageParts::SpriteOnMain(owner, Localization::GetLangBundle(), "icon_BEI", icons[2]);
  int shown = 2;
  if (row->skill_type == static_cast<int32_t>(SkillKindOf::主动技能)) {
    shown = 0;
    // If the bundle has no entry in the name table, the literal name is used, so the load still
    // has a bundle to ask for.
    const std::string bundle =
        WindowFileNames::BundlePathName(static_cast<int>(BundlePath::pet_skill_type_icon)).value_or("pet_skill_type_icon");
    SkillPageParts::SpriteOnMain(owner, bundle, fmt::format("icon_{}", row->pp), icons[0]);
  } else if (row->skill_type == static_cast<int32_t>(SkillKindOf::AI技能)) {
    shown = 1;
  }
  for (int k = 0; k < 3; ++k) templateparts::Show(icons[k], k == shown);
}

// --- Level-up ---

void WinPetMainSkill::SendPetUpgradeSkill(const Pet& pet, const std::string& skillId) {
  const Pet::PetSkill* skill = pet.GetSkill(skillId);
  if (!skill) return;  // guard: a skill id the pet does not hold
  const auto next = Config::SkillLvl::GetItem(skill->Lv + 1);
  const int64_t gold = Model::User::Me ? Model::User::Me->Gold : 0;
  // The checks run from the level cap to the table's end to the gold, and the first that fails
  // picks the tip. A skill at level 10 on a pet at level 10 stops at the first. The gold test
  // reads next, so it must come after the null test.
  if (skill->Lv >= pet.Lv) {
    templateparts::Tip(SkillPageParts::Text("-300460"), 2);
  } else if (!next) {
    templateparts::Tip(SkillPageParts::Text("-300464"), 2);
  } else if (gold < next->skill_gold) {
    templateparts::Tip(SkillPageParts::Text("-300463"), 2);
  } else {
    Pb::Pet_UpgradeSkill msg;
    msg.set_id(static_cast<int32_t>(pet.Id));
    msg.set_skillid(skillId);
    if (NDCPet* controller = modelPet.get()) controller->SendPetUpgradeSkill(msg);
  }
}

// Adds up the prices of the levels that can be paid one after another, up to the pet's level. With
// a skill at 3, a pet at 6, prices of 100, 200 and 300 and 350 gold, levels 4 and 5 fit and the
// result is 300. It is 0 when the skill has already reached the pet's level.
int64_t WinPetMainSkill::UpgradeMaxCost(int32_t skillLv, int32_t petLv, int64_t gold) {
  int64_t sum = 0;
  for (int32_t lv = skillLv + 1; lv <= petLv; ++lv) {
    const auto row = Config::SkillLvl::GetItem(lv);
    // The sum including the next level is tested before it is added, so the result never exceeds
    // the gold. The first level that is missing or too dear ends the count, since levels cannot be
    // skipped.
    if (!row || gold < sum + row->skill_gold) break;
    sum += row->skill_gold;
  }
  return sum;
}

void WinPetMainSkill::SendPetUpgradeSkillMax(const Pet& pet, const std::string& skillId) {
  const Pet::PetSkill* skill = pet.GetSkill(skillId);
  if (!skill) return;  // guard: a skill id the pet does not hold
  if (skill->Lv >= pet.Lv) {
    templateparts::Tip(SkillPageParts::Text("-300460"), 2);
    return;
  }
  // This test comes before the gold check because a missing next row also makes the sum 0, and the
  // player would then be sent to look for gold at the highest level.
  if (!Config::SkillLvl::GetItem(skill->Lv + 1)) {
    templateparts::Tip(SkillPageParts::Text("-300464"), 2);
    return;
  }
  const int64_t gold = Model::User::Me ? Model::User::Me->Gold : 0;
  // The sum serves only as a yes or no here: 0 means that no paid step is within reach, and the
  // gold source window opens instead of a tip.
  if (UpgradeMaxCost(skill->Lv, pet.Lv, gold) == 0) {
    SkillPageParts::OpenGetWay(1);  // gold
    return;
  }
  // The request names only the pet and the skill; neither the target level nor the computed cost
  // is sent.
  Pb::Pet_UpgradeSkillMax msg;
  msg.set_id(static_cast<int32_t>(pet.Id));
  msg.set_skillid(skillId);
  if (NDCPet* controller = modelPet.get()) controller->SendPetUpgradeSkillMax(msg);
}
