/*
 * Binds the field names used in UI templates to the private members of the UI components, one
 * registration per component type. Fields that several types share are added by small generic
 * lambdas, which take the builder of the type being registered. The readers ahead of the function
 * convert the JSON forms special to UI: asset names, paddings and dropdown options. The quoted
 * names are the contract with the templates, so a member can be renamed freely but a changed
 * string stops matching existing data.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/SerializedFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HoleImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/core/OnceRegistration.h"

namespace engine {

namespace {

// A sprite or texture of an open bundle, named by a template field.
template <class T>
bool ReadBundleAsset(const nlohmann::json& value, void* field, const FieldReadContext&, std::string* error) {
  // The field arrives untyped, so this cast is right only if the reader is added for exactly
  // std::shared_ptr<T>, as the AddReader calls below do.
  auto& out = *static_cast<std::shared_ptr<T>*>(field);
  // An explicit null is valid and clears the reference, unlike an empty name, which is an error.
  if (value.is_null()) {
    out = nullptr;
    return true;
  }
  // The type test has to come first: get_ref to a string throws on a JSON value of another type.
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    *error = "expected an asset name";
    return false;
  }
  const std::string& name = value.get_ref<const std::string&>();
  const auto bundles = AssetBundle::GetAllLoadedAssetBundles();
  // Searched from the back, so when two bundles hold the same name, the one later in the list
  // wins.
  for (auto it = bundles.rbegin(); it != bundles.rend(); ++it) {
    if (!(*it)->Contains(name)) continue;
    // A bundle that has the name but yields no asset of type T doesn't end the search; an earlier
    // one in the list may still supply it.
    if (auto asset = (*it)->LoadAsset<T>(name)) {
      out = std::move(asset);
      return true;
    }
  }
  *error = "no asset \"" + name + "\" in the open bundles";
  // The field keeps its previous value on this path, since it is assigned just for null or a found
  // asset.
  return false;
}

}  // namespace

// An explicit specialization has to be declared before the first use that would instantiate the
// general template, so these two stand ahead of RegisterUiTypes.
template <>
struct FieldJson<RectOffset> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, RectOffset& out, const FieldReadContext&, std::string* error) {
    // Read into a local array first, so a failed read leaves the target untouched. The four
    // integers fill RectOffset in its own member order.
    int32_t values[4];
    if (!detail::ReadInts(v, values, 4, error)) return false;
    out = RectOffset{values[0], values[1], values[2], values[3]};
    return true;
  }
};

// Accepts two spellings of an option: "Low" and {"text": "Low"} give the same result. The second
// member is null in both, and further keys in the object are ignored.
template <>
struct FieldJson<Dropdown::OptionData> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, Dropdown::OptionData& out, const FieldReadContext&, std::string* error) {
    if (v.is_string()) {
      out = Dropdown::OptionData{v.get<std::string>(), nullptr};
      return true;
    }
    // contains() guards the lookup: operator[] on a const JSON object requires the key to exist.
    if (v.is_object() && v.contains("text") && v["text"].is_string()) {
      out = Dropdown::OptionData{v["text"].get<std::string>(), nullptr};
      return true;
    }
    return detail::Fail(error, "is not an option (a text or {\"text\": ...})");
  }
};

// Callable repeatedly: the first call does the work and later ones return at once. The flag is set
// before the registrations, so a nested call would return too. A component whose private members
// are listed here must name this function as a friend.
void RegisterUiTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  const engine::OnceRegistration once;

  // Fields shared through a base class (lambdas here share this function's
  // access to the classes' private members).
  const auto SelectableFields = [](auto& b) {
    // The parameter is generic because the lambda serves builders of different component types,
    // while the member pointers name the base class that declares the fields.
    b.Field("interactable", &Selectable::interactable_).Field("targetGraphic", &Selectable::target_graphic_);
  };
  const auto GraphicFields = [](auto& b) {
    // The last entry belongs to MaskableGraphic, so this list suits types derived from that class
    // rather than from Graphic alone.
    b.Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycast_target_)
        .Field("maskable", &MaskableGraphic::maskable_);
  };
  const auto HorizontalOrVerticalFields = [](auto& b) {
    using G = HorizontalOrVerticalLayoutGroup;
    // Padding and alignment come from LayoutGroup, the rest from the shared horizontal and
    // vertical base. The grid can't use this list, because it has its own spacing member and none
    // of the child sizing switches.
    b.Field("padding", &LayoutGroup::padding_)
        .Field("childAlignment", &LayoutGroup::child_alignment_)
        .Field("spacing", &G::spacing_)
        .Field("childForceExpandWidth", &G::child_force_expand_width_)
        .Field("childForceExpandHeight", &G::child_force_expand_height_)
        .Field("childControlWidth", &G::child_control_width_)
        .Field("childControlHeight", &G::child_control_height_)
        .Field("childScaleWidth", &G::child_scale_width_)
        .Field("childScaleHeight", &G::child_scale_height_)
        .Field("reverseArrangement", &G::reverse_arrangement_);
  };

  // These entries name the members, not the setters, so they involve no LayoutChanged or Sync. A
  // new rect transform has synced_ false, so its first sync, at the latest in OnEnable, places the
  // object from the anchoredPosition stored here. The sync bookkeeping and the remembered
  // rectangle are runtime state and stay out of the list.
  SerializedFields::Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchor_min_)
      .Field("anchorMax", &RectTransform::anchor_max_)
      .Field("anchoredPosition", &RectTransform::anchored_position_)
      .Field("sizeDelta", &RectTransform::size_delta_)
      .Field("pivot", &RectTransform::pivot_);

  SerializedFields::Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::render_mode_)
      .Field("scaleFactor", &Canvas::scale_factor_)
      .Field("referencePixelsPerUnit", &Canvas::reference_pixels_per_unit_)
      .Field("overrideSorting", &Canvas::override_sorting_)
      .Field("sortingOrder", &Canvas::sorting_order_)
      .Field("planeDistance", &Canvas::plane_distance_);

  // scaleFactor and referencePixelsPerUnit also appear under Canvas; they are separate members of
  // separate components, so a template gives them per component.
  SerializedFields::Register<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::ui_scale_mode_)
      .Field("scaleFactor", &CanvasScaler::scale_factor_)
      .Field("referenceResolution", &CanvasScaler::reference_resolution_)
      .Field("screenMatchMode", &CanvasScaler::screen_match_mode_)
      .Field("matchWidthOrHeight", &CanvasScaler::match_width_or_height_)
      .Field("physicalUnit", &CanvasScaler::physical_unit_)
      .Field("fallbackScreenDPI", &CanvasScaler::fallback_screen_dpi_)
      .Field("referencePixelsPerUnit", &CanvasScaler::reference_pixels_per_unit_);

  SerializedFields::Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocks_raycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignore_parent_groups_);

  {
    // Sprite and texture fields are stored in templates as asset names, which the general field
    // handling can't resolve without these two readers. They are keyed by the exact pointer type,
    // so another asset type needs its own line.
    SerializedFields::AddReader<std::shared_ptr<Sprite>>(&ReadBundleAsset<Sprite>);
    SerializedFields::AddReader<std::shared_ptr<Texture2D>>(&ReadBundleAsset<Texture2D>);
    // Kept in a named variable, not one chain, because the shared lambda takes the builder by
    // reference.
    auto b = SerializedFields::Register<Image>("Image");
    GraphicFields(b);
    b.Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("preserveAspect", &Image::preserve_aspect_)
        .Field("fillCenter", &Image::fill_center_)
        .Field("fillMethod", &Image::fill_method_)
        .Field("fillAmount", &Image::fill_amount_)
        .Field("fillClockwise", &Image::fill_clockwise_)
        .Field("fillOrigin", &Image::fill_origin_);
  }
  {
    auto b = SerializedFields::Register<HoleImage>("HoleImage");
    GraphicFields(b);
    // The sprite member is inherited from Image, but the type and fill settings registered for
    // Image are not offered under this name.
    b.Field("sprite", &Image::sprite_).Field("shape", &HoleImage::shape_);
  }
  {
    auto b = SerializedFields::Register<RawImage>("RawImage");
    GraphicFields(b);
    // uvRect is in fractions of the texture; the member starts as 0, 0, 1, 1, the whole of it.
    b.Field("texture", &RawImage::texture_).Field("uvRect", &RawImage::uv_rect_);
  }
  // Captures by reference because it calls GraphicFields; the other shared lists call nothing
  // local and capture nothing. Text and TextPic both use it, so a field added here reaches both.
  const auto TextFields = [&](auto& b) {
    GraphicFields(b);
    // The three resizeText names map to members called best_fit, so searching the code for a
    // template's field name leads here first.
    b.Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::font_size_)
        .Field("fontStyle", &Text::font_style_)
        .Field("lineSpacing", &Text::line_spacing_)
        .Field("supportRichText", &Text::support_rich_text_)
        .Field("alignment", &Text::alignment_)
        .Field("horizontalOverflow", &Text::horizontal_overflow_)
        .Field("verticalOverflow", &Text::vertical_overflow_)
        .Field("resizeTextForBestFit", &Text::best_fit_)
        .Field("resizeTextMinSize", &Text::best_fit_min_)
        .Field("resizeTextMaxSize", &Text::best_fit_max_);
  };
  {
    auto b = SerializedFields::Register<Text>("Text");
    TextFields(b);
  }
  {
    auto b = SerializedFields::Register<TextPic>("TextPic");
    TextFields(b);
  }
  {
    auto b = SerializedFields::Register<Button>("Button");
    // A button has no template fields beyond the Selectable ones.
    SelectableFields(b);
  }
  {
    auto b = SerializedFields::Register<Toggle>("Toggle");
    SelectableFields(b);
    // The Selectable fields were added just before, so the names here must not repeat interactable
    // or targetGraphic. graphic is the toggle's own member, distinct from targetGraphic.
    b.Field("isOn", &Toggle::is_on_)
        .Field("group", &Toggle::group_)
        .Field("graphic", &Toggle::graphic_)
        .Field("pages", &Toggle::pages_)
        .Field("toggleTransition", &Toggle::toggle_transition_);
  }
  SerializedFields::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allow_switch_off_);
  {
    auto b = SerializedFields::Register<InputField>("InputField");
    SelectableFields(b);
    b.Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::character_limit_)
        .Field("lineType", &InputField::line_type_)
        .Field("characterValidation", &InputField::character_validation_)
        .Field("readOnly", &InputField::read_only_)
        .Field("textComponent", &InputField::text_component_)
        .Field("placeholder", &InputField::placeholder_);
  }
  {
    auto b = SerializedFields::Register<Slider>("Slider");
    SelectableFields(b);
    b.Field("minValue", &Slider::min_value_)
        .Field("maxValue", &Slider::max_value_)
        .Field("wholeNumbers", &Slider::whole_numbers_)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fill_rect_)
        .Field("handleRect", &Slider::handle_rect_);
  }
  {
    auto b = SerializedFields::Register<Scrollbar>("Scrollbar");
    SelectableFields(b);
    b.Field("value", &Scrollbar::value_)
        .Field("size", &Scrollbar::size_)
        .Field("numberOfSteps", &Scrollbar::number_of_steps_)
        .Field("direction", &Scrollbar::direction_)
        .Field("handleRect", &Scrollbar::handle_rect_);
  }
  {
    auto b = SerializedFields::Register<Dropdown>("Dropdown");
    SelectableFields(b);
    // The member carries a trailing underscore like the others, and the string can be "template"
    // although that word is reserved in C++. The options entries rely on the OptionData reader
    // above, so their accepted forms are decided there.
    b.Field("template", &Dropdown::template_)
        .Field("captionText", &Dropdown::caption_text_)
        .Field("captionImage", &Dropdown::caption_image_)
        .Field("itemText", &Dropdown::item_text_)
        .Field("itemImage", &Dropdown::item_image_)
        .Field("value", &Dropdown::value_)
        .Field("options", &Dropdown::options_);
  }
  SerializedFields::Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal_)
      .Field("vertical", &ScrollRect::vertical_)
      .Field("movementType", &ScrollRect::movement_type_)
      .Field("elasticity", &ScrollRect::elasticity_)
      .Field("inertia", &ScrollRect::inertia_)
      .Field("decelerationRate", &ScrollRect::deceleration_rate_)
      .Field("scrollSensitivity", &ScrollRect::scroll_sensitivity_)
      .Field("horizontalScrollbar", &ScrollRect::horizontal_scrollbar_)
      .Field("verticalScrollbar", &ScrollRect::vertical_scrollbar_);
  {
    // The horizontal and vertical groups differ in type name alone here; their fields are
    // identical.
    auto b = SerializedFields::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    HorizontalOrVerticalFields(b);
  }
  {
    auto b = SerializedFields::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    HorizontalOrVerticalFields(b);
  }
  // Repeats the two LayoutGroup entries by hand, so a new field on that base has to be added both
  // here and in HorizontalOrVerticalFields.
  SerializedFields::Register<GridLayoutGroup>("GridLayoutGroup")
      .Field("padding", &LayoutGroup::padding_)
      .Field("childAlignment", &LayoutGroup::child_alignment_)
      .Field("startCorner", &GridLayoutGroup::start_corner_)
      .Field("startAxis", &GridLayoutGroup::start_axis_)
      .Field("cellSize", &GridLayoutGroup::cell_size_)
      .Field("spacing", &GridLayoutGroup::spacing_)
      .Field("constraint", &GridLayoutGroup::constraint_)
      .Field("constraintCount", &GridLayoutGroup::constraint_count_);
  SerializedFields::Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontal_fit_)
      .Field("verticalFit", &ContentSizeFitter::vertical_fit_);
  // No defaults are given in these lists; they sit in the member initialisers, for Outline a
  // half-transparent black, the offset (1, -1) and true.
  SerializedFields::Register<Outline>("Outline")
      .Field("effectColor", &Outline::effect_color_)
      .Field("effectDistance", &Outline::effect_distance_)
      .Field("useGraphicAlpha", &Outline::use_graphic_alpha_);
  // LayoutUtility::GetLayoutProperty skips negative sizes, so a negative number stands for "not
  // set" while 0 is a real value that can win by priority.
  SerializedFields::Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignore_layout_)
      .Field("minWidth", &LayoutElement::min_width_)
      .Field("minHeight", &LayoutElement::min_height_)
      .Field("preferredWidth", &LayoutElement::preferred_width_)
      .Field("preferredHeight", &LayoutElement::preferred_height_)
      .Field("flexibleWidth", &LayoutElement::flexible_width_)
      .Field("flexibleHeight", &LayoutElement::flexible_height_)
      .Field("layoutPriority", &LayoutElement::layout_priority_);
  SerializedFields::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::show_mask_graphic_);
  // Has no fields of its own, and is registered so that its type name is known like the others.
  SerializedFields::Register<RectMask2D>("RectMask2D");
}

}  // namespace engine
