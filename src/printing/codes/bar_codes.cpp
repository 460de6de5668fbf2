/*
 * Turns texts and article numbers into codes and paints them on a document page. The linear codes
 * pass through a string of "1" and "0" modules, which ModuliCode128 or CodiceEanArticolo builds
 * and DisegnaModuli paints through the caller's mapping from layout units to pixels. The page
 * codes go another way: ImmagineCodiceModulo replaces the references and has the platform library
 * render an image, which StampaCodiceModulo stretches into its box. The last image, its text and
 * its type are shared globals that together form a one-entry cache, so they must change together.
 */
#include "printing/codes/bar_codes.h"

#include "foundation/windows/messages/messages.h"
#include "platform/barcode.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace qo {

// Holds the text with its references already replaced, so a new document with other values misses
// the cache even when the layout is the same.
QString UltimoTestoCodice;
int UltimoTipoCodice = 0;

namespace {

// The last page-code picture, reused while its text and type do not change.
QImage UltimaImmagineCodice;

// Code 128 width patterns of the symbol values 0 to 102, bar and space alternately.
constexpr std::array<const char*, 103> LarghezzeCode128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131"};
// Six widths that add up to 11 modules, like a data symbol. Stop has seven widths and 13 modules:
// the odd count makes the symbol end on a bar.
constexpr const char* StartB = "211214";
constexpr const char* Stop = "2331112";
// Serves both as an index into the width table and as a value in the check sum.
constexpr int ValoreFnc1 = 102;
// Counts in the check sum but is no index: the table ends at 102, which is why the pattern of
// Start B is a constant of its own.
constexpr int ValoreStartB = 104;

// EAN/UPC digit codes: left odd parity (set A), left even parity (set B), right (set C).
constexpr std::array<const char*, 10> EanSetA = {"0001101", "0011001", "0010011", "0111101",
                                                 "0100011", "0110001", "0101111", "0111011",
                                                 "0110111", "0001011"};
constexpr std::array<const char*, 10> EanSetB = {"0100111", "0110011", "0011011", "0100001",
                                                 "0011101", "0111001", "0000101", "0010001",
                                                 "0001001", "0010111"};
// For the same digit each pattern is set A with its modules inverted and set B read backwards: 0
// is 0001101 in A, 0100111 in B and 1110010 here. A changed entry must keep both relations.
constexpr std::array<const char*, 10> EanSetC = {"1110010", "1100110", "1101100", "1000010",
                                                 "1011100", "1001110", "1010000", "1000100",
                                                 "1001000", "1110100"};
// The parity of digits 2 to 7 of an EAN-13, chosen by its first digit.
constexpr std::array<const char*, 10> ParitaEan13 = {"AAAAAA", "AABABB", "AABBAB", "AABBBA",
                                                     "ABAABB", "ABBAAB", "ABBBAA", "ABABAB",
                                                     "ABABBA", "ABBABA"};

// Compares with the ASCII range instead of using isDigit(), because ValoreCifra subtracts '0' and
// the result indexes ten-entry tables: a digit of another script would fall outside them. An empty
// text passes, so the caller checks the length first.
bool SoloCifreCodice(const QString& testo) {
  for (const QChar c : testo)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// The value of an ASCII digit (the callers have checked that it is one).
int ValoreCifra(QChar c) {
  return c.unicode() - '0';
}

// An amount as the program prints it ("1.234,56", "1234,56", "€ 12,50") or with a decimal
// point ("1234.56"), in cents; -1 when it is not a number.
qint64 CentesimiImporto(QString testo) {
  // Currency signs and blanks go first, the no-break space (0xA0) included, so that only digits,
  // separators and a sign are left to judge.
  testo.remove(QChar(0x20AC));
  testo.remove(QStringLiteral("EUR"), Qt::CaseInsensitive);
  testo.remove(QLatin1Char(' '));
  testo.remove(QChar(0xA0));
  // A comma settles the question: points are then thousands separators. "1.234,56" becomes
  // "1234,56", then "1234.56", and returns 123456. Points must go before the comma is turned into
  // one.
  if (testo.contains(QLatin1Char(','))) {
    testo.remove(QLatin1Char('.'));
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
  } else {
    // Without a comma a point is the decimal point only when one or two digits follow it
    // and it is the only one; otherwise points group thousands.
    const int punto = testo.lastIndexOf(QLatin1Char('.'));
    // "1234.5" keeps its point and gives 123450 cents; "1.234" has three digits after it, so the
    // point goes and the result is 123400; "1.234.567" loses both.
    const bool decimale = punto >= 0 && testo.count(QLatin1Char('.')) == 1 &&
                          testo.size() - punto - 1 >= 1 && testo.size() - punto - 1 <= 2;
    if (!decimale) testo.remove(QLatin1Char('.'));
  }
  if (testo.isEmpty()) return -1;
  for (const QChar c : testo)
    if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'))) return -1;
  bool ok = false;
  const double valore = testo.toDouble(&ok);
  // The limit keeps the product below at 1e15 at most, well inside qint64 and still exact to the
  // unit in a double.
  if (!ok || !std::isfinite(valore) || std::fabs(valore) > 1e13) return -1;
  // Rounds instead of truncating, since 0.29 * 100.0 is slightly less than 29 in binary and would
  // lose a cent.
  return qRound64(valore * 100.0);
}

}  // namespace

// Empties the text, the type and the picture together. The null picture alone already makes
// ImmagineCodiceModulo render again.
void AzzeraStatoCodiciBarre() {
  UltimoTestoCodice.clear();
  UltimoTipoCodice = 0;
  UltimaImmagineCodice = QImage();
}

// Repeats "1" or "0" as often as each digit says and switches between them after every width:
// "213" gives "11", "0", "111", so "110111". The pattern must hold digits only, because
// ValoreCifra does not check them.
QString ModuliDaLarghezze(const QString& larghezze) {
  QString moduli;
  bool barra = true;
  for (const QChar c : larghezze) {
    moduli += QString(ValoreCifra(c), barra ? QLatin1Char('1') : QLatin1Char('0'));
    barra = !barra;
  }
  return moduli;
}

// Adds up the check sum while it appends the symbols. For "A" the sum starts at 104 + 102 = 206,
// the letter has value 33 and weight 2, which makes 272, and 272 % 103 = 66 is the check symbol.
// The result has 57 modules: four symbols of 11 and the Stop of 13.
QString ModuliCode128(const QString& testo) {
  if (testo.isEmpty()) return {};
  QString moduli = ModuliDaLarghezze(QLatin1String(StartB)) +
                   ModuliDaLarghezze(QLatin1String(LarghezzeCode128[ValoreFnc1]));
  // Start B and the FNC1 after it both weigh 1, so the first character of the data weighs 2.
  int somma = ValoreStartB + ValoreFnc1;
  int peso = 2;
  for (const QChar c : testo) {
    const ushort codice = c.unicode();
    // Code set B numbers the printable characters from the blank, value 0. The fallback 31 is "?"
    // (63 - 32), so an accented letter still takes one symbol and the index stays inside the
    // table.
    const int valore = (codice >= 32 && codice <= 126) ? int(codice) - 32 : 31;
    somma += valore * peso++;
    moduli += ModuliDaLarghezze(QLatin1String(LarghezzeCode128[valore]));
  }
  moduli += ModuliDaLarghezze(QLatin1String(LarghezzeCode128[somma % 103]));
  moduli += ModuliDaLarghezze(QLatin1String(Stop));
  return moduli;
}

// Weights the digits 3, 1, 3, 1 from the right, so the same loop suits any length. "1234567" gives
// 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60. The outer % 10 turns the 10 that a sum ending in 0 would give
// into the digit 0.
QChar CifraControlloEan(const QString& cifre) {
  int somma = 0;
  int peso = 3;
  for (int i = int(cifre.size()) - 1; i >= 0; --i) {
    somma += ValoreCifra(cifre[i]) * peso;
    peso = 4 - peso;
  }
  return QLatin1Char(char('0' + (10 - somma % 10) % 10));
}

// Settles first which 8 or 13 digits are encoded, then joins guard bars and digit patterns. An
// early return leaves both fields empty, which StampaCodiceEanRiga takes as nothing to draw.
CodiceEan CodiceEanArticolo(const QString& codice) {
  CodiceEan ean;
  if (codice.size() <= 6 || !SoloCifreCodice(codice)) return ean;
  QString cifre;
  if (codice.size() > 8) {
    // 9 to 11 digits cannot be an EAN-13: padding them would print a wrong check digit.
    if (codice.size() < 12) return ean;
    cifre = codice.size() == 12 ? QLatin1Char('0') + codice : codice.left(13);
  } else {
    cifre = codice.size() == 7 ? codice + CifraControlloEan(codice) : codice;
  }
  QString moduli = QStringLiteral("101");
  if (cifre.size() == 13) {
    // The first digit has no bars of its own: it is told by the mix of sets A and B in the next
    // six. With 8 the row is "ABABBA", so the digits at indexes 2, 4 and 5 come from set B. The
    // "0" put before a 12-digit code selects set A throughout.
    const char* parita = ParitaEan13[ValoreCifra(cifre[0])];
    for (int i = 1; i <= 6; ++i)
      moduli += QLatin1String(parita[i - 1] == 'A' ? EanSetA[ValoreCifra(cifre[i])]
                                                   : EanSetB[ValoreCifra(cifre[i])]);
    moduli += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i) moduli += QLatin1String(EanSetC[ValoreCifra(cifre[i])]);
  } else {
    for (int i = 0; i < 4; ++i) moduli += QLatin1String(EanSetA[ValoreCifra(cifre[i])]);
    moduli += QStringLiteral("01010");
    for (int i = 4; i < 8; ++i) moduli += QLatin1String(EanSetC[ValoreCifra(cifre[i])]);
  }
  // The closing guard completes the count: 3 + 42 + 5 + 42 + 3 = 95 modules, or 3 + 28 + 5 + 28 +
  // 3 = 67. The guard ranges and digit positions in StampaCodiceEanRiga rest on these numbers.
  moduli += QStringLiteral("101");
  ean.moduli = moduli;
  ean.cifre = cifre;
  return ean;
}

// Takes the fields by position, so a text with too few separators yields empty fields rather than
// an access past the end. An empty BIC or reason is accepted and leaves its line blank.
QStringList TestoPagamentoEpc(const QString& testo) {
  const QStringList campi = testo.split(QStringLiteral("<i>"));
  const auto campo = [&](int i) { return i < campi.size() ? campi[i].trimmed() : QString(); };
  const QString beneficiario = campo(0).left(70);
  QString iban = campo(1);
  iban.remove(QRegularExpression(QStringLiteral("\\s")));
  iban = iban.toUpper();
  QString bic = campo(2);
  bic.remove(QRegularExpression(QStringLiteral("\\s")));
  const qint64 centesimi = CentesimiImporto(campo(3));
  const QString causale = campo(4).left(140);
  if (beneficiario.isEmpty() || iban.isEmpty()) return {};
  // The limits are in cents. The -1 of an unreadable amount is refused here too, as are zero and
  // negative amounts.
  if (centesimi < 1 || centesimi > Q_INT64_C(99999999999)) return {};
  // Whole and remainder are written apart to avoid a locale's decimal comma. The second part is
  // padded to two digits: 5 cents become "EUR0.05".
  const QString importo = QStringLiteral("EUR%1.%2")
                              .arg(centesimi / 100)
                              .arg(centesimi % 100, 2, 10, QLatin1Char('0'));
  return {QStringLiteral("BCD"), QStringLiteral("002"), QStringLiteral("1"),
          QStringLiteral("SCT"), bic,                   beneficiario,
          iban,                  importo,               QString(),
          QString(),             causale,               QString()};
}

// Walks the string once, with s as the distance covered in layout units. A space moves on by one
// module; a run of "1" is measured whole and painted as a single polygon, so no seam can open
// between its modules.
void DisegnaModuli(QPainter& pittore, const MappaPagina& mappa, const QString& moduli, double x,
                   double y, double h, double w, double riduzione,
                   const std::vector<std::pair<int, int>>& guardie, double allungamento) {
  const QBrush pennelloPrima = pittore.brush();
  const QPen pennaPrima = pittore.pen();
  pittore.setBrush(QBrush(Qt::black, Qt::SolidPattern));
  pittore.setPen(Qt::NoPen);
  double s = 0;
  const int n = int(moduli.size());
  for (int i = 0; i < n;) {
    if (moduli[i] != QLatin1Char('1')) {
      s += w;
      ++i;
      continue;
    }
    int k = 0;
    while (i + k < n && moduli[i + k] == QLatin1Char('1')) ++k;
    double fondo = y + h;
    // The number of the run's first module decides whether the bar is lengthened. That suffices
    // for EAN codes, since digit patterns have a space next to each guard and a guard bar never
    // merges with a digit's bar.
    for (const auto& [da, a] : guardie)
      if (i + 1 >= da && i + 1 <= a) fondo += allungamento;
    const QPointF sinistraAlto = mappa(x + s, y);
    // The reduction is a share of one module, not of the run: with w = 10 and 20 percent a single
    // bar is 8 wide and a triple one 28. The left edges do not move, because s advances by the
    // full width.
    QPointF destraBasso = mappa(x + s + k * w - w * riduzione / 100.0, fondo);
    destraBasso.rx() -= 1.0;
    // A bar that the reduction and the missing pixel leave without width is skipped, while the
    // position still advances.
    if (destraBasso.x() > sinistraAlto.x()) {
      const QPolygonF barra({sinistraAlto, QPointF(destraBasso.x(), sinistraAlto.y()), destraBasso,
                             QPointF(sinistraAlto.x(), destraBasso.y())});
      pittore.drawPolygon(barra);
    }
    s += k * w;
    i += k;
  }
  // The pen returns as it was; the brush keeps its colour but becomes hollow, so a caller that
  // wants to fill afterwards must set its own.
  pittore.setBrush(QBrush(pennelloPrima.color(), Qt::NoBrush));
  pittore.setPen(pennaPrima);
}

void StampaCodiceBarreVoce(QPainter& pittore, const MappaPagina& mappa,
                           const TParametriDocumento& layout, const RecParDoc2& voce,
                           const QString& valore) {
  if (voce.DisCodBarOk || voce.hCodBar <= 0) return;
  // The item's own module width wins; one of 0.01 or less counts as not set and the layout's is
  // used.
  const double w = voce.sCodBar > 0.01 ? voce.sCodBar : layout.SpessoreModuloCb;
  if (w <= 0) return;
  QString testo = valore;
  // The cut comes before the blank test, so a value whose kept part is all blanks prints nothing.
  // Other leading blanks are encoded.
  if (layout.LunghezzaMaxCb > 0) testo = testo.left(layout.LunghezzaMaxCb);
  if (testo.trimmed().isEmpty()) return;
  DisegnaModuli(pittore, mappa, ModuliCode128(testo), voce.xCodBar, voce.yCodBar, voce.hCodBar, w,
                layout.RiduzioneModuloCb);
}

// Places the symbol in the row, reserves a band of height d at its foot for the digits if the
// layout wants them, draws the bars above the band and then one digit per cell.
double StampaCodiceEanRiga(QPainter& pittore, const MappaPagina& mappa,
                           const TParametriDocumento& layout, const QString& codiceArticolo,
                           double dx, double dy, double yRiga, bool mostraRettangoli) {
  double alto = std::round(yRiga - 3) + layout.CodBarreSopra + dy + 1;
  double altezza = layout.CodBarreAltezza > 0 ? layout.CodBarreAltezza
                                              : layout.PassoDettaglio - layout.CodBarreSopra;
  // With almost no gap above, the code gives up half a unit at the top; its lower edge stays where
  // it was.
  if (layout.CodBarreSopra < 1) {
    altezza -= 0.5;
    alto += 0.5;
  }
  const double w = layout.CodBarreSpessore > 0.01 ? layout.CodBarreSpessore : layout.SpessoreModuloCb;
  const double x = layout.CodBarreX + dx;
  // Must come before the font search, which divides by altezza.
  if (altezza <= 0 || w <= 0) return 0;
  const CodiceEan ean = CodiceEanArticolo(codiceArticolo);
  if (ean.moduli.isEmpty()) return 0;
  const bool ean13 = ean.cifre.size() == 13;

  // The digit font: the largest size (15 down to 2) whose "8" fits 5 modules wide and
  // 0.4 of the height tall, mapped to pixels.
  double d = 0;
  QFont carattere;
  if (layout.CifreCodBarreOk) {
    // The limits are differences between two mapped points, so the page origin cancels out and
    // only the scale remains.
    const double larghezzaMax = mappa(x + 5 * w, 0).x() - mappa(x, 0).x();
    const double altezzaMax = mappa(0, alto + 0.4 * altezza).y() - mappa(0, alto).y();
    const double pixelPerUnita = (mappa(0, alto + altezza).y() - mappa(0, alto).y()) / altezza;
    for (const QString& famiglia : {QStringLiteral("Arial"), QStringLiteral("Small Fonts")}) {
      int dimensione = 15;
      for (; dimensione > 2; --dimensione) {
        carattere = QFont(famiglia);
        carattere.setPixelSize(dimensione);
        const QFontMetricsF metrica(carattere);
        if (metrica.horizontalAdvance(QLatin1Char('8')) <= larghezzaMax &&
            metrica.height() <= altezzaMax)
          break;
      }
      // When no size fits, the loop ends at 2 with the font still set to 3, so the size is set
      // again. A result of 2 makes the search go on with the next family.
      carattere.setPixelSize(dimensione);
      if (dimensione > 2) break;
    }
    // Brings the font height back to layout units. With d at 0 the bars take the full height and
    // no digits are drawn.
    d = pixelPerUnita > 0 ? QFontMetricsF(carattere).height() / pixelPerUnita : 0;
  }
  const std::vector<std::pair<int, int>> guardie =
      ean13 ? std::vector<std::pair<int, int>>{{1, 3}, {46, 50}, {93, 95}}
            : std::vector<std::pair<int, int>>{{1, 3}, {32, 36}, {65, 67}};
  // Ordinary bars stop where the digits begin and the guards reach halfway into the band: with
  // height 10 and d = 3 they measure 7 and 8.5.
  DisegnaModuli(pittore, mappa, ean.moduli, x, alto, altezza - d, w, layout.RiduzioneModuloCb,
                guardie, d / 2);
  if (d > 0) {
    const QPen pennaPrima = pittore.pen();
    const QFont caratterePrima = pittore.font();
    pittore.setFont(carattere);
    pittore.setPen(Qt::black);
    pittore.setBrush(Qt::NoBrush);
    for (int i = 0; i < ean.cifre.size(); ++i) {
      // The left edge of the digit's cell in modules from the start of the symbol, matching the
      // modules that encode it. In an EAN-13 digit 1 starts at 3, digit 6 at 38 and digit 7 at 50,
      // past the centre guard; digit 0 has no modules and stands at -7, left of the bars.
      double da;
      if (ean13)
        da = i == 0 ? -7 : (i <= 6 ? 3 + 7 * (i - 1) : 50 + 7 * (i - 7));
      else
        da = i <= 3 ? 3 + 7 * i : 36 + 7 * (i - 4);
      const QPointF a = mappa(x + (da + 0.1) * w, alto + altezza - d);
      const QPointF b = mappa(x + (da + 7 + 0.1) * w, alto + altezza);
      const QRectF casella(a, b);
      if (mostraRettangoli) pittore.drawRect(casella);
      pittore.drawText(casella, Qt::AlignCenter, QString(ean.cifre[i]));
    }
    pittore.setFont(caratterePrima);
    pittore.setPen(pennaPrima);
  }
  return altezza;
}

int SimbologiaCodiceModulo(int tipo) {
  switch (tipo) {
    case 1:
      return 71;  // Data Matrix (ECC200)
    case 2:
      return 57;  // Maxicode
    case 3:
      return 20;  // Code 128
    default:
      return 58;  // QR Code
  }
}

// Serves a repeated text from the cache, otherwise prepares the lines and renders them. The SEPA
// code splits its text after the references are replaced, the others before.
QImage ImmagineCodiceModulo(const CodiceModulo& codice, int n,
                            const SostituzioneRiferimenti& sostituisci) {
  const auto sostituito = [&](const QString& t) { return sostituisci ? sostituisci(t) : t; };
  const QString testo = sostituito(codice.TestoCodice);
  if (testo.trimmed().isEmpty()) return {};
  if (testo == UltimoTestoCodice && codice.TipoCodice == UltimoTipoCodice &&
      !UltimaImmagineCodice.isNull())
    return UltimaImmagineCodice;

  platform::OpzioniCodiceBarre opzioni;
  QStringList righe;
  if (n == NumeroCodici) {
    righe = TestoPagamentoEpc(testo);
    opzioni.datiBinari = true;   // UTF-8 as written, the character set the code declares
    opzioni.livelloCorrezione = 2;  // M
  } else {
    // Splitting first keeps a "<i>" that comes from a replaced value inside its line. Empty lines
    // at the end are dropped, those in between stay.
    for (const QString& parte : codice.TestoCodice.split(QStringLiteral("<i>")))
      righe << sostituito(parte);
    while (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  }
  // The key is stored with a null picture before rendering. After a failure the same text is tried
  // again, because the cache test asks for a picture.
  UltimoTestoCodice = testo;
  UltimoTipoCodice = codice.TipoCodice;
  UltimaImmagineCodice = QImage();
  if (righe.isEmpty()) return {};
  QString errore;
  UltimaImmagineCodice = platform::DisegnaCodiceBarre(
      SimbologiaCodiceModulo(codice.TipoCodice), righe.join(QLatin1Char('\n')).toUtf8(), opzioni,
      &errore);
  return UltimaImmagineCodice;
}

// Works on the caller's layout, so a width or height filled in here remains for later prints. The
// replacement function runs more than once per call and should give the same text each time.
void StampaCodiceModulo(QPainter& pittore, const MappaPagina& mappa, TParametriDocumento& layout,
                        double dx, double dy, int n, const SostituzioneRiferimenti& sostituisci,
                        bool mostraRettangoli) {
  if (n < 1 || n > NumeroCodici) return;
  CodiceModulo& codice = layout.CodiciModulo[n];
  const QString testo = sostituisci ? sostituisci(codice.TestoCodice) : codice.TestoCodice;
  if (!codice.CodiceOk || testo.trimmed().isEmpty() || (codice.CodiceL <= 0 && codice.CodiceH <= 0))
    return;
  if (codice.CodiceL == 0)
    codice.CodiceL = codice.CodiceH;
  else if (codice.CodiceH == 0)
    codice.CodiceH = codice.CodiceL;
  // A QR Code is square, so the width decides: a box of 30 by 20 becomes 30 by 30. This must
  // follow the filling of a missing width above.
  if (codice.TipoCodice == 0) codice.CodiceH = codice.CodiceL;

  const QImage immagine = ImmagineCodiceModulo(codice, n, sostituisci);
  if (immagine.isNull()) {
    // A SEPA code whose data are not a valid payment is left out without a message.
    if (n != NumeroCodici || !TestoPagamentoEpc(testo).isEmpty())
      MostraTesto(QStringLiteral("Attenzione immagine QR Code vuota"));
    return;
  }
  const QRectF casella(mappa(codice.CodiceX + dx, codice.CodiceY + dy),
                       mappa(codice.CodiceX + codice.CodiceL + dx, codice.CodiceY + codice.CodiceH + dy));
  pittore.drawImage(casella, immagine);
  if (mostraRettangoli) {
    const QPen pennaPrima = pittore.pen();
    const QBrush pennelloPrima = pittore.brush();
    pittore.setPen(QPen(Qt::black, 1));
    pittore.setBrush(Qt::NoBrush);
    pittore.drawRect(casella);
    pittore.setPen(pennaPrima);
    pittore.setBrush(pennelloPrima);
  }
}

}  // namespace qo
