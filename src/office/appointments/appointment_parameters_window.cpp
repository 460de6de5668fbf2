/*
 * Builds the modal window in which the appointment book's parameters are edited, with a page of
 * general values and one page for each doctor. ApriParametriAgenda drives it: a record read from
 * the file fills the widgets, and after "Salva" the widgets are read back into a new record that
 * is written to the file. The pages of all five doctors exist from the start, and the number of
 * doctors merely shows or hides them. The two colours travel outside the record, from the globals
 * into fields of the window and back after a save. Grid row r holds element r - 1 of a table,
 * because row 0 is the title row.
 */
#include "office/appointments/appointment_parameters_window.h"

#include "foundation/dates/times_and_durations.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/booking_resources.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "office/office_windows.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTime>
#include <QTimeEdit>

namespace qo {

namespace {

// For example "Edit_Nome" and 3 give "Edit_Nome3".
QString AppNomeNumerato(const char* base, int n) {
  return QLatin1String(base) + QString::number(n);
}

// The object name is set again after creation with the doctor's number, so the same control on the
// five pages has five different names.
template <class T>
T* AppControllo(QWidget* genitore, const char* base, int n, const QString& testo = QString()) {
  T* c = platform::CreaControllo<T>(genitore, base, testo);
  c->setObjectName(AppNomeNumerato(base, n));
  return c;
}

// Goes through whole minutes: 0.3125 of a day is 450 minutes, so 27000 seconds after midnight,
// which is 7:30. QTime::addSecs wraps at midnight, so 1440 minutes would show as 0:00.
QTime AppOraDaValore(double ora) {
  return QTime(0, 0).addSecs(MinutiDaOra(ora) * 60);
}

// The way back from AppOraDaValore: 7:30 gives 0.3125. Seconds are dropped, in line with the
// "H:mm" the editors display.
double AppValoreDaOra(const QTime& ora) {
  return OraDaOreMinuti(ora.hour(), ora.minute());
}

// Starts at Monday with index 0, while the weekday columns of the grid start at 1, so column c
// takes entry c - 1.
const char* const AppGiorniSettimana[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};

}  // namespace

// The order matters: the "Parametri" page is added first and the doctors follow from 1 to 5, which
// makes the tab index of a doctor's page equal to the doctor's number. AggiornaSchedeMedici relies
// on this.
TFormParPren::TFormParPren(QWidget* genitore)
    : FinestraModale(genitore, "FormParPren", QStringLiteral("Parametri Agenda Appuntamenti")) {
  using platform::CreaControllo;
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");

  auto* pagina = CreaControllo<QWidget>(PageControl1, "TabSheet_Par");
  // The ranges of the two number boxes are the limits the file reader keeps too, so LeggiParametri
  // cannot return 0 doctors or a slot shorter than 5 minutes.
  JvSpinEdit1 = platform::CreaCasellaNumero(pagina, "JvSpinEdit1", 1, NumeroMediciAgenda, 1);
  JvSpinEdit2_Interv = platform::CreaCasellaNumero(
      pagina, "JvSpinEdit2_Interv", IntervalloVisiteMinimo, IntervalloVisiteMassimo, 60);
  auto* gruppoOrario = CreaControllo<QGroupBox>(
      pagina, "GroupBox_Orario", QStringLiteral("Orario da visualizzare nelle Tabelle"));
  JvTimeEdit1 = CreaControllo<QTimeEdit>(gruppoOrario, "JvTimeEdit1");
  JvTimeEdit2 = CreaControllo<QTimeEdit>(gruppoOrario, "JvTimeEdit2");
  for (QTimeEdit* t : {JvTimeEdit1, JvTimeEdit2}) t->setDisplayFormat(QStringLiteral("H:mm"));
  gruppoOrario->setLayout(platform::LayoutRiga(
      {new QLabel(QStringLiteral("dalle"), gruppoOrario), JvTimeEdit1,
       new QLabel(QStringLiteral("alle"), gruppoOrario), JvTimeEdit2, platform::Elastico{}}));
  // These two buttons serve as colour samples: MostraColore paints the background, and a click
  // opens the choice of a new colour.
  Panel_Ferie = CreaControllo<QPushButton>(pagina, "Panel_Ferie");
  Panel_Pren = CreaControllo<QPushButton>(pagina, "Panel_Pren");
  for (QPushButton* p : {Panel_Ferie, Panel_Pren}) {
    p->setFlat(true);
    p->setAutoFillBackground(true);
    p->setFixedSize(120, 24);
  }
  for (QSpinBox* n : {JvSpinEdit1, JvSpinEdit2_Interv}) n->setMaximumWidth(120);
  CheckBox1 = CreaControllo<QCheckBox>(pagina, "CheckBox1",
                                       QStringLiteral("Visualizzare \"+\" sulle prenotazioni"));
  auto* modulo = platform::LayoutModulo(
      {{new QLabel(QStringLiteral("Numero di Medici da gestire"), pagina), JvSpinEdit1},
       {new QLabel(QStringLiteral("Intervallo di tempo in minuti per ogni visita"), pagina),
        JvSpinEdit2_Interv},
       {nullptr, gruppoOrario},
       {new QLabel(QStringLiteral("Colore sfondo Ferie"), pagina), Panel_Ferie},
       {new QLabel(QStringLiteral("Colore sfondo visita prenotata"), pagina), Panel_Pren},
       {nullptr, CheckBox1}});
  platform::LayoutFinestra(pagina, {modulo, platform::Elastico{}});
  PageControl1->addTab(pagina, QStringLiteral("Parametri"));

  // All five pages are created whatever the number of doctors, since MostraParametri and
  // LeggiParametri go through the controls of all five without testing for null.
  for (int n = 1; n <= NumeroMediciAgenda; ++n) CreaSchedaMedico(n);

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Salva"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  platform::LayoutFinestra(this, {PageControl1, platform::RigaPulsanti({BitBtn1, BitBtn2})});
  resize(860, 640);
  MantieniGeometria();

  connect(JvSpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this,
          [this] { AggiornaSchedeMedici(); });
  connect(Panel_Ferie, &QPushButton::clicked, this, &TFormParPren::Panel_FerieClick);
  connect(Panel_Pren, &QPushButton::clicked, this, &TFormParPren::Panel_PrenClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormParPren::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds the page of doctor n (1..5) and stores its controls at index n - 1. Calls must come in
// rising order of n, as addTab appends the page at the end.
void TFormParPren::CreaSchedaMedico(int n) {
  using platform::Griglia;
  const size_t i = size_t(n - 1);
  auto* pagina = AppControllo<QWidget>(PageControl1, "TabSheet_Medico", n);
  Edit_Nome[i] = AppControllo<QLineEdit>(pagina, "Edit_Nome", n);

  auto* gruppoOrari = AppControllo<QGroupBox>(
      pagina, "GroupBox_Orari", n, QStringLiteral(" Orario settimanale di ricevimento "));
  auto* orari = new Griglia(gruppoOrari, "", ColonneOrarioStudio, RigheOrarioStudio, 1, 1);
  orari->setObjectName(AppNomeNumerato("JvSg_OrSt", n));
  JvSg_OrSt[i] = orari;
  BitBtn_AzzOr[i] =
      AppControllo<QPushButton>(gruppoOrari, "BitBtn_AzzOr", n, QStringLiteral("Azzera"));
  BitBtn_Def[i] =
      AppControllo<QPushButton>(gruppoOrari, "BitBtn_Def", n, QStringLiteral("Default"));
  platform::LayoutFinestra(gruppoOrari,
                           {orari, platform::RigaPulsanti({BitBtn_AzzOr[i], BitBtn_Def[i]})});

  auto* gruppoFerie =
      AppControllo<QGroupBox>(pagina, "GroupBox_Ferie", n, QStringLiteral(" Ferie o Festività "));
  // Unlike the office hours, this table has a title row but no label column: both columns are
  // data, the first for a day or the start of a range, the second for its end.
  auto* ferie = new Griglia(gruppoFerie, "", ColonneFerie, RigheFerieMinime, 1, 0);
  ferie->setObjectName(AppNomeNumerato("JvSg_Ferie", n));
  JvSg_Ferie[i] = ferie;
  BitBtn_Azz[i] = AppControllo<QPushButton>(gruppoFerie, "BitBtn_Azz", n, QStringLiteral("Azzera"));
  BitBtn_Fest[i] =
      AppControllo<QPushButton>(gruppoFerie, "BitBtn_Fest", n, QStringLiteral("Ins.Festività"));
  platform::LayoutFinestra(gruppoFerie,
                           {ferie, platform::RigaPulsanti({BitBtn_Azz[i], BitBtn_Fest[i]})});

  auto* nome = new QLabel(QStringLiteral("Nome"), pagina);
  auto* corpo = platform::LayoutRiga({gruppoOrari, gruppoFerie});
  corpo->setStretch(0, 1);
  corpo->setStretch(1, 0);
  gruppoFerie->setMaximumWidth(250);
  for (int c = 0; c < ColonneFerie; ++c) ferie->ImpostaLarghezzaColonna(c, 90);
  for (int c = 1; c < ColonneOrarioStudio; ++c) orari->ImpostaLarghezzaColonna(c, 54);
  platform::LayoutFinestra(pagina, {platform::LayoutRiga({nome, Edit_Nome[i]}), corpo});
  PageControl1->addTab(pagina, QStringLiteral("Medico N. ") + QString::number(n));

  for (Griglia* g : {orari, ferie}) {
    ImpostaAspettoGrigliaJv(*g);
    g->ImpostaModifica(true);
    const bool tabellaOrari = g == orari;
    // Both grids share one key handler; the captured flag tells it whether cells are times or
    // days, and in which direction Enter moves.
    g->GestoreTasti = [this, g, tabellaOrari](int tasto, Qt::KeyboardModifiers) {
      return TastoTabella(*g, tabellaOrari, tasto);
    };
  }
  // Odd rows are white and even rows take the alternate colour; Saturday (column 6) and Sunday
  // (column 7) then shift that background by -6 and -15 and change the text colour. The numbers
  // hold red in the lowest byte, so 0x0000FF is red.
  orari->ColoraCella = [](int colonna, int riga, platform::AspettoCella& aspetto) {
    if (aspetto.fissa || colonna < 1 || riga < 1) return;
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    int testo = 0;
    if (colonna == 6) {
      sfondo = CambiaLuminosita(sfondo, -6);
      testo = 0x000080;  // maroon
    } else if (colonna == 7) {
      sfondo = CambiaLuminosita(sfondo, -15);
      testo = 0x0000FF;  // red
    }
    // The current cell keeps the background it already has, so that it still stands out; its text
    // colour is set all the same.
    if (!aspetto.corrente) aspetto.sfondo = ColoreDaNumero(sfondo);
    aspetto.testo = ColoreDaNumero(testo);
  };
  // Empty tables still produce the titles, the "dalle"/"alle" labels and the minimum number of
  // blank rows, so the page is usable before MostraParametri runs.
  OrariInGriglia(n, {});
  FerieInGriglia(n, {});

  connect(BitBtn_AzzOr[i], &QPushButton::clicked, this, [this, n] { AzzeraOrari(n); });
  connect(BitBtn_Def[i], &QPushButton::clicked, this, [this, n] { DefaultOrari(n); });
  connect(BitBtn_Azz[i], &QPushButton::clicked, this, [this, n] { AzzeraFerie(n); });
  connect(BitBtn_Fest[i], &QPushButton::clicked, this, [this, n] { FestivitaFerie(n); });
}

void TFormParPren::OrariInGriglia(int n, const std::vector<RigaOrarioStudio>& orari) {
  platform::Griglia& g = *JvSg_OrSt[size_t(n - 1)];
  platform::AggiornamentoGriglia aggiornamento(g);
  // One row more than the table for the titles, and at least 7: a table of 6 rows or fewer gives 7
  // grid rows, one of 8 rows gives 9.
  g.setRowCount(std::max<int>(RigheOrarioStudio, int(orari.size()) + 1));
  g.Modello().Svuota(0, 0);
  for (int c = 1; c < ColonneOrarioStudio; ++c)
    g.ImpostaCella(c, 0, QLatin1String(AppGiorniSettimana[c - 1]));
  for (int r = 1; r < g.rowCount(); ++r) {
    if (r <= int(orari.size()))
      for (int c = 0; c < ColonneOrarioStudio; ++c)
        g.ImpostaCella(c, r, orari[size_t(r - 1)][size_t(c)]);
    // Written after the table's own cells, so rows 1..6 get the fixed labels even if column 0 of
    // the table is blank or differs. Rows past the sixth keep the label that came with the table.
    if (r < RigheOrarioStudio)
      g.ImpostaCella(0, r, r % 2 == 1 ? QStringLiteral("dalle") : QStringLiteral("alle"));
  }
}

void TFormParPren::FerieInGriglia(int n, const std::vector<RigaFerie>& ferie) {
  platform::Griglia& g = *JvSg_Ferie[size_t(n - 1)];
  platform::AggiornamentoGriglia aggiornamento(g);
  // At least 101 rows, so a short list leaves blank rows to type in; a list of 120 days gives 121.
  g.setRowCount(std::max<int>(RigheFerieMinime, int(ferie.size()) + 1));
  g.Modello().Svuota(0, 0);
  g.ImpostaCella(0, 0, QStringLiteral("il/da gg/mm"));
  g.ImpostaCella(1, 0, QStringLiteral("a gg/mm"));
  for (int r = 1; r <= int(ferie.size()); ++r)
    for (int c = 0; c < ColonneFerie; ++c) g.ImpostaCella(c, r, ferie[size_t(r - 1)][size_t(c)]);
}

std::vector<RigaOrarioStudio> TFormParPren::OrariDaGriglia(int n) const {
  const platform::Griglia& g = *JvSg_OrSt[size_t(n - 1)];
  // The lower bound of 0 matters for a grid without rows: -1 turned into size_t would ask for an
  // enormous vector. Blank rows are copied too, and column 0 carries the labels along.
  std::vector<RigaOrarioStudio> orari(size_t(std::max(0, g.rowCount() - 1)));
  for (int r = 1; r < g.rowCount(); ++r)
    for (int c = 0; c < ColonneOrarioStudio; ++c) orari[size_t(r - 1)][size_t(c)] = g.Cella(c, r);
  return orari;
}

std::vector<RigaFerie> TFormParPren::FerieDaGriglia(int n) const {
  const platform::Griglia& g = *JvSg_Ferie[size_t(n - 1)];
  std::vector<RigaFerie> ferie(size_t(std::max(0, g.rowCount() - 1)));
  for (int r = 1; r < g.rowCount(); ++r)
    for (int c = 0; c < ColonneFerie; ++c) ferie[size_t(r - 1)][size_t(c)] = g.Cella(c, r);
  return ferie;
}

// Fills the tables of all five doctors, including those beyond rec.numMedici whose pages are
// hidden.
void TFormParPren::MostraParametri(const RecParametriAgenda& rec) {
  JvSpinEdit1->setValue(rec.numMedici);
  JvSpinEdit2_Interv->setValue(rec.intervallo);
  JvTimeEdit1->setTime(AppOraDaValore(rec.oraInizio));
  JvTimeEdit2->setTime(AppOraDaValore(rec.oraFine));
  CheckBox1->setChecked(rec.mostraPiu);
  for (int n = 1; n <= NumeroMediciAgenda; ++n) {
    const TabelleMedico& m = rec.medici[size_t(n - 1)];
    Edit_Nome[size_t(n - 1)]->setText(m.nome);
    OrariInGriglia(n, m.orari);
    FerieInGriglia(n, m.ferie);
  }
  // Needed besides the signal: QSpinBox::setValue emits nothing when the value is the one already
  // held, and the pages would then keep their previous visibility.
  AggiornaSchedeMedici();
}

// Hidden pages are read as well, so lowering the number of doctors does not drop the names and
// tables of the others from the record. Cells are taken as the grid holds them, without
// normalizing them here.
RecParametriAgenda TFormParPren::LeggiParametri() const {
  RecParametriAgenda rec;
  rec.numMedici = JvSpinEdit1->value();
  rec.intervallo = JvSpinEdit2_Interv->value();
  rec.oraInizio = AppValoreDaOra(JvTimeEdit1->time());
  rec.oraFine = AppValoreDaOra(JvTimeEdit2->time());
  rec.mostraPiu = CheckBox1->isChecked();
  for (int n = 1; n <= NumeroMediciAgenda; ++n) {
    TabelleMedico& m = rec.medici[size_t(n - 1)];
    m.nome = Edit_Nome[size_t(n - 1)]->text();
    m.orari = OrariDaGriglia(n);
    m.ferie = FerieDaGriglia(n);
  }
  return rec;
}

// A negative colour number is displayed as 0, black. Just the sample is affected: the number kept
// by ImpostaColori stays negative.
void TFormParPren::MostraColore(QPushButton* pannello, int colore) {
  const QColor c = ColoreDaNumero(std::max(0, colore));
  pannello->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
}

// Keeps the numbers in the window's fields and not in the globals, so "Annulla" leaves the colours
// in use as they were.
void TFormParPren::ImpostaColori(int ferie, int prenotato) {
  coloreFerie_ = ferie;
  colorePren_ = prenotato;
  MostraColore(Panel_Ferie, ferie);
  MostraColore(Panel_Pren, prenotato);
}

void TFormParPren::Panel_FerieClick() {
  ImpostaColori(ScegliColore(coloreFerie_), colorePren_);
}

void TFormParPren::Panel_PrenClick() {
  ImpostaColori(coloreFerie_, ScegliColore(colorePren_));
}

// Tab n is doctor n because tab 0 is "Parametri"; doctor 1 is skipped since there is at least one.
// With 3 doctors, tabs 2 and 3 show and tabs 4 and 5 are hidden. Hiding keeps the contents, so
// raising the number brings them back.
void TFormParPren::AggiornaSchedeMedici() {
  for (int n = 2; n <= NumeroMediciAgenda; ++n)
    PageControl1->setTabVisible(n, JvSpinEdit1->value() >= n);
}

void TFormParPren::AzzeraOrari(int n) {
  platform::Griglia& g = *JvSg_OrSt[size_t(n - 1)];
  // Starts at column 1 to leave the "dalle"/"alle" labels in place.
  for (int r = 1; r < g.rowCount(); ++r)
    for (int c = 1; c < ColonneOrarioStudio; ++c) g.ImpostaCella(c, r, QString());
}

// Uses the times now shown on the "Parametri" page, even if not saved yet. The table makes a round
// trip through a vector because OrarioStudioDefault works on rows, not on the widget.
void TFormParPren::DefaultOrari(int n) {
  std::vector<RigaOrarioStudio> orari = OrariDaGriglia(n);
  OrarioStudioDefault(orari, AppValoreDaOra(JvTimeEdit1->time()),
                      AppValoreDaOra(JvTimeEdit2->time()));
  OrariInGriglia(n, orari);
}

void TFormParPren::AzzeraFerie(int n) {
  platform::Griglia& g = *JvSg_Ferie[size_t(n - 1)];
  for (int r = 1; r < g.rowCount(); ++r)
    for (int c = 0; c < ColonneFerie; ++c) g.ImpostaCella(c, r, QString());
}

// FerieInGriglia sizes the grid from the list it gets, so holidays added to a nearly full table
// still have rows.
void TFormParPren::FestivitaFerie(int n) {
  std::vector<RigaFerie> ferie = FerieDaGriglia(n);
  InserisciFestivita(ferie);
  FerieInGriglia(n, ferie);
}

// Normalizes the current cell on Enter or Tab. True means the key has been dealt with here; Tab
// returns false after the normalizing, which leaves the move to the grid.
bool TFormParPren::TastoTabella(platform::Griglia& g, bool orari, int tasto) {
  const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
  if (!invio && tasto != Qt::Key_Tab) return false;
  // The open editor must be closed first, otherwise the cell read below would still hold the text
  // from before the typing.
  g.ConcludiModifica();
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  if (riga < 1 || colonna < 0) return false;
  const QString cella = g.Cella(colonna, riga);
  // "+" repeats the cell above. It needs row 2 or later, as above row 1 there is just the title.
  if (riga >= 2 && cella == QLatin1String("+")) {
    g.ImpostaCella(colonna, riga, g.Cella(colonna, riga - 1));
  } else {
    const QString pulita = PulisciControlli(cella);
    QString normale;
    if (orari)
      RiformattaCodice20(pulita, normale);
    else
      normale = NormalizzaGiornoMese(pulita);
    // For holidays, text that is not a day normalizes to an empty string, so the cell is blanked.
    g.ImpostaCella(colonna, riga, normale);
  }
  if (!invio) return false;
  // First column open to typing: 1 for the office hours, after the labels, and 0 for the holidays.
  const int prima = g.ColonneFisse();
  // Office hours are filled downwards: with 7 rows, Enter in row 6 of column 3 goes to row 1 of
  // column 4, and from Sunday's last row back to Monday's first. Holidays are filled across: row 5
  // column 0, row 5 column 1, then row 6 column 0, and from the last row back to row 1.
  if (orari) {
    if (riga + 1 < g.rowCount())
      g.setCurrentCell(riga + 1, colonna);
    else
      g.setCurrentCell(1, colonna + 1 < g.columnCount() ? colonna + 1 : prima);
  } else {
    if (colonna + 1 < g.columnCount())
      g.setCurrentCell(riga, colonna + 1);
    else
      g.setCurrentCell(riga + 1 < g.rowCount() ? riga + 1 : 1, prima);
  }
  return true;
}

// Just marks the window as saved and closes it; ApriParametriAgenda does the writing once the
// modal run has ended.
void TFormParPren::BitBtn1Click() {
  salvato_ = true;
  accept();
}

// Returns true when the user saved and the file was written; cancelling and a failed write both
// give false.
bool ApriParametriAgenda(bool riempiPredefiniti) {
  TFormParPren finestra;
  RecParametriAgenda rec;
  PreparaTabelleAgenda(rec);
  const bool letto = LeggiParametriAgenda(NomeFileAgenda(), rec);
  // Defaults are filled in just when the file could not be opened, so tables left blank on purpose
  // in an existing file stay blank. If the run has no times yet, the reader supplies 7:00 and
  // 15:00, and these become the hours of Monday to Friday for all five doctors.
  if (!letto && riempiPredefiniti) {
    for (TabelleMedico& m : rec.medici) {
      OrarioStudioDefault(m.orari, rec.oraInizio, rec.oraFine);
      InserisciFestivita(m.ferie);
    }
  }
  ColoriPrenotazioniDefault();
  finestra.ImpostaColori(ColoreFerie, ColorePrenotazioni);
  finestra.MostraParametri(rec);
  finestra.PageControl1->setCurrentIndex(0);
  platform::MostraModale(finestra);
  if (!finestra.Salvato()) return false;

  // The load comes before the two assignments so that it cannot replace the colours just chosen;
  // SaveMulti follows them.
  LoadMulti();
  ColoreFerie = finestra.ColorePannelloFerie();
  ColorePrenotazioni = finestra.ColorePannelloPren();
  ColoriPrenotazioniDefault();
  RecParametriAgenda salvati = finestra.LeggiParametri();
  // A file that could not be written is no save: the run keeps its parameters and the caller
  // (the appointment book) does not go on as if they were set.
  const bool scritto = SalvaParametriAgenda(NomeFileAgenda(), salvati);
  // Runs whatever the outcome of the file write, so the colours do not depend on it.
  SaveMulti();
  return scritto;
}

}  // namespace qo
