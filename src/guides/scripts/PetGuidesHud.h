#pragma once
// PetHudGuide: what the pet guides share. Each of them starts on the HUD,
// leads through the switch button (when the lower-right group is folded
// away) to the pet button and then follows the pet window and its pages.
//
// The HUD opening: with the group folded the hand goes on the switch
// button, else on the pet button, each only once the group has stopped
// sliding; after the switch tap the pet button is pointed at when the
// slide ends ("HomeSwitchMoveFinish"). A forced guide (the row's `isforce`
// above 0) lays the 150 mask over every hand it shows and passes the tap on
// to the control's first pointer-trigger entry itself; a soft guide only
// points, and the player's own tap works the control.
//
// Ends shared by the scripts: the return to the HUD after the pet window
// was entered (complete and close) and the HUD hidden while the mask window
// is up (close unreported). Waits for a window or control poll until it
// comes.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "guides/GuideBase.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine
class WinHome;
class WinPet;
class MainWin;

class PetHudGuide : public GuideBase {
 public:
  static constexpr const char* kSwitch = "MasterControl/RightDown/BT_Switch";
  static constexpr const char* kPetBtn = "MasterControl/RightDown/Mask/ButtonGroup/BT_Pet";
  static constexpr const char* kWarehouse = "bg/down/bg/warehouse";
  static constexpr const char* kPetBack = "bg/top/btn_back";
  static constexpr engine::Vector2 kHudTalkPos{398, -174};

  explicit PetHudGuide(Row row);
  void Close() override;

  // The guide's own mode: above 0 every hand is masked and the guide works
  // the control itself.
  int32_t isforce = 0;

 protected:
  // How the HUD stage behaves; each script sets what differs from these.
  struct HudPlan {
    std::string switchTalk = "-1004516";
    std::string petTalk = "-1004519";
    // The pet button's talk once the switch was tapped.
    std::string petTalkAfterSwitch = "-1004519";
    // Above 0: a slide running longer than this at the switch button closes
    // the guide; at the pet button the hand shows anyway.
    double slideLimit = 0;
    // Forced: the switch (pet) tap goes through WinHome's own method,
    // SwitchBtnGroup (ClickPet), instead of the control's trigger entry.
    bool switchThroughHome = false;
    bool petThroughHome = false;
    // The "HomeSwitchMoveFinish" listener stays: every later slide end
    // points at the pet button again.
    bool keepSlideListener = false;
    // After the switch tap the pet button is pointed at at once, without
    // waiting for the slide's end.
    bool petAtOnceAfterSwitch = false;
    // After the slide the HUD button is looked up again and a missing one
    // closes the guide; off, the button taken before the slide is pointed
    // at, and when it is gone the step ends without a display.
    bool lookUpAfterSlide = true;
    // After the switch tap the guide lets go of the switch button and a
    // routine of its own waits out the slide, then looks the pet button up;
    // a missing one ends the step without a display.
    bool waitSlideAfterSwitch = false;
    // The switch tap clears the guide window's display itself; off, only
    // what the tapped hand takes with it goes (the window's own tap
    // handling hides the talk and the hand).
    bool hideOnSwitch = true;
  };
  HudPlan hud;

  // --- HUD ---
  // Takes the HUD and says whether it is the focused normal window with its
  // master control shown.
  bool HomeFocused();
  // Switch or pet button by the group's state; false (the guide closed)
  // when the control is missing.
  bool SwitchOrPetGuide();
  // The first step from the HUD: a HUD that is not focused (before or
  // after the guide's window opens) closes the guide; else the switch or pet
  // button. False when the guide closed.
  bool StartFromHome();
  engine::Routine DelayGuide(bool switchButton);
  void ClickSwitchBtn(engine::PointerEventData& e);
  void DelayClickSwitch();
  engine::Routine WaitSwitchAniFinish();
  void ClickPetBtn(engine::PointerEventData& e);
  // What follows the pet-button tap; by default the pet-window wait.
  virtual void AfterPetButton();
  // The pet-window stage's first routine, started on the pet-button tap or
  // when the pet window takes the focus by another route.
  virtual engine::Routine WaitPetWinOpen();
  void StartPetWinWait();
  bool petWaitStarted() const { return petWaitStarted_; }

  // "FocusMainWindowChanged": a pet window taking the focus starts the
  // pet-window stage once.
  void ListenFocusWinPet();
  // "WinhomeUIShowOrHide" false while the mask window is up: close.
  void ListenHomeHidden();
  // "FocusMainWindowChanged" with `home` focused: complete and close.
  // `anyHome` accepts any HUD rather than the one taken at start.
  void ListenReturnHome(bool anyHome = false);

  // --- Steps ---
  // Talk and hand on `target`, masked in forced mode (or when `force` says
  // so); its tap runs `callback`. With `handUnder` the hand stands under
  // that object at `target`'s canvas point.
  void Point(engine::SceneObject* target, const std::string& talk, engine::Vector2 pos,
             std::function<void(engine::PointerEventData&)> callback, int force = -1,
             engine::SceneObject* handUnder = nullptr);
  // A talk without a hand (text ids are negative numbers, other texts show
  // as they stand).
  void Talk(engine::Vector2 pos, const std::string& talk);
  // Forced mode: the pointed control's first trigger entry runs.
  void PassOn();
  void HideAll();
  void CompleteAndClose();
  // A control under a window's root, when it is there (and active in the
  // hierarchy when `active`).
  static engine::SceneObject* Under(engine::Component* window, const std::string& path, bool active = false);
  static MainWin* Focus();
  static MainWin* OpenedWindow(const char* type);
  // Waits, frame by frame, for the pet window (kept in winpet).
  engine::Routine AwaitPetWindow();

  engine::Ref<WinHome> winHome;
  engine::Ref<WinPet> winpet;

 private:
  bool petWaitStarted_ = false;
};
