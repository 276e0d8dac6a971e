#include "UiTestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::uitest {
namespace {

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    SceneObject* object = MakeBox("Input", nullptr, {0, 0}, {300, 40})->gameObject();
    label_ = MakeBox("Text", object, {0, 0}, {300, 40})->gameObject()->AddComponent<Text>();
    placeholder_ = MakeBox("Placeholder", object, {0, 0}, {300, 40})->gameObject()->AddComponent<Text>();
    input_ = object->AddComponent<InputField>();
    input_->SetTextComponent(label_);
    input_->SetPlaceholder(placeholder_);
    input_->onValueChanged.AddListener([this](std::string text) { changes_.push_back(text); });
    input_->onEndEdit.AddListener([this](std::string text) { ends_.push_back(text); });
  }
  // The runtime outlives this fixture's members: a field still focused at
  // shutdown ends its edit then, so stop listening first.
  ~InputFieldTest() override {
    input_->onValueChanged.RemoveAllListeners();
    input_->onEndEdit.RemoveAllListeners();
  }
  void Click() {
    PointerEventData click = PointerAt({960, 540});
    input_->OnPointerClick(click);
  }
  InputField* input_ = nullptr;
  Text* label_ = nullptr;
  Text* placeholder_ = nullptr;
  std::vector<std::string> changes_;
  std::vector<std::string> ends_;
};

TEST_F(InputFieldTest, TypingNotifiesEachChangeAndEndEditOnSubmit) {
  input_->Append("ab");  // not focused yet: ignored
  EXPECT_EQ(input_->text(), "");
  EXPECT_TRUE(placeholder_->enabled());

  Click();
  ASSERT_TRUE(input_->isFocused());
  input_->Append("ab");
  input_->Backspace();
  input_->Append(U'中');
  EXPECT_EQ(input_->text(), "a中");
  EXPECT_EQ(label_->text(), "a中");
  EXPECT_FALSE(placeholder_->enabled());
  EXPECT_EQ(changes_, (std::vector<std::string>{"a", "ab", "a", "a中"}));

  input_->Append("\n");  // enter on a single-line field ends editing
  EXPECT_FALSE(input_->isFocused());
  EXPECT_EQ(ends_, (std::vector<std::string>{"a中"}));
  EXPECT_EQ(input_->text(), "a中");

  // Deselecting ends editing too; deactivating an unfocused field does not.
  Click();
  BaseEventData deselect;
  input_->OnDeselect(deselect);
  input_->DeactivateInputField();
  EXPECT_EQ(ends_.size(), 2u);
}

TEST_F(InputFieldTest, CharacterLimitCountsUtf16Units) {
  input_->SetCharacterLimit(4);
  Click();
  input_->Append("ab\xF0\x9F\x98\x80");  // a, b and an emoji of two units: 4
  input_->Append("c");
  EXPECT_EQ(input_->text(), "ab\xF0\x9F\x98\x80");
  EXPECT_EQ(input_->caretPosition(), 4);
  input_->Backspace();
  input_->Append("\xF0\x9F\x98\x80");  // fits again
  input_->Backspace();
  input_->Append("cde");  // only c and d fit
  EXPECT_EQ(input_->text(), "abcd");

  // A text set by code is cut to the limit as well.
  input_->SetText("123456");
  EXPECT_EQ(input_->text(), "1234");
}

TEST_F(InputFieldTest, ValidationDropsOrReplacesEachCharacter) {
  // Letters, digits and U+4E00..U+9FA5 only, as the rename window asks.
  std::vector<int> indices;
  input_->onValidateInput = InputField::OnValidateInput([&](const std::string&, int index, char32_t c) -> char32_t {
    indices.push_back(index);
    const bool ok = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
                    (c >= 0x4E00 && c <= 0x9FA5);
    return ok ? c : 0;
  });
  Click();
  input_->Append("a b!中");
  EXPECT_EQ(input_->text(), "ab中");
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 1, 2, 2}));
  EXPECT_EQ(changes_.size(), 3u);  // dropped characters change nothing

  // Code-set text goes through the same check.
  input_->SetText("x-y");
  EXPECT_EQ(input_->text(), "xy");

  // Without a callback the built-in validation applies.
  input_->onValidateInput = nullptr;
  input_->SetCharacterValidation(InputField::CharacterValidation::Integer);
  input_->SetTextWithoutNotify("");
  input_->Append("-1-2a3");
  EXPECT_EQ(input_->text(), "-123");
}

TEST_F(InputFieldTest, CodeSetTextNotifiesOnlyRealChangesAndPlayerInputNeedsInteractable) {
  input_->SetText("abc");
  input_->SetText("abc");
  input_->SetTextWithoutNotify("xyz");
  EXPECT_EQ(changes_, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(label_->text(), "xyz");

  // A listener that rewrites the text sees its own rewrite once, then no more.
  input_->onValueChanged.AddListener([this](std::string text) {
    if (text.size() > 3) input_->SetText(text.substr(0, 3));
  });
  Click();
  input_->Append("w");
  EXPECT_EQ(input_->text(), "xyz");
  EXPECT_EQ(changes_, (std::vector<std::string>{"abc", "xyzw", "xyz"}));

  input_->SetInteractable(false);
  input_->Append("q");
  input_->SetInteractable(true);
  input_->SetReadOnly(true);
  input_->Append("q");
  input_->Backspace();
  EXPECT_EQ(input_->text(), "xyz");
}

TEST_F(InputFieldTest, MultiLineFieldsTakeNewLines) {
  input_->SetLineType(InputField::LineType::MultiLineNewline);
  Click();
  input_->Append("a\nb");
  input_->Submit();
  EXPECT_EQ(input_->text(), "a\nb\n");
  EXPECT_TRUE(input_->isFocused());
  input_->SetLineType(InputField::LineType::SingleLine);
  input_->SetText("c\nd");
  EXPECT_EQ(input_->text(), "cd");
}

}  // namespace
}  // namespace engine::uitest
