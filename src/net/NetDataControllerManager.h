#pragma once
// NetDataControllerManager: creates one controller per NDCType value and lets
// any code reach a controller by that value or by its class.
//
// The controllers live on child objects (named after their value) of one
// root object "NetDataControllerManager" that is kept across scene loads.
// Each value's controller is the component registered under the value's
// name in engine::ComponentRegistry: the features register their NDC
// classes there at start-up, before InitModels. A value whose name has no
// registered class (a test registers only the controllers it needs) gets an
// EmptyNetDataController, so every index holds a controller; GetModel<T>()
// answers none for such a placeholder.
//
// Threads: main thread.

#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "net/NDCType.h"
#include "net/NetDataController.h"

class NetDataControllerManager {
 public:
  static NetDataControllerManager& Singleton();

  // Destroys every controller, then creates one per NDCType value in order.
  void InitModels();
  // true: re-creates every controller but NDCAccount (indices 1 to 35);
  // false: destroys the root object at once with all controllers.
  void ClearModels(bool remain_account_and_role);

  // The controller at `id`, or nullptr when id is not below the count.
  NetDataController* GetModel(int32_t id) const;
  NetDataController* GetModel(NDCType id) const { return GetModel(static_cast<int32_t>(id)); }
  // The controller of the NDCType value named like T's class; nullptr when
  // that value has no controller of its own yet. Throws std::invalid_argument
  // when no NDCType value has T's name, std::bad_cast when the entry is a
  // controller of another class.
  template <class T>
  T* GetModel() const {
    const std::string& name = engine::detail::TypeOf<T>().name;
    const auto type = NDCTypeFromName(name);
    if (!type) throw std::invalid_argument("Requested value '" + name + "' was not found in NDCType.");
    NetDataController* controller = GetModel(*type);
    if (!controller || dynamic_cast<EmptyNetDataController*>(controller)) return nullptr;
    T* typed = dynamic_cast<T*>(controller);
    if (!typed) throw std::bad_cast();
    return typed;
  }
  // GetModel(id)->UpdateView(method, param).
  void _UpdateView_(int32_t id, std::string_view method, const std::any& param = {});

  // Log "OnRoleLogin" / "OnRoleLogout" and call the hook of each present
  // controller in index order.
  void OnRoleLogin();
  void OnRoleLogout();

  size_t count() const { return m_controllers.size(); }
  engine::SceneObject* root() const { return m_obj.get(); }

 private:
  NetDataControllerManager() = default;
  NetDataController* Create(int32_t index);

  std::vector<engine::Ref<NetDataController>> m_controllers;
  engine::Ref<engine::SceneObject> m_obj;
};
