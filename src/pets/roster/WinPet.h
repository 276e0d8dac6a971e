#pragma once
// WinPet: the pet window (hub). A full-screen window with five regions under
// "bg": "top" (back button), "left" (the page menu "menu/btn_*"), "center"
// (the shown pet), "down" (the bottom bar) and "right" (the open page). The
// bottom bar's "bg/down/bg" holds the line-up cells "list/item0".."item5"
// (renamed to their pet ids once drawn), the training cell "train_item", the
// line-up toggles "myteam/att_btn", "def_btn" and the pet-bag button
// "warehouse".
//
// It owns the shared pet helper WinPetParent and the line-up state that every
// page uses. Pages are plug-ins created on first use and kept; a page being
// created is not asked for twice however fast the clicks come. The edited
// line-ups are saved by the helper's periodic sender and once more when the
// window is destroyed; the answer "RevPetSetPetBattle" releases a waiting
// chooser opener, or on a refusal puts the cells back to the server's lists
// and drops the opener.
//
// While open, the window's edited line-ups stand in for the stored ones:
// the player record asks it by name (Model::User::kSavedBattlePets).
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Delegate.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "net/WindowEventKeys.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/rank/rank.pb.h"
#include "ui/windows/MainWin.h"

class NDCPet;
class NDCRank;
class WinPlug;
class WinPetSubsetBag;

class WinPet : public MainWin {
 public:
  // The pet window opened; an evolution effect hides (false) or shows the UI.
  static constexpr EventKey<> kPetWindowOpen{"PetWindowOpen"};
  static constexpr EventKey<bool> kOnPlayPetEvoEffectHideUi = windowkeys::kPetEvoEffectHideUi;

  enum class PET_MENU : int32_t {
    btn_property = 0,
    btn_skill = 1,
    btn_star = 2,
    btn_evolvement = 3,
    btn_awake = 4,
    btn_love = 5,
    btn_equip = 6,
    btn_shuijing = 7,
    COUNT = 8,
  };
  enum class JUMP_PAGE : int32_t { NONE = 0, WinPetSubsetBag = 1, WinPetRank = 2 };
  // Which text list a property tip reads.
  enum class Property_Tip_Type : int32_t { GOTO_TEAM = 0, FAMILY = 1, GTZ = 2, EXP = 3, HIGH_FAMILY_1 = 4 };
  using OpenPetBagChoosePageDelegate = std::function<void()>;
  static constexpr int kMenuCount = 8;
  // The equipment pages live above this library: the hub reaches them by
  // class name and by these named calls (the shown pet's id to the page, the
  // worn piece to the details, and the details asked which pet they show).
  static constexpr const char* kEquipmentDetails = "WinPetEquipmentSingleDetails";
  // The crystal page's detail, a plug-in of this window; its Close hides it.
  static constexpr const char* kCrystalDetail = "WinPetCrystalZDetail";
  static constexpr const char* kEquipmentShowPet = "SetEquipmentShowPet";
  static constexpr const char* kShowWornPiece = "ShowWornPiece";
  static constexpr const char* kDetailsShowPetQuery = "DetailsShowPetQuery";
  static constexpr int kLineUpCells = 6;
  // The level-lock rows (unlock preview types) of the locked pages.
  static constexpr int32_t kLockStar = 6, kLockEvolvement = 7, kLockAwake = 8, kLockCrystal = 16, kLockEquip = 17;

  WinPet() = default;
  WinPet(const WinPet& other) : MainWin(other) {}

  PET_MENU currPetMenu = PET_MENU::btn_property;
  int32_t curr_properly_menu = 0;
  int32_t currPetSkillMenuType = 0;
  int32_t currPetEvolvementMenuType = 0;
  int32_t currPetAwakeMenuType = 0;
  JUMP_PAGE jump_page = JUMP_PAGE::NONE;
  int64_t jump_choose_pet = 0;  // pet id, 0 for none
  std::any jump_page_param;
  engine::Ref<NDCPet> modelPet;
  engine::Ref<NDCRank> _NDCRank;
  std::array<engine::Ref<engine::SceneObject>, kMenuCount> btnsarray;
  std::array<engine::Ref<engine::SceneObject>, kMenuCount> pet_menu_detail;
  engine::Ref<engine::SceneObject> top, left, down, right, PetEquipmentPos, CurrencyPos;
  WinPetParent::SaveBattlePetInfo saveBattlePetInfo;
  OpenPetBagChoosePageDelegate openPetBagChoosePageEvent;
  std::unique_ptr<WinPetParent> winPetParent;
  bool IsNewChooseBattlePet = false;

  static void Register();
  // The open window, or none.
  static WinPet* Find();

  // [menu, property sub-page, skill sub-page, evolution sub-page, jump page,
  // pet, jump parameter] as std::vector<std::any>; slots from 4 on may be
  // missing. None keeps the defaults.
  void OnInit(std::any param) override;
  // Borrows the HUD's currency bar under "bg/CurrencyPos".
  void OnInitCurrency() override;

  Model::Pet* GetCurrShowPet() const { return WinPetParent::GetCurrShowPet(saveBattlePetInfo); }
  void SetCurrShowPet(Model::Pet* new_pet, engine::SceneObject* new_tran);
  Model::Pet* GetCurrBattlePet() const { return WinPetParent::GetCurrBattlePet(saveBattlePetInfo); }
  // The slot holding `pet` becomes the shown line-up pet; none: the first.
  void SetCurrBattlePet(Model::Pet* pet);
  std::vector<WinPetParent::SavePetData> GetShowPetList() const {
    return WinPetParent::GetShowPetList(saveBattlePetInfo);
  }
  int32_t ShowPetListIndex(const std::vector<WinPetParent::SavePetData>& showPetList) const;
  int64_t GetCurrBattlePetId() const;

  // A menu switch with the level-lock and wild-pet rules.
  void ShowPetRightUI(PET_MENU type);
  // Creates the page of `type` on first use, else redraws it.
  void InitPetRightData(PET_MENU type, bool IsClosePetBag);
  // The back button: closes the bag page if shown, else the window.
  void ClosePage();
  // The bag page: created with the window, shown or hidden.
  WinPetSubsetBag* BagPage() const;
  void OpenPetBag(bool IsInitPetBag, Model::Pet* cur_page_pet);
  void ClosePetBag();
  // The bag button (`clicked`) and the start without attack pets: opens the
  // page; a click while it shows opens the line-up preview.
  void ShowPetBag(bool clicked);
  // The line-up toggles: 1 attack, 2 defence (an empty defence line-up
  // refuses with a tip).
  void SwitchLineUp(WinPetParent::BattlePetsType type);
  // Team mode (the line-ups) and training mode (one bag pet).
  void OpenMyTeam();
  void OpenTrain();
  // A line-up cell's bond count "active/all" for the pet it shows.
  void GetPetFetter(Model::Pet* pet, engine::SceneObject* tran);
  // After `pet` was dropped into the line-up: the cells of the pets whose
  // bonds with it are now complete flash and name their bond for 2 s.
  void SetPetFetter(Model::Pet* pet);
  // The training cell: the comparison window for the training pet.
  void OnTrainCellClick();
  // The bag button's label for the current mode and bag state.
  void SetWarehouseText(const char* textId);
  // Shows or hides the whole right region (the open page).
  void SetPetRightDetailActive(bool bo) {
    if (engine::SceneObject* r = right.get()) r->SetActive(bo);
  }
  // The general redraw after a change of the shown pet or the line-ups.
  void UpdateUIInfo();
  // A chooser opener that must wait until the edited line-ups are saved:
  // runs at once when nothing is unsaved, else after the save's answer.
  // False (logged) when one is already waiting.
  bool OpenWhenLineUpSaved(OpenPetBagChoosePageDelegate opener);
  // The player record's named call: the edited copy of the asked line-up.
  void SavedBattlePets(Model::SavedLineUp* query) const;

  // The home screen's pet button: opens the window (page parameters as for
  // OnInit, or none) when the player owns an identified pet; otherwise the
  // open HUD (found by its class name kHomeWindow) shows its no-pet tip
  // through its named call kShowNoPetTip.
  static bool OpenWinPetPage(std::any param = {});
  static constexpr const char* kHomeWindow = "WinHome";
  static constexpr const char* kShowNoPetTip = "ShowNoPetTip";
  // The wild-pet button walks to the nearest taming NPC.
  static constexpr int32_t kTamingNpcShopType = 24;

  // --- Shown-pet panel ---
  // Redraws the panel for the shown pet.
  void RefreshPetModel() { RefreshPetModel(GetCurrShowPet(), -1, true); }
  // Redraws the panel for `pet`; a pet_proto_id other than -1 previews that
  // kind's model and texts for the pet (the follow area hides). Each redraw
  // loads the model anew; the newest load is the one shown.
  void RefreshPetModel(Model::Pet* pet, int32_t pet_proto_id, bool is_load_model);
  void ShowPetsuperpowers(const Model::Pet* pet);
  int32_t GetPower(const Model::Pet* pet) const { return WinPetParent::GetPower(pet, saveBattlePetInfo); }
  // The champion mark: shown for a champion, whose click tips "-1005405"
  // beside it (offset by offet_vo).
  static void ShowPetChampionTip(engine::SceneObject* btn, bool isChampion, engine::Vector3 offet_vo);
  // Six labels: the practice bonuses of hit, crit, damage up, dodge, crit
  // resistance and damage down.
  static void RefreshPracticeAddPropertyAttachData(Model::Pet* pet, const std::array<engine::SceneObject*, 6>& texts);
  // The equipment and crystal summaries of the shown pet.
  void ShowDownBtnInfo();
  // The wild-pet button: walks to the taming NPC and closes the window.
  void OnWildPetTip();
  // While set, the preview model plays its idle actions in turn.
  bool IsRunPlayRoleModel = true;
  // The preview camera (it leaves the window's tree once a model is shown;
  // the window destroys it).
  engine::Ref<engine::SceneObject> pet_platform_camera;
  void SetPetFollowState(const Model::Pet* pet);
  // The follow button: 30029 with the shown pet's id, or 0 to stop.
  void SetFollowPet();
  // Turns the preview model: a drag of posx units right lowers its yaw.
  void ModelPetRotate(float posx);
  // The ranking line, and the ranking window when `isPetRankSeeBtn`; a kind
  // not cached yet is asked for on every call until its answer is held.
  void SeePetRankData(bool isPetRankSeeBtn, int32_t newProtoId);
  static std::string RankLine(const Model::Pet* pet, const Pb::Rank_GetPetRank_Response& response);
  // Gives each label of `tips` a click that opens its text bubble; the sixth
  // element-type label opens the type restraint display instead.
  void ShowPropertyTip(const std::vector<engine::SceneObject*>& tips, Property_Tip_Type _TYPE);
  // The text of tip `i` of kind `_TYPE` for the shown pet (empty for none).
  std::string PropertyTipText(int i, Property_Tip_Type _TYPE);
  // Turns a bubble upside down while keeping its text upright.
  static void ShowPetProperty(engine::SceneObject* tran);
  // The bonded property gains since the pet's saved copy (the upgrade
  // effect window shows them); overwrites both arrays on every call.
  const WinPetParent::Values& UpgradeAddPetPropertyValues(const Model::Pet* pet);
  WinPetParent::Values pet_property_values_before{};
  WinPetParent::Values pet_property_values_add{};
  std::map<int32_t, Pb::Rank_GetPetRank_Response> PetRankDic;
  bool IsPetRankSeeBtn = false;
  int32_t NewProtoId = -1;

  // --- Red points (all for the shown pet; false without one) ---
  bool RPPCheckPetUpgrade() const;
  bool RPPCheckPetSkill() const;
  bool RPPCheckPetUpgradeStar() const;
  bool RPPCheckPetEvolvement() const;
  bool RPPCheckPetAwakePractice() const;
  bool RPPCheckPetLove() const;
  bool RPPCheckPetEquip() const;
  bool RPPCheckPetCrystalZ() const;
  bool RPPCheckPetBattlePos(int index) const;
  // The pets of either line-up and the shown pet keep their red-point
  // listeners (recomputed when added); every other pet drops its own.
  void RefreshPetRedPointListeners();
  // Whether some pet of the edited attack or defence line-up has a red point.
  bool GetPetsRedPoint(WinPetParent::BattlePetsType type) const;

  // --- Result views ---
  void RevPetSetPetBattle(std::any arg);
  void RevRankGetPetRankResponse(std::any arg);
  void RevPetFollowChangedNotify(std::any arg);
  void RevPetPowerChangedNotify(std::any arg);
  void RevPetRemovedNotifyBefore(std::any arg);
  // Growth results (WinPetResults.cpp): skills redraw the skill page and the
  // power; experience, star, stage and awakening open the success window,
  // evolution the evolution scene; equipment and crystals their summaries.
  void RevPetUpgradeSkill(std::any arg);
  void RevPetReplaceBattleSkill(std::any arg);
  void RevPetLearnMCSkill(std::any arg);
  void RevPetUseAddExpItem(std::any arg);
  void RevPetUpgradeStar(std::any arg);
  void RevPetUpgradeStage(std::any arg);
  void RevPetEvo(std::any arg);
  void RevPetAwake(std::any arg);
  void RevPetTakeOnEquip(std::any arg);
  void RevPetEquipCrystal(std::any arg);
  void RevPetRefreshIndivi(std::any arg);
  void RevUpdateUIInfo(std::any) { UpdateUIInfo(); }
  // The success window of kind `kind` (WinPetUpgradeSuccessEffect's kinds)
  // for `pet`; an open one closes first.
  static void OpenUpgradeSuccessEffect(int32_t kind, Model::Pet* pet);
  // Hides (false) or shows the pet window and the interfaces above the map
  // while the evolution scene plays.
  static void PlayPetEvoEffectHideUi(bool isShow);
  // The evolution scene while it plays.
  engine::Ref<engine::Component> winPetEvoEffect;
  // The result names this window hears from the pet controller.
  static const std::vector<std::string_view>& PetViewNames();

  // The name of a menu entry and back; none for an unknown name.
  static const char* MenuName(PET_MENU menu);
  static std::optional<PET_MENU> MenuByName(std::string_view name);
  // Whether a page is locked by the player's level; its lock row (0: none).
  static int32_t LockRow(PET_MENU menu);
  static bool IsLevelLocked(PET_MENU menu);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitPetData(PET_MENU type);
  void OpenBabyMenuBtn();
  void OpenMenuBtn();
  void setMenuButton(int index);
  void OnMenuClick(engine::PointerEventData& eventData);
  void OnBackClick(engine::PointerEventData& eventData);
  void OnReLogin();
  void DropOpener(const char* why);
  engine::Routine CloseRoutine();
  engine::Routine LoadPetModel(int32_t kind, int64_t petId, bool heterochrome);
  engine::Routine PlayRoleModel();
  WinPlug* Page(PET_MENU menu) const;
  WinPlug* PlugNamed(const char* type) const;
  bool ShowWornEquipment();
  // Creates the page of `type` under its place and initialises it when loaded.
  void CreatePage(PET_MENU type);

  MessengerListener listener_;
  MessengerListener::Callback<> reLogin_;
  MessengerListener::Callback<Model::Pet*, engine::SceneObject*> fetter_;
  MessengerListener::Callback<Model::Pet*> dropFetter_;
  engine::Routine FadeOut(engine::Ref<engine::SceneObject> element);
  void Fade(engine::SceneObject* element);
  std::map<const engine::SceneObject*, engine::RoutineHandle> fades_;
  void SyncToggles();
  void AddRedPoints();
  std::array<bool, kMenuCount> creating_{};
  bool openingDetails_ = false;  // the worn piece's details are being added
  bool creatingBag_ = false;
  bool closing_ = false;
};
