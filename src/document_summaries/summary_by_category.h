#pragma once

// The summary by category: the listed documents' row values (amounts, quantities, packages or
// weights) added up per category of one kind, per document and per recipient across and down,
// or, in its place, the margin table that sets each document's amount against the costs of
// its rows in up to three cost groups. The tables are computed as plain text grids (every
// amount cell holds a number formatted by the value format, as the window shows it) and the
// window (summary_by_category_window.h) only shows, sorts, searches and prints them.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct ARTC;
struct Documento;
struct ElemElencoDoc;

// --- Remembered until the program ends.
// The kind summed (0-2 customer categories A-C, 3-5 article categories A-C, 6 goods category).
extern int TipoCategoriaRiep;
// 0 "Importi", 1 "Quantità", 2 "N. Colli", 3 "Peso".
extern int TipoValoreRiep;
// The margin table in place of the three tables.
extern bool TabellaMarginiOk;
// The position last confirmed in the kind list of the choice dialog.
extern int PosizioneCategoriaRiep;
// The format code of every value cell, set from the value kind before the window opens.
extern int CodFormatoRiepCategorie;
// The globals above back to their start values.
void AzzeraStatoRiepilogoCategorie();

// --- Rules.
// The kinds in the order the choice dialog lists them: 6, 3, 4, 5, 0, 1, 2.
std::vector<int> OrdineTipiCategoriaRiep();
// The highest category number of the kind with a non-blank name, at least 1.
int NumeroCategorieRiep(int tipo);
// The format code of a value kind: amounts CodFormatoImporti, quantities and weights
// CodFormatoQuantita, packages 10.
int CodiceFormatoValoreRiep(int valore);
// "Importi", "Quantità", "N. Colli", "Peso".
QString NomeValoreRiep(int valore);
// The caption of the normal mode, without the window-caption prefix.
QString CaptionRiepilogoCategorie(int tipo, int valore);
// -1 for a credit note, else 1.
double SegnoDocumentoRiep(const Documento& doc);
// The category number of a row for the kind: the header's customer category for kinds 0-2,
// the row's article category for 3-5, its goods category for 6.
int CategoriaRigaRiep(const Documento& doc, const ARTC& riga, int tipo);
// The value of a row (sign applied). "Importi" computes the row amount into Importo3 (net of
// VAT when the side's prices include it); "Peso" the article's weight into Peso3.
double ValoreRigaRiep(const Documento& doc, ARTC& riga, int valore);
// The document's display number, with "/" + series letter when the type has several series.
QString NumeroDocRiep(const Documento& doc);
QString DataDocRiep(const Documento& doc);
// (TOT_NON_SOGG + TOT_IMPONIBILE) × sign.
double ImportoDocRiep(const Documento& doc);

// A grid of texts addressed (column, row) as the window's grids are; it grows on writing.
class TabellaRiep {
 public:
  QString Cella(int colonna, int riga) const;
  void Imposta(int colonna, int riga, const QString& testo);
  int Righe() const { return int(righe_.size()); }
  int Colonne() const { return colonne_; }
  void ImpostaColonne(int colonne) { colonne_ = colonne; }
  const std::vector<QStringList>& RigheTesto() const { return righe_; }

 private:
  std::vector<QStringList> righe_;
  int colonne_ = 0;
};

// One table with what the window needs to show and print it.
struct TabellaRiepCategorie {
  TabellaRiep celle;
  int ultimaRigaStampata = 0;
  // Text colour of each column (0xBBGGRR); the leading columns are black.
  std::vector<int> coloriTesto;
  // The value columns, drawn right-aligned.
  std::vector<bool> allineaDestra;
  // Columns 0 .. colonneNerette - 1 are drawn bold (the header row always is).
  int colonneNerette = 0;
  // The text columns handed to the text print.
  std::vector<int> colonneTesto;
};

// The three tables, or the margin table alone in documenti.
struct RiepilogoCategorie {
  bool margini = false;
  QString caption;  // without the window-caption prefix
  TabellaRiepCategorie documenti;
  TabellaRiepCategorie orizzontale;
  TabellaRiepCategorie verticale;
  int colonnaAltri = 0;    // of the document table (normal mode)
  int colonnaSommano = 0;  // of the document table (normal mode)
};

// Builds the tables one document at a time (the documents, read whole, in list order; the
// ones skipped are not given), then completes them.
class CalcoloRiepilogoCategorie {
 public:
  // tipoDoc: the documents' type; the kind and value as chosen; margini the margin table.
  CalcoloRiepilogoCategorie(int tipoDoc, int tipoCategoria, int valore, bool margini);
  // The document with its rows (their computed values are written into them).
  void AggiungiDocumento(Documento& doc);
  // Totals, percentages, the recipient tables; "Dati numerici errati" when a cell could not
  // be read. The result is complete afterwards.
  const RiepilogoCategorie& Concludi();
  const RiepilogoCategorie& Risultato() const { return r_; }
  int TipoDocumenti() const { return tipoDoc_; }

 private:
  void PreparaNormale();
  void PreparaMargini();
  void AggiungiNormale(Documento& doc, int riga);
  void AggiungiMargini(Documento& doc, int riga);
  void ConcludiNormale();
  void ConcludiMargini();

  int tipoDoc_;
  int tipo_;
  int valore_;
  int codice_;
  int count_ = 1;
  int documenti_ = 0;
  RiepilogoCategorie r_;
  // Margin table: the column of each category (0 for none), the groups' columns.
  std::vector<int> colonnaCategoria_;
  struct Gruppo {
    std::vector<int> categorie;
    int totale = 0, incidenza = 0, margine = 0;
  };
  Gruppo gruppi_[3];
  int colImporto_ = 4, colMargPerc_ = 0, colAltriMarg_ = 0;
  std::vector<int> domande_;  // additional fields shown: the field numbers
  int primaDomanda_ = 0;
};

// Reads every listed document of the calculation's type (skipping cleared headers and those
// the user may not open) into the calculation, each into a value of its own.
void LeggiDocumentiRiepilogoCategorie(const ElemElencoDoc* lista, CalcoloRiepilogoCategorie& c);

// --- Entries.
// The choice of kind, value and margin table (TFormSc_Cat); the three values change only on
// confirmation. False when cancelled or no kind is defined ("Nessuna categoria risulta
// definita").
bool ScegliCategoriaRiepilogo(const QString& titolo, int& tipo, int& valore, bool& margini);
// The window TFormRpCatM on the listed documents of type tipo, in the normal or the margin
// mode.
void MostraRiepilogoCategorie(int tipo, ElemElencoDoc* lista);
// The summary by category of the listed documents of type tipo (the caller keeps and frees
// the list).
void RiepilogoPerCategoria(int tipo, ElemElencoDoc* lista);

}  // namespace qo
