#pragma once
// WinStronger: the full-screen become-stronger window ("mysteryshop_ui"/
// "Stronger", opened by the HUD's pet-intensify button). It grades the
// battle pets (menu index 0: twelve aspects and an overview of the pet's
// power) and the player (index 1: five aspects, the overview of the total
// power and the dressed character model) against the recommended values of
// the player's level; every later menu index shows the ways-to-get page
// (WinStrongerInfo) of one item. An aspect row shows current/recommended,
// a bar, a coloured grade and the bar's tier sprite ("bianqiang{tier}"); a
// tap jumps to where the aspect is improved.
//
// GuideTran is the row with the lowest ratio of current to recommended over
// every pet shown and the player page (the first on ties); the tutorial
// that follows a lost battle points at it. The tier is the number of
// thresholds the score reaches (past the named grades it has no name or
// colour); level 0 reads the first recommendation.
//
// Threads: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Pet;
}

class WinStronger : public MainWin {
 public:
  static constexpr const char* kClassName = "WinStronger";

  enum StrongerObject : int32_t {
    Psionics = 0, Upgrade, SkillsSuperior, LStar, Evolution, Aptitudes, IndividualValue, ZPureCrystal, HolyUpgrade,
    HolyStrengthening, SecretSkills, Practice, Character,
  };
  enum TrainersStronger : int32_t { Title = 13, Moun, ModelClothes, IllustratedHandbook, ThePavilion };

  static void Register();
  // The tier of a score: the number of thresholds it reaches (a tier past
  // the named grades has no name or colour).
  static int32_t Tier(double score);
  // "<color=#{colour}>{name}</color>" of a tier.
  static std::string TierText(int32_t tier);
  // The recommendation of aspect `k` at the player's level.
  static int32_t Recommended(int32_t k);

  std::vector<Model::Pet*> pet;
  std::vector<engine::Ref<engine::SceneObject>> GoPanel, StrongerGo, TrainersGo, PetItems;
  bool IsFirstIn = true;
  engine::Ref<engine::SceneObject> GuideTran;
  double GuideProportion = 0;
  engine::Ref<engine::SceneObject> RoleCamera, Bg;

  void SetItemValue(std::vector<engine::Ref<engine::SceneObject>>& list, size_t index, int64_t current,
                    int64_t recommended);
  void SetStrongerGoValue(size_t i);
  void SetItemInfo();
  void ShowPanel(size_t i);
  void ColosStrongerInfo();
  void OnClickLeftItem(engine::SceneObject* item);
  void OnClickClose();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* MakeAspectRow(engine::SceneObject* templ, const std::string& name, const std::string& icon);
  void FillOverview(engine::SceneObject* viewPort, int64_t power, int64_t recommended, const Model::Pet* shown);
  void BuildPetList();
  // A row's bar, grade and tier sprite for `score` (current / recommended
  // in percent).
  void ShowScore(engine::SceneObject* slider, engine::SceneObject* grade, double score);
};
