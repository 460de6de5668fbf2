#pragma once

// The field-specification export engine: text files laid out entirely by the user. Every
// source value (a registry field, a header value or total of a document, a constant) sits in
// one row of a source table of 11 columns, where the user gives it an output position, a
// length, a data type with its transformation, an alignment with a fill character, a prefix
// and a suffix. The summary orders the positions; the row writer writes one row per exported
// item, delimited or fixed-width; tags pull source values into any text; the list of the
// target format's field names ("specifiche") is imported from a text; a parameter file stores
// all of it.
//
// Two exports use it, with small differences of behaviour chosen by VarianteCampi: the web-shop
// export of a registry (WebShop) and the export of document summaries (Riepiloghi). A variant
// gives the engine its value routine (the text of table t, row n for the current item), the
// program-filled names, the settings lines of its parameter file and the order of its grid
// blocks; the run itself is the variant's (it opens the output with IniziaScrittura, writes
// rows with ScriviRigaEsportazione and saves with ConcludiScrittura), or ScriviFileEsportazione
// with the variant's element loop.

#include "exchange/text_export_settings.h"
#include "platform/file_io.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qo {

enum class VarianteCampi { WebShop, Riepiloghi };

// Columns of a source table.
enum ColonnaCampi : int {
  CampiColNumero = 0,     // "N.": row number, kept by the program
  CampiColNome = 1,       // the source's name (constants: free text, tags "[RigaInd" n "]")
  CampiColPosizione = 2,  // output position 1..999, blank = not exported
  CampiColEsporta = 3,    // "S", "N" (web shop also "V": left out when empty)
  CampiColLunghezza = 4,  // 0 or blank = no limit
  CampiColPrefisso = 5,
  CampiColSuffisso = 6,
  CampiColTipo = 7,     // "A", "N", "D"; blank = alphanumeric
  CampiColCodice = 8,   // "N": number-format code; "D": date layout 1..9; else transformation
  CampiColAllinea = 9,  // "1" left, "2" centred, "3" right, blank none
  CampiColRiempi = 10,  // fill text (first character); for dates the separator
  ColonneTabellaCampi = 11,
};

// Columns of the specifications list.
enum ColonnaSpecifiche : int {
  SpecColPosizione = 0,  // "Pos.": row number = position
  SpecColNome = 1,       // the target format's field name
  SpecColEsempio = 2,    // an example (web shop)
  ColonneSpecifiche = 3,
};

inline constexpr int ColonneRiepilogoCampi = 14;
// The marker line that closes each part of a parameter file.
inline const QString MarcatoreParametriCampi = QStringLiteral("ScNfilVx9Ukj");
// The last position a summary accepts.
inline constexpr int PosizioneMassimaCampi = 999;

// Table numbers.
inline constexpr int TabellaTestata = 1;         // "Testata" (summaries)
inline constexpr int TabellaDatiAggiuntivi = 2;  // "Dati Aggiuntivi" (summaries)
inline constexpr int TabellaTotali = 3;          // "Totali" (summaries)
inline constexpr int TabellaCampiArchivio = 4;   // the registry's fields (party in summaries)
inline constexpr int TabellaCostanti = 5;        // "Costanti"

// One source table: row 0 holds the titles, row n source value n; each row has 11 cells.
struct TabellaCampi {
  int numero = 0;
  QString titolo;     // tab caption; names the table in messages
  QString gruppoTag;  // tag group ("TS", "TD", "TT", "CE"); empty for the constants
  std::vector<QStringList> righe;

  int Righe() const { return static_cast<int>(righe.size()); }
  bool Costanti() const { return numero == TabellaCostanti; }
  // Empty outside the table.
  QString Cella(int colonna, int riga) const;
  // Grows the table when the row lies beyond it.
  void ImpostaCella(int colonna, int riga, const QString& testo);
  // n data rows (n + 1 in all), each cleared from column 1 and numbered; titles kept.
  void ImpostaRigheDati(int n);
  void RinumeraRighe();
  // The last row whose column 1 is not blank; 0 when none.
  int UltimaRigaConNome() const;
};

// One summary row, position p (the summary keeps row 0 empty: row p = position p).
struct RigaRiepilogoCampi {
  QString posizione;      // col 1 "Pos"
  QString nomeSpecifica;  // col 2: the target name from the specifications list
  QString nomeSorgente;   // col 3: the source name
  int tabella = 0;        // col 4: 0 while the position has no source
  int riga = 0;           // col 5
  QString esporta;        // col 6
  QString lunghezza;      // col 7
  QString prefisso;       // col 8
  QString suffisso;       // col 9
  QString tipo;           // col 10 "Tp1"
  QString codice;         // col 11 "Tp2"
  QString allinea;        // col 12
  QString riempi;         // col 13

  // The 14 cells as the "Riepilogo" grid shows them (col 0 = the row number n).
  QStringList Celle(int n) const;
};

// The output settings of the page "Parametri".
struct ImpostazioniCampi : ImpostazioniFileTesto {
  int categorie = 0;          // RadioGroup_Cat: 0 number, 1 description, 2 both
  int delimitatoreSpec = 0;   // RadioGroup3sp: delimiter of the specifications text
  int qualificatoreSpec = 0;  // RadioGroup2sp
  int importaColonne = 0;     // RadioGroup1_ImpCol: 0 name, 1 example, 2 both
  bool delimitatoreUltimo = false;  // web shop CheckBox_UltmDel: delimiter after the last field
};

// The starting values of a text export taken from the last-used values of the grid-rows
// export: row form, qualifier, delimiter, numeric transformation, the three check boxes, file
// name and folder, and the specifications import's delimiter and qualifier equal to the
// output's. The other fields are left as they are.
void ImpostazioniDaEsportaRighe(ImpostazioniCampi& imp);

// The delimiter text of a delimiter item (nothing for 0 and 11 "invio").
QString TestoDelimitatoreCampi(int delimitatore);
// The qualifier text of a qualifier item.
QString TestoQualificatoreCampi(int qualificatore);

// Date layout (codes 1..9; other codes leave the text as it is). A text that is not a date
// gives "**Errore**" and sets errore.
QString TrasformaDataEsportazione(const QString& testo, int codice, const QString& separatore,
                                  bool& errore);

// Reads the settings lines of a parameter file in order.
class LettoreRigheCampi {
 public:
  explicit LettoreRigheCampi(const QStringList& righe, int inizio = 0)
      : righe_(righe), indice_(inizio) {}
  QString Testo();  // the next line as it stands (empty past the end)
  int Intero();     // ConvertiInteroFlag; a bad number sets ErroreNumeri
  bool Flag();      // true only for "1"
  bool ErroreNumeri() const { return errore_; }
  int Indice() const { return indice_; }
  void ImpostaIndice(int indice) { indice_ = indice; }
  bool Fine() const { return indice_ >= righe_.size(); }

 private:
  const QStringList& righe_;
  int indice_ = 0;
  bool errore_ = false;
};
// Writes settings lines the way a parameter file stores them.
void AggiungiTestoCampi(QStringList& righe, const QString& testo);  // PulisciControlli, trimmed
void AggiungiInteroCampi(QStringList& righe, int valore);           // empty line for 0
void AggiungiFlagCampi(QStringList& righe, bool valore);            // "1" or empty

// The settings lines every variant's parameter file starts with, in this order: file name,
// folder, row type, qualifier, delimiter, numeric transformation, categories, "Utilizza
// sempre lo stesso nome file", "Esportare anche i nomi dei campi", and the qualifier and the
// delimiter of the specifications import. The variant's own lines follow them.
void AggiungiImpostazioniComuniCampi(QStringList& righe, const ImpostazioniCampi& imp);
void LeggiImpostazioniComuniCampi(LettoreRigheCampi& righe, ImpostazioniCampi& imp);

// The engine of one export window: its tables, settings, summary and the state of a run.
class EsportazioneCampi {
 public:
  explicit EsportazioneCampi(VarianteCampi variante);

  VarianteCampi variante;
  // Messages are shown (the web shop runs unattended without them; summaries always).
  bool messaggi = true;
  ImpostazioniCampi imp;
  // Source tables in table-number order (web shop: 4 and 5; summaries: 1 to 5).
  std::vector<TabellaCampi> tabelle;
  // The specifications list: row 0 titles, row r position r; 3 cells a row.
  std::vector<QStringList> specifiche;
  // The summary: row 0 empty, row p position p.
  std::vector<RigaRiepilogoCampi> riepilogo;
  // The text of the specifications memo (Memo_Spec) that ImportaSpecifiche reads.
  QString testoSpecifiche;

  // --- What the variant gives.
  // The text of table t, row n for the current item (constants are the engine's own).
  std::function<QString(int tabella, int riga)> ValoreSorgente;
  // Optional: the same text as its stored Windows-1252 bytes, when they are exactly what
  // ValoreSorgente gives (false otherwise, e.g. a code replaced by its description). A plain
  // text position between qualifiers is then copied into the output as bytes, with no string
  // made for it: a walk of many thousand elements spends its time writing, not converting.
  std::function<bool(int tabella, int riga, QByteArrayView& byte)> ByteSorgente;
  // Sets the program-filled names (column 1 of the field tables) again after a load.
  std::function<void(EsportazioneCampi&)> ImpostaNomi;
  // Writes the variant's settings lines of the parameter file, and reads them back.
  std::function<void(const EsportazioneCampi&, QStringList&)> ScriviImpostazioni;
  std::function<void(EsportazioneCampi&, LettoreRigheCampi&)> LeggiImpostazioni;
  // The element loop of ScriviFileEsportazione: for each item, make it current and call
  // ScriviRigaEsportazione(false). False ends the run as not written (the title row alone).
  std::function<bool(EsportazioneCampi&)> ScriviElementi;
  // Web shop: applied to a position's text just before it is written; may append lines of an
  // inserted file to the output (ScriviTesto) and take its marker out of the text; true when
  // a file marker was found.
  std::function<bool(EsportazioneCampi&, QString& testo)> InserisciFile;
  // The tag groups of SostituisciTagCampi in the order they are applied, each with the table
  // whose values it takes (ValoreSorgente is asked for that table number; a group of the
  // variant's own may name a number of its own). Set by the constructor from the variant.
  std::vector<std::pair<QString, int>> gruppiTag;
  // The grid blocks of the parameter file in order: table numbers, 0 for the specifications.
  std::vector<int> ordineBlocchi;
  // The label of the bad-numbers report of a run ("Nel Riepilogo", "Nell'esportazione").
  QString etichettaErrori;

  // --- Tables.
  TabellaCampi* Tabella(int numero);
  const TabellaCampi* Tabella(int numero) const;
  // Sets up the tables of the variant with their titles, sizes and numbers (the names of the
  // field tables are the variant's, through ImpostaNomi); the specifications list gets 30 rows.
  void PreparaTabelle(int righeCampiArchivio, const QString& titoloCampiArchivio);

  // --- The interfaces of the engine.
  // Rebuilds the summary from the source tables; reports conflicts, gaps and bad numbers.
  void CostruisciRiepilogoCampi();
  // The text of one position for the current item (or its title).
  QString ValoreCampoEsportato(int posizione, bool titoli, bool& errore);
  // Writes one row (the titles with titoli) to the open output.
  void ScriviRigaEsportazione(bool titoli);
  // The whole run with the variant's element loop: summary, output path, forced standard
  // settings, title row, ScriviElementi, save, bad-numbers report and "Esportazione dati
  // terminata". True when the file was written.
  bool ScriviFileEsportazione();
  // The text with its tags of the variant's groups replaced by the current item's values.
  QString SostituisciTagCampi(const QString& testo);
  // Fills column colonna (1 names, 2 examples) of the specifications list from line riga of
  // testoSpecifiche (-1: the whole text).
  void ImportaSpecifiche(int colonna, int riga);
  // The "Importa" button: by imp.importaColonne.
  void ImportaSpecificheScelte();
  // Writes the parameter file whole; false (and nothing changed on disk) when it cannot.
  bool SalvaParametriEsportazione(const QString& percorso);
  // Reads the parameter file; false, with the values unchanged, when it cannot be read.
  bool CaricaParametriEsportazione(const QString& percorso);

  // --- A run, for variants that write their own steps.
  // The output path: the folder (DirScambio when blank) + the name with ".txt" when it has
  // no extension.
  QString PercorsoUscita() const;
  // Forces the standard settings when chosen, takes the delimiter, empties the output and
  // the run's error flag. With a path the output goes to that file in pieces as it grows (a
  // temporary name until ConcludiScrittura puts it in place), so that a large export is never
  // held whole in memory; Uscita then holds only what was not handed over yet.
  void IniziaScrittura(const QString& percorso = QString());
  // Appends text to the output as it stands.
  void ScriviTesto(const QString& testo);
  // Saves the output whole to the path (Windows-1252, a temporary name renamed when whole).
  // False with "Errore nella scrittura del file:" and the path (shown when messages are on).
  bool ConcludiScrittura(const QString& percorso);
  // The output written so far, as it is saved (a character Windows-1252 lacks reads "?").
  QString Uscita() const;
  // The run's error flag (bad numbers, unreadable dates).
  bool ErroreDati() const { return erroreDati_; }

  // --- Editing rules of the window (they take and change only the tables).
  // The next free position: the largest position of all rows marked for export, plus one.
  int ProssimaPosizioneLibera() const;
  // Tab or Enter on a cell: "*" in the position column, the "+"/"++n" shorthands, then the
  // cell's normalisation and the export mark.
  void CompletaCellaCampi(int tabella, int colonna, int riga);
  // "Cancella riga": clears columns 2..10 of a field row; deletes a constants row.
  void CancellaRigaCampi(int tabella, int riga);
  // "Azzera": clears columns 2..10 of every table and the examples; rebuilds the summary.
  void AzzeraTabelleCampi();
  // "Inserisci nella Tabella Costanti": specification row r into the first free constant.
  bool InserisciInCostanti(int rigaSpecifica);
  // Marked for export under the variant's rule ("S"; web shop also "V").
  bool MarcatoPerEsportazione(const QString& esporta) const;

 private:
  // The settings of one summary row read into numbers and flags once, not for every item.
  // The texts they were read from are kept: the row's texts share their data, so a row that
  // was rebuilt or edited no longer shares it and is read again.
  struct PosizioneLetta {
    QString esporta, lunghezza, tipo, codice, allinea, prefisso, suffisso, riempi;
    bool marcaS = false;  // the mark starts with "S"
    bool marcaV = false;  // the mark starts with "V"
    int lunghezzaN = 0;
    bool erroreLunghezza = false;
    char tipoN = 0;  // 'N', 'D', or 0 for any other type
    int codiceN = 0;
    bool erroreCodice = false;
    int allineaN = 0;  // 1 left, 2 centred, 3 right, 0 none
    // The prefix and the suffix as bytes, and whether the position's texts (prefix, suffix,
    // fill) are one byte a character, as the byte path needs them.
    QByteArray prefissoByte, suffissoByte;
    bool perByte = false;
    // No transformation, prefix or suffix: the source's bytes are the value (a number only
    // normalised), written with no copy made of them.
    bool diretta = false;
  };
  const PosizioneLetta& LeggiPosizione(int posizione);
  // The row's form as the byte path needs it, set once a row.
  struct FormaRigaByte {
    bool web = false;
    bool larghezzaFissa = false;  // fixed width
    char qualificatore = 0;       // between qualifiers (delimited), 0 none
    char delimitatoreSpazio = 0;  // the delimiter a blank takes the place of in a value, 0 none
    bool inserisciFile = false;   // the variant may insert a file at a "<" marker
    // What follows a written position (the delimiter or CR LF).
    char separatore[2] = {};
    int lunghezzaSeparatore = 0;
    // The bytes that keep a value from being written as it stands (tags, the marker of an
    // inserted file, the qualifier, line breaks, the delimiter); none is 0.
    char cercati[6] = {};
    int quantiCercati = 0;
  };
  // Writes position p of an element's row as bytes: the source's stored bytes (ByteSorgente)
  // or a constant, through the number, date and text transformations, prefix, suffix, length
  // and alignment, laid out for the row's form, exactly as the text path writes it, followed
  // by the row's separator when asked. 1 written,
  // 2 left out (a "V" position with no value), 0 not such a position (the text path writes
  // it: tags, an inserted file, a number only an expression gives, a text Windows-1252 cannot
  // hold one byte a character).
  int ScriviPosizioneByte(int posizione, const FormaRigaByte& forma, bool separatore);

  // Moves the text written since the last call into the encoded output.
  void CodificaUscita();

  // The output: the encoded bytes of the rows written, and the text not yet encoded.
  QByteArray uscitaCodificata_;
  // The file the output goes to in pieces, when IniziaScrittura named one.
  std::unique_ptr<platform::FileInteroProgressivo> fileUscita_;
  QString uscita_;
  bool erroreDati_ = false;
  QString delimitatore_;
  std::vector<PosizioneLetta> posizioniLette_;
  // The text of the position being written, its buffer kept from one position to the next.
  QString campo_;
  // The same for the byte path.
  QByteArray campoByte_;
  // The bytes of the row's positions written by the byte path, handed to the output at the
  // end of the row and before a position the text path writes.
  std::unique_ptr<char[]> rigaByte_;
  qsizetype rigaUsati_ = 0;
  qsizetype rigaCapienza_ = 0;
  // Room for n more bytes of the row.
  char* SpazioRiga(qsizetype n);
  void ConsegnaRiga();
};

}  // namespace qo
