/*
 * Implements a set of small UI controls: a radar chart, a player icon, a two-state sliding switch,
 * a drag source with its drop target, a text link listener, a raycast filter and a texture sheet
 * animation. The drag pair works together: the source makes a half-transparent copy that follows
 * the pointer, and the target removes that copy and hands both parameters to its callback. The
 * other controls keep their own state and are driven by engine callbacks or by setters. Several of
 * them remember the last value applied, so that repeated calls cost nothing.
 */
#include "ui/controls/CommonControls.h"

#include <cmath>

#include "engine/assets/Material.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowHooks.h"

using engine::Vector2;

// --- RadarChart ---

void RadarChart::Settexture(std::shared_ptr<engine::Texture2D> value) {
  // Setting the texture already in use returns early and so causes no rebuild of mesh and
  // material.
  if (m_Texture == value) return;
  m_Texture = std::move(value);
  SetVerticesDirty();
  SetMaterialDirty();
}

// The chart's own texture wins, then the material's _MainTex; with neither the result is null.
std::shared_ptr<engine::Texture2D> RadarChart::mainTexture() const {
  if (m_Texture) return m_Texture;
  const auto& mat = material();
  return mat ? mat->GetTexture("_MainTex") : nullptr;
}

// Gives the tip of axis i around the local origin. The added 90 degrees points axis 0 straight up,
// and later axes follow counterclockwise. In a 200 by 100 rect the radius is 50; with four
// weights, axis 1 at weight 0.5 lies at 180 degrees, the point (-25, 0). The caller must pass an
// index below the number of weights.
Vector2 RadarChart::AxisPoint(int i) const {
  const int n = static_cast<int>(m_Weights.size());
  const engine::Rect r = rectTransform()->rect();
  const float radius = std::min(r.width, r.height) / 2;
  const float degrees = static_cast<float>(i) * (360.0f / static_cast<float>(n)) + 90;
  const float rad = degrees * 0.017453292f;
  const float w = m_Weights[static_cast<size_t>(i)];
  return {radius * w * std::cos(rad), radius * w * std::sin(rad)};
}

void RadarChart::OnPopulateMesh(engine::VertexHelper& vh) {
  const int n = static_cast<int>(m_Weights.size());
  // Two axes or fewer enclose no area, so the base class draws its ordinary shape instead.
  if (n <= 2) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  vh.Clear();
  const engine::Color32 c = engine::Color32::FromColor(color());
  // One triangle per pair of neighbouring axes, from the centre to the next tip and back to this
  // one. Slices share no vertices because the texture coordinates start over in each, so slice i
  // owns vertices 3i to 3i + 2: five weights give 15 vertices. The modulo joins the last axis to
  // axis 0.
  for (int i = 0; i < n; ++i) {
    const Vector2 next = AxisPoint((i + 1) % n);
    const Vector2 here = AxisPoint(i);
    vh.AddVert({0, 0, 0}, c, {0, 0});
    vh.AddVert({next.x, next.y, 0}, c, {0, 1});
    vh.AddVert({here.x, here.y, 0}, c, {1, 0});
    vh.AddTriangle(3 * i, 3 * i + 1, 3 * i + 2);
  }
}

// Writes p as a + u(c - a) + v(b - a) and tests the two factors; points on an edge count as
// inside. With a (0,0), b (0,10), c (10,0), the point (2,3) gives u 0.2 and v 0.3 and is inside,
// while (6,6) gives a sum of 1.2 and is outside.
bool RadarChart::IsInTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
  const Vector2 e0 = c - a, e1 = b - a, e2 = p - a;
  const auto dot = [](Vector2 u, Vector2 v) { return u.x * v.x + u.y * v.y; };
  const float d00 = dot(e0, e0), d01 = dot(e0, e1), d02 = dot(e0, e2), d11 = dot(e1, e1), d12 = dot(e1, e2);
  const float k = 1 / (d00 * d11 - d01 * d01);
  const float u = (d11 * d02 - d01 * d12) * k;
  const float v = (d00 * d12 - d01 * d02) * k;
  // A degenerate triangle gives NaN and fails every comparison.
  return u >= 0 && u <= 1 && v >= 0 && v <= 1 && u + v <= 1;
}

// A hit must fall in a slice between the axis tips, so the corners of the rect around the chart do
// not catch the pointer. The raycast filters are asked only once a slice has been hit.
bool RadarChart::Raycast(Vector2 screenPoint, const engine::Camera* eventCamera) const {
  if (!raycastTarget() || !isActiveAndEnabled()) return false;
  Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera,
                                                                        &local))
    return false;
  const int n = static_cast<int>(m_Weights.size());
  for (int i = 0; i < n; ++i) {
    if (IsInTriangle({0, 0}, AxisPoint((i + 1) % n), AxisPoint(i), local))
      return RaycastFiltersAllow(screenPoint, eventCamera);
  }
  return false;
}

// --- PlayerIcon ---

void PlayerIcon::Awake() { FindParts(); }

// A child that is missing leaves its ref unchanged, and the setters call this again while the
// border image is still unset.
void PlayerIcon::FindParts() {
  engine::SceneObject* self = gameObject();
  if (auto* o = self->Find("border")) _headBorderImage = o->GetComponent<engine::Image>();
  if (auto* o = self->Find("image")) _headImage = o->GetComponent<engine::Image>();
  if (auto* o = self->Find("CampIcon")) _CampIcon = o->GetComponent<engine::Image>();
  if (auto* o = self->Find("border/level")) _lvText = o->GetComponent<engine::Text>();
}

// The icon's pictures load on the root object "Main", which lives and stays
// active for the whole run: an icon filled while its row is hidden still
// gets them.
engine::Component* PlayerIcon::LoadHost() {
  if (engine::SceneObject* main = engine::SceneObject::FindInScene("/Main"))
    if (engine::Component* host = main->GetComponent("Main")) return host;
  // Guard: without the root object (a window shown on its own) the icon loads them itself.
  return this;
}

void PlayerIcon::LoadSprite(const std::string& bundle, const std::string& asset, engine::Image* image,
                            bool inReview) {
  engine::Component* host = LoadHost();
  if (inReview)
    WinBase::ChangeSpriteAsyncInReview(bundle, asset, image, host);
  else
    WinBase::ChangeSpriteAsync(bundle, asset, image, host, false, false);
}

// Border, icon and level are compared with the last values applied, so refilling a row with the
// same player starts no new loads for them. The camp picture has no such memory and is requested
// on each call with a non-zero id.
void PlayerIcon::SetPlayer(int _new_border_asset, int _new_icon_asset, int _new_level, int _camp_id) {
  // Covers a call that comes before Awake has looked up the parts.
  if (!_headBorderImage) FindParts();
  const bool review = WindowHooks::IsBanShuReview();
  if (_new_border_asset != _headBorderImageAsset) {
    _headBorderImageAsset = _new_border_asset;
    LoadSprite("prop_icon", std::to_string(_new_border_asset), _headBorderImage.get(), review);
  }
  if (_new_icon_asset != _headImageAsset) {
    _headImageAsset = _new_icon_asset;
    LoadSprite("prop_icon", std::to_string(_new_icon_asset), _headImage.get(), review);
  }
  if (_new_level != _lv) {
    _lv = _new_level;
    if (_lvText) _lvText->SetText(std::to_string(_new_level));
  }
  if (engine::Image* camp = _CampIcon.get()) {
    // Camp 0 means no camp: the picture is hidden and nothing is loaded. Other ids come from the
    // current language's bundle, unlike the border and icon.
    camp->gameObject()->SetActive(_camp_id != 0);
    if (_camp_id != 0) LoadSprite(Localization::GetLangBundle(), std::to_string(_camp_id), camp, false);
  }
}

// Shares the remembered id with SetPlayer: after SetBorder(5), a SetPlayer call with border 5
// loads no border.
void PlayerIcon::SetBorder(int id) {
  if (!_headBorderImage) FindParts();
  if (id == _headBorderImageAsset) return;
  _headBorderImageAsset = id;
  LoadSprite("prop_icon", std::to_string(id), _headBorderImage.get(), false);
}

void PlayerIcon::SetIcon(int id) {
  if (!_headBorderImage) FindParts();
  if (id == _headImageAsset) return;
  _headImageAsset = id;
  LoadSprite("prop_icon", std::to_string(id), _headImage.get(), false);
}

// --- SliderButton ---

void SliderButton::Start() {
  isMove = false;
  if (handleParent) {
    auto* own = GetComponent<engine::RectTransform>();
    // The distance the handle travels. When the handle's parent is stretched, its sizeDelta.x is a
    // difference from the width around it, so an own width of 100 and a sizeDelta of -20 give 80.
    handleParentWidth = (own ? own->sizeDelta().x : 0) + handleParent->sizeDelta().x;
  }
}

// Also snaps value to the state's number, which removes any overshoot from the last step of a
// move. The handle itself follows at the next Update.
void SliderButton::SetState(handlerState state) {
  nowState = state;
  value = static_cast<float>(static_cast<int>(state));
  const bool left = state == handlerState::left;
  if (BgImg) BgImg->SetSprite(left ? BgHighlightedSprite : BgPressedSprite);
  if (handleImg) handleImg->SetSprite(left ? handleHighlightedSprite : handlePressedSprite);
}

void SliderButton::StartMove() {
  if (!isMove) return;
  // nowState still holds the side the move started from, so right runs down and left runs up.
  // moveSpeed is a share of the travel per Update, not per second: 0.1 takes about ten updates.
  value += nowState == handlerState::right ? -moveSpeed : moveSpeed;
}

void SliderButton::Update() {
  StartMove();
  if (isMove) {
    if (value <= 0) {
      // isMove and the state are settled before OnChange fires, so listeners read the new side,
      // and the event comes once per finished move.
      isMove = false;
      SetState(handlerState::left);
      OnChange.Invoke();
    } else if (value >= 1) {
      isMove = false;
      SetState(handlerState::right);
      OnChange.Invoke();
    }
  }
  // Runs at rest as well, which is how a value set by SetState reaches the screen.
  if (handle) handle->SetAnchoredPosition({handleParentWidth * value, 0});
}

void SliderButton::OnPointerClick(engine::PointerEventData&) { OnClick(); }

// While pressed, background and handle turn slightly transparent; OnPointerUp restores full alpha.
// Both write the RGB of the color field, replacing whatever tint the images had.
void SliderButton::OnPointerDown(engine::PointerEventData&) {
  if (!lucency) return;
  if (BgImg) BgImg->SetColor({color.r, color.g, color.b, 0.9f});
  if (handleImg) handleImg->SetColor({color.r, color.g, color.b, 0.95f});
}

void SliderButton::OnPointerUp(engine::PointerEventData&) {
  if (!lucency) return;
  if (BgImg) BgImg->SetColor({color.r, color.g, color.b, 1});
  if (handleImg) handleImg->SetColor({color.r, color.g, color.b, 1});
}

// --- DragEvent / DropEvent ---

void DragEvent::OnBeginDrag(engine::PointerEventData& eventData) {
  dragging_ = true;
  engine::SceneObject* source = moveItemClone ? moveItemClone.get() : gameObject();
  engine::RectTransform* parent = parentTransform ? parentTransform.get() : GetComponent<engine::RectTransform>();
  engine::SceneObject* copy = engine::Instantiate(source, parent ? parent->gameObject() : nullptr, false);
  // OnPointerExit recognises leftover copies by this name.
  copy->SetName(kCloneName);
  auto* rect = copy->GetComponent<engine::RectTransform>();
  if (!rect) rect = copy->AddComponent<engine::RectTransform>();
  if (auto* from = source->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(from->sizeDelta());
  copy->SetLocalScale({1, 1, 1});
  copy->SetAsLastSibling();
  // Inactive children are included, so a part switched on during the drag is half transparent too.
  for (engine::Image* image : copy->GetComponentsInChildren<engine::Image>(true)) {
    engine::Color c = image->color();
    c.a = 0.5f;
    image->SetColor(c);
  }
  // The copy lets pointer events through to what lies below it.
  auto* group = copy->AddComponent<engine::CanvasGroup>();
  // Without this the copy would sit under the pointer itself, hiding the object that Place reads
  // from pointerEnter and the target that should receive the drop.
  group->SetBlocksRaycasts(false);
  // The copy is not a drag source of its own.
  if (auto* copied = copy->GetComponent<DragEvent>()) copied->SetEnabled(false);
  rectTransform = rect;
  // Places the copy at once rather than waiting for the first OnDrag.
  Place(eventData);
}

// Puts the copy at the pointer's position on the plane of the object below it and takes over that
// object's rotation. With nothing below the pointer the copy stays where it was.
void DragEvent::Place(engine::PointerEventData& eventData) {
  engine::RectTransform* copy = rectTransform.get();
  engine::SceneObject* over = eventData.pointerEnter.get();
  if (!copy || !over) return;
  auto* target = over->GetComponent<engine::RectTransform>();
  if (!target) return;
  engine::Vector3 world;
  if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(target, eventData.position, nullptr, &world)) {
    copy->gameObject()->SetPosition(world);
    copy->gameObject()->SetRotation(over->rotation());
  }
}

void DragEvent::OnDrag(engine::PointerEventData& eventData) {
  if (rectTransform) Place(eventData);
}

void DragEvent::OnEndDrag(engine::PointerEventData& eventData) {
  dragging_ = false;
  if (rectTransform) Place(eventData);
  RemoveCopy();
}

// May be called twice for one drag, by the drop target and by OnEndDrag: clearing the ref makes
// the second call do nothing.
void DragEvent::RemoveCopy() {
  if (engine::RectTransform* copy = rectTransform.get()) engine::DestroyImmediate(copy->gameObject());
  rectTransform = nullptr;
}

void DragEvent::OnPointerExit(engine::PointerEventData&) {
  // During a drag the live copy carries the same name, so the clean-up has to wait until the drag
  // is over.
  if (dragging_) return;
  engine::RectTransform* parent = parentTransform ? parentTransform.get() : GetComponent<engine::RectTransform>();
  if (!parent) return;
  engine::SceneObject* object = parent->gameObject();
  // Counts down because DestroyImmediate takes the child out at once and moves the later ones
  // forward; counting up would skip some.
  for (int i = object->childCount() - 1; i >= 0; --i) {
    engine::SceneObject* child = object->GetChild(i);
    if (child && child->name() == kCloneName) engine::DestroyImmediate(child);
  }
}

// Fields already set are kept; empty ones fall back to this object's own components. The normal
// colour is taken again at each enabling, so it follows a colour changed in the meantime.
void DropEvent::OnEnable() {
  if (!containerImage) containerImage = GetComponent<engine::Image>();
  if (!receiving) receiving = GetComponent<engine::RectTransform>();
  if (containerImage) normalColor = containerImage->color();
}

void DropEvent::Tint(engine::Color color) {
  if (containerImage) containerImage->SetColor(color);
}

void DropEvent::OnPointerEnter(engine::PointerEventData& eventData) {
  engine::SceneObject* dragged = eventData.pointerDrag.get();
  // Lights up just for something that carries a DragEvent; a plain hover or another kind of drag
  // leaves the colour alone.
  if (dragged && dragged->GetComponent<DragEvent>()) Tint(highlightColor);
}

void DropEvent::OnPointerExit(engine::PointerEventData&) { Tint(normalColor); }

void DropEvent::OnDrop(engine::PointerEventData& eventData) {
  // The highlight goes first, so the early returns below cannot leave it on.
  Tint(normalColor);
  engine::SceneObject* dragged = eventData.pointerDrag.get();
  if (!receiving || !dragged) return;
  auto* drag = dragged->GetComponent<DragEvent>();
  if (!drag) return;
  // The copy is gone before the callback runs, so a handler that rebuilds the list does not meet
  // it among the children.
  drag->RemoveCopy();
  // The source's parameter comes first, the target's second.
  if (OnDropEvent) OnDropEvent(drag->parameter, parameter);
}

// --- MyTextLink ---

void MyTextLink::OnEnable() {
  textPic = GetComponent<engine::TextPic>();
  // Paired with the removal in OnDisable, so switching the object off and on does not stack up
  // listeners.
  if (textPic) textPic->onHrefClick.AddListener(this, &MyTextLink::OnHrefClick);
}

void MyTextLink::OnDisable() {
  if (textPic) textPic->onHrefClick.RemoveListener(this, &MyTextLink::OnHrefClick);
}

void MyTextLink::OnHrefClick(std::string hrefName) { engine::Log::Info("点击了" + hrefName); }

// --- HoleMask ---

bool HoleMask::IsRaycastLocationValid(Vector2 screenPoint, const engine::Camera* eventCamera) const {
  // When disabled the filter accepts every point; when enabled, just those inside its own rect.
  if (!isActiveAndEnabled()) return true;
  return engine::RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

// --- TextureAnimation ---

namespace {
// Shaders keep a texture's tiling and offset in one vector named after it, tiling in x and y,
// offset in z and w: "_MainTex" gives "_MainTex_ST".
std::string StName(const std::string& name) { return name + "_ST"; }
}  // namespace

Vector2 TextureAnimation::GetTextureOffset(const engine::Material& material, const std::string& name) {
  if (!material.HasProperty(StName(name))) return {0, 0};
  const engine::Vector4 st = material.GetVector(StName(name));
  return {st.z, st.w};
}

Vector2 TextureAnimation::GetTextureScale(const engine::Material& material, const std::string& name) {
  // A material without the property counts as untiled, scale 1 and offset 0.
  if (!material.HasProperty(StName(name))) return {1, 1};
  const engine::Vector4 st = material.GetVector(StName(name));
  return {st.x, st.y};
}

void TextureAnimation::SetTextureOffset(engine::Material& material, const std::string& name, Vector2 offset) {
  // Scale and offset share one vector, so the present scale is read back and written along with
  // the new offset.
  const Vector2 scale = GetTextureScale(material, name);
  material.SetVector(StName(name), {scale.x, scale.y, offset.x, offset.y});
}

void TextureAnimation::Awake() {
  if (auto* renderer = GetComponent<engine::Renderer>()) mat = renderer->material();
}

void TextureAnimation::OnEnable() {
  if (!mat) return;
  // Continues from the offset the material has now rather than from the first frame.
  const Vector2 offset = GetTextureOffset(*mat, TextureName);
  x = offset.x;
  y = offset.y;
}

// Steps through a sheet whose cell size is the texture scale, left to right and from the top row
// down. With scale (0.25, 0.5) and a start at (0, 0.5), x goes 0.25, 0.5, 0.75; the next step
// reaches 1 and moves to (0, 0). After that row y falls to -0.5 and wraps back to 0.5.
void TextureAnimation::Update() {
  if (!mat) return;
  const double now = engine::Time::time();
  // At most one step is taken per Update, so after a long frame the animation goes on from the
  // next cell instead of catching up.
  if (!(now > lastTime + interval)) return;
  lastTime = now;
  const Vector2 scale = GetTextureScale(*mat, TextureName);
  x += scale.x;
  if (x >= 1) {
    x = 0;
    y -= scale.y;
  }
  if (y < 0) {
    x = 0;
    y = 1 - scale.y;
  }
  SetTextureOffset(*mat, TextureName, {x, y});
}

engine::RectTransform* ExtendComponent::rectTransform(const engine::Component* component) {
  // A null component gives null, so callers can pass an unset one but must check the result.
  return component ? component->GetComponent<engine::RectTransform>() : nullptr;
}
