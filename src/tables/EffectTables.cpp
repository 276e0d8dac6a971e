#include "tables/EffectTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<int64_t, Ptr<EffectItem>> EffectItem::EffectConfigDic;

Ptr<EffectItem> EffectItem::GetItem(int64_t id) { return EffectConfigDic.Get(id); }

void EffectItem::InitConfigs(Rows<EffectItem>& rows) {
  EffectConfigDic.Clear();
  for (auto& row : rows) {
    EffectConfigDic.Set(row->id, row);
  }
}

OrderedDict<int64_t, Ptr<BuffItem>> BuffItem::BuffConfigDic;

Ptr<BuffItem> BuffItem::GetItem(int64_t id) { return BuffConfigDic.Get(id); }

void BuffItem::InitConfigs(Rows<BuffItem>& rows) {
  BuffConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->desc);
    BuffConfigDic.Set(row->id, row);
  }
}

OrderedDict<std::string, Ptr<CGvoice>> CGvoice::CGvoiceConfigDic;

Ptr<CGvoice> CGvoice::GetItem(const std::string& id) { return CGvoiceConfigDic.Get(id); }

void CGvoice::InitConfigs(Rows<CGvoice>& rows) {
  CGvoiceConfigDic.Clear();
  for (auto& row : rows) {
    CGvoiceConfigDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<ModelVoice>> ModelVoice::ModelVoiceConfigDic;

Ptr<ModelVoice> ModelVoice::GetItem(int32_t id) { return ModelVoiceConfigDic.Get(id); }

void ModelVoice::InitConfigs(Rows<ModelVoice>& rows) {
  ModelVoiceConfigDic.Clear();
  for (auto& row : rows) {
    ModelVoiceConfigDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<SpeakVoice>> SpeakVoice::SpeakVoiceConfigDic;

Ptr<SpeakVoice> SpeakVoice::GetItem(int32_t id) { return SpeakVoiceConfigDic.Get(id); }

void SpeakVoice::InitConfigs(Rows<SpeakVoice>& rows) {
  SpeakVoiceConfigDic.Clear();
  for (auto& row : rows) {
    SpeakVoiceConfigDic.Set(row->id, row);
  }
}

OrderedDict<int64_t, Ptr<AudioItem>> AudioItem::AudioConfigsDic;

Ptr<AudioItem> AudioItem::GetItem(int64_t id) { return AudioConfigsDic.Get(id); }

void AudioItem::InitConfigs(Rows<AudioItem>& rows) {
  AudioConfigsDic.Clear();
  for (auto& row : rows) {
    AudioConfigsDic.Set(row->id, row);
  }
}

OrderedDict<int64_t, Ptr<CharaterItem>> CharaterItem::UnitConfigDic;

Ptr<CharaterItem> CharaterItem::GetItem(int64_t id) { return UnitConfigDic.Get(id); }

void CharaterItem::InitConfigs(Rows<CharaterItem>& rows) {
  UnitConfigDic.Clear();
  for (auto& row : rows) {
    UnitConfigDic.Set(row->id, row);
  }
}

}  // namespace Config
