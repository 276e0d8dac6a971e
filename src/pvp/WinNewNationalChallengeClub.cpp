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
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapPath.h"

namespace {

using pvpparts::Child;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;
using pvpparts::TextOf;

constexpr int kVisibleRows = 5;
constexpr int32_t kStateUp = 1;
constexpr int32_t kStateBeaten = 2;
constexpr int32_t kWorldMap = 1;

int32_t ParseId(const std::string& name) {
  try {
    return std::stoi(name);
  } catch (...) {
    return 0;
  }
}

// Lays the rows or cells below `node` out now, before anything reads or
// draws their places.
void Relayout(engine::SceneObject* node) {
  if (auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

std::string Formatted(const std::string& pattern, const std::vector<Qz::FormatArg>& args) {
  return Localization::StrFormat(pattern, std::span<const Qz::FormatArg>(args.data(), args.size()));
}

Model::ClubIndividualChallengeData* Hall() {
  return Model::User::Me ? Model::User::Me->My_ClubIndividualChallengeData.get() : nullptr;
}

engine::SceneObject* MyBody() {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  return me ? me->mainBody.get() : nullptr;
}

std::string NpcName(const std::shared_ptr<const Config::NPCData>& npc) {
  return npc ? TextOf(npc->npc_name) : std::string();
}

std::string HallName(const std::shared_ptr<const Config::RoadHall>& hall) {
  return hall ? TextOf(hall->Hall_name) : std::string();
}

}  // namespace

// What a walk to the club NPC keeps of the selection: the window is gone
// when the player arrives.
struct WinNewNationalChallengeClub::Walk {
  int32_t bossId = 0;
  std::shared_ptr<const Config::ClubBattleData> row;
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
  club_content = NodeRef(root, "bg/left/Scroll View/Viewport/Content");
  club_item = NodeRef(root, "bg/left/ClubItem");
  captrueState = NodeRef(right, "CaptureState");
  clubMonster = NodeRef(right, "ClubMonster");
  clubReward = NodeRef(right, "ClubReward");
  clubInfo = NodeRef(right, "ClubInfo/Viewport/Content/Text");
  model_rawImg = NodeRef(captrueState.get(), "Model");
  uiCamera = NodeRef(captrueState.get(), "Model/Camera");
  familyName = NodeRef(captrueState.get(), "CapturedGuild/FamilyName");
  masterName = NodeRef(captrueState.get(), "GuildMaster/MasterName");
  npcName = NodeRef(captrueState.get(), "NpcName");
  reward_item = NodeRef(clubReward.get(), "Group/Item");
  close_btn = NodeRef(root, "bg/Top/close");
  challenge_btn = NodeRef(right, "Challenge");
  challengeRecord_btn = NodeRef(right, "ChallengeRecord");
  residualNumberText = NodeRef(right, "ResidualNumberText");
  refreshCountText = NodeRef(right, "EmblemNumText");
  Show(club_item.get(), false);
  Show(reward_item.get(), false);

  preview.Start(this, model_rawImg.get(), uiCamera.get());
  _NDCClubBoss = NDCClubBoss::Instance();
  _NDCMap = NetDataControllerManager::Singleton().GetModel<NDCMap>();
  RegisterViews();
  Receive("OnGetClubBossInfor", &WinNewNationalChallengeClub::OnGetClubBossInfor);
  Receive("OnClubBossAttackCountChangeNotify", &WinNewNationalChallengeClub::OnClubBossAttackCountChangeNotify);
  // The team window asks again when its own count-down ends.
  Receive("SendGetClubBossInfor", &WinNewNationalChallengeClub::SendGetClubBossInfor);
  // The HUD calls it when the role has entered the game again.
  Receive("LoginFromDisconnection", &WinNewNationalChallengeClub::LoginFromDisconnection);
  BindButtons(true);
  StartUp();
}

void WinNewNationalChallengeClub::OnDestroy() {
  if (_NDCClubBoss && NDCClubBoss::Instance() == _NDCClubBoss) _NDCClubBoss->RemoveView(gameObject());
  preview.Destroy();
  MainWin::OnDestroy();
}

void WinNewNationalChallengeClub::RegisterViews() {
  if (!_NDCClubBoss) return;
  _NDCClubBoss->AddView("OnGetClubBossInfor", gameObject());
  _NDCClubBoss->AddView("OnClubBossAttackCountChangeNotify", gameObject());
}

void WinNewNationalChallengeClub::BindButtons(bool bind) {
  if (!bind) return;
  pvpparts::Bind(this, challengeRecord_btn.get(), UIType::UIOpenButton, [this] { ClickChallengeRecord(); });
  pvpparts::Bind(this, close_btn.get(), UIType::UICloseButton, [this] { ClickClose(); });
  pvpparts::Bind(this, challenge_btn.get(), UIType::UICloseButton, [this] { ClickChallenge(); });
}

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
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  if (unlock && level < unlock->unlock_limt) return;
  if (NDCClubBoss* club = NDCClubBoss::Instance()) club->SendGetClubBossInfor(Pb::RoadHall_GetInfos());
}

engine::Routine WinNewNationalChallengeClub::WaitClubItem() {
  while (NationalClubBossInforDic.empty()) co_await Qz::Tools::wait01s;
  StopRoutine(setClubItem);
  setClubItem = StartRoutine(SetClubItem());
}

engine::Routine WinNewNationalChallengeClub::SetClubItem() {
  co_await engine::NextFrame();
  engine::SceneObject* content = club_content.get();
  engine::SceneObject* templ = club_item.get();
  if (!content || !templ) co_return;
  const std::string bundle = GetBundlePathName(static_cast<int>(BundlePath::challengeclub_ui)).value_or(kBundle);
  for (const auto& [bossId, info] : NationalClubBossInforDic) {
    const auto row = Config::ClubBattleData::GetClubBattleData(bossId);
    if (!row) {
      Qz::Logger::LogError(Qz::Format("#道馆# RoadHall_battle.json中无{0}配置！", bossId));
      continue;
    }
    engine::SceneObject* item = engine::Instantiate(templ, content);
    item->SetName(std::to_string(bossId));
    item->SetActive(true);
    item->SetLocalPosition(engine::Vector3::zero());
    item->SetLocalEulerAngles(engine::Vector3::zero());
    item->SetLocalScale({1, 1, 1});
    const auto npc = Config::NPCData::GetNPCData(row->NpcId);
    const auto hall = Config::RoadHall::GetRoadHall(row->RoadHall_id);
    NPC* actor = CharacterManager::Singleton().GetNpcById(row->NpcId);
    allClubItemObj[bossId] = engine::Ref<engine::SceneObject>(item);
    allClubItemObj_list.emplace_back(item);
    ClubBattleData_Config[bossId] = row;
    dicBossId_npc.emplace_back(bossId, engine::Ref<NPC>(actor));
    if (auto* image = Child(item, "clubImg/Image") ? Child(item, "clubImg/Image")->GetComponent<engine::Image>()
                                                   : nullptr)
      ChangeSpriteSync(bundle, Qz::Format("Club{0}", row->RoadHall_id), image);
    SetLabel(Child(item, "Name"), HallName(hall) + "—" + NpcName(npc));
    SetLabel(Child(item, "Lv/LvNum"), std::to_string(row->Level_limits));
    SetChallengeNumAndHpSingle(item, *info);
    pvpparts::Bind(this, item, UIType::UICloseButton, [this, ref = engine::Ref<engine::SceneObject>(item)] {
      if (engine::SceneObject* clicked = ref.get()) ClickClubItem(clicked);
    });
  }
  Relayout(content);
  co_await engine::NextFrame();
  InitialSetUp();
}

void WinNewNationalChallengeClub::InitialSetUp() {
  const Model::ClubIndividualChallengeData* hall = Hall();
  SetAttemptText(hall ? hall->ChallengeNumber : 0);
  SetLabel(refreshCountText.get(), Formatted(TextOf("-400720"), {1}));
  ChooseFirstSelection();
  preview.CreatePlayerFigures();
  ShowClub(_curClubId);
}

void WinNewNationalChallengeClub::SetAttemptText(int32_t attempts) {
  SetLabel(residualNumberText.get(), Formatted(TextOf("-400718"), {attempts}));
}

void WinNewNationalChallengeClub::ChooseFirstSelection() {
  engine::SceneObject* content = club_content.get();
  if (!content || content->childCount() == 0) return;
  int32_t selected = ParseId(content->GetChild(0)->name());
  if (engine::SceneObject* body = MyBody())
    for (const auto& [bossId, npc] : dicBossId_npc) {
      NPC* actor = npc.get();
      if (!actor || !actor->gameObject()) continue;
      if (Qz::Tools::Distance(body->position(), actor->gameObject()->position()) < kNearUnits) selected = bossId;
    }
  _curClubId = selected;
  Highlight(selected);

  const float h = club_item && club_item->GetComponent<engine::RectTransform>()
                      ? club_item->GetComponent<engine::RectTransform>()->sizeDelta().y
                      : 0;
  const int n = static_cast<int>(allClubItemObj_list.size());
  int i = 0;
  for (int k = 0; k < n; ++k)
    if (allClubItemObj_list[k] && allClubItemObj_list[k]->name() == std::to_string(selected)) i = k;
  // Clamped so that a short list stays at the top and a long one never
  // scrolls past its last five rows.
  const int k = std::clamp(i + kVisibleRows > n ? n - kVisibleRows : i, 0, std::max(0, n - kVisibleRows));
  content->SetLocalPosition({0, h * static_cast<float>(k), 0});
}

void WinNewNationalChallengeClub::Highlight(int32_t bossId) {
  if (engine::SceneObject* before = curClubItem.get()) Show(Child(before, "chooseed"), false);
  const auto found = allClubItemObj.find(bossId);
  curClubItem = found == allClubItemObj.end() ? engine::Ref<engine::SceneObject>() : found->second;
  if (engine::SceneObject* now = curClubItem.get()) Show(Child(now, "chooseed"), true);
}

void WinNewNationalChallengeClub::ClickClubItem(engine::SceneObject* row) {
  const int32_t bossId = ParseId(row->name());
  _curClubId = bossId;
  Highlight(bossId);
  ShowClub(bossId);
}

void WinNewNationalChallengeClub::ShowClub(int32_t bossId) {
  const auto found = ClubBattleData_Config.find(bossId);
  if (found == ClubBattleData_Config.end() || !found->second) return;
  const Config::ClubBattleData& row = *found->second;
  UpdateCaptureState(bossId);
  SetLabel(clubInfo.get(), TextOf(row.hall_intr));
  ShowMonster(row);
  ShowReward(row);
  ShowChallengeState(bossId);
}

void WinNewNationalChallengeClub::UpdateCaptureState(int32_t bossId) {
  const auto row = ClubBattleData_Config[bossId];
  const auto hall = row ? Config::RoadHall::GetRoadHall(row->RoadHall_id) : nullptr;
  const auto npc = row ? Config::NPCData::GetNPCData(row->NpcId) : nullptr;
  _userBaseInfo.reset();
  if (hall && _NDCMap) {
    const auto family = _NDCMap->cityFamilyIds.find(hall->city_id);
    if (family != _NDCMap->cityFamilyIds.end()) {
      const auto leader = _NDCMap->familyLeaders.find(family->second);
      if (leader != _NDCMap->familyLeaders.end()) _userBaseInfo = std::make_shared<Pb::UserBaseInfo>(leader->second);
    }
  }
  if (_userBaseInfo) {
    SetLabel(familyName.get(), pvpparts::PlainName(_userBaseInfo->familyname()));
    SetLabel(masterName.get(), pvpparts::PlainName(_userBaseInfo->username()));
    SetLabel(npcName.get(), "");
    preview.ShowHolder(*_userBaseInfo);
    return;
  }
  const std::string none = TextOf("-300111");
  SetLabel(familyName.get(), none);
  SetLabel(masterName.get(), none);
  SetLabel(npcName.get(), NpcName(npc));
  if (npc) preview.ShowNpc(npc->npc_body, bossId);
}

void WinNewNationalChallengeClub::ShowMonster(const Config::ClubBattleData& row) {
  engine::SceneObject* panel = clubMonster.get();
  if (!panel || row.unit_monsterid.empty() || row.unit_monsterid[0].empty()) return;
  const auto monster = Config::MonsterData::GetMonsterData(row.unit_monsterid[0][0]);
  if (!monster) {
    Qz::Logger::LogError(Qz::Format("MonsterData中无{0}配置！", row.unit_monsterid[0][0]));
    return;
  }
  if (engine::SceneObject* icon = Child(panel, "IconBg/Icon"))
    if (auto* image = icon->GetComponent<engine::Image>()) ChangeSpriteAsync("prop_icon", monster->prop_icon, image);
  SetLabel(Child(panel, "name"), TextOf(monster->monster_name));
  SetLabel(Child(panel, "lv/Num"), std::to_string(row.unit_level));
  if (engine::SceneObject* state = Child(panel, "state"))
    if (auto* image = state->GetComponent<engine::Image>())
      ChangeSpriteAsync(Localization::GetLangBundle(),
                        Config::PetData::GetPropertyBorderNameInAssetBundle(monster->pet_depa_1), image);
}

void WinNewNationalChallengeClub::ShowReward(const Config::ClubBattleData& row) {
  engine::SceneObject* templ = reward_item.get();
  engine::SceneObject* parent = templ ? templ->parent() : nullptr;
  if (!parent) return;
  if (parent->childCount() > 1)
    for (int i = parent->childCount() - 1; i >= 0; --i) {
      engine::SceneObject* child = parent->GetChild(i);
      if (child != templ && child->activeSelf()) engine::DestroyImmediate(child);
    }
  const auto reward = Config::Game_Reward::GetGameReward(row.LastKill_reward);
  if (!reward) return;
  for (const auto& r : reward->props_id) {
    if (r.size() < 3 || r[2] == 0) continue;
    engine::SceneObject* cell = engine::Instantiate(templ, parent);
    cell->SetName(std::to_string(r[1]));
    cell->SetActive(true);
    cell->SetLocalPosition(engine::Vector3::zero());
    cell->SetLocalEulerAngles(engine::Vector3::zero());
    cell->SetLocalScale({1, 1, 1});
    cell->AddComponent<PropRewardData>()->InitPropData(r[1], r[2], false);
  }
  Relayout(parent);
}

void WinNewNationalChallengeClub::ShowChallengeState(int32_t bossId) {
  const auto found = NationalClubBossInforDic.find(bossId);
  if (found == NationalClubBossInforDic.end()) return;
  if (found->second->state() == kStateBeaten) Show(Child(challenge_btn.get(), "Complete"), true);
  else if (found->second->state() == kStateUp) Show(Child(challenge_btn.get(), "Complete"), false);
}

void WinNewNationalChallengeClub::SetChallengeNumAndHpSingle(engine::SceneObject* row, const Pb::CommonBossInfo& info) {
  engine::SceneObject* slider = Child(row, "Slider");
  engine::SceneObject* players = Child(row, "challenge");
  engine::SceneObject* countdown = Child(row, "LastTime");
  if (info.state() == kStateUp) {
    Show(players, true);
    Show(countdown, false);
    if (auto* bar = slider ? slider->GetComponent<engine::Slider>() : nullptr) {
      bar->SetMaxValue(static_cast<float>(info.bossmaxhp()));
      bar->SetValue(static_cast<float>(info.bosshp()));
    }
    const float percent = info.bossmaxhp() > 0
                              ? static_cast<float>(info.bosshp()) / static_cast<float>(info.bossmaxhp()) * 100.f
                              : 0.f;
    SetLabel(Child(slider, "Text"), Formatted(TextOf("-400729"), {Qz::Format("{0:0.00}", percent)}));
    SetLabel(players, Formatted(TextOf("-400730"), {info.roomusercount()}));
  } else if (info.state() == kStateBeaten) {
    Show(players, false);
    Show(countdown, true);
    const auto seconds = static_cast<int32_t>(static_cast<double>(info.refreshtime()) - Main::ServerTime());
    StopRoutine(_countDowm);
    _countDowm = StartRoutine(CountDown(seconds, engine::Ref<engine::SceneObject>(countdown)));
  }
}

engine::Routine WinNewNationalChallengeClub::CountDown(int32_t seconds, engine::Ref<engine::SceneObject> text) {
  int32_t t = seconds;
  if (t <= 0) {
    // Already due: the server has not brought the boss back yet. Ask
    // later, and later still while it stays due.
    const float wait = dueRetrySeconds;
    dueRetrySeconds *= 2;
    co_await engine::WaitForSeconds(wait);
    SendGetClubBossInfor();
    co_return;
  }
  dueRetrySeconds = kDueRetrySeconds;
  while (t > 0) {
    const std::string pattern = TextOf("-100544") + TextOf(t % 60 > 10 ? "-400705" : "-400706");
    SetLabel(text.get(), Formatted(pattern, {t / 60, t % 60}));
    --t;
    co_await Qz::Tools::wait1s;
  }
  SendGetClubBossInfor();
}

void WinNewNationalChallengeClub::OnGetClubBossInfor(std::shared_ptr<Pb::RoadHall_GetInfos_Response> answer) {
  if (!answer) return;
  NationalClubBossInforDic.clear();
  for (const Pb::CommonBossInfo& info : answer->infos())
    NationalClubBossInforDic[info.bossid()] = std::make_shared<Pb::CommonBossInfo>(info);
  engine::SceneObject* content = club_content.get();
  if (!content) return;
  for (int i = 0; i < content->childCount(); ++i) {
    engine::SceneObject* row = content->GetChild(i);
    const auto found = NationalClubBossInforDic.find(ParseId(row->name()));
    if (found != NationalClubBossInforDic.end()) SetChallengeNumAndHpSingle(row, *found->second);
  }
}

void WinNewNationalChallengeClub::OnClubBossAttackCountChangeNotify(
    std::shared_ptr<Pb::RoadHall_GlobalDareCountChanged_Notify> notice) {
  if (notice) SetAttemptText(notice->globaldarecount());
}

// --- Buttons ---

void WinNewNationalChallengeClub::ClickChallenge() {
  if (ActorWorld::Get().MapType() != kWorldMap) {
    if (WindowManager* windows = pvpparts::Windows()) windows->ShowTip("-400782", 3);
    return;
  }
  const auto found = ClubBattleData_Config.find(_curClubId);
  if (found == ClubBattleData_Config.end() || !found->second) return;
  Walk walk;
  walk.bossId = _curClubId;
  walk.row = found->second;
  if (auto info = NationalClubBossInforDic.find(_curClubId); info != NationalClubBossInforDic.end())
    walk.info = info->second;
  const auto npcRow = Config::NPCData::GetNPCData(walk.row->NpcId);
  NPC* npc = CharacterManager::Singleton().GetNpcById(walk.row->NpcId);
  if (!npc || !npc->gameObject()) {
    Qz::Logger::LogError(Qz::Format("找不到{0}-{1}NPC，ID：{2}", HallName(Config::RoadHall::GetRoadHall(walk.row->RoadHall_id)),
                                    NpcName(npcRow), walk.row->NpcId));
    return;
  }
  engine::SceneObject* body = MyBody();
  if (body && Qz::Tools::Distance(body->position(), npc->gameObject()->position()) >= kNearUnits && npcRow &&
      npcRow->npc_position.size() >= 3) {
    const engine::Vector3 target{npcRow->npc_position[0], npcRow->npc_position[1], npcRow->npc_position[2]};
    MapPath::CreatePath(target, [walk] { EndFindLoad(walk); })->Go();
    BeClose();
    return;
  }
  if (walk.info) Enter(walk);
}

// The entry near the NPC: straight in with a shared attempt, else after the
// paid-entry box.
void WinNewNationalChallengeClub::Enter(const Walk& walk) {
  auto go = [walk] {
    NPC* npc = walk.row ? CharacterManager::Singleton().GetNpcById(walk.row->NpcId) : nullptr;
    NDCClubBoss* club = NDCClubBoss::Instance();
    if (!npc || !club) return;
    npc->bossid = walk.row->id;
    npc->npc_BossType = NPC::BossType::CommonBossRoomType_RoadHall;
    club->SendEnterBossMap(*npc);
  };
  const Model::ClubIndividualChallengeData* hall = Hall();
  if (hall && hall->ChallengeNumber > 0) {
    go();
    return;
  }
  WindowManager* windows = pvpparts::Windows();
  if (!windows) return;
  MessageBox* box = windows->ShowMessageBox(TextOf("-400701"), TextOf("-400731"), MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([go] {
                          if (!Model::User::Me || Model::User::Me->Diamond < kPaidEntryDiamonds) {
                            if (WindowManager* manager = pvpparts::Windows()) manager->DiamondShortageJumpRecharge();
                            return;
                          }
                          go();
                        }));
}

void WinNewNationalChallengeClub::EndFindLoad(const Walk& walk) {
  const auto npcRow = Config::NPCData::GetNPCData(walk.row->NpcId);
  NPC* npc = CharacterManager::Singleton().GetNpcById(walk.row->NpcId);
  if (!npc) {
    Qz::Logger::LogError(Qz::Format("找不到{0}-{1}NPC，ID：{2}", HallName(Config::RoadHall::GetRoadHall(walk.row->RoadHall_id)),
                                    NpcName(npcRow), walk.row->NpcId));
    return;
  }
  if (!walk.info) return;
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
  if (closing_) return;
  closing_ = true;
  preview.Destroy();
  Close();
}

// --- Reconnection ---

void WinNewNationalChallengeClub::LoginFromDisconnection() {
  if (!gameObject()) return;
  SendGetClubBossInfor();
  if (NationalClubBossInforDic.empty()) {
    StopRoutine(loginFromDisconnection);
    loginFromDisconnection = StartRoutine(WaitReconnection());
    return;
  }
  Rebuild();
}

void WinNewNationalChallengeClub::Rebuild() {
  engine::SceneObject* content = club_content.get();
  if (!content || !content->activeInHierarchy()) return;
  StopRoutine(_countDowm);
  StopRoutine(setClubItem);
  for (auto& row : allClubItemObj_list)
    if (engine::SceneObject* object = row.get()) engine::DestroyImmediate(object);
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
