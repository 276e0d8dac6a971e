#pragma once
// NetDataController: the base of every network data controller (NDC<Feature>),
// a component that owns one feature's conversation with the servers.
//
// A controller registers its feature's packet handlers in Start
// (ClientNetManager::RegisterCommands with its CommandInfo list) and
// unregisters them in OnDestroy; it builds and sends the feature's requests,
// turns answers into changes of the player's model and tells the interested
// views by handler name:
//
//   AddView(NDCGashapon::kLotAnswer, gameObject());    // a window registers
//   UpdateView(kLotAnswer, response);                  // the handler's last step
//
// A view's name is declared once, as an engine::MessageKey beside the
// controller, with the type it carries: a send or a registration that does
// not fit fails to compile (engine/core/MessageKey.h).
//
// An answer the server refused (none at all, or a non-zero error code)
// stops its handler through Refused, which shows the code as a tip:
//
//   if (Refused(packet)) return;
//
// UpdateView delivers a named call (engine SendMessage) to every component of
// each view object that declared a receiver of that name. Views that were
// destroyed are dropped from the list on the way; views inactive in the
// hierarchy are skipped and stay registered. A view without a receiver of
// the name gets an engine error line; the others are still called.
//
// Receivers may add and remove views while UpdateView walks: a view added
// is called in the same walk, one removed before it was reached is not, and
// a view that removes itself (and others) never makes the walk pass over
// one behind it. Each view is called at most once per walk.
//
// Threads: main thread.

#include <any>
#include <memory>
#include <type_traits>
#include <utility>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "net/EventKey.h"
#include "protocol/NetPacketFwd.h"

class NetDataController : public engine::Component {
 public:
  // Registers `view` under the handler name `func` (once).
  void AddView(const std::string& func, engine::SceneObject* view);
  // Removes `view` from every handler list.
  void RemoveView(engine::SceneObject* view);
  // Removes `view` from the list of `method` only.
  void RemoveView(const std::string& method, engine::SceneObject* view);
  // Notifies the views of `method` with `param`.
  // `param` is lent to every receiver of every view, not copied for each.
  void UpdateView(std::string_view method, const std::any& param = {});
  // A notice of a class type is never copied into a std::any: one the
  // caller keeps is lent as it stands (a receiver taking the type by
  // reference reads the caller's value; one taking std::any gets a copy
  // made once for the whole walk), one handed over is moved in.
  template <engine::detail::Lendable T>
  void UpdateView(std::string_view method, const T& param) {
    const engine::detail::LentBox box{&param, &typeid(T), &engine::detail::OwnCopy<T>, {}};
    UpdateView(method, std::any(engine::detail::LentArg{&box}));
  }
  template <engine::detail::Lendable T>
    requires(!std::is_lvalue_reference_v<T>)
  void UpdateView(std::string_view method, T&& param) {
    UpdateView(method, std::any(std::move(param)));
  }
  // The same, for callers outside the controller.
  void _UpdateView_(std::string_view method, const std::any& param = {}) { UpdateView(method, param); }
  template <class T>
  void _UpdateView_(std::string_view method, T&& param) {
    UpdateView(method, std::forward<T>(param));
  }
  // The same, by a declared name: what is sent must be of the key's type
  // (an arithmetic value may convert to it).
  template <class T>
  void AddView(const engine::MessageKey<T>& key, engine::SceneObject* view) {
    AddView(std::string(key.name), view);
  }
  template <class T>
  void RemoveView(const engine::MessageKey<T>& key, engine::SceneObject* view) {
    RemoveView(std::string(key.name), view);
  }
  void UpdateView(const engine::MessageKey<void>& key) { UpdateView(key.name); }
  template <class T, class U>
    requires(std::is_same_v<std::decay_t<U>, T> || (std::is_arithmetic_v<T> && std::is_convertible_v<U, T>))
  void UpdateView(const engine::MessageKey<T>& key, U&& param) {
    if constexpr (std::is_same_v<std::decay_t<U>, T>)
      UpdateView(key.name, std::forward<U>(param));
    else
      UpdateView(key.name, T(param));
  }
  void _UpdateView_(const engine::MessageKey<void>& key) { UpdateView(key); }
  template <class T, class U>
  void _UpdateView_(const engine::MessageKey<T>& key, U&& param) {
    UpdateView(key, std::forward<U>(param));
  }
  template <class T>
  size_t viewCount(const engine::MessageKey<T>& key) const {
    return viewCount(key.name);
  }

  // --- Refused answers ---
  // How long a refused answer's tip stays up, unless the handler says.
  static constexpr float kRefusalTipSeconds = 3;
  // The tip a refused answer raises: the error code as text (the window
  // manager looks it up in the language table) and how long it stays up.
  // The window manager listens; with none up the refusal is only reported.
  static constexpr EventKey<std::string, float> kRefusalTipEvent{"NetDataController.RefusalTip"};
  // True when the server refused the answer and its handler must stop: no
  // packet at all, or a non-zero error code, which is shown as a tip for
  // `seconds`. False for an answer the server accepted (code 0).
  static bool Refused(const Net::NetPacket* packet, float seconds = kRefusalTipSeconds);
  static bool Refused(const std::shared_ptr<Net::NetPacket>& packet, float seconds = kRefusalTipSeconds) {
    return Refused(packet.get(), seconds);
  }

  // Delivers the named call to the controller's own object.
  void UpdateModel(std::string_view method, const std::any& param = {});

  virtual void OnRoleLogin() {}
  virtual void OnRoleLogout() {}

  // Views registered under `method` (live or not yet dropped).
  size_t viewCount(std::string_view method) const;

 protected:
  void Start() override {}
  void OnDestroy() override {}

  // Looked up by the caller's name as it stands (no string built per call).
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::vector<engine::Ref<engine::SceneObject>>, NameHash, std::equal_to<>> m_view_objs;
};

// The controller of an NDCType value with no class registered under its name
// (a test that registers only some): it handles nothing and has no views.
class EmptyNetDataController final : public NetDataController {};
