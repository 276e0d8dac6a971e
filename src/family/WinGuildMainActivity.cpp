// The hall's activity and welfare pages: the entries to the family boss,
// the family battle, family help, today's welfare and the family store.
// The hall asks for an activity's data and opens its window on the answer
// it asked for; the model's own refreshes open nothing.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "actors/HomeWindow.h"
#include "actors/Player.h"
#include "family/WinGuildMain.h"
#include "items/RewardManager.h"
#include "model/Family.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "protocol/ExtendPB.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/ids/FamilyIds.h"
#include "protocol/pet/NDCPet.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/FamilyTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapObjectHooks.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

using namespace familyparts;
using namespace templateparts;

namespace {

// Both prefixes are paths below the hall's own object. PageAt joins one with a control's path, so
// kActivity and "boss/lock" give "bg/pages/activity/boss/lock"; a node renamed in the layout has
// to be renamed here too.
constexpr const char* kActivity = "bg/pages/activity/";
constexpr const char* kWelfare = "bg/pages/welfare/";
constexpr const char* kBossLabel = "-1005543";
constexpr const char* kBossBattleLabel = "-1005544";
constexpr const char* kBossLockText = "-400540";
constexpr const char* kExitTitle = "-300016";
constexpr const char* kExitAsk = "-1005215";
constexpr const char* kWelfareTaken = "-1006053";
constexpr const char* kNoTerritory = "-1006054";
constexpr int32_t kChallengeRunning = 3;
constexpr const char* kNoFamilyTask = "-300356";
constexpr int32_t kFamilyTaskShop = 25;
constexpr int32_t kBigMap = 1;
constexpr int32_t kDungeon = 2;

std::string PageAt(const char* page, const char* path) { return std::string(page) + path; }

// Sends a message that is nothing but its id, with a null body. Without a net manager or a game
// client nothing goes out, and the caller isn't told.
void SendBodiless(PbID::MessageId id) {
  if (ClientNetManager* net = ClientNetManager::Instance())
    if (auto client = net->GetClient(ClientType::Game)) client->SendPacket(Net::NetPacket::NewPBPacket(id, nullptr));
}

// Opens an activity window when its class is in this client.
void OpenActivityWindow(MainWinFile file, const char* type, std::any param) {
  // A class that is unknown or not registered ends here silently. The answer handlers have already
  // cleared their flag and jumpType by then, so the request is used up and the player has to tap
  // again.
  const engine::ComponentType* known = engine::ComponentRegistry::Find(type);
  if (!known || !known->registered) return;
  if (WindowManager* windows = WindowManager::Instance().get())
    if (auto info = windows->CreateWindow(BundlePath::guild_ui, file, type))
      info->SetParam(std::move(param)).SetShowCoverBack(true).Open();
}

// Needs the stored boss answer, the unlock, the time window and the status together. Both time
// bounds are exclusive and measured in server time: with opening 1000 and closing 1600, 1001 to
// 1599 can count as running, while 1000 and 1600 can't, and a status other than 3 gives false even
// inside the window.
bool BossBattleRunning(const Model::FamilyTab* family) {
  if (!family || !family->family_Boss_Response || !Model::FamilyTab::IsActivityBattleBossUnLock()) return false;
  const auto& train = family->family_Boss_Response->traininfo();
  const double now = Qz::Tools::ServerTime();
  return now > static_cast<double>(train.timestatus().openiime()) &&
         now < static_cast<double>(train.timestatus().closetime()) && train.challestatus() == kChallengeRunning;
}

}  // namespace

// The three names here must match those in AddActivityViews: this ties each name to its handler,
// the other enrols the hall's object with the controller under it. A new answer needs an entry in
// both.
void WinGuildMain::ReceiveActivityViews() {
  Receive(NDCFamily::kRevFamilyBossResponse, &WinGuildMain::RevFamilyBossResponse);
  Receive(NDCFamily::kRevFamilyHelpPageResponse, &WinGuildMain::RevFamilyHelpPageResponse);
  Receive(NDCFamily::kRevFamilyTakeWelfareResponse, &WinGuildMain::RevFamilyTakeWelfareResponse);
}

void WinGuildMain::AddActivityViews() {
  if (NDCFamily* controller = Family())
    for (const char* name : {NDCFamily::kRevFamilyBossResponse.name.data(),
                             NDCFamily::kRevFamilyHelpPageResponse.name.data(),
                             NDCFamily::kRevFamilyTakeWelfareResponse.name.data()})
      controller->AddView(name, gameObject());
}

// The countdown listener is added whichever page is showing. RefreshFamilyBossDownTime itself
// ignores the event on other pages, so switching pages needs no adding or removing.
void WinGuildMain::BindBattleCard() {
  // The boss button follows the challenge's opening and closing while shown.
  listener_.AddListener(NDCPet::kOpenCountDownTime,
                          MessengerListener::Callback<>(this, &WinGuildMain::RefreshFamilyBossDownTime));
  // The battle card's buttons work from the hall's making on.
  OnPlainTap(this, Child(gameObject(), PageAt(kActivity, "battle/info")), [this] { OnClickFamilyBattleCard(); });
  OnPlainTap(this, Child(gameObject(), PageAt(kActivity, "battle/join")),
             [] { SendBodiless(PbID::Message::FamilyBattleJoin); });
  // Unlike joining, which sends at once, leaving the battle asks first, and the request goes out
  // only from the OK button. That callback captures nothing, so it doesn't depend on the hall
  // still being open when the player answers.
  OnPlainTap(this, Child(gameObject(), PageAt(kActivity, "battle/exit")), [] {
    WindowManager* windows = WindowManager::Instance().get();
    MessageBox* box =
        windows ? windows->ShowMessageBox(TextOfId(kExitTitle), TextOfId(kExitAsk), MessageBox::ButtonType::MB_OKCANCEL)
                : nullptr;
    if (box)
      box->SetButtonMessage(MessageBox::IDOK,
                            Dialog::ClickCallback([] { SendBodiless(PbID::Message::FamilyBattleExit); }));
  });
}

void WinGuildMain::BindActivityPage() {
  OnPlainTap(this, Child(gameObject(), PageAt(kActivity, "battle")), [this] { OnClickFamilyBattleCard(); });
  OnPlainTap(this, Child(gameObject(), PageAt(kActivity, "task/go")), [this] { OnClickFamilyTask(); });
  // A plain tap drops any jump still pending. Otherwise a leftover WinGuildPetGuard_菜单_历练 would
  // make RevFamilyBossResponse open the window with 1 for a player who only pressed the button.
  OnPlainTap(this, Child(gameObject(), PageAt(kActivity, "boss/open/btn")), [this] {
    jumpType = JumpType::None;
    SendFamilyBoss();
  });
  using E = GlobalEvent_Type;
  // The condition fetches the family model each time it runs instead of keeping a pointer, so it
  // copes with the model being absent. The direct OnUpdateEvent call sets the dot at once, without
  // waiting for the first event.
  if (auto* dot = RPP::RPPListener::Watch(Child(gameObject(), PageAt(kActivity, "boss/open/btn")),
                                          {E::红点_家族_活动_家族守护_boss普通喂养, E::红点_家族_活动_家族守护_boss挑战}, [] {
                                            const Model::FamilyTab* family = NDCFamily::Family();
                                            return family && family->RPPFamilyActivity();
                                          }))
    dot->OnUpdateEvent();
  const auto constants = Config::FamilyActiyBossConstant::GetItemDefault();
  SetLabel(Child(gameObject(), PageAt(kActivity, "boss/lock/Text")), Localization::StrFormat(kBossLockText, constants ? constants->unlock_lv : 0));
}

// Exactly one of the open and lock parts shows. menuType must already be ACTIVITY when this runs,
// or the label refresh at the end returns without writing the button's words.
void WinGuildMain::FillActivityPage() {
  const bool unlocked = Model::FamilyTab::IsActivityBattleBossUnLock();
  Show(Child(gameObject(), PageAt(kActivity, "boss/open")), unlocked);
  Show(Child(gameObject(), PageAt(kActivity, "boss/lock")), !unlocked);
  RefreshFamilyBossDownTime();
}

// The page is part of the test, so this is false on the other pages even while the challenge runs.
// RevFamilyBossResponse uses it too, so its result depends on the page showing when the answer
// arrives.
bool WinGuildMain::IsBossBattle() const {
  return menuType == MenuType::ACTIVITY && BossBattleRunning(NDCFamily::Family());
}

void WinGuildMain::RefreshFamilyBossDownTime() {
  if (menuType != MenuType::ACTIVITY || !Model::FamilyTab::IsActivityBattleBossUnLock()) return;
  SetLabel(Child(gameObject(), PageAt(kActivity, "boss/open/btn/Text")), TextOfId(IsBossBattle() ? kBossBattleLabel : kBossLabel));
}

void WinGuildMain::BindWelfarePage() {
  OnPlainTap(this, Child(gameObject(), PageAt(kWelfare, "help")), [this] {
    jumpType = JumpType::None;
    SendFamilyHelpRequest();
  });
  OnPlainTap(this, Child(gameObject(), PageAt(kWelfare, "today")), [this] { ClaimWelfare(); });
  using E = GlobalEvent_Type;
  // One dot stands for two conditions: it is lit when either the player's own help or the help for
  // others calls for it, and each of the three events has it worked out again.
  if (auto* dot = RPP::RPPListener::Watch(
          Child(gameObject(), PageAt(kWelfare, "help")),
          {E::红点_家族_福利_家族帮助_申请帮助, E::红点_家族_福利_家族帮助_立即查看, E::红点_家族_福利_家族帮助_帮助他人}, [] {
            const Model::FamilyTab* family = NDCFamily::Family();
            return family && (family->RPPWelfareHelpMySelf() || family->RPPWelfareHelpOther());
          }))
    dot->OnUpdateEvent();
  if (auto* dot = RPP::RPPListener::Watch(Child(gameObject(), PageAt(kWelfare, "today")), {E::红点_家族_福利_今日领取福利}, [] {
        const Model::FamilyTab* family = NDCFamily::Family();
        return family && family->RPPFamilyTodayReceive();
      }))
    dot->OnUpdateEvent();
  OnPlainTap(this, Child(gameObject(), PageAt(kWelfare, "store")), [] {
    if (WindowManager* windows = WindowManager::Instance().get())
      windows->OpenMysteryshop(MysteryshopTypes::PT_FamilyStore, MysteryshopTypes::Qz_Family);
  });
}

// The flag goes up only once the controller is known to exist. If it were raised earlier, a tap
// that sent nothing would leave it set, and the next unrelated boss answer would open the window.
// jumpType is left alone, because the answer handler still needs it.
void WinGuildMain::SendFamilyBoss() {
  if (!Model::FamilyTab::IsActivityBattleBossUnLock()) return;
  NDCFamily* controller = Family();
  if (!controller) return;
  IsOpenGuildPetGuard = true;
  controller->SendFamilyBossReq(Pb::FamilyBossReq());
}

void WinGuildMain::SendFamilyHelpRequest() {
  NDCFamily* controller = Family();
  if (!controller) return;
  IsOpenGuildHelpMain = true;
  controller->SendFamilyHelpRequest(Pb::Family_Help_Request());
}

void WinGuildMain::OnClickFamilyBattleCard() {
  if (WindowManager* windows = WindowManager::Instance().get())
    if (auto info = windows->CreateWindow(BundlePath::minmap, MainWinFile::FamilyBattleMap, "WinBattleMap"))
      info->Open();
}

// A missing scene or map config counts as map type 0, which is neither the big map nor a dungeon
// and so ends in the tip. The order at the end matters as well: the walk is started first, then
// the close chain is invoked through a local copy, since that call closes the hall itself.
void WinGuildMain::OnClickFamilyTask() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  const int32_t mapType = scene && scene->mapConfig ? scene->mapConfig->map_type : 0;
  if (mapType == kDungeon) return HomeWindow::LeaveCopy();
  if (mapType != kBigMap) return Tip(kNoFamilyTask, 5);
  // Nearest to where the player is stepping to.
  const Player* me = MapObjectHooks::Me();
  // Without a player the search starts from a default vector instead of failing.
  const engine::Vector3 target =
      Config::NPCData::GetShopTypeNpc(me ? me->nextPos() : engine::Vector3{}, kFamilyTaskShop);
  // The arrival callback must not capture the hall, which the close chain shuts before the walk
  // ends. It looks up the window manager afresh for the same reason.
  MapPath::CreatePath(target, [] {
    if (WindowManager* windows = WindowManager::Instance().get())
      if (auto info = windows->CreateWindow(BundlePath::guild_ui, MainWinFile::Guild_Task, "WinGuildTask"))
        info->SetShowCoverBack(true).Open();
  })->Go();
  // The family windows close while the player walks.
  if (CloseChain chain = chain_) chain->Invoke();
}

// The place is checked before the claim, so a player outside the territory who has already claimed
// is told about the territory. HasTakeWelfare is only read here; sending the request doesn't set
// it.
void WinGuildMain::ClaimWelfare() {
  Model::FamilyTab* family = NDCFamily::Family();
  if (!family) {
    Qz::Logger::LogError("Model.User.Me.m_FamilyData is null");
    return;
  }
  if (!Model::FamilyTab::IsFamilyTerritory()) {
    Tip(kNoTerritory, 2);
    return;
  }
  if (family->HasTakeWelfare) {
    Tip(kWelfareTaken, 2);
    return;
  }
  if (NDCFamily* controller = Family()) controller->SendFamilyTakeWelfare(Pb::Family_TakeWelfare());
}

// The flag is cleared before anything opens, so two quick taps give one window: the first answer
// uses up the flag and the second finds it false. An answer nobody asked for also leaves jumpType
// untouched.
void WinGuildMain::RevFamilyBossResponse(const Pb::Family_Boss_Response&) {
  const bool asked = IsOpenGuildPetGuard;
  IsOpenGuildPetGuard = false;
  if (!asked) return;
  // Read before jumpType is reset on the next line. A running battle outweighs the jump:
  // WinGuildPetGuard_菜单_喂养 gives 0 normally but 1 during the battle, while WinGuildPetGuard_菜单_历练
  // gives 1 either way.
  const bool training = jumpType == JumpType::WinGuildPetGuard_菜单_历练 || IsBossBattle();
  jumpType = JumpType::None;
  // The parameter is positional, the close chain first and the 0 or 1 second. Passing the chain on
  // is what lets the new window close together with the hall.
  OpenActivityWindow(MainWinFile::guild_pet_guard, "WinGuildPetGuard", std::vector<std::any>{chain_, training ? 1 : 0});
}

void WinGuildMain::RevFamilyHelpPageResponse(const Pb::Family_Help_Page_Response&) {
  const bool asked = IsOpenGuildHelpMain;
  IsOpenGuildHelpMain = false;
  if (!asked) return;
  // Only WinGuildHelpMain_菜单_他人 gives 1; WinGuildHelpMain_菜单_自己 and a plain tap, which leaves
  // None, both give 0.
  const bool others = jumpType == JumpType::WinGuildHelpMain_菜单_他人;
  jumpType = JumpType::None;
  OpenActivityWindow(MainWinFile::guild_help_main, "WinGuildHelpMain", std::vector<std::any>{chain_, others ? 1 : 0});
}

// An answer without items shows nothing, neither a reward nor a tip.
void WinGuildMain::RevFamilyTakeWelfareResponse(const Pb::Family_TakeWelfare_Response& answer) {
  if (answer.items().empty()) return;
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(ExtendPB::ToOrderedPairs(answer.items()));
}
