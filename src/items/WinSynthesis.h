#pragma once
// WinSynthesis ("bag_ui"/"Synthesis"): treasure maps made from fragments.
// Opened by the bag's compose button with the fragment's stack, it lists
// every recipe that uses the fragment (once per cost entry naming it): the
// materials with the player's counts (blue when held, pink 0 when not),
// the treasure map it makes and the map count held, and a synthesise
// button. The button sends the recipe (270001, num 1) through NDCPyrats
// when every material is held in its count, else tips -100697; every tap
// sends. The answer tips each granted map in its quality's colour and draws
// the rows again.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "model/ItemBase.h"
#include "tables/FamilyTables.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class PyratsSynthesisResp;
}

class WinSynthesis : public MainWin {
 public:
  static constexpr const char* kClassName = "WinSynthesis";
  static constexpr const char* kCannot = "这个道具不能合成";
  static constexpr const char* kShortTip = "-100697";
  static constexpr const char* kMadeText = "-100619";
  static constexpr const char* kMapCountText = "-200039";
  static constexpr std::array<const char*, 7> PetColors = {"#C1C1C1", "#07B771", "#2A8BD1", "#E13CFF",
                                                           "#FF7404", "#F31C1C", "#CD17F9"};

  WinSynthesis() = default;
  WinSynthesis(const WinSynthesis& other) : MainWin(other) {}

  Model::ItemPtr iterBase;
  std::vector<std::shared_ptr<Config::PyratsSynthesis>> Can_PyratsSynthesis_list;
  std::map<int, std::vector<bool>> _CanPyrats;
  engine::Ref<engine::SceneObject> close, Content, Clone_Node;

  // The colour of a quality (1..7); others take the first, logged.
  static std::string QualityColour(int32_t quality);
  // "{2}<color={0}>{1}</color>" for one granted item.
  static std::string MadeTip(const Config::PropData& row);

  void OnInit(std::any param) override;
  void InitShowUI();
  // The synthesise button of a row (its parent is named index_recipe).
  void OnClickSynthesis(engine::SceneObject* button);
  void OnPyratsSynthesis(const Pb::PyratsSynthesisResp& answer);
  static void CleanChild(engine::SceneObject* parent, int first);
  void OnClickClose() { Close(); }
  void WinClose() { Close(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnAnswer(std::any answer);
};
