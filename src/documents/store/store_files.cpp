/*
 * Converts document keys, headers and rows between memory and fixed-size little-endian records,
 * and keeps the text that does not fit a record as a linked chain of pieces in a strings file.
 * Packing joins the text fields with "~", turns them into Windows-1252 bytes and cuts them on
 * bytes; reading joins record and chain first, then splits. A save writes the chain before the
 * record that carries its first link, so a failed chain leaves the stored record as it was. The
 * strings file opens at first need, and its writes stay held in the session until ScriviTenuti.
 */
#include "documents/store/store_files.h"
#include "documents/store/document.h"
#include "documents/types/document_types.h"

#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/files/record_bytes.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "registry/archive/archive_context.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qo {

using platform::FileDati;

namespace {

// --- Little-endian fields of a record (the 32-bit and double ones in record_bytes.h).
void MettiU16(QByteArray& b, int pos, std::uint16_t v) {
  qToLittleEndian<quint16>(v, b.data() + pos);
}
void MettiU8(QByteArray& b, int pos, std::uint8_t v) {
  b[pos] = static_cast<char>(v);
}
void MettiSingolo(QByteArray& b, int pos, double v) {
  const float f = static_cast<float>(v);
  quint32 bits;
  std::memcpy(&bits, &f, 4);
  qToLittleEndian<quint32>(bits, b.data() + pos);
}
std::uint16_t PrendiU16(const QByteArray& b, int pos) {
  return qFromLittleEndian<quint16>(b.constData() + pos);
}
std::uint8_t PrendiU8(const char* b, int pos) {
  return static_cast<std::uint8_t>(b[pos]);
}
std::uint8_t PrendiU8(const QByteArray& b, int pos) {
  return PrendiU8(b.constData(), pos);
}
float PrendiSingolo(const QByteArray& b, int pos) {
  const quint32 bits = qFromLittleEndian<quint32>(b.constData() + pos);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

// A length-prefixed text of at most massimo bytes at pos.
void MettiTestoCorto(QByteArray& b, int pos, const QByteArray& testo, int massimo) {
  // The field takes massimo + 1 bytes: the length at pos, then the text. A longer text loses its
  // end here, so the header packer slices its text beforehand. Bytes after a shorter text are left
  // as they were, which is zero in the header buffer just made.
  const int n = std::min<int>(testo.size(), massimo);
  MettiU8(b, pos, static_cast<std::uint8_t>(n));
  std::memcpy(b.data() + pos + 1, testo.constData(), static_cast<size_t>(n));
}
// The length of a length-prefixed text, clamping a length byte larger than the field;
// danneggiato is set when it had to.
int LunghezzaTestoCorto(const char* b, int pos, int massimo, bool& danneggiato) {
  int n = PrendiU8(b, pos);
  if (n > massimo) {
    n = massimo;
    // The flag is raised here but not lowered, so one variable can gather the state of several
    // fields, as the slices of a header do. A length byte of 255 in a field of 254 is read as 254.
    danneggiato = true;
  }
  return n;
}
QByteArray PrendiTestoCorto(const QByteArray& b, int pos, int massimo, bool& danneggiato) {
  return b.mid(pos + 1, LunghezzaTestoCorto(b.constData(), pos, massimo, danneggiato));
}

bool RecordValido(std::int32_t r) {
  return r >= 1 && r <= MaxRecordDoc;
}

// The next "~" field of a packed text, trimmed of the characters up to the blank, as
// CampoSuccessivoTilde takes it; resto moves past the field and its "~" (or to the end).
QString PrendiCampoTilde(QStringView& resto) {
  // Once the text is used up resto is empty, and further calls return empty strings. This lets a
  // text stored with fewer fields than the reader asks for come back with the last ones blank. For
  // " A1 ~Bolt~" the first call returns "A1" and leaves "Bolt~".
  const qsizetype p = resto.indexOf(u'~');
  const QStringView campo = p < 0 ? resto : resto.left(p);
  resto = p < 0 ? QStringView() : resto.mid(p + 1);
  qsizetype inizio = 0;
  qsizetype fine = campo.size();
  while (inizio < fine && campo[inizio].unicode() <= 32) ++inizio;
  while (fine > inizio && campo[fine - 1].unicode() <= 32) --fine;
  return campo.mid(inizio, fine - inizio).toString();
}

// Opens a store file, trying again while it exists but cannot be opened (another program
// holds it). A missing file is not retried.
bool ApriConTentativi(FileDati& file, const QString& percorso, FileDati::Modo modo, int tentativi) {
  for (int k = 1; k <= std::max(1, tentativi); ++k) {
    if (file.Apri(percorso, modo)) return true;
    if (!platform::EsisteFile(percorso)) return false;
    if (k < tentativi) AttendiTentativoRete(k);
  }
  return false;
}

}  // namespace

// --- File names.

QString PrefissoTipoDoc(int tipo) {
  return SiglaTipoDoc(tipo) + QLatin1Char('_');
}

QString NumArchivioDocTesto(int tipo) {
  if (DocDiAcquisto(tipo)) {
    return QString::number(ArchivioFornitori ? ArchivioFornitori->NUMARCH : 2);
  }
  return QString::number(ArchivioClienti ? ArchivioClienti->NUMARCH : 1);
}

QString NomeFileDoc(int tipo, int anno, int serie, const QString& estensione, bool specchio) {
  QString est = estensione;
  // The mirror differs from the main file in the third character of its extension: STR becomes
  // ST_, with the folder and the rest of the name unchanged.
  if (specchio && est.size() >= 3) est[2] = QLatin1Char('_');
  const QString nome = PrefissoTipoDoc(tipo) + AnnoDueCifre(anno) + LetteraBollettario(serie) +
                       NumArchivioDocTesto(tipo) + QLatin1Char('.') + est;
  return PercorsoCompleto(DirArchivi, nome);
}

QString NomeFileDoc(const Documento& doc, const QString& estensione, bool specchio) {
  return NomeFileDoc(doc.Tipo, doc.Anno, doc.Bollettario, estensione, specchio);
}

QString NomeFileStringheDoc(const Documento& doc, bool specchio) {
  return NomeFileDoc(doc, QStringLiteral("STR"), specchio);
}

// --- Keys.

FILEKEY_TESTFATT2f ChiaveDocAzzerata() {
  // A cleared key is a free one twice over: STATO1 'A' and a negative NOMECLIFATT each satisfy
  // ChiaveLibera. Both record links say no record, so nothing can be followed from it.
  FILEKEY_TESTFATT2f k;
  k.NumDocu = 0;
  k.NumFatt = 0;
  k.DataDoc = 0;
  k.StampatoDoc3 = 0;
  k.TrasfIncass = false;
  k.ScaricatoMag = 0;
  k.STATO1 = 'A';
  k.REC.NUMRECTEST = NessunRecordDoc;
  k.REC.NUMRECDETT3 = NessunRecordDoc;
  k.REC.NOMECLIFATT = -1;
  k.Filler[0] = 21;
  for (int i = 1; i < 22; ++i) k.Filler[i] = ' ';
  return k;
}

bool ChiaveLibera(const FILEKEY_TESTFATT2f& chiave) {
  return chiave.REC.NOMECLIFATT < 0 || chiave.STATO1 == 'A' || chiave.STATO1 == 'V';
}

// The positions are shared with SpacchettaChiave: three 32-bit numbers up to 11, four single bytes
// up to 15, three 32-bit numbers up to 27, then the 22 filler bytes. A field moved in one of the
// two must be moved in the other, or stored keys read back wrong.
QByteArray ImpaccaChiave(const FILEKEY_TESTFATT2f& c) {
  QByteArray b(DimRecKeyDoc, '\0');
  ScriviI32Le(b, 0, c.NumDocu);
  ScriviI32Le(b, 4, c.NumFatt);
  ScriviI32Le(b, 8, c.DataDoc);
  MettiU8(b, 12, c.StampatoDoc3);
  MettiU8(b, 13, c.TrasfIncass ? 1 : 0);
  MettiU8(b, 14, c.ScaricatoMag);
  b[15] = c.STATO1;
  ScriviI32Le(b, 16, c.REC.NUMRECTEST);
  ScriviI32Le(b, 20, c.REC.NUMRECDETT3);
  ScriviI32Le(b, 24, c.REC.NOMECLIFATT);
  std::memcpy(b.data() + 28, c.Filler.data(), 22);
  return b;
}

bool SpacchettaChiave(const QByteArray& b, FILEKEY_TESTFATT2f& c) {
  // A record cut short gives the cleared key rather than a half-filled one; the false result tells
  // it from a key that was stored as free.
  if (b.size() < DimRecKeyDoc) {
    c = ChiaveDocAzzerata();
    return false;
  }
  c.NumDocu = LeggiI32Le(b, 0);
  c.NumFatt = LeggiI32Le(b, 4);
  c.DataDoc = LeggiI32Le(b, 8);
  c.StampatoDoc3 = PrendiU8(b, 12);
  c.TrasfIncass = PrendiU8(b, 13) != 0;
  c.ScaricatoMag = PrendiU8(b, 14);
  c.STATO1 = b[15];
  c.REC.NUMRECTEST = LeggiI32Le(b, 16);
  c.REC.NUMRECDETT3 = LeggiI32Le(b, 20);
  c.REC.NOMECLIFATT = LeggiI32Le(b, 24);
  std::memcpy(c.Filler.data(), b.constData() + 28, 22);
  return true;
}

qint64 NumeroRecord(FileDati& file, int dimensione) {
  return file.Aperto() ? file.Dimensione() / dimensione : 0;
}

bool LeggiChiaveRec(FileDati& file, qint64 n, FILEKEY_TESTFATT2f& chiave) {
  QByteArray b;
  if (n < 0 || n >= NumeroRecord(file, DimRecKeyDoc) ||
      !file.Leggi(n * DimRecKeyDoc, DimRecKeyDoc, b)) {
    chiave = ChiaveDocAzzerata();
    return false;
  }
  return SpacchettaChiave(b, chiave);
}

bool ScriviChiaveRec(FileDati& file, qint64 n, const FILEKEY_TESTFATT2f& chiave) {
  if (n < 0 || n > MaxRecordDoc) return false;
  return file.Scrivi(n * DimRecKeyDoc, ImpaccaChiave(chiave));
}

// --- Headers.

QString TestoImpaccatoTestata(const Rec_TestFatt2v& t) {
  // The order of these fields is the stored format. CampoTestoTestata counts them from 0 (17
  // single fields, then question and answer in pairs, then the last three) and SpacchettaTestata
  // takes them in the same order, so a field moved or added here must be moved or added in both.
  QString s;
  for (const QString* campo :
       {&t.DestFattNom1, &t.DestFattNom2, &t.DestMercNom, &t.DestFattInd, &t.DestFattCit,
        &t.DestMercInd, &t.DestMercCit, &t.TipoIncasso, &t.Prov, &t.Cap, &t.Zona, &t.NomeDoc,
        &t.ALFN_FATT2, &t.PartitaIva, &t.CodiceFisc, &t.sRegPnotaDoc2, &t.sScadDoc}) {
    s += CampoTildeStandard(*campo);
  }
  for (int i = 1; i <= NumDomandeDoc; ++i) {
    s += CampoTildeStandard(t.DOMANDE3[i]);
    s += CampoTildeStandard(t.RISPOSTE3[i]);
  }
  s += CampoTildeStandard(t.nf_Xml);
  s += CampoTildeStandard(t.sDati_SdI);
  s += CampoTildeStandard(t.sVuotiDoc);
  s += QLatin1Char('~');
  s += MarcatoreTestoTestata + QLatin1Char('~');
  // This last text goes in whole, without trimming or replacing its "~": the reader takes
  // everything after the marker as it stands.
  s += t.sFattutaPa;
  return s;
}

void ImpaccaTestata(Rec_TestFatt2v& t, QByteArray& b, QString& overflow) {
  QByteArray byte;
  ImpaccaTestataByte(t, b, byte);
  overflow = platform::DaWindows1252(byte);
}

// The header is not const because LungStrDoc is set here, to the length of the packed text in
// bytes. The buffer starts as zeros, so positions not written below are zero in the record.
// SpacchettaNumeriTestata reads the same positions: an offset changed in one must change in the
// other.
void ImpaccaTestataByte(Rec_TestFatt2v& t, QByteArray& b, QByteArray& overflow) {
  b = QByteArray(DimTestataImpaccata, '\0');
  ScriviI32Le(b, 0, t.NumDoc);
  ScriviI32Le(b, 4, t.NUM_FATT);
  MettiU16(b, 8, static_cast<std::uint16_t>(t.CodCli1));
  MettiU16(b, 10, static_cast<std::uint16_t>(t.CodCli2));
  MettiU16(b, 12, static_cast<std::uint16_t>(t.CodCli3));
  MettiU16(b, 14, static_cast<std::uint16_t>(t.SCONTO2PERC));
  MettiU16(b, 16, static_cast<std::uint16_t>(t.SCONTO3PERC));
  ScriviI32Le(b, 18, t.NOMECLIFATT);
  ScriviI32Le(b, 22, t.COPASC9);
  MettiU16(b, 26, static_cast<std::uint16_t>(t.Listino));
  const std::uint16_t date[6] = {t.DGG, t.DMM, t.DAA, t.IncG, t.IncM, t.IncA};
  for (int i = 0; i < 6; ++i) MettiU16(b, 28 + 2 * i, date[i]);
  const double doppi[] = {t.ImpIncasso,   t.SPEBOLLI,        t.SPEVARIE,       t.TrasportoDoc,
                          t.TOT_NON_SOGG, t.TotaleRitAcc,    t.TOT_IMPONIBILE, t.TOT_IMPOSTA,
                          t.TOT_SCONTOF,  t.TOT_FATTURA,     t.TotaleMerce,    t.TotaleContrb,
                          t.TotalePeso,   t.TotTrasportoDoc, t.TotaleAcconti};
  for (int i = 0; i < 15; ++i) ScriviDoubleLe(b, 40 + 8 * i, doppi[i]);
  const double singoli[] = {t.ScontoPerc1, t.ScontoForf3, t.IVAVARIE,  t.IVATRASP,
                            t.PercRitAcc,  t.PercContrb3, t.IvaContrb3};
  for (int i = 0; i < 7; ++i) MettiSingolo(b, 160 + 4 * i, singoli[i]);
  // The arrays count from 1, the positions from 0. The space up to 252 holds four lines of each
  // kind (188 to 219, then 220 to 251), so more lines would need a new layout.
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    ScriviDoubleLe(b, 188 + 8 * (i - 1), t.TOTALI_IMP[i]);
    ScriviDoubleLe(b, 220 + 8 * (i - 1), t.ALQ_IVA[i]);
  }
  MettiU8(b, 252, t.NuovoCli ? 1 : 0);
  MettiU8(b, 253, t.StampatoDoc3);
  MettiU8(b, 254, t.TrasfIncass ? 1 : 0);
  MettiU8(b, 255, t.ScaricatoMag);
  MettiU8(b, 256, t.NotaCreditoOk ? 1 : 0);
  // Two values share the byte, so TipoDocForn2 must stay below 20 and the sum within 255. Kind 2
  // with type 7 gives 47, and the reader gets them back as 47 / 20 = 2 and 47 % 20 = 7.
  MettiU8(b, 257, static_cast<std::uint8_t>(t.TpContributi_123 * 20 + t.TipoDocForn2));
  MettiU8(b, 258, t.NumUtenteIns5);
  MettiU8(b, 259, t.RgG);
  MettiU8(b, 260, t.RgM);
  MettiU8(b, 261, t.CpG);
  MettiU8(b, 262, t.CpM);
  MettiU16(b, 263, t.RgA);
  MettiU16(b, 265, t.CpA);
  // Three values share the byte: 100 for FE_SemplificataOk, 30 or 60 for Tp_0no_1PA_2B2B, and
  // TpIvaPerCassa, which must stay below 30. The largest sum without the flag is 60 + 29 = 89, so
  // it cannot be mistaken for the flag.
  MettiU8(b, 267,
          static_cast<std::uint8_t>((t.FE_SemplificataOk ? 100 : 0) + t.Tp_0no_1PA_2B2B * 30 +
                                    t.TpIvaPerCassa));
  MettiU8(b, 268, t.TpBloccaTot);
  MettiU8(b, 269,
          static_cast<std::uint8_t>((t.FatturaPaOk ? 1 : 0) | (t.SplitPaymentOk ? 2 : 0) |
                                    (t.BloccaScadOk ? 4 : 0)));
  MettiU16(b, 270, t.TipoLavDoc);
  MettiU16(b, 272, t.NumFaseDoc);
  MettiU8(b, 274, t.FaseDocFineOk ? 1 : 0);

  const QByteArray testo = platform::AWindows1252(TestoImpaccatoTestata(t));
  t.LungStrDoc = static_cast<std::int32_t>(testo.size());
  // The slots lie 255 bytes apart, a length byte and then the text, and have room from 275 up to
  // 4864, before the next number at 4865. Past the end of the text mid returns nothing, so the
  // remaining slots get length 0.
  for (int f = 0; f < NumFetteTestata; ++f) {
    MettiTestoCorto(b, 275 + 255 * f, testo.mid(f * FettaTestoTestata, FettaTestoTestata),
                    FettaTestoTestata);
  }
  // The overflow begins where the slices end and is empty when the text fits. The caller must
  // store it in the strings file and then put the first link at OffsetRecInzTestata, since the
  // link written below is still the one t came with.
  overflow = testo.mid(MaxTestoTestataInRecord);

  MettiSingolo(b, 4865, t.PercEsenzCONAI);
  MettiSingolo(b, 4869, t.TotLordoCONAI);
  MettiSingolo(b, 4873, t.PercImpRit);
  MettiU8(b, 4877, t.StatoFE);
  ScriviI32Le(b, OffsetRecInzTestata, t.RecInz3);
  MettiSingolo(b, OffsetDataUltmModSingola, t.DataUltmMod);
  ScriviDoubleLe(b, OffsetDataUltmModDoppia, t.DataUltmMod);
  ScriviDoubleLe(b, 5088, t.TotaleOmaggio);
  MettiSingolo(b, 5096, t.ScontoPercAgg);
  for (int i = 1; i <= NumLineeIvaDoc; ++i) MettiSingolo(b, 5100 + 4 * (i - 1), t.ArrotVentIva[i]);
  MettiSingolo(b, 5116, t.ArrotTotDoc);
  MettiU8(b, 5120, t.NumUtenteMod5);
}

Rec_TestFatt2v SpacchettaTestata(const QByteArray& origine, const QString& nomeFileStr,
                                 bool* catenaDanneggiata) {
  if (nomeFileStr.isEmpty()) return SpacchettaTestata(origine, nullptr, catenaDanneggiata);
  // Naming the file opens nothing yet: the session opens when a chain has to be followed, so a
  // header that fits its record costs no access to the strings file. A caller with many headers
  // can pass one FileStringheDoc to the other overload and open the file once.
  FileStringheDoc stringhe(nomeFileStr, false);
  Rec_TestFatt2v t = SpacchettaTestata(origine, &stringhe, catenaDanneggiata);
  stringhe.Chiudi();
  return t;
}

namespace {

// The numbers and flags of a packed header (at least DimTestataImpaccata bytes).
void SpacchettaNumeriTestata(const QByteArray& b, Rec_TestFatt2v& t) {
  t.NumDoc = LeggiI32Le(b, 0);
  t.NUM_FATT = LeggiI32Le(b, 4);
  t.CodCli1 = PrendiU16(b, 8);
  t.CodCli2 = PrendiU16(b, 10);
  t.CodCli3 = PrendiU16(b, 12);
  t.SCONTO2PERC = PrendiU16(b, 14);
  t.SCONTO3PERC = PrendiU16(b, 16);
  t.NOMECLIFATT = LeggiI32Le(b, 18);
  t.COPASC9 = LeggiI32Le(b, 22);
  t.Listino = PrendiU16(b, 26);
  std::uint16_t* date[6] = {&t.DGG, &t.DMM, &t.DAA, &t.IncG, &t.IncM, &t.IncA};
  for (int i = 0; i < 6; ++i) *date[i] = PrendiU16(b, 28 + 2 * i);
  double* doppi[] = {&t.ImpIncasso,   &t.SPEBOLLI,     &t.SPEVARIE,       &t.TrasportoDoc,
                     &t.TOT_NON_SOGG, &t.TotaleRitAcc, &t.TOT_IMPONIBILE, &t.TOT_IMPOSTA,
                     &t.TOT_SCONTOF,  &t.TOT_FATTURA,  &t.TotaleMerce,    &t.TotaleContrb,
                     &t.TotalePeso};
  for (int i = 0; i < 13; ++i) *doppi[i] = LeggiDoubleLe(b, 40 + 8 * i);
  t.TotTrasportoDoc = static_cast<float>(LeggiDoubleLe(b, 144));
  t.TotaleAcconti = LeggiDoubleLe(b, 152);
  t.ScontoPerc1 = PrendiSingolo(b, 160);
  t.ScontoForf3 = PrendiSingolo(b, 164);
  t.IVAVARIE = PrendiSingolo(b, 168);
  t.IVATRASP = PrendiSingolo(b, 172);
  t.PercRitAcc = PrendiSingolo(b, 176);
  t.PercContrb3 = PrendiSingolo(b, 180);
  t.IvaContrb3 = PrendiSingolo(b, 184);
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    t.TOTALI_IMP[i] = LeggiDoubleLe(b, 188 + 8 * (i - 1));
    t.ALQ_IVA[i] = LeggiDoubleLe(b, 220 + 8 * (i - 1));
  }
  t.NuovoCli = PrendiU8(b, 252) != 0;
  t.StampatoDoc3 = PrendiU8(b, 253);
  t.TrasfIncass = PrendiU8(b, 254) != 0;
  t.ScaricatoMag = PrendiU8(b, 255);
  t.NotaCreditoOk = PrendiU8(b, 256) != 0;
  const int v257 = PrendiU8(b, 257);
  t.TipoDocForn2 = static_cast<std::uint8_t>(v257 % 20);
  t.TpContributi_123 = static_cast<std::uint8_t>(v257 / 20);
  // A zero contribution kind, as in a byte below 20, is replaced with the kind from the
  // CassaPrevidenza setting. The value in memory can therefore differ from the stored one, and
  // packing the header again stores the replacement.
  if (t.TpContributi_123 == 0) t.TpContributi_123 = static_cast<std::uint8_t>(CassaPrevidenza + 1);
  t.NumUtenteIns5 = PrendiU8(b, 258);
  t.RgG = PrendiU8(b, 259);
  t.RgM = PrendiU8(b, 260);
  t.CpG = PrendiU8(b, 261);
  t.CpM = PrendiU8(b, 262);
  t.RgA = PrendiU16(b, 263);
  t.CpA = PrendiU16(b, 265);
  // The flag's 100 comes off first, then the thresholds apply. For 165 the flag is set and 65 is
  // left, which is at least 60, so Tp_0no_1PA_2B2B is 2, and 65 % 30 = 5 is TpIvaPerCassa.
  int v267 = PrendiU8(b, 267);
  t.FE_SemplificataOk = v267 >= 100;
  if (t.FE_SemplificataOk) v267 -= 100;
  t.Tp_0no_1PA_2B2B = v267 >= 60 ? 2 : (v267 >= 30 ? 1 : 0);
  t.TpIvaPerCassa = static_cast<std::uint8_t>(v267 % 30);
  t.TpBloccaTot = PrendiU8(b, 268);
  const int v269 = PrendiU8(b, 269);
  t.FatturaPaOk = (v269 & 1) != 0;
  t.SplitPaymentOk = (v269 & 2) != 0;
  t.BloccaScadOk = (v269 & 4) != 0;
  t.TipoLavDoc = PrendiU16(b, 270);
  t.NumFaseDoc = PrendiU16(b, 272);
  t.FaseDocFineOk = PrendiU8(b, 274) != 0;
  t.PercEsenzCONAI = PrendiSingolo(b, 4865);
  t.TotLordoCONAI = PrendiSingolo(b, 4869);
  t.PercImpRit = PrendiSingolo(b, 4873);
  t.StatoFE = PrendiU8(b, 4877);
  t.RecInz3 = LeggiI32Le(b, OffsetRecInzTestata);
  // The double kept beside the single is used only when it is what the single was made
  // from: a writer that knows nothing of it leaves zero there.
  const float singolo = PrendiSingolo(b, OffsetDataUltmModSingola);
  // A writer that changes the single alone leaves an old double here; the two then disagree and
  // the single wins. Agreement is tested after narrowing the double, as the single was made that
  // way.
  const double doppio = LeggiDoubleLe(b, OffsetDataUltmModDoppia);
  t.DataUltmMod = (doppio != 0.0 && std::isfinite(doppio) && static_cast<float>(doppio) == singolo)
                      ? doppio
                      : static_cast<double>(singolo);
  t.TotaleOmaggio = LeggiDoubleLe(b, 5088);
  const float agg = PrendiSingolo(b, 5096);
  t.ScontoPercAgg = (std::isfinite(agg) && agg >= -1000.0f && agg <= 1000.0f) ? agg : 0.0;
  for (int i = 1; i <= NumLineeIvaDoc; ++i)
    t.ArrotVentIva[i] = PrendiSingolo(b, 5100 + 4 * (i - 1));
  t.ArrotTotDoc = PrendiSingolo(b, 5116);
  t.NumUtenteMod5 = PrendiU8(b, 5120);
}

// The text field of a header at an index of its packed text.
QString* CampoTestoTestata(Rec_TestFatt2v& t, int indice) {
  // Index 17 is question 1, 18 answer 1, 19 question 2: (19 - 17) / 2 + 1 = 2. The pairs must end
  // just before CampoTestoFileXml, so that constant has to move with NumDomandeDoc.
  QString* const primi[17] = {&t.DestFattNom1, &t.DestFattNom2, &t.DestMercNom, &t.DestFattInd,
                              &t.DestFattCit,  &t.DestMercInd,  &t.DestMercCit, &t.TipoIncasso,
                              &t.Prov,         &t.Cap,          &t.Zona,        &t.NomeDoc,
                              &t.ALFN_FATT2,   &t.PartitaIva,   &t.CodiceFisc,  &t.sRegPnotaDoc2,
                              &t.sScadDoc};
  if (indice >= 0 && indice < 17) return primi[indice];
  if (indice >= 17 && indice < CampoTestoFileXml) {
    const int n = (indice - 17) / 2 + 1;
    return (indice - 17) % 2 == 0 ? &t.DOMANDE3[n] : &t.RISPOSTE3[n];
  }
  if (indice == CampoTestoFileXml) return &t.nf_Xml;
  if (indice == CampoTestoFileXml + 1) return &t.sDati_SdI;
  if (indice == CampoTestoFileXml + 2) return &t.sVuotiDoc;
  return nullptr;
}

}  // namespace

Rec_TestFatt2v SpacchettaTestata(const QByteArray& origine, FileStringheDoc* stringhe,
                                 bool* catenaDanneggiata) {
  Rec_TestFatt2v t;
  QByteArray b = origine;
  if (b.size() < DimTestataImpaccata) b.append(DimTestataImpaccata - b.size(), '\0');
  SpacchettaNumeriTestata(b, t);

  QByteArray unito;
  bool danneggiato = false;
  for (int f = 0; f < NumFetteTestata; ++f) {
    unito += PrendiTestoCorto(b, 275 + 255 * f, FettaTestoTestata, danneggiato);
  }
  if (danneggiato) {
    ScriviErroreDebug(QStringLiteral("Testata doc. con lunghezza di testo errata [") +
                          (stringhe ? stringhe->Percorso() : QString()) + QLatin1Char(']'),
                      t.NumDoc);
  }
  // The chain is read only when the text fills the record's slices (within a slice's
  // characters of the end).
  if (t.RecInz3 > 0 && unito.size() > 4557 && stringhe != nullptr) {
    // The chain is joined as bytes before the conversion, so a field cut at the end of the last
    // slice comes back whole. Its pieces must carry the document number and 0 as owners;
    // ScriviTestataRec writes them with the same 0.
    unito += LeggiTestoCatenaByte(*stringhe, t.RecInz3, t.NumDoc, 0, catenaDanneggiata);
  }
  const QString testo = platform::DaWindows1252(unito);
  t.LungStrDoc = static_cast<std::int32_t>(testo.size());

  QStringView resto(testo);
  QString* campi[] = {&t.DestFattNom1, &t.DestFattNom2, &t.DestMercNom, &t.DestFattInd,
                      &t.DestFattCit,  &t.DestMercInd,  &t.DestMercCit, &t.TipoIncasso,
                      &t.Prov,         &t.Cap,          &t.Zona,        &t.NomeDoc,
                      &t.ALFN_FATT2,   &t.PartitaIva,   &t.CodiceFisc,  &t.sRegPnotaDoc2,
                      &t.sScadDoc};
  for (QString* c : campi) *c = PrendiCampoTilde(resto);
  for (int i = 1; i <= NumDomandeDoc; ++i) {
    t.DOMANDE3[i] = PrendiCampoTilde(resto);
    t.RISPOSTE3[i] = PrendiCampoTilde(resto);
  }
  // A stored text may have fewer than these three fields. If the marker turns up in place of one
  // of them, it ends the fields: the remaining ones are left empty, and what follows the marker is
  // still taken as sFattutaPa.
  bool marcatore = false;
  for (QString* c : {&t.nf_Xml, &t.sDati_SdI, &t.sVuotiDoc}) {
    c->clear();
    if (marcatore || resto.isEmpty()) continue;
    QString v = PrendiCampoTilde(resto);
    if (v == MarcatoreTestoTestata) {
      marcatore = true;
    } else {
      *c = std::move(v);
    }
  }
  // Fields between the three known ones and the marker are skipped, among them the empty one the
  // packer puts there. Without a marker this uses up the text and sFattutaPa stays empty.
  while (!marcatore && !resto.isEmpty()) {
    if (PrendiCampoTilde(resto) == MarcatoreTestoTestata) marcatore = true;
  }
  t.sFattutaPa = resto.toString();
  return t;
}

FileRec_TestFatt2v SpacchettaTestataFile(const QByteArray& record, const QString& nomeFileStr,
                                         bool* catenaDanneggiata) {
  if (nomeFileStr.isEmpty()) return SpacchettaTestataFile(record, nullptr, catenaDanneggiata);
  FileStringheDoc stringhe(nomeFileStr, false);
  FileRec_TestFatt2v f = SpacchettaTestataFile(record, &stringhe, catenaDanneggiata);
  stringhe.Chiudi();
  return f;
}

FileRec_TestFatt2v SpacchettaTestataFile(const QByteArray& record, FileStringheDoc* stringhe,
                                         bool* catenaDanneggiata) {
  FileRec_TestFatt2v f;
  QByteArray b = record;
  if (b.size() < DimRecTestataDoc) b.append(DimRecTestataDoc - b.size(), '\0');
  f.REC = SpacchettaTestata(b.left(DimTestataImpaccata), stringhe, catenaDanneggiata);
  f.NumDoc = LeggiI32Le(b, OffsetNumDocFile);
  f.Stato2 = b[OffsetStato2];
  return f;
}

void SpacchettaTestataCampi(const char* record, const CampiTestoTestata& campi,
                            FileStringheDoc* stringhe, FileRec_TestFatt2v& testata) {
  // Reads the numbers but makes characters just for the fields asked for. The record must hold
  // DimRecTestataDoc bytes for the whole call, as b points at them without a copy. Fields not
  // asked for, and sFattutaPa, keep their start values on the quick path, yet are filled when the
  // full reading below is used, so a caller may rely on the requested ones alone.
  const QByteArray b = QByteArray::fromRawData(record, DimRecTestataDoc);
  // The slices that hold text, and whether the text is whole in the record and sound.
  int lunghezze[NumFetteTestata];
  int ultimaPiena = -1;
  int totale = 0;
  bool integro = true;
  for (int f = 0; f < NumFetteTestata; ++f) {
    lunghezze[f] = static_cast<unsigned char>(record[275 + 255 * f]);
    if (lunghezze[f] > FettaTestoTestata) integro = false;
    if (lunghezze[f] > 0) ultimaPiena = f;
    totale += lunghezze[f];
  }
  const std::int32_t recInz = LeggiI32Le(b, OffsetRecInzTestata);
  // The quick path needs sound lengths and the whole text in the record. A damaged length or a
  // chain to follow goes to the full reading, which clamps, logs and joins.
  if (!integro || (recInz > 0 && totale > 4557 && stringhe != nullptr)) {
    testata = SpacchettaTestataFile(b, stringhe);
    return;
  }
  FileRec_TestFatt2v f;
  Rec_TestFatt2v& t = f.REC;
  SpacchettaNumeriTestata(b, t);
  f.NumDoc = LeggiI32Le(b, OffsetNumDocFile);
  f.Stato2 = record[OffsetStato2];
  t.LungStrDoc = totale;  // one character per stored byte

  // The text where it lies when one slice holds it, else its slices put together.
  QVarLengthArray<char, 512> unito;
  const char* testo = record + 276;
  qsizetype dimensione = ultimaPiena < 0 ? 0 : lunghezze[0];
  if (ultimaPiena > 0) {
    unito.reserve(totale);
    for (int k = 0; k <= ultimaPiena; ++k)
      unito.append(record + 276 + 255 * k, lunghezze[k]);
    testo = unito.constData();
    dimensione = unito.size();
  }
  int ultimo = -1;
  for (int k = 0; k < NumCampiTestoTestata; ++k)
    if (campi.test(static_cast<std::size_t>(k))) ultimo = k;
  // One walk over the fields up to the last one asked for; a field is made into characters
  // only when asked for. Of the last three, a field after the marker is empty.
  bool marcatore = false;
  qsizetype inizio = 0;
  for (int k = 0; k <= ultimo && inizio <= dimensione; ++k) {
    const void* tilde = std::memchr(testo + inizio, '~', static_cast<std::size_t>(dimensione - inizio));
    const qsizetype fine =
        tilde != nullptr ? static_cast<const char*>(tilde) - testo : dimensione;
    const bool chiesto = campi.test(static_cast<std::size_t>(k));
    // From CampoTestoFileXml on, a field is looked at even when not asked for, because it may be
    // the marker, which empties the fields after it. Earlier fields are not tested for the marker,
    // just as in the full reading.
    if (k >= CampoTestoFileXml || chiesto) {
      // Trimmed of the characters up to the blank, which are the bytes up to 0x20.
      qsizetype da = inizio;
      qsizetype a = fine;
      while (da < a && static_cast<unsigned char>(testo[da]) <= 32) ++da;
      while (a > da && static_cast<unsigned char>(testo[a - 1]) <= 32) --a;
      if (k >= CampoTestoFileXml && !marcatore &&
          QByteArrayView(testo + da, a - da) == QByteArrayView("#$*!"))
        marcatore = true;
      else if (chiesto && !marcatore && a > da)
        *CampoTestoTestata(t, k) = platform::DaWindows1252(testo + da, a - da);
    }
    if (tilde == nullptr) break;
    inizio = fine + 1;
  }
  testata = std::move(f);
}

bool LeggiTestataDoc(FileDati& file, qint64 n, const QString& nomeFileStr,
                     FileRec_TestFatt2v& testata, bool* catenaDanneggiata) {
  QByteArray b;
  if (n < 0 || n >= NumeroRecord(file, DimRecTestataDoc) ||
      !file.Leggi(n * DimRecTestataDoc, DimRecTestataDoc, b)) {
    testata = FileRec_TestFatt2v{};
    return false;
  }
  testata = SpacchettaTestataFile(b, nomeFileStr, catenaDanneggiata);
  return true;
}

// proprietario must be the NumDoc of the packed header, which SpacchettaTestata hands to the chain
// reader for comparison; another number makes the chain read back as damaged. primoCatena is the
// first record of the old chain, whose records may be reused, or 0 for none.
bool ScriviTestataRec(FileDati& file, qint64 n, FileRec_TestFatt2v& testata,
                      const QString& nomeFileStr, std::int32_t primoCatena,
                      std::int32_t proprietario) {
  QByteArray b;
  QByteArray overflow;
  ImpaccaTestataByte(testata.REC, b, overflow);
  std::int32_t primo = primoCatena;
  // When the overflow cannot be written the stored header stays as it was.
  FileStringheDoc stringhe(nomeFileStr, true);
  bool ok = ScriviTestoCatenaByte(stringhe, primo, proprietario, 0, overflow);
  ok = ok && stringhe.ScriviTenuti();
  // Chiudi stands first so that it runs after a failure too. It does not write what is held, hence
  // ScriviTenuti before it.
  ok = stringhe.Chiudi() && ok;
  if (!ok) return false;
  // From here the chain is written: its first link goes into the caller's header and over the old
  // link in the packed bytes. Without overflow it is 0, so the record no longer points at a former
  // chain.
  testata.REC.RecInz3 = primo;
  ScriviI32Le(b, OffsetRecInzTestata, primo);
  b.append(DimRecTestataDoc - DimTestataImpaccata, '\0');
  ScriviI32Le(b, OffsetNumDocFile, testata.NumDoc);
  b[OffsetStato2] = testata.Stato2;
  if (n < 0 || n > MaxRecordDoc) return false;
  return file.Scrivi(n * DimRecTestataDoc, b);
}

// --- Rows.

namespace {

// Appends CampoTilde(valore, massimo) to testo without the copies of its steps: the
// controls removed, trimmed of the characters up to the blank, cut to massimo (one fewer
// when the cut would split a surrogate pair), trimmed again, every "~" turned into a blank,
// then "~".
void AccodaCampoTilde(QString& testo, const QString& valore, int massimo) {
  const QChar* v = valore.constData();
  qsizetype inizio = 0;
  qsizetype fine = valore.size();
  while (inizio < fine && v[inizio].unicode() <= 32) ++inizio;
  while (fine > inizio && v[fine - 1].unicode() <= 32) --fine;
  // primo marks where this field starts, so the trimming at the end cannot reach into the fields
  // already in testo. With massimo 160, " 8 mm~zinc " is added as "8 mm zinc~".
  const qsizetype primo = testo.size();
  const bool controlli =
      std::any_of(v + inizio, v + fine, [](QChar c) { return c.unicode() < 32; });
  bool tagliato;
  if (!controlli) {
    // The usual field: one piece of the value.
    testo.append(v + inizio, std::min<qsizetype>(fine - inizio, massimo));
    tagliato = fine - inizio > massimo;
  } else {
    int presi = 0;
    qsizetype i = inizio;
    for (; i < fine && presi < massimo; ++i) {
      if (v[i].unicode() < 32) continue;
      testo.append(v[i]);
      ++presi;
    }
    tagliato = i < fine;  // characters are left: the last one of the range is one
  }
  // A cut never leaves half a surrogate pair.
  if (tagliato && testo.size() > primo && testo.back().isHighSurrogate()) testo.chop(1);
  while (testo.size() > primo && testo.back().unicode() <= 32) testo.chop(1);
  // A "~" inside a value would read back as the end of the field and shift the ones after it.
  for (qsizetype k = primo; k < testo.size(); ++k)
    if (testo.at(k) == QLatin1Char('~')) testo[k] = QLatin1Char(' ');
  testo.append(QLatin1Char('~'));
}

bool Vuoto(const QString& testo) {
  return std::all_of(testo.cbegin(), testo.cend(), [](QChar c) { return c.isSpace(); });
}

// Appends the row text as it is stored: the fields, and without its trailing "~" when it
// is longer than the record holds.
void AccodaTestoRiga(QString& testo, const QString& codice, const QString& descrizione,
                     const QString& unita, const TColAggDoc2& colonne) {
  const qsizetype primo = testo.size();
  AccodaCampoTilde(testo, codice, 35);
  AccodaCampoTilde(testo, descrizione, 160);
  AccodaCampoTilde(testo, unita, 12);
  // Columns are written up to the last one with text; blank ones before it are written as empty
  // fields to keep the positions. With text in column 3 alone, "~~text~" follows the unit, and the
  // reader finds the other columns blank.
  int n = 0;
  for (int i = 1; i <= NumColonneAggDoc; ++i)
    if (!Vuoto(colonne[i])) n = i;
  for (int i = 1; i <= n; ++i) AccodaCampoTilde(testo, colonne[i], 160);
  // Dropping the closing "~" loses nothing, as the reader gives blank fields at the end of the
  // text, and it can spare a chain: 163 characters ending in "~~" become 161, which fit the
  // record's 162.
  if (testo.size() - primo > MaxTestoRigaInRecord) {
    while (testo.size() > primo && testo.back() == QLatin1Char('~')) testo.chop(1);
  }
}

QString TestoRigaDaRiporre(const QString& codice, const QString& descrizione, const QString& unita,
                           const TColAggDoc2& colonne) {
  QString testo;
  AccodaTestoRiga(testo, codice, descrizione, unita, colonne);
  return testo;
}

void ImpaccaNumeriRiga(const Rec_DettFatt2v& r, char* b) {
  // The numbers start at 9 because bytes 0 to 8 belong to the file record: link, document number
  // and state. Six doubles run to 56, seven 32-bit values to 84 and four doubles to 116; the
  // length of the text follows at 117. SpacchettaNumeriRiga reads the same positions.
  const double d1[] = {r.QTA1, r.Ncolli, r.PRZ, r.CstUlt, r.IVA3, r.SC1};
  for (int i = 0; i < 6; ++i) ScriviDoubleLe(b, 9 + 8 * i, d1[i]);
  ScriviI32Le(b, 57, r.SC2);
  ScriviI32Le(b, 61, r.SC_3);
  ScriviI32Le(b, 65, r.CodProd1);
  ScriviI32Le(b, 69, r.CodProd2);
  ScriviI32Le(b, 73, r.CodProd3);
  ScriviI32Le(b, 77, r.CodProd0);
  ScriviI32Le(b, 81, r.nRecDbase);
  const double d2[] = {r.Numero, r.Larghezza, r.Altezza3, r.Profondita};
  for (int i = 0; i < 4; ++i) ScriviDoubleLe(b, 85 + 8 * i, d2[i]);
}

}  // namespace

void ComponiTestoRiga(const QString& codice, const QString& descrizione, const QString& unita,
                      const TColAggDoc2& colonne, QString& testo, QString& overflow) {
  QString s = TestoRigaDaRiporre(codice, descrizione, unita, colonne);
  overflow.clear();
  // A text within 162 characters is within 162 bytes too, since a character takes at most one byte
  // here, so the conversion is skipped for it. Beyond that the bytes decide, as a character of two
  // UTF-16 units takes one byte.
  if (s.size() > MaxTestoRigaInRecord) {
    const QByteArray byte = platform::AWindows1252(s);
    if (byte.size() > MaxTestoRigaInRecord) {
      overflow = platform::DaWindows1252(byte.mid(MaxTestoRigaInRecord));
      s = platform::DaWindows1252(byte.left(MaxTestoRigaInRecord));
    }
  }
  testo = s;
}

QString ComponiTestoRigaBreve(const QString& codice, const QString& descrizione,
                              const QString& unita, const TColAggDoc2& colonne) {
  QString testo, overflow;
  ComponiTestoRiga(codice, descrizione, unita, colonne, testo, overflow);
  return testo;
}

// Packs a batch: the texts are gathered in one string, converted together and then copied into one
// buffer of records. The pointers must not be null and are used during construction only; the
// object keeps its own bytes.
RigheImpaccate::RigheImpaccate(const std::vector<const Rec_DettFatt2v*>& righe) {
  parti_.resize(righe.size());
  QString tutti;
  qsizetype stima = 0;
  for (const Rec_DettFatt2v* r : righe) stima += r->CodArt.size() + r->DSCR.size() + 24;
  tutti.reserve(stima);
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const Rec_DettFatt2v& r = *righe[i];
    parti_[i].inizio = tutti.size();
    AccodaTestoRiga(tutti, r.CodArt, r.DSCR, r.UM3, r.ColAgg2);
    parti_[i].lunghezza = tutti.size() - parti_[i].inizio;
  }
  // One conversion for every text; when each character did not become one byte (a
  // character beyond 16 bits), each text on its own.
  testi_ = platform::AWindows1252(tutti);
  // Until here inizio and lunghezza count characters of tutti; from here on they count bytes of
  // testi_. Equal sizes mean that the same numbers serve for both.
  if (testi_.size() != tutti.size()) {
    QByteArray uno;
    qsizetype inizio = 0;
    for (Parte& parte : parti_) {
      const QByteArray byte = platform::AWindows1252(tutti.mid(parte.inizio, parte.lunghezza));
      parte.inizio = inizio;
      parte.lunghezza = byte.size();
      uno += byte;
      inizio += byte.size();
    }
    testi_ = uno;
  }
  record_ = QByteArray(static_cast<qsizetype>(righe.size()) * DimRecDettaglioDoc, '\0');
  for (std::size_t i = 0; i < righe.size(); ++i) {
    char* b = record_.data() + static_cast<qsizetype>(i) * DimRecDettaglioDoc;
    ImpaccaNumeriRiga(*righe[i], b);
    // The record keeps the first 162 bytes; a cut on the bytes, never on the characters (a
    // character beyond 16 bits is two UTF-16 units but one byte, and a cut on the units
    // would leave the record short of its 162 bytes, which tells the reader that no
    // overflow follows).
    const qsizetype n = std::min<qsizetype>(parti_[i].lunghezza, MaxTestoRigaInRecord);
    b[117] = static_cast<char>(n);
    std::memcpy(b + 118, testi_.constData() + parti_[i].inizio, static_cast<size_t>(n));
    // This is the link the row came with; whoever stores the overflow must replace it with the
    // link of the chain just written, as ScriviDettaglioRec does.
    ScriviI32Le(b, OffsetRecInzRiga, righe[i]->RecInz3);
  }
}

QByteArrayView RigheImpaccate::Overflow(std::size_t i) const {
  const Parte& p = parti_[i];
  // The view points into testi_, so it is valid while this object lives; ImpaccaRigaByte copies it
  // for that reason. A text of 200 bytes leaves 162 in the record and gives 38 here.
  if (p.lunghezza <= MaxTestoRigaInRecord) return {};
  return {testi_.constData() + p.inizio + MaxTestoRigaInRecord, p.lunghezza - MaxTestoRigaInRecord};
}

void ImpaccaRigaByte(const Rec_DettFatt2v& r, QByteArray& b, QByteArray& overflow) {
  const RigheImpaccate impaccata({&r});
  b = QByteArray(impaccata.Record(0), DimRecDettaglioDoc);
  overflow = impaccata.Overflow(0).toByteArray();
}

void ImpaccaRiga(const Rec_DettFatt2v& r, QByteArray& b, QString& overflow) {
  QByteArray byte;
  ImpaccaRigaByte(r, b, byte);
  overflow = platform::DaWindows1252(byte);
}

void SpacchettaNumeriRiga(const char* b, Rec_DettFatt2v& r) {
  double* d1[] = {&r.QTA1, &r.Ncolli, &r.PRZ, &r.CstUlt, &r.IVA3, &r.SC1};
  for (int i = 0; i < 6; ++i) *d1[i] = LeggiDoubleLe(b, 9 + 8 * i);
  r.SC2 = LeggiI32Le(b, 57);
  r.SC_3 = LeggiI32Le(b, 61);
  r.CodProd1 = LeggiI32Le(b, 65);
  r.CodProd2 = LeggiI32Le(b, 69);
  r.CodProd3 = LeggiI32Le(b, 73);
  r.CodProd0 = LeggiI32Le(b, 77);
  r.nRecDbase = LeggiI32Le(b, 81);
  double* d2[] = {&r.Numero, &r.Larghezza, &r.Altezza3, &r.Profondita};
  for (int i = 0; i < 4; ++i) *d2[i] = LeggiDoubleLe(b, 85 + 8 * i);
  r.RecInz3 = LeggiI32Le(b, OffsetRecInzRiga);
}

QByteArray TestoRigaByte(const char* b, std::int32_t proprietario, std::int32_t posizione,
                         FileStringheDoc* stringhe, bool* catenaDanneggiata) {
  bool danneggiato = false;
  const int n = LunghezzaTestoCorto(b, 117, MaxTestoRigaInRecord, danneggiato);
  QByteArray testo(b + 118, n);
  const std::int32_t recInz = LeggiI32Le(b, OffsetRecInzRiga);
  if (danneggiato) {
    ScriviErroreDebug(QStringLiteral("Riga ") + QString::number(posizione) +
                          QStringLiteral(" con lunghezza di testo errata [") +
                          (stringhe ? stringhe->Percorso() : QString()) + QLatin1Char(']'),
                      proprietario);
  } else if (n > 160 && recInz > 0 && stringhe != nullptr) {
    // The packer fills all 162 bytes before it lets text overflow, but a stored text of 161 bytes
    // is followed into its chain as well. With a damaged length this branch is not reached and the
    // chain is left unread.
    testo += LeggiTestoCatenaByte(*stringhe, recInz, proprietario, posizione, catenaDanneggiata);
  }
  return testo;
}

void SpacchettaTestoRiga(QStringView testo, Rec_DettFatt2v& r) {
  r.CodArt = PrendiCampoTilde(testo);
  r.DSCR = PrendiCampoTilde(testo);
  r.UM3 = PrendiCampoTilde(testo);
  for (int i = 1; i <= NumColonneAggDoc; ++i) r.ColAgg2[i] = PrendiCampoTilde(testo);
}

Rec_DettFatt2v SpacchettaRiga(const QByteArray& origine, std::int32_t proprietario,
                              std::int32_t posizione, const QString& nomeFileStr,
                              bool* catenaDanneggiata) {
  if (nomeFileStr.isEmpty())
    return SpacchettaRiga(origine, proprietario, posizione, nullptr, catenaDanneggiata);
  FileStringheDoc stringhe(nomeFileStr, false);
  Rec_DettFatt2v r = SpacchettaRiga(origine, proprietario, posizione, &stringhe, catenaDanneggiata);
  stringhe.Chiudi();
  return r;
}

Rec_DettFatt2v SpacchettaRiga(const QByteArray& origine, std::int32_t proprietario,
                              std::int32_t posizione, FileStringheDoc* stringhe,
                              bool* catenaDanneggiata) {
  Rec_DettFatt2v r;
  QByteArray b = origine;
  if (b.size() < DimRecDettaglioDoc) b.append(DimRecDettaglioDoc - b.size(), '\0');
  SpacchettaNumeriRiga(b.constData(), r);
  const QString testo = platform::DaWindows1252(
      TestoRigaByte(b.constData(), proprietario, posizione, stringhe, catenaDanneggiata));
  SpacchettaTestoRiga(testo, r);
  return r;
}

FileRec_DettFatt2v SpacchettaRigaFile(const QByteArray& record, std::int32_t proprietario,
                                      std::int32_t posizione, const QString& nomeFileStr,
                                      bool* catenaDanneggiata) {
  FileRec_DettFatt2v f;
  QByteArray b = record;
  if (b.size() < DimRecDettaglioDoc) b.append(DimRecDettaglioDoc - b.size(), '\0');
  f.NREC_SUCC = LeggiI32Le(b, 0);
  f.NumDoc = LeggiI32Le(b, 4);
  f.Stato3 = b[8];
  f.REC_F = SpacchettaRiga(b, proprietario, posizione, nomeFileStr, catenaDanneggiata);
  return f;
}

QByteArray ImpaccaRigaFile(const FileRec_DettFatt2v& riga, QString& overflow) {
  QByteArray b;
  ImpaccaRiga(riga.REC_F, b, overflow);
  ScriviI32Le(b, 0, riga.NREC_SUCC);
  ScriviI32Le(b, 4, riga.NumDoc);
  b[8] = riga.Stato3;
  return b;
}

bool LeggiDettaglioDoc(FileDati& file, qint64 n, const QString& nomeFileStr,
                       FileRec_DettFatt2v& riga) {
  QByteArray b;
  if (n < 0 || n >= NumeroRecord(file, DimRecDettaglioDoc) ||
      !file.Leggi(n * DimRecDettaglioDoc, DimRecDettaglioDoc, b)) {
    riga = FileRec_DettFatt2v{};
    return false;
  }
  // Owner 0 and position 1 are the values ScriviDettaglioRec writes into a chain. A chain stored
  // under other owners still gives its text, but is reported as damaged.
  riga = SpacchettaRigaFile(b, 0, 1, nomeFileStr);
  return true;
}

bool ScriviDettaglioRec(FileDati& file, qint64 n, FileRec_DettFatt2v& riga,
                        const QString& nomeFileStr) {
  QString overflow;
  QByteArray b = ImpaccaRigaFile(riga, overflow);
  std::int32_t primo = riga.REC_F.RecInz3;
  // The chain goes first: when it fails the row's record is not touched and riga keeps its link.
  if (!ScriviTestoCatenaOpz(primo, 0, 1, nomeFileStr, overflow)) return false;
  riga.REC_F.RecInz3 = primo;
  ScriviI32Le(b, OffsetRecInzRiga, primo);
  if (n < 0 || n > MaxRecordDoc) return false;
  return file.Scrivi(n * DimRecDettaglioDoc, b);
}

// Reads the first 8 bytes alone, enough to walk the linked rows without unpacking them. On failure
// successivo and numDoc keep their old values, so the caller must test the result.
bool LeggiTestaDettaglio(FileDati& file, qint64 n, std::int32_t& successivo, std::int32_t& numDoc) {
  QByteArray b;
  if (n < 0 || n >= NumeroRecord(file, DimRecDettaglioDoc) ||
      !file.Leggi(n * DimRecDettaglioDoc, 8, b)) {
    return false;
  }
  successivo = LeggiI32Le(b, 0);
  numDoc = LeggiI32Le(b, 4);
  return true;
}

// --- Strings file.

bool TestoByteVuoto(QByteArrayView byte) {
  // The blanks that trimming takes away, as Windows-1252 stores them: the controls from
  // tab to carriage return, the space and the no-break space.
  for (const char c : byte) {
    const auto u = static_cast<unsigned char>(c);
    if (u != 0x20 && u != 0xA0 && (u < 0x09 || u > 0x0D)) return false;
  }
  return true;
}

FileStringheDoc::FileStringheDoc(QString percorso, bool scrittura)
    : percorso_(std::move(percorso)), scrittura_(scrittura) {}

SessioneFileRecord* FileStringheDoc::Apri(bool crea) {
  if (file_.Aperto()) return &file_;
  // After a failed opening, or after Chiudi, this object gives nullptr and does not repeat the
  // waits and messages; a new object is needed to open the file again.
  if (provato_) return nullptr;
  // A file kept open since an earlier save, still the one named.
  if (file_.Riprendi(percorso_, scrittura_)) {
    provato_ = true;
    return &file_;
  }
  // A save that only reads an old chain does not create a missing file.
  if (scrittura_ && !crea && !platform::EsisteFile(percorso_)) {
    // provato_ stays false, so a later chain to write in the same save can still create the file.
    // The I/O result is cleared because a missing file is no error here.
    platform::LeggiRisultatoIO();
    return nullptr;
  }
  provato_ = true;
  FileDati& f = file_.File();
  if (!scrittura_) {
    if (ApriConTentativi(f, percorso_, FileDati::Modo::Lettura, NumTentativiRete)) {
      file_.Inizia();
      return &file_;
    }
    platform::LeggiRisultatoIO();
    return nullptr;
  }
  if (!ApriConTentativi(f, percorso_, FileDati::Modo::LetturaScrittura, NumTentativiRete)) {
    platform::LeggiRisultatoIO();
    // A missing file is created; its zero record is written with the first chain.
    if (platform::EsisteFile(percorso_) || !f.Apri(percorso_, FileDati::Modo::Crea)) {
      ControllaIOScrittura(QStringLiteral("ScriviTestoCatena >>> ") + percorso_);
      MostraErrore(QStringLiteral("File [") + percorso_ + QStringLiteral("] non trovato (Sav)"));
      return nullptr;
    }
  }
  file_.Inizia();
  return &file_;
}

bool FileStringheDoc::ScriviTenuti() {
  if (!file_.Aperto()) return true;
  const bool ok = file_.ScriviTenuti();
  // The check stands before ok so that it runs after a failed write too and deals with the pending
  // I/O result. A file not open holds nothing, hence the true above.
  return ControllaIOScrittura(QStringLiteral("ScriviTestoCatena >>> ") + percorso_) && ok;
}

bool FileStringheDoc::Sincronizza() {
  if (!file_.Aperto()) return true;
  const bool ok = file_.Sincronizza();
  return ControllaIOScrittura(QStringLiteral("SincronizzaTestoCatena >>> ") + percorso_) && ok;
}

bool FileStringheDoc::Chiudi() {
  if (!file_.Aperto()) return true;
  // Held records not yet written are dropped by the session's Chiudi, so a save must call
  // ScriviTenuti first, and Sincronizza too if the file is to be kept open for the next save.
  return file_.Chiudi();
}

namespace {

// Records of the strings file read at a time: the pieces of the chains of one document
// lie mostly together.
constexpr qint64 BloccoStringhe = 256;

// The stored bytes of a chain; errore is set by a loop, a link past the end (the first
// one included), another owner or piece number, or a piece longer than its field.
QByteArray LeggiCatena(SessioneFileRecord& file, std::int32_t primo, std::int32_t proprietario,
                       std::int32_t secondoProprietario, bool& errore) {
  const qint64 totale = file.Record();
  QByteArray testo;
  std::vector<std::int32_t> visti;
  std::int32_t r = primo;
  int pezzo = 0;
  while (r > 0 && r < totale) {
    if (pezzo >= MaxPezziCatena || std::find(visti.begin(), visti.end(), r) != visti.end()) {
      errore = true;  // a loop, or more pieces than a chain is ever written with
      break;
    }
    visti.push_back(r);
    const char* b = file.Leggi(r, BloccoStringhe);
    if (b == nullptr) {
      errore = true;
      break;
    }
    ++pezzo;
    bool lunghezzaErrata = false;
    // The piece is added even when the test below finds it wrong, so a damaged chain gives back as
    // much text as can be read, along with errore.
    testo.append(b + 14, LunghezzaTestoCorto(b, 13, LungPezzoCatena, lunghezzaErrata));
    // The piece number is one byte in the record, so the count is compared by its low eight bits:
    // piece 257 is stored as 1.
    if (lunghezzaErrata || LeggiI32Le(b, 4) != proprietario ||
        LeggiI32Le(b, 8) != secondoProprietario || PrendiU8(b, 12) != (pezzo & 0xFF)) {
      errore = true;
    }
    r = LeggiI32Le(b, 0);
  }
  // A link past the end, the first one included: a strings file cut short.
  if (r != NessunRecordDoc && r > 0 && r >= totale) errore = true;
  return testo;
}

// Writes a chain of the stored bytes (not blank) from the chain at primo: its records are
// reused as far as they belong to the same owner, the rest appended and linked.
bool ScriviCatena(SessioneFileRecord& file, std::int32_t& primo, std::int32_t proprietario,
                  std::int32_t secondoProprietario, QByteArrayView byte) {
  const int pezzi =
      std::min<int>((byte.size() + LungPezzoCatena - 1) / LungPezzoCatena, MaxPezziCatena);
  if (file.Record() < 1) file.Scrivi(0, QByteArray(DimRecStringheDoc, '\0'));
  qint64 totale = file.Record();
  std::vector<std::int32_t> visti;
  const auto visto = [&visti](std::int32_t r) {
    return std::find(visti.begin(), visti.end(), r) != visti.end();
  };
  // Three pieces over an old chain 5, 9 of the same owner, in a file of 12 records: the first goes
  // to 5 and keeps the link to 9; the second goes to 9, where the old chain ends, so its link says
  // no record and vecchio becomes 0; the third is appended at 12 and the link held for 9 is
  // changed to 12. primo comes back as 5.
  std::int32_t vecchio = primo;  // next record of the old chain that may be reused
  std::int32_t precedente = 0;   // record of the previous piece
  std::int32_t primoScritto = 0;
  char rec[DimRecStringheDoc];
  for (int k = 0; k < pezzi; ++k) {
    const bool ultimo = k == pezzi - 1;
    std::int32_t dove = 0;
    std::int32_t link = NessunRecordDoc;
    // Reuse the old chain's record only when it is ours: an old link into another owner's
    // chain (a row copied from another document) must not overwrite that text.
    const char* v = nullptr;
    if (vecchio > 0 && vecchio < totale && !visto(vecchio)) {
      const int prima = platform::RisultatoIOPendente();
      v = file.Leggi(vecchio, BloccoStringhe);
      // The old record is only a candidate: when it cannot be read the piece is appended instead,
      // and the I/O result from before is put back so that the save is not taken as failed.
      if (v == nullptr) platform::ImpostaRisultatoIO(prima);
    }
    if (v != nullptr && LeggiI32Le(v, 4) == proprietario) {
      dove = vecchio;
      visti.push_back(dove);
      const std::int32_t successivo = LeggiI32Le(v, 0);
      // The last piece ends the chain even if the old one went on; the old records after it stay
      // in the file, no longer linked.
      link = ultimo ? NessunRecordDoc : successivo;
      vecchio = successivo;
    } else {
      dove = static_cast<std::int32_t>(totale);
      if (dove > MaxRecordDoc) return false;
      ++totale;
      vecchio = 0;  // the old chain is left behind
      if (precedente > 0) {
        // The previous piece was held by the Scrivi of the turn before, so its bytes can still be
        // changed in memory before they reach the file.
        char* prec = file.Tenuto(precedente);
        if (prec == nullptr) return false;
        ScriviI32Le(prec, 0, dove);
      }
    }
    // A reused record whose old link is not ours, or ends, is the end for now: the next
    // piece (when there is one) relinks it when appended.
    if (!ultimo && (link <= 0 || link >= totale || visto(link))) link = NessunRecordDoc;
    if (!ultimo && link == NessunRecordDoc) vecchio = 0;
    std::memset(rec, 0, sizeof rec);
    ScriviI32Le(rec, 0, link);
    ScriviI32Le(rec, 4, proprietario);
    ScriviI32Le(rec, 8, secondoProprietario);
    const qsizetype inizio = static_cast<qsizetype>(k) * LungPezzoCatena;
    const int n = static_cast<int>(std::min<qsizetype>(LungPezzoCatena, byte.size() - inizio));
    rec[12] = static_cast<char>(k + 1);
    rec[13] = static_cast<char>(n);
    std::memcpy(rec + 14, byte.constData() + inizio, static_cast<size_t>(n));
    if (!file.Scrivi(dove, rec)) return false;
    if (k == 0) primoScritto = dove;
    precedente = dove;
  }
  // Set at the end, so a failure above leaves the link passed in as it was.
  primo = primoScritto;
  return true;
}

}  // namespace

QByteArray LeggiTestoCatenaByte(FileStringheDoc& stringhe, std::int32_t primo,
                                std::int32_t proprietario, std::int32_t secondoProprietario,
                                bool* danneggiata) {
  if (!RecordValido(primo)) return QByteArray();
  ConservaRisultatoIO conserva;
  SessioneFileRecord* file = stringhe.Apri(false);
  if (file == nullptr) {
    // With a flag given, damage is told through it and no message is shown; without one the person
    // is told. The flag is raised but not lowered, so the caller sets it to false beforehand.
    if (danneggiata) {
      *danneggiata = true;
    } else {
      MostraErrore(QStringLiteral("File [") + stringhe.Percorso() +
                   QStringLiteral("] non trovato (Load)"));
    }
    return QByteArray();
  }
  bool errore = false;
  const QByteArray testo = LeggiCatena(*file, primo, proprietario, secondoProprietario, errore);
  platform::LeggiRisultatoIO();
  if (errore && danneggiata) {
    *danneggiata = true;
  } else if (errore) {
    MostraErrore(QStringLiteral("Nella lettura dei dati del doc n. ") +
                 QString::number(proprietario) + QStringLiteral(" [") + stringhe.Percorso() +
                 QLatin1Char(']'));
  }
  return testo;
}

bool ScriviTestoCatenaByte(FileStringheDoc& stringhe, std::int32_t& primo,
                           std::int32_t proprietario, std::int32_t secondoProprietario,
                           QByteArrayView byte) {
  if (TestoByteVuoto(byte)) {
    primo = 0;
    return true;
  }
  SessioneFileRecord* file = stringhe.Apri();
  if (file == nullptr || !ScriviCatena(*file, primo, proprietario, secondoProprietario, byte)) {
    // A link of 0 with a false result means that no usable chain was made, so the caller must not
    // store it over a good one. On success the pieces are still only held, and ScriviTenuti has to
    // follow.
    primo = 0;
    return false;
  }
  return true;
}

QString LeggiTestoCatena(std::int32_t primo, std::int32_t proprietario,
                         std::int32_t secondoProprietario, const QString& nomeFile,
                         bool* danneggiata) {
  if (!RecordValido(primo)) return QString();
  FileStringheDoc stringhe(nomeFile, false);
  const QByteArray byte =
      LeggiTestoCatenaByte(stringhe, primo, proprietario, secondoProprietario, danneggiata);
  stringhe.Chiudi();
  return platform::DaWindows1252(byte);
}

bool ScriviTestoCatena(std::int32_t& primo, std::int32_t proprietario,
                       std::int32_t secondoProprietario, const QString& nomeFile,
                       const QString& testo) {
  if (testo.trimmed().isEmpty()) {
    primo = 0;
    return true;
  }
  FileStringheDoc stringhe(nomeFile, true);
  SessioneFileRecord* file = stringhe.Apri();
  if (file == nullptr) return false;
  // Works on a copy: primo changes once the pieces are written and the file is closed without
  // error. Both calls below stand before ok, so the file is closed after a failure as well.
  std::int32_t nuovo = primo;
  bool ok =
      ScriviCatena(*file, nuovo, proprietario, secondoProprietario, platform::AWindows1252(testo));
  ok = stringhe.ScriviTenuti() && ok;
  ok = stringhe.Chiudi() && ok;
  if (ok) primo = nuovo;
  return ok;
}

bool ScriviTestoCatenaOpz(std::int32_t& primo, std::int32_t proprietario,
                          std::int32_t secondoProprietario, const QString& nomeFile,
                          const QString& testo) {
  const bool ok = ScriviTestoCatena(primo, proprietario, secondoProprietario, nomeFile, testo);
  // Unlike ScriviTestoCatena, which keeps the old link when the write fails, this gives 0 then.
  if (!ok || testo.trimmed().isEmpty()) primo = 0;
  return ok;
}

std::int32_t TimbroStoricoRighe(const QDateTime& quando) {
  return TimbroStoricoRighe(quando.date(), quando.time().msecsSinceStartOfDay());
}

std::int32_t TimbroStoricoRighe(const QDate& d, int msGiorno) {
  const int k = CodificaData(d.day(), d.month(), d.year());
  // The bounds keep the stamp within 32 bits: the day count stays below 200200, and 200200 * 9000
  // is 1801800000. Outside them the date code is returned as it is, without the time.
  if (k > 1000000 && k < 1200200) {
    const double frazione = msGiorno / 86400000.0;
    // With k 1045000 at noon: (0.5 + 1045000 - 1000000) * 9000 = 405004500, returned as
    // -405004500. A step is 86400 / 9000 = 9.6 seconds, so two moments closer than that can get
    // the same stamp.
    return -static_cast<std::int32_t>(std::llround((frazione + k - 1000000) * 9000.0));
  }
  return k;
}

}  // namespace qo
