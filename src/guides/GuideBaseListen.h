/*
 * Hooks a guide's handler to a bus event under a name and keeps the matching removal, so the pair
 * can be undone by name.
 */
#pragma once
// GuideBase::Listen, apart so that only the guides' own files carry the bus.

#include "guides/GuideBase.h"
#include "net/Messenger.h"

template <class... A>
void GuideBase::Listen(std::string_view event, const std::string& name,
                       std::type_identity_t<std::function<void(A...)>> handler) {
  if (closed_ || handlers_.count(name)) return;
  // `weak` stays empty for a guide not held by a shared_ptr, and its handlers would then never
  // run.
  std::weak_ptr<GuideBase> weak = weak_from_this();
  MessengerListener::Callback<A...> callback([weak, handler = std::move(handler)](A... args) {
    const std::shared_ptr<GuideBase> self = weak.lock();
    if (!self || self->closed_) return;
    handler(args...);
  });
  listener.AddListener<A...>(event, callback);
  std::string ev(event);
  handlers_[name] = Handler{ev, nullptr, [this, ev, callback] { listener.RemoveListener<A...>(ev, callback); }};
}
