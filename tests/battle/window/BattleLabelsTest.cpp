// The battle's screen labels on the battle window's own templates: damage-number
// styles, rising numbers and their pool, HP bars and buff texts.
#include <gtest/gtest.h>

#include "battle/BattleLabels.h"
#include "battle/BattleShowManager.h"
#include "battle/CommonBossHP.h"
#include "battle/FightCharacter.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "net/Messenger.h"
#include "protocol/ids/BattleIds.h"
#include "tables/BossTables.h"
#include "tables/LocalizationData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tables/EffectTables.h"
#include "battle/window/WinBattleFixture.h"
#include "boot/main/Main.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "ui/windows/WindowManager.h"

namespace maptest {
namespace {

using engine::SceneObject;
using engine::TextAnchor;

constexpr int64_t kPet = 61;
constexpr int64_t kMonster = 62;

class BattleLabelsTest : public WinBattleTest {
 protected:
  void SetUp() override {
    WinBattleTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(CreatePetAndMonster(kPet, kMonster));
    // The window shows its labels once the fight is on.
    ASSERT_NO_FATAL_FAILURE(StartFight());
    // The camera chain: a world camera behind the units, the UI camera.
    SceneObject* world = SceneObject::Create("MainCamera");
    world->SetTag("MainCamera");
    world->SetPosition({60, 1, -10});
    world->AddComponent<engine::Camera>();
    SceneObject* ui = SceneObject::Create("UICameraForLabels");
    WindowManager::Instance()->UICamera = ui->AddComponent<engine::Camera>();
    window_ = Win();
  }
  void TearDown() override {
    WinBattleTest::TearDown();
    Config::BuffItem::BuffConfigDic.Clear();
    Config::ClubBattleData::ClubBattleDataConfigDic_ByBossID.Clear();
  }
  // Frames of 50 ms for `seconds`.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) Idle(0.05);
  }
  SceneObject* Damage() { return Node("offset/damage"); }
  // The unit's HP bar, made by the window when it is not there yet.
  Blood* Bar(int64_t unit) {
    window_->ShowBlood(U(unit));
    auto it = window_->BloodsDic.find(unit);
    return it == window_->BloodsDic.end() ? nullptr : static_cast<Blood*>(it->second.get());
  }
  // The live numbers under the window, in sibling order.
  std::vector<SceneObject*> Numbers() {
    std::vector<SceneObject*> out;
    for (int i = 0; i < Damage()->childCount(); ++i)
      if (SceneObject* c = Damage()->GetChild(i); c->GetComponent<DamageText>() && c->activeSelf()) out.push_back(c);
    return out;
  }
  static Pb::Fight_HPChange Hp(int32_t damageType, int32_t hitType, float against, int64_t value,
                               const std::string& skill = "") {
    Pb::Fight_HPChange h;
    h.set_id(kMonster);
    h.set_sourceid(kPet);
    h.set_sourceskillid(skill);
    h.set_damagetype(damageType);
    h.set_hittype(hitType);
    h.set_against(against);
    h.set_value(value);
    return h;
  }
  static engine::Text* Hurt(SceneObject* label) { return label->FindChild("hurt")->GetComponent<engine::Text>(); }

  WinBattle* window_ = nullptr;
};

// Number styles: colour cases x critical / against / miss / invalid x the
// review flag, with the centring thresholds.
TEST_F(BattleLabelsTest, DamageNumberStyles) {
  ExpectError("petillustrationinmap_icon :");  // the sample pet has no icon picture
  auto skill = std::make_shared<Config::SkillInfoItem>();
  skill->id = "act";
  skill->skill_type = 1;
  Config::SkillInfoItem::SkillConfigDic.Set("act", skill);
  const engine::Color green = engine::Color32{52, 240, 84, 255}.ToColor();
  const engine::Color yellow = engine::Color32{229, 229, 86, 255}.ToColor();
  const engine::Color grey = engine::Color32{184, 183, 184, 255}.ToColor();
  const engine::Color white = engine::Color32{245, 245, 245, 255}.ToColor();
  struct Case {
    const char* name;
    Pb::Fight_HPChange h;
    bool review;
    const char* shown;  // "" for no label at all
    const char* child;  // the picture shown, or ""
    engine::Color colour;
    int size;
    TextAnchor align;
  };
  const Case cases[] = {
      {"critical heal", Hp(4, 2, 1, 5), false, "5", "boom", green, 24, TextAnchor::MiddleLeft},
      {"against 5", Hp(1, 2, 1.5f, 5), false, "-4004255", "boom", yellow, 22, TextAnchor::MiddleCenter},
      {"against 12", Hp(1, 2, 1.5f, -12), false, "-40042512", "boom", yellow, 22, TextAnchor::MiddleLeft},
      {"resisted 99999", Hp(1, 2, 0.5f, 99999), false, "-40042699999", "boom", grey, 16, TextAnchor::MiddleCenter},
      {"resisted 100000", Hp(1, 2, 0.5f, 100000), false, "-400426100000", "boom", grey, 16, TextAnchor::MiddleLeft},
      {"neutral 9999", Hp(1, 2, 1, 9999), false, "9999", "boom", white, 18, TextAnchor::MiddleCenter},
      {"neutral 10000", Hp(1, 2, 1, 10000), false, "10000", "boom", white, 18, TextAnchor::MiddleLeft},
      {"plain hit", Hp(1, 0, 1, 7), false, "7", "", white, 18, TextAnchor::MiddleLeft},
      {"skill style", Hp(1, 0, 1, 7, "act"), false, "7", "", white, 26, TextAnchor::MiddleLeft},
      {"skill under review", Hp(1, 0, 1, 7, "act"), true, "7", "", white, 18, TextAnchor::MiddleLeft},
      {"skill resisted", Hp(1, 0, 0.5f, 7, "act"), false, "-4004267", "", grey, 26, TextAnchor::MiddleLeft},
      {"zero", Hp(1, 0, 1, 0), false, nullptr, "", white, 0, TextAnchor::MiddleLeft},
      {"dodge", Hp(1, 1, 1, 0), false, "", "miss", white, 0, TextAnchor::MiddleLeft},
      {"invalid", Hp(1, 3, 1, 30), false, "", "invalid", white, 0, TextAnchor::MiddleLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDKInterface::SetBanShuReview(c.review);
    const size_t before = Numbers().size();
    window_->ShowDamage(c.h);
    auto numbers = Numbers();
    if (!c.shown) {
      EXPECT_EQ(numbers.size(), before);
      continue;
    }
    ASSERT_EQ(numbers.size(), before + 1);
    SceneObject* label = nullptr;
    for (SceneObject* n : numbers)
      if (Hurt(n)->text() == c.shown && (!*c.child || n->FindChild(c.child)->activeSelf())) label = n;
    ASSERT_NE(label, nullptr);
    for (const char* child : {"miss", "invalid", "boom"})
      EXPECT_EQ(label->FindChild(child)->activeSelf(), std::string(child) == c.child) << child;
    if (*c.shown) {
      EXPECT_EQ(Hurt(label)->color(), c.colour);
      EXPECT_EQ(Hurt(label)->fontSize(), c.size);
      EXPECT_EQ(Hurt(label)->alignment(), c.align);
    }
    if (std::string(c.child) == "boom") {
      EXPECT_FLOAT_EQ(label->FindChild("boom")->localScale().x, c.h.against() > 1 ? 0.8f : 0.4f);
    }
    Run(3);  // every label back in its pool
  }
}

// Two numbers for one unit in one frame start at one point and rise
// together; they then wait in the pool and come back last-in first-out.
TEST_F(BattleLabelsTest, NumbersRiseTogetherAndPoolLastInFirstOut) {
  window_->ShowDamage(Hp(1, 0, 1, 3));
  window_->ShowDamage(Hp(1, 0, 1, 4));
  auto numbers = Numbers();
  ASSERT_EQ(numbers.size(), 2u);
  auto* a = numbers[0]->GetComponent<DamageText>();
  auto* b = numbers[1]->GetComponent<DamageText>();
  EXPECT_EQ(a->offsetPos, b->offsetPos);
  engine::Vector2 over;
  ASSERT_TRUE(BattleLabels::WorldToCanvas(U(kMonster)->mainBody->position(), &over));
  EXPECT_EQ(a->offsetPos, (over + engine::Vector2{30, 40}));
  const auto start = numbers[0]->localPosition();
  Run(0.5);
  EXPECT_EQ(numbers[0]->localPosition(), numbers[1]->localPosition());
  Run(0.6);
  EXPECT_GT(numbers[0]->localPosition().y, start.y + 40);
  EXPECT_NEAR(numbers[0]->localPosition().y, a->offsetPos.y + 80, 1e-3);
  Run(1);
  ASSERT_EQ(DamageText::idleTextlist.size(), 2u);
  DamageText* last = DamageText::idleTextlist.back().get();
  window_->ShowDamage(Hp(1, 0, 1, 5));
  EXPECT_EQ(DamageText::idleTextlist.size(), 1u);
  EXPECT_TRUE(last->gameObject()->activeSelf());
  EXPECT_EQ(Hurt(last->gameObject())->text(), "5");
}

// A label made while its canvas is inactive goes straight back to its pool.
TEST_F(BattleLabelsTest, LabelsUnderAnInactiveCanvasGoBackToThePool) {
  Damage()->SetActive(false);
  window_->ShowDamage(Hp(1, 0, 1, 3));
  EXPECT_EQ(DamageText::idleTextlist.size(), 1u);
  EXPECT_FALSE(DamageText::idleTextlist.back()->gameObject()->activeSelf());
}

// HP bars: shown on the first frame, hidden 3 s after the last change,
// shown again by the next one and hidden at once on death; hpMax 0 shows an
// empty bar.
TEST_F(BattleLabelsTest, HpBarsFollowChanges) {
  Blood* bar = Bar(kMonster);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->bloodType, Blood::BloodType::PVEEnemy);
  ASSERT_NE(Bar(kPet), nullptr);
  EXPECT_EQ(Bar(kPet)->bloodType, Blood::BloodType::PVESelf);
  EXPECT_EQ(Bar(kMonster), bar);
  SceneObject* bg = bar->mainObj.get();
  auto fill = [&](const char* name) { return bg->FindChild(name)->GetComponent<engine::Image>()->fillAmount(); };
  Run(0.1);
  EXPECT_TRUE(bg->activeSelf());
  EXPECT_FLOAT_EQ(fill("blood"), 1);
  U(kMonster)->hp = 40;
  Run(0.1);
  EXPECT_FLOAT_EQ(fill("blood"), 0.4f);
  Run(0.6);
  EXPECT_FLOAT_EQ(fill("blood_"), 0.4f) << "the trail follows after 0.2 s over 0.3 s";
  Run(2.2);
  EXPECT_TRUE(bg->activeSelf());
  Run(0.2);
  EXPECT_FALSE(bg->activeSelf());
  U(kMonster)->hp = 30;
  Run(0.1);
  EXPECT_TRUE(bg->activeSelf());
  U(kMonster)->IsDead = true;
  Run(0.1);
  EXPECT_FALSE(bg->activeSelf());
  U(kPet)->hpMax = 0;
  U(kPet)->hp = 10;
  Blood* empty = Bar(kPet);
  Run(0.1);
  EXPECT_TRUE(empty->mainObj->activeSelf());
  EXPECT_FLOAT_EQ(empty->mainObj->FindChild("blood")->GetComponent<engine::Image>()->fillAmount(), 0);
}

// Buff texts: the colour by effectType, "add" or "decrease" after the first
// frame, rising while they follow the unit; effectType 7 is yellow with
// neither.
TEST_F(BattleLabelsTest, BuffTextsByEffectType) {
  SceneObject* tips = Node("offset/bufftip");
  auto row = [](int64_t id, int32_t type) {
    auto b = std::make_shared<Config::BuffItem>();
    b->id = id;
    b->desc = "buff-" + std::to_string(id);
    b->effectType = type;
    return b;
  };
  struct Case {
    int32_t type;
    engine::Color colour;
    const char* shown;
  };
  for (const Case& c : {Case{1, engine::Color32{7, 167, 48, 255}.ToColor(), "add"},
                        Case{2, engine::Color32{227, 62, 62, 255}.ToColor(), "decrease"},
                        Case{7, engine::Color32{253, 229, 39, 255}.ToColor(), ""}}) {
    SCOPED_TRACE(c.type);
    window_->ShowBuffTip(*row(c.type, c.type), *U(kPet));
    SceneObject* tip = nullptr;
    for (int i = 0; i < tips->childCount(); ++i)
      if (tips->GetChild(i)->activeSelf() && tips->GetChild(i)->GetComponent<BuffTipText>()) tip = tips->GetChild(i);
    ASSERT_NE(tip, nullptr);
    auto* text = tip->FindChild("hurt")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "buff-" + std::to_string(c.type));
    EXPECT_EQ(text->color(), c.colour);
    Run(0.1);
    EXPECT_EQ(tip->FindChild("add")->activeSelf(), std::string(c.shown) == "add");
    EXPECT_EQ(tip->FindChild("decrease")->activeSelf(), std::string(c.shown) == "decrease");
    const float y0 = tip->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    Run(0.5);
    EXPECT_NEAR(tip->GetComponent<engine::RectTransform>()->anchoredPosition().y - y0, 20, 2.5);
    Run(3);
    EXPECT_FALSE(tip->activeSelf());
  }
}

// The club boss's bar: only the monster of monster_type 5 sets the maximum;
// an HP change of any monster moves the bar, on the change's arrival
// (before its number is due); a pet's leaves it alone.
TEST_F(BattleLabelsTest, CommonBossBarTakesItsMaximumFromTheBossAndMovesWithAnyMonster) {
  const auto savedTexts = LocalizationData::LangData;
  LocalizationData::LangData = {{"-400691", "{0}%"}};
  auto bossKind = std::make_shared<Config::MonsterData>(*Config::MonsterData::GetMonsterData(kMonsterKind));
  bossKind->monster_id = 3005;
  bossKind->monster_type = 5;
  Config::MonsterData::MonsterDataConfigDic.Set(3005, bossKind);
  auto club = std::make_shared<Config::ClubBattleData>();
  club->id = 7;
  club->unit_monsterid = {Config::Array<int32_t>{kMonsterKind}};
  club->unit_level = 30;
  Config::ClubBattleData::ClubBattleDataConfigDic_ByBossID.Set(7, club);

  SceneObject* root = SceneObject::Create("CommonBossHP");
  SceneObject* panel = SceneObject::Create("BossSatae", root);
  SceneObject* bar = SceneObject::Create("BossHPBar", panel);
  auto* slider = bar->AddComponent<engine::Slider>();
  auto* percent = SceneObject::Create("Text", bar)->AddComponent<engine::Text>();
  SceneObject* head = SceneObject::Create("BossHead", panel);
  SceneObject::Create("Icon", head)->AddComponent<engine::Image>();
  auto* level = SceneObject::Create("LvText", head)->AddComponent<engine::Text>();
  auto* window = root->AddComponent<CommonBossHP>();
  window->OnInit(int32_t{7});
  Idle(0.1);
  EXPECT_FALSE(panel->activeSelf());
  Messenger::Broadcast(Character::kCreatedEvent, static_cast<Character*>(U(kPet)));
  Messenger::Broadcast(Character::kCreatedEvent, static_cast<Character*>(U(kMonster)));
  EXPECT_EQ(window->BossBattleData_Config(), club);
  EXPECT_FLOAT_EQ(slider->maxValue(), 1) << "another monster kind leaves the bar alone";

  // The boss announces itself once its body is made.
  Pb::Battle_UnitCreate create;
  auto* boss = create.add_units();
  boss->set_id(63);
  boss->set_type(4);
  boss->set_protoid(3005);
  boss->set_team(2);
  boss->set_hp(12345);
  boss->set_hpmax(50000);
  ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleUnitCreate, create));
  ASSERT_TRUE(PumpStill([&] { return U(63) && U(63)->mainBody; }));
  EXPECT_FLOAT_EQ(slider->maxValue(), 50000);
  EXPECT_EQ(percent->text(), "24.69%");
  EXPECT_EQ(level->text(), "30");

  auto change = [&](int64_t unit, int64_t hp) {
    Pb::Fight_HPChange h;
    h.set_id(unit);
    h.set_hp(hp);
    h.set_sourcebuffid(1);
    h.set_time(Session()->NowTime() + 60000);
    ASSERT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleHpchange, h));
  };
  // Any monster's change moves the bar; a pet's does not.
  change(kMonster, 1);
  ASSERT_TRUE(PumpStill([&] { return slider->value() == 1; }));
  change(kPet, 2);
  change(63, 25000);
  ASSERT_TRUE(PumpStill([&] { return slider->value() == 25000; }));
  EXPECT_EQ(percent->text(), "50.00%");
  EXPECT_EQ(U(63)->hp, 12345) << "the change itself is not due yet";
  EXPECT_EQ(CommonBossHP::Percent(12, 0), "0.00");
  LocalizationData::LangData = savedTexts;
}

}  // namespace
}  // namespace maptest
