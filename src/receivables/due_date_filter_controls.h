#pragma once

// The due-date filter's controls (dates, paid state, phrase, kind) that the book choice
// ("Scelta Scadenzario") and the summary ("Riepilogo scadenze") both show in a frame: their
// creation, layout, lookups, visibility rules and the filter they read, written once.

#include "receivables/due_date_choice.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

struct ControlliFiltroScadenze {
  platform::GruppoRadio* pagate = nullptr;  // RadioGroup1: "tutte", "pagate", "non pagate"
  QRadioButton* qualsiasiData = nullptr;    // RadioButton1
  QRadioButton* daData = nullptr;           // RadioButton2
  QDateEdit* dataDa = nullptr;              // DateTimePicker1
  QCheckBox* aData = nullptr;               // CheckBox4
  QDateEdit* dataA = nullptr;               // DateTimePicker2
  QRadioButton* finoAData = nullptr;        // RadioButton3
  QDateEdit* dataFino = nullptr;            // DateTimePicker3
  QCheckBox* frase = nullptr;               // CheckBox1 "Ricerca frase:"
  QLineEdit* testoFrase = nullptr;          // Edit2
  QPushButton* cercaCliente = nullptr;      // JvXPButton2
  QPushButton* cercaFornitore = nullptr;    // JvXPButton1
  QCheckBox* tipo = nullptr;                // CheckBox2 "Ricerca tipo:"
  QLineEdit* testoTipo = nullptr;           // Edit1
  QCheckBox* diverso = nullptr;             // CheckBox3
  QPushButton* sceltaTipo = nullptr;        // JvXPButton3, the kind table

  // Creates the controls on genitore, in the order Tab visits them, each named as the
  // comment above says followed by suffisso (the summary's carry "f"). The two texts turn
  // typed letters into capitals, and a change of either ticks its choice when it is not blank
  // and unticks it when blank; the customer and supplier searches put the chosen name into
  // the phrase, the kind table the chosen kind, upper-cased, into the kind.
  void Crea(QWidget* genitore, const char* suffisso);
  // Lays the controls out in the frame: the paid state, one row per date choice, the phrase
  // with its searches, the kind with "diverso" and the table.
  void Disponi(QGroupBox* cornice) const;
  // Calls aggiorna (with contesto's life) whenever a date choice or a tick changes what shows.
  void QuandoCambia(QObject* contesto, const std::function<void()>& aggiorna) const;
  // The first two dates show with "da data" (the second also with "a data"), the third with
  // "fino alla data del"; the phrase and its searches with "Ricerca frase:"; the kind,
  // "diverso" and the table with "Ricerca tipo:".
  void AggiornaVisibilita() const;
  // The filter the controls hold: dates as CodificaData31 keys ("a data" unticked: no upper
  // end), a paid state with no item chosen as "tutte".
  FiltroScadenze Filtro() const;
};

}  // namespace qo
