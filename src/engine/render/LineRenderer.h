#pragma once
// engine::LineRenderer: a polyline as data: its points (in world space, or
// in the object's space when useWorldSpace is false), widths and colours at
// both ends, and whether it closes into a loop. Its bounds hold every point,
// grown by half the wider end.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(int count);
  // std::out_of_range for an index outside 0..positionCount-1.
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);
  const std::vector<Vector3>& GetPositions() const { return positions_; }
  // Replaces every point (the count follows).
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color color) { endColor_ = color; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool value) { useWorldSpace_ = value; }
  bool loop() const { return loop_; }
  void SetLoop(bool value) { loop_ = value; }

  Bounds bounds() const override;

 private:
  friend void RegisterRenderTypes();
  std::vector<Vector3> positions_;
  float startWidth_ = 1;
  float endWidth_ = 1;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
