#pragma once
// engine::TextPic: the rich-text label with inline pictures (<quad>) and
// links (<a href=KEY>), as Text draws and measures them. A click (tap) on a
// link's characters raises onHrefClick with the link's KEY; a click beside
// every link raises nothing.
//
// GetNotLabelText(text): the display text of `text` (the link tags removed,
// their labels kept) without colour markup: while a "<color=" is found with
// at least 15 characters from its start to the end of the text, those 15
// characters are removed (exactly the length of "<color=#RRGGBB>"); then
// every "</color>" is removed. A longer colour value leaves its tail
// behind, as windows that call it have always seen.

#include <string>
#include <string_view>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class TextPic : public Text, public IPointerClickHandler {
 public:
  UIEvent<std::string> onHrefClick;

  std::string GetNotLabelText(std::string_view text) const;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
