/*
 * Builds the dialog that outputs documents of one type and turns what the person sets in it into
 * runs of the batch routines. The constructor creates and connects the controls, then
 * PreparaFinestra fills them from the settings in dati_; the button handlers take a snapshot with
 * MemorizzaDatiFinestra and hand it to the print, PDF, mail, XML, export or posting code.
 * AggiornaSelezione decides what is shown for the operation and the selection, while
 * MostraDocumentoCorrente reads the document of "Documento N." and follows its state. The flag
 * assestata_ is false while controls are being filled, so that the signals raised by the filling
 * read no document. AggiornaSerie reloads the settings when the book or the year changes, and must
 * put them in dati_ before a document is read again.
 */
#include "document_output/batch_output_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "cashjournal/posting_parameters.h"
#include "document_output/batch_posting.h"
#include "document_output/document_export.h"
#include "document_output/export_parameters_pages.h"
#include "document_output/filconad_page.h"
#include "document_output/filconad_settings.h"
#include "document_output/invoice_advance_page.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/placeholder.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/engine/document_print.h"
#include "printing/layout_services.h"
#include "printing/preview/page_preview.h"
#include "printing/print_layout_services.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/file_helpers.h"
#include "registry/windows/record_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QShowEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <iterator>
#include <optional>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutColonna;
using platform::LayoutRiga;

namespace {

// One row of the caption table: an operation number and its UTF-8 text. The lookup compares modo,
// so the order of the rows is free and two operations can share a text, as 2 and 9 do.
struct CaptionModo {
  int modo;
  const char* caption;
};

// The caption of the window per operation (mode 8 opens as 1).
QString CaptionDelModo(int modo) {
  static const CaptionModo tabella[] = {
      {0, "Esporta"},
      {1, "Stampa"},
      {2, "Creazione Filconad"},
      {9, "Creazione Filconad"},
      {3, "Crea il documento in formato Elettronico -"},
      {4, "Invia documento tramite pec"},
      {5, "Contabilizza documento -"},
      {6, "Crea documento in PDF"},
      {7, "Invia documento per Email"},
  };
  for (const CaptionModo& c : tabella)
    if (c.modo == modo) return QString::fromUtf8(c.caption);
  return QStringLiteral("Stampa");
}

// The export format remembered for the type's slot in the last-used values (null for a slot
// outside the table).
int* FormatoRicordato(int tipo) {
  const int slot = SlotTipoBollettario(tipo);
  if (slot < 0 || slot >= static_cast<int>(std::size(FormatoEdiDocumento))) return nullptr;
  // The pointer leads into the shared table itself: the constructor reads the remembered format
  // through it and the handler of the dialog's end writes the new one through it.
  return &FormatoEdiDocumento[slot];
}

// A spin box stops at 99 unless told otherwise, so the wide range is what lets document numbers
// and years in. A value set outside the range is clamped by Qt without any message.
QSpinBox* CasellaNumero(QWidget* genitore, const char* nome) {
  auto* casella = CreaControllo<QSpinBox>(genitore, nome);
  casella->setRange(0, 999999999);
  return casella;
}

}  // namespace

// The settings are copied into dati_, so the caller's object is not changed by what happens in the
// window. The steps have an order: first the controls, then the connections, then PreparaFinestra,
// whose setting of values already runs the connected handlers and therefore needs every control
// they touch to exist.
TFormFattSt::TFormFattSt(const DatiUscitaDoc& d, QWidget* genitore) : QDialog(genitore), dati_(d) {
  setObjectName(QStringLiteral("FormFattSt"));
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  // The page "Filconad/EDI" with its creation buttons (placed on "Documento" and the panel).
  TabSheet5 = new PaginaFilconad(this);

  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("TabSheet1"));
  RadioGroup1 = new platform::GruppoRadio(pagina, "RadioGroup1", QStringLiteral(" Bollettario "));
  Label4 = CreaControllo<QLabel>(pagina, "Label4");
  Label16 = CreaControllo<QLabel>(pagina, "Label16", QStringLiteral("Documento N."));
  auto* LabelAnno = CreaControllo<QLabel>(pagina, "Label5", QStringLiteral("Anno"));
  NumberBox_Anno = CasellaNumero(pagina, "NumberBox_Anno");
  RadioButton3 =
      CreaControllo<QRadioButton>(pagina, "RadioButton3", QStringLiteral("un solo documento"));
  RadioButton4 =
      CreaControllo<QRadioButton>(pagina, "RadioButton4", QStringLiteral("più documenti"));
  NumberBox4 = CasellaNumero(pagina, "NumberBox4");
  Label17 = CreaControllo<QLabel>(pagina, "Label17");
  Label_Agg = CreaControllo<QLabel>(pagina, "Label_Agg", QStringLiteral("Già contabilizzato"));
  Label1 = CreaControllo<QLabel>(pagina, "Label1", QStringLiteral("da numero"));
  NumberBox1 = CasellaNumero(pagina, "NumberBox1");
  Label2 = CreaControllo<QLabel>(pagina, "Label2", QStringLiteral("a numero"));
  NumberBox2 = CasellaNumero(pagina, "NumberBox2");
  CheckBox_SoloN =
      CreaControllo<QCheckBox>(pagina, "CheckBox_SoloN", QStringLiteral("solo i numeri ..."));
  Edit_SoloN = CreaControllo<QLineEdit>(pagina, "Edit_SoloN");
  Button_CancLista =
      CreaControllo<QPushButton>(pagina, "Button_CancLista", QStringLiteral("Cancella la lista"));
  Label_Per = CreaControllo<QLabel>(pagina, "Label_Per", QStringLiteral("periodo"));
  ComboBox_Per = CreaControllo<QComboBox>(pagina, "ComboBox_Per");
  ComboBox_Per->addItems(PeriodiUscita());
  Label3 = CreaControllo<QLabel>(pagina, "Label3", QStringLiteral("N° di copie"));
  NumberBox3 = CasellaNumero(pagina, "NumberBox3");
  // Copies are narrowed to 1-99 after the common range: a remembered 0 becomes 1 and 150 becomes
  // 99, so the print is never asked for zero copies.
  NumberBox3->setRange(1, 99);
  CheckBox_RaggrArtAtt = CreaControllo<QCheckBox>(
      pagina, "CheckBox_RaggrArtAtt", QStringLiteral("Raggruppa articoli uguali nella stampa"));
  CheckBox_RaggrArtDef = CreaControllo<QCheckBox>(pagina, "CheckBox_RaggrArtDef", QStringLiteral("sempre"));
  RadioGroup_TpMail =
      new platform::GruppoRadio(pagina, "RadioGroup_TpMail", QStringLiteral(" Spedisci Email con "));
  CheckBox14 = CreaControllo<QCheckBox>(pagina, "CheckBox14", QStringLiteral("Crea anche il PDF"));
  Button_cl = CreaControllo<QPushButton>(pagina, "Button_cl", QStringLiteral("Cliente"));
  GroupBox3 = new QGroupBox(QStringLiteral(" Non stampare ... "), pagina);
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  CheckBox_Nps = CreaControllo<QCheckBox>(GroupBox3, "CheckBox_Nps", QStringLiteral("il peso"));
  CheckBox_Nid = CreaControllo<QCheckBox>(GroupBox3, "CheckBox_Nid", QStringLiteral("i prezzi"));
  CheckBox_Ntt = CreaControllo<QCheckBox>(GroupBox3, "CheckBox_Ntt", QStringLiteral("i totali"));
  GroupBox3->setLayout(LayoutRiga({CheckBox_Nps, CheckBox_Nid, CheckBox_Ntt, Elastico{}}));
  Label_Aggiornare = CreaControllo<QLabel>(pagina, "Label_Aggiornare", QStringLiteral("Aggiornare:"));
  CheckBox1_Mag = CreaControllo<QCheckBox>(pagina, "CheckBox1_Mag", QStringLiteral("Movimenti"));
  CheckBox2_Eco =
      CreaControllo<QCheckBox>(pagina, "CheckBox2_Eco", QStringLiteral("Estratto Conto Cliente"));
  CheckBox4_Sca =
      CreaControllo<QCheckBox>(pagina, "CheckBox4_Sca", QStringLiteral("Scadenzario Clienti"));
  CheckBox5_Pno =
      CreaControllo<QCheckBox>(pagina, "CheckBox5_Pno", QStringLiteral("Prima Nota Contabile"));
  Button4 = CreaControllo<QPushButton>(pagina, "Button4", QStringLiteral("Attiva / Disattiva"));
  Button4->setToolTip(QStringLiteral(
      "Attiva o disattiva l’aggiornamento nella contabilizzazione del documento"));
  CheckBox13 = CreaControllo<QCheckBox>(pagina, "CheckBox13", QStringLiteral("Consenti Modifica"));
  CheckBox_Auto = CreaControllo<QCheckBox>(pagina, "CheckBox_Auto", QStringLiteral("Senza conferma"));
  RadioGroup_EDI = new platform::GruppoRadio(pagina, "RadioGroup_EDI",
                                             QStringLiteral(" Esportare nel formato "));
  RadioGroup_EDI->ImpostaVoci(VociFormatoEsportazione());
  RadioGroup_EDI->ImpostaColonne(4);
  CheckBox6 = CreaControllo<QCheckBox>(
      pagina, "CheckBox6",
      QStringLiteral("Visualizzare le informazioni relative all'esportazione"));
  CheckBox8 = CreaControllo<QCheckBox>(
      pagina, "CheckBox8", QStringLiteral("Esporta anche le istruzioni relative alla codifica del csv"));
  platform::LayoutFinestra(
      pagina,
      {LayoutRiga({Label4, Elastico{}, LabelAnno, NumberBox_Anno}),
       LayoutRiga({RadioButton3, Label16, NumberBox4, Label17, Elastico{}, Label_Agg, Button_cl}),
       LayoutRiga({RadioButton4, Label1, NumberBox1, Label2, NumberBox2, Elastico{}}),
       LayoutRiga({CheckBox_SoloN, Edit_SoloN, Button_CancLista}),
       LayoutRiga({Label_Per, ComboBox_Per, Elastico{}}),
       LayoutRiga({Label3, NumberBox3, GroupBox3, Elastico{}}),
       LayoutRiga({CheckBox_RaggrArtAtt, CheckBox_RaggrArtDef, Elastico{}, RadioGroup_TpMail}),
       CheckBox14,
       LayoutRiga({Label_Aggiornare, CheckBox1_Mag, CheckBox2_Eco, CheckBox4_Sca, CheckBox5_Pno,
                   Elastico{}}),
       LayoutRiga({Button4, CheckBox13, CheckBox_Auto, Elastico{}}),
       LayoutRiga({RadioGroup_EDI, LayoutColonna({CheckBox6, CheckBox8}), Elastico{}}),
       LayoutRiga({TabSheet5->GroupBox_Fil, Elastico{}}), Elastico{}});
  PageControl1->addTab(pagina, QStringLiteral("Documento"));

  auto* moduli = new QWidget;
  moduli->setObjectName(QStringLiteral("TabSheet2"));
  TabSheetModulo = moduli;
  auto* colonna = LayoutColonna({});
  for (int i = 0; i < 6; ++i) {
    const QByteArray n = QByteArray::number(i + 1);
    // The name is built in a temporary that lasts until the end of this statement, so the pointer
    // handed over is good only during the call.
    RadioButton_[i] = CreaControllo<QRadioButton>(moduli, ("RadioButton_" + n).constData(),
                                                  QString::number(i + 1));
    Edit_[i] = CreaControllo<QLineEdit>(moduli, ("Edit_" + n).constData());
    CheckBox_St[i] = CreaControllo<QCheckBox>(moduli, ("CheckBox_St" + n).constData());
    CheckBox_St[i]->setToolTip(QStringLiteral(
        "Consente di stampare oltre al modulo selezionato anche il sesto modulo (Es. copia con "
        "codici a barre)"));
    Label_[i] = CreaControllo<QLabel>(moduli, ("Label_" + n).constData());
    Label_[i]->setMinimumWidth(220);
    colonna->addLayout(LayoutRiga({RadioButton_[i], Edit_[i], Label_[i], CheckBox_St[i]}));
    // A module chosen by the person: the extra modules and "Disabilita" start unchecked.
    connect(RadioButton_[i], &QRadioButton::clicked, this, [this] {
      // The clicked signal comes from the person or from click(), not from setChecked.
      // PreparaFinestra and AggiornaSerie can therefore select the remembered module without
      // losing the remembered extra modules, while a choice made by hand clears them.
      for (QCheckBox* c : CheckBox_St) c->setChecked(false);
      CheckBox5->setChecked(false);
      EvidenziaModuloSelezionato();
    });
    // A click on the module's edit or on its label selects it too.
    Edit_[i]->installEventFilter(this);
    Label_[i]->installEventFilter(this);
  }
  CheckBox5 = CreaControllo<QCheckBox>(moduli, "CheckBox5", QStringLiteral("Disabilita"));
  CheckBox3 = CreaControllo<QCheckBox>(
      moduli, "CheckBox3", QStringLiteral("Visualizza in anteprima la versione Pdf del modulo"));
  CheckBox5->setToolTip(QStringLiteral(
      "Consente di disabilitare l’associazione del modulo 1 con le fatture differite, del "
      "modulo 2 con le fatture immediate e del modulo 6 con i documenti"));
  CheckBox3->setToolTip(QStringLiteral(
      "Consente di visualizzare in anteprima la versione Pdf del modulo se esiste, utile quando "
      "si stampa su carta intestata"));
  Label13a = CreaControllo<QLabel>(moduli, "Label13a", QStringLiteral("Automatismi modulo:"));
  Label13b = CreaControllo<QLabel>(moduli, "Label13b", QStringLiteral("1=Differite 2=Immediate"));
  Label13c = CreaControllo<QLabel>(moduli, "Label13c", QStringLiteral("6=con Ritenuta d'acconto"));
  Label13d = CreaControllo<QLabel>(moduli, "Label13d", QStringLiteral("Nome in Testata doc."));
  Button1 = CreaControllo<QPushButton>(moduli, "Button1", QStringLiteral("Sfoglia ..."));
  Button1->setToolTip(
      QStringLiteral("Consente di selezionare un nuovo modello di stampa del documento"));
  BitBtn3 = CreaControllo<QPushButton>(moduli, "BitBtn3", QStringLiteral("Modifica"));
  BitBtn3->setToolTip(
      QStringLiteral("Consente la modifica dei dati relativi al modello di stampa attivo"));
  Button_def = CreaControllo<QPushButton>(moduli, "Button_def", QStringLiteral("Default"));
  Button_def->setToolTip(QStringLiteral("Imposta il modulo selezionato come modulo di default"));
  CheckBox7 = CreaControllo<QCheckBox>(moduli, "CheckBox7",
                                       QStringLiteral("Visualizza la dimensione max dei dati"));
  CheckBox11 = CreaControllo<QCheckBox>(moduli, "CheckBox11",
                                        QStringLiteral("Utilizza anteprima in Sfoglia..."));
  CheckBox_AggDtA = CreaControllo<QCheckBox>(
      moduli, "CheckBox_AggDtA", QStringLiteral("Aggiorna \"Dati Aggiuntivi Testata\""));
  CheckBox_ModRisp = CreaControllo<QCheckBox>(moduli, "CheckBox_ModRisp",
                                              QStringLiteral("Aggiorna i campi di default [...]"));
  colonna->addLayout(LayoutRiga({CheckBox5, Label13a, Label13b, Label13c, Label13d, Elastico{}}));
  colonna->addLayout(LayoutRiga({Button1, BitBtn3, Button_def, Elastico{}}));
  colonna->addLayout(LayoutRiga({CheckBox7, CheckBox3, Elastico{}}));
  colonna->addWidget(CheckBox11);
  colonna->addLayout(LayoutRiga({CheckBox_AggDtA, CheckBox_ModRisp, Elastico{}}));
  colonna->addStretch();
  moduli->setLayout(colonna);
  // This must stay the second tab: AggiornaPulsantiContabilizzazione shows and hides it by the
  // fixed index 1, unlike the other pages, which are looked up by their widget.
  PageControl1->addTab(moduli, QStringLiteral("Modulo"));

  TabSheetPnota = new QWidget;
  TabSheetPnota->setObjectName(QStringLiteral("TabSheetPnota"));
  auto* gruppoPn = new QGroupBox(
      QStringLiteral(" Prima Nota da aggiornare con la contabilizzazione della fattura di vendita "),
      TabSheetPnota);
  gruppoPn->setObjectName(QStringLiteral("GroupBox_Pnota"));
  auto* testoPn = CreaControllo<QLabel>(
      gruppoPn, "Label_Pnota",
      QStringLiteral("Aggiorna la prima nota contabile inserendo le seguenti registrazioni "
                     "relative al documento in stampa"));
  testoPn->setWordWrap(true);
  auto* righePn = LayoutColonna({testoPn});
  // The three rows follow the order of the nine-field registration list, three fields per row.
  // TestoParametriPnota writes them and ImpostaParametriPnota reads them by row index, so changing
  // the order here would put a saved registration under the wrong caption.
  static const char* const kLettere[] = {"A", "B", "C"};
  static const char* const kVoci[] = {"Imponibile", "Imposta", "Totale"};
  for (int i = 0; i < 3; ++i) {
    const QByteArray l(kLettere[i]);
    CheckBoxPn[i] = CreaControllo<QCheckBox>(gruppoPn, ("CheckBox" + l).constData(),
                                             QString::fromLatin1(kVoci[i]));
    ComboBoxPn[i] = CreaControllo<QComboBox>(gruppoPn, ("ComboBox" + l).constData());
    ComboBoxPn[i]->setMinimumWidth(200);
    EditPn[i] = CreaControllo<QLineEdit>(gruppoPn, ("Edit" + l).constData());
    EditPn[i]->setMaximumWidth(90);
    SpeedButtonPn[i] =
        CreaControllo<QPushButton>(gruppoPn, ("SpeedButton" + l).constData(), QStringLiteral("..."));
    SpeedButtonPn[i]->setToolTip(QStringLiteral("Scegli il codice movimento"));
    LabelPn[i] = CreaControllo<QLabel>(gruppoPn, ("Label" + l).constData());
    LabelPn[i]->setMinimumWidth(160);
    righePn->addLayout(
        LayoutRiga({CheckBoxPn[i], ComboBoxPn[i], EditPn[i], SpeedButtonPn[i], LabelPn[i]}));
    connect(CheckBoxPn[i], &QCheckBox::toggled, this, [this] { AbilitaRighePnota(); });
    connect(SpeedButtonPn[i], &QPushButton::clicked, this, [this, i] { ScegliCodicePnota(i); });
    EditPn[i]->installEventFilter(this);
    connect(EditPn[i], &QLineEdit::editingFinished, this, [this, i] {
      // The code is normalised when the person leaves the box or presses Enter, not at each key.
      // Setting the text here does not raise editingFinished again, so the handler cannot call
      // itself; for the same reason the description has to be refreshed explicitly.
      EditPn[i]->setText(NormalizzaCodMov(EditPn[i]->text(), true));
      AggiornaEtichettePnota();
    });
    connect(ComboBoxPn[i], &QComboBox::currentIndexChanged, this, [this] { AggiornaEtichettePnota(); });
  }
  gruppoPn->setLayout(righePn);
  CheckBox12 = CreaControllo<QCheckBox>(TabSheetPnota, "CheckBox12", QStringLiteral("Consenti Modifica"));
  Button1_LegDef =
      CreaControllo<QPushButton>(TabSheetPnota, "Button1_LegDef", QStringLiteral("Leggi da default"));
  Button3_SavDef =
      CreaControllo<QPushButton>(TabSheetPnota, "Button3_SavDef", QStringLiteral("Salva in default"));
  Button_Iniz = CreaControllo<QPushButton>(TabSheetPnota, "Button_Iniz", QStringLiteral("Inizializza"));
  Button_Iniz->setToolTip(
      QStringLiteral("Inizializza tutti i campi con i valori impostati durante l’installazione"));
  Button2 = CreaControllo<QPushButton>(TabSheetPnota, "Button2", QStringLiteral("Azzera"));
  Button2->setToolTip(QStringLiteral("Cancella il contenuto di tutti i campi"));
  Label_H1 = CreaControllo<QLabel>(
      TabSheetPnota, "Label_H1",
      QStringLiteral("Le eventuali variazioni apportate sono attive e vengono utilizzate finché "
                     "non si esce da"));
  Label_H2 = CreaControllo<QLabel>(
      TabSheetPnota, "Label_H2",
      QStringLiteral("questa finestra; per renderle definitive bisogna salvarli con il tasto "
                     "\"Salva in default\""));
  platform::LayoutFinestra(
      TabSheetPnota,
      {gruppoPn, LayoutRiga({CheckBox12, Button1_LegDef, Button3_SavDef, Button_Iniz, Button2,
                             Elastico{}}),
       Label_H1, Label_H2, Elastico{}});
  PageControl1->addTab(TabSheetPnota, QStringLiteral("Prima Nota"));
  // The two "Dati Esporta" pages of the "txt" and "txt (Datev)" exports; each loads the type's
  // export parameters the first time it is shown.
  {
    // The two page pointers are kept because AggiornaSelezione shows each tab only with its own
    // format. The type given here stays right for the life of the window: a change of book or year
    // reloads the settings for the same type.
    auto* parametriExport = new PagineParametriExport(PageControl1, dati_.Tipo);
    TabSheet6 = parametriExport->TabSheet6;
    TabSheet7 = parametriExport->TabSheet7;
  }
  TabSheet3 = new TPaginaAnticipoFatture;
  PageControl1->addTab(TabSheet3, QStringLiteral("Anticipo Fatture"));
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), false);
  PageControl1->addTab(TabSheet5, QStringLiteral("Filconad/EDI"));
  // The page reaches the window through these callbacks. Each call takes a fresh snapshot or the
  // current state of the tab, so the page does not work on settings that have since changed; the
  // callbacks hold the window's pointer and must not be called after it is gone.
  TabSheet5->DatiFinestra = [this] { return MemorizzaDatiFinestra(); };
  TabSheet5->MostraPagina = [this] { PageControl1->setCurrentWidget(TabSheet5); };
  TabSheet5->PaginaVisibile = [this] {
    return PageControl1->isTabVisible(PageControl1->indexOf(TabSheet5));
  };
  TabSheet5->TipoMail = [this] { return std::max(0, RadioGroup_TpMail->ItemIndex()); };
  // The accounts are loaded once and the list is copied to the other two rows. This comes after
  // the loop that builds the rows because a change of a combo's index runs AggiornaEtichettePnota,
  // which goes through all three rows and needs their widgets.
  CaricaComboConti(ComboBoxPn[0], true);
  CopiaComboItems(ComboBoxPn[1], ComboBoxPn[0]);
  CopiaComboItems(ComboBoxPn[2], ComboBoxPn[0]);

  BitBtn1_St = CreaControllo<QPushButton>(this, "BitBtn1_St", QStringLiteral("Stampa"));
  BitBtn8_Ant = CreaControllo<QPushButton>(this, "BitBtn8_Ant", QStringLiteral("Anteprima"));
  BitBtn_Pdf = CreaControllo<QPushButton>(this, "BitBtn_Pdf", QStringLiteral("-> PDF"));
  Button_Email = CreaControllo<QPushButton>(this, "Button_Email", QStringLiteral("Email"));
  Button_Elct = CreaControllo<QPushButton>(this, "Button_Elct", QStringLiteral("Crea XML"));
  Button_Exp = CreaControllo<QPushButton>(this, "Button_Exp", QStringLiteral("Esporta"));
  Button_Exp->setToolTip(
      QStringLiteral("Esporta su un file di testo il documento o i documenti selezionati"));
  Button_pec = CreaControllo<QPushButton>(this, "Button_pec", QStringLiteral("Invio pec"));
  BitBtn6_ScarDoc =
      CreaControllo<QPushButton>(this, "BitBtn6_ScarDoc", QStringLiteral("Contabilizza"));
  // Two buttons carry the same caption and lead to the same handler.
  // AggiornaPulsantiContabilizzazione shows one of them at most: this one in operation 5, the
  // other one in the remaining operations that show the ledgers.
  BitBtn6b_ScarDoc =
      CreaControllo<QPushButton>(this, "BitBtn6b_ScarDoc", QStringLiteral("Contabilizza"));
  Button_PdfInCart = CreaControllo<QPushButton>(this, "Button_PdfInCart", QStringLiteral("PDF ->"));
  Button_PdfInCart->setToolTip(
      QStringLiteral("Crea il PDF del documento e lo copia nella cartella associata al documento"));
  Button_Apri = CreaControllo<QPushButton>(this, "Button_Apri", QStringLiteral("Apri"));
  Button_ApriPdf = CreaControllo<QPushButton>(this, "Button_ApriPdf", QStringLiteral("Apri"));
  Button_SoloMag = CreaControllo<QPushButton>(this, "Button_SoloMag", QStringLiteral("Magazzino"));
  Button_SoloMag->setToolTip(QStringLiteral("Scarica solo il Magazzino"));
  BitBtn5 = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Aiuto"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  // The buttons on their own panel, which takes the panel colours of the settings.
  Panel1 = CreaControllo<QWidget>(this, "Panel1");
  auto* pulsanti =
      LayoutRiga({BitBtn1_St, TabSheet5->Button_Fil2, BitBtn8_Ant, BitBtn_Pdf, Button_PdfInCart,
                  Button_Email, Button_Exp, Button_Elct, Button_pec, Button_Apri, Button_ApriPdf,
                  BitBtn6_ScarDoc, BitBtn6b_ScarDoc, Button_SoloMag, Elastico{}, BitBtn5, BitBtn2});
  pulsanti->setContentsMargins(4, 4, 4, 4);
  Panel1->setLayout(pulsanti);
  platform::LayoutFinestra(this, {PageControl1, Panel1});

  connect(BitBtn1_St, &QPushButton::clicked, this, &TFormFattSt::BitBtn1_StClick);
  connect(BitBtn8_Ant, &QPushButton::clicked, this, &TFormFattSt::BitBtn8_AntClick);
  connect(BitBtn_Pdf, &QPushButton::clicked, this, &TFormFattSt::BitBtn_PdfClick);
  connect(Button_Email, &QPushButton::clicked, this, &TFormFattSt::Button_EmailClick);
  connect(Button_Elct, &QPushButton::clicked, this, &TFormFattSt::Button_ElctClick);
  connect(Button_pec, &QPushButton::clicked, this, &TFormFattSt::Button_pecClick);
  connect(Button_Exp, &QPushButton::clicked, this, &TFormFattSt::Button_ExpClick);
  connect(RadioGroup_EDI, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaSelezione(); });
  connect(CheckBox_RaggrArtAtt, &QCheckBox::toggled, this, [this] { AggiornaSelezione(); });
  // The contents of these two pages are brought up to date when their tab is opened, which spares
  // the reading of the type file and of the due dates to a person who never goes there.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    if (PageControl1->currentWidget() == TabSheetModulo) PaginaModuloMostrata();
    if (PageControl1->currentWidget() == TabSheet3) TabSheet3->MostraAnticipoFatture();
  });
  // "sempre": the grouping chosen now is the one the next print window opens with.
  connect(this, &QDialog::finished, this, [this] {
    // The finished signal comes with accept and with reject, so the choices are remembered however
    // the dialog ends. The grouping box is hidden outside the print operation, and then the
    // remembered choice is left as it was. Both boxes must be checked to remember a yes: "sempre"
    // with the grouping unchecked stores false.
    if (!CheckBox_RaggrArtAtt->isHidden())
      StampaDocRaggruppaOk = CheckBox_RaggrArtDef->isChecked() && CheckBox_RaggrArtAtt->isChecked();
    // The due-date book chosen on "Anticipo Fatture" is the one the page opens with next.
    if (TabSheet3 != nullptr && TabSheet3->ScadenzariCaricati())
      StampaDocScelta = std::max(0, TabSheet3->IndiceScadenzario());
    // The export format is the one the next export of this type opens with.
    if (!RadioGroup_EDI->isHidden())
      if (int* ricordato = FormatoRicordato(dati_.Tipo))
        *ricordato = std::max(0, RadioGroup_EDI->ItemIndex());
  });
  connect(BitBtn6_ScarDoc, &QPushButton::clicked, this, &TFormFattSt::BitBtn6_ScarDocClick);
  connect(BitBtn6b_ScarDoc, &QPushButton::clicked, this, &TFormFattSt::BitBtn6_ScarDocClick);
  connect(Button_SoloMag, &QPushButton::clicked, this, &TFormFattSt::Button_SoloMagClick);
  connect(Button_cl, &QPushButton::clicked, this, &TFormFattSt::Button_clClick);
  connect(Button_PdfInCart, &QPushButton::clicked, this,
          [this] { CreaPdfInCartellaDocumento(MemorizzaDatiFinestra()); });
  connect(Button4, &QPushButton::clicked, this, &TFormFattSt::AttivaDisattivaContabilizzazione);
  // The clicked signal is used so that the code can set the four boxes one after the other without
  // recomputing the buttons each time. Whoever sets them by code calls
  // AggiornaPulsantiContabilizzazione once at the end, as ImpostaSpunteContabilizzazione and
  // AttivaDisattivaContabilizzazione do.
  for (QCheckBox* c : {CheckBox1_Mag, CheckBox2_Eco, CheckBox4_Sca, CheckBox5_Pno})
    connect(c, &QCheckBox::clicked, this, [this] { AggiornaPulsantiContabilizzazione(); });
  // Unlocks the single ledger boxes. "Attiva / Disattiva" is not among these widgets, so it
  // switches the ledgers together even while the single boxes are locked.
  connect(CheckBox13, &QCheckBox::toggled, this, [this](bool modifica) {
    for (QWidget* w : {static_cast<QWidget*>(CheckBox1_Mag), static_cast<QWidget*>(CheckBox2_Eco),
                       static_cast<QWidget*>(CheckBox4_Sca), static_cast<QWidget*>(CheckBox5_Pno),
                       static_cast<QWidget*>(Label_Aggiornare)})
      w->setEnabled(modifica);
  });
  connect(CheckBox12, &QCheckBox::toggled, this, [this] { AbilitaRighePnota(); });
  connect(Button1_LegDef, &QPushButton::clicked, this, [this] {
    // An empty stored text leaves the fields as they are; passing it on could replace them with
    // the installation defaults.
    const QString lista = CaricaTestoConfig();
    if (!lista.isEmpty()) ImpostaParametriPnota(CaricaParametriPnota(lista));
  });
  connect(Button3_SavDef, &QPushButton::clicked, this, [this] {
    // The two values in memory change before the text is stored, so that code reading them in this
    // run works with the same registrations as the saved ones.
    ParametriPnotaFatture = TestoParametriPnota();
    ParametriPnotaFattureLocale = ParametriPnotaFatture;
    SalvaTestoConfig(ParametriPnotaFatture);
  });
  connect(Button_Iniz, &QPushButton::clicked, this,
          [this] { ImpostaParametriPnota(ParametriPnotaDefault()); });
  connect(Button2, &QPushButton::clicked, this, [this] {
    // In the nine-field list this is three rows, each with the flag S, a blank account and a blank
    // code. The person is asked first because the typed values are not kept anywhere else.
    if (Conferma(QStringLiteral("Confermi azzeramento campi")))
      ImpostaParametriPnota(QStringLiteral("S|||S|||S|||"));
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Apri, &QPushButton::clicked, this, &TFormFattSt::Button_ApriClick);
  connect(Button_ApriPdf, &QPushButton::clicked, this, &TFormFattSt::Button_ApriPdfClick);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormFattSt::BitBtn5Click);
  connect(Button1, &QPushButton::clicked, this, &TFormFattSt::Button1Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormFattSt::BitBtn3Click);
  connect(Button_def, &QPushButton::clicked, this, &TFormFattSt::Button_defClick);
  connect(CheckBox_AggDtA, &QCheckBox::toggled, CheckBox_ModRisp, &QWidget::setVisible);
  connect(CheckBox5, &QCheckBox::toggled, this, [this] { MostraPaginaModulo(); });
  connect(Button_CancLista, &QPushButton::clicked, Edit_SoloN, &QLineEdit::clear);
  const auto selezione = [this] { AggiornaSelezione(); };
  // One connection is enough for both choices: the two radio buttons share a parent and exclude
  // each other, so choosing "più documenti" unchecks this one and raises its signal too.
  connect(RadioButton3, &QRadioButton::toggled, this, selezione);
  connect(CheckBox_SoloN, &QCheckBox::toggled, this, selezione);
  connect(ComboBox_Per, &QComboBox::currentIndexChanged, this, selezione);
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaSerie(true); });
  // The signal also comes when the code sets the year. While the window is being built it is not
  // visible yet, so PreparaFinestra can set the year without reloading the type parameters over
  // the settings the caller passed.
  connect(NumberBox_Anno, &QSpinBox::valueChanged, this, [this] {
    if (isVisible()) AggiornaSerie(true);
  });
  // Setting the number already in the box raises no signal. PreparaFinestra and AggiornaSerie
  // therefore call MostraDocumentoCorrente themselves at their end and do not count on this
  // connection.
  connect(NumberBox4, &QSpinBox::valueChanged, this, [this] { MostraDocumentoCorrente(); });

  // The connections are in place by now, so the handlers do run during the filling; assestata_ is
  // what keeps them from reading a document for each value that is set.
  PreparaFinestra();
  // The export format remembered for this type; the first one when the formats are hidden.
  RadioGroup_EDI->ImpostaItemIndex(0);
  if (!RadioGroup_EDI->isHidden()) {
    // The remembered value is a position in the list of formats, so it is checked against the
    // present length of the list. With four formats a remembered 6 is ignored and the first one
    // stays selected.
    const int* p = FormatoRicordato(dati_.Tipo);
    const int ricordato = p != nullptr ? *p : 0;
    if (ricordato > 0 && ricordato < RadioGroup_EDI->Conta()) RadioGroup_EDI->ImpostaItemIndex(ricordato);
    // PreparaFinestra worked out the options and the "Dati Esporta" pages before the format was
    // selected, so their visibility has to be computed again with the right one.
    AggiornaSelezione();
  }
  // A posting window opens with every ledger it shows checked.
  if (dati_.Modo == 5 && dati_.ContabilizzazioneVisibile && !CheckBox1_Mag->isChecked())
    AttivaDisattivaContabilizzazione();
}

// Fills the controls from dati_ and sets what depends on the operation alone. The order counts:
// the visibility of the buttons and of the grouping box is set before AggiornaSelezione, which
// reads it, and the module names and the selected module are set before EvidenziaModuloSelezionato
// and MostraPaginaModulo, which read them back through MemorizzaDatiFinestra.
void TFormFattSt::PreparaFinestra() {
  assestata_ = false;
  const int modo = dati_.Modo;
  QString titolo;
  PrefissoCaption(CaptionDelModo(modo) + QLatin1Char(' ') + NomeTipoDocSottotipo(dati_.Tipo, -1),
                  titolo);
  setWindowTitle(titolo);
  Label4->setText(NomeTipoDoc(dati_.Tipo));
  RiempiRadioBollettari(*RadioGroup1, ElencoNomiBollettari(dati_.Tipo), 155, true);
  RadioGroup1->setVisible(!BollettarioUnico(dati_.Tipo));
  RadioGroup1->ImpostaItemIndex(dati_.Bollettario);
  NumberBox_Anno->setValue(dati_.Anno);
  RadioButton3->setChecked(dati_.UnSoloDocumento);
  RadioButton4->setChecked(!dati_.UnSoloDocumento);
  NumberBox4->setValue(dati_.Numero);
  NumberBox1->setValue(dati_.DaNumero);
  NumberBox2->setValue(dati_.ANumero);
  CheckBox_SoloN->setChecked(dati_.SoloNumeri);
  Edit_SoloN->setText(dati_.ListaNumeri);
  ComboBox_Per->setCurrentIndex(dati_.Periodo);
  NumberBox3->setValue(std::max(1, dati_.Copie));
  CheckBox_RaggrArtAtt->setChecked(dati_.Raggruppa);
  CheckBox14->setChecked(dati_.CreaAnchePdf);
  // The box is kept out of sight but its state still counts: MostraDocumentoCorrente sets it for
  // the document on show and MemorizzaDatiFinestra passes it on as CreaAnchePdf.
  CheckBox14->setVisible(false);
  CheckBox_RaggrArtAtt->setText(QStringLiteral("Raggruppa ") +
                                ArticoloPlurale(NomeElementiArticoli()) +
                                QStringLiteral(" uguali nella stampa"));
  CheckBox_RaggrArtDef->setChecked(dati_.Raggruppa);
  CheckBox7->setChecked(dati_.DimensioneMaxDati);
  // The e-invoice buttons: "Crea XML" for invoices in the XML operation; the certified-mail
  // sending (or the mark of the portal upload) for invoices when the e-invoice pec options
  // are on, in the print and certified-mail operations.
  Button_Elct->setVisible(dati_.Tipo == TipoDocFattura && modo == 3);
  Button_Exp->setVisible(modo == 0);
  Button_pec->setVisible(dati_.Tipo == TipoDocFattura && FeInvioPecOk && (modo == 1 || modo == 4));
  if (InvioSdiPortaleOk) {
    Button_pec->setText(QStringLiteral("Portale"));
    Button_pec->setToolTip(QStringLiteral("Contrassegna che la FE è stata caricata sul portale"));
  } else {
    Button_pec->setText(QStringLiteral("Invio pec"));
    Button_pec->setToolTip(
        QStringLiteral("Consente di inviare tramite posta certificata il documento elettronico"));
  }
  {
    // The position in this list is the mail kind given to the sending: 0 for e-mail, 1 and 2 for
    // the certified accounts. A new entry in the middle would send with the wrong account. With a
    // single certified account the plain "pec" stays as the caption.
    QStringList voci{QStringLiteral("mail"), QStringLiteral("pec")};
    if (SecondaPecOk) {
      EtichettaPec(voci[1]);
      QString seconda;
      EtichettaPec2(seconda);
      voci << seconda;
    }
    RadioGroup_TpMail->ImpostaVoci(voci);
    RadioGroup_TpMail->ImpostaColonne(static_cast<int>(voci.size()));
    RadioGroup_TpMail->ImpostaItemIndex(0);
  }
  for (int i = 0; i < 6; ++i) {
    Edit_[i]->setText(dati_.Moduli[i]);
    RadioButton_[i]->setChecked(dati_.ModuloSelezionato == i + 1);
  }
  for (int i = 0; i < 6; ++i) CheckBox_St[i]->setChecked(dati_.ModuliExtra[i]);
  CheckBox5->setVisible(dati_.DisabilitaVisibile);
  CheckBox5->setChecked(dati_.Disabilita);
  CheckBox3->setChecked(dati_.AnteprimaVersionePdf);

  // Print-only controls in mode 1; the PDF button in the print and PDF modes; the posting
  // buttons in the ledger modes.
  const bool stampa = modo == 1;
  for (QWidget* w : {static_cast<QWidget*>(CheckBox_RaggrArtAtt), static_cast<QWidget*>(Label3),
                     static_cast<QWidget*>(NumberBox3), static_cast<QWidget*>(BitBtn1_St),
                     static_cast<QWidget*>(GroupBox3)})
    w->setVisible(stampa);
  CheckBox_Nps->setVisible(NumCampoAttivo(ArchivioArticoli, 48) > 0);
  CheckBox_Nps->setChecked(dati_.NonStamparePeso);
  CheckBox_Nid->setChecked(dati_.NonStamparePrezzi);
  CheckBox_Ntt->setChecked(dati_.NonStampareTotali);
  AggiornaOpzioniNonStampare();
  if (DocDiVendita(dati_.Tipo)) {
    Button_cl->setText(QStringLiteral("Cliente"));
    Button_cl->setToolTip(
        QStringLiteral("Visualizza l'anagrafica del Cliente destinatario del documento"));
  } else {
    Button_cl->setText(QStringLiteral("Fornitore"));
    Button_cl->setToolTip(QStringLiteral("Visualizza l'anagrafica del Fornitore"));
  }
  BitBtn_Pdf->setVisible(modo == 1 || modo == 2 || modo == 6 || modo == 9);
  Button_Email->setVisible(modo == 1 || modo == 7);
  Button_Apri->setVisible(modo == 0 || modo == 3 || modo == 6 || modo == 7);
  // The folder of the PDFs needs one opening button and not two. In operation 1 the PDF button
  // shows and "Apri" does not, so this one appears; in operation 6 both show and this one stays
  // hidden. The test uses isHidden because isVisible is false for every control until the window
  // is on screen.
  Button_ApriPdf->setVisible(!BitBtn_Pdf->isHidden() && Button_Apri->isHidden());
  switch (modo) {
    case 0:
      Button_Apri->setToolTip(
          QStringLiteral("Apre la Cartella di Scambio dove vengono salvati i documenti esportati"));
      break;
    case 2:
    case 9:
      Button_Apri->setToolTip(
          QStringLiteral("Apre la Cartella dove vengono memorizzati i file \"Filconad\""));
      break;
    case 3:
      Button_Apri->setToolTip(
          QStringLiteral("Apre la Cartella di Scambio dove vengono salvati i documenti in formato "
                         "elettronico (Fatture Elettroniche)"));
      break;
    case 6:
    case 7:
      Button_Apri->setToolTip(
          QStringLiteral("Apre la Cartella di Scambio dove vengono salvati i file in PDF"));
      break;
    default:
      break;
  }
  // The ledger boxes: sales invoices in the posting operations; the "Prima Nota" page follows
  // the cash-journal box.
  const bool registri = dati_.ContabilizzazioneVisibile;
  for (QWidget* w : {static_cast<QWidget*>(CheckBox1_Mag), static_cast<QWidget*>(CheckBox2_Eco),
                     static_cast<QWidget*>(CheckBox4_Sca), static_cast<QWidget*>(CheckBox5_Pno),
                     static_cast<QWidget*>(Button4), static_cast<QWidget*>(Label_Aggiornare),
                     static_cast<QWidget*>(CheckBox13)})
    w->setVisible(registri);
  // Unchecking a box that is already unchecked raises no signal, so the handler that locks the
  // ledger boxes would not run on a new window; the loop below locks them explicitly.
  CheckBox13->setChecked(false);
  for (QWidget* w : {static_cast<QWidget*>(CheckBox1_Mag), static_cast<QWidget*>(CheckBox2_Eco),
                     static_cast<QWidget*>(CheckBox4_Sca), static_cast<QWidget*>(CheckBox5_Pno),
                     static_cast<QWidget*>(Label_Aggiornare)})
    w->setEnabled(false);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheetPnota), registri);
  ImpostaParametriPnota(dati_.RegistrazioniPnota);
  // For the same reason AbilitaRighePnota is called right after this. The call inside
  // ImpostaParametriPnota is not enough, since it ran while the box could still have its earlier
  // state.
  CheckBox12->setChecked(false);
  AbilitaRighePnota();
  Button_SoloMag->setVisible(ComandiRiservatiOk && stampa &&
                             (dati_.Tipo == TipoDocFattura || dati_.Tipo == TipoDocDdt));
  const bool ddt = dati_.Tipo == TipoDocDdt || dati_.Tipo == TipoDocDdtAcquisto;
  BitBtn6_ScarDoc->setToolTip(
      ddt ? QStringLiteral("Consente di effettuare la contabilizzazione del documento")
          : QStringLiteral("Consente di effettuare lo scarico e la contabilizzazione del documento"));
  BitBtn6b_ScarDoc->setToolTip(
      ddt ? QStringLiteral("Consente di effettuare solo la contabilizzazione del documento senza "
                           "stamparlo")
          : QStringLiteral("Consente di effettuare solo lo scarico e la contabilizzazione del "
                           "documento senza stamparlo"));
  // This is the state with no document on show. When a document can be read,
  // MostraDocumentoCorrente at the end of this method sets the boxes again from the document's own
  // posting flags.
  ImpostaSpunteContabilizzazione(255);
  const bool unoSolo = modo == 2 || modo == 9;
  RadioButton3->setVisible(!unoSolo);
  RadioButton4->setVisible(!unoSolo);
  CheckBox_ModRisp->setVisible(CheckBox_AggDtA->isChecked());
  AggiornaSelezione();
  // The Filconad page takes the settings when a Filconad button shows.
  if (!TabSheet5->Button_Fil1->isHidden() || !TabSheet5->Button_Fil2->isHidden()) {
    TabSheet5->RiempiPagina();
    PageControl1->setTabToolTip(PageControl1->indexOf(TabSheet5), TabSheet5->toolTip());
  }
  EvidenziaModuloSelezionato();
  MostraPaginaModulo();
  // From here on the signals may read documents. The flag is raised just before the explicit call,
  // so opening the window reads the document on show once, with every control already filled.
  assestata_ = true;
  MostraDocumentoCorrente();
}

// The page's tooltip is repeated on its tab, which keeps a copy of its own; it has to be copied
// again after each refresh or the tab would go on showing the text of the previous document.
void TFormFattSt::AggiornaPaginaFilconad() {
  TabSheet5->AggiornaPaginaFilconad();
  PageControl1->setTabToolTip(PageControl1->indexOf(TabSheet5), TabSheet5->toolTip());
}

// Works out the visibility of the controls from the operation, the one-or-many choice, the list,
// the period and the export format. Many lines read what an earlier line has just set, through
// isHidden or isEnabled, so they cannot be reordered freely. It may be called at any moment: the
// value of assestata_ found on entry is put back at the end.
void TFormFattSt::AggiornaSelezione() {
  const bool prima = assestata_;
  assestata_ = false;
  const bool piu = RadioButton4->isChecked();
  const bool uno = !piu;
  CheckBox_SoloN->setVisible(piu);
  Edit_SoloN->setVisible(piu && CheckBox_SoloN->isChecked());
  Button_CancLista->setVisible(!Edit_SoloN->isHidden());
  NumberBox2->setVisible(piu && !CheckBox_SoloN->isChecked());
  Label17->setVisible(uno);
  Button_cl->setVisible(uno);
  Button_PdfInCart->setVisible(!BitBtn_Pdf->isHidden() && !ComandiRiservatiOk &&
                               EsploraCartelleDocumentiOk && uno && CartellaDocumentoOk);
  NumberBox4->setVisible(uno);
  // "Documento N." names the number where the two radio buttons are hidden (Filconad).
  Label16->setVisible(uno && (dati_.Modo == 2 || dati_.Modo == 9));
  BitBtn8_Ant->setVisible(uno);
  Label_Agg->setVisible(uno && dati_.Modo == 1 &&
                        (dati_.Tipo == TipoDocFattura || dati_.Tipo == TipoDocDdt));
  const bool periodo = piu && (dati_.Modo == 0 || dati_.Modo == 1);
  ComboBox_Per->setVisible(periodo);
  Label_Per->setVisible(periodo);
  // The upper number is locked by a chosen period or by the list of numbers. With "più documenti"
  // in the print and period index 3, the box stays visible but disabled, "da numero" disappears
  // and the caption becomes "fino al numero". In an operation without periods the combo is hidden
  // and its index has no weight.
  NumberBox2->setEnabled(!(!ComboBox_Per->isHidden() && ComboBox_Per->currentIndex() > 0) &&
                         Edit_SoloN->isHidden());
  const bool daNumero = piu && NumberBox2->isEnabled();
  NumberBox1->setVisible(daNumero);
  Label1->setVisible(daNumero);
  Label2->setVisible(!NumberBox2->isHidden());
  Label2->setText(daNumero ? QStringLiteral("a numero") : QStringLiteral("fino al numero"));
  // The caption depends on the position in the combo: index 5 gives "solo mese di", 14 gives "solo
  // il", 17 gives "solo", and 0 gives "periodo". A change in the order of PeriodiUscita has to be
  // matched here.
  const int p = ComboBox_Per->currentIndex();
  Label_Per->setText(p >= 1 && p <= 12    ? QStringLiteral("solo mese di")
                     : p >= 13 && p <= 16 ? QStringLiteral("solo il")
                     : p == 17            ? QStringLiteral("solo")
                                          : QStringLiteral("periodo"));
  CheckBox_RaggrArtDef->setVisible(!CheckBox_RaggrArtAtt->isHidden() &&
                                   CheckBox_RaggrArtAtt->isChecked());
  // The export formats and their options in the export operation; each "Dati Esporta" page
  // with its format.
  const bool esporta = dati_.Modo == 0;
  // The group's visibility is set before FormatoScelto is asked, because that method answers 0
  // while the group is hidden. In the other order the options shown would follow the state of the
  // previous call.
  RadioGroup_EDI->setVisible(esporta);
  const int formato = FormatoScelto();
  CheckBox6->setVisible(esporta && formato >= FormatoEsportaEdiPrimo &&
                        formato <= FormatoEsportaEdiUltimo);
  CheckBox8->setVisible(esporta && formato == FormatoEsportaCsv);
  if (TabSheet6 != nullptr)
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6),
                                esporta && formato == FormatoEsportaTxt);
  if (TabSheet7 != nullptr)
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet7),
                                esporta && formato == FormatoEsportaDatev);
  AggiornaAnticipoFatture();
  // The Filconad buttons: "Crea Filconad" for one document in the print of invoices (of
  // delivery notes and orders when the settings say so), the Filconad operations' button in
  // the place of "Stampa"; the page with either.
  const bool fil1 =
      uno && dati_.Modo == 1 &&
      (dati_.Tipo == TipoDocFattura || (dati_.Tipo == TipoDocDdt && FilconadInDdtOk) ||
       (dati_.Tipo == TipoDocOrdineCliente && FilconadInOrdiniOk));
  TabSheet5->Button_Fil1->setVisible(fil1);
  TabSheet5->Button_EmailFil2->setVisible(fil1);
  TabSheet5->GroupBox_Fil->setVisible(fil1);
  TabSheet5->Button_Fil2->setVisible(dati_.Modo == 2 || dati_.Modo == 9);
  TabSheet5->Button_Fil3->setVisible(TabSheet5->Button_Fil2->isHidden());
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet5),
                              fil1 || !TabSheet5->Button_Fil2->isHidden());
  // "Senza conferma" follows the selection (it shows with "più documenti" only).
  AggiornaPulsantiContabilizzazione();
  // Restoring the value, rather than setting true, keeps the reading of documents blocked when the
  // call comes from the middle of PreparaFinestra.
  assestata_ = prima;
}

// Moves the window to another book or year. With ricarica the settings are built again from the
// type parameters, while the selection choices made by the person are carried over; without it
// only the year in dati_ follows its box. In both cases the number boxes go to UltimoNumero and
// the document is read once, at the end.
void TFormFattSt::AggiornaSerie(bool ricarica) {
  assestata_ = false;
  if (ricarica) {
    // The snapshot is taken before dati_ is replaced, since it starts from dati_ and holds the
    // choices to carry over.
    const DatiUscitaDoc finestra = MemorizzaDatiFinestra();
    const int serie = std::max(0, RadioGroup1->ItemIndex());
    DatiUscitaDoc nuovi =
        DatiUscitaIniziali(dati_.Tipo, NumberBox_Anno->value(), serie, dati_.Modo);
    // What the person chose for this output stays; the book's values are the new ones.
    nuovi.UnSoloDocumento = finestra.UnSoloDocumento;
    nuovi.SoloNumeri = finestra.SoloNumeri;
    nuovi.ListaNumeri = finestra.ListaNumeri;
    nuovi.Periodo = finestra.Periodo;
    nuovi.Raggruppa = finestra.Raggruppa;
    dati_ = nuovi;
    for (int i = 0; i < 6; ++i) {
      Edit_[i]->setText(dati_.Moduli[i]);
      RadioButton_[i]->setChecked(dati_.ModuloSelezionato == i + 1);
      CheckBox_St[i]->setChecked(dati_.ModuliExtra[i]);
    }
    NumberBox3->setValue(std::max(1, dati_.Copie));
    CheckBox5->setVisible(dati_.DisabilitaVisibile);
    CheckBox5->setChecked(dati_.Disabilita);
    AggiornaOpzioniNonStampare();
    // The posting boxes as the new series' type parameters say.
    ImpostaSpunteContabilizzazione(255);
    EvidenziaModuloSelezionato();
    MostraPaginaModulo();
    // The layouts of the new series are checked when its "Modulo" page is next opened, not now,
    // because the check loads the type file and may write it.
    moduliDaAggiornare_ = true;
  } else {
    dati_.Anno = NumberBox_Anno->value();
  }
  // The three boxes change while assestata_ is false, so the signal of "Documento N." reads
  // nothing here; the call at the end does the one reading needed. That reading takes the series
  // from dati_, which is why dati_ was replaced first.
  NumberBox1->setValue(dati_.UltimoNumero);
  NumberBox2->setValue(dati_.UltimoNumero);
  NumberBox4->setValue(dati_.UltimoNumero);
  assestata_ = true;
  MostraDocumentoCorrente();
}

// The page is offered according to the one-document choice, the type, the operation and the
// presence of a document with a counterpart name in Label17. That label must therefore be filled
// before this runs. If the page is already the open one, its contents are refreshed at once, since
// no change of tab will do it.
void TFormFattSt::AggiornaAnticipoFatture() {
  if (TabSheet3 == nullptr) return;
  const bool visibile = AnticipoFattureVisibile(
      RadioButton3->isChecked(), dati_.Tipo,
      TabSheet3->DocumentoPresente() && !Label17->text().isEmpty(), dati_.Modo);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), visibile);
  if (visibile && PageControl1->currentWidget() == TabSheet3) TabSheet3->MostraAnticipoFatture();
}

// Shows the state of the document of "Documento N.". Everything that belongs to the previous
// document is cleared or disabled first, so that an early return leaves an empty state and not the
// name or buttons of another document. The local object at the top updates the invoice-advance tab
// from its destructor, after the labels have their final text.
void TFormFattSt::MostraDocumentoCorrente() {
  // The invoice-advance page follows the document on show, on every way out of here.
  if (TabSheet3 != nullptr) TabSheet3->ImpostaDocumento(nullptr, QString());
  struct AlTermine {
    TFormFattSt* finestra;
    ~AlTermine() { finestra->AggiornaAnticipoFatture(); }
  } alTermine{this};
  Label17->clear();
  Label_Agg->clear();
  Button_Elct->setEnabled(false);
  Button_pec->setEnabled(false);
  Label4->setText(NomeTipoDoc(dati_.Tipo));
  // The Filconad page shows whether the file of the document on show exists.
  if (assestata_ && PageControl1->isTabVisible(PageControl1->indexOf(TabSheet5)))
    AggiornaPaginaFilconad();
  // Nothing is read while the controls are being filled, with several documents selected (the box
  // is hidden then), or for number 0. The labels are already cleared at this point.
  if (!assestata_ || NumberBox4->isHidden() || NumberBox4->value() <= 0) return;
  const std::optional<Documento> doc =
      LeggiDocumento(dati_.Tipo, NumberBox_Anno->value(), dati_.Bollettario, NumberBox4->value());
  // A document that is missing, not live or not accessible to the user is treated in the same way:
  // the window stays empty and gives no reason, so a person without access does not learn that the
  // number exists.
  if (!doc || doc->Chiave.STATO1 != 'N' || !AccessoDocumento(doc->Testata.REC)) return;
  Label17->setText(RaddoppiaAmpersand(NomeIntestatarioDoc(doc->Testata.REC)));
  Label4->setText(RaddoppiaAmpersand(doc->Testata.REC.NomeDoc));
  CheckBox14->setChecked(CreaAnchePdfDocumento(dati_.Modo, doc->Testata.REC));
  // The document's own posting flags replace the general state set when the window or the series
  // was prepared, so the boxes offered for posting follow this document.
  ImpostaSpunteContabilizzazione(doc->Testata.REC.ScaricatoMag);
  // A document posted before shows the registrations it was posted with.
  if (dati_.ContabilizzazioneVisibile)
    ImpostaParametriPnota(CaricaParametriPnota(doc->Testata.REC.sRegPnotaDoc2));
  if (doc->Testata.REC.ScaricatoMag != 0) Label_Agg->setText(QStringLiteral("Già contabilizzato"));
  const bool elettronica = RadioButton3->isChecked() && doc->Testata.REC.FatturaPaOk;
  Button_Elct->setEnabled(elettronica);
  Button_pec->setEnabled(elettronica);
  // The invoice-advance page takes the document and its counterpart label.
  if (TabSheet3 != nullptr) TabSheet3->ImpostaDocumento(&*doc, Label17->text());
}

// Marks the row of the module in use. The choice is read from the radio buttons, so this must run
// after they have been set.
void TFormFattSt::EvidenziaModuloSelezionato() {
  const int scelto = MemorizzaDatiFinestra().ModuloSelezionato;
  for (int i = 0; i < 6; ++i) {
    // The selected module's box is hidden: a module is never printed twice.
    CheckBox_St[i]->setVisible(i + 1 != scelto);
    // The selected module's edit in the selection colour and its label in red; the others in
    // the window's colours.
    const bool selezionato = i + 1 == scelto;
    // Each row starts again from the window's palette, so the row selected before goes back to the
    // plain colours without being remembered.
    QPalette e = palette();
    if (selezionato) e.setColor(QPalette::Base, e.color(QPalette::Highlight));
    if (selezionato) e.setColor(QPalette::Text, e.color(QPalette::HighlightedText));
    Edit_[i]->setPalette(e);
    QPalette l = palette();
    if (selezionato) l.setColor(QPalette::WindowText, Qt::red);
    Label_[i]->setPalette(l);
  }
}

// Takes the snapshot that the batch routines work on. It starts from dati_, so what has no control
// here, such as the type, the operation, the last number and the document handed in by the caller,
// passes through unchanged, and dati_ itself is not touched.
DatiUscitaDoc TFormFattSt::MemorizzaDatiFinestra() const {
  DatiUscitaDoc d = dati_;
  d.Anno = NumberBox_Anno->value();
  // With no book selected in the group, the index is -1 and the series already in dati_ is kept.
  if (RadioGroup1->ItemIndex() >= 0) d.Bollettario = RadioGroup1->ItemIndex();
  d.UnSoloDocumento = !RadioButton4->isChecked();
  d.Numero = NumberBox4->value();
  d.DaNumero = NumberBox1->value();
  d.ANumero = NumberBox2->value();
  // The visible flags come from the choice and the operation, not from the widgets. They have to
  // agree with the conditions in AggiornaSelezione, or a list or period that the person cannot see
  // would filter the selection.
  d.SoloNumeriVisibile = !d.UnSoloDocumento;
  d.SoloNumeri = CheckBox_SoloN->isChecked();
  d.ListaNumeri = Edit_SoloN->text();
  d.PeriodoVisibile = !d.UnSoloDocumento && (d.Modo == 0 || d.Modo == 1);
  d.Periodo = ComboBox_Per->currentIndex();
  d.Copie = NumberBox3->value();
  d.Raggruppa = !CheckBox_RaggrArtAtt->isHidden() && CheckBox_RaggrArtAtt->isChecked();
  // Starts from 6 and looks at the first five buttons, so the result is between 1 and 6 even when
  // no button is checked. The handlers rely on this when they use it minus one as an index.
  d.ModuloSelezionato = 6;
  for (int i = 0; i < 5; ++i)
    if (RadioButton_[i]->isChecked()) d.ModuloSelezionato = i + 1;
  for (int i = 0; i < 6; ++i) {
    d.Moduli[i] = Edit_[i]->text();
    // The selected module is left out even if its hidden box is still checked. With module 2
    // selected and the boxes of 2 and 6 checked, only module 6 counts as an extra.
    d.ModuliExtra[i] = i + 1 != d.ModuloSelezionato && CheckBox_St[i]->isChecked();
  }
  d.Disabilita = CheckBox5->isChecked();
  d.AnteprimaVersionePdf = CheckBox3->isChecked();
  d.CreaAnchePdf = CheckBox14->isChecked();
  // A hidden weight box counts as a no, whatever its state. The boxes for prices and totals need
  // no such test, because they are hidden only with SoloTotaliInStampa, which sets both values
  // just below.
  d.NonStamparePeso = !CheckBox_Nps->isHidden() && CheckBox_Nps->isChecked();
  d.NonStamparePrezzi = CheckBox_Nid->isChecked();
  d.NonStampareTotali = CheckBox_Ntt->isChecked();
  // With "Solo totali" the prices are never printed and the totals always are.
  if (SoloTotaliInStampa) {
    d.NonStamparePrezzi = true;
    d.NonStampareTotali = false;
  }
  // The four ledgers are passed on only when their boxes belong to this window, so a check left in
  // a hidden box cannot start a posting.
  d.Magazzino = d.ContabilizzazioneVisibile && CheckBox1_Mag->isChecked();
  d.EstrattoConto = d.ContabilizzazioneVisibile && CheckBox2_Eco->isChecked();
  d.Scadenze = d.ContabilizzazioneVisibile && CheckBox4_Sca->isChecked();
  d.PrimaNota = d.ContabilizzazioneVisibile && CheckBox5_Pno->isChecked();
  d.SenzaConferma = !CheckBox_Auto->isHidden() && CheckBox_Auto->isChecked();
  d.RegistrazioniPnota = TestoParametriPnota();
  d.DimensioneMaxDati = CheckBox7->isChecked();
  return d;
}

// Writes the captions of the six modules and locks the rows that an automatism chooses by itself.
// The names come from the edits through the snapshot, so a name set by code shows its caption only
// after this method has run.
void TFormFattSt::MostraPaginaModulo() {
  const DatiUscitaDoc d = MemorizzaDatiFinestra();
  for (int i = 0; i < 6; ++i) Label_[i]->setText(EtichettaModulo(d, i + 1));
  const bool differite = AutomatismoDifferiteImmediate(d);
  const bool ritenuta = AutomatismoRitenuta();
  const bool nome = AutomatismoNomeInTestata();
  Label13b->setVisible(differite);
  Label13c->setVisible(ritenuta);
  Label13d->setVisible(nome);
  Label13a->setVisible(differite || ritenuta || nome);
  // Modules 1, 2 and 6 are chosen by the automatism unless it is switched off.
  const bool libero12 = CheckBox5->isHidden() || CheckBox5->isChecked() || !differite;
  const bool libero6 = CheckBox5->isHidden() || CheckBox5->isChecked() || !ritenuta;
  // With the deferred/immediate automatism on and "Disabilita" shown and unchecked, rows 1 and 2
  // are locked; checking the box frees them, as its toggled signal calls this method again. The
  // lock also holds for the mouse, since eventFilter asks whether the radio button is enabled.
  for (int i : {0, 1}) {
    Edit_[i]->setEnabled(libero12);
    RadioButton_[i]->setEnabled(libero12);
  }
  Edit_[5]->setEnabled(libero6);
  RadioButton_[5]->setEnabled(libero6);
}

// Opens the folder where the current operation puts its files. In the export it depends on the
// format chosen at this moment, so the same button may open different folders.
void TFormFattSt::Button_ApriClick() {
  switch (dati_.Modo) {
    case 0:
      EsploraCartella(CartellaEsportazioneFormato(FormatoScelto()));
      break;
    case 2:
    case 9:
      EsploraCartella(CartellaUscitaDocumenti());
      break;
    case 3:
      EsploraCartella(DirFattureElettroniche);
      break;
    default:
      EsploraCartella(DirScambio);
      break;
  }
}

void TFormFattSt::Button_ApriPdfClick() {
  EsploraCartella(DirScambio);
}

void TFormFattSt::BitBtn5Click() {
  if (PageControl1->currentWidget() == TabSheet5) {
    ApriHelp(QStringLiteral("filconad.html"));
    return;
  }
  const QString pagina = PaginaHelpUscita(dati_.Modo, dati_.Tipo);
  if (!pagina.isEmpty()) ApriHelp(pagina);
}

void TFormFattSt::Button1Click() {
  const DatiUscitaDoc d = MemorizzaDatiFinestra();
  // The number is between 1 and 6, as MemorizzaDatiFinestra builds it, so the index n - 1 stays
  // inside the six edits.
  const int n = d.ModuloSelezionato;
  // The list of models draws the document of "Documento N." (the first one when there is
  // none), or an empty document of the type.
  std::optional<Documento> doc =
      LeggiDocumento(d.Tipo, d.Anno, d.Bollettario, std::max(1, d.Numero));
  // The models need a document to draw. When none can be read, an empty one is made with type,
  // year and book set, so that the choice of a layout works in a book with no documents.
  if (!doc) {
    doc.emplace();
    doc->Tipo = d.Tipo;
    doc->Anno = d.Anno;
    doc->Bollettario = d.Bollettario;
  }
  QString scelto;
  // A false answer means that no model was chosen: the method ends and the name in the edit stays
  // as it was.
  if (!ParametriModuloPrestampato(*doc, CheckBox11->isChecked(), false, Edit_[n - 1]->text(),
                                  scelto, QString::number(n)))
    return;
  // The edits hold bare layout names, so folder and last extension are removed:
  // "modelli/fattura.a4.Pdp" becomes "fattura.a4". Setting the text refreshes nothing by itself,
  // hence the call that follows.
  Edit_[n - 1]->setText(QFileInfo(scelto).completeBaseName());
  MostraPaginaModulo();
}

void TFormFattSt::BitBtn3Click() {
  const DatiUscitaDoc d = MemorizzaDatiFinestra();
  ApriEditorModulo(Edit_[d.ModuloSelezionato - 1]->text(), QStringLiteral("Pdp"), 0,
                   BloccaDatiAggiuntivi, d.Tipo, d.Bollettario);
  DopoModificaModulo();
}

// After a change to a layout the window is set to use that very layout: the preview of the "_Pdf"
// variant is switched off, and "Disabilita" is checked so that the automatisms do not pick another
// module. The box of the maximum size follows MostraRettangoliDati, which the editor shares with
// this window.
void TFormFattSt::DopoModificaModulo() {
  if (!CheckBox3->isHidden()) CheckBox3->setChecked(false);
  if (!CheckBox5->isHidden()) CheckBox5->setChecked(true);
  PaginaModuloMostrata();
  CheckBox7->setChecked(MostraRettangoliDati);
}

// Refreshes the "Modulo" page. When a check of the layouts is pending, it loads the type file,
// takes over the stored choices in multi-user mode, replaces the names of missing layouts and
// saves if a name has changed; otherwise only captions and locks are computed.
void TFormFattSt::PaginaModuloMostrata() {
  if (moduliDaAggiornare_) {
    // The flag is cleared before the work starts, so moving between the tabs does not load the
    // type file again until AggiornaSerie raises it.
    moduliDaAggiornare_ = false;
    const DatiUscitaDoc d = MemorizzaDatiFinestra();
    const QString file = NomeFileSysDoc(dati_.Tipo, d.Bollettario);
    // The type file's values are the ones checked and saved; in multi-user mode another
    // station may have changed them, and the window takes them over. A file that cannot be
    // read is left alone: it must never be written over with defaults.
    if (!CaricaParamDoc(dati_.Tipo, d.Bollettario, file)) {
      MostraPaginaModulo();
      return;
    }
    // In multi-user mode the file's values win over what the window shows. The radio buttons are
    // set by code, which raises no clicked signal, so the extra modules just read are not cleared;
    // for the same reason the highlighting has to be refreshed by hand.
    if (ModoRete) {
      const DatiUscitaDoc letti = DatiUscitaIniziali(dati_.Tipo, d.Anno, d.Bollettario, dati_.Modo);
      for (int i = 0; i < 6; ++i) {
        Edit_[i]->setText(letti.Moduli[i]);
        RadioButton_[i]->setChecked(letti.ModuloSelezionato == i + 1);
        CheckBox_St[i]->setChecked(letti.ModuliExtra[i]);
      }
      EvidenziaModuloSelezionato();
    }
    // The six names are shared variables that CaricaParamDoc fills and AssegnaModuliStampa may
    // replace. Going through pointers lets the loops compare each name with the copy taken before
    // the call and touch only the edits of the names that changed.
    QString* nomi[] = {&ModuloStampa1, &ModuloStampa2, &ModuloStampa3,
                       &ModuloStampa4, &ModuloStampa5, &ModuloStampa6};
    std::array<QString, 6> prima;
    for (int i = 0; i < 6; ++i) prima[i] = *nomi[i];
    AssegnaModuliStampa(dati_.Tipo, false);
    bool cambiati = false;
    for (int i = 0; i < 6; ++i)
      if (*nomi[i] != prima[i]) {
        // A layout that is missing gives way to one found in the layout folder.
        Edit_[i]->setText(*nomi[i]);
        cambiati = true;
      }
    // The type file is written only when a name was replaced, so opening the page does not by
    // itself overwrite what another station has stored.
    if (cambiati) {
      // The selected module may be one of those just replaced, so the additional-data names are
      // read from its present layout, and this comes before the write.
      CaricaNomiDatiAggiuntivi(Edit_[MemorizzaDatiFinestra().ModuloSelezionato - 1]->text(),
                               QStringLiteral("Pdp"), false);
      // A failed write is reported by SalvaParamDoc itself; the window keeps the new names.
      SalvaParamDoc(file);
    }
  }
  MostraPaginaModulo();
}

void TFormFattSt::Button_defClick() {
  SalvaModuloPredefinito(MemorizzaDatiFinestra(), CheckBox_AggDtA->isChecked(),
                         CheckBox_ModRisp->isChecked());
}

void TFormFattSt::BitBtn1_StClick() {
  StampaDocumentiUscita(MemorizzaDatiFinestra());
  // The document is read again after the print, so the posting state and the buttons show what is
  // stored now and not what was read before the run.
  MostraDocumentoCorrente();
}

void TFormFattSt::Button_ElctClick() {
  AvviaCreazioneXml(MemorizzaDatiFinestra());
  MostraDocumentoCorrente();
}

void TFormFattSt::Button_pecClick() {
  // Disabled while it runs: one press, one sending.
  Button_pec->setEnabled(false);
  InviaDocumentiPec(MemorizzaDatiFinestra());
  // This is not the last word on the button: MostraDocumentoCorrente starts by disabling it and
  // enables it again only for an electronic invoice that can be read.
  Button_pec->setEnabled(true);
  MostraDocumentoCorrente();
}

// The request to change the layout is looked at only after a preview that took place, so a request
// left set by an earlier preview has no effect when this one fails.
void TFormFattSt::BitBtn8_AntClick() {
  if (AnteprimaDocumentoUscita(MemorizzaDatiFinestra()) && RichiestaModificaModulo)
    DopoModificaModulo();
  CheckBox7->setChecked(MostraRettangoliDati);
}

void TFormFattSt::BitBtn_PdfClick() {
  CreaPdfDaFinestra(MemorizzaDatiFinestra());
}

void TFormFattSt::Button_EmailClick() {
  // One snapshot serves both steps, so the PDF copies concern the same documents that were mailed
  // even if a control changes in between.
  const DatiUscitaDoc d = MemorizzaDatiFinestra();
  // " Spedisci Email con ": 0 e-mail, 1 and 2 the certified-mail accounts; no choice is 0.
  InviaDocumentiEmail(d, std::max(0, RadioGroup_TpMail->ItemIndex()));
  CreaPdfConStampa(d);
}

// The window closes only when the posting answers true; otherwise it stays open with the selection
// as it was. Closing through accept also runs the handler that remembers the choices.
void TFormFattSt::BitBtn6_ScarDocClick() {
  if (ContabilizzaDocumenti(MemorizzaDatiFinestra())) accept();
}

// Opens the registry card of the document's counterpart. The document is read again from the
// store, so the card belongs to the number in the box at the moment of the press, and the user's
// access is checked here too.
void TFormFattSt::Button_clClick() {
  if (!assestata_ || Button_cl->isHidden() || NumberBox4->value() <= 0) return;
  std::optional<Documento> doc =
      LeggiDocumento(dati_.Tipo, NumberBox_Anno->value(), dati_.Bollettario, NumberBox4->value());
  if (!doc || !AccessoDocumento(doc->Testata.REC)) return;
  // Sales documents look among the customers, the others among the suppliers, in line with the
  // caption that PreparaFinestra gives to the button.
  RecArchivio* archivio = DocDiVendita(dati_.Tipo) ? ArchivioClienti : ArchivioFornitori;
  if (archivio == nullptr) return;
  // The search works on the copy read here: the stored document is not changed.
  CercaAnagraficaDoc(*doc, archivio, doc->Testata.REC.NOMECLIFATT, true);
  // The search leaves the element it found as the archive's current one. Null means that the name
  // matched nothing, and the message then quotes the name from the document.
  ELEM* parte = archivio->PElemtr;
  if (parte != nullptr)
    GestioneElemento(archivio, parte, 0, 0, false);
  else
    MostraErrore(QLatin1Char('"') + NomeIntestatarioDoc(doc->Testata.REC) +
                 QStringLiteral("\" non trovato"));
}

// Posts the stock only and then closes the window in every case, unlike the full posting, which
// closes it only after a true answer.
void TFormFattSt::Button_SoloMagClick() {
  ContabilizzaSoloMagazzino(MemorizzaDatiFinestra());
  accept();
}

// Sets the ledger boxes from a set of posting flags. The rule is applied to a copy of dati_, so
// the result lives only in the boxes, where MemorizzaDatiFinestra reads it.
void TFormFattSt::ImpostaSpunteContabilizzazione(int bitContabilizzati) {
  DatiUscitaDoc d = dati_;
  // The namespace is written out because this method has the same name as the free function and
  // would hide it.
  qo::ImpostaSpunteContabilizzazione(d, bitContabilizzati);
  CheckBox1_Mag->setChecked(d.Magazzino);
  CheckBox2_Eco->setChecked(d.EstrattoConto);
  CheckBox4_Sca->setChecked(d.Scadenze);
  CheckBox5_Pno->setChecked(d.PrimaNota);
  CheckBox7->setChecked(MostraRettangoliDati);
  AggiornaPulsantiContabilizzazione();
}

// The "Movimenti" box leads and the other three take its new state instead of being inverted one
// by one. With "Movimenti" unchecked and "Scadenzario Clienti" checked, all four end up checked; a
// second press unchecks them all. In a window without ledgers they all stay unchecked.
void TFormFattSt::AttivaDisattivaContabilizzazione() {
  const bool registri = dati_.ContabilizzazioneVisibile;
  CheckBox1_Mag->setChecked(!CheckBox1_Mag->isChecked() && registri);
  const bool attivi = CheckBox1_Mag->isChecked();
  for (QCheckBox* c : {CheckBox2_Eco, CheckBox4_Sca, CheckBox5_Pno}) c->setChecked(attivi && registri);
  AggiornaPulsantiContabilizzazione();
}

// Shows the posting button that suits the operation, and none when no ledger is checked. With
// "Movimenti" checked, operation 1 shows BitBtn6_ScarDoc and operation 5 shows BitBtn6b_ScarDoc.
void TFormFattSt::AggiornaPulsantiContabilizzazione() {
  const bool registri = dati_.ContabilizzazioneVisibile;
  const bool qualcuno = registri && (CheckBox1_Mag->isChecked() || CheckBox2_Eco->isChecked() ||
                                     CheckBox4_Sca->isChecked() || CheckBox5_Pno->isChecked());
  const bool soloContabilizza = qualcuno && dati_.Modo == 5;
  BitBtn6_ScarDoc->setVisible(qualcuno && !soloContabilizza);
  BitBtn6b_ScarDoc->setVisible(soloContabilizza);
  // The index is the position of the "Modulo" page, fixed by the order in which the constructor
  // adds the tabs; a page inserted before it would be hidden in its place.
  PageControl1->setTabVisible(1, dati_.Modo == 1 || dati_.Modo == 6 || dati_.Modo == 7);
  const bool automatica = qualcuno && RadioButton4->isChecked();
  CheckBox_Auto->setVisible(automatica);
  // The box is also unchecked when it disappears, so going back to several documents later asks
  // for confirmation again until the person chooses otherwise.
  if (!automatica) CheckBox_Auto->setChecked(false);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheetPnota), registri);
}

// Writes the three rows as the nine-field list: flag, account number and movement code, such as
// "S|04|EIF01|" for one row. A row that is switched off keeps its account and code in the list, so
// they are still there when it is switched on again.
QString TFormFattSt::TestoParametriPnota() const {
  QString lista;
  for (int i = 0; i < 3; ++i)
    lista += FormattaCampo(FlagInSN(CheckBoxPn[i]->isChecked())) +
             FormattaCampo(NumeroDaVoceConto(ComboBoxPn[i]->currentText())) +
             FormattaCampo(EditPn[i]->text());
  return lista;
}

// Fills the three rows from the stored list, the reverse of TestoParametriPnota. A list that
// counts as empty gives way to the defaults, which is how a document with no registrations of its
// own still shows a proposal; the others are first converted to the present form.
void TFormFattSt::ImpostaParametriPnota(const QString& listaData) {
  QString lista = ParametriPnotaVuoti(listaData) ? ParametriPnotaDefault()
                                                 : ConvertiParametriPnota(listaData, false);
  for (int i = 0; i < 3; ++i) {
    // Every read takes the next field off the list, so the three reads must stay in the order
    // flag, account, code; one read more or less would shift all the rows that follow.
    CheckBoxPn[i]->setChecked(SNInFlag(CampoSuccessivo(lista)));
    // The answer 0 means that the account is not in the combo. The choice is then cleared, as the
    // row would otherwise go on showing the account it had before.
    if (SelezionaComboCodice(CampoSuccessivoPulito(lista), ComboBoxPn[i]) == 0)
      ComboBoxPn[i]->setCurrentIndex(-1);
    EditPn[i]->setText(CampoSuccessivoPulito(lista));
  }
  AbilitaRighePnota();
  AggiornaEtichettePnota();
}

// A movement code is described within the active account, which is shared by the program. It is
// saved, switched for each row and put back after the loop, so a new way out of this method must
// restore it too.
void TFormFattSt::AggiornaEtichettePnota() {
  TSaveContoAttivo salvato;
  SalvaContoAttivo(salvato);
  for (int i = 0; i < 3; ++i) {
    // Without an account or a code there is nothing to describe. The label is cleared so that it
    // does not keep the text of an earlier code, and the active account is not touched for this
    // row.
    if (ComboBoxPn[i]->currentText().trimmed().isEmpty() || EditPn[i]->text().trimmed().isEmpty()) {
      LabelPn[i]->clear();
      continue;
    }
    ImpostaContoAttivoDaTesto(ComboBoxPn[i]->currentText());
    LabelPn[i]->setText(DescrizioneCodMov(EditPn[i]->text()));
  }
  RipristinaContoAttivo(salvato);
}

// Two rules meet here: the row's own box decides whether its fields are shown, and "Consenti
// Modifica" decides whether they can be changed. The row boxes themselves stay visible while
// locked, so the person can see which registrations will be made.
void TFormFattSt::AbilitaRighePnota() {
  const bool modifica = CheckBox12->isChecked();
  for (int i = 0; i < 3; ++i) {
    const bool riga = CheckBoxPn[i]->isChecked();
    CheckBoxPn[i]->setEnabled(modifica);
    for (QWidget* w : {static_cast<QWidget*>(ComboBoxPn[i]), static_cast<QWidget*>(EditPn[i]),
                       static_cast<QWidget*>(SpeedButtonPn[i]), static_cast<QWidget*>(LabelPn[i])}) {
      w->setVisible(riga);
      w->setEnabled(modifica);
    }
  }
  for (QWidget* w : {static_cast<QWidget*>(Button1_LegDef), static_cast<QWidget*>(Button3_SavDef),
                     static_cast<QWidget*>(Button_Iniz), static_cast<QWidget*>(Button2),
                     static_cast<QWidget*>(Label_H1), static_cast<QWidget*>(Label_H2)})
    w->setVisible(modifica);
}

// Lets the person pick a movement code for one row. The codes offered depend on the account, so a
// row without one is left alone; the shared active account is switched for the choice and restored
// on both outcomes.
void TFormFattSt::ScegliCodicePnota(int riga) {
  if (ComboBoxPn[riga]->currentText().trimmed().isEmpty()) return;
  TSaveContoAttivo salvato;
  SalvaContoAttivo(salvato);
  ImpostaContoAttivoDaTesto(ComboBoxPn[riga]->currentText());
  const QString codice = ScegliCodMov(false, false, false);
  if (!codice.isEmpty()) {
    EditPn[riga]->setText(codice);
    // The description is asked for while the row's account is still the active one. It has to be
    // set here because changing the text by code does not raise editingFinished.
    LabelPn[riga]->setText(DescrizioneCodMov(codice));
  }
  RipristinaContoAttivo(salvato);
}

// Turns the position in the radio group into the format's own number, through the text of the
// entry. A hidden group, no choice or a position beyond the list gives 0, so callers need no test
// of their own.
int TFormFattSt::FormatoScelto() const {
  if (RadioGroup_EDI->isHidden()) return 0;
  const int i = RadioGroup_EDI->ItemIndex();
  const QStringList voci = VociFormatoEsportazione();
  return i < 0 || i >= voci.size() ? 0 : FormatoEsportazione(voci[i]);
}

void TFormFattSt::Button_ExpClick() {
  const DatiUscitaDoc d = MemorizzaDatiFinestra();
  // The third argument is true only when the information box is offered and left unchecked. For an
  // EDI format an unchecked box gives true and a checked one false; for csv the box is hidden and
  // the result is false whatever its state.
  EsportaDocumenti(d, FormatoScelto(), !CheckBox6->isHidden() && !CheckBox6->isChecked(),
                   CheckBox8->isChecked());
}

void TFormFattSt::AggiornaOpzioniNonStampare() {
  // With "Solo totali" the type prints totals without prices whatever the person chooses.
  CheckBox_Nid->setVisible(!SoloTotaliInStampa);
  CheckBox_Ntt->setVisible(!SoloTotaliInStampa);
}

void TFormFattSt::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous events come from the window system, for instance when a minimised window is
  // restored. The flag keeps the colours and the zoom scaling to the first show, so that showing
  // the dialog again does not scale it once more.
  if (e->spontaneous() || aspettoApplicato_) return;
  aspettoApplicato_ = true;
  ApplicaColoriFinestra(*this, Panel1);
  ScalaFinestraZoom(*this);
}

// Receives the mouse events of the module edits, their labels and the three code boxes. A press on
// a module row selects its module, and a double click on an enabled code box opens the choice of
// the code.
bool TFormFattSt::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 6; ++i)
      if ((oggetto == Edit_[i] || oggetto == Label_[i]) && !RadioButton_[i]->isChecked() &&
          RadioButton_[i]->isEnabled()) {
        // Using click() runs the same handler as a press on the radio button, extra modules
        // included. The test that it is not yet checked lets the person click again in the
        // selected edit without clearing them. The event is passed on afterwards, so the edit
        // still places its cursor.
        RadioButton_[i]->click();
        break;
      }
  }
  if (evento->type() == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < 3; ++i)
      if (oggetto == EditPn[i] && EditPn[i]->isEnabled()) {
        // The row index matches the position of the code box. The event ends here, so the edit
        // does not also treat the double click as the selection of a word.
        ScegliCodicePnota(i);
        return true;
      }
  }
  return QDialog::eventFilter(oggetto, evento);
}

}  // namespace qo
