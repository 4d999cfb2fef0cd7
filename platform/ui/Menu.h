#pragma once
// Pop-up menus: built item by item, shown at a point of the screen until the
// user picks an item or dismisses the menu (Esc, a click elsewhere). Texts
// are in the code page; '&' marks the letter that picks an item from the
// keyboard.
#include <cstdint>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/Wnd.h"

using UINT_PTR = std::uintptr_t;

// Item flags.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MFT_RADIOCHECK = 0x0200;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// TrackPopupMenu flags. The menu's top left corner is at the point.
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
 public:
  CMenu() = default;
  ~CMenu() { DestroyMenu(); }
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  // An item (MF_STRING with its command and text) or a separator.
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
  // Marks the item `check` of the commands first..last with a bullet and
  // clears the others of the range.
  BOOL CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags = MF_BYCOMMAND);
  UINT GetMenuItemCount() const { return static_cast<UINT>(m_items.size()); }

  // Shows the menu at screen point (x, y), owned by wnd, and waits until it
  // closes. With TPM_RETURNCMD: the command picked, 0 for none. Otherwise
  // the command picked is sent to wnd as WM_COMMAND once the menu has
  // closed (unless TPM_NONOTIFY), and the result is TRUE when the menu was
  // shown. Opened from the keyboard, the menu starts with its first item
  // that can be picked selected.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, LPCRECT rect = nullptr);

 private:
  struct Item {
    UINT flags;
    UINT_PTR id;
    CString text;
  };
  std::vector<Item> m_items;
  bool m_created = false;
};
