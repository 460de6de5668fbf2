/*
 * Turns the articles to produce into the materials they need and writes the results into grids.
 * PreparaRigheProduzione builds the rows, EsplodiProdotti walks their bills recursively, and what
 * cannot be opened further is collected in an EsplosioneLavorazione as totals by article code and,
 * when detail is asked for, as a list of nodes. The work bill and the maximum production read the
 * totals, while the explosion and summary grids read the nodes. CompletaDettaglio must fill the
 * nodes before they are shown, and RaggruppaRiepilogo must run before MostraRiepilogo. The
 * recursion loads each bill into the shared ListaDistinta, which EsplodiProdotti empties at the
 * end.
 */
#include "warehouse/production/work_bill.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_articles.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/values/article_prices.h"
#include "registry/values/check_letters.h"
#include "registry/windows/categories.h"
#include "warehouse/article_info.h"
#include "warehouse/production/bill_of_materials_editor.h"

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// Quantities are compared with this by absolute value, so a negative quantity is not taken for
// zero.
constexpr double QuantitaNulla = 9e-7;
// Ends the recursion when a bill contains itself: a row at level 13 returns before it is added to
// the totals or the nodes.
constexpr int LivelloMassimoEsplosione = 12;

// A field read as a number in a format; 0 when unreadable.
double NumeroCampo(const ELEM* articolo, int campo, int formato) {
  // The flag stays local, so an unreadable registry field counts as 0 and is not part of the
  // errors PreparaRigheProduzione reports.
  bool errore = false;
  const QString testo = TestoCampoArticolo(articolo, campo);
  if (testo.isEmpty()) return 0.0;
  const double v = ConvertiRealeFlag(testo, formato, errore);
  return errore ? 0.0 : v;
}

QString Quantita(double q) {
  return FormattaNumero(CodFormatoQuantita, false, q);
}

// The product's stock less what is needed, read from an article.
double GiacenzaArticolo(const ELEM* articolo) {
  return NumeroCampo(articolo, 22, CodFormatoQuantita);
}

QString CampoRiepilogo(const platform::Griglia& g, int colonna, int riga) {
  return g.Cella(colonna, riga).trimmed();
}

}  // namespace

// Records a row that is not opened further. The caller chooses the detail through the parameter,
// not through x, because a part taken from stock goes into the totals only. The row itself is
// changed: its code becomes upper case after the node has been copied, so 3 of "ab1" and 2 of
// "AB1" give one total of 5 under "AB1".
void AccumulaComponente(EsplosioneLavorazione& x, bool dettaglio, ARTC& riga) {
  ELEM* articolo = ArticoloDellaRiga(&riga);
  if (articolo == nullptr || std::abs(riga.REC.QTA1) <= QuantitaNulla) return;
  if (dettaglio) {
    NodoDettaglioLavorazione n;
    n.PCLAV = articolo;
    n.RecArt = riga;
    // The copy drops the two pointers it took from the source row, so that the node does not refer
    // to the list the source belongs to.
    n.RecArt.Pasucc = n.RecArt.Paprec = nullptr;
    // Ncolli carries the number of the product the material belongs to; the explosion prints it
    // and the summary builds its product list from it.
    n.RecArt.REC.Ncolli = x.numeroProdotto;
    n.Rifer = riga.Note_FE.left(60);
    x.nodi.push_back(std::move(n));
  }
  riga.REC.CodArt = riga.REC.CodArt.toUpper();
  // An existing entry is left as it is, so the article stored is the one of the first row met with
  // this code.
  auto [it, nuovo] = x.totali.try_emplace(riga.REC.CodArt);
  if (nuovo) {
    it->second.PCLAV = articolo;
    it->second.CODART = riga.REC.CodArt;
  }
  it->second.TOTQTA += riga.REC.QTA1;
}

// Opens the bill of a row and calls itself for each component, one level deeper; the products
// start at level 1. The quantity of the row is already the full need, not the need for one piece.
void EsplodiComponente(EsplosioneLavorazione& x, ARTC& riga, int livello) {
  const double Q = riga.REC.QTA1;
  if (livello > LivelloMassimoEsplosione || std::abs(Q) <= QuantitaNulla) return;
  ELEM* articolo = ArticoloDellaRiga(&riga);
  if (articolo == nullptr) return;
  CaricaDistintaArticolo(riga);
  // An article without a bill, or one below the level asked for, is itself a material. With
  // livelloMassimo 1 a product is opened and its components, at level 2, are all counted as they
  // are; a product without a bill is counted as its own material.
  if (ListaDistinta.empty() || x.livelloMassimo < livello) {
    AccumulaComponente(x, x.dettaglio, riga);
    return;
  }
  // Level 1 is left out because the products are what is to be made, so their own stock does not
  // reduce the explosion.
  if (x.usaGiacenza && livello >= 2) {
    // A sub-assembly is taken from its stock first; what the stock lacks is exploded.
    auto [it, nuova] = x.giacenze.try_emplace(articolo, 0.0);
    // The stock is read once for each article and then lowered here, so that later products find
    // only what the earlier ones left.
    if (nuova) it->second = GiacenzaArticolo(articolo);
    const double S = it->second;
    if (S > 0.0) {
      // With a stock of 4 and a need of 10, 4 pieces are counted as the sub-assembly itself and
      // the other 6 are exploded into materials. When the two are equal the rest is 0 and the
      // recursive call returns at once.
      if (S <= Q) {
        ARTC daMagazzino = riga;
        daMagazzino.REC.QTA1 = S;
        AccumulaComponente(x, false, daMagazzino);
        // Must be set before the recursive call, which looks up the same article at the same
        // level: finding 0 it goes on to the bill instead of taking the stock again.
        it->second = 0.0;
        ARTC resto = riga;
        resto.REC.QTA1 = Q - S;
        EsplodiComponente(x, resto, livello);
      } else {
        // The stock covers the whole need, so the bill stays closed: with a stock of 15 and a need
        // of 10 the row is counted whole and 5 remain for the next request.
        AccumulaComponente(x, x.dettaglio, riga);
        it->second = S - Q;
      }
      return;
    }
  }
  // The bill is taken over: the explosion of each component loads others into the list.
  std::vector<ArtcDbase> componenti;
  componenti.swap(ListaDistinta);
  for (const ArtcDbase& c : componenti) {
    ARTC figlio;
    figlio.REC.CodArt = c.Rec.CodArt;
    // The code stands in for the description until CompletaDettaglio reads the real one from the
    // registry.
    figlio.REC.DSCR = c.Rec.CodArt;
    // The waste is a percentage added to the need: 10 products with 2 pieces each and a waste of 5
    // give 1.05 * 10 * 2 = 21.
    figlio.REC.QTA1 = (1.0 + c.Rec.Sfrido / 100.0) * Q * c.Rec.Qta;
    // ecAnno carries the component's code number, which Celle puts in brackets before the
    // description.
    figlio.ecAnno = c.CodComp;
    // The second "|" field of the formula becomes the component's reference; the node keeps its
    // first 60 characters.
    figlio.Note_FE = c.Rec.Formula3.section(QLatin1Char('|'), 1, 1);
    if (c.PArtc != nullptr) MemorizzaArticolo(&figlio, c.PArtc);
    EsplodiComponente(x, figlio, livello + 1);
  }
}

// Restarts the stock left and the product numbering, but adds to the totals and nodes already in
// x, so the caller must pass an x without old results and with livelloMassimo set. A product's
// code can come back in upper case in righe, because the row itself is passed down.
void EsplodiProdotti(EsplosioneLavorazione& x, RigheDocumento& righe, bool usaGiacenza,
                     bool dettaglio) {
  x.usaGiacenza = usaGiacenza;
  x.dettaglio = dettaglio;
  if (usaGiacenza) x.giacenze.clear();
  x.numeroProdotto = 0;
  for (ARTC& riga : righe) {
    ELEM* articolo = ArticoloDellaRiga(&riga);
    // Products missing from the registry are skipped and take no number; RiempiDistintaLavorazione
    // lists them on its own.
    if (articolo == nullptr) continue;
    if (dettaglio) {
      ++x.numeroProdotto;
      NodoDettaglioLavorazione n;
      n.PCLAV = articolo;
      n.RecArt = riga;
      n.RecArt.Pasucc = n.RecArt.Paprec = nullptr;
      n.RecArt.REC.Ncolli = x.numeroProdotto;
      // The product's node is added before its explosion, so in x.nodi each product is followed by
      // its materials.
      n.PF = true;
      n.Rifer = riga.Note_FE.left(60);
      x.nodi.push_back(std::move(n));
    }
    EsplodiComponente(x, riga, 1);
  }
  SvuotaListaDistinta();
}

// Fills righe from the articles grid (fonte 1), the summary grid (3) or both (2), dropping what it
// held. The result tells whether some quantity read was not zero; it is settled before the stock
// is subtracted, so it can be true even when all rows end at 0.
bool PreparaRigheProduzione(RigheDocumento& righe, const platform::Griglia& articoli,
                            const platform::Griglia* riepilogo, bool maxProduzione, bool differenza,
                            int fonte, bool soloDifferenza, QString* titoloMax) {
  righe.Libera();
  bool tuttiUno = false;
  if (maxProduzione) {
    int conCodice = 0;
    // The count stops at 2, since it only matters whether there is more than one row with a code.
    // With a single one its quantity is taken as 1, so that CalcolaMaxProduzione gives pieces of
    // the article; with more, it gives how many times the whole order can be made.
    for (int r = 1; r < articoli.rowCount() && conCodice < 2; ++r)
      if (!articoli.Cella(ColPdCodice, r).trimmed().isEmpty()) ++conCodice;
    tuttiUno = conCodice < 2;
    if (titoloMax != nullptr)
      *titoloMax = tuttiUno ? QStringLiteral(" Max produzione dell'articolo ")
                            : QStringLiteral(" Max produzione dell'ordine ");
  }
  bool errore = false;
  bool nonZero = false;
  // When every quantity is taken as 1 the cell is not read at all, so an unreadable text there
  // raises no error.
  const auto quantita = [&](const QString& testo) {
    const double q =
        tuttiUno ? 1.0 : ConvertiRealeFlag(testo.trimmed(), CodFormatoQuantita, errore);
    if (std::abs(q) > QuantitaNulla) nonZero = true;
    return q;
  };
  if (fonte == 1 || fonte == 2) {
    const int ultima = UltimaRigaConCodiceProduzione(articoli);
    for (int r = 1; r <= ultima; ++r) {
      const QString codice = articoli.Cella(ColPdCodice, r).trimmed();
      if (codice.isEmpty()) continue;
      auto* riga = new ARTC;
      Rec_DettFatt2v& rec = riga->REC;
      rec.CodArt = codice;
      rec.DSCR = articoli.Cella(ColPdDescrizione, r).trimmed();
      rec.QTA1 = quantita(articoli.Cella(ColPdQuantita, r));
      rec.UM3 = articoli.Cella(ColPdUnita, r).trimmed();
      for (int k = 1; k <= NumColonneAggDoc; ++k)
        rec.ColAgg2[k] = articoli.Cella(ColPdPrimaAgg + k - 1, r).trimmed();
      std::int32_t* categorie[4] = {&rec.CodProd0, &rec.CodProd1, &rec.CodProd2, &rec.CodProd3};
      for (int k = 0; k < 4; ++k)
        *categorie[k] = NumeroIniziale(articoli.Cella(ColPdPrimaCategoria + k, r).trimmed());
      const QString distinta = articoli.Cella(ColPdDistinta, r).trimmed();
      if (!distinta.isEmpty()) {
        int secondo = 0;
        // The cell holds a pair of numbers: the first is returned and the second comes back
        // through the argument. An empty cell leaves both fields of the row untouched.
        rec.nRecDbase = DecodificaCoppiaNumeri(distinta, secondo);
        rec.RecInz3 = secondo;
      }
      righe.AccodaNodo(riga);
    }
  }
  if ((fonte == 2 || fonte == 3) && riepilogo != nullptr) {
    const platform::Griglia& g = *riepilogo;
    for (int r = 1; r < g.rowCount(); ++r) {
      // The column numbers used here are those MostraRiepilogo writes, so a change of layout must
      // be made in both places.
      const QString codice = CampoRiepilogo(g, 1, r);
      if (codice.isEmpty()) continue;
      auto* riga = new ARTC;
      Rec_DettFatt2v& rec = riga->REC;
      rec.CodArt = codice;
      rec.DSCR = CampoRiepilogo(g, 2, r);
      rec.QTA1 = quantita(g.Cella(4, r));
      rec.UM3 = CampoRiepilogo(g, 5, r);
      for (int k = 1; k <= NumColonneAggDoc; ++k) rec.ColAgg2[k] = CampoRiepilogo(g, 10 + k, r);
      // Four fields joined by "|": the reference, the product numbers, the unit weight and the
      // total weight.
      riga->Note_FE = CampoRiepilogo(g, 3, r) + QLatin1Char('|') + CampoRiepilogo(g, 6, r) +
                      QLatin1Char('|') + CampoRiepilogo(g, 23, r) + QLatin1Char('|') +
                      CampoRiepilogo(g, 24, r);
      righe.AccodaNodo(riga);
    }
  }
  // Only the missing part is to be produced: an order of 10 with 4 in stock becomes 6, and an
  // order of 4 with 10 in stock becomes 0 rather than negative. A negative stock raises the
  // quantity. Rows whose article is not in the registry keep theirs.
  if (!tuttiUno && soloDifferenza && differenza) {
    for (ARTC& riga : righe) {
      ELEM* articolo = ArticoloDellaRiga(&riga);
      if (articolo == nullptr) continue;
      riga.REC.QTA1 = std::max(0.0, riga.REC.QTA1 - GiacenzaArticolo(articolo));
    }
  }
  SegnalaDatiErrati(errore, QStringLiteral("Distinta di lavorazione"));
  return nonZero;
}

// Replaces the "$" marks of the template, or gives the node's own reference when the template is
// blank. "$PF/$RG" with product text "2" on row 7 gives "2/7". The work stops early once no "$" is
// left.
QString ComponiRiferimento(const NodoDettaglioLavorazione& nodo, int numeroRiga,
                           const QString& testoProdotto, const ContestoRiferimento& c) {
  if (c.modello.trimmed().isEmpty()) return nodo.Rifer;
  const Rec_DettFatt2v& r = nodo.RecArt.REC;
  QString t = c.modello;
  t.replace(QStringLiteral("$CO"), r.CodArt);
  t.replace(QStringLiteral("$DE"), r.DSCR);
  t.replace(QStringLiteral("$PF"), testoProdotto);
  t.replace(QStringLiteral("$RF"), nodo.Rifer);
  t.replace(QStringLiteral("$RG"), QString::number(numeroRiga));
  t.replace(QStringLiteral("$UM"), r.UM3);
  if (!t.contains(QLatin1Char('$'))) return t;
  // The position in the table is the column number, so "$C0" is the tenth column, "$CU" the
  // eleventh and "$CD" the twelfth. "$C0" ends with a zero and is distinct from "$CO", the article
  // code replaced above.
  static const char* const colonne[NumColonneAggDoc] = {"$C1", "$C2", "$C3", "$C4", "$C5", "$C6",
                                                        "$C7", "$C8", "$C9", "$C0", "$CU", "$CD"};
  for (int k = 1; k <= NumColonneAggDoc; ++k)
    t.replace(QLatin1String(colonne[k - 1]), r.ColAgg2[k]);
  if (!t.contains(QLatin1Char('$'))) return t;
  // A list that is empty or too short, as when there is no document, gives empty text instead of
  // an access out of range.
  const auto dato = [&](int i) {
    return i < c.datiDocumento.size() ? c.datiDocumento[i] : QString();
  };
  // The order must match the first six fields that DatiDocumentoProduzione writes; the answers
  // follow from index 6, so "$T01" reads dato(6), and the last date comes after them.
  static const char* const documento[6] = {"$NP", "$ND", "$DD", "$TD", "$NM", "$CT"};
  for (int i = 0; i < 6; ++i) t.replace(QLatin1String(documento[i]), dato(i));
  for (int k = 1; k <= NumDomandeDoc; ++k)
    t.replace(QStringLiteral("$T%1").arg(k, 2, 10, QLatin1Char('0')), dato(5 + k));
  t.replace(QStringLiteral("$DC"), dato(6 + NumDomandeDoc));
  return t;
}

// Joins the document's data in the fixed order that ComponiRiferimento reads by position. A
// missing value still takes its place as an empty field.
QString DatiDocumentoProduzione(const Rec_TestFatt2v& t, std::int32_t numeroDoc,
                                const QString& numeroStampa) {
  const auto data = [](int g, int m, int a) {
    // A date never filled in gives empty text rather than "00/00/0000".
    if (g == 0 && m == 0 && a == 0) return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(g, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(a, 4, 10, QLatin1Char('0'));
  };
  QStringList campi;
  campi << QString::number(numeroDoc) << numeroStampa.trimmed() << data(t.DGG, t.DMM, t.DAA)
        << t.NomeDoc.trimmed()
        << (t.DestFattNom1.trimmed() + QLatin1Char(' ') + t.DestFattNom2.trimmed()).trimmed()
        << t.DestFattCit.trimmed();
  for (int k = 1; k <= NumDomandeDoc; ++k)
    campi << QString(t.RISPOSTE3[k]).remove(QLatin1Char('|')).trimmed();
  campi << data(t.RgG, t.RgM, t.RgA);
  // A "|" inside a value would shift all the fields after it, so it is removed before joining.
  for (QString& c : campi) c.remove(QLatin1Char('|'));
  return campi.join(QLatin1Char('|'));
}

// The scarcest material sets the limit: the lowest ratio of stock to need among the totals. With
// stock 10 for a need of 4 and stock 9 for a need of 3 the ratios are 2.5 and 3, so the answer is
// 2 and the first article is named.
MaxProduzione CalcolaMaxProduzione(const EsplosioneLavorazione& x) {
  MaxProduzione m;
  if (x.totali.empty()) {
    m.quantita = QStringLiteral("-");
    return m;
  }
  // Starting value above real ratios; it remains the result when no article in the totals sets a
  // limit.
  double massimo = 10000000000.0;
  QString corto;
  for (const auto& [codice, n] : x.totali) {
    // Nothing can go below 0, so the first article found without stock is the one named.
    if (massimo <= 0.0) break;
    if (n.PCLAV == nullptr) continue;
    const double E = GiacenzaArticolo(n.PCLAV);
    if (E <= 0.0) {
      massimo = 0.0;
      corto = codice;
    } else if (n.TOTQTA > 0.0 && E / n.TOTQTA < massimo) {
      massimo = E / n.TOTQTA;
      corto = codice;
    }
  }
  corto = corto.trimmed();
  if (!corto.isEmpty())
    m.articolo = corto.size() <= 15 ? QStringLiteral("Art. Insuff. ") + corto : corto;
  // Rounds down, with a small tolerance for division errors: 2.5 becomes 2.0001 and gives 2, while
  // 3 becomes 2.5001 and still gives 3.
  m.quantita = FormattaNumero(0, false, std::round(massimo - 0.4999));
  return m;
}

// The position of a title is the column number used by RiempiDistintaLavorazione and
// PreparaRigheOrdine. The extra columns start at 12 and the two weights close the row at 24 and
// 25.
QStringList TitoliDistintaLavorazione() {
  QStringList t = {QString(),
                   QStringLiteral("Codice"),
                   QStringLiteral("Descrizione"),
                   QStringLiteral("Esistono"),
                   QStringLiteral("Servono"),
                   QStringLiteral("Restano"),
                   QStringLiteral("Ordinare"),
                   QStringLiteral("U.M."),
                   QStringLiteral("Cod.For."),
                   QStringLiteral("Fornitori"),
                   QStringLiteral("Costo Ultimo"),
                   QStringLiteral("Rif.Doc.")};
  for (int k = 1; k <= NumColonneAggDoc; ++k) t << NomeColonnaAgg[k];
  t << QStringLiteral("Peso") << QStringLiteral("Tot.Peso");
  return t;
}

namespace {

// The two layouts differ only up to column 6: colonna1 is column 1 in the explosion and column 6
// in the summary. From the cost in column 7 onwards they coincide.
QStringList TitoliRisultato(const QString& colonna1, bool esplosione) {
  QStringList t;
  if (esplosione)
    t = {QStringLiteral("N."),          colonna1,
         QStringLiteral("Codice"),      QStringLiteral("Descrizione"),
         QStringLiteral("Riferimento"), QStringLiteral("Quantità"),
         QStringLiteral("UM"),          QStringLiteral("Costo"),
         QStringLiteral("Importo"),     QStringLiteral("IVA"),
         QStringLiteral("Rif.Doc.")};
  else
    t = {QStringLiteral("N."),
         QStringLiteral("Codice"),
         QStringLiteral("Descrizione"),
         QStringLiteral("Riferimento"),
         QStringLiteral("Quantità"),
         QStringLiteral("UM"),
         colonna1,
         QStringLiteral("Costo"),
         QStringLiteral("Importo"),
         QStringLiteral("IVA"),
         QStringLiteral("Rif.Doc.")};
  for (int k = 1; k <= NumColonneAggDoc; ++k) t << NomeColonnaAgg[k];
  t << QStringLiteral("Peso") << QStringLiteral("Tot.Peso");
  return t;
}

void ImpostaTitoli(platform::Griglia& g, const QStringList& titoli) {
  for (int c = 0; c < titoli.size() && c < g.columnCount(); ++c) g.ImpostaCella(c, 0, titoli[c]);
}

void SvuotaGriglia(platform::Griglia& g, int colonne, int righe) {
  g.setColumnCount(colonne);
  // Shrinking to the heading first discards the old data rows, so the new ones start without their
  // texts. At least one data row is kept even when there are no results.
  g.setRowCount(1);
  g.setRowCount(std::max(2, righe));
}

// The pack division of a quantity text.
QString Confezioni(const QString& testo, double pezzi, bool decimali) {
  // A blank cell stays blank: of the remaining and to-order columns one is empty, and a 0 there
  // would look like a result.
  if (testo.trimmed().isEmpty()) return testo;
  const double v = ConvertiReale(testo, CodFormatoQuantita) / pezzi;
  if (decimali) return Quantita(v);
  // Rounds up to whole packs: 25 pieces in packs of 10 give 2.5 + 0.499999, hence 3, while 20
  // pieces give 2.499999, hence 2.
  return FormattaNumero(CodFormatoQuantita, false, std::round(v + 0.499999));
}

}  // namespace

QStringList TitoliEsplosione() {
  return TitoliRisultato(QStringLiteral("P.Finito"), true);
}

QStringList TitoliRiepilogo() {
  return TitoliRisultato(QStringLiteral("Rif. PF"), false);
}

// Writes one row for each article with its stock, its need and the difference. The result is true
// when at least one exploded article needs more than its stock; the unregistered articles listed
// first do not affect it.
bool RiempiDistintaLavorazione(platform::Griglia& g, const EsplosioneLavorazione& x,
                               const RigheDocumento& righe, bool confezioni, bool decimali) {
  platform::AggiornamentoGriglia blocco(g);
  SvuotaGriglia(g, NumColonneDistintaLav, static_cast<int>(x.totali.size()) + righe.Conta() + 2);
  ImpostaTitoli(g, TitoliDistintaLavorazione());
  const int formatoPeso = FormatoPesoDistinta();
  bool daOrdinare = false;
  int r = 0;
  const auto riga = [&]() {
    ++r;
    if (r >= g.rowCount()) g.setRowCount(g.rowCount() + 10);
    return r;
  };
  // The articles to produce that the registry does not hold: listed, not exploded.
  for (const ARTC& a : righe) {
    // The lookup takes a row it may change, while righe is read only, so it works on a copy.
    ARTC copia = a;
    if (ArticoloDellaRiga(&copia) != nullptr) continue;
    const int n = riga();
    g.ImpostaCella(1, n, a.REC.CodArt);
    g.ImpostaCella(2, n, a.REC.DSCR);
    g.ImpostaCella(4, n, Quantita(a.REC.QTA1));
    g.ImpostaCella(7, n, a.REC.UM3);
    g.ImpostaCella(11, n, RifDocProduzione);
    for (int k = 1; k <= NumColonneAggDoc; ++k) g.ImpostaCella(11 + k, n, a.REC.ColAgg2[k]);
  }
  for (const auto& [codice, t] : x.totali) {
    if (t.PCLAV == nullptr) continue;
    const ELEM* e = t.PCLAV;
    const int n = riga();
    const double E = GiacenzaArticolo(e);
    const double N = t.TOTQTA;
    g.ImpostaCella(1, n, TestoCampoArticolo(e, 1));
    g.ImpostaCella(2, n, TestoCampoArticolo(e, 3));
    g.ImpostaCella(3, n, Quantita(E));
    g.ImpostaCella(4, n, Quantita(N));
    // Only one of the two columns is filled: stock 10 and need 4 leave 6 in column 5, stock 3 and
    // need 8 put 5 in column 6. An exact match shows 0 as remaining and nothing to order.
    if (E - N >= 0.0) {
      g.ImpostaCella(5, n, Quantita(E - N));
    } else {
      g.ImpostaCella(6, n, Quantita(N - E));
      daOrdinare = true;
    }
    g.ImpostaCella(7, n, TestoCampoArticolo(e, 4));
    g.ImpostaCella(8, n, TestoCampoArticolo(e, 14));
    g.ImpostaCella(9, n, TestoCampoArticolo(e, 23));
    g.ImpostaCella(10, n, TestoCampoArticolo(e, 28));
    g.ImpostaCella(11, n, RifDocProduzione);
    for (int k = 1; k <= NumColonneAggDoc; ++k)
      g.ImpostaCella(11 + k, n, TestoCampoArticolo(e, CampoArticoloColonnaAgg(k)));
    const double peso = NumeroCampo(e, 48, formatoPeso);
    g.ImpostaCella(24, n, TestoCampoArticolo(e, 48));
    g.ImpostaCella(25, n, FormattaNumero(formatoPeso, true, N * peso));
    if (confezioni) {
      const double F = NumeroCampo(e, 42, CodFormatoQuantita);
      if (F > 0.0) {
        // Stock, need, remainder and order pass from pieces to packs, and the cost is multiplied
        // to match: with 12 pieces a pack, a need of 30 becomes 3 packs when decimals are off, and
        // a cost of 2 becomes 24. The weights are still worked out on the pieces.
        for (int c = 3; c <= 6; ++c) g.ImpostaCella(c, n, Confezioni(g.Cella(c, n), F, decimali));
        g.ImpostaCella(
            10, n, FormattaNumero(CodFormatoCosti, true, NumeroCampo(e, 28, CodFormatoCosti) * F));
      }
    }
  }
  return daOrdinare;
}

// Adds the registry data that the explosion leaves out. The cost is read in the price format of
// x.tipoDoc, which must be set beforehand.
void CompletaDettaglio(EsplosioneLavorazione& x) {
  const int formatoPeso = FormatoPesoDistinta();
  const int formatoPrezzo = FormatoPrezzo(x.tipoDoc);
  for (NodoDettaglioLavorazione& n : x.nodi) {
    const ELEM* e = n.PCLAV;
    if (e == nullptr) continue;
    Rec_DettFatt2v& r = n.RecArt.REC;
    // A product keeps the description and extra columns of its own row, which may differ from the
    // registry; a component has only its code as description until here.
    if (!n.PF) {
      r.DSCR = TestoCampoArticolo(e, 3);
      for (int k = 1; k <= NumColonneAggDoc; ++k)
        r.ColAgg2[k] = TestoCampoArticolo(e, CampoArticoloColonnaAgg(k));
      n.Peso = NumeroCampo(e, 48, formatoPeso);
    }
    r.IVA3 = ValoreCampoArticolo(e, 5);
    r.UM3 = TestoCampoArticolo(e, 4);
    r.CstUlt = NumeroCampo(e, 28, formatoPrezzo);
  }
}

namespace {

// The cells common to the explosion and summary rows, from the code column on.
struct CelleNodo {
  QString descrizione;
  QString costo;
  QString importo;
  QString iva;
};

CelleNodo Celle(const NodoDettaglioLavorazione& n, double quantita, bool esplosione, int tipoDoc) {
  const Rec_DettFatt2v& r = n.RecArt.REC;
  CelleNodo c;
  c.descrizione = r.DSCR;
  // The number in brackets appears only in the explosion and with the reserved commands on: for a
  // product it comes from the article, for a component from the bill row.
  if (esplosione && ComandiRiservatiOk)
    c.descrizione =
        QLatin1Char('[') +
        QString::number(n.PF ? (n.PCLAV != nullptr ? n.PCLAV->CodiceInt : 0) : n.RecArt.ecAnno) +
        QStringLiteral("] ") + c.descrizione;
  c.costo = FormattaNumero(FormatoPrezzo(tipoDoc), true, r.CstUlt);
  c.importo = FormattaNumero(CodFormatoImportiGenerici, true, r.CstUlt * quantita);
  c.iva = n.PCLAV != nullptr ? TestoCampoArticolo(n.PCLAV, 5) : QString();
  return c;
}

}  // namespace

// Writes a row for each node, products included, and returns the costs of products and materials
// apart; the weight sums the materials only.
TotaliEsplosione MostraEsplosione(platform::Griglia& g, const EsplosioneLavorazione& x,
                                  const ContestoRiferimento& c) {
  platform::AggiornamentoGriglia blocco(g);
  SvuotaGriglia(g, NumColonneEsplosione, static_cast<int>(x.nodi.size()) + 1);
  ImpostaTitoli(g, TitoliEsplosione());
  const int formatoPeso = FormatoPesoDistinta();
  TotaliEsplosione t;
  int r = 0;
  for (const NodoDettaglioLavorazione& n : x.nodi) {
    ++r;
    const Rec_DettFatt2v& rec = n.RecArt.REC;
    // Passing through the text rounds the quantity to the decimals shown, so that the amount
    // agrees with the quantity the user reads.
    const double q = ConvertiReale(Quantita(rec.QTA1), CodFormatoQuantita);
    const QString prodotto = n.PF ? QStringLiteral(" PF ---> ") + QString::number(rec.Ncolli)
                                  : QString::number(rec.Ncolli);
    const CelleNodo celle = Celle(n, q, true, x.tipoDoc);
    g.ImpostaCella(0, r, QString::number(r));
    g.ImpostaCella(1, r, prodotto);
    g.ImpostaCella(2, r, rec.CodArt);
    g.ImpostaCella(3, r, celle.descrizione);
    g.ImpostaCella(4, r, ComponiRiferimento(n, r, prodotto, c));
    g.ImpostaCella(5, r, Quantita(q));
    g.ImpostaCella(6, r, rec.UM3);
    g.ImpostaCella(7, r, celle.costo);
    g.ImpostaCella(8, r, celle.importo);
    g.ImpostaCella(9, r, celle.iva);
    g.ImpostaCella(10, r, RifDocProduzione);
    for (int k = 1; k <= NumColonneAggDoc; ++k) g.ImpostaCella(10 + k, r, rec.ColAgg2[k]);
    // Read back from the formatted cell, so the totals are the sum of the amounts shown, not of
    // the unrounded ones.
    const double importo = ConvertiReale(celle.importo, CodFormatoImportiGenerici);
    if (n.PF) {
      t.costoProdotti += importo;
    } else {
      t.costoMateriali += importo;
      g.ImpostaCella(23, r, FormattaNumero(formatoPeso, true, n.Peso));
      g.ImpostaCella(24, r, FormattaNumero(formatoPeso, true, n.Peso * q));
      t.peso += n.Peso * q;
    }
  }
  return t;
}

// Marks the nodes the summary shows and, if asked, merges those with the same code and reference.
// Quantities are summed inside the nodes themselves, so the explosion must be shown before this,
// and grouping again needs freshly exploded nodes.
void RaggruppaRiepilogo(EsplosioneLavorazione& x, bool raggruppa) {
  for (NodoDettaglioLavorazione& n : x.nodi) {
    n.Valido = !n.PF;
    n.sNumPF = QString::number(n.RecArt.REC.Ncolli);
  }
  if (!raggruppa) return;
  // Walked from the node added last: an earlier equal node is merged into a later one, so
  // the product numbers read in ascending order ("1-2-3").
  for (std::size_t i = x.nodi.size(); i-- > 0;) {
    NodoDettaglioLavorazione& X = x.nodi[i];
    if (!X.Valido) continue;
    for (std::size_t j = i; j-- > 0;) {
      NodoDettaglioLavorazione& Y = x.nodi[j];
      if (!Y.Valido || Y.RecArt.REC.CodArt != X.RecArt.REC.CodArt || Y.Rifer != X.Rifer) continue;
      // With 2, 3 and 1 pieces for products 1, 2 and 3, the last node first becomes 4 with "2-3",
      // then 6 with "1-2-3".
      X.RecArt.REC.QTA1 += Y.RecArt.REC.QTA1;
      X.sNumPF = Y.sNumPF + QLatin1Char('-') + X.sNumPF;
      Y.Valido = false;
    }
  }
}

void MostraRiepilogo(platform::Griglia& g, const EsplosioneLavorazione& x,
                     const ContestoRiferimento& c) {
  platform::AggiornamentoGriglia blocco(g);
  // Counted first because products and merged nodes take no row in the grid.
  const auto validi = std::count_if(x.nodi.begin(), x.nodi.end(),
                                    [](const NodoDettaglioLavorazione& n) { return n.Valido; });
  SvuotaGriglia(g, NumColonneRiepilogo, static_cast<int>(validi) + 1);
  ImpostaTitoli(g, TitoliRiepilogo());
  const int formatoPeso = FormatoPesoDistinta();
  int r = 0;
  for (const NodoDettaglioLavorazione& n : x.nodi) {
    if (!n.Valido) continue;
    ++r;
    const Rec_DettFatt2v& rec = n.RecArt.REC;
    const double q = ConvertiReale(Quantita(rec.QTA1), CodFormatoQuantita);
    const CelleNodo celle = Celle(n, q, false, x.tipoDoc);
    g.ImpostaCella(0, r, QString::number(r));
    g.ImpostaCella(1, r, rec.CodArt);
    g.ImpostaCella(2, r, celle.descrizione);
    // The row number passed is the one in the summary, and the product text can be a joined list
    // such as "1-2".
    g.ImpostaCella(3, r, ComponiRiferimento(n, r, n.sNumPF, c));
    g.ImpostaCella(4, r, Quantita(q));
    g.ImpostaCella(5, r, rec.UM3);
    g.ImpostaCella(6, r, n.sNumPF);
    g.ImpostaCella(7, r, celle.costo);
    g.ImpostaCella(8, r, celle.importo);
    g.ImpostaCella(9, r, celle.iva);
    g.ImpostaCella(10, r, RifDocProduzione);
    for (int k = 1; k <= NumColonneAggDoc; ++k) g.ImpostaCella(10 + k, r, rec.ColAgg2[k]);
    g.ImpostaCella(23, r, FormattaNumero(formatoPeso, true, n.Peso));
    g.ImpostaCella(24, r, FormattaNumero(formatoPeso, true, n.Peso * q));
  }
}

// Builds the rows of an order from the work bill grid, taking the whole need (column 4) or only
// what is missing (column 6). The cells are read as shown, so a bill displayed in packs gives
// quantities and costs in packs.
RigheDocumento PreparaRigheOrdine(const platform::Griglia& distinta, bool servono) {
  RigheDocumento righe;
  const int colonna = servono ? 4 : 6;
  for (int r = 1; r < distinta.rowCount(); ++r) {
    const QString codice = distinta.Cella(1, r).trimmed();
    const QString testo = distinta.Cella(colonna, r).trimmed();
    if (testo.isEmpty()) continue;
    const double q = ConvertiReale(testo, CodFormatoQuantita);
    // Leaves out negative quantities too, not only those close to zero.
    if (q < 0.0001) continue;
    auto* riga = new ARTC;
    Rec_DettFatt2v& rec = riga->REC;
    rec.CodArt = codice;
    rec.DSCR = distinta.Cella(2, r).trimmed();
    rec.QTA1 = q;
    rec.UM3 = distinta.Cella(7, r).trimmed();
    for (int k = 1; k <= NumColonneAggDoc; ++k)
      rec.ColAgg2[k] = distinta.Cella(11 + k, r).trimmed();
    rec.CstUlt = rec.PRZ = ConvertiReale(distinta.Cella(10, r), CodFormatoCosti);
    righe.AccodaNodo(riga);
    // An article the registry does not hold stays in the order with the data of the grid; only the
    // VAT and the categories are not filled in.
    if (ELEM* e = codice.isEmpty() ? nullptr : ArticoloDellaRiga(riga)) {
      rec.IVA3 = ValoreCampoArticolo(e, 5);
      rec.CodProd0 = NumeroIniziale(TestoCampoArticolo(e, 16));
      rec.CodProd1 = NumeroIniziale(TestoCampoArticolo(e, 17));
      rec.CodProd2 = NumeroIniziale(TestoCampoArticolo(e, 18));
      rec.CodProd3 = NumeroIniziale(TestoCampoArticolo(e, 19));
    }
  }
  return righe;
}

// Searches from the bottom, so blank rows in between do not matter; 0, the heading row, means
// there are no results. The code is in column 2 of the explosion and column 1 of the summary.
int UltimaRigaRisultato(const platform::Griglia& g, int colonnaCodice) {
  for (int r = g.rowCount() - 1; r >= 1; --r)
    if (!g.Cella(colonnaCodice, r).trimmed().isEmpty()) return r;
  return 0;
}

}  // namespace qo
