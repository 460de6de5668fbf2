/*
 * Searches the stock movements of a range of years, sums them and turns the result into texts for
 * rows, totals and print. CercaMovimentiQta passes each year's records through FiltroMovimentoQta,
 * adds the accepted ones to the totals and makes or merges a row, then fills in the running
 * quantity. MostraTotaliQta formats those totals and RigheTotaliStampaQta lays them out. Filters,
 * grouping, cells and titles share one column numbering and must agree on it. RigheParametriQta
 * and LeggiRigheParametriQta save and restore the search settings and depend on the same line
 * order.
 */
#include "warehouse/journal/current_quantity_search.h"

#include "documents/store/stock_movements.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/warehouse_names.h"
#include "registry/windows/categories.h"

#include <algorithm>
#include <cmath>

namespace qo {

// Sets the single type boxes from the three "all" boxes. A group whose "all" box is off keeps its
// values. Types 6 and 7 follow produzione when loads or sales are all on, and 12 and 13 are then
// switched off.
void ApplicaTuttiMovimentiQta(std::array<bool, 14>& tipi, bool tuttiCarichi, bool tuttiVendite,
                              bool tuttiModifiche, bool produzione) {
  if (tuttiCarichi) {
    tipi[0] = tipi[1] = tipi[2] = true;
    tipi[6] = produzione;
    tipi[12] = false;
  }
  if (tuttiVendite) {
    tipi[3] = tipi[4] = tipi[5] = true;
    tipi[7] = produzione;
    tipi[13] = false;
  }
  if (tuttiModifiche) tipi[8] = tipi[9] = tipi[10] = tipi[11] = true;
}

// Compares without regard to case; blanks around the filter are dropped, those of the value are
// not. With inizia the value is cut to the filter's length, so "ab" matches "Abete" through "AB".
// An empty filter matches nothing with contiene, everything with inizia alone, and otherwise just
// an empty value; non reverses each outcome.
bool ConfrontaFiltroTesto(const QString& filtro, const QString& valore, bool inizia, bool non,
                          bool contiene) {
  const QString f = filtro.trimmed().toUpper();
  QString v = inizia ? valore.left(f.size()) : valore;
  v = v.toUpper();
  const bool esito = contiene ? (!f.isEmpty() && v.contains(f)) : v == f;
  return non ? !esito : esito;
}

namespace {

QString NomeTipoQta(int tipo) {
  QString nome;
  NomeMovimentoMagazzino(tipo, false, nome);
  return nome;
}

QString NumeroCategoriaQta(int n) {
  return n == 0 ? QString() : FormattaNumero(1, false, n);
}

QString CategoriaCellaQta(int tipo, int n) {
  return n == 0 ? QString() : CategoriaNumNome(tipo, n);
}

QString ConSegnoQta(const QString& quantita) {
  if (quantita.isEmpty() || quantita.contains(QLatin1Char('-'))) return quantita;
  return QStringLiteral("+") + quantita;
}

QString DataTestoQta(const REC_PNOT2v& r) {
  return QStringLiteral("%1/%2/%3")
      .arg(r.PNG, 2, 10, QLatin1Char('0'))
      .arg(r.PNM, 2, 10, QLatin1Char('0'))
      .arg(r.PNA, 4, 10, QLatin1Char('0'));
}

// The part of a group key that identifies the group: the category number of the category
// columns, else the trimmed text in upper case.
QString ChiaveGruppoQta(int colonna, const QString& testo) {
  // A finished category cell can carry more than the number, while ValoreColonnaMovimentoQta gives
  // the number alone. Cutting at the first hyphen gives "12" for both "12-Viti" and "12", so a
  // movement finds its group.
  if (colonna >= 13 && colonna <= 16) {
    const int meno = testo.indexOf(QLatin1Char('-'));
    return (meno >= 0 ? testo.left(meno) : testo).trimmed();
  }
  return testo.trimmed().toUpper();
}

void AggiornaDateQta(TotaliMovimentiQta& t, int chiave) {
  if (!t.dataVista) {
    t.primaData = t.ultimaData = chiave;
    t.dataVista = true;
  } else {
    t.primaData = std::min(t.primaData, chiave);
    t.ultimaData = std::max(t.ultimaData, chiave);
  }
}

// Tells whether a movement enters the result and widens the date range in t on the way. The order
// matters: without soloRicercate the range takes in each movement of the period, even one refused
// further down; with it, accepted movements alone.
bool FiltroMovimentoQta(const REC_PNOT2v& r, const ParametriMovimentiQta& p, int da, int a,
                        TotaliMovimentiQta& t) {
  const int chiave = CodificaData31(r.PNG, r.PNM, r.PNA);
  const bool nelPeriodo = chiave >= da && chiave <= a;
  if (!p.soloRicercate && nelPeriodo) AggiornaDateQta(t, chiave);
  if (r.TpMovPN < p.tipi.size() && !p.tipi[r.TpMovPN]) return false;
  // Drops the 1 January "DA_INV" rows of years after the first. With annoDa 2022 that of 2023 is
  // refused, while that of 2022 stays if the period includes it.
  if (p.escludiSaldi && r.PNG == 1 && r.PNM == 1 && r.PNA > p.annoDa &&
      r.nBolFat == QStringLiteral("DA_INV"))
    return false;
  if (!nelPeriodo) return false;
  if (p.numero && (r.NumPN < p.numeroDa || r.NumPN > p.numeroA)) return false;
  for (const FiltroTestoMovimentoQta& f : p.filtri) {
    if (!f.attivo) continue;
    if (!ConfrontaFiltroTesto(f.testo, ValoreColonnaMovimentoQta(r, f.colonna), f.inizia, f.non,
                              f.contiene))
      return false;
  }
  if (p.soloRicercate) AggiornaDateQta(t, chiave);
  return true;
}

}  // namespace

// Gives the bare value that filters and group keys compare, which can differ from the cell: type
// and categories come as numbers. Columns 0, 1 and 12 have no value here and give an empty text.
QString ValoreColonnaMovimentoQta(const REC_PNOT2v& r, int colonna) {
  switch (colonna) {
    case 2:
      return r.CodArt3.trimmed();
    case 3:
      return r.Descr3.trimmed();
    case 4:
      return InteroTestoVuoto(r.TpMovPN);
    case 5:
      return FormattaNumero(CodFormatoQuantita, true, r.QTA);
    case 6:
      return r.UM;
    case 7:
      return r.nBolFat;
    case 8:
      return r.ForCli;
    case 9:
      return FormattaNumero(CodFormatoQuantita, false, r.PnImporto);
    case 10:
      return ConSegnoQta(FormattaNumero(CodFormatoQuantita, true, r.QTA));
    case 11:
      return FormattaNumero(CodFormatoQuantita, false, r.PnCosto);
    case 13:
      return NumeroCategoriaQta(r.PnCodProd0);
    case 14:
      return NumeroCategoriaQta(r.PnCodProd1);
    case 15:
      return NumeroCategoriaQta(r.PnCodProd2);
    case 16:
      return NumeroCategoriaQta(r.PnCodProd3);
    default:
      return QString();
  }
}

// The cells must stay in column order, because the search addresses them by index: 4 is the type,
// 5 the quantity and 12 the running quantity, left blank here and filled at the end.
QStringList CelleMovimentoQta(const REC_PNOT2v& r, bool qtaDaA) {
  const bool carico = MovimentoCarico(r.TpMovPN) || r.TpMovPN == 6;
  const QString quantita = FormattaNumero(CodFormatoQuantita, true, r.QTA);
  QStringList c;
  c << (r.NumPN == 0 ? QString() : FormattaNumero(1, false, r.NumPN)) +
           (carico ? QStringLiteral("^") : QString())
    << DataTestoQta(r) << r.CodArt3.trimmed() << r.Descr3.trimmed() << NomeTipoQta(r.TpMovPN)
    << quantita << r.UM << r.nBolFat << r.ForCli
    << (qtaDaA ? FormattaNumero(CodFormatoQuantita, false, r.PnImporto) : QString())
    << ConSegnoQta(quantita)
    << (qtaDaA ? FormattaNumero(CodFormatoQuantita, false, r.PnCosto) : QString()) << QString()
    << CategoriaCellaQta(6, r.PnCodProd0) << CategoriaCellaQta(3, r.PnCodProd1)
    << CategoriaCellaQta(4, r.PnCodProd2) << CategoriaCellaQta(5, r.PnCodProd3);
  return c;
}

RisultatoMovimentiQta CercaMovimentiQta(const ParametriMovimentiQta& p) {
  RisultatoMovimentiQta ris;
  const int da = CodificaData31(p.giornoDa, p.meseDa, p.annoDa);
  const int a = CodificaData31(p.giornoA, p.meseA, p.annoA);
  // Noted but not a stop: with the end before the start no date can lie in the period, so the rows
  // stay empty.
  ris.intervalloErrato = a < da;
  const int g = p.colonnaGruppo;
  REC_PNOT2v r;
  for (int anno = p.annoDa; anno <= p.annoA; ++anno) {
    if (!ApriPnotaMag(anno, true, true)) continue;  // a year that cannot be read is skipped
    const int record = NumeroRecordPnotaMag();
    // Record 0 is not read. A failed read ends this year's loop, and the year is still closed
    // below.
    for (int i = 1; i < record; ++i) {
      if (!LeggiRecPnotaMag(r, i)) break;
      if (!FiltroMovimentoQta(r, p, da, a, ris.totali)) continue;
      const int slot = std::clamp(int(r.TpMovPN), 0, 11);
      ris.totali.quantita[std::size_t(slot)] += r.QTA;
      // The sign is turned, so a sale stored as -3 adds 3 to the quantity unloaded.
      if (MovimentoVendita(r.TpMovPN)) ris.totali.scaricata -= r.QTA;
      if (p.raggruppa) {
        const QString tipo = NomeTipoQta(r.TpMovPN);
        // Cell 4 of a row holds the type's name while ValoreColonnaMovimentoQta gives its number,
        // so grouping by type compares names.
        const QString chiave = g == 4 ? tipo : ChiaveGruppoQta(g, ValoreColonnaMovimentoQta(r, g));
        QStringList* gruppo = nullptr;
        for (QStringList& riga : ris.righe) {
          if (p.separa && riga[4] != tipo) continue;
          const QString chiaveRiga = g == 4 ? riga[4] : ChiaveGruppoQta(g, riga[g]);
          if (chiaveRiga == chiave) {
            gruppo = &riga;
            break;
          }
        }
        if (gruppo != nullptr) {
          QStringList& riga = *gruppo;
          // The group's sum is kept as the text of the cell: it is read back, increased and
          // formatted again.
          riga[5] = FormattaNumero(CodFormatoQuantita, true,
                                   ConvertiReale(riga[5], CodFormatoQuantita) + r.QTA);
          riga[9].clear();
          riga[10].clear();
          riga[11].clear();
          // Marks the cells that described the first movement alone. With elenca the value stays
          // and gets one star, "KG" becoming "KG*", and the endsWith test prevents a second;
          // without elenca the star replaces the value, also in the cells just cleared. The number
          // in column 0 remains that of the first movement.
          for (int c = 1; c < ColonneMovimentiQta; ++c) {
            if (c == g || c == 4 || c == 5 || c == 12) continue;
            QString& cella = riga[c];
            if (!p.elenca)
              cella = QStringLiteral("*");
            else if (!cella.trimmed().isEmpty() && !cella.endsWith(QLatin1Char('*')))
              cella = cella.trimmed() + QStringLiteral("*");
          }
          continue;
        }
      }
      ris.righe.push_back(CelleMovimentoQta(r, p.qtaDaA));
    }
    ChiudiPnot(anno);
  }
  // The running quantity: the plain sum of the quantities down the rows.
  double progressivo = 0.0;
  // Done after all years, since merging changes the quantity of rows already made. Quantities 5,
  // -2 and 4 give 5, 3 and 7.
  for (QStringList& riga : ris.righe) {
    progressivo += ConvertiReale(riga[5], CodFormatoQuantita);
    riga[12] = FormattaNumero(CodFormatoQuantita, false, progressivo);
  }
  return ris;
}

TestiTotaliQta MostraTotaliQta(const TotaliMovimentiQta& t) {
  TestiTotaliQta s;
  auto q = [](double v) { return FormattaNumero(CodFormatoQuantita, false, v); };
  for (std::size_t k = 0; k < 12; ++k) s.quantita[k] = q(t.quantita[k]);
  const double carico = t.quantita[0] + t.quantita[1] + t.quantita[2];
  const double vendita = t.quantita[3] + t.quantita[4] + t.quantita[5];
  const double modifiche = t.quantita[8] + t.quantita[9] + t.quantita[10] + t.quantita[11];
  s.carico = q(carico);
  s.vendita = q(vendita);
  s.modifiche = q(modifiche);
  // Types 6 and 7 enter the grand total although none of the three partial sums has them.
  s.sommano = q(carico + vendita + t.quantita[7] + t.quantita[6] + modifiche);
  // Without a quantity unloaded there is no average, and periodo stays empty. Otherwise the search
  // accepted at least one movement and has set both dates.
  if (t.scaricata == 0.0) {
    s.media = QStringLiteral("Quantità Media Scaricata = 0");
    return s;
  }
  int g1 = 0, m1 = 0, a1 = 0, g2 = 0, m2 = 0, a2 = 0;
  DecodificaData31(t.primaData, g1, m1, a1);
  DecodificaData31(t.ultimaData, g2, m2, a2);
  const int giorni = ContaGiorni(g1, m1, a1, g2, m2, a2) + 1;
  auto v = [](double x) { return ImportoStd(x); };
  // With 20 unloaded in 10 days the averages are 2 a day, 14 a week and 60 for a month of 30 days.
  s.media = QStringLiteral("Quantità Media Scaricata:      giornaliera ") +
            v(t.scaricata / giorni) + QStringLiteral("      settimanale ") +
            v(t.scaricata * 7 / giorni) + QStringLiteral("      mensile ") +
            v(t.scaricata * 30 / giorni);
  s.periodo = QStringLiteral("Nel periodo ") + FormattaData(g1, m1, a1) + QStringLiteral("-") +
              FormattaData(g2, m2, a2) + QStringLiteral(" in ") + QString::number(giorni) +
              QStringLiteral(" gg");
  return s;
}

QString TestoRisultatoQta(int righe) {
  if (righe == 0) return QStringLiteral("Nessun movimento trovato");
  if (righe == 1) return QStringLiteral("Trovato un solo movimento");
  return QStringLiteral("Trovati ") + FormattaNumero(1, false, righe) + QStringLiteral(" mov.");
}

QString TitoloColonnaMovimentiQta(int colonna, bool qtaDaA) {
  static const char* const titoli[] = {
      "N.",       "Data",       "Codice",    "Descrizione",         "Tipo Movimento",
      "Quantità", "UM",         "N.doc.",    "Cliente o Fornitore", "Da quantità",
      "+/- q.tà", "A quantità", "Progr.Q.tà"};
  if ((colonna == 9 || colonna == 11) && !qtaDaA) return QString();
  if (colonna >= 0 && colonna <= 12) return QString::fromUtf8(titoli[colonna]);
  // Category types of columns 13 to 16, in the order used by CelleMovimentoQta: column 14 takes
  // tipi[1], type 3.
  static const int tipi[] = {6, 3, 4, 5};
  if (colonna >= 13 && colonna <= 16) return NomeTipoCategoria(tipi[colonna - 13]);
  return QString();
}

QStringList VociColonneMovimentiQta(bool qtaDaA) {
  QStringList voci;
  for (int c = 2; c <= 16; ++c) {
    // Entry i stands for column i + 2, and its number is one less than the column: column 2 shows
    // as "01 Codice". A column without a title keeps its entry, so the positions hold.
    voci << QStringLiteral("%1 ").arg(c - 1, 2, 10, QLatin1Char('0')) +
                TitoloColonnaMovimentiQta(c, qtaDaA);
  }
  return voci;
}

namespace {

QString AllineaQta(const QString& testo, int larghezza, bool destra) {
  return destra ? testo.rightJustified(larghezza, QLatin1Char(' '), true)
                : testo.leftJustified(larghezza, QLatin1Char(' '), true);
}

}  // namespace

QStringList RigheTotaliStampaQta(const TestiTotaliQta& t, bool totali, bool media, int larghezza) {
  QStringList righe;
  if (!totali && !media) return righe;
  righe << QString() << QStringLiteral("Totali: ");
  if (totali) {
    // Six or four cells share the line: a width of 80 gives cells of 13 and 20.
    const int w6 = int(std::lround(larghezza / 6.0));
    const int w4 = int(std::lround(larghezza / 4.0));
    auto riga = [](std::initializer_list<QString> celle, int w) {
      QString r;
      for (const QString& c : celle) r += AllineaQta(c, w, true);
      return r;
    };
    righe << riga({QStringLiteral("DdT"), QStringLiteral("Fatture Immediate"),
                   QStringLiteral("Carico Manuale"), QStringLiteral("DdT"),
                   QStringLiteral("Fatture Immediate"), QStringLiteral("Scarico")},
                  w6)
          << riga({t.quantita[0], t.quantita[1], t.quantita[2], t.quantita[3], t.quantita[4],
                   t.quantita[5]},
                  w6)
          << QString()
          << riga({QStringLiteral("Inserimento"), QStringLiteral("Modifica"),
                   QStringLiteral("Modifica Rapida"), QStringLiteral("Ricalcolo in P.N.Mag.")},
                  w4)
          << riga({t.quantita[8], t.quantita[9], t.quantita[10], t.quantita[11]}, w4) << QString()
          << riga({QStringLiteral("Carico"), QStringLiteral("Vendita"), QStringLiteral("Modifiche"),
                   QStringLiteral("Sommano")},
                  w4)
          << riga({t.carico, t.vendita, t.modifiche, t.sommano}, w4);
  }
  if (media) righe << QString() << t.media << t.periodo;
  return righe;
}

const QStringList& NomiCaselleParametriQta() {
  // The position here is the index in caselle and sets the order of the saved lines; inserting a
  // name shifts the values of settings already written. CheckBox24 has two places, 15 and 31, each
  // with its own line.
  static const QStringList nomi = {
      "CheckBox1", "CheckBox10", "CheckBox11", "CheckBox12", "CheckBox13", "CheckBox14",
      "CheckBox16", "CheckBox17", "CheckBox18", "CheckBox19", "CheckBox2", "CheckBox20",
      "CheckBox21", "CheckBox22_p", "CheckBox23_p", "CheckBox24", "CheckBox25", "CheckBox26",
      "CheckBox27", "CheckBox28", "CheckBox29", "CheckBox3", "CheckBox30", "CheckBox4", "CheckBox5",
      "CheckBox6", "CheckBox7", "CheckBox8", "CheckBox9",
      // After the values: the tail of boxes.
      "CheckBox_ttAcqu", "CheckBox_ttVend", "CheckBox24", "CheckBox32", "CheckBox33", "CheckBox34",
      "CheckBox35", "CheckBox01_01", "CheckBox22_m", "CheckBox23_m"};
  return nomi;
}

namespace {
constexpr int CaselleTestaQta = 29;
const QString MarcatoreFineQta = QStringLiteral("ScNfilVx9Ukj");
}  // namespace

// Writes one value a line: the first 29 boxes, combo, date, testi, spin, the remaining boxes, 120
// blank lines and the end marker. LeggiRigheParametriQta counts on this order.
QStringList RigheParametriQta(const ValoriParametriQta& v) {
  QStringList r;
  auto casella = [&v](int i) {
    return RigaFlag(i < int(v.caselle.size()) && v.caselle[std::size_t(i)]);
  };
  for (int i = 0; i < CaselleTestaQta; ++i) r << casella(i);
  for (int c : v.combo) r << QString::number(c);
  for (double d : v.date) r << FormattaNumeroSenzaSep(d);
  for (const QString& t : v.testi) {
    // A line break inside a text would move each later value down when the lines are read back.
    QString pulito = t;
    pulito.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    r << pulito;
  }
  for (double n : v.spin) r << FormattaNumeroSenzaSep(n);
  for (int i = CaselleTestaQta; i < int(NomiCaselleParametriQta().size()); ++i) r << casella(i);
  for (int i = 0; i < 120; ++i) r << QString();
  r << MarcatoreFineQta;
  return r;
}

// Reads the values in the written order and stops before the blank lines and the marker. A bad
// number becomes 0 and makes the result false, but reading goes on, so v is filled in either case.
bool LeggiRigheParametriQta(const QStringList& righe, ValoriParametriQta& v) {
  int k = 0;
  // Past the end each read gives an empty text, so a short list leaves boxes off, numbers 0 and
  // texts empty without counting as an error.
  auto riga = [&]() { return k < righe.size() ? righe[k++] : (++k, QString()); };
  bool ok = true;
  auto numero = [&](const QString& t) {
    bool errore = false;
    const double x = t.trimmed().isEmpty() ? 0.0 : LeggiNumeroEsp(t, errore);
    if (errore) ok = false;
    return errore ? 0.0 : x;
  };
  v.caselle.assign(std::size_t(NomiCaselleParametriQta().size()), false);
  for (int i = 0; i < CaselleTestaQta; ++i)
    v.caselle[std::size_t(i)] = riga() == QStringLiteral("1");
  for (int& c : v.combo) c = int(numero(riga()));
  for (double& d : v.date) d = numero(riga());
  for (QString& t : v.testi) t = riga();
  for (double& n : v.spin) n = numero(riga());
  for (int i = CaselleTestaQta; i < int(NomiCaselleParametriQta().size()); ++i)
    v.caselle[std::size_t(i)] = riga() == QStringLiteral("1");
  return ok;
}

}  // namespace qo
