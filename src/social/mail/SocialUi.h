#pragma once
// Small helpers the social windows' files share beside the window kit:
// language texts and the player's relations.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "model/User.h"
#include "ui/localization/Localization.h"

namespace SocialUi {

inline std::string Lang(const std::string& id) { return Localization::GetString(id).value_or(id); }

inline int64_t MyId() { return Model::User::Me ? Model::User::Me->ID : 0; }

inline Model::FriendsData* Relations() {
  return Model::User::Me && Model::User::Me->m_FriendsData ? Model::User::Me->m_FriendsData.get() : nullptr;
}

inline Model::ChatMessageManager* Conversations() {
  return Model::User::Me && Model::User::Me->m_ChatData ? Model::User::Me->m_ChatData.get() : nullptr;
}

}  // namespace SocialUi
