// A printer for tests: every page is a RecordingCanvas, the document's steps are logged, and
// the dialogs of the print engine are played by a script.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RecordingCanvas.h"
#include "engine/components/print/KVPrintEngine.h"

namespace kv::test {

class RecordingPrintDevice : public TPrintDevice {
public:
  // A printable area of widthMM x heightMM at `pixelsPerMM`.
  explicit RecordingPrintDevice(int widthMM = 190, int heightMM = 277, int pixelsPerMM = 4)
      : widthMM_(widthMM), heightMM_(heightMM), p_(pixelsPerMM), measure_(1, 1) {}

  std::vector<std::string> Log;  // "BeginDoc", "NewPage", "EndDoc", "Abort"
  std::vector<std::unique_ptr<RecordingCanvas>> Pages;
  std::string Title;
  bool StartFails = false;  // the printer does not take the document
  // Drawing this text throws, as a failing driver would.
  std::string ThrowOnText;

  std::string PrinterName() const override { return "Testprinter"; }
  bool Portrait() const override { return portrait_; }
  void SetPortrait(bool portrait) override { portrait_ = portrait; }
  void SetTitle(const std::string& title) override { Title = title; }

  void BeginDoc() override {
    Log.push_back("BeginDoc");
    if (StartFails) return;
    printing_ = true;
    AddPage();
  }
  bool Printing() const override { return printing_; }
  void NewPage() override {
    Log.push_back("NewPage");
    if (!printing_) throw std::logic_error("new page without a document");
    AddPage();
  }
  void EndDoc() override {
    Log.push_back("EndDoc");
    printing_ = false;
  }
  void Abort() override {
    Log.push_back("Abort");
    printing_ = false;
  }
  int PageNumber() const override { return static_cast<int>(Pages.size()); }
  TCanvas& Canvas() override { return printing_ ? static_cast<TCanvas&>(*Pages.back()) : measure_; }
  int PageWidth() const override { return widthMM_ * p_; }
  int PageHeight() const override { return heightMM_ * p_; }
  int PageWidthMM() const override { return widthMM_; }
  int PageHeightMM() const override { return heightMM_; }

  // The texts drawn on a page (1-based), in order.
  std::vector<TCanvasCall> Texts(int page) const { return Pages.at(page - 1)->CallsOf("TextOut"); }
  bool PageHasText(int page, const std::string& text) const {
    for (const auto& c : Texts(page))
      if (c.Text == text) return true;
    return false;
  }

private:
  class ThrowingCanvas : public RecordingCanvas {
  public:
    using RecordingCanvas::RecordingCanvas;
    const std::string* ThrowOn = nullptr;
    void TextOut(int x, int y, const std::string& text) override {
      if (ThrowOn && !ThrowOn->empty() && text == *ThrowOn) throw std::runtime_error("De printer reageert niet");
      RecordingCanvas::TextOut(x, y, text);
    }
  };
  void AddPage() {
    // Small pictures: the calls are what the tests read, not the pixels.
    auto page = std::make_unique<ThrowingCanvas>(8, 8);
    page->ThrowOn = &ThrowOnText;
    Pages.push_back(std::move(page));
  }

  int widthMM_;
  int heightMM_;
  int p_;
  bool portrait_ = true;
  bool printing_ = false;
  RecordingCanvas measure_;
};

// The print dialog and the progress window as a script: the dialog answers `Ok` after `Choose`
// changed the settings it was given.
class ScriptedPrintWindows : public TPrintWindows {
public:
  bool Ok = true;
  std::function<void(TPrintSettingsRec&)> Choose;
  int DialogsShown = 0;
  bool EstimatorGiven = false;
  int FirstHeaderPx = -1;
  int NextHeaderPx = -1;
  std::vector<int> ProgressPages;  // 1 when shown, then every page number
  bool ProgressOpen = false;
  int ProgressClosed = 0;

  bool RunPrintOptions(TPrintDevice&, TPrintSettingsRec& settings, const TPrintPagesEvent& estimator, int first,
                       int next) override {
    ++DialogsShown;
    EstimatorGiven = static_cast<bool>(estimator);
    FirstHeaderPx = first;
    NextHeaderPx = next;
    if (Ok && Choose) Choose(settings);
    return Ok;
  }
  void ShowProgress() override {
    ProgressOpen = true;
    ProgressPages.push_back(1);
  }
  void ProgressPage(int page) override { ProgressPages.push_back(page); }
  void CloseProgress() override {
    if (ProgressOpen) ++ProgressClosed;
    ProgressOpen = false;
  }
};

}  // namespace kv::test
