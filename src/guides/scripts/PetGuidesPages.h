#pragma once
// The pet guides of single pet-window pages:
// - PetAttributeRestraintGuide (33) and PetFettersgGuideGuide (34): one
//   script from the HUD (or an already open pet window) to the property
//   page's attribute button and the restraint window, or to the bond
//   page's list, then the back button; soft hands only. From the end of the
//   pet window's first second on (34 started on the bond page: at once), a
//   return to the HUD reports the guide; a window closed within that second
//   leaves it open and unreported.
// - PetUpgardeGuide (5): in a focused pet window, the property tab and its
//   level-up button; forced it opens the level-up page itself.
// - ReleaseGuide (22): the pet button, the pet bag, its release button
//   (whose own confirmation shows as usual) and a closing talk; reported
//   5.5 s after the release tap (0.5 s, then 5 s), confirmed or not.
// - FirstFinishAuthenticate (9): below level 16, the storage button, the
//   first unappraised pet and the appraisal button, polled every 0.15 s.
// - FirstGetGoodPet (37): a talk over the new-pet reveal, done when the
//   reveal closes; started by the reveal itself.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "guides/scripts/PetGuidesHud.h"

class PetPageGuide : public PetHudGuide {
 public:
  // What differs between 33 and 34.
  struct Variant {
    int32_t id;
    const char* talkAfterSwitch;
    const char* tab;
    const char* tabTalk;
    bool bond;
  };
  static const Variant kAttribute, kBond;
  static constexpr const char* kAttributeBtn = "bg/right/pet_main_property/bg/infos/bg0/menu0/1/item0/btn";
  // The bond page stands under the pet window's right region by its plug
  // file's name; child 0 of its list is the row template.
  static constexpr const char* kBondList = "bg/right/pet_main_love/bg/scroll/list";

  PetPageGuide(Row row, const Variant& variant);
  void Start() override;

 private:
  void GuideWinOpen();
  void GuidePetWinOpen();
  engine::Routine WaitPetWinOpen() override;
  engine::Routine WaitClickPetLaye();
  engine::Routine WaitClickPetAttribute();
  engine::Routine WaitClickPetLove();
  void ClickEnd();
  const Variant& variant_;
};

class PetAttributeRestraintGuide : public PetPageGuide {
 public:
  explicit PetAttributeRestraintGuide(Row row) : PetPageGuide(std::move(row), kAttribute) {}
};

class PetFettersgGuideGuide : public PetPageGuide {
 public:
  explicit PetFettersgGuideGuide(Row row) : PetPageGuide(std::move(row), kBond) {}
};

class PetUpgardeGuide : public PetHudGuide {
 public:
  static constexpr int32_t kGuideId = 5;
  static constexpr const char* kUpgrade = "bg/right/pet_main_property/bg/infos/bg0/menu2/upgrade";
  static constexpr const char* kPropertyTab = "bg/left/menu/btn_property";
  using PetHudGuide::PetHudGuide;
  void Start() override;

 private:
  void WaitWindowOpen();
  void GuideWinOpen();
  engine::Routine WaitPetWinOpen() override;
  void ClickPetPropertyBtn();
  void OnClickUpLv();
};

class ReleaseGuide : public PetHudGuide {
 public:
  static constexpr int32_t kGuideId = 22;
  static constexpr const char* kRelease = "bg/pet_subset_bag/bg/bg/btn_fs";
  explicit ReleaseGuide(Row row);
  void Start() override;

 private:
  engine::Routine WaitPetWinOpen() override;
  engine::Routine WaitForPetBagOpen();
  engine::Routine WaitForPetBagClose();
};

class FirstFinishAuthenticate : public PetHudGuide {
 public:
  static constexpr int32_t kGuideId = 9;
  static constexpr int32_t kLevelLimit = 16;
  static constexpr const char* kAppraisal = "bg/bg0/bg/list/btn2";
  explicit FirstFinishAuthenticate(Row row);
  void Start() override;

 private:
  engine::Routine WaitPetWinOpen() override;
  engine::Routine DelayShowPetSubSet();
  engine::Routine DelayShowPetContrast();
  engine::Ref<engine::SceneObject> GotoAppraisal;
};

class FirstGetGoodPet : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 37;
  using GuideBase::GuideBase;
  void Start() override;

 private:
  engine::Routine OpenWin();
};
