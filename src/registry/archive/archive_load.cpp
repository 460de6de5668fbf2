#include "registry/archive/archive_load.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/large_blocks.h"
#include "registry/archive/archive_load_block.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/archive_rewrite.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/element_code_index.h"
#include "registry/archive/element_text_compaction.h"
#include "registry/archive/structure_swap.h"
#include "registry/values/placeholders.h"

#include <QFile>
#include <QtEndian>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace qo {

namespace {

// Bytes of records read per chunk while loading. A thread's working room (the chunk's bytes and
// the compact texts of its records) stays with the thread's memory pool after the load, resident
// for the rest of the run: 128 KiB, as cat reads, keeps it to about a quarter of a MiB a thread
// (512 KiB kept 0.8 MiB a thread) and reads as fast.
constexpr qint64 ByteLetturaBlocco = 1 << 17;

// Bytes that the copy of a record's text blocks may read past the last block and write past
// the text (in pieces of 32 bytes).
constexpr std::size_t MargineCopia = 32;
static_assert(MargineCopia <= TestoCompatto::MargineTesto);

// Copies n bytes in pieces of 32, up to 31 more: both sides have the room.
inline void CopiaTesto(char* a, const char* da, std::size_t n) {
  for (std::size_t k = 0; k < n; k += MargineCopia) std::memcpy(a + k, da + k, MargineCopia);
}

// The text blocks of a record of the class laid out in dati (from its byte 5, each block after
// its length byte): the text's length in lunghezza, the blocks' lengths each clamped to its
// block, as the record file's reader reads them. False when the block lengths are impossible
// for the class (a length beyond its block, or text in a block after one that is not full).
bool LunghezzaRecord(const char* dati, const std::vector<int>& blocchi, int& lunghezza) {
  bool coerente = true;
  bool finito = false;  // a block that was not full has been met
  lunghezza = 0;
  int pos = 5;
  for (int capacita : blocchi) {
    const int n = quint8(dati[pos]);
    if (n > capacita || (finito && n > 0)) coerente = false;
    if (n < capacita) finito = true;
    lunghezza += std::min(n, capacita);
    pos += 1 + capacita;
  }
  return coerente;
}

// The text bytes of a record (see LunghezzaRecord), the blocks' contents concatenated at testo.
// MargineCopia bytes past the record are read, and as many past the text's end written
// (TestoCompatto::MargineTesto is more).
void RaccogliTesto(const char* dati, const std::vector<int>& blocchi, char* testo) {
  int lunghezza = 0;
  int pos = 5;
  for (int capacita : blocchi) {
    const int letti = std::min(int(quint8(dati[pos])), capacita);
    CopiaTesto(testo + lunghezza, dati + pos + 1, std::size_t(letti));
    lunghezza += letti;
    pos += 1 + capacita;
  }
}

// The capacity of the text blocks of a record of several blocks, but the last one.
constexpr int ByteBloccoPieno = 254;

// Reads n bytes at pos straight from the handle (one call for the chunk, no seek); false when
// the file ends before them or a read fails.
bool LeggiTutto(int descrittore, char* dati, qint64 n, qint64 pos) {
  while (n > 0) {
    const ssize_t letti = ::pread(descrittore, dati, std::size_t(n), off_t(pos));
    if (letti < 0 && errno == EINTR) continue;
    if (letti <= 0) return false;
    dati += letti;
    pos += letti;
    n -= letti;
  }
  return true;
}

void SegnalaDanno(const RecArchivio* archivio, const QString& testo, bool mostraErrore) {
  const QString messaggio =
      QStringLiteral("Archivio ") + archivio->NOME_ARCH7 + QStringLiteral(": ") + testo;
  ScriviLog(1, messaggio, 81);
  if (mostraErrore) MostraErrore(messaggio);
}

// What the reading of the record file found.
struct EsitoLettura {
  bool ok = true;
  int letti = 0;
  int cancellati = 0;
  int vivi = 0;
  int danneggiati = 0;
  bool codaIncompleta = false;
};

// The threads that read a record file side by side; 0: as many as the processor runs at once,
// up to ThreadCaricamentoMassimi.
std::atomic<int> ThreadCaricamentoChiesti{0};
constexpr int ThreadCaricamentoMassimi = 4;
// Each thread beyond the first has at least this many chunks (2 MiB) to read (a small file is
// read by one: starting a thread would cost more than it saves).
constexpr qint64 PezziPerThread = 16;

int ThreadCaricamento(qint64 pezzi) {
  int n = ThreadCaricamentoChiesti.load();
  if (n <= 0) n = std::clamp(int(std::thread::hardware_concurrency()), 1, ThreadCaricamentoMassimi);
  return int(std::clamp<qint64>(pezzi / PezziPerThread, 1, n));
}

// One load of a record file, read in chunks of consecutive records by one or more threads.
// Each thread reads a chunk (the next not yet taken) and writes the compact texts of its
// live records in its own room; then takes the room of the chunk's elements and texts in the
// load's block, after what the chunks finished before took, and copies them there. The
// elements of a chunk lie side by side in the file's order, the chunks in the order they were
// finished: the list is linked in the file's order at the end. One thread alone writes the
// texts straight into the block, and its chunks lie in the file's order.
class LetturaRecord {
 public:
  LetturaRecord(const QString& percorso, int dimensione, std::vector<int> blocchi,
                std::size_t capacita, qint64 numeroRecord, BloccoCaricamento& blocco)
      : percorso_(percorso),
        dimensione_(dimensione),
        blocchi_(std::move(blocchi)),
        capacita_(capacita),
        numeroRecord_(numeroRecord),
        perPezzo_(std::max<qint64>(1, ByteLetturaBlocco / dimensione)),
        pezzi_((numeroRecord + perPezzo_ - 1) / perPezzo_),
        blocco_(blocco),
        blocchiUniformi_(std::all_of(blocchi_.begin(), blocchi_.end() - (blocchi_.empty() ? 0 : 1),
                                     [](int c) { return c == ByteBloccoPieno; }) &&
                         (blocchi_.empty() || blocchi_.back() <= ByteBloccoPieno)) {}

  // Reads the whole file: what it found, the highest code met, whether a read failed; the
  // first element of the list (null when none).
  ELEM* Leggi(EsitoLettura& esito, std::int32_t& massimoCodice, bool& erroreLettura) {
    const int thread = ThreadCaricamento(pezzi_);
    diretto_ = thread == 1;
    posti_.assign(std::size_t(pezzi_), Posto{});
    std::vector<std::thread> altri;
    altri.reserve(std::size_t(thread - 1));
    // A thread the system refuses leaves its chunks to the others.
    for (int i = 1; i < thread; ++i) {
      try {
        altri.emplace_back([this] { Lavora(); });
      } catch (const std::system_error&) {
        break;
      }
    }
    Lavora();
    for (std::thread& t : altri) t.join();
    esito.ok = !fallito_;
    esito.letti = letti_;
    esito.cancellati = cancellati_;
    esito.vivi = vivi_;
    esito.danneggiati = danneggiati_;
    massimoCodice = massimoCodice_;
    erroreLettura = erroreLettura_;
    // Each chunk linked its own elements: the chunks are linked to each other in the file's
    // order.
    ELEM* primo = nullptr;
    ELEM* ultimo = nullptr;
    for (const Posto& posto : posti_) {
      if (posto.quanti == 0) continue;
      ELEM* inizio = blocco_.Elemento(posto.primo);
      inizio->Pprec = ultimo;
      if (ultimo != nullptr)
        ultimo->Psucc = inizio;
      else
        primo = inizio;
      ultimo = blocco_.Elemento(posto.primo + posto.quanti - 1);
    }
    return primo;
  }

 private:
  // A live record of a chunk: its code, number in the file and the start of its compact text
  // in the chunk's texts.
  struct Vivo {
    std::int32_t codice;
    std::int32_t numero;
    std::size_t inizio;
  };
  // Where the elements of a chunk were placed in the block.
  struct Posto {
    std::size_t primo = 0;
    std::size_t quanti = 0;
  };

  // Reads chunks until none is left or the load failed; memory refused fails the load.
  void Lavora() {
    try {
      LavoraPezzi();
    } catch (const std::bad_alloc&) {
      Ferma(false);
    }
  }

  void LavoraPezzi() {
    QFile file(percorso_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
      Ferma(true);
      return;
    }
    QByteArray dati(qsizetype(perPezzo_) * dimensione_ + qsizetype(MargineCopia + MargineBlocchi),
                    Qt::Uninitialized);
    // The working text, on a 64-byte boundary: its words are written and read again whole.
    std::vector<char> lavoro(capacita_ + TestoCompatto::MargineTesto + 64);
    char* const testo = lavoro.data() + (-reinterpret_cast<std::uintptr_t>(lavoro.data()) & 63);
    // Each text takes an even number of bytes, the one after an odd text being zero. One
    // thread alone writes in the block itself.
    std::unique_ptr<std::uint8_t[]> proprio;
    if (!diretto_)
      proprio.reset(
          new std::uint8_t[std::size_t(perPezzo_) * (TestoCompatto::ByteMassimi(capacita_) + 1) +
                           TestoCompatto::MargineUscita]);
    std::vector<Vivo> vivi;
    vivi.reserve(std::size_t(perPezzo_));
    for (;;) {
      const qint64 pezzo = prossimo_.fetch_add(1);
      if (pezzo >= pezzi_) return;
      const qint64 primo = pezzo * perPezzo_;
      const qint64 quanti = std::min(perPezzo_, numeroRecord_ - primo);
      const qint64 byte = quanti * dimensione_;
      const bool letto = LeggiTutto(file.handle(), dati.data(), byte, primo * dimensione_);
      // One thread alone compacts straight into the block: the room the chunk's texts may
      // take there is given its memory first.
      if (diretto_)
        blocco_.PreparaFino(
            0, blocco_.Usati() + std::size_t(quanti) * (TestoCompatto::ByteMassimi(capacita_) + 1) +
                   TestoCompatto::MargineUscita);
      std::uint8_t* const compatti = diretto_ ? blocco_.Testi(blocco_.Usati()) : proprio.get();
      std::size_t usati = 0;
      int cancellati = 0;
      int danneggiati = 0;
      std::int32_t massimo = 0;
      vivi.clear();
      for (qint64 k = 0; letto && k < quanti; ++k) {
        const char* record = dati.constData() + k * dimensione_;
        const std::int32_t codice = qFromLittleEndian<qint32>(record);
        const char stato = record[4];
        int lunghezza = 0;
        const bool coerente = LunghezzaRecord(record, blocchi_, lunghezza);
        // Only "R" and "A" are ever written; any other status still reads as live.
        if (!coerente || (stato != StatoRecordValido && stato != StatoRecordCancellato))
          ++danneggiati;
        massimo = std::max(massimo, codice);
        if (stato == StatoRecordCancellato) {
          ++cancellati;
          continue;
        }
        // A sound record's text is compacted straight from its blocks; a damaged one's is
        // gathered first, as the record file's reader reads it.
        std::size_t n = 0;
        if (coerente && blocchiUniformi_) {
          n = CompattaTestoBlocchi(record + 6, std::size_t(lunghezza), ByteBloccoPieno, testo,
                                   compatti + usati);
        } else {
          RaccogliTesto(record, blocchi_, testo);
          n = TestoCompatto::Compatta(testo, std::size_t(lunghezza), compatti + usati);
        }
        if (n % 2 != 0) compatti[usati + n] = 0;
        vivi.push_back({codice, std::int32_t(primo + k), usati});
        usati += (n + 1) & ~std::size_t(1);
      }

      Posto posto;
      std::size_t inizioTesti = 0;
      {
        std::lock_guard<std::mutex> guardia(mutex_);
        if (fallito_) return;
        posto.quanti = vivi.size();
        if (!letto || !blocco_.Prendi(posto.quanti, usati, posto.primo, inizioTesti, diretto_)) {
          fallito_ = true;
          erroreLettura_ = !letto;
          return;
        }
        letti_ += int(quanti);
        cancellati_ += cancellati;
        danneggiati_ += danneggiati;
        vivi_ += int(posto.quanti);
        massimoCodice_ = std::max(massimoCodice_, massimo);
      }
      std::uint8_t* const testi = blocco_.Testi(inizioTesti);
      if (!diretto_) {
        blocco_.PreparaParte(posto.primo, posto.quanti, inizioTesti, usati);
        std::memcpy(testi, compatti, usati);
      }
      for (std::size_t i = 0; i < posto.quanti; ++i) {
        ELEM* e = new (blocco_.Elemento(posto.primo + i)) ELEM();
        e->TestoMemorizzato().Riferisci(testi + vivi[i].inizio);
        e->CodiceInt = vivi[i].codice;
        e->NUM_REC = vivi[i].numero;
        if (i > 0) {
          e->Pprec = e - 1;
          e[-1].Psucc = e;
        }
      }
      posti_[std::size_t(pezzo)] = posto;
    }
  }

  void Ferma(bool erroreLettura) {
    std::lock_guard<std::mutex> guardia(mutex_);
    fallito_ = true;
    erroreLettura_ = erroreLettura_ || erroreLettura;
  }

  const QString percorso_;
  const int dimensione_;
  const std::vector<int> blocchi_;
  const std::size_t capacita_;
  const qint64 numeroRecord_;
  const qint64 perPezzo_;  // records per chunk
  const qint64 pezzi_;
  BloccoCaricamento& blocco_;
  // Every block but the last holds ByteBloccoPieno bytes: a sound record's text is read from
  // its blocks as they lie.
  const bool blocchiUniformi_;
  bool diretto_ = false;             // one thread: the texts are written in the block itself
  std::vector<Posto> posti_;         // by chunk, each written by its thread
  std::atomic<qint64> prossimo_{0};  // the next chunk to read

  std::mutex mutex_;  // guards what follows (and the block's room)
  bool fallito_ = false;
  bool erroreLettura_ = false;
  int letti_ = 0;
  int cancellati_ = 0;
  int vivi_ = 0;
  int danneggiati_ = 0;
  std::int32_t massimoCodice_ = 0;
};

// Reads the record file, appending one element per live record. The file has been opened
// (and its slot taken) by ApriArchivio.
EsitoLettura LeggiRecordFile(RecArchivio* archivio) {
  EsitoLettura esito;
  const int dimensione = DimensioneRecord(archivio->TP_ARC);
  const QString percorso = platform::TrovaPercorso(
      PercorsoCompleto(DirArchivi, archivio->NOME_ARCH7 + QStringLiteral(".A1R")));
  const QString etichetta = QStringLiteral("CaricaArchivio >>> ") + percorso;
  QFile file(percorso);
  if (dimensione <= 0 || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    platform::ImpostaRisultatoIO(platform::IO_NON_APERTO_LETTURA);
    ControllaIOLettura(etichetta);
    esito.ok = false;
    return esito;
  }
  const qint64 byteTotali = file.size();
  file.close();
  const qint64 numeroRecord = byteTotali / dimensione;
  esito.codaIncompleta = byteTotali % dimensione != 0;
  const std::size_t capacita = std::size_t(CapacitaTesto(archivio->TP_ARC));
  auto blocco = std::make_shared<BloccoCaricamento>(
      std::size_t(numeroRecord), std::size_t(numeroRecord) * TestoCompatto::ByteMassimi(capacita) +
                                     TestoCompatto::MargineUscita + TestoCompatto::MargineLettura);
  if (!blocco->Valido()) {
    SegnalaDanno(archivio, QStringLiteral("memoria insufficiente per caricare l'archivio"), true);
    esito.ok = false;
    return esito;
  }
  const bool codaIncompleta = esito.codaIncompleta;
  std::int32_t massimoCodice = 0;
  bool erroreLettura = false;
  ELEM* const primo = LetturaRecord(percorso, dimensione, BlocchiClasse(archivio->TP_ARC), capacita,
                                    numeroRecord, *blocco)
                          .Leggi(esito, massimoCodice, erroreLettura);
  esito.codaIncompleta = codaIncompleta;
  if (erroreLettura) {
    platform::ImpostaRisultatoIO(platform::IO_LETTURA_OLTRE_FINE);
    ControllaIOLettura(etichetta);
  }
  archivio->MAX_NUMCOD_EL = std::max(archivio->MAX_NUMCOD_EL, massimoCodice);
  if (primo != nullptr) {
    SegnaElementiCambiati();
    IndiciArchivioCambiato(archivio);
    archivio->PE = primo;
  }
  blocco->Stringi();
  archivio->Blocco = std::move(blocco);
  return esito;
}

QString TestoVuotoPieno() {
  return QString(LunghezzaTestoRecord, QLatin1Char(' '));
}

}  // namespace

// --- Loading.

bool CaricaArchivio(RecArchivio* archivio, const QString& nome, bool controlloRiscrittura,
                    bool mostraErrore) {
  if (archivio == nullptr) return false;
  // The memory of the list freed here is taken again by the load below, however large.
  const platform::TrattieniBlocchiGrandi trattieni;
  archivio->NUM_APRI = 0;
  LiberaElementi(archivio);
  archivio->PE = nullptr;
  archivio->DAT.MaskNumPrecRic = 0;

  // A structure change stopped between the replacement of the two files is finished or undone
  // first: the structure and the records read next belong together.
  if (!RiprendiModificaStruttura(archivio, nome, mostraErrore)) return false;

  QString nomeStruttura = nome;
  int arita = 0;
  int classe = 0;
  int numero = 0;
  if (!LOAD_A1K(nomeStruttura, arita, classe, archivio->DatiCampi, numero)) return false;
  archivio->Arita = arita;
  archivio->TP_ARC = classe;
  archivio->NUMARCH = numero;

  ApplicaAccessoCostiArticoli(archivio);
  archivio->NOME_ARCH7 = nome;
  ConvertiStrutturaVecchia(archivio->Arita, archivio->DatiCampi);
  CalcolaCampiAttiviTutti(archivio);

  if (!ApriArchivio(archivio, mostraErrore, true)) return false;
  archivio->MAX_NUMCOD_EL = 0;
  archivio->NUM_EL_ARCH = 0;
  EsitoLettura esito;
  {
    platform::CursoreAttesaGuardia attesa;
    esito = LeggiRecordFile(archivio);
  }
  ChiudiArchivio(archivio);

  // A damaged record has a status other than "R" and "A" or text blocks that cannot be of
  // this size class. A file that ends inside a record and holds damaged records, or whose
  // records are mostly damaged, was not written with this structure: loading it would
  // show garbage and the next rewrite of a record would land across two records, so it
  // is refused whole.
  const bool nonCorrisponde =
      esito.danneggiati > 0 && (esito.codaIncompleta || 2 * esito.danneggiati > esito.letti);
  if (!esito.ok || nonCorrisponde) {
    SegnalaDanno(archivio,
                 esito.ok ? QStringLiteral("il file dei dati (.A1R) non corrisponde alla "
                                           "struttura dell'archivio (.A1K)")
                          : QStringLiteral("errore nella lettura del file dei dati (.A1R)"),
                 true);
    LiberaElementi(archivio);
    archivio->NUM_EL_ARCH = 0;
    return false;
  }
  if (esito.codaIncompleta)
    SegnalaDanno(archivio, QStringLiteral("file troppo corto, ultimo record incompleto ignorato"),
                 mostraErrore);
  if (esito.danneggiati > 0)
    SegnalaDanno(archivio,
                 InteroInTesto(esito.danneggiati) +
                     QStringLiteral(" record danneggiati (lunghezza del testo o stato errati)"),
                 mostraErrore);

  archivio->NUM_EL_ARCH = esito.vivi;
  if (archivio->TipoArc7 == AArticoli78) MoltiArticoliOk = esito.vivi >= 30000;

  // An unattended web-shop run may work beside the open program, whose elements hold the
  // record numbers a rewrite would change: it never compacts.
  if (!EsecuzioneEcom && (!ModoRete || PostazioneServer)) {
    const int soglia = ModoRete ? 900 : 90;
    if (controlloRiscrittura && esito.cancellati > soglia &&
        double(esito.cancellati) / double(esito.letti) > 0.15) {
      bool procedi = true;
      if (ModoRete)
        procedi =
            ConfermaTreParti(QStringLiteral("Riscrivo l’archivio "), archivio->DAT.NomeFArchivio7,
                             QStringLiteral(" eliminando i cancellati. Uscire dal programma "
                                            "dalle altre postazioni. Posso procedere"));
      if (procedi && RiscriviArchivio(archivio) && ModoRete)
        MostraTradotto(QStringLiteral("Riscrittura terminata"));
    }
  }

  LoadDatiArchMono(archivio);
  LoadNomeCampiDef(archivio);
  return true;
}

bool SalvaStrutturaArchivio(RecArchivio* archivio, bool ricarica, bool mostraAttesa) {
  if (archivio == nullptr) return false;
  if (mostraAttesa) {
    ApriMessaggioAttesa(QStringLiteral("Salvo i dati"));
    ControllaTabelleCampi(archivio->DatiCampi);
  }
  const bool salvato = SAVE_A1K(archivio->NOME_ARCH7, archivio->Arita, archivio->TP_ARC,
                                archivio->DatiCampi, archivio->NUMARCH);
  if (ricarica) CaricaArchivio(archivio, archivio->NOME_ARCH7, false, false);
  if (mostraAttesa) ChiudiMessaggio();
  return salvato;
}

void ImpostaThreadCaricamento(int thread) {
  ThreadCaricamentoChiesti.store(std::max(0, thread));
}

namespace {
std::uint64_t ContatoreLiberazioni = 0;
}  // namespace

std::uint64_t GenerazioneElementi() {
  return ContatoreLiberazioni;
}

void LiberaElementi(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  ++ContatoreLiberazioni;
  SegnaElementiCambiati();
  IndiciArchivioCambiato(archivio);
  ELEM* elemento = archivio->PE;
  while (elemento != nullptr) {
    ELEM* successivo = elemento->Psucc;
    if (archivio->Blocco == nullptr || !archivio->Blocco->Contiene(elemento)) delete elemento;
    elemento = successivo;
  }
  archivio->Blocco.reset();
  archivio->PE = nullptr;
  archivio->PElemtr = nullptr;
}

RecArchivio*& ArchivioStandard(int tipo) {
  switch (tipo) {
    case AArticoli78:
      return ArchivioArticoli;
    case AClienti7:
      return ArchivioClienti;
    case AFornitori7:
      return ArchivioFornitori;
    default:
      return ArchivioContatti;
  }
}

QString NomeArchivioStandard(int tipo) {
  switch (tipo) {
    case AArticoli78:
      return QStringLiteral("ARTICOLI");
    case AClienti7:
      return QStringLiteral("CLIENTI");
    case AFornitori7:
      return QStringLiteral("FORNITOR");
    default: {
      const QString nome = PulisciTesto(NomeArchivioContatti);
      return nome.isEmpty() ? QStringLiteral("CONTATTI") : nome;
    }
  }
}

bool RicaricaArchiviVariati(int tipi, bool liberaPrima, bool mostraErrore) {
  TestoNumeroErrato.clear();
  struct Voce {
    int tipo;
    bool gestito;
  };
  const Voce voci[] = {
      {AArticoli78, tipi == 0 || tipi == 3 || tipi == 4 || tipi == 5},
      {AClienti7, tipi == 1 || tipi == 3 || tipi == 4},
      {AFornitori7, tipi == 2 || tipi == 4 || tipi == 5},
      {APersonale78, tipi == 6},
  };
  bool fallito = false;
  for (const Voce& v : voci) {
    if (!v.gestito) continue;
    RecArchivio* archivio = ArchivioStandard(v.tipo);
    if (archivio == nullptr) {
      // The registry's context is made at start-up; without it nothing can be loaded.
      fallito = true;
      continue;
    }
    const platform::TrattieniBlocchiGrandi trattieni;  // the freed list's memory, for the load
    if (liberaPrima) LiberaElementi(archivio);
    if (archivio->PE == nullptr || ControllaVariatoDaAltri(SlotMultiUtArchivio(archivio))) {
      if (CaricaArchivio(archivio, NomeArchivioStandard(v.tipo), false, mostraErrore))
        ControllaTabelleCampi(archivio->DatiCampi);
      else
        fallito = true;
    }
  }
  return fallito;
}

bool ControllaArchivioEsiste(int tipo) {
  if (RicaricaArchiviVariati(tipo, false, true)) {
    ErroreTreParti(QStringLiteral("Archivio "), NomeTipoArchivio(tipo),
                   QStringLiteral(" non trovato"));
    return false;
  }
  return true;
}

QString NomeTipoArchivio(int tipo) {
  switch (tipo) {
    case AArticoli78:
      return QStringLiteral("Articoli");
    case AClienti7:
      return QStringLiteral("Clienti");
    case AFornitori7:
      return QStringLiteral("Fornitori");
    default:
      return QStringLiteral("Personale");
  }
}

// --- Element records.

void LeggiTestoElemento(RecArchivio* archivio, const ELEM* elemento, REC_254& testo) {
  if (archivio == nullptr || elemento == nullptr) {
    testo.s = TestoVuotoPieno();
    return;
  }
  if (!ModoRete) {
    testo.s = TestoElemento(elemento);
    return;
  }
  if (!ApriArchivio(archivio, true, true)) {
    testo.s = TestoVuotoPieno();
    return;
  }
  std::int32_t codice = 0;
  char stato = 0;
  QString letto;
  // A record that cannot be read gives the text in memory, not an empty one that a save
  // would then write over the record.
  testo.s = LeggiRecordArchivio(archivio, elemento->NUM_REC, codice, stato, letto)
                ? letto
                : TestoElemento(elemento);
  ChiudiArchivio(archivio);
}

bool AggiornaElemento(RecArchivio* archivio, ELEM* elemento, const QString& testo) {
  if (elemento == nullptr) {
    MostraErrore(QStringLiteral("Elemento nullo II°"));
    return false;
  }
  if (archivio == nullptr) return false;
  REC_254 record{testo};
  RicalcolaFormule(archivio, record);
  // Memory changes only with the file, never ahead of it.
  QByteArray scritti;
  if (!AggiornaAnagrafica(archivio, elemento->NUM_REC, record.s, true, elemento->CodiceInt,
                          &scritti))
    return false;
  ImpostaTestoElementoByte(elemento, scritti);
  return true;
}

bool AggiornaElementoArchivio(RecArchivio* archivio, ELEM* elemento, const QString& testo) {
  if (elemento == nullptr) {
    MostraErrore(QStringLiteral("Elemento nullo I°"));
    return false;
  }
  if (archivio == nullptr) return false;
  if (elemento->HaValori()) elemento->Valori().NumCodAuto = -1.0;
  // When the file cannot be opened (its open reports why) the element keeps its text, so
  // that memory never shows a change the file does not have.
  if (!ApriArchivio(archivio, true, false)) return false;
  const bool scritto = AggiornaElemento(archivio, elemento, testo);
  return ChiudiArchivio(archivio) && scritto;
}

std::int32_t NuovoCodiceInterno(RecArchivio* archivio) {
  if (archivio == nullptr) return 1;
  if (archivio->MAX_NUMCOD_EL <= 0) {
    int conta = 0;
    for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
      archivio->MAX_NUMCOD_EL = std::max(archivio->MAX_NUMCOD_EL, e->CodiceInt);
      ++conta;
    }
    archivio->NUM_EL_ARCH = conta;
  }
  const std::int32_t m = archivio->MAX_NUMCOD_EL;
  if (m > 99999998 ||
      (!ModoRete && m > 98999999 && double(m) >= 5.0 * double(archivio->NUM_EL_ARCH))) {
    std::vector<std::int32_t> codici;
    for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
      if (e->CodiceInt >= 1) codici.push_back(e->CodiceInt);
    std::sort(codici.begin(), codici.end());
    std::int32_t k = 1;
    for (std::int32_t c : codici) {
      if (c > k) break;
      if (c == k) ++k;
    }
    return k;
  }
  archivio->MAX_NUMCOD_EL = m + 1;
  ++archivio->NUM_EL_ARCH;
  return m + 1;
}

void AccodaElemento(RecArchivio* archivio, ELEM* elemento) {
  if (archivio == nullptr || elemento == nullptr) return;
  SegnaElementiCambiati();
  elemento->Psucc = nullptr;
  elemento->Pprec = UltimoElemento(archivio->PE);
  if (elemento->Pprec != nullptr)
    elemento->Pprec->Psucc = elemento;
  else
    archivio->PE = elemento;
  IndiciElementoAccodato(archivio, elemento);
}

void StaccaElemento(RecArchivio* archivio, ELEM* elemento) {
  if (archivio == nullptr || elemento == nullptr) return;
  IndiciElementoStaccato(archivio, elemento);
  if (elemento->Pprec != nullptr)
    elemento->Pprec->Psucc = elemento->Psucc;
  else if (archivio->PE == elemento)
    archivio->PE = elemento->Psucc;
  if (elemento->Psucc != nullptr) elemento->Psucc->Pprec = elemento->Pprec;
  if (archivio->PElemtr == elemento) archivio->PElemtr = nullptr;
  ++ContatoreLiberazioni;
  SegnaElementiCambiati();
  if (archivio->Blocco == nullptr || !archivio->Blocco->Contiene(elemento)) {
    delete elemento;
  } else {
    elemento->Psucc = elemento->Pprec = nullptr;
    ImpostaTestoElemento(elemento, QString());
  }
}

// --- Element lists.

ELEM* UltimoElemento(ELEM* primo) {
  if (primo == nullptr) return nullptr;
  while (primo->Psucc != nullptr) primo = primo->Psucc;
  return primo;
}

int ContaElementi(const ELEM* primo) {
  int n = 0;
  for (; primo != nullptr; primo = primo->Psucc) ++n;
  return n;
}

bool PiuElementiDi(const ELEM* primo, int n) {
  int conta = 0;
  for (; primo != nullptr; primo = primo->Psucc)
    if (++conta > n) return true;
  return false;
}

int ContaVisibili(const ELEM* primo) {
  int n = 0;
  for (; primo != nullptr; primo = primo->Psucc)
    if (primo->ValidoGrd) ++n;
  return n;
}

int ContaSelezionati(const ELEM* primo) {
  int n = 0;
  for (; primo != nullptr; primo = primo->Psucc)
    if (primo->ValidoSel) ++n;
  return n;
}

void ImpostaVisibiliTutti(ELEM* primo, bool valore) {
  for (; primo != nullptr; primo = primo->Psucc) primo->ValidoGrd = valore;
}

void ImpostaVisibiliPrimi(ELEM* primo, int n) {
  for (int i = 0; primo != nullptr; primo = primo->Psucc, ++i) primo->ValidoGrd = i < n;
}

void ImpostaVisibiliUltimi(ELEM* primo, int n) {
  int i = 0;
  for (ELEM* e = UltimoElemento(primo); e != nullptr; e = e->Pprec, ++i) {
    e->ValidoGrd = i < n;
    if (e == primo) break;
  }
}

void ImpostaSelezioneTutti(ELEM* primo, bool valore) {
  for (; primo != nullptr; primo = primo->Psucc) primo->ValidoSel = valore;
}

void ImpostaValidiTutti(ELEM* primo, bool valore) {
  for (; primo != nullptr; primo = primo->Psucc) {
    primo->ValidoGrd = valore;
    primo->ValidoSel = valore;
  }
}

void SalvaSelezione(ELEM* primo) {
  for (; primo != nullptr; primo = primo->Psucc) primo->Duplicato2Ok = primo->ValidoSel;
}

void RipristinaSelezione(ELEM* primo) {
  for (; primo != nullptr; primo = primo->Psucc) primo->ValidoSel = primo->Duplicato2Ok;
}

void SelezionaPerCampoSN(RecArchivio* archivio, int numeroCampo) {
  if (archivio == nullptr) return;
  const int posizione = NumCampoAttivo(archivio, numeroCampo);
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    const QString campo = LeggiCampoElemento(archivio, e, posizione);
    const bool si = campo.startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
    e->ValidoSel = si;
    e->ValidoGrd = si;
  }
}

ELEM* CercaElementoCodice(ELEM* primo, std::int32_t codice) {
  for (; primo != nullptr; primo = primo->Psucc)
    if (primo->CodiceInt == codice) return primo;
  return nullptr;
}

bool ElementoSelezionato(ELEM* primo, std::int32_t codice) {
  const ELEM* e = CercaElementoCodice(primo, codice);
  return e != nullptr && e->ValidoSel;
}

ELEM* CercaElementoCampo(RecArchivio* archivio, const QString& testo, int numeroCampo) {
  if (archivio == nullptr) return nullptr;
  const int posizione = NumCampoAttivo(archivio, numeroCampo);
  if (posizione <= 0) return nullptr;
  const TestoCercato cercato(testo, TestoCercato::Modo::Uguale, TestoCercato::Maiuscole::Completo);
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
    if (CampoElementoCorrisponde(archivio, e, posizione, cercato)) return e;
  return nullptr;
}

void ElencoCodiciSelezionati(const RecArchivio* archivio, const ELEM* primo, QString& testo) {
  testo.clear();
  for (; primo != nullptr; primo = primo->Psucc)
    if (primo->ValidoSel) testo += FormattaCampo(LeggiCampoElementoNumPulito(archivio, primo, 1));
}

void TestoConteggioRicerca(const ELEM* primo, QString& testo) {
  testo = InteroInTesto(ContaSelezionati(primo)) + QLatin1Char('/') +
          InteroInTesto(ContaElementi(primo)) + QStringLiteral(" articoli ricercati");
}

}  // namespace qo
