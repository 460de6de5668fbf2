#pragma once

// The files of a document store (one type, year and series): their names, the byte
// layouts of their records and the packing of the in-memory records into them.
//
//   KEY  keys, 50 bytes, record n = document n        TST  headers, 5126 bytes
//   DTT  rows, 380 bytes, chained per document         STR  overflow texts, 100 bytes, chained
//   DAT  one line: detail file size at the last append NID  one line: last number used
//   DSV  row history (main side only), 380 bytes
//
// Every store file has a mirror whose extension has "_" as third letter. Numbers are
// little-endian; texts are single bytes in Windows-1252. Readers never trust a stored
// length or link: lengths are clamped to their field, chains are walked a bounded number
// of times, and damage is reported with the store's file and the document's number.

#include "documents/store/document_records.h"
#include "documents/store/store_file_session.h"
#include "platform/file_io.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <bitset>
#include <cstdint>
#include <vector>

namespace qo {

struct Documento;

// --- Record sizes and limits.
constexpr int DimRecKeyDoc = 50;
constexpr int DimRecTestataDoc = 5126;
constexpr int DimTestataImpaccata = 5121;  // the header without its state (NumDoc, Stato2)
constexpr int DimRecDettaglioDoc = 380;
constexpr int DimRecStringheDoc = 100;
constexpr int FettaTestoTestata = 254;  // characters per slice of the header text
constexpr int NumFetteTestata = 18;
constexpr int MaxTestoTestataInRecord = FettaTestoTestata * NumFetteTestata;  // 4572
constexpr int MaxTestoRigaInRecord = 162;
constexpr int LungPezzoCatena = 86;
constexpr int MaxPezziCatena = 255;  // 21,930 characters

// Offsets of the stored header that the store reads on its own.
constexpr int OffsetRecInzTestata = 4878;
constexpr int OffsetDataUltmModSingola = 4882;
// The last-change time as a double, in the header's zero area (the single at 4882 keeps
// only about 5.6 minutes of precision). Older files hold zero there.
constexpr int OffsetDataUltmModDoppia = 4886;
constexpr int OffsetNumDocFile = 5121;
constexpr int OffsetStato2 = 5125;
// Offset of the first chain record in a stored row.
constexpr int OffsetRecInzRiga = 280;

// Marker field that ends the header's ordinary fields in the packed text.
inline const QString MarcatoreTestoTestata = QStringLiteral("#$*!");

// --- File names.
// The type's file code and "_" ("FT_").
QString PrefissoTipoDoc(int tipo);
// The archive number of the counterpart registry (suppliers for purchase types, else
// customers) as plain decimal text.
QString NumArchivioDocTesto(int tipo);
// Full path of a store file in the archives folder: prefix, two-digit year, series letter,
// archive number, "." and the extension, whose third letter becomes "_" for the mirror.
// The first form names a file of the store of a type, year and series; the second one of
// the store of a document (its type, year and series).
QString NomeFileDoc(int tipo, int anno, int serie, const QString& estensione, bool specchio);
QString NomeFileDoc(const Documento& doc, const QString& estensione, bool specchio);
// Strings file of the store of a document (the TST or DTT of the same side).
QString NomeFileStringheDoc(const Documento& doc, bool specchio);

// --- The strings file of one read or save: opened at the first chain that needs it, then
// kept, its blocks read once and its writes held (FileStringheDoc::ScriviTenuti writes
// them). Opening for reading is tried up to the shared retry count; for writing a missing
// file is created (its zero record comes with the first chain) and a file that cannot be
// opened is told with "File [" name "] non trovato (Sav)".
class FileStringheDoc {
 public:
  FileStringheDoc(QString percorso, bool scrittura);
  const QString& Percorso() const { return percorso_; }
  // The open file; nullptr when it cannot be opened (tried once per read or save). With
  // crea false a save does not create a missing file (it only reads a chain).
  SessioneFileRecord* Apri(bool crea = true);
  bool ScriviTenuti();
  // Puts what was written on the disk (SessioneFileRecord::Sincronizza).
  bool Sincronizza();
  bool Chiudi();

 private:
  QString percorso_;
  bool scrittura_;
  bool provato_ = false;
  SessioneFileRecord file_{DimRecStringheDoc};
};

// --- Keys.
// The cleared key: numbers 0, flags 0, STATO1 'A', no header or rows, counterpart -1.
FILEKEY_TESTFATT2f ChiaveDocAzzerata();
// A free slot: counterpart negative or STATO1 'A' or 'V'.
bool ChiaveLibera(const FILEKEY_TESTFATT2f& chiave);
QByteArray ImpaccaChiave(const FILEKEY_TESTFATT2f& chiave);  // 50 bytes
// False (and the key cleared) for fewer than 50 bytes.
bool SpacchettaChiave(const QByteArray& dati, FILEKEY_TESTFATT2f& chiave);
// Reads record n of an open KEY file; false when it lies beyond the end or the read fails.
bool LeggiChiaveRec(platform::FileDati& file, qint64 n, FILEKEY_TESTFATT2f& chiave);
bool ScriviChiaveRec(platform::FileDati& file, qint64 n, const FILEKEY_TESTFATT2f& chiave);
// Number of whole records of an open file.
qint64 NumeroRecord(platform::FileDati& file, int dimensione);

// --- Headers.
// Packs a header: the 5121 bytes before NumDoc and Stato2, with the first 4572 characters
// of the packed text; the rest of the text in overflow. Sets LungStrDoc. The chain's first
// record (offset 4878) is taken from the header's RecInz3.
void ImpaccaTestata(Rec_TestFatt2v& testata, QByteArray& impaccata, QString& overflow);
// The same with the overflow as the stored bytes.
void ImpaccaTestataByte(Rec_TestFatt2v& testata, QByteArray& impaccata, QByteArray& overflow);
// Unpacks the 5121 (or more) bytes of a header, with its overflow chain from the strings
// file (an empty name: no chain is read). With catenaDanneggiata given, a chain that could
// not be read whole sets it (and is not reported here: the caller decides).
Rec_TestFatt2v SpacchettaTestata(const QByteArray& impaccata, const QString& nomeFileStr,
                                 bool* catenaDanneggiata = nullptr);
Rec_TestFatt2v SpacchettaTestata(const QByteArray& impaccata, FileStringheDoc* stringhe,
                                 bool* catenaDanneggiata = nullptr);
// A whole 5126-byte TST record.
FileRec_TestFatt2v SpacchettaTestataFile(const QByteArray& record, const QString& nomeFileStr,
                                         bool* catenaDanneggiata = nullptr);
FileRec_TestFatt2v SpacchettaTestataFile(const QByteArray& record, FileStringheDoc* stringhe,
                                         bool* catenaDanneggiata = nullptr);
// The packed text of a header's strings, as stored (before the cut into slices).
QString TestoImpaccatoTestata(const Rec_TestFatt2v& testata);

// The "~" fields of a header's packed text by their index: 0-16 the names, addresses, codes
// and texts from DestFattNom1 to sScadDoc in the order TestoImpaccatoTestata writes them,
// then question n and its answer, then the XML file name, the exchange data and the
// returnables text.
constexpr int NumCampiTestoTestata = 86;
constexpr int CampoTestoDomanda(int n) { return 17 + 2 * (n - 1); }
constexpr int CampoTestoRisposta(int n) { return 18 + 2 * (n - 1); }
constexpr int CampoTestoFileXml = 83;
using CampiTestoTestata = std::bitset<NumCampiTestoTestata>;
// A stored TST record (DimRecTestataDoc bytes) unpacked for a list that shows a few of its
// texts: every number and flag, NumDoc and Stato2 as SpacchettaTestataFile takes them, and of
// the packed text only the fields in campi, each as the whole unpacking gives it; the other
// texts are empty. A text that goes on in the strings file, or a slice whose length is
// damaged, is unpacked whole.
void SpacchettaTestataCampi(const char* record, const CampiTestoTestata& campi,
                            FileStringheDoc* stringhe, FileRec_TestFatt2v& testata);

// Reads the header at record n of an open TST file, its long texts from the strings file named
// (the STR of the same store). False when the record lies beyond the end.
bool LeggiTestataDoc(platform::FileDati& file, qint64 n, const QString& nomeFileStr,
                     FileRec_TestFatt2v& testata, bool* catenaDanneggiata = nullptr);
// Packs the header, writes its overflow chain (owner proprietario, the number of the
// document it belongs to; second owner 0) from the chain at primoCatena (the stored record's,
// so that each side reuses its own), stores the chain's first record in the header's RecInz3
// and writes the record at n.
bool ScriviTestataRec(platform::FileDati& file, qint64 n, FileRec_TestFatt2v& testata,
                      const QString& nomeFileStr, std::int32_t primoCatena,
                      std::int32_t proprietario);

// --- Rows.
// The packed row text (at most 162 characters, each one byte once stored) and its overflow.
void ComponiTestoRiga(const QString& codice, const QString& descrizione, const QString& unita,
                      const TColAggDoc2& colonne, QString& testo, QString& overflow);
QString ComponiTestoRigaBreve(const QString& codice, const QString& descrizione,
                              const QString& unita, const TColAggDoc2& colonne);
// Packs a row into a 380-byte record (NREC_SUCC, NumDoc and Stato3 zero; RecInz3 from
// the row) and gives its overflow text.
void ImpaccaRiga(const Rec_DettFatt2v& riga, QByteArray& impaccata, QString& overflow);
// Rows packed as stored, in two blocks of bytes: their 380-byte records one after the
// other (the link, owner and state left to the writer, the chain record from the row), and
// their texts as the stored bytes one after the other, each text's first 162 bytes being
// those in its record and the rest its overflow for the strings file. All the texts are
// converted to single bytes at once.
class RigheImpaccate {
 public:
  RigheImpaccate() = default;
  explicit RigheImpaccate(const std::vector<const Rec_DettFatt2v*>& righe);
  std::size_t Numero() const { return parti_.size(); }
  const char* Record(std::size_t i) const {
    return record_.constData() + static_cast<qsizetype>(i) * DimRecDettaglioDoc;
  }
  // The whole text, and its part past the record.
  QByteArrayView Testo(std::size_t i) const {
    return {testi_.constData() + parti_[i].inizio, parti_[i].lunghezza};
  }
  QByteArrayView Overflow(std::size_t i) const;

 private:
  struct Parte {
    qsizetype inizio;
    qsizetype lunghezza;
  };
  QByteArray record_;
  QByteArray testi_;
  std::vector<Parte> parti_;
};
void ImpaccaRigaByte(const Rec_DettFatt2v& riga, QByteArray& impaccata, QByteArray& overflow);
// Unpacks a 380-byte row record; the overflow chain is read with the given owners
// (catenaDanneggiata as for SpacchettaTestata).
Rec_DettFatt2v SpacchettaRiga(const QByteArray& impaccata, std::int32_t proprietario,
                              std::int32_t posizione, const QString& nomeFileStr,
                              bool* catenaDanneggiata = nullptr);
Rec_DettFatt2v SpacchettaRiga(const QByteArray& impaccata, std::int32_t proprietario,
                              std::int32_t posizione, FileStringheDoc* stringhe,
                              bool* catenaDanneggiata = nullptr);
// The parts of SpacchettaRiga, for readers of many rows: the numbers of a record; its
// whole text as stored bytes (with its chain, read when the record's text is full); the
// fields of the whole text once converted.
void SpacchettaNumeriRiga(const char* record, Rec_DettFatt2v& riga);
QByteArray TestoRigaByte(const char* record, std::int32_t proprietario, std::int32_t posizione,
                         FileStringheDoc* stringhe, bool* catenaDanneggiata);
void SpacchettaTestoRiga(QStringView testo, Rec_DettFatt2v& riga);
// The whole stored row with its state.
FileRec_DettFatt2v SpacchettaRigaFile(const QByteArray& record, std::int32_t proprietario,
                                      std::int32_t posizione, const QString& nomeFileStr,
                                      bool* catenaDanneggiata = nullptr);
QByteArray ImpaccaRigaFile(const FileRec_DettFatt2v& riga, QString& overflow);

// Reads row record n (owner 0, position 1 for its chain).
bool LeggiDettaglioDoc(platform::FileDati& file, qint64 n, const QString& nomeFileStr,
                       FileRec_DettFatt2v& riga);
// Writes row record n with its chain (owner 0, position 1).
bool ScriviDettaglioRec(platform::FileDati& file, qint64 n, FileRec_DettFatt2v& riga,
                        const QString& nomeFileStr);
// Only the links and owner of row record n, without its texts.
bool LeggiTestaDettaglio(platform::FileDati& file, qint64 n, std::int32_t& successivo,
                         std::int32_t& numDoc);

// --- Strings file.
// The text of a chain; nothing for a first record outside 1..99999998. A chain that
// loops, runs past the end, belongs to another owner or holds a piece longer than its
// field is read as far as it is sound and reported once; with danneggiata given, that
// damage (or a strings file that cannot be opened) sets it instead of being reported.
QString LeggiTestoCatena(std::int32_t primo, std::int32_t proprietario,
                         std::int32_t secondoProprietario, const QString& nomeFile,
                         bool* danneggiata = nullptr);
// Writes a text as a chain, reusing the records of the chain at primo as far as they
// belong to the same owner. A blank text sets primo to 0. False when the file cannot be
// opened or written.
bool ScriviTestoCatena(std::int32_t& primo, std::int32_t proprietario,
                       std::int32_t secondoProprietario, const QString& nomeFile,
                       const QString& testo);
// As ScriviTestoCatena; primo becomes 0 when the text is blank or the write failed.
bool ScriviTestoCatenaOpz(std::int32_t& primo, std::int32_t proprietario,
                          std::int32_t secondoProprietario, const QString& nomeFile,
                          const QString& testo);
// The same on a strings file held for a read or save, with the texts as stored bytes: a
// chain's bytes read (damage as for LeggiTestoCatena); a chain held for writing, with
// ScriviTestoCatenaOpz's result (blank bytes write nothing and give 0).
QByteArray LeggiTestoCatenaByte(FileStringheDoc& stringhe, std::int32_t primo,
                                std::int32_t proprietario, std::int32_t secondoProprietario,
                                bool* danneggiata = nullptr);
bool ScriviTestoCatenaByte(FileStringheDoc& stringhe, std::int32_t& primo,
                           std::int32_t proprietario, std::int32_t secondoProprietario,
                           QByteArrayView byte);
// Whether stored bytes are blank as a text: nothing of them is stored as a chain.
bool TestoByteVuoto(QByteArrayView byte);

// --- DSV history stamp: the save stamp of the rows appended at that moment.
std::int32_t TimbroStoricoRighe(const QDateTime& quando);
std::int32_t TimbroStoricoRighe(const QDate& giorno, int msGiorno);

}  // namespace qo
