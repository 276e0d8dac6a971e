/*
 * Walks the player through the equipment and crystal pages of the pet window, one pointed control
 * at a time. Once the shared start has led to the pet window, WaitPetWinOpen points at the first
 * button. From there a tap handler passes the tap on, checks whether that closed the guide, and
 * starts the next routine, which waits for its page. Pages needed by later steps are kept in Refs,
 * since they can vanish between two taps.
 */
#include "guides/scripts/PetGuidesEquipment.h"

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/WinGuide.h"
#include "home/WinHome.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/WinPetCrystalZ.h"
#include "pets/skills/WinPetCrystalZDetail.h"
#include "pets/skills/WinPetCrystalZIntensifyInfo.h"
#include "pets/skills/WinPetEquipment.h"
#include "pets/skills/WinPetEquipmentLvUp.h"
#include "pets/skills/WinPetEquipmentSingleDetails.h"
#include "pets/skills/WinPetEquipmentStrengthen.h"
#include "pets/skills/WinWinPetEquipmentStrengthenMaterial.h"
#include "ui/windows/WindowManager.h"

namespace {

// Whether a page plug of the pet window counts as there.
template <class T>
T* EquipmentPlug(WinPet* pet) {
  T* page = pet ? pet->GetWinPlug<T>() : nullptr;
  // The requires test is settled at compile time: a page type with isInited counts as there only
  // once that is true, and a type without it counts as soon as the plug exists.
  if constexpr (requires { page->isInited; }) {
    if (page && !page->isInited) return nullptr;
  }
  return page;
}

}  // namespace

// --- 32 ---

HalidomGuide::HalidomGuide(Row row) : PetHudGuide(std::move(row)) { hud.lookUpAfterSlide = false; }

void HalidomGuide::Start() {
  PetHudGuide::Start();
  if (closed()) return;
  // The two listeners are added only for a start that went through; on false there is nothing left
  // to do here.
  if (!StartFromHome()) return;
  ListenHomeHidden();
  ListenFocusWinPet();
}

void HalidomGuide::Step(engine::Component* page, const char* path, const char* talk, std::function<void()> next,
                        int force) {
  // Looked up when the step begins, not when the chain is written, so a nested step sees the page
  // as the earlier tap left it.
  engine::SceneObject* control = Under(page, path);
  if (!control) {
    CompleteAndClose();
    return;
  }
  // Passing the tap on can close the guide, so next runs only while it is still open. An empty
  // next ends the chain without closing anything.
  Point(control, talk, kTalkPos, [this, next = std::move(next)](engine::PointerEventData&) {
    PassOn();
    if (!closed() && next) next();
  }, force);
}

engine::Routine HalidomGuide::WaitPetWinOpen() {
  co_await AwaitPetWindow();
  // The guide can end while the shared wait runs, so this is tested before winpet is used.
  if (closed()) co_return;
  co_await engine::WaitForSeconds(1);
  ListenReturnHome();
  engine::SceneObject* equip = Under(winpet.get(), kEquip, true);
  if (!equip) {
    CompleteAndClose();
    co_return;
  }
  // With the red point on, the path is the equipment page, the details page with wear true, then
  // the details page with wear false. Without it the walk begins at the last of these.
  Point(equip, "-1004554", kTalkPos, [this](engine::PointerEventData&) {
    PassOn();
    if (closed()) return;
    // A pet with its equipment red point wears a piece first.
    if (winpet && winpet->RPPCheckPetEquip())
      Restart("waiteforWinPetEquipment", WaiteforWinPetEquipment());
    else
      Restart("waiteForEquipmentDetailRight", WaiteForEquipmentDetail(false));
  });
}

// Waits about a second at a time for the page: it stands in `into`.
#define MIRVALE_POLL_PAGE(T, into)                    \
  do {                                                \
    for (;;) {                                        \
      co_await engine::WaitForSeconds(1);             \
      if (T* page = EquipmentPlug<T>(winpet.get())) { \
        into = engine::Ref<engine::Component>(page);  \
        break;                                        \
      }                                               \
      if (!winpet) co_return;                         \
      co_await engine::NextFrame{};                   \
    }                                                 \
  } while (false)

engine::Routine HalidomGuide::WaiteforWinPetEquipment() {
  WinPetEquipment* page = nullptr;
  // Null stands for a missing page and, where the type has isInited, for one that is not ready, so
  // the first piece is asked for only after both are settled.
  while (!(page = EquipmentPlug<WinPetEquipment>(winpet.get()))) {
    // The pet window gone: the wait ends; the way home completes the guide.
    if (!winpet) co_return;
    co_await engine::NextFrame{};
  }
  engine::SceneObject* first = page->GetFirstEquipment();
  if (!first) {
    CompleteAndClose();
    co_return;
  }
  Point(first, "-1004555", kTalkPos, [this](engine::PointerEventData&) {
    PassOn();
    if (closed()) return;
    HideAll();
    Restart("waiteForEquipmentDetail", WaiteForEquipmentDetail(true));
  });
}

engine::Routine HalidomGuide::WaiteForEquipmentDetail(bool wear) {
  // The macro can co_return out of this routine when the pet window is gone, so code below it must
  // not be counted on to run. When it does run, details_ holds the page.
  MIRVALE_POLL_PAGE(WinPetEquipmentSingleDetails, details_);
  // The page serves two steps. With wear true the install tap starts this routine again with
  // false, which then points at the level-up button.
  if (wear) {
    Step(details_.get(), "BG/ButtonGroup/BT_Install/BT_Install", "-1004556",
         [this] { Restart("waiteForEquipmentDetailRight", WaiteForEquipmentDetail(false)); });
    co_return;
  }
  Step(details_.get(), "BG/ButtonGroup/BT_LvUp/BT_LvUp", "-1004557",
       [this] { Restart("waiteForPetEquipmentLvUp", WaiteForPetEquipmentLvUp()); });
}

engine::Routine HalidomGuide::WaiteForPetEquipmentLvUp() {
  // Each check comes after a full second: a page that is ready after 1.5 seconds is taken at the
  // second check, a little past 2 seconds.
  MIRVALE_POLL_PAGE(WinPetEquipmentLvUp, lvUp_);
  // Three taps over two pages: level up, close that page, then strengthen on the details page.
  // details_ was filled by the routine before; if that page has gone meanwhile, Step completes the
  // guide.
  Step(lvUp_.get(), "BG/BT_LvUp", "-1004558", [this] {
    Step(lvUp_.get(), "BG/Title/BT_Close", "-1004559", [this] {
      Step(details_.get(), "BG/ButtonGroup/BT_Strengthen/BT_Strengthen", "-1004561",
           [this] { Restart("waiteForPetEquipmentStrengthen", WaiteForPetEquipmentStrengthen()); });
    });
  });
}

engine::Routine HalidomGuide::WaiteForPetEquipmentStrengthen() {
  MIRVALE_POLL_PAGE(WinPetEquipmentStrengthen, strengthen_);
  // The material slot's tap opens the chooser; a chosen material is spent
  // only through the strengthen page's own button and confirmation.
  Step(strengthen_.get(), "BG/Bottom/BG/Bt_ConsumeProp1", "-1004562",
       [this] { Restart("waiteForPetEquipmentStrengthenMaterial", WaiteForPetEquipmentStrengthenMaterial()); });
}

engine::Routine HalidomGuide::WaiteForPetEquipmentStrengthenMaterial() {
  MIRVALE_POLL_PAGE(WinWinPetEquipmentStrengthenMaterial, material_);
  // material_ is typed as a plain Component, and GetFirstEquipment needs the real class. An empty
  // Ref casts to null and so ends like a chooser without material.
  auto* chooser = dynamic_cast<WinWinPetEquipmentStrengthenMaterial*>(material_.get());
  engine::SceneObject* first = chooser ? chooser->GetFirstEquipment() : nullptr;
  if (!first) {
    CompleteAndClose();
    co_return;
  }
  Point(first, "-1004563", kTalkPos, [this](engine::PointerEventData&) {
    PassOn();
    if (closed()) return;
    // Cast anew inside the handler: the tap comes long after the routine has finished, and its
    // local pointer could be stale by then.
    auto* chooser = dynamic_cast<WinWinPetEquipmentStrengthenMaterial*>(material_.get());
    if (!chooser) {
      CompleteAndClose();
      return;
    }
    if (!chooser->isInited) return;
    // After the confirm button the chain returns to the strengthen page for its own button and its
    // close, and then to the pet window's back button.
    Step(chooser, "BG/Bottom/BT_Determine", "-1004564", [this] {
      Step(strengthen_.get(), "BG/BT_Strengthen", "-1004565", [this] {
        Step(strengthen_.get(), "BG/Title/BT_Close", "-1004566", [this] {
          engine::SceneObject* back = Under(winpet.get(), kPetBack);
          if (!back) {
            CompleteAndClose();
            return;
          }
          // The 0 turns forcing off for this last step. The handler passes nothing on; it only
          // reports and ends the guide.
          Point(back, "-1004567", kTalkPos, [this](engine::PointerEventData&) { CompleteAndClose(); }, 0);
        });
      });
    });
  });
}

#undef MIRVALE_POLL_PAGE

// --- 29 ---

ZCrystalGuide::ZCrystalGuide(Row row) : PetHudGuide(std::move(row)) { hud.lookUpAfterSlide = false; }

void ZCrystalGuide::Start() {
  PetHudGuide::Start();
  if (closed()) return;
  if (!StartFromHome()) return;
  ListenHomeHidden();
  ListenFocusWinPet();
}

engine::Routine ZCrystalGuide::WaitPetWinOpen() {
  co_await AwaitPetWindow();
  if (closed()) co_return;
  co_await engine::WaitForSeconds(1);
  engine::SceneObject* crystal = Under(winpet.get(), kCrystal, true);
  if (!crystal) {
    CompleteAndClose();
    co_return;
  }
  // Added only once the crystal button is found; without it the guide has already ended above.
  ListenReturnHome();
  Point(crystal, "-1004587", {-232, 59}, [this](engine::PointerEventData&) {
    PassOn();
    if (!closed()) Restart("WaiteforWinPetCrystalZ", WaiteforWinPetCrystalZ());
  });
}

engine::Routine ZCrystalGuide::WaiteforWinPetCrystalZ() {
  // Looked up once a frame. An empty winpet counts as a page that is not there yet, so the wait
  // goes on.
  WinPetCrystalZ* page = nullptr;
  while (!(page = winpet ? winpet->GetWinPlug<WinPetCrystalZ>() : nullptr)) co_await engine::NextFrame{};
  // Kept for the next routine, which starts after the tap and can no longer see this local.
  crystalPage_ = engine::Ref<engine::Component>(page);
  engine::SceneObject* use = Under(page, "bg/bg/menu1/btn_use");
  if (!use) {
    CompleteAndClose();
    co_return;
  }
  Point(use, "-1004586", {-232, 59}, [this](engine::PointerEventData&) {
    PassOn();
    if (!closed()) Restart("WaitGetNoWearZCrystalCell", WaitGetNoWearZCrystalCell());
  });
}

engine::Routine ZCrystalGuide::WaitGetNoWearZCrystalCell() {
  engine::SceneObject* slot = nullptr;
  for (;;) {
    // The page is read from the Ref on each pass, so one that has gone gives null instead of a
    // stale pointer. The loop leaves only with a slot in hand.
    auto* page = dynamic_cast<WinPetCrystalZ*>(crystalPage_.get());
    if (page && (slot = page->GetNoWearZCrystalCell())) break;
    co_await engine::WaitForEndOfFrame{};
  }
  Point(slot, "-1005510", {-232, 59}, [this](engine::PointerEventData&) {
    PassOn();
    if (closed()) return;
    // The pointer is taken away at once, because the detail page may need some frames before there
    // is something new to point at.
    HideAll();
    Restart("WaiteForZcrystaldetail", WaiteForZcrystaldetail());
  });
}

engine::Routine ZCrystalGuide::WaiteForZcrystaldetail() {
  WinPetCrystalZDetail* detail = nullptr;
  while (!(detail = winpet ? winpet->GetWinPlug<WinPetCrystalZDetail>() : nullptr)) co_await engine::NextFrame{};
  engine::SceneObject* strengthen = Under(detail, "bg/btn1");
  if (!strengthen) {
    CompleteAndClose();
    co_return;
  }
  Point(strengthen, "-1005511", {-409, -180}, [this](engine::PointerEventData&) {
    PassOn();
    if (closed()) return;
    HideAll();
    Restart("waiteWinPetCrystalZIntensifyInfo", waiteWinPetCrystalZIntensifyInfo());
  });
}

engine::Routine ZCrystalGuide::waiteWinPetCrystalZIntensifyInfo() {
  WinPetCrystalZIntensifyInfo* info = nullptr;
  for (;;) {
    WindowManager* windows = WindowManager::Instance().get();
    // This is a window of its own and not a plug of the pet window, so the window manager is asked
    // for it.
    if ((info = windows ? windows->GetWindow<WinPetCrystalZIntensifyInfo>() : nullptr)) break;
    co_await engine::NextFrame{};
  }
  intensify_ = engine::Ref<engine::Component>(info);
  engine::SceneObject* list = Under(info, "bg1/scroll/list");
  // The list's entries are its shown rows (its hidden row template is none).
  std::vector<engine::SceneObject*> entries;
  // A missing list gives no entries and so completes below. A hidden template with three shown
  // rows gives three entries, and the first is pointed at; a template with one shown row gives one
  // entry, and the guide ends as done.
  for (int i = 0; list && i < list->childCount(); ++i)
    if (engine::SceneObject* row = list->GetChild(i); row && row->activeSelf()) entries.push_back(row);
  // One material or none: nothing to choose between.
  if (entries.size() <= 1) {
    CompleteAndClose();
    co_return;
  }
  Point(entries.front(), "-1005512", {-386, -150}, [this](engine::PointerEventData&) {
    PassOn();
    if (closed()) return;
    // Looked up at the tap, through the Ref, because the routine that found the window has ended
    // by then.
    engine::SceneObject* button = Under(intensify_.get(), "bg0/mune1/btn_intensify");
    Point(button, "-1005513", {71, -150}, [this](engine::PointerEventData&) {
      PassOn();
      if (closed()) return;
      // A talk without a new pointer; the next routine lets two seconds pass before it points at
      // the close button.
      Talk({71, -150}, "-1005514");
      Restart("CloseWinPetCrystalZIntensifyInfo", CloseWinPetCrystalZIntensifyInfo());
    });
  });
}

engine::Routine ZCrystalGuide::CloseWinPetCrystalZIntensifyInfo() {
  co_await engine::WaitForSeconds(2);
  // The window can be closed during those two seconds. Nothing is then left to point at, and the
  // guide ends as done.
  if (!intensify_) {
    CompleteAndClose();
    co_return;
  }
  engine::SceneObject* close = Under(intensify_.get(), "bg0/close");
  Point(close, "-1004567", {370, 0}, [this](engine::PointerEventData&) {
    PassOn();
    if (closed()) return;
    // The back button is the player's: forced or not, the guide only ends.
    Point(Under(winpet.get(), kPetBack), "-1004567", {-312, 129},
          [this](engine::PointerEventData&) { CompleteAndClose(); });
  });
}
