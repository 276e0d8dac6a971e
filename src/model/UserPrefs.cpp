// The player's stored preferences: the mount model's new-mount red points
// under "{0}_Mount" (the role id in place of {0}).
#include "engine/platform/PlayerPrefs.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "qz/Format.h"

namespace Model {

void User::LocalSave() {
  if (!m_MountContainerData) return;
  engine::PlayerPrefs::SetString(Qz::Format("{0}_Mount", ID), m_MountContainerData->GetSaveData());
  engine::PlayerPrefs::Save();
}

void User::LocalLoad() {
  const std::string text = engine::PlayerPrefs::GetString(Qz::Format("{0}_Mount", ID), "");
  // The mount model ignores a text it cannot read.
  if (!text.empty() && m_MountContainerData) m_MountContainerData->ParseSaveData(text);
}

}  // namespace Model
