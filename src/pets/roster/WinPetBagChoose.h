#pragma once
// WinPetBagChoose: the one window through which other windows ask the
// player for pets of the bag. The opener gives the mode, the offered ids and
// its callbacks; the window shows the offered pets in a recycling list (only
// the cells in view exist, each drawn entirely by the cell filler from the
// window's state), marks the chosen ones, refuses busy pets and reports the
// choice through the callbacks. In the comparing modes it keeps the
// comparison window beside it, showing the focused pet.
//
// Parameter: an object array [mode, offered ids (vector<int64_t>), ...] whose
// further slots depend on the mode (see OnInit); the pet controller's
// NDCPet::ChooseParams and the jump table's array are read too.
//
// The busy rule is one function for every path; the tap tests all of it,
// while the guide target, the default focus and the batch selection leave
// out the practice test (a practising pet is refused on a tap, yet may be
// shown, pointed at and batch-chosen).
// Every press of the release button with a choice sends the choice.
//
// Template: "bg" (panel) with "close", "gz_tip/text" and "gezi/bg" holding
// "bg" (the list panel: "tip", "scroll/list/item"), "fs_tip_bg" ("bg0/info_btn",
// "bg1/btn_reset", "bg1/btn_ok", "btn_multi"), "btn_find", "tj_tip_bg/bg/btn_ok"
// and "consume_tip_bg". A cell: "bg/frame/choose", "bg/frame/now", "bg/tip_jd",
// "bg/pet_bj/icon0".."icon3".
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "net/CommandInfo.h"
#include "engine/core/Delegate.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "protocol/pet/pet.pb.h"
#include "tables/HandbookTables.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "ui/windows/MainWin.h"

class NDCPet;
class VerticalScrollRect;

namespace Model {
class Pet;
}

class WinPetBagChoose : public MainWin {
 public:
  // The choice window closed.
  static constexpr EventKey<> kWinPetBagChooseClose{"WinPetBagChooseClose"};

  enum class PetBagChooseType : int32_t {
    None = 0,
    CONSUME_PETS = 1,
    SEE_CONTRAST_PETS = 2,
    INHERIT_PETS = 3,
    RELEASE_PETS = 4,
    SUBMIT_PETS = 5,
    EVO_PETS = 6,
  };
  // Which test of the busy rule holds (None: the pet is free).
  enum class Busy : int32_t { None = 0, FamilyHelp = 1, Attack = 2, Defence = 3, Practice = 4, Follow = 5 };

  using RefreshChoosePet = std::function<void(int64_t)>;
  using RefreshConsumePets = std::function<bool(int64_t, bool)>;
  using GetPetArray = std::function<void(std::vector<int64_t>&)>;

  static constexpr int32_t init_bag_item_num = 30;

  WinPetBagChoose() = default;
  WinPetBagChoose(const WinPetBagChoose& other) : MainWin(other) {}

  bool IsInitialize = false;
  engine::Ref<engine::SceneObject> gz_tip_text, tran_bg, tran_bg1, item_clone_list, item_clone, tip, fs_tip_bg_tran,
      fs_tip_bg_tran_bg0, fs_tip_bg_tran_bg1, info_release_btn, btn_release_reset, btn_release_ok, btn_release_multi,
      btn_find, tj_tip_bg_tran, btn_submit_ok, consume_tip_bg, FirstNeedConsumePetTran;
  engine::Ref<VerticalScrollRect> scroll;
  PetBagChooseType currPetBagChooseType = PetBagChooseType::None;
  std::vector<int64_t> pets;
  // The chosen ids: the caller's list in the consume modes, the window's own
  // in release and submit.
  std::shared_ptr<std::vector<int32_t>> choose_pets;
  std::string gz_str;
  GetPetArray _getPetArray;
  RefreshChoosePet _refreshChoosePet;
  RefreshConsumePets _refreshConsumePets;
  std::unique_ptr<WinPetParent> winPetParent;
  engine::Ref<NDCPet> modelPet;
  WinPetParent::SaveBattlePetInfo* info = nullptr;
  bool hasInfo = false;
  // The line-up information the pet controller's openers bring, kept here.
  std::unique_ptr<WinPetParent::SaveBattlePetInfo> ownInfo_;
  int32_t pet_id = 0;
  // The capture area the find button walks to.
  Config::Ptr<Config::BattleField> _battleField;
  Model::Pet* old_pet = nullptr;
  std::shared_ptr<PetCostRows::SaveConsumeItems> saveConsumeItems;
  int32_t nowInfoIndex = -1;
  bool hasWinPetContrast = false;

  static void Register();

  void OnInit(std::any param) override;

  // --- The rules ---
  // The first test of the busy rule that holds; `withPractice` false leaves
  // the practice test out (guide target, default focus, batch selection).
  static Busy BusyOf(const Model::Pet& pet, bool withPractice = true);
  static bool CanRelease(const Model::Pet& pet) { return BusyOf(pet) == Busy::None; }
  // The refusal text id of a busy test.
  static const char* BusyText(Busy busy);
  // The verb the refusal texts take for a mode.
  static std::string Verb(PetBagChooseType type);
  // Sorts ids in the release order: releasable first, then lower stage,
  // lower aptitude grade, lower kind, lower score (stable).
  static void GetReleasePetsSort(std::vector<int64_t>& ids);

  // --- Operations of the window ---
  void InitData();
  void ShowItemInfo(int index, engine::SceneObject* cell);
  void ClickCell(int index);
  void DefaultSelect();
  void OutsideClick();
  void BatchReleaseSelect(const std::map<int32_t, std::vector<bool>>& selected);
  void RefreshEvolvementConsumeInfoTS(std::string text);
  void SetFirstNeedConsumePetTran(engine::SceneObject* cell) { FirstNeedConsumePetTran = engine::Ref(cell); }
  engine::SceneObject* GetFirstNeedConsumePetTran() const { return FirstNeedConsumePetTran.get(); }
  void RevPetAbandonResponse(std::any arg);
  // Release mode: the removed pets leave the list (the server removes them
  // after answering the release).
  void RevPetRemovedNotify(std::any arg);
  // The find walk's arrival: names the capture area. The walk outlives the
  // window, so the arrival shows the area it was started for.
  void EnterCatchAreaTitle();
  static void EnterCatchAreaTitle(const Config::BattleField& area);
  void OnReleaseClick();
  void OnResetClick();
  void OnSubmitClick();
  void OnFindClick();
  // The cells the list shows now, in child order.
  std::vector<engine::SceneObject*> Cells() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool Mode(PetBagChooseType t) const { return currPetBagChooseType == t; }
  bool IsChosen(int64_t id) const;
  void SetChosen(int64_t id, bool on);
  void UpdateReleasePanel();
  void FocusCell(int index);
  // The comparison window's parameter for `pet`.
  std::any ContrastParam(Model::Pet* pet, bool withKind) const;
  void RefillContrast(Model::Pet* pet, bool withKind);
  void CloseContrast();
  MainWin* Contrast() const;
  void SortOffered();

  MessengerListener listener_;
  MessengerListener::Callback<std::string> evoTip_;
};

namespace PetChooseWindows {
// Registers the chooser and the windows around it.
void Register();
}  // namespace PetChooseWindows
