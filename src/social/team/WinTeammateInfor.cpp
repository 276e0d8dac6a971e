/*
 * Shows one team member as a card with name, power, signs, battle pets and a figure drawn by the
 * card's own camera into a texture. InitData finds the nodes, fills the card and starts loading
 * the figure, which arrives later in CreateRole. UpdateDate refreshes the card from the model's
 * record, and new clothes wait in a routine if the figure is not there yet. The loaded camera
 * stands outside the card, so OnDestroy has to clear it away itself.
 */
#include "social/team/WinTeammateInfor.h"

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "model/User.h"
#include "protocol/social/team_records.pb.h"
#include "qz/Format.h"
#include "social/team/TeamParts.h"
#include "social/team/WinCreateTeam.h"
#include "tables/PetTables.h"
#include "tasks/TaskTeamTab.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;

bool IsTextId(const std::string& name) { return Localization::GetString(name).has_value(); }

}  // namespace

// The resolved name is written into the shared record, so other holders of that record see the
// text as well.
void WinTeammateInfor::SetTeammateData(std::shared_ptr<Member> record) {
  _teammateData = std::move(record);
  // A member with a negative id is named by a text id.
  if (_teammateData && _teammateData->TeammateID < 0 && IsTextId(_teammateData->TeammateName))
    _teammateData->TeammateName = teamparts::TextOf(_teammateData->TeammateName);
}

UICharacterModel* WinTeammateInfor::model() const { return _characterModel.get(); }

// The order matters: the icon is found before UpdateData fills it, and UpdateData reads the sex
// that CreateTeammateModel, reached through SetUpRenderTarget, needs to choose a figure.
void WinTeammateInfor::InitData(std::shared_ptr<Member> record) {
  SetTeammateData(std::move(record));
  engine::SceneObject* root = gameObject();
  camera_ = NodeRef(root, "DisplayRoleImage/Camera");
  captainSign_ = NodeRef(root, "CaptionOrTeammateIcon/Caption");
  memberSign_ = NodeRef(root, "CaptionOrTeammateIcon/Teammate");
  online_ = NodeRef(root, "NetState/Online");
  offline_ = NodeRef(root, "NetState/Offline");
  petTemplate_ = NodeRef(root, "PetImage");
  petGroup_ = NodeRef(root, "PetHeadImageGroup");
  Show(petTemplate_.get(), false);
  if (engine::SceneObject* head = Child(root, "head_icon"))
    icon_ = engine::Ref<PlayerIcon>(head->GetComponent<PlayerIcon>() ? head->GetComponent<PlayerIcon>()
                                                                       : head->AddComponent<PlayerIcon>());
  const Model::TeamInfo* team = teamparts::Team();
  const bool captain = _teammateData && team && _teammateData->TeammateID == team->CaptainID;
  Show((captain ? captainSign_ : memberSign_).get(), true);
  _characterSign = captain ? CS_Caption : CS_Teammate;
  const bool online = _teammateData && _teammateData->TeammateNetstat;
  _netState = online ? NS_Online : NS_Offline;
  Show(offline_.get(), !online);
  Show(online_.get(), online);
  UpdateData();
  SetUpRenderTarget();
  CreateTeammateBattlePets();
  // The flag keeps a repeated InitData from binding a second click handler, which would run
  // OnClick twice per click.
  if (!clickBound_) {
    AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                     UIPointerCallback([this](auto&&...) { OnClick(); }), UIType::CommonButton);
    clickBound_ = true;
  }
}

// Without a record the name is emptied and the rest stays as it was. The sex comes from
// TaskTeamTab, not from the record; without that tab the earlier value stays.
void WinTeammateInfor::UpdateData() {
  engine::SceneObject* root = gameObject();
  const Member* member = _teammateData.get();
  SetLabel(Child(root, "NameAndLevel"), member ? teamparts::Escaped(member->TeammateName) : std::string());
  if (PlayerIcon* icon = icon_.get(); icon && member) {
    const auto decoration = [&](int key) {
      auto it = member->TeammateDecorateDic.find(key);
      return it == member->TeammateDecorateDic.end() ? 0 : it->second;
    };
    icon->SetPlayer(decoration(PlayerIcon::kBorderDecorate), decoration(PlayerIcon::kIconDecorate),
                    member->TeammateLevel, 0);
  }
  if (member) SetLabel(Child(root, "Power"), Qz::Format(teamparts::TextOf("-300120"), member->TeammatePower));
  if (TaskTeamTab* tab = TaskTeamTab::Instance(); tab && member) _teammateSex = tab->GetTeammateSex(member->TeammateID);
}

// One texture joins the two ends: the camera draws into it and the raw image shows it. It is made
// once and reused, so it keeps the name of the first member.
void WinTeammateInfor::SetUpRenderTarget() {
  if (!target_) {
    target_ = std::make_shared<engine::RenderTexture>(kTargetSize, kTargetSize, 24);
    target_->SetName("TeammateID=" + std::to_string(memberId()));
  }
  if (engine::SceneObject* display = Child(gameObject(), "DisplayRoleImage"))
    if (auto* image = display->GetComponent<engine::RawImage>()) image->SetTexture(target_);
  if (engine::SceneObject* camera = camera_.get())
    if (auto* lens = camera->GetComponent<engine::Camera>()) lens->SetTargetTexture(target_);
  CreateTeammateModel();
}

void WinTeammateInfor::CreateTeammateModel() {
  // The value 1 loads "man" and 2 loads "woman"; with another value no figure is loaded.
  if (_teammateSex != 1 && _teammateSex != 2) return;
  if (!camera_) return;
  // The load can finish after the card is destroyed, so the callback holds a Ref, which then reads
  // null, instead of the bare this pointer.
  engine::Ref<WinTeammateInfor> self(this);
  UICharacterModel::CreateUIModel(
      "characters", _teammateSex == 2 ? "woman" : "man", "TeammateModel", camera_.get(), engine::Vector3{0, -1, 2},
      engine::Vector3{0, 180, 0}, engine::Vector3{1, 1, 1}, false,
      [self](UICharacterModel* model) {
        if (WinTeammateInfor* card = self.get())
          card->CreateRole(model);
        else if (model)
          // The card went while the figure loaded: the camera it took along goes too.
          engine::Destroy(model->gameObject()->parent() ? model->gameObject()->parent() : model->gameObject());
      },
      0, false);
}

// The figure is stored before the window is looked up, so a waiting WaitForModelCreateDone finds
// it even when this method returns early.
void WinTeammateInfor::CreateRole(UICharacterModel* model) {
  _characterModel = engine::Ref<UICharacterModel>(model);
  WinCreateTeam* window = WinCreateTeam::Current();
  if (!window) return;
  const int32_t place = window->GetTeammateObjIndexInGroup(memberId());
  // Cameras stand 3 units apart along x, so that the figures of different cards do not share one
  // spot: place 0 is at 0, place 2 at 6. A negative place leaves the camera where it is.
  if (engine::SceneObject* camera = camera_.get(); camera && place >= 0)
    camera->SetPosition(engine::Vector3{3.0f * static_cast<float>(place), 0, 0});
  Dress();
}

void WinTeammateInfor::Dress() {
  UICharacterModel* figure = _characterModel.get();
  if (!figure || !_teammateData) return;
  // Works on a copy, so the padding with zeros does not reach the shared record. A list shorter
  // than kDressSlots is filled up; a longer one is passed on whole.
  dressed_ = _teammateData->TeammateDresses;
  if (dressed_.size() < kDressSlots) dressed_.resize(kDressSlots, 0);
  figure->UpdateAllDisplayFashion("characters", dressed_);
}

// The message supplies just the user id; the data shown come from the model, so the model has to
// be updated before this is called. With no team or no record the card stays as it is.
void WinTeammateInfor::UpdateDate(const Pb::TeamMember& member) {
  const Model::TeamInfo* team = teamparts::Team();
  auto record = team ? team->GetTeammateInfor(member.userid()) : nullptr;
  if (!record) return;
  SetTeammateData(record);
  UpdateData();
  ChangeCharacterFashion();
  CreateTeammateBattlePets();
}

void WinTeammateInfor::ChangeCharacterFashion() {
  if (!WinCreateTeam::Current()) return;
  if (_characterModel) {
    Dress();
    return;
  }
  // An earlier wait is stopped first, so at most one routine waits. It dresses the figure from the
  // record held when the figure arrives, so the latest clothes win.
  StopRoutine(_waitForModelCreateDone);
  _waitForModelCreateDone = StartRoutine(WaitForModelCreateDone());
}

engine::Routine WinTeammateInfor::WaitForModelCreateDone() {
  // Looks every 0.1 s for as long as the card lives.
  for (;;) {
    if (_characterModel) {
      Dress();
      co_return;
    }
    co_await engine::WaitForSeconds(0.1f);
  }
}

void WinTeammateInfor::CreateTeammateBattlePets() {
  if (!_teammateData || _teammateData->TeammateBattlePets.empty()) return;
  // The old heads are destroyed at once, before new ones go into the same group; otherwise a
  // refresh would add a second set. A member count outside 1 to 3 then leaves the group empty.
  ClearTeammateBattlePets();
  const int32_t members = Model::User::Me ? Model::User::Me->TeamAllNum() : 0;
  if (members < 1 || members > 3 || !petTemplate_ || !petGroup_) return;
  for (int32_t id : _teammateData->TeammateBattlePets) {
    if (id == 0) continue;  // an empty slot shows no head
    engine::SceneObject* head = engine::Instantiate(petTemplate_.get(), petGroup_.get());
    engine::SceneObject* picture = Child(head, "Image");
    engine::Image* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    if (picture && !image) image = picture->AddComponent<engine::Image>();
    if (image) ChangePetImage(id, image);
    const auto pet = Config::PetData::GetPetData(id);
    // The frame follows the pet's quality: 4 gives "p_4_s", and a pet without a table row gets
    // "p_0_s".
    if (auto* border = head->GetComponent<engine::Image>())
      ChangeSpriteSync("prop_quality", Qz::Format("p_{0}_s", pet ? pet->pet_quality : 0), border);
    head->SetName(std::to_string(id));
    head->SetActive(true);
    head->SetLocalPosition(engine::Vector3{});
    head->SetLocalEulerAngles(engine::Vector3{});
    head->SetLocalScale(engine::Vector3::one());
  }
}

void WinTeammateInfor::ChangePetImage(int32_t id, engine::Image* image) {
  // An asset that is no sprite leaves the head empty.
  teamparts::LoadSprite(this, "prop_icon", std::to_string(id), image);
}

void WinTeammateInfor::ClearTeammateBattlePets() {
  for (engine::SceneObject* child : teamparts::Children(petGroup_.get())) engine::DestroyImmediate(child);
}

void WinTeammateInfor::CheckCaptainState(bool captain) {
  Show(captainSign_.get(), captain);
  Show(memberSign_.get(), !captain);
  _characterSign = captain ? CS_Caption : CS_Teammate;
}

void WinTeammateInfor::CheckNetState(bool online) {
  Show(online_.get(), online);
  Show(offline_.get(), !online);
  _netState = online ? NS_Online : NS_Offline;
}

void WinTeammateInfor::ClearTeammateModel() {
  // Once loaded, the camera stands at the scene root with the figure under
  // it; before that it is still the card's child.
  if (engine::SceneObject* camera = camera_.get(); camera && !camera->IsChildOf(gameObject()))
    engine::Destroy(camera);
  else if (UICharacterModel* figure = _characterModel.get())
    engine::Destroy(figure->gameObject());
  _characterModel = {};
}

// A camera that is still there lets go of the texture before the card gives up its own hold on it.
// The base class comes last, after the card's own parts are released.
void WinTeammateInfor::OnDestroy() {
  ClearTeammateModel();
  if (engine::SceneObject* camera = camera_.get())
    if (auto* lens = camera->GetComponent<engine::Camera>()) lens->SetTargetTexture(nullptr);
  target_.reset();
  WinBase::OnDestroy();
}

void WinTeammateInfor::OnClick() {
  const Model::TeamInfo* team = teamparts::Team();
  WinCreateTeam* window = WinCreateTeam::Current();
  // Clicks by other members do nothing. For the captain, the own card and another member's card
  // lead to different calls on the team window.
  if (!team || !window || teamparts::MyId() != team->CaptainID) return;
  if (memberId() == teamparts::MyId())
    window->SetCaptainClickTeammateObjActive(false);
  else
    window->ActiveFunctionPanel(memberId(), teamparts::MyId());
}
