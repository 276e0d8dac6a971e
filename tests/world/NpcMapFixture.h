#pragma once
// The NPC tests' map: the map fixture with the own role on the map, the
// fake map server's NPC pushes (fixtures::NpcScript), the HUD's NPC function
// menu and dialogue registered as the app registers them, and a bundle per
// function window (an empty template each), so the windows an NPC opens
// really open and the tests read their records. The function windows that
// lie in libraries these tests do not link are plain windows under their
// class names.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Npc.h"
#include "actors/NpcEnterMenu.h"
#include "camp/RegisterCamp.h"
#include "actors/NpcKey.h"
#include "engine/core/ComponentRegistry.h"
#include "fixtures/gameserver/NpcScript.h"
#include "home/WinNpcDialog.h"
#include "home/WinNpcEnter.h"
#include "protocol/ids/MapIds.h"
#include "support/sample/TemplateBundles.h"
#include "tables/DialogueTables.h"
#include "tables/EffectTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapFixture.h"

namespace maptest {

using fixtures::MapScript;
using fixtures::NpcScript;

inline const std::map<std::string, std::vector<std::string>> kWindowBundles = {
    {"camp_ui", {"CampTask", "CampExchange", "CampMateriel"}},
    {"task_ui", {"SecurityTask", "TaskPanel"}},
    {"challengeclub_ui", {"ClubEmblem"}},
    {"duelcenter_ui", {"DuelCenter"}},
    {"pet_ui", {"pet_appraisal"}},
    {"shop_ui", {"ShopCenter"}},
    {"rank_ui", {"Rank"}},
    {"social_ui", {"WinSocial"}},
    {"airdrop_ui", {"AirDrop_Exchange"}},
    {"teleport_ui", {"BusStation", "SailingFerries"}},
    {"guild_ui", {"Guild_Task"}},
    {"lighthouse_ui", {"LightHouse"}},
    {"mysteryshop_ui", {"Mysteryshop"}},
    {"gashapon_ui", {"Gashapon"}},
};

inline std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }

// A function window the NPC opens by class name, plain here (one class per
// name: a class takes one registered name).
template <int N>
class FunctionWindowDouble : public MainWin {};

template <int N>
void RegisterDoubleIfMissing(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<FunctionWindowDouble<N>>(name);
}

class NpcMapFixture : public MapFixture {
 protected:
  void RegisterTypes() override {
    MapFixture::RegisterTypes();
    // As the app registers them.
    WinNpcEnter::Register();
    WinNpcDialog::Register();
  }
  void SetUp() override {
    MapFixture::SetUp();
    if (HasFatalFailure()) return;
    // The test NPCs have no model: the dialogue's lines say so.
    AllowError("mainBody为空");
    // The camp windows the NPCs open are the client's own.
    CampWindows::Register();
    RegisterDoubleIfMissing<1>("WinClubEmblem");
    RegisterDoubleIfMissing<2>("WinCampTask");
    RegisterDoubleIfMissing<3>("WinSecurityTask");
    RegisterDoubleIfMissing<4>("WinDuelCenter");
    RegisterDoubleIfMissing<5>("WinPetAppraisal");
    RegisterDoubleIfMissing<6>("WinRank");
    RegisterDoubleIfMissing<7>("WinSocial");
    RegisterDoubleIfMissing<8>("WinAirDropExchange");
    RegisterDoubleIfMissing<9>("WinShip");
    RegisterDoubleIfMissing<10>("WinGuildTask");
    RegisterDoubleIfMissing<11>("WinLightHouse");
    RegisterDoubleIfMissing<12>("WinSailingFerries");
    RegisterDoubleIfMissing<13>("WinMysteryshop");
    RegisterDoubleIfMissing<14>("WinTaskPanel");
    RegisterDoubleIfMissing<15>("WinGashapon");
    RegisterDoubleIfMissing<16>("WinShopCenter");
    // The function windows' bundles, one empty template per window.
    for (const auto& [bundle, templates] : kWindowBundles) {
      std::string error;
      ASSERT_TRUE(engine::testing::AddTemplateBundle(persistentFolder().parent_path(), bundle, templates, &error))
          << error;
    }
    AddRoleBodies();
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
    npcs_ = std::make_unique<NpcScript>(*map_);
    Pb::Map_RoleCreate create;
    *create.add_roles() = MapScript::Role(kRoleId, 0, 0);
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapRoleCreate), create));
    ASSERT_TRUE(Pump([&] { return Me() != nullptr; }));
  }
  void TearDown() override {
    Config::NPCData::NPCDataConfigDic.Clear();
    Config::TaskSpeak::TaskSpeakConfigDic.Clear();
    Config::SpeakVoice::SpeakVoiceConfigDic.Clear();
    Config::Task::TaskConfigs.Clear();
    npcs_.reset();
    MapFixture::TearDown();
  }

  static Player* Me() { return CharacterManager::Singleton().myCharacter.get(); }
  static WindowManager& Windows() { return *WindowManager::Instance().get(); }

  static std::shared_ptr<Config::NPCData> Row(int32_t id, std::vector<int32_t> shops, float warning = 5,
                                              float scaleY = 1) {
    auto row = std::make_shared<Config::NPCData>(id);
    row->npc_type = 4;  // a server kind: never switched off by distance
    row->shop_type = Config::Array<int32_t>(std::move(shops));
    row->unit_warning = warning;
    row->npc_scale = {1, scaleY, 1};
    row->height = 2;
    row->radius = 0.5f;
    Config::NPCData::NPCDataConfigDic.Set(id, row);
    return row;
  }
  // A server NPC of `row`, pushed by the map server and placed at (x, 0, z).
  NPC* Push(int64_t mapId, const Config::NPCData& row, float x, float z = 0) {
    EXPECT_TRUE(npcs_->Create({NpcScript::Npc(mapId, row.tesk_id, x, z)}));
    NPC* npc = nullptr;
    EXPECT_TRUE(Pump([&] { return (npc = CharacterManager::Singleton().GetNpcById(MapNpcKey(mapId))) != nullptr; }));
    if (npc) npc->SetPositionNow({x, 0, z});
    return npc;
  }
  static void Stand(float x, float z = 0) { Me()->SetPositionNow({x, 0, z}); }
  static NpcEnterMenu* Entrance() { return NpcEnterMenu::Opened(); }
  // Whether the open dialogue window shows its node at `path`.
  static bool DialogShows(const char* path) {
    WinNpcDialog* dialog = WinNpcDialog::openedDialog.get();
    engine::SceneObject* node = dialog ? dialog->Node(path) : nullptr;
    return node && node->activeSelf();
  }
  // The listed record of `type`, or none.
  static std::shared_ptr<WindowManager::WindowInfo> Listed(const std::string& type) {
    for (const auto& info : Windows()._winInfoList)
      if (info->Type() == type) return info;
    return nullptr;
  }
  static std::vector<std::any> ParamOf(const std::shared_ptr<WindowManager::WindowInfo>& info) {
    const auto* values = info ? std::any_cast<std::vector<std::any>>(&info->Param()) : nullptr;
    return values ? *values : std::vector<std::any>{};
  }
  // Closes the dialogue window once it has opened.
  void CloseDialog() {
    ASSERT_TRUE(Pump([&] { return Windows().GetWindow("WinNpcDialog") != nullptr; }));
    Windows().GetWindow("WinNpcDialog")->Close();
    ASSERT_TRUE(Pump([&] { return Listed("WinNpcDialog") == nullptr; }));
  }

  std::unique_ptr<NpcScript> npcs_;
};

}  // namespace maptest
