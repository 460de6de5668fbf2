#include "registry/notes/record_notes.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_record_file.h"
#include "registry/notes/record_notes_window.h"

#include <QFileInfo>
#include <QtEndian>

#include <vector>

namespace qo {

QString RiassuntoNote;
QString UltimoAvvisoNote;

namespace {

// The archive whose notes files the routines use, with its number; the line being rebuilt
// while reading; the zoom of the notes window, kept for its next opening during the run.
RecArchivio* ArchivioNote = nullptr;
int NumArchivioNote = 0;
QString RigaNoteInCostruzione;
int ZoomNote = 0;

// One block of the rec file.
struct BloccoNote {
  qint32 successivo = FineCatenaNote;
  bool fineRiga = false;
  QByteArray pezzo;                       // at most LunghezzaPezzoNote bytes
  QByteArray coda = QByteArray(2, '\0');  // the last two bytes, kept as read
};

QByteArray CodificaBlocco(const BloccoNote& b) {
  QByteArray dati(DimensioneBloccoNote, '\0');
  qToLittleEndian<qint32>(b.successivo, dati.data());
  const qsizetype n = std::min<qsizetype>(b.pezzo.size(), LunghezzaPezzoNote);
  dati[4] = b.fineRiga ? 1 : 0;
  dati[5] = static_cast<char>(n);
  std::copy(b.pezzo.constData(), b.pezzo.constData() + n, dati.data() + 6);
  dati[48] = b.coda.size() > 0 ? b.coda[0] : '\0';
  dati[49] = b.coda.size() > 1 ? b.coda[1] : '\0';
  return dati;
}

BloccoNote DecodificaBlocco(const QByteArray& dati) {
  BloccoNote b;
  b.successivo = qFromLittleEndian<qint32>(dati.constData());
  b.fineRiga = dati[4] != 0;
  // A length beyond the piece's room comes from a damaged block: only the room is read.
  const int n = std::min<int>(static_cast<quint8>(dati[5]), LunghezzaPezzoNote);
  b.pezzo = dati.mid(6, n);
  b.coda = dati.mid(48, 2);
  return b;
}

bool BloccoValido(qint64 blocco, qint64 blocchi) {
  return blocco > 0 && blocco < FineCatenaNote && blocco < blocchi;
}

void AvvisaNonTrovato(const QString& percorso) {
  ErroreTreParti(QStringLiteral("File ["), percorso, QStringLiteral("] non trovato"));
}

// A read or write that failed after the file was open ends the operation, the person told.
void AvvisaErroreIO(const QString& percorso, int codice) {
  ErroreTreParti(QStringLiteral("Errore nel file delle note ["), percorso,
                 QStringLiteral("]: ") + platform::TestoCodiceIO(codice));
}

// Opens a notes file with its record size in mind. Readers never create it; writers create a
// missing one (the rec file with its zero block 0) and open it again. False when it still
// cannot be opened; the person is told when avvisa.
bool ApriFileNote(platform::FileDati& file, const QString& estensione, bool scrittura,
                  bool avvisa) {
  const QString percorso = NomeFileNote(estensione);
  const auto modo =
      scrittura ? platform::FileDati::Modo::LetturaScrittura : platform::FileDati::Modo::Lettura;
  bool aperto = file.Apri(percorso, modo);
  ControllaIOLettura(QStringLiteral("ApriNote >>> ") + percorso);
  if (!aperto && scrittura && !platform::EsisteFile(percorso)) {
    platform::FileDati nuovo;
    bool creato = nuovo.Apri(percorso, platform::FileDati::Modo::Crea);
    if (creato && estensione == QLatin1String("rec"))
      creato = nuovo.Scrivi(0, QByteArray(DimensioneBloccoNote, '\0'));
    creato = nuovo.Chiudi() && creato;
    ControllaIOScrittura(QStringLiteral("CreaNote >>> ") + percorso);
    if (creato) {
      aperto = file.Apri(percorso, modo);
      ControllaIOLettura(QStringLiteral("ApriNote >>> ") + percorso);
    }
  }
  if (!aperto && avvisa) AvvisaNonTrovato(percorso);
  return aperto;
}

// Writes the key entry with the lock already held.
bool ScriviChiaveNote(int codiceInterno, int blocco) {
  if (codiceInterno < 0 || codiceInterno >= FineCatenaNote) return false;
  platform::FileDati file;
  if (!ApriFileNote(file, QStringLiteral("key"), true, false)) return false;
  const QString percorso = file.Percorso();
  const qint64 voci = file.Dimensione() / DimensioneChiaveNote;
  QByteArray dati;
  qint64 inizio = qint64(codiceInterno) * DimensioneChiaveNote;
  if (voci < codiceInterno) {
    if (codiceInterno - voci >= MaxSaltoChiaviNote) {
      file.Chiudi();
      ControllaIOLettura();
      ErroreTradotto(QStringLiteral("Codice interno fuori intervallo"));
      return false;
    }
    // Entries between the old end and the new one belong to records without notes.
    inizio = voci * DimensioneChiaveNote;
    dati.reserve((codiceInterno - voci + 1) * DimensioneChiaveNote);
    char fine[DimensioneChiaveNote];
    qToLittleEndian<qint32>(FineCatenaNote, fine);
    for (qint64 k = voci; k < codiceInterno; ++k) dati.append(fine, DimensioneChiaveNote);
  }
  char voce[DimensioneChiaveNote];
  qToLittleEndian<qint32>(blocco, voce);
  dati.append(voce, DimensioneChiaveNote);
  bool scritto = file.Scrivi(inizio, dati);
  scritto = file.Chiudi() && scritto;
  const int codiceIO = platform::RisultatoIOPendente();
  if (!ControllaIOScrittura(QStringLiteral("ScriviNote >>> ") + percorso) || !scritto) {
    AvvisaErroreIO(percorso, codiceIO);
    return false;
  }
  return true;
}

// Takes the archive's exclusive slot for the life of the object.
class BloccoArchivioNote {
 public:
  explicit BloccoArchivioNote(const RecArchivio* archivio)
      : slot_(SlotMultiUtArchivio(archivio)), preso_(BloccaFileMultiUt(slot_, false) == 0) {}
  ~BloccoArchivioNote() {
    if (preso_) SbloccaFileMultiUt(slot_, false, false);
  }
  BloccoArchivioNote(const BloccoArchivioNote&) = delete;
  BloccoArchivioNote& operator=(const BloccoArchivioNote&) = delete;
  bool Preso() const { return preso_; }

 private:
  int slot_;
  bool preso_;
};

void ImpostaArchivioNote(RecArchivio* archivio) {
  ArchivioNote = archivio;
  NumArchivioNote = archivio != nullptr ? archivio->NUMARCH : 0;
}

// Adds a piece read from a block to the line being rebuilt; a piece that ends its line hands
// the line over.
void AccodaPezzoNote(const QByteArray& pezzo, bool fineRiga, QStringList& righe) {
  RigaNoteInCostruzione += platform::DaWindows1252(pezzo);
  if (!fineRiga) return;
  righe << RigaNoteInCostruzione;
  RigaNoteInCostruzione.clear();
}

// The pieces of a line: 42 characters each, one empty piece for an empty line.
QList<QByteArray> PezziRiga(const QString& riga) {
  const QByteArray byte = platform::AWindows1252(riga);
  QList<QByteArray> pezzi;
  for (qsizetype k = 0; k < byte.size(); k += LunghezzaPezzoNote)
    pezzi << byte.mid(k, LunghezzaPezzoNote);
  if (pezzi.isEmpty()) pezzi << QByteArray();
  return pezzi;
}

}  // namespace

void AzzeraStatoNoteRecord() {
  RiassuntoNote.clear();
  UltimoAvvisoNote.clear();
  ArchivioNote = nullptr;
  NumArchivioNote = 0;
  RigaNoteInCostruzione.clear();
  ZoomNote = 0;
}

QString NomeFileNote(const QString& estensione) {
  return PercorsoCompleto(DirArchivi, QLatin1String(NomeBaseFileNote) +
                                          InteroZeriLarghezza(NumArchivioNote, 3) +
                                          QLatin1Char('.') + estensione);
}

QString NomeFileAppuntiNote() {
  return PercorsoScambio(QLatin1String(NomeFileAppuntiNoteBase));
}

int LeggiPrimoBloccoNote(int codiceInterno) {
  if (codiceInterno < 0) return FineCatenaNote;
  platform::FileDati file;
  if (!ApriFileNote(file, QStringLiteral("key"), false, true)) return FineCatenaNote;
  const QString percorso = file.Percorso();
  if (qint64(codiceInterno + 1) * DimensioneChiaveNote > file.Dimensione()) {
    file.Chiudi();
    ControllaIOLettura();
    return FineCatenaNote;
  }
  QByteArray voce;
  const bool letto =
      file.Leggi(qint64(codiceInterno) * DimensioneChiaveNote, DimensioneChiaveNote, voce);
  file.Chiudi();
  const int codiceIO = platform::RisultatoIOPendente();
  if (!ControllaIOLettura(QStringLiteral("LeggiNote >>> ") + percorso) || !letto) {
    AvvisaErroreIO(percorso, codiceIO);
    return FineCatenaNote;
  }
  return qFromLittleEndian<qint32>(voce.constData());
}

bool ScriviPrimoBloccoNote(int codiceInterno, int blocco) {
  if (codiceInterno < 0 || codiceInterno >= FineCatenaNote || ArchivioNote == nullptr) return false;
  const BloccoArchivioNote blocca(ArchivioNote);
  if (!blocca.Preso()) return false;
  return ScriviChiaveNote(codiceInterno, blocco);
}

QStringList LeggiNoteRecord(int codiceInterno, RecArchivio* archivio) {
  ImpostaArchivioNote(archivio);
  QStringList righe;
  if (archivio == nullptr) return righe;
  qint64 b = LeggiPrimoBloccoNote(codiceInterno);
  if (b <= 0 || b >= FineCatenaNote) return righe;
  platform::FileDati file;
  if (!ApriFileNote(file, QStringLiteral("rec"), false, true)) return righe;
  const QString percorso = file.Percorso();
  const qint64 blocchi = file.Dimensione() / DimensioneBloccoNote;
  // A damaged chain that comes back on itself ends at the first block seen twice.
  std::vector<bool> visti(static_cast<std::size_t>(std::max<qint64>(blocchi, 0)), false);
  RigaNoteInCostruzione.clear();
  while (BloccoValido(b, blocchi) && !visti[std::size_t(b)]) {
    visti[std::size_t(b)] = true;
    QByteArray dati;
    if (!file.Leggi(b * DimensioneBloccoNote, DimensioneBloccoNote, dati)) {
      const int codiceIO = platform::RisultatoIOPendente();
      ControllaIOLettura(QStringLiteral("LeggiNote >>> ") + percorso);
      AvvisaErroreIO(percorso, codiceIO);
      break;
    }
    const BloccoNote blocco = DecodificaBlocco(dati);
    AccodaPezzoNote(blocco.pezzo, blocco.fineRiga, righe);
    b = blocco.successivo;
  }
  // A chain that ends inside a line (a damaged file) keeps what was read of it.
  if (!RigaNoteInCostruzione.isEmpty()) righe << RigaNoteInCostruzione;
  RigaNoteInCostruzione.clear();
  file.Chiudi();
  ControllaIOLettura();
  return righe;
}

QStringList RigheTestoNote(const QString& testo) {
  QString pieno = testo;
  if (pieno.isEmpty()) return {};
  pieno.replace(QChar::LineSeparator, QLatin1Char('\n'));
  pieno.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return pieno.split(QLatin1Char('\n'));
}

QString RiassuntoRigheNote(const QStringList& righe, int tipoVisualizzazione) {
  QString riassunto;
  QString rigaAvviso;
  for (const QString& riga : righe) {
    if ((tipoVisualizzazione >= 2 && TestoVuoto(riassunto)) ||
        (tipoVisualizzazione < 2 && riassunto.size() < 100))
      riassunto += QLatin1Char(' ') + PulisciTesto(riga);
    if (rigaAvviso.isEmpty() && riga.contains(QLatin1Char('#')))
      rigaAvviso = QLatin1Char(' ') + PulisciTesto(riga);
  }
  if (!riassunto.contains(QLatin1Char('#')) && rigaAvviso.contains(QLatin1Char('#')))
    return QStringLiteral("§") + rigaAvviso;
  return QStringLiteral("§") + riassunto;
}

bool SalvaNoteRecord(int codiceInterno, RecArchivio* archivio, const QStringList& righe,
                     QString& riassunto) {
  ImpostaArchivioNote(archivio);
  riassunto = RiassuntoRigheNote(righe, archivio != nullptr ? archivio->DAT.TpVisMessNote : 1);
  if (archivio == nullptr || codiceInterno < 0 || codiceInterno >= FineCatenaNote) return false;
  // Under the archive's exclusive slot for the whole save: two stations appending blocks at
  // the same time would each take the same block numbers.
  const BloccoArchivioNote blocca(archivio);
  if (!blocca.Preso()) return false;
  const qint64 vecchioPrimo = LeggiPrimoBloccoNote(codiceInterno);
  platform::FileDati file;
  if (!ApriFileNote(file, QStringLiteral("rec"), true, true)) return false;
  const QString percorso = file.Percorso();
  qint64 blocchi = file.Dimensione() / DimensioneBloccoNote;
  // A key entry that names no block of the file is no chain: the notes start afresh.
  qint64 primo = BloccoValido(vecchioPrimo, blocchi) ? vecchioPrimo : FineCatenaNote;
  qint64 b = primo;
  qint64 precedente = -1;
  std::vector<bool> usati(static_cast<std::size_t>(blocchi), false);
  const auto errore = [&]() {
    const int codiceIO = platform::RisultatoIOPendente();
    ControllaIOScrittura(QStringLiteral("SalvaNote >>> ") + percorso);
    file.Chiudi();
    ControllaIOLettura();
    AvvisaErroreIO(percorso, codiceIO);
    return false;
  };

  for (qsizetype r = 0; r < righe.size(); ++r) {
    const QList<QByteArray> pezzi = PezziRiga(righe[r]);
    for (qsizetype p = 0; p < pezzi.size(); ++p) {
      const bool ultimoPezzo = p == pezzi.size() - 1;
      const bool ultimoDelTesto = ultimoPezzo && r == righe.size() - 1;
      if (BloccoValido(b, blocchi) && !usati[std::size_t(b)]) {
        // A block of the old chain is written again with the new piece.
        QByteArray dati;
        if (!file.Leggi(b * DimensioneBloccoNote, DimensioneBloccoNote, dati)) return errore();
        BloccoNote blocco = DecodificaBlocco(dati);
        blocco.fineRiga = ultimoPezzo;
        blocco.pezzo = pezzi[p];
        if (ultimoDelTesto) blocco.successivo = FineCatenaNote;
        if (!file.Scrivi(b * DimensioneBloccoNote, CodificaBlocco(blocco))) return errore();
        usati[std::size_t(b)] = true;
        precedente = b;
        b = blocco.successivo;
      } else {
        // A new block at the end of the file, linked from the one before it.
        const qint64 nuovo = blocchi;
        BloccoNote blocco;
        blocco.fineRiga = ultimoPezzo;
        blocco.pezzo = pezzi[p];
        if (!file.Scrivi(nuovo * DimensioneBloccoNote, CodificaBlocco(blocco))) return errore();
        ++blocchi;
        usati.push_back(true);
        if (precedente >= 0) {
          QByteArray dati;
          if (!file.Leggi(precedente * DimensioneBloccoNote, DimensioneBloccoNote, dati))
            return errore();
          BloccoNote prima = DecodificaBlocco(dati);
          prima.successivo = static_cast<qint32>(nuovo);
          if (!file.Scrivi(precedente * DimensioneBloccoNote, CodificaBlocco(prima)))
            return errore();
        }
        precedente = nuovo;
        if (primo == FineCatenaNote) primo = nuovo;
        b = FineCatenaNote;
      }
    }
  }
  const bool chiuso = file.Chiudi();
  const int codiceIO = platform::RisultatoIOPendente();
  if (!ControllaIOScrittura(QStringLiteral("SalvaNote >>> ") + percorso) || !chiuso) {
    AvvisaErroreIO(percorso, codiceIO);
    return false;
  }
  // An emptied text leaves the record without notes, so that the old ones do not come back.
  if (righe.isEmpty()) primo = FineCatenaNote;
  if (primo != vecchioPrimo) return ScriviChiaveNote(codiceInterno, static_cast<int>(primo));
  return true;
}

bool AvvisoNoteAbilitato(QChar lettera, const QString& riassunto) {
  const QString m = riassunto.toUpper();
  return m.contains(QStringLiteral("#T")) || m.contains(QLatin1Char('#') + lettera.toUpper());
}

bool MostraNoteAnagrafica(const QString& titolo, const QString& riassunto, const QString& aggiunta,
                          bool avviso, int azione, int codiceInterno, RecArchivio* archivio,
                          QString& nuovoRiassunto) {
  RiassuntoNote = riassunto;
  nuovoRiassunto = RiassuntoNote;
  if (archivio == nullptr) return false;
  ImpostaArchivioNote(archivio);

  if (avviso) {
    // The text of the tags: each "#" and the letter after it skipped, at most 200 characters.
    QString testo = riassunto;
    for (qsizetype k = testo.indexOf(QLatin1Char('#')); k >= 0; k = testo.indexOf(QLatin1Char('#')))
      testo = testo.mid(k + 2, 200).trimmed();
    testo = QStringLiteral("ATTENZIONE!  ") + testo;
    switch (archivio->DAT.TpVisMessNote) {
      case 0:
        return false;
      case 2:
        MostraTesto(testo);
        return false;
      case 3:
        MostraMessaggio(QStringLiteral("Avviso"), testo, true);
        return false;
      default:
        break;
    }
  }

  TFormArNote finestra;
  finestra.TabellaFrasi =
      PercorsoFileAzienda(QStringLiteral("TabNote_") + InteroZeriLarghezza(archivio->NUMARCH, 3),
                          QStringLiteral("tab"));
  QStringList righe = LeggiNoteRecord(codiceInterno, archivio);
  finestra.CaptionBase = PrefissoFinestre + QStringLiteral("Note di : ") + titolo;
  finestra.ImpostaModo(avviso);
  const bool senzaFinestra = azione == 1 || azione == 2 || azione == 3;
  if (!avviso) {
    const QStringList aggiunte =
        aggiunta.isEmpty() ? QStringList{QString()} : aggiunta.split(QLatin1Char('\n'));
    if (azione == 1 || azione == 101)
      righe = aggiunte + QStringList{QString()} + righe;
    else if (azione == 2)
      righe = righe + QStringList{QString()} + aggiunte;
    else if (azione == 3)
      righe = aggiunte;
  }
  // The window opens not modified, whatever was added.
  finestra.MostraRighe(righe);
  if (!avviso && !senzaFinestra) finestra.PreparaScrittura();

  if (senzaFinestra) {
    finestra.Salvate = true;
  } else {
    if (ZoomNote > 0) finestra.ImpostaZoom(ZoomNote);
    platform::MostraModale(finestra);
    ZoomNote = finestra.Zoom;
  }
  if (!finestra.Salvate) return false;
  QString nuovo;
  if (!SalvaNoteRecord(codiceInterno, archivio, finestra.RigheMostrate(), nuovo)) return false;
  RiassuntoNote = nuovo.trimmed();
  nuovoRiassunto = RiassuntoNote;
  return true;
}

}  // namespace qo
