// What the list windows share (the counterparties "Relatielijst", the possessions and the digital
// documents): a grid of check-markable rows under a ribbon of one page, whose keys Enter, Insert
// and Delete change, add and delete and whose double-click on a row changes; the filter command
// with its two pictures and hints, colour bands after sorting, the table on paper, the window's
// words and ribbon settings kept when it closes, and one refill after the book's change channel
// has spoken.
#pragma once

#include <span>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVSession.h"
#include "ui/components/controls/TBookRefill.h"
#include "ui/components/grid/GridKeyCommands.h"
#include "ui/components/ribbon/TRibbonForm.h"
#include "ui/components/ribbon/RibbonGlyphs.h"

class QAction;

namespace kv {

class TKVGrid;
class TPNGImageList_GrayDisable;
class TRibPage;
class TRibPageControl;
class TRibSpeedButton;

// The pictures the lists' commands share: tiles in the colours of their panels.
inline constexpr QRgb kListEditTile = 0x2E8B57, kListToolsTile = 0x4F6272, kListFilterTile = 0x2F6DB5,
                      kListLinkTile = 0xB8860B;
inline constexpr TRibbonGlyph kListNewGlyph{"+", kListEditTile}, kListEditGlyph{"\xE2\x9C\x8E", kListEditTile},
    kListDeleteGlyph{"\xE2\x9C\x97", kListEditTile}, kListGroupGlyph{"\xE2\x98\xB0", kListEditTile},
    kListPrintGlyph{"P", kListToolsTile}, kListFieldsGlyph{"\xE2\x96\xA4", kListToolsTile},
    kListOpenGlyph{"\xE2\x86\x97", kListLinkTile}, kListFilterOffGlyph{"\xE2\x96\xBD", kListFilterTile},
    kListFilterOnGlyph{"\xE2\x96\xBC", kListFilterTile}, kListBandsGlyph{"\xE2\x96\xA6", kListFilterTile};

class TListForm : public TRibbonForm {
  Q_OBJECT
public:
  ~TListForm() override;


  // The list filled anew from the book, and the commands of the grid's keys and double-click.
  virtual void FillGrid() = 0;
  virtual void Nieuw() = 0;
  virtual void Wijzigen() = 0;
  virtual void Verwijderen() = 0;
  // The list on paper under the window's caption; false when nothing was printed.
  bool PrintTabelExecute();

protected:
  // `tag`: the window number; `module`: the name failures are reported under.
  // `concerns`: the records the list shows besides the settings (another book always concerns it).
  TListForm(QWidget* owner, Book& book, Session& session, int tag, const char* module, TBookConcerns concerns);

  // The list grid in `parent`: sorting, column filters, check marks, colour bands and the number
  // export to the calculator; its keys and double-click run the window's commands.
  TKVGrid* NewListGrid(QWidget* parent, const char* name);
  // The ribbon with one picture per glyph, in the light or the dark style of the display settings.
  void NewRibbon(std::span<const TRibbonGlyph> glyphs);
  // The ribbon laid out: one page without tab, the two-line captions centred for the style, the
  // stored ribbon settings; the screen tips in the ribbon's colours.
  void FinishRibbon(int helpContext);
  // The command that clears the column filters; its picture and hint say whether one is on.
  void SetFilterAction(QAction* action, int offImage, int onImage);
  // The page's panel "Filter" of a list that shows one group at a time: the filter command, then
  // the group command, whose button drops down `groups`; `collapsedImage` is the folded panel's
  // picture. Returns the group command's button.
  TRibSpeedButton* AddGroupFilterPanel(TRibPage* page, QAction* filter, QAction* group,
                                       const std::vector<QAction*>& groups, int collapsedImage);
  // The check command that draws colour bands after sorting.
  void SetColorSortAction(QAction* action);
  // The settings every list takes when it shows: Escape, ribbon colours, print settings, table
  // settings.
  void PrepareListShow();
  // The list filled for the first time and given the focus, at its left edge with the marks in
  // sight; `firstRow`: the first data row becomes the current one.
  void ShowList(bool firstRow);

  // Keeps the widths of the columns as the user left them in the window's words.
  virtual void StoreColWidths() = 0;
  // The window's words written when it closes.
  virtual void StoreState() = 0;
  // After the column filters changed.
  virtual void AfterFilter();

  // A key pressed while the ribbon, or no control, has the focus goes to the list (which gets the
  // focus), except the ribbon's keyboard key.
  bool RibbonKeysToList = false;

  void FormKeyDown(QKeyEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  Book& book_;
  Session& session_;
  bool ready_ = false;    // shown and filled once
  bool closed_ = false;
  // Fills the list again once an operation changed what it shows.
  TBookRefill refill_;

private:
  // Enter, Insert and Delete without Shift, Ctrl or Alt; true when the key was acted on.
  bool ListKeyDown(int key, Qt::KeyboardModifiers modifiers);
  bool RibbonHasFocus() const;

  const char* module_;
  TKVGrid* listGrid_ = nullptr;
  const TGridKeyCommands listKeys_{.Wijzigen = [this] { Wijzigen(); },
                                   .Nieuw = [this] { Nieuw(); },
                                   .Verwijderen = [this] { Verwijderen(); }};
  QAction* filterAction_ = nullptr;
  int filterOffImage_ = -1, filterOnImage_ = -1;
  QAction* colorSortAction_ = nullptr;
  int dblClickRow_ = -1;  // the row a double-click went down on
  bool refillPosted_ = false;
};

}  // namespace kv
