#include "retail/register/serial_register.h"

#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/interaction_port.h"
#include "platform/serial_port.h"
#include "retail/register/receipt.h"
#include "retail/register/receipt_window.h"
#include "retail/sale/sale_state.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// The port's line was set up in this run of the program.
bool lineaRegistratoreImpostata = false;

const QString ChiusuraPredefinitaXonXoff = QStringLiteral("1F");
const QString LotteriaPredefinitaXonXoff = QStringLiteral("@37F");

bool TestoBiancoXonXoff(const QString& testo) {
  return testo.trimmed().isEmpty();
}

// x in cents, digits only (sign dropped); empty when it rounds to zero.
QString CentesimiXonXoff(double x) {
  const long long centesimi = std::llround(std::fabs(x) * 100.0);
  return centesimi == 0 ? QString() : QString::number(centesimi);
}

bool ZeroXonXoff(double x) {
  return std::llround(std::fabs(x) * 100.0) == 0;
}

// The quantity in format code 10 with only its digits and decimal comma, the comma as ".".
QString QuantitaXonXoff(double x) {
  QString risultato;
  for (const QChar c : FormattaNumero(10, false, x)) {
    if (c.isDigit())
      risultato += c;
    else if (c == QLatin1Char(','))
      risultato += QLatin1Char('.');
  }
  return risultato;
}

// A comment line: none for a blank text.
void AccodaCommentoXonXoff(QStringList& righe, const QString& testo) {
  if (TestoBiancoXonXoff(testo)) return;
  righe << TestoXonXoff(testo) + QLatin1Char('@');
}

bool RispostaRegistratoreSeriale(const QString& domanda) {
  // Not Conferma: a forced close answers yes to it, and a register that never answers would
  // then be asked again for ever.
  return PoniDomanda(QString(), domanda, false, false) == RispostaSi;
}

// The pause before sending the rest, with the windows kept alive.
void PausaRipresaSeriale() {
  QElapsedTimer trascorso;
  trascorso.start();
  const int durata = platform::TempiPorta().Ripresa;
  while (trascorso.elapsed() < durata) {
    platform::ElaboraMessaggi();
    QThread::msleep(
        static_cast<unsigned long>(std::clamp<qint64>(durata - trascorso.elapsed(), 0, 20)));
  }
}

// True when the port's line should be set up before a receipt.
bool ImpostazioneLineaXonXoffDovuta() {
  return InizializzaCom == 1 || (InizializzaCom == 0 && !lineaRegistratoreImpostata);
}

bool InviaTestoXonXoff(const QStringList& righe, bool impostaLinea, QString* datiTrasferiti) {
  QString testo;
  for (const QString& riga : righe) testo += riga + QStringLiteral("\r\n");
  QByteArray daScrivere = platform::AWindows1252(testo);
  qint64 chiesti = daScrivere.size();
  qint64 scritti = 0;
  bool inviato = false;
  bool lineaImpostata = false;
  platform::PortaSeriale porta;
  while (!daScrivere.isEmpty()) {
    if (!porta.Aperta()) {
      if (impostaLinea && !lineaImpostata) {
        lineaImpostata = platform::ImpostaLineaPorta(PortaCom);
        if (lineaImpostata) lineaRegistratoreImpostata = true;
      }
      porta.Apri(PortaCom);
    }
    chiesti = daScrivere.size();
    scritti = porta.Aperta() ? porta.Scrivi(daScrivere) : 0;
    // The system's reason for a port that would not open or a line that broke, for support.
    if (!porta.UltimoErrore().isEmpty())
      ScriviErroreDebug(QStringLiteral("Registratore seriale: ") + porta.UltimoErrore(), 0);
    if (scritti >= chiesti) {
      inviato = true;
      break;
    }
    if (scritti == 0) {
      // Opened again at the retry: a port that failed or was unplugged is not written again
      // through the same handle.
      porta.Chiudi();
      if (!RispostaRegistratoreSeriale(
              QStringLiteral("Registratore fiscale non collegato. Riprovo?")))
        break;
      continue;
    }
    if (porta.Guasta()) porta.Chiudi();
    if (!RispostaRegistratoreSeriale(QStringLiteral("Scontrino troppo lungo (") +
                                     QString::number(scritti) + QLatin1Char('\\') +
                                     QString::number(chiesti) + QStringLiteral("). Continuo?")))
      break;
    PausaRipresaSeriale();
    daScrivere = daScrivere.mid(scritti);
  }
  porta.Chiudi();
  if (datiTrasferiti)
    *datiTrasferiti = QStringLiteral("Dati trasferiti: ") + QString::number(scritti) +
                      QLatin1Char('\\') + QString::number(chiesti);
  return inviato;
}

}  // namespace

QString TestoXonXoff(const QString& testo) {
  const QString pulito = PulisciDescrizioneScontrino(testo);
  return pulito.isEmpty() ? QString() : QLatin1Char('"') + pulito + QLatin1Char('"');
}

QStringList ComponiScontrinoXonXoff(const ValoriScontrino& valori, bool chiusura) {
  QStringList righe;
  if (chiusura) {
    const QString comandi =
        TestoBiancoXonXoff(ComandoChiusura) ? ChiusuraPredefinitaXonXoff : ComandoChiusura;
    for (const QString& campo : comandi.split(QLatin1Char('|')))
      if (!TestoBiancoXonXoff(campo)) righe << campo;
    return righe;
  }
  for (const ARTC& riga : valori.Righe) {
    if (CodiciArticoloScontrinoOk) AccodaCommentoXonXoff(righe, riga.REC.CodArt);
    const QString descrizione = DescrizioneRigaScontrino(riga);
    const double quantita = riga.REC.QTA1;
    const double prezzo = riga.Importo3;
    if (ZeroXonXoff(quantita) || ZeroXonXoff(prezzo)) {
      AccodaCommentoXonXoff(righe, descrizione);
      continue;
    }
    QString linea = TestoXonXoff(descrizione);
    if (quantita < -0.001) linea += QStringLiteral("9M");
    const QString q = QuantitaXonXoff(quantita);
    if (q != QStringLiteral("1")) linea += q + QLatin1Char('*');
    linea += CentesimiXonXoff(prezzo) + QLatin1Char('H') +
             QString::number(RepartoRigaScontrino(riga)) + QLatin1Char('R');
    righe << linea;
  }
  if (LotteriaDaInviare(valori))
    righe << TestoXonXoff(valori.CodiceLotteria) + (TestoBiancoXonXoff(ComandoLotteria)
                                                        ? LotteriaPredefinitaXonXoff
                                                        : ComandoLotteria);
  if (!ZeroXonXoff(valori.ValoreAbbuono))
    righe << QLatin1Char('=') + CentesimiXonXoff(valori.ValoreAbbuono) + QStringLiteral("H4M");
  // The tax-code block framed by a "*" line above and below.
  if (const QStringList codiceFiscale = RigheCodiceFiscaleScontrino(valori, 26);
      !codiceFiscale.isEmpty()) {
    AccodaCommentoXonXoff(righe, QStringLiteral("*"));
    for (const QString& testo : codiceFiscale) AccodaCommentoXonXoff(righe, testo);
    AccodaCommentoXonXoff(righe, QStringLiteral("*"));
  }
  for (const QString& testo : RigheBloccoPuntiScontrino(valori))
    AccodaCommentoXonXoff(righe, testo);
  if (ChiusuraScontrinoVoluta(valori)) {
    const int pagamenti = std::clamp(valori.NumeroPagamenti, 1, 3);
    for (int i = 0; i < pagamenti; ++i) {
      const double importo = ValoreImportoScontrino(valori.Pagamento[static_cast<size_t>(i)]);
      QString linea;
      if (!ZeroXonXoff(importo)) linea = CentesimiXonXoff(importo) + QLatin1Char('H');
      linea += NumeroPagamentoRegistratore(valori.TipoPagamento[static_cast<size_t>(i)]) +
               QLatin1Char('T');
      righe << linea;
    }
  }
  return righe;
}

bool InviaTestoRegistratore(const QStringList& righe, QString* datiTrasferiti) {
  return InviaTestoXonXoff(righe, false, datiTrasferiti);
}

bool ScontrinoXonXoff(ValoriScontrino& valori, bool chiusura) {
  const bool imposta = ImpostazioneLineaXonXoffDovuta();
  valori.Istruzioni = ComponiScontrinoXonXoff(valori, chiusura);
  QString datiTrasferiti;
  const bool inviato = InviaTestoXonXoff(valori.Istruzioni, imposta, &datiTrasferiti);
  platform::ElaboraMessaggi();
  // The log holds what reached the register; a receipt that did not is not logged as sent.
  if (inviato) AccodaLogRegistratore(valori.Istruzioni);
  valori.Istruzioni << datiTrasferiti;
  return inviato;
}

void AzzeraStatoPortaRegistratore() {
  lineaRegistratoreImpostata = false;
}

void ChiusuraGiornalieraCassa() {
  if (!RispostaRegistratoreSeriale(QStringLiteral("Effettuo la chiusura giornaliera di Cassa")))
    return;
  if (TestoBiancoXonXoff(ComandoChiusura)) ComandoChiusura = ChiusuraPredefinitaXonXoff;
  StatoVendita stato;
  int tipoPagamento = 0;
  if (StampaScontrinoFiscale(stato, RigheDocumento(), QString(), QString(), QString(),
                             tipoPagamento, ChiamataChiusura))
    MostraTesto(QStringLiteral("Chiusura (") + ComandoChiusura + QLatin1Char(')'));
}

}  // namespace qo
