/*
 * Draws the rows of the mail list and the cells of a mail's attachments. Both get their data from
 * outside, possibly before Start: the drawing methods do nothing without it, and Start draws what
 * is already there. An emailitem tap moves the mark from the row in CurrentSelected to itself and
 * passes the mail's id to the ReadEmail handlers. An EmailAttachItem picks icon, quality and ID by
 * the attachment's type, and a tap opens the GetWay window for that ID.
 */
#include "social/mail/EmailCells.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/ItemBase.h"
#include "model/Mail.h"
#include "model/Pet.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "tables/ItemTables.h"
#include "tables/MountTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

#include "social/mail/SocialUi.h"
#include "ui/windows/WindowFiles.h"

namespace {

using namespace SocialUi;
using templateparts::NodeRef;
using templateparts::SetLabel;
using templateparts::Show;




}  // namespace

// --- emailitem ---

void emailitem::FindParts() {
  // Awake runs this, and ShowInit and SetDefault run it themselves when the parts are not there
  // yet, so both can be called before Awake.
  engine::SceneObject* root = gameObject();
  thisBtn = NodeRef(root, "Button");
  icon_off = NodeRef(root, "icon_Off");
  icon_on = NodeRef(root, "icon_On");
  title = NodeRef(root, "Text");
  time = NodeRef(root, "time");
  tip = NodeRef(root, "tip");
  Choosed = NodeRef(root, "Choosed");
  isAttach = NodeRef(root, "isAttach");
}

void emailitem::Awake() {
  MainWin::Awake();
  FindParts();
}

void emailitem::Start() {
  MainWin::Start();
  const engine::Ref<emailitem> self(this);
  // Without a "Button" child the whole row takes the tap.
  engine::SceneObject* target = thisBtn ? thisBtn.get() : gameObject();
  AddEventCallBack(target, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Onclick(); }), UIType::CommonButton);
  if (simpleMail) ShowInit();
}

// Month and day are not padded: month 3 and day 7 end the text in "-3-7".
std::string emailitem::DayText(int64_t sendTime) {
  const engine::DateTime local = Qz::Tools::TimeFromUnixstamp(sendTime);
  return Qz::Format("{0}-{1}-{2}", local.Year(), local.Month(), local.Day());
}

void emailitem::ShowInit() {
  if (!simpleMail) return;
  if (!title) FindParts();
  // A non-zero protoId takes the title from the mail table, with the row's own text when the
  // localization has none. Otherwise the mail brings its title, which is escaped so that markup in
  // it is shown as plain text.
  if (simpleMail->protoId != 0) {
    if (auto row = Config::MailContentData::GetMailContentData(simpleMail->protoId))
      SetLabel(title, Localization::GetString(row->MailTitle).value_or(row->MailTitle));
  } else {
    SetLabel(title, engine::RichText::Escape(simpleMail->title));
  }
  SetLabel(time, DayText(simpleMail->sendTime));
  UpdateIconState();
}

// Reads everything from simpleMail, so it can be called again after the mail was read or its
// attachment taken. The attachment mark goes out once isTaken is set.
void emailitem::UpdateIconState() {
  if (!simpleMail) return;
  Show(icon_off, !simpleMail->isRead);
  Show(tip, !simpleMail->isRead);
  Show(icon_on, simpleMail->isRead);
  Show(isAttach, simpleMail->hasAttach && !simpleMail->isTaken);
}

void emailitem::Onclick() {
  // A tap on the selected row does not call the handlers again.
  if (CurrentSelected.get() == this) return;
  if (emailitem* before = CurrentSelected.get()) Show(before->Choosed, false);
  // The selection moves before the handlers run, so a handler that looks at CurrentSelected finds
  // this row.
  CurrentSelected = engine::Ref<emailitem>(this);
  Show(Choosed, true);
  if (!simpleMail) return;
  // The id and the handler list are copied first, because a handler may change the list or this
  // row's mail while the loop runs.
  const int32_t id = simpleMail->id;
  const auto handlers = ReadEmail;
  for (const auto& handler : handlers)
    if (handler) handler(id);
}

// Marks the row without calling the ReadEmail handlers. It does not clear the mark of a row
// selected before; only Onclick does that.
void emailitem::SetDefault() {
  CurrentSelected = engine::Ref<emailitem>(this);
  if (!Choosed) FindParts();
  Show(Choosed, true);
}

// --- EmailAttachItem ---

void EmailAttachItem::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  imagebox = NodeRef(root, "Image");
  icon = NodeRef(root, "icon");
  pet_icon = NodeRef(root, "pet_icon");
  // All pictures stay hidden until UpdateCell has data and chooses between icon and pet_icon.
  for (auto* part : {&imagebox, &icon, &pet_icon}) Show(*part, false);
  if (engine::SceneObject* c = root->Find("Count")) count = engine::Ref<engine::Text>(c->GetComponent<engine::Text>());
  Isyesheng = NodeRef(root, "Isyesheng");
  UpdateCell();
  const engine::Ref<EmailAttachItem> self(this);
  // The callback reads ID at the tap, so it follows a later UpdateCell without being bound again.
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) {
                     if (auto* manager = WindowManager::Instance().get())
                       manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
                           ->SetParam(std::vector<int32_t>{ID})
                           .SetShowCoverBack(true)
                           .Open();
                   }),
                   UIType::Other);
}

void EmailAttachItem::UpdateCell() {
  if (!mailAttach) return;
  const Model::MailAttach& attach = *mailAttach;
  if (count) count->SetText(Qz::Format("{0}", GetNumToString(attach.num)));
  ItemType = static_cast<int32_t>(attach.type);
  isPetIcon = false;
  // Stays empty when the tables have no row for the id, which gives quality 1 and the frame "p_1"
  // below.
  std::optional<int32_t> rowQuality;
  auto fromProp = [&](int32_t id) {
    if (auto row = Config::PropData::GetItem(id)) {
      iconName = row->prop_icon;
      rowQuality = row->prop_quality;
    }
  };
  // Types 4 and 5 have tables of their own; the others look up their id in PropData. Types 6 and 7
  // take that id from the attached item or pet, or 0 when there is none.
  switch (ItemType) {
    case 4:
      if (const auto* row = Config::ClothesMainData::ClothesMainDataConfigDic.Find(attach.id); row && *row) {
        iconName = (*row)->prop_icon;
        rowQuality = (*row)->prop_quality;
      }
      ID = attach.id;
      break;
    case 5:
      if (auto row = Config::MountsMainData::GetMountData(attach.id)) {
        iconName = row->prop_icon;
        rowQuality = row->prop_quality;
      }
      ID = attach.id;
      break;
    case 6:
      ID = attach.item ? attach.item->ConfigID : 0;
      fromProp(ID);
      break;
    case 7:
      ID = attach.pet ? attach.pet->ProtoId : 0;
      fromProp(ID);
      // Needs the icon name that fromProp has just set: "pet_12" becomes "pet_12_b".
      if (attach.pet && attach.pet->isHeterochrome && !iconName.empty()) iconName = Qz::Format("{0}_b", iconName);
      isPetIcon = true;
      break;
    case 9:
      ID = attach.id;
      fromProp(ID);
      // Shown only when extra data is there and says the pet is no baby; without extra data it
      // stays hidden.
      Show(Isyesheng, attach.extraData.has_value() && !attach.extraData->isbaby());
      isPetIcon = true;
      break;
    default:
      ID = attach.id;
      fromProp(ID);
      break;
  }
  // A cell that showed type 9 before must lose this mark when it gets another type.
  if (ItemType != 9) Show(Isyesheng, false);
  quality = rowQuality.value_or(1);
  // A row-less attachment shows the count and the default frame only.
  engine::SceneObject* shown = (isPetIcon ? pet_icon : icon).get();
  // Hides the picture of the other kind, which may still be on from the cell's last attachment.
  Show(isPetIcon ? icon : pet_icon, false);
  if (shown && !iconName.empty()) {
    shown->SetActive(true);
    ChangeSpriteAsync("prop_icon", iconName, shown->GetComponent<engine::Image>());
  }
  if (engine::SceneObject* frame = imagebox.get()) {
    ChangeSpriteAsync("prop_quality", Qz::Format("p_{0}", quality), frame->GetComponent<engine::Image>());
    frame->SetActive(true);
  }
}
