#pragma once

// The program's own print layouts for the sales and purchase documents: an A4 sheet with the
// company heading, the party, the document data, the rows (code, description, quantity, unit,
// price, discount, VAT, amount), the VAT summary, the totals, the due dates and bank data,
// the page numbers and the SEPA payment QR code. They are built here as layout records and
// written as ".Pdp" files into the program's modules folder on the first start, under the
// names that the document types give their first print module (and the retail sale's
// "Buono1").

#include "printing/layout/document_layout.h"

#include <QString>

#include <functional>

#include <vector>

namespace qo {

// An item of the program's own layouts, in "DejaVu Sans": at x, y (millimetres on the A4
// sheet), lunghezza long, of size dimensione (points), with its style, alignment and colour.
RecParDoc2 VoceModuloPredefinito(double x, double y, double lunghezza, int dimensione, int stile,
                                 int allineamento, int colore);

// The figures of a layout being built, numbered from 1 as they are added; Chiudi gives the
// figures left unused thickness 0, so that the file does not carry them.
class FigureModulo {
 public:
  explicit FigureModulo(TParametriDocumento& p) : p_(p) {}
  void Aggiungi(int tipo, double x1, double y1, double x2, double y2, int linee, int sfondo,
                const QString& nota);
  void Chiudi();

 private:
  TParametriDocumento& p_;
  int n_ = 0;
};

// One layout the program installs: its bare file name and the document types it serves.
struct ModuloPredefinitoTipo {
  QString nome;             // "Fattura Def": written as "Fattura Def.Pdp"
  std::vector<int> tipi;    // document type codes
};

// The layouts installed, one per default module name of the document types.
const std::vector<ModuloPredefinitoTipo>& ModuliPredefiniti();

// The default layout of a document type (1 invoice, 2 delivery note, 3 order, 4 quote, 5
// purchase invoice, 6 purchase delivery note, 7 purchase order): every type shares the
// sheet, heading, party, rows and totals; invoices add the due dates, the bank data and the
// SEPA code, delivery notes the goods destination and the transport data.
TParametriDocumento ModelloStampaPredefinito(int tipoDocumento);

// Writes each default layout into the program's modules folder when no layout of that name
// (in any letter case) exists there or in the archives folder; a layout a person has made
// or changed is never replaced. A file that cannot be written is reported by the layout
// writer (no cut file is left under its name) and the others are still installed; a modules
// folder that cannot be created is reported once. Returns the number of files written. The
// layout in memory is the same afterwards.
int InstallaModuliPredefiniti();

// One layout to install: its file name without extension and the routine that makes it.
struct ModuloDaInstallare {
  QString nome;
  std::function<TParametriDocumento()> crea;
};
// Writes each layout into the modules folder when no layout of that name exists there or in
// the archives folder (a layout a person has made or changed is never replaced); a folder that
// cannot be made is reported, naming what was not installed (cosa). Returns how many were
// written. The layout in memory is put back afterwards.
int InstallaModuliMancanti(const std::vector<ModuloDaInstallare>& moduli, const QString& cosa);

}  // namespace qo
