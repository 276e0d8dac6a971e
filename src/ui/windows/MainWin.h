#pragma once
// MainWin: the base of every window the window manager opens. A window has
// its own record in the manager's list, optional plug-in pages (WinPlug)
// loaded from bundles by template name and attached to a node of its own,
// an optional currency bar, and a close sequence that runs once:
//   WinBase::Close - OnCloseDelegate - the currency bar slides away -
//   WindowManager::CloseWindow (record out, cover moved, object destroyed,
//   "FocusMainWindowChanged") - the remaining windows' currency bars are
//   restored - "WinClose" is broadcast with the window.
//
// Plug-ins are listed in winPlugs in attaching order and leave the list when
// they close; a plug-in whose template arrives after its host was destroyed
// is never created (the load runs on the host).
//
// The refresh listeners (RefreshUIInfoEvent) are shared by all windows: a
// window that adds one removes it when it is destroyed.
//
// Threads: main thread only.

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "net/EventKey.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowFilesFwd.h"

class WinPlug;

class MainWin : public WinBase {
 public:
  using WinplugCompleted = engine::Delegate<void(WinPlug*)>;
  using RefreshUIInfoDelegate = engine::Delegate<void()>;

  static constexpr EventKey<MainWin*> kWinCloseEvent{"WinClose"};
  // The currency bar (a plug of the HUD, "WinCurrency") as the framework and
  // the borrowing windows reach it: by these named calls.
  static constexpr const char* kMoveCurrencyCall = "MoveCurrency";        // a CurrencyLoan
  static constexpr const char* kMoveOutCall = "MoveOut";                  // no argument
  static constexpr const char* kAddBtnEventCall = "AddBtnEvent";          // no argument
  static constexpr const char* kChangeCurrencyCall = "ChangeCurrencyActiveByType";  // an int type
  // Lending the bar: the anchor it goes under and the currency type to show
  // (WinCurrency::CurrencyType's value; 0 shows gold).
  struct CurrencyLoan {
    engine::Ref<engine::SceneObject> anchor;
    int type = 0;
  };

  MainWin() = default;
  MainWin(const MainWin& other) : WinBase(other) {}

  // Reactions openers combine (+=): confirm and cancel, which a window
  // calls on its own confirm and cancel actions, and close, called once
  // when the window closes.
  engine::Event<> OnConfirmDelegate;
  engine::Event<> OnCancelDelegate;
  engine::Event<> OnCloseDelegate;
  static engine::Event<> RefreshUIInfoEvent;
  bool closedOrClosing = false;
  std::vector<engine::Ref<WinPlug>> winPlugs;
  // The currency bar this window shows (set by its own OnInitCurrency,
  // through BorrowCurrency); given back when the window closes or dies.
  engine::Ref<WinPlug> winCurrency;

  // The close sequence (once).
  void Close() override;
  // Called by the record right after the window is created; base: nothing.
  virtual void OnInit(std::any param);
  // Called after OnInit and when the window becomes the newest NormalUI
  // window again; base: nothing.
  virtual void OnInitCurrency();

  // The HUD's currency bar, or none (no HUD, or no bar yet).
  static WinPlug* FindHomeCurrency();
  // Borrows the HUD's currency bar under `anchor` showing `type` and keeps
  // it in winCurrency; false (nothing changes) without a bar.
  bool BorrowCurrency(engine::SceneObject* anchor, int type);

  // Loads template `asset` from `bundle` on this window (review rule as for
  // window records) and attaches it under `parent` (this window's node when
  // none) as a plug-in of class `type`; `winCompleted` gets the plug-in, or
  // none when the template is missing (logged "创建WinPlug失败,...") or the
  // class is not a plug-in.
  void AddWinPlug(BundlePath bundle, PlugWinFile asset, std::string type, engine::SceneObject* parent = nullptr,
                  WinplugCompleted winCompleted = {});
  template <class T>
  void AddWinPlug(BundlePath bundle, PlugWinFile asset, engine::SceneObject* parent = nullptr,
                  WinplugCompleted winCompleted = {});
  // Attaches a plug-in of class `type` to an existing object; none (logged
  // "<type> 未继承WinPlug!") when the class is not a plug-in.
  WinPlug* AddWinPlug(engine::SceneObject* obj, std::string type, WinplugCompleted winCompleted = {});
  // The first plug-in of exactly class T, or none.
  template <class T>
  T* GetWinPlug() const;
  void CloseWinPlug(WinPlug* winPlug);

  static void AddRefreshUIInfoListener(RefreshUIInfoDelegate fun);
  static void ReMoveRefreshUIInfoListener(RefreshUIInfoDelegate fun);
  static void RefreshUIInfo();

  static std::optional<std::string> GetBundlePathName(int path);
  static std::optional<std::string> GetMainWinFileName(int bundleFile);
  static std::optional<std::string> GetBundleFileName(int bundleFile);

  // Restores the currency bars after a window closed.
  static void UpdataCurrencyWenCloseWin();
  // Called before the window manager destroys a window's object: when the
  // HUD's bar is lent under that object (to the window or to a page of its
  // own that gives it back only when destroyed), it goes back to the HUD
  // first and its holders there forget it; a bar destroyed with its
  // borrower would leave the HUD without one for good.
  static void GiveBackCurrencyBefore(engine::SceneObject* dying);

 protected:
  // A window destroyed while it borrows the bar (scene change, tear-down)
  // gives it back.
  void OnDestroy() override;

 private:
  engine::Routine LoadWinPlug(std::string bundle, std::string asset, std::string type,
                              engine::Ref<engine::SceneObject> parent, WinplugCompleted winCompleted);
};

#include "ui/windows/WinPlug.h"

template <class T>
void MainWin::AddWinPlug(BundlePath bundle, PlugWinFile asset, engine::SceneObject* parent,
                         WinplugCompleted winCompleted) {
  AddWinPlug(bundle, asset, engine::detail::TypeOf<T>().name, parent, std::move(winCompleted));
}

template <class T>
T* MainWin::GetWinPlug() const {
  for (const auto& plug : winPlugs)
    if (WinPlug* live = plug.get(); live && typeid(*live) == typeid(T)) return static_cast<T*>(live);
  return nullptr;
}
