/*
 * Turns what is typed or picked in the sale grid into complete rows. A confirmed cell is
 * completed, reformatted and handled according to its logical column; a typed code leads to an
 * article lookup, whose result fills the row before RicalcolaRiga works out the amount. The
 * current article is shared state: ChiaveArticolo and ElementoArticolo must be set before prices
 * and defaults are asked for, since those functions read them. CellaMemorizzata keeps the text of
 * the cell the cursor stands on, and a difference from it is what makes leaving the cell commit
 * it.
 */
#include "retail/sale/sale_entry.h"

#include "document_lines/entry/price_table.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/grid_helpers.h"
#include "registry/values/article_prices.h"
#include "registry/values/preset_values.h"
#include "registry/values/value_checks.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_window.h"
#include "retail/sale/sale_window.h"
#include "warehouse/document_stock_services.h"
#include "warehouse/goods_settings/article_row_cells.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/journal_search/journal_search.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

namespace qo {

namespace {

// A field of the current article (ChiaveArticolo), trimmed.
QString CampoArticoloVendita(const FinestraVendita& f, int numero) {
  return LeggiCampoNumPulito(ArchivioArticoli, REC_254{f.Finestra().ChiaveArticolo}, numero)
      .trimmed();
}

// The logical column (1..25) shown at a grid column; 0 for none. When two share a grid
// column, the later one is the one written last, hence the one the cell shows.
int LogicaDiColonnaVendita(const FinestraVendita& f, int colonna) {
  return f.Righe().Logica(colonna);
}

QString CellaVendita_(FinestraVendita& f, int k, int riga) {
  return f.Righe().Campo(k, riga);
}

void ScriviCellaVendita(FinestraVendita& f, int k, int riga, const QString& testo) {
  f.Righe().ImpostaCampo(k, riga, testo);
}

// Decides which confirmed columns make ConfermaCella recalculate the row. The open-ended last test
// relies on the additional columns having the highest numbers.
bool ColonnaNumericaVendita(int k) {
  return k == KvQuantita || k == KvSconto || k == KvPrezzo || k == KvIva || k == KvImporto ||
         k >= KvAggiuntiva1;
}

// The value of a cell put into a formula: "." and blanks removed, "0" when blank.
QString SostituisciInFormulaVendita(const QString& formula, const QString& segnaposto,
                                    const QString& valore) {
  // A cell showing "1.250,50" enters the formula as "1250,50", without the thousands separator. A
  // blank becomes 0 so that no operator is left without its operand.
  QString v = valore;
  v.remove(QLatin1Char('.'));
  v.remove(QLatin1Char(' '));
  if (v.isEmpty()) v = QStringLiteral("0");
  QString risultato = formula;
  return risultato.replace(segnaposto, v);
}

// An additional column's formula with the row's values in place of the placeholders, then
// evaluated and formatted; "0/0" and "0" give an empty cell.
QString ValutaFormulaRigaVendita(FinestraVendita& f, const QString& formula, int codice, int r,
                                 bool& errore) {
  auto cella = [&](int k) { return CellaVendita_(f, k, r); };
  QString s = formula;
  s = SostituisciInFormulaVendita(s, QStringLiteral("$SC"), ScontoEquivalente(cella(KvSconto)));
  s = SostituisciInFormulaVendita(s, QStringLiteral("$PR"), cella(KvPrezzo));
  s = SostituisciInFormulaVendita(s, QStringLiteral("$IM"), cella(KvImporto));
  // A VAT cell containing "-" counts as 0, so the sign cannot be taken for a subtraction in the
  // formula.
  s = SostituisciInFormulaVendita(
      s, QStringLiteral("$IV"),
      cella(KvIva).contains(QLatin1Char('-')) ? QStringLiteral("0") : cella(KvIva));
  s = SostituisciInFormulaVendita(s, QStringLiteral("$CS"), TestoCostoRiga(f, cella(KvCosto)));
  const char* categorie[] = {"$CM", "$CA", "$CB", "$CC"};
  for (int i = 0; i < 4; ++i)
    s = SostituisciInFormulaVendita(s, QLatin1String(categorie[i]),
                                    CifreIniziali(cella(KvCategoria1 + i)));
  s = SostituisciInFormulaVendita(s, QStringLiteral("$NC"), QStringLiteral("1"));
  // $PC is the row's position among the rows that have a code: with codes on rows 1 and 3 only,
  // row 3 gives 2. A row without a code passes a blank, which becomes 0. The test avoids walking
  // the rows for formulas that do not use it.
  if (s.contains(QStringLiteral("$PC"))) {
    QString numero;
    if (!cella(KvCodice).trimmed().isEmpty()) {
      int n = 0;
      for (int i = 1; i <= r; ++i)
        if (!CellaVendita_(f, KvCodice, i).trimmed().isEmpty()) ++n;
      numero = QString::number(n);
    }
    s = SostituisciInFormulaVendita(s, QStringLiteral("$PC"), numero);
  }
  // These cells are read as they stand. RicalcolaRiga evaluates the columns from 1 to 12, so a
  // formula in column 5 sees the new result of column 4 but the earlier content of column 6.
  for (int i = 1; i <= 12; ++i)
    s = SostituisciInFormulaVendita(s, SegnapostoColonnaPrezzo(i), cella(KvAggiuntiva1 + i - 1));
  s = SostituisciInFormulaVendita(s, QStringLiteral("$QT"), cella(KvQuantita));
  const QString t = s.trimmed();
  if (t == QLatin1String("0/0") || t == QLatin1String("0")) return QString();
  // With format 0 the text is returned with its values filled in, but neither evaluated nor
  // formatted.
  if (codice == 0) return s;
  return FormattaNumero(codice, true, ConvertiRealeFlag(t, codice, errore));
}

// The unit price of the quantity in the current article's price table (the article's own
// table with "Tabella unica per ogni articolo", else the one its field names); empty when no
// table gives one.
QString PrezzoTabellaVendita(FinestraVendita& f, const QString& quantita) {
  StatoFinestraVendita& s = f.Finestra();
  if (!TabellaPrezziQtaOk || ArchivioArticoli == nullptr) return QString();
  int numero = 0;
  // With a single table per article, the article's own CodiceInt is the table number. Otherwise
  // the number is read from an article field, and text that is no number gives 0, which means no
  // table.
  if (TabellaPrezziUnicaOk) {
    if (s.ElementoArticolo != nullptr) numero = s.ElementoArticolo->CodiceInt;
  } else {
    // The archive may name the field that holds the table number; field 72 is used when it names
    // none.
    const int campo = ArchivioArticoli->DAT.iNcTabPrz > 0 ? ArchivioArticoli->DAT.iNcTabPrz : 72;
    numero = CampoArticoloVendita(f, campo).toInt();
  }
  if (numero <= 0) return QString();
  const double prezzo =
      TabellaPrezzi(numero, CampoArticoloVendita(f, 1), CampoArticoloVendita(f, 3), 2, 0.0, 0.0,
                    ConvertiReale(quantita, CodFormatoQuantita));
  // TabellaPrezziTrovata is a global that speaks of the call just made. A price of zero counts as
  // no price, so the callers fall back on the list price or keep the old one.
  if (!TabellaPrezziTrovata || !DiversoDaZero(prezzo)) return QString();
  return FormattaNumero(CodFormatoPrezzi, true, prezzo);
}

// The selected articles into the rows from the current one. soloCorrente: the archive's
// current element is known to be its only selected one (the article of a read code, which
// CercaArticoloLetto leaves as the only one marked), so the rest of the list is not walked
// for further selected ones.
void InserisciArticoliDa(FinestraVendita& f, bool soloCorrente);

}  // namespace

// --- Committing cells.

void ConfermaCella(FinestraVendita& f, int colonna, int riga) {
  StatoFinestraVendita& s = f.Finestra();
  if (!s.FinestraAttiva) return;
  RigheVendita& righe = f.Righe();
  if (riga < 1 || colonna < 1 || riga >= righe.NumeroRighe()) return;
  // "+" and "++" typed in the cell completed from the rows ("++" alone names the titles' row,
  // whose texts are only worked out when asked for).
  RigheConTitoliVendita conTitoli(righe, righe.Cella(colonna, riga).contains(QLatin1String("++"))
                                             ? f.TitoliColonne()
                                             : std::array<QString, NumColonneVendita>());
  CompletaCellaIndicata(conTitoli, colonna, riga, 1);
  // Read after the completion, so the branches below work on the completed text and not on the
  // typed "+".
  const QString testo = righe.Cella(colonna, riga);
  const int k = LogicaDiColonnaVendita(f, colonna);
  auto riformatta = [&](int codice) {
    QString r;
    RiformattaNumeroAvvisa(testo, codice, r);
    righe.ImpostaCella(colonna, riga, r);
  };
  switch (k) {
    case KvCodice:
      s.RigaInfo = 0;
      // Set before the lookup, because InserisciArticoliDa may raise it to 2 to make Enter jump
      // over the description.
      s.SaltoDescrizione = 1;
      // A code typed on a row that already has a description is left as typed.
      if (CellaVendita_(f, KvDescrizione, riga).trimmed().isEmpty()) ElaboraCodiceLetto(f, testo);
      break;
    case KvDescrizione:
      if (const OpzioniVendita o = f.LeggiOpzioni();
          o.RicercaDescrizione && CellaVendita_(f, KvCodice, riga).trimmed().isEmpty() &&
          !testo.trimmed().isEmpty() && ArchivioArticoli != nullptr) {
        // Emptied first, so that a non-null element afterwards can only come from this selection.
        ArchivioArticoli->PElemtr = nullptr;
        if (SelezionaElementoCodice(ArchivioArticoli, testo.trimmed(), false, o.SoloQtaPositiva) &&
            ArchivioArticoli->PElemtr != nullptr)
          InserisciArticoliSelezionati(f);
      }
      break;
    case KvQuantita:
      riformatta(CodFormatoQuantita);
      // Runs after the reformatting because it reads the quantity back from the cell.
      if (ParametriEditor.ModoSconto == 4) ScontoPerQuantita(f, riga);
      // Prices by quantity: the table's price for the new quantity, the old price otherwise.
      if (TabellaPrezziQtaOk &&
          !(f.Stato().ListinoAttivo == 7 && ParametriEditor.ModoSconto != 3)) {
        // The row's article is made current before its table is consulted. List 7 is kept out as
        // in PrezzoArticoloRiga; with ModoSconto 3 the active number only picks a word in an
        // article field, so 7 is no obstacle there.
        if (ELEM* e = CercaArticoloCodice(CellaVendita_(f, KvCodice, riga).trimmed(), 1)) {
          s.ElementoArticolo = e;
          s.ChiaveArticolo = TestoElemento(e);
          const QString prezzo = PrezzoTabellaVendita(f, righe.Cella(colonna, riga));
          if (!prezzo.isEmpty()) ScriviCellaVendita(f, KvPrezzo, riga, prezzo);
        }
      }
      break;
    case KvPrezzo:
      riformatta(CodFormatoPrezzi);
      break;
    case KvIva:
      riformatta(CodFormatoIva);
      break;
    case KvCosto:
      if (s.CostoVisibile) riformatta(CodFormatoCosti);
      break;
    case KvImporto:
      ImportoModificato(f, riga);
      break;
    case KvUm:
      righe.ImpostaCella(colonna, riga, ApplicaTrasformazione(testo).trimmed());
      break;
    default:
      if (k >= KvCategoria1 && k <= KvCategoria4) {
        righe.ImpostaCella(colonna, riga,
                           CategoriaNumNomeDaTesto(
                               TipiCategoriaColonneVendita[std::size_t(k - KvCategoria1)], testo));
      } else if (k >= KvAggiuntiva1 && k <= KvAggiuntiva12) {
        // The settings for the additional columns are indexed from 1, hence the + 1: the third
        // column reads element 3.
        const int formato = ParametriEditor.ArrotondColAgg[std::size_t(k - KvAggiuntiva1 + 1)];
        if (formato > 0 && !testo.trimmed().isEmpty()) riformatta(formato);
      }
      break;
  }
  // The amount is left out because ImportoModificato has already recalculated the row.
  if (ColonnaNumericaVendita(k) && k != KvImporto) RicalcolaRiga(f, riga);
  if (k == KvQuantita || k == KvSconto || k == KvIva || k == KvPrezzo || k == KvImporto)
    s.RigaInfo = 0;
}

// Commits the cell being left, but only if its text differs from what it was when the cursor came
// to it. The flag stops the function from entering itself again when the cursor is moved during
// the commit.
void CambioCellaVendita(FinestraVendita& f) {
  StatoFinestraVendita& s = f.Finestra();
  if (s.CambioCellaInCorso) return;
  const RigheVendita& righe = f.Righe();
  CellaVendita& m = s.CellaMemorizzata;
  if (m.colonna >= 1 && m.riga >= 1 && m.riga < righe.NumeroRighe() &&
      righe.Cella(m.colonna, m.riga) != m.testo) {
    // The remembered cell is committed with the cursor on it; then the cursor goes back.
    s.CambioCellaInCorso = true;
    const int riga = f.RigaCorrente();
    const int colonna = f.ColonnaCorrente();
    // The cursor really has to be there: an article found from a typed code is inserted at the
    // cursor's row, not at the row passed to ConfermaCella.
    f.SpostaCursore(m.riga, m.colonna);
    ConfermaCella(f, m.colonna, m.riga);
    if (riga >= 1) f.SpostaCursore(riga, colonna);
    s.CambioCellaInCorso = false;
  }
  RicordaCellaCorrenteVendita(f);
}

void RicordaCellaCorrenteVendita(FinestraVendita& f) {
  const int colonna = f.ColonnaCorrente();
  const int riga = f.RigaCorrente();
  // The column comes first here, whereas SpostaCursore takes the row first.
  f.Finestra().CellaMemorizzata = {colonna, riga, f.Righe().Cella(colonna, riga)};
}

// Commits the cell under the cursor even if its text has not changed, unlike CambioCellaVendita.
// Commands that read the whole sale call it first.
void ConfermaCellaAttivaVendita(FinestraVendita& f) {
  StatoFinestraVendita& s = f.Finestra();
  s.CellaMemorizzata = {};
  s.CambioCellaInCorso = true;
  ConfermaCella(f, f.ColonnaCorrente(), f.RigaCorrente());
  s.CambioCellaInCorso = false;
  // The cell as it now stands is the one remembered, so that a click elsewhere does not commit
  // it a second time.
  RicordaCellaCorrenteVendita(f);
}

// Works out where Enter leads. With code, description and quantity in columns 1, 2 and 3 and
// typing up to column 3, Enter on the code goes to column 2, or straight to 3 when
// saltoDescrizione is 2.
CellaCursoreVendita CellaDopoInvioVendita(const RigheVendita& righe, int colonnaFinoA,
                                          int saltoDescrizione, int colonna, int riga) {
  int c = colonna;
  if (colonnaFinoA >= righe.Col(KvQuantita) && c == righe.Col(KvCodice) && saltoDescrizione == 2)
    c = righe.Col(KvDescrizione);
  // After the last column to be typed, the cursor goes to column 1 of the next row; on the last
  // row it stays on that row.
  if (c == colonnaFinoA || c >= NumColonneVendita - 1 || colonnaFinoA == 1)
    return {std::min(riga + 1, righe.NumeroRighe() - 1), 1};
  return {riga, c + 1};
}

bool TastoGrigliaVendita(FinestraVendita& f, int tasto) {
  const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
  if (!invio && tasto != Qt::Key_Tab) return false;
  ConfermaCellaAttivaVendita(f);
  // Tab commits the cell but is reported as not handled, so the caller can still apply its usual
  // movement.
  if (!invio) return false;
  StatoFinestraVendita& s = f.Finestra();
  // Read after the commit, which may have inserted articles, moved the cursor and changed
  // SaltoDescrizione.
  const int c = f.ColonnaCorrente();
  if (s.ColonnaFinoA > 0) {
    const CellaCursoreVendita dopo =
        CellaDopoInvioVendita(f.Righe(), s.ColonnaFinoA, s.SaltoDescrizione, c, f.RigaCorrente());
    f.SpostaCursore(dopo.riga, dopo.colonna);
    RicordaCellaCorrenteVendita(f);
    return true;
  }
  if (ColonnaNumericaVendita(LogicaDiColonnaVendita(f, c))) s.RigaInfo = 0;
  return true;
}

// --- Typed codes and the article search.

void ElaboraCodiceLetto(FinestraVendita& f, const QString& codice) {
  StatoFinestraVendita& s = f.Finestra();
  s.FattoreConfezione = 1;
  if (codice.trimmed().isEmpty()) return;
  // Cleared before the code is normalised, so that a weight left by an earlier code cannot become
  // the quantity of this one. ArticoloInRiga later takes it from QuantitaInAttesa.
  PesoDaCodiceLetto.clear();
  const QString t = NormalizzaCodiceLetto(codice);
  s.QuantitaInAttesa = PesoDaCodiceLetto;
  bool ricercaConCandidati = false;
  const OpzioniVendita o = f.LeggiOpzioni();
  if (CercaArticoloLetto(t)) {
    s.FattoreConfezione = QtaConfezioneLetta;
    InserisciArticoliDa(f, true);
  } else if (o.RicercaCodice && ArchivioArticoli != nullptr &&
             ScegliArticoloPerCodice(t, o.SoloQtaPositiva, ricercaConCandidati)) {
    InserisciArticoliSelezionati(f);
  } else if (!ricercaConCandidati) {
    // Reached only when the lookup failed and the search had no candidates to offer. If candidates
    // were shown and none was taken, neither a new article nor a beep follows.
    if (o.InserisciNuovo)
      NuovoArticoloDaCodice(f, t);
    else
      platform::Bip();
  }
  // The pack factor belongs to this code alone; left in place, it would multiply the quantity of
  // articles inserted later from the search window.
  s.FattoreConfezione = 1;
  s.CellaMemorizzata = {};
}

void RicercaArticoloVendita(FinestraVendita& f, bool rapida) {
  StatoFinestraVendita& s = f.Finestra();
  const int r = f.RigaCorrente();
  if (r < 1 || ArchivioArticoli == nullptr) return;
  if (!RicercaElementi(ArchivioArticoli, QStringLiteral("Articolo da inserire"), false, true, false,
                       false, false, rapida))
    return;
  InserisciArticoliSelezionati(f);
  const int riga = f.RigaCorrente();
  const int colonna = f.ColonnaCorrente();
  // A quick search goes down one row in the same column, ready for the next article. The other
  // search moves right, only if the description directly follows the code: from column 1 to 2, or
  // to 3 when descriptions are not typed.
  if (rapida) {
    if (riga < f.Righe().NumeroRighe() - 1) f.SpostaCursore(riga + 1, colonna);
  } else if (colonna == f.Col(KvCodice) && f.Col(KvDescrizione) == f.Col(KvCodice) + 1 &&
             s.ColonnaFinoA > 0) {
    f.SpostaCursore(riga, ParametriEditor.DigitaDescrizioneOk ? f.Col(KvDescrizione)
                                                              : f.Col(KvDescrizione) + 1);
  }
  RicordaCellaCorrenteVendita(f);
}

void NuovoArticoloDaCodice(FinestraVendita& f, const QString& codice) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  const OpzioniVendita o = f.LeggiOpzioni();
  const QString t = o.Riporta ? codice.trimmed() : QString();
  // InserisciArticoliSelezionati inserts whatever is marked, so old marks are removed and only the
  // new article is marked below.
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = false;
  // Taken before the editor opens: ArticoloAggiunto uses it to find an article added since then,
  // and nothing is inserted when it finds none.
  const std::int32_t ultimo = UltimoArticolo();
  PreimpostaCodiceNuovoArticolo(t, o.RiportaArticolo, o.RiportaBarre, o.RiportaFornitore);
  InserisciAnagrafica(a, !t.isEmpty(), false, nullptr, false, false);
  if (ELEM* nuovo = ArticoloAggiunto(ultimo)) {
    ArchivioArticoli->PElemtr = nuovo;
    nuovo->ValidoSel = true;
    InserisciArticoliSelezionati(f);
  }
}

namespace {

// Writes each chosen article through ArticoloInRiga, then moves the cursor and refreshes the
// totals once for the whole group. When nothing was inserted, the cursor and the totals are left
// as they are.
void InserisciArticoliDa(FinestraVendita& f, bool soloCorrente) {
  StatoFinestraVendita& s = f.Finestra();
  int riga = 0;
  bool senzaCodice = false;
  if (!InserisciArticoliScelti(
          f.Righe(), f.RigaCorrente(), soloCorrente,
          [&f](ELEM* e, int& r, int& ultima, bool& senza) {
            ArticoloInRiga(f, e, r, ultima, senza);
          },
          riga, senzaCodice))
    return;
  f.SpostaCursore(riga, std::max(1, f.ColonnaCorrente()));
  s.RigaInfo = 0;
  f.AggiornaTotali();
  if (senzaCodice) AvvisaArticoloSenzaCodice();
  f.FuocoGriglia();
  if (!ParametriEditor.DigitaDescrizioneOk) s.SaltoDescrizione = 2;
}

}  // namespace

void InserisciArticoliSelezionati(FinestraVendita& f) {
  InserisciArticoliDa(f, false);
}

// Writes one article at riga and moves riga past it and its further description lines, ready for
// the next article. ultimaRiga is left on the article's own row, not on those lines.
void ArticoloInRiga(FinestraVendita& f, ELEM* articolo, int& riga, int& ultimaRiga,
                    bool& senzaCodice) {
  StatoFinestraVendita& s = f.Finestra();
  s.ChiaveArticolo = TestoElemento(articolo);
  s.ElementoArticolo = articolo;
  s.ArticoloTrovato = true;
  // Room is added before the end is reached: with 200 rows, an article at row 185 brings them to
  // 335.
  if (riga >= f.Righe().NumeroRighe() - 15) f.Righe().ImpostaNumeroRighe(riga + 150);
  const QString vecchioCodice = CellaVendita_(f, KvCodice, riga).trimmed();
  const OpzioniVendita o = f.LeggiOpzioni();
  // Decides whether quantity, price, discount and VAT are written anew. A code typed on an empty
  // row counts as a full fill even though the code is already there, because the description is
  // still blank.
  const bool tutto = o.AggiornaQtaSconto || vecchioCodice.isEmpty() ||
                     CellaVendita_(f, KvDescrizione, riga).trimmed().isEmpty();
  const QString codice = CampoArticoloVendita(f, 1);
  if (codice.isEmpty()) senzaCodice = true;
  ScriviCellaVendita(f, KvCodice, riga, codice);
  ScriviCellaVendita(f, KvDescrizione, riga, CampoArticoloVendita(f, 3));
  QString quantita = CellaVendita_(f, KvQuantita, riga);
  if (tutto) {
    if (!s.QuantitaInAttesa.isEmpty()) {
      // A weighed-goods barcode's weight is used once.
      quantita = s.QuantitaInAttesa;
      s.QuantitaInAttesa.clear();
    } else {
      quantita = QuantitaIniziale(f);
    }
    // A pack code multiplies the quantity: 2 with a factor of 6 gives 12. The price is worked out
    // afterwards, so a price table sees the 12.
    if (CampoArticoliAttivo(82) && s.FattoreConfezione != 1)
      quantita = MoltiplicaTestoNumerico(quantita, CodFormatoQuantita, s.FattoreConfezione);
    ScriviCellaVendita(f, KvQuantita, riga, quantita);
  }
  // The same article put again on a filled row changes only code and description. A different
  // article there, without the option, keeps quantity, price, discount and VAT, but replaces the
  // unit, categories, cost and additional columns.
  const bool stesso = !tutto && codice == vecchioCodice;
  if (!stesso) {
    if (tutto) {
      const QString prezzo = PrezzoArticoloRiga(f, quantita, true);
      const bool promozione = s.PromozioneApplicata;
      ScriviCellaVendita(f, KvPrezzo, riga, prezzo);
      ScriviCellaVendita(f, KvSconto, riga, promozione ? QString() : ScontoIniziale(f));
      ScriviCellaVendita(f, KvIva, riga, CampoArticoloVendita(f, 5));
    }
    const QString um = CampoArticoloVendita(f, 4);
    ScriviCellaVendita(f, KvUm, riga, um);
    if (um == QLatin1String("%") && CellaVendita_(f, KvPrezzo, riga).trimmed().isEmpty()) {
      // A percentage row takes as price the amount of the nearest row above that is not one.
      for (int r = riga - 1; r >= 1; --r) {
        if (CellaVendita_(f, KvUm, r).trimmed() == QLatin1String("%")) continue;
        if (CellaVendita_(f, KvImporto, r).trimmed().isEmpty()) continue;
        const QString sconto = CellaVendita_(f, KvSconto, r);
        // Without a discount the amount is copied as it is. With one, the gross value and the
        // discount are copied separately: quantity 2, price 50 and discount 10 give a price of 100
        // with discount 10, so the discount stays visible and is applied once.
        if (sconto.trimmed().isEmpty()) {
          ScriviCellaVendita(f, KvPrezzo, riga, CellaVendita_(f, KvImporto, r));
        } else {
          const double lordo = ConvertiReale(CellaVendita_(f, KvQuantita, r), CodFormatoQuantita) *
                               ConvertiReale(CellaVendita_(f, KvPrezzo, r), CodFormatoPrezzi);
          ScriviCellaVendita(f, KvPrezzo, riga, FormattaNumero(CodFormatoPrezzi, true, lordo));
          ScriviCellaVendita(f, KvSconto, riga, sconto);
        }
        break;
      }
    }
    for (int i = 0; i < 4; ++i)
      ScriviCellaVendita(f, KvCategoria1 + i, riga,
                         CategoriaNumNomeDaTesto(TipiCategoriaColonneVendita[std::size_t(i)],
                                                 CampoArticoloVendita(f, 16 + i)));
    ScriviCellaVendita(f, KvCosto, riga, TestoCostoRiga(f, CampoArticoloVendita(f, 28)));
    for (int i = 1; i <= 12; ++i)
      ScriviCellaVendita(
          f, KvAggiuntiva1 + i - 1, riga,
          ValoreColonnaAggiuntiva(CampoArticoloVendita(f, CampoArticoloColonnaAgg(i)), i));
    if (f.Stato().ModoVendita == 0) {
      // Unloading: the fixed cost or price of the group " Utilizzare ... ".
      if (o.ScaricoCosto) ScriviCellaVendita(f, KvCosto, riga, TestoCostoRiga(f, o.CostoScarico));
      // The cost is written just above, so a fixed unloading cost also becomes the price here.
      // This choice wins over the fixed price when both are set.
      if (o.ScaricoPrezzoCosto)
        ScriviCellaVendita(f, KvPrezzo, riga, TestoCostoRiga(f, CellaVendita_(f, KvCosto, riga)));
      else if (o.ScaricoPrezzo)
        ScriviCellaVendita(f, KvPrezzo, riga, o.PrezzoScarico);
      // The discount is emptied so that the price set for unloading counts in full.
      if (o.ScaricoPrezzoCosto || o.ScaricoPrezzo) ScriviCellaVendita(f, KvSconto, riga, QString());
    }
  }
  RicalcolaRiga(f, riga);
  ultimaRiga = riga;
  ++riga;
  // The further description lines fill the rows below while their descriptions are blank.
  for (const QString& linea : DescrizioniSeguentiArticolo(s.ChiaveArticolo)) {
    if (riga >= f.Righe().NumeroRighe() ||
        !CellaVendita_(f, KvDescrizione, riga).trimmed().isEmpty())
      break;
    ScriviCellaVendita(f, KvDescrizione, riga, linea);
    ++riga;
  }
}

// --- Defaults.

QString QuantitaIniziale(FinestraVendita& f) {
  return QuantitaInizialeArticolo(CampoArticoloVendita(f, 62));
}

QString ScontoIniziale(FinestraVendita& f) {
  const RecParametriEditor& p = ParametriEditor;
  switch (p.ModoSconto) {
    case 1:
      return TestoSconti(p.ScontoFisso1, p.ScontoFisso2, p.ScontoFisso3);
    case 2:
      return CampoArticoloVendita(f, 11);
    // The active number picks a word of field 11. A whole number from -5 to -1 is not treated as a
    // discount and gives a blank, while "15" is returned as it is.
    case 3: {
      const QString parola =
          EstraiParola(CampoArticoloVendita(f, 11), f.Stato().ListinoAttivo).trimmed();
      bool intero = false;
      const int n = parola.toInt(&intero);
      if (intero && n >= -5 && n <= -1) return QString();
      return parola;
    }
    default:
      return QString();
  }
}

// Outside ModoSconto 3 the active number is the list itself. In that mode it picks a word of field
// 61: "-4" means list 4, and a word that is not a whole number from -5 to -1 means list 1.
int ListinoRigaVendita(FinestraVendita& f) {
  const int listino = f.Stato().ListinoAttivo;
  if (ParametriEditor.ModoSconto != 3) return listino;
  bool intero = false;
  const int n = EstraiParola(CampoArticoloVendita(f, 61), listino).trimmed().toInt(&intero);
  return intero && n >= -5 && n <= -1 ? -n : 1;
}

// Tries the quantity's price table first, then the price list, then a promotion on the list price.
// Both flags are cleared at the start, so after the call they describe this price only. A table
// price returns at once and is never compared with a promotion.
QString PrezzoArticoloRiga(FinestraVendita& f, const QString& quantita, bool conPromozioni) {
  StatoFinestraVendita& s = f.Finestra();
  s.PromozioneApplicata = false;
  s.PrezzoDaTabella = false;
  const REC_254 record{s.ChiaveArticolo};
  const int listino = ListinoRigaVendita(f);
  if (listino != 7) {
    const QString daTabella = PrezzoTabellaVendita(f, quantita);
    if (!daTabella.isEmpty()) {
      s.PrezzoDaTabella = true;
      return daTabella;
    }
  }
  // With ModoSconto 3 the base price is taken from list 1 whatever the row's list is; listino
  // still chooses the promotional offer below.
  QString prezzo = ParametriEditor.ModoSconto == 3
                       ? PrezzoArticoloListino(ArchivioArticoli, record, 1, false, true)
                       : PrezzoArticoloListino(ArchivioArticoli, record, listino);
  if (conPromozioni && PromozioniOk) {
    const QString offerta = PrezzoPromozioneArticolo(true, listino, record);
    bool applicata = false;
    const QString promozionale =
        PrezzoPromozionale(30, CampoArticoloVendita(f, 70), prezzo, offerta, applicata);
    if (applicata) {
      prezzo = promozionale;
      s.PromozioneApplicata = true;
    }
  }
  return prezzo;
}

// Replaces the row's discount, even one typed by hand, with the one found from the quantity, the
// thresholds in field 42 and the discounts in field 11. A code that matches no article leaves the
// discount alone. Repeated blanks in the two fields do not shift the positions, since empty parts
// are dropped.
void ScontoPerQuantita(FinestraVendita& f, int riga) {
  bool errore = false;
  const double q =
      ConvertiRealeFlag(CellaVendita_(f, KvQuantita, riga), CodFormatoQuantita, errore);
  ELEM* e = CercaArticoloCodice(CellaVendita_(f, KvCodice, riga).trimmed(), 1);
  if (e == nullptr) return;
  f.Finestra().ChiaveArticolo = TestoElemento(e);
  const QStringList soglie =
      CampoArticoloVendita(f, 42).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QStringList sconti =
      CampoArticoloVendita(f, 11).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const double sconto = ScontoSoglieQuantita(q, soglie, sconti, errore);
  ScriviCellaVendita(f, KvSconto, riga, FormattaNumero(CodFormatoPerc, true, sconto));
  SegnalaDatiErrati(errore, QString());
}

// --- The row.

void RicalcolaRiga(FinestraVendita& f, int riga) {
  if (riga < 1 || riga >= f.Righe().NumeroRighe()) return;
  bool errore = false;
  // The additional columns come before the amount, so a formula containing $IM reads the amount
  // already in the cell. A row with neither code nor description has these columns emptied.
  if (ParametriEditor.CalcolaColonneAggOk) {
    const bool vuota = CellaVendita_(f, KvCodice, riga).trimmed().isEmpty() &&
                       CellaVendita_(f, KvDescrizione, riga).trimmed().isEmpty();
    for (int i = 1; i <= 12; ++i) {
      const int k = KvAggiuntiva1 + i - 1;
      if (vuota) {
        ScriviCellaVendita(f, k, riga, QString());
        continue;
      }
      const QString iniziale = ParametriEditor.InizColAgg[std::size_t(i)];
      // A formula from the settings is evaluated again at every recalculation. One typed in the
      // cell is replaced by its result, and text without placeholders is then left alone.
      QString formula = iniziale.trimmed().isEmpty() ? CellaVendita_(f, k, riga) : iniziale;
      formula = PulisciMaiuscolo(formula);
      if (!CercaSegnaposti(formula)) continue;
      ScriviCellaVendita(
          f, k, riga,
          ValutaFormulaRigaVendita(f, formula, ParametriEditor.ArrotondColAgg[std::size_t(i)], riga,
                                   errore));
    }
  }
  const double q =
      ConvertiRealeFlag(CellaVendita_(f, KvQuantita, riga), CodFormatoQuantita, errore);
  const double p = ConvertiRealeFlag(CellaVendita_(f, KvPrezzo, riga), CodFormatoPrezzi, errore);
  // The discount text becomes a multiplier: quantity 3 at price 10 with a discount of 10 per cent
  // gives 0.9 * 10 * 3 = 27.
  const double importo = FattoreScontoTesto(CellaVendita_(f, KvSconto, riga)) * p * q;
  ControllaValoriGrandi(q, importo);
  ScriviCellaVendita(f, KvImporto, riga, FormattaNumero(CodFormatoImportiRiga(), true, importo));
  SegnalaDatiErrati(errore, QString());
}

// Works back from a typed amount to the price (mode 2) or to the discount (modes 1 and 3). In
// other modes nothing is derived, and the closing recalculation overwrites the typed amount with
// quantity, price and discount.
void ImportoModificato(FinestraVendita& f, int riga) {
  const int modo = f.ModoRicalcoloImporto();
  bool errore = false;
  if (modo >= 1 && modo <= 3) {
    const double a =
        ConvertiRealeFlag(CellaVendita_(f, KvImporto, riga), CodFormatoImportiRiga(), errore);
    const double q =
        ConvertiRealeFlag(CellaVendita_(f, KvQuantita, riga), CodFormatoQuantita, errore);
    const double p = ConvertiRealeFlag(CellaVendita_(f, KvPrezzo, riga), CodFormatoPrezzi, errore);
    // An amount of 90 for quantity 2 with a discount of 10 per cent gives 90 / (2 * 0.9) = 50 as
    // the price.
    if (modo == 2) {
      const double prezzo =
          DividiReale(a, q * FattoreScontoTesto(CellaVendita_(f, KvSconto, riga)));
      ScriviCellaVendita(f, KvPrezzo, riga, FormattaNumero(CodFormatoPrezzi, true, prezzo));
    } else {
      const double fattore = DividiReale(a, q * p);
      // An amount of 90 for quantity 2 at price 50 gives a factor of 0.9, hence a discount of 10.
      // A factor of zero, as from an amount of 0, clears the discount instead of writing 100.
      if (!DiversoDaZero(fattore))
        ScriviCellaVendita(f, KvSconto, riga, QString());
      else
        ScriviCellaVendita(f, KvSconto, riga,
                           ScomponiSconto(modo == 3, (1.0 - fattore) * 100.0).trimmed());
    }
  }
  SegnalaDatiErrati(errore, QString());
  // The amount is worked out again from the rounded cells, so it can differ slightly from the one
  // typed: 10 for quantity 3 with two-decimal prices gives 3.33 and comes back as 9.99.
  RicalcolaRiga(f, riga);
}

}  // namespace qo
