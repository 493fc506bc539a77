#include "ui/mainwindow/ribbon/MainRibbonImages.h"


#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/RibbonGlyphs.h"

namespace kv {
namespace detail {
namespace {

constexpr QRgb kBook = 0x2F6DB5, kTrans = 0x2E8B57, kSource = 0xD2691E, kGroup = 0x7B4FA8, kRel = 0x8B5A2B,
               kTools = 0x4F6272, kInvest = 0x1F8A8A, kExit = 0xB03A2E, kView = 0x5B6EAE;

// In the order of TMainImage.
constexpr TRibbonGlyph kMainRibbonImagesGlyphs[] = {
    {"\xE2\x87\xA7", kBook},      // miOpen: upward arrow
    {"\xE2\x87\xA9", kBook},      // miSave
    {"\xE2\x9C\x8E", kBook},      // miSaveAs: pencil
    {"\xE2\x9C\x9A", kBook},      // miNew: cross
    {"\xE2\x98\x85", kBook},      // miWizard: star
    {"\xE2\x9A\xB7", kBook},      // miPassword: key
    {"\xE2\x86\xBB", kInvest},    // miBackupOpen
    {"\xE2\x9A\x91", kInvest},    // miBackupMake: flag
    {"i", kBook},                 // miProperties
    {"\xE2\x86\x92", kExit},      // miExit
    {"\xE2\x9C\x96", kExit},      // miExitNoSave
    {"\xE2\x87\x84", kTrans},     // miTransaction
    {"\xE2\x86\x93", kTrans},     // miImport
    {"\xE2\x98\xB0", kTrans},     // miList
    {"\xE2\x97\xB4", kTrans},     // miFuture: clock
    {"\xE2\x96\xB6", kTrans},     // miExecute
    {"\xE2\x86\x97", kTrans},     // miForecast
    {"\xCE\xA3", kTrans},         // miTotals
    {"\xE2\x86\xBB", kTrans},     // miRecurring
    {"\xE2\x82\xAC", kSource},    // miSource
    {"\xE2\x9C\x9A", kSource},    // miNewSource
    {"\xE2\x96\xA6", kSource},    // miMonth
    {"\xE2\x96\xA4", kSource},    // miYear
    {"\xE2\x97\x94", kSource},    // miDistribution
    {"\xE2\x96\xA3", kGroup},     // miGroup
    {"\xE2\x98\xBA", kRel},       // miRelation
    {"\xC6\x92", kInvest},        // miFormula
    {"?", kView},                 // miSearch
    {"\xE2\x9C\x93", kView},      // miSelection
    {"\xE2\x86\x97", kInvest},    // miFund
    {"%", kInvest},               // miInterest
    {"\xE2\x82\xAC", kInvest},    // miBudget
    {"\xE2\x8C\x82", kRel},       // miPossession: house
    {"\xE2\x9A\xA1", kRel},       // miConsumption
    {"A", kRel},                  // miCar
    {"\xE2\x9C\x89", kRel},       // miDocument: envelope
    {"\xE2\x9A\x99", kTools},     // miSettings: gear
    {"P", kTools},                // miPrinter
    {"\xE2\x98\xB7", kTools},     // miTabs
    {"\xE2\x82\xAC", kTools},     // miEuro
    {"=", kTools},                // miCalculator
    {"\xE2\x96\xA6", kTools},     // miCalendar
    {"\xE2\x9C\x8E", kTools},     // miNotes
    {"\xE2\x8C\x82", kTools},     // miExplorer
    {"\xE2\x87\xA8", kTools},     // miExport
    {"\xE2\x98\xB0", kTools},     // miReport
    {"\xE2\x96\xA3", kTools},     // miMultiButton
    {"?", kBook},                 // miHelp
    {"\xE2\x9C\x97", kExit},      // miBug
    {"\xE2\x8C\x82", kBook},      // miHome
    {"i", kBook},                 // miAbout
    {"\xE2\x9A\x92", kTools},     // miSpecialTools: hammer and pick
    {"\xE2\x86\x94", kView},      // miMove
    {"\xE2\x9C\x8E", kView},      // miEdit
    {"\xE2\x9C\x96", kExit},      // miDelete
    {"\xE2\x86\x95", kView},      // miConnection
    {"\xE2\x96\xA4", kBook},      // miSubPages
    {"\xE2\x96\xA6", kBook},      // miBookYears
    {"#", kView},                 // miSnap
    {"i", kView},                 // miInfoPanel
    {"\xE2\x97\xB7", kView},      // miInterestDates
    {"\xE2\x9A\x96", kView},      // miSourceTypes: scales
    {"\xE2\x89\xA1", kView},      // miAlign
    {"\xC6\x92", kTools},         // miGulden: the florin sign
};
static_assert(sizeof(kMainRibbonImagesGlyphs) / sizeof(kMainRibbonImagesGlyphs[0]) == miMainImageCount, "one picture per index");

}  // namespace
}  // namespace detail

void FillMainRibbonImages(TPNGImageList_GrayDisable& large, TPNGImageList_GrayDisable& small, bool dark) {
  large.SetSize(32, 32);
  small.SetSize(16, 16);
  large.Clear();
  small.Clear();
  AddRibbonGlyphs(large, small, detail::kMainRibbonImagesGlyphs, dark);
}

}  // namespace kv
