#pragma once
// The skill subsystem's talent windows. Nothing in the game opens them and
// they have no template or content yet; they are registered by class name
// so that a template can carry them.
//
// WinPetSkillTalent is a plug page with two tabs, the charge talents and the
// major talents. When it starts it only finds its controls; SetMenuBtns
// shows the tab button and page of menu_Type and hides the other. A charge
// talent row's upgrade and max buttons lose their old clicks and get
// handlers that do nothing yet; the data fills do nothing.
//
// WinPetSkilMajorTalentList, WinPetSkillMajorTalentStudy and
// WinPetSkillMajorTalentTask are plain windows with no behaviour.
//
// Threads: main thread only.

#include <array>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"

class WinPetSkillTalent : public WinPlug {
 public:
  static constexpr const char* kClassName = "WinPetSkillTalent";
  enum class Menu_Type { CHARGE = 0, MAJOR = 1 };

  WinPetSkillTalent() = default;
  WinPetSkillTalent(const WinPetSkillTalent& other) : WinPlug(other), menu_Type(other.menu_Type) {}

  Menu_Type menu_Type = Menu_Type::CHARGE;
  // Indexed by Menu_Type: the tab buttons and their pages.
  std::array<engine::Ref<engine::SceneObject>, 2> menu_btns;
  std::array<engine::Ref<engine::SceneObject>, 2> menu_pages;
  engine::Ref<engine::SceneObject> charge_talent_item_list, charge_talent_item_clone;
  engine::Ref<engine::SceneObject> major_talent_item_list, major_talent_item_clone;
  engine::Ref<engine::SceneObject> major_talent_list_btn;

  void SetMenuBtns();
  void InitData();
  void InitChargeTalentData();
  void InitMajorTalentData();
  // `item`: one row of the charge talent list.
  void InitChargeTalentItemData(engine::SceneObject* item);

 protected:
  void Start() override;
};

class WinPetSkilMajorTalentList : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPetSkilMajorTalentList";
};

class WinPetSkillMajorTalentStudy : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPetSkillMajorTalentStudy";
};

class WinPetSkillMajorTalentTask : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPetSkillMajorTalentTask";
};
