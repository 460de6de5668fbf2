#pragma once

// The VAT registers of the sales invoices (type 1) and of the purchase invoices (type 5) and
// the periodic VAT settlement, computed from the stored document headers as one table of
// texts: the documents' VAT lines, the side totals, the totals per VAT code, the exempt and
// split-payment rows and the settlement. Nothing is stored: the table is computed again at
// every calculation.

#include "documents/store/document_records.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qo {

namespace platform {
class FileDati;
}

// --- The engine every VAT register of the program is built on (the VAT registers and
// settlement here, and the "Registro" page of the documents' summary).

// The chosen date of a header: 1 registration date, 2 competence date, any other the
// document date.
void DataSceltaRegistro(const Rec_TestFatt2v& t, int scelta, int& g, int& m, int& a);
// An amount as a register writes it (the amounts' format, thousands separated).
QString ImportoRegistro(double valore);
// The headings row of a register of `colonne` columns: each title in its column (a column -1
// is one the register's layout leaves out).
QStringList RigaTitoliRegistro(int colonne,
                               std::initializer_list<std::pair<int, const char*>> titoli);
// A separator row: every cell "---", the label in the descriptive column.
void RiempiRigaSeparatrice(QStringList& riga, int descrizione, const QString& etichetta);

// The VAT lines of a header as a register lists them, in order: each rate line that has a
// rate or a taxable amount, then the amount not subject to VAT as a line at rate 0 when it is
// not zero or when the document has no other line (a document shows at least one line).
// riga(aliquota, imponibile, imposta) gets the amounts as stored: a credit note's sign is the
// caller's.
void PerLineeIvaRegistro(const Rec_TestFatt2v& t,
                         const std::function<void(double, double, double)>& riga);

// The totals per VAT rate of one or two sides (0 sales, 1 purchases): one entry per distinct
// rate in the order first met (the table grows instead of folding rates together); the lines
// at rate 0 go to the side's exempt amount.
class TotaliAliquoteRegistro {
 public:
  struct Voce {
    double aliquota = 0;
    double imponibile[2] = {0, 0};
    double imposta[2] = {0, 0};
  };
  void Aggiungi(int lato, double aliquota, double imponibile, double imposta);
  std::vector<Voce>& Voci() { return voci_; }
  const std::vector<Voce>& Voci() const { return voci_; }
  double Esente(int lato) const { return esente_[lato]; }

 private:
  std::vector<Voce> voci_;
  double esente_[2] = {0, 0};
};

// Reads one book (type, year, series) of the store for a register: under its shared lock, with
// its headers file open; leggi gets that file and the name of the book's texts file and
// answers false when it could not read on (a file of its own would not open). A book that
// cannot be locked or read is skipped and named in avvisi after nomeLibro. False when skipped.
bool LeggiLibroRegistro(
    int tipo, int anno, int serie, const QString& nomeLibro,
    const std::function<bool(platform::FileDati& testate, const QString& nomeTesti)>& leggi,
    QStringList& avvisi);

// The items of the period choice ("  < Periodo >", the months, the quarters, the year, the
// days around the working date, the last year and the year before).
const QStringList& VociPeriodoRegistro();
// The items of the date choice: document, registration and competence date.
const QStringList& VociDataRegistro();
// The range of a period item for the year as two day + month x 35 + year x 500 keys; false
// (no document qualifies) for the first item and for an unknown one.
bool IntervalloPeriodoRegistro(int periodo, int anno, const QDate& lavoro, int& da, int& a);
// " " + name + " " + year, empty for the first item.
QString TestoPeriodoRegistro(int periodo, int anno);
// The print title from the three choices and the period.
QString CreaTitoloRegistro(bool vendite, bool acquisti, bool liquidazione, int periodo, int anno);

struct ParametriRegistriIva {
  bool Vendite = true;
  bool Acquisti = true;
  bool Liquidazione = true;
  int Anno = 0;
  int Periodo = 0;     // item of VociPeriodoRegistro
  int SceltaData = 0;  // item of VociDataRegistro
  QDate DataLavoro;
  // The series letters of each side ("A" for a single series).
  QString SerieVendite = QStringLiteral("A");
  QString SerieAcquisti = QStringLiteral("A");
  QString Credito;        // "+Credito o -Debito IVA"
  QString Maggiorazione;  // "Maggiorazione %"
};

struct RegistroIva {
  bool SoloLiquidazione = false;
  int Colonne = 0;
  // Row 0 holds the headings; every row has Colonne cells. The table has at least
  // 5 x documents + 13 rows.
  std::vector<QStringList> Righe;
  // First and last row of each side (0 when the side wrote nothing).
  int PrimaVendite = 0, UltimaVendite = 0, PrimaAcquisti = 0, UltimaAcquisti = 0;
  // The last row written.
  int UltimaRiga = 0;
  // The books that could not be read (locked by another station or not opened), in words.
  QStringList Avvisi;
  // Set when a credit or surcharge text was not a number (it counted 0).
  bool NumeroErrato = false;
};

// Column positions of a layout; -1 where the layout has none.
struct ColonneRegistroIva {
  int Data = -1, TipoDoc = -1, Descrizione = -1, Prot = -1, NDoc = -1, DataDoc = -1;
  int CodIva = -1, Imponibile = -1, Imposta = -1, Debito = -1, Credito = -1;
  int Numero = 0;
};
ColonneRegistroIva ColonneRegistro(bool soloLiquidazione);

// The register built from headers handed in side by side: the reader of the store below,
// and tests, use it the same way.
class CompilatoreRegistroIva {
 public:
  CompilatoreRegistroIva(const ParametriRegistriIva& parametri, int documenti);

  // Starts a side (sales or purchases).
  void IniziaLato(bool vendite);
  // The protocol suffix ("/" + series letter when several series are listed).
  void ImpostaSuffisso(const QString& suffisso) { suffisso_ = suffisso; }
  // Whether the header's chosen date lies in the period.
  bool NelPeriodo(const Rec_TestFatt2v& t) const;
  // Adds a document of the current side (AggiungiDocumentoRegistro).
  void AggiungiDocumento(const Rec_TestFatt2v& t);
  // The side's totals, per-code, exempt and split-payment rows; ends the side.
  void ChiudiLato();
  // The settlement rows.
  void ScriviLiquidazione();
  // Notes a book that was skipped.
  void Avvisa(const QString& testo) { registro_.Avvisi << testo; }
  RegistroIva Risultato() &&;

  // The per-rate totals (one entry per distinct rate, in the order first met).
  using VoceAliquota = TotaliAliquoteRegistro::Voce;
  const std::vector<VoceAliquota>& Aliquote() const { return aliquote_.Voci(); }

 private:
  QStringList& NuovaRiga();
  void Scrivi(int riga, int colonna, const QString& testo);
  void ScriviImporto(int riga, int colonna, double valore);
  void RigaSeparatrice(const QString& etichetta);
  QString SommaColonna(int colonna, int prima, int ultima) const;
  void AccumulaTotaliAliquota(double iva, double imponibile, double aliquota, bool split);
  void RigaLiquidazione(const QString& etichetta, double importo, int colonnaLato);

  ParametriRegistriIva p_;
  ColonneRegistroIva c_;
  RegistroIva registro_;
  std::size_t minimoRighe_ = 13;
  int da_ = 0, a_ = 0;
  bool periodoValido_ = false;
  int lato_ = 0;  // 0 sales, 1 purchases
  int primaLato_ = 0;
  QString intestazioneLato_;
  QString suffisso_;
  TotaliAliquoteRegistro aliquote_;
  double split_[2] = {0, 0};
};

// The whole calculation on the store: the documents of the year and of the sides' series,
// each book read under its shared lock (a book that cannot be locked or opened is skipped and
// named in Avvisi). Changes the current type, year and series (the window restores them).
RegistroIva CompilaRegistriIva(const ParametriRegistriIva& parametri);

}  // namespace qo
