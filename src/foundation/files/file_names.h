#pragma once

// Names every file the program opens: places a bare name in one of the program's folders,
// resolves folder settings relative to the data folder (a leading "."), cuts and changes
// names and extensions; and the line-by-line clean-up of FatturaPA XML files.
//
// Paths are joined with "/". Stored names and settings come from Windows installations,
// so "\" counts as a folder separator wherever a name is taken apart, and every path these
// routines build uses "/" only. A name joined to a folder stays inside that folder: a name
// that would climb out of it ("..", an absolute path) is reduced to its last part.
//
// Positions are 0-based; -1 means "not found".

#include <QString>

namespace qo {

// --- Paths ------------------------------------------------------------------------------

// The main path builder. A blank name warns "Nome File Vuoto" + " \"" + folder + "\"" and
// becomes "Temp". A non-empty folder is resolved (RisolviCartellaRelativa) and joined to the
// name; with an empty folder an absolute name (drive colon, leading separator) is returned
// as it is and any other name is placed in the data folder.
QString PercorsoCompleto(const QString& cartella, const QString& nome);
// As PercorsoCompleto, but a name that holds a folder separator anywhere is returned as it
// is (with "/" separators); a colon alone does not count.
QString CompletaPercorso(const QString& cartella, const QString& nome);
// Empty for a blank name, else PercorsoCompleto.
QString PercorsoCompletoSeNome(const QString& cartella, const QString& nome);
QString PercorsoConEstensione(const QString& cartella, const QString& file, const QString& est);
QString PercorsoNomeInCartella(const QString& cartella, const QString& file);
// The folder text and the name joined by exactly one "/"; the bare name when the folder
// text is empty.
QString PercorsoInCartella(const QString& cartella, const QString& nome);
QString PercorsoFileProgramma(const QString& nome);
QString PercorsoFileAltri(const QString& nome);
QString PercorsoFileTmp(const QString& nome);
QString PercorsoFileDati(const QString& nome);
QString PercorsoFileSys(const QString& nome);

// A folder starting with "." lies in the data folder (".Archivi" -> DirDati/Archivi).
QString RisolviCartellaRelativa(const QString& cartella);
// The folder when it exists (resolved as above), else the default.
QString CartellaEsistenteODefault(const QString& cartella, const QString& predefinita);
// A path inside the data folder written relative to it (".Export"); with flag false, or
// for a path outside the data folder, the path unchanged.
QString RendiCartellaRelativaSe(const QString& percorso, bool flag);
QString RendiCartellaRelativa(const QString& percorso);
QString CartellaOData(const QString& cartella);
QString CartellaSistema();
QString CartellaDelFile(const QString& cartella, const QString& file);
// The folder (resolved) and sub joined by exactly one "/".
QString PercorsoSottocartella(const QString& cartella, const QString& sotto);
QString CartellaPdf(const QString& cartella);
QString CartellaXml(const QString& cartella);
QString CartellaDocPdf(const QString& cartella);
// The trimmed path up to and including its last separator that is not its final
// character; empty when there is none.
QString CartellaSuperiore(const QString& percorso);

// A name made safe to join to a folder: "\" becomes "/"; a name that is absolute, holds
// a ".." part or is made only of "." parts is reduced to its last part that is neither
// "." nor ".."; empty when nothing is left.
QString NomeDentroCartella(const QString& nome);

// --- Names ------------------------------------------------------------------------------

// Position of the "." that starts the extension: the last "." of the name (after its last
// folder separator) when at most seven characters follow it; -1 otherwise.
int PosizioneEstensione(const QString& nome);
QString EstensioneFile(const QString& nome);
QString EstensioneODefault(const QString& nome, const QString& predefinita);
bool HaEstensione(const QString& nome, const QString& est);
QString TogliEstensione(const QString& nome);
QString CambiaEstensione(const QString& nome, const QString& est);
QString AggiungiEstensione(const QString& nome, const QString& est);
// The platform's change of extension: from the last "." after the last separator, added
// when missing, replaced by "." + est.
QString SostituisciEstensione(const QString& nome, const QString& est);

QString NomeFileSenzaCartella(const QString& percorso);
QString CartellaFile(const QString& percorso);
QString NomeFileNudo(const QString& percorso);
QString NomeFileStampabile(const QString& percorso);
// The trimmed text keeping only blanks, "-", "_", digits and the letters A-Z, a-z.
QString SoloStampabili(const QString& testo);
QString NomeFileDaTesto(const QString& testo);
// A text made one safe file or folder name, for names built from what a document or a
// record holds: path separators ("/" and "\"), ":" and control characters become "-",
// every run of dots becomes one dot, dots and blanks at either end go; "_" when nothing is
// left. Such a name never leads outside the folder it is put in.
QString NomeFileSicuro(const QString& testo);
QString AccorciaNomeFile(const QString& percorso, int n);
// When the path lies in the folder: "..." followed by the path from the separator after the
// folder on (the folder's last character when it ends with one); otherwise the path. A path
// equal to the folder gives "..." and the folder's last character; an empty folder, or one
// that is only the beginning of another folder's name, leaves the path as it is.
void AbbreviaPercorso(const QString& cartella, const QString& percorso, QString& testo);

bool StessoNome(const QString& a, const QString& b);
int PosSenzaMaiuscole(const QString& sotto, const QString& testo);

// --- Files ------------------------------------------------------------------------------

void CancellaFileSeEsiste(const QString& nome);
void CreaFileVuoto(const QString& nome);
// Copies src to dst line by line (lines end in CR LF in the copy); false when the names
// are the same, when they name the same file, or when either cannot be opened or created.
bool CopiaFileTesto(const QString& src, const QString& dst);
// Renames the file, replacing a file of the new name in one step (a file whose name differs
// only in letter case goes first); false when the names are the same but for letter case,
// the old file is missing or the rename fails.
bool RinominaFile(const QString& vecchioNome, const QString& nuovoNome);
bool RinominaEstensione(const QString& nomeFile, const QString& estensione);

// --- XML clean-up -----------------------------------------------------------------------

QString TogliAccenti(const QString& testo);
QString TestoAscii(const QString& testo);

// Copies the FatturaPA document alone from src into dst; nothing when src and dst are the
// same file; dst is deleted when fewer than 5 lines were written. Returns whether dst was
// written.
bool EstraiXmlFattura(const QString& src, const QString& dst);

// The routines below are lossy, so they never touch the file they are given: it is first
// copied into the work folder (DirTmp, under its own name; a file already there is worked
// in place), the copy is cleaned, and the copy's path is returned. Empty when the file does
// not exist or cannot be copied. "modificato", when given, tells whether the clean-up
// changed the copy.
QString TogliMarcatoriBlocchi(const QString& file, bool* modificato = nullptr);
QString SeparaElementiXml(const QString& file, bool* modificato = nullptr);
QString PulisciXmlFattura(const QString& file, bool* modificato = nullptr);
// The path of the working copy that the routines above use for a file.
QString CopiaDiLavoroXml(const QString& file);

// Decodes the Base64 lines of src into dst, one element per line. Nothing when the names
// are the same. A line that is not valid Base64 ends the decoding with the error text
// "Base64: Incorrect string format" (what was decoded so far is still written); returns
// false then, or when dst cannot be written.
bool DecodificaBase64Xml(const QString& src, const QString& dst, QString* errore = nullptr);

}  // namespace qo
