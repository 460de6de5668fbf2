/*
 * Sums the documents of several years into a table of year by slot, then lays that table out as a
 * display grid. AnalizzaVariazioneDocumenti scans the documents, whole or row by row, turns each
 * unit into a REC_PNOTs and adds its value to the slot of its month or group name.
 * CostruisciGrigliaVariazione reads the resulting StatoVariazioneDocumenti and can end with
 * ApplicaVistaPercentuale, which rewrites the finished cells. The state stores neither its first
 * year nor its grouping, so the grid must be built with the same years and grouping as the scan.
 */
#include "analysis/documents/documents_variation.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "registry/archive/registry_names.h"
#include "registry/windows/categories.h"

#include <QHash>

#include <cmath>

namespace qo::analisi_doc {

// Both tables are sized by their highest index, since index 0 stays unused: 61 years of zeros and
// 1801 blank names. The scan indexes them without further checks, so this must run first.
void StatoVariazioneDocumenti::Azzera() {
  valori.assign(MaxAnniVariazione + 1, {});
  nomi.assign(SlotAltri + 1, QString());
  analizzati = usati = avvisiAltri = 0;
  righe = false;
  interrotto = false;
}

// Searches back from the last slot for a name. The signed index lets an empty table start at -1
// and fall through to 1, the same answer as for a run that named no group, so a grouped grid has
// at least one row.
int StatoVariazioneDocumenti::GruppiUsati() const {
  for (int i = static_cast<int>(nomi.size()) - 1; i >= 1; --i)
    if (!nomi[static_cast<std::size_t>(i)].isEmpty()) return i;
  return 1;
}

// Rows are needed as soon as a filter, the measure or the grouping uses article data. Quantity and
// margin must be listed here, because ValoreDocumentoVariazione would value them as the taxable
// amount. Groupings 9 to 12 are the product categories.
bool VariazioneRichiedeRighe(const ParametriVariazioneDocumenti& p) {
  const int g = p.raggruppamento;
  return (p.filtriTesto.codice.attivo || p.filtriTesto.descrizione.attivo) ||
         p.misura == VarQuantita || p.misura == VarMargine || p.filtriCategorie.FiltroProdotti() ||
         (g >= 9 && g <= 12) || g == VarCodiceArticolo || g == VarDescrizioneArticolo;
}

// The trimmed result is the key under which units are merged: names that differ in outer blanks
// share a slot, while a difference in letter case keeps them apart. Month and quarter have no case
// here, as the scan takes their slot from the month number.
QString NomeGruppoVariazione(const REC_PNOTs& r, int g) {
  QString nome;
  switch (g) {
    case VarCitta:
      nome = r.PnCitta;
      break;
    case VarProvincia:
      nome = r.PnProv;
      break;
    case VarZona:
      nome = r.PnZona;
      break;
    case VarNuoviAbituali:
      NomeTipoCliente(r.PnNuovoCli, nome);
      break;
    case 6:
      nome = CategoriaConNumero(0, r.PnCodCli1, 2);
      break;
    case 7:
      nome = CategoriaConNumero(1, r.PnCodCli2, 2);
      break;
    case 8:
      nome = CategoriaConNumero(2, r.PnCodCli3, 2);
      break;
    // Commodity is first among the product groupings but has category type 6, so grouping 9 maps
    // to 6 and groupings 10 to 12 map to 3 to 5. NomeRaggruppamentoVariazione must keep the same
    // mapping.
    case 9:
      nome = CategoriaConNumero(6, r.PnCodProd0, 2);
      break;
    case 10:
      nome = CategoriaConNumero(3, r.PnCodProd1, 2);
      break;
    case 11:
      nome = CategoriaConNumero(4, r.PnCodProd2, 2);
      break;
    case 12:
      nome = CategoriaConNumero(5, r.PnCodProd3, 2);
      break;
    case VarControparte:
      nome = r.FORCLI;
      break;
    case VarCodiceArticolo:
      nome = r.Cod3;
      break;
    case VarDescrizioneArticolo:
      nome = r.Descr3;
      break;
    case VarZonaControparte:
      nome = r.PnZona + u'-' + r.FORCLI;
      break;
    default:
      break;
  }
  nome = nome.trimmed();
  return nome.isEmpty() ? QStringLiteral("- Altro") : nome;
}

// The total adds TotaleRitAcc back: a TOT_FATTURA of 980 with a TotaleRitAcc of 20 counts as 1000,
// or as -1000 on a credit note. Any measure other than VarTotale gives the taxable value plus
// TOT_NON_SOGG.
double ValoreDocumentoVariazione(const Rec_TestFatt2v& t, int misura) {
  const double v =
      misura == VarTotale ? t.TOT_FATTURA + t.TotaleRitAcc : t.TOT_IMPONIBILE + t.TOT_NON_SOGG;
  return t.NotaCreditoOk ? -v : v;
}

// The margin is the net amount less quantity times CstUlt: a net of 100 with QTA1 4 and CstUlt 15
// gives 40. An unknown measure gives 0, which the scan then skips.
double ValoreRigaVariazione(ARTC& riga, bool notaCredito, int misura) {
  double v = 0;
  switch (misura) {
    case VarImponibile:
      v = ImportoNettoRiga(riga, PrezziIvaCompresaOk);
      break;
    case VarTotale:
      v = ImportoNettoRiga(riga, PrezziIvaCompresaOk) * FattorePerc(riga.REC.IVA3);
      break;
    case VarQuantita:
      v = riga.REC.QTA1;
      break;
    case VarMargine:
      v = ImportoNettoRiga(riga, PrezziIvaCompresaOk) - riga.REC.QTA1 * riga.REC.CstUlt;
      break;
    default:
      break;
  }
  return notaCredito ? -v : v;
}

// On a stop the state keeps the sums gathered so far, neither divided nor given article
// descriptions, with interrotto set.
bool AnalizzaVariazioneDocumenti(const ParametriVariazioneDocumenti& p, StatoVariazioneDocumenti& s,
                                 const AvanzamentoScansione& avanzamento) {
  s.Azzera();
  const int primo = p.scansione.annoDa;
  const int ultimo = p.scansione.annoA;
  const int g = p.raggruppamento;
  const bool perMese = g == VarMese || g == VarTrimestre;
  const bool conRighe = VariazioneRichiedeRighe(p);
  s.righe = conRighe;
  ScansioneDoc scansione = p.scansione;
  // The scan covers whole calendar years, from 1 January of the first to 31 December of the last.
  // The yearly period in the copied parameters is passed on unchanged.
  scansione.giornoDa = scansione.meseDa = 1;
  scansione.giornoA = 31;
  scansione.meseA = 12;
  // The slot of each group name found so far (the first empty or equal slot in order).
  QHash<QString, int> slotGruppi;
  int prossimoSlot = 1;
  // Set by aggiungi and cleared for each document, so a document with several overflowing rows is
  // counted and warned about once.
  bool inAltri = false;

  auto aggiungi = [&](const REC_PNOTs& r) {
    // Keeps both table indexes valid: the month can serve as slot, and the year becomes a column
    // counted from 1, so with 2021 as first year 2023 goes to column 3. The caller must hold the
    // range to MaxAnniVariazione years.
    if (r.PNM < 1 || r.PNM > 12 || r.PNA < primo || r.PNA > ultimo) return;
    // A unit dropped here or by the category filter takes no slot and is not counted as used,
    // although the scan has already counted it as analysed.
    if (!DiversoDaZero(r.PnImporto2)) return;
    if (!PassaFiltriCategorie(r, p.filtriCategorie)) return;
    // Quarters are stored by month too; the grid adds up their three slots.
    int slot = r.PNM;
    if (!perMese) {
      const QString nome = NomeGruppoVariazione(r, g);
      const auto trovato = slotGruppi.constFind(nome);
      if (trovato != slotGruppi.constEnd()) {
        slot = trovato.value();
      } else if (prossimoSlot < SlotAltri) {
        // Slots are given out in order of first appearance. When 1 to 1799 are taken, a known name
        // still finds its own slot and just the new names go to the shared last one.
        slot = prossimoSlot++;
        slotGruppi.insert(nome, slot);
        s.nomi[static_cast<std::size_t>(slot)] = nome;
      } else {
        slot = SlotAltri;
        s.nomi[SlotAltri] = QStringLiteral("Altri");
        inAltri = true;
      }
    }
    s.valori[static_cast<std::size_t>(r.PNA - primo + 1)][static_cast<std::size_t>(slot)] +=
        r.PnImporto2;
    ++s.usati;
  };

  const bool completo = ScandisciDocumenti(
      scansione,
      [&](Documento& doc) {
        const Rec_TestFatt2v& t = doc.Testata.REC;
        REC_PNOTs base = RigaDaTestata(t, p.scansione.dataCompetenza);
        inAltri = false;
        if (conRighe) {
          LeggiRigheDoc(doc);
          for (ARTC& riga : doc.Righe) {
            // Rows flagged by RigaOmaggio are left out of amounts but still count as quantities.
            if (p.misura != VarQuantita && RigaOmaggio(&riga)) continue;
            // Each row starts from a fresh copy of the header data, so no article field carries
            // over from the row before.
            REC_PNOTs r = base;
            r.Cod3 = riga.REC.CodArt;
            r.Descr3 = riga.REC.DSCR;
            r.PnImporto2 = ValoreRigaVariazione(riga, t.NotaCreditoOk, p.misura);
            // Leaves before the counter, so rows worth exactly zero are not counted as analysed;
            // whole documents worth zero are.
            if (r.PnImporto2 == 0) continue;
            r.PnCodProd1 = riga.REC.CodProd1;
            r.PnCodProd2 = riga.REC.CodProd2;
            r.PnCodProd3 = riga.REC.CodProd3;
            r.PnCodProd0 = riga.REC.CodProd0;
            ++s.analizzati;
            if (PassaFiltriTesto(r, p.filtriTesto)) aggiungi(r);
          }
        } else {
          REC_PNOTs r = base;
          r.PnImporto2 = ValoreDocumentoVariazione(t, p.misura);
          // The sign is already applied, so a credit note reaches ConvertiLire as a negative
          // amount. Row values do not pass through this conversion.
          if (p.convertiLire) r.PnImporto2 = ConvertiLire(r.PnImporto2, p.soglia);
          ++s.analizzati;
          if (PassaFiltriTesto(r, p.filtriTesto)) aggiungi(r);
        }
        if (inAltri) {
          ++s.avvisiAltri;
          Avvisa(MsgCapienzaAltri);
        }
        return true;
      },
      avanzamento);
  if (!completo) {
    s.interrotto = true;
    return false;
  }
  // The callback is optional, and its answer is ignored here because the scan is already complete.
  if (avanzamento) avanzamento(QStringLiteral("Calcolo Dati"));
  // Month slots have no names, so GruppiUsati would return 1 for them; their count is fixed at 12.
  const int n = perMese ? 12 : s.GruppiUsati();
  // Divides the stored sums themselves, whatever the measure, so it must happen once per run: with
  // a divisor of 1000, a sum of 2500000 stays in the table as 2500.
  if (p.dividi && p.divisore != 0)
    for (int k = 1; k <= MaxAnniVariazione; ++k)
      for (int i = 1; i <= n; ++i)
        s.valori[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] /= p.divisore;
  // Done after the scan, because until then the bare code is needed as the group name. The bound
  // keeps the description off the slot of "Altri".
  if (g == VarCodiceArticolo)
    for (int i = 1; i <= n && i < SlotAltri; ++i) {
      QString& nome = s.nomi[static_cast<std::size_t>(i)];
      if (!nome.isEmpty()) nome += QStringLiteral(" - ") + DescrizioneArticoloCodice(nome);
    }
  return true;
}

// The window fills its list by calling this for 0 to 16, so these numbers are also the list
// positions.
QString NomeRaggruppamentoVariazione(int g) {
  switch (g) {
    case VarMese:
      return QStringLiteral("Mese");
    case VarTrimestre:
      return QStringLiteral("Trimestre");
    case VarCitta:
      return QStringLiteral("Città");
    case VarProvincia:
      return QStringLiteral("Provincia");
    case VarZona:
      return QStringLiteral("Zona");
    case VarNuoviAbituali:
      return QStringLiteral("Nuovi/Abituali");
    case 6:
    case 7:
    case 8:
      return NomeTipoCategoria(g - 6);
    case 9:
      return NomeTipoCategoria(6);
    case 10:
    case 11:
    case 12:
      return NomeTipoCategoria(g - 7);
    case VarControparte:
      return NomeElementoClienti();
    case VarCodiceArticolo:
      return QStringLiteral("Codice ") + NomeElementoArticoli();
    case VarDescrizioneArticolo:
      return QStringLiteral("Descrizione ") + NomeElementoArticoli();
    case VarZonaControparte:
      return QStringLiteral("Zona-") + NomeElementoClienti();
    default:
      return QString();
  }
}

int FormatoMisuraVariazione(int misura) {
  return misura == VarQuantita ? CodFormatoQuantita : CodFormatoImporti;
}

QString EtichettaTotaleVariazione(int misura) {
  switch (misura) {
    case VarTotale:
      return QStringLiteral("Totale Fatturato");
    case VarQuantita:
      return QStringLiteral("Quantità Totale");
    case VarMargine:
      return QStringLiteral("Margine Lordo Totale");
    default:
      return QStringLiteral("Totale Imponibile");
  }
}

namespace {

// Callers pass the base first and the difference from it second.
QString PercentualeVarDoc(double totale, double valore) {
  QString t;
  PercentualeTesto(true, t, totale, valore);
  return t;
}

// Reads a number back from a displayed cell, so it has no more precision than the display format
// kept. A blank cell counts as 0, matching the way zeros are shown.
double NumeroCellaVarDoc(const QString& testo, int formato) {
  QString t = testo;
  t.remove(u'%');
  t = t.trimmed();
  if (t.isEmpty()) return 0;
  return ConvertiReale(t, formato);
}

}  // namespace

// Row 0 holds the headings, then come the groups, the variation row and the total row; column 0
// holds the labels, then come the year columns, the difference and its percentage. Everything is
// recomputed from the slots except the percentage view and the ranking, which read the cells back.
void CostruisciGrigliaVariazione(platform::ModelloGriglia& griglia,
                                 const StatoVariazioneDocumenti& s,
                                 const ParametriVariazioneDocumenti& p) {
  const int primo = p.scansione.annoDa;
  const int ultimo = p.scansione.annoA;
  const int anni = std::clamp(ultimo - primo + 1, 1, MaxAnniVariazione);
  const int formato = p.arrotondamentoDefault ? FormatoMisuraVariazione(p.misura) : p.formatoScelto;
  const int g = p.raggruppamento;
  // An average needs at least two earlier years, hence three in all, and gives way to a comparison
  // with a chosen year.
  const bool media = p.mediaAnniPrecedenti && anni >= 3 && !p.variazioneRispettoAnno;
  const int c = media ? anni + 1 : anni;
  // From two value columns up, the label, difference and percentage columns are added: 2021 to
  // 2024 gives c = 4 and 7 columns, or c = 5 and 8 columns with the average.
  const int colonne = c < 2 ? c + 1 : c + 3;
  // The rows and the slots each one sums.
  int righe = 0;
  std::vector<std::pair<int, int>> slotRiga(1);  // [row] = first..last slot
  if (g == VarMese) {
    righe = 12;
    for (int m = 1; m <= 12; ++m) slotRiga.emplace_back(m, m);
  } else if (g == VarTrimestre) {
    righe = 4;
    // Quarter 2, for example, covers slots 4 to 6.
    for (int q = 1; q <= 4; ++q) slotRiga.emplace_back(3 * q - 2, 3 * q);
  } else {
    righe = s.GruppiUsati();
    for (int i = 1; i <= righe; ++i) slotRiga.emplace_back(i, i);
  }
  // This row exists even when it is not asked for and then stays blank. The sorting and colouring
  // in the window count on these two closing rows.
  const int rigaVariazione = righe + 1;
  const int rigaTotale = righe + 2;
  griglia.ImpostaRighe(righe + 3);
  griglia.ImpostaColonne(colonne);
  // The grid is reused between runs and some cells below are left unwritten, so old text must go
  // first.
  for (int r = 0; r < righe + 3; ++r)
    for (int k = 0; k < colonne; ++k) griglia.ImpostaCella(k, r, QString());

  // The value of a slot in display column k (1..c).
  auto valoreSlot = [&](int k, int slot) -> double {
    if (s.valori.empty()) return 0;
    auto anno = [&](int a) {
      return s.valori[static_cast<std::size_t>(a)][static_cast<std::size_t>(slot)];
    };
    if (!media) return anno(k);
    // With four years and the average, columns 1 to 3 are the earlier years, column 4 the average
    // and column 5 the last year. Earlier sums of 60, 90 and 120 average 90; a year without
    // documents counts as 0.
    if (k < c - 1) return anno(k);
    if (k == c) return anno(anni);
    double somma = 0;
    for (int a = 1; a < anni; ++a) somma += anno(a);
    return somma / (anni - 1);
  };
  // Accepts a group row or the total row; the variation row has no slots to sum.
  auto valoreRiga = [&](int k, int r) {
    double v = 0;
    if (r == rigaTotale) {
      for (int i = 1; i <= righe; ++i)
        for (int sl = slotRiga[static_cast<std::size_t>(i)].first;
             sl <= slotRiga[static_cast<std::size_t>(i)].second; ++sl)
          v += valoreSlot(k, sl);
      return v;
    }
    for (int sl = slotRiga[static_cast<std::size_t>(r)].first;
         sl <= slotRiga[static_cast<std::size_t>(r)].second; ++sl)
      v += valoreSlot(k, sl);
    return v;
  };
  auto cella = [&](double v) {
    return DiversoDaZero(v) ? FormattaNumero(formato, false, v) : QString();
  };

  // Labels.
  if (g == VarMese) {
    griglia.ImpostaCella(0, 0, QStringLiteral("Mese"));
    for (int m = 1; m <= 12; ++m) griglia.ImpostaCella(0, m, NomeMese(m));
  } else if (g == VarTrimestre) {
    griglia.ImpostaCella(0, 0, QStringLiteral("Trimestre"));
    for (int q = 1; q <= 4; ++q)
      griglia.ImpostaCella(0, q, QString::number(q) + QStringLiteral("° Trim"));
  } else {
    griglia.ImpostaCella(0, 0, NomeRaggruppamentoVariazione(g));
    for (int i = 1; i <= righe; ++i)
      griglia.ImpostaCella(0, i, s.nomi.empty() ? QString() : s.nomi[static_cast<std::size_t>(i)]);
  }
  griglia.ImpostaCella(0, rigaTotale, EtichettaTotaleVariazione(p.misura));

  // Year columns.
  for (int k = 1; k <= c; ++k) {
    QString intestazione;
    if (media && k == c - 1)
      intestazione = QStringLiteral("Media (%1-%2)").arg(primo).arg(ultimo - 1);
    else if (media && k == c)
      intestazione = QString::number(ultimo);
    else
      intestazione = QString::number(primo + k - 1);
    griglia.ImpostaCella(k, 0, intestazione);
    for (int r = 1; r <= righe; ++r) griglia.ImpostaCella(k, r, cella(valoreRiga(k, r)));
    griglia.ImpostaCella(k, rigaTotale, cella(valoreRiga(k, rigaTotale)));
  }
  // A single value column has no difference or percentage column to fill.
  if (c <= 1) return;

  const bool rispettoAnno = p.variazioneRispettoAnno && !media && p.annoConfronto >= primo &&
                            p.annoConfronto <= ultimo - 1;
  // Falls back to the column just before the last, which is the average when shown and the
  // previous year otherwise. With 2021 to 2024 and 2022 chosen, the base is column 2.
  const int base = rispettoAnno ? p.annoConfronto - primo + 1 : c - 1;
  QString intestazione;
  if (rispettoAnno)
    intestazione = QStringLiteral("%1-%2").arg(ultimo).arg(p.annoConfronto);
  else if (media)
    intestazione = QString::number(ultimo) + QStringLiteral("-Media");
  else
    intestazione = QStringLiteral("%1-%2").arg(ultimo).arg(ultimo - 1);
  griglia.ImpostaCella(c + 1, 0, intestazione);
  const bool progressivo = p.progressivo && anni >= 2;
  griglia.ImpostaCella(
      c + 2, 0,
      progressivo ? QStringLiteral("Variazione %  (Prog)") : QStringLiteral("Variazione %"));
  auto variazioni = [&](int r) {
    const double ultimoValore = valoreRiga(c, r);
    const double baseValore = valoreRiga(base, r);
    // Without a last-year value both cells stay blank, whatever the base holds; the running
    // percentage and the ranking then skip the row.
    if (!DiversoDaZero(ultimoValore)) return;
    griglia.ImpostaCella(c + 1, r, cella(ultimoValore - baseValore));
    griglia.ImpostaCella(c + 2, r, PercentualeVarDoc(baseValore, ultimoValore - baseValore));
  };
  for (int r = 1; r <= righe; ++r) variazioni(r);
  variazioni(rigaTotale);

  if (p.rigaVariazione && anni >= 3) {
    griglia.ImpostaCella(0, rigaVariazione, QStringLiteral("Variazione %"));
    const double totaleUltimo = valoreRiga(c, rigaTotale);
    // Each column's total is the base for its own percentage: a total of 80 against a last one of
    // 100 passes 80 and 20.
    for (int k = 1; k <= c - 1; ++k) {
      const double totale = valoreRiga(k, rigaTotale);
      griglia.ImpostaCella(k, rigaVariazione, PercentualeVarDoc(totale, totaleUltimo - totale));
    }
  }

  if (progressivo) {
    double sommaUltimo = 0, sommaBase = 0;
    for (int r = 1; r <= righe; ++r) {
      for (int sl = slotRiga[static_cast<std::size_t>(r)].first;
           sl <= slotRiga[static_cast<std::size_t>(r)].second; ++sl) {
        // The sums grow before the test for a blank cell, so skipped rows still count in later
        // ones. With last-year values 110 and 90 against 100 and 100, row 1 shows 10 and row 2
        // shows 0.
        sommaUltimo += valoreSlot(c, sl);
        sommaBase += valoreSlot(base, sl);
      }
      const QString testo = griglia.Cella(c + 2, r);
      if (testo.isEmpty() || !DiversoDaZero(sommaUltimo)) continue;
      // The absolute base keeps the sign of the change: from -50 to 50 gives 200, not -200.
      const double cumulata =
          DiversoDaZero(sommaBase) ? (sommaUltimo - sommaBase) * 100 / std::abs(sommaBase) : 0;
      griglia.ImpostaCella(c + 2, r,
                           testo + QStringLiteral("   (") +
                               FormattaNumero(CodFormatoPercentualiAnalisi, false, cumulata) +
                               u')');
    }
  }

  // Must follow the steps that fill the difference column, as it converts that too; it leaves the
  // last column alone, so the ranking below still finds its percentages.
  if (p.soloPercentuale) ApplicaVistaPercentuale(griglia, formato);

  if (progressivo) {
    const int righeGriglia = griglia.Righe();
    // Each pass marks the highest percentage not yet marked with " $" and its rank, and the mark
    // keeps the row out of later passes. On equal values the upper row comes first; the loop ends
    // when no candidate is left.
    for (int rango = 1; rango < righeGriglia - 1; ++rango) {
      int migliore = 0;
      double massimo = 0;
      for (int r = 1; r <= righe; ++r) {
        const QString testo = griglia.Cella(c + 2, r);
        if (testo.isEmpty() || testo.contains(u'$')) continue;
        // The first word is the row's own percentage; the running one in brackets follows after
        // blanks.
        const double v = NumeroCellaVarDoc(testo.section(u' ', 0, 0, QString::SectionSkipEmpty),
                                           CodFormatoPercentualiAnalisi);
        if (migliore == 0 || v > massimo) {
          migliore = r;
          massimo = v;
        }
      }
      if (migliore == 0) break;
      griglia.ImpostaCella(
          c + 2, migliore,
          griglia.Cella(c + 2, migliore) + QStringLiteral(" $") + QString::number(rango));
    }
  }
}

// Compares every value column with the last one and overwrites the amounts, so the grid must be
// rebuilt to get them back.
void ApplicaVistaPercentuale(platform::ModelloGriglia& griglia, int formato) {
  const int colonne = griglia.Colonne();
  if (colonne < 4) return;
  const int riferimento = colonne - 3;
  for (int r = 1; r < griglia.Righe(); ++r) {
    const QString rif = griglia.Cella(riferimento, r);
    if (rif.contains(u'%')) continue;
    // Read before the loop, which overwrites the reference cell as well.
    const double ref = NumeroCellaVarDoc(rif, formato);
    for (int k = 1; k <= colonne - 2; ++k) {
      const QString testo = griglia.Cella(k, r);
      // The variation row has a blank reference cell and so gets this far; this test keeps its
      // percentages from being read as amounts.
      if (testo.contains(u'%')) continue;
      const double v = NumeroCellaVarDoc(testo, formato);
      // A year cell is its own base, the difference cell uses the last year: with 100 and 120, the
      // year passes 100 and 20, the difference passes 120 and 20.
      griglia.ImpostaCella(
          k, r, k == colonne - 2 ? PercentualeVarDoc(ref, v) : PercentualeVarDoc(v, ref - v));
    }
  }
}

void ContatoriVariazione(const StatoVariazioneDocumenti& s, QString& didascalia, QString& testo) {
  if (s.usati <= 0) {
    didascalia.clear();
    testo.clear();
    return;
  }
  didascalia = s.righe ? QStringLiteral("Righe dettaglio utilizzate:")
                       : QStringLiteral("Documenti utilizzati:");
  testo = FormattaNumero(1, false, s.usati) + u'/' + FormattaNumero(1, false, s.analizzati);
}

}  // namespace qo::analisi_doc
