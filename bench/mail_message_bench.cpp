// Building the MIME text of a mail with a 5 MB attachment (goal: under 50 ms), measured beside
// reading the same 5 MB from a file, the work that always comes before it.

#include "platform/mail/mail_message.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Times the composing of a mail around a 5 MB attachment and the reading of the same bytes from a
// file, both reported in bytes per second. The bytes come from a xorshift generator with a fixed
// seed, so they are varied but equal on every run. The seed must not be zero, since the generator
// would then give only zeros.
QByteArray Dati() {
  QByteArray d(5 * 1024 * 1024, '\0');
  quint32 x = 2463534242u;
  for (auto& b : d) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = char(x);
  }
  return d;
}

void BM_MessaggioMimeCon5MB(benchmark::State& state) {
  qo::platform::MessaggioMail m;
  m.mittente = {QStringLiteral("Ufficio"), QStringLiteral("ufficio@prova.it")};
  m.a = qo::platform::DividiIndirizzi(QStringLiteral("cliente@prova.it"));
  // The dash and the accented letter are outside ASCII, so the subject needs encoding as well.
  m.oggetto = QStringLiteral("Fattura n. 12 – è");
  m.corpo = QStringLiteral("In allegato la fattura.\n");
  m.allegati.append({QStringLiteral("Fattura 12.pdf"), Dati(), QStringLiteral("application/pdf")});
  QString errore;
  for (auto _ : state) {
    QByteArray mime = qo::platform::ComponiMessaggioMime(m, errore);
    benchmark::DoNotOptimize(mime.data());
  }
  // Counts the attachment's own bytes, not the length of the composed text, so the rate compares
  // with that of the file reading.
  state.SetBytesProcessed(state.iterations() * m.allegati[0].contenuto.size());
}
BENCHMARK(BM_MessaggioMimeCon5MB)->Unit(benchmark::kMillisecond);

void BM_Lettura5MBDaFile(benchmark::State& state) {
  QTemporaryDir dir;
  const QString p = dir.filePath(QStringLiteral("a.bin"));
  {
    // The inner block closes the file, and so flushes it, before the loop opens it to read.
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(Dati()) != 5 * 1024 * 1024)
      state.SkipWithError("scrittura");
  }
  for (auto _ : state) {
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("lettura");
    QByteArray d = f.readAll();
    benchmark::DoNotOptimize(d.data());
  }
  state.SetBytesProcessed(state.iterations() * 5 * 1024 * 1024);
}
BENCHMARK(BM_Lettura5MBDaFile)->Unit(benchmark::kMillisecond);

}  // namespace
