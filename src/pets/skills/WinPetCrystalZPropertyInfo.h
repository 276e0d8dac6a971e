#pragma once
// Two read-only windows of the Z-crystal page.
//
// WinPetCrystalZPropertyInfo: per property, what the crystals the pet wears
// add (main and appended parts) and the active set bonuses.
//
// WinPetCrystalZRule: the crystal rules (six prompts joined by line breaks)
// and one row per crystal series with its three set bonuses and how many
// crystals of that series the player owns. A series is counted by its own
// number (depa), so the rows may stand in any order; a series row beyond
// the colour list is drawn without a colour (logged once).
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ZCrystalAuit;
}

class WinPetCrystalZPropertyInfo : public MainWin {
 public:
  static constexpr int kProperties = 13;
  static constexpr int kBonusTexts = 4;

  WinPetCrystalZPropertyInfo() = default;
  WinPetCrystalZPropertyInfo(const WinPetCrystalZPropertyInfo& other) : MainWin(other) {}

  int64_t petId = 0;
  std::array<engine::Ref<engine::SceneObject>, kProperties> property_texts;
  std::array<engine::Ref<engine::SceneObject>, kBonusTexts> dir0_texts;

  static void Register();
  // The pet's id (int64_t); none keeps the pet.
  void OnInit(std::any param) override;
  void InitData();
  // The text of value row `row` for the main and appended sums.
  static std::string ValueText(int row, float main, float appended);

 private:
  void Setup();
  bool setUp_ = false;
};

class WinPetCrystalZRule : public MainWin {
 public:
  WinPetCrystalZRule() = default;
  WinPetCrystalZRule(const WinPetCrystalZRule& other) : MainWin(other) {}

  std::vector<int64_t> zsx_game_prompt_id{10004, 10005, 10006, 10007, 10008, 10009};
  std::string zsx_game_prompt_str;
  std::vector<std::string> CrystalZLXItemNameColor;
  engine::Ref<engine::SceneObject> scroll, text_bg, dir, list_bg, list, item;

  static void Register();
  void OnInit(std::any param) override;
  void InitData();
  // Row `i` of the series list for the series' first row `s`.
  void InitCrystalZLXItemData(engine::SceneObject* row, const Config::ZCrystalAuit& s, int i);
  // The joined rule text of the prompt ids.
  static std::string RuleText(const std::vector<int64_t>& ids);
  // How many crystals the player owns (worn included) in the series list of
  // row `i`: the row's position, whatever series the row names; 0 past the
  // nine lists.
  static int32_t SeriesCount(int i);

 protected:
  void OnDestroy() override;

 private:
  engine::Routine RefreshChatScrollBarIE(engine::Ref<engine::SceneObject> scrollbar);
  bool colourLogged_ = false;
};
