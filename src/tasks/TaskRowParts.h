#pragma once
// The parts every tracker row finds on its cloned template: the name line
// "Taskname", the state line "Taskname/TaskState" and the content line
// template "TaskContentText".
//
// Threads: main thread only.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

struct TaskRowParts {
  engine::Ref<engine::Text> Taskname;
  engine::Ref<engine::Text> TaskState;
  engine::Ref<engine::SceneObject> TaskContent_clone;

  static TaskRowParts Find(engine::SceneObject* row) {
    const auto text = [row](const char* path) {
      engine::SceneObject* node = row->Find(path);
      return engine::Ref<engine::Text>(node ? node->GetComponent<engine::Text>() : nullptr);
    };
    return {text("Taskname"), text("Taskname/TaskState"), engine::Ref<engine::SceneObject>(row->Find("TaskContentText"))};
  }
};
