#pragma once
// The two crystal sheets (plug-ins that are hidden, not destroyed, and
// re-filled by their openers): name, icon, stars, level, score, the main
// property, up to four appended properties and the three bonuses of the
// crystal's set.
//
// WinPetCrystalZDetail: a worn crystal. On the Z-crystal page it carries
// take off, replace and intensify; inside the bag it shows the slot's
// crystal without buttons.
//
// WinPetCrystalZIntensify: the crystal chosen in a list. Inside the bag it
// carries wear (empty slot) or replace (filled slot) and intensify; inside
// the intensify window it shows the inspected material without buttons. It
// closes its parent window on the controller's "RevPetEquipCrystal".
//
// Both link to the item source (WinGetWay, with the crystal's item id) and
// share the crystal to the world chat (WinChatPage of "chat_ui"/"chat_page",
// with [chat type, attachment type, Pb::ChatAttachItem]).
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "pets/skills/WinPetCrystalZ.h"
#include "pets/skills/WinPetCrystalZBag.h"
#include "ui/windows/WinPlug.h"

class NDCPet;

// What both sheets draw.
class CrystalSheet {
 public:
  static constexpr int kAppendedRows = 4;
  static constexpr int kSetTexts = 3;
  // Fills the sheet under `bg` for `item` worn (or not) by `pet`; the score
  // line takes `scoreText`. Sprites load on `owner`.
  static void Fill(engine::SceneObject* bg, const Model::ItemBase& item, const Model::Pet* pet,
                   const std::string& scoreText, MainWin* owner);
  // The link texts and their clicks (item source, share); `noItemTip` when
  // there is nothing to share.
  static void WireLinks(WinPlug* plug, engine::SceneObject* bg, std::function<WinPetCrystalZ::ItemPtr()> item,
                        std::string noItemTip);
};

class WinPetCrystalZDetail : public WinPlug {
 public:
  using Args = WinPetCrystalZ::DetailArgs;

  WinPetCrystalZDetail() = default;
  WinPetCrystalZDetail(const WinPetCrystalZDetail& other) : WinPlug(other) {}

  Args args;
  WinPetCrystalZ::BagRecord save_crystalZBagData = std::make_shared<WinPetCrystalZ::CrystalZBagData>();
  engine::Ref<NDCPet> modelPet;
  bool IsDestroy = false;
  engine::Ref<engine::SceneObject> bg, btn_intensify, btn_gh, btn_uninstall;

  static void Register();
  void OnInit(std::any param) override;
  void InitData();
  void ShowPage(bool show);
  void ShowBtn();
  void Close() override;
  void ClosePage();

  void OnIntensify();
  void OnReplace();
  void OnTakeOff();

 protected:
  void OnDestroy() override;

 private:
  void Setup();
  bool setUp_ = false;
};

class WinPetCrystalZIntensify : public WinPlug {
 public:
  using Args = WinPetCrystalZBag::IntensifyArgs;
  using ShowBtnType = WinPetCrystalZBag::ShowBtnType;

  WinPetCrystalZIntensify() = default;
  WinPetCrystalZIntensify(const WinPetCrystalZIntensify& other) : WinPlug(other) {}

  Args args;
  engine::Ref<NDCPet> modelPet;
  bool IsDestroy = false;
  engine::Ref<engine::SceneObject> bg, dir1_text;
  std::array<engine::Ref<engine::SceneObject>, 4> btns;  // unlock, intensify, wear, replace

  static void Register();
  void OnInit(std::any param) override;
  void InitData();
  void ShowPage(bool show);
  void ShowBtn();
  // Hides the panel and closes its parent window.
  void Close() override;
  void ShowItemLock() {}

  void OnIntensify();
  void OnWear();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Setup();
  void RevPetEquipCrystal(std::any);
  bool setUp_ = false;
};
