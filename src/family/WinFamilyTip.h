#pragma once
// WinFamilyTip: the family card ("guild_ui"/"FamilyTip", opened with a
// Pb::Family_List_Item, as the family ranking's rows do). It asks for the
// family's leader and notice when it opens and shows the leader and notice
// of any extended answer that comes; its join button sends the application
// (already applied: it opens disabled, "220057", and a tap tips "220008")
// and turns disabled on any join answer; the contact button opens a private
// chat with the leader in the social window. A card without an entry closes
// at once.
//
// Threads: main thread only.

#include <any>
#include <optional>

#include "family/FamilyParts.h"
#include "protocol/family/family.pb.h"

class WinFamilyTip : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinFamilyTip";

  void OnInit(std::any param) override;
  void RevFamilyListItemExtend(const Pb::Family_List_Item_Extend& ext);
  void RevFamilyJoinResponse(const Pb::Family_Join_Response& answer);
  void Join();
  void ContactLeader();

  std::optional<Pb::Family_List_Item> familyData;
  bool joinInteractable = true;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetJoin(bool interactable);
};
