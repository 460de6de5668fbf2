#include "einvoice/mailbox/pec_parameters.h"

#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "platform/file_io.h"

#include <cmath>

namespace qo {

namespace {

const QString MarcatoreFine = QStringLiteral("ScNfilVx9Ukj");

QString Flag(bool b) {
  return b ? QStringLiteral("1") : QString();
}
QString Numero(double v) {
  return v == 0 ? QString() : QString::number(qint64(std::llround(v)));
}
QString Giorno(const QDate& d) {
  return d.isValid() ? Numero(std::floor(QDateInDateTime(d))) : QString();
}
QDate DaGiorno(double v) {
  return v > 0 ? DateTimeInQDate(v) : QDate();
}

}  // namespace

ParametriPec CaricaParametriPec(ModoLetturaPec modo) {
  ParametriPec p;
  const bool n = modo == ModoLetturaPec::Notifiche;
  p.cartella = (n ? PecSdiCartella : PecFeCartella).trimmed();
  if (p.cartella.isEmpty()) p.cartella = QStringLiteral("INBOX");
  p.account = qMax(0, n ? PecSdiAccount : PecFeAccount);
  p.ultime = n ? PecSdiUltimeOk : PecFeUltimeOk;
  p.numeroUltime = int(std::llround(n ? PecSdiUltime : PecFeUltime));
  if (p.numeroUltime == 0) p.numeroUltime = 30;
  p.daNumero = n ? PecSdiDaNumeroOk : PecFeDaNumeroOk;
  p.da = int(std::llround(n ? PecSdiDaNumero : PecFeDaNumero));
  p.a = int(std::llround(n ? PecSdiANumero : PecFeANumero));
  p.dal = n ? PecSdiDalOk : PecFeDalOk;
  const double dal = n ? PecSdiDal : PecFeDal;
  if (dal > 0) p.dataDal = DaGiorno(dal);
  const int fine = n ? PecSdiFine : PecFeFine;
  const double valore = n ? PecSdiAl : PecFeAl;
  if (fine == 1) {
    p.al = true;
    if (valore > 999) p.dataAl = DaGiorno(valore);
  } else if (fine == 2) {
    p.autoIncremento = true;
    if (valore > -999 && valore < 999) p.giorniAuto = int(std::llround(valore));
  }
  p.segnaLette = n ? PecSdiSegnaLetteOk : PecFeSegnaLetteOk;
  p.scaricaAcquisti = n ? PecSdiScaricaAcquistiOk : true;
  p.importaAuto = PecFeImportaOk;
  p.conferma = PecFeConfermaOk;
  p.notifiche = ArchiviaNotifichePecOk;
  return p;
}

void MemorizzaParametriPec(ModoLetturaPec modo, const ParametriPec& p) {
  PecFeImportaOk = p.importaAuto;
  PecFeConfermaOk = p.conferma;
  const int fine = p.autoIncremento ? 2 : p.al ? 1 : 0;
  const double valore = p.autoIncremento ? p.giorniAuto
                         : p.al && p.dataAl.isValid() ? QDateInDateTime(p.dataAl)
                                                       : 0;
  const double dal = p.dataDal.isValid() ? QDateInDateTime(p.dataDal) : 0;
  if (modo == ModoLetturaPec::Notifiche) {
    PecSdiCartella = p.cartella.trimmed();
    PecSdiAccount = p.account;
    PecSdiUltimeOk = p.ultime;
    PecSdiUltime = p.numeroUltime;
    PecSdiDaNumeroOk = p.daNumero;
    PecSdiDaNumero = p.da;
    PecSdiANumero = p.a;
    PecSdiDalOk = p.dal;
    PecSdiDal = dal;
    PecSdiFine = fine;
    PecSdiAl = valore;
    PecSdiSegnaLetteOk = p.segnaLette;
    PecSdiScaricaAcquistiOk = p.scaricaAcquisti;
  } else {
    PecFeCartella = p.cartella.trimmed();
    PecFeAccount = p.account;
    PecFeUltimeOk = p.ultime;
    PecFeUltime = p.numeroUltime;
    PecFeDaNumeroOk = p.daNumero;
    PecFeDaNumero = p.da;
    PecFeANumero = p.a;
    PecFeDalOk = p.dal;
    PecFeDal = dal;
    PecFeFine = fine;
    PecFeAl = valore;
    PecFeSegnaLetteOk = p.segnaLette;
  }
}

bool SalvaConfigPec(const QString& percorso, const ParametriPec& p) {
  QString cartella;
  for (const QChar c : p.cartella)
    if (c.unicode() >= 32) cartella += c;
  QStringList r = {Flag(p.ultime),
                   Flag(p.dal),
                   Flag(p.al),
                   Flag(p.daNumero),
                   QString(),
                   Flag(p.importaAuto),
                   Flag(p.scaricaAcquisti),
                   Numero(p.account),
                   Giorno(p.dataAl),
                   Giorno(p.dataDal),
                   cartella,
                   Numero(p.da),
                   Numero(p.a),
                   Numero(p.numeroUltime),
                   Flag(p.autoIncremento),
                   Numero(p.giorniAuto),
                   Flag(p.segnaLette),
                   Flag(p.conferma),
                   Flag(!p.notifiche)};
  for (int k = 0; k < 10; ++k) r << QString();
  r << MarcatoreFine;
  return platform::SalvaRigheTesto(percorso, r);
}

bool CaricaConfigPec(const QString& percorso, ParametriPec& p, QString& errore) {
  errore.clear();
  QStringList r;
  if (!platform::LeggiRigheTesto(percorso, r)) return false;
  auto riga = [&](int n) { return r.value(n - 1); };
  auto flag = [&](int n) { return riga(n) == u"1"; };
  bool numeriOk = true;
  auto numero = [&](int n) {
    const QString t = riga(n).trimmed();
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double v = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok) numeriOk = false;
    return ok ? v : 0.0;
  };
  p.ultime = flag(1);
  p.dal = flag(2);
  p.al = flag(3);
  p.daNumero = flag(4);
  p.importaAuto = flag(6);
  p.scaricaAcquisti = flag(7);
  p.account = qMax(0, int(numero(8)));
  p.dataAl = DaGiorno(numero(9));
  p.dataDal = DaGiorno(numero(10));
  p.cartella = riga(11).trimmed();
  p.da = int(numero(12));
  p.a = int(numero(13));
  p.numeroUltime = int(numero(14));
  p.autoIncremento = flag(15);
  p.giorniAuto = int(numero(16));
  p.segnaLette = flag(17);
  p.conferma = flag(18);
  p.notifiche = riga(19) != u"1";
  if (!numeriOk) errore = QStringLiteral("Dati numerici errati");
  return true;
}

VisibilitaPec AggiornaVisibilitaFiltri(ParametriPec& p, ModoLetturaPec modo) {
  VisibilitaPec v;
  v.dataDal = p.dal;
  v.al = p.dal && !p.autoIncremento;
  if (!v.al) p.al = false;
  v.autoIncremento = p.dal && !p.al;
  v.giorniAuto = v.autoIncremento && p.autoIncremento;
  v.numeroUltime = p.ultime;
  v.daNumero = !p.ultime;
  v.numeriDaA = v.daNumero && p.daNumero;
  v.dataAl = p.dal && p.al && v.al;
  v.importaAuto = p.scaricaAcquisti;
  v.conferma = v.importaAuto && p.importaAuto;
  v.scarica = !p.cartella.trimmed().isEmpty() &&
              (modo == ModoLetturaPec::Notifiche || p.scaricaAcquisti);
  v.importaFe = p.scaricaAcquisti && !p.importaAuto;
  v.etichettaCartella = v.importaFe;
  v.etichettaAnno = p.scaricaAcquisti;
  return v;
}

ParametriLetturaPec ParametriRun(const ParametriPec& p, ModoLetturaPec modo,
                                 const VisibilitaPec& v) {
  ParametriLetturaPec r;
  r.modo = modo;
  r.cartella = p.cartella.trimmed();
  r.ultime = p.ultime;
  r.numeroUltime = p.numeroUltime;
  r.daNumero = v.daNumero && p.daNumero;
  r.da = p.da;
  r.a = p.a;
  r.dal = p.dal;
  r.dataDal = p.dataDal;
  r.alVisibile = v.al;
  r.al = p.al;
  r.dataAl = p.dataAl;
  r.segnaLette = p.segnaLette;
  r.scaricaAcquisti = modo == ModoLetturaPec::FeRicevute || p.scaricaAcquisti;
  r.scaricaNotifiche = modo == ModoLetturaPec::Notifiche && p.notifiche;
  return r;
}

int NumeroContoPec(int sceltaAccount) {
  return SecondaPecOk && sceltaAccount == 1 ? 3 : 2;
}

platform::ContoImap ContoImapPec(int k) {
  platform::ContoImap c;
  c.host = AccountPecLettura[k].trimmed();
  bool ok = false;
  const int porta = AccountPortaImap[k].trimmed().toInt(&ok);
  c.porta = ok ? porta : 993;
  switch (AccountImapUsaTls[k]) {
    case 0:
    case 2:
      c.sicurezza = platform::SicurezzaMail::StartTls;
      break;
    case 3:
      c.sicurezza = platform::SicurezzaMail::Nessuna;
      break;
    default:
      c.sicurezza = platform::SicurezzaMail::TlsImplicito;
      break;
  }
  // SSL 2 and 3 are not offered by the library any more: the oldest is TLS 1.0.
  switch (AccountImapSslVersione[k]) {
    case 3:
      c.versioneMinima = platform::VersioneTlsMinima::Tls1_0;
      break;
    case 4:
      c.versioneMinima = platform::VersioneTlsMinima::Tls1_1;
      break;
    case 0:
    case 1:
    case 2:
      c.versioneMinima = platform::VersioneTlsMinima::Predefinita;
      break;
    default:
      c.versioneMinima = platform::VersioneTlsMinima::Tls1_2;
      break;
  }
  c.utente = AccountUtente[k].trimmed();
  c.password = MascheraPassword(AccountPassword[k]);
  // The provider's own authorities when the account names them (the same as for sending).
  if (!AccountFileCa[k].trimmed().isEmpty())
    c.fileCa = ConvertiPercorsoWindows(AccountFileCa[k].trimmed());
  return c;
}

}  // namespace qo
