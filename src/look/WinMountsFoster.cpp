// The cultivation side of the mount window: the level panel, the three
// foster kinds, automatic fostering, the floating critical-hit texts and the
// handlers the controllers call by name.
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "look/LookParts.h"
#include "look/MountParts.h"
#include "look/WinMounts.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/common/NDCMounts.h"
#include "protocol/common/mount.pb.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "tables/MountTables.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using mountparts::Container;
using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using templateparts::Tip;

// The order follows CultivateButtonType. FindFosterControls finds the buttons by these names, and
// ClickCultivate turns a pressed button's name back into its kind, so the node names, this table
// and the enum have to change together.
constexpr const char* kFosterNames[] = {"BT_Common", "BT_Advanced", "BT_Top"};
// The order has to match the now and up arrays in RefreshMountData, which are paired with these
// lines by index alone.
constexpr const char* kPropertyNames[] = {"HP", "Att", "Def", "Att2", "Def2", "Speed"};
// The least number of diamonds checked before an advanced or top request. The panel's "10" is a
// separate literal in WriteMaterialTexts and NDC_DiamondsChange, so a new price has to be entered
// there as well.
constexpr int64_t kFosterDiamonds = 10;
constexpr const char* kFullLevelTip = "-300390";
// The type values of the MountFoster request, one higher than the enum's BT_Common = 0 and
// BT_Advanced = 1, so the enum can't be cast into the request. Top fostering has no value here
// because it goes out as its own message, MountUpLvFoster.
constexpr int kFosterCommon = 1, kFosterAdvanced = 2;

// Gives 0 while the constants are not available, and callers use that 0 as an ordinary item id.
int32_t FosterItemId() {
  const auto constants = Config::GameConstant::GetItemDefault();
  return constants ? constants->MountFosterCostItemID : 0;
}

bool HasFosterItem() {
  const auto& me = Model::User::Me;
  return me && me->FindPileItems(FosterItemId()) != nullptr;
}

// With nobody logged in this is 0, which sends the diamond buttons to the recharge offer instead
// of a request.
int64_t Diamonds() { return Model::User::Me ? Model::User::Me->Diamond : 0; }

// Without a container the level counts as not full, so the buttons go on to their own checks.
// OnMountFullLv sets the flag read here.
bool FullLevel() {
  const Model::MountContainer* mounts = Container();
  return mounts && mounts->IsMountFullLv;
}

void OfferRecharge() {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->DiamondShortageJumpRecharge();
}

std::string MaterialText(int64_t held, const char* needed) {
  return Qz::Format("<color=#262b4bFF>{0}/</color><color=#008F6FFF>{1}</color>", Qz::Tools::GetSpecialName(held), needed);
}

}  // namespace

void WinMounts::FindFosterControls() {
  engine::SceneObject* right = _right.get();
  for (size_t i = 0; i < CultivateBtnArray.size(); ++i)
    CultivateBtnArray[i] = NodeRef(Child(right, "Foster"), kFosterNames[i]);
  _autoLevelUP_Btn = NodeRef(right, "BT_AutoLevelUP_OFF");
  _hintPanel = NodeRef(gameObject(), "HintPanel");
  // The hint panel has to be found before its two buttons, as the material buttons below have to
  // be found before their texts: each lookup starts from the handle just stored.
  _start_Btn = NodeRef(_hintPanel.get(), "BT_Start");
  _cancel_Btn = NodeRef(_hintPanel.get(), "BT_Cancel");
  _propertyExplain_Btn = NodeRef(right, "BT_PropertyExplain");
  _propertyExplainPanel = NodeRef(right, "PropertyExplainPanel");
  _apple_Btn = NodeRef(right, "Materials/BT_Apple");
  _diamond_Btn = NodeRef(right, "Materials/BT_Diamond");
  _smallAppleText = NodeRef(_apple_Btn.get(), "Text");
  _diamondText = NodeRef(_diamond_Btn.get(), "Text");
  _mountsLevelText = NodeRef(right, "Level/Text");
  _expBar = NodeRef(right, "Exp");
  _mountsExpText = NodeRef(right, "Exp/Text");
  // Each property takes two neighbouring slots, the present value at i * 2 and the next level's at
  // i * 2 + 1. "Def" at i = 2 therefore owns slots 4 and 5.
  for (size_t i = 0; i < 6; ++i) {
    engine::SceneObject* line = Child(Child(right, "Props"), kPropertyNames[i]);
    _propertyTexts[i * 2] = NodeRef(line, "Now");
    _propertyTexts[i * 2 + 1] = NodeRef(line, "Up");
  }
  _criticalHitGroup = NodeRef(right, "CriticalHit");
  _criticalHitTemplate = NodeRef(right, "CriticalHitTemplate");
  Show(_criticalHitTemplate.get(), false);
  Show(_hintPanel.get(), false);
  Show(_propertyExplainPanel.get(), false);
}

void WinMounts::RegisterFosterButtons() {
  const engine::Ref<WinMounts> self(this);
  using engine::EventTriggerType;
  auto click = [&](const engine::Ref<engine::SceneObject>& button, void (WinMounts::*handler)(), UIType kind) {
    AddEventCallBack(button.get(), EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }), kind);
  };
  for (const auto& button : CultivateBtnArray) {
    // Each callback keeps its own handle to its button, because ClickCultivate tells the three
    // apart only by the name of the object it is given.
    engine::Ref<engine::SceneObject> pressed = button;
    AddEventCallBack(button.get(), EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, pressed](engine::PointerEventData&) { ClickCultivate(pressed.get()); }),
                     UIType::CommonButton);
  }
  click(_propertyExplain_Btn, &WinMounts::ClickPropertyExplain, UIType::CommonButton);
  click(_autoLevelUP_Btn, &WinMounts::ClickAutoLevelUP, UIType::CommonButton);
  click(_start_Btn, &WinMounts::ClickStartNow, UIType::UIOpenButton);
  click(_cancel_Btn, &WinMounts::ClickCancel, UIType::UICloseButton);
  click(_apple_Btn, &WinMounts::ClickApple, UIType::UICloseButton);
  click(_diamond_Btn, &WinMounts::ClickDiamond, UIType::UICloseButton);
  // Brings the drawn toggle in line with _isClickAutoLevelUP, which starts as false.
  SetAutoToggle(false);
}

void WinMounts::RegisterRPPEvents() {
  engine::SceneObject* common = CultivateBtnArray[0].get();
  if (!common) return;
  auto* listener = common->AddComponent<RPP::RPPListener>();
  // The condition fetches the container each time it runs instead of holding a pointer, and
  // answers false while there is none.
  listener->RegRPPEvents({GlobalEvent_Type::红点_坐骑_普通培养}, [] {
    Model::MountContainer* mounts = Container();
    return mounts && mounts->RPPCommonFoster();
  });
  listener->OnUpdateEvent();
}

// --- the panel ---

void WinMounts::RefreshMountData(const Config::MountsLevelData& row, const Model::MountContainer* container) {
  // The container wins over the snapshot for level and experience, and a null container is how a
  // caller asks for the snapshot. The row gives only the present property values, so it should
  // belong to the same level.
  const SaveMountData& snapshot = SaveMountData::Instance();
  const int32_t level = container ? container->CurLv : snapshot.CurLv;
  int32_t exp = container ? container->CurExp : snapshot.CurExp;
  const auto& levels = Config::MountsLevelData::MountsLevelDataConfigDic;
  // Using the row count as a key relies on levels numbered from 1 without gaps. With 50 rows,
  // level 50 is the top: it stands in as its own next level and exp is set to its pet_exp, so the
  // bar is drawn full. Level 49 takes row 50 as next and keeps its real experience.
  const auto* top = levels.Find(static_cast<int64_t>(levels.Count()));
  const Config::MountsLevelData* next = nullptr;
  if (top && *top && level == static_cast<int32_t>(levels.Count())) {
    next = top->get();
    exp = next->pet_exp;
  } else if (const auto* following = levels.Find(level + 1); following && *following) {
    next = following->get();
  }
  const int32_t now[] = {row.add_hp, row.add_att, row.add_def, row.add_att2, row.add_def2, row.add_speed};
  for (size_t i = 0; i < 6; ++i) {
    SetLabel(_propertyTexts[i * 2].get(), std::to_string(now[i]));
    // With no next row the "Up" texts keep what they showed before, and the experience line
    // further down ends in "/0".
    if (!next) continue;
    const int32_t up[] = {next->add_hp, next->add_att, next->add_def, next->add_att2, next->add_def2, next->add_speed};
    SetLabel(_propertyTexts[i * 2 + 1].get(), Qz::Format("<color=#FF44A5FF>{0}</color>", up[i]));
  }
  SetLabel(_mountsLevelText.get(), std::to_string(level));
  const int32_t most = next ? next->pet_exp : 0;
  if (engine::SceneObject* bar = _expBar.get())
    if (auto* slider = bar->GetComponent<engine::Slider>()) {
      // The maximum goes in before the value, so that the new experience is measured against the
      // new level's range and not the previous one.
      slider->SetMaxValue(static_cast<float>(most));
      slider->SetValueWithoutNotify(static_cast<float>(exp));
    }
  SetLabel(_mountsExpText.get(), std::to_string(exp) + "/" + std::to_string(most));
  if (!Model::User::Me) return;
  WriteMaterialTexts();
}

void WinMounts::WriteMaterialTexts() {
  const auto& me = Model::User::Me;
  if (!me) return;
  SetLabel(_smallAppleText.get(), MaterialText(me->GetPileItemsCount(FosterItemId()), "1"));
  SetLabel(_diamondText.get(), MaterialText(me->Diamond, "10"));
}

// Rewrites only the item text, since diamonds have their own handler below. With nobody logged in
// the old text stays, whereas the diamond handler then writes a held amount of 0.
void WinMounts::RecBagItemChangeNotify() {
  if (Model::User::Me) SetLabel(_smallAppleText.get(), MaterialText(Model::User::Me->GetPileItemsCount(FosterItemId()), "1"));
}

void WinMounts::NDC_DiamondsChange() { SetLabel(_diamondText.get(), MaterialText(Diamonds(), "10")); }

// --- the foster buttons ---

bool WinMounts::OnFullLevelRefuses() {
  // True means the tip has already been shown and the caller has only to return.
  if (!FullLevel()) return false;
  Tip(kFullLevelTip, 4);
  return true;
}

void WinMounts::ClickCultivate(engine::SceneObject* pressed) {
  // While automatic fostering is on, a press on common or advanced sends nothing: it only chooses
  // the kind that AutoLevelUp repeats. Otherwise the press checks the material and sends one
  // request.
  if (OnFullLevelRefuses() || !pressed) return;
  const auto kind = lookparts::KindOfName<CultivateButtonType>(pressed->name(), kFosterNames);
  if (!kind) return;
  NDCMounts* mounts = Mounts();
  switch (*kind) {
    case CultivateButtonType::BT_Common:
      if (_isClickAutoLevelUP) {
        // Exactly one of the three flags may be set, as AutoLevelUp tests them in a fixed order
        // and would let common hide the others. The material is not checked here because
        // AutoLevelUp does so on its every pass.
        _isCommonFoster = true;
        _isAdvancedFoster = _isTopFoster = false;
        return;
      }
      if (!HasFosterItem()) return Tip("-300393", 2);
      if (mounts) {
        Pb::MountFoster request;
        request.set_type(kFosterCommon);
        mounts->SendMountFoster(request);
      }
      return;
    case CultivateButtonType::BT_Advanced:
      if (_isClickAutoLevelUP) {
        _isAdvancedFoster = true;
        _isCommonFoster = _isTopFoster = false;
        return;
      }
      if (Diamonds() < kFosterDiamonds) return OfferRecharge();
      if (mounts) {
        Pb::MountFoster request;
        request.set_type(kFosterAdvanced);
        mounts->SendMountFoster(request);
      }
      return;
    case CultivateButtonType::BT_Top:
      // Top fostering asks first in both modes. ClickStartNow carries on from the panel, either
      // choosing the automatic kind or sending the single request.
      Show(_hintPanel.get(), true);
      return;
    default:
      return;
  }
}

void WinMounts::HideHintPanel() { Show(_hintPanel.get(), false); }

void WinMounts::ClickStartNow() {
  // The panel goes away whatever the checks below decide. The full level is tested again because
  // an answer may have brought it while the panel was open.
  HideHintPanel();
  if (OnFullLevelRefuses()) return;
  if (_isClickAutoLevelUP) {
    _isTopFoster = true;
    _isCommonFoster = _isAdvancedFoster = false;
    return;
  }
  if (Diamonds() < kFosterDiamonds) return OfferRecharge();
  if (NDCMounts* mounts = Mounts()) mounts->SendMountUpLvFoster(Pb::MountUpLvFoster());
}

void WinMounts::ClickCancel() { HideHintPanel(); }

void WinMounts::SetAutoToggle(bool on) {
  // Changes only what the toggle shows; _isClickAutoLevelUP is the state that counts, and callers
  // set it themselves.
  if (engine::SceneObject* button = _autoLevelUP_Btn.get())
    if (auto* toggle = button->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(on);
}

void WinMounts::ClickAutoLevelUP() {
  if (FullLevel()) {
    // The press may already have flipped the drawn toggle, so it is put back to off along with the
    // refusal.
    SetAutoToggle(false);
    Tip(kFullLevelTip, 4);
    return;
  }
  _isClickAutoLevelUP = !_isClickAutoLevelUP;
  // Switching on starts with no kind chosen, so nothing is sent until a foster button is pressed.
  // Switching off drops the choice too, and the next run has to choose again.
  _isCommonFoster = _isAdvancedFoster = _isTopFoster = false;
  SetAutoToggle(_isClickAutoLevelUP);
}

void WinMounts::ClickPropertyExplain() {
  _isClickPropertyExplain = !_isClickPropertyExplain;
  Show(_propertyExplainPanel.get(), _isClickPropertyExplain);
}

void WinMounts::ClickApple() {
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetShowCoverBack(true)
        .SetParam(std::vector<int32_t>{FosterItemId()})
        .Open();
}

void WinMounts::ClickDiamond() {
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")->SetShowCoverBack(true).SetParam(std::vector<int32_t>{2}).Open();
}

// --- automatic fostering ---

void WinMounts::StopAutoLevelUp() {
  // The common end for a full level and for a refusal: mode, chosen kind and drawn toggle are
  // cleared together so that they can't disagree.
  _isClickAutoLevelUP = false;
  _isCommonFoster = _isAdvancedFoster = _isTopFoster = false;
  SetAutoToggle(false);
}

void WinMounts::AutoLevelUp() {
  // Adds one frame's time per call, so it has to run once a frame for the pause to be right.
  if (!_isClickAutoLevelUP) return;
  const float delta = engine::Time::deltaTime();
  enum class Request { None, Common, Advanced, Top } request = Request::None;
  if (_isCommonFoster) {
    if (!HasFosterItem()) {
      // Dropping the kind before the tip makes the tip appear once instead of every frame. The
      // mode itself stays on, so the player can pick another kind without pressing the toggle
      // again. The two diamond kinds below do the same with the recharge offer.
      _isCommonFoster = false;
      return Tip("-300385", 2);
    }
    request = Request::Common;
  } else if (_isAdvancedFoster) {
    if (Diamonds() < kFosterDiamonds) {
      _isAdvancedFoster = false;
      return OfferRecharge();
    }
    request = Request::Advanced;
  } else if (_isTopFoster) {
    if (Diamonds() < kFosterDiamonds) {
      _isTopFoster = false;
      return OfferRecharge();
    }
    request = Request::Top;
  }
  if (request == Request::None) return;
  // Time gathers only in frames that have a kind chosen and its material at hand. At 0.016 s a
  // frame, the 31st frame reaches 0.496 and waits, and the 32nd reaches 0.512 and sends; the
  // surplus 0.012 is dropped by the reset to 0.
  _nextTime += delta;
  if (_nextTime < kAutoPauseSeconds) return;
  _nextTime = 0;
  NDCMounts* mounts = Mounts();
  if (!mounts) return;
  if (request == Request::Top) {
    mounts->SendMountUpLvFoster(Pb::MountUpLvFoster());
  } else {
    Pb::MountFoster foster;
    foster.set_type(request == Request::Common ? kFosterCommon : kFosterAdvanced);
    mounts->SendMountFoster(foster);
  }
}

// --- results ---

void WinMounts::UpdataMountsChangeData(const Pb::MountContainer& container, int32_t addExp) {
  const auto* row = Config::MountsLevelData::MountsLevelDataConfigDic.Find(container.curlv());
  // A level without a table row leaves both the snapshot and the panel as they were.
  if (!row || !*row) return;
  SaveMountData& snapshot = SaveMountData::Instance();
  snapshot.CurLv = container.curlv();
  snapshot.CurExp = container.curexp();
  snapshot.AddExp = addExp;
  // The row comes from the answer, but level and experience come from the shared container when
  // there is one, so that container is expected to hold the answer's values by now. The snapshot
  // just written is shown only without it.
  RefreshMountData(**row, Container());
}

void WinMounts::OnMountFoster(const Pb::MountFosterResponse& response) {
  const auto* row = Config::MountsLevelData::MountsLevelDataConfigDic.Find(response.newestmountcontainer().curlv());
  UpdataMountsChangeData(response.newestmountcontainer(), response.addexp());
  // A count of 0 selects the text that names the multiplier alone. The row test keeps the text
  // from floating up when the panel was not refreshed.
  if (row && *row) ShowCriticalHit(response.rate(), 0);
}

void WinMounts::OnMountLevelUp(const Pb::MountUpLvFosterResponse& response) {
  const auto* row = Config::MountsLevelData::MountsLevelDataConfigDic.Find(response.newestmountcontainer().curlv());
  UpdataMountsChangeData(response.newestmountcontainer(), response.addexp());
  if (!row || !*row) return;
  std::vector<std::pair<int32_t, int32_t>> crits;
  // The pairs are copied out because the routine runs on over later frames, when the response
  // reference may no longer be valid.
  for (const auto& entry : response.critinfo()) crits.emplace_back(entry.key(), entry.value());
  StartRoutine(DelayShowCriticalHit(std::move(crits)));
}

engine::Routine WinMounts::DelayShowCriticalHit(std::vector<std::pair<int32_t, int32_t>> crits) {
  // The loop's references point into crits, which is taken by value so that it lives in the
  // routine's own frame across each wait. The wait makes the texts start one after another instead
  // of all at once.
  for (const auto& [multiplier, count] : crits) {
    ShowCriticalHit(multiplier, count);
    co_await Qz::Tools::wait04s;
  }
}

void WinMounts::ShowCriticalHit(int32_t multiplier, int32_t count) {
  engine::SceneObject* group = _criticalHitGroup.get();
  engine::SceneObject* tpl = _criticalHitTemplate.get();
  if (!group || !tpl) return;
  engine::SceneObject* copy = engine::Instantiate(tpl, group, false);
  copy->SetName(std::to_string(multiplier));
  // FindFosterControls hid the template, so the copy has to be switched on itself.
  copy->SetActive(true);
  copy->SetLocalPosition(engine::Vector3{});
  copy->SetLocalEulerAngles(engine::Vector3{});
  copy->SetLocalScale(engine::Vector3::one());
  // A multiplier of 2 with count 0 gives the first text with 2 alone; with count 3 it gives the
  // second text with 2 and 3.
  SetLabel(copy, count < 1 ? Localization::StrFormat("-1004971", multiplier)
                          : Localization::StrFormat("-1004970", multiplier, count));
  // Join runs the shrinking to 0.7 alongside the rise to local height 50, both lasting 1 s. The
  // copy is destroyed after the same 1 s, so a longer tween needs a later Destroy.
  engine::DOTween::Sequence().Append(engine::DOLocalMoveY(copy, 50, 1)).Join(engine::DOScale(copy, 0.7f, 1));
  engine::Destroy(copy, 1);
}

void WinMounts::OnMountFullLv() {
  // Recording the full level in the container makes later presses stop at FullLevel() without
  // sending a request.
  if (Model::MountContainer* mounts = Container()) mounts->IsMountFullLv = true;
  StopAutoLevelUp();
  Tip(kFullLevelTip, 4);
}

void WinMounts::NotLevelUpMount() {
  // Unlike a full level, a refusal leaves no mark in the container, so the buttons can send again
  // at once.
  StopAutoLevelUp();
  Tip("-300394", 4);
}

