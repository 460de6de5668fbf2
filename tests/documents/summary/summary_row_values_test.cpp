// The summary's row values and loading on documents saved through the store: the mark and
// e-invoice state texts, the sort by reference date, the filter of the documents with tax and
// the VAT-line count, and the window's texts that depend on the type (sales or purchases), on
// the rows written and on the settings.

#include "summary_registries.h"
#include "../store_test_support.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_collections_window.h"
#include "document_summaries/summary_options.h"
#include "document_summaries/summary_rows.h"
#include "document_summaries/summary_window.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/default_archives.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

// A document of 2024: number, date, registration date, collection (kind, amount, date), VAT
// lines and non-taxable amount.
struct DocProvaValori {
  int numero;
  int giorno, mese;
  int rgGiorno, rgMese;
  const char* tipoIncasso;
  double incassato;
  int incGiorno, incMese;
  double imponibile1, aliquota1, imponibile2, aliquota2, nonSoggetto;
};

const DocProvaValori kDocumenti[] = {
    // Collected in March, registered in January.
    {1, 10, 1, 1, 1, "Bonifico", 122, 20, 3, 100, 22, 0, 0, 0},
    // Collected in February, registered in May; two VAT lines and a non-taxable amount.
    {2, 5, 2, 1, 5, "Contanti", 50, 10, 2, 100, 22, 50, 10, 15},
    // Not collected, registered in February; no tax at all.
    {3, 15, 2, 1, 2, "", 0, 0, 0, 0, 0, 0, 0, 80},
};

class RigheRiepilogoTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    AnnoAttivo = 2024;
    SommaIvaEsenteOk = false;
    FasiLavorazione = 0;
    GestioneRitenuta = false;
    OrdineRiepilogo = 0;
    SottoModoFE = 0;
    AzioneFE = 0;
    OpzioniRiep = OpzioniRiepilogo();
    test::CreaRegistriRiepilogo();
    if (HasFatalFailure()) return;
    for (const int tipo : {1, 2, 5}) {
      Documento archivio = test::DocArchivio(tipo);
      CreaArchivioVuoto(archivio);
      for (const DocProvaValori& d : kDocumenti) Salva(tipo, d);
      archivio.Numero = 3;
      ASSERT_TRUE(ScriviUltimoNumero(archivio));
    }
  }

  void TearDown() override {
    test::LiberaRegistriRiepilogo();
    FeInvioPecOk = false;
    ArchivioDocTest::TearDown();
  }

  static void Salva(int tipo, const DocProvaValori& d) {
    Documento doc;
    doc.Tipo = tipo;
    doc.Anno = 2024;
    doc.Numero = d.numero;
    doc.Chiave = ChiaveDocAzzerata();
    doc.Chiave.REC.NOMECLIFATT = 100 + d.numero;
    doc.Testata = TestataDocNuova();
    Rec_TestFatt2v& t = doc.Testata.REC;
    t.NOMECLIFATT = 100 + d.numero;
    t.NUM_FATT = d.numero;
    t.DGG = static_cast<std::uint16_t>(d.giorno);
    t.DMM = static_cast<std::uint16_t>(d.mese);
    t.DAA = 2024;
    t.RgG = static_cast<std::uint16_t>(d.rgGiorno);
    t.RgM = static_cast<std::uint16_t>(d.rgMese);
    t.RgA = 2024;
    t.DestFattNom1 = QStringLiteral("Cliente %1").arg(d.numero);
    t.TipoIncasso = QString::fromUtf8(d.tipoIncasso);
    t.ImpIncasso = d.incassato;
    if (d.incassato != 0) {
      t.IncG = static_cast<std::uint16_t>(d.incGiorno);
      t.IncM = static_cast<std::uint16_t>(d.incMese);
      t.IncA = 2024;
    }
    t.TOTALI_IMP[1] = d.imponibile1;
    t.ALQ_IVA[1] = d.aliquota1;
    t.TOTALI_IMP[2] = d.imponibile2;
    t.ALQ_IVA[2] = d.aliquota2;
    t.TOT_NON_SOGG = d.nonSoggetto;
    t.TOT_IMPONIBILE = d.imponibile1 + d.imponibile2;
    t.TOT_IMPOSTA = (d.imponibile1 * d.aliquota1 + d.imponibile2 * d.aliquota2) / 100.0;
    t.TOT_FATTURA = t.TOT_IMPONIBILE + t.TOT_IMPOSTA + d.nonSoggetto;
    ASSERT_TRUE(ScriviDocumento(doc, true, true));
  }

  static SceltaRiepilogo TuttoIlAnno() {
    SceltaRiepilogo s;
    s.AnnoDa = s.AnnoA = 2024;
    s.Bollettari = QStringLiteral("A");
    return s;
  }

  static std::vector<int> Numeri(const std::vector<RigaRiepilogo>& righe) {
    std::vector<int> numeri;
    for (const RigaRiepilogo& r : righe) numeri.push_back(r.Numero);
    return numeri;
  }
};

// The second mark column shows the letters of the marks for invoices, orders and quotes, the
// column's header otherwise (and for invoices above 14), nothing for 0 or below; the state of
// the exchange system reads "Accettata" only for the public administration.
TEST_F(RigheRiepilogoTest, SegniEStatoFeComeLiMostraIlDocumento) {
  struct Caso {
    int tipo;
    int valore;
    const char* atteso;
  };
  const Caso casi[] = {
      {1, 1, "m"},   {1, 5, "mp"},  {1, 14, "eps"}, {1, 15, "Cnt"}, {1, 0, ""},
      {1, -3, ""},   {5, 8, "s"},   {3, 3, "od"},   {3, 16, "Tr"},  {4, 31, "Tr"},
      {4, 12, "fv"}, {7, 17, "Tr"}, {7, 9, "ov"},   {2, 3, "Ac"},   {2, -1, ""},
      {6, 1, "Cnt"},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(testing::Message() << "tipo " << caso.tipo << " valore " << caso.valore);
    TipoDocAttivo = 2;  // another type is current while the grid is painted (and stays so)
    const SchemaColonneRiep c = ImpostaColonneRiepilogo(caso.tipo, RiepilogoDocumenti, false);
    RigaRiepilogo r;
    r.ScaricatoMag = caso.valore;
    EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::Segno2, r), QString::fromUtf8(caso.atteso));
    EXPECT_EQ(TipoDocAttivo, 2);
  }

  const SchemaColonneRiep c = ImpostaColonneRiepilogo(1, RiepilogoDocumenti, false);
  struct Stato {
    int stato, tipoFE;
    const char* atteso;
  };
  const Stato stati[] = {{3, 1, "Accettata"}, {3, 2, "Consegnata"}, {3, 0, "Consegnata"},
                         {1, 2, "Scartata"},  {4, 1, "Decorrenza termini"}, {9, 1, ""}};
  for (const Stato& s : stati) {
    SCOPED_TRACE(testing::Message() << "stato " << s.stato << " tipo FE " << s.tipoFE);
    RigaRiepilogo r;
    r.StatoFE = s.stato;
    r.TipoFE = s.tipoFE;
    EXPECT_EQ(TestoCellaRiepilogo(c, ColonnaRiep::StatoFE, r), QString::fromUtf8(s.atteso));
    const QList<QStringList> pec = ElencoRiepilogoPerPec(c, {r}, {0});
    ASSERT_EQ(pec.size(), 2);
    EXPECT_EQ(pec[1].value(3), QString::fromUtf8(s.atteso));
  }
}

// Sorting by the reference date takes the date the column shows: the collection date on
// invoices (a document with nothing collected first), the registration date on the others.
TEST_F(RigheRiepilogoTest, LOrdinePerDataRiferimentoSegueLaColonna) {
  struct Caso {
    int tipo;
    bool inverso;
    std::vector<int> attesi;
  };
  const Caso casi[] = {
      {1, false, {3, 2, 1}},
      {1, true, {1, 2, 3}},
      {5, false, {3, 2, 1}},
      {2, false, {1, 3, 2}},
      {2, true, {2, 3, 1}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(testing::Message() << "tipo " << caso.tipo << " inverso " << caso.inverso);
    RisultatoCaricamento esito =
        CaricaRiepilogo(caso.tipo, RiepilogoDocumenti, TuttoIlAnno(), OpzioniRiepilogo());
    ASSERT_EQ(esito.righe.size(), 3u);
    OrdinaRighe(esito.righe, 4, caso.inverso);
    EXPECT_EQ(Numeri(esito.righe), caso.attesi);
  }
}

// "Riepiloga solo doc. con imposta <> 0": the filter leaves out the documents without tax; the
// load tells when such a document was listed, and counts the VAT lines of those listed.
TEST_F(RigheRiepilogoTest, IlFiltroDeiDocumentiConImpostaELeRigheIva) {
  const RisultatoCaricamento tutti =
      CaricaRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), OpzioniRiepilogo());
  EXPECT_EQ(Numeri(tutti.righe), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(tutti.impostaZeroTrovata);
  // One line; two lines and the non-taxable amount; the non-taxable amount alone.
  EXPECT_EQ(tutti.righeIva, 1 + 3 + 1);

  const RisultatoCaricamento conImposta =
      CaricaRiepilogo(1, RiepilogoDocumenti, TuttoIlAnno(), OpzioniRiepilogo(), true);
  EXPECT_EQ(Numeri(conImposta.righe), (std::vector<int>{1, 2}));
  EXPECT_FALSE(conImposta.impostaZeroTrovata);
  EXPECT_EQ(conImposta.righeIva, 1 + 3);

  Rec_TestFatt2v vuota;
  EXPECT_EQ(ContaRigheIva(vuota), 1);  // a document with no line still counts one
}

// "Tutti i documenti ..." only when the load wrote more than one row; "Crea Filconad ... tutti
// i documenti" only for sales invoices with a multiple selection.
TEST_F(RigheRiepilogoTest, IlMenuTuttiIDocumentiSecondoLeRigheScritte) {
  struct Caso {
    int tipo;
    int aNumero;
    bool tutti, filconad;
  };
  const Caso casi[] = {
      {1, 3, true, true},
      {1, 1, false, false},
      {5, 3, true, false},
      {2, 3, true, false},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(testing::Message() << "tipo " << caso.tipo << " fino al N. " << caso.aNumero);
    SceltaRiepilogo s = TuttoIlAnno();
    s.DaNumero = 1;
    s.ANumero = caso.aNumero;
    TFormRiepil finestra(caso.tipo, RiepilogoDocumenti, s);
    finestra.CaricaERiepiloga();
    auto* menu = finestra.findChild<QMenu*>(QStringLiteral("Sututtiidocumenti1"));
    auto* filconad = finestra.findChild<QAction*>(QStringLiteral("CreaFilconadtuttiidocumenti1"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(filconad, nullptr);
    EXPECT_EQ(menu->menuAction()->isVisible(), caso.tutti);
    EXPECT_EQ(filconad->isVisible(), caso.filconad);
  }
  // With two series the selection is not multiple: no Filconad of all documents.
  SceltaRiepilogo dueSerie = TuttoIlAnno();
  dueSerie.Bollettari = QStringLiteral("AB");
  TFormRiepil finestra(1, RiepilogoDocumenti, dueSerie);
  finestra.CaricaERiepiloga();
  EXPECT_FALSE(
      finestra.findChild<QAction*>(QStringLiteral("CreaFilconadtuttiidocumenti1"))->isVisible());
}

// The certified-mail highlight is offered only when e-invoices go out by certified mail; the
// commission totals are cleared when the rows are loaded again.
TEST_F(RigheRiepilogoTest, EvidenziaPecETotaliProvvigioniAlRicaricamento) {
  for (const bool pec : {false, true}) {
    FeInvioPecOk = pec;
    TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
    EXPECT_EQ(!test::Controllo<QCheckBox>(finestra, QStringLiteral("CheckBox_EvPec"))->isHidden(),
              pec);
  }
  FeInvioPecOk = true;
  TFormRiepil vendite(2, RiepilogoDocumenti, TuttoIlAnno());
  EXPECT_TRUE(test::Controllo<QCheckBox>(vendite, QStringLiteral("CheckBox_EvPec"))->isHidden());

  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* totale1 = test::Controllo<QLabel>(finestra, QStringLiteral("Label_TotProvvg1"));
  auto* totale2 = test::Controllo<QLabel>(finestra, QStringLiteral("Label_TotProvvg2"));
  totale1->setText(QStringLiteral("Totale provvigioni 12,00"));
  totale2->setText(QStringLiteral("  Totale provvigioni 12,00"));
  test::Clicca(finestra, QStringLiteral("Button_Rivis"));
  EXPECT_TRUE(totale1->text().isEmpty());
  EXPECT_TRUE(totale2->text().isEmpty());
}

// The commission page lists the additional header fields by name and the additional row
// columns by their labels, "< Nessuna >" first.
TEST_F(RigheRiepilogoTest, LeListeDellaProvvigioneMostranoINomi) {
  // The type names field 3 and the additional row column 1; the window loads the type itself.
  NomeDatoAggiuntivo[3] = QStringLiteral("Agente");
  NomeColonnaAgg[1] = QStringLiteral("Lotto");
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(1, 0)));
  NomeDatoAggiuntivo[3].clear();
  NomeColonnaAgg[1].clear();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  auto* campi = test::Controllo<QComboBox>(finestra, QStringLiteral("ComboBox2_Riga"));
  auto* importi = test::Controllo<QComboBox>(finestra, QStringLiteral("ComboBox3_Riga"));
  auto* colonne = test::Controllo<QComboBox>(finestra, QStringLiteral("ComboBox2_ColAgg"));
  ASSERT_EQ(campi->count(), 34);
  ASSERT_EQ(importi->count(), 34);
  ASSERT_EQ(colonne->count(), 13);
  for (QComboBox* lista : {campi, importi, colonne})
    EXPECT_EQ(lista->itemText(0), QStringLiteral("< Nessuna >"));
  EXPECT_EQ(campi->itemText(3), QStringLiteral("Agente"));
  EXPECT_EQ(importi->itemText(3), QStringLiteral("Agente"));
  EXPECT_EQ(campi->itemText(2), QStringLiteral("2"));  // a field with no name keeps its number
  EXPECT_EQ(colonne->itemText(1), QStringLiteral("C1-Lotto"));
  EXPECT_EQ(colonne->itemText(2), QStringLiteral("Colonna agg. 2"));
  NomeDatoAggiuntivo[3].clear();
  NomeColonnaAgg[1].clear();
}

// The captions and hints that name the collection or the payment, the customer or the supplier.
TEST_F(RigheRiepilogoTest, DidascalieESuggerimentiDiVenditeEAcquisti) {
  struct Caso {
    int tipo;
    const char* controllo;
    bool suggerimento;
    const char* atteso;
  };
  const Caso casi[] = {
      {1, "Button_RegInc", false, "Reg. Incasso"},
      {5, "Button_RegInc", false, "Reg. Pagam."},
      {1, "Button_RegInc", true, "Consente di registrare l'incasso relativo alla riga attiva"},
      {5, "Button_RegInc", true, "Consente di registrare il pagamento relativo alla riga attiva"},
      {1, "Button_ModInc", false, "Modifica Inc."},
      {5, "Button_ModInc", false, "Modifica Pag."},
      {1, "Button_ModInc", true, "Consente di modificare i dati relativi all'incasso"},
      {5, "Button_ModInc", true, "Consente di modificare i dati relativi al pagamento"},
      {1, "Button_IncMult", false, "Incasso Multiplo"},
      {5, "Button_IncMult", false, "Pag. Multiplo"},
      {1, "Button_IncMult", true,
       "Visualizza la scheda per gestire l’incasso contemporaneo di più documenti"},
      {5, "Button_IncMult", true,
       "Visualizza la scheda per gestire il pagamento contemporaneo di più documenti"},
      {1, "Button_cl", true, "Visualizza l'anagrafica del Cliente"},
      {5, "Button_cl", true, "Visualizza l'anagrafica del Fornitore"},
      {1, "Button_ec", true, "Visualizza l'estratto conto del Cliente"},
      {5, "Button_ec", true, "Visualizza l'estratto conto del Fornitore"},
      {1, "BitBtn10", true, "Incassa la lista dei documenti selezionati"},
      {5, "BitBtn10", true, "Effettua il pagamento di tutta la lista dei documenti selezionati"},
      {1, "BitBtn_Inc_AggTutti", true,
       "Aggiunge tutti i documenti nella lista dei \"Documenti da Incassare\""},
      {5, "BitBtn8", true, "Aggiunge il documento attivo nella lista dei \"Documenti da Pagare\""},
      {1, "BitBtn11", true, "Cerca i documenti che possono essere coperti dall'Importo incassato"},
      {5, "BitBtn11", true, "Cerca i documenti che possono essere coperti dall'Importo pagato"},
      {1, "Button_VisSelzInc", true, "Visualizza nel Riepilogo solo i documenti da Incassare"},
      {5, "Button_VisSelzInc", true, "Visualizza nel Riepilogo solo i documenti da Pagare"},
      {1, "Button_VisSelzRiBa", true,
       "Visualizza nel Riepilogo solo i documenti di cui si vuole emettere le Ri.Ba."},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(testing::Message() << "tipo " << caso.tipo << " " << caso.controllo);
    TFormRiepil finestra(caso.tipo, RiepilogoIncassi, TuttoIlAnno());
    auto* w = finestra.findChild<QWidget*>(QString::fromLatin1(caso.controllo));
    ASSERT_NE(w, nullptr);
    const QString testo = caso.suggerimento ? w->toolTip() : qobject_cast<QPushButton*>(w)->text();
    EXPECT_EQ(testo, QString::fromUtf8(caso.atteso));
  }
  struct Pagina {
    int tipo;
    const char* etichetta19;
    const char* pagina;
  };
  for (const Pagina& p : {Pagina{1, "Importo incassato", "Incasso multiplo"},
                          Pagina{5, "Importo pagato", "Pagamento multiplo"}}) {
    SCOPED_TRACE(p.tipo);
    TFormRiepil finestra(p.tipo, RiepilogoIncassi, TuttoIlAnno());
    EXPECT_EQ(test::Controllo<QLabel>(finestra, QStringLiteral("Label19"))->text(),
              QString::fromUtf8(p.etichetta19));
    auto* pagine = test::Controllo<QTabWidget>(finestra, QStringLiteral("PageControl2"));
    bool trovata = false;
    for (int i = 0; i < pagine->count(); ++i)
      trovata = trovata || pagine->tabText(i) == QString::fromUtf8(p.pagina);
    EXPECT_TRUE(trovata);
  }
  // The list labels of the bank receipts and of a multiple selection.
  TFormRiepil incassi(1, RiepilogoIncassi, TuttoIlAnno());
  EXPECT_EQ(test::Controllo<QLabel>(incassi, QStringLiteral("Label_RiBa"))->text(),
            QStringLiteral("Lista dei documenti di cui si vuole emettere le Ri.Ba."));
  TFormRiepil selezione(1, RiepilogoDocumenti, TuttoIlAnno());
  EXPECT_EQ(test::Controllo<QLabel>(selezione, QStringLiteral("Label_RiBa"))->text(),
            QStringLiteral("Lista dei documenti selezionati"));
  EXPECT_EQ(
      test::Controllo<QPushButton>(selezione, QStringLiteral("Button_VisSelzRiBa"))->toolTip(),
      QStringLiteral("Visualizza nel Riepilogo solo i documenti Selezionati ed elencati nella "
                     "lista in basso"));
}

}  // namespace
}  // namespace qo
