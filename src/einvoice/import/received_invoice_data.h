#pragma once

// The acquisition record of a received purchase e-invoice: three phases of its own
// (registration as a purchase document, acquisition of the electronic file, time validation
// for preservation), kept in a small text file beside the issued invoices' phase records in
// the year folder. The record is a plain value; the window TFormAcqXml edits it.

#include "documents/store/document.h"

#include <QString>
#include <QStringList>

namespace qo {

inline const QString VersioneDatiAcqXml = QStringLiteral("$cFA#1");
inline const QString FineDatiAcqXml = QStringLiteral("ScNfilVx9Ukj");

struct RecDatiAcqXml {
  bool Fase1 = false;       // CheckBox_Fs1 "Fase 1 - Registrazione documento di Acquisto Elettronico"
  QString Protocollo;       // Ed_Fs1_Progr: registration number in the store
  QString Numero;           // Ed_Fs1_Numr: the number as shown
  QString Data;             // Ed_Fs1_Data: "dd/mm/yyyy"
  QString Fornitore;        // Ed_Fs1_RagSoc
  bool Fase2 = false;       // CheckBox_Fs2 "Fase 2 - Acquisizione del documento Elettronico"
  QString FileAcquisito;    // Ed_Fs2_File: bare name in the year folder
  bool Fase3 = false;       // CheckBox_Fs5 "Fase 3 - Validazione temporale ..."
  QString FileValidazione;  // Ed_Fs5_File
  QString DataValidazione;  // Ed_Fs5_Data
  bool FileXml = true;      // CheckBox_Xml: the acquired file is an XML or signed file

  bool operator==(const RecDatiAcqXml&) const = default;
};

// The record's lines: tag, the eleven values (control characters removed), 30 empty lines,
// end marker.
QStringList RigheDatiAcqXml(const RecDatiAcqXml& rec);
// Reads lines into a record; versioneErrata when the first line is not the tag (the rest is
// read all the same). Lines after the values are skipped up to the end marker.
RecDatiAcqXml LeggiRigheDatiAcqXml(const QStringList& righe, bool& versioneErrata);

// Writes the record whole (CR LF, Windows-1252) or not at all; false with nothing changed
// when the write failed (the error is shown).
bool ScriviDatiAcqXml(const QString& percorso, const RecDatiAcqXml& rec);
// Reads the record; false (and a cleared record) when the file is missing or unreadable. A
// wrong first line shows "Versione File Archiviazione Fattura Elettronica Acquisti errato".
bool LeggiDatiAcqXml(const QString& percorso, RecDatiAcqXml& rec);

// Phase 1 from a document: its registration number, number as shown, date and supplier.
void CompilaFase1Acq(const Documento& doc, RecDatiAcqXml& rec);
// The record's path for a document (its year folder, created when missing); empty with the
// error shown when the folder cannot be created.
QString PreparaDatiAcqXml(const Documento& doc);

// After an e-invoice was read into a purchase document and saved: phase 1 from the document,
// the decoded XML (and the source file, e.g. the signed one, when it differs) copied into the
// year folder, phase 2 with the bare name of the last copy, and the record written. False
// when a copy or the record could not be written (the error is shown).
bool RegistraAcquisizioneXml(const Documento& doc, const QString& xmlDecodificato,
                             const QString& fileOrigine);
// The same with the decoded XML in memory (the importer has it decoded already).
bool RegistraAcquisizioneXmlDati(const Documento& doc, const QByteArray& xmlDecodificato,
                                 const QString& fileOrigine);

// For the summaries: the phases done joined by "-", an empty field and the acquired file.
QString TestoFasiAcq(const RecDatiAcqXml& rec);
QString TestoFasiAcq(const Documento& doc);

// For preservation: the acquired file's full path (empty when not acquired), the record's
// path, the validated and acquired flags.
struct DatiConservazioneAcquisto {
  QString fileAcquisito;
  QString record;
  QString terzo;  // always empty
  bool validato = false;
  bool acquisito = false;
};
DatiConservazioneAcquisto DatiConservazioneAcq(const Documento& doc);

// Phase 3 set with today's date and the validation file's name, and the record rewritten.
bool RegistraValidazioneAcq(const QString& record, const QString& fileValidazione);

}  // namespace qo
