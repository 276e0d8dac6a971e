/*
 * Drives the window of the shared club bosses. A request through NDCClubBoss brings an answer that
 * refills NationalClubBossInforDic; a polling routine sees the first entries and builds the rows,
 * and later answers repaint the rows that exist. A tap on a row sets _curClubId and redraws the
 * detail side, and the challenge button works on that id. Start binds the nodes and handlers
 * before StartUp sends the first request, so that the answer finds them. A walk to the club NPC
 * must outlast the window, so its arrival runs on static methods and a copied Walk.
 */
#include "pvp/WinNewNationalChallengeClub.h"

#include <algorithm>
#include <span>
#include <string>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "boot/main/Main.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "items/RewardCells.h"
#include "model/Club.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/map/NDCMap.h"
#include "protocol/roadhall/NDCClubBoss.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "pvp/ClubHallParts.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/ConstantTables.h"
#include "tables/NpcTables.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using pvpparts::Child;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;
using pvpparts::TextOf;

// The two values of CommonBossInfo's state that this window acts on. Any other value leaves a row
// and the Complete mark as they were.
constexpr int32_t kStateUp = 1;
constexpr int32_t kStateBeaten = 2;

// Callers pass a braced list; the vector made from it lives until the call returns, which keeps
// the span valid while StrFormat reads it.
std::string Formatted(const std::string& pattern, const std::vector<Qz::FormatArg>& args) {
  return Localization::StrFormat(pattern, std::span<const Qz::FormatArg>(args.data(), args.size()));
}

// Null when there is no user or the user has no such data, so callers must check. The pointer is
// borrowed from the user model and should not be stored.
Model::ClubIndividualChallengeData* Hall() {
  return Model::User::Me ? Model::User::Me->My_ClubIndividualChallengeData.get() : nullptr;
}

}  // namespace

// What a walk to the club NPC keeps of the selection: the window is gone
// when the player arrives.
struct WinNewNationalChallengeClub::Walk {
  int32_t bossId = 0;
  std::shared_ptr<const Config::ClubBattleData> row;
  // Null when the boss had no data at the click. An answer puts new objects into the map and
  // leaves the old ones alone, so this keeps the state as it was at the click.
  std::shared_ptr<Pb::CommonBossInfo> info;
};

WinNewNationalChallengeClub::WinNewNationalChallengeClub() = default;
WinNewNationalChallengeClub::~WinNewNationalChallengeClub() = default;

void WinNewNationalChallengeClub::Register() { pvpparts::RegisterOnce<WinNewNationalChallengeClub>(kClassName); }

// The parameter (always 1) means nothing to this window.
void WinNewNationalChallengeClub::OnInit(std::any param) { MainWin::OnInit(std::move(param)); }

void WinNewNationalChallengeClub::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  engine::SceneObject* right = Child(root, "bg/right");
  BindClubNodes();
  challengeRecord_btn = NodeRef(right, "ChallengeRecord");
  residualNumberText = NodeRef(right, "ResidualNumberText");
  refreshCountText = NodeRef(right, "EmblemNumText");
  _NDCClubBoss = NDCClubBoss::Instance();
  _NDCMap = NetDataControllerManager::Singleton().GetModel<NDCMap>();
  RegisterViews();
  Receive(NDCClubBoss::kOnGetClubBossInfor, &WinNewNationalChallengeClub::OnGetClubBossInfor);
  Receive(NDCClubBoss::kOnClubBossAttackCountChangeNotify, &WinNewNationalChallengeClub::OnClubBossAttackCountChangeNotify);
  // The team window asks again when its own count-down ends.
  Receive(kSendGetClubBossInfor, &WinNewNationalChallengeClub::SendGetClubBossInfor);
  // The HUD calls it when the role has entered the game again.
  Receive(kLoginFromDisconnection, &WinNewNationalChallengeClub::LoginFromDisconnection);
  BindButtons(true);
  StartUp();
}

void WinNewNationalChallengeClub::OnDestroy() {
  // The stored pointer is used only while it is still the current instance; a controller that has
  // since been replaced is not called through it.
  if (_NDCClubBoss && NDCClubBoss::Instance() == _NDCClubBoss) _NDCClubBoss->RemoveView(gameObject());
  // Covers a window destroyed without passing through BeClose. After BeClose it is a second call,
  // which Destroy has to bear.
  preview.Destroy();
  MainWin::OnDestroy();
}

// Shared by Start and Rebuild. Rebuild calls RemoveView first, so that the window is not
// registered twice.
void WinNewNationalChallengeClub::RegisterViews() {
  if (!_NDCClubBoss) return;
  _NDCClubBoss->AddView(NDCClubBoss::kOnGetClubBossInfor, gameObject());
  _NDCClubBoss->AddView(NDCClubBoss::kOnClubBossAttackCountChangeNotify, gameObject());
}

void WinNewNationalChallengeClub::BindButtons(bool bind) {
  if (!bind) return;
  templateparts::OnTap(this, challengeRecord_btn.get(), [this] { ClickChallengeRecord(); }, UIType::UIOpenButton);
  templateparts::OnTap(this, close_btn.get(), [this] { ClickClose(); }, UIType::UICloseButton);
  templateparts::OnTap(this, challenge_btn.get(), [this] { ClickChallenge(); }, UIType::UICloseButton);
}

// With an empty map the rows have to wait for the first answer. With entries at hand, as after
// Rebuild, they are built at once from the old data, and the request at the end brings fresh
// values.
void WinNewNationalChallengeClub::StartUp() {
  if (NationalClubBossInforDic.empty()) {
    StopRoutine(waitClubItem);
    waitClubItem = StartRoutine(WaitClubItem());
  } else {
    StopRoutine(setClubItem);
    setClubItem = StartRoutine(SetClubItem());
  }
  SendGetClubBossInfor();
}

void WinNewNationalChallengeClub::SendGetClubBossInfor() {
  const auto unlock = Config::UnlockPreviewData::GetUnlockPreview(kUnlockRow);
  // Without a user the level is 0, so any positive limit holds the request back. With a limit of
  // 30, level 29 asks nothing and level 30 asks.
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  if (unlock && level < unlock->unlock_limt) return;  // guard: without the unlock row nothing is held back
  if (NDCClubBoss* club = NDCClubBoss::Instance()) club->SendGetClubBossInfor(Pb::RoadHall_GetInfos());
}

engine::Routine WinNewNationalChallengeClub::WaitClubItem() {
  while (NationalClubBossInforDic.empty()) co_await Qz::Tools::wait01s;
  StopRoutine(setClubItem);
  // Started as a routine of its own, not awaited, so that setClubItem is the handle by which
  // Rebuild can stop the building.
  setClubItem = StartRoutine(SetClubItem());
}

engine::Routine WinNewNationalChallengeClub::SetClubItem() {
  co_await engine::NextFrame();
  // The nodes are read after the wait, so the check below also catches one that went away during
  // that frame.
  engine::SceneObject* content = club_content.get();
  engine::SceneObject* templ = club_item.get();
  if (!content || !templ) co_return;
  // The loop must not wait for anything: an answer arriving in between would clear this map and
  // invalidate the iteration.
  for (const auto& [bossId, info] : NationalClubBossInforDic) {
    const auto row = Config::ClubBattleData::GetClubBattleData(bossId);
    if (!row) {  // guard: a boss the club table does not know gets no row
      Qz::Logger::LogError(Qz::Format("#道馆# RoadHall_battle.json中无{0}配置！", bossId));
      continue;
    }
    // The row's object name is later turned back into the boss id by ParseId, for taps and for
    // repainting, so the name must stay as BuildRow leaves it.
    engine::SceneObject* item = clubparts::BuildRow(templ, content, *row);
    allClubItemObj[bossId] = engine::Ref<engine::SceneObject>(item);
    allClubItemObj_list.emplace_back(item);
    ClubBattleData_Config[bossId] = row;
    dicBossId_npc.emplace_back(bossId, engine::Ref<NPC>(clubparts::ClubNpc(*row, false)));
    SetChallengeNumAndHpSingle(item, *info);
    // The tap holds a Ref to its row, since Rebuild destroys rows; a row that is gone is then
    // ignored.
    templateparts::OnTap(this, item, [this, ref = engine::Ref<engine::SceneObject>(item)] {
      if (engine::SceneObject* clicked = ref.get()) ClickClubItem(clicked);
    }, UIType::UICloseButton);
  }
  // The rows are laid out and given one frame before InitialSetUp scrolls to the chosen one.
  clubparts::Relayout(content);
  co_await engine::NextFrame();
  InitialSetUp();
}

// The order matters: ShowClub needs the id that ChooseFirstSelection sets, and it may show a
// holder in the preview, whose figures are therefore created first. Without hall data the attempts
// read 0.
void WinNewNationalChallengeClub::InitialSetUp() {
  const Model::ClubIndividualChallengeData* hall = Hall();
  SetAttemptText(hall ? hall->ChallengeNumber : 0);
  SetLabel(refreshCountText.get(), Formatted(TextOf("-400720"), {1}));
  ChooseFirstSelection();
  // Rebuild leads here again without destroying the preview, so this call has to cope with figures
  // that already exist.
  preview.CreatePlayerFigures();
  ShowClub(_curClubId);
}

void WinNewNationalChallengeClub::SetAttemptText(int32_t attempts) {
  SetLabel(residualNumberText.get(), Formatted(TextOf("-400718"), {attempts}));
}

void WinNewNationalChallengeClub::ChooseFirstSelection() {
  engine::SceneObject* content = club_content.get();
  // Without rows nothing is selected and _curClubId keeps its value.
  if (!content || content->childCount() == 0) return;
  _curClubId = clubparts::FirstSelection(content, dicBossId_npc);
  Highlight(_curClubId);
  clubparts::ScrollTo(content, club_item.get(), allClubItemObj_list, _curClubId);
}

// The old mark goes off before the new one goes on, so choosing the same row again leaves it
// marked. An id without a row ends with no row marked and curClubItem empty.
void WinNewNationalChallengeClub::Highlight(int32_t bossId) {
  if (engine::SceneObject* before = curClubItem.get()) Show(Child(before, "chooseed"), false);
  const auto found = allClubItemObj.find(bossId);
  curClubItem = found == allClubItemObj.end() ? engine::Ref<engine::SceneObject>() : found->second;
  if (engine::SceneObject* now = curClubItem.get()) Show(Child(now, "chooseed"), true);
}

void WinNewNationalChallengeClub::ClickClubItem(engine::SceneObject* row) {
  const int32_t bossId = clubparts::ParseId(row->name());
  _curClubId = bossId;
  Highlight(bossId);
  ShowClub(bossId);
}

// Works on the table rows that SetClubItem stored. For an id it did not store, the detail side
// keeps what it showed.
void WinNewNationalChallengeClub::ShowClub(int32_t bossId) {
  const auto found = ClubBattleData_Config.find(bossId);
  if (found == ClubBattleData_Config.end() || !found->second) return;
  const Config::ClubBattleData& row = *found->second;
  UpdateCaptureState(bossId);
  SetLabel(clubInfo.get(), TextOf(row.hall_intr));
  clubparts::ShowMonster(this, clubMonster.get(), row);
  clubparts::ShowReward(reward_item.get(), row);
  ShowChallengeState(bossId);
}

void WinNewNationalChallengeClub::UpdateCaptureState(int32_t bossId) {
  // The index operator would add an empty entry for an unknown id; ShowClub has already found this
  // one, so here it just reads.
  const auto row = ClubBattleData_Config[bossId];
  if (!row) return;
  // Null means that nobody holds the city; the club NPC then stands in for the holder, in name and
  // in figure.
  _userBaseInfo = clubparts::Holder(_NDCMap, *row);
  if (_userBaseInfo) {
    SetLabel(familyName.get(), pvpparts::PlainName(_userBaseInfo->familyname()));
    SetLabel(masterName.get(), pvpparts::PlainName(_userBaseInfo->username()));
    // Blanked because the club shown before may have left its NPC's name here.
    SetLabel(npcName.get(), "");
    preview.ShowHolder(*_userBaseInfo);
    return;
  }
  const std::string none = TextOf("-300111");
  SetLabel(familyName.get(), none);
  SetLabel(masterName.get(), none);
  SetLabel(npcName.get(), clubparts::NpcName(*row));
  if (const auto npc = Config::NPCData::GetNPCData(row->NpcId)) preview.ShowNpc(npc->npc_body, bossId);
}

void WinNewNationalChallengeClub::ShowChallengeState(int32_t bossId) {
  const auto found = NationalClubBossInforDic.find(bossId);
  if (found == NationalClubBossInforDic.end()) return;
  if (found->second->state() == kStateBeaten) Show(Child(challenge_btn.get(), "Complete"), true);
  else if (found->second->state() == kStateUp) Show(Child(challenge_btn.get(), "Complete"), false);
}

// Fills one row from the boss's state, both when the row is built and after each answer, so every
// part shown for one state has to be hidden for the other.
void WinNewNationalChallengeClub::SetChallengeNumAndHpSingle(engine::SceneObject* row, const Pb::CommonBossInfo& info) {
  engine::SceneObject* slider = Child(row, "Slider");
  engine::SceneObject* players = Child(row, "challenge");
  engine::SceneObject* countdown = Child(row, "LastTime");
  if (info.state() == kStateUp) {
    Show(players, true);
    Show(countdown, false);
    // The percentage is the bar's own: its value clamped to its maximum.
    float value = static_cast<float>(info.bosshp());
    float maximum = static_cast<float>(info.bossmaxhp());
    if (auto* bar = slider ? slider->GetComponent<engine::Slider>() : nullptr) {
      // The maximum goes first because the bar clamps a value to the maximum it has at that
      // moment. With an old maximum of 100, 500 of 2000 would be cut to 100 and read as 5 instead
      // of 25 percent.
      bar->SetMaxValue(maximum);
      bar->SetValue(value);
      // Read back after clamping: 2500 of 2000 becomes 2000 and gives 100.00. Without a bar the
      // raw numbers are used and would give 125.00.
      value = bar->value();
      maximum = bar->maxValue();
    }
    const float percent = maximum != 0 ? value / maximum * 100.f : 0.f;  // guard: a boss without hit points
    SetLabel(Child(slider, "Text"), Formatted(TextOf("-400729"), {Qz::Format("{0:0.00}", percent)}));
    SetLabel(players, Formatted(TextOf("-400730"), {info.roomusercount()}));
  } else if (info.state() == kStateBeaten) {
    Show(players, false);
    Show(countdown, true);
    // The fraction is cut off: a return at 1000 with the server at 940.4 leaves 59 seconds. A time
    // already past gives zero or less, which CountDown answers with a request straight away.
    const auto seconds = static_cast<int32_t>(static_cast<double>(info.refreshtime()) - Main::ServerTime());
    // The new count-down replaces the running one, whichever row that one belongs to. If bosses 3
    // and 7 are both beaten and filled in that order, the text of 7 goes on ticking.
    StopRoutine(_countDowm);
    _countDowm = StartRoutine(CountDown(seconds, engine::Ref<engine::SceneObject>(countdown)));
  }
}

engine::Routine WinNewNationalChallengeClub::CountDown(int32_t seconds, engine::Ref<engine::SceneObject> text) {
  int32_t t = seconds;
  // A boss already due is asked about at once; its text stays as it was.
  while (t > 0) {
    // 125 seconds give 2 and 5 with "-400706"; 75 seconds give 1 and 15 with "-400705".
    const std::string pattern = TextOf("-100544") + TextOf(t % 60 > 10 ? "-400705" : "-400706");
    SetLabel(text.get(), Formatted(pattern, {t / 60, t % 60}));
    --t;
    co_await Qz::Tools::wait1s;
  }
  // The answer repaints the rows, and a boss that is still beaten gets its next count-down there.
  SendGetClubBossInfor();
}

// Replaces the whole map, which is also what lets WaitClubItem and WaitReconnection go on. Rows
// are neither added nor removed here: a boss new to the answer gets its row at the next Rebuild.
void WinNewNationalChallengeClub::OnGetClubBossInfor(std::shared_ptr<Pb::RoadHall_GetInfos_Response> answer) {
  if (!answer) return;
  NationalClubBossInforDic.clear();
  for (const Pb::CommonBossInfo& info : answer->infos())
    NationalClubBossInforDic[info.bossid()] = std::make_shared<Pb::CommonBossInfo>(info);
  engine::SceneObject* content = club_content.get();
  // Checked after the map is filled, so the data is kept even when there is no list to repaint.
  if (!content) return;
  for (int i = 0; i < content->childCount(); ++i) {
    engine::SceneObject* row = content->GetChild(i);
    const auto found = NationalClubBossInforDic.find(clubparts::ParseId(row->name()));
    if (found != NationalClubBossInforDic.end()) SetChallengeNumAndHpSingle(row, *found->second);
  }
}

void WinNewNationalChallengeClub::OnClubBossAttackCountChangeNotify(
    std::shared_ptr<Pb::RoadHall_GlobalDareCountChanged_Notify> notice) {
  if (notice) SetAttemptText(notice->globaldarecount());
}

// --- Buttons ---

void WinNewNationalChallengeClub::ClickChallenge() {
  if (!clubparts::OnWorldMap()) return;
  const auto found = ClubBattleData_Config.find(_curClubId);
  if (found == ClubBattleData_Config.end() || !found->second) return;
  Walk walk;
  walk.bossId = _curClubId;
  walk.row = found->second;
  // Without data for the boss walk.info stays null. The player may still walk to the NPC, but
  // nothing is entered.
  if (auto info = NationalClubBossInforDic.find(_curClubId); info != NationalClubBossInforDic.end())
    walk.info = info->second;
  NPC* npc = clubparts::ClubNpc(*walk.row, true);
  if (!npc) return;
  // At exactly kNearUnits the player still walks. The arrival callback copies walk and does not
  // capture this, because BeClose ends the window once the walk has begun.
  if (clubparts::DistanceToMe(npc) >= clubparts::kNearUnits) {
    // Guard: an NPC the table does not place cannot be walked to; the player
    // stays, and nothing is entered from afar.
    if (clubparts::WalkToClubNpc(npc, *walk.row, [walk] { EndFindLoad(walk); })) BeClose();
    return;
  }
  if (walk.info) Enter(walk);
}

void WinNewNationalChallengeClub::Enter(const Walk& walk) { clubparts::EnterSharedBoss(walk.row); }

// Runs when the window may no longer exist, so it is static and reads nothing but walk and the
// world. The NPC is looked up again because it may have gone during the walk.
void WinNewNationalChallengeClub::EndFindLoad(const Walk& walk) {
  if (!walk.row || !clubparts::ClubNpc(*walk.row, true) || !walk.info) return;
  // A boss that was beaten at the click cannot be entered, so the window, closed for the walk, is
  // opened anew.
  if (walk.info->state() == kStateBeaten) {
    if (WindowManager* windows = pvpparts::Windows())
      windows->CreateWindow(kBundle, kTemplate, kClassName)->SetParam(std::any(int32_t{1})).SetShowCoverBack(false).Open();
  } else if (walk.info->state() == kStateUp) {
    Enter(walk);
  }
}

void WinNewNationalChallengeClub::ClickChallengeRecord() {
  if (WindowManager* windows = pvpparts::Windows())
    windows->CreateWindow(BundlePath::challengeclub_ui, MainWinFile::ChallengeClubRecord, "WinChallengeClubKillRecord")
        ->SetShowCoverBack(true)
        .Open();
}

void WinNewNationalChallengeClub::ClickClose() { BeClose(); }

void WinNewNationalChallengeClub::BeClose() {
  // The flag is not reset, so one window closes once, however many taps or walks lead here.
  if (closing_) return;
  closing_ = true;
  preview.Destroy();
  Close();
}

// --- Reconnection ---

void WinNewNationalChallengeClub::LoginFromDisconnection() {
  if (!gameObject()) return;
  SendGetClubBossInfor();
  // Without data there is nothing to rebuild from, so a routine waits for the answer to the
  // request just sent.
  if (NationalClubBossInforDic.empty()) {
    StopRoutine(loginFromDisconnection);
    loginFromDisconnection = StartRoutine(WaitReconnection());
    return;
  }
  Rebuild();
}

void WinNewNationalChallengeClub::Rebuild() {
  engine::SceneObject* content = club_content.get();
  // A window that is not visible is left as it is.
  if (!content || !content->activeInHierarchy()) return;
  // Both routines stop before the rows go: one writes to a row's text, the other may be between
  // two waits and would carry on with destroyed rows.
  StopRoutine(_countDowm);
  StopRoutine(setClubItem);
  // Destroyed at once, so that the content holds no old row when the new ones are added and looked
  // up by name.
  for (auto& row : allClubItemObj_list)
    if (engine::SceneObject* object = row.get()) engine::DestroyImmediate(object);
  // The two lists are appended to, so entries left in them would stand beside the new ones.
  // ClubBattleData_Config is keyed by boss and is simply written over.
  allClubItemObj.clear();
  allClubItemObj_list.clear();
  dicBossId_npc.clear();
  curClubItem = {};
  if (_NDCClubBoss) _NDCClubBoss->RemoveView(gameObject());
  RegisterViews();
  StartUp();
}

engine::Routine WinNewNationalChallengeClub::WaitReconnection() {
  while (NationalClubBossInforDic.empty()) co_await Qz::Tools::wait01s;
  Rebuild();
}
