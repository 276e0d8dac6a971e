#pragma once
// WinDye: the dye panel of one fashion (a shop fashion cell): its icon and
// name, the colour toggles of "Bg/ColorPanel" (named by colour) and the
// chosen-colour and random-colour choices. Choosing a colour tips "-300486"
// with its name and writes the requirement "需要：<colour>*<dyeing_num>".
// The dye buttons do nothing yet: the colour code a toggle stands for is
// not known, so no dye request is sent. A click on "Mask" closes it.
//
// Nothing opens it yet; an opener creates it and calls InitPanel before it
// starts.
//
// Threads: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ClothesMainData;
}
class FashionItem;

class WinDye : public MainWin {
 public:
  static constexpr const char* kClassName = "WinDye";

  static void Register();

  void InitPanel(const FashionItem& FI);
  void OnSelectFashionColor(bool isOn);
  void OnSelectColor(const std::string& current);

  const std::shared_ptr<Config::ClothesMainData>& Shown() const { return _row; }

 protected:
  void Start() override;

 private:
  std::shared_ptr<Config::ClothesMainData> _row;
  std::string Icon;
  engine::Ref<engine::SceneObject> _mask, _icon, _name, _colorPanel, _requirement;
};
