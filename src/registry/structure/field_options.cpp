/*
 * Turns the choices of the field options editor into stored codes and back, and works out the
 * texts, colours and pages it offers. CodiceArrotondamento and VociDaCodiceArrotondamento are the
 * two directions of one mapping and both lean on the item order of VociArrotondamento, so the
 * three must change together. NormalizzaFormula goes before FormulaValida, which knows only tags
 * in brackets. The two default functions fill a vector indexed by field number, first from the
 * catalogue and then by words found in the field names.
 */
#include "registry/structure/field_options.h"

#include "registry/archive/archive_structure.h"
#include "registry/archive/field_catalogue.h"

namespace qo {

namespace {

// Archives laid out as articles take the catalogue only.
bool TipoArticoli(const RecArchivio* a) {
  return a->TipoArc7 == AArticoli78 || a->DAT.TipoArchArticoliOk;
}

}  // namespace

QStringList VociArrotondamento() {
  return {QStringLiteral("migliaia"),   QStringLiteral("centinaia"),  QStringLiteral("decine"),
          QStringLiteral("unità"),      QStringLiteral("nessuno"),    QStringLiteral("1 decimale"),
          QStringLiteral("2 decimali"), QStringLiteral("3 decimali"), QStringLiteral("4 decimali"),
          QStringLiteral("6 decimali"), QStringLiteral("8 decimali")};
}

QStringList VociDecimali(int voce) {
  if (voce == ArrNessuno) return {};
  if (voce >= Arr1Decimale)
    return {QStringLiteral("se diverse da zero"), QStringLiteral("quante ne servono"),
            QStringLiteral("sempre"), QStringLiteral("minimo due")};
  // The index in this list is the decimal item that goes into the code. With units the minimum
  // digits therefore sit at items 2 to 6, after the two common items.
  QStringList voci = {QStringLiteral("no"), QStringLiteral("si due zeri (...,00)")};
  if (voce == ArrUnita)
    voci << QStringLiteral("min 1 cifra") << QStringLiteral("min 2 cifre (01)")
         << QStringLiteral("min 3 cifre (001)") << QStringLiteral("min 4 cifre (0001)")
         << QStringLiteral("min 5 cifre (00001)");
  return voci;
}

int CodiceArrotondamento(int voce, int decimali) {
  // A decimal group with nothing selected gives −1, which counts here as the first item.
  const int d = std::max(decimali, 0);
  switch (voce) {
    case ArrMigliaia:
    case ArrCentinaia:
    case ArrDecine:
    case ArrUnita: {
      // Units with a minimum of digits have codes 41 to 45: item 3, "min 2 cifre (01)", gives 40 +
      // 2 = 42. This test comes first because the lines below know only items 0 and 1.
      if (voce == ArrUnita && d >= 2) return 40 + std::min(d - 1, 5);
      const int base = 4 - voce;  // migliaia 4 .. unità 1
      return d == 1 ? base + 4 : base;
    }
    case Arr1Decimale:
      return d == 0 ? 21 : 22;
    case Arr2Decimali:
      // Items 0 to 2 give 10 to 12, and item 3 shares 12 with item 2. With three and four decimals
      // item 3 has a code outside the run, 23 and 24.
      return d >= 3 ? 12 : 10 + d;
    case Arr3Decimali:
      return d >= 3 ? 23 : 13 + d;
    case Arr4Decimali:
      return d >= 3 ? 24 : 16 + d;
    case Arr6Decimali:
      return 25 + std::min(d, 3);
    case Arr8Decimali:
      return 29 + std::min(d, 3);
    default:
      return 0;
  }
}

void VociDaCodiceArrotondamento(int codice, int& voce, int& decimali) {
  decimali = -1;
  if (codice >= 1 && codice <= 4) {
    // The inverse of 4 − voce: code 3 gives item 1, "centinaia". Codes 5 to 8 are the same four
    // items with two zeros.
    voce = 4 - codice;
    decimali = 0;
    return;
  }
  if (codice >= 5 && codice <= 8) {
    voce = 8 - codice;
    decimali = 1;
    return;
  }
  if (codice >= 41 && codice <= 45) {
    voce = ArrUnita;
    decimali = codice - 39;
    return;
  }
  // Codes 19 and 20 are understood here but CodiceArrotondamento does not produce them. Code 20
  // shows as two decimals with item 2, so choosing again in the window writes 12.
  if ((codice >= 10 && codice <= 12) || codice == 20)
    voce = Arr2Decimali;
  else if ((codice >= 13 && codice <= 15) || codice == 23)
    voce = Arr3Decimali;
  else if ((codice >= 16 && codice <= 18) || codice == 24)
    voce = Arr4Decimali;
  else if (codice == 19 || codice == 21 || codice == 22)
    voce = Arr1Decimale;
  else if (codice >= 25 && codice <= 28)
    voce = Arr6Decimali;
  else if (codice >= 29 && codice <= 32)
    voce = Arr8Decimali;
  else
    voce = ArrNessuno;
  // Code 19 and the codes without a rounding item leave decimali at −1, so no decimal item is
  // selected. The switch below then sees only 10 to 32, and its default stands for the first code
  // of each run.
  if (codice == 19 || codice < 10 || codice > 32) return;
  switch (codice) {
    case 11:
    case 14:
    case 17:
    case 22:
    case 26:
    case 30:
      decimali = 1;
      break;
    case 12:
    case 15:
    case 18:
    case 20:
    case 27:
    case 31:
      decimali = 2;
      break;
    case 23:
    case 24:
    case 28:
    case 32:
      decimali = 3;
      break;
    default:
      decimali = 0;
      break;
  }
}

const QStringList& TagFormulaPredefiniti() {
  static const QStringList tag = {QStringLiteral("DATA OGGI"),      QStringLiteral("ORA OGGI"),
                                  QStringLiteral("NOME UTENTE"),    QStringLiteral("NOTE UTENTE"),
                                  QStringLiteral("POSTAZIONE"),     QStringLiteral("NOME AZIENDA"),
                                  QStringLiteral("DATA AVANTIERI"), QStringLiteral("DATA IERI"),
                                  QStringLiteral("LOTTO"),          QStringLiteral("DATA DOMANI"),
                                  QStringLiteral("DATA DOPODOMANI")};
  return tag;
}

QString NormalizzaFormula(const QString& formula, const QStringList& nomiCampi) {
  QString f = formula.trimmed();
  if (f.startsWith(u'à'))
    f[0] = u'#';
  else if (f.startsWith(u'è'))
    f[0] = u'[';
  // A name that itself holds "$n" could be replaced again and again: the passes are bounded.
  for (int passo = 0; passo < 10; ++passo) {
    bool cambiato = false;
    // A number above the count of names is not skipped as a whole: with five names "$12" is read
    // as "$1" followed by "2".
    for (qsizetype k = nomiCampi.size(); k >= 1; --k) {
      const QString segnaposto = QLatin1Char('$') + QString::number(k);
      if (!f.contains(segnaposto)) continue;
      f.replace(segnaposto, QLatin1Char('[') + nomiCampi[k - 1] + QLatin1Char(']'));
      cambiato = true;
    }
    // A pass that changes nothing ends the work, so an ordinary formula takes one pass to replace
    // and one to find nothing left.
    if (!cambiato) break;
  }
  return f.trimmed();
}

bool FormulaValida(const QString& formula, const QStringList& nomiCampi) {
  const QString f = formula.toUpper().trimmed();
  qsizetype pos = 0;
  // The scan goes from one "]" to the next. Text without any "]" is accepted, also an empty
  // formula or a "[" left open at the end.
  while (pos < f.size()) {
    const qsizetype chiusa = f.indexOf(QLatin1Char(']'), pos);
    if (chiusa < 0) break;
    const qsizetype aperta = f.indexOf(QLatin1Char('['), pos);
    if (aperta < 0 || aperta > chiusa) return false;
    // The tag is compared as it stands, without trimming, while the field names are trimmed: "[
    // NOME]" does not match the field NOME.
    const QString tag = f.mid(aperta + 1, chiusa - aperta - 1);
    if (tag.isEmpty()) return false;
    bool noto = TagFormulaPredefiniti().contains(tag);
    for (qsizetype k = 0; !noto && k < nomiCampi.size(); ++k)
      noto = nomiCampi[k].toUpper().trimmed() == tag;
    if (!noto) return false;
    pos = chiusa + 1;
  }
  return true;
}

std::vector<int> ColoriPredefinitiCampi(const RecArchivio* a) {
  // Zero means "not assigned yet", which is how the search by name below leaves the catalogue
  // colours alone.
  std::vector<int> colori(std::size_t(a->Arita + 1), 0);
  const int conteggio = NumeroCampiPredefiniti(a);
  for (int i = 1; i <= conteggio; ++i) {
    const int posizione = NumCampoAttivo(a, i);
    // A position outside 1..Arita would write past the vector or into the unused entry 0, so that
    // predefined field is passed over.
    if (posizione >= 1 && posizione <= a->Arita)
      colori[std::size_t(posizione)] = ColoreCampoPredefinitoArc(i, a);
  }
  if (!TipoArticoli(a)) {
    for (int k = 1; k <= a->Arita; ++k) {
      if (colori[std::size_t(k)] != 0) continue;
      const QString nome = a->DatiCampi[std::size_t(k)].NomeCampo.toUpper();
      if (nome.contains(QLatin1String("TELEFONO")) || nome.contains(QLatin1String("CELLULARE")))
        colori[std::size_t(k)] = 4227327;
      else if (nome.contains(QLatin1String(" IBAN")))
        colori[std::size_t(k)] = 0x800080;
    }
  }
  return colori;
}

std::vector<int> PaginePredefiniteCampi(const RecArchivio* a) {
  std::vector<int> pagine(std::size_t(a->Arita + 1), 0);
  const int conteggio = NumeroCampiPredefiniti(a);
  for (int i = 1; i <= conteggio; ++i) {
    const int posizione = NumCampoAttivo(a, i);
    if (posizione >= 1 && posizione <= a->Arita)
      pagine[std::size_t(posizione)] = PaginaCampoPredefinitaArc(i, a);
  }
  if (!TipoArticoli(a)) {
    for (int k = 1; k <= a->Arita; ++k) {
      if (pagine[std::size_t(k)] != 0) continue;
      const QString nome = a->DatiCampi[std::size_t(k)].NomeCampo.toUpper();
      // Fax fields get a page here although they get no colour above. The telephone words are
      // tried first, so a name holding both kinds of word goes to page 2.
      if (nome.contains(QLatin1String("TELEFONO")) || nome.contains(QLatin1String("FAX")) ||
          nome.contains(QLatin1String("CELLULARE")))
        pagine[std::size_t(k)] = 2;
      else if (nome.contains(QLatin1String(" IBAN")))
        pagine[std::size_t(k)] = 4;
    }
  }
  return pagine;
}

}  // namespace qo
