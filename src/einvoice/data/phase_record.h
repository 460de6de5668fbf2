#pragma once

// The phase record of an issued e-invoice ("cdx" file, one per document) and the year folders
// of the e-invoice folder ("Anno_" + year) that hold it beside the document's XML, its signed
// file, its notices and the public style sheets. The record follows five phases: 1 emission
// of the XML, 2 signature, 3 transmission, 4 the exchange system's notices, 5 time
// validation for preservation.

#include "documents/store/document.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// One notice row: N., Data, Esito (kind 0-11 as text), File, Annotazioni.
struct RigaNotificaFE {
  QString numero, data, esito, file, annotazioni;
  bool Vuota() const;  // Data, Esito, File and Annotazioni all blank
  bool operator==(const RigaNotificaFE&) const = default;
};

struct RecFasiDocXml {
  bool fase1 = false;
  QString numero;       // document number as shown
  QString data;         // document date "dd/mm/yyyy"
  QString fileXml;      // XML file name, no folder
  bool fase2 = false;
  QString fileFirmato;  // signed file name, no folder
  QString dataFirma;
  bool fase3 = false;
  QString dataTrasmissione;
  int canale = -1;      // transmission channel, -1 none
  bool fase4 = false;
  bool fase5 = false;
  QString fileFase5;
  QString dataFase5;
  // The notice grid's data rows (the title row is not kept), column N. numbered.
  std::vector<RigaNotificaFE> notifiche;
  bool operator==(const RecFasiDocXml&) const = default;
};

// The current phase record (the one the phase window shows) and the year folder prepared
// last, with whether one was prepared in this run.
extern RecFasiDocXml FasiDocCorrente;
extern QString CartellaAnnoXml;
extern bool CartellaAnnoXmlPreparata;
// Puts the globals of this file back to their start values (AzzeraStatoFattureElettroniche
// calls it through AzzeraStatoDatiFE).
void AzzeraStatoFasiFE();

// --- The record as lines (pure).

// The lines of the record: "$cFe#1", the fifteen fixed values, 30 empty lines, the marker,
// the notice count and the rows up to the last one holding a value, each of five values, ten
// empty lines and the marker. Texts trimmed, without control characters.
QStringList RigheFasiDocXml(const RecFasiDocXml& rec);
struct EsitoLetturaFasi {
  bool versioneErrata = false;
  bool numeroErrato = false;
};
// Reads the lines into rec (reset first, with the given default channel). The notice grid
// gets max(5, min(n + 8, 998)) data rows; rows past it are read past.
EsitoLetturaFasi LeggiRigheFasiDocXml(const QStringList& righe, int canalePredefinito,
                                      RecFasiDocXml& rec);

// --- Files.

// Writes FasiDocCorrente (nothing for a blank path); false, with the error shown, when the file
// could not be written.
bool ScriviFasiDocXml(const QString& percorso);
// Loads a record into FasiDocCorrente; false when the file did not open (the record is then
// the reset one, with phase 1 from doc when given). Shows the version and number errors.
bool LeggiFasiDocXml(const QString& percorso, const Documento* doc = nullptr);

// "-" becomes a blank, only blanks, "-", "_", digits and letters are kept, the ends trimmed,
// and "-" appended.
QString NormalizzaParteNomeFasi(const QString& testo);
// The record's name of a document value in the given year folder: the type's sign, the year,
// the series letter and the document's number, date and counterpart, each normalised, then
// ".cdx".
QString NomeFileFasiDoc(const Documento& doc, const QString& cartellaAnno);

// The year folder of a year, created when missing and given the style sheets from the Help
// folder when new; false (and an error shown) when it could not be created.
bool PreparaCartellaAnnoXml(int anno);
// The year folder of a year, without creating it.
QString CartellaAnnoFE(int anno);

// --- A document's record (the routines named ...DocCorrente, and those without the document,
// work on the current document of the editor).

// Phase 1 from the document: number, date, XML file name from nf_Xml when blank.
void CompilaFase1DaDocumento(const Documento& doc);
// Loads the document's record (its year folder prepared first, unless cartellaPronta says the
// caller prepared it for the document's year); returns its path.
QString CaricaFasiDoc(const Documento& doc, bool cartellaPronta = false);
// The path of the record of the document last loaded (or whose files were deleted), in the
// prepared year folder.
QString NomeFileFasiDoc(const Documento& doc);
// Phase 1 recorded for an XML file just made: copied into the year folder (with its HTML
// view under etichetta when the option is on) and into the exchange folder when duplication
// is on; privati: an invoice to private parties, which takes no signature. False, with the
// reason shown, when a copy of the XML or the record could not be written (nothing is then
// recorded that names a missing copy).
bool RegistraFase1Xml(const Documento& doc, const QString& percorsoXml, const QString& etichetta,
                      bool privati);
// Phase 1 of an XML file prepared as RegistraFase1Xml records it, for a caller that saves the
// files itself (the output window's batch): the record's path and lines, where the XML's own
// bytes are copied (year folder, exchange folder; never its own path) and the copies of its
// HTML view (from, to). FasiDocCorrente holds the record as RegistraFase1Xml leaves it.
struct Fase1XmlDaRegistrare {
  QString fileFasi;
  QStringList righe;
  QStringList copieXml;
  std::vector<std::pair<QString, QString>> copieHtml;
};
Fase1XmlDaRegistrare PreparaFase1Xml(const Documento& doc, const QString& percorsoXml,
                                     const QString& etichetta, bool privati,
                                     bool cartellaPronta = false);
void RegistraFasi12Xml(const Documento& doc, const QString& percorsoXml,
                       const QString& percorsoFirmato);
// A file chosen with the open dialog (titolo, attuale, cartella, filtro) and, with copia,
// copied a second later to destinazione or into the year folder under its own name; with
// tipoNotifica the kind is taken from the name into tipo. Returns the name without folder:
// the chosen one (or its copy) when scelto, else attuale without folder; a failed copy is
// shown and counts as nothing chosen.
QString ScegliECopiaFileAnno(const QString& titolo, const QString& attuale, const QString& cartella,
                             const QString& filtro, bool copia, const QString& destinazione,
                             bool tipoNotifica, bool& scelto, int& tipo);
// Asks for the signed file of the current record (copied into the year folder); its name, or
// the current one when nothing was chosen or the copy failed (scelto false). The dialog opens
// in the e-invoice folder for an electronic invoice, else in the PDF folder.
QString ScegliFileFirmato(bool fatturaElettronica, bool& scelto);
// Asks for the signed file (copied into the year folder) and records phase 2 today; true when
// a file was chosen (the record is then written to percorso).
bool RegistraFase2Xml(bool fatturaElettronica, const QString& percorso);
// Asks for the phase-5 file in the folder; true when chosen.
bool ScegliFileFase5(const QString& cartella);
void RegistraFase3Xml(const Documento& doc);
// Phase 5 recorded today with the validation file; false (the error shown) when the record
// could not be written.
bool RegistraFase5Xml(const QString& percorso, const QString& file);
// (record path, full path of the XML); both empty when the XML name is blank.
void FileDaFirmareDoc(const Documento& doc, QString& percorsoFasi, QString& percorsoXml);
void FileFasi12Doc(const Documento& doc, QString& percorsoXml, QString& percorsoFirmato);
void FileFasiPerConservazione(const Documento& doc, bool soloFirmato, QString& file,
                              QString& percorsoFasi, QString& nomeXml, bool& fase5, bool& trovato);
// Adds a notice file to the current record; false when the name is blank or already listed.
bool AggiungiNotificaDoc(const QString& nomeFile, const QString& data);
// Adds every notice file of the year folder named after nf_Xml; true when any was added.
bool CercaNotificheDoc(const Documento& doc);
// "1-2-3|<XML file>|<signed file>|": the phases done, the XML file, the signed file.
QString TestoFasiDoc(const Documento& doc);

// The e-invoice files of the current document when it is cancelled (an electronic invoice of
// an invoice type with a file name). Before dispatch they are deleted; once the record shows
// the invoice sent (phase 3 or notices) or the header marks it sent by certified mail, the
// person is asked first, and the XML, signed file, HTML views and phase record are moved
// into the year folder's "Annullate" subfolder rather than deleted.
void CancellaFileFattElettronica(const Documento& doc);
// The document's PDF in the exchange and PDF folders.
void CancellaPdfDocumento(const Documento& doc);
extern const QString CartellaFEAnnullate;  // "Annullate"

// --- The notice kinds.
int TipoNotificaDaNome(const QString& nomeFile);
QString DescrizioneNotificaDaNome(const QString& nomeFile);
QString DescrizioneNotifica(int tipo);
QString FoglioStileNotifica(int tipo);
QString TestoTipoNotifica(int tipo);     // the list text of a kind
QString TestoCanaleTrasmissione(int canale);

}  // namespace qo
