#pragma once
// UILoading: the loading window shown while a map scene loads (bundle
// "commonui", template "loading", opened by WindowManager::CreateLoadingWin
// on the Top layer). Loaders set the target UILoading::value (0..1); the bar
// moves towards it: 0.15 per second below the target, 0.01 per second past
// it, 1 per second once the target is 1, holding at 0.99 until the target
// reaches 1. At 1, and no earlier than one real second after the bar
// started, the window resets value, clears isShow and hides itself
// (which broadcasts "winloginClose").
//
// Under publication review the window shows neither the logo nor a tip.
// Main thread only.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UILoading : public MainWin {
 public:
  static constexpr EventKey<> kWinLoginClose{"winloginClose"};

  static inline bool isShow = false;
  static inline float value = 0;
  static inline std::string tip;

  UILoading() = default;
  UILoading(const UILoading& other) : MainWin(other) {}

  static void Register();

  engine::Ref<engine::RectTransform> bg;
  engine::Ref<engine::Image> Logo;
  engine::Ref<engine::SceneObject> TipTypeTran;
  engine::Ref<engine::Text> TipText_1;
  engine::Ref<engine::Text> TipText_2;
  engine::Ref<engine::Image> handleVable;
  engine::Ref<engine::Text> vabletext;
  engine::Ref<engine::Text> txtTip;
  engine::Ref<engine::RectTransform> moveObj;
  float movelength = 0;
  float innervalue = 0;
  float slowSpeed = 0.01f;
  float fastSpeed = 0.15f;

  void SetEffectVisible(bool isshow) { (void)isshow; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Progress();
  void ShowInner();
  void ShowRandomTip();
  bool started_ = false;
};
