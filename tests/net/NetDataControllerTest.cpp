// NetDataController and NetDataControllerManager: the factory by NDCType
// name, the handler pattern, views by handler name.

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "net/NDCType.h"
#include "net/NetDataControllerManager.h"
#include "net/Messenger.h"
#include "net/NetTestSupport.h"
#include "protocol/NetPacket.h"

// A controller as a feature writes one: registers its commands when it
// starts, unregisters them when destroyed, notifies views by name.
class NDCTitle : public NetDataController {
 public:
  void OnRoleLogin() override { ++logins; }
  void RecTitleNotify(const std::shared_ptr<Net::NetPacket>& packet) {
    ++received;
    // The error code doubles as the payload, so a test can follow one number from server to view:
    // a packet sent with 42 leaves 42 in the view's values. The cast to int matches the parameter
    // of the view's receiver.
    UpdateView("RecOnGashaponLotResponse", static_cast<int>(packet->m_errcode));
  }
  // Kept as a field because OnDestroy has to hand back the same list that Start registered.
  std::vector<CommandInfo> commands;
  int received = 0;
  int logins = 0;

 protected:
  // Runs on the first step after the controller is created, not inside InitModels. Until then the
  // command has no handler, so a test that creates controllers must step before it sends packets.
  void Start() override {
    NetDataController::Start();
    commands.push_back({ClientType::Game, 170001, Net::NetClient::PacketHandler(this, &NDCTitle::RecTitleNotify)});
    ClientNetManager::RegisterCommands(commands);
  }
  void OnDestroy() override {
    NetDataController::OnDestroy();
    ClientNetManager::UnRegisterCommands(commands);
  }
};

// Has no behaviour of its own. It is registered so that its entry is a real controller, the one
// that ClearModels(true) leaves in place.
class NDCAccount : public NetDataController {};
// Named like a controller but not registered: its entry is a placeholder.
class NDCMail : public NetDataController {};
// Not an NDCType name at all.
class NDCNotAFeature : public NetDataController {};

namespace {

// Holds the same text as the string literals used in the other tests, so key and literal address
// the same receiver. The key also fixes the argument type as int.
constexpr engine::MessageKey<int> kLot{"RecOnGashaponLotResponse"};

class LotView : public engine::Component {
 public:
  // Receivers are declared in the constructor, so a view can be notified as soon as AddComponent
  // returns, without a step.
  LotView() { Receive(kLot, &LotView::RecOnGashaponLotResponse); }
  void RecOnGashaponLotResponse(int value) {
    values.push_back(value);
    // Called after the value is stored, so a view that removes itself or others from here has
    // already recorded its own call.
    if (onCall) onCall();
  }
  std::vector<int> values;
  std::function<void()> onCall;
};

class NetDataControllerTest : public nettest::NetTest {
 protected:
  // The classes are registered before InitModels, because an NDCType value without a registered
  // class gets a placeholder instead. The step comes last since it is what runs Start on the new
  // controllers.
  void SetUp() override {
    NetTest::SetUp();
    UseSteppedHeartbeat();
    engine::ComponentRegistry::Register<NDCTitle>("NDCTitle");
    engine::ComponentRegistry::Register<NDCAccount>("NDCAccount");
    manager().InitModels();
    Step(0.1);  // the controllers start
  }
  static NetDataControllerManager& manager() { return NetDataControllerManager::Singleton(); }
  // Looks the controller up on each call. After ClearModels a pointer saved earlier would point at
  // a destroyed object, while this returns the replacement.
  NDCTitle* title() { return manager().GetModel<NDCTitle>(); }
  LotView* View(const std::string& name) { return engine::SceneObject::Create(name)->AddComponent<LotView>(); }
};

TEST_F(NetDataControllerTest, EveryNdcTypeValueGetsAControllerOnItsOwnChild) {
  ASSERT_EQ(manager().count(), 36u);
  auto* root = manager().root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "NetDataControllerManager");
  EXPECT_TRUE(root->keptAcrossLoads());
  ASSERT_EQ(root->childCount(), 36);
  // Each child is named after its NDCType value in decimal, and its index is that value: child 24
  // is "24" and carries NDCTitle.
  EXPECT_EQ(root->GetChild(24)->name(), "24");
  EXPECT_EQ(manager().GetModel(24), title());
  EXPECT_EQ(manager().GetModel(NDCType::NDCTitle), title());
  EXPECT_EQ(manager().GetModel(24)->gameObject(), root->GetChild(24));
  // With 36 entries the valid values are 0 to 35, so 36 and -1 are the nearest misses on either
  // side and give null.
  EXPECT_EQ(manager().GetModel(36), nullptr);
  EXPECT_EQ(manager().GetModel(-1), nullptr);
  // A value whose class is not registered here holds a placeholder.
  EXPECT_NE(dynamic_cast<EmptyNetDataController*>(manager().GetModel(13)), nullptr);
  // Two different failures: a name that NDCType knows but whose entry is a placeholder gives null,
  // while a name that is no NDCType value throws.
  EXPECT_EQ(manager().GetModel<NDCMail>(), nullptr);
  EXPECT_THROW(manager().GetModel<NDCNotAFeature>(), std::invalid_argument);
  EXPECT_EQ(NDCTypeName(NDCType::NDCLightHouse), "NDCLightHouse");
  EXPECT_EQ(NDCTypeFromName("NDCTitle"), NDCType::NDCTitle);
}

TEST_F(NetDataControllerTest, AStartedControllerHandlesItsPacketsUntilItIsDestroyed) {
  auto client = ClientNetManager::Singleton().GetClient(ClientType::Game);
  client->ip = "127.0.0.1";
  client->port = server.port(ClientType::Game);
  ConnectAndWait(*client, ClientType::Game);
  auto* view = View("win");
  title()->AddView("RecOnGashaponLotResponse", view->gameObject());
  server.Send(ClientType::Game, 170001, {}, 42);
  ASSERT_TRUE(PumpUntil(*client, [&] { return title()->received == 1; }));
  EXPECT_EQ(view->values, (std::vector<int>{42}));

  // Re-created controllers: the old one's handler is gone, the new one
  // registers when it starts, with an empty view table.
  engine::Ref<NDCTitle> old(title());
  // Destroys the old controller, which unregisters its handler, and creates a new one that has not
  // started. That is why the handler list is empty here and holds exactly one entry after the
  // step.
  manager().ClearModels(true);
  EXPECT_FALSE(old);
  EXPECT_TRUE(client->Handlers[170001].empty());
  Step(0.1);
  EXPECT_EQ(client->Handlers[170001].size(), 1u);
  server.Send(ClientType::Game, 170001, {}, 43);
  // The count is 1 again, not 2, because title() now returns the new controller, whose counter
  // began at 0.
  ASSERT_TRUE(PumpUntil(*client, [&] { return title()->received == 1; }));
  // The 43 was handled but reached no view: the view had been added to the old controller's table,
  // which went with it. Views must be added again after a rebuild.
  EXPECT_EQ(view->values, (std::vector<int>{42}));
}

TEST_F(NetDataControllerTest, ClearModelsKeepsTheAccountControllerWhenAsked) {
  auto* account = manager().GetModel<NDCAccount>();
  ASSERT_NE(account, nullptr);
  auto* view = View("login");
  account->AddView("RecOnGashaponLotResponse", view->gameObject());
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. It proves
  // that entry 2 was replaced and not merely kept.
  engine::Ref<NetDataController> oldBag(manager().GetModel(2));
  manager().ClearModels(true);
  EXPECT_EQ(manager().GetModel<NDCAccount>(), account);
  EXPECT_EQ(account->viewCount("RecOnGashaponLotResponse"), 1u);
  EXPECT_FALSE(oldBag);
  EXPECT_NE(manager().GetModel(2), nullptr);
  EXPECT_EQ(manager().root()->childCount(), 36);

  // Without the exception the account controller goes too, and nothing is built again: the root is
  // gone and lookups give null until the models are initialised anew.
  manager().ClearModels(false);
  EXPECT_EQ(manager().count(), 0u);
  EXPECT_EQ(manager().root(), nullptr);
  EXPECT_EQ(manager().GetModel(0), nullptr);
}

TEST_F(NetDataControllerTest, AViewAddedTwiceIsCalledOnce) {
  auto* view = View("a");
  title()->AddView("RecOnGashaponLotResponse", view->gameObject());
  title()->AddView("RecOnGashaponLotResponse", view->gameObject());
  EXPECT_EQ(title()->viewCount("RecOnGashaponLotResponse"), 1u);
  title()->UpdateView("RecOnGashaponLotResponse", 7);
  EXPECT_EQ(view->values, (std::vector<int>{7}));
  title()->UpdateView("NobodyListens", 7);  // no list: nothing
}

TEST_F(NetDataControllerTest, DestroyedViewsAreDroppedAndTheOnesBehindStillNotified) {
  auto* gone = View("gone");
  auto* behind = View("behind");
  title()->AddView("RecOnGashaponLotResponse", gone->gameObject());
  title()->AddView("RecOnGashaponLotResponse", behind->gameObject());
  // Destroyed at once and while still listed, so the walk meets a dead entry ahead of a live one.
  engine::DestroyImmediate(gone->gameObject());
  title()->UpdateView("RecOnGashaponLotResponse", 1);
  EXPECT_EQ(behind->values, (std::vector<int>{1}));
  EXPECT_EQ(title()->viewCount("RecOnGashaponLotResponse"), 1u);
}

TEST_F(NetDataControllerTest, InactiveViewsAreSkippedButStayRegistered) {
  auto* view = View("hidden");
  title()->AddView("RecOnGashaponLotResponse", view->gameObject());
  view->gameObject()->SetActive(false);
  // A missed update is not delivered later: after reactivation the view holds just the 2, never
  // the 1.
  title()->UpdateView("RecOnGashaponLotResponse", 1);
  EXPECT_TRUE(view->values.empty());
  view->gameObject()->SetActive(true);
  title()->UpdateView("RecOnGashaponLotResponse", 2);
  EXPECT_EQ(view->values, (std::vector<int>{2}));
}

TEST_F(NetDataControllerTest, ViewsRemovingThemselvesDuringTheWalkShortenIt) {
  auto* first = View("first");
  auto* second = View("second");
  auto* third = View("third");
  for (auto* v : {first, second, third}) title()->AddView("RecOnGashaponLotResponse", v->gameObject());
  // The first view leaves the list while it is being called, so the second moves into its place. A
  // walk that simply advanced its index would then miss the second view.
  first->onCall = [&] { title()->RemoveView(first->gameObject()); };
  title()->UpdateView("RecOnGashaponLotResponse", 5);
  EXPECT_EQ(first->values.size(), 1u);
  EXPECT_EQ(second->values.size(), 1u);
  EXPECT_EQ(third->values.size(), 1u);
  EXPECT_EQ(title()->viewCount("RecOnGashaponLotResponse"), 2u);
  // Given a name, RemoveView takes the view off that one list; the overload used in the callback
  // above takes only the object.
  title()->RemoveView("RecOnGashaponLotResponse", second->gameObject());
  EXPECT_EQ(title()->viewCount("RecOnGashaponLotResponse"), 1u);
}

// A view that takes itself and another off during the walk passes over
// nobody: the one it took off is called when the walk had reached it
// already and not otherwise, and a view added meanwhile is called too.
TEST_F(NetDataControllerTest, AViewRemovingItselfAndAnotherPassesOverNobody) {
  const std::string kName = "RecOnGashaponLotResponse";
  using Names = std::vector<std::string>;
  // The index of the view that v1 takes off besides itself, then the names expected from the first
  // and the second update.
  struct Row {
    int removed;
    Names first, second;
  } rows[] = {
      {0, {"v0", "v1", "v2", "v3", "v4"}, {"v2", "v3", "v4"}},
      {3, {"v0", "v1", "v2", "v4"}, {"v0", "v2", "v4"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.removed);
    Names calls;
    std::vector<LotView*> views;
    // Five views are made but four are listed at first; v4 is the one added in the middle of the
    // walk.
    for (int i = 0; i < 5; ++i) {
      LotView* view = View("v" + std::to_string(i));
      view->onCall = [&calls, view] { calls.push_back(view->gameObject()->name()); };
      views.push_back(view);
    }
    for (int i = 0; i < 4; ++i) title()->AddView(kName, views[i]->gameObject());
    // With removed 0, the list v0 v1 v2 v3 becomes v2 v3 v4 during the second call, so two places
    // before the next view vanish and v2 must still come next. With removed 3 it becomes v0 v2 v4,
    // and v3 is never called.
    views[1]->onCall = [&] {
      calls.push_back("v1");
      title()->RemoveView(views[1]->gameObject());
      title()->RemoveView(kName, views[row.removed]->gameObject());
      title()->AddView(kName, views[4]->gameObject());
    };
    title()->UpdateView(kName, 1);
    EXPECT_EQ(calls, row.first);
    // The second update shows the list as the first one left it. v1 is no longer on it, so nothing
    // changes during this walk.
    calls.clear();
    title()->UpdateView(kName, 2);
    EXPECT_EQ(calls, row.second);
    // Both rows use the same controller, so the views are destroyed to keep this row's entries
    // from being called in the next.
    for (LotView* view : views) engine::DestroyImmediate(view->gameObject());
  }
}

TEST_F(NetDataControllerTest, AViewWithoutTheReceiverIsReportedAndTheOthersStillCalled) {
  auto* plain = engine::SceneObject::Create("plain");
  auto* view = View("view");
  title()->AddView("RecOnGashaponLotResponse", plain);
  title()->AddView("RecOnGashaponLotResponse", view->gameObject());
  title()->UpdateView("RecOnGashaponLotResponse", 3);
  EXPECT_TRUE(log->Contains("SendMessage RecOnGashaponLotResponse has no receiver!"));
  EXPECT_EQ(view->values, (std::vector<int>{3}));
}

// A notice as a view reads it: by const reference, where the controller has it.
struct Notice {
  static inline int copies = 0;
  std::vector<int> pets{1, 2, 3};
  Notice() = default;
  // Declaring this constructor suppresses the implicit move constructor, so a move from a Notice
  // is counted as a copy as well.
  Notice(const Notice& other) : pets(other.pets) { ++copies; }
};

class NoticeView : public engine::Component {
 public:
  NoticeView() { Receive("RevPetCreatedNotify", &NoticeView::Got); }
  // Stores the address, not the value, so the test can tell the sender's own object from an equal
  // copy.
  void Got(const Notice& notice) { seen.push_back(&notice); }
  std::vector<const Notice*> seen;
};

TEST_F(NetDataControllerTest, EveryViewReadsTheOneNoticeWithoutCopies) {
  std::vector<NoticeView*> views;
  for (const char* name : {"a", "b", "c"}) {
    auto* object = engine::SceneObject::Create(name);
    views.push_back(object->AddComponent<NoticeView>());
    object->AddComponent<NoticeView>();  // a second receiver on the same view
    title()->AddView("RevPetCreatedNotify", object);
  }
  // Sent as a std::any, or as the value a handler decoded: either way every
  // receiver reads the sender's one value.
  const std::any wrapped = Notice{};
  const Notice decoded;
  // Reset after the setup, because wrapping the temporary in the std::any already ran the copy
  // constructor.
  Notice::copies = 0;
  title()->UpdateView("RevPetCreatedNotify", wrapped);
  title()->UpdateView("RevPetCreatedNotify", decoded);
  EXPECT_EQ(Notice::copies, 0);
  for (NoticeView* view : views)
    EXPECT_EQ(view->seen, (std::vector<const Notice*>{std::any_cast<Notice>(&wrapped), &decoded}));
}

// Views as some windows declare them: the argument as a std::any, by
// reference or by value, or a type the notice is not.
class AnyNoticeView : public engine::Component {
 public:
  AnyNoticeView() {
    Receive("RevPetCreatedNotify", &AnyNoticeView::Got);
    Receive("RevPetCreatedNotifyByValue", &AnyNoticeView::GotCopy);
    Receive("RevPetCreatedNotifyToChange", &AnyNoticeView::GotToChange);
    Receive("RevPetCreatedNotifyAsText", &AnyNoticeView::GotText);
  }
  void Got(const std::any& notice) {
    // The pointer form of any_cast gives null for another content type instead of throwing, so a
    // wrong type shows up as a null in seen.
    const Notice* got = std::any_cast<Notice>(&notice);
    seen.push_back(got);
    pets += got ? got->pets.size() : 0;
  }
  // Both change what they got, which no later receiver may see.
  void GotCopy(std::any notice) { Change(notice); }
  void GotToChange(std::any& notice) { Change(notice); }
  // Counts before it appends, so a receiver with a fresh copy adds 3, and one that got an already
  // changed notice would add 4.
  void Change(std::any& notice) {
    auto& mine = std::any_cast<Notice&>(notice);
    pets += mine.pets.size();
    mine.pets.push_back(0);
  }
  void GotText(const std::string&) { ++texts; }
  std::vector<const Notice*> seen;
  size_t pets = 0;
  int texts = 0;
};

TEST_F(NetDataControllerTest, ViewsTakingAStdAnyShareOneCopyOfALentNotice) {
  std::vector<AnyNoticeView*> views;
  for (const char* name : {"a", "b"}) {
    auto* object = engine::SceneObject::Create(name);
    views.push_back(object->AddComponent<AnyNoticeView>());
    for (const char* method : {"RevPetCreatedNotify", "RevPetCreatedNotifyByValue", "RevPetCreatedNotifyToChange",
                               "RevPetCreatedNotifyAsText"})
      title()->AddView(method, object);
  }
  const Notice decoded;
  Notice::copies = 0;
  title()->UpdateView("RevPetCreatedNotify", decoded);
  // A std::any has to own its content, so the lent notice is copied once, and both views then read
  // that copy at the same address.
  EXPECT_EQ(Notice::copies, 1);
  ASSERT_NE(views[0]->seen.front(), nullptr);
  EXPECT_NE(views[0]->seen.front(), &decoded);
  EXPECT_EQ(views[0]->seen, views[1]->seen);
  EXPECT_EQ(views[1]->pets, 3u);
  // A std::any by value or by non-const reference is a copy of its own
  // for each receiver, made from the lent value: no shared copy besides.
  for (const char* method : {"RevPetCreatedNotifyByValue", "RevPetCreatedNotifyToChange"}) {
    SCOPED_TRACE(method);
    // The second view is the one to check, since it is called after the first has changed its
    // notice: 3 means it got a fresh copy, 4 would mean a shared one.
    views[1]->pets = 0;
    Notice::copies = 0;
    title()->UpdateView(method, decoded);
    EXPECT_EQ(Notice::copies, 2);
    EXPECT_EQ(views[1]->pets, 3u);
    EXPECT_EQ(decoded.pets.size(), 3u);
  }
  // A receiver of another type is told what it was sent, and not called.
  title()->UpdateView("RevPetCreatedNotifyAsText", decoded);
  EXPECT_EQ(views[0]->texts, 0);
  // The logged type name includes the enclosing namespace, so moving Notice out of the anonymous
  // namespace changes this text.
  EXPECT_TRUE(log->Contains("but was sent (anonymous namespace)::Notice"));
}

TEST_F(NetDataControllerTest, RoleHooksReachEveryController) {
  manager().OnRoleLogin();
  manager().OnRoleLogin();
  EXPECT_EQ(title()->logins, 2);
  EXPECT_TRUE(log->Contains("OnRoleLogin"));
  manager().OnRoleLogout();
  EXPECT_TRUE(log->Contains("OnRoleLogout"));
}

TEST_F(NetDataControllerTest, ADeclaredViewNameReachesTheReceiverDeclaredByIt) {
  auto* view = View("a");
  title()->AddView(kLot, view->gameObject());
  EXPECT_EQ(title()->viewCount(kLot), 1u);
  title()->UpdateView(kLot, 7);
  title()->UpdateView(kLot, int64_t{8});  // an arithmetic value converts to the key's type
  title()->_UpdateView_(kLot, 9);
  EXPECT_EQ(view->values, (std::vector<int>{7, 8, 9}));
  title()->RemoveView(kLot, view->gameObject());
  EXPECT_EQ(title()->viewCount(kLot), 0u);
}

TEST_F(NetDataControllerTest, ARefusedAnswerStopsItsHandlerAndRaisesItsCodeAsATip) {
  struct Case {
    const char* name;
    std::shared_ptr<Net::NetPacket> packet;
    float seconds;
    bool refused;
    // Each expected tip is the code and the whole seconds joined by a space, as in "5016 3".
    std::vector<std::string> tips;
  };
  const auto packet = [](uint32_t code) {
    auto made = std::make_shared<Net::NetPacket>(1u);
    made->m_errcode = code;
    return made;
  };
  const Case cases[] = {
      {"accepted (code 0)", packet(0), NetDataController::kRefusalTipSeconds, false, {}},
      {"refused", packet(5016), NetDataController::kRefusalTipSeconds, true, {"5016 3"}},
      {"refused, the handler's own time", packet(5016), 2, true, {"5016 2"}},
      {"no packet", nullptr, NetDataController::kRefusalTipSeconds, true, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> tips;
    Messenger::Listener tipper;
    // The callback's parameter types are part of the event's contract: the code arrives as text
    // and the time as a float.
    tipper.AddListener(NetDataController::kRefusalTipEvent,
                       Messenger::Callback<std::string, float>([&](std::string code, float seconds) {
                         tips.push_back(code + " " + std::to_string(static_cast<int>(seconds)));
                       }));
    // A null packet counts as refused, so the handler stops, but there is no code to show and no
    // tip is raised.
    EXPECT_EQ(NetDataController::Refused(c.packet, c.seconds), c.refused) << c.name;
    EXPECT_EQ(tips, c.tips) << c.name;
    // The listener writes into this round's tips, so it is taken off before they go out of scope,
    // which also leaves the next call with nobody listening.
    tipper.RemoveAllListener();
    // With nobody to show the tip (no window manager) the answer is the same.
    EXPECT_EQ(NetDataController::Refused(c.packet, c.seconds), c.refused) << c.name << ", no window manager";
  }
}

}  // namespace
