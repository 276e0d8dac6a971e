#pragma once
// TriggerManager: the cutscenes the client starts on its own. It plays the
// cutscene a trigger row names when the player hands in a task ("TaskFinish"
// with the task id), and starts the cutscenes the map server asks for
// (TriggerDrama, once no loading window is up).
//
// The trigger table is read once, when the instance is made: rows of type
// "task completed" are filed by their task (trigger_params[0]) in table
// order; a row whose condition row (game_limit) does not exist is logged and
// ignored for good. Of the rows of a task the first whose condition holds
// is the one that runs; only the event type "cutscene with transfer" plays
// anything.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "net/MessengerListener.h"
#include "tables/MapObjectTables.h"
#include "tables/Rows.h"

class TriggerManager {
 public:
  // Made on first use.
  static TriggerManager& Instance();
  static TriggerManager* Existing() { return instance_; }
  // Drops the instance and its subscription.
  static void Destroy();
  // Plays the cutscene at once.
  static void TriggerDrama(int32_t dramaId);

  void OnTaskFinish(int32_t taskid);
  void TriggerEvent(const Config::TriggerItem& trigger);

  std::map<int32_t, std::vector<Config::Ptr<Config::TriggerItem>>> taskFinishTriggers;
  MessengerListener listener;

  TriggerManager();
  ~TriggerManager();

 private:
  // Lives for the rest of the run once made (never destroyed at exit, when
  // the event registry it would leave may already be gone); Destroy ends it.
  static inline TriggerManager* instance_ = nullptr;
};
