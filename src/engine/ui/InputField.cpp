/*
 * Holds an edited text and passes both typed and assigned characters through validation and the
 * length limit. Typing works only while the field is focused: a click or submit event gives focus,
 * and Submit, deselection or disabling takes it away and runs onEndEdit. Each accepted change goes
 * through Changed, which updates the label and placeholder before listeners hear of it.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
}  // namespace

// The caret sits at the end of the text, counted in UTF-16 units: a letter followed by an emoji
// outside the 16-bit range gives 3.
int InputField::caretPosition() const { return static_cast<int>(utf8::Utf16Length(text_)); }

void InputField::SetTextComponent(Text* text) {
  text_component_ = Ref<Text>(text);
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
  placeholder_ = Ref<Graphic>(graphic);
  UpdateLabel();
}

bool InputField::FitsLimit(const std::string& current, char32_t c) const {
  if (character_limit_ <= 0) return true;
  // Counts UTF-16 units, so a character needing a surrogate pair uses up 2 of the limit.
  return utf8::Utf16Length(current) + utf8::Utf16Units(c) <= static_cast<size_t>(character_limit_);
}

char32_t InputField::BuiltInValidation(const std::string& current, char32_t c) const {
  switch (character_validation_) {
    case CharacterValidation::None:
      return c;
    case CharacterValidation::Integer:
      if (IsAsciiDigit(c)) return c;
      // A minus is accepted only as the first character kept, so 1-2 becomes 12.
      if (c == U'-' && current.empty()) return c;
      return 0;
    case CharacterValidation::Decimal:
      if (IsAsciiDigit(c)) return c;
      if (c == U'-' && current.empty()) return c;
      // Only the first point passes: 1.5.2 becomes 1.52.
      if (c == U'.' && current.find('.') == std::string::npos) return c;
      return 0;
    case CharacterValidation::Alphanumeric:
      return IsAsciiDigit(c) || IsAsciiLetter(c) ? c : 0;
  }
  return c;
}

char32_t InputField::ValidateChar(const std::string& current, char32_t c) {
  if (c == 0) return 0;
  if (!multiLine() && (c == U'\n' || c == U'\r' || c == U'\t')) return 0;
  const int index = static_cast<int>(utf8::Utf16Length(current));
  // A custom validator replaces the built-in rules entirely. It may return a different character,
  // or 0 to reject this one.
  if (onValidateInput) return onValidateInput(current, index, c);
  return BuiltInValidation(current, c);
}

void InputField::SetTextInternal(std::string_view text, bool notify) {
  if (text == text_) return;
  std::string result;
  const bool validate = static_cast<bool>(onValidateInput) || character_validation_ != CharacterValidation::None;
  for (char32_t c : utf8::Decode(text)) {
    if (c == 0) continue;
    if (!multiLine() && (c == U'\n' || c == U'\t')) continue;
    // Validates against the text kept so far, so position rules see the filtered result and not
    // the raw input.
    if (validate) c = ValidateChar(result, c);
    if (c == 0) continue;
    // Stops instead of skipping, so the result has no gap: with 1 unit left, a 2-unit character
    // ends the text even if a narrower one follows.
    if (!FitsLimit(result, c)) break;
    utf8::Append(result, c);
  }
  // Filtering can lead back to the current text, in which case listeners are not told.
  if (result == text_) return;
  text_ = std::move(result);
  Changed(notify);
}

void InputField::Changed(bool notify) {
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* label = text_component_.get()) label->SetText(text_);
  if (Graphic* place = placeholder_.get()) place->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event runs, so a handler that deactivates the field again does not trigger
  // a second onEndEdit.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Append(std::string_view typed) {
  // A line break in the typed text can submit midway; the field then has no focus and the
  // remaining characters are dropped, unless a handler focuses it again.
  for (char32_t c : utf8::Decode(typed)) Append(c);
}

void InputField::Append(char32_t typed) {
  if (!focused_ || read_only_ || !IsActive() || !IsInteractable()) return;
  // This test and the one in Submit are opposites: a newline reaches Submit only for line types
  // where Submit does not append one, so the two cannot call each other endlessly.
  if ((typed == U'\n' || typed == U'\r') && line_type_ != LineType::MultiLineNewline) {
    Submit();
    return;
  }
  const char32_t c = ValidateChar(text_, typed);
  if (c == 0 || !FitsLimit(text_, c)) return;
  utf8::Append(text_, c);
  Changed(true);
}

void InputField::Backspace() {
  if (!focused_ || read_only_ || !IsActive() || !IsInteractable() || text_.empty()) return;
  // Works on code points, so a surrogate pair goes as a whole, but a character composed of several
  // code points loses only its last one.
  std::vector<char32_t> cps = utf8::Decode(text_);
  cps.pop_back();
  text_ = utf8::Encode(cps);
  Changed(true);
}

void InputField::Submit() {
  if (!focused_) return;
  if (line_type_ == LineType::MultiLineNewline) {
    Append(U'\n');
    return;
  }
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!focused_) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
  // Resets focus directly, without onEndEdit, since no edit is being finished here.
  focused_ = false;
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::RemapReferences(const RefRemap& remap) {
  Selectable::RemapReferences(remap);
  remap.Apply(text_component_);
  remap.Apply(placeholder_);
}

}  // namespace engine
