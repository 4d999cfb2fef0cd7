#pragma once
// Drawing objects: the common base, handles and stock objects. A handle is
// a pointer to the object itself; an object whose contents were deleted (or
// never created) has no handle.
#include "platform/WinTypes.h"

class CGdiObject;
using HGDIOBJ = CGdiObject*;

class CGdiObject {
 public:
  enum class Kind { kFont, kPen, kBrush, kBitmap };

  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  virtual ~CGdiObject() = default;

  Kind GetKind() const { return m_kind; }
  // Null while the object holds nothing.
  HGDIOBJ GetSafeHandle() const { return m_created ? const_cast<CGdiObject*>(this) : nullptr; }
  operator HGDIOBJ() const { return GetSafeHandle(); }  // NOLINT: the class library's conversion
  // Releases the contents; stock objects cannot be deleted.
  BOOL DeleteObject();
  BOOL IsStock() const { return m_stock; }

  static CGdiObject* FromHandle(HGDIOBJ h) { return h; }

 protected:
  explicit CGdiObject(Kind kind) : m_kind(kind) {}
  void MarkCreated() { m_created = true; }
  virtual void ReleaseContents() = 0;

 private:
  friend BOOL DeleteObject(HGDIOBJ);
  friend HGDIOBJ GetStockObject(int);
  template <class T>
  friend T* AdoptAsHandle(T*);

  Kind m_kind;
  bool m_created = false;
  bool m_stock = false;
  // Made by a call that hands out a bare handle (GetIconInfo, LoadBitmap):
  // DeleteObject on the handle frees the object itself.
  bool m_handleOwned = false;
};

// Marks a heap object as owned by its handle (see m_handleOwned).
template <class T>
T* AdoptAsHandle(T* object) {
  object->m_handleOwned = true;
  return object;
}

// Deletes what a handle stands for. Stock objects and null handles are
// refused with FALSE.
BOOL DeleteObject(HGDIOBJ h);

// Stock object numbers.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Shared objects that live as long as the program; null for an unknown number.
HGDIOBJ GetStockObject(int index);
