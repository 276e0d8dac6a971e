#include "battle/boss/WinLegendBoss.h"

#include "battle/boss/WinOutputLeaderboard.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/core/SceneObject.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "tables/BossTables.h"
#include "tables/Localize.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {
constexpr float kTipSeconds = 3;
constexpr int32_t kBossUp = 1;
constexpr int32_t kBossDown = 2;
constexpr const char* kListView = "OnGetWorldBossInfor";
constexpr const char* kRankView = "OnGetWorldBossRankInfor";

void Tip(const std::string& text) {
  if (auto windows = WindowManager::Instance()) windows->ShowTip(text, kTipSeconds);
}
}  // namespace

int32_t WorldBossActivityLinkArgument(const std::string& data) {
  Pb::WorldBoss_OpenData open;
  if (!open.ParseFromString(data) || !open.has_bossdata()) return 0;
  return open.bossdata().bossid();
}

// --- WinLegendBoss ---

WinLegendBoss::WinLegendBoss() {
  Receive(kListView, &WinLegendBoss::OnGetWorldBossInfor);
  Receive("TimelimitActivityOpen", &WinLegendBoss::TimelimitActivityOpen);
  Receive("TimelimitActivityClose", &WinLegendBoss::TimelimitActivityClose);
}

WinLegendBoss* WinLegendBoss::Open() {
  auto windows = WindowManager::Instance();
  return windows ? windows->GetWindow<WinLegendBoss>() : nullptr;
}

void WinLegendBoss::Start() {
  MainWin::Start();
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) {
    controller->AddView(kListView, gameObject());
    controller->SendGetWorldBossInfor(Pb::WorldBoss_GetInfos());
  }
}

void WinLegendBoss::OnDestroy() {
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinLegendBoss::TimelimitActivityOpen(int32_t type) {
  if (type != kWorldBossActivity) return;
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) controller->SendGetWorldBossInfor(Pb::WorldBoss_GetInfos());
}

void WinLegendBoss::TimelimitActivityClose(int32_t type) { TimelimitActivityOpen(type); }

void WinLegendBoss::OnGetWorldBossInfor(std::shared_ptr<Pb::WorldBoss_GetInfos_Response> answer) {
  _worldBossInforDic.Clear();
  if (!answer) return;
  for (const auto& info : answer->infos())
    _worldBossInforDic.Set(info.bossid(), std::make_shared<Pb::CommonBossInfo>(info));
  if (_worldBossInforDic.Count() == 0) return;
  for (const auto& row : rows)
    if (WinLegendBossInforSingle* live = row.get()) engine::DestroyImmediate(live->gameObject());
  rows.clear();
  for (const auto& [id, info] : _worldBossInforDic) {
    engine::SceneObject* object = engine::SceneObject::Create("LegendBoss_" + std::to_string(id));
    object->SetParent(gameObject(), false);
    auto* row = object->AddComponent<WinLegendBossInforSingle>();
    row->Init(this, info);
    rows.emplace_back(row);
  }
}

// --- WinLegendBossInforSingle ---

WinLegendBossInforSingle::WinLegendBossInforSingle() {
  Receive(kRankView, &WinLegendBossInforSingle::OnGetWorldBossRankInfor);
}

void WinLegendBossInforSingle::Init(WinLegendBoss* list, std::shared_ptr<Pb::CommonBossInfo> info) {
  _list = engine::Ref<WinLegendBoss>(list);
  bossId = info->bossid();
  hpShown = info->state() == kBossUp;
  refreshTimeShown = info->state() == kBossDown;
  hpText = hpShown ? std::to_string(info->bosshp()) + "/" + std::to_string(info->bossmaxhp()) : std::string();
}

void WinLegendBossInforSingle::Start() {
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) controller->AddView(kRankView, gameObject());
}

void WinLegendBossInforSingle::OnDestroy() {
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) controller->RemoveView(gameObject());
}

void WinLegendBossInforSingle::ClickRank() {
  WinWorldBoss* hud = WinWorldBoss::Open();
  if (hud && hud->boss && hud->boss->bossid() == bossId) {
    const auto row = Config::BossBattleData::GetBossData(bossId);
    Tip(Localization::StrFormat(kAtBossText, row ? Config::LocalizeText(row->copy_name) : std::string()));
    return;
  }
  WinLegendBoss* list = _list.get();
  if (!list) return;
  if (list->recordClickRankWorldBossID == bossId) {
    if (WinOutputLeaderboard* board = WinOutputLeaderboard::Open()) {
      board->Close();
      return;
    }
  }
  list->recordClickRankWorldBossID = bossId;
  Pb::WorldBoss_GetBossRankInfo ask;
  ask.set_bossid(bossId);
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) controller->SendGetWorldBossRankInfor(ask);
}

void WinLegendBossInforSingle::OnGetWorldBossRankInfor(std::shared_ptr<Pb::WorldBoss_GetBossRankInfo_Response> answer) {
  WinLegendBoss* list = _list.get();
  if (!list || !answer || list->recordClickRankWorldBossID != bossId) return;
  if (answer->rankdatas().empty()) {
    Tip(kNoRankText);
    return;
  }
  if (auto windows = WindowManager::Instance())
    windows->CreateWindow<WinOutputLeaderboard>(WinOutputLeaderboard::kBundle, WinOutputLeaderboard::kFile)
        ->SetParam(std::any(answer))
        .SetShowCoverBack(false)
        .Open();
}
