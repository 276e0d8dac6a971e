/*
 * Fills and clears the UI plates that show a map unit's name, titles, family line or speech. Each
 * record pairs a plate object with the unit it currently shows: SetName or SetSpeak stores the
 * unit, writes texts and colours, shows the plate and sets isUsing, while CleanName drops the
 * unit, hides the plate and clears the flag, so the record can be filled again. The shared base
 * class finds elements by path and skips missing ones. Sprites and team logos arrive later through
 * load callbacks, which hold a Ref and do nothing once its object is gone.
 */
#include "ui/plates/NamePlates.h"

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/Family.h"
#include "model/User.h"
#include "qz/Format.h"
#include "tables/AppearanceTables.h"
#include "tables/BossTables.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/HandbookTables.h"
#include "tables/Localize.h"
#include "tables/MapObjectTables.h"
#include "tables/NpcTables.h"
#include "tables/TableHooks.h"
#include "ui/controls/TextEffects.h"
#include "ui/localization/Localization.h"

namespace NamePlates {

namespace {

// The current player's id and its family's id; 0 before the first login.
int64_t MyId() { return Model::User::Me ? Model::User::Me->ID : 0; }
// Also 0 while the player has no family data.
int64_t MyFamilyId() {
  const auto& me = Model::User::Me;
  return me && me->m_FamilyData ? me->m_FamilyData->FamilyID : 0;
}

}  // namespace

void AttachTeamLogo(const engine::Ref<engine::SceneObject>& holder, const std::shared_ptr<engine::Asset>& asset) {
  auto model = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
  engine::SceneObject* parent = holder.get();
  // Runs when a load finishes, so the holder may be gone or already filled by an earlier request;
  // the first logo to arrive stays.
  if (!model || !parent || parent->childCount() != 0) return;
  engine::SceneObject* copy = engine::Instantiate(model, parent);
  // Puts the copy exactly on its holder, whatever position, rotation and scale the template
  // carries.
  copy->SetLocalPosition({0, 0, 0});
  copy->SetLocalRotation(engine::Quaternion::identity());
  copy->SetLocalScale({1, 1, 1});
}

// --- PlateRecord ---

PlateRecord::PlateRecord(engine::SceneObject* plate) {
  uiObj = plate;
  // Remembers the scale the plate has when the record is made; later changes to the plate do not
  // alter it.
  if (plate) initScale = plate->localScale();
}

// Returns null both for a destroyed plate and for an unknown path, which is why the setters below
// can be called without checks on plates that lack an element.
engine::SceneObject* PlateRecord::Element(const std::string& path) const {
  engine::SceneObject* plate = uiObj.get();
  return plate ? plate->Find(path) : nullptr;
}

void PlateRecord::SetText(const std::string& path, const std::string& text) const {
  if (auto* element = Element(path)) {
    if (auto* label = element->GetComponent<engine::Text>()) label->SetText(text);
  }
}

void PlateRecord::SetTextColor(const std::string& path, engine::Color32 color) const {
  if (auto* element = Element(path)) {
    if (auto* label = element->GetComponent<engine::Text>()) label->SetColor(color.ToColor());
  }
}

void PlateRecord::SetShown(const std::string& path, bool shown) const {
  if (auto* element = Element(path)) element->SetActive(shown);
}

void PlateRecord::ShowPlate(bool shown) const {
  if (auto* plate = uiObj.get()) plate->SetActive(shown);
}

namespace {

// A random line of a bubble: every line can be drawn.
template <class Line>
std::string RandomLine(const Config::Array<Line>& lines) {
  int32_t count = static_cast<int32_t>(lines.size());
  int32_t index = Config::TableHooks::RandomRange(0, count);
  // A draw outside 0..count-1 falls back to the first line. That still needs one line to exist, so
  // callers must test for an empty list first.
  if (index < 0 || index >= count) index = 0;
  return lines[static_cast<size_t>(index)];
}

// Loads a sprite and puts it on the image at `image` when both still exist.
void LoadSpriteInto(engine::SceneObject* image, const std::string& bundle, const std::string& sprite, bool show) {
  // The callback gets a Ref instead of the raw pointer, because the image can be destroyed while
  // the sprite is loading.
  engine::Ref<engine::SceneObject> target(image);
  BundleLoader::VoidLoadAssetAsync(
      bundle, sprite,
      [target, show](std::shared_ptr<engine::Asset> asset) {
        auto picture = std::dynamic_pointer_cast<engine::Sprite>(asset);
        engine::SceneObject* object = target.get();
        // If the load gave no sprite, the image keeps its old picture and its active state.
        if (!object || !picture) return;
        if (auto* view = object->GetComponent<engine::Image>()) view->SetSprite(picture);
        // Activated after the sprite is set, so the new picture is already in place when the image
        // appears.
        if (show) object->SetActive(true);
      },
      engine::AssetKind::Sprite);
}

}  // namespace

// --- RoleNameData ---

RoleNameData::RoleNameData(std::shared_ptr<PlateCharacter> character, engine::SceneObject* plate) : PlateRecord(plate) {
  // Without a character the record stays unfilled and the plate's visibility is not touched.
  if (character) SetName(std::move(character));
}

std::string RoleNameData::NameText(int32_t honourId, const std::string& nickName) {
  // The name is shown in a rich text label, so it is escaped here and below; otherwise tags typed
  // into a nickname would be applied as formatting.
  if (honourId < 1) return engine::RichText::Escape(nickName);
  static const char* const bands[] = {"#a49650", "#986600", "#00906e", "#009dff", "#fa7d00",
                                      "#b36afd", "#f944d8", "#ff665e", "#ff476a", "#ff8a00"};
  std::string rank;
  // The limit and the colour table belong together: 8 gives (8 - 4) / 5 + 1 = 1, 9 gives 2, and 48
  // gives 44 / 5 + 1 = 9, the last of the ten colours. Above 48 the rank text stays empty and only
  // the name is visible.
  if (honourId <= 48) {
    // 1..3, then bands of five: 4..8, 9..13, ... 44..48.
    int32_t band = honourId <= 3 ? 0 : (honourId - 4) / 5 + 1;
    auto level = Config::TrainerLevel::GetTrainerLevel(honourId);
    rank = Qz::Format("<color={0}>{1}</color>", bands[band], level ? level->name : std::string());
  }
  return Qz::Format("<size=16>{0}</size>  {1}", rank, engine::RichText::Escape(nickName));
}

void RoleNameData::SetName(std::shared_ptr<PlateCharacter> character) {
  ch = std::move(character);
  // A null character stops here: the old one is already dropped, but the texts and visibility stay
  // as they were. CleanName is the call that hides the plate.
  if (!ch) return;
  engine::Color32 color = ch->Id() == MyId() ? Colors::green : Colors::white;
  // In a camp battle the camp's colour replaces the green of the player's own name too.
  if (ch->IsPlayer() && ch->InCampBattle()) color = Config::CampBaseData::GetCampColor(ch->CampId());

  if (ch->IsPlayer() && ch->FamilyId() != 0) {
    std::string position;
    auto constants = Config::GameConstant::GetItemDefault();
    // Positions count from 1; in 64 bits, the lowest position the server
    // may send stays below the names.
    const int64_t index = int64_t{ch->FamilyPosition()} - 1;
    // std::cmp_less compares the signed index with the unsigned size by value. Position 3 takes
    // entry 2; position 0, or one past the table, leaves nothing after the dot.
    if (constants && index >= 0 && std::cmp_less(index, constants->Family_Name.size()))
      position = constants->Family_Name[static_cast<size_t>(index)];
    SetShown("Up/sociaty", true);
    SetText("Up/sociaty", engine::RichText::Escape(ch->FamilyName()) + " · " + position);
  } else {
    SetShown("Up/sociaty", false);
  }

  engine::SceneObject* holder = Element("Up/TeamLogo");
  // Only a team captain's plate gets a logo. An empty holder avoids a needless load, but two calls
  // can both pass this test before the first load ends, so AttachTeamLogo tests again.
  if (ch->IsPlayer() && ch->CaptainId() == ch->Id() && holder && holder->childCount() == 0) {
    if (auto logo = Config::DecorateItem::GetItem(ch->Decoration(4))) {
      // A plate released or given to another leader meanwhile keeps the
      // logo it has.
      engine::Ref<engine::SceneObject> target(holder);
      BundleLoader::VoidLoadAssetAsync(
          "teamlogo", "FX_" + logo->prop_icon,
          [target](std::shared_ptr<engine::Asset> asset) { AttachTeamLogo(target, asset); },
          engine::AssetKind::SceneObjectTemplate);
    }
  }

  if (auto* title = Element("Up/Title")) {
    // Whether the table holds the title: most roles wear none, and asking
    // is no missed look-up.
    if (const auto* row = Config::Title::TitleConfigDic.Find(ch->TitleId()); row && *row) {
      // The callback shows the title once its sprite is set; until then the element keeps its
      // former state.
      LoadSpriteInto(title, Localization::GetLangBundle(), (*row)->Title_IconShow_ID, true);
    } else {
      title->SetActive(false);
    }
  }

  SetText("name", NameText(ch->HonourId(), ch->NickName()));
  SetTextColor("name", color);
  // Only hides the mark: for a player with a camp it is left as it is.
  if (!ch->IsPlayer() || ch->CampId() == 0) SetShown("Camp", false);
  UpdateScore();
  ShowPlate(true);
  isUsing = true;
}

// SetName ends with this call, and it can also run alone when only the score has changed. A record
// without a character hides the score.
void RoleNameData::UpdateScore() {
  if (ch && ch->IsPlayer() && ch->InFamilyBattle()) {
    SetShown("Up/score", true);
    SetText("Up/score", Qz::Format("积分:{0}", ch->FamilyBattleScore()));
  } else {
    SetShown("Up/score", false);
  }
}

void RoleNameData::ChangeNameColor() {
  if (Config::TableHooks::IsBanShuReview()) {
    // Comes before the character test, so it also applies to a plate without a character. The last
    // argument leaves the button's active state alone.
    if (auto* battle = Element("battle")) LoadSpriteInto(battle, "battle", "btn_enemy_small2_pinshen", false);
  }
  if (!ch || !ch->IsPlayer()) return;
  const bool me = ch->Id() == MyId();
  engine::Color32 name = me ? Colors::green : Colors::white;
  engine::Color32 family = Colors::blue;
  // Camp battle is tested first, so a character in both kinds of battle gets its camp's colour and
  // keeps the blue family line. In a family battle the family line turns red only together with an
  // opponent's name.
  if (ch->InCampBattle()) {
    name = Config::CampBaseData::GetCampColor(ch->CampId());
  } else if (ch->InFamilyBattle()) {
    if (me) {
      name = Colors::green;
    } else if (ch->FamilyId() == MyFamilyId()) {
      name = Colors::blue;
    } else {
      name = Colors::red;
      family = Colors::red;
    }
  }
  SetTextColor("name", name);
  SetTextColor("Up/sociaty", family);
}

void RoleNameData::CleanName() {
  ch.reset();
  ShowPlate(false);
  SetShown("Camp", false);
  nametextLength = 0;
  // Emptying the holder lets the next SetName load a new logo, since that needs a holder without
  // children. The loop reads childCount again each time, so every call must take the child out at
  // once; a delayed destroy would keep it running.
  if (auto* holder = Element("Up/TeamLogo")) {
    while (holder->childCount() > 0) engine::DestroyImmediate(holder->GetChild(0));
  }
  isUsing = false;
}

// --- NpcNameData ---

NpcNameData::NpcNameData(std::shared_ptr<PlateNpc> npc, engine::SceneObject* plate) : PlateRecord(plate) {
  SetName(std::move(npc));
}

engine::Color32 NpcNameData::NameColor(int32_t npcType, int32_t npcLevel, int32_t playerLevel) {
  // Tested before the levels, so these types get the same colour at any level.
  if (npcType < 3 || npcType == 9 || npcType == 11) return {9, 251, 191, 255};
  if (npcLevel < 1) return {251, 9, 9, 255};
  // The colour follows the level difference. Against a player of level 30, an NPC of level 27 or
  // less is green, 28 to 31 white, 32 to 34 yellow, and 35 or more takes the last colour.
  const int32_t d = npcLevel - playerLevel;
  if (d <= -3) return {42, 255, 0, 255};
  if (d <= 1) return {255, 255, 255, 255};
  if (d <= 4) return {255, 234, 0, 255};
  return {255, 48, 0, 255};
}

void NpcNameData::SetName(std::shared_ptr<PlateNpc> npc) {
  ch = std::move(npc);
  auto row = ch ? ch->Row() : nullptr;
  // Without a table row the plate is left as it was, although `ch` has already been replaced.
  if (!row) return;
  // Kept for LateCleanNpcName, which rewrites this label without searching for it again.
  nametext = Element("name");
  SetText("name", row->npcName());
  const Config::PlayerInfo* me = Config::TableHooks::Me();
  // Without player data the level counts as 0, so an NPC of level 5 or more gets the
  // highest-difference colour.
  engine::Color32 color = NameColor(row->npc_type, ch->Level(), me ? me->Lv() : 0);
  // A strong hold NPC takes the colour of the camp that its hold row names; if no row is found,
  // the level colour stays.
  if (row->npc_type == 14) {
    if (auto hold = Config::CampBattleStrongHold::GetBattleStrongByNpcId(row->tesk_id)) {
      color = Config::CampBaseData::GetCampColor(hold->campId);
    }
  }
  SetTextColor("name", color);
  SetText("title", row->npcTitle());
  if (auto* title = Element("title")) {
    if (auto* gradient = title->GetComponent<QzGradient>()) {
      static const engine::Color32 colours[][2] = {{{242, 38, 255, 255}, {255, 35, 185, 255}},
                                                   {{255, 63, 122, 255}, {255, 54, 54, 255}},
                                                   {{255, 174, 0, 255}, {255, 138, 0, 255}},
                                                   {{9, 200, 250, 255}, {42, 125, 255, 255}}};
      // Title_colour counts from 1, so 1 takes row 0 and 4 takes row 3. Other values would index
      // outside the table and leave the gradient as it is.
      if (row->Title_colour >= 1 && row->Title_colour <= 4) {
        gradient->topColor = colours[row->Title_colour - 1][0];
        gradient->bottomColor = colours[row->Title_colour - 1][1];
      }
    }
  }
  ShowPlate(true);
  isUsing = true;
}

void NpcNameData::SetSpeak() {
  auto row = ch ? ch->Row() : nullptr;
  if (!row) return;
  const auto& lines = row->npcSpeak();
  // Leaves before anything changes, because RandomLine needs at least one line.
  if (lines.empty()) return;
  isSpeaking = true;
  // Only notes when the line began; the bubble stays until CleanSpeak or CleanName hides it.
  speakTime = static_cast<float>(engine::Time::time());
  std::string line = RandomLine(lines);
  SetShown("talk", true);
  SetShown("point", true);
  SetText("talk/content", line);
}

void NpcNameData::CleanSpeak() {
  // Spares the element look-ups when no bubble is open.
  if (!isSpeaking) return;
  SetShown("talk", false);
  SetShown("point", false);
  isSpeaking = false;
  speakTime = 0;
}

void NpcNameData::CleanName() {
  ch.reset();
  ShowPlate(false);
  // Hidden without asking isSpeaking, so the next NPC on this plate starts without a bubble
  // whatever the flag said.
  SetShown("talk", false);
  SetShown("point", false);
  isUsing = false;
  isSpeaking = false;
  speakTime = 0;
}

void NpcNameData::LateCleanNpcName(const std::string& time) {
  auto row = ch ? ch->Row() : nullptr;
  if (!nametext || !row) return;
  // Built from the table row each time instead of added to the label's text, so repeated calls
  // replace the time and do not pile up.
  if (auto* label = nametext->GetComponent<engine::Text>()) label->SetText(row->npcName() + "  " + time);
}

// --- RideGoodNameData ---

RideGoodNameData::RideGoodNameData(std::shared_ptr<PlateCharacter> owner, engine::SceneObject* plate,
                                   engine::SceneObject* good)
    : PlateRecord(plate) {
  SetName(std::move(owner), good);
}

void RideGoodNameData::SetName(std::shared_ptr<PlateCharacter> owner, engine::SceneObject* good) {
  ch = std::move(owner);
  anchorGood = good;
  // A missing owner counts as star 0; the text is still written and the plate still shown.
  const int32_t star = ch ? ch->EscortStarLevel() : 0;
  SetText("name", Config::StrFormat("-1005840", star));
  static const engine::Color32 colours[] = {
      {0, 255, 0, 255}, {0, 0, 255, 255}, {193, 128, 252, 255}, {243, 153, 52, 255}, {255, 0, 0, 255}};
  // Star 1 takes the first colour and star 5 the last. Outside that range the label keeps the
  // colour it has.
  if (star >= 1 && star <= 5) SetTextColor("name", colours[star - 1]);
  ShowPlate(true);
  isUsing = true;
}

void RideGoodNameData::CleanName() {
  ch.reset();
  // Cleared together with the owner, so a hidden record no longer refers to the good it was
  // anchored to.
  anchorGood = nullptr;
  ShowPlate(false);
  isUsing = false;
}

// --- CollectionNameData ---

CollectionNameData::CollectionNameData(std::shared_ptr<PlateCollection> point, engine::SceneObject* plate)
    : PlateRecord(plate) {
  SetName(std::move(point));
}

void CollectionNameData::SetName(std::shared_ptr<PlateCollection> point) {
  ch = std::move(point);
  auto row = ch ? ch->Row() : nullptr;
  // Title and hand are reset before the new name, so nothing from an earlier collection point
  // remains on a reused plate.
  SetText("title", "");
  SetShown("hand", false);
  std::string name = row ? row->collection_name : std::string();
  // A table name of "[]" is shown as no name. A missing row also gives an empty name, and the
  // plate is shown in both cases.
  SetText("name", name == "[]" ? std::string() : name);
  ShowPlate(true);
  isUsing = true;
}

void CollectionNameData::CleanName() {
  ch.reset();
  ShowPlate(false);
  isUsing = false;
}

// --- MapPlayerShowNameData ---

MapPlayerShowNameData::MapPlayerShowNameData(std::shared_ptr<PlateFigure> figure, engine::SceneObject* plate)
    : PlateRecord(plate) {
  SetName(std::move(figure));
}

void MapPlayerShowNameData::SetName(std::shared_ptr<PlateFigure> figure) {
  ch = std::move(figure);
  // As with roles, a null figure leaves the plate's texts and visibility alone.
  if (!ch) return;
  SetText("name", engine::RichText::Escape(ch->NickName()));
  SetText("sociaty", engine::RichText::Escape(ch->FamilyName()) + " · " + Config::LocalizeText("-1000283"));
  auto hall = Config::RoadHall::GetRoadHall(ch->HallId());
  // An unknown hall writes an empty title, which removes the one of the figure shown before.
  SetText("title", hall ? hall->Hall_name + Config::LocalizeText("-200511") : std::string());
  ShowPlate(true);
  isUsing = true;
}

void MapPlayerShowNameData::CleanName() {
  ch.reset();
  ShowPlate(false);
  isUsing = false;
}

// --- FollowSummonNameData ---

FollowSummonNameData::FollowSummonNameData(std::shared_ptr<PlateFollower> follower, engine::SceneObject* plate)
    : PlateRecord(plate) {
  SetName(std::move(follower));
}

void FollowSummonNameData::SetName(std::shared_ptr<PlateFollower> follower) {
  ch = std::move(follower);
  // Only the nickname is escaped; the localized prefix goes in as it is. Without a follower the
  // prefix stands alone and the plate is still shown.
  SetText("name", Config::LocalizeText("-200509") + (ch ? engine::RichText::Escape(ch->NickName()) : std::string()));
  ShowPlate(true);
  isUsing = true;
}

void FollowSummonNameData::CleanName() {
  ch.reset();
  ShowPlate(false);
  isUsing = false;
}

// --- MapUnitSpeakData ---

MapUnitSpeakData::MapUnitSpeakData(std::shared_ptr<PlateWildPet> pet, engine::SceneObject* plate)
    : PlateRecord(plate) {
  SetSpeak(std::move(pet));
}

void MapUnitSpeakData::SetSpeak(std::shared_ptr<PlateWildPet> pet) {
  ch = std::move(pet);
  speakTime = static_cast<float>(engine::Time::time());
  auto field = ch ? Config::BattleField::GetBattleField(ch->FieldId()) : nullptr;
  // The emptiness test has to come first, because RandomLine reads entry 0 even when its list has
  // none.
  if (field && !field->air_speak.empty()) SetText("bg/content", RandomLine(field->air_speak));
  ShowPlate(true);
  isUsing = true;
}

void MapUnitSpeakData::CleanName() {
  ch.reset();
  ShowPlate(false);
  isUsing = false;
}

}  // namespace NamePlates
