/*
 * Draws the list of the player's trades and runs the medal tip with its purchase button. The
 * record window joins the exchange controller as a view, draws once in Start from the user's
 * stored exchange data and rebuilds the whole list on each notice, so it keeps no copy of the
 * records. The tip takes its medal type in OnInit, picks its text from it in Start, and both of
 * its buttons end in the same closing slide.
 */
#include "shop/exchange/ExchangeRecordWindows.h"

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "model/Exchange.h"
#include "model/User.h"
#include "protocol/shop/NDCExchange.h"
#include "qz/Format.h"
#include "shop/exchange/ExchangeParts.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using exchangeparts::Child;
using exchangeparts::SetLabel;
using exchangeparts::Show;
using exchangeparts::TextOf;

// --- WinExchangeRecord ---

void WinExchangeRecord::Register() { templateparts::RegisterOnce<WinExchangeRecord>(kClassName); }

std::string WinExchangeRecord::GetTimeForTimeStamp(int64_t unixTime) { return exchangeparts::RecordTimeText(unixTime); }

void WinExchangeRecord::Awake() {
  MainWin::Awake();
  content = templateparts::NodeRef(gameObject(), "Bg/Book/Mask/ViewPort/Content");
  grid = templateparts::NodeRef(content.get(), "grid");
  close = templateparts::NodeRef(gameObject(), "Bg/Title/Close");
  // grid is the row template: it stays hidden under content and is cloned for each record.
  Show(grid.get(), false);
}

void WinExchangeRecord::Start() {
  MainWin::Start();
  if (NDCExchange* controller = NDCExchange::Instance())
    controller->AddView(NDCExchange::kOnExChangeShelfBuyRecordChanged, gameObject());
  Receive(NDCExchange::kOnExChangeShelfBuyRecordChanged, &WinExchangeRecord::OnExChangeShelfBuyRecordChanged);
  templateparts::OnTap(this, close.get(), [this] { Close(); }, UIType::UICloseButton);
  // Draws what the model already holds. No request is sent from here, so later changes reach the
  // list only through the notice.
  OnExChangeShelfBuyRecordChanged();
}

void WinExchangeRecord::OnDestroy() {
  // Undoes the AddView of Start; the controller may be gone by now, hence the check.
  if (NDCExchange* controller = NDCExchange::Instance()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinExchangeRecord::Close() {
  StopAllRoutines();
  MainWin::Close();
}

void WinExchangeRecord::OnExChangeShelfBuyRecordChanged() {
  engine::SceneObject* list = content.get();
  if (!list) return;
  // Runs from the last child down because DestroyImmediate shifts the later indexes at once. With
  // the template at 0 and three rows it removes 3, 2 and 1, then skips 0.
  for (int i = list->childCount() - 1; i >= 0; --i)
    if (list->GetChild(i) != grid.get()) engine::DestroyImmediate(list->GetChild(i));
  const Model::ExChangeUserData* data = Model::User::Me ? Model::User::Me->m_ExchangeData.get() : nullptr;
  // The old rows are already gone here, so a missing user or missing data leaves an empty list,
  // not a stale one.
  if (!data || !grid) return;
  for (size_t i = 0; i < data->records.size(); ++i) {
    const Model::ExChangeRecord& record = data->records[i];
    engine::SceneObject* row = Clone(grid.get(), false, true);
    if (!row) break;
    row->SetName(std::to_string(i));
    SetLabel(Child(row, "Behavior"), record.isBuy ? Qz::Format("<color=#008f6f>{0}</color>", TextOf("-200246"))
                                                  : Qz::Format("<color=#8c26da>{0}</color>", TextOf("-200247")));
    // Name and count are joined without a space, so a count of 3 ends in "x3"; an item without a
    // table row shows only that part.
    SetLabel(Child(row, "Item"), exchangeparts::ItemName(record.itemId) + "x" + std::to_string(record.count));
    SetLabel(Child(row, "Time"), GetTimeForTimeStamp(record.time));
    SetLabel(Child(row, "Price"), Qz::Format("<color=#ff0096>{0}</color>", record.price));
  }
}

// --- WinExchangeMedalTip ---

void WinExchangeMedalTip::Register() { templateparts::RegisterOnce<WinExchangeMedalTip>(kClassName); }

void WinExchangeMedalTip::OnInit(std::any param) {
  // Read before param is moved to the base. A parameter of another type leaves currMedalType as it
  // was, 0 by default.
  if (const int32_t* type = engine::ParamCast<int32_t>(&param)) currMedalType = *type;
  MainWin::OnInit(std::move(param));
}

void WinExchangeMedalTip::Awake() {
  MainWin::Awake();
  useTip = templateparts::NodeRef(gameObject(), "showTip");
  if (useTip) DoMoveUI({0, -kSlide}, useTip.get(), true, 1);
}

void WinExchangeMedalTip::Start() {
  MainWin::Start();
  EixtBtn = templateparts::NodeRef(gameObject(), "showTip/top/exitBtn");
  enterBtn = templateparts::NodeRef(gameObject(), "showTip/downBtns/EnterBtn");
  desc = templateparts::NodeRef(gameObject(), "showTip/downBtns/Text");
  const char* texts[] = {"-100713", "-100714", "-100715"};
  // Type 1 takes texts[0] and type 3 takes texts[2]. For a type outside 1 to 3 the label keeps the
  // template's text.
  if (currMedalType >= 1 && currMedalType <= 3) SetLabel(desc.get(), TextOf(texts[currMedalType - 1]));
  templateparts::OnTap(
      this, EixtBtn.get(), [this] { WinClose(); }, UIType::Other);
  templateparts::OnTap(
      this, enterBtn.get(), [this] { OpenBuyMedal(); }, UIType::Other);
}

// The recharge type passed on is fixed and does not depend on currMedalType.
void WinExchangeMedalTip::OpenBuyMedal() {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::bag_ui, MainWinFile::BuyTip, "WinBuyTip")
        ->SetParam(std::any(int32_t{kBronzeMedalRecharge}))
        .SetShowCoverBack(true)
        .Open();
  WinClose();
}

// Returns at once; the window is still open until CloseSlide has run to its end.
void WinExchangeMedalTip::WinClose() { StartRoutine(CloseSlide()); }

engine::Routine WinExchangeMedalTip::CloseSlide() {
  DoMoveUI({0, kSlide}, useTip.get(), false, 1);
  co_await engine::WaitForSeconds(0.5f);
  Close();
}
