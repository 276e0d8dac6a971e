// [pets][handbook][NewIllustrationStage][WinGetNewIllustration] The
// announcement of new handbook entries on loopback: the notice 130001 from
// the fake server, the staging once per run, the cards above the hand, the
// click delay, the map's entry prompts hidden while a card stands, the
// restore after the last card, cancels, review mode and
// re-login.
#include <gmock/gmock.h>

#include <algorithm>

#include "HandbookWindowTest.h"
#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/NpcEnterMenu.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "actors/WinPlayerEnter.h"
#include "net/GlobalEvent.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "support/WindowProbes.h"
#include "protocol/pet/NDCIllustration.h"
#include "protocol/common/NDCAccount.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/Time.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "pets/handbook/FollowTarget.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "pets/handbook/WinGetNewIllustration.h"
#include "fixtures/gameserver/HandbookScript.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/PostcardTrigger.h"
#include "world/MapSceneManager.h"
#include "world/WinJoyStick.h"

namespace handbooktest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using Stage = NewIllustrationStage;

// Writes its object's switches into a trace ("<name> on", "<name> off").
class SwitchRecorder : public engine::Component {
 public:
  std::vector<std::string>* trace = nullptr;
  std::string name;

 protected:
  void OnEnable() override {
    if (trace) trace->push_back(name + " on");
  }
  void OnDisable() override {
    if (trace) trace->push_back(name + " off");
  }
};

class NewIllustrationStageTest : public HandbookWindowTest {
 protected:
  void SetUp() override {
    NDCIllustration::Register();
    HandbookWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Stage::Instance().Reset();
    Stage::Install();
    Stage::Hooks::controlHomeActive = [this](bool on) { staged_.push_back(on ? "hud on" : "hud off"); };
    // The map's joystick.
    engine::SceneObject* joystick = engine::SceneObject::Create("joystick");
    joystick->AddComponent<WinJoyStick>();
    auto* recorder = joystick->AddComponent<SwitchRecorder>();
    recorder->name = "joystick";
    recorder->trace = &staged_;
    Messenger::AddGlobalListener<>(Stage::kCloseEvent, Messenger::Callback<>([this] { ++closes_; }));
    for (int32_t kind : {3, 4, 5}) Kind(kind, 1, 0, 2);
    Areas({Area(501, 3, 0), Area(502, 4, 0), Area(503, 5, 0)});
    // The own character on land, with its body and right hand.
    me_ = engine::SceneObject::Create("me");
    player_ = me_->AddComponent<Player>();
    engine::SceneObject* body = engine::SceneObject::Create("body");
    body->SetParent(me_, false);
    engine::SceneObject* at = body;
    std::string path = Stage::kRightHandPath;
    for (size_t start = 0; start <= path.size();) {
      const size_t end = std::min(path.find('/', start), path.size());
      engine::SceneObject* bone = engine::SceneObject::Create(path.substr(start, end - start));
      bone->SetParent(at, false);
      at = bone;
      start = end + 1;
    }
    hand_ = at;
    hand_->SetPosition({10, 1, 20});
    player_->mainBody = engine::Ref<engine::SceneObject>(body);
    CharacterManager::Singleton().myCharacter = engine::Ref<Player>(player_);
    camera_ = ThirdCamera::CreateThirdCamera(me_);
    FirstControl::thirdCamera = engine::Ref<ThirdCamera>(camera_);
  }
  void TearDown() override {
    Stage::Instance().Reset();
    FirstControl::thirdCamera = {};
    FirstControl::cancelIllustrationShow = nullptr;
    if (camera_) engine::Destroy(camera_->gameObject());
    if (me_) engine::Destroy(me_);
    if (CharacterManager::Exists()) CharacterManager::Destroy();
    HandbookWindowTest::TearDown();
  }
  // The server announces these kinds as unlocked with getType `type`.
  bool Notice(std::vector<int32_t> kinds, int32_t type = 2) {
    fixtures::HandbookScript script(*server_);
    const size_t before = Model::User::Me->m_PetIllustrationData->CurrentOwnPetIllustrationList.size();
    if (!script.SendNewEntries(type, kinds)) return false;
    return Pump([&] {
      return Model::User::Me->m_PetIllustrationData->CurrentOwnPetIllustrationList.size() >= before + kinds.size();
    });
  }
  static WinGetNewIllustration* Card() {
    return dynamic_cast<WinGetNewIllustration*>(WindowManager::Instance()->GetWindow("WinGetNewIllustration"));
  }
  // Steps until a card of `kind` stands, returning it and the time it took.
  WinGetNewIllustration* WaitCard(int32_t kind) {
    for (int i = 0; i < 200; ++i) {
      if (WinGetNewIllustration* card = Card(); card && card->_petIllustrationData.id() == kind && !card->closedOrClosing)
        return card;
      StepWithIo(1, 0.02, 1);
    }
    return nullptr;
  }

  std::vector<std::string> staged_;
  int closes_ = 0;
  engine::SceneObject* me_ = nullptr;
  engine::SceneObject* hand_ = nullptr;
  Player* player_ = nullptr;
  ThirdCamera* camera_ = nullptr;
};

TEST_F(NewIllustrationStageTest, ThreeEntriesAreStagedOnceAndRestoredAfterTheThird) {
  ASSERT_TRUE(Notice({3, 4, 5}));
  EXPECT_TRUE(Stage::Instance().IsShow() || !ControlGetNewIllustrationData::Instance().IllustrationQueue.empty());
  double last = engine::Time::time();
  for (int32_t kind : {3, 4, 5}) {
    WinGetNewIllustration* card = WaitCard(kind);
    ASSERT_NE(card, nullptr) << kind;
    const double waited = engine::Time::time() - last;
    EXPECT_GE(waited, kind == 3 ? 0.5 + 0.8 - 0.05 : 0.8 - 0.05) << kind;
    StepWithIo(2, 0.02, 1);
    // The card and its return button carry no click kind.
    for (engine::SceneObject* control : {card->gameObject(), card->_return_Btn.get()})
      EXPECT_EQ(engine::testing::ClickKinds(control),
                std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
    // Above the hand; a click within 5 s and before the model is ready does nothing.
    auto* follow = card->gameObject()->GetComponent<FollowTarget>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), hand_);
    const engine::Vector3 at = card->gameObject()->position();
    EXPECT_NEAR(at.x, 10, 1e-4);
    EXPECT_NEAR(at.y, 1.95, 1e-4);
    EXPECT_NEAR(at.z, 20, 1e-4);
    EXPECT_TRUE(Stage::Instance().IsShow());
    EXPECT_TRUE(NpcEnterMenu::ishide && WinPlayerEnter::ishide && WinEnterCollection::ishide &&
                WinEnterPostcard::ishide && WinEnterChest::ishide)
        << kind;
    EXPECT_FALSE(camera_->IsFollowTarget());  // the announcement view
    ASSERT_EQ(hand_->childCount(), 1);  // the light in the hand
    EXPECT_EQ(hand_->GetChild(0)->localScale().x, 3);
    card->ClickClose();
    Step(0.02);
    EXPECT_EQ(Card(), card);
    StepSeconds(5.1, 0.1);
    card->ClickClose();
    last = engine::Time::time();
    if (kind != 5) { EXPECT_THAT(staged_, testing::Not(Contains("hud on"))); }
  }
  StepWithIo(3);
  EXPECT_THAT(staged_, ElementsAre("joystick off", "hud off", "joystick on", "hud on"));
  EXPECT_EQ(closes_, 3);
  EXPECT_TRUE(camera_->IsFollowTarget());
  EXPECT_EQ(hand_->childCount(), 0);
  EXPECT_FALSE(Stage::Instance().IsShow());
  EXPECT_EQ(Card(), nullptr);
  EXPECT_FALSE(NpcEnterMenu::ishide || WinPlayerEnter::ishide || WinEnterCollection::ishide ||
               WinEnterPostcard::ishide || WinEnterChest::ishide);
}

TEST_F(NewIllustrationStageTest, MovingClosesTheCardAndRestoresTheScene) {
  ASSERT_TRUE(Notice({3, 4}));
  ASSERT_NE(WaitCard(3), nullptr);
  // The stick moves the player: the movement controller cancels.
  ASSERT_TRUE(FirstControl::cancelIllustrationShow);
  FirstControl::cancelIllustrationShow(true);
  StepWithIo(3);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_FALSE(Stage::Instance().IsShow());
  EXPECT_TRUE(ControlGetNewIllustrationData::Instance().IllustrationQueue.empty());
  EXPECT_THAT(staged_, ElementsAre("joystick off", "hud off", "joystick on", "hud on", "hud on"));
  // Kind 4 never got a card but stays unlocked.
  EXPECT_THAT(Model::User::Me->m_PetIllustrationData->CurrentOwnPetIllustrationList, Contains(4));
  StepSeconds(2, 0.1);
  EXPECT_EQ(Card(), nullptr);
}

// The battle's entry cancels (the battle session's tests); its start event
// does not.
TEST_F(NewIllustrationStageTest, ABattleStartEventLeavesTheCardStanding) {
  ASSERT_TRUE(Notice({3, 4}));
  ASSERT_NE(WaitCard(3), nullptr);
  Messenger::Broadcast(GlobalEvent_Type::战斗_开始);
  StepWithIo(3);
  EXPECT_NE(Card(), nullptr);
  EXPECT_TRUE(Stage::Instance().IsShow());
  EXPECT_FALSE(ControlGetNewIllustrationData::Instance().IllustrationQueue.empty());
}

TEST_F(NewIllustrationStageTest, ACancelBeforeTheFirstCardTipsOnceAndRestores) {
  ASSERT_TRUE(Notice({3}));
  // Claimed and staged, the card not open yet.
  ASSERT_TRUE(StepUntil([&] { return Stage::Instance().IsShow(); }, 60, 0.05));
  manager().CloseAllTips();
  EXPECT_TRUE(Stage::Instance().ClearAllPetIllustration());
  EXPECT_THAT(TipTexts(), ElementsAre("-300373"));
  EXPECT_FALSE(Stage::Instance().ClearAllPetIllustration());  // nothing under way any more
  StepSeconds(1.5, 0.05);
  StepWithIo(3);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_FALSE(Stage::Instance().IsShow());
  EXPECT_THAT(staged_, ElementsAre("joystick off", "hud off", "joystick on", "hud on"));
  EXPECT_THAT(TipTexts(), ElementsAre("-300373"));
}

// A player without a body at the staging: the run ends with its entry
// claimed, later entries wait, and the next move shows the wait tip and
// drops them (unlocked); the run after that is announced.
TEST_F(NewIllustrationStageTest, ARunEndedForAMissingBodyHoldsUntilTheNextCancel) {
  const engine::Ref<engine::SceneObject> body = player_->mainBody;
  player_->mainBody = {};
  ASSERT_TRUE(Notice({3}));
  StepSeconds(2, 0.05);
  player_->mainBody = body;
  ASSERT_TRUE(Notice({4}));
  StepSeconds(2, 0.05);
  StepWithIo(3);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_TRUE(staged_.empty());
  manager().CloseAllTips();
  FirstControl::cancelIllustrationShow(true);
  EXPECT_THAT(TipTexts(), ElementsAre("-300373"));
  EXPECT_TRUE(ControlGetNewIllustrationData::Instance().IllustrationQueue.empty());
  EXPECT_THAT(Model::User::Me->m_PetIllustrationData->CurrentOwnPetIllustrationList, testing::IsSupersetOf({3, 4}));
  ASSERT_TRUE(Notice({5}));
  EXPECT_NE(WaitCard(5), nullptr);
}

// A move to another map while a card stands ends the run: the card goes,
// the queued entries stay unlocked without cards, and the camera, HUD and
// joystick come back.
TEST_F(NewIllustrationStageTest, AMoveToAnotherMapEndsTheRunAndGivesTheSceneBack) {
  ASSERT_TRUE(Notice({3, 4}));
  ASSERT_NE(WaitCard(3), nullptr);
  ASSERT_FALSE(camera_->IsFollowTarget());
  engine::SceneObject* map = engine::SceneObject::Create("map");
  MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(map->AddComponent<MapScene>());
  StepSeconds(2, 0.05);
  StepWithIo(3);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_TRUE(camera_->IsFollowTarget());
  EXPECT_EQ(hand_->childCount(), 0);
  EXPECT_THAT(staged_, ElementsAre("joystick off", "hud off", "joystick on", "hud on"));
  EXPECT_FALSE(NpcEnterMenu::ishide || WinPlayerEnter::ishide || WinEnterCollection::ishide ||
               WinEnterPostcard::ishide || WinEnterChest::ishide);
  EXPECT_THAT(Model::User::Me->m_PetIllustrationData->CurrentOwnPetIllustrationList, Contains(4));
  MapSceneManager::Sington().nowMapScene = {};
}

TEST_F(NewIllustrationStageTest, NoCardInReviewModeNorForTypeOneAndReLoginDropsTheQueue) {
  SDKInterface::SetBanShuReview(true);
  ASSERT_TRUE(Notice({3}));
  StepSeconds(2, 0.05);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_THAT(Model::User::Me->m_PetIllustrationData->CurrentOwnPetIllustrationList, Contains(3));
  SDKInterface::SetBanShuReview(false);
  ControlGetNewIllustrationData::Instance().IllustrationQueue.clear();

  // Type 1 refreshes an open handbook's cell and shows no card.
  WinIllustration* win = OpenHandbook();
  ASSERT_NE(win, nullptr);
  StepSeconds(0.5);
  auto cells = Cells(win, 0);
  auto four = std::find_if(cells.begin(), cells.end(), [](auto* c) { return c->gameObject()->name() == "4"; });
  ASSERT_NE(four, cells.end());
  EXPECT_EQ((*four)->IsLockOrUnLock(), 1);
  ASSERT_TRUE(Notice({4}, 1));
  EXPECT_EQ((*four)->IsLockOrUnLock(), 0);
  StepSeconds(1.5, 0.05);
  EXPECT_EQ(Card(), nullptr);

  // A re-login drops what is queued.
  ControlGetNewIllustrationData::Instance().IllustrationQueue.push_back(Pb::PetIllState());
  Messenger::Broadcast(NDCAccount::kEnterGameEvent);
  EXPECT_TRUE(ControlGetNewIllustrationData::Instance().IllustrationQueue.empty());
}

}  // namespace
}  // namespace handbooktest
