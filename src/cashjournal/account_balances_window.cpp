/*
 * Shows two modal windows of cash-journal balances: one account over the months or quarters of a
 * year, and the accounts side by side up to a chosen month, with their balances summed into seven
 * lettered groups. The two opening functions check access, save the active account, run the window
 * and then restore the account, because the monthly window changes it. In both windows a preparing
 * method sets the controls, Calcola writes the figures into the grid as text, and colouring, group
 * sums and printing read that text back. In the totals window RiempiTabella must run before
 * Calcola, since it sets numeroConti_ and places account n on row n.
 */
#include "cashjournal/account_balances_window.h"

#include "cashjournal/account_balances.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/movement_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace qo {

namespace {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutRiga;

// Column positions of the totals grid. Entries, exits and balance must stay adjacent and in this
// order, because the paint callback right-aligns them with a range test.
constexpr int SalTotNumero = 0, SalTotConto = 1, SalTotEntrate = 2, SalTotUscite = 3,
              SalTotSaldo = 4, SalTotGruppo = 5;
// Row 0 holds the titles, so the grid has room for 999 accounts.
constexpr int SalTotRighe = 1000;
// A letter's position here is its index in LetteraGruppo, ValoreGruppo and the sums of
// SommaGruppi, so the three must keep the same length of seven.
const char kSalLettere[] = "ABCDEFG";

QSpinBox* SalCampoAnno(QWidget* genitore) {
  auto* campo = CreaControllo<QSpinBox>(genitore, "SpinEdit1");
  campo->setRange(1900, 2400);
  return campo;
}

// The limit matches the lower end of the year field: an active year below 1900 counts as not set
// and the working year is used.
int SalAnnoIniziale() {
  return AnnoContoAttivo >= 1900 ? AnnoContoAttivo : AnnoLavoro;
}

}  // namespace

// --- Saldi Mensili.

TFormpSalMen::TFormpSalMen(QWidget* genitore)
    : FinestraModale(genitore, "TFormpSalMen", QStringLiteral("Saldi Mensili")) {
  MantieniGeometria();
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox1->setMinimumWidth(240);
  ComboBox2 = CreaControllo<QComboBox>(this, "ComboBox2");
  ComboBox2->addItems({QStringLiteral("Mensile"), QStringLiteral("Trimestrale")});
  SpinEdit1 = SalCampoAnno(this);
  // Fourteen rows are the titles, twelve months and the total. Calcola sets the count again, to 6
  // for the quarters.
  JvSg = new platform::Griglia(this, "JvSg", 5, 14, 1, 1);
  ImpostaAspettoGrigliaJv(*JvSg);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("&Calcola"));
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Scheda"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Stampa"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  Button_calc = CreaControllo<QPushButton>(this, "Button_calc", QStringLiteral("Calcolatrice"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));

  // The total row replaces the stripe colour before the brightness shift, so its first and last
  // columns are still set apart from the rest. The balance columns take their text colour from the
  // cell's own text.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const int ultima = JvSg->rowCount() - 1;
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (riga == ultima) sfondo = 0xF5F1F1;
    if (colonna == 0 || colonna == 4) sfondo = CambiaLuminosita(sfondo, -6);
    int testo = 0;
    if (colonna == 1)
      testo = 0x008000;
    else if (colonna == 2)
      testo = 0x0000FF;
    else if (colonna >= 3)
      testo = ColoreSaldo(JvSg->Cella(colonna, riga));
    DisegnaCellaGrigliaJv(*JvSg, colonna, riga, false, riga > 0 && colonna >= 1, a, sfondo, testo,
                          -1);
  };

  auto* pannello = Contenitore(
      LayoutRiga({BitBtn1, JvXPButton1, BitBtn3, Button_calc, Elastico{}, BitBtn4, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this, {LayoutRiga({CreaControllo<QLabel>(this, "Label1", QStringLiteral("Conto")), ComboBox1,
                         ComboBox2, CreaControllo<QLabel>(this, "Label2", QStringLiteral("Anno")),
                         SpinEdit1, Elastico{}}),
             JvSg, pannello});
  resize(760, 520);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { Calcola(); });
  // Changing between months and quarters recalculates at once, while a new account or year waits
  // for the button.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { Calcola(); });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { ApriScheda(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { Stampa(); });
  connect(BitBtn4, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\saldi_mt.html")); });
  connect(Button_calc, &QPushButton::clicked, this, [] { ApriCalcolatrice(QString(), false); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  // Both signals are needed: a click on the cell that is already current does not change the
  // current cell, and moving with the keys makes no click.
  connect(JvSg, &platform::Griglia::cellClicked, this, [this] { AggiornaPulsanteScheda(); });
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] { AggiornaPulsanteScheda(); });
  // The button is visible only in the monthly view, so this test also keeps a double click on a
  // quarter from opening a card.
  connect(JvSg, &platform::Griglia::cellDoubleClicked, this, [this](int riga, int) {
    if (riga >= 1 && riga <= 12 && JvXPButton1->isVisible()) ApriScheda();
  });
}

void TFormpSalMen::DividiColonne() {
  // The floor of 300 keeps the columns usable while the grid is still very narrow. A width of 700
  // gives five columns of 139.
  const int larghezza = std::max(300, JvSg->viewport()->width());
  for (int c = 0; c < 5; ++c) JvSg->ImpostaLarghezzaColonna(c, larghezza / 5 - 1);
}

void TFormpSalMen::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  DividiColonne();
}

void TFormpSalMen::PreparaSaldiMensili() {
  CaricaComboConti(ComboBox1, false);
  SelezionaComboTestoOk(ComboBox1, DesContoAttivo);
  DividiColonne();
  {
    // Without the blocker a change of index would call Calcola before the starting year is in its
    // field.
    const QSignalBlocker blocco(ComboBox2);
    ComboBox2->setCurrentIndex(0);
  }
  SpinEdit1->setValue(SalAnnoIniziale());
  Calcola();
  AggiornaPulsanteScheda();
  QString titolo;
  PrefissoCaption(windowTitle(), titolo);
  setWindowTitle(titolo);
}

// Recomputes the chosen account and rebuilds the table. CalcolaSaldiMensiliConto also makes that
// account the active one, which the card button relies on afterwards, and it must run before
// RigheSaldiMensili reads the shared totals.
void TFormpSalMen::Calcola() {
  platform::CursoreAttesaGuardia attesa;
  CalcolaSaldiMensiliConto(ComboBox1->currentText(), SpinEdit1->value());
  const std::vector<QStringList> righe = RigheSaldiMensili(ComboBox2->currentIndex() == 1);
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    JvSg->setRowCount(int(righe.size()));
    for (int r = 0; r < int(righe.size()); ++r) JvSg->Modello().ImpostaRiga(r, righe[r]);
  }
  // The selection moves to the total row, row 13 in the monthly view, so the card button is hidden
  // after each calculation until a month is picked.
  JvSg->setCurrentCell(JvSg->rowCount() - 1, 1);
  // Called directly because no signal comes when the total row was already current.
  AggiornaPulsanteScheda();
  JvSg->viewport()->update();
}

// Shows the card button only on a month row, and as a side effect sets the month and year of the
// active account for the card to be opened. Row numbers serve as months because row 0 holds the
// titles: row 3 is March.
void TFormpSalMen::AggiornaPulsanteScheda() {
  const int riga = JvSg->currentRow();
  const bool visibile = ComboBox2->currentIndex() == 0 && riga >= 1 && riga <= 12;
  JvXPButton1->setVisible(visibile);
  if (!visibile) return;
  MeseContoAttivo = riga;
  AnnoContoAttivo = SpinEdit1->value();
  // A single-card account has no card per month, so its caption names no month.
  if (SchedaUnicaOk) {
    JvXPButton1->setText(QStringLiteral("Vis. Scheda di P.N."));
    JvXPButton1->setToolTip(QStringLiteral("Visualizza la scheda di Prima Nota"));
  } else {
    JvXPButton1->setText(QStringLiteral("Vis. P.N. di ") + NomeMese(riga));
    JvXPButton1->setToolTip(QStringLiteral("Visualizza la scheda di Prima Nota del mese di ") +
                            NomeMese(riga));
  }
}

// The refresh comes first so that the active month and year match the current row and the year
// field. When VisualizzaSchedaMensile returns true the table is recomputed, which rebuilds the
// balances from the cards.
void TFormpSalMen::ApriScheda() {
  AggiornaPulsanteScheda();
  if (!JvXPButton1->isVisible()) return;
  if (VisualizzaSchedaMensile()) Calcola();
}

void TFormpSalMen::Stampa() {
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += QStringLiteral("Saldi relativi al ") + QString::number(SpinEdit1->value()) +
            QStringLiteral("  del conto: ") + ComboBox1->currentText();
  // The print is taken from the preview grid, so the copy has to be made before StampaTesto.
  CopiaGrigliaAnteprima(TabellaDaGriglia(*JvSg));
  StampaTesto(TabellaDaGriglia(GrigliaAnteprima()), 0, 0, 4, 0, JvSg->rowCount() - 1, 0,
              InsiemeColonne(), Colonne({1, 2, 3, 4}), Colonne({0}), true, configurazioneStampa_,
              titolo, QString());
}

// The inner block destroys the window before the active account is restored, so nothing the window
// does can overwrite the restored values.
void ApriSaldiMensili() {
  if (!ControllaAccesso(13, false, true)) return;
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  {
    TFormpSalMen finestra;
    finestra.PreparaSaldiMensili();
    platform::MostraModale(finestra);
  }
  RipristinaContoAttivo(conto);
}

// --- Saldi Totali.

TFormpSalTot::TFormpSalTot(QWidget* genitore)
    : FinestraModale(genitore, "TFormpSalTot", QStringLiteral("Saldi Totali")) {
  MantieniGeometria();
  SpinEdit1 = SalCampoAnno(this);
  QStringList mesi;
  for (int m = 1; m <= 12; ++m) mesi << NomeMese(m);
  RadioGroup1 =
      new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Fino al mese di "), mesi, 6);
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1",
                                       QStringLiteral("Solo anno attivo per i conti [unici]"));
  JvSg = new platform::Griglia(this, "JvSg", 6, SalTotRighe, 1, 1);
  ImpostaAspettoGrigliaJv(*JvSg);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Calcola"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Stampa"));
  Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  Button_SavTot = CreaControllo<QPushButton>(this, "Button_SavTot", QStringLiteral("Salva"));
  Button_SavTot->setToolTip(QStringLiteral("Memorizza i raggruppamenti"));
  Button_calc = CreaControllo<QPushButton>(this, "Button_calc", QStringLiteral("Calcolatrice"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  // The names do not run in sequence; the array index is what pairs a letter with its sum. Index
  // 4, group E, has Label12 for the letter and Label10 for the value.
  const char* nomiLettere[7] = {"Label2",  "Label3",  "Label4", "Label5",
                                "Label12", "Label13", "Label16"};
  const char* nomiValori[7] = {"Label6",  "Label7",  "Label8", "Label9",
                               "Label10", "Label11", "Label15"};
  auto* gruppi = new QHBoxLayout;
  for (int g = 0; g < 7; ++g) {
    LetteraGruppo[g] =
        CreaControllo<QLabel>(this, nomiLettere[g], QString(QLatin1Char(kSalLettere[g])));
    ValoreGruppo[g] = CreaControllo<QLabel>(this, nomiValori[g]);
    ValoreGruppo[g]->setMinimumWidth(90);
    ValoreGruppo[g]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A letter stays hidden until SommaGruppi finds an amount to show beside it.
    LetteraGruppo[g]->setVisible(false);
    gruppi->addWidget(LetteraGruppo[g]);
    gruppi->addWidget(ValoreGruppo[g]);
  }
  gruppi->addStretch();

  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (colonna == SalTotEntrate || colonna == SalTotUscite || colonna == SalTotGruppo)
      sfondo = CambiaLuminosita(sfondo, -6);
    int testo = 0;
    if (colonna == SalTotEntrate)
      testo = 0x008000;
    else if (colonna == SalTotUscite)
      testo = 0x0000FF;
    else if (colonna == SalTotSaldo)
      testo = ColoreSaldo(JvSg->Cella(colonna, riga));
    const bool destra = riga > 0 && colonna >= SalTotEntrate && colonna <= SalTotSaldo;
    DisegnaCellaGrigliaJv(*JvSg, colonna, riga, colonna == SalTotGruppo, destra, a, sfondo, testo,
                          -1);
    // The "tot." column looks like a fixed one, except on the cell being typed in.
    if (colonna == SalTotGruppo && riga > 0 && !a.corrente) a.sfondo = JvSg->Aspetto().coloreFisse;
  };
  // Only the "tot." cells are typed into.
  connect(JvSg, &platform::Griglia::currentCellChanged, this,
          [this] { JvSg->ImpostaModifica(JvSg->currentColumn() == SalTotGruppo); });
  // Leaving a group cell with Return, Enter or Tab upper-cases its text and sums the groups again,
  // without reading the accounts anew. Every path returns false, whether or not the key was acted
  // on.
  JvSg->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter && tasto != Qt::Key_Tab) return false;
    const int riga = JvSg->currentRow();
    if (JvSg->currentColumn() != SalTotGruppo || riga < 1) return false;
    JvSg->ImpostaCella(SalTotGruppo, riga, JvSg->Cella(SalTotGruppo, riga).toUpper());
    SommaGruppi();
    return false;
  };

  auto* pannello = Contenitore(LayoutRiga(
      {BitBtn1, BitBtn3, Button_Ordina, Button_SavTot, Button_calc, Elastico{}, BitBtn4, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this, {LayoutRiga({CreaControllo<QLabel>(this, "Label1", QStringLiteral("Anno")), SpinEdit1,
                         CheckBox1, Elastico{}}),
             RadioGroup1, JvSg, gruppi, pannello});
  resize(1000, 700);

  // Refilling puts account n back on row n after a sort, which Calcola needs to match rows with
  // accounts. It also reloads the group letters from SaldiTotaliColonne, the text last written by
  // SalvaGruppi.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    RiempiTabella();
    Calcola();
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { Stampa(); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { Ordina(); });
  connect(Button_SavTot, &QPushButton::clicked, this, [this] { SalvaGruppi(); });
  connect(Button_calc, &QPushButton::clicked, this, [] { ApriCalcolatrice(QString(), false); });
  connect(BitBtn4, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\saldi_tot.html")); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormpSalTot::DividiColonne() {
  // The name column takes what the others leave. With a width of 1000 the number gets 40, each
  // amount 160 and the group 30, so the name gets 1000 - 40 - 480 - 30 - 6 = 444.
  const int larghezza = std::max(500, JvSg->viewport()->width());
  const int numero = larghezza * 4 / 100, importo = larghezza * 16 / 100,
            gruppo = larghezza * 3 / 100;
  JvSg->ImpostaLarghezzaColonna(SalTotNumero, numero);
  for (int c : {SalTotEntrate, SalTotUscite, SalTotSaldo})
    JvSg->ImpostaLarghezzaColonna(c, importo);
  JvSg->ImpostaLarghezzaColonna(SalTotGruppo, gruppo);
  JvSg->ImpostaLarghezzaColonna(SalTotConto, larghezza - numero - 3 * importo - gruppo - 6);
}

void TFormpSalTot::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  DividiColonne();
}

void TFormpSalTot::PreparaSaldiTotali() {
  SpinEdit1->setValue(SalAnnoIniziale());
  const int mese = MeseContoAttivo >= 1 ? MeseContoAttivo : MeseLavoro;
  // Brings the month to an index from 0 to 11. Adding 12 is needed because the C++ remainder can
  // be negative: month 0 gives -1, then 11, which is December, while month 7 gives 6.
  RadioGroup1->ImpostaItemIndex(((mese - 1) % 12 + 12) % 12);
  RiempiTabella();
  Calcola();
  DividiColonne();
  QString titolo;
  PrefissoCaption(windowTitle(), titolo);
  setWindowTitle(titolo);
}

// Rebuilds the rows in the order of the accounts file, without amounts. Every row is rewritten, so
// names, figures and letters of an earlier filling or sort do not remain.
void TFormpSalTot::RiempiTabella() {
  platform::AggiornamentoGriglia blocco(*JvSg);
  JvSg->Modello().ImpostaRiga(
      0, {QStringLiteral("N."), QStringLiteral("Conto"), QStringLiteral("Entrate"),
          QStringLiteral("Uscite"), QStringLiteral("Saldo"), QStringLiteral("tot.")});
  const int righe = JvSg->rowCount();
  for (int r = 1; r < righe; ++r)
    JvSg->Modello().ImpostaRiga(r, {QString::number(r).rightJustified(2, u'0'), QString(),
                                    QString(), QString(), QString(), QString()});
  QList<RecContoPn> conti;
  CaricaConti(conti);
  RegistraCondivisioneCodici(conti);
  // Padding to the row count keeps gruppi.at(n - 1) valid even when the stored text is empty or
  // shorter than the list of accounts.
  const QString gruppi = SaldiTotaliColonne.leftJustified(righe);
  // Accounts beyond the last grid row are left out. The later loops, the sort and the print all
  // stop at this count.
  numeroConti_ = std::min(int(conti.size()), righe - 1);
  bool unici = false;
  for (int n = 1; n <= numeroConti_; ++n) {
    const RecContoPn& c = conti.at(n - 1);
    // An account not in use keeps a blank name, and that blank is what makes Calcola skip its row.
    if (ContoInUso(c.Codice)) {
      const bool unico = ContoSchedaUnica(c.Codice);
      unici = unici || unico;
      JvSg->ImpostaCella(SalTotConto, n,
                         c.Descrizione + (unico ? QStringLiteral("   [unico]") : QString()));
    }
    JvSg->ImpostaCella(SalTotGruppo, n, QString(gruppi.at(n - 1)));
  }
  // The choice of the active year alone affects only single-card accounts, so the box is hidden
  // when none is in use.
  CheckBox1->setVisible(unici);
}

void TFormpSalTot::Calcola() {
  platform::CursoreAttesaGuardia attesa;
  const int anno = SpinEdit1->value();
  // The index starts at 0 and months at 1, so index 6 is July. With nothing selected the index is
  // raised to 0, January.
  const int mese = std::max(0, RadioGroup1->ItemIndex()) + 1;
  QList<RecContoPn> conti;
  CaricaConti(conti);
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    // The accounts are read again here, so the second limit protects conti.at(n - 1) if the list
    // has become shorter since the table was filled.
    for (int n = 1; n <= numeroConti_ && n <= int(conti.size()); ++n) {
      if (JvSg->Cella(SalTotConto, n).trimmed().isEmpty()) continue;
      const SaldoContoTotale s =
          CalcolaSaldoTotaleConto(n, conti.at(n - 1).Codice, anno, mese, CheckBox1->isChecked());
      // Both amounts are rounded before the subtraction so that the balance agrees with the
      // figures shown. With a two-decimal format, 10.004 and 3.006 show as 10.00 and 3.01, and the
      // balance is 6.99 instead of 7.00.
      const double entrate = ArrotondaPerCodice(CodFormatoImportiPn, false, s.Entrate);
      const double uscite = ArrotondaPerCodice(CodFormatoImportiPn, false, s.Uscite);
      JvSg->ImpostaCella(SalTotEntrate, n, ImportoPn(entrate, true));
      JvSg->ImpostaCella(SalTotUscite, n, ImportoPn(uscite, true));
      JvSg->ImpostaCella(
          SalTotSaldo, n,
          ImportoPn(ArrotondaPerCodice(CodFormatoImportiPn, false, entrate - uscite), true));
    }
  }
  // The groups are summed from the balance cells, so this has to follow the loop that writes them.
  SommaGruppi();
}

// Adds the balances of the rows to their groups, using the text in the grid instead of the
// accounts. It can therefore run after a letter is typed, with no new calculation.
void TFormpSalTot::SommaGruppi() {
  double somme[7] = {};
  bool errato = false;
  for (int n = 1; n <= numeroConti_; ++n) {
    // A blank cell becomes group A and is written back that way, so accounts with no stored letter
    // start in A. A stored "." stays as it is, is not among the seven letters and keeps the row
    // out of the sums.
    const QChar lettera = LetteraGruppoSaldi(JvSg->Cella(SalTotGruppo, n));
    JvSg->ImpostaCella(SalTotGruppo, n, QString(lettera));
    const int g = QString::fromLatin1(kSalLettere).indexOf(lettera.toUpper());
    if (g < 0) continue;
    const QString saldo = JvSg->Cella(SalTotSaldo, n);
    // The balance is blank for a zero amount or an account not in use, and neither adds anything.
    if (saldo.trimmed().isEmpty()) continue;
    bool errore = false;
    const double valore = ConvertiRealeFlag(saldo, CodFormatoImportiPn, errore);
    if (errore) {
      // The message appears once per pass, however many cells fail to convert. Each failing row is
      // left out of its group and the others are still summed.
      if (!errato) MostraErrore(QStringLiteral("Importo errato"));
      errato = true;
      continue;
    }
    somme[g] += valore;
  }
  for (int g = 0; g < 7; ++g) {
    const QString testo = ImportoPn(ArrotondaPerCodice(CodFormatoImportiPn, false, somme[g]), true);
    ValoreGruppo[g]->setText(testo);
    // A sum of zero gives a blank text, so a group that is unused or balances out shows no letter.
    LetteraGruppo[g]->setVisible(!testo.isEmpty());
  }
}

void TFormpSalTot::SalvaGruppi() {
  // Typing still in progress has to be concluded first, or the cell being edited could be read
  // without its new letter.
  JvSg->ConcludiModifica();
  QStringList celle;
  // Starting at row 1 puts the letter of row n at index n - 1, where RiempiTabella looks for it.
  // Rows without an account are stored as ".".
  for (int r = 1; r < JvSg->rowCount(); ++r) celle << JvSg->Cella(SalTotGruppo, r);
  SaldiTotaliColonne = TestoGruppiSaldi(celle, JvSg->rowCount());
}

// Sorts rows 1 to numeroConti_ by the current column, leaving out the titles and the empty rows
// below. Number and amount columns are marked numeric, since as text "100" would come before "99";
// the name and the group are not.
void TFormpSalTot::Ordina() {
  if (numeroConti_ < 2) return;
  const int colonna = std::max(0, JvSg->currentColumn());
  const bool numerico = colonna == SalTotNumero || colonna == SalTotEntrate ||
                        colonna == SalTotUscite || colonna == SalTotSaldo;
  OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                  numeroConti_, 2, numerico ? 1 : 0, 2, false);
}

void TFormpSalTot::Stampa() {
  JvSg->ConcludiModifica();
  CopiaGrigliaAnteprima(TabellaDaGriglia(*JvSg));
  CalcolaCaratteriRiga();
  // Each group sum takes 15 percent of the line, so 120 characters give 18. The minimum of 1
  // covers a very short line.
  const int larghezza = std::max(1, StatoTesto.caratteriRiga * 15 / 100);
  QString totali = QStringLiteral("Totali: ");
  // Groups without a sum are skipped, so the note lists the same letters that the window shows.
  for (int g = 0; g < 7; ++g)
    if (!ValoreGruppo[g]->text().isEmpty())
      totali += QLatin1Char(kSalLettere[g]) + ValoreGruppo[g]->text().rightJustified(larghezza);
  const QString note = QStringLiteral(" |") + totali;
  const int mese = std::max(0, RadioGroup1->ItemIndex()) + 1;
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += QStringLiteral("Saldi relativi al mese di ") + NomeMese(mese) +
            QStringLiteral(" del ") + QString::number(SpinEdit1->value());
  // The last row passed is numeroConti_, which keeps the unused rows of the grid off the paper.
  StampaTesto(TabellaDaGriglia(GrigliaAnteprima()), 0, 0, 5, 0, numeroConti_, 0, InsiemeColonne(),
              Colonne({SalTotEntrate, SalTotUscite, SalTotSaldo}),
              Colonne({SalTotNumero, SalTotGruppo}), true, configurazioneStampa_, titolo, note);
}

// Works as ApriSaldiMensili does: the window is gone before the active account is put back.
void ApriSaldiTotali() {
  if (!ControllaAccesso(13, false, true)) return;
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  {
    TFormpSalTot finestra;
    finestra.PreparaSaldiTotali();
    platform::MostraModale(finestra);
  }
  RipristinaContoAttivo(conto);
}

}  // namespace qo
