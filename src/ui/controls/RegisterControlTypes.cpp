/*
 * Ties class names and field names to C++ types and member pointers, so that window templates can
 * create the common controls and fill in their settings. One function makes all the entries in a
 * single pass, each a Register call with zero or more chained Field calls. The strings are the
 * contract with the templates, while the member pointers are checked by the compiler.
 */
#include "ui/controls/RegisterControlTypes.h"

#include "engine/assets/SerializedFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "ui/controls/CommonControls.h"
#include "ui/controls/GridHelper.h"
#include "ui/controls/LoopScroll.h"
#include "ui/controls/ScrollFlow.h"
#include "ui/controls/ScrollPool.h"
#include "ui/controls/SmallControls.h"
#include "ui/controls/TextEffects.h"
#include "engine/core/OnceRegistration.h"

void RegisterControlTypes() {
  // Field tables grow with every registration: register once per process.
  static bool done = false;
  if (done) return;
  // Set before the first Register call, so a call that came back in here during registration would
  // also return at once.
  done = true;
  const engine::OnceRegistration once;
  using engine::SerializedFields;
  // Renaming a member means changing the pointer here, but the string must stay as the templates
  // have it, or a stored value no longer finds its field.
  SerializedFields::Register<CheckInputLength>("CheckInputLength")
      .Field("m_Input", &CheckInputLength::m_Input)
      .Field("Limit_Character_Length", &CheckInputLength::Limit_Character_Length)
      .Field("m_CodeType", &CheckInputLength::m_CodeType);
  SerializedFields::Register<TextSpacing>("TextSpacing").Field("Spacing", &TextSpacing::Spacing);
  // Registered by name alone: a template can carry the component but sets no field of it through
  // this table.
  SerializedFields::Register<QzGradient>("QzGradient");
  SerializedFields::Register<CopyPosition>("CopyPosition");
  SerializedFields::Register<GridHelper>(GridHelper::kClassName);
  SerializedFields::Register<SG::PoolObject>("SG.PoolObject");
  SerializedFields::Register<SG::ResourceManager>("SG.ResourceManager");
  // addNewItem is not a template field; the owner hands it over through OnInit, and until then
  // OnEndDrag only logs an error.
  SerializedFields::Register<ScrollRectControl>("ScrollRectControl")
      .Field("bar", &ScrollRectControl::bar)
      .Field("AddItemNum", &ScrollRectControl::AddItemNum);
  SerializedFields::Register<VerticalScrollRect>("VerticalScrollRect")
      .Field("threshold", &VerticalScrollRect::threshold)
      .Field("content", &VerticalScrollRect::content);
  SerializedFields::Register<FixedJoystick>("FixedJoystick")
      .Field("handleLimit", &FixedJoystick::handleLimit)
      .Field("joystickMode", &FixedJoystick::joystickMode)
      .Field("background", &FixedJoystick::background)
      .Field("handle", &FixedJoystick::handle);
  // No fields: limits, step and start value arrive through Setup, and Awake finds the buttons and
  // the text by child path.
  SerializedFields::Register<NumModifyComponent>("NumModifyComponent");
  SerializedFields::Register<PageView>("PageView")
      .Field("smooting", &PageView::smooting)
      .Field("sensitivity", &PageView::sensitivity);
  SerializedFields::Register<RadarChart>("RadarChart").Field("m_Weights", &RadarChart::m_Weights);
  SerializedFields::Register<PlayerIcon>("PlayerIcon");
  SerializedFields::Register<SliderButton>("SliderButton")
      .Field("BgImg", &SliderButton::BgImg)
      .Field("handleImg", &SliderButton::handleImg)
      .Field("handleParent", &SliderButton::handleParent)
      .Field("handle", &SliderButton::handle)
      .Field("moveSpeed", &SliderButton::moveSpeed)
      .Field("lucency", &SliderButton::lucency);
  SerializedFields::Register<DragEvent>("DragEvent")
      .Field("moveItemClone", &DragEvent::moveItemClone)
      .Field("parentTransform", &DragEvent::parentTransform);
  SerializedFields::Register<DropEvent>("DropEvent")
      .Field("containerImage", &DropEvent::containerImage)
      .Field("receiving", &DropEvent::receiving);
  SerializedFields::Register<MyTextLink>("MyTextLink");
  SerializedFields::Register<HoleMask>("HoleMask");
  SerializedFields::Register<TextureAnimation>("TextureAnimation")
      .Field("interval", &TextureAnimation::interval)
      .Field("TextureName", &TextureAnimation::TextureName);
  SerializedFields::Register<UIControlScrollFlowItem>("UIControlScrollFlowItem");
  // The three curves have no entry and keep their class defaults unless code replaces them. VMax
  // has one, but Refresh overwrites it with StartValue + AddValue * (items - 1), e.g. 0.1 + 0.2 *
  // 4 = 0.9 for five items.
  SerializedFields::Register<UIControlScrollFlow>("UIControlScrollFlow")
      .Field("Rect", &UIControlScrollFlow::Rect)
      .Field("Width", &UIControlScrollFlow::Width)
      .Field("MaxScale", &UIControlScrollFlow::MaxScale)
      .Field("StartValue", &UIControlScrollFlow::StartValue)
      .Field("AddValue", &UIControlScrollFlow::AddValue)
      .Field("VMin", &UIControlScrollFlow::VMin)
      .Field("VMax", &UIControlScrollFlow::VMax)
      .Field("_anim_speed", &UIControlScrollFlow::_anim_speed);
}
