#pragma once

// The registry listing ("Stampa Anagrafica"): the grid of the chosen elements of a registry,
// one row per element and one column per active field, with the rules of its window kept as
// plain functions: the transformation of a cell by the display options, the column label with
// the print width, the custom column order, the export of the grid to a text file and the
// window's settings file "Pst_<TP_ARC>_<kind>.dat".

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct INF_CAMPI;
struct RecArchivio;

namespace platform {
class Griglia;
}

// Grid columns after "N." that take part in printing and export.
inline constexpr int MaxColonneStampaAnag = 241;
// Above this many grid rows (header included) the print width is not measured.
inline constexpr int RigheMisuraStampaAnag = 1000;

// The choices of the window that its settings file keeps (one field per line of the file,
// lines 2 to 16), at the window's own defaults.
struct ImpostazioniStAnag {
  QString nomeFile;                   // Edit1
  QString altroDelimitatore;          // Edit2, the "Altro" delimiter
  int tipo = 0;                       // RadioGroup1_Tp: 0 delimited, 1 fixed width
  int qualificatore = 0;              // RadioGroup2_Qu: 0 none, 1 "'", 2 double quote
  int delimitatore = 10;              // RadioGroup3_Del: 0 none .. 9 "|", 10 line break, 11 "Altro"
  bool descrizioneIntera = false;     // CheckBox1 "descrizione campi intera"
  bool nomiCampi = true;              // CheckBox2 "Nomi campo nella prima riga"
  bool tabellare = true;              // "Stampa Tabellare"
  bool ordinePersonalizzato = false;  // "Utilizza l’ordine personalizzato delle colonne"
  bool minimizza = false;             // CheckBox_MinCmp
  bool unicaRiga = false;             // CheckBox_riga
  QString ordine;                     // the order grid's numbers, each followed by "|"
  int categorie = 0;                  // RadioGroup_Cat: 0 value, 1 value and comment, 2 comment
  int numerici = 0;                   // RadioGroup5_Nm: 0 no, 1 decimal comma, 2 decimal point
  bool standard = false;              // CheckBox_ExpStd "Esportazione Standard (excel)"
};

// "Pst_" + TP_ARC + "_" + kind, the settings file's bare name.
QString NomeFileStAnag(const RecArchivio* archivio, int tipo);
// Its full path (PercorsoFileAzienda, extension "dat").
QString PercorsoFileStAnag(const RecArchivio* archivio, int tipo);

// Reads the settings file. A file that cannot be read leaves the record at its defaults with
// the export choices of the last-used values; a file read starts every value empty (lines
// missing at the end read as empty, false or 0). Bad numbers are told once, naming the file.
// Returns whether the file was read.
bool LoadDatiStAnag(const QString& percorso, ImpostazioniStAnag& imp);
// Writes the 16 lines of the file whole (a failure is told to the person naming the file and
// leaves the old file as it was). Nothing happens for a blank name. Returns whether the file
// was written.
bool SaveDatiStAnag(const QString& percorso, const ImpostazioniStAnag& imp);

// "Esportazione Standard (excel)": delimited, no qualifier, tab, decimal comma, value and
// comment. Only the choices change; the grid stays as it was filled.
void ApplicaPresetStandard(ImpostazioniStAnag& imp);

// --- The grid.

// The display options a grid is filled with.
struct OpzioniVisualizzazioneAnag {
  int categorie = 0;
  int numerici = 0;
  bool operator==(const OpzioniVisualizzazioneAnag&) const = default;
};

// Descriptions of tabled values, looked up once per table and value during one fill.
class DescrizioniTabelleAnag {
 public:
  QString Descrizione(const QString& tabella, const QString& valore);

 private:
  QString caricata_;
  std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> cache_;
};

// One cell's text transformed by the display options: trimmed; with a table and the value
// and comment (or the comment alone) the description is appended after " -> " and a blank
// (or takes the value's place); a numeric field loses blanks and points and, with the decimal
// point option, has its commas turned into points.
QString TrasformaCampoAnag(const INF_CAMPI& campo, const QString& testo,
                           const OpzioniVisualizzazioneAnag& opzioni,
                           DescrizioniTabelleAnag& descrizioni);

// The field position shown in grid column c (1..active fields) before any reordering; 0 when
// none.
int PosizioneCampoColonnaAnag(const RecArchivio* archivio, int colonna);

// Shapes the grid for the chosen elements walked from the registry's current element: one row
// per chosen element + the header ("N." and the active fields' names), one column per active
// field + "N.", the row numbers.
void FormaGrigliaAnagrafica(platform::Griglia& griglia, const RecArchivio* archivio);
// Writes every chosen element's fields into the grid's data cells (header and row numbers as
// they stand), through the display options.
void RiempiGrigliaAnagrafica(platform::Griglia& griglia, const RecArchivio* archivio,
                             const OpzioniVisualizzazioneAnag& opzioni);

// --- The column label and the print width.
struct EtichettaColonneAnag {
  QString testo;        // "Stampare n colonne (Tot. w caratteri)" or the plain count
  QString selezionate;  // Label_Nsel: the count of checked columns, empty when none
  bool stampaAbilitata = false;
};
// flags: one "S"/"N" per grid column ("N." included).
EtichettaColonneAnag CalcolaEtichettaColonne(const platform::Griglia& griglia, const QString& flags,
                                             bool descrizioneIntera);
// A count with "." between thousands.
QString NumeroConMigliaiaAnag(long long n);

// --- The custom order.
// The order grid's numbers from the saved text: one per column 1..n; a number outside 1..n
// becomes the row's own number.
QList<int> OrdineDaTestoAnag(const QString& testo, int n);
QString TestoDaOrdineAnag(const QList<int>& ordine);
// Every cell of the grid, by row.
QList<QStringList> CopiaCelleGriglia(const platform::Griglia& griglia);
// Grid column i (1..) takes the copy's column ordine[i-1] in every row, the header included,
// where 0 < that number < the grid's column count. colonneCampi (the field position of each
// grid column) follows the same moves when given.
void ApplicaOrdineColonne(platform::Griglia& griglia, const QList<QStringList>& copia,
                          const QList<int>& ordine, QList<int>* colonneCampi = nullptr);

// --- The export.
// The delimiter text of a choice: empty for 10 (a line break), the "Altro" text for 11 or no
// choice, otherwise the separator of the code.
QString DelimitatoreStAnag(const ImpostazioniStAnag& imp);
// The export's text: the checked columns (flags as above, at most 242 with "N."), rows from
// the header when nomiCampi, line spacing − 1 empty lines before each row. lunghezze: the
// defined length of the field of each grid column (column 0 ignored). Lines end in CR LF.
// A qualifier inside a value is doubled, so that a reader of quoted fields reads the value
// back whole.
QString TestoEsportazioneAnag(const platform::Griglia& griglia, const QString& flags,
                              const ImpostazioniStAnag& imp, int interlinea,
                              const QList<int>& lunghezze);
// The file name with ".txt" when it has no extension.
QString ConEstensioneTxt(const QString& nome);
// Writes the export whole (Windows-1252) to the file; false with the reason when it cannot.
bool ScriviEsportazioneAnag(const QString& percorso, const QString& testo, QString& errore);

}  // namespace qo
