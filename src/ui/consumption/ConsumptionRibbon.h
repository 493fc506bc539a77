// The ribbon panels the car window and the gas, water and light window build alike: the chooser
// of the car or location beside the button that edits it, and the start and end date panels of
// a day, a month and a year box.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QObject;

namespace kv {

class TRibPage;
class TRibPanel;
class TRibPanelFiller;

// A panel of one box (`box`, `width` wide) and, in a column of its own, the large button of
// `edit`; choosing an item in the box runs `chosen` with its index (in `context`'s lifetime).
QComboBox* AddChooserPanel(TRibPanelFiller& filler, TRibPanel* panel, const char* box, const QString& tip,
                           int width, QAction* edit, int image, QObject* context,
                           const std::function<void(int item)>& chosen);

// One date panel: "<Label> [day] [month] [year]", the large button of `Fixed` (1 January,
// 31 December) and `Pick` (the calendar) as the panel's own command.
struct TDatePanel {
  const char* Name;     // the panel's object name
  std::string Caption;  // the panel's caption
  const char* Row;      // the row's object name
  QString Label;        // the row's caption
  // The boxes' object names are the prefix with "DagCB", "MaandCB" and "JaarCB".
  QString Prefix;
  std::array<const char*, 3> Tips;  // of the day, month and year box
  QAction* Pick = nullptr;
  QAction* Fixed = nullptr;
  int Image = -1;  // the picture of the folded panel
  // `Pick` also as a medium button beside the boxes.
  bool PickButton = false;
  // The boxes are made year first: the Tab key goes through them in the order they were made.
  bool YearFirst = false;
};

// The date panel `desc` in `page`; its boxes go to `day`, `month` and `year`, and choosing an
// item in any of them runs `changed` (in `context`'s lifetime).
TRibPanel* AddDatePanel(TRibPanelFiller& filler, TRibPage* page, const TDatePanel& desc, QComboBox*& day,
                        QComboBox*& month, QComboBox*& year, QObject* context, const std::function<void()>& changed);

}  // namespace kv
