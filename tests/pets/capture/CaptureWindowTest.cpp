// The capture window on the sample package against the fake game server
// (game and battle listeners on loopback): a course staged for the player
// with a mirror and the capture pet, the owner view's rates and time, the
// idle give-up, the graded throw on the wire and its presentation and
// result, a teammate's throw, the end of the capture, automatic capture's
// one purchase at a time, and the settings window's lists and saving.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "pets/capture/CaptureUi.h"

#include "PetTestSupport.h"
#include "fixtures/gameserver/CaptureScript.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "model/Pet.h"
#include "protocol/common/NDCBag.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/PetIds.h"
#include "protocol/ids/ShopIds.h"
#include "protocol/pet/NDCHangUp.h"
#include "protocol/pet/NDCPetCapture.h"
#include "protocol/shop/NDCShop.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalTime.h"
#include "engine/statics/EngineStatics.h"
#include "engine/ui/Text.h"
#include "model/Camp.h"
#include "model/Hangup.h"
#include "model/ItemBase.h"
#include "model/Setting.h"
#include "model/Team.h"
#include "protocol/social/team_records.pb.h"
#include "tables/BattleTables.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetClient.h"
#include "net/NetDataControllerManager.h"
#include "pets/capture/CaptureRules.h"
#include "pets/capture/CaptureStage.h"
#include "pets/capture/WinAutoCaptureSet.h"
#include "pets/capture/WinCapturePet.h"
#include "protocol/PbID.h"
#include "protocol/shop/shop.pb.h"
#include "qz/Tools.h"
#include "support/InertMarkup.h"
#include "tables/BattleTables.h"
#include "tables/CampTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/PetTables.h"
#include "tables/ShopTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace M = PbID::Message;
constexpr uint32_t Id(PbID::MessageId m) { return PbID::ToUInt(m); }
constexpr int64_t kMe = 42, kMate = 8;
constexpr int32_t kPet = 700;
constexpr int32_t kBalls[3] = {9001, 9002, 9003};

Model::User& Me() { return *Model::User::Me; }

class CaptureWindowTest : public pettest::PetTest {
 protected:
  void SetUp() override {
    engine::RegisterAnimTypes();
    engine::RegisterRenderTypes();  // the sample pet model's renderers
    NDCPetCapture::Register();
    NDCHangUp::Register();
    NDCBag::Register();
    NDCShop::Register();
    PetTest::SetUp();
    if (HasFatalFailure()) return;
    // After the fixture's fresh start: the stage listens on the bus.
    CaptureStage::Install();
    now_ = 10000;
    Qz::Tools::SetServerTimeSource([this] { return now_ + engine::Time::time(); });
    auto constants = std::make_shared<Config::CaptureConstant>();
    constants->capture_num = 3;
    constants->capture_Cost = {{1, kBalls[0]}, {2, kBalls[1]}, {3, kBalls[2]}};
    constants->capture_score = {{0, 0}, {0, 5000}, {0, 4000}, {0, 3000, 500}, {0, 2000, 800}};
    Config::CaptureConstant::configs = constants;
    for (int32_t id : kBalls) {
      auto row = std::make_shared<Config::PropData>();
      row->prop_id = id;
      row->prop_icon = "icon_fashion";
      Config::PropData::PropConfigDic.Set(id, row);
    }
    auto pet = std::make_shared<Config::PetData>();
    pet->pet_id = kPet;
    pet->pet_stage = 1;
    pet->Ball1_probability = 4000;
    pet->Ball2_probability = 6000;
    pet->Ball3_probability = 9000;
    Config::PetData::PetDataConfigDic.Set(kPet, pet);
    Constants().capture_rate = {0.5f, 3, 1, 3};
    Constants().capFail_addRate = 0.05;
    Me().m_HangupData->HangupSettingData = Model::Setting();
    // The battle connection the leave goes out on.
    auto battle = ClientNetManager::Singleton().GetClient(ClientType::Battle);
    battle->Connect("127.0.0.1", server_->port(ClientType::Battle));
    ASSERT_TRUE(Pump([battle] { return battle->connected(); }));
    battle->authenticated = true;  // as the battle's login leaves it
    // The course runs for tens of seconds of stepped clock between reads of
    // the sockets: no link may count as dead meanwhile.
    for (ClientType kind : {ClientType::Game, ClientType::Battle})
      ClientNetManager::Singleton().GetClient(kind)->SetHeartBeatCycle(1000);
    captureScript_ = std::make_unique<fixtures::CaptureScript>(*server_);
  }
  void TearDown() override {
    captureScript_.reset();
    if (auto* c = capture()) c->CaptureEnd();
    StepWithIo(3);
    Config::CaptureConstant::configs = nullptr;
    Config::ShopContentItem::ShopConfigDic.Clear();
    Config::CampBaseData::CampBaseDataConfigDic.Clear();
    Config::CampData::CampDataConfigDic.Clear();
    Config::UnitItem::UnitConfigDic.Clear();
    if (Model::User::Me) Me().m_CampData = nullptr;
    Qz::Tools::SetServerTimeSource(nullptr);
    if (Model::User::Me) Me().PileItemsDic_ConfigID.Clear();
    for (auto* object : actors_)
      if (object) engine::Destroy(object);
    if (CharacterManager::Exists()) CharacterManager::Destroy();
    PetTest::TearDown();
  }
  static NDCPetCapture* capture() { return NetDataControllerManager::Singleton().GetModel<NDCPetCapture>(); }

  // A player actor on the map with a body holding a right hand and a HUD.
  void Actor(int64_t id, const std::string& name) {
    SceneObject* object = SceneObject::Create("player" + std::to_string(id));
    Player* player = object->AddComponent<Player>();
    player->id = id;
    player->nickName = name;
    SceneObject* body = SceneObject::Create("body", object);
    SceneObject::Create("root_Hand_R", body);
    SceneObject::Create("HUD", body);
    player->mainBody = engine::Ref<SceneObject>(body);
    CharacterManager::Singleton().players[id] = engine::Ref<Player>(player);
    if (id == kMe) CharacterManager::Singleton().myCharacter = engine::Ref<Player>(player);
    actors_.push_back(object);
  }
  static void Hold(int32_t item, int32_t count) {
    auto stack = std::make_shared<Model::ItemBase>();
    stack->Num = count;
    Me().PileItemsDic_ConfigID.Set(item, stack);
  }
  static Pb::UserPetCaptureState State(int64_t user, int32_t count, bool left = false) {
    Pb::UserPetCaptureState s;
    s.set_userid(user);
    s.set_count(count);
    s.set_isleave(left);
    s.set_protoid(kPet);
    s.set_quality(2);
    s.set_lv(7);
    return s;
  }
  // Starts a course of `endTime` seconds and steps until its window stands.
  WinCapturePet* StartCourse(std::vector<Pb::UserPetCaptureState> states, int64_t endTime = 90) {
    Pb::PetCaptureCourse course;
    course.set_endtime(endTime);
    for (const auto& s : states) *course.add_userstates() = s;
    capture()->PetCaptureStart(course);
    EXPECT_TRUE(StepUntil([] { return WinCapturePet::Find() && WinCapturePet::Find()->ndcCapture; }, 300));
    StepWithIo(2);
    return WinCapturePet::Find();
  }
  static SceneObject* At(const std::string& path) {
    WinCapturePet* win = WinCapturePet::Find();
    return win ? win->gameObject()->Find(path) : nullptr;
  }
  static std::string TextAt(const std::string& path) { return LabelOf(At(path)); }
  template <class T>
  std::vector<T> Sent(ClientType kind, PbID::MessageId id) const {
    return server_->ReceivedAs<T>(kind, id);
  }
  // Sends a battle notice and pumps until the window got the view.
  void Notice(PbID::MessageId id, const google::protobuf::Message& msg) {
    ASSERT_TRUE(Pump([this] { return server_->connected(ClientType::Battle); }));
    ASSERT_TRUE(server_->SendMessage(ClientType::Battle, id, msg));
  }

  // Frames without clock time until `done`, each once the network is at
  // rest, while a presentation stands still.
  bool Arrive(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) StepAtRest(0);
    return done();
  }

  // Camp 1 favours types 2 and 4 and gives 2.5 % from rank 1 (prestige
  // 0..100); the capture pet is of type 4.
  static void CampRows() {
    auto camp = std::make_shared<Config::CampBaseData>();
    camp->Camp_id = 1;
    camp->Camp_depa = {2, 4};
    Config::CampBaseData::CampBaseDataConfigDic.Set(1, camp);
    auto rank = std::make_shared<Config::CampData>();
    rank->prestige_lvl = 1;
    rank->prestige_min = 0;
    rank->prestige_max = 100;
    rank->capture_add = 250;
    Config::CampData::CampDataConfigDic.Set(1, rank);
    Config::PetData::GetPetData(kPet)->pet_depa_1 = 4;
  }
  static void JoinCamp(int32_t campId, int32_t prestige) {
    Pb::UserCampData record;
    record.set_campid(campId);
    record.mutable_prestiguedata()->set_prestigue(prestige);
    Me().m_CampData = std::make_shared<Model::UserCampData>(record);
  }

  double now_ = 0;
  std::vector<SceneObject*> actors_;
  std::unique_ptr<fixtures::CaptureScript> captureScript_;
};

TEST_F(CaptureWindowTest, ACourseStagesTheMirrorAndPetAndOpensTheOwnerView) {
  // The wild pet has a model of the sample package.
  auto unit = std::make_shared<Config::UnitItem>();
  unit->id = 101;
  unit->modelName = "101";
  unit->scale = 1;
  Config::UnitItem::UnitConfigDic.Set(101, unit);
  Config::PetData::GetPetData(kPet)->pet_model = 101;
  Actor(kMe, "Ash");
  Actor(kMate, "Mia");
  Hold(kBalls[1], 2);
  auto me = State(kMe, 0);
  (*me.mutable_captypecount())[2] = 1;  // one super ball thrown already
  WinCapturePet* win = StartCourse({me, State(kMate, 0)}, 65);
  ASSERT_NE(win, nullptr);
  // The mirror at the centre + (4, 0, 0), facing -X, without its HUD; the pet
  // holder 10 ahead facing it.
  SceneObject* mirror = CaptureStage::Mirror();
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->name(), "player42_Mirror");
  EXPECT_EQ(mirror->position(), (engine::Vector3{4, 0, 0}));
  EXPECT_NEAR((mirror->rotation() * engine::Vector3::forward()).x, -1, 1e-5);
  EXPECT_EQ(mirror->FindChild("HUD"), nullptr);
  SceneObject* pet = CaptureStage::GetCapturePet(kMe);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->name(), "capturePet");
  EXPECT_EQ(pet->position(), (engine::Vector3{-6, 0, 0}));
  // The model loads before the ball's effect, which waits hidden beside it.
  ASSERT_TRUE(StepUntil([&] { return pet->childCount() == 2; }, 300));
  EXPECT_EQ(pet->GetChild(0)->name(), "pet");
  EXPECT_EQ(pet->GetChild(1)->name(), "FX_qiu_fx3");
  EXPECT_FALSE(pet->GetChild(1)->activeSelf());
  EXPECT_THAT(CaptureCamera::calls, ElementsAre("FieldOfView 40", HasSubstr("ChangeViewToCapture player42_Mirror (-6, 0, 0) 2.5")));
  EXPECT_EQ(win->endTime, 10065);
  // Rates: quality 2 (rate 1) x ball rate x the failure multiplier.
  EXPECT_FLOAT_EQ(win->CaptureUseBallBenchmark[0], 40);
  EXPECT_FLOAT_EQ(win->CaptureUseBallBenchmark[1], 63);  // 60 x 1.05
  EXPECT_FLOAT_EQ(win->CaptureUseBallBenchmark[2], 90);
  EXPECT_EQ(TextAt("offset/bottom/superball/count"), "2");
  EXPECT_TRUE(At("offset/bottom/commonball/disable")->activeSelf());
  EXPECT_TRUE(At("offset/up/petYeSheng")->activeSelf());
  EXPECT_EQ(TextAt("offset/up/petYeSheng/lv"), "lv7");
  // 65 s left: tens and units.
  EXPECT_FALSE(At("offset/up/countdown/0")->activeSelf());
  EXPECT_TRUE(At("offset/up/countdown/1")->activeSelf());
  EXPECT_TRUE(At("offset/up/countdown/2")->activeSelf());
}

TEST_F(CaptureWindowTest, ThrowsAndBallTypesAtTheLeastNumberLeaveTheCountHeldAndNoBallCounted) {
  LocalizationData::LangData.Set("-300084", "{0}/{1}");
  Actor(kMe, "Ash");
  constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
  const std::string held = std::to_string(std::numeric_limits<int32_t>::max()) + "/3";
  auto me = State(kMe, kLeast);
  (*me.mutable_captypecount())[kLeast] = 5;
  WinCapturePet* win = StartCourse({me}, 65);
  ASSERT_NE(win, nullptr);
  // The throws left of three, held at the count's bound.
  EXPECT_EQ(LabelOf(win->captureCount.get()), held);
  // A ball type that names no ball counts no failed throw.
  EXPECT_FLOAT_EQ(win->CaptureUseBallBenchmark[0], 40);
  EXPECT_FLOAT_EQ(win->CaptureUseBallBenchmark[1], 60);
  EXPECT_FLOAT_EQ(win->CaptureUseBallBenchmark[2], 90);

  // The same count in a throw's result.
  templateparts::SetLabel(win->captureCount.get(), "");
  Pb::Battle_PetCapture_Capture_Notify result;
  result.set_userid(kMe);
  result.set_captype(1);
  *result.mutable_capstate() = me;
  Notice(M::BattlePetCaptureCapture, result);
  EXPECT_TRUE(Pump([&] { return LabelOf(win->captureCount.get()) == held; })) << LabelOf(win->captureCount.get());
}

TEST_F(CaptureWindowTest, ACourseStartWhileStagedMovesTheCoursesEndAndLeavesTheWindowsEnd) {
  Actor(kMe, "Ash");
  WinCapturePet* win = StartCourse({State(kMe, 0)}, 65);
  ASSERT_NE(win, nullptr);
  const int64_t first = win->endTime;
  ExpectError("重连 OnPetCaptureStart");
  Pb::PetCaptureCourse again;
  again.set_endtime(120);
  *again.add_userstates() = State(kMe, 0);
  capture()->PetCaptureStart(again);
  EXPECT_EQ(capture()->endTime - first, 55);
  EXPECT_EQ(win->endTime, first);
  EXPECT_EQ(WinCapturePet::Find(), win);
}

TEST_F(CaptureWindowTest, AnOwnerWhoTouchesNothingGivesUpAfter30SecondsAndOnePressStopsThat) {
  for (bool press : {false, true}) {
    SCOPED_TRACE(press);
    server_->ClearReceived();
    Actor(kMe, "Ash");
    Hold(kBalls[0], 1);
    WinCapturePet* win = StartCourse({State(kMe, 0)});
    ASSERT_NE(win, nullptr);
    win->SwitchCaptureBall(0);
    if (press) win->ClickCapturePetDown();
    StepFrames(310, 0.1);
    StepWithIo(5);
    EXPECT_EQ(win->isGiveUp, !press);
    if (!press)
      EXPECT_TRUE(Arrive([this] { return !Sent<Pb::Battle_PetCapture_Leave>(ClientType::Battle, M::BattlePetCaptureLeave).empty(); }));
    else
      EXPECT_TRUE(Sent<Pb::Battle_PetCapture_Leave>(ClientType::Battle, M::BattlePetCaptureLeave).empty());
    capture()->CaptureEnd();
    StepWithIo(2);
    EXPECT_EQ(WinCapturePet::Find(), nullptr);
  }
}

TEST_F(CaptureWindowTest, AThrowIsGradedSentAndPresentedAndItsResultShownAfterTheLastShake) {
  Actor(kMe, "Ash");
  Hold(kBalls[1], 2);
  // A seeded generator, and thresholds every roll meets: the grade follows
  // the aim alone.
  Qz::Tools::CRandom() = engine::Random(5);
  Config::CaptureConstant::configs->capture_score = {{0, 0}, {0, 9999}, {0, 9999}, {0, 9999}, {0, 9999}};
  WinCapturePet* win = StartCourse({State(kMe, 0)});
  ASSERT_NE(win, nullptr);
  win->SwitchCaptureBall(1);
  // Press, drag 40 px right, hold 1 s, release.
  win->ClickCapturePetDown();
  win->CaptureBeginDrag({0, 0});
  win->CaptureDrag({40, 0});
  StepFrames(10, 0.1);
  const float d = (win->pointRect->localPosition() - win->bazi_tran->localPosition()).magnitude();
  EXPECT_GT(d, 15);
  const int grade = CaptureRules::Grade(d, CaptureRules::kRollRange - 1,
                                        CaptureRules::Thresholds({{0, 0}, {0, 9999}, {0, 9999}, {0, 9999}, {0, 9999}}));
  CampRows();
  JoinCamp(1, 50);
  win->ClickCapturePetUp();
  EXPECT_TRUE(win->isMirvaleMoving);
  EXPECT_EQ(win->capBallRecord, (std::map<int32_t, int32_t>{{1, 2}}));
  // A camp player's throw shows the camp's bonus tip.
  EXPECT_TRUE(At("offset/campAddTips/camp_1")->activeSelf());
  EXPECT_FALSE(At("offset/campAddTips/camp_2")->activeSelf());
  ASSERT_TRUE(Pump([this] { return !Sent<Pb::PetCapture_Capture>(ClientType::Game, M::PetCapture).empty(); }));
  const auto sent = Sent<Pb::PetCapture_Capture>(ClientType::Game, M::PetCapture)[0];
  EXPECT_EQ(sent.captype(), 2);
  EXPECT_EQ(sent.actiontype(), grade);
  EXPECT_FALSE(sent.autobuyitem());
  // A stage-1 target never moved.
  EXPECT_EQ(win->bazi_tran->localPosition(), (engine::Vector3{}));

  // The result arrives during the flight; it is shown after the last shake.
  Pb::Battle_PetCapture_Capture_Notify result;
  result.set_userid(kMe);
  result.set_captype(2);
  *result.mutable_capstate() = State(kMe, 1);
  Notice(M::BattlePetCaptureCapture, result);
  ASSERT_TRUE(Arrive([&] { return win->capBallRecord.empty(); }));
  EXPECT_TRUE(win->isMirvaleMoving);
  ASSERT_TRUE(StepUntil([&] { return bool(win->mirvaleBallShow); }, 100));
  auto* ball = win->mirvaleBallShow->GetComponent<engine::Animator>();
  ASSERT_NE(ball, nullptr);
  ball->traceWrites = true;
  ASSERT_TRUE(StepUntil([&] { return !win->isMirvaleMoving; }, 200));
  std::vector<int> actions;
  for (const auto& w : ball->writeTrace) actions.push_back(static_cast<int>(w.value));
  // Opened, closed, two shakes; the break-out follows with the result.
  ASSERT_GE(actions.size(), 4u);
  EXPECT_THAT(std::vector<int>(actions.begin(), actions.begin() + 4), ElementsAre(1, 2, 3, 4));
  int balls = 0;
  for (const auto& call : CaptureCamera::calls) balls += call.rfind("ChangeViewToBall", 0) == 0;
  EXPECT_EQ(balls, 3);
  // The pet breaks out; a failure with throws left tips; the record line.
  ASSERT_TRUE(StepUntil([&] { return At("offset/failureTip")->activeSelf(); }, 100));
  ASSERT_TRUE(Pump([&] { return !CaptureCamera::calls.empty() && CaptureCamera::calls.back() == "RecoverViewToCapture"; }));
  // Two of the three throws left.
  EXPECT_EQ(LabelOf(win->captureCount.get()), Localization::StrFormat(CaptureUi::Lang("-300084"), 2, 3));
  EXPECT_FALSE(win->captureTip->activeSelf());
  EXPECT_TRUE(win->catchFailObj);
}

// The press starts the camera's glide to the own capture pet and stops it
// at once: the camera records its pose and turns to the pet where it stands.
TEST_F(CaptureWindowTest, ThePressTurnsTheCameraToTheOwnPetWithoutMovingIt) {
  Actor(kMe, "Ash");
  Hold(kBalls[0], 1);
  ThirdCamera* camera = ThirdCamera::CreateThirdCamera(actors_.back());
  ASSERT_NE(camera, nullptr);
  WinCapturePet* win = StartCourse({State(kMe, 0)});
  ASSERT_NE(win, nullptr);
  SceneObject* pet = CaptureStage::GetCapturePet(kMe);
  ASSERT_NE(pet, nullptr);
  SceneObject* eye = camera->gameObject();
  eye->SetPosition(pet->position() + engine::Vector3{0, 3, -6});
  const engine::Vector3 before = eye->position();
  win->SwitchCaptureBall(0);
  win->ClickCapturePetDown();
  EXPECT_FALSE(win->cameraMoveCoroutine.IsRunning());
  StepFrames(8, 0.1);  // past the aim's first 0.5 s
  EXPECT_EQ(eye->position(), before);
  EXPECT_EQ(camera->_cameraPostion, before);
  const engine::Vector3 forward = (eye->rotation() * engine::Vector3::forward()).normalized();
  EXPECT_NEAR(engine::Vector3::Distance(forward, (pet->position() - before).normalized()), 0, 1e-3f);
  // A camera object of its own goes with the test; Main's keeps its camera.
  if (eye->name() == "ThirdCamera")
    engine::DestroyImmediate(eye);
  else
    engine::DestroyImmediate(camera);
}

TEST_F(CaptureWindowTest, TheCampBonusNeedsACampItsRowsAndThePetsFirstTypeAmongTheCampsTypes) {
  CampRows();
  struct Case {
    const char* name;
    int32_t camp;  // -1: no camp data
    int32_t prestige;
    int32_t petType;
    bool stateForMe;
    float rate;
  };
  const Case cases[] = {
      {"no camp data", -1, 50, 4, true, 0},
      {"camp id 0", 0, 50, 4, true, 0},
      {"no state for the player", 1, 50, 4, false, 0},
      {"first type not among the camp's", 1, 50, 3, true, 0},
      {"first type among the camp's", 1, 50, 4, true, 2.5f},
      {"a camp without a row", 2, 50, 4, true, 0},
      {"a prestige without a rank", 1, 500, 4, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Me().m_CampData = nullptr;
    if (c.camp >= 0) JoinCamp(c.camp, c.prestige);
    Config::PetData::GetPetData(kPet)->pet_depa_1 = c.petType;
    capture()->userCaptureStates.Clear();
    capture()->userCaptureStates.Set(kMate, State(kMate, 0));
    if (c.stateForMe) capture()->userCaptureStates.Set(kMe, State(kMe, 0));
    EXPECT_FLOAT_EQ(capture()->GetCampAddRate(), c.rate);
  }
  capture()->userCaptureStates.Clear();
}

TEST_F(CaptureWindowTest, TheLastThrowShowsCaptureOverCountsDownAndLeaves) {
  Actor(kMe, "Ash");
  Hold(kBalls[0], 1);
  WinCapturePet* win = StartCourse({State(kMe, 2)});
  ASSERT_NE(win, nullptr);
  win->SwitchCaptureBall(0);
  win->ClickCapturePetDown();
  win->ClickCapturePetUp();
  Pb::Battle_PetCapture_Capture_Notify result;
  result.set_userid(kMe);
  result.set_captype(1);
  *result.mutable_capstate() = State(kMe, 3);
  Notice(M::BattlePetCaptureCapture, result);
  // "CaptureFinish" during the presentation waits for it.
  ASSERT_TRUE(Arrive([&] { return win->capBallRecord.empty(); }));
  ASSERT_TRUE(win->isMirvaleMoving) << "ball " << bool(win->mirvaleBallShow) << " move " << bool(win->mirvaleBallMove)
                                    << " mirror " << (CaptureStage::Mirror() != nullptr) << " t " << engine::Time::time();
  win->CaptureFinish();
  EXPECT_TRUE(win->willQuitCapture);
  EXPECT_NE(WinCapturePet::Find(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return win->captureTip->activeSelf() && win->captureTip->Find("autoquit")->activeSelf(); }, 200));
  EXPECT_EQ(LabelOf(win->captureTip->Find("bg/Text")), "-400458");
  StepFrames(21, 0.1);
  StepWithIo(2);
  EXPECT_EQ(WinCapturePet::Find(), nullptr);
  EXPECT_FALSE(capture()->InCapturePet);
  EXPECT_EQ(CaptureStage::Mirror(), nullptr);
}

TEST_F(CaptureWindowTest, MissingBallModelsOrMirrorEndThePresentationAtOnce) {
  // No actor: staged without a mirror.
  Hold(kBalls[0], 1);
  WinCapturePet* win = StartCourse({State(kMe, 0)});
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(CaptureStage::Mirror(), nullptr);
  win->SwitchCaptureBall(0);
  win->ClickCapturePetDown();
  win->ClickCapturePetUp();
  ASSERT_TRUE(StepUntil([&] { return !win->isMirvaleMoving; }, 30));
  // A failed throw request resets the view and the next throw goes out.
  server_->ClearReceived();
  ExpectError("OnPetCaptureResponse7");
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::PetCapture, Pb::PetCapture_Capture_Response(), 7));
  ASSERT_TRUE(Pump([&] { return !CaptureCamera::calls.empty() && CaptureCamera::calls.back() == "RecoverViewToCapture"; }));
  win->ClickCapturePetDown();
  win->ClickCapturePetUp();
  ASSERT_TRUE(Pump([this] { return !Sent<Pb::PetCapture_Capture>(ClientType::Game, M::PetCapture).empty(); }));
}

TEST_F(CaptureWindowTest, TheWatcherSeesATeammatesThrowAndSwitchesAtMostEvery5Seconds) {
  Actor(kMe, "Ash");
  Actor(kMate, "Mia");
  Actor(9, "Bo");
  Pb::TeamInfo none;
  auto team = std::make_shared<Model::TeamInfo>(&none);
  for (int64_t id : {kMate, int64_t{9}}) {
    auto member = std::make_shared<Model::TeamInfo::TeamMember>();
    member->TeammateID = id;
    member->TeammateName = id == kMate ? "Mia" : "Bo";
    team->RecordTeammateSimpleInforDic[id] = member;
  }
  Me().m_TeamInfoData = team;
  // User 10 has no teammate record: its entry stays hidden in its place.
  WinCapturePet* win = StartCourse({State(kMe, 0, true), State(kMate, 0), State(10, 0), State(9, 1)});
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(capture()->showCaptureUserId, kMate);
  EXPECT_THAT(win->teamPlayers, ElementsAre(kMate, 10, 9));
  SceneObject* icons = At("offset/leftName/icons");
  EXPECT_EQ(icons->GetChild(0)->name(), "8");
  EXPECT_FALSE(icons->GetChild(1)->activeSelf());
  EXPECT_EQ(icons->GetChild(2)->name(), "9");
  EXPECT_TRUE(icons->GetChild(2)->activeSelf());
  EXPECT_TRUE(At("offset/leftName/names")->GetChild(2)->activeSelf());
  EXPECT_FALSE(At("offset/bottom")->activeSelf());
  // The last switch counts from 0: within the engine's first 5 s even the
  // first switch waits.
  ASSERT_LT(engine::Time::time(), 5.0);
  manager().CloseAllTips();
  win->SwitchWatchTeamPlayer(9);
  EXPECT_EQ(capture()->showCaptureUserId, kMate);
  EXPECT_THAT(TipTexts(), ElementsAre("-300456"));
  while (engine::Time::time() < 5.0) Step(0.1);
  // A teammate's throw: the presentation and the watcher's hit tip.
  Pb::Battle_PetCapture_Capture_Notify result;
  result.set_userid(kMate);
  result.set_captype(3);
  result.set_actiontype(1);
  *result.mutable_capstate() = State(kMate, 1);
  Notice(M::BattlePetCaptureCapture, result);
  ASSERT_TRUE(Pump([&] { return win->isMirvaleMoving; }));
  EXPECT_TRUE(win->hitTipObjs[0]->activeSelf());
  // Switching while the ball is thrown takes its mirror and balls away: the
  // presentation ends at once and the result follows without waiting.
  ASSERT_TRUE(StepUntil([&] { return win->mirvaleBallMove && win->mirvaleBallMove->activeSelf(); }, 100));
  win->SwitchWatchTeamPlayer(9);
  EXPECT_EQ(capture()->showCaptureUserId, 9);
  EXPECT_EQ(CaptureStage::Mirror()->name(), "player9_Mirror");
  StepFrames(3, 0.1);
  EXPECT_FALSE(win->isMirvaleMoving);
  manager().CloseAllTips();
  win->SwitchWatchTeamPlayer(kMate);
  EXPECT_EQ(capture()->showCaptureUserId, 9);
  EXPECT_THAT(TipTexts(), ElementsAre("-300456"));
  // Back after 5 s: the holder is reused, not loaded again.
  SceneObject* holder = CaptureStage::GetCapturePet(kMate);
  StepFrames(51, 0.1);
  win->SwitchWatchTeamPlayer(kMate);
  EXPECT_EQ(CaptureStage::GetCapturePet(kMate), holder);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_FALSE(CaptureStage::GetCapturePet(9)->activeSelf());
}

// A teammate's name is theirs to choose: the watcher's name row and the
// course's record line draw its tags as text.
TEST_F(CaptureWindowTest, ATeammatesNameHoldingMarkupIsDrawnAsText) {
  const std::string hostile = engine::testing::kMarkupName;
  LocalizationData::LangData.Set("-400456", "{0} left");
  Actor(kMe, "Ash");
  Actor(kMate, hostile);
  Actor(9, "Bo");
  Pb::TeamInfo none;
  auto team = std::make_shared<Model::TeamInfo>(&none);
  for (int64_t id : {kMate, int64_t{9}}) {
    auto member = std::make_shared<Model::TeamInfo::TeamMember>();
    member->TeammateID = id;
    member->TeammateName = id == kMate ? hostile : "Bo";
    team->RecordTeammateSimpleInforDic[id] = member;
  }
  Me().m_TeamInfoData = team;
  WinCapturePet* win = StartCourse({State(kMe, 0, true), State(kMate, 0), State(9, 1)});
  ASSERT_NE(win, nullptr);
  const std::string row = LabelOf(At("offset/leftName/names")->GetChild(0));
  const engine::Ref<SceneObject> lines(At("offset/bottomleft/captureList/Viewport/Content"));
  ASSERT_TRUE(lines);
  const int before = lines->childCount();
  // The mate leaves; the watcher stays on with the third player.
  Pb::Battle_PetCapture_Leave_Notify left;
  left.set_userid(kMate);
  *left.mutable_capstate() = State(kMate, 0, true);
  Notice(M::BattlePetCaptureLeave, left);
  ASSERT_TRUE(Pump([&] { return lines && lines->childCount() > before; }));
  const std::string line = LabelOf(lines->GetChild(lines->childCount() - 1));
  const std::pair<const char*, std::string> cases[] = {{"the name row", row}, {"the leave line", line}};
  for (const auto& [name, drawn] : cases) EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(drawn)) << name;
}

// Another thrower's record line says caught or missed by the notice's own
// flag, whatever the state it carries says.
TEST_F(CaptureWindowTest, AnotherThrowersLineFollowsTheNoticesOwnCatchFlag) {
  LocalizationData::LangData.Set("-400454", "{0} caught {2}");
  LocalizationData::LangData.Set("-400455", "{0} missed");
  Actor(kMe, "Ash");
  Actor(kMate, "Bo");
  WinCapturePet* win = StartCourse({State(kMe, 0), State(kMate, 0)});
  ASSERT_NE(win, nullptr);
  const engine::Ref<SceneObject> lines(At("offset/bottomleft/captureList/Viewport/Content"));
  ASSERT_TRUE(lines);
  struct Case {
    bool notice, state;
    const char* line;
  };
  for (const Case c : {Case{true, false, "Bo caught"}, Case{false, true, "Bo missed"}}) {
    SCOPED_TRACE(c.line);
    const int before = lines->childCount();
    Pb::Battle_PetCapture_Capture_Notify result;
    result.set_userid(kMate);
    result.set_captype(1);
    result.set_issuc(c.notice);
    *result.mutable_capstate() = State(kMate, 1);
    result.mutable_capstate()->set_issuc(c.state);
    Notice(M::BattlePetCaptureCapture, result);
    ASSERT_TRUE(Pump([&] { return lines && lines->childCount() > before; }));
    EXPECT_EQ(LabelOf(lines->GetChild(lines->childCount() - 1)).rfind(c.line, 0), 0u)
        << LabelOf(lines->GetChild(lines->childCount() - 1));
  }
}

TEST_F(CaptureWindowTest, AutomaticCaptureCountsDownBuysOnEveryAttemptUntilABallIsHeldAndCancelSwitchesItOff) {
  Actor(kMe, "Ash");
  auto& setting = Me().m_HangupData->HangupSettingData;
  setting.IsAutoCapOnline = true;
  setting.IsAutoBuy = true;
  setting.BallDataList = {1, 0, 0};
  setting.SetBallList();
  // A price in another currency than gold or diamonds is bought all the same.
  auto shop = std::make_shared<Config::ShopContentItem>();
  shop->sale = {5, 10};
  Config::ShopContentItem::ShopConfigDic.Set(kBalls[0], shop);
  WinCapturePet* win = StartCourse({State(kMe, 0)});
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(StepUntil([&] { return win->Cancel_autoCatch->activeSelf(); }, 100));
  EXPECT_EQ(LabelOf(win->Cancel_autoCatch->Find("Text")), "-200302(3s)");
  // No ball: every attempt (one each 0.5 s) buys one while none is held;
  // the fake brings the ball with the bag's change 100 ms after each.
  captureScript_->SetBagDelay(std::chrono::milliseconds(100));
  const auto bought = [this] { return Sent<Pb::Shop_BuyItem>(ClientType::Game, M::ShopBuyItem).size(); };
  StepFrames(60, 0.1);
  ASSERT_TRUE(Arrive([&] { return bought() >= 2; }));
  for (const auto& buy : Sent<Pb::Shop_BuyItem>(ClientType::Game, M::ShopBuyItem)) {
    EXPECT_EQ(buy.id(), kBalls[0]);
    EXPECT_EQ(buy.num(), 1);
  }
  // The ball arrives (10301): the next attempt throws it, and the fake's
  // answer (with a field the client does not know) redraws the rates.
  const auto thrown = [this] { return !Sent<Pb::PetCapture_Capture>(ClientType::Game, M::PetCapture).empty(); };
  for (int i = 0; i < 400 && !thrown(); ++i) {
    Step(0.05);
    fixtures::GameServer::WaitFor(thrown, std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(Sent<Pb::PetCapture_Capture>(ClientType::Game, M::PetCapture).empty());
  EXPECT_EQ(Sent<Pb::PetCapture_Capture>(ClientType::Game, M::PetCapture)[0].captype(), 1);
  // Cancel sends the setting with automatic capture off.
  win->OnClickCancalCapture();
  ASSERT_TRUE(Pump([this] { return !Sent<Pb::Setting>(ClientType::Game, M::HangupSet).empty(); }));
  EXPECT_FALSE(Sent<Pb::Setting>(ClientType::Game, M::HangupSet)[0].autocap());
}

TEST_F(CaptureWindowTest, TheSettingsWindowNumbersBallsAndSavesItsEditsOnEveryCloseAndAnyAnswerClosesIt) {
  auto opener = std::make_shared<Model::Setting>();
  opener->BallDataList = {1, 2, 3};
  opener->SetBallList();
  auto open = [&] {
    manager().CreateWindow(BundlePath::battle_ui, MainWinFile::autoCaptureSet, "WinAutoCaptureSet")
        ->SetParam(std::any(std::vector<std::any>{std::any(opener), std::any(WinAutoCaptureSet::AutoCaptureSetType::OFF_LINE)}))
        .Open();
    EXPECT_TRUE(StepUntil([&] { return manager().GetWindow<WinAutoCaptureSet>() != nullptr; }, 300));
    StepWithIo(2);
    return manager().GetWindow<WinAutoCaptureSet>();
  };
  WinAutoCaptureSet* win = open();
  ASSERT_NE(win, nullptr);
  SceneObject* super = win->autoBalls[1].get();
  win->ClickBall(false, super);
  EXPECT_EQ(win->autoBallSort, (std::array<int32_t, 3>{1, 0, 2}));
  win->ClickBall(false, super);
  EXPECT_EQ(win->autoBallSort, (std::array<int32_t, 3>{1, 3, 2}));
  EXPECT_EQ(LabelOf(super->Find("select/count")), "3");
  EXPECT_FALSE(win->gameObject()->Find("offset/autoCapture/open")->activeSelf());
  // Every save writes the edits into the opener's setting and sends them;
  // the answer closes the window, and a refusal leaves the edits in place.
  win->ClickClose();
  EXPECT_EQ(opener->BallDataList, (std::vector<int32_t>{1, 3, 2}));
  win->ClickClose();
  ASSERT_TRUE(Pump([this] { return Sent<Pb::Setting>(ClientType::Game, M::HangupSet).size() == 2; }));
  for (const auto& sent : Sent<Pb::Setting>(ClientType::Game, M::HangupSet))
    EXPECT_THAT(sent.balldata(), ElementsAre(1, 3, 2));
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::HangupSet, Sent<Pb::Setting>(ClientType::Game, M::HangupSet)[0], 9));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinAutoCaptureSet>() == nullptr; }));
  EXPECT_EQ(opener->BallDataList, (std::vector<int32_t>{1, 3, 2}));
}

// A first-time player's setting uses no ball: the window starts it with the
// common ball first in the ordinary list, in the opener's setting as well.
TEST_F(CaptureWindowTest, TheSettingsWindowStartsASettingWithoutBallsWithTheCommonBallFirst) {
  auto opener = std::make_shared<Model::Setting>();
  manager()
      .CreateWindow(BundlePath::battle_ui, MainWinFile::autoCaptureSet, "WinAutoCaptureSet")
      ->SetParam(
          std::any(std::vector<std::any>{std::any(opener), std::any(WinAutoCaptureSet::AutoCaptureSetType::LINE)}))
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinAutoCaptureSet>() != nullptr; }, 300));
  StepWithIo(2);
  WinAutoCaptureSet* win = manager().GetWindow<WinAutoCaptureSet>();
  EXPECT_EQ(opener->BallDataList, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_TRUE(win->autoBalls[0]->Find("select")->activeSelf());
  EXPECT_EQ(LabelOf(win->autoBalls[0]->Find("select/count")), "1");
  for (const auto& ball : win->highPetBalls) EXPECT_FALSE(ball->Find("select")->activeSelf());
}

// The zone the test pins is one of the engine's statics, put back after it.
class CaptureRecordTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::RegisterEngineStatics(); }
  void TearDown() override { engine::ResetStatics(); }
};

TEST_F(CaptureRecordTimeTest, TheEpochReadsInThePhonesLocalTime) {
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  EXPECT_EQ(WinAutoCaptureSet::RecordTime(0), "01/01  08:00");
}

}  // namespace
