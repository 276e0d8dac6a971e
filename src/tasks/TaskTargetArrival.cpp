// The arrivals of a pursued task and its routines: the talk, the
// collection, the chest, the automatic battle and the task windows, the
// store purchase and the window waits.
#include "tasks/TaskGotoPath.h"

#include "tasks/TaskTargetSupport.h"

#include <map>
#include <string>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "drama/DramaManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "model/Camp.h"
#include "model/Family.h"
#include "model/Task.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPet.h"
#include "protocol/battle/BattleRequests.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/TaskTalk.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "tables/DungeonTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/MapObjectTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "tables/BattleTables.h"
#include "tables/TaskTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/MapGround.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"


using namespace TaskTargetSupport;
namespace {
using Info = TaskGotoPath::TaskInfo;
using State = Model::Task::TaskStateType;
}  // namespace

// --- Arrival ---

// The HUD is the focused window, or the NPC dialogue is with none of its
// panels showing.
bool Info::Focused() const {
  WindowManager* windows = Windows();
  MainWin* focus = windows ? windows->FocusNormalWin() : nullptr;
  // No focused window counts as not focused, and the arrival is dropped.
  if (!focus) return false;
  if (OpenWindowNamed(focus, HomeWindow::kClass)) return true;
  if (!OpenWindowNamed(focus, TaskTalk::kDialogClass)) return false;
  engine::SceneObject* object = focus->gameObject();
  // Goes through the children until GetChild gives null. A single active child means a panel of
  // the dialogue is showing, so the arrival must not act over it.
  for (int i = 0; object && object->GetChild(i); ++i)
    if (object->GetChild(i)->activeSelf()) return false;
  return true;
}

void Info::MoveToNpc() {
  // The walk may end long after the tap, so the focus is checked on arrival: if the player has
  // opened another window meanwhile, nothing starts.
  if (!Focused() || !currTaskData_) return;
  // A security task ready to hand in opens its own window and needs no talk row; this must come
  // before the currSpeak check, which would otherwise end the method.
  if (static_cast<int32_t>(currTaskData_->TaskType) == kSecurityType && currTaskData_->TaskState == State::任务可提交) {
    Open(BundlePath::task_ui, MainWinFile::SecurityTask, "WinSecurityTask", true);
    return;
  }
  // The talk row has to be set before the walk arrives; without it the arrival does nothing.
  if (!currSpeak) return;
  if (TaskTalk* talker = TaskTalk::Instance()) talker->ShowTaskSpeak(currTaskData_, currSpeak);
}

void Info::ShowCollection() {
  if (!Focused()) return;
  if (!currTaskData_) {
    Qz::Logger::LogError("currTaskData==null");
    return;
  }
  // Works from the first entry of the target list. Parameter 1 of its condition is the key into
  // the collection points on the map.
  const auto& targets = currTaskData_->TaskProcessTargetList;
  const auto* condition = targets.empty() || !targets.front() ? nullptr : ConditionOf(*targets.front());
  if (!condition) return;
  const auto found = Collection::mapCollections.find(Param(*condition, 1));
  if (found == Collection::mapCollections.end()) return;
  // Several points can share one id, and some may be destroyed or switched off. The first one that
  // is alive and active is gathered, and the search stops there.
  for (const auto& ref : found->second) {
    Collection* point = ref.get();
    if (point && point->gameObject() && point->gameObject()->activeInHierarchy()) {
      point->OnCollection();
      return;
    }
  }
}

void Info::OnOpenChest(int32_t chestid) {
  if (!Focused()) return;
  // The map's own key is not the chest id, so the chests are scanned and compared by their config.
  // The first active match is opened through OnClick.
  for (const auto& [id, ref] : Chest::ChestDiction) {
    Chest* chest = ref.get();
    if (chest && chest->config && chest->config->chest_id == chestid && chest->gameObject() &&
        chest->gameObject()->activeInHierarchy()) {
      chest->OnClick();
      return;
    }
  }
}

void Info::AutomaticBattel() {
  WindowManager* windows = Windows();
  MainWin* focus = windows ? windows->FocusNormalWin() : nullptr;
  // Stricter than Focused: the HUD itself must have the focus, and an idle NPC dialogue is not
  // enough. The hook may be unset, in which case nothing happens.
  if (OpenWindowNamed(focus, HomeWindow::kClass) && MapPath::Hooks::clickAutoMeetMonster)
    MapPath::Hooks::clickAutoMeetMonster();
}

void Info::OpenSecurityWin() {
  const auto& user = Model::User::Me;
  // With a round above 0 the window opens at once. Without user data, or with Round at 0, a start
  // request goes to the server and no window is opened here.
  if (user && user->m_TaskSecurityStateData && user->m_TaskSecurityStateData->Round > 0) {
    Open(BundlePath::task_ui, MainWinFile::SecurityTask, "WinSecurityTask", true);
    return;
  }
  NDCTask::SendTaskStartSecurityTask();
}

void Info::OpenFamilyTaskWin() {
  WindowManager* windows = Windows();
  if (!windows) return;
  windows->CreateWindow(BundlePath::guild_ui, MainWinFile::Guild_Task, "WinGuildTask")
      ->SetLayer(WindowLayer::NormalUI)
      .SetShowCoverBack(true)
      .Open();
}

void Info::OpenArena() {
  auto unlock = Config::UnlockPreviewData::GetUnlockPreview(kArenaUnlockRow);
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  // The level gate comes before the focus check, so the tip appears whatever window is in front.
  // With unlock_limt 25, level 24 gets the tip and level 25 passes; a missing unlock row means no
  // gate.
  if (unlock && level < unlock->unlock_limt) {
    templateparts::Tip("10002", 3);
    return;
  }
  WindowManager* windows = Windows();
  MainWin* focus = windows ? windows->FocusNormalWin() : nullptr;
  if (OpenWindowNamed(focus, HomeWindow::kClass))
    Open(BundlePath::duelcenter_ui, MainWinFile::DuelCenter, "WinDuelCenter", true);
}

void Info::OpenCampTask() {
  const auto& user = Model::User::Me;
  auto camp = user && user->m_CampData ? Config::CampExpTaskData::GetCampTasksecurityData(user->m_CampData->Campid) : nullptr;
  const auto* task = user && user->m_CampData ? user->m_CampData->CampTaskData.get() : nullptr;
  if (!camp || !task) return;
  // Opens the window when a task is running (TaskId above 0) or Count exceeds task_number. With
  // task_number 10, a Count of 11 opens it, while a Count of 10 and TaskId 0 falls through to the
  // panel request below.
  if (camp->task_number < task->Count || task->TaskId > 0) {
    WindowManager* windows = Windows();
    if (!windows) return;
    windows->CreateWindow(BundlePath::camp_ui, MainWinFile::CampTask, "WinCampTask")
        ->SetLayer(WindowLayer::NormalUI)
        .SetShowCoverBack(true)
        .Open();
    return;
  }
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::CampOpenExpTaskPanelReq, Pb::Camp_OpenExpTaskPannel_Req());
}

void Info::OpenHyperlinkCallBack(MainWin* win) {
  (void)win;
  WindowManager* windows = Windows();
  if (MainWin* way = windows ? windows->GetWindow("WinGetWay") : nullptr) windows->CloseWindow(way);
}

// --- Routines ---

engine::Routine Info::LateOpenMysteryshop(std::shared_ptr<TaskInfo> self, std::shared_ptr<Model::TaskTargetState> target) {
  (void)self;  // held while the routine waits
  // The target's condition is read after this wait, so the purchase uses the values it has by
  // then.
  co_await engine::WaitForSeconds(0.3f);
  // Guard: a target without its condition, or a store row the table lacks,
  // leaves nothing to buy (a missing row).
  const auto* condition = target ? ConditionOf(*target) : nullptr;
  if (!condition) co_return;
  auto shared = Config::StoreShopData::GetStoreData(Param(*condition, 1));
  if (!shared) co_return;
  // The purchase works on its own copy: the table row stays as loaded. Writing
  // the task's count into the shared row would corrupt it for every later
  // reader: the crystal stores show a row's buy_num as the purchases left.
  auto row = std::make_shared<Config::StoreShopData>(*shared);
  // Must precede GetPrice, which is handed this copy, so the price is worked out on the row with
  // the task's count.
  row->buy_num = Param(*condition, 2);
  const int32_t price = Config::StoreShopData::GetPrice(*row);
  // The first two entries of cost name the kind and the id of the currency; both are needed to
  // look up the player's holdings.
  const int32_t kind = Param(row->cost, 0), currency = Param(row->cost, 1);
  WindowManager* windows = Windows();
  if (!windows) co_return;
  // Exactly enough is enough: at a price of 100, holding 100 opens the purchase window and holding
  // 99 leads to the shortage box.
  if (Config::StoreShopData::GetCurrCoin(kind, currency) >= price) {
    Open(BundlePath::mysteryshop_ui, MainWinFile::ToolStoreItem, "WinMysteryShopItemInforSingle", true, false,
         std::any(row));
    co_return;
  }
  auto prop = Config::PropData::GetItem(currency);
  // A currency without an item row is named by its number.
  const std::string name = prop ? prop->prop_name() : std::to_string(currency);
  const std::string text = Localization::GetString("-300602").value_or("-300602");
  MessageBox* box = windows->ShowMessageBox(Localization::GetString("-300016"), Localization::StrFormat(text, name),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) co_return;
  // The click comes after the routine has ended, so the callback carries its own copies of the two
  // numbers and asks for the window manager again.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([kind, currency] {
                          WindowManager* w = Windows();
                          if (!w || w->GetWindow("WinReCharge")) return;
                          // Kind 1 with currency 2 leads to the recharge window; any other pair
                          // opens the ways-to-get window for that currency id.
                          if (kind == 1 && currency == 2)
                            Open(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge", true);
                          else
                            Open(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay", true, false,
                                 std::any(std::vector<int32_t>{currency}));
                        }));
}

engine::RoutineHandle Info::StartWaitWinOpen(int32_t type, int32_t type1, int32_t type2, engine::Component* owner) {
  // shared_from_this needs this TaskInfo to be owned by a shared_ptr already, as BeginTask returns
  // it. The reference passed to the routine keeps it alive through the waits.
  if (!owner) return WindowManager::StartOnMain(WaitWinOpen(shared_from_this(), type, type1, type2));
  return owner->StartRoutine(WaitWinOpen(shared_from_this(), type, type1, type2));
}

engine::Routine Info::WaitWinOpen(std::shared_ptr<TaskInfo> self, int32_t type, int32_t type1, int32_t type2) {
  const double now = engine::Time::time();
  // A second wait of the same TaskInfo within a second ends here at once: after a start at 10.0,
  // one at 10.6 is dropped and one at 11.0 runs. dataTime starts far in the past, so the first
  // wait passes.
  if (now - self->dataTime < 1) co_return;
  self->dataTime = now;
  static const engine::WaitForSeconds wait01s{0.1f};
  co_await wait01s;
  if (type != kGuildWaitType) co_return;
  MainWin* guild = nullptr;
  // Looks every 0.1 s without a limit of its own, and asks for the window manager anew each time
  // because it may be missing on some turn.
  for (;;) {
    WindowManager* windows = Windows();
    guild = windows ? windows->GetWindow("WinGuildMain") : nullptr;
    if (guild) break;
    co_await wait01s;
  }
  // The window can be closed during the wait below; the reference lets the routine notice that
  // instead of going on with a stale pointer.
  engine::Ref<MainWin> held(guild);
  // The page is set first because the two calls after it are not given type1.
  guild->Invoke("SetmenuType", std::any(type1));
  guild->Invoke("SetMenuBtn");
  guild->Invoke("InitData", std::any(int32_t{0}));
  co_await wait01s;
  // A type2 of 0 asks for the page alone, so the routine is done once the page is set.
  if (type2 == 0 || !held.get()) co_return;
  // type1 is the page and type2 the step on it: 3 and 3 opens the family store, 3 and 1 sends the
  // help request, 2 and 3 opens the battle map, 2 and 2 sends the boss request. A pair not listed
  // stops at the page, and so does a request whose hook is unset.
  if (type1 == 3) {
    if (type2 == 3) {
      if (WindowManager* windows = Windows()) windows->OpenMysteryshop(MysteryshopTypes::PT_FamilyStore, MysteryshopTypes::Qz_Family);
    } else if (type2 == 2) {
      templateparts::Tip("-300242", 2);
    } else if (type2 == 1 && Model::FamilyTab::Hooks::sendFamilyHelpRequest) {
      Model::FamilyTab::Hooks::sendFamilyHelpRequest();
    }
  } else if (type1 == 2) {
    if (type2 == 3) {
      if (WindowManager* windows = Windows())
        windows->CreateWindow(BundlePath::minmap, MainWinFile::FamilyBattleMap, "WinBattleMap")->Open();
    } else if (type2 == 2 && Model::FamilyTab::Hooks::sendFamilyBossReq) {
      Model::FamilyTab::Hooks::sendFamilyBossReq();
    }
  }
}
