/*
 * Drives small UI helpers through the objects they are attached to: a length check on an input
 * field, two effects that rewrite a text mesh, a component that prints its transform, and the
 * Android clipboard copy. The fixtures build on ControlsTest, put the component on the same object
 * as the field or label, then read back the field text, the mesh vertices or the log. The
 * clipboard tests instead swap in a scripted bridge for the whole process, record the Java calls
 * made through it, and put the previous bridge back afterwards.
 */
#include <clocale>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/controls/TextEffects.h"

namespace controls_test {
namespace {

// Counts units, not bytes, so a multi-byte character is repeated whole. A count of zero or less
// gives an empty string.
std::string Repeat(const std::string& unit, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

const std::string kHan = "\xE4\xB8\xAD";  // 中

class InputLimitTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    engine::SceneObject* object = Box(canvas, "Name", {0, 0}, {300, 40})->gameObject();
    object->AddComponent<engine::Image>();
    field = object->AddComponent<engine::InputField>();
    limit = field->gameObject()->AddComponent<CheckInputLength>();
    limit->m_Input = field;
  }
  // Sets the text without notifying, so the cut comes from the explicit Check call alone. The
  // result is read back from the field because Check writes it there instead of returning it.
  std::string Limited(const std::string& text, CheckInputLength::CodeType rule) {
    field->SetTextWithoutNotify(text);
    limit->m_CodeType = rule;
    limit->Check();
    return field->text();
  }
  engine::InputField* field = nullptr;
  CheckInputLength* limit = nullptr;
};

TEST_F(InputLimitTest, CutsToTheWeightedLimitByEachRule) {
  using R = CheckInputLength::CodeType;
  struct Case {
    std::string text;
    R rule;
    std::string kept;
  };
  const std::string letters30 = Repeat("a", 30);
  // 14 + 2 + 15 weighs 31 although it has only 30 characters, so one trailing letter has to go: 14
  // + 2 + 14 = 30 leaves 29 characters. The substr below may count bytes because the string is
  // pure ASCII.
  const std::string with_question = Repeat("a", 14) + "?" + Repeat("a", 15);
  // No row sets Limit_Character_Length, so all of them rely on the component's default, which
  // these results put at 30. Example: "ab" plus 15 Han characters weighs 2 + 30 = 32, and dropping
  // one Han character gives exactly 30. In the last row 29 letters plus a character of weight 2
  // would make 31, so that character goes and the text ends at weight 29.
  const Case cases[] = {
      {Repeat("a", 31), R::ASCII, letters30},
      {Repeat(kHan, 16), R::ASCII, Repeat(kHan, 15)},
      {"ab" + Repeat(kHan, 15), R::ASCII, "ab" + Repeat(kHan, 14)},
      {with_question, R::ASCII, with_question.substr(0, 29)},  // '?' weighs 2
      {Repeat("\xC3\xA9", 30), R::Unicode, Repeat("\xC3\xA9", 30)},  // é weighs 1
      {Repeat(kHan, 16), R::Unicode, Repeat(kHan, 15)},
      {Repeat("\xC3\xA9", 16), R::UTF8, Repeat("\xC3\xA9", 15)},   // two bytes weigh 2
      {Repeat("\xC3\xA9", 16), R::GB, Repeat("\xC3\xA9", 15)},     // as UTF-8
      {"short", R::ASCII, "short"},
      {"short", R::GB, "short"},
      {"short", R::Unicode, "short"},
      {"short", R::UTF8, "short"},
      // A character outside the BMP weighs 2 and is kept or dropped whole.
      {Repeat("a", 28) + "\xF0\x9F\x98\x80" + "b", R::ASCII, Repeat("a", 28) + "\xF0\x9F\x98\x80"},
      {Repeat("a", 29) + "\xF0\x9F\x98\x80", R::ASCII, Repeat("a", 29)},
  };
  for (const Case& c : cases) EXPECT_EQ(Limited(c.text, c.rule), c.kept) << c.text;
}

TEST_F(InputLimitTest, TypingIsCutAsTheTemplateBindsTheCheck) {
  // a, b and the Han character weigh 1 + 1 + 2 = 4, so the limit is reached exactly and the final
  // c is cut. The listener makes every change notification run Check.
  limit->Limit_Character_Length = 4;
  field->onValueChanged.AddListener([this](std::string) { limit->Check(); });
  ui().Type("Canvas/Name", "ab" + kHan + "c");
  EXPECT_EQ(field->text(), "ab" + kHan);
}

TEST_F(InputLimitTest, AnUnknownRuleEmptiesTheFieldAndUtf8LogsEachCharacter) {
  field->SetTextWithoutNotify("abc");
  // The rule is passed as a number here; 0 and 5 match no rule, and the result is an empty string,
  // not the uncut text.
  EXPECT_EQ(limit->GetCheckString(5), "");
  EXPECT_EQ(limit->GetCheckString(0), "");

  field->SetTextWithoutNotify("a\xC3\xA9");
  // Cleared so that the exact comparison below sees only the lines of the next call.
  log().Clear();
  EXPECT_EQ(limit->GetCheckString(4), "a\xC3\xA9");
  std::vector<std::string> lines;
  for (const auto& line : log().Lines()) lines.push_back(line.text);
  // Two lines per character: the bytes in binary without leading zeros, each followed by two
  // spaces, then the byte count. The letter a is 0x61, hence the seven digits 1100001; é is C3 A9,
  // hence two groups.
  EXPECT_EQ(lines, (std::vector<std::string>{"[a\xC3\xA9]1100001  ", "字节数=1", "[a\xC3\xA9]11000011  10101001  ",
                                             "字节数=2"}));
}

class TextEffectTest : public ControlsTest {
 protected:
  engine::Text* Label(const std::string& text, engine::TextAnchor anchor) {
    auto* label = Box(canvas, "Label", {0, 0}, {400, 100})->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(20);
    label->SetAlignment(anchor);
    label->SetText(text);
    return label;
  }
  // How far each character's top-left corner moved.
  static std::vector<float> Moves(engine::Text* label, TextSpacing* spacing, const std::vector<int>& quads) {
    // Measures the same label with the effect off and then on, so the difference is due to the
    // effect alone. The vertices are copied because the mesh is fetched again in between.
    spacing->SetEnabled(false);
    const std::vector<engine::UIVertex> before = label->GetMesh().vertices();
    spacing->SetEnabled(true);
    const std::vector<engine::UIVertex> after = label->GetMesh().vertices();
    std::vector<float> moves;
    for (int q : quads) {
      // A character takes four consecutive vertices, so quad 4 starts at vertex 16.
      const size_t v = static_cast<size_t>(4 * q);
      moves.push_back(after[v].position.x - before[v].position.x);
      // All four corners move alike.
      EXPECT_FLOAT_EQ(after[v + 3].position.x - before[v + 3].position.x, moves.back());
    }
    return moves;
  }
};

TEST_F(TextEffectTest, SpacingMovesCharactersAndKeepsTheAlignment) {
  struct Case {
    const char* text;
    engine::TextAnchor anchor;
    std::vector<int> quads;
    std::vector<float> moves;
  };
  // The newline takes up quad 3, so d is quad 4. With a spacing of 10 the letters of a line sit 0,
  // 10 and 20 further right before the alignment shift. In the two-line text that shift is 20 for
  // right and 10 for centre; the single line "abc" shifts by 30 and 15, so the two kinds of row
  // can't share expectations.
  const Case cases[] = {
      {"abc", engine::TextAnchor::UpperLeft, {0, 1, 2}, {0, 10, 20}},
      {"abc\ndef", engine::TextAnchor::MiddleCenter, {0, 1, 2, 4, 5, 6}, {-10, 0, 10, -10, 0, 10}},
      {"abc", engine::TextAnchor::MiddleCenter, {0, 1, 2}, {-15, -5, 5}},
      {"abc\ndef", engine::TextAnchor::UpperRight, {0, 1, 2, 4, 5, 6}, {-20, -10, 0, -20, -10, 0}},
      {"abc", engine::TextAnchor::LowerRight, {0, 1, 2}, {-30, -20, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Text* label = Label(c.text, c.anchor);
    auto* spacing = label->gameObject()->AddComponent<TextSpacing>();
    spacing->Spacing = 10;
    EXPECT_EQ(Moves(label, spacing, c.quads), c.moves);
    engine::DestroyImmediate(label->gameObject());
  }
}

TEST_F(TextEffectTest, SpacingWithoutATextLogsAndLeavesTheGeometry) {
  auto* image = Box(canvas, "Icon", {0, 0}, {10, 10})->gameObject()->AddComponent<engine::Image>();
  image->gameObject()->AddComponent<TextSpacing>();
  // Announced before GetMesh, because building the mesh is what logs the error. The box is 10 wide
  // around its centre, so an untouched left edge lies at -5.
  ExpectError("Missing Text component");
  EXPECT_FLOAT_EQ(image->GetMesh().vertices()[0].position.x, -5);
}

TEST_F(TextEffectTest, GradientPaintsTopAndBottomEdgesWhateverTheTextColour) {
  engine::Text* label = Label("ab", engine::TextAnchor::UpperLeft);
  // A colour that is neither white nor grey shows that the gradient replaces the text colour:
  // multiplying the two would tint the white edge.
  label->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
  auto* gradient = label->gameObject()->AddComponent<QzGradient>();
  std::vector<engine::UIVertex> stream;
  label->GetMesh().GetUIVertexStream(stream);
  // The stream lists triangles, so each of the two letters takes six entries and b starts at entry
  // 6.
  ASSERT_EQ(stream.size(), 12u);
  const engine::Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
  for (size_t q = 0; q < 2; ++q) {
    for (size_t top : {0u, 1u, 5u}) EXPECT_EQ(stream[6 * q + top].color, white);
    for (size_t bottom : {2u, 3u, 4u}) EXPECT_EQ(stream[6 * q + bottom].color, black);
  }
  // Windows switch colours and the effect at run time; the list is reused.
  gradient->topColor = {255, 0, 0, 255};
  label->GetMesh().GetUIVertexStream(stream);
  EXPECT_EQ(stream[0].color, (engine::Color32{255, 0, 0, 255}));
  // Still 12 after more than one build: the list is refilled, not appended to.
  EXPECT_EQ(gradient->mVertexList.size(), 12u);
  gradient->SetEnabled(false);
  label->GetMesh().GetUIVertexStream(stream);
  EXPECT_EQ(stream[0].color, engine::Color32::FromColor(label->color()));
}

TEST_F(TextEffectTest, CopyPositionWritesAPointInEveryCulture) {
  auto* object = engine::SceneObject::Create("Marker");
  // 1.23456 must come out rounded to three decimals as 1.235, while 0 and -2.5 get no padding
  // zeros.
  object->SetPosition({1.23456f, 0, -2.5f});
  object->SetEulerAngles({0, 90, 0});
  auto* copy = object->AddComponent<CopyPosition>();
  // A culture with a decimal comma must not change the texts.
  const char* was = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string that the returned
  // pointer refers to.
  const std::string saved = was ? was : "C";
  // A failed setlocale returns null and leaves the locale as it was, so the French one is tried
  // only when the German one is unavailable.
  const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  // The texts are written during this frame, so it has to fall between the two setlocale calls.
  Step();
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(copy->pos, "[1.235,0,-2.5]");
  EXPECT_EQ(copy->rotatation, "[0,90,0]");
  EXPECT_EQ(copy->pos_rotatation, "[1.235,0,-2.5,0,90,0]");
  if (!comma) GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked in the C locale only";
}

class ClipboardTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    bridge = std::make_shared<engine::ScriptedAndroidBridge>();
    // Install hands back the bridge it replaces; TearDown needs it to restore the process-wide
    // state.
    previous = engine::AndroidBridge::Install(bridge);
    activity = bridge->Activity().ClassName();
    bridge->Return(activity, "CLIPBOARD_SERVICE", std::string("clipboard"));
  }
  void TearDown() override {
    engine::AndroidBridge::Install(previous);
    ControlsTest::TearDown();
  }
  std::shared_ptr<engine::ScriptedAndroidBridge> bridge;
  std::shared_ptr<engine::AndroidBridge> previous;
  std::string activity;
};

TEST_F(ClipboardTest, PutsTheTextThroughTheBridgeInOrderAndAFailureStillSucceeds) {
  const engine::JavaObject self = bridge->Activity();
  // The activity object also plays the clipboard service, so setPrimaryClip is recorded under the
  // activity's class name. The last part of the test looks it up there.
  bridge->Script(activity, "getSystemService", [self](const engine::JavaCall&) { return engine::java_detail::ToValue(self); });
  bridge->Script("android.content.ClipData", "newPlainText",
                 [self](const engine::JavaCall&) { return engine::java_detail::ToValue(self); });
  EXPECT_TRUE(CopyTool::CopyToClipboard("room 42"));
  std::vector<std::string> members;
  for (const auto& call : bridge->Calls()) members.push_back(call.member);
  EXPECT_EQ(members, (std::vector<std::string>{"currentActivity", "CLIPBOARD_SERVICE", "getSystemService",
                                               "newPlainText", "setPrimaryClip"}));
  const auto clips = bridge->CallsTo("android.content.ClipData", "newPlainText");
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].args.size(), 2u);

  // The first copy recorded a setPrimaryClip call, which would spoil the emptiness check below.
  bridge->ClearCalls();
  bridge->Throw(activity, "getSystemService", "java.lang.SecurityException", "denied");
  // The exception ends the chain before setPrimaryClip, yet the result is still true; the failure
  // shows up only in the log.
  EXPECT_TRUE(CopyTool::CopyToClipboard("room 42"));
  EXPECT_TRUE(bridge->CallsTo(activity, "setPrimaryClip").empty());
  EXPECT_TRUE(log().Contains("SecurityException"));
}

}  // namespace
}  // namespace controls_test
