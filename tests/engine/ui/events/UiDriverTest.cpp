// Typing as a player: the field is tapped, takes each character through its
// validation and limit, and ends the edit.

#include <gtest/gtest-spi.h>

#include "EventRecorders.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using engine::testing::MakeImage;

class Validator : public Component {
 public:
  // Digits are refused, everything else is taken as typed.
  char32_t NoDigits(const std::string&, int, char32_t c) { return (c >= U'0' && c <= U'9') ? 0 : c; }
};

using UiDriverTest = UiEventsTest;

TEST_F(UiDriverTest, TypeGoesThroughTheFieldsValidationAndLimitAndEndsTheEdit) {
  SceneObject* object = MakeImage(canvas, "Name", {}, {400, 60})->gameObject();
  auto* field = object->AddComponent<InputField>();
  auto* validator = object->AddComponent<Validator>();
  field->onValidateInput = InputField::OnValidateInput(validator, &Validator::NoDigits);
  field->SetCharacterLimit(5);
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener(Delegate<void(std::string)>([&changes](std::string t) { changes.push_back(t); }));
  field->onEndEdit.AddListener(Delegate<void(std::string)>([&ends](std::string t) { ends.push_back(t); }));

  EXPECT_TRUE(ui().Type("Canvas/Name", "As1h宝ketchum"));

  EXPECT_EQ(field->text(), "Ash宝k");
  EXPECT_THAT(changes, ElementsAre("A", "As", "Ash", "Ash宝", "Ash宝k"));
  EXPECT_THAT(ends, ElementsAre("Ash宝k"));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(events->currentSelectedGameObject(), object);
}

TEST_F(UiDriverTest, TypeIntoSomethingThatIsNotAFieldFailsTheTest) {
  MakeImage(canvas, "Label", {});
  EXPECT_NONFATAL_FAILURE(ui().Type("Canvas/Label", "x"), "has no input field");
}

}  // namespace
}  // namespace engine::test
