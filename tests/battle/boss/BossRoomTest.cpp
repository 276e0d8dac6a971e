// The boss-room pages and damage boards on real connections, the pages as
// plugs of the map's HUD on a boss map: the page and its board sit in the
// HUD, hide with it and outlive a battle; the room notices reach the page
// and the boards (a board opened late still gets the room notice, within
// its wait), the HP percentage, inspires and the cool-down buy-off with
// their checks, the battle result window, and nothing of a room left
// running once its HUD has gone.

#include "BossFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Text.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/MapIds.h"

#include <functional>
#include <string_view>
#include <tuple>
#include <map>
#include <utility>
#include <vector>

#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "battle/boss/WinBossBattleOver.h"
#include "items/RewardCells.h"
#include "engine/core/ComponentRegistry.h"
#include "model/Family.h"
#include "net/Messenger.h"
#include "protocol/boss/boss_records.pb.h"
#include "battle/boss/WinOutputLeaderboard.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "home/WinHome.h"
#include "protocol/map/map_boss.pb.h"
#include "protocol/pet/NDCPet.h"
#include "qz/Tools.h"
#include "support/InertMarkup.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/FamilyTables.h"
#include "tables/NpcTables.h"
#include "tables/PetTables.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace bosstest {
namespace {

namespace M = PbID::Message;
constexpr double kNow = 2'000'000;

Pb::BossUserDamageRecord Player(int64_t id, const char* name, double dmg) {
  Pb::BossUserDamageRecord r;
  r.set_userid(id);
  r.set_username(name);
  r.set_dmg(dmg);
  return r;
}

// A page's sibling order after a full list and a change: known rows move to
// their listed places and take their new ranks; a new id is appended at the
// end and stays there; rows no longer listed keep their place and rank; an
// id listed twice takes the later place; an empty change changes nothing.
struct PageCase {
  const char* what;
  std::vector<int64_t> first, change;
  std::vector<std::pair<int64_t, int32_t>> shown;  // (id, rank) in sibling order
};

TEST(OutputRankPageTest, KnownRowsMoveToTheirPlacesNewOnesAreAppendedUnlistedOnesStay) {
  const PageCase cases[] = {
      {"reordered, one new, one unlisted", {1, 2, 3}, {3, 4, 1}, {{3, 1}, {2, 2}, {1, 3}, {4, 2}}},
      {"the same order", {1, 2, 3}, {1, 2, 3}, {{1, 1}, {2, 2}, {3, 3}}},
      {"reversed", {1, 2, 3, 4}, {4, 3, 2, 1}, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
      {"an id twice", {1, 2}, {2, 2}, {{1, 1}, {2, 2}}},
      {"into an empty page", {}, {7, 8}, {{7, 1}, {8, 2}}},
      {"an empty change", {5, 6}, {}, {{5, 1}, {6, 2}}},
  };
  auto read = [](int64_t id) {
    return std::tuple<int64_t, std::string_view, std::string_view, double>(id, "p", "f", id * 10.0);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OutputRankPage page;
    page.Rebuild(c.first, read);
    page.Refresh(c.change, read);
    std::vector<std::pair<int64_t, int32_t>> shown;
    for (const OutputRow& row : page.rows()) shown.emplace_back(row.id, row.rank);
    EXPECT_EQ(shown, c.shown);
    for (const OutputRow& row : page.rows()) EXPECT_EQ(row.damage, row.id * 10);
    // A rebuild drops every row first.
    page.Rebuild(std::vector<int64_t>{9}, read);
    ASSERT_EQ(page.rows().size(), 1u);
    EXPECT_EQ(page.rows()[0].id, 9);
    EXPECT_EQ(page.rows()[0].rank, 1);
  }
}

class BossRoomTest : public BossFixture {
 protected:
  void SetUp() override {
    BossFixture::SetUp();
    if (HasFatalFailure()) return;
    Qz::Tools::SetServerTimeSource([this] { return now_; });
    auto constants = std::make_shared<Config::GameConstant>();
    constants->Boss_PunishmentCost = 10;
    constants->RoadHallBoss_PunishmentCost = 7;
    Config::GameConstant::GameConstantConfigDic.Set(1, constants);
    for (int32_t n = 1; n <= 2; ++n) {
      auto row = std::make_shared<Config::BossInspireData>();
      row->Inspire_num = n;
      row->cost = 40 * n;
      row->damage_add = 10000 + 500 * n;
      Config::BossInspireData::BossInspireDataConfigDic.Set(n, row);
    }
    // Boss 51's row: its icon and its attribute 3, weak to fire alone.
    auto row = std::make_shared<Config::BossBattleData>();
    row->id = 51;
    row->boss_icon = 7001;
    row->pet_depa_1 = 3;
    Config::BossBattleData::BossbattleDataConfigDic.Set(51, row);
    savedDepa_ = Config::PetDepa::RestrainDepaDic;
    Config::PetDepa::RestrainDepaDic.clear();
    Config::PetDepa::AddRestrainDepaDate(2, "火", 2.0f);
    Config::PetDepa::AddRestrainDepaDate(2, "水", 0.5f);
  }
  void TearDown() override {
    Config::PetDepa::RestrainDepaDic = savedDepa_;
    Config::BossBattleData::BossbattleDataConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::BossInspireData::BossInspireDataConfigDic.Clear();
    Qz::Tools::SetServerTimeSource(nullptr);
    BossFixture::TearDown();
  }
  static Pb::NpcCommonBossData WorldBoss(int64_t hp, int64_t hpMax) {
    Pb::NpcCommonBossData record;
    record.set_bossid(51);
    record.set_bosstype(1);
    record.set_hp(hp);
    record.set_hpmax(hpMax);
    record.set_lv(60);
    return record;
  }
  // The map's HUD opened for a world-boss map, with its page and board.
  WinWorldBoss* OpenPage() {
    EXPECT_NE(OpenHud(3), nullptr);
    EXPECT_TRUE(Pump([] { return WinWorldBoss::Open() && WinOutputLeaderboard::Open(); }));
    return WinWorldBoss::Open();
  }
  // The world boss NPC stands on the map (its record reaches the controller)
  // when the HUD opens.
  WinWorldBoss* OpenWorldHud(int64_t hp, int64_t hpMax) {
    ExpectError("世界Boss");
    EXPECT_NE(PlaceBossNpc(WinWorldBoss::kWorldBossNpcType, WorldBoss(hp, hpMax)), nullptr);
    return OpenPage();
  }
  // What the page shows at `path`: a label's text, an image's sprite name,
  // whether an object is active.
  static std::string TextAt(BossRoomHud* page, const std::string& path) {
    engine::SceneObject* node = page ? page->gameObject()->Find(path) : nullptr;
    auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : std::string("<none>");
  }
  static std::string SpriteAt(BossRoomHud* page, const std::string& path) {
    engine::SceneObject* node = page ? page->gameObject()->Find(path) : nullptr;
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite() ? image->sprite()->name() : std::string();
  }
  static bool ShownAt(BossRoomHud* page, const std::string& path) {
    engine::SceneObject* node = page ? page->gameObject()->Find(path) : nullptr;
    return node && node->activeSelf();
  }
  static std::string HpTextOn(BossRoomHud* page) { return TextAt(page, std::string(BossRoomHud::kHpBarPath) + "/Text"); }
  static float HpBarOn(BossRoomHud* page) {
    engine::SceneObject* bar = page ? page->gameObject()->Find(BossRoomHud::kHpBarPath) : nullptr;
    return bar ? bar->GetComponent<engine::Slider>()->value() : -1;
  }
  static std::string Percent(const std::string& value) { return Localization::StrFormat(BossRoomHud::kHpText, value); }
  static MessageBox* LastBox() {
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }
  static Pb::Map_CommonBossMapInfo_Notify RoomInfo() {
    Pb::Map_CommonBossMapInfo_Notify info;
    info.set_selfrank(1);
    info.set_selfdmg(700);
    *info.add_dmgrank() = Player(7, "Ann", 900.9);
    *info.add_dmgrank() = Player(kRole, "Ash", 700);
    auto* family = info.add_familyrank();
    family->set_familyid(3);
    family->set_familyname("Oaks");
    family->set_dmg(1600);
    info.mutable_selfdata()->set_inspirecount(1);
    return info;
  }
  double now_ = kNow;
  std::map<int32_t, Config::OrderedDict<std::string, float>> savedDepa_;
};

TEST_F(BossRoomTest, RoomNoticesReachTheHudAndABoardOpenedLateWithinItsWait) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinWorldBoss* hud = OpenWorldHud(800, 1000);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(HpTextOn(hud), Percent("80.00"));

  // The board is gone when the room notice comes; it opens 3 s later.
  WinOutputLeaderboard::Open()->Close();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, RoomInfo(), worldProbe_,
                                  NDCWorldBoss::kOnMapWorldBossMapInforNotify));
  EXPECT_EQ(Model::User::RecordInspireWorldBossNumber, 1);
  // The notice's inspire shows at once, its bonus and its count.
  EXPECT_EQ(TextAt(hud, "Control/Inspire/InspireText"), Localization::StrFormat(WinWorldBoss::kInspireBonusText, 5));
  EXPECT_EQ(TextAt(hud, "Control/Inspire/BT_Inspire/Text"), Localization::StrFormat(WinWorldBoss::kInspireCountText, 1));
  EXPECT_TRUE(hud->WaitingForBoard());
  Advance(3);
  WindowManager::Instance()->CreateWindow<WinOutputLeaderboard>(WinOutputLeaderboard::kBundle,
                                                                 WinOutputLeaderboard::kFile)->Open();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() && !WinOutputLeaderboard::Open()->personRows.rows().empty(); }));
  WinOutputLeaderboard* board = WinOutputLeaderboard::Open();
  EXPECT_FALSE(hud->WaitingForBoard());
  ASSERT_EQ(board->personRows.rows().size(), 2u);
  EXPECT_EQ(board->personRows.rows()[0].damage, 900);
  EXPECT_EQ(board->personRows.rows()[1].rank, 2);
  EXPECT_EQ(board->myRank.rank, 1);
  EXPECT_EQ(board->myRank.name, "Ash");
  ASSERT_EQ(board->familyRows.rows().size(), 1u);
  EXPECT_EQ(board->familyRows.rows()[0].familyName, "Oaks");

  // A damage change: the HP text, known rows moved to their places, a new
  // row appended, a row no longer listed kept; the own line kept for rank -1.
  Pb::Map_CommonBossMapDmgChanged_Notify dmg;
  dmg.set_bosshp(250);
  dmg.set_selfrank(-1);
  *dmg.add_dmgrank() = Player(kRole, "Ash", 1000);
  *dmg.add_dmgrank() = Player(9, "Cid", 950);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapDmgChanged, dmg, worldProbe_,
                                  NDCWorldBoss::kOnWorldBossMapDmgChangedNotify));
  EXPECT_FLOAT_EQ(HpBarOn(hud), 250);
  EXPECT_EQ(HpTextOn(hud), Percent("25.00"));
  std::vector<int64_t> ids;
  for (const auto& row : board->personRows.rows()) ids.push_back(row.id);
  EXPECT_EQ(ids, (std::vector<int64_t>{kRole, 7, 9}));
  EXPECT_EQ(board->myRank.rank, 1);
  EXPECT_EQ(board->myRank.damage, 700);

  Pb::Map_CommonBossMapFamilyDmgChanged_Notify family;
  auto* oaks = family.add_dmgrank();
  oaks->set_familyid(3);
  oaks->set_familyname("Oaks");
  oaks->set_dmg(2000);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapFamilyDmgChanged, family, worldProbe_,
                                  NDCWorldBoss::kOnMapCommonBossMapFamilyDmgChanged));
  EXPECT_EQ(board->familyRows.rows()[0].damage, 2000);

  // First attackers and state alter nothing on screen.
  const std::string hpText = HpTextOn(hud);
  const auto rows = board->personRows.rows().size();
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapAtterChanged,
                                  Pb::Map_CommonBossMapAtterChanged_Notify(), worldProbe_,
                                  NDCWorldBoss::kOnWorldBossMapAtterChangedNotify));
  Pb::Map_CommonBossMapStateChanged state;
  state.set_state(2);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapStateChanged, state, worldProbe_,
                                  NDCWorldBoss::kOnWorldBossMapStateChangedNotify));
  EXPECT_EQ(HpTextOn(hud), hpText);
  EXPECT_EQ(board->personRows.rows().size(), rows);
  EXPECT_TRUE(Tips().empty());
}

// The board's cells on its template: one per row in the rows' order, with
// badge, name and damage; the own strip's badge; a page switch by its tab.
TEST_F(BossRoomTest, TheBoardShowsItsRowsAsCellsOnItsTemplate) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NE(OpenWorldHud(800, 1000), nullptr);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, RoomInfo(), worldProbe_,
                                  NDCWorldBoss::kOnMapWorldBossMapInforNotify));
  WinOutputLeaderboard* board = WinOutputLeaderboard::Open();
  ASSERT_NE(board, nullptr);
  auto text = [](engine::SceneObject* node, const char* path) {
    engine::SceneObject* part = node ? node->Find(path) : nullptr;
    auto* label = part ? part->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : std::string("<none>");
  };
  auto badge = [](engine::SceneObject* node, const char* rank) {
    engine::SceneObject* part = node ? node->Find(rank) : nullptr;
    return part && part->activeSelf();
  };
  std::vector<engine::SceneObject*> cells = board->Cells(0);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->name(), "7");
  EXPECT_EQ(text(cells[0], "Border/NameText"), "Ann");
  EXPECT_EQ(text(cells[0], "Border/DamageText"), "900");
  EXPECT_TRUE(badge(cells[0], "Border/Rank/0"));
  EXPECT_TRUE(badge(cells[1], "Border/Rank/1"));
  EXPECT_FALSE(badge(cells[1], "Border/Rank/0"));
  ASSERT_EQ(board->Cells(1).size(), 1u);
  EXPECT_EQ(text(board->Cells(1)[0], "Border/NameText"), "Oaks");
  // The own strip: zero-based rank 1 shows the second badge.
  engine::SceneObject* root = board->gameObject();
  EXPECT_TRUE(badge(root, "MyDamage/Border/Rank/1"));
  EXPECT_EQ(text(root, "MyDamage/Border/DamageText"), "700");

  // Rank 3 (zero-based) shows "Other" with 4; new players' cells are
  // appended, the known one moves to its place, and the player no longer
  // listed keeps his cell.
  Pb::Map_CommonBossMapDmgChanged_Notify dmg;
  dmg.set_bosshp(250);
  dmg.set_selfrank(3);
  dmg.set_selfdmg(10);
  for (int64_t id : {9, 10, 11}) *dmg.add_dmgrank() = Player(id, "P", 2000.0 - static_cast<double>(id));
  *dmg.add_dmgrank() = Player(kRole, "Ash", 10);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapDmgChanged, dmg, worldProbe_,
                                  NDCWorldBoss::kOnWorldBossMapDmgChangedNotify));
  cells = board->Cells(0);
  std::vector<std::string> names;
  for (engine::SceneObject* cell : cells) names.push_back(cell->name());
  EXPECT_EQ(names, (std::vector<std::string>{"7", "9", "10", std::to_string(kRole), "11"}));
  EXPECT_TRUE(badge(cells[3], "Border/Rank/3"));
  EXPECT_EQ(text(cells[3], "Border/Rank/3/Text"), "4");
  EXPECT_TRUE(badge(root, "MyDamage/Border/Rank/Other"));
  EXPECT_EQ(text(root, "MyDamage/Border/Rank/Other/Text"), "4");

  // A room notice that does not rank the player says so in the name and
  // leaves the badge and the damage.
  Pb::Map_CommonBossMapInfo_Notify unranked = RoomInfo();
  unranked.set_selfrank(-1);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, unranked, worldProbe_,
                                  NDCWorldBoss::kOnMapWorldBossMapInforNotify));
  EXPECT_EQ(text(root, "MyDamage/Border/NameText"), Text(WinOutputLeaderboard::kNotRankedText));
  EXPECT_TRUE(badge(root, "MyDamage/Border/Rank/Other"));
  EXPECT_EQ(text(root, "MyDamage/Border/DamageText"), "10");

  // The family tab shows the family page.
  engine::SceneObject* familyTab = root->Find("OutputLeaderboardBuutonGroup/BT_FamilyOutputLeaderboard_OFF");
  ASSERT_NE(familyTab, nullptr);
  board->SwitchPanel(WinOutputLeaderboard::ButtonType::BT_FamilyOutputLeaderboard_OFF);
  EXPECT_TRUE(root->Find("OutputLeaderboardPanelGroup/1")->activeSelf());
  EXPECT_FALSE(root->Find("OutputLeaderboardPanelGroup/0")->activeSelf());
}

// Players and families name themselves: the board's rows draw the names'
// tags as text.
TEST_F(BossRoomTest, NamesHoldingMarkupAreDrawnAsTextOnTheBoard) {
  const std::string hostile = engine::testing::kMarkupName;
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NE(OpenWorldHud(800, 1000), nullptr);
  auto info = RoomInfo();
  *info.mutable_dmgrank(0) = Player(7, hostile.c_str(), 900.9);
  info.mutable_familyrank(0)->set_familyname(hostile);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, info, worldProbe_,
                                  NDCWorldBoss::kOnMapWorldBossMapInforNotify));
  WinOutputLeaderboard* board = WinOutputLeaderboard::Open();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->Cells(0).size(), 2u);
  ASSERT_EQ(board->Cells(1).size(), 1u);
  const std::pair<const char*, engine::SceneObject*> cases[] = {
      {"a player's row", board->Cells(0)[0]->Find("Border/NameText")},
      {"a family's row", board->Cells(1)[0]->Find("Border/NameText")},
  };
  for (const auto& [name, node] : cases) {
    auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
    ASSERT_NE(label, nullptr) << name;
    EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(label->text())) << name;
  }
}

// What the page's preview button opens, by class name (the preview is a
// screen of the activities, above this library).
class OpenedProbe : public MainWin {
 public:
  static inline std::vector<std::string> opened;
  static inline int32_t previewBoss = 0;
  OpenedProbe() = default;
  OpenedProbe(const OpenedProbe& other) : MainWin(other) {}
  void OnInit(std::any param) override {
    opened.push_back(gameObject()->name());
    if (const auto* boss = std::any_cast<Pb::NpcCommonBossData>(&param)) previewBoss = boss->bossid();
  }
};

TEST_F(BossRoomTest, ThePageButtonsOpenTheRulesThePreviewAndTheBossList) {
  engine::ComponentRegistry::Register<OpenedProbe>(WinWorldBoss::kRewardPreviewClass);
  OpenedProbe::opened.clear();
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinWorldBoss* hud = OpenWorldHud(800, 1000);
  ASSERT_NE(hud, nullptr);
  // The boss panel's bar and percentage on the template.
  engine::SceneObject* bar = hud->gameObject()->Find(BossRoomHud::kHpBarPath);
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::Slider>()->value(), 800);
  EXPECT_EQ(bar->Find("Text")->GetComponent<engine::Text>()->text(), Percent("80.00"));
  engine::SceneObject* rules = hud->gameObject()->Find("Control/RulePanel");
  ASSERT_NE(rules, nullptr);
  EXPECT_FALSE(rules->activeSelf());
  hud->ShowRulePanel();
  EXPECT_TRUE(rules->activeSelf());
  hud->HideRulePanel();
  EXPECT_FALSE(rules->activeSelf());
  hud->OpenRewardPreview();
  ASSERT_TRUE(Pump([] { return OpenedProbe::opened.size() == 1; }));
  EXPECT_EQ(OpenedProbe::previewBoss, 51);
  hud->OpenLegendBoss();
  EXPECT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinLegendBoss") != nullptr; }));
}

// The page finds its boss NPC at its creation: the family boss turns the
// menu to the family call, an NPC of another kind changes nothing.
TEST_F(BossRoomTest, TheFamilyBossTurnsTheMenuToTheFamilyCall) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinWorldBoss* hud = OpenWorldHud(10, 10);
  ASSERT_NE(hud, nullptr);
  ExpectError("家族Boss");
  const char* worldButtons[] = {"Control/ButtonGroup/BT_Rule", "Control/ButtonGroup/BT_RewardPreview",
                                "Control/ButtonGroup/BT_BossReset", "Control/Inspire/BT_Inspire"};
  Config::NPCData other(8801);
  other.npc_type = 3;
  other.npc_position = Config::Array<float>({0, 0, 0});
  CharacterManager::Singleton().CreateLocalNpc(other);
  for (const char* path : worldButtons) EXPECT_TRUE(ShownAt(hud, path)) << "an NPC of another kind: " << path;
  EXPECT_FALSE(ShownAt(hud, "Control/zj_btn"));
  Pb::NpcCommonBossData family;
  family.set_bossid(77);
  family.set_bosstype(3);
  ASSERT_NE(PlaceBossNpc(WinWorldBoss::kFamilyBossNpcType, family), nullptr);
  for (const char* path : worldButtons) EXPECT_FALSE(ShownAt(hud, path)) << path;
  EXPECT_EQ(hud->GetOutputLeaderboardPos(), hud->OutputLeaderboardPos());
  // The family call shows; its tap is the family's to answer, by event.
  engine::SceneObject* call = hud->gameObject()->Find("Control/zj_btn");
  ASSERT_NE(call, nullptr);
  EXPECT_TRUE(call->activeSelf());
  int calls = 0;
  MessengerListener heard;
  heard.AddListener<>(WinWorldBoss::kFamilyCallEvent, Messenger::Callback<>([&calls] { ++calls; }));
  ASSERT_TRUE(engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(call));
  EXPECT_EQ(calls, 1);
  // The cooldown cover counts down each second and goes at the end.
  engine::SceneObject* cover = call->Find("cd_hui");
  if (!Model::User::Me->m_FamilyData) Model::User::Me->m_FamilyData = std::make_shared<Model::FamilyTab>();
  Model::User::Me->m_FamilyData->familyBossCallTogetherCDTime = Qz::Tools::ServerTime() + 3661.2;
  Messenger::Broadcast(NDCPet::kOpenCountDownTime);
  EXPECT_TRUE(cover->activeSelf());
  auto* time = cover->Find("time")->GetComponent<engine::Text>();
  EXPECT_EQ(time->text(), "01:01:02");
  Model::User::Me->m_FamilyData->familyBossCallTogetherCDTime = Qz::Tools::ServerTime() - 1;
  Messenger::Broadcast(NDCPet::kOpenCountDownTime);
  EXPECT_FALSE(cover->activeSelf());

  // A ranking board opened on its own on this map has no family tab.
  if (WinOutputLeaderboard* board = WinOutputLeaderboard::Open()) board->Close();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() == nullptr; }));
  WindowManager::Instance()
      ->CreateWindow<WinOutputLeaderboard>(WinOutputLeaderboard::kBundle, WinOutputLeaderboard::kFile)
      ->SetParam(std::any(std::make_shared<Pb::WorldBoss_GetBossRankInfo_Response>()))
      .SetShowCoverBack(false)
      .Open();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() != nullptr; }));
  StepFrames(2);
  engine::SceneObject* familyTab =
      WinOutputLeaderboard::Open()->gameObject()->Find("OutputLeaderboardBuutonGroup/BT_FamilyOutputLeaderboard_OFF");
  ASSERT_NE(familyTab, nullptr);
  EXPECT_FALSE(familyTab->activeSelf());
}

// The boss panel drawn from the NPC's record and the boss's row, for the
// world boss (its row by the record's boss id) and the family boss (the
// monster of the family's boss kind at its strength): the icon, the level,
// the bar with its percentage and the title of what the boss is weak to.
struct PanelCase {
  const char* what;
  int32_t npcType;
  Pb::NpcCommonBossData record;
  std::string icon, level, percent, name;
};

TEST_F(BossRoomTest, TheBossPanelShowsTheIconLevelBarAndWeaknessOfEitherBoss) {
  // The family's boss kind 2 at strength 2: its second monster, 3102.
  auto kind = std::make_shared<Config::FamilyActiyBossMain>();
  kind->BOSS_lv = 2;
  kind->monster_main_ID = Config::Array<int32_t>(std::vector<int32_t>{3101, 3102});
  Config::FamilyActiyBossMain::FamilyActiyBossMainConfigDic.Set(2, kind);
  auto monster = std::make_shared<Config::MonsterData>();
  monster->monster_id = 3102;
  monster->monster_name = "Ogre";
  monster->prop_icon = "monster_3101";
  monster->pet_depa_1 = 3;
  Config::MonsterData::MonsterDataConfigDic.Set(3102, monster);
  Config::BossBattleData::BossbattleDataConfigDic.Find(51)->get()->copy_name = "Boss51";
  Pb::NpcCommonBossData family;
  family.set_bossid(77);
  family.set_bosstype(3);
  family.set_lv(44);
  family.set_hp(300);
  family.set_hpmax(600);
  const PanelCase cases[] = {
      {"world boss", WinWorldBoss::kWorldBossNpcType, WorldBoss(250, 1000), "7001", "60", "25.00", "Boss51"},
      {"family boss", WinWorldBoss::kFamilyBossNpcType, family, "monster_3101", "44", "50.00", "Ogre"},
  };
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  me().m_FamilyData = std::make_shared<Model::FamilyTab>();
  me().m_FamilyData->BossSpecies = 2;
  me().m_FamilyData->StrongStatus = 2;
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectError(c.npcType == WinWorldBoss::kFamilyBossNpcType ? "家族Boss" : "世界Boss");
    // The page opens before the boss NPC comes.
    WinWorldBoss* hud = OpenPage();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(PlaceBossNpc(c.npcType, c.record), nullptr);
    const std::string icon = "Control/BossStatePos/BossSatae/BossHead/Icon";
    ASSERT_TRUE(Pump([&] { return !SpriteAt(hud, icon).empty(); }));
    EXPECT_EQ(SpriteAt(hud, icon), c.icon);
    EXPECT_EQ(TextAt(hud, "Control/BossStatePos/BossSatae/BossHead/LvText"), c.level);
    EXPECT_FLOAT_EQ(HpBarOn(hud), static_cast<float>(c.record.hp()));
    EXPECT_EQ(HpTextOn(hud), Percent(c.percent));
    EXPECT_EQ(TextAt(hud, "Control/BossStatePos/BossSatae/Title/Text"),
              Localization::StrFormat(WinWorldBoss::kWeakTitleTexts[0], "火"));
    EXPECT_EQ(hud->GetBossName(), c.name);
    WinHome::OpenedHome->Close();
    ASSERT_TRUE(Pump([] { return !WinHome::OpenedHome && WinWorldBoss::Open() == nullptr; }));
    CharacterManager::Destroy();
  }
  Config::MonsterData::MonsterDataConfigDic.Remove(3102);
  Config::FamilyActiyBossMain::FamilyActiyBossMainConfigDic.Remove(2);
}

// The map may send the room before the boss NPC: the notice waits for the
// boss's row, looking every 0.1 s, and is shown once the NPC comes; a newer
// notice replaces a waiting one. Nothing of it shows before.
TEST_F(BossRoomTest, ARoomNoticeBeforeTheBossNpcIsShownOnceTheNpcComes) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinWorldBoss* hud = OpenPage();
  ASSERT_NE(hud, nullptr);
  WinOutputLeaderboard* board = WinOutputLeaderboard::Open();
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, RoomInfo(), worldProbe_,
                                  NDCWorldBoss::kOnMapWorldBossMapInforNotify));
  auto newer = RoomInfo();
  newer.clear_dmgrank();
  *newer.add_dmgrank() = Player(9, "Cid", 950);
  newer.mutable_selfdata()->set_inspirecount(2);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, newer, worldProbe_,
                                  NDCWorldBoss::kOnMapWorldBossMapInforNotify));
  Advance(3);
  EXPECT_TRUE(board->Cells(0).empty());
  EXPECT_EQ(TextAt(hud, "Control/Inspire/InspireText"), "");
  EXPECT_EQ(Model::User::RecordInspireWorldBossNumber, 2);

  ExpectError("世界Boss");
  ASSERT_NE(PlaceBossNpc(WinWorldBoss::kWorldBossNpcType, WorldBoss(800, 1000)), nullptr);
  Advance(0.2);
  const std::vector<engine::SceneObject*> cells = board->Cells(0);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->name(), "9");
  EXPECT_EQ(TextAt(hud, "Control/Inspire/InspireText"), Localization::StrFormat(WinWorldBoss::kInspireBonusText, 10));
  EXPECT_EQ(TextAt(hud, "Control/Inspire/BT_Inspire/Text"), Localization::StrFormat(WinWorldBoss::kInspireCountText, 2));
  EXPECT_EQ(runtime().routineCountOwnedBy(hud), 0u);
}

// The world boss page's cool-down texts: minutes with seconds of 11 and more,
// of 10 and less, and seconds alone; the price of a clear by the minutes.
TEST(WorldBossCoolDownTest, TheTextAndThePriceFollowTheTimeLeft) {
  struct Case {
    int64_t left;
    std::string text;
  };
  const Case cases[] = {
      {75, Localization::StrFormat(WinWorldBoss::kCoolDownLongText, 1, 15)},
      {71, Localization::StrFormat(WinWorldBoss::kCoolDownLongText, 1, 11)},
      {70, Localization::StrFormat(WinWorldBoss::kCoolDownShortText, 1, 10)},
      {60, Localization::StrFormat(WinWorldBoss::kCoolDownShortText, 1, 0)},
      {45, Localization::StrFormat(WinWorldBoss::kCoolDownSecondsText, 45)},
  };
  for (const Case& c : cases) EXPECT_EQ(WinWorldBoss::CoolDownTextFor(c.left), c.text) << c.left;
}

// The weakness title: one to five attributes of factor 2 pick their text;
// none or six leave the title; attribute 0 empties it.
TEST(WorldBossTitleTest, TheWeakAttributesPickTheTitle) {
  const auto saved = Config::PetDepa::RestrainDepaDic;
  const char* names[] = {"火", "水", "草", "电", "冰", "龙"};
  for (int weak = 0; weak <= 6; ++weak) {
    Config::PetDepa::RestrainDepaDic.clear();
    for (int i = 0; i < 6; ++i) Config::PetDepa::AddRestrainDepaDate(2, names[i], i < weak ? 2.0f : 0.5f);
    const std::string title = WinWorldBoss::WeakTitle(3, "old");
    if (weak == 0 || weak == 6) {
      EXPECT_EQ(title, "old") << weak;
      continue;
    }
    const std::string expected =
        weak == 1 ? Localization::StrFormat(WinWorldBoss::kWeakTitleTexts[0], names[0])
        : weak == 2 ? Localization::StrFormat(WinWorldBoss::kWeakTitleTexts[1], names[0], names[1])
        : weak == 3 ? Localization::StrFormat(WinWorldBoss::kWeakTitleTexts[2], names[0], names[1], names[2])
        : weak == 4 ? Localization::StrFormat(WinWorldBoss::kWeakTitleTexts[3], names[0], names[1], names[2], names[3])
                    : Localization::StrFormat(WinWorldBoss::kWeakTitleTexts[4], names[0], names[1], names[2], names[3],
                                              names[4]);
    EXPECT_EQ(title, expected) << weak;
  }
  EXPECT_EQ(WinWorldBoss::WeakTitle(0, "old"), "");
  Config::PetDepa::RestrainDepaDic = saved;
}

// A long fight with players pushed out of the list and back keeps exactly
// one row per player ever listed, each with the last values listed for it.
TEST(OutputRankPageTest, PlayersComingAndGoingKeepOneRowEach) {
  auto read = [](int64_t id) {
    return std::tuple<int64_t, std::string_view, std::string_view, double>(id, "p", "f", id * 10.0);
  };
  OutputRankPage page;
  std::map<int64_t, int32_t> lastRank;
  for (int change = 0; change < 60; ++change) {
    std::vector<int64_t> listed;
    for (int64_t id = 0; id < 20; ++id)
      if ((id + change) % 3 != 0) listed.push_back((id * 7 + change) % 20);
    page.Refresh(listed, read);
    for (size_t i = 0; i < listed.size(); ++i) lastRank[listed[i]] = static_cast<int32_t>(i + 1);
    std::map<int64_t, int32_t> shown;
    for (const OutputRow& row : page.rows()) ASSERT_TRUE(shown.emplace(row.id, row.rank).second) << "change " << change;
    ASSERT_EQ(shown, lastRank) << "change " << change;
  }
}

TEST_F(BossRoomTest, ABoardOpenedLongAfterTheNoticeStillGetsItAndAZeroMaximumShowsZero) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinWorldBoss* hud = OpenWorldHud(0, 0);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(HpTextOn(hud), Percent("0.00"));
  WinOutputLeaderboard::Open()->Close();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, RoomInfo(), worldProbe_,
                                  NDCWorldBoss::kOnMapWorldBossMapInforNotify));
  Advance(30);
  EXPECT_TRUE(hud->WaitingForBoard());  // it waits for as long as the HUD lives
  WindowManager::Instance()->CreateWindow<WinOutputLeaderboard>(WinOutputLeaderboard::kBundle,
                                                                 WinOutputLeaderboard::kFile)->Open();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() != nullptr; }));
  Settle();
  EXPECT_FALSE(hud->WaitingForBoard());
  EXPECT_EQ(WinOutputLeaderboard::Open()->personRows.rows().size(), 2u);
}

struct InspireCase {
  const char* what;
  int32_t before;   // the count before the offer
  bool roomNotice;  // the room notice (its count 1) comes while the offer is open
  bool confirm;     // OK (else Cancel)
  int64_t diamonds;
  bool sent;
  int32_t after;    // the count afterwards
};

TEST_F(BossRoomTest, AnInspireIsSentOnlyWithItsRowAConfirmAndTheDiamonds) {
  const InspireCase cases[] = {
      {"no row for the next number", 2, false, true, 1000, false, 2},
      {"cancelled", 0, false, false, 1000, false, 0},
      {"too few diamonds", 1, false, true, 79, false, 1},
      {"bought", 1, false, true, 80, true, 2},
      // The OK pays the second inspire's price it offered, whatever count
      // the room reports meanwhile.
      {"too few for the offered price", 1, true, true, 79, false, 0},
      {"bought at the offered price", 1, true, true, 80, true, 1},
  };
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinWorldBoss* hud = OpenWorldHud(10, 10);
  ASSERT_NE(hud, nullptr);
  size_t sent = 0;
  for (const InspireCase& c : cases) {
    SCOPED_TRACE(c.what);
    Model::User::RecordInspireWorldBossNumber = c.before;
    me().Diamond = c.diamonds;
    ClearTips();
    WindowManager::Instance()->CloseAllDialog();
    hud->ClickInspire();
    if (c.roomNotice) {
      ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, RoomInfo(), worldProbe_,
                                      NDCWorldBoss::kOnMapWorldBossMapInforNotify));
    }
    if (MessageBox* box = LastBox()) {
      if (c.confirm)
        box->OnClickOK();
      else
        box->OnClickCancel();
    }
    if (c.sent) {
      ASSERT_TRUE(WaitSent(ClientType::Game, M::CommonBossInspire, ++sent));
      const auto msg = Sent<Pb::CommonBoss_Inspire>(ClientType::Game, M::CommonBossInspire).back();
      EXPECT_EQ(msg.bossid(), 51);
      EXPECT_EQ(msg.bosstype(), 1);
    } else {
      Settle();
      EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossInspire), sent);
    }
    EXPECT_EQ(Model::User::RecordInspireWorldBossNumber, c.after);
  }
  // The last answer (the server's second inspire) shows the bonus of its
  // count on the panel.
  ASSERT_TRUE(Pump([&] { return worldProbe_->Count(NDCWorldBoss::kOnWorldBossInspire) == 2; }));
  EXPECT_EQ(TextAt(hud, "Control/Inspire/BT_Inspire/Text"), Localization::StrFormat(WinWorldBoss::kInspireCountText, 2));
  EXPECT_EQ(TextAt(hud, "Control/Inspire/InspireText"), Localization::StrFormat(WinWorldBoss::kInspireBonusText, 10));
  // A count without its row (0 here) has no bonus: the panel keeps both.
  Pb::CommonBoss_Inspire_Response none;
  none.set_count(0);
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Game, M::CommonBossInspire, none, worldProbe_, NDCWorldBoss::kOnWorldBossInspire));
  EXPECT_EQ(TextAt(hud, "Control/Inspire/BT_Inspire/Text"), Localization::StrFormat(WinWorldBoss::kInspireCountText, 2));
  EXPECT_EQ(TextAt(hud, "Control/Inspire/InspireText"), Localization::StrFormat(WinWorldBoss::kInspireBonusText, 10));

  // The request names the panel's own boss record, not the controller's
  // later one.
  auto moved = std::make_shared<Pb::NpcCommonBossData>(*NDCWorldBoss::Instance()->bossData);
  moved->set_bossid(52);
  NDCWorldBoss::Instance()->bossData = moved;
  Model::User::RecordInspireWorldBossNumber = 0;
  me().Diamond = 1000;
  WindowManager::Instance()->CloseAllDialog();
  hud->ClickInspire();
  ASSERT_NE(LastBox(), nullptr);
  LastBox()->OnClickOK();
  ASSERT_TRUE(WaitSent(ClientType::Game, M::CommonBossInspire, ++sent));
  EXPECT_EQ(Sent<Pb::CommonBoss_Inspire>(ClientType::Game, M::CommonBossInspire).back().bossid(), 51);
}

TEST_F(BossRoomTest, BeforeTheBossNpcIsFoundTheRequestsNameNoBoss) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // The controller still holds the last room's boss.
  Pb::NpcCommonBossData last = WorldBoss(10, 10);
  last.set_bossid(77);
  NDCWorldBoss::Instance()->bossData = std::make_shared<Pb::NpcCommonBossData>(last);
  WinWorldBoss* hud = OpenPage();
  ASSERT_NE(hud, nullptr);
  // OK on the open offer; the boss the request then names.
  auto confirmedBoss = [&](auto request, PbID::MessageId id) {
    using Request = decltype(request);
    EXPECT_NE(LastBox(), nullptr);
    if (LastBox()) LastBox()->OnClickOK();
    EXPECT_TRUE(WaitSent(ClientType::Game, id, 1));
    const auto sent = Sent<Request>(ClientType::Game, id);
    return sent.empty() ? std::pair<int32_t, int32_t>{-1, -1} : std::pair{sent[0].bossid(), sent[0].bosstype()};
  };
  me().Diamond = 1000;
  Model::User::RecordInspireWorldBossNumber = 0;
  hud->ClickInspire();
  EXPECT_EQ(confirmedBoss(Pb::CommonBoss_Inspire(), M::CommonBossInspire), std::pair(0, 0));
  Pb::Map_CommonBossUserDataChanged_Notify record;
  record.mutable_selfdata()->set_deadattcd(static_cast<int64_t>(kNow) + 60);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossUserDataChanged, record, worldProbe_,
                                  BossRoom::kOnMapCommonBossUserDataChanged));
  WindowManager::Instance()->CloseAllDialog();
  hud->CleanPenaltyTime();
  EXPECT_EQ(confirmedBoss(Pb::CommonBoss_KillDeadCd(), M::CommonBossKillDeadCd), std::pair(0, 0));
}

TEST_F(BossRoomTest, TheBuyOffCostsEveryStartedMinuteAndItsAnswerEndsTheCoolDown) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinWorldBoss* hud = OpenWorldHud(10, 10);
  ASSERT_NE(hud, nullptr);
  // Without a cool-down the press offers nothing.
  hud->CleanPenaltyTime();
  Settle();
  EXPECT_EQ(LastBox(), nullptr);
  Pb::Map_CommonBossUserDataChanged_Notify record;
  record.mutable_selfdata()->set_deadattcd(static_cast<int64_t>(kNow) + 125);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossUserDataChanged, record, worldProbe_,
                                  BossRoom::kOnMapCommonBossUserDataChanged));
  engine::SceneObject* penalty = hud->gameObject()->Find(BossRoomHud::kPenaltyButtonPath);
  ASSERT_NE(penalty, nullptr);
  EXPECT_TRUE(penalty->activeSelf());
  EXPECT_EQ(hud->BuyOffPrice(), 10 * 3);  // two whole minutes left, plus one
  ASSERT_TRUE(NpcHooks::bossPenaltyActive);
  EXPECT_TRUE(NpcHooks::bossPenaltyActive(5));
  EXPECT_FALSE(NpcHooks::bossPenaltyActive(7));
  Advance(80.5);  // counted on the HUD's own seconds
  EXPECT_EQ(hud->BuyOffPrice(), 10);
  // The page's penalty button shows the seconds left; the fields the NPC
  // dialogue reads follow them.
  EXPECT_TRUE(penalty->activeSelf());
  EXPECT_EQ(penalty->Find("Text")->GetComponent<engine::Text>()->text(),
            Localization::StrFormat(WinWorldBoss::kCoolDownSecondsText, 45));
  EXPECT_EQ(hud->RecordPenaltyMinutes(), 0);
  EXPECT_EQ(hud->RecordPenaltySeconds(), 45);
  // It blinks: each second its canvas group fades to the seconds left,
  // mod 2.
  auto* blink = penalty->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(blink, nullptr);
  Advance(0.45);
  EXPECT_GT(blink->alpha(), 0.7f);  // 45 left: towards 1
  Advance(1.0);
  EXPECT_LT(blink->alpha(), 0.3f);  // 44 left: towards 0

  me().Diamond = 9;
  hud->CleanPenaltyTime();
  ASSERT_NE(LastBox(), nullptr);
  LastBox()->OnClickOK();
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(BossRoomHud::kNoDiamondText)});
  EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossKillDeadCd), 0u);

  me().Diamond = 10;
  hud->CleanPenaltyTime();
  LastBox()->OnClickOK();
  ASSERT_TRUE(WaitSent(ClientType::Game, M::CommonBossKillDeadCd, 1));
  const auto msg = Sent<Pb::CommonBoss_KillDeadCd>(ClientType::Game, M::CommonBossKillDeadCd)[0];
  EXPECT_EQ(msg.bossid(), 51);
  EXPECT_EQ(msg.bosstype(), 1);
  ASSERT_TRUE(Pump([&] { return worldProbe_->Count(BossRoom::kBossKillDeadCd) == 1; }));
  EXPECT_FALSE(penalty->activeSelf());
  EXPECT_FALSE(NpcHooks::bossPenaltyActive(5));
}

TEST_F(BossRoomTest, AResultWithoutItemsOpensNoWindowAndOneWithItemsListsThemWithTheExperience) {
  AllowError(PropRewardData::kMissingItem);  // the fixture loads no item table
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NE(OpenWorldHud(10, 10), nullptr);
  Pb::CommonBoss_BattleFinished_Notify result;
  result.set_exp(50);
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Game, M::CommonBossBattleFinished, result, worldProbe_, BossRoom::kOnBattleFinished));
  Settle();
  EXPECT_FALSE(WindowListed("WinWroldBossBattleOver"));

  auto* item = result.add_items();
  item->set_key(1001);
  item->set_value(3);
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Game, M::CommonBossBattleFinished, result, worldProbe_, BossRoom::kOnBattleFinished));
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinWroldBossBattleOver>() != nullptr; }));
  auto* window = WindowManager::Instance()->GetWindow<WinWroldBossBattleOver>();
  EXPECT_EQ(window->from, WinWroldBossBattleOver::kWorldBossHud);
  EXPECT_EQ(window->cells, (std::vector<BossRewardCell>{{1001, 3}, {WinWroldBossBattleOver::kRoleExpItem, 50}}));
  EXPECT_FALSE(window->showsFailure);
  // The cells on the template, in order, and the board borrowed under the
  // result's anchor.
  Step();
  engine::SceneObject* group = window->gameObject()->Find("Right/Mask/RewardGroup");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->childCount(), 2);
  EXPECT_EQ(group->GetChild(0)->name(), "1001");
  EXPECT_EQ(group->GetChild(1)->name(), std::to_string(WinWroldBossBattleOver::kRoleExpItem));
  WinOutputLeaderboard* board = WinOutputLeaderboard::Open();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->gameObject()->parent(), window->gameObject()->Find("OutputLeaderboardPos"));
  // Closed by another road than its back button, it still gives the board
  // back to the page.
  window->Close();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinWroldBossBattleOver>() == nullptr; }));
  ASSERT_NE(WinOutputLeaderboard::Open(), nullptr);
  EXPECT_EQ(WinOutputLeaderboard::Open()->gameObject()->parent(), WinWorldBoss::Open()->OutputLeaderboardPos());
}

TEST_F(BossRoomTest, LeavingTheRoomLeavesNoWaitingRoutineOfItsHud) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinWorldBoss* hud = OpenWorldHud(10, 10);
  ASSERT_NE(hud, nullptr);
  WinOutputLeaderboard::Open()->Close();
  ASSERT_TRUE(Pump([] { return WinOutputLeaderboard::Open() == nullptr; }));
  auto info = RoomInfo();
  info.mutable_selfdata()->set_deadattcd(static_cast<int64_t>(kNow) + 30);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, info, worldProbe_,
                                  NDCWorldBoss::kOnMapWorldBossMapInforNotify));
  EXPECT_EQ(runtime().routineCountOwnedBy(hud), 2u);  // the count-down and the board wait
  const size_t before = runtime().routineCount();
  WinHome::OpenedHome->Close();
  ASSERT_TRUE(Pump([] { return WinWorldBoss::Open() == nullptr && !WinHome::OpenedHome; }));
  EXPECT_LE(runtime().routineCount(), before - 2);
  EXPECT_FALSE(NpcHooks::bossPenaltyActive(5));
  // A notice after the room is left reaches no HUD.
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, info, worldProbe_,
                                  NDCWorldBoss::kOnMapWorldBossMapInforNotify));
  Settle();
  EXPECT_LE(runtime().routineCount(), before - 2);
}

// Each boss map's page, as the client shows it: a plug of the HUD under its
// anchor, its board moved under the page's board anchor. A battle hides the
// page and the board with the HUD and closes the normal windows; the board
// stays, and the page still takes its notices and counts its cool-down
// down. The battle's end shows it again. The HUD's close takes the board's
// record along, so the next room's HUD gets a board of its own.
struct BossPageCase {
  int32_t mapType;
  const char* anchor;  // the HUD's anchor of the page
  std::function<BossRoomHud*()> page;
  std::function<MainWin*()> board;
  const char* boardClass;
};

TEST_F(BossRoomTest, EachBossPageLivesInTheHudHidesWithItAndKeepsItsBoardThroughABattle) {
  const BossPageCase cases[] = {
      {3, "WorldBossPos", [] { return WinWorldBoss::Open(); }, [] { return WinOutputLeaderboard::Open(); },
       "WinOutputLeaderboard"},
      {4, "ClubBossPos", [] { return WinClubBoss::Open(); }, [] { return WinOutputLeaderboard_Club::Open(); },
       "WinOutputLeaderboard_Club"},
  };
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  for (const BossPageCase& c : cases) {
    ViewProbe* probe = c.mapType == 3 ? worldProbe_ : clubProbe_;
    SCOPED_TRACE("map type " + std::to_string(c.mapType));
    for (int room = 0; room < 2; ++room) {
      SCOPED_TRACE("room " + std::to_string(room));
      WinHome* home = OpenHud(c.mapType);
      ASSERT_NE(home, nullptr);
      ASSERT_TRUE(Pump([&] { return c.page() && c.board(); }));
      BossRoomHud* page = c.page();
      MainWin* board = c.board();
      EXPECT_EQ(page->parentWin.get(), home);
      EXPECT_TRUE(page->gameObject()->IsChildOf(home->gameObject()->Find(c.anchor)));
      EXPECT_EQ(board->gameObject()->parent(), page->OutputLeaderboardPos());
      EXPECT_NE(page->OutputLeaderboardPos(), page->gameObject());
      EXPECT_TRUE(page->ContentShown());

      home->BattleStart();
      EXPECT_FALSE(page->ContentShown());
      EXPECT_FALSE(board->gameObject()->activeInHierarchy());
      WindowManager::Instance()->CloseNormalUIWindow({"home"});
      Settle();
      ASSERT_EQ(c.board(), board);
      Pb::Map_CommonBossUserDataChanged_Notify record;
      record.mutable_selfdata()->set_deadattcd(static_cast<int64_t>(now_) + 30);
      ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossUserDataChanged, record, probe,
                                      BossRoom::kOnMapCommonBossUserDataChanged));
      EXPECT_TRUE(page->gameObject()->Find(BossRoomHud::kPenaltyButtonPath)->activeSelf());
      Advance(10.5);
      EXPECT_EQ(page->penaltySeconds, 20);

      home->BattleEnd();
      EXPECT_TRUE(page->ContentShown());
      EXPECT_TRUE(board->gameObject()->activeInHierarchy());
      home->ControlHomeActive(false, false);
      EXPECT_FALSE(page->ContentShown());
      home->ControlHomeActive(true, false);
      EXPECT_TRUE(page->ContentShown());

      home->Close();
      ASSERT_TRUE(Pump([&] { return !WinHome::OpenedHome && !c.page(); }));
      EXPECT_FALSE(WindowListed(c.boardClass));
      EXPECT_EQ(c.board(), nullptr);
    }
  }
}

}  // namespace
}  // namespace bosstest
