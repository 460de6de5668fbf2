/*
 * Translates between number-format codes, the choices of the rounding window and descriptions in
 * words. CodiceArrotondamentoScelto turns choices into a code and SceltaDaCodice goes back, both
 * relying on kCodiciDecimali for the decimal codes and on the same arithmetic for the integer
 * ones. The Voci functions give the radio texts, whose positions are the indices used in
 * SceltaArrotondamento, so an item moved or added there changes the code it stands for.
 * DescrizioneArrotondamento repeats the code ranges on its own and must be kept in step.
 */
#include "foundation/tools/rounding_choice.h"

#include "foundation/text/number_format.h"

namespace qo {

namespace {

const QStringList kNomiCifre = {QStringLiteral("una cifra/"), QStringLiteral("due cifre/"),
                                QStringLiteral("tre cifre/"), QStringLiteral("quattro cifre/"),
                                QStringLiteral("sei cifre/"), QStringLiteral("otto cifre/")};
const QStringList kNomiMostra = {QStringLiteral("se diverse da zero"), QStringLiteral("quante ne servono"),
                                 QStringLiteral("sempre"), QStringLiteral("minimo due")};
// Indexed by code % 9: 1 to 4 are the plain units to thousands, 5 to 8 the same with two zeros.
const QStringList kNomiInteri = {QStringLiteral("Senza punti migliaia"), QStringLiteral("Unità"),
                                 QStringLiteral("Decine"), QStringLiteral("Centinaia"),
                                 QStringLiteral("Migliaia"), QStringLiteral("Unità,00"),
                                 QStringLiteral("Decine,00"), QStringLiteral("Centinaia,00"),
                                 QStringLiteral("Migliaia,00")};

// Codes of the decimal choices: [digits][display item].
constexpr int kCodiciDecimali[6][4] = {{21, 22, 19, -1}, {10, 11, 12, -1}, {13, 14, 15, 23},
                                       {16, 17, 18, 24}, {25, 26, 27, 28}, {29, 30, 31, 32}};

}  // namespace

QStringList VociInteri() {
  return {QStringLiteral("Nessuno"), QStringLiteral("Unità"), QStringLiteral("Decine"),
          QStringLiteral("Centinaia"), QStringLiteral("Migliaia"), QStringLiteral("Altro")};
}

QStringList VociZeri(int intero) {
  // The two common items come first so that index 1 means ",00" for each integer choice; the
  // minimum-digit items, indices 2 to 6, exist for "Unità" alone.
  QStringList voci = {QStringLiteral("Senza cifre decimali"), QStringLiteral("Con due zeri (...,00)")};
  if (intero == 1)
    voci << QStringLiteral("min 1 cifra (se ' mette 0)") << QStringLiteral("min 2 cifre (01)")
         << QStringLiteral("min 3 cifre (001)") << QStringLiteral("min 4 cifre (0001)")
         << QStringLiteral("min 5 cifre (00001)");
  return voci;
}

QStringList VociCifre() {
  return {QStringLiteral("uno"), QStringLiteral("due "), QStringLiteral("tre  "),
          QStringLiteral("quattro"), QStringLiteral("sei"), QStringLiteral("otto")};
}

// The lists match the rows of kCodiciDecimali: three items where the fourth code is -1, four
// elsewhere. One digit has its own wording, and its third item is "minimo due", code 19, not
// "sempre".
QStringList VociMostraDecimali(int cifre) {
  if (cifre == 0) return {QStringLiteral("se serve"), QStringLiteral("sempre"), QStringLiteral("minimo due")};
  if (cifre == 1) return kNomiMostra.mid(0, 3);
  return kNomiMostra;
}

int CodiceArrotondamentoScelto(const SceltaArrotondamento& s) {
  if (s.decimali) {
    // An index of -1, nothing chosen, or one outside the table gives code 0, no rounding.
    if (s.cifre < 0 || s.cifre > 5 || s.mostra < 0 || s.mostra > 3) return 0;
    const int codice = kCodiciDecimali[s.cifre][s.mostra];
    return codice < 0 ? 0 : codice;
  }
  switch (s.intero) {
    case 1:
      // Items 2 to 6 become codes 41 to 45: "min 3 cifre (001)" is item 4, so 40 + 3 = 43.
      if (s.zeri >= 2) return 40 + (s.zeri - 1);
      return s.zeri == 1 ? 5 : 1;
    case 2:
    case 3:
    case 4:
      // Adding 4 selects the form with two zeros: "Centinaia" is 3, with ",00" it is 7.
      return s.zeri == 1 ? s.intero + 4 : s.intero;
    case 5:
      // A multiple is stored as a negative code: rounding to 50 is -50. A multiple of 0 gives 0,
      // the same as "Nessuno".
      return -s.multiplo;
    default:
      return 0;
  }
}

SceltaArrotondamento SceltaDaCodice(int codice) {
  SceltaArrotondamento s;
  s.decimali = codice >= 10 && codice <= 40;
  // Handled before the remainder below, which would be negative for such codes and give no valid
  // item.
  if (codice < 0) {
    s.intero = 5;
    s.multiplo = -codice;
    return s;
  }
  // Code 14 is found in row 2, column 1: three digits, "quante ne servono". Codes 20 and 33 to 40
  // are in the decimal range but not in the table, so cifre and mostra stay -1.
  if (s.decimali) {
    for (int c = 0; c < 6; ++c)
      for (int m = 0; m < 4; ++m)
        if (kCodiciDecimali[c][m] == codice) {
          s.cifre = c;
          s.mostra = m;
        }
    return s;
  }
  if (codice >= 41 && codice <= 45) {
    s.intero = 1;
    // The reverse of 40 + (zeri - 1): code 43 gives item 4.
    s.zeri = codice - 40 + 1;
    return s;
  }
  // Code 7 leaves 7, hence "Centinaia" with two zeros; code 9 leaves 0, "Nessuno".
  const int resto = codice % 9;
  if (resto <= 4) {
    s.intero = resto;
    s.zeri = 0;
  } else {
    s.intero = resto - 4;
    s.zeri = 1;
  }
  return s;
}

QString DescrizioneArrotondamento(int codice) {
  const QString decimale = QStringLiteral("Decimale/");
  if (codice == 0) return QStringLiteral("Nessuno");
  // Codes 10 to 18 run in threes for two, three and four digits: 14 gives 4 / 3 + 1 = 2 and 4 % 3
  // = 1, "Decimale/tre cifre/quante ne servono". The fourth display choice of three and four
  // digits lies outside the run, as 23 and 24.
  if (codice >= 10 && codice <= 18)
    return decimale + kNomiCifre[(codice - 10) / 3 + 1] + kNomiMostra[(codice - 10) % 3];
  if (codice == 19) return decimale + kNomiCifre[0] + kNomiMostra[3];
  if (codice == 20) return QStringLiteral("Ore/minuti");
  if (codice == 21) return decimale + kNomiCifre[0] + QStringLiteral("se serve");
  if (codice == 22) return decimale + kNomiCifre[0] + QStringLiteral("sempre");
  if (codice == 23) return decimale + kNomiCifre[2] + kNomiMostra[3];
  if (codice == 24) return decimale + kNomiCifre[3] + kNomiMostra[3];
  if (codice >= 25 && codice <= 28) return decimale + kNomiCifre[4] + kNomiMostra[codice - 25];
  if (codice >= 29 && codice <= 32) return decimale + kNomiCifre[5] + kNomiMostra[codice - 29];
  // Must stay ahead of the last line, where 33 % 9 = 6 would describe a decimal code as
  // "Decine,00".
  if (codice >= 33 && codice <= 40) return QString();
  // Negative codes must leave here, as codice % 9 would give a negative index into kNomiInteri.
  if (codice < 0) {
    QString multiplo;
    FormattaNumero(1, false, multiplo, -double(codice));
    return QStringLiteral("Intero/di ") + multiplo;
  }
  if (codice >= 41 && codice <= 45)
    return QStringLiteral("Intero/mim ") + QString::number(codice - 40) + QStringLiteral(" cifre");
  return QStringLiteral("Intero/") + kNomiInteri[codice % 9];
}

}  // namespace qo
