// The player's fills and reads of the bag, the mounts and the appearance.
#include <algorithm>

#include "model/DecorateData.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "qz/Tools.h"

namespace Model {

void User::InitMounts(const Pb::MountContainer& userMountContaniner) {
  if (m_MountContainerData)
    m_MountContainerData->FormPB(userMountContaniner);
  else
    m_MountContainerData = std::make_shared<MountContainer>(*this, userMountContaniner);
  m_MountContainerData->ListenForFosterChanges();
}

void User::InitDecorateData(const Pb::User& user) {
  if (!m_DecorateData) m_DecorateData = std::make_shared<DecorateData>();
  m_DecorateData->UpdateData(user);
}

bool User::IsHaveThisFashion(int32_t fashionId) const {
  // The current player's fashions, whichever record is asked.
  if (!Me) return false;  // Guard: no role has entered the game yet
  const auto& dresses = Me->FashionDressList;
  const auto it = std::find_if(dresses.begin(), dresses.end(),
                               [fashionId](const Pb::FashionDress& dress) { return dress.id() == fashionId; });
  if (it == dresses.end()) return false;
  return !it->istimelimit() || static_cast<double>(it->expiredtime()) > Qz::Tools::ServerTime();
}

std::vector<std::pair<int64_t, std::shared_ptr<ItemBase>>> User::PileItems() const {
  std::vector<std::pair<int64_t, std::shared_ptr<ItemBase>>> items;
  items.reserve(PileItemsDic.Count());
  for (const auto& [instanceId, item] : PileItemsDic) items.emplace_back(item->ConfigID, item);
  return items;
}

}  // namespace Model
