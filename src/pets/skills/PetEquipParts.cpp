/*
 * Gives the equipment windows guarded plug-in loading, labels and colours, a sorted list of unworn
 * pieces, resonance texts and image loading. A resonance text starts in ResonanceFor, which splits
 * the steps of a table row into reached and open, passes through ResonanceText and is coloured in
 * StepsText. ItemImages goes through CachedSprite, which falls back to Sprite when it gets no
 * cache. Apart from the shared Guards object and a log-once flag, state lives with the callers, as
 * flags and caches they pass in.
 */
#include "pets/skills/PetEquipParts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/ItemBase.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WinPlug.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace PetEquipParts {

namespace {

// Indexed by quality - 1, so a lookup has to clamp the quality to 1..6 first, as QualityColor
// does.
const std::array<std::string, 6> kQualityColor = {"#C1C1C1", "#00CD66", "#00BFFF", "#EE82EE", "#FF9600", "#FF4040"};
constexpr const char* kGreen = "<color=#10A34BFF>{}</color>";
constexpr const char* kGrey = "<color=#939393FF>({})</color>";

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty string matches at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
  return out;
}

// One of the two texts: `show` writes a step (its value or its level).
std::string StepsText(const std::vector<Step>& reached, const std::vector<Step>& open, int32_t strengLv,
                      int32_t lastLevel, size_t firstOpen, const std::function<std::string(const Step&)>& show) {
  std::vector<std::string> upcoming;
  for (const Step& step : open) upcoming.push_back(show(step));
  // With nothing reached, open levels 5, 10, 15 and a `firstOpen` of 2 give the grey "(+5, +10)".
  // The min keeps resize from padding a shorter list with empty strings.
  if (reached.empty()) {
    upcoming.resize(std::min(upcoming.size(), firstOpen));
    return fmt::format(fmt::runtime(kGrey), Join(upcoming));
  }
  // back() is the step added last, so it is the highest one reached only if the steps come in
  // ascending level order.
  const std::string green = fmt::format(fmt::runtime(kGreen), show(reached.back()));
  if (strengLv == lastLevel || open.empty()) return green;
  if (open.size() > 5) return std::string();
  return green + fmt::format(fmt::runtime(kGrey), Join(upcoming));
}

}  // namespace

// The function-local static is built on the first call, and later callers share that same object.
Guards& Guard() {
  static Guards guards;
  return guards;
}

// The completion keeps the address of `flag`, so it writes there only while the ref to `owner`
// still holds. Without an owner that check is skipped, and the flag must then outlive every load,
// as the one in Guard() does. When the host is null or the flag is already set, `done` is not
// called at all.
void AddGuarded(MainWin* host, engine::Component* owner, bool& flag, PlugWinFile file, const char* type,
                engine::SceneObject* parent, std::function<void(WinPlug*)> done) {
  if (!host || flag) return;
  // Set before the load is requested, so that even a completion running at once would leave the
  // flag cleared.
  flag = true;
  engine::Ref<MainWin> self(host);
  host->AddWinPlug(BundlePath::petequipment_ui, file, type, parent,
                   MainWin::WinplugCompleted(self, [keep = engine::Ref<engine::Component>(owner), lasting = !owner,
                                                    at = &flag, done = std::move(done)](WinPlug* plug) {
                     // Cleared before `done` runs, so `done` may itself add another plug-in under
                     // the same flag.
                     if (lasting || keep) *at = false;
                     if (plug && done) done(plug);
                   }));
}

WinPet* Hub() { return WinPet::Find(); }

std::string OccupationLabel(int32_t job, int32_t strengLv) {
  // A name without a translation is shown as its raw table text.
  const std::string name = Localization::GetString(Config::EquipBaseData::GetEquipOccupationName(job))
                               .value_or(Config::EquipBaseData::GetEquipOccupationName(job));
  if (strengLv <= 0) return name;
  return fmt::format("{0}<color=#{1}FF>+{2}</color>", name, Config::GameConstant::GetStrong_Color(strengLv), strengLv);
}

int32_t QualityOf(const Model::ItemBase& item) { return item.configData ? item.configData->prop_quality : 0; }

int32_t JobOf(const Model::ItemBase& item) {
  // The item's own config row decides the id; ConfigID stands in when no row is attached.
  const auto row = Config::EquipBaseData::GetEquipBaseDataByID(item.configData ? item.configData->prop_id : item.ConfigID);
  return row ? row->job : 0;
}

std::string OccupationLabel(const Model::ItemBase& item) {
  return OccupationLabel(JobOf(item), item.PetEquipmentData.CurrentStrengLv);
}

// The log flag is shared by all callers, so only the first bad value of the run is reported. A
// quality of 0 becomes 1 and 9 becomes 6.
int32_t ClampedQuality(int32_t quality) {
  if (quality >= 1 && quality <= 6) return quality;
  static bool logged = false;
  if (!logged) {
    logged = true;
    Qz::Logger::LogError(fmt::format("equipment quality {} outside 1..6", quality));
  }
  return std::clamp(quality, 1, 6);
}

const std::string& QualityColor(int32_t quality) { return kQualityColor[static_cast<size_t>(ClampedQuality(quality) - 1)]; }

double EquipCoefficient(int32_t quality) {
  const auto row = Config::GameConstant::GetItemDefault();
  // Quality 3 reads entry 2; the size check below covers a list shorter than six.
  const size_t i = static_cast<size_t>(ClampedQuality(quality) - 1);
  return row && i < row->equip_coefficient.size() ? row->equip_coefficient[i] : 0.0;
}

// Arrays compare element by element, so a piece of quality 4 at +0 goes before one of quality 3 at
// +9. Equal keys give false, which keeps this a valid strict ordering for the sort.
bool EquipmentBefore(const Model::ItemBase& a, const Model::ItemBase& b) {
  const auto key = [](const Model::ItemBase& x) {
    return std::array<int64_t, 5>{QualityOf(x), x.PetEquipmentData.CurrentStrengLv, x.PetEquipmentData.CurrentLv,
                                  x.ConfigID, x.InstanceID};
  };
  return key(a) > key(b);
}

std::vector<ItemPtr> UnwornPieces() {
  std::vector<ItemPtr> list;
  if (!Model::User::Me) return list;
  for (const auto& [id, item] : Model::User::Me->PetEquipmentDic())
    if (item && item->PetEquipmentData.WearPetID == 0) list.push_back(item);
  // Null items were left out above, so the comparator can dereference both pointers.
  std::stable_sort(list.begin(), list.end(), [](const ItemPtr& a, const ItemPtr& b) { return EquipmentBefore(*a, *b); });
  return list;
}

int32_t StepValue(const Step& step) {
  const auto row = Config::EquipSkillData::GetEquipSkillData(step[1]);
  if (!row || row->effect_attr.empty() || row->effect_attr[0].size() < 2) return 0;
  // Integer division drops the remainder: 1250 gives 12.
  return row->effect_attr[0][1] / 100;
}

// Each step text is built only when its placeholder occurs. For steps at 5, 10 and 15 and
// strengthening 7, "{1}" becomes a green "+5" followed by a grey "(+10, +15)"; at 15, the last
// level, only the green "+15" remains.
std::string ResonanceText(std::string text, const std::vector<Step>& reached, const std::vector<Step>& open,
                          int32_t strengLv, int32_t lastLevel, size_t firstOpen) {
  if (text.find("{0}") != std::string::npos)
    ReplaceAll(text, "{0}", StepsText(reached, open, strengLv, lastLevel, firstOpen,
                                      [](const Step& s) { return std::to_string(StepValue(s)) + "%"; }));
  if (text.find("{1}") != std::string::npos)
    ReplaceAll(text, "{1}", StepsText(reached, open, strengLv, lastLevel, firstOpen,
                                      [](const Step& s) { return "+" + std::to_string(s[0]); }));
  return text;
}

std::string ResonanceFor(int32_t itemId, int32_t strengLv, size_t firstOpen) {
  const auto row = Config::EquipBaseData::GetEquipBaseDataByID(itemId);
  if (!row) return std::string();
  // Both lists keep the table's order, and a step whose level equals `strengLv` counts as reached.
  std::vector<Step> reached, open;
  for (const auto& pair : row->skill_id) {
    // Guard: an entry of fewer than 2 values would be read out of range.
    if (pair.size() < 2) continue;
    (pair[0] <= strengLv ? reached : open).push_back({pair[0], pair[1]});
  }
  const auto last = Config::EquipBaseData::GetLastEquipSkillDataByID(itemId);
  // INT32_MIN stands for no last level, a value that no real strengthening equals.
  const int32_t lastLevel = last.empty() ? INT32_MIN : last[0];
  const std::string info = Localization::GetString(row->skill_info).value_or(row->skill_info);
  return ResonanceText(info, reached, open, strengLv, lastLevel, firstOpen);
}

void Sprite(engine::Component* owner, const std::string& bundle, const std::string& name, engine::SceneObject* target) {
  auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
  if (!image || !owner || name.empty()) return;
  WinBase::ChangeSpriteAsync(bundle, name, image, owner, true, false);
}

namespace {

void SetCached(engine::Image& image, const std::shared_ptr<engine::Asset>& asset) {
  image.SetSprite(std::dynamic_pointer_cast<engine::Sprite>(asset));
  image.SetColor(engine::Color::white());
}

}  // namespace

void CachedSprite(engine::Component* owner, const std::shared_ptr<SpriteCache>& cache, const std::string& bundle,
                  const std::string& name, engine::SceneObject* target) {
  if (!cache) return Sprite(owner, bundle, name, target);
  auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
  if (!image || !owner || name.empty()) return;
  // The key is the name alone, without the bundle, so one cache must not be used for equal names
  // from different bundles.
  if (const auto found = cache->find(name); found != cache->end()) return SetCached(*image, found->second);
  // The image may be destroyed while the load runs, so the callback holds a ref and checks it on
  // arrival. The cache is captured as a shared pointer and stays alive until then.
  engine::Ref<engine::Image> into(image);
  owner->StartRoutine(BundleLoader::LoadAssetAsync(
      bundle, name,
      [into, cache, name](std::shared_ptr<engine::Asset> asset) {
        // A failed load is not cached, so the next request for the name tries again.
        if (!asset) return;
        // If two requests for one name overlap, emplace keeps the asset that arrived first, and
        // both images show that one.
        const auto& kept = cache->emplace(name, std::move(asset)).first->second;
        if (engine::Image* at = into.get()) SetCached(*at, kept);
      },
      engine::AssetKind::Sprite));
}

void ItemImages(engine::Component* owner, const Model::ItemBase& item, engine::SceneObject* border,
                engine::SceneObject* icon, const std::shared_ptr<SpriteCache>& cache) {
  // Without a config row neither image is touched, so a reused cell keeps its former pictures.
  if (!item.configData) return;
  CachedSprite(owner, cache, "prop_quality",
               Config::PropData::GetQualityBorderNameInAssetBundle(item.configData->prop_quality), border);
  CachedSprite(owner, cache, "prop_icon", item.configData->prop_icon, icon);
}

std::string TwoDecimals(double value) {
  // Stripping zeros stops at the point, so 100.00 becomes "100" and 1.50 becomes "1.5". A tiny
  // negative such as -0.001 ends up as "-0" and is returned as "0".
  std::string out = fmt::format("{:.2f}", value);
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out == "-0" ? "0" : out;
}

}  // namespace PetEquipParts
