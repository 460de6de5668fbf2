/*
 * Walks one year's journal record by record in stored order. Successivo refills a block when the
 * last one is used up and decodes the fixed numeric part; Testi then decodes the texts of that
 * same record on demand. Because corrente_ points into blocco_, Testi needs a successful
 * Successivo before it and must run before the next one.
 */
#include "analysis/warehouse_journal/journal_reading.h"

#include "foundation/text/text_utils.h"
#include "platform/codepage.h"

#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace qo {

namespace {

constexpr qsizetype RecordPerBloccoAnalisi = 4096;
constexpr int InizioTestiPnota = 74;
constexpr int LunghezzaTestiPnota = 255;

template <class T>
T LeggiLE(const char* p) {
  return qFromLittleEndian<T>(p);
}

}  // namespace

// Integer division ignores an incomplete record at the end of the file, as Successivo does.
qint64 RecordPnotaAnalisi(int anno) {
  return QFileInfo(NomeFilePnotaMag(anno, false)).size() / DimRecPnotaMag;
}

bool LetturaPnotaAnalisi::Apri(int anno) {
  Chiudi();
  if (!ApriPnotaMag(anno, true, false)) return false;
  anno_ = anno;
  aperto_ = true;
  posizione_ = DimRecPnotaMag;  // past the header record
  // Equal counters make the first Successivo load a block.
  inBlocco_ = usati_ = 0;
  // The header counts as read, so that the final count is comparable with RecordPnotaAnalisi.
  letti_ = 1;
  return true;
}

void LetturaPnotaAnalisi::Chiudi() {
  // The guard lets the destructor run after an explicit Chiudi without releasing the slot twice.
  if (!aperto_) return;
  ChiudiPnot(anno_);
  aperto_ = false;
}

bool LetturaPnotaAnalisi::Successivo(REC_PNOT2v& r) {
  if (!aperto_) return false;
  if (usati_ >= inBlocco_) {
    blocco_.resize(RecordPerBloccoAnalisi * DimRecPnotaMag);
    const qint64 letti = FilePnotaMag.LeggiFino(posizione_, blocco_.data(), blocco_.size());
    if (letti < DimRecPnotaMag) return false;
    inBlocco_ = static_cast<qsizetype>(letti / DimRecPnotaMag);
    usati_ = 0;
    // Moves on by whole records only: a record cut off at the end of the block is read again from
    // its start by the next refill.
    posizione_ += inBlocco_ * DimRecPnotaMag;
  }
  const char* b = blocco_.constData() + usati_ * DimRecPnotaMag;
  corrente_ = b;
  ++usati_;
  ++letti_;
  r.NumPN = LeggiLE<int32_t>(b);
  r.TpMovPN = LeggiLE<uint16_t>(b + 4);
  r.PNG = LeggiLE<uint16_t>(b + 6);
  r.PNM = LeggiLE<uint16_t>(b + 8);
  r.PNA = LeggiLE<uint16_t>(b + 10);
  double d[4];
  for (int i = 0; i < 4; ++i) {
    // The bits go through an integer so that the byte order is settled before they are viewed as a
    // double.
    const quint64 bit = LeggiLE<quint64>(b + 12 + 8 * i);
    std::memcpy(&d[i], &bit, sizeof bit);
  }
  r.QTA = d[0];
  r.PnImporto = d[1];
  r.PnCosto = d[2];
  r.PnSconto = d[3];
  r.PnCodProd1 = LeggiLE<int32_t>(b + 44);
  r.PnCodProd2 = LeggiLE<int32_t>(b + 48);
  r.PnCodProd3 = LeggiLE<int32_t>(b + 52);
  r.PnCodProd0 = LeggiLE<int32_t>(b + 56);
  r.PnCodCli1 = LeggiLE<int32_t>(b + 60);
  r.PnCodCli2 = LeggiLE<int32_t>(b + 64);
  r.PnCodCli3 = LeggiLE<int32_t>(b + 68);
  r.PnNuovoCli = b[72] != 0;
  return true;
}

QString LetturaPnotaAnalisi::Testo(const char* inizio, qsizetype n) {
  const QByteArray chiave = QByteArray::fromRawData(inizio, n);
  const auto trovato = testi_.constFind(chiave);
  if (trovato != testi_.constEnd()) return trovato.value();
  // As the journal's own reader gives it: decoded and cleaned of outer blanks.
  const QString testo = PulisciTesto(platform::DaWindows1252(inizio, n));
  // The lookup key only borrows the block's bytes; the stored key must be its own copy, since the
  // next refill overwrites them.
  testi_.insert(QByteArray(inizio, n), testo);
  return testo;
}

void LetturaPnotaAnalisi::Testi(REC_PNOT2v& r) {
  const char* b = corrente_;
  // The length byte is taken as unsigned, otherwise a length of 200 would turn negative.
  const qsizetype n = std::min<qsizetype>(static_cast<unsigned char>(b[73]), LunghezzaTestiPnota);
  const char* p = b + InizioTestiPnota;
  const char* fine = p + n;
  // The fields in their stored order, each ended by "~" (the last may run to the end).
  QString* campi[9] = {&r.CodArt3, nullptr,   nullptr, nullptr,  &r.ForCli,
                       &r.PnCitta, &r.PnProv, nullptr, &r.PnZona};
  QString* descrizione = &r.Descr3;
  campi[1] = descrizione;
  for (int i = 0; i < 9; ++i) {
    const char* tilde =
        p < fine ? static_cast<const char*>(std::memchr(p, '~', fine - p)) : nullptr;
    const char* fineCampo = tilde ? tilde : fine;
    if (campi[i]) *campi[i] = p < fine ? Testo(p, fineCampo - p) : QString();
    p = tilde ? tilde + 1 : fine;
  }
  r.UM.clear();
  r.nBolFat.clear();
  r.PnCap.clear();
}

}  // namespace qo
