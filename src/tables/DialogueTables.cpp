#include "tables/DialogueTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<TaskSpeak::Key, Ptr<TaskSpeak>> TaskSpeak::TaskSpeakConfigDic;

Ptr<TaskSpeak> TaskSpeak::GetTaskSpeak(Key id) { return TaskSpeakConfigDic.Get(id); }

void TaskSpeak::InitConfigs(Rows<TaskSpeak>& rows) {
  TaskSpeakConfigDic.Clear();
  for (auto& row : rows) {
    TaskSpeakConfigDic.Set(row->talk_id, row);
  }
}

OrderedDict<PlotSpeak::Key, Ptr<PlotSpeak>> PlotSpeak::PlotSpeakConfigDic;

Ptr<PlotSpeak> PlotSpeak::GetItem(Key id) { return PlotSpeakConfigDic.Get(id); }

void PlotSpeak::InitConfigs(Rows<PlotSpeak>& rows) {
  PlotSpeakConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->speak_content);
    PlotSpeakConfigDic.Set(row->plotspeak_id, row);
  }
}

OrderedDict<ShoutData::Key, Ptr<ShoutData>> ShoutData::ShoutDataConfigDic;

Ptr<ShoutData> ShoutData::GetItem(Key id) { return ShoutDataConfigDic.Get(id); }

void ShoutData::InitConfigs(Rows<ShoutData>& rows) {
  ShoutDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->shout_text);
    ShoutDataConfigDic.Set(row->shout_id, row);
  }
}

OrderedDict<ActionTalkData::Key, Ptr<ActionTalkData>> ActionTalkData::ActionTalkDataConfigDic;

Ptr<ActionTalkData> ActionTalkData::GetItem(const Key& id) { return ActionTalkDataConfigDic.Get(id); }

void ActionTalkData::InitConfigs(Rows<ActionTalkData>& rows) {
  ActionTalkDataConfigDic.Clear();
  for (auto& row : rows) {
    ActionTalkDataConfigDic.Set(row->Action_name, row);
  }
}

}  // namespace Config
