/*
 * Backs a pet window with bond-adjusted battle figures, line-up sending and cell drawing. State
 * lives in the caller's SaveBattlePetInfo: line-ups are copied in from the current player, edited
 * there, and compared with the player's own lists to decide what to send. GetPetLoveProperty turns
 * the edited line-up into a table of bonuses, which the property and power methods then only read.
 * That table belongs to one pet at a time, so it must be recomputed after the pet or the line-up
 * changes and before any bonded figure is read. The drawing methods skip absent scene objects, and
 * sprites load asynchronously on behalf of the owner window.
 */
#include "pets/roster/WinPetParent.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "protocol/pet/NDCPet.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/ShowPracticeTime.h"
#include "pets/roster/WinPet.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"

namespace {

using Model::Pet;
using Model::User;

// Resolves an id through the current player each time; before login data exists, or for id 0, the
// answer is null, so callers must check it.
Pet* MyPet(int64_t id) {
  if (!User::Me || id == 0) return nullptr;
  return User::Me->GetPet(id);
}

// UNBATTLE and LOCK are slot markers stored in the same list as pet ids, so they must be ruled out
// before an entry is looked up as a pet.
bool HoldsPet(int64_t entry) {
  return entry != Model::PetBattleContainer::UNBATTLE && entry != Model::PetBattleContainer::LOCK;
}

// The six base values in value order: hit points, special attack, attack
// speed, attack, special defence, defence.
WinPetParent::Values BaseValues(const Pet& pet) {
  const auto& a = pet.BattleAttrs;
  return {static_cast<float>(a.FinalHp),  static_cast<float>(a.FinalSpecAtt), static_cast<float>(a.FinalAttSpeed),
          static_cast<float>(a.FinalAtt), static_cast<float>(a.FinalSpecDef), static_cast<float>(a.FinalDef)};
}

// The six attached rates in value order: hit, crit, damage up, dodge, crit
// resistance, damage down.
WinPetParent::Values AttachValues(const Pet& pet) {
  const auto& a = pet.BattleAttrs;
  return {static_cast<float>(a.FinalHitRate),    static_cast<float>(a.FinalCritRate),
          static_cast<float>(a.FinalHurtUp),     static_cast<float>(a.FinalDodgeRate),
          static_cast<float>(a.FinalUncritRate), static_cast<float>(a.FinalHurtDown)};
}

// Value i uses table row first_row + i, so first_row is 0 for the base values (rows 0 to 5) and 6
// for the attached rates (rows 6 to 11).
WinPetParent::Values Bonded(const WinPetParent::Values& base, int first_row, const WinPetParent::LoveTable& table) {
  WinPetParent::Values out{};
  for (int i = 0; i < WinPetParent::pet_property_values_max; ++i)
    out[i] = WinPetParent::GetPetPropertyValues(base[i], first_row + i, table);
  return out;
}

}  // namespace

// --- Held pets ---

Model::Pet* WinPetParent::SavePetData::SavePet() const { return MyPet(SavePetId); }

void WinPetParent::SavePetData::SetSavePet(const Model::Pet* pet) {
  // The open pet window learns that its shown pet changed: its individual-
  // values page warns again before the next re-roll.
  WinPet* hub = WinPet::Find();
  const Pet* shown = hub ? hub->GetCurrShowPet() : nullptr;
  // Read before SavePetId is overwritten: if this holder is the one behind the window's shown pet,
  // a later read would compare the new id with itself and the flag would stay unset.
  const int64_t shownId = shown ? shown->Id : 0;
  const Pet* mine = pet ? MyPet(pet->Id) : nullptr;
  // A pet the current player does not have is stored as 0, the same as passing null; neither case
  // raises the window's flag.
  SavePetId = mine ? mine->Id : 0;
  if (hub && mine && mine->Id != shownId) hub->IsNewChooseBattlePet = true;
}

void WinPetParent::SaveBattlePetInfo::InitBattlePetsData() {
  // Cleared first, so without a player or a container the line-ups end up empty instead of keeping
  // old entries. Edits not yet sent are dropped by the reload.
  attbattlePets.clear();
  defbattlePets.clear();
  if (!User::Me) return;
  if (User::Me->m_PetBattleContainerData) attbattlePets = User::Me->m_PetBattleContainerData->BattlePetsList;
  if (User::Me->m_DefBattleConData) defbattlePets = User::Me->m_DefBattleConData->BattlePetsList;
}

WinPetParent::WinPetParent(MainWin* _Win) : mainwin(_Win) {}

std::vector<WinPetParent::SavePetData> WinPetParent::GetShowPetList(const SaveBattlePetInfo& info) {
  std::vector<SavePetData> out;
  if (!info.IsBattlePets) {
    // Training view yields one holder even when it holds nothing, so callers still have to test
    // SavePet().
    out.push_back(info.saveTrainPetData);
    return out;
  }
  const LineUp& slots = info.battlePets();
  for (size_t i = 0; i < slots.size(); ++i) {
    // Skipped slots leave no gap in the result, but SaveIndex keeps the real slot number: with
    // pets in slots 0 and 2 and a marker in slot 1, the two holders carry indexes 0 and 2.
    if (!HoldsPet(slots[i]) || !MyPet(slots[i])) continue;
    SavePetData held;
    held.SavePetId = slots[i];
    // There may be fewer cells than slots; the holder then has a pet but an empty SaveTran.
    if (i < info.battle_pets.size()) held.SaveTran = info.battle_pets[i];
    held.SaveIndex = static_cast<int32_t>(i);
    out.push_back(std::move(held));
  }
  return out;
}

// --- Bonded values and power ---

float WinPetParent::GetPetPropertyValues(float base_value, int love_property_index,
                                         const LoveTable& PetLovePropertyList) {
  // Guard: a row outside the bond rows would be read out of range.
  if (love_property_index < 0 || love_property_index >= kLoveRows) return base_value;
  const auto& row = PetLovePropertyList[static_cast<size_t>(love_property_index)];
  // The flat part is added after scaling and is not scaled itself: a row of {50, 1000} on a base
  // of 200 gives 50 + 1.1 × 200 = 270. An all-zero row returns the base unchanged.
  return row[0] + (row[1] / 10000.0f + 1.0f) * base_value;
}

WinPetParent::Values WinPetParent::GetPetPropertyValues(const Model::Pet* pet, const SaveBattlePetInfo& info) {
  if (!pet) return {};
  return Bonded(BaseValues(*pet), 0, info.PetLovePropertyList);
}

WinPetParent::Values WinPetParent::GetPetPropertyValues(const Model::Pet*, const SaveBattlePetInfo& info,
                                                        const Values& base_values) {
  // The pet is not looked at here; the caller's values are used even when it is null, unlike the
  // overload above, which returns zeros.
  return Bonded(base_values, 0, info.PetLovePropertyList);
}

WinPetParent::Values WinPetParent::GetPetAttachPropertyValues(const Model::Pet* pet, const SaveBattlePetInfo& info) {
  if (!pet) return {};
  return Bonded(AttachValues(*pet), 6, info.PetLovePropertyList);
}

WinPetParent::Values WinPetParent::GetPetAttachPropertyValues(const Model::Pet*, const SaveBattlePetInfo& info,
                                                              const Values& base_values) {
  return Bonded(base_values, 6, info.PetLovePropertyList);
}

// Combines an offence term, a defence term and the skills' power. It reads the bond table as it
// stands in info, so GetPetLoveProperty must have run for this same pet.
int32_t WinPetParent::GetPower(const Model::Pet* pet, const SaveBattlePetInfo& info) {
  if (!pet) return 0;
  const Values P = GetPetPropertyValues(pet, info);
  const Values A = GetPetAttachPropertyValues(pet, info);
  // Weights stay 0 when the constants cannot be read, which leaves the skill power alone as the
  // result.
  double W[3] = {0, 0, 0};
  if (const auto constants = Config::GameConstant::GetItemDefault()) {
    // Guard: the table promises three weights; a shorter row counts the
    // missing ones as 0 rather than reading past its end.
    for (size_t i = 0; i < 3 && i < constants->combat_power.size(); ++i) W[i] = constants->combat_power[i];
  }
  // Crit rate and attack speed share one divisor of 20000 and so count half as much per point as
  // hit rate and damage up.
  const float critAndSpeed = A[1] + P[2];
  const float defences = P[4] + P[5];
  // Only the larger of attack and special attack counts. With crit 2000, speed 2000, hit 10000 and
  // damage up 1000 the factor is 0.2 + 1 + 0.1 = 1.3; attack 500 against special attack 300 then
  // gives 650 × W[1].
  const double offence = (static_cast<double>(critAndSpeed) / 20000.0 + A[0] / 10000.0 + A[2] / 10000.0) *
                         std::max(P[3], P[1]) * W[1];
  // Unlike offence, this factor starts at 1, so hit points and defences count even with all rates
  // at 0. Crit resistance 2000, dodge 500 and damage down 500 give 1 + 0.1 + 0.05 + 0.05 = 1.2.
  const double defence = (1.0 + A[4] / 20000.0 + A[3] / 10000.0 + A[5] / 10000.0) *
                         (W[0] * P[0] + W[2] * static_cast<double>(defences));
  const double power = offence + defence + GetSkillPower(pet);
  // Guard: a figure beyond the int32 range (or not a number) would be an
  // undefined conversion.
  if (!(power > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(power < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(power);
}

float WinPetParent::GetSkillPower(const Model::Pet* pet) {
  float sum = 0;
  if (!pet) return sum;
  // battleSkillPos and BattleSkills are read in parallel: position i must be switched on for skill
  // i to count. The power added depends on the skill's level alone, and skills or levels that
  // cannot be found add nothing.
  for (size_t i = 0; i < pet->battleSkillPos.size(); ++i) {
    // Guard: a position past the pet's skills would be read out of range.
    if (!pet->battleSkillPos[i] || i >= pet->BattleSkills.size()) continue;
    const Pet::PetSkill* skill = pet->GetSkill(pet->BattleSkills[i]);
    if (!skill) continue;
    if (const auto row = Config::SkillLvl::GetItem(skill->Lv)) sum += static_cast<float>(row->addPower);
  }
  return sum;
}

float WinPetParent::GetHundredRatio(double value) {
  const float r = static_cast<float>(value) / 10000.0f * 100.0f;
  // Rounds by printing and parsing back, so the number equals what a two-decimal label shows:
  // 1234.56 becomes 12.3456, then 12.35.
  const float rounded = std::stof(fmt::format("{:.2f}", r));
  return rounded < 0 ? 0.0f : rounded;
}

std::string WinPetParent::ShortNumber(float value) {
  // Also catches negative zero, which would otherwise print with a minus sign.
  if (value == 0) return "0";
  return fmt::format("{}", value);
}

// Type ids do not follow row order, so every lookup must pass through here: type 2 is attack in
// row 3, type 12 is attack speed in row 2. Types 1 to 12 cover each of the twelve rows exactly
// once.
int WinPetParent::LoveRowOfPropertyType(int32_t type_id) {
  switch (type_id) {
    case 1: return 0;
    case 2: return 3;
    case 3: return 5;
    case 4: return 1;
    case 5: return 4;
    case 6: return 6;
    case 7: return 9;
    case 8: return 7;
    case 9: return 10;
    case 10: return 8;
    case 11: return 11;
    case 12: return 2;
    default: return -1;
  }
}

void WinPetParent::SetPetLovePropertyValue(int type_index, int32_t ispercent, float value, SaveBattlePetInfo& info) {
  // Guard: a row outside the bond rows would be read out of range.
  if (type_index < 0 || type_index >= kLoveRows) return;
  // Adds instead of assigning, so several active bonds stack on one row. Column 0 holds flat
  // amounts, column 1 parts per ten thousand.
  info.PetLovePropertyList[static_cast<size_t>(type_index)][ispercent != 0 ? 1 : 0] += value;
}

void WinPetParent::GetPetLoveProperty(const Model::Pet* pet, SaveBattlePetInfo& info) {
  // The table must start from zero because SetPetLovePropertyValue accumulates; without the reset,
  // each refresh would add the bonuses again.
  info.PetLovePropertyList = {};
  // From here on the optional holds a list, though an empty one, even when the method leaves
  // early.
  info.sctivatePetLoveNameArray.emplace();
  if (!pet) {
    Qz::Logger::LogWarning("GetPetLoveProperty pet is null!!!");
    return;
  }
  // Bonds count in line-up view only; in training view the zeroed table makes bonded values equal
  // the base ones.
  if (!info.IsBattlePets) return;
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  if (!kind) return;
  // Bonds are matched by kind (ProtoId), not by individual pet id.
  std::vector<int32_t> lineUpKinds;
  for (const SavePetData& held : GetShowPetList(info))
    if (const Pet* member = held.SavePet()) lineUpKinds.push_back(member->ProtoId);
  auto& names = *info.sctivatePetLoveNameArray;
  for (int32_t bondId : kind->pet_predestined) {
    const auto bond = Config::PetPredestined::GetItem(bondId);
    if (!bond) {
      // An empty name keeps the list in step with pet_predestined, so index i always means the
      // same bond of this kind.
      names.emplace_back();
      continue;
    }
    bool active = true;
    // Every group needs at least one of its kinds in the line-up. With groups {101, 102} and
    // {205}, kinds 102 and 205 activate the bond, while 101 and 102 together do not.
    for (const auto& group : bond->pet_id) {
      const bool met = std::any_of(lineUpKinds.begin(), lineUpKinds.end(), [&](int32_t k) {
        return std::find(group.begin(), group.end(), k) != group.end();
      });
      if (!met) {
        active = false;
        break;
      }
    }
    names.push_back(active ? Localization::GetString(bond->feel_name).value_or("") : std::string());
    if (!active) continue;
    for (const auto& entry : bond->star_4) {
      // Guard: an entry of fewer than 3 values would be read out of range.
      if (entry.size() < 3) continue;
      // An entry reads as percent flag, property type, amount: {1, 2, 500} adds 500 to the percent
      // column of row 3, which raises attack by 5%. Types without a row are skipped.
      const int row = LoveRowOfPropertyType(entry[1]);
      if (row < 0) continue;
      SetPetLovePropertyValue(row, entry[0], static_cast<float>(entry[2]), info);
    }
  }
}

// --- Line-up saving ---

bool WinPetParent::IsSendPetSetPetBattle(const LineUp& battlePets, BattlePetsType battlePetsType) {
  const LineUp* server = User::Me ? User::Me->GetBattlePets(battlePetsType) : nullptr;
  // With no server line-up to compare, anything non-empty counts as changed. An empty edited
  // line-up is never sent, so it cannot wipe the server's.
  if (!server || server->empty() || battlePets.empty()) return !battlePets.empty();
  if (server->size() != battlePets.size()) return true;
  // Order matters: the same pets in other slots count as a change.
  return !std::equal(battlePets.begin(), battlePets.end(), server->begin());
}

bool WinPetParent::IsSendPetSetPetBattle(const SaveBattlePetInfo& info) {
  return IsSendPetSetPetBattle(info.attbattlePets, BattlePetsType::ATT) ||
         IsSendPetSetPetBattle(info.defbattlePets, BattlePetsType::DEF);
}

std::optional<int32_t> WinPetParent::ToWireId(int64_t entry) {
  // A plain cast of a larger id would wrap and could name a different pet, so such an id is
  // reported as no value.
  if (entry < std::numeric_limits<int32_t>::min() || entry > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(entry);
}

bool WinPetParent::SendPetSetPetBattle(SaveBattlePetInfo& info) {
  bool sent = false;
  for (BattlePetsType type : {BattlePetsType::ATT, BattlePetsType::DEF}) {
    const LineUp& edited = info.Edited(type);
    // Each line-up is judged on its own, so changing only the defence sends only the defence.
    if (!IsSendPetSetPetBattle(edited, type)) continue;
    Pb::Pet_SetPetBattle msg;
    msg.set_type(static_cast<int32_t>(type));
    for (int64_t entry : edited) {
      const auto wire = ToWireId(entry);
      if (!wire) {
        Qz::Logger::LogErrorFormat("SendPetSetPetBattle: pet id {0} does not fit the request", entry);
        // Leaves before anything of this line-up is sent, so no partial list goes out. The loop
        // ends too: a misfit in the attack line-up also holds back the defence one, and the result
        // tells whether an earlier one was already sent.
        return sent;
      }
      msg.add_petids(*wire);
    }
    NDCPet* controller = NetDataControllerManager::Singleton().GetModel<NDCPet>();
    if (!controller) return sent;
    Qz::Logger::LogFormat("SendPetSetPetBattle type={0}", static_cast<int32_t>(type));  // the flight trace
    controller->SendPetSetPetBattle(msg);
    sent = true;
  }
  return sent;
}

// --- Drawing ---

void WinPetParent::SetStarNum(engine::SceneObject* list, int max) {
  if (!list) return;
  // Sets every child both ways, so a reused row is fully corrected; a max above the child count
  // shows them all, and 0 hides them all.
  for (int i = 0; i < list->childCount(); ++i) list->GetChild(i)->SetActive(i < max);
}

// `num` counts half stars. With a sprite set (type_index ≥ 1) and nothing
// earned, `max` full stars of sprite type_index under the frame effect;
// otherwise num / 2 full stars and, for an odd num, one half star, of
// sprite type_index + 1.
void WinPetParent::SetStarNumByHalf(engine::SceneObject* list, int type_index, int num, int max,
                                    bool show_star_tx) const {
  if (!list) return;
  // The glow is a sibling of the star row, not a child, hence the search from the parent.
  engine::SceneObject* frame = list->parent() ? list->parent()->Find("FX_waikuang_5x") : nullptr;
  if (frame) frame->SetActive(show_star_tx);
  // Only the glow is touched in this case; the stars keep their state, so the caller has to hide
  // the row itself.
  if (!show_star_tx) return;
  int full = 0;
  int sprite = 0;
  // At type_index 2 with max 5, num 0 draws five full stars of sprite 2 and keeps the glow. Num 3
  // draws one full and one half star of sprite 3 without it. At type_index 0, num 0 hides all
  // stars.
  if (type_index >= 1 && num == 0) {
    full = max;
    sprite = type_index;
  } else {
    full = num / 2;
    sprite = type_index + 1;
    if (frame) frame->SetActive(false);
  }
  MainWin* owner = mainwin.get();
  for (int i = 0; i < list->childCount(); ++i) {
    engine::SceneObject* star = list->GetChild(i);
    engine::SceneObject* icon = star->FindChild("icon");
    // A child without an "icon" is passed over entirely and keeps its visibility.
    if (!icon) continue;
    // Without an owner no sprites are requested, but the right number of stars is still shown.
    if (owner) {
      WinBase::ChangeSpriteAsync("prop_quality", fmt::format("star{}", sprite), star->GetComponent<engine::Image>(),
                                 owner, true, false);
      WinBase::ChangeSpriteAsync("prop_quality", fmt::format("star{}_1", sprite),
                                 icon->GetComponent<engine::Image>(), owner, true, false);
    }
    // A full star shows both the child's own image and its "icon"; a half star shows the child
    // with the icon hidden. When max full stars are drawn num is 0, so no half star follows them.
    if (i < full) {
      star->SetActive(true);
      icon->SetActive(true);
    } else if (i == full && num % 2 == 1) {
      star->SetActive(true);
      icon->SetActive(false);
    } else {
      star->SetActive(false);
    }
  }
}

// --- Cells and icons ---

void WinPetParent::RefreshItemIcon(int64_t item_config_id, engine::SceneObject* tran, LoadImgType type,
                                   bool isSpecialColor, const std::string& icon_str) const {
  // Looked up before the target is checked, so an unknown id is logged even when there is nothing
  // to draw on.
  const auto item = Config::PropData::GetItem(item_config_id);
  if (!item) {
    Qz::Logger::LogError("item_config_id 不正确 item_config_id=" + std::to_string(item_config_id));
    return;
  }
  MainWin* owner = mainwin.get();
  if (!tran || !owner) return;
  // The suffix goes on both sprite names: quality 3 gives "p_3_s" for 竖版 and "p_3" for 横版. The
  // special colour adds "_b" to the picture only, after the suffix.
  const std::string suffix = type == LoadImgType::竖版 ? "_s" : "";
  if (auto* frame = tran->GetComponent<engine::Image>())
    WinBase::ChangeSpriteAsync("prop_quality", fmt::format("p_{}{}", item->prop_quality, suffix), frame, owner, true,
                               false);
  engine::SceneObject* icon = tran->FindChild(icon_str);
  if (auto* picture = icon ? icon->GetComponent<engine::Image>() : nullptr)
    WinBase::ChangeSpriteAsync("prop_icon", fmt::format("{}{}{}", item->prop_icon, suffix, isSpecialColor ? "_b" : ""),
                               picture, owner, true, false);
}

void WinPetParent::RefreshPetItemInfo(Model::Pet* pet, engine::SceneObject* tran, int offset_starLv, int offset_stageLv,
                                      int new_proto_id, int new_pet_lv, bool is_frame_skip,
                                      const engine::Image* ready_pic) const {
  if (!pet || !tran) return;
  engine::SceneObject* frame = tran->Find("bg/frame");
  if (!frame) return;
  // Cell templates differ in which labels they have, so a missing object or text component is
  // skipped silently.
  auto text = [frame](const char* path, const std::string& value) {
    engine::SceneObject* object = frame->Find(path);
    if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->SetText(value);
  };
  auto show = [](engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
  };
  // A value of -1 means the pet's own kind. Another kind replaces only the picture, frame and
  // name; the stars, aptitude and marks still come from the pet.
  const int32_t kindId = new_proto_id == -1 ? pet->ProtoId : new_proto_id;
  const auto kind = Config::PetData::GetPetData(kindId);
  // Must come before RefreshItemIcon, so that the picture requested there replaces this one and
  // not the reverse.
  if (ready_pic)
    if (engine::SceneObject* pic = frame->FindChild("pic"))
      if (auto* image = pic->GetComponent<engine::Image>()) image->SetSprite(ready_pic->sprite());
  // The special colour belongs to the pet's own kind and is not applied when a different kind is
  // drawn.
  if (!is_frame_skip)
    RefreshItemIcon(kindId, frame, LoadImgType::竖版, pet->isHeterochrome && new_proto_id == -1, "pic");
  // The offsets let a cell show a stage or star level the pet does not have yet. Stage 2 and star
  // 3 with offset_starLv 1 give s = 2, t = 4, drawn as two full stars of sprite 3.
  const int s = offset_stageLv + pet->StageLv;
  const int t = offset_starLv + pet->StarLv;
  text("lv", User::GetStarName(s, t) + User::GetSmallStarName(s, t));
  if (engine::SceneObject* aptitude = frame->Find("zizhi")) {
    aptitude->SetActive(pet->isIndentify);
    // While the pet is unidentified the label is hidden and "identify_bg" is shown further down,
    // so the aptitude is not revealed.
    if (pet->isIndentify) {
      text("zizhi", pet->GetPetAptitudeName());
      const std::string colour = pet->GetPetAptitudeColor(false);
      if (auto* outline = aptitude->GetComponent<engine::Outline>(); outline && !colour.empty())
        outline->SetEffectColor(Config::GameConstant::StringToColor(colour));
    }
  }
  ShowPracticeTime::Bind(frame->Find("xiuxing"), *pet);
  text("num/Text", std::to_string(new_pet_lv == -1 ? pet->Lv : new_pet_lv));
  // An unknown kind writes an empty name, so a reused cell does not keep the previous pet's.
  text("name", kind ? Localization::GetString(kind->pet_name).value_or("") : std::string());
  if (engine::SceneObject* stars = frame->Find("stars")) {
    stars->SetActive(pet->isBaby);
    // For a wild pet the call only hides the star glow a reused cell may hold.
    SetStarNumByHalf(stars, s, t, 5, pet->isBaby);
  }
  // These marks are set on or off on every call, because a reused cell still carries the state of
  // the pet drawn before.
  show(frame->Find("fs"), !pet->isBaby);
  show(frame->Find("bd"), pet->IsBind);
  show(tran->Find("bg/frame/identify_bg"), !pet->isIndentify);
  show(frame->Find("FX_ui_guang01"), pet->IsLight);
}
