#pragma once
// The mailbox's two cells of the social window.
//
// emailitem: one mail of the list (a copy of "item"): the title (a template
// mail's localized title, or its own), the day it was sent ("2024-3-7" in
// the local time zone), the unread and attachment marks. A tap selects it
// and asks for the whole mail through ReadEmail; one cell is selected for
// the whole list (CurrentSelected, cleared when a social window starts).
//
// EmailAttachItem: one attachment of the shown mail (a copy of "grid"): the
// count, the icon and quality frame by attachment kind (dress 4, mount 5,
// item 6, pet 7 with "_b" for a heterochrome pet, pet prototype 9 with the
// wild mark for an adult, any other kind a prop row), and a tap that opens
// the ways to get the item.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Text;
}
namespace Model {
class SimpleMail;
class MailAttach;
}  // namespace Model

class emailitem : public MainWin {
 public:
  static constexpr const char* kClassName = "emailitem";
  using ReadEmailHandler = std::function<void(int32_t)>;

  std::shared_ptr<Model::SimpleMail> simpleMail;
  engine::Ref<engine::SceneObject> thisBtn, icon_off, icon_on, title, time, tip, Choosed, isAttach;
  std::vector<ReadEmailHandler> ReadEmail;
  static inline engine::Ref<emailitem> CurrentSelected;

  void ShowInit();
  void UpdateIconState();
  void Onclick();
  // Selected without touching the previously selected cell.
  void SetDefault();
  // "{0}-{1}-{2}": year, month and day of the local send time, no padding.
  static std::string DayText(int64_t sendTime);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindParts();
};

class EmailAttachItem : public MainWin {
 public:
  static constexpr const char* kClassName = "EmailAttachItem";

  engine::Ref<engine::SceneObject> imagebox, icon, pet_icon;
  bool isPetIcon = false;
  engine::Ref<engine::Text> count;
  engine::Ref<engine::SceneObject> Isyesheng;
  std::shared_ptr<Model::MailAttach> mailAttach;
  int32_t ItemType = 0;
  int32_t ID = 0;

  void SetmailAttach(std::shared_ptr<Model::MailAttach> Attach) { mailAttach = std::move(Attach); }
  void UpdateCell();
  // What UpdateCell chose: the icon's asset name and the quality (1 without a row).
  std::string iconName;
  int32_t quality = 1;

 protected:
  void Start() override;
};
