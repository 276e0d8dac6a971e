/*
 * Binds ranking entries to recycled rows and turns taps into a selection or another window.
 * SetData takes the kind from the open WinRank and counts places from 1; SetUserInfo casts the
 * entry by that kind, and Initialize fills the labels and icons. Entries are kept as plain
 * pointers, so the list they point into must outlive the binding. The selection is held in statics
 * shared by the rows: Currentrank is the place (-1 for none) and CurrentrankItem the row now
 * showing it.
 */
#include "pvp/RankItem.h"

#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "protocol/family/family_records.pb.h"
#include "protocol/pet/pet_records.pb.h"
#include "protocol/rank/rank_records.pb.h"
#include "pvp/PvpParts.h"
#include "pvp/WinRank.h"
#include "tables/AppearanceTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

using pvpparts::Child;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;

int32_t Slot(const google::protobuf::Map<int32_t, int32_t>& decorations, int32_t slot) {
  const auto found = decorations.find(slot);
  return found == decorations.end() ? 0 : found->second;
}

// The picture a decoration item shows (its icon number), 0 without a row.
int DecorationIcon(int32_t item) {
  // Item 0 stands for no decoration and skips the table.
  const auto row = item ? Config::DecorateItem::GetItem(item) : nullptr;
  if (!row) return 0;
  try {
    // stoi throws on empty or non-numeric text; the catch turns that into 0, the same result as a
    // missing row.
    return std::stoi(row->prop_icon1);
  } catch (...) {
    return 0;
  }
}

// The any holds a const T*, not a T, so the cast yields a pointer to that pointer. A failed cast
// gives null, and SetUserInfo then fills in nothing for the entry.
template <class T>
const T* EntryAs(const std::any& entry) {
  if (const auto* held = engine::ParamCast<const T*>(&entry)) return *held;
  return nullptr;
}

}  // namespace

// Runs once per row, on its first binding, which is why the head's click listener can be added
// here without removing an older one.
void RankItem::FindParts() {
  engine::SceneObject* root = gameObject();
  rank = NodeRef(root, "rank");
  head = NodeRef(root, "head_icon");
  FamilyIcon = NodeRef(root, "Family_icon");
  userName = NodeRef(root, "Name");
  userValue = NodeRef(root, "Value");
  choosed = NodeRef(root, "Choosed");
  if (head) {
    auto* icon = head->GetComponent<PlayerIcon>();
    headIcon = engine::Ref<PlayerIcon>(icon ? icon : head->AddComponent<PlayerIcon>());
    const engine::Ref<RankItem> self(this);
    AddEventCallBack(head.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { Onhead(); }), UIType::CommonButton);
  }
  IsInit = true;
}

void RankItem::SetData(const std::any& data, int index) {
  WinRank* window = WinRank::Instance();
  // Index 0 becomes place 1. With no ranking window open the kind falls back to Power.
  SetUserInfo(window ? window->CurrentRankType : RankType::Power, data, index + 1);
  // With nothing selected yet, the first row becomes the selection. SetUserInfo has just hidden
  // its mark, since place 1 differs from -1, so the mark is shown again here. The preview is not
  // requested on this path.
  if (index == 0 && Currentrank == -1) {
    Currentrank = 1;
    Show(choosed.get(), true);
    CurrentrankItem = engine::Ref<RankItem>(this);
  }
}

void RankItem::SetUserInfo(RankType kind, const std::any& entry, int place) {
  if (!IsInit) FindParts();
  // A recycled row may still show its former place: without this, a row moving from place 2 to
  // place 5 would show the medal and the number together.
  if (engine::SceneObject* places = rank.get())
    for (int i = 0; i < places->childCount(); ++i) places->GetChild(i)->SetActive(false);
  // The mark follows the place, not the row object. When the selected place scrolls back into view
  // in another row, that row takes over as CurrentrankItem.
  if (place == Currentrank) {
    Show(choosed.get(), true);
    CurrentrankItem = engine::Ref<RankItem>(this);
  } else {
    Show(choosed.get(), false);
  }
  rankType = kind;
  // Must be set before the switch, because Initialize reads it to choose between medal and number.
  ranking = place;
  if (!entry.has_value()) return;
  // Shared by the kinds whose entry carries a RankBaseInfo. It also stores the role id that Onhead
  // opens the social panel with; family rows do not come through here and hide the head.
  auto player = [&](const Pb::RankBaseInfo& user, const std::string& name, const std::string& value, int level) {
    Initialize(name, value, level, Slot(user.equipdecorates(), 1), Slot(user.equipdecorates(), 5), false);
    id = user.roleid();
  };
  // Each case assigns the typed pointer and tests it in one step. Pointers of other kinds keep
  // their earlier values, so read only the one that rankType names.
  switch (kind) {
    case RankType::Power:
      if ((powerRankInfo = EntryAs<Pb::PowerRankInfo>(entry)))
        player(powerRankInfo->user(), powerRankInfo->user().nick(), Value("-300120", powerRankInfo->power()),
               powerRankInfo->user().lv());
      break;
    case RankType::Pet:
      if ((petRankInfo = EntryAs<Pb::PetRankInfo>(entry)))
        player(petRankInfo->user(), petRankInfo->user().nick(), Value("-300119", petRankInfo->num()),
               petRankInfo->user().lv());
      break;
    case RankType::Fashion:
      if ((fashionDressRankInfo = EntryAs<Pb::FashionDressRankInfo>(entry)))
        player(fashionDressRankInfo->user(), fashionDressRankInfo->user().nick(),
               Value("-300118", fashionDressRankInfo->num()), fashionDressRankInfo->user().lv());
      break;
    case RankType::Mount:
      if ((mountRankInfo = EntryAs<Pb::MountRankInfo>(entry)))
        player(mountRankInfo->user(), mountRankInfo->user().nick(),
               Value("-300121", mountRankInfo->mountlv()), mountRankInfo->user().lv());
      break;
    case RankType::Arena:
      if ((arenaRankInfo = EntryAs<Pb::RankBaseInfo>(entry)))
        player(*arenaRankInfo, arenaRankInfo->nick(), Value("-300120", arenaRankInfo->power()),
               arenaRankInfo->lv());
      break;
    case RankType::Family:
      if ((familyRankInfo = EntryAs<Pb::Family_List_Item>(entry)))
        Initialize(familyRankInfo->title(), Value("-300708", familyRankInfo->combat()), 0, 0, 0,
                   true);
      break;
    case RankType::LightHouse:
      if ((lightHouseRankInfo = EntryAs<Pb::RankItem>(entry)))
        player(lightHouseRankInfo->rankbase(), lightHouseRankInfo->rankbase().nick(),
               Value("-1005078", lightHouseRankInfo->layer()), lightHouseRankInfo->rankbase().lv());
      break;
    case RankType::Union:
      break;
  }
}

// The returned reference points at the row's single buffer and the next call overwrites it, so use
// the text before formatting another.
const std::string& RankItem::Value(std::string_view key, int64_t number) {
  Localization::StrFormatInto(valueText_, key, number);
  return valueText_;
}

void RankItem::Initialize(const std::string& name, const std::string& value, int level, int32_t border,
                          int32_t portrait, bool isFamily) {
  if (engine::SceneObject* places = rank.get()) {
    // Places 1 to 3 each have a child named after the number, so ranking 2 shows child "2"; from 4
    // on, the one "Text" child carries the number.
    if (ranking > 3) {
      engine::SceneObject* number = places->FindChild("Text");
      SetLabel(number, std::to_string(ranking));
      Show(number, true);
    } else {
      Show(places->FindChild(std::to_string(ranking)), true);
    }
  }
  // Names are the players' own: they must not add markup.
  SetLabel(userName.get(), pvpparts::PlainName(name));
  SetLabel(userValue.get(), value);
  Show(head.get(), !isFamily);
  Show(FamilyIcon.get(), isFamily);
  if (isFamily) {
    if (engine::SceneObject* icon = FamilyIcon.get()) {
      if (familyRankInfo)
        ChangeSpriteAsync("guild_icon", std::to_string(familyRankInfo->icon()), icon->GetComponent<engine::Image>());
      // This branch runs on each family binding, so the old listener goes first; otherwise a row
      // bound three times would open three cards on one tap.
      RemoveAllEventCallBack(icon);
      const engine::Ref<RankItem> self(this);
      AddEventCallBack(icon, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this](engine::PointerEventData&) { OnSeeFamilyTip(); }),
                       UIType::CommonButton);
    }
  } else if (PlayerIcon* icon = headIcon.get()) {
    icon->SetPlayer(DecorationIcon(border), DecorationIcon(portrait), level, 0);
  }
}

void RankItem::OnPointerClick(engine::PointerEventData&) { OnDefaultThis(); }

void RankItem::OnDefaultThis() {
  // The old mark is cleared before the new one is set. When both are the same row, the reverse
  // order would leave it unmarked.
  if (RankItem* shown = CurrentrankItem.get()) Show(shown->choosed.get(), false);
  Show(choosed.get(), true);
  CurrentrankItem = engine::Ref<RankItem>(this);
  // Tapping the place already selected, say 4 while Currentrank is 4, refreshes the mark but does
  // not rebuild the preview.
  if (Currentrank == ranking && Currentrank != -1) return;
  Currentrank = ranking;
  if (WinRank* window = WinRank::Instance()) window->UpdateUIModelPanel(this);
}

void RankItem::Onhead() {
  WindowManager* windows = pvpparts::Windows();
  if (!windows) return;
  // A negative id has no social panel to open; the player gets a tip instead.
  if (id < 0) {
    windows->ShowTip(pvpparts::TextOf("-300810"), 2);
    return;
  }
  windows->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserSocialInfor, "WinSocialPanel")
      ->SetShowCoverBack(false)
      .SetParam(std::any(id))
      .Open();
}

void RankItem::OnSeeFamilyTip() {
  WindowManager* windows = pvpparts::Windows();
  if (!windows || !familyRankInfo) return;
  // The card receives a copy of the entry, so it does not depend on the ranking list staying in
  // memory.
  windows->CreateWindow(BundlePath::guild_ui, MainWinFile::FamilyTip, "WinFamilyTip")
      ->SetShowCoverBack(true)
      .SetParam(std::any(*familyRankInfo))
      .Open();
}
