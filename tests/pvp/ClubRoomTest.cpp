// The road-hall boss map on real connections: the HUD's club boss page and
// its damage board as the client shows them, the boss found among the NPCs
// (a room notice that came before it still reaches the board), the board's
// rows, own place and family lines, the cool-down's texts and buy-off, the
// walk-and-attack, leaving, the plunder's checks and result, and the plunder
// records.

#include "ClubFixture.h"

#include <string>
#include <vector>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "battle/boss/WinBossBattleOver.h"
#include "battle/boss/WinOutputLeaderboard.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "model/Club.h"
#include "model/Family.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map_boss.pb.h"
#include "pvp/ClubPlunderWindows.h"
#include "pvp/WinNewNationalChallengeClub.h"
#include "qz/Tools.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapPath.h"

namespace clubtest {
namespace {

constexpr double kNow = 2'000'000;

Pb::BossUserDamageRecord Player(int64_t id, const char* name, double dmg, const char* family = "") {
  Pb::BossUserDamageRecord r;
  r.set_userid(id);
  r.set_username(name);
  r.set_dmg(dmg);
  r.set_familyname(family);
  return r;
}

class ClubRoomTest : public ClubFixture {
 protected:
  void SetUp() override {
    ClubFixture::SetUp();
    if (HasFatalFailure()) return;
    MapPath::StartRecording();
    Qz::Tools::SetServerTimeSource([this] { return now_; });
    auto constants = std::make_shared<Config::GameConstant>();
    constants->RoadHallBoss_PunishmentCost = 7;
    Config::GameConstant::GameConstantConfigDic.Set(1, constants);
  }
  void TearDown() override {
    MapPath::StopRecording();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Qz::Tools::SetServerTimeSource(nullptr);
    ClubFixture::TearDown();
  }
  // The boss NPC of the room as the map creates it: its record reaches the
  // controller, then the NPC is filed and announced.
  NPC* CreateBossNpc(int64_t hp = 5000, int64_t hpMax = 5000) {
    Pb::NpcCommonBossData record;
    record.set_bossid(kBlaze);
    record.set_bosstype(2);
    record.set_hp(hp);
    record.set_hpmax(hpMax);
    record.set_lv(33);
    club()->SetBossData(record);
    NPC* npc = PlaceNpc(9001, 8);
    npc->npc_type = WinClubBoss::kClubBossNpcType;
    npc->bossid = kBlaze;
    Messenger::Broadcast("NpcCreateComplate", static_cast<Character*>(npc));
    return npc;
  }
  WinClubBoss* OpenRoom() {
    if (!OpenHud(4)) return nullptr;
    if (!Pump([] { return WinClubBoss::Open() && WinOutputLeaderboard_Club::Open(); })) return nullptr;
    return WinClubBoss::Open();
  }
  static MessageBox* LastBox() {
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }
  // The page's percentage text and the sprite an image of it shows.
  static std::string HpTextOn(WinClubBoss* hud) {
    return TextAt(hud->gameObject(), std::string(BossRoomHud::kHpBarPath) + "/Text");
  }
  static std::string SpriteAt(WinClubBoss* hud, const std::string& path) {
    engine::SceneObject* node = hud->gameObject()->Find(path);
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite() ? image->sprite()->name() : std::string();
  }
  // The board's own strip: its place and damage texts, and the badges shown.
  static std::string OwnRankText(WinOutputLeaderboard_Club* board) {
    return TextAt(board->gameObject(), "MyDamage/Border/RankText");
  }
  static std::string OwnDamageText(WinOutputLeaderboard_Club* board) {
    return TextAt(board->gameObject(), "MyDamage/Border/DamageText");
  }
  static std::vector<std::string> OwnBadges(WinOutputLeaderboard_Club* board) {
    std::vector<std::string> shown;
    engine::SceneObject* rank = board->gameObject()->Find("MyDamage/Border/Rank");
    for (int i = 0; rank && i < rank->childCount(); ++i)
      if (rank->GetChild(i)->activeSelf()) shown.push_back(rank->GetChild(i)->name());
    return shown;
  }
  static std::vector<std::string> CellNames(WinOutputLeaderboard_Club* board) {
    std::vector<std::string> names;
    for (engine::SceneObject* cell : board->Cells()) names.push_back(cell->name());
    return names;
  }
  void Penalty(int64_t seconds) {
    Pb::Map_CommonBossUserDataChanged_Notify record;
    record.mutable_selfdata()->set_deadattcd(static_cast<int64_t>(now_) + seconds);
    ASSERT_NO_FATAL_FAILURE(
        Deliver(ClientType::Map, M::MapCommonBossUserDataChanged, record, clubProbe_, "OnMapCommonBossUserDataChanged"));
  }
  void Damage(const Pb::Map_CommonBossMapDmgChanged_Notify& notice) {
    ASSERT_NO_FATAL_FAILURE(
        Deliver(ClientType::Map, M::MapCommonBossMapDmgChanged, notice, clubProbe_, "OnClubBossMapDmgChangedNotify"));
  }
  double now_ = kNow;
};

TEST_F(ClubRoomTest, ARoomNoticeBeforeTheBossReachesTheBoardAndChangesReorderAndHideRows) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  me().m_FamilyData = std::make_shared<Model::FamilyTab>();
  me().m_FamilyData->FamilyID = 5;
  me().m_FamilyData->FamilyName = "Oaks";
  WinClubBoss* hud = OpenRoom();
  ASSERT_NE(hud, nullptr);
  WinOutputLeaderboard_Club* board = WinOutputLeaderboard_Club::Open();
  Pb::Map_CommonBossMapInfo_Notify info;
  info.set_selfrank(2);
  info.set_selfdmg(700);
  *info.add_dmgrank() = Player(7, "Ann", 1234.9, "Pines");
  *info.add_dmgrank() = Player(8, "Bo", 900);
  *info.add_dmgrank() = Player(kRole, "Ash", 700);
  // The map server sends the room as the player's entry succeeds: the
  // entry goes out from the shared club window next to the club NPC.
  boss_->SetClubRoom(std::make_shared<Pb::Map_CommonBossMapInfo_Notify>(info));
  me().My_ClubIndividualChallengeData->ChallengeNumber = 1;
  PlaceNpc(kBlazeNpc, 2);
  AnswerList({Up(kBlaze, 1, 2, 0)});
  auto* clubs = Open<WinNewNationalChallengeClub>("NewNationalChallengeClub", "WinNewNationalChallengeClub");
  ASSERT_NE(clubs, nullptr);
  ASSERT_TRUE(Pump([&] { return clubs->curClubItem.get() != nullptr; }));
  const int rooms = clubProbe_->Count("OnClubBossMapInforNotify");
  clubs->ClickChallenge();
  ASSERT_TRUE(WaitSent(ClientType::Game, M::CommonBossEnterMap, 1));
  ASSERT_TRUE(Pump([&] { return clubProbe_->Count("OnClubBossMapInforNotify") > rooms; }));
  Advance(12);
  EXPECT_TRUE(board->Cells().empty());  // no boss yet, however long it takes

  CreateBossNpc();
  ASSERT_TRUE(Pump([&] { return board->Cells().size() == 3; }));
  EXPECT_EQ(hud->ClubBossNPCData()->bossid, kBlaze);
  const std::string head = WinClubBoss::kBossHeadPath;
  EXPECT_EQ(TextAt(hud->gameObject(), head + "/LvText"), "33");
  ASSERT_TRUE(Pump([&] { return !SpriteAt(hud, head + "/Icon").empty(); }));
  EXPECT_EQ(SpriteAt(hud, head + "/Icon"), "monster_3101");
  EXPECT_EQ(CellNames(board), (std::vector<std::string>{"7", "8", std::to_string(kRole)}));
  engine::SceneObject* ann = board->GetPlayerOutPutData(7);
  EXPECT_EQ(TextAt(ann, "Border/DamageText"), "1234");
  EXPECT_EQ(TextAt(ann, "Border/FamilyText"), Localization::StrFormat(WinOutputLeaderboard_Club::kFamilyText, "Pines"));
  EXPECT_EQ(TextAt(board->GetPlayerOutPutData(8), "Border/FamilyText"),
            Localization::StrFormat(WinOutputLeaderboard_Club::kNoFamilyText));
  // The own row names the player's own family.
  EXPECT_EQ(TextAt(board->GetPlayerOutPutData(kRole), "Border/FamilyText"),
            Localization::StrFormat(WinOutputLeaderboard_Club::kFamilyText, "Oaks"));
  EXPECT_EQ(OwnBadges(board), std::vector<std::string>{"2"});
  EXPECT_EQ(OwnRankText(board), Localization::StrFormat(WinOutputLeaderboard_Club::kPlaceText, 3));
  EXPECT_EQ(OwnDamageText(board), Localization::StrFormat(WinOutputLeaderboard_Club::kDamageText, 700));

  // A change lists the player fourth and Ann second, leaves Bo out (his row
  // stays) and adds Cy and Di at the end of the list.
  Pb::Map_CommonBossMapDmgChanged_Notify change;
  change.set_bosshp(1234);
  change.set_selfrank(3);
  change.set_selfdmg(800);
  *change.add_dmgrank() = Player(9, "Cy", 3000);
  *change.add_dmgrank() = Player(7, "Ann", 2000, "Pines");
  *change.add_dmgrank() = Player(10, "<b>Di</b>", 1000, "<color=red>Elms");
  *change.add_dmgrank() = Player(kRole, "Ash", 800);
  ASSERT_NO_FATAL_FAILURE(Damage(change));
  EXPECT_EQ(CellNames(board), (std::vector<std::string>{"8", "7", "9", std::to_string(kRole), "10"}));
  ASSERT_NE(board->GetPlayerOutPutData(8), nullptr);
  EXPECT_EQ(TextAt(board->GetPlayerOutPutData(8), "Border/DamageText"), "900");
  // Names cannot add markup.
  EXPECT_EQ(TextAt(board->GetPlayerOutPutData(10), "Border/NameText"), engine::RichText::Escape("<b>Di</b>"));
  EXPECT_EQ(TextAt(board->GetPlayerOutPutData(10), "Border/FamilyText"),
            Localization::StrFormat(WinOutputLeaderboard_Club::kFamilyText, engine::RichText::Escape("<color=red>Elms")));
  EXPECT_EQ(TextAt(board->GetPlayerOutPutData(kRole), "Border/Rank/3/Text"), "4");
  EXPECT_EQ(OwnBadges(board), std::vector<std::string>{"Other"});
  EXPECT_EQ(TextAt(board->gameObject(), "MyDamage/Border/Rank/Other/Text"), "4");
  EXPECT_EQ(OwnRankText(board), Localization::StrFormat(WinOutputLeaderboard_Club::kPlaceText, 4));
  EXPECT_EQ(OwnDamageText(board), Localization::StrFormat(WinOutputLeaderboard_Club::kDamageText, 800));
  EXPECT_EQ(HpTextOn(hud), Localization::StrFormat(BossRoomHud::kHpText, "24.68"));
  EXPECT_FALSE(hud->IsBossDeath());
}

TEST_F(ClubRoomTest, TheBoardKeepsItsRowsOnAnEmptyListAndTheBossDiesAtZero) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinClubBoss* hud = OpenRoom();
  ASSERT_NE(hud, nullptr);
  CreateBossNpc(50, 100);
  WinOutputLeaderboard_Club* board = WinOutputLeaderboard_Club::Open();
  Pb::Map_CommonBossMapInfo_Notify info;
  info.set_selfrank(0);
  info.set_selfdmg(300);
  *info.add_dmgrank() = Player(kRole, "Ash", 300);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, info, clubProbe_, "OnClubBossMapInforNotify"));
  ASSERT_TRUE(Pump([&] { return board->Cells().size() == 1; }));
  EXPECT_EQ(OwnDamageText(board), Localization::StrFormat(WinOutputLeaderboard_Club::kDamageText, 300));
  EXPECT_EQ(OwnBadges(board), std::vector<std::string>{"0"});
  // A notice without records shows the not-ranked texts and keeps the row
  // and the badge.
  Pb::Map_CommonBossMapInfo_Notify empty;
  empty.set_selfrank(-1);
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Map, M::MapCommonBossMapInfo, empty, clubProbe_, "OnClubBossMapInforNotify"));
  ASSERT_TRUE(
      Pump([&] { return OwnRankText(board) == Localization::StrFormat(WinOutputLeaderboard_Club::kNoPlaceText); }));
  EXPECT_EQ(OwnDamageText(board), Localization::StrFormat(WinOutputLeaderboard_Club::kEmptyText));
  EXPECT_EQ(OwnBadges(board), std::vector<std::string>{"0"});
  EXPECT_EQ(board->Cells().size(), 1u);

  Pb::Map_CommonBossMapDmgChanged_Notify dead;
  dead.set_bosshp(0);
  ASSERT_NO_FATAL_FAILURE(Damage(dead));
  EXPECT_TRUE(hud->IsBossDeath());
  EXPECT_EQ(HpTextOn(hud), Localization::StrFormat(WinClubBoss::kDeadText));
  EXPECT_EQ(board->Cells().size(), 1u);  // an empty list changes no row
  Pb::Map_CommonBossMapDmgChanged_Notify back;
  back.set_bosshp(10);
  ASSERT_NO_FATAL_FAILURE(Damage(back));
  EXPECT_FALSE(hud->IsBossDeath());
  EXPECT_EQ(HpTextOn(hud), Localization::StrFormat(BossRoomHud::kHpText, "10.00"));
}

// The cool-down's text in minutes and seconds, the fields the NPC dialogue
// reads, and the buy-off's price per started minute, each sent after its
// box.
struct PenaltyCase {
  int64_t left;
  const char* text;
  std::vector<int64_t> args;
  int32_t minutes, seconds;
  int64_t price;  // units of the punishment cost; 0: the press is ignored
};

TEST_F(ClubRoomTest, TheCoolDownShowsMinutesAndSecondsAndItsBuyOffCostsEveryStartedMinute) {
  const PenaltyCase cases[] = {
      {60, WinWorldBoss::kCoolDownShortText, {1, 0}, 1, 0, 0},
      {59, WinWorldBoss::kCoolDownSecondsText, {59}, 0, 59, 1},
      {70, WinWorldBoss::kCoolDownShortText, {1, 10}, 1, 10, 2},
      {71, WinWorldBoss::kCoolDownLongText, {1, 11}, 1, 11, 2},
      {40, WinWorldBoss::kCoolDownSecondsText, {40}, 0, 40, 1},
      {61, WinWorldBoss::kCoolDownShortText, {1, 1}, 1, 1, 2},
      {120, WinWorldBoss::kCoolDownShortText, {2, 0}, 2, 0, 0},
  };
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinClubBoss* hud = OpenRoom();
  ASSERT_NE(hud, nullptr);
  CreateBossNpc();
  me().Diamond = 100;
  size_t sent = 0;
  for (const PenaltyCase& c : cases) {
    SCOPED_TRACE(c.left);
    ASSERT_NO_FATAL_FAILURE(Penalty(c.left));
    const std::string expected = c.args.size() == 1 ? Localization::StrFormat(c.text, c.args[0])
                                                    : Localization::StrFormat(c.text, c.args[0], c.args[1]);
    EXPECT_EQ(TextAt(hud->gameObject(), std::string(BossRoomHud::kPenaltyButtonPath) + "/Text"), expected);
    EXPECT_EQ(hud->RecordPenaltyMinutes(), c.minutes);
    EXPECT_EQ(hud->RecordPenaltySeconds(), c.seconds);
    const size_t boxes = WindowManager::Instance()->_winMsgBoxs.size();
    ASSERT_TRUE(Tap(hud->gameObject()->Find(BossRoomHud::kPenaltyButtonPath)));
    if (c.price == 0) {
      // A whole minute shown: the press offers nothing.
      Settle();
      EXPECT_EQ(WindowManager::Instance()->_winMsgBoxs.size(), boxes);
      EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossKillDeadCd), sent);
      continue;
    }
    ASSERT_EQ(WindowManager::Instance()->_winMsgBoxs.size(), boxes + 1);
    EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossKillDeadCd), sent);
    // The price offered in the box (the answer to the buy-off clears the
    // penalty, and with it the price).
    EXPECT_EQ(hud->BuyOffPrice(), 7 * c.price);
    const int records = clubProbe_->Count("OnMapCommonBossUserDataChanged");
    LastBox()->OnClickOK();
    ASSERT_TRUE(WaitSent(ClientType::Game, M::CommonBossKillDeadCd, ++sent));
    const auto msg = Sent<Pb::CommonBoss_KillDeadCd>(ClientType::Game, M::CommonBossKillDeadCd).back();
    EXPECT_EQ(msg.bossid(), kBlaze);
    EXPECT_EQ(msg.bosstype(), 2);
    // The map server answers the buy-off with the own record, penalty
    // cleared.
    ASSERT_TRUE(Pump([&] { return clubProbe_->Count("OnMapCommonBossUserDataChanged") > records; }));
    EXPECT_EQ(hud->RecordPenaltySeconds(), 0);
    EXPECT_EQ(hud->RecordPenaltyMinutes(), 0);
  }
  // The button pulses with the seconds: to alpha 1 on odd ones, 0 on even.
  auto* fade = hud->gameObject()->Find(BossRoomHud::kPenaltyButtonPath)->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(fade, nullptr);
  ASSERT_NO_FATAL_FAILURE(Penalty(60));
  Advance(0.9);
  EXPECT_LT(fade->alpha(), 0.5f);  // 60: towards 0
  Advance(1);
  EXPECT_GT(fade->alpha(), 0.5f);  // 59: towards 1
  Advance(1);
  EXPECT_LT(fade->alpha(), 0.5f);  // 58: towards 0
  // Too few diamonds: a tip and nothing sent.
  ASSERT_NO_FATAL_FAILURE(Penalty(125));
  me().Diamond = 20;
  hud->CleanPenaltyTime();
  LastBox()->OnClickOK();
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Text(BossRoomHud::kNoDiamondText));
  Settle();
  EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossKillDeadCd), sent);
}

// The controller may still hold the record of the last room's boss: the page
// draws the boss only from the record it takes when the boss NPC comes.
TEST_F(ClubRoomTest, TheLastRoomsBossRecordIsNotDrawnBeforeTheBossNpcComes) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  Pb::NpcCommonBossData stale;
  stale.set_bossid(kBlaze);
  stale.set_bosstype(2);
  stale.set_hp(100);
  stale.set_hpmax(1000);
  club()->SetBossData(stale);
  WinClubBoss* hud = OpenRoom();
  ASSERT_NE(hud, nullptr);
  Settle();
  EXPECT_EQ(hud->boss, nullptr);
  EXPECT_NE(HpTextOn(hud), Localization::StrFormat(BossRoomHud::kHpText, "10.00"));
  CreateBossNpc(2500, 5000);
  ASSERT_NE(hud->boss, nullptr);
  EXPECT_EQ(HpTextOn(hud), Localization::StrFormat(BossRoomHud::kHpText, "50.00"));
}

// The count-down counts its own seconds from where it started, and a record
// without a cool-down hides the button but lets a running one count on.
TEST_F(ClubRoomTest, TheCoolDownCountsFromItsStartAndAZeroEndOnlyHidesTheButton) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinClubBoss* hud = OpenRoom();
  ASSERT_NE(hud, nullptr);
  engine::SceneObject* button = hud->gameObject()->Find(BossRoomHud::kPenaltyButtonPath);
  ASSERT_NO_FATAL_FAILURE(Penalty(30));
  EXPECT_TRUE(button->activeSelf());
  now_ += 100;  // the server clock jumps; the count-down does not follow
  Advance(5.5);
  EXPECT_EQ(hud->RecordPenaltySeconds(), 25);
  EXPECT_TRUE(button->activeSelf());
  Pb::Map_CommonBossUserDataChanged_Notify none;
  none.mutable_selfdata()->set_deadattcd(0);
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Map, M::MapCommonBossUserDataChanged, none, clubProbe_, "OnMapCommonBossUserDataChanged"));
  EXPECT_FALSE(button->activeSelf());
  Advance(2.3);
  EXPECT_EQ(hud->RecordPenaltySeconds(), 23);
  EXPECT_FALSE(button->activeSelf());
  // An end already past shows the button and hides it at once.
  ASSERT_NO_FATAL_FAILURE(Penalty(-200));
  Step();
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(hud->RecordPenaltySeconds(), 0);
  EXPECT_EQ(hud->RecordPenaltyMinutes(), 0);
}

TEST_F(ClubRoomTest, AutoAttackWalksToTheBossAndAttacksOnArrivalAndAJoystickMoveStopsIt) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinClubBoss* hud = OpenRoom();
  ASSERT_NE(hud, nullptr);
  engine::SceneObject* button = hud->gameObject()->Find(WinClubBoss::kAutoBattlePath);
  ASSERT_NE(button, nullptr);
  // Without the boss nothing happens.
  ASSERT_TRUE(Tap(button));
  EXPECT_TRUE(MapPath::Recorded().empty());
  EXPECT_FALSE(hud->AutoBattleOn());

  NPC* npc = CreateBossNpc();
  ASSERT_TRUE(Tap(button));
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  EXPECT_EQ(MapPath::Recorded()[0].point.x, npc->gameObject()->position().x);
  EXPECT_TRUE(hud->AutoBattleOn());
  EXPECT_TRUE(button->Find("OFF")->activeSelf());
  EXPECT_FALSE(button->Find("ON")->activeSelf());
  MapPath::Recorded()[0].Arrive();
  ASSERT_TRUE(WaitSent(ClientType::Game, M::CommonBossAttackBoss, 1));
  const auto attack = Sent<Pb::CommonBoss_AttackBoss>(ClientType::Game, M::CommonBossAttackBoss)[0];
  EXPECT_EQ(attack.bossid(), kBlaze);
  EXPECT_EQ(attack.bosstype(), 2);
  EXPECT_FALSE(hud->AutoBattleOn());
  EXPECT_TRUE(button->Find("ON")->activeSelf());

  // A joystick move during the walk turns it off; the player stands.
  ASSERT_TRUE(Tap(button));
  EXPECT_TRUE(hud->AutoBattleOn());
  HomeWindow::StopClubBossAutoBattle();  // what every joystick move asks of the HUD
  EXPECT_FALSE(hud->AutoBattleOn());
  EXPECT_TRUE(button->Find("ON")->activeSelf());
  EXPECT_FALSE(button->Find("OFF")->activeSelf());

  // Leaving asks first.
  ASSERT_TRUE(Tap(hud->gameObject()->Find(WinClubBoss::kLeavePath)));
  ASSERT_NE(LastBox(), nullptr);
  Settle();
  EXPECT_EQ(SentCount(ClientType::Game, M::CommonBossExitMap), 0u);
  LastBox()->OnClickOK();
  EXPECT_TRUE(WaitSent(ClientType::Game, M::CommonBossExitMap, 1));
}

// The plunder's checks in their order, each tip before any request.
TEST_F(ClubRoomTest, APlunderIsCheckedThenSentOnEveryPressAndItsResultShowsTheWinOrTheFailure) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinClubBoss* hud = OpenRoom();
  ASSERT_NE(hud, nullptr);
  CreateBossNpc();
  WinOutputLeaderboard_Club* board = WinOutputLeaderboard_Club::Open();
  Pb::Map_CommonBossMapInfo_Notify info;
  info.set_selfrank(1);
  *info.add_dmgrank() = Player(7, "Ann", 900);
  *info.add_dmgrank() = Player(kRole, "Ash", 700);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapInfo, info, clubProbe_, "OnClubBossMapInforNotify"));
  ASSERT_TRUE(Pump([&] { return board->Cells().size() == 2; }));
  auto plunder = [&](int64_t id) { return Tap(board->GetPlayerOutPutData(id)->Find("Border/BT_Plunder")); };

  struct CheckCase {
    const char* what;
    int64_t row;
    bool dead, resultOpen;
    const char* tip;
  };
  const CheckCase checks[] = {
      {"the result window open", 7, false, true, PlayerOutputData::kBattleOverOpenText},
      {"the own row, even with the boss dead", kRole, true, false, PlayerOutputData::kOwnRowText},
      {"the boss dead", 7, true, false, PlayerOutputData::kBossDeadText},
  };
  for (const CheckCase& c : checks) {
    SCOPED_TRACE(c.what);
    ClearTips();
    hud->bossDead = c.dead;
    if (c.resultOpen) {
      // The result window covers the room (it borrows the board meanwhile).
      WindowManager::Instance()
          ->CreateWindow<WinWroldBossBattleOver>(BundlePath::worldboss_ui, MainWinFile::WorldBossBattleOver)
          ->Open();
      ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinWroldBossBattleOver>() != nullptr; }));
      board->GetPlayerOutPutData(c.row)->GetComponent<PlayerOutputData>()->ClickPlunder();
    } else {
      ASSERT_TRUE(plunder(c.row));
    }
    ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
    EXPECT_EQ(Tips(), std::vector<std::string>{Text(c.tip)});
    if (c.resultOpen) {
      WindowManager::Instance()->GetWindow<WinWroldBossBattleOver>()->Close();
      ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinWroldBossBattleOver>() == nullptr; }));
    }
  }
  Settle();
  EXPECT_EQ(SentCount(ClientType::Game, M::RoadHallRobGlobalDmg), 0u);

  hud->bossDead = false;
  ASSERT_TRUE(plunder(7));
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallRobGlobalDmg, 1));
  const auto msg = Sent<Pb::RoadHall_RobGlobalDmg>(ClientType::Game, M::RoadHallRobGlobalDmg)[0];
  EXPECT_EQ(msg.bossid(), kBlaze);
  EXPECT_EQ(msg.robeduserid(), 7);
  // A second press before the result sends again.
  ASSERT_TRUE(plunder(7));
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallRobGlobalDmg, 2));

  // The result: the win face with the damage, then the failure face.
  Pb::RoadHall_RobDmgBattleFinished_Notify won;
  won.set_inwin(true);
  won.set_robdmg(321);
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Game, M::RoadHallRobDmgBattleFinished, won, clubProbe_, "OnPlunderClubBossFinish"));
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow(WinClubPlunderBattleOver::kClassName) != nullptr; }));
  Settle();
  MainWin* result = WindowManager::Instance()->GetWindow(WinClubPlunderBattleOver::kClassName);
  EXPECT_TRUE(result->gameObject()->Find("Right/WinText")->activeSelf());
  EXPECT_FALSE(result->gameObject()->Find("Right/LoseText")->activeSelf());
  EXPECT_EQ(TextAt(result->gameObject(), "Right/WinText/Text"),
            Localization::StrFormat(Text(WinClubPlunderBattleOver::kDamageText), 321));
  ASSERT_TRUE(Tap(result->gameObject()->Find("Right/BT_Back")));
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow(WinClubPlunderBattleOver::kClassName) == nullptr; }));
  // With the result in, the next plunder may go.
  ASSERT_TRUE(plunder(7));
  EXPECT_TRUE(WaitSent(ClientType::Game, M::RoadHallRobGlobalDmg, 2));

  Pb::RoadHall_RobDmgBattleFinished_Notify lost;
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Game, M::RoadHallRobDmgBattleFinished, lost, clubProbe_, "OnPlunderClubBossFinish"));
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow(WinClubPlunderBattleOver::kClassName) != nullptr; }));
  Settle();
  result = WindowManager::Instance()->GetWindow(WinClubPlunderBattleOver::kClassName);
  EXPECT_FALSE(result->gameObject()->Find("Right/WinText")->activeSelf());
  EXPECT_TRUE(result->gameObject()->Find("Right/LoseText")->activeSelf());
}

TEST_F(ClubRoomTest, ThePlunderRecordsClearTheirRedPointAndListEveryRecordInOrder) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  auto& hall = me().My_ClubIndividualChallengeData;
  ASSERT_NE(hall, nullptr);
  hall->ChallengePlunderRecordDataList.clear();
  auto record = [](const char* attacker, const char* defender, bool win, int32_t damage) {
    auto r = std::make_shared<Model::ClubIndividualChallengeData::RoadHallRobRecord>();
    r->AttackerName = attacker;
    r->DefenderName = defender;
    r->IsWin = win;
    r->GetPlunderDamage = damage;
    r->PlunderEndTime = 1'700'000'000;
    return r;
  };
  WinClubBoss* hud = OpenRoom();
  ASSERT_NE(hud, nullptr);
  WinOutputLeaderboard_Club* board = WinOutputLeaderboard_Club::Open();
  engine::SceneObject* button = board->gameObject()->Find(WinOutputLeaderboard_Club::kRecordButtonPath);
  // No records yet: the empty mark.
  ASSERT_TRUE(Tap(button));
  auto open = [] { return WindowManager::Instance()->GetWindow(WinClubPlunderRecord::kClassName); };
  ASSERT_TRUE(Pump([&] { return open() != nullptr; }));
  Settle();
  EXPECT_TRUE(open()->gameObject()->Find("BG/NoKillRecordText")->activeSelf());
  open()->Close();
  ASSERT_TRUE(Pump([&] { return open() == nullptr; }));

  hall->ChallengePlunderRecordDataList = {record("Ann", "Ash", true, 300), record("Bo", "Ash", false, 0),
                                          record("Ann", "Ash", false, 0)};
  hall->AddNewPlunderClubBossRecord(nullptr);
  hall->ChallengePlunderRecordDataList.pop_back();  // the blank record the red point came with
  ASSERT_TRUE(Pump([&] { return button->Find("RedPoint")->activeSelf(); }));
  ASSERT_TRUE(Tap(button));
  EXPECT_FALSE(hall->RPPPlunderRecord());
  ASSERT_TRUE(Pump([&] { return !button->Find("RedPoint")->activeSelf() && open() != nullptr; }));
  Settle();
  engine::SceneObject* group = open()->gameObject()->Find("BG/Content/Border/Mask/RecordGroup");
  ASSERT_EQ(group->childCount(), 3);
  EXPECT_FALSE(open()->gameObject()->Find("BG/NoKillRecordText")->activeSelf());
  const char* names[] = {"Ann", "Bo", "Ann"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(group->GetChild(i)->name(), names[i]);
  EXPECT_EQ(TextAt(group->GetChild(0), "Plunderer"), "Ann");
  EXPECT_EQ(TextAt(group->GetChild(0), "Defender"), "Ash");
  EXPECT_EQ(TextAt(group->GetChild(0), "PlunderDamage"), "300");
  EXPECT_EQ(TextAt(group->GetChild(0), "IsWin"), Text(WinClubPlunderRecordInforSingle::kWinText));
  EXPECT_EQ(TextAt(group->GetChild(1), "IsWin"), Text(WinClubPlunderRecordInforSingle::kLoseText));
}

}  // namespace
}  // namespace clubtest
