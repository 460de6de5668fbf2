// The export of document summaries: documents written through the store, exported by the
// engine with values worked out by hand, and the window opened on an empty data folder.

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store_test_support.h"
#include "documents/test_registries.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "exchange/export_file_buttons.h"
#include "exchange/field_settings_lines.h"
#include "exchange/fieldexport/summary_export_values.h"
#include "exchange/fieldexport/summary_export_window.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "printing/values/document_values.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace qo {
namespace {

// The figures of one invoice written to the store. For the second, 22 % of 200 is 44, and the 50
// of VAT leaves 6 for free goods; for the first, 22 % of 100 is exactly 22 and nothing is left.
struct FatturaProva {
  int numero;
  const char* nome;
  int giorno;
  double imponibile1;  // at 22 %
  double imposta;      // TOT_IMPOSTA: beyond 22 % of the taxable, the VAT of free goods
  double totale;
};

// Writes two real invoices through the document store, so the exports read them back as they would
// in use. A test makes an EsportazioneRiepilogo, sets positions on its engine, lists the documents
// by year, register and number, and compares the file written; the window tests reach the same
// engine through the dialog.
class EsportaRiepilogoTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    CodFormatoImporti = 12;
    SeparatoreMigliaia = 0;
    ImpostaBollettario(TipoDocFattura, 0);
    // The empty archive must exist before the first ScriviDocumento below.
    CreaArchivioVuoto(test::DocArchivio());
    NumeroAlfanumerico = true;
    const FatturaProva fatture[] = {
        {1, "Rossi Srl", 30, 100.0, 22.0, 122.0},
        {2, "Bianchi Spa", 31, 200.0, 50.0, 250.0},
    };
    for (const FatturaProva& f : fatture) {
      Documento doc;
      doc.Tipo = TipoDocFattura;
      doc.Anno = 2024;
      doc.Bollettario = 0;
      doc.Numero = f.numero;
      doc.Chiave = ChiaveDocAzzerata();
      doc.Testata = TestataDocNuova();
      Rec_TestFatt2v& t = doc.Testata.REC;
      t.NomeDoc = QStringLiteral("Fattura");
      t.NumDoc = f.numero;
      t.NUM_FATT = f.numero;
      // The number the export gives as "Numero Fattura", 1/A or 2/A, while the plain number goes
      // in NUM_FATT.
      t.ALFN_FATT2 = QStringLiteral("%1/A").arg(f.numero);
      t.DGG = static_cast<std::uint16_t>(f.giorno);
      t.DMM = 5;
      t.DAA = 2024;
      t.DestFattNom1 = QString::fromUtf8(f.nome);
      // The party's element in the registry: invoice 1 points to element 2, invoice 2 to element
      // 7, which the registry test leaves out on purpose.
      t.NOMECLIFATT = f.numero == 1 ? 2 : 7;
      // Taxable and rate share index 1, so the export can work out how much of the VAT this rate
      // explains.
      t.TOTALI_IMP[1] = f.imponibile1;
      t.ALQ_IVA[1] = 22;
      t.TOT_IMPONIBILE = f.imponibile1;
      t.TOT_IMPOSTA = f.imposta;
      t.TOT_FATTURA = f.totale;
      ASSERT_TRUE(ScriviDocumento(doc, false, false)) << f.nome;
    }
    // Starting without messages lets the tests compare the whole list of messages shown, not just
    // look for one.
    ASSERT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join(u'\n').toStdString();
  }

  // The engine is a parameter because each test owns its export. The extra texts fill the columns
  // from the length onwards, and the row is always marked for export.
  static void Posizione(EsportazioneCampi& m, int tabella, int riga, int pos,
                        const QStringList& altre = {}) {
    TabellaCampi* t = m.Tabella(tabella);
    t->ImpostaCella(CampiColPosizione, riga, QString::number(pos));
    t->ImpostaCella(CampiColEsporta, riga, QStringLiteral("S"));
    for (int i = 0; i < altre.size(); ++i) t->ImpostaCella(CampiColLunghezza + i, riga, altre[i]);
  }
};

// Covers header fields, totals, a formatted date and a constant in one row. The columns follow the
// position numbers, not the order of the tables.
TEST_F(EsportaRiepilogoTest, UnaRigaPerDocumentoConIValoriCalcolatiAMano) {
  EsportazioneRiepilogo e(TipoDocFattura, nullptr, QStringLiteral("Clienti"));
  EsportazioneCampi& m = e.motore;
  Posizione(m, TabellaTestata, 1, 1);
  Posizione(m, TabellaTestata, 35, 2);
  Posizione(m, TabellaTotali, 15, 3);
  Posizione(m, TabellaTotali, 11, 4);
  Posizione(m, TabellaTotali, 12, 5);
  // Type D with code 7 writes year, month and day, and the fill character serves as separator:
  // 2024-05-31.
  Posizione(m, TabellaTestata, 10, 6, {"", "", "", "D", "7", "", "-"});
  Posizione(m, TabellaTestata, 9, 7);
  TabellaCampi* c = m.Tabella(TabellaCostanti);
  c->ImpostaCella(CampiColNome, 1, QStringLiteral("Fisso"));
  // "Fisso" appears only in the title row; the value written for the constant is its prefix, "X".
  Posizione(m, TabellaCostanti, 1, 8, {"", "X"});
  m.imp.delimitatore = 3;
  m.imp.nomiCampi = true;
  m.imp.cartella = Percorso(QString());
  // The name has no extension, and the file is written as riepilogo.txt.
  m.imp.nomeFile = QStringLiteral("riepilogo");
  // Document 2, a document that does not exist, document 1.
  e.documenti = {{2024, 0, 2}, {2024, 0, 9}, {2024, 0, 1}};
  // Rows come out in the order of the list, so document 2 is first. The progressive number counts
  // the rows written: the missing document 9 uses none, and document 1 gets 2.
  ASSERT_TRUE(m.ScriviFileEsportazione());

  QFile f(Percorso(QStringLiteral("riepilogo.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Document 2 holds 6,00 of VAT beyond 22 % of 200,00: free goods on rows 10-12.
  EXPECT_EQ(QString::fromLatin1(f.readAll()),
            QStringLiteral("Nome destinatario;N. Progressivo;TOTALE documento;Totale imponibile 4;"
                           "Totale imposta 4;Data Fattura;Numero Fattura;Fisso;\r\n"
                           "Bianchi Spa;1;250,00;Omaggio;6,00;2024-05-31;2/A;X;\r\n"
                           "Rossi Srl;2;122,00;;;2024-05-30;1/A;X;\r\n"));
  // The missing document is left out without a message.
  EXPECT_EQ(porta().testiMostrati(), QStringList({"Esportazione dati terminata"}));
}

TEST_F(EsportaRiepilogoTest, ICampiDellIntestatarioVengonoDalSuoElemento) {
  // The registry has fields 1 and 3 only, so the table has a heading and two rows, and its second
  // row stands for field 3, as the title "Campo 3" shows.
  test::RegistroProva clienti{AClienti7, {{1, 40}, {3, 30}}};
  clienti.Aggiungi({{1, "Verdi Snc"}, {3, "Via Po 1"}});
  // The second element added is element 2, the party of invoice 1. The spaces around its name
  // check that values are trimmed.
  clienti.Aggiungi({{1, "  Rossi Srl  "}, {3, "Corso Roma 5"}});
  EsportazioneRiepilogo e(TipoDocFattura, &clienti.a, QStringLiteral("Clienti"));
  EsportazioneCampi& m = e.motore;
  EXPECT_EQ(m.Tabella(TabellaCampiArchivio)->Righe(), 3);
  Posizione(m, TabellaCampiArchivio, 1, 1);
  // The tag brings another field of the same party into the prefix, giving "Rossi Srl - Corso Roma
  // 5".
  Posizione(m, TabellaCampiArchivio, 2, 2, {"", "[CE1] - "});
  m.imp.delimitatore = 3;
  m.imp.nomiCampi = true;
  m.imp.cartella = Percorso(QString());
  m.imp.nomeFile = QStringLiteral("clienti.txt");
  // Document 1's party is element 2; document 2's party (7) is not in the registry.
  e.documenti = {{2024, 0, 1}, {2024, 0, 2}};
  // For the absent party 7 both fields are empty. The second column is then only the " - " of the
  // prefix, trimmed to "-", so trimming applies to the finished value and not just to the field.
  ASSERT_TRUE(m.ScriviFileEsportazione());
  QFile f(Percorso(QStringLiteral("clienti.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(),
            QByteArray("Campo 1;Campo 3;\r\nRossi Srl;Rossi Srl - Corso Roma 5;\r\n;-;\r\n"));
}

// With the option on, a total is written as empty but its delimiter stays, so two positions give
// ";;" and the columns do not shift.
TEST_F(EsportaRiepilogoTest, ConINonStampareTotaliOgniTotaleEVuoto) {
  EsportazioneRiepilogo e(TipoDocFattura, nullptr, QStringLiteral("Clienti"));
  EsportazioneCampi& m = e.motore;
  Posizione(m, TabellaTotali, 15, 1);
  Posizione(m, TabellaTotali, 13, 2);
  m.imp.delimitatore = 3;
  m.imp.cartella = Percorso(QString());
  m.imp.nomeFile = QStringLiteral("vuoti.txt");
  e.documenti = {{2024, 0, 1}};
  // The option is global, so it is on only for this export and is put back for the tests that
  // follow.
  OpzioniStampaDoc.NonStampareTotali = true;
  ASSERT_TRUE(m.ScriviFileEsportazione());
  OpzioniStampaDoc.NonStampareTotali = false;
  QFile f(Percorso(QStringLiteral("vuoti.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray(";;\r\n"));
}

// The same row has a different name for each document type, and "-" marks a row that has no
// meaning for that type.
TEST_F(EsportaRiepilogoTest, INomiSeguonoIlTipoDiDocumento) {
  struct Caso {
    int tipo;
    int riga;
    const char* nome;
  };
  // Row 9 is the number under each type's own name; row 37 has a name for an invoice and "-" for a
  // Ddt.
  const Caso casi[] = {
      {TipoDocDdt, 9, "Numero Ddt"},
      {TipoDocFattura, 9, "Numero Fattura"},
      {TipoDocOrdineCliente, 10, "Data"},
      {TipoDocFattura, 37, "Data di Competenza"},
      {TipoDocDdt, 37, "-"},
      {TipoDocFatturaAcquisto, 5, "-"},
      {TipoDocFattura, 5, "Nome dest. merce"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(NomeTestataRiepExp(c.tipo, c.riga), QString::fromUtf8(c.nome));
  }
  EXPECT_EQ(NomeTotaliRiepExp(38), QStringLiteral("Arrotondamento sul 1° Imp."));
  // A category of 0 means none and gives an empty text.
  EXPECT_EQ(TestoCategoriaRiepExp(0, 0, 2), QString());
  EXPECT_EQ(TestoCategoriaRiepExp(0, 7, 1), QStringLiteral("7"));  // no name: the number
}

TEST_F(EsportaRiepilogoTest, LaFinestraSuCartellaVuotaEsportaESalvaUltima) {
  // The handler runs while the window is open and plays the user. It is found by the window's
  // name, which is also what makes the static_cast to TFormRiepExp valid.
  porta().gestori[QStringLiteral("TFormRiepExp")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRiepExp&>(d);
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join('\n').toStdString();
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Esporta: Fatture maggio")));
    // The file name proposed is the title passed by the caller with ".txt" added.
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("Fatture maggio.txt"));
    EXPECT_EQ(f.PageControl1->tabText(1), QStringLiteral("Specifiche"));
    EXPECT_EQ(f.PageControl1->tabText(2), QStringLiteral("Testata"));
    EXPECT_EQ(f.PageControl1->tabText(f.PageControl1->count() - 1), QStringLiteral("Riepilogo"));
    // A position typed in the header table becomes part of the export.
    platform::Griglia* testata = f.griglie.at(TabellaTestata);
    // Only the position is typed; the "S" checked next is put there by the table's editing rule.
    testata->ImpostaCella(CampiColPosizione, 1, QStringLiteral("1"));
    EXPECT_EQ(testata->Cella(CampiColEsporta, 1), QStringLiteral("S"));
    f.Edit2->setText(Percorso(QString()));
    // This button runs the export into the folder just set in Edit2; accept then closes the
    // window.
    test::Clicca(f, QStringLiteral("BitBtn2"));
    f.accept();
  };
  // The call returns once the window is closed, so the handler has to be in place before it and
  // the files can be checked after it.
  ApriEsportaRiepilogo(TipoDocFattura, std::vector<DocumentoRiepExp>{{2024, 0, 1}},
                       QStringLiteral("Fatture maggio"));
  QFile f(Percorso(QStringLiteral("Fatture maggio.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The delimiter was not touched, so the tab comes from the window's own default; no title row is
  // written either.
  EXPECT_EQ(f.readAll(), QByteArray("Rossi Srl\t\r\n"));
  EXPECT_TRUE(QFile::exists(EsportazioneRiepilogo::FileUltima()));

  // The next opening reads the Ultima file: the position is still there.
  porta().gestori[QStringLiteral("TFormRiepExp")] = [&](QDialog& d) {
    auto& f2 = static_cast<TFormRiepExp&>(d);
    EXPECT_EQ(f2.griglie.at(TabellaTestata)->Cella(CampiColPosizione, 1), QStringLiteral("1"));
    EXPECT_EQ(f2.Edit2->text(), Percorso(QString()));
    f2.accept();
  };
  // Nothing is exported this time, so an empty list of documents is enough. The title differs from
  // the first opening, yet position and folder come back, so they depend on the saved file and not
  // on the title.
  ApriEsportaRiepilogo(TipoDocFattura, std::vector<DocumentoRiepExp>{}, QStringLiteral("Altro"));
}

// The checks themselves are in ControllaPulsantiFileEsportazione; only the two button names belong
// to this window.
TEST_F(EsportaRiepilogoTest, IPulsantiDelFileEDellaCartellaRiempionoNomeECartella) {
  porta().gestori[QStringLiteral("TFormRiepExp")] = [](QDialog& d) {
    test::ControllaPulsantiFileEsportazione(d, QStringLiteral("Button_Sfoglia"),
                                            QStringLiteral("Button_Cartella"));
    d.accept();
  };
  ApriEsportaRiepilogo(TipoDocFattura, std::vector<DocumentoRiepExp>{}, QStringLiteral("Altro"));
  // The checks run inside the handler, so if the window never opened they would be skipped without
  // a failure; this count rules that out.
  EXPECT_EQ(porta().gestoriChiamati.count(QStringLiteral("TFormRiepExp")), 1u);
}

TEST_F(EsportaRiepilogoTest, RiepilogoAzzeramentoEConfigurazioniDallaFinestra) {
  // Prepares the answer to the dialog that asks for a configuration name. It must be called before
  // each click that opens the dialog, and nome is copied into the handler, which runs after scegli
  // has returned.
  auto scegli = [this](const QString& nome) {
    porta().gestori[QStringLiteral("FormScNfil")] = [nome](QDialog& d) {
      test::Scrivi(d, QStringLiteral("Edit1"), nome);
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
  };
  porta().gestori[QStringLiteral("TFormRiepExp")] = [&](QDialog& d) {
    auto& f = static_cast<TFormRiepExp&>(d);
    platform::Griglia* totali = f.griglie.at(TabellaTotali);
    // "Visualizza anche nelle altre schede" shows the specifications beside the tables.
    f.CheckBox_SpCli->setChecked(true);
    EXPECT_FALSE(f.caselleNascondi.at(TabellaCostanti)->isChecked());
    // isHidden is used because a widget on a page that is not in front is not visible even when it
    // has been shown.
    EXPECT_FALSE(f.copieSpecifiche.at(TabellaCostanti)->isHidden());
    totali->ImpostaCella(CampiColPosizione, 15, QStringLiteral("1"));
    // The position is typed before the page is changed, as the summary grid is read on arriving at
    // its page.
    f.PageControl1->setCurrentWidget(f.TabSheet_Riep);
    EXPECT_EQ(f.StringGrid6_Riep->Cella(3, 1), QStringLiteral("TOTALE documento"));
    EXPECT_EQ(f.StringGrid6_Riep->Cella(4, 1), QStringLiteral("3"));
    scegli(QStringLiteral("Mio"));
    test::Clicca(f, QStringLiteral("Button_ConNome"));
    EXPECT_EQ(f.Label_nf->text(), QStringLiteral("Mio.~24"));
    // The answer is queued before the click, because "Azzera" asks for confirmation while the
    // click is being handled.
    porta().Rispondi(RispostaSi);
    test::Clicca(f, QStringLiteral("Button_Azzera"));
    EXPECT_EQ(totali->Cella(CampiColPosizione, 15), QString());
    // The reset also refreshes the summary page, which is still in front, not only the table.
    EXPECT_EQ(f.StringGrid6_Riep->rowCount(), 2);
    scegli(QStringLiteral("Mio"));
    test::Clicca(f, QStringLiteral("Button_Leggi"));
    // The position was cleared by the reset, so it can only come from the configuration saved
    // under "Mio".
    EXPECT_EQ(totali->Cella(CampiColPosizione, 15), QStringLiteral("1"));
    f.accept();
  };
  ApriEsportaRiepilogo(TipoDocFattura, std::vector<DocumentoRiepExp>{}, QStringLiteral("Prova"));
  EXPECT_EQ(porta().messaggi.size(), 1u);  // the question of "Azzera"
}

// The settings lines of the summary export's parameter file, as its description lists them:
// file name, folder, row type, qualifier, delimiter, numeric transformation, categories, "same
// file name", "field names", the specifications' qualifier and delimiter (the lines every
// field export starts with), then "Esportazione Standard (excel)"; texts trimmed, 0 and false
// as empty lines. Read back, they give the settings again.
TEST_F(EsportaRiepilogoTest, TheParameterFileSettingsLinesFollowTheirOrder) {
  EsportazioneRiepilogo e(TipoDocFattura, nullptr, QStringLiteral("Clienti"));
  // The shared settings get the test values used for the other field exports too; "standard"
  // belongs to this export and so adds the last line, "1".
  test::ImpostaComuniCampiProva(e.motore.imp);
  e.motore.imp.standard = true;
  QStringList righe;
  // Calling an empty std::function would throw, so a missing callback stops the test here with a
  // clear failure.
  ASSERT_TRUE(e.motore.ScriviImpostazioni);
  e.motore.ScriviImpostazioni(e.motore, righe);
  EXPECT_EQ(righe, test::RigheComuniCampiProva + QStringList({"1"}));

  // A second export with default settings reads the lines, so each value checked must come from
  // them and not from the first object.
  EsportazioneRiepilogo letta(TipoDocFattura, nullptr, QStringLiteral("Clienti"));
  LettoreRigheCampi lettore(righe);
  letta.motore.LeggiImpostazioni(letta.motore, lettore);
  test::ControllaComuniCampiProva(letta.motore.imp);
  EXPECT_TRUE(letta.motore.imp.standard);
  // The reader must stop exactly after the last line: fewer would mean a setting left unread, more
  // would take lines that belong to what follows in a full parameter file.
  EXPECT_EQ(lettore.Indice(), righe.size());
}

}  // namespace
}  // namespace qo
