#pragma once

// The parameter search "Ricerca Parametro" (TFormRicParam): a word or phrase of a parameter's
// description lists the parameters that hold it and tells for the chosen one where it is
// set. The descriptions come from four text files of the help folder, one line per
// parameter: description "|" place inside its window "|" area number.

#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qo {

void CercaParametro();

// The lines of the four description files in order (a missing file is skipped).
QStringList LeggiDescrizioniParametri();
// The lines holding phrase 1 and, when not empty, phrase 2 (both trimmed and in capitals).
QStringList FiltraParametri(const QStringList& righe, const QString& frase1, const QString& frase2);
// The menu path of an area: 1 "Utilità -> Dati Sistema" ... any other "...".
QString PercorsoMenuParametro(int area);
// The four lines of the place text for a whole line; area receives its number (0 when bad).
QStringList UbicazioneParametro(const QString& riga, int& area);

class TFormRicParam : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRicParam(QWidget* genitore = nullptr);

  QLabel* Label1;
  QLineEdit* Edit_Cerca1;
  QLabel* Label2;
  QLineEdit* Edit_Cerca2;
  QLabel* Label_Conta;
  QListWidget* ListBox1;
  QStringList RigheTrovate;  // the whole lines of the found items, in the list's order
  QGroupBox* Panel_Ubicazione;
  QPlainTextEdit* Memo_Ubicazione;
  QPushButton* BitBtn_Chiudi;
  QPushButton* BitBtn_DatiSistema;
  QPushButton* BitBtn_OK;

  QStringList Righe;  // every gathered line

  void CercaParametriMemo();
  void MostraUbicazioneParametro();
};

}  // namespace qo
