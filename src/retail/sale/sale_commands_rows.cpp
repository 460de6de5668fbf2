// The row commands of the retail sale window: inserting and deleting rows, clearing the sale,
// quantities, VAT, duplicates, price lists, rows rewritten from the archive, articles created
// from rows, the documents emitted from the sale and the receipt.

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_lines/editor/registry_update_window.h"
#include "document_lines/prices/price_list_window.h"
#include "document_lines/saving/editing_loop.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/values/article_prices.h"
#include "registry/values/preset_values.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "retail/completion/sale_files.h"
#include "retail/register/receipt_window.h"
#include "retail/sale/sale_commands.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_totals.h"
#include "retail/sale/sale_touch.h"
#include "retail/sale/sale_window.h"
#include "retail/sale/work_files.h"
#include "warehouse/goods_settings/article_row_cells.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/goods_settings/row_commands.h"

#include <QVariant>

#include <algorithm>

namespace qo {

namespace {

QString CellaComandoVendita(FinestraVendita& f, int k, int riga) {
  return f.Righe().Campo(k, riga);
}

void ScriviCellaComandoVendita(FinestraVendita& f, int k, int riga, const QString& testo) {
  f.Righe().ImpostaCampo(k, riga, testo);
}

// The article of a row's code made current (ChiaveArticolo, ElementoArticolo); null when the
// code is no article.
ELEM* ArticoloRigaVendita(FinestraVendita& f, int riga, int tipo = 1) {
  const QString codice = CellaComandoVendita(f, KvCodice, riga).trimmed();
  if (codice.isEmpty() || ArchivioArticoli == nullptr) return nullptr;
  ELEM* e = CercaArticoloCodice(codice, tipo);
  if (e == nullptr) return nullptr;
  // The archive's current element and the window's two article fields move together, because
  // PrezzoArticoloRiga and the row defaults read the article from there instead of taking it as a
  // parameter. When no article is found, all three still name the previous one, so a caller must
  // test the result before pricing.
  ArchivioArticoli->PElemtr = e;
  f.Finestra().ChiaveArticolo = TestoElemento(e);
  f.Finestra().ElementoArticolo = e;
  return e;
}

// The voucher choice cleared and the points line refreshed.
void AzzeraBuonoVendita(FinestraVendita& f) {
  StatoVendita& s = f.Stato();
  s.BuonoScelto = 0;
  s.TestoBuonoScelto.clear();
  s.BuonoApplicato = false;
  AggiornaPannelloTouch(f);
}

}  // namespace

// --- Inserting and deleting rows.

void InserisciRigaVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  const int r = f.RigaCorrente();
  if (r < 1) return;
  f.Righe().InserisciRiga(r);
  // After the shift the remembered row number holds other text. Without taking the cell again,
  // CambioCellaVendita would see a difference and commit a cell nobody edited.
  RicordaCellaCorrenteVendita(f);
}

void CancellaRigaVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  const int r = f.RigaCorrente();
  if (r < 1) return;
  f.Righe().CancellaRiga(r);
  RicordaCellaCorrenteVendita(f);
  // The cursor may stay on the same row number while another row has moved up into it, so the
  // number alone cannot tell that the information is out of date.
  f.Finestra().RigaInfo = 0;
  // The article whose notes were shown last is forgotten: the row now there shows its own.
  f.setProperty("qo_ultime_note_vendita", QVariant());
  AggiornaInfoRiga(f);
  f.FuocoGriglia();
}

// The row is rewritten and recalculated only when the helper reports a change, and a blank
// quantity leaves it alone. The amount takes its sign from RicalcolaRiga: a quantity of -2 at
// price 10 without discount gives -20.
void ResoMerceRigaVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  const int r = f.RigaCorrente();
  if (r < 1) return;
  QString q = CellaComandoVendita(f, KvQuantita, r);
  if (q.trimmed().isEmpty()) return;
  bool errore = false;
  if (InvertiTestoQuantita(q, CodFormatoQuantita, errore)) {
    ScriviCellaComandoVendita(f, KvQuantita, r, q);
    RicalcolaRiga(f, r);
  }
  SegnalaDatiErrati(errore, QStringLiteral("Quantità"));
  AggiornaInfoRiga(f);
  f.RidisegnaGriglia();
}

// The question is asked only when some row is in use, and a refusal leaves rows, customer and
// voucher as they were. AzzeraRigheVendita, by contrast, keeps the customer data and the voucher
// choice.
void AzzeraTuttoVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  if (ContaRigheUsate(f) > 0 && !ConfermaCancellaRighe()) return;
  f.Righe().Svuota();
  AzzeraDatiCliente(f, QStringLiteral("Vendita al Dettaglio"));
  f.Stato().CodiceCliente.clear();
  AzzeraBuonoVendita(f);
  // Emptied before the cursor moves, so that a cell change raised by the move finds no old text to
  // compare with the cleared rows.
  f.Finestra().CellaMemorizzata = CellaVendita();
  f.SpostaCursore(1, f.Col(KvCodice));
  f.Finestra().RigaInfo = 0;
  AggiornaInfoRiga(f);
}

// Asks nothing, so the caller must already know that the rows may go; EmettiDocumentoVendita calls
// it only once the document has been saved.
void AzzeraRigheVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  f.Righe().Svuota();
  f.Finestra().CellaMemorizzata = CellaVendita();
  f.SpostaCursore(1, f.Col(KvCodice));
  f.Finestra().RigaInfo = 0;
  AggiornaInfoRiga(f);
  f.FuocoGriglia();
}

void ScaricaVenditaSenzaDomanda(FinestraVendita& f) {
  f.AggiornaClick(false);
}

// --- Quantities.

int InvertiQuantitaVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  const int usate = ContaRigheUsate(f);
  bool errore = false;
  int cambiate = 0;
  for (int r = 1; r <= usate; ++r) {
    QString q = CellaComandoVendita(f, KvQuantita, r);
    if (!InvertiTestoQuantita(q, CodFormatoQuantita, errore)) continue;
    ScriviCellaComandoVendita(f, KvQuantita, r, q);
    RicalcolaRiga(f, r);
    ++cambiate;
  }
  // The flag is handed to each conversion of the loop and reported here under this command's
  // title. RicalcolaRiga reports the cells it reads through a flag of its own.
  SegnalaDatiErrati(errore, QStringLiteral("Inverti Quantità"));
  if (cambiate > 0) AggiornaInfoRiga(f);
  MsgProdottiModificati(cambiate);
  return cambiate;
}

// Adds the article's field 22, multiplied by segno, to the row's quantity. With 10 in the field
// and 3 in the row, segno 1 gives 13 and segno -1 gives -7. Rows whose code is blank or matches no
// article are skipped and not counted.
int SommaQuantitaAttualeVendita(FinestraVendita& f, int segno) {
  f.ConcludiModifica();
  const int usate = ContaRigheUsate(f);
  bool errore = false;
  int cambiate = 0;
  for (int r = 1; r <= usate; ++r) {
    const QString codice = CellaComandoVendita(f, KvCodice, r).trimmed();
    if (codice.isEmpty()) continue;
    ELEM* e = CercaArticoloCodice(codice, 1);
    if (e == nullptr) continue;
    const double giacenza =
        ConvertiRealeFlag(CampoArticoloPulito(e, 22), CodFormatoQuantita, errore);
    const double q =
        ConvertiRealeFlag(CellaComandoVendita(f, KvQuantita, r), CodFormatoQuantita, errore);
    ScriviCellaComandoVendita(f, KvQuantita, r,
                              FormattaNumero(CodFormatoQuantita, true, giacenza * segno + q));
    RicalcolaRiga(f, r);
    ++cambiate;
  }
  SegnalaDatiErrati(errore, QStringLiteral("Quantità"));
  if (cambiate > 0) AggiornaInfoRiga(f);
  MsgProdottiModificati(cambiate);
  return cambiate;
}

// --- VAT.

void AggiungiTogliIvaRigaVendita(FinestraVendita& f, int riga, bool togli, bool aggiorna) {
  f.ConcludiModifica();
  // A riga of 0 or less stands for the cursor's row. Usable rows run from 1 to NumeroRighe() - 1,
  // so the upper bound is excluded.
  if (riga <= 0) riga = f.RigaCorrente();
  if (riga < 1 || riga >= f.Righe().NumeroRighe()) return;
  bool errore = false;
  const double prezzo =
      ConvertiRealeFlag(CellaComandoVendita(f, KvPrezzo, riga), CodFormatoPrezzi, errore);
  const double aliquota =
      ConvertiRealeFlag(CellaComandoVendita(f, KvIva, riga), CodFormatoIva, errore);
  SegnalaDatiErrati(errore, QString());
  // Both cells are converted before anything is written, so a price or rate that cannot be read
  // leaves the row untouched.
  if (errore) return;
  ScriviCellaComandoVendita(
      f, KvPrezzo, riga,
      FormattaNumero(CodFormatoPrezzi, true, PrezzoAggiungiTogliIva(prezzo, aliquota, togli)));
  RicalcolaRiga(f, riga);
  if (aggiorna) AggiornaInfoRiga(f);
}

// Each run starts from the price now in the cell, so running the command twice applies the change
// twice. The rows are handled without refreshing the information line, which is done once at the
// end.
void AggiungiTogliIvaTutteVendita(FinestraVendita& f, bool togli) {
  f.ConcludiModifica();
  const int usate = ContaRigheUsate(f);
  for (int r = 1; r <= usate; ++r) AggiungiTogliIvaRigaVendita(f, r, togli, false);
  AggiornaInfoRiga(f);
}

// --- Duplicates.

void TrovaArticoloDuplicatoVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  const int usate = ContaRigheUsate(f);
  QStringList codici;
  for (int r = 1; r <= usate; ++r) codici << CellaComandoVendita(f, KvCodice, r).trimmed();
  // The result is a position in codici, where row 1 is position 0, and a negative value means no
  // duplicate. Blank codes are in the list too, which keeps positions in step with rows.
  const qsizetype i = PrimoCodiceDuplicato(codici);
  if (i >= 0)
    AvvisaTreParti(QStringLiteral("Articolo ("), codici.at(i), QStringLiteral(") duplicato"));
  else
    MostraTesto(QStringLiteral("Nessun Articolo Duplicato"));
}

// --- Prices.

void RiprezzaRigaVendita(FinestraVendita& f, int riga) {
  // This call is needed for more than its test: it makes the row's article the current one, which
  // PrezzoArticoloRiga then prices.
  if (ArticoloRigaVendita(f, riga) == nullptr) return;
  const QString quantita = CellaComandoVendita(f, KvQuantita, riga);
  const QString prezzo = PrezzoArticoloRiga(f, quantita, true);
  ScriviCellaComandoVendita(f, KvPrezzo, riga, prezzo);
  // PrezzoArticoloRiga sets this flag afresh at each call, so it must be read before another price
  // is asked for. A promotional price empties the discount, which would otherwise be taken off it
  // as well; with an ordinary price the row's discount stays.
  if (f.Finestra().PromozioneApplicata) ScriviCellaComandoVendita(f, KvSconto, riga, QString());
  RicalcolaRiga(f, riga);
}

void CambiaListinoVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  StatoVendita& s = f.Stato();
  // With ModoSconto 3 the active number does not name a price list directly: it picks a word in
  // the article's fields, as ListinoRigaVendita and ScontoIniziale do. Repricing therefore starts
  // switched off in this mode.
  const bool fasce = ParametriEditor.ModoSconto == 3;
  bool riprezza = !fasce && ContaRigheUsate(f) > 0;
  int numero = s.ListinoAttivo;
  if (!ScegliListino(riprezza, numero, fasce, true)) return;
  // Stored before the loop below, because repricing reads the list from the window's state. A
  // cancelled choice has already returned and leaves the active list unchanged.
  s.ListinoAttivo = numero;
  f.MostraListino();
  if (riprezza && numero != 6) {
    const int usate = ContaRigheUsate(f);
    for (int r = 1; r <= usate; ++r) RiprezzaRigaVendita(f, r);
  }
  f.Finestra().RigaInfo = 0;
  AggiornaInfoRiga(f);
}

// --- Rows rewritten from the archive.

void AggiornaDatiDettaglioVendita(FinestraVendita& f, bool automatico) {
  f.ConcludiModifica();
  const int usate = ContaRigheUsate(f);
  if (usate == 0 || ArchivioArticoli == nullptr) return;
  const QString campi = CampiAggiornaDettaglio(TipiCategoriaColonneVendita, true);
  QString scelta;
  bool perCodice = true;
  if (!AggiornaDettaglioAnagrafica(campi, scelta, perCodice, automatico, 1)) return;
  const auto scelto = [&scelta](int i) { return CampoAggiornaScelto(scelta, i); };
  for (int r = 1; r <= usate; ++r) {
    // The archive is searched with the row's code or with its description, as chosen. A row that
    // finds no article keeps all its cells.
    ELEM* e = perCodice
                  ? CercaArticoloCodice(CellaComandoVendita(f, KvCodice, r).trimmed(), 6)
                  : CercaArticoloCodice(CellaComandoVendita(f, KvDescrizione, r).trimmed(), 4);
    if (e == nullptr) continue;
    ArchivioArticoli->PElemtr = e;
    f.Finestra().ChiaveArticolo = TestoElemento(e);
    f.Finestra().ElementoArticolo = e;
    if (scelto(1)) ScriviCellaComandoVendita(f, KvDescrizione, r, CampoArticoloPulito(e, 3));
    // The quantity is rewritten before the price, since a price table may give a different unit
    // price for the new quantity.
    if (scelto(2)) ScriviCellaComandoVendita(f, KvQuantita, r, QuantitaIniziale(f));
    if (scelto(3))
      ScriviCellaComandoVendita(f, KvPrezzo, r,
                                PrezzoArticoloRiga(f, CellaComandoVendita(f, KvQuantita, r), true));
    if (scelto(4)) ScriviCellaComandoVendita(f, KvSconto, r, ScontoIniziale(f));
    if (scelto(5)) ScriviCellaComandoVendita(f, KvIva, r, CampoArticoloPulito(e, 5));
    if (scelto(6)) ScriviCellaComandoVendita(f, KvUm, r, CampoArticoloPulito(e, 4));
    // Choices 7 to 10 are the four categories: i = 2 tests choice 9 and writes article field 18
    // into the third category column.
    for (int i = 0; i < 4; ++i)
      if (scelto(7 + i))
        ScriviCellaComandoVendita(
            f, KvCategoria1 + i, r,
            CategoriaNumNomeDaTesto(TipiCategoriaColonneVendita[std::size_t(i)],
                                    CampoArticoloPulito(e, 16 + i)));
    if (scelto(11))
      ScriviCellaComandoVendita(f, KvCosto, r, TestoCostoRiga(f, CampoArticoloPulito(e, 28)));
    // Choices 12 to 23 are the additional columns: i = 3 tests choice 14 and fills the third of
    // them.
    for (int i = 1; i <= 12; ++i)
      if (scelto(11 + i))
        ScriviCellaComandoVendita(
            f, KvAggiuntiva1 + i - 1, r,
            ValoreColonnaAggiuntiva(CampoArticoloPulito(e, CampoArticoloColonnaAgg(i)), i));
    RicalcolaRiga(f, r);
  }
  DettaglioModificato = true;
  f.Finestra().RigaInfo = 0;
  AggiornaInfoRiga(f);
}

// --- Articles created from rows.

void CreaArticoloDaRigaVendita(FinestraVendita& f, int riga, bool automatico) {
  if (riga < 1 || ArchivioArticoli == nullptr) return;
  f.ConcludiModifica();
  TestiRigaNuovoArticolo t = TestiRigaCelle(
      [&f](int k, int r) { return CellaComandoVendita(f, k, r); },
      {KvCodice, KvDescrizione, KvSconto, KvPrezzo, KvIva, KvUm, KvCategoria1, KvAggiuntiva1},
      f.Righe().NumeroRighe(), riga);
  const OpzioniVendita o = f.LeggiOpzioni();
  t.riportaArticolo = o.RiportaArticolo;
  t.riportaBarre = o.RiportaBarre;
  t.riportaFornitore = o.RiportaFornitore;
  // The presets must be accepted before the record editor opens; a refusal ends the command with
  // no article created.
  if (!PreimpostaArticoloDaRiga(t, f.Stato().ListinoAttivo)) return;
  InserisciAnagrafica(ArchivioArticoli, true, false, nullptr, automatico, false);
}

// The shared routine reaches the sale only through the two callbacks: one reads a row's code, the
// other creates the article through CreaArticoloDaRigaVendita, so the window's options apply to
// every row created.
int CreaArticoliNuoviVendita(FinestraVendita& f, bool automatico, bool crea) {
  f.ConcludiModifica();
  // The window shows the marks as the rows tell them (column 0 widened for "New").
  return CreaArticoliNuoviRighe(
      f.Righe(), ContaRigheUsate(f), [&f](int r) { return CellaComandoVendita(f, KvCodice, r); },
      crea, [&f, automatico](int r) { CreaArticoloDaRigaVendita(f, r, automatico); });
}

// --- Documents and receipt.

void EmettiDocumentoVendita(FinestraVendita& f, int tipo) {
  f.ConcludiModifica();
  // The cell under the cursor is committed before the sale is read, otherwise text just typed
  // there would not have been completed, reformatted or counted in the row's amount.
  ConfermaCellaAttivaVendita(f);
  Vendita v;
  f.LeggiVendita(v, false);
  // The editor starts from the rows clipboard (the "Copia"-marked rows when any is marked).
  if (!SalvaRigheAppunti(v)) return;
  // Cleared before the editor opens and copied right after it closes, so that the flag speaks of
  // this document and not of one saved earlier.
  DocSalvato = false;
  ApriGestioneDocumento(tipo, 3, 0, false, false, false, true, true, false, true);
  const bool salvato = DocSalvato;
  // The editor settings are global, so the sale's own are loaded again here. This comes before the
  // test on salvato because a document left unsaved must restore them too.
  CaricaParametriEditor(TestiModo(f.Stato().ModoVendita, QString()).tipoParametri);
  f.Finestra().ColonnaFinoA = ParametriEditor.DigitaFinoA;
  f.ImpostaTitoliColonne();
  // Without a saved document the rows stay, and the sale can be emitted again.
  if (!salvato) return;
  AzzeraRigheVendita(f);
}

void StampaScontrinoVendita(FinestraVendita& f) {
  f.ConcludiModifica();
  ConfermaCellaAttivaVendita(f);
  StatoVendita& s = f.Stato();
  ChiusoDaAnteprima = false;
  s.NumeroPagamenti = 1;
  NomeVenditaCorrente = NomeFileVendita(true);
  RigheDocumento righe;
  GrigliaInRigheFiltrate(f, righe);
  int tipoPagamento = f.PagamentoMostrato();
  // The voucher choice is kept aside because it may change while the receipt is handled; it is put
  // back below when the receipt was neither sent nor closed from the preview.
  const int buonoPrima = s.BuonoScelto;
  const QString testoBuonoPrima = s.TestoBuonoScelto;
  const StatoVendita testata = f.LeggiTestata();
  s.AggiornaPunti = testata.AggiornaPunti;
  s.CodiceFiscale = testata.CodiceFiscale;
  FattoreBuono = 1;
  // The receipt compares its subtotal with the total the window shows.
  const bool inviato =
      StampaScontrinoFiscale(s, righe, f.Finestra().TotaleMostrato, testata.CodiceFiscale,
                             testata.CodiceLotteria, tipoPagamento, 0);
  if (inviato || ChiusoDaAnteprima) {
    // A factor other than 1 scales every filled price: at 0.9 a price of 20.00 becomes 18.00. This
    // comes before AggiornaConPagamento, so the sale is concluded with the reduced prices.
    if (FattoreBuono != 1.0) {
      s.BuonoApplicato = true;
      const int usate = ContaRigheUsate(f);
      bool errore = false;
      for (int r = 1; r <= usate; ++r) {
        const QString testo = CellaComandoVendita(f, KvPrezzo, r);
        // A blank price stays blank instead of being written back as a formatted number.
        if (testo.trimmed().isEmpty()) continue;
        const double prezzo = ConvertiRealeFlag(testo, CodFormatoPrezzi, errore);
        ScriviCellaComandoVendita(f, KvPrezzo, r,
                                  FormattaNumero(CodFormatoPrezzi, true, prezzo * FattoreBuono));
        RicalcolaRiga(f, r);
      }
      SegnalaDatiErrati(errore, QString());
      AggiornaInfoRiga(f);
    }
    // The sale concluded with the payment the receipt took.
    if (CassaScaricaMagazzinoOk) f.AggiornaConPagamento(tipoPagamento);
  } else {
    s.BuonoScelto = buonoPrima;
    s.TestoBuonoScelto = testoBuonoPrima;
  }
  AggiornaPannelloTouch(f);
  AggiornaComandiRegistratore(f);
}

}  // namespace qo
