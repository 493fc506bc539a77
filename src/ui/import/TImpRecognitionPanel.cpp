// The import window's recognition tabs and the score list of the source recognition. The rules
// and the details are the engine's (KVRaadBron, KVBronScoreDetails); this panel shows them.
#include "ui/import/TImpRecognitionPanel.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBook.h"
#include "engine/import/KVImportOptions.h"
#include "engine/import/recognition/KVBronScoreDetails.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

// The score edits in the order of the explanation lines: SEditN stands beside line N.
constexpr int kKindOfLine[11] = {0, skTegenRekNr, skMachtiging, skIncassant, skRelatie, skCode,
                                 skRekNrInOmschrijving, skLabel, skNaam, skOvereenkomst, skStandaard};

}  // namespace

// Both tabs are built here once, and the Show methods only change their texts. The options and the
// line's context are kept as references, so a weight edited here lands in the window's own
// options, and both objects have to outlive the panel. The panel is a child of `form`, while its
// labels and edits belong to the tabs.
TImpRecognitionPanel::TImpRecognitionPanel(Book& book, const TFormatSettings& fs, TImpFormOpties& opties,
                                           const TImportContext& ctx, QWidget* form, QTabWidget* tabs,
                                           TBoxLinks boxes)
    : QObject(form), book_(book), opties_(opties), ctx_(ctx), form_(form), boxes_(std::move(boxes)) {
  auto* bron = new QWidget(tabs);
  auto* bl = new QGridLayout(bron);
  GBR = Named<QLabel>(bron, "GBR", "-");
  bl->addWidget(GBR, 0, 0, 1, 2);
  // Line i uses index i and grid row i, so element 0 of the 12-element array stays null and loops
  // over it must start at 1. Row 12 is then the first one free for the result label.
  for (int i = 1; i <= 11; ++i) {
    QLabel*& l = BronUitleg[static_cast<std::size_t>(i)];
    l = new QLabel(bron);
    l->setObjectName(QString("BronUitleg%1").arg(i));
    l->setWordWrap(true);
    bl->addWidget(l, i, 0, 1, 2);
  }
  GevondenBronLab = Named<QLabel>(bron, "GevondenBronLab");
  bl->addWidget(GevondenBronLab, 12, 0, 1, 2);
  // The empty row 13 takes the spare height, which keeps the explanation lines together at the top
  // and the score controls of rows 14 to 16 at the bottom.
  bl->setRowStretch(13, 1);
  tabs->addTab(bron, "Bron-herkenning");

  auto* rel = new QWidget(tabs);
  auto* rl = new QGridLayout(rel);
  for (int i = 1; i <= 9; ++i) {
    QLabel*& l = RelatieUitleg[static_cast<std::size_t>(i)];
    l = new QLabel(rel);
    l->setObjectName(QString("RelatieUitleg%1").arg(i));
    l->setWordWrap(true);
    rl->addWidget(l, i, 0);
  }
  GevondenRelatieLab = Named<QLabel>(rel, "GevondenRelatieLab");
  rl->addWidget(GevondenRelatieLab, 10, 0);
  rl->setRowStretch(11, 1);
  tabs->addTab(rel, "Relatie-herkenning");

  // The score list below the explanation lines.
  ScoreGrid = new TKVGrid(fs, {}, bron);
  ScoreGrid->setObjectName("ScoreGrid");
  ScoreGrid->Options |= goRowSelect;
  ScoreGrid->setMinimumHeight(120);
  bl->addWidget(ScoreGrid, 14, 0, 1, 2);
  SetAsBronBut = Named<QPushButton>(bron, "SetAsBronBut", "Als nieuwe VanBron selecteren");
  SetAsBronBut->setAutoDefault(false);
  ScoreButton = Named<QToolButton>(bron, "ScoreButton");
  ScoreButton->setText("Scores");
  ScoreButton->setCheckable(true);
  auto* sb = new QHBoxLayout();
  sb->addWidget(SetAsBronBut);
  sb->addWidget(ScoreButton);
  sb->addStretch();
  bl->addLayout(sb, 15, 0, 1, 2);
  ScoreEditsPanel = Named<QWidget>(bron, "ScoreEditsPanel");
  auto* sl = new QHBoxLayout(ScoreEditsPanel);
  sl->setContentsMargins(0, 0, 0, 0);
  for (int line = 1; line <= 10; ++line) {
    auto* e = new QLineEdit(ScoreEditsPanel);
    e->setObjectName(QString("SEdit%1").arg(line));
    e->setFixedWidth(36);
    // The tag is 20 plus the kind, not plus the line number, as the two orders may differ. The
    // handler below takes the 20 off again to index the weights, so both places have to change
    // together.
    const int tag = 20 + kKindOfLine[line];
    e->setProperty("Tag", tag);
    e->setToolTip(QString::number(line));
    if (kKindOfLine[line] == skStandaard) e->setReadOnly(true);
    sl->addWidget(e);
    SEdit[static_cast<std::size_t>(line)] = e;
    // The field is filled again from the stored weight after ScoreGewichtExit, so it shows the
    // weight in force whatever was typed. The read-only field of the standard kind is left out,
    // because its "1" is a fixed text and not an entry to store.
    connect(e, &QLineEdit::editingFinished, this, [this, e, tag]() {
      if (e->isReadOnly()) return;
      ScoreGewichtExit(opties_.Gewichten, tag, StdStr(e->text()));
      e->setText(QString::number(opties_.Gewichten[static_cast<std::size_t>(tag - 20)]));
    });
  }
  sl->addStretch();
  ScoreEditsPanel->hide();
  bl->addWidget(ScoreEditsPanel, 16, 0, 1, 2);
  // The weights are read anew at each toggle, so the edits don't show stale values when the panel
  // opens. Filling them with setText does not raise editingFinished, so nothing is written back to
  // the options here.
  connect(ScoreButton, &QToolButton::toggled, this, [this](bool on) {
    for (int line = 1; line <= 10; ++line)
      SEdit[static_cast<std::size_t>(line)]->setText(
          kKindOfLine[line] == skStandaard
              ? "1"
              : QString::number(opties_.Gewichten[static_cast<std::size_t>(kKindOfLine[line])]));
    ScoreEditsPanel->setVisible(on);
  });
  connect(SetAsBronBut, &QPushButton::clicked, this, [this]() { SetAsBronClick(); });
  // The grid row goes on unchanged because candidate r stands in row r. A click on the heading
  // gives row 0, which ShowScoreDetails refuses.
  connect(ScoreGrid, &TKVGrid::CellClicked, this, [this](int, int row) { ShowScoreDetails(row); });
}

// Asked from the form's palette at each call instead of being stored, so the next text shown
// follows a changed colour scheme.
QColor TImpRecognitionPanel::TextColour() const { return form_->palette().color(QPalette::WindowText); }

void TImpRecognitionPanel::ShowStatus() {
  const TRecognitionStatus s = RecognitionStatusText(opties_.AutoBronherkenning);
  GBR->setText(QStr(s.Tekst));
  detail::SetTextColour(GBR, s.Rood ? Qt::red : TextColour());
}

void TImpRecognitionPanel::ShowBron(const TBronHerkenning& found) {
  const TBronUitleg& u = found.Uitleg;
  for (std::size_t i = 1; i <= 11; ++i) {
    BronUitleg[i]->setText(QStr(u.Caption[i] + (u.Tekst[i].empty() ? "" : " " + u.Tekst[i])));
    BronUitleg[i]->setEnabled(!u.Tekst[i].empty());
  }
  GevondenBronLab->setText(QStr(u.GevondenBron));
  // The copy must be made before ShowScoreDetails is called, which reads the candidates and
  // captions from it. It is also kept outside score mode, so details asked for later belong to the
  // last run.
  herkenning_ = found;
  if (!opties_.ScoreMode) return;
  TKVGridModel& m = ScoreGrid->Model();
  const int rows = found.ScoreRijen;
  // One row more than there are candidates, for the heading: 3 candidates give 4 rows, with the
  // candidates in rows 1 to 3. That keeps the grid row equal to the index in Scores.
  m.SetGridSize(rows + 1, 2, 1, 0);
  m.ColumnTypes = {static_cast<int32_t>(cfText), static_cast<int32_t>(cfInteger | cfRightAlign)};
  m.SetDefaultCellFlags(0, 0);
  m.CellData(0, 0) = "Bron";
  m.CellData(1, 0) = "Score";
  for (int r = 1; r <= rows; ++r) {
    const TBronScore& e = found.Scores[static_cast<std::size_t>(r)];
    // A source number the book does not accept gives an empty name, so the source list is not
    // indexed with it.
    m.CellData(0, r) = book_.Bronnen.Valid(e.ScoreBron) ? book_.Bronnen[e.ScoreBron].Naam : std::string();
    m.CellData(1, r) = static_cast<int64_t>(e.ScoreTotaal);
  }
  m.ColWidths = {180, 60};
  if (rows > 0) m.SetCurrentCell(0, 1);
  ScoreGrid->Invalidate();
  SetAsBronBut->setText(QStr(found.ScoreButtonCaption));
  if (rows > 0) ShowScoreDetails(1);
}

void TImpRecognitionPanel::ShowRelatie(const TRelatieHerkenning& found) {
  for (std::size_t i = 1; i <= 9; ++i)
    RelatieUitleg[i]->setText(
        QStr(found.Uitleg.Caption[i] + (found.Uitleg.Tekst[i].empty() ? "" : " " + found.Uitleg.Tekst[i])));
  GevondenRelatieLab->setText(QStr(found.GevondenRelatie));
}

// Works on the stored copy of the last run but with the present weights and the direction of the
// line shown. Outside score mode, or for a row without a candidate, the lines stay as they are.
void TImpRecognitionPanel::ShowScoreDetails(int row) {
  if (!opties_.ScoreMode || row < 1 || row > herkenning_.ScoreRijen) return;
  // The kv:: prefix is needed: inside the class the plain name finds this method and not the
  // engine's function.
  const TScoreDetails d =
      kv::ShowScoreDetails(book_, herkenning_.Scores, row, opties_.Gewichten, ctx_.CurImportRec.Bij);
  for (std::size_t i = 1; i <= 10; ++i) {
    const std::string caption = i == 2 ? d.Caption2 : herkenning_.Uitleg.Caption[i];
    BronUitleg[i]->setText(QStr(caption + " " + d.Tekst[i]));
    BronUitleg[i]->setEnabled(d.Enabled(static_cast<int>(i)));
    // The colour is set for both outcomes, otherwise a line made red for one candidate would stay
    // red for the next.
    detail::SetTextColour(BronUitleg[i], d.Rood[i] ? QColor(Qt::red) : TextColour());
  }
  BronUitleg[9]->setToolTip(QStr(d.Hint9));
  GevondenBronLab->setText(QStr(d.GevondenBron));
  SetAsBronBut->setText(QStr(d.ButtonCaption));
}

// The window's boxes are read into a local copy, and they are written back only when SetAsBron
// accepts the grid's current row. The same direction goes to both calls, so the side that was
// decided on is the side taken over.
void TImpRecognitionPanel::SetAsBronClick() {
  TImportBronBoxes boxes = boxes_.Read();
  if (!SetAsBron(herkenning_.Scores, ScoreGrid->Model().Row, ctx_.CurImportRec.Bij, boxes)) return;
  boxes_.Take(boxes, ctx_.CurImportRec.Bij);
}

// The weights panel can only be hidden here; showing it is left to the toggle of ScoreButton.
void TImpRecognitionPanel::ShowScoreControls(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{ScoreGrid, SetAsBronBut, ScoreButton}) w->setVisible(on);
  if (!on) ScoreEditsPanel->hide();
}

}  // namespace kv
