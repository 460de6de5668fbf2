/*
 * Exercises the integrity check of registries and document stores on data written to disk by the
 * tests. Some tests call EseguiControlloArchivi with a set of choices, others go through the
 * window or through ControlloIntegritaArchivi. Results are read from the returned counters, from
 * the log behind PercorsoErrArch and from the messages recorded by porta(). The tests share global
 * settings such as ModoRete and the date of the last check, so each sets those it depends on or
 * relies on the fixture's start state. Handlers for windows must be registered before the run that
 * opens them.
 */
#include "admin/archive_check.h"
#include "admin/archive_check_window.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace qo {
namespace {

class ControlloArchiviTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    test::RegistriStandardTest::SetUp();
    // The working date is fixed at 1 February 2024. The due check, the first year proposed by the
    // window and the date stored after a run are all compared with it.
    GiornoLavoro = 1;
    MeseLavoro = 2;
    AnnoLavoro = 2024;
  }

  // Appends a customer with the given internal code and name.
  static void AggiungiConCodice(RecArchivio* a, std::int32_t codice, const char* nome) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, QString::fromUtf8(nome), a, 1);
    // The caller chooses the internal code, so two calls with the same one create the duplicate
    // the check has to find. ASSERT leaves this helper only; the calling test goes on.
    ASSERT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
  }

  // A log that cannot be opened reads as an empty string, so a test that cares whether the file
  // exists has to ask for that separately.
  static QString ErrArch() {
    QFile f(PercorsoErrArch());
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }

  // The text viewer shown at the end is closed by the person.
  void ChiudeIlRisultato() {
    porta().gestori[QStringLiteral("FormAgg")] = [](QDialog& d) { d.reject(); };
  }

  // The invoices' store of 2024, series A, its folder made.
  static Documento FattureA2024() {
    Documento libro;
    libro.Tipo = TipoDocFattura;
    libro.Anno = 2024;
    libro.Bollettario = 0;
    // The folder is taken from the name of the KEY file, and ScriviDocumento later creates its
    // files there. EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_TRUE(QDir().mkpath(QFileInfo(NomeFileDoc(libro, QStringLiteral("KEY"), false)).path()));
    return libro;
  }

  // The run of the documents check alone over 2024; the person closes the result shown.
  EsitoControlloArchivi ControllaDocumenti2024() {
    // The result viewer opens inside the run, so its handler has to be in place first.
    ChiudeIlRisultato();
    ScelteControlloArchivi s;
    s.anagrafica = false;
    s.daAnno = 2024;
    s.aAnno = 2024;
    return EseguiControlloArchivi(s);
  }

  static ScelteControlloArchivi SoloAnagrafica() {
    ScelteControlloArchivi s;
    s.documenti = false;
    return s;
  }
};

TEST_F(ControlloArchiviTest, StartsByItselfOnlyOnTheServerWhenItsDaysHavePassed) {
  struct Caso {
    const char* nome;
    bool rete, server, attivo;
    int giorni;
    int ultimo;  // date key of the last check
    bool atteso;
  };
  // 20 January against the working date 1 February: the keys differ by 16.
  const int venti = CodificaData(20, 1, 2024);
  // The first three rows go across the limit: with a difference of 16 the check is due at
  // intervals of 15 and 16 but not at 17, so equality counts as due. The next three keep the
  // interval of 15 and switch off the network, the server role or the check itself. A last date of
  // 0 means never run, and is due.
  const std::vector<Caso> casi = {
      {"server, 16 su 15", true, true, true, 15, venti, true},
      {"server, 16 su 16", true, true, true, 16, venti, true},
      {"server, 16 su 17", true, true, true, 17, venti, false},
      {"installazione singola", false, false, true, 15, venti, false},
      {"postazione client", true, false, true, 15, venti, false},
      {"controllo spento", true, true, false, 15, venti, false},
      {"mai eseguito", true, true, true, 15, 0, true},
  };
  // Pins the difference the table relies on. Date keys are not a plain day count: 20 January to 1
  // February is 12 calendar days but 16 in keys, and the interval is compared with the keys.
  EXPECT_EQ(CodificaData(1, 2, 2024) - venti, 16);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ModoRete = c.rete;
    PostazioneServer = c.server;
    ControlloArchiviOk = c.attivo;
    GiorniControlloArchivi = c.giorni;
    ControlloArchiviUltimo = c.ultimo;
    EXPECT_EQ(ControlloPeriodicoDovuto(), c.atteso);
  }
  ModoRete = false;
}

// A stand-alone installation never opens the window at start: a window with no handler would
// fail the test.
TEST_F(ControlloArchiviTest, AStandAloneStartOpensNothing) {
  // The settings alone would make a check due: it is on, the interval is 1 and it has never run.
  // What stops the window is that network mode is off. The argument 0 stands for the start of the
  // program, while the menu test passes 1.
  ControlloArchiviOk = true;
  GiorniControlloArchivi = 1;
  ControlloArchiviUltimo = 0;
  ControlloIntegritaArchivi(0);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ControlloArchiviTest, RepeatedInternalCodesAreRepairedAndReported) {
  RecArchivio* a = ArchivioClienti;
  AggiungiConCodice(a, 7, "Rossi Mario");
  AggiungiConCodice(a, 7, "Bianchi Luca");
  Ricarica(a);
  ChiudeIlRisultato();
  const EsitoControlloArchivi esito = EseguiControlloArchivi(SoloAnagrafica());
  ASSERT_TRUE(esito.eseguito);
  EXPECT_TRUE(esito.codiciClienti);
  const QString log = ErrArch();
  EXPECT_TRUE(log.contains(QStringLiteral("***** Errori su archivio "))) << log.toStdString();
  // The name on the left keeps its code and the one marked as modified gets a new one, in the
  // order in which the elements were added.
  EXPECT_TRUE(log.contains(QStringLiteral("Rossi Mario  =  Bianchi Luca (modificato)")))
      << log.toStdString();
  // The whole list is compared, so an additional message or a different order fails as well.
  EXPECT_EQ(porta().testiMostrati(),
            (QStringList{QStringLiteral("Uscire dal programma e rientrare per consentire la "
                                        "riattivazione degli archivi"),
                         QStringLiteral("Si consiglia di controllare successivamente gli Estratti "
                                        "Conto dei clienti e/o fornitori duplicati")}));
  EXPECT_TRUE(porta().gestoriChiamati.count(QStringLiteral("FormAgg")));
  // The later element has a new code, on disk as in memory.
  Ricarica(a);
  // The elements form a linked list from PE through Psucc. Both pointers are asserted before use,
  // because a null one would end the whole test program and not just this test.
  ASSERT_NE(a->PE, nullptr);
  ASSERT_NE(a->PE->Psucc, nullptr);
  EXPECT_EQ(a->PE->CodiceInt, 7);
  EXPECT_NE(a->PE->Psucc->CodiceInt, 7);
  // The run's date is kept.
  EXPECT_EQ(ControlloArchiviUltimo, CodificaData(1, 2, 2024));
  EXPECT_FALSE(ModoRete);
}

TEST_F(ControlloArchiviTest, ACleanRunDeletesTheOldLogAndSaysSo) {
  ASSERT_TRUE(platform::SalvaFileIntero(PercorsoErrArch(), "vecchio\r\n"));
  ScelteControlloArchivi s;
  s.daAnno = 2024;
  s.aAnno = 2024;
  s.codiciArticolo = true;
  s.altriArchivi = true;
  // No handler is registered for the result viewer, so a run that finds nothing must not open it.
  const EsitoControlloArchivi esito = EseguiControlloArchivi(s);
  EXPECT_TRUE(esito.eseguito);
  EXPECT_FALSE(esito.Trovato());
  EXPECT_EQ(esito.documenti, 0);
  EXPECT_FALSE(QFile::exists(PercorsoErrArch()));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList(QStringLiteral(
                "Controllo Terminato, non è stata trovata nessuna anomalia sugli archivi")));
}

// The repairs are written without shared locks: with another station connected nothing runs.
TEST_F(ControlloArchiviTest, RefusedWhileAnotherStationIsConnected) {
  RecArchivio* a = ArchivioClienti;
  AggiungiConCodice(a, 7, "Rossi Mario");
  AggiungiConCodice(a, 7, "Bianchi Luca");
  Ricarica(a);
  ASSERT_TRUE(platform::SalvaFileIntero(PercorsoErrArch(), "vecchio\r\n"));
  ModoReteStazione(true);
  {
    QFile f(DirArchivi + QStringLiteral("/InfoMu.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Offset 4 * 4 = 16 is the fifth 32-bit slot, index 4, and the refusal message below names the
    // same 4. The value is written in little-endian order, and the inner block closes the file
    // before the check runs.
    ASSERT_TRUE(f.seek(4 * 4));
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(999, b.data());
    f.write(b);
  }
  // An arbitrary marker: finding 5 again afterwards shows that a refused run does not count as the
  // last check.
  ControlloArchiviUltimo = 5;
  const EsitoControlloArchivi esito = EseguiControlloArchivi(SoloAnagrafica());
  EXPECT_FALSE(esito.eseguito);
  EXPECT_TRUE(Mostrato(QStringLiteral("utenti collegati 4")));
  EXPECT_EQ(ErrArch(), QStringLiteral("vecchio\r\n"));
  EXPECT_EQ(ControlloArchiviUltimo, 5);
  EXPECT_TRUE(ModoRete);
  // Reloading from disk shows that the duplicate code was left in the files too, not just in
  // memory.
  Ricarica(a);
  EXPECT_EQ(a->PE->Psucc->CodiceInt, 7);
  ModoRete = false;
}

TEST_F(ControlloArchiviTest, TheWindowsBoxesAtOpeningAndTheirEffects) {
  // With this flag on, the window proposes the article-code check for a small registry. The second
  // half of the test sets it again with 1001 elements, and there the size overrides it.
  ArchivioArticoli->DAT.ContrDuplInserOk = true;
  ControlloArchiviUltimo = 0;
  {
    TFormCntArc f(false);
    EXPECT_TRUE(f.CheckBox_Ana->isChecked());
    EXPECT_TRUE(f.CheckBox_Doc->isChecked());
    EXPECT_TRUE(f.CheckBox_CodArt->isChecked());
    EXPECT_FALSE(f.CheckBox_AltriArc->isChecked());
    EXPECT_TRUE(f.Label_Periodico->isHidden());
    EXPECT_EQ(f.SpinEdit_DaAnno->value(), 2024);
    EXPECT_EQ(f.Label_att->text(),
              QStringLiteral("Attenzione!\r\nL'operazione può richiedere alcuni minuti \r\n"));
    EXPECT_TRUE(f.Button_VisRis->isHidden());
    // The diagnostic page stays hidden without the reserved commands, and opens with them.
    ASSERT_EQ(f.PageControl1->count(), 2);
    // The double click is tried in both states of the global flag, so the page opens because of
    // the flag and not because of the click alone.
    ComandiRiservatiOk = false;
    f.Label_attDblClick();
    EXPECT_FALSE(f.PageControl1->isTabVisible(1));
    ComandiRiservatiOk = true;
    f.Label_attDblClick();
    EXPECT_TRUE(f.PageControl1->isTabVisible(1));
    EXPECT_EQ(f.PageControl1->currentIndex(), 1);
    ComandiRiservatiOk = false;
    f.PageControl1->setCurrentIndex(0);
    // Unticking all four boxes hides the warning and "Controlla".
    for (QCheckBox* c : {f.CheckBox_Ana, f.CheckBox_Doc, f.CheckBox_CodArt}) c->setChecked(false);
    EXPECT_TRUE(f.Label_att->isHidden());
    EXPECT_TRUE(f.BitBtn1->isHidden());
    EXPECT_TRUE(f.SpinEdit_DaAnno->isHidden());
    f.CheckBox_AltriArc->setChecked(true);
    EXPECT_FALSE(f.BitBtn1->isHidden());
  }
  // An articles registry of 1001 elements: the article-code check is not proposed.
  RecArchivio* art = ArchivioArticoli;
  QByteArray dati;
  REC_254 testo;
  PreparaTestoRecord(testo, true);
  // The records are composed in memory and written as one file, with codes 1 to 1001, which avoids
  // a thousand separate insertions.
  for (int i = 1; i <= 1001; ++i)
    dati += ComponiRecordArchivio(art->TP_ARC, i, StatoRecordValido, testo.s);
  Scrivi(art->NOME_ARCH7 + QStringLiteral(".A1R"), dati);
  Ricarica(art);
  art->DAT.ContrDuplInserOk = true;
  ControlloArchiviUltimo = CodificaData(20, 1, 2024);
  // The duration is kept as a negative fraction of a day: 65 / 86400 is 65 seconds, which the
  // label shows as 00:01:05.
  ControlloArchiviData = -(65.0 / 86400.0);
  // A log left by an earlier run is what makes the button for viewing the result appear; in the
  // first half there was none and the button was hidden.
  ASSERT_TRUE(platform::SalvaFileIntero(PercorsoErrArch(), "x\r\n"));
  TFormCntArc f(true);
  EXPECT_FALSE(f.CheckBox_CodArt->isChecked());
  EXPECT_FALSE(f.Label_Periodico->isHidden());
  EXPECT_TRUE(f.Label_att->text().endsWith(
      QStringLiteral("(ultimo controllo 20/01/2024 tempo impiegato 00:01:05)")))
      << f.Label_att->text().toStdString();
  EXPECT_FALSE(f.Button_VisRis->isHidden());
}

TEST_F(ControlloArchiviTest, FromTheMenuTheWindowRunsTheChosenChecks) {
  RecArchivio* a = ArchivioClienti;
  AggiungiConCodice(a, 3, "Rossi Mario");
  AggiungiConCodice(a, 3, "Bianchi Luca");
  Ricarica(a);
  porta().gestori[QStringLiteral("TFormCntArc")] = [](QDialog& d) {
    auto& f = static_cast<TFormCntArc&>(d);
    f.CheckBox_Doc->setChecked(false);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ChiudeIlRisultato();
  ControlloIntegritaArchivi(1);
  EXPECT_TRUE(ErrArch().contains(QStringLiteral("(modificato)")));
  // "Chiudi" runs nothing.
  porta().gestori[QStringLiteral("TFormCntArc")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  NuoviMessaggi();
  ControlloIntegritaArchivi(1);
  EXPECT_TRUE(porta().messaggi.empty());
}

// Writes document n of the store: its key, its header carrying numeroTestata and its rows,
// each row marked as belonging to the document of its number.
void ScriviDocumento(const Documento& libro, int n, int numeroTestata,
                     const std::vector<int>& documentiRighe) {
  auto apri = [](platform::FileDati& f, const QString& nome) {
    return f.Apri(nome, platform::EsisteFile(nome) ? platform::FileDati::Modo::LetturaScrittura
                                                   : platform::FileDati::Modo::Crea);
  };
  const QString nomeStr = NomeFileStringheDoc(libro, false);
  platform::FileDati tst;
  ASSERT_TRUE(apri(tst, NomeFileDoc(libro, QStringLiteral("TST"), false)));
  // The record count before writing is the index of the record about to be appended.
  const qint64 recTestata = NumeroRecord(tst, DimRecTestataDoc);
  FileRec_TestFatt2v testata;
  testata.REC.NumDoc = numeroTestata;
  testata.NumDoc = numeroTestata;
  testata.Stato2 = 'N';
  ASSERT_TRUE(ScriviTestataRec(tst, recTestata, testata, nomeStr, 0, n));
  tst.Chiudi();
  FILEKEY_TESTFATT2f k = ChiaveDocAzzerata();
  k.STATO1 = 'N';
  // A counterpart code that is not negative, together with state 'N', marks the key as in use;
  // otherwise the check would skip it as a free slot.
  k.REC.NOMECLIFATT = 1;
  k.NumDocu = n;
  k.REC.NUMRECTEST = std::int32_t(recTestata);
  k.REC.NUMRECDETT3 = NessunRecordDoc;
  if (!documentiRighe.empty()) {
    platform::FileDati dtt;
    ASSERT_TRUE(apri(dtt, NomeFileDoc(libro, QStringLiteral("DTT"), false)));
    const qint64 primo = NumeroRecord(dtt, DimRecDettaglioDoc);
    for (std::size_t i = 0; i < documentiRighe.size(); ++i) {
      FileRec_DettFatt2v r;
      r.REC_F.DSCR = QStringLiteral("Riga");
      r.NumDoc = documentiRighe[i];
      r.Stato3 = 'N';
      // Each row points to the next record and the last one to NessunRecordDoc. With three
      // invoices of 2, 1 and 2 rows, the third one's rows are records 3 and 4, so record 3 points
      // to 4 and record 4 ends the chain.
      r.NREC_SUCC =
          i + 1 < documentiRighe.size() ? std::int32_t(primo + qint64(i) + 1) : NessunRecordDoc;
      ASSERT_TRUE(ScriviDettaglioRec(dtt, primo + qint64(i), r, nomeStr));
    }
    k.REC.NUMRECDETT3 = std::int32_t(primo);
  }
  platform::FileDati key;
  const QString nomeKey = NomeFileDoc(libro, QStringLiteral("KEY"), false);
  ASSERT_TRUE(apri(key, nomeKey));
  // Headers and rows are appended, but a key sits at the record equal to its document number. The
  // gap before it is filled with zeroed keys: on a new file, document 1 first needs record 0.
  for (qint64 r = NumeroRecord(key, DimRecKeyDoc); r < n; ++r) {
    FILEKEY_TESTFATT2f vuota = ChiaveDocAzzerata();
    vuota.NumDocu = std::int32_t(r);
    ASSERT_TRUE(ScriviChiaveRec(key, r, vuota));
  }
  ASSERT_TRUE(ScriviChiaveRec(key, n, k));
}

// Three invoices: the second's header carries another number, the third's rows run into a row
// of the first. Each is counted once, logged, and the run ends with the error.
TEST_F(ControlloArchiviTest, DocumentsWhoseLinksDoNotHoldAreReported) {
  const Documento libro = FattureA2024();
  ScriviDocumento(libro, 1, 1, {1, 1});
  ScriviDocumento(libro, 2, 9, {2});
  ScriviDocumento(libro, 3, 3, {3, 1});
  const EsitoControlloArchivi esito = ControllaDocumenti2024();
  EXPECT_EQ(esito.documenti, 3);
  EXPECT_EQ(esito.erroriTestata, 1);
  EXPECT_EQ(esito.erroriDettaglio, 1);
  const QString titolo = TitoloArchivioDoc(TipoDocFattura);
  EXPECT_TRUE(
      esito.riepilogo.contains(QStringLiteral(" - ") + titolo + QStringLiteral(" 2024/A(3) \r\n")))
      << esito.riepilogo.toStdString();
  const QString log = ErrArch();
  EXPECT_TRUE(log.contains(titolo + QStringLiteral(" Anno 2024/A k=2 nella Testata (Key=2) - "
                                                   "(Test=9)")))
      << log.toStdString();
  EXPECT_TRUE(log.contains(titolo + QStringLiteral(" Anno 2024/A k=3 "))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral(
      ">>> 3 doc. controllati, 1 con errore nella Testata,1 con errore nel Dettaglio.")))
      << log.toStdString();
  EXPECT_TRUE(Mostrato(QStringLiteral("Trovato degli errori. Leggere il risultato del controllo")));
  EXPECT_TRUE(porta().gestoriChiamati.count(QStringLiteral("FormAgg")));

  // The diagnostic view of the rows file: one row per record, zero amounts blank.
  const std::vector<QStringList> righe = RigheDettaglioDiagnostica(TipoDocFattura, 2024, 0);
  // Five records are 2 + 1 + 2 rows. Row 0 reads as record 0, document 1, next record 1. Row 4 is
  // the last row of invoice 3, yet carries document 1 and the end-of-chain link.
  ASSERT_EQ(righe.size(), 5u);
  EXPECT_EQ(righe[0], (QStringList{"0", "1", "1", "N", "", "Riga", "", "", ""}));
  EXPECT_EQ(righe[4][1], QStringLiteral("1"));
  EXPECT_EQ(righe[4][2], QString::number(NessunRecordDoc));
  // A year with no store gives an empty list.
  EXPECT_TRUE(RigheDettaglioDiagnostica(TipoDocFattura, 2023, 0).empty());
}

// The run checks the documents as every reader sees them: free slots (counterpart code
// negative, state 'A' or 'V') are skipped; a key in use whose header link is negative leads to
// an empty header, which carries number 0. Documents: 1 sound, 2 header numbered 9, 3 rows
// running into document 1's, 4 counterpart -1 (header 99), 5 state 'V' (header 98), 6 header
// link -1. Checked 1, 2, 3, 6: two header errors (2 and 6), one detail error (3).
TEST_F(ControlloArchiviTest, FreeSlotsAreSkippedAndKeysInUseAreAllChecked) {
  const Documento libro = FattureA2024();
  ScriviDocumento(libro, 1, 1, {1, 1});
  ScriviDocumento(libro, 2, 9, {2});
  ScriviDocumento(libro, 3, 3, {3, 1});
  // Documents 4 and 5 get wrong header numbers on purpose: if their slots were not skipped,
  // erroriTestata would rise above 2.
  ScriviDocumento(libro, 4, 99, {4});
  ScriviDocumento(libro, 5, 98, {5});
  ScriviDocumento(libro, 6, 6, {6});
  // Reads the key of document n, lets the caller change it and writes it back to the same record.
  // The file is opened and closed on each call, so the check later finds the change on disk.
  const auto cambiaChiave = [&libro](int n, const std::function<void(FILEKEY_TESTFATT2f&)>& f) {
    platform::FileDati key;
    ASSERT_TRUE(key.Apri(NomeFileDoc(libro, QStringLiteral("KEY"), false),
                         platform::FileDati::Modo::LetturaScrittura));
    FILEKEY_TESTFATT2f k;
    ASSERT_TRUE(LeggiChiaveRec(key, n, k));
    f(k);
    ASSERT_TRUE(ScriviChiaveRec(key, n, k));
    ASSERT_TRUE(key.Chiudi());
  };
  cambiaChiave(4, [](FILEKEY_TESTFATT2f& k) { k.REC.NOMECLIFATT = -1; });
  cambiaChiave(5, [](FILEKEY_TESTFATT2f& k) { k.STATO1 = 'V'; });
  cambiaChiave(6, [](FILEKEY_TESTFATT2f& k) { k.REC.NUMRECTEST = -1; });
  const EsitoControlloArchivi esito = ControllaDocumenti2024();
  EXPECT_EQ(esito.documenti, 4);
  EXPECT_EQ(esito.erroriTestata, 2);
  EXPECT_EQ(esito.erroriDettaglio, 1);
  const QString titolo = TitoloArchivioDoc(TipoDocFattura);
  EXPECT_TRUE(
      esito.riepilogo.contains(QStringLiteral(" - ") + titolo + QStringLiteral(" 2024/A(4) \r\n")))
      << esito.riepilogo.toStdString();
  const QString log = ErrArch();
  // In the line for document 3, the header number is right and the detail number 1 is the owner of
  // the foreign row. Document 6 shows Test=0 because a negative link gives an empty header.
  for (const char* atteso : {" Anno 2024/A k=2 nella Testata (Key=2) - (Test=9)",
                             " Anno 2024/A k=3 Testata doc. 3 dett. 1",
                             " Anno 2024/A k=6 nella Testata (Key=6) - (Test=0)"})
    EXPECT_TRUE(log.contains(titolo + QString::fromLatin1(atteso))) << atteso << "\n"
                                                                    << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("k=4"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("k=5"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral(
      ">>> 4 doc. controllati, 2 con errore nella Testata,1 con errore nel Dettaglio.")))
      << log.toStdString();
  EXPECT_TRUE(Mostrato(QStringLiteral("Trovato degli errori. Leggere il risultato del controllo")));
}

}  // namespace
}  // namespace qo
