#pragma once
// ClubWindow: what the shared and the personal challenge-club windows have
// in common: the club list with its row template, the right-hand panel's
// holder, boss, reward and story nodes, the club rows and rows of the club
// table by club id, the club NPCs by boss, the chosen club and the preview
// of its figure.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "pvp/ClubPreview.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ClubBattleData;
}
class NPC;

class ClubWindow : public MainWin {
 public:
  void ModelRotateX(float x) { preview.ModelRotateX(x); }

  engine::Ref<engine::SceneObject> club_content, captrueState, clubMonster, clubReward, clubInfo, uiCamera,
      model_rawImg, close_btn, club_item, challenge_btn, reward_item, familyName, masterName, npcName;

  std::map<int32_t, std::shared_ptr<const Config::ClubBattleData>> ClubBattleData_Config;
  std::map<int32_t, engine::Ref<engine::SceneObject>> allClubItemObj;
  std::vector<engine::Ref<engine::SceneObject>> allClubItemObj_list;
  std::vector<std::pair<int32_t, engine::Ref<NPC>>> dicBossId_npc;
  int32_t _curClubId = 0;
  engine::Ref<engine::SceneObject> curClubItem;
  ClubPreview preview;

 protected:
  // Finds the common nodes of the window's template, hides the row and
  // reward templates and starts the preview.
  void BindClubNodes();
};
