#pragma once

// The transfer engine: stored documents of one type turned into documents of another type
// (quotes into orders, delivery notes or invoices; orders into delivery notes or invoices;
// delivery notes into deferred invoices; supplier orders and purchase delivery notes into
// purchase documents), duplicated within their type, or copied whole under a new number.
//
// The engine reads its options from a plain record (OpzioniTrasferimento, filled by the
// transfer window or by a direct call) and works through the document store's values: every
// source is read with LeggiDocumento, every destination saved with ScriviDocumento.
//
// Order of the writes of a pass: the destination first; only once it is saved are the sources
// marked (where they went, when, under which number) and the committed quantities updated, so
// that a refused or failed save leaves every source as it was. Each source is held under its
// named lock (the one the document editor takes) from the moment it is merged until it is
// marked, and its mark is read again under that lock: two stations transferring the same
// sources never both take one.

#include "documents/store/document.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace qo::platform {
class Griglia;
}

namespace qo {

// The sixteen transfer kinds.
constexpr int NumTipiTrasferimento = 16;
// Source and destination type of a kind (0-15); 0 outside.
int TipoOrigineTrasf(int tipoTrasf);
int TipoDestinazioneTrasf(int tipoTrasf);
// Kinds 0-5 and 10-12 transfer between types; the others duplicate within one.
bool TrasferimentoTrasf(int tipoTrasf);
bool DuplicazioneTrasf(int tipoTrasf);
// Kinds 10-15 work on suppliers.
bool FornitoriTrasf(int tipoTrasf);

// One candidate source document.
struct DocOrigine {
  std::int32_t Numero = 0;
  std::int32_t Gruppo = 0;       // counterpart code, or its "CODICE" with counterpart grouping
  std::int32_t RigaGriglia = 0;  // row of the selection grid
  int Bollettario = 0;
  int Anno = 0;
  QString Ordinamento;
  bool Selezionato = true;
  // The transferred mark of the key when the candidate was collected: a source whose mark
  // changed since (another station transferred it) is left alone.
  bool MarcatoLetto = false;
};

// The options of a run: the transfer window's controls, by their names.
struct OpzioniTrasferimento {
  int TipoTrasf = 0;
  int ModoTrasf = 0;
  // Source series: the single-series selector when shown, else the ticked series.
  bool RadioGroup_DaVisibile = false;
  int RadioGroup_Da = 0;
  std::array<bool, 12> CheckListBox_Boll{true};
  // Destination series (shown only when the destination type has several).
  bool RadioGroupAVisibile = false;
  int RadioGroupA = 0;
  // Counterparts: all, or the codes of the selected ones.
  bool RadioButton1_Tutti = true;
  std::set<std::int32_t> ControparteSelezionate;
  // Range.
  bool CheckBox1_DaNum = false;
  int SpinEdit1_DaNum = 1;
  int SpinEdit2_AData = 99999999;
  bool CheckBox2_DaData = false;
  QDate DateTimePicker1;
  QDate DateTimePicker2;
  int SpinEdit4_Anno = 0;
  // 0 "tutti", 1 "i  Trasferiti", 2 "i  NON  Trasferiti".
  int RadioGroup1 = 2;
  // Destination.
  int SpinEdit3 = 1;
  bool DateTimePicker3Visibile = true;
  QDate DateTimePicker3;
  bool CheckBox_Agg = false;
  bool CheckBox4 = false;  // "Controlla se vi sono Prezzi = 0"
  bool CheckBox_Apri = false;
  bool CheckBox6_Ord = false;
  int Ordinamento = 0;  // 0 RadioButton_OrdNome, 1 RadioButton_OrdNumF, 2 RadioButton_OrdData
  bool CheckBox_Sudd1 = false;  // shown and ticked
  bool CheckBox_Sudd2 = false;  // shown and ticked
  bool CheckBox_Inverti = false;
  // Options.
  bool CheckBox3_Parz = false;
  bool CheckBox4_Raggr = false;
  bool CheckBox6_StCodScad = false;
  bool CheckBox_Merce = false;
  bool CheckBox_cp = false;
  bool CheckBox_BCD = false;
  // The run's own transfer parameters (CheckBox_Par) in place of the type's.
  bool CheckBox_Par = false;
  int RadioGroup4 = 0;  // references
  int SpinEdit2_Riga = 0;
  int RadioGroup7 = 0;  // additional data
  bool CheckBox5_Raggr = false;
  // The window's title (Label5), for the log line and the selection grid.
  QString Label5;
  // The kind's help page, for the selection grid.
  QString PaginaAiuto;
};

// The state of one run as the caller reads it afterwards.
struct EsitoTrasferimento {
  bool Chiudi = false;  // the window may close
  int Primo = 0;        // first and last number generated (Ultimo < Primo: none)
  int Ultimo = -1;
  std::vector<Documento> Generati;  // identity of each destination written, in order
  QStringList DaCompletare;         // "anno|numero|serie|"
  QStringList DaAprire;
  int UltimoAperto = 0;
};

// What the selection grid is shown with: the transfer window's title, the verb
// ("trasferire"/"copiare"/"duplicare"), the button word ("Trasferisci"/"Copia"/"Duplica"), the
// kind, the transfer family and the kind's help page.
struct RichiestaSelezioneTrasf {
  QString titolo;
  QString verbo;
  QString parola;
  int tipoTrasf = 0;
  bool trasferimento = true;
  QString paginaAiuto;
  int serie = 0;  // the source series whose parameters and layout the grid reads
};

// Shows the selection grid over the candidates; sets each one's Selezionato.
using SelezioneDocumenti =
    std::function<void(std::vector<DocOrigine>& origini, const RichiestaSelezioneTrasf& richiesta)>;

// Routines of the folders above (the document editor), installed by the shell.
struct ServiziTrasferimento {
  // Runs the editor of a stored document at a step (3 the rows editor, 5 totals, due dates
  // and save).
  std::function<void(int tipo, int anno, int serie, int numero, int passo)> GestioneDocumento;
  // The selection grid (by default the transfer selection window).
  SelezioneDocumenti Selezione;
  // The rows of a document shown in a grid as the document editor lays out and colours them
  // (the selection grid's detail).
  std::function<void(platform::Griglia& griglia, Documento& documento)> MostraRighe;
};
ServiziTrasferimento& ServiziTrasferimenti();
// The number of the last document a run of the transfer window opened (its caller clears it
// first).
extern int UltimoDocTrasfAperto;
// The services back to their defaults and UltimoDocTrasfAperto to 0.
void AzzeraStatoTrasferimenti();

// Runs one transfer, duplication or copy. With manuale the selection grid is shown before
// anything is written.
EsitoTrasferimento EseguiTrasferimento(const OpzioniTrasferimento& opzioni, bool manuale);

// The candidates of a run (series, then year, then number, ascending). Stores that cannot be
// locked or read are named in a warning.
std::vector<DocOrigine> RaccogliDocumentiOrigine(const OpzioniTrasferimento& opzioni);

// A reference text cut into pieces of at most 60 characters: a longer text is cut after the
// last blank within its first 60 characters (the blank stays with the piece), or at 60 when
// it has none.
QStringList PezziRiferimento(const QString& testo);

// The texts of a family: transfer, copy, duplication.
QString ParolaTrasf(int tipoTrasf, bool copia);      // "Trasferisci" / "Copia" / "Duplica"
QString VerboTrasf(int tipoTrasf, bool copia);       // "trasferire" / ...
QString SostantivoTrasf(int tipoTrasf, bool copia);  // "Il trasferimento" / ...

}  // namespace qo
