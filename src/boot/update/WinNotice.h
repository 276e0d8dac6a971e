#pragma once
// WinNotice: the notice board (bundle "commonui", template "gameBBS"): one
// toggle per notice on the left ("background/left/bg/btns/temp" is the
// hidden row template), the selected notice's content on the right
// ("background/right/mask/content_bg/content"); "background/top/close"
// closes it. SetData sorts the notices (higher priority first, then higher
// id) and selects the first. The selected row's title is white in a brown
// outline, the others blue in a white one (the title's Outline carries the
// outline colour).
//
// Main thread only.

#include <vector>

#include "boot/update/Notices.h"
#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

class WinNotice : public MainWin {
 public:
  WinNotice() = default;
  WinNotice(const WinNotice& other) : MainWin(other) {}

  static void Register();

  void SetData(AllNotices notices);
  void OnClose();

 protected:
  void Awake() override;

 private:
  void OnToggle(engine::Toggle* toggle, const Notice& notice, bool on);
  std::vector<engine::Ref<engine::SceneObject>> rows_;
};
