// The session's offered skill presentations in a running battle: the
// ultimate-skill display (blur on the main camera centred on the shown unit,
// units enlarged and shrunk back, the blur gone at the end) and the skill
// portrait (name spread out in the department's colour, shown for 1 s with
// its sound, one portrait at a time).
#include "WinBattleFixture.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "ui/windows/WindowHooks.h"
#include "world/effects/RenderEffects.h"

namespace maptest {
namespace {

class SkillShowsTest : public WinBattleTest {
 protected:
  void TearDown() override {
    WindowHooks::playUISound = nullptr;
    WinBattleTest::TearDown();
  }
  static engine::SceneObject* Body(int64_t id) {
    FightCharacter* unit = BattleUnits::GetFightCharacter(id);
    return unit ? unit->mainBody.get() : nullptr;
  }
  static RadialBlurEffect2* Blur() {
    engine::Camera* camera = Battle::ShowCamera();
    return camera ? camera->gameObject()->GetComponent<RadialBlurEffect2>() : nullptr;
  }
};

TEST(SkillNameSpread, ThreeCharactersOneBlankTwoCharactersTwoBlanksOthersUnchanged) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"火焰弹", "火 焰 弹"}, {"火焰", "火  焰"}, {"火焰弹雨", "火焰弹雨"}, {"火", "火"}, {"abc", "a b c"}, {"", ""}};
  for (const auto& [name, shown] : cases) EXPECT_EQ(Battle::SpreadSkillName(name), shown) << name;
}

TEST_F(SkillShowsTest, UltimateSkillBlursOnTheUnitEnlargesAndShrinksBack) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Unit(9, 4, 30000)}));
  ASSERT_TRUE(PumpStill([] { return Body(1) != nullptr; }));
  Battle* battle = Session();
  FightCharacter* pet = BattleUnits::GetFightCharacter(1);
  const float base = pet->baseScale.x;
  // The map's camera, looking at the ground from behind.
  engine::SceneObject* eye = engine::SceneObject::Create("eye");
  eye->SetTag("MainCamera");
  eye->SetPosition({0, 10, -20});
  eye->AddComponent<engine::Camera>();
  battle->_nowShowUnit = 1;
  battle->_skillTipFinishTime = engine::Time::time() + 0.5f;
  battle->_waitShowUnitsLis = {1};
  battle->_showTipCoroutime = engine::Runtime::Current()->StartRoutine(battle->ShowULTSkill());
  ASSERT_NE(Battle::ShowCamera(), nullptr);
  ASSERT_NE(Blur(), nullptr);
  EXPECT_EQ(battle->_blurEffect.get(), Blur());
  Step(0.05);
  // Centred on the unit's place on screen.
  const engine::Vector3 viewport = Battle::ShowCamera()->WorldToViewportPoint(pet->gameObject()->position());
  EXPECT_NEAR(Blur()->blurCenter.x, viewport.x, 1e-4);
  EXPECT_NEAR(Blur()->blurCenter.y, viewport.y, 1e-4);
  EXPECT_TRUE(battle->_waitShowUnitsLis.empty());
  ASSERT_EQ(battle->_tipUnitsTimeDic.count(1), 1u);
  // Up to 1.8 in 0.2 s, then down to 1.5 in 0.1 s, held until its second is over.
  ASSERT_GT(base, 1.9f);  // the sample pet stands larger than both steps
  float nearest = 10;
  for (int i = 0; i < 10; ++i) {
    Step(0.05);
    nearest = std::min(nearest, std::abs(Body(1)->localScale().x - 1.8f));
  }
  EXPECT_LT(nearest, 0.1f);  // the step down starts in the frame the step up ends
  EXPECT_NEAR(Body(1)->localScale().x, 1.5f, 1e-3);
  // Past the unit's second: back to its base scale, and the display ends.
  for (int i = 0; i < 20; ++i) Step(0.05);
  EXPECT_NEAR(Body(1)->localScale().x, base, 1e-3);
  EXPECT_TRUE(battle->_tipUnitsTimeDic.empty());
  EXPECT_EQ(Blur(), nullptr);
  EXPECT_FALSE(battle->_blurEffect);
  EXPECT_FALSE(battle->_showTipCoroutime.IsRunning());
}

TEST_F(SkillShowsTest, PortraitShowsTheSpreadNameInTheDepartmentsColourForOneSecond) {
  ExpectError("pet_recticon");  // the sample package has no pet pictures
  ASSERT_NO_FATAL_FAILURE(Open());
  std::vector<std::string> sounds;  // from here on, after the opening's throw
  WindowHooks::playUISound = [&](const std::string& path) { sounds.push_back(path); };
  auto skill = std::make_shared<Config::SkillInfoItem>();
  skill->name = "火焰弹";
  skill->skill_depa = 10;
  Battle* battle = Session();
  engine::Runtime::Current()->StartRoutine(battle->ShowSkillLiHuiEffect("icon_2001", skill));
  // A second portrait waits for the first.
  auto second = std::make_shared<Config::SkillInfoItem>(*skill);
  second->name = "水流";
  engine::Runtime::Current()->StartRoutine(battle->ShowSkillLiHuiEffect("icon_2001", second));
  ASSERT_TRUE(PumpStill([&] { return battle->_skillLihuiEff && battle->_skillLihuiEff->activeSelf(); }));
  engine::SceneObject* portrait = battle->_skillLihuiEff.get();
  EXPECT_EQ(portrait->parent(), BattleShowManager::skillEffsHolder());
  auto* name = portrait->Find("lihui/ani/zi")->GetComponent<engine::Text>();
  EXPECT_EQ(name->text(), "火 焰 弹");
  const engine::Color colour = Config::SkillInfoItem::GetColorByDepa(10).ToColor();
  EXPECT_FLOAT_EQ(name->color().r, colour.r);
  EXPECT_FLOAT_EQ(name->color().b, colour.b);
  ASSERT_EQ(sounds, std::vector<std::string>{"event:/UI/技能立绘音效"});
  // A picture that does not load clears the one shown before.
  auto* picture = portrait->Find("lihui/ani/pet")->GetComponent<engine::Image>();
  ASSERT_NE(picture, nullptr);
  picture->SetSprite(std::make_shared<engine::Sprite>("earlier", nullptr, engine::SpriteData{}));
  Run(0.9);
  EXPECT_TRUE(portrait->activeSelf());
  EXPECT_EQ(name->text(), "火 焰 弹");
  // After its second the first goes; the waiting one shows in the same object.
  Run(0.2);
  ASSERT_TRUE(PumpStill([&] { return name->text() == "水  流"; }));
  EXPECT_EQ(battle->_skillLihuiEff.get(), portrait);
  EXPECT_EQ(sounds.size(), 2u);
  EXPECT_TRUE(PumpStill([&] { return picture->overrideSprite() == nullptr; }));
  Run(1.1);
  EXPECT_FALSE(portrait->activeSelf());
}

}  // namespace
}  // namespace maptest
