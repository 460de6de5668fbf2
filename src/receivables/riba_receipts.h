#pragma once

// The routines of the RiBa window that work without it: the field descriptors, the bank
// profile file, the receipts laid out from a document's due dates, merging, sorting the
// summary, the document list and the checks of an edited cell.

#include "documents/store/document_records.h"
#include "receivables/riba_file.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qo {

// Descriptor tables "RiBaDati.txt" and "RiBaDett.txt" (in the system-data folder).
inline const QString NomeFileDescrittoriDatiRiBa = QStringLiteral("RiBaDati.txt");
inline const QString NomeFileDescrittoriDettRiBa = QStringLiteral("RiBaDett.txt");
// History of files created and summaries printed (archives folder).
inline const QString NomeFileStoricoRiBa = QStringLiteral("StRiBa.log");
inline const QString EstensioneProfiloRiBa = QStringLiteral("drb");
inline const QString VersioneProfiloRiBa = QStringLiteral("Vers-06-05");
inline const QString MarcatoreProfiloRiBa = QStringLiteral("#{@]");

// Summary table columns.
constexpr int ColonneRiepilogoRiBa = 16;

// A descriptor table: cells[row][column]; row 0 the headings.
using DescrittoriRiBa = QList<QStringList>;

// Reads a descriptor file; a missing file leaves the table empty without a message, a bad row
// or column count shows "Dati numerici errati" with the file name. False when nothing was read.
bool CaricaDescrittoriRiBa(DescrittoriRiBa& tabella, const QString& percorso);

// The meaning of descriptor row r.
struct DescrittoreVoceRiBa {
  QString Record;
  int Lunghezza = 0;
  bool Obbligatorio = false;
  bool Numerico = false;
  QString Nome;
  QString Descrizione;
};
DescrittoreVoceRiBa DescrittoreVoce(const DescrittoriRiBa& tabella, int riga);
// The text shown under the tables for an item.
QString TestoDescrittoreRiBa(const DescrittoreVoceRiBa& d, bool conRecord);

// The check of an edited cell against its descriptor: the cell's value afterwards (cut to
// the length) and the errors to show, in order.
struct EsitoControlloCellaRiBa {
  QString Valore;
  QStringList Errori;
};
EsitoControlloCellaRiBa ControllaCellaRiBa(const QString& valore, const DescrittoreVoceRiBa& d,
                                           bool controllaLunghezzaENumero, bool noObbligatori,
                                           bool noNumerici);

// The bank profile: one value per line in the system-data folder.
struct ProfiloBancaRiBa {
  QString NomeSupporto;
  bool InsOre = false;
  QString NomeFile;
  bool NoObbligatori = false;
  bool NoNumerici = false;
  bool Accorpa = false;
  QStringList Valori;  // bank data rows 1..n
};
// A profile name reduced to its bare printable name (no folder, no extension).
QString NomeProfiloNudo(const QString& nome);
QString PercorsoProfiloBanca(const QString& nome);
// False (nothing changed) when the file cannot be opened.
bool LeggiProfiloBanca(const QString& nome, ProfiloBancaRiBa& profilo);
// False with the error shown when the file cannot be written.
bool SalvaProfiloBanca(const QString& nome, const ProfiloBancaRiBa& profilo);

// The customer fields a receipt takes (customer registry logical fields 1-6, 8, 33-35), with
// the names of fields 8, 33, 34 and 35, and the IBAN of a field whose name holds "IBAN".
struct ClienteRiBa {
  bool Trovato = false;
  QString Campi[36];
  QString Nomi[36];
  QString Iban;
};

// One document of the list passed to the window.
struct DocumentoListaRiBa {
  int Numero = 0;
  int Anno = 0;   // 0: the current year
  QString Serie;  // empty: the current series
};
// "-12/2024/A-13-14/2023": items separated by "-", a leading "-" ignored.
QList<DocumentoListaRiBa> LeggiListaDocumentiRiBa(const QString& lista);

// Lays out one receipt per due date of the header from row riga + 1 on, in the detail table
// and the summary; riga is advanced. A due date of amount 0 is left without an amount (so
// without a receipt) and reported by name.
void RiempiRicevuteDocumento(TabelleRiBa& tabelle, QList<QStringList>& riepilogo, int& riga,
                             const Rec_TestFatt2v& testata, const ClienteRiBa& cliente);

// Merges the receipts of the same fiscal code, customer code, debtor and date into the first.
void AccorpaRiBa(TabelleRiBa& tabelle);

// Sorts the summary rows 1..last by date then debtor (the row numbers stay in column 0).
void OrdinaRiepilogoRiBa(QList<QStringList>& riepilogo);

// The history line: "Creato il file" or "Stampato il riepilogo" + " delle Ri.Ba. per i
// documenti (" + list + ") bollettario " + series letter.
QString RigaStoricoRiBa(bool fileCreato, const QString& lista, QChar serie);

}  // namespace qo
