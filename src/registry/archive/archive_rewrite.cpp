#include "registry/archive/archive_rewrite.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_record_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <vector>

namespace qo {

namespace {

// Bytes gathered before each write of the new file.
constexpr qint64 BloccoScrittura = 1 << 20;

// Writes the new record file under a temporary name, keeps a copy of the old one and
// swaps the new one in. Runs under the archive's exclusive slot. On success nuoviNumeri
// holds the new record number of each element in list order; on failure nothing on disk
// has changed (a temporary file left by the attempt is removed).
bool ScriviNuovoFile(RecArchivio* archivio, const QString& estensione,
                     std::vector<int>& nuoviNumeri) {
  const int classe = archivio->TP_ARC;
  const int dimensione = DimensioneRecord(classe);
  const QString percorso = platform::TrovaPercorso(
      PercorsoCompleto(DirArchivi, archivio->NOME_ARCH7 + QStringLiteral(".A1R")));
  const QFileInfo info(percorso);
  const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
  const QString temporaneo = percorso + QStringLiteral(".nuovo");
  const QString copia = base + QLatin1Char('.') + estensione;
  if (dimensione <= 0) return false;

  platform::FileDati vecchio;
  if (!vecchio.Apri(percorso, platform::FileDati::Modo::Lettura)) {
    ControllaIOLettura(QStringLiteral("RiscriviArchivio >>> ") + percorso);
    return false;
  }
  const qint64 numeroRecord = vecchio.Dimensione() / dimensione;
  platform::FileDati nuovo;
  if (!nuovo.Apri(temporaneo, platform::FileDati::Modo::Crea)) {
    ControllaIOScrittura(QStringLiteral("RiscriviArchivio >>> ") + temporaneo);
    return false;
  }

  bool ok = true;
  qint64 scritti = 0;
  QByteArray buffer;
  auto scarica = [&]() {
    if (ok && !buffer.isEmpty() && !nuovo.Scrivi((scritti * dimensione) - buffer.size(), buffer))
      ok = false;
    buffer.clear();
  };
  // Copies record numero of the old file; codice < 0 keeps the stored code.
  auto copia_record = [&](qint64 numero, std::int32_t codice, bool soloVivo) {
    QByteArray dati;
    std::int32_t memorizzato = 0;
    char stato = 0;
    QString testo;
    bool lunghezzeErrate = false;
    if (!vecchio.Leggi(numero * dimensione, dimensione, dati) ||
        !ScomponiRecordArchivio(classe, dati, memorizzato, stato, testo, lunghezzeErrate)) {
      ok = false;
      return;
    }
    if (soloVivo && stato == StatoRecordCancellato) return;
    buffer += ComponiRecordArchivio(classe, codice < 0 ? memorizzato : codice, stato, testo);
    ++scritti;
    if (buffer.size() >= BloccoScrittura) scarica();
  };

  // The elements' records, in list order, with their internal codes.
  std::vector<bool> usati(std::size_t(numeroRecord), false);
  nuoviNumeri.clear();
  for (const ELEM* e = archivio->PE; ok && e != nullptr; e = e->Psucc) {
    if (e->NUM_REC < 0 || e->NUM_REC >= numeroRecord || usati[std::size_t(e->NUM_REC)]) {
      ScriviLog(1,
                QStringLiteral("Errore su RiscriviArchivio: ") + archivio->NOME_ARCH7 +
                    QStringLiteral(" rec Num: ") + QString::number(e->NUM_REC),
                84);
      ok = false;
      break;
    }
    usati[std::size_t(e->NUM_REC)] = true;
    nuoviNumeri.push_back(int(scritti));
    copia_record(e->NUM_REC, e->CodiceInt, false);
  }
  // Live records that no element refers to: another workstation appended them after
  // this list was loaded; they are kept.
  for (qint64 n = 0; ok && n < numeroRecord; ++n)
    if (!usati[std::size_t(n)]) copia_record(n, -1, true);
  scarica();
  ok = ok && nuovo.Svuota() && nuovo.Dimensione() == scritti * dimensione;
  nuovo.Chiudi();
  vecchio.Chiudi();
  if (!ok) {
    ControllaIOScrittura(QStringLiteral("RiscriviArchivio >>> ") + temporaneo);
    QFile::remove(temporaneo);
    return false;
  }

  // The backup copy replaces an older one of the same extension; the record file itself
  // is only ever replaced whole, by the rename.
  QFile::remove(copia);
  if (!QFile::copy(percorso, copia) || !platform::SostituisciConRinomina(temporaneo, percorso)) {
    platform::ImpostaRisultatoIO(platform::IO_ERRORE_SCRITTURA);
    ControllaIOScrittura(QStringLiteral("RiscriviArchivio >>> ") + percorso);
    QFile::remove(temporaneo);
    return false;
  }
  return true;
}

}  // namespace

QString EstensioneCopiaRiscrittura(int valore) {
  return valore <= 0 ? QStringLiteral("Sr") : QStringLiteral("Sr") + QString::number(valore);
}

bool RiscriviArchivio(RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  // While the program closes by itself the copy of the records would be skipped and the
  // archive left empty: nothing is rewritten then.
  if (ChiusuraForzataOk) return false;
  if (archivio->PE == nullptr &&
      !ConfermaTradotto(QStringLiteral("L'archivio non ha elementi; confermi aggiornamento")))
    return false;
  const QString estensione =
      EstensioneCopiaRiscrittura(int(QRandomGenerator::global()->bounded(9)));
  if (archivio->NUM_APRI > 0) {
    ScriviErroreDebug(QStringLiteral("@02 Crea Arch"), archivio->NUM_APRI);
    LogErroreApertura(archivio, QStringLiteral("RiscriviArchivio"));
    archivio->NUM_APRI = 1;
    ChiudiArchivio(archivio);
  }

  bool risultato = false;
  const int slot = SlotMultiUtArchivio(archivio);
  if (BloccaFileMultiUt(slot, false) != 0) {
    ErroreConSuffisso(QStringLiteral("Impossibile salvare l'archivio "), archivio->NOME_ARCH7);
  } else {
    std::vector<int> nuoviNumeri;
    {
      platform::CursoreAttesaGuardia attesa;
      risultato = ScriviNuovoFile(archivio, estensione, nuoviNumeri);
    }
    if (risultato) {
      std::size_t i = 0;
      for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) e->NUM_REC = nuoviNumeri[i++];
      archivio->DAT.ArchModifOk = true;
    } else {
      ErroreConSuffisso(QStringLiteral("Impossibile salvare l'archivio "), archivio->NOME_ARCH7);
    }
    // The other workstations learn of the new record numbers only when the file changed.
    SbloccaFileMultiUt(slot, risultato, false);
  }
  ScriviLog(1, QStringLiteral("Salvato l'archivio ") + archivio->NOME_ARCH7, 40);
  return risultato;
}

void RiscriviArchivioConferma(RecArchivio* archivio) {
  if (archivio == nullptr || (ModoRete && !PostazioneServer)) return;
  if (!ConfermaTreParti(QStringLiteral("Riscrivo l’archivio "), archivio->DAT.NomeFArchivio7,
                        QStringLiteral(" eliminando i cancellati. Uscire dal programma dalle "
                                       "altre postazioni. Posso procedere")))
    return;
  if (RiscriviArchivio(archivio)) MostraTradotto(QStringLiteral("Riscrittura terminata"));
}

}  // namespace qo
