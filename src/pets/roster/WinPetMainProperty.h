#pragma once
// WinPetMainProperty: the property page of the pet window, with three
// sub-pages chosen by toggles: basic information (built here), details
// (WinPetPropertyDetail) and individual values
// (WinPetPropertyDetailSelfvalueAll), both loaded on their first visit and
// kept. The hub keeps the chosen sub-page (curr_properly_menu).
//
// Template: "menu/btn0".."btn2" (toggles), "info0".."info2" (the areas);
// info0: "name", "rows/{jh,tj,sg,xg,tx,dw,sx,gtz,cj,mcc}" with "text" (and
// "tip"; "jh/ys", "xg/Text0", "tx/Text0", "sx/img0", "sx/img1"),
// "values/item{0..5}" ("text", "tip"), "see_btn" ("icon0", "icon1"),
// "see_page/{0,1}/item{0..2}/Text1", "exp" (a slider with "Text"),
// "exp_tip", "upgrade" ("fs_lock").
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "ui/windows/WinPlug.h"

class WinPet;

class WinPetMainProperty : public WinPlug {
 public:
  enum class PET_PROPERTY_MENU : int32_t { SX = 0, TX = 1, GTZ = 2 };
  static constexpr int32_t exp = 10010001, exp1 = 10010002, exp2 = 10010003, exp3 = 10010004, exp4 = 10010005,
                           exp5 = 10010006;

  WinPetMainProperty() = default;
  WinPetMainProperty(const WinPetMainProperty& other) : WinPlug(other) {}

  engine::Ref<WinPet> winPet;
  engine::Ref<engine::SceneObject> text_jh, text_jh_ys, text_tj, text_sg, text_xg, text_tx, text_dw, img_sx0, img_sx1,
      text_gtz, text_cj, text_mcc, property_name_text, property_see_btn, property_see_info_page, slider_exp,
      pet_property_upgrade;
  std::array<engine::SceneObject*, 6> pet_property_infos{};
  std::array<engine::SceneObject*, 6> property_see_info_text{};
  std::array<engine::Ref<engine::SceneObject>, 3> property_Menu_btns, property_Menu_infos;
  // How often each sub-page was loaded (the later pages are kept).
  int detailLoads = 0, selfValueLoads = 0;

  static void Register();

  void OnInit(std::any param) override;
  void InitPetPropertyData();
  void SetPetPropertyMenu();
  void InitPetPropertyInfoData();
  void OpenPetPropertyUpgrade();
  // A toggle clicked: its sub-page becomes the chosen one.
  void SwitchTo(engine::SceneObject* clicked);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Redraw(std::any);
  void ToggleSeePage();
  // A sub-page's plug-in is being loaded; cleared when the load ends, loaded
  // or not.
  bool loadingDetail_ = false, loadingSelfValue_ = false;
};
