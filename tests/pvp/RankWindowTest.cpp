// The ranking window on a real game connection: one request per tab, the
// own line per kind, late replies, the list restarting at its first row,
// the rows' places, selection and family icons, and the one template the
// jump table and the duel centre open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PvpFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "protocol/arena/arena.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/ids/CommonIds.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "protocol/family/family_records.pb.h"
#include "tables/BattleTables.h"
#include "tables/MountTables.h"
#include "ui/models/UICharacterModel.h"
#include "protocol/ids/ArenaIds.h"
#include "protocol/ids/LightHouseIds.h"
#include "protocol/ids/RankIds.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "protocol/rank/rank.pb.h"
#include "pvp/RankItem.h"
#include "pvp/RankPreview.h"
#include "engine/render/RenderTexture.h"
#include "ui/models/UICharacterModel.h"
#include <cmath>
#include "pvp/WinRank.h"
#include "ui/controls/LoopScroll.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"

namespace pvptest {
namespace {

namespace M = PbID::Message;

Pb::Rank_GetSuperpowerRank_Response PowerList(int count, int32_t ownRank, int64_t ownData) {
  Pb::Rank_GetSuperpowerRank_Response reply;
  reply.set_count(count);
  reply.mutable_userrank()->set_rank(ownRank);
  reply.mutable_userrank()->set_data(ownData);
  for (int i = 0; i < count; ++i) {
    auto* row = reply.add_ranks();
    row->set_rank(i + 1);
    row->set_power(100000 - i);
    row->mutable_user()->set_roleid(1000 + i);
    row->mutable_user()->set_nick("P" + std::to_string(i + 1));
    row->mutable_user()->set_lv(20);
  }
  return reply;
}

class RankWindowTest : public PvpTest {
 protected:
  WinRank* OpenRank(std::any param = {}) {
    auto* rank = OpenWindow<WinRank>("rank_ui", "Rank", "WinRank", std::move(param));
    EXPECT_NE(rank, nullptr);
    return rank;
  }
  engine::SceneObject* TabOf(WinRank* rank, int kind) { return rank->menu->FindChild(std::to_string(kind)); }
  void DeliverPower(const Pb::Rank_GetSuperpowerRank_Response& reply) {
    Deliver(M::RankSuperpower, reply, NDCRank::kSuperpowerView);
    Step();
  }
  // The rows in view, top to bottom: their RankItem.
  static std::vector<RankItem*> Rows(WinRank* rank) {
    std::vector<RankItem*> rows;
    VerticalScrollRect* list = rank->scroll.get();
    for (int n = 0; list && n < list->rowCount(); ++n)
      if (auto* row = list->RowAt(n)) rows.push_back(row->GetComponent<RankItem>());
    return rows;
  }
  static std::string Own(WinRank* rank, const char* part) { return TextAt(rank->gameObject(), std::string("bg/right/title/") + part); }
};

TEST_F(RankWindowTest, EachTabSendsItsOneRequestForPageOneAndTheSelectedTabNone) {
  Enter(true);
  WinRank* rank = OpenRank();
  ASSERT_TRUE(WaitSent(M::RankSuperpower, 1));
  EXPECT_EQ(Sent<Pb::Rank_Search>(M::RankSuperpower)[0].page(), 1);
  ASSERT_TRUE(Tap(TabOf(rank, 1)));
  struct Case {
    int tab;
    PbID::MessageId id;  // none for the union tab
    bool sends;
  };
  const Case cases[] = {{2, M::RankPetReq, true},       {3, M::RankSuperpower, false}, {4, M::RankFashionDressReq, true},
                        {5, M::RankMount, true},        {6, M::ArenaGetRankData, true}, {7, M::RankFamilyReq, true},
                        {8, M::GetLightHouseRank, true}, {1, M::RankSuperpower, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    const size_t before = SentCount(c.id);
    ASSERT_TRUE(Tap(TabOf(rank, c.tab)));
    if (c.sends) {
      ASSERT_TRUE(WaitSent(c.id, before + 1));
    }
    Settle();
    EXPECT_EQ(SentCount(c.id), before + (c.sends ? 1 : 0));
    EXPECT_TRUE(TabOf(rank, c.tab)->Find("Background/Checkmark")->activeSelf());
  }
  EXPECT_EQ(Sent<Pb::Rank_Pet_Request>(M::RankPetReq)[0].page(), 1);
  EXPECT_EQ(Sent<Pb::Rank_Family_Request>(M::RankFamilyReq)[0].page(), 1);
  EXPECT_EQ(Sent<Pb::Rank_FashionDress_Request>(M::RankFashionDressReq)[0].page(), 1);
  EXPECT_EQ(Sent<Pb::Rank_Search>(M::RankMount)[0].page(), 1);
  // Tapping the selected tab again sends nothing.
  const size_t power = SentCount(M::RankSuperpower);
  ASSERT_TRUE(Tap(TabOf(rank, 1)));
  Settle();
  EXPECT_EQ(SentCount(M::RankSuperpower), power);
}

TEST_F(RankWindowTest, TheOwnLineOfEachKind) {
  Enter(true);
  Model::User::Me->SuperPower = 4321;
  WinRank* rank = OpenRank();
  ASSERT_TRUE(WaitSent(M::RankSuperpower, 1));
  struct Case {
    int32_t ownRank;
    int64_t data;
    std::string value, place;
  };
  const Case power[] = {{0, -1, "4321", "2000+"}, {1999, 77, "77", "1999"}, {2000, 77, "77", "2000+"}};
  for (const Case& c : power) {
    SCOPED_TRACE(c.ownRank);
    DeliverPower(PowerList(3, c.ownRank, c.data));
    EXPECT_EQ(Own(rank, "label"), Text("-300122"));
    EXPECT_EQ(Own(rank, "value"), c.value);
    EXPECT_EQ(Own(rank, "rank"), c.place);
  }
  // A reply without the player's entry: no place.
  Pb::Rank_GetSuperpowerRank_Response unplaced = PowerList(3, 0, 0);
  unplaced.clear_userrank();
  DeliverPower(unplaced);
  EXPECT_EQ(Own(rank, "value"), "4321");
  EXPECT_EQ(Own(rank, "rank"), "2000+");
  // No mount owned: the mount texts, whatever the reply says.
  ASSERT_TRUE(Tap(TabOf(rank, 5)));
  ASSERT_TRUE(WaitSent(M::RankMount, 1));
  Pb::Rank_GetMountRank_Response mounts;
  mounts.set_count(1);
  mounts.mutable_userrank()->set_rank(3);
  mounts.mutable_userrank()->set_data(9);
  mounts.add_ranks()->mutable_user()->set_nick("M1");
  ExpectError("没有骑乘坐骑！");  // the entry rides nothing: an empty preview
  Deliver(M::RankMount, mounts, NDCRank::kMountView);
  Step();
  EXPECT_EQ(Own(rank, "value"), Text("-300124"));
  EXPECT_EQ(Own(rank, "rank"), Text("-300125"));
  // The lighthouse: the player's entry at position 4 on floor 12.
  ASSERT_TRUE(Tap(TabOf(rank, 8)));
  ASSERT_TRUE(WaitSent(M::GetLightHouseRank, 1));
  Pb::GetLightHouseRank_Resp house;
  house.set_userrankidx(4);
  for (int32_t key : {0, 1, 2, 4}) {  // a gap at 3
    auto& item = (*house.mutable_data())[key];
    item.set_layer(key == 4 ? 12 : 20 - key);
    item.mutable_rankbase()->set_nick("L" + std::to_string(key));
  }
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::GetLightHouseRank, house));
  ASSERT_TRUE(Pump([&] { return Own(rank, "label") == Text("-1005077"); }));
  EXPECT_EQ(Own(rank, "value"), "12");
  EXPECT_EQ(Own(rank, "rank"), "5");
  EXPECT_EQ(rank->lightHouseRankInfo.size(), 4u);
  // The arena: the player's arena place 0 shows 1.
  Model::User::Me->m_ArenaData->rank = 0;
  ASSERT_TRUE(Tap(TabOf(rank, 6)));
  ASSERT_TRUE(WaitSent(M::ArenaGetRankData, 1));
  Pb::Arena_GetRankData_Response arena;
  arena.add_rankdata()->set_nick("A1");
  Deliver(M::ArenaGetRankData, arena, std::string(NDCArena::kRecArenaGetRankData.name));
  Step();
  EXPECT_EQ(Own(rank, "value"), "4321");
  EXPECT_EQ(Own(rank, "rank"), "1");
}

TEST_F(RankWindowTest, AMountEntrySeatsTheRiderAndPlaysTheRide) {
  Enter(true);
  Config::ConfigManager::Load<Config::MountsMainData>(false);
  WinRank* rank = OpenRank();
  // Loaded, both figures stand at the start pose until an entry is shown.
  ASSERT_TRUE(Pump([&] { return rank->preview.PreviewGirlModel && rank->preview.PreviewBoyModel; }));
  EXPECT_TRUE(rank->preview.PreviewGirlModel->gameObject()->activeSelf());
  EXPECT_TRUE(rank->preview.PreviewBoyModel->gameObject()->activeSelf());
  ASSERT_TRUE(Tap(TabOf(rank, 5)));
  ASSERT_TRUE(WaitSent(M::RankMount, 1));
  Pb::Rank_GetMountRank_Response mounts;
  mounts.set_count(1);
  auto* entry = mounts.add_ranks();
  entry->set_mountid(15270016);  // a sample mount whose base form is 1
  entry->mutable_user()->set_nick("M1");
  entry->mutable_user()->set_sex(1);
  Deliver(M::RankMount, mounts, NDCRank::kMountView);
  auto rider = [&]() -> engine::Animator* {
    UICharacterModel* boy = rank->preview.PreviewBoyModel.get();
    return boy ? boy->gameObject()->GetComponentInChildren<engine::Animator>(true) : nullptr;
  };
  ASSERT_TRUE(Pump([&] { return rank->preview.CurrentMountModel && rider() && rider()->GetInteger("actionType") == 46; }));
  EXPECT_EQ(rank->preview.PreviewBoyModel->gameObject()->parent()->name(), "seat_1");
  EXPECT_FALSE(rider()->GetBool("interrupt"));
  // A man of the power list afterwards stands again, under the camera.
  auto list = PowerList(1, 5, 10);
  list.mutable_ranks(0)->mutable_user()->set_sex(1);
  DeliverPower(list);
  ASSERT_TRUE(Pump([&] { return !rank->preview.CurrentMountModel && rank->preview.CurrentModel; }));
  EXPECT_EQ(rank->preview.PreviewBoyModel->gameObject()->parent(), rank->preview.uiCamera.get());
  EXPECT_EQ(rider()->GetInteger("actionType"), 0);
  EXPECT_FALSE(rider()->GetBool("interrupt"));
}

// A role preview stops only the role routine: a mount preview asked for
// just before still comes, at its unit's UI_scale (0 here).
TEST_F(RankWindowTest, AMountPreviewOutlivesALaterRolePreviewAndTakesItsUnitsScale) {
  Enter(true);
  Config::ConfigManager::Load<Config::MountsMainData>(false);
  auto unit = std::make_shared<Config::UnitItem>();
  unit->id = 15270016;
  unit->UI_scale = 0;
  Config::UnitItem::UnitConfigDic.Set(unit->id, unit);
  WinRank* rank = OpenRank();
  Pb::MountRankInfo entry;
  entry.set_mountid(15270016);
  entry.mutable_user()->set_sex(1);
  rank->preview.ShowMount(entry);
  rank->preview.ShowRole(2, {}, false, 0);
  ASSERT_TRUE(Pump([&] { return static_cast<bool>(rank->preview.CurrentMountModel); }));
  EXPECT_EQ(rank->preview.CurrentMountModel->gameObject()->localScale(), (engine::Vector3{0, 0, 0}));
  Config::UnitItem::UnitConfigDic.Remove(unit->id);
}

// A reply of a kind other than the selected tab's is handled as any reply:
// it replaces the list and the own line.
TEST_F(RankWindowTest, ALateReplyOfAnotherKindReplacesTheList) {
  Enter(true);
  WinRank* rank = OpenRank();
  ASSERT_TRUE(WaitSent(M::RankSuperpower, 1));
  DeliverPower(PowerList(3, 5, 10));
  const std::string powerLabel = Own(rank, "label");
  ASSERT_TRUE(Tap(TabOf(rank, 2)));
  ASSERT_TRUE(WaitSent(M::RankPetReq, 1));
  DeliverPower(PowerList(5, 8, 20));
  EXPECT_EQ(Own(rank, "label"), powerLabel);
  EXPECT_EQ(rank->powerRankInfos.size(), 5u);
  EXPECT_EQ(rank->CurrentRankType, RankType::Power);
  EXPECT_TRUE(Pump([&] { return Rows(rank).size() >= 5u; }));
}

TEST_F(RankWindowTest, RowsShowMedalsOrNumbersAndANewListStartsAtItsFirstRowSelected) {
  Enter(true);
  WinRank* rank = OpenRank();
  ASSERT_TRUE(WaitSent(M::RankSuperpower, 1));
  DeliverPower(PowerList(40, 5, 10));
  // The list lays its rows out over the frames after the answer.
  ASSERT_TRUE(Pump([&] { return Rows(rank).size() >= 5u; }));
  auto rows = Rows(rank);
  const auto place = [](RankItem* row) {
    engine::SceneObject* marks = row->rank.get();
    for (const char* medal : {"1", "2", "3"})
      if (marks->FindChild(medal)->activeSelf()) return std::string("medal ") + medal;
    return marks->FindChild("Text")->activeSelf() ? TextAt(marks, "Text") : std::string("none");
  };
  EXPECT_EQ(place(rows[0]), "medal 1");
  EXPECT_EQ(place(rows[2]), "medal 3");
  EXPECT_EQ(place(rows[3]), "4");
  EXPECT_TRUE(rows[0]->choosed->activeSelf());
  EXPECT_EQ(TextAt(rank->gameObject(), "bg/center/name"), "P1");
  // Row 5 selected: the preview follows; the highlight comes back with the
  // row after it scrolled out and in.
  ASSERT_TRUE(Tap(rows[4]->gameObject()));
  EXPECT_EQ(RankItem::Currentrank, 5);
  EXPECT_EQ(TextAt(rank->gameObject(), "bg/center/name"), "P5");
  EXPECT_FALSE(rows[0]->choosed->activeSelf());
  rank->scroll->ScrollBy(74 * 20);
  Step();
  for (RankItem* row : Rows(rank)) {
    EXPECT_EQ(row->choosed->activeSelf(), row->ranking == 5) << row->ranking;
    // A re-bound row moved past the medals shows its number.
    EXPECT_EQ(place(row), std::to_string(row->ranking));
  }
  rank->scroll->ScrollBy(-74 * 20);
  Step();
  for (RankItem* row : Rows(rank)) EXPECT_EQ(row->choosed->activeSelf(), row->ranking == 5) << row->ranking;
  // A new list after scrolling starts at its first row, selected.
  rank->scroll->ScrollBy(74 * 20);
  Step();
  DeliverPower(PowerList(30, 5, 10));
  rows = Rows(rank);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0]->ranking, 1);
  EXPECT_TRUE(rows[0]->choosed->activeSelf());
  EXPECT_EQ(RankItem::Currentrank, 1);
  // An empty list clears the rows and shows the tip; the preview keeps its entry.
  DeliverPower(PowerList(0, 5, 10));
  EXPECT_TRUE(Rows(rank).empty());
  EXPECT_TRUE(rank->emptyTip->activeSelf());
  EXPECT_EQ(TextAt(rank->gameObject(), "bg/center/name"), "P1");
}

TEST_F(RankWindowTest, FamilyRowsShowTheIconWithOneListenerAndPlayerRowsTheHeadAgain) {
  Enter(true);
  WinRank* rank = OpenRank();
  ASSERT_TRUE(WaitSent(M::RankSuperpower, 1));
  ASSERT_TRUE(Tap(TabOf(rank, 7)));
  ASSERT_TRUE(WaitSent(M::RankFamilyReq, 1));
  Pb::Rank_Family_Response families;
  for (int i = 0; i < 3; ++i) {
    auto* family = families.add_ranks();
    family->set_fid(70 + i);
    family->set_title("<b>F" + std::to_string(i) + "</b>");
    family->set_combat(900 - i);
    family->set_presidentid(880 + i);
  }
  families.mutable_userrank()->set_data(-1);
  for (int round = 0; round < 3; ++round) {
    Deliver(M::RankFamilyReq, families, NDCRank::kFamilyView);
    Step();
  }
  // Each reply's first row asked for its president, whether or not the list
  // bound that row again.
  ASSERT_TRUE(WaitSent(M::GetOtherUserInfo, 3));
  for (const auto& ask : Sent<Pb::GetOtherUserInfo>(M::GetOtherUserInfo)) EXPECT_EQ(ask.id(), 880);
  EXPECT_EQ(Own(rank, "rank"), "");
  EXPECT_EQ(Own(rank, "value"), "0");
  auto rows = Rows(rank);
  ASSERT_EQ(rows.size(), 3u);
  for (RankItem* row : rows) {
    EXPECT_FALSE(row->head->activeSelf());
    EXPECT_TRUE(row->FamilyIcon->activeSelf());
    auto* trigger = row->FamilyIcon->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(trigger, nullptr);
    size_t clicks = 0;
    for (const auto& entry : trigger->delegates) clicks += entry.eventID == engine::EventTriggerType::PointerClick;
    EXPECT_EQ(clicks, 1u);
  }
  // The family's name is its own text, not markup.
  EXPECT_EQ(engine::RichText::StripTags(TextAt(rows[0]->gameObject(), "Name")),
            engine::RichText::StripTags(engine::RichText::Escape("<b>F0</b>")));
  // The family icon opens the family card by its class name.
  ASSERT_TRUE(Tap(rows[1]->FamilyIcon.get()));
  MainWin* card = nullptr;
  ASSERT_TRUE(Pump([&] { return (card = WindowManager::Instance()->GetWindow("WinFamilyTip")) != nullptr; }));
  card->Close();
  Settle();
  // Back to power: the same cells show heads again.
  ASSERT_TRUE(Tap(TabOf(rank, 1)));
  DeliverPower(PowerList(3, 5, 10));
  for (RankItem* row : Rows(rank)) {
    EXPECT_TRUE(row->head->activeSelf());
    EXPECT_FALSE(row->FamilyIcon->activeSelf());
  }
}

TEST_F(RankWindowTest, TheJumpTableAndTheDuelCentreOpenTheOneRankingTemplate) {
  constexpr int kRankLink = 17;  // the jump table's WinRank entry
  EXPECT_EQ(HyperLinkManager::WinScriptName(kRankLink), "WinRank");
  EXPECT_EQ(HyperLinkManager::WinBundlePath(kRankLink), "rank_ui");
  EXPECT_EQ(HyperLinkManager::WinBundleFile(kRankLink), "Rank");
  Enter(true);
  // The duel centre's ranking button opens it on the arena tab.
  arena_->SetAnswer(PbID::ToUInt(M::ArenaGetInfo), std::make_shared<Pb::Arena_GetInfo_Response>());
  MainWin* center = OpenWindow("duelcenter_ui", "DuelCenter", "WinDuelCenter");
  ASSERT_NE(center, nullptr);
  ASSERT_TRUE(Tap(center->gameObject()->Find("bg/down/left/RankingListBtn")));
  WinRank* rank = nullptr;
  ASSERT_TRUE(Pump([&] { return (rank = WinRank::Instance()) != nullptr; }));
  ASSERT_TRUE(WaitSent(M::ArenaGetRankData, 1));
  EXPECT_EQ(rank->SelectedKind(), RankType::Arena);
  EXPECT_EQ(SentCount(M::RankSuperpower), 0u);
}

TEST_F(RankWindowTest, ThePreviewShowsTheChosenEntryOnceTheFiguresExistAndADragTurnsIt) {
  Enter(true);
  WinRank* rank = OpenRank();
  ASSERT_TRUE(WaitSent(M::RankSuperpower, 1));
  RankPreview& preview = rank->preview;
  ASSERT_TRUE(preview.texture);
  EXPECT_EQ(preview.texture->width(), 1024);
  // A woman chosen as the list arrives; the figures may still be loading.
  auto list = PowerList(3, 5, 10);
  list.mutable_ranks(0)->mutable_user()->set_sex(2);
  DeliverPower(list);
  ASSERT_TRUE(Pump([&] { return preview.PreviewGirlModel && preview.CurrentModel; }));
  EXPECT_EQ(preview.CurrentModel.get(), preview.PreviewGirlModel.get());
  EXPECT_TRUE(preview.PreviewGirlModel->gameObject()->activeSelf());
  EXPECT_FALSE(preview.PreviewBoyModel->gameObject()->activeSelf());
  // A drag of 30 pixels turns it 30 degrees back.
  engine::SceneObject* figure = preview.CurrentModel->gameObject();
  const float before = figure->localEulerAngles().y;
  preview.ModelRotate(30);
  EXPECT_NEAR(std::fmod(before - figure->localEulerAngles().y + 360.0f, 360.0f), 30.0f, 0.01f);
  // The texture goes with the window.
  std::weak_ptr<engine::RenderTexture> texture = preview.texture;
  rank->Close();
  ASSERT_TRUE(Pump([] { return WinRank::Instance() == nullptr; }));
  Settle();
  EXPECT_TRUE(texture.expired() || !texture.lock()->IsCreated());
}

}  // namespace
}  // namespace pvptest
