/*
 * Works out the amounts of a contract, which DatiContratto keeps as text in two tables and five
 * totals. Row 0 of each table holds the titles, the data rows start at 1. A change runs down a
 * chain: row amount, total, total to pay, remainder; the payments have their own sum, which joins
 * the chain at the remainder. Each step reads its numbers from the text, writes its result back as
 * text and calls the next, so a caller starts at the first value it changed. Enter in a cell, row
 * deletion and the copies from a document all end in this chain, and a payment row can also open a
 * receipt.
 */
#include "office/contracts/contract_amounts.h"

#include "documents/store/document_articles.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/grids/grid_columns.h"
#include "platform/grid.h"
#include "receivables/receipt.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

namespace qo {

namespace {

// The completion of a typed cell: below the first data row "+" takes the cell above; "++n"
// the cell of data row n (kept as typed when n is not a row); any other text loses its
// control characters and outer blanks.
template <typename Tabella>
void ImpCompletaCella(Tabella& t, int riga, int colonna) {
  // The callers have already checked that row and column lie inside the table; nothing is checked
  // again here.
  QString& cella = t[std::size_t(riga)][std::size_t(colonna)];
  // Row 1 is left out because the row above it holds the titles.
  if (riga > 1 && cella == QLatin1String("+")) {
    cella = t[std::size_t(riga - 1)][std::size_t(colonna)];
    return;
  }
  // "++3" leaves "3" and copies the same column of row 3. Text other than digits around the "++"
  // leaves the cell as typed.
  if (cella.contains(QLatin1String("++"))) {
    QString resto = cella;
    resto.remove(QLatin1String("++"));
    // Nine digits at most, so the conversion below cannot overflow an int: 999999999 still fits.
    bool cifre = resto.size() <= 9;
    for (const QChar c : resto) cifre = cifre && c >= u'0' && c <= u'9';
    if (!cifre) return;
    const int origine = resto.isEmpty() ? 0 : resto.toInt();  // data row n is row n
    // The row number was typed by hand, so it is checked against the table's size before it is
    // used as an index.
    if (origine >= 0 && origine < int(t.size()))
      cella = t[std::size_t(origine)][std::size_t(colonna)];
    return;
  }
  cella = PulisciControlli(cella);
}

// The move after Enter: the next column; after the last one, column 1 of the next row, or of
// the same row when it is the last.
CellaContratto ImpCellaSuccessiva(CellaContratto c, int ultimaColonna, int ultimaRiga) {
  // With last column 3, Enter in row 2, column 3 leads to row 3, column 1; column 0, the
  // description, is skipped on the way back.
  if (c.colonna < ultimaColonna) return {c.riga, c.colonna + 1};
  return {std::min(c.riga + 1, ultimaRiga), 1};
}

QString ImpRiformattaAvvisa(const QString& testo, int codice) {
  QString risultato;
  RiformattaNumeroAvvisa(testo, codice, risultato);
  return risultato;
}

}  // namespace

// --- Titles and kinds.

QStringList TitoliImportiPredefiniti(bool viaggi) {
  if (viaggi)
    return {QStringLiteral("Servizi Richiesti"), QStringLiteral("Prezzo a Persona"),
            QStringLiteral("NR"), QStringLiteral("Totale")};
  return {QStringLiteral("Descrizione Prodotti"), QStringLiteral("Prezzo Unitario"),
          QStringLiteral("Quantità"), QStringLiteral("Importo")};
}

QStringList TitoliPagamentiPredefiniti() {
  return {QStringLiteral("Descrizione"), QStringLiteral("Info"), QStringLiteral("Pagamento"),
          QStringLiteral("DATA"), QStringLiteral("IMPORTO")};
}

// Gives the usual label by position alone. RiportaScadenzeContratto corrects it afterwards, since
// there the balance is the last due date, whichever row that is.
QString TipoPagamentoContratto(int riga) {
  if (riga >= 1 && riga <= 5) return QStringLiteral("ACCONTO ") + QString::number(riga);
  return QStringLiteral("SALDO");
}

void ImpostaTitoliTipiContratto(DatiContratto& dati, bool viaggi, bool predefiniti) {
  const QStringList imp = TitoliImportiPredefiniti(viaggi);
  const QStringList pag = TitoliPagamentiPredefiniti();
  // Working copies, because reading a field takes it off the front of the list and the stored
  // titles must stay whole.
  QString listaImp = predefiniti ? QString() : TitoliImporti;
  QString listaPag = predefiniti ? QString() : TitoliPagamenti;
  for (int c = 0; c < ColonneImporti; ++c) {
    const QString t = CampoSuccessivoTilde(listaImp);
    // The default is chosen column by column: a stored list that is short or has a blank field
    // falls back for those columns only. The default lists must therefore have at least as many
    // entries as the table has columns.
    dati.Importi[0][std::size_t(c)] = TestoVuoto(t) ? imp.at(c) : t;
  }
  for (int c = 0; c < ColonnePagamenti; ++c) {
    const QString t = CampoSuccessivoTilde(listaPag);
    dati.Pagamenti[0][std::size_t(c)] = TestoVuoto(t) ? pag.at(c) : t;
  }
  for (int r = 1; r <= PagUltimaRiga; ++r)
    dati.Pagamenti[std::size_t(r)][PagColTipo] = TipoPagamentoContratto(r);
}

// --- Computations.

void CalcolaImportoRigaContratto(DatiContratto& dati, int riga) {
  // Row 0 is refused as well: it holds titles, and an amount written there would destroy one.
  if (riga < 1 || riga > ImpUltimaRiga) return;
  auto& r = dati.Importi[std::size_t(riga)];
  bool errore = false;
  const double prezzo = ConvertiRealeFlag(r[ImpColPrezzo], CodFormatoPrezzi, errore);
  const double quantita = ConvertiRealeFlag(r[ImpColQuantita], CodFormatoQuantita, errore);
  // The amount is always price times quantity, so 12.50 by 3 gives 37.50 and replaces what the
  // cell held.
  r[ImpColImporto] = ImportoStd(prezzo * quantita, true);
  SegnalaDatiErrati(errore, QStringLiteral("Calcola Importo"));
  // Must follow the writing of the row's amount, because the total is summed from the texts in the
  // table.
  CalcolaTotaleImportiContratto(dati);
}

// Adds the amount cells as they stand, without going back to price and quantity. All data rows are
// read, so a cleared row must hold empty cells and not old text.
void CalcolaTotaleImportiContratto(DatiContratto& dati) {
  bool errore = false;
  double somma = 0;
  for (int r = 1; r <= ImpUltimaRiga; ++r)
    somma +=
        ConvertiRealeFlag(dati.Importi[std::size_t(r)][ImpColImporto], CodFormatoPrezzi, errore);
  dati.Totale = ImportoStd(somma);
  SegnalaDatiErrati(errore, QStringLiteral("Calcola Tot1"));
  CalcolaDaPagareContratto(dati);
}

// A total of 1000 with 400 financed leaves 600 to pay. The new text is stored before the next
// step, which reads it from dati.
void CalcolaDaPagareContratto(DatiContratto& dati) {
  bool errore = false;
  const double totale = ConvertiRealeFlag(dati.Totale, CodFormatoImporti, errore);
  const double finanziato = ConvertiRealeFlag(dati.ImportoFinanziato, CodFormatoImporti, errore);
  dati.TotaleDaPagare = ImportoStd(totale - finanziato);
  SegnalaDatiErrati(errore, QStringLiteral("Calcola Totale da Pagare 1"));
  CalcolaRestanoContratto(dati);
}

// The payments do not alter what is to be paid, so the chain is entered at the remainder and the
// other totals stay untouched.
void CalcolaAccontiContratto(DatiContratto& dati) {
  bool errore = false;
  double somma = 0;
  for (int r = 1; r <= PagUltimaRiga; ++r)
    somma +=
        ConvertiRealeFlag(dati.Pagamenti[std::size_t(r)][PagColImporto], CodFormatoImporti, errore);
  dati.TotaleAcconti = ImportoStd(somma);
  SegnalaDatiErrati(errore, QStringLiteral("Calcola Tot2"));
  CalcolaRestanoContratto(dati);
}

// End of both chains: with 600 to pay and payments of 250 the remainder is 350. Nothing here stops
// the difference from going below zero when the payments exceed the sum due.
void CalcolaRestanoContratto(DatiContratto& dati) {
  bool errore = false;
  const double daPagare = ConvertiRealeFlag(dati.TotaleDaPagare, CodFormatoImporti, errore);
  const double acconti = ConvertiRealeFlag(dati.TotaleAcconti, CodFormatoImporti, errore);
  dati.Restano = ImportoStd(daPagare - acconti);
  SegnalaDatiErrati(errore, QStringLiteral("Calcola Totale da Pagare 2"));
}

// --- Enter in the tables.

CellaContratto InvioCellaImporti(DatiContratto& dati, CellaContratto cella) {
  // A position on the title row or outside the table comes back unchanged, with no cell touched
  // and no total computed.
  if (cella.riga < 1 || cella.riga > ImpUltimaRiga || cella.colonna < 0 ||
      cella.colonna >= ColonneImporti)
    return cella;
  // Completion comes before formatting, so a value copied with "+" or "++n" is normalized and
  // counted like a typed one.
  ImpCompletaCella(dati.Importi, cella.riga, cella.colonna);
  QString& testo = dati.Importi[std::size_t(cella.riga)][std::size_t(cella.colonna)];
  if (cella.colonna == ImpColPrezzo) testo = ImpRiformattaAvvisa(testo, CodFormatoPrezzi);
  if (cella.colonna == ImpColQuantita) testo = ImpRiformattaAvvisa(testo, CodFormatoQuantita);
  // The description does not enter the sums. The amount column does trigger the calculation, so an
  // amount typed by hand gives way to price times quantity.
  if (cella.colonna >= ImpColPrezzo && cella.colonna <= ImpColImporto)
    CalcolaImportoRigaContratto(dati, cella.riga);
  return ImpCellaSuccessiva(cella, ColonneImporti - 1, ImpUltimaRiga);
}

CellaContratto InvioCellaPagamenti(DatiContratto& dati, CellaContratto cella) {
  if (cella.riga < 1 || cella.riga > PagUltimaRiga || cella.colonna < 0 ||
      cella.colonna >= ColonnePagamenti)
    return cella;
  ImpCompletaCella(dati.Pagamenti, cella.riga, cella.colonna);
  QString& testo = dati.Pagamenti[std::size_t(cella.riga)][std::size_t(cella.colonna)];
  // A "+" left by the completion (row 1) takes the row above: the column title.
  if (testo == QLatin1String("+"))
    testo = dati.Pagamenti[std::size_t(cella.riga - 1)][std::size_t(cella.colonna)];
  // Follows the completion, so a date copied from another row is checked too.
  if (cella.colonna == PagColData) testo = ControllaDataSePiena(testo);
  if (cella.colonna == PagColImporto) {
    // The cell is put in its final form before the sum, which reads it back from the table.
    testo = ImpRiformattaAvvisa(testo, CodFormatoImporti);
    CalcolaAccontiContratto(dati);
  }
  return ImpCellaSuccessiva(cella, ColonnePagamenti - 1, PagUltimaRiga);
}

// Run when a total's field is left. The typed text is normalized first, then the values that
// depend on it are worked out again. A total typed by hand lasts until the next calculation on the
// table rows writes over it.
void EsciCampoTotaleContratto(DatiContratto& dati, CampoTotaleContratto campo) {
  QString testo;
  switch (campo) {
    case CampoTotaleContratto::Totale:
      RiformattaNumero(dati.Totale, CodFormatoImporti, false, testo);
      dati.Totale = testo;
      CalcolaDaPagareContratto(dati);
      break;
    case CampoTotaleContratto::Finanziato:
      RiformattaNumero(dati.ImportoFinanziato, CodFormatoImporti, true, testo);
      dati.ImportoFinanziato = testo;
      CalcolaDaPagareContratto(dati);
      break;
    case CampoTotaleContratto::DaPagare:
      RiformattaNumero(dati.TotaleDaPagare, CodFormatoImporti, false, testo);
      dati.TotaleDaPagare = testo;
      break;
    case CampoTotaleContratto::Acconti:
      RiformattaNumero(dati.TotaleAcconti, CodFormatoImporti, false, testo);
      dati.TotaleAcconti = testo;
      CalcolaRestanoContratto(dati);
      break;
    case CampoTotaleContratto::Restano:
      RiformattaNumero(dati.Restano, CodFormatoImporti, false, testo);
      dati.Restano = testo;
      break;
  }
}

// --- Deleting a row.

void CancellaRigaImportiContratto(DatiContratto& dati, int riga) {
  if (riga < 1 || riga > ImpUltimaRiga) return;
  // Upwards from the deleted row, so each row is copied before it is overwritten: deleting row 2
  // moves row 3 to 2, then 4 to 3.
  for (int r = riga; r < ImpUltimaRiga; ++r)
    dati.Importi[std::size_t(r)] = dati.Importi[std::size_t(r + 1)];
  // Without this the last row would stay twice, and its amount would be counted twice in the
  // total.
  dati.Importi[ImpUltimaRiga] = {};
  CalcolaTotaleImportiContratto(dati);
}

void CancellaRigaPagamentiContratto(DatiContratto& dati, int riga) {
  if (riga < 1 || riga > PagUltimaRiga) return;
  // Whole rows move, so the type, information, method, date and amount of a payment stay together.
  for (int r = riga; r < PagUltimaRiga; ++r)
    dati.Pagamenti[std::size_t(r)] = dati.Pagamenti[std::size_t(r + 1)];
  dati.Pagamenti[PagUltimaRiga] = {};
  CalcolaAccontiContratto(dati);
}

// --- Copies from the document.

void RiportaProdottiContratto(DatiContratto& dati, const QString& prodotti, bool prezziIvaInclusa) {
  // Old rows are cleared first, so a shorter list leaves nothing behind. The title row is kept.
  for (int r = 1; r <= ImpUltimaRiga; ++r) dati.Importi[std::size_t(r)] = {};
  QString lista = prodotti;
  bool errore = false;
  // Each product takes four fields from the list in a fixed order: description, quantity, amount,
  // VAT rate. Products beyond the last table row are not copied.
  for (int r = 1; r <= ImpUltimaRiga && !lista.isEmpty(); ++r) {
    auto& riga = dati.Importi[std::size_t(r)];
    riga[0] = CampoSuccessivo(lista);
    const double quantita = ConvertiRealeFlag(CampoSuccessivo(lista), CodFormatoQuantita, errore);
    const double importo = ConvertiRealeFlag(CampoSuccessivo(lista), CodFormatoPrezzi, errore);
    // The list has no unit price, so it is derived: an amount of 100 for a quantity of 4 gives 25.
    double prezzo = DividiReale(importo, quantita);
    // Read even when it is not needed, because it must leave the list before the next product's
    // description can be read.
    const QString aliquota = CampoSuccessivo(lista);
    // Prices without VAT are raised by the factor of the product's own rate, so the contract shows
    // prices with VAT.
    if (!prezziIvaInclusa)
      prezzo *= FattorePerc(ConvertiRealeFlag(aliquota, CodFormatoPerc, errore));
    riga[ImpColQuantita] = FormattaNumero(CodFormatoQuantita, true, quantita);
    riga[ImpColPrezzo] = FormattaNumero(CodFormatoPrezzi, true, prezzo);
    // Writes the row's amount again from the formatted price and quantity, and carries the totals
    // along after each row.
    CalcolaImportoRigaContratto(dati, r);
  }
  // With no product copied the rows are empty all the same: the totals follow them.
  if (prodotti.isEmpty()) CalcolaTotaleImportiContratto(dati);
  SegnalaDatiErrati(errore, QStringLiteral("Incolla Prodotti"));
}

void RiportaScadenzeContratto(DatiContratto& dati, const QString& scadenze,
                              const QString& testoPagamento) {
  // The list starts with the number of due dates, followed by a date and an amount for each of
  // them.
  QString lista = scadenze;
  bool errore = false;
  // The limit keeps a wrong or too large number from leading past the table's last row.
  const int numero =
      LimitaValore(ConvertiInteroFlag(CampoSuccessivo(lista), errore), 0, PagUltimaRiga);
  // Clears the type labels as well, so the rows after the last due date have none.
  for (int r = 1; r <= PagUltimaRiga; ++r) dati.Pagamenti[std::size_t(r)] = {};
  for (int r = 1; r <= numero; ++r) {
    auto& riga = dati.Pagamenti[std::size_t(r)];
    riga[PagColTipo] = TipoPagamentoContratto(r);
    riga[PagColData] = CampoSuccessivo(lista);
    riga[PagColImporto] = CampoSuccessivo(lista);
    // No weekday for a missing date (an empty text would read as a day).
    riga[PagColInfo] =
        TestoNonVuoto(riga[PagColData]) ? NomeGiornoTesto(riga[PagColData]) : QString();
    riga[PagColMetodo] = testoPagamento;
  }
  // With three due dates the labels become "ACCONTO 1", "ACCONTO 2" and "SALDO". The test protects
  // the title in row 0 when there are no due dates.
  if (numero > 0) dati.Pagamenti[std::size_t(numero)][PagColTipo] = QStringLiteral("SALDO");
  CalcolaAccontiContratto(dati);
  SegnalaDatiErrati(errore, QStringLiteral("nella lettura della tabella scadenze"));
}

// --- Receipts.

QString DescrizioneRicevutaContratto(const DatiContratto& dati, int riga, const QString& caption) {
  // The limit keeps the index inside the table whatever row is passed; RicevutaPagamentoContratto
  // passes rows it has already checked.
  const auto& r = dati.Pagamenti[std::size_t(std::clamp(riga, 0, PagUltimaRiga))];
  return QStringLiteral("Pagamento ") + r[PagColTipo] + QStringLiteral(" con ") + r[PagColMetodo] +
         QStringLiteral("\r\n") + QStringLiteral("Rif. ") + caption + QStringLiteral("\r\n") +
         QStringLiteral("Proposta: ") + dati.Propone + QStringLiteral("\r\n") +
         QStringLiteral("Pacchetto/Servizio: ") + dati.Denominazione;
}

// Returns 0 when the row is outside the table or has no amount, and otherwise what ApriRicevuta
// returns.
int RicevutaPagamentoContratto(DatiContratto& dati, int riga, const QString& caption) {
  if (riga < 1 || riga > PagUltimaRiga) return 0;
  auto& r = dati.Pagamenti[std::size_t(riga)];
  if (TestoVuoto(r[PagColImporto])) return 0;
  // The payer: holder 1's customer, when the contract knows it.
  const int codice = ConvertiIntero(dati.CodCliente);
  // The receipt is given the archive, whose current element names the payer. It is set to null
  // when the code is missing, so that a customer selected earlier for other work is not taken as
  // payer.
  if (ArchivioClienti)
    ArchivioClienti->PElemtr =
        codice > 0 ? CercaElementoCodice(ArchivioClienti->PE, codice) : nullptr;
  int giorno = 0, mese = 0, anno = 0;
  // Two tests: the text must read as a date and the day must exist in the calendar, which rules
  // out 31/02.
  if (!LeggiData(r[PagColData], giorno, mese, anno) || !QDate(anno, mese, giorno).isValid()) {
    // A row without a valid date would open the receipt on no date and number it in a counter
    // of year 0: the receipt is dated on the working date instead.
    const QDate oggi = DateTimeInQDate(DataLavoro());
    giorno = oggi.day();
    mese = oggi.month();
    anno = oggi.year();
  }
  const double somma = ConvertiRealeAvvisa(r[PagColImporto], CodFormatoImporti);
  const int numero = ApriRicevuta(TipoDocPreventivo, ArchivioClienti, giorno, mese, anno,
                                  DescrizioneRicevutaContratto(dati, riga, caption), somma);
  // Writes for instance "Ric. N. 12" over the row's information, and only for a positive number,
  // so the cell keeps its text when no receipt was made.
  if (numero > 0) r[PagColInfo] = QStringLiteral("Ric. N. ") + QString::number(numero);
  return numero;
}

}  // namespace qo
