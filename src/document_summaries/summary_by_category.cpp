/*
 * Builds the category summary of a list of documents as text tables.
 * LeggiDocumentiRiepilogoCategorie reads the list in runs of one year and series and passes the
 * documents found to CalcoloRiepilogoCategorie, which adds a row for each. Concludi then derives
 * the tables by recipient and the totals, or only the totals in margin mode. The cells are the
 * working store: sums are kept as formatted text and converted back when needed. Column positions
 * fixed by the constructor are relied on by the later steps, so titles, colours and positions must
 * change together.
 */
#include "document_summaries/summary_by_category.h"

#include "document_summaries/summary_rows.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/store_file_session.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "registry/windows/categories.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <optional>

namespace qo {

// These start values are repeated in AzzeraStatoRiepilogoCategorie; the two must be kept in step.
int TipoCategoriaRiep = 0;
int TipoValoreRiep = 0;
bool TabellaMarginiOk = false;
int PosizioneCategoriaRiep = 0;
int CodFormatoRiepCategorie = 0;

void AzzeraStatoRiepilogoCategorie() {
  TipoCategoriaRiep = 0;
  TipoValoreRiep = 0;
  TabellaMarginiOk = false;
  PosizioneCategoriaRiep = 0;
  CodFormatoRiepCategorie = 0;
}

namespace {

// Text colours of the cells (0xBBGGRR).
constexpr int ColoreNero = 0x000000;
constexpr int ColoreRosso = 0x0000FF;
constexpr int ColoreBlu = 0xFF0000;
constexpr int ColoreMarrone = 0x000080;
constexpr int ColoreNavy = 0x800000;

// Field number of the article's weight.
constexpr int CampoPesoArticolo = 48;

int ColoreAlterno(int colonna) {
  // Neighbouring value columns get different colours: column 4 is blue, column 5 brown.
  return colonna % 2 == 1 ? ColoreMarrone : ColoreBlu;
}

QString TitoloCategoria(int tipo, int n) {
  return NomeCategoria(tipo, n, 3);
}

}  // namespace

// --- Rules.

std::vector<int> OrdineTipiCategoriaRiep() {
  // The categories taken from the document's rows come first (6, then 3 to 5), followed by those
  // of its header (0 to 2); CategoriaRigaRiep gives the numbers their meaning.
  return {6, 3, 4, 5, 0, 1, 2};
}

// The result is the highest position with a name, not the number of names, so gaps keep their
// column: names at 1, 2 and 5 give 5. An unknown type or a type without names gives 1, so the
// tables have at least one category column.
int NumeroCategorieRiep(int tipo) {
  if (tipo < 0 || tipo >= NumTipiCategoria) return 1;
  for (int n = MaxCategorie; n >= 1; --n)
    if (!TabellaCategorie[std::size_t(tipo)][std::size_t(n)].trimmed().isEmpty()) return n;
  return 1;
}

// Weight shares the quantity format, and a value outside the known ones is formatted as an amount,
// matching the default of NomeValoreRiep and ValoreRigaRiep.
int CodiceFormatoValoreRiep(int valore) {
  switch (valore) {
    case 1:
    case 3:
      return CodFormatoQuantita;
    case 2:
      return 10;
    default:
      return CodFormatoImporti;
  }
}

QString NomeValoreRiep(int valore) {
  switch (valore) {
    case 1:
      return QStringLiteral("Quantità");
    case 2:
      return QStringLiteral("N. Colli");
    case 3:
      return QStringLiteral("Peso");
    default:
      return QStringLiteral("Importi");
  }
}

QString CaptionRiepilogoCategorie(int tipo, int valore) {
  // The Italian article must agree with the noun that NomeValoreRiep returns: "degli Importi",
  // "delle Quantità", "del Peso".
  const QString articolo = valore == 0   ? QStringLiteral("degli ")
                           : valore == 1 ? QStringLiteral("delle ")
                                         : QStringLiteral("del ");
  return QStringLiteral("Riepilogo per \"") + NomeTipoCategoria(tipo) + QStringLiteral("\" ") +
         articolo + NomeValoreRiep(valore);
}

// Credit notes count negative throughout the summary, so they reduce the sums of their category
// and recipient.
double SegnoDocumentoRiep(const Documento& doc) {
  return doc.Testata.REC.NotaCreditoOk ? -1.0 : 1.0;
}

// Types 0 to 2 come from the header, so the rows of a document share one category; the others are
// read from the row and can split a document over several columns. The number is returned
// unchecked, and the caller decides what to do with one outside the table.
int CategoriaRigaRiep(const Documento& doc, const ARTC& riga, int tipo) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  switch (tipo) {
    case 0:
      return t.CodCli1;
    case 1:
      return t.CodCli2;
    case 2:
      return t.CodCli3;
    case 3:
      return riga.REC.CodProd1;
    case 4:
      return riga.REC.CodProd2;
    case 5:
      return riga.REC.CodProd3;
    default:
      return riga.REC.CodProd0;
  }
}

// The row is not constant because the weight and the amount are worked out in its own fields. The
// sign is applied only to the returned value, not to those fields.
double ValoreRigaRiep(const Documento& doc, ARTC& riga, int valore) {
  const double segno = SegnoDocumentoRiep(doc);
  switch (valore) {
    case 1:
      return riga.REC.QTA1 * segno;
    case 2:
      return riga.REC.Ncolli * segno;
    case 3:
      // The article's weight is per unit, so it is multiplied by the quantity: 2.5 with quantity 4
      // gives 10, or -10 on a credit note.
      riga.Peso3 = ValoreCampoArticolo(ArticoloDellaRiga(&riga), CampoPesoArticolo);
      return riga.Peso3 * riga.REC.QTA1 * segno;
    default: {
      // The amount is calculated first, and the tax is then divided out of it in place when prices
      // (sales) or costs (purchases) include it. This keeps the columns comparable with the
      // document amount, which is also without tax.
      CalcolaImportoRiga(riga);
      const bool vendita = DocDiVendita(doc.Tipo);
      if ((vendita && PrezziIvaCompresaOk) || (!vendita && CostiIvaCompresaOk))
        riga.Importo3 = DividiReale(riga.Importo3, FattorePerc(riga.REC.IVA3));
      return riga.Importo3 * segno;
    }
  }
}

QString NumeroDocRiep(const Documento& doc) {
  QString numero = NumeroDocStampa(doc.Testata.REC);
  // When the type has separate books, the letter is added so that equal numbers from different
  // books can be told apart.
  if (!BollettarioUnico(doc.Tipo))
    numero += QLatin1Char('/') + QString(LetteraBollettario(doc.Bollettario));
  return numero;
}

QString DataDocRiep(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The casts give the variadic call the int that %d expects, whatever the width of the header's
  // fields. Day 5, month 3, year 2024 becomes 05/03/2024.
  return QString::asprintf("%02d/%02d/%04d", int(t.DGG), int(t.DMM), int(t.DAA));
}

// The amount is the non-subject total plus the taxable total, so the tax itself is left out; a
// credit note gives it negative.
double ImportoDocRiep(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  return (t.TOT_NON_SOGG + t.TOT_IMPONIBILE) * SegnoDocumentoRiep(doc);
}

// --- The text grid.

QString TabellaRiep::Cella(int colonna, int riga) const {
  // A cell outside the grid reads as an empty string, which lets the running sums start from a
  // cell nobody has written yet.
  if (riga < 0 || riga >= int(righe_.size())) return QString();
  const QStringList& r = righe_[std::size_t(riga)];
  return colonna >= 0 && colonna < r.size() ? r.at(colonna) : QString();
}

// The grid grows to reach the cell: missing rows and the cells to its left are created empty.
// Negative positions are ignored, and colonne_ keeps the widest column written so far.
void TabellaRiep::Imposta(int colonna, int riga, const QString& testo) {
  if (colonna < 0 || riga < 0) return;
  if (riga >= int(righe_.size())) righe_.resize(std::size_t(riga) + 1);
  QStringList& r = righe_[std::size_t(riga)];
  while (r.size() <= colonna) r.append(QString());
  r[colonna] = testo;
  colonne_ = std::max(colonne_, colonna + 1);
}

// --- The calculation.

CalcoloRiepilogoCategorie::CalcoloRiepilogoCategorie(int tipoDoc, int tipoCategoria, int valore,
                                                     bool margini)
    : tipoDoc_(tipoDoc),
      tipo_(std::clamp(tipoCategoria, 0, NumTipiCategoria - 1)),
      valore_(margini ? 0 : std::clamp(valore, 0, 3)),
      codice_(CodiceFormatoValoreRiep(margini ? 0 : std::clamp(valore, 0, 3))) {
  // The margin table works on amounts only, so the requested value is ignored there. count_ must
  // be set before the preparation, since the column positions of both layouts come from it.
  r_.margini = margini;
  count_ = NumeroCategorieRiep(tipo_);
  if (margini)
    PreparaMargini();
  else
    PreparaNormale();
}

void CalcoloRiepilogoCategorie::PreparaNormale() {
  r_.caption = CaptionRiepilogoCategorie(tipo_, valore_);
  // Four fixed columns precede the categories, so category c stands in column c + 3. With five
  // categories they take 4 to 8, "Altri" is 9, "Sommano" 10 and "Imp.Doc." 11.
  r_.colonnaAltri = count_ + 4;
  r_.colonnaSommano = count_ + 5;

  TabellaRiepCategorie& d = r_.documenti;
  QStringList titoli = {QStringLiteral("N."), QStringLiteral("N.Doc."), QStringLiteral("Data Doc."),
                        QStringLiteral("Destinatario")};
  for (int c = 1; c <= count_; ++c) titoli << TitoloCategoria(tipo_, c);
  titoli << QStringLiteral("Altri") << QStringLiteral("Sommano") << QStringLiteral("Imp.Doc.");
  for (int k = 0; k < titoli.size(); ++k) d.celle.Imposta(k, 0, titoli.at(k));
  // Colours and alignments have one entry per title; Concludi later takes the number of columns
  // from the size of the colour list.
  d.coloriTesto.assign(std::size_t(titoli.size()), ColoreNero);
  d.allineaDestra.assign(std::size_t(titoli.size()), false);
  for (int k = 4; k < titoli.size(); ++k) {
    // "Altri" must be tested first, then the totals to its right; what remains are the category
    // columns with their alternating colours.
    d.coloriTesto[std::size_t(k)] = k == r_.colonnaAltri     ? ColoreRosso
                                    : k >= r_.colonnaSommano ? ColoreNavy
                                                             : ColoreAlterno(k);
    d.allineaDestra[std::size_t(k)] = true;
  }
  d.colonneNerette = 3;
  d.colonneTesto = {2, 3};

  // This table has only two fixed columns, so category c stands in column c + 1, two to the left
  // of its place in the document table.
  TabellaRiepCategorie& o = r_.orizzontale;
  QStringList titoliO = {QStringLiteral("N."), QStringLiteral("Destinatario")};
  for (int c = 1; c <= count_; ++c) titoliO << TitoloCategoria(tipo_, c);
  titoliO << QStringLiteral("Altri") << QStringLiteral("Sommano");
  for (int k = 0; k < titoliO.size(); ++k) o.celle.Imposta(k, 0, titoliO.at(k));
  o.coloriTesto.assign(std::size_t(titoliO.size()), ColoreNero);
  o.allineaDestra.assign(std::size_t(titoliO.size()), false);
  for (int k = 2; k < titoliO.size(); ++k) {
    o.coloriTesto[std::size_t(k)] = k == count_ + 2   ? ColoreRosso
                                    : k >= count_ + 3 ? ColoreNavy
                                                      : ColoreAlterno(k);
    o.allineaDestra[std::size_t(k)] = true;
  }
  o.colonneTesto = {1};

  TabellaRiepCategorie& v = r_.verticale;
  const QStringList titoliV = {QStringLiteral("N."), QStringLiteral("Destinatario"),
                               QStringLiteral("Categoria"), QStringLiteral("Sommano")};
  for (int k = 0; k < titoliV.size(); ++k) v.celle.Imposta(k, 0, titoliV.at(k));
  v.coloriTesto = {ColoreNero, ColoreNero, ColoreAlterno(2), ColoreAlterno(3)};
  v.allineaDestra = {false, false, false, true};
  v.colonneTesto = {1, 2};
}

void CalcoloRiepilogoCategorie::PreparaMargini() {
  r_.caption = QStringLiteral("Tabella con Margine differenziato");
  TabellaRiepCategorie& d = r_.documenti;
  QStringList titoli = {QStringLiteral("N"), QStringLiteral("N.Doc"), QStringLiteral("Data"),
                        QStringLiteral("Nome"), QStringLiteral("Importo")};
  std::vector<int> colori(5, ColoreNero);
  colori[4] = ColoreAlterno(4);
  // Zero means that a category has no column of its own. It cannot be mistaken for a position,
  // because column 0 holds the row number.
  colonnaCategoria_.assign(std::size_t(count_) + 1, 0);
  static const char* const marche[3] = {"(1)", "(2)", "(3)"};
  for (int c = 1; c <= count_; ++c) {
    const QString& nome = TabellaCategorie[std::size_t(tipo_)][std::size_t(c)];
    if (nome.trimmed().isEmpty()) continue;
    // The mark inside a category's name chooses its group, and the first one found wins: a name
    // with both "(1)" and "(2)" joins group 1 only, so its cost is not counted twice. Categories
    // without a mark end up under "Altri".
    for (int g = 0; g < 3; ++g)
      if (nome.contains(QLatin1String(marche[g]))) {
        gruppi_[g].categorie.push_back(c);
        break;
      }
  }
  // Each group lays its category columns, then total, share and margin. With categories 1 and 4 in
  // group 1, 2 in group 2 and none in group 3, the categories take 5 and 6 and the first three
  // results 7 to 9. Category 2 takes 10 and its results 11 to 13, the last group 14 to 16,
  // "Marg.%" 17 and "Altri" 18.
  for (int g = 0; g < 3; ++g) {
    for (int c : gruppi_[g].categorie) {
      colonnaCategoria_[std::size_t(c)] = int(titoli.size());
      colori.push_back(ColoreAlterno(int(titoli.size())));
      // Only the category's number is shown while documents are added; ConcludiMargini replaces it
      // with the name.
      titoli << QString::number(c);
    }
    const QString n = QString::number(g + 1) + QStringLiteral("° ");
    gruppi_[g].totale = int(titoli.size());
    gruppi_[g].incidenza = gruppi_[g].totale + 1;
    gruppi_[g].margine = gruppi_[g].totale + 2;
    titoli << n + QStringLiteral("Totale") << n + QStringLiteral("Inc.%")
           << n + QStringLiteral("Margine");
    colori.insert(colori.end(), 3, ColoreNavy);
  }
  colMargPerc_ = int(titoli.size());
  titoli << QStringLiteral("Marg.%");
  colori.push_back(ColoreNavy);
  colAltriMarg_ = int(titoli.size());
  titoli << QStringLiteral("Altri");
  colori.push_back(ColoreRosso);
  // The answers start here. Their columns follow domande_ in order, so that list and the titles
  // must grow together.
  primaDomanda_ = int(titoli.size());
  OrdinaDomandeUsate(Documento(), true);  // the loaded type's question names only
  for (int k = 1; k <= std::min(NumDomandeUsate, NumDomandeDoc); ++k) {
    const int n = DomandaInPosizione(k);
    // Positions that give no valid question are skipped without leaving a gap, which is why the
    // question numbers are stored and not derived from the column.
    if (n < 1 || n > NumDomandeDoc) continue;
    domande_.push_back(n);
    titoli << NomeDatoAggiuntivo[n];
    colori.push_back(ColoreNero);
  }
  for (int k = 0; k < titoli.size(); ++k) d.celle.Imposta(k, 0, titoli.at(k));
  d.coloriTesto = colori;
  d.allineaDestra.assign(std::size_t(titoli.size()), false);
  // Only the numeric columns between the name and the first question are aligned right; the
  // answers are text.
  for (int k = 4; k < primaDomanda_; ++k) d.allineaDestra[std::size_t(k)] = true;
  d.colonneNerette = 3;
  d.colonneTesto = {2, 3};
  for (int k = primaDomanda_; k < titoli.size(); ++k) d.colonneTesto.push_back(k);
}

void CalcoloRiepilogoCategorie::AggiungiDocumento(Documento& doc) {
  // Row 0 holds the titles, so the first document gets row 1 and documenti_ is at the same time
  // the number of the last data row.
  const int riga = ++documenti_;
  TabellaRiep& t = r_.documenti.celle;
  t.Imposta(0, riga, QString::number(riga));
  t.Imposta(1, riga, NumeroDocRiep(doc));
  t.Imposta(2, riga, DataDocRiep(doc));
  t.Imposta(3, riga, NomeIntestatarioDoc(doc.Testata.REC));
  if (r_.margini)
    AggiungiMargini(doc, riga);
  else
    AggiungiNormale(doc, riga);
}

void CalcoloRiepilogoCategorie::AggiungiNormale(Documento& doc, int riga) {
  TabellaRiep& t = r_.documenti.celle;
  t.Imposta(count_ + 6, riga, FormattaNumero(codice_, true, ImportoDocRiep(doc)));
  for (ARTC& r : doc.Righe) {
    const double valore = ValoreRigaRiep(doc, r, valore_);
    const int c = CategoriaRigaRiep(doc, r, tipo_);
    // A category of zero or beyond the last column falls under "Altri", so no row's value is lost.
    // With five categories, category 2 goes to column 5, while 0 or 9 goes to column 9.
    const int colonna = c >= 1 && c <= count_ ? c + 3 : r_.colonnaAltri;
    // Several rows of one category add up in the same cell; the first is added to an empty text.
    t.Imposta(colonna, riga, SommaTestoNumerico(t.Cella(colonna, riga), codice_, valore));
  }
}

void CalcoloRiepilogoCategorie::AggiungiMargini(Documento& doc, int riga) {
  TabellaRiep& t = r_.documenti.celle;
  t.Imposta(colImporto_, riga, FormattaNumero(codice_, true, ImportoDocRiep(doc)));
  const double segno = SegnoDocumentoRiep(doc);
  double somme[3] = {0, 0, 0};
  for (ARTC& r : doc.Righe) {
    // The cost is quantity times CstUlt, negative on a credit note like the document amount it is
    // compared with.
    const double costo = r.REC.QTA1 * r.REC.CstUlt * segno;
    const int c = CategoriaRigaRiep(doc, r, tipo_);
    int colonna = c >= 1 && c <= count_ ? colonnaCategoria_[std::size_t(c)] : 0;
    if (colonna > 0) {
      // The cost is also collected by group for the totals below; a category belongs to one group
      // at most.
      for (int g = 0; g < 3; ++g)
        if (std::find(gruppi_[g].categorie.begin(), gruppi_[g].categorie.end(), c) !=
            gruppi_[g].categorie.end())
          somme[g] += costo;
    } else {
      colonna = colAltriMarg_;
    }
    t.Imposta(colonna, riga, SommaTestoNumerico(t.Cella(colonna, riga), codice_, costo));
  }
  bool errore = false;
  // The amount is read back from its cell, so the margins start from the figure as shown in the
  // table.
  const double importo = ConvertiRealeFlag(t.Cella(colImporto_, riga), codice_, errore);
  // The margin is carried on from group to group. An amount of 1000 with group costs 600, 100 and
  // 50 gives the margins 400, 300 and 250. Costs under "Altri" are not in these sums and have only
  // their own column.
  double margine = importo;
  for (int g = 0; g < 3; ++g) {
    margine -= somme[g];
    t.Imposta(gruppi_[g].totale, riga, FormattaNumero(codice_, true, somme[g]));
    QString perc;
    PercentualeTesto(true, perc, importo, somme[g]);
    t.Imposta(gruppi_[g].incidenza, riga, perc);
    t.Imposta(gruppi_[g].margine, riga, FormattaNumero(codice_, true, margine));
  }
  // The final percentage uses the margin left after the third group: 250 on 1000 in the example
  // above.
  QString perc;
  PercentualeTesto(true, perc, importo, margine);
  t.Imposta(colMargPerc_, riga, perc);
  for (std::size_t k = 0; k < domande_.size(); ++k)
    t.Imposta(primaDomanda_ + int(k), riga, doc.Testata.REC.RISPOSTE3[domande_[k]]);
}

// To be called once, after the last document. Totals are written below the last data row, and the
// recipient sums are added to what the cells already hold, so a second call would count them
// twice. The returned reference belongs to the calculation object and lives as long as it does.
const RiepilogoCategorie& CalcoloRiepilogoCategorie::Concludi() {
  if (r_.margini)
    ConcludiMargini();
  else
    ConcludiNormale();
  return r_;
}

namespace {

// Per data row the "Sommano" column takes the sum of the value columns; two rows below the
// last data row the label and the column sums of the value columns and "Sommano"; one row
// further the share of each value column in the "Sommano" total. Returns the last row.
int TotaliTabella(TabellaRiep& t, int righe, int primaValori, int ultimaValori, int sommano,
                  int colonnaEtichetta, const QString& etichetta, int codice, bool& errore) {
  // The "Sommano" cells must be filled before the column sums, because the loop further down adds
  // up that column as well.
  for (int r = 1; r <= righe; ++r) {
    double somma = 0;
    for (int k = primaValori; k <= ultimaValori; ++k)
      somma += ConvertiRealeFlag(t.Cella(k, r), codice, errore);
    t.Imposta(sommano, r, FormattaNumero(codice, true, somma));
  }
  // One row is left blank between the data and the totals: three documents put the totals on row 5
  // and the shares on row 6.
  const int totali = righe + 2;
  t.Imposta(colonnaEtichetta, totali, etichetta);
  std::vector<double> somme(std::size_t(sommano) + 1, 0.0);
  for (int k = primaValori; k <= sommano; ++k) {
    for (int r = 1; r <= righe; ++r)
      somme[std::size_t(k)] += ConvertiRealeFlag(t.Cella(k, r), codice, errore);
    t.Imposta(k, totali, FormattaNumero(codice, true, somme[std::size_t(k)]));
  }
  // The base of the shares is the grand total taken from its cell; the loop stops before
  // "Sommano", which therefore gets no share.
  const double totale = ConvertiRealeFlag(t.Cella(sommano, totali), codice, errore);
  for (int k = primaValori; k <= ultimaValori; ++k) {
    QString perc;
    PercentualeTesto(true, perc, totale, ConvertiRealeFlag(t.Cella(k, totali), codice, errore));
    t.Imposta(k, totali + 1, perc);
  }
  return totali + 1;
}

}  // namespace

void CalcoloRiepilogoCategorie::ConcludiNormale() {
  TabellaRiep& d = r_.documenti.celle;
  TabellaRiep& o = r_.orizzontale.celle;
  TabellaRiep& v = r_.verticale.celle;
  const QString nomeValore = NomeValoreRiep(valore_);
  bool errore = false;

  // Recipients across: one row per name (exact text), the amount columns added up.
  int destinatari = 0;
  QHash<QString, int> righeDestinatari;  // name -> its row, for years of documents
  for (int r = 1; r <= documenti_; ++r) {
    const QString nome = d.Cella(3, r);
    // A name not met before is inserted with row 0, which is the title row and so can mean "no row
    // yet". The reference then stores the new row directly in the map.
    int& riga = righeDestinatari[nome];
    if (riga == 0) {
      riga = ++destinatari;
      o.Imposta(0, riga, QString::number(riga));
      o.Imposta(1, riga, nome);
    }
    // The upper limit includes "Altri", which directly follows the last category in both tables.
    // Column c + 3 of the documents feeds column c + 1 here; "Sommano" and "Imp.Doc." are not
    // copied.
    for (int c = 1; c <= count_ + 1; ++c)
      o.Imposta(c + 1, riga,
                SommaTestiNumericiFlag(o.Cella(c + 1, riga), d.Cella(c + 3, r), codice_, errore));
  }

  // Recipients down: the name, one line per non-zero amount, the recipient's total.
  int ultima = 0;
  // A recipient with 100 in one category and -40 in another takes four lines: the name, the two
  // amounts and a total of 60. If its amounts are zero only the name and the total line appear,
  // the latter with an empty value.
  for (int j = 1; j <= destinatari; ++j) {
    ++ultima;
    v.Imposta(0, ultima, QString::number(j));
    v.Imposta(1, ultima, o.Cella(1, j));
    QString totale;
    for (int c = 2; c <= count_ + 2; ++c) {
      const QString importo = o.Cella(c, j);
      if (!DiversoDaZero(ConvertiRealeFlag(importo, codice_, errore))) continue;
      ++ultima;
      // The category's name comes from the title row of the horizontal table, so "Altri" needs no
      // special case.
      v.Imposta(2, ultima, o.Cella(c, 0));
      v.Imposta(3, ultima, importo);
      totale = SommaTestiNumericiFlag(totale, importo, codice_, errore);
    }
    ++ultima;
    v.Imposta(2, ultima, QStringLiteral("--- Totale ") + nomeValore + QStringLiteral(" ---"));
    v.Imposta(3, ultima, totale);
  }
  // This table has its totals inside each recipient's block, so no general total follows and the
  // printed range ends one row after the last line.
  r_.verticale.ultimaRigaStampata = ultima + 1;

  r_.documenti.ultimaRigaStampata =
      TotaliTabella(d, documenti_, 4, r_.colonnaAltri, r_.colonnaSommano, 3,
                    QStringLiteral("Totale ") + nomeValore, codice_, errore);
  SegnalaDatiErrati(errore, QStringLiteral("Tabella Riepilogo x Documenti"));
  // Cleared so that a wrong figure already reported for the first table is not reported again for
  // the second.
  errore = false;
  r_.orizzontale.ultimaRigaStampata =
      TotaliTabella(o, destinatari, 2, count_ + 2, count_ + 3, 1,
                    QStringLiteral("Totale ") + nomeValore, codice_, errore);
  SegnalaDatiErrati(errore, QStringLiteral("Tabella Riepilogo x Destinatario in Orizzontale"));
  // The colour list has one entry per title and so gives the full width, even for a table to which
  // no document was added.
  for (TabellaRiepCategorie* t : {&r_.documenti, &r_.orizzontale, &r_.verticale})
    t->celle.ImpostaColonne(int(t->coloriTesto.size()));
}

void CalcoloRiepilogoCategorie::ConcludiMargini() {
  TabellaRiep& d = r_.documenti.celle;
  // The titles change from numbers to names only now; the positions were fixed in PreparaMargini.
  for (int g = 0; g < 3; ++g)
    for (int c : gruppi_[g].categorie)
      d.Imposta(colonnaCategoria_[std::size_t(c)], 0, NomeCategoria(tipo_, c, 1));
  // Only columns of amounts are totalled. The percentages are left out because a sum of them would
  // mean nothing, and the answers because they are text.
  std::vector<int> sommate = {colImporto_, colAltriMarg_};
  for (int g = 0; g < 3; ++g) {
    sommate.push_back(gruppi_[g].totale);
    sommate.push_back(gruppi_[g].margine);
    for (int c : gruppi_[g].categorie) sommate.push_back(colonnaCategoria_[std::size_t(c)]);
  }
  bool errore = false;
  // As in the other tables, one blank row separates the documents from the totals; here no row of
  // shares follows.
  const int totali = documenti_ + 2;
  d.Imposta(3, totali, QStringLiteral("Totali "));
  for (int k : sommate) {
    double somma = 0;
    for (int r = 1; r <= documenti_; ++r)
      somma += ConvertiRealeFlag(d.Cella(k, r), codice_, errore);
    d.Imposta(k, totali, FormattaNumero(codice_, true, somma));
  }
  SegnalaDatiErrati(errore, QStringLiteral("Tabella Margini"));
  r_.documenti.ultimaRigaStampata = totali;
  r_.documenti.celle.ImpostaColonne(int(r_.documenti.coloriTesto.size()));
}

// --- Reading the listed documents.

namespace {

// The listed documents of one book read at a time: a bounded run keeps the memory of years
// of documents small while each book is still read in a few large reads.
constexpr std::size_t DocumentiPerLettura = 512;

// One listed document as read for the summary.
struct DocumentoLetto {
  // Comes from the bulk read, or from the reader of single documents when daRileggere is set.
  Documento doc;
  bool presente = false;  // read and to be summarised
  bool daRileggere = false;  // not sound on the main files: read again whole, one by one
};

// Reads the documents of the run (all of one year and series) into letti: keys, headers and
// rows under the book's shared lock, in large reads. A document whose key is free, whose
// header is cleared or which the user may not open stays absent; one whose header cannot be
// read or does not match its key is marked to be read again by the whole reader (which
// knows the mirror files). A book whose lock, key or header file fails is reported.
void LeggiGruppoCategorie(int tipo, const std::vector<const ElemElencoDoc*>& gruppo,
                          std::vector<DocumentoLetto>& letti, QStringList& avvisi) {
  const int anno = gruppo.front()->Anno;
  const int serie = gruppo.front()->Bollettario;
  // Reset to absent entries before anything can fail, so that on an early return the caller finds
  // nothing left over from the previous run.
  letti.assign(gruppo.size(), DocumentoLetto());
  const QString libro = TitoloArchivioDoc(tipo) + QStringLiteral(", bollettario ") +
                        QChar(u'A' + serie) + QStringLiteral(", anno ") + QString::number(anno);
  // A true result means that the lock was not obtained, so there is nothing to release on this
  // path. The returns further down must release it.
  if (BloccaArchivioDoc(tipo, anno, serie)) {
    avvisi << QStringLiteral("Archivio bloccato, documenti non riepilogati: ") + libro;
    return;
  }
  // A save cut short is completed first, as the reader of a single document does.
  CompletaSalvataggioInterrotto(tipo, anno, serie);

  // The smallest and largest numbers are searched for, so the range of keys does not depend on the
  // order of the list.
  std::int32_t primo = gruppo.front()->NumDoc, ultimo = primo;
  for (const ElemElencoDoc* e : gruppo) {
    primo = std::min(primo, e->NumDoc);
    ultimo = std::max(ultimo, e->NumDoc);
  }
  std::vector<FILEKEY_TESTFATT2f> chiavi;
  platform::FileDati fileChiavi;
  bool chiaviLette = false;
  if (primo >= 0 && fileChiavi.Apri(NomeFileDoc(tipo, anno, serie, QStringLiteral("KEY"), false),
                                    platform::FileDati::Modo::Lettura)) {
    // The file size gives the number of keys, and the range is cut at the last one. For numbers 10
    // to 15 in a file ending at key 14, five keys are read and number 15 is left to the single
    // reader.
    const qint64 record = fileChiavi.Dimensione() / DimRecKeyDoc;
    chiaviLette = LeggiChiaviIntervallo(fileChiavi, primo, std::min<qint64>(ultimo, record - 1),
                                        chiavi);
    fileChiavi.Chiudi();
  }
  platform::LeggiRisultatoIO();
  SessioneFileRecord testate(DimRecTestataDoc);
  const bool testateAperte =
      chiaviLette &&
      testate.File().Apri(NomeFileDoc(tipo, anno, serie, QStringLiteral("TST"), false),
                          platform::FileDati::Modo::Lettura);
  // Without keys or headers nothing can be judged, so the whole run is reported once instead of
  // being tried document by document.
  if (!testateAperte) {
    platform::LeggiRisultatoIO();
    SbloccaArchivioDoc(tipo, anno, serie);
    avvisi << QStringLiteral("Archivio non leggibile, documenti non riepilogati: ") + libro;
    return;
  }
  testate.Inizia();
  FileStringheDoc stringhe(NomeFileDoc(tipo, anno, serie, QStringLiteral("STR"), false), false);

  // The headers, and the list of the documents kept for the bulk read of their rows.
  ElemElencoDoc* perRighe = nullptr;
  // The pointer to the last link lets nodes be appended in list order without walking the list.
  ElemElencoDoc** coda = &perRighe;
  std::map<std::int32_t, std::size_t> indice;  // document number -> its first entry
  for (std::size_t i = 0; i < gruppo.size(); ++i) {
    const ElemElencoDoc* e = gruppo[i];
    DocumentoLetto& l = letti[i];
    l.doc.Tipo = tipo;
    l.doc.Anno = anno;
    l.doc.Bollettario = serie;
    l.doc.Numero = e->NumDoc;
    // The offset cannot be negative, since primo is the smallest number of the run. With keys
    // loaded from 10, document 12 is entry 2.
    const std::size_t k = std::size_t(e->NumDoc - primo);
    if (k >= chiavi.size()) {
      // Beyond the end of the keys: the whole reader decides what the number holds.
      l.daRileggere = true;
      continue;
    }
    const FILEKEY_TESTFATT2f& chiave = chiavi[k];
    // A free key means that the document no longer exists: the entry stays absent and is not read
    // again.
    if (ChiaveLibera(chiave)) continue;
    // The index holds one entry per number, so a second copy could not receive its rows from the
    // bulk read and is read by itself.
    if (indice.count(e->NumDoc) != 0) {
      // Listed twice: summarised twice, as the list says.
      l.daRileggere = true;
      continue;
    }
    const std::int32_t rec = chiave.REC.NUMRECTEST;
    // A record number outside the valid range is not read; the null pointer then sends the
    // document to the single reader.
    const char* b = rec >= 0 && rec < NessunRecordDoc ? testate.Leggi(rec, 16) : nullptr;
    bool catenaDanneggiata = false;
    // fromRawData does not copy, so the buffer must stay valid and unchanged until the header has
    // been unpacked.
    if (b != nullptr)
      l.doc.Testata = SpacchettaTestataFile(QByteArray::fromRawData(b, DimRecTestataDoc),
                                            &stringhe, &catenaDanneggiata);
    // The key must carry the number asked for and the header the same number as the key. A header
    // in state 'A' is exempt from the second test, because it is dropped just below and needs no
    // new reading.
    if (b == nullptr || catenaDanneggiata || chiave.NumDocu != e->NumDoc ||
        (l.doc.Testata.Stato2 != 'A' && l.doc.Testata.NumDoc != chiave.NumDocu)) {
      l.daRileggere = true;
      continue;
    }
    // A cleared header or a document the user may not open gives no row.
    if (l.doc.Testata.Stato2 == 'A' || !AccessoDocumento(l.doc.Testata.REC)) continue;
    l.doc.Chiave = chiave;
    l.presente = true;
    // Entered only for documents that are kept, so rows of any other document find no match later
    // and are discarded.
    indice[e->NumDoc] = i;
    // The rows' values are signed by the summary itself: the list's credit-note flag stays
    // off so that the bulk read does not negate them too.
    auto* nodo = new ElemElencoDoc;
    nodo->NumDoc = e->NumDoc;
    nodo->Bollettario = serie;
    nodo->Anno = anno;
    nodo->RecTestata = rec;
    nodo->RecDettaglio = chiave.REC.NUMRECDETT3;
    nodo->Vendita = e->Vendita;
    // In the list's order (ascending numbers, so ascending row records): the row file is
    // read forwards in blocks, each block read once.
    *coda = nodo;
    coda = &nodo->Succ;
  }
  stringhe.Chiudi();
  testate.Chiudi();
  platform::LeggiRisultatoIO();

  // The rows of every document kept, in one pass over the book's row file; a row file that
  // cannot be opened would give documents without rows, so the book is reported instead.
  bool conRighe = false;
  // The row file is required only if at least one kept document points to a valid row record; a
  // run without rows is not reported for lack of it.
  for (const ElemElencoDoc* n = perRighe; n != nullptr && !conRighe; n = n->Succ)
    conRighe = n->RecDettaglio >= 0 && n->RecDettaglio < NessunRecordDoc;
  if (conRighe) {
    platform::FileDati prova;
    if (!prova.Apri(NomeFileDoc(tipo, anno, serie, QStringLiteral("DTT"), false),
                    platform::FileDati::Modo::Lettura)) {
      platform::LeggiRisultatoIO();
      // The node list is owned here and must be freed on this path too, along with the release of
      // the lock.
      LiberaLista(perRighe);
      SbloccaArchivioDoc(tipo, anno, serie);
      // Both flags are cleared: the book is already reported, so the caller must neither add
      // documents without rows nor read them one at a time.
      for (DocumentoLetto& l : letti) l.presente = l.daRileggere = false;
      avvisi << QStringLiteral("Archivio non leggibile, documenti non riepilogati: ") + libro;
      return;
    }
    prova.Chiudi();
  }
  RigheDocumento righe;
  // The rows arrive in one list for the whole run; year and series are narrowed to this book.
  CaricaRigheElenco(righe, tipo, perRighe, anno, anno, QString(QChar(u'A' + serie)));
  LiberaLista(perRighe);
  SbloccaArchivioDoc(tipo, anno, serie);
  // A detached row belongs to this loop, which either hands it to its document or deletes it. Rows
  // keep the order in which they were loaded.
  while (ARTC* riga = righe.StaccaTesta()) {
    const auto trovato = indice.find(riga->ecNdoc);
    if (trovato == indice.end()) {
      delete riga;
      continue;
    }
    letti[trovato->second].doc.Righe.AccodaNodo(riga);
  }
}

}  // namespace

// Documents are added in list order, whichever way they were read, so the rows of the table follow
// the list.
void LeggiDocumentiRiepilogoCategorie(const ElemElencoDoc* lista, CalcoloRiepilogoCategorie& c) {
  platform::CursoreAttesaGuardia attesa;
  const int tipo = c.TipoDocumenti();

  QStringList avvisi;
  std::vector<const ElemElencoDoc*> gruppo;
  std::vector<DocumentoLetto> letti;
  int aggiunti = 0;
  for (const ElemElencoDoc* e = lista; e != nullptr;) {
    // A run of the list's documents of one book, in list order.
    gruppo.clear();
    // The empty-run test admits the first document without comparison, so each pass moves the list
    // forward. 1200 documents of one book make runs of 512, 512 and 176; a change of year or
    // series ends a run earlier.
    for (; e != nullptr && gruppo.size() < DocumentiPerLettura &&
           (gruppo.empty() ||
            (e->Anno == gruppo.front()->Anno && e->Bollettario == gruppo.front()->Bollettario));
         e = e->Succ)
      gruppo.push_back(e);
    // The book's lock has been released by the time this returns, so messages are processed and
    // documents read again without holding it.
    LeggiGruppoCategorie(tipo, gruppo, letti, avvisi);
    // Years of documents take a while: the window stays alive.
    platform::ElaboraMessaggi();
    for (std::size_t i = 0; i < gruppo.size(); ++i) {
      const ElemElencoDoc* g = gruppo[i];
      if (letti[i].daRileggere) {
        // The whole reader: the mirror files, the repair, its own messages.
        std::optional<Documento> doc = LeggiDocumento(tipo, g->Anno, g->Bollettario, g->NumDoc);
        // The tests of the bulk read are repeated on the new copy; a document not found, cleared
        // or closed to the user gives no row.
        if (!doc || doc->Testata.Stato2 == 'A' || !AccessoDocumento(doc->Testata.REC)) continue;
        letti[i].doc = std::move(*doc);
        letti[i].presente = true;
      }
      // Passes over free keys, cleared or closed documents and the entries of a book already
      // reported.
      if (!letti[i].presente) continue;
      c.AggiungiDocumento(letti[i].doc);
      // Messages are also processed after every 200 documents added, since the calculation of a
      // long run takes time of its own.
      if (++aggiunti % 200 == 0) platform::ElaboraMessaggi();
    }
  }

  // The books that could not be read are reported together at the end, so the reading is not
  // stopped for each one.
  if (!avvisi.isEmpty()) Avvisa(avvisi.join(u'\n'));
}

}  // namespace qo
