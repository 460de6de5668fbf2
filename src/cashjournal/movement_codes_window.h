#pragma once

// The movement-code table (TFormpCodMov, "Codici Movimento") and the code chooser
// (TFormpScCmov, "Scelta"), with the rules of what is typed and saved as plain functions.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;

namespace qo {

// The description of the code chosen by the last ScegliCodMov; empty when none or a pattern.
extern QString DescrCodMovScelto;
// The direction of the next sort of the code table (ascending at the first opening).
extern bool OrdinamentoCodiciCrescente;
// DescrCodMovScelto and the sort direction back to their start values.
void AzzeraStatoFinestreCodiciMov();

// The first code of that letter from 0001 to 9999 not among the codes; empty when all are.
QString ProssimoCodiceLibero(QChar lettera, const QSet<QString>& codici);
// A code as typed into the income (entrata) or expense grid, completed: trimmed and upper-cased,
// "+" and "-" as E and U, a lone letter the next free number among the grid's codes, a missing
// letter the grid's, digits padded to four. A result not five characters long sets errore to
// "Lunghezza codice errata".
QString ControllaCodiceDigitato(const QString& testo, bool entrata,
                                const QSet<QString>& codiciGriglia, QString& errore);

// One row of a code grid.
struct RigaCodiceMov {
  QString Codice;
  QString Descrizione;
};
// What a save writes: each grid's rows with a code (codes completed as typed, descriptions
// trimmed), the code line then the description line; duplicated codes (in either grid) are
// listed once each in duplicati, and the errors of the codes in errori.
QStringList RigheFileCodiciMov(QList<RigaCodiceMov>& entrate, QList<RigaCodiceMov>& uscite,
                               QStringList& duplicati, QStringList& errori);

// The code given by a chosen group key (read backwards): with modello the pattern with "*"
// wildcards, else the group's first code.
QString CodiceDaGruppoScelto(const QString& chiave, bool modello);

// The code window opened directly as a table; true when it saved the codes at least once.
bool ApriTabellaCodiciMov(bool consentiCambioConto);
bool GruppiCodMovDisponibili();
QString ScegliCodMovTabella(bool modifica, bool gruppi, bool modello);
QString ScegliCodMovGruppo(bool modifica, bool ripiego, bool modello);

class TFormpCodMov : public FinestraModale {
  Q_OBJECT

 public:
  TFormpCodMov(QWidget* genitore, bool consentiCambioConto);

  platform::Griglia* StringGrid1e;
  platform::Griglia* StringGrid2u;
  QComboBox* ComboBox1;
  QToolButton* ToolButton3;
  QToolButton* ToolButton12;
  QToolButton* ToolButton4;
  QToolButton* ToolButton5;
  QToolButton* ToolButton11;
  QToolButton* ToolButton9;
  QToolButton* ToolButton10;
  QToolButton* ToolButton7;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QPushButton* Button_trovE;
  QPushButton* Button_succE;
  QPushButton* Button_trovU;
  QPushButton* Button_succU;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  bool Modificato = false;
  bool Salvato = false;
  platform::Griglia* UltimaGriglia = nullptr;

  // Loads a codes file into the grids, replacing their rows or after them.
  void CaricaCodici(const QString& percorso, bool sostituisci);
  // The code cell of the current row of a grid checked as typed; true when it was not blank.
  void ControllaCella(platform::Griglia& griglia);
  bool Salva();
  void BitBtn1Click();
  void CambiaConto();
  void Importa(bool sostituisci);
  void Ordina(int colonna);
  void CancellaRiga();
  // Renames the code of the current row on every card of the account (the quick change).
  void ModificaCodiceSchede();
  void Gruppi();
  void Stampa();

 protected:
  void done(int esito) override;

 private:
  void AggiornaCaption();
  void AggiornaSuggerimentiOrdine();
  bool chiudendo_ = false;
};

class TFormpScCmov : public FinestraModale {
  Q_OBJECT

 public:
  TFormpScCmov(QWidget* genitore, bool modifica, bool gruppi);

  platform::Griglia* StringGrid1e;
  platform::Griglia* StringGrid2u;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;
  QPushButton* Button_Grp;
  QPushButton* Button_trovE;
  QPushButton* Button_succE;
  QPushButton* Button_trovU;
  QPushButton* Button_succU;

  platform::Griglia* UltimaGriglia = nullptr;
  QString Codice;
  QString Descrizione;
  bool Modello = false;

  void CaricaCodici();
  void BitBtn1Click();
  void Button_GrpClick();
};

}  // namespace qo
