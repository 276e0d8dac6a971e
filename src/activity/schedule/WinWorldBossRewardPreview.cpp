/*
 * Builds the reward pages of one boss from the tables, using the boss id in the record that OnInit
 * copies, so OnInit has to precede Start. SwitchPanel shows a page and starts its build:
 * CreateOutputReward fills the two rank pages over several frames, CreatePropReward fills the
 * other three in one go. Cells are named after their row or item id, and the later passes of the
 * routine find what is missing by those names. _isCreateReward marks pages whose first build has
 * begun, not those that are complete.
 */
#include "activity/schedule/WinWorldBossRewardPreview.h"

#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "items/RewardCells.h"
#include "protocol/boss/boss_records.pb.h"
#include "tables/BossTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace reward_preview_detail {

using engine::SceneObject;

// The position in this list is the page index, in the order of ButtonType and of the page nodes,
// so all three have to change together.
constexpr const char* kTabNames[WinWorldBossRewardPreview::kPages] = {
    "BT_IndividualReward_OFF", "BT_FamilyReward_OFF", "BT_FirstKillReward_OFF", "BT_KillReward_OFF",
    "BT_AttackReward_OFF"};
constexpr int kCellsPerFrame = 3;
constexpr float kStepSeconds = 0.1f;

// The name is more than a label: CreateOutputReward and FillRowItems look cells up by it, and a
// row's id is parsed back from it.
void PlaceCell(SceneObject* cell, const std::string& name) {
  cell->SetName(name);
  cell->SetActive(true);
  cell->SetLocalPosition({0, 0, 0});
  cell->SetLocalRotation(engine::Quaternion::identity());
  cell->SetLocalScale({1, 1, 1});
}

// A missing node or one without a Toggle is ignored, so SwitchPanel can pass its tabs unchecked.
void SetToggle(SceneObject* node, bool on) {
  if (auto* toggle = node ? node->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace reward_preview_detail

using namespace reward_preview_detail;

// The record exists from construction on, so WorldBossData() can dereference it even before
// OnInit.
WinWorldBossRewardPreview::WinWorldBossRewardPreview() : _worldBossData(std::make_unique<Pb::NpcCommonBossData>()) {}

// The record is copied deeply, because each window owns its own. Nodes, built flags and routines
// are not taken over; the copy fills them in its own Start.
WinWorldBossRewardPreview::WinWorldBossRewardPreview(const WinWorldBossRewardPreview& other)
    : MainWin(other), _worldBossData(std::make_unique<Pb::NpcCommonBossData>(*other._worldBossData)) {}

// Defined here because the header only forward-declares the record, and unique_ptr needs the
// complete type to delete it.
WinWorldBossRewardPreview::~WinWorldBossRewardPreview() = default;

// Takes the record by value or by shared pointer and copies it either way, so later changes to the
// caller's record do not reach this window. Other parameters leave the default record.
void WinWorldBossRewardPreview::OnInit(std::any param) {
  if (const auto* record = engine::ParamCast<Pb::NpcCommonBossData>(&param)) *_worldBossData = *record;
  if (const auto* shared = engine::ParamCast<std::shared_ptr<Pb::NpcCommonBossData>>(&param))
    if (*shared) *_worldBossData = **shared;
}

void WinWorldBossRewardPreview::Close() { MainWin::Close(); }

engine::SceneObject* WinWorldBossRewardPreview::PageContainer(int index) const {
  return index >= 0 && index < kPages ? _rewardPanelPropGroup[index].get() : nullptr;
}

// Only pages 0 and 1 are given a routine, so this is false for the others even just after they
// were opened.
bool WinWorldBossRewardPreview::Building(int index) const {
  return index >= 0 && index < kPages && _coroutineArray[index].IsRunning();
}

void WinWorldBossRewardPreview::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  SceneObject* group = root->Find("BG/RewardType/RewardGroup");
  SceneObject* pages = root->Find("BG/RewardPanelGrroup");
  const engine::Ref<WinWorldBossRewardPreview> self(this);
  // Tabs are found by name but pages by child position, so the order of the page nodes matters.
  for (int i = 0; i < kPages; ++i) {
    BtnArray[i] = engine::Ref<SceneObject>(group ? group->FindChild(kTabNames[i]) : nullptr);
    SceneObject* page = pages && pages->childCount() > i ? pages->GetChild(i) : nullptr;
    _rewardPanelArray[i] = engine::Ref<SceneObject>(page);
    SceneObject* mask = page ? page->FindChild("Mask") : nullptr;
    _rewardPanelPropGroup[i] =
        engine::Ref<SceneObject>(mask && mask->childCount() > 0 ? mask->GetChild(0) : nullptr);
    // Page 0's item template sits inside its row template and is fetched after the loop. Page 1
    // has none of its own: both rank pages clone page 0's row and item templates.
    if (i >= 2) _propPrefab[i] = engine::Ref<SceneObject>(page ? page->FindChild("PropPrefab") : nullptr);
    AddEventCallBack(BtnArray[i].get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, i](engine::PointerEventData&) { SwitchPanel(i); }), UIType::Tab);
  }
  SceneObject* firstPage = _rewardPanelArray[0].get();
  _individualRewardPrefab = engine::Ref<SceneObject>(firstPage ? firstPage->FindChild("IndividualRewardPrefab") : nullptr);
  if (SceneObject* templ = _individualRewardPrefab.get()) {
    // Templates stay hidden; PlaceCell activates each clone.
    templ->SetActive(false);
    _propPrefab[0] = engine::Ref<SceneObject>(templ->FindChild("PropPrefab"));
    if (SceneObject* item = _propPrefab[0].get()) item->SetActive(false);
  }
  for (int i = 2; i < kPages; ++i)
    if (SceneObject* templ = _propPrefab[i].get()) templ->SetActive(false);
  AddEventCallBack(root->Find("BG/Title/BT_Close"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::UICloseButton);

  Config::Rows<Config::BossRankRewardData> rows;
  // These rows cover both rank pages; CreateOutputReward picks its own by Reward_type.
  Config::BossRankRewardData::GetBossRankRewardData_BossID(_worldBossData->bossid(), rows);
  _bossAllRankRewardDatasList.assign(rows.begin(), rows.end());
  _bossBattleData_Config = Config::BossBattleData::GetBossData(_worldBossData->bossid());
  // Comes last because building page 0 reads the templates, containers and rows gathered above.
  SwitchPanel(0);
}

void WinWorldBossRewardPreview::SwitchPanel(int index) {
  if (index < 0 || index >= kPages) return;
  for (int i = 0; i < kPages; ++i) {
    if (SceneObject* page = _rewardPanelArray[i].get()) page->SetActive(false);
    SetToggle(BtnArray[i].get(), false);
  }
  if (SceneObject* page = _rewardPanelArray[index].get()) page->SetActive(true);
  SetToggle(BtnArray[index].get(), true);
  shownPage_ = index;
  if (index < 2) {
    _coroutineArray[index].Stop();
    // The reward type is the page index plus one: page 0 lists type 1 and page 1 type 2. The old
    // run is stopped first so that two runs never add cells to the same page.
    _coroutineArray[index] = StartRoutine(CreateOutputReward(index + 1, index));
    return;
  }
  CreatePropReward(index);
}

// Meant for pages 2 to 4 only, as any index other than 2 or 3 gets the battle reward. Null when
// the boss has no row or the reward id is unknown.
std::shared_ptr<Config::Game_Reward> WinWorldBossRewardPreview::PageReward(int index) const {
  if (!_bossBattleData_Config) return nullptr;
  const int32_t id = index == 2   ? _bossBattleData_Config->FirstKill_reward
                     : index == 3 ? _bossBattleData_Config->LastKill_reward
                                  : _bossBattleData_Config->battle_reward;
  const auto* found = Config::Game_Reward::GameRewardConfigDic.Find(id);
  return found ? *found : nullptr;
}

void WinWorldBossRewardPreview::MakeItemCell(SceneObject* templ, SceneObject* container, int32_t itemId,
                                             int64_t count) {
  SceneObject* cell = engine::Instantiate(templ, container);
  PlaceCell(cell, std::to_string(itemId));
  cell->AddComponent<PropRewardData>()->InitPropData(itemId, count, false);
}

void WinWorldBossRewardPreview::CreatePropReward(int index) {
  if (_isCreateReward[index]) return;
  // Set before the checks below, so a page without template, container or reward stays empty and
  // is not tried again.
  _isCreateReward[index] = true;
  SceneObject* templ = _propPrefab[index].get();
  SceneObject* container = PageContainer(index);
  const auto reward = PageReward(index);
  if (!templ || !container || !reward) return;
  for (const auto& entry : reward->props_id) {
    // entry[1] is the item id and entry[2] its count: {1, 3001, 5} makes a cell named "3001" with
    // 5, {1, 3001, 0} makes none.
    if (entry.size() < 3 || entry[2] == 0) continue;
    MakeItemCell(templ, container, entry[1], entry[2]);
  }
}

engine::SceneObject* WinWorldBossRewardPreview::MakeRowCell(const Config::BossRankRewardData& row,
                                                            SceneObject* container) {
  SceneObject* templ = _individualRewardPrefab.get();
  if (!templ) return nullptr;
  SceneObject* cell = engine::Instantiate(templ, container);
  PlaceCell(cell, std::to_string(row.id));
  if (SceneObject* rank = cell->FindChild("Rank")) {
    // All rank labels go off first, then at most one is lit.
    for (int i = 0; i < rank->childCount(); ++i) rank->GetChild(i)->SetActive(false);
    const int32_t first = row.Boss_Rank.size() > 0 ? row.Boss_Rank[0] : 0;
    // A band with a single number is a single rank. An empty band gives 0 and 0, which lights
    // nothing.
    const int32_t last = row.Boss_Rank.size() > 1 ? row.Boss_Rank[1] : first;
    SceneObject* other = rank->FindChild("Other");
    // {2, 2} lights the second child, which stands for rank 2. {4, 10} lights "Other" with the
    // band text for 4 and 10. {11, 0} has no upper end above its start and takes the from-text
    // with 11. "Other" itself is never lit for a single rank, as its text would not be set.
    if (first == last) {
      if (first >= 1 && first - 1 < rank->childCount() && rank->GetChild(first - 1) != other)
        rank->GetChild(first - 1)->SetActive(true);
    } else if (other) {
      other->SetActive(true);
      templateparts::SetLabel(other->FindChild("Text"), first < last ? Localization::StrFormat(kBandText, first, last)
                                                                     : Localization::StrFormat(kFromText, first));
    }
  }
  return cell;
}

engine::Routine WinWorldBossRewardPreview::FillRowItems(engine::Ref<SceneObject> cell,
                                                        std::shared_ptr<Config::Game_Reward> reward, bool onlyMissing) {
  SceneObject* templ = _propPrefab[0].get();
  SceneObject* items = cell ? cell->FindChild("RewardPropGroup") : nullptr;
  if (!items || !templ || !reward) co_return;
  // The row can be destroyed while this routine waits, so the group is held by Ref and tested
  // before each entry. The reward is held by shared pointer for the same span.
  const engine::Ref<SceneObject> group(items);
  int made = 0;
  // Every entry, count 0 included.
  for (const auto& entry : reward->props_id) {
    if (!group) co_return;
    // Presence is judged by item id alone, so with onlyMissing an item listed twice counts as
    // present once one cell bears its id.
    if (entry.size() < 3 || (onlyMissing && group->FindChild(std::to_string(entry[1])))) continue;
    MakeItemCell(templ, group.get(), entry[1], entry[2]);
    if (++made % kCellsPerFrame == 0) co_await engine::NextFrame{};
  }
}

// Runs in passes: first build, missing rows, missing items, icon check. After each wait the window
// and the container are tested again, since either may have gone meanwhile.
engine::Routine WinWorldBossRewardPreview::CreateOutputReward(int32_t type, int index) {
  static const engine::WaitForSeconds step{kStepSeconds};
  const engine::Ref<WinWorldBossRewardPreview> self(this);
  SceneObject* container = PageContainer(index);
  if (!container) co_return;
  const engine::Ref<SceneObject> box(container);
  static constexpr auto rewardOf = [](const Config::BossRankRewardData& row) {
    const auto* found = Config::Game_Reward::GameRewardConfigDic.Find(row.Boss_Reward);
    return found ? *found : nullptr;
  };
  if (!_isCreateReward[index]) {
    // Set before the first wait. If this run is stopped halfway, the next one skips this block and
    // the completion pass below adds the remaining rows.
    _isCreateReward[index] = true;
    int made = 0;
    for (const auto& row : _bossAllRankRewardDatasList) {
      if (!row || row->Reward_type != type || !box) continue;
      SceneObject* cell = MakeRowCell(*row, box.get());
      if (!cell) continue;
      // Waits for the row's items before the next row begins. A row without a known reward keeps
      // its rank label and gets no items.
      co_await FillRowItems(engine::Ref<SceneObject>(cell), rewardOf(*row), false);
      if (!self || !box) co_return;
      if (++made % kCellsPerFrame == 0) {
        co_await engine::NextFrame{};
        if (!self || !box) co_return;
      }
    }
  }
  co_await step;
  if (!self || !box) co_return;
  // Completion: rows whose cell is missing.
  for (const auto& row : _bossAllRankRewardDatasList) {
    // After a full first build this finds nothing to do.
    if (!row || row->Reward_type != type || box->FindChild(std::to_string(row->id))) continue;
    if (SceneObject* cell = MakeRowCell(*row, box.get()))
      co_await FillRowItems(engine::Ref<SceneObject>(cell), rewardOf(*row), false);
    if (!self || !box) co_return;
    co_await step;
    if (!self || !box) co_return;
  }
  co_await step;
  if (!self || !box) co_return;
  // Items missing from a row, then the icons that have not come.
  std::vector<engine::Ref<PropRewardData>> shown;
  // The children are copied into Refs first, because the loop waits inside and the container may
  // change during that time.
  std::vector<engine::Ref<SceneObject>> cells;
  for (int i = 0; i < box->childCount(); ++i) cells.emplace_back(box->GetChild(i));
  for (const auto& ref : cells) {
    SceneObject* cell = ref.get();
    if (!cell || !box) continue;
    int32_t id = 0;
    try {
      id = std::stoi(cell->name());
    } catch (const std::exception&) {
      // A child whose name is no number is not a row cell. stoi throws for it, and the loop moves
      // on.
      continue;
    }
    const auto* found = Config::BossRankRewardData::BossRankRewardDataConfigDic_ID.Find(id);
    const auto row = found ? *found : nullptr;
    const auto reward = row ? rewardOf(*row) : nullptr;
    SceneObject* items = cell->FindChild("RewardPropGroup");
    if (!reward || !items) continue;
    for (int k = 0; k < items->childCount(); ++k)
      if (auto* prop = items->GetChild(k)->GetComponent<PropRewardData>()) shown.emplace_back(prop);
    // The size test spares complete rows a search: a reward of five entries with three cells gets
    // the other two. Entries too short for a cell also make the sizes differ, and then
    // FillRowItems just adds nothing for them.
    if (items->childCount() != static_cast<int>(reward->props_id.size())) co_await FillRowItems(ref, reward, true);
    if (!self || !box) co_return;
  }
  co_await step;
  if (!self) co_return;
  // Cells destroyed since they were collected come back null here and are skipped.
  for (const auto& prop : shown)
    if (PropRewardData* cell = prop.get()) cell->CheckLoad();
}
