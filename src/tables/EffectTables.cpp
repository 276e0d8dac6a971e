/*
 * Fills the effect, buff, voice, sound and unit lookups from the loader's rows and answers queries
 * by id. Each InitConfigs empties its static dictionary before storing the shared row pointers, so
 * a second load replaces the rows of the first. Effects have a second road: with
 * TableHooks::loadAllConfig off, InitConfigs only opens and checks an index file, and GetItem
 * parses single rows from it on demand. Lookups therefore depend on InitConfigs having run first.
 */
#include "tables/EffectTables.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

OrderedDict<EffectItem::Key, Ptr<EffectItem>> EffectItem::EffectConfigDic{"EffectItem"};

JsonBinIndex EffectItem::index;
OrderedDict<int64_t, int64_t> EffectItem::configTime;

namespace {

// Counts in steps of 100 nanoseconds from the system clock's epoch, so one second is 10,000,000.
// No time zone offset is added.
int64_t LocalTicksNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

void LogDuplicate(int64_t id) { Qz::Logger::LogError("skill_effectInfo表中有重复的ID: " + std::to_string(id)); }

}  // namespace

Ptr<EffectItem> EffectItem::GetItem(Key id) {
  if (TableHooks::loadAllConfig) return EffectConfigDic.Get(id);
  // The stamp changes configTime only, so the pointer into EffectConfigDic is still valid when the
  // row is returned.
  if (const Ptr<EffectItem>* row = EffectConfigDic.Find(id)) {
    SetConfigTime(id);
    return *row;
  }
  auto text = index.ReadRow(id);
  if (!text) return nullptr;
  Ptr<EffectItem> row;
  // A malformed row fails only this lookup. Nothing is cached for it, so the next lookup of the id
  // parses and logs again.
  try {
    // The cast has no runtime check; it relies on TableOf<EffectItem> describing this very class.
    row = std::static_pointer_cast<EffectItem>(TableOf<EffectItem>().ParseRow(*text));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(Qz::Format("{0}.jsonbin:{1},{2}", seekConfigName, id, e.what()));
    return nullptr;
  }
  EffectConfigDic.Set(id, row);
  SetConfigTime(id);
  return row;
}

void EffectItem::LoadConfig() {
  configTime.Clear();
  std::string error;
  auto path = std::filesystem::path(engine::Application::persistentDataPath()) / (seekConfigName + ".jsonbin");
  if (!index.Open(path, &error)) throw std::runtime_error(Qz::Format("{0}.jsonbin:{1}", seekConfigName, error));
  // Used only to notice repeated ids: an id with three entries is logged twice.
  OrderedDict<int64_t, bool> seen;
  for (const auto& [id, packed] : index.Entries) {
    // Every entry is checked here, before any lookup. The index is closed before the throw so that
    // no half-accepted file stays open for GetItem.
    if (!index.Holds(packed)) {
      index.Close();
      throw std::runtime_error(Qz::Format("{0}.jsonbin: the row of {1} runs past the end of the file", seekConfigName, id));
    }
    if (seen.ContainsKey(id)) LogDuplicate(id);
    seen.Set(id, true);
  }
}

void EffectItem::SetConfigTime(int64_t id) {
  if (TableHooks::loadAllConfig) return;
  configTime.Set(id, LocalTicksNow());
}

void EffectItem::LogCount() {
  Qz::Logger::LogError("================================");
  Qz::Logger::LogError("EffectItem  OffsetConfigDic  " + std::to_string(index.OffsetConfigDic.Count()));
  Qz::Logger::LogError("EffectItem  EffectConfigDic  " + std::to_string(EffectConfigDic.Count()));
}

// Cached rows go first, because GetItem prefers them to the index file and would otherwise keep
// serving the previous load. With load-all off, the passed rows are not used.
void EffectItem::InitConfigs(Rows<EffectItem>& rows) {
  EffectConfigDic.Clear();
  configTime.Clear();
  index.Close();
  if (!TableHooks::loadAllConfig) {
    LoadConfig();
    return;
  }
  for (auto& row : rows) {
    // The test has to come before Set, which would make every id look repeated.
    if (EffectConfigDic.ContainsKey(row->id)) LogDuplicate(row->id);
    EffectConfigDic.Set(row->id, row);
  }
}

OrderedDict<BuffItem::Key, Ptr<BuffItem>> BuffItem::BuffConfigDic{"BuffItem"};

Ptr<BuffItem> BuffItem::GetItem(Key id) { return BuffConfigDic.Get(id); }

engine::Color32 BuffItem::TipColor() const {
  if (effectType == 1) return {7, 167, 48, 255};
  if (effectType == 2) return {227, 62, 62, 255};
  return {253, 229, 39, 255};
}

void BuffItem::InitConfigs(Rows<BuffItem>& rows) {
  BuffConfigDic.Clear();
  // Runs before the rows are published, because desc arrives as a text id.
  LocalizeRows(rows, &BuffItem::desc);
  for (auto& row : rows) {
    BuffConfigDic.Set(row->id, row);
  }
}

OrderedDict<CGvoice::Key, Ptr<CGvoice>> CGvoice::CGvoiceConfigDic{"CGvoice"};

Ptr<CGvoice> CGvoice::GetItem(const Key& id) { return CGvoiceConfigDic.Get(id); }

void CGvoice::InitConfigs(Rows<CGvoice>& rows) {
  CGvoiceConfigDic.Clear();
  for (auto& row : rows) {
    CGvoiceConfigDic.Set(row->id, row);
  }
}

OrderedDict<ModelVoice::Key, Ptr<ModelVoice>> ModelVoice::ModelVoiceConfigDic{"ModelVoice"};

Ptr<ModelVoice> ModelVoice::GetItem(Key id) { return ModelVoiceConfigDic.Get(id); }

void ModelVoice::InitConfigs(Rows<ModelVoice>& rows) {
  ModelVoiceConfigDic.Clear();
  for (auto& row : rows) {
    ModelVoiceConfigDic.Set(row->id, row);
  }
}

OrderedDict<SpeakVoice::Key, Ptr<SpeakVoice>> SpeakVoice::SpeakVoiceConfigDic{"SpeakVoice"};

Ptr<SpeakVoice> SpeakVoice::GetItem(Key id) { return SpeakVoiceConfigDic.Get(id); }

void SpeakVoice::InitConfigs(Rows<SpeakVoice>& rows) {
  SpeakVoiceConfigDic.Clear();
  for (auto& row : rows) {
    SpeakVoiceConfigDic.Set(row->id, row);
  }
}

OrderedDict<AudioItem::Key, Ptr<AudioItem>> AudioItem::AudioConfigsDic{"AudioItem"};

// InitConfigs leaves this cache alone, so clips outlast a reload of the table. The void pointer
// still destroys the clip correctly, since shared_ptr keeps the original deleter.
OrderedDict<std::string, std::shared_ptr<void>> AudioItem::AudioClipDic;

Ptr<AudioItem> AudioItem::GetItem(Key id) {
  auto row = AudioConfigsDic.Get(id);
  return row ? row : AudioConfigsDic.Get(1);
}

std::shared_ptr<void> AudioItem::GetClip(const std::string& name) { return AudioClipDic.Get(name); }

void AudioItem::AddClip(std::shared_ptr<void> clip, const std::string& name) {
  // When the name is taken, the passed reference is simply released on return.
  if (!AudioClipDic.ContainsKey(name)) AudioClipDic.Set(name, std::move(clip));
}

void AudioItem::InitConfigs(Rows<AudioItem>& rows) {
  AudioConfigsDic.Clear();
  for (auto& row : rows) {
    AudioConfigsDic.Set(row->id, row);
  }
}

OrderedDict<CharaterItem::Key, Ptr<CharaterItem>> CharaterItem::UnitConfigDic{"CharaterItem"};

Ptr<CharaterItem> CharaterItem::GetItem(Key id) {
  auto row = UnitConfigDic.Get(id);
  // The fallback row is id 0 here, while AudioItem falls back to id 1.
  return row ? row : UnitConfigDic.Get(0);
}

std::optional<Rows<SkillInfoItem>> CharaterItem::GetSkillist(int64_t /*id*/) const { return std::nullopt; }

void CharaterItem::InitConfigs(Rows<CharaterItem>& rows) {
  UnitConfigDic.Clear();
  for (auto& row : rows) {
    UnitConfigDic.Set(row->id, row);
  }
}

}  // namespace Config
