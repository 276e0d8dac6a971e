#pragma once
// The battle window tests' stack: the world tests' battle fixture with the
// real battle window, HUD and frame counter registered, the own player on the map, a few skill rows, a
// fake battle server that answers releases, and helpers that open the
// window, make units, start the fight and read the window's nodes.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleUnits.h"
#include "battle/FightCharacter.h"
#include "battle/window/WinBattle.h"
#include "boot/devtools/DevTools.h"
#include "home/WinHome.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "protocol/social/NDCChat.h"
#include "qz/Format.h"
#include "social/chat/RegisterChat.h"
#include "tables/SkillTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/BattleFixture.h"

namespace maptest {

using engine::SceneObject;
namespace M = PbID::Message;
constexpr int64_t kOther = 20002;

// A page of the normal layer that the battle's HUD switch closes.
class WinTestPage : public MainWin {};

class WinBattleTest : public BattleFixture {
 protected:
  void RegisterTypes() override {
    // The real classes before the map stack's stand-ins would take their
    // names for this test: the battle window and the frame counter (the
    // map stack's stand-in counter is then refused).
    WinBattle::Register();
    ::RegisterDevTools();
    AllowError("ComponentRegistry: \"FPS\" is already registered for another type");
    BattleFixture::RegisterTypes();
    // Before the controllers are made: the window's chat goes through it.
    NDCChat::Register();
    // The chat strip the window hosts, as the client registers it.
    SocialChat::Register();
  }
  // The real HUD, as the client registers it.
  void RegisterHome() override { ::WinHome::Register(); }
  void SetUp() override {
    BattleFixture::SetUp();
    if (HasFatalFailure()) return;
    engine::ComponentRegistry::Register<WinTestPage>("WinTestPage");
    Pb::Map_RoleCreate create;
    *create.add_roles() = fixtures::MapScript::Role(kRoleId, 0, 0);
    ASSERT_TRUE(server_->SendMessage(ClientType::Map, M::MapRoleCreate, create));
    ASSERT_TRUE(Pump([&] { return CharacterManager::Singleton().myCharacter.get() != nullptr; }));
    ASSERT_EQ(Model::User::Me->ID, kRoleId);
    Skill("cheap", 3);
    Skill("five", 5);
    Skill("six", 6);
    // The release answers: accepted with the slot, or refused with code 3.
    server_->OnPacket(ClientType::Battle, PbID::ToUInt(M::BattleReleaseSkill),
                      [this](fixtures::GameServer& s, const fixtures::GameServer::Packet& packet) {
                        Pb::Fight_ReleaseSkill release;
                        release.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()));
                        if (!answerReleases_) return;
                        Pb::Fight_ReleaseSkillResponse answer;
                        answer.set_unitid(release.unitid());
                        answer.set_slot(release.slot());
                        s.SendMessage(ClientType::Battle, M::BattleReleaseSkillResponse, answer, refuse_ ? 3 : 0);
                      });
  }
  void TearDown() override {
    Config::SkillCombo::skillcombodic.Clear();
    Config::Battle_LimitTime::Battle_LimitTimeConfig.Clear();
    BattleFixture::TearDown();
  }

  static void Skill(const std::string& id, int32_t pp) {
    auto row = std::make_shared<Config::SkillInfoItem>();
    row->id = id;
    row->name = id;
    row->pp = pp;
    row->skill_type = 1;
    Config::SkillInfoItem::SkillConfigDic.Set(id, row);
  }
  static Pb::Battle_UnitData Unit(int64_t id, int32_t type, int64_t role, int32_t place = 0) {
    Pb::Battle_UnitData unit;
    unit.set_standplace(place);
    unit.set_id(id);
    unit.set_type(type);
    unit.set_protoid(type == 4 ? kMonsterKind : kPetKind);
    unit.set_roleid(role);
    unit.set_team(role == kRoleId ? 1 : 2);
    unit.set_hp(100);
    unit.set_hpmax(100);
    unit.mutable_dir()->set_z(1);
    return unit;
  }
  template <class T>
  void Push(PbID::MessageId id, const T& message, uint32_t error = 0) {
    ASSERT_TRUE(server_->SendMessage(ClientType::Battle, id, message, error));
  }
  // Into a logged-in battle with its window built; the clock at 1000 s,
  // the end 180 s later.
  void Open(int32_t type = 2) {
    ScriptBattle();
    // Long stretches of stepped clock between socket reads: no link may
    // count as dead meanwhile.
    for (ClientType kind : {ClientType::Game, ClientType::Map, ClientType::Battle})
      ClientNetManager::Singleton().GetClient(kind)->SetHeartBeatCycle(1000);
    SendNotice(Notice("bt-1", type));
    // The start presentation takes clock time (the camera shake) before the login.
    ASSERT_TRUE(Pump([&] { return Session() && Session()->BattleManager && Win() && Win()->IsBuilt(); }));
  }
  void Units(const std::vector<Pb::Battle_UnitData>& units) {
    Pb::Battle_UnitCreate create;
    for (const auto& unit : units) *create.add_units() = unit;
    Push(M::BattleUnitCreate, create);
    ASSERT_TRUE(PumpStill([&] {
      return std::all_of(units.begin(), units.end(), [](const auto& u) { return BattleUnits::GetFightCharacter(u.id()); });
    }));
  }
  void StartFight() {
    Push(M::BattleStart, Pb::Battle_Info());
    ASSERT_TRUE(PumpStill([&] { return Session()->_isBattleStarted; }));
  }
  static Pb::Fight_SkillInfo SkillOf(const std::string& id, int64_t unit, int64_t user) {
    Pb::Fight_SkillInfo info;
    info.set_skillid(id);
    info.set_unitid(unit);
    info.set_userid(user);
    return info;
  }
  void Bar(const std::vector<Pb::Fight_SkillInfo>& skills, bool withNext = true) {
    Pb::Fight_Skills bar;
    for (const auto& skill : skills) *bar.add_skills() = skill;
    if (withNext) *bar.mutable_nextskill() = skills.front();
    bar.set_nowpp(static_cast<int32_t>(Session()->AllSkillCostPP()));
    Push(M::BattleFightSkills, bar);
    ASSERT_TRUE(PumpStill([&] { return Win()->skillsFilled; }));
  }
  static WinBattle* Win() { return WinBattle::Find(); }
  static SceneObject* Node(const std::string& path) { return Win() ? Win()->gameObject()->Find(path) : nullptr; }
  static SceneObject* Slot(int n) { return Node("offset/right/skill/list/item" + std::to_string(n)); }
  static std::string Label(const std::string& path) {
    SceneObject* node = Node(path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static float Fill(SceneObject* node) {
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image ? image->fillAmount() : -1;
  }
  static bool Shown(SceneObject* node) { return node && node->activeSelf(); }
  std::vector<Pb::Fight_ReleaseSkill> Releases() {
    return server_->ReceivedAs<Pb::Fight_ReleaseSkill>(ClientType::Battle, M::BattleReleaseSkill);
  }
  // Frames of real time for the loopback peer, without clock time.
  void Settle() { PumpStill([] { return false; }, 8); }
  // Clock time in frames of 0.05 s.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) Idle(0.05);
  }
  // The quit notice ends the battle and closes the window.
  void Quit() {
    ExpectError("退出战斗");
    Push(M::BattleQuit, Pb::Battle_Quit_Notify());
    ASSERT_TRUE(PumpStill([&] { return !Session() && !Win(); }));
  }
  void SetPool(float pp) {
    Session()->AddPPPerSecond = 0;
    Session()->SetAllSkillCostPP(pp);
  }

  bool answerReleases_ = true;
  bool refuse_ = false;
};


}  // namespace maptest
