// The window "Boekhouding eigenschappen" in the running program, opened from its ribbon command
// on the sample book: the upper panel names the book, its stored version, the dates of its
// list's ends and the moment the file was last saved (the opening's look whether the book changed
// leaves it as the file holds it), the table counts the book's records and the worksheet's
// buttons, and OK closes.
#include <QLabel>
#include <QPushButton>
#include <string>

#include "../../mainwindow/MainCommandsFixture.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/tools/fileinfo/KVFileInfo.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/tools/fileinfo/TFileInfoForm.h"

namespace kv {
using test::MainCommands;

TEST_F(MainCommands, FileInformationOpensFromItsCommandAndShowsTheOpenBook) {
  // The moment of the last save, as the settings in the file hold it.
  const std::string file = test::ReadFileBytes(book);
  ASSERT_GT(file.size(), 10u);
  const TDateTime savedAt = GetDouble(reinterpret_cast<const uint8_t*>(file.data()) + 4 + 2);
  ASSERT_GT(savedAt, EncodeDate(2000, 1, 1));
  auto form = Start({book});
  const Book& b = form->run.book;
  const Session& s = form->run.session;
  ASSERT_NE(b.FirstWOS(), nullptr);
  int listed = 0;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next()) ++listed;
  const TFormatSettings& fs = s.Regional.UserFormatSettings;

  bool ran = false;
  ASSERT_TRUE(test::DriveWindow<TFileInfoForm>([&]() { Run(*form, "BoekhoudingEigenschappen"); },
                                               [&](TFileInfoForm* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Boekhouding eigenschappen");
    EXPECT_EQ(w->FileNameLab->text().toStdString(), "Jansen.KVD");
    EXPECT_EQ(w->FolderLab->text().toStdString(), s.DataFolder);
    // The version as the file stores it: negative.
    EXPECT_EQ(w->VersionLab->text().toStdString(), std::to_string(s.DataFileVersion));
    EXPECT_LT(s.DataFileVersion, 0);
    EXPECT_EQ(w->FirstOSLab->text().toStdString(), FormatDateTime(fs.ShortDateFormat, b.FirstWOS()->Datum, fs));
    EXPECT_EQ(w->LastOSLab->text().toStdString(), FormatDateTime(fs.ShortDateFormat, b.LastWOS()->Datum, fs));
    EXPECT_EQ(w->SavedLab->text().toStdString(), SavedMomentText(savedAt, fs));
    EXPECT_EQ(w->YearsLab->text().toStdString(), std::to_string(b.FirstBoekjaar) + " t/m " +
                                                     std::to_string(b.LastBoekjaar) + " (max: 1980 t/m 2050)");
    const TKVGridModel& m = w->DataGrid1->Model();
    ASSERT_EQ(m.GetRows(), 25);
    EXPECT_EQ(m.GetCellText(ctmScreen, 0, 1), "Huidig Aantal");
    auto countOf = [&m](const std::string& kind) {
      for (int r = 1; r < m.GetRows(); ++r)
        if (m.GetCellText(ctmScreen, r, 0) == kind) return m.GetCellText(ctmScreen, r, 1);
      return std::string("?");
    };
    EXPECT_EQ(countOf("Overschrijvingen"), std::to_string(listed));
    EXPECT_EQ(countOf("Bronnen"), std::to_string(b.Bronnen.Count()));
    EXPECT_EQ(countOf("Buttons"), std::to_string(form->Werkblad->ButtonCount()));
    EXPECT_EQ(countOf("Laatste overschrijving nummer"), std::to_string(b.LastWOSNumber));
    // The window is as high as its table needs: the last row shows whole.
    TRect last;
    ASSERT_TRUE(w->DataGrid1->CellRect(0, m.GetRows() - 1, last));
    EXPECT_LE(last.Bottom, w->DataGrid1->viewport()->height());
    test::SaveShot(w, "file_information");
    ran = true;
    w->Button1->click();
  }));
  EXPECT_TRUE(ran);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
