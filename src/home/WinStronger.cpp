/*
 * Builds the menu, the aspect rows and the pet list once in Start, then fills them by setting
 * current values against the recommendations for the player's level. Rows are found by position,
 * not by name, so the order of the table's entries has to match the two enums. Pet rows are filled
 * again whenever a pet is tapped, the player's rows once. Each row value passes through
 * SetItemValue, which also keeps the weakest row so far in GuideTran and GuideProportion; these
 * carry over from one pet to the next.
 */
#include "home/WinStronger.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "home/HomeParts.h"
#include "home/WinGetWay.h"
#include "model/Club.h"
#include "model/Handbook.h"
#include "model/ItemBase.h"
#include "model/MountContainer.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPetParent.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "tables/SkillTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using homeparts::TextOfId;

// Taken off the owned fashions before they are scored: 9 owned count as 3, and 6 or fewer as 0.
constexpr int32_t kStrongerStartFashions = 6;
// Table pages count from 1, while the menu and the "Center" panels count from 0: menu index p
// reads page p + 1.
constexpr int32_t kPetPage = 1;
constexpr int32_t kPlayerPage = 2;
constexpr int kCrystalSlots = 6;
constexpr int kPracticeProperties = 12;

// Text that does not start with a number gives 0, and whatever follows the digits is ignored.
int32_t Number(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

engine::Image* StrongerImage(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// A copy of the page's names and icons (the table hands out one shared map).
std::vector<std::pair<std::string, std::string>> PageRows(int32_t page) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& [name, icon] : Config::PowerUp::GetSunNmeAndIcon(page)) rows.emplace_back(name, icon);
  return rows;
}

// Sums the levels of the skills in the battle slots that are switched on. BattleSkills holds ids,
// which are compared with each skill's own Id and not with the map key. The shorter of the two
// slot lists bounds the loop, and an id the pet has no skill for adds nothing.
int64_t SkillLevels(const Model::Pet& p) {
  int64_t sum = 0;
  for (size_t slot = 0; slot < p.battleSkillPos.size() && slot < p.BattleSkills.size(); ++slot) {
    if (!p.battleSkillPos[slot]) continue;
    for (const auto& [id, skill] : p.Skills)
      if (skill && skill->Id == p.BattleSkills[slot]) sum += skill->Lv;
  }
  return sum;
}

// The scoring function is a hook that may be unset, and the score is then 0. The sum is kept as a
// double so that fractions are cut once, on the total: 10.6 + 10.6 gives 21, not 20.
int64_t CrystalScore(const Model::Pet& p) {
  if (!WinPetParent::GetZcrystalScore) return 0;
  double sum = 0;
  for (int slot = 0; slot < kCrystalSlots; ++slot)
    if (const Model::ItemPtr crystal = p.GetCrystal(slot)) sum += WinPetParent::GetZcrystalScore(*crystal);
  return static_cast<int64_t>(sum);
}

int64_t SecretLevels(const Model::Pet& p) {
  int64_t sum = 0;
  for (int32_t skill : p.McSkills)
    if (skill > 0) sum += Config::EsotericSkill::GetEsoteric_Lv(skill);
  return sum;
}

// Property ids run from 1 to 12, so the loop starts at 1. A property without an entry counts as
// level 0.
int64_t PracticeLevels(const Model::Pet& p) {
  int64_t sum = 0;
  for (int32_t property = 1; property <= kPracticeProperties; ++property) {
    const auto it = p.practiceData.propLvData.find(property);
    if (it != p.practiceData.propLvData.end()) sum += it->second;
  }
  return sum;
}

}  // namespace

void WinStronger::Register() { engine::ComponentRegistry::Register<WinStronger>(kClassName); }

int32_t WinStronger::Tier(double score) { return Config::PowerUpConstant::GetPowerTier(score); }

// Searching with rfind from position 0 can match only at the start, so "#ff0000" stays as it is
// and "ff0000" gets its '#'.
std::string WinStronger::TierText(int32_t tier) {
  const std::string color = Config::PowerUpConstant::GetTierColor(tier).value_or("");
  const std::string name = TextOfId(Config::PowerUpConstant::GetTierName(tier).value_or(""));
  // The colours are written with or without their '#'.
  return "<color=" + (color.rfind('#', 0) == 0 ? color : "#" + color) + ">" + name + "</color>";
}

// The table is read from index 0, so level 1 reads index 0 and level 30 index 29. The clamp keeps
// level 0 from reading index -1, and without a user the level counts as 1.
int32_t WinStronger::Recommended(int32_t k) {
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 1;
  return Config::PowerUp::GetRecommendedSuperpowers(std::max(0, level - 1), k);
}

// Clones the template beside itself and switches the clone on once it is filled. `icon` does three
// jobs: it names the node, names the sprite and, read as a number, is the key of the link a tap
// opens.
engine::SceneObject* WinStronger::MakeAspectRow(engine::SceneObject* templ, const std::string& name,
                                                const std::string& icon) {
  engine::SceneObject* row = engine::Instantiate(templ, templ->parent());
  row->SetName(icon);
  SetLabel(Child(row, "IconInfo/IconText"), TextOfId(name));
  if (engine::Image* image = StrongerImage(Child(row, "IconInfo/IconImg"))) ChangeSpriteAsync("prop_icon", icon, image);
  const engine::Ref<WinStronger> self(this);
  // The number is parsed now and captured by value, because `icon` refers to the caller's string,
  // which may be gone by the time of a tap.
  AddEventCallBack(row, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [number = Number(icon)](engine::PointerEventData&) {
                                       HyperLinkManager::Instance().OpenWindow(Config::PowerUp::GetLink(number), 0,
                                                                               HyperLinkManager::Action());
                                     }),
                   UIType::Other);
  row->SetActive(true);
  return row;
}

void WinStronger::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Bg = NodeRef(root, "Bg");
  engine::SceneObject* bg = Bg.get();
  const int32_t pages = Config::PowerUp::GteNumber();
  // A page without a panel adds no entry. ShowPanel hides every panel when the index lies past the
  // list, which is what the item pages rely on.
  for (int32_t i = 0; i < pages; ++i)
    if (engine::SceneObject* panel = Child(bg, ("Center" + std::to_string(i)).c_str())) GoPanel.emplace_back(panel);
  engine::SceneObject* backdrop = Child(root, "bg0");
  if (!backdrop) backdrop = Child(bg, "bg0");
  if (engine::Image* image = StrongerImage(backdrop)) SetCaptureScreenBg(image);

  const engine::Ref<WinStronger> self(this);
  if (engine::SceneObject* templ = Child(bg, "Left/ViewPort/Content/item")) {
    for (int32_t p = 0; p < pages; ++p) {
      engine::SceneObject* item = engine::Instantiate(templ, templ->parent());
      // The name carries the menu index; OnClickLeftItem reads it back as a number.
      item->SetName(std::to_string(p));
      const std::string name = TextOfId(Config::PowerUp::GetPageName(p + 1).value_or(""));
      SetLabel(Child(item, "Text1"), name);
      SetLabel(Child(item, "Text2"), name);
      item->SetActive(true);
      AddEventCallBack(item, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, item](engine::PointerEventData&) { OnClickLeftItem(item); }),
                       UIType::Other);
      // Marks the first entry without notifying the toggle's listeners, since the window is still
      // being built.
      if (p == 0)
        if (auto* toggle = item->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(true);
    }
  }

  // The first entry of the pet page is the overview, not a row.
  if (engine::SceneObject* templ = Child(bg, "Center0/Mask/ViewPort/Content/StrongerItem")) {
    const auto rows = PageRows(kPetPage);
    // Entry i becomes row i - 1, so entry 1 (Upgrade) lands in StrongerGo[0].
    for (size_t i = 1; i < rows.size(); ++i) StrongerGo.emplace_back(MakeAspectRow(templ, rows[i].first, rows[i].second));
  }
  // Ends by selecting a pet and filling the rows built above. Called earlier, it would find
  // StrongerGo empty, and SetItemValue would drop every value.
  BuildPetList();

  RoleCamera = NodeRef(bg, "Center1/Bg/Camera");
  if (const auto& me = Model::User::Me; me && RoleCamera) {
    const int32_t sex = me->Sex();
    // Sex 1 loads "man" and 2 loads "woman"; with any other value no model is created.
    if (sex == 1 || sex == 2) {
      // Copied because the model arrives later, when the user's own list may have changed.
      const std::vector<int32_t> outfit = me->Fashions;
      UICharacterModel::CreateUIModel(
          "characters", sex == 2 ? "woman" : "man", sex == 2 ? "UIwoman" : "UIman", RoleCamera.get(),
          engine::Vector3(0.05f, -1, 4.3f), engine::Vector3(0, 180, 0), engine::Vector3(1, 1, 1), false,
          [outfit](UICharacterModel* model) {
            if (model) model->UpdateAllDisplayFashion("characters", outfit);
          },
          8, false);
    }
  }

  // This page has no overview entry to skip: entry 0 is already the Title row.
  if (engine::SceneObject* templ = Child(bg, "Center1/Content/StrongerItem"))
    for (const auto& [name, icon] : PageRows(kPlayerPage)) TrainersGo.emplace_back(MakeAspectRow(templ, name, icon));
  SetItemInfo();

  if (engine::SceneObject* close = Child(bg, "Title/Close"))
    AddEventCallBack(close, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickClose(); }),
                     UIType::UICloseButton);
}

// Fills `pet` from the battle list and makes one item per pet. Null pets get no item but keep
// their place, so that an item's name and its tap callback use the same index as `pet`.
void WinStronger::BuildPetList() {
  pet.clear();
  const auto& me = Model::User::Me;
  if (me && me->m_PetBattleContainerData)
    for (int64_t id : me->m_PetBattleContainerData->BattlePetsList) pet.push_back(me->GetPet(id));
  engine::SceneObject* templ = Child(Bg.get(), "Center0/Petlist/Petitem");
  size_t selected = 0;
  const engine::Ref<WinStronger> self(this);
  for (size_t i = 0; templ && i < pet.size(); ++i) {
    Model::Pet* p = pet[i];
    if (!p) continue;
    engine::SceneObject* item = engine::Instantiate(templ, templ->parent());
    item->SetName(std::to_string(i));
    item->SetActive(true);
    PetItems.emplace_back(item);
    // The first pet that gets an item is preselected. With a null at index 0 and a pet at index 1,
    // `selected` becomes 1.
    if (IsFirstIn) {
      if (auto* toggle = item->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(true);
      selected = i;
      IsFirstIn = false;
    }
    // The lookup gives a pointer to a pointer, and both are tested. A pet without a table row
    // counts as stage 0; frame sprites count from 1, so stage 0 shows "p_1_s" and stage 3 "p_4_s".
    const auto* kind = Config::PetData::PetDataConfigDic.Find(p->ProtoId);
    const int32_t stage = kind && *kind ? (*kind)->pet_stage : 0;
    if (engine::Image* frame = StrongerImage(Child(item, "frame")))
      ChangeSpriteAsync("prop_quality", "p_" + std::to_string(stage + 1) + "_s", frame);
    if (engine::Image* face = StrongerImage(Child(item, "frame/BgImg")))
      ChangeSpriteAsync("prop_icon", std::to_string(p->ProtoId), face);
    // Psionics is the recommendation for a pet's whole power: 4500 against 5000 is a score of 90,
    // and that score picks the grade on the item.
    const double recommended = Recommended(Psionics);
    SetLabel(Child(item, "frame/zizhi"), TierText(Tier(static_cast<double>(p->Power) / recommended * 100)));
    AddEventCallBack(item, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, i](engine::PointerEventData&) { SetStrongerGoValue(i); }),
                     UIType::Other);
  }
  // IsFirstIn is still true when no item was made, for want of a template or a live pet; nothing
  // is selected then.
  if (!pet.empty() && !IsFirstIn) SetStrongerGoValue(selected);
}

// The score goes to the bar as it is, in percent, so the slider's range has to be in percent too.
// The same tier picks both the grade text and the fill sprite: tier 3 loads "bianqiang3".
void WinStronger::ShowScore(engine::SceneObject* slider, engine::SceneObject* grade, double score) {
  if (auto* bar = slider ? slider->GetComponent<engine::Slider>() : nullptr) bar->SetValue(static_cast<float>(score));
  const int32_t tier = Tier(score);
  SetLabel(grade, TierText(tier));
  if (engine::Image* fill = StrongerImage(Child(slider, "Fill Area/Fill")))
    ChangeSpriteAsync("prop_icon", "bianqiang" + std::to_string(tier), fill);
}

// Writes one row and weighs it for the guide. 30 of a recommended 40 shows "30/40", a score of 75
// and a ratio of 0.75; the casts matter, since whole-number division would give 0. An index
// outside the list is ignored, so a shorter table does no harm here.
void WinStronger::SetItemValue(std::vector<engine::Ref<engine::SceneObject>>& list, size_t index, int64_t current,
                               int64_t recommended) {
  if (index >= list.size()) return;
  engine::SceneObject* row = list[index].get();
  if (!row) return;
  // With nothing to compare against, the row is hidden instead of showing a value over 0.
  if (recommended == 0) {
    row->SetActive(false);
  } else {
    SetLabel(Child(row, "NowPercent"), std::to_string(current) + "/" + std::to_string(recommended));
    const double score = static_cast<double>(current) / static_cast<double>(recommended) * 100;
    ShowScore(Child(row, "Slider"), Child(row, "Grade"), score);
  }
  // A hidden row (recommended 0) reads infinite or undefined: it never
  // undercuts a row already chosen.
  const double ratio = static_cast<double>(current) / static_cast<double>(recommended);
  if (!GuideTran || ratio < GuideProportion) {
    GuideTran = engine::Ref<engine::SceneObject>(row);
    GuideProportion = ratio;
  }
}

// Refills the pet page for pet i. An index out of range or a null pet leaves the page as it was.
void WinStronger::SetStrongerGoValue(size_t i) {
  if (i >= pet.size() || !pet[i]) return;
  const Model::Pet& p = *pet[i];
  const auto& me = Model::User::Me;
  // Aspect k sits in row k - 1, because aspect 0 is the overview. LStar folds the stage into the
  // stars at 11 per stage: stage 2 with 3 stars counts as 25.
  auto set = [&](int32_t k, int64_t current) { SetItemValue(StrongerGo, static_cast<size_t>(k - 1), current, Recommended(k)); };
  set(Upgrade, p.Lv);
  set(SkillsSuperior, SkillLevels(p));
  set(LStar, p.StarLv + 11 * p.StageLv);
  const auto* kind = Config::PetData::PetDataConfigDic.Find(p.ProtoId);
  if (kind && *kind) set(Evolution, (*kind)->pet_stage);
  set(Aptitudes, p.GetPetScore());
  // This recommendation comes from the pet's own table row, not from the player's level: a value
  // of 180 at a ratio of 50 gives 90. Without a table row it stays 0, which hides the aspect.
  int64_t individual = 0;
  if (kind && *kind)
    if (const auto* values = Config::PetIndivi::PetIndiviConfigDic.Find((*kind)->indivi_id); values && *values)
      individual = (*values)->GetPetIndiviValues() * p.indiviRatio / 100;
  SetItemValue(StrongerGo, IndividualValue - 1, p.GetSelfValue(), individual);
  set(ZPureCrystal, CrystalScore(p));
  // EquipId 0 means that the pet wears nothing.
  const Model::ItemPtr equipment = me && p.EquipId != 0 ? me->GetNoPileItem(p.EquipId) : nullptr;
  // Both rows are hidden for a pet without equipment. They then skip SetItemValue as well, so this
  // pet's empty slot cannot become the guide row.
  for (int32_t k : {HolyUpgrade, HolyStrengthening})
    if (static_cast<size_t>(k - 1) < StrongerGo.size()) Show(StrongerGo[k - 1].get(), equipment != nullptr);
  if (equipment) {
    // Shown whatever their recommendations.
    SetItemValue(StrongerGo, HolyUpgrade - 1, equipment->PetEquipmentData.CurrentLv, Recommended(HolyUpgrade));
    SetItemValue(StrongerGo, HolyStrengthening - 1, equipment->PetEquipmentData.CurrentStrengLv,
                 Recommended(HolyStrengthening));
    for (int32_t k : {HolyUpgrade, HolyStrengthening})
      if (static_cast<size_t>(k - 1) < StrongerGo.size()) Show(StrongerGo[k - 1].get(), true);
  }
  set(SecretSkills, SecretLevels(p));
  set(Practice, PracticeLevels(p));
  set(Character, p.characterQuality);
  FillOverview(Child(Bg.get(), "Center0/Mask/ViewPort"), p.Power, Recommended(Psionics), &p);
}

// Serves both pages. The player page passes null for `shown`, which leaves the icon alone.
void WinStronger::FillOverview(engine::SceneObject* viewPort, int64_t power, int64_t recommended,
                               const Model::Pet* shown) {
  if (!viewPort) return;
  SetLabel(Child(viewPort, "Pandect/TrainerLevel/Text"), std::to_string(Model::User::Me ? Model::User::Me->Lv() : 0));
  SetLabel(Child(viewPort, "Pandect/Recommended/Text"), std::to_string(recommended));
  SetLabel(Child(viewPort, "Pandect/Superpower/Text"), std::to_string(power));
  if (shown)
    if (engine::Image* icon = StrongerImage(Child(viewPort, "Pandect/Icon")))
      ChangeSpriteAsync("pet_recticon", std::to_string(shown->ProtoId), icon);
  // A recommendation of 0 scores 0, which avoids a division by zero.
  const double score = recommended == 0 ? 0 : static_cast<double>(power) / static_cast<double>(recommended) * 100;
  ShowScore(Child(viewPort, "Pandect/Slider"), Child(viewPort, "Pandect/Slider/Text"), score);
}

void WinStronger::SetItemInfo() {
  const auto& me = Model::User::Me;
  if (!me) return;
  // The aspect numbers go on from the pet page, so Title (13) is row 0 and ThePavilion (17) is row
  // 4, while the recommendation is still looked up by the full number.
  auto set = [&](int32_t k, int64_t current) {
    SetItemValue(TrainersGo, static_cast<size_t>(k - Title), current, Recommended(k));
  };
  set(Title, me->CurrentHonourLevel);
  set(Moun, me->m_MountContainerData ? me->m_MountContainerData->CurLv : 0);
  set(ModelClothes, std::max(0, me->GetOwnFashions() - kStrongerStartFashions));
  set(IllustratedHandbook, me->m_PetIllustrationData ? me->m_PetIllustrationData->GetCurrentOwnPetVariousTypeNum() : 0);
  int64_t emblems = 0;
  if (me->My_ClubIndividualChallengeData)
    for (const auto& [id, lv] : me->My_ClubIndividualChallengeData->EmblemLevleDataDic) emblems += lv;
  set(ThePavilion, emblems);
  // The player's power is measured against one pet's recommendation times the number of battle
  // pets: 5000 with 6 pets makes 30000. The cast comes first so that the product is formed in 64
  // bits.
  FillOverview(Child(Bg.get(), "Center1/Mask/ViewPort"), me->SuperPower,
               static_cast<int64_t>(Recommended(Psionics)) * me->GetBattlePetsCount(), nullptr);
}

void WinStronger::ShowPanel(size_t i) {
  for (size_t p = 0; p < GoPanel.size(); ++p) Show(GoPanel[p].get(), p == i);
}

// The item page is a window of its own. It is closed on every menu change, before another one
// opens, and with this window, which it would otherwise outlive.
void WinStronger::ColosStrongerInfo() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  if (MainWin* info = manager->GetWindow(WinStrongerInfo::kClassName)) info->Close();
}

void WinStronger::OnClickLeftItem(engine::SceneObject* item) {
  if (!item) return;
  const int32_t p = Number(item->name());
  ShowPanel(static_cast<size_t>(std::max(0, p)));
  ColosStrongerInfo();
  // Indexes 0 and 1 are the pet and player panels of this window; from 2 on the content is the
  // item page opened below.
  if (p <= 1) return;
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // On these pages the icon column holds the item id: menu index 2 reads page 3. A page without
  // one gives 0.
  const int32_t itemId = Number(Config::PowerUp::GetIcon(p + 1).value_or("0"));
  auto info = manager->CreateWindow(BundlePath::mysteryshop_ui, MainWinFile::StrongerInfo, WinStrongerInfo::kClassName);
  if (info) info->SetShowCoverBack(false).SetParam(std::any(std::vector<int32_t>{itemId})).Open();
}

void WinStronger::OnClickClose() {
  ColosStrongerInfo();
  Close();
}

void WinStronger::OnDestroy() {
  // The model preview took the camera out of the window.
  if (engine::SceneObject* camera = RoleCamera.get()) engine::Destroy(camera);
  MainWin::OnDestroy();
}
