#include "actors/NpcDialogPlug.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <numbers>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/NpcDialogCalls.h"
#include "actors/NpcEnterMenu.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/sound/MainSound.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "model/Task.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/map/map_feature.pb.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "tables/EffectTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {
int32_t PlayerLv() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }

// The unlock level of an entry, or none when the entry has no row.
std::optional<int32_t> UnlockLevel(int32_t entry) {
  auto row = Config::UnlockPreviewData::GetUnlockPreview(entry);
  if (!row) return std::nullopt;
  return row->unlock_limt;
}

void SendBoss(PbID::MessageId id, const NPC& npc) {
  Pb::CommonBoss_AttackBoss attack;
  Pb::CommonBoss_EnterMap enter;
  google::protobuf::Message* message = &attack;
  if (id == PbID::Message::CommonBossEnterMap) message = &enter;
  enter.set_bosstype(static_cast<int32_t>(npc.npc_BossType));
  enter.set_bossid(npc.bossid);
  attack.set_bosstype(static_cast<int32_t>(npc.npc_BossType));
  attack.set_bossid(npc.bossid);
  ClientNetManager::SendPB(ClientType::Game, id, *message);
}

Character* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

MainWin* OpenWindow(const char* type) {
  auto wm = WindowManager::Instance();
  return wm ? wm->GetWindow(type) : nullptr;
}

// The HUD's hide or show (WinHome.ControlHomeActive), when it is open.
void ControlHomeActive(bool show) { HomeWindow::ControlHomeActive(show, false); }

void CloseTaskPanel() {
  if (MainWin* panel = OpenWindow("WinTaskPanel")) panel->Close();
}

// The menu's record, listed or still loading, or none.
std::shared_ptr<WindowManager::WindowInfo> MenuRecord(const WindowManager& wm) {
  for (const auto& info : wm._winInfoList)
    if (info && info->Type() == NpcEnterMenu::kClass) return info;
  return nullptr;
}

// The dialogue window's parameter: [id narrowed to int32, text, 0] and, for
// the plain dialogue, the voice.
std::any DialogParam(const NPC& npc, std::string text, std::optional<std::string> voice = std::nullopt) {
  std::vector<std::any> values{std::any(static_cast<int32_t>(npc.id)), std::any(std::move(text)),
                               std::any(int32_t{0})};
  if (voice) values.emplace_back(std::move(*voice));
  return std::any(std::move(values));
}
}  // namespace

// --- Records ---

std::shared_ptr<WindowManager::WindowInfo> NpcDialogPlug::EntranceRecord() {
  auto wm = WindowManager::Instance();
  if (!wm) return nullptr;
  auto info = wm->CreateWindow(BundlePath::commonui, MainWinFile::npcentrance, NpcEnterMenu::kClass);
  info->SetLayer(WindowManager::WindowLayer::SceneUI).SetShowCoverBack(false);
  return info;
}

std::shared_ptr<WindowManager::WindowInfo> NpcDialogPlug::DialogRecord() {
  auto wm = WindowManager::Instance();
  if (!wm) return nullptr;
  auto info = wm->CreateWindow(BundlePath::commonui, MainWinFile::npcDialog, "WinNpcDialog");
  info->SetShowCoverBack(false);
  return info;
}

// --- Entrance window ---

bool NpcDialogPlug::OffersSomething(const NPC& npc) {
  const auto& types = npc.shop_type;
  const bool functions = !types.empty() && !(types.size() == 1 && types[0] == NPC::NpcShopType::NULL_);
  return functions || npc.HasTask();
}

WindowManager::Winopencallback NpcDialogPlug::EnterCallback() {
  engine::Ref<NpcDialogPlug> self(this);
  return WindowManager::Winopencallback([self](MainWin* win) {
    if (NpcDialogPlug* plug = self.get()) {
      plug->OpenWinEnterCallBack(win);
    } else if (win) {
      // The plug-in went away while the window loaded: only the window goes.
      win->Close();
    }
  });
}

void NpcDialogPlug::Update() {
  NPC* owner = npc.get();
  if (!owner) return;
  const int64_t slot = static_cast<int64_t>(std::fmod(std::fabs(static_cast<double>(owner->id)), 8.0));
  if (slot != static_cast<int64_t>(engine::Time::frameCount() % 8)) return;
  if (!OffersSomething(*owner)) return;

  Character* me = Me();
  // Guard: a row without a y scale would be read out of range; it counts as 1.
  float scaleY = 1;
  if (owner->config && owner->config->npc_scale.size() > 1) scaleY = owner->config->npc_scale[1];
  const bool inRange = me && engine::Vector3::Distance(me->position(), owner->position()) <= owner->unit_warning * scaleY;
  if (!inRange) {
    if (winEnter) {
      CloseEntrance();
      isCanPalySound = false;
    }
    return;
  }
  auto wm = WindowManager::Instance();
  if (!wm) return;
  // A record that failed to load never calls back: waiting for it would
  // keep this NPC's menu away for good.
  if (isNpcEnterCreating && !MenuRecord(*wm)) isNpcEnterCreating = false;
  if (winEnter || isNpcEnterCreating) return;
  auto& world = ActorWorld::Get();
  const float mine = world.DistanceToPlayer(owner->position());

  if (NpcEnterMenu* shown = NpcEnterMenu::Opened()) {
    NPC* other = shown->npc.get();
    // Guard: a menu whose NPC is gone is taken over as from a farther one.
    if (!other || world.DistanceToPlayer(other->position()) > mine) {
      if (other && other->DialogPlugin) other->DialogPlugin->winEnter = {};
      shown->ResetNpcData(owner);
      winEnter = engine::Ref<NpcEnterMenu>(shown);
    }
    return;
  }
  if (auto loading = MenuRecord(*wm)) {
    const auto* param = engine::ParamCast<engine::Ref<NPC>>(&loading->Param());
    NPC* other = param ? param->get() : nullptr;
    // Guard: a record whose NPC is gone is taken over as from a farther one.
    if (!other || world.DistanceToPlayer(other->position()) > mine) {
      if (other && other->DialogPlugin) other->DialogPlugin->isNpcEnterCreating = false;
      loading->SetParam(std::any(engine::Ref<NPC>(owner)));
      loading->Set_Callback(EnterCallback());
      isNpcEnterCreating = true;
    }
    return;
  }

  if (!isCanPalySound) {
    asset = ChooseVoice(*owner);
    if (!asset.empty()) {
      if (auto* main = engine::SceneObject::FindRootByPath("Main"))
        if (auto* sound = main->GetComponent<MainSound>()) sound->PlayRoleSound(asset, owner->gameObject());
    }
    isCanPalySound = true;
  }
  auto info = EntranceRecord();
  if (!info) return;
  isNpcEnterCreating = true;
  info->SetParam(std::any(engine::Ref<NPC>(owner))).SetOpenWindowCallBack(EnterCallback());
  info->Open();
  // An open refused at once (no window class, or another record listed)
  // never calls back: waiting for it would keep this NPC's menu away for
  // good.
  if (!info->IsListed() && !winEnter) isNpcEnterCreating = false;
}

void NpcDialogPlug::OpenWinEnterCallBack(MainWin* win) {
  if (isBeingDestroyed() || !gameObject()->activeInHierarchy() || !enabled()) {
    // Only the window is closed; the NPC's object stays.
    isNpcEnterCreating = false;
    if (win) win->Close();
    return;
  }
  winEnter = engine::Ref<NpcEnterMenu>(dynamic_cast<NpcEnterMenu*>(win));
  isNpcEnterCreating = false;
}

void NpcDialogPlug::CloseEntrance() {
  if (NpcEnterMenu* win = winEnter.get()) win->Close();
  winEnter = {};
}

void NpcDialogPlug::OnDisable() { CloseEntrance(); }

void NpcDialogPlug::OnDestroy() { CloseEntrance(); }

// --- Voice ---

std::string NpcDialogPlug::ChooseVoice(const NPC& npc) {
  const Config::NPCData* row = npc.config.get();
  if (!row) return {};
  std::optional<int32_t> voice;
  if (!row->npc_talk_Sound.empty()) {
    const auto* entry = row->GetNpcSoundByWeight(row->npc_talk_Sound, 2);
    // Guard: an entry too short for its voice id would be read out of range.
    if (entry && entry->size() > 1) voice = (*entry)[1];
  } else if (auto model = Config::ModelVoice::GetItem(npc.npc_body)) {
    const auto* entry = row->GetNpcSoundByWeight(model->music_id, 1);
    // Guard: an empty entry would be read out of range.
    if (entry && !entry->empty()) voice = (*entry)[0];
  }
  if (!voice) return {};
  auto speak = Config::SpeakVoice::GetItem(*voice);
  return speak ? speak->music_id : std::string();
}

// --- Dialogue ---

void NpcDialogPlug::UpdateNpcDialog() {
  NPC* owner = npc.get();
  Character* me = Me();
  if (!owner || !me) return;
  if (engine::Vector3::Distance(me->position(), owner->position()) < 3) {
    if (owner->HasTask() && !owner->Inautorange) {
      owner->Inautorange = true;
      ControlHomeActive(false);
      CloseTaskPanel();
      CreateDiaglogWindow();
    }
  } else {
    owner->Inautorange = false;
  }
}

void NpcDialogPlug::CreateNpcDiaglogWindow() {
  CloseTaskPanel();
  CreateDiaglogWindow();
}

void NpcDialogPlug::OpenDialog(std::any param, void (*opened)(NpcDialogPlug&, MainWin*)) {
  auto info = DialogRecord();
  if (!info) return;
  dialogwindowcreating = true;
  engine::Ref<NpcDialogPlug> self(this);
  info->SetParam(std::move(param)).SetOpenWindowCallBack(WindowManager::Winopencallback([self, opened](MainWin* win) {
    if (NpcDialogPlug* plug = self.get()) {
      plug->dialogwindowcreating = false;
      if (opened) opened(*plug, win);
    }
  }));
  info->Open();
  // Refused or ignored at once: no callback will release the guard.
  if (!info->IsListed()) dialogwindowcreating = false;
}

void NpcDialogPlug::CreateDiaglogWindow() {
  NPC* owner = npc.get();
  auto wm = WindowManager::Instance();
  if (!owner || !wm) return;
  if (!wm->GetNormalUI("npcDialog") || !wm->GetNormalUI("TaskReward") || dialogwindowcreating) return;
  const size_t tasks = owner->TaskPlugin ? owner->TaskPlugin->taskList.size() : 0;
  if (tasks >= 2) {
    OpenDialog(DialogParam(*owner, Text("-400407")),
               [](NpcDialogPlug&, MainWin* win) { NpcDialogCalls::Call(win, NpcDialogCalls::kShowTaskBtn, true); });
    return;
  }
  if (tasks == 1) {
    ShowTaskTalk(owner->TaskPlugin->taskList.begin()->second);
    return;
  }
  if (ThirdCamera* camera = FirstControl::thirdCamera.get()) {
    camera->IsAutoMove = false;
    camera->SetIsFollowTarget(true);
  }
  ControlHomeActive(true);
  std::string text = Text("-400407");
  if (auto talk = Config::TaskSpeak::GetTaskSpeak(owner->config ? owner->config->npc_talk : owner->npc_talkid)) {
    const auto& lines = talk->content();
    if (!lines.empty()) {
      const auto& line = lines[static_cast<size_t>(Qz::Tools::CRandom().Next(0, static_cast<int32_t>(lines.size())))];
      // Guard: a line without its text would be read out of range.
      if (line.size() > 1) text = line[1];
    }
  }
  OpenDialog(DialogParam(*owner, std::move(text), ChooseVoice(*owner)),
             [](NpcDialogPlug&, MainWin* win) { NpcDialogCalls::Call(win, NpcDialogCalls::kShowTaskBtn, false); });
}

void NpcDialogPlug::ShowTaskTalk(const std::shared_ptr<Model::Task>& task) {
  NPC* owner = npc.get();
  if (!task || !owner) return;
  auto row = Config::Task::GetTask(task->TaskID);
  int32_t talk = 0;
  switch (task->TaskState) {
    case Model::Task::任务可提交: {
      talk = row ? row->refer_talk : 0;
      if (talk != 0) break;
      Qz::Logger::LogError(Qz::Format("任务{0}没有提交对话", task->TaskID));
      auto wm = WindowManager::Instance();
      for (NPC::NpcShopType type : owner->shop_type) {
        if (type == NPC::NpcShopType::Experience && wm) {
          wm->CreateWindow(BundlePath::camp_ui, MainWinFile::CampTask, "WinCampTask")
              ->SetLayer(WindowManager::WindowLayer::NormalUI)
              .Open();
        } else if (type == NPC::NpcShopType::security) {
          const auto& security = Model::User::Me ? Model::User::Me->m_TaskSecurityStateData : nullptr;
          // Guard: no security record yet counts as round 0.
          if (!security || security->Round < 1) {
            ClientNetManager::SendPB(ClientType::Game, PbID::Message::TaskStartSecurityTask, Pb::Task_StartSecurityTask());
          } else if (wm) {
            wm->CreateWindow(BundlePath::task_ui, MainWinFile::SecurityTask, "WinSecurityTask")->Open();
          }
        }
      }
      return;
    }
    case Model::Task::任务进行中: {
      if (task->TaskProcessTargetList.empty()) {
        OpenDialog(DialogParam(*owner, Text("-400407")), nullptr);
        return;
      }
      const auto& target = task->TaskProcessTargetList.front();
      const Config::TaskLimit* limit = target ? target->taskLimit.get() : nullptr;
      // Guard: a target without its limit row, or a condition index past the
      // row's conditions, has no talk to show.
      if (!limit) return;
      const auto index = static_cast<size_t>(target->ConditIndex);
      if (index >= limit->limit_condit.size()) return;
      const auto& condition = limit->limit_condit[index];
      if (condition.empty() || condition[0] != 5) {
        // Guard: a condition without its talk entry shows the missing talk 0.
        const int32_t speak = index < limit->speak_in.size() ? limit->speak_in[index] : 0;
        if (showTaskSpeak) showTaskSpeak(task, Config::TaskSpeak::GetTaskSpeak(speak));
        return;
      }
      // Guard: a talk condition without its talk id shows the missing talk 0.
      talk = condition.size() > 1 ? condition[1] : 0;
      break;
    }
    case Model::Task::任务可接受:
      talk = row ? row->receive_talk : 0;
      break;
    default:
      return;
  }
  if (showTaskSpeak) showTaskSpeak(task, Config::TaskSpeak::GetTaskSpeak(talk));
}

// --- Talk camera ---

void NpcDialogPlug::InitCamera(engine::SceneObject* t) {
  NPC* owner = npc.get();
  if (!FirstControl::thirdCamera || !t || !owner) return;
  const float y = t->localEulerAngles().y;
  // Guard: a row without both camera values would be read out of range; a
  // missing one counts as 0.
  const float h = owner->position_camera.size() > 0 ? owner->position_camera[0] : 0;
  const float d = owner->position_camera.size() > 1 ? owner->position_camera[1] : 0;
  const float rad = y * std::numbers::pi_v<float> / 180.0f;
  const engine::Vector3 position = t->position() + engine::Vector3{d * std::sin(rad), h, d * std::cos(rad)};
  const engine::Vector3 rotation{6, y - 180, 0};
  FirstControl::thirdCamera->NpcTalkView(t, position, rotation);
}

void NpcDialogPlug::LookAtTarget(engine::SceneObject* self, engine::SceneObject* target) {
  if (!self || !target || self->position() == target->position()) return;
  const engine::Quaternion rotation = self->rotation();
  const engine::Vector3 up = rotation * engine::Vector3::up();
  const engine::Vector3 forward = rotation * engine::Vector3::forward();
  const engine::Vector3 v = target->position() - self->position();
  const engine::Vector3 f = v - up * engine::Vector3::Dot(v, up);
  if (f == engine::Vector3::zero()) return;
  const engine::Vector3 axis = engine::Vector3::Cross(f, forward).normalized();
  if (axis == engine::Vector3::zero()) return;
  const float cosine = engine::Vector3::Dot(f.normalized(), forward.normalized());
  float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
  if ((axis - up).sqrMagnitude() < 1e-10f) angle = -angle;
  self->SetRotation(engine::Quaternion::AngleAxis(angle, up) * rotation);
}

// --- Battle start ---

void NpcDialogPlug::GoToBattle() {
  NPC* owner = npc.get();
  auto& world = ActorWorld::Get();
  if (!owner || !world.HasMapScene() || world.IsInBattle()) return;
  auto wm = WindowManager::Instance();
  if (owner->HasTheShopType(NPC::NpcShopType::club)) {
    // Guard: without the unlock row nothing holds the emblem window back.
    const int32_t level = UnlockLevel(13).value_or(0);
    if (PlayerLv() < level) {
      templateparts::Tip(Localization::StrFormat("-300341", level), 3, false);
    } else if (wm) {
      if (auto info = wm->CreateWindow(BundlePath::challengeclub_ui, MainWinFile::ClubEmblem, "WinClubEmblem"))
        info->SetParam(std::any(int32_t{1})).SetShowCoverBack(false).Open();
    }
    return;
  }
  const char* text = nullptr;
  void (NpcDialogPlug::*action)() = nullptr;
  switch (owner->npc_type) {
    case 3: text = "-400405"; action = &NpcDialogPlug::EnterFbScene; break;
    case 5:
    case 7:
      if (NpcHooks::bossPenaltyActive && NpcHooks::bossPenaltyActive(owner->npc_type)) {
        templateparts::Tip(Text("-300340"), 3, false);
        return;
      }
      text = "-400406";
      action = owner->npc_type == 5 ? &NpcDialogPlug::AttackNpcWorldBoss : &NpcDialogPlug::AttackNpcClubBoss;
      break;
    case 10: text = "-400406"; action = &NpcDialogPlug::AttackNpcFamilyBoss; break;
    case 13: text = "-1005963"; action = &NpcDialogPlug::AttackNpcPyrats; break;
    default: return;
  }
  if (!wm) return;
  MessageBox* box = wm->ShowMessageBox(std::string(), Text(text), MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  // The question outlives a remake of its NPC (a map login after a reconnect
  // makes the server NPCs anew): the OK acts on the NPC filed under the same
  // key when it is pressed, and does nothing once that NPC is gone.
  const int64_t key = owner->registryKey;
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([key, action] {
    if (!CharacterManager::Exists()) return;
    if (NPC* now = CharacterManager::Singleton().GetNpcById(key); now && now->DialogPlugin)
      (now->DialogPlugin.get()->*action)();
  }));
}

void NpcDialogPlug::EnterFbScene() {
  NPC* owner = npc.get();
  if (!owner) return;
  if (auto level = UnlockLevel(10); level && PlayerLv() < *level) {
    templateparts::Tip(Localization::StrFormat("-300341", *level), 3, false);
    return;
  }
  owner->npc_BossType = NPC::BossType::CommonBossRoomType_WorldBoss;
  SendBoss(PbID::Message::CommonBossEnterMap, *owner);
}

void NpcDialogPlug::AttackNpcWorldBoss() {
  if (NPC* owner = npc.get()) {
    owner->npc_BossType = NPC::BossType::CommonBossRoomType_WorldBoss;
    SendBoss(PbID::Message::CommonBossAttackBoss, *owner);
  }
}

void NpcDialogPlug::AttackNpcClubBoss() {
  if (NPC* owner = npc.get()) {
    owner->npc_BossType = NPC::BossType::CommonBossRoomType_RoadHall;
    SendBoss(PbID::Message::CommonBossAttackBoss, *owner);
  }
}

void NpcDialogPlug::AttackNpcFamilyBoss() {
  if (NPC* owner = npc.get()) {
    owner->npc_BossType = NPC::BossType::CommonBossRoomType_GuildHall;
    SendBoss(PbID::Message::CommonBossAttackBoss, *owner);
  }
}

void NpcDialogPlug::AttackNpcPyrats() {
  NPC* owner = npc.get();
  if (!owner) return;
  Pb::Map_PyratsAttackMonster attack;
  attack.set_gamenpcid(owner->gamenpc_id);
  // The treasure-digging controller sends it and follows the battle that
  // comes of it; without one the request goes out directly.
  NetDataController* pyrats = NetDataControllerManager::Singleton().GetModel(NDCType::NDCPyrats);
  if (pyrats && !dynamic_cast<EmptyNetDataController*>(pyrats) && pyrats->Invoke(kAttackPyratsMine, attack)) return;
  ClientNetManager::SendPB(ClientType::Map, PbID::Message::MapPyratsAttackMine, attack);
}
