/*
 * Collects the pets of the player and the team mates from the host battle window, clones one row
 * for each and keeps the bars, the figures and the total line in step with the units' records.
 * Setup waits until both Start has run and a host has been handed over, and happens once. After
 * that the tabs change the shared state (record type, owner, number or percentage) and rerun the
 * refresh methods, as an HP event does without changing it. UpdatePanel picks the visible rows,
 * UpdateThisPet fills one row and OnTypeUpdate writes the total line. Owner id 0 stands for all
 * owners.
 */
#include "battle/window/WinDPS.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "battle/FightCharacter.h"
#include "battle/window/ChangedText.h"
#include "battle/window/WinBattle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "qz/Format.h"
#include "tables/LocalizationData.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

}  // namespace

SceneObject* WinDPS::Node(const char* path) const { return gameObject() ? gameObject()->Find(path) : nullptr; }

int64_t WinDPS::MyId() const { return Model::User::Me ? Model::User::Me->ID : 0; }

float WinDPS::Share(int64_t own, int64_t total) {
  // Not kept within 1: when a pet's record and the sum over all pets differ
  // in sign, the pet's absolute value can pass the sum's. The bar's slider
  // clamps on its own.
  return total == 0 ? 0.0f : static_cast<float>(own) / static_cast<float>(total);
}

void WinDPS::OnAddDPS(WinBattle* host) {
  winBattle = engine::Ref<WinBattle>(host);
  if (started_) Build();
}

void WinDPS::Start() {
  WinPlug::Start();
  started_ = true;
  Build();
}

// Start and OnAddDPS both call this, so they may come in either order: the first call returns
// early and the second does the work.
void WinDPS::Build() {
  // Once the page first shows (its panel starts hidden) and knows its host.
  if (built_ || !winBattle) return;
  // Keeps a later OnAddDPS from binding the tabs again and cloning a second set of rows.
  built_ = true;
  engine::Ref<WinDPS> self(this);
  using T = engine::EventTriggerType;
  auto bind = [&](const char* path, void (WinDPS::*handler)()) {
    AddEventCallBack(Node(path), T::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                     UIType::Other);
  };
  bind("top/damage", &WinDPS::OnDamage);
  bind("top/bear", &WinDPS::OnBear);
  bind("top/treat", &WinDPS::OnTreat);
  bind("top/showtype", &WinDPS::OnShowType);
  bind("bottomgroup/me", &WinDPS::OnMe);
  bind("bottomgroup/teammate1", &WinDPS::OnTeamMate_1);
  bind("bottomgroup/teammate2", &WinDPS::OnTeamMate_2);
  bind("bottomgroup/all", &WinDPS::OnAll);
  // Must precede InitPanel, whose total line sums the pets of this owner.
  currentShowUserID = MyId();
  InitPanel();
}

// Fills `group` and MyTeamPetFormation from the host's pets, skipping owners who are neither the
// player nor in the team record. Entries already held are not added again, so a repeated call only
// appends. `group` keeps the order in which battlePets is walked, so the player can stand at any
// index.
void WinDPS::CheckPet() {
  WinBattle* host = winBattle.get();
  if (!host) return;
  const int64_t me = MyId();
  const Model::TeamInfo* team = Model::User::Me ? Model::User::Me->m_TeamInfoData.get() : nullptr;
  for (const auto& [owner, pets] : host->battlePets) {
    if (owner != me && !(team && team->RecordTeammateSimpleInforDic.count(owner))) continue;
    if (std::find(group.begin(), group.end(), owner) == group.end()) group.push_back(owner);
    for (const auto& pet : pets) {
      if (!pet) continue;
      const bool held = std::any_of(MyTeamPetFormation.begin(), MyTeamPetFormation.end(),
                                    [&](const auto& p) { return p.get() == pet.get(); });
      if (!held) MyTeamPetFormation.push_back(pet);
    }
  }
}

void WinDPS::InitPanel() {
  // All pets are gathered before the first row is filled, because each row's share needs the sum
  // over all of them.
  CheckPet();
  SceneObject* list = Node("petlist");
  SceneObject* tpl = list ? list->Find("pet") : nullptr;
  for (size_t i = 0; i < MyTeamPetFormation.size(); ++i) {
    FightCharacter* pet = MyTeamPetFormation[i].get();
    if (!pet || !tpl) continue;
    SceneObject* row = engine::Instantiate(tpl, list);
    row->SetActive(true);
    templateparts::SetLabel(row->Find("index/Text"), Qz::Format("{0}", i + 1));
    if (auto data = Config::PetData::GetPetData(pet->uni_id))
      templateparts::SetLabel(row->Find("name"), Localization::GetString(data->pet_name).value_or(data->pet_name));
    // One entry per unit id: a repeated id points its entry at the newest row.
    auto held = std::find_if(petsInfo.begin(), petsInfo.end(), [&](const auto& e) { return e.first == pet->id; });
    if (held != petsInfo.end()) {
      held->second = engine::Ref<SceneObject>(row);
    } else {
      petsInfo.emplace_back(pet->id, engine::Ref<SceneObject>(row));
    }
    UpdateThisPet(*pet);
  }
  const char* tabs[] = {"bottomgroup/me", "bottomgroup/teammate1", "bottomgroup/teammate2", "bottomgroup/all"};
  if (group.size() == 3) {
    for (const char* tab : tabs) templateparts::Show(Node(tab), true);
  } else if (group.size() == 2) {
    // Two owners need no second team-mate tab. Comparing pointers is enough, as `tab` is copied
    // from this same array.
    for (const char* tab : tabs) templateparts::Show(Node(tab), tab != tabs[2]);
  } else if (group.size() == 1) {
    for (const char* tab : tabs) templateparts::Show(Node(tab), false);
  }
  // The opening state is applied by hand: Damage and Me are already the current values, so
  // ChooseType and ChooseUser would return without doing anything.
  UpdatePanel(DataType::Damage, MyId());
  templateparts::Show(Node("top/damage/select"), true);
  templateparts::Show(Node("bottomgroup/me/select"), true);
  OnTypeUpdate();
  // Subscribed last, when the rows that the handler refreshes exist.
  listener.AddListener(FightCharacter::kUnitHPUpdate, {this, &WinDPS::OnPetHPChange});
}

void WinDPS::UpdateThisPet(FightCharacter& pet) {
  auto it = std::find_if(petsInfo.begin(), petsInfo.end(), [&](const auto& e) { return e.first == pet.id; });
  SceneObject* row = it == petsInfo.end() ? nullptr : it->second.get();
  if (!row) return;
  const char* fills[] = {"progress/damage", "progress/bear", "progress/treat"};
  const auto shown = static_cast<int32_t>(DataShowType);
  // The three fills share one slider, so just the fill of the chosen type is shown and handed to
  // it below.
  for (int32_t i = 0; i < 3; ++i) templateparts::Show(row->Find(fills[i]), i == shown);
  if (shown < 0 || shown > 2) return;
  const int64_t own = std::llabs(pet.DataRecods[shown]);
  // The absolute value is taken after summing, so records of opposite sign cancel in the total.
  // With records of 300 and 100 the total is 400 and the first pet's share is 0.75.
  const int64_t total = std::llabs(GetAllPetFightValue(DataShowType));
  const float share = Share(own, total);
  if (SceneObject* progress = row->Find("progress"))
    if (auto* slider = progress->GetComponent<engine::Slider>()) {
      SceneObject* fill = row->Find(fills[shown]);
      if (auto* rect = fill ? fill->GetComponent<engine::RectTransform>() : nullptr) slider->SetFillRect(rect);
      slider->SetValueWithoutNotify(share);
    }
  text_.clear();
  AppendValue(own, share);
  battlewindow::SetChangedText(row->Find("percent"), text_);
}

void WinDPS::AppendValue(int64_t value, float share) {
  if (IsShowPercent)
    AppendPercent(text_, share);
  else
    fmt::format_to(std::back_inserter(text_), "{}", value);
}

void WinDPS::AppendPercent(std::string& out, float share) {
  const float percent = share * 100.0f;
  // Ten times the percentage is exact in a double (a float's 24 bits times
  // ten), and so is adding the half while far below 2^52: the floor rounds
  // the exact value, a tie away from zero. Anything outside (negative, huge,
  // not a number) goes through the general formatter.
  if (!(percent >= 0.0f && percent < 1e14f)) {
    // The negated test above also sends NaN here, since every comparison with NaN is false.
    out += Qz::Format("{0:N1}%", percent);
    return;
  }
  // For a share of 0.1225, percent is 12.25, and 122.5 plus 0.5 floors to 123 tenths: whole is 12,
  // the decimal is 3 and the text is "12.3%".
  const auto tenths = static_cast<int64_t>(std::floor(static_cast<double>(percent) * 10.0 + 0.5));
  const int64_t whole = tenths / 10;
  char digits[24];
  const auto end = fmt::format_to(digits, "{}", whole);
  const auto count = static_cast<int>(end - digits);
  // Groups of three digits, as "{0:N1}" writes them.
  for (int i = 0; i < count; ++i) {
    // A comma goes before a digit when the digits left, itself included, are a multiple of three.
    // For 1500 that is at i = 1, with three left, giving "1,500".
    if (i > 0 && (count - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  fmt::format_to(std::back_inserter(out), ".{}%", tenths % 10);
}

void WinDPS::UpdatePetShow() {
  for (const auto& pet : MyTeamPetFormation)
    if (pet) UpdateThisPet(*pet);
}

// Shows the rows of one owner, or all rows for owner 0, and numbers the visible ones from 1
// without gaps. The type has no influence. A pet that is gone resolves to owner 0, so its row is
// hidden under a specific owner and stays under "all".
void WinDPS::UpdatePanel(DataType, int64_t owner) {
  int shown = 0;
  for (const auto& [unitId, rowRef] : petsInfo) {
    SceneObject* row = rowRef.get();
    if (!row) continue;
    const bool visible = owner == 0 || GetOwnerID(unitId) == owner;
    row->SetActive(visible);
    if (visible) templateparts::SetLabel(row->Find("index/Text"), std::to_string(++shown));
  }
}

void WinDPS::OnTypeUpdate() {
  static const char* captions[] = {"-400429", "-400430", "-400431"};
  const auto shown = static_cast<int32_t>(DataShowType);
  if (shown < 0 || shown > 2) return;
  const int64_t part = std::llabs(GetUserAllPetFightValue(DataShowType, currentShowUserID));
  const int64_t total = std::llabs(GetAllPetFightValue(DataShowType));
  auto caption = LocalizationData::FindText(captions[shown]);
  // Without a localized text the caption key itself is shown. The assignment also drops the
  // previous text, so AppendValue writes right after the caption.
  text_.assign(caption ? *caption : std::string_view(captions[shown]));
  AppendValue(part, Share(part, total));
  battlewindow::SetChangedText(Node("desc/Text"), text_);
}

// Signed sum of one record type over an owner's pets, or over all pets for owner 0. Pets that are
// gone, or have no record at this index, add nothing.
int64_t WinDPS::GetUserAllPetFightValue(DataType type, int64_t owner) const {
  const auto index = static_cast<size_t>(type);
  int64_t sum = 0;
  for (const auto& pet : MyTeamPetFormation)
    if (pet && index < pet->DataRecods.size() && (owner == 0 || pet->userid == owner)) sum += pet->DataRecods[index];
  return sum;
}

int64_t WinDPS::GetAllPetFightValue(DataType type) const { return GetUserAllPetFightValue(type, 0); }

int64_t WinDPS::GetOwnerID(int64_t unitId) const {
  for (const auto& pet : MyTeamPetFormation)
    if (pet && pet->id == unitId) return pet->userid;
  return 0;
}

// One changed record alters the total and with it every pet's share, so all rows are redrawn
// whichever unit sent the event.
void WinDPS::OnPetHPChange(Character*) {
  UpdatePetShow();
  OnTypeUpdate();
}

void WinDPS::Mark(const char* parent, const char* chosen) {
  SceneObject* holder = Node(parent);
  for (int i = 0; holder && i < holder->childCount(); ++i) {
    SceneObject* tab = holder->GetChild(i);
    templateparts::Show(tab->Find("select"), tab->name() == chosen);
  }
}

void WinDPS::ChooseType(DataType type, const char* tab) {
  if (DataShowType == type) return;
  // Stored before the refreshes, which read the type from this field.
  DataShowType = type;
  Mark("top", tab);
  UpdatePetShow();
  OnTypeUpdate();
}

void WinDPS::ChooseUser(DataUser user, int64_t owner, const char* tab) {
  if (NowUser == user) return;
  NowUser = user;
  Mark("bottomgroup", tab);
  UpdatePanel(DataType::Damage, owner);
  // Set before OnTypeUpdate, which sums for this owner; UpdatePanel gets the owner as an argument
  // instead.
  currentShowUserID = owner;
  OnTypeUpdate();
}

void WinDPS::OnShowType() {
  IsShowPercent = !IsShowPercent;
  UpdatePetShow();
  OnTypeUpdate();
}

void WinDPS::OnMe() { ChooseUser(DataUser::Me, MyId(), "me"); }

// Guard (both team-mate tabs): an owner missing from `group` counts as 0.
void WinDPS::OnTeamMate_1() {
  int64_t owner = group.size() > 0 ? group[0] : 0;
  // Together the two tabs cover both team mates wherever the player stands in `group`. For {me, A,
  // B}, {A, me, B} and {A, B, me} alike, this tab picks A and the second picks B, each falling
  // back to index 1 when its own slot holds the player.
  if (owner == MyId() && group.size() > 1) owner = group[1];
  ChooseUser(DataUser::Teammate_1, owner, "teammate1");
}

void WinDPS::OnTeamMate_2() {
  int64_t owner = group.size() > 2 ? group[2] : 0;
  if (owner == MyId() && group.size() > 1) owner = group[1];
  ChooseUser(DataUser::Teammate_2, owner, "teammate2");
}

void WinDPS::OnAll() { ChooseUser(DataUser::all, 0, "all"); }

void WinDPS::OnDestroy() {
  listener.RemoveAllListener();
  WinPlug::OnDestroy();
}
