#pragma once

// Documents read from text and CSV files written by other programs. How a line is cut into
// fields, which field goes where and how each is converted is described by a parameter file
// (".pid", one per document type and series) that the person prepares in the parameter window
// (csv_import_window.h). A file may hold one document or several, tied header to rows by a
// progressive; the driver splits it into one file per document and imports each in turn.
//
// The parameters are a plain record; the reading engine takes them and the document it fills,
// so that it is tested without any window or store.

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct Documento;
struct RecArchivio;
struct DatiFatturaElettronica;

constexpr int RigheCampiTestataCsv = 300;
constexpr int RigheCampiDettaglioCsv = 120;

// One field row of a field table: columns 2 to 6 of the parameter window's tables.
struct RigaCampoCsv {
  QString Posizione;  // "Posiz." / "Da car.": positions joined by "+" (delimited layout)
  QString Lunghezza;  // "Lungh.": negative keeps the end; "9999" the whole field
  QString Leggi;      // "Leggi S/N"
  QString Iniz;       // "Iniz.S/N"
  QString Valore;     // "al Valore": default value, or conversion codes / word for yes
  bool operator==(const RigaCampoCsv&) const = default;
};

// The import parameters (the parameter file's values).
struct ParametriCsv {
  int Layout = 0;         // 0 delimited, 1 fixed width
  int Delimitatore = 2;   // index into the delimiter table (2 tab)
  int Qualificatore = 0;  // 0 none, 1 double quote, 2 single quote
  int RigheDaSaltare = 0;
  int CampiPerRecord = 1;  // lines of one record with the delimiter "invio"
  int PosProgressivo = 2;
  int LungProgressivo = 99;
  int PosTipoRecord = 1;
  int LungTipoRecord = 99;
  bool Anteprima = true;
  bool PulisciNumerici = false;
  QString FileDati;
  QString ValoreTestata = QStringLiteral("01");
  QString ValoreDettaglio = QStringLiteral("02");
  bool UnaRiga = false;       // header and row data in the same record, no record type
  bool DocPerFile = false;    // one document per file
  bool DocPerRiga = false;    // one document per line
  bool CompletaRighe = true;  // empty row fields completed from the article registry
  std::vector<RigaCampoCsv> Testata = std::vector<RigaCampoCsv>(RigheCampiTestataCsv);
  std::vector<RigaCampoCsv> Dettaglio = std::vector<RigaCampoCsv>(RigheCampiDettaglioCsv);
  bool operator==(const ParametriCsv&) const = default;
};

// The delimiter index with the meaning "one field per line".
constexpr int DelimitatoreInvioCsv = 11;
constexpr int NumeroDelimitatoriCsv = 15;

// The defaults: every field n read from position n + 2, length "9999", the record type at
// position 1 and the progressive at 2, tab-delimited: the layout the csv export writes.
ParametriCsv ParametriImpDefault();
// The field tables as built at opening: positions and columns 5-6 emptied, length "9999" in
// the delimited layout (empty in the fixed-width one), "Leggi S/N" "S".
void InizializzaTabelleCsv(ParametriCsv& p);

// "ImpFat", "ImpDdt", "ImpOrCl", "ImpPre", "ImpFatFo", "ImpDdtFo", "ImpOrFo" by type 1-7 (any
// other "ImpPre"), then the letter of the series.
QString NomeFileImportDefault(int tipo, int serie);
// The parameter file of a name: extension "pid", a bare name in the archives folder.
QString PercorsoParametriCsv(const QString& nome);
// Reads a parameter file; a blank name or a file that cannot be opened gives the defaults
// silently (false). Numbers that are not numbers count as 0 and one message is shown after.
bool LoadParImp(const QString& percorso, ParametriCsv& p);
// Writes the file whole (a failure leaves what was there); false with the message
// "Nel salvataggio dei parametri d'importazione (path)".
bool SaveParImp(const QString& percorso, const ParametriCsv& p);

// The delimiter and qualifier texts of the indexes.
QString TestoDelimitatoreCsv(int indice);
QString TestoQualificatoreCsv(int indice);
// The fields of a delimited record. A field that starts with the qualifier runs to its closing
// qualifier, a doubled qualifier inside standing for one, and may hold the delimiter; every
// field is trimmed of characters below 33. An empty delimiter makes the record one field.
QStringList CampiRecordCsv(const QString& record, const QString& delimitatore,
                           const QString& qualificatore);
// The extracted value converted by a conversion text ("$NUM", "$REAL", "$PP", "$EPP", "$DCn",
// "$FX(...)", "$ARnn", date layouts such as "AAAAMMGG").
QString ConvertiValoreCsv(const QString& valore, const QString& conversione);
// A flag value: true when it equals, upper-cased, the conversion text without its codes ("S"
// when that leaves nothing or the field has a default value).
bool FlagValoreCsv(const QString& valore, const QString& conversione, bool predefinito);
// Whether a header (or row) field is numeric: header 13-15, rows 3, 5-15 and 21-24.
bool CampoNumericoCsv(bool testata, int n);

// Labels of the field catalogues (empty for a field that is not imported), with the settings'
// labels of categories, cost lines, questions and columns; tipo is the document type.
QString EtichettaCampoTestataCsv(int n, int tipo);
QString EtichettaCampoDettaglioCsv(int n, int tipo);

// The grid text of an e-invoice grid: every row whose cells are not all empty, cell by cell
// from the start column (1 based) with "|" after each, "§" after each row; and back.
QString GrigliaInTestoCsv(const std::vector<std::vector<QString>>& righe, int primaColonna);
bool TestoInGrigliaCsv(const QString& testo, std::vector<std::vector<QString>>& righe, int colonne,
                       int primaColonna);

// One import run with a set of parameters.
class ImportatoreCsv {
 public:
  explicit ImportatoreCsv(const ParametriCsv& p);

  // Reads a file into doc (emptied first; the e-invoice data composed into its header).
  // False, with the message "Nell'apertura del file name", when the file cannot be read.
  // nonTrovato is set when the counterpart is not in registro (none given: not looked for).
  // The lines of the run's log go to risultati (also saved to "ImpDocCsv.tmp").
  bool LeggiInteroDoc(Documento& doc, RecArchivio* registro, bool& nonTrovato, const QString& file);
  // Splits a file holding several documents into one file per document (NomeFileDocCsv(k));
  // returns how many were written, 0 when it is imported whole.
  int SeparaDocumenti(const QString& file);

  // The steps, for the tests.
  QString EstraiCampo(bool testata, int n, const QString& record);
  QString ValoreCampo(bool testata, int n, const QString& record);
  void ImportaTestata(Documento& doc, DatiFatturaElettronica& fe, const QString& record);
  void ImportaRiga(Documento& doc, const QString& record);
  QString TipoRecord(const QString& record);
  QString Progressivo(const QString& record);

  bool ErroreDati() const { return erroreDati_; }
  bool ErroreParametri() const { return erroreParametri_; }
  const QStringList& Risultati() const { return risultati_; }

 private:
  const QStringList& CampiDi(const QString& record);
  QString CampoPosizione(const QString& record, int posizione, int lunghezza);
  QString Pulisci(const QString& v) const;
  int Intero(const QString& v);
  double Reale(const QString& v);
  QStringList LeggiRecord(const QStringList& righe, qsizetype& i) const;

  ParametriCsv p_;
  QString delimitatore_, qualificatore_;
  std::vector<bool> lettoT_, predefT_, lettoD_, predefD_;
  bool erroreParametri_ = false;
  bool ignoraErroriParametri_ = false;
  bool erroreDati_ = false;
  QString tracciaErrore_;
  QString recordCampi_;
  QStringList campi_;
  bool campiValidi_ = false;
  QStringList risultati_;
};

// "DocCsv_" + n + ".tmp" in the program's temporary folder.
QString NomeFileDocCsv(int n);
// Where the log of the last csv import is saved.
QString PercorsoRisultatiCsv();

}  // namespace qo
