#include "pets/handbook/HandbookShared.h"

#include "model/User.h"
#include "ui/windows/WindowManager.h"

namespace HandbookShared {

void Tip(const std::string& id, float seconds) {
  if (auto manager = WindowManager::Instance()) manager->ShowTip(id, seconds);
}

Model::UserPetIllData* Handbook() {
  Model::User* me = Model::User::Me.get();
  return me ? me->m_PetIllustrationData.get() : nullptr;
}

}  // namespace HandbookShared
