/*
 * Answers questions about a dungeon from the config tables and the logged-in player's model, next
 * to a few small scene helpers. It keeps no state: lookups read Model::User::Me afresh on every
 * call and fall back to 0, false, null or nullopt when the user, record or row is absent. A lone
 * player's run comes straight from ModelProcess, while a team's run takes two steps:
 * AskTeamProcess sends the question and AnsweredProcess unpacks the reply when it arrives.
 */
#include "battle/dungeon/DungeonViews.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/Team.h"
#include "protocol/dungeon/NDCGameCopy.h"
#include "model/User.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace DungeonViews {

const Model::CopyRecord* Record(int32_t copyId) {
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->m_CopyUserData) return nullptr;
  auto it = me->m_CopyUserData->copyRecord.find(copyId);
  // The pointer aims into the player's own map, so use it at once and do not keep it across a
  // change of the model.
  return it == me->m_CopyUserData->copyRecord.end() ? nullptr : &it->second;
}

int32_t Stars(int32_t copyId) {
  const Model::CopyRecord* record = Record(copyId);
  return record ? record->PassStar : 0;
}

bool IsCopyUnlock(int32_t group, int32_t difficulty) {
  auto row = Config::CopyMainData::GetCopyMainData(group, difficulty);
  const Model::CopyRecord* record = row ? Record(row->copy_id) : nullptr;
  return record && record->Unlock;
}

int32_t GetCopyID(int32_t group, int32_t difficulty) {
  auto row = Config::CopyMainData::GetCopyMainData(group, difficulty);
  return row ? row->copy_id : 0;
}

int32_t MaxRuns() {
  auto row = Config::GameConstant::GameConstantConfigDic.Get(1);
  return row ? row->singlefbmax : 0;
}

int32_t RemainingRuns() {
  const Model::User* me = Model::User::Me.get();
  // Without a user nothing counts as used. With 5 runs allowed and 6 used the result is -1, so
  // code that shows it has to clamp.
  const int32_t used = me && me->m_CopyUserData ? me->m_CopyUserData->SingleCopyCount : 0;
  return MaxRuns() - used;
}

int32_t GetCopyWaveCount(int32_t copyId) {
  Config::Rows<Config::CopyBattleData> rows;
  if (!Config::CopyBattleData::CopyBattleConfigDic_ByCopyIdList.TryGetValue(copyId, rows)) return 0;
  int32_t waves = 0;
  // The maximum decides, not the number of rows: unit_num 1, 1, 2, 3 gives 3 waves.
  for (const auto& row : rows) waves = std::max(waves, row->unit_num);
  return waves;
}

bool InTeam() {
  const Model::User* me = Model::User::Me.get();
  return me && me->m_TeamInfoData && me->m_TeamInfoData->TeamID != 0;
}

bool IsCaptain() {
  const Model::User* me = Model::User::Me.get();
  // TeamID is not looked at here, so callers ask InTeam first.
  return me && me->m_TeamInfoData && me->m_TeamInfoData->CaptainID == me->ID;
}

std::string WaveText(int32_t copyId, const std::optional<Model::CopyProcess>& process) {
  // A run under way wins over the runs left, even when none is left.
  if (process) return Localization::StrFormat("-300086", process->wave, GetCopyWaveCount(copyId));
  const int32_t left = RemainingRuns();
  return left < 1 ? Localization::StrFormat("-300088") : Localization::StrFormat("-300087", left);
}

void SetStars(engine::SceneObject* star, int32_t count, const char* trueName) {
  if (!star) return;
  // Works both ways, so stars of a dungeon shown before go out: count 2 lights 1 and 2 and hides
  // 3.
  for (int k = 1; k <= 3; ++k)
    if (engine::SceneObject* on = star->Find(std::to_string(k) + "/" + trueName)) on->SetActive(count >= k);
}

int32_t CellDifficulty(const engine::SceneObject* cell) {
  if (!cell) return 0;
  try {
    // stoi throws on a name that does not start with a number, and the catch turns that into 0.
    return std::stoi(cell->name());
  } catch (...) {
    return 0;
  }
}

void SetInteractable(engine::SceneObject* node, bool on) {
  if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) button->SetInteractable(on);
}

bool Interactable(const engine::SceneObject* node) {
  auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
  // A node without a button counts as interactable, so it never blocks an action by itself.
  return !button || button->interactable();
}

std::optional<Model::CopyProcess> ModelProcess(int32_t copyId) {
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->m_CopyUserData) return std::nullopt;
  auto it = me->m_CopyUserData->copyProcess.find(copyId);
  if (it == me->m_CopyUserData->copyProcess.end()) return std::nullopt;
  return it->second;
}

std::optional<Model::CopyProcess> AnsweredProcess(const std::any& message) {
  const auto* answer = engine::ParamCast<Pb::Fb_GetFbProcess_Response>(&message);
  if (!answer || !answer->has_process()) return std::nullopt;
  return Model::CopyProcess(answer->process());
}

void AskTeamProcess(int32_t copyId) {
  Pb::Fb_GetFbProcess request;
  request.set_fbprotoid(copyId);
  if (NDCGameCopy* ndc = NDCGameCopy::Instance()) ndc->Fb_GetFbProcess(request);
}

bool ResetProcess(int32_t copyId, const std::optional<Model::CopyProcess>& shown) {
  // A lone player passes because InTeam is false; a team member who is not the captain stops here.
  if (!shown || (InTeam() && !IsCaptain())) return false;
  Pb::Fb_ResetProcess request;
  request.set_fbid(copyId);
  NDCGameCopy* ndc = NDCGameCopy::Instance();
  if (ndc) ndc->Fb_ResetProcess(request);
  return ndc != nullptr;
}

bool ResetDropsRun(const std::any& message) {
  const auto* answer = engine::ParamCast<Pb::Fb_ResetProcess_Response>(&message);
  return answer && answer->fbtype() == 2;
}

}  // namespace DungeonViews
