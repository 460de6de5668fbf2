#pragma once

// The window of the article variants (TFormInsMis, "Inserimento Taglie e Colori"): the record
// editor offers it when a new article is inserted in an articles registry with the size or the
// colour field; it prepares one row per variant, in a full table (a row per variant, every
// field editable) or in a reduced one (sizes by colours, the combinations ticked), as the
// setting "Inserimento facilitato degli articoli con Taglie e Colori" says.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/article_variants.h"

class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qo {

class TFormInsMis : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormInsMis(QWidget* genitore = nullptr);

  QTabWidget* PageControl1;             // "Articoli da inserire", "Parametri", "Debug" (hidden)
  platform::Griglia* StringGridk2_Tgl;  // the grid the person works in
  platform::Griglia* StringGridk1_Arc;  // the prepared rows: a column per field position
  QPushButton* Button_Misure;
  QPushButton* Button_Colori;
  QPushButton* Button_Tutti;
  QPushButton* Button_Azzera;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Annulla
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2cDa;
  QSpinBox* SpinEdit2cA;
  QSpinBox* SpinEdit2tDa;
  QSpinBox* SpinEdit2tA;
  QSpinBox* SpinEdit3cDa;
  QSpinBox* SpinEdit3cA;
  QSpinBox* SpinEdit3tDa;
  QSpinBox* SpinEdit3tA;

  // The state of the current article.
  RecArchivio* Archivio = nullptr;
  int PosizioneTaglia = 0;
  int PosizioneColore = 0;
  bool Attiva = false;
  bool Ridotta = false;
  QString Suffisso;
  QStringList Taglie;
  QStringList Colori;
  bool Confermata = false;
  bool CodiceTroppoLungo = false;
  bool DescrizioneTroppoLunga = false;

  void Prepara();
  void RipristinaParametri();
  void MemorizzaParametri();
  // The code and description of a row of the full table rebuilt from its size and colour.
  void RicostruisciRiga(int riga);
  // Reduced table: a click marks or clears a combination.
  void InvertiCombinazione(int colonna, int riga);
  void SegnaTutti();
  void Azzera();
  // The work grid copied into the prepared rows.
  void CopiaInPreparate();
  // Full table: Enter or Tab on a cell.
  bool TastoCella(int tasto);
  // The field's lookup table (size or colour) into the cell.
  void ScegliDaTabellaColonna(int colonna, int riga);

  // The position of the field a work column shows (full table); 0 for none.
  int PosizioneColonna(int colonna) const;
  QString Anteprima(int colonna, int riga) const;

 protected:
  void FormShow() override;
};

extern TFormInsMis* FormInsMis;
TFormInsMis& FinestraInsMis();
// Frees the window (AzzeraStatoArchivi calls it).
void AzzeraStatoInsMis();

// Remembers the archive and the positions of fields 50 and 51; true when the window can be used
// (the setting is on, puoUsare is set and the archive has one of the two fields).
bool ImpostaArchivioInsMis(bool puoUsare, RecArchivio* archivio);
// The same, and when usable the two grids set up for the article (its values in row 0 of the
// prepared rows are the caller's to write), titled and emptied.
bool PreparaInsMis(const QString& suffisso, bool puoUsare, RecArchivio* archivio);
// Shows the window; when confirmed the work grid is copied into the prepared rows. True when
// the person confirmed.
bool InserisciMisureColori(const QString& suffisso, RecArchivio* archivio);
// The prepared rows (StringGridk1_Arc): one column per field position (column p − 1), row 0
// the template record, rows 1 and on one variant each.
platform::ModelloGriglia& RigheVariantiPreparate();

// The record texts of the prepared rows of the variants window that make articles: in the full
// table the rows with a size or a colour, in the reduced one the rows whose first five cells
// are not all blank. A row whose code is blank, repeats the code of an earlier row or of an
// article of the archive is left out and named in scartati.
QStringList TestiArticoliVarianti(const RecArchivio* archivio, QStringList& scartati);
// Appends the articles of the prepared rows to the archive and loads its list again; the number
// of articles made. The codes left out are told.
int CreaArticoliVarianti(RecArchivio* archivio);

}  // namespace qo
