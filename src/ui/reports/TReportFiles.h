// The report window's files: the header applied to the grid and taken back from it, a new
// worksheet, opening and saving report files, the backup, the report's password, the defaults
// file of new worksheets and the favourites with their menu. Reading and writing the files is
// the engine's (KVReportFile); this part moves what they hold into and out of the window.
#pragma once

#include <QObject>
#include <functional>
#include <random>
#include <string>

#include "engine/core/KVSession.h"
#include "engine/reports/KVReportEdit.h"
#include "engine/reports/KVReportFile.h"
#include "engine/reports/KVReportSheet.h"
#include "ui/reports/TReportForm.h"

class QAction;

namespace kv {

class Book;
class TKVGrid;
class TReportCharts;

class TReportFiles : public QObject {
public:
  struct TLinks {
    std::function<QAction*(const char*)> Command;  // a command of the window by its name
    std::function<void(const std::string&)> Caption;  // the report's name in the window's caption
    // The header's colours, and its size and fixed rows and columns (with their largest values)
    // in the window's controls.
    std::function<void()> HeaderLook;
    std::function<void(int rowMax, int colMax)> ShowSize;
    std::function<void()> SetGridHeaders;
    std::function<void()> CalculateReport;
    std::function<void()> ShowView;
    std::function<void(bool redraw)> CancelCutCopy;
  };
  // `header`: the window's report header; `fileName`: the window's report file name.
  TReportFiles(Book& book, Session& session, const TReportFormContext& ctx, TReportHeader& header,
               const std::string& fileName, TReportSheet& sheet, TReportView& view, TReportEditor& editor,
               TKVGrid* grid, TReportCharts& charts, QWidget* form, TLinks links);

  std::string ReportPassword;  // the AES password of the report; empty when none
  // The report opened with the first 16 characters of its typed password, as an earlier version
  // kept it, and its password has not been set again since.
  bool ReportPasswordMayBeCut = false;
  TReportFavorites Favorites;

  // The favourites read; the report last open with this book ("" for none).
  std::string LastReport();
  // The report that is open remembered in the favourites file.
  bool RememberReport();
  // Writes the worksheet; on success the report is unchanged and takes the name.
  bool SaveReport(const std::string& fileName);
  // Reads a report file into the window; false when it is missing or the password step stopped.
  bool OpenReport(const std::string& fileName);
  void ApplyReportHeader();
  // The grid's size, fonts, heights and widths and the print settings into the header.
  void HeaderFromWindow();
  void BestandNieuwExecute();
  void OpenReportFileExecute();
  void FileSaveExecute();
  void FileSaveAsExecute();
  void OpenBackupExecute();
  void ChangeReportPasswordExecute();
  void RPSToStandardExecute();
  void AddToFavoritesExecute();
  void FavoriteOpenExecute();
  void FavRapExecute(int slot);
  void DeleteReportExecute();
  void UpdateFavoritesMenu();

private:
  std::string FavoritesFileName() const;
  double ScreenScale() const;
  // The built-in settings of a new worksheet into the header: 50 rows, 15 columns.
  void SetReportDefaults();
  bool ReadRPSDefaults();
  void ApplyContents(TReportOpened& opened, const std::string& fileName);

  Book& book_;
  Session& session_;
  const TReportFormContext& ctx_;
  TReportHeader& header_;
  const std::string& fileName_;
  TReportSheet& sheet_;
  TReportView& view_;
  TReportEditor& editor_;
  TKVGrid* grid_;
  TReportCharts& charts_;
  QWidget* form_;
  TLinks links_;
  std::mt19937 random_{std::random_device{}()};  // the random bytes of each save
};

}  // namespace kv
