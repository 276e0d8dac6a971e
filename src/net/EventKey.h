#pragma once
// EventKey<Args...>: a Messenger event's name together with the types of its
// arguments. Declared once, beside the code that broadcasts it:
//
//   inline constexpr EventKey<int> kNetConnected{"Net_Connected"};
//   Messenger::Broadcast(kNetConnected, 0);
//   listener.AddListener(kNetConnected, {this, &Win::OnConnected});
//
// A broadcast or a handler whose arguments do not fit the key fails to
// compile, so the bus's run-time signature check is left for names that are
// still spelled as text. The name stays the game's own string.

#include <string_view>

template <class... Args>
struct EventKey {
  std::string_view name;
  constexpr explicit EventKey(std::string_view text) : name(text) {}
};
