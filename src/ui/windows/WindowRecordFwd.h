#pragma once
// The window record's names without the window manager: the record
// (WindowInfo, in WindowInfo.h), the callback that receives an opened window
// and the layers windows live on. Headers that hold a record or pass a
// callback include this; code that opens windows includes WindowManager.h,
// which names the same types as WindowManager::WindowInfo,
// WindowManager::Winopencallback and WindowManager::WindowLayer.
#include "engine/core/Delegate.h"

class MainWin;
class WindowInfo;

enum class WindowLayer : int { SceneUI = 0, NormalUI = 1, IndependentUI = 2, Top = 3, FloatUI = 4, All = 5 };

// Receives the opened window (none when the attached class is not a MainWin).
using Winopencallback = engine::Delegate<void(MainWin*)>;
