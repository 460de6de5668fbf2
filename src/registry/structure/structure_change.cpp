#include "registry/structure/structure_change.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/field_catalogue.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/structure_swap.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace qo {

int NumokPredefinitoScelto = 0;
int ArrnmPredefinitoScelto = 0;
int ColorePredefinitoScelto = 0;
int PaginaPredefinitaScelta = 0;
bool StrutturaVariata = false;

namespace {

// Bytes gathered before each write of the new record file.
constexpr qint64 BloccoScritturaStruttura = 1 << 20;

QString PercorsoRecord(const QString& nome) {
  return platform::TrovaPercorso(PercorsoCompleto(DirArchivi, nome + QStringLiteral(".A1R")));
}

// A field's value as the new layout takes it: without blanks at the ends and without control
// characters.
QString ValorePulito(const RecArchivio* archivio, const REC_254& testo, int posizione) {
  return PulisciControlli(LeggiCampo(archivio, testo, posizione));
}

// The new record text built straight from the old one: each field's characters without blanks
// and control characters at its ends and without control characters inside (as ValorePulito
// gives them), cut to the new length and left-aligned in the blank text.
void ComponiTestoNuovo(const RecArchivio* vecchio, const QString& testo, const RecArchivio* nuovo,
                       const std::vector<int>& origine, QString& uscita) {
  QChar* scrivi = uscita.data();
  const QChar* leggi = testo.constData();
  const qsizetype lunghezza = testo.size();
  for (std::size_t k = 1; k < origine.size(); ++k) {
    const int da = origine[k];
    if (da < 1) continue;
    const INF_CAMPI& v = vecchio->DatiCampi[std::size_t(da)];
    const INF_CAMPI& n = nuovo->DatiCampi[k];
    qsizetype inizio = std::max(v.InizioCampo - 1, 0);
    qsizetype fine = std::min<qsizetype>(inizio + std::max(v.LunghCampo, 0), lunghezza);
    while (inizio < fine && leggi[inizio].unicode() < 33) ++inizio;
    while (fine > inizio && leggi[fine - 1].unicode() < 33) --fine;
    qsizetype posizione = n.InizioCampo - 1;
    const qsizetype limite = std::min<qsizetype>(posizione + n.LunghCampo, uscita.size());
    for (qsizetype i = inizio; i < fine && posizione < limite; ++i)
      if (leggi[i].unicode() >= 32) scrivi[posizione++] = leggi[i];
  }
}

// What a definition takes with it when it moves to another slot: everything but its start and
// the correspondence arrays, which belong to the slot.
void SpostaDefinizione(INF_CAMPI& verso, const INF_CAMPI& da) {
  verso.NomeCampo = da.NomeCampo;
  verso.LunghCampo = da.LunghCampo;
  verso.NUMOK = da.NUMOK;
  verso.ARRNM = da.ARRNM;
  verso.LHELP = da.LHELP;
  verso.LFORM = da.LFORM;
  verso.NFINF = da.NFINF;
  verso.NFTAB = da.NFTAB;
  verso.MODIF = da.MODIF;
  verso.EsisteTabOk = da.EsisteTabOk;
  verso.CampoAttivoOk_0Ana1Ric_Def = da.CampoAttivoOk_0Ana1Ric_Def;
  verso.CampoAttivoOk_0Ana1Ric_Att = da.CampoAttivoOk_0Ana1Ric_Att;
  verso.TpInfo = da.TpInfo;
  verso.Colore = da.Colore;
  verso.NumPgVis = da.NumPgVis;
}

// The live records of the file in the order the new file takes them: the elements' records in
// list order, then the live records no element refers to. False when an element names a record
// that is not in the file.
bool OrdineRecord(const RecArchivio* archivio, qint64 numeroRecord, std::vector<qint64>& ordine,
                  std::vector<std::int32_t>& codici) {
  std::vector<bool> usati(std::size_t(std::max<qint64>(numeroRecord, 0)), false);
  for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    if (e->NUM_REC < 0 || e->NUM_REC >= numeroRecord || usati[std::size_t(e->NUM_REC)]) {
      ScriviLog(1,
                QStringLiteral("Errore su AggiornaStrutturaArchivio: ") + archivio->NOME_ARCH7 +
                    QStringLiteral(" rec Num: ") + QString::number(e->NUM_REC),
                84);
      return false;
    }
    usati[std::size_t(e->NUM_REC)] = true;
    ordine.push_back(e->NUM_REC);
    codici.push_back(e->CodiceInt);
  }
  for (qint64 n = 0; n < numeroRecord; ++n) {
    if (usati[std::size_t(n)]) continue;
    ordine.push_back(n);
    codici.push_back(-1);  // the stored code, and only when the record is live
  }
  return true;
}

// Writes the records of the old file to the new one in the new layout. errore says what went
// wrong; nothing is removed here.
bool ScriviRecordNuovi(const RecArchivio* vecchio, const RecArchivio* nuovo,
                       const std::vector<int>& origine, const QString& sorgente,
                       const QString& destinazione, QString& errore) {
  const int classeVecchia = vecchio->TP_ARC;
  const int dimensione = DimensioneRecord(classeVecchia);
  platform::FileDati ingresso;
  if (dimensione <= 0 || !ingresso.Apri(sorgente, platform::FileDati::Modo::Lettura)) {
    ControllaIOLettura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + sorgente);
    errore = QStringLiteral("impossibile leggere ") + sorgente;
    return false;
  }
  const qint64 numeroRecord = ingresso.Dimensione() / dimensione;
  std::vector<qint64> ordine;
  std::vector<std::int32_t> codici;
  if (!OrdineRecord(vecchio, numeroRecord, ordine, codici)) {
    errore = QStringLiteral("l'elenco degli elementi non corrisponde al file ") + sorgente;
    return false;
  }
  platform::FileDati uscita;
  if (!uscita.Apri(destinazione, platform::FileDati::Modo::Crea)) {
    ControllaIOScrittura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + destinazione);
    errore = QStringLiteral("impossibile creare ") + destinazione;
    return false;
  }
  QByteArray buffer;
  qint64 posizione = 0;
  const auto scarica = [&]() {
    if (buffer.isEmpty()) return true;
    if (!uscita.Scrivi(posizione, buffer)) return false;
    posizione += buffer.size();
    buffer.clear();
    return true;
  };
  REC_254 testo;
  REC_254 nuovoTesto;
  // The new text only as long as the new records hold: a full-size blank text per record would
  // cost more than the rest of the rewrite.
  const int capacita = std::max(CapacitaTesto(nuovo->TP_ARC), 1);
  for (std::size_t i = 0; i < ordine.size(); ++i) {
    QByteArray dati;
    std::int32_t codice = 0;
    char stato = 0;
    bool lunghezzeErrate = false;
    if (!ingresso.Leggi(ordine[i] * dimensione, dimensione, dati) ||
        !ScomponiRecordArchivio(classeVecchia, dati, codice, stato, testo.s, lunghezzeErrate)) {
      ControllaIOLettura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + sorgente);
      errore = QStringLiteral("impossibile leggere il record ") + QString::number(ordine[i]) +
               QStringLiteral(" di ") + sorgente;
      return false;
    }
    const bool elemento = codici[i] >= 0;
    if (!elemento && stato == StatoRecordCancellato) continue;
    nuovoTesto.s.fill(QLatin1Char(' '), capacita);
    ComponiTestoNuovo(vecchio, testo.s, nuovo, origine, nuovoTesto.s);
    buffer += ComponiRecordArchivio(nuovo->TP_ARC, elemento ? codici[i] : codice, StatoRecordValido,
                                    nuovoTesto.s);
    if (buffer.size() >= BloccoScritturaStruttura && !scarica()) break;
  }
  const bool scritto = scarica() && uscita.Svuota() && uscita.Chiudi();
  if (!scritto) {
    ControllaIOScrittura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + destinazione);
    errore = QStringLiteral("impossibile scrivere ") + destinazione + QStringLiteral(" (") +
             platform::TestoCodiceIO(platform::IO_ERRORE_SCRITTURA) + u')';
    return false;
  }
  return true;
}

// Builds the new files beside the old ones and swaps them in, whole or not at all even when the
// program is stopped on the way (see structure_swap.h). Runs under the archive's exclusive
// slot. On failure the archive is as it was, unless invariato says otherwise: then a step of
// the undoing failed and the next load of the archive finishes it.
bool SostituisciFileArchivio(RecArchivio* vecchio, const RecArchivio* nuovo,
                             const std::vector<int>& origine, QString& errore, bool& invariato) {
  invariato = true;
  const FileScambioStruttura f = FileScambioArchivio(vecchio->NOME_ARCH7);
  // A swap another program left half done comes first. When it changed the files, the
  // structure this change starts from is no longer the one on disk.
  switch (RiprendiScambio(f, errore)) {
    case EsitoRipresaScambio::Fallito:
      return false;
    case EsitoRipresaScambio::Completato:
    case EsitoRipresaScambio::Annullato:
      errore = QStringLiteral(
          "una modifica precedente interrotta e' stata appena sistemata: "
          "aprire di nuovo l'archivio e ripetere la modifica");
      return false;
    default:
      break;
  }
  const auto pulisci = [&]() {
    QFile::remove(f.recordNuovo);
    QFile::remove(f.strutturaNuova);
  };

  if (!ScriviRecordNuovi(vecchio, nuovo, origine, f.record, f.recordNuovo, errore)) {
    pulisci();
    return false;
  }
  SegnaPassoScambio(PassoRecordNuovoScritto);
  QString motivo;
  if (!platform::SalvaRigheTesto(
          f.strutturaNuova,
          RigheStrutturaArchivio(nuovo->Arita, nuovo->TP_ARC, nuovo->DatiCampi, vecchio->NUMARCH),
          &motivo)) {
    ControllaIOScrittura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + f.strutturaNuova);
    errore =
        QStringLiteral("impossibile scrivere ") + f.strutturaNuova + QStringLiteral(": ") + motivo;
    pulisci();
    return false;
  }
  SegnaPassoScambio(PassoStrutturaNuovaScritta);
  // The old files stay as copies; the archive's files are only ever replaced whole.
  QFile::remove(f.copiaRecord);
  QFile::remove(f.copiaStruttura);
  if (!QFile::copy(f.record, f.copiaRecord) || !QFile::copy(f.struttura, f.copiaStruttura)) {
    errore = QStringLiteral("impossibile fare la copia di sicurezza dell'archivio");
    pulisci();
    return false;
  }
  // Everything the mark relies on is on the disk before it.
  for (const QString& percorso : {f.recordNuovo, f.strutturaNuova, f.copiaRecord, f.copiaStruttura})
    if (!platform::SincronizzaSuDisco(percorso)) {
      ControllaIOScrittura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + percorso);
      errore = QStringLiteral("impossibile scrivere su disco ") + percorso;
      pulisci();
      return false;
    }
  SegnaPassoScambio(PassoCopieFatte);
  if (!ScriviMarcaScambio(f, ScambioAvanti)) {
    errore = QStringLiteral("impossibile scrivere ") + f.marca;
    // No rename has begun: without the mark the new files are nothing (the mark goes first,
    // as it would complete the swap with them). A mark that cannot go is turned back.
    if (CancellaMarcaScambio(f)) {
      pulisci();
    } else if (!AnnullaScambio(f, motivo)) {
      invariato = false;
      errore += QStringLiteral(" (") + motivo + u')';
    }
    return false;
  }
  SegnaPassoScambio(PassoMarcaScritta);
  const bool struttura = platform::SostituisciConRinomina(f.strutturaNuova, f.struttura);
  if (struttura) SegnaPassoScambio(PassoStrutturaSostituita);
  if (!struttura || !platform::SostituisciConRinomina(f.recordNuovo, f.record)) {
    ControllaIOScrittura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + f.record);
    errore = QStringLiteral("impossibile sostituire ") + (struttura ? f.record : f.struttura);
    // The structure goes back to the one the records on disk still have.
    if (!AnnullaScambio(f, motivo)) {
      invariato = false;
      errore += QStringLiteral(" (") + motivo + u')';
    }
    return false;
  }
  SegnaPassoScambio(PassoRecordSostituito);
  platform::SincronizzaSuDisco(QFileInfo(f.record).absolutePath());
  platform::LeggiRisultatoIO();
  // A mark that stays asks the next load for nothing more: both files are in place.
  if (!CancellaMarcaScambio(f))
    ScriviLog(
        1, QStringLiteral("Errore su AggiornaStrutturaArchivio: impossibile cancellare ") + f.marca,
        84);
  SegnaPassoScambio(PassoMarcaTolta);
  return true;
}

}  // namespace

void AzzeraStatoStruttura() {
  NumokPredefinitoScelto = 0;
  ArrnmPredefinitoScelto = 0;
  ColorePredefinitoScelto = 0;
  PaginaPredefinitaScelta = 0;
  StrutturaVariata = false;
}

int LunghezzaRecordCampi(const RecArchivio* archivio) {
  if (archivio == nullptr || archivio->Arita < 1) return 0;
  const INF_CAMPI& ultimo = archivio->DatiCampi[std::size_t(archivio->Arita)];
  return ultimo.InizioCampo + ultimo.LunghCampo - 1;
}

std::vector<int> OrigineCampiNuovi(int operazione, int arita, int p, int q) {
  std::vector<int> vecchi;
  for (int k = 1; k <= arita; ++k) vecchi.push_back(k);
  switch (operazione) {
    case EliminaCampo:
      vecchi.erase(vecchi.begin() + (p - 1));
      break;
    case AggiungiCampo:
      vecchi.insert(vecchi.begin() + (p - 1), 0);
      break;
    case SpostaCampo:
      vecchi.erase(vecchi.begin() + (p - 1));
      vecchi.insert(vecchi.begin() + (q - 1), p);
      break;
    default:
      break;
  }
  vecchi.insert(vecchi.begin(), 0);
  return vecchi;
}

int ValoriPiuLunghi(RecArchivio* archivio, int posizione, int lunghezza) {
  if (archivio == nullptr || posizione < 1 || posizione > archivio->Arita) return 0;
  const int dimensione = DimensioneRecord(archivio->TP_ARC);
  const QString percorso = PercorsoRecord(archivio->NOME_ARCH7);
  platform::FileDati file;
  if (dimensione <= 0 || !file.Apri(percorso, platform::FileDati::Modo::Lettura)) {
    ControllaIOLettura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + percorso);
    return -1;
  }
  const qint64 numero = file.Dimensione() / dimensione;
  int lunghi = 0;
  REC_254 testo;
  for (qint64 n = 0; n < numero; ++n) {
    QByteArray dati;
    std::int32_t codice = 0;
    char stato = 0;
    bool errate = false;
    if (!file.Leggi(n * dimensione, dimensione, dati) ||
        !ScomponiRecordArchivio(archivio->TP_ARC, dati, codice, stato, testo.s, errate)) {
      ControllaIOLettura(QStringLiteral("AggiornaStrutturaArchivio >>> ") + percorso);
      return -1;
    }
    if (stato != StatoRecordCancellato &&
        ValorePulito(archivio, testo, posizione).size() > lunghezza)
      ++lunghi;
  }
  return lunghi;
}

bool AggiornaStrutturaArchivio(RecArchivio* archivio, int operazione, int p, int q,
                               const QString& nome) {
  if (archivio == nullptr) return false;
  const int n = archivio->Arita;
  const int lunghezzaRecord = LunghezzaRecordCampi(archivio);

  // Checks and counts.
  int vecchi = n;
  int nuovi = n;
  switch (operazione) {
    case ModificaLunghezzaCampo:
      break;
    case EliminaCampo:
      if (n <= 1) {
        MostraErrore(QStringLiteral("Esiste un solo campo"));
        return false;
      }
      nuovi = n - 1;
      break;
    case AggiungiCampo:
      if (n >= MaxCampiArchivio) {
        MostraErrore(QStringLiteral("Raggiunto il max numero di campi"));
        return false;
      }
      if (lunghezzaRecord >= LunghezzaMassimaRecord) {
        MostraErrore(QStringLiteral("Raggiunta la lunghezza max del record"));
        return false;
      }
      vecchi = n + 1;
      nuovi = n + 1;
      break;
    case SpostaCampo:
      if (p < 1 || q < 1 || p == q || p > n || q > n) return false;
      break;
    default:
      return false;
  }
  if (p > vecchi) p = vecchi;
  if (p < 1) return false;

  // The new length of a modified or added field.
  int lunghezza = 0;
  if (operazione == ModificaLunghezzaCampo || operazione == AggiungiCampo) {
    int spazio = LunghezzaMassimaRecord - lunghezzaRecord;
    if (operazione == ModificaLunghezzaCampo)
      spazio += archivio->DatiCampi[std::size_t(p)].LunghCampo;
    spazio = std::min(spazio, LunghezzaMassimaCampo);
    lunghezza = std::max(q, 1);
    if (lunghezza > spazio) {
      Avvisa(QStringLiteral("La lunghezza massima di un campo è pari a ") +
             QString::number(spazio) + QStringLiteral(" caratteri"));
      lunghezza = spazio;
    }
  }
  // A shorter field would cut stored values: the person decides, knowing how many.
  if (operazione == ModificaLunghezzaCampo &&
      lunghezza < archivio->DatiCampi[std::size_t(p)].LunghCampo) {
    const int lunghi = ValoriPiuLunghi(archivio, p, lunghezza);
    if (lunghi < 0) {
      MostraErrore(QStringLiteral("Impossibile leggere l'archivio ") + archivio->NOME_ARCH7 +
                   QStringLiteral(": la struttura non e' stata modificata"));
      return false;
    }
    if (lunghi > 0 &&
        !ConfermaTradotto((lunghi == 1
                               ? QStringLiteral("Un valore del campo \"")
                               : QString::number(lunghi) + QStringLiteral(" valori del campo \"")) +
                          archivio->DatiCampi[std::size_t(p)].NomeCampo.trimmed() +
                          (lunghi == 1 ? QStringLiteral("\" e' piu' lungo di ")
                                       : QStringLiteral("\" sono piu' lunghi di ")) +
                          QString::number(lunghezza) +
                          QStringLiteral(" caratteri e sara' troncato. Confermi la modifica")))
      return false;
  }

  // The new definitions, in a context of their own until the files are in place.
  auto nuovo = std::make_unique<RecArchivio>();
  nuovo->TipoArc7 = archivio->TipoArc7;
  nuovo->NOME_ARCH7 = archivio->NOME_ARCH7;
  nuovo->NUMARCH = archivio->NUMARCH;
  nuovo->DatiCampi = archivio->DatiCampi;
  TINF_CAMPI& d = nuovo->DatiCampi;
  switch (operazione) {
    case ModificaLunghezzaCampo:
      d[std::size_t(p)].LunghCampo = lunghezza;
      break;
    case EliminaCampo:
      for (int k = p; k < n; ++k) SpostaDefinizione(d[std::size_t(k)], d[std::size_t(k + 1)]);
      d[std::size_t(n)] = INF_CAMPI();
      break;
    case AggiungiCampo: {
      for (int k = n; k >= p; --k) SpostaDefinizione(d[std::size_t(k + 1)], d[std::size_t(k)]);
      const QString nomeCampo = nome.trimmed().isEmpty() ? QStringLiteral("-") : nome.trimmed();
      INF_CAMPI& c = d[std::size_t(p)];
      c.NomeCampo = nomeCampo;
      c.LunghCampo = lunghezza;
      c.NUMOK = NumokPredefinitoScelto;
      c.ARRNM = ArrnmPredefinitoScelto;
      c.MODIF = 0;
      c.LHELP = nomeCampo;
      c.LFORM.clear();
      c.NFINF = PrefissoTabellaCampo(archivio->TipoArc7, nomeCampo, QString(), false);
      c.NFTAB = PrefissoTabellaCampo(archivio->TipoArc7, nomeCampo, QString(), true);
      c.Colore = ColorePredefinitoScelto;
      c.NumPgVis = PaginaPredefinitaScelta;
      // What the shift left in the slot belongs to another field.
      c.TpInfo = 0;
      c.EsisteTabOk = false;
      c.CampoAttivoOk_0Ana1Ric_Def = {true, true};
      c.CampoAttivoOk_0Ana1Ric_Att = {true, true};
      break;
    }
    case SpostaCampo: {
      INF_CAMPI spostato;
      SpostaDefinizione(spostato, d[std::size_t(p)]);
      if (p < q)
        for (int k = p; k < q; ++k) SpostaDefinizione(d[std::size_t(k)], d[std::size_t(k + 1)]);
      else
        for (int k = p; k > q; --k) SpostaDefinizione(d[std::size_t(k)], d[std::size_t(k - 1)]);
      SpostaDefinizione(d[std::size_t(q)], spostato);
      break;
    }
    default:
      break;
  }
  int inizio = 1;
  for (int k = 1; k <= nuovi; ++k) {
    d[std::size_t(k)].InizioCampo = inizio;
    inizio += d[std::size_t(k)].LunghCampo;
  }
  nuovo->Arita = nuovi;
  nuovo->TP_ARC = ClasseDimensioneRecord(inizio - 1);
  ControllaTabelleCampi(d);
  const std::vector<int> origine = OrigineCampiNuovi(operazione, n, p, q);

  // The files, rewritten under the archive's exclusive hold.
  if (archivio->NUM_APRI > 0) {
    archivio->NUM_APRI = 1;
    ChiudiArchivio(archivio);
  }
  const int slot = SlotMultiUtArchivio(archivio);
  if (BloccaFileMultiUt(slot, false) != 0) {
    ErroreConSuffisso(QStringLiteral("Impossibile modificare la struttura dell'archivio "),
                      archivio->NOME_ARCH7);
    return false;
  }
  QString errore;
  bool fatto = false;
  bool invariato = true;
  {
    platform::CursoreAttesaGuardia attesa;
    fatto = SostituisciFileArchivio(archivio, nuovo.get(), origine, errore, invariato);
  }
  SbloccaFileMultiUt(slot, fatto || !invariato, false);
  if (!fatto) {
    MostraErrore(QStringLiteral("Modifica della struttura dell'archivio ") + archivio->NOME_ARCH7 +
                 QStringLiteral(" non riuscita: ") + errore +
                 (invariato ? QStringLiteral(". L'archivio non e' stato modificato")
                            : QStringLiteral(". L'archivio sara' rimesso in ordine alla prossima "
                                             "apertura")));
    return false;
  }
  archivio->DatiCampi = nuovo->DatiCampi;
  archivio->Arita = nuovo->Arita;
  archivio->TP_ARC = nuovo->TP_ARC;
  SaveCorrispLoc(archivio);
  StrutturaVariata = true;
  LiberaElementi(archivio);
  CaricaArchivio(archivio, archivio->NOME_ARCH7, false, true);
  return true;
}

}  // namespace qo
