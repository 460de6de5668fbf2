#include "document_header/header_additional_data.h"

#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "documents/header/header_fixture.h"
#include "documents/store/document.h"
#include "einvoice/document_einvoice.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "platform/file_io.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qo {
namespace {

class DatiAggiuntiviTest : public test::TestataTest {
 protected:
  void SetUp() override {
    TestataTest::SetUp();
    TipoDocAttivo = TipoDocFattura;
    CaricaParamDocCorrente();
    AnnoDocAttivo = 2024;
    NumDocAttivo = 1;
    AzzeraTestataDoc();
    ArchivioIntestatario = ArchivioClienti;
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    t.DGG = 3;
    t.DMM = 5;
    t.DAA = 2024;
    t.DestFattNom1 = QStringLiteral("Rossi Srl");
    ImpostaOrologioPc([this] { return adesso_; });
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    TestataTest::TearDown();
  }
  static void Domanda(int n, const QString& nome, const QString& valore) {
    TestataDocAttiva.REC.DOMANDE3[n] = nome;
    TestataDocAttiva.REC.RISPOSTE3[n] = valore;
  }
  static QStringList Righe() {
    const platform::Griglia& g = *FinestraTestata().StringGrid1;
    QStringList righe;
    for (int r = 0; r < g.rowCount(); ++r)
      righe << g.Cella(0, r) + QLatin1Char('=') + g.Cella(1, r);
    return righe;
  }
  void Avanza(int ms) { adesso_ = adesso_.addMSecs(ms); }
  QDateTime adesso_ = QDateTime(QDate(2024, 5, 3), QTime(10, 0));
};

// The questions in use, in question order; a question without a name is left out, and its
// value is kept when the grid is stored.
TEST_F(DatiAggiuntiviTest, DomandeInUsoInOrdine) {
  Domanda(9, QStringLiteral("Ordine cliente"), QStringLiteral("OC 12"));
  Domanda(2, QStringLiteral("Vettore"), QStringLiteral("Bartolini"));
  Domanda(3, QString(), QStringLiteral("nascosta"));
  Domanda(5, QStringLiteral("CIG"), QString());
  MostraTestata(false);
  EXPECT_EQ(Righe(), (QStringList{QStringLiteral("Vettore=Bartolini"), QStringLiteral("CIG="),
                                  QStringLiteral("Ordine cliente=OC 12")}));
  EXPECT_FALSE(FinestraTestata().GroupBox_DtAg->isHidden());
  EXPECT_EQ(DomandaRigaDatiAggiuntivi(1), 5);
  FinestraTestata().StringGrid1->ImpostaCella(1, 1, QStringLiteral("Z123\tABC"));
  RegistraTestata(false);
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[5], QStringLiteral("Z123ABC"));
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[3], QStringLiteral("nascosta"));
}

// The rows are read from the header once, when the editor shows it: a header changed
// afterwards leaves them as they are until shown again. What the person types in the grid
// (a value, or a name while names may be changed) goes into the rows, which the copy and the
// header then take.
TEST_F(DatiAggiuntiviTest, TheRowsAreReadOnceAndFollowTheGrid) {
  DirScambio = DirDati + QStringLiteral("/Scambio");
  ASSERT_TRUE(QDir().mkpath(DirScambio));
  Domanda(2, QStringLiteral("Vettore"), QStringLiteral("Bartolini"));
  Domanda(5, QStringLiteral("CIG"), QString());
  MostraTestata(false);
  const std::vector<RigaDatoAggiuntivo> attese = {
      {2, QStringLiteral("Vettore"), QStringLiteral("Bartolini")}, {5, QStringLiteral("CIG"), {}}};
  EXPECT_EQ(RigheDatiAggiuntivi(), attese);

  TestataDocAttiva.REC.RISPOSTE3[2] = QStringLiteral("cambiato fuori");
  EXPECT_EQ(RigheDatiAggiuntivi(), attese);

  platform::Griglia& g = *FinestraTestata().StringGrid1;
  g.ImpostaCella(1, 1, QStringLiteral("Z123"));
  FinestraTestata().CheckBox_ModDom->click();
  g.ImpostaCella(0, 0, QStringLiteral("Corriere"));
  EXPECT_EQ(RigheDatiAggiuntivi()[1].valore, QStringLiteral("Z123"));
  EXPECT_EQ(RigheDatiAggiuntivi()[0].nome, QStringLiteral("Corriere"));

  CopiaDatiAggiuntivi();
  QStringList copiate;
  ASSERT_TRUE(platform::LeggiRigheTesto(FileAppuntiDatiTestata(), copiate));
  EXPECT_EQ(CampoSuccessivo(copiate[0]), QStringLiteral("Bartolini"));
  EXPECT_EQ(CampoSuccessivo(copiate[0]), QStringLiteral("Z123"));

  RegistraDatiAggiuntivi();
  EXPECT_EQ(TestataDocAttiva.REC.DOMANDE3[2], QStringLiteral("Corriere"));
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[2], QStringLiteral("Bartolini"));
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[5], QStringLiteral("Z123"));
}

// "Dati" of the rows editor's keypad: the header window's grid goes into the header and the
// default answers with references are expanded again, the document marked changed.
TEST_F(DatiAggiuntiviTest, AggiornaRisposteTestataPrendeLaGrigliaEEspandeIDefault) {
  ArchivioIntestatario->PElemtr = ArchivioIntestatario->PE;
  ASSERT_NE(ArchivioIntestatario->PElemtr, nullptr);
  Domanda(1, QStringLiteral("Commessa"), QString());
  Domanda(2, QStringLiteral("Riferimento"), QString());
  RispostaDatoAggiuntivo[2] = QStringLiteral("Rif. [RDA01]");
  MostraTestata(false);
  ASSERT_EQ(DomandaRigaDatiAggiuntivi(0), 1);
  FinestraTestata().StringGrid1->ImpostaCella(1, 0, QStringLiteral("C-77"));
  DettaglioModificato = false;
  AggiornaRisposteTestata(0);
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[1], QStringLiteral("C-77"));
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[2], QStringLiteral("Rif. C-77"));
  EXPECT_TRUE(DettaglioModificato);
  RispostaDatoAggiuntivo[2].clear();
}

// The e-invoice writer sets question n's value and its grid row, whatever row it is on; 33
// and beyond are ignored.
TEST_F(DatiAggiuntiviTest, ImpostaRispostaDalloXml) {
  Domanda(2, QStringLiteral("Vettore"), QString());
  Domanda(5, QStringLiteral("Riferimento"), QString());
  Domanda(33, QStringLiteral("Ultima"), QStringLiteral("resta"));
  MostraTestata(false);
  ImpostaRispostaAggiuntiva(QStringLiteral("RIF-9"), 5);
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[5], QStringLiteral("RIF-9"));
  EXPECT_EQ(FinestraTestata().StringGrid1->Cella(1, 1), QStringLiteral("RIF-9"));
  ImpostaRispostaAggiuntiva(QStringLiteral("no"), 33);
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[33], QStringLiteral("resta"));
  EXPECT_EQ(FinestraTestata().StringGrid1->Cella(1, 2), QStringLiteral("resta"));
}

// A mandatory question left blank is named in one warning, at most once a second; two are
// named together.
TEST_F(DatiAggiuntiviTest, ObbligatoriMancanti) {
  AvvisaDatoAggiuntivo[2] = true;
  AvvisaDatoAggiuntivo[4] = true;
  Domanda(2, QStringLiteral("CIG"), QString());
  Domanda(4, QStringLiteral("CUP"), QStringLiteral("X1"));
  MostraTestata(false);
  AvvisaDatiAggiuntiviMancanti();
  AvvisaDatiAggiuntiviMancanti();
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Attenzione: Il campo \"CIG\"  non risulta definito"));
  Avanza(1200);
  TestataDocAttiva.REC.RISPOSTE3[4].clear();
  AvvisaDatiAggiuntiviMancanti();
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(porta().messaggi[1].testo,
            QStringLiteral("Attenzione: I campi \"CIG\" \"CUP\"  non sono definiti"));
}

// "#P " notices show once per editing of the document, "#S " each time the header opens (not
// within a second and a half); the first row is no notice.
TEST_F(DatiAggiuntiviTest, Avvisi) {
  Domanda(1, QStringLiteral("Nota"), QStringLiteral("#P non letto"));
  Domanda(2, QStringLiteral("Prima"), QStringLiteral("#p Cliente moroso"));
  Domanda(3, QStringLiteral("Sempre"), QStringLiteral("#S Consegna al piano"));
  MostraTestata(false);
  porta().gestori[QStringLiteral("FormMfat1")] = [](QDialog& d) { d.reject(); };
  int passo = 1;
  ApriTestataDocumento(passo);
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Cliente moroso"));
  EXPECT_EQ(porta().messaggi[0].titolo, QStringLiteral("Avviso"));
  EXPECT_EQ(porta().messaggi[1].testo, QStringLiteral("Consegna al piano"));
  Avanza(1000);
  ApriTestataDocumento(passo);
  EXPECT_EQ(porta().messaggi.size(), 2u);
  Avanza(1000);
  ApriTestataDocumento(passo);
  ASSERT_EQ(porta().messaggi.size(), 3u);
  EXPECT_EQ(porta().messaggi[2].testo, QStringLiteral("Consegna al piano"));
  // The next document shows the once-notices again.
  AzzeraMemoriaTestata();
  MostraTestata(false);
  Avanza(2000);
  ApriTestataDocumento(passo);
  EXPECT_EQ(porta().messaggi.size(), 5u);
}

// Column totals and category tags of the templates become the values.
TEST_F(DatiAggiuntiviTest, TotaliECategorieNeiValori) {
  RispostaDatoAggiuntivo[1] = QStringLiteral("Colli: [TOT-$C1]");
  RispostaDatoAggiuntivo[2] = QStringLiteral("Zona [CAT-$A]");
  Domanda(1, QStringLiteral("Colli"), QString());
  Domanda(2, QStringLiteral("Zona"), QString());
  ArrotondaColonna[1] = 0;
  for (const char* v : {"3", "4"}) {
    ARTC* r = new ARTC;
    AzzeraRiga(*r);
    r->REC.CodArt = QStringLiteral("A");
    r->REC.ColAgg2[1] = QString::fromLatin1(v);
    AccodaRiga(r);
  }
  MostraTestata(false);
  FinestraTestata().ComboCategoria[0]->setEditText(QStringLiteral("02 Nord"));
  AggiornaSegnapostiAggiuntivi(true, true);
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[1], QStringLiteral("Colli: 7"));
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[2], QStringLiteral("Zona 02 Nord"));
}

// The key phrase in the first value makes the stamp duty automatic: its field is disabled and,
// for a changed document, shows the fixed amount.
TEST_F(DatiAggiuntiviTest, BolliAutomaticiDallaFraseChiave) {
  ParametriTipo(TipoDocFattura, [] {
    BolliAutomatici = true;
    BolliSpesaAggiuntiva = 2.0;
    BolliPermille = 0.0;
    BolliFraseChiave = QStringLiteral("esente");
  });
  Domanda(1, QStringLiteral("Regime"), QStringLiteral("Operazione ESENTE art. 10"));
  MostraTestata(false);
  EXPECT_FALSE(FinestraTestata().Edit20->isEnabled());
  EXPECT_TRUE(FinestraTestata().Edit18->isEnabled());
  DettaglioModificato = true;
  CalcolaBolliAutomatici();
  EXPECT_EQ(FinestraTestata().Edit20->text(), QStringLiteral("2,00"));
  TestataDocAttiva.REC.RISPOSTE3[1] = QStringLiteral("imponibile");
  MostraTestata(false);
  EXPECT_TRUE(FinestraTestata().Edit20->isEnabled());
}

// The rules of the values' tags and of the automatic stamp duty on plain values, with no
// window: a document built in the test gets its column totals and the categories given, the
// current document is left alone.
TEST_F(DatiAggiuntiviTest, TagsAndStampDutyRulesWorkOnValues) {
  RispostaDatoAggiuntivo[1] = QStringLiteral("Colli: [TOT-$C1]");
  RispostaDatoAggiuntivo[2] = QStringLiteral("Zona [CAT-$A] [CAT-$C]");
  ArrotondaColonna[1] = 0;
  Documento doc;
  for (const char* v : {"5", "6"}) {
    Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("A");
    r.ColAgg2[1] = QString::fromLatin1(v);
    doc.Righe.Accoda(r);
  }
  const Rec_TestFatt2v corrente = TestataDocAttiva.REC;
  AggiornaSegnapostiAggiuntivi(doc, true, std::nullopt);
  EXPECT_EQ(doc.Testata.REC.RISPOSTE3[1], QStringLiteral("Colli: 11"));
  EXPECT_TRUE(doc.Testata.REC.RISPOSTE3[2].isEmpty());
  AggiornaSegnapostiAggiuntivi(
      doc, false,
      std::array<QString, 3>{QStringLiteral("02 Nord"), QString(), QStringLiteral("7")});
  EXPECT_EQ(doc.Testata.REC.RISPOSTE3[2], QStringLiteral("Zona 02 Nord 7"));
  EXPECT_TRUE(TestataDocAttiva.REC == corrente);

  BolliAutomatici = true;
  BolliFraseChiave = QStringLiteral("esente");
  BolliConSpese = false;
  BolliSpesaAggiuntiva = 2.0;
  BolliPermille = 0.0;
  BolliAutomaticiTestata b = CalcolaBolliAutomatici(QStringLiteral("Operazione ESENTE"), true);
  EXPECT_TRUE(b.Automatico);
  EXPECT_FALSE(b.CampoSpeseVarie);
  EXPECT_TRUE(b.Scrivi);
  EXPECT_EQ(b.Testo, QStringLiteral("2,00"));
  // Not changed: automatic, nothing written; no key phrase: not automatic.
  EXPECT_FALSE(CalcolaBolliAutomatici(QStringLiteral("esente"), false).Scrivi);
  EXPECT_FALSE(CalcolaBolliAutomatici(QStringLiteral("imponibile"), true).Automatico);
  // A per-thousand rate: computed with the totals, the field emptied; into the costs field.
  BolliPermille = 1.5;
  BolliConSpese = true;
  b = CalcolaBolliAutomatici(QStringLiteral("esente"), true);
  EXPECT_TRUE(b.Automatico && b.Scrivi && b.CampoSpeseVarie);
  EXPECT_TRUE(b.Testo.isEmpty());
  BolliFraseChiave = QStringLiteral("  ");
  EXPECT_FALSE(CalcolaBolliAutomatici(QStringLiteral("esente"), true).Automatico);
}

// "Copia" and "Incolla" carry every value through the exchange folder; "Azzera" empties them.
TEST_F(DatiAggiuntiviTest, CopiaIncollaAzzera) {
  DirScambio = DirDati + QStringLiteral("/Scambio");
  ASSERT_TRUE(QDir().mkpath(DirScambio));
  Domanda(1, QStringLiteral("A"), QStringLiteral("uno|due"));
  Domanda(2, QStringLiteral("B"), QStringLiteral("tre"));
  MostraTestata(false);
  test::Clicca(FinestraTestata(), QStringLiteral("Button_SvCont"));
  EXPECT_TRUE(QFile::exists(FileAppuntiDatiTestata()));
  test::Clicca(FinestraTestata(), QStringLiteral("Button_AzzRisp"));
  EXPECT_EQ(Righe(), (QStringList{QStringLiteral("A="), QStringLiteral("B=")}));
  test::Clicca(FinestraTestata(), QStringLiteral("Button_Inc"));
  EXPECT_EQ(Righe(), (QStringList{QStringLiteral("A=uno due"), QStringLiteral("B=tre")}));
}

// The colours of the rows: even rows white, odd rows the document's colour; a name darker
// than its value and maroon, or red with its value in the mandatory colour when a mandatory
// question is left blank.
TEST_F(DatiAggiuntiviTest, CellColoursFollowTheRowAndTheMandatoryBlanks) {
  AvvisaDatoAggiuntivo[2] = true;
  AvvisaDatoAggiuntivo[4] = true;
  Domanda(2, QStringLiteral("CIG"), QString());
  Domanda(4, QStringLiteral("CUP"), QStringLiteral("X1"));
  Domanda(6, QStringLiteral("Note"), QString());
  const int coloreRighe = ColoreRigheDoc;
  ColoreRigheDoc = 0xE6EFFB;
  MostraTestata(false);
  const int rosso = 0x0000FF, marrone = 0x000080, nero = 0x000000, obbligatorio = 0xC0C0FF;
  struct Caso {
    const char* nome;
    int colonna, riga;
    int sfondo;  // -1: not checked
    int testo;
  };
  const Caso casi[] = {
      {"mandatory blank value", 1, 0, obbligatorio, nero},
      {"its name in red", 0, 0, -1, rosso},
      {"mandatory question answered: odd row", 1, 1, 0xE6EFFB, nero},
      {"its name maroon", 0, 1, -1, marrone},
      {"optional blank value: even row white", 1, 2, 0xFFFFFF, nero},
      {"its name maroon", 0, 2, -1, marrone},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const ColoriDatoAggiuntivo colori = ColoriCellaDatiAggiuntivi(c.colonna, c.riga);
    if (c.sfondo >= 0) EXPECT_EQ(colori.sfondo, c.sfondo);
    EXPECT_EQ(colori.testo, c.testo);
  }
  // A name is a shade darker than the value beside it.
  EXPECT_NE(ColoriCellaDatiAggiuntivi(0, 2).sfondo, ColoriCellaDatiAggiuntivi(1, 2).sfondo);
  EXPECT_NE(ColoriCellaDatiAggiuntivi(0, 1).sfondo, ColoriCellaDatiAggiuntivi(1, 1).sfondo);
  AvvisaDatoAggiuntivo[2] = false;
  AvvisaDatoAggiuntivo[4] = false;
  ColoreRigheDoc = coloreRighe;
}

// Enter in the grid: "+" takes the value of the row above, which goes into the rows and marks
// the document changed; Enter goes down, Shift+Enter up, never past the rows; Tab confirms the
// cell and leaves the key to the grid.
TEST_F(DatiAggiuntiviTest, EnterCompletesTheCellAndMovesAlongTheRows) {
  Domanda(2, QStringLiteral("Vettore"), QStringLiteral("Bartolini"));
  Domanda(5, QStringLiteral("CIG"), QString());
  Domanda(9, QStringLiteral("Ordine"), QString());
  MostraTestata(false);
  TFormMfat1& f = FinestraTestata();
  platform::Griglia& g = *f.StringGrid1;
  const auto tasto = [&g](int codice, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
    QKeyEvent evento(QEvent::KeyPress, codice, modificatori);
    QCoreApplication::sendEvent(&g, &evento);
  };
  DettaglioModificato = false;
  g.setCurrentCell(1, 1);
  g.ImpostaCella(1, 1, QStringLiteral("+"));
  tasto(Qt::Key_Return);
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("Bartolini"));
  EXPECT_EQ(RigheDatiAggiuntivi()[1].valore, QStringLiteral("Bartolini"));
  EXPECT_TRUE(DettaglioModificato);
  EXPECT_EQ(g.currentRow(), 2);
  EXPECT_EQ(g.currentColumn(), 1);
  g.ImpostaCella(1, 2, QStringLiteral("  OC 12\t "));
  tasto(Qt::Key_Return);
  EXPECT_EQ(RigheDatiAggiuntivi()[2].valore, QStringLiteral("OC 12"));
  EXPECT_EQ(g.currentRow(), 2);  // the last row
  tasto(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(g.currentRow(), 1);
  g.setCurrentCell(0, 1);
  tasto(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(g.currentRow(), 0);
  RegistraDatiAggiuntivi();
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[5], QStringLiteral("Bartolini"));
  EXPECT_EQ(TestataDocAttiva.REC.RISPOSTE3[9], QStringLiteral("OC 12"));
}

// A value that would run a program is opened only after a question (answered no here); an
// empty row takes a chosen file.
TEST_F(DatiAggiuntiviTest, CollegamentoDellaRiga) {
  const QString programma = DirDati + QStringLiteral("/avvia.sh");
  QFile f(programma);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\ntouch fatto\n");
  f.close();
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  Domanda(1, QStringLiteral("Allegato"), programma);
  Domanda(2, QStringLiteral("Contratto"), QString());
  MostraTestata(false);
  platform::Griglia& g = *FinestraTestata().StringGrid1;
  g.setCurrentCell(0, 1);
  porta().Rispondi(2);
  test::Clicca(FinestraTestata(), QStringLiteral("Button_Link"));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(
      porta().messaggi[0].testo.startsWith(QStringLiteral("Il collegamento avvia un programma")));
  EXPECT_FALSE(QFile::exists(DirDati + QStringLiteral("/fatto")));

  porta().fileScelti.push_back(QStringLiteral("/percorso/contratto.pdf"));
  g.setCurrentCell(1, 1);
  test::Clicca(FinestraTestata(), QStringLiteral("Button_Link"));
  EXPECT_EQ(g.Cella(1, 1), QStringLiteral("/percorso/contratto.pdf"));
}

// A document changed more than a minute after its XML file asks before going on; 30 seconds
// after it does not.
TEST_F(DatiAggiuntiviTest, ModificatoDopoIlFileXml) {
  ControlloModificaDopoXmlOk = true;
  const QString file = DirDati + QStringLiteral("/IT01234567890_00001.xml");
  QFile xml(file);
  ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
  xml.write("<x/>");
  xml.close();
  const QDateTime creato(QDate(2024, 5, 3), QTime(9, 0));
  ASSERT_TRUE(xml.open(QIODevice::ReadWrite));
  ASSERT_TRUE(xml.setFileTime(creato, QFileDevice::FileModificationTime));
  xml.close();
  const double base = QDateInDateTime(creato.date()) + 9.0 / 24.0;
  TestataDocAttiva.REC.DataUltmMod = base + 30.0 / 86400.0;
  EXPECT_TRUE(ConfermaModificaDopoXml(file));
  EXPECT_TRUE(porta().messaggi.empty());
  TestataDocAttiva.REC.DataUltmMod = base + 120.0 / 86400.0;
  porta().Rispondi(2);
  EXPECT_FALSE(ConfermaModificaDopoXml(file));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("risulta modificato dopo la creazione del file XML")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("(03/05/2024 09:02:00 > 03/05/2024 09:00:00   >>> Diff. 00:02:00)")));
  ControlloModificaDopoXmlOk = false;
  EXPECT_TRUE(ConfermaModificaDopoXml(file));
}

TEST(TestoDifferenzaOrario, DentroUnGiorno) {
  EXPECT_EQ(TestoDifferenzaOrario(45000.5, 45000.25), QStringLiteral("   >>> Diff. 06:00:00"));
  EXPECT_TRUE(TestoDifferenzaOrario(45002.0, 45000.0).isEmpty());
  EXPECT_TRUE(TestoDifferenzaOrario(45000.0, 45000.5).isEmpty());
}

}  // namespace
}  // namespace qo
