/*
 * Moves data between the rows editor, the document header in TestataDocAttiva and the archives
 * behind them. The payment commands read the code and its label back from the detail window, put a
 * description beside the code and, through one shared function, may copy it into a header answer;
 * the two that change the code also compute the instalments again. The row commands start from the
 * grid's current row, and the bill of materials finds its article by the code in that row. Some
 * results travel through shared variables, so RiportoDistintaBase and the batch variables are set
 * before the other window opens and read or cleared after it returns.
 */
#include "document_lines/editor/payment_and_production.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_additional_data.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "document_lines/editor/batch_window.h"
#include "document_lines/editor/row_operations.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/instalments/instalments.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/destination_payment_tables.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/dates/due_dates.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/batch_codes.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/values/check_letters.h"
#include "registry/values/field_queries.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "warehouse/pricelists/personal_price_list_grid.h"
#include "warehouse/production/bill_of_materials_editor.h"

namespace qo {

namespace {

// The first record number that is not a valid one: a bill not saved yet.
constexpr int DistintaNuova = 99999999;

// Guards the index into RISPOSTE3, whose answers are counted from 1. Any other value, 0 included,
// means that no answer receives the payment description.
bool RigaDatiAggiuntiviValida() {
  return RigaPagamentiDatiAgg >= 1 && RigaPagamentiDatiAgg <= NumDomandeDoc;
}

// DistintaNuova itself is excluded because it stands for an unsaved bill, so it must not be
// written into a row as a record number.
bool CodiceNumericoValido(int n) {
  return n > 0 && n < DistintaNuova;
}

// The linked articles of an article ("|" or "#" between the codes) listed in the table window;
// the chosen codes as a "|" list (the window gives several already as one), empty when none.
QString ScegliArticoliCollegati(const QString& codici) {
  QString elenco = codici;
  elenco.replace(QLatin1Char('|'), QLatin1Char('#'));
  if (elenco.trimmed().isEmpty()) return QString();
  const QString scelti = ScegliArticoloCollegato(elenco).trimmed();
  // A single code is closed like an item of a list, so the caller can take codes off with
  // CampoSuccessivo whether one or several were chosen.
  if (scelti.isEmpty() || scelti.endsWith(QLatin1Char('|'))) return scelti;
  return FormattaCampo(scelti);
}

void RicalcolaScadenzeDopoCodice() {
  CalcolaScadenzeDocumento(true, false);
}

}  // namespace

QString NomeTabellaScadenze() {
  const RecArchivio* a = ArchivioIntestatario;
  if (a != nullptr) {
    const int posizione = NumCampoAttivo(a, 19);
    // The position is checked against Arita before it indexes DatiCampi; a missing field falls
    // through to the default name.
    if (posizione >= 1 && posizione <= a->Arita) {
      const QString tabella = a->DatiCampi[std::size_t(posizione)].NFTAB.trimmed();
      if (!tabella.isEmpty()) return NomeBaseTabella(tabella) + QStringLiteral(".tab");
    }
  }
  return QStringLiteral("ScadFat1.tab");
}

// The label changes in every case, even to an empty text. The header answer changes only when the
// type names one and the description is not blank.
void ImpostaDescrizionePagamento(const QString& descrizione, bool forza) {
  FinestraDettaglio().MostraDescrizionePagamento(descrizione);
  if (!RigaDatiAggiuntiviValida() || descrizione.trimmed().isEmpty()) return;
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // Without forza an answer that already has text is kept, so merely showing a document does not
  // overwrite what was typed there.
  if (!forza && !t.RISPOSTE3[RigaPagamentiDatiAgg].trimmed().isEmpty()) return;
  // The editor's fields are taken into the record first and shown again after the answer is
  // written. Registering them after the write would put the old field text back over the new
  // answer.
  if (forza) RegistraTestata(true);
  TestataDocAttiva.REC.RISPOSTE3[RigaPagamentiDatiAgg] = descrizione;
  if (forza) MostraTestata(false);
}

void MostraCodiceScadenze(bool daTestata) {
  if (daTestata && !RigaDatiAggiuntiviValida()) return;
  TFormMfat3& f = FinestraDettaglio();
  // The label is emptied first because MostraDescrizioneCodicePagamento, the fallback at the end,
  // writes only beside an empty label.
  f.MostraDescrizionePagamento(QString());
  if (daTestata) {
    const int codice = TestataDocAttiva.REC.COPASC9;
    // Code 0 means no code and is shown as an empty box.
    f.MostraCodicePagamento(codice == 0 ? QString() : QString::number(codice));
  }
  // The page is read back from the window, so one path serves both the code just set from the
  // header and the one already in the box.
  const PaginaScadenze p = f.LeggiPaginaScadenze();
  const QString codice = p.codicePagamento.trimmed();
  if (!p.descrizioneVisibile || codice.isEmpty()) return;
  QString scartato;
  ApriTabella(QStringLiteral("Codice Scadenze"), QString(), NomeTabellaScadenze(), scartato, -1,
              false, false, true, codice);
  const QString descrizione = DescrizioneCodiceTabella(QString(), codice, QString());
  // forza is false: this only displays a code, so a filled answer stays as it is.
  ImpostaDescrizionePagamento(descrizione, false);
  if (descrizione.trimmed().isEmpty()) MostraDescrizioneCodicePagamento();
}

QString TestoCodicePagamento(const QString& codice, int giorno, int mese, int anno,
                             double totale) {
  bool ok = false;
  const int numero = codice.trimmed().toInt(&ok);
  // toInt fails on an empty text and on one such as "12a"; these and "0" all count as no code.
  if (!ok || numero == 0) return QString();
  return TestoScadenzeCodice(giorno, mese, anno, totale, LarghezzaDescrizionePagamento, numero);
}

void MostraDescrizioneCodicePagamento() {
  TFormMfat3& f = FinestraDettaglio();
  const PaginaScadenze p = f.LeggiPaginaScadenze();
  // A description already shown, from the table or from a choice, takes precedence over the
  // computed due dates.
  if (!p.descrizionePagamento.trimmed().isEmpty()) return;
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // The dates alone: an amount shown here would go stale as the rows change.
  f.MostraDescrizionePagamento(TestoCodicePagamento(p.codicePagamento, t.DGG, t.DMM, t.DAA, 0.0));
}

void ScegliCodiceScadenze() {
  TFormMfat3& f = FinestraDettaglio();
  const QString codice = f.LeggiPaginaScadenze().codicePagamento.trimmed();
  if (TabellaPagamentiUnicaOk) {
    // The list holds the description first and the code second. Code 5 starts as "|5||", an empty
    // description followed by "5", and a result equal to this start counts as no choice.
    const QString iniziale = QStringLiteral("|") + codice + QStringLiteral("||");
    QString risultato;
    ApriTabPagamenti(iniziale, risultato);
    if (!risultato.isEmpty() && risultato != iniziale) {
      QString lista = risultato;
      // The fields must be taken in this order, since CampoSuccessivo removes each one from the
      // list as it returns it.
      const QString descrizione = PulisciTesto(CampoSuccessivo(lista));
      f.MostraCodicePagamento(PulisciTesto(CampoSuccessivo(lista)));
      ImpostaDescrizionePagamento(descrizione, true);
      SegnaDettaglioModificato(true);
    }
  } else {
    QString scelto;
    ScegliDaTabella(QStringLiteral("Codice Scadenze"), QString(), NomeTabellaScadenze(), scelto, -1,
                    true, true, true, codice);
    f.MostraCodicePagamento(scelto);
    // The description and the modified mark depend on a confirmed choice; closing the table
    // without one leaves the header answer alone.
    if (TabellaConfermata) {
      ImpostaDescrizionePagamento(DescrizioneCommento(CommentoScelto), true);
      SegnaDettaglioModificato(true);
    }
  }
  // Runs after either kind of table, even when nothing was chosen.
  RicalcolaScadenzeDopoCodice();
}

void RiportaScadenzeAnagrafica() {
  RecArchivio* a = ArchivioIntestatario;
  // Needs the party's archive, a current party in it and an active field 19; without any one of
  // them the document's code is kept.
  if (a == nullptr || a->PElemtr == nullptr || NumCampoAttivo(a, 19) < 1) return;
  FinestraDettaglio().MostraCodicePagamento(LeggiCampoElementoNumPulito(a, a->PElemtr, 19));
  SegnaDettaglioModificato(true);
  RicalcolaScadenzeDopoCodice();
  MostraMenuFunzioni();
  // Comes after the code is in the box, because with false the function reads it from there
  // instead of reloading the header's code.
  MostraCodiceScadenze(false);
}

void SostituisciCampiDatiAggiuntivi() {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // The replaced text takes the place of the original answer in the record; the window is not
  // refreshed here.
  for (int n = 1; n <= NumDomandeDoc; ++n) t.RISPOSTE3[n] = SostituisciCampiDoc(t.RISPOSTE3[n]);
}

void AggiornaDatiAggiuntiviTestata() {
  if (Conferma(QStringLiteral("Confermi aggiornamento dati aggiuntivi testata?"))) {
    Rec_TestFatt2v& t = TestataDocAttiva.REC;
    // Questions are copied by position, and this loop leaves the answers untouched.
    for (int n = 1; n <= NumDomandeDoc; ++n) t.DOMANDE3[n] = NomeDatoAggiuntivo[n];
    OrdinaDomandeUsate(false);
  }
  MostraDatiAggiuntivi();
}

// Takes the codes one at a time from a "|" list and enters each as if it had been typed. Linked
// articles are placed around the starting row without overwriting a described one, while price
// list articles run downwards from it.
void ImmettiArticoliRicerca(bool collegati) {
  TFormMfat3& f = FinestraDettaglio();
  platform::Griglia& g = *f.JvSg;
  QString codici;
  if (collegati) {
    codici = ScegliArticoliCollegati(CampoArticoloAttivo(87));
  } else {
    RecArchivio* a = ArchivioIntestatario;
    if (a == nullptr || a->PElemtr == nullptr) return;
    // One code, or with "OK tutti" a list of codes each ended by "|".
    const QString codice = RicercaListinoPersonale(a->PElemtr->CodiceInt);
    if (codice.contains(u'|'))
      codici = codice;
    else if (!codice.trimmed().isEmpty())
      codici = FormattaCampo(codice);
  }
  const int ultima = g.rowCount() - 1;
  // Stops when the codes run out or when the current row is the heading row 0, the last row or
  // beyond.
  while (!codici.isEmpty() && g.currentRow() >= 1 && g.currentRow() < ultima) {
    const QString codice = CampoSuccessivo(codici).trimmed();
    int riga = g.currentRow();
    // A row with a description is occupied, so the linked article gets a new row below it: with
    // row 4 filled, the insertion is asked for at row 5. The current row is then read again, as
    // the insertion decides where it ends up.
    if (collegati && !g.Cella(ColDescrizione(), riga).trimmed().isEmpty()) {
      g.setCurrentCell(riga + 1, ColCodice());
      InserisciRigaDettaglio();
      riga = g.currentRow();
    }
    RigaPannelloMostrata = 0;
    // The old description is cleared before the search, so it cannot remain beside the new code.
    g.ImpostaCella(ColDescrizione(), riga, QString());
    g.setCurrentCell(riga, ColCodice());
    g.ImpostaCella(ColCodice(), riga, codice);
    CercaCodiceDigitato(codice);
    // The row is read again because the search can move the current cell.
    riga = g.currentRow();
    if (!collegati && !codici.isEmpty()) {
      // The grid is lengthened before moving down, so the next code has a row to go to.
      EstendiGrigliaJv(g, riga + 3, riga + 101);
      if (riga + 1 < g.rowCount()) g.setCurrentCell(riga + 1, ColCodice());
    } else if (collegati && riga > 1) {
      // Stepping back one row makes the next linked code start from the row above the one just
      // filled.
      g.setCurrentCell(riga - 1, ColCodice());
    }
  }
}

void RiportaDistintaBase(bool personalizzata) {
  platform::Griglia& g = GrigliaDettaglio();
  const int riga = g.currentRow();
  if (riga < 1) return;
  ELEM* articolo = CercaArticoloCodice(g.Cella(ColCodice(), riga).trimmed(), 1);
  if (articolo == nullptr) return;
  // Cleared before the bill opens, so a cost or price request left by an earlier bill is not
  // applied to this row.
  RiportoDistintaBase = RiportoDistinta{};
  if (personalizzata) {
    QString collegamento = g.Cella(ColonnaDistintaRiga, riga);
    bool errore = false;
    // The cell holds a pair of numbers: the first is the bill's record, the second is carried
    // through unchanged and written back.
    int record = DecodificaNumeroControllo(CampoSuccessivo(collegamento), errore);
    bool erroreSecondo = false;
    const int secondo = DecodificaNumeroControllo(collegamento, erroreSecondo);
    if (errore || erroreSecondo)
      ErroreConSuffisso(QStringLiteral("Dati numerici errati"),
                        QStringLiteral(" -> Rif. Distinta Base nel dettaglio doc"));
    // A row without its own bill opens one as new. From the pair 0 and 7 the record goes in as
    // 99999999; if it comes back as 1234 the cell stores 1234 and 7, and if it is still 99999999
    // the cell stores 0 and 7.
    if (record < 1) record = DistintaNuova;
    if (!ApriDistintaRiga(ArchivioArticoli, articolo, record, TipoDocAttivo)) return;
    if (CodiceNumericoValido(record)) {
      g.ImpostaCella(ColonnaDistintaRiga, riga, CodificaCoppiaNumeri(record, secondo));
      ApplicaCostoDistinta();
    } else {
      g.ImpostaCella(ColonnaDistintaRiga, riga, CodificaCoppiaNumeri(0, secondo));
    }
  } else {
    // The default bill belongs to the article, so the article is made current in the archive and
    // the row's link cell is not touched.
    ArchivioArticoli->PElemtr = articolo;
    if (ApriDistintaBase(ArchivioArticoli, false, true, TipoDocAttivo)) ApplicaCostoDistinta();
  }
}

// Acts on what the bill left in RiportoDistintaBase, where cost and price are separate requests. A
// cost alone fills its cell; a price also recalculates the row.
void ApplicaCostoDistinta() {
  platform::Griglia& g = GrigliaDettaglio();
  const int riga = g.currentRow();
  if (riga < 1) return;
  const RiportoDistinta& riporto = RiportoDistintaBase;
  if (riporto.costo) g.ImpostaCella(ColCosto(), riga, TestoCostoRiga(riporto.testoCosto));
  if (!riporto.prezzo) return;
  const double costo = ConvertiRealeAvvisa(riporto.testoCosto, CodFormatoCosti);
  const ELEM* articolo = CercaArticoloCodice(g.Cella(ColCodice(), riga).trimmed(), 1);
  const double ricarico = articolo != nullptr ? ValoreCampoArticolo(articolo, 15) : 0.0;
  // With no cost or no mark-up there is nothing to derive a price from, and the row keeps the one
  // it has.
  if (costo == 0.0 || ricarico == 0.0) return;
  // The mark-up is a percentage on the cost: a cost of 80 with a mark-up of 25 gives 80 * 1.25 =
  // 100, then rounded to the price format of the document type.
  double prezzo = costo * (1.0 + ricarico / 100.0);
  QString testo;
  ArrotondaFormatta(prezzo, FormatoPrezzo(TipoDocAttivo), false, testo);
  g.ImpostaCella(ColPrezzo(), riga, testo);
  RicalcolaRiga(riga);
}

void NuovoLottoProduzione() {
  if (!ProduzioneAttiva()) return;
  RecArchivio* articoli = ArchivioArticoli;
  if (articoli == nullptr) return;
  const auto ultimo = [articoli] {
    // Walks to the end of the linked list; an empty archive gives null.
    ELEM* e = articoli->PE;
    while (e != nullptr && e->Psucc != nullptr) e = e->Psucc;
    return e;
  };
  // The last article is remembered before the registry opens, and a different one afterwards shows
  // that an article was added at the end.
  const ELEM* primaUltimo = ultimo();
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  LottoDataPartenza = DataInDateTime(t.DGG, t.DMM, t.DAA);
  RecArchivio* parte = ArchivioIntestatario;
  // The name prefix comes from the party's field 37, and only in documents that are not sales;
  // otherwise it is empty.
  LottoPrefissoNome = !DocDiVendita() && parte != nullptr && parte->PElemtr != nullptr
                          ? LeggiCampoElementoNumPulito(parte, parte->PElemtr, 37)
                          : QString();
  // Reset so that an earlier save is not taken for one made in this call.
  SalvatoOk = false;
  GestioneDati(articoli, 3);
  // The starting date and prefix apply to this one call; clearing them keeps them out of articles
  // entered later.
  LottoDataPartenza = 0;
  LottoPrefissoNome.clear();
  ELEM* nuovo = ultimo();
  if (!SalvatoOk || nuovo == nullptr || nuovo == primaUltimo) return;
  // The marks of an earlier selection are removed, so the new batch is the only article marked
  // when the code is entered into the rows.
  for (ELEM* e = articoli->PE; e != nullptr; e = e->Psucc) e->ValidoSel = false;
  nuovo->ValidoSel = true;
  articoli->PElemtr = nuovo;
  ImmettiCodiceArticolo(false, false);
}

}  // namespace qo
