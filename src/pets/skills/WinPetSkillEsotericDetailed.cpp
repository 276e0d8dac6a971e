/*
 * Lists the skills of one quality that the shown pet can learn from books, and sends the request
 * to learn the selected one. InitData refills the list: RefreshItemInfo builds the records,
 * ReadRow takes count and learned state from the model, RowVisibility decides what is seen and
 * makes the first selection, and Select updates description and buttons. Taps and count watchers
 * find their record by its index in save_esoteric_skill_data_list, so `selected` is cleared
 * whenever that list is rebuilt. OnStudy checks selection and diamonds before SendPair sends
 * anything.
 */
#include "pets/skills/WinPetSkillEsotericDetailed.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "items/ShowConsumeItemInfo.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetParent.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetMainSkill.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "qz/Logger.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Model::Pet;
using SkillEvent = GlobalEvent_Type;
using EsotericList = WinPetSkillEsotericDetailed;

// Shared guard of IsShowTJ and IsShowHX. It fails on a null pet or skill, and also when the pet's
// ProtoId has no table row; `out` may be read only after true.
bool EsotericKindOf(const Pet* pet, const Config::EsotericSkill* skill, Config::Ptr<Config::PetData>& out) {
  if (!pet || !skill) {
    Qz::Logger::Log("save_pet or esotericSkill is null");
    return false;
  }
  out = Config::PetData::GetPetData(pet->ProtoId);
  return out != nullptr;
}

}  // namespace

// Defined here because the header only forward-declares WinPetParent, and the unique_ptr member
// needs the complete type to delete it.
EsotericList::~WinPetSkillEsotericDetailed() = default;

bool EsotericList::IsShowTJ(const Pet* pet, const Config::EsotericSkill* skill) {
  Config::Ptr<Config::PetData> kind;
  if (!EsotericKindOf(pet, skill, kind)) return false;
  return std::find(skill->suitable_classes.begin(), skill->suitable_classes.end(), kind->team_role) !=
         skill->suitable_classes.end();
}

bool EsotericList::IsShowHX(const Pet* pet, const Config::EsotericSkill* skill) {
  Config::Ptr<Config::PetData> kind;
  if (!EsotericKindOf(pet, skill, kind)) return false;
  // Element 1 of an attribute entry is what is compared with the pet's core_attrs, and shorter
  // entries are skipped. An entry {1, 4, 50} against core_attrs {4, 6} matches on the 4.
  for (const auto& attr : skill->esoteric_attribute)
    if (attr.size() >= 2 && std::find(kind->core_attrs.begin(), kind->core_attrs.end(), attr[1]) != kind->core_attrs.end())
      return true;
  return false;
}

int32_t EsotericList::GetEsotericSkillDataSort(const SaveEsotericSkillData& data) {
  // Learned is tested first, so a learned skill gives 1 even with no book left. Unlearned, a count
  // of 0 gives 0 and a count of 3 gives -1.
  if (data.IsHaveStudy) return 1;
  return data.max < 1 ? 0 : -1;
}

void EsotericList::ShowSkillEsotericDetailed(bool show) { gameObject()->SetActive(show); }
bool EsotericList::GetShowSkillEsotericDetailed() const { return gameObject()->activeSelf(); }
// Unlike ShowSkillEsotericDetailed(false), this also brings back the study button on the main
// skill page.
void EsotericList::HideSkillEsotericDetailed() {
  ShowSkillEsotericDetailed(false);
  if (WinPet* hub = winPet.get())
    if (auto* page = hub->GetWinPlug<WinPetMainSkill>()) page->ShowStudyEsotericBtn(true);
}

bool EsotericList::ShowsNotHeld() const {
  // The toggle's own state wins whenever the toggle exists; notHeld_ answers only without one.
  auto* toggle = show_have_skill_btn ? show_have_skill_btn->GetComponent<engine::Toggle>() : nullptr;
  return toggle ? toggle->isOn() : notHeld_;
}

void EsotericList::SetShowNotHeld(bool on) {
  if (auto* toggle = show_have_skill_btn ? show_have_skill_btn->GetComponent<engine::Toggle>() : nullptr) {
    // With a toggle present the refresh is left to the listener bound in Start, which takes the
    // same steps as the fallback below.
    toggle->SetIsOn(on);
    return;
  }
  notHeld_ = on;
  // Clearing the selection first lets RunVisibility choose the first visible row again; otherwise
  // a row that is now hidden could stay selected.
  selected.reset();
  RunVisibility();
}

void EsotericList::Awake() {
  WinPlug::Awake();
  // Both handlers have empty bodies. The rows are brought up to date by their count watchers and
  // by the refresh listener that Start adds.
  Receive(NDCPet::kRevPetLearnMCSkill, &EsotericList::RevPetLearnMCSkill);
  Receive(NDCBag::kRecBagItemChangeNotify, &EsotericList::RecBagItemChangeNotify);
}

// The pet is asked from the pet window on each call and not cached, so a change of pet is picked
// up. The result is null without a window or a shown pet, and callers must check it.
Pet* EsotericList::Shown() const {
  const WinPet* hub = winPet.get();
  return hub ? hub->GetCurrShowPet() : nullptr;
}

void EsotericList::Start() {
  WinPlug::Start();
  auto manager = WindowManager::Instance();
  WinPet* hub = manager ? manager->GetWindow<WinPet>() : nullptr;
  winPet = engine::Ref<WinPet>(hub);
  winPetParent = std::make_unique<WinPetParent>(hub);
  auto& controllers = NetDataControllerManager::Singleton();
  modelPet = engine::Ref<NDCPet>(controllers.GetModel<NDCPet>());
  modelBag = engine::Ref<NDCBag>(controllers.GetModel<NDCBag>());
  // These views are taken off again in OnDestroy through the same two model references.
  if (NDCPet* pet = modelPet.get()) pet->AddView(NDCPet::kRevPetLearnMCSkill, gameObject());
  if (NDCBag* bag = modelBag.get()) bag->AddView(NDCBag::kRecBagItemChangeNotify, gameObject());

  SceneObject* root = gameObject();
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  const engine::Ref<EsotericList> self(this);
  for (int i = 0; i < 7; ++i) {
    lv_menu_btns[static_cast<size_t>(i)] = find(fmt::format("bg/menu/{}", i + 1));
    // Tab i stands for quality i + 1, so tab 0 is "bg/menu/1" and asks for group 1. The condition
    // tests its Ref before use and gives false when the list or the pet is missing.
    SkillPageParts::RedPoint(lv_menu_btns[static_cast<size_t>(i)].get(), {SkillEvent::红点_宠物_秘传更新, SkillEvent::红点_宠物_刷新宠物}, [self, i] {
      const Pet* pet = self ? self->Shown() : nullptr;
      return pet && pet->GetMCSkillLearableGroupValue(i + 1);
    });
  }
  show_have_skill_btn = find("bg/show_have_skill_btn");
  btn_get = find("bg/btn/btn_get");
  btn_study = find("bg/btn/btn_study");
  btn_have_study = find("bg/btn/btn_have_study");
  item_info_text = find("bg/bg/info");
  item_info_tip = find("bg/bg/info_hx_tip");
  item_tip_tran = find("bg/bg/info0");
  item_clone_list = find("bg/bg/scroll/list");
  item_clone = engine::Ref<SceneObject>(item_clone_list ? item_clone_list->FindChild("item") : nullptr);
  // The first tab is switched on to agree with qualityType, which starts at 1.
  if (SceneObject* first = lv_menu_btns[0].get())
    if (auto* toggle = first->GetComponent<engine::Toggle>()) toggle->SetIsOn(true);
  ShowDescription("", false);
  templateparts::Show(item_clone.get(), false);
  // InitData does nothing until this flag is set, so it must come after the scene references and
  // the models are in place, and before the first fill.
  started_ = true;
  InitData();

  for (size_t i = 0; i < lv_menu_btns.size(); ++i)
    templateparts::OnTap(this, lv_menu_btns[i].get(), [this, i] {
      // The quality has to be set before the refill that reads it. Tapping the current tab also
      // refills, which moves the selection back to the first visible row.
      qualityType = static_cast<int32_t>(i) + 1;
      InitData();
    }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, btn_get.get(), [this] {
    if (!Shown()) {
      Qz::Logger::Log("WinPetSkillEsotericDetailed Start pet is null!!!");
      return;
    }
    // The way to get the book is opened by prop_id, the icon's item, not by the esoteric_id that
    // is used for counting.
    if (selected && *selected < save_esoteric_skill_data_list.size())
      SkillPageParts::OpenGetWay(save_esoteric_skill_data_list[*selected].esotericSkill->prop_id);
  }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, btn_study.get(), [this] { OnStudy(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  // Already learned: the button answers with its click and nothing more.
  templateparts::OnTap(
      this, btn_have_study.get(),
      [this] {
        if (!Shown()) Qz::Logger::Log("WinPetSkillEsotericDetailed Start pet is null!!!");
      },
      UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  if (auto* toggle = show_have_skill_btn ? show_have_skill_btn->GetComponent<engine::Toggle>() : nullptr)
    toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>(self, [this](bool on) {
      notHeld_ = on;
      selected.reset();
      RunVisibility();
    }));
  MainWin::AddRefreshUIInfoListener(MainWin::RefreshUIInfoDelegate(self, &EsotericList::InitData));
}

void EsotericList::OnDestroy() {
  // The delegate is built again from the same object and method as in Start, so that it matches
  // the listener added there.
  MainWin::ReMoveRefreshUIInfoListener(MainWin::RefreshUIInfoDelegate(engine::Ref<EsotericList>(this), &EsotericList::InitData));
  if (auto* toggle = show_have_skill_btn ? show_have_skill_btn->GetComponent<engine::Toggle>() : nullptr)
    toggle->onValueChanged.RemoveAllListeners();
  if (NDCPet* pet = modelPet.get()) pet->RemoveView(gameObject());
  if (NDCBag* bag = modelBag.get()) bag->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

// Also runs as the window's refresh listener, so it can be called at times this class does not
// choose. Without a pet the rows already listed stay as they are.
void EsotericList::InitData() {
  if (!started_) return;
  Pet* pet = Shown();
  if (!pet) {
    Qz::Logger::Log("WinPetSkillEsotericDetailed InitData pet is null!!!");
    return;
  }
  RefreshItemInfo(pet);
}

void EsotericList::ReadRow(SaveEsotericSkillData& data, const Pet& pet) const {
  // Guard: the book is counted and watched under the skill's own id. A
  // watcher on the icon's item (`prop_id`) would never see the book's count
  // change where the two ids differ, and the row would keep a stale count
  // and stale buttons.
  data.max = Model::User::Me ? Model::User::Me->GetPileItemsCount(data.esotericSkill->esoteric_id) : 0;
  // A learned skill is listed in McSkills under the same esoteric_id that counts the book, so one
  // id answers both questions.
  data.IsHaveStudy = std::find(pet.McSkills.begin(), pet.McSkills.end(), data.esotericSkill->esoteric_id) !=
                     pet.McSkills.end();
}

void EsotericList::RefreshItemInfo(Pet* pet) {
  // A quality without rows gives a null list, which is handled as a count of 0: the list is
  // emptied and the hint appears.
  const auto* rows = Config::EsotericSkill::GetQualityConfigsItemList(qualityType);
  const size_t count = rows ? rows->size() : 0;
  SceneObject* list = item_clone_list.get();
  if (list) WinBase::InitListData(list, item_clone.get(), static_cast<int>(count), 1);
  save_esoteric_skill_data_list.clear();
  // An index kept from the previous fill would point at a different skill, or past the end, in the
  // new list.
  selected.reset();
  // All records are added before any row is worked on. The second loop holds references into the
  // vector and can reach Select, and a push_back in between could move the records.
  for (size_t i = 0; i < count; ++i) {
    SaveEsotericSkillData data;
    data.esotericSkill = (*rows)[i].get();
    // Child 0 is the hidden template, so record i belongs to child i + 1.
    data.tran = engine::Ref<SceneObject>(list ? list->GetChild(static_cast<int>(i) + 1) : nullptr);
    save_esoteric_skill_data_list.push_back(std::move(data));
  }
  for (size_t i = 0; i < save_esoteric_skill_data_list.size(); ++i) {
    auto& data = save_esoteric_skill_data_list[i];
    SceneObject* row = data.tran.get();
    if (!row || !data.esotericSkill) continue;
    // The record must be read first: RowVisibility uses the count, and through Select it also sets
    // the buttons from the learned state.
    ReadRow(data, *pet);
    RowVisibility(i);
    FillRow(i);
    // The row may still carry the watcher of an earlier fill, whose callback holds that fill's
    // index and pet id. It is removed at once so that it cannot act on the new records.
    if (auto* old = row->GetComponent<ShowConsumeItemInfo>()) engine::DestroyImmediate(old);
    auto* watch = row->AddComponent<ShowConsumeItemInfo>();
    // The watcher keeps the id, not the pointer, and looks the pet up at each change; a pet that
    // is gone then ends the callback.
    const int64_t petId = pet->Id;
    // Guard: watched under the book's id, as counted in ReadRow.
    watch->AddItemNumListenerData(data.esotericSkill->esoteric_id,
                                  ShowConsumeItemInfo::ShowConsumeItemInfoDelegate(
                                      engine::Ref<EsotericList>(this),
                                      [this, i, petId] {
                                        const Pet* p = Model::User::Me ? Model::User::Me->GetPet(petId) : nullptr;
                                        // Guard: a row past the list would be read out of range.
                                        if (!p || i >= save_esoteric_skill_data_list.size()) return;
                                        // The visibility is worked out again from the new count.
                                        // With the toggle off, a count going from 0 to 1 makes the
                                        // row appear, and one going from 1 to 0 hides it.
                                        ReadRow(save_esoteric_skill_data_list[i], *p);
                                        RowVisibility(i);
                                        RefreshShowItemInfo(&save_esoteric_skill_data_list[i]);
                                      }),
                                  false);
    templateparts::Show(row->Find("bg/tuijian"), IsShowTJ(pet, data.esotericSkill));
  }
  // Nothing is selected here only if no row was visible; then the hint replaces the description.
  templateparts::Show(item_tip_tran.get(), !selected);
  if (!selected) ShowDescription("", false);
}

// Works on the counts already stored in the records, without reading the model or rebuilding rows.
// Callers clear `selected` first to get a new selection.
void EsotericList::RunVisibility() {
  for (size_t i = 0; i < save_esoteric_skill_data_list.size(); ++i) RowVisibility(i);
  templateparts::Show(item_tip_tran.get(), !selected);
  if (!selected) ShowDescription("", false);
}

void EsotericList::RowVisibility(size_t i) {
  auto& data = save_esoteric_skill_data_list[i];
  SceneObject* row = data.tran.get();
  if (!row) return;
  const bool notHeldShown = ShowsNotHeld();
  // A count of 0 is hidden with the toggle off and shown with it on; a count of 2 is shown either
  // way.
  const bool visible = data.max >= 1 || notHeldShown;
  row->SetActive(visible);
  const std::string lang = Localization::GetLangBundle();
  if (auto* image = row->Find("bg/study") ? row->Find("bg/study")->GetComponent<engine::Image>() : nullptr)
    WinBase::ChangeSpriteSync(lang, "txt_01", image);
  if (auto* image = row->Find("bg/tuijian") ? row->Find("bg/tuijian")->GetComponent<engine::Image>() : nullptr)
    WinBase::ChangeSpriteSync(lang, "icon_tuijian", image);
  // Both loops go through the rows in ascending order, so the first visible one takes the
  // selection and later ones only lose their mark. With counts 0, 0, 3 and the toggle off, index 2
  // is selected.
  if (!selected && visible)
    Select(i);
  else
    templateparts::Show(row->Find("bg/choose"), false);
  // A count of 0 is written in red. A count of 2 becomes "<color=#068137>2</color>", as slot {1}
  // is filled with nothing.
  templateparts::SetLabel(row->Find("bg/num"),
           fmt::format("<color={0}{1}>{2}</color>", data.max < 1 ? "#ff0000" : "#068137", "", data.max));
  if (auto* icon = row->Find("bg/icon") ? row->Find("bg/icon")->GetComponent<engine::Image>() : nullptr) {
    engine::Color c = icon->color();
    // The alpha is written in both cases because the icon keeps its last color; a dimmed book has
    // to return to 1 once it is held.
    c.a = data.max < 1 && notHeldShown ? 0.5f : 1.0f;
    icon->SetColor(c);
  }
  templateparts::Show(row->Find("bg/study"), data.IsHaveStudy);
}

// Sets the parts of a row that do not depend on the count, so it runs once per fill, while
// RowVisibility runs again on count and toggle changes.
void EsotericList::FillRow(size_t i) {
  auto& data = save_esoteric_skill_data_list[i];
  SceneObject* row = data.tran.get();
  if (!row || !data.esotericSkill) return;
  templateparts::SetLabel(row->Find("bg/bg/lv"), std::to_string(data.esotericSkill->prop_quality));
  // The red point captures the skill id and not the row index, so its condition does not depend on
  // the list's current contents.
  const int32_t id = data.esotericSkill->esoteric_id;
  const engine::Ref<EsotericList> self(this);
  SkillPageParts::RedPoint(row, {SkillEvent::红点_宠物_秘传更新}, [self, id] {
    const Pet* pet = self ? self->Shown() : nullptr;
    return pet && pet->GetMCSkillLearableValue(id);
  });
  if (winPetParent) winPetParent->RefreshItemIcon(data.esotericSkill->prop_id, row->FindChild("bg"), WinPetParent::LoadImgType::横版, false);
  templateparts::OnTap(this, row, [this, i] {
    // Select only sets the mark of the new row, so the old row's mark is cleared here first.
    // Tapping the selected row clears its mark and sets it again.
    if (selected && *selected < save_esoteric_skill_data_list.size())
      if (SceneObject* old = save_esoteric_skill_data_list[*selected].tran.get()) templateparts::Show(old->Find("bg/choose"), false);
    Select(i);
  }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
}

// `i` must be a valid index; it is not checked here.
void EsotericList::Select(size_t i) {
  auto& data = save_esoteric_skill_data_list[i];
  selected = i;
  const Pet* pet = Shown();
  std::string suffix;
  if (pet && data.esotericSkill && !data.esotericSkill->esoteric_attribute.empty()) {
    const auto& first = data.esotericSkill->esoteric_attribute[0];
    const auto kind = Config::PetData::GetPetData(pet->ProtoId);
    // Only the first attribute entry decides the suffix. With {1, 4, 30} it is added if the kind's
    // `abandoned` is 4, and left out if that is 2; other values than 2 and 4 never add it.
    if (first.size() >= 3 && (first[1] == 4 || first[1] == 2) && kind && first[1] == kind->abandoned)
      suffix = fmt::format("  ({})", SkillPageParts::Text("-1005477"));
  }
  const std::string text = data.esotericSkill
                               ? fmt::format("{}：{}{}", data.esotericSkill->esoteric_name, data.esotericSkill->prop_explain, suffix)
                               : std::string();
  // IsShowHX accepts a null pet or skill and answers false, which hides the core mark.
  ShowDescription(text, IsShowHX(pet, data.esotericSkill));
  RefreshShowItemInfo(&data);
  templateparts::Show(item_tip_tran.get(), false);
  if (SceneObject* row = data.tran.get()) templateparts::Show(row->Find("bg/choose"), true);
}

void EsotericList::ShowDescription(const std::string& text, bool core) {
  templateparts::SetLabel(item_info_text.get(), text);
  templateparts::Show(item_info_tip.get(), core);
  // The mark is placed only while it is shown, so hiding it leaves its old position until the next
  // core skill.
  if (!core || !item_info_text || !item_info_tip) return;
  auto* rect = item_info_text->GetComponent<engine::RectTransform>();
  auto* label = item_info_text->GetComponent<engine::Text>();
  auto* mark = item_info_tip->GetComponent<engine::RectTransform>();
  if (!rect || !label || !mark) return;
  // The new text has to be laid out before its width is measured. With the text at x 20 and a
  // preferred width of 140 the mark goes to x 165, and its y is kept.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  const engine::Vector2 at = mark->anchoredPosition();
  mark->SetAnchoredPosition({rect->anchoredPosition().x + label->preferredWidth() + 5, at.y});
}

void EsotericList::RefreshShowItemInfo(const SaveEsotericSkillData* data) {
  // The buttons are set only by a selection or a row's count change; the
  // guard keeps a missing record from being read.
  if (!data) return;
  // The three conditions exclude each other, so one button is shown for any record. Learned wins
  // over the count; an unlearned skill offers "get" at 0 books and "study" from 1 on.
  templateparts::Show(btn_have_study.get(), data->IsHaveStudy);
  templateparts::Show(btn_get.get(), !data->IsHaveStudy && data->max < 1);
  templateparts::Show(btn_study.get(), !data->IsHaveStudy && data->max >= 1);
}

void EsotericList::OnStudy() {
  Pet* pet = Shown();
  if (!pet) {
    Qz::Logger::Log("WinPetSkillEsotericDetailed Start pet is null!!!");
    return;
  }
  if (!selected || *selected >= save_esoteric_skill_data_list.size()) {
    Qz::Logger::Log("没有选中的技能");
    return;
  }
  const auto& data = save_esoteric_skill_data_list[*selected];
  if (data.IsHaveStudy) {
    templateparts::Tip(SkillPageParts::Text("20034"), 2);
    return;
  }
  WinPet* hub = winPet.get();
  auto* page = hub ? hub->GetWinPlug<WinPetMainSkill>() : nullptr;
  if (!page) {
    Qz::Logger::Log("SendPetSetMcSkillLockData locks is null");
    return;
  }
  // The price depends on the lock flags set on the main skill page, the same flags that SendPair
  // sends.
  const int32_t locks = WinPetMainSkill::SearchSkillEsotericLockItemNum(page->esoteric_study_skill_locks);
  const int64_t price = WinPetMainSkill::LockPrice(locks);
  // A missing user is handled like a shortage. A balance equal to the price is enough: 100
  // diamonds pay a price of 100.
  if (!Model::User::Me || Model::User::Me->Diamond < price) {
    if (auto manager = WindowManager::Instance()) manager->DiamondShortageJumpRecharge();
    return;
  }
  // Both ids are copied now because the confirmation arrives later, when the selection or the
  // whole list may have changed. The skill that was asked about is then the one learned.
  const int64_t petId = pet->Id;
  const int32_t skillId = data.esotericSkill->esoteric_id;
  // Without locks there is nothing to pay for them, so the learn goes out without a question.
  if (locks == 0) {
    SendPair(petId, skillId);
    return;
  }
  auto manager = WindowManager::Instance();
  if (!manager) return;
  MessageBox* box = manager->ShowMessageBox(SkillPageParts::Text("-300016"), Localization::StrFormat("-1005484", locks, price),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  // Only the OK button gets an action here, so closing the box any other way sends nothing from
  // this code.
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<EsotericList>(this), [this, petId, skillId] {
                            SendPair(petId, skillId);
                          }));
}

void EsotericList::SendPair(int64_t petId, int32_t skillId) {
  // Page and controller are looked up again, since the call may come from the box well after
  // OnStudy made its checks.
  WinPet* hub = winPet.get();
  auto* page = hub ? hub->GetWinPlug<WinPetMainSkill>() : nullptr;
  NDCPet* controller = modelPet.get();
  if (!page || !controller) {
    Qz::Logger::Log("SendPetSetMcSkillLockData locks is null");
    return;
  }
  Pb::Pet_SetMcSkillLockData locks;
  locks.set_petid(static_cast<int32_t>(petId));
  // Unlocked slots are sent too, so that the position in the message tells the slot: {false, true,
  // false} goes out as three entries.
  for (bool on : page->esoteric_study_skill_locks) locks.add_lockdata(on);
  // The flags and the learn go back to back: the server reads the learn
  // with the flags it holds.
  controller->SendPetSetMcSkillLockData(locks);
  Pb::Pet_LearnMCSkill learn;
  learn.set_id(static_cast<int32_t>(petId));
  learn.set_mcskillid(skillId);
  controller->SendPetLearnMCSkill(learn);
}
