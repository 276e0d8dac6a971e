// The revenge list and its confirmation: counts and the price by purchases
// so far, the purchase behind its box (one in flight), rows in list order,
// and the three ways of the item revenge.

#include <gtest/gtest.h>

#include "tables/ConstantTables.h"

#include <string>
#include <vector>

#include "PvpFixture.h"
#include "model/ItemBase.h"
#include "protocol/arena/arena.pb.h"
#include "protocol/ids/ArenaIds.h"
#include "pvp/WinRevenge.h"
#include "support/WindowProbes.h"
#include "ui/localization/Localization.h"
#include "ui/windows/tips/MessageBox.h"

namespace pvptest {
namespace {

namespace M = PbID::Message;

class RevengeTest : public PvpTest {
 protected:
  std::vector<Model::ArenaEnemyRecord> Enemies() const { return data()->enemys; }
  WinRevenge* OpenList() {
    return OpenWindow<WinRevenge>("duelcenter_ui", "Revenge", "WinRevenge", std::any(Enemies()));
  }
  WinRevengeInfo* OpenConfirm(size_t index) {
    return OpenWindow<WinRevengeInfo>("duelcenter_ui", "RevengeInfo", "WinRevengeInfo",
                                      std::any(std::vector<std::any>{Enemies()[index], static_cast<int32_t>(index)}));
  }
  // A stack of `count` of item `id` in the bag.
  static void Hold(int32_t id, int32_t count) {
    auto item = std::make_shared<Model::ItemBase>();
    item->ConfigID = id;
    item->InstanceID = 9000 + id;
    item->Num = count;
    Model::User::Me->PileItemsDic.Set(item->InstanceID, item);
    Model::User::Me->PileItemsDic_ConfigID.Set(id, item);
  }
  MessageBox* Box() {
    MessageBox* box = nullptr;
    Pump([&] {
      const auto& boxes = WindowManager::Instance()->_winMsgBoxs;
      return !boxes.empty() && (box = boxes.back().get()) != nullptr;
    });
    return box;
  }
};

TEST_F(RevengeTest, RowsFollowTheListAndTheNextPurchaseIsPricedByPurchasesSoFar) {
  Enter(true);
  data()->baseData->buyRevCount = 2;
  data()->baseData->remainBuyRevCount = 1;
  Model::User::Me->Diamond = 1000;
  WinRevenge* list = OpenList();
  ASSERT_NE(list, nullptr);
  Step();
  // Three free revenges (the sample ladder) and one bought, of the constants' 86400.
  EXPECT_EQ(TextAt(list->gameObject(), "bg/down/RevCount"), "4/86400");
  // Prices keyed 1, 2, 3: two purchases so far price entry 2.
  EXPECT_EQ(TextAt(list->gameObject(), "bg/down/buyRevBtn/RevCost"), "20");
  const auto rows = list->Rows();
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* row = rows[i]->GetComponent<RevengeGrid>();
    EXPECT_EQ(row->enemyIndex, static_cast<int32_t>(i));
    EXPECT_EQ(rows[i]->name(), std::to_string(Enemies()[i].id));
  }
  // The close area sounds as a close, the buy button takes no click kind.
  using Kind = UIPointerEventTrigger::UIType;
  EXPECT_EQ(engine::testing::ClickKinds(list->bgBtn.get()), std::vector<Kind>{Kind::UICloseButton});
  EXPECT_EQ(engine::testing::ClickKinds(list->buyRevBtn.get()), std::vector<Kind>{Kind::Other});
  // The purchase waits for its box; the window sets no limit of its own, so
  // a second tap before the answer asks again.
  ASSERT_TRUE(Tap(list->buyRevBtn.get()));
  MessageBox* box = Box();
  ASSERT_NE(box, nullptr);
  Settle();
  EXPECT_EQ(SentCount(M::ArenaBuyRevengeCount), 0u);
  box->OnClickOK();
  ASSERT_TRUE(WaitSent(M::ArenaBuyRevengeCount, 1));
  list->OnClick(WinRevenge::Revenge_btn_type::buyRevBtn);
  MessageBox* again = Box();
  ASSERT_NE(again, nullptr);
  again->OnClickOK();
  EXPECT_TRUE(WaitSent(M::ArenaBuyRevengeCount, 2));
}

TEST_F(RevengeTest, TheItemRevengeOpensTheShopFollowsTheLinkOrSendsWithTheItem) {
  Enter(true);
  constexpr int32_t kRevengeItem = 101;  // the sample constants' revenge item
  WinRevengeInfo* info = OpenConfirm(1);
  ASSERT_NE(info, nullptr);
  // None held: the shop on the item.
  info->OnClick(WinRevengeInfo::RevengeInfo_btn_type::drugBtn);
  const auto shop = Record("WinShopCenter");
  ASSERT_NE(shop, nullptr);
  const auto* param = std::any_cast<std::vector<std::any>>(&shop->Param());
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(std::any_cast<int32_t>((*param)[1]), kRevengeItem);
  Settle();
  EXPECT_EQ(SentCount(M::ArenaRevengeEnemy), 0u);
  // A stack of none: link 1102 (here a row opening the ranking).
  auto link = std::make_shared<Config::HyperlinkItem>();
  link->id = WinRevengeInfo::kItemLink;
  link->type = 17;
  Config::HyperlinkItem::HyperlinkConfigDic.Set(link->id, link);
  Hold(kRevengeItem, 0);
  info->OnClick(WinRevengeInfo::RevengeInfo_btn_type::drugBtn);
  EXPECT_NE(Record("WinRank"), nullptr) << "the link's window";
  if (auto* rank = WindowManager::Instance()->GetWindow("WinRank")) rank->Close();
  Config::HyperlinkItem::HyperlinkConfigDic.Remove(link->id);
  Settle();
  EXPECT_EQ(SentCount(M::ArenaRevengeEnemy), 0u);
  // One held: the revenge with the item, for the enemy at index 1.
  Hold(kRevengeItem, 1);
  info->OnClick(WinRevengeInfo::RevengeInfo_btn_type::drugBtn);
  ASSERT_TRUE(WaitSent(M::ArenaRevengeEnemy, 1));
  auto sent = Sent<Pb::Arena_RevengeEnemy>(M::ArenaRevengeEnemy);
  EXPECT_TRUE(sent[0].isusedrag());
  EXPECT_EQ(sent[0].index(), 1);
  EXPECT_EQ(sent[0].enemyid(), Enemies()[1].id);
  // The window stays open and sends on every press, the plain revenge too.
  info->OnClick(WinRevengeInfo::RevengeInfo_btn_type::directBtn);
  ASSERT_TRUE(WaitSent(M::ArenaRevengeEnemy, 2));
  sent = Sent<Pb::Arena_RevengeEnemy>(M::ArenaRevengeEnemy);
  EXPECT_FALSE(sent[1].isusedrag());
  EXPECT_NE(WindowManager::Instance()->GetWindow(WinRevengeInfo::kClassName), nullptr);
}

}  // namespace
}  // namespace pvptest
