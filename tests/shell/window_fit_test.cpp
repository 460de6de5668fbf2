// Every window of the program at its default size, offscreen: it fits a 1280x800 screen and
// shrinks to the 1024x700 VNC screen, no control lies outside it and no caption or label is
// cut. The windows that need a document or a registry are opened as a person opens them
// (a new invoice from the main window, a customer to change), the others as they are built.

#include "support/window_fit.h"
#include "cashjournal/accounts_window.h"
#include "cashjournal/card_chooser_window.h"
#include "cashjournal/journal_search_window.h"
#include "cashjournal/monthly_card_window.h"
#include "cashjournal/movement_codes_window.h"
#include "cashjournal/quick_change_window.h"
#include "cashjournal/standard_registrations_window.h"
#include "cashjournal/vat_registers_window.h"
#include "document_cancel/batch_maintenance_window.h"
#include "document_cancel/invoice_cancel_window.h"
#include "document_header/document_status_window.h"
#include "document_header/header_editor_window.h"
#include "document_header/number_chooser_window.h"
#include "document_header/recipient_code_window.h"
#include "document_header/series_choice_window.h"
#include "document_lines/analysis/document_analysis_window.h"
#include "document_lines/editor/active_warehouse_window.h"
#include "document_lines/editor/batch_window.h"
#include "document_lines/editor/multiple_insertion_window.h"
#include "document_lines/editor/quantity_summary_window.h"
#include "document_lines/editor/row_history_window.h"
#include "document_lines/editor/row_marks_window.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/editor/save_other_type_window.h"
#include "document_lines/editor/supplier_postings_window.h"
#include "document_lines/editor/under_stock_window.h"
#include "document_lines/entry/price_table_window.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/import/row_import_parameters_window.h"
#include "document_lines/prices/price_list_window.h"
#include "document_lines/prices/total_adjustment_window.h"
#include "document_lines/totals/totals_panel.h"
#include "document_output/transfer/order_delivery_window.h"
#include "document_output/transfer/transfer_selection_window.h"
#include "document_output/transfer/transfer_window.h"
#include "document_parameters/type_parameters_window.h"
#include "document_summaries/summary_by_category_window.h"
#include "document_summaries/summary_detail_rows_window.h"
#include "document_summaries/summary_options_window.h"
#include "document_summaries/summary_window.h"
#include "documents/lines/editing_fixture.h"
#include "documents/store/destination_payment_tables_window.h"
#include "documents/store/document_record_viewer.h"
#include "documents/store/due_date_code_window.h"
#include "einvoice/accountant/accountant_export_window.h"
#include "einvoice/einvoice_windows.h"
#include "einvoice/import/sdi_portal_window.h"
#include "einvoice/preservation/preservation_window.h"
#include "einvoice/viewer/document_viewer.h"
#include "foundation/dates/reference_date_window.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/tools/date_calculator_window.h"
#include "foundation/tools/interest_window.h"
#include "foundation/tools/rounding_choice_window.h"
#include "foundation/users/access_control_window.h"
#include "foundation/users/login_window.h"
#include "foundation/windows/dialogs/company_data_window.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/dialogs/long_description_window.h"
#include "foundation/windows/dialogs/parameter_search.h"
#include "foundation/windows/grids/table_window.h"
#include "foundation/windows/help/about_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/information_pages.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/logs/log_viewer.h"
#include "foundation/windows/messages/memo_window.h"
#include "foundation/windows/messages/question_window.h"
#include "foundation/windows/messages/wait_window.h"
#include "office/mail/mail_window.h"
#include "printing/configurations/configurations_window.h"
#include "printing/listing/registry_listing_window.h"
#include "printing/preview/page_preview_window.h"
#include "printing/print_windows.h"
#include "printing/text/grid_print_window.h"
#include "printing/text/page_preview_window.h"
#include "printing/text/result_viewer_window.h"
#include "printing/text/table_print_parameters.h"
#include "receivables/collection_window.h"
#include "receivables/due_date_choice_window.h"
#include "receivables/due_date_window.h"
#include "receivables/party_movement_window.h"
#include "receivables/payment_types_window.h"
#include "receivables/receipt_window.h"
#include "receivables/riba_window.h"
#include "receivables/statement_print_window.h"
#include "receivables/statement_window.h"
#include "registry/notes/record_notes_window.h"
#include "registry/places/municipalities_window.h"
#include "registry/places/tax_code_window.h"
#include "registry/structure/field_correspondences_window.h"
#include "registry/structure/field_options_window.h"
#include "registry/structure/structure_editor_window.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/column_totals_window.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_chooser.h"
#include "registry/tables/table_window.h"
#include "registry/windows/article_variants_window.h"
#include "registry/windows/categories_window.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_groups_window.h"
#include "registry/windows/search_window.h"
#include "shell/donation_window.h"
#include "shell/main_window.h"
#include "shell/working_folder_window.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "warehouse/journal_rewrite_window.h"
#include "warehouse/pricelists/personal_price_list_window.h"
#include "warehouse/production/bill_of_materials_editor_window.h"
#include "warehouse/production/explosion_tree_window.h"
#include "warehouse/production/production_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>
#include <iostream>
#include <memory>

namespace qo {
namespace {

// Keeps a window's show handler from running: a window built on its own is looked at as its
// constructor lays it out, without the document or element its showing would fill it from.
class SenzaGestoreMostra : public QObject {
 public:
  // The filter must be installed before the window is first shown and must stay alive as long as
  // the window may be shown. It has no parent, so whoever creates it owns it; Qt drops a destroyed
  // filter object from the window's list by itself.
  explicit SenzaGestoreMostra(QObject* finestra) : finestra_(finestra) {
    finestra->installEventFilter(this);
  }

 protected:
  // Qt asks an event filter before the object's own event(). Returning true for Show stops the
  // event there, so the window's showEvent is not called although the widget does become visible.
  // The other events return false and go on as usual, so resizing, layout and hiding still work.
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    return oggetto == finestra_ && evento->type() == QEvent::Show;
  }

 private:
  // Not owned, and used just to compare addresses once the constructor has installed the filter.
  QObject* finestra_;
};

// Fixture of the fit tests. A window reaches Controlla in one of two ways: built from the table of
// the first test with its Show event filtered out, or opened by a menu entry and met by a handler
// registered in porta().gestori, where its show handler does run.
class FinestreAdattate : public test::EditorDocumentiTest {
 protected:
  void SetUp() override {
    EditorDocumentiTest::SetUp();
    AzzeraFinestreDocumento();
  }

  // Checks a window where a handler of the scripted port meets it. The windows still to be
  // laid out again are listed: their faults are printed, and a listed window that fits fails
  // the test until it leaves the list.
  static void Controlla(QWidget& finestra) {
    // One text for each fault found; an empty list means that the window fits.
    const QStringList difetti = test::DifettiAdattamento(finestra);
    // The list is matched on objectName, not on the class name: a TFormMfat1 is found as
    // "FormMfat1". A window given another objectName would drop out of the list and be held to the
    // strict check below.
    if (kDaAdattare.contains(finestra.objectName())) {
      // The expectation is turned round for a listed window: with two faults it passes and prints
      // them, with none it fails and asks for the name to be taken off. The list therefore cannot
      // keep a window that has come to fit.
      EXPECT_FALSE(difetti.isEmpty()) << finestra.objectName().toStdString()
                                      << " ora si adatta: toglierla da kDaAdattare";
      // Printed to the standard output instead of being reported as a failure, so the known faults
      // stay visible in the log of a passing run.
      std::cout << "[ da adattare ] " << difetti.join(QLatin1Char('\n')).toStdString() << '\n';
      return;
    }
    // A non-fatal expectation, with all the faults in one message. The caller goes on after a
    // failure: a handler still has to click or reject to close its dialog, and the table's loop
    // still has to reach the windows that follow.
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(QLatin1Char('\n')).toStdString();
  }

  // Windows whose faults are known and not mended yet: the header editor's upper part and the
  // e-invoice window's "Test" page are wider than a 1024-pixel window and scroll sideways.
  inline static const QStringList kDaAdattare = {QStringLiteral("FormMfat1"),
                                                 QStringLiteral("FormDocXml")};
};

// The windows a person reaches without a document or a chosen element, as they are built.
TEST_F(FinestreAdattate, EveryWindowBuiltOnItsOwnFits) {
  // A table row holds a way to make the window, not the window itself. Each one is built when its
  // turn comes and destroyed before the next, so the table never keeps its windows alive together;
  // what a constructor changes in the globals is seen by the rows after it.
  struct Riga {
    const char* nome;
    std::function<std::unique_ptr<QWidget>()> crea;
  };
  // Read once here for the rows that capture clienti, whereas the statement rows further down read
  // the global ArchivioClienti again when their factory runs.
  RecArchivio* clienti = ArchivioClienti;
  // The factories capture by reference, so this object has to live until the loop has ended; it is
  // declared outside the table for that reason.
  EditDistinta distinta;
  distinta.riga = true;
  // Gives the factories one return type whatever the window class, and hands the raw pointer to
  // its owner. Deleting through QWidget is correct because QWidget's destructor is virtual.
  const auto fa = [](auto* w) { return std::unique_ptr<QWidget>(w); };
  // To add a window, add a row: a name for the failure trace and a lambda that returns fa(new
  // ...). Whatever the show handler would have filled in must be set in the lambda, because that
  // handler does not run here.
  const Riga righe[] = {
      {"TFormCanPnM", [&] { return fa(new TFormCanPnM); }},
      {"TFormFtCanc", [&] { return fa(new TFormFtCanc(1, false)); }},
      {"TFormDdtCan", [&] { return fa(new TFormDdtCan(2, false)); }},
      {"TFormCancDc", [&] { return fa(new TFormCancDc(1, 0)); }},
      {"TFormAlbero", [&] { return fa(new TFormAlbero); }},
      {"TFormProduz", [&] { return fa(new TFormProduz(distinta)); }},
      {"TFormDisLav", [&] { return fa(new TFormDisLav); }},
      {"TFormLiPers", [&] { return fa(new TFormLiPers); }},
      {"TFormSysFat", [&] { return fa(new TFormSysFat(1)); }},
      {"TFormRp_Qta", [&] { return fa(new TFormRp_Qta); }},
      {"TFormConXml", [&] { return fa(new TFormConXml); }},
      {"TFormShaXml", [&] { return fa(new TFormShaXml(1)); }},
      {"TFormAcqXml", [&] { return fa(new TFormAcqXml); }},
      {"TFormDocXml", [&] { return fa(new TFormDocXml); }},
      {"TFormVsXml3", [&] { return fa(new TFormVsXml3); }},
      {"TFormExpComm",
       [&] {
         // The parentheses matter: (30, {...}) makes thirty copies of the one document in the
         // inner braces, so the list is checked with rows in it and not empty.
         std::vector<DocumentoDaEsportare> documenti(
             30, {QStringLiteral("19"), QStringLiteral("15/05/2019"), QStringLiteral("Ferramenta Rossi Snc"),
                  QStringLiteral("A"), QStringLiteral("IT01234567890_00019.xml"), QStringLiteral("2019-A-00019-")});
         // Kept as a pointer to its own class until the end, because CaricaOpzioni is not a member
         // of QWidget; fa then takes ownership.
         auto* f = new TFormExpComm(documenti, false);
         OpzioniEsportazioneComm o;
         // The chained assignment turns on all four options, and they are loaded before the check,
         // so the window is measured in that state and not with the defaults of the structure.
         o.creaCartella = o.zip = o.mail = o.gruppi = true;
         o.gruppo = 10;
         f->CaricaOpzioni(o);
         return fa(f);
       }},
      {"TFormDati_Sdi",
       [&] {
         return fa(new TFormDati_Sdi(
             {{QStringLiteral("Progr."), QStringLiteral("Data"), QStringLiteral("Fatt")}}, 1));
       }},
      {"TForm1", [&] { return fa(new TForm1); }},
      {"TFormDirLav", [&] { return fa(new TFormDirLav); }},
      {"TFormDonaz", [&] { return fa(new TFormDonaz); }},
      {"TFormEmail", [&] { return fa(new TFormEmail(1, false)); }},
      {"TFormArchst", [&] { return fa(new TFormArchst(clienti, 0, 0)); }},
      {"TFormArchDt", [&] { return fa(new TFormArchDt(clienti, true)); }},
      {"TFormArchNm", [&] { return fa(new TFormArchNm(clienti)); }},
      {"TFormAggCap", [&] { return fa(new TFormAggCap); }},
      {"TFormCodFis", [&] { return fa(new TFormCodFis); }},
      {"TFormTabell", [&] { return fa(new TFormTabell); }},
      {"TFormLeggiTab", [&] { return fa(new TFormLeggiTab); }},
      {"TFormModCol", [&] { return fa(new TFormModCol); }},
      {"TFormArSomm", [&] { return fa(new TFormArSomm); }},
      {"TFormTabOrd", [&] { return fa(new TFormTabOrd); }},
      {"TFormRicCat", [&] { return fa(new TFormRicCat(nullptr, true, false, false, false, 0)); }},
      {"TFormCateg", [&] { return fa(new TFormCateg(nullptr, 0)); }},
      {"TFormCatImg", [&] { return fa(new TFormCatImg); }},
      {"TFormInsMis", [&] { return fa(new TFormInsMis); }},
      {"TFormModPdP", [&] { return fa(new TFormModPdP); }},
      {"TFormAnteprimaSt", [&] { return fa(new TFormAnteprimaSt); }},
      {"TFormAnteprimaSt3", [&] { return fa(new TFormAnteprimaSt3); }},
      {"TFormAntStGrf", [&] { return fa(new TFormAntStGrf); }},
      {"TFormAnStParametri", [&] { return fa(new TFormAnStParametri); }},
      {"TFormStAnag", [&] { return fa(new TFormStAnag(clienti, 0)); }},
      {"TFormAntpSt",
       [&] {
         // An A4 sheet at 96 dots per inch: 210 mm / 25.4 * 96 = 793.7 and 297 mm / 25.4 * 96 =
         // 1122.5, both taken up to the next whole pixel.
         QImage a4(794, 1123, QImage::Format_RGB32);
         // QImage leaves the pixels of a new image uninitialised, so the page has to be painted
         // before it is used.
         a4.fill(Qt::white);
         return fa(new TFormAntpSt(a4, GeometriaAnteprima()));
       }},
      {"TFormAgg", [&] { return fa(new TFormAgg); }},
      {"TFormScNfil",
       [&] {
         return fa(new TFormScNfil(true, true, DirDati, QStringLiteral("~01"), QString(), QString()));
       }},
      {"TFormPassWord", [&] { return fa(new TFormPassWord); }},
      {"TFormDatiPassword", [&] { return fa(new TFormDatiPassword); }},
      {"TFormTabGlo", [&] { return fa(new TFormTabGlo); }},
      {"TFormVisLog", [&] { return fa(new TFormVisLog); }},
      {"TFormLogDoc", [&] { return fa(new TFormLogDoc); }},
      {"TFormRiepDt",
       [&] {
         return fa(
             new TFormRiepDt(DatiRiepDtIniziali(RiepilogoDocumenti, TipoDocAttivo, AnnoDocAttivo)));
       }},
      {"TFormSc_Cat",
       [&] {
         return fa(new TFormSc_Cat(QStringLiteral("Seleziona"), OrdineTipiCategoriaRiep(), 0, false));
       }},
      {"TFormRpCatM", [&] { return fa(new TFormRpCatM); }},
      {"TFormRiepDett",
       [&] {
         // The data go in through the constructor, so both switches must be set before the window
         // is made.
         DatiRiepDett dati;
         dati.CostiVisibili = true;
         dati.Opzioni.CampiAggiuntiviOk = true;
         return fa(new TFormRiepDett(dati));
       }},
      {"TFormRiepil",
       [&] {
         SceltaRiepilogo scelta;
         scelta.Bollettari = QStringLiteral("A");
         // Both ends of the range take the active year, so the summary is asked for a single year.
         // The two rows that follow make the same choice and differ in the state the window is put
         // in.
         scelta.AnnoDa = scelta.AnnoA = AnnoDocAttivo;
         return fa(new TFormRiepil(TipoDocFattura, RiepilogoDocumenti, scelta));
       }},
      {"TFormRiepil, Altri ...",
       [&] {
         SceltaRiepilogo scelta;
         scelta.Bollettari = QStringLiteral("A");
         scelta.AnnoDa = scelta.AnnoA = AnnoDocAttivo;
         auto* f = new TFormRiepil(TipoDocFattura, RiepilogoDocumenti, scelta);
         // Clicked inside the factory, after construction and before the check, so Controlla meets
         // the window already switched. The window has not been shown yet at this point.
         test::Clicca(*f, QStringLiteral("Button_Altri1"));  // the second button bar
         return fa(f);
       }},
      {"TFormRiepil, Incasso multiplo",
       [&] {
         SceltaRiepilogo scelta;
         scelta.Bollettari = QStringLiteral("A");
         scelta.AnnoDa = scelta.AnnoA = AnnoDocAttivo;
         // Made with RiepilogoIncassi where the two rows above pass RiepilogoDocumenti, so the
         // same class is checked in a second mode.
         auto* f = new TFormRiepil(TipoDocFattura, RiepilogoIncassi, scelta);
         // Page indexes start at 0, so 1 is the second page. The result of findChild is used
         // directly: if PageControl2 were renamed, the pointer would be null and the test would
         // crash here.
         f->findChild<QTabWidget*>(QStringLiteral("PageControl2"))->setCurrentIndex(1);
         return fa(f);
       }},
      {"TFormTrasfD", [&] { return fa(new TFormTrasfD(5, 0)); }},
      {"TFormMergDoc", [&] { return fa(new TFormMergDoc(OpzioniConsegnaOrdine{})); }},
      {"TFormTrasfR",
       [&] {
         // Static, so that the empty list still exists after the factory has returned, while the
         // window made with it is being checked.
         static std::vector<DocOrigine> nessuna;
         RichiestaSelezioneTrasf richiesta;
         richiesta.titolo = QStringLiteral("Trasferisci");
         richiesta.verbo = QStringLiteral("trasferire");
         richiesta.tipoTrasf = 5;
         return fa(new TFormTrasfR(nessuna, richiesta));
       }},
      {"TFormRicParam", [&] { return fa(new TFormRicParam); }},
      {"TFormDatiAz", [&] { return fa(new TFormDatiAz); }},
      {"TFormFtDesc", [&] { return fa(new TFormFtDesc); }},
      {"TFormLeggiStr", [&] { return fa(new TFormLeggiStr); }},
      {"TFormMesInMemo", [&] { return fa(new TFormMesInMemo); }},
      {"TFormMessaggio", [&] { return fa(new TFormMessaggio); }},
      {"TFormDomand", [&] { return fa(new TFormDomand); }},
      {"TAboutBox", [&] { return fa(new TAboutBox); }},
      {"TFormVisMan", [&] { return fa(new TFormVisMan); }},
      {"TFormVisMes", [&] { return fa(new TFormVisMes); }},
      {"TFormHelp", [&] { return fa(new TFormHelp); }},
      {"TFormLeggiNomeLink", [&] { return fa(new TFormLeggiNomeLink); }},
      {"TFormCalcIn", [&] { return fa(new TFormCalcIn); }},
      {"TFormCalc", [&] { return fa(new TFormCalc); }},
      {"TFormArroSc", [&] { return fa(new TFormArroSc); }},
      {"TFormCalcDate", [&] { return fa(new TFormCalcDate); }},
      {"TFormDataOggi", [&] { return fa(new TFormDataOggi); }},
      {"TFormDttSto", [&] { return fa(new TFormDttSto); }},
      {"TFormAnlDtt", [&] { return fa(new TFormAnlDtt(RigheDocumento{}, true, true)); }},
      {"TFormRegPnot", [&] { return fa(new TFormRegPnot); }},
      {"TFormQtaSsc", [&] { return fa(new TFormQtaSsc); }},
      {"TFormStTrasf", [&] { return fa(new TFormStTrasf); }},
      {"TFormInsCol", [&] { return fa(new TFormInsCol); }},
      {"TFormLeggiLotto", [&] { return fa(new TFormLeggiLotto(LottoRigaDocumento)); }},
      {"TFormpImpDat",
       [&] {
         auto* f = new TFormpImpDat;
         f->MostraParametri(LeggiParametriImport());
         return fa(f);
       }},
      {"TFormArNote", [&] { return fa(new TFormArNote); }},
      {"TFormExpDoc", [&] { return fa(new TFormExpDoc); }},
      {"TFormTabPrz", [&] { return fa(new TFormTabPrz); }},
      {"TFormListSc",
       [&] {
         auto* f = new TFormListSc;
         // Called here because the show handler is kept from running: without it the window would
         // be checked as the bare constructor leaves it. The other rows that call a Prepara method
         // do so for the same reason.
         f->Prepara(true, 1, true, true);
         return fa(f);
       }},
      {"TFormLegTot",
       [&] {
         auto* f = new TFormLegTot;
         f->Prepara(QStringLiteral("Assegna Totale Documento"), QStringLiteral("Totale Documento"),
                    1234.56, true, true, true);
         return fa(f);
       }},
      {"TFormMagDef", [&] { return fa(new TFormMagDef); }},
      {"TFormpConti", [&] { return fa(new TFormpConti); }},
      {"TFormpScCont", [&] { return fa(new TFormpScCont(nullptr, true)); }},
      {"TFormpCodMov", [&] { return fa(new TFormpCodMov(nullptr, true)); }},
      {"TFormpScCmov", [&] { return fa(new TFormpScCmov(nullptr, true, true)); }},
      {"TFormpModDaa", [&] { return fa(new TFormpModDaa(nullptr, QString(), true, 1)); }},
      {"TFormpRicerc",
       [&] {
         auto* f = new TFormpRicerc;
         f->PreparaFinestra();
         return fa(f);
       }},
      {"TFormRegIVA",
       [&] {
         auto* f = new TFormRegIVA;
         f->PreparaFinestraRegistri();
         return fa(f);
       }},
      {"TFormpScheda", [&] { return fa(new TFormpScheda(nullptr, 3, 2024)); }},
      {"TFormpScSche", [&] { return fa(new TFormpScSche(nullptr, QString(), true)); }},
      {"TFormScaden", [&] { return fa(new TFormScaden(nullptr, true, true, QString())); }},
      {"TFormIncDoc", [&] { return fa(new TFormIncDoc(nullptr, true, false, false)); }},
      {"TFormEstCon",
       [&] {
         // Reads through ArchivioClienti while the factory runs, so the customers' registry must
         // be loaded by then; a null pointer would crash here, as it would in the TFormPagDoc row
         // below.
         return fa(new TFormEstCon(ArchivioClienti, ArchivioClienti->PE, true, true, true, true));
       }},
      {"TFormPagDoc",
       [&] { return fa(new TFormPagDoc(ArchivioClienti, ArchivioClienti->PE, true)); }},
      {"TFormStEstC", [&] { return fa(new TFormStEstC(ArchivioClienti, 0, true)); }},
      {"TFormTabInP",
       [&] {
         return fa(new TFormTabInP(nullptr, QStringLiteral("Tipi di Incassi"),
                                   PercorsoTabella(FileTipiIncasso), true, true));
       }},
      {"TFormRicevuta", [&] { return fa(new TFormRicevuta(nullptr)); }},
      {"TFormTabSch",
       [&] {
         return fa(new TFormTabSch(nullptr, QStringLiteral("Tabella relativa al conto: Cassa"),
                                   PercorsoTabellaRegistrazioni(QStringLiteral("Tab_CodCassa"))));
       }},
      {"TFormScScad",
       [&] {
         auto* f = new TFormScScad(nullptr, true, true, false);
         f->Prepara(0, 0);
         return fa(f);
       }},
      {"TFormRiba", [&] { return fa(new TFormRiba); }},
      {"TFormScaric", [&] { return fa(new TFormScaric); }},
      {"TFormScCodInt", [&] { return fa(new TFormScCodInt); }},
      {"TFormBolFat", [&] { return fa(new TFormBolFat); }},
      {"TFormNumFat", [&] { return fa(new TFormNumFat); }},
      {"TFormCreaSc", [&] { return fa(new TFormCreaSc); }},
      {"TFormTab_D_M", [&] { return fa(new TFormTab_D_M(nullptr, 0)); }},
      {"TFormMfat1", [&] { return fa(new TFormMfat1); }},
      {"TFormMfat3", [&] { return fa(new TFormMfat3); }},
      {"TFormInser", [&] { return fa(new TFormInser); }},
      {"TFormRicer", [&] { return fa(new TFormRicer); }},
  };
  for (const Riga& r : righe) {
    // Puts the row's name in each failure message. It tells apart the three TFormRiepil rows,
    // which are one class in three states.
    SCOPED_TRACE(r.nome);
    // Built inside the loop, so the window is destroyed at the end of its round, before the next
    // factory runs.
    std::unique_ptr<QWidget> finestra = r.crea();
    // Installed after the constructor and before the check, so the first Show is already caught.
    // Being declared after the window, the filter is destroyed first and never outlives the object
    // it points to.
    SenzaGestoreMostra filtro(finestra.get());
    Controlla(*finestra);
    // Hidden while the object is still whole and the filter still in place. Left to QWidget's
    // destructor, the hiding would come when the derived class's handlers can no longer be
    // reached.
    finestra->hide();
  }
}

// A new invoice from the main window: the number chooser, the customer picker, the header
// and the rows editor, each as the person meets it.
TEST_F(FinestreAdattate, TheWindowsOfANewInvoiceFit) {
  // The handlers below append to this list by reference, in the order the windows open, so it must
  // outlive every window the menu entry opens.
  QStringList viste;
  // The handlers are registered before the menu entry is triggered, because the windows open
  // during the trigger. Each one checks its dialog and then has to close it, or the flow would not
  // reach the next window.
  porta().gestori[QStringLiteral("TFormNumFat")] = [&viste](QDialog& d) {
    viste << d.objectName();
    Controlla(d);
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  porta().gestori[QStringLiteral("FormRicer")] = [&viste](QDialog& d) {
    viste << d.objectName();
    Controlla(d);
    // The cast is not checked at run time: it holds because this handler is registered under the
    // name of the TFormRicer window. A handler moved to another name needs another cast.
    auto& f = static_cast<TFormRicer&>(d);
    // The current row has to be set before the click, which takes the customer the grid stands on.
    // Rows count from 0, so this is the second grid row.
    f.DrawGrid1->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  porta().gestori[QStringLiteral("FormMfat1")] = [&viste](QDialog& d) {
    viste << d.objectName();
    d.resize(1024, 700);  // its size on a 1280x800 screen
    // FormMfat1 is in kDaAdattare, so this call prints its faults at 1024x700 and would fail if
    // there were none.
    Controlla(d);
    // This click has to let the flow go on to the rows editor: FormMfat3 is among the windows
    // expected at the end.
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  porta().gestori[QStringLiteral("FormMfat3")] = [&viste](QDialog& d) {
    viste << d.objectName();
    // First check, on the window as it opens and before a row is typed; the second comes below,
    // with the figures filled in and the size reduced.
    Controlla(d);
    // With a row of 162,00 at 22%: the figures of the totals, of the VAT summary and of the
    // credit line, at the size the window takes on a 1280x800 screen.
    auto& f = static_cast<TFormMfat3&>(d);
    // A shorter name for the editor's grid, which the lambda below captures by reference.
    platform::Griglia& g = *f.JvSg;
    // Enters one value in row 1 as a person would: goes to the cell, writes the text, then presses
    // Return so that the grid's key handling takes the value. Setting the text alone would leave
    // that step out.
    const auto digita = [&g](int colonna, const QString& testo) {
      g.setCurrentCell(1, colonna);
      // The arguments are in the opposite order to setCurrentCell: here the column comes first and
      // then the row, above the row and then the column.
      g.ImpostaCella(colonna, 1, testo);
      QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      // sendEvent delivers at once and does not take ownership, so the event can live on the stack
      // and the value has been handled before the next digita. postEvent would need an event
      // allocated with new.
      QCoreApplication::sendEvent(&g, &invio);
    };
    // The columns are asked of the Col functions rather than written as numbers, so the typing
    // does not depend on the grid's column order. The row amounts to 1 * 162 = 162,00.
    digita(ColDescrizione(), QStringLiteral("Consulenza"));
    digita(ColQuantita(), QStringLiteral("1"));
    digita(ColPrezzo(), QStringLiteral("162"));
    digita(ColIva(), QStringLiteral("22"));
    // Moves off the VAT cell that was typed last and back to the quantity of the same row before
    // the panel is refreshed.
    g.setCurrentCell(1, ColQuantita());
    // Has to come before the VAT figure is read, so that the text compared belongs to the row just
    // typed.
    AggiornaPannelloDettaglio(true);
    // 162,00 * 22 / 100 = 35,64, with the decimal comma of the Italian format. This proves that
    // the panel really holds figures: without them the second check would measure empty fields.
    EXPECT_EQ(f.Edit_Iva[1]->text(), QStringLiteral("35,64"));
    // Resized after the typing, so the check below sees the reduced size and the filled figures
    // together.
    d.resize(1024, 700);
    Controlla(d);
    // The answer must be ready before reject, because closing an editor with a changed row asks
    // the question during that call.
    test::Porta().Rispondi(2);  // "Vuoi salvare le modifiche?": no
    // Closes the last window of the flow, which lets the trigger below return.
    d.reject();
  };
  TForm1 principale;
  // The whole chain of windows runs inside this call; the expectations that follow rely on the
  // handlers having run by the time it returns.
  principale.Voce(QStringLiteral("Inserisci_Fat_Vd"))->trigger();
  // The checks sit inside the handlers, so a flow that stopped early would otherwise pass without
  // having looked at the two editors. On failure the message lists the windows that were met.
  EXPECT_TRUE(viste.contains(QStringLiteral("FormMfat1"))) << viste.join(' ').toStdString();
  EXPECT_TRUE(viste.contains(QStringLiteral("FormMfat3"))) << viste.join(' ').toStdString();
}

// "Modifica Cliente": the record editor on the registry's customer.
TEST_F(FinestreAdattate, TheCustomerEditorFits) {
  // Set by the editor's handler and read after the trigger; it plays the part that the list of
  // names has in the invoice test.
  bool vista = false;
  // Here the picker is just a step on the way: it chooses a customer and is not checked again,
  // since the invoice test already does that.
  porta().gestori[QStringLiteral("FormRicer")] = [](QDialog& d) {
    auto& f = static_cast<TFormRicer&>(d);
    f.DrawGrid1->setCurrentCell(1, 2);
    test::Clicca(f, QStringLiteral("BitBtn3"));
  };
  porta().gestori[QStringLiteral("FormInser")] = [&vista](QDialog& d) {
    vista = true;
    Controlla(d);
    // Leaves through reject, without pressing a button of the editor, since the layout is all that
    // is looked at here.
    d.reject();
  };
  TForm1 principale;
  principale.Voce(QStringLiteral("Modifica2"))->trigger();
  // Without this, a menu entry that opened no editor would let the test pass with nothing checked.
  EXPECT_TRUE(vista);
}

}  // namespace
}  // namespace qo
