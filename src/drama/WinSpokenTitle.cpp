/*
 * Unpacks the window parameter into a task id and a list of talk ids, then lets clicks on the
 * background drive the window. OnClick tests the list: while it holds ids a click goes to
 * ClickLines, and once it is empty the click submits the task and closes the window.
 */
#include "drama/WinSpokenTitle.h"

#include <vector>

#include "engine/core/AnyParam.h"
#include "protocol/task/NDCTask.h"
#include "engine/ui/Text.h"
#include "model/Task.h"

void WinSpokenTitle::OnInit(std::any param) {
  const auto* items = engine::ParamCast<std::vector<std::any>>(&param);
  if (!items) return;
  if (items->size() > 0) {
    if (const int32_t* id = engine::ParamCast<int32_t>(&(*items)[0]))
      _task = *id;
    else if (const auto* task = engine::ParamCast<std::shared_ptr<Model::Task>>(&(*items)[0]); task && *task)
      _task = (*task)->TaskID;
  }
  // Cleared before the second item is looked at, so a parameter with only a task leaves no ids and
  // the first click submits.
  talkIDList.clear();
  if (items->size() > 1)
    if (const auto* ids = engine::ParamCast<std::vector<int32_t>>(&(*items)[1])) talkIDList = *ids;
}

void WinSpokenTitle::Start() {
  bgBtn = engine::Ref<engine::SceneObject>(gameObject()->Find("bg"));
  AddEventCallBack(bgBtn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinSpokenTitle::OnClick));
  playerInfo = engine::Ref<engine::SceneObject>(gameObject()->Find("mid/playerInfo"));
  engine::SceneObject* text = gameObject()->Find("mid/playerInfo/Text");
  desc = engine::Ref<engine::Text>(text ? text->GetComponent<engine::Text>() : nullptr);
  InitPlotShow();
}

void WinSpokenTitle::OnClick(engine::PointerEventData&) {
  if (talkIDList.empty()) {
    SendTaskSubmit(_task);
    Close();
    return;
  }
  ClickLines(std::string());
}

void WinSpokenTitle::SendTaskSubmit(int32_t _id) { NDCTask::SendTaskSubmit(_id); }
