// Every search condition over a customers archive of 100,000 elements (default catalogue,
// every text field filled to a third of its width as offices have them, loaded from its
// record file), each set against the floor of scanning the bytes a search reads, the
// elements' compact texts, with memchr (measured in the same run: the counters pavimento_ms,
// volte_pavimento and byte_letti_mb), the sort of a 100,000-row grid by a text, a number and
// a date column, and the load of a 5,000-line lookup table into the table window.

#include "bench/bench_support.h"
#include "bench/registry_records.h"
#include "foundation/globals.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/values/search_conditions.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr int NumeroElementi = 100000;

const char* const Citta[] = {"Bologna", "Milano", "Roma", "Torino", "Napoli", "Firenze", "Bari"};
const char* const Province[] = {"BO", "MI", "RM", "TO", "NA", "FI", "BA"};

// The archive, made and loaded at the first use and kept for the whole run.
class ArchivioRicerca {
 public:
  static ArchivioRicerca& Istanza() {
    static ArchivioRicerca archivio;
    return archivio;
  }
  qo::RecArchivio* Archivio() const { return ok_ ? contesto_.get() : nullptr; }
  int Posizione(int numero) const { return qo::NumCampoAttivo(contesto_.get(), numero); }
  // The seconds of scanning the bytes a search reads, the elements' compact texts in the
  // order of the list (one after the other, as the load placed them), with memchr for their
  // rarest byte, every occurrence.
  double Pavimento() const {
    if (pavimento_ == 0) {
      QByteArray testi;
      for (const qo::ELEM* e = contesto_->PE; e != nullptr; e = e->Psucc) {
        const std::string_view t = e->TestoMemorizzato().Compatto();
        testi.append(t.data(), qsizetype(t.size()));
      }
      byteLetti_ = double(testi.size());
      std::array<qint64, 256> volte{};
      for (const char c : testi) ++volte[std::uint8_t(c)];
      const int raro = int(std::min_element(volte.begin(), volte.end()) - volte.begin());
      pavimento_ = qo::bench::SecondiMinimi([&] {
        const char* p = testi.constData();
        const char* const fine = p + testi.size();
        qint64 trovati = 0;
        while ((p = static_cast<const char*>(std::memchr(p, raro, std::size_t(fine - p)))) !=
               nullptr) {
          ++trovati;
          if (++p == fine) break;
        }
        benchmark::DoNotOptimize(trovati);
      });
    }
    return pavimento_;
  }
  double ByteLetti() const { return byteLetti_; }
  void Attiva() const { cartelle_.Attiva(); }
  int PosizioneNumerica() const { return numerica_; }
  int PosizioneData() const { return data_; }

 private:
  ArchivioRicerca() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirSys);
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    qo::ModoRete = false;
    cartelle_.Ricorda();
    if (!qo::CreaArchiviPredefiniti()) return;
    qo::RecArchivio* a = nullptr;
    qo::CreaContestoArchivio(a);
    contesto_.reset(a);
    a->TipoArc7 = qo::AClienti7;
    if (!qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false)) return;
    for (int i = 1; i <= a->Arita; ++i) {
      if (a->DatiCampi[std::size_t(i)].NUMOK == 1 && numerica_ == 0) numerica_ = i;
      if (a->DatiCampi[std::size_t(i)].NUMOK == 2 && data_ == 0) data_ = i;
    }
    QFile file(qo::DirArchivi + QStringLiteral("/CLIENTI.A1R"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QByteArray blocco;
    for (int i = 1; i <= NumeroElementi; ++i) {
      // A third of the record filled as offices have it, then the fields the conditions read.
      qo::REC_254 testo{qo::bench::TestoRecordTerzoPieno(a, i, QString())};
      qo::ScriviCampoNum(testo, QStringLiteral("Cliente %1 %2").arg(i % 9973).arg(Citta[i % 7]), a,
                         1);
      qo::ScriviCampoNum(testo, QStringLiteral("Via Roma ") + QString::number(i), a, 3);
      qo::ScriviCampoNum(testo, QString::fromLatin1(Citta[i % 7]), a, 4);
      qo::ScriviCampoNum(testo, QString::fromLatin1(Province[i % 7]), a, 6);
      qo::ScriviCampoNum(testo, QString::number(i), a, 8);
      if (numerica_)
        qo::ScriviCampo(a, testo, QString::number(i % 5000) + QStringLiteral(",50"), numerica_);
      if (data_)
        qo::ScriviCampo(a, testo,
                        QStringLiteral("%1/%2/20%3")
                            .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                            .arg(10 + i % 15),
                        data_);
      blocco += qo::ComponiRecordArchivio(a->TP_ARC, i, qo::StatoRecordValido, testo.s);
      if (blocco.size() > (1 << 22) || i == NumeroElementi) {
        if (file.write(blocco) != blocco.size()) return;
        blocco.resize(0);
      }
    }
    file.close();
    qo::LiberaElementi(a);
    ok_ = qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false);
  }

  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  mutable double pavimento_ = 0;
  mutable double byteLetti_ = 0;
  std::unique_ptr<qo::RecArchivio> contesto_;
  int numerica_ = 0;
  int data_ = 0;
  bool ok_ = false;
};

enum class CampoProva { Nome, Provincia, Numero, Data, Tutti };

void Condizione(benchmark::State& state, int indice, CampoProva campo, const char* valore,
                bool soloLettere) {
  ArchivioRicerca& archivio = ArchivioRicerca::Istanza();
  qo::RecArchivio* a = archivio.Archivio();
  if (!a) {
    state.SkipWithError("archivio non creato");
    return;
  }
  qo::CondizioneRicerca c;
  c.indice = indice;
  c.valore = QString::fromUtf8(valore);
  c.soloLettere = soloLettere;
  c.tuttiCampi = campo == CampoProva::Tutti;
  switch (campo) {
    case CampoProva::Nome:
    case CampoProva::Tutti:
      c.posizione = archivio.Posizione(1);
      break;
    case CampoProva::Provincia:
      c.posizione = archivio.Posizione(6);
      break;
    case CampoProva::Numero:
      c.posizione = archivio.PosizioneNumerica();
      break;
    case CampoProva::Data:
      c.posizione = archivio.PosizioneData();
      break;
  }
  archivio.Attiva();
  const double pavimento = archivio.Pavimento();
  int trovati = 0;
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) trovati = qo::RicercaCondizione(a, c, true, true, false);
  cronometro.Riporta(state, pavimento);
  state.counters["byte_letti_mb"] = archivio.ByteLetti() / 1e6;
  state.counters["trovati"] = trovati;
  state.counters["caratteri_record"] = double(a->PE->TestoMemorizzato().Lunghezza());
  int pieni = 0;
  for (const QChar ch : a->PE->TestoMemorizzato().Testo()) pieni += ch != QLatin1Char(' ');
  state.counters["caratteri_pieni"] = pieni;
  state.SetItemsProcessed(state.iterations() * NumeroElementi);
}

void RegistraRicerche() {
  struct Caso {
    const char* nome;
    int indice;
    CampoProva campo;
    const char* valore;
    bool soloLettere;
  };
  static const Caso casi[] = {
      {"che_iniziano_con", 0, CampoProva::Nome, "cliente 12", false},
      {"che_iniziano_con_asterisco", 0, CampoProva::Nome, "*L*ENTE", false},
      {"che_contengono", 1, CampoProva::Nome, "milano", false},
      {"che_contengono_lettere_numeri", 1, CampoProva::Nome, "te 12", true},
      {"che_contengono_tutti_i_campi", 1, CampoProva::Tutti, "via roma 99", false},
      {"che_contengono_tutti_i_campi_lettere_numeri", 1, CampoProva::Tutti, "roma 99", true},
      // As a person searches every field: a surname no customer has (each record read to its
      // end), part of a VAT number, a town one customer in seven has.
      {"che_contengono_tutti_i_campi_cognome", 1, CampoProva::Tutti, "bianchi", false},
      {"che_contengono_tutti_i_campi_partita_iva", 1, CampoProva::Tutti, "0412873", false},
      {"che_contengono_tutti_i_campi_citta", 1, CampoProva::Tutti, "firenze", false},
      {"che_contengono_tutti_i_campi_lettere_numeri_cognome", 1, CampoProva::Tutti, "bianchi",
       true},
      {"che_contengono_tutti_i_campi_lettere_numeri_partita_iva", 1, CampoProva::Tutti,
       "IT 04128-73", true},
      {"che_contengono_tutti_i_campi_lettere_numeri_citta", 1, CampoProva::Tutti, "firenze", true},
      {"uguali_a", 2, CampoProva::Provincia, "mi", false},
      {"diversi_da", 3, CampoProva::Provincia, "mi", false},
      {"maggiore_di_numero", 4, CampoProva::Numero, "2500", false},
      {"minore_di_data", 5, CampoProva::Data, "01/01/2018", false},
      {"maggiore_o_uguale_testo", 6, CampoProva::Nome, "CLIENTE 5", false},
      {"minore_o_uguale_testo", 7, CampoProva::Nome, "CLIENTE 5", false},
      {"duplicati", 8, CampoProva::Nome, "", false},
      {"contenuti_nella_lista", 9, CampoProva::Provincia, "mi rm to", false},
      {"NON_iniziano_con", 10, CampoProva::Nome, "cliente 1", false},
      {"NON_contengono", 11, CampoProva::Nome, "milano", false},
      {"NON_duplicati", 12, CampoProva::Nome, "", false},
      {"NON_contenuti_nella_lista", 13, CampoProva::Provincia, "mi rm", false},
      {"vuoto", 14, CampoProva::Data, "", false},
      {"con_solo_numeri", 15, CampoProva::Provincia, "", false},
      {"con_solo_lettere", 16, CampoProva::Nome, "", false},
      {"NON_vuoto", 17, CampoProva::Nome, "", false},
      {"senza_numeri", 18, CampoProva::Nome, "", false},
      {"senza_lettere", 19, CampoProva::Nome, "", false},
      {"con_almeno_un_numero", 20, CampoProva::Nome, "", false},
      {"se_alfanumerico", 21, CampoProva::Nome, "", false},
  };
  for (const Caso& caso : casi) {
    benchmark::RegisterBenchmark((std::string("BM_Ricerca_") + caso.nome).c_str(),
                                 [caso](benchmark::State& state) {
                                   Condizione(state, caso.indice, caso.campo, caso.valore,
                                              caso.soloLettere);
                                 })
        ->Unit(benchmark::kMillisecond);
  }
}

const bool RicercheRegistrate = (RegistraRicerche(), true);

// --- Sorting a grid of 100,000 rows.

void BM_OrdinaGriglia100000(benchmark::State& state) {
  const int colonna = int(state.range(0));
  qo::platform::Griglia g(nullptr, "Ordina", 4, NumeroElementi + 1);
  for (int r = 1; r <= NumeroElementi; ++r) {
    const int k = (r * 7919) % NumeroElementi;
    g.ImpostaCella(0, r, QString::number(r));
    g.ImpostaCella(1, r, QStringLiteral("Cliente %1").arg(k));
    g.ImpostaCella(2, r, QString::number(k % 9973) + QStringLiteral(",25"));
    g.ImpostaCella(3, r,
                   QStringLiteral("%1/%2/20%3").arg(1 + k % 28).arg(1 + k % 12).arg(10 + k % 15));
  }
  qo::OrdinamentoGriglia o;
  o.colonna = colonna;
  o.primaRiga = 1;
  o.ultimaRiga = NumeroElementi;
  o.numerico = colonna == 2;
  o.date = colonna == 3;
  for (auto _ : state) {
    o.crescente = !o.crescente;
    qo::OrdinaRigheGriglia(g, o);
  }
  state.SetItemsProcessed(state.iterations() * NumeroElementi);
}
BENCHMARK(BM_OrdinaGriglia100000)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// --- "Vis. tutti" over 100,000 results, as the person gets them: the search window shown at
// the size of a 1280x800 screen, "Ottimizza colonne" ticked (its default), a search over all
// fields run first (not timed: the button is shown only while the table holds fewer than every
// element), then "Vis. tutti" clicked and the window's events run until it is painted; and the
// memory it takes (counter mb_in_piu, the growth of the resident set over the first click).

long KbResidenti() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith("VmRSS:")) return riga.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

void BM_RisultatiVisTutti100000(benchmark::State& state) {
  ArchivioRicerca& archivio = ArchivioRicerca::Istanza();
  qo::RecArchivio* a = archivio.Archivio();
  if (!a) {
    state.SkipWithError("archivio non creato");
    return;
  }
  archivio.Attiva();
  qo::TFormRicer& f = qo::FinestraRicerca();
  f.Archivio = a;
  f.PreparaRicerca(false, true);
  f.resize(1260, 760);
  f.CheckBox_Otmz->setChecked(true);
  f.show();
  QCoreApplication::processEvents();
  f.Riga1.campo->setCurrentIndex(0);
  f.Riga1.condizione->setCurrentIndex(1);
  f.Riga1.valore->setEditText(QStringLiteral("milano"));
  const long prima = KbResidenti();
  bool primo = true;
  double mb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.BitBtn1->click();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    f.BitBtn9->click();
    QCoreApplication::processEvents();
    if (primo) mb = double(KbResidenti() - prima) / 1024.0;
    primo = false;
  }
  state.counters["mb_in_piu"] = mb;
  state.counters["righe"] = f.DrawGrid1->rowCount() - 1;
  f.hide();
  f.Archivio = nullptr;
}
BENCHMARK(BM_RisultatiVisTutti100000)->Unit(benchmark::kMillisecond);

// --- A lookup table of 5,000 lines loaded into the table window.

void BM_CaricaTabella5000Righe(benchmark::State& state) {
  ArchivioRicerca::Istanza().Attiva();  // the program folder
  const QString file = qo::DirArchivi + QStringLiteral("/Grande.tab");
  {
    QStringList righe;
    for (int i = 0; i < 2500; ++i)
      righe << QStringLiteral("COD%1").arg(i)
            << QStringLiteral("Descrizione del codice %1 // nota").arg(i);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      state.SkipWithError("tabella non scritta");
      return;
    }
    f.write(righe.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
  }
  qo::FinestraTabella().resize(600, 500);
  for (auto _ : state) qo::LeggiTabella(file, false, true);
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_CaricaTabella5000Righe)->Unit(benchmark::kMillisecond);

}  // namespace
