/*
 * Runs the entrance pop-up of a dungeon: picks a default difficulty, lets the player change it,
 * and sends the enter or reset request for it. OnInit must deliver the entrance before Start,
 * since Group() and the title come from it. All later steps share copyID, the chosen dungeon, and
 * currentItem, the highlighted cell. A choice leads through UpdateCopyProcess to UpdateDisplay,
 * directly from the model when the player is alone, or by way of a server answer when in a team.
 * The notices from the server end in UpdateDisplay too.
 */
#include "battle/dungeon/WinCopyPop.h"

#include "battle/dungeon/DungeonViews.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/User.h"
#include "protocol/dungeon/NDCGameCopy.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "world/GameCopyTrigger.h"
#include "world/MapPath.h"

using namespace DungeonViews;

namespace {

void SetUnlockLook(engine::SceneObject* cell, float scale, float alpha) {
  engine::SceneObject* unlock = cell ? cell->Find("UnLock") : nullptr;
  if (!unlock) return;
  unlock->SetLocalScale({scale, scale, scale});
  if (auto* image = unlock->GetComponent<engine::Image>()) {
    // Only the alpha is replaced; the colour's other channels are kept.
    auto colour = image->color();
    colour.a = alpha;
    image->SetColor(colour);
  }
}

}  // namespace

// A parameter of another type leaves gameCopyTrigger empty; Group() then yields 0 and Init leaves
// the title alone.
void WinCopyPop::OnInit(std::any param) {
  if (const auto* trigger = engine::ParamCast<engine::Ref<GameCopyTrigger>>(&param)) gameCopyTrigger = *trigger;
}

int32_t WinCopyPop::Group() const {
  GameCopyTrigger* entrance = gameCopyTrigger.get();
  return entrance ? entrance->copyData.map_id : 0;
}

void WinCopyPop::Awake() {
  MainWin::Awake();
  // Start passes the same three message ids to AddView, so the two lists have to be kept in step.
  Receive(NDCGameCopy::kRecFb_ProcessChanged_Notify, &WinCopyPop::RecFb_ProcessChanged_Notify);
  Receive(NDCGameCopy::kOnRecFb_GetFbProcess_Response, &WinCopyPop::OnRecFb_GetFbProcess_Response);
  Receive(NDCGameCopy::kOnRecFb_ResetProcess_Response, &WinCopyPop::OnRecFb_ResetProcess_Response);
}

void WinCopyPop::Start() {
  MainWin::Start();
  ndc_ = NDCGameCopy::Instance();
  engine::SceneObject* root = gameObject();
  mMask = templateparts::NodeRef(root, "Mask");
  Title = templateparts::NodeRef(root, "Bg/Top/Text");
  Content = templateparts::NodeRef(root, "Bg/Center/Center/ViewPort/Content");
  BottomDescribe = templateparts::NodeRef(root, "Bg/Center/BottomDescribe");
  EnterCopy = templateparts::NodeRef(root, "Bg/Enter");
  Reset = templateparts::NodeRef(root, "Bg/Reset");
  engine::Ref<WinCopyPop> self(this);
  auto bind = [&](engine::SceneObject* button, void (WinCopyPop::*action)()) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self, action](engine::PointerEventData&) {
                       if (WinCopyPop* w = self.get()) (w->*action)();
                     }));
  };
  // Golist takes every child of Content in child order, while Init dresses only the first
  // kShownCells of them. That order also decides the default, as Init treats index 0 specially.
  if (Content)
    for (int i = 0; i < Content->childCount(); ++i) {
      engine::SceneObject* cell = Content->GetChild(i);
      Golist.emplace_back(cell);
      engine::Ref<engine::SceneObject> held(cell);
      AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [self, held](engine::PointerEventData&) {
                         if (WinCopyPop* w = self.get()) w->OnDifficult(held.get());
                       }),
                       UIType::Tab);
    }
  bind(mMask.get(), &WinCopyPop::CloseByMask);
  bind(EnterCopy.get(), &WinCopyPop::OnEntryCopy);
  bind(Reset.get(), &WinCopyPop::OnResetCopy);
  // The views are registered before UpdateCopyProcess below, because in a team that call asks for
  // the progress and the answer arrives through them.
  if (ndc_) {
    ndc_->AddView(NDCGameCopy::kRecFb_ProcessChanged_Notify, root);
    ndc_->AddView(NDCGameCopy::kOnRecFb_GetFbProcess_Response, root);
    ndc_->AddView(NDCGameCopy::kOnRecFb_ResetProcess_Response, root);
  }
  Init();
  UpdateCopyProcess();
}

// Dresses the cells and picks the default: the last unlocked cell whose suggested level the player
// has reached. At level 35, with suggested levels 30 and 40 on the second and third cells, the
// second is chosen and the third shows 40. The first cell, if unlocked, qualifies whatever its
// level, and a later cell without a table row counts as reached.
void WinCopyPop::Init() {
  const int32_t group = Group();
  if (GameCopyTrigger* entrance = gameCopyTrigger.get()) templateparts::SetLabel(Title.get(), entrance->copyData.copy_name);
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  engine::SceneObject* chosen = nullptr;
  for (int i = 0; i < kShownCells && i < static_cast<int>(Golist.size()); ++i) {
    engine::SceneObject* cell = Golist[i].get();
    const int32_t d = CellDifficulty(cell);
    // A locked cell leaves the loop early, so it gets no stars and cannot become the default here.
    if (!IsCopyUnlock(group, d)) {
      templateparts::Show(templateparts::Child(cell, "UnLock"), false);
      templateparts::Show(templateparts::Child(cell, "Lock"), true);
      templateparts::Show(templateparts::Child(cell, "Choosed"), false);
      continue;
    }
    templateparts::Show(templateparts::Child(cell, "UnLock"), true);
    if (auto* image = templateparts::PartRef<engine::Image>(cell, "UnLock").get()) image->SetColor({1, 1, 1, 0.5f});
    templateparts::Show(templateparts::Child(cell, "Lock"), false);
    templateparts::Show(templateparts::Child(cell, "Choosed"), false);
    SetStars(cell->Find("UnLock/Star"), Stars(GetCopyID(group, d)));
    engine::SceneObject* suggest = cell->Find("SuggestLv");
    auto row = Config::CopyMainData::GetCopyMainData(group, d);
    if (i == 0) {
      if (suggest) suggest->SetActive(false);
      chosen = cell;
    } else if (row && level < row->copy_level) {
      if (suggest) {
        suggest->SetActive(true);
        templateparts::SetLabel(suggest, Localization::StrFormat("-300085", row->copy_level));
      }
    } else {
      if (suggest) suggest->SetActive(false);
      chosen = cell;
    }
  }
  // With nothing chosen in the loop the first cell is taken even if it is locked, so copyID and
  // the highlight still get a value.
  if (!chosen && !Golist.empty()) chosen = Golist[0].get();
  if (chosen) {
    copyID = GetCopyID(group, CellDifficulty(chosen));
    SetDefaultDifficult(chosen);
  }
}

// The old cell is reset before the new one is highlighted. If both are the same cell, as after a
// second Init, it therefore still ends up highlighted.
void WinCopyPop::SetDefaultDifficult(engine::SceneObject* cell) {
  if (engine::SceneObject* previous = currentItem.get()) {
    templateparts::Show(templateparts::Child(previous, "Choosed"), false);
    SetUnlockLook(previous, 1, 0.5f);
  }
  currentItem = engine::Ref<engine::SceneObject>(cell);
  templateparts::Show(templateparts::Child(cell, "Choosed"), true);
  SetUnlockLook(cell, 1.2f, 1);
}

void WinCopyPop::OnDifficult(engine::SceneObject* cell) {
  const int32_t d = CellDifficulty(cell);
  if (!IsCopyUnlock(Group(), d)) return;
  // Clicking the highlighted cell again stops at the next line, so it sends no second progress
  // request. The player's level is not tested here, only the lock.
  copyID = GetCopyID(Group(), d);
  if (currentItem.get() == cell) return;
  SetDefaultDifficult(cell);
  UpdateCopyProcess();
}

// In a team nothing is drawn yet; OnRecFb_GetFbProcess_Response updates the display when the
// answer comes.
void WinCopyPop::UpdateCopyProcess() {
  if (InTeam()) {
    AskTeamProcess(copyID);
    return;
  }
  UpdateDisplay(ModelProcess(copyID));
}

void WinCopyPop::UpdateDisplay(const std::optional<Model::CopyProcess>& process) {
  currentCopyProcess = process;
  // Reset needs a run to drop, and in a team only the captain may use it. The process is stored
  // first because OnResetCopy sends it along.
  SetInteractable(Reset.get(), process && (!InTeam() || IsCaptain()));
  templateparts::SetLabel(BottomDescribe.get(), WaveText(copyID, process));
}

void WinCopyPop::OnEntryCopy() {
  // A true result means the role's state forbids entering; the pop-up then stays open and nothing
  // is sent.
  if (MapPath::CheckRoleState("", nullptr)) return;
  Pb::Fb_Enter request;
  request.set_fbid(copyID);
  if (ndc_) ndc_->Fb_Enter(request);
  Close();
}

void WinCopyPop::OnResetCopy() { ResetProcess(copyID, currentCopyProcess); }

void WinCopyPop::CloseByMask() {
  // Clears the entrance's trigger flag, which OnEntryCopy leaves as it is when it closes the
  // pop-up.
  if (GameCopyTrigger* entrance = gameCopyTrigger.get()) entrance->IsTrigger = false;
  Close();
}

void WinCopyPop::RecFb_ProcessChanged_Notify(std::any message) {
  const auto* notice = engine::ParamCast<Pb::Fb_ProcessChanged_Notify>(&message);
  // Notices about other dungeons are ignored. The notice serves only as a signal: the values shown
  // are read from the model.
  if (notice && notice->fbid() == copyID) UpdateDisplay(ModelProcess(copyID));
}

void WinCopyPop::OnRecFb_GetFbProcess_Response(std::any message) { UpdateDisplay(AnsweredProcess(message)); }

void WinCopyPop::OnRecFb_ResetProcess_Response(std::any message) {
  // An empty process makes UpdateDisplay disable Reset and write the text for a dungeon without a
  // run.
  if (ResetDropsRun(message)) UpdateDisplay(std::nullopt);
}
