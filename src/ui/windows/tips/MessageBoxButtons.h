#pragma once
// The button sets of a message box, apart from the box so that the window
// manager can take one without the box's class.

enum class MessageBoxButtonType : int { MB_OK = 0, MB_CANCEL = 1, MB_OKCANCEL = 2, MB_CLOSEONLY = 3, MB_OKONLY = 4 };
