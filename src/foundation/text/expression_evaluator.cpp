#include "foundation/text/expression_evaluator.h"

#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"

#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <system_error>

namespace qo {

bool ValutazioneLiberaOk = true;

void AzzeraStatoValutatore() {
  ValutazioneLiberaOk = true;
}

namespace {

// Number-format codes used by the evaluator: 17 for percentages and their factors, 16
// for numbers that the plain decimal reading refuses.
constexpr int kCodicePercentuale = 17;
constexpr int kCodiceNumero = 16;
// Percentage factors beyond this would no longer fit the format of code 17.
constexpr double kFattoreMassimo = 1e15;

// Ends the evaluation with an error code at the cursor where it was found.
struct Interruzione {
  int codice;
};

// ValutazioneLiberaOk is false for the duration of one evaluation (and stays false when
// an evaluation is nested in another).
class GuardiaValutazione {
 public:
  GuardiaValutazione() : precedente_(ValutazioneLiberaOk) { ValutazioneLiberaOk = false; }
  ~GuardiaValutazione() { ValutazioneLiberaOk = precedente_; }
  GuardiaValutazione(const GuardiaValutazione&) = delete;
  GuardiaValutazione& operator=(const GuardiaValutazione&) = delete;

 private:
  bool precedente_;
};

bool CarattereNumero(QChar c) {
  return c == u'.' || CifraAscii(c);
}

// The characters of the language once the text is rewritten; ":" only in a text that
// holds exactly one (hours and minutes).
bool CarattereAmmesso(QChar c, bool conOre) {
  static const QString kAmmessi = QStringLiteral("%()*+-./^ABCDEFGILMNOPQRSTUXZ");
  return CifraAscii(c) || kAmmessi.contains(c) || (conOre && c == u':');
}

// The percentage step on the first "%", at p: with "*", "+" or "-" and a number before
// it, the operator, the number and the "%" become "*" and the factor that the percentage
// applies (b, 1 + b, 1 - b with b = number / 100). Answers whether the text changed, and
// where: [inizio, inizio + vecchia) of the old text became [inizio, inizio + nuova).
// A "%" that cannot be expanded stays where it is.
bool EspandiPercentualeEspressione(QString& testo, qsizetype p, qsizetype& inizio,
                                   qsizetype& vecchia, qsizetype& nuova) {
  if (p <= 0) return false;
  qsizetype i = p - 1;
  while (i > 0 && (CarattereNumero(testo.at(i)) || testo.at(i) == u',')) --i;
  const QChar operatore = testo.at(i);
  if (operatore != u'*' && operatore != u'+' && operatore != u'-') return false;
  double numero = 0;
  if (!ConvertiNumero(testo.mid(i + 1, p - i - 1), numero, kCodicePercentuale)) return false;
  if (!std::isfinite(numero)) throw Interruzione{ERR_ESPR_FUORI_SCALA};
  const double b = numero / 100;
  const double fattore = operatore == u'+' ? 1 + b : operatore == u'-' ? 1 - b : b;
  if (!(std::fabs(fattore) < kFattoreMassimo)) throw Interruzione{ERR_ESPR_FUORI_SCALA};
  QString testoFattore;
  FormattaNumero(kCodicePercentuale, false, testoFattore, fattore);
  // The factor is read back as a number, so it carries no thousands separator: with the
  // point as separator 1.001 would read as one and a thousandth, with the blank the text
  // would be refused. The decimal separator of FormattaNumero is always the comma.
  testoFattore.remove(u'.');
  testoFattore.remove(u' ');
  testoFattore.prepend(u'*');
  inizio = i;
  vecchia = p - i + 1;
  nuova = testoFattore.size();
  testo.replace(inizio, vecchia, testoFattore);
  return true;
}

// The rewriting passes: in each pass the first "PI", "[", "]", "{", "}" and decimal
// comma are replaced, in this order, and the first percentage expanded, until a pass
// changes nothing. Each kind remembers the index before which it does not occur, so that
// a long text is not searched again from its start in every pass.
void RiscriviTesto(QString& testo) {
  struct Tipo {
    QString cercato;
    QString sostituto;  // empty for the percentage
    qsizetype da = 0;
    bool presente = true;  // false once a search found none
  };
  Tipo tipi[] = {{QStringLiteral("PI"), QStringLiteral("3.1415926536")},
                 {QStringLiteral("["), QStringLiteral("(")},
                 {QStringLiteral("]"), QStringLiteral(")")},
                 {QStringLiteral("{"), QStringLiteral("(")},
                 {QStringLiteral("}"), QStringLiteral(")")},
                 {QStringLiteral(","), QStringLiteral(".")},
                 {QStringLiteral("%"), QString()}};
  Tipo& virgola = tipi[5];
  Tipo& percentuale = tipi[6];
  // After [inizio, inizio + vecchia) became nuova characters, the other kinds' indexes
  // follow the text.
  auto Sposta = [&](const Tipo& fatto, qsizetype inizio, qsizetype vecchia, qsizetype nuova) {
    for (Tipo& t : tipi) {
      if (&t == &fatto) continue;
      if (t.da >= inizio + vecchia) {
        t.da += nuova - vecchia;
      } else if (t.da > inizio) {
        t.da = inizio;
      }
    }
  };
  // No replacement writes "PI", a bracket or "%", and none forms one with its
  // neighbours: a kind found missing stays missing, and after a replacement the next
  // search starts past it. Only the comma comes back, in a percentage factor.
  bool cambiato = true;
  while (cambiato) {
    cambiato = false;
    for (Tipo& t : tipi) {
      if (!t.presente) continue;
      const qsizetype p = testo.indexOf(t.cercato, t.da);
      t.presente = p >= 0;
      if (!t.presente) continue;
      if (&t == &percentuale) {
        qsizetype inizio = 0;
        qsizetype vecchia = 0;
        qsizetype nuova = 0;
        // A "%" that cannot be expanded stays the first one and blocks the later ones.
        t.da = p;
        if (!EspandiPercentualeEspressione(testo, p, inizio, vecchia, nuova)) continue;
        t.da = inizio + nuova;
        Sposta(t, inizio, vecchia, nuova);
        virgola.presente = true;
        virgola.da = std::min(virgola.da, inizio);
      } else {
        testo.replace(p, t.cercato.size(), t.sostituto);
        t.da = p + t.sostituto.size();
        Sposta(t, p, t.cercato.size(), t.sostituto.size());
      }
      cambiato = true;
    }
  }
}

// The parenthesis check: 0, or the code of the first fault found.
int ControllaParentesi(const QString& testo) {
  if (testo.contains(QStringLiteral("()"))) return ERR_ESPR_PARENTESI_VUOTE;
  if (!testo.contains(u'(') && !testo.contains(u')')) return ERR_ESPR_NESSUNO;
  int codice = ERR_ESPR_NESSUNO;
  qsizetype profondita = 0;
  for (const QChar c : testo) {
    if (c == u'(') ++profondita;
    if (c == u')' && --profondita < 0) codice = ERR_ESPR_CHIUSA_INATTESA;
  }
  if (profondita > 0) codice = ERR_ESPR_MANCA_CHIUSA;
  if (profondita < 0) codice = ERR_ESPR_MANCA_APERTA;
  return codice;
}

// Rounds to the nearest integer, a half going to the even neighbour.
double ArrotondaPari(double x) {
  const double sotto = std::floor(x);
  const double resto = x - sotto;
  if (resto < 0.5) return sotto + 0.0;
  if (resto > 0.5) return sotto + 1;
  return std::fmod(sotto, 2) == 0 ? sotto : sotto + 1;
}

// A result that must fit a double.
double Finito(double x) {
  if (!std::isfinite(x)) throw Interruzione{ERR_ESPR_FUORI_SCALA};
  return x;
}

// An argument outside the domain of a function.
void Dominio(bool dentro) {
  if (!dentro) throw Interruzione{ERR_ESPR_DOMINIO};
}

// The plain decimal reading of a number token: digits with an optional point, then an
// optional exponent ("E", a sign, digits). Answers false for any other shape; a value
// beyond the double range is reported, a value too small for it reads as 0.
bool LeggiDecimale(QStringView token, double& valore) {
  std::string ascii;
  ascii.reserve(token.size());
  qsizetype i = 0;
  int cifre = 0;
  while (i < token.size() && CifraAscii(token[i])) ascii += char(token[i++].unicode()), ++cifre;
  if (i < token.size() && token[i] == u'.') {
    ascii += '.';
    ++i;
    while (i < token.size() && CifraAscii(token[i])) ascii += char(token[i++].unicode()), ++cifre;
  }
  if (cifre == 0) return false;
  if (i < token.size() && token[i] == u'E') {
    ascii += 'e';
    ++i;
    if (i < token.size() && (token[i] == u'+' || token[i] == u'-')) {
      ascii += char(token[i++].unicode());
    }
    int cifreEsponente = 0;
    while (i < token.size() && CifraAscii(token[i])) {
      ascii += char(token[i++].unicode());
      ++cifreEsponente;
    }
    if (cifreEsponente == 0) return false;
  }
  if (i != token.size()) return false;
  double letto = 0;
  const auto [fine, esito] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), letto);
  if (esito == std::errc::result_out_of_range) {
    // Too large is an overflow; too small is a value too close to 0 to be told from it.
    const auto e = ascii.find('e');
    const bool piccolo = e != std::string::npos && ascii.size() > e + 1 && ascii[e + 1] == '-';
    if (!piccolo) throw Interruzione{ERR_ESPR_FUORI_SCALA};
    letto = 0;
  } else if (esito != std::errc() || fine != ascii.data() + ascii.size()) {
    return false;
  }
  valore = Finito(letto);
  return true;
}

double Fattoriale(double x) {
  const double n = std::trunc(x);
  if (n <= 0) return 1;
  // 171! is beyond the double range.
  if (n > 170) throw Interruzione{ERR_ESPR_FUORI_SCALA};
  double prodotto = 1;
  for (int k = 2; k <= int(n); ++k) prodotto *= k;
  return prodotto;
}

struct VoceFunzione {
  const char16_t* nome;
  double (*applica)(double);
};

constexpr double kRadiantiPerGrado = std::numbers::pi / 180;

// The function words, tried in this order at the start of a factor ("SQRT" before "SQR").
// An argument outside a function's domain and a result beyond a double are errors.
constexpr VoceFunzione kFunzioni[] = {
    {u"ARR", [](double x) { return ArrotondaPari(x); }},
    {u"UZ", [](double x) { return x > 0.0000009 ? 1.0 : 0.0; }},
    {u"DCM", [](double x) { return ParteDecimale(x); }},
    {u"ARS", [](double x) { return ArrotondaPari(Finito(x + 0.499999)); }},
    {u"TRN", [](double x) { return std::trunc(x); }},
    {u"POS", [](double x) { return x >= 0 ? x : 0.0; }},
    {u"ABS", [](double x) { return std::fabs(x); }},
    {u"SQRT",
     [](double x) {
       Dominio(x >= 0);
       return std::sqrt(x);
     }},
    {u"SQR", [](double x) { return Finito(x * x); }},
    {u"SIN", [](double x) { return std::sin(x); }},
    {u"COS", [](double x) { return std::cos(x); }},
    {u"ARCTAN", [](double x) { return std::atan(x); }},
    {u"LN",
     [](double x) {
       Dominio(x > 0);
       return std::log(x);
     }},
    {u"ESP", [](double x) { return Finito(std::exp(x)); }},
    {u"FATT", Fattoriale},
    {u"LOG",
     [](double x) {
       Dominio(x > 0);
       return std::log(x) * (1 / std::log(10.0));
     }},
    {u"SSIN", [](double x) { return std::sin(x * kRadiantiPerGrado); }},
    {u"SCOS", [](double x) { return std::cos(x * kRadiantiPerGrado); }}};

// Recursive descent over the rewritten text.
class Lettore {
 public:
  Lettore(const QString& testo, bool conOre) : testo_(testo), conOre_(conOre) {}

  double Leggi() {
    cursore_ = 0;
    SaltaSpazi();
    return Espressione();
  }
  // 0-based index of the current character; the length of the text at the end mark.
  qsizetype Cursore() const { return cursore_; }
  bool AllaFine() const { return cursore_ >= testo_.size(); }

 private:
  QChar Corrente() const { return AllaFine() ? QChar() : testo_.at(cursore_); }
  void SaltaSpazi() {
    while (cursore_ < testo_.size() && testo_.at(cursore_) == u' ') ++cursore_;
  }
  void Avanza(qsizetype passi = 1) {
    cursore_ = std::min(cursore_ + passi, testo_.size());
    SaltaSpazi();
  }

  double Espressione() {
    double valore = Termine();
    for (QChar c = Corrente(); c == u'+' || c == u'-'; c = Corrente()) {
      Avanza();
      const double b = Termine();
      valore = Finito(c == u'+' ? valore + b : valore - b);
    }
    return valore;
  }

  double Termine() {
    double valore = Potenza();
    for (QChar c = Corrente(); c == u'*' || c == u'/'; c = Corrente()) {
      Avanza();
      const double b = Potenza();
      if (c == u'*') {
        valore = Finito(valore * b);
      } else {
        // A divisor of exactly 0 gives 0 for the whole term so far.
        valore = b == 0 ? 0 : Finito(valore / b);
      }
    }
    return valore;
  }

  // Powers group from the left: 2^3^2 is (2^3)^2.
  double Potenza() {
    double a = ConSegno();
    while (Corrente() == u'^') {
      Avanza();
      const double b = ConSegno();
      Dominio(!(a == 0 && b < 0));
      Dominio(!(a < 0 && b != std::trunc(b)));
      a = Finito(std::pow(a, b));
    }
    return a;
  }

  double ConSegno() {
    if (Corrente() == u'-') {
      Avanza();
      return -Fattore();
    }
    return Fattore();
  }

  double Fattore() {
    const QChar c = Corrente();
    if (CarattereNumero(c) || (conOre_ && c == u':')) return Numero();
    if (c == u'(') {
      Entra();
      Avanza();
      const double valore = Espressione();
      if (Corrente() == u')') Avanza();
      --profondita_;
      return valore;
    }
    return Funzione();
  }

  void Entra() {
    if (++profondita_ > ProfonditaMassimaEspressione) throw Interruzione{ERR_ESPR_FUORI_SCALA};
  }

  // A function word applied to the factor that follows it. Anything else where a factor
  // must start (an unknown word, a stray sign or "%", the end of the text) stops the
  // reading with the cursor on it.
  double Funzione() {
    const QStringView resto = QStringView(testo_).mid(cursore_);
    for (const VoceFunzione& voce : kFunzioni) {
      const QStringView nome(voce.nome);
      if (!resto.startsWith(nome)) continue;
      Entra();
      Avanza(nome.size());
      const double x = Fattore();
      --profondita_;
      return voce.applica(x);
    }
    throw Interruzione{ERR_ESPR_NELL_ESPRESSIONE};
  }

  // A run of number characters; with "E" after it the "E", the character after it and a
  // further run form the exponent. In a text with one ":" a number may be hours and
  // minutes: 1:30 is one and a half hours (":30" alone is half an hour).
  double Numero() {
    double valore = 0;
    if (Corrente() != u':') {
      valore = LeggiToken(true);
    }
    if (conOre_ && Corrente() == u':') {
      Avanza();
      const double minuti = CarattereNumero(Corrente()) ? LeggiToken(false) : 0;
      valore = Finito(valore + minuti / 60);
    }
    return valore;
  }

  double LeggiToken(bool conEsponente) {
    const qsizetype inizio = cursore_;
    qsizetype fine = cursore_;
    while (fine < testo_.size() && CarattereNumero(testo_.at(fine))) ++fine;
    if (conEsponente && fine < testo_.size() && testo_.at(fine) == u'E') {
      fine = std::min(fine + 2, testo_.size());
      while (fine < testo_.size() && CarattereNumero(testo_.at(fine))) ++fine;
    }
    cursore_ = fine;
    const QStringView token = QStringView(testo_).mid(inizio, fine - inizio);
    double valore = 0;
    if (!LeggiDecimale(token, valore)) {
      if (!ConvertiNumero(token.toString(), valore, kCodiceNumero) || !std::isfinite(valore)) {
        throw Interruzione{ERR_ESPR_NUMERO};
      }
    }
    SaltaSpazi();
    return valore;
  }

  const QString& testo_;
  const bool conOre_;
  qsizetype cursore_ = 0;
  int profondita_ = 0;
};

}  // namespace

double ValutaEspressione(const QString& testo, int& posizione, int& errore) {
  GuardiaValutazione guardia;
  posizione = 0;
  errore = ERR_ESPR_NESSUNO;

  QString t = TogliSpazi(SostituisciEuro(testo));
  if (t.isEmpty()) return 0;
  if (t.size() > LunghezzaMassimaEspressione) {
    errore = ERR_ESPR_FUORI_SCALA;
    return 0;
  }
  t = Maiuscolo(t);
  t = SostituisciTutto(t, QStringLiteral("EXP"), QStringLiteral("ESP"));
  // Hours and minutes ("1:30") are read as one value; a text with two or more ":" is
  // refused by the character check.
  const bool conOre = t.count(u':') == 1;
  t = SostituisciCarattere(t, u'X', u'*');
  try {
    RiscriviTesto(t);
  } catch (const Interruzione& interruzione) {
    errore = interruzione.codice;
    return 0;
  }

  errore = ControllaParentesi(t);
  if (errore == ERR_ESPR_NESSUNO) {
    for (const QChar c : t) {
      if (!CarattereAmmesso(c, conOre)) {
        errore = ERR_ESPR_CARATTERE;
        break;
      }
    }
  }
  if (errore != ERR_ESPR_NESSUNO) return 0;

  if (t.startsWith(u'.')) t.prepend(u'0');
  if (t.startsWith(u'+')) t.remove(0, 1);
  Lettore lettore(t, conOre);
  double valore = 0;
  try {
    valore = lettore.Leggi();
    if (!lettore.AllaFine()) errore = ERR_ESPR_NELL_ESPRESSIONE;
  } catch (const Interruzione& interruzione) {
    errore = interruzione.codice;
  }
  posizione = int(lettore.Cursore()) + 1;
  if (errore != ERR_ESPR_NESSUNO || !std::isfinite(valore)) {
    if (errore == ERR_ESPR_NESSUNO) errore = ERR_ESPR_FUORI_SCALA;
    return 0;
  }
  return valore + 0.0;  // never -0
}

void MessaggioErroreEspressione(int codice, QString& messaggio) {
  switch (codice) {
    case 1:
      messaggio = QStringLiteral("coppia di parentesi nulla \"()\"");
      break;
    case 2:
      messaggio = QStringLiteral(" \")\" inattesa");
      break;
    case 3:
      messaggio = QStringLiteral("manca \")\"");
      break;
    case 4:
      messaggio = QStringLiteral("manca \"(\"");
      break;
    case 5:
      messaggio = QStringLiteral("carattere non riconosciuto");
      break;
    case 6:
      messaggio = QStringLiteral("valore numerico non corretto");
      break;
    case 7:
    case 9:
      messaggio = QStringLiteral("espressione errata");
      break;
    case 8:
      messaggio = QStringLiteral("divisione per 0");
      break;
    case 10:
      messaggio = QStringLiteral("nell'espressione");
      break;
    default:
      break;
  }
}

}  // namespace qo
