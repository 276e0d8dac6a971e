// The map scene's session on the map server: connect, login, refusals and
// what a successful login sets up.
#include <string>

#include "boot/ads/AdManager.h"
#include "boot/main/Main.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/UILoading.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/sky/SkyWeather.h"
#include "engine/system/DateTime.h"
#include "engine/system/TimeSpan.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/NDCMap.h"
#include "qz/Logger.h"
#include "tables/NpcTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapGuideEvents.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "tables/MapTables.h"
#include "world/MapDramas.h"

namespace {

constexpr ClientType kMap = ClientType::Map;
constexpr ClientType kGame = ClientType::Game;

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

// The server times the sky's calendar can show (the years 1 to 9999), a
// day short at each end for the local time zone.
constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kFirstClockSecond =
    (engine::DateTime::MinTicks - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond + kDaySeconds;
constexpr int64_t kLastClockSecond =
    (engine::DateTime::MaxTicks - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond - kDaySeconds;

// The user's ID is part of the key, so each role on a device has its own mark for the opening
// drama. Without a user the ID counts as 0.
std::string OpeningKey() { return "Kaichang" + std::to_string(Model::User::Me ? Model::User::Me->ID : 0); }

// The advert once per run, never under review.
void ShowAdvertOnce() {
  AdManager* ads = AdManager::Instance.get();
  if (!ads) return;
  if (!ads->IsHadShowAd && !SDKInterface::IsBanShuReview()) ads->ShowAd();
  // Set even when the advert was held back, so a later call in the same run does not show it
  // either.
  ads->IsHadShowAd = true;
}

}  // namespace

void MapScene::ConnectMapServer() {
  if (!mapClient) return;
  // The settings and both callbacks are in place before Connect, so an outcome reported at once
  // still reaches the scene.
  mapClient->SetneedReconnect(true);
  mapClient->ConnectEvent = engine::Delegate<void(Net::NetClient&, bool, const std::string&)>(
      engine::Ref<MapScene>(this), &MapScene::OnMapConnected);
  mapClient->CloseEvent = engine::Delegate<void(Net::NetClient&)>(engine::Ref<MapScene>(this), &MapScene::OnMapConnectionClose);
  mapClient->Connect(ip, port);
}

void MapScene::OnMapConnected(Net::NetClient& client, bool success, const std::string& msg) {
  // An event from a client that is no longer the scene's own must not change the state of the
  // current session. The close handler makes the same test.
  if (&client != mapClient.get()) return;
  if (!success) {
    Qz::Logger::LogErrorFormat("#网络# 地图连接失败,{0}", msg);
    return;
  }
  MapScene::SetLoading(0.97f);
  Qz::Logger::Log(disconnect ? "#网络# 地图重连成功" : "#网络# 地图连接成功");
  // Reset only after the log line above has used it to tell a reconnect from a first connect.
  disconnect = false;
  SendMapLoaded();
}

// The login on the map server, answered in MapLoadedResponse. An open connection alone is not
// enough: the session counts as authenticated only after that answer.
void MapScene::SendMapLoaded() {
  Pb::Map_Loaded login;
  login.set_mapid(mapInstId);
  login.set_userid(Model::User::Me ? Model::User::Me->ID : 0);
  login.set_token(token);
  ClientNetManager::SendPB(kMap, PbID::Message::MapLoaded, login);
}

// Logs in again over a map connection that is still open when the game connection comes up. If the
// map is not connected, nothing is lost, since OnMapConnected sends the login itself.
void MapScene::OnGameClientConnected() {
  if (mapClient && mapClient->connected()) SendMapLoaded();
}

void MapScene::OnMapConnectionClose(Net::NetClient& client) {
  if (&client != mapClient.get()) return;
  disconnect = true;
  Qz::Logger::LogError("#网络# 地图连接已断开！！");
}

void MapScene::MapLoadedResponse(const Packet& packet) {
  if (packet->errcode() != 0) {
    // The flag is static and shared with the success branch, so once either outcome has been
    // reported, later logins report nothing while it stays set.
    if (!maploadedEventSended) {
      maploadedEventSended = true;
      GMEvent::Send("MapLoginFail");
    }
    Qz::Logger::LogErrorFormat("#网络# {0}",
                               Qz::Format("登录地图失败，地图服重启或大厅已断开，等待大厅重连{0}", packet->errcode()));
    if (mapClient) mapClient->Close();
    // Zero means that no refusal is being timed. With a first refusal at second 100, one at 120
    // changes nothing, while one at 131 exceeds the 30 seconds, closes the game connection and
    // returns the mark to zero. The next refusal then starts a new period.
    if (firstLoginErrorTime <= 0) {
      firstLoginErrorTime = Now();
    } else if (Now() - firstLoginErrorTime > kLoginRefusalSeconds) {
      if (gameClient) gameClient->Close();
      firstLoginErrorTime = 0;
    }
    return;
  }
  if (!maploadedEventSended) {
    maploadedEventSended = true;
    GMEvent::SendOncePerDevice("创角_MapLoginSuccess");
    GMEvent::SetOnceFlag();
  }

  // The opening drama of a new role, else the adverts.
  const bool seenOpening = engine::PlayerPrefs::HasKey(OpeningKey()) ||
                           (Model::User::Me && Model::User::Me->Lv() > 1) || SDKInterface::IsBanShuReview();
  if (seenOpening) {
    ShowAdvertOnce();
  } else {
    MapDramas::PlayMyDrama(kOpeningDrama);
    // The advert is put off until the drama has ended: DramaEnd shows it.
    listener.AddListener<int>(GlobalEvent_Type::剧情结束, Messenger::Callback<int>(this, &MapScene::DramaEnd));
    // Marked as seen when the drama starts, not when it ends, so a player who quits halfway does
    // not get it again.
    engine::PlayerPrefs::SetInt(OpeningKey(), 1);
    GMEvent::Send("创角_播放Vexlor的剧情动画");
  }

  if (NDCActivity::ActivityGetOpenDatasByEnter && mapClient)
    mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::MapGetMirrorBossInfo, nullptr));

  if (mapClient) mapClient->authenticated = true;
  if (WindowManager* manager = WindowManager::Instance().get()) manager->HideNetConnectWin(static_cast<int>(kMap));

  const auto info = Net::DecodeOrLog<Pb::Map_Info>(packet, "MapLoadedResponse");
  if (info && info->daytime() > 0 && info->nighttime() > 0) {
    MapWorld& w = *world;
    // Hours of daylight on the game clock. Worked example with a day from 6 to 18 o'clock, daytime
    // 40 and nighttime 20 minutes: D is 12 and the average ratio 1440 / 60 = 24 game minutes per
    // real minute.
    const float D = w._weather_DayEndHour - w._weather_DayStartHour;
    // Two lengths near the largest add up beyond an int: sum them wide.
    w._weather_avgSpeedRatio = 1440.0f / static_cast<float>(int64_t{info->daytime()} + info->nighttime());
    // In the example the 12 night hours pass in 20 minutes, a ratio of 36.
    w._weather_nightRatio = (24 - D) * 60 / static_cast<float>(info->nighttime());
    // Real seconds from game midnight to daybreak, which pass at the night's speed: 6 * 3600 / 36
    // = 600. Hence the night ratio must be set first.
    w._weather_secondsOfMorning = w._weather_DayStartHour * 3600 / w._weather_nightRatio;
    w._weather_dayRatio = D * 60 / static_cast<float>(info->daytime());
    // Adds the length of the day at the day's own speed: the day ratio is 720 / 40 = 18, so
    // evening falls at 600 + 43200 / 18 = 3000 real seconds of a 3600 second cycle.
    w._weather_secondsOfEvening = w._weather_secondsOfMorning + D * 3600 / w._weather_dayRatio;
    if (engine::SkyWeather* sky = engine::SkyWeather::instance()) {
      sky->SetProgressTime(false);
      sky->SetDayLength(static_cast<float>(info->daytime()));
      sky->SetNightLength(static_cast<float>(info->nighttime()));
      if (info->time() >= kFirstClockSecond && info->time() <= kLastClockSecond) {
        const auto local = engine::LocalTime::ToLocal(info->time());
        sky->SetDate(local.year, local.month, local.day);
        sky->SetTime(local.hour, local.minute);
      } else {
        // The rest of the login goes on: the loading window closes.
        Qz::Logger::LogWarningFormat("Map_Info: time {0} lies beyond the calendar; the sky keeps its date",
                                     info->time());
      }
    }
  } else if (info) {
    // A day or night of no length would divide by zero: the clock stays.
    Qz::Logger::LogWarningFormat("Map_Info: dayTime {0}, nightTime {1}; the clock is kept", info->daytime(),
                                 info->nighttime());
  }

  if (Main* main = Main::Existing())
    if (engine::Camera* camera = main->DefaultMainCamera.get()) camera->SetEnabled(true);
  if (WindowManager* manager = WindowManager::Instance().get())
    if (auto loading = manager->GetWinInfo<UILoading>()) loading->Close();

  // Stale actors: every other player, and every NPC the map server owns.
  CharacterManager::Singleton().mirrorPlayers.clear();
  // The ids are gathered first and cleared in a second loop, because erasing from a container
  // while a range loop walks it would invalidate the loop.
  charachtersToRemove.clear();
  Player* me = CharacterManager::Singleton().myCharacter.get();
  // While the own actor exists, everyone else goes, entries whose actor is already dead included.
  // Without it, a dead entry would compare equal to null, so the second test makes sure that those
  // are removed too.
  for (const auto& [id, player] : CharacterManager::Singleton().players)
    if (player.get() != me || !me) charachtersToRemove.push_back(id);
  for (int64_t id : charachtersToRemove) CharacterManager::Singleton().ClearPlayer(id);
  charachtersToRemove.clear();
  for (const auto& [key, npc] : CharacterManager::Singleton().allNpcs) {
    const NPC* live = npc.get();
    // A dead NPC gets type 0 and is therefore cleared. Types 1, 2 and 14 stay.
    const int type = live ? live->npc_type : 0;
    if (type != 1 && type != 2 && type != 14) charachtersToRemove.push_back(key);
  }
  for (int64_t key : charachtersToRemove) CharacterManager::Singleton().ClearNpc(key);
  charachtersToRemove.clear();

  Messenger::Broadcast(MapGuideEvents::kMapLoaded);

  NDCMap* ndcMap = NetDataControllerManager::Singleton().GetModel<NDCMap>();
  // A battle notice kept by the map controller is started from here, but only once the own actor
  // is ready for it.
  if (ndcMap && ndcMap->createBattlePacket) StartRoutine(WaitBattleStart());

  if (mapConfig && mapConfig->map_type == static_cast<int32_t>(MapType::Copy))
    Messenger::Broadcast(MapGuideEvents::kCopyLoaded);

  const Model::User* user = Model::User::Me.get();
  const bool copyMap = mapConfig && mapConfig->map_type == static_cast<int32_t>(MapType::Copy);
  // The zero vector stands for no pending call. Copy maps are left out, so a call does not pull
  // the player out of one here.
  if (user && user->m_TeamInfoData && !copyMap && user->m_TeamInfoData->CapatinCallPos() != engine::Vector3{}) {
    if (CharacterManager::Singleton().myCharacter.get()) {
      if (user->m_TeamInfoData->IsICaptainCallDown()) {
        MapPath::Teleport(user->m_TeamInfoData->CapatinCallPos());
        // Zeroed after the teleport, or the next login would carry the player there again.
        user->m_TeamInfoData->SetCapatinCallPos({});
      }
    } else {
      // A repeated login may find an earlier wait still running; stopping it keeps two routines
      // from teleporting for the same call.
      _waitMe.Stop();
      _waitMe = StartRoutine(WaitCaptainCall());
    }
  }
}

void MapScene::DramaEnd(int obj) {
  // The end notice comes with the number of the drama that ended, and others than the opening one
  // must not bring up the advert.
  if (obj != kOpeningDrama) return;
  ShowAdvertOnce();
}

engine::Routine MapScene::WaitBattleStart() {
  for (;;) {
    // Looked up anew each frame, since the packet may be replaced or taken during the wait. The
    // newest one is used, and the routine ends when none is left.
    NDCMap* ndcMap = NetDataControllerManager::Singleton().GetModel<NDCMap>();
    if (!ndcMap || !ndcMap->createBattlePacket) co_return;
    Player* me = CharacterManager::Singleton().myCharacter.get();
    if (me && me->mainBody) {
      auto held = ndcMap->createBattlePacket;
      // Emptied before the battle is created, so a second waiting routine finds nothing and ends
      // instead of handling the same notice again. The local pointer keeps the packet alive.
      ndcMap->createBattlePacket = nullptr;
      OnCreateBattle(held);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// Polls until the own actor exists and the call may be followed, and gives up when the user or
// team data is gone. The target is read at the moment of the teleport, so a call moved in the
// meantime counts.
engine::Routine MapScene::WaitCaptainCall() {
  for (;;) {
    co_await engine::WaitForSeconds(0.1f);
    const Model::User* user = Model::User::Me.get();
    if (!user || !user->m_TeamInfoData) co_return;
    if (CharacterManager::Singleton().myCharacter.get() && user->m_TeamInfoData->IsICaptainCallDown()) {
      MapPath::Teleport(user->m_TeamInfoData->CapatinCallPos());
      user->m_TeamInfoData->SetCapatinCallPos({});
      co_return;
    }
  }
}

// --- Battle start notices ---

void MapScene::OnCreateBattle(const Packet& packet) {
  auto notice = Net::DecodeOrLog<Pb::Battle_Started_Notify>(packet, "MapScene.OnCreateBattle");
  if (!notice) return;
  // Type 0 announces no new battle but the end of the running one; without a running battle it
  // does nothing.
  if (notice->battletype() == 0) {
    // The local copy shares ownership, so the battle object stays alive until CloseBattle returns,
    // even if the member is reset meanwhile.
    if (auto running = battle) {
      Qz::Logger::Log("清除战斗");
      running->CloseBattle();
    }
    return;
  }
  Qz::Logger::LogError("创建战斗");
  // The same battleground and token mean a repeated notice for the battle already running, which
  // must go on undisturbed. If either differs, it is replaced.
  if (battle && battle->BattleGroundId() == notice->battlegroundid() && battle->BattleToken() == notice->token())
    return;
  // The old battle closes before the new one is made: both work on the scene's single clearing,
  // and a late close would bring back the trees the new battle had just hidden.
  if (auto running = battle) running->CloseBattle();
  battle = nullptr;
  if (MapBattle::create) battle = MapBattle::create(*this, *notice);
}
