#pragma once
// PrestigeDetial: the list of every camp prestige level ("camp_ui"/
// "PrestigePropertyDetial", opened without a cover by the camp, the
// mystery shop and the base-information panel): its range ("~" for no
// upper bound), the capture bonus and the shop discount ("-" for the full
// price), the name in its colour, or in a top-to-bottom gradient when the
// level has two. Filled once when it first becomes active; a tap on the
// mask closes it.
//
// Threads: main thread only.

#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct CampData;
}

class PrestigeDetial : public MainWin {
 public:
  static constexpr const char* kClassName = "PrestigeDetial";
  static constexpr const char* kDiscountText = "-300019";

  static void Register();

  // The texts of one level's row.
  static std::string UpperBound(const Config::CampData& level);
  static std::string CaptureBonus(const Config::CampData& level);
  static std::string Discount(const Config::CampData& level);

 protected:
  void Start() override;

 private:
  void Fill();

  engine::Ref<engine::SceneObject> Content, PropertyItem, mMask;
  bool _filled = false;
};
