// The server choice window in server-list mode: regions of ten servers, the
// region of the active server, the pages, the account's roles from the web
// back-end (the token exchange, then the role list once per window, roles of
// listed servers only), a web role row that logs in to its server, and the
// failures that end the fetch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/WindowProbes.h"
#include "LoginTestSupport.h"
#include "boot/login/RoleWindows.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "net/Messenger.h"
#include "boot/sdk/ServerAddresses.h"
#include "engine/android/AndroidBridge.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "fixtures/http/WebBackend.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace logintest {
namespace {

using ::testing::ElementsAre;

class ServerChoiceTest : public LoginTest {
 protected:
  static constexpr const char* kCode = "code-5c1";

  void SetUp() override {
    LoginTest::SetUp();
    RoleWindows::Register();
    // The SDK's answers reach the scene object they name (as the engine host
    // delivers them).
    engine::AndroidBridge::SetMessageSink([](const std::string& object, const std::string& method,
                                             const std::string& arg) {
      if (engine::SceneObject* target = engine::SceneObject::FindInScene(object))
        target->SendMessage(method, std::any(arg));
    });
    ASSERT_TRUE(ServerAddresses::SetWebBackend(backend_.baseUrl()));
    bridge().Script(kPluginClass, "Login",
                    engine::ScriptedAndroidBridge::PostAnswer(
                        "SDKListener", "LoginCallback", std::string("0|{\"authorization_code\":\"") + kCode + "\"}"));
  }
  void TearDown() override {
    engine::AndroidBridge::SetMessageSink(nullptr);
    LoginTest::TearDown();
  }

  // `count` servers with ids 1..count; the active one at `position`.
  void ListServers(int count, int position) {
    std::vector<MainServerList::ServerInfo> servers;
    for (int id = 1; id <= count; ++id) servers.push_back(Server(id, "S" + std::to_string(id), 2103));
    SetServers(position + 1, std::move(servers));
  }

  WinChooseServer* OpenChoice() {
    if (!OpenLogin()) return nullptr;
    ui().Tap("UICamera/WindowManager/NormalUI/Login/choose_server");
    StepUntil([] { return WinChooseServer::Instance && WinChooseServer::Instance->mRegionList; });
    StepFrames(2);
    return WinChooseServer::Instance.get();
  }

  static std::string Caption(engine::SceneObject* row) {
    auto* text = row->FindChild("Text")->GetComponent<engine::Text>();
    return text->text();
  }
  // The names of the region rows and the server ids on the shown page.
  static std::vector<std::string> Regions(WinChooseServer* win) {
    std::vector<std::string> names;
    for (int i = 0; i < win->mRegionList->childCount(); ++i) {
      engine::SceneObject* row = win->mRegionList->GetChild(i);
      if (row->activeSelf()) names.push_back(row->name());
    }
    return names;
  }
  static std::vector<int> Page(WinChooseServer* win) {
    std::vector<int> ids;
    for (const auto& row : win->severitems)
      if (row && row->activeSelf()) ids.push_back(row->GetComponent<ServerItem>()->SeverID);
    return ids;
  }
  static std::vector<std::string> RoleRows(WinChooseServer* win) {
    std::vector<std::string> rows;
    for (int i = 0; i < win->JueseContent->childCount(); ++i)
      if (auto* item = win->JueseContent->GetChild(i)->GetComponent<RoleItem>())
        rows.push_back(item->userdata ? item->userdata->Nick + "@" + std::to_string(item->SeverID) : "?");
    return rows;
  }
  std::string PostPath() const { return "/api/" + SDKInterface::SDK_Type() + "/pay/login"; }
  std::string RolesPath(const std::string& openId) const {
    return "/api/account/" + openId + "/" + SDKInterface::SDK_Id();
  }
  size_t Requests(const std::string& path) const {
    size_t count = 0;
    for (const auto& request : backend_.Requests())
      if (request.path == path) ++count;
    return count;
  }

  fixtures::WebBackend backend_;
};

TEST_F(ServerChoiceTest, RegionsOfTenOpenOnTheActiveServersPage) {
  struct Case {
    int count;
    int position;
    std::vector<std::string> regions;
    std::vector<int> page;
  };
  const std::vector<Case> cases = {
      {25, 10, {"0", "1", "2"}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {25, 9, {"0", "1", "2"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {10, 3, {"0"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " servers, active at " + std::to_string(c.position));
    ListServers(c.count, c.position);
    WinChooseServer* win = OpenChoice();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Regions(win), c.regions);
    EXPECT_EQ(Page(win), c.page);
    win->Close();
    login()->Close();
    StepFrames(3);
    engine::PlayerPrefs::DeleteAll();
  }

  ListServers(25, 0);
  WinChooseServer* win = OpenChoice();
  ASSERT_NE(win, nullptr);
  const std::string format = Localization::GetString(WinChooseServer::kRegionText).value();
  EXPECT_EQ(Caption(win->mRegionList->FindChild("2")), Localization::StrFormat(format, 21, 30));
  // The close, has-roles and current-server controls and the region rows
  // carry no click kind.
  for (engine::SceneObject* control : {win->exitbtn.get(), win->HadJuese.get(), win->CurrentServerBar.get(),
                                       win->mRegionList->FindChild("0"), win->mRegionList->FindChild("2")})
    EXPECT_EQ(engine::testing::ClickKinds(control),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << control->name();
  // The last page lists the rest; the rows beyond are put away.
  ASSERT_TRUE(ui().Tap(win->mRegionList->FindChild("2")));
  EXPECT_THAT(Page(win), ElementsAre(21, 22, 23, 24, 25));
  // A server row reports the choice to the login window and closes.
  ASSERT_TRUE(ui().Tap(win->severitems[1].get()));
  StepFrames(2);
  EXPECT_FALSE(WinChooseServer::Instance);
  EXPECT_EQ(main().serverInfo()->id, 22);
}

TEST_F(ServerChoiceTest, HasRolesListsTheAccountsRolesOnListedServersOnce) {
  ListServers(3, 0);
  backend_.SetAnswer(PostPath(), fixtures::ScriptedAnswer(200, R"({"code": 20000, "data": "open 1"})"));
  // Two listed roles on server 2, two on server 99, which the list lacks.
  const std::string roles = R"({"code": 0, "data": {
    "2": {"Users": [{"User": {"Roleid": 7, "Nick": "Ash", "Lv": 9, "AccountId": "acc-7"}, "ServerId": "2"},
                    {"User": {"Roleid": 8, "Nick": "Brock", "AccountId": "acc-8"}, "ServerId": "2"}]},
    "99": {"Users": [{"User": {"Roleid": 9, "Nick": "Misty"}, "ServerId": "99"},
                     {"User": {"Roleid": 10, "Nick": "Gary"}, "ServerId": "99"}]}}})";
  backend_.SetAnswer(RolesPath("open 1"), fixtures::ScriptedAnswer(200, roles));
  WinChooseServer* win = OpenChoice();
  ASSERT_NE(win, nullptr);
  // The row template's portrait with its pictures, a level text and a camp
  // badge.
  engine::SceneObject* head = win->JueseContent->Find("JueseItem/head_icon");
  ASSERT_NE(head, nullptr);
  for (const char* name : {"border", "image"}) {
    auto* picture = engine::SceneObject::Create(name);
    picture->AddComponent<engine::Image>();
    picture->SetParent(head, false);
  }
  engine::SceneObject* border = head->Find("border");
  auto* level = engine::SceneObject::Create("level");
  level->AddComponent<engine::Text>();
  level->SetParent(border, false);
  auto* camp = engine::SceneObject::Create("CampIcon");
  camp->AddComponent<engine::Image>();
  camp->SetParent(head, false);
  ASSERT_TRUE(ui().Tap(win->HadJuese.get()));
  EXPECT_TRUE(win->IsGetUserList);
  ASSERT_TRUE(StepUntil([&] { return RoleRows(win).size() == 2; }, 200));
  EXPECT_THAT(RoleRows(win), ElementsAre("Ash@2", "Brock@2"));
  // Each role's portrait shows its level and no camp badge.
  StepFrames(1);
  engine::SceneObject* ash = win->JueseContent->GetChild(1);
  EXPECT_EQ(ash->Find("head_icon/border/level")->GetComponent<engine::Text>()->text(), "9");
  EXPECT_FALSE(ash->Find("head_icon/CampIcon")->activeSelf());
  EXPECT_FALSE(win->JueseTip->activeSelf());
  EXPECT_TRUE(Tips().empty());
  // The token exchange: the keys in their order, JSON, the SDK's code.
  const auto posts = backend_.PostsTo(PostPath());
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].body, std::string(R"({"username":"","token":")") + kCode + R"(","sdk_id":")" +
                               SDKInterface::SDK_Id() + R"("})");
  EXPECT_EQ(posts[0].Header("Content-Type"), "application/json");
  // A second press only switches panels.
  ASSERT_TRUE(ui().Tap(win->HadJuese.get()));
  StepFrames(10);
  EXPECT_EQ(backend_.PostsTo(PostPath()).size(), 1u);
  EXPECT_EQ(Requests("/api/account/open 1/" + SDKInterface::SDK_Id()), 1u);

  // A web role logs in to its server with its account.
  int connects = 0;
  Messenger::AddGlobalListener<>(SDKInterface::kLoginDataReadyEvent, Messenger::Callback<>([&connects] { ++connects; }));
  engine::SceneObject* brock = win->JueseContent->GetChild(2);
  ASSERT_TRUE(ui().Tap(brock));
  StepFrames(2);
  EXPECT_FALSE(WinChooseServer::Instance);
  EXPECT_EQ(login()->username->text(), "acc-8");
  EXPECT_EQ(main().serverInfo()->id, 2);
  EXPECT_EQ(connects, 1);
  EXPECT_FALSE(login()->clickBtn->interactable());
}

// The servers' roles are listed in the order the answer names the servers,
// not in the order of their keys' text.
TEST_F(ServerChoiceTest, HasRolesListsTheServersInTheAnswersOrder) {
  ListServers(10, 0);
  backend_.SetAnswer(PostPath(), fixtures::ScriptedAnswer(200, R"({"code": 20000, "data": "open 1"})"));
  const std::string roles = R"({"code": 0, "data": {
    "9": {"Users": [{"User": {"Roleid": 7, "Nick": "Ash"}, "ServerId": "9"}]},
    "10": {"Users": [{"User": {"Roleid": 8, "Nick": "Brock"}, "ServerId": "10"}]}}})";
  backend_.SetAnswer(RolesPath("open 1"), fixtures::ScriptedAnswer(200, roles));
  WinChooseServer* win = OpenChoice();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(ui().Tap(win->HadJuese.get()));
  ASSERT_TRUE(StepUntil([&] { return RoleRows(win).size() == 2; }, 200));
  EXPECT_THAT(RoleRows(win), ElementsAre("Ash@9", "Brock@10"));
}

TEST_F(ServerChoiceTest, AWebFailureEndsTheFetchQuietly) {
  // A failed token exchange leaves the waiting tip on show and asks for no
  // role list; a failed role list closes the tip and shows nothing more;
  // only a refusal ("code" -1) shows its message and the no-roles hint.
  struct Case {
    const char* name;
    fixtures::ScriptedAnswer exchange;
    fixtures::ScriptedAnswer roles;
    const char* ended;  // the log line that says the fetch is over
    bool waitingTip;
    std::vector<std::string> tips;
    bool hint;
  };
  const std::vector<Case> cases = {
      {"exchange refused", {500, "oops"}, {200, "{}"}, "GotUserList", true, {}, false},
      {"exchange code", {200, R"({"code": 40000, "data": ""})"}, {200, "{}"}, "downloadText", true, {}, false},
      {"list failure", {200, R"({"code": 20000, "data": "o"})"}, {200, R"({"code": -1, "message": "nope"})"},
       "nope", false, {"nope"}, true},
      {"list refused", {200, R"({"code": 20000, "data": "o"})"}, {500, "oops"}, "GetUserList", false, {}, false},
      {"list unreadable", {200, R"({"code": 20000, "data": "o"})"}, {200, "not json"}, "GetUserList", false, {},
       false},
  };
  const std::string waiting = Localization::GetString(WinChooseServer::kTipWaiting).value();
  ListServers(3, 0);
  ExpectError("GotUserList");
  ExpectError("GetUserList");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    backend_.ClearAnswers();
    backend_.SetAnswer(PostPath(), c.exchange);
    backend_.SetAnswer(RolesPath("o"), c.roles);
    WinChooseServer* win = OpenChoice();
    ASSERT_NE(win, nullptr);
    const size_t before = log().Count(c.ended);
    ASSERT_TRUE(ui().Tap(win->HadJuese.get()));
    ASSERT_TRUE(StepUntil([&] { return log().Count(c.ended) > before; }, 200));
    StepFrames(5);
    const std::vector<std::string> tips = Tips();
    if (c.waitingTip) {
      ASSERT_EQ(tips.size(), 1u);
      EXPECT_EQ(tips[0].rfind(waiting, 0), 0u) << tips[0];
      EXPECT_EQ(Requests(RolesPath("o")), 0u);
    } else {
      EXPECT_EQ(tips, c.tips);
    }
    EXPECT_EQ(win->JueseTip->activeSelf(), c.hint);
    EXPECT_FALSE(win->isInit);
    win->Close();
    login()->Close();
    manager().CloseAllTips();
    StepFrames(3);
  }
}

TEST_F(ServerChoiceTest, AWronglyTypedRoleEntryIsSkippedAndTheRestListed) {
  // Each bad entry sits between two good roles on server 2; both good ones
  // are listed and the bad one is logged once.
  struct Case {
    const char* name;
    const char* entry;
  };
  const std::vector<Case> cases = {
      {"server id a number", R"({"User": {"Roleid": 5, "Nick": "Bad"}, "ServerId": 2})"},
      {"server id null", R"({"User": {"Nick": "Bad"}, "ServerId": null})"},
      {"user an array", R"({"User": [1, 2], "ServerId": "2"})"},
      {"nick a number", R"({"User": {"Roleid": 5, "Nick": 5}, "ServerId": "2"})"},
      {"role id text", R"({"User": {"Roleid": "5", "Nick": "Bad"}, "ServerId": "2"})"},
      {"level fractional", R"({"User": {"Nick": "Bad", "Lv": 9.5}, "ServerId": "2"})"},
      {"level out of range", R"({"User": {"Nick": "Bad", "Lv": 4294967296}, "ServerId": "2"})"},
      {"account id an object", R"({"User": {"Nick": "Bad", "AccountId": {}}, "ServerId": "2"})"},
      {"entry a string", R"("Bad")"},
  };
  ListServers(3, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectError("skipped");
    const std::string roles = std::string(R"({"code": 0, "data": {"2": {"Users": [)") +
                              R"({"User": {"Roleid": 7, "Nick": "Ash"}, "ServerId": "2"}, )" + c.entry +
                              R"(, {"User": {"Roleid": 8, "Nick": "Brock", "Lv": 3}, "ServerId": "2"}]}}})";
    backend_.ClearAnswers();
    backend_.SetAnswer(PostPath(), fixtures::ScriptedAnswer(200, R"({"code": 20000, "data": "o"})"));
    backend_.SetAnswer(RolesPath("o"), fixtures::ScriptedAnswer(200, roles));
    WinChooseServer* win = OpenChoice();
    ASSERT_NE(win, nullptr);
    const size_t before = log().Count("skipped");
    ASSERT_TRUE(ui().Tap(win->HadJuese.get()));
    ASSERT_TRUE(StepUntil([&] { return win->isInit && RoleRows(win).size() >= 2; }, 200));
    EXPECT_THAT(RoleRows(win), ElementsAre("Ash@2", "Brock@2"));
    EXPECT_EQ(log().Count("skipped") - before, 1u);
    EXPECT_FALSE(win->JueseTip->activeSelf());
    win->Close();
    login()->Close();
    manager().CloseAllTips();
    StepFrames(3);
  }
}

}  // namespace
}  // namespace logintest
