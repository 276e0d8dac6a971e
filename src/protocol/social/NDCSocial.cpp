#include "protocol/social/NDCSocial.h"

#include <cmath>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

namespace M = PbID::Message;

void Tip(const std::string& text, float seconds) {
  if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip(text, seconds);
}

// The own team's captain, 0 without a team.
int64_t OwnCaptain() {
  const Model::User* me = Model::User::Me.get();
  return me && me->m_TeamInfoData ? me->m_TeamInfoData->CaptainID : 0;
}

bool SameTeam(const Pb::UserBaseInfo& target) {
  const int64_t captain = OwnCaptain();
  return captain > 0 && target.teamleaderid() == captain;
}

// Whole seconds from the server clock to `end` (truncated).
int64_t SecondsUntil(int64_t end) { return static_cast<int64_t>(std::trunc(static_cast<double>(end) - Qz::Tools::ServerTime())); }

void SendCompete(int64_t userId, int32_t type) {
  Pb::WorldMap_Compete request;
  request.set_userid(userId);
  request.set_competetype(type);
  if (NDCSocial* social = NDCSocial::Instance()) social->SendCompeteRequest(request);
  else ClientNetManager::SendPB(ClientType::Map, M::MapCompeteRequest, request);
}

}  // namespace

void NDCSocial::Register() { engine::ComponentRegistry::Register<NDCSocial>("NDCSocial"); }

NDCSocial* NDCSocial::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCSocial>(); }

void NDCSocial::Start() {
  NetDataController::Start();
  using Handler = void (NDCSocial::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::MapCompeteRequest, &NDCSocial::RecPlayerCompete},
      {M::MapRobAirDrop, &NDCSocial::RecPlayerSeizer},
  };
  ClientNetManager::AppendCommands(commands, ClientType::Map, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCSocial::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
  if (MessageBox* box = question_.get()) box->CloseDialog();
  question_ = nullptr;
}

// --- Sends ---

void NDCSocial::SendCompeteRequest(const Pb::WorldMap_Compete& request) {
  ClientNetManager::SendPB(ClientType::Map, M::MapCompeteRequest, request);
}

void NDCSocial::SendSeizerRequest(const Pb::Map_Rob_AirDrop& request) {
  ClientNetManager::SendPB(ClientType::Map, M::MapRobAirDrop, request);
}

// --- Handlers ---

void NDCSocial::RecPlayerCompete(const Packet& pkt) {
  if (pkt->errcode() != 0) {
    Tip(std::to_string(pkt->errcode()), 5);
    return;
  }
  auto notice = Net::DecodeOrLog<Pb::WorldMap_Compete>(pkt, "NDCSocial.RecPlayerCompete");
  if (!notice) return;
  // One question at a time: the server hears a refusal from everyone else
  // instead of waiting for an answer that never comes.
  if (OpenQuestion()) {
    Answer(notice->userid(), kRefuse);
    return;
  }
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) {
    Answer(notice->userid(), kRefuse);
    return;
  }
  const char* question = notice->competetype() == kForcedFight ? kForcedFightQuestion : kSparringQuestion;
  MessageBox* box = windows->ShowMessageBox(std::string(kCompeteTitle), Localization::StrFormat(question, notice->username()),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) {
    Answer(notice->userid(), kRefuse);
    return;
  }
  question_ = box;
  questionUserId_ = notice->userid();
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<NDCSocial>(this), [this] { AnswerOpenQuestion(kAccept); }));
  box->SetButtonMessage(MessageBox::IDCANCEL,
                        Dialog::ClickCallback(engine::Ref<NDCSocial>(this), [this] { AnswerOpenQuestion(kRefuse); }));
  StopRoutine(questionTimeout_);
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  questionTimeout_ = StartRoutine(AnswerWhenUnanswered(engine::Ref<engine::Object>(static_cast<engine::Object*>(me))));
}

void NDCSocial::RecPlayerSeizer(const Packet& pkt) {
  auto response = Net::DecodeOrLog<Pb::Map_Rob_AirDrop_Response>(pkt, "NDCSocial.RecPlayerSeizer");
  if (pkt->errcode() == 0) return;  // the robbery goes on as a battle
  const int64_t protectEnd = response ? response->protectendtime() : 0;
  if (protectEnd > 0) {
    if (const int64_t left = SecondsUntil(protectEnd); left > 0) {
      Tip(Localization::StrFormat("-1005016", left), 2);
      return;
    }
  }
  Tip(std::to_string(pkt->errcode()), 5);
}

MessageBox* NDCSocial::OpenQuestion() const { return question_.get(); }

void NDCSocial::Answer(int64_t userId, int32_t code) {
  Pb::WorldMap_Compete_Response answer;
  answer.set_userid(userId);
  answer.set_operatorcode(code);
  ClientNetManager::SendPB(ClientType::Map, M::MapCompeteResponse, answer);
}

void NDCSocial::AnswerOpenQuestion(int32_t code) {
  if (!question_.get() && questionUserId_ == 0) return;
  const int64_t userId = std::exchange(questionUserId_, 0);
  if (MessageBox* box = question_.get()) box->CloseDialog();
  question_ = nullptr;
  StopRoutine(questionTimeout_);
  questionTimeout_ = {};
  Answer(userId, code);
}

engine::Routine NDCSocial::AnswerWhenUnanswered(engine::Ref<engine::Object> ownActor) {
  const bool tied = ownActor.get() != nullptr;
  const double until = engine::Time::time() + kAnswerSeconds;
  while (engine::Time::time() < until) {
    if (tied && !ownActor.get()) {
      // The scene was left: its map server waits for no answer any more.
      questionTimeout_ = {};
      questionUserId_ = 0;
      if (MessageBox* box = question_.get()) box->CloseDialog();
      question_ = nullptr;
      co_return;
    }
    co_await engine::NextFrame{};
  }
  Qz::Logger::LogFormat("NDCSocial: challenge of {0} unanswered for {1} s, refused", questionUserId_, kAnswerSeconds);
  questionTimeout_ = {};
  AnswerOpenQuestion(kRefuse);
}

// --- The panel's buttons ---

bool NDCSocial::ClickStudy(const Pb::UserBaseInfo& target) {
  if (SameTeam(target)) {
    Tip("-300267", 3);
    return false;
  }
  SendCompete(target.roleid(), kSparring);
  return true;
}

bool NDCSocial::ClickForcePK(const Pb::UserBaseInfo& target) {
  if (SameTeam(target)) {
    Tip("-300268", 3);
    return false;
  }
  const auto row = Config::PKConstantData::GetPKConstantData();
  const int32_t protectLv = row ? row->Pk_protectLv : 0;
  if (target.lv() < protectLv) {
    Tip(Localization::StrFormat("-300271", target.nick()), 5);
    return true;
  }
  SendCompete(target.roleid(), kForcedFight);
  return true;
}

bool NDCSocial::TryRob(int64_t robedUserId, bool viaSocial) {
  const int64_t limit = airDropAttLimitTime ? airDropAttLimitTime() : 0;
  if (const int64_t left = SecondsUntil(limit); left >= 1) {
    Tip(Localization::StrFormat("-1005016", left), 2);
    return false;
  }
  Pb::Map_Rob_AirDrop request;
  request.set_robeduserid(robedUserId);
  NDCSocial* social = viaSocial ? Instance() : nullptr;
  if (social) social->SendSeizerRequest(request);
  else ClientNetManager::SendPB(ClientType::Map, M::MapRobAirDrop, request);
  return true;
}
