/*
 * Turns a letter model into a finished letter by swapping its "{{code*label}}" keys for values.
 * PreparaDatiLettera builds the "|" lists of names and values, but replacement reads them from the
 * global DatiLetteraCorrente, so that must be filled first. SostituisciChiaviTesto then gathers
 * the question keys, has them answered, and edits the document paragraph by paragraph, taking
 * values by code. The questions, answers and progressive-number flag are globals too, so one
 * letter is merged at a time. The last functions name, recognise and list the model files.
 */
#include "office/letters/letter_merge.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "office/letters/letter_questions_window.h"
#include "registry/archive/archive_context.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace qo {

DatiLettera DatiLetteraCorrente;
// Entry 0 stays unused, so that key 301 maps to entry 1 by subtracting 300.
std::array<QString, NumDomandeLettere + 1> DomandeLettere;
std::array<QString, NumDomandeLettere + 1> RisposteLettere;
std::array<QString, 7> ValoriAssistenzaLettere = {"0", "0", "0", "0", "0", "0", "0"};
bool ChiaveProgressivoUsata = false;
bool TestoSceltoPerEmail = false;

void AzzeraStatoLetterePrivato();  // the windows' remembered state (letters_window.cpp)

void AzzeraStatoLettere() {
  DatiLetteraCorrente = DatiLettera{};
  DomandeLettere.fill(QString());
  RisposteLettere.fill(QString());
  ValoriAssistenzaLettere.fill(QStringLiteral("0"));
  ChiaveProgressivoUsata = false;
  TestoSceltoPerEmail = false;
  AzzeraStatoLetterePrivato();
}

namespace {

// Indexed by code minus 414, in the same order as ValoriAssistenzaLettere.
const char* const EtichetteAssistenza[7] = {
    "Ass. Fornita",       "Ass. Acquistata",       "Ass. Regalata",      "Ass. Rimanente",
    "Perc. Ass. Fornita", "Perc. Ass. Acquistata", "Perc. Ass. Regalata"};

QString Sottolineato(QString testo) {
  return testo.replace(u' ', u'_');
}

}  // namespace

QString ValoreChiave(int codice, bool etichetta) {
  const DatiLettera& d = DatiLetteraCorrente;
  // Codes 201-299 give field positions 1-99, the same limit PreparaDatiLettera puts on the lists.
  if (codice >= 201 && codice <= 299) {
    const int n = codice - 200;
    return etichetta ? CampoPerIndice(d.nomiCampi, n) : CampoPerIndice(d.valoriCampi, n);
  }
  if (codice >= 301 && codice <= 300 + NumDomandeLettere) {
    const int n = codice - 300;
    if (etichetta) {
      // Until a model supplies the question's text, key 305 is labelled "Domanda 5"; a stored text
      // gets its blanks back from "_".
      if (DomandeLettere[n].isEmpty()) return QStringLiteral("Domanda %1").arg(n);
      return QString(DomandeLettere[n]).replace(u'_', u' ');
    }
    return RisposteLettere[n];
  }
  switch (codice) {
    case 401: {
      if (etichetta) return QStringLiteral("Data Odierna");
      QString oggi;
      DataOggiTesto(oggi);
      return oggi;
    }
    case 402:
      if (etichetta) return QStringLiteral("Numero Progressivo");
      // Only asking for the value sets the flag. Building a menu label or key text returns
      // earlier, so it does not count as using the number.
      ChiaveProgressivoUsata = true;
      return InteroInTestoVuoto(d.progressivo);
    case 403:
      return etichetta ? QStringLiteral("Data") : CampoPerIndice(d.valoriVari, 1);
    case 404:
    case 405:
    case 406:
      // Two offsets because the date holds entry 1 of valoriVari: code 404 is labelled "Firma 1"
      // but reads entry 2.
      return etichetta ? QStringLiteral("Firma %1").arg(codice - 403)
                       : CampoPerIndice(d.valoriVari, codice - 402);
    case 407:
    case 408:
    case 409:
    case 410:
      // These codes give an empty label as well as an empty value, as 501-560 do below, whereas an
      // unknown code is labelled "***".
      return QString();
    case 411:
      return etichetta ? QStringLiteral("Ora Corrente")
                       : AdessoPc().time().toString(QStringLiteral("hh:mm:ss"));
    case 412:
      // The year comes from AnnoLavoro, not from the PC clock that key 411 reads. Key 413 pads to
      // two digits, so 2005 gives "05".
      return etichetta ? QStringLiteral("Anno Corrente aaaa")
                       : QStringLiteral("%1").arg(AnnoLavoro, 4, 10, QLatin1Char('0'));
    case 413:
      return etichetta ? QStringLiteral("Anno Corrente aa")
                       : QStringLiteral("%1").arg(AnnoLavoro % 100, 2, 10, QLatin1Char('0'));
    default:
      break;
  }
  if (codice >= 414 && codice <= 420)
    return etichetta ? QString::fromLatin1(EtichetteAssistenza[codice - 414])
                     : ValoriAssistenzaLettere[static_cast<std::size_t>(codice - 414)];
  if (codice >= 501 && codice <= 560) return QString();
  if (codice == 801)
    return etichetta ? QStringLiteral("Studio Nome") : RigheIntestazioneDitta[0].trimmed();
  // Code 802 is labelled "Studio riga 2" and reads array entry 1, since entry 0 belongs to 801.
  if (codice >= 802 && codice <= 808)
    return etichetta ? QStringLiteral("Studio riga %1").arg(codice - 800)
                     : RigheIntestazioneDitta[static_cast<std::size_t>(codice - 801)].trimmed();
  return etichetta ? QStringLiteral("***") : QString();
}

QString TestoChiave(int codice) {
  // The code is padded to three digits because the readers of keys expect it at offset 2 and the
  // label at offset 6. Code 401 gives "{{401*Data_Odierna}}".
  return QStringLiteral("{{%1*").arg(codice, 3, 10, QLatin1Char('0')) +
         Sottolineato(ValoreChiave(codice, true)) + QStringLiteral("}}");
}

// A label takes precedence over the code's number, so a model still finds its field in an archive
// where that field has another position. When names repeat, the first match wins.
QString ValoreChiaveCampo(int codice, const QString& etichetta) {
  int n = codice - 200;
  if (!etichetta.isEmpty()) {
    int trovato = 0;
    const QString& nomi = DatiLetteraCorrente.nomiCampi;
    // The list opens with "|" and closes its entries with it, so there is one bar more than
    // entries: "|Nome|Via|" has three bars and two fields. An empty list gives -1 and the loop is
    // skipped.
    const int quanti = static_cast<int>(nomi.count(u'|')) - 1;
    for (int i = 1; i <= quanti && trovato == 0; ++i)
      if (Sottolineato(CampoPerIndice(nomi, i).trimmed()).compare(etichetta, Qt::CaseInsensitive) ==
          0)
        trovato = i;
    if (trovato > 0)
      n = trovato;
    else
      ErroreTreParti(QStringLiteral("Campo "), u'"' + etichetta + u'"',
                     QStringLiteral(" non trovato"));
  }
  return CampoPerIndice(DatiLetteraCorrente.valoriCampi, n);
}

int LeggiDomandeTesto(const QStringList& righe) {
  // Only the question texts are emptied; RisposteLettere keeps whatever answers it held.
  DomandeLettere.fill(QString());
  int trovate = 0;
  for (const QString& riga : righe) {
    // "{{3" also matches codes such as 350, which the range check below rejects. A question that
    // occurs twice is counted twice and keeps the later text.
    qsizetype p = riga.indexOf(QStringLiteral("{{3"));
    while (p >= 0) {
      bool ok = false;
      const int codice = riga.mid(p + 2, 3).toInt(&ok);
      if (ok && codice >= 301 && codice <= 300 + NumDomandeLettere) {
        const qsizetype fine = riga.indexOf(QStringLiteral("}}"), p);
        // Skips "{{", three digits and "*". In "{{305*Nome_cliente}}" at p = 0 the text starts at
        // 6 and "}}" is at 18, giving the 12 characters of "Nome_cliente" for entry 5.
        const qsizetype inizio = p + 6;
        DomandeLettere[static_cast<std::size_t>(codice - 300)] =
            fine < 0 ? riga.mid(inizio) : riga.mid(inizio, fine - inizio);
        ++trovate;
      }
      p = riga.indexOf(QStringLiteral("{{3"), p + 3);
    }
  }
  return trovate;
}

QStringList RigheTestoLettera(const QTextDocument& documento) {
  QStringList righe;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) righe << b.text();
  return righe;
}

namespace {

// Replaces the characters [da, da + quanti) of the block with the text, taking the format of
// the first replaced character.
void SostituisciNelBlocco(QTextDocument& documento, const QTextBlock& blocco, qsizetype da,
                          qsizetype quanti, const QString& testo) {
  QTextCursor c(&documento);
  c.setPosition(blocco.position() + static_cast<int>(da));
  c.setPosition(blocco.position() + static_cast<int>(da + quanti), QTextCursor::KeepAnchor);
  // A cursor reports the format of the character before it, hence the position one past the first
  // replaced character. The format is read before insertText deletes that character.
  QTextCursor primo(&documento);
  primo.setPosition(blocco.position() + static_cast<int>(da) + 1);
  const QTextCharFormat formato = primo.charFormat();
  c.insertText(testo, formato);
}

void SostituisciChiaviRiga(QTextDocument& documento, int indice) {
  // Handles the first key of the line on each pass and reads the line again, because a replacement
  // shifts the offsets after it. A value that itself contains a key is therefore expanded too, and
  // the cap stops one that keeps reproducing itself.
  for (int volte = 0; volte < MaxChiaviPerRiga; ++volte) {
    const QTextBlock blocco = documento.findBlockByNumber(indice);
    const QString riga = blocco.text();
    const qsizetype p1 = riga.indexOf(QStringLiteral("{{"));
    if (p1 < 0) return;
    qsizetype p2 = riga.indexOf(QStringLiteral("}}"));
    if (p2 >= 0 && p2 < p1) return;
    if (p2 < 0) {
      // The key closes on the next line: that line loses everything up to its "}}", and the
      // key runs to the end of this one.
      const QTextBlock seguente = blocco.next();
      if (seguente.isValid()) {
        const QString dopo = seguente.text();
        const qsizetype c2 = dopo.indexOf(QStringLiteral("}}"));
        const qsizetype c1 = dopo.indexOf(QStringLiteral("{{"));
        // The next line is cut only if its "}}" comes before any "{{"; otherwise that "}}" belongs
        // to another key.
        if (c2 >= 0 && (c1 < 0 || c2 < c1))
          SostituisciNelBlocco(documento, seguente, 0, c2 + 2, QString());
      }
      // Makes the length below reach the line's end: for "Caro {{201*No", 13 characters with p1 =
      // 5, p2 becomes 11 and the length 8.
      p2 = riga.size() - 2;
    }
    const qsizetype lunghezza = p2 + 2 - p1;
    const QString chiave = riga.mid(p1, lunghezza);
    bool ok = false;
    int codice = chiave.mid(2, 3).toInt(&ok);
    // Code 0 has an empty value, so a key with an unreadable code is removed from the text.
    if (!ok) codice = 0;
    // Eight is the length of "{{", the code, "*" and "}}". The lower bound of 0 matters for
    // "{{201}}", where -1 would make mid() run to the end; the empty label then selects the field
    // by number.
    const QString etichetta = chiave.mid(6, std::max<qsizetype>(0, lunghezza - 8)).trimmed();
    const QString valore = codice >= 201 && codice <= 299 ? ValoreChiaveCampo(codice, etichetta)
                                                          : ValoreChiave(codice, false);
    SostituisciNelBlocco(documento, documento.findBlockByNumber(indice), p1, lunghezza, valore);
  }
}

}  // namespace

void SostituisciChiaviRighe(QTextDocument& documento) {
  // blockCount() is read again on each turn because a value containing line breaks adds
  // paragraphs, which must be scanned as well.
  for (int i = 0; i < documento.blockCount(); ++i) SostituisciChiaviRiga(documento, i);
}

bool SostituisciChiaviTesto(QTextDocument& documento, const std::function<bool()>& chiedi) {
  // Questions come before any replacement, since keys 301-320 take their values from the answers.
  // On refusal the document is untouched, but DomandeLettere already holds this text's questions.
  if (LeggiDomandeTesto(RigheTestoLettera(documento)) > 0) {
    const bool confermato = chiedi ? chiedi() : ChiediDomandeAggiuntive();
    if (!confermato) return false;
  }
  SostituisciChiaviRighe(documento);
  return true;
}

QString NomeTabellaDomanda(const QString& domanda) {
  QString nome;
  // "Sconto/Listino?" becomes "ScontoListino.tab".
  for (const QChar c : domanda)
    if (c.isLetterOrNumber() || c == u' ' || c == u'_' || c == u'-') nome += c;
  nome = nome.trimmed();
  if (nome.isEmpty()) return QString();
  return nome + QStringLiteral(".tab");
}

DatiLettera PreparaDatiLettera(const RecArchivio* archivio, const ELEM* elemento,
                               const QString& dataLettera, int progressivo) {
  DatiLettera d;
  d.nomiCampi = QStringLiteral("|");
  d.valoriCampi = QStringLiteral("|");
  if (archivio) {
    // Fields beyond 99 would have no key, as the codes stop at 299.
    const int n = std::min(archivio->Arita, 99);
    for (int pos = 1; pos <= n; ++pos) {
      d.nomiCampi += FormattaCampo(LeggiNomeCampo(archivio, pos).trimmed());
      // Without an element an empty entry is still added, so values stay aligned with the names.
      d.valoriCampi += FormattaCampo(
          elemento ? LeggiCampoElementoPulito(archivio, elemento, pos).trimmed() : QString());
    }
    if (elemento && archivio->DAT.iNcEmail > 0)
      d.email = LeggiCampoElementoPulito(archivio, elemento, archivio->DAT.iNcEmail).trimmed();
  }
  d.nomiVari = QStringLiteral("|Data|Firma 1|Firma 2|Firma 3|");
  // The order is fixed by ValoreChiave, which reads entry 1 for key 403 and entries 2-4 for keys
  // 404-406.
  d.valoriVari = QStringLiteral("|") + FormattaCampo(dataLettera) + FormattaCampo(Firma1) +
                 FormattaCampo(Firma2) + FormattaCampo(Firma3);
  d.progressivo = progressivo;
  return d;
}

QString ImpostaRaccoglitore(int raccoglitore, bool articoli) {
  QString estensione = articoli ? QStringLiteral("mla") : QStringLiteral("mlc");
  // Binder 2 gives "m2c", or "m2a" for articles; a number outside 1-3 leaves the letter "l".
  if (raccoglitore >= 1 && raccoglitore <= 3) estensione[1] = QChar(u'0' + raccoglitore);
  return estensione;
}

bool EstensioneModello(const QString& estensione) {
  QString e = estensione.trimmed();
  if (e.startsWith(u'.')) e = e.mid(1);
  // Tries the eight extensions that ImpostaRaccoglitore can build, so ".M2C" is accepted.
  for (int r = 0; r <= 3; ++r)
    for (const bool articoli : {false, true})
      if (e.compare(ImpostaRaccoglitore(r, articoli), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool ArchivioArticoliLettere(const RecArchivio* archivio) {
  return archivio && (archivio->TipoArc7 == AArticoli78 || archivio->DAT.TipoArchArticoliOk);
}

QString ParoleMaiuscole(const QString& testo) {
  QString r = testo.toLower();
  bool inizio = true;
  for (QChar& c : r) {
    if (inizio && c.isLetter()) c = c.toUpper();
    // Blanks, "_" and "-" start a new word; any other character, a digit included, ends the start:
    // "LETTERA_di-prova 2copia" becomes "Lettera_Di-Prova 2copia".
    inizio = c.isSpace() || c == u'_' || c == u'-';
  }
  return r;
}

std::vector<ModelloLettera> ListaModelli(const QString& cartella, const QString& estensione,
                                         const QString& ricerca) {
  std::vector<ModelloLettera> modelli;
  const QString cercato = ricerca.trimmed().toUpper();
  const QDir dir(cartella);
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Unsorted)) {
    // suffix() has no dot, so the extension must be passed without one. Only the part after the
    // last dot counts: "offerta.base.mlc" is listed as "Offerta.base".
    if (f.suffix().compare(estensione, Qt::CaseInsensitive) != 0) continue;
    const QString nome = ParoleMaiuscole(f.completeBaseName());
    if (!cercato.isEmpty() && !nome.toUpper().contains(cercato)) continue;
    // The real file name is kept beside the shown one, whose changed capitals would not open the
    // file on a case-sensitive file system.
    modelli.push_back({nome, f.fileName()});
  }
  return modelli;
}

}  // namespace qo
