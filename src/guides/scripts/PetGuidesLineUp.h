#pragma once
// The pet guides of the battle line-up and the star page:
// - ThirdPetGoFightGuide (24): a player with fewer than three battle pets,
//   from the HUD to the pet window's pet-bag button, with soft hands only;
//   done on the bag tap or on the return to the HUD from the pet window.
// - FirstPetGoFightGuide, SecondPetGoFightGuide: into the pet window until
//   one (two) pets are in the line-up, then the bag's close button, (the
//   follow button) and the back button.
// - FinishPetUpStar: the star page, a star-up, its success window and the
//   back button.
// The last three take a guide row like every other guide, but the game's
// guide table names none of them: no id makes them, so they stay out of the
// registry and are made directly by whoever wants one. Forced, their
// taps on the bag's close and follow buttons reach the guide only (it does
// not pass them on), so the closing back-button tap closes the still-open
// bag.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/scripts/PetGuidesHud.h"

class ThirdPetGoFightGuide : public PetHudGuide {
 public:
  static constexpr int32_t kGuideId = 24;
  explicit ThirdPetGoFightGuide(Row row);
  void Start() override;
  static void Register();

 private:
  engine::Routine WaitPetWinOpen() override;
  void ClickPetBagBtn(engine::PointerEventData& e);
};

// The two fight guides share their shape; `battlePets` is the line-up size
// each waits for.
class PetGoFightGuide : public PetHudGuide {
 public:
  static constexpr const char* kBagClose = "bg/bg/close";
  static constexpr const char* kFollow = "bg/center/role/property/follow_bg/un_follow";
  PetGoFightGuide(Row row, int32_t battlePets);
  void Start() override;

 protected:
  virtual void GuideWinOpen() = 0;
  engine::Routine WaitPetBattle();
  virtual void ClickPetBagCloseBtn(engine::PointerEventData& e) = 0;
  void PointAtBack();
  void ClickClose(engine::PointerEventData& e);
  const int32_t battlePets_;
};

class FirstPetGoFightGuide : public PetGoFightGuide {
 public:
  explicit FirstPetGoFightGuide(Row row) : PetGoFightGuide(std::move(row), 1) {}

 private:
  void GuideWinOpen() override;
  void AfterPetButton() override;
  void ClickPetBagCloseBtn(engine::PointerEventData& e) override;
  engine::Routine WaitForPetBagClose();
  void ClickFellowBtn(engine::PointerEventData& e);
};

class SecondPetGoFightGuide : public PetGoFightGuide {
 public:
  explicit SecondPetGoFightGuide(Row row) : PetGoFightGuide(std::move(row), 2) {}

 private:
  void GuideWinOpen() override;
  engine::Routine WaitPetWinOpen() override;
  void ClickPetBagBtn(engine::PointerEventData& e);
  void ClickPetBagCloseBtn(engine::PointerEventData& e) override;
};

class FinishPetUpStar : public PetHudGuide {
 public:
  static constexpr const char* kStarTab = "bg/left/menu/btn_star";
  static constexpr const char* kStarUp = "bg/right/pet_main_star/bg/menu1/btn_progress";
  explicit FinishPetUpStar(Row row);
  void Start() override;

 private:
  engine::Routine WaitPetWinOpen() override;
  engine::Routine WaitPetStarWinOpen();
  engine::Routine OpenUpgradeWin();
  void ClickPetStarBtn(engine::PointerEventData& e);
  void ClickUpstar(engine::PointerEventData& e);
  void ClickBreak(engine::PointerEventData& e);
};
