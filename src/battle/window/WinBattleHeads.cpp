// The battle window's player heads: the own player, up to two team mates
// and the rival (a player asked by 10306 or a robot from its table row),
// each with the HP sum of the player's pets; the statistics button; the
// quick messages with their device-stored edits and the team bubbles.
#include <algorithm>

#include "battle/FightCharacter.h"
#include "battle/window/ChangedText.h"
#include "battle/window/WinBattle.h"
#include "engine/core/Routine.h"
#include "model/Camp.h"
#include "model/DecorateData.h"
#include "model/Pet.h"
#include "protocol/common/NDCAccount.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/chat_records.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "tables/BattleTables.h"
#include "tables/DialogueTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using battlewindow::SetNumbers;
using engine::SceneObject;

// Setting the value without notification keeps the slider's change listeners from treating a
// display update as user input.
void SetSlider(SceneObject* object, float value) {
  if (auto* slider = object ? object->GetComponent<engine::Slider>() : nullptr) slider->SetValueWithoutNotify(value);
}

Model::TeamInfo* Team() { return Model::User::Me ? Model::User::Me->m_TeamInfoData.get() : nullptr; }

engine::InputField* FieldOf(SceneObject* row) {
  SceneObject* field = row ? row->Find("msg") : nullptr;
  return field ? field->GetComponent<engine::InputField>() : nullptr;
}

// Returns 0 when there is no user, no decoration data or nothing equipped in the slot.
int32_t MyDecorate(int32_t slot) {
  const auto* data = Model::User::Me ? Model::User::Me->m_DecorateData.get() : nullptr;
  const int32_t* value = data ? data->equipDecorates.Find(slot) : nullptr;
  return value ? *value : 0;
}

}  // namespace

// This is the key under which edited texts are stored on the device. Changing its form would leave
// edits already saved there unfound.
std::string WinBattle::ShoutKey(int32_t id) { return std::to_string(id); }

// Empty entries and units that are not of type Pet are left out of the sum. A user without an
// entry in battlePets gets an untouched HpSum.
WinBattle::HpSum WinBattle::PetHp(int64_t userId) const {
  HpSum sum;
  const auto* pets = battlePets.Find(userId);
  if (!pets) return sum;
  for (const auto& pet : *pets)
    if (pet && pet->type == Character::CharacterType::Pet) {
      sum.hp += pet->hp;
      sum.hpMax += pet->hpMax;
    }
  return sum;
}

// Both values are cast before the division, since an integer division would give 0 for 150 of 600
// instead of 0.25.
float WinBattle::HpRatio(int64_t hp, int64_t hpMax) {
  // Guard: a maximum of 0 would divide by zero, and the share cut to an
  // integer from the result would be undefined.
  return hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f;
}

// --- Heads ------------------------------------------------------------------------

void WinBattle::SetPlayerHeadAndMaxHp() {
  const int64_t me = MyId();
  Model::TeamInfo* team = Team();
  std::vector<int64_t> mates;
  // Sorts each user in battlePets into own player, team mate or rival. Heads and maxima already
  // recorded are kept, so a repeated call does not replace a maximum that SetAllPetCurrentHp has
  // since updated.
  for (const auto& [user, pets] : battlePets) {
    if (user == me) {
      if (!PlayerHead.ContainsKey(user)) PlayerHead[user] = engine::Ref<SceneObject>(Offset("left/myhead"));
      if (!PlayerMaxHp.count(user)) PlayerMaxHp[user] = PetHp(user).hpMax;
    } else if (team && team->RecordTeammateSimpleInforDic.count(user)) {
      // Mates are collected first because their heads are given out by position once the number of
      // mates is known.
      mates.push_back(user);
    } else if (!PlayerHead.ContainsKey(user)) {
      SceneObject* rival = Offset("topRight/rivalhead");
      templateparts::Show(rival, true);
      PlayerHead[user] = engine::Ref<SceneObject>(rival);
      if (!PlayerMaxHp.count(user)) PlayerMaxHp[user] = PetHp(user).hpMax;
    }
  }
  // There are two nodes for mates, filled in the order the loop met them. With any other number of
  // mates this block gives out no heads.
  if (mates.size() == 1 || mates.size() == 2) {
    const char* heads[] = {"left/other", "left/other1"};
    for (size_t i = 0; i < mates.size(); ++i) {
      SceneObject* head = Offset(heads[i]);
      templateparts::Show(head, true);
      PlayerHead[mates[i]] = engine::Ref<SceneObject>(head);
      if (!PlayerMaxHp.count(mates[i])) PlayerMaxHp[mates[i]] = PetHp(mates[i]).hpMax;
    }
  }
}

// Walks PlayerHead, so SetPlayerHeadAndMaxHp has to have run first; a user without a recorded
// maximum would read 0/0.
void WinBattle::ShowPlayersInfo() {
  const int64_t me = MyId();
  Model::TeamInfo* team = Team();
  for (const auto& [user, headRef] : PlayerHead) {
    SceneObject* head = headRef.get();
    if (!head) continue;
    const int64_t max = PlayerMaxHp[user];
    if (user == me) {
      head->SetActive(true);
      templateparts::SetLabel(head->Find("name"), Model::User::Me ? Model::User::Me->Nick : std::string());
      SetSlider(head->Find("bloodbg"), 1);
      templateparts::SetLabel(head->Find("bloodtip"), Qz::Format("{0}/{1}", max, max));
      if (SceneObject* icon = head->Find("head_icon")) {
        // An icon component left from an earlier call is reused, so repeated calls do not stack
        // several on one node.
        auto* player = icon->GetComponent<PlayerIcon>();
        if (!player) player = icon->AddComponent<PlayerIcon>();
        if (const Model::User* self = Model::User::Me.get())
          player->SetPlayer(MyDecorate(PlayerIcon::kBorderDecorate), MyDecorate(PlayerIcon::kIconDecorate), self->Lv(),
                            self->m_CampData ? self->m_CampData->Campid : 0);
      }
    } else if (team && team->RecordTeammateSimpleInforDic.count(user)) {
      auto mate = team->GetTeammateInfor(user);
      // Without a record for the mate, the head keeps its current texts and bars.
      if (!mate) continue;
      head->SetActive(true);
      // The name is typed by another player, so it is escaped to keep any markup in it from being
      // rendered.
      templateparts::SetLabel(head->Find("name"), engine::RichText::Escape(mate->TeammateName));
      SetSlider(head->Find("bloodbg"), 1);
      if (SceneObject* row = DpsRowOf(head)) {
        row->SetActive(true);
        SetSlider(row, 1);
        templateparts::SetLabel(row->Find("bloodtip"), "100%");
      }
      if (SceneObject* icon = head->Find("head_icon")) {
        auto* player = icon->GetComponent<PlayerIcon>();
        if (!player) player = icon->AddComponent<PlayerIcon>();
        // A slot missing from the mate's dictionary counts as 0, the same fallback MyDecorate uses
        // for the own player.
        auto decorate = [&](int slot) {
          auto it = mate->TeammateDecorateDic.find(slot);
          return it == mate->TeammateDecorateDic.end() ? 0 : it->second;
        };
        player->SetPlayer(decorate(PlayerIcon::kBorderDecorate), decorate(PlayerIcon::kIconDecorate),
                          mate->TeammateLevel, 0);
      }
    } else {
      // This runs inside the loop over PlayerHead. For a robot it goes straight on to
      // UpdateUserInfo, which looks heads up with Find and adds none, so the container being
      // walked does not change.
      ShowRivalInfo(user);
    }
  }
}

// The sign of the id picks the source. A positive id is a player, whose details are requested here
// and shown when OnGetOtherUserInfo gets the answer; any other id is a robot, filled in at once
// from its table row.
void WinBattle::ShowRivalInfo(int64_t user) {
  templateparts::Show(Offset("pethead"), false);
  if (user > 0) {
    if (NDCAccount* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) {
      Pb::GetOtherUserInfo ask;
      ask.set_id(user);
      account->GetOtherUserInfo(ask);
    }
    return;
  }
  // Robots carry their table id negated: user -12 reads row 12.
  auto robot = Config::RobotMainData::GetRobotById(static_cast<int32_t>(-user));
  if (!robot) {
    Qz::Logger::LogError("机器人配置出错！");
    return;
  }
  // The robot's row is packed into the same record a player's answer carries, so UpdateUserInfo
  // can fill both kinds of head.
  Pb::UserBaseInfo record;
  // The role id stays negative, because PlayerHead and PlayerMaxHp are keyed by the battle's user
  // id and not by the table id.
  record.set_roleid(user);
  record.set_nick(robot->robot_name);
  record.set_lv(robot->robot_lv);
  (*record.mutable_equipdecorates())[5] = robot->HeadIcon;
  (*record.mutable_equipdecorates())[1] = robot->HeadBox;
  UpdateUserInfo(record);
}

void WinBattle::OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer) {
  if (answer.has_user()) UpdateUserInfo(answer.user());
}

// Fills the head of whichever user the record names. A record for a user without a head is
// dropped, which covers an answer that arrives when that head no longer exists.
void WinBattle::UpdateUserInfo(const Pb::UserBaseInfo& user) {
  const auto* given = PlayerHead.Find(user.roleid());
  SceneObject* head = given ? given->get() : nullptr;
  if (!head) return;
  const int64_t max = PlayerMaxHp[user.roleid()];
  head->SetActive(true);
  templateparts::SetLabel(head->Find("level/num"), std::to_string(user.lv()));
  // The bar and its text start at full, from the maximum in PlayerMaxHp; SetAllPetCurrentHp later
  // writes the real values.
  SetSlider(head->Find("bloodbg"), 1);
  templateparts::SetLabel(head->Find("bloodtip"), Qz::Format("{0}/{1}", max, max));
  templateparts::SetLabel(head->Find("name"), engine::RichText::Escape(user.nick()));
  auto icon = [&](int slot, const char* node) {
    auto found = user.equipdecorates().find(slot);
    // A slot that is not in the record leaves the image already on the node.
    if (found == user.equipdecorates().end()) return;
    if (auto row = Config::DecorateItem::GetItem(found->second)) {
      SceneObject* target = head->Find(node);
      LoadSprite("prop_icon", row->prop_icon1, target ? target->GetComponent<engine::Image>() : nullptr);
    }
  };
  // These slot numbers have to match the ones ShowRivalInfo writes for a robot, 1 for HeadBox and
  // 5 for HeadIcon.
  icon(1, "head_bg");
  icon(5, "role");
}

// Only the two mate heads have a row in the statistics panel. For the own head, the rival's or a
// missing panel the result is null, which callers take as nothing to update.
SceneObject* WinBattle::DpsRowOf(SceneObject* head) const {
  if (!head || !DPSPanel) return nullptr;
  if (head == Offset("left/other")) return DPSPanel->Find("bloodbg_1");
  if (head == Offset("left/other1")) return DPSPanel->Find("bloodbg_2");
  return nullptr;
}

// One pet's change redraws its owner's whole bar: the sum is taken again over all the owner's
// pets, so no running total can drift.
void WinBattle::SetAllPetCurrentHp(FightCharacter& pet) {
  const int64_t owner = pet.userid;
  if (!battlePets.ContainsKey(owner)) return;
  const HpSum sum = PetHp(owner);
  // The maximum is refreshed only for owners already recorded, so this does not add users that
  // SetPlayerHeadAndMaxHp has not seen.
  if (PlayerMaxHp.count(owner)) PlayerMaxHp[owner] = sum.hpMax;
  const auto* given = PlayerHead.Find(owner);
  SceneObject* head = given ? given->get() : nullptr;
  if (!head) return;
  // A maximum of 0 reads as an empty bar.
  const float ratio = HpRatio(sum.hp, sum.hpMax);
  SetSlider(head->Find("bloodbg"), ratio);
  SetNumbers(head->Find("bloodtip"), "{}/{}", sum.hp, sum.hpMax);
  if (SceneObject* row = DpsRowOf(head)) {
    SetSlider(row, ratio);
    // The cast cuts the fraction off instead of rounding. 2 of 3 HP reads 66%, and 1 of 300 reads
    // 0% although the pet still lives.
    SetNumbers(row->Find("bloodtip"), "{}%", static_cast<int>(ratio * 100));
  }
}

void WinBattle::OnDPS() {
  SceneObject* panel = DPSPanel.get();
  if (!panel) return;
  // The panel flips first, and the loop below reads its new state: the mates' heads show exactly
  // when the panel is hidden.
  panel->SetActive(!panel->activeSelf());
  for (const char* path : {"left/other", "left/other1"}) {
    SceneObject* head = Offset(path);
    // A head node counts only if some user holds it. With one mate, left/other1 is unassigned and
    // stays hidden when the panel closes.
    const bool given = std::any_of(PlayerHead.begin(), PlayerHead.end(),
                                   [head](const auto& entry) { return entry.second.get() == head; });
    if (head && given) head->SetActive(!panel->activeSelf());
  }
}

// --- Quick messages ---------------------------------------------------------------

void WinBattle::InitMsgPanel() {
  SceneObject* list = ChatPos ? ChatPos->Find("msg/msgpanel/msglist") : nullptr;
  SceneObject* tpl = list ? list->Find("msgitem") : nullptr;
  if (!tpl) return;
  // Adds one item per configured text and appends it to MSGItem without clearing, so a second call
  // would list the texts twice.
  for (const auto& [id, row] : Config::ShoutData::ShoutDataConfigDic) {
    if (!row) continue;
    SceneObject* item = engine::Instantiate(tpl, list);
    // The name carries the text's id. Tapping, saving and cancelling all parse it back with
    // strtol, so renaming an item would cut it off from its row and its stored edit.
    item->SetName(std::to_string(id));
    item->SetActive(true);
    MSGItem.emplace_back(item);
    templateparts::SetLabel(item->Find("index/Text"), std::to_string(id));
    if (engine::InputField* field = FieldOf(item)) {
      const std::string key = ShoutKey(id);
      // An edit stored on this device takes precedence over the configured text.
      field->SetTextWithoutNotify(engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key)
                                                                   : std::string(row->shout_text));
      // Fields stay locked until OnChangeMsg opens them, so a tap on an item sends it instead of
      // starting an edit.
      field->SetInteractable(false);
    }
    engine::Ref<WinBattle> self(this);
    // The callback holds a reference and tests it, because the item can be destroyed while the
    // callback is still registered.
    engine::Ref<SceneObject> itemRef(item);
    AddEventCallBack(item, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, itemRef](engine::PointerEventData&) {
                       if (itemRef) OnMSGItem(itemRef.get());
                     }));
  }
  SetEditing(false);
}

// Keeps the flag and the two nodes in step: "change" shows outside editing and "set" during it.
// OnMSGItem reads the same flag to ignore taps while editing.
void WinBattle::SetEditing(bool on) {
  IsCanChange = on;
  SceneObject* panel = ChatPos ? ChatPos->Find("msg/msgpanel") : nullptr;
  templateparts::Show(panel ? panel->Find("change") : nullptr, !on);
  templateparts::Show(panel ? panel->Find("set") : nullptr, on);
}

void WinBattle::OnMSGButton() {
  if (SceneObject* panel = ChatPos ? ChatPos->Find("msg/msgpanel") : nullptr) panel->SetActive(!panel->activeSelf());
}

void WinBattle::OnChatSet() {
  if (SceneObject* channel = ChatPos ? ChatPos->Find("chatset/chanel") : nullptr)
    channel->SetActive(!channel->activeSelf());
}

void WinBattle::OnChangeMsg() {
  SetEditing(true);
  for (const auto& item : MSGItem)
    if (engine::InputField* field = FieldOf(item.get())) field->SetInteractable(true);
}

// Discards typed changes by writing back the stored edit, or the configured text if there is none.
// Without this the dropped text would still stand in the field when the panel is opened again.
void WinBattle::OnCancelChangeMsg() {
  for (const auto& item : MSGItem) {
    engine::InputField* field = FieldOf(item.get());
    if (!field) continue;
    field->SetInteractable(false);
    const int32_t id = static_cast<int32_t>(std::strtol(item->name().c_str(), nullptr, 10));
    if (auto row = Config::ShoutData::GetShout(id)) {
      const std::string key = ShoutKey(id);
      field->SetTextWithoutNotify(engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key)
                                                                   : std::string(row->shout_text));
    }
  }
  SetEditing(false);
  templateparts::Show(ChatPos ? ChatPos->Find("msg/msgpanel") : nullptr, false);
}

void WinBattle::OnSaveChangeMsg() {
  // All fields are checked before the first one is stored, so one bad text means that nothing is
  // saved. The early returns leave the fields open and editing on, and the user can correct the
  // text.
  for (const auto& item : MSGItem) {
    engine::InputField* field = FieldOf(item.get());
    if (!field) continue;
    if (field->text().empty()) {
      templateparts::Tip("-300458", 2);
      return;
    }
    // The limit counts UTF-16 units, not bytes or visible characters, so an emoji outside the
    // basic plane uses two.
    if (Qz::Utf16Length(field->text()) > kShoutMaxUnits) {
      templateparts::Tip("-300459", 2);
      return;
    }
  }
  for (const auto& item : MSGItem) {
    engine::InputField* field = FieldOf(item.get());
    if (!field) continue;
    field->SetInteractable(false);
    const int32_t id = static_cast<int32_t>(std::strtol(item->name().c_str(), nullptr, 10));
    engine::PlayerPrefs::SetString(ShoutKey(id), field->text());
  }
  SetEditing(false);
  templateparts::Show(ChatPos ? ChatPos->Find("msg/msgpanel") : nullptr, false);
}

void WinBattle::OnMSGItem(SceneObject* item) {
  // While editing, a tap on an item is meant for its field and must not send anything.
  if (IsCanChange || !item) return;
  const int32_t id = static_cast<int32_t>(std::strtol(item->name().c_str(), nullptr, 10));
  auto row = Config::ShoutData::GetShout(id);
  if (!row) return;
  // The configured text goes out, not an edit: the server may accept only
  // the prepared texts.
  Pb::ChatRequest request;
  request.set_chatcontent(std::string(row->shout_text));
  request.set_chattype(kTeamChannel);
  request.set_senderid(MyId());
  if (NDCChat* chat = NDCChat::Instance()) chat->SendChatMsgRequest(request);
  templateparts::Show(ChatPos ? ChatPos->Find("msg/msgpanel") : nullptr, false);
}

void WinBattle::RevChatMsgRequest(const Pb::ChatResponse& message) {
  // A line without sender details has no head to go on.
  if (!message.has_chatuserinfo()) return;
  ShowChatBubble(message.chattype(), message.chatuserinfo().userid(), message.chatcontent());
}

void WinBattle::ShowChatBubble(int64_t chatType, int64_t senderId, const std::string& content) {
  // Bubbles are for the team channel alone, and the own player's message coming back gets none.
  if (chatType != kTeamChannel || senderId == MyId()) return;
  const auto* given = PlayerHead.Find(senderId);
  SceneObject* head = given ? given->get() : nullptr;
  SceneObject* bubble = head ? head->Find("message") : nullptr;
  if (!bubble) return;
  // Chat text comes from another player, so markup in it is escaped and shown as plain characters.
  templateparts::SetLabel(bubble->Find("Text"), engine::RichText::Escape(content));
  bubble->SetActive(true);
  StartRoutine(ClearBubbleLater(engine::Ref<SceneObject>(bubble)));
}

engine::Routine WinBattle::ClearBubbleLater(engine::Ref<SceneObject> bubble) {
  // Each message has its own timer: the first one's end clears a later text.
  static const engine::WaitForSeconds wait{3};
  co_await wait;
  // The window or head can be destroyed during the three seconds, so the reference is tested
  // before use.
  if (!bubble) co_return;
  templateparts::SetLabel(bubble->Find("Text"), std::string());
  bubble->SetActive(false);
}
