#pragma once
// The developer overlays and test panels, placed by scenes and window
// templates; nothing in the client's own flow opens them.
//
//   FPS               the frame rate, the three connections' delays and
//                     heartbeat waits, and the memory, while the graphics
//                     settings' frame-rate switch is on;
//   DebugTip          a text overlay others append to;
//   EditorShowBorder  the polygon border of a map region (its children are
//                     the corners), kept on the ground and painted into the
//                     map's mask texture;
//   WinTestBattleSet  the test battle panel (message 100001);
//   WinWeatherTest    the weather panel;
//   ScrollTest, SliderTest  components without behaviour.
//
// The sky is the engine's sky system; the graphics settings, the map
// scene's weather control and the launcher flag live above this library and
// are read through DevToolHooks, which the client installs at start-up; an
// empty hook reads as off or does nothing.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "net/EventKey.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class Text;
class LineRenderer;
class PixelTexture2D;
class Toggle;
class InputField;
class Dropdown;
class Scrollbar;
}  // namespace engine

namespace Config {
struct MapData;
}

namespace Pb {
class CreateTestBattle;
}

struct DevToolHooks {
  // GraphicSettings.showfps.
  std::function<bool()> showfps;
  // Whether the current map scene is in battle.
  std::function<bool()> inBattle;
  void Reset() { *this = DevToolHooks{}; }
};
inline DevToolHooks devToolHooks;

class FPS : public engine::Component {
 public:
  FPS() = default;
  FPS(const FPS& other) : engine::Component(other) {}
  static inline float fps = 30;
  engine::Ref<engine::Text> text;
  int64_t frames = 0;
  double lastRateTime = 0;
  double lastTextTime = 0;
  // Processor time used since the previous call, in seconds times 100.
  static int ReadCPUPC();
  static void ResetCPUClock();

 protected:
  void Start() override;
  void Update() override;
};

class DebugTip : public engine::Component {
 public:
  DebugTip() = default;
  DebugTip(const DebugTip& other) : engine::Component(other) {}
  static inline engine::Ref<DebugTip> instance;
  engine::Ref<engine::Text> text;
  static void Append(const std::string& txt);
  static void Clear();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class EditorShowBorder : public engine::Component {
 public:
  EditorShowBorder() = default;
  EditorShowBorder(const EditorShowBorder& other);
  // The region id (the game's field `id`; that name is the engine object's id here).
  int64_t regionId = 0;
  engine::Color32 color{255, 0, 0, 255};
  bool circle = true;
  std::string center;
  int64_t lastFrame = -1000;
  std::vector<float> polyX, polyZ;

  static engine::Color32 RegionColor(int64_t id);
  // Paints the region into the map's mask texture; the caller applies it.
  void SaveTo(engine::PixelTexture2D& texture, const Config::MapData& nowMap);
  bool pointInPolygon(float x, float z) const;
  // One refresh of the corners and the line (the frame gate aside).
  void Refresh();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::LineRenderer> line_;
};

// The test battle request of the panel's fields, or none when an entry is
// not a number (the panel then tips "-300447").
struct TestBattleRequest {
  static std::optional<Pb::CreateTestBattle> Build(bool toggleOn, const std::string& pets,
                                                   const std::string& petLevels, const std::string& monsters,
                                                   const std::string& monsterLevels);
};

// The test battle panel: whether a battle of the player's choosing starts is
// the server's decision.
class WinTestBattleSet : public WinPlug {
 public:
  static constexpr const char* kTipBadEntry = "-300447";
  WinTestBattleSet() = default;
  WinTestBattleSet(const WinTestBattleSet& other) : WinPlug(other) {}

  void SetSubmit();
  void SetCancel();

 protected:
  void Start() override;
};

class WinWeatherTest : public WinPlug {
 public:
  // What the panel tells the map scenes above it on the bus. A weather was
  // chosen: the map's own weather control stops (MapWorld's
  // DisableSystemWeather).
  static constexpr EventKey<> kWeatherChosenEvent{"DevTools_WeatherChosen"};
  // The panel closed: the map's own weather control runs again and the
  // current map scene applies its weather at once.
  static constexpr EventKey<> kWeatherReleasedEvent{"DevTools_WeatherReleased"};

  WinWeatherTest() = default;
  WinWeatherTest(const WinWeatherTest& other) : WinPlug(other) {}
  std::string weatherName;
  int hour = 0;
  void Show();
  void OnButton();
  void OnExit();
  void OnTypeChosen(int position);
  void OnHourChosen(int position);

 protected:
  void Start() override;

 private:
  void ShowFirstHour();
};

class ScrollTest : public engine::Component {
 public:
  ScrollTest() = default;
  ScrollTest(const ScrollTest& other) : engine::Component(other) {}
  engine::Ref<engine::Scrollbar> scrollbar;

 protected:
  void Start() override;
};

class SliderTest : public engine::Component {
 public:
  SliderTest() = default;
  SliderTest(const SliderTest& other) : engine::Component(other) {}
};

// Registers the overlays, the border editor, the two test panels and the
// two empty test components. Idempotent.
void RegisterDevTools();
