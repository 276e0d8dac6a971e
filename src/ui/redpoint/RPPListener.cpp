#include "ui/redpoint/RPPListener.h"

#include "net/Messenger.h"
#include "ui/redpoint/RedPointManager.h"

namespace RPP {

void RPPListener::Awake() { TakeDot(); }

void RPPListener::TakeDot() {
  if (engine::SceneObject* dot = gameObject() ? gameObject()->FindChild("RedPoint") : nullptr) _redPointObj = dot;
}

void RPPListener::Start() { OnUpdateEvent(); }

void RPPListener::OnDestroy() { _RPPListener.RemoveAllListener(); }

void RPPListener::OnReleasedUnawoken() { _RPPListener.RemoveAllListener(); }

RPPListener::~RPPListener() { _RPPListener.RemoveAllListener(); }

RPPListener* RPPListener::SetRedPointObject(engine::SceneObject* obj) {
  _redPointObj = obj;
  return this;
}

void RPPListener::Register(GlobalEvent_Type type) {
  // A listener put on a hidden button has not woken yet: it takes its dot
  // now, so that the button's events run its check while it is hidden.
  if (!_redPointObj) TakeDot();
  _RPPListener.AddListener<>(type, Messenger::Callback<>(this, &RPPListener::OnUpdateEvent));
}

RPPListener* RPPListener::RegRPPEvents(const std::vector<GlobalEvent_Type>& events, CheckFun check) {
  _checkFun = std::move(check);
  return RegRPPEvents(events);
}

RPPListener* RPPListener::RegRPPEvents(const std::vector<GlobalEvent_Type>& events) {
  for (GlobalEvent_Type type : events) Register(type);
  return this;
}

RPPListener* RPPListener::RegRPPEvents(int fromWithout, int toWithout) {
  for (int value = fromWithout + 1; value < toWithout; ++value) Register(static_cast<GlobalEvent_Type>(value));
  return this;
}

RPPListener* RPPListener::SetCheckFun(CheckFun check) {
  _checkFun = std::move(check);
  return this;
}

RPPListener* RPPListener::Watch(engine::SceneObject* target, const std::vector<GlobalEvent_Type>& events,
                                CheckFun check) {
  if (!target) return nullptr;
  // A control filled again has one listener, on the new events with the
  // new check, as if its old listener had been replaced: the old events no
  // longer ask for a check.
  if (auto* old = target->GetComponent<RPPListener>()) {
    old->_RPPListener.RemoveAllListener();
    old->RegRPPEvents(events, std::move(check));
    old->OnUpdateEvent();
    return old;
  }
  auto* listener = target->AddComponent<RPPListener>();
  listener->RegRPPEvents(events, std::move(check));
  listener->OnUpdateEvent();
  return listener;
}

void RPPListener::OnUpdateEvent() {
  if (!_redPointObj || !_checkFun) return;
  if (RedPointManager* manager = RedPointManager::Instance().get()) manager->AddRPListener(this);
}

void RPPListener::UpdateEvent() {
  engine::SceneObject* dot = _redPointObj.get();
  if (!dot || !_checkFun) return;
  dot->SetActive(_checkFun());
}

}  // namespace RPP
