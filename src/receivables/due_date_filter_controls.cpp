/*
 * Builds the controls that narrow a list of due dates by date, paid state, phrase and kind, and
 * turns what they hold into a FiltroScadenze. Crea has to run first, because the other methods
 * dereference the pointers it fills. The ticks drive the rest: a text sets its own tick,
 * QuandoCambia passes the change to the window, and AggiornaVisibilita shows or hides the fields
 * that depend on it. Filtro only reads the controls.
 */
#include "receivables/due_date_filter_controls.h"

#include "foundation/dates/dates.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/table_window.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <initializer_list>

namespace qo {

namespace {

using platform::CreaControllo;

// Encodes the date in the same way as RecGSCA::Rd, so the filter's bounds can be compared directly
// with the entries' sort keys.
int Chiave(const QDateEdit* campo) {
  const QDate d = campo->date();
  return CodificaData31(d.day(), d.month(), d.year());
}

}  // namespace

void ControlliFiltroScadenze::Crea(QWidget* genitore, const char* suffisso) {
  // The byte array is a temporary that lives until the end of the statement, so constData() may be
  // used only inside the call that creates the control.
  const auto nome = [suffisso](const char* base) { return QByteArray(base) + suffisso; };
  pagate = new platform::GruppoRadio(
      genitore, nome("RadioGroup1").constData(), QString(),
      {QStringLiteral("tutte"), QStringLiteral("pagate"), QStringLiteral("non pagate")}, 3);
  qualsiasiData = CreaControllo<QRadioButton>(genitore, nome("RadioButton1").constData(),
                                              QStringLiteral("qualsiasi data"));
  daData = CreaControllo<QRadioButton>(genitore, nome("RadioButton2").constData(),
                                       QStringLiteral("da data"));
  dataDa = platform::CreaCampoData(genitore, nome("DateTimePicker1").constData());
  aData =
      CreaControllo<QCheckBox>(genitore, nome("CheckBox4").constData(), QStringLiteral("a data"));
  dataA = platform::CreaCampoData(genitore, nome("DateTimePicker2").constData());
  finoAData = CreaControllo<QRadioButton>(genitore, nome("RadioButton3").constData(),
                                          QStringLiteral("fino alla data del"));
  dataFino = platform::CreaCampoData(genitore, nome("DateTimePicker3").constData());
  frase = CreaControllo<QCheckBox>(genitore, nome("CheckBox1").constData(),
                                   QStringLiteral("Ricerca frase:"));
  testoFrase = CreaControllo<QLineEdit>(genitore, nome("Edit2").constData());
  cercaCliente =
      CreaControllo<QPushButton>(genitore, nome("JvXPButton2").constData(), QStringLiteral("Cli."));
  cercaCliente->setToolTip(QStringLiteral("Ricerca Cliente"));
  cercaFornitore =
      CreaControllo<QPushButton>(genitore, nome("JvXPButton1").constData(), QStringLiteral("For."));
  cercaFornitore->setToolTip(QStringLiteral("Ricerca Fornitore"));
  tipo = CreaControllo<QCheckBox>(genitore, nome("CheckBox2").constData(),
                                  QStringLiteral("Ricerca tipo:"));
  testoTipo = CreaControllo<QLineEdit>(genitore, nome("Edit1").constData());
  diverso =
      CreaControllo<QCheckBox>(genitore, nome("CheckBox3").constData(), QStringLiteral("diverso"));
  sceltaTipo =
      CreaControllo<QPushButton>(genitore, nome("JvXPButton3").constData(), QStringLiteral("..."));
  sceltaTipo->setToolTip(QStringLiteral("Visualizza la tabella con il tipo scadenze"));
  platform::ScriviInMaiuscolo(testoTipo);
  platform::ScriviInMaiuscolo(testoFrase);
  // A phrase or a kind written in (typed, or put there by a search or the kind table) ticks
  // its choice; emptied, it unticks it.
  QCheckBox* casellaFrase = frase;
  // The handlers capture the widget pointers and not this, so they do not depend on where the
  // struct lives or whether it is copied. Setting a tick that is already set emits no toggled, so
  // further typing does not call QuandoCambia's listeners again.
  QObject::connect(testoFrase, &QLineEdit::textChanged, frase, [casellaFrase](const QString& t) {
    casellaFrase->setChecked(!t.trimmed().isEmpty());
  });
  QCheckBox* casellaTipo = tipo;
  QObject::connect(testoTipo, &QLineEdit::textChanged, tipo, [casellaTipo](const QString& t) {
    casellaTipo->setChecked(!t.trimmed().isEmpty());
  });

  QLineEdit* testo = testoFrase;
  // The archive pointer is read at each click, not when the button is connected; when it is null
  // the click does nothing. The phrase already written is handed to the search and is replaced
  // only when a choice was made.
  const auto cercaElemento = [testo](RecArchivio* archivio) {
    if (!archivio) return;
    QString scelto;
    if (ScegliElementoArchivio(1, archivio, testo->text(), scelto, false)) testo->setText(scelto);
  };
  QObject::connect(cercaCliente, &QPushButton::clicked, cercaCliente,
                   [cercaElemento] { cercaElemento(ArchivioClienti); });
  QObject::connect(cercaFornitore, &QPushButton::clicked, cercaFornitore,
                   [cercaElemento] { cercaElemento(ArchivioFornitori); });
  QLineEdit* kind = testoTipo;
  QObject::connect(sceltaTipo, &QPushButton::clicked, sceltaTipo, [kind] {
    QString scelto;
    ScegliDaTabella(QStringLiteral("Tipo Scadenza"), QStringLiteral("Tipo Scadenza"),
                    QStringLiteral("TipoScad"), scelto, 0, true, true, false, kind->text());
    // An empty choice leaves the kind already written, and so its tick, as they were.
    if (!scelto.isEmpty()) kind->setText(scelto.toUpper());
  });
}

void ControlliFiltroScadenze::Disponi(QGroupBox* cornice) const {
  platform::LayoutFinestra(
      cornice, {pagate, platform::LayoutRiga({qualsiasiData, platform::Elastico{}}),
                platform::LayoutRiga({daData, dataDa, aData, dataA, platform::Elastico{}}),
                platform::LayoutRiga({finoAData, dataFino, platform::Elastico{}}),
                platform::LayoutRiga({frase, testoFrase, cercaCliente, cercaFornitore}),
                platform::LayoutRiga({tipo, testoTipo, diverso, sceltaTipo})});
}

// Does not call aggiorna at once, so the window has to run it itself for the starting state.
// Moving from one date choice to another toggles two radio buttons and calls it twice, so it must
// bear repetition. "diverso" and the paid state are not connected: no control's visibility depends
// on them.
void ControlliFiltroScadenze::QuandoCambia(QObject* contesto,
                                           const std::function<void()>& aggiorna) const {
  for (QRadioButton* r : {qualsiasiData, daData, finoAData})
    QObject::connect(r, &QRadioButton::toggled, contesto, aggiorna);
  for (QCheckBox* c : {aData, frase, tipo})
    QObject::connect(c, &QCheckBox::toggled, contesto, aggiorna);
}

void ControlliFiltroScadenze::AggiornaVisibilita() const {
  const bool da = daData->isChecked();
  dataDa->setVisible(da);
  aData->setVisible(da);
  // Hiding "a data" does not untick it, so its tick alone would leave the second date showing
  // under another date choice.
  dataA->setVisible(da && aData->isChecked());
  dataFino->setVisible(finoAData->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{testoFrase, cercaFornitore, cercaCliente})
    w->setVisible(frase->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{testoTipo, sceltaTipo, diverso})
    w->setVisible(tipo->isChecked());
}

// Ticks and texts are copied separately: a box ticked by hand over an empty text gives a true flag
// with an empty text. With "qualsiasi data" the date fields keep the defaults of FiltroScadenze.
FiltroScadenze ControlliFiltroScadenze::Filtro() const {
  FiltroScadenze f;
  if (daData->isChecked()) {
    f.date = FiltroScadenze::DaData;
    f.da = Chiave(dataDa);
    f.a = aData->isChecked() ? Chiave(dataA) : 99999999;
  } else if (finoAData->isChecked()) {
    f.date = FiltroScadenze::FinoAData;
    f.fino = Chiave(dataFino);
  }
  f.pagate = std::max(0, pagate->ItemIndex());
  f.tipo = tipo->isChecked();
  f.testoTipo = testoTipo->text();
  f.diverso = diverso->isChecked();
  f.frase = frase->isChecked();
  f.testoFrase = testoFrase->text();
  return f;
}

}  // namespace qo
