#include "document_lines/entry/line_entry.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/editor/under_stock_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/grid_helpers.h"
#include "registry/values/article_prices.h"
#include "registry/values/field_queries.h"
#include "registry/values/preset_values.h"
#include "registry/values/value_checks.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_window.h"

namespace qo {

int StatoCodiceDigitato = 0;
QString LettereRipetizione;
double QuantitaRiferimento = -1.0;
QString CodiciImmessi;

namespace {

// Set while the cursor is moved by the engine itself.
bool SenzaEventi = false;
// An article of the last fill had no code.
bool ArticoloSenzaCodice = false;
// Rows the grid keeps below the row being filled, and the rows it grows by.
constexpr int RigheRiservaRiempimento = 15;
constexpr int RigheAggiuntaRiempimento = 150;

TFormMfat3& F() {
  return FinestraDettaglio();
}

platform::Griglia& G() {
  return *F().JvSg;
}

// A numeric cell re-formatted by its code; a text that is not a number is kept and told.
void Riformatta(int colonna, int riga, int codice) {
  QString risultato;
  RiformattaNumeroAvvisa(G().Cella(colonna, riga), codice, risultato);
  G().ImpostaCella(colonna, riga, risultato);
}

// "DdT N.  del /mm/yyyy", with " PV" on sales documents: the person completes number and day.
QString RiferimentoDdtDaCompletare() {
  QString testo = QStringLiteral("DdT N.  del /") +
                  QString::number(MeseLavoro).rightJustified(2, QLatin1Char('0')) +
                  QLatin1Char('/') + QString::number(AnnoLavoro);
  if (DocDiVendita()) testo += QStringLiteral(" PV");
  return testo;
}

// A cell's text changed since the cursor arrived in it.
bool CellaRicordataCambiata() {
  const CellaRicordata& c = UltimaCellaDettaglio;
  return c.riga >= 1 && c.colonna >= 0 && G().Cella(c.colonna, c.riga) != c.testo;
}

QString TestoCategoria(int tipo, const QString& valore) {
  return CategoriaNumNomeDaTesto(tipo, valore);
}

}  // namespace

void AzzeraStatoImmissioneRighe() {
  StatoCodiceDigitato = 0;
  LettereRipetizione.clear();
  QuantitaRiferimento = -1.0;
  CodiciImmessi.clear();
  SenzaEventi = false;
  ArticoloSenzaCodice = false;
}

void ConvalidaCella(int colonna, int riga, bool aggiorna) {
  TFormMfat3& f = F();
  platform::Griglia& g = G();
  if (!f.DettaglioMostrato() || !g.Modifica() || !DocModificabileOk || riga < 1 || colonna < 1)
    return;

  // The change, then the completion of the text ("+", "++n", controls and blanks).
  if (UltimaCellaDettaglio.colonna == colonna && UltimaCellaDettaglio.riga == riga &&
      CellaRicordataCambiata())
    SegnaDettaglioModificato(true);
  CompletaCellaGrigliaJv(g, colonna, riga, 1);

  // What the edited column's text sets off.
  const QString testo = g.Cella(colonna, riga);
  if (colonna == ColCodice()) {
    RigaPannelloMostrata = 0;
    StatoCodiceDigitato = 1;
    if (g.Cella(ColDescrizione(), riga).trimmed().isEmpty()) CercaCodiceDigitato(testo);
  } else if (colonna == ColDescrizione()) {
    if (testo == QLatin1String("++d")) {
      g.ImpostaCella(colonna, riga, RiferimentoDdtDaCompletare());
    } else {
      if (f.LeggiOpzioniDettaglio().ricercaDescrizione &&
          g.Cella(ColCodice(), riga).trimmed().isEmpty() && !testo.trimmed().isEmpty() &&
          CercaArticoloTesto(ArchivioArticoli, testo, false, DocDiVendita()))
        ImmettiCodiceArticolo(false, false);
      const QString descrizione = g.Cella(ColDescrizione(), riga);
      if (LarghezzaDescrizione > 15 && descrizione.size() > LarghezzaDescrizione)
        DescrizioneLungaRighe(true, false, descrizione);
    }
  } else if (colonna == ColQuantita()) {
    Riformatta(colonna, riga, CodFormatoQuantita);
    if (TipoScontoDettaglio == 5)
      ScontoQuantitaFisse(riga);
    else if (TipoScontoDettaglio == 4)
      ScontoQuantitaArticolo(riga);
    // A new quantity re-prices only a row priced by a price table by quantity.
    if (TabellaPrezziAttiva()) RicalcolaPrezzoRigaTabella(riga);
  } else if (colonna == ColSconto()) {
    RicalcolaRiga(riga);
  } else if (colonna == ColPrezzo()) {
    Riformatta(colonna, riga, FormatoPrezzo(TipoDocAttivo));
  } else if (colonna == ColImporto()) {
    ApplicaImportoRiga(riga);
  } else if (colonna == ColIva()) {
    // A rate typed as zero is written "0", not blanked: only an empty cell takes the default
    // rate below.
    Riformatta(colonna, riga, CodFormatoIva);
    if (!testo.trimmed().isEmpty() && g.Cella(colonna, riga).isEmpty())
      g.ImpostaCella(colonna, riga, FormattaNumero(CodFormatoIva, false, 0.0));
  } else if (colonna == ColColli()) {
    Riformatta(colonna, riga, FormatoColonnaColli());
  } else if (colonna == ColCosto()) {
    if (AccessoCostiDettaglio) Riformatta(colonna, riga, CodFormatoCosti);
  } else if (const int n = NumeroColonnaAggiuntiva(colonna); n > 0) {
    if (ArrotondaColonna[n] > 0) Riformatta(colonna, riga, ArrotondaColonna[n]);
  } else {
    for (int k = 1; k <= 4; ++k)
      if (colonna == ColCategoria(k))
        g.ImpostaCella(colonna, riga, TestoCategoria(TipiCategoriaDettaglio[k], testo));
  }

  // The default VAT of a row with quantity and description.
  if (f.IvaIntestatarioApplicata() && g.Cella(ColIva(), riga).trimmed().isEmpty() &&
      !g.Cella(ColQuantita(), riga).trimmed().isEmpty() &&
      !g.Cella(ColDescrizione(), riga).trimmed().isEmpty()) {
    double iva = IvaIntestatario;
    if (iva == 0.0) iva = IvaPredefinitaDoc;
    if (iva == 0.0) iva = IvaPredefinita;
    g.ImpostaCella(ColIva(), riga, FormattaNumero(CodFormatoIva, false, iva));
  }
  // The unit's text transformation.
  if (colonna == ColUnita())
    g.ImpostaCella(colonna, riga, ApplicaTrasformazione(g.Cella(colonna, riga)));
  // A change to a value the row's amount depends on recomputes the row.
  const bool formule = FormulaQuantitaAttiva || CalcolaColonneAggiuntive ||
                       (FormulaQuantitaUMAttiva && UmConSecondaFormula(g.Cella(ColUnita(), riga)));
  if (colonna == ColQuantita() || colonna == ColPrezzo() || colonna == ColIva() ||
      colonna == ColColli() || (colonna == ColDescrizione() && OmaggiOk) ||
      (formule && ColonnaAggiuntivaInsieme(colonna)))
    RicalcolaRiga(riga);
  // A quantity never stands without a description.
  if (!g.Cella(ColQuantita(), riga).trimmed().isEmpty() &&
      g.Cella(ColDescrizione(), riga).trimmed().isEmpty())
    g.ImpostaCella(ColDescrizione(), riga, QStringLiteral("-"));
  // The row as the cell left it goes into the document's row at once.
  ScriviRigaGrigliaInDocumento(riga);
  // The totals panel, when asked for and the totals changed.
  if (aggiorna && TotaliDaAggiornare) AggiornaPannelloDettaglio(TotaliDaAggiornare);
}

void ConvalidaCellaAttiva() {
  if (FormMfat3 == nullptr) return;
  platform::Griglia& g = G();
  g.ConcludiModifica();
  ConvalidaCella(g.currentColumn(), g.currentRow(), false);
  AzzeraUltimaCella();
}

void CambioCellaAttiva() {
  platform::Griglia& g = G();
  const CellaRicordata lasciata = UltimaCellaDettaglio;
  if (CellaRicordataCambiata()) {
    const int colonna = g.currentColumn();
    const int riga = g.currentRow();
    PosizionaCellaSenzaEventi(lasciata.colonna, lasciata.riga);
    ConvalidaCella(lasciata.colonna, lasciata.riga, true);
    PosizionaCellaSenzaEventi(colonna, riga);
  }
  UltimaCellaDettaglio.colonna = g.currentColumn();
  UltimaCellaDettaglio.riga = g.currentRow();
  UltimaCellaDettaglio.testo = g.Cella(g.currentColumn(), g.currentRow());
}

void PosizionaCellaSenzaEventi(int colonna, int riga) {
  SenzaEventi = true;
  G().setCurrentCell(riga, colonna);
  SenzaEventi = false;
}

bool PosizionamentoSenzaEventi() {
  return SenzaEventi;
}

void AvanzaCursoreDettaglio() {
  ConvalidaCellaAttiva();
  platform::Griglia& g = G();
  const int s = UltimaColonnaDigitata;
  int colonna = g.currentColumn();
  const int riga = g.currentRow();
  if (s > 0) {
    if (s >= 3 && colonna == ColCodice() && StatoCodiceDigitato == 2) colonna = ColDescrizione();
    if (colonna == s || colonna >= g.columnCount() - 1 || s == 1) {
      if (riga + 1 < g.rowCount()) g.setCurrentCell(riga + 1, g.ColonneFisse());
    } else {
      g.setCurrentCell(riga, colonna + 1);
    }
  } else if (ColonnaRicalcoloTotali(colonna)) {
    AggiornaPannelloDettaglio(TotaliDaAggiornare);
  }
}

void VaiNuovaRiga() {
  AvanzaCursoreDettaglio();
  if (!CaratteriGrandiAttivi()) return;
  platform::Griglia& g = G();
  const int riga = std::min(RigheUsateDettaglio() + 1, g.rowCount() - 1);
  if (riga >= 1) g.setCurrentCell(riga, ColCodice());
}

void CercaCodiceDigitato(const QString& codice) {
  if (codice.trimmed().isEmpty()) return;
  const QString letto = NormalizzaCodiceLetto(codice);
  const OpzioniDettaglio o = F().LeggiOpzioniDettaglio();
  bool finestraMostrata = false;
  if (CercaArticoloLetto(letto)) {
    ImmettiCodiceArticolo(false, false, ArchivioArticoli->PElemtr);
  } else if (o.ricercaCodice && CercaArticoloTesto(ArchivioArticoli, letto, true, DocDiVendita())) {
    ImmettiCodiceArticolo(false, false);
  } else {
    finestraMostrata = o.ricercaCodice && RicercaConRisultati;
    if (!finestraMostrata) {
      if (o.nuovoProdotto) {
        NuovoArticoloDaCodice(letto);
      } else {
        // The row keeps the code as typed; it is marked as not in the registry (the error
        // beeps).
        const int riga = G().currentRow();
        if (riga >= 1) G().ImpostaCella(0, riga, QStringLiteral("New"));
        ErroreTradotto(NomeElementoArticoli() + QStringLiteral(" non in anagrafica: ") + letto);
      }
    }
  }
  AzzeraUltimaCella();
}

bool CercaArticoloTesto(RecArchivio* archivio, const QString& testo, bool campoCodice,
                        bool vendita) {
  if (archivio == nullptr || testo.trimmed().isEmpty()) return false;
  RicercaConRisultati = false;
  if (!SelezionaElementoCodice(archivio, testo, campoCodice,
                               vendita && F().LeggiOpzioniDettaglio().soloQtaPositiva))
    return false;
  return archivio->PElemtr != nullptr || ContaSelezionati(archivio->PE) > 0;
}

void NuovoArticoloDaCodice(const QString& codice) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  const OpzioniDettaglio o = F().LeggiOpzioniDettaglio();
  const QString tenuto = o.riporta ? codice.trimmed() : QString();
  ImpostaSelezioneTutti(a->PE, false);
  const ELEM* ultimoPrima = UltimoElemento(a->PE);
  AzzeraValoriPreimpostati();
  if (!tenuto.isEmpty()) {
    const bool articolo = o.riportaArticolo;
    const bool barre = o.riportaBarre;
    const bool fornitore = o.riportaFornitore;
    if (articolo) AggiungiValore(tenuto, 1);
    if (barre) AggiungiValore(tenuto, 2);
    if (fornitore) AggiungiValore(tenuto, 14);
    if (!articolo && !barre && !fornitore) AggiungiValore(tenuto, ControllaEan(tenuto) ? 2 : 1);
  }
  const bool controllo = a->DAT.ContrDuplInserOk;
  a->DAT.ContrDuplInserOk = false;
  InserisciAnagrafica(a, true, false, nullptr, false, false);
  a->DAT.ContrDuplInserOk = controllo;
  ELEM* nuovo = UltimoElemento(a->PE);
  if (nuovo == nullptr || nuovo == ultimoPrima) return;
  a->PElemtr = nuovo;
  nuovo->ValidoSel = true;
  ImmettiCodiceArticolo(false, false);
}

void CercaArticoloRigaAttiva(bool importa, bool rapida) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr || !DocModificabileOk) return;
  QString titolo = NomeElementoArticoli();
  titolo += importa ? QStringLiteral(" da importare dall'archivio ") + a->NOME_ARCH7
                    : QStringLiteral(" da inserire");
  if (!RicercaElementi(a, titolo, false, true, true, true, true, rapida)) return;
  ImmettiCodiceArticolo(false, false);
}

void AssociaArticoloRiga() {
  RecArchivio* a = ArchivioArticoli;
  platform::Griglia& g = G();
  const int riga = g.currentRow();
  if (a == nullptr || riga < 1 || !DocModificabileOk) return;
  const QString precedente = g.Cella(ColCodice(), riga).trimmed();
  const QString titolo = QStringLiteral("Articolo da associare a \"") +
                         g.Cella(ColDescrizione(), riga).trimmed() + QLatin1Char('"');
  if (!RicercaElementi(a, titolo, true, false, false, true, false, false)) return;
  ImmettiCodiceArticolo(false, true);
  AssociaCodiceFornitoreArticolo(precedente);
}

void ImmettiCodiceArticolo(bool riordino, bool associa) {
  ImmettiCodiceArticolo(riordino, associa, nullptr);
}

void ImmettiCodiceArticolo(bool riordino, bool associa, ELEM* solo) {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  platform::Griglia& g = G();
  int riga = std::max(1, g.currentRow());
  int ultima = riga;
  ArticoloSenzaCodice = false;
  const auto riempi = [&](ELEM* e) {
    if (!RiempiRigaDaArticolo(e, riga, riordino, associa)) return;
    ultima = riga;
    ++riga;
  };
  if (solo != nullptr) {
    if (solo->ValidoSel) riempi(solo);
  } else {
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoSel) riempi(e);
  }
  if (ultima < g.rowCount()) {
    PosizionaCellaSenzaEventi(g.currentColumn() < 1 ? ColCodice() : g.currentColumn(), ultima);
    UltimaCellaDettaglio = {g.currentColumn(), ultima, g.Cella(g.currentColumn(), ultima)};
  }
  AggiornaPannelloDettaglio(false);
  AggiornaPannelloDettaglio(true);
  SegnaDettaglioModificato(true);
  F().FuocoGrigliaRighe();
  if (ArticoloSenzaCodice) {
    const QString articolo = NomeElementoArticoli();
    AvvisaTradotto(articolo +
                   QStringLiteral(" senza codice. Non verranno effettuate le movimentazioni di "
                                  "magazzino per questo ") +
                   articolo + QLatin1Char('.'));
  }
}

bool RiempiRigaDaArticolo(ELEM* articolo, int riga, bool riordino, bool associa) {
  platform::Griglia& g = G();
  TFormMfat3& f = F();
  // The current article and its description.
  QuantitaRiferimento = -1.0;
  ImpostaArticoloAttivo(articolo);
  if (TipoScontoDettaglio == 4 || TipoScontoDettaglio == 5)
    QuantitaRiferimento = CampoArticoloReale(42);
  LettereRipetizione.clear();
  const QString codice = CampoArticoloAttivo(1);
  QString descrizione =
      EspandiTestoDoc(ArchivioIntestatario, articolo, codice, CampoArticoloAttivo(3));
  // The production batch.
  QString lotto;
  if (LottoInDescrizione && ProduzioneAttiva() && !ChiediLottoRiga(codice, descrizione, lotto))
    return false;
  // Room below the row.
  if (g.rowCount() < riga + RigheRiservaRiempimento) {
    EstendiGrigliaJv(g, riga + RigheRiservaRiempimento, riga + RigheAggiuntaRiempimento);
    NumeraRigheDettaglio(false);
  }
  // Code and description.
  const bool aggiorna = !associa && !(!f.LeggiOpzioniDettaglio().aggiornaQta &&
                                      !g.Cella(ColCodice(), riga).trimmed().isEmpty() &&
                                      !g.Cella(ColDescrizione(), riga).trimmed().isEmpty());
  const QString codicePrima = g.Cella(ColCodice(), riga).trimmed();
  if (codice.isEmpty()) ArticoloSenzaCodice = true;
  CodiciImmessi += codice + QLatin1Char('|');
  g.ImpostaCella(ColCodice(), riga, codice);
  g.ImpostaCella(ColDescrizione(), riga, descrizione);
  if (g.Cella(0, riga) == QLatin1String("New")) g.ImpostaCella(0, riga, QString::number(riga));
  // The quantity.
  if (aggiorna) {
    QString quantita = QuantitaPredefinitaRiga();
    if (CampoAttivoValido(ArchivioArticoli, 82) && QtaConfezioneLetta != 1.0)
      quantita = FormattaNumero(CodFormatoQuantita, true,
                                ConvertiReale(quantita, CodFormatoQuantita) * QtaConfezioneLetta);
    g.ImpostaCella(ColQuantita(), riga, quantita);
  }
  // The article's data.
  if (aggiorna || codice != codicePrima) {
    if (riordino)
      g.ImpostaCella(ColQuantita(), riga,
                     QuantitaRiordinoArticolo(articolo, g.Cella(ColQuantita(), riga)));
    g.ImpostaCella(ColCategoria(1), riga, TestoCategoria(6, CampoArticoloAttivo(16)));
    if (aggiorna) {
      const QString prezzo = PrezzoArticoloRiga(codice, g.Cella(ColQuantita(), riga),
                                                g.Cella(ColCategoria(1), riga), true, true);
      g.ImpostaCella(ColPrezzo(), riga,
                     prezzo.trimmed().isEmpty()
                         ? QString()
                         : FormattaNumero(FormatoPrezzo(TipoDocAttivo), true,
                                          ConvertiReale(prezzo, FormatoPrezzo(TipoDocAttivo))));
      g.ImpostaCella(ColSconto(), riga,
                     PrezzoPromozioneOk ? QString() : ScontoArticoloRiga(codice));
      QString iva;
      if (f.IvaIntestatarioApplicata()) {
        const double aliquota = IvaIntestatario != 0.0
                                    ? IvaIntestatario
                                    : ConvertiReale(CampoArticoloAttivo(5), CodFormatoIva);
        iva = FormattaNumero(CodFormatoIva, false, aliquota);
      }
      g.ImpostaCella(ColIva(), riga, iva);
    }
    const QString unita = UnitaMisuraArticolo();
    g.ImpostaCella(ColUnita(), riga, unita);
    if (unita == QLatin1String("%") && g.Cella(ColPrezzo(), riga).trimmed().isEmpty())
      g.ImpostaCella(ColPrezzo(), riga, ImponibileRigaPercentuale(riga));
    g.ImpostaCella(ColColli(), riga, QString());
    g.ImpostaCella(ColCategoria(2), riga, TestoCategoria(3, CampoArticoloAttivo(17)));
    g.ImpostaCella(ColCategoria(3), riga, TestoCategoria(4, CampoArticoloAttivo(18)));
    g.ImpostaCella(ColCategoria(4), riga, TestoCategoria(5, CampoArticoloAttivo(19)));
    const QString costo = CampoArticoloAttivo(28);
    g.ImpostaCella(
        ColCosto(), riga,
        TestoCostoRiga(costo.isEmpty() ? QString()
                                       : FormattaNumero(CodFormatoCosti, true,
                                                        ConvertiReale(costo, CodFormatoCosti))));
    for (int n = 1; n <= 12; ++n) {
      QString valore = CampoArticoloAttivo(CampoArticoloColonnaAgg(n));
      if (valore.isEmpty()) valore = FormulaColonna[n];
      g.ImpostaCella(ColonnaAggiuntiva(n), riga,
                     EspandiTestoDoc(ArchivioIntestatario, articolo, codice, valore));
    }
    if (LottoInDescrizione && ProduzioneAttiva() && !lotto.isEmpty()) {
      if (LottoPosizione == 1 || LottoPosizione == 2)
        g.ImpostaCella(ColCodice(), riga, codice + QLatin1Char('+') + lotto);
      ScriviColonnaAggiuntiva(ColonnaLotto, riga, lotto);
    }
    if (NumeroDocInColonna) ScriviColonnaAggiuntiva(ColonnaNumeroDoc, riga, NumeroDocStampa());
  }
  // Decoding, upper case, repeated columns, the row recomputed.
  g.ImpostaCella(ColonnaDistintaRiga, riga, QString());
  DecodificaCampiRiga(riga, 2);
  MaiuscoloCodiceDescrizione(riga);
  if (!LettereRipetizione.isEmpty()) RipetiRigaPrecedente(LettereRipetizione, riga, false);
  LettereRipetizione.clear();
  RicalcolaRiga(riga);
  if (!DigitaDescrizione) StatoCodiceDigitato = 2;
  return true;
}

void RipetiRigaPrecedente(const QString& lettere, int riga, bool aggiorna) {
  platform::Griglia& g = G();
  if (riga <= 1 || g.Cella(ColDescrizione(), riga).trimmed().isEmpty() || lettere.isEmpty()) return;
  const QString chiavi = lettere.toUpper();
  if (chiavi.contains(QLatin1Char('Q'))) {
    const QString sopra = g.Cella(ColQuantita(), riga - 1);
    const QString questa = g.Cella(ColQuantita(), riga);
    if (questa.trimmed().isEmpty()) {
      g.ImpostaCella(ColQuantita(), riga, sopra);
    } else {
      bool errore = false;
      const double prodotto = ConvertiRealeFlag(questa, CodFormatoQuantita, errore) *
                              ConvertiRealeFlag(sopra, CodFormatoQuantita, errore);
      g.ImpostaCella(ColQuantita(), riga, FormattaNumero(CodFormatoQuantita, true, prodotto));
    }
  }
  const struct {
    char chiave;
    int colonna;
  } copie[] = {{'S', ColSconto()},
               {'Z', ColPrezzo()},
               {'I', ColImporto()},
               {'V', ColIva()},
               {'U', ColUnita()},
               {'C', ColColli()},
               {'K', ColCategoria(1)},
               {'J', ColCategoria(2)},
               {'X', ColCategoria(3)},
               {'Y', ColCategoria(4)},
               {'W', ColCosto()},
               {'1', ColonnaAggiuntiva(1)},
               {'2', ColonnaAggiuntiva(2)},
               {'3', ColonnaAggiuntiva(3)},
               {'4', ColonnaAggiuntiva(4)},
               {'5', ColonnaAggiuntiva(5)},
               {'6', ColonnaAggiuntiva(6)},
               {'7', ColonnaAggiuntiva(7)},
               {'8', ColonnaAggiuntiva(8)},
               {'9', ColonnaAggiuntiva(9)},
               {'0', ColonnaAggiuntiva(10)},
               {'A', ColonnaAggiuntiva(11)},
               {'B', ColonnaAggiuntiva(12)}};
  for (const auto& copia : copie)
    if (chiavi.contains(QLatin1Char(copia.chiave)))
      g.ImpostaCella(copia.colonna, riga, g.Cella(copia.colonna, riga - 1));
  if (!aggiorna) return;
  RicalcolaRiga(riga);
  AggiornaPannelloDettaglio(true);
  SegnaDettaglioModificato(true);
}

bool ChiediLottoRiga(const QString& codice, QString& descrizione, QString& lotto) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const QString data = QString::number(t.DGG).rightJustified(2, QLatin1Char('0')) +
                       QLatin1Char('/') +
                       QString::number(t.DMM).rightJustified(2, QLatin1Char('0')) +
                       QLatin1Char('/') + QString::number(t.DAA);
  lotto.clear();
  if (!LeggiLotto(lotto, QStringLiteral("Lotto \"") + descrizione + QLatin1Char('"'), data, 3))
    return false;
  lotto = lotto.trimmed();
  // Placement 0 "Descrizione", 1 "Codice", 2 "entrambi".
  if (lotto.isEmpty() || LottoPosizione == 1) return true;
  const QString coda =
      QLatin1Char(' ') + PrefissoLotto + (LottoSpazioOk ? QStringLiteral(" ") : QString()) + lotto;
  QString testo = PulisciControlli(descrizione);
  if (LottoLunghezzaMax > 0)
    testo = testo.left(std::max(0, LottoLunghezzaMax - static_cast<int>(coda.size())));
  descrizione = testo + coda;
  return true;
}

QString QuantitaPredefinitaRiga() {
  QString quantita;
  if (!PesoDaCodiceLetto.isEmpty()) {
    quantita = PesoDaCodiceLetto;
    PesoDaCodiceLetto.clear();
  } else {
    const QString articolo = CampoArticoloAttivo(62);
    quantita = !articolo.isEmpty() ? FormattaNumero(CodFormatoQuantita, true,
                                                    ConvertiReale(articolo, CodFormatoQuantita))
                                   : FormattaNumero(CodFormatoQuantita, true, QuantitaIniz);
  }
  LettereRipetizione = CampoArticoloAttivo(88);
  return quantita;
}

void ImpostaPrezzoRigaAttiva(const QString& testo) {
  platform::Griglia& g = G();
  const int riga = g.currentRow();
  if (riga < 1 || g.Cella(ColDescrizione(), riga).trimmed().isEmpty() || !DocModificabileOk) return;
  g.ImpostaCella(ColPrezzo(), riga, testo);
  RicalcolaRiga(riga);
  AggiornaPannelloDettaglio(true);
}

void ModificaCellaDialogo() {
  platform::Griglia& g = G();
  const int colonna = g.currentColumn();
  if (colonna < 1 || !DocModificabileOk) return;
  QString valori;
  bool eliminaZero = false;
  if (!InserisciMultiploColonna(g.Cella(colonna, 0), valori, colonna == ColQuantita(), eliminaZero))
    return;
  int riga = std::max(1, g.currentRow());
  QString resto = valori;
  while (!resto.isEmpty() && riga < g.rowCount()) {
    const qsizetype barra = resto.indexOf(QLatin1Char('|'));
    const QString valore = barra < 0 ? resto : resto.left(barra);
    resto = barra < 0 ? QString() : resto.mid(barra + 1);
    g.setCurrentCell(riga, colonna);
    g.ImpostaCella(colonna, riga, valore);
    ConvalidaCellaAttiva();
    ++riga;
  }
  SegnaDettaglioModificato(true);
  if (colonna == ColQuantita() && eliminaZero) EliminaRigheSpeciali(1, 0);
}

}  // namespace qo
