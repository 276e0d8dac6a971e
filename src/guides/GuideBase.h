#pragma once
// GuideBase: the base of every scripted tutorial guide. It binds a guide to
// its table row, registers the running guide with the manager on Start,
// completes and closes it when the player outgrows the row's Max_level,
// reports completion once through the task controller and unregisters on
// Close.
//
// It also holds the step kit the scripted guides share:
// - routine slots, started only while a map scene is current (on the
//   manager's routine host; the scene's end closes every guide, which stops
//   them), restarting a slot stops its run first, Close stops them all;
// - Listen/Unlisten: each (event, handler name) pair at most once per
//   guide, every handler skipped once the guide is closed (a broadcast
//   walks a snapshot, so a removed handler may still be called once);
// - HomeReady, TaskRow, ForwardTap, PassOnFirst, PointAt;
// - waits poll until what they wait for comes; a guide closes without
//   completing only when the object it waits on is gone.
//
// A guide lives in a shared_ptr: the manager's registry while it runs, a
// retired slot for one frame after Close.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "tables/Rows.h"

namespace Config {
struct GuideData;
}
namespace engine {
class SceneObject;
class PointerEventData;
}  // namespace engine
class WinGuide;
class WinHome;

class GuideBase : public std::enable_shared_from_this<GuideBase> {
 public:
  using Row = Config::Ptr<Config::GuideData>;
  using TapCallback = std::function<void(engine::PointerEventData&)>;
  // How PointAt marks its target.
  enum class Mark { Circle, Rectangle, Hand, HandMasked };

  explicit GuideBase(Row row);
  virtual ~GuideBase();
  GuideBase(const GuideBase&) = delete;
  GuideBase& operator=(const GuideBase&) = delete;

  Row guideData;
  MessengerListener listener;

  virtual void Start();
  // Reports the guide once (one 70800 per id however often it is called).
  virtual void Complete();
  virtual void Close();
  void CheckLvTrigger();
  static bool IsCompleteThisGuide(int32_t id);
  // The map scene went: the waits running now end; handlers that start
  // routines later run them on the new scene.
  virtual void EndWaitsForMapChange();

  int32_t Guide_id() const;
  bool isForce() const;
  bool closed() const { return closed_; }
  bool started() const { return started_; }
  // The mask window this guide opened, while it is open.
  WinGuide* window() const;
  // Routine slots running now (for tests of the clean-up).
  int RunningRoutines() const;
  // The control the last step pointed at (none before any).
  engine::SceneObject* pointed() const { return currShowTran.get(); }

 protected:
  // --- Step kit ---
  // Stops the slot's run (if any) and starts `routine`; without a current
  // map scene nothing starts and the slot stays empty.
  void Restart(const std::string& slot, engine::Routine routine);
  void StopRoutine(const std::string& slot);
  void StopAllRoutines();

  template <class... A>
  void Listen(std::string_view event, const std::string& name, std::type_identity_t<std::function<void(A...)>> handler);
  void Listen(std::string_view event, const std::string& name, std::function<void()> handler) {
    Listen<>(event, name, std::move(handler));
  }
  // A typed event: the handler takes the key's arguments (the bus calls a
  // handler only for broadcasts of its own signature).
  template <class... A>
  void Listen(const EventKey<A...>& event, const std::string& name,
              std::type_identity_t<std::function<void(A...)>> handler) {
    Listen<A...>(event.name, name, std::move(handler));
  }
  void Unlisten(const std::string& name);

  // The HUD when its master control shows, no loading screen is up, it
  // holds its task tracker and (with `focused`) it is the focused normal
  // window; else none.
  static WinHome* HomeReady(bool focused = true);
  // The tracker row of a task under the HUD's tracker, when it exists
  // (shown or not: a folded tracker or the team tab hides it).
  static engine::SceneObject* TaskRow(int32_t taskId);
  static bool TaskHeld(int32_t taskId);
  // A tap passed on to the control: the event selects it and its pointer
  // trigger's click runs (the control's own handlers, confirmations
  // included). Nothing for a missing control or one without a trigger.
  static void ForwardTap(engine::SceneObject* control, engine::PointerEventData& eventData);
  // Calls the first entry of the control's pointer trigger with an event
  // that selects the control.
  static void PassOnFirst(engine::SceneObject* control);
  // Opens the mask window once; none when the window cannot be made.
  WinGuide* OpenWindow();
  // Talk (when talkId is not empty) and the mark on `target`, whose tap
  // runs `callback` while the guide is open. A hand mark with `handUnder`
  // stands under that object at `target`'s point of the window framework's
  // canvas, the tap still taken on `target`.
  void PointAt(engine::SceneObject* target, const std::string& talkId, engine::Vector2 pos, TapCallback callback,
               Mark mark, engine::SceneObject* handUnder = nullptr);
  // Turns the tracker's own hint hand off as a row mask shows.
  void HoldTaskHand();

  engine::Ref<WinGuide> winGuide;
  engine::Ref<engine::SceneObject> currShowTran;

 private:
  std::map<std::string, engine::RoutineHandle> routines_;
  struct Handler {
    std::string event;
    std::shared_ptr<void> delegate;
    std::function<void()> remove;
  };
  std::map<std::string, Handler> handlers_;
  bool closed_ = false;
  bool started_ = false;
};


