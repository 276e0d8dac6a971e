#pragma once
// The start-up load of every table, as the start-up routine runs it before
// the login window opens: 16 steps, every table loaded synchronously in a
// fixed order (a table's InitConfigs may read tables loaded before it). The
// routine runs one step a frame, the first as it starts, so that the
// start-up window draws between them. Before some steps the routine waits while more than
// four asynchronous loads are pending, so the same schedule stays safe if
// loads become asynchronous. After each step the centre line of the start-up
// window shows the text of id "-1005182" followed by the step's dots.
//
// LoadConfigData is that routine; it ends once every load has completed
// (AllLoaded) and frees the JSON reader's buffers. The start-up layer awaits it, then collects garbage, sends
// its tracking event and creates the network controllers. RunStep runs one
// step without frames (tests and tools).
//
// The language tables must be loaded first (LocalizationData::Init):
// InitConfigs replaces text ids by texts.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RoutineFwd.h"
#include "tables/TableType.h"

namespace Config {

class ConfigLoadSchedule {
 public:
  struct Step {
    bool waitsFirst;
    std::string dots;
    std::vector<const TableType*> tables;
  };

  // The 16 steps in order.
  static const std::vector<Step>& Steps();
  // Every table of the schedule, in load order.
  static std::vector<const TableType*> AllTables();

  // Loads the tables of one step (0-based), synchronously.
  static void RunStep(size_t index);
  // Loads every table at once, step by step, without frames.
  static void RunAll();

  // The start-up routine, one step a frame; setCenterText receives each
  // step's line.
  static engine::Routine LoadConfigData(std::function<void(const std::string&)> setCenterText);
};

}  // namespace Config
