#pragma once

// The marks that keep a row from being printed or carried into another document
// ("Contrassegna riga attiva del dettaglio"): the mark code kept in the row's sixth extra
// column ("/-" neither printed nor transferred, "//" not printed, "--" not transferred, then
// the letters P, O, D, F of the document types it is limited to), its window and its text.

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qo {

class TFormStTrasf : public QDialog {
  Q_OBJECT

 public:
  explicit TFormStTrasf(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QCheckBox* CheckBox_NonStampare = nullptr;
  QCheckBox* CheckBox_NonTrasferire = nullptr;
  QRadioButton* RadioButton_Tutti = nullptr;
  QRadioButton* RadioButton_Selezionati = nullptr;
  QGroupBox* GroupBox_Tipi = nullptr;
  QCheckBox* CheckBox_Preventivi = nullptr;
  QCheckBox* CheckBox_Ordini = nullptr;
  QCheckBox* CheckBox_Ddt = nullptr;
  QCheckBox* CheckBox_Fatture = nullptr;
  QPushButton* BitBtn_OK = nullptr;
  QPushButton* BitBtn_Annulla = nullptr;

  // The window set from a code, and the code its boxes give.
  void MostraCodice(const QString& codice);
  QString CodiceScelto() const;
  // Visibility and caption of the type choice, by the boxes ticked.
  void AggiornaAspetto();
};

// The code edited in the window: the new code when confirmed with "OK", the given one
// otherwise.
QString ContrassegnaRigaAttiva(const QString& codice);
// "NON Stampare e NON Trasferire", "NON Stampare", "NON Trasferire" or empty, with ":" and the
// plural names of the types the mark is limited to.
QString TestoContrassegnoRiga(const QString& codice);
// The mark code of the choices (empty when nothing is marked, or "selezionati" with no type).
QString CodiceContrassegno(bool nonStampare, bool nonTrasferire, bool selezionati, bool preventivi,
                           bool ordini, bool ddt, bool fatture);

}  // namespace qo
