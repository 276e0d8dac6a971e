/*
 * Fills four small pieces of camp battle UI and wires their taps. The three windows set up their
 * content once in Start and afterwards react only to taps; two of them send the join request
 * through the shared JoinAndClose, while the advert hands over to the activity centre by a
 * message. The countdown plug works the other way round: it registers its receivers in Awake, adds
 * its root object as a view of NDCCampFight in Start, and is then driven by that controller's
 * messages until OnDestroy takes the view back.
 */
#include "camp/WinCampFightEntry.h"

#include <any>
#include <string>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/ads/AdManager.h"
#include "boot/main/Main.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Image.h"
#include "camp/WinCampMain.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/camp/NDCCampFight.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/ActivityTables.h"
#include "tables/CampTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"

using namespace familyparts;
using namespace templateparts;

namespace {

// In seconds, as it is added to a Unix time.
constexpr int64_t kOneDay = 86400;
constexpr const char* kFirstDayText = "-300770";
constexpr const char* kSecondDayText = "-300771";
constexpr const char* kHoursText = "-100307";
constexpr const char* kHours = "20:00-21:00";
constexpr const char* kCallText = "-300757";

// Without a controller nothing is sent, yet the window still closes.
void JoinAndClose(MainWin* window) {
  if (NDCCampFight* fight = NDCCampFight::Instance()) fight->SendJoinCampBattle();
  window->Close();
}

}  // namespace

// --- The advert ---

std::string WinCampBattleAd::GetTime(int64_t unixTime) {
  const engine::DateTime date = Qz::Tools::TimeFromUnixstamp(unixTime);
  return Qz::Format("{0}.{1}.{2}", date.Year(), date.Month(), date.Day());
}

void WinCampBattleAd::Start() {
  FamilyWin::Start();
  // Days are added before the conversion to a date, so month ends roll over: an opening at noon on
  // 30 March gives 31 March and 1 April.
  const int64_t opened = Main::OpenServerTime();
  SetLabel(Child(gameObject(), "Desc_1"), Localization::StrFormat(kFirstDayText, GetTime(opened + kOneDay)));
  SetLabel(Child(gameObject(), "Desc_2"), Localization::StrFormat(kSecondDayText, GetTime(opened + 2 * kOneDay)));
  SetLabel(Child(gameObject(), "Desc_3"), TextOfId(kHoursText) + kHours);
  OnPlainTap(this, Child(gameObject(), "mClose"), [this] { Close(); });
  OnPlainTap(this, Child(gameObject(), "GoChallenge"), [this] { OnGoChallenge(); });
}

void WinCampBattleAd::OnGoChallenge() {
  // The activity centre's go (above this layer) tips when the battle cannot
  // be joined now, and otherwise calls back before it takes the player
  // there. Without the row the button does nothing.
  if (!Config::ActivityOverview::GetItem(kActivityRow)) return;
  // The callback is run by the receiver of the message, perhaps when the advert is already gone.
  // It therefore keeps a Ref and tests it when it runs, instead of holding a bare this.
  engine::Ref<WinCampBattleAd> self(this);
  Messenger::Broadcast(kGoJoinEvent, kActivityRow, std::function<void()>([self] {
                         if (WinCampBattleAd* ad = self.get()) ad->OnGoCallback();
                       }));
}

// Closing the advert by its mClose button does not come through here, so SetOverAd is called only
// when the player is really being sent to the battle.
void WinCampBattleAd::OnGoCallback() {
  if (AdManager* ads = AdManager::Instance.get()) ads->SetOverAd();
  Close();
}

// --- The sign-up window ---

void WinCampFightJoin::Start() {
  FamilyWin::Start();
  OnPlainTap(this, Child(gameObject(), "bg/bottom/Join"), [this] { JoinAndClose(this); });
  OnPlainTap(this, Child(gameObject(), "bg/bottom/Close"), [this] { Close(); });
  rewardObj = engine::Ref<engine::SceneObject>(Child(gameObject(), "bg/bottom/Rewards/item"));
  engine::SceneObject* cell = rewardObj.get();
  auto row = Config::ActivityOverview::GetItem(WinCampBattleAd::kActivityRow);
  // The two buttons are wired before this return, so a window without the cell or the row can
  // still join and close.
  if (!cell || !row) return;
  // The cell from the layout serves as a template: it is hidden, and one copy is made per usable
  // reward.
  cell->SetActive(false);
  for (const auto& reward : row->reward_Show) {
    // Element 1 is the item id, so a shorter entry cannot be shown. This test and the item lookup
    // come before Clone, so a skipped reward leaves no empty cell behind.
    if (reward.size() < 2) continue;
    auto prop = Config::PropData::GetItem(reward[1]);
    if (!prop) continue;
    engine::SceneObject* copy = Clone(cell, false, true);
    copy->SetName(std::to_string(reward[1]));
    if (!prop->prop_icon.empty())
      if (engine::SceneObject* icon = copy->Find("Icon"))
        ChangeSpriteAsync("prop_icon", prop->prop_icon, icon->GetComponent<engine::Image>(), this, false, false);
    // The copy's own image is the quality frame: quality 4 loads "p_4".
    ChangeSpriteAsync("prop_quality", Qz::Format("p_{0}", prop->prop_quality), copy->GetComponent<engine::Image>(),
                      this, false, false);
  }
}

// --- The call to arms ---

std::string WinCampFightStart::CampName(int32_t campId) {
  // Indexed by camp id minus one, so camp 2 takes "#40FCFF"; the range test below protects the
  // access. A valid camp without a table row yields the colour tags around an empty name.
  static const char* const kColours[] = {"#FF5500", "#40FCFF", "#FFE240"};
  if (campId < 1 || campId > 3) return {};
  auto base = Config::CampBaseData::GetCampBaseData(campId);
  const std::string name = base ? TextOfId(base->Camp_name) : std::string();
  return Qz::Format("<color={0}>{1}</color>", kColours[campId - 1], name);
}

void WinCampFightStart::Start() {
  FamilyWin::Start();
  const auto& me = Model::User::Me;
  // 0 stands for no user or no camp record; CampName turns it into an empty string.
  const int32_t camp = me && me->m_CampData ? me->m_CampData->Campid : 0;
  SetLabel(Child(gameObject(), "BG/Text2"), Localization::StrFormat(kCallText, CampName(camp)));
  OnPlainTap(this, Child(gameObject(), "BG/Cancel"), [this] { Close(); });
  OnPlainTap(this, Child(gameObject(), "BG/Confrim"), [this] { JoinAndClose(this); });
}

// --- The countdown plug ---

void WinCampFightTip::Awake() {
  // The receivers exist before Start adds the view, so a message sent as soon as the view is known
  // finds its handler.
  WinPlug::Awake();
  Receive(NDCCampFight::kCampFightPrepareCountDown, &WinCampFightTip::CampFightPrepareCountDown);
  Receive("CampFightStart", &WinCampFightTip::CampFightStart);
}

void WinCampFightTip::Start() {
  WinPlug::Start();
  engine::SceneObject* root = gameObject();
  killTipObj = engine::Ref<engine::SceneObject>(root->Find("KillTip"));
  countDownObj = engine::Ref<engine::SceneObject>(root->Find("TimeCountDown"));
  countDown = engine::Ref<engine::SceneObject>(root->Find("TimeCountDown/time"));
  if (engine::SceneObject* part = countDownObj.get()) part->SetActive(false);
  // Kept so that OnDestroy takes the view back from the same controller it was given to.
  ndcCampFight = engine::Ref<NDCCampFight>(NDCCampFight::Instance());
  if (NDCCampFight* fight = ndcCampFight.get()) {
    fight->AddView(NDCCampFight::kCampFightPrepareCountDown, root);
    fight->AddView("CampFightStart", root);
  }
}

void WinCampFightTip::OnDestroy() {
  // Must happen before the object goes, or the controller would keep a view of a destroyed plug.
  if (NDCCampFight* fight = ndcCampFight.get()) fight->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

void WinCampFightTip::CampFightPrepareCountDown(int32_t seconds) {
  // The part starts hidden and appears with the first count that arrives; later counts find it
  // active and change only the number.
  if (engine::SceneObject* part = countDownObj.get(); part && !part->activeSelf()) part->SetActive(true);
  SetLabel(countDown.get(), std::to_string(seconds));
}

// A later countdown message would show the part again.
void WinCampFightTip::CampFightStart() {
  if (engine::SceneObject* part = countDownObj.get()) part->SetActive(false);
}
