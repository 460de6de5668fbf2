/*
 * Builds the MIME text of a mail in one growing QByteArray out of a MessaggioMail.
 * ComponiMessaggioMime refuses bad input before it writes a byte, and the header helpers in the
 * unnamed namespace count on that order: they turn addresses into Latin-1 with no test of their
 * own. Body and attachments both go through AccodaBase64. DividiIndirizzi stands apart: it makes
 * an address list from free text and leaves judging the addresses to ControllaIndirizzo.
 */
#include "platform/mail/mail_message.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTimeZone>

namespace qo::platform {

namespace {

// NUL and the Unicode line and paragraph separators count as breaks too; a tab or another control
// character does not.
bool HaAcapo(const QString& t) {
  for (QChar c : t)
    if (c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029) || c == u'\0')
      return true;
  return false;
}

bool AsciiStampabile(const QString& t) {
  for (QChar c : t)
    if (c.unicode() < 32 || c.unicode() > 126) return false;
  return true;
}

// Base 64 in lines of 76 characters, each ended by CR LF, written straight into out.
void AccodaBase64(QByteArray& out, const QByteArray& dati) {
  static const char tabella[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const qsizetype n = dati.size();
  const qsizetype caratteri = (n + 2) / 3 * 4;
  const qsizetype inizio = out.size();
  // Room for the worst case, cut back at the end: 57 bytes give 76 characters and 4 bytes for line
  // ends, of which only 2 get used. Nothing may resize out while p points into it.
  out.resize(inizio + caratteri + (caratteri / 76 + 1) * 2);
  char* p = out.data() + inizio;
  const auto* s = reinterpret_cast<const unsigned char*>(dati.constData());
  int colonna = 0;
  auto metti = [&](char c) {
    *p++ = c;
    if (++colonna == 76) {
      *p++ = '\r';
      *p++ = '\n';
      colonna = 0;
    }
  };
  qsizetype i = 0;
  for (; i + 2 < n; i += 3) {
    const unsigned v = (s[i] << 16) | (s[i + 1] << 8) | s[i + 2];
    metti(tabella[(v >> 18) & 63]);
    metti(tabella[(v >> 12) & 63]);
    metti(tabella[(v >> 6) & 63]);
    metti(tabella[v & 63]);
  }
  if (i < n) {
    // One or two bytes are left over and a missing one counts as zero: the single byte 0x4D gives
    // "TQ==", while two bytes give three characters and one "=".
    const unsigned v = (s[i] << 16) | (i + 1 < n ? s[i + 1] << 8 : 0);
    metti(tabella[(v >> 18) & 63]);
    metti(tabella[(v >> 12) & 63]);
    metti(i + 1 < n ? tabella[(v >> 6) & 63] : '=');
    metti('=');
  }
  // A full line has already been ended by metti, so only a partial one needs its CR LF; empty data
  // writes nothing.
  if (colonna != 0) {
    *p++ = '\r';
    *p++ = '\n';
  }
  out.resize(p - out.constData());
}

QByteArray IndirizzoIntestazione(const IndirizzoMail& i) {
  if (i.nome.trimmed().isEmpty()) return i.indirizzo.toLatin1();
  QByteArray nome;
  if (AsciiStampabile(i.nome)) {
    QString q = i.nome;
    // Backslashes are doubled first; the other way round, those added before quotes would be
    // doubled as well.
    q.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    nome = '"' + q.toLatin1() + '"';
  } else {
    nome = CodificaIntestazione(i.nome);
  }
  return nome + " <" + i.indirizzo.toLatin1() + '>';
}

QByteArray ListaIntestazione(const QList<IndirizzoMail>& lista) {
  QByteArray r;
  for (const auto& i : lista) {
    if (!r.isEmpty()) r += ",\r\n ";
    r += IndirizzoIntestazione(i);
  }
  return r;
}

// A parameter value (file name) for Content-Type/Content-Disposition: quoted ASCII, else
// the RFC 2047 word that mail programs read, together with the RFC 2231 form.
QByteArray ParametroNome(const char* parametro, const QString& nome) {
  // Nothing is escaped between the quotes: NomeAllegatoSicuro has already removed quotes and
  // backslashes from the name. A name such as "è.pdf" takes the other path and becomes
  // *=UTF-8''%C3%A8.pdf.
  if (AsciiStampabile(nome)) return QByteArray(parametro) + "=\"" + nome.toLatin1() + '"';
  QByteArray r = QByteArray(parametro) + "*=UTF-8''" +
                 nome.toUtf8().toPercentEncoding(QByteArray("!#$&+-.^_`|~"));
  return r;
}

// "Mon, 14 Dec 2026 10:34:16 +0100": English day and month names whatever the locale, and
// the offset from UTC as a sign and four digits.
QByteArray DataRfc5322(const QDateTime& d) {
  // The sign is kept apart and the digits come from the absolute value: an offset of -5:30 is -330
  // minutes, which gives "-0530".
  const int scarto = d.offsetFromUtc() / 60;
  QByteArray zona(1, scarto < 0 ? '-' : '+');
  zona += QByteArray::number(qAbs(scarto) / 60).rightJustified(2, '0');
  zona += QByteArray::number(qAbs(scarto) % 60).rightJustified(2, '0');
  return QLocale::c().toString(d, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() + zona;
}

}  // namespace

QList<IndirizzoMail> DividiIndirizzi(const QString& testo) {
  QList<IndirizzoMail> r;
  QString pezzo;
  bool virgolette = false, angolo = false;
  auto chiudi = [&] {
    QString t = pezzo.trimmed();
    pezzo.clear();
    if (t.isEmpty()) return;
    IndirizzoMail i;
    const qsizetype a = t.lastIndexOf(u'<');
    const qsizetype b = t.lastIndexOf(u'>');
    if (a >= 0 && b > a) {
      i.indirizzo = t.mid(a + 1, b - a - 1).trimmed();
      QString nome = t.left(a).trimmed();
      if (nome.size() >= 2 && nome.startsWith(u'"') && nome.endsWith(u'"'))
        nome = nome.mid(1, nome.size() - 2);
      i.nome = nome;
    } else {
      // A piece without brackets is taken whole as the address, even if it is only a name;
      // ControllaIndirizzo is what refuses it.
      i.indirizzo = t;
    }
    r.append(i);
  };
  for (QChar c : testo) {
    // Brackets inside quotes and quotes inside brackets are plain text. The marks themselves stay
    // in the piece, since chiudi looks for them.
    if (c == u'"' && !angolo)
      virgolette = !virgolette;
    else if (c == u'<' && !virgolette)
      angolo = true;
    else if (c == u'>' && !virgolette)
      angolo = false;
    if ((c == u',' || c == u';') && !virgolette && !angolo) {
      chiudi();
      continue;
    }
    pezzo += c;
  }
  chiudi();
  return r;
}

QString ControllaIndirizzo(const IndirizzoMail& i, const QString& chi) {
  const QString di = chi.isEmpty() ? QString() : u' ' + chi;
  auto inChiaro = [](QString t) {
    for (QChar& c : t)
      if (c.unicode() < 32 || c == QChar(0x2028) || c == QChar(0x2029)) c = u' ';
    return t.trimmed();
  };
  if (HaAcapo(i.nome))
    return QStringLiteral("Nome") + di +
           QStringLiteral(" non valido, non può contenere un ritorno a capo: ") + inChiaro(i.nome);
  const QString errore = QStringLiteral("Indirizzo email") + di + QStringLiteral(" non valido: ");
  if (HaAcapo(i.indirizzo)) return errore + inChiaro(i.indirizzo);
  const QString& a = i.indirizzo;
  const qsizetype at = a.indexOf(u'@');
  // Exactly one "@", neither first nor last: "a@b@c" fails because its first and last "@" differ,
  // and an empty address fails with at = -1. No dot is required in the domain.
  if (at <= 0 || at != a.lastIndexOf(u'@') || at == a.size() - 1) return errore + a;
  // Characters that would end or split the address in a header are refused, and so is anything
  // outside ASCII, which makes the later toLatin1 calls lossless.
  for (QChar c : a)
    if (c.unicode() <= 32 || c.unicode() >= 127 || c == u'<' || c == u'>' || c == u',' ||
        c == u'"' || c == u'(' || c == u')' || c == u';' || c == u'\\')
      return errore + a;
  return QString();
}

QString NomeAllegatoSicuro(const QString& nome) {
  QString n = nome;
  const qsizetype barra = qMax(n.lastIndexOf(u'/'), n.lastIndexOf(u'\\'));
  if (barra >= 0) n = n.mid(barra + 1);
  QString r;
  r.reserve(n.size());
  for (QChar c : n) {
    // Format characters are invisible; one such as the right-to-left override could make the
    // extension appear different from what it is.
    if (c.unicode() < 32 || c.unicode() == 127 || c == u'"' ||
        c.category() == QChar::Other_Format || c == QChar(0x2028) || c == QChar(0x2029) ||
        c == u':')
      continue;
    r += c;
  }
  r = r.trimmed();
  while (r.startsWith(u'.')) r.remove(0, 1);
  return r.isEmpty() ? QStringLiteral("allegato") : r;
}

QByteArray CodificaIntestazione(const QString& testo) {
  if (AsciiStampabile(testo)) return testo.toLatin1();
  // Each encoded word holds whole characters: at most 45 bytes of UTF-8 (60 of base 64).
  QByteArray r;
  QByteArray parola;
  auto chiudi = [&] {
    if (parola.isEmpty()) return;
    if (!r.isEmpty()) r += "\r\n ";
    r += "=?UTF-8?B?" + parola.toBase64() + "?=";
    parola.clear();
  };
  for (qsizetype i = 0; i < testo.size(); ++i) {
    QString car(testo[i]);
    // Both halves of a surrogate pair go together, as neither alone can be turned into UTF-8.
    if (testo[i].isHighSurrogate() && i + 1 < testo.size()) car += testo[++i];
    const QByteArray b = car.toUtf8();
    // A word is closed before it would pass 45 bytes: with 44 held, a 3-byte character opens a new
    // word. 60 characters of base 64 plus 12 of markers make 72.
    if (parola.size() + b.size() > 45) chiudi();
    parola += b;
  }
  chiudi();
  return r;
}

QByteArray ComponiMessaggioMime(const MessaggioMail& m, QString& errore) {
  errore.clear();
  if (HaAcapo(m.oggetto)) {
    errore = QStringLiteral("L'oggetto della mail non può contenere un ritorno a capo");
    return {};
  }
  // Each address with the field it comes from, so that a refusal names that field.
  QList<std::pair<IndirizzoMail, QString>> tutti{{m.mittente, QStringLiteral("del mittente")}};
  for (const auto& i : m.a) tutti.append({i, QStringLiteral("del destinatario")});
  for (const auto& i : m.cc) tutti.append({i, QStringLiteral("in copia (Cc)")});
  for (const auto& i : m.ccn) tutti.append({i, QStringLiteral("in copia nascosta (Ccn)")});
  if (!m.rispondiA.isEmpty())
    tutti.append({{QString(), m.rispondiA}, QStringLiteral("di risposta (Reply-To)")});
  for (const auto& [i, chi] : tutti) {
    errore = ControllaIndirizzo(i, chi);
    if (!errore.isEmpty()) return {};
  }
  if (m.a.isEmpty() && m.cc.isEmpty() && m.ccn.isEmpty()) {
    errore = QStringLiteral("Manca il destinatario della mail");
    return {};
  }

  qsizetype stima = 4096 + m.corpo.size() * 2;
  // Base 64 with its line ends takes about 137% of the bytes (4/3 times 78/76); 512 is for the
  // part's headers. A low guess only costs a reallocation.
  for (const auto& a : m.allegati) stima += a.contenuto.size() * 139 / 100 + 512;
  QByteArray out;
  out.reserve(stima);

  // Base 64 text has no "_", so this boundary cannot appear in an encoded body.
  const QByteArray confine = "=_qo_" +
                             QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
                             "_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
  if (m.data.isValid()) out += "Date: " + DataRfc5322(m.data) + "\r\n";
  out += "From: " + IndirizzoIntestazione(m.mittente) + "\r\n";
  if (!m.rispondiA.isEmpty()) out += "Reply-To: " + m.rispondiA.toLatin1() + "\r\n";
  if (!m.a.isEmpty()) out += "To: " + ListaIntestazione(m.a) + "\r\n";
  if (!m.cc.isEmpty()) out += "Cc: " + ListaIntestazione(m.cc) + "\r\n";
  // Blind copies go in the envelope only: no Bcc header reaches any recipient.
  out += "Subject: " + CodificaIntestazione(m.oggetto) + "\r\n";
  out += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '.' +
         QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '@' +
         m.mittente.indirizzo.mid(m.mittente.indirizzo.indexOf(u'@') + 1).toLatin1() + ">\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: multipart/mixed; boundary=\"" + confine + "\"\r\n\r\n";
  out += "This is a multi-part message in MIME format.\r\n";

  QString corpo = m.corpo;
  // CR LF goes to LF first; if lone CRs were replaced before it, each CR LF would become two
  // breaks. "a\r\nb\rc" ends as "a\r\nb\r\nc".
  corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  corpo.replace(u'\n', QStringLiteral("\r\n"));
  out += "--" + confine + "\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: base64\r\n\r\n";
  AccodaBase64(out, corpo.toUtf8());

  for (const auto& a : m.allegati) {
    const QString nome = NomeAllegatoSicuro(a.nome);
    QString tipo = a.tipo.isEmpty() ? QStringLiteral("application/octet-stream") : a.tipo;
    // A ";" would add parameters and a break would add headers, so such a type is replaced instead
    // of refusing the mail.
    if (HaAcapo(tipo) || tipo.contains(u';')) tipo = QStringLiteral("application/octet-stream");
    out += "--" + confine + "\r\n";
    out += "Content-Type: " + tipo.toLatin1() + "; " + ParametroNome("name", nome) + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; " + ParametroNome("filename", nome) + "\r\n\r\n";
    AccodaBase64(out, a.contenuto);
  }
  out += "--" + confine + "--\r\n";
  return out;
}

}  // namespace qo::platform
