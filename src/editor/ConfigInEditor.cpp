#include "editor/ConfigInEditor.h"

#include "editor/Config4Editor.h"
#include "engine/ui/Utf8.h"
#include "qz/Format.h"

namespace Config4Editor {

namespace {

// The start of a text up to `units` UTF-16 code units, the unit the list
// names are measured in (a character outside the Basic Multilingual Plane,
// an emoji, counts 2).
// Guard: a cut that falls inside such a pair keeps the text before it; half a
// pair is no character and cannot be written as UTF-8.
std::string FirstUtf16Units(const std::string& text, size_t units) {
  std::string out;
  size_t taken = 0;
  for (char32_t c : engine::utf8::Decode(text)) {
    taken += engine::utf8::Utf16Units(c);
    if (taken > units) break;
    engine::utf8::Append(out, c);
  }
  return out;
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
  } else if (engine::utf8::Utf16Length(content) > 10) {
    content = FirstUtf16Units(content, 9) + "...";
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
