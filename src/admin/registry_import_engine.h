#pragma once

// Import of registry elements from a text file: the settings of the import window as a plain
// record, the field table, the parameter file (".fpi"), the METEL preset, the assembly and
// filter of the file's lines, the split of a delimited line, the extraction of each field's
// value, and the run that appends new elements or rewrites chosen fields of the elements
// chosen beforehand. The window (registry_import_window.h) fills and reads the record; the
// routines here never touch a widget.

#include "registry/archive/archive_context.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qo {

// Columns of the field table (row 0 holds the headers).
enum ColonnaTabellaImport {
  ColImpNumero = 0,
  ColImpNome = 1,
  ColImpLunghCampo = 2,
  ColImpPosizione = 3,
  ColImpLunghezza = 4,
  ColImpLeggi = 5,
  ColImpInizializza = 6,
  ColImpValore = 7,
};

// Delimiter choices; 11 ("invio") means one field per line.
inline constexpr int DelimitatoreNiente = 0;
inline constexpr int DelimitatoreTab = 2;
inline constexpr int DelimitatoreInvio = 11;
// Lines in the preview above which a file counts as large, and very large.
inline constexpr int RigheFileGrande = 3000;
inline constexpr int RigheFileMoltoGrande = 10000;
// Rows of the positions table.
inline constexpr int RighePosizioni = 300;
// Longest text taken from a line.
inline constexpr int MaxCaratteriImport = 99999;

// The field table: rows[0] are the headers, then one row per archive field; every row has
// `colonne` cells (8 in import mode, 6 in update mode).
struct TabellaCampiImport {
  int colonne = 8;
  std::vector<QStringList> righe;

  int Righe() const { return int(righe.size()); }
  QString Cella(int colonna, int riga) const;
  void ImpostaCella(int colonna, int riga, const QString& testo);
};

// Every setting of the import window. The comment gives the window control.
struct ParametriImportazione {
  int Modo = 1;                // 1 import, 0 update (not saved: the menu entry decides)
  QString NomeFileDati;        // Edit1_NfImp
  int Importare = 0;           // RadioGroup1: 0 "solo i nuovi", 1 "tutti"
  int Ricerca = 0;             // GroupBox4_Ric: 0 code, 1 description/name, 2 barcode/VAT, 3 other
  int Formato = 0;             // RadioGroup3: 0 delimited, 1 fixed width
  int Delimitatore = 3;        // RadioGroup4_Del: 0..11 (";" for a new window)
  int RigheDaSaltare = 0;      // SpinEdit1
  int CampiPerRecord = 0;      // SpinEdit2 (also the position of the notes field)
  bool ConfermaOgni = false;   // CheckBox2
  bool Salta = false;          // CheckBox3
  bool Anteprima = true;       // CheckBox4
  bool NomiPrimaRiga = false;  // CheckBox5
  bool Metel = false;          // CheckBox6
  bool Moltiplica = false;     // CheckBox7
  QString Moltiplicatore;      // Edit4
  bool CaricaAuto = false;     // CheckBox8_CarPar
  bool Successione = false;    // CheckBox_Succ
  int Qualificatore = 1;       // RadioGroup5_Qu: 0 none, 1 double quote, 2 single quote
  bool Dividi = false;         // CheckBox13
  QString DivisorePosizione;   // Edit5
  QString DivisoreLunghezza;   // Edit6
  bool PulisciPrezzi = false;  // CheckBox8
  bool Filtro = false;         // CheckBox_Frase
  QString Iniziano;            // Edit_Iniz1
  bool Contengono = false;     // CheckBox2_Cont
  bool InizianoOk = false;     // CheckBox1_Iniz
  std::array<QString, 3> Contiene;  // Edit_Cont2a, Edit_Cont2b, Edit_Cont2c
  int Note = 0;           // RadioGroup_Note: 0 no, 1 at the start, 2 at the end, 3 replace
  int CampoRicerca = -1;  // ComboBox1_Ric
  // Not saved in the parameter file.
  bool Monitora = false;       // CheckBox1
  bool Intervallo = false;     // CheckBox9
  int RigaDa = 1;              // SpinEdit3
  int RigaA = 1;               // SpinEdit4
  QString NomeFileParametri;   // Edit2_NfPar
  bool AnchePercorso = false;  // CheckBox11_Prcs
  // Whether the notes group is shown (delimited with a delimiter other than "invio").
  bool NoteVisibili() const { return Formato == 0 && Delimitatore != DelimitatoreInvio; }
  bool NoteAttive() const { return NoteVisibili() && Note > 0; }
};

// --- Archive facts.
bool ArchivioTipoArticoli(const RecArchivio* archivio);
// The field-table row (1..Arita) of a field number, 0 when the archive has no such field.
int RigaCampoNumero(const RecArchivio* archivio, int numero);
// The help page of the archive kind and mode.
QString PaginaAiutoImport(const RecArchivio* archivio, int modo);
// The last-used parameter-file name of the archive kind (a reference to the setting).
QString& NomeParametriRicordato(const RecArchivio* archivio);

// --- Field table.
// A new table: names and lengths of the archive, "S" to read, the length (fixed width) or
// the length plus 100 (delimited) in column 4.
TabellaCampiImport InizializzaTabellaCampi(const RecArchivio* archivio, int modo, int formato);
// Rewrites columns 0 and 2 (and 4 in delimited layout: length plus 100) and the names.
void RiscriviLunghezzeCampi(const RecArchivio* archivio, TabellaCampiImport& tabella, int formato);
// Column 5 := "S" where column 3 holds a position, else "N"; in import mode column 6 := "S"
// where column 7 holds a value, else "N".
void ImpostaSiNoTabella(TabellaCampiImport& tabella, int modo);
// The METEL price-list preset: only on an article-type archive.
bool ImpostaListinoMetel(const RecArchivio* archivio, ParametriImportazione& p,
                         TabellaCampiImport& tabella);

// --- Parameter file.
QString PercorsoParametriImport(const QString& nome);
// The lines of the file as written from the settings and the table.
QStringList RigheParametriImport(const ParametriImportazione& p, const TabellaCampiImport& t);
// Reads the lines into the settings and the table (the table keeps its rows and columns;
// cells beyond it are dropped). False when a number could not be read.
bool LeggiRigheParametriImport(const QStringList& righe, ParametriImportazione& p,
                               TabellaCampiImport& t);
// With a message on failure, as the window shows them.
bool LoadParImp(ParametriImportazione& p, TabellaCampiImport& t);
bool SaveParImp(const ParametriImportazione& p, const TabellaCampiImport& t);

// --- The data file.
// The file's text as lines: UTF-8 when it begins with the UTF-8 mark or its bytes are valid
// UTF-8 with characters beyond ASCII, else Windows-1252. False, with the reason in errore,
// when it cannot be read or is not a text file.
bool LeggiFileTestoImport(const QString& percorso, QStringList& righe, QString& errore);

// The line assembly of a run or of a preview, over lines already read.
class LettoreRecordImport {
 public:
  LettoreRecordImport(const QStringList& righe, const ParametriImportazione& p, int inizio = 0);
  // The next record: false at the end of the lines.
  bool Prossimo(QString& record);
  // Passes over n lines of the file, blank or not.
  void Salta(int n);
  // The line number (1-based) of the last line taken.
  int RigaCorrente() const { return indice_; }
  bool Fine() const { return indice_ >= righe_.size(); }

 private:
  const QStringList& righe_;
  const ParametriImportazione& p_;
  int indice_ = 0;
};

// Whether a delimited record still has a qualified field open at its end (a line break
// inside a quoted field): the next line belongs to the same record.
bool QualificatoreAperto(const QString& record, const QString& separatore, QChar qualificatore);
// Field n (from 1) of a delimited line; a field enclosed in the qualifier is read whole, two
// qualifiers in a row inside it standing for one.
QString EstraiCampoDelimitato(const QString& riga, int n, const QString& separatore,
                              QChar qualificatore);
QChar CarattereQualificatore(const ParametriImportazione& p);
QString SeparatoreImport(const ParametriImportazione& p);

// --- The run state and the operations on one line.
class MotoreImportazione {
 public:
  MotoreImportazione(RecArchivio* archivio, const ParametriImportazione& p,
                     const TabellaCampiImport& tabella);

  // The window caption, for the first and last results lines.
  QString Didascalia;
  // Shows the line being read and the count (with "Monitorare il risultato" or the question).
  std::function<void(const QString& riga, int lette)> Monitor;

  // Rebuilds the run state; false (after the message) when a setting cannot be used.
  bool PreparaImportazione();
  bool RigaAccettata(const QString& record) const;
  // The value of the row's field from the record (line: its number for the messages, 0 none).
  QString EstraiValoreCampo(int riga, int numeroRiga, bool grezzo);
  // Sets the record on which the extraction works.
  void ImpostaRecord(const QString& record) { record_ = record; }

  ELEM* CercaElementoPerChiave(const QString& chiave);
  std::int32_t AggiungiElementoImportato();
  std::int32_t AggiornaElementoImportato(ELEM* elemento);
  bool ConfermaElemento();
  // The whole run over the data file; righeAnteprima is the preview's line count (-1 or 0:
  // not large). The results lines are added to risultati.
  void ImportaAggiorna(int righeAnteprima, QStringList& risultati);

  // Preview table: rows of values (column 0 the line number, then one per field); stops at
  // a pending error, at the end, or after massimo rows (0 none).
  std::vector<QStringList> ValoriAnteprima(const QStringList& righe, int massimo);

  bool ErrorePendente() const { return erroreNumerico_; }
  bool Fermato() const { return stop_; }
  int RigheLette() const { return righeLette_; }
  int ElementiElaborati() const { return elaborati_; }
  bool Letto(int riga) const { return riga >= 1 && riga <= MaxCampiArchivio && leggi_[riga]; }
  bool Inizializza(int riga) const {
    return riga >= 1 && riga <= MaxCampiArchivio && inizializza_[riga];
  }
  int UltimaRigaLettura() const { return ultimaLettura_; }
  const QString& Separatore() const { return separatore_; }
  int RigaDescrizione() const { return rigaDescrizione_; }

  // For the run and tests: whether a file of that many lines counts as large or very large.
  static bool FileGrande(int righe) { return righe > RigheFileGrande; }
  static bool FileMoltoGrande(int righe) { return righe > RigheFileMoltoGrande; }

 private:
  QString TestoErrorePosizione() const;
  void ChiediSeErrore(int riga, int numeroRiga);
  bool ControllaValoriRecord(int numeroRiga);
  void PreparaIndiceChiavi();
  void ScriviNote(std::int32_t codice, const QString& record);
  QString ChiaveNormalizzata(const QString& chiave) const;

  RecArchivio* archivio_;
  ParametriImportazione p_;
  TabellaCampiImport tabella_;
  bool articoli_ = false;

  QString separatore_;
  QChar qualificatore_;
  double moltiplicatore_ = 0.0;
  int divisorePos_ = 0;
  int divisoreLung_ = 0;
  int rigaChiave_ = 0;
  int rigaDescrizione_ = 1;
  std::array<bool, MaxCampiArchivio + 1> leggi_{};
  std::array<bool, MaxCampiArchivio + 1> inizializza_{};
  std::array<bool, MaxCampiArchivio + 1> prezzo_{};
  int ultimaLettura_ = 1;
  int ultimaLetturaIniz_ = 1;
  int righeLette_ = 0;
  int elaborati_ = 0;
  bool erroreNumerico_ = false;
  bool continuaSenzaChiedere_ = false;
  bool stop_ = false;
  bool erroreData_ = false;
  QString contestoErrore_;
  REC_254 testo_;
  QString record_;
  bool grande_ = false;
  bool moltoGrande_ = false;
  QStringList* risultati_ = nullptr;
  // Key look-up of the run: the elements of each key in list order, and the keys appended.
  QHash<QString, std::vector<ELEM*>> indiceChiavi_;
  QSet<QString> chiaviAggiunte_;
  bool indicePronto_ = false;
};

}  // namespace qo
