#include "tables/PracticeTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<PetPracticePlace::Key, Ptr<PetPracticePlace>> PetPracticePlace::Configs;

Ptr<PetPracticePlace> PetPracticePlace::GetItem(Key id) { return Configs.Get(id); }

void PetPracticePlace::InitConfigs(Rows<PetPracticePlace>& rows) {
  Configs.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->place_name);
    LocalizeInPlace(row->place_Des);
    Configs.Set(row->Practice_place_id, row);
  }
}

OrderedDict<PetPracticePop::Key, Ptr<PetPracticePop>> PetPracticePop::PetPracticePopConfigDic;

Ptr<PetPracticePop> PetPracticePop::GetItem(Key id) { return PetPracticePopConfigDic.Get(id); }

void PetPracticePop::InitConfigs(Rows<PetPracticePop>& rows) {
  PetPracticePopConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Practice_Pop_Name);
    LocalizeInPlace(row->Pop_Des);
    PetPracticePopConfigDic.Set(row->Practice_Pop_id, row);
  }
}

OrderedDict<PetPracticeTidbit::Key, Ptr<PetPracticeTidbit>> PetPracticeTidbit::Configs;

Ptr<PetPracticeTidbit> PetPracticeTidbit::GetItem(Key id) { return Configs.Get(id); }

void PetPracticeTidbit::InitConfigs(Rows<PetPracticeTidbit>& rows) {
  Configs.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->Tidbit_name);
    LocalizeInPlace(row->describe);
    Configs.Set(row->Tidbit_id, row);
  }
}

OrderedDict<PowerUp::Key, Ptr<PowerUp>> PowerUp::PowerUpDic;

Ptr<PowerUp> PowerUp::GetItem(Key id) { return PowerUpDic.Get(id); }

void PowerUp::InitConfigs(Rows<PowerUp>& rows) {
  PowerUpDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->page_name);
    LocalizeInPlace(row->sub_name);
    PowerUpDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<PowerUpConstant>> PowerUpConstant::PowerUpConstantDic;

void PowerUpConstant::InitConfigs(Rows<PowerUpConstant>& rows) {
  PowerUpConstantDic.Clear();
  for (auto& row : rows) {
    PowerUpConstantDic.Set(0, row);
  }
}

OrderedDict<Strength::Key, Ptr<Strength>> Strength::StrengthConfigDic;

Ptr<Strength> Strength::GetItem(Key id) { return StrengthConfigDic.Get(id); }

void Strength::InitConfigs(Rows<Strength>& rows) {
  StrengthConfigDic.Clear();
  for (auto& row : rows) {
    StrengthConfigDic.Set(row->strength_id, row);
  }
}

}  // namespace Config
