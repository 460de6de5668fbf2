// The article lists of the rows editor run from its menu entries: the party's customisable
// list, the type's predefined list and the user's ".Laa" lists, written from the rows and read
// back into them; the rows of the party's previous document; the party's personal price list
// updated from the rows.

#include "document_lines/lists/article_lists.h"

#include "documents/lines/rows_editor_fixture.h"
#include "document_header/header_store.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "document_lines/lists/installed_services.h"
#include "documents/store/files/document_files.h"
#include "documents/store/store_files.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/registry_names.h"
#include "documents/store_test_support.h"
#include "warehouse/pricelists/personal_price_lists.h"
#include "platform/file_dialog_options.h"
#include "support/scripted_port.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>

namespace qo {
namespace {

// Drives the list commands of the rows editor from menu entry to result. A test fills the grid,
// scripts the answers and file choices on the port, runs the entry by its name, then checks the
// grid, the files on disk, the state of the entries and the changed flag. Grid, active header,
// party archive and port are global, so the order counts: answers are queued before the command
// that asks for them, and the changed flag is cleared after the grid is filled. The counter sale
// is the exception: its command is called directly and its window is replaced by a callback.
class ListeArticoli : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    // The questions about the party's list quote this name, so the expected texts below depend on
    // it.
    TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Rossi Srl");
  }
  // A failed ASSERT leaves only this helper: the calling test goes on, with the entry's name in
  // the failure message.
  static void Esegui(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
  static bool Abilitata(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    // A missing entry reads as disabled, so a false result alone does not prove that the entry
    // exists; the tests that expect false also expect true for the same name at another point.
    return azione != nullptr && azione->isEnabled();
  }
  // Rows with these codes from row 1 (an empty code gives a row with no code), each described
  // by "D" and its code; the rest of the grid emptied.
  static void Righe(const QStringList& codici) {
    SvuotaGrigliaDettaglio();
    for (int r = 1; r <= codici.size(); ++r) {
      // Row 0 is not used for articles, so the grid needs one row more than there are codes: to
      // write row 3, a grid of 3 rows (0 to 2) grows to 4.
      if (G().rowCount() <= r) G().setRowCount(r + 1);
      G().ImpostaCella(ColCodice(), r, codici[r - 1]);
      G().ImpostaCella(ColDescrizione(), r, QStringLiteral("D") + codici[r - 1]);
    }
  }
  static QStringList Griglia() { return CodiciGriglia(); }
  // The message or question was shown since the last call, which forgets what was shown.
  static bool Mostrato(const QString& testo) {
    // The whole text must match. Everything recorded is forgotten, not just the text sought, so
    // asking twice for the same message gives true and then false.
    const bool mostrato = test::Porta().testiMostrati().contains(testo);
    test::Porta().messaggi.clear();
    return mostrato;
  }
};

TEST(ListaIntestatario, ThePartyListIsNamedFromTypeSeriesPartyAndArchive) {
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Testata.REC.NOMECLIFATT = 125;
  RecArchivio archivio;
  archivio.NUMARCH = 1;
  const auto nome = [](const char* file) {
    return PercorsoCompleto(DirArchivi, QString::fromLatin1(file));
  };
  EXPECT_EQ(NomeFileListaIntestatario(doc, &archivio), nome("ArtcFTA_125.001"));
  // Without an archive there is no number for the extension, and ".Dat" takes its place.
  EXPECT_EQ(NomeFileListaIntestatario(doc, nullptr), nome("ArtcFTA_125.Dat"));
  // The document's own series and type, whatever the editor holds.
  doc.Bollettario = 2;
  archivio.NUMARCH = 12;
  // Series 2 gives the letter C, where series 0 gives A, and archive 12 is padded to three digits
  // as "012".
  EXPECT_EQ(NomeFileListaIntestatario(doc, &archivio), nome("ArtcFTC_125.012"));
  doc.Tipo = TipoDocOrdineFornitore;
  doc.Bollettario = 0;
  EXPECT_EQ(NomeFileListaIntestatario(doc, &archivio), nome("ArtcOFA_125.012"));
}

// The editor's form names the list of its document and party.
TEST_F(ListeArticoli, TheEditorNamesTheListOfItsDocumentAndParty) {
  TestataDocAttiva.REC.NOMECLIFATT = 125;
  ASSERT_NE(ArchivioIntestatario, nullptr);
  // Comparing the two overloads shows only that they agree; the literal ending checked next ties
  // the name to known text.
  EXPECT_EQ(NomeFileListaIntestatario(),
            NomeFileListaIntestatario(DocumentoAttivoInSerie(), ArchivioIntestatario));
  EXPECT_TRUE(NomeFileListaIntestatario().endsWith(
      QStringLiteral("/ArtcFTA_125.") +
      QStringLiteral("%1").arg(ArchivioIntestatario->NUMARCH, 3, 10, QLatin1Char('0'))));
}

TEST_F(ListeArticoli, ThePartyListIsCreatedLoadedAndDeleted) {
  const QString nome = NomeFileListaIntestatario();
  // Brings the entries in line with the files on disk; with no list written yet, both must be off.
  AbilitaListaIntestatario();
  EXPECT_FALSE(Abilitata("MenuListaImporta"));
  EXPECT_FALSE(Abilitata("MenuListaCancella"));
  // With no file the load does nothing.
  Righe({"X"});
  // Cleared after the grid is filled, so that a flag found set later can come only from the
  // command.
  SegnaDettaglioModificato(false);
  Esegui("MenuListaImporta");
  EXPECT_FALSE(DettaglioModificato);

  const QString di = QStringLiteral(
      " del file relativo alla Lista Personalizzabile degli Articoli di \"Rossi Srl\"");
  Righe({"A1", "B2", "C3"});
  test::Porta().Rispondi(2);  // No: nothing written
  Esegui("MenuListaCrea");
  EXPECT_TRUE(Mostrato(QStringLiteral("Confermi la creazione con questi articoli") + di + u'?'));
  EXPECT_FALSE(QFileInfo::exists(nome));
  test::Porta().Rispondi(1);
  Esegui("MenuListaCrea");
  EXPECT_TRUE(QFileInfo::exists(nome));
  // The test does not refresh the entries after the creation: the command itself has to do it.
  EXPECT_TRUE(Abilitata("MenuListaImporta"));
  EXPECT_TRUE(Abilitata("MenuListaCancella"));
  QToolButton* importa = FinestraDettaglio().Tasto(QStringLiteral("MenuListaImporta"));
  ASSERT_NE(importa, nullptr);
  EXPECT_TRUE(importa->isEnabled());

  // Loading replaces the rows in hand and marks the document changed.
  Righe({"Z9", "Y8", "X7", "W6"});
  SegnaDettaglioModificato(false);
  Esegui("MenuListaImporta");
  // Four rows were in hand and three were saved, so a load that only wrote over the cells would
  // leave "W6" at the end.
  EXPECT_EQ(Griglia(), (QStringList{"A1", "B2", "C3"}));
  // Row 2 was saved as "B2" with "DB2": the descriptions pass through the file as well as the
  // codes.
  EXPECT_EQ(C(ColDescrizione(), 2), QStringLiteral("DB2"));
  EXPECT_TRUE(DettaglioModificato);

  test::Porta().Rispondi(2);
  Esegui("MenuListaCancella");
  // The second creation question is still recorded here, but its text differs and cannot satisfy
  // this check.
  EXPECT_TRUE(Mostrato(QStringLiteral("Confermi cancellazione") + di + u'?'));
  EXPECT_TRUE(QFileInfo::exists(nome));
  test::Porta().Rispondi(1);
  Esegui("MenuListaCancella");
  EXPECT_FALSE(QFileInfo::exists(nome));
  // The list has a companion file, named from its own name, and deleting the list must leave
  // neither behind.
  EXPECT_FALSE(QFileInfo::exists(NomeFileStrRighe(nome)));
  EXPECT_FALSE(Abilitata("MenuListaImporta"));
  EXPECT_FALSE(Abilitata("MenuListaCancella"));
  EXPECT_FALSE(importa->isEnabled());
}

TEST_F(ListeArticoli, AListNeedsARowWithACodeOrADescription) {
  struct Caso {
    const char* nome;
    const char* voce;
    bool descrizione;  // the single row holds a description only
    bool accettata;
  };
  const Caso casi[] = {
      {"predefined, description only", "MenuElencoCrea", true, true},
      {"predefined, empty row", "MenuElencoCrea", false, false},
      {"party, description only", "MenuListaCrea", true, true},
      {"party, empty row", "MenuListaCrea", false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The accepted cases write these files, so both are removed first: a file found afterwards was
    // made by the case in hand.
    CancellaFileSeEsiste(NomeFileArticoliIniziali());
    CancellaFileSeEsiste(NomeFileListaIntestatario());
    SvuotaGrigliaDettaglio();
    if (c.descrizione) G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("Solo testo"));
    AzzeraStatoMessaggi();  // the same error repeated at once is shown once
    // The rejected cases are expected to stop at the error before any confirmation, so no answer
    // is scripted for them.
    if (c.accettata) test::Porta().Rispondi(1);
    Esegui(c.voce);
    const QString nome = QLatin1String(c.voce) == QLatin1String("MenuElencoCrea")
                             ? NomeFileArticoliIniziali()
                             : NomeFileListaIntestatario();
    EXPECT_EQ(QFileInfo::exists(nome), c.accettata);
    if (!c.accettata)
      EXPECT_TRUE(Mostrato(QStringLiteral("Errore: Non vi sono articoli nel dettaglio")));
  }
}

TEST_F(ListeArticoli, ThePredefinedListIsCreatedLoadedAndDeleted) {
  TFormMfat3& f = FinestraDettaglio();
  const QString nome = NomeFileArticoliIniziali();
  // The load button is shown only when the list exists and this button is hidden; hiding it leaves
  // the file as the one condition under test.
  f.Button_SoloMag->hide();
  AbilitaElencoPredefinito();
  EXPECT_FALSE(Abilitata("MenuElencoCarica"));
  EXPECT_FALSE(Abilitata("MenuElencoCancella"));
  // isHidden() tells the button's own state, while isVisible() would also be false whenever its
  // window is not on screen.
  EXPECT_TRUE(f.Button_CpIniz->isHidden());

  Righe({"P1", "P2"});
  test::Porta().Rispondi(1);
  Esegui("MenuElencoCrea");
  EXPECT_TRUE(Mostrato(QStringLiteral("Confermi la creazione con questi articoli del file "
                                          "relativo all’Elenco degli Articoli Predefiniti?")));
  ASSERT_TRUE(QFileInfo::exists(nome));
  EXPECT_TRUE(Abilitata("MenuElencoCarica"));
  EXPECT_TRUE(Abilitata("MenuElencoCancella"));
  EXPECT_FALSE(f.Button_CpIniz->isHidden());
  EXPECT_EQ(f.Button_CpIniz->toolTip(),
            QStringLiteral("Consente di caricare nel dettaglio l’Elenco degli Articoli Predefiniti"));
  // With the "Magazzino" button shown, "Carica" stays hidden.
  f.Button_SoloMag->show();
  // The load button's state is worked out again here, now that the other button is shown; the menu
  // entry depends on the file alone and stays enabled.
  AbilitaElencoPredefinito();
  EXPECT_TRUE(f.Button_CpIniz->isHidden());
  EXPECT_TRUE(Abilitata("MenuElencoCarica"));

  Righe({"Q1", "Q2", "Q3"});
  SegnaDettaglioModificato(false);
  Esegui("MenuElencoCarica");
  EXPECT_EQ(Griglia(), (QStringList{"P1", "P2"}));
  EXPECT_TRUE(DettaglioModificato);

  test::Porta().Rispondi(1);
  Esegui("MenuElencoCancella");
  EXPECT_TRUE(Mostrato(QStringLiteral("Confermi cancellazione del file relativo all’Elenco "
                                          "degli Articoli Predefiniti?")));
  EXPECT_FALSE(QFileInfo::exists(nome));
  EXPECT_FALSE(Abilitata("MenuElencoCarica"));
  EXPECT_FALSE(Abilitata("MenuElencoCancella"));
}

TEST_F(ListeArticoli, UserListsAreWrittenAppendedAndPasted) {
  const QString cartella = DirDati + QStringLiteral("/Liste");
  ASSERT_TRUE(QDir().mkpath(cartella));
  const QString nome = cartella + QStringLiteral("/prova.Laa");
  test::PortaScriptata& porta = test::Porta();

  Righe({"U1", "U2"});
  // Each file queued here is the answer to one file dialog, in order.
  porta.fileScelti.push_back(nome);
  Esegui("MenuCopiaRighe");
  ASSERT_TRUE(QFileInfo::exists(nome));
  Righe({"V1"});
  porta.fileScelti.push_back(nome);
  Esegui("MenuAggiungiRighe");
  // Copying again replaces the file's rows.
  Righe({"W1"});
  // This copy goes to a second file, so the first keeps U1, U2 and the appended V1 for the paste
  // below.
  porta.fileScelti.push_back(cartella + QStringLiteral("/altra.Laa"));
  Esegui("MenuCopiaRighe");
  EXPECT_EQ(porta.fileChiesti,
            (QStringList{"Salvare su...", "Salvare su...", "Salvare su..."}));
  // Only the append is chosen without the question about replacing the existing file.
  EXPECT_EQ(porta.fileSenzaSostituzione, QStringList{"Salvare su..."});
  // The append turns the replacement question off for its own dialog; the setting must be back on
  // afterwards, or later saves would replace files without asking.
  EXPECT_TRUE(platform::ConfermaSostituzioneFile);

  Righe({"Z"});
  SegnaDettaglioModificato(false);
  porta.fileScelti.push_back(nome);
  Esegui("MenuIncollaDa");
  EXPECT_EQ(porta.fileChiesti.last(), QStringLiteral("Incollare da..."));
  // The file's rows come after those in hand.
  EXPECT_EQ(Griglia(), (QStringList{"Z", "U1", "U2", "V1"}));
  EXPECT_TRUE(DettaglioModificato);

  Righe({});
  porta.fileScelti.push_back(cartella + QStringLiteral("/altra.Laa"));
  Esegui("MenuIncollaDa");
  EXPECT_EQ(Griglia(), (QStringList{"W1"}));

  // A cancelled choice changes nothing.
  SegnaDettaglioModificato(false);
  // The queued files are used up, and the scripted dialog then behaves as if the user had
  // cancelled.
  Esegui("MenuIncollaDa");
  EXPECT_EQ(Griglia(), (QStringList{"W1"}));
  EXPECT_FALSE(DettaglioModificato);
}

TEST_F(ListeArticoli, ThePreviousDocumentOfThePartyGivesItsRows) {
  const std::int32_t parte = TestataDocAttiva.REC.NOMECLIFATT;
  CreaArchivioVuoto(TipoDocFattura, 0);
  test::DocumentoProva d = test::CreaDocumentoProva(1, 1);
  d.testata.REC.NOMECLIFATT = parte;
  NumDocAttivo = 1;
  test::ImpostaDocumento(d, 1, true);
  ASSERT_TRUE(SalvaDocumentoCompleto(false));
  QStringList attese;
  for (const Rec_DettFatt2v& r : d.righe) attese << r.CodArt;

  ApriDettaglio(TipoDocFattura);
  // The saved document is number 1, so with number 2 active it is the previous one of the same
  // party.
  NumDocAttivo = 2;
  const QString domanda = QStringLiteral(
      "Confermi l’importazione del dettaglio dal precedente documento intestato allo stesso ") +
      NomeElementoArchivio(ArchivioIntestatario) + u'?';
  Righe({"K1"});
  SegnaDettaglioModificato(false);
  test::Porta().Rispondi(2);
  Esegui("MenuImportaPrecedente");
  EXPECT_TRUE(Mostrato(domanda));
  EXPECT_EQ(Griglia(), (QStringList{"K1"}));
  EXPECT_FALSE(DettaglioModificato);

  test::Porta().Rispondi(1);
  Esegui("MenuImportaPrecedente");
  EXPECT_EQ(Griglia(), attese);
  EXPECT_TRUE(DettaglioModificato);

  // Another party has no previous document: the rows stay.
  Righe({"K1"});
  SegnaDettaglioModificato(false);
  TestataDocAttiva.REC.NOMECLIFATT = parte + 1000;
  // The answer is yes, so the rows stay because nothing is found for this party and not because
  // the import was refused.
  test::Porta().Rispondi(1);
  Esegui("MenuImportaPrecedente");
  EXPECT_EQ(Griglia(), (QStringList{"K1"}));
  EXPECT_FALSE(DettaglioModificato);
}

TEST_F(ListeArticoli, ThePersonalPriceListTakesThePricesOfTheRows) {
  const std::int32_t parte = ArchivioIntestatario->PElemtr->CodiceInt;
  GiornoLavoro = 10;
  MeseLavoro = 6;
  AnnoLavoro = 2024;
  AggiornaListiniPers = 0;
  GestioneListiniPers = 1;
  SvuotaGrigliaDettaglio();
  // AggiungiRiga returns a callable; the second pair of brackets is what adds the row.
  AggiungiRiga(QStringLiteral("PA"), 2, 12.5)();
  AggiungiRiga(QStringLiteral("PB"), 1, 3)();

  test::Porta().Rispondi(2);
  Esegui("MenuAggListinoPers");
  EXPECT_TRUE(Mostrato(QStringLiteral("Confermi l’aggiornamento del Listino Personale con i "
                                          "prezzi e gli sconti presenti in questo documento?")));
  EXPECT_FALSE(EsisteListinoPersonale(parte));

  test::Porta().Rispondi(1);
  Esegui("MenuAggListinoPers");
  // The command must leave this setting at the 0 it had before.
  EXPECT_EQ(AggiornaListiniPers, 0);
  // The list is loaded again, as the type shows personal prices.
  ASSERT_EQ(ListinoPersonale.size(), 2u);
  EXPECT_EQ(ListinoPersonale[0].CodArt, QStringLiteral("PA"));
  // The price stored is the row's own 12.5, not multiplied by the 2 entered with it.
  EXPECT_DOUBLE_EQ(ListinoPersonale[0].Prezzo, 12.5);
  EXPECT_EQ(ListinoPersonale[1].CodArt, QStringLiteral("PB"));
  EXPECT_DOUBLE_EQ(ListinoPersonale[1].Prezzo, 3.0);
  // The entry is dated with the working date set at the start, 10/6/2024, and not with the
  // computer's.
  EXPECT_EQ(ListinoPersonale[1].Giorno, 10);
  EXPECT_EQ(ListinoPersonale[1].Mese, 6);
  EXPECT_EQ(ListinoPersonale[1].Anno, 2024);

  // Without a current party element the command does nothing and asks nothing.
  ArchivioIntestatario->PElemtr = nullptr;
  Esegui("MenuAggListinoPers");
  // The archive is global, so its current element is put back before the test ends.
  ArchivioIntestatario->PElemtr = ArchivioIntestatario->PE;
}

TEST_F(ListeArticoli, ASaleAtTheCounterMarksAnOrderOrAQuoteUnloaded) {
  struct Caso {
    const char* nome;
    int tipo;
    bool visibile;
    bool venduta;
    std::uint8_t stato;  // updates already recorded
    bool segnato;
  };
  // The first two rows are the types that get marked. Each of the last four differs from the first
  // in one condition (type, sale made, no earlier update, entry visible), so a failing case points
  // to the check concerned.
  const Caso casi[] = {
      {"quote sold", TipoDocPreventivo, true, true, 0, true},
      {"customer order sold", TipoDocOrdineCliente, true, true, 0, true},
      {"invoice sold", TipoDocFattura, true, true, 0, false},
      {"quote not sold", TipoDocPreventivo, true, false, 0, false},
      {"quote already updated", TipoDocPreventivo, true, true, 2, false},
      {"entry hidden", TipoDocPreventivo, false, true, 0, false},
  };
  const QString scambio = PercorsoFileTmp(QStringLiteral("AppVendDett.tmp"));
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ApriDettaglio(c.tipo);
    TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Rossi Srl");
    // Removed for each case, so the rows read in the callback cannot be those of the case before.
    CancellaFileSeEsiste(scambio);
    Righe({"R1", "R2"});
    // The state is kept both in this global and in the header; the two start equal and must still
    // be equal after the command.
    StatoScaricatoTestata = c.stato;
    TestataDocAttiva.REC.ScaricatoMag = c.stato;
    SegnaDettaglioModificato(false);
    QAction* voce = FinestraDettaglio().Voce(QStringLiteral("MenuVenditaDettaglio"));
    ASSERT_NE(voce, nullptr);
    voce->setVisible(c.visibile);
    voce->setEnabled(true);
    int aperture = 0;
    QStringList righeScambio;
    // Stands in for the sale window: it counts the openings, reads the exchange file while the
    // sale is open and returns whether the sale was made.
    ServiziVenditaRighe().ApriVenditaDettaglio = [&](bool vendita, bool conScambio, int indice) {
      ++aperture;
      EXPECT_TRUE(vendita);
      EXPECT_TRUE(conScambio);
      EXPECT_EQ(indice, 0);
      // The sale window finds the rows in the exchange file.
      RigheDocumento righe;
      EXPECT_TRUE(CaricaRigheDaFile(righe, scambio));
      for (const ARTC* r = righe.Testa; r != nullptr; r = r->Pasucc) righeScambio << r->REC.CodArt;
      return c.venduta;
    };
    PassaAVenditaDettaglio();
    EXPECT_EQ(aperture, c.visibile ? 1 : 0);
    if (c.visibile) EXPECT_EQ(righeScambio, (QStringList{"R1", "R2"}));
    // A marked document goes from 0 to 8. One already at 2 stays at 2: the mark neither replaces
    // the earlier state nor adds to it.
    const std::uint8_t atteso = c.segnato ? 8 : c.stato;
    EXPECT_EQ(StatoScaricatoTestata, atteso);
    EXPECT_EQ(TestataDocAttiva.REC.ScaricatoMag, atteso);
    EXPECT_EQ(DettaglioModificato, c.segnato);
  }
  // The last callback holds references to variables of a finished loop pass, so it must be dropped
  // before anything else can call it.
  AzzeraServiziVenditaRighe();
}

}  // namespace
}  // namespace qo
