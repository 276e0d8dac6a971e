/*
 * Plays a plot row's lines in a window that clears other UI away while it is open. Start hides the
 * home HUD and the joystick, clicks advance the lines, and Close puts both back and broadcasts
 * kCloseEvent. OnInit has to come before Start, which reads PlotID.
 */
#include "drama/WinNarrationTalk.h"

#include "drama/DramaClips.h"
#include "engine/core/AnyParam.h"
#include "engine/ui/Text.h"
#include "net/Messenger.h"
#include "ui/windows/WindowManager.h"

namespace {

MainWin* OpenWindow(std::string_view type) {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? manager->GetWindow(type) : nullptr;
}

}  // namespace

void WinNarrationTalk::OnInit(std::any param) {
  // A parameter of another type leaves PlotID unchanged. With an id of 0 no reveal starts, and the
  // first click closes the window.
  if (const int32_t* id = engine::ParamCast<int32_t>(&param)) PlotID = *id;
}

void WinNarrationTalk::Start() {
  engine::SceneObject* text = gameObject()->Find("bg/playerInfo/Text");
  desc = engine::Ref<engine::Text>(text ? text->GetComponent<engine::Text>() : nullptr);
  bgBtn = engine::Ref<engine::SceneObject>(gameObject());
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinNarrationTalk::OnClick), UIType::CommonButton);
  DramaHud::ControlHomeActive(false, false);
  // Photo mode leaves as from its back button, the camera distance put back.
  if (MainWin* photo = OpenWindow("WinPhotograph")) photo->Invoke("ClosePhoto");
  HideJoyStick(false);
  if (PlotID != 0) initNarrationTalk();
}

void WinNarrationTalk::initNarrationTalk() { InitPlotLines(PlotID); }

void WinNarrationTalk::OnClick(engine::PointerEventData&) {
  if (talkIDList.empty()) {
    Close();
    return;
  }
  ClickLines(FirstLine(PlotID));
}

// The argument is the wanted visibility: false hides the joystick, true shows it.
void WinNarrationTalk::HideJoyStick(bool show) {
  if (MainWin* joystick = OpenWindow("WinJoyStick")) joystick->gameObject()->SetActive(show);
}

void WinNarrationTalk::Close() {
  // Keeps a repeated call from restoring the HUD and broadcasting again.
  if (closedOrClosing) return;
  MainWin::Close();
  DramaHud::ControlHomeActive(true, false);
  HideJoyStick(true);
  Messenger::Broadcast(kCloseEvent);
}
