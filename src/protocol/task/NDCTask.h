#pragma once
// NDCTask: the least of the task controller that the dramas and the story
// windows need: the task requests they send on the game connection (accept
// 70004, submit 70005, NPC talk done 70007, drama done 71002, award choice
// 70022) and the award choice's answer, passed to the views registered for
// "RecTaskTargetTaskSelectAward" (an error answer shows its tip and reaches
// no view); the NPC challenge counts (70802), which refill the player's
// counts before the views of "GetTasksStateResponse" hear them. The task issue builds the whole controller in its place.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "net/ClientNetManager.h"
#include "net/NetDataController.h"
#include "protocol/NetPacket.h"

class NDCTask : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  static constexpr float kTipSeconds = 3;
  static constexpr const char* kSelectAwardView = "RecTaskTargetTaskSelectAward";
  static constexpr const char* kChallengeView = "GetTasksStateResponse";

  static void Register();

  static void SendTaskAccept(int32_t taskId);
  static void SendTaskSubmit(int32_t taskId);
  static void SendTaskNpcTalk(int32_t talkId);
  static void SendTaskDramaAniFinish(int32_t dramaAnimId);
  static void SendTaskTargetTaskSelectAward(int32_t taskId, const std::vector<int32_t>& targetIndexes,
                                            int32_t selectAwardIndex);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTaskTargetTaskSelectAward(const Packet& packet);
  void OnNpcChallengeResult(const Packet& packet);
  std::vector<CommandInfo> _commandList;
};
