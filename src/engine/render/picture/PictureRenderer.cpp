#include "engine/render/picture/PictureRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/picture/PictureScreen.h"
#include "engine/render/picture/PictureSurfaces.h"
#include "engine/render/picture/PictureText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoleImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using picture::Surface;
using picture::TargetSurface;

bool GreyedOut(const Graphic& graphic);

// The first of an object's components that is a T and active and enabled.
template <typename T>
const T* EnabledOn(const SceneObject* object) {
  for (int i = 0; i < object->componentCount(); ++i)
    if (auto* c = SceneObject::As<T>(object->GetComponentAt(i)); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

constexpr double kPi = std::numbers::pi;

// A region of a surface, in its pixels from the top left.
struct Region {
  double x = 0, y = 0, w = 0, h = 0;
};

// Two doubles, handed on by value: g++ 12 at -O3 takes a reference to the
// drawing's local box for a dangling one.
struct Box {
  double w = 0, h = 0;
};

// How a canvas tree is drawn onto one surface: world (screen pixels, y up)
// to device; or, for a world-space canvas, through the camera that sees it
// (world units projected to the camera's target, `surfaceHeight` pixels high).
struct Frame {
  cairo_t* cr = nullptr;
  cairo_matrix_t world{};
  const Camera* through = nullptr;
  double surfaceHeight = 0;
};

// A clipping rectangle: `rect` in the space `matrix` maps to device.
struct Clip {
  cairo_matrix_t matrix;
  Rect rect;
};

struct Deferred {
  const Canvas* canvas;
  int order;
  size_t sequence;
  float alpha;
  std::vector<Clip> clips;  // RectMask2D rectangles above it
};

class TreePainter {
 public:
  TreePainter(const Frame& frame, picture::TextPainter& text) : f_(frame), text_(text) {}

  // One root canvas with its nested canvases.
  void DrawRoot(const Canvas& root) {
    deferred_.clear();
    clips_.clear();
    DrawObject(root.gameObject(), root.gameObject(), 1.0f);
    // Nested canvases that sort on their own, by order (stable: hierarchy).
    std::vector<Deferred> pending;
    while (!deferred_.empty()) {
      pending.insert(pending.end(), deferred_.begin(), deferred_.end());
      deferred_.clear();
      picture::SortDeferred(pending);
      for (const Deferred& d : pending) {
        cairo_save(f_.cr);
        for (const Clip& clip : d.clips) ApplyClip(clip);
        clips_ = d.clips;
        DrawObject(d.canvas->gameObject(), d.canvas->gameObject(), d.alpha);
        cairo_restore(f_.cr);
      }
      pending.clear();
    }
  }

  // One graphic alone, as the tree would draw it at `groupAlpha`.
  void DrawAlone(const Graphic& graphic, float groupAlpha, bool shapeOnly) {
    DrawGraphic(graphic, groupAlpha, shapeOnly);
  }

 private:
  void ApplyClip(const Clip& clip) {
    cairo_save(f_.cr);
    cairo_set_matrix(f_.cr, &clip.matrix);
    cairo_rectangle(f_.cr, clip.rect.x, clip.rect.y, clip.rect.width, clip.rect.height);
    cairo_restore(f_.cr);
    cairo_clip(f_.cr);
  }

  // The clip of a RectMask2D: on a screen-space canvas its canvas rectangle;
  // through a camera its own box as the camera sees it. False when the
  // rectangle shows nothing (then nothing below it shows either).
  bool MaskClip(const RectMask2D& mask, Clip* clip) {
    if (!f_.through) {
      *clip = Clip{f_.world, mask.canvasRect()};
      return true;
    }
    const RectTransform* rt = mask.gameObject()->GetComponent<RectTransform>();
    Box box;
    if (!rt || !BoxMatrix(*rt, &clip->matrix, &box)) return false;
    clip->rect = Rect{0, 0, static_cast<float>(box.w), static_cast<float>(box.h)};
    return true;
  }

  // The matrix from the rectangle's box space (origin at its upper left
  // corner, x right and y down, in canvas units) to device. False when the
  // rectangle has no area or, through a camera, lies behind it or outside its
  // depth range.
  bool BoxMatrix(const RectTransform& rt, cairo_matrix_t* device, Box* box) {
    const Rect r = rt.rect();
    if (!(r.width > 0) || !(r.height > 0)) return false;
    auto c = rt.GetWorldCorners();  // lower left, upper left, upper right, lower right
    if (f_.through) {
      // The three corners that span the box, as the camera's target pixels
      // (y down). A rectangle facing the camera projects exactly so; a tilted
      // one is drawn as the parallelogram of those corners.
      const float nearPlane = f_.through->nearClipPlane(), farPlane = f_.through->farClipPlane();
      for (int i = 0; i < 3; ++i) {
        const Vector3 p = f_.through->WorldToScreenPoint(c[i]);
        if (!(p.z >= nearPlane) || !(p.z <= farPlane)) return false;
        c[i] = Vector3{p.x, static_cast<float>(f_.surfaceHeight - p.y), 0};
      }
      cairo_matrix_init(device, (c[2].x - c[1].x) / r.width, (c[2].y - c[1].y) / r.width,
                        (c[0].x - c[1].x) / r.height, (c[0].y - c[1].y) / r.height, c[1].x, c[1].y);
    } else {
      cairo_matrix_t local;
      cairo_matrix_init(&local, (c[2].x - c[1].x) / r.width, (c[2].y - c[1].y) / r.width,
                        (c[0].x - c[1].x) / r.height, (c[0].y - c[1].y) / r.height, c[1].x, c[1].y);
      cairo_matrix_multiply(device, &local, &f_.world);
    }
    // A collapsed transform (zero scale) shows nothing.
    if (std::abs(device->xx * device->yy - device->xy * device->yx) < 1e-12) return false;
    box->w = r.width;
    box->h = r.height;
    return true;
  }

  // Sets the current matrix to the rectangle's box space (see BoxMatrix).
  bool EnterBox(const RectTransform& rt, Box* box) {
    cairo_matrix_t device;
    if (!BoxMatrix(rt, &device, box)) return false;
    cairo_set_matrix(f_.cr, &device);
    return true;
  }

  void DrawObject(const SceneObject* object, const SceneObject* batchRoot, float alpha) {
    if (!object->activeInHierarchy()) return;
    if (object != batchRoot) {
      if (const Canvas* nested = EnabledOn<Canvas>(object); nested && nested->overrideSorting()) {
        deferred_.push_back(Deferred{nested, nested->sortingOrder(), sequence_++, alpha, clips_});
        return;
      }
    }
    if (const CanvasGroup* group = EnabledOn<CanvasGroup>(object))
      alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();

    const Graphic* graphic = EnabledOn<Graphic>(object);
    const Mask* mask = EnabledOn<Mask>(object);
    const RectMask2D* rectMask = EnabledOn<RectMask2D>(object);

    // A mask needs a graphic for its shape; without one it masks nothing.
    if (mask && graphic) {
      if (mask->showMaskGraphic()) DrawGraphic(*graphic, alpha, false);
      cairo_push_group(f_.cr);
      DrawChildren(object, batchRoot, alpha, rectMask);
      cairo_pattern_t* content = cairo_pop_group(f_.cr);
      cairo_push_group(f_.cr);
      DrawGraphic(*graphic, 1.0f, true);
      cairo_pattern_t* shape = cairo_pop_group(f_.cr);
      cairo_save(f_.cr);
      cairo_identity_matrix(f_.cr);
      cairo_set_source(f_.cr, content);
      cairo_mask(f_.cr, shape);
      cairo_restore(f_.cr);
      cairo_pattern_destroy(shape);
      cairo_pattern_destroy(content);
      return;
    }
    if (graphic) DrawGraphic(*graphic, alpha, false);
    DrawChildren(object, batchRoot, alpha, rectMask);
  }

  void DrawChildren(const SceneObject* object, const SceneObject* batchRoot, float alpha, const RectMask2D* rectMask) {
    if (object->childCount() == 0) return;
    if (rectMask) {
      Clip clip;
      if (!MaskClip(*rectMask, &clip)) return;
      cairo_save(f_.cr);
      ApplyClip(clip);
      clips_.push_back(clip);
    }
    for (int i = 0; i < object->childCount(); ++i) DrawObject(object->GetChild(i), batchRoot, alpha);
    if (rectMask) {
      clips_.pop_back();
      cairo_restore(f_.cr);
    }
  }

  // `shapeOnly`: draws the graphic opaque white where it covers (a mask's
  // stencil), ignoring its colour.
  void DrawGraphic(const Graphic& graphic, float groupAlpha, bool shapeOnly) {
    const RectTransform* rt = graphic.gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    Color tint = graphic.color();
    if (!shapeOnly && GreyedOut(graphic)) {
      constexpr Color grey = Selectable::kDisabledTint;
      tint = {tint.r * grey.r, tint.g * grey.g, tint.b * grey.b, tint.a * grey.a};
    }
    float alpha = tint.a * graphic.canvasRendererAlpha() * groupAlpha;
    if (shapeOnly) tint = Color::white(), alpha = 1;
    if (alpha <= 0) return;
    cairo_save(f_.cr);
    Box box;
    if (EnterBox(*rt, &box)) {
      if (const auto* hole = SceneObject::As<HoleImage>(&graphic))
        DrawHoleImage(*hole, *rt, box, tint, alpha);
      else if (const auto* image = SceneObject::As<Image>(&graphic))
        DrawImage(*image, box, tint, alpha);
      else if (const auto* raw = SceneObject::As<RawImage>(&graphic))
        DrawRawImage(*raw, box, tint, alpha);
      else if (const auto* label = SceneObject::As<Text>(&graphic))
        DrawText(*label, box, tint, alpha, groupAlpha, shapeOnly);
    }
    cairo_restore(f_.cr);
  }

  // A text with an enabled Outline first draws its glyphs in the outline's
  // colour at the four diagonal offsets of its distance, then itself.
  void DrawText(const Text& label, Box box, Color tint, float alpha, float groupAlpha, bool shapeOnly) {
    if (const Outline* outline = EnabledOn<Outline>(label.gameObject())) {
      const Color edge = shapeOnly ? Color::white() : outline->effectColor();
      float edgeAlpha = edge.a * label.canvasRendererAlpha() * groupAlpha;
      if (outline->useGraphicAlpha()) edgeAlpha *= label.color().a;
      if (shapeOnly) edgeAlpha = 1;
      const Vector2 d = outline->effectDistance();
      if (edgeAlpha > 0 && (d.x != 0 || d.y != 0)) {
        // Box space runs down: a distance upwards is a negative y here.
        const double offsets[4][2] = {{d.x, -d.y}, {d.x, d.y}, {-d.x, -d.y}, {-d.x, d.y}};
        for (const auto& o : offsets) {
          cairo_save(f_.cr);
          cairo_translate(f_.cr, o[0], o[1]);
          text_.Draw(f_.cr, label, box.w, box.h, edge, edgeAlpha, true);
          cairo_restore(f_.cr);
        }
      }
    }
    text_.Draw(f_.cr, label, box.w, box.h, tint, alpha, shapeOnly);
  }

  void FillBox(Box box, Color tint, float alpha) {
    cairo_set_source_rgba(f_.cr, tint.r, tint.g, tint.b, alpha);
    cairo_rectangle(f_.cr, 0, 0, box.w, box.h);
    cairo_fill(f_.cr);
  }

  // Paints `src` of `surface` stretched over the destination rectangle.
  void PaintRegion(const Surface& surface, const Region& src, double dx, double dy, double dw, double dh,
                   float alpha) {
    if (src.w <= 0 || src.h <= 0 || dw <= 0 || dh <= 0) return;
    cairo_save(f_.cr);
    cairo_rectangle(f_.cr, dx, dy, dw, dh);
    cairo_clip(f_.cr);
    cairo_translate(f_.cr, dx, dy);
    cairo_scale(f_.cr, dw / src.w, dh / src.h);
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(surface.get(), src.x, src.y, src.w, src.h);
    cairo_set_source_surface(f_.cr, part, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(f_.cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(f_.cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(f_.cr, alpha);
    cairo_restore(f_.cr);
    cairo_surface_destroy(part);
  }

  static void FitAspect(const Box& box, double srcW, double srcH, double* x, double* y, double* w, double* h) {
    *x = 0, *y = 0, *w = box.w, *h = box.h;
    if (srcW <= 0 || srcH <= 0) return;
    const double want = srcW / srcH;
    if (box.w / box.h > want) {
      *w = box.h * want;
      *x = (box.w - *w) / 2;
    } else {
      *h = box.w / want;
      *y = (box.h - *h) / 2;
    }
  }

  // The part an image fills (clip path in box space).
  static void FillPath(cairo_t* cr, const Image& image, double x, double y, double w, double h) {
    const double amount = image.fillAmount();
    const int origin = image.fillOrigin();
    const bool cw = image.fillClockwise();
    switch (image.fillMethod()) {
      case Image::FillMethod::Horizontal:
        if (origin == 1)
          cairo_rectangle(cr, x + w * (1 - amount), y, w * amount, h);
        else
          cairo_rectangle(cr, x, y, w * amount, h);
        return;
      case Image::FillMethod::Vertical:
        if (origin == 1)
          cairo_rectangle(cr, x, y, w, h * amount);
        else
          cairo_rectangle(cr, x, y + h * (1 - amount), w, h * amount);
        return;
      default:
        break;
    }
    // Radial fills: a sector around the centre (360), an edge's midpoint
    // (180) or a corner (90), starting at the origin's side.
    double cx = x + w / 2, cy = y + h / 2, start = 0, sweep = 0;
    const int o = ((origin % 4) + 4) % 4;
    switch (image.fillMethod()) {
      case Image::FillMethod::Radial90: {
        static constexpr double corners[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        cx = x + w * corners[o][0], cy = y + h * corners[o][1];
        start = -kPi / 2 + o * kPi / 2;
        if (!cw) start += kPi / 2;
        sweep = kPi / 2;
        break;
      }
      case Image::FillMethod::Radial180: {
        static constexpr double edges[4][2] = {{0.5, 1}, {0, 0.5}, {0.5, 0}, {1, 0.5}};
        cx = x + w * edges[o][0], cy = y + h * edges[o][1];
        start = kPi + o * kPi / 2;
        if (!cw) start += kPi;
        sweep = kPi;
        break;
      }
      default:  // Radial360: bottom, right, top, left
        start = kPi / 2 - o * kPi / 2;
        sweep = 2 * kPi;
        break;
    }
    const double radius = 2 * std::hypot(w, h) + 1;
    cairo_move_to(cr, cx, cy);
    if (cw)
      cairo_arc(cr, cx, cy, radius, start, start + sweep * amount);
    else
      cairo_arc_negative(cr, cx, cy, radius, start, start - sweep * amount);
    cairo_close_path(cr);
  }

  // The cover over its box with the parent's rectangle (or the ellipse in
  // it) left out. Box space runs down from the upper left corner.
  void DrawHoleImage(const HoleImage& image, const RectTransform& rt, const Box& box, Color tint, float alpha) {
    cairo_set_fill_rule(f_.cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(f_.cr, 0, 0, box.w, box.h);
    Rect hole;
    if (image.HoleRect(&hole) && hole.width > 0 && hole.height > 0) {
      const Rect r = rt.rect();
      const double x = hole.x - r.x, y = r.yMax() - hole.yMax();
      if (image.shape() == HoleImage::Shape::Rectangle) {
        cairo_rectangle(f_.cr, x, y, hole.width, hole.height);
      } else {
        cairo_save(f_.cr);
        cairo_translate(f_.cr, x + hole.width / 2.0, y + hole.height / 2.0);
        cairo_scale(f_.cr, hole.width / 2.0, hole.height / 2.0);
        cairo_new_sub_path(f_.cr);
        cairo_arc(f_.cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(f_.cr);
      }
    }
    cairo_set_source_rgba(f_.cr, tint.r, tint.g, tint.b, alpha);
    cairo_fill(f_.cr);
    cairo_set_fill_rule(f_.cr, CAIRO_FILL_RULE_WINDING);
  }

  void DrawImage(const Image& image, const Box& box, Color tint, float alpha) {
    const std::shared_ptr<Sprite>& sprite = image.overrideSprite();
    std::optional<Surface> surface;
    Region src;
    if (sprite) {
      surface = surfaces_.For(sprite->texture(), tint);
      if (!surface) return;
      const Rect r = sprite->rect();
      src = Region{r.x, surface->height() - r.y - r.height, r.width, r.height};
    }
    const auto paint = [&](double x, double y, double w, double h) {
      if (surface) {
        PaintRegion(*surface, src, x, y, w, h, alpha);
      } else {
        cairo_set_source_rgba(f_.cr, tint.r, tint.g, tint.b, alpha);
        cairo_rectangle(f_.cr, x, y, w, h);
        cairo_fill(f_.cr);
      }
    };
    const Vector4 border = sprite ? sprite->border() : Vector4{};
    const bool hasBorder = border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0;
    Image::Type type = image.type();
    if ((type == Image::Type::Sliced || type == Image::Type::Tiled) && !surface) type = Image::Type::Simple;
    if (type == Image::Type::Sliced && !hasBorder) type = Image::Type::Simple;

    switch (type) {
      case Image::Type::Simple:
      case Image::Type::Filled: {
        double x, y, w, h;
        if (image.preserveAspect() && sprite)
          FitAspect(box, src.w, src.h, &x, &y, &w, &h);
        else
          x = 0, y = 0, w = box.w, h = box.h;
        if (type == Image::Type::Filled) {
          if (image.fillAmount() <= 0) return;
          cairo_save(f_.cr);
          if (image.fillAmount() < 1) {
            cairo_rectangle(f_.cr, x, y, w, h);
            cairo_clip(f_.cr);
            FillPath(f_.cr, image, x, y, w, h);
            cairo_clip(f_.cr);
          }
          paint(x, y, w, h);
          cairo_restore(f_.cr);
        } else {
          paint(x, y, w, h);
        }
        return;
      }
      case Image::Type::Sliced:
        DrawSliced(image, *surface, src, border, box, alpha);
        return;
      case Image::Type::Tiled:
        DrawTiled(image, *surface, src, box, alpha);
        return;
    }
  }

  void DrawSliced(const Image& image, const Surface& surface, const Region& src, Vector4 border, const Box& box,
                  float alpha) {
    // Border in sprite pixels: left, bottom, right, top.
    const double ppu = image.pixelsPerUnit() > 0 ? image.pixelsPerUnit() : 1;
    double l = border.x / ppu, b = border.y / ppu, r = border.z / ppu, t = border.w / ppu;
    if (l + r > box.w && l + r > 0) {
      const double k = box.w / (l + r);
      l *= k, r *= k;
    }
    if (t + b > box.h && t + b > 0) {
      const double k = box.h / (t + b);
      t *= k, b *= k;
    }
    const double sx[4] = {src.x, src.x + border.x, src.x + src.w - border.z, src.x + src.w};
    const double sy[4] = {src.y, src.y + border.w, src.y + src.h - border.y, src.y + src.h};
    double dx[4] = {0, l, box.w - r, box.w};
    double dy[4] = {0, t, box.h - b, box.h};
    // On an upright rectangle the nine pieces meet on whole device pixels
    // and are cut without antialiasing, so no seam shows between them.
    cairo_matrix_t m;
    cairo_get_matrix(f_.cr, &m);
    const bool upright = m.xy == 0 && m.yx == 0;
    if (upright) {
      for (double& x : dx) x = (std::round(m.xx * x + m.x0) - m.x0) / m.xx;
      for (double& y : dy) y = (std::round(m.yy * y + m.y0) - m.y0) / m.yy;
      cairo_set_antialias(f_.cr, CAIRO_ANTIALIAS_NONE);
    }
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        if (row == 1 && col == 1 && !image.fillCenter()) continue;
        const Region part{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
        PaintRegion(surface, part, dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row], alpha);
      }
    }
  }

  void DrawTiled(const Image& image, const Surface& surface, const Region& src, const Box& box, float alpha) {
    const double ppu = image.pixelsPerUnit() > 0 ? image.pixelsPerUnit() : 1;
    const double tw = src.w / ppu, th = src.h / ppu;
    if (tw <= 0 || th <= 0) return;
    cairo_surface_t* part = cairo_surface_create_for_rectangle(surface.get(), src.x, src.y, src.w, src.h);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    // Tiles start at the lower left corner, as the engine lays them.
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, src.w / tw, src.h / th);
    cairo_matrix_translate(&m, 0, -(box.h - std::ceil(box.h / th) * th));
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(f_.cr, pattern);
    cairo_rectangle(f_.cr, 0, 0, box.w, box.h);
    cairo_clip(f_.cr);
    cairo_paint_with_alpha(f_.cr, alpha);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
  }

  void DrawRawImage(const RawImage& raw, const Box& box, Color tint, float alpha) {
    const std::shared_ptr<Texture2D>& texture = raw.texture();
    if (!texture) {
      FillBox(box, tint, alpha);
      return;
    }
    // A target that holds only a transparent clear (a model preview's
    // camera, whose 3D world is not drawn) adds nothing: its pixels need not
    // be made, nor painted.
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture.get());
        target && !target->IsDestroyed() && !target->pendingContents() && target->uniformContents() &&
        target->uniformContents()->a == 0)
      return;
    const std::optional<Surface> surface = surfaces_.For(texture, tint);
    if (!surface) return;
    const Rect uv = raw.uvRect();
    const double w = surface->width(), h = surface->height();
    const Region src{uv.x * w, h - (uv.y + uv.height) * h, uv.width * w, uv.height * h};
    const auto* target = dynamic_cast<const RenderTexture*>(texture.get());
    const auto* drawn =
        target ? dynamic_cast<const picture::TargetSurface*>(target->pendingContents().get()) : nullptr;
    if (drawn && drawn->fill() && src.w > 0 && src.h > 0) {
      if (*drawn->fill() == 0) {
        // A target a camera drew on over a transparent clear: only where it
        // shows something (with the filter's reach around it) is painted;
        // the rest would add nothing.
        const TargetSurface::Block block = *drawn->ChangedBounds();
        if (block.empty()) return;
        const double x0 = std::max(src.x, block.x0 - kReach), x1 = std::min(src.x + src.w, block.x1 + kReach);
        const double y0 = std::max(src.y, block.y0 - kReach), y1 = std::min(src.y + src.h, block.y1 + kReach);
        if (x0 >= x1 || y0 >= y1) return;
        const double kx = box.w / src.w, ky = box.h / src.h;
        cairo_rectangle(f_.cr, (x0 - src.x) * kx, (y0 - src.y) * ky, (x1 - x0) * kx, (y1 - y0) * ky);
        cairo_clip(f_.cr);
      } else if (surface->get() == drawn->surface().get() && PaintsClearAsFill(*drawn, box, alpha)) {
        // Over a clear of some colour (the world camera's scene, scaled to
        // the screen): the clear is filled as it is, and only the blocks the
        // camera drew on are sampled.
        if (!FillClearAndClipToChanges(*drawn, src, box)) return;
      }
    }
    PaintRegion(*surface, src, 0, 0, box.w, box.h, alpha);
  }

  // Source pixels a filtered sample reaches.
  static constexpr double kReach = 2;

  // Whether painting the clear of `drawn` over `box` lays exactly the
  // clear's colour over what is there wherever it lands: painted whole
  // (alpha 1), upright, onto whole device pixels, under a clip of whole
  // pixels. (The filtered samples of one colour are that colour, and Cairo
  // lays a pixel over another by the same formula whatever its source.) A
  // fill of that colour then leaves the same pixels.
  bool PaintsClearAsFill(const TargetSurface& drawn, const Box& box, float alpha) const {
    if (alpha < 1 || (*drawn.fill() >> 24) == 0) return false;
    cairo_matrix_t m;
    cairo_get_matrix(f_.cr, &m);
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return false;
    // Cairo takes coordinates to 1/256 of a pixel.
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1.0 / 1024; };
    if (!whole(m.x0) || !whole(m.y0) || !whole(m.xx * box.w + m.x0) || !whole(m.yy * box.h + m.y0)) return false;
    cairo_save(f_.cr);
    cairo_identity_matrix(f_.cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(f_.cr);
    cairo_restore(f_.cr);
    bool aligned = clip->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; aligned && i < clip->num_rectangles; ++i) {
      const cairo_rectangle_t& r = clip->rectangles[i];
      aligned = whole(r.x) && whole(r.y) && whole(r.x + r.width) && whole(r.y + r.height);
    }
    cairo_rectangle_list_destroy(clip);
    return aligned;
  }

  // Fills the box with the clear's colour where no sample reaches a
  // changed block, and clips to the rest (whole device pixels, so that the
  // fill and the painting meet without a seam or an overlap). False when
  // no block shows in the box.
  bool FillClearAndClipToChanges(const TargetSurface& drawn, const Region& src, const Box& box) {
    cairo_matrix_t m;
    cairo_get_matrix(f_.cr, &m);
    const auto pixel = [](double v) { return static_cast<int>(std::lround(v)); };
    const int left = pixel(m.x0), top = pixel(m.y0);
    const int right = pixel(m.xx * box.w + m.x0), bottom = pixel(m.yy * box.h + m.y0);
    const double kx = m.xx * box.w / src.w, ky = m.yy * box.h / src.h;
    cairo_region_t* changed = cairo_region_create();
    for (const TargetSurface::Block& block : *drawn.ChangedBlocks()) {
      const int x0 = std::max(left, static_cast<int>(std::floor((block.x0 - kReach - src.x) * kx + m.x0)));
      const int x1 = std::min(right, static_cast<int>(std::ceil((block.x1 + kReach - src.x) * kx + m.x0)));
      const int y0 = std::max(top, static_cast<int>(std::floor((block.y0 - kReach - src.y) * ky + m.y0)));
      const int y1 = std::min(bottom, static_cast<int>(std::ceil((block.y1 + kReach - src.y) * ky + m.y0)));
      if (x0 >= x1 || y0 >= y1) continue;
      const cairo_rectangle_int_t r{x0, y0, x1 - x0, y1 - y0};
      cairo_region_union_rectangle(changed, &r);
    }
    // Cairo fixes a transformed source's sampling grid by the middle of
    // what it paints: the painted region spans the whole box (its first
    // and last pixels, which sample the clear), so that every pixel is
    // sampled exactly as a painting of the whole box samples it.
    if (!cairo_region_is_empty(changed)) {
      const cairo_rectangle_int_t corners[2] = {{left, top, 1, 1}, {right - 1, bottom - 1, 1, 1}};
      for (const cairo_rectangle_int_t& corner : corners) cairo_region_union_rectangle(changed, &corner);
    }
    const cairo_rectangle_int_t whole{left, top, right - left, bottom - top};
    cairo_region_t* clear = cairo_region_create_rectangle(&whole);
    cairo_region_subtract(clear, changed);
    const auto addRegion = [this](const cairo_region_t* region) {
      for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        cairo_rectangle(f_.cr, r.x, r.y, r.width, r.height);
      }
    };
    cairo_save(f_.cr);
    cairo_identity_matrix(f_.cr);
    // The premultiplied pixel as Cairo's straight colour, which it
    // premultiplies back to the same bytes.
    const uint32_t fill = *drawn.fill();
    const double a = static_cast<double>(fill >> 24);
    cairo_set_source_rgba(f_.cr, ((fill >> 16) & 0xff) / a, ((fill >> 8) & 0xff) / a, (fill & 0xff) / a, a / 255);
    addRegion(clear);
    cairo_fill(f_.cr);
    // The path, unlike the matrix, outlasts the restore (in device space).
    const bool any = !cairo_region_is_empty(changed);
    if (any) addRegion(changed);
    cairo_restore(f_.cr);
    if (any) cairo_clip(f_.cr);
    cairo_region_destroy(clear);
    cairo_region_destroy(changed);
    return any;
  }

  const Frame& f_;
  picture::TextPainter& text_;
  picture::SurfaceCache& surfaces_ = picture::SurfaceCache::Instance();
  std::vector<Deferred> deferred_;
  std::vector<Clip> clips_;
  size_t sequence_ = 0;
};

// Set while a picture of the screen renders its cameras, which it has laid
// the canvases out for already.
bool g_canvasesLaidOut = false;

// The enabled camera on a ScreenSpaceCamera canvas's object or above it.
const Camera* HolderOf(const Canvas& canvas) {
  for (const SceneObject* o = canvas.gameObject(); o; o = o->parent())
    if (const auto* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

void SortForDrawing(std::vector<const Canvas*>& canvases) {
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
}

// The screen-space root canvases a camera shows, or (camera null) the ones
// only the screen shows, in draw order.
std::vector<const Canvas*> RootCanvasesOf(const Camera* camera) {
  std::vector<const Canvas*> out;
  for (const Canvas* canvas : Canvas::allCanvases()) {
    if (!canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) continue;
    const Camera* holder = canvas->renderMode() == RenderMode::ScreenSpaceCamera ? HolderOf(*canvas) : nullptr;
    if (holder == camera) out.push_back(canvas);
  }
  SortForDrawing(out);
  return out;
}

// The world-space root canvases a camera draws, in draw order: those on a
// layer its culling mask holds. A camera that holds screen-space canvases is
// an interface camera: it presents those canvases flat and projects nothing
// of the world, so it draws none.
std::vector<const Canvas*> WorldCanvasesOf(const Camera& camera) {
  std::vector<const Canvas*> out;
  const std::vector<Canvas*> all = Canvas::allCanvases();
  for (const Canvas* canvas : all)
    if (canvas->isRootCanvas() && canvas->renderMode() == RenderMode::ScreenSpaceCamera && HolderOf(*canvas) == &camera)
      return out;
  for (const Canvas* canvas : all) {
    if (!canvas->isRootCanvas() || canvas->renderMode() != RenderMode::WorldSpace) continue;
    const int layer = canvas->gameObject()->layer();
    if (layer >= 0 && layer < 32 && (camera.cullingMask() & (1 << layer)) != 0) out.push_back(canvas);
  }
  SortForDrawing(out);
  return out;
}

// Maps the screen onto `pixelRect` (lower-left origin) of a surface `height` high.
cairo_matrix_t ScreenTo(Rect pixelRect, int surfaceHeight) {
  const double sw = std::max(1, Screen::width()), sh = std::max(1, Screen::height());
  const double sx = pixelRect.width / sw, sy = pixelRect.height / sh;
  const double top = surfaceHeight - (pixelRect.y + pixelRect.height);
  cairo_matrix_t m;
  cairo_matrix_init(&m, sx, 0, 0, -sy, pixelRect.x, top + sy * sh);
  return m;
}

void DrawCanvases(cairo_t* cr, const std::vector<const Canvas*>& canvases, const cairo_matrix_t& world) {
  if (canvases.empty()) return;
  picture::TextPainter text(cr);
  Frame frame{cr, world};
  TreePainter painter(frame, text);
  for (const Canvas* canvas : canvases) painter.DrawRoot(*canvas);
}

// World-space canvases as `camera` sees them, on a surface `surfaceHeight` high.
void DrawThrough(cairo_t* cr, const Camera& camera, const std::vector<const Canvas*>& canvases, int surfaceHeight) {
  if (canvases.empty()) return;
  picture::TextPainter text(cr);
  Frame frame{cr, {}, &camera, static_cast<double>(surfaceHeight)};
  cairo_matrix_init_identity(&frame.world);
  TreePainter painter(frame, text);
  // Only what falls inside the camera's pixel rect.
  const Rect r = camera.pixelRect();
  cairo_save(cr);
  cairo_rectangle(cr, r.x, surfaceHeight - r.yMax(), r.width, r.height);
  cairo_clip(cr);
  for (const Canvas* canvas : canvases) painter.DrawRoot(*canvas);
  cairo_restore(cr);
}

void ClearCamera(cairo_t* cr, const Camera& camera, int surfaceHeight) {
  if (camera.clearFlags() != CameraClearFlags::SolidColor && camera.clearFlags() != CameraClearFlags::Skybox) return;
  const Rect r = camera.pixelRect();
  const Color c = camera.backgroundColor();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f));
  cairo_rectangle(cr, std::lround(r.x), surfaceHeight - std::lround(r.yMax()), std::lround(r.xMax()) - std::lround(r.x),
                  std::lround(r.yMax()) - std::lround(r.y));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Whether a control greys `graphic` out: one on its own object, or one
// above it that names it as its target.
bool GreyedOut(const Graphic& graphic) {
  for (const SceneObject* o = graphic.gameObject(); o; o = o->parent())
    for (int i = 0; i < o->componentCount(); ++i)
      if (const auto* control = SceneObject::As<Selectable>(o->GetComponentAt(i));
          control && control->GreysOut(graphic))
        return true;
  return false;
}

// The fade the canvas groups above `object` (itself left out) give it.
float GroupAlphaAbove(const SceneObject* object) {
  float alpha = 1;
  for (const SceneObject* o = object->parent(); o; o = o->parent()) {
    const CanvasGroup* group = EnabledOn<CanvasGroup>(o);
    if (!group) continue;
    alpha *= group->alpha();
    if (group->ignoreParentGroups()) break;
  }
  return alpha;
}

// Whether the graphic leaves pixels: some opacity, an area, and for a text
// a glyph that is not blank.
bool Leaves(const Graphic& graphic, float groupAlpha) {
  if (graphic.color().a * graphic.canvasRendererAlpha() * groupAlpha <= 0) return false;
  const RectTransform* rt = graphic.gameObject()->GetComponent<RectTransform>();
  if (!rt) return false;
  const Rect r = rt->rect();
  if (!(r.width > 0) || !(r.height > 0)) return false;
  const Vector3 scale = graphic.gameObject()->lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  if (const auto* image = SceneObject::As<Image>(&graphic))
    return image->type() != Image::Type::Filled || image->fillAmount() > 0;
  if (const auto* label = SceneObject::As<Text>(&graphic)) {
    const Text::Layout layout = label->CurrentLayout();
    for (const Text::Line& line : layout.lines)
      for (size_t i = line.start; i < line.end; ++i) {
        const char32_t ch = layout.parsed.glyphs[i].ch;
        if (ch != U' ' && ch != U'\t' && ch != U'\n' && ch != U'\r' && ch != U'\u3000') return true;
      }
    return false;
  }
  return true;
}

bool TreeLeaves(const SceneObject* object, float alpha) {
  if (!object->activeInHierarchy()) return false;
  if (const CanvasGroup* group = EnabledOn<CanvasGroup>(object))
    alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
  if (const Graphic* graphic = EnabledOn<Graphic>(object); graphic && Leaves(*graphic, alpha)) return true;
  for (int i = 0; i < object->childCount(); ++i)
    if (TreeLeaves(object->GetChild(i), alpha)) return true;
  return false;
}

}  // namespace

bool PictureRenderer::ShowsAnything(const SceneObject& root) { return TreeLeaves(&root, GroupAlphaAbove(&root)); }

const std::string& PictureRenderer::FontFamily() { return picture::TextPainter::FontFamily(); }

void PictureRenderer::ResetCaches() {
  picture::SurfaceCache::Instance().Clear();
  picture::TargetSurface::ClearPool();
  picture::TextPainter::ClearShaped();
}

void picture::DrawScreen(cairo_t* cr, int width, int height) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  std::vector<const Camera*> cameras;
  for (const Camera* camera : Camera::allCameras())
    if (!camera->targetTexture()) cameras.push_back(camera);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  for (const Camera* camera : cameras) {
    ClearCamera(cr, *camera, height);
    DrawThrough(cr, *camera, WorldCanvasesOf(*camera), height);
    DrawCanvases(cr, RootCanvasesOf(camera), ScreenTo(camera->pixelRect(), height));
  }
  DrawCanvases(cr, RootCanvasesOf(nullptr),
               ScreenTo(Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, height));
}

void picture::RenderScreenOnto(cairo_surface_t* surface) {
  PictureRenderer::FontFamily();  // a missing font stops here, before anything is drawn
  // The cameras that draw into textures render first, as every frame of the
  // engine would, so that a raw image showing a target (the world camera's
  // scaled scene among them) shows what that camera sees now.
  std::vector<Camera*> targeted;
  for (Camera* camera : Camera::allCameras())
    if (camera->targetTexture()) targeted.push_back(camera);
  std::stable_sort(targeted.begin(), targeted.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  // The canvases are laid out once for the whole picture, before the
  // cameras render (drawing changes no layout), rather than again by each
  // camera's draw.
  Canvas::ForceUpdateCanvases();
  {
    struct LaidOut {
      LaidOut() { g_canvasesLaidOut = true; }
      ~LaidOut() { g_canvasesLaidOut = false; }
    } laidOut;
    for (const Ref<Camera>& camera : std::vector<Ref<Camera>>(targeted.begin(), targeted.end()))
      if (camera) camera->Render();
  }
  cairo_t* cr = cairo_create(surface);
  picture::DrawScreen(cr, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

std::vector<uint8_t> picture::CoverageOf(const Graphic& graphic, float groupAlpha, bool shapeOnly, Rect region,
                                         int* width, int* height) {
  *width = std::max(1, static_cast<int>(std::ceil(region.width)));
  *height = std::max(1, static_cast<int>(std::ceil(region.height)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, *width, *height);
  cairo_t* cr = cairo_create(surface);
  // World (screen pixels, y up) to the region's pixels from its top left.
  Frame frame{cr, {}};
  cairo_matrix_init(&frame.world, 1, 0, 0, -1, -region.x, region.y + region.height);
  {
    picture::TextPainter text(cr);
    TreePainter painter(frame, text);
    painter.DrawAlone(graphic, groupAlpha, shapeOnly);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  std::vector<uint8_t> alpha(static_cast<size_t>(*width) * static_cast<size_t>(*height));
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < *height; ++y)
    std::copy_n(data + static_cast<ptrdiff_t>(y) * stride, *width, alpha.begin() + static_cast<ptrdiff_t>(y) * *width);
  cairo_surface_destroy(surface);
  return alpha;
}

int picture::ScreenWidth() { return std::max(1, Screen::width()); }
int picture::ScreenHeight() { return std::max(1, Screen::height()); }

PixelBuffer PictureRenderer::RenderScreen() {
  const int width = picture::ScreenWidth(), height = picture::ScreenHeight();
  // One surface of the screen's size serves every picture (it is painted
  // over whole each time).
  static std::optional<Surface> kept;
  if (!kept || kept->width() != width || kept->height() != height) kept.emplace(width, height);
  picture::RenderScreenOnto(kept->get());
  return kept->ToPixels();
}

void PictureRenderer::DrawCamera(const Camera& camera, RenderTexture& target) {
  const std::vector<const Canvas*> canvases = RootCanvasesOf(&camera);
  const std::vector<const Canvas*> world = WorldCanvasesOf(camera);
  if (canvases.empty() && world.empty()) return;
  FontFamily();
  if (!g_canvasesLaidOut) Canvas::ForceUpdateCanvases();
  const int width = target.width(), height = target.height();
  if (!target.Create() || width <= 0 || height <= 0) return;
  // The target's contents as a surface: the one a camera drew on before
  // (still what it holds), its clear colour, or its pixels. The drawing
  // stays on the surface until something reads the pixels.
  std::shared_ptr<const picture::TargetSurface> drawn =
      std::dynamic_pointer_cast<const picture::TargetSurface>(target.pendingContents());
  if (!drawn || drawn->surface().width() != width || drawn->surface().height() != height) {
    Surface surface = picture::TargetSurface::Take(width, height);
    std::optional<uint32_t> fill;
    if (const std::optional<Color32>& colour = target.uniformContents())
      fill = surface.Fill(*colour);
    else
      surface.Load(target.pixels());
    drawn = std::make_shared<const picture::TargetSurface>(std::move(surface), fill);
  }
  drawn->Touch();
  cairo_t* cr = cairo_create(drawn->surface().get());
  DrawThrough(cr, camera, world, height);
  DrawCanvases(cr, canvases, ScreenTo(camera.pixelRect(), height));
  cairo_destroy(cr);
  target.SetPendingContents(std::move(drawn));
}

void PictureRenderer::Install() {
  // The font is loaded now rather than in the frame that first draws a text
  // (a window's backdrop capture); without one, the first render says so.
  try {
    picture::TextPainter::Prepare();
  } catch (const PictureError&) {
  }
  Camera::SetDrawHook([](Camera& camera, RenderTexture& target) { DrawCamera(camera, target); });
}

}  // namespace engine
