#pragma once
// Small helpers the social windows' files share: parts found by path, shown
// or hidden, texts written, language texts, and the player's relations.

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

inline engine::Ref<engine::SceneObject> Part(engine::SceneObject* root, const char* path) {
  return engine::Ref<engine::SceneObject>(root ? root->Find(path) : nullptr);
}

inline void Show(const engine::Ref<engine::SceneObject>& node, bool on) {
  if (engine::SceneObject* n = node.get()) n->SetActive(on);
}

inline void Write(engine::SceneObject* node, const std::string& words) {
  if (node)
    if (auto* label = node->GetComponent<engine::Text>()) label->SetText(words);
}

inline void Write(const engine::Ref<engine::SceneObject>& node, const std::string& words) { Write(node.get(), words); }

inline std::string Lang(const std::string& id) { return Localization::GetString(id).value_or(id); }

inline int64_t MyId() { return Model::User::Me ? Model::User::Me->ID : 0; }

inline Model::FriendsData* Relations() {
  return Model::User::Me && Model::User::Me->m_FriendsData ? Model::User::Me->m_FriendsData.get() : nullptr;
}

inline Model::ChatMessageManager* Conversations() {
  return Model::User::Me && Model::User::Me->m_ChatData ? Model::User::Me->m_ChatData.get() : nullptr;
}

}  // namespace SocialUi
