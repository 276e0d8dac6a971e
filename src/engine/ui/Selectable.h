#pragma once
// engine::Selectable: base of the controls a player operates (buttons,
// toggles, input fields, sliders, scrollbars, drop-downs).
//
// Interactable. IsInteractable() is the control's own `interactable` flag
// and the canvas groups' interactable chain (CanvasGroup.h). A control that
// is not interactable ignores the player's input; code can still set its
// values.
//
// State. The control tracks the pointer (inside, pressed) and the
// selection the event system gives it, and reports a selection state. Its
// one visual transition is the colour tint's disabled state: while not
// interactable, its target graphic (the graphic on its own object when none
// is set) is drawn at kDisabledTint of its colour, so greyed-out buttons
// look grey. A touch screen has no hover, and a press lasts less than a
// frame here, so the other states draw the colour as it is. Sliders and
// scroll bars keep their colours: the client's code fills them as gauges
// the player cannot move, and a gauge is not a greyed-out control. The event system selects the object on
// pointer down before the click arrives; the controls react in the
// handlers below, which it calls.

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
void RegisterUiTypes();

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  Graphic* targetGraphic() const { return target_graphic_.get(); }
  void SetTargetGraphic(Graphic* graphic) { target_graphic_ = Ref<Graphic>(graphic); }

  static constexpr Color kDisabledTint{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
  // Whether this control greys `graphic` out now: it is enabled, not
  // interactable, and `graphic` is its target.
  virtual bool GreysOut(const Graphic& graphic) const;

  virtual bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool IsPressed() const { return IsActive() && pointer_down_ && pointer_inside_; }
  bool IsHighlighted() const { return IsActive() && pointer_inside_ && !pointer_down_ && IsInteractable(); }
  bool hasSelection() const { return has_selection_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void OnDisable() override;
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend void RegisterUiTypes();
  bool interactable_ = true;
  Ref<Graphic> target_graphic_;
  bool pointer_down_ = false;
  bool pointer_inside_ = false;
  bool has_selection_ = false;
};

}  // namespace engine
