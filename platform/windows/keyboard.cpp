/*
 * Builds the lParam of key messages, tracks which keys are down and turns virtual keys into
 * characters for a US layout. The scan code lookup feeds keyMessageParam, while characterOf reads
 * Shift and Control from a KeyboardState. That state changes only through noteTaken, so key
 * messages have to be noted in the order they are taken for the characters to come out right.
 */
#include "keyboard.h"

namespace platform::windows {
namespace {

// Sits just above the scan code byte, so the shift by 16 in keyMessageParam puts it at bit 24, the
// extended-key flag.
constexpr LPARAM extendedKey = 0x100;

struct ScanCode {
  UINT virtualKey;
  LPARAM code;
};

// Set-1 scan codes of a PC keyboard; extendedKey marks the keys of the extra block.
const ScanCode otherScanCodes[] = {
    {'0', 0x0B},
    {VK_ESCAPE, 0x01},
    {VK_BACK, 0x0E},
    {VK_TAB, 0x0F},
    {VK_RETURN, 0x1C},
    {VK_CONTROL, 0x1D},
    {VK_SHIFT, 0x2A},
    {VK_MENU, 0x38},
    {VK_SPACE, 0x39},
    {VK_CAPITAL, 0x3A},
    {VK_F11, 0x57},
    {VK_F12, 0x58},
    {VK_HOME, extendedKey | 0x47},
    {VK_UP, extendedKey | 0x48},
    {VK_PRIOR, extendedKey | 0x49},
    {VK_LEFT, extendedKey | 0x4B},
    {VK_RIGHT, extendedKey | 0x4D},
    {VK_END, extendedKey | 0x4F},
    {VK_DOWN, extendedKey | 0x50},
    {VK_NEXT, extendedKey | 0x51},
    {VK_INSERT, extendedKey | 0x52},
    {VK_DELETE, extendedKey | 0x53},
};

LPARAM scanCodeOf(UINT virtualKey) {
  // Letters in the order A to Z.
  static const BYTE letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                   0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (virtualKey >= 'A' && virtualKey <= 'Z') return letters[virtualKey - 'A'];
  // The digit row runs from 1 to 9, so '5' gives 0x06; '0' comes after 9 and has its own entry in
  // the table.
  if (virtualKey >= '1' && virtualKey <= '9') return 0x02 + (virtualKey - '1');
  if (virtualKey >= VK_F1 && virtualKey <= VK_F10) return 0x3B + (virtualKey - VK_F1);
  for (const ScanCode& scanCode : otherScanCodes) {
    if (scanCode.virtualKey == virtualKey) return scanCode.code;
  }
  // An unlisted key still gets a message, with scan code 0.
  return 0;
}

}  // namespace

LPARAM keyMessageParam(UINT virtualKey, bool down, bool repeat) {
  // VK_LEFT, 0x14B here, gives 0x014B0001. Releasing VK_ESCAPE gives 0x00010001 with bits 30 and
  // 31 added, 0xC0010001.
  LPARAM param = 1 | scanCodeOf(virtualKey) << 16;
  if (!down || repeat) param |= LPARAM{1} << 30;
  if (!down) param |= LPARAM{1} << 31;
  return param;
}

void KeyboardState::noteTaken(const MSG& message) {
  // Keeps the index within the 256 entries of `down`.
  if (message.wParam >= 256) return;
  if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) down[message.wParam] = true;
  if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) down[message.wParam] = false;
}

WPARAM characterOf(UINT virtualKey, const KeyboardState& keys) {
  bool shift = keys.isDown(VK_SHIFT);
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    // Control wins over Shift and gives a control character: Control with C is 3.
    if (keys.isDown(VK_CONTROL)) return virtualKey - 'A' + 1;
    return shift ? virtualKey : virtualKey - 'A' + 'a';
  }
  // The string is indexed by digit, starting at 0, so Shift with 2 gives '@'.
  if (virtualKey >= '0' && virtualKey <= '9') return shift ? ")!@#$%^&*("[virtualKey - '0'] : virtualKey;
  switch (virtualKey) {
    case VK_SPACE:
    case VK_RETURN:
    case VK_BACK:
    case VK_TAB:
    case VK_ESCAPE:
      return virtualKey;
    default:
      return 0;
  }
}

}  // namespace platform::windows
