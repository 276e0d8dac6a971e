#pragma once
// RPP::RPPListener: the red point of one button. It watches a set of global
// events; when one fires it asks the red-point manager for a check, and the
// manager calls UpdateEvent(), which shows the dot exactly when the check
// function says so.
//
//   auto* rp = button->AddComponent<RPP::RPPListener>();
//   rp->RegRPPEvents({GlobalEvent_Type::红点_坐骑_新坐骑}, [] { return Model::Mounts::HasNew(); });
//   rp->OnUpdateEvent();   // right from the start
//
// The dot is the button's child "RedPoint" (found when the listener wakes,
// or when its events are registered on a button still hidden) or whatever
// SetRedPointObject names. Without a dot or a check the listener never
// queues. The listener asks once more on its first frame.
// Its bus registrations end when it is destroyed.
//
// Threads: main thread only (global events are delivered on it).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "net/GlobalEventFwd.h"
#include "net/MessengerListener.h"

namespace RPP {

class RPPListener : public engine::Component {
 public:
  using CheckFun = std::function<bool()>;

  RPPListener() = default;
  // A copy starts with no registrations and no check; it finds its own dot.
  RPPListener(const RPPListener& other) : engine::Component(other), forDebug(other.forDebug) {}
  // A listener whose object never became active gets no OnDestroy, so its
  // end takes its registrations off the bus too.
  ~RPPListener() override;

  // A free label to tell listeners apart; not used by the logic.
  std::string forDebug;

  RPPListener* SetRedPointObject(engine::SceneObject* obj);
  // Sets the check and registers OnUpdateEvent for every event.
  RPPListener* RegRPPEvents(const std::vector<GlobalEvent_Type>& events, CheckFun check);
  // Registers the events; the check stays.
  RPPListener* RegRPPEvents(const std::vector<GlobalEvent_Type>& events);
  // Registers every event value strictly between the two numbers.
  RPPListener* RegRPPEvents(int fromWithout, int toWithout);
  RPPListener* SetCheckFun(CheckFun check);
  // Gives `target` one red point on `events` with `check`: a listener it
  // already has drops its old events and takes these and the new check (so
  // a row filled again does not stack listeners). None without a target.
  static RPPListener* Watch(engine::SceneObject* target, const std::vector<GlobalEvent_Type>& events, CheckFun check);

  // Asks the manager for a check (queued; nothing without a dot or a check).
  void OnUpdateEvent();
  // Runs the check now and shows or hides the dot.
  void UpdateEvent();

  engine::SceneObject* redPointObj() const { return _redPointObj.get(); }
  const MessengerListener& listener() const { return _RPPListener; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // A copy that never woke leaves the bus when destroyed, not when freed.
  void OnReleasedUnawoken() override;

 private:
  void Register(GlobalEvent_Type type);
  // Finds the child "RedPoint" (when there is one) as the dot.
  void TakeDot();

  MessengerListener _RPPListener;
  CheckFun _checkFun;
  engine::Ref<engine::SceneObject> _redPointObj;
};

}  // namespace RPP
