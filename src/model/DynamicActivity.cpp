/*
 * Builds an activity from its server definition and applies the later changes to it. The
 * constructor reads the common configuration, fills the text table from it and then translates the
 * name and description, an order the lookup depends on. Derived kinds run this constructor first
 * and check configError before they read their own data. The update methods each overwrite their
 * own group of fields, and the remaining virtual methods are empty defaults for derived kinds to
 * override.
 */
#include "model/DynamicActivity.h"

#include "protocol/activity/dynamic_activity.pb.h"
#include "qz/Logger.h"
#include "tables/LocalizationData.h"
#include "tables/TaskTables.h"

namespace Model {

namespace {

// The languages of the text entries (system-language numbers).
constexpr int kLangEnglish = 10;
constexpr int kLangTraditional = 41;

// An entry without the wanted translation falls back to its Chinese text, as does a language with
// no case here. The reference points into the entry, so it must not outlive it.
const std::string& TextForLanguage(const DynamicActivity::Activitylocalization& entry) {
  switch (LocalizationData::language) {
    case kLangTraditional: return entry.chineseTraditional.empty() ? entry.chinese : entry.chineseTraditional;
    case kLangEnglish: return entry.english.empty() ? entry.chinese : entry.english;
    default: return entry.chinese;
  }
}

}  // namespace

DynamicActivity::DynamicActivity(const Pb::DynamicActivity& record) {
  const std::string& text = record.clientcfgdata();
  if (!text.empty()) {
    ActivityConfig config;
    // A fault here does not end the constructor: the id, times and untranslated name below are
    // still filled in.
    if (auto read = Config::ReadJsonText(text, config); !read) {
      configError = "clientCfgData: " + read.error;
    } else {
      icon = config.IconUrl;
      activityType = config.ActivityType;
      adId = config.adId;
      // The text table comes from the "Localization" text alone; its faults
      // are the activity's own: logged, and the activity is built with the
      // texts read before the fault.
      if (!config.Localization.empty()) {
        std::string fault;
        if (auto texts = Config::ReadJsonText(config.Localization, config.localization); !texts)
          fault = "Localization: " + texts.error;
        // Runs even after a read fault, so that the entries read up to then reach the table. The
        // read fault, being the earlier one, is the one logged if both occur.
        const std::string repeated = InitActivityLocalization(config);
        if (fault.empty()) fault = repeated;
        if (!fault.empty())
          Qz::Logger::LogError(Qz::Format("activity {0}: the text table stops at a fault: {1}", record.id(), fault));
      }
    }
  }
  id = record.id();
  type = record.type();
  // Needs the table built above; with an empty table the key itself becomes the name.
  name = GetLangStr(record.name());
  desc = GetLangStr(record.desc());
  startTime = record.starttime();
  endTime = record.endtime();
  removeTime = record.removetime();
}

std::string DynamicActivity::GetLangStr(std::string_view key) const {
  // The map's transparent comparator lets find take the string_view without making a string first.
  const auto found = taskLangStr.find(key);
  return found == taskLangStr.end() ? std::string(key) : found->second;
}

std::string DynamicActivity::InitActivityLocalization(const ActivityConfig& config) {
  taskLangStr.clear();
  for (const Activitylocalization& entry : config.localization) {
    // emplace does not overwrite, so the first text of a repeated key stays. Keys a, b, a, c leave
    // a and b in the table, and c is not reached.
    if (!taskLangStr.emplace(entry.key, TextForLanguage(entry)).second)
      return Qz::Format("the key \"{0}\" comes twice", entry.key);
  }
  return {};
}

void DynamicActivity::UpdateActivity(const Pb::DynamicActivity& record) {
  name = record.name();
  desc = record.desc();
  startTime = record.starttime();
  endTime = record.endtime();
  removeTime = record.removetime();
  // Without a configuration, or with one that does not read, the icon and display group keep their
  // old values and configError is not touched. The advert id and the text table are not refreshed
  // in either case.
  if (record.clientcfgdata().empty()) return;
  ActivityConfig config;
  if (!Config::ReadJsonText(record.clientcfgdata(), config)) return;
  icon = config.IconUrl;
  activityType = config.ActivityType;
}

void DynamicActivity::UpdateGlobalState(const Pb::DynamicActivityGlobalState& gs) {
  // The number is taken over as sent, so a value outside the named states is stored too.
  state = static_cast<State>(gs.state());
  globalUpdateTime = gs.updatetime();
}

void DynamicActivity::UpdateUserState(const Pb::DynamicActivityUserState& us) { userUpdateTime = us.updatetime(); }

void DynamicActivity::UpdateActivityTaskState(const Pb::DynamicActivity_TaskStateChanged_Notify&) {}
void DynamicActivity::UpdateAcivitySaleItem(const Pb::DynamicActivity_7Day_BuySaleItem_Response&) {}
void DynamicActivity::UpdateUnitySubmitItem(const Pb::FamilyUnitySubmitItem_Resp&) {}
void DynamicActivity::UpdateUnityTakeAward(const Pb::FamilyUnityAward_Resp&) {}
void DynamicActivity::UpdateFamilyUnityInfo(const Pb::GetFamilyUnityInfo_Res&) {}

Config::Ptr<Config::Task> DynamicActivity::GetTaskById(int32_t) const { return nullptr; }
Config::Ptr<Config::TaskLimit> DynamicActivity::GetTaskLimitById(int32_t) const { return nullptr; }
bool DynamicActivity::HasClaimable(int32_t) const { return false; }
std::vector<int32_t> DynamicActivity::ClaimableParts() const { return {}; }

LuckyWheelActivity::LuckyWheelActivity(const Pb::DynamicActivity& record) : DynamicActivity(record) {
  // The base constructor has already run: its fault is kept, and empty extra data leaves the
  // default configuration without an error.
  if (!configError.empty() || record.extradata().empty()) return;
  if (auto read = Config::ReadJsonText(record.extradata(), config); !read) configError = "extraData: " + read.error;
}

}  // namespace Model
