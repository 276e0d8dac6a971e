#pragma once
// The graphics settings panel and the quick quality bar: two windows over
// the quality state of GraphicSettings.
//
// The panel (registered as the window class "GraphicSettings", created from
// commonui/GraphicSetting without a cover) shows every preset value and
// several engine-wide values as toggles, toggle groups, drop-downs and
// number steppers under "background/Scroll View/Viewport/Content", applies
// each change at once, resets everything to the presets and shows a device
// information text. It is a hidden tool: the chat "/set", the sixth empty
// gift-code confirm and the quick bar's "Set" (OpenPanel) open it. While it
// is open the quick bar is hidden. (The C++ class cannot share the name of the static settings
// class; the window class name stays "GraphicSettings".)
//
// The quick bar (GraphicSettingsQuick) is a draggable bar with one button
// per level, "Set" and "Weather"; dropped on the right half of the screen
// it docks right with its switch button last.
//
// Binding rules: a toggle's listeners are replaced after its state is set
// (setting it fires nothing); a group's toggle i stands for value i (a
// group with more toggles than values binds as many as there are values
// and then throws, which ends the rest of that binding); a drop-down's index is set before its listener is replaced;
// a stepper exists only on an active object and is made anew each time.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "ui/windows/MainWin.h"
#include "world/GraphicSettings.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

class GraphicSettingsPanel : public MainWin {
 public:
  static constexpr const char* kClassName = "GraphicSettings";
  static constexpr const char* kContentPath = "background/Scroll View/Viewport/Content";
  static inline engine::Ref<GraphicSettingsPanel> Instance;

  engine::Ref<engine::SceneObject> settingsRoot;
  engine::Ref<engine::SceneObject> infoPanel;

  // Opens the panel (commonui/GraphicSetting, no cover).
  static void OpenPanel();
  void ResetUI();
  static std::string GetSysInfo();

  void SetupToggle(const std::string& path, bool isOn, std::function<void(bool)> handler);
  void SetupToggleGroup(const std::string& path, const std::vector<int32_t>& values, int32_t current,
                        std::function<void(int32_t)> handler);
  void SetupDropDown(const std::string& path, const std::vector<int32_t>& values, int32_t current,
                     std::function<void(int32_t)> handler);
  void SetupNumberModify(const std::string& path, int32_t min, int32_t max, int32_t step, int32_t divRatio,
                         int32_t value, std::function<void(int32_t)> handler);

  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* Control(const std::string& path) const;
};

class GraphicSettingsQuick : public MainWin,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
 public:
  static inline engine::Ref<GraphicSettingsQuick> Instance;
  static constexpr const char* kQualityButtons[4] = {"QualityUltra", "QualityGood", "QualityNormal", "QualityLow"};

  engine::Ref<engine::RectTransform> tran;
  bool _expand = false;
  bool onleft = true;
  bool showweather = false;
  engine::Vector2 startPos;
  engine::Vector2 startMousePos;
  engine::Vector2 startMousePosRect;

  bool expand() const { return _expand; }
  void Setexpand(bool value);
  void UpdateUI();
  void SetQuality(GraphicSettings::Level level);

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RefreshCaption();
  void SwitchWeather();
  engine::Vector2 CanvasPoint(engine::Vector2 screen) const;
};
