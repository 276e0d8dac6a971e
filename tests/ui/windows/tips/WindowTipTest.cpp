// Floating text tips, city and wild-area tips, and closing them all.

#include <gtest/gtest.h>

#include <cmath>

#include "TipsTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/NetDataController.h"
#include "protocol/NetPacket.h"
#include "tables/HandbookTables.h"
#include "tables/ConfigManager.h"
#include "tables/MapTables.h"
#include "tables/TableHooks.h"
#include "tables/PetTables.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/tips/TipHooks.h"
#include "ui/windows/tips/WindowTip.h"
#include "ui/windows/tips/WindowTipEnterCity.h"
#include "ui/windows/tips/WindowTipEnterMeetEnemy.h"

namespace {

using Layer = WindowManager::WindowLayer;
using tipstest::TipsTest;

// The loaded language's text for id -400414, without the dots the tip adds.
constexpr const char* kReconnecting = "正在重新连接服务器";

std::string TextAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* object = root ? root->Find(path) : nullptr;
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

float AlphaOf(engine::SceneObject* object) { return object->GetComponent<engine::CanvasGroup>()->alpha(); }

class WindowTipTest : public TipsTest {};

TEST_F(WindowTipTest, ManagerCarriesTheRedPointManager) {
  EXPECT_NE(manager().GetComponent<RPP::RedPointManager>(), nullptr);
  EXPECT_TRUE(RPP::RedPointManager::Instance());
}

// Dots grow from one to three and start over, one step each 0.4 s: one at 0, two at 0.4, three at
// 0.8, one again at 1.2. The rest is padded with spaces to three characters. Meanwhile the tip
// rises and fades, and it is destroyed at 3 s.
TEST_F(WindowTipTest, DottedTipShowsTheLookedUpTextWithDotsEveryFourTenthsAndIsGoneAtThreeSeconds) {
  // The start is read before the tip is shown; no frame runs between the two, so the times below
  // count from the tip's own beginning.
  const double start = engine::Time::time();
  WindowTip* tip = manager().ShowTip("-400414", 3, true, true);
  ASSERT_NE(tip, nullptr);
  engine::Ref<engine::SceneObject> object(tip->gameObject());
  EXPECT_EQ(object->name(), "TipPanel");
  EXPECT_EQ(object->parent(), layer(Layer::IndependentUI));
  EXPECT_EQ(manager().Mask->activeSelf(), false) << "tips never show the cover";
  ASSERT_EQ(manager()._winTips.size(), 1u);

  struct Expect {
    double at;
    const char* dots;
  };
  // Just before and at each step of the dots.
  const Expect timeline[] = {{0, ".  "},    {0.35, ".  "}, {0.4, ".. "}, {0.75, ".. "},
                             {0.8, "..."},  {1.15, "..."}, {1.2, ".  "}, {1.6, ".. "}};
  // The entries must stay in rising order, as StepTo can only move forward.
  for (const Expect& e : timeline) {
    StepTo(start, e.at);
    EXPECT_EQ(TextAt(object.get(), "bg/Text"), std::string(kReconnecting) + e.dots) << "at " << e.at << " s";
  }
  // Half of the 3 s has passed. The bounds are wide on purpose: they prove that the movement is
  // under way without fixing the shape of the curve.
  StepTo(start, 1.5);
  // The tween library's default curve: rising and fading, not yet done.
  EXPECT_GT(object->localPosition().y, 50) << "it rises";
  EXPECT_LT(object->localPosition().y, 195);
  EXPECT_GT(AlphaOf(object.get()), 0.05f) << "and fades";
  EXPECT_LT(AlphaOf(object.get()), 0.7f);
  StepTo(start, 2.95);
  // ASSERT rather than EXPECT, because the next lines use the object and would fail badly if it
  // were gone.
  ASSERT_TRUE(object) << "still there before 3 s";
  EXPECT_NEAR(object->localPosition().y, 200, 1);
  EXPECT_LT(AlphaOf(object.get()), 0.01f);
  StepTo(start, 3.0);
  EXPECT_FALSE(object) << "gone at 3 s";
  EXPECT_TRUE(manager()._winTips.empty());
}

// An id with a text shows that text, an id without one shows itself, and a numeric error code
// shows its digits. With the lookup off, even a known id such as -400415 appears unchanged.
TEST_F(WindowTipTest, TipFormsLookUpTheirTextOrShowItAsItIs) {
  struct Case {
    const char* name;
    std::function<WindowTip*(WindowManager&)> show;
    std::string shown;
  };
  const Case cases[] = {
      {"text id", [](WindowManager& m) { return m.ShowTip("-400415"); }, "钻石不足，是否前往充值？"},
      {"id without a text", [](WindowManager& m) { return m.ShowTip("-999999", 2); }, "-999999"},
      {"error code without a text", [](WindowManager& m) { return m.ShowTip(5016u); }, "5016"},
      {"error code, own time", [](WindowManager& m) { return m.ShowTip(5016u, 1); }, "5016"},
      {"no lookup", [](WindowManager& m) { return m.ShowTip("-400415", 3, false, false); }, "-400415"},
  };
  // No frame runs inside the loop, so not even the tip with a time of 1 s can expire before the
  // five are counted.
  for (const Case& c : cases) {
    WindowTip* tip = c.show(manager());
    ASSERT_NE(tip, nullptr) << c.name;
    EXPECT_EQ(tip->text->text(), c.shown) << c.name;
  }
  EXPECT_EQ(manager()._winTips.size(), 5u) << "text tips stack freely";
}

// Refused both answers and reports: a packet with an error code gives true and puts up a tip, a
// fresh one gives false and leaves the list of tips empty.
TEST_F(WindowTipTest, ARefusedAnswerShowsItsCodeAsATipAndAnAcceptedOneNone) {
  auto accepted = std::make_shared<Net::NetPacket>(1u);
  EXPECT_FALSE(NetDataController::Refused(accepted));
  EXPECT_TRUE(manager()._winTips.empty());

  auto refused = std::make_shared<Net::NetPacket>(1u);
  refused->m_errcode = 5016;
  EXPECT_TRUE(NetDataController::Refused(refused));
  ASSERT_EQ(manager()._winTips.size(), 1u);
  // The packet path doesn't return the tip, so it is fetched from the manager's list.
  engine::Ref<engine::SceneObject> object(manager()._winTips.front()->gameObject());
  EXPECT_EQ(TextAt(object.get(), "bg/Text"), "5016");
  const double start = engine::Time::time();
  StepTo(start, 2.95);
  EXPECT_TRUE(object) << "up for the default three seconds";
  StepTo(start, 3.0);
  EXPECT_FALSE(object);
}

// A time of 0 means no end, so the tip stays until CloseWindow is called.
TEST_F(WindowTipTest, TipWithoutTimeNeitherMovesFadesNorGoesAway) {
  WindowTip* tip = manager().ShowTip("plain", 0, false, false);
  engine::Ref<engine::SceneObject> object(tip->gameObject());
  const engine::Vector3 before = object->localPosition();
  // 150 frames of 0.05 s make 7.5 s, well past the three seconds that a tip gets by default.
  StepFrames(150, 0.05);
  ASSERT_TRUE(object);
  EXPECT_EQ(TextAt(object.get(), "bg/Text"), "plain");
  EXPECT_EQ(object->localPosition().y, before.y);
  EXPECT_EQ(AlphaOf(object.get()), 1.0f);

  tip->CloseWindow();
  // The object goes away with the next frame, not inside CloseWindow.
  Step();
  EXPECT_FALSE(object);
  EXPECT_TRUE(manager()._winTips.empty());
}

// The fitter and the layout group would work out the sizes again and undo the fixed ones, so both
// must be off. The text gets 20 less than the background each way: 400 x 120 gives 380 x 100.
TEST_F(WindowTipTest, BackgroundSetterSizesBackgroundAndTextAndStopsTheFitter) {
  WindowTip* tip = manager().ShowTip("styled", 0, false, false);
  engine::SceneObject* bg = tip->bg->gameObject();
  // The setters return the tip, which allows the chain; the layer number ends up as the local z
  // position.
  tip->SetWindowBgWH({400, 120})->SetLayer(7);
  EXPECT_FALSE(bg->GetComponent<engine::ContentSizeFitter>()->enabled());
  EXPECT_FALSE(bg->GetComponent<engine::VerticalLayoutGroup>()->enabled());
  EXPECT_EQ(bg->GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vector2(400, 120));
  EXPECT_EQ(tip->text->GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vector2(380, 100));
  EXPECT_EQ(tip->text->alignment(), engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(tip->gameObject()->localPosition().z, 7);
}

// --- City and wild-area tips ---

class PlaceTipTest : public TipsTest {
 protected:
  // Three wild areas cover the cases: 21 has height 0, 22 has height 12, and 23 names pet 999,
  // which isn't in the pet table. City 11 and pet 301 are the only rows of their tables.
  void SetUp() override {
    TipsTest::SetUp();
    auto city = std::make_shared<Config::CityData>();
    city->city_id = 11;
    city->city_name = "Luna";
    Config::Rows<Config::CityData> cities{city};
    Config::CityData::InitConfigs(cities);

    auto pet = std::make_shared<Config::PetData>();
    pet->pet_id = 301;
    pet->pet_name = "Sparkit";
    Config::Rows<Config::PetData> pets{pet};
    Config::PetData::InitConfigs(pets);

    Config::Rows<Config::BattleField> fields;
    // The first entry is spelled out as a std::tuple so that the bare braces after it take the
    // same type.
    for (auto [id, height, corePet] : {std::tuple{21, 0.0f, 301}, {22, 12.0f, 301}, {23, 0.0f, 999}}) {
      auto field = std::make_shared<Config::BattleField>();
      field->battle_id = id;
      field->area_height = height;
      field->core_pet = corePet;
      field->min_level = 3;
      field->max_level = 6;
      fields.push_back(field);
    }
    Config::BattleField::InitConfigs(fields);
  }
  // The tables are static, so each is replaced by an empty one; otherwise later tests would find
  // these cities, pets and areas.
  void TearDown() override {
    Config::Rows<Config::CityData> noCities;
    Config::CityData::InitConfigs(noCities);
    Config::Rows<Config::PetData> noPets;
    Config::PetData::InitConfigs(noPets);
    Config::Rows<Config::BattleField> noFields;
    Config::BattleField::InitConfigs(noFields);
    TipsTest::TearDown();
  }
};

// With 5 s in total the tip reaches full alpha at 2.5 s and is clear and gone at 5 s. The samples
// at 1.25 and 3.75 s lie in the middle of each fade, where just a broad range is checked.
TEST_F(PlaceTipTest, CityTipFadesInOverHalfItsTimeAndOutOverTheOtherHalf) {
  // An empty optional means that nobody holds the city; the hook answers with a family for city 11
  // alone.
  TipHooks::cityOccupier = [](int32_t cityId) -> std::optional<std::string> {
    if (cityId == 11) return "Foxes";
    return std::nullopt;
  };
  const double start = engine::Time::time();
  WindowTipEnterCity* tip = manager().ShowTip_FadeEffect(11, 5);
  ASSERT_NE(tip, nullptr);
  engine::Ref<engine::SceneObject> object(tip->gameObject());
  EXPECT_EQ(object->name(), "TipEnterCityPanel");
  EXPECT_EQ(object->parent(), layer(Layer::IndependentUI));
  EXPECT_EQ(TextAt(object.get(), "Border/Text"), "进入Luna");
  EXPECT_EQ(TextAt(object.get(), "Occupy/Text"), "Foxes家族占领");
  EXPECT_TRUE(object->Find("Occupy")->activeSelf());
  // Read before the first frame, so the tip must already be transparent when it is created.
  EXPECT_EQ(AlphaOf(object.get()), 0.0f);

  // The fades use the tween library's default curve.
  StepTo(start, 1.25);
  EXPECT_GT(AlphaOf(object.get()), 0.3f);
  EXPECT_LT(AlphaOf(object.get()), 0.95f);
  StepTo(start, 2.5);
  EXPECT_EQ(AlphaOf(object.get()), 1.0f) << "fully opaque at half time";
  StepTo(start, 3.75);
  EXPECT_GT(AlphaOf(object.get()), 0.05f);
  EXPECT_LT(AlphaOf(object.get()), 0.7f);
  StepTo(start, 4.95);
  EXPECT_LT(AlphaOf(object.get()), 0.05f);
  StepTo(start, 5);
  EXPECT_FALSE(object);
  EXPECT_TRUE(manager()._windowTipEnterCityList.empty());
}

// No occupier hook is set here, so the Occupy part is hidden. City 404 has no row, yet the tip is
// still returned and runs its fades with the text its template came with.
TEST_F(PlaceTipTest, CityTipWithoutOccupierOrRowKeepsWhatItHas) {
  WindowTipEnterCity* tip = manager().ShowTip_FadeEffect(11, 5);
  EXPECT_EQ(TextAt(tip->gameObject(), "Border/Text"), "进入Luna");
  EXPECT_FALSE(tip->gameObject()->Find("Occupy")->activeSelf()) << "no family holds the city";

  WindowTipEnterCity* unknown = manager().ShowTip_FadeEffect(404, 5);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(TextAt(unknown->gameObject(), "Border/Text"), "city") << "the template's text";
  engine::Ref<engine::SceneObject> object(unknown->gameObject());
  const double start = engine::Time::time();
  StepTo(start, 2.5);
  EXPECT_EQ(AlphaOf(object.get()), 1.0f);
  StepTo(start, 4.95);
  EXPECT_LT(AlphaOf(object.get()), 0.05f) << "an unknown city still fades in and out";
}

// Height 12 gives the band 9-15, three to either side, while height 0 is shown as no limit. The
// mean level drops its fraction: (3 + 6) / 2 is 4, not 4.5.
TEST_F(PlaceTipTest, WildAreaTipShowsPetMeanLevelAndHeightBand) {
  struct Case {
    int field;
    const char* height;
  };
  for (const Case& c : {Case{21, "飞行高度：不限"}, Case{22, "飞行高度：9-15"}}) {
    WindowTipEnterMeetEnemy* tip = manager().ShowTip_EnterMeetEnemy(c.field, 6);
    ASSERT_NE(tip, nullptr) << c.field;
    EXPECT_EQ(tip->gameObject()->name(), "TipEnterMeetEnemyPanel");
    EXPECT_EQ(TextAt(tip->gameObject(), "Border/EnemyName"), "野生精灵：Sparkit");
    EXPECT_EQ(TextAt(tip->gameObject(), "Border/Lv"), "平均等级：4") << "(3 + 6) / 2 in whole numbers";
    EXPECT_EQ(TextAt(tip->gameObject(), "Border/Lv_Fly"), c.height) << c.field;
  }
}

// Unlike the city tip, this one answers null when its data is incomplete. The layer must be back
// to its standing child right after the call, without a frame in between.
TEST_F(PlaceTipTest, WildAreaTipWithoutItsRowsDestroysItselfAndAnswersNone) {
  for (int field : {23, 404}) {  // a row whose pet is unknown, no row
    EXPECT_EQ(manager().ShowTip_EnterMeetEnemy(field, 6), nullptr) << field;
    EXPECT_TRUE(manager()._windowTipEnterMeetEnemyList.empty());
    EXPECT_EQ(ChildNames(layer(Layer::IndependentUI)), (std::vector<std::string>{"leftblack"}));
  }
}

// The fade-in ends at 1.0 s, full alpha holds for 1.5 s until 2.5 s, and the fade-out is
// practically done by 4.6 s. The object itself remains until the 6 s are over.
TEST_F(PlaceTipTest, WildAreaTipFadesInStaysAndFadesOutOverSixSeconds) {
  const double start = engine::Time::time();
  WindowTipEnterMeetEnemy* tip = manager().ShowTip_EnterMeetEnemy(22, 6);
  engine::Ref<engine::SceneObject> object(tip->gameObject());
  StepTo(start, 0.5);
  EXPECT_GT(AlphaOf(object.get()), 0.3f);
  EXPECT_LT(AlphaOf(object.get()), 0.95f);
  StepTo(start, 1.0);
  EXPECT_EQ(AlphaOf(object.get()), 1.0f);
  StepTo(start, 2.45);
  EXPECT_EQ(AlphaOf(object.get()), 1.0f) << "shown for 1.5 s";
  StepTo(start, 3.5);
  EXPECT_GT(AlphaOf(object.get()), 0.05f);
  EXPECT_LT(AlphaOf(object.get()), 0.7f);
  StepTo(start, 4.6);
  EXPECT_LT(AlphaOf(object.get()), 0.05f);
  StepTo(start, 6);
  EXPECT_FALSE(object);
}

// The lists are walked in a fixed order, text tips first and reward tips next, and the walk ends
// at the first one that is empty. A city tip therefore survives unless the lists before its own
// have entries.
TEST_F(PlaceTipTest, CloseAllTipsStopsAtTheFirstEmptyList) {
  WindowTipEnterCity* city = manager().ShowTip_FadeEffect(11, 5);
  engine::Ref<engine::SceneObject> cityObject(city->gameObject());
  ASSERT_TRUE(manager()._winTips.empty());
  manager().CloseAllTips();
  Step();
  EXPECT_TRUE(cityObject) << "no text tip open: the walk ends before the city tips";

  // Text tips go; the empty reward list ends the walk before the city tip.
  manager().ShowTip("one", 0);
  // A time of 0 keeps these tips from expiring, so their absence afterwards is the work of
  // CloseAllTips.
  manager().ShowTip("two", 0);
  manager().CloseAllTips();
  Step();
  EXPECT_TRUE(manager()._winTips.empty());
  EXPECT_TRUE(cityObject);
  EXPECT_EQ(ChildNames(layer(Layer::IndependentUI)), (std::vector<std::string>{"leftblack", "TipEnterCityPanel"}));

  // A wild-area tip closes the text tips before it and leaves the city tip.
  manager().ShowTip("three", 0);
  manager().ShowTip_EnterMeetEnemy(21, 6);
  // Gives the closed text tips their frame to leave the layer before its children are listed.
  Step();
  EXPECT_TRUE(manager()._winTips.empty());
  EXPECT_EQ(ChildNames(layer(Layer::IndependentUI)),
            (std::vector<std::string>{"leftblack", "TipEnterCityPanel", "TipEnterMeetEnemyPanel"}));
}

// The name must match in full: both objects called "LevelUp" go, while "LevelUpX" stays although
// it begins the same way.
TEST_F(WindowTipTest, CleanLevelUpRemovesTheLevelUpEffectsOnly) {
  for (const char* name : {"LevelUp", "Other", "LevelUp", "LevelUpX"})
    engine::SceneObject::Create(name, layer(Layer::Top));
  manager().CleanLevelUp();
  Step();
  EXPECT_EQ(ChildNames(layer(Layer::Top)), (std::vector<std::string>{"Other", "LevelUpX"}));
}

}  // namespace

namespace {

// The tables show the tip of a capture-area search that finds nothing
// through the hook the start-up installs.
TEST_F(WindowTipTest, ACaptureSearchWithoutAnAreaShowsItsTipForFiveSeconds) {
  // Without this the table code has no showTip hook, and the search would have no way to reach the
  // window manager.
  WindowManager::InstallTableHooks();
  Config::TableHooks::isBanShuReview = [] { return true; };
  Config::Rows<Config::BattleField> areas{std::make_shared<Config::BattleField>()};
  // The one area does hold pet 50, but its map is 3, so the review check rules it out. The search
  // then answers the zero vector and shows the tip.
  areas[0]->battle_id = 1;
  areas[0]->map_id = 3;  // outside the review map
  areas[0]->capture_pet.Assign(std::vector<Config::Array<int32_t>>{{50}});
  Config::ConfigManager::InitData(areas);

  const double start = engine::Time::time();
  EXPECT_EQ(Config::BattleField::GetCapturePetPos({4, 0, 4}, 50), engine::Vector3{});
  ASSERT_EQ(manager()._winTips.size(), 1u);
  engine::Ref<engine::SceneObject> tip(manager()._winTips.back()->gameObject());
  EXPECT_EQ(tip->parent(), layer(Layer::IndependentUI));
  EXPECT_EQ(TextAt(tip.get(), "bg/Text"), "-300278");  // the id itself: the language has no text for it
  StepTo(start, 4.95);
  EXPECT_TRUE(tip) << "still there before 5 s";
  StepTo(start, 5.0);
  EXPECT_FALSE(tip) << "gone at 5 s";

  // The hooks and the area table are static and outlive the test, so the hooks are cleared and the
  // table is loaded again with no rows.
  Config::TableHooks::showTip = nullptr;
  Config::TableHooks::isBanShuReview = nullptr;
  areas.clear();
  Config::ConfigManager::InitData(areas);
}

}  // namespace
