#pragma once

// The names of a document's e-invoice files and its output state: the five-character
// file progressive and the transmission progressive, the archive of the file names already
// issued (NumDocPA.Arc, one 60-byte record per name, shared by the workstations under a named
// lock), the output-state flags of the header, the exchange-system data text, and the
// recognition of simplified e-invoices among received files.

#include "documents/store/document_records.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace qo {

extern const QString NomeFileNumDocPA;  // "NumDocPA.Arc"
constexpr int LunghezzaRecNumDocPA = 60;
constexpr int MaxCaratteriNomeNumDocPA = 24;

// One record of NumDocPA.Arc.
struct RecNumDocPA {
  std::uint16_t anno = 0;
  std::int32_t numero = 0;
  std::uint8_t serie = 0;  // 0 for A, 1 for B, ...
  QString nome;            // upper case, at most 24 characters
  bool operator==(const RecNumDocPA&) const = default;
};
// The 60 stored bytes (the name cut to 24 Windows-1252 bytes; unused bytes 0).
QByteArray CodificaRecNumDocPA(const RecNumDocPA& rec);
// From 60 stored bytes; a length above 24 reads as 24.
RecNumDocPA DecodificaRecNumDocPA(const QByteArray& dati);

// The five-character progressive ("0"-"9", "A"-"Z", least significant digit first) of a
// document of the given year, series (0 for A) and numbers: from 2019 the document number
// (NumDoc) with a step of 83330 per series, before the printed number (NUM_FATT) with a step
// of 50000. A send count above 1 shifts the year, so a resend gets another name.
QString ProgressivoNomeFileFE(int anno, int serie, std::int32_t numDoc, std::int32_t numFatt,
                              int invio);

// The check digit of a text: over the characters counted from 1, letters A-Z count 0 to 25
// and digits 0 to 9, as they are at even positions and through the odd-position table of the
// tax code's check character at odd positions; the sum modulo 10 as "0"-"9". A blank text or
// any other character gives "*".
QChar CifraControlloTesto(const QString& testo);
// Eight characters: three check digits of the sender's identifier (doubled until it has at
// least 10 characters) and the progressive with send count 0; the progressive alone for a
// blank identifier.
QString ProgressivoInvioFE(const QString& identificativo, int anno, int serie, std::int32_t numDoc,
                           std::int32_t numFatt);

// Records a file name issued for a document (year, number, series) in NumDocPA.Arc under the
// named lock of the archive, so that two workstations never both take a name unnoticed. A
// name recorded for the same document is accepted as it is; one recorded for another document
// asks whether to go on (yes: the record passes to this document). False when the person
// refuses the duplicate, or does not wait for the lock another station holds.
// letti: the archive as a batch of creations keeps it between its documents (nullptr: read
// whole at each call).
struct NomiFileFELetti;
bool RegistraNomeFileFE(const QString& nomeFile, int anno, std::int32_t numero, int serie,
                        NomiFileFELetti* letti = nullptr);

// NumDocPA.Arc as a batch of creations keeps it: read whole once, and read again only when the
// file is not the one last read or written (another station recorded a name since: its size
// or its times of change differ). Each call still opens the file under the named lock.
struct NomiFileFELetti {
  bool valido = false;
  // The file when it was last read or written here.
  quint64 dispositivo = 0;
  quint64 inode = 0;
  qint64 dimensione = -1;
  qint64 modificaNs = 0;
  qint64 cambioNs = 0;
  std::vector<RecNumDocPA> record;
  QHash<QString, qint64> primoConNome;  // trimmed upper-case name -> first record holding it
};

// Sets output-state flag bit (1 printed, 2 PDF, 3 e-mail, 4 certified mail) in StampatoDoc3;
// bits other than those four are dropped; cambiato is set when the byte changed.
void ImpostaStatoUscita(Rec_TestFatt2v& testata, int bit, bool& cambiato);

// The exchange-system data text: "^1", the ten texts, "S" or an empty field, each "|"-ended.
QString ComponiDatiSdi(const QString (&testi)[10], bool bloccato);
// Shows "Versione Dati SdI della Fattura Elettronica errata" for a marker neither empty nor
// "^1"; false then.
bool ControllaVersioneSdi(const QString& marcatore);

// -11 to -17 for a text "N1" ... "N7" (trimmed, upper case, more characters allowed after
// the digit), 0 for any other.
int CodiceNaturaDaTesto(const QString& testo);

// True when one of the first 16 lines of the file (each cut to 1500 characters) names a
// simplified e-invoice; false for a blank path or a file that does not open.
bool FileFESemplificata(const QString& percorso);

// "Fat_" + the alphanumeric number + "_" + the four-digit year, "/" turned into "_", only
// blanks, "-", "_", digits and letters kept, trimmed: the label of the HTML view.
QString NomeFileFatturaXml(const Rec_TestFatt2v& testata, int anno);

}  // namespace qo
