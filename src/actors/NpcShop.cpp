// NPC::OpenNpcShop: the functions an NPC offers by shop type (windows,
// requests, tips, battle starts, chest openings).
#include "actors/NpcShop.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/NpcDialogCalls.h"
#include "actors/Player.h"
#include "engine/core/SceneObject.h"
#include "model/Camp.h"
#include "model/Gashapon.h"
#include "model/PetAppraisalMenu.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "protocol/PbID.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "tables/ActivityTables.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"


namespace {
using Type = NPC::NpcShopType;
using Layer = WindowManager::WindowLayer;

// Without a user the level is 0, which fails every gate whose limit is above 0.
int32_t PlayerLv() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

// A missing row gives 0, so the function counts as unlocked for everyone.
int32_t UnlockLevel(int32_t entry) {
  auto row = Config::UnlockPreviewData::GetUnlockPreview(entry);
  return row ? row->unlock_limt : 0;
}

// What Open needs to create a window. The cover behind it is on unless the fourth value is given
// as false.
struct Window {
  BundlePath bundle;
  MainWinFile asset;
  const char* type;
  bool cover = true;
};

void Open(const Window& w, std::any param = {}, Layer layer = Layer::NormalUI) {
  auto wm = WindowManager::Instance();
  if (!wm) return;
  auto info = wm->CreateWindow(w.bundle, w.asset, w.type);
  info->SetLayer(layer).SetShowCoverBack(w.cover);
  // An empty param is not passed on, so windows opened without one never receive an empty
  // std::any. All settings are made before Open, the last call.
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

bool Lists(const Config::Array<int32_t>& ids, int64_t id) {
  // The NPC's id is narrowed to the table's 32-bit type before the comparison.
  return std::find(ids.begin(), ids.end(), static_cast<int32_t>(id)) != ids.end();
}

// Borrowed from the user and null without a user or camp data; callers use it at once and do not
// keep it.
const Model::UserCampData* Camp() { return Model::User::Me ? Model::User::Me->m_CampData.get() : nullptr; }

// Null covers both no camp data and a camp id unknown to the table, so callers need one check for
// "has no camp".
Config::Ptr<Config::CampBaseData> CampRow(const Model::UserCampData* camp) {
  if (!camp) return nullptr;
  const auto* row = Config::CampBaseData::CampBaseDataConfigDic.Find(camp->Campid);
  return row ? *row : nullptr;
}

// One ring task is enough, whatever its state; empty entries in the dictionary are passed over.
bool HasRingTask() {
  if (!Model::User::Me || !Model::User::Me->m_TaskManager) return false;
  for (const auto& [id, task] : Model::User::Me->m_TaskManager->CommonTasksDataDic)
    if (task && task->TaskType == Config::Task::跑环) return true;
  return false;
}

// Membership is checked before the NPC, so a player without a camp gets that tip at any camp's
// shop. With Shop_npcid {101, 102}, NPC 103 gives "-300263" and 101 opens the store.
void Prestige(const NPC& npc) {
  const auto* camp = Camp();
  auto row = CampRow(camp);
  if (!row) return templateparts::Tip("-300264", 5);
  if (!Lists(row->Shop_npcid, npc.id)) return templateparts::Tip("-300263", 5);
  if (auto wm = WindowManager::Instance()) wm->OpenMysteryshop(MysteryshopTypes::PT_CampStore, MysteryshopTypes::Camp_Mount);
}

// The same two checks as Prestige, with the same tips, but against the guard list of the player's
// camp.
void Guard(const NPC& npc) {
  auto row = CampRow(Camp());
  if (!row) return templateparts::Tip("-300264", 5);
  if (!Lists(row->Guard_npcid, npc.id)) return templateparts::Tip("-300263", 5);
  Open({BundlePath::camp_ui, MainWinFile::CampExchange, "WinCampExchange", false});
}

// Decides by the player's state which NPC is the right one: on a transport it is the delivery NPC
// of the current TransId, otherwise the accepting NPC of the chosen line. Any other NPC only gives
// the tip for that state. Without transport data the lookup uses id 0.
void Transport(const NPC& npc) {
  const auto* camp = Camp();
  if (!camp || camp->Campid == 0) return templateparts::Tip("-300264", 5);
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  if (!me) return;
  const bool onTransport = me->IsCampTrans();
  const auto* transport = camp->CampTransportData.get();
  int32_t expected = 0;
  const char* wrong = nullptr;
  // Without the escort row of the transport (or of its line) the click
  // does nothing.
  if (onTransport) {
    auto task = Config::CampEscortTaskData::GetCampEscortTaskData(transport ? transport->TransId : 0);
    if (!task) return;
    expected = task->commit_npcId;
    wrong = "-300269";
  } else {
    auto task = Config::CampEscortTaskData::GetLineIDCampEscortTaskData(transport ? transport->TransLineID : 0);
    if (!task) return;
    expected = task->appect_npcId;
    wrong = "-300270";
  }
  if (npc.id != expected) return templateparts::Tip(wrong, 5);
  // The window is told which side it serves: 2 to deliver a running transport, 1 to accept a new
  // one.
  Open({BundlePath::camp_ui, MainWinFile::CampMateriel, "WinCampMateriel", false},
       std::any(std::vector<std::any>{std::any(int32_t{onTransport ? 2 : 1})}));
}

void Experience() {
  const auto* camp = Camp();
  if (!camp || !camp->CampTaskData) return templateparts::Tip("-300002", 5);
  // Without the camp's experience-task row the click does nothing.
  auto row = Config::CampExpTaskData::GetCampTasksecurityData(camp->Campid);
  if (!row) return;
  // The comparison is strict. With task_number 10 and no task, a Count of 10 still sends the
  // request, while 11 opens the window; a running task (TaskId above 0) opens it at any count.
  if (camp->CampTaskData->Count > row->task_number || camp->CampTaskData->TaskId > 0) {
    Open({BundlePath::camp_ui, MainWinFile::CampTask, "WinCampTask"});
  } else {
    ClientNetManager::SendPB(ClientType::Game, PbID::Message::CampOpenExpTaskPanelReq, Pb::Camp_OpenExpTaskPannel_Req());
  }
}
}  // namespace

void NPC::OpenNpcShop(NpcShopType type) {
  auto wm = WindowManager::Instance();
  // home can be set only when wm is, so the cases below that test home may use wm without a check
  // of its own.
  MainWin* home = wm ? wm->GetWindow("WinHome") : nullptr;
  switch (type) {
    case Type::arena: {
      const int32_t level = UnlockLevel(5);
      if (PlayerLv() < level) return templateparts::Tip("10002", 3);
      // The level tip comes first, whatever is on screen. The window itself opens only from the
      // home screen; with another window in focus, or no home window, the click does nothing.
      if (home && wm->FocusNormalWin() == home)
        Open({BundlePath::duelcenter_ui, MainWinFile::DuelCenter, "WinDuelCenter"});
      return;
    }
    case Type::running: {
      // With a home window that is not in focus the click is dropped. Without one the dialog still
      // opens, and there is no home screen to hide.
      if (home && wm->FocusNormalWin() != home) return;
      if (home) HomeWindow::ControlHomeActive(false);
      if (!wm) return;
      auto info = wm->CreateWindow(BundlePath::commonui, MainWinFile::npcDialog, "WinNpcDialog");
      // The dialog gets the NPC's id, its text and a 0, in this order. If the text is not found,
      // its id is shown in its place.
      std::vector<std::any> param{std::any(static_cast<int32_t>(id)),
                                  std::any(Localization::GetString("-100705").value_or("-100705")),
                                  std::any(int32_t{0})};
      info->SetShowCoverBack(false).SetParam(std::any(std::move(param)));
      // Installed before Open so that it is in place when the window appears. It looks for a ring
      // task at that moment, not at the click, and makes the call only when there is none.
      info->SetOpenWindowCallBack(WindowManager::Winopencallback([](MainWin* win) {
        if (!HasRingTask()) NpcDialogCalls::Call(win, NpcDialogCalls::kShowRunIvl, true);
      }));
      info->Open();
      return;
    }
    case Type::security: {
      const auto& security = Model::User::Me ? Model::User::Me->m_TaskSecurityStateData : nullptr;
      // From round 1 on the window shows the running task; before that, or without state data, the
      // server is asked to start one and no window opens here.
      if (security && security->Round >= 1)
        return Open({BundlePath::task_ui, MainWinFile::SecurityTask, "WinSecurityTask"});
      ClientNetManager::SendPB(ClientType::Game, PbID::Message::TaskStartSecurityTask, Pb::Task_StartSecurityTask());
      return;
    }
    case Type::Appraisal: return Open({BundlePath::pet_ui, MainWinFile::pet_appraisal, "WinPetAppraisal"});
    case Type::Gashapon:
      if (wm) wm->OpenGashapon();
      return;
    case Type::shop: return Open({BundlePath::shop_ui, MainWinFile::ShopCenter, "WinShopCenter"});
    case Type::rank: return Open({BundlePath::rank_ui, MainWinFile::Rank, "WinRank", false});
    case Type::mail:
      return Open({BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial"},
                  std::any(std::vector<std::any>{int32_t{1}, int32_t{0}}));
    // Shares the battle start below; without a DialogPlugin neither does anything.
    case Type::club:
    case Type::Battle:
      if (DialogPlugin) DialogPlugin->GoToBattle();
      return;
    case Type::Open: {
      // Only type 9 has a level gate: with a limit of 30, level 29 gets a tip naming 30. Type 12
      // goes straight to the pickup, and other NPC types end without a tip.
      if (npc_type == 9) {
        auto row = Config::ActivityOverview::GetItem(25);
        const int32_t limit = row ? row->limit : 0;
        if (PlayerLv() < limit) return templateparts::Tip(Localization::StrFormat("-300513", limit), 3, false);
      }
      if (npc_type != 9 && npc_type != 12) return;
      if (NpcBoxHooks::open) NpcBoxHooks::open(this);
      return;
    }
    case Type::AirDropExchange:
      return Open({BundlePath::airdrop_ui, MainWinFile::AirDrop_Exchange, "WinAirDropExchange"});
    case Type::Quay:
      // The ship window is refused as long as a sailing window exists.
      if (wm && wm->GetWindow("WinSailingFerries")) return templateparts::Tip("-300262", 3);
      return Open({BundlePath::teleport_ui, MainWinFile::BusStation, "WinShip"}, std::any(engine::Ref<NPC>(this)));
    case Type::Pepsihouse:
      if (wm) wm->OpenMysteryshop(MysteryshopTypes::PT_Mysteryshop, MysteryshopTypes::Qz_Mysterious);
      return;
    case Type::Experience: return Experience();
    case Type::prestige: return Prestige(*this);
    case Type::Guard: return Guard(*this);
    case Type::transfer: return templateparts::Tip("-300266", 5);
    case Type::transport: return Transport(*this);
    // The same window as Appraisal, but told to start on its Train menu.
    case Type::Domestication:
      return Open({BundlePath::pet_ui, MainWinFile::pet_appraisal, "WinPetAppraisal"},
                  std::any(PetAppraisalMenu::Train));
    case Type::FamilyTask: return Open({BundlePath::guild_ui, MainWinFile::Guild_Task, "WinGuildTask"});
    case Type::LightHouse: {
      if (PlayerLv() < UnlockLevel(64)) return templateparts::Tip("-1005337", 3);
      // An existing window is shown again instead of creating a second one; one that is already
      // active is left as it is.
      if (MainWin* light = wm ? wm->GetWindow("WinLightHouse") : nullptr) {
        if (!light->gameObject()->activeSelf()) light->gameObject()->SetActive(true);
        return;
      }
      return Open({BundlePath::lighthouse_ui, MainWinFile::LightHouse, "WinLightHouse", false});
    }
    default:
      return;
  }
}
