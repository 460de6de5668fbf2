/*
 * Turns plain tables of test data into documents saved on disk, and gives the analysis tests a
 * base class to read them back through. SetUp prepares the archive folder, the global settings and
 * two small registries. A test then calls ScriviFixture, which passes each DocProva through
 * DocumentoDaProva to ScriviDocumento, or it fills a store of its own with
 * ScriviDocumentiSenzaRighe. The helpers find their files through NomeFileDoc, so the archive
 * folder must be set before any of them runs.
 */
#pragma once

// A small document store for the document analyses: sales invoices and a credit note of three
// customers over 2023 and 2024 in two series, rows of two registered articles, one article no
// longer registered and a row without article code; the figures are worked out by hand in the
// tests that use them.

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

// One row as typed in: the discount and the VAT are percentages and the cost is per unit. For
// example 5 x 10 less 10 % gives 45, with a cost of 5 x 6 = 30. An empty code makes a row without
// article.
struct RigaProva {
  const char* codice;
  const char* descrizione;
  double quantita;
  double prezzo;
  double sconto1;
  double iva;
  double costo;
  int categoriaA;
};

// The totals are copied into the header and not worked out from the rows, so a change to a row
// needs the same change here. D1 has 50 + 45 = 95 taxable, and 95 x 1.22 = 115.90 with VAT.
struct DocProva {
  int serie;
  int anno;
  int numero;
  int giorno, mese;
  int cliente;  // internal code of the customer
  const char* nome;
  const char* citta;
  const char* provincia;
  double imponibile;
  double totale;
  // The amounts of a credit note are entered as positive numbers; the expected results of the
  // tests subtract them.
  bool notaCredito;
  std::vector<RigaProva> righe;
};

// D1..D6 in series A (D6 cancelled), D7 and D8 in series B (D8 in lire).
inline const std::vector<DocProva>& DocumentiProva() {
  // Numbers run from 1 within each year and series. D5 and D8 have no rows, so their amounts exist
  // in the header only.
  static const std::vector<DocProva> docs = {
      {0,
       2023,
       1,
       10,
       3,
       1,
       "ROSSI SRL",
       "Roma",
       "RM",
       95,
       115.90,
       false,
       {{"VITE", "Vite M6", 10, 5, 0, 22, 3, 1}, {"DADO", "Dado M6", 5, 10, 10, 22, 6, 2}}},
      {0,
       2023,
       2,
       20,
       7,
       2,
       "BIANCHI SNC",
       "Milano",
       "MI",
       35,
       42.70,
       false,
       {{"VITE", "Vite M6", 4, 5, 0, 22, 3, 1}, {"", "Trasporto", 1, 15, 0, 22, 0, 0}}},
      {0,
       2023,
       3,
       5,
       11,
       1,
       "ROSSI SRL",
       "Roma",
       "RM",
       20,
       24.40,
       true,
       {{"DADO", "Dado M6", 2, 10, 0, 22, 6, 2}}},
      {0,
       2024,
       1,
       15,
       1,
       3,
       "VERDI SPA",
       "",
       "",
       21,
       25.62,
       false,
       {{"BULLONE", "Bullone", 3, 7, 0, 22, 4, 3}}},
      {0, 2024, 2, 16, 3, 2, "BIANCHI SNC", "Milano", "MI", 0, 0, false, {}},
      {0,
       2024,
       3,
       31,
       12,
       1,
       "ROSSI SRL",
       "Roma",
       "RM",
       1000,
       1220,
       false,
       {{"VITE", "Vite M6", 200, 5, 0, 22, 3, 1}}},
      {1,
       2024,
       1,
       10,
       3,
       1,
       "ROSSI SRL",
       "Roma",
       "RM",
       10,
       12.20,
       false,
       {{"VITE", "Vite M6", 2, 5, 0, 22, 3, 1}}},
      {1, 2024, 2, 1, 6, 2, "BIANCHI SNC", "Milano", "MI", 1936270, 2362249.40, false, {}},
  };
  return docs;
}

// Builds the document in memory only; saving is left to the caller. The customer code goes into
// both the key and the header, which must agree.
inline Documento DocumentoDaProva(const DocProva& d, int tipo = TipoDocFattura) {
  Documento doc;
  doc.Tipo = tipo;
  doc.Anno = d.anno;
  doc.Bollettario = d.serie;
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
  t.DAA = static_cast<std::uint16_t>(d.anno);
  t.DestFattNom1 = QString::fromUtf8(d.nome);
  t.DestFattCit = QString::fromUtf8(d.citta);
  t.Prov = QString::fromUtf8(d.provincia);
  t.TOT_IMPONIBILE = d.imponibile;
  t.TOT_FATTURA = d.totale;
  t.NotaCreditoOk = d.notaCredito;
  for (const RigaProva& r : d.righe) {
    Rec_DettFatt2v riga;
    riga.CodArt = QString::fromUtf8(r.codice);
    riga.DSCR = QString::fromUtf8(r.descrizione);
    riga.QTA1 = r.quantita;
    riga.PRZ = r.prezzo;
    riga.SC1 = r.sconto1;
    riga.IVA3 = r.iva;
    riga.CstUlt = r.costo;
    riga.CodProd1 = r.categoriaA;
    doc.Righe.Accoda(riga);
  }
  return doc;
}

// Empty main files of a store, so that no save asks to create them.
inline void CreaStoreVuoto(int tipo, int anno, int serie) {
  for (const char* est : {"KEY", "TST", "DTT"}) {
    QFile f(NomeFileDoc(tipo, anno, serie, QString::fromLatin1(est), false));
    // Opening with WriteOnly truncates, so a file that exists is left alone; otherwise the second
    // document of a year and series would wipe out the first.
    if (!f.exists()) ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
}

// Marks a stored key with a state letter ('A' cancelled, 'V' free).
inline void ImpostaStatoChiave(int tipo, int anno, int serie, int numero, char stato) {
  platform::FileDati f;
  ASSERT_TRUE(f.Apri(NomeFileDoc(tipo, anno, serie, QStringLiteral("KEY"), false),
                     platform::FileDati::Modo::LetturaScrittura));
  // The whole key is read, changed in one field and written back, so its date, customer and record
  // numbers survive.
  FILEKEY_TESTFATT2f k;
  ASSERT_TRUE(LeggiChiaveRec(f, numero, k));
  k.STATO1 = stato;
  ASSERT_TRUE(ScriviChiaveRec(f, numero, k));
  f.Chiudi();
}

// Writes documents without rows straight with the store's record writers (a store of many
// documents in a moment): document n is testate[n - 1], its key dated by its header.
inline void ScriviDocumentiSenzaRighe(int tipo, int anno, int serie,
                                      const std::vector<Rec_TestFatt2v>& testate) {
  platform::FileDati chiavi, tst;
  ASSERT_TRUE(chiavi.Apri(NomeFileDoc(tipo, anno, serie, QStringLiteral("KEY"), false),
                          platform::FileDati::Modo::Crea));
  ASSERT_TRUE(tst.Apri(NomeFileDoc(tipo, anno, serie, QStringLiteral("TST"), false),
                       platform::FileDati::Modo::Crea));
  const QString nomeStr = NomeFileDoc(tipo, anno, serie, QStringLiteral("STR"), false);
  // Record 0 of the key file holds a zeroed key, which makes document n sit at key record n.
  ASSERT_TRUE(ScriviChiaveRec(chiavi, 0, ChiaveDocAzzerata()));
  for (std::size_t i = 0; i < testate.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    FileRec_TestFatt2v t;
    t.REC = testate[i];
    t.REC.NumDoc = n;
    t.NumDoc = n;
    t.Stato2 = 'N';
    // Headers start from record 0, unlike the keys: document 1805 has key record 1805 and header
    // record 1804, and NUMRECTEST below must hold that same n - 1.
    ASSERT_TRUE(ScriviTestataRec(tst, n - 1, t, nomeStr, 0, n));
    FILEKEY_TESTFATT2f k = ChiaveDocAzzerata();
    k.NumDocu = n;
    k.NumFatt = n;
    // Taken from the header's day, month and year, so the caller must fill these in before the
    // call.
    k.DataDoc = CodificaData31(t.REC.DGG, t.REC.DMM, t.REC.DAA);
    k.STATO1 = 'N';
    k.REC.NOMECLIFATT = t.REC.NOMECLIFATT;
    k.REC.NUMRECTEST = n - 1;
    // Marks the document as having no rows; no DTT file is written here.
    k.REC.NUMRECDETT3 = NessunRecordDoc;
    ASSERT_TRUE(ScriviChiaveRec(chiavi, n, k));
  }
  ASSERT_TRUE(chiavi.Chiudi());
  ASSERT_TRUE(tst.Chiudi());
}

class ArchivioAnalisiDocTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // Built from DirProgramma, hence after the base class SetUp.
    DirArchivi = DirProgramma + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ModoRete = false;
    NumTentativiRete = 2;
    ScalaAttesaTentativi = 0.01;
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = 2024;
    PrezziIvaCompresaOk = false;
    CostiIvaCompresaOk = false;
    SommaIvaEsenteOk = false;
    CodFormatoImporti = 12;
    BollettariCorrenti.fill(0);
    // The order matters: DocumentiProva refers to these customers by the codes 1, 2 and 3. The
    // article BULLONE is left out on purpose, as D4 needs a code that is not registered.
    clienti.Aggiungi({{1, "ROSSI SRL"}, {4, "Roma"}});
    clienti.Aggiungi({{1, "BIANCHI SNC"}, {4, "Milano"}});
    clienti.Aggiungi({{1, "VERDI SPA"}, {4, ""}});
    articoli.Aggiungi({{1, "VITE"}, {3, "VITE M6"}});
    articoli.Aggiungi({{1, "DADO"}, {3, "DADO M6"}});
    ArchivioClienti = &clienti.a;
    ArchivioArticoli = &articoli.a;
  }
  void TearDown() override {
    // The globals point into members of this fixture, so they are cleared before those members are
    // destroyed.
    ArchivioClienti = nullptr;
    ArchivioArticoli = nullptr;
    AmbienteTest::TearDown();
  }
  // Not called by SetUp, so a test that writes its own store starts from an empty folder.
  void ScriviFixture() {
    for (const DocProva& d : DocumentiProva()) {
      CreaStoreVuoto(TipoDocFattura, d.anno, d.serie);
      Documento doc = DocumentoDaProva(d);
      ASSERT_TRUE(ScriviDocumento(doc, false, true)) << d.nome;
    }
    // D6 is saved like the others and cancelled afterwards, because its key must exist to be
    // changed. If it were still counted, its 1000 would raise the Roma total from 75 to 1075.
    ImpostaStatoChiave(TipoDocFattura, 2024, 0, 3, 'A');
  }

  // The first number of each pair is a field that SetUp fills: 1 and 4 for customers, 1 and 3 for
  // articles.
  RegistroProva clienti{AClienti7, {{1, 30}, {4, 20}}};
  RegistroProva articoli{AArticoli78, {{1, 10}, {3, 20}}};
};

}  // namespace qo::test
