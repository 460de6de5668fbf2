#pragma once

// The mail text of a document type and series: subject, Cc and Ccn addresses, "To"
// addresses, the mail window's quick choices and the body (rich text), in a text file of
// lines that the parameters window of the type and the mail window both read and write.
// The same layout serves the templates (extension "Tem") the person saves and loads.
//
//   1 subject   2 Cc flag ("1" or empty)   3 Cc   4 Ccn flag   5 Ccn   6 "To"
//   7 quick choices ("|"-separated)   8-67 empty   68 marker   69.. body lines   last marker
//
// Windows-1252, CR LF line ends.

#include <QString>

namespace qo {

// Marker line before and after the body.
inline constexpr char MarcatoreDatiEmail[] = "ScNf349ilVx9Ukj";

// The values of lines 2-7 of the file read or written last, shared with the mail window
// (the two flags are the mail window's last-used EmailCcOk and EmailCcnOk).
extern QString EmailCc;
extern QString EmailCcn;
extern QString EmailA;
extern QString EmailScelteRapide;
void AzzeraStatoTestiEmail();

// One mail text as a value.
struct TestoEmailDoc {
  QString oggetto;
  bool ccOk = false;
  QString cc;
  bool ccnOk = false;
  QString ccn;
  QString a;             // "To" addresses
  QString scelteRapide;  // the mail window's quick choices, kept as read
  // The body: the RTF source (lines joined with CR LF) when read from a file, the default
  // plain text otherwise.
  QString corpo;
  bool letto = false;  // the file opened and was read
  bool operator==(const TestoEmailDoc&) const = default;
};

// The default subject and body of a type ("Invio Fattura in Pdf", "Gentile Cliente,"...).
TestoEmailDoc TestoEmailPredefinito(int tipoDocumento);

// Reads a mail text file: a missing or unreadable file gives the defaults of the type
// (letto false); an empty name gives an empty text. The lines before the body are skipped
// up to the marker, reading at most 1001 lines; the body runs to the next marker or the end.
TestoEmailDoc LeggiFileDatiEmail(const QString& nomeFile, int tipoDocumento);

// Writes a mail text file whole; false (and nothing written) when it cannot be written.
// The lines before the body are trimmed and cleaned of control characters; body lines are
// cleaned of control characters only, since a blank at a line's end belongs to the text.
bool ScriviFileDatiEmail(const QString& nomeFile, const TestoEmailDoc& testo);

// LeggiFileDatiEmail of the current type that also sets the shared values (EmailCcOk,
// EmailCc, EmailCcnOk, EmailCcn and, when the file was read, EmailA and
// EmailScelteRapide). True when the file was read and gave a subject.
bool LeggiDatiEmail(const QString& nomeFile, QString& oggetto, QString& corpo);
// The same with the defaults of the type given.
bool LeggiDatiEmail(int tipoDoc, const QString& nomeFile, QString& oggetto, QString& corpo);
// Writes the file from the arguments and EmailScelteRapide; nothing with an empty name.
// False when the file could not be written.
bool SalvaDatiEmail(const QString& nomeFile, const QString& oggetto, const QString& cc,
                    const QString& corpo, bool ccnOk, bool ccOk, const QString& a,
                    const QString& ccn);

}  // namespace qo
