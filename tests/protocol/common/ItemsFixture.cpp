/*
 * Prepares the state the item, title, mount and shop controllers are tested in: component types,
 * table rows, a player record and a second connection. SetUp fills the tables before it creates
 * the controllers, then hooks one probe to all four of them. A test calls EnterGame next, and from
 * there Deliver pushes a server message and waits for the view call it causes, while SentCount
 * reads what the client sent. Tables and controllers are process-wide, so TearDown empties the
 * tables filled here.
 */
#include "ItemsFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "items/Rewards.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/MountTables.h"
#include "tables/RewardTables.h"
#include "tables/TableHooks.h"
#include "tables/ZCrystalTables.h"

namespace itemstest {

// Binds each name in ITEMS_VIEW_NAMES to the method of that name. The same list generates the
// methods and the AddView calls in SetUp, so a new view is added there once.
void ViewProbe::Awake() {
#define ITEMS_VIEW_RECEIVE(name) Receive(#name, &ViewProbe::name);
  ITEMS_VIEW_NAMES(ITEMS_VIEW_RECEIVE)
#undef ITEMS_VIEW_RECEIVE
}

void ItemsFixture::RegisterTypes() {
  NDCBag::Register();
  NDCMounts::Register();
  NDCShop::Register();
  NDCTitle::Register();
  engine::ComponentRegistry::Register<ViewProbe>("ViewProbe");
  // A binary that links the bag's own use-info window keeps it.
  if (!engine::ComponentRegistry::Find("WinUseSpecialInfo"))
    engine::ComponentRegistry::Register<WinUseSpecialInfo>("WinUseSpecialInfo");
  Rewards::Register();
}

void ItemsFixture::SetUp() {
  AccountFixture::SetUp();
  // A fatal assertion in the base SetUp returns only from that function, so the failure has to be
  // checked here.
  if (HasFatalFailure()) return;
  LogInAs("ash", "code");

  Config::TableHooks::loadAllConfig = true;
  ItemRow(3001, 3, 0);    // pet equipment
  ItemRow(2001, 2, 1);    // chest without use limit
  ItemRow(2002, 2, 1, 900);  // chest whose limit is of another kind
  ItemRow(2003, 2, 0);    // plain item
  ItemRow(2004, 2, 19, 901);  // monthly card from level 10
  ItemRow(2005, 2, 11);   // decorate item: no quick use
  ItemRow(1301, 2, 13);   // treasure map
  ItemRow(4001, 4, 0);
  ItemRow(4002, 4, 0);
  ItemRow(4009, 4, 0);    // crystal without its crystal row
  CrystalRow(4001, 0, 3);
  CrystalRow(4002, 2, 5);
  // The limit ids must match the fourth argument of items 2002 and 2004 above. A condition pair
  // starts with its kind: 900 holds {5, 1}, 901 holds {4, 10}, and Player() at level 12 lies above
  // that 10.
  auto other = std::make_shared<Config::GameLimitItem>();
  other->limit_id = 900;
  other->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{5, 1}};
  Config::GameLimitItem::GameLimitItemConfigDic.Set(900, other);
  auto level = std::make_shared<Config::GameLimitItem>();
  level->limit_id = 901;
  level->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{4, 10}};
  Config::GameLimitItem::GameLimitItemConfigDic.Set(901, level);
  auto constants = std::make_shared<Config::GameConstant>();
  constants->MountFosterCostItemID = 2003;
  Config::GameConstant::GameConstantConfigDic.Set(1, constants);
  // Level 3 is the last row, so a container with curlv 3 counts as full, while Player() starts at
  // 1.
  for (int32_t lv = 1; lv <= 3; ++lv) {
    auto row = std::make_shared<Config::MountsLevelData>();
    row->lvl_id = lv;
    Config::MountsLevelData::MountsLevelDataConfigDic.Set(lv, row);
  }

  // Both lists are static and outlive the fixture object, so entries of the previous test would
  // still be in them.
  trail.clear();
  WinUseSpecialInfo::opened.clear();
  NetDataControllerManager::Singleton().InitModels();
  viewObject_ = engine::SceneObject::Create("ItemViews");
  probe_ = viewObject_->AddComponent<ViewProbe>();
  Step();
  // The element type is spelled out because the four pointers differ in type and deduction would
  // fail. Every controller gets every name, so the probe counts by view name, not by controller.
  for (NetDataController* controller : std::initializer_list<NetDataController*>{bag(), title(), mounts(), shop()}) {
    ASSERT_NE(controller, nullptr);
#define ITEMS_VIEW_ADD(name) controller->AddView(#name, viewObject_);
    ITEMS_VIEW_NAMES(ITEMS_VIEW_ADD)
#undef ITEMS_VIEW_ADD
  }
}

// The base goes first, so the rows are still there while it takes the client down. Tables that a
// test fills itself are not cleared here.
void ItemsFixture::TearDown() {
  AccountFixture::TearDown();
  Config::PropData::PropConfigDic.Clear();
  Config::ZCrystalMain::ZCrystalMainConfigDic.Clear();
  Config::GameLimitItem::GameLimitItemConfigDic.Clear();
  Config::GameConstant::GameConstantConfigDic.Clear();
  Config::MountsLevelData::MountsLevelDataConfigDic.Clear();
  Config::TableHooks::loadAllConfig = false;
}

void ItemsFixture::ItemRow(int32_t id, int32_t type, int32_t type2, int32_t useLimit) {
  auto row = std::make_shared<Config::PropData>();
  row->prop_id = id;
  row->prop_type = type;
  row->prop_type2 = type2;
  row->use_limit = useLimit;
  Config::PropData::PropConfigDic.Set(id, row);
}

void ItemsFixture::CrystalRow(int32_t id, int32_t pos, int32_t kind) {
  auto row = std::make_shared<Config::ZCrystalMain>();
  row->zcrystal_id = id;
  row->zcrystal_pos = pos;
  row->zcrystal_depa = kind;
  Config::ZCrystalMain::ZCrystalMainConfigDic.Set(id, row);
}

Pb::User ItemsFixture::Player() {
  Pb::User user = fixtures::AccountScript::FullUser(kRole, "Ash");
  // EnterGame passes the same level 12 in the role entry; change both together.
  user.set_lv(12);
  user.set_diamond(30);
  user.mutable_titledata()->set_curentadorntitle(17);
  // The add calls append, so the list is emptied first to end as exactly 17 and 18.
  user.mutable_titledata()->clear_titleids();
  user.mutable_titledata()->add_titleids(17);
  user.mutable_titledata()->add_titleids(18);
  auto* bag = user.mutable_userbag();
  auto item = [](Pb::Item* out, int32_t config, int32_t instance, int32_t num) {
    out->set_configid(config);
    out->set_instanceid(instance);
    out->set_num(num);
  };
  item(bag->add_nopileitemslist(), 3001, 1, 1);
  item(bag->add_pileitemslist(), 2001, 2, 4);
  item(bag->add_zcrystallist(), 4002, 3, 1);
  auto* mounts = user.mutable_usermountcontaniner();
  mounts->add_mounts()->set_id(501);
  auto* temp = mounts->add_mounts();
  temp->set_id(502);
  temp->set_istemp(true);
  mounts->set_curlv(1);
  mounts->set_defaultmountid(501);
  auto* list = user.mutable_decoratedata()->add_decorates();
  list->set_key(1);
  list->mutable_value()->add_decorates()->set_id(601);
  list->mutable_value()->add_decorates()->set_id(605);
  (*user.mutable_decoratedata()->mutable_equipdecorates())[5] = 605;
  // Gives 700, 701 and seven zeros. The zeros keep the list at nine positions, so a change at 8 is
  // in range and one at 12 is not.
  for (int i = 0; i < 9; ++i) user.add_equipfashiondresses(i < 2 ? 700 + i : 0);
  user.add_fashiondresses()->set_id(700);
  return user;
}

void ItemsFixture::EnterGame(const Pb::User& user) {
  ASSERT_NO_FATAL_FAILURE(EnterRole(fixtures::AccountScript::Role(kRole, "Ash", 12), user));
  auto map = ClientNetManager::Singleton().GetClient(ClientType::Map);
  map->Connect("127.0.0.1", server_->port(ClientType::Map));
  ASSERT_TRUE(Pump([&] { return map->connected(); }));
  // Set by hand, since no login exchange is run on this connection here.
  map->authenticated = true;
}

void ItemsFixture::Deliver(ClientType kind, uint32_t id, const google::protobuf::Message& message,
                           const std::string& view, uint32_t errcode) {
  // Read before sending, so an earlier call of the same view cannot end the wait: with 1 call so
  // far, it waits for a second. A message that calls no view would fail here.
  const int before = probe_->Count(view);
  ASSERT_TRUE(items_->Send(kind, id, message, errcode));
  ASSERT_TRUE(Pump([&] { return probe_->Count(view) > before; })) << view << " was not called";
}

size_t ItemsFixture::SentCount(ClientType kind, uint32_t id) const {
  size_t n = 0;
  // The comparison adds 1 or 0. The count covers everything recorded since the last ClearReceived.
  for (const auto& packet : server_->Received(kind)) n += packet.id == id;
  return n;
}

NDCBag* ItemsFixture::bag() { return NetDataControllerManager::Singleton().GetModel<NDCBag>(); }
NDCTitle* ItemsFixture::title() { return NetDataControllerManager::Singleton().GetModel<NDCTitle>(); }
NDCMounts* ItemsFixture::mounts() { return NetDataControllerManager::Singleton().GetModel<NDCMounts>(); }
NDCShop* ItemsFixture::shop() { return NetDataControllerManager::Singleton().GetModel<NDCShop>(); }

}  // namespace itemstest
