// The NPC plug-ins: task marks by priority and their one-load-at-a-time
// rule, the challenge mark, the gashapon machines, the mailbox effect and
// the camp guard.
#include <gtest/gtest.h>

#include <set>

#include "ActorTestSupport.h"
#include "actors/Npc.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "model/Club.h"
#include "model/Gashapon.h"
#include "model/Mail.h"
#include "model/Task.h"
#include "net/Messenger.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/task/task_records.pb.h"
#include "qz/Tools.h"
#include "tables/ItemTables.h"
#include "tables/TaskTables.h"

namespace actortest {
namespace {

using Tip = NpcTaskPlug::TaskTip_type;
// Default row id, map id and task giver alike, so a task from MakeTask without NPC arguments
// belongs to the NPC from MakeNpc without an id. Tests with several NPCs count up from here.
constexpr int32_t kNpc = 500;

class NpcPlugsTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // A fixed seed keeps random draws the same from run to run, which matters where a test
    // compares the exact set of values seen.
    Qz::Tools::CRandom() = engine::Random(3);
    modeltest::Files marks;
    // Each template's root carries the name of its file, so a loaded mark can be told by its name
    // alone.
    for (int i = 1; i <= 9; ++i) {
      const std::string name = "FX_renwutishi_0" + std::to_string(i);
      marks["templates/" + name + ".json"] = R"({"name": ")" + name + R"("})";
    }
    AddBundle("commonui", marks);
    // The body 100000 brings the HUD child under which the challenge mark is expected to hang. The
    // screen material is a file of its own because the machine's renderers refer to it by name.
    AddBundle("npcs", {{"templates/100000.json", R"({"name": "100000", "children": [{"name": "HUD"}]})"},
                       {"templates/100001.json", Gashapon()},
                       {"templates/100002.json", Mailbox()},
                       {"screen.mat.json", R"({"shader": "Standard"})"}});
    AddBundle("fx_tip", {{"templates/FX_BOSS.json", R"({"name": "halo"})"},
                         {"templates/youxiang.json", R"({"name": "mailfx"})"}});
    // The three icons differ only in x, so the texture offset seen on a screen tells which one was
    // drawn: 0, 16 and 32 of 64 give 0, 0.25 and 0.5.
    AddBundle("prop_icon", {{"icon_a.texture.json", Icon(0)},
                            {"icon_b.texture.json", Icon(16)},
                            {"icon_c.texture.json", Icon(32)}});
  }
  // These tables are static and outlive the fixture. Rows left in them would be found by the next
  // test, which uses the same ids again.
  void TearDown() override {
    Config::NPCData::NPCDataConfigDic.Clear();
    Config::Task::TaskConfigs.Clear();
    Config::PropData::petIconID.clear();
    ActorTest::TearDown();
  }
  // A 16 x 16 sprite at x of a 64 x 32 atlas (each its own texture here,
  // described as the atlas's area).
  static std::string Icon(int x) {
    // For x = 16 the area starts at 16/64 = 0.25 and 8/32 = 0.25 and spans 16/64 = 0.25 by 16/32 =
    // 0.5. The gashapon test expects these fractions as offset and scale.
    return R"({"width": 64, "height": 32, "sprite": {"rect": [)" + std::to_string(x) + R"(, 8, 16, 16]}})";
  }
  static std::string Screen() {
    return R"({"name": "niudan", "children": [{"name": "Object002", "components": [
             {"type": "MeshRenderer", "fields": {"materials": ["screen"]}}]}]})";
  }
  static std::string Gashapon() {
    // Both machines hold a screen of the same name, so a lookup has to go through the machine's
    // own node to tell screen 1 from screen 2.
    return R"({"name": "100001", "children": [{"name": "niudanji", "children": [)" + Screen() +
           R"(]}, {"name": "niudanji_2", "children": [)" + Screen() + "]}]}";
  }
  static std::string Mailbox() {
    return R"({"name": "100002", "children": [{"name": "daoju_a_04", "components": [{"type": "MeshRenderer"}]}]})";
  }

  // A server NPC of kind 4 (no walking, always active) with the model
  // `body` and the shop functions given.
  NPC* MakeNpc(int32_t body, std::vector<int32_t> shops = {}, int32_t id = kNpc) {
    // The row must be in the table before the NPC is created, because the server record below
    // carries only ids and a position. The shop functions decide which plug-ins the tests find: 12
    // the challenge, 5 the gashapon, 9 the mailbox.
    auto row = std::make_shared<Config::NPCData>(id);
    row->npc_type = 4;
    row->npc_body = body;
    row->height = 2;
    row->radius = 0.5f;
    row->npc_position = {0, 0, 20};
    row->shop_type.Assign(shops);
    Config::NPCData::NPCDataConfigDic.Set(id, row);
    Pb::WorldMap_NpcFullData full;
    full.mutable_basedata()->set_mapnpcid(id);
    full.mutable_basedata()->set_protoid(id);
    full.mutable_basedata()->mutable_pos()->set_z(20);
    return CharacterManager::Singleton().CreateServerNpc(full);
  }
  NPC* MakeLoadedNpc(int32_t body = 100000, std::vector<int32_t> shops = {}) {
    NPC* npc = MakeNpc(body, std::move(shops));
    // The model arrives some frames after creation. Callers of this helper may use mainBody at
    // once, while callers of MakeNpc have to wait for themselves.
    StepUntil([&] { return npc->mainBody.get() != nullptr; });
    return npc;
  }

  // A task of `type` in `state` given at `accept` and handed in at `submit`.
  static std::shared_ptr<Model::Task> MakeTask(int32_t id, int32_t type, int32_t state, int32_t accept = kNpc,
                                               int32_t submit = kNpc) {
    // The state record names its task by id only, so the row is stored first. Tasks that exist
    // together need different ids, or they would share one row.
    auto row = std::make_shared<Config::Task>();
    row->id = id;
    row->type = type;
    row->acceptNpcId = accept;
    row->submitNpcId = submit;
    Config::Task::TaskConfigs.Set(id, row);
    Pb::TaskState pb;
    pb.set_taskid(id);
    pb.set_state(state);
    return std::make_shared<Model::Task>(pb);
  }
  // The mark kinds shown now.
  static std::vector<Tip> Shown(const NpcTaskPlug& plug) {
    // Kinds are gathered in ascending order, so a comparison with a one-element list also proves
    // that no second mark is visible.
    std::vector<Tip> shown;
    for (int i = 1; i <= 8; ++i)
      if (auto* mark = plug.TipObject(static_cast<Tip>(i)); mark && mark->activeSelf()) shown.push_back(static_cast<Tip>(i));
    return shown;
  }
  static int Loaded(const NpcTaskPlug& plug) {
    int n = 0;
    // Counts marks that exist, hidden ones included. That tells a mark that was never loaded from
    // one loaded and then switched off.
    for (int i = 1; i <= 8; ++i) n += plug.TipObject(static_cast<Tip>(i)) != nullptr;
    return n;
  }
  void Settle(NpcTaskPlug& plug) {
    // The first frame gives a pending evaluation the chance to start its load. Asked straight
    // away, IsLoadingTip could still be false and the wait would end too early. The last frames
    // let the finished mark be placed and switched.
    StepFrames(1);
    StepUntil([&] { return !plug.IsLoadingTip(); });
    StepFrames(4);
  }
  static void SetCount(int64_t npcId, int32_t count) {
    auto& me = *Model::User::Me;
    // The holder is made only when missing, so counts already set for other NPCs stay. The
    // dictionary has 32-bit keys, hence the cast.
    if (!me.m_NPCChallengeinfoData) me.m_NPCChallengeinfoData = std::make_shared<Model::NpcChallengeInfo>(nullptr);
    me.m_NPCChallengeinfoData->ChallengeInfoDic[static_cast<int32_t>(npcId)] = count;
  }
};

TEST_F(NpcPlugsTest, TaskMarksFollowTheirPriority) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<Model::Task>> tasks;
    Tip expected;
  };
  int id = 1;
  // The running id gives each task of the whole case table its own row, as all of them are built
  // before the first case runs.
  auto task = [&](int32_t type, int32_t state, int32_t accept = kNpc, int32_t submit = kNpc) {
    return MakeTask(id++, type, state, accept, submit);
  };
  // As the labels show, state 2 is ready to accept, 4 ready to submit, 1 just activated, 3 in
  // progress and 5 done. In "main accept" the branch task is handed in at NPC 9, so it does not
  // count here and the main task's mark wins. COUNT stands for no mark at all.
  const Case cases[] = {
      {"main submit beats branch accept", {task(3, 2), task(2, 4)}, Tip::FX_renwutishi_04},
      {"main accept", {task(1, 2), task(3, 4, kNpc, 9)}, Tip::FX_renwutishi_02},
      {"branch submit beats branch accept", {task(7, 2), task(11, 4)}, Tip::FX_renwutishi_05},
      {"branch accept", {task(12, 2)}, Tip::FX_renwutishi_07},
      {"ring submit", {task(6, 4), task(6, 2)}, Tip::FX_renwutishi_03},
      {"ring accept", {task(6, 2)}, Tip::FX_renwutishi_01},
      {"just activated here", {task(3, 1), task(6, 3, 9, 9)}, Tip::FX_renwutishi_08},
      {"in progress anywhere", {task(6, 3, 9, 9)}, Tip::FX_renwutishi_06},
      {"branch submit elsewhere", {task(3, 4, kNpc, 9)}, Tip::COUNT},
      {"daily accept", {task(4, 2)}, Tip::COUNT},
      {"done", {task(2, 5)}, Tip::COUNT},
  };
  NPC* npc = MakeLoadedNpc();
  NpcTaskPlug* plug = npc->TaskPlugin.get();
  ASSERT_TRUE(plug);
  for (const auto& c : cases) {
    // The iterator moves on before RemoveTask runs, because the call takes the entry out of the
    // list being walked. The plug-in itself is kept, so each case starts with the marks the
    // earlier ones loaded.
    for (auto it = plug->taskList.begin(); it != plug->taskList.end();) plug->RemoveTask(*(it++)->second);
    for (const auto& t : c.tasks) plug->AddTask(t);
    Settle(*plug);
    // COUNT becomes an empty list, so the cases without a mark also check that the previous case's
    // mark was switched off.
    const std::vector<Tip> expected =
        c.expected == Tip::COUNT ? std::vector<Tip>{} : std::vector<Tip>{c.expected};
    EXPECT_EQ(Shown(*plug), expected) << c.what;
  }
  // Marks stand over the model's head and are named like their asset.
  engine::SceneObject* mark = plug->TipObject(Tip::FX_renwutishi_04);
  // This mark was loaded for the first case. It is still held here although the last case shows
  // nothing: marks are hidden, not destroyed.
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->parent(), npc->mainBody.get());
  EXPECT_EQ(mark->name(), "FX_renwutishi_04");
  // The 2 is the height MakeNpc writes into the row, and 1.2 is the gap above it.
  EXPECT_FLOAT_EQ(mark->localPosition().y, 2 + 1.2f);
}

TEST_F(NpcPlugsTest, TwoEvaluationsInOneFrameLoadOnlyTheLaterMark) {
  NPC* npc = MakeLoadedNpc();
  NpcTaskPlug* plug = npc->TaskPlugin.get();
  // No frame passes between the two calls, so the second evaluation comes before the first has
  // loaded its mark.
  plug->AddTask(MakeTask(1, 6, 2));  // ring accept
  plug->AddTask(MakeTask(2, 2, 4));  // main submit
  Settle(*plug);
  // Shown alone would not notice a ring mark that was loaded and then hidden; the count of
  // existing marks does.
  EXPECT_EQ(Loaded(*plug), 1);
  EXPECT_EQ(Shown(*plug), std::vector<Tip>{Tip::FX_renwutishi_04});

  // A task added while its model is missing waits for the model.
  NPC* later = MakeNpc(100000, {}, kNpc + 1);
  // Only the accepting NPC is set to the new one. The submitting NPC stays kNpc, which does not
  // matter in state 2.
  later->TaskPlugin->AddTask(MakeTask(3, 6, 2, kNpc + 1));
  StepUntil([&] { return later->mainBody.get() != nullptr; });
  Settle(*later->TaskPlugin);
  EXPECT_EQ(Shown(*later->TaskPlugin), std::vector<Tip>{Tip::FX_renwutishi_01});
}

TEST_F(NpcPlugsTest, TheChallengeMarkLoadsOnlyAtAStartCountOfZeroAndIsThenOnlySwitched) {
  // Counts are kept under the NPC's id (a server NPC's is its registry key).
  const int64_t key = CharacterManager::NpcKey(kNpc);
  // The message carries an empty record, so the count has to be in the user's data before it is
  // sent.
  auto notify = [&](NPC* npc, int32_t count) {
    SetCount(key, count);
    npc->gameObject()->SendMessage(NpcChallange::kView.name, std::make_shared<Pb::NpcChallengeInfo>());
  };
  {
    // Count 1 at the start: nothing is loaded, and a later count of 0 shows
    // nothing until the NPC is made again.
    SetCount(key, 1);
    NPC* npc = MakeLoadedNpc(100000, {12});
    // Guards the test's own premise: if the NPC had another id, the counts stored under key would
    // not concern it and the checks below would prove nothing.
    ASSERT_EQ(npc->id, key);
    NpcChallange* challenge = npc->ChallangePlugin.get();
    ASSERT_TRUE(challenge);
    StepFrames(5);
    notify(npc, 0);
    StepFrames(10);
    EXPECT_FALSE(challenge->Tip());
    // The first NPC has to be gone before the next block creates another one under the same id.
    npc->ClearCharacter();
    StepFrames(2);
  }
  // Set before creation, because the count at the plug-in's start decides whether the mark is
  // loaded at all.
  SetCount(key, 0);
  NPC* npc = MakeLoadedNpc(100000, {12});
  NpcChallange* challenge = npc->ChallangePlugin.get();
  ASSERT_TRUE(challenge);
  StepUntil([&] { return challenge->Tip() != nullptr; });
  EXPECT_TRUE(challenge->Tip()->activeSelf());
  EXPECT_EQ(challenge->Tip()->parent()->name(), "HUD");
  // From here on the same object is only switched: count 1 hides it and count 0 shows it, with no
  // new load to wait for.
  notify(npc, 1);
  EXPECT_FALSE(challenge->Tip()->activeSelf());
  notify(npc, 0);
  EXPECT_TRUE(challenge->Tip()->activeSelf());

  // A task hides it; removing the last task brings it back.
  auto task = MakeTask(1, 3, 2);
  // A branch task ready to accept, so its own mark 07 takes the place of the challenge mark.
  npc->TaskPlugin->AddTask(task);
  Settle(*npc->TaskPlugin);
  EXPECT_FALSE(challenge->Tip()->activeSelf());
  EXPECT_EQ(Shown(*npc->TaskPlugin), std::vector<Tip>{Tip::FX_renwutishi_07});
  npc->TaskPlugin->RemoveTask(*task);
  Settle(*npc->TaskPlugin);
  EXPECT_TRUE(challenge->Tip()->activeSelf());
  EXPECT_TRUE(Shown(*npc->TaskPlugin).empty());
  // With the count 1, the next evaluation without tasks shows it again.
  notify(npc, 1);
  EXPECT_FALSE(challenge->Tip()->activeSelf());
  // No task is left and the count is still 1, so this call alone turns the mark on again: the
  // evaluation does not look at the count.
  npc->TaskPlugin->ShowTaskTip();
  Settle(*npc->TaskPlugin);
  EXPECT_TRUE(challenge->Tip()->activeSelf());
}

// The challenge mark loads as the plug starts: an NPC whose model stands
// only after the mark arrived shows none.
TEST_F(NpcPlugsTest, AChallengeMarkArrivingBeforeTheModelIsDropped) {
  NPC* npc = MakeNpc(100000, {12});
  npc->DestroyModel();  // the model's load stopped before it began
  NpcChallange* challenge = npc->ChallangePlugin.get();
  ASSERT_TRUE(challenge);
  StepFrames(10);  // the mark has arrived by now, with no model to stand on
  ASSERT_FALSE(npc->mainBody);
  // The model now loads normally, which shows that the missing mark is due to the order of arrival
  // and not to a missing body.
  npc->LoadModelAsync();
  StepUntil([&] { return npc->mainBody.get() != nullptr; });
  StepFrames(10);
  EXPECT_FALSE(challenge->Tip());
  // Tip could be empty while a stray mark hung on the body, so the body's own tree is searched as
  // well.
  EXPECT_EQ(npc->mainBody->FindDescendant(NpcChallange::kTipAsset), nullptr);
}

TEST_F(NpcPlugsTest, GashaponMachinesShowIconsDrawnWithoutTheLastOne) {
  struct Case {
    std::vector<std::string> icons;
    std::set<float> offsets;  // x offsets seen on the screens
  };
  // The last icon of the list is never drawn unless it is the only one. With b and c only b's 0.25
  // appears, with three c's 0.5 stays out, and with an empty list no texture is set.
  const Case cases[] = {
      {{}, {}},
      {{"icon_b"}, {0.25f}},
      {{"icon_b", "icon_c"}, {0.25f}},
      {{"icon_a", "icon_b", "icon_c"}, {0.0f, 0.25f}},
  };
  int32_t id = kNpc;
  for (const auto& c : cases) {
    // The list is filled before the NPC exists, so that its set-up already finds this case's
    // icons.
    Config::PropData::petIconID = c.icons;
    NPC* npc = MakeNpc(100001, {5}, id++);
    auto* machine = npc->GetNpcPlug<NpcGashpon>();
    ASSERT_TRUE(machine);
    StepUntil([&] { return machine->isInitialize(); });
    EXPECT_EQ(machine->maxCount(), static_cast<int32_t>(c.icons.size()));
    std::set<float> seen;
    // Two flags, because the capsules have to be seen in both states; a machine stuck in either
    // one would pass a check for a single state.
    bool on = false, off = false;
    for (int frame = 0; frame < 1800; ++frame) {  // 60 s: about a dozen cycles
      Step();
      (machine->Capsules(1)->activeSelf() ? on : off) = true;
      for (int m : {1, 2}) {
        auto material = machine->Screen(m)->GetComponent<engine::Renderer>()->material();
        // A screen has no texture until an icon was put on it. With an empty list that holds for
        // the whole run, so nothing is collected.
        if (!material->GetTexture("_MainTex")) continue;
        seen.insert(material->GetTextureOffset("_MainTex").x);
        EXPECT_EQ(material->GetTextureScale("_MainTex"), (engine::Vector2{0.25f, 0.5f}));
        EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").y, 0.25f);
      }
    }
    const bool capsulesSwitched = on && off;
    EXPECT_TRUE(capsulesSwitched);
    // Equality works both ways: no unexpected icon may turn up, and with three icons both of the
    // first two have to.
    EXPECT_EQ(seen, c.offsets) << c.icons.size() << " icons";
  }
}

TEST_F(NpcPlugsTest, AGashaponRestartsItsSetUpWhenEnabledAgain) {
  Config::PropData::petIconID = {"icon_a", "icon_b"};
  NPC* npc = MakeNpc(100001, {5});
  auto* machine = npc->GetNpcPlug<NpcGashpon>();
  StepUntil([&] { return machine->isInitialize(); });
  // Disabling drops the finished set-up at once, without a frame in between, so the later wait
  // really sees a second set-up.
  machine->SetEnabled(false);
  EXPECT_FALSE(machine->isInitialize());
  machine->SetEnabled(true);
  StepUntil([&] { return machine->isInitialize(); });
  StepFrames(21);
  EXPECT_TRUE(machine->Capsules(1)->activeSelf());
}

TEST_F(NpcPlugsTest, TheMailEffectShowsOnlyOnScreenWithUnreadMail) {
  auto& me = *Model::User::Me;
  me.m_MailData = std::make_shared<Model::SimpleMail>();
  auto unread = std::make_shared<Model::SimpleMail>();
  // The user's mail is a tree: the root holds single mails by id, and one unread entry is enough
  // for the effect.
  me.m_MailData->mails[1] = unread;
  NPC* npc = MakeLoadedNpc(100002, {9});
  auto* mailbox = npc->GetNpcPlug<NpcEmail>();
  StepUntil([&] { return mailbox->Effect() != nullptr; });
  Step();
  EXPECT_FALSE(mailbox->Effect()->activeSelf());  // no camera sees it
  // A new camera at the origin has the mailbox, placed at z = 20, in front of it.
  auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
  Step();
  EXPECT_TRUE(mailbox->Effect()->activeSelf());
  unread->isRead = true;
  Step();
  EXPECT_FALSE(mailbox->Effect()->activeSelf());
  // Unread again, so that in the next check only the camera's direction can keep the effect
  // hidden.
  unread->isRead = false;
  camera->gameObject()->SetLocalEulerAngles({0, 180, 0});  // looking away
  Step();
  EXPECT_FALSE(mailbox->Effect()->activeSelf());
}

TEST_F(NpcPlugsTest, ACampGuardDoublesWithAHaloDiesOnceAndReturnsAfterTheBattle) {
  NPC* npc = MakeLoadedNpc();
  // Added by hand, as the row names no shop function. Nothing happens to the model until
  // SetModelAndHalo is called.
  auto* guard = npc->AddNpcPlug<NpcCampFightPlug>();
  guard->SetModelAndHalo();
  // The doubling takes effect at once on the NPC's object, whereas the halo has to be loaded
  // first.
  EXPECT_EQ(npc->gameObject()->localScale(), engine::Vector3::one() * 2);
  StepUntil([&] { return guard->Halo() != nullptr; });
  EXPECT_EQ(guard->Halo()->parent(), npc->gameObject());
  EXPECT_FLOAT_EQ(guard->Halo()->localPosition().y, 0.1f);
  // The local scale stays one, but the halo hangs under the doubled object and so appears at
  // double size too.
  EXPECT_EQ(guard->Halo()->localScale(), engine::Vector3::one());

  int destroyed = 0;
  Messenger::Listener listener;
  listener.AddListener<NPC*>(NPC::kModelDestroyedEvent, engine::Delegate<void(NPC*)>([&](NPC*) { ++destroyed; }));
  // Kept besides mainBody, because the NPC lets go of its reference at once while the object
  // itself lives until the next step.
  engine::Ref<engine::SceneObject> model = npc->mainBody;
  guard->CampFightNpcDead();
  // The second call must change nothing, as the guard is already dead.
  guard->CampFightNpcDead();
  // Only the model is taken down: no model-gone notice for the name plate.
  EXPECT_EQ(destroyed, 0);
  EXPECT_FALSE(npc->mainBody);
  Step();
  EXPECT_FALSE(model);
  EXPECT_FALSE(guard->Halo());
  EXPECT_EQ(npc->gameObject()->localScale(), engine::Vector3::one());
  // Dead: no halo, no model.
  guard->SetModelAndHalo();
  // A dead guard refuses a new model even when the load is asked for directly. Only the end of the
  // battle lifts that.
  npc->LoadModelAsync();
  StepFrames(5);
  EXPECT_FALSE(npc->mainBody);
  EXPECT_EQ(npc->gameObject()->localScale(), engine::Vector3::one());

  guard->CampFightFinished();
  StepUntil([&] { return npc->mainBody.get() != nullptr; });
  EXPECT_FALSE(guard->isCampFightDead);
  // The delegate refers to a local counter, so it must not stay registered once the test returns.
  listener.RemoveAllListener();
}

TEST_F(NpcPlugsTest, TheRegistrysCampSweepsTouchOnlyCampNpcsAndSpareTheBeaten) {
  NPC* standing = MakeLoadedNpc();
  NPC* beaten = MakeNpc(100000, {}, kNpc + 1);
  NPC* other = MakeNpc(100000, {}, kNpc + 2);
  StepUntil([&] { return beaten->mainBody.get() != nullptr && other->mainBody.get() != nullptr; });
  // The kind is changed on the living NPCs while their rows still say 4. The sweeps therefore go
  // by the NPC's own field.
  standing->npc_type = 14;
  beaten->npc_type = 14;
  auto* guard = standing->AddNpcPlug<NpcCampFightPlug>();
  auto* fallen = beaten->AddNpcPlug<NpcCampFightPlug>();
  other->AddNpcPlug<NpcCampFightPlug>();  // not a camp NPC: its kind is 4
  // Beaten before the sweep, so it has to be left at normal size and without a model until the
  // recovery.
  fallen->CampFightNpcDead();
  CharacterManager::Singleton().SetCampNpcModelAndHalo();
  EXPECT_EQ(standing->gameObject()->localScale(), engine::Vector3::one() * 2);
  EXPECT_EQ(beaten->gameObject()->localScale(), engine::Vector3::one());
  EXPECT_EQ(other->gameObject()->localScale(), engine::Vector3::one());
  StepUntil([&] { return guard->Halo() != nullptr; });
  // One call does both jobs: it takes size and halo from the standing guard and brings the beaten
  // one's model back.
  CharacterManager::Singleton().RecoverCampNpc();
  EXPECT_EQ(standing->gameObject()->localScale(), engine::Vector3::one());
  EXPECT_FALSE(guard->Halo());
  StepUntil([&] { return beaten->mainBody.get() != nullptr; });
  EXPECT_FALSE(fallen->isCampFightDead);
}

TEST_F(NpcPlugsTest, AHaloArrivingAfterTheBattleEndedIsStillPutOn) {
  NPC* npc = MakeLoadedNpc();
  auto* guard = npc->AddNpcPlug<NpcCampFightPlug>();
  guard->SetModelAndHalo();
  // The halo is still loading here. Ending the battle resets the size but does not cancel the
  // load, so the halo appears on an NPC of normal size.
  guard->CampFightFinished();
  StepUntil([&] { return guard->Halo() != nullptr; });
  EXPECT_EQ(npc->gameObject()->localScale(), engine::Vector3::one());
}

}  // namespace
}  // namespace actortest
