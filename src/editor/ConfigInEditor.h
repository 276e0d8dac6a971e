#pragma once
// The editor objects that stand for a dialogue, a task, a scripted battle or
// an NPC, and the names they show in the editor's object list. Their fields
// are editor state; the names come from the rows and the editor store.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "tables/BattleTables.h"
#include "tables/DialogueTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"

namespace Config4Editor {

class SpeakConfigInEditor : public engine::Component {
 public:
  int32_t id = 0;
  int32_t newId = 0;
  // "*对话* [talk_id]content": the first non-empty line text, cut to nine
  // characters and "..." when longer than ten; "!未配置内容!" without one.
  static std::string GetNameInHierarchy(const Config::TaskSpeak& speak);
};

class TaskConfigInEditor : public engine::Component {
 public:
  int32_t id = 0, acceptNpc = 0, submitNpc = 0, nextTaskid = 0, newTaskid = 0;
  bool nextTaskEdit = false;
  static std::string GetNameInHierarchy(Config::Task& task);
};

class DramaBattleConfigInEditor : public engine::Component {
 public:
  int32_t id = 0;
  int32_t newId = 0;
  static std::string GetNameInHierarchy(const Config::DramaBattle& battle);
  // The editor store's monster of the first unit's first monster id.
  static std::string GetMonsterName(const Config::DramaBattle& battle);
  // The editor store's NPC of the battle's first tesk_id.
  static std::string GetNPCName(const Config::DramaBattle& battle);
};

class NPCConfigInEditor : public engine::Component {
 public:
  enum TaskListType : int32_t { AcceptList = 1, SubmitList = 2 };
  int32_t id = 0;
  bool foldoutNPC = false, foldoutTaskCommit = false, foldoutTaskPublish = false, foldoutTaskGlobal = false,
       foldoutSpeak = false, foldoutBattle = false;
  int32_t foldoutTaskId = 0, foldoutSpeakId = 0, foldoutBattleId = 0, newTaskId = 0, newSpeakId = 0, newBattleId = 0;
  std::string newSpeakTip, newBattleTip;
  Config::Ptr<Config::Task> newAddTask;
  std::array<bool, 15> foldoutTaskType{};
  static std::string GetNameInHierarchy(Config::NPCData& npc);
};

}  // namespace Config4Editor
