// The sample package's NPC rows on the NPC actor: one NPC of every kind and
// one per shop type, walking rows that can and cannot walk, the sample
// model's "HUD" marks and "buff01Point" shield from the package's bundles.
#include "actors/ActorTestSupport.h"
#include "actors/Npc.h"
#include "actors/NpcRankModelManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/assets/AssetBundle.h"
#include "protocol/boss/boss_records.pb.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigManager.h"

namespace actortest {
namespace {

constexpr int32_t kNpcMap = 9;
constexpr int32_t kFunctionMap = 10;  // the gashapon, mailbox and ranking screen

class PackageNpcTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : {"json", "npcs", "commonui", "skilleffect", "fx_tip"}) {
      OpenPackageBundle(name);
      if (HasFatalFailure()) return;
    }
    LoadPackageTables<Config::NPCData>();
  }
  void TearDown() override {
    Config::NPCData::NPCDataConfigDic.Clear();
    ClosePackageTables();
    ActorTest::TearDown();
  }
  static NPC* Create(const Config::NPCData& row) {
    auto& registry = CharacterManager::Singleton();
    if (row.npc_type == 1 || row.npc_type == 2 || row.npc_type == 14) return registry.CreateLocalNpc(row);
    Pb::WorldMap_NpcFullData full;
    full.mutable_basedata()->set_mapnpcid(row.tesk_id);
    full.mutable_basedata()->set_protoid(row.tesk_id);
    Pb::NpcCommonBossData boss;
    boss.set_bossid(row.tesk_id);
    boss.set_hasshield(true);
    if (row.npc_type == 5) full.mutable_basedata()->set_extradata(boss.SerializeAsString());
    return registry.CreateServerNpc(full);
  }
  // What the map's loader does for the table NPCs in sight (they start
  // switched off, having no model yet): it loads their models and, once
  // they are there, checks them again, which switches them on.
  void LoadTableNpcs(const std::map<int32_t, NPC*>& made) {
    std::vector<NPC*> table;
    for (const auto& [id, npc] : made)
      if (npc && npc->id >= 0 && npc->LocalAndDynamicActive()) table.push_back(npc);
    for (NPC* npc : table) {
      EXPECT_FALSE(npc->enabled()) << npc->tesk_id;
      npc->LoadModelAsync();
      CharacterManager::Singleton().NPCLoaded(npc);
    }
    // A row without a body has no model to wait for.
    StepUntil(
        [&] { return std::all_of(table.begin(), table.end(), [](NPC* n) { return n->mainBody || n->npc_body == 0; }); },
        120);
    for (NPC* npc : table) npc->CheckScriptActive();
    StepFrames(1);  // the plug-ins start
  }
};

TEST_F(PackageNpcTest, EveryKindShopTypeAndWalkingRowOfThePackageMakesItsNpc) {
  ExpectError("walking row refused");
  std::map<int32_t, NPC*> made;
  for (const auto& row : Config::NPCData::GetMapAllNpc(kNpcMap)) made[row->tesk_id] = Create(*row);
  EXPECT_EQ(log().Count("walking row refused"), 2u);  // one point; no speed
  // A table NPC is off until its model is there (none is loaded here).
  for (int32_t id : {2001, 2105, 2108, 2201}) EXPECT_FALSE(made[id]->enabled()) << id;

  std::set<int32_t> kinds;
  for (auto& [id, npc] : made) {
    ASSERT_NE(npc, nullptr) << id;
    kinds.insert(npc->npc_type);
    EXPECT_TRUE(npc->TaskPlugin && npc->DialogPlugin) << id;
  }
  EXPECT_EQ(kinds, (std::set<int32_t>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_NE(made[2014]->GetNpcPlug<NpcCampFightPlug>(), nullptr);
  // The function plug-ins follow the shop types.
  EXPECT_NE(made[2105]->GetNpcPlug<NpcGashpon>(), nullptr);
  EXPECT_NE(made[2108]->GetNpcPlug<NpcBigScreen>(), nullptr);
  EXPECT_NE(made[2109]->GetNpcPlug<NpcEmail>(), nullptr);
  EXPECT_TRUE(made[2112]->ChallangePlugin);
  EXPECT_TRUE(made[2107]->IsBuiding());
  EXPECT_FALSE(NpcDialogPlug::OffersSomething(*made[2100]));  // a lone NULL
  EXPECT_TRUE(NpcDialogPlug::OffersSomething(*made[2107]));
  for (int32_t t = 0; t <= 34; ++t)
    EXPECT_TRUE(made[2100 + t]->HasTheShopType(static_cast<NPC::NpcShopType>(t))) << t;
  // Walking rows that can walk get the walking plug-in; the two others not.
  for (int32_t id : {2201, 2202, 2203}) EXPECT_TRUE(made[id]->_movePlug) << id;
  for (int32_t id : {2204, 2205}) EXPECT_FALSE(made[id]->_movePlug) << id;

  // The sample model: the dungeon monster's marks over "HUD", the illusion
  // boss's shield on "buff01Point".
  NPC* monster = made[2008];
  NPC* boss = made[2005];
  StepUntil([&] { return monster->_warnObj && monster->_attackObj && boss->_effShieldObj; }, 120);
  ASSERT_TRUE(monster->_warnObj && monster->_attackObj);
  engine::SceneObject* hud = monster->mainBody->FindDescendant("HUD");
  ASSERT_NE(hud, nullptr);
  EXPECT_FLOAT_EQ(monster->_warnObj->position().y, hud->position().y + 0.5f);
  ASSERT_TRUE(boss->_effShieldObj);
  EXPECT_EQ(boss->_effShieldObj->parent()->name(), "buff01Point");
}

TEST_F(PackageNpcTest, TheFunctionNpcsFindTheirMachinesMailboxStudioCameraAndMarks) {
  OpenPackageBundle("rank_ui");
  std::map<int32_t, NPC*> made;
  for (const auto& row : Config::NPCData::GetMapAllNpc(kFunctionMap)) made[row->tesk_id] = Create(*row);
  ASSERT_EQ(made.size(), 3u);
  LoadTableNpcs(made);
  auto* gashapon = made[2300]->GetNpcPlug<NpcGashpon>();
  auto* mail = made[2301]->GetNpcPlug<NpcEmail>();
  ASSERT_TRUE(gashapon && mail && made[2302]->GetNpcPlug<NpcBigScreen>());
  StepUntil([&] { return gashapon->isInitialize() && mail->Effect(); }, 120);
  // The machines' two screens and the mailbox's unread-mail effect.
  ASSERT_TRUE(gashapon->isInitialize());
  EXPECT_EQ(gashapon->Screen(1)->parent()->parent()->name(), "niudanji");
  EXPECT_EQ(gashapon->Screen(2)->parent()->parent()->name(), "niudanji_2");
  ASSERT_NE(mail->Effect(), nullptr);
  EXPECT_EQ(mail->Effect()->name().rfind("youxiang", 0), 0u) << mail->Effect()->name();
  // The ranking screens' studio camera renders into the shared texture.
  NpcRankModelManager* studio = NpcRankModelManager::Instance();
  ASSERT_NE(studio, nullptr);
  StepUntil([&] { return studio->Camera() != nullptr; });
  ASSERT_NE(studio->Camera(), nullptr);
  auto* lens = studio->Camera()->GetComponentInChildren<engine::Camera>(true);
  ASSERT_NE(lens, nullptr);
  ASSERT_TRUE(lens->targetTexture());
  EXPECT_EQ(lens->targetTexture()->width(), 640);
  // Every task mark comes from the package, over the model's "HUD".
  NpcTaskPlug* marks = made[2300]->TaskPlugin.get();
  for (int i = 1; i <= 8; ++i) {
    const auto type = static_cast<NpcTaskPlug::TaskTip_type>(i);
    marks->ChooseTip(type);
    StepFrames(1);
    StepUntil([&] { return !marks->IsLoadingTip() && marks->TipObject(type); });
    ASSERT_NE(marks->TipObject(type), nullptr) << i;
    const std::string name = marks->TipObject(type)->name();
    EXPECT_EQ(name.rfind("FX_renwutishi_0" + std::to_string(i), 0), 0u) << name;
  }
}

}  // namespace
}  // namespace actortest
