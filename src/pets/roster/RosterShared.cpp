#include "pets/roster/RosterShared.h"

#include "model/Pet.h"
#include "model/User.h"
#include "ui/windows/WindowManager.h"

namespace RosterShared {

Model::Pet* MyPet(int64_t id) {
  if (!Model::User::Me || id == 0 || id == -1) return nullptr;
  return Model::User::Me->GetPet(id);
}

void Tip(const std::string& text) {
  if (auto manager = WindowManager::Instance()) manager->ShowTip(text, 2.0f);
}

}  // namespace RosterShared
