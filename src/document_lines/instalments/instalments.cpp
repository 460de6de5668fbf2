/*
 * Keeps the instalments of the active document: works them out from the payment code and the total
 * to pay, moves them between the page and the stored list text, and checks their sum. A new total
 * enters through ImpostaTotaleScadenze, which stores it and starts CalcolaScadenzeDocumento; this
 * reads the page, has CalcolaRateDocumento split the amount, merges the result into the rows and
 * shows them. The rules work on plain values, while the functions around them reach the page
 * through FormMfat3 and do nothing to it when it is null. The total is shared by the computation
 * and the final check.
 */
#include "document_lines/instalments/instalments.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/grid_row_versions.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/totals/editor_totals.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/dates/due_dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/windows/messages/messages.h"
#include "office/office_windows.h"
#include "receivables/due_date_files.h"
#include "registry/archive/archive_context.h"

#include <algorithm>
#include <cmath>

namespace qo {

// The amount the instalments must add up to. Assigning it directly recomputes nothing;
// ImpostaTotaleScadenze does both.
double TotaleDaPagareScadenze = 0.0;

// Resets the total without touching the rows. The next ImpostaTotaleScadenze with an amount other
// than zero then counts as a change.
void AzzeraStatoScadenzeDocumento() {
  TotaleDaPagareScadenze = 0.0;
}

namespace {

// Rows the grid holds at least once a list was loaded.
constexpr int RigheMinimeScadenze = 37;

QString ImportoScadenza(double valore) {
  return FormattaNumero(CodFormatoScadenze, false, valore);
}

double Centesimi(double valore) {
  return std::round(valore * 100.0) / 100.0;
}

}  // namespace

// --- The page's rules.

int CodicePagamentoScadenze(const QString& testo, bool& vuoto) {
  // An empty code counts as 0 and sets vuoto, while text that is not an integer, such as "12a",
  // gives 400, the value on which CalcolaScadenzeDocumento stops.
  const QString codice = testo.trimmed();
  vuoto = codice.isEmpty();
  if (vuoto) return 0;
  bool ok = false;
  const int numero = codice.toInt(&ok);
  return ok ? numero : 400;
}

// A forced computation ignores both the automatic setting and the lock; otherwise automatic must
// be on and the lock off.
bool ScadenzeDaCalcolare(const PaginaScadenze& p, bool forza) {
  return forza || (p.automatico && !p.bloccate);
}

// A hidden choice counts as 0 whatever it still holds, and so does a negative value. 0 divides the
// whole total, 1 adds the VAT to the first instalment, 2 makes the first instalment the VAT alone.
int RipartizioneIvaScadenze(const PaginaScadenze& p) {
  return p.ivaRateVisibile ? std::max(0, p.ivaRate) : 0;
}

// The last digit of the code decides: "63" shows the choice, "61" and "60" do not. The test for an
// empty code must come first, because back() needs at least one character.
bool IvaPrimaRataVisibile(const QString& codicePagamento, bool splitPayment) {
  const QString codice = codicePagamento.trimmed();
  return !codice.isEmpty() && !splitPayment && codice.back().isDigit() &&
         codice.back().digitValue() > 1;
}

VistaScadenzario VistaScadenzarioDocumento(bool vendita, int codice) {
  VistaScadenzario v;
  // The book is chosen on purchase documents only, starting from the type's collection code.
  v.visibile = !vendita;
  if (!v.visibile) return v;
  v.codice = codice == 0 ? CodiceIncassoPredefinito(false) : codice;
  v.descrizione = DescrizioneScadenzario(v.codice);
  return v;
}

// --- List-text routines.

QString CampoSuccessivoScadenze(QString& lista) {
  return CampoSuccessivo(lista);
}

void AggiungiCampoScadenze(QString& lista, const QString& campo) {
  lista += FormattaCampo(campo);
}

// Zero is written as an empty field, not as "0".
void AggiungiInteroScadenze(QString& lista, int valore) {
  lista += FormattaCampo(valore == 0 ? QString() : QString::number(valore));
}

// Takes the first word off the text and leaves the rest in it: "a b c" returns "a" and leaves "b
// c". Extra spaces are trimmed at the next call, and an exhausted text returns an empty word,
// which ends the loop of CalcolaRateDocumento.
QString PrimaParolaScadenze(QString& date) {
  date = date.trimmed();
  const qsizetype spazio = date.indexOf(u' ');
  QString parola = spazio < 0 ? date : date.left(spazio);
  date = spazio < 0 ? QString() : date.mid(spazio + 1);
  return parola;
}

// --- The computation.

std::vector<RataDocumento> CalcolaRateDocumento(int giorno, int mese, int anno, int codice,
                                                double totale, double iva, int ripartizione) {
  // CalcolaScadenze supplies the dates, the amount of one instalment and their number; the VAT is
  // then placed by s. With a total of 1120, VAT of 220 and three instalments, s = 1 gives 520,
  // 300, 300 and s = 2 gives 220, 450, 450.
  std::vector<RataDocumento> rate;
  int s = ripartizione;
  // When the VAT is placed separately, only the rest is divided: 1120 - 220 = 900, or 300 for each
  // of three instalments.
  const double diviso = s > 0 ? totale - iva : totale;
  QString date;
  QString testoRata;
  int n = 0;
  CalcolaScadenze(giorno, mese, anno, codice, diviso, false, date, testoRata, n);
  // No instalments is a valid result; the empty list makes RigheScadenzeCalcolate empty every row.
  if (n <= 0) return rate;
  double rata = testoRata.trimmed().isEmpty() ? 0.0 : ConvertiReale(testoRata, CodFormatoImporti);
  // With a single instalment there is none left to carry the rest, and the division by n - 1 below
  // would be by zero; the VAT is added to that instalment instead.
  if (s == 2 && n <= 1) s = 1;
  // The amount was worked out for n shares but n - 1 instalments have to carry it: 300 * 3 / 2 =
  // 450.
  if (s == 2) rata = ArrotondaPerCodice(CodFormatoScadenze, false, rata * n / (n - 1));
  for (int r = 1; r <= n; ++r) {
    RataDocumento voce;
    voce.data = PrimaParolaScadenze(date);
    // When the dates run out before n the list ends there, so no instalment is without a date.
    if (voce.data.isEmpty()) break;
    // The last instalment takes what the others leave, so that rounding is not lost: 100 in three
    // at 33.33 gives 33.33, 33.33 and 33.34. For s = 2 the first one is the VAT, hence r - 2 equal
    // amounts before the last.
    double importo;
    if (s == 1 && r == 1)
      importo = rata + iva;
    else if (s == 2 && r == 1)
      importo = iva;
    else if (r < n)
      importo = rata;
    else if (s == 1)
      importo = totale - (r - 1) * rata - iva;
    else if (s == 2)
      importo = totale - (r - 2) * rata - iva;
    else
      importo = totale - (r - 1) * rata;
    // Also removes the small binary residue left by the subtraction.
    voce.importo = Centesimi(importo);
    rate.push_back(voce);
  }
  return rate;
}

// With scriviDate false the dates already in the rows stay and the amounts alone are renewed.
std::vector<RigaScadenza> RigheScadenzeCalcolate(const std::vector<RigaScadenza>& righe,
                                                 const std::vector<RataDocumento>& rate,
                                                 bool scriviDate) {
  // Every instalment gets its row: the rows grow rather than lose one.
  std::vector<RigaScadenza> nuove = righe;
  if (nuove.size() < rate.size()) nuove.resize(rate.size());
  for (std::size_t i = 0; i < nuove.size(); ++i) {
    RigaScadenza& riga = nuove[i];
    if (i < rate.size()) {
      if (scriviDate) riga.data = rate[i].data;
      riga.importo = ImportoScadenza(rate[i].importo);
    } else {
      // Rows beyond the last instalment are emptied completely, date included, even when
      // scriviDate is false.
      riga = RigaScadenza();
    }
  }
  return nuove;
}

// Returns true once the rows have been shown again, even if no instalment came out; false means
// that the page is absent, the computation is not due or the payment code is not a number.
bool CalcolaScadenzeDocumento(bool scriviDate, bool forza) {
  if (FormMfat3 == nullptr) return false;
  TFormMfat3& f = *FormMfat3;
  const PaginaScadenze p = f.LeggiPaginaScadenze();
  if (!ScadenzeDaCalcolare(p, forza)) return false;
  bool vuoto = false;
  const int codice = CodicePagamentoScadenze(p.codicePagamento, vuoto);
  if (codice == 400) return false;
  const int s = RipartizioneIvaScadenze(p);
  const Rec_TestFatt2v& t = DocumentoAttivo().Testata.REC;
  const std::vector<RataDocumento> rate = CalcolaRateDocumento(
      t.DGG, t.DMM, t.DAA, codice, TotaleDaPagareScadenze, TotaliEditor.iva, s);
  // The rows are read back from the page first, so that dates typed there survive when scriviDate
  // is false.
  f.MostraRigheScadenze(RigheScadenzeCalcolate(f.LeggiRigheScadenze(), rate, scriviDate), false);
  return true;
}

// Differences up to 9e-7 are calculation noise and start no computation, so amounts typed by hand
// outlast repeated calls with the same total. A real change renews the amounts, keeps the dates
// and respects the lock.
void ImpostaTotaleScadenze(double importo) {
  if (std::fabs(importo - TotaleDaPagareScadenze) > 9e-7) {
    // Stored before the call, because CalcolaScadenzeDocumento reads the total from here.
    TotaleDaPagareScadenze = importo;
    CalcolaScadenzeDocumento(false, false);
  } else {
    TotaleDaPagareScadenze = importo;
  }
}

// Without the page the answer is blocked. The manual setting counts here too, unlike in
// ScadenzeDaCalcolare.
bool RicalcoloScadenzeBloccato() {
  if (FormMfat3 == nullptr) return true;
  const PaginaScadenze p = FormMfat3->LeggiPaginaScadenze();
  return p.bloccate || p.manuale;
}

// --- The list text.

QString TestoRigheScadenze(const std::vector<RigaScadenza>& righe) {
  // The text is the number of instalments followed by a date and an amount for each. Rows without
  // a date are left out and not counted, so the count is known only at the end and the body is
  // built first.
  QString corpo;
  int n = 0;
  for (const RigaScadenza& riga : righe) {
    if (riga.data.trimmed().isEmpty()) continue;
    ++n;
    AggiungiCampoScadenze(corpo, riga.data);
    AggiungiCampoScadenze(corpo, riga.importo);
  }
  // No dated rows gives an empty text rather than a count of 0; LeggiTestoScadenze accepts it as
  // no instalments.
  if (n == 0) return QString();
  QString testo;
  AggiungiInteroScadenze(testo, n);
  return testo + corpo;
}

QString TestoTabellaScadenze() {
  if (FormMfat3 == nullptr) return QString();
  return TestoRigheScadenze(FormMfat3->LeggiRigheScadenze());
}

// Checks the whole text and stops at the first error, leaving in errore the piece that failed. The
// instalments read before it stay in rate, so the list counts only when the result is true.
bool LeggiTestoScadenze(const QString& testo, std::vector<RataDocumento>& rate, QString& errore) {
  rate.clear();
  errore.clear();
  QString lista = testo;
  const QString primo = CampoSuccessivoScadenze(lista).trimmed();
  if (primo.isEmpty() && lista.trimmed().isEmpty()) return true;
  bool ok = false;
  const int n = primo.toInt(&ok);
  if (!ok || n < 0) {
    errore = primo;
    return false;
  }
  for (int i = 0; i < n; ++i) {
    // The count promises more instalments than the text holds.
    if (lista.isEmpty()) {
      errore = QStringLiteral("rata ") + QString::number(i + 1) + QStringLiteral(" mancante");
      return false;
    }
    RataDocumento voce;
    voce.data = CampoSuccessivoScadenze(lista).trimmed();
    const QString importo = CampoSuccessivoScadenze(lista);
    bool sbagliato = false;
    // An empty amount is read as 0 and is not an error.
    voce.importo = importo.trimmed().isEmpty() ? 0.0 : ConvertiRealeFlag(importo, CodFormatoScadenze, sbagliato);
    if (!DataValidaTest(voce.data) || sbagliato) {
      errore = voce.data + QLatin1Char(' ') + importo;
      return false;
    }
    rate.push_back(voce);
  }
  return true;
}

// Reads the text twice: first to validate it, then to take the fields as they are written, without
// converting the amounts and formatting them again.
bool RigheDaTestoScadenze(const QString& testo, std::vector<RigaScadenza>& righe, QString& errore) {
  righe.clear();
  std::vector<RataDocumento> rate;
  if (!LeggiTestoScadenze(testo, rate, errore)) return false;
  // The fields as stored (the amounts in the due-date amount format), the rows grown to the
  // page's least count.
  QString lista = testo;
  // Skips the count, already checked by the first reading.
  CampoSuccessivoScadenze(lista);
  for (std::size_t i = 0; i < rate.size(); ++i) {
    RigaScadenza riga;
    riga.data = CampoSuccessivoScadenze(lista);
    riga.importo = CampoSuccessivoScadenze(lista);
    righe.push_back(riga);
  }
  // At least 37 - 1 = 36 rows: three instalments are followed by 33 empty rows, forty keep their
  // forty.
  righe.resize(std::max(righe.size(), static_cast<std::size_t>(RigheMinimeScadenze - 1)));
  return true;
}

// A text with errors is reported and the rows on the page stay as they were.
bool CaricaTabellaScadenze(const QString& testo) {
  if (FormMfat3 == nullptr) return false;
  std::vector<RigaScadenza> righe;
  QString errore;
  if (!RigheDaTestoScadenze(testo, righe, errore)) {
    MostraErrore(QStringLiteral("Dati numerici errati nella lettura della tabella scadenze (") +
                 errore + QLatin1Char(')'));
    return false;
  }
  FormMfat3->MostraRigheScadenze(righe, true);
  return true;
}

bool CaricaTabellaScadenze() {
  return CaricaTabellaScadenze(DocumentoAttivo().Testata.REC.sScadDoc);
}

// Adds up the dated rows, the same ones that TestoRigheScadenze stores. With no dated row there is
// nothing to compare and the answer is true.
bool TotaleRigheScadenzeCorrisponde(const std::vector<RigaScadenza>& righe, double totale) {
  double somma = 0.0;
  bool date = false;
  for (const RigaScadenza& riga : righe) {
    if (riga.data.trimmed().isEmpty()) continue;
    date = true;
    bool errore = false;
    somma += ConvertiRealeFlag(riga.importo, CodFormatoScadenze, errore);
  }
  if (!date) return true;
  // Both sides are rounded to the cent, so they are either equal or at least 0.01 apart; the 0.005
  // merely absorbs binary error. A sum of 99.99 against 100.00 gives the warning.
  if (std::fabs(Centesimi(somma) - Centesimi(totale)) < 0.005) return true;
  Avvisa(QStringLiteral("Il totale delle rate (") + ImportoScadenza(Centesimi(somma)) +
         QStringLiteral(") non corrisponde al totale da pagare del documento (") +
         ImportoScadenza(Centesimi(totale)) + QStringLiteral(")"));
  return false;
}

bool ControllaTotaleScadenze() {
  if (FormMfat3 == nullptr) return true;
  return TotaleRigheScadenzeCorrisponde(FormMfat3->LeggiRigheScadenze(), TotaleDaPagareScadenze);
}

// --- Page commands.

void SpostaRigheAnnoSuccessivo(std::vector<RigaScadenza>& righe) {
  for (RigaScadenza& riga : righe) {
    // A row without a date stays without one: the date reading completes an empty text with
    // the working date, which would make every empty row an instalment.
    if (riga.data.trimmed().isEmpty()) continue;
    int giorno = 0, mese = 0, anno = 0;
    // A date that cannot be read is left as typed.
    if (!LeggiData(riga.data.trimmed(), giorno, mese, anno)) continue;
    // The year advances first, because the length of the month must be that of the new year.
    ++anno;
    // 29 February of a leap year falls on the 28th when the next year has none.
    giorno = std::min(giorno, GiorniDelMese(mese, anno));
    riga.data = FormattaData(giorno, mese, anno);
  }
}

void SpostaScadenzeAnnoSuccessivo() {
  if (FormMfat3 == nullptr) return;
  std::vector<RigaScadenza> righe = FormMfat3->LeggiRigheScadenze();
  SpostaRigheAnnoSuccessivo(righe);
  FormMfat3->MostraRigheScadenze(righe, false);
  SegnaDettaglioModificato(true);
}

void MostraIvaPrimaRata() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  // The visibility set here also affects the amounts: while the choice is hidden,
  // RipartizioneIvaScadenze returns 0.
  f.MostraIvaRate(IvaPrimaRataVisibile(f.LeggiPaginaScadenze().codicePagamento,
                                       DocumentoAttivo().Testata.REC.SplitPaymentOk));
}

void MostraDescrizioneCodiceScadenze() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  f.ApplicaScadenzario(
      VistaScadenzarioDocumento(DocDiVendita(), f.LeggiPaginaScadenze().scadenzario));
}

void LarghezzeScadenze() {
  if (FormMfat3 != nullptr) FormMfat3->LarghezzeScadenze();
}

QString TestoOrdineAllegato(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // No type setting names an answer for the order reference: its field stays empty.
  QString testo = FormattaCampo(QString());
  testo +=
      FormattaCampo(QStringLiteral("Come da Ordine allegato N. ") + QString::number(doc.Numero) +
                    QStringLiteral(" del ") + FormattaData(t.DGG, t.DMM, t.DAA));
  return testo;
}

QString TestoRigheContratto(const std::vector<Rec_DettFatt2v>& righe) {
  // Finds the end of the contract: everything after the last row with a quantity is dropped, while
  // rows without one before it stay. Quantities 2, 0, 5, 0 keep the first three rows.
  std::size_t ultima = 0;
  for (std::size_t i = 0; i < righe.size(); ++i)
    if (righe[i].QTA1 != 0.0) ultima = i + 1;
  QString testo;
  for (std::size_t i = 0; i < ultima; ++i) {
    const Rec_DettFatt2v& rec = righe[i];
    // Discount factor times price times quantity: 0.9 * 10 * 3 = 27.
    const double importo = FattoreSconti(rec.SC1, rec.SC2, rec.SC_3) * rec.PRZ * rec.QTA1;
    testo += FormattaCampo(rec.DSCR);
    testo += FormattaCampo(FormattaNumero(CodFormatoQuantita, true, rec.QTA1));
    testo += FormattaCampo(ImportoStd(importo, true));
    testo += FormattaCampo(FormattaNumero(CodFormatoIva, false, rec.IVA3));
  }
  return testo;
}

void ApriContrattoDocumento(int modo) {
  if (FormMfat3 == nullptr) return;
  const Documento& doc = DocumentoAttivo();
  std::vector<Rec_DettFatt2v> righe;
  const int usate = RigheUsateDettaglio();
  const ContestoLetturaRighe contesto = ContestoAttualeRighe();
  // The rows come from the grid, counted from 1, so changes not yet stored in the document are in
  // the contract.
  for (int r = 1; r <= usate; ++r) righe.push_back(LeggiRigaDettaglio(r, contesto).rec);
  RecArchivio* controparte = DocDiVendita(doc.Tipo) ? ArchivioClienti : ArchivioFornitori;
  // The current customer or supplier is remembered here and set again after the contract window,
  // so the archive ends on the same element wherever the window leaves it.
  ELEM* corrente = controparte == nullptr ? nullptr : controparte->PElemtr;
  ApriContratto(modo, TestoRigheContratto(righe), TestoTabellaScadenze(), TestoOrdineAllegato(doc),
                corrente, doc.Numero, doc.Anno);
  if (controparte != nullptr) controparte->PElemtr = corrente;
}

}  // namespace qo
