// A pet's grades, colours and names as the pet windows show them.
#include "engine/core/Saturate.h"
#include "model/Pet.h"
#include "model/User.h"
#include "qz/Format.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/localization/RichColour.h"

namespace Model {

namespace {

Config::Ptr<Config::GameConstant> Constants() { return Config::GameConstant::GetItemDefault(); }

// A pet the server has not rolled a character or trait for yet carries 0,
// which the tables may leave out: that id is asked without a missed-look-up
// report, and answered by its row when there is one.
Config::Ptr<Config::PetCharacter> CharacterRow(int32_t id) {
  // The plain look-up serves ids the server has set, so a bad non-zero id is still reported as
  // missing.
  if (id != 0) return Config::PetCharacter::GetItem(id);
  const auto* row = Config::PetCharacter::PetCharacterConfigDic.Find(id);
  return row ? *row : nullptr;
}
Config::Ptr<Config::PetCharacteristic> CharacteristicRow(int32_t id) {
  if (id != 0) return Config::PetCharacteristic::GetItem(id);
  const auto* row = Config::PetCharacteristic::PetCharacteristicConfigDic.Find(id);
  return row ? *row : nullptr;
}

// Element `element` of colour entry `index`; empty outside the table.
std::string Colour(int64_t index, size_t element = 0) {
  // Holds a list of colours per index, so index 2 with element 1 reads pet_score2color[2][1]. The
  // sign is tested before the cast to size_t, which would otherwise turn a negative index into a
  // huge one.
  const auto c = Constants();
  if (!c || index < 0 || static_cast<size_t>(index) >= c->pet_score2color.size()) return std::string();
  const auto& entry = c->pet_score2color[static_cast<size_t>(index)];
  return element < entry.size() ? entry[element] : std::string();
}

std::string Text(const char* id) { return Localization::GetString(id).value_or(std::string()); }

// A kind without a data row gives an empty name, which the callers below still format and colour.
std::string PetName(int32_t kind) {
  const auto row = Config::PetData::GetPetData(kind);
  return row ? row->pet_name : std::string();
}

}  // namespace

int64_t Pet::GetSelfValue() const {
  // Widening the first term makes the whole sum 64-bit, since it is added from left to right; six
  // large int32 values therefore cannot overflow.
  return int64_t{IndiviHp} + IndiviAtt + IndiviDef + IndiviSpecAtt + IndiviSpecDef + IndiviAttSpeed;
}

int64_t Pet::GetSelfMaxValue() const {
  const auto& a = BattleAttrs;
  return int64_t{a.FinalHp} + a.FinalAtt + a.FinalDef + a.FinalSpecAtt + a.FinalSpecDef + a.FinalRunSpeed;
}

std::string Pet::GetIndiviColorValue() const {
  const auto& rows = Config::PetIndiviInitRate::PetIndiviInitRateConfigList;
  if (rows.empty()) return std::string();
  const Config::PetIndiviInitRate* chosen = nullptr;
  // The first row whose ratioMax reaches the ratio wins, so the list must run in ascending order.
  // With maxima 50, 80 and 100, a ratio of 65 takes the second row. A row's ratioMin is not asked
  // here, so a ratio below the first range takes the first row.
  for (const auto& row : rows)
    if (row && row->ratioMax >= indiviRatio) {
      chosen = row.get();
      break;
    }
  // A ratio above the last ratioMax matches nothing in the loop and keeps the last row's colour.
  if (!chosen && rows.back() && indiviRatio >= rows.back()->ratioMin) chosen = rows.back().get();
  return chosen ? Colour(chosen->color) : std::string();
}

std::string Pet::GetIndiviRatioStr() const {
  const auto kind = Config::PetData::GetPetData(ProtoId);
  const auto indivi = kind ? Config::PetIndivi::GetItem(kind->indivi_id) : nullptr;
  // Guard: a kind or individual-value row that is missing gives a maximum of 0.
  const int64_t max = indivi ? indivi->GetPetIndiviValues() * indiviRatio / 100 : 0;
  // The maximum is the kind's individual values scaled by the ratio in percent, rounded down: 620
  // at ratio 85 gives 620 * 85 / 100 = 527.
  return GetIndiviRatioStr(GetSelfValue(), max);
}

std::string Pet::GetIndiviRatioStr(int64_t gtz_num, int64_t gtz_num_max) const {
  const std::string colour = GetIndiviColorValue();
  // Just the maximum takes the colour; the pet's own value and the slash stay plain.
  return std::to_string(gtz_num) + "/" + RichColour::Wrap(colour, std::to_string(gtz_num_max));
}

std::string Pet::GetMcSkillBornPosCountStr() const {
  const auto row = Config::EsotericBornPos::GetItem(mcSkillBornPosCount);
  return RichColour::Wrap(row ? Colour(row->color) : std::string(), "+" + std::to_string(mcSkillBornPosCount));
}

std::string Pet::IsLightStr() const { return Text(IsLight ? "-1001561" : "-1001562"); }

std::string Pet::GetLightStr() const {
  // The flag serves as the row id, 1 for lit and 0 for not, and the row's colour is an index into
  // pet_score2color. A missing row leaves the text without a colour.
  const auto row = Config::AwakeLight::GetItem(IsLight ? 1 : 0);
  return RichColour::Wrap(row ? Colour(row->color) : std::string(), IsLightStr());
}

std::string Pet::IsOriStr() const {
  const auto row = Config::SuperSkill::GetItem(isOri ? 1 : 0);
  return RichColour::Wrap(row ? Colour(row->color) : std::string(), Text(isOri ? "-1001563" : "-1001564"));
}

// This colour follows the trait's quality through pet_score2color, whereas
// GetPetCharacteristicLvColor follows the trait's level through a table of its own. The two are
// not interchangeable.
std::string Pet::GetPetCharacteristicColor() const {
  const auto row = Config::PetCharacteristicQuality::GetItem(characteristicQuality);
  return row ? Colour(row->color) : std::string();
}

std::string Pet::GetPetCharacteristicLvColor() const {
  const auto row = CharacteristicRow(Characteristic);
  const auto c = Constants();
  if (!row || !c) return std::string();
  // Levels count from 1 and entries from 0, so level 3 reads entry 2 and level 0 gives no colour.
  // The subtraction is done in 64 bits so that the lowest int32 cannot wrap.
  const int64_t index = int64_t{row->characteristic_lv} - 1;
  if (index < 0 || static_cast<size_t>(index) >= c->pet_characteristiccolor.size()) return std::string();
  const auto& entry = c->pet_characteristiccolor[static_cast<size_t>(index)];
  return entry.empty() ? std::string() : entry[0];
}

std::string Pet::GetPetCharacteristicName() const {
  const auto row = CharacteristicRow(Characteristic);
  return row ? row->characteristic_name : std::string();
}

std::string Pet::GetPetCharacteristicNameByColor() const {
  // The trait's name is coloured by its level; its quality name, in the next method, is coloured
  // by its quality.
  return RichColour::Wrap(GetPetCharacteristicLvColor(), GetPetCharacteristicName());
}

std::string Pet::GetCharacteristicQualityNameByColor() const {
  const auto row = Config::PetCharacteristicQuality::GetItem(characteristicQuality);
  return RichColour::Wrap(GetPetCharacteristicColor(), row ? row->quality_name : std::string());
}

std::string Pet::GetPetCharacterColor() const {
  const auto row = Config::PetCharacterQuality::GetItem(characterQuality);
  return row ? Colour(row->color) : std::string();
}

std::string Pet::GetPetCharacterName() const {
  const auto row = CharacterRow(Character);
  return row ? row->character_name : std::string();
}

std::string Pet::GetPetCharacterNameByColor() const {
  return RichColour::Wrap(GetPetCharacterColor(), GetPetCharacterName());
}

std::string Pet::GetPetCharacterPropertyQualityNameByColor() const {
  const auto row = Config::PetCharacterQuality::GetItem(characterQuality);
  return RichColour::Wrap(GetPetCharacterColor(), row ? row->quality_name : std::string());
}

int32_t Pet::GetCharacterQualityScore(int32_t add) const {
  // Scores the quality `add` steps from the pet's own, so 0 asks for the present one, as
  // GetPetScore does. The saturated sum keeps a large quality from wrapping round to another row's
  // id; a quality without a row scores 0.
  const auto row = Config::PetCharacterQuality::GetItem(engine::AddSat(characterQuality, add));
  return row ? row->score : 0;
}

int32_t Pet::GetCharacteristicQualityScore(int32_t add) const {
  const auto row = Config::PetCharacteristicQuality::GetItem(engine::AddSat(characteristicQuality, add));
  return row ? row->score : 0;
}

// Sorts the kind's trait pool into lists by trait group, as far as the pet's trait quality lets
// them share one. Take a pool of A (quality 1), C (quality 2) and B (quality 1), all of one group.
// Pet quality 2 gives {A, C, B}, quality 1 gives {A, B} and {C}, and other values give three lists
// of one.
void Pet::GetAppointCharacteristicList(std::vector<std::vector<Config::Ptr<Config::PetCharacteristic>>>& out) const {
  out.clear();
  const auto kind = Config::PetData::GetPetData(ProtoId);
  if (!kind) return;
  for (int32_t id : kind->characteristic_pool) {
    const auto c = Config::PetCharacteristic::GetItem(id);
    if (!c) continue;  // Guard: a pool id without its row joins no list
    bool placed = false;
    for (auto& group : out) {
      // Comparing with the list's first entry is enough, because a trait joins a list only when
      // its group matches that entry. The first matching list takes it, so the pool's order
      // decides the result.
      const bool sameGroup = !group.empty() && group[0]->characteristic_groups == c->characteristic_groups;
      if (sameGroup && (characteristicQuality == 2 || (characteristicQuality == 1 && c->quality == 1))) {
        group.push_back(c);
        placed = true;
        break;
      }
    }
    if (!placed) out.push_back({c});
  }
}

int32_t Pet::GetPetScore() const {
  // The server's ratio may lie anywhere: the sum is taken wide, and a score
  // beyond the range reads as its bound (the top or the bottom grade).
  const int64_t sum = int64_t{indiviRatio} + GetCharacterQualityScore(0) + GetCharacteristicQualityScore(0) +
                      Config::EsotericBornPos::GetEsotericBornPosScore(mcSkillBornPosCount) +
                      Config::SuperSkill::GetSuperSkillScore(isOri ? 1 : 0) +
                      Config::AwakeLight::GetAwakeLightScore(IsLight ? 1 : 0);
  return engine::SaturateCast<int32_t>(sum);
}

int32_t Pet::GetPetAptitudeIndex() const { return User::GetPetAptitudeIndex(GetPetScore()); }

bool Pet::IsHaveAptitude(int32_t index) {
  const auto c = Constants();
  // An index equal to the number of thresholds is valid too: n thresholds part the scores into n +
  // 1 grades, so four thresholds accept 0 to 4.
  return c && index >= 0 && static_cast<size_t>(index) <= c->pet_score.size();
}

int32_t Pet::GetPetNextAptitudeNeedScore() const {
  const int32_t index = GetPetAptitudeIndex();
  // Guard: without thresholds the index is 0 and names no threshold.
  if (!IsHaveAptitude(index) || index < 1) return 0;
  const auto c = Constants();
  // The guard has left an index from 1 to the number of thresholds, so index - 1 lies inside
  // pet_score. At index 3 with pet_score[2] at 300 and a score of 280, the answer is 20.
  return engine::SubSat(c->pet_score[static_cast<size_t>(index - 1)], GetPetScore());
}

std::string Pet::GetPetAptitudeColor(bool is_main_color) const {
  return Colour(GetPetAptitudeIndex(), is_main_color ? 0 : 1);
}

std::string Pet::GetPetAptitudeName(int32_t index) {
  if (!IsHaveAptitude(index)) return std::string();
  const auto c = Constants();
  const auto& names = c->pet_score2name;
  // The name list may be shorter than the thresholds allow; such a grade gets an empty name rather
  // than a read past the end.
  const std::string name = static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : std::string();
  return RichColour::Wrap(Colour(index), name);
}

std::string Pet::GetPetNameByColor(bool is_add_middle_brackets) const {
  const std::string name = PetName(ProtoId);
  // The brackets are added before the wrap, so they take the grade's colour together with the
  // name.
  return RichColour::Wrap(GetPetAptitudeColor(true), is_add_middle_brackets ? Qz::Format("[{0}]", name) : name);
}

std::string Pet::GetPetNameAndAptitudeName() const {
  return RichColour::Wrap(GetPetAptitudeColor(true), Qz::Format("{0}({1})", PetName(ProtoId), GetPetAptitudeName()));
}

std::string Pet::GetPetNameAndAptitudeAndMiddleBracketsName() const {
  // The language's text holds the colour tag; without a colour it goes.
  return RichColour::DropEmpty(
      Localization::StrFormat("-1005960", GetPetAptitudeColor(true), GetPetAptitudeName(), PetName(ProtoId)));
}

std::string Pet::GetPetNameAndAptitudeNameAndPetScore() const {
  // The language's text receives the pet name before the grade name here, the reverse of the
  // bracketed form above. A changed argument order has to be matched in the text's placeholders.
  return RichColour::DropEmpty(Localization::StrFormat("-1005961", GetPetAptitudeColor(true), PetName(ProtoId),
                                                       GetPetAptitudeName(), GetPetScore()));
}

std::string Pet::GetPetTJName() const {
  const auto row = Config::PetData::GetPetData(ProtoId);
  return row ? row->pet_StoryId : std::string();
}

}  // namespace Model
