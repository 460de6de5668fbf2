/*
 * Builds the invoices that the comparison tests share and, when a test asks for it, writes them to
 * disk. DocumentoConfronto turns an entry of the table into a complete document in memory; a test
 * either feeds that straight to the comparison or calls ScriviFixture first to store the whole
 * table. ConfrontoTest sets the global settings and the customer registry before the test body
 * runs, and writes no invoices until ScriviFixture is called. The table, the registry and the
 * cancelled record are tied together by position, so their orders must change together.
 */
#pragma once

// A small store of sales invoices over 2022, 2023 and 2024 for the monthly turnover
// comparison; the figures the tests expect are worked out by hand from the documents below.

#include "../../documents/test_registries.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace qo::test {

// The fields are filled by position: {"VITE", "Vite M6", 7, 10, 0, 22, 4} is 7 pieces at 10, no
// discount, 22% VAT and a unit cost of 4, so a margin of 70 - 28 = 42.
struct RigaConfrontoProva {
  const char* codice;
  const char* descrizione;
  double quantita;
  double prezzo;
  double sconto1;
  double iva;
  double costo;
};

struct DocConfrontoProva {
  int anno;  // the store's year
  int numero;
  int giorno, mese, annoData;
  int cliente;
  const char* nome;
  const char* citta;
  double imponibile;
  double nonSoggetto;
  double totale;
  double ritenuta;
  bool notaCredito;
  std::vector<RigaConfrontoProva> righe;
  // Zero means no competence of its own: DocumentoConfronto then falls back on the month and year
  // of the document date.
  int competenzaMese = 0, competenzaAnno = 0;
};

// 2022: one invoice of ROSSI. 2023: ROSSI in March, a credit note of ROSSI in March, BIANCHI
// on 31 December. 2024: ROSSI on 1 January, VERDI (no town, with a withholding) in March, a
// cancelled invoice of BIANCHI (its key marked "A"), a 2024 invoice whose competence is 2023.
inline const std::vector<DocConfrontoProva>& DocumentiConfronto() {
  // Tests pick entries by index, such as docs[5] for VERDI's invoice, and expect the groups in the
  // order in which they are first met here. An entry inserted in the middle shifts both.
  static const std::vector<DocConfrontoProva> docs = {
      {2022,
       1,
       5,
       5,
       2022,
       1,
       "ROSSI SRL",
       "Roma",
       70,
       0,
       85.40,
       0,
       false,
       {{"VITE", "Vite M6", 7, 10, 0, 22, 4}}},
      {2023,
       1,
       10,
       3,
       2023,
       1,
       "ROSSI SRL",
       "Roma",
       100,
       0,
       122,
       0,
       false,
       {{"VITE", "Vite M6", 8, 10, 0, 22, 4}, {"DADO", "Dado M6", 2, 10, 0, 22, 6}}},
      {2023,
       2,
       31,
       12,
       2023,
       2,
       "BIANCHI SNC",
       "Milano",
       40,
       10,
       58.80,
       0,
       false,
       {{"DADO", "Dado M6", 5, 10, 0, 22, 6}, {"VITE", "Vite omaggio", 3, 0, 0, 22, 4}}},
      {2023,
       3,
       20,
       3,
       2023,
       1,
       "ROSSI SRL",
       "Roma",
       20,
       0,
       24.40,
       0,
       true,
       {{"VITE", "Vite M6", 2, 10, 0, 22, 4}}},
      {2024,
       1,
       1,
       1,
       2024,
       1,
       "ROSSI SRL",
       "Roma",
       200,
       0,
       244,
       0,
       false,
       {{"VITE", "Vite M6", 20, 10, 0, 22, 4}}},
      {2024,
       2,
       15,
       3,
       2024,
       3,
       "VERDI SPA",
       "",
       30,
       0,
       30.60,
       6,
       false,
       {{"BULLONE", "Bullone", 3, 10, 0, 22, 5}}},
      {2024,
       3,
       16,
       3,
       2024,
       2,
       "BIANCHI SNC",
       "Milano",
       80,
       0,
       97.60,
       0,
       false,
       {{"DADO", "Dado M6", 8, 10, 0, 22, 6}}},
      {2024,
       4,
       20,
       2,
       2024,
       2,
       "BIANCHI SNC",
       "Milano",
       5,
       0,
       6.10,
       0,
       false,
       {{"DADO", "Dado M6", 1, 5, 0, 22, 6}},
       11,
       2023},
  };
  return docs;
}

inline Documento DocumentoConfronto(const DocConfrontoProva& d) {
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Anno = d.anno;
  doc.Bollettario = 0;
  doc.Numero = d.numero;
  doc.Chiave = ChiaveDocAzzerata();
  doc.Chiave.REC.NOMECLIFATT = d.cliente;
  doc.Testata = TestataDocNuova();
  Rec_TestFatt2v& t = doc.Testata.REC;
  t.NOMECLIFATT = d.cliente;
  t.NUM_FATT = d.numero;
  t.ALFN_FATT2 = QString::number(d.numero);
  t.DGG = static_cast<std::uint16_t>(d.giorno);
  t.DMM = static_cast<std::uint16_t>(d.mese);
  t.DAA = static_cast<std::uint16_t>(d.annoData);
  t.CpG = 1;
  // The last entry of the table, dated 20 February 2024, gets 11 and 2023 here; ROSSI's first
  // invoice of 2023 leaves both at zero and gets 3 and 2023.
  t.CpM = static_cast<std::uint8_t>(d.competenzaMese ? d.competenzaMese : d.mese);
  t.CpA = static_cast<std::uint16_t>(d.competenzaAnno ? d.competenzaAnno : d.annoData);
  t.DestFattNom1 = QString::fromUtf8(d.nome);
  t.DestFattCit = QString::fromUtf8(d.citta);
  t.TOT_IMPONIBILE = d.imponibile;
  t.TOT_NON_SOGG = d.nonSoggetto;
  t.TOT_FATTURA = d.totale;
  t.TotaleRitAcc = d.ritenuta;
  t.NotaCreditoOk = d.notaCredito;
  for (const RigaConfrontoProva& r : d.righe) {
    Rec_DettFatt2v riga;
    riga.CodArt = QString::fromUtf8(r.codice);
    riga.DSCR = QString::fromUtf8(r.descrizione);
    riga.QTA1 = r.quantita;
    riga.PRZ = r.prezzo;
    riga.SC1 = r.sconto1;
    riga.IVA3 = r.iva;
    riga.CstUlt = r.costo;
    doc.Righe.Accoda(riga);
  }
  return doc;
}

class ConfrontoTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = DirProgramma + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ModoRete = false;
    NumTentativiRete = 2;
    ScalaAttesaTentativi = 0.01;
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    // MisureDiUnDocumento changes this global from case to case, so it is set again before each
    // test.
    PrezziIvaCompresaOk = false;
    CodFormatoImporti = 12;
    CodFormatoQuantita = 14;
    CodFormatoPerc = 22;
    OmaggiOk = true;
    // Added in the order of the customer numbers 1, 2 and 3 that the documents carry in their
    // cliente field.
    clienti.Aggiungi({{1, "ROSSI SRL"}, {4, "Roma"}});
    clienti.Aggiungi({{1, "BIANCHI SNC"}, {4, "Milano"}});
    clienti.Aggiungi({{1, "VERDI SPA"}, {4, ""}});
    ArchivioClienti = &clienti.a;
  }
  void TearDown() override {
    // The global points into this fixture object, so it is cleared before the object and its
    // registry are destroyed.
    ArchivioClienti = nullptr;
    AmbienteTest::TearDown();
  }
  // Left to the tests to call, because some of them need a data folder without any invoices.
  void ScriviFixture() {
    for (const DocConfrontoProva& d : DocumentiConfronto()) {
      for (const char* est : {"KEY", "TST", "DTT"}) {
        QFile f(NomeFileDoc(TipoDocFattura, d.anno, 0, QString::fromLatin1(est), false));
        // Opening with WriteOnly empties a file, so one that exists is left alone; otherwise the
        // second invoice of 2023 would wipe out the first. The new file is closed at the end of
        // the loop body, before ScriviDocumento runs.
        if (!f.exists()) ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      }
      Documento doc = DocumentoConfronto(d);
      ASSERT_TRUE(ScriviDocumento(doc, false, true)) << d.nome;
    }
    // The third invoice of 2024 is cancelled.
    platform::FileDati f;
    ASSERT_TRUE(f.Apri(NomeFileDoc(TipoDocFattura, 2024, 0, QStringLiteral("KEY"), false),
                       platform::FileDati::Modo::LetturaScrittura));
    // Record 3 is the third document written for 2024. Only its key changes: header and rows stay
    // on disk, so the reading has to leave it out by the key alone.
    FILEKEY_TESTFATT2f k;
    ASSERT_TRUE(LeggiChiaveRec(f, 3, k));
    k.STATO1 = 'A';
    ASSERT_TRUE(ScriviChiaveRec(f, 3, k));
    f.Chiudi();
  }

  RegistroProva clienti{AClienti7, {{1, 30}, {4, 20}}};
};

}  // namespace qo::test
