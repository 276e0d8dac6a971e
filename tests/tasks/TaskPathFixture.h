#pragma once
// The walks to a task's target: the NPC talk stack (task controller, task
// talk, dialogue) on the sample world map of the fake servers, with the
// task targets' stand-in windows registered as the app registers them, a
// HUD that keeps the pet window's parameter, and path travel recorded
// (MapPath's seam) unless a test walks for real.

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "TargetWindows.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "home/NpcTalkFixture.h"
#include "pets/roster/WinPet.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/MapIds.h"
#include "qz/Format.h"
#include "tasks/TaskGotoPath.h"
#include "tasks/WinCampTask.h"
#include "tasks/WinGuildTask.h"
#include "tasks/WinSecurityTask.h"
#include "tasks/WinTaskChoosePet.h"
#include "world/MapPath.h"

namespace taskpath {

// The HUD stand-in, keeping what the pet window was asked to open with.
class PathHome : public maptest::WinHome {
 public:
  static inline std::vector<std::any> petParam;
  static inline int petOpens = 0;

 protected:
  void Awake() override {
    maptest::WinHome::Awake();
    Receive(HomeWindow::kOpenWinPetPage, &PathHome::OpenPet);
  }

 private:
  void OpenPet(std::any param) {
    ++petOpens;
    if (const auto* values = std::any_cast<std::vector<std::any>>(&param)) petParam = *values;
  }
};

class TaskPathTest : public npctest::NpcTalkTest {
 protected:
  void RegisterHome() override { engine::ComponentRegistry::Register<PathHome>("WinHome"); }
  void RegisterTypes() override {
    NpcTalkTest::RegisterTypes();
    // As the app registers them.
    WinSecurityTask::Register();
    WinCampTask::Register();
    WinGuildTask::Register();
    WinTaskChoosePet::Register();
    TaskGotoPath::Register();
    taskpathtest::RegisterTargetWindows();
  }
  void SetUp() override {
    NpcTalkTest::SetUp();
    if (HasFatalFailure()) return;
    // The target kinds' windows have no template here: their records are
    // listed and then dropped.
    AllowError("不存在asset");
    AllowError("没有找到Bundle");
    // A talk shown for an NPC that is not on the map.
    AllowError("该地图上没有找到此npc");
    // Two bundles the sample package does not have yet, for their windows.
    for (auto [bundle, asset] : {std::pair{"activity_ui", "Activity"}, {"exchange_ui", "Exchange"}}) {
      std::string error;
      ASSERT_TRUE(engine::testing::AddTemplateBundle(persistentFolder().parent_path(), bundle,
                                                     std::vector<std::string>{asset}, &error))
          << error;
    }
    ASSERT_TRUE(Pump([] { return Windows().GetWindow("WinHome") != nullptr; }));
    hud_ = Windows()._winInfoList;
    MapPath::StartRecording();
    server_->ClearReceived();
  }
  void TearDown() override {
    MapPath::StopRecording();
    PathHome::petParam.clear();
    PathHome::petOpens = 0;
    NpcTalkTest::TearDown();
  }

  // A task in `state` whose first target under way has the condition row
  // `condition` and, when not 0, the talk `speakIn` before it.
  static std::shared_ptr<Model::Task> TaskWith(int32_t id, std::vector<int32_t> condition, int32_t speakIn = 0) {
    auto task = MakeTask(id, Model::Task::任务进行中);
    Target(*task, std::move(condition));
    if (speakIn != 0) task->TaskProcessTargetList[0]->taskLimit->speak_in = {speakIn};
    return task;
  }
  static std::shared_ptr<Config::TaskSpeak> TalkAt(int32_t id, int32_t npcId) {
    auto talk = MakeTalk(id, {{std::to_string(npcId), "hello", ""}});
    talk->npc_id = npcId;
    return talk;
  }

  using Listing = std::vector<std::shared_ptr<WindowManager::WindowInfo>>;
  // What the pursuit did, in one line: the journeys asked for, the windows
  // listed that `windowsBefore` did not hold, the pet window's page, the
  // tips and the task requests the game server had.
  std::string Outcome(const Listing& windowsBefore, size_t tipsBefore = 0) const {
    std::string out;
    for (const auto& j : MapPath::Recorded())
      out += Qz::Format("walk {0} {1} {2} map {3} room {4} stop {5}{6}; ", j.point.x, j.point.y, j.point.z, j.mapId,
                        j.roomId, j.stopDis, j.callBack ? " arrive" : "");
    for (const auto& info : Windows()._winInfoList) {
      if (info->Type() == "WinNpcDialog" || info->Type() == "WinNpcEnter") continue;
      if (std::find(windowsBefore.begin(), windowsBefore.end(), info) != windowsBefore.end()) continue;
      out += Qz::Format("open {0} {1}/{2} cover {3} full {4}{5}; ", info->Type(), info->Bundle(), info->Asset(),
                        info->Show_cover_back() ? 1 : 0, info->FullScreen() ? 1 : 0, ParamText(info->Param()));
    }
    if (!PathHome::petParam.empty())
      out += Qz::Format("pet {0}; ", static_cast<int>(std::any_cast<WinPet::PET_MENU>(PathHome::petParam[0])));
    const auto tips = Tips();
    for (size_t i = tipsBefore; i < tips.size(); ++i) out += "tip " + tips[i] + "; ";
    for (const auto& packet : server_->Received(ClientType::Game))
      if (Watched(packet.id)) out += Qz::Format("sent {0}; ", packet.id);
    return out;
  }
  static bool Watched(uint32_t id) {
    for (auto m : {PbID::Message::TaskAccept, PbID::Message::TaskSubmit, PbID::Message::TaskStartSecurityTask,
                   PbID::Message::TaskCreateDramaBattle, PbID::Message::CreateNoviceGuideBattle,
                   PbID::Message::TriggerFinishDramaAnim, PbID::Message::CampOpenExpTaskPanelReq})
      if (PbID::ToUInt(m) == id) return true;
    return false;
  }
  static std::string ParamText(const std::any& param) {
    if (const auto* n = std::any_cast<int32_t>(&param)) return Qz::Format(" [{0}]", *n);
    if (const auto* values = std::any_cast<std::vector<std::any>>(&param)) {
      std::string out = " [";
      for (const auto& v : *values)
        if (const auto* n = std::any_cast<int>(&v)) out += std::to_string(*n) + " ";
      return out + "]";
    }
    if (const auto* rows = std::any_cast<std::vector<std::vector<int32_t>>>(&param)) {
      std::string out = " [";
      for (const auto& row : *rows) {
        out += "(";
        for (int32_t n : row) out += std::to_string(n) + " ";
        out += ")";
      }
      return out + "]";
    }
    return "";
  }

  // The HUD's windows, listed once the map has opened.
  Listing hud_;
};

}  // namespace taskpath
