/*
 * Fills a reusable list cell from one fashion row and derives its ownership, wear label and
 * preview mark. ReUse leads through IntObj, which resets the cell, to UpdateState, which reads the
 * player's records and ends in ChangeWearState. The preview mark comes from the host's outfit and
 * not from ownership, so an owned fashion can carry it as well. A time-limited record also starts
 * a routine that rewrites the ownership text until expiry. Recycle undoes the cell's use and
 * leaves its nodes and click listener for the next fill.
 */
#include "look/FashionCell.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "look/LookParts.h"
#include "look/WinFashionCenter.h"
#include "model/User.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;

constexpr int64_t kDay = 86400, kHour = 3600, kMinute = 60;

// The first entry of clothes is the main part, counted from 1; 0 means the row names none.
int32_t CellMainPart(const Config::ClothesMainData& row) { return row.clothes.empty() ? 0 : row.clothes[0]; }

}  // namespace

void Fashion::Register() { engine::ComponentRegistry::Register<Fashion>(kClassName); }

int32_t Fashion::FashionId() const { return _clothcontent ? _clothcontent->Clothes_id : 0; }

bool Fashion::CountingDown() const { return TimeLoop.IsRunning(); }

// Looks up the nodes and adds the click listener on the first call only, as a repeat would make
// one tap fire several times. The resets below run on every fill.
void Fashion::IntObj() {
  if (!_looked) {
    engine::SceneObject* root = gameObject();
    ItemNomal = NodeRef(root, "ItemNomal");
    ItemChoose = NodeRef(root, "ItemChoose");
    ItemName = NodeRef(root, "Text");
    OwnStateText = NodeRef(root, "ItemNomal/OwnState");
    WearText = NodeRef(root, "ItemNomal/Wear");
    PropIcon = NodeRef(root, "ItemNomal/Icon");
    LockIcon = NodeRef(root, "LockIcon");
    const engine::Ref<Fashion> self(this);
    // OnTryFashion is read at the time of the tap, so one listener serves every later fill and
    // does nothing while the action is empty.
    AddEventCallBack(root, engine::EventTriggerType::PointerClick, UIPointerCallback(self, [this](engine::PointerEventData&) {
                       if (OnTryFashion) OnTryFashion(this);
                     }));
    _looked = true;
  }
  SetLabel(OwnStateText.get(), "");
  // UpdateState writes this flag only when a record matches the id, so without the reset a reused
  // cell would pass on the ownership of its last fashion.
  IsHaveThisFashion = false;
  mFashionState = FashionState::Non;
}

void Fashion::ReUse(std::shared_ptr<Config::ClothesMainData> SI, WinFashionCenter* host) {
  gameObject()->SetActive(true);
  _host = engine::Ref<WinFashionCenter>(host);
  IntObj();
  _clothcontent = std::move(SI);
  // With a null row the cell stays active with its ownership text emptied, and its name and icons
  // are not touched.
  if (!_clothcontent) return;
  SetLabel(ItemName.get(), _clothcontent->Clothes_name);
  UpdateState();
  if (auto* icon = PropIcon ? PropIcon->GetComponent<engine::Image>() : nullptr; icon && !_clothcontent->prop_icon.empty())
    ChangeSpriteAsync("prop_icon", _clothcontent->prop_icon, icon, true);
  // The frame sprite is named after the quality: 3 loads "p_3".
  if (auto* frame = ItemNomal ? ItemNomal->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync("prop_quality", "p_" + std::to_string(_clothcontent->prop_quality), frame, true);
}

void Fashion::UpdateState() {
  if (!_clothcontent) return;
  const auto& me = Model::User::Me;
  const int32_t id = _clothcontent->Clothes_id;
  if (me) {
    const double now = Qz::Tools::ServerTime();
    // Several records of one id: the last one decides.
    for (const auto& dress : me->FashionDressList) {
      if (dress.id() != id) continue;
      if (!dress.istimelimit()) {
        // A count-down of an earlier time-limited record would overwrite
        // the permanent text and, at its end, take the fashion away.
        StopCountDown();
        SetLabel(OwnStateText.get(), TextOfId("-300143"));
        IsHaveThisFashion = true;
      } else if (now < static_cast<double>(dress.expiredtime())) {
        IsHaveThisFashion = true;
        StartCountDown(dress.expiredtime());
      } else {
        IsHaveThisFashion = false;
      }
    }
  }
  FashionState state = FashionState::NotHave;
  if (IsHaveThisFashion) {
    // Parts count from 1 and Fashions from 0, so part 3 reads index 2. A row without parts gives
    // -1, which is raised to 0 before the cast would turn it into a huge index.
    const size_t slot = static_cast<size_t>(std::max(CellMainPart(*_clothcontent) - 1, 0));
    const bool worn = me && slot < me->Fashions.size() && me->Fashions[slot] == id;
    state = worn ? FashionState::HaveAndWearing : FashionState::Have;
  } else if (IsWearingThisfashion()) {
    // Try is reached only by a fashion that is not owned; an owned one in the preview keeps its
    // owned or worn label.
    state = FashionState::Try;
  }
  mFashionState = state;
  ChangeWearState(state);
}

bool Fashion::IsWearingThisfashion() const {
  const WinFashionCenter* host = _host.get();
  if (!host || !_clothcontent) return false;
  // Fashions of the host's own MySex are looked up in _showing, those of the other sex in _trying.
  const auto& outfit = _clothcontent->sex == host->MySex() ? host->_showing : host->_trying;
  return std::find(outfit.begin(), outfit.end(), _clothcontent->Clothes_id) != outfit.end();
}

std::string Fashion::WearLabel(FashionState state) {
  switch (state) {
    case FashionState::Have: return TextOfId("-300140");
    case FashionState::HaveAndWearing: return TextOfId("-300141");
    case FashionState::Try: return TextOfId("-300142");
    default: return {};
  }
}

void Fashion::ChangeWearState(FashionState wear) {
  SetLabel(WearText.get(), WearLabel(wear));
  Show(ItemChoose.get(), IsWearingThisfashion());
}

void Fashion::OnTimeOut() {
  IsHaveThisFashion = false;
  ChangeWearState(mFashionState);
}

// Picks the largest whole unit and drops the rest. 90000 seconds are 1 day and 1 hour, so
// "-300097" gets 1; 7325 seconds give "-300098" with 2; 59.9 is floored to 59 and uses "-300145".
// Below 1 the text is left untouched.
bool Fashion::CountDownText(double remaining, std::string& text) {
  if (remaining < 1) return false;
  const auto left = static_cast<int64_t>(std::floor(remaining));
  const int64_t days = left / kDay, hours = left % kDay / kHour, minutes = left % kHour / kMinute, seconds = left % kMinute;
  if (days > 0)
    text = Localization::StrFormat("-300097", days);
  else if (hours > 0)
    text = Localization::StrFormat("-300098", hours);
  else if (minutes > 0)
    text = Localization::StrFormat("-300144", minutes);
  else
    text = Localization::StrFormat("-300145", seconds);
  return true;
}

void Fashion::StartCountDown(int64_t expiredTime) {
  // Stopping the old routine first keeps two loops with different expiries from writing the same
  // label in turn.
  StopCountDown();
  const engine::Ref<Fashion> self(this);
  // A resumable routine on Main, so that it goes on while the bag shows
  // another page; it ends by itself once the cell is gone.
  auto loop = [](engine::Ref<Fashion> cell, int64_t expiry) -> engine::Routine {
    while (cell) {
      const double remaining = static_cast<double>(expiry) - Qz::Tools::ServerTime();
      if (remaining <= 0) {
        SetLabel(cell->OwnStateText.get(), "");
        cell->OnTimeOut();
        break;
      }
      std::string text;
      if (CountDownText(remaining, text)) SetLabel(cell->OwnStateText.get(), std::move(text));
      co_await engine::Yield;
    }
  };
  TimeLoop = WindowManager::StartOnMain(loop(self, expiredTime));
}

void Fashion::StopCountDown() {
  TimeLoop.Stop();
  TimeLoop = {};
}

void Fashion::Recycle() {
  OnTryFashion = nullptr;
  // The loop stops before the label is emptied, as a running one would write the time back on its
  // next pass.
  StopCountDown();
  SetLabel(OwnStateText.get(), "");
  gameObject()->SetActive(false);
  Show(ItemChoose.get(), false);
}

void Fashion::OnDestroy() {
  StopCountDown();
}
