// Key codes the game sees.
#pragma once

namespace eng {

// Back is what Escape, Backspace and the Android back key all report.
enum class KeyCode { Unknown = 0, Back = 6, Menu = 15 };

}  // namespace eng
