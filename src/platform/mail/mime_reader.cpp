/*
 * Turns the raw bytes of a received mail into a tree of ParteMime. LeggiMessaggioRicevuto starts
 * LeggiParte on the whole text; LeggiParte reads the headers and hands the body to LeggiCorpo,
 * which calls LeggiParte again for the parts it finds. One counter of parts is passed by reference
 * through the whole descent, while the depth grows by one at each level. Nothing reports failure:
 * damaged input gives a shorter tree or raw bytes. The charset of a body is applied later, when
 * ParteMime::Testo is called.
 */
#include "platform/mail/mime_reader.h"

#include <QStringDecoder>

namespace qo::platform {

namespace {

// The root is at depth 0. At depth 12 a multipart or an included message is no longer opened and
// its body is kept as content, which bounds the recursion.
constexpr int ProfonditaMassima = 12;
constexpr int PartiMassime = 2000;

QByteArray Minuscolo(const QByteArray& b) {
  return b.toLower();
}

// Splits header block and body at the first empty line.
void DividiIntestazioniCorpo(const QByteArray& testo, QByteArray& intestazioni, QByteArray& corpo) {
  qsizetype i = 0;
  while (i < testo.size()) {
    const qsizetype fine = testo.indexOf('\n', i);
    if (fine < 0) {
      intestazioni = testo;
      corpo.clear();
      return;
    }
    QByteArray riga = testo.mid(i, fine - i);
    if (riga.endsWith('\r')) riga.chop(1);
    if (riga.isEmpty()) {
      // A text that begins with an empty line has no headers at all, and LeggiParte then takes it
      // as text/plain.
      intestazioni = testo.left(i);
      corpo = testo.mid(fine + 1);
      return;
    }
    i = fine + 1;
  }
  intestazioni = testo;
  corpo.clear();
}

QMap<QByteArray, QByteArray> LeggiIntestazioni(const QByteArray& blocco) {
  QMap<QByteArray, QByteArray> r;
  QByteArray nome, valore;
  auto chiudi = [&] {
    // The first header of a name wins: a second "From" further down changes nothing, and of a
    // repeated header such as "Received" only the first is kept.
    if (!nome.isEmpty() && !r.contains(nome)) r.insert(nome, valore.trimmed());
    nome.clear();
    valore.clear();
  };
  for (QByteArray riga : blocco.split('\n')) {
    if (riga.endsWith('\r')) riga.chop(1);
    if (riga.isEmpty()) continue;
    if ((riga[0] == ' ' || riga[0] == '\t') && !nome.isEmpty()) {
      valore += ' ' + riga.trimmed();
      continue;
    }
    chiudi();
    const qsizetype dp = riga.indexOf(':');
    if (dp <= 0) continue;
    nome = Minuscolo(riga.left(dp).trimmed());
    valore = riga.mid(dp + 1);
  }
  chiudi();
  return r;
}

// "text/plain; charset=x; name=\"a b\"" into type and parameters (RFC 2231 "name*=" too).
QString LeggiValoreConParametri(const QByteArray& valore, QMap<QString, QString>& parametri) {
  QList<QByteArray> pezzi;
  QByteArray corrente;
  bool virgolette = false;
  for (qsizetype i = 0; i < valore.size(); ++i) {
    const char c = valore[i];
    // Quotes stay in the piece and are stripped further down; here they only keep a ";" inside
    // them from splitting. A backslash inside quotes takes the next character as it is, so \" does
    // not close them.
    if (c == '"') virgolette = !virgolette;
    if (c == '\\' && virgolette && i + 1 < valore.size()) {
      corrente += valore[++i];
      continue;
    }
    if (c == ';' && !virgolette) {
      pezzi << corrente;
      corrente.clear();
      continue;
    }
    corrente += c;
  }
  pezzi << corrente;
  const QString primo = QString::fromLatin1(pezzi.value(0).trimmed()).toLower();
  QMap<QString, QByteArray> continuazioni;  // name*0*, name*1, ...
  for (int k = 1; k < pezzi.size(); ++k) {
    const QByteArray p = pezzi[k].trimmed();
    const qsizetype uguale = p.indexOf('=');
    if (uguale <= 0) continue;
    QString nome = QString::fromLatin1(p.left(uguale).trimmed()).toLower();
    QByteArray v = p.mid(uguale + 1).trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
    // Starred values wait in raw form, because charset and percent signs can be read only once the
    // pieces are joined.
    if (nome.contains(u'*')) {
      continuazioni[nome] = v;
      continue;
    }
    parametri[nome] = DecodificaIntestazione(v);
  }
  // RFC 2231: name*=charset''value, name*0*=..., name*1*=...
  QMap<QString, QByteArray> uniti;
  QMap<QString, bool> codificati;
  for (auto it = continuazioni.cbegin(); it != continuazioni.cend(); ++it) {
    const QString base = it.key().section(u'*', 0, 0);
    uniti[base] += it.value();
    if (it.key().endsWith(u'*')) codificati[base] = true;
  }
  for (auto it = uniti.cbegin(); it != uniti.cend(); ++it) {
    QByteArray v = it.value();
    QString testo;
    if (codificati.value(it.key())) {
      // Apostrophes after the first two belong to the value and are put back: "UTF-8''l'atto.pdf"
      // splits into four and gives "l'atto.pdf". With fewer than two, the whole value is read as
      // UTF-8.
      const QList<QByteArray> t = v.split('\'');
      const QByteArray charset = t.size() >= 3 ? t[0] : QByteArray("utf-8");
      const QByteArray dati = QByteArray::fromPercentEncoding(t.size() >= 3 ? t.mid(2).join('\'') : v);
      QStringDecoder dec(charset.constData());
      testo = dec.isValid() ? dec.decode(dati) : QString::fromLatin1(dati);
    } else {
      testo = QString::fromUtf8(v);
    }
    // If the mail gives both forms, the plain parameter is kept.
    if (!parametri.contains(it.key())) parametri[it.key()] = testo;
  }
  return primo;
}

QByteArray DecodificaBase64(const QByteArray& testo) {
  QByteArray pulito;
  pulito.reserve(testo.size());
  for (const char c : testo)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
        c == '/' || c == '=')
      pulito += c;
  return QByteArray::fromBase64(pulito);
}

void LeggiParte(const QByteArray& testo, ParteMime& parte, int profondita, int& contaParti);

void LeggiCorpo(const QByteArray& corpo, ParteMime& parte, int profondita, int& contaParti) {
  const QByteArray codifica =
      Minuscolo(parte.intestazioni.value("content-transfer-encoding").trimmed());
  if (parte.Multiparte() && profondita < ProfonditaMassima) {
    const QByteArray confine = "--" + parte.parametri.value(QStringLiteral("boundary")).toUtf8();
    if (confine.size() > 2) {
      // The body lines between delimiter lines; the preamble and epilogue are dropped.
      qsizetype inizio = -1;
      qsizetype i = 0;
      while (i <= corpo.size()) {
        qsizetype fine = corpo.indexOf('\n', i);
        if (fine < 0) fine = corpo.size();
        QByteArray riga = corpo.mid(i, fine - i);
        if (riga.endsWith('\r')) riga.chop(1);
        if (riga.startsWith(confine)) {
          const QByteArray resto = riga.mid(confine.size()).trimmed();
          const bool ultimo = resto.startsWith("--");
          // The rest of the line must be blank or start with "--". With boundary "b", the line
          // "--b1" is left alone, so an inner boundary that begins like the outer one does not end
          // the part.
          if (resto.isEmpty() || ultimo) {
            if (inizio >= 0) {
              // i is the start of the delimiter line. In "--b\nhi\n--b--" the part starts at 4 and
              // the delimiter at 7; dropping the break leaves "hi".
              qsizetype fineParte = i;
              // The line break before a delimiter belongs to the delimiter.
              if (fineParte > inizio && corpo[fineParte - 1] == '\n') --fineParte;
              if (fineParte > inizio && corpo[fineParte - 1] == '\r') --fineParte;
              if (++contaParti > PartiMassime) return;
              ParteMime figlia;
              LeggiParte(corpo.mid(inizio, fineParte - inizio), figlia, profondita + 1,
                         contaParti);
              parte.parti << figlia;
            }
            if (ultimo) return;
            inizio = fine + 1;
          }
        }
        i = fine + 1;
      }
      // A multipart cut short: what was read of its last part is kept.
      if (inizio >= 0 && inizio < corpo.size() && ++contaParti <= PartiMassime) {
        ParteMime figlia;
        LeggiParte(corpo.mid(inizio), figlia, profondita + 1, contaParti);
        parte.parti << figlia;
      }
      return;
    }
  }
  QByteArray dati = corpo;
  if (codifica == "base64")
    dati = DecodificaBase64(corpo);
  else if (codifica == "quoted-printable")
    dati = DecodificaQuotedPrintable(corpo);
  // The transfer encoding is removed first, since the inner message can be read only from its
  // decoded bytes. The counter rises last, so a leaf or a message refused for its depth is not
  // counted here.
  if (parte.MessaggioIncluso() && profondita < ProfonditaMassima && ++contaParti <= PartiMassime) {
    ParteMime interno;
    LeggiParte(dati, interno, profondita + 1, contaParti);
    parte.contenuto = dati;
    parte.parti << interno;
    return;
  }
  parte.contenuto = dati;
}

void LeggiParte(const QByteArray& testo, ParteMime& parte, int profondita, int& contaParti) {
  QByteArray intestazioni, corpo;
  DividiIntestazioniCorpo(testo, intestazioni, corpo);
  parte.intestazioni = LeggiIntestazioni(intestazioni);
  QMap<QString, QString> parametri;
  const QByteArray ct = parte.intestazioni.value("content-type");
  parte.tipo = ct.isEmpty() ? QStringLiteral("text/plain") : LeggiValoreConParametri(ct, parametri);
  parte.parametri = parametri;
  QMap<QString, QString> disp;
  const QByteArray cd = parte.intestazioni.value("content-disposition");
  if (!cd.isEmpty()) parte.disposizione = LeggiValoreConParametri(cd, disp);
  parte.nomeFile = disp.value(QStringLiteral("filename"));
  if (parte.nomeFile.isEmpty()) parte.nomeFile = parametri.value(QStringLiteral("name"));
  LeggiCorpo(corpo, parte, profondita, contaParti);
}

// A part with children is left out itself: an included message appears through its inner parts. A
// multipart in which no part was found counts as a leaf.
void RaccogliFoglie(const ParteMime& p, QList<const ParteMime*>& r) {
  if (p.parti.isEmpty()) {
    r << &p;
    return;
  }
  for (const ParteMime& f : p.parti) RaccogliFoglie(f, r);
}

}  // namespace

QByteArray DecodificaQuotedPrintable(const QByteArray& testo) {
  QByteArray r;
  r.reserve(testo.size());
  auto esa = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (qsizetype i = 0; i < testo.size(); ++i) {
    const char c = testo[i];
    if (c != '=') {
      r += c;
      continue;
    }
    // Soft line break: "=" at the end of a line (blanks allowed before the break).
    qsizetype j = i + 1;
    while (j < testo.size() && (testo[j] == ' ' || testo[j] == '\t')) ++j;
    if (j < testo.size() && (testo[j] == '\r' || testo[j] == '\n')) {
      if (testo[j] == '\r' && j + 1 < testo.size() && testo[j + 1] == '\n') ++j;
      i = j;
      continue;
    }
    if (j >= testo.size()) break;
    // "=C3" gives 12 * 16 + 3 = 195. Both digits must be there and valid, else the "=" is kept as
    // text.
    if (i + 2 < testo.size() && esa(testo[i + 1]) >= 0 && esa(testo[i + 2]) >= 0) {
      r += char(esa(testo[i + 1]) * 16 + esa(testo[i + 2]));
      i += 2;
      continue;
    }
    r += c;  // a lone "=" stays as it is
  }
  return r;
}

QString DecodificaIntestazione(const QByteArray& testo) {
  QString r;
  qsizetype i = 0;
  bool ultimaParolaCodificata = false;
  while (i < testo.size()) {
    const qsizetype inizio = testo.indexOf("=?", i);
    if (inizio < 0) {
      r += QString::fromUtf8(testo.mid(i));
      break;
    }
    const qsizetype q1 = testo.indexOf('?', inizio + 2);
    const qsizetype q2 = q1 < 0 ? -1 : testo.indexOf('?', q1 + 1);
    // The search starts after q2: in "=?UTF-8?Q?=41?=" the "?" at q2 and the "=" after it would
    // otherwise pass for the end.
    const qsizetype fine = q2 < 0 ? -1 : testo.indexOf("?=", q2 + 1);
    // Not an encoded word (the encoding must be a single character): "=?" goes out as text and the
    // scan moves past it, so the loop always advances.
    if (q1 < 0 || q2 < 0 || fine < 0 || q2 != q1 + 2) {
      r += QString::fromUtf8(testo.mid(i, inizio + 2 - i));
      i = inizio + 2;
      ultimaParolaCodificata = false;
      continue;
    }
    const QByteArray tra = testo.mid(i, inizio - i);
    // Blanks between two encoded words are dropped.
    if (!(ultimaParolaCodificata && tra.trimmed().isEmpty())) r += QString::fromUtf8(tra);
    QByteArray charset = testo.mid(inizio + 2, q1 - inizio - 2);
    if (const qsizetype lingua = charset.indexOf('*'); lingua >= 0) charset.truncate(lingua);
    const char modo = char(std::toupper(testo[q1 + 1]));
    QByteArray dati = testo.mid(q2 + 1, fine - q2 - 1);
    if (modo == 'B') {
      dati = DecodificaBase64(dati);
    } else {
      // Underscores are turned into blanks before decoding, so that "=5F" can still give a real
      // underscore.
      dati.replace('_', ' ');
      dati = DecodificaQuotedPrintable(dati);
    }
    QStringDecoder dec(charset.constData());
    r += dec.isValid() ? dec.decode(dati) : QString::fromLatin1(dati);
    i = fine + 2;
    ultimaParolaCodificata = true;
  }
  return r;
}

void DividiMittente(const QString& testo, QString& nome, QString& indirizzo) {
  const QString t = testo.trimmed();
  const qsizetype apre = t.lastIndexOf(u'<');
  const qsizetype chiude = t.lastIndexOf(u'>');
  if (apre >= 0 && chiude > apre) {
    indirizzo = t.mid(apre + 1, chiude - apre - 1).trimmed();
    nome = t.left(apre).trimmed();
    if (nome.size() >= 2 && nome.startsWith(u'"') && nome.endsWith(u'"'))
      nome = nome.mid(1, nome.size() - 2);
    nome.replace(QStringLiteral("\\\""), QStringLiteral("\""));
  } else {
    indirizzo = t;
    nome.clear();
  }
}

QString ParteMime::Testo() const {
  const QString charset = parametri.value(QStringLiteral("charset")).trimmed();
  if (!charset.isEmpty()) {
    QStringDecoder dec(charset.toLatin1().constData());
    if (dec.isValid()) return dec.decode(contenuto);
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  // Latin-1 text with accents is rarely valid UTF-8: "è" is the byte 0xE8, and a blank after it
  // makes the decoder report an error. t is filled before hasError is read, since decoding happens
  // in that assignment.
  const QString t = utf8.decode(contenuto);
  return utf8.hasError() ? QString::fromLatin1(contenuto) : t;
}

QString ParteMime::Intestazione(const QByteArray& nome) const {
  return DecodificaIntestazione(intestazioni.value(nome.toLower()));
}

MessaggioRicevuto LeggiMessaggioRicevuto(const QByteArray& mime) {
  MessaggioRicevuto m;
  int conta = 0;
  LeggiParte(mime, m.radice, 0, conta);
  DividiMittente(m.radice.Intestazione("from"), m.mittenteNome, m.mittenteIndirizzo);
  m.oggetto = m.radice.Intestazione("subject");
  QString data = QString::fromLatin1(m.radice.intestazioni.value("date")).trimmed();
  // "Tue, 13 Nov 2018 16:47:32 +0100 (CET)": the comment is not part of the date.
  if (const qsizetype p = data.indexOf(u'('); p > 0) data = data.left(p).trimmed();
  // An unreadable date leaves data invalid and the rest of the message is returned all the same.
  m.data = QDateTime::fromString(data, Qt::RFC2822Date);
  return m;
}

// The pointers lead into radice, so the caller must keep it alive and unchanged while using them.
QList<const ParteMime*> PartiFoglia(const ParteMime& radice) {
  QList<const ParteMime*> r;
  RaccogliFoglie(radice, r);
  return r;
}

}  // namespace qo::platform
