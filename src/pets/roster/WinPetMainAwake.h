#pragma once
// WinPetMainAwake: the awakening page of the pet window (a plug-in of the
// hub WinPet). For the hub's shown pet it shows the six base values with
// their practice additions, the six practice-only rates, the core-attribute
// and abandoned-attack markers, the light grade, the unspent practice points and
// the practice button of the pet's practice state: go practising (opens the
// place window), the running countdown (quicken for diamonds after a
// confirmation) or collect the finished practice's reward. It follows the
// pet controller's one-second countdown through a subscription that ends
// with the page. The level, item and reward buttons carry red points; the
// reward button's check redraws the practice buttons. Quicken and collect
// send on every confirmed press.
//
// PetPracticeTips rides on the hub: the practice answers' tips (points
// gained, and half a second after the light tip the awakening light) and
// the photo window of a newly unlocked tidbit.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <string>

#include "protocol/pet/NDCPet.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/windows/WinPlug.h"

class NDCPractice;
class WinPet;

namespace Model {
class Pet;
}

class WinPetMainAwake : public WinPlug {
 public:
  WinPetMainAwake() = default;
  WinPetMainAwake(const WinPetMainAwake& other) : WinPlug(other) {}

  // The base slots' property ids, in slot order.
  static constexpr std::array<int32_t, 6> kBaseProperties = {1, 2, 3, 12, 4, 5};

  engine::Ref<WinPet> winPet;
  engine::Ref<NDCPet> modelPet;
  engine::Ref<NDCPractice> modelPractice;
  std::array<engine::Ref<engine::SceneObject>, 6> awake_property_texts0, awake_property_texts1;
  std::array<engine::Ref<engine::SceneObject>, 6> awake_hx_property_objs;
  std::array<engine::Ref<engine::SceneObject>, 2> awake_property_gjs;
  engine::Ref<engine::SceneObject> awake_property_text_sg, awake_property_text_xx;
  engine::Ref<engine::SceneObject> add_practice_btn, zr_practice_btn;
  std::array<engine::Ref<engine::SceneObject>, 3> practice_btns;

  static void Register();

  // The hub attaches the page (its parameter); none does nothing.
  void OnInit(std::any param) override;
  void InitPetAwakeData();
  // Redraws the practice buttons when `pet` is the shown pet.
  void ShowPetAwakePracticeBtn(Model::Pet& pet);

  // The countdown label: "{3}\n{0}:{1}:{2}" (hours, minutes, seconds, the
  // practising text).
  static std::string CountDownText(int64_t seconds);
  // The quicken price: started minutes times the per-minute price.
  static int64_t QuickenCost(int64_t seconds, int64_t perMinute);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Redraw(std::any);
  void OnPracticeClick(engine::SceneObject* clicked);
  void OnQuickenConfirmed();
  void OpenWindow(int which);
  void AddRedPoints();
  Model::Pet* Shown() const;

  NDCPet::PracticeSubscription practiceSub_;
  int64_t quickenCost_ = 0;
  int64_t quickenPet_ = 0;
};

class PetPracticeTips : public engine::Component {
 public:
  static constexpr double kLightTipDelay = 0.5;
  static constexpr const char* kEffectPath = "bg/center/practice_effect/FX_XXCG_1";
  static constexpr double kEffectSeconds = 5.0;
  engine::Ref<NDCPractice> modelPractice;

  void RevPracticeQuikenPetPractice(std::any arg);
  void RevPracticeTakePetPracticeBonuse(std::any arg);
  void RevPracticeTakePetPracticeBonuseLightTip(std::any arg);
  // A newly unlocked photo opens its window.
  void RevPracticeTidbitUnlockNotify(std::any arg);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
