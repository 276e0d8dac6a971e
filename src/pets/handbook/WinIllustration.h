#pragma once
// WinIllustration: the pet handbook. Every pet kind of the pet table is one
// cell on up to two of five pages, one per evolution kind (a row's first
// kind 1 to 3 puts it on pages 0 to 2, its second kind 1 or 2 on pages 3
// and 4). The window counts per page the kinds the player owns against the
// page's total, shows the player's three capture balls, and opens the entry
// window of the chosen cell beside the list.
//
// Lifetime and order. The counts and page texts are computed once at the
// start; a kind unlocked meanwhile only refreshes its cell
// (UpdatePetIllustrationData). A page is built the first time it is shown,
// three cells a frame, by its own routine on the window; showing it again
// restarts that routine, whose completion pass adds the cells still missing,
// so a page never holds two cells of one row. The cells' sprite loads and
// text waits run on Main and do nothing once their cell is gone.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/PetTables.h"
#include "ui/windows/MainWin.h"
#include "world/HandbookOnMap.h"

class WinIllustrationPetInforSingle;

class WinIllustration : public MainWin {
 public:
  enum class ButtonType : int32_t {
    BT_Init_Toggle_OFF = 0,
    BT_Evolve1_Toggle_OFF = 1,
    BT_Evolve2_Toggle_OFF = 2,
    BT_SuperEvolve_Toggle_OFF = 3,
    BT_UltimateEvolve_Toggle_OFF = 4,
    BT_Count = 5,
  };
  static constexpr int kPages = 5;
  // The tab objects' names, the ButtonType value names, in page order.
  static constexpr std::array<const char*, kPages> kTabNames = {
      "BT_Init_Toggle_OFF", "BT_Evolve1_Toggle_OFF", "BT_Evolve2_Toggle_OFF", "BT_SuperEvolve_Toggle_OFF",
      "BT_UltimateEvolve_Toggle_OFF"};
  // The page texts' ids, in page order.
  static constexpr std::array<const char*, kPages> kPageTextIds = {"-400611", "-400612", "-400613", "-400614",
                                                                   "-400615"};
  using Row = Config::Ptr<Config::PetData>;
  // Property name to total, in the order the names first arrived.
  using PropertyTotals = std::vector<std::pair<std::string, int32_t>>;

  // The world map closes the open handbook by name (HandbookOnMap).
  WinIllustration() { Receive(HandbookOnMap::kClickClose, &WinIllustration::ClickClose); }
  WinIllustration(const WinIllustration& other) : MainWin(other) {}

  std::array<engine::Ref<engine::SceneObject>, kPages> BtnArray;
  engine::Ref<engine::SceneObject> _back_Btn, _rule_btn, _petGrid;
  engine::Ref<engine::SceneObject> _normalBall, _superBall, _ultimateBall;
  std::array<engine::Ref<engine::SceneObject>, kPages> _describeText;
  engine::Ref<engine::SceneObject> _apoxMirvBallGroup, _illustrationPanel;
  std::array<engine::Ref<engine::SceneObject>, kPages> _petGroup, _correspondencesPanel;
  // Owned kinds and totals per page.
  std::array<int32_t, kPages> _recordGet{}, _allNum{};
  std::array<bool, kPages> _isCreatePetIllustration{};
  // Page key to its rows in the order met; keys outside 0..4 are never shown.
  std::map<int64_t, std::vector<Row>> _petIllustrationByEvoTypeDic;
  std::optional<std::vector<int32_t>> _fastOpenIndexArray;
  std::string _recordPetIllustrationID;
  int32_t _recordOwnPetIllustrationVariousTypesAllNumber = 0;
  std::vector<int32_t> VariousTypesAllNumList, RecordCurrentOwnPetVariousTypesAllNumList;
  std::vector<std::string> _recordDescribeForJSList;
  std::array<engine::RoutineHandle, kPages> _createPetIllustration;
  engine::RoutineHandle _displayFirstInInitPanel, _moveToCloseWinSingleIllustration;

  static void Register();
  // The open handbook, or none.
  static WinIllustration* Open();

  int32_t RecordGetInitPetNum() const { return _recordGet[0]; }
  int32_t RecordGetEvolve1PetNum() const { return _recordGet[1]; }
  int32_t RecordGetEvolve2PetNum() const { return _recordGet[2]; }
  int32_t RecordGetSuperEvolvePetNum() const { return _recordGet[3]; }
  int32_t RecordGetUltimateEvolvePetNum() const { return _recordGet[4]; }
  const std::string& RecordPetIllustrationID() const { return _recordPetIllustrationID; }
  void SetRecordPetIllustrationID(std::string id) { _recordPetIllustrationID = std::move(id); }
  int32_t RecordOwnPetIllustrationVariousTypesAllNumber() const {
    return _recordOwnPetIllustrationVariousTypesAllNumber;
  }

  // An array of 32-bit integers: the quick-open index (its first non-zero
  // value names the first page).
  void OnInit(std::any param) override;
  void Close() override;
  void ClickClose();
  // Also the named call of the handbook's new-entry queue.
  void UpdatePetIllustrationData(int32_t id);
  void GetAllOwnIllustrationProperty(PropertyTotals& propertyDic) const;
  void InitDescribeText();
  void SwitchPanel(int index);
  // The page a quick-open index opens on: none given, page 0; its first
  // non-zero value v, page v + 1 (beyond the last page none is shown); only
  // zeros, no page is switched to (none).
  static std::optional<int> FirstPage(const std::optional<std::vector<int32_t>>& fastOpen);
  // The page keys of a row: first kind k1 gives k1 - 1, second kind k2 gives
  // k2 + 2 (each only when its array has a kind).
  static std::vector<int64_t> PageKeys(const Config::PetData& row);
  // Counts the row into `counters` (first kind 1 to 3 into 0 to 2, second
  // kind 1 or 2 into 3 or 4).
  static void CountRow(const Config::PetData& row, std::array<int32_t, kPages>& counters);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindChildren();
  void InitFill();
  void ClickEvolveType(engine::SceneObject* tab);
  engine::Routine CreataPet(int index);
  engine::Routine DisplayFirstInInitPanel();
  engine::Routine CloseRoutine();
  engine::Routine MoveToCloseWinSingleIllustration();
  WinIllustrationPetInforSingle* CreateCell(int index, const Row& row);
  std::vector<WinIllustrationPetInforSingle*> CellsOf(int index) const;
  void OpenRule();
};
