/*
 * Checks that an archive's options survive the trip between the fields of RecArchivio::DAT and two
 * text files, where a value is known only by its line position. Tests write raw lines to the paths
 * given by PercorsoDatiArchMulti and PercorsoDatiArchMono, load them, and compare fields, or save
 * and compare the bytes on disk. LoadDatiArchMono takes in both files, so one call can fill DAT
 * from the shared file and from the company file. Problems surface as entries in porta().messaggi,
 * which is why tests check that list as well as the values. The last test covers progressive
 * numbers and column widths, which have files of their own.
 */
#include "registry/archive/archive_options.h"

#include "foundation/globals.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Every entry ends in CR LF, the last one too, and an empty entry becomes a bare CR LF. Empty
// options must keep their line, or each value after them would be read into the wrong field.
QByteArray Righe(const QStringList& righe) {
  QByteArray dati;
  for (const QString& r : righe) dati += r.toLatin1() + "\r\n";
  return dati;
}

// A file that cannot be opened gives the same empty result as an empty file, so compare the result
// with non-empty content when the file has to exist.
QByteArray LeggiTutto(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function, and a failure here leaves only this helper: the calling test
// goes on. The data is flushed when f is destroyed on return, so a load right after the call sees
// the whole file.
void Scrivi(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dati);
}

// A ".DAT" file written by hand from its line layout, with values the writer writes
// back unchanged.
const QStringList DatiClientiAureo = {"1",
                                      "",
                                      "1",
                                      "1",
                                      "8",
                                      "1",
                                      "6",
                                      "",
                                      "1",
                                      "2",
                                      "3",
                                      "1",
                                      "",
                                      "1",
                                      "",
                                      "Pazienti",
                                      "",
                                      "8",
                                      " 2.10000000000000E+0007",
                                      "1",
                                      "10",
                                      "3",
                                      "2",
                                      "1",
                                      "Pazienti",
                                      "Anagrafica",
                                      "Contatti",
                                      "",
                                      "",
                                      "Note",
                                      "2",
                                      "1",
                                      "Paziente",
                                      "",
                                      "20;21",
                                      "1",
                                      " 1.25000000000000E+0002",
                                      "",
                                      "CAU",
                                      "5",
                                      "",
                                      "12",
                                      "1",
                                      "2",
                                      "3"};

class OpzioniArchivio : public test::AmbienteTest {
 protected:
  // The base environment is set up first. Type and name are needed before any path is asked for:
  // the name CLIENTI leads to CLIENTI.DAT and is also the source of the default titles.
  void SetUp() override {
    test::AmbienteTest::SetUp();
    ChiusuraForzataOk = false;
    clienti_.TipoArc7 = AClienti7;
    clienti_.NOME_ARCH7 = QStringLiteral("CLIENTI");
  }
  RecArchivio clienti_;
};

TEST_F(OpzioniArchivio, GoldenSharedFileLoadsAndSavesUnchanged) {
  // Guards the line positions that other tests index into: adding or dropping an entry would shift
  // them all.
  ASSERT_EQ(DatiClientiAureo.size(), 45);
  const QString percorso = PercorsoDatiArchMulti(&clienti_);
  const QByteArray aureo = Righe(DatiClientiAureo);
  Scrivi(percorso, aureo);
  LoadDatiArchMono(&clienti_);
  const REC_DATILOC& d = clienti_.DAT;
  EXPECT_TRUE(d.ControllarePivaOk);
  EXPECT_FALSE(d.ControllareCFisOk);
  EXPECT_EQ(d.LUNG_CODICE_AUT, 6);
  EXPECT_EQ(d.TP_ORDINA_AUTO, 0);
  EXPECT_EQ(d.N2CAMPO_ORDINA, 3);
  EXPECT_EQ(d.NomeFArchivio7, QStringLiteral("Pazienti"));
  EXPECT_DOUBLE_EQ(d.UltimoCodBar, 21000000.0);
  EXPECT_EQ(d.ggAvvisoScadenza, 10);
  EXPECT_EQ(d.NomiPagInsAnag[5], QStringLiteral("Note"));
  EXPECT_EQ(d.NomeElemento1s, QStringLiteral("Paziente"));
  EXPECT_EQ(d.ListaRicCodBarre_Peso, QStringLiteral("20;21"));
  EXPECT_DOUBLE_EQ(d.Ultm_NumProg, 125.0);
  // Loading sets the previous counter equal to the current one: 1.25E+0002 gives 125 in both, so
  // nothing is pending after a load.
  EXPECT_DOUBLE_EQ(d.Ultm_NumProg_Prec, 125.0);
  EXPECT_EQ(d.CAMPO_EL_CONTR2, 2);
  EXPECT_EQ(d.DecimCodBarre_Peso, 3);
  EXPECT_TRUE(porta().messaggi.empty());

  ASSERT_TRUE(SaveDatiArchMulti(&clienti_));
  // Compared as bytes, so the leading space and four-digit exponent of the real numbers, the empty
  // lines and the final CR LF must all be written back exactly.
  EXPECT_EQ(LeggiTutto(percorso), aureo);
}

TEST_F(OpzioniArchivio, CountsAreClampedOnRead) {
  QStringList righe = DatiClientiAureo;
  struct Caso {
    int riga;
    const char* testo;
    // A pointer to member lets one loop check a different field in each case; it only fits fields
    // of type std::int32_t.
    std::int32_t REC_DATILOC::*campo;
    std::int32_t atteso;
  };
  // Here riga counts from 1, as the file's lines do. For {22, "150"} the loop replaces righe[21]
  // and expects NumCodFornit to come back as 100, while "0" on the same line comes back as 1.
  // Out-of-range numbers are pulled to the nearest limit, not replaced by a default.
  const Caso casi[] = {
      {22, "150", &REC_DATILOC::NumCodFornit, 100}, {22, "0", &REC_DATILOC::NumCodFornit, 1},
      {23, "45", &REC_DATILOC::PasCodFornit, 30},   {40, "80", &REC_DATILOC::NumPrezziAgg, 69},
      {34, "16", &REC_DATILOC::NumEsenzConai, 15},  {31, "-3", &REC_DATILOC::NumMagazzini, 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    // Starting again from the golden lines keeps the previous case's bad value out of this one.
    righe = DatiClientiAureo;
    righe[c.riga - 1] = QLatin1String(c.testo);
    Scrivi(PercorsoDatiArchMulti(&clienti_), Righe(righe));
    LoadDatiArchMulti(&clienti_);
    EXPECT_EQ(clienti_.DAT.*c.campo, c.atteso);
  }
}

TEST_F(OpzioniArchivio, MissingFilesGiveDefaultsAndNamesFromTheTitle) {
  // A value other than the default, so that the 1 expected below proves the load resets fields
  // even when there is no file to read.
  clienti_.DAT.NumCodFornit = 40;
  LoadDatiArchMono(&clienti_);
  const REC_DATILOC& d = clienti_.DAT;
  EXPECT_EQ(d.NomeFArchivio7, QStringLiteral("Clienti"));
  EXPECT_EQ(d.NomeElementi2p, QStringLiteral("Clienti"));
  EXPECT_EQ(d.NomeElemento1s, QStringLiteral("Cliente"));
  EXPECT_EQ(d.NumCodFornit, 1);
  EXPECT_EQ(d.NumElemRicerca, 3000);
  EXPECT_DOUBLE_EQ(d.UltimoCodBar, 21000000.0);
  EXPECT_FALSE(d.TipoArchArticoliOk);
  // Absent files are a normal state, not an error, so no message is expected.
  EXPECT_TRUE(porta().messaggi.empty());

  RecArchivio articoli;
  articoli.TipoArc7 = AArticoli78;
  articoli.NOME_ARCH7 = QStringLiteral("ARTICOLI");
  LoadDatiArchMono(&articoli);
  EXPECT_TRUE(articoli.DAT.TipoArchArticoliOk);
  EXPECT_EQ(articoli.DAT.NUMC_CODICE_AUT, 1);  // the article-type defaults of .DAT
  EXPECT_EQ(articoli.DAT.NomeElemento1s, QStringLiteral("Articolo"));
  EXPECT_FALSE(articoli.DAT.GestFotoOk);  // follows the flag of the previous load
  // The first load met TipoArchArticoliOk still false and set it afterwards; this one, on the same
  // record, finds it true. Using a fresh record here would give false again.
  LoadDatiArchMono(&articoli);
  EXPECT_TRUE(articoli.DAT.GestFotoOk);
}

TEST_F(OpzioniArchivio, CompanyFileSpecialReadingsAndRoundTrip) {
  clienti_.DAT.ParGestireRicercaRapidaOk = true;
  clienti_.DAT.NumElemRicerca = 500;
  clienti_.DAT.TpRicAttivo = 3;
  clienti_.DAT.VisPagInsAnagOk[4] = false;
  clienti_.DAT.NomeFEtichetteArc = QStringLiteral("Etic");
  ASSERT_TRUE(SaveDatiArch(&clienti_));
  const QString percorso = PercorsoDatiArchMono(&clienti_);
  QStringList righe;
  ASSERT_TRUE(platform::LeggiRigheTesto(percorso, righe));
  ASSERT_EQ(righe.size(), 71);
  EXPECT_EQ(righe[60], QString());            // quick search wanted: empty line
  EXPECT_EQ(righe[58], QStringLiteral("2"));  // not article-type
  EXPECT_EQ(righe[1], QStringLiteral("500"));

  // A separate record, so the values checked below can only have come from the file and not from
  // what clienti_ still holds in memory.
  RecArchivio letto;
  letto.TipoArc7 = AClienti7;
  letto.NOME_ARCH7 = QStringLiteral("CLIENTI");
  LoadDatiArchMono(&letto);
  EXPECT_TRUE(letto.DAT.ParGestireRicercaRapidaOk);
  EXPECT_EQ(letto.DAT.NumElemRicerca, 500);
  EXPECT_EQ(letto.DAT.TpRicAttivo, 3);
  EXPECT_FALSE(letto.DAT.VisPagInsAnagOk[4]);
  // Only NomeFEtichetteArc was given a value before the save, yet the document label name comes
  // back with it too.
  EXPECT_EQ(letto.DAT.NomeFEtichetteDoc, QStringLiteral("Etic"));

  // Both a too small count and an empty line give 100, unlike the 3000 used when the file is
  // missing. The record still holds 500 and 3 from the load above, so the first pass also shows
  // old values being replaced.
  for (const char* n : {"2", ""}) {
    SCOPED_TRACE(n);
    righe[1] = QLatin1String(n);
    righe[9] = QStringLiteral("1");
    Scrivi(percorso, Righe(righe));
    LoadDatiArchMono(&letto);
    EXPECT_EQ(letto.DAT.NumElemRicerca, 100);
    EXPECT_EQ(letto.DAT.TpRicAttivo, 2);
  }
}

TEST_F(OpzioniArchivio, GarbageIsReportedWithDefaultsAndNothingOverwritten) {
  // Bad numbers: the lines keep their defaults, the rest is read, one message names
  // the file of the archive.
  QStringList righe = DatiClientiAureo;
  righe[6] = QStringLiteral("abc");  // LUNG_CODICE_AUT
  righe[20] = QStringLiteral("x?");  // ggAvvisoScadenza
  const QString percorso = PercorsoDatiArchMulti(&clienti_);
  Scrivi(percorso, Righe(righe));
  LoadDatiArchMulti(&clienti_);
  EXPECT_EQ(clienti_.DAT.LUNG_CODICE_AUT, 4);
  EXPECT_EQ(clienti_.DAT.ggAvvisoScadenza, 7);
  EXPECT_EQ(clienti_.DAT.NomeFArchivio7, QStringLiteral("Pazienti"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("CLIENTI.DAT")));

  // Binary garbage: reported, all defaults, the file left as it was.
  porta().messaggi.clear();
  // The text holds zero bytes, so its length must come from sizeof, less one for the terminator;
  // treated as a C string it would end after the first byte.
  const char byte[] = "\x01\x00\xff\xfe garbage \x00\x00\r\n\x7f";
  const QByteArray spazzatura(byte, sizeof byte - 1);
  Scrivi(percorso, spazzatura);
  const QString mono = PercorsoDatiArchMono(&clienti_);
  Scrivi(mono, spazzatura);
  LoadDatiArchMono(&clienti_);
  EXPECT_EQ(clienti_.DAT.LUNG_CODICE_AUT, 4);
  EXPECT_EQ(clienti_.DAT.NomeFArchivio7, QStringLiteral("Clienti"));
  EXPECT_EQ(clienti_.DAT.NumElemRicerca, 3000);
  // One message for each damaged file, with the shared file's first.
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("CLIENTI.DAT")));
  EXPECT_TRUE(porta().messaggi[1].testo.contains(QStringLiteral("CLIENTI")));
  EXPECT_EQ(LeggiTutto(percorso), spazzatura);
  EXPECT_EQ(LeggiTutto(mono), spazzatura);
}

TEST_F(OpzioniArchivio, FailedSaveIsReportedAndCountersStayUnsaved) {
  const QString percorso = PercorsoDatiArchMulti(&clienti_);
  ASSERT_TRUE(QDir().mkpath(percorso));  // a folder where the file should go
  clienti_.DAT.Ultm_NumProg = 9.0;
  EXPECT_FALSE(SaveDatiArchMulti(&clienti_));
  // The previous counter must not move to 9 when the write fails: the difference between the two
  // is what still marks the number as unsaved.
  EXPECT_DOUBLE_EQ(clienti_.DAT.Ultm_NumProg_Prec, 0.0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("CLIENTI.DAT")));
}

TEST_F(OpzioniArchivio, ProgressiveNumbersAndColumnWidths) {
  std::int32_t numero = 0;
  // With true the caller gets the current number and the file moves on to the next: no file yet
  // gives 1 and leaves 2 stored, which the following call reads.
  LoadNumProgMulti(numero, QStringLiteral("Fatture.prg"), true);
  EXPECT_EQ(numero, 1);
  EXPECT_EQ(LeggiTutto(PercorsoNumProgMulti(QStringLiteral("Fatture.prg"))), QByteArray("2\r\n"));
  LoadNumProgMulti(numero, QStringLiteral("Fatture.prg"), false);
  EXPECT_EQ(numero, 2);

  EXPECT_FALSE(LoadLarghColSG(3));
  LarghezzeColonne[1] = 120;
  LarghezzeColonne[90] = 7;
  ControlloLarghCol = 127;
  ASSERT_TRUE(SaveLarghColSG(3));
  EXPECT_TRUE(QFileInfo(NomeFileLarghCol(3)).fileName() == QStringLiteral("LarCol3.DAT"));
  // The widths are globals, so they are cleared before reloading; otherwise the checks would pass
  // on values left in memory.
  AzzeraLarghCol();
  ASSERT_TRUE(LoadLarghColSG(3));
  EXPECT_EQ(LarghezzeColonne[1], 120);
  // Still zero next to the 120 in column 1, so a shift by one position between saving and loading
  // would show up here.
  EXPECT_EQ(LarghezzeColonne[0], 0);
  EXPECT_EQ(LarghezzeColonne[90], 7);
  EXPECT_EQ(ControlloLarghCol, 127);
}

}  // namespace
}  // namespace qo
