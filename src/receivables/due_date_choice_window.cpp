/*
 * Lets the person choose a due-date book and a filter, then views, edits or deletes the matching
 * due dates. SceltaScadenzario builds the window, calls Prepara and takes one of three paths: an
 * automatic run over the books, a direct run without showing the choice, or the modal window,
 * whose OK calls Esegui. The runs share global state: they make a book current, load its due dates
 * and filter that loaded list, so these steps must keep this order.
 */
#include "receivables/due_date_choice_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "receivables/due_date_register.h"
#include "receivables/due_date_window.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/table_window.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qo {

namespace {

using platform::CreaControllo;

}  // namespace

TFormScScad::TFormScScad(QWidget* genitore, bool vista, bool cancella, bool diretta)
    : FinestraModale(genitore, "TFormScScad", QStringLiteral("Scelta Scadenzario")),
      Vista(vista),
      Cancella(cancella),
      Diretta(diretta) {
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->setMinimumWidth(300);
  Filtri.Crea(this, "");
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Seleziona: "));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Default"));
  BitBtn3->setToolTip(QStringLiteral("Indica se utilizzarlo come scadenzario di default"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  Filtri.Disponi(GroupBox1);
  auto* pannello =
      Contenitore(platform::LayoutRiga({BitBtn4, BitBtn3, platform::Elastico{}, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga(
           {CreaControllo<QLabel>(this, "Label1", QStringLiteral("Scadenzario:")), ComboBox1}),
       GroupBox1, pannello});

  Filtri.QuandoCambia(this, [this] { AggiornaVisibilita(); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormScScad::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // Stores the chosen book as the default and leaves the window open. The text is looked up again
  // because the box is editable and may hold a description that no book has.
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    const int i = CercaScadenzario(ComboBox1->currentText());
    if (i < 0) {
      MostraErrore(QStringLiteral("Scadenzario non definito"));
      return;
    }
    ScadenzarioCodice = InteroQuattroCifre(ElencoScadenzari.at(i).Codice);
    ScadenzarioArchivio = ElencoScadenzari.at(i).Descr;
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { ApriHelp(Help); });
}

void TFormScScad::AggiornaVisibilita() {
  Filtri.AggiornaVisibilita();
}

// Sets up the texts, the filter and the book list for the mode. Cancella is tested before Vista,
// so a window opened with both flags is a deletion.
void TFormScScad::Prepara(int tipo, int pagate) {
  if (UltimoScadenzarioDaUsare) {
    // A plain view clears the flag, so later openings keep the current book; automatic runs,
    // editing and deletion leave it set.
    UltimoScadenzarioDaUsare = tipo > 0 || !Vista;
    if (!UltimoScadenzario.isEmpty()) {
      ScadenzarioCorrente = UltimoScadenzario;
      DescrScadenzarioCorrente = DescrUltimoScadenzario;
    }
  }
  QString caption = QStringLiteral("Scelta Scadenzario");
  if (Cancella) {
    GroupBox1->setTitle(QStringLiteral(" Cancella: "));
    BitBtn1->setText(QStringLiteral("Cancella"));
    caption = QStringLiteral("Cancella Scadenze");
  } else if (Vista) {
    GroupBox1->setTitle(QStringLiteral(" Visualizza: "));
    BitBtn1->setText(QStringLiteral("Visualizza"));
    caption = QStringLiteral("Visualizza Scadenze");
  } else {
    GroupBox1->setTitle(QStringLiteral(" Visualizza: "));
    BitBtn1->setText(QStringLiteral("Modifica"));
  }
  const QDate lavoro = DataLavoroQ();
  Filtri.dataDa->setDate(QDate(AnnoLavoro, MeseLavoro, 1));
  Filtri.dataA->setDate(lavoro);
  Filtri.dataFino->setDate(lavoro);
  Filtri.frase->setChecked(false);
  Filtri.tipo->setChecked(false);
  Filtri.diverso->setChecked(false);
  if (tipo > 0) {
    Filtri.daData->setChecked(true);
    Filtri.pagate->ImpostaItemIndex(2);
    Filtri.aData->setChecked(true);
    Filtri.dataDa->setDate(lavoro);
    // Both ends count: type 2 adds 6 days to cover 7. Type 3 adds the days of the working month
    // less one, so from 10 April it reaches 9 May.
    Filtri.dataA->setDate(tipo == 1   ? lavoro
                          : tipo == 2 ? lavoro.addDays(6)
                                      : lavoro.addDays(lavoro.daysInMonth() - 1));
  } else {
    Filtri.qualsiasiData->setChecked(true);
    Filtri.pagate->ImpostaItemIndex(pagate);
  }
  AggiornaVisibilita();
  setWindowTitle(PrefissoFinestre + caption);
  CaricaScadenzari();
  // Books with a blank description are left out, so a position in this box may differ from the
  // position in ElencoScadenzari. That is why the choice is looked up by description and not by
  // index.
  ComboBox1->clear();
  for (const CodS& s : std::as_const(ElencoScadenzari))
    if (!s.Descr.trimmed().isEmpty()) ComboBox1->addItem(s.Descr);
  const int i = ComboBox1->findText(DescrScadenzarioCorrente);
  if (i >= 0) ComboBox1->setCurrentIndex(i);
}

FiltroScadenze TFormScScad::Filtro() const {
  return Filtri.Filtro();
}

bool TFormScScad::RisolviScadenzario() {
  const int i = CercaScadenzario(ComboBox1->currentText());
  if (i < 0) {
    // The run stops here: going on with the previous book could change or delete the due
    // dates of a book the person did not choose.
    MostraErrore(QStringLiteral("Scadenzario non definito"));
    return false;
  }
  ImpostaScadenzarioCorrente(ElencoScadenzari.at(i));
  return true;
}

// Runs the chosen action on one book. Viewing takes no lock; editing and deletion do, and they
// stop here if it is refused.
void TFormScScad::Esegui() {
  if (!RisolviScadenzario()) return;
  // A deletion rewrites the book: it holds the book's lock as the editing does.
  const bool blocca = !Vista || Cancella;
  if (blocca && !BloccaScadenzario()) return;
  // The result matters for deletion: a book that did not load must not be written back, as that
  // could replace its file with an incomplete list.
  const bool letto = CaricaScadenze();
  const int trovate = FiltraScadenze(Filtro(), Cancella);
  if (Cancella) {
    // The matching entries have already left the loaded list when the question appears. Refusing
    // leaves the file as it was, because only SalvaScadenze writes it; the log line follows a
    // successful save.
    if (letto && trovate > 0 && Conferma(QStringLiteral("Confermi cancellazione scadenze?")) &&
        SalvaScadenze())
      ScriviLog(LogScadenze, windowTitle() + QStringLiteral(" su ") + DescrScadenzarioCorrente, 33);
  } else if (!(Diretta && trovate == 0)) {
    MostraScadenze(!Vista, false, Help);
  }
  // Reached on each path that took the lock, including a refused deletion and a direct run without
  // matches.
  if (blocca) SbloccaScadenzario();
}

// Goes through the books one by one and shows each that has unpaid due dates in its range. The
// range is worked out per book, since the reminder types use the book's own days before and after.
void TFormScScad::EseguiAutomatico(int tipo) {
  CaricaScadenzari();
  // The loop works on a copy, so a change to the global list while a book is shown does not
  // disturb it.
  const QList<CodS> scadenzari = ElencoScadenzari;
  bool mostrate = false;
  for (const CodS& s : scadenzari) {
    if (!ScadenzarioNellEsecuzione(tipo, s)) continue;
    ImpostaScadenzarioCorrente(s);
    CaricaScadenze();
    FiltroScadenze f;
    f.date = FiltroScadenze::DaData;
    IntervalloAutomatico(tipo, s, f.da, f.a);
    f.pagate = 2;
    if (FiltraScadenze(f, false) == 0) continue;
    mostrate = true;
    // A false result ends the whole run, not just this book.
    if (!MostraScadenze(false, true, Help)) break;
  }
  // The start-up reminder, type 4, stays silent when nothing is due.
  if (!mostrate && tipo != 4) Avvisa(QStringLiteral("Non vi sono scadenze"));
}

// Ok records that the button was pressed, not that the run succeeded; an undefined book or a
// refused lock closes the window in the same way.
void TFormScScad::BitBtn1Click() {
  Esegui();
  Ok = true;
  accept();
}

// Returns true after a direct run or after OK; an automatic run returns false even when it showed
// due dates.
bool SceltaScadenzario(bool vista, bool cancella, bool diretta, const QString& frase,
                       int scadenzario, int pagate, int periodo) {
  if (!ControllaAccesso(14, cancella, periodo != 4)) return false;
  bool ok = false;
  {
    TFormScScad finestra(nullptr, vista, cancella, diretta);
    finestra.Prepara(periodo, pagate);
    finestra.Help = PaginaHelpScadenze(vista, cancella, periodo);
    if (periodo > 0) {
      finestra.EseguiAutomatico(periodo);
    } else {
      finestra.Filtri.testoFrase->setText(frase);
      finestra.Filtri.frase->setChecked(!frase.trimmed().isEmpty());
      // Here scadenzario is a position in the box counted from 1, not a book code. With 3 entries,
      // a request for 7 selects index 2, the last one.
      if (scadenzario > 0 && finestra.ComboBox1->count() > 0)
        finestra.ComboBox1->setCurrentIndex(
            std::min(scadenzario - 1, finestra.ComboBox1->count() - 1));
      if (diretta) {
        finestra.Esegui();
        ok = true;
      } else {
        platform::MostraModale(finestra);
        ok = finestra.Ok;
      }
    }
  }
  // Remembered after every run that passed the access check, even one closed without OK, so that a
  // later Prepara can start from this book.
  UltimoScadenzario = ScadenzarioCorrente;
  DescrUltimoScadenzario = DescrScadenzarioCorrente;
  return ok;
}

// Only the value 1 turns ricerca into viewing and cancella into deletion. The choice opens at
// least once, and each repetition starts again from the same phrase, position and paid state.
void ApriScadenzarioFiltro(int ricerca, int cancella, int periodo, const QString& frase,
                           int scadenzario, int pagate) {
  // "OK" offers the choice again while successive search is on; "Chiudi" ends it.
  while (
      SceltaScadenzario(ricerca == 1, cancella == 1, false, frase, scadenzario, pagate, periodo) &&
      RicercaInSuccessioneOk && periodo == 0) {
  }
}

}  // namespace qo
