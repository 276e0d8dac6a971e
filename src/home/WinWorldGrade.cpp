/*
 * Fills the two world-level windows from one WorldLevel_GetInfo_Response record. The notice reads
 * the record from its controller in Start, and OnDetail passes it on as the detail window's
 * parameter, which OnInit keeps and Start draws. Both windows draw the level cap through the
 * static FillCap, so the two cannot differ in wording. The skip box has its state in PlayerPrefs
 * alone: OnTipSet writes it, SkipTickedToday reads it back, and the notice's OnClose then tells
 * the controller to look again.
 */
#include "home/WinWorldGrade.h"

#include <cstdio>
#include <cstdlib>

#include "boot/main/Main.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/PointerEventData.h"
#include "home/HomeParts.h"
#include "home/WinApplyChat.h"
#include "model/User.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/map/NDCWorldLevel.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using homeparts::TextOfId;

// Text ids for Localization::StrFormat, not texts to show. This one takes a single level and
// serves the cap, the world level and the player's own level.
constexpr const char* kLevelText = "-300165";
// Takes four arguments in the order month, day, clock time, next cap; the localized template has
// to number them the same way.
constexpr const char* kNextCapText = "-300693";

// The bonus in percent as a single-precision number reads (seven
// significant digits): 0.15 reads 15, not 15.000001.
std::string RateText(float rate) {
  // Seven digits with sign, point and exponent stay well under 32 characters, so the text is not
  // cut.
  char buffer[32];
  // The g format also drops trailing zeros: 0.125 reads 12.5 and 0.5 reads 50. The caller adds the
  // percent sign.
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(rate * 100.0f));
  return buffer;
}

// The constants' single row, when the tables have it.
const Config::WorldLevel_Constant* Constants() { return Config::WorldLevel_Constant::worldLevel_Constant.get(); }

}  // namespace

// --- Notice ---

bool WinWorldGradeNotice::SkipTickedToday() {
  // A missing key means the box was never used, which counts as not ticked.
  if (!engine::PlayerPrefs::HasKey(WinApplyChat::kSkipWorldLevelKey)) return false;
  const std::string stored = engine::PlayerPrefs::GetString(WinApplyChat::kSkipWorldLevelKey);
  // strtoll leaves end at the start of the text when it finds no number, so the test below can
  // tell such text from a stored value.
  char* end = nullptr;
  const long long seconds = std::strtoll(stored.c_str(), &end, 10);
  // A cleared box stores "0": it is no tick at all, not a tick on the first
  // of a month.
  if (end == stored.c_str() || seconds <= 0) return false;
  // Only the day of the month counts: a tick holds on that day of every
  // later month too.
  return Qz::Tools::GetTime(seconds).Day() == Main::ServerDateTime().Day();
}

// Expects a record that has a next cap; FillCap calls it only below the top cap. A next cap of 60
// that opens on 3 May at 09:05 passes 5, 3, the clock text and 60.
std::string WinWorldGradeNotice::NextCapText(const Pb::WorldLevel_GetInfo_Response& info) {
  const engine::DateTime next = Qz::Tools::GetTime(info.nextlimittime());
  return Localization::StrFormat(kNextCapText, next.Month(), next.Day(), next.ToString("HH:mm"), info.nextlimitlv());
}

// Static, so that the detail window can use it with its own nodes. At the top cap the tip is
// hidden and its label is not written, and the next-cap fields of the record are not read.
void WinWorldGradeNotice::FillCap(const Pb::WorldLevel_GetInfo_Response& info, engine::SceneObject* value,
                                  engine::SceneObject* tip) {
  templateparts::SetLabel(value, Localization::StrFormat(kLevelText, info.curlimitlv()));
  Show(tip, !info.islimittop());
  if (!info.islimittop()) templateparts::SetLabel(tip, NextCapText(info));
}

// The nodes and the controller are looked up before UpdateState, which writes into the first and
// reads from the second.
void WinWorldGradeNotice::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  mask = NodeRef(root, "Mask");
  currentLimitLv = NodeRef(root, "Bg/CurrentLimitLv/Value");
  NextLimitLvTip = NodeRef(root, "Bg/CurrentLimitLv/Tip");
  WorldLvDesc = NodeRef(root, "Bg/WorldLvDesc");
  Detail = NodeRef(root, "Bg/Detail");
  Confirm = NodeRef(root, "Bg/Confirm");
  TipSet = NodeRef(root, "Bg/TipSet");
  // This path is relative to the TipSet node, not to the window's root.
  TipSetCheck = NodeRef(TipSet.get(), "Background/Checkmark");
  mNDCWorldLevel = engine::Ref<NetDataController>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCWorldLevel));
  const engine::Ref<WinWorldGradeNotice> self(this);
  // A node missing from the template is skipped, so the window still opens, without that button.
  auto bind = [&](engine::SceneObject* button, void (WinWorldGradeNotice::*click)(), UIType kind) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, click](engine::PointerEventData&) { (this->*click)(); }), kind);
  };
  // The cover and the confirm button share OnClose, so both ways out let the seal test itself
  // again.
  bind(mask.get(), &WinWorldGradeNotice::OnClose, UIType::Other);
  bind(Confirm.get(), &WinWorldGradeNotice::OnClose, UIType::Other);
  bind(Detail.get(), &WinWorldGradeNotice::OnDetail, UIType::Other);
  bind(TipSet.get(), &WinWorldGradeNotice::OnTipSet, UIType::Other);
  UpdateState();
}

// dynamic_cast gives null for a null controller as well as for one of another type, so both cases
// end here: without a record the cap labels keep the template's text. The description and the
// check mark don't depend on the record.
void WinWorldGradeNotice::UpdateState() {
  auto* level = dynamic_cast<NDCWorldLevel*>(mNDCWorldLevel.get());
  if (level && level->WorldLevelGetInfoResponse)
    FillCap(*level->WorldLevelGetInfoResponse, currentLimitLv.get(), NextLimitLvTip.get());
  if (const Config::WorldLevel_Constant* constants = Constants())
    templateparts::SetLabel(WorldLvDesc.get(), TextOfId(constants->tips2));
  Show(TipSetCheck.get(), SkipTickedToday());
}

// The mark itself holds the current state: the new one is its opposite, and it is stored at once,
// not on closing. The cast to int64_t gives plain whole seconds, the form SkipTickedToday parses.
void WinWorldGradeNotice::OnTipSet() {
  engine::SceneObject* check = TipSetCheck.get();
  if (!check) return;
  const bool ticked = !check->activeSelf();
  check->SetActive(ticked);
  const std::string value = ticked ? std::to_string(static_cast<int64_t>(Main::ServerTime())) : "0";
  engine::PlayerPrefs::SetString(WinApplyChat::kSkipWorldLevelKey, value);
}

void WinWorldGradeNotice::OnDetail() {
  auto* level = dynamic_cast<NDCWorldLevel*>(mNDCWorldLevel.get());
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto info = manager->CreateWindow(BundlePath::worldlevel_ui, MainWinFile::WorldGrade, WinWorldGradeTip::kClassName);
  // The detail window's OnInit casts to a shared_ptr of the record, so both ends must agree on
  // that type. Without a record the window opens with no parameter and keeps its template texts.
  if (level && level->WorldLevelGetInfoResponse) info->SetParam(std::any(level->WorldLevelGetInfoResponse));
  // Over the notice's cover, with a cover of its own.
  info->SetShowCoverBack(true);
  info->Open();
}

// The controller handle is copied first, so nothing after Close reads a member of the closed
// window.
void WinWorldGradeNotice::OnClose() {
  const engine::Ref<NetDataController> controller = mNDCWorldLevel;
  Close();
  // The seal re-tests itself against the box.
  if (auto* level = dynamic_cast<NDCWorldLevel*>(controller.get())) level->UpdateWorldLevelState();
}

// --- Detail ---

void WinWorldGradeTip::OnInit(std::any param) {
  // A parameter of another type, or none, leaves the record unset; Start then skips InitPanel.
  if (auto* info = engine::ParamCast<std::shared_ptr<Pb::WorldLevel_GetInfo_Response>>(&param)) worldLevelinfo = *info;
}

// Relies on OnInit having run: the record is looked at once, at the end, after the nodes it fills
// are found.
void WinWorldGradeTip::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  mask = NodeRef(root, "Mask");
  currentLimitLv = NodeRef(root, "Bg/Center/CurrentLimitLv/Value");
  NextLvTip = NodeRef(root, "Bg/Center/CurrentLimitLv/Tip");
  CurrentWorldLv = NodeRef(root, "Bg/Center/CurrentWorldLv/Value");
  UserGrade = NodeRef(root, "Bg/Center/UserGrade/Value");
  AddExpRate = NodeRef(root, "Bg/Center/AddExpRate/Value");
  BottomDescribe = NodeRef(root, "Bg/BottomDescribe");
  if (engine::SceneObject* close = mask.get()) {
    const engine::Ref<WinWorldGradeTip> self(this);
    AddEventCallBack(close, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnClose(); }), UIType::Other);
  }
  if (worldLevelinfo) InitPanel();
}

// Dereferences the record without a test, so a caller must check it first, as Start does.
void WinWorldGradeTip::InitPanel() {
  const Pb::WorldLevel_GetInfo_Response& info = *worldLevelinfo;
  WinWorldGradeNotice::FillCap(info, currentLimitLv.get(), NextLvTip.get());
  templateparts::SetLabel(CurrentWorldLv.get(), Localization::StrFormat(kLevelText, info.curlv()));
  // Without a user model the level shows as 0.
  const int32_t lv = Model::User::Me ? Model::User::Me->Lv() : 0;
  templateparts::SetLabel(UserGrade.get(), Localization::StrFormat(kLevelText, lv));
  // addrate is a fraction, not a percentage: 0.15 becomes 15%.
  templateparts::SetLabel(AddExpRate.get(), RateText(info.addrate()) + "%");
  if (const Config::WorldLevel_Constant* constants = Constants())
    templateparts::SetLabel(BottomDescribe.get(), TextOfId(constants->tips));
}

// Nothing in this window changes the skip box, so unlike the notice it doesn't call the
// controller.
void WinWorldGradeTip::OnClose() { Close(); }
