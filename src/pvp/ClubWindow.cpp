/*
 * Looks up the nodes shared by the club windows by their template paths, then hands the image and
 * camera to the preview.
 */
#include "pvp/ClubWindow.h"

#include "engine/core/SceneObject.h"
#include "pvp/PvpParts.h"

void ClubWindow::BindClubNodes() {
  using pvpparts::Child;
  using pvpparts::NodeRef;
  engine::SceneObject* root = gameObject();
  engine::SceneObject* right = Child(root, "bg/right");
  club_content = NodeRef(root, "bg/left/Scroll View/Viewport/Content");
  club_item = NodeRef(root, "bg/left/ClubItem");
  // Bound before the model, camera and name nodes, which are looked up below it.
  captrueState = NodeRef(right, "CaptureState");
  clubMonster = NodeRef(right, "ClubMonster");
  clubReward = NodeRef(right, "ClubReward");
  clubInfo = NodeRef(right, "ClubInfo/Viewport/Content/Text");
  model_rawImg = NodeRef(captrueState.get(), "Model");
  uiCamera = NodeRef(captrueState.get(), "Model/Camera");
  familyName = NodeRef(captrueState.get(), "CapturedGuild/FamilyName");
  masterName = NodeRef(captrueState.get(), "GuildMaster/MasterName");
  npcName = NodeRef(captrueState.get(), "NpcName");
  reward_item = NodeRef(clubReward.get(), "Group/Item");
  close_btn = NodeRef(root, "bg/Top/close");
  challenge_btn = NodeRef(right, "Challenge");
  // Both are templates for copies and must not show themselves.
  pvpparts::Show(club_item.get(), false);
  pvpparts::Show(reward_item.get(), false);
  // Comes last because it needs the image and camera found above.
  preview.Start(this, model_rawImg.get(), uiCamera.get());
}
