#pragma once
// WinPetMainStar: the star-up page of the pet window. Stars 0 to 9 rise one
// at a time (Pet_UpgradeStar, 30011); at star 10 the pet breaks through to
// the next stage (Pet_UpgradeStage, 30012, behind its condition). The page
// shows the pet now and after the step, its values and what the step adds,
// and the step's costs (a pet row when the rule asks for pets, chosen
// through the pet chooser).
//
// Elements under "bg": "menu0/menu0/item0", "item1", "img"; "menu1/{0,1}/
// item{0..2}/Text1", "Text2", "btn"; the cost list "menu1/scroll/list" with
// its template "item"; "menu1/btn_star" (break-through), "menu1/btn_progress"
// (star-up), "menu1/info"; "tittle_bg/Rule".
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParentCost.h"
#include "tables/Rows.h"
#include "ui/windows/WinPlug.h"

class NDCPet;
class WinPet;

namespace Config {
struct StarupBreach;
}

class WinPetMainStar : public WinPlug {
 public:
  WinPetMainStar() = default;
  WinPetMainStar(const WinPetMainStar& other) : WinPlug(other) {}

  static void Register();

  engine::Ref<engine::SceneObject> star_pet_item_old, star_pet_item_new, star_pet_item_jiantou;
  std::array<engine::Ref<engine::SceneObject>, 6> star_property_infos, star_property_add_infos;
  engine::Ref<engine::SceneObject> star_item_list, star_item_clone;
  std::array<engine::Ref<engine::SceneObject>, 2> star_btns;  // [0] break-through, [1] star-up
  engine::Ref<engine::SceneObject> star_starup_breach_info_text, _rule_star_btn;
  engine::Ref<WinPet> winPet;
  engine::Ref<NDCPet> modelPet;
  // The records of the last drawing, what the buttons check.
  PetCostRows::Records records;
  Config::Ptr<Config::StarupBreach> breach;

  // The hub attaches the page; it is set up at once.
  void OnInit(std::any param) override;
  void InitPetStarData();
  // A star button's click (the clicked object decides which).
  void OnStarClick(engine::SceneObject* clicked);
  void OpenRuleStarDic();
  void Redraw(std::any) { InitPetStarData(); }

 protected:
  void Awake() override;

 private:
  void InitPetStarlUI();
  std::unique_ptr<PetCostRows> rows_;
};
