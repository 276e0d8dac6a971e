#pragma once
// MessageKey<T>: the name of a named call (a controller's view update, a
// component's receiver) together with the type of what it carries (void:
// nothing). Declared once, beside the controller that sends it:
//
//   inline constexpr engine::MessageKey<pb::ClubBossInfo> kOnGetClubBossInfor{"OnGetClubBossInfor"};
//   UpdateView(kOnGetClubBossInfor, msg);                          // the controller
//   controller->AddView(NDCClubBoss::kOnGetClubBossInfor, gameObject());  // the view
//   Receive(NDCClubBoss::kOnGetClubBossInfor, &Win::OnGetClubBossInfor);
//
// so that the sender, a view's registration and its receiver spell the name
// the same way, and a receiver or a send whose type does not fit fails to
// compile. The name stays the game's own string, spelled once.

#include <string_view>

namespace engine {

template <class T = void>
struct MessageKey {
  using Type = T;
  std::string_view name;
  constexpr explicit MessageKey(std::string_view text) : name(text) {}
};

}  // namespace engine
