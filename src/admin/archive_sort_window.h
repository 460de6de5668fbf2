#pragma once

// The window "Ordina Archivio" and the sort of a registry's elements by one or two fields,
// with the record file rewritten in the new order.

#include "foundation/windows/modal_window.h"

#include <QByteArray>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace qo {

struct ELEM;
struct RecArchivio;

// The sort key of an element for the field indexes campo1 and campo2 (equal for one field):
// the fields as stored, a numeric field trimmed and padded on the left with "0" to its length;
// when neither field is numeric and distinguiMaiuscole is off, the comparison key
// (ChiaveConfronto). Windows-1252 bytes, at most 254, compared byte by byte.
QByteArray ChiaveOrdinamentoElemento(const RecArchivio* archivio, const ELEM* elemento, int campo1,
                                     int campo2, bool distinguiMaiuscole);

// The sort with every choice: distinguiMaiuscole compares the fields as stored (upper case
// before lower case). Elements with equal keys keep their order. When the order changed the
// record file is rewritten in list order and the archive read again. barra, when given, shows
// the progress.
void OrdinaElementiArchivioCompleto(RecArchivio* archivio, int campo1, int campo2, bool interattivo,
                                    bool crescente, bool distinguiMaiuscole,
                                    QProgressBar* barra = nullptr);

class TFormArOrdi : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormArOrdi(RecArchivio* archivio, QWidget* genitore = nullptr);

  QLabel* Label_Titolo;
  QLabel* Label_Numero;
  QComboBox* ComboBox_Campo1;
  QComboBox* ComboBox_Campo2;
  QCheckBox* CheckBox_Crescente;
  QCheckBox* CheckBox_Maiuscole;
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  // The field index of a list entry (its list position mapped through the registry view).
  int CampoDaVoce(int voce) const;

  void BitBtn1Click();

 private:
  RecArchivio* archivio_;
  // The field index of each list entry.
  std::vector<int> campi_;
};

}  // namespace qo
