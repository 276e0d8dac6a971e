// Name plates and speech bubbles filled into plates made from the sample
// templates ("nameplate"), with the leader logo ("teamlogo") and the title
// picture loaded through the bundle loader.

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/system/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Family.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "qz/Tools.h"
#include "support/sample/SamplePackageFixture.h"
#include "tables/AppearanceTables.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/ConfigManager.h"
#include "tables/JsonLoader.h"
#include "tables/LocalizationData.h"
#include "tables/MapObjectTables.h"
#include "tables/NpcTables.h"
#include "tables/TableHooks.h"
#include "ui/plates/NamePlates.h"

namespace {

using namespace NamePlates;

// Parses the rows and installs them as the table for T. A second call for the same T replaces the
// earlier rows: the title test refills its table with id 0 alone, and title 7 from SetUp is then
// gone.
template <class T>
void Fill(const std::string& json) {
  auto rows = Shared::JsonLoader::FromJson<T>(json);
  Config::ConfigManager::InitData(rows);
}

// The getters read the public fields at the time of the call, so a test can change a field and let
// an existing record read it again. By default the character has no family and no camp, and it is
// not a leader because its captain id differs from its own id.
class FakeCharacter : public PlateCharacter {
 public:
  int64_t id = 1, captain = 0, family = 0, score = 0;
  int32_t honour = 0, logo = 0, camp = 0, position = 0;
  int64_t title = 0;
  bool campBattle = false, familyBattle = false;
  std::string nick = "Ash";
  int32_t CampId() const override { return camp; }
  bool InCampBattle() const override { return campBattle; }
  bool InFamilyBattle() const override { return familyBattle; }
  int64_t FamilyBattleScore() const override { return score; }
  int64_t FamilyId() const override { return family; }
  std::string FamilyName() const override { return "青龙"; }
  int32_t FamilyPosition() const override { return position; }
  int64_t Id() const override { return id; }
  std::string NickName() const override { return nick; }
  int32_t HonourId() const override { return honour; }
  int64_t TitleId() const override { return title; }
  bool IsPlayer() const override { return true; }
  int64_t CaptainId() const override { return captain; }
  // Slot 4 is the one that answers, matching the Type of the decoration row filled in SetUp. Other
  // slots read as undecorated.
  int32_t Decoration(int32_t slot) const override { return slot == 4 ? logo : 0; }
};

// The row is shared with the test and not copied, so lines changed later through the test's own
// pointer are seen by a record that already exists.
class FakeNpc : public PlateNpc {
 public:
  FakeNpc(Config::Ptr<Config::NPCData> row, int32_t level) : row_(std::move(row)), level_(level) {}
  Config::Ptr<Config::NPCData> Row() const override { return row_; }
  int32_t Level() const override { return level_; }

 private:
  Config::Ptr<Config::NPCData> row_;
  int32_t level_;
};

class FakeCollection : public PlateCollection {
 public:
  explicit FakeCollection(std::string name) : row_(std::make_shared<Config::CollectionData>()) {
    row_->collection_name = std::move(name);
  }
  Config::Ptr<Config::CollectionData> Row() const override { return row_; }

 private:
  Config::Ptr<Config::CollectionData> row_;
};

class Player : public Config::PlayerInfo {
 public:
  int32_t lv = 1;
  int32_t Lv() const override { return lv; }
  int32_t VIPLv() const override { return 0; }
  int32_t Sex() const override { return 1; }
  int64_t superPower() const override { return 0; }
  bool IsHadRechargeInTotalGame() const override { return false; }
  std::vector<std::pair<int64_t, std::shared_ptr<Model::ItemBase>>> PileItems() const override { return {}; }
};

class NamePlatesTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override {
    SamplePackageFixture::SetUp();
    UsePackage(PackageFolder::Build);
    RegisterWindowTypes();
    GlobalEvent::InitEventStrings();  // the player record listens by event names
    LocalizationData::Init();
    LocalizationData::SetTempLanguage(40);
    // A fatal failure inside a called function ends just that function. The macro passes it on, so
    // SetUp stops here instead of filling tables without a loader.
    ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
    // The hook hands out the address of a member of this fixture, so it must not outlive the test.
    // TearDown clears it before the base class is taken down.
    Config::TableHooks::currentPlayer = [this] { return &me_; };
    // Ranks 3 and 4 are the only ones with a name here. The honour test relies on 49 having no
    // row.
    Fill<Config::TrainerLevel>(R"([{"id": 3, "name": "新手"}, {"id": 4, "name": "学徒"}])");
    Fill<Config::DecorateItem>(R"([{"Decorate_id": 40, "Type": 4, "prop_icon": "logo_1"}])");
    Fill<Config::Title>(R"([{"Title_id": 7, "Title_IconShow_ID": "title_icon_1"}])");
  }
  void TearDown() override {
    Config::TableHooks::currentPlayer = nullptr;
    SamplePackageFixture::TearDown();
  }
  // Gives an instance, so changes to a plate do not reach the loaded template. A fatal assertion
  // is not possible in a function that returns a value, so a failed load is recorded here and
  // callers stop on the null.
  engine::SceneObject* MakePlate(const std::string& name) {
    auto model = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("nameplate", name);
    EXPECT_NE(model, nullptr) << name;
    return model ? engine::Instantiate(model) : nullptr;
  }
  // A missing element or label gives a marker instead of an empty text, so a check for "" cannot
  // pass because the path was wrong.
  static std::string TextAt(engine::SceneObject* plate, const std::string& path) {
    auto* element = plate->Find(path);
    auto* label = element ? element->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : "<none>";
  }
  // The path must lead to an element with a Text. Converting to bytes lets the colours be compared
  // exactly.
  static engine::Color32 ColorAt(engine::SceneObject* plate, const std::string& path) {
    return engine::Color32::FromColor(plate->Find(path)->GetComponent<engine::Text>()->color());
  }
  Player me_;
};

TEST_F(NamePlatesTest, HonourBandsColourTheRankName) {
  auto* plate = MakePlate("RoleName");
  ASSERT_NE(plate, nullptr);
  auto ash = std::make_shared<FakeCharacter>();
  struct Case {
    int32_t honour;
    const char* text;
  };
  // Honour 0 leaves the bare nick name. A rank with a row puts its coloured name in front, and 49,
  // which has no row, keeps the empty size tag and the two spaces.
  const Case cases[] = {
      {0, "Ash"},
      {3, "<size=16><color=#a49650>新手</color></size>  Ash"},
      {4, "<size=16><color=#986600>学徒</color></size>  Ash"},
      {49, "<size=16></size>  Ash"},
  };
  RoleNameData record(nullptr, plate);
  EXPECT_FALSE(record.isUsing);  // no actor, nothing set
  for (const auto& c : cases) {
    ash->honour = c.honour;
    record.SetName(ash);
    EXPECT_EQ(TextAt(plate, "name"), c.text) << c.honour;
  }
  EXPECT_TRUE(record.isUsing);
  EXPECT_TRUE(plate->activeSelf());
  EXPECT_EQ(ColorAt(plate, "name"), Colors::white);
  Model::User::Me = std::make_shared<Model::User>(1);  // the own name is green
  // The colour is chosen while the name is set, so setting the same character again picks up the
  // user that has just become known. Both have id 1.
  record.SetName(ash);
  EXPECT_EQ(ColorAt(plate, "name"), Colors::green);
  EXPECT_FALSE(plate->Find("Up/sociaty")->activeSelf());  // no family
}

TEST_F(NamePlatesTest, NpcNamesAreColouredByTheLevelDifference) {
  auto* plate = MakePlate("NpcName");
  ASSERT_NE(plate, nullptr);
  auto row = std::make_shared<Config::NPCData>(5);
  row->npc_type = 4;
  row->npc_name = "头目";
  me_.lv = 13;
  struct Case {
    int32_t playerLevel;
    engine::Color32 color;
  };
  // The colour follows the player's level minus the NPC's level of 10: 13 gives +3 and green, 12
  // gives +2 and white, 8 gives -2 and yellow, 5 gives -5 and red.
  for (Case c : {Case{13, {42, 255, 0, 255}}, Case{12, {255, 255, 255, 255}}, Case{5, {255, 48, 0, 255}},
                 Case{8, {255, 234, 0, 255}}}) {
    // The level is changed before the record is built, because the constructor already colours the
    // name.
    me_.lv = c.playerLevel;
    NpcNameData record(std::make_shared<FakeNpc>(row, 10), plate);
    EXPECT_EQ(ColorAt(plate, "name"), c.color) << c.playerLevel;
    EXPECT_EQ(TextAt(plate, "name"), "头目");
  }
  // Types 9 and 1 share one colour even at level 99 against a player of 13, where a level
  // comparison would turn red. Type 4 at level 0 gets a red of its own that none of the cases
  // above uses.
  const std::tuple<int32_t, int32_t, engine::Color32> more[] = {
      {9, 99, {9, 251, 191, 255}}, {1, 99, {9, 251, 191, 255}}, {4, 0, {251, 9, 9, 255}}};
  for (auto [type, level, color] : more) EXPECT_EQ(NpcNameData::NameColor(type, level, 13), color) << type;

  NpcNameData record(std::make_shared<FakeNpc>(row, 10), plate);
  // The time is appended to the name after two spaces and does not replace it.
  record.LateCleanNpcName("01:05");
  EXPECT_EQ(TextAt(plate, "name"), "头目  01:05");
}

TEST_F(NamePlatesTest, EveryBubbleLineCanBeDrawn) {
  auto* plate = MakePlate("NpcName");
  ASSERT_NE(plate, nullptr);
  auto row = std::make_shared<Config::NPCData>(5);
  row->npc_speak = {"一", "二", "三"};
  NpcNameData record(std::make_shared<FakeNpc>(row, 1), plate);
  std::set<std::string> seen;
  // The line is drawn from the shared generator: a twin of the same seed
  // tells which one each draw gives.
  Qz::Tools::CRandom() = engine::Random(5);
  // Both generators are seeded after the record was built, so a number drawn during construction
  // could not set them apart.
  engine::Random twin(5);
  for (int k = 0; k < 12; ++k) {
    record.SetSpeak();
    EXPECT_TRUE(record.isSpeaking);
    EXPECT_TRUE(plate->Find("talk")->activeSelf());
    // The upper bound is exclusive, so the index is 0, 1 or 2. Each SetSpeak must take exactly one
    // number from the shared generator, or the twin falls out of step and later comparisons fail.
    EXPECT_EQ(TextAt(plate, "talk/content"), row->npc_speak[static_cast<size_t>(twin.Next(0, 3))]);
    seen.insert(TextAt(plate, "talk/content"));
    record.CleanSpeak();
    EXPECT_FALSE(plate->Find("talk")->activeSelf());
  }
  // Having seen all three lines proves that the last one can be drawn too, which a range one short
  // would prevent.
  EXPECT_EQ(seen, (std::set<std::string>{"一", "二", "三"}));

  row->npc_speak = {};
  record.SetSpeak();
  EXPECT_FALSE(record.isSpeaking);  // no lines, no bubble
}

TEST_F(NamePlatesTest, AReleasedLeaderPlateLosesItsLogoAndTheNextLeaderGetsAFreshOne) {
  auto* plate = MakePlate("RoleName");
  ASSERT_NE(plate, nullptr);
  auto* holder = plate->Find("Up/TeamLogo");
  auto leader = std::make_shared<FakeCharacter>();
  // A character counts as leader when its captain id is its own id, and the logo depends on this.
  leader->captain = leader->id;
  leader->logo = 40;
  leader->title = 7;
  RoleNameData record(leader, plate);
  // The constructor only starts the loading. The logo becomes a child of the holder some steps
  // later, so the test has to advance the runtime until it is there.
  ASSERT_TRUE(StepUntil([&] { return holder->childCount() == 1; }));
  EXPECT_EQ(holder->GetChild(0)->localScale(), (engine::Vector3{1, 1, 1}));
  auto* title = plate->Find("Up/Title");
  ASSERT_TRUE(StepUntil([&] { return title->GetComponent<engine::Image>()->sprite() != nullptr; }));
  EXPECT_TRUE(title->activeSelf());

  record.CleanName();
  // The logo goes at once, with no step in between, so the plate can be handed to another
  // character straight away.
  EXPECT_EQ(holder->childCount(), 0);
  EXPECT_FALSE(record.isUsing);
  EXPECT_FALSE(plate->activeSelf());

  auto next = std::make_shared<FakeCharacter>();
  next->id = next->captain = 2;
  next->logo = 40;
  record.SetName(next);
  ASSERT_TRUE(StepUntil([&] { return holder->childCount() == 1; }));
  // A plate set twice before its logo arrives still ends with one logo.
  record.CleanName();
  // Two calls in a row start a second request while the first may still be under way, and the
  // later arrival must not add a second logo.
  record.SetName(next);
  record.SetName(next);
  // The condition is never true, so this uses up its whole limit and gives late loads time to
  // arrive. Waiting for a count of 1 would stop too early to notice a second logo.
  StepUntil([] { return false; }, 10);
  EXPECT_EQ(holder->childCount(), 1);
}

// The title image follows the title table alone: a row the table holds is
// shown, whatever its id, and a title the table lacks hides the image.
TEST_F(NamePlatesTest, TheTitleImageShowsWhateverTitleTheTableHolds) {
  Fill<Config::Title>(R"([{"Title_id": 0, "Title_IconShow_ID": "title_icon_1"}])");
  auto* plate = MakePlate("RoleName");
  ASSERT_NE(plate, nullptr);
  auto* title = plate->Find("Up/Title");
  // The image is hidden beforehand, so finding it active later proves that the record itself
  // showed it.
  title->SetActive(false);
  auto player = std::make_shared<FakeCharacter>();
  player->title = 0;
  RoleNameData record(player, plate);
  ASSERT_TRUE(StepUntil([&] { return title->GetComponent<engine::Image>()->sprite() != nullptr; }));
  EXPECT_TRUE(title->activeSelf());

  record.CleanName();
  player->title = 7;  // not in this table
  record.SetName(player);
  EXPECT_FALSE(title->activeSelf());
  // A title without a row is an ordinary case and must not be logged as a missed look-up.
  EXPECT_FALSE(log().Contains("missed look-up"));
}

// The family line names the position the server sends, counted from 1; a
// position with no name, however far outside, leaves the name out.
TEST_F(NamePlatesTest, TheFamilyLineNamesOnlyPositionsThatHaveAName) {
  Fill<Config::GameConstant>(R"([{"constant_id": 1, "Family_Name": ["族长", "长老"]}])");
  Model::User::Me = std::make_shared<Model::User>(1);
  auto* plate = MakePlate("RoleName");
  ASSERT_NE(plate, nullptr);
  auto other = std::make_shared<FakeCharacter>();
  other->id = 9;
  other->family = 70;
  RoleNameData record(other, plate);
  // The list index is the position minus 1, so 1 and 2 have names and 3 is just past the end. For
  // the smallest int32 that subtraction would overflow, so the range has to be settled first.
  // Without a name the family and the separator remain.
  const struct {
    int32_t position;
    const char* line;
  } cases[] = {{1, "青龙 · 族长"},
               {2, "青龙 · 长老"},
               {3, "青龙 · "},
               {0, "青龙 · "},
               {-1, "青龙 · "},
               {std::numeric_limits<int32_t>::min(), "青龙 · "},
               {std::numeric_limits<int32_t>::max(), "青龙 · "}};
  for (const auto& c : cases) {
    other->position = c.position;
    record.SetName(other);
    EXPECT_TRUE(plate->Find("Up/sociaty")->activeSelf()) << c.position;
    EXPECT_EQ(TextAt(plate, "Up/sociaty"), c.line) << c.position;
  }
}

TEST_F(NamePlatesTest, BattleColoursFamilyLineAndScore) {
  Fill<Config::CampBaseData>(R"([{"Camp_id": 2, "namecolor": [10, 20, 30]}])");
  Fill<Config::GameConstant>(R"([{"constant_id": 1, "Family_Name": ["族长", "长老"]}])");
  Model::User::Me = std::make_shared<Model::User>(1);
  // The user's own family is 70, so in the cases below 70 means a member of the same family and 71
  // a stranger.
  Model::User::Me->m_FamilyData->FamilyID = 70;
  auto* plate = MakePlate("RoleName");
  ASSERT_NE(plate, nullptr);
  auto other = std::make_shared<FakeCharacter>();
  other->id = 9;
  other->family = 70;
  other->position = 2;
  other->score = 12;
  RoleNameData record(other, plate);
  EXPECT_TRUE(plate->Find("Up/sociaty")->activeSelf());
  EXPECT_EQ(TextAt(plate, "Up/sociaty"), "青龙 · 长老");
  EXPECT_FALSE(plate->Find("Up/score")->activeSelf());
  EXPECT_FALSE(plate->Find("Camp")->activeSelf());  // no camp

  struct Case {
    bool campBattle, familyBattle;
    int64_t id, family;
    engine::Color32 name, line;
  };
  // The camp row gives three components, and alpha is filled up to 255.
  const engine::Color32 campColour{10, 20, 30, 255};
  // In a camp battle the name takes the camp colour. In a family battle the own name is green, a
  // fellow member blue and a stranger red, and the stranger's family line turns red as well.
  // Outside both, the name is green for the user and white for others, and the line stays blue
  // even for family 71.
  const Case cases[] = {
      {true, false, 9, 70, campColour, Colors::blue},     {false, true, 1, 70, Colors::green, Colors::blue},
      {false, true, 9, 70, Colors::blue, Colors::blue},   {false, true, 9, 71, Colors::red, Colors::red},
      {false, false, 9, 71, Colors::white, Colors::blue}, {false, false, 1, 71, Colors::green, Colors::blue},
  };
  // The camp stays set through all cases, and the last two still expect white and green: belonging
  // to a camp does not colour the name unless its battle is on.
  other->camp = 2;
  for (const auto& c : cases) {
    other->campBattle = c.campBattle;
    other->familyBattle = c.familyBattle;
    other->id = c.id;
    other->family = c.family;
    // ChangeNameColor reads the character again, so the changed fields take effect without another
    // SetName.
    record.ChangeNameColor();
    EXPECT_EQ(ColorAt(plate, "name"), c.name) << c.campBattle << c.familyBattle << c.id << c.family;
    EXPECT_EQ(ColorAt(plate, "Up/sociaty"), c.line) << c.campBattle << c.familyBattle << c.id << c.family;
  }
  record.UpdateScore();  // the last case is outside both battles
  EXPECT_FALSE(plate->Find("Up/score")->activeSelf());
  // UpdateScore decides on visibility at each call, so the same record goes from hidden to shown
  // once the family battle starts.
  other->familyBattle = true;
  record.UpdateScore();
  EXPECT_TRUE(plate->Find("Up/score")->activeSelf());
  EXPECT_EQ(TextAt(plate, "Up/score"), "积分:12");
}

TEST_F(NamePlatesTest, ACollectionPointShowsItsNameAndANameOfBracketsAsEmpty) {
  // The scene overlay's collection plate: a name, a title and a hand.
  auto* plate = engine::SceneObject::Create("collection");
  // Both labels start with an old text, so the empty title expected below proves that the record
  // cleared it.
  for (const char* path : {"name", "title"})
    engine::SceneObject::Create(path, plate)->AddComponent<engine::Text>()->SetText("old");
  auto* hand = engine::SceneObject::Create("hand", plate);
  // The plate starts hidden, so its being active afterwards is the work of the record's
  // constructor.
  plate->SetActive(false);

  CollectionNameData record(std::make_shared<FakeCollection>("蘑菇丛"), plate);
  EXPECT_EQ(TextAt(plate, "name"), "蘑菇丛");
  EXPECT_EQ(TextAt(plate, "title"), "");
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_TRUE(plate->activeSelf());
  EXPECT_TRUE(record.isUsing);

  record.CleanName();
  EXPECT_FALSE(plate->activeSelf());
  EXPECT_FALSE(record.isUsing);
  // A record that was cleaned can be filled again and shows the plate it already holds, even when
  // the resulting name is empty.
  record.SetName(std::make_shared<FakeCollection>("[]"));
  EXPECT_EQ(TextAt(plate, "name"), "");
  EXPECT_TRUE(plate->activeSelf());
}

}  // namespace
