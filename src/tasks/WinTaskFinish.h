#pragma once
// The short windows around handing a task in:
// - the finish banners: WinTaskFinish (a hand-in, a fast completion, a
//   security hand-in at multiple 1; also the achievement banner) and its
//   double, triple and fourfold forms of the security task. Each shakes its
//   "Content" and closes by itself, 1.5 s (single) or 1.2 s later; a touch
//   does not close it;
// - WinTaskExplain, the security task's medal explanation;
// - WinTaskFinshDialog and WinTaskReward, the hand-in dialog and the reward
//   window of the task bundle, which a caller opens with a task.
// TaskFinishWindows::Register puts them under their class names.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class NDCTask;
class NPC;
namespace engine {
class Text;
}
namespace Model {
class Task;
}

struct TaskFinishWindows {
  static void Register();
};

// A banner that closes itself `seconds` after it starts.
class WinTaskFinishBanner : public MainWin {
 public:
  engine::Ref<engine::SceneObject> content;

 protected:
  explicit WinTaskFinishBanner(float seconds) : seconds_(seconds) {}
  void Start() override;
  engine::Routine CloceFinish();

  engine::RoutineHandle cloceFinish;

 private:
  float seconds_;
};

class WinTaskFinish : public WinTaskFinishBanner {
 public:
  static constexpr const char* kClassName = "WinTaskFinish";
  static constexpr const char* kSound = "event:/UI/old/SH_UIAudio_Battle_ExpCount";
  static constexpr float kSeconds = 1.5f;
  WinTaskFinish() : WinTaskFinishBanner(kSeconds) {}

 protected:
  void Start() override;
};

class WinTaskDoubleFinish : public WinTaskFinishBanner {
 public:
  static constexpr const char* kClassName = "WinTaskDoubleFinish";
  static constexpr float kSeconds = 1.2f;
  WinTaskDoubleFinish() : WinTaskFinishBanner(kSeconds) {}
};

class WinTaskTripleFinish : public WinTaskFinishBanner {
 public:
  static constexpr const char* kClassName = "WinTaskTripleFinish";
  WinTaskTripleFinish() : WinTaskFinishBanner(WinTaskDoubleFinish::kSeconds) {}
};

class WinTaskFourflodFinish : public WinTaskFinishBanner {
 public:
  static constexpr const char* kClassName = "WinTaskFourflodFinish";
  WinTaskFourflodFinish() : WinTaskFinishBanner(WinTaskDoubleFinish::kSeconds) {}
};

class WinTaskExplain : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTaskExplain";

  engine::Ref<engine::SceneObject> bgBtn;
  engine::Ref<engine::Text> desc;
  // The opener's parameter, kept and not shown.
  std::string descstring;

  void OnInit(std::any param) override;
  void OnClick();

 protected:
  void Start() override;
};

class WinTaskFinshDialog : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTaskFinshDialog";
  // The hand-in whose dialog close never asks for the reward window.
  static constexpr int32_t kNoRewardTask = 100002;

  engine::Ref<engine::SceneObject> myTran, showTran, npcTalk, playerTalk, talkTran, btnNext, mask_obj, clickImage,
      NextBtn;
  engine::Ref<engine::Text> npcName, playerName, talkText;
  std::shared_ptr<Model::Task> CurrTask;
  engine::Ref<NPC> owner;
  std::vector<int32_t> talkIDList;
  bool OnlyOne = false;

  void OnInit(std::any param) override;
  void Close() override;
  void OnClick();
  static void SendTaskSubmit(int32_t taskId);
  void RecTaskSubmit();
  static std::string AnalysisTalk(const std::string* obj, const std::string* other, std::string text);
  void ShowNpcTalk(int32_t talkid);
  void ShowPlayerTalk(int32_t) {}
  void init() {}

 protected:
  void Start() override;
  void OnDestroy() override;
};

class WinTaskReward : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTaskReward";

  std::shared_ptr<Model::Task> task;
  engine::Ref<engine::Text> TaskName, expText;
  engine::Ref<engine::SceneObject> grid_clone, expTran, enterBtn;

  void OnInit(std::any param) override;
  void ShowBagUI();

 protected:
  void Start() override;
};
