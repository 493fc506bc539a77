// The transaction list window's side functions: its settings in the book's window data, the
// balance-course chart in the chart window and the attachment commands of the selected
// transaction.
#include <QAction>
#include <QGroupBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijstBijlage.h"
#include "engine/transactions/KZOverLijstSaldoGraf.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/documents/TEditDigiDocForm.h"
#include "ui/tools/documents/TEditAttachmentForm.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstInfo.h"
#include "ui/transactions/TOverlijstRibbon.h"

namespace kv {

namespace {
// Turns the open list and its selected row into a chart or a dialog, and writes the result of a
// dialog back. Ribbon commands lead to the handlers. The chart handler asks the engine for a chart
// kind and its points, copies them into the chart box and runs the chart window modally. The
// attachment handlers stop on an empty list, fetch the record of the selected row and act on its
// remark or document number, and the editing ones then refill the grid. Loading and storing the
// settings use the same buffer, form values and screen scale.
constexpr TColor kSilver = 0xC0C0C0;
}  // namespace

void TKZOverlijstForm::CreateSideCommands() {
  const auto action = [this](const char* name, const char* caption, void (TKZOverlijstForm::*handler)()) {
    // The command is passed through the ribbon first, and the returned action is the one that gets
    // the object name and the connection.
    QAction* a = Ribbon->Command(new QAction(caption, this));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, handler]() { (this->*handler)(); });
    return a;
  };
  SladoVerloopGrafiek = action("SladoVerloopGrafiek", "Saldoverloop", &TKZOverlijstForm::SaldoGrafButClick);
  OpenBijlage = action("OpenBijlage", "Bijlage\nopenen", &TKZOverlijstForm::OpenBijlageExecute);
  EditBijlage = action("EditBijlage", "Opmerking\nbewerken", &TKZOverlijstForm::EditBijlageExecute);
  OpenDigiDoc = action("OpenDigiDoc", "Gelinkte\nbestanden openen", &TKZOverlijstForm::OpenDigiDocExecute);
  EditDigiDocs = action("EditDigiDocs", "Document\nbewerken", &TKZOverlijstForm::EditDigiDocsExecute);
  // The document editor's dates need the calendar the program hands over.
  EditDigiDocs->setEnabled(Context.Kalender != nullptr);
}

// ---- The window's settings ---------------------------------------------------------------------

void TKZOverlijstForm::LoadFormSetData() {
  // The last argument is the screen scale: 96 dpi gives 1.0 and 144 dpi gives 1.5.
  // StoreFormSetdata passes the same expression, and the two must stay equal or saved values would
  // come back at another scale.
  LoadOverLijstFormData(FormDataBuf, List, formValues_, logicalDpiX() / 96.0);
}

void TKZOverlijstForm::StoreFormSetdata() {
  StoreOverLijstFormData(FormDataBuf, List, formValues_, logicalDpiX() / 96.0);
}

// ---- "Saldoverloop" -----------------------------------------------------------------------------

void TKZOverlijstForm::SaldoGrafButClick() {
  std::string titel, subTitel;
  // A kind of 0 means this list has no chart. Kind 1 charts one source or group by its number;
  // another kind takes the second builder, which also receives the titles filled in here.
  const int kind = SaldoGrafKind(List, titel, subTitel);
  if (kind == 0) return;
  const bool isBron = List.Mode == 6;
  TSaldoGrafData data;
  const bool ok = kind == 1 ? SaldoVerloopGrafisch(List, isBron, isBron ? List.BronNr : List.GroepNr, data)
                            : SaldoVerloopGrafisch2(List, titel, subTitel, data);
  if (!ok) return;

  TGrafFormSetup setup;
  setup.Title = "Saldo verloop";
  // At most one of these two numbers is set: the source in mode 6, the group in the other modes of
  // kind 1. For kind 2 both stay 0.
  setup.Captions.Bron = kind == 1 && isBron ? List.BronNr : 0;
  setup.Captions.Groep = kind == 1 && !isBron ? List.GroepNr : 0;
  // The two parts are joined as they are, so a separator between folder and file name must already
  // be in one of them.
  setup.SettingsFile = FormHost().ChartLayoutFolder() + data.SettingsFile;
  setup.SeriesPanel = true;
  if (kind == 1) {
    // The engine's names are numbered from 1 and the setup's series from 0, hence the shift by
    // one.
    setup.Series[0].Caption = data.SerieNames[1];
    setup.Series[1].Caption = data.SerieNames[2];
  } else {
    setup.Series[0].Caption = "Saldo";
    setup.Series[1].Caption = "Bedragen";
    setup.Series[2].Shown = false;
    setup.Series[3].Shown = false;
  }
  TGrafForm form(this, {book_, session_}, setup);
  TGrafitBox& box = *form.GrafitBox1;
  TGrafIt& g = box.GrafIt();
  // Points of rows the grid's filters hide are drawn silver.
  const int amountSerie = kind == 1 ? 4 : 2;
  // The handlers below keep a reference to this model, not a copy, so the filter state they see is
  // the grid's own while the chart is open.
  const TKVGridModel& grid = DataGrid1->Model();
  const bool filtered = grid.ActiveFilterCount > 0;
  if (filtered || kind == 2) {
    g.OnPointStyle = [&grid, amountSerie](int serie, int point, double, int&, TColor& edge, TColor& color) {
      if (serie != amountSerie) return;
      // The point number serves directly as the row number: SetXYValue below numbers points from
      // 1, so point 3 tests RowVisible[3]. A number outside the vector keeps its normal colour.
      if (point >= 0 && static_cast<std::size_t>(point) < grid.RowVisible.size() &&
          !grid.RowVisible[static_cast<std::size_t>(point)])
        edge = color = kSilver;
    };
  }
  if (filtered) {
    // Answers true for a point of the amount series whose row is hidden. Points of the other
    // series, and numbers outside RowVisible, give false.
    g.OnSerieFilter = [&grid, amountSerie](int serie, int point) {
      return serie == amountSerie && point >= 0 && static_cast<std::size_t>(point) < grid.RowVisible.size() &&
             !grid.RowVisible[static_cast<std::size_t>(point)];
    };
  }
  // The number of series and points has to be known to the box before the values are set below.
  box.InitData(data.Series, data.PointsPerSeries, false);
  for (int s = 1; s <= data.Series; ++s) {
    const auto& pts = data.Points[static_cast<std::size_t>(s)];
    // The pairs are stored from 0 and the box counts from 1, so pts[0] becomes point 1; this keeps
    // points in step with the row numbers tested above.
    for (std::size_t p = 0; p < pts.size(); ++p) box.SetXYValue(s, static_cast<int>(p) + 1, pts[p].first, pts[p].second);
    g.Data.SerieNames[static_cast<std::size_t>(s)] = data.SerieNames[static_cast<std::size_t>(s)];
  }
  g.Data.DefaultTitles = data.Titles;
  if (kind == 2) box.PrepareGraph(false);
  // The series names and default titles must be in g.Data by now, because the titles are updated
  // from here and the final preparation follows.
  box.UpdateTitles();
  box.PrepareGraph(true);
  form.exec();
  // The handlers are taken off once the modal window has closed, so that the chart no longer
  // refers to the grid's model while it is being destroyed.
  g.OnPointStyle = nullptr;
  g.OnSerieFilter = nullptr;
}

// ---- Attachments --------------------------------------------------------------------------------

void TKZOverlijstForm::OpenBijlageExecute() {
  if (List.RowCount() == 0) return;
  const WOSPointer w = List.RowWOS(Info->SelectedListRow());
  if (!w) return;
  OpenBijlageOf(book_, w->OpmerkingNummer, session_.DataFolder);
}

void TKZOverlijstForm::EditBijlageExecute() {
  if (List.RowCount() == 0) return;
  const WOSPointer w = List.RowWOS(Info->SelectedListRow());
  if (!w) return;
  // A number of 0 or less means the transaction has no remark yet, and the editor then starts with
  // an empty text.
  std::string text = w->OpmerkingNummer > 0 ? GetRemarkText(book_, w->OpmerkingNummer) : std::string();
  std::string folder = session_.DataFolder;
  if (!EditAttachment(this, text, 200, session_.DataFolder, folder)) return;
  bool changed = false;
  // The returned number can differ from the old one, so it is written to the record, but not
  // before `changed` confirms that something was stored. Without a change the grid is not refilled
  // either.
  const int id = StoreEditedRemark(book_, w->OpmerkingNummer, text, changed);
  if (!changed) return;
  w->OpmerkingNummer = id;
  ReFillGrid();
}

void TKZOverlijstForm::OpenDigiDocExecute() {
  if (List.RowCount() == 0) return;
  const WOSPointer w = List.RowWOS(Info->SelectedListRow());
  if (!w) return;
  kv::OpenDigiDoc(book_, session_.DataFolder, w->DigiDocNr);
}

void TKZOverlijstForm::EditDigiDocsExecute() {
  if (List.RowCount() == 0) return;
  const WOSPointer w = List.RowWOS(Info->SelectedListRow());
  if (!w) return;
  // The lookup is skipped for number 0, which stands for no linked document. In that case the user
  // gets the message below and no editor opens.
  const int index = w->DigiDocNr != 0 ? FindDigiDocIndex(book_, w->DigiDocNr) : 0;
  if (w->DigiDocNr == 0)
    ShowInformation("Er is geen Digitale document gelinkt aan de geselecteerde overschrijving.");
  else if (Context.Kalender)
    ShowDigiDoc(this, book_, session_, *Context.Kalender, index);
  ReFillGrid();
}

}  // namespace kv
