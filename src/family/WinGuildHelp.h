#pragma once
// Family help: members identify each other's pets.
//
// WinGuildHelpMain ("guild_ui"/"guild_help_main"): two pages. The own page
// has one row per request the player may place at the next family level:
// the own requests (cancel until fully helped, then collect), then slots:
// apply (a request may still be placed today), done (a request completed
// today) and locked (opens at the next level). The others' page lists the
// other members' requests still short of helps (identify, or "helped").
// The count text shows the helps left today. Opened by the family hall on
// the help record's answer with [close-all chain, page].
//
// WinGuildHelpChoosePet ("guild_ui"/"guild_help_choose_pet"): the player's
// pets neither identified nor already offered, 18 a page with page dots;
// the first pet of each page shown is chosen; confirm hands the chosen
// pet's id to the callback. Opened by a free slot with [callback, chain].
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "family/FamilyParts.h"

namespace Pb {
class Family_Help_Record;
}
class WinPetParent;

class WinGuildHelpMain : public FamilyWin {
 public:
  enum class MenuType : int32_t { ME = 0, OTHER = 1 };
  static constexpr const char* kClassName = "WinGuildHelpMain";

  WinGuildHelpMain();
  WinGuildHelpMain(const WinGuildHelpMain& other);
  ~WinGuildHelpMain() override;

  static void Register();

  MenuType menuType = MenuType::ME;

  // [close-all chain, page (0 own, 1 others)].
  void OnInit(std::any param) override;
  void InitData();
  // The helps the player may still give today.
  static int32_t HelpsLeft();
  // Own requests per day at `level` (0 without its row).
  static int32_t HelpNumberAt(int32_t level);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetMenu(MenuType type);
  void InitItemData(engine::SceneObject* row, const Pb::Family_Help_Record& record, int index);
  void InitJoinItemData(engine::SceneObject* row, int index, int applyBelow, int openBelow);
  void RefreshCount();
  void OnAnswerForOwnPage(std::any);
  void OnIdentifyAnswer(std::any);
  void OnListChange(std::any);

  std::unique_ptr<WinPetParent> parent_;
  engine::Ref<engine::SceneObject> list_, rowTemplate_, count_;
  bool viewsAdded_ = false;
};

class WinGuildHelpChoosePet : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinGuildHelpChoosePet";
  static constexpr int kPageSize = 18;
  using ChoosePet = std::function<void(int32_t petId)>;

  WinGuildHelpChoosePet();
  WinGuildHelpChoosePet(const WinGuildHelpChoosePet& other);
  ~WinGuildHelpChoosePet() override;

  std::vector<int64_t> filterUnBattlePets;
  int pet_bag_page_index = 0;
  int pet_bag_page_max = 0;
  int64_t selectedPet = 0;
  engine::Ref<engine::SceneObject> selectedCell;
  ChoosePet choosePet;

  // [callback (ChoosePet), close-all chain].
  void OnInit(std::any param) override;
  void InitPetBag();
  void RefreshPetBagPageData();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUnBattleItemData(engine::SceneObject* cell, int64_t petId);
  void Select(engine::SceneObject* cell, int64_t petId);
  void Confirm();

  std::unique_ptr<WinPetParent> parent_;
  engine::Ref<engine::SceneObject> grid_, cellTemplate_, dots_, dotTemplate_, prev_, next_, page_, info_;
};
