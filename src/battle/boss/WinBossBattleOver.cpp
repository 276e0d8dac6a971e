/*
 * Fills and shows the result windows that follow a boss battle. OnInit turns the server's result
 * into reward cells and win or failure flags, and Start builds the page from them, so OnInit has
 * to run first. The common-boss window also takes the open damage board under its own anchor and
 * remembers it in borrowed_. Close and OnDestroy both hand the board back to the boss page before
 * the window goes.
 */
#include "battle/boss/WinBossBattleOver.h"

#include "battle/boss/WinOutputLeaderboard.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "items/RewardCells.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "qz/Logger.h"
#include "ui/windows/TemplateParts.h"

// Without a usable result the fields keep their defaults: from stays 0, so Start moves no board
// and has no cells to build.
void WinWroldBossBattleOver::OnInit(std::any param) {
  const Param* p = engine::ParamCast<Param>(&param);
  if (!p || !p->second) return;
  from = p->first;
  const auto& result = *p->second;
  cells.clear();
  for (const auto& entry : result.items()) {
    cells.push_back({entry.key(), entry.value()});
    Qz::Logger::LogFormat("#世界Boss# 奖励道具id：{0}，奖励数量：{1}", entry.key(), entry.value());
  }
  // Experience is shown as one more cell under a fixed item id: 500 role experience becomes the
  // cell {100, 500}. An amount of 0 adds no cell.
  if (result.exp() > 0) {
    cells.push_back({kRoleExpItem, result.exp()});
    Qz::Logger::LogFormat("#世界Boss# 角色经验奖励：{0}", result.exp());
  }
  if (result.petexp() > 0) {
    cells.push_back({kPetExpItem, result.petexp()});
    Qz::Logger::LogFormat("#世界Boss# 宠物经验奖励：{0}", result.petexp());
  }
  // A lost world boss battle does not count as a failure here; the flag is for the road-hall
  // result.
  showsFailure = from == kClubBossHud && !result.iswin();
  isWin = result.iswin();
}

namespace battle_over_detail {

void PlaceUnder(MainWin* board, engine::SceneObject* anchor) {
  if (!board || !anchor) return;
  engine::SceneObject* object = board->gameObject();
  // The transform is reset after the move, so the board sits exactly on the anchor whatever
  // offset, turn or scale it had under its former parent.
  object->SetParent(anchor, false);
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalRotation(engine::Quaternion::identity());
  object->SetLocalScale({1, 1, 1});
}

// One reward cell per entry, cloned from the item template.
void MakeRewardCells(engine::SceneObject* root, engine::SceneObject* container, const std::vector<BossRewardCell>& cells) {
  engine::SceneObject* templ = root->Find("Right/PropPrefab");
  if (!templ || !container) return;
  // The template itself must not show as a reward. Its clones are therefore switched on one by one
  // below.
  templ->SetActive(false);
  for (const BossRewardCell& entry : cells) {
    engine::SceneObject* cell = engine::Instantiate(templ, container);
    cell->SetName(std::to_string(entry.itemId));
    cell->SetActive(true);
    cell->SetLocalPosition({0, 0, 0});
    cell->SetLocalRotation(engine::Quaternion::identity());
    cell->SetLocalScale({1, 1, 1});
    cell->AddComponent<PropRewardData>()->InitPropData(entry.itemId, entry.count, false);
  }
}

}  // namespace battle_over_detail

void WinWroldBossBattleOver::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  MoveOutputLeaderboard();
  // For the world boss the line is left as the template has it.
  if (from == kClubBossHud) templateparts::Show(root->Find("Right/FailText"), !isWin);
  battle_over_detail::MakeRewardCells(root, root->Find("Right/Mask/RewardGroup"), cells);
  const engine::Ref<WinWroldBossBattleOver> self(this);
  AddEventCallBack(root->Find("Right/BT_Back"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickBack(); }), UIType::UICloseButton);
}

// Picks the board and the anchor by the HUD that opened the window. With either of them absent
// nothing is moved or remembered, so nothing is given back later.
void WinWroldBossBattleOver::MoveOutputLeaderboard() {
  engine::SceneObject* root = gameObject();
  MainWin* board = nullptr;
  engine::SceneObject* anchor = nullptr;
  if (from == kWorldBossHud) {
    board = WinOutputLeaderboard::Open();
    anchor = root->Find("OutputLeaderboardPos");
  } else if (from == kClubBossHud) {
    board = WinOutputLeaderboard_Club::Open();
    anchor = root->Find(isWin ? "OutputLeaderboardPos_Club_Win" : "OutputLeaderboardPos_Club_Lose");
    if (board && isWin) templateparts::Show(root->Find("Right/Title"), false);
  }
  if (!board || !anchor) return;
  battle_over_detail::PlaceUnder(board, anchor);
  // Remembered only after the move, so GiveBoardBack touches no board this window did not take.
  borrowed_ = engine::Ref<MainWin>(board);
}

void WinWroldBossBattleOver::GiveBoardBack() {
  MainWin* board = borrowed_.get();
  // Cleared before anything else, so the second call, from OnDestroy after Close, finds nothing
  // and does not move the board again.
  borrowed_ = {};
  if (!board) return;
  // A board is borrowed only for the kinds 1 and 2, so whatever is not the world boss is the club
  // here.
  BossRoomHud* page = from == kWorldBossHud ? static_cast<BossRoomHud*>(WinWorldBoss::Open())
                                            : static_cast<BossRoomHud*>(WinClubBoss::Open());
  if (page) battle_over_detail::PlaceUnder(board, page->OutputLeaderboardPos());
}

void WinWroldBossBattleOver::ClickBack() { Close(); }

void WinWroldBossBattleOver::Close() {
  // Whatever closes the window, the board goes back first: left inside, it
  // would be destroyed with this window and the boss page would lose it.
  GiveBoardBack();
  MainWin::Close();
}

void WinWroldBossBattleOver::OnDestroy() {
  // Covers a window destroyed without a call of Close; after Close this does nothing.
  GiveBoardBack();
  MainWin::OnDestroy();
}

void WinPersonalChallengeBossBattleOver::OnInit(std::any param) {
  if (auto* p = engine::ParamCast<std::shared_ptr<Pb::RoadHall_SingleBattleFinished_Notify>>(&param)) notice = *p;
  // Cleared before the check of the notice, so a repeated OnInit neither piles up cells nor keeps
  // old ones.
  cells.clear();
  if (!notice) return;
  for (const auto& entry : notice->bonuse()) {
    cells.push_back({entry.key(), entry.value()});
    Qz::Logger::LogFormat("#道馆个人Boss# 奖励道具id：{0}，奖励数量：{1}", entry.key(), entry.value());
  }
  showsFailure = !notice->iswin();
}

void WinPersonalChallengeBossBattleOver::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  templateparts::Show(root->Find("Right/FailText"), showsFailure);
  // With no reward at all the single container is still chosen, and MakeRewardCells then merely
  // hides the template.
  engine::SceneObject* container =
      root->Find(cells.size() < 2 ? "Right/Mask/RewardGroup_Single" : "Right/Mask/RewardGroup");
  battle_over_detail::MakeRewardCells(root, container, cells);
  const engine::Ref<WinPersonalChallengeBossBattleOver> self(this);
  AddEventCallBack(root->Find("Right/BT_Back"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickBack(); }), UIType::UICloseButton);
}
