/*
 * Logs a role in against the fake server and gives the boss tests their means to send, wait and
 * look. SetUp installs the listeners that carry the login on: an accepted version sends the login,
 * and entering the game raises entered_. EnterGame prepares the account, connects and pumps until
 * that counter moves, so it depends on SetUp. One probe hangs on each of the three controllers
 * under all the view names, and Deliver waits on a probe's count to know that a notice has been
 * handled.
 */
#include "BossFixture.h"

#include "battle/boss/RegisterBossTypes.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/task/NDCTask.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "home/WinHome.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "fixtures/gameserver/NpcScript.h"
#include "tables/NpcTables.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/boss/BossRoom.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace bosstest {

// The receivers are made from the same name list that SetUp passes to AddView, so a name added to
// the list is both registered and received.
void ViewProbe::Awake() {
#define BOSS_VIEW_RECEIVE(name) Receive(#name, &ViewProbe::name);
  BOSS_VIEW_NAMES(BOSS_VIEW_RECEIVE)
#undef BOSS_VIEW_RECEIVE
}

void BossFixture::SetUp() {
  AccountFixture::SetUp();
  // A failed ASSERT in the base set-up returns only from that function; without this check the
  // code below would go on with a server_ that may not exist.
  if (HasFatalFailure()) return;
  boss_ = std::make_unique<fixtures::BossScript>(*server_);
  Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                   if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                     a->SendLogin("ash", "code");
                                 }));
  Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));

  NetDataControllerManager::Singleton().InitModels();
  const std::pair<NetDataController*, ViewProbe**> probes[] = {
      {world(), &worldProbe_}, {club(), &clubProbe_}, {lightHouse(), &lightProbe_}};
  for (const auto& [controller, probe] : probes) {
    ASSERT_NE(controller, nullptr);
    engine::SceneObject* view = engine::SceneObject::Create("BossViews");
    *probe = view->AddComponent<ViewProbe>();
#define BOSS_VIEW_ADD(name) controller->AddView(#name, view);
    // Each probe takes all the names, even those its controller has no use for. That lets a test
    // show that a call did not come through the wrong controller.
    BOSS_VIEW_NAMES(BOSS_VIEW_ADD)
#undef BOSS_VIEW_ADD
  }
  Step();
}

void BossFixture::RegisterTypes() {
  RegisterBossTypes();
  WinHome::Register();
  NDCTask::Register();
  engine::ComponentRegistry::Register<ViewProbe>("ViewProbe");
  ActorWorld::Install(std::make_unique<TestWorld>());
  // The field is static and keeps the last test's value, so it is put back here.
  TestWorld::mapType = 1;
}

void BossFixture::TearDown() {
  if (CharacterManager::Exists()) CharacterManager::Destroy();
  Config::NPCData::NPCDataConfigDic.Clear();
  // The models go before the boss script that answers them.
  NetDataControllerManager::Singleton().ClearModels(false);
  boss_.reset();
  AccountFixture::TearDown();
  Config::UnlockPreviewData::UnlockPreviewDataConfigs.Clear();
}

void BossFixture::EnterGame(int32_t level) {
  fixtures::AccountScript::Account acc;
  acc.roles = {fixtures::AccountScript::Role(kRole, "Ash", level)};
  script_->SetDefaultAccount(acc);
  Pb::User user = fixtures::AccountScript::FullUser(kRole, "Ash");
  user.set_lv(level);
  user.set_diamond(100);
  // Called after the defaults are filled in, so an override can replace the level or the diamonds
  // as well.
  DressUser(user);
  script_->SetUser(user);
  auto& net = ClientNetManager::Singleton();
  // Connecting sets the login going, so the account and the user must already be in the script.
  net.GetClient(ClientType::Game)->Connect("127.0.0.1", server_->port(ClientType::Game));
  ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "role 42 did not enter";
  auto map = net.GetClient(ClientType::Map);
  map->Connect("127.0.0.1", server_->port(ClientType::Map));
  ASSERT_TRUE(Pump([&] { return map->connected(); }));
  // Set by hand, as no login is made on the map connection here.
  map->authenticated = true;
  ASSERT_TRUE(Pump([&] { return server_->connected(ClientType::Map); }));
}

WinHome* BossFixture::OpenHud(int32_t mapType) {
  WindowManager::Instance()
      ->CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
      ->SetParam(std::any(mapType))
      .SetShowCoverBack(false)
      .Open();
  if (!Pump([] { return WinHome::OpenedHome && WinHome::OpenedHome->PlugsDone(); })) return nullptr;
  return WinHome::OpenedHome.get();
}

NPC* BossFixture::PlaceBossNpc(int32_t npcType, const Pb::NpcCommonBossData& record) {
  // One table row per kind: 20 gives 9520. Placing the same kind again replaces the row, while the
  // NPC's own id still counts up.
  const int32_t proto = 9500 + npcType;
  auto row = std::make_shared<Config::NPCData>(proto);
  row->npc_type = npcType;
  row->height = 2;
  row->radius = 0.5f;
  row->npc_position = Config::Array<float>({0, 0, 0});
  Config::NPCData::NPCDataConfigDic.Set(proto, row);
  return CharacterManager::Singleton().CreateServerNpc(
      fixtures::NpcScript::Npc(++placedNpcs_, proto, 0, 0, record.SerializeAsString()));
}

void BossFixture::Advance(double seconds) {
  // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1, and without
  // it one second would take eleven steps. A part step is rounded up, so 0.25 takes three.
  for (double t = 0; t < seconds - 1e-9; t += 0.1) Step(0.1);
}

void BossFixture::Deliver(ClientType kind, PbID::MessageId id, const google::protobuf::Message& message,
                          ViewProbe* probe, const std::string& view) {
  // Taken before sending, so that earlier calls of the same view can't end the wait.
  const int before = probe->Count(view);
  ASSERT_TRUE(server_->SendMessage(kind, id, message));
  ASSERT_TRUE(Pump([&] { return probe->Count(view) > before; })) << view << " was not called";
}

void BossFixture::DeliverError(ClientType kind, PbID::MessageId id, uint32_t errcode, size_t tips) {
  ASSERT_TRUE(server_->Send(kind, PbID::ToUInt(id), {}, errcode));
  // Tips already up count towards the number, so clear them first where that matters. The frames
  // afterwards let surplus tips appear.
  ASSERT_TRUE(Pump([&] { return Tips().size() >= tips; })) << "no tip for " << PbID::ToUInt(id);
  Settle();
}

size_t BossFixture::SentCount(ClientType kind, PbID::MessageId id) const {
  size_t n = 0;
  for (const auto& packet : server_->Received(kind)) n += packet.id == PbID::ToUInt(id);
  return n;
}

std::vector<std::string> BossFixture::Tips() {
  std::vector<std::string> texts;
  for (const auto& tip : WindowManager::Instance()->_winTips)
    if (tip && tip->text) texts.push_back(tip->text->text());
  return texts;
}

void BossFixture::ClearTips() { WindowManager::Instance()->_winTips.clear(); }

std::string BossFixture::Text(const std::string& key) {
  const auto text = Localization::GetString(key);
  return text && !text->empty() ? *text : key;
}

bool BossFixture::WindowListed(const std::string& type) {
  for (const auto& info : WindowManager::Instance()->_winInfoList)
    if (info && info->Type() == type) return true;
  return false;
}

}  // namespace bosstest
