// [family][windows] The family battle's player lists: who is listed and in
// which order, the selections the panel and the standings share, and the
// standings' battleground name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family/WinFamilyBattleResult.h"
#include "family/WinGuildBattle.h"
#include "net/Messenger.h"
#include "ui/localization/Localization.h"

namespace familytest {
namespace {

using P = WinGuildBattle::BattlePlayer;
constexpr int64_t kMe = 1, kMine = 80, kOther = 81;

TEST(GuildBattlePlayersTest, ListsPlayersInTheBattleByFamilyFilterHighestFirst) {
  const std::vector<P> map = {
      {kMe, kMine, true, 5},     {2, kMine, true, 9},  {3, kOther, true, 7}, {4, kOther, false, 99},
      {5, kOther, true, 7},      {6, 0, true, 1},      {7, kMine, false, 3},
  };
  const struct {
    const char* what;
    int64_t filter;
    std::vector<int64_t> listed;
  } cases[] = {
      // Without a filter the own family's other members are left out; equal
      // scores keep their order; players not in the battle never show.
      {"no filter", 0, {3, 5, kMe, 6}},
      {"own family", kMine, {2, kMe}},
      {"another family", kOther, {3, 5}},
      {"a family nobody is in", 99, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WinGuildBattle::ListedPlayers(map, kMe, kMine, c.filter), c.listed) << c.what;
  // Without a family of one's own nobody is left out for it.
  EXPECT_EQ(WinGuildBattle::ListedPlayers(map, kMe, 0, 0), (std::vector<int64_t>{2, 3, 5, kMe, 6}));
}

int announced = 0;
void CountTap() { ++announced; }

TEST(GuildBattlePlayersTest, ATapOnTheSelectedRowClearsItAndPlayerTapsAreAnnounced) {
  announced = 0;
  const Messenger::Callback<> count(&CountTap);
  Messenger::AddGlobalListener<>(WinGuildBattle::kPlayerClickEvent, count);
  WinGuildBattle::ClickPlayer(3);
  EXPECT_EQ(WinGuildBattle::selectedPlayer, 3);
  WinGuildBattle::ClickPlayer(5);
  EXPECT_EQ(WinGuildBattle::selectedPlayer, 5);
  WinGuildBattle::ClickPlayer(5);
  EXPECT_EQ(WinGuildBattle::selectedPlayer, 0);
  EXPECT_EQ(announced, 3);
  WinGuildBattle::ClickGuild(kOther);
  EXPECT_EQ(WinGuildBattle::selectedGuild, kOther);
  WinGuildBattle::ClickGuild(kOther);
  EXPECT_EQ(WinGuildBattle::selectedGuild, 0);
  EXPECT_EQ(announced, 3);  // family taps are not announced
  Messenger::RemoveGlobalListener<>(WinGuildBattle::kPlayerClickEvent, count);
}

TEST(GuildBattlePlayersTest, TheBattlegroundNameTakesTwoCodePoints) {
  const std::string word = Localization::GetString("-1006009").value_or("-1006009");
  EXPECT_EQ(WinFamilyBattleResult::BattlegroundName("海港城"), "海港" + word);
  EXPECT_EQ(WinFamilyBattleResult::BattlegroundName("Harbour"), "Ha" + word);
  EXPECT_EQ(WinFamilyBattleResult::BattlegroundName("城"), "城" + word);
  EXPECT_EQ(WinFamilyBattleResult::BattlegroundName(""), word);
}

}  // namespace
}  // namespace familytest
