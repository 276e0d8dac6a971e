#pragma once
// WindowTip: the floating text tip. WindowManager::ShowTip makes one from
// the "Tip" template as "TipPanel" on the IndependentUI layer, lets it rise
// and fade and destroys it after its display time; the text is the child
// "bg/Text" (found when the component is added), the background the image
// of "bg" unless the template names one. The setters restyle a tip and
// return it, so calls chain. The tip takes itself off the manager's list
// when its object is destroyed.
//
// Threads: main thread only.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

class WindowTip : public engine::Component {
 public:
  enum class WindowBgStyle : int { none = 0, BOX1 = 1 };

  WindowTip() = default;
  WindowTip(const WindowTip& other) : engine::Component(other), defwh(other.defwh) {}

  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Text> text;
  // The object whose "savebg/box1" image supplies a background sprite.
  engine::Ref<engine::SceneObject> newobj;
  engine::Vector2 defwh{500, 300};

  WindowTip* SetText(std::string txt);
  // The tip's local z := layer (x and y kept).
  WindowTip* SetLayer(float layer);
  WindowTip* SetWindowBg(WindowBgStyle style);
  WindowTip* SetWindowBg(std::shared_ptr<engine::Sprite> sprite);
  WindowTip* SetWindowBgWH(engine::Vector2 size);
  WindowTip* SetWindowBglocalPosition(engine::Vector3 pos);
  // Alignment, wrap and truncate; `fontsize` is not used.
  WindowTip* SetWindowTextTyle(engine::TextAnchor textAnchor, int fontsize);
  void CloseWindow();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
