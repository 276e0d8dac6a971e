// [dungeon][DifficultyItem] The self-contained difficulty cell as a
// template would carry it by class name: its name, lock and stars drawn
// from the dungeon's row and record, the default cell selecting itself,
// locked cells ignoring clicks, one cell selected across all cells, and the
// open dungeon window shown the selected dungeon.
#include <gtest/gtest.h>

#include <string>

#include "DungeonFixture.h"
#include "battle/dungeon/DifficultyItem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "support/WindowProbes.h"
#include "tables/LocalizationData.h"

namespace dungeontest {
namespace {

// Checks difficulty cells against four made-up dungeon rows of one group, three of them with a
// record. SetUp fills the static tables and the record map, Cell builds the node tree a cell draws
// into and runs one step, and Shown, StarsShown and Click then read or drive the result. The cells
// share the static CurrentItem, so a test's outcome depends on the order in which its cells are
// made, clicked and redrawn.
class DifficultyCellTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before Copies() is used.
    if (HasFatalFailure()) return;
    Config::Rows<Config::CopyMainData> rows;
    for (auto [id, difficulty] : {std::pair{301, 1}, std::pair{302, 4}, std::pair{303, 7}, std::pair{304, 2}}) {
      auto row = std::make_shared<Config::CopyMainData>();
      row->copy_id = id;
      row->group_id = 3;
      row->copy_difficulty = difficulty;
      rows.push_back(row);
    }
    Config::CopyMainData::InitConfigs(rows);
    Copies().copyRecord.emplace(301, Model::CopyRecord(Record(301, 2)));
    Copies().copyRecord.emplace(302, Model::CopyRecord(Record(302, 3)));
    Copies().copyRecord.emplace(303, Model::CopyRecord(Record(303, 0, false, false, false)));
    // 304 has no record.
    LocalizationData::LangData["-300069"] = "Easy";
    // The text key is -(300068 + difficulty): 302 has difficulty 4 and reads -300072, "Elite"; 304
    // has difficulty 2 and reads -300070, "Normal".
    LocalizationData::LangData["-300070"] = "Normal";
    LocalizationData::LangData["-300072"] = "Elite";
    LocalizationData::LangData["-300075"] = "Nightmare";
    // CurrentItem is static and outlives a test, so each test starts by emptying it.
    DifficultyItem::CurrentItem = {};
  }
  void TearDown() override {
    Config::CopyMainData::CopyMainConfigDic.Clear();
    Config::CopyMainData::CopyMainGroupSelfConfigDic.Clear();
    Config::CopyMainData::CopyMainGroupTeamConfigDic.Clear();
    DungeonFixture::TearDown();
  }
  // A cell template's parts, the cell attached by class name.
  DifficultyItem* Cell(int32_t copyId, bool isDefault = false) {
    engine::SceneObject* root = engine::SceneObject::Create("difficulty" + std::to_string(copyId));
    engine::SceneObject* unlock = engine::SceneObject::Create("UnLock", root);
    engine::SceneObject::Create("Icon", unlock);
    engine::SceneObject::Create("Nandu", unlock)->AddComponent<engine::Text>();
    engine::SceneObject* star = engine::SceneObject::Create("Star", unlock);
    // The inner Create runs first, giving paths such as UnLock/Star/2/True.
    for (int k = 1; k <= 3; ++k) engine::SceneObject::Create("True", engine::SceneObject::Create(std::to_string(k), star));
    engine::SceneObject::Create("Choosed", root)->SetActive(false);
    engine::SceneObject::Create("Lock", root);
    // The cast gives null when the name yields no component or one of another type; Cell then
    // returns null for the caller to assert on.
    auto* cell = dynamic_cast<DifficultyItem*>(root->AddComponent(DifficultyItem::kClassName));
    if (!cell) return nullptr;
    cell->Init(copyId);
    if (isDefault) cell->SetDefault();
    // The default cell selects itself during this step, so SetDefault has to come before it.
    Step();
    return cell;
  }
  // A missing node reads as hidden, so a false result does not prove that the node exists.
  static bool Shown(DifficultyItem* cell, const char* path) {
    engine::SceneObject* node = cell->gameObject()->Find(path);
    return node && node->activeSelf();
  }
  static int StarsShown(DifficultyItem* cell) {
    int shown = 0;
    for (int k = 1; k <= 3; ++k) shown += Shown(cell, ("UnLock/Star/" + std::to_string(k) + "/True").c_str()) ? 1 : 0;
    return shown;
  }
  static void Click(DifficultyItem* cell) {
    engine::PointerEventData click;
    cell->OnPointerClick(click);
  }
};

TEST_F(DifficultyCellTest, DrawsTheDifficultyNameTheLockAndTheStars) {
  struct Case {
    int32_t copyId;
    const char* name;
    bool unlocked;
    int stars;
  };
  for (const Case& c : {Case{301, "Easy", true, 2}, Case{302, "Elite", true, 3}, Case{303, "Nightmare", false, 0},
                        Case{304, "Normal", false, 0}}) {
    SCOPED_TRACE(c.copyId);
    DifficultyItem* cell = Cell(c.copyId);
    ASSERT_NE(cell, nullptr);
    // The name is expected on locked cells too, although their UnLock branch is hidden.
    EXPECT_EQ(engine::testing::TextAt(cell->gameObject(), "UnLock/Nandu"), c.name);
    EXPECT_EQ(Shown(cell, "UnLock"), c.unlocked);
    EXPECT_EQ(Shown(cell, "Lock"), !c.unlocked);
    // Stars sit under UnLock, so their count matters only while that branch shows.
    if (c.unlocked) { EXPECT_EQ(StarsShown(cell), c.stars); }
    EXPECT_EQ(DifficultyItem::CurrentItem.get(), nullptr);
  }
  // A difficulty without a text gives an empty string, not null.
  EXPECT_STREQ(DifficultyItem::DifficultyTextId(8), "");
}

TEST_F(DifficultyCellTest, OneCellIsSelectedAndLockedCellsIgnoreClicks) {
  DifficultyItem* first = Cell(301, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(DifficultyItem::CurrentItem.get(), first);
  EXPECT_TRUE(Shown(first, "Choosed"));

  DifficultyItem* locked = Cell(303);
  Click(locked);
  EXPECT_EQ(DifficultyItem::CurrentItem.get(), first);
  EXPECT_FALSE(Shown(locked, "Choosed"));

  DifficultyItem* second = Cell(302);
  Click(second);
  EXPECT_EQ(DifficultyItem::CurrentItem.get(), second);
  EXPECT_TRUE(Shown(second, "Choosed"));
  EXPECT_FALSE(Shown(first, "Choosed"));
  Click(second);  // already selected: no change
  EXPECT_EQ(DifficultyItem::CurrentItem.get(), second);
  EXPECT_TRUE(Shown(second, "Choosed"));

  // A new default clears the selection, then selects itself when drawn.
  first->SetDefault();
  EXPECT_EQ(DifficultyItem::CurrentItem.get(), nullptr);
  EXPECT_FALSE(Shown(second, "Choosed"));
  // Redrawing moves this cell from 301 to 304, which is locked: the default selection ignores the
  // lock, unlike a click.
  first->UpdatePanle(304);
  EXPECT_EQ(DifficultyItem::CurrentItem.get(), first);
  EXPECT_EQ(engine::testing::TextAt(first->gameObject(), "UnLock/Nandu"), "Normal");
  EXPECT_TRUE(Shown(first, "Lock"));

  // A destroyed selected cell counts as no selection.
  engine::DestroyImmediate(first->gameObject());
  // CurrentItem does not keep its cell alive, and it reads null at once, with no step in between.
  EXPECT_EQ(DifficultyItem::CurrentItem.get(), nullptr);
}

}  // namespace
}  // namespace dungeontest
