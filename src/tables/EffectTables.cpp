#include "tables/EffectTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<EffectItem::Key, Ptr<EffectItem>> EffectItem::EffectConfigDic;

Ptr<EffectItem> EffectItem::GetItem(Key id) { return EffectConfigDic.Get(id); }

void EffectItem::InitConfigs(Rows<EffectItem>& rows) {
  EffectConfigDic.Clear();
  for (auto& row : rows) {
    EffectConfigDic.Set(row->id, row);
  }
}

OrderedDict<BuffItem::Key, Ptr<BuffItem>> BuffItem::BuffConfigDic;

Ptr<BuffItem> BuffItem::GetItem(Key id) { return BuffConfigDic.Get(id); }

void BuffItem::InitConfigs(Rows<BuffItem>& rows) {
  BuffConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->desc);
    BuffConfigDic.Set(row->id, row);
  }
}

OrderedDict<CGvoice::Key, Ptr<CGvoice>> CGvoice::CGvoiceConfigDic;

Ptr<CGvoice> CGvoice::GetItem(const Key& id) { return CGvoiceConfigDic.Get(id); }

void CGvoice::InitConfigs(Rows<CGvoice>& rows) {
  CGvoiceConfigDic.Clear();
  for (auto& row : rows) {
    CGvoiceConfigDic.Set(row->id, row);
  }
}

OrderedDict<ModelVoice::Key, Ptr<ModelVoice>> ModelVoice::ModelVoiceConfigDic;

Ptr<ModelVoice> ModelVoice::GetItem(Key id) { return ModelVoiceConfigDic.Get(id); }

void ModelVoice::InitConfigs(Rows<ModelVoice>& rows) {
  ModelVoiceConfigDic.Clear();
  for (auto& row : rows) {
    ModelVoiceConfigDic.Set(row->id, row);
  }
}

OrderedDict<SpeakVoice::Key, Ptr<SpeakVoice>> SpeakVoice::SpeakVoiceConfigDic;

Ptr<SpeakVoice> SpeakVoice::GetItem(Key id) { return SpeakVoiceConfigDic.Get(id); }

void SpeakVoice::InitConfigs(Rows<SpeakVoice>& rows) {
  SpeakVoiceConfigDic.Clear();
  for (auto& row : rows) {
    SpeakVoiceConfigDic.Set(row->id, row);
  }
}

OrderedDict<AudioItem::Key, Ptr<AudioItem>> AudioItem::AudioConfigsDic;

Ptr<AudioItem> AudioItem::GetItem(Key id) { return AudioConfigsDic.Get(id); }

void AudioItem::InitConfigs(Rows<AudioItem>& rows) {
  AudioConfigsDic.Clear();
  for (auto& row : rows) {
    AudioConfigsDic.Set(row->id, row);
  }
}

OrderedDict<CharaterItem::Key, Ptr<CharaterItem>> CharaterItem::UnitConfigDic;

Ptr<CharaterItem> CharaterItem::GetItem(Key id) { return UnitConfigDic.Get(id); }

void CharaterItem::InitConfigs(Rows<CharaterItem>& rows) {
  UnitConfigDic.Clear();
  for (auto& row : rows) {
    UnitConfigDic.Set(row->id, row);
  }
}

}  // namespace Config
