#pragma once
// WinCampTransportation: the HUD's escort panel ("camp_ui"/
// "CampTransportation"), made hidden with the HUD. While the player's own
// escort runs it shows the destination as an underlined link (a tap walks
// to the commit NPC and opens the hand-in), the star level, how often the
// escort was robbed and what that cost, and a give-up button (sent at once;
// the panel hides on the answer). It also tips how a robbery ended.
//
// The HUD reaches it by named calls: "ControlCampTransportation" (bool) and
// "CheckCampTransportation" (shown when the player has a camp and a running
// task).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class SceneObject;
}

class WinCampTransportation : public WinPlug {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<bool> kControlCampTransportation{"ControlCampTransportation"};
  static constexpr engine::MessageKey<> kCheckCampTransportation{"CheckCampTransportation"};
  static constexpr const char* kClassName = "WinCampTransportation";
  static constexpr float kTipSeconds = 5;
  // Robberies beyond this count cost as much as this many.
  static constexpr int32_t kRateRows = 3;

  WinCampTransportation() = default;
  WinCampTransportation(const WinCampTransportation& other) : WinPlug(other) {}

  int32_t gotoCityID = 0;
  std::vector<float> destinationPos;

  void ControlCampTransportation(bool show);
  void CheckCampTransportation();
  void Init();
  void CreateLink(std::function<void()> action);
  void ClickGo();
  void OpenPlane();
  void ClickResign();
  bool shown() const;

  void CampTransAbort();
  void CampTransRobFinished(std::any message);

  // The underline's text: the unit repeated once more than the link's width
  // holds it (rounded half to even).
  static std::string UnderlineText(const std::string& unit, float width, float unitWidth);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

namespace CampTransportationPanel {
void Register();
}
