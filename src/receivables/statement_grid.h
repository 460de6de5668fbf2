#pragma once

// The statement of account as the statement window shows it: one grid row per movement
// (date, N.Doc., operation, Dare, Avere, running balance, document number, year, series,
// progressive number), the balances worked out over the rows, the rows read back into
// movements, and the lines of its printout. Plain routines on the program's grid, used by the
// window and by the statement printing without any window.

#include "receivables/statements_ledger.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qo {

namespace platform {
class Griglia;
}

constexpr int ColEcData = 0, ColEcNDoc = 1, ColEcOper = 2, ColEcDare = 3, ColEcAvere = 4,
              ColEcSaldo = 5, ColEcRif = 6, ColEcAnno = 7, ColEcBoll = 8, ColEcProgr = 9;
constexpr int NumColonneEC = 10;

// The headings of the grid; "Operazione   [Scadenze]" while due dates are copied into the
// statements (ScadenzeInEstrattoConto above 0).
QStringList TitoliColonneEC();

// The series letter of a numbering series (A for series 0) and back (an empty or unreadable
// text is series 0).
QString LetteraBollettarioEC(int bollettario);
int BollettarioDaLetteraEC(const QString& testo);

// The ten cells of a movement (the balance cell empty: CalcolaSaldiGriglia fills it).
QStringList CelleMovimentoEC(const Rec_EstrConto& m);
// Empties every row below the heading, writes one row per node from row 1.
void RiempiGrigliaEC(platform::Griglia& griglia, const QList<NodoEstrConto>& movimenti);
// The last row with a non-blank cell in the columns from the operation on; 0 for none.
int UltimaRigaUsataEC(const platform::Griglia& griglia);

// The balances of the grid after CalcolaSaldiGriglia.
struct SaldiGrigliaEC {
  double dare = 0.0, avere = 0.0, saldo = 0.0;
  // Up to the given row, when it lies before the last used row.
  bool parziali = false;
  double dareParz = 0.0, avereParz = 0.0, saldoParz = 0.0;
  int ultimaRiga = 0;
  // An amount that could not be read (its text), reported once by the caller.
  QString importoErrato;
};
// Writes the running balance (Σ Avere − Σ Dare) × SegnoSaldoEC into the balance column of
// every used row (empty when both amounts of the row are empty) and returns the totals.
SaldiGrigliaEC CalcolaSaldiGriglia(platform::Griglia& griglia, int riga);

// The used rows as movements, in grid order (sorted when ordina). A row whose date cannot
// be read sets datiErrati and is still read; rows without an operation text become nodes
// with empty notes, which the save drops.
QList<NodoEstrConto> GrigliaInMovimentiEC(const platform::Griglia& griglia, bool ordina,
                                          bool& datiErrati);

// The statement clipboard "AppEstC.tmp" in the exchange folder: every cell, cleaned of
// control characters, one text line; the ten cells of a row ten consecutive lines.
QString PercorsoAppuntiEC();
// Rows prima..ultima as clipboard lines.
QStringList RigheAppuntiEC(const platform::Griglia& griglia, int prima, int ultima);
// Writes the lines into the clipboard (after its present lines when accoda); false, with the
// reason shown, when the file could not be written.
bool ScriviAppuntiEC(const QStringList& righe, bool accoda);
// Appends the clipboard's rows after the last used row (the grid grown by 100 rows whenever
// fewer than 10 remain); the number of rows pasted, -1 when the file could not be read.
int IncollaAppuntiEC(platform::Griglia& griglia);

// What the statement's printout carries above and below its rows.
struct IntestazioneStampaEC {
  int righeVuote = 0;             // "Righe vuote iniziali"
  QStringList mittente;           // the company heading lines, when "Mittente" is set
  bool destinatario = false;      // "Destinatario alla colonna:"
  int colonnaDestinatario = 0;
  QStringList righeDestinatario;  // name, continuation, address, town, additional field
  QString titolo;                 // the window caption (used when no recipient is printed)
};
// The header lines of the printout (empty lines, sender, recipient), its title ("Estratto
// Conto" when the recipient is printed, else the window caption) and its totals line
// "Totali:     Dare …      Avere …      Saldo …".
QStringList IntestazioneRigheEC(const IntestazioneStampaEC& intestazione);
QString TitoloStampaEC(const IntestazioneStampaEC& intestazione);
QString RigaTotaliStampaEC(const SaldiGrigliaEC& saldi);
// The printout as text lines: the header, the title ("Estratto Conto" when the recipient is
// printed), the grid's used rows as columns of fixed width, the footer
// "Totali:     Dare …      Avere …      Saldo …".
QStringList RigheStampaEstrattoConto(const platform::Griglia& griglia,
                                     const IntestazioneStampaEC& intestazione,
                                     const SaldiGrigliaEC& saldi);

// The graphic print of the statement ('Tabellare'): the header lines into the header note
// file, the totals line into the final-notes file, the used rows through the graphic grid
// print with the layout name "DsEstCon" (amounts right-aligned). False, with the reason
// shown, when a note file could not be written (nothing is printed then). With a document
// name the print is written straight to that PDF in the exchange folder, without its window;
// false then also when the PDF was not written.
bool StampaTabellareEC(platform::Griglia& griglia, const IntestazioneStampaEC& intestazione,
                       QString& maschera, const QString& nomePdfDiretto = QString());
// Deletes the two note files of the graphic print.
void EliminaNoteStampaGraficaEC();
// The lines printed on the printer chosen in the print dialog ("PrintDialog1"); false when
// cancelled or failed (shown).
bool StampaRigheEstrattoConto(const QStringList& righe, const QString& titolo);
// The lines written as a PDF file (text kept as text) through the whole-file save; false,
// with the reason shown, when the file could not be written.
bool ScriviPdfEstrattoConto(const QStringList& righe, const QString& percorso);
// The PDF file of an element's statement in the exchange folder:
// "EstrattoConto_" + element code + "_" + name (letters A-Z, a-z and digits only) + ".pdf".
QString NomeFilePdfEstrattoConto(const RecArchivio* archivio, const ELEM* elemento);
// The same name without folder and extension, as the graphic print's direct PDF takes it.
QString NomeDocumentoPdfEstrattoConto(const RecArchivio* archivio, const ELEM* elemento);

}  // namespace qo
