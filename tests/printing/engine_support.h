#pragma once

// Shared pieces of the print engine tests: documents and layouts built in the test, and the
// outside programs (poppler-utils, zbar-tools) that read the PDF back.

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "printing/engine/document_print.h"
#include "printing/layout/document_layout.h"
#include "printing/layout/document_layout_file.h"
#include "printing/values/document_values.h"
#include "support/test_environment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

namespace qo::test {

// Runs an outside program; its standard output, or an empty text with a test failure.
inline QString Esegui(const QString& programma, const QStringList& argomenti,
                      int* codice = nullptr) {
  QProcess p;
  p.start(programma, argomenti);
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << programma.toStdString() << " did not finish";
    return QString();
  }
  if (codice) *codice = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline bool ProgrammaPresente(const char* nome) {
  return !QStandardPaths::findExecutable(QString::fromLatin1(nome)).isEmpty();
}

#define QO_RICHIEDE(programma)                                                        \
  if (!::qo::test::ProgrammaPresente(programma))                                     \
  GTEST_SKIP() << programma << " is not installed (scripts/install-deps installs it)"

inline int PaginePdf(const QString& file) {
  const QString info = Esegui(QStringLiteral("pdfinfo"), {file});
  for (const QString& riga : info.split(u'\n'))
    if (riga.startsWith(QStringLiteral("Pages:"))) return riga.mid(6).trimmed().toInt();
  return -1;
}

// The text of each page, laid out (pdftotext -layout), pages split at the form feed.
inline QStringList TestoPagine(const QString& file) {
  QStringList pagine =
      Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
          .split(u'\f');
  if (!pagine.isEmpty() && pagine.last().trimmed().isEmpty()) pagine.removeLast();
  return pagine;
}

struct RigaProva {
  QString codice, descrizione;
  double quantita = 1, prezzo = 0;
};

// An invoice of the given rows at 22% VAT, totalled by the store's computation.
inline void FatturaProva(Documento& doc, const std::vector<RigaProva>& righe) {
  TroncaDecimaliOk = true;
  SeparatoreMigliaia = 0;
  CodFormatoImporti = CodFormatoPrezzi = CodFormatoCosti = CodFormatoQuantita = 12;
  CodFormatoPerc = CodFormatoMoneta2 = 12;
  PrezziIvaCompresaOk = false;
  NumeroAlfanumerico = false;
  doc.Tipo = TipoDocFattura;
  doc.Anno = 2024;
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.DGG = 15;
  t.DMM = 6;
  t.DAA = 2024;
  t.NUM_FATT = 7;
  doc.Numero = 7;
  t.DestFattNom1 = QStringLiteral("Bianchi Forniture srl");
  t.DestFattInd = QStringLiteral("Via Roma 12");
  t.Cap = QStringLiteral("20100");
  t.DestFattCit = QStringLiteral("Milano");
  t.Prov = QStringLiteral("MI");
  doc.Righe.Libera();
  for (const RigaProva& r : righe) {
    Rec_DettFatt2v rec;
    rec.CodArt = r.codice;
    rec.DSCR = r.descrizione;
    rec.UM3 = QStringLiteral("pz");
    rec.QTA1 = r.quantita;
    rec.PRZ = r.prezzo;
    rec.IVA3 = 22;
    doc.Righe.Accoda(rec);
  }
  CalcolaTotaliDocumento(doc);
}

// Rows "ART001".."ARTnnn", "Articolo numero n", quantity 1, price n euro.
inline std::vector<RigaProva> RigheNumerate(int n) {
  std::vector<RigaProva> r;
  for (int i = 1; i <= n; ++i)
    r.push_back({QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0')),
                 QStringLiteral("Articolo numero %1").arg(i), 1, double(i)});
  return r;
}

inline void Voce(RecParDoc2& v, double x, double y, double lunghezza, int dimensione = 9,
                 int allineamento = 0) {
  v.x1 = x;
  v.y1 = y;
  v.Lung1 = lunghezza;
  v.Size1 = dimensione;
  v.Cart1 = QStringLiteral("DejaVu Sans");
  v.Alln1 = allineamento;
}

// An A4 layout in millimetres: the detail from 100 to 205 with a step of 5, so 20 rows a
// page (the first row at 103, the last that fits at 198: 198 + 4.5 <= 205 < 203 + 4.5).
inline void LayoutProva() {
  AzzeraParametriDocumento();
  TParametriDocumento& p = ParametriDocumento;
  p.LarghezzaFoglio = 210;
  p.AltezzaFoglio = 297;
  p.YInizioDettaglio = 100;
  p.YFineDettaglio = 205;
  p.PassoDettaglio = 5;
  p.DividiDescrizioniOk = false;
  Voce(p.SezTestata[1], 110, 40, 90, 11);   // party's name
  Voce(p.SezTestata[3], 110, 46, 90);       // address
  Voce(p.SezTestata[4], 110, 52, 90);       // post code, town, province
  Voce(p.SezTestata[9], 20, 80, 30);        // number
  Voce(p.SezTestata[10], 60, 80, 30);       // date
  Voce(p.SezTestata[13], 150, 285, 20);     // page number
  Voce(p.SezTestata[14], 80, 215, 60, 9, 2);  // continuation text
  Voce(p.SezDettaglio[1], 10, 0, 25);       // code
  Voce(p.SezDettaglio[2], 40, 0, 110);      // description
  Voce(p.SezDettaglio[9], 160, 0, 35);      // amount
  Voce(p.SezTotali[13], 160, 225, 35);      // taxable
  Voce(p.SezTotali[14], 160, 231, 35);      // tax
  Voce(p.SezTotali[15], 160, 237, 35, 11);  // document total
  p.TestiCostanti[1] = QStringLiteral("Fattura");
  Voce(p.SezCostanti[1], 20, 74, 40, 12);
  p.TestiCostanti[211] = QStringLiteral("Totale documento");
  Voce(p.SezCostanti[211], 100, 237, 50, 11);
  p.FigureSchema[1].TipoFigura = 1;
  p.FigureSchema[1].X1 = 8;
  p.FigureSchema[1].Y1 = 95;
  p.FigureSchema[1].X2 = 200;
  p.FigureSchema[1].Y2 = 207;
  p.FigureSchema[1].Spessore = 1;
}

}  // namespace qo::test
