/*
 * Keeps window placements in a table of byte entries and turns a stored entry into bounds that
 * suit the current screens. ReadFormData handles ordinary windows; ReadDialogFormData builds on it
 * for dialogs, which are sized by their content. Both hand the entry to the caller in buf, and
 * WriteFormData later updates that same buf and copies it whole into the table. Positions are
 * stored relative to the work area's corner: writing subtracts the corner and reading adds it
 * again.
 */
#include "engine/components/controls/KZFormData.h"
#include "engine/components/controls/KZDialogPlacement.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/KVBinary.h"

namespace kv {

TFormPlacement GetFormPlacement(const TFormDataEntry& entry) {
  TFormPlacement p;
  p.Normal.Top = GetInt32(&entry[kFdTop]);
  p.Normal.Left = GetInt32(&entry[kFdLeft]);
  p.Normal.Height = GetInt32(&entry[kFdHeight]);
  p.Normal.Width = GetInt32(&entry[kFdWidth]);
  p.Maximized = entry[kFdMaximized] != 0;
  p.InUse = entry[kFdInUse] != 0;
  return p;
}

TFormDataEntry& FormDataEntry(TFormDataTable& table, int tag) {
  // Tags count from 1 and the table from 0, so the check also protects the index below.
  if (!IsFormDataTag(tag)) throw std::out_of_range("window number outside 1..100");
  return table[static_cast<std::size_t>(tag - 1)];
}

const TFormDataEntry& FormDataEntry(const TFormDataTable& table, int tag) {
  if (!IsFormDataTag(tag)) throw std::out_of_range("window number outside 1..100");
  return table[static_cast<std::size_t>(tag - 1)];
}

void ClearFormData(TFormDataTable& table) {
  for (TFormDataEntry& e : table) e.fill(0);
}

void ClearAllFormPlacements(TFormDataTable& table) {
  // Only the flag is cleared; the other bytes stay, but the readers ignore a placement that is not
  // in use.
  for (TFormDataEntry& e : table) e[kFdInUse] = 0;
}

bool ClearFormPlacement(TFormDataTable& table, int tag) {
  if (!IsFormDataTag(tag)) return false;
  FormDataEntry(table, tag)[kFdInUse] = 0;
  return true;
}

TFormRect DefaultFormSize(int tag, const TFormRect& workArea) {
  TFormRect r;
  switch (tag) {
    case 7:
    case 12: r.Width = 450; break;
    case 27: r.Width = 700; break;
    case 30:
    case 55: r.Width = 1000; break;
    case 39: r.Width = 1156; break;
    case 73: r.Width = 410; break;
    default:
      // Three quarters of the work area, or nearly all of it when that is too narrow: 1920 gives
      // 1440, while 1280 gives 960, which is under 1024 and so becomes 1260.
      r.Width = workArea.Width * 3 / 4;
      if (r.Width < 1024) r.Width = workArea.Width - 20;
  }
  r.Height = workArea.Height * 3 / 4;
  if (r.Height < 768) r.Height = workArea.Height - 20;
  if (tag == 73) r.Height = 600;
  return r;
}

namespace {

// A size larger than the span gives a start before it: start 100, span 800, size 1000 gives 0.
int32_t CentreIn(int32_t start, int32_t span, int32_t size) { return start + (span - size) / 2; }

bool OffMonitor(const TFormRect& stored, const TFormRect& m) {
  // Only the top left corner counts, so a window that merely sticks out over the right or bottom
  // edge is still on the monitor.
  return stored.Left < m.Left || stored.Left > m.Right() || stored.Top < m.Top || stored.Top > m.Bottom();
}

}  // namespace

TFormPlacementResult ReadFormData(const TFormDataTable& table, TFormDataEntry& buf, const TFormToPlace& form,
                                  const TScreenLayout& screens, bool forceSameMonitor) {
  TFormPlacementResult result;
  const TFormRect& m = screens.MainMonitor;
  const TFormRect& d = screens.Desktop;
  const TFormRect& w = screens.WorkArea;

  // An unknown tag gives the default result and leaves buf untouched.
  if (!IsFormDataTag(form.Tag)) return result;
  const TFormDataEntry& entry = FormDataEntry(table, form.Tag);
  const TFormPlacement stored = GetFormPlacement(entry);

  // Same-monitor rule: a window stored on another monitor comes back centred on the main
  // window's monitor, in its normal state.
  if (forceSameMonitor && stored.InUse) {
    buf = entry;
    if (OffMonitor(stored.Normal, m)) {
      int32_t width = form.Width;
      int32_t height = form.Height;
      if (form.Sizeable) {
        if (form.Tag == 7 || form.Tag == 12) {
          width = 450;
        } else if (form.Tag == 73) {
          width = 410;
        } else {
          // A side larger than the monitor shrinks to three quarters of it; a smaller one is kept.
          width = stored.Normal.Width > m.Width ? m.Width * 3 / 4 : stored.Normal.Width;
          height = stored.Normal.Height > m.Height ? m.Height * 3 / 4 : stored.Normal.Height;
        }
      }
      result.Kind = TFormPlacementResult::pkBounds;
      result.Bounds = {CentreIn(m.Left, m.Width, width), CentreIn(m.Top, m.Height, height), width, height};
      return result;
    }
  }

  if (stored.InUse) {
    buf = entry;
    int32_t width = form.Width;
    int32_t height = form.Height;
    int32_t left = stored.Normal.Left;
    int32_t top = stored.Normal.Top;
    // 0 means the work area's own edge here, since its corner is added at the end.
    if (left < d.Left) left = 0;
    if (top < d.Top) top = 0;
    if (left > d.Right()) left = CentreIn(m.Left, m.Width, width);
    if (top > d.Bottom()) top = CentreIn(m.Top, m.Height, height);
    if (form.Sizeable) {
      // A stored size this small is not usable, so the form's own size stays.
      if (stored.Normal.Width > 50 && stored.Normal.Height > 30) {
        width = stored.Normal.Width;
        height = stored.Normal.Height;
      }
      // Trims the window to end 10 pixels before the desktop's edge: left 1500 and width 600 on a
      // desktop ending at 1920 give width 410.
      if (left + width > d.Right()) width = d.Right() - left - 10;
      if (top + height > d.Bottom()) height = d.Bottom() - top - 10;
      result.Kind = TFormPlacementResult::pkBounds;
      result.Maximized = stored.Maximized;
    } else {
      result.Kind = TFormPlacementResult::pkPosition;
    }
    // The stored position counts from the work area's corner.
    result.Bounds = {left + w.Left, top + w.Top, width, height};
    return result;
  }

  // Without a stored placement buf starts empty, so nothing from an earlier read reaches the table
  // with the next write.
  buf.fill(0);
  int32_t width = form.Width;
  int32_t height = form.Height;
  result.Kind = TFormPlacementResult::pkPosition;
  if (form.Sizeable) {
    const TFormRect size = DefaultFormSize(form.Tag, w);
    width = size.Width;
    height = size.Height;
    result.Kind = TFormPlacementResult::pkBounds;
  }
  result.Bounds = {CentreIn(w.Left, w.Width, width), CentreIn(w.Top, w.Height, height), width, height};
  return result;
}

bool WriteFormData(TFormDataTable& table, TFormDataEntry& buf, int tag, const TFormRect& normal, bool maximized,
                   const TFormRect& workArea) {
  if (!IsFormDataTag(tag)) return false;
  buf[kFdMaximized] = maximized ? 1 : 0;
  // With the work area starting at 40, a window at 100 is stored as 60; if the work area later
  // starts at 0, it opens at 60.
  PutInt32(&buf[kFdTop], normal.Top - workArea.Top);
  PutInt32(&buf[kFdLeft], normal.Left - workArea.Left);
  PutInt32(&buf[kFdHeight], normal.Height);
  PutInt32(&buf[kFdWidth], normal.Width);
  buf[kFdInUse] = 1;
  // The whole buffer replaces the entry, including bytes not set here, so buf should come from the
  // read for the same tag.
  FormDataEntry(table, tag) = buf;
  return true;
}

TFormPlacementResult ReadDialogFormData(const TFormDataTable& table, TFormDataEntry& buf, const TFormToPlace& dialog,
                                        const TFormRect& owner, const TScreenLayout& screens, bool forceSameMonitor) {
  const TFormRect& w = screens.WorkArea;
  const auto keepOnWorkArea = [&w](TFormRect r) {
    // The size is limited first: std::clamp needs its upper bound not below the lower one, which
    // holds only when the window fits. With a work area from 0 to 1920, a 500 wide dialog at 1700
    // moves to 1420.
    r.Width = std::min(r.Width, w.Width);
    r.Height = std::min(r.Height, w.Height);
    r.Left = std::clamp(r.Left, w.Left, w.Right() - r.Width);
    r.Top = std::clamp(r.Top, w.Top, w.Bottom() - r.Height);
    return r;
  };
  // FormDataEntry would throw for such a tag, so ReadFormData returns its default result instead.
  if (!IsFormDataTag(dialog.Tag)) return ReadFormData(table, buf, dialog, screens, forceSameMonitor);
  const TFormPlacement stored = GetFormPlacement(FormDataEntry(table, dialog.Tag));
  if (stored.InUse) {
    TFormPlacementResult result = ReadFormData(table, buf, dialog, screens, forceSameMonitor);
    // A dialog that cannot be resized gets only a position; its bounds already carry its own size.
    if (result.Kind != TFormPlacementResult::pkBounds) {
      result.Bounds = keepOnWorkArea(result.Bounds);
      return result;
    }
    const TFormRect defaultSize = DefaultFormSize(dialog.Tag, w);
    // Compares the stored size, not the one in result, which ReadFormData may have trimmed to the
    // desktop. The match depends on the current work area, because the default size is derived
    // from it.
    if (stored.Normal.Width == defaultSize.Width && stored.Normal.Height == defaultSize.Height) {
      // The size every window got at its first opening before dialogs opened at their content's
      // size: not the user's choice. The dialog keeps its content's size where that window stood.
      const TFormRect was{result.Bounds.Left, result.Bounds.Top, stored.Normal.Width, stored.Normal.Height};
      // A window that stood at 240 with width 1440 puts a 600 wide dialog at 240 + 420 = 660.
      result.Bounds = {CentreIn(was.Left, was.Width, dialog.Width), CentreIn(was.Top, was.Height, dialog.Height),
                       dialog.Width, dialog.Height};
    } else {
      // A stored size holds the content: a side the user made smaller grows back to it.
      result.Bounds.Width = std::max(result.Bounds.Width, dialog.Width);
      result.Bounds.Height = std::max(result.Bounds.Height, dialog.Height);
    }
    // Needed after both branches, as growing or centring can push the dialog past the work area.
    result.Bounds = keepOnWorkArea(result.Bounds);
    return result;
  }
  buf.fill(0);
  // A share of the screen would leave a dialog mostly empty: it keeps its content's size.
  const TFormRect& around = owner.Width > 0 && owner.Height > 0 ? owner : w;
  TFormPlacementResult result;
  result.Kind = TFormPlacementResult::pkBounds;
  // Limited before centring, so that the centre is worked out from the size the dialog really
  // gets.
  const int32_t width = std::min(dialog.Width, w.Width);
  const int32_t height = std::min(dialog.Height, w.Height);
  result.Bounds = keepOnWorkArea(
      {CentreIn(around.Left, around.Width, width), CentreIn(around.Top, around.Height, height), width, height});
  return result;
}

}  // namespace kv
