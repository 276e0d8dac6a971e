#include "editor/ConfigInEditor.h"

#include "editor/Config4Editor.h"
#include "qz/Format.h"

namespace Config4Editor {

namespace {

// The first `count` characters (code points) of a UTF-8 text, and how many it has.
size_t CodePoints(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

std::string FirstCodePoints(const std::string& text, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) return text.substr(0, i);
  }
  return text;
}

}  // namespace

std::string SpeakConfigInEditor::GetNameInHierarchy(const Config::TaskSpeak& speak) {
  std::string content;
  for (const auto& line : speak.Speaklist) {
    if (!line.content.empty()) {
      content = line.content;
      break;
    }
  }
  if (content.empty()) {
    content = "!未配置内容!";
  } else if (CodePoints(content) > 10) {
    content = FirstCodePoints(content, 9) + "...";
  }
  return Qz::Format("*对话* [{0}]{1}", speak.talk_id, content);
}

std::string TaskConfigInEditor::GetNameInHierarchy(Config::Task& task) {
  return Qz::Format("*任务* [{0}]{1}", task.id, task.name());
}

std::string DramaBattleConfigInEditor::GetNameInHierarchy(const Config::DramaBattle& battle) {
  return Qz::Format("({0}){1}", battle.id, GetMonsterName(battle));
}

std::string DramaBattleConfigInEditor::GetMonsterName(const Config::DramaBattle& battle) {
  if (battle.unit_monsterid.empty() || battle.unit_monsterid[0].empty()) return "!未配置!";
  int32_t monsterId = battle.unit_monsterid[0][0];
  auto monster = GetConfig<Config::MonsterData>(monsterId);
  return monster ? monster->monster_name : Qz::Format("未找到monster {0}", monsterId);
}

std::string DramaBattleConfigInEditor::GetNPCName(const Config::DramaBattle& battle) {
  if (battle.tesk_id.empty()) return "";
  auto npc = GetConfig<Config::NPCData>(battle.tesk_id[0]);
  return npc ? npc->npcName() : Qz::Format("!未找到{0}!", battle.tesk_id[0]);
}

std::string NPCConfigInEditor::GetNameInHierarchy(Config::NPCData& npc) {
  return Qz::Format("*NPC* [{0}]{1}", npc.tesk_id, npc.npcName());
}

}  // namespace Config4Editor
