/*
 * Shows the balance by movement code in a modal window, where the user chooses accounts, period,
 * filters and grouping, and can sort, search, add up, extend and print the resulting grid.
 * ApriBilancio opens it and PreparaFinestraBilancio must run before it is shown, because it fills
 * the account lists and the period and starts the first calculation. CalcolaBilancio reads the
 * controls, makes the main account active and puts the rows of CalcolaRigheBilancio into the grid.
 * The closing row, coded "~", tells sorting, searching and printing where the data end. The active
 * account is shared with the rest of the program, so ApriBilancio saves it first and restores it
 * at the end.
 */
#include "cashjournal/code_balance_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_window_parts.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/movement_codes_window.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/text_print.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace qo {

namespace {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutRiga;

// The numbers follow the order of the cells in the rows built by RigheBilancio, which are put into
// the grid unchanged; a new column must be added in both places.
constexpr int ColonneBil = 6;
constexpr int BilCodice = 0, BilDescrizione = 1, BilPercentuale = 2, BilEntrate = 3, BilUscite = 4,
              BilSaldo = 5;

// The text colour of a line by its code: green for "E", red for "U" (the first character as it
// stands), black otherwise.
int ColoreCodiceBilancio(const QString& codice) {
  // Colours here are written blue, green, red, so 0x0000FF is red.
  if (codice.startsWith(u'E')) return 0x008000;
  if (codice.startsWith(u'U')) return 0x0000FF;
  return 0;
}

QString DataBilancioTesto(const QDate& d) {
  return FormattaData(d.day(), d.month(), d.year());
}

// A label that runs a command when clicked (the three quick period labels).
class EtichettaCliccabile : public QLabel {
 public:
  EtichettaCliccabile(QWidget* genitore, std::function<void()> comando)
      : QLabel(genitore), comando_(std::move(comando)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* evento) override {
    // Other buttons do not run the command, but the base class receives every press.
    if (evento->button() == Qt::LeftButton) comando_();
    QLabel::mousePressEvent(evento);
  }

 private:
  std::function<void()> comando_;
};

}  // namespace

// Controls are created first, then laid out, then connected, so that the initial values set here
// do not set off the handlers.
TFormpBilanc::TFormpBilanc(QWidget* genitore)
    : FinestraModale(genitore, "TFormpBilanc", QStringLiteral("Bilancio")) {
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox1->setMinimumWidth(220);
  RadioButton_anno = CreaControllo<QRadioButton>(this, "RadioButton_anno", QStringLiteral("anno"));
  RadioButton_dal = CreaControllo<QRadioButton>(this, "RadioButton_dal", QStringLiteral("dal ..."));
  SpinEdit_anno = CreaControllo<QSpinBox>(this, "SpinEdit_anno");
  // MostraParametri tests a loaded year against the same limits; change both together.
  SpinEdit_anno->setRange(1900, 2400);
  DateTimePicker_dal = CampoDataPeriodoPn(this, "DateTimePicker_dal");
  Label_al = CreaControllo<QLabel>(this, "Label_al", QStringLiteral("al  "));
  DateTimePicker_al = CampoDataPeriodoPn(this, "DateTimePicker_al");
  ComboBox_Per = CreaControllo<QComboBox>(this, "ComboBox_Per");
  // Filled before its signal is connected, because the first item added becomes current and would
  // otherwise set the period.
  ComboBox_Per->addItems(VociPeriodo());
  ComboBox_Per->setToolTip(QStringLiteral("  < Periodo >"));
  // Builds the labels for the quick periods. The date fields are reached through this at the time
  // of the click, and tipo selects the period: 1 for the day, 2 for the month and 3 for the year
  // shown on the label.
  const auto etichetta = [this](const char* nome, int tipo) {
    auto* l = new EtichettaCliccabile(
        this, [this, tipo] { ImpostaPeriodoDate(*DateTimePicker_dal, *DateTimePicker_al, tipo); });
    l->setObjectName(QString::fromLatin1(nome));
    return l;
  };
  Label7_gg = etichetta("Label7_gg", 1);
  Label7_mm = etichetta("Label7_mm", 2);
  Label7_aa = etichetta("Label7_aa", 3);
  CheckBox9_Altri =
      CreaControllo<QCheckBox>(this, "CheckBox9_Altri", QStringLiteral("e sui conti "));
  CheckBox10_Tutti =
      CreaControllo<QCheckBox>(this, "CheckBox10_Tutti", QStringLiteral("su tutti i conti"));
  CheckListBox1 = CreaControllo<QListWidget>(this, "CheckListBox1");
  CheckListBox1->setMaximumHeight(80);
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  Button_Sel = CreaControllo<QPushButton>(this, "Button_Sel", QStringLiteral("Seleziona"));
  Button_Des = CreaControllo<QPushButton>(this, "Button_Des", QStringLiteral("Deseleziona"));
  CheckBox7c = CreaControllo<QCheckBox>(this, "CheckBox7c", QStringLiteral("sul Codice"));
  Edit1c = CreaControllo<QLineEdit>(this, "Edit1c");
  Edit1c->setMaximumWidth(90);
  CheckBox6c = CreaControllo<QCheckBox>(this, "CheckBox6c", QStringLiteral("diverso"));
  BitBtn4_Cod = CreaControllo<QPushButton>(this, "BitBtn4_Cod", QStringLiteral("..."));
  BitBtn4_Cod->setMaximumWidth(32);
  Button_RicGpp = CreaControllo<QPushButton>(this, "Button_RicGpp", QStringLiteral("Gruppi"));
  CheckBox7d = CreaControllo<QCheckBox>(this, "CheckBox7d", QStringLiteral("sull’Annotazione"));
  Edit1d = CreaControllo<QLineEdit>(this, "Edit1d");
  CheckBox6d = CreaControllo<QCheckBox>(this, "CheckBox6d", QStringLiteral("diverso"));
  CheckBox8 = CreaControllo<QCheckBox>(this, "CheckBox8", QStringLiteral(" Raggruppa codici"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1");
  CheckBox2 = CreaControllo<QCheckBox>(this, "CheckBox2");
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3");
  CheckBox4 = CreaControllo<QCheckBox>(this, "CheckBox4");
  CheckBox5 = CreaControllo<QCheckBox>(this, "CheckBox5");
  // By default the fifth position is ignored, so codes that differ only in their last character
  // form one group; ParametriBilancio has the same default.
  CheckBox5->setChecked(true);
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Calcola"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Stampa"));
  Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  Button_trov = CreaControllo<QPushButton>(this, "Button_trov", QStringLiteral("Trova"));
  Button_succ = CreaControllo<QPushButton>(this, "Button_succ", QStringLiteral("Successivo"));
  // Stays disabled until a search reports a hit; each search sets it again from its result.
  Button_succ->setEnabled(false);
  Button_riga = CreaControllo<QPushButton>(this, "Button_riga", QStringLiteral("Inserisci riga"));
  CheckBox_Somma = CreaControllo<QCheckBox>(this, "CheckBox_Somma", QStringLiteral("Somma riga"));
  Edit_Somma = CreaControllo<QLineEdit>(this, "Edit_Somma");
  Edit_Somma->setMaximumWidth(120);
  SpeedButton3 = CreaControllo<QToolButton>(this, "SpeedButton3", QStringLiteral("C"));
  Button_calc = CreaControllo<QPushButton>(this, "Button_calc", QStringLiteral("Calcolatrice"));
  JvXPButton5 = CreaControllo<QPushButton>(this, "JvXPButton5", QStringLiteral("Memorizza"));
  JvXPButton5->setToolTip(QStringLiteral("Memorizza la configurazione"));
  JvXPButton6 = CreaControllo<QPushButton>(this, "JvXPButton6", QStringLiteral("Carica"));
  JvXPButton6->setToolTip(QStringLiteral("Carica una configurazione memorizzata"));
  BitBtn5 = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Aiuto"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  JvSg = new platform::Griglia(this, "JvSg", ColonneBil, 100, 1, 0);
  JvSg->ImpostaSelezioneRiga(true);
  ImpostaAspettoGrigliaJv(*JvSg);
  JvSg->Modello().ImpostaRiga(
      0, {QStringLiteral("Cod"), QStringLiteral("Descrizione"), QStringLiteral("%"),
          QStringLiteral("Entrate"), QStringLiteral("Uscite"), QStringLiteral("Saldo")});
  // Called to draw a cell. The background is decided in layers, each replacing the one before:
  // alternating rows, the shade of the two amount columns, then the highlight of a search hit.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (colonna == BilEntrate || colonna == BilUscite) sfondo = CambiaLuminosita(sfondo, -6);
    // The found cell gets a stronger green than the rest of its row. The heading row is left out.
    if (riga == CellaTrovata.riga && riga >= 1)
      sfondo = colonna == CellaTrovata.colonna ? 0x00F200 : 0xA6FFA6;
    // Amount columns have a fixed colour and the balance takes its colour from its own value. The
    // other columns follow the code of the row, so subtotals with an empty code and the closing
    // "~" row come out black.
    int testo = 0;
    if (colonna == BilEntrate)
      testo = 0x008000;
    else if (colonna == BilUscite)
      testo = 0x0000FF;
    else if (colonna == BilSaldo)
      testo = ColoreSaldo(JvSg->Cella(BilSaldo, riga));
    else
      testo = ColoreCodiceBilancio(JvSg->Cella(BilCodice, riga));
    // Headings and codes are centred; from the percentage column onwards the data cells are
    // right-aligned.
    const bool centro = riga == 0 || colonna == BilCodice;
    const bool destra = riga > 0 && colonna >= BilPercentuale;
    DisegnaCellaGrigliaJv(*JvSg, colonna, riga, centro, destra, a, sfondo, testo, -1);
  };

  auto* filtri = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Filtri "));
  platform::LayoutFinestra(
      filtri,
      {LayoutRiga({CheckBox7c, Edit1c, CheckBox6c, BitBtn4_Cod, Button_RicGpp, CheckBox7d, Edit1d,
                   CheckBox6d}),
       LayoutRiga({CheckBox8, CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, Elastico{}})});
  auto* pannello = Contenitore(
      LayoutRiga({BitBtn3, BitBtn2, Button_Ordina, Button_trov, Button_succ, Button_riga,
                  Button_calc, Elastico{}, JvXPButton5, JvXPButton6, BitBtn5, BitBtn1}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {LayoutRiga({CreaControllo<QLabel>(this, "Label1", QStringLiteral("Conto principale")),
                   ComboBox1, CheckBox9_Altri, CheckBox10_Tutti, Button_Sel, Button_Des,
                   Elastico{}}),
       CheckListBox1,
       LayoutRiga({RadioButton_anno, SpinEdit_anno, RadioButton_dal, DateTimePicker_dal, Label_al,
                   DateTimePicker_al, ComboBox_Per, Label7_gg, Label7_mm, Label7_aa, Elastico{}}),
       filtri, JvSg, LayoutRiga({CheckBox_Somma, Edit_Somma, SpeedButton3, Elastico{}}), pannello});
  resize(1000, 700);

  connect(BitBtn3, &QPushButton::clicked, this, [this] { CalcolaBilancio(false); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { StampaBilancio(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn5, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\bilancio.html")); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { Button_OrdinaClick(); });
  connect(Button_trov, &QPushButton::clicked, this, [this] {
    // The search runs from row 1 to the closing row. With an empty grid UltimaRigaBilancio gives
    // 0, and the maximum keeps the range from ending before it starts.
    Button_succ->setEnabled(CercaFraseGrigliaJv(true, *JvSg, 1, std::max(1, UltimaRigaBilancio())));
    // The highlight is drawn by ColoraCella, so the view must be repainted after a search.
    JvSg->viewport()->update();
  });
  connect(Button_succ, &QPushButton::clicked, this, [this] {
    Button_succ->setEnabled(
        CercaFraseGrigliaJv(false, *JvSg, 1, std::max(1, UltimaRigaBilancio())));
    JvSg->viewport()->update();
  });
  connect(Button_riga, &QPushButton::clicked, this, [this] { InserisciRigaVuotaBilancio(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { Edit_Somma->clear(); });
  connect(Button_calc, &QPushButton::clicked, this, [] { ApriCalcolatrice(QString(), false); });
  connect(JvXPButton5, &QPushButton::clicked, this, [this] { JvXPButton5Click(); });
  connect(JvXPButton6, &QPushButton::clicked, this, [this] { JvXPButton6Click(); });
  connect(Button_Sel, &QPushButton::clicked, this,
          [this] { SpuntaTuttiLista(*CheckListBox1, true); });
  connect(Button_Des, &QPushButton::clicked, this,
          [this] { SpuntaTuttiLista(*CheckListBox1, false); });
  connect(BitBtn4_Cod, &QPushButton::clicked, this, [this] { ScegliCodiceFiltro(false); });
  connect(Button_RicGpp, &QPushButton::clicked, this, [this] { ScegliCodiceFiltro(true); });
  // Runs when the user finishes typing, not when the program sets the text. A code that is chosen
  // or loaded is therefore not normalised here, but CalcolaBilancio builds its pattern from the
  // text in either case.
  connect(Edit1c, &QLineEdit::editingFinished, this,
          [this] { Edit1c->setText(NormalizzaCodMov(Edit1c->text(), false)); });
  connect(ComboBox_Per, &QComboBox::currentIndexChanged, this, [this] {
    ImpostaPeriodoDaCombo(*DateTimePicker_dal, *DateTimePicker_al, *ComboBox_Per, 0);
  });
  // These are the controls that decide what else is visible. Using toggled rather than clicked
  // also catches changes made by the program, such as a loaded configuration.
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{RadioButton_anno, RadioButton_dal, CheckBox9_Altri,
                                               CheckBox10_Tutti, CheckBox7c, CheckBox8})
    connect(b, &QAbstractButton::toggled, this, [this] { AggiornaVisibilita(); });
  // Bound to the change of the current cell, not to a mouse click, although the method is named
  // after one.
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] { JvSgClick(); });
  for (QLineEdit* e : {Edit1c, Edit1d}) e->installEventFilter(this);
}

bool TFormpBilanc::eventFilter(QObject* oggetto, QEvent* evento) {
  if ((oggetto == Edit1c || oggetto == Edit1d) && evento->type() == QEvent::MouseButtonDblClick) {
    ScegliCodiceFiltro(true);
    // Reports the event as handled, so the field does not also select the word under the pointer.
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// The choosers take no account as argument, so the one shown in the combo is made active while
// they run, and the previous one is restored whatever was chosen.
void TFormpBilanc::ScegliCodiceFiltro(bool gruppi) {
  TSaveContoAttivo salvato;
  SalvaContoAttivo(salvato);
  ImpostaContoAttivo(ComboBox1->currentText());
  const QString codice =
      gruppi ? ScegliCodMovGruppo(false, false, true) : ScegliCodMov(false, false, false);
  RipristinaContoAttivo(salvato);
  // A blank result leaves the filter text as it was.
  if (!codice.trimmed().isEmpty()) Edit1c->setText(codice.trimmed());
}

// Gives fixed shares to the narrow columns and the remainder to the description. At a width of
// 1000 the code and the percentage get 60 each and the three amounts 130 each, which leaves 1000 -
// 60 - 60 - 390 - 4 = 486.
void TFormpBilanc::DividiColonne() {
  // The lower limit keeps the columns usable while the view is still very narrow; at 500 the
  // description gets 241.
  const int larghezza = std::max(500, JvSg->viewport()->width());
  const int codice = larghezza * 6 / 100, percentuale = larghezza * 6 / 100;
  const int importo = larghezza * 13 / 100;
  JvSg->ImpostaLarghezzaColonna(BilCodice, codice);
  JvSg->ImpostaLarghezzaColonna(BilPercentuale, percentuale);
  for (int c : {BilEntrate, BilUscite, BilSaldo}) JvSg->ImpostaLarghezzaColonna(c, importo);
  JvSg->ImpostaLarghezzaColonna(BilDescrizione, larghezza - codice - percentuale - 3 * importo - 4);
}

void TFormpBilanc::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  DividiColonne();
}

// Hidden boxes keep their tick. CheckBox10_Tutti can thus be ticked while out of sight, which is
// why CalcolaBilancio tests CheckBox9_Altri first.
void TFormpBilanc::AggiornaVisibilita() {
  const bool anno = RadioButton_anno->isChecked();
  SpinEdit_anno->setVisible(anno);
  for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker_dal, DateTimePicker_al, Label_al,
                                                    ComboBox_Per, Label7_gg, Label7_mm, Label7_aa})
    w->setVisible(!anno);
  const bool altri = CheckBox9_Altri->isChecked();
  CheckBox10_Tutti->setVisible(altri);
  // Single accounts are ticked only when further accounts are wanted but not all of them.
  const bool lista = altri && !CheckBox10_Tutti->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{CheckListBox1, Button_Sel, Button_Des})
    w->setVisible(lista);
  BitBtn4_Cod->setVisible(CheckBox7c->isChecked());
  Button_RicGpp->setVisible(CheckBox7c->isChecked() && GruppiCodMovDisponibili());
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
    c->setVisible(CheckBox8->isChecked());
}

// Hands out pointers to the window's own controls, so the result must not be used after the window
// is gone.
ControlliPeriodoPn TFormpBilanc::Periodo() const {
  return {DateTimePicker_dal, DateTimePicker_al, SpinEdit_anno, RadioButton_anno, RadioButton_dal};
}

void TFormpBilanc::PreparaFinestraBilancio() {
  // Comes first because the calculation at the end reads the main account from the combo.
  CaricaContiConSpunte(*ComboBox1, *CheckListBox1);
  JvSg->setFocus();
  DividiColonne();
  // True at the first opening of a run and after AzzeraStatoBilancio. The period becomes the whole
  // year of the active account or, if that has none, the working year: 0 and 2024 give 1 January
  // to 31 December 2024.
  if (!DataDalBilancio.isValid()) {
    const int anno = AnnoContoAttivo > 0 ? AnnoContoAttivo : AnnoLavoro;
    DataDalBilancio = QDate(anno, 1, 1);
    DataAlBilancio = QDate(anno, 12, 31);
    AnnoBilancio = anno;
    AnnoSceltoBilancio = true;
  }
  MostraPeriodoPn(Periodo(), DataDalBilancio, DataAlBilancio, AnnoBilancio, AnnoSceltoBilancio);
  Label7_gg->setText(QStringLiteral(" ") + NumeroDueCifre(GiornoLavoro) + QStringLiteral(" "));
  Label7_mm->setText(NomeMese(MeseLavoro));
  Label7_aa->setText(QString::number(AnnoLavoro));
  AggiornaVisibilita();
  // Opening mode: a long period leaves the grid empty instead of delaying the window.
  CalcolaBilancio(true);
  AggiornaVisibilita();
}

// Looked up each time rather than stored, because inserted rows push the closing row down. The
// result is 0 when there is none, which the callers take as an empty balance.
int TFormpBilanc::UltimaRigaBilancio() const {
  for (int r = JvSg->rowCount() - 1; r >= 1; --r)
    if (JvSg->Cella(BilCodice, r) == QLatin1String("~")) return r;
  return 0;
}

void TFormpBilanc::CalcolaBilancio(bool apertura) {
  // Must come before the dates are read, since from here on only the two date fields count, even
  // when a year is selected.
  ApplicaAnnoAlPeriodo(Periodo());
  const QDate da = DateTimePicker_dal->date();
  const QDate a = DateTimePicker_al->date();
  // Cleared before the checks, so that each early return leaves an empty grid and not the rows of
  // earlier settings.
  SvuotaRigheGriglia(*JvSg, 1);
  // Only the year numbers are compared: 2020 to 2023 gives 3 and is calculated on opening, 2020 to
  // 2024 gives 4 and waits for the "Calcola" button.
  if (apertura && a.year() - da.year() > 3) return;
  // From 2010 to 2020 no question is asked, from 2010 to 2021 it is.
  if (a.year() - da.year() > 10 &&
      PoniDomanda(QString(), QStringLiteral("Confermi elaborazione superiore a 10 anni"), false,
                  false) != RispostaSi)
    return;
  // A reversed period passes both tests above, because its year difference is zero or negative.
  if (a < da) {
    MostraErrore(QStringLiteral("Intervallo errato"));
    return;
  }
  // Has to precede the access check, which uses NumContoAttivo. The account stays active after the
  // calculation; ApriBilancio puts the earlier one back.
  ImpostaContoAttivo(ComboBox1->currentText());
  // The title also heads the printout and the sort window, so these show the period read here even
  // if the date fields are changed later.
  setWindowTitle(PrefissoFinestre + QStringLiteral("Bilancio dal ") + DataBilancioTesto(da) +
                 QStringLiteral(" al ") + DataBilancioTesto(a) + QStringLiteral(" del conto ") +
                 ComboBox1->currentText());
  FiltriBilancio filtri;
  filtri.Codice = CheckBox7c->isChecked();
  filtri.Modello = ModelloCodiceBilancio(Edit1c->text());
  filtri.CodiceDiverso = CheckBox6c->isChecked();
  filtri.Annotazione = CheckBox7d->isChecked();
  // Brought to upper case because MovimentoTenutoBilancio compares it with the upper-cased
  // description.
  filtri.TestoAnnotazione = Edit1d->text().trimmed().toUpper();
  filtri.AnnotazioneDiversa = CheckBox6d->isChecked();
  // Repeated for each calculation, since the combo may name a different account from the one
  // checked when the window was opened.
  if (!AccessoContoPrimaNota(13, false, true, QStringLiteral("P") + CodMovUltime3(NumContoAttivo)))
    return;
  // Created after the question and the error message above, and in force until the function
  // returns.
  platform::CursoreAttesaGuardia attesa;
  QStringList altri;
  // The main account may be among those collected; CalcolaRigheBilancio leaves it out by its
  // number.
  if (CheckBox9_Altri->isChecked())
    for (int i = 0; i < CheckListBox1->count(); ++i)
      if (CheckBox10_Tutti->isChecked() || CheckListBox1->item(i)->checkState() == Qt::Checked)
        altri << CheckListBox1->item(i)->text();
  // A ticked box means that this position of the code is ignored when grouping.
  const std::array<bool, 5> liberi = {CheckBox1->isChecked(), CheckBox2->isChecked(),
                                      CheckBox3->isChecked(), CheckBox4->isChecked(),
                                      CheckBox5->isChecked()};
  const std::vector<QStringList> righe =
      CalcolaRigheBilancio(da, a, filtri, altri, CheckBox8->isChecked(), liberi);
  {
    // The inner block ends the grid update before the current cell is set.
    platform::AggiornamentoGriglia blocco(*JvSg);
    // Twice the codes, at least 100 rows; 100 more whenever the next row would not fit.
    int righeGriglia = std::max(100, JvSg->rowCount());
    while (int(righe.size()) + 1 > righeGriglia) righeGriglia += 100;
    // The headings take one row: 250 lines need 251, so 100 grows to 300. The count is not reduced
    // when a later balance is shorter.
    JvSg->setRowCount(righeGriglia);
    for (int r = 0; r < int(righe.size()); ++r) JvSg->Modello().ImpostaRiga(r + 1, righe[r]);
  }
  JvSg->setCurrentCell(1, 0);
}

void TFormpBilanc::InserisciRigaVuotaBilancio() {
  const int riga = JvSg->currentRow();
  if (riga < 1) return;
  const int ultima = JvSg->rowCount() - 1;
  // Copies from the bottom upwards, so each row is read before it is overwritten; the other
  // direction would repeat the selected row all the way down.
  for (int r = ultima; r > riga; --r)
    for (int c = 0; c < ColonneBil; ++c) JvSg->ImpostaCella(c, r, JvSg->Cella(c, r - 1));
  for (int c = BilDescrizione; c < ColonneBil; ++c) JvSg->ImpostaCella(c, riga, QString());
  // The current column can be -1 when no cell is current.
  JvSg->setCurrentCell(riga, std::max(0, JvSg->currentColumn()));
  JvSg->viewport()->update();
}

// Adds the income of the current row to the running sum and subtracts its expenses, but only while
// "Somma riga" is ticked. With 100 in the field, a row with expenses of 30 gives 70, and then one
// with income of 50 gives 120.
void TFormpBilanc::JvSgClick() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || !CheckBox_Somma->isChecked()) return;
  bool errore = false;
  // Blank counts as zero, because a code row fills either the income or the expenses cell and
  // leaves the other empty. The three readings share one error flag.
  const auto leggi = [&errore](const QString& t) {
    return t.trimmed().isEmpty() ? 0.0 : ConvertiRealeFlag(t, CodFormatoImportiPn, errore);
  };
  const double somma = leggi(Edit_Somma->text()) + leggi(JvSg->Cella(BilEntrate, riga)) -
                       leggi(JvSg->Cella(BilUscite, riga));
  // Leaves before the field is written, so the sum reached so far is kept.
  if (errore) {
    MostraErrore(QStringLiteral("Valore numerico errato (") + TestoNumeroErrato + u')');
    return;
  }
  Edit_Somma->setText(ImportoPn(somma, false));
}

void TFormpBilanc::Button_OrdinaClick() {
  // Stops above the closing row, which therefore remains last. With fewer than two rows left there
  // is nothing to sort.
  const int ultima = UltimaRigaBilancio() - 1;
  if (ultima < 2) return;
  const int colonna = std::max(0, JvSg->currentColumn());
  // The sort starts from the current column and is told whether that holds text or, from the
  // percentage on, figures.
  OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                  ultima, 2, colonna >= BilPercentuale ? 1 : 0, 2, false);
}

void TFormpBilanc::StampaBilancio() {
  const int ultima = UltimaRigaBilancio();
  // Without a closing row no balance has been calculated, and nothing is printed.
  if (ultima < 1) return;
  QString titolo;
  PrefissoDataStampa(titolo);
  // The print is taken from the preview grid, so the copy must be made first. It runs from the
  // headings in row 0 to the closing row and leaves out the blank rows below.
  CopiaGrigliaAnteprima(TabellaDaGriglia(*JvSg));
  StampaTesto(TabellaDaGriglia(GrigliaAnteprima()), 0, 0, ColonneBil - 1, 0, ultima, 0,
              InsiemeColonne(), Colonne({BilPercentuale, BilEntrate, BilUscite, BilSaldo}),
              Colonne({BilCodice}), true, configurazioneStampa_, titolo + windowTitle(), QString());
}

ParametriBilancio TFormpBilanc::LeggiParametri() const {
  ParametriBilancio p;
  p.SommaRiga = CheckBox_Somma->isChecked();
  p.Posizioni = {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
                 CheckBox4->isChecked(), CheckBox5->isChecked()};
  p.TuttiConti = CheckBox10_Tutti->isChecked();
  p.CodiceDiverso = CheckBox6c->isChecked();
  p.FiltroCodice = CheckBox7c->isChecked();
  p.Raggruppa = CheckBox8->isChecked();
  p.AltriConti = CheckBox9_Altri->isChecked();
  // One letter per account in list order: three accounts with the second ticked give "NSN". Names
  // are not stored, so the letters fit only a list in the same order.
  for (int i = 0; i < CheckListBox1->count(); ++i)
    p.Conti += CheckListBox1->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  // Saved as a position in the combo, not as a name.
  p.ContoPrincipale = ComboBox1->currentIndex();
  p.Dal = DateTimePicker_dal->date();
  p.Al = DateTimePicker_al->date();
  p.Somma = Edit_Somma->text();
  p.Codice = Edit1c->text();
  p.Anno = RadioButton_anno->isChecked();
  p.Periodo = RadioButton_dal->isChecked();
  p.ValoreAnno = SpinEdit_anno->value();
  p.AnnotazioneDiversa = CheckBox6d->isChecked();
  p.FiltroAnnotazione = CheckBox7d->isChecked();
  p.Annotazione = Edit1d->text();
  return p;
}

void TFormpBilanc::MostraParametri(const ParametriBilancio& p) {
  CheckBox_Somma->setChecked(p.SommaRiga);
  CheckBox1->setChecked(p.Posizioni[0]);
  CheckBox2->setChecked(p.Posizioni[1]);
  CheckBox3->setChecked(p.Posizioni[2]);
  CheckBox4->setChecked(p.Posizioni[3]);
  CheckBox5->setChecked(p.Posizioni[4]);
  CheckBox10_Tutti->setChecked(p.TuttiConti);
  CheckBox6c->setChecked(p.CodiceDiverso);
  CheckBox7c->setChecked(p.FiltroCodice);
  CheckBox8->setChecked(p.Raggruppa);
  CheckBox9_Altri->setChecked(p.AltriConti);
  for (int i = 0; i < CheckListBox1->count(); ++i) {
    // If the list has grown since the configuration was saved, the accounts beyond the end of the
    // text are unticked.
    const bool spuntato = i < p.Conti.size() && p.Conti.at(i).toUpper() == u'S';
    CheckListBox1->item(i)->setCheckState(spuntato ? Qt::Checked : Qt::Unchecked);
  }
  // An empty combo must be skipped, because the upper bound would be -1 and std::clamp needs it
  // not to be below the lower one. A saved 7 with five accounts selects the last, 4.
  if (ComboBox1->count() > 0)
    ComboBox1->setCurrentIndex(std::clamp(p.ContoPrincipale, 0, int(ComboBox1->count()) - 1));
  // A configuration without a date leaves the field as it is.
  if (p.Dal.isValid()) DateTimePicker_dal->setDate(p.Dal);
  if (p.Al.isValid()) DateTimePicker_al->setDate(p.Al);
  Edit_Somma->setText(p.Somma);
  Edit1c->setText(p.Codice);
  RadioButton_anno->setChecked(p.Anno);
  RadioButton_dal->setChecked(p.Periodo);
  // The spin box would turn a saved 0 into 1900; with this test it keeps its present year.
  if (p.ValoreAnno >= 1900 && p.ValoreAnno <= 2400) SpinEdit_anno->setValue(p.ValoreAnno);
  CheckBox6d->setChecked(p.AnnotazioneDiversa);
  CheckBox7d->setChecked(p.FiltroAnnotazione);
  Edit1d->setText(p.Annotazione);
  // Needed in addition to the signals, which are not sent for boxes whose state did not change.
  // The grid is not recalculated here and keeps its rows until "Calcola" is pressed.
  AggiornaVisibilita();
}

void TFormpBilanc::JvXPButton5Click() {
  // Same call as for loading except for the first flag, true here. "~04" keeps the list to the
  // configurations of this window, and a blank name means that none was chosen.
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~04"), QString(),
                             QString(), QString(), true, false, false);
  if (file.trimmed().isEmpty()) return;
  SalvaParametriBilancio(file, LeggiParametri());
}

void TFormpBilanc::JvXPButton6Click() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~04"), QString(),
                             QString(), QString(), false, false, false);
  if (file.trimmed().isEmpty()) return;
  ParametriBilancio p;
  // The values are read into a separate record, so a file that cannot be read leaves the controls
  // as they are.
  if (CaricaParametriBilancio(file, p)) MostraParametri(p);
}

void ApriBilancio() {
  // Checks the account active at the time of the call; on refusal the window is not created.
  if (!AccessoContoPrimaNota(13, false, true, QStringLiteral("P") + CodMovUltime3(NumContoAttivo)))
    return;
  // Saved because the calculation leaves the account chosen in the window active.
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  {
    TFormpBilanc finestra;
    finestra.PreparaFinestraBilancio();
    platform::MostraModale(finestra);
    // Has to stay inside the block, as Periodo points to controls of the window. It runs however
    // the window was closed, so the next opening in this run starts from the same period.
    RicordaPeriodoPn(finestra.Periodo(), DataDalBilancio, DataAlBilancio, AnnoBilancio,
                     AnnoSceltoBilancio);
  }
  RipristinaContoAttivo(conto);
}

}  // namespace qo
