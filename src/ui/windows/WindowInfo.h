#pragma once
// WindowInfo (also named WindowManager::WindowInfo): the window record. A small builder that names
// the window class, the bundle and template it is built from, the layer it
// lives on, the parameter it receives and a few display flags, and that
// opens the window once per class:
//
//   WindowManager::Instance()->CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet)
//       ->SetParam(std::any(3)).SetFullScreen(true).Open();
//
// Ownership: records are shared (std::shared_ptr); the manager's
// _winInfoList holds each listed record, the caller may keep its own. A
// record is listed from the moment its open is asked until its window
// closes; the list membership decides whether a second open of the class is
// ignored and whether a load that finishes after a close is dropped.
//
// Opening: from the template cache (always-cached classes) at once,
// otherwise by an asynchronous load run on "Main". Under publication review
// a template whose name is in WindowManager::reviewUIWin is looked for in
// "review_ui" first and in its own bundle when "review_ui" lacks it. The
// window object is named after the template, gets an instance of the class
// attached (OnInit(param), then OnInitCurrency() for a MainWin), is placed
// with SetWindowLayer, the open callback runs, and "FocusMainWindowChanged"
// is broadcast.
//
// A record with an empty bundle or template name, or with a class that is
// not registered, fails its open at once with an error line and is not
// listed, so it never blocks later opens of its class.
//
// A template that does not load (its bundle missing or damaged, or the
// bundle without it) ends the open with an error line: no window, no
// callback, and the record is unlisted so a later open of the class can try
// again.
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowRecordFwd.h"

namespace engine {
class SceneObjectTemplate;
}
class WindowManager;

class WindowInfo : public std::enable_shared_from_this<WindowInfo> {
 public:
  using Template = std::shared_ptr<engine::SceneObjectTemplate>;

  // Classes whose templates stay cached for the whole run once loaded.
  static const std::unordered_set<std::string> alwaysCacheWin;

  WindowInfo(std::string bundle, std::string asset, std::string type);

  // --- Setters (chain) ---
  WindowInfo& SetOpenWindowCallBack(Winopencallback c);
  WindowInfo& SetLayer(WindowLayer l);
  WindowInfo& SetStopLowLayerEvent(bool stop);
  WindowInfo& SetShowCoverBack(bool isShow);
  WindowInfo& SetParam(std::any o);
  WindowInfo& SetShowDisplay(bool isShow);
  WindowInfo& SetFullScreen(bool fullscreen);

  // --- Properties ---
  const std::string& Type() const { return _type; }
  void SetType(std::string type) { _type = std::move(type); }
  const std::string& Bundle() const { return _bundle; }
  void SetBundle(std::string bundle) { _bundle = std::move(bundle); }
  const std::string& Asset() const { return _asset; }
  void SetAsset(std::string asset) { _asset = std::move(asset); }
  const Winopencallback& _Callback() const { return _callback; }
  void Set_Callback(Winopencallback callback) { _callback = std::move(callback); }
  WindowLayer Layer() const { return _layer; }
  MainWin* Win() const { return _win.get(); }
  void SetWin(MainWin* win) { _win = win; }
  bool Stop_low_layer_event() const { return _stop_low_layer_event; }
  void SetStop_low_layer_event(bool stop) { _stop_low_layer_event = stop; }
  float Open_time() const { return _open_time; }
  void SetOpen_time(float time) { _open_time = time; }
  bool Show_cover_back() const { return _show_cover_back; }
  const std::any& Param() const { return _param; }
  bool Display() const { return _display; }
  bool FullScreen() const { return FullScreen_; }

  // --- Operations ---
  // Opens the window once per class; returns at once.
  void Open();
  // Opens the window from a template the caller holds.
  void Open(const Template& asset);
  // Open() as a routine that ends once the window is open (or the open
  // failed or was ignored). Never uses the review bundle.
  engine::Routine OpenIterator();
  // Closes the window, or withdraws the record while its template loads.
  void Close();

  // Whether this record is in the manager's list.
  bool IsListed() const;

 private:
  // Steps 1-3 of Open(): false when the open is ignored, failed or done
  // from the cache; true when the template has to be loaded.
  bool BeginOpen();
  // A finished load from the record's own bundle.
  void OnTemplateLoaded(const Template& asset);
  // A finished load from "review_ui"; falls back to the own bundle.
  void OnReviewTemplateLoaded(const Template& asset);
  void LoadFromOwnBundle();
  friend class WindowManager;
  void Unlist();
  // Makes the window, a copy of the loaded `asset`; then OnInit, placing,
  // the open callback and the broadcast.
  void Present(WindowManager& manager, const engine::SceneObjectTemplate& asset);

  std::string _type;
  std::string _bundle;
  std::string _asset;
  Winopencallback _callback;
  WindowLayer _layer = WindowLayer::NormalUI;
  engine::Ref<MainWin> _win;
  bool _stop_low_layer_event = true;
  bool _show_cover_back = true;
  std::any _param;
  bool _display = true;
  bool FullScreen_ = false;
  float _open_time = 0;
};
