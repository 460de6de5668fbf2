/*
 * Searches the warehouse journal files of a span of years and prepares the rows and totals to
 * show. CercaMovimentiPnota reads record after record, FiltroMovimentoPnota accepts or drops each
 * one, AggiungiMovimentoPnota stores it as a single movement or merges it into a group row, and
 * ConcludiRicercaPnota adds the totals row and the running quantity. The last step empties the
 * group index, so it has to come after every movement has been added. Group rows are kept as
 * formatted text, and their sums are read back from the cells. TestiTotaliPnota turns the
 * collected totals into label texts.
 */
#include "warehouse/journal_search/journal_search.h"

#include "documents/store/document_totals.h"
#include "documents/store/stock_movements.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/warehouse_names.h"
#include "registry/windows/categories.h"
#include "warehouse/journal/current_quantity_search.h"

#include <QFile>

#include <algorithm>

namespace qo {

namespace {

// The category kind of each category column 12..18.
constexpr int TipoCategoriaColonnaPnr[7] = {6, 3, 4, 5, 0, 1, 2};

// Also serves as the bounds check for TipoCategoriaColonnaPnr: the seven columns accepted here
// match its seven entries.
bool ColonnaCategoriaPnr(int colonna) {
  return colonna >= ColPnCategoria0 && colonna <= ColPnCategoria0 + 6;
}

// The first four columns take the product categories and the next three the customer ones. Any
// other column gives 0.
int NumeroCategoriaPnr(const REC_PNOT2v& r, int colonna) {
  switch (colonna - ColPnCategoria0) {
    case 0:
      return r.PnCodProd0;
    case 1:
      return r.PnCodProd1;
    case 2:
      return r.PnCodProd2;
    case 3:
      return r.PnCodProd3;
    case 4:
      return r.PnCodCli1;
    case 5:
      return r.PnCodCli2;
    case 6:
      return r.PnCodCli3;
  }
  return 0;
}

// The texts of columns 25 to 28 of a sale row.
QString ImportiVenditaPnr(int colonna, double importo, double costo) {
  // With an amount of 150 and a cost of 100 the profit is 50 and the markup 50 * 100 / 100 = 50
  // percent, measured on the cost and not on the sale.
  switch (colonna) {
    case ColPnImporto:
      return FormattaNumero(CodFormatoImportiRiga(), true, importo);
    case ColPnCostoTot:
      return FormattaNumero(CodFormatoCosti, true, costo);
    case ColPnUtile:
      return FormattaNumero(CodFormatoImportiRiga(), true, importo - costo);
    case ColPnRicarico:
      return FormattaNumero(CodFormatoRicarico(), true,
                            DividiReale((importo - costo) * 100.0, costo));
  }
  return QString();
}

// A blank cell counts as zero, as in the amount columns of a movement that is not a sale; the
// group sums rely on this.
double ValorePnr(const QString& testo, int codice) {
  return testo.trimmed().isEmpty() ? 0.0 : ConvertiReale(testo, codice);
}

// A merged column of a group row: "*", or with "Elenca dati raggruppati" the value marked.
QString MarcaDatoRaggruppato(const QString& cella, bool elenca) {
  // Without elenca even a blank cell becomes a star. With it, "Rossi" becomes "Rossi*" once and
  // stays so at further merges, and a blank cell stays blank. The values are not compared, so the
  // star means that movements were merged, not that they differ.
  if (!elenca) return QStringLiteral("*");
  const QString t = cella.trimmed();
  if (!t.isEmpty() && !t.endsWith(u'*')) return t + u'*';
  return cella;
}

// The control character keeps the two parts apart. Joined directly, type "a" with key "bc" and
// type "ab" with key "c" would give the same text.
QString ChiaveIndicePnr(bool separa, const QString& tipo, const QString& chiave) {
  return separa ? tipo + QChar(1) + chiave : chiave;
}

// Works out a row's key again from its cells. The type column uses its full text, as
// AggiungiMovimentoPnota does when it forms the key from the record; the two must stay alike or
// rows would not be found again.
QString ChiaveCellaPnr(const QStringList& celle, int g) {
  return g == ColPnTipo ? celle.at(ColPnTipo) : ChiaveGruppo(g, celle.at(g));
}

}  // namespace

int CodFormatoRicarico() {
  return CodFormatoPercMeno;
}

// Amount cells of group rows are written and read back with this same code, so it must be the one
// used on both sides.
int CodFormatoImportiRiga() {
  return CodFormatoImportiGenerici;
}

// The position in the list is the column number, so the order must follow the ColPn constants:
// twelve titles, then the seven categories at 12 to 18, then the rest from 19 on.
QStringList TitoliColonnePnota() {
  QStringList t = {QStringLiteral("N. PN"),
                   QStringLiteral("Data"),
                   QStringLiteral("Codice"),
                   QStringLiteral("Descrizione"),
                   QStringLiteral("Tipo Movimento"),
                   QStringLiteral("Quantità"),
                   QStringLiteral("UM"),
                   QStringLiteral("Prezzo Vendita"),
                   QStringLiteral("Costo Acquisto"),
                   QStringLiteral("Sc%"),
                   QStringLiteral("N.doc."),
                   QStringLiteral("Cliente o Fornitore")};
  for (int tipo : TipoCategoriaColonnaPnr) t << NomeTipoCategoria(tipo);
  t << QStringLiteral("Città") << QStringLiteral("Prov") << QStringLiteral("CAP")
    << QStringLiteral("Zona") << QStringLiteral("Nuovo") << QStringLiteral("IVA")
    << QStringLiteral("Importo") << QStringLiteral("Costo tot.") << QStringLiteral("Utile")
    << QStringLiteral("Ric%") << QStringLiteral("Progr.Q.tà");
  return t;
}

QStringList VociColonneFiltroPnota(const QStringList& titoli) {
  QStringList voci;
  // The first two columns, number and date, are left out. Entry numbers start at 1 for column 2,
  // and ColonnaVoceFiltroPnota adds the 1 back, so the two functions must change together.
  for (int c = 2; c < NumColonnePnMric && c < titoli.size(); ++c)
    voci << NumeroDueCifre(c - 1) + u' ' + titoli.at(c);
  return voci;
}

int ColonnaVoceFiltroPnota(const QString& voce) {
  return NumeroPrimaParola(voce) + 1;
}

QString TestoTipoMovimentoPnota(int tipo) {
  QString testo;
  NomeMovimentoMagazzino(tipo, true, testo);
  return testo;
}

// Gets the type back from the number that starts the text, for rows where only the cells are left.
// An unload gives -1; a text without a leading number counts as +1.
int SegnoTipoMovimento(const QString& testoTipo) {
  const QString primo = testoTipo.trimmed().section(u' ', 0, 0);
  bool ok = false;
  const int tipo = primo.toInt(&ok);
  return ok && MovimentoScarico(tipo) ? -1 : 1;
}

// Prices, costs and the amounts made from them are multiplied by this factor; 1.0 leaves them as
// recorded.
double FattoreIvaPnota(const REC_PNOT2v& r, bool ivaCompresa) {
  return ivaCompresa ? FattorePerc(r.PnIva) : 1.0;
}

// Changes the parameters in place. A choice of all loads or all sales overrides the single types
// of its side, while a flag that is off leaves them as they were.
void ApplicaTuttiTipiPnota(ParametriCercaPnota& p, bool produzione) {
  if (p.tuttiCarichi) {
    p.tipo[0] = p.tipo[1] = p.tipo[2] = true;
    p.tipo[6] = produzione;
    p.tipo[12] = false;
  }
  if (p.tuttiVendite) {
    p.tipo[3] = p.tipo[4] = p.tipo[5] = true;
    p.tipo[7] = produzione;
    p.tipo[13] = false;
  }
}

// Gives the text used for filters and group keys, which is not always the text shown: type and
// categories are bare numbers here, while CellaRigaMovimento shows their names. Number, date and
// running quantity have no text here and come out empty.
QString ValoreColonnaMovimento(const REC_PNOT2v& r, int colonna, bool ivaCompresa) {
  const double f = FattoreIvaPnota(r, ivaCompresa);
  switch (colonna) {
    case ColPnCodice:
      return r.CodArt3.trimmed();
    case ColPnDescrizione:
      return r.Descr3.trimmed();
    case ColPnTipo:
      return InteroTestoVuoto(r.TpMovPN);
    case ColPnQuantita:
      return FormattaNumero(CodFormatoQuantita, true, r.QTA);
    case ColPnUM:
      return r.UM;
    case ColPnPrezzo:
      return FormattaNumero(CodFormatoPrezzi, true, f * r.PnImporto);
    case ColPnCosto:
      return FormattaNumero(CodFormatoCosti, true, f * r.PnCosto);
    case ColPnSconto:
      return FormattaNumero(CodFormatoPerc, true, r.PnSconto);
    case ColPnDocumento:
      return r.nBolFat;
    case ColPnParte:
      return r.ForCli;
    case ColPnCitta:
      return r.PnCitta;
    case ColPnProv:
      return r.PnProv;
    case ColPnCap:
      return r.PnCap;
    case ColPnZona:
      return r.PnZona;
    case ColPnNuovo:
      return FlagInSSpazio(r.PnNuovoCli);
    case ColPnIva:
      return FormattaNumero(CodFormatoIva, true, r.PnIva);
    case ColPnImporto:
    case ColPnCostoTot:
    case ColPnUtile:
    case ColPnRicarico:
      // Amount, cost, profit and markup exist for sales only. A filter on one of these columns
      // therefore compares an empty text for the other movements.
      if (!MovimentoVendita(r.TpMovPN)) return QString();
      return ImportiVenditaPnr(colonna, f * r.QTA * r.PnImporto, f * r.QTA * r.PnCosto);
  }
  if (ColonnaCategoriaPnr(colonna)) return FormattaNumero(1, true, NumeroCategoriaPnr(r, colonna));
  return QString();
}

QString ChiaveGruppo(int colonna, const QString& testo) {
  // A category counts only up to the dash, so the cell "12-Viti" and the bare number "12" give the
  // same key. Other texts are trimmed and put in capitals, so " abc" and "ABC" fall into one
  // group.
  if (ColonnaCategoriaPnr(colonna)) {
    const int meno = testo.indexOf(u'-');
    return meno < 0 ? testo : testo.left(meno);
  }
  return testo.trimmed().toUpper();
}

// Amount, cost and quantity come from the caller, because a group row may need a quantity with its
// sign turned, which the record does not hold.
QString CellaRigaMovimento(const REC_PNOT2v& r, int colonna, bool ivaCompresa, double importo,
                           double costo, double quantita) {
  // The columns not named here show the record's own text, as the filters compare it.
  switch (colonna) {
    case ColPnNumero: {
      // Loads get a mark after the number; type 6 is tested by itself beside MovimentoCarico.
      QString n = FormattaNumero(1, true, r.NumPN);
      if (MovimentoCarico(r.TpMovPN) || r.TpMovPN == 6) n += u'^';
      return n;
    }
    case ColPnData:
      return DataBarreDaNumeri(r.PNG, r.PNM, r.PNA);
    case ColPnTipo:
      return TestoTipoMovimentoPnota(r.TpMovPN);
    case ColPnQuantita:
      return FormattaNumero(CodFormatoQuantita, true, quantita);
    case ColPnImporto:
    case ColPnCostoTot:
    case ColPnUtile:
    case ColPnRicarico:
      return MovimentoVendita(r.TpMovPN) ? ImportiVenditaPnr(colonna, importo, costo) : QString();
    // Left blank because the running quantity depends on the rows before; ConcludiRicercaPnota
    // works it out at the end.
    case ColPnProgressivo:
      return QString();
  }
  if (ColonnaCategoriaPnr(colonna))
    return CategoriaNumNome(TipoCategoriaColonnaPnr[colonna - ColPnCategoria0],
                            NumeroCategoriaPnr(r, colonna));
  return ValoreColonnaMovimento(r, colonna, ivaCompresa);
}

QStringList CelleRigaMovimento(const REC_PNOT2v& r, bool ivaCompresa, double importo, double costo,
                               double quantita) {
  QStringList celle;
  celle.reserve(NumColonnePnMric);
  // Every column is filled, blank ones included, so a cell's position in the list is its column
  // number. The group code relies on this when it indexes the cells.
  for (int c = 0; c < NumColonnePnMric; ++c)
    celle << CellaRigaMovimento(r, c, ivaCompresa, importo, costo, quantita);
  return celle;
}

// --- Totals.

void AccumulaTotaliPnota(TotaliPnota& t, int tipo, double sconto, double costo, double prezzo,
                         double quantita) {
  // Keeps the index inside the eight slots: a type above 7, such as 13, is counted in slot 7.
  const int slot = std::clamp(tipo, 0, 7);
  t.quantita[slot] += quantita;
  // A sale is valued at its price and also adds profit. With quantity 2, price 10 and cost 6, the
  // value grows by 20 and the profit by 20 - 12 = 8. The discount enters the average only when the
  // amount is above zero, so free goods and negative amounts do not shift it.
  if (slot >= 3 && slot <= 5) {
    const double importo = quantita * prezzo;
    t.valore[slot] += importo;
    t.utile += importo - quantita * costo;
    if (importo > 0.00005) {
      ++t.numScontoVendite;
      t.scontoVendite += sconto;
    }
  } else if (slot <= 2) {
    // Loads are valued at cost and bring no profit; their discount goes into a separate average.
    const double valore = quantita * costo;
    t.valore[slot] += valore;
    if (valore > 0.00005) {
      ++t.numScontoAcquisti;
      t.scontoAcquisti += sconto;
    }
  } else {
    // Slots 6 and 7 are valued at cost and take part in neither the profit nor the discount
    // averages.
    t.valore[slot] += quantita * costo;
  }
}

void TogliTotaliPnota(TotaliPnota& t, int tipo, double sconto, double costo, double prezzo,
                      double quantita) {
  // The quantities, values and profit go back by adding the movement with the opposite
  // quantity; the discount averages lose the movement only where its adding counted it.
  AccumulaTotaliPnota(t, tipo, sconto, costo, prezzo, -quantita);
  // Uses the same limits as AccumulaTotaliPnota, so both functions work on the same slot for a
  // given type.
  const int slot = std::clamp(tipo, 0, 7);
  if (slot >= 3 && slot <= 5 && quantita * prezzo > 0.00005) {
    --t.numScontoVendite;
    t.scontoVendite -= sconto;
  } else if (slot <= 2 && quantita * costo > 0.00005) {
    --t.numScontoAcquisti;
    t.scontoAcquisti -= sconto;
  }
}

// Widens the period to include this date. The first date sets both ends, since dataVista is still
// false in both tests; that is why the flag may be set only at the end.
void VediDataPnota(TotaliPnota& t, int giorno, int mese, int anno) {
  const int chiave = CodificaData31(giorno, mese, anno);
  if (!t.dataVista || chiave < CodificaData31(t.primoG, t.primoM, t.primoA)) {
    t.primoG = giorno;
    t.primoM = mese;
    t.primoA = anno;
  }
  if (!t.dataVista || chiave > CodificaData31(t.ultimoG, t.ultimoM, t.ultimoA)) {
    t.ultimoG = giorno;
    t.ultimoM = mese;
    t.ultimoA = anno;
  }
  t.dataVista = true;
}

VistaTotaliPnota TestiTotaliPnota(const TotaliPnota& t, bool produzione) {
  VistaTotaliPnota v;
  QMap<QString, QString>& x = v.testi;
  const auto q = [](double n, bool vuoto = true) {
    return FormattaNumero(CodFormatoQuantita, vuoto, n);
  };
  const auto imp = [](double n, bool vuoto = true) { return ImportoStd(n, vuoto); };
  const char* quantita[6] = {"Label12", "Label13", "Label14", "Label15", "Label16", "Label17"};
  const char* valori[6] = {"Label23", "Label24", "Label25", "Label26", "Label27", "Label28"};
  // The names are paired with slots by position: the first three are loads, the last three sales.
  // Slots 6 and 7 have their own labels further down.
  for (int i = 0; i < 6; ++i) {
    x[QLatin1String(quantita[i])] = q(t.quantita[i]);
    x[QLatin1String(valori[i])] = imp(t.valore[i]);
  }
  const double qCarico = t.quantita[0] + t.quantita[1] + t.quantita[2];
  const double qVendita = t.quantita[3] + t.quantita[4] + t.quantita[5];
  x[QStringLiteral("Label19")] = q(qCarico, false);
  x[QStringLiteral("Label20")] = q(qVendita, false);
  // The net quantity also includes slots 6 and 7. With 10 loaded, 4 sold, 2 in slot 6 and 1 in
  // slot 7 it is 10 - 4 - 1 + 2 = 7.
  x[QStringLiteral("Label22")] = q(qCarico - qVendita - t.quantita[7] + t.quantita[6], false);
  const double vCarico = t.valore[0] + t.valore[1] + t.valore[2];
  const double vVendita = t.valore[3] + t.valore[4] + t.valore[5];
  x[QStringLiteral("Label30")] = imp(vCarico, false);
  x[QStringLiteral("Label31")] = imp(vVendita, false);
  // The difference in value covers only loads and sales and, unlike the net quantity above, leaves
  // slots 6 and 7 out.
  x[QStringLiteral("Label33")] = imp(vCarico - vVendita, false);
  x[QStringLiteral("Label33m")] =
      vVendita > 0 ? QStringLiteral("(Utile ") + imp(t.utile, false) + u')' : QString();

  // Production (slot 6) and production unloads with the moves (slot 7).
  x[QStringLiteral("Label48")] =
      produzione ? QStringLiteral("Carico da Produzione") : QStringLiteral("Carico Magazzino");
  x[QStringLiteral("Label52")] =
      produzione ? QStringLiteral("Scarico per Prod.") : QStringLiteral("Scarico Magazzino");
  v.produzioneCarico = DiversoDaZero(t.quantita[6]);
  v.produzioneScarico = DiversoDaZero(t.quantita[7]);
  x[QStringLiteral("Label51")] = q(t.quantita[6], false);
  x[QStringLiteral("Label51_Imp")] =
      DiversoDaZero(t.valore[6]) ? u'(' + FormattaNumero(CodFormatoCosti, false, t.valore[6]) + u')'
                                 : QString();
  x[QStringLiteral("Label49")] = q(t.quantita[7], false);
  x[QStringLiteral("Label49_Imp")] =
      DiversoDaZero(t.valore[7]) ? u'(' + FormattaNumero(CodFormatoCosti, false, t.valore[7]) + u')'
                                 : QString();

  // The profit of the period and its averages.
  if (DiversoDaZero(t.utile)) {
    // The added 1 counts both end days, so 1 to 10 January makes 10 days. It also keeps the
    // averages below from dividing by zero when the whole period is one day.
    const int giorni =
        ContaGiorni(t.primoG, t.primoM, t.primoA, t.ultimoG, t.ultimoM, t.ultimoA) + 1;
    QString perc;
    PercentualeTestoZero(true, perc, vVendita, t.utile);
    x[QStringLiteral("Label37")] =
        QStringLiteral("Utile ") + imp(t.utile, false) + QStringLiteral("   ") + perc +
        QStringLiteral("   nel periodo ") + DataBarreDaNumeri(t.primoG, t.primoM, t.primoA) + u'-' +
        DataBarreDaNumeri(t.ultimoG, t.ultimoM, t.ultimoA) + QStringLiteral(" in ") +
        QString::number(giorni) + QStringLiteral(" gg");
    // The averages are the daily one scaled up, with 7 days to a week and 30 to a month. A profit
    // of 300 in 10 days gives 30, 210 and 900, so a short period is projected forward.
    x[QStringLiteral("Label41")] =
        QStringLiteral("Utile Medio:      giornaliero ") + imp(t.utile / giorni, false) +
        QStringLiteral("      settimanale ") + imp(t.utile * 7 / giorni, false) +
        QStringLiteral("      mensile ") + imp(t.utile * 30 / giorni, false);
    v.periodoMedie = true;
  } else {
    x[QStringLiteral("Label37")] = QString();
    x[QStringLiteral("Label41")] = QStringLiteral("Utile = 0");
  }
  const auto perc10 = [](double n) { return FormattaNumero(10, false, n); };
  // Each counted movement weighs the same, whatever its amount: discounts of 10 and 20 percent
  // average 15. With nothing counted the average is 0, which avoids a division by zero.
  x[QStringLiteral("Label53")] =
      QStringLiteral("Sconto Medio  - Acquisti ") +
      perc10(t.numScontoAcquisti > 0 ? t.scontoAcquisti / t.numScontoAcquisti : 0.0) +
      QStringLiteral(" %") + QStringLiteral("  - Vendite ") +
      perc10(t.numScontoVendite > 0 ? t.scontoVendite / t.numScontoVendite : 0.0) +
      QStringLiteral(" %");
  // Sales less profit is the cost of the goods sold, so this is markup on cost: sales of 150 with
  // a profit of 50 give 5000 / 100 = 50 percent.
  x[QStringLiteral("Label54")] = QStringLiteral("Ricarico Medio ") +
                                 perc10(DividiReale(t.utile * 100.0, vVendita - t.utile)) +
                                 QStringLiteral(" %");
  return v;
}

// --- The search.

bool FiltroMovimentoPnota(const REC_PNOT2v& r, const ParametriCercaPnota& p, TotaliPnota& t) {
  // Besides giving the verdict, the filter records dates in the totals, so it has to run once for
  // each movement and with the totals of the same search.
  const int chiave = CodificaData31(r.PNG, r.PNM, r.PNA);
  const int da = CodificaData31(p.daGiorno, p.daMese, p.daAnno);
  const int a = CodificaData31(p.aGiorno, p.aMese, p.aAnno);
  const bool nelPeriodo = chiave >= da && chiave <= a;
  // Without soloTrovate each movement within the dates widens the reported period, even if a later
  // test drops it. With soloTrovate only the accepted ones do, at the end of the function.
  if (!p.soloTrovate && nelPeriodo) VediDataPnota(t, r.PNG, r.PNM, r.PNA);
  const int k = r.TpMovPN;
  // Types 0 to 5 follow their own box. Types 6 and 12 also pass with all loads, and 7 and 13 with
  // all sales, even when their own box is off. A type named in none of these tests, such as 8,
  // passes.
  bool tipoOk = true;
  if (k <= 5)
    tipoOk = p.tipo[k];
  else if (k == 6 || k == 12)
    tipoOk = p.tipo[k] || p.tuttiCarichi;
  else if (k == 7 || k == 13)
    tipoOk = p.tipo[k] || p.tuttiVendite;
  if (!tipoOk) return false;
  // Drops movements worth nothing, measured at price for a sale and at cost for the others; a
  // quantity of 0 is enough.
  if (p.soloImporti && !DiversoDaZero(r.QTA * (MovimentoVendita(k) ? r.PnImporto : r.PnCosto)))
    return false;
  // Only years after the first are affected: a search from 2022 to 2024 drops such entries dated
  // 1/1/2023 and 1/1/2024 but keeps those of 1/1/2022.
  if (p.escludiSaldi && r.PNG == 1 && r.PNM == 1 && r.PNA > p.daAnno &&
      r.nBolFat == QLatin1String("DA_INV"))
    return false;
  if (!nelPeriodo) return false;
  if (p.numeroAttivo && (r.NumPN < p.numeroDa || r.NumPN > p.numeroA)) return false;
  // All the active text filters must agree; one that fails is enough to drop the movement. They
  // compare ValoreColonnaMovimento, so a filter on the type sees its number and not its name.
  for (const FiltroTestoPnota& f : p.filtri)
    if (f.attivo &&
        !ConfrontaFiltroTesto(f.testo, ValoreColonnaMovimento(r, f.colonna, p.ivaCompresa),
                              f.inizia, f.non, f.contiene))
      return false;
  if (p.soloTrovate) VediDataPnota(t, r.PNG, r.PNM, r.PNA);
  return true;
}

// Expects a movement that has already passed the filter. Row building differs with and without
// grouping, but the totals at the end are updated in both cases and from the record itself, not
// from the rows.
void AggiungiMovimentoPnota(RisultatoRicercaPnota& ris, const ParametriCercaPnota& p,
                            const REC_PNOT2v& r) {
  const double f = FattoreIvaPnota(r, p.ivaCompresa);
  const double importo = f * r.QTA * r.PnImporto;
  const double costo = f * r.QTA * r.PnCosto;
  const bool vendita = MovimentoVendita(r.TpMovPN);
  ris.raggruppato = p.raggruppa;
  if (p.raggruppa) {
    const int g = p.colonnaGruppo;
    auto& indice = ris.indiceGruppi;
    const QString tipo = TestoTipoMovimentoPnota(r.TpMovPN);
    const QString chiave =
        g == ColPnTipo ? tipo : ChiaveGruppo(g, ValoreColonnaMovimento(r, g, p.ivaCompresa));
    double quantita = r.QTA;
    // When types share a row, unloads are subtracted: a load of 10 and a sale of 3 give 7. With a
    // row per type the quantity keeps its recorded sign.
    if (!p.separa && MovimentoScarico(r.TpMovPN)) quantita = -quantita;
    const QString k = ChiaveIndicePnr(p.separa, tipo, chiave);
    // An entry can exist with an empty list, because rows whose key changed are taken out of it
    // further down; that case starts a new row too.
    const auto trovato = indice.find(k);
    if (trovato == indice.end() || trovato->second.empty()) {
      ris.gruppi.push_back(CelleRigaMovimento(r, p.ivaCompresa, importo, costo, quantita));
      // The index stores positions in ris.gruppi. Rows are only added at the end, so a stored
      // position stays valid during the search.
      indice[k].push_back(int(ris.gruppi.size()) - 1);
    } else {
      const int riga = trovato->second.front();
      QStringList& c = ris.gruppi[std::size_t(riga)];
      // Taken before the sums change the cells, since the grouped column may itself be one of the
      // summed ones.
      const QString primaChiave = ChiaveIndicePnr(p.separa, c.at(ColPnTipo), ChiaveCellaPnr(c, g));
      // The sum starts from the cell's text, so it carries the rounding of the display format from
      // one movement to the next.
      const double q = ValorePnr(c.at(ColPnQuantita), CodFormatoQuantita) + quantita;
      c[ColPnQuantita] = FormattaNumero(CodFormatoQuantita, true, q);
      if (vendita) {
        c[ColPnImporto] =
            FormattaNumero(CodFormatoImportiRiga(), true,
                           ValorePnr(c.at(ColPnImporto), CodFormatoImportiRiga()) + importo);
        c[ColPnCostoTot] = FormattaNumero(CodFormatoCosti, true,
                                          ValorePnr(c.at(ColPnCostoTot), CodFormatoCosti) + costo);
        c[ColPnUtile] =
            FormattaNumero(CodFormatoImportiRiga(), true,
                           ValorePnr(c.at(ColPnUtile), CodFormatoImportiRiga()) + importo - costo);
      } else {
        c[ColPnImporto].clear();
        c[ColPnCostoTot].clear();
        c[ColPnUtile].clear();
      }
      // The price becomes an average weighted by quantity. In a sales row, 1 piece at 10 and 3 at
      // 20 give 70 / 4 = 17.5. When the rows are grouped by price, the cell is the key and stays
      // as it is.
      if (g != ColPnPrezzo)
        c[ColPnPrezzo] =
            FormattaNumero(CodFormatoPrezzi, true,
                           DividiReale(ValorePnr(c.at(ColPnImporto), CodFormatoImportiRiga()), q));
      if (g != ColPnCosto)
        c[ColPnCosto] = FormattaNumero(
            CodFormatoCosti, true, DividiReale(ValorePnr(c.at(ColPnCostoTot), CodFormatoCosti), q));
      // Starts at 1, so the row keeps the number of its first movement. The columns handled above
      // are skipped; the markup is not among them and gets the star too.
      for (int col = 1; col < NumColonnePnMric; ++col) {
        if (col == g || col == ColPnTipo || col == ColPnQuantita || col == ColPnPrezzo ||
            col == ColPnCosto || col == ColPnImporto || col == ColPnCostoTot || col == ColPnUtile)
          continue;
        c[col] = MarcaDatoRaggruppato(c.at(col), p.elenca);
      }
      // A group whose key column changed (a summed column) is found by its new key from now on.
      const QString dopo = ChiaveIndicePnr(p.separa, c.at(ColPnTipo), ChiaveCellaPnr(c, g));
      if (dopo != primaChiave) {
        std::vector<int>& vecchie = indice[primaChiave];
        vecchie.erase(std::find(vecchie.begin(), vecchie.end(), riga));
        std::vector<int>& nuove = indice[dopo];
        // The list stays sorted, so front() finds the earliest row when several have come to share
        // a key.
        nuove.insert(std::lower_bound(nuove.begin(), nuove.end(), riga), riga);
      }
    }
  } else {
    ris.movimenti.push_back({r, importo, costo, r.QTA});
  }
  // Takes the recorded quantity and not the one with its sign turned for the group, because the
  // totals keep loads and unloads in separate slots.
  AccumulaTotaliPnota(ris.totali, r.TpMovPN, r.PnSconto, f * r.PnCosto, f * r.PnImporto, r.QTA);
  // These two sums feed the totals row and cover sales only.
  if (vendita) {
    ris.sommaImporti += importo;
    ris.sommaCosti += costo;
  }
}

void ConcludiRicercaPnota(RisultatoRicercaPnota& ris, const ParametriCercaPnota& p) {
  ris.raggruppato = p.raggruppa;
  // The index serves only while movements are being added. A grouped movement added after this
  // point would open a new row instead of joining its group.
  ris.indiceGruppi.clear();
  // When no movement set a date, the requested period is reported, so the totals do not show an
  // empty one.
  if (!ris.totali.dataVista) {
    ris.totali.primoG = p.daGiorno;
    ris.totali.primoM = p.daMese;
    ris.totali.primoA = p.daAnno;
    ris.totali.ultimoG = p.aGiorno;
    ris.totali.ultimoM = p.aMese;
    ris.totali.ultimoA = p.aAnno;
  }
  // A search that found only loads has both sums at zero and gets no totals row.
  ris.rigaTotali = DiversoDaZero(ris.sommaImporti) || DiversoDaZero(ris.sommaCosti);
  ris.celleTotali.clear();
  if (ris.rigaTotali) {
    for (int c = 0; c < NumColonnePnMric; ++c) ris.celleTotali << QString();
    // Written before the amounts, so when the rows are grouped by one of the columns filled below,
    // the figure replaces this label.
    ris.celleTotali[p.raggruppa ? p.colonnaGruppo : ColPnDescrizione] =
        QStringLiteral("- - - T O T A L I - - -");
    ris.celleTotali[ColPnNumero] = QStringLiteral("-");
    const double differenza = ris.sommaImporti - ris.sommaCosti;
    ris.celleTotali[ColPnImporto] = FormattaNumero(CodFormatoImportiRiga(), true, ris.sommaImporti);
    ris.celleTotali[ColPnCostoTot] = FormattaNumero(CodFormatoCosti, true, ris.sommaCosti);
    ris.celleTotali[ColPnUtile] = FormattaNumero(CodFormatoImportiRiga(), true, differenza);
    QString ricarico;
    PercentualeTesto(true, ricarico, ris.sommaCosti, differenza);
    ris.celleTotali[ColPnRicarico] = ricarico;
  }
  // The running quantity down the rows, the totals row included.
  ris.progressivo.clear();
  double somma = 0;
  if (ris.raggruppato) {
    for (const QStringList& c : ris.gruppi) {
      somma +=
          ValorePnr(c.at(ColPnQuantita), CodFormatoQuantita) * SegnoTipoMovimento(c.at(ColPnTipo));
      ris.progressivo.push_back(somma);
    }
  } else {
    // One entry per row, in row order, with room for one more for the totals row.
    ris.progressivo.reserve(ris.movimenti.size() + 1);
    for (const MovimentoTrovatoPnota& m : ris.movimenti) {
      // Unloads go down, everything else goes up: a load of 10 followed by sales of 3 and 2 gives
      // 10, 7 and 5.
      somma += m.quantita * (MovimentoScarico(m.rec.TpMovPN) ? -1 : 1);
      ris.progressivo.push_back(somma);
    }
  }
  if (ris.rigaTotali) {
    // The totals row repeats the last value, so the list keeps one entry for each row shown.
    ris.progressivo.push_back(somma);
    ris.celleTotali[ColPnProgressivo] = FormattaNumero(CodFormatoQuantita, true, somma);
  }
  // Group rows carry the running quantity in their own cell, replacing the star a merge may have
  // put there. Single movements have it only in ris.progressivo.
  if (ris.raggruppato)
    for (std::size_t i = 0; i < ris.gruppi.size(); ++i)
      ris.gruppi[i][ColPnProgressivo] =
          FormattaNumero(CodFormatoQuantita, true, ris.progressivo[i]);
}

RisultatoRicercaPnota CercaMovimentiPnota(const ParametriCercaPnota& p) {
  RisultatoRicercaPnota ris;
  ris.raggruppato = p.raggruppa;
  const int da = CodificaData31(p.daGiorno, p.daMese, p.daAnno);
  const int a = CodificaData31(p.aGiorno, p.aMese, p.aAnno);
  // Only recorded here. No date can then lie in the period, so the search ends without results and
  // the caller can tell why.
  ris.intervalloErrato = a < da;
  REC_PNOT2v r;
  for (int anno = p.daAnno; anno <= p.aAnno; ++anno) {
    if (!ApriPnotaMag(anno, true, false)) {
      // A missing year has no movements; one that is there but cannot be read leaves the
      // result short, which the person must be told.
      if (QFile::exists(NomeFilePnotaMag(anno, false))) ris.anniNonAperti << anno;
      continue;
    }
    const int n = NumeroRecordPnotaMag();
    // The first read asks for record 1 and the following ones pass -1 to go on from there, so
    // nothing inside the loop may move the position in the file.
    for (int i = 1; i < n; ++i) {
      if (!LeggiRecPnotaMag(r, i == 1 ? 1 : -1)) {
        // A record that cannot be read ends this year only. Movements already found stay in the
        // result, the journal is still closed below, and the search goes on with the next year.
        ris.fileDanneggiati << NomeFilePnotaMag(anno, false) + QStringLiteral(": movimento ") +
                                   QString::number(i);
        break;
      }
      if (FiltroMovimentoPnota(r, p, ris.totali)) AggiungiMovimentoPnota(ris, p, r);
    }
    ChiudiPnot(anno);
  }
  ConcludiRicercaPnota(ris, p);
  return ris;
}

QString TestoRisultatoPnota(int righe) {
  if (righe == 0) return QStringLiteral("Nessuna registrazione trovata");
  if (righe == 1) return QStringLiteral("Trovata una sola registrazione.");
  return QStringLiteral("Trovate ") + FormattaNumero(1, true, righe) + QStringLiteral(" reg.");
}

// Goes back a number of months from the working month and gives the result in mese and anno. A
// negative count is treated as 0, which returns the working month itself.
void InizioUltimiMesiPnota(int mesi, int meseLavoro, int annoLavoro, int& mese, int& anno) {
  if (mesi < 0) mesi = 0;
  anno = annoLavoro - mesi / 12;
  const int resto = mesi % 12;
  // Whole years are already taken off, so only 0 to 11 months remain. From March 2024, 14 months
  // back leaves 2 and gives January 2023; 3 months back does not fit in the year, so it gives 3 +
  // 12 - 3 = 12, December 2023.
  if (resto < meseLavoro) {
    mese = meseLavoro - resto;
  } else {
    mese = meseLavoro + 12 - resto;
    --anno;
  }
}

}  // namespace qo
