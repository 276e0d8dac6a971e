/*
 * Logs role A in against the fake game server with a recording view under each family view name,
 * and lets tests push a message or join a family and wait until the client has handled it. SetUp
 * puts the constants in place first, then the controllers and the views, and enters as A last, so
 * the login already runs with all of them there. View calls end in FamilyViews::Record, which
 * either counts a fence or stores the call. Deliver waits on the fence count, Join on the stored
 * calls.
 */
#include "FamilyFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "family/RegisterFamily.h"
#include "fixtures/gameserver/AccountScript.h"
#include "net/NetDataControllerManager.h"
#include "protocol/ids/FamilyIds.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "tables/TableHooks.h"

namespace familytest {

namespace {

// A view method gets just its argument, so the index in Rec<I> is what carries the name back to
// Record. The fold declares one instantiation per name.
template <size_t... I>
void ReceiveAll(FamilyViews& views, std::index_sequence<I...>, void (*add)(FamilyViews&, const char*, void (FamilyViews::*)(std::any))) {
  (add(views, kViewNames[I], &FamilyViews::Rec<I>), ...);
}

}  // namespace

void FamilyViews::Awake() {
  ReceiveAll(*this, std::make_index_sequence<std::size(kViewNames)>(),
             [](FamilyViews& self, const char* name, void (FamilyViews::*method)(std::any)) {
               self.Declare(name, method);
             });
}

void FamilyViews::Record(const std::string& name, std::any param) {
  if (name == NDCFamily::kRevFamilyList.name.data()) {
    // The pointer form of any_cast gives null for another type, so an unexpected parameter is
    // recorded instead of throwing. A real list of one family is recorded too, unless its fid is
    // -7.
    const auto* list = std::any_cast<Pb::Family_List>(&param);
    if (list && list->item_size() == 1 && list->item(0).fid() == kFenceFamily) {
      ++fences;
      return;
    }
  }
  calls.push_back({name, std::move(param)});
}

void FamilyFixture::RegisterControllers() {
  // As the app registers the family, and the player the tables ask.
  FamilyWindows::Register();
  Model::User::InstallTableHooks();
  engine::ComponentRegistry::Register<FamilyViews>("FamilyViews");
}

void FamilyFixture::MakeScripts() { script_ = std::make_unique<fixtures::FamilyScript>(*server_); }

void FamilyFixture::SetUp() {
  RoleFixture::SetUp();
  if (HasFatalFailure()) return;
  auto constants = std::make_shared<Config::GameConstant>();
  // The position titles as a load leaves them: texts, not text ids.
  constants->Family_Name = {"Leader", "Deputy", "Elder", "Elite", "Member"};
  Config::GameConstant::GameConstantConfigDic.Set(1, constants);
  NetDataControllerManager::Singleton().InitModels();
  engine::SceneObject* object = engine::SceneObject::Create("FamilyViews");
  views_ = object->AddComponent<FamilyViews>();
  Step();
  ASSERT_NE(NDCFamily::Instance(), nullptr);
  for (const char* name : kViewNames) NDCFamily::Instance()->AddView(name, object);
  ASSERT_NO_FATAL_FAILURE(EnterAs(fixtures::AccountScript::FullUser(kA, "Ash")));
  ASSERT_NE(Model::User::Me, nullptr);
}

void FamilyFixture::TearDown() {
  RoleFixture::TearDown();
  // Static tables outlive the fixture, so they are emptied here and do not reach the next test.
  Config::GameConstant::GameConstantConfigDic.Clear();
  Config::TableHooks::currentPlayer = nullptr;
}

void FamilyFixture::Deliver(uint32_t id, const google::protobuf::Message& message, uint32_t errcode) {
  ASSERT_TRUE(server_->SendMessageTo(ClientType::Game, connection_, id, message, errcode));
  Pb::Family_List fence;
  fence.add_item()->set_fid(FamilyViews::kFenceFamily);
  // Read before the fence is sent, so that an earlier fence cannot end the wait.
  const int before = views_->fences;
  ASSERT_TRUE(server_->SendMessageTo(ClientType::Game, connection_, PbID::ToUInt(PbID::Message::FamilyList), fence));
  ASSERT_TRUE(Pump([&] { return views_->fences > before; })) << "message " << id << " was not handled";
}

void FamilyFixture::Join(int32_t position, bool withApplications) {
  script_->SetFamily(fixtures::FamilyScript::Roster(kA, position));
  script_->SetSendApplications(withApplications);
  const int before = Views(NDCFamily::kRevFamilyAll.name.data());
  controller().SendFamily_Request(NDCFamily::FamilyRequestId::FamilyAll);
  ASSERT_TRUE(Pump([&] { return Views(NDCFamily::kRevFamilyAll.name.data()) > before; }));
}

size_t FamilyFixture::Sent(uint32_t id) const {
  size_t n = 0;
  for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == id;
  return n;
}

}  // namespace familytest
