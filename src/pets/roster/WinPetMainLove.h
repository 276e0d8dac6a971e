#pragma once
// WinPetMainLove: the bonds page of the pet window (a plug-in of the hub
// WinPet). It lists the bonds of the shown pet's kind: each names groups of
// kinds and is active when the player owns a pet of some kind of every
// group; owned members read green, missing ones red, with the bond's
// property bonuses. Active bonds move to the top in a gold head. A bond with
// combination skills opens a panel on a click on its head, naming the pets
// and skills that take part. The page sends nothing; showing it clears the
// pet's bond red point.
//
// Each bond row is named after its bond, and a redraw fills the row that
// showed the same bond before, so an open panel stays with its bond across
// redraws of the same pet even though active bonds moved rows; another pet
// closes every panel.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/WinPlug.h"

class WinPet;

namespace engine {
class ContentSizeFitter;
}

namespace Config {
struct PetPredestined;
}

class WinPetMainLove : public WinPlug {
 public:
  struct SaveSkillComboPetInfo {
    enum class PetType : int32_t { 主宠 = 0, 协同宠物 = 1 };
    PetType pet_type = PetType::主宠;
    int32_t pet_config_id = 0;
    std::string pet_skill_config_id;
  };
  // One row per group: the chosen kind id and 1 when owned, 0 when not.
  using ActivationGrid = std::vector<std::array<int32_t, 2>>;
  // The head colour of an active bond.
  static constexpr float kActiveColour[4] = {0.9960785f, 0.8117648f, 0.3215686f, 0.7411765f};
  static constexpr float kArrowSeconds = 0.5f;

  WinPetMainLove() = default;
  WinPetMainLove(const WinPetMainLove& other) : WinPlug(other) {}

  engine::Ref<WinPet> winPet;
  engine::Ref<engine::SceneObject> _rule_love_btn, love_item_list, love_item_clone;
  engine::Ref<engine::ContentSizeFitter> love_item_list_fitter;
  int64_t up_pet = 0;  // pet id drawn last, 0 for none
  ActivationGrid petLoveListData;

  static void Register();

  // The hub attaches the page (its parameter); none does nothing.
  void OnInit(std::any param) override;
  void InitPetLoveData();

  // The grid of a bond's groups against the hub's pets.
  ActivationGrid TestPetLoveActivate(const Config::PetPredestined& bond) const;
  // The first pet of the grid that can learn one of `skills`, in skill
  // order, then grid order, then learnable-skill order.
  static bool FindParticipant(const std::vector<std::string>& skills, const ActivationGrid& grid,
                              SaveSkillComboPetInfo::PetType role, SaveSkillComboPetInfo& out);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Redraw(std::any);
  void DrawBond(engine::SceneObject* row, const Config::PetPredestined& bond, bool collapse);
  void ToggleBond(engine::SceneObject* row, int32_t bondId);
  // Fills the open panel; its height.
  float FillCombos(engine::SceneObject* row, const Config::PetPredestined& bond, const ActivationGrid& grid);
  void Resize(engine::SceneObject* row, bool open, float h);
  void LayOut();
  engine::Routine ReLayout();
};
