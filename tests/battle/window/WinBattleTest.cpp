// The battle window on the sample "battle" template, opened by a battle
// session against the fake battle server on loopback: the HUD switch, the
// stored fight mode, the count-down on the battle clock, surrender and the
// settings box, the AI-skill tip pool, the versus cells, and the skill bar
// (move-in timing, costs, taps, answers, replacements, automatic mode, the
// combo banner).
#include "WinBattleFixture.h"
#include "battle/BattleLabels.h"
#include "battle/FightCharacter.h"
#include "boot/devtools/DevTools.h"
#include "engine/assets/AssetLoadLatency.h"
#include "engine/audio/AudioSystem.h"
#include "engine/tween/TransformTweens.h"
#include "net/Messenger.h"
#include "protocol/ids/BattleIds.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/tips/MessageBox.h"

namespace maptest {
namespace {

// The HUD switch closes the normal windows but "home", and the stored mode
// (none, 0, 1) sets the buttons; closing stores the mode.
TEST_F(WinBattleTest, OpensOverHomeAndKeepsTheFightModeInPreferences) {
  const std::string pref = Qz::Format(WinBattle::kAutoFightPref, kRoleId);
  for (int stored : {-1, 0, 1}) {
    SCOPED_TRACE(stored);
    if (stored < 0) {
      engine::PlayerPrefs::DeleteKey(pref);
    } else {
      engine::PlayerPrefs::SetInt(pref, stored);
    }
    WindowManager* manager = WindowManager::Instance().get();
    ASSERT_NE(manager->GetWindow("WinHome"), nullptr);
    manager->CreateWindow(BundlePath::commonui, MainWinFile::FPS, "WinTestPage")->Open();
    ASSERT_TRUE(PumpStill([&] { return manager->GetWindow("WinTestPage"); }));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_NE(manager->GetWindow("WinHome"), nullptr);
    EXPECT_EQ(manager->GetWindow("WinTestPage"), nullptr);
    // The frame counter is a plain component on its float-layer template.
    EXPECT_FALSE(manager->gameObject()->GetComponentsInChildren<::FPS>(false).empty());
    const bool isAuto = stored == 1;
    EXPECT_EQ(Win()->battleType, isAuto ? WinBattle::BattleType::auto_ : WinBattle::BattleType::manual);
    EXPECT_EQ(Shown(Win()->btn_battle_hand.get()), isAuto);
    EXPECT_EQ(Shown(Win()->btn_battle_auto.get()), !isAuto);
    if (stored < 0) {
      // The player switches to automatic; closing keeps it.
      ASSERT_TRUE(Shown(Node("offset")) || (StartFight(), Shown(Node("offset"))));
      ASSERT_TRUE(ui().Tap(Win()->btn_battle_auto.get()));
      EXPECT_EQ(Win()->battleType, WinBattle::BattleType::auto_);
    }
    Quit();
    StepFrames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(pref, -1), stored < 0 ? 1 : stored);
  }
}

// The quit closes the window with the sound of its outcome; a capture
// phase, which has no window, ends without one.
TEST_F(WinBattleTest, TheEndSoundFollowsTheOutcome) {
  const struct {
    bool win;
    const char* sound;
  } cases[] = {{true, "event:/UI/old/UImusic/Fbshengli"}, {false, "event:/UI/old/UImusic/Jiesuan"}};
  auto heard = [](const char* sound) { return engine::AudioSystem::Recorder().Count(engine::AudioAction::OneShot, sound); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound);
    ASSERT_NO_FATAL_FAILURE(Open());
    engine::AudioSystem::Recorder().Clear();
    Pb::Battle_Quit_Notify quit;
    quit.set_iswin(c.win);
    ExpectError("退出战斗");
    Push(M::BattleQuit, quit);
    ASSERT_TRUE(PumpStill([&] { return !Session() && !Win(); }));
    EXPECT_EQ(heard(c.sound), 1u);
    EXPECT_EQ(heard(c.win ? cases[1].sound : cases[0].sound), 0u);
    StepFrames(2);
  }
}

// The count-down reads the game server's clock (Main's), not the battle's:
// 75.5 s left shows 1:16, the last text 0:01 stays; with monsters it sits
// at (480, 0), without at (0, 0).
TEST_F(WinBattleTest, CountsDownOnTheServerClockAndStandsByTheMonsters) {
  auto limit = std::make_shared<Config::Battle_LimitTime>();
  limit->battleType = 2;
  limit->unhideUI = 1;
  Config::Battle_LimitTime::Battle_LimitTimeConfig.Set(2, limit);
  Main* main = BattleMain::Make();
  for (bool monsters : {false, true}) {
    SCOPED_TRACE(monsters);
    ASSERT_NO_FATAL_FAILURE(Open());
    if (monsters) { ASSERT_NO_FATAL_FAILURE(Units({Unit(40, 4, 0)})); }
    const double end = static_cast<double>(Session()->EndTime / 1000);
    main->_serverTime = end - 75.5;
    ASSERT_NO_FATAL_FAILURE(StartFight());
    // The battle clock says the end is long past: it is not the one read.
    Session()->_serverbasetime = Session()->EndTime + 600000;
    Session()->_pinggettime = Session()->DeviceClock();
    StepFrames(2, 0);
    EXPECT_EQ(Label("offset/Daojishi/Timer/Text"), "1:16");
    // The count runs to the end the battle had when it began.
    Session()->EndTime += 100000;
    StepFrames(2, 0);
    EXPECT_EQ(Label("offset/Daojishi/Timer/Text"), "1:16");
    auto* rect = Node("offset/Daojishi/Timer")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchoredPosition(), monsters ? engine::Vector2(480, 0) : engine::Vector2(0, 0));
    main->_serverTime = end - 0.8;
    StepFrames(2, 0);
    EXPECT_EQ(Label("offset/Daojishi/Timer/Text"), "0:01");
    main->_serverTime = end + 0.5;
    StepFrames(2, 0);
    EXPECT_EQ(Label("offset/Daojishi/Timer/Text"), "0:01");
    EXPECT_TRUE(Shown(Node("offset/Daojishi/Timer")));
    Quit();
  }
}

// The damage statistics page is asked for once the chat strip is in place
// (held back past the opening's throw, which the login follows).
TEST_F(WinBattleTest, TheStatisticsPageFollowsTheChatStrip) {
  engine::AssetLoadLatency::frames = [](const std::string&, const std::string& asset) {
    return asset == "chat_main" ? 400 : 0;
  };
  struct Reset {
    ~Reset() { engine::AssetLoadLatency::frames = nullptr; }
  } reset;
  ASSERT_NO_FATAL_FAILURE(Open());
  auto chat = [&] { return Node("offset/ChatPos/chat_main") != nullptr; };
  auto dps = [&] { return Node("offset/left/DPSPanel/DPS") != nullptr; };
  ASSERT_FALSE(chat());
  for (int frame = 0; frame < 600 && !chat(); ++frame) {
    EXPECT_FALSE(dps());
    StepFrames(1);
  }
  ASSERT_TRUE(chat());
  ASSERT_TRUE(PumpStill(dps));
}

// Quit sends a header-only surrender at once; the settings button asks,
// and only its OK surrenders.
TEST_F(WinBattleTest, QuitSurrendersAtOnceAndSettingsAskFirst) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(StartFight());
  auto surrenders = [&] {
    size_t n = 0;
    for (const auto& packet : server_->Received(ClientType::Battle))
      if (packet.id == PbID::ToUInt(M::BattleSurrender)) {
        EXPECT_TRUE(packet.body.empty());
        ++n;
      }
    return n;
  };
  ASSERT_TRUE(ui().Tap(Win()->btn_quit.get()));
  ASSERT_TRUE(PumpStill([&] { return surrenders() == 1; }));
  ASSERT_TRUE(ui().Tap(Win()->btn_set.get()));
  Settle();
  EXPECT_EQ(surrenders(), 1u);
  auto* box = WindowManager::Instance()->gameObject()->GetComponentInChildren<MessageBox>();
  ASSERT_NE(box, nullptr);
  box->OnClickOK();
  ASSERT_TRUE(PumpStill([&] { return surrenders() == 2; }));
}

// Hiding the skill description hides each of its tags, then the tip.
TEST_F(WinBattleTest, TheSkillDescriptionTipHidesWithItsTags) {
  ASSERT_NO_FATAL_FAILURE(Open());
  SceneObject* tip = Node("offset/right/tips");
  SceneObject* tag = Node("offset/right/tips/biaoqian/tag");
  ASSERT_NE(tag, nullptr);
  tip->SetActive(true);
  Win()->HideSkillInfoTip();
  EXPECT_FALSE(Shown(tip));
  EXPECT_FALSE(Shown(tag));
}

// Three tips within 2 s use three pooled copies; a fourth after the first
// hid reuses it. A tip whose unit is gone hides at once.
TEST_F(WinBattleTest, AiSkillTipsComeFromAPool) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(40, 4, 0)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  const auto row = Config::SkillInfoItem::GetItem("six");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(Win(), nullptr);
  for (int i = 0; i < 3; ++i) {
    Win()->ShowAiSkillTip(*row, 40);
    Run(0.5);
  }
  ASSERT_EQ(Win()->aiSkillTips.size(), 3u);
  SceneObject* first = Win()->aiSkillTips[0].get();
  Run(0.6);
  EXPECT_FALSE(Shown(first));
  EXPECT_TRUE(Shown(Win()->aiSkillTips[2].get()));
  Win()->ShowAiSkillTip(*row, 40);
  EXPECT_EQ(Win()->aiSkillTips.size(), 3u);
  EXPECT_TRUE(Shown(first));
  EXPECT_EQ(first->Find("DH/wenzi")->GetComponent<engine::Text>()->text(), "six");
  Win()->ShowAiSkillTip(*row, 999);
  ASSERT_EQ(Win()->aiSkillTips.size(), 4u);
  StepFrames(2);
  EXPECT_FALSE(Shown(Win()->aiSkillTips.back().get()));
}

// Enemies [monster, pet, player] fill enemy cells 1 and 2 and skip the
// player; own pets fill the own cells.
TEST_F(WinBattleTest, TheVersusScreenFillsACellPerPetOrMonster) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto own = Unit(1, 2, kRoleId), monster = Unit(2, 4, 0), pet = Unit(3, 2, kOther), player = Unit(4, 1, kOther);
  Win()->ShowVSAnimation({&own}, {&monster, &pet, &player});
  EXPECT_TRUE(Shown(Node("FX_VS")));
  EXPECT_TRUE(Shown(Node("FX_VS/vs_animation/red/pet/pet1")));
  EXPECT_FALSE(Shown(Node("FX_VS/vs_animation/red/pet/pet2")));
  EXPECT_TRUE(Shown(Node("FX_VS/vs_animation/bule/pet/pet1")));
  EXPECT_TRUE(Shown(Node("FX_VS/vs_animation/bule/pet/pet2")));
  EXPECT_FALSE(Shown(Node("FX_VS/vs_animation/bule/pet/pet3")));
  Win()->HideVSAnimation();
  Idle(2.1);
  EXPECT_EQ(Node("FX_VS"), nullptr);
}

// --- Skill bar --------------------------------------------------------------------

// The show routine moves slots 0, 1 and 2 in at 0.1, 0.3 and 0.5 s; three
// skills leave slot 3 empty; a bar without a next skill hides the marker.
TEST_F(WinBattleTest, TheBarMovesItsCardsInOneAfterAnother) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  Pb::Fight_Skills bar;
  for (const char* id : {"cheap", "five", "six"}) *bar.add_skills() = SkillOf(id, 1, kRoleId);
  Win()->InitSkills(bar);
  auto shown = [](int n) { return Shown(Slot(n)->Find("enable")); };
  const double steps[] = {0.05, 0.1, 0.3, 0.5, 0.7};
  const int expected[] = {0, 1, 2, 3, 3};
  double at = 0;
  for (size_t i = 0; i < std::size(steps); ++i) {
    Idle(steps[i] - at + 0.001);
    at = steps[i] + 0.001;
    int count = 0;
    for (int n = 0; n < 4; ++n) count += shown(n);
    EXPECT_EQ(count, expected[i]) << "at " << steps[i];
  }
  EXPECT_FALSE(shown(3));
  EXPECT_FALSE(Shown(Win()->nextSkill.get()));
  EXPECT_EQ(Label("offset/right/skill/list/item1/enable/pp"), "PP5");
  Idle(0.4);
  EXPECT_EQ(Slot(0)->Find("enable")->position(), Win()->skillPos[0]);
}

// Pool 4.9 against cost 5: no release and a mask of 0.02; at 5 the mask
// goes and the glow comes. The number and the full-pool effect.
TEST_F(WinBattleTest, CostsMaskCardsUntilThePoolCoversThem) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  ASSERT_NO_FATAL_FAILURE(Bar({SkillOf("five", 1, kRoleId)}));
  SetPool(4.9f);
  Idle(0.5);
  SceneObject* mask = Slot(0)->Find("enable/mask");
  EXPECT_TRUE(Shown(mask));
  EXPECT_NEAR(Fill(mask), 0.02f, 1e-4);
  ASSERT_TRUE(ui().Tap(Slot(0)));
  Settle();
  EXPECT_TRUE(Releases().empty());
  SetPool(5);
  StepFrames(1, 0);
  EXPECT_FALSE(Shown(mask));
  EXPECT_TRUE(Shown(Slot(0)->Find("FX_waikuang_tishi")));
  for (auto [pool, number, full] : {std::tuple{9.99f, "9", false}, {10.0f, "10", true}}) {
    SetPool(pool);
    StepFrames(1, 0);
    EXPECT_EQ(Label("offset/right/pp/pp/num"), number);
    EXPECT_EQ(Shown(Node("offset/right/pp/FX_nengliangtiao")), full);
  }
}

// Tap, release, answer, animation, then the replacement from the marker
// once the card hid. A double tap before the answer sends twice; a refusal
// leaves the slot free; of two queued replacements the later one is applied.
TEST_F(WinBattleTest, ReleasesWaitForTheAnswerAndTheReplacement) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Unit(2, 2, kOther)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  SetPool(10);
  ASSERT_NO_FATAL_FAILURE(Bar({SkillOf("cheap", 1, kRoleId), SkillOf("cheap", 2, kOther), SkillOf("five", 1, kRoleId)}));
  Idle(1);
  // Not mine: nothing.
  ASSERT_TRUE(ui().Tap(Slot(1)));
  // Refused: the slot may be tapped again.
  refuse_ = true;
  ASSERT_TRUE(ui().Tap(Slot(2)));
  ASSERT_TRUE(PumpStill([&] { return Releases().size() == 1; }));
  Settle();
  EXPECT_TRUE(Win()->releaseSkillSucSlots.empty());
  refuse_ = false;
  answerReleases_ = false;
  ASSERT_TRUE(ui().Tap(Slot(0)));
  ASSERT_TRUE(ui().Tap(Slot(0)));
  Settle();
  ASSERT_EQ(Releases().size(), 3u);
  EXPECT_EQ(Releases()[1].slot(), 0);
  EXPECT_EQ(Releases()[2].slot(), 0);
  EXPECT_EQ(Releases()[1].unitid(), 1);
  EXPECT_GT(Releases()[1].time(), 1000000);
  EXPECT_LE(Releases()[1].time(), Scene()->NowTime());
  // The answer, then two replacements for slot 0 in the same packet burst.
  Pb::Fight_ReleaseSkillResponse answer;
  answer.set_unitid(1);
  answer.set_slot(0);
  Push(M::BattleReleaseSkillResponse, answer);
  Pb::Fight_Skill_Replace early, late;
  early.set_slot(0);
  *early.mutable_skill() = SkillOf("six", 1, kRoleId);
  late.set_slot(0);
  *late.mutable_skill() = SkillOf("five", 1, kRoleId);
  Push(M::BattleSkillReplace, early);
  Push(M::BattleSkillReplace, late);
  ASSERT_TRUE(PumpStill([&] { return Win()->skillInfos[0]->skillid == "five"; }));
  EXPECT_TRUE(Win()->releaseSkillSucSlots.empty());
  EXPECT_EQ(Win()->skillInfos[0]->skillid, "five");
  SceneObject* card = Slot(0)->Find("enable");
  EXPECT_TRUE(Shown(card));
  EXPECT_TRUE(Shown(Slot(0)->Find("SkillEnd")));
  // The new card started at the next-skill marker and moves home.
  EXPECT_NE(card->position(), Win()->skillPos[0]);
  Run(2.5);
  EXPECT_EQ(card->position(), Win()->skillPos[0]);
  EXPECT_FALSE(Shown(Slot(0)->Find("SkillEnd")));
  EXPECT_EQ(Releases().size(), 3u);
}

// A rejoined battle's window gets both the start notice and the skill bar
// of a running battle: each start runs its own replacement queue, so two
// queued replacements are both applied at the end of the next frame (one
// start applies one a frame).
TEST_F(WinBattleTest, EachStartRunsItsOwnReplacementQueue) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  Pb::Fight_Skills bar;
  *bar.add_skills() = SkillOf("cheap", 1, kRoleId);
  *bar.add_skills() = SkillOf("cheap", 1, kRoleId);
  Win()->HalfWayBattleStart(bar);
  Pb::Fight_Skill_Replace first, second;
  first.set_slot(0);
  *first.mutable_skill() = SkillOf("six", 1, kRoleId);
  second.set_slot(1);
  *second.mutable_skill() = SkillOf("five", 1, kRoleId);
  Win()->ReplaceSkills(first);
  Win()->ReplaceSkills(second);
  StepFrames(1, 0);
  EXPECT_EQ(Win()->skillInfos[0]->skillid, "six");
  EXPECT_EQ(Win()->skillInfos[1]->skillid, "five");
}

// A rejoin looks for the built window at once and then every 0.1 s: a window
// built after the first look gets the running battle's skill bar at the
// next look, not on the frame it is built.
TEST_F(WinBattleTest, ARejoinHandsTheBarOverAtTheNextLook) {
  ScriptBattle();
  Script().SetConnect(fixtures::BattleScript::State::Running);
  Script().SetProcess(1000000, 1180000, 3);
  Pb::Fight_Skills bar;
  *bar.add_skills() = SkillOf("cheap", 1, kRoleId);
  bar.set_nowpp(3);
  Script().SetProcessSkills(bar);
  SendNotice(Notice("bt-1", 2));
  ASSERT_TRUE(PumpStill([&] { return Session() && Session()->_isBattleStarted && Win() && Win()->IsBuilt(); }));
  Settle();
  EXPECT_FALSE(Win()->skillsFilled) << "no look while the clock stands";
  Idle(0.1);
  Settle();
  EXPECT_TRUE(Win()->skillsFilled);
  ASSERT_TRUE(Win()->skillInfos[0]);
  EXPECT_EQ(Win()->skillInfos[0]->skillid, "cheap");
}

// A slot accepted twice is held twice: one replacement leaves it released
// once more, so a tap on it still sends nothing.
TEST_F(WinBattleTest, ASlotAcceptedTwiceIsHeldTwice) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  ASSERT_NO_FATAL_FAILURE(Bar({SkillOf("cheap", 1, kRoleId)}));
  ASSERT_NE(Win()->OnSkillResponse(0), nullptr);
  ASSERT_NE(Win()->OnSkillResponse(0), nullptr);
  EXPECT_EQ(Win()->OnSkillResponse(4), nullptr);
  EXPECT_EQ(Win()->releaseSkillSucSlots, (std::vector<int32_t>{0, 0}));
  Pb::Fight_Skill_Replace replace;
  replace.set_slot(0);
  *replace.mutable_skill() = SkillOf("six", 1, kRoleId);
  Win()->ReplaceSkills(replace);
  StepFrames(2, 0);
  EXPECT_EQ(Win()->releaseSkillSucSlots, std::vector<int32_t>{0});
  EXPECT_EQ(Win()->skillInfos[0]->skillid, "six");
  SetPool(10);
  const size_t before = Releases().size();
  ASSERT_TRUE(ui().Tap(Slot(0)));
  Settle();
  EXPECT_EQ(Releases().size(), before);
}

// [mine 3, not mine, empty, mine 6] with a pool of 10: slot 0 after 2 s, one
// slot a second past 1 and 2, slot 3 two seconds after reaching it.
// Silence is not looked at: a silenced unit's skill still goes out, while
// its card shows the full mask.
TEST_F(WinBattleTest, AutomaticModeWalksTheBarAndDoesNotLookAtSilence) {
  engine::PlayerPrefs::SetInt(Qz::Format(WinBattle::kAutoFightPref, kRoleId), 1);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Unit(2, 2, kOther)}));
  answerReleases_ = false;
  Pb::Fight_Skills bar;
  *bar.add_skills() = SkillOf("cheap", 1, kRoleId);
  *bar.add_skills() = SkillOf("cheap", 2, kOther);
  bar.add_skills();
  *bar.add_skills() = SkillOf("six", 1, kRoleId);
  Win()->InitSkills(bar);
  Win()->skillInfos[2].reset();
  ASSERT_NO_FATAL_FAILURE(StartFight());
  SetPool(10);
  ASSERT_TRUE(Win()->autoUseSkillCorou.IsRunning());
  auto sentAt = [&](double until) {
    for (int i = 0; i < 200 && engine::Time::time() < until; ++i) {
      Idle(0.05);
      Settle();
    }
    return Releases().size();
  };
  const double t0 = engine::Time::time();
  EXPECT_EQ(sentAt(t0 + 1.9), 0u);
  EXPECT_EQ(sentAt(t0 + 2.1), 1u);
  EXPECT_EQ(Releases()[0].slot(), 0);
  EXPECT_EQ(sentAt(t0 + 5.8), 1u);
  ASSERT_EQ(sentAt(t0 + 6.4), 2u);
  EXPECT_EQ(Releases()[1].slot(), 3);

  // Silenced: slot 0 (unanswered, so not released) goes out again.
  Messenger::Broadcast(FightCharacter::kBeSilent, static_cast<Character*>(BattleUnits::GetFightCharacter(1)));
  ASSERT_GT(sentAt(engine::Time::time() + 8), 2u);
  EXPECT_EQ(Releases()[2].slot(), 0);
  EXPECT_EQ(Releases()[2].unitid(), 1);
  EXPECT_TRUE(Shown(Slot(0)->Find("enable/mask")));
  EXPECT_FLOAT_EQ(Fill(Slot(0)->Find("enable/mask")), 1);
}

// The combo banner (to the window the prepare notice stored) names the
// combination and lays one card per unit at x = -342 k; the cards go after
// 1 s.
TEST_F(WinBattleTest, TheComboBannerLaysOneCardPerUnit) {
  auto combo = std::make_shared<Config::SkillCombo>();
  combo->Id = 7;
  combo->Name = "双星";
  Config::SkillCombo::skillcombodic.Set(7, combo);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Unit(2, 2, kRoleId)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  // The prepare notice stores the window the combo goes to.
  Push(M::BattlePrepare, Pb::Battle_Info());
  ExpectError("双星");
  Pb::Battle_ComboSkillNotify notice;
  notice.set_combid(7);
  notice.set_skillslot(1);
  for (auto [unit, skill] : {std::pair{1, "cheap"}, {2, "six"}}) {
    auto* entry = notice.add_unitandskill();
    entry->set_key(unit);
    entry->set_value(skill);
  }
  // The notice stops the tweens of each unit, not those of its body.
  FightCharacter* first = BattleUnits::GetFightCharacter(1);
  ASSERT_TRUE(PumpStill([&] { return first->mainBody != nullptr; }));
  SceneObject* body = first->mainBody.get();
  engine::DOMove(first->gameObject(), first->gameObject()->position() + engine::Vector3{100, 0, 0}, 100);
  engine::DOMove(body, body->position() + engine::Vector3{0, 0, 100}, 100);
  Push(M::BattleTriggerCombeSkill, notice);
  SceneObject* list = Slot(1);
  ASSERT_TRUE(PumpStill([&] { return Shown(Node("offset/right/unionskill")); }));
  const engine::Vector3 unitAt = first->gameObject()->position();
  const engine::Vector3 bodyAt = body->localPosition();
  Idle(0.1);
  EXPECT_EQ(first->gameObject()->position().x, unitAt.x);
  EXPECT_GT(body->localPosition().z, bodyAt.z);
  EXPECT_EQ(Label("offset/right/unionskill/skillname"), "双星");
  std::vector<float> xs;
  std::vector<std::string> names;
  for (int i = 0; i < list->childCount(); ++i) {
    SceneObject* child = list->GetChild(i);
    if (child->name().rfind("SkillEnd", 0) != 0 || !Shown(child)) continue;
    xs.push_back(child->GetComponent<engine::RectTransform>()->anchoredPosition().x);
    names.push_back(child->Find("FX_jinengtanchu/ani/bg/skill/name")->GetComponent<engine::Text>()->text());
  }
  EXPECT_EQ(xs, (std::vector<float>{-342, -684}));
  EXPECT_EQ(names, (std::vector<std::string>{"cheap", "six"}));
  Idle(1.1);
  EXPECT_FALSE(Shown(Node("offset/right/unionskill")));
  int copies = 0;
  for (int i = 0; i < list->childCount(); ++i) copies += list->GetChild(i)->name().rfind("SkillEnd", 0) == 0;
  EXPECT_EQ(copies, 1);
}

// The window's own templates make the labels: a bar over each unit at the
// start, and a damage number under "damage" for an HP frame of the server.
TEST_F(WinBattleTest, HpBarsAndDamageNumbersUseTheWindowsTemplates) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Units({Unit(71, 2, kRoleId), Unit(72, 4, 0)}));
  ASSERT_TRUE(PumpStill([] { return BattleUnits::GetFightCharacter(71)->mainBody && BattleUnits::GetFightCharacter(72)->mainBody; }));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  auto labels = [](const char* folder, auto* kind) {
    std::vector<SceneObject*> out;
    SceneObject* parent = Node(std::string("offset/") + folder);
    for (int i = 0; parent && i < parent->childCount(); ++i)
      if (SceneObject* c = parent->GetChild(i); c->GetComponent<std::remove_pointer_t<decltype(kind)>>()) out.push_back(c);
    return out;
  };
  EXPECT_EQ(labels("blood", static_cast<Blood*>(nullptr)).size(), 2u) << "one bar per unit";
  Pb::Fight_HPChange hit;
  hit.set_id(72);
  hit.set_sourceid(71);
  hit.set_damagetype(1);
  hit.set_value(7);
  hit.set_against(1);
  hit.set_sourcebuffid(5);  // a buff-caused change: no hit effect to look up
  hit.set_hp(93);
  hit.set_time(Session()->NowTime());
  Push(M::BattleHpchange, hit);
  ASSERT_TRUE(PumpStill([&] { return !labels("damage", static_cast<DamageText*>(nullptr)).empty(); }));
  SceneObject* number = labels("damage", static_cast<DamageText*>(nullptr)).front();
  EXPECT_TRUE(number->activeSelf());
  EXPECT_EQ(number->FindChild("hurt")->GetComponent<engine::Text>()->text(), "7");
  Quit();
  StepFrames(2);
  EXPECT_TRUE(Blood::bloodTemplate.empty() && DamageText::idleTextlist.empty()) << "the window's end empties the pools";
}

}  // namespace
}  // namespace maptest
