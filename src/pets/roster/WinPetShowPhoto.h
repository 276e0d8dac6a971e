#pragma once
// WinPetShowPhoto: one unlocked practice photo (tidbit) with a spinning,
// growing, fading-in entrance and its share button, which sends on every
// press; the answer closes the window.
//
// Threads: main thread only.

#include <any>
#include <cstdint>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class NDCPractice;

class WinPetShowPhoto : public MainWin {
 public:
  WinPetShowPhoto() = default;
  WinPetShowPhoto(const WinPetShowPhoto& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> img, text0, img0, text1, share_btn;
  float rote = 0, scale = 0, colors = 0;
  int32_t save_tidbitId = 0;
  engine::Ref<NDCPractice> modelPractice;

  static void Register();
  // Opens the window for a tidbit.
  static void Show(int32_t tidbitId);

  void OnInit(std::any param) override;
  void InitData();
  void OnShareClick();
  void RevPracticeShareTidbit(std::any);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
};
