// Reading 1,000 exchange-system notices from a local certified mailbox (Dovecot on
// 127.0.0.1, TLS): every message fetched whole, read, its notice extracted and matched to the
// invoice list. The goal is under 5 s for the 1,000; the row BM_SoloScaricamento fetches the
// same messages without reading them, the part that belongs to the server.

#include "einvoice/mailbox/pec_notices.h"
#include "foundation/globals.h"
#include "support/imap_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Fills a local IMAP server with generated delivery notices and times two clients of it: one that
// reads and matches them, one that only downloads. The number k ties the data together: notice k
// carries the identifier 700000 + k and a file name ending in k on five digits, and the invoice
// list is built by the same rule, so each notice has its own row. Both benchmarks share one
// mailbox, filled at first use, and skip with the server's reason when it cannot run.
QByteArray Notifica(int k) {
  const QString file = QStringLiteral("IT01234567890_%1").arg(k, 5, 10, QLatin1Char('0'));
  // For k = 7 the notice names IT01234567890_00007.xml and the identifier 700007; the invoice list
  // holds the same name without the extension.
  const QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns3:RicevutaConsegna xmlns:ns3=\""
      "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fattura/messaggi/v1.0\" versione=\"1.0\">"
      "<IdentificativoSdI>" + QByteArray::number(700000 + k) + "</IdentificativoSdI><NomeFile>" +
      file.toUtf8() + ".xml</NomeFile><DataOraRicezione>2024-06-10T10:00:00.000+02:00</DataOraRicezione>"
      "<DataOraConsegna>2024-06-10T10:05:00.000+02:00</DataOraConsegna><MessageId>1</MessageId>"
      "</ns3:RicevutaConsegna>";
  // The notice proper, with the XML as a base64 attachment. Its boundary "in" must differ from the
  // envelope's "out", or a reader would take the inner separators for the outer ones.
  const QByteArray interno =
      "From: sdi01@pec.fatturapa.it\r\nSubject: Ricevuta di consegna " + QByteArray::number(700000 + k) +
      "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"in\"\r\n\r\n--in\r\n"
      "Content-Type: application/octet-stream; name=" + file.toUtf8() + "_RC_001.xml\r\n"
      "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=" +
      file.toUtf8() + "_RC_001.xml\r\n\r\n" + xml.toBase64() +
      "\r\n--in\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nIl file " + file.toUtf8() +
      ".xml e' stato consegnato.\r\n--in--\r\n";
  // The certified envelope carries the notice as a whole message of type message/rfc822, so a
  // reader has to open two levels to reach the XML.
  return "From: \"Per conto di: sdi01@pec.fatturapa.it\" <posta-certificata@pcert.sogei.it>\r\n"
         "Subject: POSTA CERTIFICATA: Ricevuta di consegna " + QByteArray::number(700000 + k) +
         "\r\nDate: Mon, 10 Jun 2024 10:05:00 +0200\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"out\"\r\n\r\n--out\r\n"
         "Content-Type: text/plain\r\n\r\nMessaggio di posta certificata\r\n--out\r\n"
         "Content-Type: message/rfc822; name=\"postacert.eml\"\r\n"
         "Content-Disposition: inline; filename=\"postacert.eml\"\r\n\r\n" + interno + "\r\n--out--\r\n";
}

// The server member is constructed before the constructor's body runs, although it is declared
// below it, so the loop can already add messages.
struct Casella {
  Casella() {
    for (int k = 0; k < 1000; ++k) server.Aggiungi(Notifica(k), true);
  }
  qo::test::ServerImapTest server;
};

// The static keeps the server up until the program ends and adds the messages only once, however
// often the benchmarks are called.
Casella& CasellaCondivisa() {
  static Casella c;
  return c;
}

qo::platform::ContoImap Conto(const qo::test::ServerImapTest& s) {
  qo::platform::ContoImap c;
  c.host = QStringLiteral("127.0.0.1");
  c.porta = s.Porta();
  c.utente = s.Utente();
  c.password = s.Password();
  // The server's own certificate is given as the authority, since the connection is TLS to a local
  // test server.
  c.fileCa = s.FileCertificato();
  return c;
}

void BM_Lettura1000Notifiche(benchmark::State& stato) {
  Casella& c = CasellaCondivisa();
  if (!c.server.MotivoAssente().empty()) {
    stato.SkipWithError(c.server.MotivoAssente().c_str());
    return;
  }
  QTemporaryDir tmp;
  // A global that points into tmp, so tmp has to live as long as the readings below.
  qo::DirTmp = tmp.path();
  for (auto _ : stato) {
    // The list of the 1,000 invoices, every one already in the state the notice gives, so
    // that the run measures reading and matching, not the store.
    qo::ElencoFatturePec elenco;
    // The first row holds the column titles; the invoices start from the second, with their values
    // in this same order. The list is made anew in each iteration, within the measured time,
    // because the reading receives it by pointer and can change it.
    elenco.righe = {{"Progr.", "Data", "Fatt", "Stato FE", "File XML", "Data Cons (SdI)",
                     "Sdi/file (SdI)", "/B"}};
    for (int k = 0; k < 1000; ++k)
      elenco.righe << QStringList{QString::number(k + 1), QStringLiteral("10/06/2024"),
                                  QString::number(k + 1), QStringLiteral("Consegnata"),
                                  QStringLiteral("IT01234567890_%1").arg(k, 5, 10, QLatin1Char('0')),
                                  QStringLiteral("10/06/2024"), QString::number(700000 + k),
                                  QStringLiteral("A")};
    // A new client each time, so connecting is part of the measure, as it is in
    // BM_SoloScaricamento.
    qo::platform::ClientImap client(Conto(c.server));
    qo::ParametriLetturaPec p;
    qo::StatoLetturaPec s;
    if (!qo::EseguiLetturaPec(client, p, &elenco, s)) {
      stato.SkipWithError(s.messaggioErrore.toUtf8().constData());
      return;
    }
    if (s.errori != 0) stato.SkipWithError("notifiche non abbinate");
  }
  // kIsRate divides the total by the elapsed time: two iterations in 4 seconds would show 2000 / 4
  // = 500 notices a second.
  stato.counters["notifiche/s"] = benchmark::Counter(1000.0 * double(stato.iterations()),
                                                     benchmark::Counter::kIsRate);
}
// Real time is used because much of the work is waiting for the server, which this thread's
// processor time would not show.
BENCHMARK(BM_Lettura1000Notifiche)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_SoloScaricamento(benchmark::State& stato) {
  Casella& c = CasellaCondivisa();
  if (!c.server.MotivoAssente().empty()) {
    stato.SkipWithError(c.server.MotivoAssente().c_str());
    return;
  }
  for (auto _ : stato) {
    qo::platform::ClientImap client(Conto(c.server));
    int totale = 0;
    QList<qo::platform::VoceMessaggioImap> voci;
    // The order matters, and a failure stops the chain: selecting the folder needs the connection,
    // and it sets totale, which the listing uses as its last message number.
    if (!client.Connetti() || !client.SelezionaCartella(QStringLiteral("INBOX"), totale) ||
        !client.LeggiElenco(1, totale, voci)) {
      stato.SkipWithError((client.Errore().messaggio + QStringLiteral(" - ") + client.Errore().dettaglio)
                              .toUtf8()
                              .constData());
      return;
    }
    // Each message is fetched by its uid and its bytes dropped without being parsed, so the
    // difference from BM_Lettura1000Notifiche is roughly the cost of reading and matching.
    for (const auto& v : voci) {
      QByteArray mime;
      client.LeggiMessaggio(v.uid, mime);
      benchmark::DoNotOptimize(mime);
    }
  }
}
BENCHMARK(BM_SoloScaricamento)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
