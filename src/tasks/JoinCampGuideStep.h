#pragma once
// JoinCampGuideStep: the join-camp row of the task tracker, for a player
// who may join a camp. It leads through four talks with camp NPCs (talk
// limits 1301000..1301003), the last three each followed by a cutscene
// (41, 42, 43); after cutscene 43 the tracker opens the camp trials. The
// step is stored per role ("{role},加入阵营"), so it survives restarts and
// reconnects. Once all four talks are done (a stored 4 or more) the row
// stands at the last talk until the player has a camp.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct TaskSpeak;
struct NPCData;
}  // namespace Config
namespace engine {
class Text;
}
class MainWin;

class JoinCampGuideStep : public WinBase {
 public:
  static constexpr std::array<int32_t, 4> Camp_talk_Types{1301000, 1301001, 1301002, 1301003};
  static constexpr std::array<int32_t, 3> Camp_Task_Plot{41, 42, 43};
  static constexpr int kFirstLevel = 16;

  JoinCampGuideStep();
  JoinCampGuideStep(const JoinCampGuideStep& other);

  void InitShow();
  void OnClick();
  void MoveToNpc();
  void ShowSpeak();
  void SubmitTaskTalk();
  void OpenJoinCamp(int32_t id);
  void OnExpChanged();

  static std::string StepKey(int64_t roleId);
  static int32_t StoredStep();
  static void StoreStep(int32_t step);

  int32_t currStep = 0;
  int32_t talkIndex = 0;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void TrackNpcPos(const Config::NPCData& npc);
  void WaitBattleFinished(int32_t battleType, bool win);
  MainWin* Dialog();

  engine::Ref<engine::Text> Taskname;
  engine::Ref<engine::Text> TaskState;
  engine::Ref<engine::SceneObject> TaskContent_clone;
  engine::Ref<MainWin> npcDialog;
  std::shared_ptr<Config::TaskSpeak> currSpeak;
  MessengerListener listener;
};
