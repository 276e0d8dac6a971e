#pragma once
// WinRuleDic: the common rules pop-up that help buttons all over the game
// open with a rule text of their own:
//
//   WindowManager::Instance()->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic")
//       ->SetParam(std::vector<std::any>{0, text}).SetShowCoverBack(false).Open();
//
// The parameter is {layout type (int), rule text (string)}. Type 0 is the
// small panel (text "Body/Bg_1/Bg_2/Dic"), type 1 a large scrolling one
// ("Body/Scroll View/Viewport/Content/Dic", templates "TipPanel_Large" and
// "TipPanel_LuckyWheel"). Any other type finds no text field and shows
// nothing; no parameter gives an empty small panel. A click anywhere on the
// window closes it.
//
// Threads: main thread only.

#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class WinRuleDic : public MainWin {
 public:
  WinRuleDic() = default;
  WinRuleDic(const WinRuleDic& other) : MainWin(other) {}

  std::string dic;
  int type = 0;
  engine::Ref<engine::SceneObject> bg;
  engine::Ref<engine::Text> text;

  void OnInit(std::any _param) override;

 protected:
  void Start() override;

 private:
  void OnClickClose(engine::PointerEventData& data);
};
