#pragma once
// engine::InputField: a text the player edits.
//
// Counting. characterLimit, the caret and the index given to the
// validation callback count UTF-16 code units (a character outside the
// Basic Multilingual Plane counts 2), as the tables' limits count them.
// The caret is always at the end: typing appends, backspace removes the
// last character.
//
// Validation. onValidateInput(text, charIndex, addedChar) returns the
// character to insert, or 0 to drop it; without a callback the built-in
// characterValidation applies. It runs for every character the player
// types and for every character of a text set by code.
//
// Notices. onValueChanged(text) runs whenever the text really changes: the
// player typed or erased a character, or SetText set a different text (the
// plain setter notifies, SetTextWithoutNotify does not). onEndEdit(text)
// runs when editing ends: the field loses the selection, the player submits
// a single-line field (Submit), or DeactivateInputField is called while it
// was focused.
//
// The player's keyboard (or a test typing as a player) reaches the field
// through ActivateInputField / Append / Backspace / Submit; the event system
// activates it on click and deactivates it on deselect. Input is refused
// while the field is not focused, not interactable or readOnly.
//
// The `textComponent` label shows the text; the `placeholder` graphic is
// enabled exactly when the text is empty.

#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Graphic;
void RegisterUiTypes();

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3 };
  using OnValidateInput = Delegate<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;
  OnValidateInput onValidateInput;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { SetTextInternal(text, true); }
  void SetTextWithoutNotify(std::string_view text) { SetTextInternal(text, false); }
  int characterLimit() const { return character_limit_; }
  // 0 or less: no limit. A text already longer is kept.
  void SetCharacterLimit(int limit) { character_limit_ = limit < 0 ? 0 : limit; }
  LineType lineType() const { return line_type_; }
  void SetLineType(LineType type) { line_type_ = type; }
  bool multiLine() const { return line_type_ != LineType::SingleLine; }
  CharacterValidation characterValidation() const { return character_validation_; }
  void SetCharacterValidation(CharacterValidation validation) { character_validation_ = validation; }
  bool readOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }
  Text* textComponent() const { return text_component_.get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* graphic);
  // UTF-16 units of the text (where the caret is).
  int caretPosition() const;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // --- The player's keyboard (only while focused) ---
  // Types each character of `typed` in turn ('\n' submits a single-line or
  // submit-on-enter field instead of being typed).
  void Append(std::string_view typed);
  void Append(char32_t typed);
  void Backspace();
  // The enter key: ends editing unless the field takes new lines.
  void Submit();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend void RegisterUiTypes();
  void SetTextInternal(std::string_view text, bool notify);
  // What to insert for `c` at the end of `current` (0: nothing).
  char32_t ValidateChar(const std::string& current, char32_t c);
  char32_t BuiltInValidation(const std::string& current, char32_t c) const;
  bool FitsLimit(const std::string& current, char32_t c) const;
  void Changed(bool notify);
  void UpdateLabel();

  std::string text_;
  int character_limit_ = 0;
  LineType line_type_ = LineType::SingleLine;
  CharacterValidation character_validation_ = CharacterValidation::None;
  bool read_only_ = false;
  Ref<Text> text_component_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace engine
