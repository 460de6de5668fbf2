/*
 * Converts a document header between its record and the values of the editor's controls, and works
 * out whether the document may be changed. To show a header, PreparaTestataDaMostrare first
 * adjusts the record and ControlliDaTestata then reads it into control values. To store one,
 * RegistraTestata reads the controls, saves the additional data, lets RegistraTestataDaControlli
 * build a new record on a copy, and writes that over the active one. Most rules take the globals
 * through ContestoTestataAttiva, which copies them at the moment of the call, so the two status
 * bytes kept here must be up to date before it runs.
 */
#include "document_header/header_store.h"

#include "document_header/current_document.h"
#include "document_header/document_status_window.h"
#include "document_header/editing_state.h"
#include "document_header/header_additional_data.h"
#include "document_header/header_editor_window.h"
#include "document_header/party_binding.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/document_checks.h"
#include "documents/store/texts/type_names.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "registry/windows/categories.h"

#include <QDate>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qo {

// The store writes these two bytes into the record, not the ticks of the printed and posted boxes:
// a tick only says zero or not zero, while the bytes keep the single flags.
std::uint8_t StatoStampatoTestata = 0;
std::uint8_t StatoScaricatoTestata = 0;

void AzzeraStatoRegistraTestata() {
  StatoStampatoTestata = 0;
  StatoScaricatoTestata = 0;
}

namespace {

bool TipoIn(int tipo, const InsiemeTipiDoc& insieme) {
  // The range test comes first because a negative type would turn into a huge index. A type
  // outside 0 to 255 belongs to no set.
  return tipo >= 0 && tipo < 256 && insieme.bit.test(std::size_t(tipo));
}

// The numbers of the header read one after the other: an unreadable one becomes 0, sets the
// error and leaves its text as the one to report.
struct LettoreNumeri {
  // Once raised it is not lowered again, so a reader serves one pass over a header.
  bool errore = false;
  QString testoErrato;

  double Reale(const QString& testo, int codice) {
    double valore = 0.0;
    // On failure the value left by the conversion is ignored and 0 is returned, so a half-read
    // number cannot reach the record.
    if (ConvertiNumero(testo, valore, codice)) return valore;
    Errato(testo);
    return 0.0;
  }
  float Singolo(const QString& testo, int codice) {
    return static_cast<float>(Reale(testo, codice));
  }
  // Read as ConvertiIntero reads it: a number rounded to the nearest integer, within 32 bits.
  int Intero(const QString& testo) {
    double v = 0.0;
    const bool ok = ConvertiNumero(testo, v, 0);
    v = std::nearbyint(v);
    // Written as a negated range so that a value that is not a number fails too. The test must
    // precede the cast, whose result is undefined beyond 32 bits. With the usual rounding mode
    // halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    if (!ok || !(v >= INT_MIN && v <= INT_MAX)) {
      Errato(testo);
      return 0;
    }
    return static_cast<int>(v);
  }
  void Errato(const QString& testo) {
    errore = true;
    // A later unreadable text replaces an earlier one, so the report names the last one met.
    testoErrato = testo;
  }
};

// The printed number: ALFN_FATT2 takes the text, NUM_FATT its number (NumDoc when it holds
// none).
void ImpostaNumeroStampato(Rec_TestFatt2v& t, const QString& testo) {
  t.ALFN_FATT2 = testo;
  // The conversion gives 0 for no number and for one too large for an int, and a printed 0 looks
  // the same; in all these cases NumDoc is used. NumDoc must therefore already be set in the
  // record, which is why the store writes it first.
  const int n = NumeroDaTestoAlfa(testo).toInt();
  t.NUM_FATT = n != 0 ? n : t.NumDoc;
}

}  // namespace

ContestoTestata ContestoTestataAttiva() {
  ContestoTestata x;
  x.Tipo = TipoDocAttivo;
  x.Anno = AnnoDocAttivo;
  x.NumDoc = NumDocAttivo;
  x.StatoStampato = StatoStampatoTestata;
  x.StatoScaricato = StatoScaricatoTestata;
  x.BloccaTotali = TestataDocAttiva.REC.TpBloccaTot;
  x.ModificaTrasferiti = ModificaTrasferiti;
  x.BloccaDifferitoImmediato = BloccaDifferitoImmediato;
  x.DocumentoElettronicoIniz = DocumentoElettronicoIniz;
  x.NumeroAlfanumerico = NumeroAlfanumerico;
  x.CassaPrevidenza = CassaPrevidenza;
  // The transferred text is prepared only for types that are not invoices, the one case in which
  // CalcolaGruppoStato uses it.
  if (!TipoIn(x.Tipo, TipiDocFatture))
    x.TestoTrasferito = NomeTipoDocSottotipo(0) + QStringLiteral(" trasferito ") +
                        TestoRifEvasione(true, StatoScaricatoTestata);
  return x;
}

// --- Showing a header.

namespace {

QString Numero(int codice, bool vuotoSeZero, double valore) {
  return FormattaNumero(codice, vuotoSeZero, valore);
}

}  // namespace

void PreparaTestataDaMostrare(Rec_TestFatt2v& t, const ContestoTestata& x) {
  // Rounds the record itself, not just the text shown. Values read back from the fields can then
  // equal the stored ones; an unrounded amount would look to TestataCambiata like a change nobody
  // made.
  for (double* valore : {&t.ScontoPercAgg, &t.ScontoPerc1, &t.TrasportoDoc})
    *valore = ArrotondaPerCodice(CodFormatoPerc, false, *valore);
  for (double* valore : {&t.SPEVARIE, &t.SPEBOLLI})
    *valore = ArrotondaPerCodice(CodFormatoImporti, false, *valore);
  // A header without a contribution kind takes it from the settings, which count from 0 while the
  // record counts from 1: a setting of 2 gives kind 3.
  if (t.TpContributi_123 == 0)
    t.TpContributi_123 = static_cast<std::uint8_t>(x.CassaPrevidenza + 1);
}

ControlliTestata ControlliDaTestata(const Rec_TestFatt2v& t, const ContestoTestata& x) {
  ControlliTestata c;
  c.NomeDoc = t.NomeDoc;
  // With alphanumeric numbering the text is shown as stored; otherwise the field is made from
  // NUM_FATT, the number derived from that text.
  c.NumeroStampato = x.NumeroAlfanumerico ? t.ALFN_FATT2 : NumeroDueCifreVuoto(t.NUM_FATT);
  c.Data = QDate(t.DAA, t.DMM, t.DGG);
  c.NotaCredito = t.NotaCreditoOk;
  c.IvaPerCassa = t.TpIvaPerCassa != 0;
  c.Elettronico = t.FatturaPaOk;
  c.Semplificata = t.FE_SemplificataOk;
  c.SplitPayment = t.SplitPaymentOk;

  c.Nome1 = t.DestFattNom1;
  c.Nome2 = t.DestFattNom2;
  c.Indirizzo = t.DestFattInd;
  c.Cap = t.Cap;
  c.Citta = t.DestFattCit;
  c.Provincia = t.Prov;
  c.Zona = t.Zona;
  c.PartitaIva = t.PartitaIva;
  c.CodiceFiscale = t.CodiceFisc;
  c.NuovoCliente = t.NuovoCli;
  // For purchase DdT and supplier orders a destination holding "|" shows empty.
  c.DestinazioneNome = TestoSenzaBarreAcquisto(x.Tipo, t.DestMercNom);
  c.DestinazioneIndirizzo = TestoSenzaBarreAcquisto(x.Tipo, t.DestMercInd);
  c.DestinazioneCitta = t.DestMercCit;

  c.ScontoAggiuntivo = Numero(CodFormatoPerc, true, t.ScontoPercAgg);
  c.Sconti = {Numero(CodFormatoPerc, true, t.ScontoPerc1), Numero(0, true, t.SCONTO2PERC),
              Numero(0, true, t.SCONTO3PERC)};
  c.Trasporto = Numero(CodFormatoPerc, true, t.TrasportoDoc);
  c.IvaTrasporto = Numero(CodFormatoIva, false, t.IVATRASP);
  c.SpeseVarie = Numero(CodFormatoImporti, true, t.SPEVARIE);
  c.IvaSpeseVarie = Numero(CodFormatoIva, false, t.IVAVARIE);
  c.Bolli = Numero(CodFormatoImporti, true, t.SPEBOLLI);
  c.Ritenuta = Numero(CodFormatoPerc, false, t.PercRitAcc);
  c.ImponibileRitenuta = Numero(CodFormatoPerc, false, t.PercImpRit);
  // Contributions show positive whatever their kind; the kinds are 1..3.
  c.Contributi = Numero(CodFormatoPerc, false, std::fabs(t.PercContrb3));
  // The record counts the kinds from 1 and the box from 0, so kind 3 selects entry 2. The clamp
  // pulls a stray 0 to the first entry and a 7 to the last, so the selection stays in range.
  c.TipoContributi = std::clamp(int(t.TpContributi_123) - 1, 0, 2);
  c.EsenzioneConai = Numero(CodFormatoPerc, false, std::fabs(t.PercEsenzCONAI));
  c.IvaContributi = Numero(CodFormatoIva, false, t.IvaContrb3);

  c.TipoLavorazione = Numero(0, true, t.TipoLavDoc);
  c.FaseLavorazione = Numero(0, true, t.NumFaseDoc);
  c.FaseConclusa = t.FaseDocFineOk;

  // Any flag in the byte ticks the box; which flags they are is told only by the label text built
  // from the byte.
  c.Stampato = t.StampatoDoc3 > 0;
  c.Scaricato = t.ScaricatoMag > 0;
  c.Trasferito = t.TrasfIncass;
  c.TipoPagamento = t.TipoIncasso;
  // A zero amount becomes an empty text, and CalcolaGruppoStato relies on that to hide the down
  // payment.
  c.ImportoPagamento = Numero(CodFormatoImporti, true, t.ImpIncasso);
  // Year 0 means that no collection date is stored.
  c.DataPagamento = t.IncA > 0 ? FormattaData(t.IncG, t.IncM, t.IncA) : QString();
  return c;
}

// --- Editable state.

bool DocumentoModificabile(int modificaTrasferiti, bool sbloccato, int tipo, std::uint8_t stampato,
                           std::uint8_t bloccaTotali, bool scaricato, bool trasferito) {
  // This comes before every lock: with the setting at 0 or with "Modifica" ticked, even a posted
  // and transferred document may be changed.
  if (modificaTrasferiti == 0 || sbloccato) return true;
  // The printed byte locks only invoices, and only through this one bit; the totals lock works for
  // every type, but only at exactly 1.
  const bool bloccato = (tipo == TipoDocFattura && (stampato & 8) != 0) || bloccaTotali == 1;
  if (scaricato || bloccato) return false;
  // A transfer locks delivery notes alone. A transferred purchase or sales DdT is closed, while an
  // invoice with the same flag, which there means collected or paid, stays open if nothing above
  // locked it.
  return !(trasferito && (tipo == TipoDocDdt || tipo == TipoDocDdtAcquisto));
}

bool DocumentoModificabile(const ControlliTestata& c, const ContestoTestata& x) {
  // Posted and transferred come from the ticks, but the printed state comes from the context,
  // because the rule needs a single bit that a tick cannot carry.
  return DocumentoModificabile(x.ModificaTrasferiti, c.Sbloccato, x.Tipo, x.StatoStampato,
                               x.BloccaTotali, c.Scaricato, c.Trasferito);
}

void CalcolaDocModificabile() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // Until the window holds the current header, the answer comes from the record and the global
  // unlock mark. Afterwards it comes from the controls, so ticks not yet stored already count.
  if (FormMfat1 == nullptr || !FormMfat1->Riempita) {
    DocModificabileOk =
        DocumentoModificabile(ModificaTrasferiti, ModificaSbloccataOk, TipoDocAttivo,
                              t.StampatoDoc3, t.TpBloccaTot, t.ScaricatoMag != 0, t.TrasfIncass);
    return;
  }
  DocModificabileOk = DocumentoModificabile(LeggiControlliTestata(), ContestoTestataAttiva());
}

bool DocumentoElettronico(const ControlliTestata& c, const ContestoTestata& x) {
  // A ticked box that is hidden counts only with the setting at 1 or 3; an unticked one never
  // makes the document electronic.
  return c.Elettronico && (c.ElettronicoVisibile || x.DocumentoElettronicoIniz == 1 ||
                           x.DocumentoElettronicoIniz == 3);
}

AspettoGruppoStato CalcolaGruppoStato(const ControlliTestata& c, const ContestoTestata& x,
                                      bool modificabile) {
  AspettoGruppoStato g;
  // The state boxes follow the "Modifica" tick itself, not the computed editable state: a document
  // that is open for changes anyway still needs the tick before its state can be altered.
  g.CaselleAbilitate = c.Sbloccato;
  g.EtichetteRosse = {c.Stampato, c.Scaricato, c.Trasferito};
  g.TipoAbilitato = !c.Scaricato && modificabile && !x.BloccaDifferitoImmediato;
  g.IvaRossa = c.IvaPerCassa;
  if (TipoIn(x.Tipo, TipiDocFatture)) {
    // A down payment shows its fields while it holds an amount; a collected (or paid)
    // document shows them always.
    g.PagamentoVisibile = c.Trasferito || !c.ImportoPagamento.trimmed().isEmpty();
    g.EtichettaPagamentoVisibile = c.Trasferito || g.PagamentoVisibile;
    // An invoice not yet collected or paid reads "Acconto:" on both sides. Once it is, a sales
    // type reads "Incasso:" and the others "Pagamento:".
    g.EtichettaPagamento = !c.Trasferito                    ? QStringLiteral("Acconto:")
                           : TipoIn(x.Tipo, TipiDocVendita) ? QStringLiteral("Incasso:")
                                                            : QStringLiteral("Pagamento:");
  } else {
    // The transferred box is the third for DdT types, the second for the others.
    g.EtichettaPagamentoVisibile = TipoIn(x.Tipo, TipiDocDdt) ? c.Trasferito : c.Scaricato;
    g.EtichettaPagamento = x.TestoTrasferito;
  }
  return g;
}

namespace {

QString TraParentesi(const QString& testo) {
  // Without a status text the brackets are left out too, so the label is just its caption.
  return testo.isEmpty() ? QString() : QStringLiteral(" (") + testo + QLatin1Char(')');
}

}  // namespace

QString EtichettaStatoStampato(const QString& didascalia, std::uint8_t stato) {
  return didascalia + TraParentesi(TestoStatoUscita(stato));
}

QString EtichettaStatoScaricato(const QString& didascalia, std::uint8_t stato) {
  return didascalia + TraParentesi(TestoFlagsDoc(stato, QString()));
}

// --- Changes.

void AggiornaDataUltimaModifica() {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // The stored time only moves forward, and a time at or below the minimum counts as no change at
  // all. Calling this repeatedly, or after a header that already holds a later time, alters
  // nothing.
  if (OraModificaDoc > DataValoreMinimaModifiche && OraModificaDoc > t.DataUltmMod)
    t.DataUltmMod = OraModificaDoc;
}

bool TestataCambiata(const Rec_TestFatt2v& a, const Rec_TestFatt2v& b) {
  // Only the fields listed in this function can mark the document as changed, so a field added to
  // the record has no such effect until it is compared here. The comparison is exact, also for
  // amounts, and therefore depends on the rounding done before the header is shown.
  const bool numeri = a.CodCli1 != b.CodCli1 || a.CodCli2 != b.CodCli2 || a.CodCli3 != b.CodCli3 ||
                      a.NuovoCli != b.NuovoCli || a.SCONTO2PERC != b.SCONTO2PERC ||
                      a.SCONTO3PERC != b.SCONTO3PERC || a.NOMECLIFATT != b.NOMECLIFATT ||
                      a.DGG != b.DGG || a.DMM != b.DMM || a.DAA != b.DAA || a.IncG != b.IncG ||
                      a.IncM != b.IncM || a.IncA != b.IncA || a.ImpIncasso != b.ImpIncasso ||
                      a.SPEBOLLI != b.SPEBOLLI || a.SPEVARIE != b.SPEVARIE ||
                      a.TrasportoDoc != b.TrasportoDoc || a.ScontoPerc1 != b.ScontoPerc1 ||
                      a.ScontoPercAgg != b.ScontoPercAgg || a.TOT_NON_SOGG != b.TOT_NON_SOGG ||
                      a.TotaleRitAcc != b.TotaleRitAcc || a.IVAVARIE != b.IVAVARIE ||
                      a.IVATRASP != b.IVATRASP || a.TOT_IMPONIBILE != b.TOT_IMPONIBILE ||
                      a.TOT_IMPOSTA != b.TOT_IMPOSTA || a.TOT_SCONTOF != b.TOT_SCONTOF ||
                      a.TOT_FATTURA != b.TOT_FATTURA || a.TotaleContrb != b.TotaleContrb ||
                      a.StampatoDoc3 != b.StampatoDoc3 || a.TrasfIncass != b.TrasfIncass ||
                      a.ScaricatoMag != b.ScaricatoMag || a.NotaCreditoOk != b.NotaCreditoOk;
  // Texts are compared only when all the numbers agree.
  if (numeri) return true;
  const bool testi = a.DestFattNom1 != b.DestFattNom1 || a.DestFattNom2 != b.DestFattNom2 ||
                     a.DestMercNom != b.DestMercNom || a.DestFattInd != b.DestFattInd ||
                     a.DestFattCit != b.DestFattCit || a.DestMercInd != b.DestMercInd ||
                     a.DestMercCit != b.DestMercCit || a.TipoIncasso != b.TipoIncasso ||
                     a.Zona != b.Zona || a.Prov != b.Prov || a.Cap != b.Cap ||
                     a.NomeDoc != b.NomeDoc || a.ALFN_FATT2 != b.ALFN_FATT2 ||
                     a.PartitaIva != b.PartitaIva || a.CodiceFisc != b.CodiceFisc ||
                     a.sRegPnotaDoc2 != b.sRegPnotaDoc2 || a.sScadDoc != b.sScadDoc;
  return testi || a.DOMANDE3 != b.DOMANDE3 || a.RISPOSTE3 != b.RISPOSTE3;
}

bool DataNellAnnoAttivo(int& giorno, int& mese, int& anno, int annoAttivo) {
  // The three values are changed in place and true means they were moved. With active year 2024,
  // 15/12/2023 becomes 01/01/2024 and 03/02/2025 becomes 31/12/2024; a date already in 2024 is
  // left alone.
  if (anno == annoAttivo) return false;
  if (anno < annoAttivo) {
    giorno = 1;
    mese = 1;
  } else {
    giorno = 31;
    mese = 12;
  }
  anno = annoAttivo;
  return true;
}

// --- Store.

EsitoRegistraTestata RegistraTestataDaControlli(const Rec_TestFatt2v& testata,
                                                const ControlliTestata& c,
                                                const ContestoTestata& x) {
  EsitoRegistraTestata esito;
  // Work starts from a copy of the stored header, so whatever the steps below skip keeps its value
  // and the active record is untouched until the caller takes the result.
  esito.Testata = testata;
  Rec_TestFatt2v& t = esito.Testata;
  // Trimming comes after the cleaning, so blanks that stood next to a removed control character at
  // either end go as well.
  const auto pulito = [](const QString& testo) { return PulisciControlli(testo).trimmed(); };

  // Number, name and printed number.
  t.NumDoc = x.NumDoc;
  t.NomeDoc = c.NomeDoc;
  ImpostaNumeroStampato(t, c.NumeroStampato);

  // The party's and the goods destination's texts, cleaned of control characters.
  t.DestFattNom1 = pulito(c.Nome1);
  t.DestFattNom2 = pulito(c.Nome2);
  t.DestFattInd = pulito(c.Indirizzo);
  t.Cap = pulito(c.Cap);
  // A purchase DdT or supplier order shows a destination holding "|" empty: left empty, it
  // stays as it is.
  const auto destinazione = [&](const QString& controllo, QString& campo) {
    const QString testo = pulito(controllo);
    // All three tests are needed: the field is empty, the stored text would also be shown empty,
    // and there is something stored to protect. Without them, opening and saving such a document
    // would erase the text with the bar. A newly typed destination still replaces it, and clearing
    // a visible one still clears it.
    if (testo.isEmpty() && TestoSenzaBarreAcquisto(x.Tipo, campo).isEmpty() && !campo.isEmpty())
      return;
    campo = testo;
  };
  destinazione(c.DestinazioneNome, t.DestMercNom);
  destinazione(c.DestinazioneIndirizzo, t.DestMercInd);
  // The city is shown as stored, bar or not, so an empty field here really means empty.
  t.DestMercCit = pulito(c.DestinazioneCitta);
  t.PartitaIva = pulito(c.PartitaIva);
  t.CodiceFisc = pulito(c.CodiceFiscale);
  t.DestFattCit = pulito(c.Citta);
  t.Prov = pulito(c.Provincia);
  t.Zona = pulito(c.Zona);

  // New party, categories, payment and the document date.
  LettoreNumeri numeri;
  t.NuovoCli = c.NuovoCliente;
  std::int32_t* categorie[] = {&t.CodCli1, &t.CodCli2, &t.CodCli3};
  for (int i = 0; i < 3; ++i) *categorie[i] = NumeroIniziale(c.Categorie[std::size_t(i)]);
  t.TipoIncasso = c.TipoPagamento;
  t.ImpIncasso = numeri.Reale(c.ImportoPagamento, CodFormatoImporti);
  int g = 0, m = 0, a = 0;
  // A text that reads as no real date (a word, a lone day, 31/04) stores no date: the reader
  // gives day and month 0 with the year 2000 for it, which is no collection date.
  if (c.DataPagamento.trimmed().isEmpty() || !LeggiData(c.DataPagamento, g, m, a) ||
      !QDate(a, m, g).isValid())
    g = m = a = 0;
  // A date that was refused is stored as three zeros, and the zero year makes the field show empty
  // next time.
  t.IncG = static_cast<std::uint16_t>(g);
  t.IncM = static_cast<std::uint16_t>(m);
  t.IncA = static_cast<std::uint16_t>(a);

  // The date within the active year, with the warning that tells the move.
  int giorno = c.Data.day(), mese = c.Data.month(), anno = c.Data.year();
  // An invalid date has year 0 and so counts as earlier than the active year: it moves to 1
  // January.
  if (DataNellAnnoAttivo(giorno, mese, anno, x.Anno)) {
    esito.DataSpostata = true;
    // The call has already changed the three local numbers, so the old date is taken from the
    // control value and the new one from them. The text is only prepared here; the caller decides
    // whether to show it.
    esito.AvvisoData = QStringLiteral("Attenzione! La data del documento (") +
                       FormattaData(c.Data.day(), c.Data.month(), c.Data.year()) +
                       QStringLiteral(") non rientra nell’anno contabile attivo (") +
                       QString::number(x.Anno) +
                       QStringLiteral("). La data del documento verrà sostituita con la data: ") +
                       FormattaData(giorno, mese, anno);
  }
  t.DGG = static_cast<std::uint16_t>(giorno);
  t.DMM = static_cast<std::uint16_t>(mese);
  t.DAA = static_cast<std::uint16_t>(anno);

  // The state copies and the flags; a hidden box gives no split payment and no credit note,
  // and cash VAT fixed by the party (2 and above) stays.
  t.ScaricatoMag = x.StatoScaricato;
  t.StampatoDoc3 = x.StatoStampato;
  t.TrasfIncass = c.Trasferito;
  t.FE_SemplificataOk = c.Semplificata;
  t.FatturaPaOk = DocumentoElettronico(c, x);
  t.SplitPaymentOk = c.SplitPaymentVisibile && c.SplitPayment;
  t.NotaCreditoOk = c.NotaCreditoVisibile && c.NotaCredito;
  // Below 2 the byte is a plain yes or no, and the tick is stored as 1 or 0.
  if (c.IvaPerCassaVisibile && t.TpIvaPerCassa < 2) t.TpIvaPerCassa = c.IvaPerCassa;

  // The kind chosen in the group; with the group hidden a kind already given (a deferred
  // invoice made from delivery notes) stays, and a header without one takes the immediate kind.
  if (!c.TipoDocumentoVisibile || c.TipoDocumento < 0) {
    if (t.TipoDocForn2 == 0) t.TipoDocForn2 = 11;
  } else {
    // A group with two entries stores 10 for the first and 11 for the second, in line with the
    // default above; a group of any other size stores the entry's index itself.
    t.TipoDocForn2 = static_cast<std::uint8_t>(c.VociTipoDocumento == 2 ? c.TipoDocumento + 10
                                                                        : c.TipoDocumento);
  }

  // Discounts, costs, withholding, contributions and work phases, each read with its format
  // code; a hidden discount field counts as empty.
  const auto sconto = [](const QString& testo, bool visibile) {
    return visibile ? testo : QString();
  };
  t.ScontoPercAgg =
      numeri.Reale(sconto(c.ScontoAggiuntivo, c.ScontoAggiuntivoVisibile), CodFormatoPerc);
  t.ScontoPerc1 = numeri.Reale(sconto(c.Sconti[0], c.ScontiVisibili[0]), CodFormatoPerc);
  t.SCONTO2PERC = numeri.Intero(sconto(c.Sconti[1], c.ScontiVisibili[1]));
  t.SCONTO3PERC = numeri.Intero(sconto(c.Sconti[2], c.ScontiVisibili[2]));
  t.TrasportoDoc = numeri.Reale(c.Trasporto, CodFormatoPerc);
  t.IVATRASP = numeri.Singolo(c.IvaTrasporto, CodFormatoIva);
  t.IVAVARIE = numeri.Singolo(c.IvaSpeseVarie, CodFormatoIva);
  t.SPEVARIE = numeri.Reale(c.SpeseVarie, CodFormatoImporti);
  t.SPEBOLLI = numeri.Reale(c.Bolli, CodFormatoImporti);
  // A hidden withholding rate keeps the value already in the record, while the hidden share on the
  // next line is stored as 0.
  if (c.RitenutaVisibile) t.PercRitAcc = numeri.Singolo(c.Ritenuta, CodFormatoPerc);
  t.PercImpRit =
      c.ImponibileRitenutaVisibile ? numeri.Singolo(c.ImponibileRitenuta, CodFormatoPerc) : 0.0f;
  // Any typed sign is dropped, because the sign in the record is decided by the contribution kind
  // alone.
  t.PercContrb3 = std::fabs(numeri.Singolo(c.Contributi, CodFormatoPerc));
  // A box with nothing selected gives -1, which is raised to 0 and stored as kind 1.
  t.TpContributi_123 = static_cast<std::uint8_t>(std::max(0, c.TipoContributi) + 1);
  t.PercEsenzCONAI = std::fabs(numeri.Singolo(c.EsenzioneConai, CodFormatoPerc));
  // Enasarco contributions are stored negative.
  if (t.TpContributi_123 == 3) t.PercContrb3 = -t.PercContrb3;
  t.IvaContrb3 = numeri.Singolo(c.IvaContributi, CodFormatoIva);
  // The limits keep the number within 16 bits. Without them the cast would wrap, turning -1 into
  // 65535; here it becomes 0.
  t.TipoLavDoc = static_cast<std::uint16_t>(std::clamp(numeri.Intero(c.TipoLavorazione), 0, 65025));
  t.NumFaseDoc = static_cast<std::uint16_t>(std::clamp(numeri.Intero(c.FaseLavorazione), 0, 65025));
  t.FaseDocFineOk = c.FaseConclusa;

  // Unreadable numbers do not stop the store: every other field is still taken, the bad ones count
  // as 0, and the caller reports it once.
  esito.NumeriErrati = numeri.errore;
  esito.TestoNumeroErrato = numeri.testoErrato;
  return esito;
}

void RegistraTestata(bool segnalaAnno) {
  // A window that holds no document (none shown since this one started) has nothing to give.
  if (FormMfat1 == nullptr || !FormMfat1->Riempita) return;
  // Must run before the controls are read, so that the window and the values about to be stored
  // agree on the hidden discounts.
  SvuotaScontiNascosti();
  const ControlliTestata controlli = LeggiControlliTestata();
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // The copy is taken before the additional data are saved, since they go straight into the active
  // record; a later copy would already hold the new answers and the change would go unnoticed.
  const Rec_TestFatt2v prima = t;

  // The additional data go into the header first, from their own grid.
  RegistraDatiAggiuntivi();
  // Built from the record only after the additional data are in it. The result replaces the whole
  // record below, so an earlier copy would bring the old answers back.
  const EsitoRegistraTestata esito =
      RegistraTestataDaControlli(t, controlli, ContestoTestataAttiva());
  if (esito.DataSpostata) {
    // Without the notice the date is still moved, only silently.
    if (segnalaAnno) AvvisaTradotto(esito.AvvisoData);
    // The window gets the corrected date as well, otherwise the next store would read the old one
    // and move it again.
    MostraDataTestata(QDate(esito.Testata.DAA, esito.Testata.DMM, esito.Testata.DGG));
    // The rows editor's registration and accrual dates follow the corrected date.
    ForzaDateOk = true;
  }
  t = esito.Testata;

  // The change marking, the one report of unreadable numbers, the grids' colour and, for a new
  // document whose type asks for it, the duplicate search.
  if (TestataCambiata(prima, t)) SegnaDocModificato();
  // Set before the report is made, and only on an error; after a store without errors it keeps its
  // earlier text.
  if (esito.NumeriErrati) TestoNumeroErrato = esito.TestoNumeroErrato;
  SegnalaDatiErrati(esito.NumeriErrati, QStringLiteral("nella testata doc"));
  ImpostaColoreRigheDoc();
  // This automatic search passes false, so it stays silent when nothing similar is found.
  if (NuovoDocumento && ControlloDuplicati) ControllaDuplicatiDoc(false);
}

// --- Duplicates.

int ControllaDuplicatiDoc(bool aRichiesta) {
  // Makes sure the window exists, because its controls are read on the next line.
  FinestraTestata();
  const ControlliTestata c = LeggiControlliTestata();
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  ApriMessaggioAttesa(QStringLiteral("Controllo i documenti precedentemente inseriti"));
  // Names, destination and printed number come from the controls, while party, date and
  // progressive number come from the record, so the header should be stored before searching.
  // Everything is captured by reference and read again at each call.
  const auto cerca = [&] {
    return CercaDocumentoDuplicato(t.NOMECLIFATT, t.NumDoc, t.DGG, false, QString(),
                                   c.DestinazioneNome, c.DestinazioneIndirizzo, c.DestinazioneCitta,
                                   c.Nome1, c.Nome2, c.NumeroStampato, t.DMM, t.DAA);
  };
  int trovato = cerca();
  QString anno;
  const int criterio = CriterioDuplicatiDoc();
  // The previous year is searched only if the active one gave nothing, the setting asks for it and
  // the criterion is 3, 4 or 5.
  if (trovato == 0 && DuplicatiAnnoPrecedente && criterio >= 3 && criterio <= 5) {
    // The second search passes the same arguments, so the year can reach it only through this
    // global. It is lowered for the call and must be raised again on every path, or the program
    // would go on working in the wrong year.
    --AnnoDocAttivo;
    trovato = cerca();
    // Built while the year is still lowered: with 2024 active, a match numbered 37 is announced as
    // 37/2023. A match in the active year carries no year.
    if (trovato != 0) anno = QLatin1Char('/') + QString::number(AnnoDocAttivo);
    ++AnnoDocAttivo;
  }
  ChiudiMessaggio();
  if (trovato == 0) {
    // Finding nothing is told only to someone who asked for the search.
    if (aRichiesta)
      MostraTradotto(QStringLiteral("Nessuna duplicazione del documento è stata trovata"));
  } else if (aRichiesta) {
    // A requested search gives a warning that the document is already entered; the automatic one
    // below only informs that a similar document exists.
    AvvisaTradotto(QStringLiteral("Documento già inserito con il N. progressivo ") +
                   QString::number(trovato) + anno);
  } else {
    MostraTradotto(QStringLiteral("Documento simile presente con il N. progressivo ") +
                   QString::number(trovato) + anno);
  }
  // Zero means no match. The number alone does not tell whether the match lies in the active or
  // the previous year; only the message does.
  return trovato;
}

}  // namespace qo
