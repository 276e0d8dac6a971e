// [family][windows] The family battle's player lists: who is listed and in
// which order, the rows' selections the panel and the standings share, and
// the standings' battleground name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FamilyFixture.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "family/WinFamilyBattleResult.h"
#include "family/WinGuildBattle.h"
#include "net/Messenger.h"
#include "protocol/family/family_battle.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "ui/localization/Localization.h"

namespace familytest {
namespace {

using P = WinGuildBattle::BattlePlayer;
constexpr int64_t kMe = 1, kMine = 80, kOther = 81;

TEST(GuildBattlePlayersTest, ListsPlayersInTheBattleByFamilyFilter) {
  const std::vector<P> map = {
      {kMe, kMine, true, 5},     {2, kMine, true, 9},  {3, kOther, true, 7}, {4, kOther, false, 99},
      {5, kOther, true, 7},      {6, 0, true, 1},      {7, kMine, false, 3},
  };
  const struct {
    const char* what;
    int64_t filter;
    std::vector<int64_t> listed;
  } cases[] = {
      // Without a filter the own family's other members are left out;
      // players not in the battle never show.
      {"no filter", 0, {kMe, 3, 5, 6}},
      {"own family", kMine, {kMe, 2}},
      {"another family", kOther, {3, 5}},
      {"a family nobody is in", 99, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WinGuildBattle::ListedPlayers(map, kMe, kMine, c.filter), c.listed) << c.what;
  // Without a family of one's own nobody is left out for it.
  EXPECT_EQ(WinGuildBattle::ListedPlayers(map, kMe, 0, 0), (std::vector<int64_t>{kMe, 2, 3, 5, 6}));
}

int announced = 0;
void CountTap() { ++announced; }

TEST(GuildBattlePlayersTest, TheBattlegroundNameTakesTwoCodePoints) {
  const std::string word = Localization::GetString("-1006009").value_or("-1006009");
  EXPECT_EQ(WinFamilyBattleResult::BattlegroundName("海港城"), "海港" + word);
  EXPECT_EQ(WinFamilyBattleResult::BattlegroundName("Harbour"), "Ha" + word);
  EXPECT_EQ(WinFamilyBattleResult::BattlegroundName("城"), "城" + word);
  EXPECT_EQ(WinFamilyBattleResult::BattlegroundName(""), word);
}

// The panel on a node tree of its paths, with players on the map.
class GuildBattlePlayerListTest : public FamilyFixture {
 protected:
  void TearDown() override {
    for (engine::SceneObject* actor : actors_) engine::DestroyImmediate(actor);
    CharacterManager::Singleton().players.clear();
    CharacterManager::Singleton().myCharacter = {};
    if (panelNode_) engine::DestroyImmediate(panelNode_);
    FamilyFixture::TearDown();
  }
  static engine::SceneObject* Make(const std::string& path, engine::SceneObject* root, bool withText = false) {
    engine::SceneObject* at = root;
    size_t start = 0;
    while (start <= path.size()) {
      const size_t end = std::min(path.find('/', start), path.size());
      const std::string name = path.substr(start, end - start);
      engine::SceneObject* next = at->FindChild(name);
      at = next ? next : engine::SceneObject::Create(name, at);
      start = end + 1;
    }
    if (withText) at->AddComponent<engine::Text>();
    return at;
  }
  WinGuildBattle* Panel() {
    panelNode_ = engine::SceneObject::Create("guild_battle");
    for (const char* list : {"windows/players/Scroll View/Viewport/list/item", "windows/guilds/Scroll View/Viewport/list/item"}) {
      engine::SceneObject* item = Make(list, panelNode_);
      for (const char* cell : {"name", "score", "kill", "familyName"}) Make(cell, item, true);
      Make("bgSelected", item);
    }
    Make("windows/players/bottom/Button_Fight/Text", panelNode_, true);
    Make("windows/players/bottom/Button_Fight", panelNode_)->AddComponent<engine::Button>();
    for (const char* label : {"btn_me/score", "btn_myguild/score", "btn_myguild/familyName"}) Make(label, panelNode_, true);
    auto* panel = dynamic_cast<WinGuildBattle*>(panelNode_->AddComponent(WinGuildBattle::kClassName));
    Step();
    return panel;
  }
  void Actor(int64_t id, int64_t family, bool inBattle) {
    engine::SceneObject* object = engine::SceneObject::Create("player" + std::to_string(id));
    Player* player = object->AddComponent<Player>();
    player->id = id;
    player->userid = id;
    player->nickName = "P" + std::to_string(id);
    player->FamilyID = family;
    player->SetIsInFamilyBattle(inBattle);
    CharacterManager::Singleton().players[id] = engine::Ref<Player>(player);
    if (id == kMe) CharacterManager::Singleton().myCharacter = engine::Ref<Player>(player);
    actors_.push_back(object);
  }
  // The rows left after the frame ends (dropped rows go then).
  std::vector<std::string> Names() {
    Step();
    std::vector<std::string> names;
    engine::SceneObject* list = panelNode_->Find("windows/players/Scroll View/Viewport/list");
    for (int i = 1; i < list->childCount(); ++i)
      names.push_back(list->GetChild(i)->Find("name")->GetComponent<engine::Text>()->text());
    return names;
  }
  bool FightOffered() const {
    return panelNode_->Find("windows/players/bottom/Button_Fight")->GetComponent<engine::Button>()->IsInteractable();
  }
  std::string Fight() const {
    return panelNode_->Find("windows/players/bottom/Button_Fight/Text")->GetComponent<engine::Text>()->text();
  }
  // The row the panel made for a player or a family, none without one.
  template <class Row>
  Row* RowOf(const char* list, int64_t id) {
    engine::SceneObject* rows = panelNode_->Find(list);
    for (int i = 0; i < rows->childCount(); ++i)
      if (auto* row = rows->GetChild(i)->GetComponent<Row>(); row && row->id == id) return row;
    return nullptr;
  }
  GuildBattlePlayer* PlayerRow(int64_t id) {
    return RowOf<GuildBattlePlayer>("windows/players/Scroll View/Viewport/list", id);
  }
  GuildBattleGuild* GuildRow(int64_t id) {
    return RowOf<GuildBattleGuild>("windows/guilds/Scroll View/Viewport/list", id);
  }
  // The players whose row shows the selection mark.
  std::vector<int64_t> Marked() {
    std::vector<int64_t> marked;
    engine::SceneObject* rows = panelNode_->Find("windows/players/Scroll View/Viewport/list");
    for (int i = 0; i < rows->childCount(); ++i)
      if (auto* row = rows->GetChild(i)->GetComponent<GuildBattlePlayer>();
          row && row->gameObject()->Find("bgSelected")->activeSelf())
        marked.push_back(row->id);
    return marked;
  }

  engine::SceneObject* panelNode_ = nullptr;
  std::vector<engine::SceneObject*> actors_;
};

TEST_F(GuildBattlePlayerListTest, ListsThePlayersInTheBattleAndTheFightButtonFollowsTheChoice) {
  Actor(kMe, kMine, true);
  Actor(2, kMine, true);
  Actor(3, kOther, true);
  Actor(4, kOther, false);  // next to the player, not in the battle
  family().FamilyName = "Oak";
  WinGuildBattle* panel = Panel();
  ASSERT_NE(panel, nullptr);
  // The own family's name comes from the family data.
  EXPECT_EQ(panelNode_->Find("btn_myguild/familyName")->GetComponent<engine::Text>()->text(), "Oak");
  Pb::Family_Battle_Familys families;
  for (int64_t id : {kMine, kOther}) families.add_families()->set_id(id);
  ASSERT_NO_FATAL_FAILURE(Deliver(PbID::Message::FamilyBattleFamilys, families));
  // As "btn_me" and "btn_myguild" show the lists.
  panel->showPlayers = true;
  panelNode_->Find("windows/players")->SetActive(true);
  panel->Refresh();
  EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P3"}));
  announced = 0;
  const Messenger::Callback<> count(&CountTap);
  Messenger::AddGlobalListener(WinGuildBattle::kPlayerClickEvent, count);
  // Choosing the other family's player offers the duel (all stand
  // together) and marks that row alone; choosing it again clears it.
  ASSERT_NE(PlayerRow(3), nullptr);
  PlayerRow(3)->Click();
  EXPECT_EQ(Fight(), "决斗");
  EXPECT_TRUE(FightOffered());
  EXPECT_EQ(Marked(), std::vector<int64_t>{3});
  PlayerRow(kMe)->Click();
  EXPECT_EQ(Marked(), std::vector<int64_t>{kMe});
  PlayerRow(kMe)->Click();
  EXPECT_EQ(GuildBattlePlayer::selected(), nullptr);
  EXPECT_TRUE(Marked().empty());
  EXPECT_FALSE(FightOffered());
  EXPECT_EQ(announced, 3);
  PlayerRow(3)->Click();
  // The own family selected in the shown family list lists its members;
  // a family tap is not announced.
  panel->showGuilds = true;
  panelNode_->Find("windows/guilds")->SetActive(true);
  panel->Refresh();
  ASSERT_NE(GuildRow(kMine), nullptr);
  GuildRow(kMine)->Click();
  EXPECT_EQ(GuildBattleGuild::selected(), GuildRow(kMine));
  EXPECT_EQ(announced, 4);
  panel->Refresh();
  EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2"}));
  EXPECT_EQ(GuildBattlePlayer::selected(), nullptr);  // its row left: unselected
  EXPECT_FALSE(FightOffered());
  PlayerRow(2)->Click();
  EXPECT_EQ(Fight(), "同一家族");
  // A selected player leaving the map is dropped and unselected.
  engine::DestroyImmediate(actors_[1]);
  actors_.erase(actors_.begin() + 1);
  CharacterManager::Singleton().players.erase(2);
  panel->Refresh();
  EXPECT_EQ(Names(), (std::vector<std::string>{"P1"}));
  EXPECT_EQ(GuildBattlePlayer::selected(), nullptr);
  Messenger::RemoveGlobalListener(WinGuildBattle::kPlayerClickEvent, count);
}

TEST_F(GuildBattlePlayerListTest, TheStandingsMarkTheirRowsByScoreAndFollowTheList) {
  Actor(kMe, kMine, true);
  manager()
      .CreateWindow(BundlePath::camp_ui, MainWinFile::FamilyBattleResult, WinFamilyBattleResult::kClassName)
      ->SetShowCoverBack(false)
      .Open();
  MainWin* win = nullptr;
  ASSERT_TRUE(Pump([&] { return (win = manager().GetWindow(WinFamilyBattleResult::kClassName)) != nullptr; }));
  Step();
  auto* result = dynamic_cast<WinFamilyBattleResult*>(win);
  ASSERT_NE(result, nullptr);
  // Without a map scene the city is 0: the scores there.
  auto list = [](std::vector<std::pair<int64_t, double>> scores) {
    Pb::Family_Battle_Familys families;
    for (const auto& [id, score] : scores) {
      auto* family = families.add_families();
      family->set_id(id);
      family->set_name("F" + std::to_string(id));
      (*family->mutable_scores())[0] = score;
    }
    return families;
  };
  ASSERT_NO_FATAL_FAILURE(Deliver(PbID::Message::FamilyBattleFamilys,
                                  list({{kMine, 1}, {82, 50}, {83, 40}, {84, 30}, {85, 20}})));
  result->Refresh();
  engine::SceneObject* rows = win->gameObject()->Find("BG/TheFamilyWas/rankItem/Viewport/Content");
  // The medals are there as the rows are marked.
  auto medalOf = [&](const std::string& family) -> std::string {
    for (int i = 1; i < rows->childCount(); ++i)
      if (rows->GetChild(i)->Find("familyName")->GetComponent<engine::Text>()->text() == family) {
        auto* image = rows->GetChild(i)->Find("rank")->GetComponent<engine::Image>();
        return image && image->sprite() ? image->sprite()->name() : "";
      }
    return "<no row>";
  };
  EXPECT_EQ(medalOf("F82"), "first");
  EXPECT_EQ(medalOf("F84"), "third");
  Step();
  auto marks = [&] {
    std::vector<std::string> shown;
    for (int i = 1; i < rows->childCount(); ++i) {
      engine::SceneObject* row = rows->GetChild(i);
      const std::string name = row->Find("familyName")->GetComponent<engine::Text>()->text();
      const bool medal = row->Find("rank")->activeSelf();
      const std::string place = medal ? "medal" : row->Find("rankText")->GetComponent<engine::Text>()->text();
      const bool background = row->GetComponent<engine::Image>()->enabled();
      shown.push_back(name + ":" + place + (background ? "+" : "-"));
    }
    return shown;
  };
  EXPECT_EQ(marks(), (std::vector<std::string>{"F82:medal+", "F83:medal-", "F84:medal+", "F85:4-", "F80:5+"}));
  // The own family climbs to the top, a family drops out.
  ASSERT_NO_FATAL_FAILURE(
      Deliver(PbID::Message::FamilyBattleFamilys, list({{kMine, 90}, {82, 50}, {83, 40}, {85, 20}})));
  result->Refresh();
  Step();
  EXPECT_EQ(marks(), (std::vector<std::string>{"F80:medal+", "F82:medal-", "F83:medal+", "F85:4-"}));
  // The player in the battle is ranked too.
  engine::SceneObject* players = win->gameObject()->Find("BG/IndividualRanking/rankItem/Viewport/Content");
  ASSERT_EQ(players->childCount(), 2);
  EXPECT_EQ(players->GetChild(1)->Find("name")->GetComponent<engine::Text>()->text(), "P1");
  EXPECT_TRUE(players->GetChild(1)->Find("rank")->activeSelf());
}

}  // namespace
}  // namespace familytest
