// The printer as the print engine sees it: a document of pages drawn on a canvas in device
// pixels, with its printable size and resolution. The window system implements it over its
// printer (system printers and PDF files); tests record pages on pictures.
#pragma once

#include <string>

#include "engine/platform/KVCanvas.h"

namespace kv {

class TPrintDevice {
public:
  virtual ~TPrintDevice() = default;

  virtual std::string PrinterName() const = 0;
  virtual bool Portrait() const = 0;
  virtual void SetPortrait(bool portrait) = 0;
  // The name the job carries in the printer's queue.
  virtual void SetTitle(const std::string& title) = 0;
  // The printer's own setup dialog; true when the user confirmed it.
  virtual bool Setup() { return false; }

  // Starts the document on page 1. Afterwards Printing() tells whether the printer took it.
  virtual void BeginDoc() = 0;
  virtual bool Printing() const = 0;
  virtual void NewPage() = 0;
  // The document goes to the printer.
  virtual void EndDoc() = 0;
  // Drops the document: nothing of it is printed.
  virtual void Abort() = 0;
  virtual int PageNumber() const = 0;

  // The page while printing; before the document a canvas of the same resolution to measure on.
  virtual TCanvas& Canvas() = 0;

  // The printable area in device pixels and in whole millimetres, as the driver reports it.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  virtual int PageWidthMM() const = 0;
  virtual int PageHeightMM() const = 0;
};

}  // namespace kv
