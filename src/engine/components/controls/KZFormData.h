// The window-placement table the book carries: 100 entries of 619 bytes by window number (the
// form's Tag 1..100), each with the normal position of the window, whether it was maximized and
// an area of the window's own remembered values; and the rules that place a window on showing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kv {

constexpr int kFormDataEntryCount = 100;
constexpr std::size_t kFormDataEntryBytes = 619;
using TFormDataEntry = std::array<uint8_t, kFormDataEntryBytes>;
using TFormDataTable = std::array<TFormDataEntry, kFormDataEntryCount>;

// Byte offsets inside an entry.
constexpr std::size_t kFdTop = 0;        // Int32, work-area coordinates
constexpr std::size_t kFdLeft = 4;       // Int32
constexpr std::size_t kFdHeight = 8;     // Int32
constexpr std::size_t kFdWidth = 12;     // Int32
constexpr std::size_t kFdMaximized = 16; // Byte, 1 when maximized
constexpr std::size_t kFdOwnArea = 17;   // 600 bytes that the window itself lays out
constexpr std::size_t kFdOwnAreaSize = 600;
constexpr std::size_t kFdInUse = 617;    // Byte, 1 when the entry holds data
constexpr std::size_t kFdExtraByte = 618;

// A rectangle in pixels; Right and Bottom lie just outside it.
struct TFormRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Right() const { return Left + Width; }
  int32_t Bottom() const { return Top + Height; }
  bool operator==(const TFormRect&) const = default;
};

// The placement fields of an entry.
struct TFormPlacement {
  TFormRect Normal;  // the normal (not maximized) position, in work-area coordinates
  bool Maximized = false;
  bool InUse = false;
};
TFormPlacement GetFormPlacement(const TFormDataEntry& entry);

inline bool IsFormDataTag(int tag) { return tag >= 1 && tag <= kFormDataEntryCount; }

// The entry of window `tag`; only for tags 1..100.
TFormDataEntry& FormDataEntry(TFormDataTable& table, int tag);
const TFormDataEntry& FormDataEntry(const TFormDataTable& table, int tag);

// Every byte of the table to 0: a new book, or before a book's table is read.
void ClearFormData(TFormDataTable& table);
// Marks every entry as unused; the windows' own areas stay but are no longer read.
void ClearAllFormPlacements(TFormDataTable& table);
// Marks the entry of one window as unused; false (and nothing changed) outside 1..100.
bool ClearFormPlacement(TFormDataTable& table, int tag);

// The screens as a window sees them when it is placed.
struct TScreenLayout {
  TFormRect MainMonitor;  // bounds of the monitor that shows the main window
  TFormRect Desktop;      // bounds of all monitors together
  TFormRect WorkArea;     // work area of the primary monitor
};

// The window being shown.
struct TFormToPlace {
  int Tag = 0;
  bool Sizeable = true;
  int32_t Width = 0;  // its current size
  int32_t Height = 0;
};

// What ReadFormData asks of the window. Bounds are in screen coordinates.
struct TFormPlacementResult {
  enum TKind {
    pkNone,     // leave the window where it is
    pkBounds,   // give it Bounds (the normal position) and the state
    pkPosition  // move it to Bounds' left and top; the size stays
  };
  TKind Kind = pkNone;
  TFormRect Bounds;
  bool Maximized = false;
};

// Restores window `form` from the table and loads its entry into `buf` (cleared when the entry
// is not in use; untouched for a tag outside 1..100). With `forceSameMonitor` a window stored
// off the main window's monitor is centred on it.
TFormPlacementResult ReadFormData(const TFormDataTable& table, TFormDataEntry& buf, const TFormToPlace& form,
                                  const TScreenLayout& screens, bool forceSameMonitor);

// The default size of a window without a stored placement, by its number, on a work area.
TFormRect DefaultFormSize(int tag, const TFormRect& workArea);

// Stores the normal position `normal` (screen coordinates) and the state into `buf`, marks it
// in use and copies it into the window's entry. Nothing for a tag outside 1..100 (false).
bool WriteFormData(TFormDataTable& table, TFormDataEntry& buf, int tag, const TFormRect& normal, bool maximized,
                   const TFormRect& workArea);

}  // namespace kv
