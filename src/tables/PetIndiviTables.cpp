/*
 * Keeps the loaded individual-value, character, characteristic and predestination rows in static
 * dictionaries and lists, and builds the texts that describe a character's effects. Each
 * InitConfigs empties its class's containers before filling them, so a reload replaces the earlier
 * rows. Text ids in names and explanations are localized during loading, ahead of the indexing.
 * The character texts are put together on request: a side is chosen, its first entry is read as
 * kind, property and value, and the name and value parts are joined. A side without entries shows
 * a common "no influence" text instead.
 */
#include "tables/PetIndiviTables.h"

#include "qz/Format.h"
#include "tables/Localize.h"

namespace Config {

OrderedDict<PetIndivi::Key, Ptr<PetIndivi>> PetIndivi::PetIndiviConfigDic{"PetIndivi"};

Ptr<PetIndivi> PetIndivi::GetItem(Key id) { return PetIndiviConfigDic.Get(id); }

// The first operand is widened to 64 bits, and as the additions run from left to right, the whole
// sum is made in 64 bits.
int64_t PetIndivi::GetPetIndiviValues() const {
  return int64_t{indivi_hp} + indivi_att_1 + indivi_def_1 + indivi_att_2 + indivi_def_2 + indivi_att_speed;
}

void PetIndivi::InitConfigs(Rows<PetIndivi>& rows) {
  PetIndiviConfigDic.Clear();
  for (auto& row : rows) {
    PetIndiviConfigDic.Set(row->indivi_id, row);
  }
}

Rows<PetIndiviInitRate> PetIndiviInitRate::PetIndiviInitRateConfigList;

// The rows have no key and are kept as a plain list in load order.
void PetIndiviInitRate::InitConfigs(Rows<PetIndiviInitRate>& rows) {
  PetIndiviInitRateConfigList.clear();
  for (auto& row : rows) {
    PetIndiviInitRateConfigList.push_back(row);
  }
}

OrderedDict<PetIndiviRatio::Key, Ptr<PetIndiviRatio>> PetIndiviRatio::PetIndiviRatioConfigDic{"PetIndiviRatio"};

Ptr<PetIndiviRatio> PetIndiviRatio::GetItem(Key id) { return PetIndiviRatioConfigDic.Get(id); }

void PetIndiviRatio::InitConfigs(Rows<PetIndiviRatio>& rows) {
  PetIndiviRatioConfigDic.Clear();
  for (auto& row : rows) {
    PetIndiviRatioConfigDic.Set(row->evoStep, row);
  }
}

OrderedDict<PetIndiviRefresh::Key, Ptr<PetIndiviRefresh>> PetIndiviRefresh::PetIndiviRefreshConfigDic{"PetIndiviRefresh"};

Ptr<PetIndiviRefresh> PetIndiviRefresh::GetItem(Key id) { return PetIndiviRefreshConfigDic.Get(id); }

Rows<PetIndiviRefresh> PetIndiviRefresh::PetIndiviRefreshConfigList;

// The dictionary serves lookups by type and the list keeps the load order. Both are cleared
// together so that they describe the same load.
void PetIndiviRefresh::InitConfigs(Rows<PetIndiviRefresh>& rows) {
  PetIndiviRefreshConfigDic.Clear();
  PetIndiviRefreshConfigList.clear();
  for (auto& row : rows) {
    PetIndiviRefreshConfigDic.Set(row->indivi_type, row);
    PetIndiviRefreshConfigList.push_back(row);
  }
}

OrderedDict<PetCharacter::Key, Ptr<PetCharacter>> PetCharacter::PetCharacterConfigDic{"PetCharacter"};

Ptr<PetCharacter> PetCharacter::GetItem(Key id) { return PetCharacterConfigDic.Get(id); }

OrderedDict<int32_t, Rows<PetCharacter>> PetCharacter::quality_group_dic;

std::string PetCharacter::No_Influence() { return LocalizeText("-400322"); }

// The pointer leads into quality_group_dic, which InitConfigs clears, so it should not be kept
// across a load.
const Rows<PetCharacter>* PetCharacter::GetQualityGroup(int32_t quality) { return quality_group_dic.Find(quality); }

// The result points into the row and lives no longer than the row does.
const Array<Array<int32_t>>* PetCharacter::GetPetCharacterPropertyArray(const PetCharacter& row,
                                                                        PetCharacterProperiyType side) {
  if (side == PetCharacterProperiyType::ONE) return &row.attribute_up;
  if (side == PetCharacterProperiyType::TWO) return &row.attribute_down;
  return nullptr;
}

namespace {
// Treats the null that GetPetCharacterPropertyArray gives for ALL like a side without entries, so
// callers need one test for both.
bool HasEffect(const Array<Array<int32_t>>* entries) { return entries && !entries->empty(); }
}  // namespace

// Joins name and value of the side's first entry; further entries are not shown. An entry [1, 2,
// 1000] gives the name of property 2 followed by "+10%".
std::string PetCharacter::GetPetCharacterProperty1(const PetCharacter* row, PetCharacterProperiyType side) {
  if (!row) return {};
  const auto* entries = GetPetCharacterPropertyArray(*row, side);
  if (!HasEffect(entries)) return No_Influence();
  const auto& first = (*entries)[0];
  // An entry too short to hold a property number counts as property 0, which has no name, so the
  // value stands alone.
  return GetPetPropertyName(first.size() > 1 ? first[1] : 0) + GetPetPropertyValue(entries);
}

// Any side other than ONE and TWO is taken as both here. The raised side comes first, and the
// comma appears only when both have an effect.
std::string PetCharacter::GetPetCharacterProperty(const PetCharacter* row, PetCharacterProperiyType side) {
  if (side == PetCharacterProperiyType::ONE || side == PetCharacterProperiyType::TWO) {
    return GetPetCharacterProperty1(row, side);
  }
  if (!row) return {};  // guard: no character, no text (as for one side)
  const bool up = HasEffect(&row->attribute_up);
  const bool down = HasEffect(&row->attribute_down);
  // Settled before the sides are joined, so that the "no influence" text appears once and never
  // next to a real effect.
  if (!up && !down) return No_Influence();
  return Qz::Format("{0}{1}{2}", up ? GetPetCharacterProperty1(row, PetCharacterProperiyType::ONE) : "",
                    up && down ? "," : "", down ? GetPetCharacterProperty1(row, PetCharacterProperiyType::TWO) : "");
}

std::string PetCharacter::GetPetCharacterPropertyName(const PetCharacter& row, PetCharacterProperiyType side) {
  const auto* entries = GetPetCharacterPropertyArray(row, side);
  if (!HasEffect(entries)) return No_Influence();
  const auto& first = (*entries)[0];
  return GetPetPropertyName(first.size() > 1 ? first[1] : 0);
}

// Gives the value without the property's name, the counterpart of GetPetCharacterPropertyName.
std::string PetCharacter::GetPetCharacterPropertyInfo(const PetCharacter& row, PetCharacterProperiyType side) {
  const auto* entries = GetPetCharacterPropertyArray(row, side);
  return HasEffect(entries) ? GetPetPropertyValue(entries) : No_Influence();
}

// The quality row is looked up at the time of the call, so the two tables may be loaded in either
// order as long as both are there by then. Without a row the name is empty.
std::string PetCharacter::GetPetCharacterPropertyQualityName() const {
  auto q = PetCharacterQuality::GetItem(quality);
  return q ? q->quality_name : std::string();
}

std::string PetCharacter::GetPetPropertyName(int32_t property) {
  // The ids follow the property numbers 1 to 15 but do not rise evenly: property 3 has -1001225,
  // while 4 and 5 have -1001223 and -1001224. They therefore cannot be computed from the number,
  // and the order here must be kept.
  static const char* const kIds[15] = {"-1001221", "-1001222", "-1001225", "-1001223", "-1001224",
                                       "-1001226", "-1001227", "-1001228", "-1001229", "-1001230",
                                       "-1001231", "-1001232", "-1001233", "-1001234", "-1001235"};
  return property >= 1 && property <= 15 ? LocalizeText(kIds[property - 1]) : std::string();
}

// Reads the first entry as [kind, property, value] and takes missing numbers as 0, so [2, 5] gives
// "+0".
std::string PetCharacter::GetPetPropertyValue(const Array<Array<int32_t>>* entries) {
  if (!entries || entries->empty()) return {};
  const auto& entry = (*entries)[0];
  const int32_t kind = entry.size() > 0 ? entry[0] : 0;
  const int32_t value = entry.size() > 2 ? entry[2] : 0;
  // A negative number brings its own minus sign when it is printed, so a sign is added for zero
  // and above.
  const char* sign = value >= 0 ? "+" : "";
  // Kind 1 is a rate in hundredths of a percent; the float division keeps fractions such as the
  // 2.5 from 250.
  if (kind == 1) return sign + Qz::Format("{0}", static_cast<float>(value) / 100.0f) + "%";
  return sign + std::to_string(value);
}

void PetCharacter::InitConfigs(Rows<PetCharacter>& rows) {
  PetCharacterConfigDic.Clear();
  // Guard: the quality lists start empty too. Every return to login loads
  // the tables again; kept, they would get each character appended once more
  // (a list that grows without bound and names each character many times).
  quality_group_dic.Clear();
  // Both fields arrive as text ids, so they are localized before the rows are put into the
  // dictionary and the quality lists.
  LocalizeRows(rows, &PetCharacter::character_name, &PetCharacter::character_explain);
  for (auto& row : rows) {
    PetCharacterConfigDic.Set(row->character_id, row);
    // The first character of a quality creates its list; later ones are appended, which keeps the
    // load order within a quality.
    quality_group_dic[row->quality].push_back(row);
  }
}

OrderedDict<PetCharacterQuality::Key, Ptr<PetCharacterQuality>> PetCharacterQuality::PetCharacterQualityConfigDic{"PetCharacterQuality"};

Ptr<PetCharacterQuality> PetCharacterQuality::GetItem(Key id) { return PetCharacterQualityConfigDic.Get(id); }

void PetCharacterQuality::InitConfigs(Rows<PetCharacterQuality>& rows) {
  PetCharacterQualityConfigDic.Clear();
  for (auto& row : rows) {
    // The key is the quality, not the row's id, because characters refer to this table by their
    // quality number.
    PetCharacterQualityConfigDic.Set(row->quality, row);
  }
}

OrderedDict<PetCharacteristic::Key, Ptr<PetCharacteristic>> PetCharacteristic::PetCharacteristicConfigDic{"PetCharacteristic"};

Ptr<PetCharacteristic> PetCharacteristic::GetItem(Key id) { return PetCharacteristicConfigDic.Get(id); }

void PetCharacteristic::InitConfigs(Rows<PetCharacteristic>& rows) {
  PetCharacteristicConfigDic.Clear();
  // Name and explanation are localized here; characteristic_skill is left as it was loaded.
  LocalizeRows(rows, &PetCharacteristic::characteristic_name, &PetCharacteristic::characteristic_explain);
  for (auto& row : rows) {
    PetCharacteristicConfigDic.Set(row->characteristic_id, row);
  }
}

OrderedDict<PetCharacteristicQuality::Key, Ptr<PetCharacteristicQuality>> PetCharacteristicQuality::PetCharacteristicQualityConfigDic{"PetCharacteristicQuality"};

Ptr<PetCharacteristicQuality> PetCharacteristicQuality::GetItem(Key id) { return PetCharacteristicQualityConfigDic.Get(id); }

void PetCharacteristicQuality::InitConfigs(Rows<PetCharacteristicQuality>& rows) {
  PetCharacteristicQualityConfigDic.Clear();
  for (auto& row : rows) {
    // Keyed by quality as in PetCharacterQuality, so GetItem expects a quality number and not the
    // row's id.
    PetCharacteristicQualityConfigDic.Set(row->quality, row);
  }
}

OrderedDict<PetPredestined::Key, Ptr<PetPredestined>> PetPredestined::PetPredestinedConfigDic{"PetPredestined"};

Ptr<PetPredestined> PetPredestined::GetItem(Key id) { return PetPredestinedConfigDic.Get(id); }

void PetPredestined::InitConfigs(Rows<PetPredestined>& rows) {
  PetPredestinedConfigDic.Clear();
  // feel_name is the one text id in these rows; the other fields hold numbers.
  LocalizeRows(rows, &PetPredestined::feel_name);
  for (auto& row : rows) {
    PetPredestinedConfigDic.Set(row->feel_id, row);
  }
}

}  // namespace Config
