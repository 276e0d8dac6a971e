/*
 * Edits the automatic-capture settings on working copies and sends them to the server when the
 * settings view is closed. OnInit copies the opener's setting into plain fields, Start resolves
 * the objects, binds the clicks and draws those fields, and each click changes a field and redraws
 * its part. ClickClose is the single place that writes the edits back and sends them; the window
 * then stays open until RevHangupSet closes it on the answer. The capture records are a second
 * view of the same window, from which the close button leads back to the settings.
 */
#include "pets/capture/WinAutoCaptureSet.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "protocol/pet/NDCHangUp.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Setting.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/capture/CaptureRules.h"
#include "pets/capture/CaptureUi.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

using CaptureUi::Lang;
using CaptureUi::LabelOf;
// Brings a stored list to exactly three numbers: {2, 1} becomes {2, 1, 0}, where 0 means unused,
// and entries past the third are dropped.
std::array<int32_t, 3> FirstThree(const std::vector<int32_t>& list) {
  std::array<int32_t, 3> out{};
  for (size_t i = 0; i < out.size() && i < list.size(); ++i) out[i] = list[i];
  return out;
}

}  // namespace

void WinAutoCaptureSet::Register() { engine::ComponentRegistry::Register<WinAutoCaptureSet>("WinAutoCaptureSet"); }

void WinAutoCaptureSet::Awake() {
  MainWin::Awake();
  // Binds the answer's event to the handler; Start later adds this window as a view of the
  // controller for the same event.
  Receive(NDCHangUp::kRevHangupSet, &WinAutoCaptureSet::RevHangupSet);
}

// Paths are relative to the "offset" child, so an empty path asks for "offset/" itself. Null is a
// normal result, and callers have to allow for it.
SceneObject* WinAutoCaptureSet::Find(const std::string& path) const {
  return gameObject() ? gameObject()->Find("offset/" + path) : nullptr;
}

// Expects the setting first and the type second. If the setting is absent, nothing is taken over
// and the fields keep their defaults; if only the type does not match, the window behaves as
// opened from the capture window.
void WinAutoCaptureSet::OnInit(std::any param) {
  const auto* args = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 2 entries would be read out of range.
  if (!args || args->size() < 2) return;
  const auto* given = engine::ParamCast<std::shared_ptr<Model::Setting>>(&(*args)[0]);
  const auto* type = engine::ParamCast<AutoCaptureSetType>(&(*args)[1]);
  if (!given || !*given) return;
  setting = *given;
  if (type) curr_autoCaptureSetType = *type;
  autoBuyBall = setting->IsAutoBuy ? 1 : 0;
  autoCapState = setting->IsAutoCapOnline ? 1 : 0;
  autoCapQulity = setting->PetQuality;
  // A first-time player starts with the common ball first.
  if (!Model::Setting::IsSetAutoBall(*setting)) setting->BallDataList = {1, 0, 0};
  // Clicks change these copies, not the setting's lists, so ball choices reach the opener only
  // through ClickClose.
  autoBallSort = FirstThree(setting->BallDataList);
  highPetAutoBallSort = FirstThree(setting->BallQualityDataList);
}

// Reads the fields that OnInit fills, so the parameter has to be delivered first for the window to
// show the player's values. Objects are resolved before clicks are bound and before the first
// drawing, since both go through the stored handles.
void WinAutoCaptureSet::Start() {
  MainWin::Start();
  if (auto* hangUp = NetDataControllerManager::Singleton().GetModel<NDCHangUp>()) {
    modelHangUp = engine::Ref<NDCHangUp>(hangUp);
    hangUp->AddView(NDCHangUp::kRevHangupSet, gameObject());
  }
  myTran = engine::Ref<SceneObject>(Find(""));
  autoCaptureObj = engine::Ref<SceneObject>(Find("autoCapture"));
  captureListObj = engine::Ref<SceneObject>(Find("captureList"));
  // The order here gives each ball its index, and the same index is used in both use-order lists
  // and in CaptureRules::ToggleBall. Reordering the names would attach stored numbers to other
  // balls.
  const char* balls[] = {"commonball", "superball", "ultimateball"};
  for (size_t i = 0; i < 3; ++i) {
    autoBalls[i] = engine::Ref<SceneObject>(Find(std::string("autoCapture/sub1/") + balls[i]));
    highPetBalls[i] = engine::Ref<SceneObject>(Find(std::string("autoCapture/sub2/") + balls[i]));
  }
  // The digit in the object's name is the quality value itself, 0 to 5, which is what
  // ClickSelectQuality stores.
  for (size_t i = 0; i < qualityObjs.size(); ++i)
    qualityObjs[i] = engine::Ref<SceneObject>(Find("autoCapture/qualityselect/quality" + std::to_string(i)));
  engine::Ref<WinAutoCaptureSet> self(this);
  using T = engine::EventTriggerType;
  // The helper itself lives only as long as Start, so the inner callback holds its own copy of the
  // action. The handle to the window is handed over with it, tying the callback to the window's
  // lifetime.
  const auto on = [&](SceneObject* object, auto action) {
    AddEventCallBack(object, T::PointerClick,
                     UIPointerCallback(self, [this, action](engine::PointerEventData& e) { action(this, e); }),
                     UIType::CommonButton);
  };
  on(Find("Close"), [](WinAutoCaptureSet* w, engine::PointerEventData&) { w->ClickClose(); });
  const bool online = curr_autoCaptureSetType == AutoCaptureSetType::LINE;
  templateparts::Show(Find("autoCapture/open"), online);
  // With the online switch hidden, the record button moves to the middle of the row: x becomes 0
  // and its height is kept.
  if (!online)
    if (auto* rect = Find("autoCapture/caplist") ? Find("autoCapture/caplist")->GetComponent<engine::RectTransform>()
                                                 : nullptr)
      rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
  // The balls have the same names in both groups, so the flag, not the clicked object, tells
  // ClickBall which list is meant.
  for (size_t i = 0; i < 3; ++i) {
    on(autoBalls[i].get(),
       [](WinAutoCaptureSet* w, engine::PointerEventData& e) { w->ClickBall(false, e.pointerPress.get()); });
    on(highPetBalls[i].get(),
       [](WinAutoCaptureSet* w, engine::PointerEventData& e) { w->ClickBall(true, e.pointerPress.get()); });
  }
  on(Find("autoCapture/caplist"), [](WinAutoCaptureSet* w, engine::PointerEventData&) { w->CaplistClickCallBack(); });
  on(Find("autoCapture/open"), [](WinAutoCaptureSet* w, engine::PointerEventData&) { w->OpenSwitchClickCallBack(); });
  on(Find("autoCapture/sub3/autobuy"),
     [](WinAutoCaptureSet* w, engine::PointerEventData&) { w->OpenAutoBuyBallClickCallBack(); });
  on(Find("autoCapture/sub2/title/Select"),
     [](WinAutoCaptureSet* w, engine::PointerEventData&) { w->SelectClickCallBack(); });
  for (const auto& quality : qualityObjs)
    on(quality.get(),
       [](WinAutoCaptureSet* w, engine::PointerEventData& e) { w->ClickSelectQuality(e.pointerPress.get()); });
  UpdateAutoCapBall();
  UpdateHighPetCapBall();
  // No slide on opening: the mark is placed directly at the side that matches the stored state.
  UpdateAutoCapState(false);
  UpdateAutoBuyState();
  UpdateAutoCapQuality();
}

// A ball's number is its place in the use order. 0 hides the selection mark, and its count label
// is then left untouched because it cannot be seen.
void WinAutoCaptureSet::ShowBalls(const std::array<engine::Ref<SceneObject>, 3>& balls,
                                  const std::array<int32_t, 3>& numbers) {
  for (size_t i = 0; i < 3; ++i) {
    SceneObject* select = balls[i] ? balls[i]->Find("select") : nullptr;
    templateparts::Show(select, numbers[i] != 0);
    if (numbers[i] != 0 && select) templateparts::SetLabel(select->Find("count"), std::to_string(numbers[i]));
  }
}

void WinAutoCaptureSet::UpdateAutoCapBall() { ShowBalls(autoBalls, autoBallSort); }
void WinAutoCaptureSet::UpdateHighPetCapBall() { ShowBalls(highPetBalls, highPetAutoBallSort); }

// The label and the mark's side both follow autoCapState: from 1 up the mark sits at x = -38.76,
// below that at 39.2.
void WinAutoCaptureSet::UpdateAutoCapState(bool needMove) {
  const bool on = autoCapState >= 1;
  templateparts::SetLabel(Find("autoCapture/open/mark/text"), Lang(on ? "-200301" : "-100207"));
  SceneObject* mark = Find("autoCapture/open/mark");
  if (!mark) return;
  const float x = on ? -38.76f : 39.2f;
  // Stops a slide that is still running; otherwise quick clicks would leave two tweens pulling the
  // mark to opposite sides.
  engine::DOKill(mark);
  if (needMove) {
    engine::DOLocalMoveX(mark, x, 0.5f);
  } else if (auto* rect = mark->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({x, 0});
  } else {
    mark->SetLocalPosition({x, 0, 0});
  }
}

void WinAutoCaptureSet::UpdateAutoBuyState() { templateparts::Show(Find("autoCapture/sub3/autobuy/Image"), autoBuyBall > 0); }

void WinAutoCaptureSet::UpdateAutoCapQuality() {
  // Guard: a quality outside the six options would be read out of range.
  if (autoCapQulity < 0 || autoCapQulity > 5) return;
  SceneObject* option = qualityObjs[static_cast<size_t>(autoCapQulity)].get();
  // The chosen option's text and colour are copied to the select button, so the template's options
  // are the only source for how a quality looks.
  engine::Text* from = LabelOf(option ? option->Find("Text") : nullptr);
  engine::Text* to = LabelOf(Find("autoCapture/sub2/title/Select/Text"));
  if (!from || !to) return;
  to->SetText(from->text());
  to->SetColor(from->color());
}

// Finds the ball by name within the chosen list and lets ToggleBall renumber it. With {1, 2, 0}, a
// click on the first ball gives {0, 1, 0}, while a click on the third gives {1, 2, 3}. With {1, 0,
// 0} and an empty other list, a click on the first ball is refused and shows the tip.
void WinAutoCaptureSet::ClickBall(bool highList, SceneObject* clicked) {
  if (!clicked) return;
  auto& balls = highList ? highPetBalls : autoBalls;
  auto& list = highList ? highPetAutoBallSort : autoBallSort;
  // The other list is only read: it counts towards the rule that one ball has to stay in use over
  // both lists.
  const auto& other = highList ? autoBallSort : highPetAutoBallSort;
  for (size_t i = 0; i < 3; ++i) {
    if (!balls[i] || balls[i]->name() != clicked->name()) continue;
    if (!CaptureRules::ToggleBall(list, other, static_cast<int>(i))) templateparts::Tip("-300310", 2);
    ShowBalls(balls, list);
    return;
  }
}

int WinAutoCaptureSet::ChooseAutoBallNum() const { return CaptureRules::UsedBalls(autoBallSort, highPetAutoBallSort); }

// One used ball in either list is enough; ClickClose asks this before saving.
bool WinAutoCaptureSet::IsSetAutoBall() const {
  const auto used = [](const std::array<int32_t, 3>& list) {
    return std::any_of(list.begin(), list.end(), [](int32_t v) { return v > 0; });
  };
  return used(autoBallSort) || used(highPetAutoBallSort);
}

// Flips between 0 and 1 in the working copy only; nothing is sent until the window is closed.
void WinAutoCaptureSet::OpenAutoBuyBallClickCallBack() {
  autoBuyBall = autoBuyBall < 1 ? 1 : 0;
  UpdateAutoBuyState();
}

void WinAutoCaptureSet::OpenSwitchClickCallBack() {
  autoCapState = autoCapState < 1 ? 1 : 0;
  UpdateAutoCapState(true);
}

void WinAutoCaptureSet::SelectClickCallBack() {
  if (SceneObject* list = Find("autoCapture/qualityselect")) list->SetActive(!list->activeSelf());
}

// The index of the option with the clicked name becomes the quality. Without a match, or with no
// clicked object, the earlier quality stays, and the option list is closed in either case.
void WinAutoCaptureSet::ClickSelectQuality(SceneObject* clicked) {
  for (size_t i = 0; clicked && i < qualityObjs.size(); ++i)
    if (qualityObjs[i] && qualityObjs[i]->name() == clicked->name()) autoCapQulity = static_cast<int32_t>(i);
  UpdateAutoCapQuality();
  templateparts::Show(Find("autoCapture/qualityselect"), false);
}

// All four parts are padded to two digits, with two spaces before the time: 3 July, 9:05 gives
// "07/03  09:05".
std::string WinAutoCaptureSet::RecordTime(int64_t unixSeconds) {
  const engine::DateTime local = Qz::Tools::TimeFromUnixstamp(unixSeconds);
  return Qz::Format("{0:00}/{1:00}  {2:00}:{3:00}", local.Month(), local.Day(), local.Hour(), local.Minute());
}

void WinAutoCaptureSet::CaplistClickCallBack() {
  // The rows are built on the first opening only; without this flag each return to the list would
  // add the same records again.
  if (firstOpenCapList) {
    SceneObject* row = Find("captureList/Scroll View/Viewport/Content/template");
    const auto& me = Model::User::Me;
    if (row && me && me->m_CaptureData)
      for (const auto& record : me->m_CaptureData->records()) {
        // Copies go next to the template row under the same parent, and each is switched on only
        // after its labels are filled.
        SceneObject* copy = engine::Instantiate(row, row->parent());
        const auto pet = Config::PetData::GetPetData(record.petprotoid());
        // {0} takes the pet's name and {1} the result text; the two formats differ in the colour
        // of the result. A pet without a table row leaves the name empty but still gets its line.
        const char* format = record.issuc()
                                 ? "<color=#f23adc>{0}</color><color=#000000>,</color><color=#00b94e> {1}！</color>"
                                 : "<color=#f23adc>{0}</color><color=#000000>,</color><color=#fd1b1b> {1}！</color>";
        templateparts::SetLabel(copy->Find("petname"), Qz::Format(format, pet ? Lang(pet->pet_name) : std::string(),
                                                   Lang(record.issuc() ? "-400434" : "-400435")));
        // A record holds the capture type, not the item, so the type is first turned into a ball's
        // item id and then into its name.
        const auto item = Config::PropData::GetItem(Config::CaptureConstant::GetBallIdByCapType(record.captype()));
        templateparts::SetLabel(copy->Find("ballname"), item ? item->prop_name() : std::string());
        templateparts::SetLabel(copy->Find("time"), RecordTime(record.time()));
        copy->SetActive(true);
      }
    firstOpenCapList = false;
  }
  templateparts::Show(autoCaptureObj.get(), false);
  templateparts::Show(captureListObj.get(), true);
  templateparts::SetLabel(Find("titlebg/title"), Lang("-400436"));
}

// The same button serves both views. From the records it only goes back and restores the title;
// from the settings it saves, or, with no ball in use, shows a tip and closes without writing or
// sending anything.
void WinAutoCaptureSet::ClickClose() {
  if (captureListObj && captureListObj->activeSelf()) {
    templateparts::Show(captureListObj.get(), false);
    templateparts::Show(autoCaptureObj.get(), true);
    templateparts::SetLabel(Find("titlebg/title"), Lang("-200061"));
    return;
  }
  if (!IsSetAutoBall()) {
    templateparts::Tip("-300311", 2);
    Close();
    return;
  }
  // Guard: a window opened without a setting, or without the hang-up controller, has nothing to save.
  if (!setting || !modelHangUp) return;
  setting->IsAutoBuy = autoBuyBall == 1;
  setting->IsAutoCapOnline = autoCapState == 1;
  setting->PetQuality = autoCapQulity;
  setting->BallDataList.assign(autoBallSort.begin(), autoBallSort.end());
  setting->BallQualityDataList.assign(highPetAutoBallSort.begin(), highPetAutoBallSort.end());
  // Called after both lists have been written and before GetSetting builds what is sent; keep this
  // order when adding a field.
  setting->SetBallList();
  // The window is not closed here: RevHangupSet does that when the answer arrives.
  modelHangUp->SendHangupSet(setting->GetSetting());
}

// Accepted or refused, the answer closes the window.
void WinAutoCaptureSet::RevHangupSet(const Pb::Setting&) { Close(); }
