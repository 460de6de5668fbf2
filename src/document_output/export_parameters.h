#pragma once

// The export parameters of the accounting exports of a document type: the company code, VAT
// codes, register sections and accounts of the TRAF2000 export and the field map of the
// tab-separated export, kept in "ExpTmSy_" + the type code + ".dat" and handed to the
// exporters as the lists of documents/store/exports/export_codes.h.
//
// The four tables are plain text grids (row 0 the headings, data from row 1), so that loading,
// saving and preparing the lists work without a window; the output window's two "Dati
// Esporta" pages (export_parameters_pages.h) show and edit them.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

inline const QString PrefissoFileParametriExport = QStringLiteral("ExpTmSy_");
inline const QString EstensioneFileParametriExport = QStringLiteral(".dat");
inline const QString MarcaFineParametriExport = QStringLiteral("ScNfilVx9Ukj");

// The additional data a field of the tab-separated export may take (answers 1-33).
constexpr int MassimoDatoAggiuntivoExport = 33;

// A grid of texts: a fixed column count, rows of cells (row 0 the headings).
class TabellaExport {
 public:
  explicit TabellaExport(int colonne = 1, int righe = 1);
  int Colonne() const { return colonne_; }
  int Righe() const { return static_cast<int>(celle_.size()); }
  // Rows added empty or dropped from the end; at least the headings' row.
  void ImpostaRighe(int righe);
  // Empty text outside the grid; a cell outside the grid is not set.
  QString Cella(int colonna, int riga) const;
  void ImpostaCella(int colonna, int riga, const QString& testo);
  // Every data cell (rows from 1) emptied.
  void SvuotaDati();
  // A cell holds no character above the blank.
  bool CellaVuota(int colonna, int riga) const;

 private:
  int colonne_;
  std::vector<QStringList> celle_;
};

// Columns of the four grids.
enum : int {
  ColIvaExport = 0,         // "IVA"
  ColIvaEsportata = 1,      // "Export"
  ColLetteraSerie = 0,      // the series letter
  ColNomeSerie = 1,         // "Bollettario"
  ColSezioneExport = 2,     // "Sezionale in Export"
  ColCodiceConto = 0,       // "rv", "iv", ...
  ColDescrizioneConto = 1,  // "Descrizione"
  ColCausaleConto = 2,      // "Causale"
  ColContoExport = 3,       // "Conto in Export"
  ColNomeCampoExport = 0,   // "Nome Campo Exp."
  ColNumDatoExport = 1,     // "Num."
  ColDatoAggiuntivo = 2,    // "Dato Aggiuntivo"
};

// The number of account rows and, for each, its key, "Descrizione" and "Causale".
constexpr int NumeroContiExport = 14;
struct ContoExport {
  const char* codice;
  const char* descrizione;
  const char* causale;
};
const ContoExport& ContoExportFisso(int riga);  // riga 1-14

// The grids of the two "Dati Esporta" pages (JvSg_Iva, JvSg_Boll, JvSg_Cod, JvSg_DtExp) and
// the company code (Edit_CodDitta).
struct ParametriExport {
  QString CodiceDitta;
  TabellaExport Iva{2, 101};
  TabellaExport Boll{3, 2};
  TabellaExport Cod{4, 1 + NumeroContiExport};
  TabellaExport DtExp{3, 101};
};

// The full name of the type's file in the archives folder.
QString NomeFileParametriExport(int tipo);

// The grids as a type without a file shows them: headings, one series row per series of the
// type with its letter and name, the fourteen account rows; every other cell empty.
void PreparaGriglieExport(ParametriExport& p, int tipo);
// The series rows' letters and names and the headings again (the sections stay).
void RiempiSerieExport(ParametriExport& p, int tipo);
// "Inizializza la tabella dei Conti": one row per series again, and the headings, key,
// description and causale of the fourteen accounts written again; the sections and the
// accounts' export codes stay.
void InizializzaTabellaContiExport(ParametriExport& p, int tipo);
// Rows 1-5 of the field grid take the five field names, rows from 6 on lose theirs; a "Num."
// of 1-33 shows the label of that additional datum of the type parameters, any other is
// emptied with its label. An unreadable number is reported ("Numero Dato Aggiuntivo").
void AggiornaDatiAggiuntiviExport(ParametriExport& p);

// Prepares the grids, then reads the file into them. False when the file could not be read
// (the grids keep their prepared content; the failure is logged only). A count that does not
// read is reported as "Dati numerici errati" with the file name.
bool CaricaParametriExport(ParametriExport& p, int tipo, const QString& nomeFile);
// Writes the grids to the file as a whole; nothing for a blank name (true). A failed write is
// logged and reported with the file's name, and false is returned: the caller keeps its edits.
bool SalvaParametriExport(const ParametriExport& p, const QString& nomeFile);

// The "|" lists of the exporters (documents/store/exports/export_codes.h) from the grids.
void PreparaListeExport(const ParametriExport& p);

// Loads the type's export parameters from their file and prepares the lists the exporters
// read; false when the file could not be read (the lists are then those of empty tables).
bool CaricaListeExport(int tipo);

}  // namespace qo
