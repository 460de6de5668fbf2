#include "foundation/multiuser/workstation_locks.h"

#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/file_locks.h"
#include "platform/interaction_port.h"

#include <QDate>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTime>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace qo {

using platform::BloccoIntervalloFile;
using platform::EsitoBloccoFile;
using platform::FileDati;

const QString NomeInfoMu = QStringLiteral("InfoMu.dat");

int ContrassegnoPostazione = 0;
int StatoDataInfoMu = 0;
double ProssimoControlloCodice = 0;
double ScalaAttesaTentativi = 1.0;
int AttesaBloccoSistemaMs = 5000;

namespace {

// The missing byte-range locks were logged in this run.
bool BloccoDiSistemaAssenteSegnalato = false;

// The write slots an act keeps until its end: how many holders have it now, and what its
// holders asked when they freed it.
struct SlotTrattenuto {
  int prese = 0;
  bool segnaAltri = false;
  bool azzeraProprio = false;
};
int ProfonditaAttoBlocchi = 0;
std::map<int, SlotTrattenuto> SlotTrattenuti;
// Told of each write slot the act takes (TrattieniBlocchiScrittura's argument).
AnnotazioneSlotAtto AnnotaSlotAtto = nullptr;

}  // namespace

void AzzeraStatoBlocchiPostazioni() {
  ContrassegnoPostazione = 0;
  StatoDataInfoMu = 0;
  ProssimoControlloCodice = 0;
  ScalaAttesaTentativi = 1.0;
  AttesaBloccoSistemaMs = 5000;
  BloccoDiSistemaAssenteSegnalato = false;
  ProfonditaAttoBlocchi = 0;
  SlotTrattenuti.clear();
  AnnotaSlotAtto = nullptr;
}

int SegnoModifica(int slot, int postazione) {
  if (slot < PrimoSlotSegnato || slot > UltimoSlotSegnato) return -1;
  if (postazione < 1 || postazione > MaxPostazioniSegnate) return -1;
  return PrimoSegnoModifica + (slot - PrimoSlotSegnato) * MaxPostazioniSegnate + (postazione - 1);
}

void AttendiTentativoRete(int k) {
  AttendiSecondi(k * 0.12 * ScalaAttesaTentativi);
}

bool ChiediNuovoTentativo(const QString& domanda, int& giriChiusuraForzata) {
  // While the program closes by itself every confirmation answers yes: without a bound a
  // lock that never frees would keep the closing program waiting for ever.
  if (ChiusuraForzataOk && ++giriChiusuraForzata >= GiriMassimiChiusuraForzata) return false;
  return ConfermaTradotto(domanda);
}

void SegnalaBloccoDiSistemaAssente(const QString& percorso) {
  if (BloccoDiSistemaAssenteSegnalato) return;
  BloccoDiSistemaAssenteSegnalato = true;
  ScriviErroreDebug(QStringLiteral("Blocco di sistema non disponibile >>> ") + percorso, 0);
}

namespace {

qint64 Posizione(int rec) {
  return qint64(rec) * 4;
}

QByteArray Intero32(qint32 valore) {
  QByteArray b(4, '\0');
  qToLittleEndian<qint32>(valore, b.data());
  return b;
}

// Reads one record; a record beyond the end of a short file counts as 0 (free).
bool LeggiRec(FileDati& file, int rec, qint32& valore) {
  valore = 0;
  if (Posizione(rec) + 4 > file.Dimensione()) return true;
  QByteArray b;
  if (!file.Leggi(Posizione(rec), 4, b)) return false;
  valore = qFromLittleEndian<qint32>(b.constData());
  return true;
}

bool ScriviRec(FileDati& file, int rec, qint32 valore) {
  return file.Scrivi(Posizione(rec), Intero32(valore));
}

// The station slot of this program.
int SlotPostazione() {
  return std::clamp(NumPostazione, 1, std::max(1, NumPostazioni));
}

enum class Tentativo {
  NonAperto,  // the file did not open, or a read or a write failed
  Occupato,   // the file opened but the slot is taken
  Fatto,
};

struct EsitoGestione {
  int risultato = 1;
  bool contrassegnoEstraneo = false;  // mode 3 found another program's token
};

Tentativo UnTentativo(const QString& percorso, const QString& etichetta, int rec, int slot,
                      int modo, quint8 flag, quint8& rivendica, EsitoGestione& esito) {
  FileDati file;
  const bool aperto = file.Apri(percorso, FileDati::Modo::LetturaScrittura);
  if (!ControllaIOLettura(etichetta) || !aperto) return Tentativo::NonAperto;

  // The read and the write of the record form one step for every other station.
  BloccoIntervalloFile blocco(file, Posizione(rec), 4, true, AttesaBloccoSistemaMs);
  if (blocco.Esito() == EsitoBloccoFile::NonSupportato) SegnalaBloccoDiSistemaAssente(percorso);
  if (!blocco.Valido()) return Tentativo::Occupato;

  qint32 v = 0;
  if (!LeggiRec(file, rec, v) || !ControllaIOLettura(etichetta)) return Tentativo::NonAperto;

  bool fatto = true;
  switch (modo) {
    case 0:
      if (v == 0) {
        ScriviRec(file, rec, flag ? ValoreBloccoLettura : ValoreBloccoScrittura);
        esito.risultato = 0;
      } else {
        fatto = false;
      }
      break;
    case 1: {
      bool segna = false;
      qint32 nuovo = v - 1;
      if (v == 0) {
        ScriviErroreDebug(QStringLiteral("@06 Chiusura file"), slot);
        nuovo = 0;
      } else if (v >= ValoreBloccoScrittura) {
        nuovo = 0;
        segna = flag != 0;
      }
      ScriviRec(file, rec, nuovo);
      esito.risultato = 0;
      const int primo = SegnoModifica(slot, 1);
      if ((segna || rivendica) && primo >= 0) {
        // The marks of one slot lie side by side: one lock covers every station's mark.
        BloccoIntervalloFile bloccoSegni(file, Posizione(primo), qint64(MaxPostazioniSegnate) * 4,
                                         true, AttesaBloccoSistemaMs);
        if (segna) {
          for (int s = 1; s <= std::min(NumPostazioni, MaxPostazioniSegnate); ++s)
            if (s != NumPostazione) ScriviRec(file, SegnoModifica(slot, s), ValoreSegnoModifica);
        }
        const int proprio = SegnoModifica(slot, NumPostazione);
        if (rivendica && proprio >= 0) ScriviRec(file, proprio, 0);
        file.Svuota();
      }
      break;
    }
    case 2:
      if (v != 0) {
        ScriviRec(file, rec, 0);
      } else {
        esito.risultato = 0;
      }
      break;
    case 3:
      if (!rivendica) {
        if (v == 0) {
          rivendica = 1;
        } else if (v == ContrassegnoPostazione) {
          esito.risultato = 0;
        } else {
          esito.contrassegnoEstraneo = true;
        }
      }
      if (rivendica) {
        const qint32 contrassegno =
            static_cast<qint32>(QRandomGenerator::global()->bounded(2147483637)) + 1;
        ContrassegnoPostazione = contrassegno;
        ScriviRec(file, rec, contrassegno);
        rivendica = 0;
        esito.risultato = 0;
      }
      break;
  }
  file.Svuota();
  // A write that failed leaves the slot as it was: the step counts as not made.
  if (!ControllaIOScrittura(etichetta)) {
    esito.risultato = 1;
    esito.contrassegnoEstraneo = false;
    return Tentativo::NonAperto;
  }
  return fatto ? Tentativo::Fatto : Tentativo::Occupato;
}

EsitoGestione GestioneMultiUt(int slot, int modo, quint8 flag, quint8& rivendica) {
  // The slot file coordinates the stations: no part of an act.
  const platform::ModificheNonOsservate fuoriAtto;
  EsitoGestione esito;
  if (!ModoRete) {
    esito.risultato = 0;
    return esito;
  }
  if (ProgrammaDaChiudere) return esito;

  int rec = slot;
  if (modo == 2) {
    // Only the lock slots that keep change marks can be tested; for any other the
    // answer is "changed", so that the caller reloads.
    if (ContrMaxRecMultiUt(slot)) return esito;
    rec = SegnoModifica(slot, NumPostazione);
    if (rec < 0) return esito;
  } else if (modo == 3) {
    rec = SlotPostazione();
    // A station number that reaches the lock slots has no slot of its own.
    if (rec >= PrimoSlotBlocco) {
      ScriviErroreDebug(QStringLiteral("@05 ContrMaxRecMultiUt"), rec);
      return esito;
    }
  } else if (ContrMaxRecMultiUt(slot)) {
    return esito;
  }

  auto& porta = platform::Porta();
  porta.CursoreAttesa(true);
  QString percorso;
  NomeFileInfoMu(percorso);
  const QString etichetta = QStringLiteral("GestFileMultiUt ") +
                            (modo == 0 ? QString() : QString::number(modo)) +
                            QStringLiteral("  >>> ") + percorso;
  int i = 0;
  int giriForzati = 0;
  for (;;) {
    const Tentativo t = UnTentativo(percorso, etichetta, rec, slot, modo, flag, rivendica, esito);
    if (t == Tentativo::Fatto) break;
    ++i;
    AttendiTentativoRete(i);
    if (i > NumTentativiRete) {
      i = 0;
      porta.CursoreAttesa(false);
      const bool aperto = t == Tentativo::Occupato;
      const bool riprova =
          ChiediNuovoTentativo(aperto ? QStringLiteral("Archivio occupato, riprovare")
                                      : QStringLiteral("Rete non disponibile, riprovare (1)"),
                               giriForzati);
      if (!riprova && !aperto) ChiediUscitaRete();
      porta.CursoreAttesa(true);
      if (!riprova) break;
    }
  }
  porta.CursoreAttesa(false);
  return esito;
}

}  // namespace

void NomeFileInfoMu(QString& percorso) {
  PercorsoArchivi(NomeInfoMu, percorso);
  ControllaDataInfoMu();
}

bool CreaRecMultiUt(quint8 flag) {
  const platform::ModificheNonOsservate fuoriAtto;
  QString percorso;
  NomeFileInfoMu(percorso);
  const QString etichetta = flag == 1 ? QStringLiteral("CreaRecMultiUt")
                                      : QStringLiteral("CreaRecMultiUt >>> ") + percorso;
  FileDati file;
  bool ok;
  if (flag == 1) {
    // Written over in place rather than emptied first: a station reading a slot at this
    // moment waits for the lock and then finds the new file whole.
    ok = platform::CreaFileSeManca(percorso) &&
         file.Apri(percorso, FileDati::Modo::LetturaScrittura);
    ok = ControllaIOScrittura(etichetta) && ok;
  } else {
    ok = file.Apri(percorso, FileDati::Modo::LetturaScrittura);
    ok = ControllaIOLettura(etichetta) && ok;
  }
  if (ok) {
    const int primo = flag == 1 ? 0 : PrimoSlotBlocco;
    BloccoIntervalloFile blocco(file, Posizione(primo), 0, true, AttesaBloccoSistemaMs);
    if (blocco.Esito() == EsitoBloccoFile::NonSupportato) SegnalaBloccoDiSistemaAssente(percorso);
    ok = blocco.Valido();
    if (ok) {
      QByteArray dati(int(Posizione(NumRecInfoMu - primo)), '\0');
      if (flag == 1) qToLittleEndian<qint32>(ValoreSlotZero, dati.data());
      file.Scrivi(Posizione(primo), dati);
      if (flag == 1) file.Tronca(Posizione(NumRecInfoMu));
      file.Svuota();
      ok = ControllaIOScrittura(etichetta);
    }
  }
  if (!ok) ErroreConSuffisso(QStringLiteral("Apertura file "), percorso);
  return ok;
}

int GestFileMultiUt(int slot, int modo, quint8 flag, quint8& rivendica) {
  return GestioneMultiUt(slot, modo, flag, rivendica).risultato;
}

int BloccaFileMultiUt(int slot, bool soloLettura) {
  if (ProfonditaAttoBlocchi > 0) {
    auto it = SlotTrattenuti.find(slot);
    if (it != SlotTrattenuti.end()) {
      ++it->second.prese;
      return 0;
    }
  }
  quint8 rivendica = 0;
  const int esito = GestFileMultiUt(slot, 0, soloLettura ? 1 : 0, rivendica);
  if (esito == 0 && ProfonditaAttoBlocchi > 0 && !soloLettura && ModoRete) {
    SlotTrattenuti[slot].prese = 1;
    if (AnnotaSlotAtto != nullptr) AnnotaSlotAtto(slot);
  }
  return esito;
}

int SbloccaFileMultiUt(int slot, bool segnaAltri, bool azzeraProprio) {
  if (ProfonditaAttoBlocchi > 0) {
    auto it = SlotTrattenuti.find(slot);
    if (it != SlotTrattenuti.end()) {
      it->second.prese = std::max(0, it->second.prese - 1);
      it->second.segnaAltri = it->second.segnaAltri || segnaAltri;
      it->second.azzeraProprio = it->second.azzeraProprio || azzeraProprio;
      return 0;
    }
  }
  quint8 rivendica = azzeraProprio ? 1 : 0;
  return GestFileMultiUt(slot, 1, segnaAltri ? 1 : 0, rivendica);
}

void TrattieniBlocchiScrittura(AnnotazioneSlotAtto annota) {
  if (ProfonditaAttoBlocchi++ == 0) AnnotaSlotAtto = annota;
}

void RilasciaBlocchiTrattenuti() {
  if (ProfonditaAttoBlocchi == 0 || --ProfonditaAttoBlocchi > 0) return;
  AnnotaSlotAtto = nullptr;
  std::map<int, SlotTrattenuto> slot;
  slot.swap(SlotTrattenuti);
  for (const auto& [numero, s] : slot) {
    quint8 rivendica = s.azzeraProprio ? 1 : 0;
    GestFileMultiUt(numero, 1, s.segnaAltri ? 1 : 0, rivendica);
  }
}

void AbbandonaBlocchiTrattenuti() {
  if (ProfonditaAttoBlocchi == 0 || --ProfonditaAttoBlocchi > 0) return;
  AnnotaSlotAtto = nullptr;
  SlotTrattenuti.clear();
}

void RilasciaSlotAttoInterrotto(int slot) {
  quint8 rivendica = 0;
  GestFileMultiUt(slot, 1, 1, rivendica);
}

bool ControllaVariatoDaAltri(int slot) {
  quint8 rivendica = 0;
  return GestFileMultiUt(slot, 2, 0, rivendica) != 0;
}

bool TempoControlloCodice(quint8 rivendicaInCorso) {
  const double ora = QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
  const bool risultato = ora > ProssimoControlloCodice;
  if (risultato && !rivendicaInCorso) {
    ProssimoControlloCodice = ora + 30.0 / 86400.0;
    if (ProssimoControlloCodice >= 1.0) ProssimoControlloCodice = 0;
  }
  return risultato;
}

bool ControllaCodiceUtenteUnico(quint8& rivendica) {
  if (!TempoControlloCodice(rivendica)) return false;
  // Only a token of another program read from the slot is a clash: a file that could not
  // be read is the network's trouble, already put to the user.
  return GestioneMultiUt(SlotPostazione(), 3, 0, rivendica).contrassegnoEstraneo;
}

void UtentiCollegati(quint8 modo, QString& elenco) {
  const platform::ModificheNonOsservate fuoriAtto;
  elenco.clear();
  if (!ModoRete || ProgrammaDaChiudere) return;
  platform::CursoreAttesaGuardia clessidra;
  QString percorso;
  NomeFileInfoMu(percorso);
  const QString etichetta = QStringLiteral("UtentiCollegati >>> ") + percorso;
  for (int i = 0; i <= NumTentativiRete; ++i) {
    if (i > 0) AttendiTentativoRete(i);
    FileDati file;
    const bool aperto = file.Apri(percorso, FileDati::Modo::LetturaScrittura);
    if (!ControllaIOLettura(etichetta) || !aperto) continue;
    const int recPresenti = int(std::min<qint64>(file.Dimensione() / 4, NumRecInfoMu));
    if (modo == 1) {
      const int s = SlotPostazione();
      if (s < PrimoSlotBlocco && s < recPresenti) {
        BloccoIntervalloFile blocco(file, Posizione(s), 4, true, AttesaBloccoSistemaMs);
        if (blocco.Valido()) {
          ScriviRec(file, s, 0);
          file.Svuota();
        }
      }
      ControllaIOScrittura(etichetta);
    } else {
      const int ultimo = std::min({NumPostazioni, recPresenti - 1, PrimoSlotBlocco - 1});
      QStringList numeri;
      if (ultimo >= 1) {
        BloccoIntervalloFile blocco(file, Posizione(1), Posizione(ultimo), false,
                                    AttesaBloccoSistemaMs);
        QByteArray dati;
        if (file.Leggi(Posizione(1), Posizione(ultimo), dati)) {
          for (int s = 1; s <= ultimo; ++s)
            if (qFromLittleEndian<qint32>(dati.constData() + Posizione(s - 1)) != 0)
              numeri << QString::number(s);
        }
        ControllaIOLettura(etichetta);
      }
      elenco = numeri.join(QStringLiteral("  - "));
    }
    return;
  }
}

void ElencoUtentiCollegati(QString& elenco) {
  UtentiCollegati(0, elenco);
}

void LiberaPostazione() {
  QString elenco;
  UtentiCollegati(1, elenco);
}

QString AltrePostazioniCollegate() {
  if (!ModoRete) return QString();
  QString elenco;
  ElencoUtentiCollegati(elenco);
  // The other stations, by number: this station's number is left out as a whole number
  // (never as the digit inside 12 or 21).
  const QString proprio = QString::number(NumPostazione);
  QStringList altri;
  for (const QString& numero : elenco.split(QStringLiteral("  - "), Qt::SkipEmptyParts))
    if (numero.trimmed() != proprio) altri << numero.trimmed();
  return altri.join(QStringLiteral("  - "));
}

void AvvisaUtentiCollegati() {
  const QString altri = AltrePostazioniCollegate();
  if (altri.isEmpty()) return;
  MostraConSuffisso(QStringLiteral("Attenzione! Per questioni di integrità dei dati fare uscire "
                                   "dal programma gli altri Utenti (utenti collegati "),
                    altri + QStringLiteral(")"));
}

bool ContrMaxRecMultiUt(int slot) {
  if (slot >= 0 && slot <= UltimoSlotMultiUt) return false;
  ScriviErroreDebug(QStringLiteral("@05 ContrMaxRecMultiUt"), slot);
  return true;
}

void ControllaDataInfoMu() {
  if (StatoDataInfoMu != 0) return;
  QString percorso;
  PercorsoArchivi(NomeInfoMu, percorso);
  const QFileInfo info(platform::TrovaPercorso(percorso));
  int chiaveFile = 0;
  if (info.isFile()) {
    const QDate d = info.lastModified().date();
    chiaveFile = CodificaData(d.day(), d.month(), d.year());
  }
  const QDate oggi = OggiPc();
  const int chiaveOggi = CodificaData(oggi.day(), oggi.month(), oggi.year());
  StatoDataInfoMu = (chiaveFile < 1 || chiaveOggi - chiaveFile < 1) ? 2 : 1;
}

bool PrimoAvvioGiornoServer() {
  return ModoRete && PostazioneServer && StatoDataInfoMu == 1;
}

void ChiediUscitaRete() {
  ProgrammaDaChiudere = ConfermaTradotto(
      QStringLiteral("La rete potrebbe essere non attiva. Vuoi uscire dal programma"));
}

bool ControllaSoloServer() {
  if (!ModoRete || PostazioneServer) return false;
  ErroreTradotto(QStringLiteral("Opzione utilizzabile solo dal Server"));
  return true;
}

void AttendiSecondi(double secondi) {
  // A monotonic clock: a wait that crosses midnight (or a change of the system time)
  // still ends after the given time.
  if (secondi <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(secondi));
}

}  // namespace qo
