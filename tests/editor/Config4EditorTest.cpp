// The editors' table store, the list names of the editor objects and the
// table writer, on table files in a temporary folder.

#include <gtest/gtest.h>

#include "editor/Config4Editor.h"
#include "editor/ConfigInEditor.h"
#include "tables/BattleTables.h"
#include "tables/ConfigManager.h"
#include "tables/JsonLoader.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/TableSource.h"
#include "tables/TableTestSupport.h"

namespace {

using Ids = std::vector<int32_t>;

// The editor store keeps its folder, review id and rows in shared state that outlives a test, so
// SetUp points it at this test's own folder and TearDown empties the path again.
class Config4EditorTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    Config4Editor::configDir = dir().string();
    Config4Editor::reviewId = 0;
  }
  void TearDown() override {
    Config4Editor::configDir.clear();
    Config4Editor::reviewId = 0;
    // The name test needs ids 12 and 77 to be missing at first, and AddConfig refuses a key that
    // is taken, so rows left here would change other tests.
    Config4Editor::Configs<Config::NPCData>::Datas.Clear();
    Config4Editor::Configs<Config::MonsterData>::Datas.Clear();
    TablesTest::TearDown();
  }
  std::filesystem::path dir() const { return temp_.path() / "editor"; }
  void Write(const std::string& relative, std::string_view text) { tablestest::WriteFile(dir() / relative, text); }
};

TEST_F(Config4EditorTest, AReviewIdMergesItsAddedRowsWhenTheFileExists) {
  Write("npc.json", R"([{"tesk_id": 1}, {"tesk_id": 2}])");
  // Added rows come from the folder named after the review id, in a file with _a after the table's
  // name. Row 1 repeats a key of the main file on purpose.
  Write("pingshen3/npc_a.json", R"([{"tesk_id": 3}, {"tesk_id": 1, "npc_name": "again"}])");
  Write("pingshen3/Map_a.json", R"([{"map_id": 9}])");  // Map has an added asset, read only under its own name

  struct Case {
    int32_t review;
    Ids keys;
  };
  for (Case c : {Case{0, {1, 2}}, Case{3, {1, 2, 3}}, Case{4, {1, 2}}}) {
    Config4Editor::reviewId = c.review;
    Config4Editor::LoadConfig<Config::NPCData>("tesk_id");
    // Each load replaces the store: key 3, merged for review 3, is gone again for review 4, which
    // has no folder.
    EXPECT_EQ(Config4Editor::GetConfigs<Config::NPCData>().Keys(), c.keys) << c.review;
  }
  Config4Editor::reviewId = 3;
  Config4Editor::LoadConfig<Config::NPCData>("tesk_id");
  EXPECT_EQ(Config4Editor::GetConfig<Config::NPCData>(1)->npc_name, "again");  // the later row replaces

  // A table without an added asset reads its main file only.
  Write("npc_challenge.json", R"([{"npc_id": 5}])");
  // The review id is still 3 and this file exists, so key 6 would turn up if the table took added
  // rows.
  Write("pingshen3/npc_challenge_a.json", R"([{"npc_id": 6}])");
  Config4Editor::LoadConfig<Config::NpcChallenge>("npc_id");
  EXPECT_EQ(Config4Editor::GetConfigs<Config::NpcChallenge>().Keys(), Ids{5});
}

TEST_F(Config4EditorTest, KeysMustBeIntegerFields) {
  // 4294967298 is 2^32 + 2; its lower 32 bits leave the key 2.
  Write("monster_main.json", R"([{"monster_id": 4294967298}])");
  Write("npc.json", R"([{"tesk_id": 1}])");
  Write("speak.json", "[]");

  Config4Editor::LoadConfig<Config::MonsterData>("monster_id");  // a long key is stored as its int value
  EXPECT_EQ(Config4Editor::GetConfigs<Config::MonsterData>().Keys(), Ids{2});

  // The inner catch checks the message and throws again, because EXPECT_THROW checks just the type
  // and would otherwise see no exception.
  EXPECT_THROW(
      {
        try {
          Config4Editor::LoadConfig<Config::NPCData>("no_such_field");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "类型Config.NPCData没有字段no_such_field");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_THROW(
      {
        try {
          // npc.json needs a row for this: the key's type matters when a key is read, and an empty
          // table reads none.
          Config4Editor::LoadConfig<Config::NPCData>("icon_name");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "类型Config.NPCData的字段icon_name为不支持的类型System.String");
          throw;
        }
      },
      std::runtime_error);
  // No rows: no key is read, whatever its type.
  EXPECT_NO_THROW(Config4Editor::LoadConfig<Config::TaskSpeak>("npc_id"));
  EXPECT_TRUE(Config4Editor::GetConfigs<Config::TaskSpeak>().empty());
  // A missing file is an error of the file system, raised after the key
  // field was found: a missing field is named first.
  EXPECT_THROW(Config4Editor::LoadConfig<Config::RoomData>("roomId"), std::runtime_error);
  // Here both the file and the field are missing. Either error is a std::runtime_error, so the
  // message is what tells which was raised first.
  try {
    Config4Editor::LoadConfig<Config::RoomData>("no_such_field");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "类型Config.RoomData没有字段no_such_field");
  }
}

TEST_F(Config4EditorTest, AddAndRemoveRows) {
  auto first = std::make_shared<Config::NPCData>(1);
  EXPECT_TRUE(Config4Editor::AddConfig(first, 1));
  EXPECT_FALSE(Config4Editor::AddConfig(std::make_shared<Config::NPCData>(1), 1));
  EXPECT_EQ(Config4Editor::GetConfig<Config::NPCData>(1), first);
  Config4Editor::RemoveConfig(first, 1);
  EXPECT_EQ(Config4Editor::GetConfig<Config::NPCData>(1), nullptr);
}

TEST_F(Config4EditorTest, NamesInTheObjectList) {
  using Config4Editor::SpeakConfigInEditor;
  // The name takes the first text that is not empty. Up to ten UTF-16 units stay whole; a longer
  // text keeps at most nine and gets three dots, so the twelve characters of the first case end
  // after the ninth.
  struct Case {
    std::vector<std::string> texts;
    std::string name;
  };
  const Case cases[] = {
      {{"", "一二三四五六七八九十甲乙"}, "*对话* [8]一二三四五六七八九..."},
      {{"一二三四五六七八九十"}, "*对话* [8]一二三四五六七八九十"},
      {{"", ""}, "*对话* [8]!未配置内容!"},
      // An emoji counts two: six are twelve units, cut after four (the fifth
      // would end past the ninth unit); five are ten and stay whole.
      {{"😀😁😂🤣😃😄"}, "*对话* [8]😀😁😂🤣..."},
      {{"😀😁😂🤣😃"}, "*对话* [8]😀😁😂🤣😃"},
      {{"一二😀三四五六七八九"}, "*对话* [8]一二😀三四五六七..."},
      {{"一二三四五六七八😀九"}, "*对话* [8]一二三四五六七八..."},  // not half an emoji
  };
  for (const auto& c : cases) {
    Config::TaskSpeak speak(8, 0);
    for (const auto& text : c.texts) {
      Config::TaskSpeak::SpeakContent line;
      line.content = text;
      speak.Speaklist.push_back(line);
    }
    // For the sixth case, 2 + 2 + 7 = 11 units are too many, and 2 + 2 + 5 = 9 are kept. In the
    // seventh, the emoji would fill units nine and ten, so the cut falls after eight.
    EXPECT_EQ(SpeakConfigInEditor::GetNameInHierarchy(speak), c.name);
  }

  Config::NPCData npc(12);
  npc.npc_name = "商人";
  EXPECT_EQ(Config4Editor::NPCConfigInEditor::GetNameInHierarchy(npc), "*NPC* [12]商人");
  Config::Task task(5);
  EXPECT_EQ(Config4Editor::TaskConfigInEditor::GetNameInHierarchy(task), "*任务* [5]新任务");

  using Config4Editor::DramaBattleConfigInEditor;
  Config::DramaBattle battle;
  battle.id = 3;
  EXPECT_EQ(DramaBattleConfigInEditor::GetNameInHierarchy(battle), "(3)!未配置!");
  EXPECT_EQ(DramaBattleConfigInEditor::GetNPCName(battle), "");
  battle.unit_monsterid = {{77, 1}};
  battle.tesk_id = {12};
  // Neither id is in the store yet, so both names fall back to a text that carries the id.
  EXPECT_EQ(DramaBattleConfigInEditor::GetMonsterName(battle), "未找到monster 77");
  EXPECT_EQ(DramaBattleConfigInEditor::GetNPCName(battle), "!未找到12!");
  auto monster = std::make_shared<Config::MonsterData>();
  monster->monster_name = "火龙";
  // The key given here is what the lookup uses; the row's own id was not set. Names are looked up
  // on each call, so the same battle now shows them.
  Config4Editor::AddConfig(monster, 77);
  Config4Editor::AddConfig(std::make_shared<Config::NPCData>(npc), 12);
  EXPECT_EQ(DramaBattleConfigInEditor::GetNameInHierarchy(battle), "(3)火龙");
  EXPECT_EQ(DramaBattleConfigInEditor::GetNPCName(battle), "商人");
}

TEST_F(Config4EditorTest, SaveWritesTheTableFileThatReadsBackEqual) {
  std::filesystem::create_directories(dir());
  Config::Rows<Config::NPCData> rows{std::make_shared<Config::NPCData>(4), std::make_shared<Config::NPCData>(6)};
  rows[1]->npc_name = "商人";
  Config::ConfigManager::Save(rows, dir().string());
  auto text = Config::ReadWholeFile(dir() / "npc.json");
  ASSERT_TRUE(text);
  // The cast matters where char is signed: the byte 0xEF would be negative there and never equal
  // to the constant.
  EXPECT_NE(static_cast<unsigned char>((*text)[0]), 0xEF);  // no byte-order mark
  auto back = Shared::JsonLoader::FromJson<Config::NPCData>(*text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1]->npc_name, "商人");
  // Row 0 was not changed, so this shows that values from construction survive writing and
  // reading.
  EXPECT_EQ(back[0]->npc_scale, (std::vector<float>{1, 1, 1}));
  EXPECT_TRUE(log_->Contains("非Editor不能调用外部程序"));
}

TEST_F(Config4EditorTest, LoadConfigsFillsTheTwentyStoresFromTheSampleTables) {
  Config4Editor::configDir = (tablestest::SourceDir() / "content/bundles/json").string();
  Config4Editor::configLoaded = false;
  Config4Editor::LoadConfigs();
  EXPECT_TRUE(Config4Editor::configLoaded);
  EXPECT_FALSE(Config4Editor::GetConfigs<Config::NPCData>().empty());
  EXPECT_FALSE(Config4Editor::GetConfigs<Config::Task>().empty());
  EXPECT_FALSE(Config4Editor::GetConfigs<Config::MonsterData>().empty());
  const auto& speaks = Config4Editor::GetConfigs<Config::TaskSpeak>();
  // An empty store would let the loop pass without checking a row.
  ASSERT_FALSE(speaks.empty());
  for (const auto& [id, speak] : speaks) EXPECT_EQ(speak->Speaklist.size(), speak->_content.size()) << id;
}

}  // namespace
