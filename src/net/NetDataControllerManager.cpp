/*
 * Keeps a table of controllers in which position equals numeric id, and forwards view updates and
 * role login or logout through it. InitModels fills the table; until then it is empty and lookups
 * give nullptr. ClearModels either empties it or replaces entries in place, so ids keep their
 * meaning.
 */
#include "net/NetDataControllerManager.h"

#include "net/RoleReset.h"
#include "qz/Logger.h"

NetDataControllerManager& NetDataControllerManager::Singleton() {
  static NetDataControllerManager instance;
  return instance;
}

NetDataController* NetDataControllerManager::Create(int32_t index) {
  auto* object = engine::SceneObject::Create(std::to_string(index), m_obj.get());
  const std::string_view name = NDCTypeName(static_cast<NDCType>(index));
  engine::Component* component = engine::ComponentRegistry::Find(name)
                                     ? object->AddComponent(name)
                                     : object->AddComponent<EmptyNetDataController>();
  // Null when the registered component is not a NetDataController; GetModel then returns nullptr
  // for this index.
  return dynamic_cast<NetDataController*>(component);
}

void NetDataControllerManager::InitModels() {
  // Emptying first keeps position equal to id: on a second call, emplace_back would otherwise
  // append after the old entries.
  ClearModels(false);
  m_obj = engine::SceneObject::Create("NetDataControllerManager");
  for (int32_t i = 0; i < static_cast<int32_t>(NDCType::Count); ++i) m_controllers.emplace_back(Create(i));
  engine::DontDestroyOnLoad(m_obj.get());
}

void NetDataControllerManager::ClearModels(bool remain_account_and_role) {
  if (!remain_account_and_role) {
    if (auto* root = m_obj.get()) engine::DestroyImmediate(root);
    m_obj.reset();
    m_controllers.clear();
    return;
  }
  if (!m_obj) return;
  for (int32_t i = 1; i < static_cast<int32_t>(m_controllers.size()); ++i) {
    // The old child goes first, so two children named "5" never sit under the root together.
    if (auto* old = m_controllers[i].get()) engine::DestroyImmediate(old->gameObject());
    m_controllers[i] = engine::Ref<NetDataController>(Create(i));
  }
}

NetDataController* NetDataControllerManager::GetModel(int32_t id) const {
  if (id < 0 || id >= static_cast<int32_t>(m_controllers.size())) return nullptr;
  return m_controllers[id].get();
}

void NetDataControllerManager::_UpdateView_(int32_t id, std::string_view method, const std::any& param) {
  if (auto* controller = GetModel(id)) controller->UpdateView(method, param);
}

void NetDataControllerManager::OnRoleLogin() {
  Qz::Logger::Log("OnRoleLogin");
  // The size is read again on each pass, so a hook that empties the table ends the loop.
  for (size_t i = 0; i < m_controllers.size(); ++i)
    if (auto* controller = m_controllers[i].get()) controller->OnRoleLogin();
}

void NetDataControllerManager::OnRoleLogout() {
  Qz::Logger::Log("OnRoleLogout");
  for (size_t i = 0; i < m_controllers.size(); ++i)
    if (auto* controller = m_controllers[i].get()) controller->OnRoleLogout();
  // The process-wide state of the role goes with it.
  RoleReset::Leave();
}
