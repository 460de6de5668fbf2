#include "registry/archive/structure_swap.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/archive_structure.h"

#include <QFile>
#include <QFileInfo>

namespace qo {

void (*PassoScambioStruttura)(int passo) = nullptr;

void AzzeraStatoScambioStruttura() {
  PassoScambioStruttura = nullptr;
}

void SegnaPassoScambio(PassoScambio passo) {
  if (PassoScambioStruttura != nullptr) PassoScambioStruttura(passo);
}

namespace {

QString Accanto(const QString& percorso, const QString& estensione) {
  const QFileInfo info(percorso);
  return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') +
         estensione;
}

QString Cartella(const FileScambioStruttura& file) {
  return QFileInfo(file.record).absolutePath();
}

void LogScambio(const QString& testo) {
  ScriviLog(1, QStringLiteral("AggiornaStrutturaArchivio: ") + testo, 84);
}

}  // namespace

FileScambioStruttura FileScambioArchivio(const QString& nome) {
  FileScambioStruttura f;
  f.record = platform::TrovaPercorso(PercorsoCompleto(DirArchivi, nome + QStringLiteral(".A1R")));
  f.struttura = platform::TrovaPercorso(PercorsoStrutturaArchivio(nome));
  f.recordNuovo = f.record + QStringLiteral(".nuovo");
  f.strutturaNuova = f.struttura + QStringLiteral(".nuovo");
  f.copiaRecord = Accanto(f.record, QStringLiteral("SsR"));
  f.copiaStruttura = Accanto(f.struttura, QStringLiteral("SsK"));
  f.marca = Accanto(f.record, QStringLiteral("SsM"));
  return f;
}

bool ScriviMarcaScambio(const FileScambioStruttura& file, FaseScambio fase) {
  // One short line, always of the same length, written in place by one write: a program
  // stopped while the phase changes leaves the old phase or the new one. A mark stopped while
  // it was first written is empty, which names no phase: then no rename had begun.
  const QByteArray riga = QByteArray::number(int(fase)) + "\r\n";
  QFile f(file.marca);
  bool ok = f.open(QIODevice::ReadWrite | QIODevice::Unbuffered) && f.write(riga) == riga.size();
  f.close();
  ok = ok && platform::SincronizzaSuDisco(file.marca) &&
       platform::SincronizzaSuDisco(Cartella(file));
  ControllaIOScrittura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + file.marca);
  if (!ok) LogScambio(QStringLiteral("impossibile scrivere ") + file.marca);
  return ok;
}

bool CancellaMarcaScambio(const FileScambioStruttura& file) {
  return QFile::remove(file.marca) || !QFileInfo::exists(file.marca);
}

EsitoRipresaScambio RiprendiScambio(const FileScambioStruttura& file, QString& motivo) {
  if (!QFileInfo::exists(file.marca)) {
    // New files without a mark: their change stopped before its first rename.
    bool lasciati = false;
    for (const QString& nuovo : {file.recordNuovo, file.strutturaNuova}) {
      if (!QFileInfo::exists(nuovo)) continue;
      lasciati = true;
      if (!QFile::remove(nuovo)) LogScambio(QStringLiteral("impossibile cancellare ") + nuovo);
    }
    if (lasciati) LogScambio(QStringLiteral("tolti i file di una modifica non iniziata"));
    return lasciati ? EsitoRipresaScambio::Pulito : EsitoRipresaScambio::Nulla;
  }

  QByteArray dati;
  if (!platform::LeggiFileIntero(file.marca, dati)) {
    ControllaIOLettura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + file.marca);
    motivo = QStringLiteral("impossibile leggere ") + file.marca;
    return EsitoRipresaScambio::Fallito;
  }
  const int fase = dati.trimmed().toInt();
  SegnaPassoScambio(PassoMarcaLetta);

  if (fase == ScambioAvanti) {
    // Both new files were whole before the mark was written: what is left of them goes in,
    // the structure first, as the change does.
    const struct {
      const QString& nuovo;
      const QString& vecchio;
      PassoScambio passo;
    } sostituzioni[] = {{file.strutturaNuova, file.struttura, PassoRipresaStruttura},
                        {file.recordNuovo, file.record, PassoRipresaRecord}};
    for (const auto& s : sostituzioni) {
      if (QFileInfo::exists(s.nuovo) && !platform::SostituisciConRinomina(s.nuovo, s.vecchio)) {
        ControllaIOScrittura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + s.vecchio);
        motivo = QStringLiteral("impossibile sostituire ") + s.vecchio;
        return EsitoRipresaScambio::Fallito;
      }
      SegnaPassoScambio(s.passo);
    }
    platform::SincronizzaSuDisco(Cartella(file));
    platform::LeggiRisultatoIO();
    // A mark that stays asks for nothing more: both files are in place.
    if (!CancellaMarcaScambio(file))
      LogScambio(QStringLiteral("impossibile cancellare ") + file.marca);
    LogScambio(QStringLiteral("completata la modifica interrotta di ") + file.struttura);
    return EsitoRipresaScambio::Completato;
  }

  // Back, or a mark with no phase (no rename had begun): the old structure goes back in place
  // from its copy, which is whole before any mark is written; the record file was never
  // replaced.
  if (fase == ScambioIndietro) {
    QByteArray struttura;
    QString errore;
    if (!platform::LeggiFileIntero(file.copiaStruttura, struttura) ||
        !platform::SalvaFileIntero(file.struttura, struttura, &errore)) {
      ControllaIOScrittura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + file.struttura);
      motivo = QStringLiteral("impossibile ripristinare ") + file.struttura +
               QStringLiteral(" da ") + file.copiaStruttura;
      return EsitoRipresaScambio::Fallito;
    }
    SegnaPassoScambio(PassoStrutturaRipristinata);
  }
  for (const QString& nuovo : {file.recordNuovo, file.strutturaNuova})
    if (QFileInfo::exists(nuovo) && !QFile::remove(nuovo))
      LogScambio(QStringLiteral("impossibile cancellare ") + nuovo);
  platform::SincronizzaSuDisco(Cartella(file));
  platform::LeggiRisultatoIO();
  SegnaPassoScambio(PassoNuoviTolti);
  // A mark left now asks again for what is already done.
  if (!CancellaMarcaScambio(file))
    LogScambio(QStringLiteral("impossibile cancellare ") + file.marca);
  LogScambio(QStringLiteral("annullata la modifica interrotta di ") + file.struttura);
  return EsitoRipresaScambio::Annullato;
}

bool AnnullaScambio(const FileScambioStruttura& file, QString& motivo) {
  if (!ScriviMarcaScambio(file, ScambioIndietro)) {
    motivo = QStringLiteral("impossibile scrivere ") + file.marca;
    return false;
  }
  SegnaPassoScambio(PassoMarcaIndietro);
  return RiprendiScambio(file, motivo) == EsitoRipresaScambio::Annullato;
}

bool RiprendiModificaStruttura(RecArchivio* archivio, const QString& nome, bool mostraErrore) {
  const FileScambioStruttura file = FileScambioArchivio(nome);
  const bool marca = QFileInfo::exists(file.marca);
  if (!marca && !QFileInfo::exists(file.recordNuovo) && !QFileInfo::exists(file.strutturaNuova))
    return true;
  // Another station may be changing the structure right now: its slot is held until its swap
  // is over, and then nothing is left to do.
  const int slot = SlotMultiUtArchivio(archivio);
  if (BloccaFileMultiUt(slot, false) != 0) {
    if (!marca) return true;
    const QString testo = QStringLiteral("Archivio ") + nome +
                          QStringLiteral(": modifica della struttura in corso, archivio non letto");
    ScriviLog(1, testo, 81);
    if (mostraErrore) MostraErrore(testo);
    return false;
  }
  QString motivo;
  const EsitoRipresaScambio esito = RiprendiScambio(file, motivo);
  const bool variato =
      esito == EsitoRipresaScambio::Completato || esito == EsitoRipresaScambio::Annullato;
  SbloccaFileMultiUt(slot, variato, false);
  switch (esito) {
    case EsitoRipresaScambio::Completato:
      if (mostraErrore)
        Avvisa(QStringLiteral("La modifica della struttura dell'archivio ") + nome +
               QStringLiteral(", interrotta, e' stata completata"));
      break;
    case EsitoRipresaScambio::Annullato:
      if (mostraErrore)
        Avvisa(QStringLiteral("La modifica della struttura dell'archivio ") + nome +
               QStringLiteral(", interrotta, e' stata annullata: l'archivio e' come prima"));
      break;
    case EsitoRipresaScambio::Fallito: {
      const QString testo = QStringLiteral("Archivio ") + nome +
                            QStringLiteral(": modifica della struttura interrotta, ") + motivo +
                            QStringLiteral(". Archivio non letto");
      ScriviLog(1, testo, 81);
      MostraErrore(testo);
      return false;
    }
    default:
      break;
  }
  return true;
}

}  // namespace qo
