/*
 * Builds two lists of boss cells from one template each and keeps them in step with server
 * messages. The national list works from NationalClubBossInforDic, which an answer fills: a
 * routine polls until it has entries, then creates the cells, and later answers refresh those in
 * place. The personal list reads the user's model instead and builds without waiting. Both sort
 * their cells by boss id and let a frame pass before loading the icons. After a reconnection the
 * national list asks again and is rebuilt from scratch through FirstFrame, which Start also uses.
 */
#include "pvp/WinChallengeClubLists.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "model/Club.h"
#include "model/User.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/roadhall/NDCClubBoss.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "pvp/ClubHallParts.h"
#include "pvp/PvpParts.h"
#include "pvp/WinChallengeInforSingle.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BossTables.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using pvpparts::Child;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;
using pvpparts::TextOf;

// Each name here has a matching Receive call in the window's Start, so a message added to one
// place belongs in the other too. LoginFromDisconnection is received as well but is not registered
// with the club controller.
constexpr std::string_view kNationalViews[] = {NDCClubBoss::kOnGetClubBossInfor.name,
                                               NDCClubBoss::kOnClubBossAttackCountChangeNotify.name};
constexpr std::string_view kPersonalViews[] = {NDCClubBoss::kOnIndividualClubBossAttackCountChange.name,
                                               NDCClubBoss::kOnAttackIndividualClubBoss.name,
                                               NDCClubBoss::kOnSweepIndividualClubBoss.name};

// An empty parameter or one of another type gives 0 instead of failing.
int32_t KeptKind(const std::any& param) {
  const int32_t* kind = engine::ParamCast<int32_t>(&param);
  return kind ? *kind : 0;
}

// A copy of the cell template under `content` for `bossId`, with its cell
// component; none (logged) for a boss the club table lacks.
WinChallengeInforSingle* NewCell(engine::SceneObject* templ, engine::SceneObject* content, int32_t bossId) {
  // The table is checked before the copy is made, so a boss without a row leaves no empty cell
  // behind in the list.
  if (!Config::ClubBattleData::GetClubBattleData(bossId)) {
    Qz::Logger::LogError(Qz::Format("#道馆# RoadHall_battle.json中无{0}配置！", bossId));
    return nullptr;
  }
  engine::SceneObject* copy = engine::Instantiate(templ, content);
  copy->SetName(std::to_string(bossId));
  copy->SetActive(true);
  copy->SetLocalPosition(engine::Vector3::zero());
  copy->SetLocalEulerAngles(engine::Vector3::zero());
  copy->SetLocalScale({1, 1, 1});
  return copy->AddComponent<WinChallengeInforSingle>();
}

// The cells under `content` in ascending boss id, on screen as in the
// list: neighbours out of order swap places (equal ids keep theirs). The
// cells count while hidden too: the personal panel is hidden while it
// starts to slide in.
std::vector<WinChallengeInforSingle*> SortCells(engine::SceneObject* content) {
  // A bubble sort that moves the scene objects along with the pointers. Ids 30, 10, 20 become 10,
  // 30, 20 and then 10, 20, 30 in the first pass. The loop bounds add 1 to the index rather than
  // subtract 1 from the size, which would wrap around for an empty list.
  std::vector<WinChallengeInforSingle*> cells = content->GetComponentsInChildren<WinChallengeInforSingle>(true);
  for (size_t pass = 0; pass + 1 < cells.size(); ++pass)
    for (size_t i = 0; i + 1 < cells.size() - pass; ++i)
      if (cells[i]->BossID() > cells[i + 1]->BossID()) {
        std::swap(cells[i], cells[i + 1]);
        // The position in the vector doubles as the sibling index. That holds while the content
        // has just the cells as its children, so another kind of child there would upset the
        // order.
        cells[i]->gameObject()->SetSiblingIndex(static_cast<int>(i));
        cells[i + 1]->gameObject()->SetSiblingIndex(static_cast<int>(i + 1));
      }
  clubparts::Relayout(content);
  return cells;
}

// Reads the direct children afresh on each call, so callers keep no pointers to cells that a
// rebuild has destroyed. Children without the cell component are passed over, and a missing
// content node gives an empty list.
std::vector<WinChallengeInforSingle*> CellsUnder(const engine::Ref<engine::SceneObject>& content) {
  std::vector<WinChallengeInforSingle*> cells;
  if (engine::SceneObject* node = content.get())
    for (int i = 0; i < node->childCount(); ++i)
      if (auto* cell = node->GetChild(i)->GetComponent<WinChallengeInforSingle>()) cells.push_back(cell);
  return cells;
}

}  // namespace

// --- The national list ---

void WinNationalChallengeClub::Register() { pvpparts::RegisterOnce<WinNationalChallengeClub>(kClassName); }

void WinNationalChallengeClub::OnInit(std::any param) {
  // The kind has to be read before the parameter is moved to the base class.
  openKind = KeptKind(param);
  MainWin::OnInit(std::move(param));
}

std::vector<WinChallengeInforSingle*> WinNationalChallengeClub::Cells() const { return CellsUnder(content); }

void WinNationalChallengeClub::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _NDCClubBoss = NDCClubBoss::Instance();
  close_btn = NodeRef(root, "BG/Title/BT_Close");
  killRecord_btn = NodeRef(root, "BG/BT_KillRecord");
  emblemRank_btn = NodeRef(root, "BG/BT_EmblemRank");
  residualNumberText = NodeRef(root, "BG/ResidualNumberText");
  emblemNumText = NodeRef(root, "BG/EmblemNumText");
  content = NodeRef(root, "BG/Scroll View/Viewport/Content");
  cellTemplate = NodeRef(root, "BG/ChallengeItem");
  Show(cellTemplate.get(), false);
  // The handlers are set up before FirstFrame sends the request. They are bound here and not in
  // FirstFrame because a rebuild runs FirstFrame again and does not unbind them.
  Receive(NDCClubBoss::kOnGetClubBossInfor, &WinNationalChallengeClub::OnGetClubBossInfor);
  Receive(NDCClubBoss::kOnClubBossAttackCountChangeNotify, &WinNationalChallengeClub::OnClubBossAttackCountChangeNotify);
  Receive(kLoginFromDisconnection, &WinNationalChallengeClub::LoginFromDisconnection);
  FirstFrame();
}

void WinNationalChallengeClub::OnDestroy() {
  // The pointer was stored in Start and may outlive the controller. Comparing it with the current
  // instance first avoids a call through a stale pointer.
  if (_NDCClubBoss && NDCClubBoss::Instance() == _NDCClubBoss) _NDCClubBoss->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinNationalChallengeClub::FirstFrame() {
  // On a first opening the dictionary is empty and the cells must wait for the answer; on a
  // rebuild it is filled and they are created straight away. Either way the earlier routine is
  // stopped first, so two of them cannot add the same cells. What this method binds and registers,
  // Rebuild has to undo before calling it again.
  if (NationalClubBossInforDic.empty()) {
    StopRoutine(waitBosses_);
    waitBosses_ = StartRoutine(WaitForBosses());
  } else {
    StopRoutine(createCells_);
    createCells_ = StartRoutine(CreateCells());
  }
  BindButtons();
  if (_NDCClubBoss)
    for (const std::string_view view : kNationalViews) _NDCClubBoss->AddView(std::string(view), gameObject());
  SendGetClubBossInfor();
}

void WinNationalChallengeClub::BindButtons() {
  templateparts::OnTap(this, killRecord_btn.get(), [] {
    if (WindowManager* windows = pvpparts::Windows())
      windows->CreateWindow(BundlePath::challengeclub_ui, MainWinFile::ChallengeClubRecord, "WinChallengeClubKillRecord")
          ->SetShowCoverBack(true)
          .Open();
  }, UIType::UIOpenButton);
  templateparts::OnTap(this, emblemRank_btn.get(), [] {
    if (WindowManager* windows = pvpparts::Windows()) windows->ShowTip("-300396", 3);
  }, UIType::CommonButton);
  templateparts::OnTap(this, close_btn.get(), [this] { ClickClose(); }, UIType::UICloseButton);
}

// The level gate: with a limit of 30, level 29 sends nothing and level 30 sends the request.
// Without a user the level counts as 0; without the unlock row there is no gate and the request
// goes out.
void WinNationalChallengeClub::SendGetClubBossInfor() {
  const auto unlock = Config::UnlockPreviewData::GetUnlockPreview(kUnlockRow);
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  if (unlock && level < unlock->unlock_limt) return;
  if (NDCClubBoss* club = NDCClubBoss::Instance()) club->SendGetClubBossInfor(Pb::RoadHall_GetInfos());
}

void WinNationalChallengeClub::ClickClose() {
  if (closing_) return;
  closing_ = true;
  Close();
}

// Polls until OnGetClubBossInfor has stored at least one boss. An answer without bosses leaves the
// dictionary empty, so the wait goes on.
engine::Routine WinNationalChallengeClub::WaitForBosses() {
  while (NationalClubBossInforDic.empty()) co_await Qz::Tools::wait01s;
  StopRoutine(createCells_);
  createCells_ = StartRoutine(CreateCells());
}

engine::Routine WinNationalChallengeClub::CreateCells() {
  engine::SceneObject* list = content.get();
  engine::SceneObject* templ = cellTemplate.get();
  if (!list || !templ) co_return;
  // Nothing in this loop waits, so no message handler can change the dictionary while it is being
  // walked. Empty entries and bosses without a table row are passed over.
  for (const auto& [bossId, info] : NationalClubBossInforDic)
    if (info)
      if (WinChallengeInforSingle* cell = NewCell(templ, list, bossId)) cell->InitNationalChallengeData(*info);
  const std::vector<WinChallengeInforSingle*> cells = SortCells(list);
  // Icons are loaded one frame after the cells are placed and sorted, and the cells are read from
  // the list again after the wait.
  co_await engine::NextFrame();
  // The routine ends with the window: it is still here.
  for (WinChallengeInforSingle* cell : Cells()) cell->LoadIcon();
  // The attempts are read after the wait, so the label starts from the model's value at that
  // moment; later changes come through OnClubBossAttackCountChangeNotify. Without a user or hall
  // data it shows 0.
  const Model::ClubIndividualChallengeData* hall =
      Model::User::Me ? Model::User::Me->My_ClubIndividualChallengeData.get() : nullptr;
  SetLabel(residualNumberText.get(), Localization::StrFormat(TextOf("-400718"), hall ? hall->ChallengeNumber : 0));
  SetLabel(emblemNumText.get(), Localization::StrFormat(TextOf("-400720"), 1));
}

void WinNationalChallengeClub::OnGetClubBossInfor(std::shared_ptr<Pb::RoadHall_GetInfos_Response> answer) {
  if (!answer) return;
  // The dictionary is replaced, not merged. With bosses 1, 2, 3 on screen and an answer of 2, 3,
  // 4, cells 2 and 3 are refreshed, cell 1 keeps its old data and 4 is stored without a cell. For
  // the first answer there are no cells yet, so the loop below does nothing and WaitForBosses does
  // the building.
  NationalClubBossInforDic.Clear();
  for (const Pb::CommonBossInfo& info : answer->infos())
    NationalClubBossInforDic.Set(info.bossid(), std::make_shared<Pb::CommonBossInfo>(info));
  for (WinChallengeInforSingle* cell : Cells())
    if (const auto* info = NationalClubBossInforDic.Find(cell->BossID()); info && *info)
      cell->RefreshNationalChallengeBossData(**info);
}

void WinNationalChallengeClub::OnClubBossAttackCountChangeNotify(
    std::shared_ptr<Pb::RoadHall_GlobalDareCountChanged_Notify> notice) {
  if (notice) SetLabel(residualNumberText.get(), Localization::StrFormat(TextOf("-400718"), notice->globaldarecount()));
}

void WinNationalChallengeClub::LoginFromDisconnection() {
  if (!gameObject()) return;
  SendGetClubBossInfor();
  // With nothing stored yet there is nothing to rebuild from, so a routine waits for the answer.
  // Otherwise the list is rebuilt at once from the stored bosses and the new answer refreshes it
  // later.
  if (NationalClubBossInforDic.empty()) {
    StopRoutine(reconnect_);
    reconnect_ = StartRoutine(WaitReconnection());
    return;
  }
  if (content && content->activeInHierarchy()) Rebuild();
}

engine::Routine WinNationalChallengeClub::WaitReconnection() {
  while (NationalClubBossInforDic.empty()) co_await Qz::Tools::wait01s;
  // The visibility is tested after the wait because the list may have been hidden meanwhile; a
  // hidden list is left as it is.
  if (content && content->activeInHierarchy()) Rebuild();
}

void WinNationalChallengeClub::Rebuild() {
  // WaitForBosses polls the same dictionary as WaitReconnection and may have started CreateCells
  // already. Both are stopped before the list is emptied, or the cells could be created twice.
  StopRoutine(createCells_);
  StopRoutine(waitBosses_);
  // Children are removed from the last to the first, as each removal shifts the ones after it:
  // three go as 2, 1, 0. Immediate destruction makes sure the old cells are gone before FirstFrame
  // builds new ones and SortCells collects them.
  if (engine::SceneObject* list = content.get())
    for (int i = list->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(list->GetChild(i));
  // FirstFrame binds the buttons again, so the old tap callbacks are taken off first; otherwise
  // one tap could act twice.
  for (engine::SceneObject* button : {killRecord_btn.get(), emblemRank_btn.get(), close_btn.get()})
    if (button) RemoveAllEventCallBack(button, engine::EventTriggerType::PointerClick);
  if (_NDCClubBoss) _NDCClubBoss->RemoveView(gameObject());
  FirstFrame();
}

// --- The personal list ---

void WinPersonalChallengeClub::Register() { pvpparts::RegisterOnce<WinPersonalChallengeClub>(kClassName); }

void WinPersonalChallengeClub::OnInit(std::any param) {
  openKind = KeptKind(param);
  MainWin::OnInit(std::move(param));
}

std::vector<WinChallengeInforSingle*> WinPersonalChallengeClub::Cells() const { return CellsUnder(content); }

// Gives null for a boss without a cell, which callers must test.
WinChallengeInforSingle* WinPersonalChallengeClub::CellOf(int32_t bossId) const {
  for (WinChallengeInforSingle* cell : Cells())
    if (cell->BossID() == bossId) return cell;
  return nullptr;
}

void WinPersonalChallengeClub::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _NDCClubBoss = NDCClubBoss::Instance();
  bg = NodeRef(root, "BG");
  close_btn = NodeRef(root, "BG/Title/BT_Close");
  content = NodeRef(root, "BG/Scroll View/Viewport/Content");
  cellTemplate = NodeRef(root, "BG/ChallengeItem");
  Show(cellTemplate.get(), false);
  if (bg) DoMoveUI({0, -800}, bg.get(), true, 1);
  // The cells can be built right here, without a request, because their data is already in the
  // user's model.
  StopRoutine(createCells_);
  createCells_ = StartRoutine(CreateCells());
  templateparts::OnTap(this, close_btn.get(), [this] { ClickClose(); }, UIType::UICloseButton);
  Receive(NDCClubBoss::kOnIndividualClubBossAttackCountChange, &WinPersonalChallengeClub::OnIndividualClubBossAttackCountChange);
  Receive(NDCClubBoss::kOnAttackIndividualClubBoss, &WinPersonalChallengeClub::OnAttackIndividualClubBoss);
  Receive(NDCClubBoss::kOnSweepIndividualClubBoss, &WinPersonalChallengeClub::OnSweepIndividualClubBoss);
  if (_NDCClubBoss)
    for (const std::string_view view : kPersonalViews) _NDCClubBoss->AddView(std::string(view), gameObject());
}

void WinPersonalChallengeClub::OnDestroy() {
  // The same check against a stale controller pointer as in the national list.
  if (_NDCClubBoss && NDCClubBoss::Instance() == _NDCClubBoss) _NDCClubBoss->RemoveView(gameObject());
  MainWin::OnDestroy();
}

engine::Routine WinPersonalChallengeClub::CreateCells() {
  engine::SceneObject* list = content.get();
  engine::SceneObject* templ = cellTemplate.get();
  Model::ClubIndividualChallengeData* hall =
      Model::User::Me ? Model::User::Me->My_ClubIndividualChallengeData.get() : nullptr;
  // Without a user or hall data the list stays empty; this routine does not wait for them to
  // appear.
  if (!list || !templ || !hall) co_return;
  for (const auto& [bossId, record] : hall->ClubBossDataDic)
    if (record)
      if (WinChallengeInforSingle* cell = NewCell(templ, list, bossId)) cell->InitPersonalChallengeData(record);
  SortCells(list);
  co_await engine::NextFrame();
  for (WinChallengeInforSingle* cell : Cells()) cell->LoadIcon();
}

void WinPersonalChallengeClub::ClickClose() {
  // Both the close button and the attack answer lead here, so the flag keeps the slide and the
  // close from running a second time.
  if (closing_) return;
  closing_ = true;
  // The panel slides away while the window closes at once.
  if (bg) DoMoveUI({0, 800}, bg.get(), false, 1);
  Close();
}

void WinPersonalChallengeClub::OnIndividualClubBossAttackCountChange(
    std::shared_ptr<Pb::RoadHall_SingleBossCountChanged_Notify> notice) {
  if (!notice) return;
  // The notice maps boss ids to counts, and just the cells of the bosses it names change; an id
  // without a cell is ignored.
  for (const auto& [bossId, count] : notice->singlebosscount())
    if (WinChallengeInforSingle* cell = CellOf(bossId)) cell->RefreshChallengeCountText(count);
}

void WinPersonalChallengeClub::OnAttackIndividualClubBoss(std::shared_ptr<Pb::RoadHall_AttackSingleBoss_Response>) {
  // The answer's content is not looked at: its arrival alone closes the list.
  ClickClose();
}

void WinPersonalChallengeClub::OnSweepIndividualClubBoss(std::shared_ptr<Pb::RoadHall_SweepSingleBoss_Response> answer) {
  if (!answer) return;
  // The parameter holds its own copy of the answer, so the result window does not depend on how
  // long this one lives. The cell below is updated even when there is no window manager to open
  // the result.
  if (WindowManager* windows = pvpparts::Windows())
    windows->CreateWindow(BundlePath::challengeclub_ui, MainWinFile::SweepOver, "WinSweepOver")
        ->SetParam(std::any(*answer))
        .SetShowCoverBack(false)
        .Open();
  if (WinChallengeInforSingle* cell = CellOf(answer->bossid())) cell->RefreshChallengeCountText(answer->count());
}
