/*
 * Fills one NPC row's two name texts and, on a tap, checks the player's team state before it
 * starts the walk and closes the map.
 */
#include "home/WinNPCInforSingle.h"

#include "actors/FirstControl.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "home/HomeParts.h"
#include "model/Team.h"
#include "model/User.h"
#include "tables/Localize.h"
#include "tables/NpcTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/WinWorldMap.h"

void WinNPCInforSingle::InitData(Config::Ptr<Config::NPCData> row) {
  engine::SceneObject* self = gameObject();
  _text1 = engine::Ref<engine::Text>(homeparts::Text(templateparts::Child(self, "Text")));
  _text2 = engine::Ref<engine::Text>(homeparts::Text(templateparts::Child(self, "ON/Text")));
  SetMyNPCData(std::move(row));
  // Without a row the name is an empty string, so both labels are cleared instead of keeping old
  // text.
  const std::string name = myNPCData_ ? Config::LocalizeText(myNPCData_->npc_name) : std::string();
  templateparts::SetLabel(_text1.get(), name);
  templateparts::SetLabel(_text2.get(), name);
  const engine::Ref<WinNPCInforSingle> me(this);
  AddEventCallBack(self, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(me, [this](engine::PointerEventData&) { ClickNPC(); }), UIType::CommonButton);
}

void WinNPCInforSingle::ClickNPC() {
  const auto& user = Model::User::Me;
  // team is null whenever user is, so the reads of user->ID further down only happen with a user
  // present.
  const auto& team = user ? user->m_TeamInfoData : nullptr;
  WindowManager* manager = WindowManager::Instance().get();
  // A captain, or a team record with at most one entry, skips the follow checks and walks straight
  // away.
  if (team && team->RecordTeammateSimpleInforDic.size() > 1 && team->CaptainID != user->ID) {
    const auto self = team->GetTeammateInfor(user->ID);
    if (self && self->TeammateFollowState == 2) {
      // This refusal returns early, so the map stays open and no path is made.
      if (manager) manager->ShowTip("-300335", 3);
      return;
    }
    // The tip comes only when the tracker had the captain's cell to cancel
    // the follow through.
    if (self && self->TeammateFollowState == 1 && JoyStickFollow::cancelFollowInTaskPanel &&
        JoyStickFollow::cancelFollowInTaskPanel(team->CaptainID) && manager)
      manager->ShowTip("-300291", 3);
  }
  // Without a row no path is created, yet the map still closes.
  if (myNPCData_) MapPath::CreatePath(myNPCData_->Position(), nullptr)->Go();
  if (MainWin* map = manager ? manager->GetWindow("WinWorldMap") : nullptr) map->Close();
}
