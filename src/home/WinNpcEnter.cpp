/*
 * Fills and places the menu of buttons beside an NPC and carries out what a pressed button stands
 * for. A button is known throughout by its node name in the "template" group: InitNpcEnter turns
 * the NPC's function codes into names and shows the matching nodes, and OnClick compares the same
 * names to choose a window, a plug-in call or OpenNpcShop. The buttons are rebuilt at Start, when
 * the NPC is reset and when the player's experience changes. LateUpdate keeps the group over the
 * NPC's head and hides it while the NPC is behind the camera or a talk is open.
 */
#include "home/WinNpcEnter.h"

#include <algorithm>
#include <any>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/NpcDialogCalls.h"
#include "actors/NpcDialogPlug.h"
#include "actors/NpcTaskPlug.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldToCanvas.h"
#include "home/HomeParts.h"
#include "home/WinNPCInforSingle.h"
#include "home/WinNpcDialog.h"
#include "model/Camp.h"
#include "model/Family.h"
#include "model/Gashapon.h"
#include "model/PetAppraisalMenu.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "protocol/activity/ExploreControllers.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/player_notices.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/NpcTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/WinWorldMap.h"

namespace {

using Type = NPC::NpcShopType;

// The member names of the function codes, by code.
constexpr const char* kCodeNames[] = {
    "NULL", "arena", "running", "security", "Appraisal", "Gashapon", "talk", "shop", "rank", "mail", "club", "Open",
    "Challange", "AirDropExchange", "BusStation", "Quay", "Pepsihouse", "Battle", "GOFight", "Experience", "prestige",
    "Guard", "transfer", "transport", "Domestication", "FamilyTask", "FamilyShow", "PersonalChallengeClub",
    "NationalChallengeClub", "ClubEmblem", "CampExchange", "BeReborn", "Duel", "ToRob", "LightHouse"};

// Without a user the level is 0, so an entry with a positive unlock level stays hidden.
int32_t MenuPlayerLv() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

// A missing row gives 0, which leaves the entry open from the start instead of locking it.
int32_t UnlockLevel(int32_t entry) {
  auto row = Config::UnlockPreviewData::GetUnlockPreview(entry);
  return row ? row->unlock_limt : 0;
}

// Null without a user or camp data. A non-null result can still hold a Campid below 1, which
// InitNpcEnter treats as belonging to no camp.
const Model::UserCampData* Camp() { return Model::User::Me ? Model::User::Me->m_CampData.get() : nullptr; }

// The id is narrowed to 32 bits before the search, because the table lists hold int32_t.
bool Lists(const Config::Array<int32_t>& ids, int64_t id) {
  return std::find(ids.begin(), ids.end(), static_cast<int32_t>(id)) != ids.end();
}

WindowManager* MenuWindows() { return WindowManager::Instance().get(); }

// Layer, cover and parameter are set on the window info before Open is called on it. An empty
// param is not passed on at all. Without a window manager the call does nothing.
void Open(BundlePath bundle, MainWinFile asset, const char* type, bool cover, std::any param = {},
          WindowManager::WindowLayer layer = WindowManager::WindowLayer::NormalUI) {
  WindowManager* manager = MenuWindows();
  if (!manager) return;
  auto info = manager->CreateWindow(bundle, asset, type);
  info->SetLayer(layer).SetShowCoverBack(cover);
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

// Decides whether OpenDialog offers the ring level choice: one task of the ring type among the
// common tasks is enough to withhold it.
bool HasRingTask() {
  if (!Model::User::Me || !Model::User::Me->m_TaskManager) return false;
  for (const auto& [id, task] : Model::User::Me->m_TaskManager->CommonTasksDataDic)
    if (task && task->TaskType == Config::Task::跑环) return true;
  return false;
}

engine::Camera* FollowCamera() {
  ThirdCamera* third = FirstControl::thirdCamera.get();
  return third ? third->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

// The position in kCodeNames must equal the enum value: code 2 gives "running". A negative code or
// one past the table gives an empty string. The spellings, "Challange" included, must match the
// template's nodes and the comparisons in OnClick.
std::string WinNpcEnter::CodeName(int32_t code) {
  if (code < 0 || static_cast<size_t>(code) >= std::size(kCodeNames)) return {};
  return kCodeNames[code];
}

// Can be called again: the component registrations are skipped when present, and the two hooks are
// simply assigned anew.
void WinNpcEnter::Register() {
  if (!engine::ComponentRegistry::Find(kClass)) engine::ComponentRegistry::Register<WinNpcEnter>(kClass);
  if (!engine::ComponentRegistry::Find("WinNPCInforSingle"))
    engine::ComponentRegistry::Register<WinNPCInforSingle>("WinNPCInforSingle");
  WorldMapHooks::initNpcRow = [](engine::SceneObject* row, Config::Ptr<Config::NPCData> npc) {
    if (!row) return;
    auto* cell = row->GetComponent<WinNPCInforSingle>();
    // A row that already carries the cell keeps it and is filled with the new NPC, so refilling a
    // row does not stack components.
    if (!cell) cell = row->AddComponent<WinNPCInforSingle>();
    cell->InitData(std::move(npc));
  };
  NewIllustrationStage::Hooks::npcMenuSelfCheck = [] {
    // The cast gives null both when no menu is open and when the open one is of another class;
    // either way nothing is restarted.
    if (auto* menu = dynamic_cast<WinNpcEnter*>(NpcEnterMenu::Opened())) menu->ControlSelf1();
  };
}

// --- Life ---

void WinNpcEnter::Start() {
  NpcEnterMenu::Start();
  started_ = true;
  gameObject()->SetAsFirstSibling();
  mytran = engine::Ref<engine::SceneObject>(gameObject());
  if (engine::SceneObject* group = gameObject()->FindChild("template")) {
    enterTran = engine::Ref<engine::SceneObject>(group);
    const engine::Ref<WinNpcEnter> self(this);
    for (int i = 0; i < group->childCount(); ++i) {
      engine::SceneObject* button = group->GetChild(i);
      buttons.emplace_back(button);
      // The name is copied into the callback when the button is wired, so renaming a node later
      // changes what Show finds but not what a click does.
      const std::string name = button->name();
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, name](engine::PointerEventData&) { OnClick(name); }),
                       UIType::CommonButton);
    }
  }
  _NDCAccount = engine::Ref<NetDataController>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCAccount));
  Receive(NDCAccount::kRecUserExpChanged_Notify, &WinNpcEnter::RecUserExpChanged_Notify);
  // Paired with RemoveView in OnDestroy, which must use the same key and object.
  if (NetDataController* account = _NDCAccount.get())
    account->AddView(NDCAccount::kRecUserExpChanged_Notify, gameObject());
  // Comes last because it needs enterTran. A rebuild requested before this point returns at once,
  // and this call makes up for it.
  InitNpcEnter();
}

void WinNpcEnter::OnEnable() {
  NpcEnterMenu::OnEnable();
  // OnDisable stops the visibility routine, so each enabling has to start it again.
  ControlSelf1();
}

void WinNpcEnter::OnDisable() {
  controlSelf.Stop();
  NpcEnterMenu::OnDisable();
}

void WinNpcEnter::OnDestroy() {
  controlSelf.Stop();
  if (NetDataController* account = _NDCAccount.get())
    account->RemoveView(NDCAccount::kRecUserExpChanged_Notify, gameObject());
  NpcEnterMenu::OnDestroy();
}

void WinNpcEnter::ResetNpcData(NPC* shown) {
  NpcEnterMenu::ResetNpcData(shown);
  InitNpcEnter();
}

// The notice's content is not read. The rebuild matters because a level gained may open "running",
// "arena" or "security", which are compared with the player's level.
void WinNpcEnter::RecUserExpChanged_Notify(const Pb::UserExpChanged_Notify&) { InitNpcEnter(); }

// --- Buttons ---

void WinNpcEnter::Show(const std::string& name, bool show) {
  // A name with no node in the template is ignored, so a function without a button simply does not
  // appear.
  if (engine::SceneObject* group = enterTran.get())
    if (engine::SceneObject* button = group->FindChild(name)) button->SetActive(show);
}

void WinNpcEnter::InitNpcEnter() {
  engine::SceneObject* group = enterTran.get();
  if (!group) return;
  // All buttons start hidden, so a case below that breaks without calling Show leaves its button
  // off, and nothing remains from the previous NPC.
  for (int i = 0; i < group->childCount(); ++i) group->GetChild(i)->SetActive(false);
  NPC* shown = npc.get();
  if (!shown) return;
  // Waiting tasks bring up the talk button even when the NPC's own function list has no talk code.
  if (shown->TaskPlugin && !shown->TaskPlugin->taskList.empty()) Show("talk", true);
  const auto* camp = Camp();
  auto campRow = camp && camp->Campid >= 1 ? Config::CampBaseData::GetCampBaseData(camp->Campid) : nullptr;
  for (Type type : shown->shop_type) {
    const auto code = static_cast<int32_t>(type);
    // Codes from COUNT upward have no name in the table and all share the "battle" button. That
    // lower-case name is the one OnClick answers.
    if (code >= static_cast<int32_t>(Type::COUNT)) {
      Show("battle", true);
      continue;
    }
    const std::string name = CodeName(code);
    switch (type) {
      // The limit itself is enough: with an unlock level of 20, level 19 hides the button and
      // level 20 shows it.
      case Type::running: Show(name, MenuPlayerLv() >= UnlockLevel(19)); break;
      case Type::arena: Show(name, MenuPlayerLv() >= UnlockLevel(5)); break;
      case Type::security: Show(name, MenuPlayerLv() >= UnlockLevel(1)); break;
      case Type::prestige:
      case Type::CampExchange:
      case Type::Experience:
      case Type::Guard: {
        if (!camp || camp->Campid < 1) {
          Show(name, false);
          break;
        }
        if (!campRow) break;
        // The button appears when this NPC is listed for the player's own camp. Experience and
        // CampExchange both use the task NPC list.
        const auto& ids = type == Type::prestige ? campRow->Shop_npcid
                          : type == Type::Guard  ? campRow->Guard_npcid
                                                 : campRow->Task_npcid;
        if (Lists(ids, shown->id)) Show(name, true);
        break;
      }
      case Type::Gashapon:
      case Type::club:
      case Type::ClubEmblem:
      case Type::PersonalChallengeClub:
      case Type::NationalChallengeClub: Show(name, !SDKInterface::IsBanShuReview()); break;
      case Type::FamilyTask:
      case Type::FamilyShow: {
        const auto& family = Model::User::Me ? Model::User::Me->m_FamilyData : nullptr;
        Show(name, family && family->FamilyID != 0);
        break;
      }
      case Type::AirDropExchange: {
        auto* airDrop = NetDataControllerManager::Singleton().GetModel<NDCAirDrop>();
        // Needs the air drop to be open and this very NPC to be its exchanger; otherwise the
        // button keeps its hidden state.
        if (airDrop && airDrop->isOpen && airDrop->npcId == shown->id) Show(name, true);
        break;
      }
      case Type::transport: Show(name, true); break;
      // Kept as a case of its own because the default branch would show the button.
      case Type::transfer: break;
      case Type::GOFight:
      case Type::Battle:
        // An NPC carrying mine data offers the battle button to the user whose ID that data holds;
        // one without such data offers it to everybody.
        if (shown->Npc_PyratsMineExdata)
          Show("battle", Model::User::Me && shown->Npc_PyratsMineExdata->userId == Model::User::Me->ID);
        else
          Show("battle", true);
        break;
      default: Show(name, true); break;
    }
  }
}

// Switches the whole group and leaves each button's own state alone, so the choice made by
// InitNpcEnter survives hiding.
void WinNpcEnter::ShowOrHideUI(bool isShow) {
  if (engine::SceneObject* group = enterTran.get()) group->SetActive(isShow);
}

void WinNpcEnter::PlayerStopMove() {
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  if (!me || !me->CanMove()) return;
  if (FirstControl* control = me->m_ftControl.get()) control->StopMove(true);
}

// --- Placement ---

void WinNpcEnter::LateUpdate() {
  NpcEnterMenu::LateUpdate();
  NPC* shown = npc.get();
  // The NPC can go while its menu is open. The reference is dropped before closing, and the return
  // keeps the rest of the frame from using it.
  if (!shown || shown->isBeingDestroyed()) {
    Qz::Logger::LogError(Qz::Format("{0}{1}", kDestroyedNpc, shown ? shown->tesk_id : 0));
    npc = {};
    Close();
    return;
  }
  engine::SceneObject* group = enterTran.get();
  if (!group) return;
  if (!ishide) {
    group->SetActive(true);
    ThirdCamera* third = FirstControl::thirdCamera.get();
    // The starting value counts as behind the camera, so the menu stays hidden when there is no
    // follow camera.
    float angle = 180;
    if (third) {
      engine::SceneObject* camera = third->gameObject();
      angle = Qz::Tools::Angle_360(camera->rotation() * engine::Vector3::forward(), shown->position() - camera->position());
    }
    // Below 90 or above 270 degrees the NPC lies in the half space ahead of the camera: 30 and 330
    // pass, 120 does not. A point behind the camera has no meaningful place on the canvas.
    if (shown->mainBody && (angle < 90 || angle > 270) && !WinNpcDialog::openedDialog) {
      float height = 0, scale = 1;
      if (shown->config) {
        height = shown->config->height;
        // Index 1 is the vertical scale here, so at least two entries are needed; a shorter list
        // leaves the scale at 1.
        if (shown->config->npc_scale.size() > 1) scale = shown->config->npc_scale[1];
      }
      // A height of 2 and a scale of 1.5 put the anchor 2 x 1.5 x 0.7 = 2.1 above the NPC's
      // position. Without a config the anchor is the position itself.
      const engine::Vector3 head = shown->position() + engine::Vector3{0, height * scale * 0.7f, 0};
      WindowManager* manager = MenuWindows();
      engine::Camera* worldCam = FollowCamera();
      engine::Vector2 local;
      if (manager && worldCam && manager->_Canvas) {
        auto* canvasRect = manager->_Canvas->gameObject()->GetComponent<engine::RectTransform>();
        // When the projection fails, the group keeps its last place and stays visible for this
        // frame.
        if (engine::WorldToCanvasPoint(worldCam, head, manager->UICamera.get(), canvasRect, &local))
          if (auto* rect = group->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(local + engine::Vector2{kOffsetX, 0});
      }
      // Leaves with the group shown; every other path that gets past the checks above ends in the
      // hiding line below.
      return;
    }
  }
  group->SetActive(false);
}

void WinNpcEnter::ControlSelf1() {
  // The old routine is stopped first, so repeated calls from OnEnable and the handbook hook never
  // leave two loops running.
  controlSelf.Stop();
  if (gameObject() && gameObject()->activeInHierarchy()) controlSelf = StartRoutine(ControlSelf());
}

engine::Routine WinNpcEnter::ControlSelf() {
  static const engine::WaitForSeconds second{1};
  for (;;) {
    // Read afresh on every pass, since the NPC may be replaced or cleared during the wait. The
    // loop has no end of its own and relies on controlSelf.Stop().
    NPC* shown = npc.get();
    if (shown && shown->mainBody) ShowOrHideUI(shown->mainBody->activeInHierarchy());
    co_await second;
  }
}

// --- Actions ---

void WinNpcEnter::OpenDialog(std::string text, bool ringChoice, bool challenge) {
  NPC* shown = npc.get();
  WindowManager* manager = MenuWindows();
  if (!shown || !manager) return;
  auto info = manager->CreateWindow(BundlePath::commonui, MainWinFile::npcDialog, NpcDialogCalls::kClass);
  // NPC id, line and kind 0, a talk line. The casts fix the stored types, because std::any gives a
  // value back only under its exact type.
  std::vector<std::any> param{std::any(static_cast<int32_t>(shown->id)), std::any(std::move(text)),
                              std::any(int32_t{0})};
  info->SetShowCoverBack(false).SetParam(std::any(std::move(param)));
  // The challenge row is looked up by tesk_id, not by the id passed in the parameter. Copying the
  // number spares the callback from holding on to the NPC, which may be gone by then.
  const int32_t npcId = shown->tesk_id;
  // These settings belong to the dialog instance, which is reachable only through this callback.
  // The stored challenge row is what makes "next" lead to the challenge panel.
  info->SetOpenWindowCallBack(WindowManager::Winopencallback([ringChoice, challenge, npcId](MainWin* win) {
    auto* dialog = dynamic_cast<WinNpcDialog*>(win);
    if (!dialog) return;
    if (ringChoice && !HasRingTask()) dialog->ShowRunIvl(true);
    if (challenge) dialog->npcChallengedata = Config::NpcChallenge::GetNpcChallengeData(npcId);
  }));
  info->Open();
}

void WinNpcEnter::OnClick(const std::string& name) {
  NPC* shown = npc.get();
  if (!shown) return;
  // A true result ends the click here, before any window opens or the player is stopped.
  if (MapPath::CheckRoleState(name, shown)) return;
  WindowManager* manager = MenuWindows();
  const auto campId = [] {
    const auto* camp = Camp();
    return camp ? camp->Campid : 0;
  };
  if (name == "Appraisal") return Open(BundlePath::pet_ui, MainWinFile::pet_appraisal, "WinPetAppraisal", true);
  if (name == "Domestication")
    return Open(BundlePath::pet_ui, MainWinFile::pet_appraisal, "WinPetAppraisal", true,
                std::any(PetAppraisalMenu::Train));
  if (name == "BeReborn")
    return Open(BundlePath::pet_ui, MainWinFile::pet_appraisal, "WinPetAppraisal", true,
                std::any(PetAppraisalMenu::PetReborn));
  if (name == "NationalChallengeClub" || name == "PersonalChallengeClub") {
    const bool national = name == "NationalChallengeClub";
    // These buttons are not hidden by level, so the check happens on the click, and the tip names
    // the level required. A missing row lets the player in.
    auto row = Config::UnlockPreviewData::GetUnlockPreview(national ? 14 : 13);
    if (row && MenuPlayerLv() < row->unlock_limt)
      return templateparts::Tip(Localization::StrFormat(national ? "-300405" : "-300401", row->unlock_limt), 3, false);
    return Open(BundlePath::challengeclub_ui,
                national ? MainWinFile::NewNationalChallengeClub : MainWinFile::NewPersonalChallengeClub,
                national ? "WinNewNationalChallengeClub" : "WinNewPersonalChallengeClub", false, std::any(int32_t{1}));
  }
  if (name == "ClubEmblem")
    return Open(BundlePath::challengeclub_ui, MainWinFile::ClubEmblem, "WinClubEmblem", false, std::any(int32_t{1}));
  if (name == "CampExchange") {
    if (!Camp()) return templateparts::Tip("没加入阵营", 3, false);
    return Open(BundlePath::camp_ui, MainWinFile::CampConvertMain, "WinCampConverMain", false, std::any(campId()));
  }
  if (name == "Experience") {
    const auto* camp = Camp();
    if (!camp || !camp->CampTaskData) return;
    return shown->OpenNpcShop(Type::Experience);
  }
  if (name == "talk") {
    PlayerStopMove();
    if (shown->DialogPlugin) shown->DialogPlugin->CreateNpcDiaglogWindow();
    return;
  }
  if (name == "running") {
    PlayerStopMove();
    const auto& state = Model::User::Me ? Model::User::Me->m_TaskRingStateData : nullptr;
    const Model::TaskRingBaseState* ring = state ? state->baseState.get() : nullptr;
    // A ring already taken goes to the task panel, and so does a finished one: step 20 of 20
    // counts, while 0 of 0 does not, thanks to the TotalStep test. In other cases the NPC's talk
    // offers the level choice.
    if (ring && (ring->RunTaskState != Model::TaskRingBaseState::未领取 ||
                 (ring->CurrentStep == ring->TotalStep && ring->TotalStep > 0)))
      return Open(BundlePath::task_ui, MainWinFile::TaskPanel, "WinTaskPanel", true, std::any(int32_t{3}));
    HomeWindow::ControlHomeActive(false, false);
    return OpenDialog(homeparts::TextOfId("-100705"), true, false);
  }
  if (name == "security") {
    PlayerStopMove();
    return shown->OpenNpcShop(Type::security);
  }
  if (name == "Challange") {
    PlayerStopMove();
    // Checked before opening because the row supplies the opening line; OpenDialog's callback
    // fetches it again for the dialog.
    auto row = Config::NpcChallenge::GetNpcChallengeData(shown->tesk_id);
    if (!row) return;
    return OpenDialog(row->dialogue, false, true);
  }
  if (name == "club" || name == "battle") {
    if (shown->DialogPlugin) shown->DialogPlugin->GoToBattle();
    return;
  }
  if (name == "arena") return Open(BundlePath::duelcenter_ui, MainWinFile::DuelCenter, "WinDuelCenter", true);
  if (name == "rank") return Open(BundlePath::rank_ui, MainWinFile::Rank, "WinRank", false);
  // The rest act as the NPC's own function opener does.
  static const std::pair<const char*, Type> kShared[] = {
      {"Pepsihouse", Type::Pepsihouse}, {"prestige", Type::prestige},   {"Guard", Type::Guard},
      {"transport", Type::transport},   {"Gashapon", Type::Gashapon},   {"shop", Type::shop},
      {"mail", Type::mail},             {"FamilyTask", Type::FamilyTask}, {"AirDropExchange", Type::AirDropExchange},
      {"LightHouse", Type::LightHouse}, {"Quay", Type::Quay},           {"transfer", Type::transfer},
      {"Open", Type::Open},
  };
  // A name found neither here nor above does nothing. "security" and "Experience" also end in
  // OpenNpcShop but are handled earlier, as they first stop the player or check the camp's task
  // data.
  for (const auto& [button, type] : kShared)
    if (name == button) return shown->OpenNpcShop(type);
  (void)manager;
}
