/*
 * Builds the 16-character Italian tax code of a person, reads one back into its data, and works
 * out birth dates from other input. The code is put together in order: three letters for the
 * surname, three for the name, year, month letter and day, the place's cadastral code, and a check
 * character over all of these. Decoding goes the other way and stops at the first test that fails,
 * leaving the reason in errore. Homocode letters are undone only after the check character has
 * been compared.
 */
#include "registry/places/tax_code.h"

#include "foundation/dates/dates.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "registry/places/municipalities.h"
#include "registry/values/value_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace qo {

namespace {

// The place in this string is the month less one, in both directions: A is January, H June and T
// December.
const QString LettereMesi = QStringLiteral("ABCDEHLMPRST");
// The letters that stand for the digits 0..9 in a homocode.
const QString LettereOmocodia = QStringLiteral("LMNPQRSTUV");
// The numeric places of a code (0-based), from the right: a homocode of level n replaces the
// first n of them.
constexpr std::array<int, 7> PostiNumerici = {14, 13, 12, 10, 9, 7, 6};

bool Consonante(QChar c) {
  // An accented letter, a blank or an apostrophe is neither consonant nor vowel here, so it drops
  // out of the code.
  return c >= u'A' && c <= u'Z' && !QStringLiteral("AEIOU").contains(c);
}
bool Vocale(QChar c) {
  return QStringLiteral("AEIOU").contains(c);
}

// At most four consonants and three vowels of the text, in the text's order.
void Lettere(const QString& testo, QString& consonanti, QString& vocali) {
  consonanti.clear();
  vocali.clear();
  for (QChar c : Maiuscolo(testo)) {
    // Four consonants are kept, one more than a code shows, because CodFiscNome has to know
    // whether a fourth exists.
    if (Consonante(c) && consonanti.size() < 4)
      consonanti += c;
    else if (Vocale(c) && vocali.size() < 3)
      vocali += c;
  }
}

// The text followed by "XXX", first three characters (texts of one or two characters).
QString Breve(const QString& testo) {
  return (Maiuscolo(testo) + QStringLiteral("XXX")).left(3);
}

QString TreLettere(const QString& lettere) {
  return (lettere + QStringLiteral("XXX")).left(3);
}

bool CifraOOmocodia(QChar c) {
  return (c >= u'0' && c <= u'9') || LettereOmocodia.contains(c);
}

}  // namespace

QString CodFiscCognome(const QString& testo) {
  if (testo.size() <= 2) return Breve(testo);
  QString consonanti, vocali;
  Lettere(testo, consonanti, vocali);
  // Vowels fill in after the consonants, then X: "ROSSI" gives "RSSOI", cut to "RSS".
  return TreLettere(consonanti + vocali);
}

QString CodFiscNome(const QString& testo) {
  if (testo.size() <= 2) return Breve(testo);
  QString consonanti, vocali;
  Lettere(testo, consonanti, vocali);
  // With four or more consonants the second is left out: "GIANFRANCO" yields G, N, F, R and so
  // "GFR". With fewer the surname's rule holds: "MARIA" gives "MRA".
  if (consonanti.size() >= 4) return QString(consonanti[0]) + consonanti[2] + consonanti[3];
  return TreLettere(consonanti + vocali);
}

QString CodFiscDataSesso(int giorno, int mese, int anno, bool femmina) {
  if (giorno < 1 || giorno > 31 || mese < 1 || mese > 12) return QStringLiteral("****");
  // A woman's day is raised by 40: 15 May 1990 becomes "90E55" for her and "90E15" for a man.
  return AnnoDueCifre(anno) + LettereMesi[mese - 1] +
         GiornoMeseDueCifre(femmina ? giorno + 40 : giorno);
}

QString CalcolaCodiceFiscale(const QString& cognome, const QString& nome, bool femmina, int anno,
                             int mese, int giorno, const QString& codiceComune) {
  const QString senzaControllo = CodFiscCognome(cognome) + CodFiscNome(nome) +
                                 CodFiscDataSesso(giorno, mese, anno, femmina) +
                                 codiceComune.trimmed().toUpper();
  return senzaControllo + CarattereControlloCodFisc(senzaControllo);
}

QString OmocodiaCodiceFiscale(const QString& codice, int livello) {
  if (livello < 1 || livello > int(PostiNumerici.size()) || codice.size() != 16) return codice;
  QString r = codice;
  for (int i = 0; i < livello; ++i) {
    // Places are taken from the right, and one that already holds a letter stays as it is: level 2
    // turns a place written "H501" into "H5LM".
    const int posto = PostiNumerici[std::size_t(i)];
    const QChar c = r[posto];
    if (c >= u'0' && c <= u'9') r[posto] = LettereOmocodia[c.unicode() - u'0'];
  }
  // The replaced digits change the sum, so the check character has to be worked out again, last.
  r[15] = CarattereControlloCodFisc(r);
  return r;
}

QString TogliOmocodia(const QString& codice) {
  // The check character is left alone, so the result may no longer agree with it; it serves for
  // reading the digits, not as a code to store.
  QString r = codice;
  for (int posto : PostiNumerici) {
    if (posto >= r.size()) continue;
    const qsizetype k = LettereOmocodia.indexOf(r[posto]);
    if (k >= 0) r[posto] = QChar(u'0' + int(k));
  }
  return r;
}

DatiCodiceFiscale DecodificaCodiceFiscale(const QString& codice, int annoRiferimento) {
  DatiCodiceFiscale d;
  QString c;
  for (QChar ch : codice)
    if (!ch.isSpace()) c += ch.toUpper();
  if (c.isEmpty()) {
    d.errore = QStringLiteral("Codice fiscale vuoto");
    return d;
  }
  if (c.size() != 16) {
    d.errore = QStringLiteral("Il codice fiscale ") + c + QStringLiteral(" ha ") +
               QString::number(c.size()) + QStringLiteral(" caratteri invece di 16");
    return d;
  }
  // Letters where the name, the month, the place and the check go; digits (or their homocode
  // letters) where the year, the day and the place's number go.
  for (int i = 0; i < 16; ++i) {
    const bool numerico =
        std::find(PostiNumerici.begin(), PostiNumerici.end(), i) != PostiNumerici.end();
    const bool ok = numerico ? CifraOOmocodia(c[i]) : (c[i] >= u'A' && c[i] <= u'Z');
    if (!ok) {
      d.errore = QStringLiteral("Il codice fiscale ") + c +
                 QStringLiteral(" non e' di una persona fisica: il carattere ") +
                 QString::number(i + 1) + QStringLiteral(" (\"") + c[i] +
                 (numerico ? QStringLiteral("\") dovrebbe essere una cifra")
                           : QStringLiteral("\") dovrebbe essere una lettera"));
      return d;
    }
  }
  // Compared on the code as written, since a homocode's check character is worked out over its
  // letters and not over the digits they stand for.
  const QChar controllo = CarattereControlloCodFisc(c);
  if (c[15] != controllo) {
    d.errore = QStringLiteral("Il carattere di controllo del codice fiscale ") + c +
               QStringLiteral(" e' errato (dovrebbe essere ") + controllo + u')';
    return d;
  }
  const QString cifre = TogliOmocodia(c);
  const qsizetype mese = LettereMesi.indexOf(cifre[8]);
  if (mese < 0) {
    d.errore = QStringLiteral("Il codice fiscale ") + c +
               QStringLiteral(": la lettera del mese (") + cifre[8] +
               QStringLiteral(") non esiste");
    return d;
  }
  int giorno = cifre.mid(9, 2).toInt();
  d.femmina = giorno > 40;
  if (d.femmina) giorno -= 40;
  const int aa = cifre.mid(6, 2).toInt();
  int anno = 2000 + aa;
  // Two digits do not tell the century, so the later year that is not past the reference is taken:
  // with 2024, "24" reads as 2024 and "30" as 1930.
  if (anno > annoRiferimento) anno -= 100;
  if (giorno < 1 || giorno > GiorniDelMese(int(mese) + 1, anno)) {
    d.errore = QStringLiteral("Il codice fiscale ") + c +
               QStringLiteral(" porta una data di nascita impossibile (giorno ") + cifre.mid(9, 2) +
               QStringLiteral(")");
    return d;
  }
  d.giorno = giorno;
  d.mese = int(mese) + 1;
  d.anno = anno;
  d.codiceComune = cifre.mid(11, 4);
  // The result is not tested: a place that the table lacks leaves the code valid.
  ComuneDaCodice(d.codiceComune, d.comune, d.provincia);
  d.valido = true;
  return d;
}

bool DataNascitaDaTesto(const QString& testo, int& giorno, int& mese, int& anno) {
  int g = 0, m = 0, a = 0;
  if (testo.trimmed().isEmpty() || !LeggiData(testo, g, m, a)) return false;
  // The year and month are settled first, because the last day allowed depends on both.
  anno = std::max(a, 1900);
  mese = std::clamp(m, 1, 12);
  giorno = std::clamp(g, 1, GiorniDelMese(mese, anno));
  return true;
}

bool DataNascitaDaCodiceCliente(const QString& codiceCliente, int chiaveLavoro, int annoLavoro,
                                int& giorno, int& mese, int& anno) {
  bool letto = false;
  qint64 n = SoloCifre(codiceCliente).toInt(&letto);
  if (!letto || n <= 0) return false;
  // Date keys (day + month × 35 + year × 500) from 1 January 1960 up to eighteen years (9000
  // key steps) before the working date.
  const qint64 inizio = CodificaDataValida(1, 1, 1960);
  // The number is folded into this span, so the same customer and working date give the same birth
  // date again: with a span of 23000, 50000 becomes 4000.
  const qint64 ampiezza = std::llabs(inizio - chiaveLavoro + 9000);
  if (ampiezza < n) {
    if (ampiezza == 0) return false;  // no span to fold the number into
    n %= ampiezza;
  }
  std::uint16_t g = 0, m = 0, a = 0;
  DecodificaDataAssoluta(int(inizio + n), g, m, a);
  // A key between two months or years may decode to no real date, so each part is brought into
  // range, the day last.
  anno = LimitaValore(a, 1960, annoLavoro - 18);
  mese = LimitaValore(m, 1, 12);
  giorno = LimitaValore(g, 1, GiorniDelMese(mese, anno));
  return true;
}

}  // namespace qo
