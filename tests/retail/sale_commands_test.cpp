// The commands of the retail sale window: its menus with their captions and shortcuts, the row
// commands (insert, delete, clear all, inverted and stock quantities, VAT, duplicates), a
// document emitted from the sale, and a walk of the window by keyboard shortcuts from a data
// folder that holds only the registries the program creates at its first start.

#include "retail/sale/sale_commands.h"

#include "document_lines/prices/price_list_window.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_record_file.h"
#include "registry/standard_registries_fixture.h"
#include "retail/completion/sale_files.h"
#include "retail/register/receipt_window.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_window.h"
#include "retail/sale_window_support.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/journal_search/journal_search.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

// Qt's own route for a typed key (the one its test library takes): the shortcut map first, as
// for a key the window system delivers.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace qo {
namespace {

class ComandiVenditaTest : public test::RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2025, 6, 10));
    ImpostaDataLavoro();
    RecArchivio* a = ArchivioArticoli;
    Aggiungi(a, {{1, "VITE6"},
                 {3, "Vite M6"},
                 {4, "PZ"},
                 {5, "22"},
                 {6, "12,20"},
                 {7, "11,00"},
                 {22, "10"},
                 {28, "5,00"}});
    Aggiungi(a, {{1, "DADO6"}, {3, "Dado M6"}, {4, "PZ"}, {5, "10"}, {6, "11,00"}, {22, "20"}});
    Ricarica(a);
  }

  static double Numero(const QString& testo, int codice) { return ConvertiReale(testo, codice); }
  static void Tasto(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
    if (qt_sendShortcutOverrideEvent(w, 0, tasto, modificatori, QString(), false, 1)) return;
    QKeyEvent premuto(QEvent::KeyPress, tasto, modificatori);
    QCoreApplication::sendEvent(w, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, modificatori);
    QCoreApplication::sendEvent(w, &rilasciato);
  }
  // A key typed in the window: it is the active one again (a message window closed before takes
  // the activation with it offscreen, where a desktop gives it back).
  static void Premi(FinestraVendita& f, int tasto, Qt::KeyboardModifiers modificatori = {}) {
    QApplication::setActiveWindow(&f);
    f.Griglia()->setFocus();
    QCoreApplication::processEvents();
    Tasto(f.Griglia(), tasto, modificatori);
  }
  // Types a text into a cell and presses Enter, as a person (or a scanner) does.
  static void Digita(FinestraVendita& f, int k, int riga, const QString& testo) {
    platform::Griglia& g = *f.Griglia();
    g.setCurrentCell(riga, f.Col(k));
    g.ImpostaCella(f.Col(k), riga, testo);
    Tasto(&g, Qt::Key_Return);
  }
  static QString Cella(FinestraVendita& f, int k, int riga) {
    return f.Griglia()->Cella(f.Col(k), riga);
  }
  static double Giacenza(const char* codice) { return test::GiacenzaArticolo(codice); }
  // Opens the sale window and works it with azione; the window is left without update.
  void Apri(const std::function<void(FinestraVendita&)>& azione) {
    test::Porta().gestori[QStringLiteral("TFormVenDet")] = [azione](QDialog& d) {
      auto& f = static_cast<FinestraVendita&>(d);
      azione(f);
      if (!f.isVisible()) return;
      if (ContaRigheUsate(f) > 0) test::Porta().Rispondi(1);
      test::Clicca(f, QStringLiteral("ToolButton16"));
    };
    concluse_ = ApriVenditaDettaglio(true, false, 0);
  }
  // The texts shown, without the kind the message window puts in front ("Errore: ",
  // "Attenzione: ").
  QStringList Messaggi() const {
    QStringList testi;
    for (const test::MessaggioMostrato& m : test::Porta().messaggi) {
      QString t = m.testo;
      for (const char* prefisso : {"Errore: ", "Attenzione: "})
        if (t.startsWith(QLatin1String(prefisso))) t.remove(0, int(qstrlen(prefisso)));
      testi << t;
    }
    return testi;
  }
  bool concluse_ = false;
};

// Every item of the main menu, with its caption and shortcut.
TEST_F(ComandiVenditaTest, EveryMenuItemHasItsCaptionAndShortcut) {
  struct Voce {
    const char* nome;
    const char* testo;
    const char* tasto;
  };
  const Voce voci[] = {
      {"ImportaOrdine1", "Importa Dati", "Ctrl+I"},
      {"StampaScontrino1", "Stampa Scontrino", "F11"},
      {"Stampa1", "&Stampa", "F4"},
      {"StampaEtichette1", "Stampa Etichette", ""},
      {"AggiornaMagazzino1", "&Aggiorna Magazzino", "F8"},
      {"AggiornaedEsci1", "Aggiorna ed Esci", ""},
      {"ScaricaVenditefatteinoffline1", "Scarica Vendite fatte in off-line", ""},
      {"EmettiPreventivo1", "Emetti Preventivo", "Ctrl+R"},
      {"EmettiOrdine1", "Emetti Ordine", "Ctrl+O"},
      {"EmettiDdT1", "Emetti DdT", "Ctrl+N"},
      {"EmettiFattura1", "Emetti Fattura", "Ctrl+F"},
      {"LeggiultimoDettaglio1", "Leggi ultimo Dettaglio", ""},
      {"LeggidalloStorico1", "Leggi dallo Storico", ""},
      {"Leggidavenditeinoffline1", "Leggi da Vendite in off-line", ""},
      {"Salvavenditainoffline1", "Salva Vendita in off-line", ""},
      {"SalvanelloStorico1", "Salva nello Storico", ""},
      {"Sospendi1", "Sospendi", ""},
      {"AnnullaedEsci1", "&Esci", ""},
      {"Copiaarticolisu1", "Copia tutte le righe su", ""},
      {"Aggiungisu1", "Aggiungi tutte le righe su", ""},
      {"Copiada1", "Incolla da", ""},
      {"Cancella1", "Cancella riga", ""},
      {"Azzera1", "Azzera tutto", ""},
      {"Inserisciriga2", "Inserisci riga", ""},
      {"Modificadaticolonna1", "Modifica dati colonna", ""},
      {"abelladelleDescrizioni1", "Tabella delle Descrizioni", "Ctrl+T"},
      {"InvertiQuantit1", "Inverti Quantità", ""},
      {"SommaQuantitAttuale1", "Somma \"Quantità Attuale\"", ""},
      {"SottraiQuantitAttuale1", "Sottrai  \"Quantità Attuale\"", ""},
      {"ResoMerce1", "Reso Merce", ""},
      {"Compattarighe1", "Compatta righe", ""},
      {"CopialaColonnaAttivanegliappunti2", "Copia la Colonna Attiva negli appunti", ""},
      {"Incolladaappunti1", "Incolla da appunti - Sostituendo", ""},
      {"Incollaedaggiungidaappunti1", "Incolla da appunti - Aggiungendo", ""},
      {"IncollanellaColonnaAttiva2", "Incolla nella Colonna Attiva", ""},
      {"GraficoEsplosioneDB1", "Grafico Esplosione D.B.", ""},
      {"SchedadiPrimaNota1", "Scheda di Prima Nota", ""},
      {"UltimaVenditaeffettuata1", "Carica ultima Vendita effettuata", ""},
      {"VisualizzaQuantitDisponibile1", "Visualizza Quantità Disponibile", ""},
      {"RicercaCliente1", "Ricerca Cliente", "Shift+F12"},
      {"AggiornaPrezzixQuantit1", "Aggiorna Prezzi x Quantità", "Ctrl+P"},
      {"abellaPrezzixQuantit1", "Tabella Prezzi x Quantità", ""},
      {"Ricerca1", "&Ricerca", "F5"},
      {"RicercaRapida1", "Ricerca Rapida", "Ctrl+F5"},
      {"Inserisci1", "&Nuovo", ""},
      {"Modifica1", "&Modifica", ""},
      {"Anagrafica1", "Visualizza/Modifica Anagrafica", "F7"},
      {"Creaeinserisci1", "&Crea e inserisci", "F6"},
      {"CreaconDatiriga1", "Crea \"\"", "F10"},
      {"Creatuttigliarticoli1", "Crea tutti in Successione", "Ctrl+F6"},
      {"CreatuttiinModoAutomatico1", "Crea tutti in Modo Automatico", "Ctrl+F10"},
      {"VisualizzaFoto1", "Visualizza Foto", ""},
      {"Analisi_utl", "Analisi dei Costi", ""},
      {"CatalogoFoto1", "Catalogo Foto", ""},
      {"AggiornaiDatideldettaglioconScelta1", "Aggiorna i Dati del dettaglio con Scelta", "Ctrl+G"},
      {"AggiornaiDatideldettaglioinAutomatico1", "Aggiorna i Dati del dettaglio in Automatico",
       "Ctrl+D"},
      {"RaggruppaArticoli1", "Raggruppa Articoli", "Ctrl+F12"},
      {"analisiPNota1", "&Analisi P. Nota", ""},
      {"Calcolatrice1", "&Calcolatrice", "Alt+F3"},
      {"Parametri1", "&Parametri", ""},
      {"SceltaListino1", "Scelta Listino", "F9"},
      {"AssegnaTotale1", "Assegna il totale uguale a ...", "Ctrl+U"},
      {"rovaArticoloDuplicato1", "Trova Articolo Duplicato", "Ctrl+Alt+D"},
      {"ChiusuraCassagiornaliera1", "Chiusura Cassa giornaliera", ""},
      {"RiepilogogiornalieroIncassi1", "Riepilogo giornaliero Incassi", "F3"},
      {"DistintaBase2", "Distinta Base", ""},
      {"Produzione1", "Produzione Manuale", "F2"},
      {"LanciodellaProd1", "Produzione Automatica", "Ctrl+F2"},
      {"ParametriImportaDati1", "Parametri Importa Dati", ""},
      {"RipristinaLarghColonne1", "Automatica", ""},
      {"SalvaImpColonne1", "Blocca e Memorizza", ""},
      {"Ottimizzasoloora2", "Ottimizza solo ora", ""},
      {"Visualizza1", "Visualizza", ""},
  };
  FinestraVendita f;
  for (const Voce& v : voci) {
    SCOPED_TRACE(v.nome);
    QAction* a = nullptr;
    for (QAction* candidata : f.MainMenu1->findChildren<QAction*>(QLatin1String(v.nome)))
      a = candidata;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QString::fromUtf8(v.testo));
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(v.tasto)));
  }
  // The category items: customer kinds 0..2 and article kinds 6, 3, 4, 5.
  for (const char* nome : {"CodCliente11", "CodCliente21", "CodCliente31", "TipoProd1", "CodProd11",
                           "CodProd21", "CodProd31"})
    EXPECT_NE(f.MainMenu1->findChild<QAction*>(QLatin1String(nome)), nullptr) << nome;
  // The popup keeps "Digita fino a ..." first and has the VAT items.
  const QList<QAction*> popup = f.PopupMenu1->actions();
  ASSERT_FALSE(popup.isEmpty());
  EXPECT_EQ(popup.first()->objectName(), QStringLiteral("Digitafinoa1"));
  for (const char* testo :
       {"Scorpora l'IVA dal Prezzo sulla riga attiva", "Aggiungi l'IVA al Prezzo sulla riga attiva",
        "Scorpora l'IVA dai Prezzi su tutte le righe",
        "Aggiungi l'IVA ai Prezzi di tutte le righe"}) {
    bool trovata = false;
    for (QAction* a : f.PopupMenu1->findChildren<QAction*>())
      trovata = trovata || a->text() == QString::fromUtf8(testo);
    EXPECT_TRUE(trovata) << testo;
  }
  // The receipt's item and tool button are never shown.
  EXPECT_FALSE(f.MainMenu1->findChild<QAction*>(QStringLiteral("StampaScontrino1"))->isVisible());
  EXPECT_TRUE(f.ToolButton_Scontrino->isHidden());
  // The customer controls of the page "Dati ".
  for (QWidget* w : std::initializer_list<QWidget*>{f.Button_Ric, f.Button_RicPers, f.Button_VsCl,
                                                    f.JvXPButton1, f.Button2, f.Button_Pnt})
    ASSERT_NE(w, nullptr);
  EXPECT_EQ(f.Button_Ric->text(), QStringLiteral("Ricerca Cliente"));
  EXPECT_EQ(f.Button2->text(), QStringLiteral("Memorizza dati default"));
  EXPECT_TRUE(f.TabSheet_Dati->isAncestorOf(f.Button_Ric));
}

// "Chiusura Cassa giornaliera" only for the serial (10) and RCH (13) registers; the lottery code
// only with the lottery setting on and a register of dialect 13, 10 or 11.
TEST_F(ComandiVenditaTest, RegisterCommandsFollowTheDialect) {
  struct Caso {
    int dialetto;
    bool lotteria;
    bool chiusura;
    bool codiceLotteria;
  };
  const Caso casi[] = {{10, true, true, true}, {11, true, false, true},  {12, true, false, false},
                       {13, true, true, true}, {14, true, false, false}, {13, false, true, false}};
  FinestraVendita f;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.dialetto);
    TipoRegistratoreCassa = c.dialetto;
    ParametriEditor.LotteriaScontriniOk = c.lotteria;
    AggiornaComandiRegistratore(f);
    EXPECT_EQ(
        f.MainMenu1->findChild<QAction*>(QStringLiteral("ChiusuraCassagiornaliera1"))->isVisible(),
        c.chiusura);
    EXPECT_EQ(!f.Edit_LtSc->isHidden(), c.codiceLotteria);
  }
}

// "Azzera tutto" asks only when rows exist; "No" keeps everything, "Si" clears rows and
// customer and puts back the reference "Vendita al Dettaglio".
TEST_F(ComandiVenditaTest, AzzeraTuttoAsksOnlyWithRowsAndClearsRowsAndCustomer) {
  Apri([&](FinestraVendita& f) {
    const std::size_t prima = test::Porta().messaggi.size();
    AzzeraTuttoVendita(f);  // no answer queued: a question would fail the test
    EXPECT_EQ(test::Porta().messaggi.size(), prima);

    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    f.Edit1->setText(QStringLiteral("Torino"));
    f.Edit5_CF->setText(QStringLiteral("RSSMRA80A01L219X"));
    f.ComboBox_Rif->setCurrentText(QStringLiteral("Mario Rossi"));
    test::Porta().Rispondi(2);
    AzzeraTuttoVendita(f);
    ASSERT_GT(test::Porta().messaggi.size(), prima);
    EXPECT_EQ(test::Porta().messaggi.back().testo,
              QStringLiteral("Confermi la cancellazione di tutte le righe"));
    EXPECT_EQ(ContaRigheUsate(f), 1);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("Torino"));

    test::Porta().Rispondi(1);
    AzzeraTuttoVendita(f);
    EXPECT_EQ(ContaRigheUsate(f), 0);
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_TRUE(f.Edit5_CF->text().isEmpty());
    EXPECT_EQ(f.ComboBox_Rif->currentText(), QStringLiteral("Vendita al Dettaglio"));
    EXPECT_EQ(f.RigaCorrente(), 1);
    EXPECT_EQ(f.Griglia()->Cella(0, 3), QStringLiteral("3"));
  });
}

// Insert moves the rows from the current one down and leaves it empty; delete moves the rows
// after it up; the numbers of column 0 follow.
TEST_F(ComandiVenditaTest, InsertAndDeleteRowMoveTheRowsBelow) {
  Apri([&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    const int ultima = g.rowCount() - 1;
    for (int r = 1; r <= 3; ++r)
      g.ImpostaCella(f.Col(KvDescrizione), r, QStringLiteral("riga %1").arg(r));
    g.ImpostaCella(f.Col(KvDescrizione), ultima, QStringLiteral("ultima"));
    g.setCurrentCell(2, f.Col(KvDescrizione));
    InserisciRigaVendita(f);
    EXPECT_EQ(Cella(f, KvDescrizione, 1), QStringLiteral("riga 1"));
    EXPECT_EQ(Cella(f, KvDescrizione, 2), QString());
    EXPECT_EQ(Cella(f, KvDescrizione, 3), QStringLiteral("riga 2"));
    EXPECT_EQ(Cella(f, KvDescrizione, 4), QStringLiteral("riga 3"));
    // The last row falls off the end.
    EXPECT_EQ(Cella(f, KvDescrizione, ultima), QString());
    EXPECT_EQ(g.Cella(0, 4), QStringLiteral("4"));

    g.setCurrentCell(1, f.Col(KvDescrizione));
    CancellaRigaVendita(f);
    EXPECT_EQ(Cella(f, KvDescrizione, 1), QString());
    EXPECT_EQ(Cella(f, KvDescrizione, 2), QStringLiteral("riga 2"));
    EXPECT_EQ(Cella(f, KvDescrizione, 3), QStringLiteral("riga 3"));
    EXPECT_EQ(Cella(f, KvDescrizione, 4), QString());
    EXPECT_EQ(f.RigaCorrente(), 1);
    EXPECT_EQ(g.Cella(0, 1), QStringLiteral("1"));
    AzzeraRigheVendita(f);
  });
}

// "Inverti Quantità" twice puts the quantities back and reports the same count; the stock
// commands add and take the article's stock (field 22) on article rows only; the counts are
// told as MsgProdottiModificati words them.
TEST_F(ComandiVenditaTest, QuantityCommandsReportTheRowsTheyChanged) {
  Apri([&](FinestraVendita& f) {
    // No row: nothing to change.
    EXPECT_EQ(InvertiQuantitaVendita(f), 0);
    EXPECT_EQ(Messaggi().last(), QStringLiteral("Non vi sono prodotti da modificare"));

    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("3"));
    Digita(f, KvCodice, 2, QStringLiteral("DADO6"));
    Digita(f, KvQuantita, 2, QStringLiteral("2"));
    // A description row without quantity is no product to change.
    f.Griglia()->ImpostaCella(f.Col(KvDescrizione), 3, QStringLiteral("nota"));

    EXPECT_EQ(InvertiQuantitaVendita(f), 2);
    EXPECT_EQ(Messaggi().last(), QStringLiteral("2 prodotti modificati"));
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvQuantita, 1), CodFormatoQuantita), -3.0);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvQuantita, 2), CodFormatoQuantita), -2.0);
    // -3 x 12.20 = -36.60
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvImporto, 1), CodFormatoImportiRiga()), -36.60);
    EXPECT_EQ(InvertiQuantitaVendita(f), 2);
    EXPECT_EQ(Messaggi().last(), QStringLiteral("2 prodotti modificati"));
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvQuantita, 1), CodFormatoQuantita), 3.0);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvQuantita, 2), CodFormatoQuantita), 2.0);

    // Stock of VITE6 10, of DADO6 20: 3 + 10 = 13, 2 + 20 = 22; a code that is no article
    // stays.
    f.Griglia()->ImpostaCella(f.Col(KvCodice), 4, QStringLiteral("NONCE"));
    f.Griglia()->ImpostaCella(f.Col(KvQuantita), 4, QStringLiteral("1"));
    EXPECT_EQ(SommaQuantitaAttualeVendita(f, 1), 2);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvQuantita, 1), CodFormatoQuantita), 13.0);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvQuantita, 2), CodFormatoQuantita), 22.0);
    EXPECT_EQ(Cella(f, KvQuantita, 4), QStringLiteral("1"));
    EXPECT_EQ(SommaQuantitaAttualeVendita(f, -1), 2);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvQuantita, 1), CodFormatoQuantita), 3.0);

    // One row only.
    f.Griglia()->ImpostaCella(f.Col(KvQuantita), 2, QString());
    f.Griglia()->ImpostaCella(f.Col(KvQuantita), 4, QString());
    EXPECT_EQ(InvertiQuantitaVendita(f), 1);
    EXPECT_EQ(Messaggi().last(), QStringLiteral("Un prodotto modificato"));
    AzzeraRigheVendita(f);
  });
}

// VAT taken out of and added to the price, worked by hand: 12.20 / 1.22 = 10.00 and back;
// 11.00 at 10 % / 1.10 = 10.00; the amount follows the price.
TEST_F(ComandiVenditaTest, VatTakenOutOfAndAddedToThePrice) {
  Apri([&](FinestraVendita& f) {
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("2"));
    Digita(f, KvCodice, 2, QStringLiteral("DADO6"));
    f.Griglia()->setCurrentCell(1, f.Col(KvCodice));
    AggiungiTogliIvaRigaVendita(f, 0, true, true);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 1), CodFormatoPrezzi), 10.00);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvImporto, 1), CodFormatoImportiRiga()), 20.00);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 2), CodFormatoPrezzi), 11.00);
    AggiungiTogliIvaRigaVendita(f, 0, false, true);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 1), CodFormatoPrezzi), 12.20);

    AggiungiTogliIvaTutteVendita(f, true);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 1), CodFormatoPrezzi), 10.00);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 2), CodFormatoPrezzi), 10.00);
    AggiungiTogliIvaTutteVendita(f, false);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 1), CodFormatoPrezzi), 12.20);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 2), CodFormatoPrezzi), 11.00);
    AzzeraRigheVendita(f);
  });
}

// A price list applied in the cost analysis of the sale reaches the counter's grid.
TEST_F(ComandiVenditaTest, APriceListAppliedInTheAnalysisReachesTheGrid) {
  bool vista = false;
  QString titolo;
  test::Porta().gestori[QStringLiteral("TFormAnlDtt")] = [&vista, &titolo](QDialog& d) {
    vista = true;
    titolo = d.windowTitle();
    test::Clicca(d, QStringLiteral("Label_Listino2"));
    test::Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  Apri([&](FinestraVendita& f) {
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("2"));
    ASSERT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 1), CodFormatoPrezzi), 12.20);
    f.Finestra().CostoVisibile = true;
    f.MainMenu1->findChild<QAction*>(QStringLiteral("Analisi_utl"))->trigger();
    // Captioned "Analisi " and the counter's caption (which holds the windows' prefix already).
    EXPECT_EQ(titolo, QStringLiteral("Analisi ") + f.windowTitle());
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Vendita al Dettaglio")));
    // List 2 is the article's field 7: 11,00.
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 1), CodFormatoPrezzi), 11.00);
    AzzeraRigheVendita(f);
  });
  EXPECT_TRUE(vista);
}

// The same code on rows 2 and 5 is named; without a repeated code the person is told so.
TEST_F(ComandiVenditaTest, DuplicateCodeOnRowsTwoAndFiveIsNamed) {
  Apri([&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    const char* codici[] = {"A1", "DADO6", "B2", "", "DADO6"};
    for (int r = 1; r <= 5; ++r) {
      g.ImpostaCella(f.Col(KvCodice), r, QString::fromLatin1(codici[r - 1]));
      g.ImpostaCella(f.Col(KvDescrizione), r, QStringLiteral("x"));
    }
    TrovaArticoloDuplicatoVendita(f);
    EXPECT_EQ(Messaggi().last(), QStringLiteral("Articolo (DADO6) duplicato"));
    g.ImpostaCella(f.Col(KvCodice), 5, QStringLiteral("C3"));
    TrovaArticoloDuplicatoVendita(f);
    EXPECT_EQ(Messaggi().last(), QStringLiteral("Nessun Articolo Duplicato"));
    AzzeraRigheVendita(f);
  });
}

// "Aggiorna i Dati del dettaglio in Automatico" (last choice empty: every item) rewrites the
// rows of articles from the archive: description, price of the active list, VAT and unit;
// a row whose code is no article stays as typed.
TEST_F(ComandiVenditaTest, RowsRewrittenFromTheArchive) {
  Apri([&](FinestraVendita& f) {
    platform::Griglia& g = *f.Griglia();
    Digita(f, KvCodice, 1, QStringLiteral("DADO6"));
    Digita(f, KvQuantita, 1, QStringLiteral("2"));
    g.ImpostaCella(f.Col(KvDescrizione), 1, QStringLiteral("scritta a mano"));
    g.ImpostaCella(f.Col(KvPrezzo), 1, QStringLiteral("99,00"));
    g.ImpostaCella(f.Col(KvIva), 1, QStringLiteral("4"));
    g.ImpostaCella(f.Col(KvCodice), 2, QStringLiteral("NONCE"));
    g.ImpostaCella(f.Col(KvDescrizione), 2, QStringLiteral("altro"));
    AggiornaDatiDettaglioVendita(f, true);
    EXPECT_EQ(Cella(f, KvDescrizione, 1), QStringLiteral("Dado M6"));
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 1), CodFormatoPrezzi), 11.00);
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvIva, 1), CodFormatoIva), 10.0);
    EXPECT_EQ(Cella(f, KvUm, 1), QStringLiteral("PZ"));
    EXPECT_EQ(Cella(f, KvDescrizione, 2), QStringLiteral("altro"));
    AzzeraRigheVendita(f);
  });
}

// The customer's record fills the page "Dati ": name, address, town, province, postcode, zone,
// the tax code (the card code when it is blank), and the customer's own price list.
TEST_F(ComandiVenditaTest, TheCustomerRecordFillsThePageDati) {
  RecArchivio* c = ArchivioClienti;
  Aggiungi(c, {{1, "Rossi"},
               {2, "Mario"},
               {3, "Via Roma 1"},
               {4, "Torino"},
               {5, "TO"},
               {6, "10100"},
               {7, "Nord"},
               {9, "TESSERA7"},
               {21, "3"}});
  Ricarica(c);
  Apri([&](FinestraVendita& f) {
    c->PElemtr = c->PE;
    ASSERT_NE(c->PElemtr, nullptr);
    MostraDatiCliente(f, true);
    EXPECT_EQ(f.ComboBox_Rif->currentText(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("Via Roma 1"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("Torino"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("TO"));
    EXPECT_TRUE(f.Edit3->text().startsWith(QStringLiteral("10100")));
    EXPECT_EQ(f.Edit4->text(), QStringLiteral("Nord"));
    EXPECT_EQ(f.Edit5_CF->text(), QStringLiteral("TESSERA7"));
    EXPECT_EQ(f.Stato().ListinoAttivo, 3);
    EXPECT_EQ(f.Label_Listino->text(), QStringLiteral("Prezzo di Vend.3"));
    // No current customer: the fields cleared, the reference kept.
    c->PElemtr = nullptr;
    MostraDatiCliente(f, false);
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(f.ComboBox_Rif->currentText(), QStringLiteral("Rossi Mario"));
  });
}

// "Carica ultima Vendita effettuata" clears the sale first: refused, the rows on screen stay and
// nothing is loaded over them; with no last sale the person is told.
TEST_F(ComandiVenditaTest, LoadingTheLastSaleNeverOverwritesRowsKept) {
  Apri([&](FinestraVendita& f) {
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    QAction* carica = f.MainMenu1->findChild<QAction*>(QStringLiteral("UltimaVenditaeffettuata1"));
    ASSERT_NE(carica, nullptr);
    test::Porta().Rispondi(2);
    carica->trigger();
    EXPECT_EQ(Messaggi().last(), QStringLiteral("Confermi la cancellazione di tutte le righe"));
    EXPECT_EQ(Cella(f, KvCodice, 1), QStringLiteral("VITE6"));
    test::Porta().Rispondi(1);
    carica->trigger();
    EXPECT_EQ(ContaRigheUsate(f), 0);
    EXPECT_EQ(Messaggi().last(), QStringLiteral("Ultima Vendita al dettaglio non trovata"));
  });
}

// "Scelta Listino" (F9) with rows offers to price them again; list 2 with the box ticked prices
// the article rows by its price and the list label says so.
TEST_F(ComandiVenditaTest, AnotherPriceListPricesTheRowsAgain) {
  Apri([&](FinestraVendita& f) {
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("2"));
    bool offerto = false;
    test::Porta().gestori[QStringLiteral("TFormListSc")] = [&offerto](QDialog& d) {
      auto& l = static_cast<TFormListSc&>(d);
      offerto = l.CheckBox_Aggiorna->isVisible();
      l.CheckBox_Aggiorna->setChecked(true);
      l.RadioButton[2]->setChecked(true);
      l.BitBtn_OK->click();
    };
    Premi(f, Qt::Key_F9);
    EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormListSc")), 1u);
    EXPECT_TRUE(offerto);
    EXPECT_EQ(f.Stato().ListinoAttivo, 2);
    EXPECT_EQ(f.Label_Listino->text(), QStringLiteral("Prezzo di Vend.2"));
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvPrezzo, 1), CodFormatoPrezzi), 11.00);
    // 2 x 11.00 = 22.00
    EXPECT_DOUBLE_EQ(Numero(Cella(f, KvImporto, 1), CodFormatoImportiRiga()), 22.00);
    AzzeraRigheVendita(f);
  });
}

// "Emetti Fattura" hands the rows to the document editor through the rows clipboard; the editor
// left without saving keeps the sale's rows.
TEST_F(ComandiVenditaTest, EmettiFatturaCancelledKeepsTheRows) {
  Apri([&](FinestraVendita& f) {
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("3"));
    // The new invoice's number window: the person leaves it.
    test::Porta().gestori[QStringLiteral("TFormNumFat")] = [](QDialog& d) { d.reject(); };
    EmettiDocumentoVendita(f, 1);
    EXPECT_EQ(test::Porta().gestoriChiamati.count(QStringLiteral("TFormNumFat")), 1u);
    EXPECT_EQ(ContaRigheUsate(f), 1);
    EXPECT_EQ(Cella(f, KvCodice, 1), QStringLiteral("VITE6"));
    RigheDocumento appunti;
    ASSERT_TRUE(CaricaRigheDaFile(appunti, NomeFileAppunti()));
    ASSERT_EQ(appunti.Conta(), 1);
    EXPECT_EQ(appunti.begin()->REC.CodArt, QStringLiteral("VITE6"));
    EXPECT_DOUBLE_EQ(appunti.begin()->REC.QTA1, 3.0);
    AzzeraRigheVendita(f);
  });
}

// The person reaches the commands by keyboard: Ctrl+Alt+D finds the repeated code, F11 asks
// for the receipt (nothing sent, the rows stay), F8 concludes
// the sale and the stock goes down.
TEST_F(ComandiVenditaTest, KeyboardShortcutsReachTheCommands) {
  Apri([&](FinestraVendita& f) {
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    platform::Griglia& g = *f.Griglia();
    g.setFocus();
    Digita(f, KvCodice, 1, QStringLiteral("VITE6"));
    Digita(f, KvQuantita, 1, QStringLiteral("3"));
    Digita(f, KvCodice, 2, QStringLiteral("VITE6"));
    Premi(f, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_FALSE(Messaggi().isEmpty());
    EXPECT_EQ(Messaggi().last(), QStringLiteral("Articolo (VITE6) duplicato"));
    f.Griglia()->setCurrentCell(2, f.Col(KvCodice));
    NomeVenditaCorrente.clear();
    // F11 opens the receipt window on the sale's rows; the cashier closes it unsent.
    NuovaInterfacciaCassaOk = false;
    int righeScontrino = 0;
    qint64 totaleAtteso = 0;
    porta().gestori["TFormRegCas"] = [&righeScontrino, &totaleAtteso](QDialog& d) {
      righeScontrino = static_cast<TFormRegCas&>(d).Valori.Righe.Conta();
      totaleAtteso = static_cast<TFormRegCas&>(d).Valori.TotaleAttesoCentesimi;
      d.reject();
    };
    Premi(f, Qt::Key_F11);
    EXPECT_EQ(righeScontrino, 2);
    // The sale's total as its label shows it ("Totale 59,54"), in cents.
    EXPECT_EQ(totaleAtteso, 5954);
    EXPECT_FALSE(NomeVenditaCorrente.isEmpty());
    EXPECT_EQ(ContaRigheUsate(f), 2);
    g.setCurrentCell(2, f.Col(KvCodice));
    CancellaRigaVendita(f);
    Premi(f, Qt::Key_F8);
    EXPECT_EQ(ContaRigheUsate(f), 0);
  });
  EXPECT_TRUE(concluse_);
  EXPECT_DOUBLE_EQ(Giacenza("VITE6"), 7.0);
}

}  // namespace
}  // namespace qo
