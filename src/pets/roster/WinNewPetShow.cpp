/*
 * Presents one newly obtained pet. OnInit takes it from a server record or a gacha draw; Start
 * finds the nodes, creates the render texture and has Initialize fill the panels and request the
 * 3D stage. The stage is a chain of asynchronous steps: load the rig, load the model, run the
 * dissolve, add the stage effect. Because the window can go away or ask for another stage
 * meanwhile, the steps check Ref handles, and the first two also stageGeneration_. Both exits run
 * through ExitRoutine and ClosePage, and OnDestroy removes what is left of the stage.
 */
#include "pets/roster/WinNewPetShow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/system/LayerMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Gashapon.h"
#include "model/Handbook.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "pets/roster/PetShowHooks.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPetMainEvolvement.h"
#include "pets/roster/WinPetParent.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

engine::Ref<SceneObject> FindRef(SceneObject* root, std::string_view path) {
  return engine::Ref<SceneObject>(root ? root->Find(path) : nullptr);
}

engine::RectTransform* Rect(SceneObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

template <class T>
const T* At(const Config::Array<T>& array, size_t i) {
  // Null marks an index past the end, so callers can fall back instead of reading out of range.
  return i < array.size() ? &array[i] : nullptr;
}

}  // namespace

WinNewPetShow::WinNewPetShow() = default;
// Copies just the MainWin part. Pet data, node references and stage are not taken over; Start
// looks the nodes up in the copy's own tree.
WinNewPetShow::WinNewPetShow(const WinNewPetShow& other) : MainWin(other) {}
WinNewPetShow::~WinNewPetShow() = default;

void WinNewPetShow::Register() { engine::ComponentRegistry::Register<WinNewPetShow>("WinNewPetShow"); }

// Types 1 to 5 have a jingle; the empty string for others tells Start to play nothing.
std::string WinNewPetShow::GetSoundEffectPath(int _type) {
  if (_type < 1 || _type > 5) return {};
  return fmt::format("event:/UI/获得宠物/获得宠物{}", _type);
}

// Stages 1 and 2 have their own rig; every other value, such as 3, 4 or 5, shares the last one.
const char* WinNewPetShow::RigName(int pet_stage) {
  if (pet_stage == 1) return "sc_xiao";
  if (pet_stage == 2) return "sc_zhong";
  return "sc_da";
}

// The limit is inclusive: a device with exactly kSmallMemoryMb gets the smaller texture.
std::pair<int, int> WinNewPetShow::StageSize(int32_t memoryMb) {
  return memoryMb <= kSmallMemoryMb ? std::pair{1280, 720} : std::pair{2160, 1080};
}

// Expects a list of two values, the pet data and then its GetPetWey. The second is read first
// because it decides which type the first is cast to. A shorter list or a wrong type leaves the
// fields as they were.
void WinNewPetShow::OnInit(std::any param) {
  const auto* array = engine::ParamCast<std::vector<std::any>>(&param);
  if (!array || array->size() < 2) return;
  if (const auto* wey = engine::ParamCast<GetPetWey>(&(*array)[1])) getPetWey = *wey;
  if (getPetWey == GetPetWey::Other) {
    if (const auto* pet = engine::ParamCast<Pb::Pet>(&(*array)[0])) {
      PbpetData = *pet;
      id = pet->protoid();
      // A record whose pet the player does not hold leaves by the cancel path. The id is set
      // before this because Close passes it to the illustration data.
      if (!RosterShared::MyPet(pet->id())) ClosePage(false);
    }
  } else if (getPetWey == GetPetWey::Gashapon) {
    if (const auto* draw = engine::ParamCast<GashapResult>(&(*array)[0])) {
      Petdata = *draw;
      id = draw->id;
    }
  }
}

void WinNewPetShow::Start() {
  MainWin::Start();
  // Has to exist before Initialize, which uses it for the property icons and the cell icons.
  winPetParent = std::make_unique<WinPetParent>(this);
  // PositionCurve climbs from 0 to 1 at the middle and falls back to 0; AngleCurve goes from 0 to
  // 1. BendColumns samples both by height to lay the evolution line out as an arc.
  PositionCurve = engine::AnimationCurve({{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.5f}, {1, 0}});
  PositionCurve.preWrapMode = PositionCurve.postWrapMode = engine::WrapMode::Once;
  AngleCurve = engine::AnimationCurve({{0, 0}, {0.5f, 0.5f}, {1, 1}});

  SceneObject* root = gameObject();
  top = FindRef(root, "top");
  left = FindRef(root, "left");
  right = FindRef(root, "right");
  center = FindRef(root, "center");
  skip_btn = FindRef(root, "top/skip_btn");
  role_img = FindRef(root, "center/role_img");
  left_list = FindRef(root, "left/list");
  for (int k = 0; k < kColumns; ++k) {
    jh_Item_List_trans[static_cast<size_t>(k)] = FindRef(root, fmt::format("left/list/list{}", k));
    // Columns start hidden, and FillLine shows those that receive a cell.
    templateparts::Show(jh_Item_List_trans[static_cast<size_t>(k)].get(), false);
  }
  for (int k = 0; k < kColumns - 1; ++k) jh_Item_jt_trans[static_cast<size_t>(k)] = FindRef(root, fmt::format("left/list/img{}", k));
  jh_Item_clone = FindRef(root, "left/list/list0/item");
  // The template cell sits inside column 0, so it would appear beside its clones once that column
  // is shown.
  templateparts::Show(jh_Item_clone.get(), false);
  name_text = FindRef(root, "right/name");
  dw_text = FindRef(root, "right/dw");
  sx_img0 = FindRef(root, "right/sx/img0");
  sx_img1 = FindRef(root, "right/sx/img1");
  info_text = FindRef(root, "right/info");
  zz_item_list = FindRef(root, "right/zz/list");
  zz_item_clone = FindRef(root, "right/zz/list/item");
  zz_item_jt_clone = FindRef(root, "right/zz/list/jt");
  zz_score_jt_tran = FindRef(root, "right/zz/pointer");
  zz_score_text = FindRef(root, "right/zz/pointer/Text");
  for (int k = 0; k < 7; ++k) quality_trans[static_cast<size_t>(k)] = FindRef(root, fmt::format("right/quality/{}", k));
  quality_tx = FindRef(root, "right/quality/tx");

  engine::Ref<WinNewPetShow> self(this);
  AddEventCallBack(skip_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnSkip(); }), UIType::CommonButton);
  // A tap on the window itself confirms.
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnSure(); }), UIType::CommonButton);
  AddEventCallBack(root->Find("share_btn"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnShare(); }));

  const auto [w, h] = StageSize(engine::SystemInfo::systemMemorySize());
  // The stage camera draws into this texture and role_img displays it, so it is made before
  // Initialize starts loading the stage.
  rt = std::make_shared<engine::RenderTexture>(w, h, 24, engine::RenderTextureFormat::ARGB32);
  rt->SetName(kTextureName);
  if (auto* raw = role_img ? role_img->GetComponent<engine::RawImage>() : nullptr) raw->SetTexture(rt);

  // Skipping is offered just when a cancel callback exists, so the opener has to set it before
  // Start runs.
  templateparts::Show(skip_btn.get(), !OnCancelDelegate.empty());

  // 0 means no grade: a pet not yet identified keeps it, so no grade label is enlarged and the
  // pointer stays hidden.
  int quality = 0;
  if (getPetWey == GetPetWey::Other && PbpetData) {
    if (PbpetData->isindentify()) {
      Model::Pet* pet = RosterShared::MyPet(PbpetData->id());
      if (!pet) {
        if (auto manager = WindowManager::Instance()) manager->ShowTip("-300104", 5.0f);
        // With the pet gone Start ends here: the panels stay unfilled and no stage is loaded.
        return;
      }
      quality = pet->GetPetAptitudeIndex();
    }
    Initialize(PbpetData->protoid(), quality, PbpetData->isheterochrome());
  } else if (getPetWey == GetPetWey::Gashapon && Petdata) {
    quality = Petdata->quality;
    Initialize(Petdata->id, quality, Petdata->isHeterochromeInt != 0);
  }
  if (const auto row = Config::PetData::GetPetData(id)) {
    const std::string jingle = GetSoundEffectPath(row->pet_stage);
    if (!jingle.empty()) WindowHooks::PlayUISound(jingle);
  }
  DoMoveUI({0, -100}, top.get(), true, 0.5f);
  DoMoveUI({200, 0}, left.get(), true, 0.5f);
  DoMoveUI({-600, 0}, right.get(), true, 0.5f);

  // Without a user the list is empty, so the guide counts as not done. The reference keeps the
  // temporary list alive to the end of the function.
  const auto& done = Model::User::Me ? Model::User::Me->CompleteGuidesList : std::vector<int32_t>{};
  // The hook is tested here because PetShowHooks has no wrapper for it, and calling an empty
  // std::function throws.
  if (quality >= 4 && std::find(done.begin(), done.end(), 37) == done.end() && !SDKInterface::IsBanShuReview() &&
      PetShowHooks::startGuide)
    PetShowHooks::startGuide(37);
}

// --- Panels ---

void WinNewPetShow::Initialize(int PetID, int Quality, bool isHetor) {
  // Both rows are needed; if either is missing, no panel is filled and no stage is requested.
  // FillLine has to come before BendColumns, which moves just the columns and arrows that FillLine
  // left active.
  const auto item = Config::PropData::GetItem(PetID);
  const auto pet = Config::PetData::GetPetData(PetID);
  if (!item || !pet) {
    Qz::Logger::LogError("Initialize pet_data is null");
    return;
  }
  FillLine(PetID, isHetor);
  BendColumns();
  const auto constants = Config::GameConstant::GetItemDefault();
  templateparts::SetLabel(name_text.get(), item->prop_name());
  // Guard: a role outside the constants' role names (or no constants row)
  // would be read out of range; the role label keeps the template's text.
  if (constants && pet->team_role >= 0)
    if (const auto* role = At(constants->team_role, static_cast<size_t>(pet->team_role)))
      templateparts::SetLabel(dw_text.get(), *role);
  winPetParent->RefreshPetPropertyValue(PetID, sx_img0.get(), sx_img1.get());
  templateparts::SetLabel(info_text.get(), pet->illus_desc);
  FillGrades(Quality);
  // One of the seven marks shows, the one whose index equals Quality; a value outside 0 to 6 shows
  // none.
  for (int k = 0; k < 7; ++k) templateparts::Show(quality_trans[static_cast<size_t>(k)].get(), Quality >= 0 && Quality < 7 && k == Quality);
  templateparts::Show(quality_tx.get(), Quality > 3);
  // The grade labels were only just cloned. Without a forced layout their positions would not be
  // settled when the pointer reads them below.
  if (auto* list = Rect(zz_item_list.get())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  templateparts::SetLabel(zz_score_text.get(), "");
  // Quality counts from 1 and the labels from 0, so Quality 3 points at label 2 and needs at least
  // three labels.
  const bool point = Quality >= 1 && static_cast<int>(zz_trans.size()) >= Quality;
  templateparts::Show(zz_score_jt_tran.get(), point);
  if (point)
    if (SceneObject* pointer = zz_score_jt_tran.get()) {
      engine::Vector3 at = pointer->position();
      // The pointer takes just the label's x and keeps its own height.
      if (SceneObject* label = zz_trans[static_cast<size_t>(Quality - 1)].get()) at.x = label->position().x;
      pointer->SetPosition(at);
    }
  CreatePetAnimation(PetID, isHetor);
}

void WinNewPetShow::FillLine(int PetID, bool isHetor) {
  const auto* lines = Config::PetEvoData::GetPetEvoItemDataListByPetConfigId(PetID);
  const int n = lines ? Config::PetEvoData::GetPetEvoLength(*lines)[0] : 0;
  // One arrow fewer than the line's length: a length of 3 shows arrows 0 and 1. Without a line n
  // is 0 and all arrows are hidden.
  for (int k = 0; k < kColumns - 1; ++k) templateparts::Show(jh_Item_jt_trans[static_cast<size_t>(k)].get(), k < n - 1);
  if (!lines) return;
  const auto shown = Config::PetData::GetPetData(PetID);
  // m counts the forms of the main line, b1 and b2 those of the two branches. A branch form lands
  // in column m plus its branch's count: after two main forms, two forms of branch 1 go to columns
  // 2 and 3, and the first of branch 2 to column 2 as well. This relies on the main forms coming
  // before the branch forms.
  int m = 0, b1 = 0, b2 = 0;
  for (const auto& stage : *lines) {
    for (const auto& entry : stage) {
      // More forms than the five columns hold: the rest of the stage stays out.
      if (m + b1 >= kColumns || m + b2 >= kColumns) {
        Qz::Logger::LogError("Initialize 获取进化路线宠物超过预设范围 petEvoItemData.pet_config_id = " +
                             std::to_string(entry.pet_config_id));
        // Leaves just the inner loop. The counters do not go down, so each later stage that has
        // entries stops at its first one and logs again.
        break;
      }
      SceneObject* cell = Clone(jh_Item_clone.get(), false, true);
      if (!cell) continue;
      int column = 0;
      if (entry.branch_line_index == 0) {
        column = m++;
      } else if (entry.branch_line_index == 1) {
        column = m + b1++;
      } else {
        column = m + b2++;
      }
      // The check above keeps the column within the array, since neither sum can reach kColumns
      // here.
      if (SceneObject* list = jh_Item_List_trans[static_cast<size_t>(column)].get()) {
        list->SetActive(true);
        cell->SetParent(list, false);
        cell->SetAsLastSibling();
      }
      winPetParent->RefreshItemIcon(entry.pet_config_id, cell, WinPetParent::LoadImgType::横版, isHetor);
      WinPetMainEvolvement::GetPetJHName(entry.pet_config_id, cell->Find("jh_text"));
      const auto row = Config::PetData::GetPetData(entry.pet_config_id);
      if (row) {
        SceneObject* mega = cell->Find("mega_text");
        // Stages above 3 are numbered from 1 again: stage 4 shows 1, stage 5 shows 2.
        templateparts::Show(mega, row->pet_stage > 3);
        if (row->pet_stage > 3) templateparts::SetLabel(mega, std::to_string(row->pet_stage - 3));
      }
      // The cell of the shown pet gets the highlight, and the others, including those without a
      // table row, get hui_bg instead.
      const bool isShown = row && shown && row->pet_stage == shown->pet_stage && entry.pet_config_id == PetID;
      templateparts::Show(cell->Find("choose"), isShown);
      templateparts::Show(cell->Find("hui_bg"), !isShown);
    }
  }
}

void WinNewPetShow::BendColumns() {
  auto* list = Rect(left_list.get());
  if (!list) return;
  // The layout runs once to give real positions and a real height, then the group is switched off,
  // since its next pass would put the shifted columns back.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  if (auto* group = left_list->GetComponent<engine::VerticalLayoutGroup>()) group->SetEnabled(false);
  const float h = list->rect().height;
  // Gives an element's distance from the list's anchor line as a share of the height, from 0 to 1;
  // a list without height gives 0 rather than a division by zero.
  auto along = [h](engine::RectTransform* r) {
    return h > 0 ? std::clamp(std::fabs(r->anchoredPosition().y) / h, 0.0f, 1.0f) : 0.0f;
  };
  for (const auto& column : jh_Item_List_trans) {
    SceneObject* c = column.get();
    auto* r = Rect(c);
    if (!c || !r || !c->activeSelf()) continue;
    engine::Vector2 p = r->anchoredPosition();
    // Moves a column 35 left at either end of the list and 45 right (80 - 35) in the middle. The
    // shift is added to the current x, so running this again would add it a second time.
    p.x += PositionCurve.Evaluate(along(r)) * 80 - 35;
    r->SetAnchoredPosition(p);
  }
  for (const auto& arrow : jh_Item_jt_trans) {
    SceneObject* a = arrow.get();
    auto* r = Rect(a);
    if (!a || !r || !a->activeSelf()) continue;
    const float t = along(r);
    engine::Vector2 p = r->anchoredPosition();
    // The arrows bend less than the columns: 20 left at the ends, 30 right in the middle.
    p.x += PositionCurve.Evaluate(t) * 50 - 20;
    r->SetAnchoredPosition(p);
    // The arrow turns with the arc: 370 degrees at share 0, 270 halfway and 170 at share 1.
    a->SetLocalEulerAngles({0, 0, 370 - 200 * AngleCurve.Evaluate(t)});
  }
}

void WinNewPetShow::FillGrades(int Quality) {
  // Labels of an earlier fill are destroyed at once, so that they neither take up room in the next
  // layout nor remain in zz_trans.
  for (const auto& label : zz_trans)
    if (SceneObject* o = label.get()) engine::DestroyImmediate(o);
  zz_trans.clear();
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!constants) return;
  // The number of grades comes from pet_score; the colour and name lists are read beside it and
  // may be shorter.
  const int g = static_cast<int>(constants->pet_score.size());
  for (int k = 0; k < g; ++k) {
    SceneObject* label = Clone(zz_item_clone.get(), false, true);
    if (!label) break;
    label->SetAsLastSibling();
    label->SetName(fmt::format("zz{}", k));
    zz_trans.emplace_back(label);
    // The pet's own grade stands out with a larger font and a wider box; the width is set before
    // Initialize forces the layout.
    if (k == Quality - 1) {
      if (auto* text = label->GetComponent<engine::Text>()) text->SetFontSize(24);
      if (auto* r = Rect(label)) r->SetSizeDelta({70, r->sizeDelta().y});
    }
    // Guard: a colour or name list shorter than the grades reads as empty.
    const auto* colour = At(constants->pet_stage, static_cast<size_t>(k));
    // Names sit one entry further on than colours: grade 1 is label 0, with colour 0 and name 1.
    const auto* name = At(constants->pet_score2name, static_cast<size_t>(k + 1));
    templateparts::SetLabel(label, fmt::format("<color=#{0}>{1}</color>", colour ? std::string_view(*colour) : "",
                                               name ? std::string_view(*name) : ""));
    // Arrows go between labels, so the last label gets none.
    if (k < g - 1)
      if (SceneObject* arrow = Clone(zz_item_jt_clone.get(), false, true)) arrow->SetAsLastSibling();
  }
}

// --- Closing ---

// Guard: one exit per window. A second tap (or the skip button) during the
// 0.4 s exit would start a second exit; two exits ending in the same frame
// would both close the page, calling the opener's confirm or cancel callback
// twice, and a gacha's reveals would step past the next pet unseen.
void WinNewPetShow::OnSure() {
  if (exiting_) return;
  exiting_ = true;
  StartRoutine(ExitRoutine(true));
}

// Shares exiting_ with OnSure, so whichever tap comes first decides between confirm and cancel.
void WinNewPetShow::OnSkip() {
  if (exiting_) return;
  exiting_ = true;
  StartRoutine(ExitRoutine(false));
}

void WinNewPetShow::OnShare() {
  if (auto manager = WindowManager::Instance()) manager->ShowTip("-300106", 5.0f);
}

engine::Routine WinNewPetShow::ExitRoutine(bool confirm) {
  DoMoveUI({0, 100}, top.get(), false, 0.5f);
  DoMoveUI({-200, 0}, left.get(), false, 0.5f);
  DoMoveUI({600, 0}, right.get(), false, 0.5f);
  // The wait is a little shorter than the 0.5 s passed to the panel moves, so the page closes just
  // before that time is up.
  static const engine::WaitForSeconds wait{0.4f};
  co_await wait;
  ClosePage(confirm);
}

// The opener's callback runs first, while the window and its data still exist; closing follows.
void WinNewPetShow::ClosePage(bool IsOnSure) {
  if (IsOnSure) {
    if (!OnConfirmDelegate.empty()) OnConfirmDelegate();
  } else if (!OnCancelDelegate.empty()) {
    OnCancelDelegate();
  }
  // Takes the camera's object away at once, and with it the pet model, which hangs below that
  // object. The rest of the rig goes in DestroyStage.
  if (engine::Camera* camera = role_camera.get()) engine::DestroyImmediate(camera->gameObject());
  Close();
}

void WinNewPetShow::Close() {
  // Uses the pet's config id, not the id of the player's own pet, and is skipped without a user or
  // illustration data.
  if (Model::User::Me && Model::User::Me->m_PetIllustrationData)
    Model::User::Me->m_PetIllustrationData->RefreshIllustrationLvUpRedPoint(id);
  MainWin::Close();
}

// Either object may be gone already, for instance after ClosePage, so each reference is checked on
// its own.
void WinNewPetShow::DestroyStage() {
  if (engine::Camera* camera = role_camera.get()) engine::DestroyImmediate(camera->gameObject());
  if (SceneObject* rig = cameraObj.get()) engine::DestroyImmediate(rig);
}

void WinNewPetShow::OnDestroy() {
  DestroyStage();
  // A window closed before the dissolve ends has not yet recovered the global post-process, so it
  // is done here as well.
  PetShowHooks::RecoverPostProcess();
  Messenger::Broadcast(kWinNewPetShowClose);
  if (ControlGetNewPetData::Hooks::doGC) ControlGetNewPetData::Hooks::doGC();
  MainWin::OnDestroy();
}

// --- The 3D stage ---

void WinNewPetShow::CreatePetAnimation(int petid, bool isHer) {
  const auto pet = Config::PetData::GetPetData(petid);
  if (!pet) return;
  // Each request takes a new number. A rig or model that arrives for an older number is dropped,
  // so a slow load cannot replace a newer stage.
  const uint64_t generation = ++stageGeneration_;
  engine::Ref<WinNewPetShow> self(this);
  auto arrived = [self, pet, isHer, generation](std::shared_ptr<engine::Asset> asset) {
    WinNewPetShow* win = self.get();
    if (!win || generation != win->stageGeneration_) return;
    auto rig = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!rig) return;
    // The old stage stays up until the new rig has loaded.
    win->DestroyStage();
    SceneObject* obj = engine::Instantiate(rig, nullptr);
    if (!obj) return;
    win->cameraObj = engine::Ref<SceneObject>(obj);
    SceneObject* cameraNode = obj->Find("chouchong_new/MainCamera");
    auto* camera = cameraNode ? cameraNode->GetComponent<engine::Camera>() : nullptr;
    win->role_camera = engine::Ref<engine::Camera>(camera);
    if (camera) {
      PetShowHooks::ChangePostProcess(kProfile, camera);
      // The camera sees just these two layers, which is why CreateDramaPet moves the model to
      // UICharacterModel.
      camera->SetCullingMask(engine::LayerMask::GetMask({"UICharacterModel", "UIEffect"}));
      camera->SetTargetTexture(win->rt);
    }
    win->StartRoutine(win->CreateDramaPet(pet, isHer, engine::Ref<SceneObject>(obj->Find("chouchong_new/MainCamera/mxxz01")),
                                          generation));
  };
  StartRoutine(BundleLoader::LoadAssetAsync("gashapon_ui", RigName(pet->pet_stage), std::move(arrived)));
}

// The parameters are taken by value because the routine outlives its caller's scope: the copies
// live in the coroutine and stay valid over every wait.
engine::Routine WinNewPetShow::CreateDramaPet(std::shared_ptr<Config::PetData> pet, bool isHer,
                                              engine::Ref<SceneObject> tran, uint64_t generation) {
  const auto unit = Config::UnitItem::GetItem(pet->pet_model);
  // Guard: without the model's unit row there is no model name; the model id
  // stands for it (the units name most models by their id).
  const std::string model = unit ? std::string(unit->modelName) : std::to_string(pet->pet_model);
  const std::string bundle = Qz::Tools::GetPetNpcBundleNameByName(model);
  // For a model named m, a heterochrome pet loads m, m_b_s for the dissolve and m_b as final
  // material. Other pets load m and m_s and return to the model's own material.
  const std::string dissolveName = isHer ? model + "_b_s" : model + "_s";
  const std::string finalName = model + "_b";
  std::vector<std::string> names{model, dissolveName};
  if (isHer) names.push_back(finalName);
  BundleLoader::AssetDictionary loaded;
  bool done = false;
  // Capturing locals by reference works because they live in the coroutine's frame, which lasts
  // while the routine waits for the load.
  BundleLoader::AssetsCallback landed = [&loaded, &done](const BundleLoader::AssetDictionary& assets) {
    loaded = assets;
    done = true;
  };
  engine::Routine load = BundleLoader::LoadAssetsAsync(bundle, names, landed);
  co_await std::move(load);
  // Checked again after the wait: a newer request may have come in meanwhile, and a load whose
  // callback did not run leaves nothing to build.
  if (!done || generation != stageGeneration_) co_return;
  std::shared_ptr<engine::Asset> modelAsset;
  auto templ = loaded.TryGetValue(model, modelAsset) ? std::dynamic_pointer_cast<engine::SceneObjectTemplate>(modelAsset)
                                                     : nullptr;
  SceneObject* parent = tran.get();
  if (!templ || !parent) {
    Qz::Logger::LogError("宠物模型不存在" + model);
    co_return;
  }
  SceneObject* obj = engine::Instantiate(templ, parent);
  Qz::Tools::ChangeLayers(obj, "UICharacterModel");
  // Without a unit row the model keeps scale 1 and height 0, and the dissolve runs from 0 to 0.
  const float scale = unit ? unit->gashapon_scale : 1;
  obj->SetLocalScale({scale, scale, scale});
  obj->SetLocalPosition({0, unit ? unit->gashapon_height : 0, 0});
  const float startAt = unit ? unit->dissolve_StarTime : 0;
  const float endAt = unit ? unit->dissolve_EndTime : 0;
  std::shared_ptr<engine::Asset> dissolveAsset, finalAsset;
  loaded.TryGetValue(dissolveName, dissolveAsset);
  if (isHer) loaded.TryGetValue(finalName, finalAsset);
  auto dissolve = std::dynamic_pointer_cast<engine::Material>(dissolveAsset);
  auto finalB = std::dynamic_pointer_cast<engine::Material>(finalAsset);
  if (dissolve) {
    for (auto* renderer : obj->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
      DissolvePart part;
      part.renderer = engine::Ref<engine::SkinnedMeshRenderer>(renderer);
      if (!isHer) {
        // The copy has to be taken before the dissolve material is assigned below; afterwards
        // sharedMaterial would return the dissolve itself.
        if (auto shared = renderer->sharedMaterial()) part.finalMaterial = std::make_shared<engine::Material>(*shared);
      } else if (finalB) {
        part.finalMaterial = std::make_shared<engine::Material>(*finalB);
      }
      // Each renderer gets its own copy, so animating _Height does not write into the loaded
      // asset.
      part.dissolve = std::make_shared<engine::Material>(*dissolve);
      // Set before the material is assigned, so the model does not appear with another height
      // first.
      part.dissolve->SetFloat("_Height", startAt);
      renderer->SetSharedMaterial(part.dissolve);
      dissolveParts.push_back(std::move(part));
    }
  }
  Qz::Tools::AddIOClod(parent, 0);
  // Without a dissolve material there is nothing to run; the stage stays as
  // it is (the model in its own materials) until the window goes.
  static const engine::WaitForSeconds poll{0.1f};
  while (dissolveParts.empty()) co_await poll;

  // The camera animation begins together with the dissolve; its animator sits on the parent of the
  // camera node.
  if (SceneObject* rig = cameraObj.get()) {
    SceneObject* cameraNode = rig->Find("chouchong_new/MainCamera");
    SceneObject* animated = cameraNode ? cameraNode->parent() : nullptr;
    if (auto* animator = animated ? animated->GetComponent<engine::Animator>() : nullptr)
      animator->SetInteger("aniState", 1);
  }
  // The dissolve lasts about one second: t adds up frame times from 0 to 1. From -1 to 3 the speed
  // is 4, so at t = 0.25 the height is 0.
  const float speed = endAt - startAt;
  float t = 0;
  while (true) {
    for (auto& part : dissolveParts) part.dissolve->SetFloat("_Height", startAt + t * speed);
    // Gives one step per frame; without this wait the loop would not let a frame be drawn.
    co_await engine::WaitForEndOfFrame{};
    t += static_cast<float>(engine::Time::deltaTime());
    if (t >= 1) break;
  }
  // Guard: a heterochrome model without its "_b" material keeps the dissolve
  // material rather than lose every material.
  for (auto& part : dissolveParts)
    if (auto* renderer = part.renderer.get(); renderer && part.finalMaterial) renderer->SetSharedMaterial(part.finalMaterial);
  dissolveDone = true;
  // Once the final materials are on, the rig's two lights are switched on and the camera's
  // post-process layer is switched off.
  if (SceneObject* rig = cameraObj.get()) {
    SceneObject* cameraNode = rig->Find("chouchong_new/MainCamera");
    templateparts::Show(cameraNode ? cameraNode->Find("Directional Light") : nullptr, true);
    templateparts::Show(cameraNode ? cameraNode->Find("Directional Light (1)") : nullptr, true);
    if (auto* layer = cameraNode ? cameraNode->GetComponent<engine::PostProcessLayer>() : nullptr)
      layer->SetEnabled(false);
  }
  // Ends the swap made when the rig arrived; from here the window no longer needs its own profile.
  PetShowHooks::RecoverPostProcess();
  SetPetDapa(pet->pet_id);
}

// Loads the effect named after the pet's stage, such as sanjiao_2, and puts it at the origin of
// the rig's sanjiao node. The window, the effect and the node are checked on arrival, since the
// window may have closed during the load.
void WinNewPetShow::SetPetDapa(int64_t PetID) {
  const auto pet = Config::PetData::GetPetData(PetID);
  if (!pet) return;
  const std::string name = "sanjiao_" + std::to_string(pet->pet_stage);
  engine::Ref<WinNewPetShow> self(this);
  auto arrived = [self, name](std::shared_ptr<engine::Asset> asset) {
    WinNewPetShow* win = self.get();
    if (!win) return;
    auto effect = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!effect) {
      Qz::Logger::LogError(fmt::format("特效 {0} 未找到！！", name));
      return;
    }
    SceneObject* rig = win->cameraObj.get();
    SceneObject* place = rig ? rig->Find("chouchong_new/MainCamera/sanjiao") : nullptr;
    if (!place) return;
    SceneObject* obj = engine::Instantiate(effect, place);
    obj->SetLocalPosition({0, 0, 0});
  };
  StartRoutine(BundleLoader::LoadAssetAsync("gashapon_ui", name, std::move(arrived)));
}
