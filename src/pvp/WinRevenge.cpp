#include "pvp/WinRevenge.h"

#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "model/User.h"
#include "protocol/arena/NDCArena.h"
#include "protocol/arena/arena.pb.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "tables/ArenaTables.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using pvpparts::ArenaData;
using pvpparts::Child;
using pvpparts::Decoration;
using pvpparts::Held;
using pvpparts::kNoConstants;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;

Model::ArenaUserDataBase* Base() {
  auto* data = Model::User::Me ? Model::User::Me->m_ArenaData.get() : nullptr;
  return data ? data->baseData.get() : nullptr;
}

}  // namespace

// --- WinRevenge ---

void WinRevenge::Register() {
  pvpparts::RegisterOnce<WinRevenge>(kClassName);
  pvpparts::RegisterOnce<RevengeGrid>(RevengeGrid::kClassName);
  pvpparts::RegisterOnce<WinRevengeInfo>(WinRevengeInfo::kClassName);
}

void WinRevenge::OnInit(std::any param) {
  if (auto* list = engine::ParamCast<std::vector<Model::ArenaEnemyRecord>>(&param)) enemys = *list;
  MainWin::OnInit(std::move(param));
}

void WinRevenge::Awake() {
  MainWin::Awake();
  bgRect = NodeRef(gameObject(), "bg");
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinRevenge::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  if (NDCArena* arena = NDCArena::Instance()) arena->AddView(NDCArena::kRecArenaBuyRevengeCount, root);
  Receive(NDCArena::kRecArenaBuyRevengeCount, &WinRevenge::RecArenaBuyRevengeCount);
  bgBtn = NodeRef(root, "bgBtn");
  buyRevBtn = NodeRef(root, "bg/down/buyRevBtn");
  Content = NodeRef(root, "bg/Scroll View/Viewport/Content");
  info_clone = NodeRef(Content.get(), "info");
  RevCount = NodeRef(root, "bg/down/RevCount");
  RevCost = NodeRef(root, "bg/down/buyRevBtn/RevCost");
  templateparts::OnTap(this, bgBtn.get(), [this] { OnClick(Revenge_btn_type::bgBtn); }, UIType::UICloseButton);
  templateparts::OnTap(
      this, buyRevBtn.get(), [this] { OnClick(Revenge_btn_type::buyRevBtn); }, UIType::Other);
  initShow();
  InitData();
}

void WinRevenge::OnDestroy() {
  listener_.RemoveAllListener();
  MainWin::OnDestroy();
}

void WinRevenge::initShow() {
  Show(info_clone.get(), false);
  engine::SceneObject* list = Content.get();
  if (!list) return;
  for (int i = static_cast<int>(list->childCount()) - 1; i >= 0; --i)
    if (list->GetChild(i) != info_clone.get()) engine::DestroyImmediate(list->GetChild(i));
  for (size_t i = 0; i < enemys.size(); ++i) {
    engine::SceneObject* copy = Clone(info_clone.get(), false, true);
    if (!copy) break;
    copy->SetName(std::to_string(enemys[i].id));
    auto* row = copy->AddComponent<RevengeGrid>();
    row->enemyIndex = static_cast<int32_t>(i);
    row->enemy = enemys[i];
  }
}

std::vector<engine::SceneObject*> WinRevenge::Rows() const {
  std::vector<engine::SceneObject*> rows;
  if (engine::SceneObject* list = Content.get())
    for (int i = 0; i < list->childCount(); ++i)
      if (list->GetChild(i) != info_clone.get()) rows.push_back(list->GetChild(i));
  return rows;
}

void WinRevenge::InitData() {
  if (const Model::ArenaUserDataBase* base = Base()) {
    revFreeCount = base->revFreeCount;
    remainBuyRevCount = base->remainBuyRevCount;
    buyRevCount = base->buyRevCount;
  }
  _revengeAllNum = revFreeCount + remainBuyRevCount;
  const auto constant = Config::ArenaConstant::GetArenaConstant();
  SetLabel(RevCount.get(), Qz::Format("{0}/{1}", _revengeAllNum, constant ? constant->Arena_RevengeTime : 0));
  for (const auto& [key, row] : Config::ArenaRevengeNum::ArenaRevengeNumConfigDic) {
    if (!row || row->Arena_RevengerNum < buyRevCount) continue;
    _currentCost = row->Revenger_Cost;
    SetLabel(RevCost.get(), std::to_string(_currentCost));
    break;
  }
}

void WinRevenge::OnClick(Revenge_btn_type type) {
  if (type == Revenge_btn_type::bgBtn) return WinClose();
  WindowManager* windows = pvpparts::Windows();
  if (!windows) return;
  if (Model::User::Me && Model::User::Me->Diamond < _currentCost) return windows->DiamondShortageJumpRecharge();
  MessageBox* box = windows->ShowMessageBox(std::string(), Localization::StrFormat("-400785", _currentCost),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  const engine::Ref<WinRevenge> self(this);
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [this] {
                            NDCArena* arena = NDCArena::Instance();
                            if (!arena) return;
                            arena->SendArenaBuyRevengeCount(Pb::Arena_BuyRevengeCount());
                          }));
}

void WinRevenge::RecArenaBuyRevengeCount(std::shared_ptr<const Pb::Arena_BuyRevengeCount_Response>) {
  InitData();
}

void WinRevenge::WinClose() { pvpparts::SlideOutAndClose(*this, bgRect.get(), closing_); }

// --- RevengeGrid ---

void RevengeGrid::Start() {
  WinBase::Start();
  engine::SceneObject* root = gameObject();
  if (engine::SceneObject* head = Child(root, "iconArr/head_icon")) {
    auto* icon = head->GetComponent<PlayerIcon>();
    headIcon = engine::Ref<PlayerIcon>(icon ? icon : head->AddComponent<PlayerIcon>());
  }
  kill = NodeRef(root, "mid/kill");
  killcount = NodeRef(root, "mid/killcount");
  power = NodeRef(root, "mid/power");
  revengeReward = NodeRef(root, "mid/reward");
  twoReward = NodeRef(root, "mid/reward/Text");
  Show(twoReward.get(), false);
  RevBtn = NodeRef(root, "RevBtn");
  templateparts::OnTap(this, RevBtn.get(), [this] {
    if (!enemy) return;
    if (WindowManager* windows = pvpparts::Windows())
      windows->CreateWindow(BundlePath::duelcenter_ui, MainWinFile::RevengeInfo, WinRevengeInfo::kClassName)
          ->SetShowCoverBack(true)
          .SetParam(std::any(std::vector<std::any>{*enemy, enemyIndex}))
          .Open();
  }, UIType::UIOpenButton);
  InitShow();
}

void RevengeGrid::InitShow() {
  if (!enemy) return;
  if (PlayerIcon* icon = headIcon.get())
    icon->SetPlayer(Decoration(enemy->decorate, 1), Decoration(enemy->decorate, 5), enemy->lv, 0);
  SetLabel(kill.get(),
           Localization::StrFormat("-300697", "<color=#1d4ba7>" + pvpparts::PlainName(enemy->name) + "</color>"));
  SetLabel(killcount.get(), Localization::StrFormat("-300698", enemy->count));
  SetLabel(power.get(), std::to_string(enemy->power));
  const auto constant = Config::ArenaConstant::GetArenaConstant();
  const auto reward = constant ? Config::Game_Reward::GetGameReward(constant->Arena_RevengeReward) : nullptr;
  if (reward && !reward->props_id.empty() && reward->props_id[0].size() >= 3) {
    const auto& entry = reward->props_id[0];
    const auto item = Config::PropData::GetItem(entry[1]);
    SetLabel(revengeReward.get(), Qz::Format("{0}{1}", entry[2], item ? item->prop_name() : std::string()));
  }
}

// --- WinRevengeInfo ---

void WinRevengeInfo::OnInit(std::any param) {
  if (auto* values = engine::ParamCast<std::vector<std::any>>(&param); values && values->size() >= 2) {
    if (auto* record = engine::ParamCast<Model::ArenaEnemyRecord>(&(*values)[0])) enemyInfo = *record;
    if (auto* index = engine::ParamCast<int32_t>(&(*values)[1])) enemyIndex = *index;
  }
  MainWin::OnInit(std::move(param));
}

void WinRevengeInfo::Awake() {
  MainWin::Awake();
  bgRect = NodeRef(gameObject(), "bg");
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinRevengeInfo::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  const engine::Ref<WinRevengeInfo> self(this);
  _listener.AddListener<>(WindowManager::kFocusChangedEvent, MessengerListener::Callback<>(self, [this] { initShow(); }));
  bgBtn = NodeRef(root, "bgBtn");
  directBtn = NodeRef(root, "bg/directBtn");
  drugBtn = NodeRef(root, "bg/drugBtn");
  drugDiamondsCost = NodeRef(root, "bg/drugBtn/cost");
  grid = NodeRef(root, "bg/grid");
  Show(drugDiamondsCost.get(), false);
  initShow();
  templateparts::OnTap(this, directBtn.get(), [this] { OnClick(RevengeInfo_btn_type::directBtn); }, UIType::CommonButton);
  templateparts::OnTap(this, drugBtn.get(), [this] { OnClick(RevengeInfo_btn_type::drugBtn); }, UIType::CommonButton);
  templateparts::OnTap(this, bgBtn.get(), [this] { OnClick(RevengeInfo_btn_type::bgBtn); }, UIType::UICloseButton);
}

void WinRevengeInfo::OnDestroy() {
  _listener.RemoveAllListener();
  MainWin::OnDestroy();
}

void WinRevengeInfo::initShow() {
  const auto constant = Config::ArenaConstant::GetArenaConstant();
  engine::SceneObject* cell = grid.get();
  if (!constant || !cell) return;
  const int32_t itemId = constant->Revenge_id;
  if (const auto item = Config::PropData::GetItem(itemId)) {
    if (engine::SceneObject* icon = Child(cell, "Item"))
      ChangeSpriteSync("prop_icon", item->prop_icon, icon->GetComponent<engine::Image>());
    if (engine::SceneObject* quality = Child(cell, "quality"))
      ChangeSpriteSync("prop_quality", Qz::Format("p_{0}", item->prop_quality), quality->GetComponent<engine::Image>());
  }
  const auto held = Model::User::Me ? Model::User::Me->GetPileItemByConfig(itemId) : nullptr;
  SetLabel(Child(cell, "num"), Qz::Format("{0}", held && held->Num >= 1 ? held->Num : 0));
  RemoveAllEventCallBack(cell);
  templateparts::OnTap(
      this, cell,
      [itemId] {
        if (WindowManager* windows = pvpparts::Windows())
          windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
              ->SetShowCoverBack(true)
              .SetParam(std::any(std::vector<int32_t>{itemId}))
              .Open();
      },
      UIType::Other);
}

void WinRevengeInfo::OnClick(RevengeInfo_btn_type type) {
  switch (type) {
    case RevengeInfo_btn_type::directBtn:
      isUseDrag = false;
      return SendRevenge();
    case RevengeInfo_btn_type::drugBtn: {
      const auto constant = Config::ArenaConstant::GetArenaConstant();
      const int32_t itemId = constant ? constant->Revenge_id : 0;
      const auto held = Model::User::Me ? Model::User::Me->GetPileItemByConfig(itemId) : nullptr;
      if (!held) {
        if (WindowManager* windows = pvpparts::Windows())
          windows->CreateWindow(BundlePath::shop_ui, MainWinFile::ShopCenter, "WinShopCenter")
              ->SetShowCoverBack(true)
              .SetParam(std::any(std::vector<std::any>{int32_t{202}, itemId}))
              .Open();
        return;
      }
      if (held->Num < 1) {
        HyperLinkManager::Instance().OpenWindow(kItemLink, itemId, HyperLinkManager::Action());
        return;
      }
      isUseDrag = true;
      return SendRevenge();
    }
    case RevengeInfo_btn_type::bgBtn:
      return WinClose();
  }
}

void WinRevengeInfo::SendRevenge() {
  NDCArena* arena = NDCArena::Instance();
  if (!arena || !enemyInfo) return;
  Pb::Arena_RevengeEnemy msg;
  msg.set_index(enemyIndex);
  msg.set_enemyid(enemyInfo->id);
  msg.set_isusedrag(isUseDrag);
  arena->SendArenaRevengeEnemy(msg);
}

void WinRevengeInfo::WinClose() { pvpparts::SlideOutAndClose(*this, bgRect.get(), closing_); }

