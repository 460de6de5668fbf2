#include "receivables/statement_index.h"

#include "receivables/statements_ledger.h"

#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"

#include <QHash>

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
  // The first element of each code, in list order.
  QHash<std::int32_t, ELEM*> perCodice;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    e->Valori().NREC_FILE1 = NessunRecordEC;
    if (!perCodice.contains(e->CodiceInt)) perCodice.insert(e->CodiceInt, e);
  }
  int cancellate = 0;
  qint64 numChiavi = 0;
  bool scritto = false;
  bool ok = true;
  FileDati file;
  if (platform::EsisteFile(fileChiavi) &&
      file.Apri(fileChiavi, ripara ? FileDati::Modo::LetturaScrittura : FileDati::Modo::Lettura)) {
    numChiavi = file.Dimensione() / LunghezzaChiaveEC;
    QByteArray tutte;
    ok = file.Leggi(0, numChiavi * LunghezzaChiaveEC, tutte);
    for (qint64 i = 0; ok && i < numChiavi; ++i) {
      KEY_EstrConto chiave;
      DecodificaChiaveEC(tutte.mid(i * LunghezzaChiaveEC, LunghezzaChiaveEC), chiave);
      if (chiave.Stato == StatoCancellatoEC) {
        ++cancellate;
        continue;
      }
      ELEM* e = perCodice.value(chiave.CodiceElemento, nullptr);
      if (e != nullptr) {
        e->Valori().NREC_FILE1 = static_cast<std::int32_t>(i);
      } else if (ripara) {
        chiave.Stato = StatoCancellatoEC;
        ok = file.Scrivi(i * LunghezzaChiaveEC, CodificaChiaveEC(chiave));
        scritto = true;
        ++cancellate;
      }
    }
    ok = file.Chiudi() && ok;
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
  const qint64 numChiavi = vecchieChiavi.Dimensione() / LunghezzaChiaveEC;
  const qint64 numRec = vecchiMovimenti.Dimensione() / LunghezzaMovimentoEC;
  QByteArray chiaviScritte;
  QByteArray movimentiScritti;
  bool ok = true;
  for (ELEM* e = archivio->PE; ok && e != nullptr; e = e->Psucc) {
    const std::int32_t k = e->HaValori() ? e->Valori().NREC_FILE1 : NessunRecordEC;
    if (!Presente(k) || k >= numChiavi) continue;
    QByteArray dati;
    KEY_EstrConto chiave;
    ok = vecchieChiavi.Leggi(static_cast<qint64>(k) * LunghezzaChiaveEC, LunghezzaChiaveEC, dati) &&
         DecodificaChiaveEC(dati, chiave);
    if (!ok || chiave.Stato == StatoCancellatoEC || !Presente(chiave.PrimoMovimento)) continue;
    std::int32_t link = chiave.PrimoMovimento;
    chiave.PrimoMovimento = static_cast<std::int32_t>(movimentiScritti.size() / LunghezzaMovimentoEC);
    e->Valori().NREC_FILE1 = static_cast<std::int32_t>(chiaviScritte.size() / LunghezzaChiaveEC);
    chiaviScritte += CodificaChiaveEC(chiave);
    // The chain, each record read once at most: a loop ends the copy.
    std::vector<bool> visti(static_cast<size_t>(numRec), false);
    while (ok && Presente(link) && link < numRec && !visti[static_cast<size_t>(link)]) {
      visti[static_cast<size_t>(link)] = true;
      FileRec_EstrConto rec;
      ok = vecchiMovimenti.Leggi(static_cast<qint64>(link) * LunghezzaMovimentoEC,
                                 LunghezzaMovimentoEC, dati) &&
           DecodificaMovimentoEC(dati, rec);
      if (!ok) break;
      link = rec.NRecSucc;
      const bool segue = Presente(link) && link < numRec && !visti[static_cast<size_t>(link)];
      rec.NRecSucc = segue ? static_cast<std::int32_t>(movimentiScritti.size() / LunghezzaMovimentoEC + 1)
                           : NessunRecordEC;
      movimentiScritti += CodificaMovimentoEC(rec);
    }
  }
  ok = ok && nuoveChiavi.ScriviRun(0, chiaviScritte.constData(), chiaviScritte.size()) &&
       nuoviMovimenti.ScriviRun(0, movimentiScritti.constData(), movimentiScritti.size());
  vecchieChiavi.Chiudi();
  vecchiMovimenti.Chiudi();
  ok = nuoveChiavi.Chiudi() && ok;
  ok = nuoviMovimenti.Chiudi() && ok;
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

}  // namespace qo
