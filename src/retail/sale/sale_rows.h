#pragma once

// The rows of the retail sale as records: one record a row, holding the texts of the row's
// fields as the person typed them or the entry wrote them (code, description, quantity,
// discount, price, amount, VAT, unit, the four categories, the cost, the twelve additional
// columns), the "Copia" mark, the row marker and the bill-of-materials link pair. The entry,
// the row commands, the totals and the closing read and change these records; the sale
// window's grid shows them and hands back what the person types.
//
// Rows are numbered as the grid numbers them: row 0 is the place of the titles and holds no
// record, rows 1.. are the sale's. A field is reached by its logical column k (1..25, 26..28
// the "Copia" mark, the marker and the link pair) through the column order of the sale
// settings; two logical columns placed at the same position share one text, the later
// written being the one both read, as on the grid that shows them. Position 0 is the row's
// number or its "New" mark, as column 0 of the grid shows it. The records are the rows the
// shared row routines (registry/tables/row_cells.h) take, as a grid is.

#include "documents/store/document.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace qo {

struct Rec_DettFatt2v;

// The grid: column 0 the row number, 1..25 the logical columns, 26 "Copia", 27 the row marker,
// 28 the bill-of-materials link pair.
constexpr int NumColonneVendita = 29;
constexpr int ColonneOrdinabiliVendita = 25;
constexpr int ColVenditaCopia = 26;
constexpr int ColVenditaMarcatore = 27;
constexpr int ColVenditaCoppia = 28;
// Rows the grid gets beyond the rows of a list it shows.
constexpr int RigheLibereVendita = 201;

// The logical columns (k of Col(k)); the letter of k in the column order is the character 64 + k.
enum ColonnaVendita : int {
  KvCodice = 1,
  KvDescrizione = 2,
  KvQuantita = 3,
  KvSconto = 4,
  KvPrezzo = 5,
  KvImporto = 6,
  KvIva = 7,
  KvUm = 8,
  KvCategoria1 = 9,  // categories of kinds 6, 3, 4, 5
  KvCategoria4 = 12,
  KvCosto = 13,
  KvAggiuntiva1 = 14,  // additional columns 1..12
  KvAggiuntiva12 = 25,
};
// The category kind of the category columns 9..12, in order.
constexpr std::array<int, 4> TipiCategoriaColonneVendita = {6, 3, 4, 5};

// The grid column of each logical column 1..25 (element 0 unused).
using OrdineColonneVendita = std::array<int, ColonneOrdinabiliVendita + 1>;
// Each logical column k at the 1-based position of its letter in the order text when the
// custom order is on, the letter is present and its position is at most 25; otherwise at k.
OrdineColonneVendita ImpostaOrdineColonneVendita(bool personalizzate, const QString& ordine);

// The texts of the titles' row (row 0) at each position: "N." ("^N." with the custom column
// order) at 0, each logical column's title at its position (a later logical column on the same
// position wins), "*" before the title at colonnaFinoA, "Copia" at 26, nothing at 27 and 28.
std::array<QString, NumColonneVendita> TitoliColonneVendita(const OrdineColonneVendita& ordine,
                                                            bool costoVisibile, int colonnaFinoA);

// One row: its texts by position (1..28; 0 unused, the grid's row number).
struct CelleRigaVendita {
  std::array<QString, NumColonneVendita> celle;
  bool operator==(const CelleRigaVendita&) const = default;
};

// What reading the rows found that the person must be told: the codes that are no article's
// ("-A-B") and whether a number could not be read.
struct LetturaRigheVendita {
  RigheDocumento righe;
  QList<bool> copia;  // the "Copia" mark of each row read
  QString sconosciuti;
  bool errore = false;
};

class RigheVendita : public QObject {
  Q_OBJECT

 public:
  explicit RigheVendita(QObject* genitore = nullptr);

  // The column order (the grid position of each logical column).
  const OrdineColonneVendita& Ordine() const { return ordine_; }
  void ImpostaOrdine(const OrdineColonneVendita& ordine) { ordine_ = ordine; }
  // Position of logical column k (1..25); 26..28 are themselves.
  int Col(int k) const;
  // The logical column (1..25) at a position; 0 for none. When two share the position, the
  // later one, whose text the position shows.
  int Logica(int colonna) const;

  // Rows counted as the grid counts them (row 0 included).
  int NumeroRighe() const { return int(righe_.size()); }
  // At least one row (the titles' place); new rows empty, rows beyond the count dropped.
  void ImpostaNumeroRighe(int n);

  // The text at a position, empty outside the rows; at position 0 what column 0 shows
  // (TestoNumeroRiga).
  QString Cella(int colonna, int riga) const;
  // Nothing outside the rows; nothing told when the text is the same. At position 0 the text
  // "New" marks the row new and any other takes the mark away, as the shared row routines
  // mark a grid's column 0.
  void ImpostaCella(int colonna, int riga, const QString& testo);
  // The same by logical column.
  QString Campo(int k, int riga) const { return Cella(Col(k), riga); }
  void ImpostaCampo(int k, int riga, const QString& testo) { ImpostaCella(Col(k), riga, testo); }
  const CelleRigaVendita& Riga(int riga) const;

  // The "New" mark of a row, which column 0 shows in place of the row's number: a row whose
  // code is no article's, found by a check. The marks go with every bulk change of the rows
  // (rows inserted, deleted, emptied or replaced), when column 0 is numbered again.
  bool Nuova(int riga) const;
  void ImpostaNuova(int riga, bool nuova);
  // What column 0 shows at a row: "New" or the row's number (nothing at row 0).
  QString TestoNumeroRiga(int riga) const;

  // Changes made between the two calls are told as one RigheCambiate. Calls nest.
  void Sospendi() { ++sospensioni_; }
  void Riprendi();

  // The rows used: 1..n, n the last row whose code or description is not blank (0 when none).
  int Usate() const;
  // Every row from 1 on emptied, the count kept.
  void Svuota();
  // An empty row put at r, the rows from r on moved down one (the last one dropped); and the
  // row at r deleted, the rows below moved up one and an empty row at the end. The count is
  // kept; nothing outside rows 1..count-1.
  void InserisciRiga(int r);
  void CancellaRiga(int r);
  // A row from a document row: every field formatted as the settings say, the amount
  // computed; the cost passed through costo (its stored form). The count grows by 100 when
  // the row lies beyond it.
  void ImpostaDaRecord(int riga, const Rec_DettFatt2v& rec,
                       const std::function<QString(const QString&)>& costo);
  // The rows of a list from row 1, as many rows as it has plus 201, the rest emptied; with
  // their "Copia" marks ("X") when given.
  void ImpostaDaDocumento(const RigheDocumento& righe, const QList<bool>& copia,
                          const std::function<QString(const QString&)>& costo);
  // The used rows as document rows, nothing told. With soloMarcate only the rows with a
  // non-blank "Copia" mark, unless none is marked. costo turns a cost's text back into its
  // plain form; articolo says whether a code is an article's.
  LetturaRigheVendita InRighe(bool soloMarcate, const std::function<QString(const QString&)>& costo,
                              const std::function<bool(const QString&)>& articolo) const;

 signals:
  // The text at a position changed (position 0: the row's "New" mark).
  void CellaCambiata(int colonna, int riga);
  // Many rows changed at once, or the count: every row is to be shown again.
  void RigheCambiate();

 private:
  // Every "New" mark taken away (inside a bulk change, which tells it).
  void TogliNuove();

  OrdineColonneVendita ordine_;
  std::vector<CelleRigaVendita> righe_;
  std::vector<bool> nuove_ = std::vector<bool>(1, false);
  int sospensioni_ = 0;
  bool cambiateInSospeso_ = false;
};

// The rows with the titles' row that the grid shows above them (row 0 reads as the titles),
// for the shared row routines that read a grid's row 0: "++" alone names it, the quick column
// edit is headed with it. Writing row 0 does nothing.
class RigheConTitoliVendita {
 public:
  RigheConTitoliVendita(RigheVendita& righe, const std::array<QString, NumColonneVendita>& titoli)
      : righe_(righe), titoli_(titoli) {}
  int NumeroRighe() const { return righe_.NumeroRighe(); }
  QString Cella(int colonna, int riga) const;
  void ImpostaCella(int colonna, int riga, const QString& testo) {
    righe_.ImpostaCella(colonna, riga, testo);
  }
  void Sospendi() { righe_.Sospendi(); }
  void Riprendi() { righe_.Riprendi(); }

 private:
  RigheVendita& righe_;
  std::array<QString, NumColonneVendita> titoli_;
};

}  // namespace qo
