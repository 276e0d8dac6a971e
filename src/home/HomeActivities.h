#pragma once
// The state of the HUD's activity entries (HomeActivities.cpp): which entry
// object stands for which dynamic activity, the featured time-limited
// activity with its waiting queue, and the routines that keep them.
//
// Threads: main thread only.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "protocol/activity/activity_records.pb.h"

namespace Model {
class DynamicActivity;
}

struct HomeActivities {
  using Activity = std::shared_ptr<Model::DynamicActivity>;

  // Entry object -> activity, in the order the entries were built.
  std::vector<std::pair<engine::Ref<engine::SceneObject>, Activity>> entries;
  // The time-limited activity on the button, and the ones waiting.
  std::optional<Pb::Activity_Open_Notify> nowShow;
  std::vector<Pb::Activity_Open_Notify> waiting;
  engine::RoutineHandle stateTexts, waitApplyChat, waitMinMap;
  // The family battle's start window comes up once per run of the client.
  static inline bool guildStartIsShow = true;

  Activity Find(const engine::SceneObject* entry) const {
    for (const auto& [object, activity] : entries)
      if (object.get() == entry) return activity;
    return nullptr;
  }
};
