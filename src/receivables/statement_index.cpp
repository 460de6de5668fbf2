#include "receivables/statement_index.h"

#include "receivables/statements_ledger.h"

#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qo {

namespace {

using platform::FileDati;

bool Presente(std::int32_t link) {
  return link >= 0 && link < NessunRecordEC;
}

// Renames the file to the extension, an existing file of that name deleted first.
bool RinominaInCopia(const QString& percorso, const QString& copia) {
  if (!platform::EsisteFile(percorso)) return false;
  return platform::SostituisciConRinomina(platform::TrovaPercorso(percorso), copia);
}

// Appends to scritti, renumbered from its size, the chain of movements that starts at link in
// a file of records of the given size. visti is shared by every chain of one copy: each record
// is read at most once, so a loop or two chains sharing records end the copy there. False when
// a record could not be read.
bool CopiaCatenaMovimenti(FileDati& file, qint64 dimensione, std::int32_t link,
                          bool (*decodifica)(const QByteArray&, FileRec_EstrConto&),
                          std::vector<bool>& visti, QByteArray& scritti) {
  const qint64 numRec = static_cast<qint64>(visti.size());
  const auto daCopiare = [&](std::int32_t n) {
    return Presente(n) && n < numRec && !visti[static_cast<size_t>(n)];
  };
  QByteArray dati;
  while (daCopiare(link)) {
    visti[static_cast<size_t>(link)] = true;
    FileRec_EstrConto rec;
    if (!file.Leggi(static_cast<qint64>(link) * dimensione, dimensione, dati) ||
        !decodifica(dati, rec))
      return false;
    link = rec.NRecSucc;
    rec.NRecSucc = daCopiare(link)
                       ? static_cast<std::int32_t>(scritti.size() / LunghezzaMovimentoEC + 1)
                       : NessunRecordEC;
    scritti += CodificaMovimentoEC(rec);
  }
  return true;
}

// Copies the statement of every element of the registry whose key is live and has movements
// from the old key and movement files (movement records of the given size, read by
// decodifica) into the new ones, each chain made contiguous, and points the elements at their
// new keys; writes both new files whole and closes all four. copiate counts the keys written.
// False when a read, a write or a close failed.
bool CopiaEstrattiConto(RecArchivio* archivio, FileDati& vecchieChiavi, FileDati& vecchiMovimenti,
                        qint64 dimensione,
                        bool (*decodifica)(const QByteArray&, FileRec_EstrConto&),
                        FileDati& nuoveChiavi, FileDati& nuoviMovimenti, int& copiate) {
  const qint64 numChiavi = vecchieChiavi.Dimensione() / LunghezzaChiaveEC;
  std::vector<bool> visti(static_cast<size_t>(vecchiMovimenti.Dimensione() / dimensione), false);
  QByteArray chiaviScritte;
  QByteArray movimentiScritti;
  bool ok = true;
  for (ELEM* e = archivio->PE; ok && e != nullptr; e = e->Psucc) {
    const std::int32_t k = e->ChiaveEstrattoConto();
    if (!Presente(k) || k >= numChiavi) continue;
    QByteArray dati;
    KEY_EstrConto chiave;
    ok = vecchieChiavi.Leggi(static_cast<qint64>(k) * LunghezzaChiaveEC, LunghezzaChiaveEC, dati) &&
         DecodificaChiaveEC(dati, chiave);
    if (!ok || chiave.Stato == StatoCancellatoEC || !Presente(chiave.PrimoMovimento)) continue;
    const qsizetype inizio = movimentiScritti.size();
    ok = CopiaCatenaMovimenti(vecchiMovimenti, dimensione, chiave.PrimoMovimento, decodifica, visti,
                              movimentiScritti);
    // A chain whose records another chain already took keeps no movement of its own.
    chiave.PrimoMovimento = movimentiScritti.size() > inizio
                                ? static_cast<std::int32_t>(inizio / LunghezzaMovimentoEC)
                                : NessunRecordEC;
    e->ImpostaChiaveEstrattoConto(
        static_cast<std::int32_t>(chiaviScritte.size() / LunghezzaChiaveEC));
    chiaviScritte += CodificaChiaveEC(chiave);
    ++copiate;
  }
  ok = ok && nuoveChiavi.ScriviRun(0, chiaviScritte.constData(), chiaviScritte.size()) &&
       nuoviMovimenti.ScriviRun(0, movimentiScritti.constData(), movimentiScritti.size());
  vecchieChiavi.Chiudi();
  vecchiMovimenti.Chiudi();
  ok = nuoveChiavi.Chiudi() && ok;
  ok = nuoviMovimenti.Chiudi() && ok;
  return ok;
}

// The live keys of a key file by element code, for each code the last of them in file order:
// one sorted array built once from the keys (no node per key), searched by halves.
class ChiaviPerCodice {
 public:
  void Riserva(std::size_t n) { voci_.reserve(n); }
  // The keys are added in file order.
  void Aggiungi(std::int32_t codice, std::int32_t chiave) { voci_.push_back({codice, chiave}); }
  // Sorts by code (keys in file order within a code) and keeps the last key of each code.
  void Ordina() {
    std::sort(voci_.begin(), voci_.end(), [](const Voce& x, const Voce& y) {
      return x.codice != y.codice ? x.codice < y.codice : x.chiave < y.chiave;
    });
    std::size_t tenute = 0;
    for (std::size_t i = 0; i < voci_.size(); ++i)
      if (i + 1 == voci_.size() || voci_[i + 1].codice != voci_[i].codice)
        voci_[tenute++] = voci_[i];
    voci_.resize(tenute);
  }
  void Svuota() { voci_.clear(); }
  bool Vuote() const { return voci_.empty(); }
  // The key of the code (below -1 once an element took it), nullptr when the code has none.
  std::int32_t* Trova(std::int32_t codice) {
    const auto v = std::lower_bound(voci_.begin(), voci_.end(), codice,
                                    [](const Voce& x, std::int32_t c) { return x.codice < c; });
    return v != voci_.end() && v->codice == codice ? &v->chiave : nullptr;
  }

 private:
  struct Voce {
    std::int32_t codice;
    std::int32_t chiave;
  };
  std::vector<Voce> voci_;
};

// The fields of the key record at dati (LunghezzaChiaveEC bytes), read in place.
std::int32_t CodiceChiaveEC(const char* dati) {
  return qFromLittleEndian<qint32>(dati);
}
char StatoChiaveEC(const char* dati) {
  return dati[8];
}

// Gives each element its key from the keys by code: the first element of a code in list order
// takes the code's key, and the code is marked taken (below -1) so that later elements of the
// same code get none. The key is held in the element itself (ImpostaChiaveEstrattoConto), so
// that a registry whose elements nearly all have a statement is not given a block of working
// values per element.
void AssegnaChiaviElementi(RecArchivio* archivio, ChiaviPerCodice& chiavePerCodice) {
  const bool nessuna = chiavePerCodice.Vuote();
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    std::int32_t* trovata = nessuna ? nullptr : chiavePerCodice.Trova(e->CodiceInt);
    if (trovata != nullptr && *trovata >= 0) {
      e->ImpostaChiaveEstrattoConto(*trovata);
      *trovata = -1 - *trovata;
    } else {
      e->ImpostaChiaveEstrattoConto(NessunRecordEC);
    }
  }
}

}  // namespace

void CaricaIndiceEstrattoConto(RecArchivio* archivio, bool compattazione, bool ripara) {
  if (archivio == nullptr) return;
  CaricaChiaviEstrattoConto(archivio, compattazione, ripara,
                            NomeFileEstrattoConto(archivio->NUMARCH, QStringLiteral("KEY")));
}

int CaricaChiaviEstrattoConto(RecArchivio* archivio, bool compattazione, bool ripara,
                              const QString& fileChiavi) {
  if (archivio == nullptr) return -1;
  const int slot = SlotMultiUtEstrattoConto(archivio);
  if (BloccaFileMultiUt(slot, !ripara) != 0) return -1;
  int cancellate = 0;
  qint64 numChiavi = 0;
  bool scritto = false;
  bool ok = true;
  // The live keys, and by element code the last of them: every key of a code goes to the
  // code's first element in list order, the last one staying. Made from the keys, not from the
  // elements: a registry of many elements with few statements costs only its walk.
  std::vector<std::int32_t> vive;
  ChiaviPerCodice chiavePerCodice;
  FileDati file;
  if (platform::EsisteFile(fileChiavi) &&
      file.Apri(fileChiavi, ripara ? FileDati::Modo::LetturaScrittura : FileDati::Modo::Lettura)) {
    numChiavi = file.Dimensione() / LunghezzaChiaveEC;
    QByteArray tutte;
    ok = file.Leggi(0, numChiavi * LunghezzaChiaveEC, tutte) &&
         tutte.size() == numChiavi * LunghezzaChiaveEC;
    if (ok) {
      if (ripara) vive.reserve(static_cast<std::size_t>(numChiavi));
      chiavePerCodice.Riserva(static_cast<std::size_t>(numChiavi));
    }
    for (qint64 i = 0; ok && i < numChiavi; ++i) {
      const char* chiave = tutte.constData() + i * LunghezzaChiaveEC;
      if (StatoChiaveEC(chiave) == StatoCancellatoEC) {
        ++cancellate;
        continue;
      }
      // Only a repair goes over the live keys again.
      if (ripara) vive.push_back(static_cast<std::int32_t>(i));
      chiavePerCodice.Aggiungi(CodiceChiaveEC(chiave), static_cast<std::int32_t>(i));
    }
    // A file that cannot be read links no element.
    if (!ok) chiavePerCodice.Svuota();
    chiavePerCodice.Ordina();
    AssegnaChiaviElementi(archivio, chiavePerCodice);
    // The keys of codes no element has are marked cancelled when repairing.
    for (std::size_t k = 0; ok && ripara && k < vive.size(); ++k) {
      const qint64 i = vive[k];
      KEY_EstrConto chiave;
      DecodificaChiaveEC(tutte.mid(i * LunghezzaChiaveEC, LunghezzaChiaveEC), chiave);
      const std::int32_t* presa = chiavePerCodice.Trova(chiave.CodiceElemento);
      if (presa != nullptr && *presa < 0) continue;
      chiave.Stato = StatoCancellatoEC;
      ok = file.Scrivi(i * LunghezzaChiaveEC, CodificaChiaveEC(chiave));
      scritto = true;
      ++cancellate;
    }
    ok = file.Chiudi() && ok;
  } else {
    AssegnaChiaviElementi(archivio, chiavePerCodice);
  }
  SbloccaFileMultiUt(slot, scritto, true);
  ControllaVariatoDaAltri(slot);
  if (!ok) {
    const int codice = platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("L'indice degli Estratti Conto non può essere letto (") +
                 platform::TestoCodiceIO(codice) + QStringLiteral("): ") + fileChiavi);
    return -1;
  }
  ControllaIOLettura(fileChiavi);
  if (compattazione && cancellate > 300 && numChiavi < 5LL * cancellate)
    CompattaEstrattiConto(archivio);
  return cancellate;
}

bool CompattaEstrattiConto(RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  const int slot = SlotMultiUtEstrattoConto(archivio);
  if (BloccaFileMultiUt(slot, false) != 0) return false;
  const int n = archivio->NUMARCH;
  const QString key = NomeFileEstrattoConto(n, QStringLiteral("KEY"));
  const QString arc = NomeFileEstrattoConto(n, QStringLiteral("ARC"));
  const QString svk = NomeFileEstrattoConto(n, QStringLiteral("SVK"));
  const QString sva = NomeFileEstrattoConto(n, QStringLiteral("SVA"));
  FileDati vecchieChiavi, vecchiMovimenti, nuoveChiavi, nuoviMovimenti;
  const bool aperti = RinominaInCopia(key, svk) && vecchieChiavi.Apri(svk, FileDati::Modo::Lettura) &&
                      nuoveChiavi.Apri(key, FileDati::Modo::Crea) && RinominaInCopia(arc, sva) &&
                      vecchiMovimenti.Apri(sva, FileDati::Modo::Lettura) &&
                      nuoviMovimenti.Apri(arc, FileDati::Modo::Crea);
  if (!aperti) {
    ControllaIOScrittura(key);
    SbloccaFileMultiUt(slot, false, false);
    return false;
  }
  int copiate = 0;
  const bool ok = CopiaEstrattiConto(archivio, vecchieChiavi, vecchiMovimenti, LunghezzaMovimentoEC,
                                     DecodificaMovimentoEC, nuoveChiavi, nuoviMovimenti, copiate);
  if (!ok) {
    // The old files are put back as they were.
    const int codice = platform::LeggiRisultatoIO();
    platform::SostituisciConRinomina(svk, key);
    platform::SostituisciConRinomina(sva, arc);
    MostraErrore(QStringLiteral("La riscrittura degli Estratti Conto non è riuscita (") +
                 platform::TestoCodiceIO(codice) + QStringLiteral("): ") + arc);
  }
  SbloccaFileMultiUt(slot, true, false);
  // After a failure the elements' key numbers are those of the files put back.
  if (!ok) CaricaChiaviEstrattoConto(archivio, false, false, key);
  return ok;
}

QString NomeFileEstrattoContoVecchio(int numero, const QString& estensione) {
  return NomeFileEstrattoConto(numero, estensione)
      .replace(QStringLiteral("EstCon_") + QString::number(numero),
               QStringLiteral("EstCon") + QString::number(numero));
}

void RipristinaEstrattiContoVecchi(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  const int n = archivio->NUMARCH;
  const auto ripristina = [n](const char* est, const char* copia) {
    const QString file = NomeFileEstrattoContoVecchio(n, QString::fromLatin1(est));
    const QString salvato = NomeFileEstrattoContoVecchio(n, QString::fromLatin1(copia));
    if (!platform::EsisteFile(file) && platform::EsisteFile(salvato))
      platform::SostituisciConRinomina(platform::TrovaPercorso(salvato), file);
  };
  ripristina("KEY", "SVK");
  ripristina("ARC", "SVA");
}

namespace {

// One movement of the previous version (151 bytes) as a current record.
bool DecodificaMovimentoVecchio(const QByteArray& b, FileRec_EstrConto& rec) {
  if (b.size() != 151) return false;
  const auto u16 = [&b](int p) { return qFromLittleEndian<quint16>(b.constData() + p); };
  const auto i32 = [&b](int p) { return qFromLittleEndian<qint32>(b.constData() + p); };
  const auto f64 = [&b](int p) {
    const quint64 bit = qFromLittleEndian<quint64>(b.constData() + p);
    double v;
    std::memcpy(&v, &bit, sizeof v);
    return v;
  };
  const auto str = [&b](int p, int max) {
    const int n = std::min(static_cast<int>(static_cast<unsigned char>(b[p])), max);
    return platform::DaWindows1252(b.constData() + p + 1, n);
  };
  Rec_EstrConto& m = rec.Mov;
  m.Giorno = u16(0);
  m.Mese = u16(2);
  m.Anno = u16(4);
  m.Note = str(6, 72);
  m.Descrizione = str(79, 15);
  m.Avere = f64(95);
  m.Dare = f64(103);
  m.NumDoc = i32(111);
  m.AnnoDoc = u16(115);
  m.Bollettario = static_cast<std::uint8_t>(b[117]);
  m.NumProgr = i32(118);
  rec.NRecSucc = i32(142);
  rec.CodiceElemento = i32(146);
  rec.Stato = b[150];
  return true;
}

}  // namespace

QString ConvertiEstrattiConto(RecArchivio* archivio, bool copie) {
  if (archivio == nullptr) return QString();
  const int n = archivio->NUMARCH;
  QString vecchiaKey = NomeFileEstrattoContoVecchio(n, QStringLiteral("KEY"));
  QString vecchioArc = NomeFileEstrattoContoVecchio(n, QStringLiteral("ARC"));
  if (!platform::EsisteFile(vecchiaKey) || !platform::EsisteFile(vecchioArc)) return QString();
  CaricaChiaviEstrattoConto(archivio, false, true, vecchiaKey);
  const int slot = SlotMultiUtEstrattoConto(archivio);
  if (BloccaFileMultiUt(slot, false) != 0) return QString();
  if (copie) {
    const QString svk = NomeFileEstrattoContoVecchio(n, QStringLiteral("SVK"));
    const QString sva = NomeFileEstrattoContoVecchio(n, QStringLiteral("SVA"));
    if (!RinominaInCopia(vecchiaKey, svk) || !RinominaInCopia(vecchioArc, sva)) {
      SbloccaFileMultiUt(slot, false, false);
      return QString();
    }
    vecchiaKey = svk;
    vecchioArc = sva;
  }
  FileDati chiaviVecchie, movimentiVecchi, nuoveChiavi, nuoviMovimenti;
  bool ok = chiaviVecchie.Apri(vecchiaKey, FileDati::Modo::Lettura) &&
            movimentiVecchi.Apri(vecchioArc, FileDati::Modo::Lettura) &&
            nuoveChiavi.Apri(NomeFileEstrattoConto(n, QStringLiteral("KEY")), FileDati::Modo::Crea) &&
            nuoviMovimenti.Apri(NomeFileEstrattoConto(n, QStringLiteral("ARC")), FileDati::Modo::Crea);
  if (!ok) {
    ControllaIOScrittura(vecchiaKey);
    SbloccaFileMultiUt(slot, false, false);
    return QString();
  }
  int copiate = 0;
  ok = CopiaEstrattiConto(archivio, chiaviVecchie, movimentiVecchi, 151, DecodificaMovimentoVecchio,
                          nuoveChiavi, nuoviMovimenti, copiate);
  SbloccaFileMultiUt(slot, true, false);
  if (!ok) {
    const int codice = platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("La conversione degli Estratti Conto non è riuscita (") +
                 platform::TestoCodiceIO(codice) + QStringLiteral("): ") + vecchioArc);
    CaricaIndiceEstrattoConto(archivio, false, false);
    return QString();
  }
  const QString resoconto = vecchiaKey + QStringLiteral("  +  ") + vecchioArc +
                            QStringLiteral(" Rec.trasformati: ") + QString::number(copiate);
  ScriviLog(LogEstrattiConto, QStringLiteral("Conversione E/C - ") + resoconto, 22);
  CaricaIndiceEstrattoConto(archivio, false, false);
  return resoconto;
}

}  // namespace qo
