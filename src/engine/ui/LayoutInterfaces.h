#pragma once
// The layout interfaces. A layout pass (LayoutRebuilder) runs in four
// steps over a subtree:
//   1. CalculateLayoutInputHorizontal on every ILayoutElement, children
//      before parents (a group's sizes come from its children's);
//   2. SetLayoutHorizontal on every ILayoutController, parents before
//      children (self controllers such as ContentSizeFitter first on each
//      object, then groups that place the children);
//   3. and 4. the same for the vertical axis, which may depend on the
//      widths just set (wrapped text).
// Sizes: a negative min/preferred/flexible value means "no opinion"; among
// the elements of one object the highest layoutPriority with an opinion
// wins, and equal priorities take the largest value (LayoutUtility).

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Places its children (layout groups).
class ILayoutGroup : public ILayoutController {};
// Sizes its own rectangle (content size fitters).
class ILayoutSelfController : public ILayoutController {};

// An element a parent group leaves out (LayoutElement::ignoreLayout).
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
