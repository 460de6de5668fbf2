#include "shell/service_installation.h"

#include "shell/program_entry.h"

#include "cashjournal/active_account.h"
#include "cashjournal/installed_services.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/registration_numbers.h"
#include "document_cancel/document_deletion.h"
#include "document_cancel/invoice_cancel_window.h"
#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_additional_data.h"
#include "document_header/header_editor_window.h"
#include "document_header/header_store.h"
#include "document_header/installed_services.h"
#include "document_header/party_binding.h"
#include "document_lines/containers/container_lists.h"
#include "document_lines/containers/containers_table_window.h"
#include "document_lines/editor/payment_and_production.h"
#include "document_lines/editor/registry_update_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/price_table.h"
#include "document_lines/entry/registry_record_services.h"
#include "document_lines/grid/column_positions.h"
#include "document_lines/grid/rows_display.h"
#include "document_lines/import/row_import_parameters.h"
#include "document_lines/instalments/instalments.h"
#include "document_lines/lists/installed_services.h"
#include "document_lines/prices/price_list_window.h"
#include "document_lines/prices/total_adjustment_window.h"
#include "document_lines/saving/document_key_opening.h"
#include "document_lines/saving/editing_loop.h"
#include "document_output/batch_output.h"
#include "document_output/document_export.h"
#include "document_output/document_output.h"
#include "document_output/filconad_export.h"
#include "document_output/transfer/document_transfer.h"
#include "document_summaries/document_summaries.h"
#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/destination_payment_tables.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/due_date_code_builder.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/installed_services.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/import/document_import.h"
#include "einvoice/window/document_xml_services.h"
#include "exchange/edi/edi_sender_window.h"
#include "exchange/filconad/filconad_list_window.h"
#include "exchange/filconad/filconad_writer.h"
#include "exchange/grid_export.h"
#include "exchange/summary_export.h"
#include "foundation/neighbour_services.h"
#include "foundation/registration_notes.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "office/appointments/installed_services.h"
#include "office/office_windows.h"
#include "office/registry_mail.h"
#include "office/support_log.h"
#include "platform/grid.h"
#include "printing/exchange_services.h"
#include "printing/print_layout_services.h"
#include "printing/printing_services.h"
#include "printing/registry_printing.h"
#include "printing/registry_record_print.h"
#include "printing/result_windows.h"
#include "printing/text/installed_services.h"
#include "receivables/due_date_register.h"
#include "receivables/installed_services.h"
#include "receivables/payment_types.h"
#include "receivables/registry_receivables.h"
#include "registry/archive/archive_record_file.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_services.h"
#include "registry/windows/movement_code_services.h"
#include "registry/windows/record_editor_services.h"
#include "registry/windows/record_panel_services.h"
#include "registry/windows/search_services.h"
#include "retail/editor_settings_window.h"
#include "retail/retail_sale.h"
#include "warehouse/document_stock_services.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/installed_services.h"
#include "warehouse/production/explosion_tree_window.h"
#include "warehouse/registry_stock.h"
#include "warehouse/warehouse_windows.h"

#include <QCheckBox>
#include <QLineEdit>

#include <iterator>

namespace qo {

void InstallaServiziSuperioriArchivi() {
  // The registries in memory follow their files when an act is undone.
  ServiziVicini().FileRipristinati = RileggiArchiviRipristinati;
  ServiziPannelliScheda& pannelli = ServiziPannelli();
  pannelli.TabellaPrezzi = [](int numero, const QString& codice, const QString& descrizione,
                              int tipo) {
    return int(TabellaPrezzi(numero, codice, descrizione, tipo, 0.0, 0.0, 0.0));
  };
  pannelli.RiepilogoQuantita = RiepilogoQuantita;
  pannelli.TabellaVuoti = TabellaVuoti;
  pannelli.ContiPrimaNotaFornitore = ContiPrimaNotaFornitore;
  pannelli.VisualizzaMovimentiArticolo = VisualizzaMovimentiArticolo;
  pannelli.ListinoPerCategorie = ListinoPerCategorie;
  pannelli.ApriEstrattoConto = ApriEstrattoConto;
  pannelli.ApriScadenzarioNome = ApriScadenzarioNome;
  // The registry's form (the mail window's own, with more parameters, has the same name).
  pannelli.ApriFinestraEmail =
      static_cast<void (*)(const QString&, const QString&, const QString&, RecArchivio*, ELEM*, int,
                           const QString&)>(ApriFinestraEmail);
  pannelli.ApriEditorTesti = ApriEditorTesti;
  pannelli.ApriLettereDocumenti = ApriLettereDocumenti;
  pannelli.ApriHotLine = ApriHotLine;
  pannelli.RiepilogoHotLine = RiepilogoHotLine;
  pannelli.StampaEtichette = [](RecArchivio* archivio, bool stampa, bool chiediPrima,
                                bool schedaTestata, bool singolo, bool controllaArchivio) {
    StampaEtichette(archivio, stampa, chiediPrima, nullptr, schedaTestata, singolo,
                    controllaArchivio);
  };
  pannelli.AnteprimaGrigliaRecord = AnteprimaGrigliaRecord;
  pannelli.MostraTestoRtf = MostraTestoRtf;

  ServiziSchedaArchivio& scheda = ServiziScheda();
  scheda.LeggiNomeLotto = LeggiNomeLotto;
  scheda.ApriTabellaDestPag = [](const QString& suffissoTitolo, const QString& nome,
                                 const QString& iniziale, QString& risultato, int tipo) {
    ApriTabellaDestPag(suffissoTitolo, nome, iniziale, risultato, tipo);
    return SceltaTabellaDestPag;
  };
  scheda.ApriTabPagamenti = [](const QString& iniziale, QString& risultato) {
    ApriTabPagamenti(iniziale, risultato);
    return SceltaTabellaDestPag;
  };
  scheda.CercaArticoloCodice = CercaArticoloCodice;
  scheda.RegistraMovimentoAnagrafica = RegistraMovimentoAnagrafica;
  scheda.ApriTipiPagamento = [](const QString& nomeCampo, const QString& tabella,
                                const QString& corrente, int posizione, bool scelta,
                                QString& scelto) {
    const bool ok = ApriTipiPagamento(nomeCampo, tabella, corrente, posizione, scelta);
    scelto = TipoPagamentoScelto;
    return ok;
  };

  ServiziTabelleArchivi& tabelle = ServiziTabelle();
  tabelle.AzzeraCacheAliquotaIva = AzzeraCacheAliquotaIva;
  tabelle.CreaCodiceScadenze = CreaCodiceScadenze;
  tabelle.ApriTabPagamenti = [](const QString& iniziale, QString& risultato) {
    ApriTabPagamenti(iniziale, risultato);
    return SceltaTabellaDestPag;
  };
  tabelle.ScegliTipoIncasso = [](RecArchivio* archivio, bool incassi, bool scelta) {
    return ScegliTipoIncasso(archivio, incassi, scelta);
  };
  tabelle.ScegliFileConfigurazioni = ScegliFileConfigurazioni;

  ServiziRicercaArchivi& ricerca = ServiziRicerca();
  ricerca.VisualizzaAlbero = [](RecArchivio* a, ELEM* e) { VisualizzaAlbero(a, e); };
  ricerca.GestioneConfigurazioni = GestioneConfigurazioni;

  ServiziCodiciMovimentoArchivi& codici = ServiziCodiciMovimento();
  codici.ImpostaContoAttivo = ImpostaContoAttivo;
  codici.ScegliCodMov = ScegliCodMov;

  // The statement-of-account window calls the document editor and the office tools.
  ServiziFinestraEstrattoConto& estratto = ServiziEstrattoConto();
  estratto.MostraRigheDocumentiEC = [](platform::Griglia& griglia, int tipo,
                                       const QList<QList<int>>& documenti, std::int32_t codice,
                                       bool conNumeri) {
    ContestoDoc contesto;
    SalvaContestoDoc(contesto);
    TipoDocAttivo = tipo;
    // The rows of every document found, gathered in one list with their origin.
    RigheDocumento raccolte;
    int trovati = 0;
    for (const QList<int>& d : documenti) {
      if (d.size() < 3) continue;
      std::optional<Documento> doc = LeggiDocumento(tipo, d[0], d[1], d[2]);
      if (!doc || (codice > 0 && doc->Testata.REC.NOMECLIFATT != codice)) continue;
      ++trovati;
      while (ARTC* riga = doc->Righe.StaccaTesta()) {
        riga->ecNdoc = d[2];
        riga->ecAnno = d[0] + d[1] * 9999999;
        AccodaRiga(raccolte, riga);
      }
    }
    ARTC* correnti = RigheDocAttivo;
    RigheDocAttivo = raccolte.Testa;
    MostraRigheDocumenti(griglia, conNumeri, tipo != 5, false);
    RigheDocAttivo = correnti;
    RipristinaContestoDoc(contesto);
    return trovati;
  };
  // A document of the statement shown on its rows, to look at.
  estratto.VisualizzaDocumentoEC = [](int tipo, int anno, int serie, int numero) {
    ApriDocumentoChiave(tipo, anno, serie, numero, 3, false, false, false);
  };

  // The warehouse's windows call printing and the rows editor's row import.
  ServiziSuperioriMagazzino& magazzino = ServiziMagazzino();
  magazzino.ChiediNuovoTotale = [](const QString& caption, const QString& etichetta, double& totale,
                                   bool& soloRiga, bool& prezzo, bool& composto, bool abilitato,
                                   bool visibile) {
    return AdeguaTotaleDocumento(caption, etichetta, totale, soloRiga, prezzo, composto, abilitato,
                                 visibile, false);
  };
  magazzino.ScegliFileImportDettaglio = [](QString& file) {
    return ScegliFileImportDettaglio(file);
  };
  magazzino.ParametriImportDettaglio = [] { ParametriImportDettaglio(); };
  magazzino.ParametriEditorMerci = ApriParametriEditor;
  magazzino.ScegliListino = ScegliListino;
  magazzino.AggiornaDettaglioAnagrafica = AggiornaDettaglioAnagrafica;

  // The VAT registers window opens the due-date register of receivables.
  ServiziPrimaNota().ApriScadenzario = ApriScadenzario;
}

void InstallaServiziDocumenti() {
  ServiziSuperioriDocumenti& s = ServiziDocumenti();
  s.CaricaNomiDatiAggiuntivi = CaricaNomiDatiAggiuntivi;

  // The header editor calls the rows editor above it.
  ServiziDettaglioPerTestata& testata = ServiziDettaglioTestata();
  testata.AggiornaTitoloDettaglio = AggiornaTitoloDettaglio;
  testata.ConvertiRimanenzeVuoti = VuotiAnagraficaInDoc;
  // The party's payment terms into the rows editor, once it exists: a document opened later
  // computes its instalments when the editor shows it.
  testata.RicalcolaScadenzeDaAnagrafica = [] {
    if (FormMfat3 != nullptr) RiportaScadenzeAnagrafica();
  };
  testata.CancellaFattura = CancellaFattura;
  testata.CancellaDdt = CancellaDdt;

  // The article lists of the rows editor open the retail sale above it.
  ServiziVenditaRighe().ApriVenditaDettaglio = ApriVenditaDettaglio;

  // The booking card starts a new document for its customer in the editor and reads the
  // number and date of the saved document back; the party preset lasts for that run only.
  ServiziPrenotazioni().NuovoDocumentoCliente = [](int tipoDoc, int passo, ELEM* cliente,
                                                   QString& numero, QString& data) {
    ClienteDocPresetOk = true;
    ClienteDocPreset = cliente;
    NumDocCreato.clear();
    DataDocCreato.clear();
    // The main menu's switches for a new document.
    ApriGestioneDocumento(tipoDoc, passo, 0, false, false, false, true, true, false, false);
    numero = NumDocCreato;
    data = DataDocCreato;
    ClienteDocPresetOk = false;
    ClienteDocPreset = nullptr;
  };
}

void InstallaServiziRiepiloghi() {
  // A summary opens the document of a row in the editor for changes; the posting command also
  // posts it as it opens.
  ServiziRiepiloghi().ApriDocumento = [](int tipo, int anno, int serie, int numero) {
    ApriDocumentoChiave(tipo, anno, serie, numero, 3, true, false, false);
    return true;
  };
  ServiziRiepiloghi().ContabilizzaDocumento = [](int tipo, int anno, int serie, int numero) {
    ApriDocumentoChiave(tipo, anno, serie, numero, 3, true, false, true);
    return true;
  };
  ServiziRiepiloghi().NuovoDocumento = [](int tipo) {
    ContestoDoc contesto;
    SalvaContestoDoc(contesto);
    GestioneDocumento(tipo, 3, 0, false, true, true, false, false, false);
    RipristinaContestoDoc(contesto);
  };
  ServiziRiepiloghi().CancellaDocumenti = [](int tipo, int anno, int serie, int primo, int ultimo) {
    return CancellaDocumentiIntervallo(tipo, anno, serie, primo, ultimo, false);
  };
  ServiziRiepiloghi().ApriEsportaRiepilogo = ApriEsportaRiepilogo;
  ServiziRiepiloghi().CancellaFattura = CancellaFattura;
  ServiziRiepiloghi().CancellaDdt = CancellaDdt;
  // The transfer reopens the documents it made: step 5 saves them again with their totals and
  // due dates, step 3 shows them on the rows editor.
  ServiziTrasferimenti().GestioneDocumento = [](int tipo, int anno, int serie, int numero,
                                                int passo) {
    ApriDocumentoChiave(tipo, anno, serie, numero, passo, true, false, false);
  };
  // The selection grid's detail: the rows laid out and coloured as the rows editor shows them.
  ServiziTrasferimenti().MostraRighe = [](platform::Griglia& griglia, Documento& documento) {
    std::swap(DocumentoAttivo(), documento);
    MostraRigheDocumenti(griglia, false, DocDiVendita(), false);
    std::swap(DocumentoAttivo(), documento);
    griglia.ColoraCella = [&griglia](int colonna, int riga, platform::AspettoCella& aspetto) {
      DisegnaCellaGrigliaJv(griglia, colonna, riga, riga == 0 || ColonnaCentrataRighe(colonna),
                            riga > 0 && ColonnaNumericaRighe(colonna), aspetto,
                            ColoreSfondoRighe(colonna, riga), ColoreCellaRighe(griglia, colonna, riga),
                            0);
    };
  };
}

void InstallaServiziFattureElettroniche() {
  // The import opens the document it made in the line editor for changes and at once, without
  // the number chooser (the document is the one just made), posting it when asked. The import
  // leaves its caller's current document as it found it: the opening puts it back.
  ServiziImportazione().ApriDocumento = [](int tipo, int anno, int serie, int numero,
                                           bool contabilizza) {
    ApriDocumentoChiave(tipo, anno, serie, numero, 3, true, true, contabilizza);
  };
  ServiziFinestraFE& s = ServiziFinestraFEInstallati();
  // "Sblocca" ticks the header window's "Modifica" box: while that window holds the document
  // its box, not the flag, decides whether the document may change.
  s.Sblocca = [] {
    ModificaSbloccataOk = true;
    if (FormMfat1 != nullptr) FormMfat1->MostraModificaSbloccata(true);
    CalcolaDocModificabile();
  };
  s.RichiediPdfCortesia = [] { PassoRipresa = 4; };
  s.VerificaModificaDopoXml = ControllaModificaDopoXml;
  // The output's posting of the invoice of the document's year, series and number, read from
  // the store as the output window's posting reads it.
  s.ContabilizzaFattura = [](const Documento& doc) {
    ApriStampaDocumentiAnno(1, doc.Anno, doc.Numero, 5, nullptr, 0, nullptr, doc.Bollettario);
  };
  s.ParametriAccountPec = [] { ApriConfigEmail(1); };
  // The stamp expense into the header window's field, which the editor reads back into the
  // header when the person goes on from it.
  s.MostraSpeseBolli = [](double spese) {
    if (FormMfat1 != nullptr) FormMfat1->MostraSpeseBolli(spese);
  };
  // The rows editor's instalments take the new total (recomputed when it changed) and give
  // back their list; from the batch output (no editor) the header's payment code computes
  // them, the VAT spread over every instalment.
  s.ScadenzeDelTotale = [](const Rec_TestFatt2v& t, double totale) -> QString {
    if (ModoDocXml == 0 && FormMfat3 != nullptr) {
      ImpostaTotaleScadenze(totale);
      return TestoTabellaScadenze();
    }
    const std::vector<RataDocumento> rate =
        CalcolaRateDocumento(t.DGG, t.DMM, t.DAA, t.COPASC9, totale, t.TOT_IMPOSTA, 0);
    if (rate.empty()) return QString();
    QString testo;
    AggiungiInteroScadenze(testo, static_cast<int>(rate.size()));
    for (const RataDocumento& r : rate) {
      AggiungiCampoScadenze(testo, r.data);
      AggiungiCampoScadenze(testo, FormattaNumero(CodFormatoScadenze, false, r.importo));
    }
    return testo;
  };
}

void InstallaServiziStampa() {
  ServiziSottosistemiStampa& s = ServiziStampa();
  s.DatiFEDocumentoStampa = DatiFEStampaDocumento;
  s.PreparaStampaVuoti = PreparaStampaVuoti;
  // The label print of a document's rows labels the rows editor's document.
  s.RaggruppaRigheStampa = [](RigheDocumento& righe) {
    RaggruppaRighe(righe, true, RaggruppaConDescrizione, RaggruppamentoArticoli,
                   CaratteriRaggruppaArticoli);
  };

  // The text windows of printing call data exchange and the office tools.
  ServiziTestoStampa().EsportaGriglia = EsportaGriglia;
  // The print that opened the preview may have preset the recipient.
  ServiziTestoStampa().ApriEmailTesto = [](const QString& testo) {
    ApriFinestraEmail(DestinatarioEmailImpostato(), QString(), QString(), nullptr, nullptr, 0,
                      testo);
  };
}

void InstallaServiziScambioDati() {
  ServiziScambioDatiDocumenti& s = ServiziScambioDati();
  s.EsportaDocumentoEdi = EsportaDocumentoEuritmo;
  s.EsportaFatturaEuritmo = EsportaFatturaEuritmo;
  s.EsportaFilconadTracciato = EsportaFilconadTracciato;
  s.ApriTracciatiFilconad = ApriListaTracciati;
  s.ApriDatiMittenteEdi = [] { DatiMittenteEuritmo(); };
}

}  // namespace qo
