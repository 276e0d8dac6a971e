/*
 * Runs the windows a player passes between login and the game: two forms of the sex choice, and
 * the server choice with its server and role rows. The server window works in two modes, chosen by
 * what OnInit receives: a given role list is shown directly, otherwise servers are paged by tens
 * and roles are fetched from the web on demand. That fetch runs from OnHadJuese through an SDK
 * login event to GotUserList and then GetUserList. Rows report a click back through
 * WinChooseServer::Instance and WinLogin::Instance, so both are checked for null before use.
 * Server data is read anew from the current notices object for each operation.
 */
#include "boot/login/RoleWindows.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "boot/login/WinChangeName.h"
#include "boot/login/WinLogin.h"
#include "boot/sdk/ClientJson.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/Notices.h"
#include "boot/update/ServerList.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/web/DownloadHandler.h"
#include "engine/web/WebRequest.h"
#include "net/NetDataControllerManager.h"
#include "protocol/ExtendPB.h"
#include "ui/controls/CommonControls.h"
#include "protocol/NetPacket.h"
#include "qz/Logger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

// The cast gives null when the current notices object is of another type, so callers treat null as
// having no server list yet.
MainServerList* MainServers() { return dynamic_cast<MainServerList*>(MainNotices::Current()); }

// The result points into the optional held by the notices object. It stays valid only while that
// configuration is in place, which is why the windows ask for it again instead of storing it.
const MainServerList::ServerConfig* Servers() {
  MainServerList* main = MainServers();
  return main && main->serverConfig ? &*main->serverConfig : nullptr;
}

const MainServerList::ServerInfo* FindServer(int id) {
  const auto* config = Servers();
  return config ? config->FindServer(id) : nullptr;
}

// A server without a name is shown by its IP, and an unknown server gives an empty label.
std::string ServerName(const MainServerList::ServerInfo* server) {
  if (!server) return {};
  return server->name.empty() ? server->IP : server->name;
}

NDCAccount* Account() { return NetDataControllerManager::Singleton().GetModel<NDCAccount>(); }

// A text id without a translation is shown as the id itself, so a label never ends up blank for
// lack of a text.
std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

// Tags and state icons of a server, on a row or on the current-server bar.
void ShowServerLook(engine::SceneObject* root, const char* iconsPath, const char* statePath, const char* tagPath,
                    const MainServerList::ServerInfo* server) {
  // An unknown server leaves the node as it was, so icons and tags set by an earlier call on a
  // reused row stay in place.
  if (!root || !server) return;
  const int state = MainServerList::ServerConfig::GetSeverState(server->status);
  // The icon children are named "1" to "3" after the state. State 2 shows child "2" and hides the
  // other two; a state outside 1 to 3 hides all three.
  if (engine::SceneObject* icons = root->Find(iconsPath))
    for (int i = 1; i <= 3; ++i) templateparts::Show(icons->FindChild(std::to_string(i)), state == i);
  templateparts::SetLabel(root->Find(statePath), MainServerList::ServerConfig::GetSeverStateDes(server->status));
  if (engine::SceneObject* tags = root->Find(tagPath)) {
    // The two tag pictures exclude each other: 2201 shows child "1", 2202 shows child "2", and any
    // other tag value hides both.
    templateparts::Show(tags->FindChild("1"), server->tag == 2201);
    templateparts::Show(tags->FindChild("2"), server->tag == 2202);
  }
}

// One role entry of the web back-end's list, each field read with its type
// checked: a missing field keeps its default, a field of the wrong type makes
// the whole entry unusable (its reason is returned).
std::optional<std::string> ReadRoleEntry(const nlohmann::ordered_json& entry, std::string& serverId,
                                         WinChooseServerUserData& data) {
  if (!entry.is_object()) return "is not an object";
  auto text = [](const nlohmann::ordered_json& record, const char* key,
                 std::string& out) -> std::optional<std::string> {
    const auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    if (!it->is_string()) return std::string("\"") + key + "\" is not a string";
    out = it->get<std::string>();
    return std::nullopt;
  };
  // The target's own type T sets the accepted range, so one reader serves fields of different
  // widths. For a 32-bit signed field 2147483647 passes and 2147483648 is refused. A number
  // written with a fraction, such as 5.0, is refused too.
  auto number = [](const nlohmann::ordered_json& record, const char* key, auto& out) -> std::optional<std::string> {
    using T = std::remove_reference_t<decltype(out)>;
    const auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    // The JSON library keeps non-negative integers as unsigned. Testing those as uint64_t first
    // stops a value above the int64_t range from wrapping to a negative one and passing the
    // lower-bound test.
    const bool fits = it->is_number_integer() &&
                      (it->is_number_unsigned()
                           ? it->template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                           : it->template get<int64_t>() >= std::numeric_limits<T>::min() &&
                                 it->template get<int64_t>() <= std::numeric_limits<T>::max());
    if (!fits) return std::string("\"") + key + "\" is not a whole number in range";
    out = static_cast<T>(it->template get<int64_t>());
    return std::nullopt;
  };
  if (auto bad = text(entry, "ServerId", serverId)) return bad;
  // An entry without "User" counts as usable: the function reports no error and the role keeps its
  // default values.
  const auto user = entry.find("User");
  if (user == entry.end()) return std::nullopt;
  if (!user->is_object()) return "\"User\" is not an object";
  // The braced list is evaluated from left to right before the loop starts, so all eight fields
  // are read even when an early one is bad. The first error in this order is returned, and data
  // may then be partly filled, so the caller must drop it.
  for (auto bad : {number(*user, "Roleid", data.Roleid), text(*user, "Nick", data.Nick), number(*user, "Lv", data.Lv),
                   number(*user, "Sex", data.Sex), number(*user, "IconFrame", data.IconFrame),
                   number(*user, "Icon", data.Icon), number(*user, "CampId", data.CampId),
                   text(*user, "AccountId", data.AccountId)})
    if (bad) return bad;
  return std::nullopt;
}

}  // namespace

void RoleWindows::Register() {
  // The tag argument only carries the type to the generic lambda; it is a null pointer and is
  // never dereferenced. The Find test skips names already registered, so calling Register again
  // does not register a class twice.
  auto add = [](const char* name, auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
  };
  add("WinChooseSex", static_cast<WinChooseSex*>(nullptr));
  add("WinChooseSexReview", static_cast<WinChooseSexReview*>(nullptr));
  add("WinChooseServer", static_cast<WinChooseServer*>(nullptr));
  add("RegionItem", static_cast<RegionItem*>(nullptr));
  add("ServerItem", static_cast<ServerItem*>(nullptr));
  add("RoleItem", static_cast<RoleItem*>(nullptr));
  WinChangeName::Register();
  // The hook looks the window up at call time instead of capturing it, so it keeps working across
  // windows and answers false when none is open.
  SDKHooks::isWaitingForUserList = [] {
    WinChooseServer* win = WinChooseServer::Instance.get();
    return win && win->IsGetUserList;
  };
  // The open server choice is one start's.
  engine::RegisterStaticReset(
      "WinChooseServer", [] { WinChooseServer::Instance = nullptr; }, [] { return !WinChooseServer::Instance; });
}

// --- Sex choice ---

void WinChooseSexBase::FindParts() {
  // Each lookup below a parent is guarded, so a layout lacking a node leaves the matching
  // reference null instead of failing. This has to run before SetSex and ShowAnimation, which
  // compare against and toggle these nodes.
  engine::SceneObject* root = gameObject();
  center = root->Find("Root/Center");
  setName = root->Find("Root/SetName");
  confirm = root->Find("Root/Confirm");
  bt_Boy = center ? center->Find("BT_Boy") : nullptr;
  bt_Girl = center ? center->Find("BT_Girl") : nullptr;
  if (engine::SceneObject* input = setName ? setName->Find("InputName") : nullptr)
    inputName = input->GetComponent<engine::InputField>();
  randomName = setName ? setName->Find("BT_RandomName") : nullptr;
  boyUnchoose = bt_Boy ? bt_Boy->Find("BoyUnchoose/Image") : nullptr;
  boyChoose = bt_Boy ? bt_Boy->Find("BoyChoose/Image") : nullptr;
  girlUnchoose = bt_Girl ? bt_Girl->Find("GirlUnchoose/Image") : nullptr;
  girlChoose = bt_Girl ? bt_Girl->Find("GirlChoose/Image") : nullptr;
}

void WinChooseSexBase::SetSex(engine::SceneObject* go) {
  if (!go) return;
  // 1 stands for the boy button and 2 for the girl button. Any other object ends the call before
  // StoreSex, so the earlier choice is kept.
  int chosen = 0;
  if (go == bt_Boy.get()) chosen = 1;
  if (go == bt_Girl.get()) chosen = 2;
  if (chosen == 0) return;
  templateparts::Show(bt_Boy ? bt_Boy->Find("BoyChoose") : nullptr, chosen == 1);
  templateparts::Show(bt_Girl ? bt_Girl->Find("GirlChoose") : nullptr, chosen == 2);
  StoreSex(chosen);
}

// The pressed object itself decides the sex: it is compared with the two buttons in SetSex, so one
// handler serves both.
void WinChooseSexBase::OnSelectSex(engine::PointerEventData& data) {
  SetSex(data.pointerPress.get());
}

void WinChooseSexBase::OnInputName(const std::string& name) {
  if (engine::InputField* input = inputName.get()) input->SetText(name);
}

engine::Routine WinChooseSexBase::ShowAnimation() {
  // The chosen side blinks in a cycle of 1.8 seconds, 1.5 shown and 0.3 hidden.
  static const engine::WaitForSeconds visibleStep{1.5f};
  static const engine::WaitForSeconds hiddenStep{0.3f};
  bool visible = true;
  while (true) {
    // The choice is read again on every step, so a click needs no signal to this routine; the
    // blinking moves to the other side at the next step, at most 1.5 seconds later. With a value
    // other than 1 or 2 the images are left alone.
    const int current = CurrentSex();
    if (current == 1 || current == 2) {
      engine::SceneObject* shown[] = {current == 1 ? boyUnchoose.get() : girlUnchoose.get(),
                                      current == 1 ? boyChoose.get() : girlChoose.get()};
      engine::SceneObject* hidden[] = {current == 1 ? girlUnchoose.get() : boyUnchoose.get(),
                                       current == 1 ? girlChoose.get() : boyChoose.get()};
      for (auto* image : shown) templateparts::Show(image, visible);
      for (auto* image : hidden) templateparts::Show(image, false);
    }
    // The wait must match the phase just drawn, so the old value is kept before the flag flips.
    // Testing the flipped flag would swap the long and the short phase.
    const bool wasVisible = visible;
    visible = !visible;
    if (wasVisible)
      co_await visibleStep;
    else
      co_await hiddenStep;
  }
}

void WinChooseSex::Start() {
  MainWin::Start();
  GMEvent::SendOncePerDevice("创角_进入到选择性别界面");
  FindParts();
  for (engine::SceneObject* button : {bt_Boy.get(), bt_Girl.get()})
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(this, &WinChooseSex::OnSelectSex), UIType::CommonButton);
  AddEventCallBack(confirm.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinChooseSex::OnConfirm), UIType::CommonButton);
  // The boy is preselected on every opening, which overwrites a value stored earlier. It comes
  // before ShowAnimation so that the first step already finds a valid choice.
  SetSex(bt_Boy.get());
  StartRoutine(ShowAnimation());
  // Without a current server the report carries an empty id.
  const auto server = SDKHooks::ServerInfo();
  // The server id has to be in SDKRoleInfo before SubmitDownloadData is called on the next line.
  SDKInterface::SDKRoleInfo.serverid = server ? std::to_string(server->id) : std::string();
  SDKInterface::SubmitDownloadData();
}

// The choice is kept in PlayerPrefs rather than in the window, so it can still be read after the
// window is gone.
int WinChooseSex::CurrentSex() const { return engine::PlayerPrefs::GetInt(kTempSexKey); }
void WinChooseSex::StoreSex(int sex) { engine::PlayerPrefs::SetInt(kTempSexKey, sex); }

void WinChooseSex::OnConfirm(engine::PointerEventData&) {
  // The controller's action runs once: a second press only tracks.
  if (!OnConfirmDelegate.empty()) {
    // The delegate is copied and cleared before it runs. A press that arrives while the action is
    // running therefore finds it empty, and the local copy stays valid whatever the action does to
    // the window.
    engine::Event<> action = OnConfirmDelegate;
    OnConfirmDelegate.Clear();
    action();
  }
  GMEvent::SendOncePerDevice("创角_选择性别完成");
}

void WinChooseSexReview::Awake() {
  MainWin::Awake();
  Receive(NDCAccount::kOnRecGetName, &WinChooseSexReview::OnRecGetName);
  Receive(NDCAccount::kOnRecCreateUser, &WinChooseSexReview::OnRecCreateUser);
}

void WinChooseSexReview::Start() {
  MainWin::Start();
  FindParts();
  // The model is kept in a member because OnDestroy needs the same one to remove the view that is
  // added at the end of Start.
  ndcAccount = Account();
  for (engine::SceneObject* button : {bt_Boy.get(), bt_Girl.get()})
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(this, &WinChooseSexReview::OnSelectSex));
  AddEventCallBack(randomName.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinChooseSexReview::OnRandomName));
  AddEventCallBack(confirm.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinChooseSexReview::OnConfirm));
  SetSex(bt_Boy.get());
  StartRoutine(ShowAnimation());
  // A name is requested at once, so the input is filled by OnRecGetName when the answer comes,
  // without the player pressing the random button.
  RandomName();
  if (NDCAccount* account = ndcAccount.get()) {
    // The window's object is added as a view once for each of the two notifications; the handlers
    // for them were set up in Awake.
    account->AddView(NDCAccount::kOnRecCreateUser, gameObject());
    account->AddView(NDCAccount::kOnRecGetName, gameObject());
  }
}

void WinChooseSexReview::OnDestroy() {
  // The view is removed before the base class tears the window down, so the account model does not
  // keep an entry for a destroyed window.
  if (NDCAccount* account = ndcAccount.get()) account->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinChooseSexReview::OnConfirm(engine::PointerEventData&) { EnterGame(); }

void WinChooseSexReview::RandomName() {
  if (NDCAccount* account = ndcAccount.get()) account->GetName();
}

void WinChooseSexReview::OnRandomName(engine::PointerEventData&) { RandomName(); }

void WinChooseSexReview::EnterGame() {
  const std::string name = inputName ? inputName->text() : std::string();
  if (name.empty()) {
    if (auto* manager = WindowManager::Instance().get()) manager->ShowTip(kTipEmptyName, 5);
  } else if (IsCreateAccountOK) {
    return;
  } else {
    Pb::CreateUser request;
    request.set_sex(sex);
    request.set_name(name);
    // Nine appearance entries are sent, each 0; this window offers no choice for them.
    for (int i = 0; i < 9; ++i) request.add_appearance(0);
    if (NDCAccount* account = ndcAccount.get()) account->CreateUser(std::move(request));
  }
  GMEvent::SendOncePerDevice("创角_点击进入游戏");
}

void WinChooseSexReview::OnRecGetName(std::string name) { OnInputName(name); }

void WinChooseSexReview::OnRecCreateUser(std::shared_ptr<Net::NetPacket> packet) {
  // An empty or refused answer leaves the window open with its button active, so the player can
  // change the name and confirm again.
  if (!packet || packet->errcode() != 0) return;
  IsCreateAccountOK = true;
  if (engine::Button* button = confirm ? confirm->GetComponent<engine::Button>() : nullptr)
    button->SetInteractable(false);
  Close();
}

// --- Server choice ---

void WinChooseServer::OnInit(std::any param) {
  // The parameter's type picks the mode. A vector of SimpleUser, even an empty one, makes Fill
  // show roles; anything else leaves simpleUsers unset and Fill shows the server pages.
  if (const auto* users = engine::ParamCast<std::vector<Pb::SimpleUser>>(&param)) {
    simpleUsers = *users;
    // Rows are created in this order, so the roles appear by ascending role id.
    std::stable_sort(simpleUsers->begin(), simpleUsers->end(),
                     [](const Pb::SimpleUser& a, const Pb::SimpleUser& b) { return a.roleid() < b.roleid(); });
  }
}

void WinChooseServer::Start() {
  MainWin::Start();
  // Rows and the SDK hook reach the window through Instance, so it is set before Fill creates the
  // first row.
  Instance = this;
  engine::SceneObject* root = gameObject();
  mRegionList = root->Find("ServerRoot/Left/Bg/ViewPort/RegionList");
  mRegionItem = mRegionList ? mRegionList->FindChild("RegionItem") : nullptr;
  HadJuese = root->Find("ServerRoot/Left/Bg/HadJuese");
  exitbtn = root->Find("ServerRoot/close");
  engine::SceneObject* right = root->Find("ServerRoot/Right");
  CurrentServerTitle = right ? right->Find("CurrentServer/Text") : nullptr;
  CurrentServerBar = right ? right->Find("CurrentServer/ServerName/NameBar") : nullptr;
  engine::SceneObject* bar = CurrentServerBar.get();
  CurrentServerName = bar ? bar->Find("Text") : nullptr;
  Zhuangtai = bar ? bar->Find("zhuangtai") : nullptr;
  State = bar ? bar->Find("State") : nullptr;
  Recommend = bar ? bar->Find("Tag/1") : nullptr;
  NewSever = bar ? bar->Find("Tag/2") : nullptr;
  Sever = right ? right->Find("Server") : nullptr;
  ServerList = Sever ? Sever->Find("ViewPort/ServerItemList") : nullptr;
  JueseList = right ? right->Find("JueseList") : nullptr;
  JueseTip = JueseList ? JueseList->Find("ViewPort/JueseTip") : nullptr;
  JueseContent = JueseList ? JueseList->Find("ViewPort/JueseItemList") : nullptr;

  AddEventCallBack(exitbtn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinChooseServer::CloseClick));
  AddEventCallBack(HadJuese.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinChooseServer::OnHadJuese));
  // Fill uses the nodes found above and the role list from OnInit, so it cannot move ahead of
  // either.
  Fill();
  listener.AddListener<>(SDKInterface::kGotOpenIdEvent, Messenger::Callback<>(this, &WinChooseServer::OnGotUserList));
}

void WinChooseServer::OnDestroy() {
  listener.RemoveAllListener();
  // Only the window that is still registered clears the reference; if another one has replaced it
  // in the meantime, that one stays reachable.
  if (Instance.get() == this) Instance = nullptr;
  MainWin::OnDestroy();
}

void WinChooseServer::Fill() {
  const auto* config = Servers();
  // The stored last server wins over the configured active one, and the title text tells the
  // player which of the two is shown. Without either a stored value or a configuration the id is
  // 0.
  if (engine::PlayerPrefs::HasKey(WinLogin::kLastServerKey)) {
    Lastseverid = engine::PlayerPrefs::GetInt(WinLogin::kLastServerKey);
    templateparts::SetLabel(CurrentServerTitle.get(), TextOf(kTitleLast));
  } else {
    Lastseverid = config ? config->active : 0;
    templateparts::SetLabel(CurrentServerTitle.get(), TextOf(kTitleActive));
  }
  const MainServerList::ServerInfo* current = FindServer(Lastseverid);
  templateparts::SetLabel(CurrentServerName.get(), ServerName(current));
  if (current && CurrentServerBar) ShowServerLook(CurrentServerBar.get(), "zhuangtai", "State", "Tag", current);

  // With a given role list the server pages are not needed: the roles become rows at once, the
  // left list gets a single row with the current server's name, and the return below skips the
  // paging and the click on the current-server bar.
  if (simpleUsers) {
    templateparts::Show(Sever.get(), false);
    templateparts::Show(HadJuese.get(), false);
    templateparts::Show(JueseList.get(), true);
    // The roles carry no server id here, so each one is shown under the current server, or under
    // the bare stored id when the configuration does not know it.
    for (const auto& user : *simpleUsers) CreateRoleItem(current ? current->id : Lastseverid, user);
    ShowNoRolesHint();
    if (engine::SceneObject* templ = mRegionItem.get()) {
      engine::SceneObject* row = engine::Instantiate(templ, mRegionList.get());
      row->SetActive(true);
      templateparts::SetLabel(row->FindChild("Text"), ServerName(current));
    }
    return;
  }

  AddEventCallBack(CurrentServerBar.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinChooseServer::OnRecently));
  const int count = config ? static_cast<int>(config->servers.size()) : 0;
  // Rounds up to whole pages of ten: 23 servers give 32 / 10 = 3 pages, 20 give 29 / 10 = 2, and
  // none give 0.
  MaxPage = (count + 9) / 10;
  engine::SceneObject* templ = mRegionItem.get();
  if (!templ) return;
  for (int i = 0; i < MaxPage; ++i) {
    engine::SceneObject* row = engine::Instantiate(templ, mRegionList.get());
    // The page number is stored as the row's name; OnRegion turns it back into a number, and the
    // lookup at the end of Fill finds the starting page by it. Renaming the rows would break both.
    row->SetName(std::to_string(i));
    row->SetActive(true);
    // The label counts from 1 and always spans ten, so with 23 servers the last page still reads
    // 21 to 30.
    templateparts::SetLabel(row->FindChild("Text"),
                            Localization::StrFormat(TextOf(kRegionText), 10 * i + 1, 10 * i + 10));
    AddEventCallBack(row, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(this, &WinChooseServer::OnRegionClick));
  }
  // This also protects the next line: MaxPage is above 0 only when there is a configuration, so
  // config is not null past this point.
  if (MaxPage == 0) return;
  // The page holding the active server is opened first: position 23 gives 23 / 10 = 2, the row
  // named "2".
  const int position = config->GetThisSeverIndex(config->active);
  OnRegion(mRegionList->FindChild(std::to_string(position / 10)));
}

void WinChooseServer::OnRegion(engine::SceneObject* row) {
  // Pressing the region already chosen does not redraw its page. A null row, from a click that
  // belongs to no region, is ignored too.
  if (!row || row == CurrentRegion.get()) return;
  if (engine::SceneObject* old = CurrentRegion.get()) templateparts::Show(old->FindChild("ServerItemSelected"), false);
  templateparts::Show(row->FindChild("ServerItemSelected"), true);
  CurrentRegion = row;
  DrawPage(std::stoi(row->name()));
}

void WinChooseServer::OnRegionClick(engine::PointerEventData& data) {
  engine::SceneObject* row = data.pointerPress.get();
  // The click may land on a child of the row.
  while (row && row->parent() != mRegionList.get()) row = row->parent();
  OnRegion(row);
  // The panels switch even when OnRegion returned early, because a press on the current region is
  // also the way back from the role list.
  templateparts::Show(Sever.get(), true);
  templateparts::Show(JueseList.get(), false);
}

void WinChooseServer::DrawPage(int k) {
  const auto* config = Servers();
  if (!config || !ServerList) return;
  const int count = static_cast<int>(config->servers.size());
  const int first = 10 * k;
  // The last page stops at the server count: with 23 servers page 2 covers indexes 20 to 22.
  const int end = k == MaxPage - 1 ? count : std::min(count, 10 * k + 10);
  engine::SceneObject* templ = ServerList->FindChild("ServerItem");
  size_t used = 0;
  for (int j = first; j < end; ++j, ++used) {
    // Rows are reused by position across pages and created only when a slot is missing or its
    // object is gone, so severitems grows no further than the fullest page drawn.
    engine::SceneObject* row = used < severitems.size() ? severitems[used].get() : nullptr;
    if (!row) {
      if (!templ) return;
      row = engine::Instantiate(templ, ServerList.get());
      row->SetActive(true);
      row->AddComponent<ServerItem>();
      if (used < severitems.size())
        severitems[used] = row;
      else
        severitems.emplace_back(row);
    }
    if (auto* item = row->GetComponent<ServerItem>()) item->InitItem(config->servers[j].id, config->active);
  }
  // Slots beyond this page are hidden, not destroyed. Going from a page of ten to one of three
  // hides seven rows, and InitItem activates them again when a fuller page is drawn.
  for (; used < severitems.size(); ++used)
    if (engine::SceneObject* row = severitems[used].get())
      if (auto* item = row->GetComponent<ServerItem>()) item->OnReUse();
}

void WinChooseServer::OnSelectServer(int SI) {
  // The login window takes the choice over before this window closes; without a login window the
  // press only closes it.
  templateparts::SetLabel(CurrentServerName.get(), ServerName(FindServer(SI)));
  if (WinLogin* login = WinLogin::Instance.get()) login->SelectServerBack(SI);
  Close();
}

void WinChooseServer::OnRecently(engine::PointerEventData&) {
  // The bar stands for the server shown in it, so its id is Lastseverid, set by Fill from the
  // stored or the active server.
  if (WinLogin* login = WinLogin::Instance.get()) login->SelectServerBack(Lastseverid);
  Close();
}

void WinChooseServer::CloseClick(engine::PointerEventData&) {
  // Leaving without a choice only makes the login window's clickBtn pressable again;
  // SelectServerBack is not called, so the login window is told of no new server.
  if (WinLogin* login = WinLogin::Instance.get())
    if (engine::Button* button = login->clickBtn.get()) button->SetInteractable(true);
  Close();
}

void WinChooseServer::OnHadJuese(engine::PointerEventData&) {
  templateparts::Show(Sever.get(), false);
  templateparts::Show(JueseList.get(), true);
  // Once a list has been fetched a press only switches panels. Before that, each press starts a
  // new login, which is also how a failed fetch is tried again.
  if (isInit) return;
  IsGetUserList = true;
  if (WinLogin::Instance) {
    if (auto* manager = WindowManager::Instance().get()) {
      manager->CloseAllTips();
      manager->ShowTip(kTipWaiting, 0, true, true);
    }
  }
  // The answer comes as the event kGotOpenIdEvent, which Start bound to OnGotUserList; nothing
  // here waits for it.
  SDKInterface::Login();
}

void WinChooseServer::OnGotUserList() { StartRoutine(GotUserList()); }

engine::Routine WinChooseServer::GotUserList() {
  // Trades the login's authorization code for the open id that GetUserList needs.
  nlohmann::ordered_json body;
  body["username"] = "";
  body["token"] = SDKInterface::LoginAuthorizationCode();
  body["sdk_id"] = SDKInterface::SDK_Id();
  auto request = engine::WebRequest::Post(SDKInterface::GMUrlBase() + "/api/" + SDKInterface::SDK_Type() + "/pay/login",
                                          ClientJson::Write(body), "application/json");
  request->SetTimeout(static_cast<int>(kWebTimeoutSeconds));
  co_await request->SendWebRequest();
  const std::string text = request->downloadHandler() ? request->downloadHandler()->text() : std::string();
  request->Dispose();
  const bool failed = request->isNetworkError() || request->isHttpError();
  std::string openId;
  try {
    if (failed) throw std::runtime_error(request->error());
    // The answer carries the open id, a secret: only its length is logged.
    const auto answer = nlohmann::json::parse(text);
    // A missing key or a value of the wrong type throws here and ends in the catch below, which
    // leaves openId empty. A code other than 20000 leaves it empty as well, without an error line.
    const int code = answer.at("code").get<int>();
    Qz::Logger::LogFormat("downloadText: code={0}", code);
    if (code == 20000) openId = answer.at("data").get<std::string>();
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("GotUserList: {0}", e.what());
  }
  // A failed exchange ends quietly: the waiting tip stays until tips are
  // next closed, and another press of the has-roles button starts anew.
  if (openId.empty()) co_return;
  // The list is awaited rather than started separately, so both requests belong to the one routine
  // started on this window.
  engine::Routine list = GetUserList(openId);
  co_await list;
}

engine::Routine WinChooseServer::GetUserList(std::string id) {
  // Both ids are escaped because each fills one path segment; a "/" inside an id would otherwise
  // split it in two.
  auto request = engine::WebRequest::Get(SDKInterface::GMUrlBase() + "/api/account/" +
                                         engine::WebRequest::EscapeURL(id) + "/" +
                                         engine::WebRequest::EscapeURL(SDKInterface::SDK_Id()));
  request->SetTimeout(static_cast<int>(kWebTimeoutSeconds));
  co_await request->SendWebRequest();
  // The waiting tip is removed as soon as the request ends, before its result is known, so a
  // failure does not leave it on screen.
  if (auto* manager = WindowManager::Instance().get()) manager->CloseAllTips();
  const std::string text = request->downloadHandler() ? request->downloadHandler()->text() : std::string();
  const bool failed = request->isNetworkError() || request->isHttpError();
  const std::string error = request->error();
  request->Dispose();
  // The servers are listed in the order the answer gives them.
  nlohmann::ordered_json answer;
  try {
    if (failed) throw std::runtime_error(error);
    answer = nlohmann::ordered_json::parse(text);
    Qz::Logger::Log(text);
    // Code -1 is a refusal with a message for the player. The return skips isInit, so the next
    // press of the button asks again; the same holds for a failed or unreadable answer.
    if (answer.value("code", 0) == -1) {
      if (auto* manager = WindowManager::Instance().get()) manager->ShowTip(answer.value("message", ""), 5);
      ShowNoRolesHint();
      co_return;
    }
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("GetUserList: {0}", e.what());
    co_return;
  }
  // Set once an answer was read, even if it yields no rows. From now on OnHadJuese does not fetch
  // again, which also keeps rows from being added twice.
  isInit = true;
  const auto* config = Servers();
  const auto data = answer.find("data");
  if (data != answer.end() && data->is_object()) {
    for (const auto& [key, server] : data->items()) {
      int serverId = 0;
      try {
        size_t used = 0;
        serverId = std::stoi(key, &used);
        // stoi stops at the first character that is no digit, so "12a" would pass as 12. Comparing
        // the characters used with the key's length turns that into the same error as a key
        // without digits.
        if (used != key.size()) throw std::invalid_argument(key);
      } catch (const std::exception&) {
        Qz::Logger::LogErrorFormat("GetUserList: server key \"{0}\" is not a number", key);
        continue;
      }
      const auto users = server.is_object() ? server.find("Users") : server.end();
      // A server whose record has no "Users" array is passed over without a log line, and the
      // others are still read.
      if (!server.is_object() || users == server.end() || !users->is_array()) continue;
      for (size_t i = 0; i < users->size(); ++i) {
        std::string listed;
        UserData data;
        if (auto bad = ReadRoleEntry((*users)[i], listed, data)) {
          Qz::Logger::LogErrorFormat("GetUserList: role {0} of server \"{1}\" skipped: {2}", i, key, *bad);
          continue;
        }
        // The role's own "ServerId" is checked against the configuration, while the row is created
        // with the id from the key. Without a configuration every role is left out.
        if (!config || !config->ContainServer(listed)) continue;
        CreateRoleItem(serverId, data);
      }
    }
  }
  ShowNoRolesHint();
}

void WinChooseServer::ShowNoRolesHint() {
  // The template "JueseItem" is itself a child of the content, so the count is one above the
  // number of roles: no role gives 1 and shows the hint, one role gives 2 and hides it.
  const size_t rows = JueseContent ? JueseContent->childCount() : 0;
  templateparts::Show(JueseTip.get(), rows < 2);
}

engine::SceneObject* WinChooseServer::NewRoleRow() {
  engine::SceneObject* content = JueseContent.get();
  // Without the template no row can be made, and both CreateRoleItem forms then skip the role.
  engine::SceneObject* templ = content ? content->FindChild("JueseItem") : nullptr;
  if (!templ) return nullptr;
  engine::SceneObject* row = engine::Instantiate(templ, content);
  row->SetActive(true);
  return row;
}

void WinChooseServer::CreateRoleItem(int serverId, const UserData& data) {
  // InitItem stores the role that RoleItem::Start later reads for the portrait, so it must follow
  // AddComponent directly.
  if (engine::SceneObject* row = NewRoleRow()) row->AddComponent<RoleItem>()->InitItem(serverId, data);
}

void WinChooseServer::CreateRoleItem(int serverId, const Pb::SimpleUser& user) {
  if (engine::SceneObject* row = NewRoleRow()) row->AddComponent<RoleItem>()->InitItem(serverId, user);
}

// --- Rows ---

void ServerItem::Start() {
  // The tag pictures come from the language art; a missing one leaves the
  // template's picture.
  engine::SceneObject* row = gameObject();
  const std::string bundle = Localization::GetLangBundle();
  if (auto* tag = row->Find("ServerName/Tag/1"))
    WinBase::ChangeSpriteSync(bundle, "icon_tuijian01", tag->GetComponent<engine::Image>());
  if (auto* tag = row->Find("ServerName/Tag/2"))
    WinBase::ChangeSpriteSync(bundle, "icon_xin", tag->GetComponent<engine::Image>());
}

void ServerItem::InitItem(int ID, int lastSever) {
  engine::SceneObject* row = gameObject();
  // Undoes OnReUse for a row taken over from another page.
  row->SetActive(true);
  choosed = row->Find("UnChoosed/Choosed");
  // The mark starts on the server passed as lastSever; DrawPage passes the configuration's active
  // one.
  templateparts::Show(choosed.get(), ID == lastSever);
  SeverID = ID;
  LastSeverID = lastSever;
  const MainServerList::ServerInfo* server = FindServer(ID);
  templateparts::SetLabel(row->Find("ServerName/Text"), ServerName(server));
  ShowServerLook(row, "ServerName/zhuangtai", "ServerName/State", "ServerName/Tag", server);
}

void ServerItem::OnReUse() {
  templateparts::Show(choosed.get(), false);
  gameObject()->SetActive(false);
}

void ServerItem::OnPointerClick(engine::PointerEventData&) {
  // At most one row carries the mark, so the one remembered in CurrentCell loses it first. The
  // order matters when the same row is pressed again: it is unmarked and then marked, not the
  // other way round.
  if (ServerItem* previous = CurrentCell.get()) templateparts::Show(previous->choosed.get(), false);
  CurrentCell = this;
  templateparts::Show(choosed.get(), true);
  if (WinChooseServer* win = WinChooseServer::Instance.get()) win->OnSelectServer(SeverID);
}

void RoleItem::InitItem(int ID, const WinChooseServerUserData& data) {
  // Each InitItem form fills either userdata or user. Which of them is set later decides the
  // portrait's source in Start and the action in OnPointerClick.
  userdata = data;
  gameObject()->SetActive(true);
  SetItemData(ID, data.Nick);
}

void RoleItem::InitItem(int ID, const Pb::SimpleUser& data) {
  user = data;
  gameObject()->SetActive(true);
  SetItemData(ID, ExtendPB::ToText(data.nick()));
}

void RoleItem::SetItemData(int ID, const std::string& Nick) {
  SeverID = ID;
  engine::SceneObject* row = gameObject();
  choosed = row->Find("UnChoosed/Choosed");
  templateparts::SetLabel(row->Find("JueseName"), Nick);
  templateparts::SetLabel(row->Find("ServerName/Text"), ServerName(FindServer(ID)));
}

// The portrait shows the role's head frame, head picture and level, with no
// camp badge.
void RoleItem::Start() {
  engine::SceneObject* head = gameObject()->Find("head_icon");
  if (!head) return;
  PlayerIcon* icon = head->GetComponent<PlayerIcon>();
  if (!icon) icon = head->AddComponent<PlayerIcon>();
  HeadIcon = engine::Ref<PlayerIcon>(icon);
  // The two sources differ only in how their fields are read: the web record needs its frame and
  // picture narrowed to 32 bits, the protocol message is passed as it is.
  if (userdata)
    icon->SetPlayer(static_cast<int32_t>(userdata->IconFrame), static_cast<int32_t>(userdata->Icon), userdata->Lv, 0);
  else if (user)
    icon->SetPlayer(user->iconframe(), user->icon(), user->lv(), 0);
}

void RoleItem::OnReUse() {
  templateparts::Show(choosed.get(), false);
  gameObject()->SetActive(false);
}

void RoleItem::OnPointerClick(engine::PointerEventData&) {
  // A role from the protocol list belongs to an account already logged in, so its id is sent to
  // enter the game directly. A role from the web list has to go through the login window first.
  if (user) {
    Pb::EnterGame enter;
    enter.set_id(user->roleid());
    if (NDCAccount* account = Account()) account->EnterGame(enter);
  } else if (userdata) {
    if (RoleItem* previous = CurrentCell.get()) templateparts::Show(previous->choosed.get(), false);
    CurrentCell = this;
    templateparts::Show(choosed.get(), true);
    if (WinLogin* login = WinLogin::Instance.get()) {
      // The account and the server are set before OnClickLogin, so that the login starts with the
      // values of the pressed role.
      if (engine::InputField* input = login->username.get()) input->SetText(userdata->AccountId);
      login->SelectServerBack(SeverID);
      login->OnClickLogin();
    }
  }
  // Closing comes last because the row belongs to this window; nothing of the row is used
  // afterwards.
  if (WinChooseServer* win = WinChooseServer::Instance.get()) win->Close();
}
