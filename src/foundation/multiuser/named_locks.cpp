#include "foundation/multiuser/named_locks.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/file_locks.h"
#include "platform/interaction_port.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace qo {

using platform::EsitoBloccoFile;
using platform::FileDati;

const QString NomeInfoMuCf = QStringLiteral("InfoMuCf.dat");

QString OccupanteBloccoNominato;
bool ErroreReteBlocchiNominati = false;

namespace {

// The names an act keeps until its end, by their stored key: the name as first taken and
// how many holders have it now.
struct NomeTrattenuto {
  QString nome;
  int prese = 0;
};
int ProfonditaAttoNomi = 0;
std::map<QByteArray, NomeTrattenuto> NomiTrattenuti;
// Told of each name the act takes (TrattieniBlocchiNominati's argument).
AnnotazioneBloccoNominatoAtto AnnotaNomeAtto = nullptr;

}  // namespace

void AzzeraStatoBlocchiNominati() {
  OccupanteBloccoNominato = {};
  ErroreReteBlocchiNominati = false;
  ProfonditaAttoNomi = 0;
  NomiTrattenuti.clear();
  AnnotaNomeAtto = nullptr;
}

namespace {

constexpr int PosUtente = 2;
constexpr int PosNome = 101;

void ScriviTesto(QByteArray& dati, int pos, const QByteArray& testo) {
  const QByteArray t = testo.left(MaxCaratteriBloccoNominato);
  dati[pos] = char(t.size());
  std::memcpy(dati.data() + pos + 1, t.constData(), size_t(t.size()));
}

QByteArray LeggiTesto(const char* rec, int pos) {
  const int lunghezza = std::min<int>(quint8(rec[pos]), MaxCaratteriBloccoNominato);
  return QByteArray(rec + pos + 1, lunghezza);
}

// The key under which a name is stored and searched: the stored form cut to its field,
// so that a long name still finds the record it wrote.
QByteArray ChiaveBlocco(const QString& nome) {
  return platform::AWindows1252(nome).left(MaxCaratteriBloccoNominato);
}

// Opens the file and takes the whole-file lock that makes the search and the write one
// step for every other station.
bool ApriBloccato(FileDati& file, const QString& percorso, const QString& etichetta) {
  const bool aperto = file.Apri(percorso, FileDati::Modo::LetturaScrittura);
  if (!ControllaIOLettura(etichetta) || !aperto) {
    file.Chiudi();
    return false;
  }
  const EsitoBloccoFile esito =
      platform::BloccaIntervalloFile(file, 0, 0, true, AttesaBloccoSistemaMs);
  if (esito == EsitoBloccoFile::NonSupportato) SegnalaBloccoDiSistemaAssente(percorso);
  if (esito != EsitoBloccoFile::Preso && esito != EsitoBloccoFile::NonSupportato) {
    file.Chiudi();
    return false;
  }
  return true;
}

// A missing file is created empty; an existing one is never emptied here, whatever
// stopped it from opening, since it holds the other stations' locks.
void CreaSeManca(const QString& percorso, const QString& etichetta) {
  if (platform::EsisteFile(percorso)) return;
  platform::CreaFileSeManca(percorso);
  ControllaIOScrittura(etichetta);
}

// Under the whole-file lock: finds the record of the name and writes it.
bool CercaEScrivi(FileDati& file, const QByteArray& chiave, quint8 prendi,
                  const QString& etichetta) {
  // A partial record at the end (a write cut short) is not a record: a new name
  // takes its place.
  const qint64 numero = file.Dimensione() / LunghezzaRecInfoMuCf;
  constexpr qint64 RecPerLettura = 512;
  qint64 trovato = -1;
  RecBloccoNominato rec;
  for (qint64 primo = 0; primo < numero && trovato < 0; primo += RecPerLettura) {
    const qint64 quanti = std::min(RecPerLettura, numero - primo);
    QByteArray dati;
    if (!file.Leggi(primo * LunghezzaRecInfoMuCf, quanti * LunghezzaRecInfoMuCf, dati)) {
      ControllaIOLettura(etichetta);
      ErroreReteBlocchiNominati = true;
      return false;
    }
    for (qint64 j = 0; j < quanti; ++j) {
      const char* r = dati.constData() + j * LunghezzaRecInfoMuCf;
      if (LeggiTesto(r, PosNome) == chiave) {
        trovato = primo + j;
        rec = DecodificaRecBloccoNominato(QByteArray(r, LunghezzaRecInfoMuCf));
        break;
      }
    }
  }

  if (trovato >= 0) {
    OccupanteBloccoNominato = QString::number(rec.postazione) + QStringLiteral(" - ") +
                              platform::DaWindows1252(rec.utente);
    if (rec.occupato && prendi) return false;
  }

  RecBloccoNominato nuovo;
  nuovo.occupato = prendi != 0;
  nuovo.postazione = quint8(NumPostazione & 0xFF);
  nuovo.utente = platform::AWindows1252(NomeUtentePostazione).left(MaxCaratteriBloccoNominato);
  nuovo.nome = chiave;
  file.Scrivi((trovato >= 0 ? trovato : numero) * LunghezzaRecInfoMuCf,
              CodificaRecBloccoNominato(nuovo));
  file.Svuota();
  // A lock that did not reach the file is not held.
  if (!ControllaIOScrittura(etichetta)) {
    ErroreReteBlocchiNominati = true;
    return false;
  }
  return true;
}

}  // namespace

QByteArray CodificaRecBloccoNominato(const RecBloccoNominato& rec) {
  QByteArray dati(LunghezzaRecInfoMuCf, '\0');
  dati[0] = rec.occupato ? 1 : 0;
  dati[1] = char(rec.postazione);
  ScriviTesto(dati, PosUtente, rec.utente);
  ScriviTesto(dati, PosNome, rec.nome);
  return dati;
}

RecBloccoNominato DecodificaRecBloccoNominato(const QByteArray& dati) {
  RecBloccoNominato rec;
  if (dati.size() < LunghezzaRecInfoMuCf) return rec;
  rec.occupato = dati[0] != 0;
  rec.postazione = quint8(dati[1]);
  rec.utente = LeggiTesto(dati.constData(), PosUtente);
  rec.nome = LeggiTesto(dati.constData(), PosNome);
  return rec;
}

void NomeFileInfoMuCf(QString& percorso) {
  PercorsoArchivi(NomeInfoMuCf, percorso);
}

bool CreaFileInfoMuCf(const QString& percorso) {
  const platform::ModificheNonOsservate fuoriAtto;
  const QString etichetta = QStringLiteral("CreaFileInfoMuCf >>> ") + percorso;
  // Emptied in place under the lock, so a station searching it at this moment sees it
  // either whole or empty.
  FileDati file;
  bool ok =
      platform::CreaFileSeManca(percorso) && file.Apri(percorso, FileDati::Modo::LetturaScrittura);
  if (ok) {
    const EsitoBloccoFile esito =
        platform::BloccaIntervalloFile(file, 0, 0, true, AttesaBloccoSistemaMs);
    if (esito == EsitoBloccoFile::NonSupportato) SegnalaBloccoDiSistemaAssente(percorso);
    ok = esito == EsitoBloccoFile::Preso || esito == EsitoBloccoFile::NonSupportato;
    if (ok) file.Tronca(0);
  }
  file.Chiudi();
  return ControllaIOScrittura(etichetta) && ok;
}

bool BloccoNominatoSuperfluo(QString& nome) {
  nome = PulisciTesto(nome);
  return !ModoRete || ProgrammaDaChiudere || NumPostazione == 0 || TestoVuoto(nome);
}

bool GestBloccoNominato(const QString& nome, quint8 prendi) {
  OccupanteBloccoNominato.clear();
  QString n = nome;
  if (BloccoNominatoSuperfluo(n)) return true;
  // A path names the record by its file: stations that reach the data folder through
  // different folders still agree on the name.
  if ((n.contains(QLatin1Char('\\')) || n.contains(QLatin1Char('/'))) &&
      n.contains(QLatin1Char('.'))) {
    const QString file = NomeFileSenzaCartella(n);
    if (TestoNonVuoto(file)) n = file;
  }
  const QByteArray chiave = ChiaveBlocco(n);
  if (ProfonditaAttoNomi > 0) {
    auto it = NomiTrattenuti.find(chiave);
    if (it != NomiTrattenuti.end()) {
      it->second.prese = prendi ? it->second.prese + 1 : std::max(0, it->second.prese - 1);
      return true;
    }
  }
  // The lock file coordinates the stations: no part of an act.
  const platform::ModificheNonOsservate fuoriAtto;

  auto& porta = platform::Porta();
  porta.CursoreAttesa(true);
  QString percorso;
  NomeFileInfoMuCf(percorso);
  const QString etichetta = QStringLiteral("GestBloccoNominato >>> ") + percorso;

  FileDati file;
  bool aperto = false;
  for (int k = 0; k < TentativiAperturaInfoMuCf && !aperto; ++k) {
    AttendiTentativoRete(k);
    aperto = ApriBloccato(file, percorso, etichetta);
  }
  if (!aperto) {
    CreaSeManca(percorso, etichetta);
    aperto = ApriBloccato(file, percorso, etichetta);
  }
  int contatore = TentativiAperturaInfoMuCf;
  int giriForzati = 0;
  while (!aperto) {
    ++contatore;
    if (contatore <= NumTentativiRete) {
      AttendiTentativoRete(contatore);
    } else {
      contatore = 0;
      porta.CursoreAttesa(false);
      const bool riprova =
          ChiediNuovoTentativo(QStringLiteral("Rete non disponibile, riprovare"), giriForzati);
      if (!riprova) ChiediUscitaRete();
      porta.CursoreAttesa(true);
      if (!riprova) break;
    }
    CreaSeManca(percorso, etichetta);
    aperto = ApriBloccato(file, percorso, etichetta);
  }

  bool risultato = false;
  if (!aperto || ProgrammaDaChiudere) {
    ErroreReteBlocchiNominati = true;
  } else {
    ErroreReteBlocchiNominati = false;
    risultato = CercaEScrivi(file, chiave, prendi, etichetta);
  }
  file.Chiudi();  // also releases the whole-file lock
  porta.CursoreAttesa(false);
  if (risultato && prendi && ProfonditaAttoNomi > 0) {
    NomiTrattenuti[chiave] = {n, 1};
    if (AnnotaNomeAtto != nullptr) AnnotaNomeAtto(n);
  }
  return risultato;
}

void TrattieniBlocchiNominati(AnnotazioneBloccoNominatoAtto annota) {
  if (ProfonditaAttoNomi++ == 0) AnnotaNomeAtto = annota;
}

void RilasciaBlocchiNominatiTrattenuti() {
  if (ProfonditaAttoNomi == 0 || --ProfonditaAttoNomi > 0) return;
  AnnotaNomeAtto = nullptr;
  std::map<QByteArray, NomeTrattenuto> nomi;
  nomi.swap(NomiTrattenuti);
  for (const auto& [chiave, t] : nomi) GestBloccoNominato(t.nome, 0);
}

void AbbandonaBlocchiNominatiTrattenuti() {
  if (ProfonditaAttoNomi == 0 || --ProfonditaAttoNomi > 0) return;
  AnnotaNomeAtto = nullptr;
  NomiTrattenuti.clear();
}

void RilasciaBloccoNominatoAttoInterrotto(const QString& nome) {
  const int profondita = ProfonditaAttoNomi;
  ProfonditaAttoNomi = 0;
  GestBloccoNominato(nome, 0);
  ProfonditaAttoNomi = profondita;
}

bool BloccoNominatoSemplice(const QString& nome) {
  return GestBloccoNominato(nome, 1);
}

bool SbloccaArchivio(const QString& nome) {
  return GestBloccoNominato(nome, 0);
}

bool ChiediBloccoNominato(const QString& nome, const QString& etichetta) {
  if (!ModoRete) return true;
  const QString e = etichetta.isEmpty() ? QStringLiteral("L'Archivio") : etichetta;
  int giriForzati = 0;
  for (;;) {
    if (BloccoNominatoSemplice(nome)) return true;
    if (ErroreReteBlocchiNominati) return false;
    // During a forced close the question answers yes by itself: a few rounds with a
    // pause, then the lock is given up.
    if (ChiusuraForzataOk) {
      if (++giriForzati >= GiriMassimiChiusuraForzata) return false;
      AttendiTentativoRete(giriForzati);
      continue;
    }
    if (!ConfermaTreParti(e + QStringLiteral(" risulta occupato dalla postazione N° "),
                          OccupanteBloccoNominato, QStringLiteral(". Riprovare")))
      return false;
  }
}

bool BloccaArchivio(const QString& nome, const QString& descrizione) {
  return ChiediBloccoNominato(nome, QStringLiteral("L'Archivio ") + descrizione);
}

void AzzeraBlocchiArchivi() {
  if (!ModoRete) return;
  QString percorso;
  NomeFileInfoMuCf(percorso);
  CreaFileInfoMuCf(percorso);
  BloccoNominatoSemplice(QStringLiteral("Inizio"));
}

}  // namespace qo
