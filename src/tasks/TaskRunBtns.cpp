/*
 * Turns a tap on one of three buttons into a request to start a ring task. Start finds the buttons
 * and ties each to ShowUI, which reads the ring type from the tapped object's name. OnClick then
 * compares the player's level with the ring's accept level and either sends the request and closes
 * the window or shows the level tip.
 */
#include "tasks/TaskRunBtns.h"

#include "engine/core/AnyParam.h"
#include "tasks/TaskWindowParts.h"

#include "actors/Npc.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "model/User.h"
#include "protocol/task/TaskTalk.h"
#include "tables/TaskRingTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

// These names must equal the last part of the paths looked up in Start; a renamed button would be
// tapped without effect.
std::optional<TaskRunBtns::Btn_type> TaskRunBtns::ParseBtnType(std::string_view name) {
  if (name == "firstBtn") return Btn_type::firstBtn;
  if (name == "secendBtn") return Btn_type::secendBtn;
  if (name == "threadBtn") return Btn_type::threadBtn;
  return std::nullopt;
}

void TaskRunBtns::Register() {
  taskparts::RegisterOnce<TaskRunBtns>(kClassName);
}

void TaskRunBtns::OnInit(std::any param) {
  // Read before the parameter is moved on to the base class. A parameter of another type leaves
  // owner unset.
  if (auto* const* npc = engine::ParamCast<NPC*>(&param)) owner = engine::Ref<NPC>(*npc);
  MainWin::OnInit(std::move(param));
}

void TaskRunBtns::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  firstBtn = engine::Ref<engine::SceneObject>(root->Find("first/firstBtn"));
  secendBtn = engine::Ref<engine::SceneObject>(root->Find("secend/secendBtn"));
  threadBtn = engine::Ref<engine::SceneObject>(root->Find("thread/threadBtn"));
  btnsArray = {firstBtn, secendBtn, threadBtn};
  const engine::Ref<TaskRunBtns> self(this);
  for (const auto& button : btnsArray) {
    if (!button) continue;
    engine::SceneObject* clicked = button.get();
    AddEventCallBack(clicked, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, clicked](engine::PointerEventData&) { ShowUI(clicked); }),
                     UIType::CommonButton);
  }
}

void TaskRunBtns::ShowUI(engine::SceneObject* clicked) {
  if (!clicked) return;
  if (const auto type = ParseBtnType(clicked->name())) OnClick(*type);
}

void TaskRunBtns::OnClick(Btn_type buttonType) {
  const int32_t ringType = static_cast<int32_t>(buttonType);
  if (ringType < 1 || ringType >= static_cast<int32_t>(Btn_type::COUNT)) return;
  const std::optional<int32_t> level = Config::TaskRingType::AcceptLevel(ringType);
  // A ring without an accept level does nothing: no request and no tip.
  if (!level) return;
  // With no user loaded the level counts as 0, so a ring that needs level 1 or more answers with
  // the tip.
  const int32_t playerLevel = Model::User::Me ? Model::User::Me->Lv() : 0;
  if (playerLevel >= *level) {
    SendTaskStartRing(ringType);
    Close();
  } else if (WindowManager* manager = WindowManager::Instance().get()) {
    manager->ShowTip(Localization::StrFormat(kLevelTip, *level), kTipSeconds, false, false);
  }
}

void TaskRunBtns::SendTaskStartRing(int32_t ringType) { TaskTalk::SendTaskStartRing(ringType); }
