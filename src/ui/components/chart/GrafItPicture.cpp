// Chart pictures on this system (see GrafItPicture.h).
#include "ui/components/chart/GrafItPicture.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/platform/QtCanvas.h"
#include "ui/platform/KVWidgetUtil.h"

namespace kv {

// Delivers a chart as a picture file, as clipboard content or as a print job. For pictures the
// chart's engine gets a target whose Begin supplies a canvas and whose Finish stores what was
// drawn on it, so Begin has to come first: Finish relies on the format and buffers it set up.
// Vector formats are collected as SVG text in memory, the others as pixels in a QImage. The save
// dialog ends in the same export call, while printing bypasses the picture target and draws
// through a print device.
bool WriteGifFile(const QImage& image, const std::string& fileName) {
  // Few colours (a chart's) keep an exact palette; more are reduced by Qt's colour conversion.
  const QImage indexed =
      image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither | Qt::AutoColor);
  const QList<QRgb> table = indexed.colorTable();
  // A GIF palette has a power of two entries, so this finds the smallest that holds the table: 5
  // colours give 3 bits and 8 entries, 1 or 2 colours stay at 1 bit.
  int bits = 1;
  while ((1 << bits) < table.size()) ++bits;
  // Entries beyond the image's own colours stay black; the map is built from the full power of
  // two, so the array must be that long.
  std::vector<GifColorType> colors(static_cast<std::size_t>(1 << bits), GifColorType{0, 0, 0});
  for (int i = 0; i < table.size(); ++i)
    colors[static_cast<std::size_t>(i)] = GifColorType{static_cast<GifByteType>(qRed(table[i])),
                                                       static_cast<GifByteType>(qGreen(table[i])),
                                                       static_cast<GifByteType>(qBlue(table[i]))};
  int error = 0;
  // The false tells giflib not to refuse an existing file: it is overwritten.
  GifFileType* gif = EGifOpenFileName(fileName.c_str(), false, &error);
  if (!gif) return false;
  ColorMapObject* map = GifMakeMapObject(1 << bits, colors.data());
  // After a first failure the remaining writes are skipped, but the map is still freed and the
  // file closed below.
  bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < indexed.height(); ++y) {
    // Each row is copied because EGifPutLine wants a writable buffer. Only width bytes are taken,
    // since QImage pads its rows to 4 bytes: a row of 5 pixels occupies 8.
    std::vector<GifPixelType> line(indexed.constScanLine(y), indexed.constScanLine(y) + indexed.width());
    ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
  }
  if (map) GifFreeMapObject(map);
  // Closing writes the end of the file, so a failure here spoils a picture whose rows all
  // succeeded.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  // A half-written picture is not left behind.
  if (!ok) std::filesystem::remove(fileName);
  return ok;
}

namespace {

// The engine's picture: a QImage for the pixel formats, an SVG document for the metafiles.
class TQtChartPicture : public TChartPictureTarget {
public:
  explicit TQtChartPicture(const TSystemColors& colors) : colors_(colors) {}

  TCanvas& Begin(uint8_t format, int width, int height, TSize sizeHundredthsMM) override {
    format_ = format;
    if (width <= 0 || height <= 0) throw std::runtime_error("Ongeldige grootte van de afbeelding");
    if (IsVectorPicture(format)) {
      svgData_.clear();
      // The buffer writes straight into svgData_, which therefore has to outlive it; Finish reads
      // the text from there.
      buffer_ = std::make_unique<QBuffer>(&svgData_);
      buffer_->open(QIODevice::WriteOnly);
      svg_ = std::make_unique<QSvgGenerator>();
      svg_->setOutputDevice(buffer_.get());
      svg_->setSize(QSize(width, height));
      svg_->setViewBox(QRect(0, 0, width, height));
      // The printed size: pixels at the screen's resolution, as the size in millimetres says.
      const double mm = sizeHundredthsMM.Width / 100.0;
      // For example, 800 pixels over 200 mm give 800 * 25.4 / 200 = 101.6, rounded to 102 dpi.
      // Without a physical width 96 dpi is used, which also avoids dividing by zero.
      svg_->setResolution(mm > 0 ? static_cast<int>(std::lround(width * 25.4 / mm)) : 96);
      svg_->setTitle(QStringLiteral("Grafiek"));
      painter_ = std::make_unique<QPainter>(svg_.get());
      canvas_ = std::make_unique<TQtCanvas>(*painter_, colors_);
    } else {
      image_ = QImage(width, height, QImage::Format_RGB32);
      // A new QImage has undefined pixels, so whatever the chart leaves undrawn needs this white.
      image_.fill(Qt::white);
      canvas_ = std::make_unique<TQtCanvas>(image_, colors_);
    }
    return *canvas_;
  }

  void Finish(const std::string& fileName) override {
    // The order matters: the canvas refers to the painter, and the painter must end before the
    // generator goes, because ending it completes the SVG text. For pixel formats there is no
    // painter here.
    canvas_.reset();
    if (painter_) painter_->end();
    painter_.reset();
    const QString name = QString::fromStdString(fileName);
    if (IsVectorPicture(format_)) {
      svg_.reset();
      buffer_.reset();
      // An empty file name means the clipboard.
      if (fileName.empty()) {
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("image/svg+xml"), svgData_);
        // The clipboard takes ownership of the mime object, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
        return;
      }
      QFile f(name);
      // A short write, as on a full disk, counts as a failure too.
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(svgData_) != svgData_.size())
        throw std::runtime_error("Kan " + fileName + " niet schrijven");
      return;
    }
    if (fileName.empty()) {
      QGuiApplication::clipboard()->setImage(image_);
      return;
    }
    bool ok = false;
    switch (format_) {
      case cpfGif: ok = WriteGifFile(image_, fileName); break;
      case cpfPng: ok = image_.save(name, "PNG"); break;
      // Every remaining pixel format ends up as a BMP with 24 bits per pixel.
      default: ok = image_.convertToFormat(QImage::Format_RGB888).save(name, "BMP"); break;
    }
    if (!ok) throw std::runtime_error("Kan " + fileName + " niet schrijven");
  }

private:
  TSystemColors colors_;
  uint8_t format_ = 0;
  QImage image_;
  QByteArray svgData_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QSvgGenerator> svg_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TQtCanvas> canvas_;
};

}  // namespace

bool ExportChartPicture(TGrafitBox& box, const std::string& fileName, uint8_t format, int width, int height,
                        int fontScale, bool gray) {
  TQtChartPicture picture(SystemColorsFromPalette(box.palette()));
  const bool ok = box.GrafIt().ExportPicture(picture, fileName, format, width, height, fontScale, gray);
  box.update();
  return ok;
}

// Returns false for an unknown kind, a cancelled dialog and a declined overwrite as well as for a
// failed export, so the caller cannot tell these apart.
bool SaveChartPictureAs(TGrafitBox& box, int kind, const std::string& folder, QWidget* parent) {
  // The vector picture is written as SVG, under its own name.
  static const char* kExt[] = {"", "bmp", "gif", "svg", "png"};
  // Indexed by kind, in step with kExt and the dialog's filters; place 0 is a filler because
  // filter 0 is the one for all picture types. Kind 3 thus means the svg extension, the metafile
  // format and the SVG filter.
  static const uint8_t kFormat[] = {0, cpfBitmap, cpfGif, cpfEnhancedMetafile, cpfPng};
  if (kind < 1 || kind > 4) return false;
  QFileDialog dialog(parent, QString(), SaveDialogFolder(folder),
                     "Alle grafische bestanden (BMP,GIF,SVG,PNG) (*.gif *.bmp *.svg *.png);;Bitmaps (*.BMP) (*.bmp);;"
                     "Gif bestand (*.GIF) (*.gif);;SVG vectortekening (*.SVG) (*.svg);;PNG (*.PNG) (*.png);;"
                     "Alle bestanden (*.*) (*)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The question about an existing file is asked below, so Qt's own would be a second one.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QString(kExt[kind]).toUpper());
  dialog.selectNameFilter(dialog.nameFilters().value(kind));
  dialog.selectFile(QString::fromStdString(box.GrafIt().Data.ShownTitles.Header1 + "." + kExt[kind]));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const std::string name = dialog.selectedFiles().first().toStdString();
  if (std::filesystem::exists(name) &&
      !AskConfirmation("Het bestand " + name + " bestaat al! Wilt u deze overschrijven?"))
    return false;
  const uint8_t format = PictureFormatOfFileName(name, kFormat[kind]);
  return ExportChartPicture(box, name, format, box.width(), box.height(), 100, false);
}

bool PrintChartOnPrinter(TGrafitBox& box, QWidget* parent, int leftMM, int topMM, int widthMM, int heightMM,
                         bool gray, QPrinter* printer) {
  const TSystemClock clock;
  TQtPrinting printing(parent, clock, box.GrafIt().FormatSettings, printer);
  TPrintDevice& device = printing.Device;
  device.SetTitle(kPrintJobTitle);
  // The printer's pixels per millimetre, each way; the chart's rectangle rounded to pixels.
  const double px = device.PageWidthMM() > 0 ? static_cast<double>(device.PageWidth()) / device.PageWidthMM() : 1;
  const double py = device.PageHeightMM() > 0 ? static_cast<double>(device.PageHeight()) / device.PageHeightMM() : 1;
  const auto r = [](double v) { return static_cast<int>(std::lround(v)); };
  const bool ok = box.GrafIt().PrintChart(device, printing.Windows, r(leftMM * px), r(topMM * py), r(widthMM * px),
                                          r(heightMM * py), false, gray, "", true);
  box.update();
  return ok;
}

}  // namespace kv
