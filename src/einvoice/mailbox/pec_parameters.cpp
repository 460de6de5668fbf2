/*
 * Carries one set of mailbox-reading options between the places that keep it: the last-used
 * values, a text file with one value per line, and the parameters of a run. Each reading mode has
 * its own remembered values, reached through a record of references, while automatic import and
 * its confirmation are shared by both. A loaded set goes through the visibility rules, which may
 * untick an option, before it becomes run parameters. The last two functions turn the mailbox
 * choice into an account number, and that number into IMAP connection data.
 */
#include "einvoice/mailbox/pec_parameters.h"

#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/mail_account_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"

#include <cmath>

namespace qo {

namespace {

const QString MarcatoreFine = QStringLiteral("ScNfilVx9Ukj");

// Zero becomes an empty line, which CaricaConfigPec reads back as zero.
QString NumeroPec(double v) {
  return v == 0 ? QString() : QString::number(qint64(std::llround(v)));
}
QString Giorno(const QDate& d) {
  return d.isValid() ? NumeroPec(std::floor(QDateInDateTime(d))) : QString();
}
// Zero or less means "no date" and gives an invalid QDate.
QDate DaGiorno(double v) {
  return v > 0 ? DateTimeInQDate(v) : QDate();
}

// The remembered values of one reading of the certified mailbox: the notices' ("Notifiche")
// or the received invoices' (any other mode). The invoices' reading has no download choice
// for purchases (it always downloads them).
struct ValoriLetturaPec {
  // References, not copies: assigning through them changes the remembered values themselves.
  QString& cartella;
  int& account;
  bool& ultimeOk;
  double& ultime;
  bool& daNumeroOk;
  double& daNumero;
  double& aNumero;
  bool& dalOk;
  double& dal;
  int& fine;
  double& al;
  bool& segnaLetteOk;
  bool* scaricaAcquistiOk;
};

// The braces fill the fields by position, so both lists must keep the order of the struct.
ValoriLetturaPec ValoriLettura(ModoLetturaPec modo) {
  if (modo == ModoLetturaPec::Notifiche)
    return {PecSdiCartella,
            PecSdiAccount,
            PecSdiUltimeOk,
            PecSdiUltime,
            PecSdiDaNumeroOk,
            PecSdiDaNumero,
            PecSdiANumero,
            PecSdiDalOk,
            PecSdiDal,
            PecSdiFine,
            PecSdiAl,
            PecSdiSegnaLetteOk,
            &PecSdiScaricaAcquistiOk};
  return {PecFeCartella, PecFeAccount,      PecFeUltimeOk, PecFeUltime, PecFeDaNumeroOk,
          PecFeDaNumero, PecFeANumero,      PecFeDalOk,    PecFeDal,    PecFeFine,
          PecFeAl,       PecFeSegnaLetteOk, nullptr};
}

}  // namespace

ParametriPec CaricaParametriPec(ModoLetturaPec modo) {
  ParametriPec p;
  const ValoriLetturaPec v = ValoriLettura(modo);
  p.cartella = v.cartella.trimmed();
  if (p.cartella.isEmpty()) p.cartella = QStringLiteral("INBOX");
  p.account = qMax(0, v.account);
  p.ultime = v.ultimeOk;
  p.numeroUltime = int(std::llround(v.ultime));
  // A stored 0 becomes 30, the same default as in ParametriPec.
  if (p.numeroUltime == 0) p.numeroUltime = 30;
  p.daNumero = v.daNumeroOk;
  p.da = int(std::llround(v.daNumero));
  p.a = int(std::llround(v.aNumero));
  p.dal = v.dalOk;
  if (v.dal > 0) p.dataDal = DaGiorno(v.dal);
  // This code says how to read v.al: with 1 it is an end date stored as a day number, with 2 a
  // count of days. With any other code it is ignored.
  const int fine = v.fine;
  const double valore = v.al;
  if (fine == 1) {
    p.al = true;
    // The limit of 999 keeps a small number, such as a count of 5 days, from being taken for a
    // date; dataAl then stays invalid.
    if (valore > 999) p.dataAl = DaGiorno(valore);
  } else if (fine == 2) {
    p.autoIncremento = true;
    if (valore > -999 && valore < 999) p.giorniAuto = int(std::llround(valore));
  }
  p.segnaLette = v.segnaLetteOk;
  p.scaricaAcquisti = v.scaricaAcquistiOk ? *v.scaricaAcquistiOk : true;
  p.importaAuto = PecFeImportaOk;
  p.conferma = PecFeConfermaOk;
  p.notifiche = ArchiviaNotifichePecOk;
  return p;
}

void MemorizzaParametriPec(ModoLetturaPec modo, const ParametriPec& p) {
  PecFeImportaOk = p.importaAuto;
  PecFeConfermaOk = p.conferma;
  // The automatic increment wins over the end date, since both share one stored value. With
  // autoIncremento and giorniAuto = 5 the pair stored is 2 and 5.
  const int fine = p.autoIncremento ? 2 : p.al ? 1 : 0;
  const double valore = p.autoIncremento ? p.giorniAuto
                         : p.al && p.dataAl.isValid() ? QDateInDateTime(p.dataAl)
                                                       : 0;
  const double dal = p.dataDal.isValid() ? QDateInDateTime(p.dataDal) : 0;
  const ValoriLetturaPec v = ValoriLettura(modo);
  v.cartella = p.cartella.trimmed();
  v.account = p.account;
  v.ultimeOk = p.ultime;
  v.ultime = p.numeroUltime;
  v.daNumeroOk = p.daNumero;
  v.daNumero = p.da;
  v.aNumero = p.a;
  v.dalOk = p.dal;
  v.dal = dal;
  v.fine = fine;
  v.al = valore;
  v.segnaLetteOk = p.segnaLette;
  if (v.scaricaAcquistiOk) *v.scaricaAcquistiOk = p.scaricaAcquisti;
}

bool SalvaConfigPec(const QString& percorso, const ParametriPec& p) {
  const QString cartella = TogliControlli(p.cartella);
  // The position of a line is the file's only key, so the order here must match the numbers in
  // CaricaConfigPec. The folder name must hold no line break, or the values after it would move
  // down. The last flag is written inverted.
  QStringList r = {RigaFlag(p.ultime),
                   RigaFlag(p.dal),
                   RigaFlag(p.al),
                   RigaFlag(p.daNumero),
                   QString(),
                   RigaFlag(p.importaAuto),
                   RigaFlag(p.scaricaAcquisti),
                   NumeroPec(p.account),
                   Giorno(p.dataAl),
                   Giorno(p.dataDal),
                   cartella,
                   NumeroPec(p.da),
                   NumeroPec(p.a),
                   NumeroPec(p.numeroUltime),
                   RigaFlag(p.autoIncremento),
                   NumeroPec(p.giorniAuto),
                   RigaFlag(p.segnaLette),
                   RigaFlag(p.conferma),
                   RigaFlag(!p.notifiche)};
  for (int k = 0; k < 10; ++k) r << QString();
  r << MarcatoreFine;
  return platform::SalvaRigheTesto(percorso, r);
}

bool CaricaConfigPec(const QString& percorso, ParametriPec& p, QString& errore) {
  errore.clear();
  QStringList r;
  if (!platform::LeggiRigheTesto(percorso, r)) return false;
  // Lines count from 1. A line past the end of a short file reads as empty, hence as false or
  // zero.
  auto riga = [&](int n) { return r.value(n - 1); };
  auto flag = [&](int n) { return riga(n) == u"1"; };
  bool numeriOk = true;
  // A decimal comma is accepted. Text that is not a number gives 0 and sets numeriOk to false, but
  // the lines after it are still read.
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
  // "al" and the automatic increment exclude each other. With dal, al and autoIncremento all
  // ticked, "al" is hidden and unticked first, and only then can the next test show the increment
  // box. The order of these three lines matters.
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
  // A "da ..." box left ticked while "ultime" hides it must not count, so v has to come from the
  // same p.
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
  // Without the second mailbox a remembered choice of 1 still gives account 2.
  return SecondaPecOk && sceltaAccount == 1 ? 3 : 2;
}

platform::ContoImap ContoImapPec(int k) {
  platform::ContoImap c;
  c.host = AccountPecLettura[k].trimmed();
  bool ok = false;
  const int porta = AccountPortaImap[k].trimmed().toInt(&ok);
  // A port that is empty or not a number falls back to 993, the standard port for IMAP over TLS.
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
  // SSL 2 and 3 are not offered by the library any more: the oldest is TLS 1.0; an unknown
  // code asks for TLS 1.2.
  c.versioneMinima =
      VersioneTlsAccountMail(AccountImapSslVersione[k], platform::VersioneTlsMinima::Tls1_2);
  // The provider's own authorities when the account names them (the same as for sending).
  CredenzialiAccountMail(k, c);
  return c;
}

}  // namespace qo
