#pragma once

// The generic table window (TFormTabGlo): a small table of values picked from, edited,
// sorted and printed. It works on a table file of the archives folder (".tab": two lines per
// row, the "|" fields and the comment) or on a copy of some columns of the caller's grid; the
// chosen row is written back into the caller's current row, and "OK tutti" collects one
// column of every row into a "|" list.

#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

// State of the last call.
extern QString FileTabellaGlobale;
extern bool ModificaTabellaOk;
extern bool ConfermaTabellaOk;
extern bool TuttiTabellaOk;
extern QString ValoriTuttiTabella;
extern int RigheLetteTabella;
// Puts the state of the last call back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoTabella();

// The rows of a table file: each with colonneDati fields (missing ones empty, surplus
// dropped) and the comment last. An unreadable file gives no row.
std::vector<QStringList> LeggiFileTabella(const QString& percorso, int colonneDati);
// The two lines of each row that is not all blank: the data fields as "|" fields, then the
// comment, both cleaned of control characters.
QStringList RigheFileTabella(const std::vector<QStringList>& righe);

bool TabellaGlobale(platform::Griglia& griglia, bool& aggiungi, const QString& caption,
                    const QString& nomeTabella, int primaColonna, int ultimaColonna,
                    int colonnaRaccolta, bool daFile, bool tutti, bool inverso);

class TFormTabGlo : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormTabGlo(QWidget* genitore = nullptr);

  platform::Griglia* StringGrid1;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Annulla;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Modifica;
  QPushButton* BitBtn_Importa;
  QPushButton* BitBtn_Ordina;
  QPushButton* BitBtn_OkTutti;
  QComboBox* ComboBox_Cerca;
  QPushButton* Button_Continua;
  QLineEdit* Edit_Filtro;
  QPushButton* Button_Filtro;
  QPushButton* Button_Su;
  QPushButton* Button_Giu;
  QPushButton* BitBtn_Azzera;
  QPushButton* BitBtn_Riga;
  QPushButton* Button_Incolla;
  QCheckBox* CheckBox_Aggiungi;
  QCheckBox* CheckBox_Colonne;
  QLabel* Label_Lunghezza;

  std::vector<QStringList> RigheCaricate;  // the rows as loaded: the filter works on them
  int ColonnaUltimaRicerca = 0;

  void CaricaTabellaGlobale(const QString& percorso);
  void SalvaTabellaGlobale();
  void FiltraTabella(bool mostraTutto);
  void MostraRighe(const std::vector<QStringList>& righe);
  void PrendiRigheCaricate();
  void ModoVisualizza();
  void ModoModifica();
  bool CercaInTabella(int riga, int colonna);
  void AggiornaLunghezza();
};

}  // namespace qo
