#pragma once

// The yearly warehouse journal ("Prima Nota Magazzino") and its current-quantity file: two
// files per year in the archives folder, "PnotaMag_.a" + yy and "PnotaMag_.q" + yy, each a
// sequence of 361-byte records, record 0 a header record without data and record n movement
// number n. Only one of them is open at a time, through FilePnotaMag, under the multi-user
// slot of its year (shared for reading, exclusive for writing).
//
// Stored record, little-endian: 0 NumPN int32; 4 TpMovPN, 6 PNG, 8 PNM, 10 PNA uint16;
// 12 QTA, 20 PnImporto, 28 PnCosto, 36 PnSconto double; 44 PnCodProd1, 48 PnCodProd2,
// 52 PnCodProd3, 56 PnCodProd0, 60 PnCodCli1, 64 PnCodCli2, 68 PnCodCli3 int32; 72 PnNuovoCli
// byte; 73 text length; 74 the texts (255 bytes, Windows-1252, each field ended by "~":
// CodArt3, Descr3, UM, nBolFat, ForCli, PnCitta, PnProv, PnCap, PnZona); 329 27 zero bytes;
// 356 PnIva float; 360 "N".
//
// In the current-quantity file QTA is the change of the current quantity, PnImporto the
// quantity before it and PnCosto the quantity after it.

#include "platform/file_io.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <vector>

namespace qo {

constexpr int DimRecPnotaMag = 361;

// One journal row in memory.
struct REC_PNOT2v {
  QString CodArt3;
  QString nBolFat;  // the document reference (number and series)
  QString ForCli;   // the party's name
  QString PnCitta;
  QString Descr3;
  QString UM;
  QString PnProv;
  QString PnCap;
  QString PnZona;
  int32_t NumPN = 0;  // movement number: its record in the file
  uint16_t TpMovPN = 0;
  uint16_t PNG = 0, PNM = 0, PNA = 0;
  double QTA = 0.0;
  double PnImporto = 0.0;  // net unit sale amount without VAT (sales kinds), else 0
  double PnCosto = 0.0;    // unit cost
  double PnSconto = 0.0;   // the row's total discount in percent
  int32_t PnCodProd1 = 0, PnCodProd2 = 0, PnCodProd3 = 0, PnCodProd0 = 0;
  int32_t PnCodCli1 = 0, PnCodCli2 = 0, PnCodCli3 = 0;
  bool PnNuovoCli = false;
  float PnIva = 0.0f;
};

// The one open journal file, and the row the row editors share.
extern platform::FileDati FilePnotaMag;
extern REC_PNOT2v RecPnotaCorrente;

// --- The stored record.
void AzzeraRecPnota(REC_PNOT2v& r);
// The 361 stored bytes of a row (marker "N" included); texts beyond the 255 bytes of their
// area are cut.
QByteArray CompattaRecPnota(const REC_PNOT2v& r);
// The row from at least 360 stored bytes.
REC_PNOT2v EspandiRecPnota(const QByteArray& dati);

// --- Files.
QString NomeFilePnotaMag(int anno, bool quantita);
int SlotPnotaMag(int anno);
// Opens the year's file under its slot; a missing file opened for writing is created with
// its header record. False, with the slot released, when the slot is refused or the file
// cannot be opened.
bool ApriPnotaMag(int anno, bool soloLettura, bool quantita);
// Closes the file; the slot is released when the close succeeded. False when it did not.
bool ChiudiPnot(int anno);
// The records of the open file, the header record included.
int NumeroRecordPnotaMag();
// indice >= 0 reads that record; a negative index reads the next one; -33 only moves past it.
// False at the end of the file or on a read error.
bool LeggiRecPnotaMag(REC_PNOT2v& r, int indice);
// Appends the row to the open file as its last movement (its NumPN is set); false when the
// write failed.
bool AccodaRecPnotaAperto(REC_PNOT2v& r);
// Opens the file of the row's year for writing, appends, closes; false when any step failed.
bool AccodaRecPnotaMag(REC_PNOT2v& r, bool quantita);
// Appends the rows, in order, to the files of their years (one opening and one write per
// year); their NumPN are set. False when any could not be written: the rows of a year whose
// write failed are all left out (the file keeps whole records only), their indices listed in
// nonScritte when given. The rows are kept in a deque and written a few dozen at a time: a
// posting of thousands of rows never asks the system for fresh memory pages of its own.
bool AccodaRighePnotaMag(std::deque<REC_PNOT2v>& righe, bool quantita,
                         std::vector<std::size_t>* nonScritte = nullptr);
bool AccodaRighePnotaMag(std::vector<REC_PNOT2v>& righe, bool quantita,
                         std::vector<std::size_t>* nonScritte = nullptr);
// Rewrites the row at its NumPN (1 .. record count; the count itself appends); false when
// nothing was written.
bool RiscriviRecPnotaMag(const REC_PNOT2v& r, bool quantita);
int ContaMovimentiPnotaMag(int anno, bool quantita);
bool CancellaPnotaMag(int anno, bool quantita);

// Records a change of an article's current quantity (nothing for a zero change); false when
// it could not be written.
bool RegistraMovimentoQta(int tipo, int giorno, int mese, int anno, double variazione,
                          double prima, double dopo, const QString& codice,
                          const QString& descrizione, const QString& um,
                          const QString& riferimento, const QString& parte, int codProd0,
                          int codProd1, int codProd2, int codProd3);
// The same from the texts of the quantities (quantity format); an empty change text makes
// the change after minus before.
bool RegistraMovimentoQtaDaTesti(int tipo, int giorno, int mese, int anno, const QString& parte,
                                 const QString& riferimento, const QString& um,
                                 const QString& descrizione, const QString& codice,
                                 const QString& testoDopo, const QString& testoPrima,
                                 const QString& testoVariazione);

// The value of a row: the sale amount for the sales kinds, the cost for the others.
double ValoreMovimento(const REC_PNOT2v& r);

// The open file closed and the shared row cleared (AzzeraStatoMagazzino calls it).
void AzzeraStatoPnotaMag();

}  // namespace qo
