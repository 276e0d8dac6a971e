/*
 * Fills two arena windows, one with the daily rewards by rank bracket and one with the rank goals,
 * and sends the requests that claim them. Both windows clone a template node for each table row
 * and write an id into the component added to the clone, which draws itself from that id in its
 * own Start. Claims go out through NDCArena, and the answers come back to handlers that mark the
 * reward as taken. The goal window also sets the shared flag iscanGetReward, which its rows check
 * before they send a claim.
 */
#include "pvp/ArenaRewards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "boot/main/Main.h"
#include "engine/core/Routine.h"
#include "engine/core/Saturate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalTime.h"
#include "engine/ui/PointerEventData.h"
#include "items/RewardCells.h"
#include "model/User.h"
#include "protocol/arena/NDCArena.h"
#include "protocol/arena/arena.pb.h"
#include "pvp/PvpParts.h"
#include "pvp/WinDuelCenter.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ArenaTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

using pvpparts::ArenaData;
using pvpparts::Child;
using pvpparts::Decoration;
using pvpparts::Held;
using pvpparts::kNoConstants;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;
using State = Model::ArenaUserData::achive_state;

// Runs from the last child to the first, because an immediate destroy shifts the later children
// down and a forward loop would skip some. A node without a parent has nothing beside it.
void ClearBeside(engine::SceneObject* keep) {
  engine::SceneObject* parent = keep ? keep->parent() : nullptr;
  if (!parent) return;
  for (int i = static_cast<int>(parent->childCount()) - 1; i >= 0; --i)
    if (parent->GetChild(i) != keep) engine::DestroyImmediate(parent->GetChild(i));
}

// The bracket's text by its first rank; none below 1 and for the medals.
const char* BracketText(int32_t first) {
  // The result is a localisation key, not display text. The bounds are inclusive: 500 still gives
  // "-1001351", 501 gives "-1001352" and 2001 gives "-1001353".
  if (first >= 4 && first <= 10) return "-1001348";
  if (first >= 11 && first <= 50) return "-1001349";
  if (first >= 51 && first <= 100) return "-1001350";
  if (first >= 101 && first <= 500) return "-1001351";
  if (first >= 501 && first <= 2000) return "-1001352";
  if (first > 2000) return "-1001353";
  return nullptr;
}

}  // namespace

void ArenaRewards::Register() {
  RewardCells::Register();
  pvpparts::RegisterOnce<WinDailyReward>(WinDailyReward::kClassName);
  pvpparts::RegisterOnce<dailyrewardInfo>(dailyrewardInfo::kClassName);
  pvpparts::RegisterOnce<WinTargetReward>(WinTargetReward::kClassName);
  pvpparts::RegisterOnce<duelRewardinfo>(duelRewardinfo::kClassName);
}

// False means that the reward row or the template is missing; a reward whose entries are all too
// short still returns true. In an entry {1, 3001, 20} the item is 3001 and the count 20, and the
// first value is not read.
bool ArenaRewards::AddRewardCells(engine::SceneObject* cellTemplate, int64_t rewardId, bool nameByReward) {
  const auto reward = Config::Game_Reward::GetGameReward(rewardId);
  if (!reward || !cellTemplate) return false;
  for (const auto& entry : reward->props_id) {
    if (entry.size() < 3) continue;  // guard: an entry without item and count
    engine::SceneObject* copy = WinBase::Clone(cellTemplate, false, true);
    if (!copy) break;
    // With nameByReward the cells of one reward all carry the same name, so they cannot be told
    // apart by it.
    copy->SetName(std::to_string(nameByReward ? rewardId : entry[1]));
    auto* cell = copy->AddComponent<ShowRewardGridData>();
    // Written after the component is added, so the cell must not be drawn from these fields before
    // this block has finished.
    cell->game_prop_id = entry[1];
    cell->ActualNum = entry[2];
  }
  return true;
}

// --- WinDailyReward ---

void WinDailyReward::Awake() {
  MainWin::Awake();
  bgRect = NodeRef(gameObject(), "bg");
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinDailyReward::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  if (NDCArena* arena = NDCArena::Instance()) arena->AddView(NDCArena::kRecArenaTakeLastDayBonus, root);
  Receive(NDCArena::kRecArenaTakeLastDayBonus, &WinDailyReward::RecArenaTakeLastDayBonus);
  bgBtn = NodeRef(root, "bgBtn");
  entryBtn = NodeRef(root, "bg/right/bg/down/entryBtn");
  yesterdayRank = NodeRef(root, "bg/right/bg/top/rank");
  Content = NodeRef(root, "bg/left/Scroll View/Viewport/Content");
  info_clone = NodeRef(Content.get(), "info");
  rewardContent = NodeRef(root, "bg/right/bg/down/bg/iconArr");
  grid_clone = NodeRef(rewardContent.get(), "grid");
  noReward = NodeRef(root, "bg/right/bg/down/bg/noReward");
  Show(noReward.get(), false);
  Show(grid_clone.get(), false);
  templateparts::OnTap(this, bgBtn.get(), [this] { WinClose(); }, UIType::UICloseButton);
  templateparts::OnTap(this, entryBtn.get(), [this] { SendArenaTakeLastDayBonus(); }, UIType::CommonButton);
  // Comes last because it clones and fills the nodes looked up above.
  Draw();
}

// The template lives in the same list as its clones and is left out by identity, not by name.
std::vector<engine::SceneObject*> WinDailyReward::Brackets() const {
  std::vector<engine::SceneObject*> rows;
  if (engine::SceneObject* list = Content.get())
    for (int i = 0; i < list->childCount(); ++i)
      if (list->GetChild(i) != info_clone.get()) rows.push_back(list->GetChild(i));
  return rows;
}

void WinDailyReward::Draw() {
  for (const auto& row : Config::ArenaDayReward::ArenaDayRewardConfigsDic) {
    // The first rank is what a row component later uses to find its bracket again, so a bracket
    // without ranks cannot be drawn.
    if (!row || row->Arena_DayRank.empty()) continue;
    engine::SceneObject* copy = Clone(info_clone.get(), false, true);
    if (!copy) break;
    copy->SetName(std::to_string(row->Arena_DayReward));
    copy->AddComponent<dailyrewardInfo>()->rankid = row->Arena_DayRank[0];
  }
  const Model::ArenaUserData* data = ArenaData();
  // Without a rank from yesterday there is nothing to claim: the button and the reward cells make
  // way for the empty notice, and the bracket lookup below is skipped.
  if (!data || !data->baseData || !data->baseData->hasLastRank) {
    SetLabel(yesterdayRank.get(), "--");
    Show(entryBtn.get(), false);
    Show(rewardContent.get(), false);
    Show(grid_clone.get(), false);
    Show(noReward.get(), true);
    return;
  }
  Show(Child(entryBtn.get(), "yes"), data->lastRankTaken);
  // The stored rank counts from 0, so 0 is shown as 1, and -1 stands for a player outside the
  // ranking. Widening to 64 bits before adding 1 keeps the largest rank from overflowing.
  SetLabel(yesterdayRank.get(), data->lastRank == -1 ? std::string("2000名外") : std::to_string(int64_t{data->lastRank} + 1));
  // Outside the ranked players (-1) the lookup is for rank 0, before every
  // bracket: no reward row is drawn.
  const auto bracket = Config::ArenaDayReward::GetArenaDayReward(engine::AddSat(data->lastRank, 1));
  if (!bracket) return;
  if (!ArenaRewards::AddRewardCells(grid_clone.get(), bracket->Arena_DayReward))
    Qz::Logger::LogError(Qz::Format("奖励表中没{0}这个数据", bracket->Arena_DayReward));
}

void WinDailyReward::SendArenaTakeLastDayBonus() {
  const float now = engine::Time::time();
  // A negative time means that no request has gone out. A tap inside the gap is dropped without
  // moving IntervalTime, so repeated tapping does not prolong the wait.
  if (IntervalTime >= 0 && now - IntervalTime < kTakeGap) return;  // guard: no take sent yet
  IntervalTime = now;
  if (NDCArena* arena = NDCArena::Instance()) arena->SendArenaTakeLastDayBonus(Pb::Arena_TakeLastDayBonus());
}

void WinDailyReward::RecArenaTakeLastDayBonus() {
  const Model::ArenaUserData* data = ArenaData();
  // The mark follows the model and not the answer itself, so the model has to be updated before
  // this handler runs; while it still says "not taken", nothing changes.
  if (data && data->lastRankTaken) Show(Child(entryBtn.get(), "yes"), true);
}

void WinDailyReward::WinClose() { pvpparts::SlideOutAndClose(*this, bgRect.get(), closing_); }

// --- dailyrewardInfo ---

void dailyrewardInfo::Start() {
  WinBase::Start();
  engine::SceneObject* root = gameObject();
  rankImages = NodeRef(root, "rankImages");
  first = NodeRef(rankImages.get(), "first");
  second = NodeRef(rankImages.get(), "second");
  third = NodeRef(rankImages.get(), "third");
  ranktext = NodeRef(root, "Text");
  iconArr = NodeRef(root, "iconArr");
  grid_clone = NodeRef(iconArr.get(), "grid");
  // Everything is hidden first, so a rank below 1 shows neither a medal nor a text.
  for (auto* node : {rankImages.get(), first.get(), second.get(), third.get()}) Show(node, false);
  SetLabel(ranktext.get(), "");
  // Ranks 1 to 3 get a medal image in place of a text: rank 2 shows the container and its second
  // child.
  if (rankid >= 1 && rankid <= 3) {
    Show(rankImages.get(), true);
    Show((rankid == 1 ? first : rankid == 2 ? second : third).get(), true);
  } else if (const char* text = BracketText(rankid)) {
    SetLabel(ranktext.get(), Localization::StrFormat(text));
  }
  if (const auto bracket = Config::ArenaDayReward::GetArenaDayReward(rankid))
    ArenaRewards::AddRewardCells(grid_clone.get(), bracket->Arena_DayReward);
}

// --- WinTargetReward ---

int64_t WinTargetReward::SecondsUntilOpen(int64_t openServerTime, int32_t days, int64_t now) {
  // Counts from local midnight of the opening day, not from the opening moment. For a server
  // opened at 15:30 with 7 days to wait, the time left at that moment is 604800 - 55800 = 549000
  // seconds. Zero or a negative result means the wait is over.
  engine::LocalParts day = engine::LocalTime::ToLocal(openServerTime);
  day.hour = day.minute = day.second = 0;
  return engine::LocalTime::FromLocal(day) + static_cast<int64_t>(days) * 86400 - now;
}

void WinTargetReward::Awake() {
  MainWin::Awake();
  bgRect = NodeRef(gameObject(), "bg");
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinTargetReward::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  bgBtn = NodeRef(root, "bgBtn");
  reward_content = NodeRef(root, "bg/Scroll View/Viewport/Content");
  reward_info_clone = NodeRef(reward_content.get(), "info");
  Countdown = NodeRef(root, "bg/Countdown");
  countdowntime = NodeRef(Countdown.get(), "Text");
  templateparts::OnTap(
      this, bgBtn.get(), [this] { WinClose(); }, UIType::Other);
  ShowInit();
  ShowCountdown();
}

void WinTargetReward::ShowInit() {
  engine::SceneObject* list = reward_content.get();
  engine::SceneObject* tpl = reward_info_clone.get();
  if (!list || !tpl) return;
  // Rows of an earlier run go first, so calling this again does not double the list; the template
  // survives for the new clones.
  ClearBeside(tpl);
  Show(tpl, false);
  const Model::ArenaUserData* data = ArenaData();
  for (const auto& [id, row] : Config::ArenaRankReward::ArenaRankRewardConfigsDic) {
    if (!row) continue;
    engine::SceneObject* copy = Clone(tpl, false, true);
    if (!copy) break;
    copy->SetName(std::to_string(id));
    // Each clone goes to the top, which leaves the template as the last child and the rows in
    // reverse table order. duelRewardinfo::Sort counts on the template being last.
    copy->SetSiblingIndex(0);
    auto* cell = copy->AddComponent<duelRewardinfo>();
    cell->rank_id = id;
    if (data)
      if (const auto found = data->achiveData.find(id); found != data->achiveData.end())
        cell->achive_state = static_cast<State>(found->second);
  }
  SortReward();
}

std::vector<engine::SceneObject*> WinTargetReward::Rows() const {
  std::vector<engine::SceneObject*> rows;
  // Here the template is recognised by its name "info"; the clones are named by their goal ids.
  if (engine::SceneObject* list = reward_content.get())
    for (int i = 0; i < list->childCount(); ++i)
      if (list->GetChild(i)->name() != "info") rows.push_back(list->GetChild(i));
  return rows;
}

void WinTargetReward::SortReward() {
  // Claimable first, then idle (and any other state), taken last; in each
  // group later goals of the table stand above earlier ones.
  auto rows = Rows();
  const auto& table = Config::ArenaRankReward::ArenaRankRewardConfigsDic;
  auto key = [&](engine::SceneObject* row) {
    auto* cell = row->GetComponent<duelRewardinfo>();
    const State state = cell ? cell->achive_state : State::ArenaGoalState_Idle;
    const int group = state == State::ArenaGoalState_CanTake ? 0 : state == State::ArenaGoalState_Taken ? 2 : 1;
    int position = 0;
    for (size_t i = 0; cell && i < table.Count(); ++i)
      if (table.At(i).first == cell->rank_id) position = static_cast<int>(i);
    // The position is negated so that later goals sort first within a group. For goals 1 to 4 that
    // are idle, claimable, taken and claimable, the keys are (1,0), (0,-1), (2,-2) and (0,-3),
    // which gives the order 4, 2, 1, 3.
    return std::pair<int, int>(group, -position);
  };
  std::stable_sort(rows.begin(), rows.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
  // Filling the slots from 0 upwards pushes whatever is not a row, that is the template, behind
  // them.
  for (size_t i = 0; i < rows.size(); ++i) rows[i]->SetSiblingIndex(static_cast<int>(i));
}

void WinTargetReward::ShowCountdown() {
  const auto constant = Config::ArenaConstant::GetArenaConstant();
  // Without the constant row the wait is 0 days, so goals open from midnight of the opening day.
  const int64_t left = SecondsUntilOpen(Main::OpenServerTime(), constant ? constant->DayReward_time : 0,
                                        static_cast<int64_t>(std::floor(Main::ServerTime())));
  // The server time is rounded down to whole seconds, so the goals unlock once that second reaches
  // the opening midnight.
  if (left < 1) {
    iscanGetReward = true;
    Show(Countdown.get(), false);
    return;
  }
  iscanGetReward = false;
  Show(Countdown.get(), true);
  // 549000 seconds are shown as 6 days, 8 hours and 30 minutes; leftover seconds are cut off.
  SetLabel(countdowntime.get(),
           Qz::Format("{0}天{1}时{2}分解锁目标领取奖励", left / 86400, left % 86400 / 3600, left % 3600 / 60));
}

void WinTargetReward::WinClose() { pvpparts::SlideOutAndClose(*this, bgRect.get(), closing_); }

// --- duelRewardinfo ---

void duelRewardinfo::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  if (NDCArena* arena = NDCArena::Instance()) arena->AddView(NDCArena::kRecArenaTakeAchieveBonus, root);
  Receive(NDCArena::kRecArenaTakeAchieveBonus, &duelRewardinfo::RecArenaTakeAchieveBonus);
  describe = NodeRef(root, "Text");
  iconArr = NodeRef(root, "iconArr");
  grid_clone = NodeRef(iconArr.get(), "grid");
  enterBtn = NodeRef(root, "enterBtn");
  enterBtn_no = NodeRef(enterBtn.get(), "no");
  enterBtn_yes = NodeRef(enterBtn.get(), "yes");
  // Stays hidden unless Draw finds a state that calls for the button.
  Show(enterBtn.get(), false);
  templateparts::OnTap(this, enterBtn_no.get(), [this] { ShowMenuUI(); }, UIType::CommonButton);
  Draw();
}

void duelRewardinfo::Draw() {
  // An id of 0 means that no goal was assigned, so the row stays as laid out.
  if (rank_id == 0) return;
  ClearBeside(grid_clone.get());
  const auto row = Config::ArenaRankReward::GetArenaRankReward(rank_id);
  if (!row) {  // guard: a goal the table does not know
    Qz::Logger::LogError(Qz::Format("Arena_RankReward表找不到这个id；{0}", rank_id));
    return;
  }
  // Missing ranks count as 0. {5} and {5, 5} both use the single-rank text with 5, while {4, 10}
  // uses the range text with both numbers.
  const int32_t a = row->Arena_rank.size() > 0 ? row->Arena_rank[0] : 0;
  const int32_t b = row->Arena_rank.size() > 1 ? row->Arena_rank[1] : 0;
  SetLabel(describe.get(), b == a || b == 0 ? Localization::StrFormat("-1001346", a) : Localization::StrFormat("-1001347", a, b));
  ArenaRewards::AddRewardCells(grid_clone.get(), row->Arena_Reward, true);
  switch (achive_state) {
    case State::ArenaGoalState_Taken:
      Show(enterBtn.get(), true);
      Show(enterBtn_yes.get(), true);
      Show(enterBtn_no.get(), false);
      break;
    case State::ArenaGoalState_CanTake:
      // Only the button itself is switched on; its "no" child, which carries the tap handler,
      // keeps the visibility it has in the layout.
      Show(enterBtn.get(), true);
      break;
    case State::ArenaGoalState_Idle:
      break;
  }
}

// Two gates come before the request, each with its own tip, and a closed target activity is
// reported ahead of the countdown. The row does not change here; it waits for the answer.
void duelRewardinfo::ShowMenuUI() {
  WindowManager* windows = pvpparts::Windows();
  if (!WinDuelCenter::IsOpenTarget) {
    if (windows) windows->ShowTip("-300439", 3);
    return;
  }
  if (!WinTargetReward::iscanGetReward) {
    if (windows) windows->ShowTip("-300213", 3);
    return;
  }
  Pb::Arena_TakeAchieveBonus msg;
  msg.set_achieveid(rank_id);
  if (NDCArena* arena = NDCArena::Instance()) arena->SendArenaTakeAchieveBonus(msg);
}

void duelRewardinfo::RecArenaTakeAchieveBonus(std::shared_ptr<const Pb::Arena_TakeAchieveBonus_Response> answer) {
  // Each goal row listens for this answer, so a row has to ignore those meant for another goal.
  if (!answer || answer->achieveid() != rank_id) return;
  Show(enterBtn_yes.get(), true);
  Show(enterBtn_no.get(), false);
  // Rows claimed later read this state in their own Sort, so it has to be updated along with the
  // button.
  achive_state = State::ArenaGoalState_Taken;
  Sort();
}

// The taken row goes to the end of the list (before the hidden template),
// then climbs past the taken rows of smaller ids from the bottom up; the top
// two rows are never compared.
void duelRewardinfo::Sort() {
  engine::SceneObject* self = gameObject();
  engine::SceneObject* parent = self->parent();
  if (!parent || parent->childCount() < 2) return;
  // The last child is the template, so the last row slot is childCount - 2: with five rows and the
  // template it is index 4.
  self->SetSiblingIndex(parent->childCount() - 2);
  const int p = self->GetSiblingIndex();
  for (int i = p; i >= 2; --i) {
    engine::SceneObject* x = parent->GetChild(i);
    auto* other = x ? x->GetComponent<duelRewardinfo>() : nullptr;
    // The first pass meets the row itself, which the id comparison skips because the ids are
    // equal.
    if (!other || other->achive_state != State::ArenaGoalState_Taken || other->rank_id >= rank_id) continue;
    // With taken goals 3 and 1 at indexes 2 and 3 and this goal 2 at index 4, the pass at 3 puts 2
    // there and 1 at index 4. The pass at 2 leaves goal 3 alone, so the order ends as 3, 2, 1.
    self->SetSiblingIndex(i);
    x->SetSiblingIndex(p);
  }
}
