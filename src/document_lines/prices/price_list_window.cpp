/*
 * Runs the modal window in which a price list or discount band is picked. ScegliListino drives one
 * use of it: the window is built, Prepara fills it for the mode, the user answers, and Conferma
 * turns the answer into a number. The number comes either from the radio buttons of the list page
 * or from the selected row of a table that RiempiTabella reads from a registry's file. Two things
 * outlive the window: ListinoDaTabellaOk, the page to reopen on, and the names in NomiListiniPers.
 */
#include "document_lines/prices/price_list_window.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/lookup_tables.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace qo {

using platform::CreaControllo;

// Set by Conferma according to the page in use and read by Prepara to choose the first page;
// cancelling leaves it as it was.
bool ListinoDaTabellaOk = false;

void AzzeraStatoSceltaListino() {
  ListinoDaTabellaOk = false;
}

namespace {

// The number each radio button stands for: 1..10, the eleventh the party's discount field.
int ValorePulsante(int n) {
  return n == 11 ? -1 : n;
}

// Slot 0 is a null filler so that the index equals the button's number; RadioButton and Edit are
// indexed the same way, and their loops start at 1.
const char* const NomiPulsanti[12] = {nullptr,         "RadioButton1", "RadioButton2",
                                      "RadioButton3",  "RadioButton4", "RadioButton5",
                                      "RadioButton6",  "RadioButton7", "RadioButton8",
                                      "RadioButton9",  "RadioButton10", "RadioButton11"};
const char* const NomiCaselle[11] = {nullptr, "Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                     "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"};

}  // namespace

TFormListSc::TFormListSc(QWidget* genitore)
    : FinestraModale(genitore, "TFormListSc", QStringLiteral("Scelta Listino da Applicare")) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Lista = CreaControllo<QWidget>(PageControl1, "TabSheet_Lista");
  TabSheet_Tabella = CreaControllo<QWidget>(PageControl1, "TabSheet_Tabella");
  GroupBox_Lista = CreaControllo<QGroupBox>(TabSheet_Lista, "GroupBox_Lista", QStringLiteral(" Listino "));
  GroupBox_Tabella =
      CreaControllo<QGroupBox>(TabSheet_Tabella, "GroupBox_Tabella", QStringLiteral(" Listino "));
  auto* griglia = new QGridLayout(GroupBox_Lista);
  // Button n sits on grid row n - 1 with its name box beside it; the eleventh has no box, hence
  // the test on 10.
  for (int n = 1; n <= 11; ++n) {
    RadioButton[n] = CreaControllo<QRadioButton>(
        GroupBox_Lista, NomiPulsanti[n],
        n == 11 ? QStringLiteral("Campo Sconto dell'anagrafica") : QString::number(n) + u'°');
    griglia->addWidget(RadioButton[n], n - 1, 0);
    if (n <= 10) {
      Edit[n] = CreaControllo<QLineEdit>(GroupBox_Lista, NomiCaselle[n]);
      griglia->addWidget(Edit[n], n - 1, 1);
    }
  }
  StringGrid1 = new platform::Griglia(GroupBox_Tabella, "StringGrid1", 2, 2, 1, 0);
  auto* colonnaTabella = new QVBoxLayout(GroupBox_Tabella);
  colonnaTabella->addWidget(StringGrid1);
  platform::LayoutFinestra(TabSheet_Lista, {GroupBox_Lista});
  platform::LayoutFinestra(TabSheet_Tabella, {GroupBox_Tabella});
  PageControl1->addTab(TabSheet_Lista, QStringLiteral("Lista"));
  PageControl1->addTab(TabSheet_Tabella, QStringLiteral("Tabella"));
  CheckBox_Aggiorna = CreaControllo<QCheckBox>(
      this, "CheckBox_Aggiorna", QStringLiteral("Aggiornare i prezzi degli articoli già inseriti"));
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  BitBtn_OK->setDefault(true);
  platform::LayoutFinestra(this, {PageControl1, CheckBox_Aggiorna,
                                  platform::RigaPulsanti({BitBtn_OK, BitBtn_Annulla})});
  connect(BitBtn_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormListSc::Prepara(bool offriAggiorna, int numero, bool fasce, bool vendita) {
  const RecArchivio* articoli = ArchivioArticoli;
  // The list page is left out only outside band mode, when the articles registry is there and its
  // NumPrezziAgg is at least 1; the table is then the sole source of the number.
  listaVisibile_ = fasce || articoli == nullptr || articoli->DAT.NumPrezziAgg < 1;
  const QString nome = fasce ? QStringLiteral("Fascia di sconto") : QStringLiteral("Listino");
  QString caption;
  PrefissoCaption(fasce ? QStringLiteral("Scelta Fascia di sconto da Applicare")
                        : QStringLiteral("Scelta Listino da Applicare"),
                  caption);
  setWindowTitle(caption);
  GroupBox_Lista->setTitle(u' ' + nome + u' ');
  GroupBox_Tabella->setTitle(u' ' + nome + u' ');
  CheckBox_Aggiorna->setText(fasce ? QStringLiteral("Aggiornare gli sconti degli articoli già inseriti")
                                   : QStringLiteral("Aggiornare i prezzi degli articoli già inseriti"));
  CheckBox_Aggiorna->setVisible(offriAggiorna);
  CheckBox_Aggiorna->setChecked(false);

  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Lista), listaVisibile_);
  if (listaVisibile_) {
    // A numero of 3 ticks the third button and -1 the eleventh. One that matches no button, such
    // as 0, leaves them unticked, and Conferma then answers 1.
    for (int n = 1; n <= 11; ++n) RadioButton[n]->setChecked(ValorePulsante(n) == numero);
    for (int n = 1; n <= 10; ++n) {
      Edit[n]->setText(NomiListiniPers[n]);
      Edit[n]->setToolTip(nome + u' ' + QString::number(n));
    }
    if (fasce) {
      // These captions are set again because the other mode replaces them with words.
      for (int n = 6; n <= 8; ++n) {
        RadioButton[n]->setText(QString::number(n) + u'°');
        RadioButton[n]->setMinimumWidth(33);
        RadioButton[n]->setVisible(true);
      }
      for (int n = 9; n <= 11; ++n) RadioButton[n]->setVisible(true);
      for (int n = 6; n <= 10; ++n) Edit[n]->setVisible(true);
    } else {
      // Outside band mode, buttons 6 to 8 are special choices but still return their own numbers:
      // "Costo Ultimo" gives 7.
      RadioButton[6]->setText(QStringLiteral("Nessuno"));
      RadioButton[7]->setText(QStringLiteral("Costo Ultimo"));
      RadioButton[8]->setText(QStringLiteral("Listini per Categorie Merceologiche"));
      RadioButton[6]->setMinimumWidth(153);
      RadioButton[7]->setMinimumWidth(153);
      RadioButton[8]->setMinimumWidth(253);
      RadioButton[6]->setVisible(true);
      RadioButton[7]->setVisible(true);
      RadioButton[8]->setVisible(ListiniCategorieOk);
      for (int n = 9; n <= 11; ++n) RadioButton[n]->setVisible(false);
      // The hidden boxes still hold the names loaded above, so Conferma writes them back unchanged
      // instead of blanking them.
      for (int n = 6; n <= 10; ++n) Edit[n]->setVisible(false);
    }
  }
  RiempiTabella(vendita);
  PageControl1->setCurrentWidget(ListinoDaTabellaOk || !listaVisibile_ ? TabSheet_Tabella
                                                                       : TabSheet_Lista);
}

// Loads the table named by field 21 of the customers or suppliers registry. The early returns
// leave just the headings, with righeDati_ at 0, so that Conferma finds no row to accept.
void TFormListSc::RiempiTabella(bool vendita) {
  platform::Griglia& g = *StringGrid1;
  platform::AggiornamentoGriglia blocco(g);
  g.setRowCount(2);
  g.Modello().Svuota(0, 0);
  g.ImpostaCella(0, 0, QStringLiteral("N."));
  g.ImpostaCella(1, 0, QStringLiteral("Listino"));
  righeDati_ = 0;
  const RecArchivio* archivio = vendita ? ArchivioClienti : ArchivioFornitori;
  const int posizione = NumCampoAttivo(archivio, 21);
  if (posizione < 1) return;
  const QString tabella = archivio->DatiCampi[posizione].NFTAB.trimmed();
  if (!NomeTabellaValido(tabella)) return;
  QStringList righe;
  // A table that cannot be read leaves the grid empty.
  const bool letta = platform::LeggiRigheTesto(
      PercorsoInCartella(DirArchivi, NomeBaseTabella(tabella) + QStringLiteral(".tab")), righe);
  platform::LeggiRisultatoIO();
  if (!letta) return;
  int riga = 1;
  // The file holds two lines for each entry, the number and then the name. With an odd count the
  // last entry gets an empty name: 5 lines make 3 rows.
  for (qsizetype i = 0; i < righe.size(); i += 2, ++riga) {
    // The grid grows ahead of the data and ends with blank rows: 3 entries give 14 rows, of which
    // 4 to 13 are empty. That is why righeDati_, not rowCount, tells where the data ends.
    if (g.rowCount() - riga < 30) g.setRowCount(riga + 11);
    g.ImpostaCella(0, riga, righe[i]);
    g.ImpostaCella(1, riga, i + 1 < righe.size() ? righe[i + 1] : QString());
    righeDati_ = riga;
  }
  LarghezzeColonne();
}

void TFormListSc::LarghezzeColonne() {
  const int larghezza = StringGrid1->viewport()->width();
  // The first column takes 9% and the second the remainder, so integer rounding leaves no gap: 410
  // pixels split into 36 and 374.
  StringGrid1->ImpostaLarghezzaColonna(0, larghezza * 9 / 100);
  StringGrid1->ImpostaLarghezzaColonna(1, larghezza - larghezza * 9 / 100);
}

void TFormListSc::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  LarghezzeColonne();
}

void TFormListSc::Conferma(int& numero) {
  if (!listaVisibile_ || PageControl1->currentWidget() == TabSheet_Tabella) {
    // The page is remembered even when no number can be taken from the row below.
    ListinoDaTabellaOk = true;
    const platform::Griglia& g = *StringGrid1;
    const int riga = g.currentRow();
    // Row 0 holds the headings and the rows past righeDati_ are blank; on either, numero keeps the
    // caller's value.
    if (riga < 1 || riga > righeDati_) return;
    const int letto = ConvertiInteroAvvisa(g.Cella(0, riga));
    if (letto != 0) numero = letto;
    return;
  }
  ListinoDaTabellaOk = false;
  numero = 1;
  // isHidden tells a button hidden by Prepara from one that is merely out of sight because the
  // window has closed, where isVisible would be false for both. A ticked but hidden button, such
  // as 9 outside band mode, is ignored and the answer stays 1.
  for (int n = 1; n <= 11; ++n)
    if (!RadioButton[n]->isHidden() && RadioButton[n]->isChecked()) numero = ValorePulsante(n);
  // The names are kept only when the list page is confirmed; edits made there are lost if the
  // table page is the one confirmed.
  for (int n = 1; n <= 10; ++n) NomiListiniPers[n] = Edit[n]->text();
}

bool ScegliListino(bool& aggiorna, int& numero, bool fasce, bool vendita) {
  TFormListSc finestra;
  finestra.Prepara(aggiorna, numero, fasce, vendita);
  // aggiorna carries the offer in and the answer out, so the offer is saved before it is cleared;
  // a cancelled window thus returns with aggiorna false and numero untouched.
  const bool offerto = aggiorna;
  aggiorna = false;
  if (platform::MostraModale(finestra) != QDialog::Accepted) return false;
  finestra.Conferma(numero);
  aggiorna = offerto && finestra.CheckBox_Aggiorna->isChecked();
  return true;
}

}  // namespace qo
