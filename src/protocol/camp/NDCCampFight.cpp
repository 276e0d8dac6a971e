/*
 * Runs the player's side of the three-camp battle: decodes the battle messages, keeps owners,
 * scores and ranks, and builds what stands on the map. The activity's opening sets the times and
 * clears the last battle's data. A join answer or a user state with data then fills ownerCampData
 * and calls InitStart, which creates a CampFightDressing holder whose routines wait for the map,
 * load assets and store the made objects in the controller's lists. Global notices change the
 * stronghold owners and so remove guards. Finishing or giving up goes through CleanCampBattle,
 * which destroys the holder first and then the objects.
 */
#include "protocol/camp/NDCCampFight.h"

#include <any>
#include <string>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/NpcCampFightPlug.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Saturate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "model/Camp.h"
#include "model/Chat.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetClient.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "net/PacketDecode.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/camp/camp_battle.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/CommonIds.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"
#include "tables/NpcTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "world/MapGear.h"
#include "world/MapSceneManager.h"

// The holder of one battle's dressing: its routines run on it, and its
// loads hand their assets back only while it lives.
class CampFightDressing : public engine::Component {
 public:
  // Must be set before Begin, because the routines and load callbacks reach the controller only
  // through it and give up when it is null. They fetch it again after a wait, since the controller
  // may go in the meantime.
  engine::Ref<NDCCampFight> fight;

  // The routines run side by side, so walls, guards and circles may appear in any order. The
  // countdown and the walls belong to the preparation only; guards and circles are made whenever
  // the player comes in.
  void Begin(bool preparing) {
    if (preparing) {
      StartRoutine(CreatePrepareCountDown());
      StartRoutine(CreateLightWall());
    }
    StartRoutine(CreateCampGuard());
    StartRoutine(CreateResumeAndReborn());
  }

 private:
  // Each routine that places objects waits on this first, so nothing is instantiated before there
  // is a map scene to stand in.
  static bool MapReady() { return MapSceneManager::Sington().nowMapScene.get() != nullptr; }

  engine::Routine CreatePrepareCountDown();
  engine::Routine CreateLightWall();
  engine::Routine CreateCampGuard();
  engine::Routine CreateResumeAndReborn();
  engine::Routine CreateResumePos();
  engine::Routine CreateRebornPos();
  engine::Routine CreateCampRoadSign();
  void OnloadComResume(const std::shared_ptr<engine::Asset>& asset);
  void OnloadComReborn(const std::shared_ptr<engine::Asset>& asset);
  void OnSigonLoad(const std::shared_ptr<engine::Asset>& asset);

  // The callback of a load started here: it runs only while this holder
  // (and its controller) live.
  template <class F>
  BundleLoader::AssetCallback Guarded(F f) {
    engine::Ref<CampFightDressing> self(this);
    return [self, f](std::shared_ptr<engine::Asset> asset) {
      CampFightDressing* me = self.get();
      if (me && me->fight.get()) (me->*f)(asset);
    };
  }
};

namespace campfight {

namespace M = PbID::Message;

constexpr const char* kEffectBundle = "campfight_effect";
constexpr const char* kCircleBundle = "objects_building";
constexpr const char* kCircleAsset = "FX_zd_quan_B";
constexpr int32_t kChatSystem = 7;
// Travels to the result window inside a std::any, so the reader has to cast to exactly int32_t;
// another integer type would fail the cast.
constexpr int32_t kResultMode = 2;

// A missing packet counts as refused, so a caller that gets false may use the packet without a
// further test. Nothing is shown or logged here.
bool FightRefused(const NDCCampFight::Packet& pkt) { return !pkt || pkt->errcode() != 0; }

// Gives null both for a missing packet and for one that does not decode, so callers need one test
// only. It does not look at the error code; handlers that care about a refusal test that first.
// The message ends up in a shared_ptr so that it can be handed on to views.
template <class T>
std::shared_ptr<T> FightDecode(const NDCCampFight::Packet& pkt, const char* handler) {
  if (!pkt) return nullptr;
  auto decoded = Net::DecodeOrLog<T>(pkt, handler);
  if (!decoded) return nullptr;
  return std::make_shared<T>(std::move(*decoded));
}

// Sends a message that has an id but no body. Without a game client nothing is sent and the caller
// is not told.
void SendHeader(PbID::MessageId id) {
  if (auto client = ClientNetManager::Singleton().GetClient(ClientType::Game))
    client->SendPacket(Net::NetPacket::NewPBPacket(id, nullptr));
}

Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

// Gives 0 when the user or the camp data is missing. The battle's camps are numbered 1 to 3, so 0
// matches none of them.
int32_t MyCampId() {
  const auto& me = Model::User::Me;
  return me && me->m_CampData ? me->m_CampData->Campid : 0;
}

// May be null when the table is not loaded, so each user tests it before reading a row.
Config::Ptr<Config::CampBattleConstant> Constants() { return Config::CampBattleConstant::CampConstantConfig; }

// Reads three numbers starting at index first, and gives a default vector if the row is too short.
// With first = 1 the row {7, 10, 0, 20} gives (10, 0, 20); a row of three entries would fail the
// test, as 3 < 4.
engine::Vector3 At(const Config::Array<float>& row, size_t first) {
  if (row.size() < first + 3) return {};
  return {row[first], row[first + 1], row[first + 2]};
}

// Objects that are already gone are skipped, and the list is emptied, so a second call finds
// nothing to do.
template <class List>
void DestroyAll(List& list) {
  for (auto& ref : list)
    if (engine::SceneObject* made = ref.get()) engine::DestroyImmediate(made);
  list.clear();
}

// Gives null for a failed load as well as for an asset of another type; the load callbacks rely on
// this one test for both.
std::shared_ptr<engine::SceneObjectTemplate> AsTemplate(const std::shared_ptr<engine::Asset>& asset) {
  return std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
}

// The players' nicknames are theirs to choose, so they go into the line inert.
std::string SideNames(const google::protobuf::RepeatedPtrField<Pb::BattleResultUserShowData>& side) {
  // Three players A, B and C become "A、B、C"; the separator is put before each name except the
  // first.
  std::string names;
  for (int i = 0; i < side.size(); ++i) {
    if (i > 0) names += "、";
    names += engine::RichText::Escape(side[i].user().nick());
  }
  return names;
}

int32_t NoticeRow(Model::Chat::Chat_Notice_id id) { return static_cast<int32_t>(id); }

}  // namespace campfight

using namespace campfight;

// --- The battle's records ---

NDCCampFight::CampUserDeadRecond::CampUserDeadRecond(const Pb::CampBattleDeadRecord& record)
    : killerCampId(record.killercampid()), time(record.time()), holdId(record.holdid()) {
  // The killers are copied out of the message, so the record stays valid after the packet is gone.
  for (const Pb::SimpleUser& user : record.killers()) killers.push_back(std::make_shared<Pb::SimpleUser>(user));
}

// The death records keep the message's order, and GetLatestDeadRecond takes the last of them as
// the newest.
NDCCampFight::CampUserData::CampUserData(const Pb::CampBattleUserData& data)
    : score(data.score()), reliveTime(data.revivetime()), killCount(data.killcount()), winCount(data.wincount()) {
  for (const Pb::CampBattleDeadRecord& record : data.deadrecords()) deadReconds.emplace_back(record);
}

// Overwrites the four figures and leaves the death records alone, because this message does not
// carry them; they arrive one by one through AddDeadRecond.
void NDCCampFight::CampUserData::UpdateUserData(const Pb::CampBattle_UserStateBaseInfoChanged_Notify& changed) {
  score = changed.score();
  reliveTime = changed.revivetime();
  killCount = changed.killcount();
  winCount = changed.wincount();
}

void NDCCampFight::CampUserData::AddDeadRecond(const Pb::CampBattleDeadRecord& record) {
  deadReconds.emplace_back(record);
}

// Null means no death so far. The pointer leads into this object's own list, so it should be used
// at once and not kept, as a new user state replaces the whole object.
const NDCCampFight::CampUserDeadRecond* NDCCampFight::CampUserData::GetLatestDeadRecond() const {
  return deadReconds.empty() ? nullptr : &deadReconds.back();
}

void NDCCampFight::CampState::UpdateCampData(const Pb::campBattleCampData& data) {
  campId = data.campid();
  score = data.score();
  isBeated = data.isbeated();
}

// --- Life ---

void NDCCampFight::Register() {
  engine::ComponentRegistry::Register<NDCCampFight>("NDCCampFight");
  // The stronghold NPCs and the jump table ask the controller late, by
  // type, so they keep working when it is made again.
  NpcHooks::checkCampNpcBeated = [](NPC& npc) {
    if (NDCCampFight* fight = Instance()) fight->CheckCampNpcBeated(npc);
  };
  HyperLinkManager::hooks.hasCampBattleData = [] {
    NDCCampFight* fight = Instance();
    return fight && fight->ownerCampData != nullptr;
  };
}

// Fills the asker's structure in place. inBattle tells whether the player has battle data of their
// own, not whether a battle is open.
void NDCCampFight::AnswerBattleTimes(ApplyChatBattleTimes* times) {
  if (!times) return;
  times->startTime = static_cast<double>(startTime);
  times->endTime = static_cast<double>(endTime);
  times->inBattle = ownerCampData != nullptr;
}

// Null when the manager has no such controller, as before it is made or after it is gone, so
// callers test the result.
NDCCampFight* NDCCampFight::Instance() {
  return dynamic_cast<NDCCampFight*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCCampFight));
}

void NDCCampFight::Start() {
  NetDataController::Start();
  Receive("CampFightStart", &NDCCampFight::CampFightStart);
  Receive(ApplyChatBattleTimes::kCampBattleTimes, &NDCCampFight::AnswerBattleTimes);
  using Handler = void (NDCCampFight::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::CampBattleUserStateInfo, &NDCCampFight::RecCampBattleUserState},
      {M::CampBattleUserStateBaseInfoChanged, &NDCCampFight::RecCampUserStateChange},
      {M::CampBattleJoin, &NDCCampFight::RecJoinCampBattle},
      {M::CampBattleAbandon, &NDCCampFight::RecGiveUpCampBattle},
      {M::CampBattleGetRankInfo, &NDCCampFight::RecGetCampRankInfo},
      {M::CampBattleFinished, &NDCCampFight::RecCampBattleFinish},
      {M::CampBattleBattleResultNew, &NDCCampFight::RecCampBattleResult},
      {M::CampBattleGlobalStateChanged, &NDCCampFight::RecCampBattleGlobalData},
      {M::CampBattleGetGlobalFullData, &NDCCampFight::RecCampBattleMonsterlData},
      {M::CampBattleUserDeadRecordAdd, &NDCCampFight::RecCampBattleOwnerDead},
  };
  // The list has to be filled before it is registered, and OnDestroy hands the same list back to
  // unregister these handlers.
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, game);
  ClientNetManager::RegisterCommands(commands);
}

// The handlers are unregistered so that no later packet is delivered to a controller that is gone.
void NDCCampFight::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
  TearDownDressing();
}

// --- Requests ---

void NDCCampFight::SendJoinCampBattle() {
  // Without an own actor the player follows nobody.
  if (Player* me = Me(); me && me->FollowCaptainID != 0) {
    // The refusal is made locally: a player who follows a captain gets the tip and no request goes
    // out.
    templateparts::Tip(kFollowCaptainTip, kErrorTipSeconds);
    return;
  }
  SendHeader(M::CampBattleJoin);
}

void NDCCampFight::SendGiveUpCampBattle() { SendHeader(M::CampBattleAbandon); }

// The answer comes to RecGetCampRankInfo, which passes it on to the views without storing it.
void NDCCampFight::SendGetRankInfo(int32_t campId) {
  Pb::CampBattle_GetRankInfo request;
  request.set_campid(campId);
  ClientNetManager::SendPB(ClientType::Game, M::CampBattleGetRankInfo, request);
}

void NDCCampFight::SendGetGlobalFullData() {
  ClientNetManager::SendPB(ClientType::Game, M::CampBattleGetGlobalFullData, Pb::CampBattle_GetGlobalFullData());
}

// Start registers no handler for an answer to this, so a changed revive time reaches ownerCampData
// only with a join answer or a user state message.
void NDCCampFight::SendCampDiamondRelive() { SendHeader(M::CampBattleClearReviveCd); }

// The test battle's switch, sent as it is.
void NDCCampFight::SendOpenTestCampFight() { SendHeader(M::TestForceRefreshCampBattle); }

// --- Handlers ---

void NDCCampFight::RecJoinCampBattle(const Packet& pkt) {
  // Tested before the refusal, because the log line below reads the error code from the packet.
  if (!pkt) return;
  if (Refused(pkt, kErrorTipSeconds)) {
    Qz::Logger::LogError("阵营战报名失败：" + std::to_string(pkt->errcode()));
    return;
  }
  auto response = FightDecode<Pb::CampBattle_Join_Response>(pkt, "RecJoinCampBattle");
  if (!response) return;
  // The data is in place before the view update and InitStart, so whatever they call already finds
  // the player in the battle.
  ownerCampData = std::make_shared<CampUserData>(response->userdata());
  UpdateView(kJoinCampBattleSucess);
  InitStart();
  if (CharacterManager::Exists()) CharacterManager::Singleton().SetCampNpcModelAndHalo();
}

void NDCCampFight::RecCampBattleUserState(const Packet& pkt) {
  auto notice = FightDecode<Pb::CampBattle_UserStateInfo_Notify>(pkt, "RecCampBattleUserState");
  if (!notice) return;
  if (!notice->has_userdata()) {
    // Not joined (any more); the dressing stays until the battle ends.
    ownerCampData = nullptr;
    return;
  }
  // A new object replaces the old one, death records included. The state may be sent again at any
  // time, and InitStart then rebuilds the dressing from the start.
  ownerCampData = std::make_shared<CampUserData>(notice->userdata());
  UpdateView(kCampFightUserDataChange);
  InitStart();
}

void NDCCampFight::RecCampUserStateChange(const Packet& pkt) {
  auto notice = FightDecode<Pb::CampBattle_UserStateBaseInfoChanged_Notify>(pkt, "RecCampUserStateChange");
  // A change has nothing to apply to until a join answer or a full user state has created the
  // data, so an early one is dropped.
  if (!notice || !ownerCampData) return;
  ownerCampData->UpdateUserData(*notice);
  UpdateView(kCampFightUserDataChange);
}

void NDCCampFight::RecCampBattleOwnerDead(const Packet& pkt) {
  auto notice = FightDecode<Pb::CampBattle_UserDeadRecordAdd_Notify>(pkt, "RecCampBattleOwnerDead");
  if (!notice || !ownerCampData) return;
  // A zeroed record would become the latest death, by nobody at time 0.
  if (!notice->has_record()) {
    Qz::Logger::LogWarning("RecCampBattleOwnerDead: without its record, ignored");
    return;
  }
  // No view is called here; the new record shows up the next time someone asks
  // GetLatestDeadRecond.
  ownerCampData->AddDeadRecond(notice->record());
}

void NDCCampFight::RecGetCampRankInfo(const Packet& pkt) {
  if (FightRefused(pkt)) return;
  auto response = FightDecode<Pb::CampBattle_GetRankInfo_Response>(pkt, "RecGetCampRankInfo");
  if (response) UpdateView(kRecCampBattleRankInfo, response);
}

void NDCCampFight::RecCampBattleMonsterlData(const Packet& pkt) {
  if (FightRefused(pkt)) return;
  auto response = FightDecode<Pb::CampBattle_GetGlobalFullData_Response>(pkt, "RecCampBattleMonsterlData");
  if (response) UpdateView(kRecCampBattleMonsterlData, response);
}

void NDCCampFight::RecGiveUpCampBattle(const Packet& pkt) {
  if (!pkt) return;
  // The answer has no fields; refused or not, the battle's scene goes.
  CleanCampBattle();
}

void NDCCampFight::RecCampBattleGlobalData(const Packet& pkt) {
  auto notice = FightDecode<Pb::CampBattle_GlobalStateChanged_Notify>(pkt, "RecCampBattleGlobalData");
  if (!notice) return;
  isOpen = notice->isopen();
  startTime = notice->starttime();
  endTime = notice->endtime();
  // Entries are merged, not replaced: a stronghold missing from the notice keeps its last known
  // owner. This must come before the guard loop and CheckCampNpcBeated, which both read the map.
  for (const auto& [hold, camp] : notice->stronghold2campid()) holdBelongDic[hold] = camp;
  // A camp loses its guard once every stronghold it has is held by another camp. This loop only
  // removes; guards are made by the dressing.
  for (int32_t camp = 1; camp <= 3; ++camp) {
    if (CheckCampNeedGuard(camp)) continue;
    auto it = campGuards.find(camp);
    if (it == campGuards.end()) continue;
    if (engine::SceneObject* guard = it->second.get()) engine::DestroyImmediate(guard);
    campGuards.erase(it);
  }
  CheckCampNpcBeated();
  for (const Pb::campBattleCampData& data : notice->campdatas()) {
    // Known camps are updated in place and a camp seen for the first time is added; camps missing
    // from the notice keep their last state.
    auto it = campStateDic.find(data.campid());
    if (it != campStateDic.end())
      it->second.UpdateCampData(data);
    else
      campStateDic.emplace(data.campid(), CampState(data));
  }
}

void NDCCampFight::RecCampBattleFinish(const Packet& pkt) {
  auto notice = FightDecode<Pb::CampBattle_Finished_Notify>(pkt, "RecCampBattleFinish");
  if (!notice) return;
  WindowManager* windows = WindowManager::Instance().get();
  // A result window still open is closed first, so that the one opened below starts afresh with
  // this battle's ranks.
  if (windows)
    if (MainWin* open = windows->GetWindow("WinCampResult")) windows->CloseWindow(open);
  // Only this battle's ranks count.
  campRank.clear();
  for (const auto& [camp, index] : notice->campid2index()) campRank[camp] = index;
  if (windows)
    windows->CreateWindow(BundlePath::camp_ui, MainWinFile::CampFightResult, "WinCampResult")
        ->SetShowCoverBack(false)
        .SetParam(std::any(kResultMode))
        .Open();
  // The result window reads the ranks and the camps' scores on its first
  // frame, after the clean-up; the next announcement clears them.
  auto ranks = campRank;
  auto states = campStateDic;
  CleanCampBattle();
  campRank = std::move(ranks);
  campStateDic = std::move(states);
  // Set before the broadcast, because the same event without arguments is also sent when the
  // battle starts; a listener can tell the two apart by this flag.
  campFightStarted = false;
  Messenger::Broadcast(GlobalEvent_Type::阵营_阵营战开始);
}

// Turns a fight's result into one system chat line. The notice's row and the number and order of
// its arguments belong together, so a change to one needs the other. Without a winner no line is
// made.
void NDCCampFight::RecCampBattleResult(const Packet& pkt) {
  auto notice = FightDecode<Pb::CampBattle_BattleResultNew_Notify>(pkt, "RecCampBattleResult");
  if (!notice || notice->winusers().empty()) return;
  const auto& winners = notice->winusers();
  // The whole side is coloured by its first player's camp, so a side is taken to be of one camp.
  const std::string won = AddTextColorByCamp(winners[0].user().campid(), SideNames(winners));
  std::vector<std::string> args;
  int32_t row = 0;
  if (notice->ispvp()) {
    const auto& losers = notice->loseusers();
    if (losers.empty()) return;
    const int32_t w = winners[0].wincount();
    const int32_t l = losers[0].wincount();
    args.push_back(won);
    args.push_back(AddTextColorByCamp(losers[0].user().campid(), SideNames(losers)));
    // A win count above 1 is worth mentioning, and 0 is treated like 1. With w = 3 and l = 1 the
    // row is KillPlayers1 with "3" added; w = 1 and l = 4 gives KillPlayers3 with "4"; w = 3 and l
    // = 4 gives KillPlayers4 with "4" and then "3", the loser's count first.
    if (w <= 1 && l <= 1) {
      row = NoticeRow(Model::Chat::Chat_Notice_id::CampBattleKillPlayers2);
    } else if (l <= 1) {
      row = NoticeRow(Model::Chat::Chat_Notice_id::CampBattleKillPlayers1);
      args.push_back(std::to_string(w));
    } else if (w <= 1) {
      row = NoticeRow(Model::Chat::Chat_Notice_id::CampBattleKillPlayers3);
      args.push_back(std::to_string(l));
    } else {
      row = NoticeRow(Model::Chat::Chat_Notice_id::CampBattleKillPlayers4);
      args.push_back(std::to_string(l));
      args.push_back(std::to_string(w));
    }
  } else {
    Config::Ptr<Config::CampBattleStrongHold> hold;
    if (!Config::CampBattleStrongHold::CampBattleStrongConfigDic.TryGetValue(notice->holdid(), hold) || !hold) return;
    // Only priorities 2 and 1 have a notice; the fall of a stronghold with another priority is
    // passed over in silence.
    if (hold->priority == 2)
      row = NoticeRow(Model::Chat::Chat_Notice_id::CampBattleKillElite);
    else if (hold->priority == 1)
      row = NoticeRow(Model::Chat::Chat_Notice_id::CampBattleKillGuard);
    else
      return;
    // A missing camp or NPC row leaves its name empty, but the line is still sent with all three
    // arguments, so the text's places stay filled.
    auto base = Config::CampBaseData::GetCampBaseData(hold->campId);
    auto npc = Config::NPCData::GetNPCData(hold->npcId);
    args.push_back(won);
    args.push_back(AddTextColorByCamp(hold->campId, base ? base->Camp_name : std::string()));
    args.push_back(AddTextColorByCamp(hold->campId, npc ? npc->npcName() : std::string()));
  }
  Model::Chat::CreateChat(kChatSystem, row, std::optional<std::vector<std::string>>(std::move(args)), "", true);
}

// The content goes between the colour tags unchanged, so text chosen by players has to be escaped
// before, as SideNames does.
std::string NDCCampFight::AddTextColorByCamp(int32_t campId, const std::string& content) {
  auto base = Config::CampBaseData::GetCampBaseData(campId);
  // A camp without a row keeps its text plain.
  if (!base) return content;
  return "<color=" + base->namecolor1 + ">" + content + "</color>";
}

// --- The battle ---

void NDCCampFight::CampFightStart(const Pb::Activity_Open_Notify& record) {
  // Guard: a new battle starts with no owners, states or ranks of the last
  // one; a stale owner from the last battle would keep a camp's guard from
  // being made (this battle's notices never make guards again).
  holdBelongDic.clear();
  campStateDic.clear();
  campRank.clear();
  Player* me = Me();
  // Only a player who belongs to a camp sees the start window; the times and the flag below are
  // set for everybody.
  if (me && me->CampID >= 1)
    if (WindowManager* windows = WindowManager::Instance().get())
      windows->CreateWindow(BundlePath::camp_ui, MainWinFile::CampStart, "WinCampFightStart")->Open();
  startTime = record.starttime();
  endTime = record.endtime();
  auto constants = Constants();
  // Without the constants the preparation has no length, so the battle counts as begun at
  // startTime.
  prepareTime = constants ? constants->prepareSec : 0;
  campFightStarted = true;
  Messenger::Broadcast(GlobalEvent_Type::阵营_阵营战开始);
}

// With startTime 1000 and prepareTime 60 this is true at 1059.5 and false from 1060 on. It is also
// true before startTime. The countdown routine uses the same sum, so both end together.
bool NDCCampFight::InPreparation() const {
  // In doubles: the server's start may lie at the end of its range.
  return Qz::Tools::ServerTime() < static_cast<double>(startTime) + prepareTime;
}

void NDCCampFight::InitStart() {
  // A second start (a reconnect, a re-sent state) rebuilds from nothing.
  TearDownDressing();
  engine::SceneObject* holder = engine::SceneObject::Create("CampFightDressing", gameObject());
  CampFightDressing* dressing = holder->AddComponent<CampFightDressing>();
  // Has to precede Begin: a routine that finds no controller ends at once.
  dressing->fight = engine::Ref<NDCCampFight>(this);
  dressing_ = engine::Ref<engine::SceneObject>(holder);
  campRank.clear();
  // Decided once, on entry. A player who comes in after the preparation gets no countdown and no
  // walls, and so no "CampFightStart" view update from the countdown either.
  dressing->Begin(InPreparation());
}

void NDCCampFight::TearDownDressing() {
  // The holder goes first, so no routine or pending load can add to the lists while they are
  // emptied. The camp guards are left standing here; CreateCampGuard finds them again instead of
  // making a second set.
  if (engine::SceneObject* old = dressing_.get()) engine::DestroyImmediate(old);
  dressing_ = {};
  DestroyAll(lightWall);
  DestoryResumeAndReborn();
}

// A stronghold without a known owner counts as still held by its camp. If camp 1 has strongholds
// 11 and 12, the owners {11: 2} give true because 12 is unknown, and {11: 2, 12: 3} give false. A
// camp with no strongholds in the table needs no guard.
bool NDCCampFight::CheckCampNeedGuard(int32_t campId) const {
  for (const auto& hold : Config::CampBattleStrongHold::GetCampMonsters(campId)) {
    auto it = holdBelongDic.find(hold->id);
    if (it == holdBelongDic.end() || it->second == campId) return true;
  }
  return false;
}

// Runs with each global notice over the whole table, so CampFightNpcDead can reach the same NPC
// many times. NPCs that are not present are skipped; the hook set in Register checks a single NPC
// through the other overload.
void NDCCampFight::CheckCampNpcBeated() {
  if (!CharacterManager::Exists()) return;
  for (const auto& [id, hold] : Config::CampBattleStrongHold::CampBattleStrongConfigDic) {
    auto it = holdBelongDic.find(hold->id);
    if (it == holdBelongDic.end() || it->second == hold->campId) continue;
    NPC* npc = CharacterManager::Singleton().GetNpcById(hold->npcId);
    if (!npc) continue;
    if (auto* plug = npc->GetNpcPlug<NpcCampFightPlug>()) plug->CampFightNpcDead();
  }
}

// Does nothing for a player outside the battle or before any owner is known. It expects a
// stronghold's NPC: one that is not in the table is logged as an error.
void NDCCampFight::CheckCampNpcBeated(NPC& npc) {
  if (!ownerCampData || holdBelongDic.empty()) return;
  auto hold = Config::CampBattleStrongHold::GetBattleStrongByNpcId(npc.tesk_id);
  if (!hold) {
    Qz::Logger::LogError("CampBattleStrongHold 未找到：" + std::to_string(npc.tesk_id));
    return;
  }
  auto it = holdBelongDic.find(hold->id);
  if (it == holdBelongDic.end() || it->second == hold->campId) return;
  if (auto* plug = npc.GetNpcPlug<NpcCampFightPlug>()) plug->CampFightNpcDead();
}

void NDCCampFight::CleanCampBattle() {
  isOpen = false;
  // The routines and pending loads end with their holder, so nothing is
  // placed after the battle and the countdown stops.
  if (engine::SceneObject* old = dressing_.get()) engine::DestroyImmediate(old);
  dressing_ = {};
  DestroyAll(lightWall);
  // Unlike TearDownDressing, the end of the battle takes the guards too, since no rebuild will
  // want them.
  for (auto& [camp, guard] : campGuards)
    if (engine::SceneObject* made = guard.get()) engine::DestroyImmediate(made);
  if (CharacterManager::Exists()) CharacterManager::Singleton().RecoverCampNpc();
  campGuards.clear();
  // Cleared before the view update at the end, so the views and the hyperlink hook already see the
  // player outside the battle.
  ownerCampData = nullptr;
  DestoryResumeAndReborn();
  // The camps' states, the strongholds' holders and the ranks stay: the
  // result window reads them after the clean-up.
  UpdateView(kCampBattleFinished);
}

void NDCCampFight::DestoryResumeAndReborn() {
  DestroyAll(resumecircles);
  DestroyAll(reborncircles);
  DestoryRoadSign();
}

// Also called before a new sign is placed, so there is at most one. With no sign it only resets
// the reference.
void NDCCampFight::DestoryRoadSign() {
  if (engine::SceneObject* sign = roadsign.get()) engine::DestroyImmediate(sign);
  roadsign = {};
}

// --- The dressing's routines ---

engine::Routine CampFightDressing::CreatePrepareCountDown() {
  for (;;) {
    NDCCampFight* f = fight.get();
    if (!f) co_return;
    // Worked out anew on each pass, so a startTime changed by a global notice moves the end of a
    // countdown already running.
    const double end = static_cast<double>(f->startTime) + f->prepareTime;
    const double now = Qz::Tools::ServerTime();
    if (now >= end) break;
    f->_UpdateView_(NDCCampFight::kCampFightPrepareCountDown, engine::SaturateCast<int32_t>(end - now));
    co_await Qz::Tools::wait05s;
  }
  if (NDCCampFight* f = fight.get()) {
    f->_UpdateView_("CampFightStart");
    // The walls stand only for the preparation; those whose load ends later are turned away by the
    // InPreparation test in CreateLightWall.
    DestroyAll(f->lightWall);
  }
}

engine::Routine CampFightDressing::CreateLightWall() {
  co_await engine::WaitUntil(&CampFightDressing::MapReady);
  BundleLoader::AssetCallback arrived = [self = engine::Ref<CampFightDressing>(this)](std::shared_ptr<engine::Asset> asset) {
    CampFightDressing* me = self.get();
    NDCCampFight* f = me ? me->fight.get() : nullptr;
    auto constants = Constants();
    auto tpl = AsTemplate(asset);
    // A wall that arrives after the preparation is not put up.
    if (!f || !tpl || !constants || !f->InPreparation()) return;
    // Entries 1 to 3 of a row are the position and entry 4, if present, the turn about the
    // vertical axis. The row {1, 10, 0, 20, 90} stands at (10, 0, 20) turned by 90 degrees.
    // UpdatePos comes last, after the wall has its final place.
    for (const auto& row : constants->lightWall) {
      engine::SceneObject* wall = engine::Instantiate(*tpl);
      wall->SetPosition(At(row, 1));
      wall->SetLocalEulerAngles({0, row.size() > 4 ? row[4] : 0.f, 0});
      if (auto* link = wall->GetComponentInChildren<FakeLink>(true)) link->UpdatePos();
      f->lightWall.emplace_back(wall);
    }
  };
  BundleLoader::AssetCallback callback = arrived;
  co_await BundleLoader::LoadAssetAsync(kEffectBundle, "LightWall_01", callback);
}

engine::Routine CampFightDressing::CreateCampGuard() {
  co_await engine::WaitUntil(&CampFightDressing::MapReady);
  BundleLoader::AssetsCallback arrived = [self = engine::Ref<CampFightDressing>(this)](const BundleLoader::AssetDictionary& assets) {
    CampFightDressing* me = self.get();
    NDCCampFight* f = me ? me->fight.get() : nullptr;
    auto constants = Constants();
    if (!f || !constants) return;
    // The index and the camp number differ by one: row 0 of energyShield and the asset "hudun_1"
    // belong to camp 1.
    for (int32_t i = 0; i < 3; ++i) {
      const int32_t camp = i + 1;
      std::shared_ptr<engine::Asset> asset;
      if (!f->CheckCampNeedGuard(camp) || !assets.TryGetValue("hudun_" + std::to_string(camp), asset)) continue;
      auto known = f->campGuards.find(camp);
      // A guard left from before a rebuild is shown again instead of doubled. If its object is
      // gone, the entry is overwritten with a new guard below.
      if (known != f->campGuards.end() && known->second.get()) {
        known->second.get()->SetActive(true);
        continue;
      }
      auto tpl = AsTemplate(asset);
      if (!tpl) continue;
      // A camp without a row is logged and skipped, and the remaining camps still get their
      // guards.
      if (static_cast<size_t>(i) >= constants->energyShield.size()) {
        Qz::Logger::LogError(Qz::Format("CampBattleConstant: 阵营{0}没有护盾位置", camp));
        continue;
      }
      engine::SceneObject* guard = engine::Instantiate(*tpl);
      guard->SetPosition(At(constants->energyShield[i], 1));
      f->campGuards[camp] = engine::Ref<engine::SceneObject>(guard);
    }
  };
  BundleLoader::AssetsCallback callback = arrived;
  std::vector<std::string> names = {"hudun_1", "hudun_2", "hudun_3"};
  co_await BundleLoader::LoadAssetsAsync(kEffectBundle, names, callback);
}

// The steps run one after another. The sign comes last and only with camp data, because its asset
// is chosen by the player's camp: camp 2 loads "jiantou_camp2".
engine::Routine CampFightDressing::CreateResumeAndReborn() {
  co_await engine::WaitUntil(&CampFightDressing::MapReady);
  co_await CreateResumePos();
  co_await CreateRebornPos();
  const auto& me = Model::User::Me;
  if (!me || !me->m_CampData) co_return;
  co_await CreateCampRoadSign();
}

engine::Routine CampFightDressing::CreateResumePos() {
  BundleLoader::AssetCallback callback = Guarded(&CampFightDressing::OnloadComResume);
  co_await BundleLoader::LoadAssetAsync(kCircleBundle, kCircleAsset, callback);
}

engine::Routine CampFightDressing::CreateRebornPos() {
  BundleLoader::AssetCallback callback = Guarded(&CampFightDressing::OnloadComReborn);
  co_await BundleLoader::LoadAssetAsync(kCircleBundle, kCircleAsset, callback);
}

engine::Routine CampFightDressing::CreateCampRoadSign() {
  BundleLoader::AssetCallback callback = Guarded(&CampFightDressing::OnSigonLoad);
  co_await BundleLoader::LoadAssetAsync(kEffectBundle, Qz::Format("jiantou_camp{0}", MyCampId()), callback);
}

void CampFightDressing::OnloadComResume(const std::shared_ptr<engine::Asset>& asset) {
  auto tpl = AsTemplate(asset);
  auto constants = Constants();
  NDCCampFight* f = fight.get();
  if (!tpl || !constants || !f) return;
  for (const auto& row : constants->ResumePos) {
    // Entry 4 is divided by 5 to give the scale, so 10 becomes 2; a row without it keeps scale 1.
    // The height is never scaled.
    const float size = row.size() > 4 ? row[4] / 5 : 1.f;
    engine::SceneObject* circle = engine::Instantiate(*tpl);
    circle->SetPosition(At(row, 1));
    circle->SetLocalScale({size, 1, size});
    f->resumecircles.emplace_back(circle);
  }
}

void CampFightDressing::OnloadComReborn(const std::shared_ptr<engine::Asset>& asset) {
  auto tpl = AsTemplate(asset);
  NDCCampFight* f = fight.get();
  if (!tpl || !f) return;
  const int32_t own = MyCampId();
  for (int32_t camp = 1; camp <= 3; ++camp) {
    auto boss = Config::CampBattleStrongHold::GetCampBoss(camp);
    // This row starts with the position at index 0 and has the size at index 3, unlike the
    // constants' rows, which start at 1. Fewer than four entries would make the read of the size
    // run past the end.
    if (!boss || boss->RebornPos.size() < 4) {
      Qz::Logger::LogError(Qz::Format("CampBattleStrongHold: 阵营{0}没有复活点", camp));
      continue;
    }
    engine::SceneObject* circle = engine::Instantiate(*tpl);
    circle->SetPosition(At(boss->RebornPos, 0));
    // The player's own circle goes on a different layer from the other two. When the player's camp
    // is unknown, own is 0 and all the circles go on "Building".
    Qz::Tools::ChangeLayers(circle, camp == own ? "Effect" : "Building");
    const float size = boss->RebornPos[3] / 5;
    circle->SetLocalScale({size, 1, size});
    f->reborncircles.emplace_back(circle);
  }
}

void CampFightDressing::OnSigonLoad(const std::shared_ptr<engine::Asset>& asset) {
  auto tpl = AsTemplate(asset);
  NDCCampFight* f = fight.get();
  if (!tpl || !f) return;
  // Removes a sign from an earlier load before the reference is overwritten; otherwise the old
  // object would stay on the map with nothing left to destroy it.
  f->DestoryRoadSign();
  f->roadsign = engine::Ref<engine::SceneObject>(engine::Instantiate(*tpl));
}
