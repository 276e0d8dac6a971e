#pragma once
// NetConnectWindow: the reconnect window ("Waitting" of "commonui"), shown
// on the Top layer while a server connection is being re-established. The
// window manager opens it once on the first "Net_Connecting" and from then
// on only shows and hides it (WindowManager::NetConnectingShowNetConnectWin
// and HideNetConnectWin). On its first frame it runs the manager's dots
// routine on its child "Text" with the text "-400414"; every fifth frame it
// hides itself when no client is still reconnecting.
//
// Threads: main thread only.

#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Text;
}

class NetConnectWindow : public MainWin {
 public:
  static constexpr const char* kTextId = "-400414";

  NetConnectWindow() = default;
  NetConnectWindow(const NetConnectWindow& other) : MainWin(other) {}

  engine::Ref<engine::Text> text;

  void Show(std::string content);

 protected:
  void Start() override;
  void Update() override;
};
