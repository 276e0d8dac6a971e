#include "tables/DialogueTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<int32_t, Ptr<TaskSpeak>> TaskSpeak::TaskSpeakConfigDic;

Ptr<TaskSpeak> TaskSpeak::GetTaskSpeak(int32_t id) { return TaskSpeakConfigDic.Get(id); }

void TaskSpeak::InitConfigs(Rows<TaskSpeak>& rows) {
  TaskSpeakConfigDic.Clear();
  for (auto& row : rows) {
    TaskSpeakConfigDic.Set(row->talk_id, row);
  }
}

OrderedDict<int32_t, Ptr<PlotSpeak>> PlotSpeak::PlotSpeakConfigDic;

Ptr<PlotSpeak> PlotSpeak::GetItem(int32_t id) { return PlotSpeakConfigDic.Get(id); }

void PlotSpeak::InitConfigs(Rows<PlotSpeak>& rows) {
  PlotSpeakConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->speak_content);
    PlotSpeakConfigDic.Set(row->plotspeak_id, row);
  }
}

OrderedDict<int32_t, Ptr<ShoutData>> ShoutData::ShoutDataConfigDic;

Ptr<ShoutData> ShoutData::GetItem(int32_t id) { return ShoutDataConfigDic.Get(id); }

void ShoutData::InitConfigs(Rows<ShoutData>& rows) {
  ShoutDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->shout_text);
    ShoutDataConfigDic.Set(row->shout_id, row);
  }
}

OrderedDict<std::string, Ptr<ActionTalkData>> ActionTalkData::ActionTalkDataConfigDic;

Ptr<ActionTalkData> ActionTalkData::GetItem(const std::string& id) { return ActionTalkDataConfigDic.Get(id); }

void ActionTalkData::InitConfigs(Rows<ActionTalkData>& rows) {
  ActionTalkDataConfigDic.Clear();
  for (auto& row : rows) {
    ActionTalkDataConfigDic.Set(row->Action_name, row);
  }
}

}  // namespace Config
