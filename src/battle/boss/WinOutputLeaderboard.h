#pragma once
// The boss damage ("output") boards. WinOutputLeaderboard ("worldboss_ui" /
// "OutputLeaderboard") ranks the players and the families of a world or
// family boss room and shows the player's own strip; opened with a
// WorldBoss_GetBossRankInfo_Response it shows another boss's ranking on its
// own. WinOutputLeaderboard_Club ("challengeclub_ui" /
// "OutputLeaderboard_Club") ranks the players of a road-hall boss room: each
// row (PlayerOutputData) also shows the player's family and offers the
// plunder of that player's damage, and the record button with its red point
// opens the plunder records by class name.
//
// Rows keep the order the server lists and are numbered from 1; nothing is
// sorted. A full room notice rebuilds the pages; a damage change refreshes
// rows by player or family id and moves each known row to its listed
// place; a new id's row is appended at the end and stays there until a later
// change moves it; rows of ids no longer listed keep what they showed; an
// empty change changes nothing. Once the rows exist a change refreshes them in
// place: names are copied into the rows' own strings, so a notice of known
// rows makes no allocation.
//
// On screen each page's rows are cells cloned from "OutputLeaderboardPrefab"
// under the page's "Mask/Group", named by id, in the rows' sibling order,
// each with its rank badge (children 0 to 2 of "Border/Rank", child 3 with
// its "Text" for any other rank), name and damage; the own strip shows the
// same under "MyDamage/Border". A cell's texts are written only when they
// change.
//
// Threads: main thread only.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "ui/windows/MainWin.h"
#include "ui/windows/WinBase.h"

namespace Pb {
class Map_CommonBossMapInfo_Notify;
class Map_CommonBossMapDmgChanged_Notify;
class Map_CommonBossMapFamilyDmgChanged_Notify;
class WorldBoss_GetBossRankInfo_Response;
}  // namespace Pb

// One ranked cell (PlayerOutputData's content).
struct OutputRow {
  int64_t id = 0;
  std::string name;
  std::string familyName;
  int64_t damage = 0;  // the double cut toward zero
  int32_t rank = 0;    // from 1
};

// The rows of one page, in their sibling order. Rows are stored in the
// order their ids first came and stay there; the sibling order is a list of
// indexes into them, so moving a row moves an index, and an id finds its row
// through a sorted index.
class OutputRankPage {
 public:
  // Every row dropped and made again from `entries` (userId/familyId,
  // name, dmg as the entry type gives them).
  template <class Entries, class Read>
  void Rebuild(const Entries& entries, Read read);
  // Known rows refreshed by id and moved to their places; new ids appended
  // at the end and left there; rows not listed keep what they showed.
  template <class Entries, class Read>
  void Refresh(const Entries& entries, Read read);
  // The rows in sibling order (size, empty, [i], range-for).
  auto rows() const {
    return order_ | std::views::transform([this](uint32_t at) -> const OutputRow& { return store_[at]; });
  }
  void Clear() {
    store_.clear();
    order_.clear();
    byId_.clear();
  }
  // Whether `id` has a row.
  bool Has(int64_t id) const;

 private:
  // The stored row of `id`, made (and appended to the sibling order) when new.
  uint32_t RowOf(int64_t id);
  std::vector<OutputRow> store_;
  std::vector<uint32_t> order_;                      // sibling order: indexes into store_
  std::vector<std::pair<int64_t, uint32_t>> byId_;  // (id, index into store_), sorted by id
};

// The player's own line: a place (from 0) with the player's nick and damage,
// or the not-ranked text.
struct OwnRankStrip {
  bool shown = false;
  bool notRanked = false;
  int32_t rank = -1;  // from 0
  std::string name;
  int64_t damage = 0;
  // The badge of the place (0 to 2 for the first three), or -1 for the
  // "Other" badge that shows rank + 1.
  int32_t Badge() const { return rank >= 0 && rank < 3 ? rank : -1; }
  void Show(int32_t zeroBasedRank, int64_t dmg);
  void ShowNotRanked();
};

class WinOutputLeaderboard : public MainWin {
 public:
  static constexpr const char* kBundle = "worldboss_ui";
  static constexpr const char* kFile = "OutputLeaderboard";
  static constexpr const char* kNotRankedText = "-400695";
  enum class ButtonType : int32_t { BT_PersonOutputLeaderboard_OFF = 0, BT_FamilyOutputLeaderboard_OFF = 1, BT_Count = 2 };

  void OnInit(std::any param) override;
  void InitOutputRankData(const Pb::Map_CommonBossMapInfo_Notify& notice);
  void RefreshOutputRank(const Pb::Map_CommonBossMapDmgChanged_Notify& notice);
  void RefreshOutputRank(const Pb::Map_CommonBossMapFamilyDmgChanged_Notify& notice);
  void ShowFamilyOutputLeaderboardBtn(bool tab, bool rowTemplate);
  void SwitchPanel(ButtonType page);
  static WinOutputLeaderboard* Open();

  std::shared_ptr<Pb::WorldBoss_GetBossRankInfo_Response> _playerRankData;
  OutputRankPage personRows;
  OutputRankPage familyRows;
  OwnRankStrip myRank;
  ButtonType shownPage = ButtonType::BT_PersonOutputLeaderboard_OFF;
  bool familyTabShown = true;
  bool rowTemplateShown = true;

  // The cells of a page (0 personal, 1 family) in sibling order, and the
  // id a cell shows.
  std::vector<engine::SceneObject*> Cells(int page) const;

 protected:
  void Start() override;

 private:
  // The template's parts, found once.
  void FindParts();
  // Brings a page's cells in line with its rows, and the own strip.
  void PaintPage(int page);
  void PaintOwn();
  engine::Ref<engine::SceneObject> rankPrefab_, groups_[2], tabs_[2], pages_[2];
  engine::Ref<engine::SceneObject> myRankNode_, myName_, myDamage_;
  // Per page: the cells sorted by id, with their parts found once.
  struct Cell {
    int64_t id = 0;
    engine::Ref<engine::SceneObject> object, name, damage, rank;
  };
  std::vector<Cell> cells_[2];
  bool partsFound_ = false;
};

// One row of the road-hall board (added to each row's cell): its values
// and the plunder of that player's damage.
class PlayerOutputData : public WinBase {
 public:
  static constexpr const char* kBattleOverOpenText = "-300279";
  static constexpr const char* kOwnRowText = "-300280";
  static constexpr const char* kBossDeadText = "-300281";
  struct OutPutData {
    int64_t _playerID = 0;
    std::string _playerName;
    std::string _familyName;
    int64_t _playerDamage = 0;
    int32_t _playerRank = 0;
  };
  OutPutData My_OutPutData;
  // Checks the plunder (the result window open, the own row, no boss page,
  // a dead boss) and asks for it on every press.
  void ClickPlunder();
};

class WinOutputLeaderboard_Club : public MainWin {
 public:
  static constexpr const char* kBundle = "challengeclub_ui";
  static constexpr const char* kFile = "OutputLeaderboard_Club";
  static constexpr const char* kNoPlaceText = "-400737";
  static constexpr const char* kEmptyText = "-400738";
  static constexpr const char* kPlaceText = "-400739";
  static constexpr const char* kDamageText = "-400740";
  static constexpr const char* kFamilyText = "-400687";
  static constexpr const char* kNoFamilyText = "-400688";
  static constexpr const char* kRecordFile = "ChallengeClubPlunderRecord";
  static constexpr const char* kRecordClass = "WinClubPlunderRecord";
  // The template's parts: the row cell and the list it is copied into, the
  // own strip and the plunder-record button (its red point "RedPoint").
  static constexpr const char* kRowPath = "OutputLeaderboardPrefab";
  static constexpr const char* kListPath = "Mask/Group";
  static constexpr const char* kRecordButtonPath = "BT_PlunderRecord";

  void InitOutputRankData(const Pb::Map_CommonBossMapInfo_Notify& notice);
  void RefreshOutputRank(const Pb::Map_CommonBossMapDmgChanged_Notify& notice);
  // The own place (from 0) and damage: badge and texts.
  void ShowMyRankData(int32_t rank, int64_t damage);
  void ClickChallengeRecord();
  static WinOutputLeaderboard_Club* Open();
  // The row cell of a player, or none.
  engine::SceneObject* GetPlayerOutPutData(int64_t playerId) const;
  // The cells in sibling order.
  std::vector<engine::SceneObject*> Cells() const;

  OutputRankPage rows;

 protected:
  void Start() override;

 private:
  void FindParts();
  void PaintRows();
  void PaintOwn();
  std::string FamilyLine(const OutputRow& row) const;
  engine::Ref<engine::SceneObject> rowPrefab_, group_, ownRank_, ownRankText_, ownDamage_;
  struct Cell {
    int64_t id = 0;
    engine::Ref<engine::SceneObject> object, name, damage, family, rank;
    engine::Ref<PlayerOutputData> data;
  };
  std::vector<Cell> cells_;  // sorted by id
  bool partsFound_ = false;
  int32_t shownRank_ = -1;  // the own place and damage the texts show
  int64_t shownDamage_ = 0;
  // The own strip's place and damage texts, painted again when the parts
  // are found.
  std::string rankText_;
  std::string damageText_;
};

// --- OutputRankPage ---

template <class Entries, class Read>
void OutputRankPage::Rebuild(const Entries& entries, Read read) {
  Clear();
  Refresh(entries, read);
}

inline uint32_t OutputRankPage::RowOf(int64_t id) {
  auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                             [](const std::pair<int64_t, uint32_t>& e, int64_t key) { return e.first < key; });
  if (it != byId_.end() && it->first == id) return it->second;
  const auto at = static_cast<uint32_t>(store_.size());
  store_.emplace_back().id = id;
  order_.push_back(at);
  byId_.insert(it, {id, at});
  return at;
}

inline bool OutputRankPage::Has(int64_t id) const {
  auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                             [](const std::pair<int64_t, uint32_t>& e, int64_t key) { return e.first < key; });
  return it != byId_.end() && it->first == id;
}

template <class Entries, class Read>
void OutputRankPage::Refresh(const Entries& entries, Read read) {
  if (std::ranges::empty(entries)) return;
  int32_t counter = 1;
  for (const auto& entry : entries) {
    const auto [id, name, familyName, dmg] = read(entry);
    const size_t place = static_cast<size_t>(counter - 1);
    const bool known = Has(id);
    const uint32_t stored = RowOf(id);
    OutputRow& row = store_[stored];
    row.name.assign(name);
    row.familyName.assign(familyName);
    row.damage = static_cast<int64_t>(dmg);
    row.rank = counter;
    ++counter;
    // A new player's row stays where it was appended, at the end; a known
    // row moves to its listed place (as far as rows exist).
    if (!known) continue;
    const size_t at = static_cast<size_t>(std::find(order_.begin(), order_.end(), stored) - order_.begin());
    const size_t to = std::min(place, order_.size() - 1);
    if (at > to)
      std::rotate(order_.begin() + static_cast<std::ptrdiff_t>(to), order_.begin() + static_cast<std::ptrdiff_t>(at),
                  order_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    else if (at < to)
      std::rotate(order_.begin() + static_cast<std::ptrdiff_t>(at), order_.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                  order_.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  }
}
