// The NPC plug-ins that talk to the game server, on the drama stack (the
// task controller lives with the dramas): the challenge mark following the
// pushed counts (70802), the task rows' accept and submit (70004, 70005),
// and the ranking screens' showcase (30602) on the fake server.
#include <gtest/gtest.h>

#include <filesystem>

#include "DramaFixture.h"
#include "actors/Npc.h"
#include "actors/NpcRankModelManager.h"
#include "actors/NpcTaskGrid.h"
#include "model/User.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/rank/NDCRank.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/PointerEventData.h"
#include "protocol/task/task.pb.h"
#include "fixtures/gameserver/NpcShowScript.h"
#include "support/InertMarkup.h"
#include "model/Club.h"
#include "model/TaskManager.h"
#include "ui/models/UICharacterModel.h"
#include "support/PackedBundle.h"

namespace dramatest {
namespace {

using Board = NpcRankModelManager::BigScreenType;
constexpr int32_t kNpc = 600;

class NpcServerTest : public DramaFixture {
 protected:
  void RegisterTypes() override {
    DramaFixture::RegisterTypes();
    NDCRank::Register();
  }
  void SetUp() override {
    DramaFixture::SetUp();
    if (HasFatalFailure()) return;
    show_ = std::make_unique<fixtures::NpcShowScript>(*server_);
    Pack("commonui", {{"templates/FX_renwutishi_09.json", R"({"name": "FX_renwutishi_09"})"}});
    Pack("npcs", {{"templates/100000.json", R"({"name": "100000", "children": [{"name": "HUD"}]})"},
                  {"templates/100008.json", Screen()}});
    Pack("rank_ui", {{"templates/RankCamera.json", R"({"name": "RankCamera", "components": [{"type": "Camera"}]})"}});
  }
  void TearDown() override {
    Config::NPCData::NPCDataConfigDic.Clear();
    show_.reset();
    DramaFixture::TearDown();
  }
  static std::string Board(const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Canvas"}], "children": [
      {"name": "rankRoot", "children": [{"name": "RawImage", "components": [{"type": "RawImage"}]},
        {"name": "Desc", "children": [{"name": "Name", "components": [{"type": "Text"}]},
          {"name": "PlayName", "components": [{"type": "Text"}]},
          {"name": "PlayValue", "components": [{"type": "Text"}]}]}]}]})";
  }
  static std::string Screen() {
    return R"({"name": "100008", "children": [)" + Board("Fashion") + "," + Board("Pet") + "," + Board("Power") +
           "," + Board("Mount") + "," + Board("Arena") + "]}";
  }
  NPC* MakeNpc(int32_t id, int32_t body, std::vector<int32_t> shops) {
    auto row = std::make_shared<Config::NPCData>(id);
    row->npc_type = 4;
    row->npc_body = body;
    row->height = 2;
    row->shop_type.Assign(shops);
    Config::NPCData::NPCDataConfigDic.Set(id, row);
    NPC* npc = CharacterManager::Singleton().CreateLocalNpc(*row);
    npc->LoadModelAsync();
    EXPECT_TRUE(Until([&] { return npc->mainBody.get() != nullptr; }));
    return npc;
  }
  // The board a screen shows: the one whose canvas is on.
  static std::optional<int> ShownBoard(NPC* screen) {
    engine::SceneObject* model = screen->gameObject()->GetChild(0);
    std::optional<int> shown;
    for (int i = 0; i < 5; ++i) {
      auto* canvas = model->Find(NpcBigScreen::kBoards[i])->GetComponent<engine::Canvas>();
      if (canvas->enabled()) {
        if (shown) return std::nullopt;  // two on: not a board
        shown = i;
      }
    }
    return shown;
  }
  static std::string PlayName(NPC* screen, int board) {
    return screen->gameObject()->GetChild(0)->Find(NpcBigScreen::kBoards[board])->Find("rankRoot/Desc/PlayName")
        ->GetComponent<engine::Text>()->text();
  }

  std::unique_ptr<fixtures::NpcShowScript> show_;
};

TEST_F(NpcServerTest, TheChallengeMarkFollowsThePushedCounts) {
  Model::User::Me->m_NPCChallengeinfoData = std::make_shared<Model::NpcChallengeInfo>(nullptr);
  Model::User::Me->m_NPCChallengeinfoData->ChallengeInfoDic[kNpc] = 0;
  NPC* npc = MakeNpc(kNpc, 100000, {12});
  NpcChallange* challenge = npc->ChallangePlugin.get();
  ASSERT_TRUE(challenge);
  // Count 0 at the start: loaded and shown; 0 -> 1: hidden.
  ASSERT_TRUE(Until([&] { return challenge->Tip() && challenge->Tip()->activeSelf(); }));
  ASSERT_TRUE(show_->PushChallengeCounts({{kNpc, 1}}));
  ASSERT_TRUE(Until([&] { return Model::User::Me->m_NPCChallengeinfoData->ChallengeInfoDic.at(kNpc) == 1; }));
  ASSERT_TRUE(Until([&] { return !challenge->Tip()->activeSelf(); }));
  // An NPC missing from the counts counts 0.
  ASSERT_TRUE(show_->PushChallengeCounts({{kNpc + 1, 4}}));
  ASSERT_TRUE(Until([&] { return challenge->Tip()->activeSelf(); }));
}

TEST_F(NpcServerTest, TaskRowsAcceptOrSubmitAtOnceWithoutATalkAndOpenTheTalkOtherwise) {
  struct Case {
    int32_t state;
    int32_t receiveTalk, referTalk;
    PbID::MessageId sent;  // Ping: nothing
    int32_t talk;
  };
  const Case cases[] = {
      {2, 0, 0, PbID::Message::TaskAccept, 0},
      {2, 7, 0, PbID::Message::Ping, 7},
      {4, 0, 0, PbID::Message::TaskSubmit, 0},
      {4, 0, 8, PbID::Message::Ping, 8},
  };
  std::vector<int32_t> talks;
  NpcTaskGridHooks::showTaskSpeak = [&](Model::Task&, const Config::Ptr<Config::TaskSpeak>& speak) {
    talks.push_back(speak ? speak->talk_id : -1);
  };
  for (int32_t talk : {7, 8}) Config::TaskSpeak::TaskSpeakConfigDic.Set(talk, std::make_shared<Config::TaskSpeak>(talk, kNpc));
  int32_t taskId = 90001;
  for (const auto& c : cases) {
    auto row = std::make_shared<Config::Task>();
    row->id = taskId;
    row->type = 3;
    row->receive_talk = c.receiveTalk;
    row->refer_talk = c.referTalk;
    Config::Task::TaskConfigs.Set(taskId, row);
    Pb::TaskState state;
    state.set_taskid(taskId);
    state.set_state(c.state);
    ASSERT_TRUE(Model::User::Me->m_TaskManager->AddOrUpdateTask(state, false));
    auto* rowObject = engine::SceneObject::Create("row");
    for (const char* child : {"Conduct", "performable", "Receive"}) {
      auto* marker = engine::SceneObject::Create(child);
      marker->AddComponent<engine::Image>();
      marker->SetParent(rowObject, false);
    }
    auto* caption = engine::SceneObject::Create("Text");
    caption->AddComponent<engine::Text>();
    caption->SetParent(rowObject, false);
    auto* grid = rowObject->AddComponent<NpcTaskGrid>();
    grid->taskId = taskId;
    engine::Ref<NpcTaskGrid> ref(grid);
    StepWithIo(2);
    EXPECT_EQ(grid->Marker(NpcTaskGrid::Btn_type::Receive)->activeSelf(), c.state == 2);
    EXPECT_EQ(grid->Marker(NpcTaskGrid::Btn_type::Conduct)->activeSelf(), c.state == 4);
    talks.clear();
    engine::PointerEventData click;
    grid->OnClick(click);
    if (c.sent != PbID::Message::Ping) {
      auto sentIds = [&] {
        std::vector<int32_t> ids;
        if (c.sent == PbID::Message::TaskAccept)
          for (const auto& m : server_->ReceivedAs<Pb::Task_Accept>(ClientType::Game, c.sent)) ids.push_back(m.taskid());
        else
          for (const auto& m : server_->ReceivedAs<Pb::Task_Submit>(ClientType::Game, c.sent)) ids.push_back(m.taskid());
        return ids;
      };
      ASSERT_TRUE(Until([&] { return !sentIds().empty() && sentIds().back() == taskId; }));
      const int32_t bodies = sentIds().back();
      EXPECT_EQ(bodies, taskId);
      EXPECT_TRUE(talks.empty());
    } else {
      EXPECT_EQ(talks, std::vector<int32_t>{c.talk});
    }
    StepWithIo(2);
    EXPECT_FALSE(ref) << "the row closes";
    ++taskId;
  }
}

// The champions' figures are the sample package's "man" and "woman".
class ShowcaseTest : public NpcServerTest {
 protected:
  // Steps 1 s frames (the boards change every 5 s) with time for the peer.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) StepAtRest(1.0);
  }
  // The boards shown by `screen` at each of the next `count` 5 s steps.
  std::vector<int> Boards(NPC* screen, int count) {
    std::vector<int> seen;
    for (int i = 0; i < count; ++i) {
      Seconds(5);
      seen.push_back(ShownBoard(screen).value_or(-1));
    }
    return seen;
  }
  // Until the first board (power) is up on `screen`, then 2 s into it, so
  // that samples every 5 s fall in the middle of the boards.
  void UntilShowing(NPC* screen) {
    ASSERT_TRUE(Until([&] { return ShownBoard(screen) == static_cast<int>(Board::超能力冠军榜); }, 600));
    Seconds(2);
  }
};

TEST_F(ShowcaseTest, FiveBoardsFiveSecondsApartOnEveryScreenAndFreshChampionsAfterTwentyPasses) {
  NPC* a = MakeNpc(kNpc, 100008, {8});
  NPC* b = MakeNpc(kNpc + 1, 100008, {8});
  UntilShowing(a);
  NpcRankModelManager* manager = NpcRankModelManager::Instance();
  EXPECT_TRUE(manager->IsInitialize);
  ASSERT_TRUE(manager->rt);
  EXPECT_EQ(manager->rt->width(), 640);
  EXPECT_EQ(manager->rt->name(), NpcRankModelManager::kTextureName);
  EXPECT_EQ(manager->Camera()->GetComponent<engine::Camera>()->targetTexture(), manager->rt);
  EXPECT_EQ(show_->requests(), 1);
  // Power, mount, arena, fashion, pet; both screens alike.
  const std::vector<int> order{3, 4, 0, 1, 2, 3};
  std::vector<int> seenA, seenB;
  for (int i = 0; i < 6; ++i) {
    Seconds(5);
    seenA.push_back(ShownBoard(a).value_or(-1));
    seenB.push_back(ShownBoard(b).value_or(-1));
  }
  EXPECT_EQ(seenA, order);
  EXPECT_EQ(seenB, order);
  EXPECT_EQ(PlayName(a, 2), "champion3");
  EXPECT_EQ(PlayName(a, 4), "player5");  // the arena shows the user name
  auto* raw = a->gameObject()->GetChild(0)->Find("Power/rankRoot/RawImage")->GetComponent<engine::RawImage>();
  EXPECT_EQ(raw->texture(), manager->rt);
  // Only the board on show (mount, without a mount) has its figure active.
  const auto* mount = manager->Model(Board::坐骑冠军榜);
  const auto* pet = manager->Model(Board::宠物冠军榜);
  ASSERT_TRUE(mount && pet && mount->Role && pet->Role);
  EXPECT_TRUE(mount->Role->gameObject()->activeSelf());
  EXPECT_FALSE(pet->Role->gameObject()->activeSelf());
  EXPECT_EQ(mount->Role->gameObject()->parent(), manager->Camera());
  EXPECT_FALSE(mount->Fellow);
  // 20 passes of 25 s, then a fresh request.
  Seconds(20 * 25 - 30 + 5);
  ASSERT_TRUE(Until([&] { return show_->requests() == 2; }));
}

// The champions are players: their boards draw the names' tags as text.
TEST_F(ShowcaseTest, AChampionsNameHoldingMarkupIsDrawnAsText) {
  auto answer = fixtures::NpcShowScript::Champions();
  answer.mutable_powerfirst()->mutable_user()->set_nick(engine::testing::kMarkupName);
  answer.mutable_arenafirst()->set_username(engine::testing::kMarkupName);
  show_->SetAnswer(answer);
  NPC* screen = MakeNpc(kNpc, 100008, {8});
  UntilShowing(screen);
  EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(PlayName(screen, 2))) << "the power board";
  Seconds(10);  // past the mount board to the arena's
  ASSERT_EQ(ShownBoard(screen), static_cast<int>(Board::竞技场冠军榜));
  EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(PlayName(screen, 4))) << "the arena board";
}

TEST_F(ShowcaseTest, AMissingPetBoardLeavesTheFashionBoardUpForTenSecondsAndOddSexesSkipTheirBoard) {
  auto answer = fixtures::NpcShowScript::Champions();
  answer.clear_petfirst();
  answer.mutable_arenafirst()->set_sex(3);
  show_->SetAnswer(answer);
  NPC* screen = MakeNpc(kNpc, 100008, {8});
  UntilShowing(screen);
  NpcRankModelManager* manager = NpcRankModelManager::Instance();
  EXPECT_TRUE(manager->IsInitialize);
  EXPECT_FALSE(manager->Model(Board::宠物冠军榜));
  EXPECT_FALSE(manager->Model(Board::竞技场冠军榜));  // no figure for sex 3
  // Mount, arena (its texts, no figure), fashion, fashion again, power.
  EXPECT_EQ(Boards(screen, 5), (std::vector<int>{3, 4, 0, 0, 2}));
}

TEST_F(ShowcaseTest, ANewAnswerStartsARotationBesideTheRunningOneAndAnErrorKeepsTheScreens) {
  NPC* screen = MakeNpc(kNpc, 100008, {8});
  UntilShowing(screen);
  NpcRankModelManager* manager = NpcRankModelManager::Instance();
  const auto* fashion = manager->Model(Board::时装冠军榜);
  ASSERT_TRUE(fashion && fashion->Role);
  const engine::Ref<UICharacterModel> oldRole = fashion->Role;
  const std::vector<int32_t> builtIn = fashion->EquipFashion;
  Seconds(7);  // 9 s into the first rotation: its mount board
  // The same champions with new fashions: a second rotation starts at its
  // power board, while the first goes on to its arena board at 10 s.
  auto answer = fixtures::NpcShowScript::Champions();
  for (int id : {101, 102}) answer.mutable_fashiondressfirst()->mutable_user()->add_equipfashiondresses(id);
  show_->SetAnswer(answer);
  manager->RequestRank();
  ASSERT_TRUE(Until([&] { return ShownBoard(screen) == static_cast<int>(Board::超能力冠军榜); }, 30));
  Seconds(1);
  EXPECT_EQ(ShownBoard(screen), static_cast<int>(Board::竞技场冠军榜));
  // The fashion figure is kept and re-dressed at its showings; the ids of
  // its build stay (so every later showing dresses it again).
  Seconds(10);
  EXPECT_EQ(manager->Model(Board::时装冠军榜)->Role, oldRole);
  EXPECT_EQ(manager->Model(Board::时装冠军榜)->EquipFashion, builtIn);
  EXPECT_NE(builtIn, (std::vector<int32_t>{101, 102}));
  // An error answer starts nothing: the rotations under way go on. The
  // ranking controller logs the refusal.
  ExpectError("====================>>>500");
  show_->SetError(500);
  manager->RequestRank();
  ASSERT_TRUE(Until([&] { return show_->requests() == 3; }));
  StepWithIo(5);
  EXPECT_TRUE(manager->rotating());
}

}  // namespace
}  // namespace dramatest
