/*
 * Derives the progressives used for electronic invoices from a document's year, series and number,
 * and records file names in a shared archive so that two documents do not take the same one
 * unnoticed. ProgressivoInvioFE puts three check characters, computed from the sender's
 * identifier, before the result of ProgressivoNomeFileFE. RegistraNomeFileFE works under the
 * archive's named lock and can reuse the records a batch has already read, provided the file has
 * not changed since. The remaining functions handle output marks, the SdI data text, nature codes
 * and the recognition of simplified invoices.
 */
#include "documents/store/einvoice_file_names.h"

#include "documents/store/document.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QFile>

#include <sys/stat.h>

namespace qo {

// Names both the file in the archives folder and the lock that protects it, so all stations must
// agree on it.
const QString NomeFileNumDocPA = QStringLiteral("NumDocPA.Arc");

namespace {

QChar CifraBase36(int n) {
  return n < 10 ? QChar(u'0' + n) : QChar(u'A' + (n - 10));
}

// Values of the odd positions of the tax code's check character, for 0-9 and A-Z.
constexpr int kDispari[36] = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 1,  0,
                              5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18, 20,
                              11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

}  // namespace

// Fixed layout, low byte first: year at 0, number at 2, series at 6, name length at 7, name from
// 8. Year 2024 (0x07E8) is stored as E8 07. DecodificaRecNumDocPA must mirror any change.
QByteArray CodificaRecNumDocPA(const RecNumDocPA& rec) {
  QByteArray b(LunghezzaRecNumDocPA, '\0');
  b[0] = static_cast<char>(rec.anno & 0xFF);
  b[1] = static_cast<char>(rec.anno >> 8);
  const auto n = static_cast<std::uint32_t>(rec.numero);
  for (int i = 0; i < 4; ++i) b[2 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  b[6] = static_cast<char>(rec.serie);
  const QByteArray nome = platform::AWindows1252(rec.nome).left(MaxCaratteriNomeNumDocPA);
  b[7] = static_cast<char>(nome.size());
  // Replaces as many bytes as it inserts, so the record keeps its length and the rest of the name
  // field stays zero.
  b.replace(8, nome.size(), nome);
  return b;
}

RecNumDocPA DecodificaRecNumDocPA(const QByteArray& dati) {
  RecNumDocPA r;
  // Data shorter than a record gives a default record instead of reading past its end.
  if (dati.size() < LunghezzaRecNumDocPA) return r;
  const auto* u = reinterpret_cast<const unsigned char*>(dati.constData());
  r.anno = static_cast<std::uint16_t>(u[0] | (u[1] << 8));
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(u[2 + i]) << (8 * i);
  r.numero = static_cast<std::int32_t>(n);
  r.serie = u[6];
  // The stored length is capped at the field's size, so a damaged length byte cannot carry the
  // read beyond the name.
  const int lunghezza = std::min<int>(u[7], MaxCaratteriNomeNumDocPA);
  r.nome = platform::DaWindows1252(dati.constData() + 8, lunghezza);
  return r;
}

QString ProgressivoNomeFileFE(int anno, int serie, std::int32_t numDoc, std::int32_t numFatt,
                              int invio) {
  std::int64_t y = anno;
  // From the second sending on, the year is shifted to reach another block: for 2024, sending 2
  // counts as 2058, block 52 instead of 18. Values 0 and 1 leave the year alone.
  if (invio > 1) y = y + 36 - invio;
  // The double remainder stays within 0-58 even for a negative year. Each year gets a block of one
  // million, and 59 million is below 36^5 (60466176), so five digits suffice. From 2019 a block
  // holds 12 series of 83330 numbers, before that 20 of 50000; larger numbers run into the next
  // series.
  const std::int64_t a = (((y % 59) + 59) % 59) * 1000000;
  std::int64_t v = anno >= 2019 ? a + (serie % 12) * 83330 + numDoc
                                : a + (serie % 20) * 50000 + numFatt;
  if (v < 0) v = 0;
  QString t;
  // Digits come out lowest first. Year 2024, series 1, document 123 gives 18000000 + 83330 + 123 =
  // 18083453, written "5ALRA".
  for (int i = 0; i < 5; ++i) {
    t += CifraBase36(static_cast<int>(v % 36));
    v /= 36;
  }
  return t;
}

// Weighs the characters by position and reduces the sum modulo 10. For "123": 1 in an odd place
// gives 0, 2 in an even place gives 2, 3 in an odd place gives 7, so the result is "9". Blank text
// or a character outside 0-9 and A-Z, lower case included, gives "*".
QChar CifraControlloTesto(const QString& testo) {
  if (TestoVuoto(testo)) return QLatin1Char('*');
  int somma = 0;
  for (int i = 0; i < testo.size(); ++i) {
    const QChar c = testo[i];
    int indice;  // 0-9 digits, 10-35 letters
    if (c >= u'0' && c <= u'9')
      indice = c.unicode() - u'0';
    else if (c >= u'A' && c <= u'Z')
      indice = 10 + (c.unicode() - u'A');
    else
      return QLatin1Char('*');
    const bool dispari = (i % 2) == 0;  // positions counted from 1
    if (dispari)
      somma += kDispari[indice];
    else
      somma += indice < 10 ? indice : indice - 10;
  }
  return QChar(u'0' + somma % 10);
}

QString ProgressivoInvioFE(const QString& identificativo, int anno, int serie,
                           std::int32_t numDoc, std::int32_t numFatt) {
  const QString progressivo = ProgressivoNomeFileFE(anno, serie, numDoc, numFatt, 0);
  // The identifier is doubled until it has at least 10 characters, so that all three slices below
  // have something to check; an empty one gets no prefix.
  QString t = identificativo.trimmed();
  if (t.isEmpty()) return progressivo;
  while (t.size() < 10) t += t;
  // For "12345678901" the slices "123", "4567" and "8901" give "960", followed by the
  // five-character progressive.
  return QString(CifraControlloTesto(t.mid(0, 3))) + CifraControlloTesto(t.mid(3, 4)) +
         CifraControlloTesto(t.mid(7, 30)) + progressivo;
}

namespace {

// The open file's identity and times, in the form NomiFileFELetti keeps them.
bool LeggiStatoNumDocPA(platform::FileDati& f, NomiFileFELetti& s) {
  // Asks the open descriptor rather than the path, so the answer concerns the very file being read
  // and written.
  struct stat dati {};
  if (f.Descrittore() < 0 || ::fstat(f.Descrittore(), &dati) != 0) return false;
  s.dispositivo = static_cast<quint64>(dati.st_dev);
  s.inode = static_cast<quint64>(dati.st_ino);
  s.dimensione = static_cast<qint64>(dati.st_size);
  s.modificaNs = qint64(dati.st_mtim.tv_sec) * 1000000000 + dati.st_mtim.tv_nsec;
  s.cambioNs = qint64(dati.st_ctim.tv_sec) * 1000000000 + dati.st_ctim.tv_nsec;
  return true;
}

// Keeps the first position of a repeated name. The record must already be in the list, and the key
// is trimmed and upper-cased like the name being looked up.
void IndicizzaNumDocPA(NomiFileFELetti& s, qint64 i) {
  const QString nome = s.record[std::size_t(i)].nome.trimmed().toUpper();
  if (!s.primoConNome.contains(nome)) s.primoConNome.insert(nome, i);
}

}  // namespace

// False means that the lock was not obtained or that the person declined a duplicate name. An
// empty name is accepted without touching the archive.
bool RegistraNomeFileFE(const QString& nomeFile, int anno, std::int32_t numero, int serie,
                        NomiFileFELetti* letti) {
  const QString nome = nomeFile.trimmed().toUpper();
  if (nome.isEmpty()) return true;
  const QString percorso = PercorsoArchivi(NomeFileNumDocPA);
  // The archive is read and appended under its named lock: without it two stations could
  // both find a name free and both take it.
  if (!BloccaArchivio(NomeFileNumDocPA, QStringLiteral("dei nomi dei file xml"))) return false;
  bool esito = true;
  {
    // The enclosing block destroys the file object before the lock is released below.
    platform::FileDati f;
    bool aperto = false;
    // Three attempts, the first immediate, to get past a brief hold on the file by someone else.
    for (double attesa : {0.0, 0.036, 0.072}) {
      if (attesa > 0) AttendiSecondi(attesa);
      aperto = platform::EsisteFile(percorso) &&
               f.Apri(percorso, platform::FileDati::Modo::LetturaScrittura);
      ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorso);
      if (aperto) break;
    }
    // A missing archive is created empty; one that exists but does not open is never
    // emptied (that would lose every name recorded): the name is then accepted unrecorded.
    if (!aperto && !platform::EsisteFile(percorso)) {
      aperto = f.Apri(percorso, platform::FileDati::Modo::Crea);
      ControllaIOScrittura(QStringLiteral("SalvaIn"));
    }
    if (aperto) {
      // The records as the batch kept them, when the file is still the one it last saw;
      // otherwise read whole.
      NomiFileFELetti proprio;
      NomiFileFELetti& s = letti != nullptr ? *letti : proprio;
      NomiFileFELetti ora;
      const bool conStato = LeggiStatoNumDocPA(f, ora);
      // All five values must match. The change time is compared too because a modification time
      // can be set back, as some copies do.
      const bool tenuti = s.valido && conStato && ora.dispositivo == s.dispositivo &&
                          ora.inode == s.inode && ora.dimensione == s.dimensione &&
                          ora.modificaNs == s.modificaNs && ora.cambioNs == s.cambioNs;
      if (!tenuti) {
        // Whole records only: the division ignores an incomplete one at the end.
        const qint64 n = f.Dimensione() / LunghezzaRecNumDocPA;
        QByteArray tutto;
        if (n > 0) f.Leggi(0, n * LunghezzaRecNumDocPA, tutto);
        const bool letto = ControllaIOLettura(percorso);
        // These times were taken before the read, so a later change to the file shows up as a
        // difference at the next call.
        s = std::move(ora);
        s.record.clear();
        s.primoConNome.clear();
        for (qint64 i = 0; i * LunghezzaRecNumDocPA + LunghezzaRecNumDocPA <= tutto.size(); ++i) {
          // fromRawData does not copy the bytes; this works because each record is decoded at
          // once, while the buffer is still alive.
          s.record.push_back(DecodificaRecNumDocPA(QByteArray::fromRawData(
              tutto.constData() + i * LunghezzaRecNumDocPA, LunghezzaRecNumDocPA)));
          IndicizzaNumDocPA(s, i);
        }
        // Kept for the next call only when the whole file was read as it is.
        s.valido =
            conStato && letto && qint64(s.record.size()) == s.dimensione / LunghezzaRecNumDocPA;
      }
      const qint64 n = qint64(s.record.size());
      RecNumDocPA nuovo{static_cast<std::uint16_t>(anno), numero, static_cast<std::uint8_t>(serie),
                        nome};
      // Three outcomes: an unknown name is appended, a name held by the same document needs no
      // write, and a name held by another document is put to the person.
      const auto trovato = s.primoConNome.constFind(nome);
      bool tentato = false, scritto = false;
      if (trovato == s.primoConNome.constEnd()) {
        tentato = true;
        scritto = f.Scrivi(n * LunghezzaRecNumDocPA, CodificaRecNumDocPA(nuovo));
        ControllaIOScrittura(QStringLiteral("SalvaIn ") + percorso);
        if (scritto) {
          s.record.push_back(nuovo);
          IndicizzaNumDocPA(s, n);
        }
      } else {
        const RecNumDocPA& esistente = s.record[std::size_t(*trovato)];
        // The year is compared after narrowing to 16 bits, the width in which the archive stores
        // it.
        if (esistente.anno != nuovo.anno || esistente.numero != numero ||
            esistente.serie != nuovo.serie) {
          const QString domanda =
              QStringLiteral("Nome file duplicato: ") + nome + QStringLiteral(" (anno ") +
              QString::number(esistente.anno) + QStringLiteral(" N. doc. ") +
              QString::number(esistente.numero) + QLatin1Char('/') +
              LetteraBollettario(esistente.serie) +
              QStringLiteral("). Confermi comunque la creazione del documento in Xml.");
          if (ConfermaTradotto(domanda)) {
            // The record is overwritten in place, so the name passes to the new document and the
            // index by name stays valid.
            const qint64 i = *trovato;
            tentato = true;
            scritto = f.Scrivi(i * LunghezzaRecNumDocPA, CodificaRecNumDocPA(nuovo));
            ControllaIOScrittura(QStringLiteral("SalvaIn ") + percorso);
            if (scritto) s.record[std::size_t(i)] = nuovo;
          } else {
            esito = false;
          }
        }
      }
      // After a write the file is what the batch keeps only when the write went through and
      // its new times are known; otherwise the next call reads it again. (A record written
      // over in place by another station keeps the size, but follows a question put to its
      // person: its time of change is always later than the one kept here.)
      if (tentato) s.valido = scritto && s.valido && LeggiStatoNumDocPA(f, s);
      f.Chiudi();
      // A write error may surface only on closing; the kept records are then dropped and read
      // again next time.
      if (!ControllaIOScrittura()) s.valido = false;
    }
  }
  // Reached on every path after the lock is taken; a new early return above would have to release
  // it as well.
  SbloccaArchivio(NomeFileNumDocPA);
  return esito;
}

// The caller's flag is raised on a change but never lowered, so it can collect the outcome of
// several calls.
void ImpostaStatoUscita(Rec_TestFatt2v& testata, int bit, bool& cambiato) {
  const std::uint8_t prima = testata.StampatoDoc3;
  std::uint8_t dopo = prima & 0x0F;
  if (bit >= 1 && bit <= 4) dopo |= static_cast<std::uint8_t>(1u << (bit - 1));
  testata.StampatoDoc3 = dopo;
  if (dopo != prima) cambiato = true;
}

// The order is fixed: version marker, ten texts, lock mark. The marker must stay one that
// ControllaVersioneSdi accepts.
QString ComponiDatiSdi(const QString (&testi)[10], bool bloccato) {
  QString t = FormattaCampo(QStringLiteral("^1"));
  for (const QString& s : testi) t += FormattaCampo(s);
  t += FormattaCampo(bloccato ? QStringLiteral("S") : QString());
  return t;
}

bool ControllaVersioneSdi(const QString& marcatore) {
  // Data without a marker is accepted as well as the current version; any other marker is reported
  // and refused.
  if (marcatore.isEmpty() || marcatore == QLatin1String("^1")) return true;
  ErroreTradotto(QStringLiteral("Versione Dati SdI della Fattura Elettronica errata"));
  return false;
}

int CodiceNaturaDaTesto(const QString& testo) {
  const QString t = testo.trimmed().toUpper();
  // Only the digit after N counts: "N4" gives -14, and "n2.1" gives -12 just like "N2". Other
  // texts give 0.
  if (t.size() >= 2 && t[0] == u'N' && t[1] >= u'1' && t[1] <= u'7')
    return -(10 + (t[1].unicode() - u'0'));
  return 0;
}

bool FileFESemplificata(const QString& percorso) {
  if (TestoVuoto(percorso)) return false;
  QFile f(platform::TrovaPercorso(percorso));
  if (!f.open(QIODevice::ReadOnly)) return false;
  // Looks at the first 16 lines at most, 1500 characters of each, so a large file is not searched
  // to its end. Lines are upper-cased, hence the markers below must be in capitals.
  for (int i = 0; i < 16 && !f.atEnd(); ++i) {
    const QString riga =
        platform::DaWindows1252(f.readLine()).left(1500).toUpper();
    if (riga.contains(QLatin1String("FATTURAELETTRONICASEMPLIFICATA")) ||
        riga.contains(QLatin1String("FATTURASEMPLIFICATA")) ||
        riga.contains(QLatin1String(">FSM10<")))
      return true;
  }
  return false;
}

QString NomeFileFatturaXml(const Rec_TestFatt2v& testata, int anno) {
  QString t = QStringLiteral("Fat_") + testata.ALFN_FATT2 + QLatin1Char('_') +
              QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'));
  // A slash would act as a folder separator: number "12/A" of 2024 becomes "Fat_12_A_2024".
  t.replace(QLatin1Char('/'), QLatin1Char('_'));
  return SoloStampabili(t);
}

}  // namespace qo
