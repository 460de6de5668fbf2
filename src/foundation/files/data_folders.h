#pragma once

// The data folders of the current company set in one go, file copies (plain and with the
// backup's second copy), one-line marker files, and the launch of the external updater with
// its parameter file.

#include <QString>

namespace qo {

// Stored names.
inline const QString FileParametriAggiornamento = QStringLiteral("ParamAggPgm.tmp");  // Tmp
inline const QString ProgrammaAggiornamento = QStringLiteral("AggPgm.exe");           // help folder
inline const QString SottocartellaPdfScambio = QStringLiteral("Pdf");
inline const QString SottocartellaDocPdf = QStringLiteral("DocPdf");
inline const QString SottocartellaXml = QStringLiteral("Xml");
inline const QString SottocartellaScambio = QStringLiteral("Scambio");  // in the data folder

// Stores the five data folders, each trimmed of the characters below 33 at both ends:
// DirArchivi, DirPrimaNota, DirPdf, DirFattureElettroniche, DirScambio.
void ImpostaCartelleDati(const QString& archivi, const QString& primaNota, const QString& pdf,
                         const QString& fattureElettroniche, const QString& scambio);
// The base with a final "/" added when missing: archives and cash journal = base, PDF = base
// + "DocPdf", electronic invoices = base + "Xml", exchange = base + "Pdf".
void ImpostaCartelleBase(const QString& base);
// As ImpostaCartelleBase, with the exchange folder given.
void ImpostaCartelleArchivi(const QString& base, const QString& scambio);
// The folders that exist under a base: exchange, electronic invoices and PDF fall back to the
// base (the exchange folder first to DirScambio or the data folder's "Scambio", unless each
// company has its own); electronic invoices and PDF are kept relative to the data folder when
// they lie inside it.
void ImpostaCartelleDefault(const QString& base);

// Copies a file over the target in one safe save (the target is never left half written;
// a failed copy leaves it as it was), keeping the source's permissions and modification time.
// A missing source produces no target and no message. Any other failure is logged and
// reported to the person naming the target folder; returns whether the copy was made.
bool CopiaFile(const QString& sorgente, const QString& destinazione);
// CopiaFile; then, for a source with the extension Arc, Dat, Key, Rec or Tab (any case), one
// more copy to the target with that extension's third character turned into "-" ("Da-").
void CopiaFileSalvataggio(const QString& sorgente, const QString& destinazione);

// Creates or empties the file and writes the text as its only line; a failure is logged.
void ScriviTestoFile(const QString& testo, const QString& file);
// ScriviTestoFile with "T:" followed by today's date (dd/mm/yyyy).
void ScriviDataFile(const QString& file);

// Copies the program file to the same folder as <name>-<dd-mm-yyyy of the program file> with
// the program's own extension. An empty path means the running program.
void CopiaProgrammaDatato(const QString& programma = QString());

// Starts the program with the parameters (quoted as on a command line) in the working folder,
// detached. A program that cannot be started is logged and reported; returns whether it
// started.
bool EseguiProgrammaCartella(const QString& programma, const QString& parametri,
                             const QString& cartella);
// Prepares and starts the automatic update: the updater "AggPgm.exe" of the help folder with
// the parameter file "ParamAggPgm.tmp". Returns whether the updater started.
bool AggAutomatico(const QString& indirizzo, const QString& nomeFileSetup,
                   const QString& cartellaProgramma);
// The entry of the update command: the dated copy of the program, the automatic update when
// asked, and the hint of the folder to choose in the setup program (put on the clipboard)
// when the program does not lie in the default installation folder. Returns whether the
// automatic update started; the caller then closes the program, or else opens the download
// address in the browser.
bool AvviaAggiornamento(bool automatico, const QString& cartellaInstallazione,
                        const QString& indirizzo, const QString& nomeFileSetup);

}  // namespace qo
