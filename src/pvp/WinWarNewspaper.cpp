/*
 * Lists the player's arena fights and reports them as read on closing. OnInit takes the records,
 * Start clones one row per record, and each battleRecordGrid draws itself once from its own copy
 * in its own Start. The texts therefore don't change while the window is open. WinClose looks at
 * the read flags, sends the notice if needed and then slides the window out.
 */
#include "pvp/WinWarNewspaper.h"

#include <cmath>

#include "boot/main/Main.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "model/User.h"
#include "protocol/arena/NDCArena.h"
#include "protocol/arena/arena.pb.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "ui/localization/Localization.h"

namespace {

using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;

constexpr int64_t kMinute = 60, kHour = 3600, kDay = 86400;
constexpr const char* kNoChange = "<color=#be0024>--</color>";

}  // namespace

// --- battleRecordGrid ---

std::string battleRecordGrid::AgeText(int64_t seconds) {
  // Whole units, rounded down, with the largest one that fits: 172799 seconds, one short of two
  // days, read as 1 day.
  if (seconds >= kDay) return Localization::StrFormat("-1001430", seconds / kDay);
  if (seconds >= kHour) return Localization::StrFormat("-1001431", seconds / kHour);
  if (seconds >= kMinute) return Localization::StrFormat("-1001432", seconds / kMinute);
  return Localization::StrFormat("-1001433");
}

void battleRecordGrid::Start() {
  WinBase::Start();
  engine::SceneObject* root = gameObject();
  isWin = NodeRef(root, "left/Image");
  isFail = NodeRef(root, "left/Image (1)");
  Describe = NodeRef(root, "mid/Text");
  LastTime = NodeRef(root, "mid/Text (1)");
  isRise = NodeRef(root, "right/Image");
  isDecline = NodeRef(root, "right/Image (1)");
  ranking = NodeRef(root, "right/Text");
  const std::string lang = Localization::GetLangBundle();
  // The outcome pictures come from the bundle of the current language, so they are loaded here
  // instead of being fixed in the row.
  if (isWin) ChangeSpriteAsync(lang, "victory_1", isWin->GetComponent<engine::Image>(), true, false);
  if (isFail) ChangeSpriteAsync(lang, "fail_1", isFail->GetComponent<engine::Image>(), true, false);
  // The window assigns the record right after adding this component, so it is there when Start
  // runs. A row without one keeps its template look.
  if (battleRecord) Draw();
}

void battleRecordGrid::Draw() {
  const Model::ArenaBattleRecord& record = *battleRecord;
  // A record stamped ahead of the server clock counts as age zero, not as a negative age.
  const int64_t age = std::max<int64_t>(0, static_cast<int64_t>(std::floor(Main::ServerTime())) - record.time);
  SetLabel(LastTime.get(), AgeText(age));
  // Without a user the player counts as the defender.
  const bool attacked = Model::User::Me && record.attId == Model::User::Me->ID;
  // The record stores the result from the attacker's side, so it is turned round for a defender:
  // isWin true means that the defending player lost.
  const bool won = attacked ? record.isWin : !record.isWin;
  Show(isWin.get(), won);
  Show(isFail.get(), !won);
  // The row starts with no arrow and the "--" text. Only a fight the player started and won, with
  // a change of rank, replaces them below.
  Show(isRise.get(), false);
  Show(isDecline.get(), false);
  SetLabel(ranking.get(), kNoChange);
  if (!attacked) {
    SetLabel(Describe.get(), Localization::StrFormat("-1001435", pvpparts::PlainName(record.attName)));
    return;
  }
  SetLabel(Describe.get(), Localization::StrFormat("-1001434", pvpparts::PlainName(record.defName)));
  // An addRank of -5 shows the rise arrow and the number 5.
  if (record.isWin && record.addRank != 0) {
    // A smaller rank number is a rise.
    Show(isRise.get(), record.addRank < 0);
    Show(isDecline.get(), record.addRank > 0);
    // Widened to 64 bits before the sign is turned, so even the smallest 32-bit value can be
    // negated.
    SetLabel(ranking.get(), Qz::Format("<color=#4df233>{0}</color>", -int64_t{record.addRank}));
  }
}

// --- WinWarNewspaper ---

void WinWarNewspaper::Register() {
  pvpparts::RegisterOnce<WinWarNewspaper>(kClassName);
  pvpparts::RegisterOnce<battleRecordGrid>(battleRecordGrid::kClassName);
}

void WinWarNewspaper::OnInit(std::any param) {
  // A plain vector is copied and leaves arenaData_ empty, so WinClose then judges by that copy.
  if (auto* records = engine::ParamCast<std::vector<Model::ArenaBattleRecord>>(&param)) battleRecords = *records;
  // The duel centre and the HUD's notice panel hand over the player's arena data itself.
  else if (auto* data = engine::ParamCast<std::shared_ptr<Model::ArenaUserData>>(&param); data && *data) {
    arenaData_ = *data;
    battleRecords = (*data)->battleRecords;
  }
  // The base gets the parameter last, because the move may empty what the casts above point into.
  MainWin::OnInit(std::move(param));
}

void WinWarNewspaper::Awake() {
  MainWin::Awake();
  bgRect = NodeRef(gameObject(), "bg");
  // Slides down into place from above.
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinWarNewspaper::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  bgBtn = NodeRef(root, "bgBtn");
  Content = NodeRef(root, "bg/Scroll View/Viewport/Content");
  info_clone = NodeRef(Content.get(), "info");
  // The template lives in the list itself, so it is hidden here and skipped wherever the rows are
  // walked.
  Show(info_clone.get(), false);
  const engine::Ref<WinWarNewspaper> self(this);
  if (bgBtn)
    AddEventCallBack(bgBtn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { WinClose(); }), UIType::UICloseButton);
  if (engine::SceneObject* list = Content.get()) {
    // Runs backwards because DestroyImmediate removes a child at once, which would shift the
    // indexes still to come.
    for (int i = static_cast<int>(list->childCount()) - 1; i >= 0; --i)
      if (list->GetChild(i) != info_clone.get()) engine::DestroyImmediate(list->GetChild(i));
    // Three records give rows named 2, 1 and 0 from the top; the name is the index into
    // battleRecords.
    for (int i = static_cast<int>(battleRecords.size()) - 1; i >= 0; --i) {
      engine::SceneObject* copy = Clone(info_clone.get(), false, true);
      if (!copy) break;
      copy->SetName(std::to_string(i));
      copy->AddComponent<battleRecordGrid>()->battleRecord = battleRecords[static_cast<size_t>(i)];
    }
  }
}

std::vector<engine::SceneObject*> WinWarNewspaper::Rows() const {
  std::vector<engine::SceneObject*> rows;
  if (engine::SceneObject* list = Content.get())
    for (int i = 0; i < list->childCount(); ++i)
      if (list->GetChild(i) != info_clone.get()) rows.push_back(list->GetChild(i));
  return rows;
}

void WinWarNewspaper::WinClose() {
  bool unread = false;
  // The player's own arena data is preferred, since battleRecords is a copy from the opening and
  // its read flags may be out of date.
  for (const auto& record : arenaData_ ? arenaData_->battleRecords : battleRecords) unread = unread || !record.IsRead;
  if (unread)
    if (NDCArena* arena = NDCArena::Instance()) arena->SendArenaReadBattleRecord(Pb::Arena_ReadBattleRecord());
  pvpparts::SlideOutAndClose(*this, bgRect.get(), closing_);
}

