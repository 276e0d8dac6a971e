#pragma once
// The dungeon tests' stack: the world tests' map fixture with the dungeon
// controller registered, the fake game server's dungeon script, a view
// probe registered under every view name of the controller, and a counter
// of the dungeon red-point event.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "fixtures/gameserver/DungeonScript.h"
#include "model/DungeonModel.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/dungeon/NDCGameCopy.h"
#include "protocol/ids/MapIds.h"
#include "support/ViewCalls.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"
#include "engine/ui/Text.h"
#include "world/MapFixture.h"
#include "battle/dungeon/CopyMidGuide.h"
#include "battle/dungeon/DungeonHooks.h"
#include "battle/dungeon/DungeonResultWindows.h"
#include "battle/dungeon/WinCopyBattle.h"
#include "tables/LocalizationData.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/redpoint/RedPointManager.h"

namespace dungeontest {

#define DUNGEON_VIEW_NAMES(X)                                                                                   \
  X(RecOnFb_Enter_Response) X(RecFb_Exit_Response) X(RecFb_Finished_Notify) X(RecFb_RecordChanged_Notify)        \
  X(RecFb_TakeFirstReward_Response) X(RecFb_Take3StarReward_Response) X(RecFb_Sweep_Response)                    \
  X(RecFieldBattle_Finished_Notify) X(RecFb_CountRefreshed_Notify) X(RecFb_ProcessChanged_Notify)                \
  X(OnRecFb_ResetProcess_Response) X(OnRecFb_GetFbProcess_Response) X(MapClosedNotify) X(RevFbBattleFinishedNotify)

class ViewProbe : public engine::Component, public engine::testing::ViewCalls {
 public:
  // The newest call's parameter under `name` as a T, or null.
  template <class T>
  const T* Last(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->name == name) return std::any_cast<T>(&it->param);
    return nullptr;
  }
#define DUNGEON_VIEW_METHOD(name) \
  void name(std::any param) { calls.push_back({#name, std::move(param)}); }
  DUNGEON_VIEW_NAMES(DUNGEON_VIEW_METHOD)
#undef DUNGEON_VIEW_METHOD

 protected:
  void Awake() override {
#define DUNGEON_VIEW_RECEIVE(name) Receive(#name, &ViewProbe::name);
    DUNGEON_VIEW_NAMES(DUNGEON_VIEW_RECEIVE)
#undef DUNGEON_VIEW_RECEIVE
  }
};

// The battle window sits above the battle session, which opens it by its
// class name: this plain window stands for it in a dungeon's battles.
class DungeonBattleWindowDouble : public MainWin {};

class DungeonFixture : public maptest::MapFixture {
 protected:
  void RegisterTypes() override {
    MapFixture::RegisterTypes();
    if (!engine::ComponentRegistry::Find("WinBattle"))
      engine::ComponentRegistry::Register<DungeonBattleWindowDouble>("WinBattle");
    RegisterDungeonScreens();
    RPP::RedPointManager::Register();
    engine::ComponentRegistry::Register<ViewProbe>("DungeonViewProbe");
  }
  void SetUp() override {
    MapFixture::SetUp();
    if (HasFatalFailure()) return;
    dungeon_ = std::make_unique<fixtures::DungeonScript>(*server_);
    // Requests go out on a logged-in game connection.
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    Model::User::Me->m_CopyUserData = std::make_shared<Model::CopyUserData>(Pb::FbUserData());
    redPoints_.AddListener<>(GlobalEvent_Type::副本_宝箱_可领取, Messenger::Callback<>([this] { ++redPointEvents_; }));
  }
  void TearDown() override {
    redPoints_.RemoveAllListener();
    if (probeObject_) engine::Destroy(probeObject_);
    probeObject_ = nullptr;
    dungeon_.reset();
    MapFixture::TearDown();
  }

  // Enters the sample copy map as dungeon `fbid`, with the own role on it.
  void EnterCopy(int32_t fbid, int64_t instId = 7101) { EnterMap(maptest::kCopyMap, fbid, instId); }
  // Enters `mapId` (as dungeon `fbid` when not 0), with the own role on it.
  void EnterMap(int32_t mapId, int32_t fbid, int64_t instId = 7101) {
    AddRoleBodies();
    // From a map, the new one comes after the old scene has gone.
    const engine::Ref<MapScene> before(Scene());
    map_->Expect(instId, maptest::kRoleId, "tok-c");
    ASSERT_TRUE(map_->SendEnter(map_->Enter(mapId, instId, "tok-c", 0, fbid)));
    ASSERT_TRUE(Pump([&] { return !before && Scene() && Scene()->mapClient && Scene()->mapClient->authenticated; }, 900));
    Pb::Map_RoleCreate create;
    *create.add_roles() = fixtures::MapScript::Role(maptest::kRoleId, 0, 0);
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapRoleCreate), create));
    ASSERT_TRUE(Pump([&] { return CharacterManager::Singleton().myCharacter.get() != nullptr; }));
  }
  // The dungeon page on the home HUD.
  WinCopyBattle* OpenPage() {
    auto* home = WindowManager::Instance()->GetWindow<maptest::WinHome>();
    if (!home) return nullptr;
    home->AddWinPlug(BundlePath::gamecopy_ui, PlugWinFile::CopyBattle, "WinCopyBattle");
    if (!Pump([] { return WinCopyBattle::Current() != nullptr; })) return nullptr;
    return WinCopyBattle::Current();
  }
  static void Click(engine::SceneObject* button) {
    ASSERT_NE(button, nullptr);
    auto* trigger = button->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(trigger, nullptr) << button->name();
    engine::PointerEventData data;
    data.selectedObject = engine::Ref<engine::SceneObject>(button);
    trigger->OnPointerClick(data);
  }
  static size_t ClickEntries(engine::SceneObject* button) {
    auto* trigger = button ? button->GetComponent<UIPointerEventTrigger>() : nullptr;
    if (!trigger) return 0;
    size_t n = 0;
    for (const auto& entry : trigger->delegates) n += entry.eventID == engine::EventTriggerType::PointerClick;
    return n;
  }
  static std::string TextOf(engine::SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Packets of `id` the client sent on the game connection.
  size_t SentCount(PbID::MessageId id) const {
    size_t n = 0;
    for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
    return n;
  }

  static NDCGameCopy* ndc() { return NDCGameCopy::Instance(); }

  // A probe registered under every view name of the controller.
  ViewProbe* Probe() {
    if (probe_) return probe_;
    probeObject_ = engine::SceneObject::Create("DungeonViews");
    engine::DontDestroyOnLoad(probeObject_);
    probe_ = probeObject_->AddComponent<ViewProbe>();
#define DUNGEON_VIEW_ADD(name) ndc()->AddView(#name, probeObject_);
    DUNGEON_VIEW_NAMES(DUNGEON_VIEW_ADD)
#undef DUNGEON_VIEW_ADD
    return probe_;
  }

  // Sends from the game server and waits until the probe saw `view` once
  // more (a failed packet: until its tip shows).
  void Deliver(PbID::MessageId id, const google::protobuf::Message& message, const std::string& view,
               uint32_t errcode = 0) {
    ViewProbe* probe = Probe();
    const int before = probe->Count(view);
    const size_t tips = Tips().size();
    ASSERT_TRUE(dungeon_->Send(id, message, errcode));
    if (errcode == 0)
      ASSERT_TRUE(Pump([&] { return probe->Count(view) > before; })) << view << " was not called";
    else
      ASSERT_TRUE(Pump([&] { return Tips().size() > tips; })) << "no tip for " << errcode;
  }

  static std::vector<std::string> Tips() {
    std::vector<std::string> texts;
    if (auto manager = WindowManager::Instance())
      for (const auto& tip : manager->_winTips)
        if (tip && tip->text) texts.push_back(tip->text->text());
    return texts;
  }
  static std::string LastTip() {
    const auto tips = Tips();
    return tips.empty() ? std::string() : tips.back();
  }

  // The player's dungeon data, created empty when missing.
  static Model::CopyUserData& Copies() {
    auto& data = Model::User::Me->m_CopyUserData;
    if (!data) data = std::make_shared<Model::CopyUserData>(Pb::FbUserData());
    return *data;
  }
  static Pb::FbRecord Record(int32_t id, int32_t stars, bool first = false, bool three = false, bool unlock = true) {
    Pb::FbRecord r;
    r.set_id(id);
    r.set_unlock(unlock);
    r.set_passstar(stars);
    r.set_takefirstreward(first);
    r.set_take3starreward(three);
    return r;
  }
  static Pb::FbProcess Process(int32_t id, int32_t wave) {
    Pb::FbProcess p;
    p.set_id(id);
    p.set_wave(wave);
    return p;
  }

  std::unique_ptr<fixtures::DungeonScript> dungeon_;
  Messenger::Listener redPoints_;
  int redPointEvents_ = 0;
  engine::SceneObject* probeObject_ = nullptr;
  ViewProbe* probe_ = nullptr;
};

}  // namespace dungeontest
