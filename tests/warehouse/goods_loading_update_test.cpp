// The update of the warehouse from the goods loading rows, read back from the articles
// registry and the warehouse journal; a stock update that fails; the questions that stop an
// update; the load number text; the work file name; the production work file lines. Expected
// figures are worked out by hand from the rules of a manual load (kind 2: the stock grows by
// the quantity, the cost becomes the last cost). Then the window as a person uses it: rows
// posted from it (grid emptied, number advanced), a failed update that keeps rows and number,
// "Sospendi" keeping every row in the work file and the next opening restoring them, and the
// totals and the cost-increase warning of its pages.

#include "warehouse/loading/goods_loading_update.h"

#include "documents/store/document.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/registration_notes.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "printing/text/text_preview_window.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/element_text.h"
#include "registry/standard_registries_fixture.h"
#include "support/child_processes.h"
#include "support/full_disk.h"
#include "support/scripted_port.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/installed_services.h"
#include "warehouse/loading/goods_loading_entry.h"
#include "warehouse/loading/goods_loading_rows.h"
#include "warehouse/loading/goods_loading_window.h"
#include "warehouse/loading/goods_loading_window_setup.h"
#include "warehouse/production/production_rows.h"
#include "warehouse/warehouse_journal.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace qo {
namespace {

using test::NumeroDaTesto;

// Fixture for posting loads without a window. SetUp seeds two articles, each test builds rows with
// Riga and the load's header with Dati, and the outcome is read back through Campo, Valore and
// Movimenti. Those go to the registry and journal files, so a test sees what was stored and not
// what the caller still holds in memory.
class CaricoTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    // The working date is the same day as the date in Dati, and its year is the one Movimenti
    // opens. Change one and the others must follow, or the journal checks look in the wrong year.
    GiornoLavoro = 15;
    MeseLavoro = 3;
    AnnoLavoro = 2024;
    // With one station the load number carries no station prefix, so number 7 of user 5 is
    // expected as "7/U05".
    NumPostazioni = 1;
    // Field 1 is the code, 3 the description, 22 the stock on hand and 28 the last cost. VITE6
    // starts from 10 pieces at 5,00; DADO starts from 4 pieces with no last cost.
    Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite M6"}, {22, "10"}, {28, "5,00"}});
    Aggiungi(ArchivioArticoli, {{1, "DADO"}, {3, "Dado"}, {22, "4"}});
    Ricarica(ArchivioArticoli);
  }

  // Appends one row, with price and last cost both set to costo. The description is built from the
  // code and so differs from the registry's own ("Descrizione VITE6" against "Vite M6").
  static void Riga(RigheDocumento& righe, const char* codice, double qta, double costo) {
    Rec_DettFatt2v r;
    r.CodArt = QString::fromLatin1(codice);
    r.DSCR = QStringLiteral("Descrizione ") + r.CodArt;
    r.UM3 = QStringLiteral("pz");
    r.QTA1 = qta;
    r.PRZ = costo;
    r.CstUlt = costo;
    r.IVA3 = 22;
    righe.Accoda(r);
  }
  // Builds the header of a load. The number is text, as the window's field holds it, and a user of
  // 0 leaves out the "/U05" part. The three categories have different values so that a swap
  // between them would show in the journal.
  static DatiCarico Dati(const char* numero, int utente) {
    DatiCarico d;
    d.NumeroCampo = QString::fromLatin1(numero);
    d.Data = QDate(2024, 3, 15);
    d.Riferimento = QStringLiteral("da Inventario");
    d.Categoria1 = 1;
    d.Categoria2 = 2;
    d.Categoria3 = 3;
    d.Utente = utente;
    return d;
  }

  // Walks the archive's element list for the code in field 1, then uses the element's record
  // number to read the full record from the file. A missing article and an archive that does not
  // open come back as two different texts in brackets, so a failing comparison tells which
  // happened.
  QString Campo(const char* codice, int numero) {
    RecArchivio* a = ArchivioArticoli;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      if (LeggiCampoElementoNumPulito(a, e, 1) != QString::fromLatin1(codice)) continue;
      QString testo;
      if (!ApriArchivio(a, false, true)) return QStringLiteral("(archivio non aperto)");
      LeggiAnagrafica(a, e->NUM_REC, testo);
      ChiudiArchivio(a);
      return LeggiCampoNumPulito(a, REC_254{testo}, numero);
    }
    return QStringLiteral("(articolo assente)");
  }
  // Compares fields as numbers, so that "5" and "5,00" count as the same stored value.
  double Valore(const char* codice, int numero) { return NumeroDaTesto(Campo(codice, numero)); }

  // Reads the whole 2024 journal in record order. A journal that cannot be opened gives an empty
  // vector, the same as one without records, so tests that expect movements check the size before
  // indexing.
  static std::vector<REC_PNOT2v> Movimenti() {
    std::vector<REC_PNOT2v> righe;
    if (!ApriPnotaMag(2024, true, false)) return righe;
    REC_PNOT2v r;
    // Records are numbered from 1, and the first failed read ends the loop.
    for (int i = 1; LeggiRecPnotaMag(r, i); ++i) righe.push_back(r);
    ChiudiPnot(2024);
    return righe;
  }
};

// Posts two loads in a row on the same articles and follows stock, costs, journal and number
// through both. The first has a user and the second has none, which covers both forms of the
// document number.
TEST_F(CaricoTest, ALoadMovesStockAndJournalOnceAndAdvancesTheNumber) {
  RigheDocumento righe;
  Riga(righe, "VITE6", 3, 6.0);
  Riga(righe, "DADO", 2, 1.5);
  // The counter starts at the number the load carries, so a successful posting must bring it to 8.
  CaricoUltimoNumero = 7;
  ASSERT_EQ(RegistraCaricoRighe(righe, Dati("7", 5), 0, QStringLiteral("Carico Movimenti")),
            EsitoCarico::Registrato);
  EXPECT_EQ(CaricoUltimoNumero, 8);
  EXPECT_EQ(righe.Conta(), 2) << "the caller empties the grid";

  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 13.0);  // 10 + 3
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 6.0);    // 4 + 2
  EXPECT_DOUBLE_EQ(Valore("VITE6", 28), 6.0) << "the load's cost is the last cost";
  EXPECT_DOUBLE_EQ(Valore("VITE6", 29), 5.0) << "the old last cost moved back";

  const auto giornale = Movimenti();
  ASSERT_EQ(giornale.size(), 2u);
  for (const REC_PNOT2v& r : giornale) {
    EXPECT_EQ(r.TpMovPN, 2);
    // The journal's document number is "I-" followed by the load number text: 7 with user 5 on a
    // single station gives "I-7/U05".
    EXPECT_EQ(r.nBolFat, QStringLiteral("I-7/U05"));
    EXPECT_EQ(r.ForCli, QStringLiteral("da Inventario"));
    EXPECT_EQ(r.PnCodCli1, 1);
    EXPECT_EQ(r.PnCodCli2, 2);
    EXPECT_EQ(r.PnCodCli3, 3);
    EXPECT_EQ(r.PNG, 15);
    EXPECT_EQ(r.PNM, 3);
    EXPECT_EQ(r.PNA, 2024);
  }
  // The journal keeps the order of the rows, one record for each.
  EXPECT_EQ(giornale[0].CodArt3, QStringLiteral("VITE6"));
  EXPECT_DOUBLE_EQ(giornale[0].QTA, 3.0);
  EXPECT_DOUBLE_EQ(giornale[0].PnCosto, 6.0);
  EXPECT_EQ(giornale[1].CodArt3, QStringLiteral("DADO"));
  EXPECT_DOUBLE_EQ(giornale[1].QTA, 2.0);

  // A second load of the same articles (another station after this one) adds to the first.
  RigheDocumento seconde;
  // From the stock left by the first load: VITE6 13 + 1 = 14, DADO 6 + 4 = 10.
  Riga(seconde, "VITE6", 1, 6.0);
  Riga(seconde, "DADO", 4, 1.5);
  ASSERT_EQ(RegistraCaricoRighe(seconde, Dati("8", 0), 0, QStringLiteral("Carico Movimenti")),
            EsitoCarico::Registrato);
  EXPECT_EQ(CaricoUltimoNumero, 9);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 14.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 10.0);
  const auto tutti = Movimenti();
  // Two records from each load; index 3 is the DADO row of the second one, whose number has no
  // user part.
  ASSERT_EQ(tutti.size(), 4u);
  EXPECT_EQ(tutti[3].nBolFat, QStringLiteral("I-8"));
  // Passing 0 as the conversion argument raises no question, and a successful load shows no
  // message, so nothing may have reached the port.
  EXPECT_TRUE(porta().messaggi.empty())
      << porta().testiMostrati().join(QLatin1Char('|')).toStdString();
}

// A posted load's next number is in "qoultima.dat" (line 26) at once: a start after a kill (the
// values back to their start values, the file loaded without the save of a normal end) goes on
// from it.
TEST_F(CaricoTest, APostedLoadKeepsItsNextNumberAcrossAKill) {
  // The 7 is saved first, so an 8 found in the file afterwards can only have been written by the
  // posting.
  CaricoUltimoNumero = 7;
  ASSERT_TRUE(SaveUltima());
  RigheDocumento righe;
  Riga(righe, "VITE6", 3, 6.0);
  ASSERT_EQ(RegistraCaricoRighe(righe, Dati("7", 0), 0, QStringLiteral("Carico Movimenti")),
            EsitoCarico::Registrato);
  QFile f(PercorsoFileSys(FileUltima));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")).value(25),
            QStringLiteral("8"));
  // The values in memory are reset before the file is loaded; otherwise the 8 still held from the
  // posting would satisfy the check by itself.
  AzzeraStatoUltima();
  RicaricaUltima();
  EXPECT_EQ(CaricoUltimoNumero, 8);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 13.0);
}

// Makes the journal append fail in the middle of a load and checks that stock, cost, journal, rows
// and number are all as before. The same rows are then posted again to show that the failed try
// left nothing behind.
TEST_F(CaricoTest, AFailedStockUpdateRecordsNothingAndKeepsRowsAndNumber) {
  // The journal made larger than any registry file, so that the file-size limit stops the
  // journal's append.
  qint64 massimo = 0;
  for (const QFileInfo& f : QDir(DirArchivi).entryInfoList(QDir::Files))
    massimo = std::max(massimo, f.size());
  REC_PNOT2v r;
  r.PNA = 2024;
  r.QTA = 1;
  // Filler records bring the journal at least 2000 bytes above the largest registry file. A limit
  // just over the journal's size then leaves the registry files room to be written while the
  // journal has almost none.
  while (QFileInfo(NomeFilePnotaMag(2024, false)).size() < massimo + 2000)
    ASSERT_TRUE(AccodaRecPnotaMag(r, false));
  const qint64 prima = QFileInfo(NomeFilePnotaMag(2024, false)).size();

  RigheDocumento righe;
  Riga(righe, "VITE6", 3, 6.0);
  Riga(righe, "DADO", 2, 1.5);
  // Taken before the call, so the comparison below covers the full content of the rows and not
  // just their number.
  const RigheDocumento copia = righe;
  CaricoUltimoNumero = 7;
  {
    // The limit allows 100 bytes beyond the journal's present size and lasts until the end of this
    // block. The checks and the second posting need it lifted.
    test::DiscoPieno pieno(prima + 100);
    EXPECT_EQ(RegistraCaricoRighe(righe, Dati("7", 0), 0, QStringLiteral("Carico Movimenti")),
              EsitoCarico::Fallito);
  }
  EXPECT_EQ(CaricoUltimoNumero, 7) << "the number does not advance";
  EXPECT_TRUE(righe == copia) << "the rows stay for a later try";
  EXPECT_EQ(QFileInfo(NomeFilePnotaMag(2024, false)).size(), prima);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 10.0) << "the act undid the stock";
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 4.0);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 28), 5.0);
  // All messages are joined before the search, so the test does not depend on how many were shown
  // or in which order.
  QStringList testi;
  for (const auto& m : porta().messaggi) testi << m.testo;
  EXPECT_TRUE(testi.join(QLatin1Char('|'))
                  .contains(QStringLiteral("§§§ Nell'aggiornamento del Magazzino [Carico: da "
                                           "Inventario N=7] Esegui successivamente "
                                           "l'aggiornamento")))
      << testi.join(QLatin1Char('|')).toStdString();

  // The next try, with room on the disk, posts the load once.
  porta().messaggi.clear();
  // Same rows and same number as the failed try. The stock must reach 10 + 3 = 13; a 16 would mean
  // that the first attempt had been counted too.
  ASSERT_EQ(RegistraCaricoRighe(righe, Dati("7", 0), 0, QStringLiteral("Carico Movimenti")),
            EsitoCarico::Registrato);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 13.0);
  EXPECT_DOUBLE_EQ(Valore("DADO", 22), 6.0);
  EXPECT_EQ(CaricoUltimoNumero, 8);
}

// The load's log line ends with the note of the cash-journal registrations made since it began
// (none: the first is above the last), and nothing is told at the end with the notice setting
// on. The counter and the notice are read directly: no service of the shell is needed.
TEST_F(CaricoTest, TheLogLineCarriesTheCashJournalNote) {
  AzzeraServiziMagazzino();
  // The note gives the counter's value at the start and the last number used at the end. With no
  // registration made in between, that is 1010 and 1010 - 1 = 1009.
  NumProgrPNota = 1010;
  ProgressivoFineRegistrazioneOk = true;
  // The log buffer is set to empty text first, so the line found below belongs to this load.
  ImpostaBufferLog(TipoLogCarico, QString());
  RigheDocumento righe;
  Riga(righe, "VITE6", 3, 6.0);
  CaricoUltimoNumero = 7;
  ASSERT_EQ(RegistraCaricoRighe(righe, Dati("7", 0), 0, QStringLiteral("Carico Movimenti")),
            EsitoCarico::Registrato);
  EXPECT_TRUE(
      LeggiBufferLog(TipoLogCarico)
          .contains(QStringLiteral("Carico Movimenti n.7 \"da Inventario\" {PN=1010-1009}")))
      << LeggiBufferLog(TipoLogCarico).toStdString();
  EXPECT_TRUE(porta().messaggi.empty())
      << porta().testiMostrati().join(QLatin1Char('|')).toStdString();
}

// Covers the two ways a load ends as NonEseguito: no rows at all, and a conversion question
// answered with "No". In both cases stock and journal stay untouched, and the same rows can still
// be posted.
TEST_F(CaricoTest, QuestionsAndEmptyRowsStopTheUpdate) {
  RigheDocumento vuote;
  EXPECT_EQ(RegistraCaricoRighe(vuote, Dati("1", 0), 0, QString()), EsitoCarico::NonEseguito);

  RigheDocumento righe;
  Riga(righe, "VITE6", 3, 6.0);
  porta().Rispondi(2);  // "No" to the lire/euro question
  EXPECT_EQ(RegistraCaricoRighe(righe, Dati("1", 0), 1, QString()), EsitoCarico::NonEseguito);
  // Just one message after two calls: the call without rows returned before asking anything.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("C'è stata una conversione Euro-Lire, confermi Aggiornamento"));
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 10.0);
  EXPECT_TRUE(Movimenti().empty());

  // With the conversion argument at -1 and the answer 1 the load goes through. The stock of 13 is
  // 10 + 3, so the refused attempt had added nothing.
  porta().Rispondi(1);
  EXPECT_EQ(RegistraCaricoRighe(righe, Dati("1", 0), -1, QString()), EsitoCarico::Registrato);
  EXPECT_DOUBLE_EQ(Valore("VITE6", 22), 13.0);
}

TEST_F(CaricoTest, LoadNumberTextAndWorkFile) {
  struct Caso {
    const char* numero;
    int utente;
    int postazioni;
    const char* atteso;
  };
  // The station comes first only when there is more than one, and the user is added in two digits
  // only when it is not 0. Station 3 of 9 with number 12 and user 5 gives "3/12/U05". An empty
  // number stays empty whatever the other two are.
  const Caso casi[] = {{"7", 5, 1, "7/U05"},
                       {"12", 5, 9, "3/12/U05"},
                       {"12", 0, 9, "3/12"},
                       {"12", 0, 1, "12"},
                       {"", 5, 9, ""}};
  // The station is 3 in every case; the number of stations decides whether it appears in the text.
  NumPostazione = 3;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.atteso);
    NumPostazioni = c.postazioni;
    EXPECT_EQ(NumeroCarico(QString::fromLatin1(c.numero), c.utente), QString::fromLatin1(c.atteso));
  }
  // With a user the work file is in the archives folder and carries the user in its name. With
  // user 0 the name has no number and the folder is another one.
  EXPECT_EQ(NomeFileUscitaCarico(5), DirArchivi + QStringLiteral("/AppUscIv05.tmp"));
  EXPECT_TRUE(NomeFileUscitaCarico(0).endsWith(QStringLiteral("/AppUscIv.tmp")));
  EXPECT_NE(QFileInfo(NomeFileUscitaCarico(0)).absolutePath(),
            QFileInfo(DirArchivi).absoluteFilePath());
}

// Checks the layout of the production work file: 22 lines for each used row, with the quantity's
// sign inverted. The second row has a description but no code and still counts as used.
TEST_F(CaricoTest, ProductionWorkFileLines) {
  using namespace colcarico;
  RigheCarico righe(3);
  righe[0][Codice] = QStringLiteral("VITE6");
  righe[0][Descrizione] = QStringLiteral("Vite\tM6");
  righe[0][Quantita] = QStringLiteral("-3");
  righe[0][Um] = QStringLiteral("pz");
  righe[0][PrimaAggiuntiva] = QStringLiteral(" uno ");
  righe[0][PrimaCategoria] = QStringLiteral("12-Ferramenta");
  righe[1][Descrizione] = QStringLiteral("solo testo");
  righe[1][Quantita] = QStringLiteral("5");
  // The third row is blank: not a used row.
  const QStringList linee =
      RigheFileProduzioneCarico(righe, QStringLiteral("7"), QDate(2024, 3, 15));
  // Two used rows of 22 lines make 44; the blank third row adds none. The assertion also protects
  // the indexing below.
  ASSERT_EQ(linee.size(), 44);
  EXPECT_EQ(linee[0], QStringLiteral("VITE6"));
  EXPECT_EQ(linee[1], QStringLiteral("ViteM6")) << "control characters removed";
  EXPECT_EQ(linee[2], QStringLiteral("3"));
  EXPECT_EQ(linee[3], QStringLiteral("pz"));
  // The load number is followed by the year, accepted here with four digits or with two.
  EXPECT_TRUE(linee[4] == QStringLiteral("7/2024") || linee[4] == QStringLiteral("7/24"));
  EXPECT_EQ(linee[5], QStringLiteral("uno"));
  EXPECT_EQ(linee[17], QStringLiteral("12-Ferramenta"));
  EXPECT_EQ(linee[21], QString());
  EXPECT_EQ(linee[22 + 2], QStringLiteral("-5"));
  EXPECT_EQ(linee[22 + 1], QStringLiteral("solo testo"));
}

// --- The window.

class CaricoFinestraTest : public test::RegistriStandardTest {
 protected:
  // Seeds the articles for the window tests. VITE8 has a last cost of 0,20, which the
  // cost-increase warning compares with; DADO8 has none, so its cost has nothing to exceed.
  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 10;
    MeseLavoro = 6;
    AnnoLavoro = 2025;
    NumPostazioni = 1;
    PercAumentoCosti = 3.0;
    Aggiungi(ArchivioArticoli,
             {{1, "VITE8"}, {3, "Vite da 8 mm"}, {5, "22"}, {22, "10"}, {28, "0,20"}});
    Aggiungi(ArchivioArticoli, {{1, "DADO8"}, {3, "Dado da 8 mm"}, {5, "22"}, {22, "4"}});
    Ricarica(ArchivioArticoli);
  }
  // The loading module's own state is reset ahead of the base fixture's teardown, so that what one
  // test leaves in the window does not reach the next.
  void TearDown() override {
    AzzeraStatoCaricoProdotti();
    RegistriStandardTest::TearDown();
  }

  // Opens the window and works it with azione, which closes it.
  static void Apri(const std::function<void(FinestraCarico&)>& azione) {
    // The port calls the handler registered under the dialog's name when that dialog is shown, so
    // azione runs while ApriCaricoProdotti is still in progress. The cast relies on this name
    // belonging to FinestraCarico.
    test::Porta().gestori[QStringLiteral("TFormCarPro")] = [azione](QDialog& d) {
      auto& f = static_cast<FinestraCarico&>(d);
      // The load's date, never today's.
      f.DateTimePicker1->setDate(QDate(2025, 6, 10));
      azione(f);
    };
    ApriCaricoProdotti();
    // The expectations inside azione run only if the window was shown; without this check a window
    // that never opened would let the test pass.
    EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormCarPro")), 1u);
    // The handler goes away with the call, because the tests' actions capture their local
    // variables by reference.
    test::Porta().gestori.erase(QStringLiteral("TFormCarPro"));
  }
  // Writes a row straight into the grid, counting rows from 1. The columns are found through Col,
  // except "Copia", which is addressed directly. The amount is not written, so any amount seen
  // later was computed by the window.
  static void Riga(FinestraCarico& f, int r, const char* codice, const char* qta, const char* costo,
                   const char* copia = "") {
    platform::Griglia& g = *f.Griglia();
    g.ImpostaCella(f.Col(colcarico::Codice), r, QString::fromLatin1(codice));
    g.ImpostaCella(f.Col(colcarico::Descrizione), r,
                   QStringLiteral("Articolo ") + QString::fromLatin1(codice));
    g.ImpostaCella(f.Col(colcarico::Quantita), r, QString::fromLatin1(qta));
    g.ImpostaCella(f.Col(colcarico::Costo), r, QString::fromLatin1(costo));
    g.ImpostaCella(f.Col(colcarico::Iva), r, QStringLiteral("22"));
    g.ImpostaCella(colcarico::Copia, r, QString::fromLatin1(copia));
  }
  static QString Cella(FinestraCarico& f, int k, int r) { return f.Griglia()->Cella(f.Col(k), r); }

  // Reads the stock from the article's record in the file. A missing article or an archive that
  // does not open gives -1, which none of the expected stocks equals.
  double Giacenza(const char* codice) {
    RecArchivio* a = ArchivioArticoli;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      if (LeggiCampoElementoNumPulito(a, e, 1) != QString::fromLatin1(codice)) continue;
      QString testo;
      if (!ApriArchivio(a, false, true)) return -1;
      LeggiAnagrafica(a, e->NUM_REC, testo);
      ChiudiArchivio(a);
      return ConvertiReale(LeggiCampoNumPulito(a, REC_254{testo}, 22), 14);
    }
    return -1;
  }
  // Counts the records of the 2025 journal by reading until the next one is missing. A journal
  // that cannot be opened counts as 0, which suits tests where nothing should have been posted.
  static int MovimentiGiornale() {
    if (!ApriPnotaMag(2025, true, false)) return 0;
    REC_PNOT2v r;
    int n = 0;
    while (LeggiRecPnotaMag(r, n + 1)) ++n;
    ChiudiPnot(2025);
    return n;
  }
};

TEST_F(CaricoFinestraTest, UpdateFromTheWindowEmptiesTheGridAndAdvancesTheNumber) {
  Apri([&](FinestraCarico& f) {
    // The number is typed by the test; the reference is not, yet it reads "da Inventario" after
    // the update.
    f.Edit6->setText(QStringLiteral("7"));
    Riga(f, 1, "VITE8", "3", "0,20");
    Riga(f, 2, "DADO8", "2", "0,10");
    f.AggiornaMagazzinoClick(false);
    EXPECT_EQ(ContaRigheUsate(f), 0);
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("8"));
    EXPECT_EQ(f.Edit5->text(), QStringLiteral("da Inventario"));
    // No answer is queued for leaving, since the update has emptied the grid and there is nothing
    // left to confirm.
    f.EsciClick();
  });
  EXPECT_EQ(CaricoUltimoNumero, 8);
  EXPECT_DOUBLE_EQ(Giacenza("VITE8"), 13.0);
  EXPECT_DOUBLE_EQ(Giacenza("DADO8"), 6.0);
  // One record for each of the two rows; the stocks above are 10 + 3 and 4 + 2.
  EXPECT_EQ(MovimentiGiornale(), 2);
}

TEST_F(CaricoFinestraTest, AFailedUpdateKeepsTheRowsAndTheNumber) {
  // The journal made larger than any registry file, so that the file-size limit stops the
  // journal's append.
  qint64 massimo = 0;
  for (const QFileInfo& fi : QDir(DirArchivi).entryInfoList(QDir::Files))
    massimo = std::max(massimo, fi.size());
  REC_PNOT2v r;
  r.PNA = 2025;
  r.QTA = 1;
  // As in the test without the window, the journal is grown past the largest archive file so that
  // the limit below reaches it first.
  while (QFileInfo(NomeFilePnotaMag(2025, false)).size() < massimo + 2000)
    ASSERT_TRUE(AccodaRecPnotaMag(r, false));
  const qint64 prima = QFileInfo(NomeFilePnotaMag(2025, false)).size();
  // The filler records are already in the journal, so the later count is compared with this one
  // and not with zero.
  const int movimentiPrima = MovimentiGiornale();

  // Queued before the window opens, because the question comes from EsciClick inside the action.
  test::Porta().Rispondi(1);  // leaving with the rows: "Confermi uscita senza aggiornare"
  Apri([&](FinestraCarico& f) {
    f.Edit6->setText(QStringLiteral("7"));
    Riga(f, 1, "VITE8", "3", "0,20");
    Riga(f, 2, "DADO8", "2", "0,10");
    {
      // The limit covers the update alone; the window is read and closed after it has been lifted.
      test::DiscoPieno pieno(prima + 100);
      f.AggiornaMagazzinoClick(false);
    }
    EXPECT_EQ(ContaRigheUsate(f), 2) << "the rows stay for a later try";
    EXPECT_EQ(Cella(f, colcarico::Codice, 1), QStringLiteral("VITE8"));
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("7"));
    f.EsciClick();
  });
  EXPECT_EQ(MovimentiGiornale(), movimentiPrima);
  EXPECT_DOUBLE_EQ(Giacenza("VITE8"), 10.0);
  EXPECT_DOUBLE_EQ(Giacenza("DADO8"), 4.0);
  QStringList testi;
  for (const auto& m : test::Porta().messaggi) testi << m.testo;
  EXPECT_TRUE(testi.join(QLatin1Char('|'))
                  .contains(QStringLiteral("§§§ Nell'aggiornamento del Magazzino [Carico: "
                                           "da Inventario N=7] Esegui successivamente")))
      << testi.join(QLatin1Char('|')).toStdString();
}

// Row 1 has a quantity that is no number and row 2 a code missing from the registry. The update
// must post neither row, leave both in the grid and name the unknown code in a message.
TEST_F(CaricoFinestraTest, ABadNumberOrAnUnknownCodeIsReportedAndNothingIsPosted) {
  // This test does not set the counter, so its value is noted here and must be the same at the
  // end.
  const int numeroPrima = CaricoUltimoNumero;
  test::Porta().Rispondi(1);  // leaving with the rows: "Confermi uscita senza aggiornare"
  Apri([&](FinestraCarico& f) {
    f.Edit6->setText(QStringLiteral("7"));
    Riga(f, 1, "VITE8", "tre", "0,20");
    Riga(f, 2, "NONCE", "2", "0,10");
    f.AggiornaMagazzinoClick(false);
    EXPECT_EQ(ContaRigheUsate(f), 2);
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("7"));
    f.EsciClick();
  });
  EXPECT_EQ(MovimentiGiornale(), 0);
  EXPECT_DOUBLE_EQ(Giacenza("VITE8"), 10.0);
  EXPECT_EQ(CaricoUltimoNumero, numeroPrima);
  QStringList testi;
  for (const auto& m : test::Porta().messaggi) testi << m.testo;
  EXPECT_TRUE(testi.join(QLatin1Char('|')).contains(QStringLiteral("NONCE")))
      << testi.join(QLatin1Char('|')).toStdString();
}

TEST_F(CaricoFinestraTest, SuspendKeepsEveryRowAndTheNextOpeningRestoresThem) {
  const QString lavoro = NomeFileUscitaCarico(0);
  Apri([&](FinestraCarico& f) {
    Riga(f, 1, "VITE8", "3", "0,20", "x");  // only the first row marked in "Copia"
    Riga(f, 2, "DADO8", "2", "0,10");
    f.SospendiClick();
  });
  ASSERT_TRUE(platform::EsisteFile(lavoro));
  RigheDocumento salvate;
  // The work file is read here, before the next opening, because that opening deletes it once the
  // rows are restored.
  ASSERT_TRUE(CaricaRigheDaFile(salvate, lavoro));
  EXPECT_EQ(salvate.Conta(), 2) << "every row is suspended, marked or not";

  test::Porta().Rispondi(1);  // "Confermi uscita senza aggiornare"
  Apri([&](FinestraCarico& f) {
    EXPECT_EQ(ContaRigheUsate(f), 2);
    EXPECT_EQ(Cella(f, colcarico::Codice, 1), QStringLiteral("VITE8"));
    EXPECT_EQ(Cella(f, colcarico::Codice, 2), QStringLiteral("DADO8"));
    // 3 x 0,20 = 0,60 and 2 x 0,10 = 0,20. Riga never wrote these amounts, so they were computed
    // from quantity and cost.
    EXPECT_EQ(Cella(f, colcarico::Importo, 1), QStringLiteral("0,60"));
    EXPECT_EQ(Cella(f, colcarico::Importo, 2), QStringLiteral("0,20"));
    EXPECT_FALSE(platform::EsisteFile(lavoro)) << "the work file is deleted once restored";
    f.EsciClick();
  });
  EXPECT_FALSE(platform::EsisteFile(lavoro)) << "leaving without suspending keeps nothing";

  // A suspension with an empty grid deletes an old work file; leaving does not.
  RigheDocumento vecchie;
  Rec_DettFatt2v rec;
  rec.CodArt = QStringLiteral("VITE8");
  rec.DSCR = QStringLiteral("Vite da 8 mm");
  rec.QTA1 = 1;
  vecchie.Accoda(rec);
  // The old file is made by hand, so what follows does not depend on an earlier suspension.
  ASSERT_TRUE(SalvaRigheSuFile(vecchie, lavoro, false));
  ASSERT_TRUE(platform::EsisteFile(lavoro));
  Apri([&](FinestraCarico& f) {
    EXPECT_EQ(ContaRigheUsate(f), 1);
    SvuotaRigheCarico(f);
    // Opening the window has already restored the row and deleted the file. It is written again
    // here so that the check after leaving can tell whether EsciClick touches it.
    ASSERT_TRUE(SalvaRigheSuFile(vecchie, lavoro, false));
    f.EsciClick();
  });
  EXPECT_TRUE(platform::EsisteFile(lavoro));
  Apri([&](FinestraCarico& f) {
    SvuotaRigheCarico(f);
    // Written again for the same reason as above. This time the window is suspended with an empty
    // grid, and the file must disappear.
    ASSERT_TRUE(SalvaRigheSuFile(vecchie, lavoro, false));
    f.SospendiClick();
  });
  EXPECT_FALSE(platform::EsisteFile(lavoro));
}

// The same list file is written with the marked row, extended with all rows and then pasted back.
// The three file choices are queued in the order in which the commands ask for them.
TEST_F(CaricoFinestraTest, ListFilesCopyTheMarkedRowsAndPasteAppends) {
  const QString lista = DirDati + QStringLiteral("/Prova.Laa");
  test::Porta().fileScelti.push_back(lista);  // "Copia tutte le righe su"
  test::Porta().fileScelti.push_back(lista);  // "Aggiungi tutte le righe su"
  test::Porta().fileScelti.push_back(lista);  // "Incolla da"
  test::Porta().Rispondi(1);                  // leaving with the rows
  Apri([&](FinestraCarico& f) {
    Riga(f, 1, "VITE8", "3", "0,20", "x");
    Riga(f, 2, "DADO8", "2", "0,10");
    ScegliFileLista(f, false);  // only the marked row
    RigheDocumento scritte;
    ASSERT_TRUE(CaricaRigheDaFile(scritte, lista));
    ASSERT_EQ(scritte.Conta(), 1);
    EXPECT_EQ(scritte.Testa->REC.CodArt, QStringLiteral("VITE8"));
    // The mark is taken off the only marked row, since the choice between marked rows and all rows
    // depends on whether any mark exists.
    f.Griglia()->ImpostaCella(colcarico::Copia, 1, QString());
    ScegliFileLista(f, true);  // none marked: every row, appended
    // Emptied before the second read, so that the count is that of the file alone: 1 row from the
    // first command and 2 from the second.
    scritte.Libera();
    ASSERT_TRUE(CaricaRigheDaFile(scritte, lista));
    EXPECT_EQ(scritte.Conta(), 3);
    // The file holds VITE8, VITE8, DADO8, which become rows 3, 4 and 5. Row 4 is therefore a VITE8
    // with quantity 3.
    IncollaListaArticoli(f);  // the three rows after the two of the grid
    EXPECT_EQ(ContaRigheUsate(f), 5);
    EXPECT_EQ(Cella(f, colcarico::Codice, 3), QStringLiteral("VITE8"));
    EXPECT_EQ(Cella(f, colcarico::Codice, 5), QStringLiteral("DADO8"));
    EXPECT_EQ(Cella(f, colcarico::Quantita, 4), QStringLiteral("3"));
    f.EsciClick();
  });
}

TEST_F(CaricoFinestraTest, WantedTotalFromTheWindow) {
  double proposto = 0.0;
  // Stands in for the dialog that asks for the total. It notes the total proposed, then fills the
  // output parameters as a person would and accepts by returning true. It holds a reference to
  // proposto, so it must not be called once this test has ended.
  ServiziMagazzino().ChiediNuovoTotale =
      [&proposto](const QString& caption, const QString& etichetta, double& totale, bool& soloRiga,
                  bool& prezzo, bool& composto, bool, bool visibile) {
        EXPECT_EQ(caption, QStringLiteral("Assegna Totale"));
        EXPECT_EQ(etichetta, QStringLiteral("Importo Totale"));
        EXPECT_TRUE(visibile) << "more than one used row";
        proposto = totale;
        totale = 488.0;  // twice 100 + 2 x 50 with 22% VAT
        // The change is spread over every row and made through the cost, not through the discount.
        soloRiga = false;
        prezzo = true;
        composto = false;
        return true;
      };
  test::Porta().Rispondi(1);  // leaving with the rows
  Apri([&](FinestraCarico& f) {
    Riga(f, 1, "VITE8", "1", "100");
    Riga(f, 2, "DADO8", "2", "50");
    f.Griglia()->setCurrentCell(1, f.Col(colcarico::Quantita));
    AssegnaTotale(f);
    // The difference is 488 - 244 = 244, and each row has half of the taxable amount, so each
    // takes 122, which is 100 taxable plus 22 VAT. Both amounts go from 100 to 200: row 1 has one
    // piece and costs 200, row 2 has two and costs 100 each.
    EXPECT_NEAR(ConvertiReale(Cella(f, colcarico::Costo, 1), CodFormatoCosti), 200.0, 1e-6);
    EXPECT_NEAR(ConvertiReale(Cella(f, colcarico::Costo, 2), CodFormatoCosti), 100.0, 1e-6);
    EXPECT_EQ(f.Edit7->text(), QStringLiteral("488,00"));
    f.EsciClick();
  });
  // 100 + 2 x 50 = 200, plus 44 of VAT. The variable starts at 0, so this also fails if the total
  // was never asked for.
  EXPECT_NEAR(proposto, 244.0, 1e-9);
}

// The code is not in the registry and has no description beside it. The row must still count as
// used, both when it is written to the work file and when it is restored.
TEST_F(CaricoFinestraTest, ALoneCodeWithoutDescriptionIsSuspendedToo) {
  Apri([&](FinestraCarico& f) {
    f.Griglia()->ImpostaCella(f.Col(colcarico::Codice), 1, QStringLiteral("NUOVO1"));
    f.Griglia()->ImpostaCella(f.Col(colcarico::Quantita), 1, QStringLiteral("4"));
    f.SospendiClick();
  });
  test::Porta().messaggi.clear();
  test::Porta().Rispondi(1);  // leaving with the row
  Apri([&](FinestraCarico& f) {
    EXPECT_EQ(ContaRigheUsate(f), 1);
    EXPECT_EQ(Cella(f, colcarico::Codice, 1), QStringLiteral("NUOVO1"));
    EXPECT_EQ(Cella(f, colcarico::Quantita, 1), QStringLiteral("4"));
    f.EsciClick();
  });
}

TEST_F(CaricoFinestraTest, GroupingJoinsEqualRows) {
  test::Porta().Rispondi(1);  // leaving with the rows
  Apri([&](FinestraCarico& f) {
    Riga(f, 1, "VITE8", "3", "0,20");
    Riga(f, 2, "DADO8", "2", "0,10");
    Riga(f, 3, "VITE8", "2", "0,20");
    RaggruppaArticoliCarico(f);
    EXPECT_EQ(ContaRigheUsate(f), 2);
    double vite = 0.0;
    // The quantities are added up over whichever rows hold VITE8, so the test does not fix where
    // grouping puts the joined row. 3 + 2 = 5.
    for (int r = 1; r <= ContaRigheUsate(f); ++r)
      if (Cella(f, colcarico::Codice, r) == QStringLiteral("VITE8"))
        vite += ConvertiReale(Cella(f, colcarico::Quantita, r), CodFormatoQuantita);
    EXPECT_DOUBLE_EQ(vite, 5.0);
    f.EsciClick();
  });
}

TEST_F(CaricoFinestraTest, ProductionRunGetsTheRowsWithTheirQuantityInverted) {
  ProduzioneDisattivataOk = false;
  QStringList linee;
  // The production window is answered by reading its work file while the window is open, then
  // closing it without going on. The lines are kept for checking after the loading window has
  // closed too.
  test::Porta().gestori[QStringLiteral("TFormDisLav")] = [&linee](QDialog& d) {
    platform::LeggiRigheTesto(PercorsoFileProduzione(), linee);
    d.reject();
  };
  test::Porta().Rispondi(1);  // leaving with the rows
  Apri([&](FinestraCarico& f) {
    f.Edit6->setText(QStringLiteral("7"));
    Riga(f, 1, "VITE8", "3", "0,20");
    Riga(f, 2, "DADO8", "-2", "0,10");
    EsportaProduzione(f, false);
    f.EsciClick();
  });
  // Two rows of 22 lines each; the assertion comes first because the indexes below reach into the
  // second block.
  ASSERT_GE(linee.size(), 44);
  EXPECT_EQ(linee[0], QStringLiteral("VITE8"));
  EXPECT_EQ(linee[2], QStringLiteral("-3"));
  EXPECT_EQ(linee[22], QStringLiteral("DADO8"));
  EXPECT_EQ(linee[24], QStringLiteral("2"));
  EXPECT_TRUE(linee[4].startsWith(QStringLiteral("7/"))) << linee[4].toStdString();
}

TEST_F(CaricoFinestraTest, PagesShowTotalsAndWarnOnceOfACostIncrease) {
  Apri([&](FinestraCarico& f) {
    // 3 x 0,25 = 0,75 taxable, 0,17 VAT; the cost 0,25 is 25% above the last cost 0,20.
    Riga(f, 1, "VITE8", "3", "0,25");
    // The pages show figures of the current row, so the row is selected before they are refreshed.
    f.Griglia()->setCurrentCell(1, f.Col(colcarico::Quantita));
    f.AggiornaPannelli();
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label_TotImponibile"))->text(),
              QStringLiteral("0,75"));
    // 0,75 x 22% = 0,165, shown as 0,17; the total is 0,75 + 0,17 = 0,92.
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label_TotIva"))->text(), QStringLiteral("0,17"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label_TotTotale"))->text(),
              QStringLiteral("0,92"));
    // This label shows the stock on hand of the current row's article, 10 as seeded in SetUp.
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label15"))->text(), QStringLiteral("10"));
    EXPECT_EQ(f.Edit7->text(), QStringLiteral("0,92"));
    f.AggiornaPannelli();  // the same row again: no second warning
    int avvisi = 0;
    // The warnings are counted and not just searched for, since both a missing one and a repeated
    // one would be wrong.
    for (const auto& m : test::Porta().messaggi)
      if (m.testo.contains(QStringLiteral("L'articolo \"Articolo VITE8\" ha subito un aumento "
                                          "del Costo di Acquisto maggiore del 3% precisamente "
                                          "il 25%")))
        ++avvisi;
    EXPECT_EQ(avvisi, 1);
    // The grid is emptied so that leaving asks for no confirmation; no answer has been queued.
    SvuotaRigheCarico(f);
    f.EsciClick();
  });
}

}  // namespace
}  // namespace qo

// --- Two stations loading the same articles at once.

namespace qo {
namespace {

// Loads posted by each station. The child process loops on it and the parent works out its
// expected stock and record count from it, so the two stay in step.
constexpr int CarichiStazione = 10;

// A process of its own, started on this test alone, whose state is made as every test finds it.
class StazioneCarico : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    test::AzzeraStatoProgramma();
    RegistriStandardTest::SetUp();
  }
};

// The body of one station. The "DISABLED_" prefix keeps it out of an ordinary run; the parent test
// starts it by name and passes the archives folder and the station number through the environment.
TEST_F(StazioneCarico, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_CARICO_ARCHIVI");
  // Without the parent's folder the process stops here and does not go on to load anything.
  ASSERT_FALSE(DirArchivi.isEmpty());
  ModoRete = true;
  NumPostazione = qEnvironmentVariable("QO_CARICO_POSTAZIONE").toInt();
  NumPostazioni = 9;
  // The two stations compete for the same archives, so many attempts are allowed and the waits
  // between them are scaled down. A load that gave up would end the process with a failed
  // assertion.
  NumTentativiRete = 200;
  ScalaAttesaTentativi = 0.005;
  // The archives folder has changed since SetUp, so the articles must be read again from the
  // shared one.
  Ricarica(ArchivioArticoli);
  for (int i = 1; i <= CarichiStazione; ++i) {
    RigheDocumento righe;
    for (const char* codice : {"VITE6", "DADO6"}) {
      Rec_DettFatt2v r;
      r.CodArt = QString::fromLatin1(codice);
      r.DSCR = r.CodArt;
      r.QTA1 = 2;
      r.PRZ = 1.5;
      r.IVA3 = 22;
      righe.Accoda(r);
    }
    DatiCarico d;
    d.NumeroCampo = QString::number(i);
    d.Data = QDate(2024, 3, 15);
    // The reference names the station. Both stations use the load numbers 1 to 10, and this text
    // helps the parent tell their records apart.
    d.Riferimento = QStringLiteral("Stazione ") + QString::number(NumPostazione);
    ASSERT_EQ(RegistraCaricoRighe(righe, d, 0, QStringLiteral("Carico Movimenti")),
              EsitoCarico::Registrato);
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

class CaricoMultiProcesso : public test::RegistriStandardTest {
 protected:
  // Prepares the shared multi-user state before any station starts. Network mode is on only while
  // the record is created and the locks are cleared; the parent then goes back to working alone.
  // Its station number, 2, differs from those of the children.
  void SetUp() override {
    RegistriStandardTest::SetUp();
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 9;
    ASSERT_TRUE(CreaRecMultiUt(1));
    AzzeraBlocchiArchivi();
    ModoRete = false;
  }
  void TearDown() override {
    // The children are ended first, so that none is still using the archives when the base fixture
    // tears down.
    figli_.TerminaTutti();
    RegistriStandardTest::TearDown();
  }
  test::ProcessiFigli figli_;
};

// Two processes each post 10 loads on the same two articles. The final stock shows whether an
// update was overwritten, and the journal shows whether a record was lost, repeated or
// misnumbered.
TEST_F(CaricoMultiProcesso, TwoStationsLoadingTheSameArticlesLoseNothing) {
  Aggiungi(ArchivioArticoli, {{1, "VITE6"}, {3, "Vite"}, {22, "100"}});
  Aggiungi(ArchivioArticoli, {{1, "DADO6"}, {3, "Dado"}, {22, "50"}});
  const QList<int> stazioni = {3, 4};
  for (int postazione : stazioni)
    figli_.Avvia(QStringLiteral("StazioneCarico.DISABLED_Esegui"),
                 {{QStringLiteral("QO_CARICO_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_CARICO_POSTAZIONE"), QString::number(postazione)}});
  figli_.AttendiTutti(180000);
  // The children changed the files, so the parent's element list has to be loaded again before it
  // is read.
  Ricarica(ArchivioArticoli);
  // The last factor is the quantity of each row: 2 stations x 10 loads x 2 pieces = 40, so VITE6
  // must end at 140 and DADO6 at 90.
  const int caricati = static_cast<int>(stazioni.size()) * CarichiStazione * 2;
  for (const auto& [codice, inizio] : {std::pair{"VITE6", 100}, std::pair{"DADO6", 50}}) {
    SCOPED_TRACE(codice);
    ELEM* e = nullptr;
    for (ELEM* x = ArchivioArticoli->PE; x != nullptr; x = x->Psucc)
      if (LeggiCampoElementoNumPulito(ArchivioArticoli, x, 1) == QString::fromLatin1(codice)) e = x;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(LeggiCampoElementoNumPulito(ArchivioArticoli, e, 22).toInt(), inizio + caricati);
  }
  ASSERT_TRUE(ApriPnotaMag(2024, true, false));
  QSet<QString> visti;
  REC_PNOT2v r;
  int righe = 0;
  for (int i = 1; LeggiRecPnotaMag(r, i); ++i) {
    ++righe;
    // Each record's own number must equal its position, so two stations appending at the same time
    // may neither share a number nor skip one.
    EXPECT_EQ(r.NumPN, i);
    EXPECT_EQ(r.TpMovPN, 2);
    // Reference, document number and article together identify one row of one load. A set as large
    // as the number of records means that none was written twice.
    visti.insert(r.ForCli + QLatin1Char('/') + r.nBolFat + QLatin1Char('/') + r.CodArt3);
  }
  ChiudiPnot(2024);
  // Here the last factor is the number of articles in a load, not the quantity: 2 x 10 x 2 = 40
  // records.
  const int attese = static_cast<int>(stazioni.size()) * CarichiStazione * 2;
  EXPECT_EQ(righe, attese);
  EXPECT_EQ(visti.size(), attese);
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

TEST_F(CaricoFinestraTest, PrintedListHasOneBlockPerCopy) {
  // The stored settings are loaded first, so that saving them again changes only the three fields
  // set here.
  CaricaParametriEditor(TipoEditorCaricoInventario);
  ParametriEditor.CopieStampa = 2;
  // Minimum length and initial space are set to zero so that neither adds to the empty lines
  // counted below.
  ParametriEditor.LunghezzaMinimaStampa = 0;
  ParametriEditor.SpazioInizialeStampa = 0;
  ASSERT_TRUE(SalvaParametriEditor(TipoEditorCaricoInventario));
  QString testo;
  // The preview window is answered by copying its text and closing it; the text is examined after
  // the loading window has closed.
  test::Porta().gestori[QStringLiteral("FormAnteprimaSt")] = [&testo](QDialog& d) {
    testo = static_cast<TFormAnteprimaSt&>(d).Editor->toPlainText();
    d.reject();
  };
  test::Porta().Rispondi(1);  // leaving with the rows
  Apri([&](FinestraCarico& f) {
    f.Edit6->setText(QStringLiteral("7"));
    Riga(f, 1, "VITE8", "3", "0,20");
    Riga(f, 2, "DADO8", "2", "0,10");
    f.AggiornaPannelli();
    StampaCarico(f);
    f.EsciClick();
  });
  const QStringList linee = testo.split(QLatin1Char('\n'));
  QList<int> intestazioni, numeri, totali;
  for (int i = 0; i < linee.size(); ++i) {
    if (linee[i].trimmed() == QStringLiteral("Carico Movimenti")) intestazioni << i;
    if (linee[i].trimmed() == QStringLiteral("Inv N. 7 del 10/06/2025")) numeri << i;
    // 3 x 0,20 + 2 x 0,10 = 0,80, and 22% of it is 0,176, shown as 0,18.
    if (linee[i].trimmed() == QStringLiteral("Totale: 0,98")) totali << i;  // 0,80 + 0,18
  }
  ASSERT_EQ(intestazioni.size(), 2) << testo.toStdString();
  EXPECT_EQ(numeri.size(), 2);
  ASSERT_EQ(totali.size(), 2);
  // Line numbers that differ by 7 have 6 lines between them, and the loop below checks that these
  // are blank.
  EXPECT_EQ(intestazioni[1] - totali[0], 7) << "six empty lines between the copies";
  for (int i = totali[0] + 1; i < intestazioni[1]; ++i) EXPECT_TRUE(linee[i].trimmed().isEmpty());
  int righeVite = 0;
  for (const QString& l : linee)
    if (l.contains(QStringLiteral("VITE8"))) ++righeVite;
  EXPECT_EQ(righeVite, 2) << "one row line per copy";
}

// The supplier chosen put into the load header with values and no window: replacing the
// reference with the supplier's place, or appended to it with "aggiungi fornitore".
class TestataCaricoRegoleTest : public test::RegistriStandardTest {};

// Runs FornitoreInTestataCarico on plain header values in four cases: replacing the reference,
// appending to it, appending to a blank one, and no supplier chosen.
TEST_F(TestataCaricoRegoleTest, SupplierChosenIntoTheHeader) {
  RecArchivio* a = ArchivioFornitori;
  // Field 1 is the supplier's name, 4 the town, 5 the province, 6 the postcode and 7 the zone.
  Aggiungi(a, {{1, "Rossi Srl"}, {4, "Pavia"}, {5, "PV"}, {6, "27100"}, {7, "Nord"}});
  Ricarica(a);
  ASSERT_NE(a->PE, nullptr);

  // The reference replaced, the supplier's place taken.
  TestataCarico t;
  t.riferimento = QStringLiteral("Ordine 5");
  t.localita = QStringLiteral("Milano");
  FornitoreInTestataCarico(t, QStringLiteral("Rossi Srl"), a, a->PE);
  EXPECT_EQ(t.riferimento, QStringLiteral("Rossi Srl"));
  EXPECT_EQ(t.localita, QStringLiteral("Pavia"));
  EXPECT_EQ(t.provincia, QStringLiteral("PV"));
  // Only the start of the postcode is compared, so any text after the five digits is accepted.
  EXPECT_TRUE(t.cap.startsWith(QStringLiteral("27100"))) << t.cap.toStdString();
  EXPECT_EQ(t.zona, QStringLiteral("Nord"));

  // "Aggiungi fornitore": appended after a blank and "/", the place left as it was.
  TestataCarico u;
  u.aggiungiFornitore = true;
  u.riferimento = QStringLiteral("Ordine 5");
  u.localita = QStringLiteral("Milano");
  FornitoreInTestataCarico(u, QStringLiteral("Rossi Srl"), a, a->PE);
  EXPECT_EQ(u.riferimento, QStringLiteral("Ordine 5 /Rossi Srl"));
  EXPECT_EQ(u.localita, QStringLiteral("Milano"));
  // A blank reference takes the supplier alone.
  u.riferimento.clear();
  // The "aggiungi fornitore" flag is still on, but with nothing before it the name goes in without
  // the " /" separator.
  FornitoreInTestataCarico(u, QStringLiteral("Rossi Srl"), a, a->PE);
  EXPECT_EQ(u.riferimento, QStringLiteral("Rossi Srl"));

  // No supplier chosen: the reference emptied, the place kept.
  TestataCarico v;
  v.localita = QStringLiteral("Milano");
  // With no supplier there is no element to read, so a null pointer goes with the empty name.
  FornitoreInTestataCarico(v, QString(), a, nullptr);
  EXPECT_TRUE(v.riferimento.isEmpty());
  EXPECT_EQ(v.localita, QStringLiteral("Milano"));
}

}  // namespace
}  // namespace qo
