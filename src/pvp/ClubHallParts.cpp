/*
 * Turns club battle table rows into what the challenge-club windows show and do: list rows,
 * monster and reward panels, walks to a club's NPC and boss entries. BuildRow names each list row
 * by its boss id, and FirstSelection and ScrollTo find rows again through that name, so the name
 * has to stay the plain decimal id. Nothing is cached here: each call reads the config tables, the
 * user model and the live characters afresh. A missing table row, node or component makes the step
 * that needs it drop out.
 */
#include "pvp/ClubHallParts.h"

#include <algorithm>
#include <limits>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "items/RewardCells.h"
#include "model/Club.h"
#include "model/User.h"
#include "protocol/roadhall/NDCClubBoss.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/map/NDCMap.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/NpcTables.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapPath.h"

namespace clubparts {

using pvpparts::Child;
using pvpparts::SetLabel;
using pvpparts::TextOf;

// std::stoi reads leading digits, so "12a" gives 12. Text without a number, or one too large for
// an int, throws and ends as 0, which callers therefore can't tell from a real id 0.
int32_t ParseId(const std::string& name) {
  try {
    return std::stoi(name);
  } catch (...) {
    return 0;
  }
}

std::string HallName(const Config::ClubBattleData& row) {
  const auto hall = Config::RoadHall::GetRoadHall(row.RoadHall_id);
  return hall ? TextOf(hall->Hall_name) : std::string();
}

std::string NpcName(const Config::ClubBattleData& row) {
  const auto npc = Config::NPCData::GetNPCData(row.NpcId);
  return npc ? TextOf(npc->npc_name) : std::string();
}

// An NPC whose scene object is gone counts as missing, so a non-null result has a gameObject() at
// the time of the call.
NPC* ClubNpc(const Config::ClubBattleData& row, bool logMissing) {
  NPC* npc = CharacterManager::Singleton().GetNpcById(row.NpcId);
  if (npc && npc->gameObject()) return npc;
  if (logMissing) Qz::Logger::LogError(Qz::Format("找不到{0}-{1}NPC，ID：{2}", HallName(row), NpcName(row), row.NpcId));
  return nullptr;
}

float DistanceToMe(NPC* npc) {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  engine::SceneObject* body = me ? me->mainBody.get() : nullptr;
  // Infinity fails every "nearer than" test, so an unknown position is never taken for a near one.
  if (!body || !npc || !npc->gameObject()) return std::numeric_limits<float>::infinity();
  return Qz::Tools::Distance(body->position(), npc->gameObject()->position());
}

bool WalkToClubNpc(NPC* npc, const Config::ClubBattleData& row, std::function<void()> arrived) {
  const auto npcRow = Config::NPCData::GetNPCData(row.NpcId);
  // Nearness is measured to the live NPC, but the walk aims at the position in the table. With a
  // null `npc` the distance is infinite, so the walk still starts if the table places the NPC. The
  // size check guards the three indexed reads below.
  if (DistanceToMe(npc) < kNearUnits || !npcRow || npcRow->npc_position.size() < 3) return false;
  const engine::Vector3 target{npcRow->npc_position[0], npcRow->npc_position[1], npcRow->npc_position[2]};
  MapPath::CreatePath(target, std::move(arrived))->Go();
  return true;
}

bool OnWorldMap() {
  if (ActorWorld::Get().MapType() == kWorldMap) return true;
  if (WindowManager* windows = pvpparts::Windows()) windows->ShowTip("-400782", 3);
  return false;
}

void EnterSharedBoss(std::shared_ptr<const Config::ClubBattleData> row) {
  if (!row) return;
  // The lambda holds the row by shared pointer, so the row outlives this call until the box is
  // answered. It looks the NPC up again when it runs, because the character may have left the map
  // while the box was open.
  auto go = [row] {
    NPC* npc = CharacterManager::Singleton().GetNpcById(row->NpcId);
    NDCClubBoss* club = NDCClubBoss::Instance();
    if (!npc || !club) return;
    // The send is handed the NPC itself, so the boss id and type are written onto it first. Both
    // stay on the NPC afterwards.
    npc->bossid = row->id;
    npc->npc_BossType = NPC::BossType::CommonBossRoomType_RoadHall;
    club->SendEnterBossMap(*npc);
  };
  // A missing user or missing hall data counts as no attempt left and leads to the paid-entry box.
  const Model::ClubIndividualChallengeData* hall =
      Model::User::Me ? Model::User::Me->My_ClubIndividualChallengeData.get() : nullptr;
  if (hall && hall->ChallengeNumber > 0) {
    go();
    return;
  }
  WindowManager* windows = pvpparts::Windows();
  if (!windows) return;
  MessageBox* box = windows->ShowMessageBox(TextOf("-400701"), TextOf("-400731"), MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  // The balance is checked at the click, not when the box opens, so diamonds spent in between
  // count. Exactly 200 goes in, 199 gets the recharge offer. Nothing is deducted on this side.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([go] {
                          if (!Model::User::Me || Model::User::Me->Diamond < kPaidEntryDiamonds) {
                            if (WindowManager* manager = pvpparts::Windows()) manager->DiamondShortageJumpRecharge();
                            return;
                          }
                          go();
                        }));
}

engine::SceneObject* BuildRow(engine::SceneObject* templ, engine::SceneObject* content,
                              const Config::ClubBattleData& row) {
  engine::SceneObject* item = engine::Instantiate(templ, content);
  // This name is the row's key: ParseId reads it back and ScrollTo compares it with the selected
  // id.
  item->SetName(std::to_string(row.id));
  item->SetActive(true);
  item->SetLocalPosition(engine::Vector3::zero());
  item->SetLocalEulerAngles(engine::Vector3::zero());
  item->SetLocalScale({1, 1, 1});
  const std::string bundle =
      MainWin::GetBundlePathName(static_cast<int>(BundlePath::challengeclub_ui)).value_or("challengeclub_ui");
  if (engine::SceneObject* picture = Child(item, "clubImg/Image"))
    if (auto* image = picture->GetComponent<engine::Image>())
      WinBase::ChangeSpriteSync(bundle, Qz::Format("Club{0}", row.RoadHall_id), image);
  SetLabel(Child(item, "Name"), HallName(row) + "—" + NpcName(row));
  SetLabel(Child(item, "Lv/LvNum"), std::to_string(row.Level_limits));
  return item;
}

void Relayout(engine::SceneObject* node) {
  if (auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Returns 0 for empty content. The loop runs on after a hit, so with clubs 11 and 12 both in reach
// the result is 12; a club at exactly 5 units is not near.
int32_t FirstSelection(engine::SceneObject* content, const std::vector<std::pair<int32_t, engine::Ref<NPC>>>& npcs) {
  if (!content || content->childCount() == 0) return 0;
  int32_t selected = ParseId(content->GetChild(0)->name());
  for (const auto& [bossId, npc] : npcs)
    if (npc && DistanceToMe(npc.get()) < kNearUnits) selected = bossId;
  return selected;
}

void ScrollTo(engine::SceneObject* content, engine::SceneObject* templ,
              const std::vector<engine::Ref<engine::SceneObject>>& rows, int32_t selected) {
  if (!content) return;
  auto* rect = templ ? templ->GetComponent<engine::RectTransform>() : nullptr;
  const float h = rect ? rect->sizeDelta().y : 0;
  const int n = static_cast<int>(rows.size());
  // Stays 0 when no row bears the selected id, which scrolls to the top.
  int i = 0;
  for (int k = 0; k < n; ++k)
    if (rows[k] && rows[k]->name() == std::to_string(selected)) i = k;
  // Near the end the last five rows fill the view; a list shorter than
  // five is offset by the rows it lacks.
  const int k = i + kVisibleRows > n ? n - kVisibleRows : i;
  // With 12 rows and place 9, 9 + 5 exceeds 12, so k is 7 and the content moves up by seven row
  // heights. Place 7 gives 7 as well, by the other branch. With 3 rows and place 0, k is -2.
  content->SetLocalPosition({0, h * static_cast<float>(k), 0});
  // A scroll view re-reads its bounds after a layout pass: one over it lets
  // it spring a content placed past its ends (a short list) back inside.
  for (engine::SceneObject* up = content->parent(); up; up = up->parent())
    if (up->GetComponent<engine::ScrollRect>()) {
      Relayout(up);
      break;
    }
}

// Follows hall to city, city to family and family to leader, and gives none as soon as one link is
// missing. The result is a copy, so later changes to the map's data don't reach it.
std::shared_ptr<Pb::UserBaseInfo> Holder(const NDCMap* map, const Config::ClubBattleData& row) {
  const auto hall = Config::RoadHall::GetRoadHall(row.RoadHall_id);
  if (!hall || !map) return nullptr;
  const auto family = map->cityFamilyIds.find(hall->city_id);
  if (family == map->cityFamilyIds.end()) return nullptr;
  const auto leader = map->familyLeaders.find(family->second);
  if (leader == map->familyLeaders.end()) return nullptr;
  return std::make_shared<Pb::UserBaseInfo>(leader->second);
}

void ShowMonster(WinBase* win, engine::SceneObject* panel, const Config::ClubBattleData& row) {
  // Only the first monster of the first group is shown, so both levels of the list must be
  // non-empty before it is read.
  if (!win || !panel || row.unit_monsterid.empty() || row.unit_monsterid[0].empty()) return;
  const auto monster = Config::MonsterData::GetMonsterData(row.unit_monsterid[0][0]);
  if (!monster) {
    Qz::Logger::LogError(Qz::Format("MonsterData中无{0}配置！", row.unit_monsterid[0][0]));
    return;
  }
  if (engine::SceneObject* icon = Child(panel, "IconBg/Icon"))
    if (auto* image = icon->GetComponent<engine::Image>()) win->ChangeSpriteAsync("prop_icon", monster->prop_icon, image);
  SetLabel(Child(panel, "name"), TextOf(monster->monster_name));
  SetLabel(Child(panel, "lv/Num"), std::to_string(row.unit_level));
  if (engine::SceneObject* state = Child(panel, "state"))
    if (auto* image = state->GetComponent<engine::Image>())
      win->ChangeSpriteAsync(Localization::GetLangBundle(),
                             Config::PetData::GetPropertyBorderNameInAssetBundle(monster->pet_depa_1), image);
}

// A null template passes a null parent on, which the overload below turns away.
void ShowReward(engine::SceneObject* templ, const Config::ClubBattleData& row) {
  ShowReward(templ, templ ? templ->parent() : nullptr, row);
}

void ShowReward(engine::SceneObject* templ, engine::SceneObject* parent, const Config::ClubBattleData& row) {
  if (!templ || !parent) return;
  if (parent->childCount() > 1)
    for (int i = parent->childCount() - 1; i >= 0; --i) {
      engine::SceneObject* child = parent->GetChild(i);
      if (child != templ && child->activeSelf()) engine::DestroyImmediate(child);
    }
  const auto reward = Config::Game_Reward::GetGameReward(row.LastKill_reward);
  if (!reward) return;
  for (const auto& r : reward->props_id) {
    // An entry such as {1, 305, 20} makes a cell named "305" set up with 305 and 20; one with 0 in
    // third place, or fewer than three values, makes none.
    if (r.size() < 3 || r[2] == 0) continue;
    engine::SceneObject* cell = engine::Instantiate(templ, parent);
    cell->SetName(std::to_string(r[1]));
    cell->SetActive(true);
    cell->SetLocalPosition(engine::Vector3::zero());
    cell->SetLocalEulerAngles(engine::Vector3::zero());
    cell->SetLocalScale({1, 1, 1});
    cell->AddComponent<PropRewardData>()->InitPropData(r[1], r[2], false);
  }
  // One pass after the loop places all new cells, which were all created at the same zero
  // position.
  Relayout(parent);
}

}  // namespace clubparts
