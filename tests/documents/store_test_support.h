#pragma once

// Shared by the tests of the store files and of reading and saving documents: a store in
// a temporary archives folder, documents made from (number, version) so that any process
// can rebuild what a save must have stored, and comparisons by packed image.

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qo::test {

struct DocumentoProva {
  FileRec_TestFatt2v testata;
  std::vector<Rec_DettFatt2v> righe;
};

// Document n in its version v, dated in the year given: the shape changes with n and v (row
// count, long texts that overflow into the strings file, header text beyond the record).
inline DocumentoProva CreaDocumentoProva(int n, int v, int anno = 2024) {
  DocumentoProva d;
  Rec_TestFatt2v& t = d.testata.REC;
  t.NumDoc = n;
  t.NUM_FATT = n;
  t.NOMECLIFATT = 100 + n;
  t.DGG = static_cast<std::uint16_t>(1 + n % 28);
  t.DMM = static_cast<std::uint16_t>(1 + v % 12);
  t.DAA = static_cast<std::uint16_t>(anno);
  t.Listino = 1;
  t.TpContributi_123 = 1;  // 0 would read back as the type's contribution kind
  t.TOT_FATTURA = n * 1000.0 + v + 0.25;
  t.TOTALI_IMP[1] = n + v / 4.0;
  t.ALQ_IVA[1] = 22;
  t.DataUltmMod = 45000.0 + n + v / 997.0;
  t.DestFattNom1 = QStringLiteral("Cliente %1 versione %2").arg(n).arg(v);
  t.DestFattInd = QStringLiteral("Via dei Mille %1").arg(v);
  t.RISPOSTE3[1] = QStringLiteral("risposta %1/%2").arg(n).arg(v);
  if ((n + v) % 2 == 0) {
    // Beyond the 4572 characters of the record: a chain in the strings file.
    t.sFattutaPa = QStringLiteral("<FE n=\"%1\" v=\"%2\">").arg(n).arg(v) +
                   QString(4800 + 37 * v % 900, QLatin1Char('x')) + QStringLiteral("</FE>");
  }
  const int righe = 1 + (n * 3 + v) % 5;
  for (int i = 1; i <= righe; ++i) {
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("ART%1").arg(i);
    r.DSCR = QStringLiteral("Riga %1 del doc %2 v%3 ").arg(i).arg(n).arg(v);
    if ((i + v) % 2 == 0) r.DSCR += QString(120, QLatin1Char('d'));  // overflows
    r.UM3 = QStringLiteral("pz");
    if (i % 3 == 0)
      r.ColAgg2[4] = QStringLiteral("colonna %1 ").arg(v) + QString(100, QLatin1Char('c'));
    r.QTA1 = i + v;
    r.PRZ = 10.5 * n;
    r.IVA3 = 22;
    r.SC2 = v % 7;
    r.CodProd1 = n;
    d.righe.push_back(r);
  }
  return d;
}

// Makes it the editor's current document (number n), for the tests of the editor and of the
// windows above it: a new one with a cleared key, else over the key read last. The key
// carries the party, as the header editor leaves it.
inline void ImpostaDocumento(const DocumentoProva& d, int n, bool nuovo = true) {
  LiberaRigheDoc();
  NumDocAttivo = n;
  if (nuovo) AzzeraChiaveDoc();
  ChiaveDocAttiva.REC.NOMECLIFATT = d.testata.REC.NOMECLIFATT;
  TestataDocAttiva = d.testata;
  for (const Rec_DettFatt2v& r : d.righe) {
    ARTC* nodo = new ARTC;
    nodo->REC = r;
    AccodaRiga(nodo);
  }
}

// The same on a document: d becomes document n (a new one with a cleared key, else over the
// key read last), its store (type, year, series) left as it is.
inline void ImpostaDocumento(Documento& doc, const DocumentoProva& d, int n, bool nuovo = true) {
  doc.Righe.Libera();
  doc.Numero = n;
  if (nuovo) doc.Chiave = ChiaveDocAzzerata();
  doc.Chiave.REC.NOMECLIFATT = d.testata.REC.NOMECLIFATT;
  doc.Testata = d.testata;
  for (const Rec_DettFatt2v& r : d.righe) doc.Righe.Accoda(r);
}

// The stored form of a header or row, without the fields that only say where it is.
inline std::string ImmagineTestata(Rec_TestFatt2v t) {
  t.RecInz3 = 0;
  t.LungStrDoc = 0;
  if (t.DestFattNom1.trimmed().isEmpty()) t.DestFattNom1 = QStringLiteral("-");
  QByteArray b;
  QString overflow;
  ImpaccaTestata(t, b, overflow);
  return (b + overflow.toUtf8()).toStdString();
}

inline std::string ImmagineRiga(Rec_DettFatt2v r) {
  r.RecInz3 = 0;
  QByteArray b;
  QString overflow;
  ImpaccaRiga(r, b, overflow);
  return (b + overflow.toUtf8()).toStdString();
}

// A document (as read) against the expected one; empty when equal.
inline std::string DifferenzeDocumento(const Documento& letto, const DocumentoProva& atteso,
                                       int n) {
  std::string diff;
  if (letto.Chiave.NumDocu != n) diff += "chiave " + std::to_string(letto.Chiave.NumDocu) + "; ";
  if (letto.Testata.NumDoc != n) diff += "testata " + std::to_string(letto.Testata.NumDoc) + "; ";
  const std::string lettaT = ImmagineTestata(letto.Testata.REC);
  const std::string attesa = ImmagineTestata(atteso.testata.REC);
  if (lettaT != attesa) {
    size_t b = 0;
    while (b < lettaT.size() && b < attesa.size() && lettaT[b] == attesa[b]) ++b;
    diff += "testata diversa (" + letto.Testata.REC.DestFattNom1.toStdString() + ", byte " +
            std::to_string(b) + "); ";
  }
  size_t i = 0;
  for (const ARTC* p = letto.Righe.Testa; p; p = p->Pasucc, ++i) {
    if (i >= atteso.righe.size()) {
      diff += "riga in più; ";
      break;
    }
    if (ImmagineRiga(p->REC) != ImmagineRiga(atteso.righe[i]))
      diff += "riga " + std::to_string(i + 1) + " diversa (" + p->REC.DSCR.left(30).toStdString() +
              "); ";
  }
  if (i < atteso.righe.size()) diff += "righe mancanti; ";
  return diff;
}

// The editor's current document (as read) against the expected one; empty when equal.
inline std::string DifferenzeDocumento(const DocumentoProva& atteso, int n) {
  return DifferenzeDocumento(DocumentoAttivo(), atteso, n);
}

// The store of ArchivioDocTest as a document: the invoices of 2024 (or the type given), first
// series, a cleared key, no number; the fixture's routines set its number and contents.
inline Documento DocArchivio(int tipo = TipoDocFattura) {
  Documento doc;
  doc.Tipo = tipo;
  doc.Anno = 2024;
  doc.Bollettario = 0;
  doc.Chiave = ChiaveDocAzzerata();
  return doc;
}

// A store of sales invoices of 2024 in a temporary archives folder, single-user. Its routines
// work on a document handed to them (DocArchivio); the editor's current document starts as an
// invoice of 2024 too, for the forms on it below.
class ArchivioDocTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirProgramma + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ModoRete = false;
    NumTentativiRete = 2;
    ScalaAttesaTentativi = 0.01;
    TipoDocAttivo = TipoDocFattura;
    // The parameter set in memory (the start values) stands for the invoices' first series.
    TipoParamDocCaricati = TipoDocFattura;
    SerieParamDocCaricati = 0;
    AnnoDocAttivo = 2024;
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    BollettariCorrenti.fill(0);
    LiberaRigheDoc();
  }
  void TearDown() override {
    LiberaRigheDoc();
    AmbienteTest::TearDown();
  }

  // The main files of the store of doc, empty, so that no save asks to create them.
  static void CreaArchivioVuoto(const Documento& doc) {
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(NomeFileDoc(doc, QString::fromLatin1(est), false));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }

  // Reads document n of the store of doc into doc, as the editor opens it, and saves it in
  // version v; doc is then the document as saved.
  static bool Salva(Documento& doc, int n, int v) {
    doc.Numero = n;
    LeggiDocumento(doc);
    test::ImpostaDocumento(doc, CreaDocumentoProva(n, v, doc.Anno), n, false);
    return SalvaDocumentoCompleto(doc, false);
  }

  // Reads document n of the store of doc whole into doc and compares it with version v.
  static std::string Verifica(Documento& doc, int n, int v) {
    doc.Numero = n;
    if (!LeggiDocumento(doc)) return "lettura fallita";
    return DifferenzeDocumento(doc, CreaDocumentoProva(n, v, doc.Anno), n);
  }

  // The same on the mirror files alone.
  static std::string VerificaSpecchio(Documento& doc, int n, int v) {
    doc.Numero = n;
    LeggiKeyDoc(doc, false, true);
    LeggiTestataCorrente(doc, false, true);
    const QString errore = LeggiDettaglioCorrente(doc, true, false, false, true);
    if (!errore.isEmpty()) return errore.toStdString();
    return DifferenzeDocumento(doc, CreaDocumentoProva(n, v, doc.Anno), n);
  }

  // The same on the editor's current document (its type, year and current series), for the
  // tests of the editor and of the windows above it: the start values above make it an
  // invoice of 2024.

  // The main files of a new store, empty, so that no save asks to create them.
  static void CreaArchivioVuoto() {
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(NomeFileDoc(QString::fromLatin1(est), false));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }

  // Opens document n, as the editor does, and saves it in version v.
  static bool Salva(int n, int v) {
    NumDocAttivo = n;
    LeggiDocumentoCompleto();
    ImpostaDocumento(CreaDocumentoProva(n, v, AnnoDocAttivo), n, false);
    return SalvaDocumentoCompleto(false);
  }

  // Reads document n whole and compares it with version v.
  static std::string Verifica(int n, int v) {
    NumDocAttivo = n;
    if (!LeggiDocumentoCompleto()) return "lettura fallita";
    return DifferenzeDocumento(CreaDocumentoProva(n, v, AnnoDocAttivo), n);
  }

  // The same on the mirror files alone.
  static std::string VerificaSpecchio(int n, int v) {
    NumDocAttivo = n;
    LeggiKeyDoc(false, true);
    LeggiTestataCorrente(false, true);
    const QString errore = LeggiDettaglioCorrente(true, false, false, true);
    if (!errore.isEmpty()) return errore.toStdString();
    return DifferenzeDocumento(CreaDocumentoProva(n, v, AnnoDocAttivo), n);
  }
};

}  // namespace qo::test
