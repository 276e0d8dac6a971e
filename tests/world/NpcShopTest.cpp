// An NPC's functions by shop type on a live map, as one table: the window
// each opens (with its parameter and cover), the request it sends, the tip
// that refuses it, or nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "actors/NpcShop.h"
#include "model/Camp.h"
#include "model/Gashapon.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "pets/roster/WinPetAppraisal.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "tables/ActivityTables.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/NpcMapFixture.h"

namespace maptest {
namespace {

using Type = NPC::NpcShopType;

// The text a tip of `id` shows.
std::string Said(const char* id) {
  // A lookup with no result and one with an empty text both fall back to the id itself, so an
  // expected tip is never the empty string, which in the case table means that no tip may appear.
  auto text = Localization::GetString(id);
  return text && !text->empty() ? *text : id;
}

// The camp-supply window's mode: the one int of its object-array parameter
// (0 for any other parameter).
int32_t ModeOf(WindowManager::WindowInfo& record) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a window
  // opened with a different parameter reads as mode 0 and fails the comparison with 1 or 2.
  const auto* values = std::any_cast<std::vector<std::any>>(&record.Param());
  if (!values || values->size() != 1) return 0;
  const auto* mode = std::any_cast<int32_t>(&values->front());
  return mode ? *mode : 0;
}

// Seeds the tables and user state that the shop functions consult. The ids are chosen to fit
// together: camp 2 names NPC 60 as its shop and 61 as its guard, and the escort is accepted at 60
// and handed in at 61, so the same two NPCs serve as the right place for one function and the
// wrong place for another.
class NpcShopTest : public NpcMapFixture {
 protected:
  void SetUp() override {
    NpcMapFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // seeding would go on with a map that never came up.
    if (HasFatalFailure()) return;
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    // The starting level sits on purpose between the limits below: it just meets 20, is one short
    // of 21, and is well short of 30 and of the air drop's 25.
    Model::User::Me->SetLv(20);
    // Pairs of unlock entry and required level. The arena cases turn on 20 (19 is refused, 20
    // opens), the club on 30 and the lighthouse on 21. The limit itself is enough to pass.
    for (auto [entry, level] : {std::pair{5, 20}, {13, 30}, {64, 21}}) {
      auto unlock = std::make_shared<Config::UnlockPreviewData>();
      unlock->type = entry;
      unlock->unlock_limt = level;
      Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(entry, unlock);
    }
    auto airDrop = std::make_shared<Config::ActivityOverview>();
    airDrop->id = 25;
    airDrop->limit = 25;
    Config::ActivityOverview::ActivityConfigDic.Set(25, airDrop);
    auto camp = std::make_shared<Config::CampBaseData>();
    camp->Camp_id = 2;
    camp->Shop_npcid = {60};
    camp->Guard_npcid = {61};
    Config::CampBaseData::CampBaseDataConfigDic.Set(2, camp);
    // Keyed by camp id. With a task number of 3, a count of 3 sends the panel request, while a
    // count of 4, or a count of 1 with a current task, opens the camp task window.
    auto exp = std::make_shared<Config::CampExpTaskData>();
    exp->task_number = 3;
    Config::CampExpTaskData::CampExpTaskDataConfigDic.Set(2, exp);
    auto escort = std::make_shared<Config::CampEscortTaskData>();
    escort->line_id = 7;
    escort->appect_npcId = 60;
    escort->commit_npcId = 61;
    Config::CampEscortTaskData::CampEscortTaskDataConfigDic.Set(70, escort);
    Config::CampEscortTaskData::CampLineIDEscortTaskDataConfigDic.Set(7, escort);
    // The guard exchange the guard opens: camp 2's row and its one level.
    auto level = std::make_shared<Config::CampData>();
    level->prestige_lvl = 1;
    level->prestige_max = -1;
    Config::CampData::CampDataConfigDic.Set(1, level);
    auto guard = std::make_shared<Config::CampExchangeData>();
    guard->exchange_id = 2;
    guard->prestige_lvl = 1;
    Config::CampExchangeData::CampExchangeDataConfigDic.Set(2, guard);
  }
  // These tables are static and outlive the test, so a row left here would change the limits and
  // camps seen by the next one. The base class clears the NPC, talk, voice and task tables itself.
  void TearDown() override {
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Clear();
    Config::ActivityOverview::ActivityConfigDic.Clear();
    Config::CampBaseData::CampBaseDataConfigDic.Clear();
    Config::CampExpTaskData::CampExpTaskDataConfigDic.Clear();
    Config::CampEscortTaskData::CampEscortTaskDataConfigDic.Clear();
    Config::CampEscortTaskData::CampLineIDEscortTaskDataConfigDic.Clear();
    Config::CampData::CampDataConfigDic.Clear();
    Config::CampExchangeData::CampExchangeDataConfigDic.Clear();
    NpcMapFixture::TearDown();
  }

  // A camp member of camp 2 on task `count` (current task `taskId`), on
  // the escort line 7 with transport 70.
  static void JoinCamp(int32_t count, int32_t taskId) {
    // Builds a whole new camp record and puts it in place of the user's current one. A setup that
    // wants a deviating field must therefore call this first and change the field afterwards.
    auto camp = std::make_shared<Model::UserCampData>(Pb::UserCampData());
    camp->Campid = 2;
    Pb::UserCampTaskData task;
    camp->CampTaskData = std::make_unique<Model::UserCampData::UserCampTaskData>(task);
    camp->CampTaskData->Count = count;
    camp->CampTaskData->TaskId = taskId;
    camp->CampTransportData = std::make_unique<Model::UserCampData::UserCampTransportData>();
    camp->CampTransportData->TransId = 70;
    camp->CampTransportData->TransLineID = 7;
    Model::User::Me->m_CampData = camp;
  }
  static void SetRound(int32_t round) {
    // A fresh state object replaces the old one, so round 0 here means a state that exists and has
    // no round, which differs from the null state the case loop resets to.
    Model::User::Me->m_TaskSecurityStateData = std::make_shared<Model::TaskSecurityState>(Pb::TaskSecurityState());
    Model::User::Me->m_TaskSecurityStateData->Round = round;
  }
  static void OnEscort(bool on) {
    Player* me = Me();
    // The transport part is created on first use and kept; later calls only flip its flag. Me() is
    // not null here because the fixture's SetUp waits until the own role is on the map.
    if (!me->m_CampTransData) me->m_CampTransData = std::make_unique<CampTrans>(me);
    me->m_CampTransData->IsInCampTrans = on;
  }

  // A snapshot of the listed windows' class names, in list order and with duplicates kept. The
  // case loop compares such snapshots to tell what a call opened and whether the list is back
  // where it began.
  std::vector<std::string> Types() const {
    std::vector<std::string> out;
    for (const auto& info : WindowManager::Instance()->_winInfoList) out.push_back(info->Type());
    return out;
  }
};

// Runs the table row by row: reset the user, push an NPC that has the one function, run the setup,
// take snapshots of windows and tips, call OpenNpcShop, and compare what is new with the row. Each
// row must leave the window list as it found it, since the next one starts from there.
TEST_F(NpcShopTest, EveryShopTypeOpensItsWindowSendsItsRequestOrTipsWhy) {
  // Left-out fields are expectations too: an empty window means that no new window may open, an
  // empty tip that no new tip may show, and an unset request that neither of the two known
  // requests may be sent. Only an empty shown or record skips its check.
  struct Case {
    const char* name;
    Type type;
    int32_t kind = 4;
    int64_t npcId = 50;  // the NPC's map id; the table id is the same
    std::function<void()> setup{};
    std::string window{};             // the class of the window that opens
    std::string tip{};                // the tip shown
    std::optional<uint32_t> request{};// the message sent
    std::string shown{};              // a node the open dialogue shows
    std::function<void(WindowManager::WindowInfo&)> record{};
  };
  // The inner lambda captures by value because it is stored in the table and runs long after this
  // helper has returned.
  auto cover = [](bool shown) { return [shown](WindowManager::WindowInfo& r) { EXPECT_EQ(r.Show_cover_back(), shown); }; };
  // Compares count and order as well as values. The ASSERT leaves only this lambda, and an element
  // that is not an int32_t makes any_cast throw.
  auto ints = [](std::vector<int32_t> want) {
    return [want](WindowManager::WindowInfo& r) {
      const auto* values = std::any_cast<std::vector<std::any>>(&r.Param());
      ASSERT_NE(values, nullptr);
      std::vector<int32_t> got;
      for (const auto& v : *values) got.push_back(std::any_cast<int32_t>(v));
      EXPECT_EQ(got, want);
    };
  };
  const uint32_t kSecurity = PbID::ToUInt(PbID::Message::TaskStartSecurityTask);
  const uint32_t kExpPanel = PbID::ToUInt(PbID::Message::CampOpenExpTaskPanelReq);
  // The first eight rows give only a name and a type, so they expect the call to have no visible
  // effect. Where a limit or a place matters, rows come in groups that differ in one condition,
  // such as the arena at level 19 and at 20.
  const Case cases[] = {
      {"NULL", Type::NULL_},
      {"talk", Type::talk},
      {"Challange", Type::Challange},
      {"BusStation", Type::BusStation},
      {"GOFight", Type::GOFight},
      {"FamilyShow", Type::FamilyShow},
      {"ToRob", Type::ToRob},
      {"COUNT", Type::COUNT},
      {"arena below its level", Type::arena, 4, 50, [] { Model::User::Me->SetLv(19); }, "", Said("10002")},
      {"arena at its level", Type::arena, 4, 50, {}, "WinDuelCenter", "", {}, "", cover(true)},
      {"running",
       Type::running,
       4,
       50,
       {},
       "WinNpcDialog",
       "",
       {},
       "DialogTalk/ShowRunLvl",
       [](WindowManager::WindowInfo& r) {
         const auto& values = std::any_cast<const std::vector<std::any>&>(r.Param());
         ASSERT_EQ(values.size(), 3u);
         // The id is 50 because the loop overwrites npc->id with the table id before the call.
         EXPECT_EQ(std::any_cast<int32_t>(values[0]), 50);
         EXPECT_EQ(std::any_cast<std::string>(values[1]), Text("-100705"));
         EXPECT_FALSE(r.Show_cover_back());
       }},
      {"security, no round", Type::security, 4, 50, [] { SetRound(0); }, "", "", kSecurity},
      {"security, a round", Type::security, 4, 50, [] { SetRound(1); }, "WinSecurityTask", "", {}, "", cover(true)},
      {"Appraisal", Type::Appraisal, 4, 50, {}, "WinPetAppraisal", "", {}, "", cover(true)},
      {"Gashapon", Type::Gashapon, 4, 50, {}, "WinGashapon"},
      {"shop", Type::shop, 4, 50, {}, "WinShopCenter", "", {}, "", cover(true)},
      {"rank", Type::rank, 4, 50, {}, "WinRank", "", {}, "", cover(false)},
      {"mail", Type::mail, 4, 50, {}, "WinSocial", "", {}, "", ints({1, 0})},
      {"club below its level", Type::club, 4, 50, {}, "", Localization::StrFormat("-300341", 30)},
      {"club",
       Type::club,
       4,
       50,
       [] { Model::User::Me->SetLv(30); },
       "WinClubEmblem",
       "",
       {},
       "",
       [](WindowManager::WindowInfo& r) { EXPECT_EQ(std::any_cast<int32_t>(r.Param()), 1); }},
      {"Open, an air drop below its level", Type::Open, 9, 50, {}, "", Localization::StrFormat("-300513", 25)},
      // A box's pickup shows its bar.
      {"Open, an air drop", Type::Open, 9, 50, [] { Model::User::Me->SetLv(25); }, "WinChestProcess"},
      {"Open, a transport chest", Type::Open, 12, 50, {}, "WinChestProcess"},
      {"Open, another kind", Type::Open, 4},
      {"AirDropExchange", Type::AirDropExchange, 4, 50, {}, "WinAirDropExchange", "", {}, "", cover(true)},
      {"Quay",
       Type::Quay,
       4,
       50,
       {},
       "WinShip",
       "",
       {},
       "",
       [](WindowManager::WindowInfo& r) {
         // The parameter must refer to the very NPC that was asked. The lookup goes by the map
         // key, so it still finds the NPC after the loop has changed its id field.
         EXPECT_EQ(std::any_cast<engine::Ref<NPC>>(r.Param()).get(), CharacterManager::Singleton().GetNpcById(MapNpcKey(50)));
       }},
      {"Quay while the ferry window is open", Type::Quay, 4, 50,
       [] {
         // The ferry window opens in the setup and so belongs to the snapshot taken before the
         // call. Naming it as the expected window then means that it stays the only one: no ship
         // window may join it, and the tip must show.
         WindowManager::Instance()
             ->CreateWindow(BundlePath::teleport_ui, MainWinFile::SailingFerries, "WinSailingFerries")
             ->Open();
       },
       "WinSailingFerries", Said("-300262")},
      {"Pepsihouse", Type::Pepsihouse, 4, 50, {}, "WinMysteryshop", "", {}, "", ints({1, 1})},
      {"Experience without a camp", Type::Experience, 4, 50, {}, "", Said("-300002")},
      {"Experience at the task number", Type::Experience, 4, 50, [] { JoinCamp(3, 0); }, "", "", kExpPanel},
      {"Experience one above", Type::Experience, 4, 50, [] { JoinCamp(4, 0); }, "WinCampTask", "", {}, "", cover(true)},
      {"Experience with a current task", Type::Experience, 4, 50, [] { JoinCamp(1, 9); }, "WinCampTask"},
      {"Experience without its camp's task row", Type::Experience, 4, 50,
       [] {
         // Count 4 and task 9 would each open the task window for camp 2. Camp 5 has no task row,
         // so neither a window nor a tip is expected.
         JoinCamp(4, 9);
         Model::User::Me->m_CampData->Campid = 5;
       }},
      {"prestige without a camp", Type::prestige, 4, 60, {}, "", Said("-300264")},
      {"prestige at the camp shop",
       Type::prestige,
       4,
       60,
       [] { JoinCamp(1, 0); },
       "WinMysteryshop",
       "",
       {},
       "",
       ints({2, 21})},
      {"prestige elsewhere", Type::prestige, 4, 61, [] { JoinCamp(1, 0); }, "", Said("-300263")},
      {"Guard at the camp guard",
       Type::Guard,
       4,
       61,
       [] { JoinCamp(1, 0); },
       "WinCampExchange",
       "",
       {},
       "",
       cover(false)},
      {"Guard elsewhere", Type::Guard, 4, 60, [] { JoinCamp(1, 0); }, "", Said("-300263")},
      {"transfer", Type::transfer, 4, 50, {}, "", Said("-300266")},
      {"transport without a camp", Type::transport, 4, 60, {}, "", Said("-300264")},
      {"transport at the accepting NPC",
       Type::transport,
       4,
       60,
       [] { JoinCamp(1, 0); },
       "WinCampMateriel",
       "",
       {},
       "",
       [](WindowManager::WindowInfo& r) { EXPECT_EQ(ModeOf(r), 1); }},
      {"transport on the escort at the accepting NPC", Type::transport, 4, 60,
       [] {
         JoinCamp(1, 0);
         OnEscort(true);
       },
       "", Said("-300269")},
      {"transport on the escort at the hand-in NPC",
       Type::transport,
       4,
       61,
       [] {
         JoinCamp(1, 0);
         OnEscort(true);
       },
       "WinCampMateriel",
       "",
       {},
       "",
       [](WindowManager::WindowInfo& r) { EXPECT_EQ(ModeOf(r), 2); }},
      {"transport off the escort at the hand-in NPC", Type::transport, 4, 61, [] { JoinCamp(1, 0); }, "",
       Said("-300270")},
      {"transport on a line without its row", Type::transport, 4, 60,
       [] {
         JoinCamp(1, 0);
         Model::User::Me->m_CampData->CampTransportData->TransLineID = 8;
       }},
      {"transport on the escort without its row", Type::transport, 4, 61,
       [] {
         JoinCamp(1, 0);
         OnEscort(true);
         Model::User::Me->m_CampData->CampTransportData->TransId = 71;
       }},
      {"Domestication",
       Type::Domestication,
       4,
       50,
       {},
       "WinPetAppraisal",
       "",
       {},
       "",
       [](WindowManager::WindowInfo& r) {
         // Appraisal opens the same window class, so the parameter is what tells the two functions
         // apart. The cast needs the exact enum type; a plain int would throw.
         EXPECT_EQ(std::any_cast<WinPetAppraisal::Menu_Type>(r.Param()), WinPetAppraisal::Menu_Type::Train);
       }},
      {"FamilyTask", Type::FamilyTask, 4, 50, {}, "WinGuildTask", "", {}, "", cover(true)},
      {"LightHouse below its level", Type::LightHouse, 4, 50, {}, "", Said("-1005337")},
      {"LightHouse",
       Type::LightHouse,
       4,
       50,
       [] { Model::User::Me->SetLv(21); },
       "WinLightHouse",
       "",
       {},
       "",
       cover(false)},
  };

  // The ranking NPC's screen looks for its studio camera, which the test
  // bundles do not carry.
  ExpectError("RankCamera not found");
  // Taken once before the first case. Windows outside this list are closed after each case, and
  // the list must equal it again, order included, before the next one starts.
  const auto baseline = Types();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what earlier setups left behind, for example level 19 from the arena row or 25 from
    // the air drop row.
    Model::User::Me->SetLv(20);
    Model::User::Me->m_CampData.reset();
    Model::User::Me->m_TaskSecurityStateData.reset();
    OnEscort(false);
    server_->ClearReceived();
    // Row files the new row under its id, replacing that of an earlier case with the same NPC id.
    // The kind is set before Push so that the NPC is created with it.
    auto row = Row(static_cast<int32_t>(c.npcId), {static_cast<int32_t>(c.type)});
    row->npc_type = c.kind;
    // At x = 40 the NPC is far outside its range of 5 around the own role at 0, so the entrance
    // window does not open by itself and get counted as the function's window.
    NPC* npc = Push(c.npcId, *row, 40);
    ASSERT_NE(npc, nullptr);
    npc->id = c.npcId;  // the camp lists name NPCs by their table ids
    if (c.setup) c.setup();
    Pump([] { return false; }, 2);  // windows the setup opened are up
    const auto before = Types();
    const auto tipsBefore = TipTexts();

    npc->OpenNpcShop(c.type);

    if (c.request) {
      EXPECT_TRUE(Pump([&] { return !server_->ReceivedAs<Pb::Task_StartSecurityTask>(ClientType::Game, *c.request).empty(); }));
    }
    if (!c.window.empty()) {
      EXPECT_TRUE(Pump([&] { return WindowManager::Instance()->GetWindow(c.window) != nullptr; }));
    }
    // Two further frames give an unexpected second window or a late tip the chance to appear
    // before the lists are compared.
    Pump([] { return false; }, 2);
    std::vector<std::string> opened;
    for (const auto& t : Types())
      if (std::find(before.begin(), before.end(), t) == before.end()) opened.push_back(t);
    // Nothing new may open if the row names no window, or if the named one was already listed
    // before the call, as in the ferry case.
    if (c.window.empty() || std::find(before.begin(), before.end(), c.window) != before.end()) {
      EXPECT_TRUE(opened.empty()) << (opened.empty() ? "" : opened[0]);
    } else {
      // Compares the whole list, so a second window beside the right one fails too.
      EXPECT_EQ(opened, std::vector<std::string>{c.window});
      auto record = Listed(c.window);
      if (record && c.record) c.record(*record);
    }
    std::vector<std::string> tips = TipTexts();
    // Removes one occurrence for each earlier tip instead of every equal text: with one "-300263"
    // tip before and two after, one remains and counts as new. A tip that has gone meanwhile is
    // simply not found.
    for (const auto& t : tipsBefore)
      if (auto it = std::find(tips.begin(), tips.end(), t); it != tips.end()) tips.erase(it);
    EXPECT_EQ(tips, c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
    if (!c.shown.empty()) { EXPECT_TRUE(DialogShows(c.shown.c_str())); }
    if (!c.request) {
      // Other messages to the game server are allowed; only the two requests that the table knows
      // are ruled out.
      for (const auto& p : server_->Received(ClientType::Game))
        EXPECT_TRUE(p.id != kSecurity && p.id != kExpPanel) << p.id;
    }
    // Close what opened and remove the NPC for the next case.
    for (auto info : std::vector(WindowManager::Instance()->_winInfoList))
      if (std::find(baseline.begin(), baseline.end(), info->Type()) == baseline.end()) info->Close();
    ASSERT_TRUE(npcs_->Remove({c.npcId}));
    // NPC ids 50, 60 and 61 return in later cases. Without this wait the next Push could find the
    // old NPC under the same key and hand it back at once.
    ASSERT_TRUE(Pump([&] { return CharacterManager::Singleton().GetNpcById(MapNpcKey(c.npcId)) == nullptr && Types() == baseline; }));
  }
}

TEST_F(NpcShopTest, AHiddenLightHouseWindowIsShownAgainNotMadeAnew) {
  // One level below this the function only shows its refusal tip, and there would be no window to
  // hide.
  Model::User::Me->SetLv(21);
  NPC* npc = Push(70, *Row(70, {34}), 40);
  npc->OpenNpcShop(Type::LightHouse);
  ASSERT_TRUE(Pump([&] { return WindowManager::Instance()->GetWindow("WinLightHouse") != nullptr; }));
  MainWin* light = WindowManager::Instance()->GetWindow("WinLightHouse");
  // Hides the window without closing it, so the manager still lists it when the function is asked
  // a second time.
  light->gameObject()->SetActive(false);
  npc->OpenNpcShop(Type::LightHouse);
  // Read without a frame in between: the second call itself has to switch the window back on.
  EXPECT_TRUE(light->gameObject()->activeSelf());
  // Leaves three frames for a second window to come up; the pointer comparison after it then shows
  // that the manager still returns the first one.
  Pump([] { return false; }, 3);
  EXPECT_EQ(WindowManager::Instance()->GetWindow("WinLightHouse"), light);
}

TEST_F(NpcShopTest, ClubAndBattleStartTheBattleOfTheNpc) {
  auto row = Row(80, {17});
  row->npc_type = 10;
  NPC* boss = Push(80, *row, 40);
  boss->OpenNpcShop(Type::Battle);
  // The count is read straight after the call, so the message box has to exist by the time
  // OpenNpcShop returns. The ASSERT demands exactly one.
  ASSERT_EQ(Boxes().size(), 1u);
}

}  // namespace
}  // namespace maptest
