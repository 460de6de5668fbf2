#pragma once

// The due-date window (TFormScaden, "Scadenze") over the loaded book, and the rules of its rows.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "receivables/due_date_files.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qo {

// The date one year later, same day and month; 29 February becomes 28 February.
void AnnoSuccessivoScadenza(int& giorno, int& mese, int& anno);

// One grid row: "Data", "Descrizione", "Importo", "Tipo", "P", "Data Pag.", "Annotazioni".
// The rows editor's instalments have a row of the same name and another shape
// (document_lines/instalments/instalments.h): a namespace of its own keeps the two classes, and
// the lists of them, apart for the linker (one definition a name); a source that shows both
// windows sees both names.
namespace scadenzario {
struct RigaScadenza {
  QString Data;
  QString Descrizione;
  QString Importo;
  QString Tipo;
  QString Pagato;
  QString DataPag;
  QString Note;
};
}  // namespace scadenzario
scadenzario::RigaScadenza RigaDaScadenza(const RecGSCA& s);
// The entries of the rows with a description. A date that is empty or not a date stops the
// reading: rigaErrata is that row's index (−1 when all are dates). A bad amount counts as 0 and
// sets numeroErrato.
QList<RecGSCA> ScadenzeDaRighe(const QList<scadenzario::RigaScadenza>& righe, int& rigaErrata,
                               bool& numeroErrato);

struct TotaliScadenze {
  int pagate = 0, nonPagate = 0;
  double importoPagate = 0, importoNonPagate = 0;
};
// Over rows 0 .. fino − 1: a row with an amount counts, as paid when its "P" cell starts with P.
TotaliScadenze CalcolaTotaliScadenze(const QList<scadenzario::RigaScadenza>& righe, int fino);

class TFormScaden : public FinestraModale {
  Q_OBJECT

 public:
  TFormScaden(QWidget* genitore, bool modificabile, bool avviso, const QString& help);

  platform::Griglia* JvSg;
  platform::Griglia* JvSg2;
  QPushButton* BitBtn1;  // Chiudi
  QPushButton* BitBtn2;  // Salva / Avanti
  QPushButton* BitBtn5;  // Cancella
  QPushButton* Button_Pag;
  QPushButton* SpeedButton1;
  QPushButton* SpeedButton2;
  QCheckBox* CheckBox_Mod;
  QLabel* Label13;
  QLabel* Label_nPag;
  QLabel* Label_nNon;
  QLabel* Label_nTot;
  QLabel* Label7;
  QLabel* Label9;
  QLabel* Label11;

  bool Modificabile = false;
  bool Avviso = false;
  bool Modificato = false;
  bool Salvato = false;
  QString PercorsoBlocco;
  QString Help;

  QList<scadenzario::RigaScadenza> Righe(const platform::Griglia& griglia) const;
  void Riempi();
  void CalcolaTotali();
  void ImpostaModo();
  // The rows back into the entry list and the book; a bad date keeps the window open with its
  // cell selected.
  bool Salva();
  void BitBtn2Click();

 protected:
  void done(int esito) override;

 private:
  void ImpostaRiga(platform::Griglia& griglia, int riga, const scadenzario::RigaScadenza& r);
  bool chiudendo_ = false;
};

// The window over the loaded book; true when left with "Salva" / "Avanti" (or a yes to the save
// question).
bool MostraScadenze(bool modificabile, bool avviso, const QString& help);

}  // namespace qo
