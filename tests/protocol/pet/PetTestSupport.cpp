/*
 * Builds the world a pet controller test runs in: a player record with four pets, a local game
 * server, a client that has logged in, and recorders for views and events. SetUp puts
 * registrations, window doubles and listeners in place first and connects last, returning once the
 * role has entered. A test then sends a packet from the server, steps the client until a named
 * view is called, and checks the shared trace, which keeps views and events in the order they
 * came. TearDown releases client, server and config rows, because the managers and tables are
 * static and outlive a fixture.
 */
#include "PetTestSupport.h"

#include <chrono>

#include "model/Pet.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "protocol/pet/NDCPractice.h"
#include "engine/core/ComponentRegistry.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/User.h"
#include "model/UserStatics.h"
#include "support/RecordGlobalEvents.h"
#include "tables/ItemTables.h"
#include "tables/ZCrystalTables.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/HeartbeatTicker.h"
#include "net/Messenger.h"
#include "net/NetClock.h"
#include "net/NetDataControllerManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace pettest {

// Built once on the first call, so the reference stays valid afterwards. SetUp makes one recording
// view per entry; a view name left out here is not traced, and SendUntilView cannot see it, unless
// a fixture adds its own view as PracticeTest does.
const std::vector<std::string>& ViewNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (std::string_view name : {
        NDCPet::kRevPetRefreshIndivi.name, NDCPet::kRevPetRefreshCharistic.name,
        NDCPet::kRevPetReplaceCharistic.name, NDCPet::kRevPetRefreshCharacter.name,
        NDCPet::kRevPetReplaceCharacter.name, NDCPet::kRevPetUnlockSkill.name, NDCPet::kRevPetUpgradeSkill.name,
        NDCPet::kRevPetUpgradeSkillMax.name, NDCPet::kRevPetReplaceBattleSkill.name,
        NDCPet::kRevPetLearnMCSkill.name, NDCPet::kRevPetUnlockMcSkillSolt.name, NDCPet::kRevPetUpgradeStar.name,
        NDCPet::kRevPetUpgradeStage.name, NDCPet::kRevPetEvo.name, NDCPet::kRevPetAwake.name,
        NDCPet::kRevPetBattleAttrsChanged.name, NDCPet::kRevPetTakeOnEquip.name, NDCPet::kPetEquipLvUpResponse.name,
        NDCPet::kPetEquipStreng.name, NDCPet::kEquipSloveResponse.name, NDCPet::kRevPetEquipCrystal.name,
        NDCPet::kRevPetEquipCrystalList.name, NDCPet::kRevPetZcrystalUpLv.name,
        NDCPet::kRevPetBattlePosChangedNotify.name, NDCPet::kRevPetBattleSkillPosChangedNotify.name,
        NDCPet::kRevPetSetPetBattle.name, NDCPet::kRevPetFateChangedNotify.name, NDCPet::kRevPetUseAddExpItem.name,
        NDCPet::kRevPetExpChangedNotify.name, NDCPet::kRevPetCreatedNotify.name, NDCPet::kRevPetFollowNotify.name,
        NDCPet::kRevPetFollowChangedNotify.name, NDCPet::kRevPetPowerChangedNotify.name,
        NDCPet::kRevPetRemovedNotifyBefore.name, NDCPet::kRevPetRemovedNotify.name,
        NDCPet::kRevBattleConPetAttrsChangedNotify.name, NDCPet::kRevBattleConPetPowerChangedNotify.name,
        NDCPet::kRevPetSetMcSkillLockData.name, NDCPet::kRevPetIndentify.name, NDCPet::kRevPetInherit.name,
        NDCPet::kRevBagExpandResult.name, NDCPet::kRevPetInFamilyChangeNotify.name,
        NDCPet::kRevPetAbandonResponse.name, NDCPet::kRevPetSkillStateChangedNotify.name,
        NDCPet::kRevPetDegradationResponse.name, NDCPet::kRevPetRebornResponse.name,
        NDCPet::kRevPetUsePracticeItemResponse.name, NDCPet::kRevPetChampionChangedNotify.name})
      out.emplace_back(name);
    return out;
  }();
  return names;
}

namespace {
// The pet events: 34 and 43 to 60.
std::vector<int> PetEvents() {
  std::vector<int> out = {34};
  // The upper bound is inclusive: 18 events from this loop and 34 in front make 19 entries.
  for (int e = 43; e <= 60; ++e) out.push_back(e);
  return out;
}
}  // namespace

// Pets and line-ups go through the record builder, while bag rows are added straight to the merged
// message at the end.
Pb::User PetTest::FixtureUser() {
  fixtures::PlayerRecordBuilder builder(42, "Ash");
  // Pet 5 carries the detail: battle skills, one unlocked skill, a piece of equipment and two
  // crystals. Pets 6, 7 and 8 stay plain.
  Pb::Pet a = fixtures::PetRecord(5, 1, 10, 500);
  a.add_battleskills("s1");
  a.add_battleskills("s2");
  a.add_battleskillpos(true);
  a.add_battleskillpos(false);
  a.add_mcskills(0);
  a.add_mcskills(-1);
  a.add_mcskillslockdata(false);
  Pb::PetSkill* skill = a.add_skills();
  skill->set_id("s1");
  skill->set_lv(3);
  skill->set_unlock(true);
  a.set_isindentify(true);
  Pb::Pet b = fixtures::PetRecord(6, 2, 11, 600);
  b.set_isindentify(true);
  Pb::Pet c = fixtures::PetRecord(7, 1, 12, 700);
  c.set_isindentify(true);
  Pb::Pet d = fixtures::PetRecord(8, 1, 3, 80);
  d.set_isindentify(false);
  // These ids must match the bag rows made below, which name pet 5 as the wearer in return. Change
  // both sides together.
  a.set_equipid(900);
  (*a.mutable_crystalids())[0] = 901;
  (*a.mutable_crystalids())[1] = 902;
  builder.Pet(a).Pet(b).Pet(c).Pet(d);
  // Pets 7 and 8 stand in neither line-up, so tests have held pets outside both.
  builder.LineUp(1, {5, 0, -1}).LineUp(2, {6, -1});
  Pb::User user = fixtures::AccountScript::FullUser(42, "Ash");
  // A protobuf merge appends repeated fields and overwrites the singular ones the builder has set,
  // so the built record is laid over the full account record.
  user.MergeFrom(builder.Build());
  // Equipment 900 (worn by pet 5) and 903, crystals 901 and 902 (pet 5's
  // slots 0 and 1) and 904; the item rows' kinds do not matter to the bag.
  auto equipment = [&user](int32_t instance, int32_t wearer) {
    // Instance and config id are written twice, in this info and in the bag row that carries it
    // serialised in dataex, so the two must agree. A wearer of 0 leaves the piece unworn.
    Pb::EquipInfo info;
    info.set_instid(instance);
    info.set_configid(1001);
    info.set_upgradelv(3);
    info.set_petid(wearer);
    auto* item = user.mutable_userbag()->add_nopileitemslist();
    item->set_configid(1001);
    item->set_instanceid(instance);
    item->set_num(1);
    item->set_dataex(info.SerializeAsString());
  };
  auto crystal = [&user](int32_t instance, int32_t wearer) {
    // No instance id is set in the crystal info; the row's instanceid is what pet 5's crystal
    // slots refer to.
    Pb::ZCrystalItem info;
    info.set_curlv(1);
    info.set_petid(wearer);
    auto* item = user.mutable_userbag()->add_zcrystallist();
    item->set_configid(1002);
    item->set_instanceid(instance);
    item->set_num(1);
    item->set_dataex(info.SerializeAsString());
  };
  equipment(900, 5);
  equipment(903, 0);
  crystal(901, 5);
  crystal(902, 5);
  crystal(904, 0);
  // Set after the merge, so these values win over whatever the merged records held.
  user.set_nick("Ash");
  user.set_lv(20);
  return user;
}

void PetTest::SetUp() {
  SamplePackageFixture::SetUp();
  UsePackage(PackageFolder::Build);
  ClientNetManager::SetHeartbeatTicker(std::make_shared<Net::SteppedHeartbeatTicker>());
  // Network time follows the test runtime until TearDown returns it to the steady clock.
  Net::NetClock::FollowRuntime(runtime());
  GlobalEvent::InitEventStrings();
  SDKInterface::Init();
  SDKInterface::RegisterTypes();
  RegisterWindowTypes();
  NDCAccount::Register();
  NDCPet::Register();
  NDCPractice::Register();
  // The pet screens' own tests register the real windows before.
  if (!engine::ComponentRegistry::Find("WinPet")) engine::ComponentRegistry::Register<PetHubDouble>("WinPet");
  if (!engine::ComponentRegistry::Find(NDCPet::kGashaponClass))
    engine::ComponentRegistry::Register<GachaDouble>(NDCPet::kGashaponClass);
  if (!engine::ComponentRegistry::Find("WinPetBagChoose"))
    engine::ComponentRegistry::Register<PetChooserDouble>("WinPetBagChoose");
  // A fatal failure inside a helper only ends that helper. The macro makes SetUp return too,
  // instead of going on without a bundle loader.
  ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  // Network work is done at the start of a frame, so a packet is handled only while the test
  // steps. The manager is looked up each time and checked for null, so the hook holds no pointer
  // past Shutdown.
  runtime().AddFrameHook(engine::FramePhase::BeginFrame, [] {
    if (auto* net = ClientNetManager::Instance()) net->Update();
  });
  // The rows of the bag's equipment and crystal items.
  for (int32_t id : {1001, 1002}) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_type = id == 1001 ? 3 : 4;
    Config::PropData::PropConfigDic.Set(id, row);
  }
  // The script is built on a reference to the server, so the server comes first and TearDown
  // releases the two in reverse.
  server_ = std::make_unique<fixtures::GameServer>();
  script_ = std::make_unique<fixtures::AccountScript>(*server_);
  fixtures::AccountScript::Account acc;
  acc.roles = {fixtures::AccountScript::Role(42, "Ash", 20)};
  script_->SetDefaultAccount(acc);
  // EnterUser is virtual and called here rather than in the constructor, so a derived fixture's
  // override takes effect. The record must be set before the client connects.
  script_->SetUser(EnterUser());
  // Login runs as a chain: the accepted version makes the client send its login, and the
  // enter-game event further down raises entered_. Both listeners must be in place before Connect.
  Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                   if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                     a->SendLogin("acc", "code");
                                 }));
  SDKHooks::serverInfo = [] { return std::optional<SDKServerInfo>(SDKServerInfo{7, "seven", "127.0.0.1", 0}); };
  Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
  engine::testing::RecordGlobalEvents(trace_, PetEvents());
  // Comes after the Register calls and before the view loop, which already needs pet().
  NetDataControllerManager::Singleton().InitModels();
  Step();
  viewObject_ = engine::SceneObject::Create("pet views");
  // views_ holds bare pointers to components of this object, so it has to survive scene changes.
  engine::DontDestroyOnLoad(viewObject_);
  for (const auto& name : ViewNames()) {
    // Each name gets a component of its own, so lastArg can find a view by name and read only that
    // view's arguments.
    auto* view = viewObject_->AddComponent<RecordingView>();
    view->trace = trace_;
    view->Listen(name);
    views_.push_back(view);
    pet()->AddView(name, viewObject_);
  }
  ClientNetManager::Singleton().GetClient(ClientType::Game)->Connect("127.0.0.1", server_->port(ClientType::Game));
  // Waits for the event and the player together, because tests dereference Model::User::Me without
  // a check.
  ASSERT_TRUE(Pump([this] { return entered_ > 0 && Model::User::Me; })) << "the role did not enter";
  ClearTrace();
}

// Needs an entered player. The window appears only after some steps, so a null return means it did
// not come up in the steps given.
MainWin* PetTest::OpenForPet5(MainWinFile file, const std::string& type) {
  auto info = manager().CreateWindow(BundlePath::pet_ui, file, type);
  info->SetParam(std::any(Model::User::Me->GetPet(5)));
  info->Open();
  StepUntil([&] { return info->Win() != nullptr; });
  StepWithIo(2);
  return info->Win();
}

// A null object gives the same answer as one without a label, while a label with empty text gives
// an empty string.
std::string PetTest::LabelOf(engine::SceneObject* object) {
  auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
  return label ? label->text() : "<none>";
}

// The first call either copies the values of the existing row or adds a new row under key 1; later
// calls return that same row. The caller edits the row itself, not the saved copy.
Config::GameConstant& PetTest::Constants() {
  if (!constantsRow_) {
    constantsRow_ = Config::GameConstant::GetItemDefault();
    if (constantsRow_) {
      constantsSaved_ = *constantsRow_;
    } else {
      constantsRow_ = std::make_shared<Config::GameConstant>();
      Config::GameConstant::GameConstantConfigDic.Set(1, constantsRow_);
      constantsAdded_ = true;
    }
  }
  return *constantsRow_;
}

PetTest::PetTest() { Model::RegisterUserStatics(); }

// Models are cleared before the network shuts down, and the client is gone before the server it
// was connected to.
void PetTest::TearDown() {
  if (constantsAdded_) Config::GameConstant::GameConstantConfigDic.Clear();
  // Restoring values and dropping an added row exclude each other, since Constants records only
  // one of the two.
  if (constantsRow_ && constantsSaved_) *constantsRow_ = *constantsSaved_;
  NetDataControllerManager::Singleton().ClearModels(false);
  ClientNetManager::Shutdown();
  ClientNetManager::SetHeartbeatTicker(nullptr);
  Net::NetClock::UseSteadyClock();
  script_.reset();
  server_.reset();
  SamplePackageFixture::TearDown();
  // These tables are static: items 1001 and 1002 from SetUp, or crystal rows put in by a test,
  // would otherwise reach the next test.
  Config::PropData::PropConfigDic.Clear();
  Config::ZCrystalMain::ZCrystalMainConfigDic.Clear();
  Config::ZCrystaAdd::ZCrystaAddConfigDic.Clear();
}

NDCPet* PetTest::pet() { return NetDataControllerManager::Singleton().GetModel<NDCPet>(); }

// Matches whole entries since the last ClearTrace, so counts taken on either side of a clear
// cannot be compared.
int PetTest::viewCalls(const std::string& view) const {
  int n = 0;
  for (const auto& entry : *trace_) n += entry == view ? 1 : 0;
  return n;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
// Order is kept.
std::vector<std::string> PetTest::events() const {
  std::vector<std::string> out;
  for (const auto& entry : *trace_)
    if (entry.rfind("event:", 0) == 0) out.push_back(entry);
  return out;
}

bool PetTest::SendUntilView(uint32_t id, const google::protobuf::Message& msg, const std::string& view,
                            uint32_t errcode) {
  const std::string bytes = msg.SerializeAsString();
  return SendRawUntilView(id, std::vector<uint8_t>(bytes.begin(), bytes.end()), view, errcode);
}

bool PetTest::SendRawUntilView(uint32_t id, const std::vector<uint8_t>& body, const std::string& view,
                               uint32_t errcode) {
  // Counted before sending, so earlier calls do not satisfy the wait: with two calls already
  // traced, it waits for a third. False means the send failed or the view was not called in time.
  const int before = viewCalls(view);
  if (!server_->Send(ClientType::Game, id, body, errcode)) return false;
  return Pump([&] { return viewCalls(view) > before; });
}

// Takes neither id nor error code and waits for nothing; the caller has to step the client
// afterwards.
bool PetTest::Write(const std::vector<uint8_t>& bytes) { return server_->Write(ClientType::Game, bytes); }

MainWin* PetTest::OpenStandIn(const std::string& type) {
  auto info = manager().CreateWindow(BundlePath::ui, MainWinFile::pet, type);
  info->Open();
  StepUntil([&] { return info->Win() != nullptr; });
  return info->Win();
}

}  // namespace pettest
