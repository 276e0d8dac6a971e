/*
 * Binds each pet guide's id to a factory that builds the guide from its row. Register must run
 * before the guide manager can offer them; no guide object is made here.
 */
#include "guides/scripts/PetGuides.h"

#include <memory>

#include "guides/GuideManager.h"
#include "guides/scripts/PetGuidesEquipment.h"
#include "guides/scripts/PetGuidesEvolution.h"
#include "guides/scripts/PetGuidesLineUp.h"
#include "guides/scripts/PetGuidesPages.h"

namespace PetGuides {

namespace {
// T needs a constructor taking a Row, and the id passed in is the registry key.
template <class T>
void Add(int32_t id) {
  GuideManager::RegisterGuide(id, [](const GuideBase::Row& row) { return std::make_shared<T>(row); });
}
}  // namespace

void Register() {
  // This class brings its own Register instead of going through Add.
  ThirdPetGoFightGuide::Register();
  Add<PetAttributeRestraintGuide>(33);
  Add<PetFettersgGuideGuide>(34);
  Add<PetUpgardeGuide>(PetUpgardeGuide::kGuideId);
  Add<ReleaseGuide>(ReleaseGuide::kGuideId);
  Add<FirstFinishAuthenticate>(FirstFinishAuthenticate::kGuideId);
  Add<FirstGetGoodPet>(FirstGetGoodPet::kGuideId);
  Add<SecondPetEvolutionGuide>(SecondPetEvolutionGuide::kGuideId);
  Add<FirstPetEvolutionGuide>(FirstPetEvolutionGuide::kGuideId);
  Add<HalidomGuide>(HalidomGuide::kGuideId);
  Add<ZCrystalGuide>(ZCrystalGuide::kGuideId);
}

}  // namespace PetGuides
