/*
 * Runs a search over the warehouse journal in a modal window and lets the user total, sort,
 * correct, print or copy what it finds. The entry function builds the window, prepares it and,
 * once it closes, keeps its two dates for the next opening. A search reads the controls into a
 * parameter record, stores the answer in Risultato and fills the grid, the totals page and the
 * print page from it. RigheTrovate, RigaTotaliOk and TrovatoOk, set when the result is shown,
 * drive sorting, printing and correction, so these rely on a search having run.
 */
#include "warehouse/journal_search/journal_search_window.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/stock_movements.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/dialogs/long_description.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/colours.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/grid_print.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/categories.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/search_window.h"
#include "warehouse/journal/journal_entry_editors.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <array>

namespace qo {

// The period of the last closed search window. A null date means nothing is remembered; Prepara
// uses the pair only when both dates are valid, so the two are set and cleared together.
QDate DataDaRicercaPnota;
QDate DataARicercaPnota;

// Makes the next opening without defaults fall back to the first day of the working month instead
// of the remembered period.
void AzzeraStatoRicercaPnota() {
  DataDaRicercaPnota = QDate();
  DataARicercaPnota = QDate();
}

namespace {

using platform::CreaControllo;

// A flat button that looks like a label but can be clicked; the day, month and year captions and
// the two movement headings need the clicked signal that a QLabel lacks.
QToolButton* EtichettaPnw(QWidget* genitore, const char* nome, const QString& testo) {
  auto* b = CreaControllo<QToolButton>(genitore, nome, testo);
  b->setAutoRaise(true);
  return b;
}

QLabel* LabelPnw(QWidget* genitore, const char* nome, const QString& testo = QString()) {
  return CreaControllo<QLabel>(genitore, nome, testo);
}

// Turns the text of a grid cell back into a number. A blank cell gives 0 without reaching
// ConvertiReale; the code must be the format the column was written with, such as CodFormatoPrezzi
// for a price.
double ValoreCellaPnw(const QString& testo, int codice) {
  return testo.trimmed().isEmpty() ? 0.0 : ConvertiReale(testo, codice);
}

// The columns the print centres and right-aligns.
const InsiemeColonne ColonneCentratePnw = Colonne({0, 1, 4, 6, 9, 10, 20, 21, 23, 24});
// These two sets name the same columns as the values 1 (right) and 2 (centre) of the alignment
// table in the constructor, so screen and paper agree. A column that moves has to be changed in
// both places.
const InsiemeColonne ColonneDestrePnw = Colonne({5, 7, 8, 25, 26, 27, 28, 29});
// Selects this window's entry in StampaTabellareScelte, which remembers tabular or text printing,
// and supplies the number in the "Ds_" name given to StampaGriglia.
constexpr int SlotStampaPnw = 5;

// The wait window of a search, closed in every case.
struct AttesaRicercaPnw {
  AttesaRicercaPnw() { ApriMessaggioAttesa(QStringLiteral("Ricerca in Prima Nota Magazzino")); }
  ~AttesaRicercaPnw() { ChiudiMessaggio(); }
};

}  // namespace

// Builds the three pages, the grid and the button panel, and connects the signals last, so that
// filling a list or setting a value during construction starts no handler. The window is not
// usable yet after this: Prepara has to fill the column lists, texts, dates and ticks.
TFormPnMric::TFormPnMric(QWidget* genitore)
    : FinestraModale(genitore, "TFormPnMric", QStringLiteral("Prima Nota Magazzino - Ricerca")) {
  MantieniGeometria();
  // The editor is reached through a stored function, so it can be replaced or left empty;
  // Button_ModClick tests for both. It takes the entry number and the year, and true means the
  // record was changed.
  ModificaRiga = [](int indice, int anno) { return ModificaRecPnotaMag(indice, anno); };
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");

  // --- Page "Seleziona".
  auto* seleziona = CreaControllo<QWidget>(PageControl1, "TabSheet1");
  DateTimePicker1 = platform::CreaCampoData(seleziona, "DateTimePicker1");
  DateTimePicker2 = platform::CreaCampoData(seleziona, "DateTimePicker2");
  ComboBox_Per = CreaControllo<QComboBox>(seleziona, "ComboBox_Per");
  // Filling an empty combo box moves its index from -1 to 0 and emits currentIndexChanged. The
  // slot that sets the dates is connected further down, so this first move leaves the dates alone.
  ComboBox_Per->addItems(VociPeriodo());
  Label7_gg = EtichettaPnw(seleziona, "Label7_gg", QString());
  Label7_mm = EtichettaPnw(seleziona, "Label7_mm", QString());
  Label7_aa = EtichettaPnw(seleziona, "Label7_aa", QString());
  Button_inz = CreaControllo<QPushButton>(seleziona, "Button_inz", QStringLiteral("1/1"));
  Button_inz->setToolTip(QStringLiteral("Dal primo gennaio dell'anno di lavoro"));
  Button_ug = CreaControllo<QPushButton>(seleziona, "Button_ug", QStringLiteral("="));
  Button_ug->setToolTip(QStringLiteral("La data finale uguale a quella iniziale"));
  Button_InzDoc =
      CreaControllo<QPushButton>(seleziona, "Button_InzDoc", QStringLiteral("Ultimi mesi"));
  CheckBox8 = CreaControllo<QCheckBox>(seleziona, "CheckBox8", QStringLiteral("da numero"));
  SpinEdit2 = CreaControllo<QSpinBox>(seleziona, "SpinEdit2");
  // Needed before Prepara sets the upper number to 99999999: a QSpinBox starts with the range 0 to
  // 99 and would cut the value to 99.
  SpinEdit2->setRange(0, 99999999);
  Label7 = LabelPnw(seleziona, "Label7", QStringLiteral("a num."));
  SpinEdit3 = CreaControllo<QSpinBox>(seleziona, "SpinEdit3");
  SpinEdit3->setRange(0, 99999999);

  auto* filtri = CreaControllo<QGroupBox>(seleziona, "GroupBox_Filtri", QStringLiteral(" Filtri "));
  auto* griglia = new QGridLayout(filtri);
  // Addresses of the member pointers, so one loop can create the controls of three filters and
  // still assign the named members. Index i is the same filter in every array: i = 1 gives
  // CheckBox11, ComboBox2, Edit2, CheckBox9, CheckBox18, CheckBox27 and SpeedButton2.
  QCheckBox** interruttori[3] = {&CheckBox10, &CheckBox11, &CheckBox12};
  QComboBox** combo[3] = {&ComboBox1, &ComboBox2, &ComboBox3};
  QLineEdit** testi[3] = {&Edit1, &Edit2, &Edit3};
  QCheckBox** inizia[3] = {&CheckBox1, &CheckBox9, &CheckBox13};
  QCheckBox** contiene[3] = {&CheckBox17, &CheckBox18, &CheckBox19};
  QCheckBox** non[3] = {&CheckBox26, &CheckBox27, &CheckBox28};
  QToolButton** scegli[3] = {&SpeedButton1, &SpeedButton2, &SpeedButton3};
  // Object names, one row for each kind of control in the order used by the loop. They must match
  // the member names: the saved parameters find the check boxes by object name, so a box with a
  // changed name would be skipped when a configuration is saved or loaded.
  const char* nomi[7][3] = {{"CheckBox10", "CheckBox11", "CheckBox12"},
                            {"ComboBox1", "ComboBox2", "ComboBox3"},
                            {"Edit1", "Edit2", "Edit3"},
                            {"CheckBox1", "CheckBox9", "CheckBox13"},
                            {"CheckBox17", "CheckBox18", "CheckBox19"},
                            {"CheckBox26", "CheckBox27", "CheckBox28"},
                            {"SpeedButton1", "SpeedButton2", "SpeedButton3"}};
  for (int i = 0; i < 3; ++i) {
    *interruttori[i] = CreaControllo<QCheckBox>(filtri, nomi[0][i], QString());
    *combo[i] = CreaControllo<QComboBox>(filtri, nomi[1][i]);
    (*combo[i])->setMinimumWidth(200);
    *testi[i] = CreaControllo<QLineEdit>(filtri, nomi[2][i]);
    (*testi[i])->setMinimumWidth(220);
    *scegli[i] = CreaControllo<QToolButton>(filtri, nomi[6][i], QStringLiteral("..."));
    *inizia[i] = CreaControllo<QCheckBox>(filtri, nomi[3][i], QStringLiteral("inizia"));
    *contiene[i] = CreaControllo<QCheckBox>(filtri, nomi[4][i], QStringLiteral("contiene"));
    *non[i] = CreaControllo<QCheckBox>(filtri, nomi[5][i], QStringLiteral("non"));
    // The order here is the order on screen, grid columns 0 to 6. The text box is third, which is
    // why column 2 is the one given the stretch after the loop.
    QWidget* riga[] = {*interruttori[i], *combo[i],    *testi[i], *scegli[i],
                       *inizia[i],       *contiene[i], *non[i]};
    for (int k = 0; k < 7; ++k) griglia->addWidget(riga[k], i, k);
    // A filter text is typed in upper case.
    platform::ScriviInMaiuscolo(*testi[i]);
  }
  griglia->setColumnStretch(2, 1);
  // Starts with two choices; Prepara replaces the list and may add a third. The order matters,
  // because SpeedButtonClick uses the index to choose the archive: customers, suppliers, contacts.
  RadioGroup1 =
      new platform::GruppoRadio(seleziona, "RadioGroup1", QStringLiteral(" Seleziona "),
                                {QStringLiteral("Cliente"), QStringLiteral("Fornitore")}, 3);

  auto* tipi = CreaControllo<QGroupBox>(seleziona, "GroupBox_Tipi", QStringLiteral(" Movimenti "));
  CheckBox_ttAcqu = CreaControllo<QCheckBox>(tipi, "CheckBox_ttAcqu", QStringLiteral("tutti"));
  CheckBox_ttVend = CreaControllo<QCheckBox>(tipi, "CheckBox_ttVend", QStringLiteral("tutti"));
  Label3 = EtichettaPnw(tipi, "Label3", QStringLiteral("Carico/Acquisto"));
  Label4 = EtichettaPnw(tipi, "Label4", QStringLiteral("Scarico/Vendita"));
  CheckBox2 = CreaControllo<QCheckBox>(tipi, "CheckBox2", QStringLiteral("fattura differita (0)"));
  CheckBox3 = CreaControllo<QCheckBox>(tipi, "CheckBox3", QStringLiteral("fattura immediata (1)"));
  CheckBox4 = CreaControllo<QCheckBox>(tipi, "CheckBox4", QStringLiteral("carico manuale (2)"));
  CheckBox5 = CreaControllo<QCheckBox>(tipi, "CheckBox5", QStringLiteral("fattura differita (3)"));
  CheckBox6 = CreaControllo<QCheckBox>(tipi, "CheckBox6", QStringLiteral("fattura immediata (4)"));
  CheckBox7 =
      CreaControllo<QCheckBox>(tipi, "CheckBox7", QStringLiteral("vendita al dettaglio (5)"));
  CheckBox22_p = CreaControllo<QCheckBox>(tipi, "CheckBox22_p", QStringLiteral("produzione (6)"));
  CheckBox23_p = CreaControllo<QCheckBox>(tipi, "CheckBox23_p", QStringLiteral("produzione (7)"));
  CheckBox22_m =
      CreaControllo<QCheckBox>(tipi, "CheckBox22_m", QStringLiteral("sposta merce (12)"));
  CheckBox23_m =
      CreaControllo<QCheckBox>(tipi, "CheckBox23_m", QStringLiteral("sposta merce (13)"));
  CheckBox01_01 =
      CreaControllo<QCheckBox>(tipi, "CheckBox01_01", QStringLiteral("Escludi i Saldi"));
  // The boxes hidden here still hold state. LeggiFiltri reads them, while the user changes the
  // movement kinds through the two "tutti" boxes and the clickable headings. The number in the
  // caption of a kind is its code in CasellaTipo.
  for (QCheckBox* c : {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7,
                       CheckBox22_p, CheckBox23_p, CheckBox22_m, CheckBox23_m, CheckBox01_01})
    c->setVisible(false);
  platform::LayoutFinestra(tipi,
                           {platform::LayoutRiga({Label3, CheckBox_ttAcqu, platform::Elastico{}}),
                            platform::LayoutRiga({Label4, CheckBox_ttVend, platform::Elastico{}})});
  CheckBox_idz =
      CreaControllo<QCheckBox>(seleziona, "CheckBox_idz", QStringLiteral("Solo importi <> 0"));
  CheckBox_Iva =
      CreaControllo<QCheckBox>(seleziona, "CheckBox_Iva", QStringLiteral("IVA compresa"));
  CheckBox21 =
      CreaControllo<QCheckBox>(seleziona, "CheckBox21", QStringLiteral("raggruppa per ..."));
  ComboBox4 = CreaControllo<QComboBox>(seleziona, "ComboBox4");
  ComboBox4->setMinimumWidth(200);
  CheckBox25 =
      CreaControllo<QCheckBox>(seleziona, "CheckBox25", QStringLiteral("Separa i movimenti"));
  CheckBox30 =
      CreaControllo<QCheckBox>(seleziona, "CheckBox30", QStringLiteral("Elenca dati raggruppati"));
  BitBtn1 = CreaControllo<QPushButton>(seleziona, "BitBtn1", QStringLiteral("Chiudi"));
  LayoutPaginaScorrevole(
      seleziona,
      platform::LayoutColonna(
          {platform::LayoutRiga({LabelPnw(seleziona, "Label1", QStringLiteral("dal")),
                                 DateTimePicker1,
                                 LabelPnw(seleziona, "Label2", QStringLiteral("al")),
                                 DateTimePicker2, ComboBox_Per, Label7_gg, Label7_mm, Label7_aa,
                                 Button_inz, Button_ug, Button_InzDoc, platform::Spazio{12},
                                 CheckBox8, SpinEdit2, Label7, SpinEdit3, platform::Elastico{}}),
           platform::LayoutRiga(
               {filtri, platform::LayoutColonna({RadioGroup1, tipi, platform::Elastico{}})}),
           platform::LayoutRiga({CheckBox_idz, CheckBox_Iva, platform::Spazio{12}, CheckBox21,
                                 ComboBox4, CheckBox25, CheckBox30, CheckBox01_01,
                                 platform::Elastico{}, BitBtn1})}));
  PageControl1->addTab(seleziona, QStringLiteral("Seleziona"));

  // --- Page "Totali".
  auto* totali = CreaControllo<QWidget>(PageControl1, "TabSheet2");
  auto* carico =
      CreaControllo<QGroupBox>(totali, "GroupBox1", QStringLiteral(" Carico (acquisti) con ... "));
  auto* gc = new QGridLayout(carico);
  auto* scarico =
      CreaControllo<QGroupBox>(totali, "GroupBox2", QStringLiteral(" Scarico (Vendite) con ... "));
  auto* gs = new QGridLayout(scarico);
  auto* somme = CreaControllo<QGroupBox>(totali, "GroupBox3", QStringLiteral(" Totali "));
  auto* gt = new QGridLayout(somme);
  // Creates an empty right-aligned label for a figure. Its text arrives later from
  // MostraTotaliPnota, which finds the label by the object name passed here.
  const auto valore = [](QWidget* g, const char* nome) {
    QLabel* l = LabelPnw(g, nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(95);
    return l;
  };
  const char* intestazioniCarico[3] = {"Fatture Differite", "Fatture Immediate", "Carico Manuale"};
  // The first three names of each list belong to the loads, the last three to the unloads. With i
  // = 1 the loop puts Label13 and Label24 under the loads, and Label16 and Label27 under the
  // unloads, all in grid column 2.
  const char* nomiQ[6] = {"Label12", "Label13", "Label14", "Label15", "Label16", "Label17"};
  const char* nomiV[6] = {"Label23", "Label24", "Label25", "Label26", "Label27", "Label28"};
  gc->addWidget(LabelPnw(carico, "Label_q1", QStringLiteral("Quantità")), 1, 0);
  gc->addWidget(LabelPnw(carico, "Label_i1", QStringLiteral("Importo")), 2, 0);
  gs->addWidget(LabelPnw(scarico, "Label_q2", QStringLiteral("Quantità")), 1, 0);
  gs->addWidget(LabelPnw(scarico, "Label_i2", QStringLiteral("Importo")), 2, 0);
  for (int i = 0; i < 3; ++i) {
    // The name is a temporary byte array that lives until the end of this statement, so the
    // pointer is good for this call but must not be stored in a variable.
    gc->addWidget(LabelPnw(carico, QStringLiteral("Label_c%1").arg(i).toLatin1().constData(),
                           QLatin1String(intestazioniCarico[i])),
                  0, i + 1, Qt::AlignRight);
    gc->addWidget(valore(carico, nomiQ[i]), 1, i + 1);
    gc->addWidget(valore(carico, nomiV[i]), 2, i + 1);
    const QString titolo =
        i == 2 ? QStringLiteral("Scarico") : QLatin1String(intestazioniCarico[i]);
    // The third heading is named Label11 because Prepara looks it up by that name; the other two
    // headings are not looked up here.
    gs->addWidget(
        LabelPnw(scarico, i == 2 ? "Label11" : (i == 0 ? "Label_s0" : "Label_s1"), titolo), 0,
        i + 1, Qt::AlignRight);
    gs->addWidget(valore(scarico, nomiQ[i + 3]), 1, i + 1);
    gs->addWidget(valore(scarico, nomiV[i + 3]), 2, i + 1);
  }
  gt->addWidget(LabelPnw(somme, "Label_t0", QStringLiteral("Carico")), 0, 1, Qt::AlignRight);
  gt->addWidget(LabelPnw(somme, "Label_t1", QStringLiteral("Vendita")), 0, 2, Qt::AlignRight);
  gt->addWidget(LabelPnw(somme, "Label_t2", QStringLiteral("differenza")), 0, 3, Qt::AlignRight);
  gt->addWidget(LabelPnw(somme, "Label_q3", QStringLiteral("Quantità")), 1, 0);
  gt->addWidget(LabelPnw(somme, "Label_i3", QStringLiteral("Importo")), 2, 0);
  gt->addWidget(valore(somme, "Label19"), 1, 1);
  gt->addWidget(valore(somme, "Label20"), 1, 2);
  gt->addWidget(valore(somme, "Label22"), 1, 3);
  gt->addWidget(valore(somme, "Label30"), 2, 1);
  gt->addWidget(valore(somme, "Label31"), 2, 2);
  gt->addWidget(valore(somme, "Label33"), 2, 3);
  gt->addWidget(LabelPnw(somme, "Label33m"), 2, 4);
  auto* produzione = CreaControllo<QGroupBox>(totali, "GroupBox4", QString());
  auto* gp = new QGridLayout(produzione);
  // One row for the loads and one for the unloads, each with caption, figure and a second text.
  // Prepara writes the captions, and MostraTotaliPnota shows or hides each row of three as a
  // whole.
  const char* nomiProd[2][3] = {{"Label48", "Label51", "Label51_Imp"},
                                {"Label52", "Label49", "Label49_Imp"}};
  for (int i = 0; i < 2; ++i) {
    QLabel* nome = LabelPnw(produzione, nomiProd[i][0]);
    nome->setToolTip(QStringLiteral("Valori non compresi nella differenza degli importi"));
    gp->addWidget(nome, i, 0);
    gp->addWidget(valore(produzione, nomiProd[i][1]), i, 1);
    gp->addWidget(LabelPnw(produzione, nomiProd[i][2]), i, 2);
  }
  auto* analisi =
      CreaControllo<QGroupBox>(totali, "GroupBox5", QStringLiteral(" Analisi dei risultati "));
  // Read as soloTrovate at the next search. The box appears only when the totals view reports
  // periodoMedie.
  CheckBox29 = CreaControllo<QCheckBox>(
      analisi, "CheckBox29",
      QStringLiteral("Considera l’intervallo relativo alle sole registrazioni ricercate"));
  platform::LayoutFinestra(
      analisi, {LabelPnw(analisi, "Label37"), LabelPnw(analisi, "Label41"),
                LabelPnw(analisi, "Label53"), LabelPnw(analisi, "Label54"), CheckBox29});
  BitBtn3 = CreaControllo<QPushButton>(totali, "BitBtn3", QStringLiteral("Chiudi"));
  LayoutPaginaScorrevole(
      totali, platform::LayoutColonna(
                  {platform::LayoutRiga({carico, scarico, somme, produzione}),
                   platform::LayoutRiga(
                       {analisi, platform::LayoutColonna({platform::Elastico{}, BitBtn3})})}));
  PageControl1->addTab(totali, QStringLiteral("Totali"));

  // --- Page "Stampa".
  auto* stampa = CreaControllo<QWidget>(PageControl1, "TabSheet3");
  CheckListBox1 = CreaControllo<QListWidget>(stampa, "CheckListBox1");
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  CheckListBox1->setMinimumWidth(420);
  SpinEdit1 = CreaControllo<QSpinBox>(stampa, "SpinEdit1");
  SpinEdit1->setRange(4, 30);
  CheckBox14 = CreaControllo<QCheckBox>(stampa, "CheckBox14", QStringLiteral("Quantità"));
  CheckBox15 = CreaControllo<QCheckBox>(stampa, "CheckBox15", QStringLiteral("Importi"));
  CheckBox16 = CreaControllo<QCheckBox>(stampa, "CheckBox16", QStringLiteral("Utile"));
  CheckBox20 =
      CreaControllo<QCheckBox>(stampa, "CheckBox20", QStringLiteral("Stampa solo le prime"));
  SpinEdit4 = CreaControllo<QSpinBox>(stampa, "SpinEdit4");
  // A lower limit of 1 keeps a print of "only the first" rows from asking for none.
  SpinEdit4->setRange(1, 99999999);
  SpinEdit4->setValue(10);
  CheckBox31 = CreaControllo<QCheckBox>(stampa, "CheckBox31",
                                        QStringLiteral("Colonne: importo, costo e utile"));
  BitBtn4 = CreaControllo<QPushButton>(stampa, "BitBtn4", QStringLiteral("Stampa"));
  BitBtn5 = CreaControllo<QPushButton>(stampa, "BitBtn5", QStringLiteral("Chiudi"));
  LayoutPaginaScorrevole(
      stampa,
      platform::LayoutRiga(
          {CheckListBox1,
           platform::LayoutColonna(
               {platform::LayoutRiga(
                    {LabelPnw(stampa, "Label_car", QStringLiteral("Carattere di stampa")),
                     SpinEdit1, platform::Elastico{}}),
                platform::LayoutRiga({LabelPnw(stampa, "Label_tot", QStringLiteral("Totali:")),
                                      CheckBox14, CheckBox15, CheckBox16, platform::Elastico{}}),
                platform::LayoutRiga({CheckBox20, SpinEdit4,
                                      LabelPnw(stampa, "Label_righe", QStringLiteral("righe")),
                                      platform::Elastico{}}),
                CheckBox31, platform::Elastico{},
                platform::LayoutRiga({BitBtn4, BitBtn5, platform::Elastico{}})})}));
  PageControl1->addTab(stampa, QStringLiteral("Stampa"));
  PageControl1->setMaximumHeight(300);

  // --- The grid and the tools under it.
  JvSg = new platform::Griglia(this, "JvSg", NumColonnePnMric, 30, 1, 0);
  JvSg->ImpostaModifica(true);
  // 0 aligns left, 1 right and 2 centre, one value for each grid column. The heading row does not
  // follow this table: ColoraCellaPnota centres it when it is drawn.
  const int allineamento[NumColonnePnMric] = {2, 2, 0, 0, 2, 1, 2, 1, 1, 2, 2, 0, 0, 0, 0,
                                              0, 0, 0, 0, 0, 2, 2, 0, 2, 2, 1, 1, 1, 1, 1};
  for (int c = 0; c < NumColonnePnMric; ++c)
    JvSg->ImpostaAllineamento(c, allineamento[c] == 1   ? Qt::AlignRight
                                 : allineamento[c] == 2 ? Qt::AlignHCenter
                                                        : Qt::AlignLeft);
  JvSg->ColoraCella = [this](int c, int r, platform::AspettoCella& a) {
    ColoraCellaPnota(c, r, a);
  };
  // With this policy a right click emits customContextMenuRequested instead of opening a standard
  // menu; the slot connected below builds the column width menu.
  JvSg->setContextMenuPolicy(Qt::CustomContextMenu);
  RichEdit1 = CreaControllo<QTextEdit>(this, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setMaximumWidth(260);
  CheckBox24 = CreaControllo<QCheckBox>(this, "CheckBox24", QStringLiteral("Aiuto"));
  CheckBox24->setVisible(false);
  Label45 = LabelPnw(this, "Label45");
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Ricerca"));
  Button_Mod = CreaControllo<QPushButton>(this, "Button_Mod", QStringLiteral("Modifica Reg."));
  Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  Button_trov = CreaControllo<QPushButton>(this, "Button_trov", QStringLiteral("Trova"));
  Button_succ = CreaControllo<QPushButton>(this, "Button_succ", QStringLiteral("Successivo"));
  // Stays off until a search for text finds something, because "Successivo" continues that search.
  Button_succ->setEnabled(false);
  Button_CpSu = CreaControllo<QPushButton>(this, "Button_CpSu", QStringLiteral("Copia su ..."));
  Button_CpSu->setToolTip(
      QStringLiteral("Copia su file gli articoli visualizzati per poterli successivamente "
                     "richiamare da qualsiasi documento"));
  JvXPButton5 = CreaControllo<QPushButton>(this, "JvXPButton5", QStringLiteral("Memorizza"));
  JvXPButton5->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  JvXPButton6 = CreaControllo<QPushButton>(this, "JvXPButton6", QStringLiteral("Carica"));
  JvXPButton6->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  Button_calc = CreaControllo<QPushButton>(this, "Button_calc", QStringLiteral("Calcolatrice"));
  BitBtn6 = CreaControllo<QPushButton>(this, "BitBtn6", QStringLiteral("Help"));
  auto* pannello = Contenitore(platform::LayoutRiga(
      {BitBtn2, Label45, platform::Elastico{}, Button_Mod, Button_Ordina, Button_trov, Button_succ,
       Button_CpSu, JvXPButton5, JvXPButton6, Button_calc, BitBtn6}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {PageControl1, platform::LayoutRiga({JvSg, RichEdit1}), pannello});
  resize(1240, 740);

  // --- Events.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // The three closing buttons do the same thing, one on each page. The dialog result is not read
  // by ApriRicercaPnotaMagazzino, which keeps the dates however the window is closed.
  for (QPushButton* b : {BitBtn1, BitBtn3, BitBtn5})
    connect(b, &QPushButton::clicked, this, &QDialog::accept);
  for (QCheckBox* c : {CheckBox8, CheckBox10, CheckBox11, CheckBox12})
    connect(c, &QCheckBox::clicked, this, [this] { MostraControlliFiltro(); });
  // The chosen column decides whether the filter offers a lookup button and whether the customer
  // or supplier choice is shown, so each change of column recomputes the visibility.
  for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { MostraControlliFiltro(); });
  connect(CheckBox_ttAcqu, &QCheckBox::clicked, this, [this] {
    TuttiTipiClick(true);
    MostraControlliFiltro();
  });
  connect(CheckBox_ttVend, &QCheckBox::clicked, this, [this] {
    TuttiTipiClick(false);
    MostraControlliFiltro();
  });
  connect(Label3, &QToolButton::clicked, this, [this] { InvertiTipiClick(true); });
  connect(Label4, &QToolButton::clicked, this, [this] { InvertiTipiClick(false); });
  // Correction works on single movements, so switching the grouping also has to show or hide the
  // correction button.
  connect(CheckBox21, &QCheckBox::clicked, this, [this] {
    MostraControlliFiltro();
    AggiornaPulsanteModifica();
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButtonClick(0); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButtonClick(1); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButtonClick(2); });
  connect(Label7_gg, &QToolButton::clicked, this,
          [this] { ImpostaPeriodoDate(*DateTimePicker1, *DateTimePicker2, 1); });
  connect(Label7_mm, &QToolButton::clicked, this,
          [this] { ImpostaPeriodoDate(*DateTimePicker1, *DateTimePicker2, 2); });
  connect(Label7_aa, &QToolButton::clicked, this,
          [this] { ImpostaPeriodoDate(*DateTimePicker1, *DateTimePicker2, 3); });
  connect(ComboBox_Per, &QComboBox::currentIndexChanged, this,
          [this] { ImpostaPeriodoDaCombo(*DateTimePicker1, *DateTimePicker2, *ComboBox_Per, 0); });
  connect(Button_inz, &QPushButton::clicked, this,
          [this] { DateTimePicker1->setDate(QDate(AnnoLavoro, 1, 1)); });
  connect(Button_ug, &QPushButton::clicked, this,
          [this] { DateTimePicker2->setDate(DateTimePicker1->date()); });
  // The same period that Prepara sets when opened with defaults: from the first day of the month
  // computed by InizioUltimiMesiPnota to 31 December of the working year, even if that day is
  // still to come.
  connect(Button_InzDoc, &QPushButton::clicked, this, [this] {
    int mese = 0, anno = 0;
    InizioUltimiMesiPnota(MesiAnalisiPnotaMag, MeseLavoro, AnnoLavoro, mese, anno);
    DateTimePicker1->setDate(QDate(anno, mese, 1));
    DateTimePicker2->setDate(QDate(AnnoLavoro, 12, 31));
  });
  // Moving to another cell drops the highlight of the last text found and repaints. The text
  // search itself moves the current cell and so passes through here, which is why the two search
  // buttons store the found position only after the search has returned.
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] {
    CaricaAiutoColonna();
    AggiornaPulsanteModifica();
    rigaTrovata_ = colonnaTrovata_ = -1;
    JvSg->viewport()->update();
  });
  connect(JvSg, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { MostraMenuColonne(p); });
  connect(Button_Mod, &QPushButton::clicked, this, [this] { Button_ModClick(); });
  connect(Button_calc, &QPushButton::clicked, this, [] { ApriCalcolatrice(QString(), false); });
  connect(BitBtn6, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("magazzino\\ricerca_pnota.html")); });
  // A click is the user's choice, so it updates the shared HelpVisibileOk flag. The help text is
  // then reloaded, because CaricaAiutoColonna does nothing while the flag is off and the pane may
  // show an earlier column.
  connect(CheckBox24, &QCheckBox::clicked, this, [this] {
    HelpVisibileOk = CheckBox24->isChecked();
    RichEdit1->setVisible(HelpVisibileOk);
    CaricaAiutoColonna();
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { StampaRicercaPnota(); });
  connect(Button_CpSu, &QPushButton::clicked, this, [this] { CopiaArticoliSuLista(); });
  connect(JvXPButton5, &QPushButton::clicked, this, [this] { SalvaParametriRicercaPnota(); });
  connect(JvXPButton6, &QPushButton::clicked, this, [this] { CaricaParametriRicercaPnota(); });
  // Sorting moves rows, so a stored found position would mark the wrong one and is dropped first.
  // The row bounds are 1 and RigheTrovate: with 40 rows found, the totals in row 41 stay at the
  // bottom. With fewer than two rows there is nothing to sort.
  connect(Button_Ordina, &QPushButton::clicked, this, [this] {
    rigaTrovata_ = colonnaTrovata_ = -1;
    if (RigheTrovate < 2) return;
    const int colonna = std::max(0, JvSg->currentColumn());
    // These columns are compared as numbers, because as text "10" would come before "9". Column 1
    // has a flag of its own in the call, and the remaining columns are passed with neither flag.
    const bool numero = colonna == 0 || colonna == 5 || colonna == 7 || colonna == 8 ||
                        colonna == 9 || (colonna >= 24 && colonna <= 28);
    OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                    RigheTrovate, 2, numero ? 1 : 0, colonna == 1 ? 1 : 0, false);
  });
  // The last row searched is at least 1, so an empty grid still gives a valid range. The result is
  // kept in the enabled state of "Successivo", from which the found row and column are derived: -1
  // when nothing was found.
  connect(Button_trov, &QPushButton::clicked, this, [this] {
    Button_succ->setEnabled(CercaFraseGrigliaJv(true, *JvSg, 1, std::max(1, RigheRiempite())));
    rigaTrovata_ = Button_succ->isEnabled() ? JvSg->currentRow() : -1;
    colonnaTrovata_ = Button_succ->isEnabled() ? JvSg->currentColumn() : -1;
  });
  connect(Button_succ, &QPushButton::clicked, this, [this] {
    Button_succ->setEnabled(CercaFraseGrigliaJv(false, *JvSg, 1, std::max(1, RigheRiempite())));
    rigaTrovata_ = Button_succ->isEnabled() ? JvSg->currentRow() : -1;
    colonnaTrovata_ = Button_succ->isEnabled() ? JvSg->currentColumn() : -1;
  });
}

// Maps a movement kind to its box. Codes 8 to 11 and any other value give nullptr, and the callers
// here use the result without a test, so a loop over kinds must stay within 0 to 7, 12 and 13.
QCheckBox* TFormPnMric::CasellaTipo(int tipo) const {
  switch (tipo) {
    case 0:
      return CheckBox2;
    case 1:
      return CheckBox3;
    case 2:
      return CheckBox4;
    case 3:
      return CheckBox5;
    case 4:
      return CheckBox6;
    case 5:
      return CheckBox7;
    case 6:
      return CheckBox22_p;
    case 7:
      return CheckBox23_p;
    case 12:
      return CheckBox22_m;
    case 13:
      return CheckBox23_m;
  }
  return nullptr;
}

// Writes the heading row. In a grouped result price and cost are averages and are titled so,
// except for the column that is itself the group: grouping by price keeps the normal price title
// and renames only the cost.
void TFormPnMric::ImpostaTitoliGriglia(bool raggruppato, int g) {
  QStringList titoli = TitoliColonnePnota();
  if (raggruppato && g != ColPnPrezzo) titoli[ColPnPrezzo] = QStringLiteral("Prezzo Medio");
  if (raggruppato && g != ColPnCosto) titoli[ColPnCosto] = QStringLiteral("Costo Medio");
  JvSg->Modello().ImpostaRiga(0, titoli);
}

// Brings the window to its starting state and must run after construction and before it is shown.
// The article code goes to filter 1 and the customer or supplier to filter 3; a filter is switched
// on only if its text is not empty. The last calls recompute visibility from the values set above,
// so new settings belong before them.
void TFormPnMric::Prepara(const QString& codice, const QString& cliFor, bool conPredefiniti,
                          std::optional<int> tipoDoc) {
  if (ContatoreCategorie == 0) CaricaCategorie(false);
  ImpostaTitoliGriglia(false, ColPnCodice);
  const QStringList voci = VociColonneFiltroPnota(TitoliColonnePnota());
  for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4}) {
    // Clearing and refilling changes the current index several times. The blocker keeps the filter
    // lists from running MostraControlliFiltro on half-filled lists.
    const QSignalBlocker blocco(c);
    c->clear();
    c->addItems(voci);
  }
  ComboBox1->setCurrentIndex(0);
  // Positions in the list returned by VociColonneFiltroPnota, not grid column numbers. Filter 3
  // receives the customer or supplier text, so a change in the order of that list has to be
  // carried over here.
  ComboBox2->setCurrentIndex(8);
  ComboBox3->setCurrentIndex(9);
  ComboBox4->setCurrentIndex(0);
  setWindowTitle(PrefissoFinestre + QStringLiteral("Movimentazione Servizi - Ricerca"));
  // Together with the next line this spans the whole range from the first entry number, so
  // switching on "da numero" excludes nothing until the user narrows it.
  SpinEdit2->setValue(1);
  SpinEdit3->setValue(99999999);
  // The period has three sources: the last months when defaults are asked for, otherwise the dates
  // of the previous window if both are valid, otherwise the first of the working month. With
  // working month 5 and year 2024 the last case gives 1 May to 31 December 2024. Only the first
  // case sets the VAT box, from the document type; the others leave it as it was built.
  if (conPredefiniti) {
    int mese = 0, anno = 0;
    InizioUltimiMesiPnota(MesiAnalisiPnotaMag, MeseLavoro, AnnoLavoro, mese, anno);
    DateTimePicker1->setDate(QDate(anno, mese, 1));
    DateTimePicker2->setDate(QDate(AnnoLavoro, 12, 31));
    CheckBox_Iva->setChecked(PrezziIvaInclusa(TipoDocRicercaPnota(tipoDoc)));
  } else if (DataDaRicercaPnota.isValid() && DataARicercaPnota.isValid()) {
    DateTimePicker1->setDate(DataDaRicercaPnota);
    DateTimePicker2->setDate(DataARicercaPnota);
  } else {
    DateTimePicker1->setDate(QDate(AnnoLavoro, MeseLavoro, 1));
    DateTimePicker2->setDate(QDate(AnnoLavoro, 12, 31));
  }
  Edit1->setText(codice);
  Edit2->clear();
  Edit3->setText(cliFor);
  for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 12, 13}) CasellaTipo(k)->setChecked(true);
  CheckBox_ttAcqu->setChecked(true);
  CheckBox_ttVend->setChecked(true);
  CheckBox17->setChecked(true);
  CheckBox18->setChecked(true);
  CheckBox19->setChecked(true);
  CheckBox25->setChecked(true);
  CheckBox29->setChecked(true);
  CheckBox8->setChecked(false);
  // An empty code leaves the filter off, so opening the window without arguments searches all
  // articles.
  CheckBox10->setChecked(TestoNonVuoto(codice));
  CheckBox11->setChecked(false);
  CheckBox12->setChecked(TestoNonVuoto(cliFor));
  CheckBox14->setChecked(true);
  CheckBox15->setChecked(true);
  CheckBox16->setChecked(true);
  const bool produzione = ProduzioneAttiva();
  // These captions have no member pointer: the object name given in the constructor is the only
  // link, and the result is used without a null test, so both names must change together.
  findChild<QLabel*>(QStringLiteral("Label48"))
      ->setText(produzione ? QStringLiteral("Carico da Produzione")
                           : QStringLiteral("Carico Magazzino"));
  findChild<QLabel*>(QStringLiteral("Label52"))
      ->setText(produzione ? QStringLiteral("Scarico per Prod.")
                           : QStringLiteral("Scarico Magazzino"));
  findChild<QLabel*>(QStringLiteral("Label11"))->setText(QStringLiteral("Scarico"));
  // The third choice exists only with the additional archives active. The list is replaced before
  // index 0 is selected, so the selection refers to the new choices.
  QStringList voci3 = {QStringLiteral("Cliente"), QStringLiteral("Fornitore")};
  if (ArchiviAggiuntiviAttivi()) voci3 << QStringLiteral("Altro ...");
  RadioGroup1->ImpostaVoci(voci3);
  RadioGroup1->ImpostaItemIndex(0);
  // The print page: the headers, then the saved mask.
  CheckListBox1->clear();
  const QStringList titoli = TitoliColonnePnota();
  const std::vector<bool> stampate = ColonneMascheraPnota(ColonnePnotaMagRicerca, NumColonnePnMric);
  for (int c = 0; c < NumColonnePnMric; ++c) {
    auto* voce = new QListWidgetItem(titoli.at(c), CheckListBox1);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(stampate[std::size_t(c)] ? Qt::Checked : Qt::Unchecked);
  }
  SpinEdit1->setValue(DimensioneCarattereTab);
  // Printing is enabled by the first search; until then there are no rows or totals to print.
  BitBtn4->setEnabled(false);
  // The grid empty, the filters read and the totals all zero.
  JvSg->Modello().Svuota(1, 0);
  Risultato = RisultatoRicercaPnota();
  MostraTotaliPnota();
  Label45->setVisible(false);
  PageControl1->setCurrentIndex(0);
  CheckBox24->setChecked(HelpVisibileOk);
  RichEdit1->setVisible(HelpVisibileOk);
  CaricaAiutoColonna();
  // The three captions show the working day, month and year. Each is also a button that sets both
  // dates through ImpostaPeriodoDate, with 1, 2 or 3 saying which of the three was clicked.
  Label7_gg->setText(u' ' + NumeroDueCifre(GiornoLavoro) + u' ');
  Label7_mm->setText(NomeMese(MeseLavoro));
  Label7_aa->setText(QString::number(AnnoLavoro));
  MostraControlliFiltro();
  AggiornaPulsanteModifica();
}

// Column widths are read under the key "JvSg_PnMric", the same key the column menu saves and
// deletes. A different spelling in one place would separate saved widths from loaded ones.
void TFormPnMric::FormShow() {
  ImpostaAspettoGrigliaJv(*JvSg);
  LoadColJvSg(*JvSg, QStringLiteral("JvSg_PnMric"));
}

void TFormPnMric::closeEvent(QCloseEvent* evento) {
  FinestraModale::closeEvent(evento);
}

// Loads the help for the current column, or for column 0 when no cell is current and the grid
// answers -1.
void TFormPnMric::CaricaAiutoColonna() {
  if (!HelpVisibileOk || RichEdit1 == nullptr) return;
  CaricaInfoRtf(RichEdit1, true, QStringLiteral("FormPnMric"), std::max(0, JvSg->currentColumn()));
}

// Recomputes the visibility of the filter and grouping controls from the current ticks and columns
// alone, so it can be called at any time and as often as needed. Filters open one after the other:
// with only filter 1 on, the switch of filter 2 appears and that of filter 3 stays hidden. A
// filter that is on keeps its own switch visible even if the one before it is off.
void TFormPnMric::MostraControlliFiltro() {
  const bool numero = CheckBox8->isChecked();
  SpinEdit2->setVisible(numero);
  Label7->setVisible(numero);
  SpinEdit3->setVisible(numero);
  QCheckBox* sw[3] = {CheckBox10, CheckBox11, CheckBox12};
  QComboBox* co[3] = {ComboBox1, ComboBox2, ComboBox3};
  QLineEdit* ed[3] = {Edit1, Edit2, Edit3};
  QCheckBox* in[3] = {CheckBox1, CheckBox9, CheckBox13};
  QCheckBox* ct[3] = {CheckBox17, CheckBox18, CheckBox19};
  QCheckBox* nn[3] = {CheckBox26, CheckBox27, CheckBox28};
  QToolButton* sb[3] = {SpeedButton1, SpeedButton2, SpeedButton3};
  bool parte = false;
  for (int i = 0; i < 3; ++i) {
    const bool on = sw[i]->isChecked();
    // The switch of filter 2 (3) shows when filter 1 (2) or itself is on.
    sw[i]->setVisible(i == 0 || sw[i - 1]->isChecked() || on);
    // Filter 1 keeps its column "Codice"; its combo shows with it as the others do.
    co[i]->setVisible(on && i > 0);
    for (QWidget* w : std::initializer_list<QWidget*>{ed[i], in[i], ct[i], nn[i]})
      w->setVisible(on);
    // The lookup button is offered only for columns that have something to choose from. This list
    // of columns has to be kept in step with the branches of SpeedButtonClick, where a column
    // without a branch leaves the text unchanged.
    const int colonna = ColonnaVoceFiltroPnota(co[i]->currentText());
    sb[i]->setVisible(
        on && (colonna == 2 || colonna == 3 || (colonna >= 11 && colonna <= 18) || colonna == 21));
    // One active filter on this column is enough to show the choice between customer and supplier,
    // which all three filters share.
    if (on && colonna == ColPnParte) parte = true;
  }
  RadioGroup1->setVisible(parte);
  const bool gruppo = CheckBox21->isChecked();
  ComboBox4->setVisible(gruppo);
  CheckBox25->setVisible(gruppo);
  CheckBox30->setVisible(gruppo);
  CheckBox21->setText(gruppo ? QStringLiteral("raggruppa per")
                             : QStringLiteral("raggruppa per ..."));
}

namespace {

// The movement kinds of the loads and purchases (carichi) or of the unloads and sales, which
// their "tutti" box and their label switch together. Arrays that outlive the loop: an
// initializer_list chosen by ?: would leave the loop reading a list already gone.
const std::array<int, 5>& TipiDelGruppo(bool carichi) {
  // No kind is in both lists, and together they are the ten codes that CasellaTipo knows. A new
  // kind needs an entry here, a box there and a place in the loops that list the kinds.
  static constexpr std::array<int, 5> kCarichi = {0, 1, 2, 6, 12};
  static constexpr std::array<int, 5> kScarichi = {3, 4, 5, 7, 13};
  return carichi ? kCarichi : kScarichi;
}

}  // namespace

// The clicked signal arrives after the box has changed, so isChecked is already the new state.
// Switching "tutti" off clears the five kinds of its group, which can then be switched back on
// through the heading.
void TFormPnMric::TuttiTipiClick(bool carichi) {
  const QCheckBox* tutti = carichi ? CheckBox_ttAcqu : CheckBox_ttVend;
  if (tutti->isChecked()) return;  // switched on: the next search sets the kinds
  for (int k : TipiDelGruppo(carichi)) CasellaTipo(k)->setChecked(false);
}

// The first kind of the group decides for all five, so a mixed group becomes uniform: with kind 0
// on and kind 1 off, a click switches all the loads off. The "tutti" box is left as it is.
void TFormPnMric::InvertiTipiClick(bool carichi) {
  const bool stato = !CasellaTipo(carichi ? 0 : 3)->isChecked();
  for (int k : TipiDelGruppo(carichi)) CasellaTipo(k)->setChecked(stato);
}

// Opens the choice that suits the filter's column and writes the answer into its text box. Filter
// 1 is tied to the article code, so its combo is not consulted. The text changes only when ok is
// true; a cancelled choice keeps what was typed.
void TFormPnMric::SpeedButtonClick(int filtro) {
  QComboBox* co[3] = {ComboBox1, ComboBox2, ComboBox3};
  QLineEdit* ed[3] = {Edit1, Edit2, Edit3};
  const int colonna = filtro == 0 ? ColPnCodice : ColonnaVoceFiltroPnota(co[filtro]->currentText());
  QLineEdit* e = ed[filtro];
  QString scelto = e->text();
  bool ok = false;
  if (colonna == ColPnCodice || colonna == ColPnDescrizione) {
    ok = ScegliElementoArchivio(colonna == ColPnCodice ? 1 : 3, ArchivioArticoli, e->text(), scelto,
                                false);
  } else if (colonna == ColPnParte || colonna == ColPnCap) {
    RecArchivio* archivi[3] = {ArchivioClienti, ArchivioFornitori, ArchivioContatti};
    // A radio group with no selection gives a negative index, which becomes 0, the customers; the
    // upper limit keeps the index inside the three archives.
    const int i = std::clamp(RadioGroup1->ItemIndex(), 0, 2);
    ok = ScegliElementoArchivio(1, archivi[i], e->text(), scelto, false);
  } else if (colonna >= ColPnCategoria0 && colonna <= ColPnCategoria0 + 6) {
    // The value table of the article fields 16-19 or of the customer fields 22-24.
    const bool articolo = colonna <= ColPnCategoria0 + 3;
    // The first four category columns map to article fields 16 to 19 and the next three to
    // customer fields 22 to 24. Offset 2 gives 16 + 2 = 18; offset 5 gives 22 + (5 - 4) = 23.
    const int campo =
        articolo ? 16 + (colonna - ColPnCategoria0) : 22 + (colonna - ColPnCategoria0 - 4);
    RecArchivio* archivio = articolo ? ArchivioArticoli : ArchivioClienti;
    QString risultato;
    // Without an archive the result stays empty, ok becomes false and the filter text is not
    // touched.
    if (archivio != nullptr) ScegliValoreCampo(archivio, e->text(), true, risultato, campo);
    ok = !risultato.trimmed().isEmpty();
    // Only the part before the first bar is the value: "A12|Bolts" puts A12 in the filter.
    scelto = risultato.section(u'|', 0, 0);
  }
  // Trimmed and in upper case like typed text, so a chosen value and a typed one compare alike.
  if (ok) e->setText(scelto.trimmed().toUpper());
}

// Takes a snapshot of the controls as a plain record, so the search itself does not depend on the
// window. It changes no control; the filter texts are normalised in the record, and BitBtn2Click
// writes the same form back to the boxes.
ParametriCercaPnota TFormPnMric::LeggiFiltri() const {
  ParametriCercaPnota p;
  const QDate da = DateTimePicker1->date(), a = DateTimePicker2->date();
  p.daGiorno = da.day();
  p.daMese = da.month();
  p.daAnno = da.year();
  p.aGiorno = a.day();
  p.aMese = a.month();
  p.aAnno = a.year();
  // The kind code is used directly as an index, so positions 8 to 11 are not written here and keep
  // the value the record was built with.
  for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 12, 13})
    p.tipo[std::size_t(k)] = CasellaTipo(k)->isChecked();
  p.tuttiCarichi = CheckBox_ttAcqu->isChecked();
  p.tuttiVendite = CheckBox_ttVend->isChecked();
  p.soloImporti = CheckBox_idz->isChecked();
  p.escludiSaldi = CheckBox01_01->isChecked();
  p.ivaCompresa = CheckBox_Iva->isChecked();
  p.numeroAttivo = CheckBox8->isChecked();
  p.numeroDa = SpinEdit2->value();
  p.numeroA = SpinEdit3->value();
  const QCheckBox* sw[3] = {CheckBox10, CheckBox11, CheckBox12};
  const QComboBox* co[3] = {ComboBox1, ComboBox2, ComboBox3};
  const QLineEdit* ed[3] = {Edit1, Edit2, Edit3};
  const QCheckBox* in[3] = {CheckBox1, CheckBox9, CheckBox13};
  const QCheckBox* ct[3] = {CheckBox17, CheckBox18, CheckBox19};
  const QCheckBox* nn[3] = {CheckBox26, CheckBox27, CheckBox28};
  for (int i = 0; i < 3; ++i) {
    FiltroTestoPnota& f = p.filtri[std::size_t(i)];
    f.attivo = sw[i]->isChecked();
    f.colonna = ColonnaVoceFiltroPnota(co[i]->currentText());
    f.testo = ed[i]->text().trimmed().toUpper();
    f.inizia = in[i]->isChecked();
    f.contiene = ct[i]->isChecked();
    f.non = nn[i]->isChecked();
  }
  p.raggruppa = CheckBox21->isChecked();
  p.colonnaGruppo = ColonnaVoceFiltroPnota(ComboBox4->currentText());
  p.separa = CheckBox25->isChecked();
  p.elenca = CheckBox30->isChecked();
  p.soloTrovate = CheckBox29->isChecked();
  return p;
}

// Runs the whole search: reads the filters, settles the movement kinds, searches, shows rows and
// totals and prepares the print page. The button is off meanwhile, so a click cannot start a
// second search while this one or one of its messages is open.
void TFormPnMric::BitBtn2Click() {
  BitBtn2->setEnabled(false);
  {
    // The block around this object decides how long the wait window stays: it closes at the brace
    // below, before the button states, the focus and the column widths are handled.
    AttesaRicercaPnw attesa;
    // "tutti" switched on sets its kinds at the search.
    ParametriCercaPnota p = LeggiFiltri();
    // This must come before the search and before the boxes are set again: it changes the kinds in
    // the record, and the loop below copies them back, so the boxes show what was really searched.
    ApplicaTuttiTipiPnota(p, ProduzioneAttiva());
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 12, 13})
      CasellaTipo(k)->setChecked(p.tipo[std::size_t(k)]);
    // The filter state: the texts trimmed and in upper case back in their boxes.
    for (QLineEdit* e : {Edit1, Edit2, Edit3}) e->setText(e->text().trimmed().toUpper());
    // Turns each date into one number that keeps calendar order, since no month has more than 31
    // days and 12 x 31 is 372. Leaving the year out, 31 January gives 31 + 31 = 62 and 1 February
    // gives 62 + 1 = 63; 31 December gives 403, and 1 January of the next year 404.
    if (p.aAnno * 372 + p.aMese * 31 + p.aGiorno < p.daAnno * 372 + p.daMese * 31 + p.daGiorno)
      MostraErrore(QStringLiteral("Intervallo errato"));
    // The grid is emptied before Risultato is replaced, because the rows of an ungrouped search
    // are read from Risultato each time they are drawn.
    JvSg->Modello().Svuota(1, 0);
    rigaTrovata_ = colonnaTrovata_ = -1;
    ImpostaTitoliGriglia(p.raggruppa, p.colonnaGruppo);
    Risultato = CercaMovimentiPnota(p);
    cercata_ = true;
    // Has to run before the lines below that use RigaTotaliOk and RigheTrovate, which it takes
    // from the new result.
    MostraRisultato();
    // A year that cannot be opened does not cancel the search: the rows of the other years are
    // already on screen, and the user is told which year they lack.
    for (int anno : Risultato.anniNonAperti)
      Avvisa(QStringLiteral("Attenzione: la Prima Nota Magazzino dell'anno ") +
             QString::number(anno) +
             QStringLiteral(
                 " non può essere aperta: i suoi movimenti non sono compresi nella ricerca"));
    for (const QString& f : Risultato.fileDanneggiati)
      MostraErrore(QStringLiteral("Errore nella lettura di ") + f +
                   QStringLiteral(": i movimenti seguenti non sono compresi nella ricerca"));
    if (p.raggruppa) {
      // Only the group column and the amounts are printed after a grouped search.
      const std::vector<bool> v = ColonneStampaRaggruppatePnota(p.colonnaGruppo, NumColonnePnMric);
      // Both limits are checked because the list box and the column vector are filled separately.
      for (int c = 0; c < CheckListBox1->count() && c < NumColonnePnMric; ++c)
        CheckListBox1->item(c)->setCheckState(v[std::size_t(c)] ? Qt::Checked : Qt::Unchecked);
      CheckBox14->setChecked(false);
      CheckBox15->setChecked(false);
      CheckBox16->setChecked(false);
      // Ticked only when there is a totals row and the print is not limited to the first rows, the
      // same conditions under which StampaRicercaPnota prints that row.
      CheckBox31->setChecked(RigaTotaliOk && !CheckBox20->isChecked());
    }
    MostraTotaliPnota();
  }
  BitBtn4->setEnabled(true);
  // After a grouped search the correction stays off until the window opens again.
  if (CheckBox21->isChecked()) modificaAbilitata_ = false;
  AggiornaPulsanteModifica();
  JvSg->setFocus();
  // Measuring text is slow on long lists, so at most 1000 rows are considered. 40 movements with a
  // totals row give 41 rows; 5000 movements give 1000. When MarcaColonne answers 1 the widths are
  // left alone.
  if (MarcaColonne(*JvSg) != 1)
    AdattaColonneGrigliaJv(*JvSg, 0, NumColonnePnMric - 1, 0,
                           std::min(1000, RigheTrovate + (RigaTotaliOk ? 1 : 0)), -1, 0, false);
  BitBtn2->setEnabled(true);
}

// Shows Risultato in the grid and sets the three shared values the other commands rely on. Row 0
// holds the headings, rows 1 to n the result and row n + 1 the totals, if any. A grouped result
// arrives as finished text, a plain one as records turned into text on demand.
void TFormPnMric::MostraRisultato() {
  const RisultatoRicercaPnota& r = Risultato;
  const int n = r.Righe();
  RigheTrovate = n;
  RigaTotaliOk = r.rigaTotali;
  TrovatoOk = n > 0;
  platform::AggiornamentoGriglia blocco(*JvSg);
  // At least 30 rows keep an empty grid from looking cut off. Otherwise the count covers the
  // headings, n rows, the totals and one blank row: 40 movements give 43 rows, numbered 0 to 42.
  JvSg->setRowCount(std::max(30, n + 3));
  if (r.raggruppato) {
    for (int i = 0; i < n; ++i) JvSg->Modello().ImpostaRiga(i + 1, r.gruppi[std::size_t(i)]);
  } else if (n > 0) {
    // The rows are made when shown: a search of many movements writes no text for them.
    const bool iva = CheckBox_Iva->isChecked();
    // Grid row 1 corresponds to movement 0. The VAT choice is copied into the function, so rows
    // drawn later keep the choice made at the search even if the box changes. Risultato is read
    // through the window, so its vectors must not shrink while these rows are shown.
    JvSg->Modello().ImpostaFonte(1, n, 0, [this, iva](int colonna, int i) {
      const MovimentoTrovatoPnota& m = Risultato.movimenti[std::size_t(i)];
      // The running quantity depends on the movements before it, not on this record alone, so it
      // is read from its own vector, which must be as long as the list of movements.
      if (colonna == ColPnProgressivo)
        return FormattaNumero(CodFormatoQuantita, true, Risultato.progressivo[std::size_t(i)]);
      return CellaRigaMovimento(m.rec, colonna, iva, m.importo, m.costo, m.quantita);
    });
  }
  if (r.rigaTotali) JvSg->Modello().ImpostaRiga(n + 1, r.celleTotali);
  Label45->setText(TestoRisultatoPnota(n));
  Label45->setVisible(true);
}

// Counts the filled rows from the top and stops at the first one whose columns 0 and 1 are both
// blank. Rows 1 to 3 filled and row 4 blank give 3; an empty grid gives 0. The last grid row is
// never counted, and a totals row counts only if it has text in one of those two columns.
int TFormPnMric::RigheRiempite() const {
  int r = 1;
  while (r < JvSg->rowCount() - 1 &&
         (!JvSg->Cella(0, r).trimmed().isEmpty() || !JvSg->Cella(1, r).trimmed().isEmpty()))
    ++r;
  return r - 1;
}

// Writes the texts of the totals into the labels named by the keys of the view; a key without a
// label is skipped. It can be called again after Risultato.totali changes, as Button_ModClick does
// after a correction.
void TFormPnMric::MostraTotaliPnota() {
  const VistaTotaliPnota v = TestiTotaliPnota(Risultato.totali, ProduzioneAttiva());
  for (auto it = v.testi.cbegin(); it != v.testi.cend(); ++it)
    if (auto* l = findChild<QLabel*>(it.key())) l->setText(it.value());
  for (const char* n : {"Label48", "Label51", "Label51_Imp"})
    findChild<QLabel*>(QLatin1String(n))->setVisible(v.produzioneCarico);
  for (const char* n : {"Label52", "Label49", "Label49_Imp"})
    findChild<QLabel*>(QLatin1String(n))->setVisible(v.produzioneScarico);
  CheckBox29->setVisible(v.periodoMedie);
}

// Correction is offered only for a single movement: there must be a result, no grouping now or in
// an earlier search of this window, and a row below the headings with both date and number. The
// flag is kept as well as the button state, because Button_ModClick tests it.
void TFormPnMric::AggiornaPulsanteModifica() {
  const int riga = JvSg->currentRow();
  modificaVisibile_ = TrovatoOk && modificaAbilitata_ && !CheckBox21->isChecked() && riga >= 1 &&
                      !JvSg->Cella(ColPnData, riga).trimmed().isEmpty() &&
                      !JvSg->Cella(ColPnNumero, riga).trimmed().isEmpty();
  Button_Mod->setVisible(modificaVisibile_);
}

// Lets the user edit the journal entry of the current row, then brings totals and row up to date
// without a new search. Number and year identify the record and are both read back from the cells;
// if either is unreadable, or the editor reports no change, the method stops with totals and grid
// untouched.
void TFormPnMric::Button_ModClick() {
  if (!modificaVisibile_ || !ModificaRiga) return;
  const int riga = JvSg->currentRow();
  int g = 0, m = 0, a = 0;
  if (!LeggiData(JvSg->Cella(ColPnData, riga), g, m, a)) {
    MostraErrore(QStringLiteral("Anno di prima nota non corretto"));
    return;
  }
  // The cell may carry a '^' besides the number, so only the digits are kept: "123^" gives 123.
  // With no digits the number is 0 and is refused below, without calling the conversion.
  const QString cifre = EstraiCifre(JvSg->Cella(ColPnNumero, riga));
  const int numero = cifre.isEmpty() ? 0 : ConvertiInteroAvvisa(cifre);
  if (numero < 1) {
    MostraErrore(QStringLiteral("N. di prima nota non corretto"));
    return;
  }
  if (!ModificaRiga(numero, a)) return;
  // The old row leaves the totals as the grid shows it, the changed record enters them.
  const auto cella = [this, riga](int c) { return JvSg->Cella(c, riga); };
  // Must run before the cells are rewritten below, since the row is the only place here that still
  // has the old values. Each cell is read with the format code of its own column, and the kind is
  // the leading number of the type cell.
  TogliTotaliPnota(Risultato.totali, NumeroPrimaParola(cella(ColPnTipo)),
                   ValoreCellaPnw(cella(ColPnSconto), CodFormatoPerc),
                   ValoreCellaPnw(cella(ColPnCosto), CodFormatoCosti),
                   ValoreCellaPnw(cella(ColPnPrezzo), CodFormatoPrezzi),
                   ValoreCellaPnw(cella(ColPnQuantita), CodFormatoQuantita));
  const REC_PNOT2v& r = RecPnotaCorrente;
  const bool iva = CheckBox_Iva->isChecked();
  // The factor applies to price and cost, not to quantity or discount. With a factor of 1.22, a
  // price of 10 and a quantity of 3, the row amount is 1.22 x 3 x 10 = 36.6.
  const double f = FattoreIvaPnota(r, iva);
  AccumulaTotaliPnota(Risultato.totali, r.TpMovPN, r.PnSconto, f * r.PnCosto, f * r.PnImporto,
                      r.QTA);
  const QStringList celle =
      CelleRigaMovimento(r, iva, f * r.QTA * r.PnImporto, f * r.QTA * r.PnCosto, r.QTA);
  // The progressive column is left out because its value comes from the sequence of movements, not
  // from this record.
  for (int c = 0; c < NumColonnePnMric; ++c)
    if (c != ColPnProgressivo) JvSg->ImpostaCella(c, riga, celle.at(c));
  MostraTotaliPnota();
}

// Called for each cell as it is drawn, so it only reads cell text and a few stored values. Colours
// are written blue, green, red: 0x0000FF is red and 0xFF0000 is blue.
void TFormPnMric::ColoraCellaPnota(int colonna, int riga, platform::AspettoCella& a) const {
  if (riga == 0) {
    a.allineamento = Qt::AlignHCenter;
    return;
  }
  // A '^' in the number cell marks a load: red text on white. Other rows are green on the
  // alternate row colour, while price, cost and discount keep their own text colour in both.
  const bool carico = JvSg->Cella(ColPnNumero, riga).contains(u'^');
  if (colonna == ColPnPrezzo)
    a.testo = platform::ColoreDaBgr(0x800000);
  else if (colonna == ColPnCosto)
    a.testo = platform::ColoreDaBgr(0x000080);
  else if (colonna == ColPnSconto)
    a.testo = platform::ColoreDaBgr(0xFF0000);
  else
    a.testo = platform::ColoreDaBgr(carico ? 0x0000FF : 0x008000);
  int sfondo = carico ? 0xFFFFFF : ColoreRigheAlterne;
  // The found row replaces the normal background with light green, and the found cell with a
  // stronger green. This comes before the two brightness steps, so the shaded columns stay
  // distinguishable inside the found row.
  if (riga == rigaTrovata_) sfondo = colonna == colonnaTrovata_ ? 0x00F200 : 0xA6FFA6;
  if (colonna == ColPnNumero || colonna == ColPnTipo) sfondo = CambiaLuminosita(sfondo, -12);
  if (colonna == ColPnDocumento || colonna == ColPnParte) sfondo = CambiaLuminosita(sfondo, -6);
  // The current cell keeps the background chosen by the grid, so the selection remains visible.
  if (!a.corrente) a.sfondo = platform::ColoreDaBgr(sfondo);
}

void TFormPnMric::MostraMenuColonne(const QPoint& punto) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("PopupMenu_Tab"));
  QMenu* larghezza = menu.addMenu(QStringLiteral("Larghezza Colonne"));
  // Deletes the saved widths before fitting the columns, so that a later opening does not bring
  // the old ones back. "Ottimizza solo ora" below fits them without touching what is saved.
  larghezza->addAction(QStringLiteral("Automatica"), this, [this] {
    CancellaColJvSg(*JvSg, QStringLiteral("JvSg_PnMric"));
    AdattaColonneGrigliaJv(*JvSg, 0, NumColonnePnMric - 1, 0, std::min(1000, RigheRiempite()), -1,
                           0, false);
  });
  larghezza->addAction(QStringLiteral("Blocca e Memorizza"), this,
                       [this] { SaveColJvSg(*JvSg, QStringLiteral("JvSg_PnMric")); });
  larghezza->addAction(QStringLiteral("Ottimizza solo ora"), this,
                       [this] { AdattaTutteColonneJv(*JvSg); });
  menu.exec(JvSg->viewport()->mapToGlobal(punto));
}

// --- Printing.

void TFormPnMric::StampaRicercaPnota() {
  // Commits a cell still being edited, so that its new text is in the table copied on the next
  // line.
  JvSg->ConcludiModifica();
  CopiaGrigliaAnteprima(TabellaDaGriglia(*JvSg));
  std::vector<bool> stampate;
  for (int c = 0; c < CheckListBox1->count(); ++c)
    stampate.push_back(CheckListBox1->item(c)->checkState() == Qt::Checked);
  QString maschera = MascheraColonnePnota(stampate);
  // Keeps the ticked columns in the shared setting, from which Prepara restores them the next time
  // the window opens.
  ColonnePnotaMagRicerca = maschera;
  // Works out the last row to print and the row after which the totals are separated. With 40 rows
  // found and the totals wanted, the separator is 40 and the last row 41; with "only the first" 10
  // rows, the last row is 10 and there is no separator.
  int ultima = CheckBox20->isChecked() ? SpinEdit4->value() : RigheTrovate;
  int separatrice = 0;
  if (!CheckBox20->isChecked() && RigaTotaliOk && CheckBox31->isChecked()) {
    separatrice = RigheTrovate;
    ++ultima;
  }
  // The limit typed by the user may be far larger than the grid, so the last row is held to one
  // that exists.
  ultima = std::min(ultima, JvSg->rowCount() - 1);
  DimensioneCarattereTab = SpinEdit1->value();
  ParametriGriglia.carattereGriglia.setPointSize(SpinEdit1->value());
  QString titolo;
  PrefissoDataStampa(titolo);
  QString caption;
  TogliPrefissoCaption(windowTitle(), caption);
  titolo += caption;
  QMap<QString, QString> etichette;
  // Collects the label texts by object name, so the printed totals repeat what the totals page
  // shows, including any correction made since the search.
  for (QLabel* l : findChildren<QLabel*>()) etichette[l->objectName()] = l->text();
  const bool q = CheckBox14->isChecked(), i = CheckBox15->isChecked(), u = CheckBox16->isChecked();
  StampaTabellareOk = ModoStampaTabellare(StampaTabellareScelte, SlotStampaPnw);
  // The user can switch between tabular and text printing inside a preview, which changes
  // StampaTabellareOk. The value from the start of the round is compared at its end: a difference
  // starts the other kind of print, and no difference ends the loop.
  for (;;) {
    const bool prima = StampaTabellareOk;
    if (StampaTabellareOk) {
      // The totals go into the print notes, which are cleared first so that a second round does
      // not add them twice.
      SvuotaNoteStampa();
      for (const QString& riga : RigheTotaliNotePnota(etichette, q, i, u)) AggiungiNoteStampa(riga);
      SalvaNoteStGraf('2');
      SalvaNoteStampa(0);
      const TabellaTesto tabella = TabellaDaGriglia(*JvSg);
      CopiaGrigliaAnteprima(tabella);
      StampaGriglia(tabella, ultima, separatrice, 0, (q || i || u) ? 2 : 0, -1, InsiemeColonne(),
                    ColonneDestrePnw, ColonneCentratePnw, true, maschera,
                    QStringLiteral("Ds_") + NumeroDueCifre(SlotStampaPnw), titolo, QString(),
                    false);
    } else {
      bool chiusa = false;
      // The text preview is rebuilt from the beginning each time the preview window asks for it by
      // returning false. The inner block releases the wait cursor before that window opens.
      do {
        {
          platform::CursoreAttesaGuardia attesa;
          AzzeraAnteprimaTesto();
          // The width in characters has to be known before the totals lines at the end of this
          // block, which are laid out with StatoTesto.caratteriRiga.
          CalcolaCaratteriRiga();
          ScriviRigaAnteprima(titolo);
          ScriviRigaAnteprima();
          ScriviRigaAnteprima();
          AnteprimaGrigliaColonne(TabellaDaGriglia(GrigliaAnteprima(), ultima), 0,
                                  NumColonnePnMric - 1, 0, ultima, separatrice, InsiemeColonne(),
                                  ColonneDestrePnw, ColonneCentratePnw, true, maschera);
          for (const QString& riga :
               RigheTotaliStampaPnota(etichette, q, i, u, StatoTesto.caratteriRiga))
            ScriviRigaAnteprima(riga);
        }
        chiusa = MostraAnteprimaDati(TabellaDaGriglia(GrigliaAnteprima(), 0), 0,
                                     NumColonnePnMric - 1, maschera, true);
      } while (!chiusa);
    }
    if (StampaTabellareOk == prima) break;
  }
  // Remembers the last kind of print used, for this window's slot only, so the next print starts
  // with it.
  StampaTabellareScelte = ConModoStampa(StampaTabellareScelte, SlotStampaPnw, StampaTabellareOk);
  // The note files serve only the print just finished and are removed once the loop has ended.
  QFile::remove(PercorsoNoteStGraf(u'1'));
  QFile::remove(PercorsoNoteStGraf(u'2'));
  SpinEdit1->setValue(DimensioneCarattereTab);
  // Mask, font size and ticks are written back after the loop, so that the page and the shared
  // setting show the values in force when printing ended.
  ColonnePnotaMagRicerca = maschera;
  const std::vector<bool> dopo = ColonneMascheraPnota(maschera, NumColonnePnMric);
  for (int c = 0; c < CheckListBox1->count() && c < NumColonnePnMric; ++c)
    CheckListBox1->item(c)->setCheckState(dopo[std::size_t(c)] ? Qt::Checked : Qt::Unchecked);
}

// --- The article list.

void TFormPnMric::CopiaArticoliSuLista() {
  // An open cell editor is closed first, because the cells are read as text further down and would
  // otherwise lack the last change.
  JvSg->ConcludiModifica();
  if (!ScegliFile(QStringLiteral("Salvare su:"), QString(), QString(), SceltaFileSalva,
                  QStringLiteral("Lista Articoli|*.Laa"), QStringLiteral("Laa"),
                  CartellaCopiaDocumenti()))
    return;
  // The chosen name is in a shared variable that another file dialog could overwrite, so it is
  // copied at once.
  const QString file = NomeFileScelto;
  std::vector<QStringList> celle;
  // Takes the rows on screen in their current order, up to the first blank one, so a sort made
  // before copying carries over to the list.
  const int ultima = RigheRiempite();
  for (int r = 1; r <= ultima; ++r) {
    QStringList riga;
    for (int c = 0; c < NumColonnePnMric; ++c) riga << JvSg->Cella(c, r);
    celle.push_back(riga);
  }
  // A list of its own: the current document's rows are never touched.
  RigheDocumento righe;
  bool errore = false;
  RigheListaArticoliPnota(celle, righe, errore);
  // Reports faulty data, then goes on to save the rows that were built.
  if (errore) SegnalaDatiErrati(true, QString());
  if (!SalvaRigheSuFile(righe, file, false))
    MostraErrore(QStringLiteral("Errore nel salvataggio della lista articoli ") + file);
}

// --- Saved parameters.

ParametriSalvatiPnota TFormPnMric::LeggiParametri() const {
  ParametriSalvatiPnota p;
  // The check boxes to save are given by two lists of object names. A name without a box in this
  // window is skipped, so the stored map holds only boxes that exist.
  for (const QStringList* nomi : {&NomiCaselleParametriPnota(), &NomiCaselleFinaliParametriPnota()})
    for (const QString& n : *nomi)
      if (auto* c = findChild<QCheckBox*>(n)) p.caselle[n] = c->isChecked();
  // The positions in these arrays are the contract with MostraParametri: spin[0] is the font size,
  // spin[1] and spin[2] the entry numbers, spin[3] the number of rows to print. A change of order
  // has to be made in both methods.
  p.combo = {ComboBox1->currentIndex(), ComboBox2->currentIndex(), ComboBox3->currentIndex(),
             ComboBox4->currentIndex()};
  p.da = DateTimePicker1->date();
  p.a = DateTimePicker2->date();
  p.testi = {Edit1->text(), Edit2->text(), Edit3->text()};
  p.spin = {SpinEdit1->value(), SpinEdit2->value(), SpinEdit3->value(), SpinEdit4->value()};
  return p;
}

// Puts saved parameters back into the controls. Setting a box from code does not emit clicked, so
// none of the click handlers run; the last three lines do their work for the help pane and the
// filter controls.
void TFormPnMric::MostraParametri(const ParametriSalvatiPnota& p) {
  for (auto it = p.caselle.cbegin(); it != p.caselle.cend(); ++it)
    if (auto* c = findChild<QCheckBox*>(it.key())) c->setChecked(it.value());
  QComboBox* co[4] = {ComboBox1, ComboBox2, ComboBox3, ComboBox4};
  for (int i = 0; i < 4; ++i) co[i]->setCurrentIndex(p.combo[std::size_t(i)]);
  // An invalid date leaves the one already in the window, so a configuration without dates does
  // not disturb the period.
  if (p.da.isValid()) DateTimePicker1->setDate(p.da);
  if (p.a.isValid()) DateTimePicker2->setDate(p.a);
  Edit1->setText(p.testi[0]);
  Edit2->setText(p.testi[1]);
  Edit3->setText(p.testi[2]);
  SpinEdit1->setValue(p.spin[0]);
  SpinEdit2->setValue(p.spin[1]);
  SpinEdit3->setValue(p.spin[2]);
  SpinEdit4->setValue(p.spin[3]);
  HelpVisibileOk = CheckBox24->isChecked();
  RichEdit1->setVisible(HelpVisibileOk);
  MostraControlliFiltro();
}

// Asks for a configuration and writes the current controls to it. An empty name means that none
// was chosen. Saving and loading pass the same "~02", so both work on the same set of
// configurations.
void TFormPnMric::SalvaParametriRicercaPnota() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~02"), QString(),
                             QString(), QString(), true, false, false);
  if (file.trimmed().isEmpty()) return;
  // The qo:: prefix is needed: inside the class the plain name would find this method, which hides
  // the free function of the same name.
  qo::SalvaParametriRicercaPnota(file, LeggiParametri());
}

void TFormPnMric::CaricaParametriRicercaPnota() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~02"), QString(),
                             QString(), QString(), false, false, false);
  if (file.trimmed().isEmpty()) return;
  ParametriSalvatiPnota p;
  // The number of entries in each list goes to the loader together with the file, since the saved
  // indexes only make sense within those limits. The controls change only if loading succeeds, so
  // a failed load leaves the window as it was.
  const std::array<int, 4> voci = {ComboBox1->count(), ComboBox2->count(), ComboBox3->count(),
                                   ComboBox4->count()};
  if (qo::CaricaParametriRicercaPnota(file, voci, p)) MostraParametri(p);
}

// --- Entry.

int TipoDocRicercaPnota(std::optional<int> tipoDoc) {
  // Callers that open the search from no particular document pass nothing, and the VAT default is
  // then the one of an invoice.
  return tipoDoc.value_or(TipoDocFattura);
}

// The entry point for the rest of the program. The archive and the user's access are checked
// before any window is built, and a refusal returns without touching the remembered dates. The
// call blocks until the window is closed.
void ApriRicercaPnotaMagazzino(const QString& codice, const QString& cliFor, bool conPredefiniti,
                               std::optional<int> tipoDoc) {
  if (!ControllaArchivioEsiste(0)) return;
  if (!ControllaAccesso(12, false, true)) return;
  TFormPnMric finestra;
  finestra.Prepara(codice, cliFor, conPredefiniti, tipoDoc);
  platform::MostraModale(finestra);
  // Read from the controls while the window object still exists. They are stored even if no search
  // was run, and a later opening uses them only when it does not ask for defaults.
  DataDaRicercaPnota = finestra.DateTimePicker1->date();
  DataARicercaPnota = finestra.DateTimePicker2->date();
  finestra.CheckListBox1->clear();
}

}  // namespace qo
