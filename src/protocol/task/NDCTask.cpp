#include "protocol/task/NDCTask.h"

#include "engine/core/ComponentRegistry.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "model/Club.h"
#include "model/User.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/map/map.pb.h"
#include "protocol/task/task.pb.h"
#include "ui/windows/WindowManager.h"

namespace {
constexpr ClientType kGame = ClientType::Game;
}

void NDCTask::Register() { engine::ComponentRegistry::Register<NDCTask>("NDCTask"); }

void NDCTask::Start() {
  NetDataController::Start();
  using Handler = void (NDCTask::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::TaskTargetTaskSelectAward, &NDCTask::OnTaskTargetTaskSelectAward},
      {PbID::Message::NpcChallengeResult, &NDCTask::OnNpcChallengeResult},
  };
  ClientNetManager::AppendCommands(_commandList, kGame, this, table);
  ClientNetManager::RegisterCommands(_commandList);
}

void NDCTask::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_commandList);
}

void NDCTask::SendTaskAccept(int32_t taskId) {
  Pb::Task_Accept msg;
  msg.set_taskid(taskId);
  ClientNetManager::SendPB(kGame, PbID::Message::TaskAccept, msg);
}

void NDCTask::SendTaskSubmit(int32_t taskId) {
  Pb::Task_Submit msg;
  msg.set_taskid(taskId);
  ClientNetManager::SendPB(kGame, PbID::Message::TaskSubmit, msg);
}

void NDCTask::SendTaskNpcTalk(int32_t talkId) {
  Pb::Task_NpcTalk msg;
  msg.set_talkid(talkId);
  ClientNetManager::SendPB(kGame, PbID::Message::TaskNpcTalk, msg);
}

void NDCTask::SendTaskDramaAniFinish(int32_t dramaAnimId) {
  Pb::Trigger_FinishDramaAnim msg;
  msg.set_dramaanimid(dramaAnimId);
  ClientNetManager::SendPB(kGame, PbID::Message::TriggerFinishDramaAnim, msg);
}

void NDCTask::SendTaskTargetTaskSelectAward(int32_t taskId, const std::vector<int32_t>& targetIndexes,
                                            int32_t selectAwardIndex) {
  Pb::Task_TargetTaskSelectAward msg;
  msg.set_taskid(taskId);
  for (int32_t index : targetIndexes) msg.add_targetindexes(index);
  msg.set_selectawardindex(selectAwardIndex);
  ClientNetManager::SendPB(kGame, PbID::Message::TaskTargetTaskSelectAward, msg);
}

void NDCTask::OnTaskTargetTaskSelectAward(const Packet& packet) {
  if (packet->errcode() != 0) {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(packet->errcode(), kTipSeconds);
    return;
  }
  const auto response =
      Net::DecodeOrLog<Pb::Task_TargetTaskSelectAward_Response>(packet, "OnTaskTargetTaskSelectAward");
  if (!response) return;
  UpdateView(kSelectAwardView, std::make_shared<Pb::Task_TargetTaskSelectAward_Response>(*response));
}

// An error answer is logged and its body left alone: an empty error body
// would otherwise wipe the challenge counts the player has.
void NDCTask::OnNpcChallengeResult(const Packet& packet) {
  if (packet->errcode() != 0) {
    Qz::Logger::LogError("GetTasksStateResponse:" + std::to_string(packet->errcode()));
    return;
  }
  const auto info = Net::DecodeOrLog<Pb::NpcChallengeInfo>(packet, "OnNpcChallengeResult");
  if (!info) return;
  if (auto& me = Model::User::Me) {
    if (me->m_NPCChallengeinfoData)
      me->m_NPCChallengeinfoData->FromPB(&*info);
    else
      me->m_NPCChallengeinfoData = std::make_shared<Model::NpcChallengeInfo>(&*info);
  }
  UpdateView(kChallengeView, std::make_shared<Pb::NpcChallengeInfo>(*info));
}
