#include "engine/render/picture/ScreenCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/render/picture/PictureScreen.h"
#include "engine/render/picture/PictureSurfaces.h"
#include "engine/render/picture/PictureText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoleImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/Utf8.h"

namespace engine {

// Named rather than anonymous: the folder builds as one unit, beside the
// renderer's own helpers.
namespace screen_check {

// A glyph's pixel is hidden where the text inks at least kInkAlpha of it
// and the image covers at least kCoverAlpha; one is enough (a point that
// bites into a stroke).
constexpr uint8_t kCoverAlpha = 128;
constexpr uint8_t kInkAlpha = 96;
// A panel covers at least this share of the screen.
constexpr float kPanelShare = 0.2f;
constexpr float kOpaque = 0.995f;

template <typename T>
const T* EnabledOn(const SceneObject* object) {
  for (int i = 0; i < object->componentCount(); ++i)
    if (auto* c = SceneObject::As<T>(object->GetComponentAt(i)); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Empty(const Rect& r) { return !(r.width > 0) || !(r.height > 0); }

// A rectangle's box space (from its upper left corner, x right, y down, in
// its own units) mapped to the world: the corners' bounds of a part of it.
struct BoxToWorld {
  std::array<Vector3, 4> c;  // lower left, upper left, upper right, lower right
  float w = 0, h = 0;
  Vector2 At(float u, float v) const {
    const float a = w > 0 ? u / w : 0, b = h > 0 ? v / h : 0;
    return {c[1].x + (c[2].x - c[1].x) * a + (c[0].x - c[1].x) * b,
            c[1].y + (c[2].y - c[1].y) * a + (c[0].y - c[1].y) * b};
  }
  Rect Bounds(float u0, float v0, float u1, float v1) const {
    const Vector2 p[4] = {At(u0, v0), At(u1, v0), At(u0, v1), At(u1, v1)};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p)
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return Rect{x0, y0, x1 - x0, y1 - y0};
  }
};

// What a text inks in its box: the lines it shows, each where its
// alignment puts it (as the picture draws them), in box space.
struct Ink {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  std::string shown;  // its shown characters
};

bool Blank(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == U'\n' || ch == U'\r' || ch == U'\u3000'; }

Ink InkOf(const Text& text, float boxW, float boxH) {
  Ink ink;
  const Text::Layout layout = text.CurrentLayout();
  double blockHeight = 0;
  const size_t shown = picture::ShownLines(text, layout, boxH, &blockHeight);
  const float hAlign = HorizontalAlignment(text.alignment());
  float top = (boxH - static_cast<float>(blockHeight)) * VerticalAlignmentFromTop(text.alignment());
  const float size = static_cast<float>(text.cachedFontSize());
  for (size_t li = 0; li < shown; ++li) {
    const Text::Line& line = layout.lines[li];
    const float x0 = (boxW - line.width) * hAlign;
    float x = x0, inkLeft = 0, inkRight = 0;
    bool lineInk = false;
    for (size_t i = line.start; i < line.end; ++i) {
      const RichText::Glyph& g = layout.parsed.glyphs[i];
      const float advance = Text::Advance(g, size);
      if (!Blank(g.ch) && g.quadWidth <= 0 && advance > 0) {
        if (!lineInk) inkLeft = x;
        inkRight = x + advance;
        lineInk = true;
        if (ink.shown.size() < 48) utf8::Append(ink.shown, g.ch);
      }
      x += advance;
    }
    if (lineInk) {
      if (!ink.any) ink.left = inkLeft, ink.right = inkRight, ink.top = top, ink.bottom = top + line.height;
      ink.left = std::min(ink.left, inkLeft), ink.right = std::max(ink.right, inkRight);
      ink.top = std::min(ink.top, top), ink.bottom = std::max(ink.bottom, top + line.height);
      ink.any = true;
    }
    top += line.height;
  }
  return ink;
}

// A graphic the window draws, in order.
struct Drawn {
  const Graphic* graphic = nullptr;
  float groupAlpha = 1;
  float alpha = 0;  // its colour's, its renderer's and its groups' opacity
  Rect box;         // the world bounds it shows in (masks and screen applied)
  Rect ink;         // a text's: the bounds of its glyphs, clipped like `box`
  Rect clip;        // the masks' and the screen's rectangle around it
  std::string path;
  std::string shown;  // a text's characters
  Ink boxInk;         // a text's glyphs in its box
  BoxToWorld toWorld;
};

struct Deferred {
  const Canvas* canvas;
  int order;
  size_t sequence;
  float alpha;
  Rect clip;
  std::string path;
};

class Walker {
 public:
  explicit Walker(const SceneObject& window) : window_(window) {
    screen_ = Rect{0, 0, static_cast<float>(picture::ScreenWidth()), static_cast<float>(picture::ScreenHeight())};
  }

  std::vector<Drawn> Walk() {
    Visit(&window_, 1.0f, screen_, "");
    std::vector<Deferred> pending;
    while (!deferred_.empty()) {
      pending.insert(pending.end(), deferred_.begin(), deferred_.end());
      deferred_.clear();
      picture::SortDeferred(pending);
      for (const Deferred& d : pending) Visit(d.canvas->gameObject(), d.alpha, d.clip, d.path, true);
      pending.clear();
    }
    return std::move(drawn_);
  }

 private:
  void Visit(const SceneObject* object, float alpha, Rect clip, const std::string& path, bool deferredRoot = false) {
    if (!object->activeInHierarchy()) return;
    if (object != &window_ && !deferredRoot) {
      if (const Canvas* nested = EnabledOn<Canvas>(object); nested && nested->overrideSorting()) {
        deferred_.push_back(Deferred{nested, nested->sortingOrder(), sequence_++, alpha, clip, path});
        return;
      }
    }
    if (const CanvasGroup* group = EnabledOn<CanvasGroup>(object))
      alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    // A mask's graphic shows only when the mask says so.
    const Mask* mask = EnabledOn<Mask>(object);
    if (const Graphic* graphic = EnabledOn<Graphic>(object); graphic && (!mask || mask->showMaskGraphic()))
      Add(*graphic, alpha, clip, path);
    // What lies below a mask shows only inside it (a Mask by its graphic's
    // shape: its rectangle bounds that).
    if (const RectMask2D* rectMask = EnabledOn<RectMask2D>(object)) clip = Intersect(clip, rectMask->canvasRect());
    if (mask && EnabledOn<Graphic>(object))
      if (const RectTransform* rt = object->GetComponent<RectTransform>()) clip = Intersect(clip, WorldBounds(*rt));
    if (Empty(clip)) return;
    for (int i = 0; i < object->childCount(); ++i) {
      const SceneObject* child = object->GetChild(i);
      Visit(child, alpha, clip, path.empty() ? child->name() : path + "/" + child->name());
    }
  }

  static Rect WorldBounds(const RectTransform& rt) {
    BoxToWorld map{rt.GetWorldCorners(), rt.rect().width, rt.rect().height};
    return map.Bounds(0, 0, map.w, map.h);
  }

  void Add(const Graphic& graphic, float groupAlpha, const Rect& clip, const std::string& path) {
    const RectTransform* rt = graphic.gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->rect();
    if (!(r.width > 0) || !(r.height > 0)) return;
    const Vector3 scale = graphic.gameObject()->lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    Drawn d;
    d.graphic = &graphic;
    d.groupAlpha = groupAlpha;
    d.alpha = graphic.color().a * graphic.canvasRendererAlpha() * groupAlpha;
    if (d.alpha <= 0) return;
    if (const auto* image = SceneObject::As<Image>(&graphic);
        image && image->type() == Image::Type::Filled && image->fillAmount() <= 0)
      return;
    d.toWorld = BoxToWorld{rt->GetWorldCorners(), r.width, r.height};
    d.clip = clip;
    d.box = Intersect(d.toWorld.Bounds(0, 0, r.width, r.height), clip);
    if (Empty(d.box)) return;
    if (const auto* text = SceneObject::As<Text>(&graphic)) {
      const Ink ink = InkOf(*text, r.width, r.height);
      if (!ink.any) return;
      d.ink = Intersect(d.toWorld.Bounds(ink.left, ink.top, ink.right, ink.bottom), clip);
      if (Empty(d.ink)) return;
      d.shown = ink.shown;
      d.boxInk = ink;
    }
    d.path = path.empty() ? "." : path;
    drawn_.push_back(std::move(d));
  }

  const SceneObject& window_;
  Rect screen_;
  std::vector<Drawn> drawn_;
  std::vector<Deferred> deferred_;
  size_t sequence_ = 0;
};

std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
  return buffer;
}

// How many of the text's glyph pixels in `overlap` lie under the image.
int HiddenPixels(const Drawn& text, const Drawn& image, const Rect& overlap) {
  const float x0 = std::floor(overlap.x), y0 = std::floor(overlap.y);
  const Rect region{x0, y0, std::ceil(overlap.xMax()) - x0, std::ceil(overlap.yMax()) - y0};
  int w = 0, h = 0;
  const std::vector<uint8_t> ink = picture::CoverageOf(*text.graphic, text.groupAlpha, true, region, &w, &h);
  const std::vector<uint8_t> cover = picture::CoverageOf(*image.graphic, image.groupAlpha, false, region, &w, &h);
  int hidden = 0;
  for (size_t i = 0; i < ink.size() && i < cover.size(); ++i)
    if (ink[i] >= kInkAlpha && cover[i] >= kCoverAlpha) ++hidden;
  return hidden;
}

// Whether a text drawn after the image `over` shows the same characters
// as the text `covered` where it lies: a state drawn over another with its
// own label (a selected tab over the plain one) shows the label still.
bool RelabelledAfter(const std::vector<Drawn>& drawn, size_t covered, size_t over) {
  const Drawn& text = drawn[covered];
  const float area = text.ink.width * text.ink.height;
  for (size_t k = over + 1; k < drawn.size(); ++k) {
    const Drawn& label = drawn[k];
    if (label.shown != text.shown || !SceneObject::As<Text>(label.graphic)) continue;
    const Rect both = Intersect(label.ink, text.ink);
    if (both.width * both.height >= 0.5f * area) return true;
  }
  return false;
}

// The words of an object's name: "imgHeadIcon2" is img, head, icon.
std::vector<std::string> Words(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  const auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(name[i]);
    if (!std::isalpha(ch)) {
      flush();
      continue;
    }
    const bool upper = std::isupper(ch) != 0;
    const bool lowerBefore = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]));
    const bool upperRun = i > 0 && std::isupper(static_cast<unsigned char>(name[i - 1])) && i + 1 < name.size() &&
                          std::islower(static_cast<unsigned char>(name[i + 1]));
    if (upper && (lowerBefore || upperRun)) flush();
    word.push_back(static_cast<char>(std::tolower(ch)));
  }
  flush();
  return words;
}

// Whether a picture drawn after the image (a sprite, a texture) covers
// most of it: then the image is the picture's backing.
bool PictureOver(const std::vector<Drawn>& drawn, size_t backing) {
  const Drawn& under = drawn[backing];
  for (size_t k = backing + 1; k < drawn.size(); ++k) {
    const Graphic* graphic = drawn[k].graphic;
    const auto* image = SceneObject::As<Image>(graphic);
    const auto* raw = SceneObject::As<RawImage>(graphic);
    if (!(image && image->overrideSprite()) && !(raw && raw->texture())) continue;
    const Rect both = Intersect(drawn[k].box, under.box);
    if (both.width * both.height >= 0.5f * under.box.width * under.box.height) return true;
  }
  return false;
}

// The words that name a place where a picture belongs, by which rule.
bool NoSpriteWord(const std::string& word) {
  return word == "icon" || word == "icons" || word == "head" || word == "star" || word == "stars" || word == "medal" ||
         word == "madel" || word == "frame";
}
// An item's, a head's, a pet's, a fashion's or a currency's picture, or a
// department's badge ("attribute", "property", "depa").
bool FlatWord(const std::string& word) {
  return word == "icon" || word == "icons" || word == "head" || word == "pet" || word == "pets" || word == "fashion" ||
         word == "currency" || word == "coin" || word == "prop" || word == "item" || word == "pic" ||
         word == "attribute" || word == "property" || word == "depa";
}

// Whether the template names the image as a picture's place: one of the
// words `pictureWord` takes in its name, and none of a backing, a control
// or a cover ("IconBg" backs an icon, "btn_star" is a button's face); not
// a strip nor a panel's size, nor a face its own label fills (a tab named
// after what it lists).
bool NamesAPicture(const Graphic& image, const Rect& box, float screenArea, bool (*pictureWord)(const std::string&),
                   bool byPlace) {
  if (box.width > 3 * box.height || box.height > 3 * box.width) return false;
  if (box.width * box.height > screenArea / 8) return false;
  const SceneObject* object = image.gameObject();
  if (object->GetComponent<Selectable>()) return false;
  const float width = object->GetComponent<RectTransform>()->rect().width;
  for (int i = 0; i < object->childCount(); ++i) {
    const SceneObject* child = object->GetChild(i);
    const Text* label = child->activeInHierarchy() ? EnabledOn<Text>(child) : nullptr;
    const RectTransform* rt = child->GetComponent<RectTransform>();
    if (label && !label->text().empty() && rt && rt->rect().width >= 0.6f * width) return false;
  }
  // An image named only "Image" or a number is named by the place that
  // holds it ("madel/Image", "StarLvGroup/0").
  std::vector<std::string> words = Words(object->name());
  if (std::all_of(words.begin(), words.end(), [](const std::string& w) { return w == "image" || w == "img"; }) &&
      object->parent())
    words = Words(object->parent()->name());
  const auto names = [&](const std::vector<std::string>& said, bool* picture) {
    for (const std::string& word : said) {
      if (word == "bg" || word == "back" || word == "background" || word == "box" || word == "btn" ||
          word == "button" || word == "toggle" || word == "tab" || word == "mask")
        return false;
      if (pictureWord(word)) *picture = true;
    }
    return true;
  };
  bool picture = false;
  if (!names(words, &picture)) return false;
  // With `byPlace`, a picture that fills most of a place named as a
  // picture ("Icon/Unknown", the icon's place its backing) is that place's
  // picture.
  const SceneObject* parent = object->parent();
  const RectTransform* place = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (byPlace && !picture && place) {
    const Rect own = object->GetComponent<RectTransform>()->rect(), around = place->rect();
    bool placed = false;
    if (own.width * own.height >= 0.5f * around.width * around.height && names(Words(parent->name()), &placed))
      picture = placed;
  }
  return picture;
}

// Whether the image holds a picture of its own (a shown child image with a
// sprite, however small): then it is that picture's backing or cell.
bool HoldsAPicture(const Graphic& image) {
  const SceneObject* object = image.gameObject();
  for (int i = 0; i < object->childCount(); ++i) {
    const SceneObject* child = object->GetChild(i);
    const Image* inner = child->activeInHierarchy() ? EnabledOn<Image>(child) : nullptr;
    if (inner && inner->overrideSprite()) return true;
  }
  return false;
}

// How a sprite's pixels read: flat (one colour, or one plain shape of one
// colour on transparency, framed or not), and as what.
struct Flatness {
  bool flat = false;
  const char* what = "";
};

// A sprite is read on a grid of at most kGrid by kGrid of its pixels: a
// plain shape shows on every row and column of it, and detail big enough
// to see takes more than kDetail of the opaque ones.
constexpr int kGrid = 48;
constexpr float kDetail = 0.08f;
// Pixels at least this opaque are the shape's own; under kSolidEdge they
// lie outside it; between is its smoothed edge.
constexpr uint8_t kSolid = 250;
constexpr uint8_t kSolidEdge = 128;
// Colours this close in every channel are one: two tints of one rim, a
// rim's lighter inner edge, read as one colour.
constexpr int kSameColour = 24;

bool SameColour(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) <= kSameColour && std::abs(a.g - b.g) <= kSameColour && std::abs(a.b - b.b) <= kSameColour;
}

// The sampled pixels of the texture's rectangle `r` (its pixels, from the
// bottom), rows from the top.
std::vector<Color32> SampleTexture(const std::shared_ptr<Texture2D>& texture, const Rect& r, int* columns, int* rows) {
  *columns = *rows = 0;
  const std::optional<picture::Surface> surface = picture::SurfaceCache::Instance().For(texture, Color::white());
  if (!surface) return {};
  const int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(surface->height() - r.y - r.height)));
  const int x1 = std::min(surface->width(), static_cast<int>(std::ceil(r.xMax())));
  const int y1 = std::min(surface->height(), static_cast<int>(std::ceil(surface->height() - r.y)));
  if (x1 <= x0 || y1 <= y0) return {};
  *columns = std::min(kGrid, x1 - x0), *rows = std::min(kGrid, y1 - y0);
  cairo_surface_flush(surface->get());
  const unsigned char* data = cairo_image_surface_get_data(surface->get());
  const int stride = cairo_image_surface_get_stride(surface->get());
  std::vector<Color32> samples(static_cast<size_t>(*columns) * static_cast<size_t>(*rows));
  std::vector<uint32_t> picked(static_cast<size_t>(*columns));
  for (int j = 0; j < *rows; ++j) {
    const int y = y0 + static_cast<int>((j + 0.5) * (y1 - y0) / *rows);
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int i = 0; i < *columns; ++i) picked[i] = row[x0 + static_cast<int>((i + 0.5) * (x1 - x0) / *columns)];
    picture::UnpremultiplyRow(picked.data(), *columns, samples.data() + static_cast<ptrdiff_t>(j) * *columns);
  }
  return samples;
}

// Whether each line of the samples (a row or a column) crosses the shape
// once, as its one edge colour, as edge, inside and edge again (a frame
// round a fill), or through a dot of the edge colour in the middle of the
// fill (a disc in a ring with a dot): `label` is 0 for the edge colour, 1 for the fill,
// 2 for anything else (a smoothed seam, dropped), -1 for outside.
bool PlainLines(const std::vector<int>& label, int columns, int rows, bool byRow) {
  const int lines = byRow ? rows : columns, length = byRow ? columns : rows;
  for (int l = 0; l < lines; ++l) {
    std::vector<int> runs;
    bool inside = false, left = false;
    for (int k = 0; k < length; ++k) {
      const int v = label[byRow ? l * columns + k : k * columns + l];
      if (v < 0) {
        left = inside;
        continue;
      }
      if (left) return false;  // a second crossing: not one plain shape
      inside = true;
      if (v != 2 && (runs.empty() || runs.back() != v)) runs.push_back(v);
    }
    if (!(runs.empty() || runs == std::vector<int>{0} || runs == std::vector<int>{0, 1, 0} ||
          runs == std::vector<int>{0, 1, 0, 1, 0}))
      return false;
  }
  return true;
}

// Whether the fill (label 1) is a disc or an ellipse centred on the whole
// shape: it fills about a quarter-circle's share of its bounding box, and
// its middle is the shape's middle.
bool CentredDisc(const std::vector<int>& label, int columns, int rows) {
  int x0 = columns, x1 = -1, y0 = rows, y1 = -1, fx0 = columns, fx1 = -1, fy0 = rows, fy1 = -1, fills = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const int v = label[static_cast<size_t>(y) * columns + x];
      if (v < 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      if (v != 1) continue;
      ++fills;
      fx0 = std::min(fx0, x), fx1 = std::max(fx1, x), fy0 = std::min(fy0, y), fy1 = std::max(fy1, y);
    }
  if (fills == 0) return false;
  const float w = static_cast<float>(fx1 - fx0 + 1), h = static_cast<float>(fy1 - fy0 + 1);
  const float share = static_cast<float>(fills) / (w * h);
  const float offX = std::abs((fx0 + fx1) - (x0 + x1)) / 2.0f, offY = std::abs((fy0 + fy1) - (y0 + y1)) / 2.0f;
  return std::abs(share - 0.785f) < 0.08f && offX <= 0.1f * columns && offY <= 0.1f * rows;
}

Flatness FlatnessOf(const std::shared_ptr<Texture2D>& texture, const Rect& r) {
  int columns = 0, rows = 0;
  const std::vector<Color32> samples = SampleTexture(texture, r, &columns, &rows);
  if (samples.empty()) return {};
  // The most common solid colour and the next: a shape's fill and frame.
  std::vector<std::pair<Color32, int>> colours;
  int solid = 0, outside = 0;
  for (const Color32& c : samples) {
    if (c.a < kSolidEdge) ++outside;
    if (c.a < kSolid) continue;
    ++solid;
    auto it = std::find_if(colours.begin(), colours.end(), [&](const auto& e) { return SameColour(e.first, c); });
    if (it == colours.end())
      colours.emplace_back(c, 1);
    else
      ++it->second;
  }
  if (solid == 0) return {};
  std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  const int first = colours[0].second, second = colours.size() > 1 ? colours[1].second : 0;
  if (outside == 0 && first >= (1 - kDetail / 4) * static_cast<float>(samples.size())) return {true, "one colour"};
  if (first + second < (1 - kDetail) * static_cast<float>(solid)) return {};
  // The edge colour is the one the shape's lines start with.
  std::vector<int> label(samples.size(), -1);
  int edge = -1;
  for (size_t k = 0; k < samples.size(); ++k) {
    const Color32& c = samples[k];
    if (c.a < kSolidEdge) continue;
    label[k] = c.a < kSolid                                    ? 2
               : SameColour(c, colours[0].first)               ? 0
               : second > 0 && SameColour(c, colours[1].first) ? 1
                                                               : 2;
    if (edge < 0 && label[k] != 2) edge = label[k];
  }
  // Labels as edge (0) and fill (1).
  if (edge == 1)
    for (int& v : label)
      if (v == 0 || v == 1) v = 1 - v;
  if (!PlainLines(label, columns, rows, true) || !PlainLines(label, columns, rows, false)) return {};
  // A frame is thinner than what it frames; a mark on a ground of its
  // own (a flame on a tile) is not a frame, but a plain dot in the middle
  // of a disc (a disc in a ring) is no sign.
  const int edges = static_cast<int>(std::count(label.begin(), label.end(), 0));
  const int fills = static_cast<int>(std::count(label.begin(), label.end(), 1));
  if (fills > 0 && fills < edges && fills > kDetail * static_cast<float>(solid) && !CentredDisc(label, columns, rows))
    return {};
  return {true, fills > 0 ? "a framed plain shape" : "a plain shape"};
}

}  // namespace screen_check

const char* ScreenCheck::KindName(ScreenFinding::Kind kind) {
  switch (kind) {
    case ScreenFinding::Kind::Covered: return "covered";
    case ScreenFinding::Kind::Overflow: return "overflow";
    case ScreenFinding::Kind::NoSprite: return "no-sprite";
    case ScreenFinding::Kind::SeeThrough: return "see-through";
    case ScreenFinding::Kind::Flat: return "flat";
  }
  return "?";
}

std::vector<ScreenFinding> ScreenCheck::Check(const SceneObject& window) {
  using namespace screen_check;
  std::vector<ScreenFinding> findings;
  const std::vector<Drawn> drawn = Walker(window).Walk();
  // A sprite's pixels are read once per check, however many images show it.
  std::unordered_map<const Asset*, Flatness> flatness;
  const float screenArea = static_cast<float>(picture::ScreenWidth()) * static_cast<float>(picture::ScreenHeight());
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    if (const auto* text = SceneObject::As<Text>(d.graphic)) {
      const std::string quoted = "\"" + d.shown + "\"";
      // Under an image drawn after it.
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        const Drawn& over = drawn[j];
        if (SceneObject::As<Text>(over.graphic) || over.alpha < 0.5f) continue;
        const Rect overlap = Intersect(d.ink, over.box);
        if (Empty(overlap)) continue;
        if (RelabelledAfter(drawn, i, j)) continue;
        if (const int hidden = HiddenPixels(d, over, overlap); hidden > 0)
          findings.push_back({ScreenFinding::Kind::Covered, d.path, over.path,
                              quoted + Format(": %.0f glyph pixels under it", hidden)});
      }
      // Past its own rectangle.
      const Rect r = text->gameObject()->GetComponent<RectTransform>()->rect();
      const Ink& ink = d.boxInk;
      const float past = std::max({-ink.left, ink.right - r.width, -ink.top, ink.bottom - r.height});
      if (past > kSlack)
        findings.push_back({ScreenFinding::Kind::Overflow, d.path, "",
                            quoted + Format(": lines %.0fx%.0f in a box %.0fx%.0f", ink.right - ink.left,
                                            ink.bottom - ink.top, r.width, r.height)});
      continue;
    }
    const auto* image = SceneObject::As<Image>(d.graphic);
    const bool plainImage = image && !SceneObject::As<HoleImage>(d.graphic);
    const auto* raw = SceneObject::As<RawImage>(d.graphic);
    if (plainImage && !image->overrideSprite() && NamesAPicture(*image, d.box, screenArea, NoSpriteWord, false) &&
        !PictureOver(drawn, i))
      findings.push_back(
          {ScreenFinding::Kind::NoSprite, d.path, "", Format("a plain %.0fx%.0f box", d.box.width, d.box.height)});
    // A sprite's picture, or a raw image's texture (an icon fetched by
    // address), where the template names a picture.
    const bool sprited = plainImage && image->overrideSprite();
    if ((sprited || (raw && raw->texture())) && NamesAPicture(*d.graphic, d.box, screenArea, FlatWord, true) &&
        !PictureOver(drawn, i) && !HoldsAPicture(*d.graphic)) {
      const Asset* shown = sprited ? static_cast<const Asset*>(image->overrideSprite().get()) : raw->texture().get();
      auto known = flatness.find(shown);
      if (known == flatness.end()) {
        const Sprite* sprite = sprited ? image->overrideSprite().get() : nullptr;
        const std::shared_ptr<Texture2D>& texture = sprite ? sprite->texture() : raw->texture();
        const Rect uv = raw ? raw->uvRect() : Rect{};
        const Rect r = sprite ? sprite->rect()
                              : Rect{uv.x * texture->width(), uv.y * texture->height(), uv.width * texture->width(),
                                     uv.height * texture->height()};
        known = flatness.emplace(shown, FlatnessOf(texture, r)).first;
      }
      if (known->second.flat)
        findings.push_back(
            {ScreenFinding::Kind::Flat, d.path, "", std::string(known->second.what) + " \"" + shown->name() + "\""});
    }
    if ((image || raw) && d.alpha > kDimmer && d.alpha < kOpaque &&
        d.box.width * d.box.height >= kPanelShare * screenArea)
      findings.push_back({ScreenFinding::Kind::SeeThrough, d.path, "", Format("opacity %.2f", d.alpha)});
  }
  return findings;
}

}  // namespace engine
