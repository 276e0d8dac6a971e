// [home][WinHome] The HUD's red dots on the sample package's HUD, logged in on
// the fake game server (player 42 with its pets and line-ups): each button's
// dot lights about a second after one of its events when its rule holds, and
// goes dark again at the next of its events once the rule no longer holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/RegisterRenderTypes.h"
#include "home/HudPlugs.h"
#include "home/WinHome.h"
#include "model/Friend.h"
#include "model/Mail.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "camp/WinCampMain.h"
#include "protocol/task/task_records.pb.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/RosterWindowTest.h"
#include "protocol/social/friend_records.pb.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

class HomeRedPointsTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    WinHome::Register();
    HudPlugs::Register();
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    AllowError("创建WinPlug失败");
  }

  WinHome* OpenHome() {
    manager()
        .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
        ->SetParam(std::any(int32_t{1}))
        .SetShowCoverBack(false)
        .Open();
    if (!StepUntil([] { return WinHome::OpenedHome && WinHome::OpenedHome->PlugsDone(); }, 300)) return nullptr;
    // The first pass of every dot.
    Wait(1.2);
    return WinHome::OpenedHome.get();
  }
  static bool Lit(const std::string& button) {
    SceneObject* dot = WinHome::OpenedHome->gameObject()->Find(button + "/RedPoint");
    return dot && dot->activeSelf();
  }
  void Wait(double seconds) { StepFrames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
  static void Fire(int event) { Messenger::Broadcast(static_cast<GlobalEvent_Type>(event)); }

  // Every pet out of both line-ups and without anything to do.
  static void QuietPets() {
    Model::User* me = Model::User::Me.get();
    for (const auto& [id, pet] : me->PetBagDic()) pet->IsActiveLove = false;
    me->m_RPPData.PetBattlePosList.assign(me->m_RPPData.PetBattlePosList.size(), false);
    me->m_RPPData.DefPetBattlePosList.assign(me->m_RPPData.DefPetBattlePosList.size(), false);
  }
  // The first pet of the bag, and its id.
  static Model::Pet* SomePet(int64_t& id) {
    for (const auto& [key, pet] : Model::User::Me->PetBagDic())
      if (pet) {
        id = key;
        return pet.get();
      }
    return nullptr;
  }
};

constexpr const char* kRpRow = "MasterControl/RightDown/Mask/ButtonGroup/";
constexpr const char* kRpMore = "MasterControl/RightTop/Up/ButtonGroup/BT_More";
constexpr const char* kRpMall = "MasterControl/RightTop/Down/BT_MysteryMall";
constexpr const char* kRpSwitch = "MasterControl/RightDown/BT_Switch";

// Per button: the state that makes its rule hold, the event that re-checks
// it, and the dots that light (others stay as they were).
TEST_F(HomeRedPointsTest, EachDotLightsAboutOneSecondAfterItsEventByItsRule) {
  Model::User* me = Model::User::Me.get();
  me->IsRefreshTime = false;
  QuietPets();
  me->m_PetBattleContainerData->BattlePetsList.clear();
  me->m_DefBattleConData->BattlePetsList.clear();
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  // The more panel's buttons take their dots once the panel has shown.
  home->ClickMore();
  Wait(1.2);
  const std::string row = kRpRow;
  ASSERT_FALSE(Lit(row + "BT_Friends"));
  ASSERT_FALSE(Lit(row + "BT_Pet"));

  struct Case {
    std::string name;
    std::function<void()> set, clear;
    int event;
    std::vector<std::string> dots;
  };
  int64_t petId = 0;
  Model::Pet* pet = SomePet(petId);
  ASSERT_NE(pet, nullptr);
  const Case cases[] = {
      {"a friend request", [&] {
         Pb::FriendApplyReq req;
         req.set_senderid(7);
         me->m_FriendsData->friendApplyReqs[7] = std::make_shared<Model::FriendApplyReq>(req);
       },
       [&] { me->m_FriendsData->friendApplyReqs.clear(); }, 137, {row + "BT_Friends"}},
      {"an unread mail", [&] {
         auto mail = std::make_shared<Model::SimpleMail>();
         mail->isRead = false;
         me->m_MailData->mails[99] = mail;
       },
       [&] { me->m_MailData->mails.erase(99); }, 136, {row + "BT_Friends"}},
      {"the mystery store refreshed", [&] { me->IsRefreshTime = true; }, [&] { me->IsRefreshTime = false; }, 101,
       {kRpMall, kRpMore}},
      {"a pet of the attack line-up can grow", [&] {
         pet->IsActiveLove = true;
         me->m_PetBattleContainerData->BattlePetsList = {0, petId};
       },
       [&] { pet->IsActiveLove = false; }, static_cast<int>(GlobalEvent::PetAllRedPoint.front()), {row + "BT_Pet", kRpSwitch}},
      {"a pet of the defence line-up can grow", [&] {
         pet->IsActiveLove = true;
         me->m_PetBattleContainerData->BattlePetsList.clear();
         me->m_DefBattleConData->BattlePetsList = {petId};
       },
       [&] {
         pet->IsActiveLove = false;
         me->m_DefBattleConData->BattlePetsList.clear();
       },
       static_cast<int>(GlobalEvent::PetAllRedPoint.back()), {row + "BT_Pet", kRpSwitch}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    Fire(c.event);
    Wait(0.8);
    for (const std::string& dot : c.dots) EXPECT_FALSE(Lit(dot)) << dot << " before the second";
    Wait(0.4);
    for (const std::string& dot : c.dots) EXPECT_TRUE(Lit(dot)) << dot;
    // Cleared, it goes dark at the next of its events.
    c.clear();
    Fire(c.event);
    Wait(1.2);
    for (const std::string& dot : c.dots) EXPECT_FALSE(Lit(dot)) << dot << " cleared";
  }
}

// The camp button asks the camp hall: camp experience, a running camp
// transport or a running camp battle still to do.
TEST_F(HomeRedPointsTest, TheCampDotFollowsTheCampHallsRule) {
  Model::User* me = Model::User::Me.get();
  ASSERT_NE(me->m_TaskManager, nullptr);
  // The tables read the player's task states through the player model, as
  // the executable installs it.
  Model::User::InstallTableHooks();
  AllowError("任务配置不存在");  // the sample has no row for the camp task
  Pb::TaskState done;
  done.set_taskid(300026);
  done.set_state(5);
  me->m_TaskManager->AllTasksDataDic.Set(300026, std::make_shared<Model::Task>(done));
  WinCampMain::isCampTransStart = false;
  WinCampMain::isCampFightStart = false;
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  const std::string camp = std::string(kRpRow) + "BT_Camp";
  EXPECT_FALSE(Lit(camp)) << "the experience is done and nothing runs";
  struct Case {
    const char* what;
    bool transport, battle;
    int event;
    bool lit;
  };
  const Case cases[] = {{"a camp transport runs", true, false, 149, true},
                        {"a camp battle runs", false, true, 150, true},
                        {"nothing runs", false, false, 148, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WinCampMain::isCampTransStart = c.transport;
    WinCampMain::isCampFightStart = c.battle;
    Fire(c.event);
    Wait(1.2);
    EXPECT_EQ(Lit(camp), c.lit);
  }
  me->m_TaskManager->AllTasksDataDic.Remove(300026);
}

TEST_F(HomeRedPointsTest, APetOutsideBothLineUpsLeavesThePetButtonDarkUntilItJoins) {
  Model::User* me = Model::User::Me.get();
  QuietPets();
  me->m_PetBattleContainerData->BattlePetsList.clear();
  me->m_DefBattleConData->BattlePetsList.clear();
  int64_t petId = 0;
  Model::Pet* pet = SomePet(petId);
  ASSERT_NE(pet, nullptr);
  pet->IsActiveLove = true;
  ASSERT_NE(OpenHome(), nullptr);
  const std::string button = std::string(kRpRow) + "BT_Pet";
  EXPECT_FALSE(Lit(button));
  Fire(static_cast<int>(GlobalEvent::PetAllRedPoint.front()));
  Wait(1.2);
  EXPECT_FALSE(Lit(button));
  // It joins the attack line-up: the next pet event lights the button.
  me->m_PetBattleContainerData->BattlePetsList = {petId};
  EXPECT_FALSE(Lit(button));
  Fire(static_cast<int>(GlobalEvent::PetAllRedPoint.front()));
  Wait(1.2);
  EXPECT_TRUE(Lit(button));
}

// A burst of events costs one check per dot, about a second after the first.
TEST_F(HomeRedPointsTest, ABurstOfEventsIsCheckedOnceASecondAfterTheFirst) {
  Model::User* me = Model::User::Me.get();
  ASSERT_NE(OpenHome(), nullptr);
  const std::string button = std::string(kRpRow) + "BT_Friends";
  ASSERT_FALSE(Lit(button));
  Pb::FriendApplyReq req;
  req.set_senderid(8);
  me->m_FriendsData->friendApplyReqs[8] = std::make_shared<Model::FriendApplyReq>(req);
  Fire(137);
  for (int i = 0; i < 5; ++i) {
    Wait(0.15);
    Fire(136 + i % 3);
  }
  Wait(0.3);
  EXPECT_TRUE(Lit(button));
}

}  // namespace
