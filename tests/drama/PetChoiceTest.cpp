/*
 * Plays the opening drama and checks the pet choice window that comes up in it: focusing a pet,
 * going back, and confirming against a game server that can refuse. SetUp prepares the tables, the
 * task the choice belongs to and the server's answer. Each test then waits until the window has
 * its three models, since the scene objects it reads belong to the running drama. Results are read
 * from the window, the drama's camera and models, and the packets the server received.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "DramaFixture.h"
#include "drama/WinShowTimeChoosePet.h"
#include "engine/render/Camera.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Text.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task_records.pb.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/WindowManager.h"

namespace dramatest {
namespace {

using engine::SceneObject;

class PetChoiceTest : public DramaFixture {
 protected:
  void SetUp() override {
    DramaFixture::SetUp();
    // A fatal assertion leaves just the function it fails in, so a failed base SetUp has to be
    // noticed here before its objects are used.
    if (HasFatalFailure()) return;
    for (auto load : {&Config::ConfigManager::Load<Config::PetData>, &Config::ConfigManager::Load<Config::PetDepa>,
                      &Config::ConfigManager::Load<Config::GameConstant>, &Config::ConfigManager::Load<Config::TaskLimit>,
                      &Config::ConfigManager::Load<Config::Game_Reward>})
      load(false);
    // The root parallel step in progress with two of its simple targets done.
    Pb::TaskTargetStateData_Complex children;
    // The third child, index 2, is the one left in state 2; the choice sent later names it by that
    // index.
    for (int state : {3, 3, 2}) {
      Pb::TaskTargetState* child = children.add_childs();
      child->set_type(22);
      child->set_state(state);
    }
    Pb::TaskState task;
    task.set_taskid(WinShowTimeChoosePet::kTaskId);
    task.set_state(3);
    task.mutable_targetstate()->set_type(1001);
    task.mutable_targetstate()->set_state(2);
    // The children travel as bytes inside the root target, so a change made to them after this
    // line would not reach the task.
    task.mutable_targetstate()->set_data(children.SerializeAsString());
    ASSERT_TRUE(Model::User::Me->m_TaskManager->AddOrUpdateTask(task, false));
    server_->OnPacket(ClientType::Game, PbID::ToUInt(PbID::Message::TaskTargetTaskSelectAward),
                      [this](fixtures::GameServer& s, const fixtures::GameServer::Packet&) {
                        // Loaded once, so the code tested is the code sent even if the test
                        // changes it meanwhile.
                        if (const uint32_t code = refuse_.load())
                          s.Send(ClientType::Game, PbID::ToUInt(PbID::Message::TaskTargetTaskSelectAward), {}, code);
                        else
                          s.SendMessage(ClientType::Game, PbID::Message::TaskTargetTaskSelectAward,
                                        Pb::Task_TargetTaskSelectAward_Response());
                      });
    finished_ = 0;
    Messenger::AddGlobalListener<>(WinShowTimeChoosePet::kFinishEvent, Messenger::Callback<>([this] { ++finished_; }));
  }
  std::vector<Pb::Task_TargetTaskSelectAward> Choices() const {
    return server_->ReceivedAs<Pb::Task_TargetTaskSelectAward>(ClientType::Game,
                                                                PbID::Message::TaskTargetTaskSelectAward);
  }
  // Looks the stage up anew each time and gives null while it is not in the scene. The tests
  // dereference the result at once, so the drama must be running.
  SceneObject* Model(const std::string& name) const {
    SceneObject* stage = SceneObject::FindInScene(WinShowTimeChoosePet::kDramaPath);
    return stage ? stage->Find(name) : nullptr;
  }
  std::atomic<uint32_t> refuse_{0};
  int finished_ = 0;
};

TEST_F(PetChoiceTest, TheOpeningDramaWaitsForTheChosenPetAndRunsOnWithTheAnswer) {
  DramaManager::PlayMyDrama(3);
  WinShowTimeChoosePet* win = nullptr;
  // The predicate also sets win. Finding the window is not enough, as the checks below need all
  // three models in place.
  ASSERT_TRUE(Until([&] { return (win = manager().GetWindow<WinShowTimeChoosePet>()) && win->models().size() == 3; }));
  // Goes null once the window is destroyed, where the raw pointer would dangle; the closing checks
  // use it for that reason.
  engine::Ref<MainWin> ref(win);
  engine::PlayableDirector* director = DramaManager::MyDrama()->director.get();
  EXPECT_EQ(director->playableGraph()->GetRootPlayable(0).GetSpeed(), 0);
  // The models stand where the placeholders stood.
  EXPECT_FALSE(Model("10021_1")->activeSelf());
  EXPECT_EQ(Model("10021")->localPosition(), Model("10021_1")->localPosition());

  auto* camera = Model("Camera")->GetComponent<engine::Camera>();
  auto* pet = Model("10021")->GetComponent<DeamaChoosePet>();
  ASSERT_TRUE(pet && pet->Deamacamera);
  pet->chooseThis();
  Step();
  const engine::Vector3 turned = camera->gameObject()->localEulerAngles();
  EXPECT_NEAR(turned.x, 8.488, 0.01);
  EXPECT_NEAR(turned.y, 267.816, 0.01);
  EXPECT_TRUE(win->IconShown(1, true));
  EXPECT_FALSE(win->IconShown(1, false));
  EXPECT_TRUE(win->radarChart->activeSelf());
  EXPECT_EQ(win->petNameText()->text(), "布里斯科");
  EXPECT_EQ(win->descText()->text(), Config::GameConstant::GetItemDefault()->brasko_resume);
  EXPECT_FALSE(Model("10001")->activeSelf());
  EXPECT_FALSE(win->backBtn->activeSelf());
  // 40 to 18.5 at 25 a second.
  StepFrames(15);
  // 21.5 at 25 a second takes 0.86 s, which lies between the 15th and the 30th frame. The last
  // frame may overshoot, hence at or below 18.5 afterwards.
  EXPECT_TRUE(pet->zooming());
  EXPECT_GT(camera->fieldOfView(), 18.5f);
  StepFrames(15);
  EXPECT_FALSE(pet->zooming());
  EXPECT_LE(camera->fieldOfView(), 18.5f);
  EXPECT_TRUE(win->backBtn->activeSelf());

  // A refused answer keeps the window and the frozen timeline.
  refuse_ = 400;
  ASSERT_TRUE(ui().Tap(win->radarChart->Find("enterBtn")));
  // The request reaching the server does not show that the refusal came back. The tip does, so
  // without it the checks below could pass too early.
  ASSERT_TRUE(Until([&] { return !Choices().empty() && !TipTexts().empty(); }));
  EXPECT_FALSE(!ref || ref->closedOrClosing);
  const auto sent = Choices().front();
  EXPECT_EQ(sent.taskid(), 10001);
  EXPECT_EQ(std::vector<int32_t>(sent.targetindexes().begin(), sent.targetindexes().end()),
            (std::vector<int32_t>{0, 2}));
  // The award index is not the icon's position: the pet at icon 1 is sent as 3.
  EXPECT_EQ(sent.selectawardindex(), 3);

  refuse_ = 0;
  ASSERT_TRUE(ui().Tap(win->radarChart->Find("enterBtn")));
  ASSERT_TRUE(Until([&] { return !ref || ref->closedOrClosing; }));
  // One, not two: the refused try must not have raised the event.
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(director->playableGraph()->GetRootPlayable(0).GetSpeed(), 1);
  ASSERT_TRUE(Until([&] { return !DramaManager::MyDrama(); }, 200));
}

TEST_F(PetChoiceTest, BackAndIconClicksReturnTheCameraAndASecondIconClickWithinASecondIsIgnored) {
  DramaManager::PlayMyDrama(3);
  WinShowTimeChoosePet* win = nullptr;
  ASSERT_TRUE(Until([&] { return (win = manager().GetWindow<WinShowTimeChoosePet>()) && win->models().size() == 3; }));
  // The sample tables give model 10001 to later pets too; the starter is the one meant here.
  Config::PetData::PetDataConfigDic_1.Set(10001, Config::PetData::GetPetData(13080001));
  auto* camera = Model("Camera")->GetComponent<engine::Camera>();
  const engine::Vector3 start = camera->gameObject()->eulerAngles();
  SceneObject* heads = win->gameObject()->Find("heads");
  // The path counts the heads from 1, while IconShown counts from 0.
  ASSERT_TRUE(ui().Tap(heads->Find("1/13080001")));
  EXPECT_TRUE(win->IconShown(0, true));
  EXPECT_EQ(win->choosepet->gameObject()->name(), "10001");
  const auto constants = Config::GameConstant::GetItemDefault();
  EXPECT_EQ(win->descText()->text(), constants->velwick_resume);
  ASSERT_TRUE(ui().Tap(heads->Find("3/13080011")));  // within a second: ignored
  EXPECT_EQ(win->choosepet->gameObject()->name(), "10001");
  // Long enough for the zoom to end, as the back button stays hidden until then.
  StepFrames(40);
  ASSERT_TRUE(ui().Tap(win->radarChart->Find("backBtn")));
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
  Step();
  const engine::Vector3 back = camera->gameObject()->eulerAngles();
  EXPECT_NEAR(back.y, start.y, 0.01);
  EXPECT_FALSE(win->radarChart->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(win->IconShown(i, false)) << i;
  for (const auto& model : win->models()) EXPECT_TRUE(model->activeSelf());

  // The third starter's card has its own description, not the one focused before.
  ASSERT_TRUE(ui().Tap(heads->Find("3/13080011")));
  EXPECT_EQ(win->choosepet->gameObject()->name(), "10011");
  EXPECT_EQ(win->petNameText()->text(), "昆奈特");
  EXPECT_EQ(win->descText()->text(), constants->tidmore_resume);
}

}  // namespace
}  // namespace dramatest
