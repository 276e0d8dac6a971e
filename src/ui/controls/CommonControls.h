#pragma once
// Small reusable controls of window templates: the radar chart, the
// player's head icon, the sliding switch, drag and drop of item copies, link
// logging, the hole mask, sprite-sheet animation and the rect-transform
// lookup.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "ui/pointer/PointerBaseComponents.h"
#include "ui/windows/WinBase.h"

namespace engine {
class Image;
class Material;
class Sprite;
class Text;
class TextPic;
class Texture2D;
}  // namespace engine

// A filled radar chart: one triangle per axis from the centre, axis 0
// straight up; its hit test follows the filled shape.
class RadarChart : public engine::MaskableGraphic {
 public:
  std::shared_ptr<engine::Texture2D> m_Texture;
  std::vector<float> m_Weights;

  const std::shared_ptr<engine::Texture2D>& texture() const { return m_Texture; }
  void Settexture(std::shared_ptr<engine::Texture2D> value);
  // m_Texture, else the material's main texture; none (the toolkit's white)
  // without either.
  std::shared_ptr<engine::Texture2D> mainTexture() const override;

  // The point of axis i in local coordinates.
  engine::Vector2 AxisPoint(int i) const;
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  bool Raycast(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;
  static bool IsInTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 p);
};

// A player's head icon: frame, portrait, level and camp badge; only the art
// that changed is loaded again (the camp badge every time).
class PlayerIcon : public WinBase {
 public:
  static constexpr int kBorderDecorate = 1;
  static constexpr int kIconDecorate = 5;

  engine::Ref<engine::Text> _lvText;
  engine::Ref<engine::Image> _headImage;
  engine::Ref<engine::Image> _headBorderImage;
  engine::Ref<engine::Image> _CampIcon;
  int _lv = -1;
  int _headImageAsset = -1;
  int _headBorderImageAsset = -1;

  void Awake() override;
  void SetPlayer(int _new_border_asset, int _new_icon_asset, int _new_level, int _camp_id);
  void SetBorder(int id);
  void SetIcon(int id);

 protected:
  // Starts the load of one picture (the window framework's sprite loader).
  virtual void LoadSprite(const std::string& bundle, const std::string& asset, engine::Image* image, bool inReview);

 private:
  void FindParts();
  engine::Component* LoadHost();
};

// A two-state switch whose handle slides across after a click.
class SliderButton : public engine::Component,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
 public:
  enum class handlerState { left = 0, right = 1 };

  engine::Ref<engine::Image> BgImg;
  engine::Ref<engine::Image> handleImg;
  std::shared_ptr<engine::Sprite> BgHighlightedSprite, handleHighlightedSprite;
  std::shared_ptr<engine::Sprite> BgPressedSprite, handlePressedSprite;
  engine::Ref<engine::RectTransform> handleParent;
  engine::Ref<engine::RectTransform> handle;
  float handleParentWidth = 0;
  bool isMove = false;
  engine::Color color = engine::Color::white();
  float moveSpeed = 0.1f;
  float value = 0;
  bool lucency = false;
  handlerState nowState = handlerState::left;
  engine::UIEvent<> OnChange;

  void OnClick() { isMove = true; }
  void StartMove();
  void SetState(handlerState state);

  void Start() override;
  void Update() override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

// Drags a half-transparent copy of an item (or of moveItemClone).
class DragEvent : public ComponentAndDrag {
 public:
  static constexpr const char* kCloneName = "drag_event_rect_tran_clone";

  engine::Ref<engine::RectTransform> rectTransform;  // the copy while dragging
  engine::Ref<engine::SceneObject> moveItemClone;
  engine::Ref<engine::RectTransform> parentTransform;
  std::any parameter;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  // Removes the copy now.
  void RemoveCopy();

 private:
  void Place(engine::PointerEventData& eventData);
  bool dragging_ = false;
};

// A drop target that reports both sides' parameters.
class DropEvent : public ComponentAndDrop {
 public:
  using OnDropDelegate = engine::Delegate<void(std::any drag_data, std::any drop_data)>;

  engine::Ref<engine::Image> containerImage;
  engine::Ref<engine::RectTransform> receiving;
  engine::Color normalColor = engine::Color::white();
  OnDropDelegate OnDropEvent;
  engine::Color highlightColor{1, 0.92156863f, 0.015686275f, 1};
  std::any parameter;

  void OnEnable() override;
  void OnDrop(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

 private:
  void Tint(engine::Color color);
};

// Logs the links clicked in the rich-text label on its object.
class MyTextLink : public engine::Component {
 public:
  engine::Ref<engine::TextPic> textPic;

  void OnEnable() override;
  void OnDisable() override;
  void OnHrefClick(std::string hrefName);
  void OnClickRemoveBL(long long roleid) { (void)roleid; }
};

// A mask whose hit test is its rectangle: points outside it do not reach
// what lies below.
class HoleMask : public engine::UIBehaviour, public engine::ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;
};

// Steps a material's texture offset through the cells of a sprite sheet.
// The offset and scale of a texture property are its "<name>_ST" vector
// (scale x, scale y, offset x, offset y).
class TextureAnimation : public engine::Component {
 public:
  float interval = 0.5f;
  std::string TextureName = "_MainTex";
  double lastTime = 0;
  std::shared_ptr<engine::Material> mat;
  float x = 0, y = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  static engine::Vector2 GetTextureOffset(const engine::Material& material, const std::string& name);
  static engine::Vector2 GetTextureScale(const engine::Material& material, const std::string& name);
  static void SetTextureOffset(engine::Material& material, const std::string& name, engine::Vector2 offset);
};

struct ExtendComponent {
  // The component's rect transform, or nullptr.
  static engine::RectTransform* rectTransform(const engine::Component* component);
};
