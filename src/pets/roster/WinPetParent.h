#pragma once
// WinPetParent: the shared pet helper. Not a window and not a component: a
// plain object that a pet window creates with itself as owner and keeps for
// its lifetime. It carries
//   - the line-up state of one pet window (SaveBattlePetInfo): the edited
//     copies of the attack and defence line-ups, the shown and training
//     pets, the bond table, the flight and sending state;
//   - the values every pet screen shows: bonded properties, the client-side
//     power, percentages, the bond table of the edited line-up;
//   - small drawing helpers (rows of half stars).
//
// The server's power is authoritative for battles; GetPower is for display.
//
// Line-up saving: each edited line-up that differs from the server's goes
// out as 30018, attack first, whenever the sender looks; an earlier request
// still unanswered holds nothing back.
//
// Pet ids are 64-bit here and in the model's lists; the 30018 wire carries
// 32-bit ids and is narrowed once, checked (ToWireId).
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "model/PetBattleContainer.h"
#include "net/EventKey.h"
#include "ui/pointer/UIPointerCallback.h"

class MainWin;

namespace engine {
class Image;
}

namespace Config {
struct PetData;
struct PropData;
}  // namespace Config

namespace Model {
class ItemBase;
class Pet;
}  // namespace Model

class UICharacterModel;

class WinPetParent {
 public:
  // A pet's fetter changed: from a line-up cell (the pet, the cell), or
  // from a drop (the pet); a battle pet went back to the bag.
  static constexpr EventKey<Model::Pet*, engine::SceneObject*> kSetDropPetLoveChangeItemFetter{
      "SetDropPetLoveChangeItemFetter"};
  static constexpr EventKey<Model::Pet*> kSetDropPetLoveChangeFetter{"SetDropPetLoveChangeFetter"};
  static constexpr EventKey<> kSetBattlePetReturn{"SetBattlePetReturn"};

  using LineUp = std::vector<int64_t>;
  using BattlePetsType = Model::PetBattleContainer::BattlePetsType;

  enum class LoadImgType : int32_t { 横版 = 0, 竖版 = 1 };
  enum class Pet_Property_Type : int32_t {
    GTZ = 0,
    FAMILY = 1,
    UPGRADE_STAR = 2,
    UPGRADE_STAR_ADD = 3,
    UPGRADE_STAR_BREACH_ADD = 4,
    EVOLVEMENT_ADD = 5,
    EVOLVEMENT = 6,
    AWAKE = 7,
    AWAKE_ADD = 8,
    AWAKE_PRACTICE_FAMILY_MAIN_ADD = 9,
  };

  static constexpr int pet_property_values_max = 6;
  static constexpr int kLoveRows = 12;
  // Between two looks of the periodic sender.
  static constexpr double kSendIntervalSeconds = 3.0;

  using Values = std::array<float, pet_property_values_max>;
  using LoveTable = std::array<std::array<float, 2>, kLoveRows>;

  // One held pet: re-read from the current player by id on every access, so
  // a pet released meanwhile reads as none.
  struct SavePetData {
    int64_t SavePetId = 0;  // 0: nothing held
    engine::Ref<engine::SceneObject> SaveTran;
    int32_t SaveIndex = 0;
    Model::Pet* SavePet() const;
    void SetSavePet(const Model::Pet* pet);
  };

  // What a dragged cell carries.
  struct DragEventPetData {
    engine::Ref<engine::SceneObject> dragEventTransform;
    int64_t targetPet = 0;
    int32_t group = 0;  // 1 line-up cell, 2 bag cell
    engine::Ref<engine::SceneObject> targetItem;
    int32_t index = 0;
  };

  // The line-up state of one pet window.
  struct SaveBattlePetInfo {
    bool IsBattlePets = true;
    LineUp attbattlePets;
    LineUp defbattlePets;
    std::vector<int64_t> filterUnBattlePets;
    std::vector<engine::Ref<engine::SceneObject>> battle_pets;
    SavePetData savePetData;
    SavePetData saveTrainPetData;
    engine::Ref<engine::SceneObject> battle_pet_list;
    engine::Ref<engine::SceneObject> train_pet;
    engine::Ref<engine::SceneObject> dragItemParent;
    std::function<void()> UpdateUIInfo;
    std::function<void(bool, Model::Pet*)> OpenPetBag;
    std::function<void()> ClosePetBag;
    BattlePetsType battlePetsType = BattlePetsType::ATT;
    LoveTable PetLovePropertyList{};
    std::optional<std::vector<std::string>> sctivatePetLoveNameArray;
    bool IsIsRunMoveMoveBattleChangeItem = false;

    LineUp& battlePets() { return battlePetsType == BattlePetsType::DEF ? defbattlePets : attbattlePets; }
    const LineUp& battlePets() const {
      return battlePetsType == BattlePetsType::DEF ? defbattlePets : attbattlePets;
    }
    LineUp& Edited(BattlePetsType type) { return type == BattlePetsType::DEF ? defbattlePets : attbattlePets; }
    // Reloads both edited line-ups from the current player's containers.
    void InitBattlePetsData();
  };

  explicit WinPetParent(MainWin* _Win);

  engine::Ref<MainWin> mainwin;
  // The click handlers this helper put on line-up cells' frames, one per
  // frame.
  struct FrameClick {
    engine::Ref<engine::SceneObject> frame;
    UIPointerCallback callback;
  };
  std::vector<FrameClick> CallBackList;
  bool IsRunSendPetSetPetBattle = true;
  // How long a flying copy takes from one slot to the other.
  static constexpr float kFlightSeconds = 0.3f;

  // --- Bonded values and power ---
  // The bonded value: table[row][0] + (table[row][1] / 10000 + 1) × base, in
  // single precision.
  static float GetPetPropertyValues(float base_value, int love_property_index, const LoveTable& PetLovePropertyList);
  static Values GetPetPropertyValues(const Model::Pet* pet, const SaveBattlePetInfo& info);
  static Values GetPetPropertyValues(const Model::Pet* pet, const SaveBattlePetInfo& info, const Values& base_values);
  static Values GetPetAttachPropertyValues(const Model::Pet* pet, const SaveBattlePetInfo& info);
  static Values GetPetAttachPropertyValues(const Model::Pet* pet, const SaveBattlePetInfo& info,
                                           const Values& base_values);
  static int32_t GetPower(const Model::Pet* pet, const SaveBattlePetInfo& info);
  static float GetSkillPower(const Model::Pet* pet);
  // A rate per ten thousand as a percentage with two decimals, never
  // negative: 1234 gives 12.34.
  static float GetHundredRatio(double value);
  // The number in its shortest form ("12.5", "0").
  static std::string ShortNumber(float value);
  // One breakdown of a pet's six base properties, six texts in value order
  // (hit points, special attack, attack speed, attack, special defence,
  // defence).
  static std::array<std::string, 6> PropertyTexts(const Model::Pet* pet, Pet_Property_Type type,
                                                  const SaveBattlePetInfo& info, int32_t new_pet_proto_id = -1);
  // Writes a breakdown into six labels in label order (hit points, attack,
  // defence, attack speed, special attack, special defence).
  static void RefreshPropertyData(const Model::Pet* pet, const std::array<engine::SceneObject*, 6>& data_texts,
                                  Pet_Property_Type type, const SaveBattlePetInfo& info, int32_t new_pet_proto_id = -1);
  // The row of a property type id in the bond table; -1 for others.
  static int LoveRowOfPropertyType(int32_t type_id);
  static void SetPetLovePropertyValue(int type_index, int32_t ispercent, float value, SaveBattlePetInfo& info);
  static const LoveTable& GetPetLovePropertyList(const SaveBattlePetInfo& info) { return info.PetLovePropertyList; }
  // Recomputes the bond table and names for `pet` against the line-up.
  static void GetPetLoveProperty(const Model::Pet* pet, SaveBattlePetInfo& info);

  // --- Held pets ---
  static Model::Pet* GetCurrBattlePet(const SaveBattlePetInfo& info) { return info.savePetData.SavePet(); }
  static Model::Pet* GetCurrTrainPet(const SaveBattlePetInfo& info) { return info.saveTrainPetData.SavePet(); }
  static Model::Pet* GetCurrShowPet(const SaveBattlePetInfo& info) {
    return info.IsBattlePets ? GetCurrBattlePet(info) : GetCurrTrainPet(info);
  }
  // The training pet alone in training view; else one holder per slot of
  // the edited line-up whose pet the player has, in slot order.
  static std::vector<SavePetData> GetShowPetList(const SaveBattlePetInfo& info);

  // --- Line-up saving ---
  static bool IsSendPetSetPetBattle(const LineUp& battlePets, BattlePetsType battlePetsType);
  static bool IsSendPetSetPetBattle(const SaveBattlePetInfo& info);
  // Sends each line-up (attack, then defence) that differs from the
  // server's; true when one went out.
  static bool SendPetSetPetBattle(SaveBattlePetInfo& info);
  // The wire form of a slot entry: pet ids, 0 and -1 as int32; none for an
  // id that does not fit.
  static std::optional<int32_t> ToWireId(int64_t entry);
  // Ends the periodic sender at its next look.
  void CloseSendPetSetPetBattleIE() { IsRunSendPetSetPetBattle = false; }

  // --- Line-up editing (WinPetParentLineUp.cpp) ---
  // The held line-up pet: both given, hold them; else the first slot's pet
  // (or the slot holding new_pet) with its cell. Event 67 when it changed.
  void SetCurrBattlePet(Model::Pet* new_pet, engine::SceneObject* new_tran, SaveBattlePetInfo& info);
  void SetCurrTrainPet(Model::Pet* new_pet, SaveBattlePetInfo& info);
  void SetCurrShowPet(Model::Pet* new_pet, engine::SceneObject* new_tran, SaveBattlePetInfo& info);
  // Puts `pet` into slot 0 of the edited line-up, with its red points, and
  // redraws (the bag page rebuilds its list).
  void AddBattle(Model::Pet* pet, SaveBattlePetInfo& info);
  // Draws every line-up cell (line-up view) or the training cell.
  void InitBattleData(SaveBattlePetInfo& info);
  // A cell's own red point for the pet `petId`, on the cell's "bg/frame":
  // with `isAddRPP` it follows every pet red-point event with the pet's own
  // test (nothing for a pet the player does not hold); without, the dot
  // hides. Nothing without a cell.
  static void AddPetRPPListener(int64_t petId, engine::SceneObject* tran, bool isAddRPP);
  // Draws and wires one line-up cell for the slot entry `type`.
  void SetBattleItemData(Model::Pet* pet, engine::SceneObject* tran, int64_t type, int index, SaveBattlePetInfo& info);
  // A dragged cell dropped on line-up slot `drop_index`; false when refused.
  // The slot's entry changes at once; a taken slot shows the change after
  // the flight.
  bool LineUpDrop(const DragEventPetData& drag, int drop_index, SaveBattlePetInfo& info);
  // The free slots' labels: "-1001142" while the bag is open, else
  // "-1001143".
  void SetBattleItemTips(bool isopen, SaveBattlePetInfo& info) const;
  // Compares the bond names before and after a line-up change and tips it.
  void ShowPetLovePropertyChange(SaveBattlePetInfo& info);
  // Every kSendIntervalSeconds while IsRunSendPetSetPetBattle, sends the
  // changed line-ups. Runs on the owner window.
  engine::Routine SendPetSetPetBattleIE(SaveBattlePetInfo* info);
  // Hooks the owner window gives the helper: the bag page's guide-hand
  // restart, whether a bag flight runs, the bag's line-up tip, and the pet
  // menu of a second click on the held cell.
  std::function<void()> ReSetHand;
  std::function<bool()> IsBagFlightRunning;
  std::function<void()> ShowPetBattleTipEvent;
  std::function<void(engine::SceneObject*)> OpenPetMenu;

  // Fills a pet cell: the elements under its "bg/frame" that the template
  // has (picture, stars, level, name, marks). A ready picture image gives
  // "pic" its sprite first (a reused cell then shows no earlier pet while
  // its own picture loads).
  void RefreshPetItemInfo(Model::Pet* pet, engine::SceneObject* tran, int offset_starLv = 0, int offset_stageLv = 0,
                          int new_proto_id = -1, int new_pet_lv = -1, bool is_frame_skip = false,
                          const engine::Image* ready_pic = nullptr) const;
  // An item's frame and picture ("p_{quality}{suffix}" from prop_quality,
  // "{icon}{suffix}[_b]" from prop_icon); logs an unknown id.
  void RefreshItemIcon(int64_t item_config_id, engine::SceneObject* tran, LoadImgType type, bool isSpecialColor,
                       const std::string& icon_str = "icon") const;

  // --- Drawing ---
  // Shows the first `max` children of `list` and hides the rest.
  static void SetStarNum(engine::SceneObject* list, int max);
  // Draws `num` half stars (see the .cpp); sprites load on the owner.
  void SetStarNumByHalf(engine::SceneObject* list, int type_index, int num, int max, bool show_star_tx = true) const;

  // --- Kind badges, aptitude block, rates, equipment and crystals
  // (WinPetParentPreview.cpp) ---
  // The kind's two type badges ("S_P_{type}" from the language art bundle);
  // a type of 0 hides its badge. Nothing for an unknown kind.
  void RefreshPetPropertyValue(int32_t pet_protoI_id, engine::SceneObject* img_sx0, engine::SceneObject* img_sx1) const;
  // Seven labels: aptitude, individual-value ratio, character (with its
  // quality in the sibling "Text0"), characteristic (likewise), esoteric
  // slots, the original mark, the shine mark. "???" in red while the pet is
  // unidentified, empty without a pet. Missing labels are skipped.
  static void RefreshPropertyAptitudeData(const Model::Pet* pet, const std::array<engine::SceneObject*, 7>& texts);
  // Six labels of attached rates in value order, "{0:F2}%": bonded with
  // `info`, else the pet's own rates.
  static void RefreshPropertyAttachData(const Model::Pet* pet, const std::array<engine::SceneObject*, 6>& texts,
                                        const SaveBattlePetInfo* info);
  // The score of one Z crystal (the crystal bag's), installed by the crystal
  // pages' registration (PetCrystalPages::Register in pets/skills); unset
  // reads 0.
  static inline std::function<double(const Model::ItemBase&)> GetZcrystalScore;
  // Colour texts of the equipment qualities (index quality - 1); the
  // equipment detail window installs them. A quality without a colour shows
  // its name plain.
  static inline std::vector<std::string> QualityColor;
  // One image per crystal slot: the worn crystal's kind sprite, the slot
  // hidden when empty; "ScoreText" beside the first image sums the scores,
  // each truncated toward zero.
  void ShowCrystalZIconInfo(const Model::Pet* curr_pet, const std::vector<engine::SceneObject*>& btn_shuijing_icons) const;
  // The picture and name of an owned item, or "add" and "圣物".
  void showItemInfo(int32_t EquipId, engine::SceneObject* img, engine::SceneObject* text) const;
  // An equipment box ("Image", "Border", "Text", "Num", "Lv") for the owned
  // item of that instance id, or an item; empty without one.
  void showItemInfo(int32_t EquipId, engine::SceneObject* trans) const;
  void showItemInfo(const std::shared_ptr<Model::ItemBase>& Equip, engine::SceneObject* trans) const;

  // --- Preview model ---
  // The 3D preview of a kind under `pet_platform_camera`. Each request
  // carries a generation of its camera: when a load completes, only the
  // newest request's model stays (an older load finishing late is
  // destroyed). The camera ends under `camera_parent` (the scene root when
  // none), moved by camera_pos_offset_x. A pet of aptitude above 3 gets its
  // aptitude effect on the model. Returns the request's generation.
  uint64_t CreatePetRoleModel(const Config::PetData& petData, const Config::PropData& item, bool isHeterochrome,
                              engine::SceneObject* pet_platform_camera, engine::Vector3 pos, engine::Vector3 angles,
                              engine::Vector3 scale, const std::string& ModelRoleName, int64_t pet_id = -1,
                              engine::SceneObject* camera_parent = nullptr, float camera_pos_offset_x = 0);
  uint64_t CreatePetRoleModel(float UI_scale, const std::string& bundle_path, const std::string& assetname,
                              bool isHeterochrome, engine::SceneObject* pet_platform_camera, engine::Vector3 pos,
                              engine::Vector3 angles, engine::Vector3 scale, const std::string& ModelRoleName,
                              int64_t _pet_id, engine::SceneObject* camera_parent = nullptr,
                              float camera_pos_offset_x = 0, std::vector<float> effect_scale = {});
  // The newest preview request of a camera (0: none yet).
  uint64_t PreviewGeneration(const engine::SceneObject* camera) const;

 private:
  engine::Routine MoveBattleChangeItem(engine::Ref<engine::SceneObject> copy, engine::Ref<engine::SceneObject> source,
                                       engine::Ref<engine::SceneObject> receive, int64_t source_pet,
                                       int64_t receive_pet, int drag_index, int drop_index, bool IsSameList,
                                       SaveBattlePetInfo* info);
  void ClickBattleCell(engine::SceneObject* cell, SaveBattlePetInfo& info);
  void PreviewLoaded(UICharacterModel* model, engine::Ref<engine::SceneObject> camera, uint64_t generation,
                     engine::Ref<engine::SceneObject> camera_parent, float camera_pos_offset_x, int64_t pet_id,
                     std::vector<float> effect_scale);
  // Per camera, the newest preview request; shared with the pending loads
  // so that a load finishing after the helper is gone finds it gone.
  std::shared_ptr<std::map<const engine::SceneObject*, uint64_t>> previewGenerations_ =
      std::make_shared<std::map<const engine::SceneObject*, uint64_t>>();
};
